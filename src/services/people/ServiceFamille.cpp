/*
 * Manages families and sub-families, which classify elements of several kinds such as subjects,
 * teachers, classes or courses. An element is attached by a relation row holding the family, the
 * sub-family, the kind and the element's number. Public methods check options and rights, then
 * pass to helpers that write the rows, many of them named SansDroit because they ask for no right
 * themselves. The two grading kinds go together in a family's set, and AjouterLien links a
 * calendar's periods along with the calendar. Link changes made by the family service run inside a
 * course operation. Deleting a family calls the sub-family service and, when needed, the
 * course-template service through the proxies' list.
 */
#include "services/people/ServiceFamille.h"

#include <algorithm>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceFamille, HorsLimites, "Valeur hors limites")

namespace {

using TTL = TypeTableLiaison;
using GFam = TypeGenreFamilles;
using OFam = TypeOptionOperationTableau;

// Where the table of a number depends on the call, the entry is marked ParGenreFamille and its
// last string names the parameter that holds the kind, AGenreFamille or AGenreElements. Methods
// and parameters are named by plain strings, so a renamed parameter has to be renamed here too.
constexpr TypeLiaisonParametre LiaisonsFamille[] = {
    {"Creer", "ANumeroCree"},
    {"AjouterSousFamilleAElement", "ANumeroSousFamille", TTL::SousFamille},
    {"AjouterSousFamilleAElement", "ANumeroArticle", TTL::ParGenreFamille, false, "AGenreFamille"},
    {"AffecterSousFamillesElements", "ANumeroFamille"},
    {"AffecterSousFamillesElements", "ATableauArticles.Elements", TTL::ParGenreFamille, false, "AGenreElements"},
    {"AffecterSousFamillesElements", "ATableauSousFamillesCocheVerte.Elements", TTL::SousFamille},
    {"AffecterSousFamillesElements", "ATableauSousFamillesCocheGrise.Elements", TTL::SousFamille},
    {"DupliquerPourLElementDuGenre", "ANumeroElementADupliquer", TTL::ParGenreFamille, false, "AGenreFamille"},
    {"DupliquerPourLElementDuGenre", "ANumeroNouvelElement", TTL::ParGenreFamille, false, "AGenreFamille"},
    {"ModifierNom", "ANumeroFamille"},
    {"ModifierPublication", "ANumeroFamille"},
    {"ModifierProprietaire", "ANumeroFamille"},
    {"ModifierProprietaire", "ANumeroProprietaire", TTL::CopieUtilisateur},
    {"ModifierProprietaireTableau", "ATableauFamilles.Elements"},
    {"ModifierProprietaireTableau", "ANumeroProprietaire", TTL::CopieUtilisateur},
    {"AjouterGenre", "ANumeroFamille"},
    {"ModifierGenres", "ANumeroFamille"},
    {"ModifierGenresTableau", "ATableauFamilles.Elements"},
    {"Supprimer", "ANumeroFamille"},
    {"SupprimerTableau", "ATableauFamilles.Elements"},
    {"EnleverSousFamilleAElement", "ANumeroSousFamille", TTL::SousFamille},
    {"EnleverSousFamilleAElement", "ANumeroArticle", TTL::ParGenreFamille, false, "AGenreFamille"},
    {"EnleverSousFamillesAElementDuGenre", "ANumeroArticle", TTL::ParGenreFamille, false, "AGenreFamille"},
    {"EnleverGenre", "ANumeroFamille"},
};

// In Creer, ANumeroFamille names a row of another table than the service's own, hence its explicit
// kind; the other entries leave the kind at its default.
constexpr TypeLiaisonParametre LiaisonsSousFamille[] = {
    {"Creer", "ANumeroFamille", TTL::Famille},
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroSousFamille"},
    {"Supprimer", "ANumeroSousFamille"},
    {"SupprimerTableau", "ATableauSousFamilles.Elements"},
};

// GF_Calendriers has to stay the last value of the enumeration: this count bounds both
// VerifierGenre and the loop of ModifierGenresSansDroit, and a kind placed after it would be
// refused as out of range.
constexpr int cNombreGenresFamilles = int(GFam::GF_Calendriers) + 1;

void FabriquerServiceFamille(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceFamille>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceSousFamille(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSousFamille>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Throws the exception that a result of class R makes for itself. R must be constructible without
// arguments; LeverCFA serves the one refusal that needs the table's persistence.
template <class R>
[[noreturn]] void LeverFamille() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The result is given a raw pointer, so the local Ptr holds the persistence while the exception is
// being made.
[[noreturn]] void LeverCFA(TXiFamille& AFamilles) {
  Ptr<IPersistanceXi> persistance = AFamilles.GetPersistance();
  Ptr<IResultat> refus = Nouveau<TResultatBaseModifArticleParDefautFamilles>(persistance.get());
  refus->CreerException()->Declencher();
}

// An enumeration variable can hold a number that none of its names covers, so the value itself is
// compared; anything above GF_Calendriers throws.
void VerifierGenre(GFam AGenre) {
  if (int(AGenre) >= cNombreGenresFamilles) throw ERangeError(ServiceFamille_RS_HorsLimites());
}

// Bits 14 and 15 of the stored word stand for no kind.
void VerifierGenres(const TypeGenresFamilles& AGenres) {
  // In the second byte 0x40 is bit 14 and 0x80 is bit 15, together 0xC0. A set with either of them
  // is refused as a whole.
  if (AGenres.Octets()[1] & 0xC0) throw ERangeError(ServiceFamille_RS_HorsLimites());
}

bool EstGenreNotation(GFam AGenre) { return AGenre == GFam::GF_PeriodesNotation || AGenre == GFam::GF_CalendriersNotation; }

// AGenres with the grading pair completed.
TypeGenresFamilles AvecPaireNotation(TypeGenresFamilles AGenres) {
  // One of the two is enough to bring in the other: a set holding only GF_PeriodesNotation comes
  // back with both, and a set holding neither comes back unchanged.
  if (AGenres.Contient(GFam::GF_PeriodesNotation) || AGenres.Contient(GFam::GF_CalendriersNotation)) {
    AGenres.Inclure(GFam::GF_PeriodesNotation);
    AGenres.Inclure(GFam::GF_CalendriersNotation);
  }
  return AGenres;
}

// The service of interface I on AListe; the context refusal when it has none.
template <class I>
Ptr<I> ServiceRequisFamille(TListeProxiesServicesInvocables* AListe) {
  // A null list and a list without the interface get the same refusal. The test comes before
  // GetService because callers use the returned service at once.
  if (!AListe || !AListe->ProxyRecense(I::IID)) LeverFamille<TResultatBaseContexteIncorrect>();
  return AListe->GetService<I>();
}

}  // namespace

// --- families ----------------------------------------------------------------------------

TServiceFamille::TServiceFamille(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiFamille(), IServiceFamille::IID,
                          LiaisonsFamille) {}

std::span<const TypeLiaisonParametre> TServiceFamille::LiaisonsDeclarees() { return LiaisonsFamille; }

// Only the GA_Consult authorisation is refused. No particular right is asked for, unlike in
// ExigerDroitGenre, which guards the links.
void TServiceFamille::ExigerDroitFamilles() {
  if (GenreAutorisationUtilisateurConnecte() == GA_Consult) LeverDroitsInsuffisants();
}

// The right asked for follows the kind of element, not the family. With ExigerUnDe one right of
// the list is enough, so a user who may only delete subjects can still classify them. A kind
// without a case falls through to the final refusal, so a new kind stays closed until it is given
// one.
void TServiceFamille::ExigerDroitGenre(TypeGenreFamilles AGenre) {
  VerifierGenre(AGenre);
  switch (AGenre) {
    case GFam::GF_Matieres: return ExigerUnDe({Droit::CreerMatiere, Droit::ModifierMatiere, Droit::SupprimerMatiere});
    case GFam::GF_Professeurs: return ExigerUnDe({Droit::CreerProf, Droit::ModifierProf, Droit::SupprimerProf});
    case GFam::GF_Classes: return ExigerUnDe({Droit::CreerDiplome, Droit::ModifierDiplome, Droit::SupprimerDiplome});
    case GFam::GF_Eleves: return ExigerUnDe({Droit::CreerEleve, Droit::ModifierEleve, Droit::SupprimerEleve});
    case GFam::GF_Salles: return ExigerUnDe({Droit::CreerSalle, Droit::ModifierSalle, Droit::SupprimerSalle});
    case GFam::GF_Cursus:
    case GFam::GF_Modules: return ExigerUnDe({Droit::CreerCursus, Droit::ModifierCursus, Droit::SupprimerCursus});
    case GFam::GF_Cours:
      return ExigerUnDe(
          {Droit::CreerCours, Droit::ModifierCours, Droit::SupprimerCours, Droit::CreationSuppressionCours});
    case GFam::GF_Entreprises:
    case GFam::GF_MaitresDeStage: return Exiger(Droit::AccesStage);
    case GFam::GF_PeriodesNotation:
    case GFam::GF_CalendriersNotation: return Exiger(Droit::GererCalendrierNotation);
    case GFam::GF_PanneauLumineux: return Exiger(Droit::GererPanneauLumineux);
    case GFam::GF_Calendriers:
      return ExigerUnDe({Droit::CreerCalendriers, Droit::ModifierCalendriers, Droit::SupprimerCalendriers});
  }
  LeverDroitsInsuffisants();
}

// Takes the current user as the author and opens an operation of type TO_CoursFamille. Callers
// keep the returned notifier in a local variable, because its lifetime marks how long the
// operation lasts.
TNotifieurDebutFinOperationCours TServiceFamille::OuvrirOperation() {
  TypeModifiant auteur;
  BaseXiKS()->XiCopieUtilisateur()->ModifiantCourant(auteur);
  return TOperationUtilisateur::SetOperation(TypeOperationUtilisateur::TO_CoursFamille, *BaseXiKS(), auteur);
}

// Writes a line for courses and nothing for the other kinds, so callers need not test the kind
// first.
void TServiceFamille::JournaliserCours(TypeGenreFamilles AGenre, uint32_t AElement) {
  if (AGenre == GFam::GF_Cours)
    JournaliserOperationCours(*BaseXiKS(), TypeOperationUtilisateur::TO_CoursFamille, TypeGenreJournal::Cours,
                              AElement);
}

// The vector is indexed by the value of the kind. A kind past its end gives null, which
// VerifierElementDans turns into a context refusal.
TXiClientServeur_* TServiceFamille::TableDuGenre(TypeGenreFamilles AGenre) {
  VerifierGenre(AGenre);
  const std::vector<TXiClientServeur_*>& tables = BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreFamilles>());
  return std::size_t(AGenre) < tables.size() ? tables[std::size_t(AGenre)] : nullptr;
}

void TServiceFamille::VerifierElement(TypeGenreFamilles AGenre, uint32_t AElement) {
  VerifierElementDans(TableDuGenre(AGenre), AGenre, AElement);
}

// For teachers, classes and rooms existence is not enough, because their kind is read from the
// common resource table: a class number given as a teacher passes ControlerArticleExiste and is
// then refused by the comparison of kinds. The other kinds are accepted once the row exists.
void TServiceFamille::VerifierElementDans(TXiClientServeur_* ATable, TypeGenreFamilles AGenre, uint32_t AElement) {
  if (!ATable) LeverFamille<TResultatBaseContexteIncorrect>();
  ATable->ControlerArticleExiste(AElement);
  TypeGenreRessource genre;
  switch (AGenre) {
    case GFam::GF_Professeurs: genre = TypeGenreRessource::Professeur; break;
    case GFam::GF_Classes: genre = TypeGenreRessource::Classe; break;
    case GFam::GF_Salles: genre = TypeGenreRessource::Salle; break;
    default: return;
  }
  if (BaseXiKS()->XiRessource()->Genre(AElement) != genre) LeverFamille<TResultatBaseContexteIncorrect>();
}

// Finds the family from the sub-family and requires that both exist and that the family's set
// contains AGenre. This keeps the rule that a sub-family receives only elements of kinds its
// family admits.
uint32_t TServiceFamille::FamilleAdmettant(uint32_t ASousFamille, TypeGenreFamilles AGenre) {
  VerifierGenre(AGenre);
  TXiSousFamille& sousFamilles = *BaseXiKS()->XiSousFamille();
  sousFamilles.ControlerArticleExiste(ASousFamille);
  const uint32_t famille = sousFamilles.Lire(ASousFamille).NumeroFamille;
  TXiFamille& familles = *BaseXiKS()->XiFamille();
  familles.ControlerArticleExiste(famille);
  if (!familles.Lire(famille).Genres.Contient(AGenre)) LeverFamille<TResultatBaseContexteIncorrect>();
  return famille;
}

// The right and the range of the set are checked before the row is built, and ANumeroCree stays 0
// on a refusal. The stored set may be larger than the one given, as AvecPaireNotation completes
// the grading kinds.
void TServiceFamille::Creer(const TypeGenresFamilles& AGenres, const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroitFamilles();
  VerifierGenres(AGenres);
  TXiFamille& familles = *BaseXiKS()->XiFamille();
  TypeFamille famille;
  familles.InitialiserNouvelArticle(famille);
  famille.Genres = AvecPaireNotation(AGenres);
  famille.Nom = ANom;
  ANumeroCree = familles.CreerArticle(famille);
}

// For a sub-family whose family is not yet known: looks it up, prepares the default row and hands
// both to AjouterLien. The caller must already have checked the right and opened the operation.
uint32_t TServiceFamille::AjouterSansDroit(uint32_t ASousFamille, TypeGenreFamilles AGenre, uint32_t AElement) {
  const uint32_t famille = FamilleAdmettant(ASousFamille, AGenre);
  TypeRelationFamille neuve;
  BaseXiKS()->XiRelationFamille()->InitialiserNouvelArticle(neuve);
  return AjouterLien(famille, ASousFamille, AGenre, AElement, TableDuGenre(AGenre), neuve);
}

// Beyond the element's existence and kind, two cases are refused: a parent course, and a grading
// period that belongs to a calendar, since its link comes with the calendar's. A period whose
// calendar number is 0 can be linked on its own. Nothing is written, so
// AffecterSousFamillesElements can also call it as a trial.
void TServiceFamille::VerifierNouveauLien(TXiClientServeur_* ATable, TypeGenreFamilles AGenre, uint32_t AElement) {
  VerifierElementDans(ATable, AGenre, AElement);
  TBaseXiKS& base = *BaseXiKS();
  if (AGenre == GFam::GF_Cours && base.XiCours()->EstCoursPere(AElement))
    LeverFamille<TResultatBaseModificationElementImpossible>();
  if (AGenre == GFam::GF_PeriodesNotation && base.XiPeriodeNotation()->NumeroCalendrierNotation(AElement) != 0)
    LeverFamille<TResultatBaseModificationElementImpossible>();
}

// ATable must be the table of AGenre and ANeuve a row holding the defaults; both are passed in so
// that a caller with many elements prepares them once. The number returned is that of the
// element's own link, even when links for periods follow it.
uint32_t TServiceFamille::AjouterLien(uint32_t AFamille, uint32_t ASousFamille, TypeGenreFamilles AGenre,
                                      uint32_t AElement, TXiClientServeur_* ATable, const TypeRelationFamille& ANeuve) {
  VerifierNouveauLien(ATable, AGenre, AElement);
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationFamille& relations = *base.XiRelationFamille();
  TypeRelationFamille relation = ANeuve;
  relation.NumeroElement = AElement;
  relation.GenreFamille = AGenre;
  relation.NumeroFamille = AFamille;
  relation.NumeroSousFamille = ASousFamille;
  const uint32_t cree = relations.CreerArticle(relation);
  JournaliserCours(AGenre, AElement);
  // A calendar with three periods gives four rows: its own and one for each period, in the same
  // family and sub-family. The period rows are created directly, because VerifierNouveauLien
  // refuses a period that belongs to a calendar.
  if (AGenre == GFam::GF_CalendriersNotation)
    for (const uint32_t periode : base.XiPeriodeNotation()->IdentsParCalendrierNotation(AElement)) {
      relation.NumeroElement = periode;
      relation.GenreFamille = GFam::GF_PeriodesNotation;
      relations.CreerArticle(relation);
    }
  return cree;
}

void TServiceFamille::AjouterSousFamilleAElement(uint32_t ANumeroSousFamille, TypeGenreFamilles AGenreFamille,
                                                 uint32_t ANumeroArticle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroitGenre(AGenreFamille);
  // Opened before the link is made and held to the end of the method, so the creation and its
  // journal line fall inside the operation.
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
  ANumeroCree = AjouterSansDroit(ANumeroSousFamille, AGenreFamille, ANumeroArticle);
}

// Replaces the links of several elements at once. Green sub-families are attached, grey ones keep
// the links they have, and links to the other sub-families of the families concerned are removed.
// An element linked to 1, 2 and 3, with green {3, 4} and grey {2}, ends up linked to 2, 3 and 4:
// the links to 1 and 3 are deleted, then 3 and 4 are created. A green sub-family already linked
// therefore gets a new row.
Ptr<IResultat> TServiceFamille::AffecterSousFamillesElements(TypeGenreFamilles AGenreElements, uint32_t ANumeroFamille,
                                                             std::span<const uint32_t> ATableauArticles,
                                                             std::span<const uint32_t> ATableauSousFamillesCocheVerte,
                                                             std::span<const uint32_t> ATableauSousFamillesCocheGrise,
                                                             TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitGenre(AGenreElements);
  TBaseXiKS& base = *BaseXiKS();
  if (ANumeroFamille != 0) base.XiFamille()->ControlerArticleExiste(ANumeroFamille);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
  // Sorted once, since each former link is looked up in it by binary search.
  std::vector<uint32_t> grises(ATableauSousFamillesCocheGrise.begin(), ATableauSousFamillesCocheGrise.end());
  std::sort(grises.begin(), grises.end());
  // A family number of 0 stands for every family that admits the kind.
  const TCardinalDynArray familles =
      ANumeroFamille != 0 ? TCardinalDynArray{ANumeroFamille} : base.XiFamille()->NumerosFamillesDuGenre(AGenreElements);
  TXiRelationFamille& relations = *base.XiRelationFamille();
  // Refusals of single steps are recorded under the number of the sub-family, which is why the
  // result is made over the sub-family table.
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, base.XiSousFamille());
  // The family of each green sub-family, checked once (0: refused, asked
  // again for each element so that each records its refusal).
  std::vector<uint32_t> famillesVertes;
  famillesVertes.reserve(ATableauSousFamillesCocheVerte.size());
  for (const uint32_t sousFamille : ATableauSousFamillesCocheVerte) {
    uint32_t famille = 0;
    try {
      famille = FamilleAdmettant(sousFamille, AGenreElements);
    } catch (const Exception&) {
      famille = 0;
    }
    famillesVertes.push_back(famille);
  }
  // The element's table and the new row's defaults, the same for every element.
  TXiClientServeur_* const table = TableDuGenre(AGenreElements);
  TypeRelationFamille neuve;
  relations.InitialiserNouvelArticle(neuve);
  // The former links of the elements, found by one walk of each family's
  // links of the kind before anything is written (a lookup per element would
  // make the index take in each row just written). An element given twice
  // sees the links its first occurrence made: then each is looked up in turn.
  std::vector<uint32_t> tries(ATableauArticles.begin(), ATableauArticles.end());
  // The sorted copy serves twice: equal neighbours reveal an element given twice, and the walk
  // below uses it to keep only the links of the elements asked for. The caller's order is kept in
  // ATableauArticles.
  std::sort(tries.begin(), tries.end());
  const bool unique = std::adjacent_find(tries.begin(), tries.end()) == tries.end();
  struct TypeAncienLien {
    uint32_t Element, Ident, SousFamille;
    // Compares the element alone, so that equal_range with {AElement, 0, 0} finds all the links of
    // that element whatever their number or sub-family.
    bool operator<(const TypeAncienLien& AAutre) const { return Element < AAutre.Element; }
  };
  // Stays empty when an element is repeated, so the walk below does not run and anciensLiens asks
  // the index at each call.
  std::vector<std::vector<TypeAncienLien>> anciens(unique ? familles.size() : 0);
  for (std::size_t f = 0; f < anciens.size(); ++f) {
    for (const uint32_t r : relations.IdentsParFamilleEtGenre(familles[f], AGenreElements)) {
      const TypeRelationFamille& lien = relations.Lire(r);
      if (std::binary_search(tries.begin(), tries.end(), lien.NumeroElement))
        anciens[f].push_back({lien.NumeroElement, r, lien.NumeroSousFamille});
    }
    // In the index's order within an element, as the lookup by element gives them.
    std::stable_sort(anciens[f].begin(), anciens[f].end());
  }
  std::vector<TypeAncienLien> liens;
  // Returns the shared vector liens, refilled at each call: the reference holds only until the
  // next call, so a loop over it must not call the function again. As it is a copy, deleting the
  // rows during the loop does not disturb it.
  const auto anciensLiens = [&](std::size_t AFamille, uint32_t AElement) -> const std::vector<TypeAncienLien>& {
    liens.clear();
    if (unique) {
      const auto [debut, fin] =
          std::equal_range(anciens[AFamille].begin(), anciens[AFamille].end(), TypeAncienLien{AElement, 0, 0});
      liens.assign(debut, fin);
    } else {
      for (const uint32_t r : relations.IdentsParFamilleElementEtGenre(familles[AFamille], AElement, AGenreElements))
        liens.push_back({AElement, r, relations.Lire(r).NumeroSousFamille});
    }
    return liens;
  };
  // All the deletions first, then all the creations, when that gives what
  // the turn-by-turn road below gives: no step can be refused, and every new
  // row takes the number (and the ident) it would have taken. A deletion and
  // a creation in turn each move the pending numbers of every non-unique
  // index of the full table; in phases the table empties first, as a direct
  // rewrite would. The course journal's lines are then written in the
  // turn-by-turn order; the table's events come deletions first.
  const auto parPhases = [&]() -> bool {
    const std::size_t nbVertes = ATableauSousFamillesCocheVerte.size();
    // A calendar's links bring links for its periods, which the phases neither delete nor create.
    if (!unique || AGenreElements == GFam::GF_CalendriersNotation) return false;
    std::vector<uint32_t> vertes(ATableauSousFamillesCocheVerte.begin(), ATableauSousFamillesCocheVerte.end());
    std::sort(vertes.begin(), vertes.end());
    // A green sub-family refused, given twice, or grey too: its refusals come in turn.
    if (std::adjacent_find(vertes.begin(), vertes.end()) != vertes.end()) return false;
    for (std::size_t i = 0; i < nbVertes; ++i)
      if (famillesVertes[i] == 0 || std::binary_search(grises.begin(), grises.end(), vertes[i])) return false;
    // Without a green sub-family nothing is created, so the elements need no check and only
    // deletions remain.
    if (nbVertes != 0)
      for (const uint32_t element : ATableauArticles) {
        try {
          // One refused element is enough to leave the phases; the turn-by-turn road then records
          // the refusal for each green sub-family.
          VerifierNouveauLien(table, AGenreElements, element);
        } catch (const Exception&) {
          return false;
        }
      }
    // The rows to delete in turn order: the element's rank, the row and its sub-family.
    struct TypeSuppression {
      uint32_t Rang, Numero, SousFamille;
    };
    // Nothing has been written up to the first SupprimerArticle below, so returning false before
    // it hands the other road a table in its first state.
    std::vector<TypeSuppression> suppressions;
    for (uint32_t rang = 0; rang < uint32_t(ATableauArticles.size()); ++rang)
      for (std::size_t f = 0; f < familles.size(); ++f)
        for (const TypeAncienLien& ancien : anciensLiens(f, ATableauArticles[rang]))
          if (!std::binary_search(grises.begin(), grises.end(), ancien.SousFamille))
            suppressions.push_back({rang, ancien.Ident, ancien.SousFamille});
    // A creation takes the smallest free number: in phases the k-th takes
    // the k-th of the holes and the deleted rows together (then the numbers
    // after the last row), in turn the same unless that one is a row a later
    // element deletes (holes below a live row: its number less its rank).
    if (nbVertes != 0) {
      std::vector<TypeSuppression> parNumero = suppressions;
      std::sort(parNumero.begin(), parNumero.end(),
                [](const TypeSuppression& A, const TypeSuppression& B) { return A.Numero < B.Numero; });
      // In turn order, creation k belongs to the element of rank k / nbVertes, since each element
      // creates one row for each green sub-family.
      const std::size_t creations = ATableauArticles.size() * nbVertes;
      for (std::size_t q = 0; q < parNumero.size(); ++q) {
        const TypeSuppression& s = parNumero[q];
        // The count of free numbers below this row: the holes plus the q deleted rows that precede
        // it. Take row 7 with rank 5, hence two holes, and q = 1: k is 3, so the fourth creation
        // would take number 7. With two green sub-families that creation belongs to the element of
        // rank 1. If the element of rank 2 deletes row 7, the number would not yet be free in
        // turn, and the phases are given up. A k at or past the number of creations is not reused
        // and cannot matter.
        const std::size_t k = s.Numero - uint32_t(relations.RangDeNumeroCreation(s.Numero)) + q;
        if (k < creations && k / nbVertes < s.Rang) return false;
      }
    }
    std::vector<uint32_t> lignes(ATableauArticles.size(), 0);  // journal lines per element
    for (const TypeSuppression& s : suppressions) {
      try {
        relations.SupprimerArticle(s.Numero);
        // Lines are counted here and written at the end: an element with two deletions and three
        // creations gets five lines together, as on the other road. A step that throws is not
        // counted.
        ++lignes[s.Rang];
      } catch (const Exception& e) {
        resultat->AjouterException(e, s.SousFamille, AOption);
      }
    }
    for (uint32_t rang = 0; rang < uint32_t(ATableauArticles.size()); ++rang)
      for (std::size_t i = 0; i < nbVertes; ++i) {
        // The row is built here rather than by AjouterLien, because the elements were checked
        // above and the journal lines have to wait until all rows are written.
        TypeRelationFamille relation = neuve;
        relation.NumeroElement = ATableauArticles[rang];
        relation.GenreFamille = AGenreElements;
        relation.NumeroFamille = famillesVertes[i];
        relation.NumeroSousFamille = ATableauSousFamillesCocheVerte[i];
        try {
          relations.CreerArticle(relation);
        } catch (const Exception& e) {
          resultat->AjouterException(e, ATableauSousFamillesCocheVerte[i], AOption);
          continue;
        }
        ++lignes[rang];
        resultat->AjouterSucces();
      }
    // Testing the kind here only spares the loops, as JournaliserCours writes nothing for other
    // kinds.
    if (AGenreElements == GFam::GF_Cours)
      for (uint32_t rang = 0; rang < uint32_t(ATableauArticles.size()); ++rang)
        for (uint32_t l = 0; l < lignes[rang]; ++l) JournaliserCours(AGenreElements, ATableauArticles[rang]);
    return true;
  };
  // True means that the rows are written and only the answer is left to build; false means that
  // nothing has been written and the road below does all the work.
  if (parPhases()) {
    Ptr<IResultat> reponse;
    resultat->GetResultat(reponse, AOption);
    return reponse;
  }
  // Finishes one element before starting the next: its former links go first, then the green ones
  // are created. An element given twice therefore has the links of its first turn removed and made
  // again in its second.
  for (const uint32_t element : ATableauArticles) {
    for (std::size_t f = 0; f < familles.size(); ++f)
      for (const TypeAncienLien& ancien : anciensLiens(f, element)) {
        const uint32_t famille = familles[f], r = ancien.Ident, sousFamille = ancien.SousFamille;
        if (std::binary_search(grises.begin(), grises.end(), sousFamille)) continue;
        try {
          relations.SupprimerArticle(r);
          JournaliserCours(AGenreElements, element);
          if (AGenreElements == GFam::GF_CalendriersNotation)
            for (const uint32_t periode : base.XiPeriodeNotation()->IdentsParCalendrierNotation(element))
              for (const uint32_t rp : relations.IdentsParFamilleElementEtGenre(famille, periode, GFam::GF_PeriodesNotation))
                relations.SupprimerArticle(rp);
        } catch (const Exception& e) {
          resultat->AjouterException(e, sousFamille, AOption);
        }
      }
    for (std::size_t i = 0; i < ATableauSousFamillesCocheVerte.size(); ++i) {
      const uint32_t sousFamille = ATableauSousFamillesCocheVerte[i];
      try {
        if (famillesVertes[i] != 0)
          AjouterLien(famillesVertes[i], sousFamille, AGenreElements, element, table, neuve);
        else
          AjouterSansDroit(sousFamille, AGenreElements, element);
      } catch (const Exception& e) {
        resultat->AjouterException(e, sousFamille, AOption);
        continue;
      }
      // Only creations count as successes, here as in the phases; a deletion leaves a trace in the
      // result only when it fails.
      resultat->AjouterSucces();
    }
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

// Gives the second element a copy of each link of this kind that the first one has, with the same
// family and sub-family. Links the second element already has stay in place. Both elements are
// checked before the transaction opens, and an exception during the copy leaves before Terminer.
void TServiceFamille::DupliquerPourLElementDuGenre(uint32_t ANumeroElementADupliquer, TypeGenreFamilles AGenreFamille,
                                                   uint32_t ANumeroNouvelElement) {
  ExigerDroitGenre(AGenreFamille);
  VerifierElement(AGenreFamille, ANumeroElementADupliquer);
  VerifierElement(AGenreFamille, ANumeroNouvelElement);
  TBaseXiKS& base = *BaseXiKS();
  TTransactionService transaction(*this);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
  TXiRelationFamille& relations = *base.XiRelationFamille();
  for (const uint32_t r : relations.IdentsParElementEtGenre(ANumeroElementADupliquer, AGenreFamille)) {
    // Tested within the loop, so a parent course is refused only when there is a link to copy.
    if (AGenreFamille == GFam::GF_Cours && base.XiCours()->EstCoursPere(ANumeroNouvelElement))
      LeverFamille<TResultatBaseModificationElementImpossible>();
    TypeRelationFamille relation = relations.Lire(r);
    // The copy must not carry the identity of the row it was read from.
    relation.Ident = 0;
    relation.NumeroElement = ANumeroNouvelElement;
    relations.CreerArticle(relation);
    JournaliserCours(AGenreFamille, ANumeroNouvelElement);
  }
  transaction.Terminer(nullptr);
}

// VerifierArticleModifiable asks more than the existence check used by ModifierPublication and
// ModifierProprietaire: here the table is also asked whether the row may be modified.
void TServiceFamille::ModifierNom(uint32_t ANumeroFamille, const QString& ANom) {
  ExigerDroitFamilles();
  TXiFamille& familles = *BaseXiKS()->XiFamille();
  VerifierArticleModifiable(&familles, ANumeroFamille);
  TypeFamille famille = familles.Lire(ANumeroFamille);
  famille.Nom = ANom;
  familles.ModifierArticle(ANumeroFamille, famille);
}

void TServiceFamille::ModifierPublication(uint32_t ANumeroFamille, bool AEstPublie) {
  ExigerDroitFamilles();
  TXiFamille& familles = *BaseXiKS()->XiFamille();
  familles.ControlerArticleExiste(ANumeroFamille);
  TypeFamille famille = familles.Lire(ANumeroFamille);
  famille.EstPublie = AEstPublie;
  familles.ModifierArticle(ANumeroFamille, famille);
}

// The family is checked before the owner, so when both numbers are wrong the refusal raised is
// that of the family. Both checks come before the row is read and written.
void TServiceFamille::ModifierProprietaire(uint32_t ANumeroFamille, uint32_t ANumeroProprietaire) {
  ExigerDroitFamilles();
  TXiFamille& familles = *BaseXiKS()->XiFamille();
  familles.ControlerArticleExiste(ANumeroFamille);
  BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroProprietaire, true);
  TypeFamille famille = familles.Lire(ANumeroFamille);
  famille.Proprietaire = ANumeroProprietaire;
  familles.ModifierArticle(ANumeroFamille, famille);
}

// ModifierProprietaire asks for the right again for each family; asking here first makes a call
// without it fail at once rather than family by family.
Ptr<IResultat> TServiceFamille::ModifierProprietaireTableau(std::span<const uint32_t> ATableauFamilles,
                                                            uint32_t ANumeroProprietaire,
                                                            TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitFamilles();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiFamille(), ATableauFamilles, AOption,
                                  [&](uint32_t AFamille) -> Ptr<IResultat> {
                                    ModifierProprietaire(AFamille, ANumeroProprietaire);
                                    return nullptr;
                                  });
}

