// Place selections: for every place of the week grid, two colour marks,
// each solid (on all the weeks considered, the reference week set) or
// hatched (on some of them). The wishes-and-unavailabilities selections fill
// them from the availability rows of courses and resources, colour 1 being
// unavailability and colour 2 wishes, for the grids that show where a course
// or a resource may go.
//
// A selection has one mark per place of the week as the time parameters
// count them when it is made; a place outside the week reads as unmarked and
// is never written. Every solid mark the selections set comes with its
// hatched mark.
//
// Threads: main thread only, like the base. Ownership: a selection is made
// for one display, filled, read and freed by its user; the time parameters,
// queries and tables it is given are the base's (not owned) and must outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>
#include <vector>

#include "model/calendrier/Domaine.h"

namespace ks {

class TXiDisponibiliteCours;
struct TypeDisponibiliteCours;
class TXiDisponibiliteRessource;
class TypeEnsembleInteger;
struct IRequetesComposantesRessources;
struct IRequetesDisponibilitesCours;
struct ITempsGrille;
struct TypeRessourceExDomaine;

// The marks of one place.
struct TypeCacheCouleur {
  bool Couleur1Hachure = false;
  bool Couleur1Pleine = false;
  bool Couleur2Hachure = false;
  bool Couleur2Pleine = false;

  // All four marks off.
  void Init() { *this = TypeCacheCouleur{}; }
  // Colour by colour: solid only where both are; hatched where either is
  // hatched or one alone is solid. A colour present in either stays present.
  friend TypeCacheCouleur operator+(const TypeCacheCouleur& APremierCache, const TypeCacheCouleur& ADeuxiemeCache);
  friend bool operator==(const TypeCacheCouleur&, const TypeCacheCouleur&) = default;
};
// One per place of the week.
using TypeCacheCouleurDynArray = std::vector<TypeCacheCouleur>;

enum class TypeCouleurSelectionPlace : uint8_t { csp_Couleur1, csp_Couleur2 };

class TSelectionPlace {
 public:
  // One unmarked place per place of the week; reference week set empty.
  // REQUIRES: AParametresTemps.
  explicit TSelectionPlace(ITempsGrille* AParametresTemps);
  // A copy of ATableauSelectionPlace with reference week set ADomaine.
  TSelectionPlace(ITempsGrille* AParametresTemps, const TypeDomaine& ADomaine,
                  const TypeCacheCouleurDynArray& ATableauSelectionPlace);
  virtual ~TSelectionPlace();
  TSelectionPlace(const TSelectionPlace&) = delete;
  TSelectionPlace& operator=(const TSelectionPlace&) = delete;

  // The marks, the reference week set and the time parameters of AVoeuxEtIndispo.
  virtual void Assign(const TSelectionPlace& AVoeuxEtIndispo);
  // An independent selection with the same time parameters, marks and reference weeks.
  virtual std::unique_ptr<TSelectionPlace> Cloner() const;
  // Marks APlace in ACouleur (AValeur) or unmarks it: solid when ADomaine is
  // the reference week set, else hatched; a solid colour clears the other
  // colour, a hatched one the other's hatching.
  virtual void SetCouleur(int32_t APlace, const TypeDomaine& ADomaine, TypeCouleurSelectionPlace ACouleur,
                          bool AValeur);
  // CodeCouleurIndispo of the place APlaceDuJour of the day AJourKS (1 Monday to 7 Sunday).
  virtual int32_t GetCouleurIndispo(int32_t AJourKS, int32_t APlaceDuJour) const;
  // The same for a place of the week; -1 for a grid without places.
  int32_t GetCouleurIndispo(int32_t APlace) const;

  // The marks of a place of the week; all off outside the week.
  TypeCacheCouleur GetCacheCouleur(int32_t APlace) const;
  // The marks of the place APlaceDuJour of the grid's day AJour (0 the first working day).
  TypeCacheCouleur GetCacheCouleur(int32_t AJour, int32_t APlaceDuJour) const;
  // 0 solid colour 1; 1 hatched colour 1; 2 solid colour 2; 3 hatched colour 2; -1 none.
  static int32_t CodeCouleurIndispo(const TypeCacheCouleur& AMarques);
  // Same reference week set and same marks on every place of the week.
  bool IdentiqueA(const TSelectionPlace& AVoeuxEtIndispo) const;

  const TypeDomaine& Domaine() const { return FDomaine; }
  void SetDomaine(const TypeDomaine& ADomaine) { FDomaine = ADomaine; }
  // Places of the week this selection holds.
  int32_t NombrePlaces() const { return int32_t(FTableauSelectionPlace.size()); }
  const TypeCacheCouleurDynArray& TableauSelectionPlace() const { return FTableauSelectionPlace; }
  TypeCacheCouleurDynArray& TableauSelectionPlace() { return FTableauSelectionPlace; }
  ITempsGrille* ParametresTemps() const { return FParametresTemps; }

 protected:
  ITempsGrille* FParametresTemps;  // not owned
  TypeCacheCouleurDynArray FTableauSelectionPlace;
  TypeDomaine FDomaine;
};

class TSelectionPlaceMemoire : public TSelectionPlace {
 public:
  // As TSelectionPlace, with the reference week set all 52 weeks.
  explicit TSelectionPlaceMemoire(ITempsGrille* AParametresTemps);
  using TSelectionPlace::TSelectionPlace;

