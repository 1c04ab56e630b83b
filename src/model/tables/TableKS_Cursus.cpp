/*
 * Describes to the base how five tables are indexed, which tables they refer to and how lost
 * references are repaired, and implements the lookups that must read rows. Each Schema() builds
 * its description once, on the first call, and hands out the same object afterwards. The order of
 * an Index list matters: the methods here and in the header ask for an index by its position, so a
 * new index belongs at the end of the list. The two owned tables get their owner when a row is
 * made; the three link tables hold row numbers into them and into other tables.
 */
#include "model/tables/TableKS_Cursus.h"

#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCursus, Ident, Libelle, Code, Proprietaire)
KS_TYPE_RECORD_DEFINIE(TypeModule, Ident, Libelle, Code, Proprietaire)
KS_TYPE_RECORD_DEFINIE(TypeRelationCursusModule, Ident, NumeroCursus, NumeroModule)
KS_TYPE_RECORD_DEFINIE(TypeRelationCoursCursus, Ident, NumeroCours, NumeroCursus, NumeroModule)
KS_TYPE_RECORD_DEFINIE(TypeRessourceCursus, Ident, NumeroRessource, NumeroCursus, NumeroPeriode)

namespace {
// Curricula and modules have the same declaration but for their class.
TSchemaTable SchemaCursusOuModule(const QString& AClasse) {
  // Uniqueness is on the pair, so "Maths" with code "A" and "Maths" with code "B" can both exist.
  // IdentsParProprietaire of both classes reads position 2, the index on the owner, so a
  // reordering here affects curricula and modules alike.
  return TSchemaTable{
      .Classe = AClasse,
      .Index = {IndexUnique({"Libelle", "Code"}), IndexNonUnique({"Code", "Libelle"}),
                IndexNonUnique({"Proprietaire"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur"},
      // A lost user copy leaves its curricula and modules without owner: they are not deleted.
      .Correcteurs = {CorrecteurZero("Proprietaire")},
  };
}
}  // namespace

const TSchemaTable& TXiCursus_Base::Schema() {
  static const TSchemaTable schema = SchemaCursusOuModule(QStringLiteral("TXiCursus"));
  return schema;
}

void TXiCursus::InitialiserNouveau(TypeCursus& ARecord) {
  // The base initialises first, so that the owner set next is the last value written to the field.
  TXiCursus_Base::InitialiserNouveau(ARecord);
  // Position 0 is the user copy table, the sole entry of TablesGardees in the shared schema.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
}

const TSchemaTable& TXiModule_Base::Schema() {
  static const TSchemaTable schema = SchemaCursusOuModule(QStringLiteral("TXiModule"));
  return schema;
}

void TXiModule::InitialiserNouveau(TypeModule& ARecord) {
  TXiModule_Base::InitialiserNouveau(ARecord);
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
}

// The same pair is indexed in both orders, because a search gives leading fields: one index serves
// the modules of a curriculum, the other the curricula of a module. A link that loses either end
// is deleted, as 0 is refused on both.
const TSchemaTable& TXiRelationCursusModule_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationCursusModule"),
      .Index = {IndexUnique({"NumeroCursus", "NumeroModule"}), IndexNonUnique({"NumeroModule", "NumeroCursus"})},
      .References = {Reference("NumeroCursus", "TXiCursus", ZeroRefuse),
                     Reference("NumeroModule", "TXiModule", ZeroRefuse)},
      .TablesGardees = {"TXiCursus", "TXiModule"},
      .Correcteurs = {CorrecteurSuppression("NumeroCursus"), CorrecteurSuppression("NumeroModule")},
  };
  return schema;
}

TCardinalDynArray TXiRelationCursusModule_Base::NumerosModulesDuCursus(uint32_t ACursus) {
  TCardinalDynArray modules;
  // The index sorts by curriculum, then module, which gives the ascending order without a sort,
  // and its uniqueness excludes duplicates. With links (3, 7), (3, 9) and (4, 7), curriculum 3
  // gives 7, 9.
  for (uint32_t lien : TrouverNumeros(Index(0), ACursus)) modules.push_back(Lire(lien).NumeroModule);
  return modules;
}

TCardinalDynArray TXiRelationCursusModule_Base::NumerosCursusDuModule(uint32_t AModule) {
  TCardinalDynArray cursus;
  for (uint32_t lien : TrouverNumeros(Index(1), AModule)) cursus.push_back(Lire(lien).NumeroCursus);
  return cursus;
}

// A module of 0 is a valid value, yet a row whose module is lost is deleted rather than set to 0:
// zeroing would turn it into an attachment to the curriculum itself, and could duplicate an
// existing row such as (12, 3, 0).
const TSchemaTable& TXiRelationCoursCursus_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationCoursCursus"),
      .Index = {IndexUnique({"NumeroCours", "NumeroCursus", "NumeroModule"}), IndexNonUnique({"NumeroCours"}),
                IndexNonUnique({"NumeroCursus"}), IndexNonUnique({"NumeroModule"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse), Reference("NumeroCursus", "TXiCursus", ZeroRefuse),
                     Reference("NumeroModule", "TXiModule", ZeroAutorise)},
      .TablesGardees = {"TXiCours", "TXiCursus", "TXiModule"},
      .Correcteurs = {CorrecteurSuppression("NumeroCours"), CorrecteurSuppression("NumeroCursus"),
                      CorrecteurSuppression("NumeroModule")},
  };
  return schema;
}