// Adds the kind when AAjout is true and removes it otherwise, without checking any right. The
// grading kinds move together, whichever of the two is named.
void TServiceFamille::ModifierGenreSansDroit(uint32_t AFamille, TypeGenreFamilles AGenre, bool AAjout) {
  VerifierGenre(AGenre);
  TXiFamille& familles = *BaseXiKS()->XiFamille();
  familles.ControlerArticleExiste(AFamille);
  // Only the removal of GF_Matieres is guarded: a family the table holds as not modifiable has to
  // keep that kind, but may receive others.
  if (!AAjout && AGenre == GFam::GF_Matieres && !familles.ArticleModifiable(AFamille)) LeverCFA(familles);
  TypeFamille famille = familles.Lire(AFamille);
  const bool paire = EstGenreNotation(AGenre);
  // The list has three entries in both cases. For GF_Salles it is that kind three times, which
  // changes nothing after the first pass; for a grading kind it is the kind named, then the pair.
  for (const GFam g : {AGenre, paire ? GFam::GF_PeriodesNotation : AGenre, paire ? GFam::GF_CalendriersNotation : AGenre})
    AAjout ? famille.Genres.Inclure(g) : famille.Genres.Exclure(g);
  familles.ModifierArticle(AFamille, famille);
}

void TServiceFamille::AjouterGenre(uint32_t ANumeroFamille, TypeGenreFamilles AGenre) {
  ExigerDroitFamilles();
  ModifierGenreSansDroit(ANumeroFamille, AGenre, true);
}

