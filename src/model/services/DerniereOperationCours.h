// Who changed a course last, when, and by which user operation: every
// course row carries DernierModifiant, DateModif and DerniereModif. One
// tracker per planning base keeps the user operation in progress and stamps
// those fields on every course row created or modified while it runs, also
// on courses touched only through their resource links, their
// availabilities or their family links (the course row is then written
// back unchanged, and stamped). It also gives each operation its label for
// the course-operation journal.
//
// A service opens an operation at its start (TOperationUtilisateur::
// SetOperation) and keeps the returned notifier to its end: the notifier
// going closes it. Operations nest: only the outermost counts, the inner
// ones change nothing. A row written while no operation is open gets
// operation 0 and author number 0.
//
// Stamping is switched off by Activer(false) and on again by Activer(true):
// bulk work brackets itself so. The count of switches off never goes below
// 0: an Activer(true) without its Activer(false) is reported on the
// debugger output and ignored (it does not leave stamping on for good).
//
// The stamping of a row rides on the base's "before creation" and "before
// modification" events of the course table (the persisted base publishes
// them with the row about to be written); the indirect changes on the
// "after creation", "after modification" and "before deletion" events of
// the three other tables. A base that publishes nothing stamps nothing.
// Stamping never raises: a failed rewrite of an indirectly touched course
// is written to the "Services" trace and left.
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/objects/Objet.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXi;
class TBaseXiKS;
class TPublisher;
class TXiCours;
class TXiDisponibiliteCours;
class TXiRelationCours;
class TXiRelationFamille;

// The user operations on courses; stored as a number in DerniereModif.
enum class TypeOperationUtilisateur : uint8_t {
  TO_OperationNulle = 0,
  TO_OperationInconnu = 1,
  TO_ChangementVersionBase = 2,
  TO_CoursCreation = 3,
  TO_CoursDuplication = 4,
  TO_CoursModification = 5,
  TO_CoursPonderationAvantApport = 6,
  TO_CoursPonderationT2 = 7,
  TO_CoursTypologie = 8,
  TO_CoursFractionnement = 9,
  TO_CoursDroitsAcces = 10,
  TO_CoursMemo = 11,
  TO_CoursMatiere = 12,
  TO_CoursDuree = 13,
  TO_CoursPlacement = 14,
  TO_CoursMobilite = 15,
  TO_CoursEffectif = 16,
  TO_CoursNoGroupe = 17,
  TO_CoursGenerationNoGroupe = 18,
  TO_CoursStatutPlace = 19,
  TO_CoursSite = 20,
  TO_CoursDepositionnement = 21,
  TO_CoursVerrouillage = 22,
  TO_CoursDeverrouillage = 23,
  TO_CoursRenduPlacable = 24,
  TO_CoursRenduNonPlacable = 25,
  TO_CoursVerrouillageSouple = 26,
  TO_CoursSuppression = 27,
  TO_CoursCompactage = 28,
  To_CoursAjoutRessource = 29,
  TO_CoursRemplacementRessources = 30,
  TO_CoursRetraitRessources = 31,
  TO_CoursPresenceRessource = 32,
  TO_CoursPlacementAutomatique = 33,
  TO_CoursResolutionEchecs = 34,
  TO_CoursPeriode = 35,
  TO_VerificationBase = 36,
  TO_CoursIndispoSaisie = 37,
  TO_CoursPeriodeRessource = 38,
  TO_CoursPermutationsPossibles = 39,
  TO_CoursStatusExportVelmara = 40,
  TO_CoursPlacerAmenager = 41,
  TO_CoursRespecterPauses = 42,
  TO_CoursAppelOblig = 43,
  TO_CoursCursusAssocies = 44,
  TO_CoursGenererSalles = 45,
  TO_CoursPermutation = 46,
  TO_CoursFusion = 47,
  TO_CoursFamille = 48,
  TO_CoursDecalageSemaine = 49,
  TO_CoursRemplRessourcesPlacement = 50,
  TO_CoursCreationPourReservation = 51,
  TO_CoursSeanceRattrapper = 52,
  TO_CoursRetablirSeance = 53,
  TO_CoursPonderationApresApport = 54
};

