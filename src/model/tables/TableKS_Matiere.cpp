#include "model/tables/TableKS_Matiere.h"

#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMatiere, Ident, CodeMatiere, Identifiant, Libelle, NomComplet, CoeffCCCA, MaxHeuresJour,
               MaxHeuresHebdo, CouleurMatiere, EstPublie, NonImprimable, Proprietaire)

const TSchemaTable& TXiMatiere_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMatiere"),
      .Index = {IndexUnique({"Libelle", "CodeMatiere"}), IndexNonUnique({"CodeMatiere", "Libelle"}),
                IndexNonUnique({"NomComplet", "Libelle", "CodeMatiere"}), IndexNonUnique({"Identifiant"}),
                IndexNonUnique({"Proprietaire", "Libelle", "CodeMatiere"}),
                IndexNonUnique({"CouleurMatiere", "Libelle", "CodeMatiere"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur"},
      // A lost user copy leaves its subjects without owner: they are not deleted.
      .Correcteurs = {CorrecteurZero("Proprietaire")},
  };
  return schema;
}

void TXiMatiere::InitialiserNouveau(TypeMatiere& ARecord) {
  TXiMatiere_Base::InitialiserNouveau(ARecord);
  ARecord.EstPublie = true;
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
  ARecord.CouleurMatiere = CouleurGrise;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMatiere)

}  // namespace ks
