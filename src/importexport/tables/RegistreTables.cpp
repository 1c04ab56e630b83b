/*
 * Builds the catalogue of tables offered for import and export, and the views that present it. Two
 * constant arrays of rows are turned once into shared lists, where each row's reference name
 * selects the function that creates its support and the one that lists its fields. A view's
 * DeclarerTables filters that list by the base's configuration and declares what remains; options
 * and automatic kinds are then looked up by the same reference name. A separate target view
 * chooses the writer, the encoding and the format options of an export.
 */
#include "importexport/tables/RegistreTables.h"

#include <array>

#include "core/objects/ChainesRessources.h"
#include "core/text/Chaines.h"
#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/formats/FichierDBase.h"
#include "importexport/product/SimulationImport.h"
#include "importexport/tables/Familles.h"
#include "importexport/tables/Groupes.h"
#include "importexport/tables/LiensTDOptions.h"
#include "importexport/tables/MatieresPerso.h"
#include "importexport/tables/Matieres.h"
#include "importexport/tables/BaseStatutaire.h"
#include "importexport/tables/Calendriers.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/tables/Cours.h"
#include "importexport/tables/CursusEtModules.h"
#include "importexport/tables/Eleves.h"
#include "importexport/tables/Logisticiens.h"
#include "importexport/tables/Stages.h"
#include "importexport/tables/Parents.h"
#include "importexport/tables/Professeurs.h"
#include "importexport/tables/Promotions.h"
#include "importexport/tables/Salles.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Configuration.h"

namespace ks {

// Each line defines an object named RegistreTables_RS_ followed by the second argument. The rows
// below keep its address and TablesRegistre calls it to get the text.
KS_CHAINE_RESSOURCE(RegistreTables, LibTableMatieres, "Matières")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableCursus, "Cursus et Modules")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableEnseignants, "Enseignants")
KS_CHAINE_RESSOURCE(RegistreTables, LibTablePromotions, "Promotions")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableEtudiants, "Etudiants")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableParents, "Parents")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableGroupes, "Regroupements")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableSalles, "Salles")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableCours, "Cours")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableLiensTDOptions, "Liens entre TD/Options")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableCalendrier, "Calendriers")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableBaseStatutaire, "Base statutaire")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableMatieresPerso, "Matières personnalisées")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableFamilles, "Définition des familles")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableLogisticiens, "Appariteurs")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableEntreprises, "Entreprises")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableMaitresDeStage, "Maîtres de stage")
KS_CHAINE_RESSOURCE(RegistreTables, LibTableStages, "Stages")
KS_CHAINE_RESSOURCE(RegistreTables, LibCapValleyPromotion, "Code promotion (Cap Valley)")
KS_CHAINE_RESSOURCE(RegistreTables, LibCapValleyTDOption, "Code TD ou Option (Cap Valley)")

