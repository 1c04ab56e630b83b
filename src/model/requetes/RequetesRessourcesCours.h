// The queries between resources and courses that placement asks while it
// places a course: how many courses fill each place of a room group, how
// many links a course has with a room group in each week, in which weeks a
// course already has a resource directly or through a related resource;
// and the queries on the links between parts of classes.
//
// The occupation of a room group is a table of 52 arrays of counters, one
// per week (index week - 1), one counter per place of the week for the
// weeks asked, empty for the others. The caller keeps the table: filled
// again, it reuses its arrays.
//
// Threads: the main thread. Ownership: the base owns the objects, the
// tables and the query objects they read (not owned).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"

namespace ks {

class TRequetesClasses;
class TRequetesCours;
class TRequetesEleves;
class TRequetesParametresTemps;
class TRequetesProfesseurs;
class TRequetesRessources;
class TRequetesSalles;
class TXiLiensPartie;
class TXiRelationCours;
class TXiRelationRessources;
class TXiRessource;

// Counters per place, for each of the 52 weeks.
using TypeTableOccupation = std::array<std::vector<int32_t>, 52>;
// A counter per week (index week - 1).
using TypeCompteurSemaines = std::array<int32_t, 52>;

class TRequetesRessourcesCours : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesRessourcesCours, TRequetesXi)
 public:
  TRequetesRessourcesCours(TXiRessource& ARessources, TXiRelationCours& ALiens, TXiRelationRessources& ARelations,
                           TRequetesParametresTemps& AParametresTemps, TRequetesSalles& ASalles,
                           TRequetesClasses& AClasses, TRequetesProfesseurs& AProfesseurs,
                           TRequetesRessources& ARequetesRessources, TRequetesCours& ARequetesCours)
      : FRessources(ARessources),
        FLiens(ALiens),
        FRelations(ARelations),
        FParametresTemps(AParametresTemps),
        FSalles(ASalles),
        FClasses(AClasses),
        FProfesseurs(AProfesseurs),
        FRequetesRessources(ARequetesRessources),
        FRequetesCours(ARequetesCours) {}

  // Adds 1 to ATable[w][p] for each placed course of the room (not in
  // ACoursAIgnores) and each week w of its weeks ∩ ADomaine and place p of
  // the course within APremierePlace..ADernierePlace. Nothing unless both
  // places are below the non-place. REQUIRES: ATable's arrays of those weeks
  // hold a counter per place of the week.
  void AjouterOccupationSalle(TypeTableOccupation& ATable, uint32_t ASalle, const TypeDomaine& ADomaine,
                              int32_t APremierePlace, int32_t ADernierePlace,
                              std::span<const uint32_t> ACoursAIgnores) const;
  // The occupation of the room group and of each of its rooms over ADomaine;
  // false with every array empty when it is no room group. Allocates
  // nothing once ATable has held a filled week.
  bool RemplirOccupationGroupeDeSalles(uint32_t AGroupe, const TypeDomaine& ADomaine, int32_t APremierePlace,
                                       int32_t ADernierePlace, std::span<const uint32_t> ACoursAIgnores,
                                       TypeTableOccupation& ATable) const;
  // The highest counter of that occupation over ADomaine and the places
  // asked; 0 when a place is not below the non-place or it is no room group.
  int32_t NombreMaxCoursDansGroupeDeSalles(uint32_t AGroupe, const TypeDomaine& ADomaine, int32_t APremierePlace,
                                           int32_t ADernierePlace, std::span<const uint32_t> ACoursAIgnores) const;
  // For each week, the links between the course and the room group (and
  // its rooms, AAvecSalles) but ALienAIgnorer; all 0 when it is no room group.
  TypeCompteurSemaines NombreLiensGroupeDeSallesParSemaine(uint32_t AGroupe, uint32_t ACours, uint32_t ALienAIgnorer,
                                                           bool AAvecSalles) const;
  // The weeks in which the course already covers the resource (through a
  // related resource, or all the rooms of its room group), and the weeks of
  // its links with it; for a father course, the unions over its children.
  void DomainesRessourceDejaDansCours(uint32_t ARessource, uint32_t ACours, uint32_t ALienAIgnorer,
                                      TypeDomaine& ACouvert, TypeDomaine& ALie) const;
  // The covered weeks of DomainesRessourceDejaDansCours.
  TypeDomaine DomaineRessourceDejaDansCours(uint32_t ARessource, uint32_t ACours, uint32_t ALienAIgnorer) const;

  TRequetesProfesseurs& Professeurs() const { return FProfesseurs; }

 private:
  TXiRessource& FRessources;
  TXiRelationCours& FLiens;
  TXiRelationRessources& FRelations;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesSalles& FSalles;
  TRequetesClasses& FClasses;
  TRequetesProfesseurs& FProfesseurs;
  TRequetesRessources& FRequetesRessources;
  TRequetesCours& FRequetesCours;
};

class TRequetesLiensPartie : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesLiensPartie, TRequetesXi)
 public:
  TRequetesLiensPartie(TXiLiensPartie& ALiensPartie, TRequetesEleves& AEleves, TRequetesRessources& ARessources,
                       TRequetesParametresTemps& AParametresTemps)
      : FLiensPartie(ALiensPartie), FEleves(AEleves), FRessources(ARessources), FParametresTemps(AParametresTemps) {}

  // The weeks whose grid days AJour1 and AJour2 both fall within one of the intervals.
  TypeDomaine DomaineDesJoursDansIntervalles(std::span<const TypeIntervalDateTime> AIntervalles, int32_t AJour1,
                                             int32_t AJour2) const;
  // The two parts of the link are attached to different resources.
  bool LienEntreClassesDifferentes(uint32_t ALien) const;

  TRequetesEleves& Eleves() const { return FEleves; }

 private:
  TXiLiensPartie& FLiensPartie;
  TRequetesEleves& FEleves;
  TRequetesRessources& FRessources;
  TRequetesParametresTemps& FParametresTemps;
};

}  // namespace ks
