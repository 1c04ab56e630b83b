/*
 * Defines the schemas of six history tables: the students of a resource in a year, their averages,
 * the modules, services and resources graded in a period, and the services of a module. The
 * lookups share one pattern: an index search gives link numbers, Lire reads each link, and one
 * column is gathered into a set or an array. Some columns hold a number that means nothing without
 * the genre column beside it, which tells live records from archived ones, so callers pass both.
 * Finding the periods of a resource also consults the kept resource and period tables, reached by
 * their position in the schema.
 */
#include "model/tables/TableKS_RelationsHistorique.h"

#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationHistoriqueRessourceEleve, Ident, Annee, GenreRessourceHistorique, NumeroRessource,
               GenreEleveHistorique, NumeroEleve)
KS_TYPE_RECORD_DEFINIE(TypeMoyenneHistorique, Ident, Annee, Moyenne, NumeroServiceNotationHistorique,
               NumeroPeriodeNotationHistorique, NumeroRelationHistoriqueRessourceEleve)
KS_TYPE_RECORD_DEFINIE(TypeRelationHistoriquePeriodeNotationModuleNotation, Ident, Annee, NumeroModuleNotationHistorique,
               NumeroPeriodeNotationHistorique, NumeroCalendrierNotationHistorique, ArrondiEleve, ArrondiGeneral)
KS_TYPE_RECORD_DEFINIE(TypeRelationHistoriquePeriodeNotationServiceNotation, Ident, NumeroServiceNotationHistorique,
               NumeroPeriodeNotationHistorique, NumeroCalendrierNotationHistorique)
KS_TYPE_RECORD_DEFINIE(TypeRelationHistoriqueRessourcePeriodeNotation, Ident, GenreRessourceHistorique, NumeroRessource,
               NumeroPeriodeNotationHistorique, NumeroCalendrierNotationHistorique, Coefficient, Arrondi)
KS_TYPE_RECORD_DEFINIE(TypeRelationHistoriqueServiceNotationModuleNotation, Ident, NumeroServiceNotationHistorique,
               NumeroModuleNotationHistorique, Ordre)

// --- students of a resource in a year -----------------------------------------------