namespace {

using CondT = TypeConditionTable;
using OEx = TypeOptionsExport;
using OIm = TypeOptionsImport;

// The automatic kinds' reference names, by position.
const std::array<const char*, 16> cNomsExportAuto = {
    "Matieres",       "Enseignants",    "Groupes",      "Promotions",    "Salles",      "Etudiants",
    "Cursus",         "Cours",          "Calendrier",   "BaseStatutaire", "MatieresPerso.", "Parents",
    "Logisticiens",   "Entreprises",    "MaitresDeStage", "Stages"};
// The index is the numeric value of TypeImportAsciiAutomatique, so entries cannot be reordered or
// inserted without the enum. The order differs from the export list: LiensTDOptions sits at 11
// here, which puts Parents at 12 where exports have it at 11. Familles is in neither list and so
// has no automatic kind.
const std::array<const char*, 17> cNomsImportAuto = {
    "Matieres",   "Enseignants",    "Groupes",        "Promotions",   "Salles",         "Etudiants",
    "Cursus",     "Cours",          "Calendrier",     "BaseStatutaire", "MatieresPerso.", "LiensTDOptions",
    "Parents",    "Logisticiens",   "Entreprises",    "MaitresDeStage", "Stages"};

// A row of the registry: reference name, label, default file, switches.
struct TLigneRegistre {
  // The key that ties a row to its branch in LierSupportExport or LierSupportImport, to its
  // options and to its automatic kind. It is compared exactly, including the final dot of
  // "MatieresPerso.".
  const char* NomRef;
  // A pointer to the resource, not its text: the text is fetched when TablesRegistre builds the
  // table.
  const TChaineRessource* Libelle;
  // Empty for the import rows, which have no default file.
  const char* NomFic;
  // Tested against the base's switches each time a view declares its tables, not when the list is
  // built.
  CondT Condition;
};

// Views declare the tables in this order, leaving out those whose condition is not met. A position
// in a view is therefore not an index in this array: without Cursus, Enseignants moves up from 2
// to 1.
const TLigneRegistre cExports[] = {
    {"Matieres", &RegistreTables_RS_LibTableMatieres, "EXP_MATIERE", CondT::Toujours},
    {"Cursus", &RegistreTables_RS_LibTableCursus, "EXP_CURSUS", CondT::Cursus},
    {"Enseignants", &RegistreTables_RS_LibTableEnseignants, "EXP_ENSEIGNANT", CondT::Toujours},
    {"Promotions", &RegistreTables_RS_LibTablePromotions, "EXP_PROMOTION", CondT::Toujours},
    {"Etudiants", &RegistreTables_RS_LibTableEtudiants, "EXP_ETUDIANT", CondT::ParEleves},
    {"Parents", &RegistreTables_RS_LibTableParents, "EXP_PARENT", CondT::ParEleves},
    {"Groupes", &RegistreTables_RS_LibTableGroupes, "EXP_GROUPE", CondT::Toujours},
    {"Salles", &RegistreTables_RS_LibTableSalles, "EXP_SALLE", CondT::Toujours},
    {"Cours", &RegistreTables_RS_LibTableCours, "EXP_COURS", CondT::Toujours},
    {"Calendrier", &RegistreTables_RS_LibTableCalendrier, "EXP_CALENDRIER", CondT::Toujours},
    {"BaseStatutaire", &RegistreTables_RS_LibTableBaseStatutaire, "EXP_BSTATUTAIRE", CondT::CFA},
    {"MatieresPerso.", &RegistreTables_RS_LibTableMatieresPerso, "EXP_MATIEREPERSO", CondT::Toujours},
    {"Familles", &RegistreTables_RS_LibTableFamilles, "EXP_FAMILLE", CondT::Toujours},
    {"Logisticiens", &RegistreTables_RS_LibTableLogisticiens, "EXP_APPARITEUR", CondT::Toujours},
    {"Entreprises", &RegistreTables_RS_LibTableEntreprises, "EXP_ENTREPRISE", CondT::Stages},
    {"MaitresDeStage", &RegistreTables_RS_LibTableMaitresDeStage, "EXP_MAITREDESTAGE", CondT::Stages},
    {"Stages", &RegistreTables_RS_LibTableStages, "EXP_STAGE", CondT::Stages},
};
// Same reference names as the exports, plus LiensTDOptions, which exists for imports alone.
// OptionsImportRegistre also walks this array, so a row added here gets the default import option
// without further work.
const TLigneRegistre cImports[] = {
    {"Matieres", &RegistreTables_RS_LibTableMatieres, "", CondT::Toujours},
    {"Cursus", &RegistreTables_RS_LibTableCursus, "", CondT::Cursus},
    {"Enseignants", &RegistreTables_RS_LibTableEnseignants, "", CondT::Toujours},
    {"Promotions", &RegistreTables_RS_LibTablePromotions, "", CondT::Toujours},
    {"Etudiants", &RegistreTables_RS_LibTableEtudiants, "", CondT::ParEleves},
    {"Parents", &RegistreTables_RS_LibTableParents, "", CondT::ParEleves},
    {"Groupes", &RegistreTables_RS_LibTableGroupes, "", CondT::Toujours},
    {"Salles", &RegistreTables_RS_LibTableSalles, "", CondT::Toujours},
    {"Cours", &RegistreTables_RS_LibTableCours, "", CondT::Toujours},
    {"LiensTDOptions", &RegistreTables_RS_LibTableLiensTDOptions, "", CondT::Toujours},
    {"Calendrier", &RegistreTables_RS_LibTableCalendrier, "", CondT::Toujours},
    {"BaseStatutaire", &RegistreTables_RS_LibTableBaseStatutaire, "", CondT::CFA},
    {"MatieresPerso.", &RegistreTables_RS_LibTableMatieresPerso, "", CondT::Toujours},
    {"Familles", &RegistreTables_RS_LibTableFamilles, "", CondT::Toujours},
    {"Logisticiens", &RegistreTables_RS_LibTableLogisticiens, "", CondT::Toujours},
    {"Entreprises", &RegistreTables_RS_LibTableEntreprises, "", CondT::Stages},
    {"MaitresDeStage", &RegistreTables_RS_LibTableMaitresDeStage, "", CondT::Stages},
    {"Stages", &RegistreTables_RS_LibTableStages, "", CondT::Stages},
};

// Gives all supports one signature, so that its address can be stored in Classe whatever T is. The
// choice between the two ways of creating is made at compile time from T's base class.
template <class T>
std::unique_ptr<TImportExport> CreerSupport(TBaseXi* ABase, bool AAutomatique) {
  // An import receives the automatic flag through the preparation callback. An export ignores
  // AAutomatique here and is told later, by SetTableActivePourExportAutomatique.
  if constexpr (std::is_base_of_v<TImportKS, T>)
    return CreerImportExportPrepare<T>([&](T& AImport) { AImport.SetSurImportAutomatique(AAutomatique); }, ABase);
  else
    return CreerImportExport<T>(ABase);
}

// The supports the product holds, by reference name; the other tables join
// as their supports do.
void LierSupportExport(TypeTableRegistre& ATable) {
  // A name that matches no branch leaves Classe empty, and DeclarerTablesOffertes then skips the
  // table without an error. A new row in cExports thus needs a branch here to appear.
  if (ATable.NomRef == QLatin1String("Salles")) {
    ATable.Classe = &CreerSupport<TExportSalle>;
    ATable.Champs = &TExportSalle::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Matieres")) {
    ATable.Classe = &CreerSupport<TExportMatiere>;
    ATable.Champs = &TExportMatiere::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Familles")) {
    ATable.Classe = &CreerSupport<TExportFamille>;
    ATable.Champs = &TExportFamille::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Cursus")) {
    ATable.Classe = &CreerSupport<TExportCursusEtModules>;
    // The curriculum fields can depend on the base. This form serves when no TBaseXiKS is at hand
    // and passes a null base; the second argument is false for exports and true for imports.
    ATable.Champs = [](bool) { return VueChampsCursusEtModules(nullptr, false); };
    // Takes precedence over Champs when the view works on a TBaseXiKS.
    ATable.ChampsDeLaBase = [](TBaseXiKS* ABase, bool) { return VueChampsCursusEtModules(ABase, false); };
  } else if (ATable.NomRef == QLatin1String("Cours")) {
    ATable.Classe = &CreerSupport<TExportCours>;
    ATable.Champs = &TExportCours::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Etudiants")) {
    ATable.Classe = &CreerSupport<TExportEleve>;
    ATable.Champs = &TExportEleve::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Parents")) {
    ATable.Classe = &CreerSupport<TExportParent>;
    ATable.Champs = &TExportParent::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("BaseStatutaire")) {
    ATable.Classe = &CreerSupport<TExportBaseStatutaire>;
    ATable.Champs = &TExportBaseStatutaire::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Calendrier")) {
    ATable.Classe = &CreerSupport<TExportCalendrier>;
    ATable.Champs = &TExportCalendrier::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Promotions")) {
    ATable.Classe = &CreerSupport<TExportPromotion>;
    ATable.Champs = &TExportPromotion::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Logisticiens")) {
    ATable.Classe = &CreerSupport<TExportLogisticien>;
    ATable.Champs = &TExportLogisticien::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Entreprises")) {
    ATable.Classe = &CreerSupport<TExportEntreprise>;
    // Entreprises and MaitresDeStage share the field list of TExportStage although their supports
    // differ; Stages uses the list of its own support, TExportStagiaire.
    ATable.Champs = &TExportStage::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("MaitresDeStage")) {
    ATable.Classe = &CreerSupport<TExportMaitreDeStage>;
    ATable.Champs = &TExportStage::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Stages")) {
    ATable.Classe = &CreerSupport<TExportStagiaire>;
    ATable.Champs = &TExportStagiaire::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Enseignants")) {
    ATable.Classe = &CreerSupport<TExportProfesseur>;
    ATable.Champs = &TExportProfesseur::ConstruireListeViewChamps;
    // The teachers are the one table given categories; the other branches leave the list as it was
    // constructed.
    ATable.Categories = CategoriesProfesseurs();
  } else if (ATable.NomRef == QLatin1String("Groupes")) {
    ATable.Classe = &CreerSupport<TExportGroupe>;
    ATable.Champs = &TExportGroupe::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("MatieresPerso.")) {
    ATable.Classe = &CreerSupport<TExportMatierePerso>;
    ATable.Champs = &TExportMatierePerso::ConstruireListeViewChamps;
  }
}
// Counterpart of LierSupportExport, with the same rule for a name without a branch. NomRef must
// already be filled when this is called.
void LierSupportImport(TypeTableRegistre& ATable) {
  if (ATable.NomRef == QLatin1String("Salles")) {
    ATable.Classe = &CreerSupport<TImportSalle>;
    // VueChampsSalles takes no argument, so the lambda only adapts it to the signature of Champs
    // and drops the automatic flag. Familles, Promotions, Groupes and LiensTDOptions do the same.
    ATable.Champs = [](bool) { return VueChampsSalles(); };
  } else if (ATable.NomRef == QLatin1String("Matieres")) {
    ATable.Classe = &CreerSupport<TImportMatiere>;
    ATable.Champs = &TImportMatiere::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Familles")) {
    ATable.Classe = &CreerSupport<TImportFamille>;
    ATable.Champs = [](bool) { return VueChampsFamilles(); };
  } else if (ATable.NomRef == QLatin1String("Cursus")) {
    ATable.Classe = &CreerSupport<TImportCursusEtModules>;
    // True asks for the import version of the fields; the null base and the override just below
    // work as they do for the export.
    ATable.Champs = [](bool) { return VueChampsCursusEtModules(nullptr, true); };
    ATable.ChampsDeLaBase = [](TBaseXiKS* ABase, bool) { return VueChampsCursusEtModules(ABase, true); };
  } else if (ATable.NomRef == QLatin1String("Cours")) {
    ATable.Classe = &CreerSupport<TImportCours>;
    ATable.Champs = &TImportCours::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Etudiants")) {
    ATable.Classe = &CreerSupport<TImportEleve>;
    ATable.Champs = &TImportEleve::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Parents")) {
    ATable.Classe = &CreerSupport<TImportParent>;
    ATable.Champs = &TImportParent::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("BaseStatutaire")) {
    ATable.Classe = &CreerSupport<TImportBaseStatutaire>;
    ATable.Champs = &TImportBaseStatutaire::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Calendrier")) {
    ATable.Classe = &CreerSupport<TImportCalendrier>;
    ATable.Champs = &TImportCalendrier::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Promotions")) {
    ATable.Classe = &CreerSupport<TImportPromotion>;
    ATable.Champs = [](bool) { return VueChampsPromotions(); };
  } else if (ATable.NomRef == QLatin1String("Logisticiens")) {
    ATable.Classe = &CreerSupport<TImportLogisticien>;
    ATable.Champs = &TImportLogisticien::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Entreprises")) {
    ATable.Classe = &CreerSupport<TImportEntreprise>;
    // As for exports, companies and internship supervisors take the common list of TImportStage,
    // while Stages has its own.
    ATable.Champs = &TImportStage::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("MaitresDeStage")) {
    ATable.Classe = &CreerSupport<TIMportMaitreDeStage>;
    ATable.Champs = &TImportStage::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Stages")) {
    ATable.Classe = &CreerSupport<TImportStagiaire>;
    ATable.Champs = &TImportStagiaire::ConstruireListeViewChamps;
  } else if (ATable.NomRef == QLatin1String("Enseignants")) {
    ATable.Classe = &CreerSupport<TImportProfesseur>;
    ATable.Champs = &TImportProfesseur::ConstruireListeViewChamps;
    ATable.Categories = CategoriesProfesseurs();
  } else if (ATable.NomRef == QLatin1String("Groupes")) {
    ATable.Classe = &CreerSupport<TImportGroupe>;
    ATable.Champs = [](bool) { return VueChampsGroupes(); };
  } else if (ATable.NomRef == QLatin1String("LiensTDOptions")) {
    // Has no equivalent in LierSupportExport, since cExports holds no such row.
    ATable.Classe = &CreerSupport<TImportLienTdOptions>;
    ATable.Champs = [](bool) { return VueChampsLiensTDOptions(); };
  } else if (ATable.NomRef == QLatin1String("MatieresPerso.")) {
    ATable.Classe = &CreerSupport<TImportMatierePerso>;
    ATable.Champs = &TImportMatierePerso::ConstruireListeViewChamps;
  }
}

// The array is taken by reference so that N is deduced and the loop covers exactly the rows
// written above. ALier is the binding function for the direction, export or import.
template <std::size_t N>
std::vector<TypeTableRegistre> TablesRegistre(const TLigneRegistre (&ALignes)[N], void (*ALier)(TypeTableRegistre&)) {
  std::vector<TypeTableRegistre> tables;
  for (const TLigneRegistre& ligne : ALignes) {
    TypeTableRegistre table;
    table.NomRef = QString::fromLatin1(ligne.NomRef);
    // The text is evaluated here. As the callers keep the resulting list in a static, a label
    // stays as it was at the first call.
    table.Libelle = (*ligne.Libelle)();
    table.NomFic = QString::fromLatin1(ligne.NomFic);
    table.Condition = ligne.Condition;
    // Must come after NomRef is set, because the binding function selects its branch on that name.
    ALier(table);
    tables.push_back(std::move(table));
  }
  return tables;
}

// Null when ABase is null or is not a TBaseXiKS; the caller handles both cases the same way.
TBaseXiKS* BaseKSDuRegistre(TBaseXi* ABase) { return dynamic_cast<TBaseXiKS*>(ABase); }

// Declares the tables of ATables the configuration offers and the product holds.
template <class V, class D>
void DeclarerTablesOffertes(TBaseXi* ABase, const std::vector<TypeTableRegistre>& ATables, bool AAutomatique,
                            const std::function<bool()>& AAutomatiqueCourant, D&& ADeclarer) {
  // A null result is accepted: the switches then take their default values and the field lists
  // come from Champs instead of ChampsDeLaBase.
  TBaseXiKS* base = BaseKSDuRegistre(ABase);
  const TypeInterrupteursTables interrupteurs = InterrupteursTables(base ? base->ParametresConfiguration() : nullptr);
  for (const TypeTableRegistre& table : ATables) {
    // Classe is tested first, which also guards the call to Champs further down: the binding
    // functions set the two together.
    if (!table.Classe || !ConditionTableRemplie(table.Condition, interrupteurs)) continue;
    // Copied so that the lambda below holds its own function and no reference to the loop's table.
    auto classe = table.Classe;
    // Two automatic flags with different timing. AAutomatique is used at once, to build the field
    // list; AAutomatiqueCourant is kept in the lambda and called each time a support is created,
    // so it gives the state of the view at that moment.
    ADeclarer(table, [classe, AAutomatiqueCourant](TBaseXi* ABaseXi) { return classe(ABaseXi, AAutomatiqueCourant()); },
              table.ChampsDeLaBase && base ? table.ChampsDeLaBase(base, AAutomatique) : table.Champs(AAutomatique));
  }
}

// Inverse of the NomRef...Automatique functions: from a reference name to the enum's numeric
// value. "Parents" gives 11 with the export names and 12 with the import names; "Familles" gives
// -1 with both.
template <std::size_t N, class E>
int32_t PositionParNomAutomatique(const std::array<const char*, N>& ANoms, const QString& ANomRef) {
  // The comparison is exact and the first match wins; an empty name matches nothing, as no entry
  // is empty.
  for (std::size_t i = 0; i < N; ++i)
    if (ANomRef == QLatin1String(ANoms[i])) return int32_t(i);
  return -1;
}

}  // namespace

