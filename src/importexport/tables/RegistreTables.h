// The product's registry of the tables it exports and imports: the export
// and import base views (TViewExportBaseKS, TViewImportBaseKS) with their
// tables in the product's order, each under its reference name, label,
// default file name and view table, declared when the base's configuration
// switches offer it, and the format options the screens offer for it; the
// automatic kinds bound to reference names both ways; and the export target
// view (TViewExportCibleKS) that makes the target the settings name.
//
// A table whose support the product does not hold yet is listed (its options
// too) but not declared: the views offer only the tables they can run.
//
// Targets: UTF-8, UTF-16 LE or Windows-1252 text; a tab separator shows as
// "»" (U+00BB, byte 0xBB in Windows-1252) in a preview and is a tab in a file;
// XML always lays lists out one value per column; a preview of any other kind
// than delimited or XML text is fixed-width; an unknown kind gives no target.
//
// Threads: the main thread. Ownership: the views own their option sets and
// format options; they point at their base.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/types/TypeInfo.h"
#include "importexport/engine/ViewsImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

struct IParametresConfiguration;
class TBaseXiKS;

enum class TypeOptionsExport : uint8_t {
  toeAvecListe,
  toeFamilles,
  toeFamillesSaufLignes,
  toeDureeEnDecimal,
  toeDeployerRessource,
  toeNomCompletTDOptions,
  toeUniquementPromotion,
  toeDetailParSeance,
  toeChampsCapValey,
  toePersonnaliserEnseignant,
  toeDomaine,
  toeAvecNomGroupeSalle,
  toeAvecCumulDetail
};
using TSetOptionsExport = TSet<TypeOptionsExport, 0, 15>;

enum class TypeOptionsImport : uint8_t { toiModeCreation, toiAvecListe, toiDureeEnDecimal, toiAffectationEtudiant };
using TSetOptionsImport = TSet<TypeOptionsImport, 0, 7>;

// The configuration switches a table depends on.
enum class TypeConditionTable : uint8_t { Toujours, Cursus, ParEleves, CFA, Stages };

// A table of the registry: its support's class is nil while the product
// does not hold it.
struct TypeTableRegistre {
  QString NomRef;
  QString Libelle;
  QString NomFic;
  TypeConditionTable Condition = TypeConditionTable::Toujours;
  // Makes the support over the base; AAutomatique: for an automatic run
  // (set before the fields are declared).
  std::function<std::unique_ptr<TImportExport>(TBaseXi*, bool AAutomatique)> Classe;
  std::function<std::vector<TypeViewImportExportChamp>(bool AAutomatique)> Champs;
  // The view table of a table whose columns depend on the base (nil: Champs).
  std::function<std::vector<TypeViewImportExportChamp>(TBaseXiKS* ABase, bool AAutomatique)> ChampsDeLaBase;
  std::vector<TypeViewImportExportChampCategorie> Categories;
};

// The four switches of a base's configuration the tables depend on.
struct TypeInterrupteursTables {
  bool ModulesEtCursus = false;
  bool GestionParEleves = false;
  bool CFA = false;
  bool GestionDesStages = false;
};
// Those of AConfiguration; all off without configuration.
TypeInterrupteursTables InterrupteursTables(IParametresConfiguration* AConfiguration);
// Whether the switches offer a table of ACondition (internships need the
// management by students too).
bool ConditionTableRemplie(TypeConditionTable ACondition, const TypeInterrupteursTables& AInterrupteurs);
// The registry's tables in order, those without support included.
const std::vector<TypeTableRegistre>& TablesExportRegistre();
const std::vector<TypeTableRegistre>& TablesImportRegistre();
// The options of every reference name.
const std::map<QString, TSetOptionsExport>& OptionsExportRegistre();
const std::map<QString, TSetOptionsImport>& OptionsImportRegistre();
// The reference name of an automatic kind.
QString NomRefExportAutomatique(TypeExportAsciiAutomatique AType);
QString NomRefImportAutomatique(TypeImportAsciiAutomatique AType);

class TViewExportBaseKS : public TViewExportBase {
  KS_CLASSE_DECLAREE(TViewExportBaseKS, TViewExportBase)
 public:
  TViewExportBaseKS(TBaseXi* ABaseXi, bool AAutomatique);

  bool SurModeAutomatique() const { return FSurModeAutomatique; }
  void DeclarerTables() override;
  void SetTableActive(int32_t APosition) override;
  // The empty set without current table.
  TSetOptionsExport GetOptionsActivesTableCourante() const;
  // The table of the kind made current for an automatic export of every
  // record; false when the registry does not offer it.
  bool SetTableActivePourExportAutomatique(TypeExportAsciiAutomatique AType);
  // The kind of the current table; teaCours when none is.
  TypeExportAsciiAutomatique GetTypeExportAutoTableCourante() const;
  // The courses' layout for Cap Valley (only when the current table is
  // "Cours"): with AValeur the two Cap Valley columns offered, the export
  // choice replaced by the Cap Valley columns in their order and the
  // teachers written by name and first name; without it the teachers'
  // format cleared and RelireCapValley(false).
  void InitialiserCapValley(bool AValeur);
  // A view read back from a saved format brought in line: with AValeur the
  // Cap Valley columns offered and chosen unless "CV_DIP_CODE" already is;
  // without it they are taken back and unchosen.
  void RelireCapValley(bool AValeur);

 private:
  bool FSurModeAutomatique;
  bool FSurAffichageServices = false;
  bool FSurRecapitulatifCours = false;
  QString FIdOngletCourant;
  std::map<QString, TSetOptionsExport> FViewOptions;
};

class TViewImportBaseKS : public TViewImportBase {
  KS_CLASSE_DECLAREE(TViewImportBaseKS, TViewImportBase)
 public:
  TViewImportBaseKS(TBaseXi* ABaseXi, bool AAutomatique);

  bool SurModeAutomatique() const { return FSurModeAutomatique; }
  void DeclarerTables() override;
  TSetOptionsImport GetOptionsActivesTableCourante() const;
  // The table of the kind made current, its import marked automatic before
  // it declares its fields; false when the registry does not offer it.
  bool SetTableActivePourImportAutomatique(TypeImportAsciiAutomatique AType);
  // The kind of the current table; tiaEnseignant when none is.
  TypeImportAsciiAutomatique GetTypeImportAutoTableCourante() const;
  // The position of "Enseignants", whatever the context.
  int32_t ChoisirTableSelonContexte(const QString& AOnglet, const QString& AAffichage) const;

 private:
  bool FSurModeAutomatique;
  bool FActivationAutomatique = false;
  std::map<QString, TSetOptionsImport> FViewOptions;
};

class TViewExportCibleKS : public TViewExportCible {
  KS_CLASSE_DECLAREE(TViewExportCibleKS, TViewExportCible)
 public:
  TViewExportCibleKS();
  ~TViewExportCibleKS() override;

  TOptionsFormatExportKS& OptionsFormat() const { return *FOptionsFormat; }
  std::unique_ptr<TCibleExport> InitCibleExport(TStream& AStream, TViewImportExportTable& AViewTable,
                                                bool APreview) override;
  // The course export's layout for Cap Valley: tab-separated text without
  // header and the options it needs; false only takes the mark back.
  void InitialiserCapValley(bool AValeur);
  void LireOptions(const TProprietes& AProprietes) override;
  void EcrireOptions(TProprietes& AProprietes) const override;

 private:
  std::unique_ptr<TOptionsFormatExportKS> FOptionsFormat;
};

}  // namespace ks
