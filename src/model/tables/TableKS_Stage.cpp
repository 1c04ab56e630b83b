/*
 * Describes the internship table and the four tables around it, and holds the operations that need
 * more than one index lookup. Periods, documents and benefit links each name an internship by
 * number, and the links also name a benefit. A document's path is built by checking the internship
 * in the kept table, turning its number into its Ident and appending the verified file name. The
 * methods reach indexes and kept tables by position, so the order of the lists in each schema
 * matters.
 */
#include "model/tables/TableKS_Stage.h"

#include <algorithm>

#include "core/system/CheminsSousRacine.h"
#include "model/parametres/ConfigurationModele.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeStage, Ident, NumeroEtudiant, NumeroEntreprise, NumeroMaitreDeStage, Sujet, NumeroEnseignantTuteur,
               NumeroEnseignantResponsable, RemunerationMensuelle, Devise)
KS_TYPE_RECORD_DEFINIE(TypeDatesDeStage, Ident, NumeroStage, DateDebut, DateFin)
KS_TYPE_RECORD_DEFINIE(TypeDocumentDeStage, Ident, NumeroStage, NumeroFichierExterne, PathOriginalSurClient)
KS_TYPE_RECORD_DEFINIE(TypeAvantageEnNature, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeRelationStageAvantageEnNature, Ident, NumeroStage, NumeroAvantageEnNature)

const TSchemaTable& TXiStage_Base::Schema() {
  // The header's lookups use Index(0) to Index(2), so new indexes belong at the end. The first one
  // serves both the full triple and, by its leading field, all internships of a student. Both
  // teacher fields refer to TXiRessource, hence four kept tables for five references. The
  // references that accept 0 get CorrecteurZero; NumeroEtudiant refuses 0, so it gets
  // CorrecteurSuppression instead.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiStage"),
      .Index = {IndexUnique({"NumeroEtudiant", "NumeroEntreprise", "NumeroMaitreDeStage"}),
                IndexNonUnique({"NumeroEntreprise"}), IndexNonUnique({"NumeroMaitreDeStage"}),
                IndexNonUnique({"NumeroEnseignantResponsable"}), IndexNonUnique({"NumeroEnseignantTuteur"})},
      .References = {Reference("NumeroEtudiant", "TXiEleve", ZeroRefuse),
                     Reference("NumeroEntreprise", "TXiEntreprise", ZeroAutorise),
                     Reference("NumeroMaitreDeStage", "TXiMaitreDeStage", ZeroAutorise),
                     Reference("NumeroEnseignantResponsable", "TXiRessource", ZeroAutorise),
                     Reference("NumeroEnseignantTuteur", "TXiRessource", ZeroAutorise)},
      .TablesGardees = {"TXiEleve", "TXiEntreprise", "TXiMaitreDeStage", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroEtudiant"), CorrecteurZero("NumeroEntreprise"),
                      CorrecteurZero("NumeroMaitreDeStage"), CorrecteurZero("NumeroEnseignantTuteur"),
                      CorrecteurZero("NumeroEnseignantResponsable")},
  };
  return schema;
}

void TXiStage::InitialiserNouveau(TypeStage& ARecord) {
  TXiStage_Base::InitialiserNouveau(ARecord);
  // Set after the base initialisation so that this value is the one that stays; without a
  // configuration the base's value is kept.
  if (FConfiguration) ARecord.Devise = FConfiguration->DeviseCoutHoraire();
}

const TSchemaTable& TXiDatesDeStage_Base::Schema() {
  // Neither index is unique, so an internship may have several periods, even with the same start
  // date. IdentsParStage relies on NumeroStage being at position 1.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDatesDeStage"),
      .Index = {IndexNonUnique({"DateDebut"}), IndexNonUnique({"NumeroStage"})},
      .References = {Reference("NumeroStage", "TXiStage", ZeroRefuse)},
      .TablesGardees = {"TXiStage"},
      .Correcteurs = {CorrecteurSuppression("NumeroStage")},
  };
  return schema;
}

