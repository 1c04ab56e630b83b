/*
 * Defines the tables of orals and of the students placed in them, and the two searches that go
 * from courses to orals. Both searches rely on the first index of TXiOral, unique on the course:
 * one looks up each course given, the other walks a range of course numbers. Students are reached
 * from an oral or from their own number through the indexes of the second table.
 */
#include "model/tables/TableKS_Oral.h"

#include "database/xi/ListesValeurs.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeOral, Ident, NumeroCours, DureeOralParEleve, Repartition, EstPublie, NumeroLettreType)
KS_TYPE_RECORD_DEFINIE(TypeRelationOralEleve, Ident, NumeroOral, NumeroEleve, NumeroOrdreOral)

const TSchemaTable& TXiOral_Base::Schema() {
  // An oral cannot exist without its course and is deleted with it; losing the letter template
  // only sets that field to 0.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiOral"),
      .Index = {IndexUnique({"NumeroCours"}), IndexNonUnique({"NumeroLettreType"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse),
                     Reference("NumeroLettreType", "TXiLettreTypeCP", ZeroAutorise)},
      .TablesGardees = {"TXiCours", "TXiLettreTypeCP"},
      .Correcteurs = {CorrecteurSuppression("NumeroCours"), CorrecteurZero("NumeroLettreType")},
  };
  return schema;
}

void TXiOral_Base::IdentsParCours(const TCardinalDynArray& ACours, TCardinalDynArray& ANumeros) {
  // The set removes the repeats that a course listed twice would give. Courses without an oral
  // answer 0 and are skipped, and the previous content of ANumeros is replaced.
  TypeEnsembleCardinal orals;
  for (uint32_t cours : ACours)
    if (const uint32_t oral = IdentParCours(cours)) orals.Add(oral);
  ANumeros = orals.Items();
}

bool TXiOral_Base::CoursOrauxEntre(uint32_t APremier, uint32_t ADernier, std::size_t AMaximum,
                                   TCardinalDynArray& ACours) {
  ACours.clear();
  // A reversed range holds nothing, so the empty list is complete.
  if (APremier > ADernier) return true;
  TypeOral cle;
  cle.NumeroCours = APremier;
  bool complet = true;
  Index(0)->ParcourirDepuisCle(&cle, 1, [&](uint32_t, const void* ARecord) {
    const uint32_t cours = static_cast<const TypeOral*>(ARecord)->NumeroCours;
    // Tested before the maximum, so that exactly AMaximum orals in the range still count as
    // complete. With orals on courses 10, 12 and 15, a range of 10 to 14 and a maximum of 2,
    // course 15 ends the walk and the answer is true; with a range of 10 to 15 the answer is false
    // and ACours holds 10 and 12.
    if (cours > ADernier) return false;
    if (ACours.size() == AMaximum) return complet = false;
    ACours.push_back(cours);
    return true;
  });
  return complet;
}

const TSchemaTable& TXiRelationOralEleve_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationOralEleve"),
      .Index = {IndexUnique({"NumeroOral", "NumeroEleve"}), IndexUnique({"NumeroOral", "NumeroOrdreOral"}),
                IndexNonUnique({"NumeroEleve"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroOral", "TXiOral", ZeroAutorise)},
      .TablesGardees = {"TXiEleve", "TXiOral"},
      .Correcteurs = {CorrecteurZero("NumeroOral"), CorrecteurSuppression("NumeroEleve")},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeOral)
KS_TABLE_INSTANCES(TypeRelationOralEleve)

}  // namespace ks
