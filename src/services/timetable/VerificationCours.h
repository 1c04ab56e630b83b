// The verification of the timetable data of a planning base: the run (its
// modes, its state, its report) and the checks of the courses and of their
// relation rows (kinship rows father -> child, course-resource links).
//
// A run walks the courses in ascending number and, for each, makes the row
// coherent with itself, with its family (a father and its children) and with
// the time grid, then its kinship rows and its resource links. Every
// difference is a cause (TypeCauseReparation) recorded in the run's causes
// found, in the report under its course, and, with repair, on the course row.
//
// Modes (from TypeGenreVerification):
//  - repair (Reparer, Exhaustif): every cause is repaired, by writing the row
//    or through the course service (so that the repair is journalled like any
//    change); the causes are written into the rows' CauseReparation;
//  - extraction (Exhaustif): nothing is written; each course in anomaly, or
//    its father when it is a child, is listed once in the extracted courses
//    (a cause that says nothing about the course itself lists nothing: for a
//    mobile course RelationRessourceInvalide and NumeroCoursPereNul, for any
//    other also DomainePotentielInvalide and NombreSeancesInvalide);
//  - stop (neither): nothing is written; the run stops at the next point where
//    a pass checks, once a cause is recorded.
// Without repair nothing of the base changes: the half-board parameters out
// of their bounds are only reported (ParametresSignales), the causes are kept
// in the report only. The call that runs the verification therefore commits
// an empty transaction.
//
// Field setters (the check steps all go through them): a wanted value equal
// to the row's changes nothing; otherwise the field's cause is recorded and,
// with repair, the value stored and the row written back. A write the table
// refuses leaves the row as it was (read again) and the cause recorded.
//
// Failures: a compaction repair and a deletion of a relation by the week fix
// or of a kinship row swallow their failures; any other failure of a repair
// (a course service call, a direct row write of the duplicate merge) ends the
// run: it reaches the caller with the course under examination in
// CoursEnCours (TServiceTests rolls the run's repairs back and names it).
//
// Durability: a run writes only inside the transaction of its caller; what a
// crash keeps is what that transaction committed (nothing of an unfinished run).
//
// Before the courses, the unavailability rows of courses and of resources
// (VerificationRessources.cpp): rows of one owner and one kind (a wish, an
// unavailability) that claim the same places of the week, weeks apart, are
// reported (IndisponibiliteInvalide, no target); with repair a later row of
// the group keeps only the places no earlier row holds (each run of free
// places one row, the first in the row itself; a row left without places is
// deleted). Places outside the week are neither checked nor taken.
// After the courses (when exhaustive or nothing was found), every resource:
// its kind, its name (the code when it has none, an empty unnamed group
// deleted), a class's unnamed partition, a first name on a resource that is
// no teacher, the protections of a room without owner, the ties of a TD or
// option group to classes other than its own. Resource deletions, protection
// removals and partitions go through their services; the rest is written to
// the rows.
//
// Threads: the main thread only; one whole-base run at a time in the program
// (a second one is refused; the check of one course after an operation
// answers "coherent" during a whole-base run). Ownership: the run points at
// the base and at the half-board parameters without owning them.
#pragma once

#include <QStringList>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/objects/Interface.h"
#include "model/calendrier/Domaine.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_Cours.h"

namespace ks {

class TBaseXiKS;
struct IServiceCours;
struct TypeRessource;
enum class TypeGenreVerification : uint8_t;

// The half-board rule and the minimum spacings of classes and teachers, as
// the verification reads and normalises them (the half-board settings
// service answers it; tests give a fake).
struct IParametresDemiPensionVerification {
  virtual bool RegleDemiPensionActive() = 0;
  virtual int32_t GetPlaceDemiJournee() = 0;
  virtual int32_t GetDebut() = 0;
  virtual int32_t GetEspacementMinimumClasse() = 0;
  virtual int32_t GetEspacementMinimumProfesseur() = 0;
  virtual void ModifierPlaceDemiJournee(int32_t APlace) = 0;
  virtual void ModifierEspacementMinimumClasse(int32_t AEspacement) = 0;
  virtual void ModifierEspacementMinimumProfesseur(int32_t AEspacement) = 0;

