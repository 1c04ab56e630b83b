// The student queries: who is in a resource at a date or over weeks, which
// resources a student is in, which students two resources share and over
// which dates, the student of an identifier or a login; and on the course
// side (TRequetesElevesCours) which students attend a course.
//
// Students belong to classes, TDs, options through dated membership rows
// (DateEntree, DateSortie; 0 is an open bound). A row is present at a date
// when its entry is 0 or not after the date's day and its exit is 0 or not
// before it. Its presence weeks: the whole year when both dates are 0, else
// the weeks from the entry (the grid's first date when 0) to the exit (the
// grid's last date when 0). Two rows overlap when their date ranges meet.
// Through its components: a group counts through the classes, TDs and
// options it is made of; another resource by itself.
//
// The clear password GetMotDePasse answers is for the password letters
// alone: it is never written to a trace, a journal or an error text, and
// the caller wipes it (EffacerTexteClair) once used.
//
// Threads: the main thread. Ownership: the base owns the objects, the
// tables and the query objects they read (not owned).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TRequetesClasses;
class TRequetesCours;
class TRequetesParametresTemps;
class TRequetesRessources;
class TXiAuthentifiant;
class TXiCours;
class TXiEleve;
class TXiRelationCours;
class TXiRelationRessourceEleve;
class TXiRessource;
struct TypeRelationRessourceEleve;

