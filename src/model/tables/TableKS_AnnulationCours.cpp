/*
 * Declares the indexes, references and corrections of the four tables about cancelled courses and
 * room logisticians, and turns logistician links into lists of rooms or staff. Each schema is a
 * static built on the first call and shared afterwards. The header's lookups choose an index by
 * its position, so the order of each list counts as much as its contents. The corrections decide,
 * field by field, whether a row that lost its target is deleted, set to zero or given an initial
 * value.
 */
#include "model/tables/TableKS_AnnulationCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMotifAnnulation, Ident, Libelle, EstDefaut, LibelleProf, LibellePublic, LibelleSalle, CodeProf,
               CodePublic, CodeSalle)
KS_TYPE_RECORD_DEFINIE(TypeAnnulationCours, Ident, NumeroCours, DomaineAnnulation, Place, Duree, NumeroMatiere, NumeroTypologie,
               NumeroSite, NumeroPonderationAvantApport, NumeroPonderationApresApport, NumeroPonderationT2,
               NumeroMotifAnnulation, DateAnnulation, Modifiant)
KS_TYPE_RECORD_DEFINIE(TypeRelationAnnulationCoursRessource, Ident, NumeroAnnulationCours, NumeroRessource, NumeroOrdre,
               DomaineRelation)
KS_TYPE_RECORD_DEFINIE(TypeRelationLogisticienSalle, Ident, NumeroLogisticien, NumeroSalle)

const TSchemaTable& TXiMotifAnnulation_Base::Schema() {
  // EstDefaut is not unique, so the schema lets several reasons be marked default;
  // NumeroMotifParDefaut, which reads Index(1), then returns the first of them.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMotifAnnulation"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"EstDefaut"})},
  };
  return schema;
}

const TSchemaTable& TXiAnnulationCours_Base::Schema() {
  // The corrections differ by field. Losing the course or the site only zeroes the field, while
  // losing the subject deletes the row, since zero is refused there. Typology and weightings
  // refuse zero too, but fall back on an initial row. A reason may be 0 from the start, yet a row
  // whose reason is lost is deleted.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAnnulationCours"),
      .Index = {IndexNonUnique({"Modifiant.Genre", "Modifiant.Numero"}), IndexNonUnique({"NumeroCours"}),
                IndexNonUnique({"NumeroMatiere"}), IndexNonUnique({"NumeroMotifAnnulation"}),
                IndexNonUnique({"NumeroPonderationApresApport"}), IndexNonUnique({"NumeroPonderationAvantApport"}),
                IndexNonUnique({"NumeroPonderationT2"}), IndexNonUnique({"NumeroSite"}),
                IndexNonUnique({"NumeroTypologie"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroAutorise),
                     Reference("NumeroMatiere", "TXiMatiere", ZeroRefuse),
                     Reference("NumeroMotifAnnulation", "TXiMotifAnnulation", ZeroAutorise),
                     Reference("NumeroPonderationApresApport", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroPonderationAvantApport", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroPonderationT2", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroSite", "TXiSite", ZeroAutorise),
                     Reference("NumeroTypologie", "TXiTypologieCours", ZeroRefuse),
                     ReferenceModifiant(QStringLiteral("Modifiant"), ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur", "TXiCours", "TXiMatiere", "TXiMotifAnnulation", "TXiPonderation",
                        "TXiRessource", "TXiSite", "TXiTypologieCours"},
      // A lost author leaves the cancellation without one: the record is kept.
      .Correcteurs = {CorrecteurZero("NumeroCours"), CorrecteurSuppression("NumeroMatiere"),
                      Correcteur("NumeroTypologie", TypeCorrectionSchema::ccTypologieInitiale),
                      CorrecteurZero("NumeroSite"),
                      Correcteur("NumeroPonderationAvantApport", TypeCorrectionSchema::ccPonderationInitiale),
                      Correcteur("NumeroPonderationApresApport", TypeCorrectionSchema::ccPonderationInitiale),
                      Correcteur("NumeroPonderationT2", TypeCorrectionSchema::ccPonderationInitiale),
                      CorrecteurSuppression("NumeroMotifAnnulation"), CorrecteurZero("Modifiant.Numero")},
  };
  return schema;
}

const TSchemaTable& TXiRelationAnnulationCoursRessource_Base::Schema() {
  // Index 1 serves searches on its leading fields: the cancellation alone, or with the resource.
  // NumeroOrdre completes the key, so resource 7 can be linked twice to one cancellation with
  // orders 0 and 1; IdentUniqueParAnnulationEtRessource then returns 0, as there are two links.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationAnnulationCoursRessource"),
      .Index = {IndexNonUnique({"NumeroAnnulationCours"}),
                IndexUnique({"NumeroAnnulationCours", "NumeroRessource", "NumeroOrdre"}),
                IndexNonUnique({"NumeroRessource"})},
      .References = {Reference("NumeroAnnulationCours", "TXiAnnulationCours", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiAnnulationCours", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroAnnulationCours"), CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

const TSchemaTable& TXiRelationLogisticienSalle_Base::Schema() {
  // The two indexes mirror each other, one for each direction of search. The first alone forbids a
  // repeated pair.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationLogisticienSalle"),
      .Index = {IndexUnique({"NumeroLogisticien", "NumeroSalle"}),
                IndexNonUnique({"NumeroSalle", "NumeroLogisticien"})},
      .References = {Reference("NumeroLogisticien", "TXiPersonnel", ZeroRefuse),
                     Reference("NumeroSalle", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiPersonnel", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroLogisticien"), CorrecteurSuppression("NumeroSalle")},
  };
  return schema;
}

// The index sorts one logistician's rows by room, which is what makes the result ascending and
// free of duplicates.
TCardinalDynArray TXiRelationLogisticienSalle_Base::NumerosSallesDeLogisticien(uint32_t ALogisticien) {
  TCardinalDynArray numeros = TrouverNumeros(Index(0), ALogisticien);
  // Each row number is overwritten in place by its room. If row 5 links room 9 and row 8 links
  // room 4, the index gives 8, 5 and the list becomes 4, 9.
  for (uint32_t& numero : numeros) numero = Lire(numero).NumeroSalle;
  return numeros;
}

TCardinalDynArray TXiRelationLogisticienSalle_Base::NumerosLogisticiensDeSalle(uint32_t ASalle) {
  // Index 1 starts with the room; Index 0 could not be searched by room alone.
  TCardinalDynArray numeros = TrouverNumeros(Index(1), ASalle);
  for (uint32_t& numero : numeros) numero = Lire(numero).NumeroLogisticien;
  return numeros;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMotifAnnulation)
KS_TABLE_INSTANCES(TypeAnnulationCours)
KS_TABLE_INSTANCES(TypeRelationAnnulationCoursRessource)
KS_TABLE_INSTANCES(TypeRelationLogisticienSalle)

}  // namespace ks