// Reads the configuration afresh on each call, so views declared after a change of settings see
// the new values. A null configuration gives a default TypeInterrupteursTables.
TypeInterrupteursTables InterrupteursTables(IParametresConfiguration* AConfiguration) {
  if (!AConfiguration) return {};
  // The values are positional and must follow the member order of TypeInterrupteursTables.
  return {AConfiguration->GetModulesEtCursusActives(), AConfiguration->GetGestionParEleves(),
          AConfiguration->GetCFAActive(), AConfiguration->GetGestionDesStages()};
}

// Decides whether a row is offered, from its condition and the switches alone.
bool ConditionTableRemplie(TypeConditionTable ACondition, const TypeInterrupteursTables& AInterrupteurs) {
  switch (ACondition) {
    case CondT::Toujours: return true;
    case CondT::Cursus: return AInterrupteurs.ModulesEtCursus;
    case CondT::ParEleves: return AInterrupteurs.GestionParEleves;
    case CondT::CFA: return AInterrupteurs.CFA;
    // Internships need both switches. With GestionDesStages on but GestionParEleves off,
    // Entreprises, MaitresDeStage and Stages all stay hidden.
    case CondT::Stages: return AInterrupteurs.GestionParEleves && AInterrupteurs.GestionDesStages;
  }
  // Reached by a value without a case above: the table is then not offered.
  return false;
}