const TSchemaTable& TXiRelationHistoriqueRessourceEleve_Base::Schema() {
  // A student or resource number may exist both as a live and as an archived record, so each index
  // that holds such a number puts its genre just before it. Student 12 live and student 12
  // archived can therefore both be linked to one resource in the same year. The year is in the
  // unique key too, so the same student can return to the same resource in another year.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationHistoriqueRessourceEleve"),
      .Index = {IndexUnique({"Annee", "GenreRessourceHistorique", "NumeroRessource", "GenreEleveHistorique",
                             "NumeroEleve"}),
                IndexNonUnique({"GenreEleveHistorique", "NumeroEleve"}),
                IndexNonUnique({"GenreRessourceHistorique", "NumeroRessource"})},
      .References = {DeclarerReferencementGenreTableHistorique("NumeroEleve", "GenreEleveHistorique", ZeroRefuse),
                     DeclarerReferencementGenreTableHistorique("NumeroRessource", "GenreRessourceHistorique",
                                                               ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiEleveHistorique", "TXiRessource", "TXiRessourceHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroEleve")},
  };
  return schema;
}

TypeEnsembleInteger TXiRelationHistoriqueRessourceEleve_Base::AnneesDeRessource(
    uint32_t ARessource, TypeGenreTableHistorique AGenreRessource) {
  // A set, because a resource has one link per student and year: 30 students in each of two years
  // give 60 links but two years.
  TypeEnsembleInteger annees;
  for (uint32_t numero : IdentsParRessource(ARessource, AGenreRessource)) annees.Add(Lire(numero).Annee);
  return annees;
}

TypeEnsembleCardinal TXiRelationHistoriqueRessourceEleve_Base::ElevesDeRessource(
    int32_t AAnnee, uint32_t ARessource, TypeGenreTableHistorique AGenreEleve,
    TypeGenreTableHistorique AGenreRessource) {
  TypeEnsembleCardinal eleves;
  // The lookup narrows by year and by resource with its genre, but takes no genre for the student,
  // hence the test inside the loop.
  for (uint32_t numero : IdentsParAnneeEtRessource(AAnnee, ARessource, AGenreRessource)) {
    const TypeRelationHistoriqueRessourceEleve& lien = Lire(numero);
    // The result holds bare numbers. Without this test a live student 12 and an archived student
    // 12 would become one entry, and the caller could not tell which table to read it from.
    if (lien.GenreEleveHistorique == AGenreEleve) eleves.Add(lien.NumeroEleve);
  }
  return eleves;
}

// --- averages -----------------------------------------------------------------------

const TSchemaTable& TXiMoyenneHistorique_Base::Schema() {
  // No column names the student or the class: both are reached through
  // NumeroRelationHistoriqueRessourceEleve. The unique key holds that link, so a student linked to
  // two resources can have two averages for the same service, period and year, one per link. All
  // three references must be set.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMoyenneHistorique"),
      .Index = {IndexUnique({"Annee", "NumeroServiceNotationHistorique", "NumeroPeriodeNotationHistorique",
                             "NumeroRelationHistoriqueRessourceEleve"}),
                IndexNonUnique({"NumeroPeriodeNotationHistorique"}),
                IndexNonUnique({"NumeroRelationHistoriqueRessourceEleve"}),
                IndexNonUnique({"NumeroServiceNotationHistorique"})},
      .References = {Reference("NumeroPeriodeNotationHistorique", "TXiPeriodeNotationHistorique", ZeroRefuse),
                     Reference("NumeroRelationHistoriqueRessourceEleve", "TXiRelationHistoriqueRessourceEleve",
                               ZeroRefuse),
                     Reference("NumeroServiceNotationHistorique", "TXiServiceNotationHistorique", ZeroRefuse)},
      .TablesGardees = {"TXiPeriodeNotationHistorique", "TXiRelationHistoriqueRessourceEleve",
                        "TXiServiceNotationHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotationHistorique"),
                      CorrecteurSuppression("NumeroPeriodeNotationHistorique"),
                      CorrecteurSuppression("NumeroRelationHistoriqueRessourceEleve")},
  };
  return schema;
}

// --- modules graded in a period -----------------------------------------------------

const TSchemaTable& TXiRelationHistoriquePeriodeNotationModuleNotation_Base::Schema() {
  // Annee is a column of the record but not part of the unique key, so a period and a module have
  // a single row whatever the year. The calendar is outside the key as well: another calendar for
  // the same pair means changing the row, not adding one. Each of the three references may be 0.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationHistoriquePeriodeNotationModuleNotation"),
      .Index = {IndexUnique({"NumeroPeriodeNotationHistorique", "NumeroModuleNotationHistorique"}),
                IndexNonUnique({"NumeroCalendrierNotationHistorique"}),
                IndexNonUnique({"NumeroModuleNotationHistorique"})},
      .References = {Reference("NumeroCalendrierNotationHistorique", "TXiCalendrierNotationHistorique", ZeroAutorise),
                     Reference("NumeroModuleNotationHistorique", "TXiModuleNotationHistorique", ZeroAutorise),
                     Reference("NumeroPeriodeNotationHistorique", "TXiPeriodeNotationHistorique", ZeroAutorise)},
      .TablesGardees = {"TXiCalendrierNotationHistorique", "TXiModuleNotationHistorique",
                        "TXiPeriodeNotationHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroModuleNotationHistorique"),
                      CorrecteurSuppression("NumeroPeriodeNotationHistorique"),
                      CorrecteurSuppression("NumeroCalendrierNotationHistorique")},
  };
  return schema;
}

// --- services graded in a period ----------------------------------------------------

