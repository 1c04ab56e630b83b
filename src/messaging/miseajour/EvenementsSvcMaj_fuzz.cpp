// Fuzz target of the update service's journal and errors, as the program
// reads them. First byte even: the bytes are a journal document, each child
// of its root an entry read as an event (LireEvenementJournal): an event, no
// event or EConvertError, never anything else; an event shows its text without raising
// and reads back from what it writes to the same element. First byte odd: the
// bytes are a result as the binary formatter reads it off the pipe: a result,
// none or a refusal; a result read writes bytes that read and write again the
// same, and its message never raises.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "messaging/miseajour/EvenementsSvcMaj.h"

namespace {

using namespace ks;

QByteArray EcrireEvenementFuzz(IInterface* AObjet) {
  TDocumentXml document;
  TNoeudXml element = document.CreerElementDocument("EVENEMENT");
  TFSSerialisationXml::SerialiserDansXml(element, AObjet);
  return document.EnOctets();
}

QByteArray EcrireResultatFuzz(IInterface* AObjet) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  f->EcrireObjet(AObjet, TFSTout::Class());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

Ptr<IInterface> LireResultatFuzz(const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  return f->LireObjetDerive(TFSTout::Class(), TResultat::Class());
}

void LireJournalFuzz(const QByteArray& AOctets) {
  std::unique_ptr<TDocumentXml> document;
  try {
    document = TDocumentXml::ChargerOctets(AOctets);
  } catch (const Exception&) {
    return;
  }
  const TNoeudXml racine = document->ElementDocument();
  if (!racine) return;
  for (const TNoeudXml& entree : racine.ElementsEnfants()) {
    Ptr<IEvenementJournal> evenement;
    try {
      evenement = LireEvenementJournal(entree);
    } catch (const EConvertError&) {
      continue;
    }
    if (!evenement) continue;
    (void)evenement->GetTexte();
    const QByteArray ecrit = EcrireEvenementFuzz(evenement.get());
    const Ptr<IInterface> relu =
        TFSSerialisationXml::DeserialiserDepuisXml(TDocumentXml::ChargerOctets(ecrit)->ElementDocument());
    KS_FUZZ_VERIFIER(relu && EcrireEvenementFuzz(relu.get()) == ecrit);
    KS_FUZZ_VERIFIER(Supports<IEvenementJournal>(relu)->GetTexte() == evenement->GetTexte());
  }
}

void LireResultatEtVerifierFuzz(const QByteArray& AOctets) {
  Ptr<IInterface> lu;
  try {
    lu = LireResultatFuzz(AOctets);
  } catch (const Exception&) {
    return;
  }
  if (!lu) return;
  const Ptr<IResultat> resultat = Supports<IResultat>(lu);
  KS_FUZZ_VERIFIER(resultat);
  (void)resultat->GetMessage();
  const QByteArray ecrit = EcrireResultatFuzz(lu.get());
  KS_FUZZ_VERIFIER(EcrireResultatFuzz(LireResultatFuzz(ecrit).get()) == ecrit);
}

}  // namespace

KS_FUZZ(EvenementsSvcMaj) {
  using namespace ks;
  if (Taille == 0) return;
  const QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  if (Donnees[0] & 1)
    LireResultatEtVerifierFuzz(octets);
  else
    LireJournalFuzz(octets);
}

KS_FUZZ_GRAINES(EvenementsSvcMaj) {
  using namespace ks;
  Graines.append(QByteArrayLiteral(
      "\0<JOURNAL><ENTREE metainfo=\"TEvenementChangOpt\" produit=\"KAL\" majAuto=\"True\" heureFixe=\"-1\" "
      "horaire=\"545\"><DATE>2026-12-30</DATE><STATUT>1</STATUT><MESSAGE>m</MESSAGE></ENTREE>"
      "<ENTREE metainfo=\"TEvenementNouvelleVersion\" produit=\"KAL\" version=\"13.1\"/>"
      "<ENTREE metainfo=\"TEvenementTelechargementLangue\" natureevenement=\"1\" url=\"u\" chaineerreur=\"e\"/>"
      "<ENTREE metainfo=\"TEvenementPertInter\"/><ENTREE metainfo=\"TInconnu\"/>"
      "<ENTREE metainfo=\"TEvenementChangOpt\" horaire=\"x\"/></JOURNAL>"));
  const Ptr<IResultat> erreurs[] = {
      Nouveau<TSvcMajErreurVersionInexistante>(QStringLiteral("13.1")),
      Nouveau<TSvcMajErreurPlaceDisqueInsuffisante>(12, QStringLiteral("/var")),
      Nouveau<TSvcMajErreurTypeMimeNonValide>(QStringLiteral("text/html"), QStringLiteral("<html>proxy</html>")),
      Nouveau<TSvcMajErreurConnecWinHttp>(12007),
  };
  for (const Ptr<IResultat>& erreur : erreurs) Graines.append(QByteArray(1, '\1') + EcrireResultatFuzz(erreur.get()));
}