class TGestionDerniereOperationCours : public TObject {
  KS_CLASSE_DECLAREE(TGestionDerniereOperationCours, TObject)
 public:
  // The tracker of the base, made when the base is put into service: the
  // base keeps it among its companions and frees it with itself.
  static TGestionDerniereOperationCours* Creer(TBaseXiKS& ABaseXiKS);
  // The base's tracker; nil when it has none.
  static TGestionDerniereOperationCours* De(const TBaseXi& ABaseXi);
  // Switches the base's stamping off (false) or on again (true); nothing without a tracker.
  static void Activer(const TBaseXi& ABaseXi, bool AActive);

  ~TGestionDerniereOperationCours() override;

  TypeOperationUtilisateur OperationUtilisateur() const { return FOperationUtilisateur; }
  const TypeModifiant& Modifiant() const { return FModifiant; }
  bool StampageActif() const { return FNbDesactivations == 0; }

  // An operation begins: the first one open becomes the operation (APrimaire
  // true); inside another, nothing changes (APrimaire false).
  void NotifierDebutOperation(TypeOperationUtilisateur AOperation, const TypeModifiant& AModifiant, bool& APrimaire);
  // The operation that began as APrimaire ends: the primary one closes (the
  // author's number back to 0, its kind kept); a nested one changes nothing.
  void NotifierFinOperation(TypeOperationUtilisateur AOperation, bool APrimaire);
  // While an operation is open: the course written back as it is, stamped.
  void NotifierChangementCoursIndirect(uint32_t ANumeroCours);
  void GererActivation(bool AActive);

 private:
  explicit TGestionDerniereOperationCours(TBaseXiKS& ABaseXiKS);
  void SurEvenementCours(TPublisher*, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementRelationCours(TPublisher*, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementDisponibiliteCours(TPublisher*, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementRelationFamille(TPublisher*, std::span<const QString> AEvenement, void* AArg);
  void Abonner(bool AAbonner);

  // The base and its four tables, kept from the making: the tracker goes
  // while the base is being destroyed (its planning part already gone).
  TBaseXi& FBaseXi;
  TXiCours* FCours;
  TXiRelationCours* FRelationsCours;
  TXiDisponibiliteCours* FDisponibilites;
  TXiRelationFamille* FRelationsFamille;
  int32_t FNbDesactivations = 0;
  TypeOperationUtilisateur FOperationUtilisateur = TypeOperationUtilisateur::TO_OperationNulle;
  TypeModifiant FModifiant;
};

// The operation open while it lives: made by TOperationUtilisateur::
// SetOperation, moved, never copied; its end closes the operation when it
// opened it.
class [[nodiscard]] TNotifieurDebutFinOperationCours {
 public:
  TNotifieurDebutFinOperationCours(TNotifieurDebutFinOperationCours&& A) noexcept;
  TNotifieurDebutFinOperationCours& operator=(TNotifieurDebutFinOperationCours&&) = delete;
  TNotifieurDebutFinOperationCours(const TNotifieurDebutFinOperationCours&) = delete;
  ~TNotifieurDebutFinOperationCours();
  bool Primaire() const { return FPrimaire; }

 private:
  friend class TOperationUtilisateur;
  TNotifieurDebutFinOperationCours(TypeOperationUtilisateur AOperation, const TBaseXi* ABaseXi,
                                   const TypeModifiant& AModifiant);

  TypeOperationUtilisateur FOperation;
  const TBaseXi* FBaseXi;  // nil once moved from
  bool FPrimaire = false;
};

class TOperationUtilisateur {
 public:
  TOperationUtilisateur() = delete;
  // Opens AOperation on the base by ADernierModifiant (nothing is recorded
  // on a base without tracker).
  static TNotifieurDebutFinOperationCours SetOperation(TypeOperationUtilisateur AOperation, const TBaseXi& ABaseXi,
                                                       const TypeModifiant& ADernierModifiant);
  // The label of the journal; "Traitement inconnu (%x)" with the number in
  // upper-case hexadecimal for the operations without one (0, 1, 46, above 54).
  static QString IntituleOperation(uint8_t AOperation);
  static QString IntituleOperation(TypeOperationUtilisateur AOperation) { return IntituleOperation(uint8_t(AOperation)); }
};

}  // namespace ks