void TServiceFamille::EnleverGenre(uint32_t ANumeroFamille, TypeGenreFamilles AGenre) {
  ExigerDroitFamilles();
  ModifierGenreSansDroit(ANumeroFamille, AGenre, false);
}

// Applies the additions and removals kind by kind inside a transaction, recording each refusal
// under the family's number and going on with the next kind unless the recording itself throws.
// The range checks and the family's existence are settled before the transaction opens.
Ptr<IResultat> TServiceFamille::ModifierGenresSansDroit(uint32_t AFamille, const TypeGenresFamilles& AAjoutes,
                                                        const TypeGenresFamilles& ASoustraits,
                                                        TypeOptionOperationTableau AOption) {
  VerifierGenres(AAjoutes);
  VerifierGenres(ASoustraits);
  TBaseXiKS& base = *BaseXiKS();
  TXiFamille& familles = *base.XiFamille();
  familles.ControlerArticleExiste(AFamille);
  TTransactionService transaction(*this);
  // Read once, so each kind is compared with the set as it was before the call. A kind given in
  // both sets is therefore changed once: added if the family lacked it, removed if it had it. When
  // both grading kinds are added, the second pass repeats the first write and counts its own
  // success.
  const TypeGenresFamilles lus = familles.Lire(AFamille).Genres;
  TXiRelationFamille& relations = *base.XiRelationFamille();
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, &familles);
  for (int i = 0; i < cNombreGenresFamilles; ++i) {
    const GFam genre = GFam(i);
    try {
      if (AAjoutes.Contient(genre) && !lus.Contient(genre)) {
        ModifierGenreSansDroit(AFamille, genre, true);
        resultat->AjouterSucces();
      }
      if (ASoustraits.Contient(genre) && lus.Contient(genre)) {
        if (genre == GFam::GF_Matieres && !familles.ArticleModifiable(AFamille)) LeverCFA(familles);
        // A kind cannot be removed while elements of that kind are still linked to the family;
        // their links have to go first.
        if (!relations.IdentsParFamilleEtGenre(AFamille, genre).empty())
          LeverFamille<TResultatBaseModificationElementImpossible>();
        ModifierGenreSansDroit(AFamille, genre, false);
        resultat->AjouterSucces();
      }
    } catch (const Exception& e) {
      resultat->AjouterException(e, AFamille, AOption);
    }
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  // Tested once at the end and not after each kind, so a family may swap its only kind for another
  // in one call, even if its set is empty for a moment. The throw leaves before Terminer.
  if (familles.Lire(AFamille).Genres.EstVide()) LeverFamille<TResultatBaseModificationElementImpossible>();
  transaction.Terminer(nullptr);
  return reponse;
}

