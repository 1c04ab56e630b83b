/*
 * Records, for each place of a course, the weeks in which each cause applies, and answers
 * questions on them by uniting, intersecting and subtracting week sets. A refusal enters through
 * TValPlaces::Interdire, which marks the place's record and then, if given a TDiagnostics, passes
 * the same weeks on to it. TDiagnostics::Ajouter spreads them over several TDiagnostic tables, so
 * that later reads need no recomputation. The tables accumulate until Initialiser or Init is
 * called, so both belong before a new evaluation on the same objects.
 */
#include "placement/diagnostics/DiagnosticsPlaces.h"

#include <algorithm>
#include <cassert>

#include "core/system/Mathematique.h"
#include "database/xi/XiCourant.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/ParcoursCle.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/moteur/Semaines.h"

namespace ks {

namespace {

// The current article of a table; 0 when it has none.
uint32_t ArticleCourantDiagnostic(TXiCourant& ATable) {
  // A table without a current-row manager answers 0, the same value as no row;
  // TDiagnostics::Ajouter then gives up for a resource, but keeps 0 as the link row.
  TGestionCourant_* gestion = ATable.GestionCourant();
  return gestion ? gestion->NumeroArticleCourant() : 0;
}

// These causes are noted in the weekly sets without refusing the weeks.
bool CauseSansInterdiction(TypeDiagnostic ACause) {
  return ACause == TypeDiagnostic::DAucune || ACause == TypeDiagnostic::DVoeuCours ||
         ACause == TypeDiagnostic::DVoeuRessource;
}

}  // namespace

// --- TDiagnostic ---

TDiagnostic::TDiagnostic(int32_t ANombrePlaces) : FTable(std::size_t(ANombrePlaces > 0 ? ANombrePlaces : 0)) {}

void TDiagnostic::Initialiser() { std::fill(FTable.begin(), FTable.end(), TypeEntrees{}); }

// Only the place is checked: AEntree must already be in range, which DomaineCause ensures by
// validating the cause first.
TypeDomaine TDiagnostic::Entree(int32_t APlace, int32_t AEntree) const {
  if (APlace < 0 || APlace >= Nombre()) return {};
  return FTable[std::size_t(APlace)][std::size_t(AEntree)];
}

void TDiagnostic::Ajouter(int32_t APlace, const TypeDomaine& ADomaine, TypeDiagnostic ACauseDiagno) {
  assert(DiagnosticValide(ACauseDiagno) && "a cause outside the 26");
  if (!DiagnosticValide(ACauseDiagno) || ACauseDiagno == TypeDiagnostic::DAucune) return;
  if (APlace < 0 || APlace >= Nombre()) return;
  TypeEntrees& e = FTable[std::size_t(APlace)];
  // The order of the tests matters: a cause feeds at most one summary, so DJourFerie never reaches
  // the blocking entry through this chain, whatever CauseBloquante answers for it.
  if (CauseToleree(ACauseDiagno))
    e[cEntreeToleree].AjouterDomaine(ADomaine);
  else if (ACauseDiagno == TypeDiagnostic::DJourFerie)
    e[cEntreeFerie].AjouterDomaine(ADomaine);
  else if (CauseBloquante(ACauseDiagno))
    e[cEntreeBloquante].AjouterDomaine(ADomaine);
  // The cause's own entry is filled whatever the summary: a cause of value 5 goes to entry 3 + 5 =
  // 8.
  e[std::size_t(cPremiereEntreeCause + int32_t(ACauseDiagno))].AjouterDomaine(ADomaine);
}

TypeDiagnostics TDiagnostic::DiagnosticsParDomaine(int32_t APlace, const TypeDomaine& ADomaineDiagno) const {
  TypeDiagnostics causes;
  if (APlace < 0 || APlace >= Nombre()) return causes;
  const TypeEntrees& e = FTable[std::size_t(APlace)];
  for (int32_t c = 0; c < cNombreSymptomes; ++c)
    if (!e[std::size_t(cPremiereEntreeCause + c)].EstDisjoint(ADomaineDiagno)) causes.Inclure(TypeDiagnostic(c));
  return causes;
}

// --- TDiagnostics ---

TDiagnostics::TDiagnostics(TBaseXiKS& ABaseXi, uint32_t ANombrePlaces)
    : FBaseXi(ABaseXi),
      FNombrePlaces(ANombrePlaces),
      FDiagnosticCours(std::make_unique<TDiagnostic>(int32_t(ANombrePlaces))),
      FCumulDiagnosticsRessources(std::make_unique<TDiagnostic>(int32_t(ANombrePlaces))),
      FCumulDiagnosticsRessourcesSansSalle(std::make_unique<TDiagnostic>(int32_t(ANombrePlaces))),
      FCumulTousDiagnoSurDomaineCours(std::make_unique<TDiagnostic>(int32_t(ANombrePlaces))) {}

TDiagnostics::~TDiagnostics() = default;

// FDomaineCours and FDomainePotentiel are left as they were; a caller moving to another course
// must set them again.
void TDiagnostics::Initialiser(bool ACoursContraintEstUnPere) {
  FCoursContraintEstUnPere = ACoursContraintEstUnPere;
  FDiagnosticCours->Initialiser();
  FCumulDiagnosticsRessources->Initialiser();
  FCumulDiagnosticsRessourcesSansSalle->Initialiser();
  FCumulTousDiagnoSurDomaineCours->Initialiser();
  // This destroys the resources' own diagnostics, so a pointer obtained from DiagnosticRessource
  // must not be kept across it; the four cumulative ones are emptied in place and stay valid.
  FTableDiagnosticsRessources.clear();
}

void TDiagnostics::Ajouter(int32_t APlace, const TypeDomaine& ADomaine, TypeDiagnostic ACauseDiagno,
                           TypeGenreDiagnostic AGenreDiagno, uint32_t ANumeroRessource,
                           uint32_t ANumeroRelationCours) {
  // Leaving here also avoids creating a resource's own diagnostic for no weeks.
  if (ADomaine.EstVide()) return;
  if (AGenreDiagno == TypeGenreDiagnostic::DiagnoPourRessource) {
    const uint32_t ressource = ANumeroRessource != 0 ? ANumeroRessource : ArticleCourantDiagnostic(*FBaseXi.XiRessource());
    const TypeRessource* rangee = ressource != 0 ? RangeeOuNil(*FBaseXi.XiRessource(), ressource) : nullptr;
    if (!rangee) return;
    // With a father course the given link row is ignored: links 7 and 9 of resource 4 share the
    // key (4, 0), where another course keeps (4, 7) and (4, 9) apart.
    uint32_t relation = 0;
    if (!FCoursContraintEstUnPere)
      relation = ANumeroRelationCours != 0 ? ANumeroRelationCours : ArticleCourantDiagnostic(*FBaseXi.XiRelationCours());
    FCumulDiagnosticsRessources->Ajouter(APlace, ADomaine, ACauseDiagno);
    // The entry is made before the cause and the place are checked, so a diagnostic found later
    // may hold no weeks at all.
    std::unique_ptr<TDiagnostic>& propre = FTableDiagnosticsRessources[{ressource, relation}];
    if (!propre) propre = std::make_unique<TDiagnostic>(int32_t(FNombrePlaces));
    propre->Ajouter(APlace, ADomaine, ACauseDiagno);
    if (rangee->Genre != TypeGenreRessource::Salle)
      FCumulDiagnosticsRessourcesSansSalle->Ajouter(APlace, ADomaine, ACauseDiagno);
  } else {
    FDiagnosticCours->Ajouter(APlace, ADomaine, ACauseDiagno);
  }
  FCumulTousDiagnoSurDomaineCours->Ajouter(APlace, ADomaine, ACauseDiagno);
}

// With course weeks 1 to 10, the weeks 8 to 12 give 8 to 10 for DDomaineCours and 11 to 12 for
// DHorsDomaineCours.
TypeDomaine TDiagnostics::FiltreDomaine(const TypeDomaine& ADomaine, TypeGenreDomaine AGenreDomaine) const {
  switch (AGenreDomaine) {
    case TypeGenreDomaine::DDomaineCours: return ADomaine * FDomaineCours;
    case TypeGenreDomaine::DHorsDomaineCours: return ADomaine - FDomaineCours;
    case TypeGenreDomaine::DDomainePotentiel: return ADomaine * FDomainePotentiel;
    case TypeGenreDomaine::DToutDomaine: break;
  }
  return ADomaine;
}

TypeDomaine TDiagnostics::DomaineFerieCours(int32_t APlace, TypeGenreDomaine AGenreDomaine) const {
  return FiltreDomaine(FDiagnosticCours->DomaineFerie(APlace) + FCumulDiagnosticsRessources->DomaineFerie(APlace),
                       AGenreDomaine);
}

// Weeks known only as public holidays are absent here; DomaineFerieCours gives those.
TypeDomaine TDiagnostics::DomaineBloquantCours(int32_t APlace, TypeGenreDomaine AGenreDomaine) const {
  return FiltreDomaine(
      FDiagnosticCours->DomaineBloquant(APlace) + FCumulDiagnosticsRessources->DomaineBloquant(APlace), AGenreDomaine);
}

TypeDiagnostics TDiagnostics::DiagnosticsCumulSurDomainePlaceParDomaine(int32_t APlace,
                                                                        const TypeDomaine& ADomaineDiagno) const {
  return FCumulTousDiagnoSurDomaineCours->DiagnosticsParDomaine(APlace, ADomaineDiagno);
}

// Uses find rather than the index operator, so that asking never creates an entry. For a father
// course the link row to ask for is 0.
const TDiagnostic* TDiagnostics::DiagnosticRessource(uint32_t ANumeroRessource, uint32_t ANumeroRelationCours) const {
  auto it = FTableDiagnosticsRessources.find({ANumeroRessource, ANumeroRelationCours});
  return it != FTableDiagnosticsRessources.end() ? it->second.get() : nullptr;
}

// --- TValPlaces ---

TValPlaces::TValPlaces(int32_t ANombrePlaces) : FDomaineEvaluation(cDomaineComplet), FTable(std::size_t(ANombrePlaces > 0 ? ANombrePlaces : 0)) {}

void TValPlaces::Init() {
  std::fill(FTable.begin(), FTable.end(), TypeValPlace{});
  // A caller that narrows the evaluated weeks must do so after Init, which widens them again.
  FDomaineEvaluation = cDomaineComplet;
}

const TypeValPlace* TValPlaces::Place(int32_t APlace) const {
  return APlace >= 0 && APlace < Nombre() ? &FTable[std::size_t(APlace)] : nullptr;
}

TypeValPlace* TValPlaces::PlaceModifiable(int32_t APlace) {
  return APlace >= 0 && APlace < Nombre() ? &FTable[std::size_t(APlace)] : nullptr;
}

// The mask is applied on reading because Interdire stores its weeks unmasked.
TypeDomaine TValPlaces::DomaineImpossible(int32_t APlace) const {
  const TypeValPlace* p = Place(APlace);
  return p ? p->Impossible * FDomaineEvaluation : TypeDomaine();
}

// Replaces the refused weeks instead of adding to them: those set earlier by Interdire remain only
// if ADomaineImpossible contains them. The weekly causes are untouched.
void TValPlaces::SetMeilleurDomaine(int32_t APlace, int32_t ANbSemainesRequises, const TypeDomaine& AMeilleurDomaine,
                                    const TypeDomaine& ADomaineImpossible,
                                    TypeCategorieSymptome ACategorieMeilleurDomaine) {
  TypeValPlace* p = PlaceModifiable(APlace);
  if (!p) return;
  p->MeilleurDomaine = AMeilleurDomaine * FDomaineEvaluation;
  p->Impossible = ADomaineImpossible * FDomaineEvaluation;
  // Best weeks 3 to 8 with refused weeks 20 to 25 are possible for 6 required weeks, not for 7.
  // The emptiness test counts when 0 weeks are required, since an empty set would pass the other
  // two.
  p->PlacePossible = !p->MeilleurDomaine.EstVide() && p->MeilleurDomaine.EstDisjoint(p->Impossible) &&
                     p->MeilleurDomaine.NombreSemaines() >= ANbSemainesRequises;
  p->CategorieMeilleurDomaine = ACategorieMeilleurDomaine;
}

void TValPlaces::Interdire(int32_t APlace, const TypeDomaine& ADomaine, TypeDiagnostic ACauseDiagno,
                           TypeGenreDiagnostic AGenreDiagno, TDiagnostics* ADiagnostics, uint32_t ANumeroRessource,
                           uint32_t ANumeroRelationCours) {
  assert(DiagnosticValide(ACauseDiagno) && "a cause outside the 26");
  TypeValPlace* p = PlaceModifiable(APlace);
  if (!p || !DiagnosticValide(ACauseDiagno)) return;
  if (!CauseSansInterdiction(ACauseDiagno)) p->Impossible.AjouterDomaine(ADomaine);
  // Weeks count from 1 and slots from 0. DAucune is included here too, although
  // TDiagnostic::Ajouter drops it.
  ParcourirSemaines(ADomaine, [&](int32_t w) { p->Diagnostics[std::size_t(w - 1)].Inclure(ACauseDiagno); });
  // The refusal above stands even when this call records nothing, as for a resource without a row.
  if (ADiagnostics)
    ADiagnostics->Ajouter(APlace, ADomaine, ACauseDiagno, AGenreDiagno, ANumeroRessource, ANumeroRelationCours);
}

void TValPlaces::IntegrerNouvelleValeur(int32_t APlace, const TypeIntegerParSemaine& AValeurs,
                                        const TypeDomaine& ADomaine) {
  TypeValPlace* p = PlaceModifiable(APlace);
  if (!p) return;
  // Weeks outside ADomaine keep their value, and FDomaineEvaluation plays no part. Adding 1000 to
  // 2147483000 gives 2147483647 instead of wrapping to a negative value.
  ParcourirSemaines(ADomaine,
                    [&](int32_t w) { TMethodesMathematique::IncrementerSansDebordement(p->ValInt[w - 1], AValeurs[w - 1]); });
}

KS_CLASSE_DEFINIE(TDiagnostic)
KS_CLASSE_DEFINIE(TDiagnostics)
KS_CLASSE_DEFINIE(TValPlaces)

}  // namespace ks