 protected:
  ~IParametresDemiPensionVerification() = default;
};

// The state of a run.
struct TypeEtatVerificationCours {
  bool Reparer = false;
  bool Exhaustif = false;
  TypeCausesReparation CausesTrouvees;
  std::set<uint32_t>* CoursExtraits = nullptr;  // nil: no extraction
};

// What a run found: the causes by course, the parameters out of bounds (a
// text each, reported in every mode, changed with repair only), and the
// course under examination when the run stopped or failed (0: none).
struct TypeRapportVerificationCours {
  std::map<uint32_t, TypeCausesReparation> CausesParCours;
  std::map<uint32_t, TypeCausesReparation> CausesParRessource;
  // The unavailability rows found overlapping an earlier row of their group.
  std::vector<uint32_t> IndisposCoursSignalees, IndisposRessourcesSignalees;
  // What the resources' service refused of the repairs asked of it (its
  // texts): the rows stay, reported, and the run goes on.
  QStringList ReparationsRefusees;
  QStringList ParametresSignales;
  uint32_t CoursEnCours = 0;
};

// The flags of a mode; false for a value that is none of the three.
bool EtatDeGenreVerification(TypeGenreVerification AGenre, TypeEtatVerificationCours& AEtat);

class TVerificationCoursKS {
 public:
  // ADemiPension nil: the half-board parameters are not examined. The
  // course service is asked of the base's proxy list at each repair that needs it.
  explicit TVerificationCoursKS(TBaseXiKS& ABase, IParametresDemiPensionVerification* ADemiPension = nullptr);
  TVerificationCoursKS(const TVerificationCoursKS&) = delete;
  TVerificationCoursKS(TVerificationCoursKS&&) = default;
  TVerificationCoursKS& operator=(const TVerificationCoursKS&) = delete;

  TypeEtatVerificationCours Etat;
  TypeRapportVerificationCours Rapport;

  // The whole-base run with Etat as set by the caller (causes found emptied
  // first). Raises when another whole-base run is under way.
  void ExecuterVerificationBase();
  // The check of one course (Reparer and Exhaustif from AReparer, nothing
  // extracted); true when no cause was recorded. True at once, doing
  // nothing, during a whole-base run or for a course that does not exist.
  bool VerifierCours(uint32_t ACours, bool AReparer);

  // Whether a whole-base run is under way in the program.
  static bool VerificationBaseEnCours();

  // --- the steps, for the run and its tests ---
  // The check of one course and of its relations (a course of local
  // persistence is left alone).
  void ControlerCours(uint32_t ACours);
  void ControlerRelationsParente(uint32_t ACours);
  void ControlerRelationsCours(uint32_t ACours);
  void ControlerRelationsRessource(uint32_t ACours);
  // The same over the course's links ALiens (its IdentsParCours).
  void ControlerRelationsRessource(uint32_t ACours, const TCardinalDynArray& ALiens);
  void ControlerRelationsPere(uint32_t APere);
  // Records ACause on course ACours (0 or a missing course: in the causes
  // found only) and, with AExtraction, extracts it.
  void SignalerCauseCours(TypeCauseReparation ACause, uint32_t ACours, bool AExtraction = true);
  // The overlap passes over the course and the resource unavailabilities:
  // false when a row overlapped (or a repair was refused). Without
  // exhaustiveness a pass stops after the first group with an overlap.
  bool ControlerIndisposCours();
  bool ControlerIndisposRessources();
  // The resource pass, and the checks of one resource.
  void ControlerRessources();
  void ControlerRessource(uint32_t ARessource);
  // Records ACause on resource ARessource (with repair also in its row).
  void SignalerCauseRessource(TypeCauseReparation ACause, uint32_t ARessource);

