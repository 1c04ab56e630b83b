// The evaluated resources of a course and their cousinages.
//
// When the engine evaluates the places of one course, it looks at the course
// through each of its resources (teachers, classes, TD and option groups,
// rooms, room groups): its evaluated resources. Every other course that
// shares such a resource, directly or through a link between groups, may
// forbid or spoil a place: each such course, seen through one evaluated
// resource, is a cousinage. A cousinage records where the cousin is (place,
// duration), in which weeks it matters (whatever the day, on its own day, or
// day by day) and how it moves with the evaluated course (its dependance).
// The constraints read the cousinages of their resource.
//
// An evaluated resource records only the cousinages of the dependances some
// constraint of it handles (declared first, AjouterDependancesCousinages),
// one list per dependance, in the order declared. The lists are chained
// through the cousinages themselves, so that building them allocates
// nothing.
//
// Ownership: the evaluation context (ContexteEval.h) makes every object
// here from its block allocators and frees them all with itself; lists and
// fields only point at them. Nothing here is counted.
//
// Threads: the main thread, inside one evaluation.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "database/xi/AllocateurParBloc.h"
#include "model/calendrier/Domaine.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/grilles/Grilles.h"

namespace ks {

class TBaseXiKS;
class TCousinage;
class TCousinageKS;

enum class TypeCategorieCousinage : uint8_t {
  cParSuperposition,  // two courses of the resource may not overlap
  cParOccurrences     // several courses at once up to a count (a room group)
};

enum class TypeDependanceCousinage : uint8_t {
  cFixe,             // a cousin placed in the evaluated weeks, fixed while the course moves
  cSynchrone,        // a cousin that moves with the evaluated course
  cSynchroneSelf,    // the evaluated course itself in its other weeks
  cHorsDomaine,      // a placed cousin in weeks outside the evaluated weeks
  cHorsDomaineSelf,  // the evaluated course itself, placed, outside the evaluated weeks
  cNonPlace          // a cousin not placed in some evaluated weeks
};
inline constexpr int32_t cNombreDependancesCousinages = 6;
using TypeDependancesCousinages = TSet<TypeDependanceCousinage, 0, 7>;

// The cousinages of one dependance, in the order declared.
class TCousinages {
 public:
  class iterator {
   public:
    explicit iterator(TCousinage* ACousinage) : FCourant(ACousinage) {}
    TCousinage* operator*() const { return FCourant; }
    iterator& operator++();
    friend bool operator==(const iterator&, const iterator&) = default;

   private:
    TCousinage* FCourant;
  };

  TCousinages(TCousinage* APremier, int32_t ANombre) : FPremier(APremier), FNombre(ANombre) {}
  iterator begin() const { return iterator(FPremier); }
  iterator end() const { return iterator(nullptr); }
  int32_t Count() const { return FNombre; }
  bool EstVide() const { return FNombre == 0; }

 private:
  TCousinage* FPremier;
  int32_t FNombre;
};

// The resource through which a cousin is related.
class TRessourceCousine : public TObject {
  KS_CLASSE_DECLAREE(TRessourceCousine, TObject)
};

// A resource of the planning, as the evaluation reads it.
class TRessourceKS : public TRessourceCousine {
  KS_CLASSE_DECLAREE(TRessourceKS, TRessourceCousine)
 public:
  uint32_t FNumero = 0;
  TypeRessource FContenu;  // a copy of the row

  void Initialiser(uint32_t ANumero, const TypeRessource& AContenu) {
    FNumero = ANumero;
    FContenu = AContenu;
  }
  // A room standing for more than one room.
  bool EstGroupeSalles() const { return EstGroupeSalles(FContenu); }
  static bool EstGroupeSalles(const TypeRessource& AContenu) {
    return AContenu.Genre == TypeGenreRessource::Salle && AContenu.NombreSalles > 1;
  }
};

class TRessourceEvaluee : public TObject {
  KS_CLASSE_DECLAREE(TRessourceEvaluee, TObject)
 public:
  virtual TypeCategorieCousinage GetCategorie() const = 0;
  // A cousin through ACousine weighs on the whole of this resource (else on a part of it).
  virtual bool CouvertePar(const TRessourceCousine* ACousine) const = 0;

  // Adds kinds to those recorded. Every constraint that reads cousinages
  // calls it when it is made, before any cousinage exists.
  void AjouterDependancesCousinages(const TypeDependancesCousinages& ADependances);
  bool DependanceGeree(TypeDependanceCousinage ADependance) const {
    return FDependencesCousinage.Contient(ADependance);
  }
  const TypeDependancesCousinages& DependancesCousinages() const { return FDependencesCousinage; }
  // Appends the cousinage to the list of its kind, unless the kind is not
  // handled, or it is neither cHorsDomaine nor cHorsDomaineSelf and has
  // neither own-day weeks nor weeks day by day (false: not recorded).
  bool DeclarerCousinage(TCousinage* ACousinage, TypeDependanceCousinage ADependance);
  TCousinages GetCousinages(TypeDependanceCousinage ADependance) const;
  // Empties the six lists (the cousinages stay in their allocator).
  void ClearCousinages();
  bool DejaAvecCousinages() const;

 protected:
  struct TListeCousinages {
    TCousinage* Premier = nullptr;
    TCousinage* Dernier = nullptr;
    int32_t Nombre = 0;
  };
  std::array<TListeCousinages, cNombreDependancesCousinages> FCousinages{};
  TypeDependancesCousinages FDependencesCousinage;
};

// An evaluated resource of the planning.
class TRessourceEvalueeKS : public TRessourceEvaluee {
  KS_CLASSE_DECLAREE(TRessourceEvalueeKS, TRessourceEvaluee)
 public:
  uint32_t FNumero = 0;
  TypeRessource FContenu;
  // The weeks the resource is in the evaluated course, and those in which it
  // is concerned only through another resource (a room group through its rooms).
  TypeDomaine FDomainePresence;
  TypeDomaine FDomainePresenceParEcho;
  // The course's link rows that made this resource (owned by the context's arena).
  std::span<const uint32_t> FRelationsAssociees;