// Built on the first call and kept until the program ends, so the reference may be held. The list
// is complete and independent of any base; the filtering by configuration happens in
// DeclarerTablesOffertes.
const std::vector<TypeTableRegistre>& TablesExportRegistre() {
  static const std::vector<TypeTableRegistre> tables = TablesRegistre(cExports, &LierSupportExport);
  return tables;
}
// Same lifetime and same absence of filtering as the export list.
const std::vector<TypeTableRegistre>& TablesImportRegistre() {
  static const std::vector<TypeTableRegistre> tables = TablesRegistre(cImports, &LierSupportImport);
  return tables;
}

// Maps each export reference name to the options its table accepts. It is built once and shared; a
// view copies it in DeclarerTables.
const std::map<QString, TSetOptionsExport>& OptionsExportRegistre() {
  static const std::map<QString, TSetOptionsExport> options = [] {
    // The common set, given below to the four tables that need nothing else.
    const TSetOptionsExport base{OEx::toeAvecListe, OEx::toeFamilles, OEx::toeDureeEnDecimal};
    std::map<QString, TSetOptionsExport> o;
    o[QStringLiteral("Cours")] = {OEx::toeAvecListe,          OEx::toeFamilles,        OEx::toeDureeEnDecimal,
                                  OEx::toeDeployerRessource,  OEx::toeNomCompletTDOptions, OEx::toeDetailParSeance,
                                  OEx::toeChampsCapValey,     OEx::toeDomaine,         OEx::toeAvecNomGroupeSalle};
    for (const char* nom : {"Matieres", "Enseignants", "Promotions", "Salles"}) o[QString::fromLatin1(nom)] = base;
    // Takes toeFamillesSaufLignes where the common set has toeFamilles.
    o[QStringLiteral("Cursus")] = {OEx::toeAvecListe, OEx::toeFamillesSaufLignes, OEx::toeDureeEnDecimal};
    o[QStringLiteral("Etudiants")] = {OEx::toeAvecListe, OEx::toeFamilles, OEx::toeNomCompletTDOptions,
                                      OEx::toeUniquementPromotion};
    o[QStringLiteral("Groupes")] = {OEx::toeAvecListe, OEx::toeDureeEnDecimal, OEx::toeDeployerRessource};
    o[QStringLiteral("BaseStatutaire")] = {OEx::toeDureeEnDecimal};
    for (const char* nom : {"Familles", "Logisticiens", "Stages"}) o[QString::fromLatin1(nom)] = {OEx::toeAvecListe};
    for (const char* nom : {"Entreprises", "MaitresDeStage"})
      o[QString::fromLatin1(nom)] = {OEx::toeAvecListe, OEx::toeFamilles};
    // An empty entry reads the same as a missing one in GetOptionsActivesTableCourante; these
    // names are listed so that each row of cExports has its entry.
    for (const char* nom : {"Parents", "Calendrier", "MatieresPerso."}) o[QString::fromLatin1(nom)] = {};
    return o;
  }();
  return options;
}