Ptr<IResultat> TServiceFamille::ModifierGenres(uint32_t ANumeroFamille, const TypeGenresFamilles& AGenresAjoutes,
                                               const TypeGenresFamilles& AGenresSoustraits,
                                               TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitFamilles();
  return ModifierGenresSansDroit(ANumeroFamille, AGenresAjoutes, AGenresSoustraits, AOption);
}

Ptr<IResultat> TServiceFamille::ModifierGenresTableau(std::span<const uint32_t> ATableauFamilles,
                                                      const TypeGenresFamilles& AGenresAjoutes,
                                                      const TypeGenresFamilles& AGenresSoustraits,
                                                      TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitFamilles();
  // ModifierGenresSansDroit makes the same checks, but inside the run a bad set would be treated
  // as a failure of each family; here it refuses the whole call.
  VerifierGenres(AGenresAjoutes);
  VerifierGenres(AGenresSoustraits);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiFamille(), ATableauFamilles, AOption,
                                  [&](uint32_t AFamille) -> Ptr<IResultat> {
                                    Ptr<IResultat> r =
                                        ModifierGenresSansDroit(AFamille, AGenresAjoutes, AGenresSoustraits, AOption);
                                    // A family whose own result records errors fails as a whole.
                                    if (r && r->EstErreur()) return r;
                                    return nullptr;
                                  });
}