class TRequetesEleves : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesEleves, TRequetesXi)
 public:
  TRequetesEleves(TXiEleve& AEleves, TXiRessource& ARessources, TXiRelationRessourceEleve& AAppartenances,
                  TXiAuthentifiant& AAuthentifiants, TRequetesParametresTemps& AParametresTemps,
                  TRequetesClasses& AClasses, TRequetesRessources& ARequetesRessources)
      : FEleves(AEleves),
        FRessources(ARessources),
        FAppartenances(AAppartenances),
        FAuthentifiants(AAuthentifiants),
        FParametresTemps(AParametresTemps),
        FClasses(AClasses),
        FRequetesRessources(ARequetesRessources) {}

  // --- membership ---
  // The student's classes (TDs, options) that exist, present at ADate (0:
  // any date), ascending.
  TCardinalDynArray ListeClassesDEleve(uint32_t AEleve, TDateTime ADate) const;
  TCardinalDynArray ListeTDDEleve(uint32_t AEleve, TDateTime ADate) const;
  TCardinalDynArray ListeOptionsDEleve(uint32_t AEleve, TDateTime ADate) const;
  // The groups of those classes, TDs and options, ascending.
  TCardinalDynArray ListeGroupesDEleve(uint32_t AEleve, TDateTime ADate) const;
  // Those classes, TDs and options whose kind is in AGenres, and their
  // groups when AGenres holds Groupe, ascending.
  TCardinalDynArray ListeRessourcesDEleve(uint32_t AEleve, const TypeGenresRessources& AGenres, TDateTime ADate) const;
  // The lowest class of the student, else its lowest TD, else its lowest option; 0.
  uint32_t GetRessourcePrincipaleDEleve(uint32_t AEleve) const;
  // The students of the resource through its components present at ADate (0: any), ascending.
  TCardinalDynArray ListeElevesDeRessource(uint32_t ARessource, TDateTime ADate) const;
  // The students of the resource through its components whose presence in
  // the component meets ADomaine (and who have an e-mail, AAvecEmailSeulement), ascending.
  TCardinalDynArray ListeElevesDeRessourceDansDomaine(uint32_t ARessource, const TypeDomaine& ADomaine,
                                                      bool AAvecEmailSeulement) const;
  // The presence weeks of a row with those dates.
  TypeDomaine DomaineDePresence(TDateTime ADateEntree, TDateTime ADateSortie) const;
  // A row of the student in the resource itself has presence weeks meeting ADomaine.
  bool EleveDansRessourceSurDomaine(uint32_t AEleve, uint32_t ARessource, const TypeDomaine& ADomaine) const;
  // The presence weeks of the student's last row in the resource (key order); empty when none.
  TypeDomaine DomainePresenceEleveDansRessource(uint32_t AEleve, uint32_t ARessource) const;
  // The student is present at ADate in the resource, through its components.
  bool EleveDansRessourceALaDate(uint32_t AEleve, uint32_t ARessource, TDateTime ADate) const;
  // A row of the student in the resource, whose presence weeks W meet
  // ADomaine, begins by the last day (working-day rank) of the last week of
  // ADomaine ∩ W and ends no earlier than the first day of its first week.
  bool EleveDansRessourceEntreJours(uint32_t AEleve, uint32_t ARessource, const TypeDomaine& ADomaine,
                                    int32_t APremierJour, int32_t ADernierJour) const;
  // The weeks of ADomaine in which the student attends the resource at
  // APlace (a week of entry after the place's day, or of exit before it, left out).
  TypeDomaine DomainePresenceEleveDansRessourceALaPlace(uint32_t AEleve, uint32_t ARessource, int32_t APlace,
                                                        const TypeDomaine& ADomaine) const;
  // The students with a row in the resource itself whose weeks at APlace (as
  // above) meet ADomaine, in one walk of the resource's rows; ascending.
  TCardinalDynArray ListeElevesPresentsDansRessourceALaPlace(uint32_t ARessource, int32_t APlace,
                                                             const TypeDomaine& ADomaine) const;
  // The student's days in the components of the resource, within the grid's
  // year, as runs of consecutive days.
  TIntervalDatetimeDynArray ListeIntervallesPresenceEleveDansRessource(uint32_t AEleve, uint32_t ARessource) const;
  // The student exists and has an e-mail.
  bool EleveAEmail(uint32_t AEleve) const;

  // --- students in common (rows of A and of B for one student) ---
  bool IlExisteUnEleveEnCommun(uint32_t ARessourceA, uint32_t ARessourceB, uint32_t AEleveAIgnorer) const;
  TCardinalDynArray ListeElevesEnCommun(uint32_t ARessourceA, uint32_t ARessourceB) const;
  // Students with overlapping rows in A and B (each meeting ADomaine when
  // it is not the whole year), ascending.
  TCardinalDynArray ListeElevesEnCommunDansDomaine(uint32_t ARessourceA, uint32_t ARessourceB,
                                                   const TypeDomaine& ADomaine) const;
  // A student of A present on grid day AJour1 of week ASemaine1 is in B on
  // AJour2 of ASemaine2; false when A or B is an option group.
  bool IlExisteUnEleveEnCommunAuxDates(uint32_t ARessourceA, int32_t AJour1, int32_t ASemaine1,
                                       uint32_t ARessourceB, int32_t AJour2, int32_t ASemaine2) const;
  // The dates the student spends both in A and in B, merged.
  TIntervalDatetimeDynArray GetIntervallesDatePresenceEnCommunDeLEtudiant(uint32_t ARessourceA, uint32_t ARessourceB,
                                                                          uint32_t AEleve) const;
  // The dates some student (but AEleveAIgnorer) spends both in A and in B, merged.
  TIntervalDatetimeDynArray GetIntervallesDatePresenceEnCommunDesEtudiants(uint32_t ARessourceA,
                                                                           uint32_t ARessourceB,
                                                                           uint32_t AEleveAIgnorer) const;
  // The same for every pair of resources in ARessources (a bit per resource
  // number) sharing a student over some dates, in one walk of the rows: each
  // pair once, smaller number first (A), ascending, with the intervals
  // GetIntervallesDatePresenceEnCommunDesEtudiants(A, B, 0) answers.
  std::vector<std::pair<uint64_t, TIntervalDatetimeDynArray>> IntervallesEnCommunDesPaires(
      const std::vector<bool>& ARessources) const;
  // The same for ARessource (A) and every other resource B whose rows are of
  // a kind of AGenres (the rows' kind): each B sharing a student over some
  // dates once, ascending, in one walk of the students' rows.
  std::vector<std::pair<uint32_t, TIntervalDatetimeDynArray>> IntervallesEnCommunAvecLesAutres(
      uint32_t ARessource, const TypeGenresRessources& AGenres) const;

  // --- lookups ---
  // The first student whose Identifiant is exactly ATexte; 0 when none.
  uint32_t ChercherEleveParIdentifiant(const QString& ATexte) const;
  // The student of that login (login and password), of that CAS identifier; 0 when none.
  uint32_t ChercherEleveParLogin(const QString& ATexte) const;
  uint32_t ChercherEleveParIdentifiantCAS(const QString& ATexte) const;
  // The student's login and password identifier, its CAS identifier; 0 when none.
  uint32_t GetAuthentifiantDEleve(uint32_t AEleve) const;
  uint32_t GetAuthentifiantCASDEleve(uint32_t AEleve) const;
  // The clear password of the student's login (empty when it has none);
  // Exception "Erreur de déchiffrement." when it does not decipher. See the
  // top of the file for what may be done with it.
  QString GetMotDePasse(uint32_t AEleve) const;

 private:
  // The student's resources of kind AGenre present at ADate, ascending.
  TCardinalDynArray RessourcesDEleveDuGenre(uint32_t AEleve, TypeGenreRessource AGenre, TDateTime ADate) const;
  // The resources a resource counts through.
  TCardinalDynArray MembresDe(uint32_t ARessource) const;
  // The student's row is present at ADate.
  static bool PresentALaDate(const TypeRelationRessourceEleve& ARangee, TDateTime ADate);
  // Adds the common interval of the two rows to AListe (merging).
  void AjouterIntervalleCommun(const TypeRelationRessourceEleve& A, const TypeRelationRessourceEleve& B,
                               TIntervalDatetimeDynArray& AListe) const;
  TDateTime PremiereDateGrille() const;
  TDateTime DerniereDateGrille() const;
  // The KS day of the place (7: no day, an unplaced course).
  int32_t JourKSDeLaPlace(int32_t APlace) const;
  // The row's presence weeks, without the week of an entry after AJour or of
  // an exit before it (AJour 7: all of them).
  TypeDomaine SemainesDeRangeeAuJour(const TypeRelationRessourceEleve& ARangee, int32_t AJour) const;

  TXiEleve& FEleves;
  TXiRessource& FRessources;
  TXiRelationRessourceEleve& FAppartenances;
  TXiAuthentifiant& FAuthentifiants;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesClasses& FClasses;
  TRequetesRessources& FRequetesRessources;

  friend class TElevesEnCommunParRessource;
};

