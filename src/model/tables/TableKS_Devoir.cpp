/*
 * Builds the schemas of the assessments, of the students' marks and of the rows saying where an
 * assessment counts, and implements the queries over them. Publication is decided in one place,
 * EstPublieAu, which the period query reaches through the assessment table its own schema keeps.
 * The queries that return arrays gather numbers in a set, so duplicates merge and the result is
 * ascending whatever the index order was.
 */
#include "model/tables/TableKS_Devoir.h"

#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeDevoir, Ident, NumeroServiceNotation, DateDevoir, Coefficient, Verrouille, Facultatif, Bonus,
               Commentaire, Bareme, RamenerSur20, DatePublication, NumeroGenreNotation)
KS_TYPE_RECORD_DEFINIE(TypeNoteDEleve, Ident, Note, NumeroEleve, NumeroDevoir)
KS_TYPE_RECORD_DEFINIE(TypeRelationDevoirRessourcePeriodeNotation, Ident, NumeroDevoir, NumeroRessource, NumeroPeriodeNotation,
               NumeroCalendrierNotation)

const TSchemaTable& TXiDevoir_Base::Schema() {
  // Position 0 starts with the service and continues with the date, so a search on the service
  // alone returns its assessments by date. Both references refuse 0, and an assessment that loses
  // its service or its kind is removed.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDevoir"),
      .Index = {IndexNonUnique({"NumeroServiceNotation", "DateDevoir"}), IndexNonUnique({"DateDevoir"}),
                IndexNonUnique({"NumeroGenreNotation"})},
      .References = {Reference("NumeroGenreNotation", "TXiGenreNotation", ZeroRefuse),
                     Reference("NumeroServiceNotation", "TXiServiceNotation", ZeroRefuse)},
      .TablesGardees = {"TXiGenreNotation", "TXiServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroServiceNotation"), CorrecteurSuppression("NumeroGenreNotation")},
  };
  return schema;
}

// No index joins service and kind, so the service's assessments are read and filtered. The date
// order is lost in the set: 8, 3, 5 by date, with 5 of another kind, gives 3, 8.
TCardinalDynArray TXiDevoir_Base::NumerosDevoirsDuServiceEtDuGenre(uint32_t AService, uint32_t AGenre) {
  TypeEnsembleCardinal devoirs;
  for (uint32_t numero : IdentsParServiceNotation(AService))
    if (Lire(numero).NumeroGenreNotation == AGenre) devoirs.Add(numero);
  return devoirs.Items();
}

// Has its own body because an absent assessment must give ValeurNoteAucune (65534), whereas
// ChampDe gives 0, which could be taken for a scale.
uint16_t TXiDevoir_Base::Bareme(uint32_t ANumero) const {
  const auto* devoir = static_cast<const TypeDevoir*>(GetDonneesArticle(ANumero));
  return devoir ? devoir->Bareme : ValeurNoteAucune;
}

bool TXiDevoir_Base::EstPublie(uint32_t ANumero) const { return EstPublieAu(ANumero, Today()); }

// The publication day itself counts: for a date of value 45000, today at 45000 gives true and
// 44999 gives false. An absent assessment is never published.
bool TXiDevoir_Base::EstPublieAu(uint32_t ANumero, TDateTime AAujourdhui) const {
  const auto* devoir = static_cast<const TypeDevoir*>(GetDonneesArticle(ANumero));
  return devoir && AAujourdhui.Valeur >= devoir->DatePublication.Valeur;
}

const TSchemaTable& TXiNoteDEleve_Base::Schema() {
  // The unique pair allows one mark per student and assessment, so NumeroParDevoirEtEleve has at
  // most one answer. The second index holds the same fields reversed, to start from the student.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiNoteDEleve"),
      .Index = {IndexUnique({"NumeroDevoir", "NumeroEleve"}), IndexNonUnique({"NumeroEleve", "NumeroDevoir"})},
      .References = {Reference("NumeroDevoir", "TXiDevoir", ZeroRefuse),
                     Reference("NumeroEleve", "TXiEleve", ZeroRefuse)},
      .TablesGardees = {"TXiDevoir", "TXiEleve"},
      .Correcteurs = {CorrecteurSuppression("NumeroEleve"), CorrecteurSuppression("NumeroDevoir")},
  };
  return schema;
}

