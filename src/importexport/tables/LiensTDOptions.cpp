/*
 * Turns each imported line into a link between two parts, TD or option, of one promotion.
 * ValiderTuple leads the work on a line: it looks for both parts by UID, falls back on the
 * promotion and the names for a part still missing, then asks the resource service for the link.
 * Depending on the mode, older links are removed in InitialiserImport or by RencontrerPromotion,
 * which uses FTableClassesTraitees to act once per promotion and run. The mode therefore has to be
 * set, by PreparerImport or its setter, before InitialiserImport. ConserverRun then tells whether
 * the run may stand.
 */
#include "importexport/tables/LiensTDOptions.h"

#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Each of these lines yields an object named LiensTDOptions_RS_ plus the second argument;
// cVueLiens takes its address.
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPROMOCODE, "Promotion - Code")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPROMONOM, "Promotion - Nom")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPROMOID, "Promotion - UID-Identifiant")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPARTITION1, "Partition 1 - Nom")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPART1CODE, "Partie 1 - Code")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPART1NOM, "Partie 1 - Nom")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPART1ID, "Partie 1 - UID-Identifiant")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPARTITION2, "Partition 2 - Nom")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPART2CODE, "Partie 2 - Code")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPART2NOM, "Partie 2 - Nom")
KS_CHAINE_RESSOURCE(LiensTDOptions, LibPART2ID, "Partie 2 - UID-Identifiant")

namespace {

using G = TypeGenreRessource;
using M = TypeModeCreationImport;

// One row of the view. The label is held by address, so its text is asked for when the view is
// built and not when this table is initialised.
struct TLigneVueLien {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The names and widths repeat the names and maximum lengths that DeclarerChamps gives to the
// fields (16 for a code, 50 for a name, 80 for a UID), so the two lists have to change together.
const TLigneVueLien cVueLiens[] = {
    {"PROMO_CODE", &LiensTDOptions_RS_LibPROMOCODE, 16}, {"PROMO_NOM", &LiensTDOptions_RS_LibPROMONOM, 50},
    {"PROMO_ID", &LiensTDOptions_RS_LibPROMOID, 80},     {"PARTITION1", &LiensTDOptions_RS_LibPARTITION1, 50},
    {"PART1_CODE", &LiensTDOptions_RS_LibPART1CODE, 16}, {"PART1_NOM", &LiensTDOptions_RS_LibPART1NOM, 50},
    {"PART1_ID", &LiensTDOptions_RS_LibPART1ID, 80},     {"PARTITION2", &LiensTDOptions_RS_LibPARTITION2, 50},
    {"PART2_CODE", &LiensTDOptions_RS_LibPART2CODE, 16}, {"PART2_NOM", &LiensTDOptions_RS_LibPART2NOM, 50},
    {"PART2_ID", &LiensTDOptions_RS_LibPART2ID, 80},
};

// Every link of ARessource removed; a refusal leaves them (as the mode says).
void SupprimerLiens(TBaseXiKS& ABase, uint32_t ARessource) {
  AppelProtege([&] {
    ProxyServiceRessource(ABase)->SupprimerTousLesLiens(ARessource, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  });
}

}  // namespace

std::vector<TypeViewImportExportChamp> VueChampsLiensTDOptions() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueLiens));
  for (const TLigneVueLien& ligne : cVueLiens)
    vue.push_back({QString::fromLatin1(ligne.NomRef), (*ligne.Libelle)(), ligne.Largeur});
  return vue;
}

KS_CLASSE_DEFINIE(TImportLienTdOptions)

void TImportLienTdOptions::PreparerImport(const TOptionsFormatImportExport& AOptions) {
  TImportKS::PreparerImport(AOptions);
  // Options of another type leave the mode as it was: mciAjout by default, or the value given to
  // SetModeCreationLiens.
  if (const auto* options = dynamic_cast<const TOptionsFormatImportKS*>(&AOptions))
    FModeCreationLiensImports = options->ModeCreationImport();
}

