// What the search of students in common asks of each course it looks at:
// which linked parts have a placed course that the course, at its own
// place, overlaps, and in which weeks. The answer is that of the overlap
// evaluation's diagnostic at the course's place, with the resources of the
// overlapping courses named: one element per cousin course seen through an
// evaluated resource of the course (a teacher, a class, a TD or option
// group, a room; not a room group, whose peaks name no resource), the
// resource it is seen through (the evaluated one itself, its class or parts,
// a linked group) named, its weeks those of the cousinage on its own day.
//
// Two ways to the same answer. Diagnostiquer makes the evaluation and reads
// its diagnostic (the reference). DiagnostiquerDirect reads the same
// cousinages without building them: the placed courses of each resource
// asked (read once per search: day, slots, weeks of the course and of its
// link), the resources each evaluated resource concerns with the weeks of
// their dates (kept by the evaluator over the search) and the links'
// weeks day by day (the evaluator's memory of links); it falls back to the
// evaluation for a course one of whose resources asked has a damaged link
// (a missing course or resource, which the evaluation traces). The tests
// compare both answers course by course over random bases.
//
// Over a base at rest (one search): the resources concerned, the links'
// weeks and the placed courses read are kept until the object goes.
// Threads: the main thread. Ownership: borrows the base.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;
class TContexteMasterKS;
class TDiagnosticPlaceCours;
class TEvaluateurCours;
class TEvaluationCours;

class TSuperpositionsConformite {
 public:
  // A placed course of a resource, through one of its link rows.
  struct TCoursPlace {
    uint32_t Cours = 0;
    int32_t Place = 0;
    int32_t Jour = 0;     // from 0; -1 for a place outside the grid
    int32_t Horaire = 0;  // from 0
    int32_t Duree = 0;
    TypeDomaine DomaineRelation;  // the link row's weeks
    TypeDomaine DomaineCours;
    bool EstPere = false;  // never a cousin
  };

  explicit TSuperpositionsConformite(TBaseXiKS& ABaseXi);
  ~TSuperpositionsConformite();
  TSuperpositionsConformite(const TSuperpositionsConformite&) = delete;
  TSuperpositionsConformite& operator=(const TSuperpositionsConformite&) = delete;

  // The course ACours at its place over ADomaine (within its weeks), only
  // the courses of AParties (ascending, no repeats) looked at: the
  // resources of AParties the diagnostic names, with their weeks. False,
  // nothing named, for a missing, father or unplaced course, a place
  // outside the week, weeks that leave nothing or no part.
  bool Diagnostiquer(uint32_t ACours, const TypeDomaine& ADomaine, std::vector<uint32_t> AParties);
  // The same answer, read from the cousinages' sources (see the header).
  bool DiagnostiquerDirect(uint32_t ACours, const TypeDomaine& ADomaine, std::vector<uint32_t> AParties);
  // An element of the last diagnostic naming ARessource has weeks within ADomaine.
  bool Rencontre(uint32_t ARessource, const TypeDomaine& ADomaine) const;
  // The weeks of the elements of the last diagnostic naming ARessource.
  TypeDomaine DomaineRencontre(uint32_t ARessource) const;
  // The slots of a day of the base's week.
  int32_t NbHoraires() const { return FNbHoraires; }
  // The last diagnostic went through the evaluation (tests).
  bool ParEvaluation() const { return FParEvaluation; }

  struct TCoursPlacesRessource {
    // A link row of the resource names a missing course, or the resource is missing.
    bool Endommagee = false;
    std::vector<TCoursPlace> Cours;
  };
  // The placed courses of ARessource (father courses flagged), read on the
  // first request.
  const TCoursPlacesRessource& CoursPlaces(uint32_t ARessource);

 private:
  // The weeks named for ARessource grow by ADomaine.
  void Nommer(uint32_t ARessource, const TypeDomaine& ADomaine);

  TBaseXiKS& FBaseXi;
  std::unique_ptr<TEvaluateurCours> FEvaluateur;
  std::unique_ptr<TDiagnosticPlaceCours> FDiagnostic;
  std::unique_ptr<TEvaluationCours> FEvaluation;  // freed before the diagnostic
  std::unique_ptr<TContexteMasterKS> FMaster;     // the grid and the links' weeks of the direct answers
  int32_t FNbJours = 0;
  int32_t FNbHoraires = 1;
  // By resource: in the array up to its size, beyond it in the hash table.
  std::vector<std::unique_ptr<TCoursPlacesRessource>> FCoursPlaces;
  std::unordered_map<uint32_t, std::unique_ptr<TCoursPlacesRessource>> FCoursPlacesAutres;
  std::vector<std::pair<uint32_t, TypeDomaine>> FNommees;  // the last answer, by resource
  std::vector<std::pair<uint32_t, const TCoursPlace*>> FTouches;  // scratch: (part, its course)
  bool FParEvaluation = false;
};

}  // namespace ks
