// Fuzz target of the scrambled values a file or a peer hands over: the same
// bytes read as a block of the new form, as a block of the older form, and
// (as Latin-1 text) as the text form of a password. A value read writes back
// to a text form that reads the same value; a refused text leaves the value
// empty.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "network/testing/TransportEssai.h"
#include "network/transport/ChiffrementQuarn.h"

KS_FUZZ(ChiffrementQuarn) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);

  QByteArray clair;
  if (TryDechiffrerOctets(octets, clair)) {
    KS_FUZZ_VERIFIER(clair.size() < octets.size() - 4 && clair.size() >= octets.size() - 4 - 16);
    QByteArray bloc;
    ChiffrerOctets(clair, bloc);
    QByteArray relu;
    KS_FUZZ_VERIFIER(TryDechiffrerOctets(bloc, relu) && relu == clair);
    TypeMotDePasseChiffre valeur;
    valeur.FValeurChiffree = octets;
    TypeMotDePasseChiffre relue;
    relue.DepuisChaineHexa(valeur.EnChaineHexa());
    KS_FUZZ_VERIFIER(relue == valeur && relue.MemeValeurQue(valeur));
  } else {
    KS_FUZZ_VERIFIER(clair.isEmpty());
  }

  QString texteV1;
  const bool v1 = DechiffrerChaineV1(octets.constData(), int32_t(std::min<size_t>(Taille, INT32_MAX)), texteV1);
  KS_FUZZ_VERIFIER(v1 == (Taille == 28 || Taille == 68));
  TypeMotDePasseChiffre ancien;
  if (ancien.DepuisFormeV1(octets)) {
    TypeMotDePasseChiffre relu;
    relu.DepuisChaineHexa(ancien.EnChaineHexa());
    KS_FUZZ_VERIFIER(relu == ancien && relu.FModeComparaison == ModeComparaisonSansCasse);
  } else {
    KS_FUZZ_VERIFIER(ancien == TypeMotDePasseChiffre{});
  }

  TypeMotDePasseChiffre depuisTexte;
  try {
    depuisTexte.DepuisChaineHexa(QString::fromLatin1(octets));
    const QString ecrit = depuisTexte.EnChaineHexa();
    KS_FUZZ_VERIFIER(ecrit == QString::fromLatin1(octets));
    TypeMotDePasseChiffre relue;
    relue.DepuisChaineHexa(ecrit);
    KS_FUZZ_VERIFIER(relue == depuisTexte);
    QString texte;
    TryDechiffrerChaine(relue.FValeurChiffree, texte);
  } catch (const EConvertError&) {
    KS_FUZZ_VERIFIER(depuisTexte == TypeMotDePasseChiffre{});
  }
}

KS_FUZZ_GRAINES(ChiffrementQuarn) {
  using namespace ks;
  for (const char* texte : {"", "secret", "un mot de passe de plus de seize octets"}) {
    QByteArray bloc;
    ChiffrerChaine(QString::fromUtf8(texte), bloc);
    Graines.append(bloc);
    TypeMotDePasseChiffre valeur;
    valeur.SetValeurEnClair(QString::fromUtf8(texte));
    Graines.append(valeur.EnChaineHexa().toLatin1());
  }
  Graines.append(test::ChiffrerChaineV1(QStringLiteral("MotDePasse"), 12));
  Graines.append(test::ChiffrerChaineV1(QStringLiteral("identifiant"), 32));
}