// The kind and the element are read before the deletion, since the journal line needs them. The
// existence check also covers number 0, which EnleverSousFamilleAElement passes when it has found
// no link.
void TServiceFamille::EnleverRelation(uint32_t ARelation) {
  TXiRelationFamille& relations = *BaseXiKS()->XiRelationFamille();
  relations.ControlerArticleExiste(ARelation);
  const TypeRelationFamille relation = relations.Lire(ARelation);
  JournaliserCours(relation.GenreFamille, relation.NumeroElement);
  relations.SupprimerArticle(ARelation);
}

// Deletes from the outside in: the links of elements, the course-template headings, the
// sub-families and last the family they refer to. The caller checks the right. The transaction
// spans all the steps, and any exception leaves before Terminer.
void TServiceFamille::SupprimerSansDroit(uint32_t AFamille) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleSupprimable(base.XiFamille(), AFamille);
  TTransactionService transaction(*this);
  {
    // The inner block closes the operation once the links are gone, before the other services are
    // called.
    const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
    for (const uint32_t r : base.XiRelationFamille()->IdentsParFamille(AFamille)) EnleverRelation(r);
  }
  const TCardinalDynArray sousFamilles = base.XiSousFamille()->IdentsParFamille(AFamille);
  const bool rubriques = std::any_of(sousFamilles.begin(), sousFamilles.end(), [&](uint32_t ASousFamille) {
    return !base.XiRelationModeleCoursFamille()->IdentsParSousFamille(ASousFamille).empty();
  });
  // The course-template service is asked for only when a sub-family is used there, so without such
  // a use its absence from the list does not block the deletion.
  if (rubriques) ServiceRequisFamille<IServiceModeleCours>(ListeProxies())->EnleverRubriques(sousFamilles, OFam::OOT_AnnulerSiErreur);
  if (!sousFamilles.empty())
    ServiceRequisFamille<IServiceSousFamille>(ListeProxies())->SupprimerTableau(sousFamilles, OFam::OOT_AnnulerSiErreur);
  base.XiFamille()->SupprimerArticle(AFamille);
  transaction.Terminer(nullptr);
}