// Builds the tree of fields whose nesting gives the paths used to associate columns, such as
// PROMOTION~PROMO_CLE~PROMO_NOM; renaming or moving a level changes those paths. The parent takes
// ownership of each field, and the members keep plain pointers for reading the values of the
// current line.
void TImportLienTdOptions::DeclarerChamps() {
  TImportKS::DeclarerChamps();
  const auto chaine = [](TChampImportExport* APere, const char* ANom, int32_t ALgMax) {
    return static_cast<TChampImportString*>(
        APere->AddSousChamp(std::make_unique<TChampImportString>(QString::fromLatin1(ANom), false, ALgMax)));
  };
  const auto groupe = [](TChampImportExport* APere, const char* ANom) {
    return APere->AddSousChamp(
        std::make_unique<TChampImportExport>(QString::fromLatin1(ANom), true, TSousChampsImportExport{}));
  };
  auto* promotion =
      Declarer(std::make_unique<TChampImportExport>(QStringLiteral("PROMOTION"), true, TSousChampsImportExport{}));
  FPromoCode = chaine(promotion, "PROMO_CODE", 16);
  auto* promoCle = groupe(promotion, "PROMO_CLE");
  FPromoId = chaine(promoCle, "PROMO_ID", 80);
  FPromoNom = chaine(promoCle, "PROMO_NOM", 50);
  FPartition1 = Declarer(std::make_unique<TChampImportString>(QStringLiteral("PARTITION1"), false, 50));
  auto* partie1 =
      Declarer(std::make_unique<TChampImportExport>(QStringLiteral("PARTIE1"), true, TSousChampsImportExport{}));
  FPart1Code = chaine(partie1, "PART1_CODE", 16);
  auto* part1Cle = groupe(partie1, "PART1_CLE");
  FPart1ID = chaine(part1Cle, "PART1_ID", 80);
  FPart1Nom = chaine(part1Cle, "PART1_NOM", 50);
  FPartition2 = Declarer(std::make_unique<TChampImportString>(QStringLiteral("PARTITION2"), false, 50));
  auto* partie2 =
      Declarer(std::make_unique<TChampImportExport>(QStringLiteral("PARTIE2"), true, TSousChampsImportExport{}));
  FPart2Code = chaine(partie2, "PART2_CODE", 16);
  auto* part2Cle = groupe(partie2, "PART2_CLE");
  FPart2Id = chaine(part2Cle, "PART2_ID", 80);
  FPart2Nom = chaine(part2Cle, "PART2_NOM", 50);
}

void TImportLienTdOptions::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // Emptied for each run: a promotion remembered from an earlier one would count as already met,
  // and partial replacement would leave its old links in place.
  FTableClassesTraitees.clear();
  // Inside the run's transaction: a run that keeps nothing puts them back.
  if (FModeCreationLiensImports != M::mciRemplacementTotal || FEnSimulation) return;
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  // Classes, TDs and options lose their links, whether or not the file names them; resources of
  // another kind are passed over.
  for (const uint32_t ressource : ressources.GetNumerosArticles()) {
    const G genre = ressources.Lire(ressource).Genre;
    if (genre == G::Classe || genre == G::TD || genre == G::Option) SupprimerLiens(base, ressource);
  }
}

// A refused line can already have removed links, since RencontrerPromotion runs before the parts
// are found by name. With 0 accepted lines both replacement modes answer false, so these removals
// go with the run; mciAjout answers true even at 0.
bool TImportLienTdOptions::ConserverRun(int32_t AAcceptes) {
  return FModeCreationLiensImports == M::mciAjout || AAcceptes > 0;
}

// Nothing is left for the end of the run, because ValiderTuple writes each line through the
// services as it comes.
void TImportLienTdOptions::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {}