  // Copies number and row of ARessource, the weeks and the rows; no
  // reporting room yet.
  void Initialiser(const TRessourceKS& ARessource, std::span<const uint32_t> ARelations,
                   const TypeDomaine& ADomainePresence, const TypeDomaine& ADomainePresenceParEcho);
  // cParOccurrences for a room group, else cParSuperposition.
  TypeCategorieCousinage GetCategorie() const override;
  // False for nil; true for the same resource, and for a TD or option
  // group, for a cousin through a class.
  bool CouvertePar(const TRessourceCousine* ACousine) const override;
  bool EstGroupeSalles() const { return TRessourceKS::EstGroupeSalles(FContenu); }

  // For a room group: the evaluated resources whose occupation reports on
  // it (the group itself first, then its rooms), storage lent by the context.
  void DefinirStockageSallesReportGroupe(std::span<TRessourceEvalueeKS*> AStockage) {
    FSallesReportGroupe = AStockage;
    FNbSallesReportGroupe = 0;
  }
  // Appends one (within the storage given; the context gives room for all).
  void DeclarerSalleReportGroupe(TRessourceEvalueeKS* ARessourceEvaluee);
  std::span<TRessourceEvalueeKS* const> SallesReportGroupe() const {
    return FSallesReportGroupe.first(std::size_t(FNbSallesReportGroupe));
  }

  // Every cousinage of the six lists back to its allocator, then this resource to its own.
  void FreeAvecCousinages(TAllocateurObjets<TRessourceEvalueeKS>& AAllocateurRessources,
                          TAllocateurObjets<TCousinageKS>& AAllocateurCousinages);
  // When this resource (of course ACoursOld) and AVers (of course ACoursNew)
  // are twins (same number, same weeks, same rows once the rows of their own
  // course are counted as 0, AVers without cousinage yet), the six lists move
  // to AVers, whose cousinages they become; false, nothing changed, otherwise.
  bool TransfererCousinagesSiJumelles(TBaseXiKS& ABase, uint32_t ACoursOld, uint32_t ACoursNew,
                                      TRessourceEvalueeKS& AVers);

 private:
  std::span<TRessourceEvalueeKS*> FSallesReportGroupe;
  int32_t FNbSallesReportGroupe = 0;
};

// A cousin course seen through one evaluated resource.
class TCousinage : public TObject {
  KS_CLASSE_DECLAREE(TCousinage, TObject)
 public:
  TRessourceEvaluee* RessourceEvaluee = nullptr;
  TRessourceCousine* RessourceCousine = nullptr;
  TypeHoraire DureeCousin = 0;
  // The cousin's place; (-1, -1) when it is not placed.
  TypeCoordGrille CoordCousin = TypeCoordGrille::HorsGrille();
  // The weeks the cousin matters whatever the day, and on its own day.
  TypeDomaine DomaineCousinageTousJours;
  TypeDomaine DomaineCousinageMemeJour;
  // One week set per day of the master grid, or empty when the cousinage
  // does not depend on the day (storage lent by the context).
  std::span<const TypeDomaine> DomaineCousinageParJour;
  // The cousin course; 0 stands for the evaluated course itself.
  uint32_t FNumeroCousin = 0;

  // FNumeroCousin, or ANumeroSelf (the evaluated course) when it is 0.
  uint32_t NumeroCousin(uint32_t ANumeroSelf) const { return FNumeroCousin != 0 ? FNumeroCousin : ANumeroSelf; }
  // The weeks of day AJour when the cousinage has them day by day, else the
  // all-days weeks; empty for a day outside the array.
  TypeDomaine GetDomaineCousinage(int32_t AJour) const;
  // The next cousinage of the same list (TRessourceEvaluee).
  TCousinage* Suivant() const { return FSuivant; }

 private:
  friend class TRessourceEvaluee;
  friend class TRessourceEvalueeKS;
  TCousinage* FSuivant = nullptr;
};

class TCousinageKS : public TCousinage {
  KS_CLASSE_DECLAREE(TCousinageKS, TCousinage)
 public:
  // The cousin's link row with RessourceCousine.
  uint32_t FNumeroRelation = 0;
  // The cousin's row as the evaluation sees it.
  TypeCours FContenuCours;
  // The cousin is protected against the connected user.
  bool FCousinProtege = false;

  TRessourceEvalueeKS* RessourceEvalueeKS() const { return static_cast<TRessourceEvalueeKS*>(RessourceEvaluee); }
  TRessourceKS* RessourceCousineKS() const { return static_cast<TRessourceKS*>(RessourceCousine); }
  // Stores every field; the duration is the row's; the cousin is protected
  // when its row is not open and the connected user may not change it.
  void Initialiser(TBaseXiKS& ABaseXi, TRessourceEvalueeKS* ARessourceEvaluee, TRessourceKS* ARessourceCousine,
                   uint32_t ANumeroRelation, uint32_t ANumeroCours, const TypeCoordGrille& ACoordCousin,
                   const TypeDomaine& ADomaineCousinageTousJours, const TypeDomaine& ADomaineCousinageMemeJour,
                   std::span<const TypeDomaine> ADomaineCousinageParJour, const TypeCours& AContenuCours);
};

inline TCousinages::iterator& TCousinages::iterator::operator++() {
  FCourant = FCourant->Suivant();
  return *this;
}

}  // namespace ks