void TServiceFamille::Supprimer(uint32_t ANumeroFamille) {
  ExigerDroitFamilles();
  SupprimerSansDroit(ANumeroFamille);
}

// The right is asked once for the whole array; the lambda calls SupprimerSansDroit, which does not
// ask again but checks each family and opens its own transaction.
Ptr<IResultat> TServiceFamille::SupprimerTableau(std::span<const uint32_t> ATableauFamilles,
                                                 TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitFamilles();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiFamille(), ATableauFamilles, AOption,
                                  [&](uint32_t AFamille) -> Ptr<IResultat> {
                                    SupprimerSansDroit(AFamille);
                                    return nullptr;
                                  });
}

// The relations named may be of different kinds, so the rights asked for depend on the rows
// themselves, and one missing right stops the call before any deletion. A number without a row is
// passed over in that first loop and refused later by EnleverRelation.
Ptr<IResultat> TServiceFamille::SupprimerTableauRelationsFamille(std::span<const uint32_t> ATableauRelationsFamilles,
                                                                 TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  TXiRelationFamille& relations = *BaseXiKS()->XiRelationFamille();
  // The right of each kind named, before anything is removed.
  for (const uint32_t r : ATableauRelationsFamilles)
    if (relations.ArticleExiste(r)) ExigerDroitGenre(relations.Lire(r).GenreFamille);
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &relations,
                                  ATableauRelationsFamilles, AOption, [&](uint32_t ARelation) -> Ptr<IResultat> {
                                    EnleverRelation(ARelation);
                                    return nullptr;
                                  });
}