// Same role for imports, but filled by default and then corrected, so the order of the steps below
// matters.
const std::map<QString, TSetOptionsImport>& OptionsImportRegistre() {
  static const std::map<QString, TSetOptionsImport> options = [] {
    std::map<QString, TSetOptionsImport> o;
    // Every import row first receives toiAvecListe; the assignments that follow replace the whole
    // set and do not add to it.
    for (const TLigneRegistre& ligne : cImports) o[QString::fromLatin1(ligne.NomRef)] = {OIm::toiAvecListe};
    // These tables lose the default: Cursus, for example, goes from toiAvecListe to no option at
    // all.
    for (const char* nom : {"Cursus", "Parents", "Groupes", "Calendrier", "BaseStatutaire", "MatieresPerso."})
      o[QString::fromLatin1(nom)] = {};
    o[QStringLiteral("Etudiants")] = {OIm::toiAvecListe, OIm::toiAffectationEtudiant};
    // Replaces the default too, so LiensTDOptions keeps toiModeCreation and no longer has
    // toiAvecListe.
    o[QStringLiteral("LiensTDOptions")] = {OIm::toiModeCreation};
    return o;
  }();
  return options;
}

// A value beyond the 16 names gives an empty string. A negative one does as well, since the
// conversion to size_t makes it very large. The empty name matches no table, so the activation
// that asked for it returns false.
QString NomRefExportAutomatique(TypeExportAsciiAutomatique AType) {
  const std::size_t i = std::size_t(AType);
  return i < cNomsExportAuto.size() ? QString::fromLatin1(cNomsExportAuto[i]) : QString();
}
// Same bounds rule, over 17 names.
QString NomRefImportAutomatique(TypeImportAsciiAutomatique AType) {
  const std::size_t i = std::size_t(AType);
  return i < cNomsImportAuto.size() ? QString::fromLatin1(cNomsImportAuto[i]) : QString();
}

