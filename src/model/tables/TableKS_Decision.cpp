/*
 * Describes five tables to the base and implements the reads that a plain index search cannot
 * answer: an exact label match, a correction whose stored 0 has a special meaning, and the
 * promotions of a coordinator. The named index accessors of the header return fixed positions in
 * the Index lists below, so the two must change together. Rows are tied to students, resources,
 * periods and graded services by number, and the repair rules decide whether a row survives the
 * loss of what it names.
 */
#include "model/tables/TableKS_Decision.h"

#include "database/xi/ListesValeurs.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeDecision, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeRelationEleveRessourcePeriodeNotation, Ident, NumeroEleve, NumeroRessource, NumeroPeriodeNotation,
               NumeroDecision, ObservationGenerale, Correction)
KS_TYPE_RECORD_DEFINIE(TypeAppreciation, Ident, NumeroEleve, NumeroRelationPeriodeNotationServiceNotation, Intitule)
KS_TYPE_RECORD_DEFINIE(TypeRelationEleveServiceNotation, Ident, NumeroEleve, NumeroRelationPeriodeNotationService, Bonus)
KS_TYPE_RECORD_DEFINIE(TypeRelationCoordinateurPromotion, Ident, NumeroCoordinateur, NumeroPromotion)

const TSchemaTable& TXiDecision_Base::Schema() {
  // With labels compared without case, the unique index holds at most one spelling of a label:
  // "Admis" and "ADMIS" cannot both be rows.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiDecision"),
      .Index = {IndexUnique({"Libelle"})},
  };
  return schema;
}

uint32_t TXiDecision::NumeroParLibelle(const QString& ALibelle) {
  // The index compares labels without case; the answer is the label as written.
  const uint32_t numero = TrouverPremier(IndexLibelle(), ALibelle);
  // One candidate is enough to check, since the index is unique. If row 4 is "Admis", a search for
  // "ADMIS" finds row 4, fails the exact comparison and gives 0. So 0 does not mean that the label
  // is free to add. The test for 0 comes first so that no row 0 is read.
  return numero != 0 && Lire(numero).Libelle == ALibelle ? numero : 0;
}

// A lost decision is set to 0 and the row stays, because its observation and correction still mean
// something without it. A lost student, resource or period deletes the row, since those three form
// its unique key and refuse 0.
const TSchemaTable& TXiRelationEleveRessourcePeriodeNotation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationEleveRessourcePeriodeNotation"),
      .Index = {IndexUnique({"NumeroEleve", "NumeroRessource", "NumeroPeriodeNotation"}),
                IndexNonUnique({"NumeroDecision"}), IndexNonUnique({"NumeroPeriodeNotation"}),
                IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroDecision", "TXiDecision", ZeroAutorise),
                     Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroPeriodeNotation", "TXiPeriodeNotation", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiDecision", "TXiEleve", "TXiPeriodeNotation", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroEleve"), CorrecteurSuppression("NumeroRessource"),
                      CorrecteurSuppression("NumeroPeriodeNotation"), CorrecteurZero("NumeroDecision")},
  };
  return schema;
}

uint16_t TXiRelationEleveRessourcePeriodeNotation::Correction(uint32_t ANumero) const {
  // A missing row reads as 0 here, which is why it ends up with the same answer as a row without
  // correction. A stored 2560 comes back unchanged as 10.00, while 0 becomes 65534. Code that
  // reads the field directly has to make this conversion itself.
  const uint16_t correction = ChampDe(ANumero, &TypeRelationEleveRessourcePeriodeNotation::Correction);
  return correction == 0 ? ValeurNoteAucune : correction;
}

// One appraisal per student and graded service. The second index is needed because the unique one
// starts with the student and cannot be searched by service alone.
const TSchemaTable& TXiAppreciation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAppreciation"),
      .Index = {IndexUnique({"NumeroEleve", "NumeroRelationPeriodeNotationServiceNotation"}),
                IndexNonUnique({"NumeroRelationPeriodeNotationServiceNotation"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroRelationPeriodeNotationServiceNotation",
                               "TXiRelationPeriodeNotationServiceNotation", ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiRelationPeriodeNotationServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroEleve"),
                      CorrecteurSuppression("NumeroRelationPeriodeNotationServiceNotation")},
  };
  return schema;
}

// The reference field has a shorter name than the table it points to,
// TXiRelationPeriodeNotationServiceNotation. The second index adds the student after the link so
// that the rows of one graded service come out in student order.
const TSchemaTable& TXiRelationEleveServiceNotation_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationEleveServiceNotation"),
      .Index = {IndexUnique({"NumeroEleve", "NumeroRelationPeriodeNotationService"}),
                IndexNonUnique({"NumeroRelationPeriodeNotationService", "NumeroEleve"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroRelationPeriodeNotationService", "TXiRelationPeriodeNotationServiceNotation",
                               ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiRelationPeriodeNotationServiceNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroEleve"),
                      CorrecteurSuppression("NumeroRelationPeriodeNotationService")},
  };
  return schema;
}

// Uniqueness on the promotion alone is what limits it to one coordinator, while a coordinator may
// have several promotions. Both fields point into the resource table, hence a single guarded table
// for two references.
const TSchemaTable& TXiRelationCoordinateurPromotion_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationCoordinateurPromotion"),
      .Index = {IndexUnique({"NumeroPromotion"}), IndexNonUnique({"NumeroCoordinateur", "NumeroPromotion"}),
                IndexNonUnique({"NumeroPromotion", "NumeroCoordinateur"})},
      .References = {Reference("NumeroCoordinateur", "TXiRessource", ZeroRefuse),
                     Reference("NumeroPromotion", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroCoordinateur"), CorrecteurSuppression("NumeroPromotion")},
  };
  return schema;
}

TCardinalDynArray TXiRelationCoordinateurPromotion_Base::NumerosPromotionsDuCoordinateur(uint32_t ACoordinateur) {
  TypeEnsembleCardinal promotions;
  // Each row adds a different promotion, as a promotion has at most one row. A coordinator with
  // rows for promotions 14 and 11 gives 11, 14; one without rows gives an empty list.
  for (uint32_t numero : IdentsParCoordinateur(ACoordinateur)) promotions.Add(Lire(numero).NumeroPromotion);
  return promotions.Items();
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeDecision)
KS_TABLE_INSTANCES(TypeRelationEleveRessourcePeriodeNotation)
KS_TABLE_INSTANCES(TypeAppreciation)
KS_TABLE_INSTANCES(TypeRelationEleveServiceNotation)
KS_TABLE_INSTANCES(TypeRelationCoordinateurPromotion)

}  // namespace ks
