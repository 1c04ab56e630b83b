// Fuzz target of the base-file format: any bytes read as a base file (head,
// parameters, every DATA block, every command read) into a side with two
// stored tables. The commands are read, not applied: applying them is the
// command reader's own target (CommandesModifications_fuzz.cpp). A file that reads through writes back to bytes that a fresh
// side reads through too and writes again the same; any input ends in an
// answer or the format's exception, never a crash, a hang or a huge allocation.
// The skeleton of the same bytes (FabriquerSquelette, pieces of 64 bytes) is
// built or refused by an exception, the stream's position given back either
// way; built, its ranges follow each other inside the file, each split in as
// many pieces as its size asks.
#include "core/testing/Fuzz.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/testing/FichierNetBaseEssai.h"

namespace {

using namespace ks;

// Reads the whole file of ACote; false when the format refused it.
bool LireFichierBaseFuzz(essai::CoteFichierBase& ACote) {
  Detenu<TNetDatabaseFormatter> f = ACote.Formateur(TNetFormatterBaseUtilisateurs::Class());
  try {
    Ptr<IResultat> erreur;
    f->LireParametresAvecConstructeur(false, erreur);
    TCustomNetDonnee* donnee = nullptr;
    while (f->NetDonneeSuit()) f->LireNetDonnee(donnee, erreur);
    while (f->CommandeSuit()) {
      Ptr<TCommandeModification> commande;
      f->LireCommande(commande, erreur);
    }
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void VerifierSqueletteFuzz(essai::CoteFichierBase& ACote) {
  constexpr int64_t cPiece = 64;
  Detenu<TNetDatabaseFormatter> f = ACote.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<TDecoupeurDonneesBrutesStandard> decoupeur = Nouveau<TDecoupeurDonneesBrutesStandard>(int32_t(cPiece));
  const int64_t position = ACote.flux->Position();
  std::unique_ptr<TSqueletteNetFichier> squelette;
  try {
    squelette = f->FabriquerSquelette(decoupeur.get());
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(ACote.flux->Position() == position);
    return;
  }
  KS_FUZZ_VERIFIER(ACote.flux->Position() == position);
  int64_t fin = 0;
  for (int32_t i = 0; i < squelette->GetNombreElements(); ++i) {
    const TElementSquelette& e = *squelette->GetElement(i);
    KS_FUZZ_VERIFIER(e.Debut() >= fin && e.Taille() >= 0);
    fin = e.Debut() + e.Taille();
    if (e.Genre() == TypeGenreElementSquelette::GES_Commandes) continue;  // sent whole, not split
    KS_FUZZ_VERIFIER(fin <= ACote.flux->Size());
    KS_FUZZ_VERIFIER(e.NombreEmpreintes() == (e.Taille() + cPiece - 1) / cPiece);
  }
}

}  // namespace

KS_FUZZ(NetDatabaseFormatter) {
  essai::CoteFichierBase cote;
  cote.Charger(fuzz::Octets(Donnees, Taille));
  VerifierSqueletteFuzz(cote);
  cote.flux->SetPosition(0);
  if (!LireFichierBaseFuzz(cote)) return;
  cote.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  const QByteArray ecrit = cote.Octets();
  essai::CoteFichierBase relu;
  relu.Charger(ecrit);
  KS_FUZZ_VERIFIER(LireFichierBaseFuzz(relu));
  relu.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  KS_FUZZ_VERIFIER(relu.Octets() == ecrit);
}

KS_FUZZ_GRAINES(NetDatabaseFormatter) {
  essai::CoteFichierBase cote;
  cote.Ajouter(cote.base->Salles, QStringLiteral("A"), 10);
  const uint32_t salle = cote.Ajouter(cote.base->Salles, QStringLiteral("Bé"), 20);
  cote.Ajouter(cote.base->Amphis, QStringLiteral("C"), 300);
  cote.Ecrire(TNetFormatterBaseUtilisateurs::Class());
  Graines.append(cote.Octets());
  Detenu<TNetDatabaseFormatter> f = cote.Formateur(TNetFormatterBaseUtilisateurs::Class());
  Ptr<IResultat> erreur;
  auto modification =
      Nouveau<TCommandeModificationArticleElementaire>(cote.salles.get(), salle, TypeActionNetXi::Modification);
  f->EcrireCommande(modification.get(), erreur);
  auto suppression =
      Nouveau<TCommandeModificationArticleElementaire>(cote.salles.get(), salle, TypeActionNetXi::Suppression);
  f->EcrireCommande(suppression.get(), erreur);
  Graines.append(cote.Octets());
  Graines.append(essai::FichierBaseOr());
}