// Ignores 0 and a promotion already in the set. Removing once matters: with the lines TD1-TD4 then
// TD2-TD3 of one promotion, a second removal would take away the link the first line had just
// made. The promotion is recorded in every mode, but links are removed only in partial
// replacement.
void TImportLienTdOptions::RencontrerPromotion(uint32_t APromotion) {
  if (!APromotion || !FTableClassesTraitees.insert(APromotion).second) return;
  if (FModeCreationLiensImports != M::mciRemplacementPartiel) return;
  TBaseXiKS& base = GetFXiBase();
  SupprimerLiens(base, APromotion);
  for (const uint32_t partie : base.Requetes().Classes->ListeTDEtOptionsDeClasse(APromotion))
    SupprimerLiens(base, partie);
}

// A result of 0 has two meanings, told apart by ARefuse: false lets ValiderTuple go on with the
// names, true ends the line. A UID that finds nothing is thus no refusal by itself.
uint32_t TImportLienTdOptions::PartieParIdentifiant(const TCorrespondanceImport& ACorresp, TChampImportString* AId,
                                                    TChampImportString* ANom, TChampImportString* ACode,
                                                    bool& ARefuse) {
  ARefuse = false;
  if (!ChampDonne(ACorresp, AId)) return 0;
  TBaseXiKS& base = GetFXiBase();
  const uint32_t partie = ChercherTDOuOptionParIdentifiant(base, Trim(AId->Val()));
  if (!partie || !base.XiRessource()->ArticleExiste(partie)) return 0;
  const TypeRessource r = base.XiRessource()->Lire(partie);
  const QString code = ChampDonne(ACorresp, ACode) ? Trim(ACode->Val()) : QString();
  // One match out of two is enough. For a part TD1 with code C1, a line saying "Autre" and C1 is
  // accepted, while "Autre" and X is refused. A line that gives no name is not checked.
  if (ChampDonne(ACorresp, ANom) && r.Nom != Trim(ANom->Val()) && r.Code != code) {
    ARefuse = true;
    return 0;
  }
  // The part's own promotion counts as met even when the line does not name it. This comes after
  // the check above, so a part refused here has no links removed on its account.
  RencontrerPromotion(base.Requetes().Ressources->GetClasseDeRattachement(partie));
  return partie;
}

// Tries the UID first, and goes on to the name when the UID finds nothing. A name is needed to
// search or create; without one the result is 0 and the line is refused.
uint32_t TImportLienTdOptions::Promotion(const TCorrespondanceImport& ACorresp) {
  TBaseXiKS& base = GetFXiBase();
  const QString nom = ChampDonne(ACorresp, FPromoNom) ? Trim(FPromoNom->Val()) : QString();
  const QString code = ChampDonne(ACorresp, FPromoCode) ? Trim(FPromoCode->Val()) : QString();
  if (ChampDonne(ACorresp, FPromoId)) {
    if (const uint32_t trouvee = ChercherPromotionParIdentifiant(base, Trim(FPromoId->Val()))) {
      const TypeRessource r = base.XiRessource()->Lire(trouvee);
      // A promotion found by UID that contradicts both the name and the code ends the search: the
      // name is not tried afterwards.
      if (!nom.isEmpty() && r.Nom != nom && r.Code != code) return 0;
      return trouvee;
    }
  }
  if (nom.isEmpty()) return 0;
  bool cree = false;
  const uint32_t promotion =
      ChercherOuCreerRessourcePromotionDeGenre(base, G::Classe, nom, code, 0, cree);
  if (promotion && cree) AjouterCreationEntite(QStringLiteral("Diplome"), false);
  return promotion;
}

