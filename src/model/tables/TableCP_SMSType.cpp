/*
 * Describes how the SMS and mail template tables are indexed, and empties the SMS one along with
 * its protected marks. The header's lookups pick an index by its position in these lists.
 */
#include "model/tables/TableCP_SMSType.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSMSType, Ident, _OrigineCreation, _GenreDestinataire, _Categorie, Libelle, Texte, ProposeParDefaut,
               ProduitsUtilisateurs, _OptionsVisibilite)
KS_TYPE_RECORD_DEFINIE(TypeMailType, Ident, _OrigineCreation, _Categorie, Libelle, Objet, Texte, ProduitsUtilisateurs,
               _OptionsVisibilite)

const TSchemaTable& TXiSMSTypeCP_Base::Schema() {
  // IdentsParOrigineCreation reads Index(5), the last entry here, so an entry inserted before it
  // would redirect that lookup.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiSMSTypeCP"),
      .Index = {IndexNonUnique({"_GenreDestinataire", "Libelle"}),
                IndexUnique({"_GenreDestinataire", "Libelle", "ProduitsUtilisateurs"}),
                IndexNonUnique({"_Categorie", "Libelle"}), IndexUnique({"_Categorie", "Libelle", "ProduitsUtilisateurs"}),
                IndexNonUnique({"_GenreDestinataire", "_Categorie", "Libelle"}), IndexNonUnique({"_OrigineCreation"})},
  };
  return schema;
}

void TXiSMSTypeCP::Vider() {
  TXiSMSTypeCP_Base::Vider();
  // The marks are row numbers: one left behind would block changes to any later row given that
  // number.
  FSMSTypesProteges.Clear();
}

const TSchemaTable& TXiMailTypeCP_Base::Schema() {
  // Being unique, this index gives NumeroParCategorieLibelle at most one row to find.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMailTypeCP"),
      .Index = {IndexUnique({"_Categorie", "Libelle"})},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeSMSType)
KS_TABLE_INSTANCES(TypeMailType)

}  // namespace ks