void TXiRelationCoursCursus_Base::CursusEtModulesDeCours(uint32_t ACours, TCardinalDynArray& ACursus,
                                                         TCardinalDynArray& AModules) {
  ACursus.clear();
  AModules.clear();
  TypeRelationCoursCursus lien;
  for (uint32_t numero : IdentsParCours(ACours)) {
    // A row that cannot be read is skipped before either list grows, which keeps the two lists
    // aligned. A curriculum appears twice when the course is attached to two of its modules.
    if (!TryLireArticle(numero, &lien)) continue;
    ACursus.push_back(lien.NumeroCursus);
    AModules.push_back(lien.NumeroModule);
  }
}

const TSchemaTable& TXiRessourceCursus_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRessourceCursus"),
      .Index = {IndexUnique({"NumeroRessource", "NumeroCursus", "NumeroPeriode"}), IndexNonUnique({"NumeroRessource"}),
                IndexNonUnique({"NumeroRessource", "NumeroPeriode"}), IndexNonUnique({"NumeroCursus"}),
                IndexNonUnique({"NumeroPeriode"})},
      .References = {Reference("NumeroCursus", "TXiCursus", ZeroRefuse),
                     Reference("NumeroPeriode", "TXiPeriode", ZeroAutorise),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiCursus", "TXiPeriode", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroCursus"),
                      CorrecteurSuppression("NumeroPeriode")},
  };
  return schema;
}

// The unique key includes the curriculum, so several rows can match one resource and period. If
// row 5 links resource 8 to curriculum 3 in period 2 and row 9 links it to curriculum 4 in the
// same period, the answer is 3. The period must be equal: a row without period is not used as a
// fallback for a period that has none.
uint32_t TXiRessourceCursus_Base::CursusDeRessourceEnPeriode(uint32_t ARessource, uint32_t APeriode) {
  for (uint32_t numero : TrouverNumeros(Index(1), ARessource)) {
    const TypeRessourceCursus& rangee = Lire(numero);
    if (rangee.NumeroPeriode == APeriode) return rangee.NumeroCursus;
  }
  return 0;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCursus)
KS_TABLE_INSTANCES(TypeModule)
KS_TABLE_INSTANCES(TypeRelationCursusModule)
KS_TABLE_INSTANCES(TypeRelationCoursCursus)
KS_TABLE_INSTANCES(TypeRessourceCursus)

}  // namespace ks
