// The parents and guardians ("responsables"): the two composite fields that
// describe one parent, which the students' support declares once per parent
// of a student with a suffix ("1", "2"...), and the parents table's export
// and import.
//
// Export field (TChampExportResponsable): its value is the parent's number;
// sub-fields keyed by their name + suffix, columns titled suffix + text:
// civility, name, first name, profession, situation, the kinship of the link
// given (trespParente), and under "Coord" the address, town, province
// (trespProvince), country, e-mail, telephones ("Portable" the mobile
// without prefix, "IndPort" with it), SMS and mail flags, the connection
// login (trespLogin) and the CAS login (trespCAS).
//
// Import field (TChampImportResponsable): with trespCAS the parent is named
// by CAS login or by name and first name (group "IDouNom"), and with
// trespLogin too the new CAS login, the connection login and the password
// ("Mdp", at least the publication's password length, 8 when it is 0);
// without trespCAS by name and first name. A parent is found:
//   1. by CAS login;
//   2. equal on name, first names, civility and first address line;
//   3. among the parents of that name and first name: those of the student
//      (the one of the line's civility, else the last), else the only one of
//      the line's first address line, else the only one of the line's
//      civility, else the only one;
// a parent found by name that holds a CAS login while the line gives one is
// refused (0); none found: one is created with name and first names.
// Updating writes only values given and different: the CAS login (a new one
// another parent holds is not set: "ErrIdCAS"; replacing one clears it and
// sets the new one, the previous one put back when the service refuses it),
// the connection login, the password (compared through the stored
// enciphered form, never read, written, journalled or reported in clear),
// then the record in one IServiceResponsable::Modifier call. Logins and
// passwords are changed only where the fields exist (an administrator's or
// an automatic import), each change journalled (record and column, never
// the value). A refused service call makes the update answer false; no
// exception leaves these routines.
//
// Writes: every change goes through the base's services inside the run's
// transaction (the engine's): an exception ending the run, or a crash before
// it commits, takes every line back; the base file receives the run whole.
//
// Threads: the main thread. Ownership: the fields own their sub-fields; the
// base is not owned.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

#include "core/types/TypeInfo.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"

namespace ks {

class TBaseXiKS;
class TChampExportBoolean;
class TChampExportParenteKS;
class TChampExportPortableKS;
class TChampExportProfessionKS;
class TChampExportProvinceKS;
class TChampExportSituationKS;
class TChampExportString;
class TChampImportBoolean;
class TChampImportTelephone;
class TCorrespondanceImport;
struct TypeResponsable;

enum class TypeChampsResponsable : uint8_t { trespCAS, trespLogin, trespParente, trespProvince };
using TSetChampsResponsable = TSet<TypeChampsResponsable, 0, 7>;

// The 29 view rows of a parent (keys without suffix).
std::vector<TypeViewImportExportChamp> VueChampsResponsable();

class TChampExportResponsable : public TChampExportInteger {
  KS_CLASSE_DECLAREE(TChampExportResponsable, TChampExportInteger)
 public:
  TChampExportResponsable(TBaseXiKS& ABase, const TSetChampsResponsable& AChamps, const QString& ASuffixe,
                          const QString& ANom);

  // The parent ANum (0 or a missing one: every sub-field empty), the kinship
  // from the student-parent link ARelationEleve (0: none).
  void SetValeur(uint32_t ANum, uint32_t ARelationEleve);

  // A copy of ATable where ARacine is followed by the parent's rows + ASuffixe.
  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable);

 private:
  TBaseXiKS* FXiBase;  // not owned
  QString FSuffixe;
  TSetChampsResponsable FChamps;
  TChampExportString* FCivilite = nullptr;
  TChampExportString* FNom = nullptr;
  TChampExportString* FPrenom = nullptr;
  TChampExportProfessionKS* FProfession = nullptr;
  TChampExportSituationKS* FSituation = nullptr;
  TChampExportParenteKS* FParente = nullptr;
  TChampExportString* FAdresse[4] = {};
  TChampExportString* FCodePostal = nullptr;
  TChampExportString* FVille = nullptr;
  TChampExportProvinceKS* FProvince = nullptr;
  TChampExportString* FPays = nullptr;
  TChampExportString* FEmail = nullptr;
  TChampExportString* FFixe = nullptr;
  TChampExportPortableKS* FPortable = nullptr;
  TChampExportPortableKS* FIndPort = nullptr;
  TChampExportString* FBureau = nullptr;
  TChampExportBoolean* FSMS = nullptr;
  TChampExportBoolean* FCourrier = nullptr;
  TChampExportString* FLogin = nullptr;
  TChampExportString* FCAS = nullptr;
};