  // The places whose colour 1 (resp. 2) is solid, ascending.
  TypeEnsembleInteger GetPlaceCouleur1() const;
  TypeEnsembleInteger GetPlaceCouleur2() const;
};

// Colour 1 unavailability (genre 0), colour 2 wish (genre 1).
class TVoeuxEtIndispo : public TSelectionPlaceMemoire {
 public:
  using TSelectionPlaceMemoire::TSelectionPlaceMemoire;

  std::unique_ptr<TSelectionPlace> Cloner() const override;
  // As TSelectionPlace::SetCouleur, except that a solid wish is not set on
  // a place already marked unavailable (even hatched) and that a hatched
  // mark leaves the other colour as it is.
  void SetCouleur(int32_t APlace, const TypeDomaine& ADomaine, TypeCouleurSelectionPlace AGenreVoeux,
                  bool AValeur) override;
};

// The wishes and unavailabilities of courses.
class TVoeuxEtIndispoCours : public TVoeuxEtIndispo {
 public:
  TVoeuxEtIndispoCours(ITempsGrille* AParametresTemps, IRequetesDisponibilitesCours* ARequetesCours,
                       TXiDisponibiliteCours* AXiDisponibiliteCours);

  // Also the queries and the table of another course selection.
  void Assign(const TSelectionPlace& AVoeuxEtIndispo) override;
  // The marks of each course in turn, merged (FusionnerCaches) into those of
  // the first; then the reference week set is all 52 weeks.
  // ADomaineAffichage is not used.
  void RemplirVoeuxIndispoCours(std::span<const uint32_t> ANumerosCours, const TypeDomaine& ADomaineAffichage);
  // The solid marks of the availability rows of ACours (of its father
  // course when it is a child): colour 2 for a wish, colour 1 otherwise.
  TypeCacheCouleurDynArray MarquesDisponibilitesCours(uint32_t ACours) const;
  // The same marks as runs of places: for each colour, the union of its rows'
  // places within the week, as ascending runs [first, last] where runs that
  // meet or touch are one. Two courses have the same marks exactly when
  // their runs are equal, which compares without a mark per place.
  struct TypePlagesMarques {
    std::vector<std::pair<int32_t, int32_t>> Couleur1, Couleur2;
    bool operator==(const TypePlagesMarques&) const = default;
  };
  // APlages is cleared and filled (its capacity is kept for the next course).
  void PlagesMarquesDisponibilitesCours(uint32_t ACours, TypePlagesMarques& APlages) const;
  // The two steps of it, for a caller that reads the rows itself: adds the
  // places of one row within the week as a run of its colour; then sorts
  // each colour's runs and joins those that meet or touch.
  void AjouterPlage(const TypeDisponibiliteCours& ARangee, TypePlagesMarques& APlages) const;
  static void JoindrePlages(TypePlagesMarques& APlages);

 private:
  IRequetesDisponibilitesCours* FRequetesCours;   // not owned
  TXiDisponibiliteCours* FXiDisponibiliteCours;  // not owned
};

// The wishes and unavailabilities of resources.
class TVoeuxEtIndispoRessource : public TVoeuxEtIndispo {
 public:
  TVoeuxEtIndispoRessource(ITempsGrille* AParametresTemps, IRequetesComposantesRessources* ARequetesRessources,
                           TXiDisponibiliteRessource* AXiDisponibiliteRessource);

  // Also the queries and the table of another resource selection.
  void Assign(const TSelectionPlace& AVoeuxEtIndispo) override;
  // The marks of each element in turn on its weeks, merged into those of
  // the first, up to an element numbered 0; a group through its components,
  // a teacher, class, TD or option group or room through its own rows; any
  // other kind stops the walk at once. Then the reference week set is
  // ADomaineAffichage.
  void RemplirVoeuxIndispoRessources(std::span<const TypeRessourceExDomaine> ANumerosRessources,
                                     const TypeDomaine& ADomaineAffichage);
  // The marks of the rows of ARessource whose weeks meet ASemaines: hatched,
  // and solid where the row covers all of ASemaines (a later row at the same
  // place decides the solid mark).
  TypeCacheCouleurDynArray MarquesDisponibilitesRessource(uint32_t ARessource, const TypeDomaine& ASemaines) const;
  // The marks of a group from the rows of its components: hatched where some
  // component has a row on some of ASemaines, solid where the rows cover them all.
  TypeCacheCouleurDynArray MarquesDisponibilitesGroupe(uint32_t AGroupe, const TypeDomaine& ASemaines) const;

 private:
  IRequetesComposantesRessources* FRequetesRessources;  // not owned
  TXiDisponibiliteRessource* FXiDisponibiliteRessource;  // not owned
};

// Each place of ASelection takes AMarques's marks (ARemplacer) or its own
// marks + AMarques's (TypeCacheCouleur's +); places AMarques lacks are left.
void FusionnerCaches(TSelectionPlace& ASelection, bool ARemplacer, const TypeCacheCouleurDynArray& AMarques);

}  // namespace ks
