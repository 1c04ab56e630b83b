// The teachers table ("Enseignants"): its export (TExportProfesseur) and
// import (TImportProfesseur) on the rooms' pattern (Salles.h), the teachers'
// view table both share, the hourly-cost export field
// (TChampExportCoutHoraire) and the queries over the teacher-promotion
// relation (TRelationProfesseurDiplome).
//
// Export: only an automatic export lists the teachers (every teacher, in the
// resources' (kind, name, first name, code) order); one row per teacher, or
// per teacher and family line in the one-value-per-line layout ("12.003").
// The identity ("PROF"), subjects ("MATIERE") and linked promotions
// ("Diplomes") are composite fields whose sub-fields are the columns; the
// hourly costs ("CoutH") give the default cost ("CHDefo", empty without
// one) and one (promotion, cost) pair per promotion, TD or option linked to
// the teacher, plus the pair of no promotion: a pair's cost is its own or
// the default one, "42.50" with two decimals. When the settings' decimal
// separator is the target's list separator, the costs are written through
// a copy of the settings with the other separator ("." for ",", else ","):
// nothing shared changes. An automatic export's view keeps its places with
// the occupation, total, weighting, gap and cost-total rows blanked.
//
// Import: a line names its teacher by CAS login, else UID, else name refined
// by first name and code (tables/RessourcesImport.h: a new namesake is
// counted "ProfHomonyme"); a teacher found whose identifiers contradict the
// line's is refused, as is a line naming none. The main data are written in
// one record write (civility, city, province, country and birth place found
// or created); a refused write refuses the line. CAS login, UID, connection
// login and password exist only in an administrator's or an automatic import
// ("NEW_CAS", "NEW_UID", "IDCnX", "MDP"); an identifier another teacher holds
// is never set ("ErrIdCAS", "ErrUid" in the report, the line accepted); the
// password is compared through the stored enciphered form and written only
// when it differs; each identity change is journalled naming the record and
// the column, never the value, and no report, ".log" or ".err" line carries
// a password (TChampImportMotDePasse). Subjects are linked (created when
// missing), coordinations only added (only promotions have a coordinator),
// and the cost pairs assigned in one call: a pair whose cost does not read
// (with the settings' separator, then through a copy with the other one) or
// whose promotion does not exist is skipped; lists of different lengths
// assign nothing. A simulation makes no service call; it only checks the
// coordinations (code 33 with their messages).
//
// Writes: every change goes through the base's services inside the run's
// transaction (the engine's): an exception ending the run, or a crash before
// it commits, takes every line back. A simulation changes nothing.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportBoolean;
class TChampExportDate;
class TChampExportDureeKS;
class TChampExportFamillesKS;
class TChampExportListeSimple;
class TChampExportOccAnnuelleKS;
class TChampExportOccPeriodeKS;
class TChampExportPortableKS;
class TChampExportProvinceKS;
class TChampExportString;
class TChampImportBoolean;
class TChampImportDate;
class TChampImportDuree;
class TChampImportDureeKS;
class TChampImportFamillesKS;
class TChampImportListe;
class TChampImportMatieresKS;
class TChampImportMotDePasse;
class TChampImportPromotionsKS;
class TChampImportString;
class TChampImportTelephone;
class TOptionsFormatImportExport;

// The 58 rows of the teachers view table, before the composite rows are
// followed by their sub-fields' rows.
std::vector<TypeViewImportExportChamp> VueChampsProfesseurs();
// The 18 column categories of the teachers' table (contact details, hourly
// cost).
std::vector<TypeViewImportExportChampCategorie> CategoriesProfesseurs();

// Queries over the teacher-promotion relation rows.
class TRelationProfesseurDiplome : public TObject {
  KS_CLASSE_DECLAREE(TRelationProfesseurDiplome, TObject)
 public:
  // The promotions related to the teacher, in the rows' order.
  static TCardinalDynArray ListeDiplome(TBaseXiKS& ABase, uint32_t AProfesseur);
  // The teachers related to the promotion, in the rows' order.
  static TCardinalDynArray ListeProfesseur(TBaseXiKS& ABase, uint32_t APromotion);
  // The relation row; 0 when none.
  static uint32_t GetNumeroRelationProfesseurDiplome(TBaseXiKS& ABase, uint32_t AProfesseur, uint32_t APromotion);
};

// An integer field (the teacher number) with three sub-fields: "CHDefo"
// (column "CH_DEFAUT"), "CHPromo" ("CH_PROMO") and "CHCout" ("CH_COUT").
class TChampExportCoutHoraire : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportCoutHoraire, TChampExportRessources)
 public:
  explicit TChampExportCoutHoraire(const QString& ANom);

  // The teacher's default cost and (promotion, cost) pairs (see the
  // header); AFormat gives the target's list separator.
  void SetValeursPourLeProf(TBaseXiKS& ABase, uint32_t AProfesseur, const TOptionsFormatImportExport& AFormat);
  // A copy of ATable where the entry ARacine is followed by the three cost rows.
  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, std::span<const TypeViewImportExportChamp> ATable);

  TChampExportString* Defaut() const { return FDefaut; }
  TChampExportListeSimple* Promotions() const { return FPromotions; }
  TChampExportListeSimple* Couts() const { return FCouts; }

 private:
  TChampExportString* FDefaut = nullptr;           // owned by the tree
  TChampExportListeSimple* FPromotions = nullptr;  // idem
  TChampExportListeSimple* FCouts = nullptr;       // idem
};

