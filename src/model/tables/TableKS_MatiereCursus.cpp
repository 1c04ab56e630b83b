#include "model/tables/TableKS_MatiereCursus.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLibelleMatiereCursus, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeMatiereCursus, Ident, NumeroMatiere, GenreApport, NumeroElement, Nature, NumeroLibelle)
KS_TYPE_RECORD_DEFINIE(TypeApportCursus, Ident, NumeroMatiereCursus, NumeroType, QuotiteMatiere)
KS_TYPE_RECORD_DEFINIE(TypePersonnalisationCursus, Ident, NoRessourceCursus, NoApportCursus)

const TSchemaTable& TXiLibelleMatiereCursus_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiLibelleMatiereCursus"),
      .Index = {IndexNonUnique({"Libelle"})},
  };
  return schema;
}

const TSchemaTable& TXiMatiereCursus_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMatiereCursus"),
      .Index = {IndexUnique({"GenreApport", "NumeroElement", "NumeroMatiere"}), IndexNonUnique({"NumeroMatiere"}),
                IndexNonUnique({"NumeroLibelle"})},
      .References = {Reference("NumeroLibelle", "TXiLibelleMatiereCursus", ZeroAutorise),
                     Reference("NumeroMatiere", "TXiMatiere", ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeGenreApport>(), "GenreApport", "NumeroElement", ZeroRefuse)},
      .TablesGardees = {"TXiCursus", "TXiLibelleMatiereCursus", "TXiMatiere", "TXiModule"},
      .Correcteurs = {CorrecteurSuppression("NumeroMatiere"), CorrecteurSuppression("NumeroElement"),
                      CorrecteurSuppression("NumeroLibelle")},
  };
  return schema;
}

const TSchemaTable& TXiApportCursus_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiApportCursus"),
      .Index = {IndexUnique({"NumeroMatiereCursus", "NumeroType"}), IndexNonUnique({"NumeroMatiereCursus"}),
                IndexNonUnique({"NumeroType"})},
      .References = {Reference("NumeroMatiereCursus", "TXiMatiereCursus", ZeroRefuse),
                     Reference("NumeroType", "TXiTypologieCours", ZeroRefuse)},
      .TablesGardees = {"TXiMatiereCursus", "TXiTypologieCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroMatiereCursus"),
                      Correcteur("NumeroType", TypeCorrectionSchema::ccTypologieInitiale)},
  };
  return schema;
}

const TSchemaTable& TXiPersonnalisationCursus_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPersonnalisationCursus"),
      .Index = {IndexUnique({"NoRessourceCursus", "NoApportCursus"}), IndexNonUnique({"NoApportCursus"})},
      .References = {Reference("NoApportCursus", "TXiApportCursus", ZeroRefuse),
                     Reference("NoRessourceCursus", "TXiRessourceCursus", ZeroRefuse)},
      .TablesGardees = {"TXiApportCursus", "TXiRessourceCursus"},
      .Correcteurs = {CorrecteurSuppression("NoRessourceCursus"), CorrecteurSuppression("NoApportCursus")},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeLibelleMatiereCursus)
KS_TABLE_INSTANCES(TypeMatiereCursus)
KS_TABLE_INSTANCES(TypeApportCursus)
KS_TABLE_INSTANCES(TypePersonnalisationCursus)

}  // namespace ks