// The family is found from the sub-family, and its set must still admit the kind. The lookup goes
// by family, element and kind, so the loop has to pick out the sub-family asked for; if several
// rows match, the last one found is removed.
void TServiceFamille::EnleverSousFamilleAElement(uint32_t ANumeroSousFamille, TypeGenreFamilles AGenreFamille,
                                                 uint32_t ANumeroArticle) {
  ExigerDroitGenre(AGenreFamille);
  const uint32_t famille = FamilleAdmettant(ANumeroSousFamille, AGenreFamille);
  TXiRelationFamille& relations = *BaseXiKS()->XiRelationFamille();
  uint32_t trouvee = 0;
  for (const uint32_t r : relations.IdentsParFamilleElementEtGenre(famille, ANumeroArticle, AGenreFamille))
    if (relations.Lire(r).NumeroSousFamille == ANumeroSousFamille) trouvee = r;
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
  EnleverRelation(trouvee);  // none: EExceptionArticleInexistant
}

// The array run through is the list of families that admit the kind, not a list of elements, so a
// refusal is recorded under the family where it happened. The single operation opened here covers
// the whole run.
Ptr<IResultat> TServiceFamille::EnleverSousFamillesAElementDuGenre(TypeGenreFamilles AGenreFamille,
                                                                   uint32_t ANumeroArticle,
                                                                   TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitGenre(AGenreFamille);
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationFamille& relations = *base.XiRelationFamille();
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, base.XiFamille(),
      base.XiFamille()->NumerosFamillesDuGenre(AGenreFamille), AOption, [&](uint32_t AFamille) -> Ptr<IResultat> {
        for (const uint32_t r : relations.IdentsParFamilleElementEtGenre(AFamille, ANumeroArticle, AGenreFamille))
          EnleverRelation(r);
        // The periods received links of their own when the calendar was linked; they go with the
        // calendar's, family by family.
        if (AGenreFamille == GFam::GF_CalendriersNotation)
          for (const uint32_t periode : base.XiPeriodeNotation()->IdentsParCalendrierNotation(ANumeroArticle))
            for (const uint32_t r : relations.IdentsParFamilleElementEtGenre(AFamille, periode, GFam::GF_PeriodesNotation))
              EnleverRelation(r);
        return nullptr;
      });
}

