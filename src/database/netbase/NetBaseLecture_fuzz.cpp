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

// AOctets sent as one stream (a sized block) and read by ACote's base; false when the read raised.
bool LireFluxNetBaseFuzz(essai::CoteFichierDisque& ACote, const QByteArray& AOctets) {
  TMemoryStream envoye;
  {
    TMemoryStream contenu;
    contenu.Write(AOctets.constData(), int32_t(AOctets.size()));
    contenu.SetPosition(0);
    Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &envoye);
    ecrivain->EcrireFlux(&contenu);
  }
  envoye.SetPosition(0);
  Detenu<TBinaryFormatter> lecteur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &envoye);
  try {
    Ptr<IResultat> erreur;
    ACote.base->LireBaseDepuisStream(lecteur.get(), nullptr, erreur, nullptr);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// The whole base of ACote as it is sent.
QByteArray OctetsFluxNetBaseFuzz(essai::CoteFichierDisque& ACote) {
  TMemoryStream flux;
  Ptr<IResultat> erreur;
  ACote.base->EcrireDansFlux(&flux, nullptr, erreur);
  return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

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
