// Fuzz target of the reading of a command line: any parameters (the bytes
// cut at each NUL) give a count that stops before the first "--", positions
// outside it answer nothing, and a switch's value is the parameter after the
// first occurrence of the switch.
#include <QStringList>

#include "core/application/LigneDeCommande.h"
#include "core/testing/Fuzz.h"

using namespace ks;

KS_FUZZ(LigneDeCommande) {
  QStringList parametres{QStringLiteral("ksserveur")};
  for (const QByteArray& morceau : fuzz::Octets(Donnees, Taille).split('\0'))
    parametres.append(QString::fromUtf8(morceau));
  TLigneDeCommande::DefinirParametres(&parametres);
  const int32_t nombre = TLigneDeCommande::ParamCount();
  const int32_t fin = int32_t(parametres.indexOf(QStringLiteral("--")));
  KS_FUZZ_VERIFIER(nombre == (fin < 0 ? int32_t(parametres.size()) - 1 : fin - 1));
  KS_FUZZ_VERIFIER(TLigneDeCommande::ParamStr(-1).isEmpty() && TLigneDeCommande::ParamStr(nombre + 1).isEmpty());
  for (int32_t i = 1; i <= nombre; ++i) {
    const QString p = TLigneDeCommande::ParamStr(i);
    KS_FUZZ_VERIFIER(p == parametres[i]);
    if (p.size() < 2 || (p[0] != u'-' && p[0] != u'/')) continue;
    const QString nom = p.mid(1);
    KS_FUZZ_VERIFIER(TLigneDeCommande::IemeParametreEst(i, nom) && TLigneDeCommande::ParametrePresent(nom));
    QString valeur = QStringLiteral("inchangee");
    KS_FUZZ_VERIFIER(TLigneDeCommande::ValeurParam(nom, valeur));
    int32_t premier = 1;
    while (!TLigneDeCommande::IemeParametreEst(premier, nom)) ++premier;
    KS_FUZZ_VERIFIER(valeur == (premier < nombre ? parametres[premier + 1] : QString()));
  }
  TLigneDeCommande::DefinirParametres(nullptr);
}

KS_FUZZ_GRAINES(LigneDeCommande) {
  Graines.append(QByteArrayLiteral("-Serveur\0{6F9619FF-8B86-D011-B42D-00CF4FC964FF}\0-svc"));
  Graines.append(QByteArrayLiteral("/Plannings\0-Serveur\0--\0-autre"));
  Graines.append(QByteArrayLiteral("-Serveur"));
}