// --- sub-families ------------------------------------------------------------------------

TServiceSousFamille::TServiceSousFamille(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSousFamille(), IServiceSousFamille::IID,
                          LiaisonsSousFamille) {}

std::span<const TypeLiaisonParametre> TServiceSousFamille::LiaisonsDeclarees() { return LiaisonsSousFamille; }

// The same rule as ExigerDroitFamilles. The two have to agree, because deleting a family calls
// SupprimerTableau of this service, which asks for this right.
void TServiceSousFamille::ExigerDroit() {
  if (GenreAutorisationUtilisateurConnecte() == GA_Consult) LeverDroitsInsuffisants();
}

// The family must exist before anything is created. It is fixed here for good as far as this
// service goes: ModifierNom changes the name alone.
void TServiceSousFamille::Creer(const QString& ANom, uint32_t ANumeroFamille, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroit();
  BaseXiKS()->XiFamille()->ControlerArticleExiste(ANumeroFamille);
  TXiSousFamille& sousFamilles = *BaseXiKS()->XiSousFamille();
  TypeSousFamille sousFamille;
  sousFamilles.InitialiserNouvelArticle(sousFamille);
  sousFamille.Nom = ANom;
  sousFamille.NumeroFamille = ANumeroFamille;
  ANumeroCree = sousFamilles.CreerArticle(sousFamille);
}

void TServiceSousFamille::ModifierNom(uint32_t ANumeroSousFamille, const QString& ANom) {
  ExigerDroit();
  TXiSousFamille& sousFamilles = *BaseXiKS()->XiSousFamille();
  VerifierArticleModifiable(&sousFamilles, ANumeroSousFamille);
  TypeSousFamille sousFamille = sousFamilles.Lire(ANumeroSousFamille);
  sousFamille.Nom = ANom;
  sousFamilles.ModifierArticle(ANumeroSousFamille, sousFamille);
}

// Removes what refers to the sub-family before the row itself, inside one transaction. When the
// call comes from the deletion of a family, the links are already gone and the loop finds none.
void TServiceSousFamille::SupprimerSansDroit(uint32_t ASousFamille) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleSupprimable(base.XiSousFamille(), ASousFamille);
  TTransactionService transaction(*this);
  TXiRelationFamille& relations = *base.XiRelationFamille();
  for (const uint32_t r : relations.IdentsParSousFamille(ASousFamille)) relations.SupprimerArticle(r);
  if (!base.XiRelationModeleCoursFamille()->IdentsParSousFamille(ASousFamille).empty()) {
    // EnleverRubriques takes an array of sub-families, so the single number is wrapped in one.
    const uint32_t une[] = {ASousFamille};
    ServiceRequisFamille<IServiceModeleCours>(ListeProxies())->EnleverRubriques(une, OFam::OOT_AnnulerSiErreur);
  }
  base.XiSousFamille()->SupprimerArticle(ASousFamille);
  transaction.Terminer(nullptr);
}

void TServiceSousFamille::Supprimer(uint32_t ANumeroSousFamille) {
  ExigerDroit();
  SupprimerSansDroit(ANumeroSousFamille);
}

// An invalid option or a missing right refuses the whole array; after that each sub-family is
// deleted in its own transaction by SupprimerSansDroit.
Ptr<IResultat> TServiceSousFamille::SupprimerTableau(std::span<const uint32_t> ATableauSousFamilles,
                                                     TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroit();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiSousFamille(), ATableauSousFamilles, AOption,
                                  [&](uint32_t ASousFamille) -> Ptr<IResultat> {
                                    SupprimerSansDroit(ASousFamille);
                                    return nullptr;
                                  });
}

// The two factories are registered together because deleting a family that has sub-families needs
// the other service in the list. The names are the keys that RetirerServicesFamille uses to
// withdraw them.
void EnregistrerServicesFamille() {
  EnregistrerFabriqueServiceKS("TServiceFamille", &FabriquerServiceFamille);
  EnregistrerFabriqueServiceKS("TServiceSousFamille", &FabriquerServiceSousFamille);
}

void RetirerServicesFamille() {
  RetirerFabriqueServiceKS("TServiceFamille");
  RetirerFabriqueServiceKS("TServiceSousFamille");
}

KS_CLASSE_DEFINIE(TServiceFamille)
KS_CLASSE_DEFINIE(TServiceSousFamille)

}  // namespace ks
