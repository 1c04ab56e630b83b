// The diagnostic of one start place of the evaluated course: why the place
// is refused or spoiled, in which weeks. It is a list of elements, each a
// symptom with its weeks, the evaluated resource it concerns (nil: the
// course itself) and the other courses that cause it (its blocking
// elements, or genants, last added first). Constraints fill it for the
// weeks still to diagnose (FDomaineDiag); the evaluation reads the category
// of each week, which depends only on the set of symptoms whose weeks
// contain it.
//
// Ownership: the diagnostic owns its elements and their blocking elements;
// the elements only point at evaluated resources and cousinages of the
// evaluation context. The element storage and the blocking elements are
// kept from one Clear to the next, so a diagnostic reused place after place
// stops allocating once it has grown.
//
// Threads: one evaluation, on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QString>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "placement/diagnostics/Symptomes.h"
#include "placement/grilles/InfosParPlace.h"

namespace ks {

class TCousinage;
class TRessourceEvaluee;

// One blocking element of a diagnostic element.
struct TInfoGenant {
  TypeDomaine Domaine;          // the weeks in which it blocks
  uint32_t NumeroCousin = 0;    // the blocking course (0: the evaluated course itself)
  int32_t Contribution = 0;     // 1 for an overlap; slots or counts for a threshold
  TInfoGenant* InfoSuivante = nullptr;
};

struct TypeElementDiagnostic {
  TRessourceEvaluee* Ressource = nullptr;  // nil: a symptom of the course itself
  TypeSymptome Symptome = TypeSymptome::_DAucune;
  TypeDomaine Domaine;
  int32_t NombreGenants = 0;
  TypeEnsembleObjet RessourcesCousines;    // filled only when the diagnostic asks for them
  TInfoGenant* InfoGenants = nullptr;      // last added first

  void InitPourRessource(TypeSymptome ASymptome, TRessourceEvaluee* ARessource, const TypeDomaine& ADomaine);
  void InitPourCours(TypeSymptome ASymptome, const TypeDomaine& ADomaine);
  bool EstSymptomeCours() const { return Ressource == nullptr; }
};
using TypeListeDiagnostics = std::span<const TypeElementDiagnostic>;

class TDiagnosticPlace : public TObject {
  KS_CLASSE_DECLAREE(TDiagnosticPlace, TObject)
 public:
  static constexpr int32_t cGenantsParBloc = 10;

  // Diagnoses ADomaineDiagInitial; empty.
  explicit TDiagnosticPlace(const TypeDomaine& ADomaineDiagInitial);
  ~TDiagnosticPlace() override;
  TDiagnosticPlace(const TDiagnosticPlace&) = delete;
  TDiagnosticPlace& operator=(const TDiagnosticPlace&) = delete;

  // Starts again over ADomaineDiagInitial (as a new diagnostic, storage kept).
  void Reinitialiser(const TypeDomaine& ADomaineDiagInitial);
  // The weeks to diagnose back to the initial ones; no symptom, no element,
  // every blocking element given back.
  virtual void Clear();
  // Nothing is left to diagnose.
  virtual bool Complet() const { return FDomaineDiag.EstVide(); }
  // No symptom but _DAucune and the wishes (wishes never refuse a place).
  virtual bool PlacePossible() const;
  // Constraints record blocking elements for every symptom, unless the
  // diagnostic serves only to categorise weeks (FSansGenants or
  // FSymptomesSeulement).
  virtual bool RenseignerGenants(TypeSymptome) const { return !FSansGenants && !FSymptomesSeulement; }
  // Appends a copy of AEltDiag with no blocking element and answers its
  // index. A symptom out of range: a debug build stops; a release build
  // adds nothing and answers -1. With FSymptomesSeulement, only the symptom
  // and its weeks are kept, and the answer is -1.
  virtual int32_t Ajouter(const TypeElementDiagnostic& AEltDiag);
  // The same as Ajouter of an element (ASymptome, ARessource, ADomaine)
  // with no cousin resource, without making the element when only the
  // symptoms are kept.
  int32_t AjouterSymptome(TypeSymptome ASymptome, TRessourceEvaluee* ARessource, const TypeDomaine& ADomaine);
  // A blocking element (ADomaine, ANumeroGenant, AContribution) first in
  // element ARefDiag's list; nothing for an index outside the elements,
  // empty weeks, or a diagnostic without blocking elements.
  virtual void AjouterGenant(int32_t ARefDiag, uint32_t ANumeroGenant, const TypeDomaine& ADomaine,
                             int32_t AContribution);
  // The course element _DHorsGrille over weeks 1 to 52.
  virtual void SetSymptomeHorsGrille();
  // The union of the weeks of the elements whose symptom is in ASymptomes.
  virtual TypeDomaine DomaineDesSymptomes(const TypeSymptomes& ASymptomes) const;
  // The symptom set as text, after APrefixe (traces).
  virtual QString Dump(const QString& APrefixe) const;
  virtual TypeCategorieSymptome CategoriserSymptomes(const TypeSymptomes& ASymptomes) const = 0;
  virtual TypeCategorieSymptome CategorieNonForcable() const = 0;

