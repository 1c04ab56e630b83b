/*
 * Converts between places and cells of the week grid, narrows the grid of start places, and
 * answers where a course is and in which weeks two resources are linked. The base class works on
 * grids and weeks alone; the planning class adds the base, its links cache and the temporary
 * placements. Deposited courses go into the temporary set, which GetPlacements consults before the
 * course's stored place. The link methods first try the permanent links and turn to dates only
 * when there is none.
 */
#include "placement/contextes/ContexteMaster.h"

#include <algorithm>

#include "model/base/BaseXiKS.h"
#include "model/caches/CacheLiens.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "placement/contextes/PlacementsTemporaires.h"

namespace ks {

// The user grid starts as the whole grid, so without SetGrillePlaceUnique every cell is a
// candidate start.
TContexteMaster::TContexteMaster(const TypeGrille& AGrilleMaster, const TypeDomaine& ADomaineEvaluation)
    : FGrilleMaster(AGrilleMaster), FDomaineEvaluation(ADomaineEvaluation), FGrilleUser(AGrilleMaster) {}

TContexteMaster::~TContexteMaster() = default;

TypeCoordGrille TContexteMaster::PlaceEnCoord(uint32_t APlace) const {
  // A grid without slots has no place (and nothing to divide by).
  if (FGrilleMaster.FNbHoraires <= 0) return TypeCoordGrille::HorsGrille();
  const uint32_t horaires = uint32_t(FGrilleMaster.FNbHoraires);
  const uint32_t jour = APlace / horaires;
  // With 6 days of 40 slots, place 78 gives day 1, slot 38, while place 240 gives day 6 and falls
  // outside.
  if (jour >= uint32_t(FGrilleMaster.FNbJours)) return TypeCoordGrille::HorsGrille();
  return {int32_t(jour), TypeHoraire(APlace % horaires)};
}

uint32_t TContexteMaster::CoordEnPlace(const TypeCoordGrille& ACoord) const {
  // The number of cells divides into a day just past the last one, so PlaceEnCoord turns it back
  // into a coordinate outside the grid.
  if (!FGrilleMaster.Contient(ACoord)) return uint32_t(FGrilleMaster.NbCases());
  return uint32_t(ACoord.Jour * FGrilleMaster.FNbHoraires + ACoord.Horaire);
}

void TContexteMaster::SetGrillePlaceUnique(uint32_t APlace) {
  const TypeCoordGrille coord = PlaceEnCoord(APlace);
  // A place beyond the grid leaves no start place (not the cell (-1, -1)).
  if (coord.EstInvalide())
    FGrilleUser.InitVide();
  else
    FGrilleUser.Init(coord, coord);
}

// With slots 0 to 39 and a duration of 3, the last start is 39 - 3 + 1 = 37, or the user grid's
// last slot if lower. The first slot is not adjusted, so a single place at slot 38 yields an empty
// grid.
TypeGrille TContexteMaster::GrilleEvaluation(TypeHoraire ADuree) const {
  TypeGrille grille;
  grille.Init(FGrilleUser.FCoordDebut,
              {FGrilleUser.FCoordFin.Jour,
               std::min(FGrilleMaster.FCoordFin.Horaire - ADuree + 1, FGrilleUser.FCoordFin.Horaire)});
  return grille;
}

TContexteMasterKS::TContexteMasterKS(TBaseXiKS& ABaseXi, int32_t ANbJours, int32_t ANbHoraires,
                                     const TypeDomaine& ADomaineEvaluation,
                                     const TypePonderationsCalculateur& APonderationsCalculateur)
    : TContexteMaster(
          [&] {
            // The base class needs a finished grid, so it is built inside the initialiser, from
            // the parameters only: no member of this class exists yet.
            TypeGrille g;
            g.InitMaster(ANbJours, ANbHoraires);
            return g;
          }(),
          ADomaineEvaluation),
      FBaseXi(ABaseXi),
      FCacheLiens(ABaseXi.GetCacheLiens()),
      FPonderationsCalculateur(APonderationsCalculateur) {}

// Defined here, where TPlacementsTemporaires is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TContexteMasterKS::~TContexteMasterKS() = default;

// The master's own set is destroyed before AVal is stored, so AVal must not be that set.
void TContexteMasterKS::SetPlacementsTmp(TPlacementsTemporaires* AVal) {
  FPlacementsTmpPropres.reset();
  FPlacementsTmp = AVal;
}

void TContexteMasterKS::Deposer(std::span<const uint32_t> AListeCours, const TypeDomaine& ADomaine) {
  if (AListeCours.empty() || ADomaine.EstVide()) return;
  // A set already present, lent ones included, receives the deposit directly, and its lender will
  // see the courses added.
  if (!FPlacementsTmp) {
    FPlacementsTmpPropres = std::make_unique<TPlacementsTemporaires>();
    FPlacementsTmp = FPlacementsTmpPropres.get();
  }
  FPlacementsTmp->Deposer(AListeCours, ADomaine);
}

void TContexteMasterKS::GetPlacements(uint32_t ACours, const TypeDomaine& ADomaine, TypeDomaine& ADomaineNonPlace,
                                      TypeListeNumerosEtDomaines& AResultat) const {
  // The course is read first: a missing one raises before anything is answered.
  const TypeCours& cours = FBaseXi.XiCours()->Lire(ACours);
  // Both stay empty without a temporary set, and the course then keeps all its own weeks.
  TypeDomaine deposees, touchees;
  if (FPlacementsTmp)
    FPlacementsTmp->GetPlacementsExplicites(ACours, deposees, touchees, AResultat);
  else
    AResultat.Clear();
  if (cEtatsCoursPoses.Contient(cours.Etat)) {
    ADomaineNonPlace = deposees * ADomaine;
    // For a course on weeks 1-10 with weeks 3-4 touched, asking for 1-5 leaves weeks 1, 2 and 5 at
    // its stored place.
    const TypeDomaine domaine = (cours.DomaineCours - touchees) * ADomaine;
    if (!domaine.EstVide()) AResultat.Ajouter(uint32_t(cours.Place), domaine, 0);
  } else {
    ADomaineNonPlace = cours.DomainePotentiel * ADomaine;
  }
}

// Builds a new list and copies it at each call; the other overload lets a caller reuse its
// storage.
TypeNumerosEtDomaines TContexteMasterKS::GetPlacements(uint32_t ACours, const TypeDomaine& ADomaine,
                                                       TypeDomaine& ADomaineNonPlace) const {
  TypeListeNumerosEtDomaines liste;
  GetPlacements(ACours, ADomaine, ADomaineNonPlace, liste);
  const std::span<const TypeNumeroEtDomaine> items = liste.Items();
  return TypeNumerosEtDomaines(items.begin(), items.end());
}

bool TContexteMasterKS::SontToujoursLiees(uint32_t ARess1, uint32_t ARess2) const {
  if (ARess1 == ARess2) return true;
  const TRequetesRessources& ressources = *FBaseXi.Requetes().Ressources;
  // Tested both ways round, so the order of the two resources does not matter: a TD and its class
  // match either way.
  if (ressources.GetClasseDeRattachement(ARess1) == ARess2 || ressources.GetClasseDeRattachement(ARess2) == ARess1)
    return true;
  // A base without a links cache simply has no manual link.
  return FCacheLiens && FCacheLiens->IlExisteUnLienManuelEntreLesRessources(ARess1, ARess2);
}

// If Monday is not worked, grid day 0 is Tuesday, day 2.
int32_t TContexteMasterKS::JourKSDeJourGrille(int32_t AJour) const {
  return FBaseXi.Requetes().ParametresTemps->Temps().JoursOuvres().IJourDansLaGrilleEnIJourKS(AJour);
}

TypeDomaine TContexteMasterKS::DomaineLien(uint32_t ARess1, int32_t AJour1, uint32_t ARess2, int32_t AJour2,
                                           const TypeDomaine& ADomaine,
                                           std::span<const TypeIntervalDateTime> AIntervallesLien) const {
  // For a permanent link the intervals are not looked at, so an empty list still yields all of
  // ADomaine.
  if (SontToujoursLiees(ARess1, ARess2)) return ADomaine;
  return DomaineJoursDansIntervalles(AJour1, AJour2, ADomaine, AIntervallesLien);
}

TypeDomaine TContexteMasterKS::DomaineJoursDansIntervalles(int32_t AJour1, int32_t AJour2, const TypeDomaine& ADomaine,
                                                           std::span<const TypeIntervalDateTime> AIntervallesLien) const {
  // No interval means no linked date, hence no week.
  if (ADomaine.EstVide() || AIntervallesLien.empty()) return cDomaineVide;
  // A grid day is a working day of the grid: its date is that of the
  // working day of its rank, whichever day of the week begins the grid.
  return FBaseXi.Requetes().LiensPartie->DomaineDesJoursDansIntervalles(AIntervallesLien, JourKSDeJourGrille(AJour1),
                                                                        JourKSDeJourGrille(AJour2)) *
         ADomaine;
}

// Unlike DomaineLien, this takes no intervals: it looks for a common student at the two dates,
// which may be in different weeks.
bool TContexteMasterKS::SontLiees(uint32_t ARess1, int32_t AJour1, int32_t ASemaine1, uint32_t ARess2,
                                  int32_t AJour2, int32_t ASemaine2) const {
  if (SontToujoursLiees(ARess1, ARess2)) return true;
  return FBaseXi.Requetes().Eleves->IlExisteUnEleveEnCommunAuxDates(ARess1, JourKSDeJourGrille(AJour1), ASemaine1,
                                                                    ARess2, JourKSDeJourGrille(AJour2), ASemaine2);
}

KS_CLASSE_DEFINIE(TContexteMaster)
KS_CLASSE_DEFINIE(TContexteMasterKS)

}  // namespace ks
