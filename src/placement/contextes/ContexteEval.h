// The evaluation context: one evaluated course at one duration, over its
// master context. It holds the start places of the course (the evaluation
// grid: the master's user grid, cut so that a course of that duration ends
// within the day), its evaluated resources with their cousinages, and the
// direct genants (the courses that overlap each start place, and in which
// weeks). For the planning (TContexteEvalCours) it also builds the
// evaluated resources of the course from its link rows and one cousinage
// at a time for the evaluator.
//
// Building the evaluated resources: each link row of the course in key
// order (resource, order number), a row of a group (kind Groupe) left out,
// a row whose resource is missing left out; every row but a room group's
// makes an evaluated resource of its own (presence: the row's weeks); a
// room group gets one evaluated resource after all the others, in the
// order the groups were met: its rows, and those of its rooms linked to the
// course, which report on it (presence: the union of both; echo: the
// rooms' weeks the group's own rows lack; reporting: the group, then its
// rooms).
//
// Ownership: an evaluation owns its context, which owns its master unless it
// was detached (DetacherContexteMaster_); the context owns, through its
// block allocators (blocks of 50) and arenas, every resource, evaluated
// resource and cousinage it made, and frees them all at once. Once the
// first blocks exist, making an object costs no heap allocation. Nothing
// here is counted.
//
// Threads: the main thread, inside one operation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "database/xi/AllocateurParBloc.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/tables/TableKS_Cours.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/grilles/Grilles.h"
#include "placement/grilles/InfosParPlace.h"
#include "placement/moteur/Arenes.h"

namespace ks {


// Which evaluated resources of a context re-aimed at another course try to
// hand over their cousinages (an empty filter accepts every one).
using TypeFiltreRessource = std::function<bool(const TRessourceEvaluee&)>;

// What the cousinages of evaluated courses ask again and again about links
// (the base does not change while they are built): whether two resources
// are always linked, and the weeks in which the dates of two grid days both
// lie in a link's intervals (every course of a linked part asks them). A
// course context keeps its own until it is re-aimed; an evaluator kept over
// one search of a base at rest lends one to each of its contexts, so each
// answer is read once per search.
class TMemoireLiensCousinages {
 public:
  // TContexteMasterKS::SontToujoursLiees, asked once per pair.
  bool ToujoursLiees(const TContexteMasterKS& AMaster, uint32_t ARess1, uint32_t ARess2);
  // TContexteMasterKS::DomaineJoursDansIntervalles over every week for
  // each grid day d (element d) with grid day AJour2, computed once per set
  // of intervals and day (a master of another number of days starts the
  // memory again). Valid until the next call.
  std::span<const TypeDomaine> SemainesLien(const TContexteMasterKS& AMaster,
                                            std::span<const TypeIntervalDateTime> AIntervalles, int32_t AJour2);
  void Vider();

 private:
  struct TSemainesLien {
    TIntervalDatetimeDynArray Intervalles;
    std::vector<TypeDomaine> Semaines;  // day 2 * days + day 1
    std::vector<uint8_t> Calculees;     // by day 2
  };
  std::unordered_map<uint64_t, bool> FToujoursLiees;  // (resource 1, resource 2)
  std::vector<TSemainesLien> FSemainesLiens;
  std::unordered_multimap<std::size_t, std::size_t> FSemainesParEmpreinte;  // hash of the intervals -> entry
  int32_t FJours = 0;
};

class TContexteEval : public TObject {
  KS_CLASSE_DECLAREE(TContexteEval, TObject)
 public:
  // Owns AContexteMaster (not nil). The evaluated weeks are the master's;
  // no direct genant yet.
  TContexteEval(std::unique_ptr<TContexteMaster> AContexteMaster, uint32_t ANumeroEvalue,
                TypeHoraire ADureeEvaluee);
  ~TContexteEval() override;
  TContexteEval(const TContexteEval&) = delete;
  TContexteEval& operator=(const TContexteEval&) = delete;

  // Re-aims the context at another course of the same shape; raises
  // ENotImplemented here.
  virtual void Rebrancher(uint32_t ANumeroEvalue, const TypeFiltreRessource& AFiltreRessource);
  virtual std::span<TRessourceEvaluee* const> RessourcesEvaluees() const = 0;