class TChampImportResponsable : public TChampImportInteger {
  KS_CLASSE_DECLAREE(TChampImportResponsable, TChampImportInteger)
 public:
  TChampImportResponsable(TBaseXiKS& ABase, const TSetChampsResponsable& AChamps, bool AObligatoire,
                          const QString& ASuffixe, const QString& ANom);

  // Told of each change of a login or password.
  void SetJournal(TJournalChangementReserve AJournal) { FJournal = std::move(AJournal); }
  // Name and first name given, or the CAS login.
  bool ValeurEstRenseignee() const override;

  // The parent of the line (see the header); 0 when none. AAutresCrees
  // receives the entities created on the way ("Civilite").
  uint32_t ChercherOuCreerResponsable(const TCorrespondanceImport& ACorresp, uint32_t ANumeroEleve, bool& AEstCree,
                                      QStringList& AAutresCrees);
  // Writes the line onto the parent; whether something changed (false too
  // when a call was refused). AAutresCrees receives the references created
  // and "ErrIdCAS" for a CAS login not set.
  bool MettreAJourResponsable(const TCorrespondanceImport& ACorresp, uint32_t AResponsable,
                              QStringList& AAutresCrees);
  // For the students' import: the parent found or created, brought up to
  // date, and made the student's parent of level ANiveauRelation (that
  // level's link moved to it when another parent held it). 0 when none.
  uint32_t ChercherOuCreerEtAssocierUnResponsable(const TCorrespondanceImport& ACorresp, uint32_t ANumeroEleve,
                                                  QStringList& AAutresCrees, bool& AEstModifie, bool& AEstCree,
                                                  uint32_t ANiveauRelation);

  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable);

 private:
  QString Valeur(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const;
  // The CAS login ALogin set on the parent whose current one is AActuel.
  bool PoserCAS(uint32_t AResponsable, const QString& AActuel, const QString& ALogin);
  void Journaliser(uint32_t ANumero, const QString& AColonne) const;

  TBaseXiKS* FBaseXi;  // not owned
  QString FSuffixe;
  TSetChampsResponsable FChamps;
  TChampImportString* FNom = nullptr;
  TChampImportString* FCivilite = nullptr;
  TChampImportString* FPrenom = nullptr;
  TChampImportString* FProfession = nullptr;
  TChampImportString* FSituation = nullptr;
  TChampImportString* FAdresse[4] = {};
  TChampImportString* FCodePostal = nullptr;
  TChampImportString* FVille = nullptr;
  TChampImportString* FProvince = nullptr;
  TChampImportString* FPays = nullptr;
  TChampImportString* FEmail = nullptr;
  TChampImportTelephone* FTelFixe = nullptr;
  TChampImportTelephone* FIndicatif = nullptr;
  TChampImportTelephone* FPortable = nullptr;
  TChampImportTelephone* FBureau = nullptr;
  TChampImportBoolean* FSMS = nullptr;
  TChampImportBoolean* FCourrier = nullptr;
  TChampImportString* FCas = nullptr;
  TChampImportString* FNewCAS = nullptr;
  TChampImportString* FIdCnx = nullptr;
  TChampImportString* FMdp = nullptr;
  TChampImportString* FLienParente = nullptr;
  TJournalChangementReserve FJournal;
};

class TExportParent : public TExportKS {
  KS_CLASSE_DECLAREE(TExportParent, TExportKS)
 public:
  explicit TExportParent(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  TCardinalDynArray FListeParents;
  TChampExportString* FNumero = nullptr;
  TChampExportResponsable* FParent = nullptr;
};

class TImportParent : public TImportKS {
  KS_CLASSE_DECLAREE(TImportParent, TImportKS)
 public:
  explicit TImportParent(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  TChampImportResponsable* FResp = nullptr;
};

}  // namespace ks