const TSchemaTable& TXiDocumentDeStage_Base::Schema() {
  // CheminDocument fetches TXiStage as TableGardee(1), so it must stay second among the kept
  // tables.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDocumentDeStage"),
      .Index = {IndexNonUnique({"NumeroStage"}), IndexNonUnique({"NumeroFichierExterne"})},
      .References = {Reference("NumeroFichierExterne", "TXiFichierExterne", ZeroRefuse),
                     Reference("NumeroStage", "TXiStage", ZeroRefuse)},
      .TablesGardees = {"TXiFichierExterne", "TXiStage"},
      .Correcteurs = {CorrecteurSuppression("NumeroStage"), CorrecteurSuppression("NumeroFichierExterne")},
  };
  return schema;
}

void TXiDocumentDeStage_Base::CheminDocument(uint32_t ANumeroStage, const QString& ANomFichier, QString& AChemin) {
  // Emptied before the checks, so the caller holds no stale path if either exception is thrown.
  AChemin.clear();
  TXiClientServeur_* stages = TableGardee(1);
  // The exception carries the internship table, or this table when no internship table is kept.
  if (!stages || ANumeroStage == 0 || !stages->ArticleExiste(ANumeroStage))
    throw EExceptionArticleInexistant(stages ? stages : this, ANumeroStage);
  // The folder is named after the Ident, not the row number, so the number is converted first.
  AChemin = CheminDocumentDeStage(stages->IdentDepuisNumero(ANumeroStage), ANomFichier);
}

QString TXiDocumentDeStage_Base::CheminDocumentDeStage(uint32_t AIdentStage, const QString& ANomFichier) {
  // The name is verified before a path is returned: 12 and "plan.pdf" give "12\plan.pdf", while a
  // refused name throws and yields nothing.
  return QString::number(AIdentStage) + u'\\' + VerifierNomFichierSimple(ANomFichier);
}

const TSchemaTable& TXiAvantageEnNature_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAvantageEnNature"),
      .Index = {IndexUnique({"Libelle"})},
  };
  return schema;
}

const TSchemaTable& TXiRelationStageAvantageEnNature_Base::Schema() {
  // The unique pair prevents linking the same benefit twice to one internship. Its leading field
  // also serves IdentsParStage, and the second index serves the search from the benefit's side.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationStageAvantageEnNature"),
      .Index = {IndexUnique({"NumeroStage", "NumeroAvantageEnNature"}), IndexNonUnique({"NumeroAvantageEnNature"})},
      .References = {Reference("NumeroAvantageEnNature", "TXiAvantageEnNature", ZeroRefuse),
                     Reference("NumeroStage", "TXiStage", ZeroRefuse)},
      .TablesGardees = {"TXiAvantageEnNature", "TXiStage"},
      .Correcteurs = {CorrecteurSuppression("NumeroStage"), CorrecteurSuppression("NumeroAvantageEnNature")},
  };
  return schema;
}

TCardinalDynArray TXiRelationStageAvantageEnNature_Base::NumerosAvantagesDuStage(uint32_t ANumeroStage) {
  TCardinalDynArray avantages;
  // Each link is read to replace its own number by the benefit's: links 4 and 9 holding benefits 7
  // and 2 give 2 and 7 once sorted. An internship without links gives an empty array.
  for (uint32_t lien : IdentsParStage(ANumeroStage)) avantages.push_back(Lire(lien).NumeroAvantageEnNature);
  std::sort(avantages.begin(), avantages.end());
  return avantages;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeStage)
KS_TABLE_INSTANCES(TypeDatesDeStage)
KS_TABLE_INSTANCES(TypeDocumentDeStage)
KS_TABLE_INSTANCES(TypeAvantageEnNature)
KS_TABLE_INSTANCES(TypeRelationStageAvantageEnNature)

}  // namespace ks