  // Hands the master over: it no longer goes with this context.
  std::unique_ptr<TContexteMaster> DetacherContexteMaster_();
  // The course ANumeroCousin overlaps the start place ACoord in
  // ADomaineCousinage (merged with what is there; nothing outside the
  // evaluation grid).
  void AjouterGenantDirect(const TypeCoordGrille& ACoord, uint32_t ANumeroCousin, const TypeDomaine& ADomaineCousinage);

  const TypeGrille& GrilleMaster() const { return FContexteMaster->GrilleMaster(); }
  uint32_t CoursEvalue() const { return FCoursEvalue; }
  const TypeGrille& GrilleEval() const { return FGrilleEval; }
  // The master; nil once detached.
  TContexteMaster* ContexteMaster() const { return FContexteMaster.get(); }
  const TypeDomaine& DomaineEvalue() const { return FDomaineEvalue; }
  TypeHoraire DureeEvaluee() const { return FDureeEvaluee; }
  // Per start place, the courses overlapping it; nil until the first one.
  const TDomaineParIdParPlace* GenantsDirects() const { return FGenantsDirects.get(); }

 protected:
  // What the creation sets: the course, its weeks and start places, no genant.
  void Initialiser(uint32_t ANumeroEvalue, TypeHoraire ADureeEvaluee);

  uint32_t FCoursEvalue = 0;
  TypeGrille FGrilleEval;
  std::unique_ptr<TContexteMaster> FContexteMaster;
  TypeDomaine FDomaineEvalue;
  TypeHoraire FDureeEvaluee = 0;
  std::unique_ptr<TDomaineParIdParPlace> FGenantsDirects;
};

class TContexteEvalCours : public TContexteEval {
  KS_CLASSE_DECLAREE(TContexteEvalCours, TContexteEval)
 public:
  // Objects per block of the three allocators.
  static constexpr int32_t cObjetsParBloc = 50;

  // The course ACours (EExceptionArticleInexistant when it is missing:
  // nothing is built) at ADureeEvaluee slots over AContexteMaster (owned);
  // ADomaineSelfGenantFixe: the weeks in which the course's own placement
  // blocks it (usually none). Builds the evaluated resources.
  TContexteEvalCours(std::unique_ptr<TContexteMasterKS> AContexteMaster, uint32_t ACours, TypeHoraire ADureeEvaluee,
                     const TypeDomaine& ADomaineSelfGenantFixe = cDomaineVide);
  ~TContexteEvalCours() override;

  std::span<TRessourceEvaluee* const> RessourcesEvaluees() const override { return FRessourcesEvaluees; }
  TRessourceEvalueeKS* RessourceEvalueeKS(std::size_t AIndice) const {
    return static_cast<TRessourceEvalueeKS*>(FRessourcesEvaluees[AIndice]);
  }
  // The resource ANumeroRessource as the context keeps it (made on first
  // request from its row); nil when the row is missing.
  TRessourceKS* GetRessourceKS(uint32_t ANumeroRessource);
  // (the resource model's weeks outside the course's potential weeks) plus
  // (the model's weeks within the potential weeks and ADomaine).
  TypeDomaine GetDomaineRessource(const TypeDomaine& ADomaine) const;
  // A cousinage of ANumeroCours (0: the evaluated course itself) through
  // ARessourceCousine, over ADomaineCousinage, declared to
  // ARessourceEvaluee; nil when the weeks are empty or the resource does
  // not record it. For a class, TD or option group seeing a fixed or
  // outside cousin, the weeks come day by day (linked resources through
  // AIntervallesLien). AContenuCours is the cousin's row as the evaluation
  // sees it.
  TCousinageKS* CreerCousinage(TRessourceEvalueeKS& ARessourceEvaluee, TRessourceKS& ARessourceCousine,
                               uint32_t ANumeroRelation, uint32_t ANumeroCours, const TypeDomaine& ADomaineCousinage,
                               std::span<const TypeIntervalDateTime> AIntervallesLien, const TypeCours& AContenuCours,
                               TypeDependanceCousinage ADependance);
  // Re-aims the context at ANumeroEvalue (same master, same duration): new
  // evaluated resources; the cousinages of each old one the filter accepts
  // go to the first new twin that takes them (TransfererCousinagesSiJumelles),
  // the rest go. A missing course raises and changes nothing.
  void Rebrancher(uint32_t ANumeroEvalue, const TypeFiltreRessource& AFiltreRessource) override;
  // Takes up ACours at ADureeEvaluee over AContexteMaster (owned) as a new
  // context would, keeping its storage and the resources it read (for a
  // context kept over one search of a base at rest): the evaluated
  // resources and cousinages of the course before go. A missing course
  // raises and changes nothing.
  void Reprendre(std::unique_ptr<TContexteMasterKS> AContexteMaster, uint32_t ACours, TypeHoraire ADureeEvaluee,
                 const TypeDomaine& ADomaineSelfGenantFixe);
  // The cousinages read links through AMemoire (lent, outliving the
  // context; nil: the context's own) from then on.
  void PreterMemoireLiens(TMemoireLiensCousinages* AMemoire) {
    FMemoireLiens = AMemoire ? AMemoire : &FMemoireLiensPropre;
  }