const TSchemaTable& TXiRelationHistoriquePeriodeNotationServiceNotation_Base::Schema() {
  // Built like the table of modules above, with one difference to keep in mind: the service must
  // be set, while the period and the calendar may be 0.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationHistoriquePeriodeNotationServiceNotation"),
      .Index = {IndexUnique({"NumeroPeriodeNotationHistorique", "NumeroServiceNotationHistorique"}),
                IndexNonUnique({"NumeroCalendrierNotationHistorique"}),
                IndexNonUnique({"NumeroServiceNotationHistorique"})},
      .References = {Reference("NumeroCalendrierNotationHistorique", "TXiCalendrierNotationHistorique", ZeroAutorise),
                     Reference("NumeroPeriodeNotationHistorique", "TXiPeriodeNotationHistorique", ZeroAutorise),
                     Reference("NumeroServiceNotationHistorique", "TXiServiceNotationHistorique", ZeroRefuse)},
      .TablesGardees = {"TXiCalendrierNotationHistorique", "TXiPeriodeNotationHistorique",
                        "TXiServiceNotationHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotationHistorique"),
                      CorrecteurSuppression("NumeroPeriodeNotationHistorique"),
                      CorrecteurSuppression("NumeroCalendrierNotationHistorique")},
  };
  return schema;
}

// --- resources graded in a period ---------------------------------------------------

namespace {
// The kept tables, in constructor order.
enum TableGardeeRessourcePeriodeHistorique : int32_t { tgrphCalendrier, tgrphPeriode, tgrphRessource,
                                                       tgrphRessourceHistorique };
}  // namespace

const TSchemaTable& TXiRelationHistoriqueRessourcePeriodeNotation_Base::Schema() {
  // TablesGardees must list its names in the order of the enum above, because TableGardee takes
  // the position: tgrphPeriode is 1, the second name. A name inserted in the middle still compiles
  // but shifts those after it. The second index leaves out the genre, so a search by resource
  // number through it can meet links of live and archived resources alike; the unique index keeps
  // them apart.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationHistoriqueRessourcePeriodeNotation"),
      .Index = {IndexUnique({"GenreRessourceHistorique", "NumeroRessource", "NumeroPeriodeNotationHistorique"}),
                IndexNonUnique({"NumeroRessource", "NumeroCalendrierNotationHistorique"}),
                IndexNonUnique({"NumeroCalendrierNotationHistorique"}),
                IndexNonUnique({"NumeroPeriodeNotationHistorique"})},
      .References = {Reference("NumeroCalendrierNotationHistorique", "TXiCalendrierNotationHistorique", ZeroAutorise),
                     Reference("NumeroPeriodeNotationHistorique", "TXiPeriodeNotationHistorique", ZeroRefuse),
                     DeclarerReferencementGenreTableHistorique("NumeroRessource", "GenreRessourceHistorique",
                                                               ZeroRefuse)},
      .TablesGardees = {"TXiCalendrierNotationHistorique", "TXiPeriodeNotationHistorique", "TXiRessource",
                        "TXiRessourceHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"),
                      CorrecteurSuppression("NumeroPeriodeNotationHistorique"),
                      CorrecteurSuppression("NumeroCalendrierNotationHistorique")},
  };
  return schema;
}

// Answers for classes only: a resource of another genre gives an empty set even when it has links.
// The genre is not in the link, so it is read from the live or the archived resources first.
TypeEnsembleCardinal TXiRelationHistoriqueRessourcePeriodeNotation_Base::PeriodesDeRessource(
    uint32_t ARessource, TypeGenreTableHistorique AGenre) {
  // A live resource that is gone reads as a room, an archived one as a class.
  TypeGenreRessource genre = TypeGenreRessource::Classe;
  // TH_Promo selects the live resources; any other value goes to the archived ones.
  if (AGenre == TypeGenreTableHistorique::TH_Promo) {
    auto* ressources = dynamic_cast<TXiRessource*>(TableGardee(tgrphRessource));
    // Salle serves only as a genre that is not Classe: without the table the result is empty.
    genre = ressources ? ressources->Genre(ARessource) : TypeGenreRessource::Salle;
  } else {
    auto* ressources = dynamic_cast<TXiRessourceHistorique*>(TableGardee(tgrphRessourceHistorique));
    // Without the archived table, genre keeps its starting value Classe, so the links are still
    // read, unlike in the live branch.
    if (ressources) genre = ressources->Genre(ARessource);
  }
  TypeEnsembleCardinal periodes;
  if (genre != TypeGenreRessource::Classe) return periodes;
  // AGenre goes along with the number so that links of the other kind of resource with the same
  // number stay out. The unique key allows one link per resource and period, so the set drops
  // nothing.
  for (uint32_t numero : IdentsParRessource(ARessource, AGenre)) periodes.Add(Lire(numero).NumeroPeriodeNotationHistorique);
  return periodes;
}