// ---------------------------------------------------------------------------
// Exports

KS_CLASSE_DEFINIE(TViewExportBaseKS)

TViewExportBaseKS::TViewExportBaseKS(TBaseXi* ABaseXi, bool AAutomatique)
    : TViewExportBase(ABaseXi), FSurModeAutomatique(AAutomatique) {}

// Makes the filtered registry known to the base class. The activation and option methods below
// search what was declared here, so they find nothing before it has run.
void TViewExportBaseKS::DeclarerTables() {
  FViewOptions = OptionsExportRegistre();
  // The field lists follow the mode the view was constructed with. The lambda that always returns
  // false fills the creation flag, which CreerSupport ignores for exports.
  DeclarerTablesOffertes<TViewExportBaseKS>(
      FBase, TablesExportRegistre(), FSurModeAutomatique, [] { return false; },
      [this](const TypeTableRegistre& ATable, TypeClasseImportExport AClasse,
             std::vector<TypeViewImportExportChamp> AChamps) {
        // The row's default file name is passed on here; the import view passes an empty one.
        DeclarerTable(ATable.NomRef, ATable.Libelle, std::move(AClasse), std::move(AChamps), ATable.Categories,
                      ATable.NomFic);
      });
}

// A position out of range, such as the -1 of a failed search, is ignored and the current table
// stays active.
void TViewExportBaseKS::SetTableActive(int32_t APosition) {
  if (APosition < 0 || APosition >= GetNombreTables()) return;
  TViewExportBase::SetTableActive(APosition);
}

// Gives an empty set both when no table is active and when the active one has no entry in
// FViewOptions.
TSetOptionsExport TViewExportBaseKS::GetOptionsActivesTableCourante() const {
  if (!ViewTable()) return {};
  const auto trouve = FViewOptions.find(GetNomRefTableCourante());
  return trouve == FViewOptions.end() ? TSetOptionsExport{} : trouve->second;
}

// Activates the table of an automatic kind and switches its support to automatic mode. False means
// that the kind has no name, that the configuration does not offer its table, or that the support
// is not a TExportKS.
bool TViewExportBaseKS::SetTableActivePourExportAutomatique(TypeExportAsciiAutomatique AType) {
  // Both flags are cleared before the search, so they are reset even when the method returns
  // false.
  FSurAffichageServices = false;
  FSurRecapitulatifCours = false;
  const QString nom = NomRefExportAutomatique(AType);
  int32_t position = -1;
  // The search runs over the declared tables, since the position in the enum says nothing of the
  // position in this view.
  for (int32_t i = 0; i < GetNombreTables(); ++i)
    if (FListeDescTable[std::size_t(i)].NomRef == nom) position = i;
  if (position < 0) return false;
  SetTableActive(position);
  // Read after SetTableActive, because Table() gives the support of the table that is now active.
  auto* export_ = dynamic_cast<TExportKS*>(Table());
  if (!export_) return false;
  export_->SetSurExportAutomatique(true);
  SetNombreDeLignes(true);
  return true;
}

namespace {
// Reference names, in the order in which InitialiserCapValley selects them. The last two are not
// part of the course fields: they are added to the view just before the selection.
const char* const cColonnesCapValley[] = {"DTDEBUT", "HRDEBUT", "HRFIN", "Code_MAT", "NomPerso_ENS",
                                          "NOMO_SAL", "CV_DIP_CODE", "CV_TDOPT_CODE"};
}  // namespace

// Switches the course table to the Cap Valley columns, or back. It does nothing unless Cours is
// the active table. TViewExportCibleKS::InitialiserCapValley sets the matching file format.
void TViewExportBaseKS::InitialiserCapValley(bool AValeur) {
  TViewImportExportTable* vue = ViewTable();
  if (!vue || GetNomRefTableCourante() != QLatin1String("Cours")) return;
  // May be null when the field is absent or of another type; the format steps are then skipped and
  // the columns are still handled.
  auto* profs = dynamic_cast<TChampExportRessources*>(Table()->ChercherChampParNomRef(QStringLiteral("Profs")));
  if (!AValeur) {
    // Clears the display format that the activation sets at the end of this method.
    if (profs) profs->SetFormat({});
    RelireCapValley(false);
    return;
  }
  // Has to precede the loop, which selects a column only if the view already knows its field.
  vue->AjouterChamps(std::vector<TypeViewImportExportChamp>{
      {QStringLiteral("CV_DIP_CODE"), RegistreTables_RS_LibCapValleyPromotion(), 255},
      {QStringLiteral("CV_TDOPT_CODE"), RegistreTables_RS_LibCapValleyTDOption(), 255}});
  vue->SetChoixTous(false);
  for (const char* nom : cColonnesCapValley) {
    // The view identifies a field by its path, not by its reference name. A name without a path,
    // or whose path is not among the view's fields, is passed over silently.
    const QString chemin = Table()->GetPathChampParNomRef(QString::fromLatin1(nom));
    if (!chemin.isEmpty() && vue->GetPositionChampParNom(chemin) >= 0) vue->SetExportChampParNom(chemin);
  }
  if (profs) profs->SetFormat({TypeParametreAffichage::PAI_Nom, TypeParametreAffichage::PAI_Prenom});
}