  TContexteMasterKS& ContexteMasterKS() const { return static_cast<TContexteMasterKS&>(*FContexteMaster); }
  TBaseXiKS& BaseXi() const { return FBaseXi; }
  const TypeCours& ContenuCoursEvalue() const { return FContenuCoursEvalue; }
  const TypeDomaine& DomaineModeleRessource() const { return FDomaineModeleRessource; }
  const TypeDomaine& DomaineSelfGenantFixe() const { return FDomaineSelfGenantFixe; }
  bool EstRebranche() const { return FEstRebranche; }

  // What the allocators hold now (tests, benchmarks).
  int32_t NombreRessources() const { return FAllocateurRessources.NbElemsAlloues(); }
  int32_t NombreRessourcesEvaluees() const { return FAllocateurRessourcesEvaluees.NbElemsAlloues(); }
  int32_t NombreCousinages() const { return FAllocateurCousinages.NbElemsAlloues(); }

 private:
  // The evaluated resources of the current course into FRessourcesEvaluees.
  void ConstruireRessourcesEvaluees();
  TRessourceEvalueeKS* NouvelleRessourceEvaluee(const TRessourceKS& ARessource, std::span<const uint32_t> ARelations,
                                                const TypeDomaine& ADomainePresence,
                                                const TypeDomaine& ADomainePresenceParEcho);

  TBaseXiKS& FBaseXi;
  TypeDomaine FDomaineModeleRessource;
  TypeDomaine FDomaineSelfGenantFixe;
  TypeCours FContenuCoursEvalue;
  TAllocateurObjets<TRessourceKS> FAllocateurRessources;
  TAllocateurObjets<TCousinageKS> FAllocateurCousinages;
  TAllocateurObjets<TRessourceEvalueeKS> FAllocateurRessourcesEvaluees;
  // The arrays the objects above hold: link rows, reporting rooms, week sets day by day.
  TAreneTableaux<uint32_t> FAreneRelations;
  TAreneTableaux<TRessourceEvalueeKS*> FAreneSallesReport;
  TAreneTableaux<TypeDomaine> FAreneDomainesParJour;
  // The resources made, by number (sorted), and the last one answered.
  std::vector<std::pair<uint32_t, TRessourceKS*>> FMappingRessources;
  TRessourceKS* FCacheRessource = nullptr;
  std::vector<TRessourceEvaluee*> FRessourcesEvaluees;
  bool FEstRebranche = false;

  // Scratch of the building of evaluated resources, kept for the next one.
  struct TInfoGroupe {
    TRessourceKS* Groupe = nullptr;
    TypeDomaine DomaineGroupe;
    TypeDomaine DomaineGroupeParEcho;
  };
  std::vector<TInfoGroupe> FGroupes;                                  // in the order met
  std::vector<std::pair<std::size_t, uint32_t>> FRelationsGroupes;    // (group, link row)
  std::vector<std::pair<std::size_t, TRessourceEvalueeKS*>> FSallesGroupes;  // (group, room's evaluated resource)

  // What the cousinages ask again and again about links: the context's own
  // (kept until it is re-aimed), or one lent for a whole search.
  bool ToujoursLiees(uint32_t ARess1, uint32_t ARess2) {
    return FMemoireLiens->ToujoursLiees(ContexteMasterKS(), ARess1, ARess2);
  }
  TMemoireLiensCousinages FMemoireLiensPropre;
  TMemoireLiensCousinages* FMemoireLiens = &FMemoireLiensPropre;
};

}  // namespace ks