// The links carry no year, so it is taken from each period. If a class has periods 3 (year 2021)
// and 4 (year 2022), asking for 2022 gives only 4. The restriction to classes in
// PeriodesDeRessource applies here too. Without the table of periods each one counts as year 0, so
// a real year gives an empty set.
TypeEnsembleCardinal TXiRelationHistoriqueRessourcePeriodeNotation_Base::PeriodesDeRessourceEtAnnee(
    int32_t AAnnee, uint32_t ARessource, TypeGenreTableHistorique AGenre) {
  auto* periodesHistorique = dynamic_cast<TXiPeriodeNotationHistorique*>(TableGardee(tgrphPeriode));
  TypeEnsembleCardinal periodes;
  for (uint32_t periode : PeriodesDeRessource(ARessource, AGenre).Items())
    if ((periodesHistorique ? periodesHistorique->Annee(periode) : 0) == AAnnee) periodes.Add(periode);
  return periodes;
}

// --- services of a module -----------------------------------------------------------

const TSchemaTable& TXiRelationHistoriqueServiceNotationModuleNotation_Base::Schema() {
  // Two unique indexes set two separate rules: a module has one service at each Ordre, and a
  // service appears once in a module. Module 5 can hold services at orders 1 and 2 but not two at
  // order 1, and a service can still belong to several modules, with its own Ordre in each.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationHistoriqueServiceNotationModuleNotation"),
      .Index = {IndexUnique({"NumeroModuleNotationHistorique", "Ordre"}),
                IndexUnique({"NumeroServiceNotationHistorique", "NumeroModuleNotationHistorique"})},
      .References = {Reference("NumeroModuleNotationHistorique", "TXiModuleNotationHistorique", ZeroRefuse),
                     Reference("NumeroServiceNotationHistorique", "TXiServiceNotationHistorique", ZeroRefuse)},
      .TablesGardees = {"TXiModuleNotationHistorique", "TXiServiceNotationHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotationHistorique"),
                      CorrecteurSuppression("NumeroModuleNotationHistorique")},
  };
  return schema;
}

// An array is enough, as the second unique index rules out the same module twice for one service.
// A service in no module gives an empty array.
TCardinalDynArray TXiRelationHistoriqueServiceNotationModuleNotation_Base::ModulesDeServiceNotation(uint32_t AService) {
  TCardinalDynArray modules;
  for (uint32_t numero : IdentsParServiceNotation(AService)) modules.push_back(Lire(numero).NumeroModuleNotationHistorique);
  return modules;
}

// The Ordre values are not returned and nothing is sorted here: the services come in the order in
// which IdentsParModule gives the links. A caller that needs the Ordre itself has to read the
// links.
TCardinalDynArray TXiRelationHistoriqueServiceNotationModuleNotation_Base::ServicesNotationDeModule(uint32_t AModule) {
  TCardinalDynArray services;
  for (uint32_t numero : IdentsParModule(AModule)) services.push_back(Lire(numero).NumeroServiceNotationHistorique);
  return services;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationHistoriqueRessourceEleve)
KS_TABLE_INSTANCES(TypeMoyenneHistorique)
KS_TABLE_INSTANCES(TypeRelationHistoriquePeriodeNotationModuleNotation)
KS_TABLE_INSTANCES(TypeRelationHistoriquePeriodeNotationServiceNotation)
KS_TABLE_INSTANCES(TypeRelationHistoriqueRessourcePeriodeNotation)
KS_TABLE_INSTANCES(TypeRelationHistoriqueServiceNotationModuleNotation)

KS_CLASSE_DEFINIE(TXiMoyenneHistorique)

}  // namespace ks
