// Fuzz target of a base received whole as one stream (LireBaseDepuisStream):
// any bytes as the content of the stream a peer sends, read into a base with
// two stored tables. A stream that reads through writes back (EcrireDansFlux)
// to bytes that a fresh base reads through too and writes again the same; a
// refused stream leaves the base closed and its tables empty.
#include "core/testing/Fuzz.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace {

using namespace ks;

bool LireFluxNetBaseFuzz(essai::CoteFichierDisque& ACote, const QByteArray& AOctets) {
  return essai::LireFluxRecuEssai(*ACote.base, AOctets);
}

QByteArray OctetsFluxNetBaseFuzz(essai::CoteFichierDisque& ACote) { return essai::OctetsFluxEssai(*ACote.base); }

}  // namespace

KS_FUZZ(NetBaseLecture) {
  essai::InformationApplicationEssai information;
  essai::CoteFichierDisque cote(QStringLiteral("/fuzz/Base.kal"));
  if (!LireFluxNetBaseFuzz(cote, fuzz::Octets(Donnees, Taille))) {
    KS_FUZZ_VERIFIER(!cote.base->EstChargee());
    KS_FUZZ_VERIFIER(cote.baseXi->Salles->NombreArticles() == 0);
    KS_FUZZ_VERIFIER(cote.baseXi->Amphis->NombreArticles() == 0);
    return;
  }
  KS_FUZZ_VERIFIER(cote.base->EstChargee());
  const QByteArray ecrit = OctetsFluxNetBaseFuzz(cote);
  essai::CoteFichierDisque relu(QStringLiteral("/fuzz/Base.kal"));
  KS_FUZZ_VERIFIER(LireFluxNetBaseFuzz(relu, ecrit));
  KS_FUZZ_VERIFIER(relu.Noms() == cote.Noms());
  KS_FUZZ_VERIFIER(OctetsFluxNetBaseFuzz(relu) == ecrit);
}

KS_FUZZ_GRAINES(NetBaseLecture) {
  essai::InformationApplicationEssai information;
  essai::CoteFichierDisque cote(QStringLiteral("/fuzz/Base.kal"));
  Graines.append(OctetsFluxNetBaseFuzz(cote));
  cote.Ajouter(QStringLiteral("A"), 10);
  cote.Ajouter(QStringLiteral("Bé"), 20);
  Graines.append(OctetsFluxNetBaseFuzz(cote));
}