  // The symptoms of the elements whose weeks meet ADomaine / contain ASemaine.
  TypeSymptomes TousSymptomes(const TypeDomaine& ADomaine) const;
  TypeSymptomes TousSymptomesSemaine(int32_t ASemaine) const;
  // The elements in order of addition.
  TypeListeDiagnostics TousElements() const { return {FElements.data(), std::size_t(FNbElements)}; }
  TypeCategorieSymptome CategoriserSymptomesSemaine(int32_t ASemaine) const {
    return CategoriserSymptomes(TousSymptomesSemaine(ASemaine));
  }
  // An element (ASymptome, the cousinage's evaluated resource or the course,
  // ADomaine), with the cousin resource when they are asked for, and the
  // cousin (its number, 0 for the evaluated course) as its one blocking
  // element (contribution 1); its index.
  int32_t AjouterCousinageSurDomaine(TypeSymptome ASymptome, const TCousinage& ACousinage, const TypeDomaine& ADomaine);
  // The same over the cousinage's own-day weeks.
  int32_t AjouterCousinageMemeJour(TypeSymptome ASymptome, const TCousinage& ACousinage);

  const TypeSymptomes& Symptomes() const { return FSymptomes; }
  const TypeDomaine& DomaineInitial() const { return FDomaineInitial; }
  // The weeks still to diagnose; a constraint that settles weeks may narrow them.
  TypeDomaine FDomaineDiag;
  // Fill the cousin resources of cousin elements (false at creation).
  bool FAvecRessourcesCousines = false;
  // No blocking element is kept (AjouterGenant does nothing): the elements,
  // their symptoms and weeks are all a category needs (false at creation).
  bool FSansGenants = false;
  // Neither elements nor blocking elements are kept: only the symptoms and
  // the union of the weeks of each, which is all the category of a week
  // needs (TousElements stays empty; false at creation). Constraints may
  // then answer from tables of weeks instead of naming each cause.
  bool FSymptomesSeulement = false;
  // The blocking elements in use (tests, benchmarks).
  int32_t NombreGenantsAlloues() const { return FNbGenantsUtilises; }

 protected:
  TypeDomaine FDomaineInitial;

 private:
  TInfoGenant* NouveauGenant();
  // The symptom (valid) and its weeks recorded, no element.
  void NoterSymptome(TypeSymptome ASymptome, const TypeDomaine& ADomaine) {
    FSymptomes.Inclure(ASymptome);
    FDomaineParSymptome[std::size_t(ASymptome)].AjouterDomaine(ADomaine);
  }

  std::vector<TypeElementDiagnostic> FElements;  // the first FNbElements are in use
  int32_t FNbElements = 0;
  TypeSymptomes FSymptomes;
  // Per symptom of FSymptomes, the union of its elements' weeks: the
  // questions by week read 26 sets, not every element.
  std::array<TypeDomaine, cNombreSymptomes> FDomaineParSymptome{};
  // Blocking elements: blocks kept from one Clear to the next, handed out in order.
  std::vector<std::unique_ptr<TInfoGenant[]>> FBlocsGenants;
  int32_t FNbGenantsUtilises = 0;
};

// The diagnostic of a course's place.
class TDiagnosticPlaceCours : public TDiagnosticPlace {
  KS_CLASSE_DECLAREE(TDiagnosticPlaceCours, TDiagnosticPlace)
 public:
  TDiagnosticPlaceCours(const TypeDomaine& ADomaineDiagInitial, bool APourPlacementManuel)
      : TDiagnosticPlace(ADomaineDiagInitial), FPourPlacementManuel(APourPlacementManuel) {}

  // CategoriserSymptomesCours (Symptomes.h).
  TypeCategorieSymptome CategoriserSymptomes(const TypeSymptomes& ASymptomes) const override {
    return CategoriserSymptomesCours(ASymptomes, FPourPlacementManuel);
  }
  // 4: a week of this category or above cannot be forced.
  TypeCategorieSymptome CategorieNonForcable() const override { return cCategorieNonForcable; }
  // The inherited union, within the initial weeks.
  TypeDomaine DomaineDesSymptomes(const TypeSymptomes& ASymptomes) const override;
  bool PourPlacementManuel() const { return FPourPlacementManuel; }

 private:
  bool FPourPlacementManuel;
};

// Weeks merged by (evaluated resource, symptom), entries in the order their
// key first came (so that what is read back does not depend on addresses).
// Emptied, it keeps its storage.
class TDomaineParSymptomeEtRessource : public TObject {
  KS_CLASSE_DECLAREE(TDomaineParSymptomeEtRessource, TObject)
 public:
  struct TypeCouple {
    TRessourceEvaluee* Ressource = nullptr;
    TypeSymptome Symptome = TypeSymptome::_DAucune;
    TypeDomaine Domaine;
  };

  // Stores AElt's weeks under (resource, symptom), or their union with those there.
  void AddEltDiag(const TypeElementDiagnostic& AElt);
  void Clear() { FCouples.clear(); }
  std::span<const TypeCouple> Couples() const { return FCouples; }
  // An element of the pair: its symptom, resource and weeks.
  static TypeElementDiagnostic CoupleToEltDiag(const TypeCouple& ACouple);

 private:
  std::vector<TypeCouple> FCouples;
};

}  // namespace ks
