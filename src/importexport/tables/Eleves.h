// The students table's export and import (TExportEleve, TImportEleve) on the
// per-table pattern of Salles.h, and the three-state fields of the insurance
// contribution (TChampImport3Etats, TChampExport3Etats: "O", "N", "").
//
// Export: only an automatic export lists the students (every student, in the
// (name, first name, birth date, national number) order). One row per
// student, or per student and family line in the one-value-per-line layout
// ("12.003"); the promotions, TD and options with their dates, the families,
// and the first two guardians in the order of the links' key (student, then
// level): a missing one leaves its columns empty, a third is not written.
//
// Import: a line finds its student by CAS login, else UID, else national
// number, else by name (surname, first name, birth date: one student fitting
// without guessing, else a new one, a homonym when namesakes exist). A
// student whose identifiers contradict the line's is refused (the line too,
// when it was found by an identifier). The values then go through the
// students' service in a chain: a refused step refuses the line and stops
// the chain; the insurance steps run whatever. UID, CAS login, connection
// login and password exist only in an administrator's or an automatic
// import; an identifier another student holds is never applied ("ErrUid",
// "ErrIdCAS", "Mauvais NNI" in the report) and does not refuse the line; each
// identity change is journalled without its value; a password is compared
// through the stored enciphered form, never read back nor written out.
// The DIPLOME columns then put the student into promotions, TD and options
// (found by UID or by names, created when missing), entry and exit dates
// within the year. When the options ask it, an existing student's previous
// assignments are removed only once the line's values went through, just
// before the new ones are written: a refused line loses nothing.
//
// Writes: every change goes through the base's services inside the run's
// transaction (the engine's): an exception ending the run, or a crash before
// it commits, takes every line back; the base file receives the run whole. A
// simulation changes nothing.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportAdmissionKS;
class TChampExportEtudiants;
class TChampExportFamillesKS;
class TChampExportPortableKS;
class TChampExportPromotionsDEleve;
class TChampExportProvinceKS;
class TChampExportResponsable;
class TChampImportFamillesKS;
class TChampImportListe;
class TChampImportMotDePasse;
class TChampImportListeDate;
class TChampImportPromotionsKS;
class TChampImportResponsable;
struct TypeEleve;
enum class TypeGenreRessource : uint8_t;

// A contribution state: 0 not given, 1 yes, 2 no (the TypeCotisation values).
// Texts "1", "0", "OUI", "NON", "O", "N", "VRAI", "FAUX", "V", "F", trimmed,
// without case; any other text gives 0. Only text formats are read.
class TChampImport3Etats : public TChampImport {
  KS_CLASSE_DECLAREE(TChampImport3Etats, TChampImport)
 public:
  TChampImport3Etats(const QString& ANom, bool AObligatoire);

  uint8_t Val() const { return FVal; }
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // Always the empty text.
  QString StrValeur() const override { return {}; }
  void InitialiserValeur() override { FVal = 0; }
  bool ValeurEstRenseignee() const override { return FVal != 0; }

 private:
  uint8_t FVal = 0;
  TListeValeursImport FListeValeurs;
};

// "O" for 1, "N" for 2, else empty; other formats are left as they are.
class TChampExport3Etats : public TChampExport {
  KS_CLASSE_DECLAREE(TChampExport3Etats, TChampExport)
 public:
  using TChampExport::TChampExport;

  uint8_t Val() const { return FVal; }
  void SetVal(uint8_t AValeur) { FVal = AValeur; }
  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;
  void InitialiserValeur() override { FVal = 0; }

 private:
  uint8_t FVal = 0;
};

// The 51 rows of the students view table, before its composite rows are
// replaced.
std::vector<TypeViewImportExportChamp> VueChampsEleves();

