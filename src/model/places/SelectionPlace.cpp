/*
 * Holds two colour marks per place of the week and reduces them to one code for display. A fill
 * builds a separate table of marks for each course or resource, then FusionnerCaches copies the
 * first into FTableauSelectionPlace and adds the later ones with operator+. Single marks go
 * through SetCouleur instead, which compares the given weeks with FDomaine to choose solid or
 * hatched, so FDomaine must be right before it is called. For courses, the same rows can also be
 * turned into runs of places, which are cheaper to compare than tables.
 */
#include "model/places/SelectionPlace.h"

#include <algorithm>

#include "database/xi/ListesValeurs.h"
#include "model/calendrier/Calendrier.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/TempsGrille.h"
#include "model/places/RequetesPlaces.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"

namespace ks {

namespace {
// Marks one colour of AResultat from the same colour of the second cache.
void AjouterCouleurCache(bool& AHachure, bool& APleine, bool AHachureDeuxieme, bool APleineDeuxieme) {
  // Solid survives only if both sides are solid. Solid and hatched merged with unmarked gives
  // hatched alone: the solid flag drops and the hatching already there remains. Unmarked merged
  // with solid gains hatching, never solid.
  const bool pleine = APleine;
  if (APleineDeuxieme && !pleine) AHachure = true;
  if (!APleineDeuxieme && pleine) APleine = false;
  if (AHachureDeuxieme) AHachure = true;
}

// The places from ADebut to AFin that lie in a week of ANombrePlaces places.
template <class F>
void PourPlacesDeLaSemaine(int32_t ADebut, int32_t AFin, int32_t ANombrePlaces, F&& AFaire) {
  // Both ends are clipped, so AFaire may index a table of ANombrePlaces marks without checking.
  // With 40 places, -3 to 50 walks 0 to 39, while 45 to 50 walks nothing; a week of 0 places gives
  // an end of -1 and no call.
  const int32_t fin = std::min(AFin, ANombrePlaces - 1);
  for (int32_t place = std::max(ADebut, 0); place <= fin; ++place) AFaire(place);
}
}  // namespace

TypeCacheCouleur operator+(const TypeCacheCouleur& APremierCache, const TypeCacheCouleur& ADeuxiemeCache) {
  TypeCacheCouleur resultat = APremierCache;
  // The colours are merged separately, so a place can end up with marks in both;
  // CodeCouleurIndispo settles which one shows.
  AjouterCouleurCache(resultat.Couleur1Hachure, resultat.Couleur1Pleine, ADeuxiemeCache.Couleur1Hachure,
                      ADeuxiemeCache.Couleur1Pleine);
  AjouterCouleurCache(resultat.Couleur2Hachure, resultat.Couleur2Pleine, ADeuxiemeCache.Couleur2Hachure,
                      ADeuxiemeCache.Couleur2Pleine);
  return resultat;
}

// --- TSelectionPlace -------------------------------------------------------------------

TSelectionPlace::TSelectionPlace(ITempsGrille* AParametresTemps)
    : FParametresTemps(AParametresTemps),
      FTableauSelectionPlace(std::size_t(std::max(AParametresTemps->GetNbPlacesSemaine(), 0))) {}

// The number of places comes from the table passed in, not from the time parameters.
TSelectionPlace::TSelectionPlace(ITempsGrille* AParametresTemps, const TypeDomaine& ADomaine,
                                 const TypeCacheCouleurDynArray& ATableauSelectionPlace)
    : FParametresTemps(AParametresTemps), FTableauSelectionPlace(ATableauSelectionPlace), FDomaine(ADomaine) {}

TSelectionPlace::~TSelectionPlace() = default;

// The table is replaced whole, so NombrePlaces becomes that of the source; the time parameters
// follow because they give the places per day used to index it.
void TSelectionPlace::Assign(const TSelectionPlace& AVoeuxEtIndispo) {
  FTableauSelectionPlace = AVoeuxEtIndispo.FTableauSelectionPlace;
  FDomaine = AVoeuxEtIndispo.FDomaine;
  FParametresTemps = AVoeuxEtIndispo.FParametresTemps;
}

std::unique_ptr<TSelectionPlace> TSelectionPlace::Cloner() const {
  return std::make_unique<TSelectionPlace>(FParametresTemps, FDomaine, FTableauSelectionPlace);
}

void TSelectionPlace::SetCouleur(int32_t APlace, const TypeDomaine& ADomaine, TypeCouleurSelectionPlace ACouleur,
                                 bool AValeur) {
  if (APlace < 0 || APlace >= NombrePlaces()) return;
  TypeCacheCouleur& m = FTableauSelectionPlace[std::size_t(APlace)];
  // The weeks must equal the reference set exactly; a larger set that contains it still counts as
  // hatched.
  const bool pleine = ADomaine == FDomaine;
  if (ACouleur == TypeCouleurSelectionPlace::csp_Couleur2) {
    if (pleine) m.Couleur2Pleine = AValeur;
    m.Couleur2Hachure = AValeur;
    if (AValeur) {
      // A solid mark removes both flags of the other colour: a place with code 0 that is given
      // colour 2 on the reference weeks then reads as code 2.
      if (pleine) m.Couleur1Pleine = false;
      m.Couleur1Hachure = false;
    }
  } else {
    if (AValeur) {
      if (pleine) m.Couleur2Pleine = false;
      m.Couleur2Hachure = false;
    }
    if (pleine) m.Couleur1Pleine = AValeur;
    m.Couleur1Hachure = AValeur;
  }
}

int32_t TSelectionPlace::GetCouleurIndispo(int32_t AJourKS, int32_t APlaceDuJour) const {
  // The table is indexed by grid day, counted from 0 over the working days, so the product day is
  // converted first.
  const int32_t jour = FParametresTemps->JoursOuvres().IJourKSEnIJourDansLaGrille(AJourKS, 1);
  return CodeCouleurIndispo(GetCacheCouleur(jour, APlaceDuJour));
}

int32_t TSelectionPlace::GetCouleurIndispo(int32_t APlace) const {
  const int32_t placesParJour = FParametresTemps->GetPlacesParJour();
  // Protects the division and the remainder below from a zero divisor.
  if (placesParJour <= 0) return -1;
  const int32_t jourKS = FParametresTemps->JoursOuvres().IJourDansLaGrilleEnIJourKS(APlace / placesParJour);
  // With 8 places per day, place 19 is place 3 of grid day 2. The call goes through the virtual
  // form, so a subclass that overrides it changes this result too.
  return GetCouleurIndispo(jourKS, APlace % placesParJour);
}

TypeCacheCouleur TSelectionPlace::GetCacheCouleur(int32_t APlace) const {
  if (APlace < 0 || APlace >= NombrePlaces()) return {};
  return FTableauSelectionPlace[std::size_t(APlace)];
}

TypeCacheCouleur TSelectionPlace::GetCacheCouleur(int32_t AJour, int32_t APlaceDuJour) const {
  // Only the resulting index is checked, not the place within its day: with 8 places per day, day
  // 1 and place 9 read index 17, which is place 1 of day 2.
  return GetCacheCouleur(APlaceDuJour + AJour * FParametresTemps->GetPlacesParJour());
}

// Colour 1 is tested first and so hides colour 2: a solid wish with a hatched unavailability gives
// 1, not 2.
int32_t TSelectionPlace::CodeCouleurIndispo(const TypeCacheCouleur& AMarques) {
  if (AMarques.Couleur1Pleine) return 0;
  if (AMarques.Couleur1Hachure) return 1;
  if (AMarques.Couleur2Hachure && AMarques.Couleur2Pleine) return 2;
  if (AMarques.Couleur2Hachure) return 3;
  return -1;
}

bool TSelectionPlace::IdentiqueA(const TSelectionPlace& AVoeuxEtIndispo) const {
  if (!(FDomaine == AVoeuxEtIndispo.FDomaine)) return false;
  // The walk covers this selection's places; one that the other selection lacks reads as unmarked
  // through GetCacheCouleur.
  for (int32_t place = 0; place < NombrePlaces(); ++place)
    if (!(GetCacheCouleur(place) == AVoeuxEtIndispo.GetCacheCouleur(place))) return false;
  return true;
}

// --- TSelectionPlaceMemoire -------------------------------------------------------------

TSelectionPlaceMemoire::TSelectionPlaceMemoire(ITempsGrille* AParametresTemps) : TSelectionPlace(AParametresTemps) {
  // With this reference set, SetCouleur makes a mark solid when it is given the full year, and
  // hatched for any smaller set.
  FDomaine = cDomaineComplet;
}

// Places that are only hatched are left out: solid at 3 and hatched at 5 gives just 3.
TypeEnsembleInteger TSelectionPlaceMemoire::GetPlaceCouleur1() const {
  TypeEnsembleInteger places;
  for (int32_t place = 0; place < NombrePlaces(); ++place)
    if (FTableauSelectionPlace[std::size_t(place)].Couleur1Pleine) places.Add(place);
  return places;
}

TypeEnsembleInteger TSelectionPlaceMemoire::GetPlaceCouleur2() const {
  TypeEnsembleInteger places;
  for (int32_t place = 0; place < NombrePlaces(); ++place)
    if (FTableauSelectionPlace[std::size_t(place)].Couleur2Pleine) places.Add(place);
  return places;
}

// --- TVoeuxEtIndispo ---------------------------------------------------------------------

std::unique_ptr<TSelectionPlace> TVoeuxEtIndispo::Cloner() const {
  // A course or resource selection is also cloned as this type: the copy has the marks but neither
  // queries nor table, so it can be shown and edited but not refilled from rows.
  return std::make_unique<TVoeuxEtIndispo>(FParametresTemps, FDomaine, FTableauSelectionPlace);
}

void TVoeuxEtIndispo::SetCouleur(int32_t APlace, const TypeDomaine& ADomaine, TypeCouleurSelectionPlace AGenreVoeux,
                                 bool AValeur) {
  if (APlace < 0 || APlace >= NombrePlaces()) return;
  TypeCacheCouleur& m = FTableauSelectionPlace[std::size_t(APlace)];
  const bool pleine = ADomaine == FDomaine;
  switch (AGenreVoeux) {
    case TypeCouleurSelectionPlace::csp_Couleur1:  // unavailability
      if (pleine) {
        m.Couleur1Pleine = m.Couleur1Hachure = AValeur;
        // Making a place unavailable erases its wish, and removing the unavailability later does
        // not bring the wish back.
        if (AValeur) m.Couleur2Pleine = m.Couleur2Hachure = false;
      } else {
        m.Couleur1Hachure = AValeur;
      }
      break;
    case TypeCouleurSelectionPlace::csp_Couleur2:  // wish
      if (pleine) {
        // Testing the hatched flag is enough, since a solid unavailability set above raises it
        // too. Removing a wish is not blocked.
        if (AValeur && m.Couleur1Hachure) break;  // an unavailability hides a wish
        m.Couleur2Pleine = m.Couleur2Hachure = AValeur;
      } else {
        // This wish may share the place with an unavailability, which then takes precedence in the
        // displayed code.
        m.Couleur2Hachure = AValeur;
      }
      break;
    default:
      break;
  }
}

// --- TVoeuxEtIndispoCours ----------------------------------------------------------------

TVoeuxEtIndispoCours::TVoeuxEtIndispoCours(ITempsGrille* AParametresTemps,
                                           IRequetesDisponibilitesCours* ARequetesCours,
                                           TXiDisponibiliteCours* AXiDisponibiliteCours)
    : TVoeuxEtIndispo(AParametresTemps), FRequetesCours(ARequetesCours), FXiDisponibiliteCours(AXiDisponibiliteCours) {}

void TVoeuxEtIndispoCours::Assign(const TSelectionPlace& AVoeuxEtIndispo) {
  TVoeuxEtIndispo::Assign(AVoeuxEtIndispo);
  // From any other kind of selection only the marks, weeks and time parameters are taken; the
  // queries and table stay as they were.
  if (const auto* cours = dynamic_cast<const TVoeuxEtIndispoCours*>(&AVoeuxEtIndispo)) {
    FRequetesCours = cours->FRequetesCours;
    FXiDisponibiliteCours = cours->FXiDisponibiliteCours;
  }
}

void TVoeuxEtIndispoCours::RemplirVoeuxIndispoCours(std::span<const uint32_t> ANumerosCours,
                                                    const TypeDomaine& /*ADomaineAffichage*/) {
  bool premier = true;
  for (uint32_t cours : ANumerosCours) {
    // The first course must replace the table: added to an unmarked one, its solid marks would all
    // become hatched. Later ones are added, so a wish at place 4 held by one course of two ends up
    // hatched. An empty list leaves the old marks in place.
    FusionnerCaches(*this, premier, MarquesDisponibilitesCours(cours));
    premier = false;
  }
  FDomaine = cDomaineComplet;
}

TypeCacheCouleurDynArray TVoeuxEtIndispoCours::MarquesDisponibilitesCours(uint32_t ACours) const {
  TypeCacheCouleurDynArray marques(FTableauSelectionPlace.size());
  // Without queries or table the result is still full size, with every place unmarked.
  if (!FRequetesCours || !FXiDisponibiliteCours) return marques;
  for (uint32_t numero : FRequetesCours->DisponibilitesDeCours(ACours)) {
    const auto* rangee = static_cast<const TypeDisponibiliteCours*>(FXiDisponibiliteCours->GetDonneesArticle(numero));
    if (!rangee) continue;
    // Any genre other than GRVoeu counts as an unavailability.
    const bool voeu = rangee->Genre == TypeGenreDisponibilite::GRVoeu;
    PourPlacesDeLaSemaine(rangee->PlaceDebut, rangee->PlaceFin, NombrePlaces(), [&](int32_t APlace) {
      TypeCacheCouleur& m = marques[std::size_t(APlace)];
      if (voeu) {
        // No weeks are read from a course row, so its marks are solid at once. Flags are only ever
        // raised here, so the order of the rows does not matter.
        m.Couleur2Hachure = m.Couleur2Pleine = true;
      } else {
        m.Couleur1Hachure = m.Couleur1Pleine = true;
      }
    });
  }
  return marques;
}

void TVoeuxEtIndispoCours::AjouterPlage(const TypeDisponibiliteCours& ARangee, TypePlagesMarques& APlages) const {
  // The places PourPlacesDeLaSemaine walks.
  const int32_t debut = std::max(ARangee.PlaceDebut, 0);
  // This must clip exactly as PourPlacesDeLaSemaine does, or equal runs would no longer mean equal
  // marks. With 40 places, a row from 38 to 45 gives the run 38 to 39.
  const int32_t fin = std::min(ARangee.PlaceFin, NombrePlaces() - 1);
  if (debut > fin) return;
  (ARangee.Genre == TypeGenreDisponibilite::GRVoeu ? APlages.Couleur2 : APlages.Couleur1).emplace_back(debut, fin);
}

void TVoeuxEtIndispoCours::JoindrePlages(TypePlagesMarques& APlages) {
  for (auto* plages : {&APlages.Couleur1, &APlages.Couleur2}) {
    // An empty list must stop here: the resize below would otherwise give it a run from 0 to 0,
    // which reads as a mark on place 0.
    if (plages->size() < 2) continue;
    // Ordering by first place lets one pass suffice, as a run can then only join the last one
    // kept, at index n.
    std::sort(plages->begin(), plages->end());
    std::size_t n = 0;
    for (std::size_t i = 1; i < plages->size(); ++i) {
      // The + 1 joins runs that merely touch: 0-2, 3-4 and 5-7 become 0-7. Taking the larger end
      // keeps 0-9 whole when 2-3 lies inside it.
      if ((*plages)[i].first <= (*plages)[n].second + 1)
        (*plages)[n].second = std::max((*plages)[n].second, (*plages)[i].second);
      else
        (*plages)[++n] = (*plages)[i];
    }
    // Drops the leftover entries behind the last joined run.
    plages->resize(n + 1);
  }
}

// Clearing comes before the null check, so a reused APlages never keeps the runs of the previous
// course.
void TVoeuxEtIndispoCours::PlagesMarquesDisponibilitesCours(uint32_t ACours, TypePlagesMarques& APlages) const {
  APlages.Couleur1.clear();
  APlages.Couleur2.clear();
  if (!FRequetesCours || !FXiDisponibiliteCours) return;
  for (uint32_t numero : FRequetesCours->DisponibilitesDeCours(ACours)) {
    if (const auto* rangee = static_cast<const TypeDisponibiliteCours*>(FXiDisponibiliteCours->GetDonneesArticle(numero)))
      AjouterPlage(*rangee, APlages);
  }
  // Joining waits until all rows are in, because they may overlap or arrive in any order, and
  // comparison needs one single form for the same places.
  JoindrePlages(APlages);
}

// --- TVoeuxEtIndispoRessource ------------------------------------------------------------

TVoeuxEtIndispoRessource::TVoeuxEtIndispoRessource(ITempsGrille* AParametresTemps,
                                                   IRequetesComposantesRessources* ARequetesRessources,
                                                   TXiDisponibiliteRessource* AXiDisponibiliteRessource)
    : TVoeuxEtIndispo(AParametresTemps),
      FRequetesRessources(ARequetesRessources),
      FXiDisponibiliteRessource(AXiDisponibiliteRessource) {}

void TVoeuxEtIndispoRessource::Assign(const TSelectionPlace& AVoeuxEtIndispo) {
  TVoeuxEtIndispo::Assign(AVoeuxEtIndispo);
  if (const auto* ressource = dynamic_cast<const TVoeuxEtIndispoRessource*>(&AVoeuxEtIndispo)) {
    FRequetesRessources = ressource->FRequetesRessources;
    FXiDisponibiliteRessource = ressource->FXiDisponibiliteRessource;
  }
}

void TVoeuxEtIndispoRessource::RemplirVoeuxIndispoRessources(std::span<const TypeRessourceExDomaine> ANumerosRessources,
                                                             const TypeDomaine& ADomaineAffichage) {
  bool premier = true;
  for (const TypeRessourceExDomaine& element : ANumerosRessources) {
    // A number of 0 ends the list, even if other elements follow it.
    if (element.Ressource.Numero == 0) break;
    TypeCacheCouleurDynArray marques;
    switch (element.Ressource.Genre) {
      case TypeGenreRessourceEx::GroupeEx:
        // Solid is judged against the element's own weeks, not ADomaineAffichage, so two elements
        // solid on different weeks still merge to solid.
        marques = MarquesDisponibilitesGroupe(element.Ressource.Numero, element.Domaine);
        break;
      case TypeGenreRessourceEx::ProfesseurEx:
      case TypeGenreRessourceEx::ClasseEx:
      case TypeGenreRessourceEx::PartieEx:
      case TypeGenreRessourceEx::SalleEx:
        marques = MarquesDisponibilitesRessource(element.Ressource.Numero, element.Domaine);
        break;
      default:  // students and the other kinds have no availability rows: the walk ends
        // The marks merged so far are kept, and the reference weeks are set here because the
        // return skips the end of the function.
        FDomaine = ADomaineAffichage;
        return;
    }
    FusionnerCaches(*this, premier, marques);
    premier = false;
  }
  FDomaine = ADomaineAffichage;
}

TypeCacheCouleurDynArray TVoeuxEtIndispoRessource::MarquesDisponibilitesRessource(uint32_t ARessource,
                                                                                   const TypeDomaine& ASemaines) const {
  TypeCacheCouleurDynArray marques(FTableauSelectionPlace.size());
  if (!FXiDisponibiliteRessource) return marques;
  for (uint32_t numero : FXiDisponibiliteRessource->IdentsParRessourceEtDomaine(ARessource, ASemaines)) {
    const auto* rangee =
        static_cast<const TypeDisponibiliteRessource*>(FXiDisponibiliteRessource->GetDonneesArticle(numero));
    if (!rangee) continue;
    const bool voeu = rangee->Genre == TypeGenreDisponibilite::GRVoeu;
    // True when no requested week is left over: for weeks 1 to 10, a row on 1 to 12 covers them
    // and a row on 1 to 5 does not.
    const bool couvre = (ASemaines - rangee->DomaineDisponibilite).EstVide();
    PourPlacesDeLaSemaine(rangee->PlaceDebut, rangee->PlaceFin, NombrePlaces(), [&](int32_t APlace) {
      TypeCacheCouleur& m = marques[std::size_t(APlace)];
      if (voeu) {
        m.Couleur2Hachure = true;
        // Assigned rather than accumulated, so the order of the rows matters for the solid flag
        // but not for the hatched one.
        m.Couleur2Pleine = couvre;
      } else {
        m.Couleur1Hachure = true;
        m.Couleur1Pleine = couvre;
      }
    });
  }
  return marques;
}

TypeCacheCouleurDynArray TVoeuxEtIndispoRessource::MarquesDisponibilitesGroupe(uint32_t AGroupe,
                                                                                const TypeDomaine& ASemaines) const {
  TypeCacheCouleurDynArray marques(FTableauSelectionPlace.size());
  if (!FXiDisponibiliteRessource) return marques;
  TCardinalDynArray composantes;
  // Without the queries the list of components stays empty, and the places are still walked with
  // it.
  if (FRequetesRessources) {
    TypeEnsembleCardinal groupe;
    groupe.Add(AGroupe);
    composantes = FRequetesRessources->ListeComposantesDeRessources(groupe).Items();
  }
  for (int32_t place = 0; place < NombrePlaces(); ++place) {
    TypeDomaine indisponibilites, voeux;
    FXiDisponibiliteRessource->DomainesEnPlace(composantes, place, ASemaines, indisponibilites, voeux);
    // Weeks outside ASemaines must not count: an unavailability on weeks 20 to 30 would otherwise
    // hatch a place when weeks 1 to 10 are asked for.
    indisponibilites.Intersecter(ASemaines);
    voeux.Intersecter(ASemaines);
    TypeCacheCouleur& m = marques[std::size_t(place)];
    m.Couleur1Hachure = !indisponibilites.EstVide();
    // The weeks of all components are judged together: if those gathered for the place include
    // every week of ASemaines, it is solid, even when no single row covers them.
    m.Couleur1Pleine = (ASemaines - indisponibilites).EstVide();
    m.Couleur2Hachure = !voeux.EstVide();
    m.Couleur2Pleine = (ASemaines - voeux).EstVide();
  }
  return marques;
}

void FusionnerCaches(TSelectionPlace& ASelection, bool ARemplacer, const TypeCacheCouleurDynArray& AMarques) {
  TypeCacheCouleurDynArray& tableau = ASelection.TableauSelectionPlace();
  // Stops at the shorter table, so sizes may differ. Marks are written directly, without
  // SetCouleur, so a wish is kept even where an unavailability is present.
  const std::size_t nombre = std::min(tableau.size(), AMarques.size());
  for (std::size_t place = 0; place < nombre; ++place)
    tableau[place] = ARemplacer ? AMarques[place] : tableau[place] + AMarques[place];
}

}  // namespace ks
