// The import fields that turn the subjects and the teacher a line names into
// record numbers of the planning base.
//
// TChampImportMatieresKS: sub-fields "NomUid" + suffix (a group of which one
// is enough: "UID" + suffix, at most 80 characters, and "Libelle" + suffix,
// at most 30), then with their options "Code" + suffix (16) and "Couleur" +
// suffix. Each is a list: value i of each describes subject i. Subject i is
// the subject of UID i when one bears it; else the subject of label i and
// code i, the only subject of that label when no code is given, or a new one
// (code, label, colour i or grey). A subject found by label that bears
// another UID is refused (0). A UID is written on a subject only in admin
// mode (an administrator's or an automatic import), each time journalled
// through the journal given (SetJournal).
//
// TChampImportEnseignantKS: "NomUid" + suffix ("UID" 80, "CAS" 80 with the
// option CAS, "Libelle" 50), then "Prenom" + suffix (30); the teacher is
// found by CAS login, then UID, then name and first name, else created
// (tables/RessourcesImport.h, ChercherOuCreerProfesseur).
//
// A sub-field counts only when the mapping maps it and it holds a value. A
// service call that fails gives 0 (or false): the table decides.
//
// Threads: the main thread. Ownership: the fields own their sub-fields; the
// base is not owned.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/types/TypeInfo.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/TypesViewImportExport.h"

namespace ks {

class TBaseXiKS;
class TChampImportCouleurs;
class TChampImportListe;
class TCorrespondanceImport;

enum class TypeChampsMatiereOption : uint8_t { Code, Couleur };
using TypeChampsMatiereOptions = TSet<TypeChampsMatiereOption, 0, 7>;
enum class TypeChampsEnseignantOption : uint8_t { Code, CAS };
using TypeChampsEnseignantOptions = TSet<TypeChampsEnseignantOption, 0, 7>;

// Told of each change kept for administrators: the record and the column.
using TJournalChangementReserve = std::function<void(uint32_t ANumero, const QString& AColonne)>;

class TChampImportMatieresKS : public TChampImportInteger {
  KS_CLASSE_DECLAREE(TChampImportMatieresKS, TChampImportInteger)
 public:
  // The colour of a subject created without one (grey).
  static constexpr TColor cCouleurDefaut = 8421504;

  TChampImportMatieresKS(TBaseXiKS& ABaseXi, bool AObligatoire, bool AModeAdmin,
                         const TypeChampsMatiereOptions& AOptions, const QString& ASuffixe, const QString& ANom);

  void SetJournal(TJournalChangementReserve AJournal) { FJournal = std::move(AJournal); }
  // The table sets it at the start of each run (TImportKS::ChangementsReservesPermis).
  bool ModeAdmin() const { return FModeAdmin; }
  void SetModeAdmin(bool AValeur) { FModeAdmin = AValeur; }

  // A label or a UID is given.
  bool ValeurEstRenseignee() const override;
  // The labels given, or the UIDs when more of them are.
  int32_t NombreDeMatieres() const;
  // Label i; empty past the end.
  QString LibelleMatiere(int32_t AIndice) const;
  // The labels as text when given, else the UIDs.
  QString StrValeur() const override;
  // The number of subject AIndice (0 when none) and whether it was created.
  uint32_t ImporterUneMatiere(const TCorrespondanceImport& ACorresp, int32_t AIndice, bool& AEstCree);
  // Brings subject ANumeroMatiere up to date with value 0 of each list;
  // false as soon as a change is refused. AModification: a change was made.
  // In admin mode ANewUId (when given and other than the subject's) becomes
  // the UID, else UID 0 of the list when the subject has none.
  bool MettreAJourSurModification(const TCorrespondanceImport& ACorresp, uint32_t ANumeroMatiere,
                                  bool& AModification, const QString& ANewUId = QString());

  // A copy of ATable where the entry ARacine is followed by the entries of
  // the sub-fields (their names + ASuffixe).
  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable);

 private:
  // Value i of AListe when it is mapped and given; empty otherwise.
  static QString ValeurDe(const TCorrespondanceImport& ACorresp, const TChampImportListe* AListe, int32_t AIndice);
  void Journaliser(uint32_t ANumero, const QString& AColonne) const;

  TBaseXiKS* FBAseXi;
  QString FSuffixe;
  bool FModeAdmin;
  TColor FCouleurDefaut = cCouleurDefaut;
  TChampImportListe* FLibelle = nullptr;    // owned by the tree
  TChampImportListe* FCode = nullptr;       // idem; nil without the option
  TChampImportCouleurs* FCouleur = nullptr; // idem; nil without the option
  TChampImportListe* FUID = nullptr;        // idem
  TJournalChangementReserve FJournal;
};

class TChampImportEnseignantKS : public TChampImportInteger {
  KS_CLASSE_DECLAREE(TChampImportEnseignantKS, TChampImportInteger)
 public:
  TChampImportEnseignantKS(TBaseXiKS& ABaseXi, bool AObligatoire, bool AModeAdmin,
                           const TypeChampsEnseignantOptions& AOptions, const QString& ASuffixe, const QString& ANom);

  bool ModeAdmin() const { return FModeAdmin; }
  void SetModeAdmin(bool AValeur) { FModeAdmin = AValeur; }
  // A name, a UID or a CAS login is given.
  bool ValeurEstRenseignee() const override;
  // The teacher found or created; false (ANoProf 0) when none.
  bool ValiderTuple(const TCorrespondanceImport& ACorresp, uint32_t& ANoProf);
  // Whether the teacher ValiderTuple gave was created, or is a new namesake.
  bool EstCree() const { return FEstCree; }
  bool EstHomonyme() const { return FHomonyme; }

  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable);

 private:
  TBaseXiKS* FBAseXi;
  QString FSuffixe;
  bool FModeAdmin;
  TChampImportString* FNom = nullptr;     // owned by the tree
  TChampImportString* FPrenom = nullptr;
  TChampImportString* FUID = nullptr;
  TChampImportString* FCAS = nullptr;     // nil without the option
  bool FEstCree = false;
  bool FHomonyme = false;
};

}  // namespace ks
