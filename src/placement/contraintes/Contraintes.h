// Constraints: one rule applied to the evaluated course, usually through one
// of its evaluated resources. A generator makes the constraints of its kind
// for an evaluation; each constraint then reads the cousinages of its
// resource, turns them into contributions stored per start place, and later
// answers, for any start place, which weeks it refuses or spoils and why
// (CalculerDiagnostic) and how good the place is (CalculerValeur).
//
// Life of a constraint in one evaluation: generated (a constraint reading
// cousinages registers, as it is made, the dependances it handles on its
// resource), then the cousinages are built, then applied (Appliquer: true
// keeps it, false drops it), then queried any number of times, then freed
// with the evaluation.
//
// Generators are static descriptors (a name and the function that makes the
// constraints), listed by the evaluator in its order; a list of constraints
// owns them, so a constraint not yet handed to an evaluation goes with the
// list, also when an exception leaves the application.
//
// Ownership: a constraint points at its context and resource, owns its own
// tables. Threads: one evaluation, on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/Conteneurs.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/grilles/Grilles.h"
#include "placement/grilles/InfosParPlace.h"

namespace ks {

class TContexteEval;
class TDiagnosticPlace;
class TEvaluateurDomaine;
class TValeurPlace;

enum class TypeCategorieContrainte : uint8_t {
  cCategorieContrainteInterSemaine  // links weeks to one another
};
using TypeCategoriesContraintes = TSet<TypeCategorieContrainte, 0, 7>;

class TContrainte : public TObject {
  KS_CLASSE_DECLAREE(TContrainte, TObject)
 public:
  explicit TContrainte(TContexteEval& AContexte) : FContexte(&AContexte) {}
  ~TContrainte() override = default;
  TContrainte(const TContrainte&) = delete;
  TContrainte& operator=(const TContrainte&) = delete;

  // Prepares the constraint once the cousinages exist; false: it has
  // nothing to say and is dropped.
  virtual bool Appliquer() = 0;
  // Adds to the value of the start place ACoord (nothing here).
  virtual void CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur);
  // Adds to the diagnostic what the constraint refuses or spoils at ACoord,
  // within the weeks still to diagnose.
  virtual void CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) = 0;
  // The voter on the choice of weeks; nil here.
  virtual TEvaluateurDomaine* GetEvaluateurDomaine() { return nullptr; }
  // Empty here.
  virtual TypeCategoriesContraintes GetCategories() const { return {}; }

  TContexteEval& Contexte() const { return *FContexte; }

 protected:
  TContexteEval* FContexte;
};

using TypeListeContraintes = std::vector<std::unique_ptr<TContrainte>>;

// Appends the constraint to the list (which owns it from then on).
void AjouterContrainteALaListe(std::unique_ptr<TContrainte> AContrainte, TypeListeContraintes& AListe);

// A generator: its name and what makes its constraints for a context.
struct TMetaContrainte {
  std::string_view Nom;
  TypeListeContraintes (*GenererContraintes)(TContexteEval& AContexte);
};
// A generator as lists name it: the address of its static descriptor.
using TMetaContrainteClass = const TMetaContrainte*;

class TContrainteRessource : public TContrainte {
  KS_CLASSE_DECLAREE(TContrainteRessource, TContrainte)
 public:
  TContrainteRessource(TContexteEval& AContexte, TRessourceEvaluee* ARessource)
      : TContrainte(AContexte), FRessource(ARessource) {}
  TRessourceEvaluee* Ressource() const { return FRessource; }

 protected:
  TRessourceEvaluee* FRessource;
};

// A constraint that reads the cousinages of its resource. The kinds of
// cousinage it handles and whether it diagnoses overlaps itself are given
// by the kind when it is made (they are fixed per kind), since the
// dependances are registered on the resource at that time.
class TContrainteCousins : public TContrainteRessource {
  KS_CLASSE_DECLAREE(TContrainteCousins, TContrainteRessource)
 public:
  // The fixed and synchronous cousins, no overlap diagnosis of its own.
  static constexpr TypeDependancesCousinages cDependancesStandard{TypeDependanceCousinage::cFixe,
                                                                   TypeDependanceCousinage::cSynchrone};

  // Registers ADependancesGerees on ARessource; no cumul table yet.
  TContrainteCousins(TContexteEval& AContexte, TRessourceEvaluee* ARessource, bool AContrainteMemeJour,
                     const TypeDependancesCousinages& ADependancesGerees = cDependancesStandard,
                     bool AAvecSurDiagnostic = false);
  ~TContrainteCousins() override;

  // A new genant table over the master grid, Initialiser, then each handled
  // dependance from cFixe to cNonPlace: each cousinage of that kind, in
  // declaration order, that AccepterCousinage takes, to its Contribuer...;
  // the answer of Finaliser.
  bool Appliquer() override;

  // False; true for the room-group peak kind.
  virtual bool EstPicOccupation() const { return false; }
  const TypeDependancesCousinages& DependancesGerees() const { return FDependancesGerees; }
  bool AvecSurDiagnostic() const { return FAvecSurDiagnostic; }
  // Prepares the tables before any contribution (nothing here).
  virtual void Initialiser() {}
  // True for the cousins outside the evaluated weeks; else, for a
  // same-day constraint and a cousin that does not move with the course:
  // its own-day weeks meet the evaluated weeks and its day is in the
  // evaluation grid; else its all-days weeks meet the evaluated weeks.
  virtual bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const;
  virtual void ContribuerCousinageFixe(const TCousinage& ACousinage) = 0;
  virtual void ContribuerCousinageSynchrone(const TCousinage&) {}
  virtual void ContribuerCousinageNonPlace(const TCousinage&) {}
  virtual void ContribuerCousinageHorsDomaine(const TCousinage&, bool /*AEstSelf*/) {}
  // Whether the constraint is kept once every cousinage contributed (true here).
  virtual bool Finaliser() { return true; }

  // The cousin's course number (the evaluated course for its own cousinage).
  uint32_t NumeroCousin(const TCousinage& ACousinage) const;
  // The weeks in which the cousin overlaps ACoord directly, when the context
  // knows them and this constraint does not diagnose overlaps itself; else empty.
  TypeDomaine DomaineGenantDirect(const TypeCoordGrille& ACoord, const TCousinage& ACousinage) const;
  // The cousinage's weeks on ACoord's day minus the direct-genant weeks;
  // when not empty, the cousinage is recorded at ACoord with them.
  TypeDomaine DomaineContribution(const TypeCoordGrille& ACoord, const TCousinage& ACousinage);
  // The evaluation grid holds the cousin's day.
  bool JourCousinDansGrille(const TCousinage& ACousinage) const;
  // For each cousinage recorded at ACoord whose weeks meet ADomaine: its
  // number and (own-day weeks when AMemeJour, else all-days weeks) within
  // ADomaine, entries with no week left out.
  TypeListeCardinalDomaine ListeGenants(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                        bool AMemeJour) const;
  // Per place of the master grid, the cousinages that weigh on it (node
  // reference: the cousinage's address); nil before Appliquer.
  const TInfosParPlace* GenantsParPlace() const { return FGenantsParPlace.get(); }

 protected:
  bool FAvecSurDiagnostic;
  bool FContrainteMemeJour;
  TypeDependancesCousinages FDependancesGerees;
  std::unique_ptr<TInfosParPlace> FGenantsParPlace;
  TypeEnsembleObjet FGenantsSynchrones;  // for descendants
};

}  // namespace ks