// Adds or removes the two Cap Valley fields alone, leaving the other columns and the teacher
// format untouched. It works on the active table without checking which one it is.
void TViewExportBaseKS::RelireCapValley(bool AValeur) {
  TViewImportExportTable* vue = ViewTable();
  if (!vue) return;
  const QString promotion = QStringLiteral("CV_DIP_CODE"), tdOption = QStringLiteral("CV_TDOPT_CODE");
  if (AValeur) {
    // Already exported, so a repeated call does not add the two fields again.
    if (vue->GetPositionExportParNom(promotion) >= 0) return;
    vue->AjouterChamps(std::vector<TypeViewImportExportChamp>{
        {promotion, RegistreTables_RS_LibCapValleyPromotion(), 255},
        {tdOption, RegistreTables_RS_LibCapValleyTDOption(), 255}});
    // The tests cover each field separately, so one that is missing or already chosen does not
    // prevent the other from being selected.
    for (const QString& nom : {promotion, tdOption})
      if (vue->GetPositionChampParNom(nom) >= 0 && vue->GetPositionExportParNom(nom) < 0) vue->SetExportChampParNom(nom);
    return;
  }
  // Without the promotion code among the exported columns there is nothing to take back, and the
  // call has no effect.
  if (vue->GetPositionExportParNom(promotion) >= 0) {
    vue->SetNotExportChampParPositionExport(vue->GetPositionExportParNom(promotion));
    // The position is looked up only now because removing the promotion column may have shifted
    // it.
    if (vue->GetPositionExportParNom(tdOption) >= 0)
      vue->SetNotExportChampParPositionExport(vue->GetPositionExportParNom(tdOption));
    // The removal is by count, so the two fields must still be the last ones added to the view.
    // They are deselected above before they disappear.
    if (vue->GetPositionChampParNom(promotion) >= 0) vue->SupprimerLesDerniersChamps(2);
  }
}

// A table without an automatic kind, such as Familles, answers teaCours; the result alone
// therefore does not prove that Cours is active.
TypeExportAsciiAutomatique TViewExportBaseKS::GetTypeExportAutoTableCourante() const {
  const int32_t i = PositionParNomAutomatique<16, TypeExportAsciiAutomatique>(cNomsExportAuto, GetNomRefTableCourante());
  return i < 0 ? TypeExportAsciiAutomatique::teaCours : TypeExportAsciiAutomatique(i);
}

// ---------------------------------------------------------------------------
// Imports

KS_CLASSE_DEFINIE(TViewImportBaseKS)

TViewImportBaseKS::TViewImportBaseKS(TBaseXi* ABaseXi, bool AAutomatique)
    : TViewImportBase(ABaseXi), FSurModeAutomatique(AAutomatique) {}

void TViewImportBaseKS::DeclarerTables() {
  FViewOptions = OptionsImportRegistre();
  // The field lists are always the non-automatic ones here. The creation flag is read through this
  // when a support is created, so it follows both the mode of the view and an automatic activation
  // in progress.
  DeclarerTablesOffertes<TViewImportBaseKS>(
      FBase, TablesImportRegistre(), false, [this] { return FSurModeAutomatique || FActivationAutomatique; },
      [this](const TypeTableRegistre& ATable, TypeClasseImportExport AClasse,
             std::vector<TypeViewImportExportChamp> AChamps) {
        DeclarerTable(ATable.NomRef, ATable.Libelle, std::move(AClasse), std::move(AChamps), ATable.Categories,
                      QString());
      });
}

// Same rule as for exports: no active table or no entry gives an empty set.
TSetOptionsImport TViewImportBaseKS::GetOptionsActivesTableCourante() const {
  if (!ViewTable()) return {};
  const auto trouve = FViewOptions.find(GetNomRefTableCourante());
  return trouve == FViewOptions.end() ? TSetOptionsImport{} : trouve->second;
}

// Import counterpart of the automatic activation, with the same three reasons to return false.
// Here the flag must also be visible while the support is being created.
bool TViewImportBaseKS::SetTableActivePourImportAutomatique(TypeImportAsciiAutomatique AType) {
  const QString nom = NomRefImportAutomatique(AType);
  int32_t position = -1;
  for (int32_t i = 0; i < GetNombreTables(); ++i)
    if (FListeDescTable[std::size_t(i)].NomRef == nom) position = i;
  if (position < 0) return false;
  // Raised around SetTableActive alone: a support created during that call gets the automatic flag
  // from CreerSupport, and those created afterwards depend again on FSurModeAutomatique.
  FActivationAutomatique = true;
  SetTableActive(position);
  FActivationAutomatique = false;
  // The flag is then set on the support itself, so the result does not depend on when that support
  // was created.
  auto* import = dynamic_cast<TImportKS*>(Table());
  if (!import) return false;
  import->SetSurImportAutomatique(true);
  return true;
}

// Falls back to tiaEnseignant, where exports fall back to teaCours; Familles is again a table that
// takes this path.
TypeImportAsciiAutomatique TViewImportBaseKS::GetTypeImportAutoTableCourante() const {
  const int32_t i = PositionParNomAutomatique<17, TypeImportAsciiAutomatique>(cNomsImportAuto, GetNomRefTableCourante());
  return i < 0 ? TypeImportAsciiAutomatique::tiaEnseignant : TypeImportAsciiAutomatique(i);
}

// Both arguments are ignored: the choice is always the teachers' table, or -1 if it is not
// declared.
int32_t TViewImportBaseKS::ChoisirTableSelonContexte(const QString&, const QString&) const {
  for (int32_t i = 0; i < GetNombreTables(); ++i)
    if (FListeDescTable[std::size_t(i)].NomRef == QLatin1String("Enseignants")) return i;
  return -1;
}