 private:
  // The course a step works on: its number and its row as the table holds it.
  struct TCoursVerifie {
    uint32_t Numero = 0;
    TypeCours R;
  };
  struct TAccumulateurFamille;

  bool Arreter() const { return !Etat.Exhaustif && !Etat.CausesTrouvees.EstVide(); }
  bool Lire(uint32_t ACours, TCoursVerifie& AC) const;
  void SignalerCause(TypeCauseReparation ACause, TCoursVerifie& AC, bool AExtraction = true);
  // The setter frame: AModifier stores the wanted value in a record.
  template <class F>
  void Fixer(TCoursVerifie& AC, bool AEgal, TypeCauseReparation ACause, F&& AModifier);
  void FixerParente(TCoursVerifie& AC, TypeParenteCours AValeur);
  void FixerDuree(TCoursVerifie& AC, int32_t AValeur);
  void FixerEtat(TCoursVerifie& AC, TypeEtatCours AValeur);
  void FixerPlace(TCoursVerifie& AC, int32_t AValeur);
  void FixerDomaineCours(TCoursVerifie& AC, const TypeDomaine& AValeur);
  void FixerDomainePotentiel(TCoursVerifie& AC, const TypeDomaine& AValeur);
  void FixerNombreSemaines(TCoursVerifie& AC, int32_t AValeur);
  void FixerFractionnement(TCoursVerifie& AC, TypeGenreFractionnement AValeur);
  void FixerMobilite(TCoursVerifie& AC, bool AValeur);
  void FixerCompactabilite(TCoursVerifie& AC, const TypeEnsembleCompactabilite& AValeur);
  void FixerProtection(TCoursVerifie& AC, TypeProtectionAcces AProtection, uint32_t AProprietaire);

  void NormaliserParametresDemiPension();
  void ReparerParCompactage(TCoursVerifie& AC);
  void SupprimerCours(uint32_t ACours);
  void ControlerSansRessource(uint32_t ACours);
  void ControlerPlace(TCoursVerifie& AC);
  void ControlerSemaines(TCoursVerifie& AC, TAccumulateurFamille* AFamille);
  void ControlerSemainesFamille(TCoursVerifie& APere);
  void ControlerCompactabiliteFamille(uint32_t APere);
  // The father of a child (its first kinship row's) when it exists; 0 otherwise.
  uint32_t PereExistant(uint32_t ACours) const;
  void TesterRelationParente(uint32_t ACours, TypeParenteCours AParente, uint32_t ARelation);
  void InvaliderRelationParente(uint32_t ACours, uint32_t ARelation);
  // The course service of the base's proxy list ("Service non recensé" without one).
  Ptr<IServiceCours> ServiceCours();
  template <class TTable, class TLigne>
  bool ControlerIndispos(TTable& ATable, uint32_t TLigne::*AProprietaire, std::vector<uint32_t>& ASignalees);
  // A resource row written with the table's checks: false when refused.
  bool EcrireRessource(uint32_t ARessource, const TypeRessource& ALigne);
  // Through the resources' service, an element in error not raising.
  void SupprimerRessource(uint32_t ARessource);
  void ControlerNomRessource(uint32_t ARessource, bool& ASupprimee);
  void ControlerPrenomRessource(uint32_t ARessource);
  void ControlerProtectionSalle(uint32_t ARessource);
  void ControlerLiensPartie(uint32_t ARessource);

  TBaseXiKS& FBase;
  IParametresDemiPensionVerification* FDemiPension;
  int32_t FNonPlace = 0, FPlacesParJour = 0, FPlacesParHeure = 0;
};

// Whether course ACours is coherent (checked without repair, nothing
// written): true when it does not exist or during a whole-base run.
bool ControlerCoherenceCours(TBaseXiKS& ABase, uint32_t ACours);

}  // namespace ks
