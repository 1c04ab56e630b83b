// Fuzz target of the base file object's whole read: any bytes as the open
// base file of a base with two stored tables, read whole (format recognition,
// parameters, every DATA block, the journal replayed). A file that reads
// through writes back (the whole base, through the memory image) to bytes
// that a fresh base reads through too and writes again the same; any input
// ends in an answer or the read's exception, never a crash, a hang or a huge
// allocation.
#include "core/testing/Fuzz.h"
#include "database/fichier/FichierNetBase.h"
#include "database/fichier/FichierReseau.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace {

using namespace ks;

// ACote's file replaced by AOctets in memory, then read whole; false when the read raised.
bool LireFichierNetBaseFuzz(essai::CoteFichierDisque& ACote, const QByteArray& AOctets) {
  auto flux = std::make_unique<TMemoryStream>();
  flux->Write(AOctets.constData(), int32_t(AOctets.size()));
  ACote.fichier->SetFichierOuvert(Nouveau<TFichierReseau>(std::move(flux)));
  try {
    Ptr<IResultat> erreur;
    ACote.fichier->Lire(nullptr, nullptr, erreur);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// The whole base of ACote as its file would hold it.
QByteArray OctetsFichierNetBaseFuzz(essai::CoteFichierDisque& ACote) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> cible = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  ACote.base->ActiverEtat(EtatNetBaseEcritureMemoire);
  Ptr<IResultat> erreur;
  ACote.fichier->Ecrire(cible.get(), nullptr, erreur);
  ACote.base->DesactiverEtat(EtatNetBaseEcritureMemoire);
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

}  // namespace

KS_FUZZ(FichierNetBase) {
  essai::InformationApplicationEssai information;
  essai::CoteFichierDisque cote(QStringLiteral("/fuzz/Base.kal"));
  if (!LireFichierNetBaseFuzz(cote, fuzz::Octets(Donnees, Taille))) return;
  const QByteArray ecrit = OctetsFichierNetBaseFuzz(cote);
  essai::CoteFichierDisque relu(QStringLiteral("/fuzz/Base.kal"));
  KS_FUZZ_VERIFIER(LireFichierNetBaseFuzz(relu, ecrit));
  KS_FUZZ_VERIFIER(OctetsFichierNetBaseFuzz(relu) == ecrit);
}

KS_FUZZ_GRAINES(FichierNetBase) {
  essai::InformationApplicationEssai information;
  essai::CoteFichierDisque cote(QStringLiteral("/fuzz/Base.kal"));
  cote.fichier->SetFichierOuvert(Nouveau<TFichierReseau>(std::make_unique<TMemoryStream>()));
  cote.Ajouter(QStringLiteral("A"), 10);
  cote.Ajouter(QStringLiteral("Bé"), 20);
  Ptr<IResultat> erreur;
  cote.fichier->Ecrire(nullptr, nullptr, erreur);
  auto* flux = cote.fichier->FichierReseau()->Flux();
  auto octets = [&] {
    auto* memoire = static_cast<TMemoryStream*>(flux);
    return QByteArray(reinterpret_cast<const char*>(memoire->Memory()), qsizetype(memoire->Size()));
  };
  Graines.append(octets());
  cote.AjouterParCommande(QStringLiteral("C"), 30);
  Graines.append(octets());
}