class TExportEleve : public TExportKS {
  KS_CLASSE_DECLAREE(TExportEleve, TExportKS)
 public:
  explicit TExportEleve(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The view table, "Eleve", "Promotions" and the two guardians replaced by
  // their fields' rows.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirChamps(uint32_t AEleve, const TOptionsFormatImportExport& AFormat);

  std::vector<uint32_t> FListeEtudiants;
  int32_t FCptSsLigne = 1;

  TChampExportString* FNumero = nullptr;
  TChampExportEtudiants* FEleve = nullptr;
  TChampExportString* FNomJF = nullptr;
  TChampExportDate* FDateNaiss = nullptr;
  TChampExportString* FLieuNaiss = nullptr;
  TChampExportString* FNation = nullptr;
  TChampExportSexe* FSexe = nullptr;
  TChampExportString* FNoSS = nullptr;
  TChampExportString* FCleSS = nullptr;
  TChampExportString* FRespC = nullptr;
  TChampExportString* FContrat = nullptr;
  TChampExportString* FMut = nullptr;
  TChampExport3Etats* FCotise = nullptr;
  TChampExportString* FMotifNC = nullptr;
  TChampExportString* FEmail = nullptr;
  TChampExportString* FAdresse[4] = {};
  TChampExportString* FCodePostal = nullptr;
  TChampExportString* FVille = nullptr;
  TChampExportProvinceKS* FProvince = nullptr;
  TChampExportString* FPays = nullptr;
  TChampExportString* FFixe = nullptr;
  TChampExportPortableKS* FPortable = nullptr;
  TChampExportPortableKS* FPortIndic = nullptr;
  TChampExportBoolean* FSMS = nullptr;
  TChampExportString* FNumNation = nullptr;
  TChampExportPromotionsDEleve* FPromotions = nullptr;
  TChampExportBoolean* FRedouble = nullptr;
  TChampExportString* FCursus = nullptr;
  TChampExportAdmissionKS* FAdmission = nullptr;
  TChampExportString* FIdCnx = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
  TChampExportResponsable* FResp[2] = {};
};

class TImportEleve : public TImportKS {
  KS_CLASSE_DECLAREE(TImportEleve, TImportKS)
 public:
  explicit TImportEleve(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  // The view table with the guardians' import rows.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

  // The first date of the year and the last of its week 52.
  static TDateTime PremiereDateAnnee(TBaseXiKS& ABase);
  static TDateTime DerniereDateAnnee(TBaseXiKS& ABase);

  void PreparerImport(const TOptionsFormatImportExport& AOptions) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  QString Texte(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const;
  // Whether AEleve may stand for the line's identifiers.
  bool Conflit(const TCorrespondanceImport& ACorresp, uint32_t AEleve) const;
  // The line's student, found or created (AHomonyme when a namesake was
  // made); 0 when none, ARefuse when an identifier designates a
  // conflicting student.
  uint32_t ChercherOuCreerEleve(const TCorrespondanceImport& ACorresp, bool& AEstCree, bool& AHomonyme,
                                bool& ARefuse);
  uint32_t ChercherParNom(const TCorrespondanceImport& ACorresp, bool& AEstCree, bool& AHomonyme);
  uint32_t Creer(const TCorrespondanceImport& ACorresp, const QString& ANom, bool& AEstCree);
  // The chained writes; false when a chained step was refused.
  bool TransfererEleve(const TCorrespondanceImport& ACorresp, uint32_t AEleve, bool& AChange);
  void RetirerAffectations(uint32_t AEleve);
  bool AffecterEleve(const TCorrespondanceImport& ACorresp, uint32_t AEleve);
  uint32_t ChercherOuCreerParNoms(TypeGenreRessource AGenre, bool& ACreeAuMoinsUn);
  uint32_t ChercherOuCreerAffectation(uint32_t AEleve, uint32_t ARessource, TDateTime AEntree, bool& AEstCree);

  bool FDetruireAffectationEtudiant = false;
  TDateTime FPremiereDate = 0;
  TDateTime FDerniereDate = 0;

  TChampImportString* FCAS = nullptr;
  TChampImportString* FIdent = nullptr;
  TChampImportString* FNumNation = nullptr;
  TChampImportString* FNom = nullptr;
  TChampImportString* FNewId = nullptr;
  TChampImportString* FNewCAS = nullptr;
  TChampImportString* FIdCnx = nullptr;
  TChampImportMotDePasse* FMdp = nullptr;
  TChampImportString* FCivilite = nullptr;
  TChampImportString* FNomJF = nullptr;
  TChampImportString* FPrenom = nullptr;
  TChampImportDate* FDateNaiss = nullptr;
  TChampImportString* FLieuNaiss = nullptr;
  TChampImportString* FNation = nullptr;
  TChampImportSexe* FSexe = nullptr;
  TChampImportString* FEmail = nullptr;
  TChampImportString* FAdresse[4] = {};
  TChampImportString* FCodePostal = nullptr;
  TChampImportString* FVille = nullptr;
  TChampImportString* FProvince = nullptr;
  TChampImportString* FPays = nullptr;
  TChampImportTelephone* FTelFixe = nullptr;
  TChampImportTelephone* FIndicatif = nullptr;
  TChampImportTelephone* FPortable = nullptr;
  TChampImportBoolean* FAvecSMS = nullptr;
  TChampImportPromotionsKS* FDiplomeCode = nullptr;
  TChampImportListeDate* FDiplomeDtDeb = nullptr;
  TChampImportListeDate* FDiplomeDtFin = nullptr;
  TChampImportListe* FDiplomeID = nullptr;
  TChampImportPromotionsKS* FDiplomeNom = nullptr;
  TChampImportBoolean* FRedouble = nullptr;
  TChampImportString* FCursus = nullptr;
  TChampImportString* FAdmission = nullptr;
  TChampImportFamillesKS* FFamille = nullptr;
  TChampImportExport* FAssure = nullptr;
  TChampImportString* FNoSS = nullptr;
  TChampImportString* FCleSS = nullptr;
  TChampImportString* FRespC = nullptr;
  TChampImportString* FContrat = nullptr;
  TChampImportString* FMut = nullptr;
  TChampImport3Etats* FCotise = nullptr;
  TChampImportString* FMotifNC = nullptr;
  TChampImportResponsable* FResp[2] = {};
};

}  // namespace ks