// The students in common of many pairs of resources over a base at rest
// (one search of the placement), as TRequetesEleves::ListeElevesEnCommun
// answers them and by the same overlap rule: the membership rows are read
// once, at the first pair, in one pass in the table's order, and kept by resource
// and student, so a pair costs one merge of two short lists instead of an
// index lookup per student of A.
// It must not outlive a change of the membership rows (the rows kept are
// copies: a change is not seen, nothing dangles).
class TElevesEnCommunParRessource {
 public:
  explicit TElevesEnCommunParRessource(const TRequetesEleves& ARequetes);
  ~TElevesEnCommunParRessource();
  TElevesEnCommunParRessource(const TElevesEnCommunParRessource&) = delete;
  TElevesEnCommunParRessource& operator=(const TElevesEnCommunParRessource&) = delete;

  // The students with overlapping rows in A and B, ascending.
  TCardinalDynArray ListeElevesEnCommun(uint32_t ARessourceA, uint32_t ARessourceB);

 private:
  struct TRangees;
  const TRequetesEleves& FRequetes;
  std::unique_ptr<TRangees> FRangees;
};

class TRequetesElevesCours : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesElevesCours, TRequetesXi)
 public:
  TRequetesElevesCours(TXiCours& ACours, TRequetesRessources& ARequetesRessources, TRequetesEleves& AEleves,
                       TRequetesCours& ARequetesCours)
      : FCours(ACours), FRequetesRessources(ARequetesRessources), FEleves(AEleves), FRequetesCours(ARequetesCours) {}

  // The weeks of the course in which the student attends it through the
  // resource; empty for a missing or father course.
  TypeDomaine DomainePresenceEleveAuCours(uint32_t AEleve, uint32_t ARessource, uint32_t ACours) const;
  // The students of the course's resources of that kind over ADomaine who
  // attend it in one of those weeks, ascending.
  TCardinalDynArray ListeElevesDeCoursParGenre(uint32_t ACours, const TypeDomaine& ADomaine,
                                               TypeGenreRessource AGenre) const;
  // Those of its classes, TDs and options.
  TCardinalDynArray ListeElevesDeCoursDansDomaine(uint32_t ACours, const TypeDomaine& ADomaine) const;

 private:
  // The students of the course's resources of AGenres (no group) over
  // ADomaine who attend it in one of those weeks, ascending.
  TCardinalDynArray ElevesPresentsParRessources(uint32_t ACours, const TypeDomaine& ADomaine,
                                                const TypeGenresRessources& AGenres) const;

  TXiCours& FCours;
  TRequetesRessources& FRequetesRessources;
  TRequetesEleves& FEleves;
  TRequetesCours& FRequetesCours;
};

// Declared with what they will read; their queries come with the
// attendance and absence features.
class TRequetesSeance : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesSeance, TRequetesXi)
 public:
  TRequetesSeance(TRequetesElevesCours& AElevesCours, TRequetesEleves& AEleves, TRequetesCours& ACours)
      : FElevesCours(AElevesCours), FEleves(AEleves), FCours(ACours) {}
  TRequetesElevesCours& ElevesCours() const { return FElevesCours; }
  TRequetesEleves& Eleves() const { return FEleves; }
  TRequetesCours& Cours() const { return FCours; }

 private:
  TRequetesElevesCours& FElevesCours;
  TRequetesEleves& FEleves;
  TRequetesCours& FCours;
};

class TRequetesAbsenceEleve : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesAbsenceEleve, TRequetesXi)
 public:
  TRequetesAbsenceEleve(TRequetesParametresTemps& AParametresTemps, TRequetesSeance& ASeance)
      : FParametresTemps(AParametresTemps), FSeance(ASeance) {}
  TRequetesParametresTemps& ParametresTemps() const { return FParametresTemps; }
  TRequetesSeance& Seance() const { return FSeance; }

 private:
  TRequetesParametresTemps& FParametresTemps;
  TRequetesSeance& FSeance;
};

class TRequetesRessourcesEleves : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesRessourcesEleves, TRequetesXi)
 public:
  TRequetesRessourcesEleves(TRequetesEleves& AEleves, TRequetesRessources& ARessources)
      : FEleves(AEleves), FRessources(ARessources) {}
  TRequetesEleves& Eleves() const { return FEleves; }
  TRequetesRessources& Ressources() const { return FRessources; }

 private:
  TRequetesEleves& FEleves;
  TRequetesRessources& FRessources;
};

}  // namespace ks