// The default cost of a line: a real, an empty cell being no value (the
// export writes a teacher without default cost so).
class TChampImportCoutProfesseur : public TChampImportDouble {
  KS_CLASSE_DECLAREE(TChampImportCoutProfesseur, TChampImportDouble)
 public:
  using TChampImportDouble::TChampImportDouble;
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
};

class TExportProfesseur : public TExportKS {
  KS_CLASSE_DECLAREE(TExportProfesseur, TExportKS)
 public:
  explicit TExportProfesseur(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The view table with the sub-field rows; with AAutomatique the computed
  // rows blanked, their places kept.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  // None: teachers have no display column of several fields.
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirChamps(uint32_t AProfesseur, const TOptionsFormatImportExport& AFormat);

  std::vector<uint32_t> FListeProfs;
  int32_t FCptSsLigne = 1;
  bool FActualisee = false;

  TChampExportString* FNumero = nullptr;
  TChampExportEnseignants* FProf = nullptr;
  TChampExportString* FNomJF = nullptr;
  TChampExportString* FEmail = nullptr;
  TChampExportDate* FDateNais = nullptr;
  TChampExportString* FLieuNais = nullptr;
  TChampExportString* FCodeFisc = nullptr;
  TChampExportString* FProfil = nullptr;
  TChampExportListeSimple* FCoordPeda = nullptr;
  TChampExportString* FAdresse[4] = {};
  TChampExportString* FCodePostal = nullptr;
  TChampExportString* FVille = nullptr;
  TChampExportProvinceKS* FProvince = nullptr;
  TChampExportString* FPays = nullptr;
  TChampExportString* FFixe = nullptr;
  TChampExportPortableKS* FPortable = nullptr;
  TChampExportPortableKS* FPortIndic = nullptr;
  TChampExportString* FTelBuro = nullptr;
  TChampExportBoolean* FSMS = nullptr;
  TChampExportString* FIdCnx = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
  TChampExportDureeKS* FApport = nullptr;
  TChampExportDureeKS* FMHJ = nullptr;
  TChampExportDureeKS* FMHH = nullptr;
  TChampExportMatieres* FMatieres = nullptr;
  TChampExportPromotions* FDiplomes = nullptr;
  TChampExportCoutHoraire* FCoutH = nullptr;
  TChampExportOccAnnuelleKS* FAnnuelle[3] = {};
  TChampExportOccPeriodeKS* FPeriode[3] = {};
};

class TImportProfesseur : public TImportKS {
  KS_CLASSE_DECLAREE(TImportProfesseur, TImportKS)
 public:
  explicit TImportProfesseur(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  // The teachers view table, "MATIERE" followed by the subjects' import rows.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  QString Texte(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const;
  // The coordination messages of a simulation (code 33), when any.
  void VerifierCoordinations(int32_t ANumeroLigne, const TCorrespondanceImport& ACorresp,
                             const TypeHandlerImportExport& AHandlerErreur);
  // The main data; false when a write was refused. ARefusCAS: a CAS login
  // another teacher holds.
  bool TransfererProfesseur(const TCorrespondanceImport& ACorresp, uint32_t AProfesseur, bool& AChange,
                            bool& ARefusCAS);
  void TransfererMatieres(const TCorrespondanceImport& ACorresp, uint32_t AProfesseur, bool& AChange);
  void TransfererCoordinations(const TCorrespondanceImport& ACorresp, uint32_t AProfesseur, bool& AChange);
  // False when the assignment was refused.
  bool TransfererCouts(const TCorrespondanceImport& ACorresp, uint32_t AProfesseur, bool& AChange);

  TChampImportString* FCAS = nullptr;
  TChampImportString* FIdent = nullptr;
  TChampImportString* FNom = nullptr;
  TChampImportString* FNewCAS = nullptr;
  TChampImportString* FNewId = nullptr;
  TChampImportString* FCode = nullptr;
  TChampImportString* FCivil = nullptr;
  TChampImportString* FNomJF = nullptr;
  TChampImportString* FPrenom = nullptr;
  TChampImportString* FEmail = nullptr;
  TChampImportDate* FDDN = nullptr;
  TChampImportString* FLieuNais = nullptr;
  TChampImportString* FCodeFisc = nullptr;
  TChampImportString* FAdr[4] = {};
  TChampImportString* FCP = nullptr;
  TChampImportString* FVille = nullptr;
  TChampImportString* FProvince = nullptr;
  TChampImportString* FPays = nullptr;
  TChampImportTelephone* FFixe = nullptr;
  TChampImportTelephone* FIndicatif = nullptr;
  TChampImportTelephone* FPort = nullptr;
  TChampImportString* FTelBuro = nullptr;
  TChampImportBoolean* FAvecSMS = nullptr;
  TChampImportFamillesKS* FFamille = nullptr;
  TChampImportDuree* FApport = nullptr;
  TChampImportDureeKS* FMHJ = nullptr;
  TChampImportDureeKS* FMHH = nullptr;
  TChampImportMatieresKS* FMatiere = nullptr;
  TChampImportPromotionsKS* FCoordPeda = nullptr;
  TChampImportPromotionsKS* FCHPromo = nullptr;
  TChampImportListe* FCHCout = nullptr;
  TChampImportCoutProfesseur* FCHDefaut = nullptr;
  TChampImportString* FIdCnx = nullptr;
  TChampImportMotDePasse* FMDP = nullptr;
};

}  // namespace ks