// ---------------------------------------------------------------------------
// Targets

KS_CLASSE_DEFINIE(TViewExportCibleKS)

TViewExportCibleKS::TViewExportCibleKS() : FOptionsFormat(std::make_unique<TOptionsFormatExportKS>()) {}
// Destroying FOptionsFormat requires the complete type TOptionsFormatExportKS, which is known
// here.
TViewExportCibleKS::~TViewExportCibleKS() = default;

// Creates the writer for the chosen target. A preview keeps the separated text and XML writers but
// replaces the other known targets by fixed-width text. An unknown target gives null, which the
// caller has to expect.
std::unique_ptr<TCibleExport> TViewExportCibleKS::InitCibleExport(TStream& AStream, TViewImportExportTable& AViewTable,
                                                                  bool APreview) {
  // UTF-8 is the default and remains for any FEncodage other than the two tested below.
  TEncodage* encodage = TEncodage::UTF8();
  if (FEncodage == TypeEncodageFichier::TEF_Unicode) encodage = TEncodage::Unicode();
  if (FEncodage == TypeEncodageFichier::TEF_ANSI) encodage = TEncodage::ANSI();
  switch (FTypeCible) {
    case TypeCibleExport::tceTexteAvecSeparateur: {
      // A tab would be invisible in a preview, so it is shown there as the character 00BB; the
      // real export keeps the tab, and other separators are never changed.
      const QChar separateur = APreview && FSeparateur == u'\t' ? QChar(0x00BB) : FSeparateur;
      auto cible = std::make_unique<TCibleExportTxt>(AStream, encodage, separateur, *FOptionsFormat);
      cible->SetAvecEntete(FAvecEntete);
      return cible;
    }
    case TypeCibleExport::tceXML:
      // XML requires one column per list item. The setting is written to the view's own options,
      // so it remains after this call.
      FOptionsFormat->SetOptionListe(TypeFormatExportListe::tfelUneParColonne);
      return std::make_unique<TCibleExportTxtXML>(AStream, encodage, *FOptionsFormat);
    // These four leave the switch because the preview test below must come before the choice
    // between them.
    case TypeCibleExport::tceTexteLongueurFixe:
    case TypeCibleExport::tceDBASE:
    case TypeCibleExport::tceClipboard:
    case TypeCibleExport::tceSimulation:
      break;
    default:
      return nullptr;
  }
  // With APreview true, tceDBASE, tceClipboard and tceSimulation also end here and produce
  // readable text in the stream.
  if (FTypeCible == TypeCibleExport::tceTexteLongueurFixe || APreview) {
    auto cible = std::make_unique<TCibleExportTxtColonnesFixes>(AStream, encodage, *FOptionsFormat);
    // The column widths come from the fields of the view, so they must be set before anything is
    // written.
    cible->SetTableLongueur(AViewTable.ListeViewChamps());
    cible->SetAvecEntete(FAvecEntete);
    return cible;
  }
  if (FTypeCible == TypeCibleExport::tceDBASE) {
    auto cible = std::make_unique<TCibleExportDBase>(AStream, *FOptionsFormat);
    cible->SetTableLongueur(AViewTable.ListeViewChamps());
    return cible;
  }
  // Writes to the clipboard, hence no stream; the separator, encoding and header settings are not
  // passed on either.
  if (FTypeCible == TypeCibleExport::tceClipboard)
    return std::make_unique<TCibleExportClipBoard>(*FOptionsFormat);
  // Only tceSimulation outside a preview is left at this point.
  return std::make_unique<TCibleExportSimul>(*FOptionsFormat);
}

// Forces the file format that goes with the Cap Valley columns. Passing false lowers
// ExportCapValley and nothing else: the target, separator and options set by an earlier activation
// keep their values.
void TViewExportCibleKS::InitialiserCapValley(bool AValeur) {
  FOptionsFormat->ExportCapValley = AValeur;
  if (!AValeur) return;
  FTypeCible = TypeCibleExport::tceTexteAvecSeparateur;
  FSeparateur = u'\t';
  FAvecEntete = false;
  TOptionsFormatExportKS& o = *FOptionsFormat;
  o.SetDureeEnDecimal(false);
  o.DeployerLesRessources = true;
  o.DetailParSeance = true;
  o.NomCompletTDOptions = false;
  o.UniquementPromotion = false;
  // Surname and first name without title, in line with the PAI_Nom and PAI_Prenom format given to
  // the Profs field by the table view.
  o.ProfPersoAvecCivilite = false;
  o.ProfPersoAvecNom = true;
  o.ProfPersoAvecPrenom = true;
  o.AvecNomGroupeSalle = false;
}

// The base class and the format options read the same tree, so their property names share one
// space.
void TViewExportCibleKS::LireOptions(const TProprietes& AProprietes) {
  TViewExportCible::LireOptions(AProprietes);
  // The format options only read the tree.
  FOptionsFormat->LireOptions(const_cast<TProprietes&>(AProprietes));
}

// Writes in the same two steps as LireOptions reads; an option added to one side needs its
// counterpart in the other.
void TViewExportCibleKS::EcrireOptions(TProprietes& AProprietes) const {
  TViewExportCible::EcrireOptions(AProprietes);
  FOptionsFormat->EcrireOptions(AProprietes);
}

}  // namespace ks
