/*
 * Describes five linked tables: progressions, their contents, their associations with subjects and
 * resources, web addresses, and the links between contents and addresses. The contents table also
 * installs a callback that keeps unnamed rows out of its first index. Two queries walk relation
 * rows and collect the numbers found at the other end. The header reaches most of these indexes by
 * bare position, so reordering an Index list changes what its lookups search.
 */
#include "model/tables/TableKS_Programme.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeProgramme, Ident, Nom, NoRessource)
KS_TYPE_RECORD_DEFINIE(TypeProgrammeContenu, Ident, NoProgramme, Nom, Description, Delai, NbSeance, NoOrdre)
KS_TYPE_RECORD_DEFINIE(TypeRelationProgrammeRessource, Ident, NumeroProgramme, NumeroMatiere, NumeroRessource, IdentRPR)
KS_TYPE_RECORD_DEFINIE(TypeURL, Ident, Nom)
KS_TYPE_RECORD_DEFINIE(TypeRelationURLProgrammeContenu, Ident, NumeroProgrammeContenu, NumeroURL)

const TSchemaTable& TXiProgramme_Base::Schema() {
  // With NoRessource leading, a search on the resource alone lists its progressions by name, and
  // two resources may each have a progression of the same name.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiProgramme"),
      .Index = {IndexUnique({"NoRessource", "Nom"})},
      .References = {Reference("NoRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NoRessource")},
  };
  return schema;
}

const TSchemaTable& TXiProgrammeContenu_Base::Schema() {
  // The index by rank is not unique: two contents of a progression may share a rank, and
  // IdentParProgrammeEtOrdre then returns the first one found.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiProgrammeContenu"),
      // The first index's membership is the table's own (AfterConstruction).
      .Index = {IndexUnique({"NoProgramme", "Nom"}), IndexNonUnique({"NoProgramme", "NoOrdre"})},
      .References = {Reference("NoProgramme", "TXiProgramme", ZeroRefuse)},
      .TablesGardees = {"TXiProgramme"},
      .Correcteurs = {CorrecteurSuppression("NoProgramme")},
  };
  return schema;
}

void TXiProgrammeContenu_Base::AfterConstruction() {
  TXiSchema::AfterConstruction();
  // The schema declares this index unique for the pair; without the rule, two unnamed contents of
  // one progression would collide on the same empty name.
  Index(0)->DefinirModeIndexation(TDeclIndex{&ModeProgrammeNom, this, nullptr});
}

// AContexte is the pointer given in AfterConstruction, already of the type cast to here; the
// virtual call hands the decision to the derived class.
TypeModeIndexation TXiProgrammeContenu_Base::ModeProgrammeNom(void* AContexte, const void* ARecord) {
  return static_cast<TXiProgrammeContenu_Base*>(AContexte)->DeclIndexProgrammeNom(
      *static_cast<const TypeProgrammeContenu*>(ARecord));
}

TypeModeIndexation TXiProgrammeContenu::DeclIndexProgrammeNom(const TypeProgrammeContenu& ARecord) {
  // Only a zero-length name counts as unnamed; a name made of one space is indexed and must be
  // unique in its progression.
  return ARecord.Nom.isEmpty() ? TypeModeIndexation::modeNonIndexe : TypeModeIndexation::modeUnique;
}

const TSchemaTable& TXiRelationProgrammeRessource_Base::Schema() {
  // IdentRPR is part of the unique key, so the same progression, subject and resource may recur
  // under another association: (5, 2, 9) can exist in both association 1 and association 2.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationProgrammeRessource"),
      .Index = {IndexUnique({"NumeroProgramme", "NumeroMatiere", "IdentRPR", "NumeroRessource"}),
                IndexNonUnique({"NumeroRessource", "NumeroProgramme"}), IndexNonUnique({"NumeroProgramme", "IdentRPR"}),
                IndexNonUnique({"NumeroMatiere"}), IndexNonUnique({"IdentRPR"})},
      .References = {Reference("NumeroMatiere", "TXiMatiere", ZeroRefuse),
                     Reference("NumeroProgramme", "TXiProgramme", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiMatiere", "TXiProgramme", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroProgramme"), CorrecteurSuppression("NumeroMatiere"),
                      CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

void TXiRelationProgrammeRessource_Base::NumerosProgrammesDeMatiere(uint32_t AMatiere, TypeEnsembleCardinal& ANumeros) {
  // Whatever the caller's set held is dropped, and a subject without rows leaves it empty.
  ANumeros.Clear();
  TypeRelationProgrammeRessource lien;
  // A progression has one row per resource of an association, so it can come up several times:
  // rows naming 4, 4 and 7 leave 4 and 7 in the set. A row that cannot be read is skipped.
  for (uint32_t numero : IdentsParMatiere(AMatiere))
    if (TryLireArticle(numero, &lien)) ANumeros.Add(lien.NumeroProgramme);
}

const TSchemaTable& TXiURL_Base::Schema() {
  // One row per address: contents that cite the same one share it through the link table.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiURL"),
      .Index = {IndexUnique({"Nom"})},
  };
  return schema;
}

const TSchemaTable& TXiRelationURLProgrammeContenu_Base::Schema() {
  // The unique pair lets a content cite an address once and, led by the content, serves the search
  // from that side; the second index serves the search from the address.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationURLProgrammeContenu"),
      .Index = {IndexUnique({"NumeroProgrammeContenu", "NumeroURL"}), IndexNonUnique({"NumeroURL"})},
      .References = {Reference("NumeroProgrammeContenu", "TXiProgrammeContenu", ZeroRefuse),
                     Reference("NumeroURL", "TXiURL", ZeroRefuse)},
      .TablesGardees = {"TXiProgrammeContenu", "TXiURL"},
      .Correcteurs = {CorrecteurSuppression("NumeroProgrammeContenu"), CorrecteurSuppression("NumeroURL")},
  };
  return schema;
}

void TXiRelationURLProgrammeContenu_Base::NumerosURLsDuContenu(uint32_t AContenu, TCardinalDynArray& ANumeros) {
  ANumeros.clear();
  // Searching the pair index by content alone yields its links in NumeroURL order, so the list
  // ascends without a sort, and the unique pair keeps duplicates out.
  for (uint32_t lien : TrouverNumeros(Index(0), AContenu)) ANumeros.push_back(Lire(lien).NumeroURL);
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeProgramme)
KS_TABLE_INSTANCES(TypeProgrammeContenu)
KS_TABLE_INSTANCES(TypeRelationProgrammeRessource)
KS_TABLE_INSTANCES(TypeURL)
KS_TABLE_INSTANCES(TypeRelationURLProgrammeContenu)

}  // namespace ks
