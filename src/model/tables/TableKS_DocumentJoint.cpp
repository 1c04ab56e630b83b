/*
 * Declares the tables of attached documents and of their links to progression contents, and builds
 * the relative path under which a new document's file is stored. CheminRelatifDuFichier checks the
 * resource and turns its number into its Ident, then CheminRelatifDocumentJoint checks the name
 * and joins the two.
 */
#include "model/tables/TableKS_DocumentJoint.h"

#include "core/system/CheminsSousRacine.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeDocumentJoint, Ident, NumeroRessource, NumeroFichierExterne, PathOriginalSurClient)
KS_TYPE_RECORD_DEFINIE(TypeRelationDocumentJoint, Ident, NumeroProgrammeContenu, NumeroDocumentJoint)

const TSchemaTable& TXiDocumentJoint_Base::Schema() {
  // Positions matter in two lists: the header searches by Index(0) for the resource and Index(1)
  // for the external file, and CheminRelatifDuFichier takes TXiRessource as TableGardee(1).
  // Inserting an entry before these shifts them without a compile error.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDocumentJoint"),
      .Index = {IndexNonUnique({"NumeroRessource"}), IndexNonUnique({"NumeroFichierExterne"})},
      .References = {Reference("NumeroFichierExterne", "TXiFichierExterne", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiFichierExterne", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroFichierExterne")},
  };
  return schema;
}

void TXiDocumentJoint_Base::CheminRelatifDuFichier(uint32_t ANumeroRessource, const QString& ANom, QString& AChemin) {
  // Emptied before the checks, so a refusal leaves no path from an earlier call in the caller's
  // string.
  AChemin.clear();
  TXiClientServeur_* ressources = TableGardee(1);
  // The order protects the call to ArticleExiste, which needs a table. When the resource table is
  // absent, the exception carries this table instead.
  if (!ressources || ANumeroRessource == 0 || !ressources->ArticleExiste(ANumeroRessource))
    throw EExceptionArticleInexistant(ressources ? ressources : this, ANumeroRessource);
  AChemin = CheminRelatifDocumentJoint(ressources->IdentDepuisNumero(ANumeroRessource), ANom);
}

QString TXiDocumentJoint_Base::CheminRelatifDocumentJoint(uint32_t AIdentRessource, const QString& ANom) {
  // Ident 42 and the name plan.pdf give 42\plan.pdf. The separator is a backslash whatever the
  // platform, and a refused name throws before any path is returned.
  return QString::number(AIdentRessource) + u'\\' + VerifierNomFichierSimple(ANom);
}

const TSchemaTable& TXiRelationDocumentJoint_Base::Schema() {
  // The unique pair allows one link at most between a document and a content. The document comes
  // first in it, so the same index also finds the links of one document; the search by content
  // needs the second index.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDocumentJoint"),
      .Index = {IndexUnique({"NumeroDocumentJoint", "NumeroProgrammeContenu"}),
                IndexNonUnique({"NumeroProgrammeContenu"})},
      .References = {Reference("NumeroDocumentJoint", "TXiDocumentJoint", ZeroRefuse),
                     Reference("NumeroProgrammeContenu", "TXiProgrammeContenu", ZeroRefuse)},
      .TablesGardees = {"TXiDocumentJoint", "TXiProgrammeContenu"},
      .Correcteurs = {CorrecteurSuppression("NumeroProgrammeContenu"), CorrecteurSuppression("NumeroDocumentJoint")},
  };
  return schema;
}

void TXiRelationDocumentJoint_Base::DocumentsJointsDuProgrammeContenu(uint32_t ANumeroProgrammeContenu,
                                                                     TCardinalDynArray& ANumeros) {
  ANumeros.clear();
  // The index yields link numbers, so each link is read to get its document. A document cannot
  // appear twice, since its pair with this content is unique.
  for (uint32_t lien : TrouverNumeros(Index(1), ANumeroProgrammeContenu)) ANumeros.push_back(Lire(lien).NumeroDocumentJoint);
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeDocumentJoint)
KS_TABLE_INSTANCES(TypeRelationDocumentJoint)

}  // namespace ks