uint32_t TImportLienTdOptions::PartieParNoms(const TCorrespondanceImport& ACorresp, uint32_t APromotion,
                                             TChampImportString* APartition, TChampImportString* AId,
                                             TChampImportString* ANom, TChampImportString* ACode) {
  TBaseXiKS& base = GetFXiBase();
  if (!ChampDonne(ACorresp, ANom)) return 0;
  // Name and code are read from the promotion found, not from the line, which may have designated
  // it by UID alone.
  const TypeRessource promotion = base.XiRessource()->Lire(APromotion);
  const bool td = ChampDonne(ACorresp, APartition);
  const G genre = td ? G::TD : G::Option;
  bool partieCree = false;
  bool partitionCree = false;
  // Filled by the call but not read: ValiderTuple has already checked that the promotion exists.
  bool promotionCree = false;
  const uint32_t partie = ChercherOuCreerRessourcePromotion(
      base, genre, promotion.Nom, promotion.Code, td ? Trim(APartition->Val()) : QString(), Trim(ANom->Val()),
      ChampDonne(ACorresp, ACode) ? Trim(ACode->Val()) : QString(), partieCree, partitionCree, promotionCree);
  if (!partie || !base.XiRessource()->ArticleExiste(partie)) return 0;
  if (partitionCree) AjouterCreationEntite(QStringLiteral("Partition"), false);
  if (partieCree) AjouterCreationEntite(td ? QStringLiteral("TD") : QStringLiteral("Option"), false);
  // The line's UID becomes the part's as any identifier change does: for an
  // administrator's or an automatic import, never taken from another part.
  if (ChampDonne(ACorresp, AId) && ChangementsReservesPermis()) {
    const QString uid = Trim(AId->Val());
    const uint32_t porteur = ChercherTDOuOptionParIdentifiant(base, uid);
    // Three outcomes: a UID held by another part is reported and the line goes on without it, a
    // UID the part already has causes no write, and any other is written and journaled.
    if (porteur && porteur != partie) {
      AjouterModificationEntite(QStringLiteral("ErrUid"), false);
    } else if (base.XiRessource()->Lire(partie).Identifiant != uid) {
      // When the service refuses the UID, the 0 returned makes ValiderTuple refuse the whole line.
      if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(partie, uid); })) return 0;
      JournaliserChangementReserve(td ? QStringLiteral("TD") : QStringLiteral("Option"), partie, QStringLiteral("UID"));
    }
  }
  return partie;
}

// Returns true for an accepted line, false for a refused one. A simulation accepts at once,
// without searching or writing. Both UIDs are tried before the promotion, which is needed only if
// a part is still missing; two parts found by UID make a line valid without any promotion on it.
bool TImportLienTdOptions::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  TBaseXiKS& base = GetFXiBase();
  try {
    bool refuse = false;
    uint32_t partie1 = PartieParIdentifiant(ACorresp, FPart1ID, FPart1Nom, FPart1Code, refuse);
    if (refuse) return false;
    uint32_t partie2 = PartieParIdentifiant(ACorresp, FPart2Id, FPart2Nom, FPart2Code, refuse);
    if (refuse) return false;
    if (!partie1 || !partie2) {
      const uint32_t promotion = Promotion(ACorresp);
      if (!promotion || !base.XiRessource()->ArticleExiste(promotion)) return false;
      RencontrerPromotion(promotion);
      if (!partie1) partie1 = PartieParNoms(ACorresp, promotion, FPartition1, FPart1ID, FPart1Nom, FPart1Code);
      if (!partie1) return false;
      if (!partie2) partie2 = PartieParNoms(ACorresp, promotion, FPartition2, FPart2Id, FPart2Nom, FPart2Code);
      if (!partie2) return false;
    }
    const TRequetesRessources& requetes = *base.Requetes().Ressources;
    // Parts of two promotions: accepted, nothing to link.
    if (requetes.GetClasseDeRattachement(partie1) != requetes.GetClasseDeRattachement(partie2)) return true;
    TXiLiensPartie& liens = *base.XiLiensPartie();
    // Read before the call, since afterwards a new link and an old one look the same; a link that
    // was already there is accepted but not reported as created.
    const bool existait = liens.IdentLienEntre(partie1, partie2) != 0;
    uint32_t lien = 0;
    if (!AppelProtege([&] { ProxyServiceRessource(base)->AjouterLien(partie1, partie2, lien); })) return false;
    // The table is asked again, so a call that ends without error but leaves no link still refuses
    // the line.
    if (liens.IdentLienEntre(partie1, partie2) == 0) return false;
    if (!existait) AjouterCreationEntite(QStringLiteral("LienTDOption"), true);
    return true;
  } catch (const Exception&) {
    // An exception goes no further than this method and refuses the line being handled.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ks