const TSchemaTable& TXiRelationDevoirRessourcePeriodeNotation_Base::Schema() {
  // The order of both lists matters. The first index serves searches on the assessment, on
  // assessment and resource, or on all three fields, and NumerosDevoirsDePeriode fetches the
  // assessment table by its position, 3, in the kept tables.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationDevoirRessourcePeriodeNotation"),
      .Index = {IndexUnique({"NumeroDevoir", "NumeroRessource", "NumeroPeriodeNotation"}),
                IndexNonUnique({"NumeroRessource", "NumeroPeriodeNotation"}),
                IndexNonUnique({"NumeroCalendrierNotation"}), IndexNonUnique({"NumeroPeriodeNotation"})},
      .References = {Reference("NumeroCalendrierNotation", "TXiCalendrierNotation", ZeroAutorise),
                     Reference("NumeroDevoir", "TXiDevoir", ZeroRefuse),
                     Reference("NumeroPeriodeNotation", "TXiPeriodeNotation", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiCalendrierNotation", "TXiRessource", "TXiPeriodeNotation", "TXiDevoir"},
      .Correcteurs = {CorrecteurSuppression("NumeroDevoir"), CorrecteurSuppression("NumeroRessource"),
                      CorrecteurSuppression("NumeroPeriodeNotation"), CorrecteurSuppression("NumeroCalendrierNotation")},
  };
  return schema;
}

TCardinalDynArray TXiRelationDevoirRessourcePeriodeNotation_Base::NumerosDevoirsDePeriode(uint32_t APeriode,
                                                                                          bool APublies) {
  TypeEnsembleCardinal devoirs;
  // Looked up only when publication matters. If the table is not available, the filtered query
  // returns nothing rather than unfiltered numbers.
  const auto* tableDevoirs = APublies ? dynamic_cast<const TXiDevoir_Base*>(TableGardee(3)) : nullptr;
  // Today once for the whole set.
  const TDateTime aujourdhui = APublies ? Today() : TDateTime();
  // An assessment has one row per resource in the period, so a number can come up several times
  // here; the set keeps it once.
  for (uint32_t numero : IdentsParPeriode(APeriode)) {
    const uint32_t devoir = Lire(numero).NumeroDevoir;
    if (!APublies || (tableDevoirs && tableDevoirs->EstPublieAu(devoir, aujourdhui))) devoirs.Add(devoir);
  }
  return devoirs.Items();
}

TCardinalDynArray TXiRelationDevoirRessourcePeriodeNotation_Base::NumerosPeriodesDuDevoir(uint32_t ADevoir) {
  TypeEnsembleCardinal periodes;
  for (uint32_t numero : IdentsParDevoir(ADevoir)) periodes.Add(Lire(numero).NumeroPeriodeNotation);
  return periodes.Items();
}

// The arguments come resource first, but the index needs the assessment first, hence the swap in
// the search.
TCardinalDynArray TXiRelationDevoirRessourcePeriodeNotation_Base::NumerosPeriodesDuDevoirPourRessource(
    uint32_t ARessource, uint32_t ADevoir) {
  TypeEnsembleCardinal periodes;
  for (uint32_t numero : TrouverNumeros(IndexDevoirRessourcePeriode(), ADevoir, ARessource))
    periodes.Add(Lire(numero).NumeroPeriodeNotation);
  return periodes.Items();
}

// The period is the last field of the index, behind the resource, so it cannot narrow the search:
// all rows of the assessment are read and compared.
TCardinalDynArray TXiRelationDevoirRessourcePeriodeNotation_Base::NumerosRessourcesDuDevoirPourPeriode(
    uint32_t APeriode, uint32_t ADevoir) {
  TypeEnsembleCardinal ressources;
  for (uint32_t numero : IdentsParDevoir(ADevoir)) {
    const TypeRelationDevoirRessourcePeriodeNotation& r = Lire(numero);
    if (r.NumeroPeriodeNotation == APeriode) ressources.Add(r.NumeroRessource);
  }
  return ressources.Items();
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeDevoir)
KS_TABLE_INSTANCES(TypeNoteDEleve)
KS_TABLE_INSTANCES(TypeRelationDevoirRessourcePeriodeNotation)

}  // namespace ks
