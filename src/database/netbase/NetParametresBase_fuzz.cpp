// Fuzz target of the parameter-modification command's reader: any bytes
// replayed as a block of commands (the test format: short name, then the
// command's fields) on a base with a persisted parameter set "PROPRIETES".
// The replay answers an error exactly when the base ends marked for
// verification, and the set it leaves writes back to bytes that a fresh set
// reads and writes again the same.
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "database/testing/NetParametresEssai.h"

using namespace ks;

KS_FUZZ(NetParametresBase) {
  essai::CoteBaseParametres cote;
  const TByteDynArray octets(Donnees, Donnees + Taille);
  Ptr<IResultat> erreurs = cote.lecteur->LireCommandes(octets);
  KS_FUZZ_VERIFIER(bool(erreurs) == cote.baseXi->MarqueePourVerification());
  const QByteArray ecrit = test::OctetsEcrits(cote.Parametres());
  essai::CoteBaseParametres relu;
  KS_FUZZ_VERIFIER(test::LireOctets(relu.Parametres(), ecrit));
  KS_FUZZ_VERIFIER(test::OctetsEcrits(relu.Parametres()) == ecrit);
}

KS_FUZZ_GRAINES(NetParametresBase) {
  essai::CoteBaseParametres serveur;
  serveur.Parametres().SetArchivageActif(true);
  serveur.Parametres().SetNomSite(QStringLiteral("Site é"));
  serveur.Parametres().SetDelai(12);
  serveur.Parametres().SetSemaines({1, 4, 9});
  const Ptr<ICustomParametre> inconnu[] = {TParametreInteger::Creer(3, QStringLiteral("ADelai"))};
  serveur.base->Commandes.push_back(Nouveau<TCommandeModificationParametreBase>(serveur.item, inconnu, 2,
                                                                                QStringLiteral("GRILLE")));
  TByteDynArray journal;
  for (const auto& commande : serveur.base->Commandes) {
    const TByteDynArray o = serveur.Octets(commande.get());
    journal.insert(journal.end(), o.begin(), o.end());
  }
  Graines.append(QByteArray(reinterpret_cast<const char*>(journal.data()), qsizetype(journal.size())));
  Graines.append(QByteArray());
}
