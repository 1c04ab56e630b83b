/*
 * Describes the staff table and decides which rows its first two indexes hold. The base class
 * installs static callbacks that forward to virtual membership rules, and the derived class
 * answers them from the row's name or kind. The two lookups return 0 at once for the keys those
 * rules leave out, so a rule and its lookup must change together. Attendants, absent from the
 * index by kind and user copy, are gathered by walking the whole table.
 */
#include "model/tables/TableKS_Personnel.h"

#include <algorithm>

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePersonnel, Ident, Genre, NoTableExterne, EspacePNet, NumeroCivilite, Nom, Prenoms, Email,
               TelephoneFixe, TelephonePortable)

const TSchemaTable& TXiPersonnel_Base::Schema() {
  // The header's accessors reach the indexes by position, Index(0) to Index(3), so the order of
  // this list must match them.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPersonnel"),
      // The first two: membership rules of the table's own (AfterConstruction).
      .Index = {IndexUnique({"Nom", "Prenoms"}), IndexUnique({"Genre", "NoTableExterne"}),
                IndexNonUnique({"NumeroCivilite"}), IndexNonUnique({"NoTableExterne"})},
      .References = {Reference("NumeroCivilite", "TXiCivilite", ZeroAutorise),
                     Reference("NoTableExterne", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCivilite", "TXiCopieUtilisateur"},
      .Correcteurs = {CorrecteurSuppression("NoTableExterne"), CorrecteurZero("NumeroCivilite")},
  };
  return schema;
}

void TXiPersonnel_Base::AfterConstruction() {
  TXiSchema::AfterConstruction();
  // The context is passed as a TXiPersonnel_Base pointer, the exact type the callbacks cast back
  // to from void*.
  IndexNomPrenoms()->DefinirModeIndexation(TDeclIndex{&ModeNomPrenoms, this, nullptr});
  IndexGenreNoTableExterne()->DefinirModeIndexation(TDeclIndex{&ModeGenreNoTableExterne, this, nullptr});
}

// A plain function pointer carries no object: the table comes back through AContexte, and the
// virtual call then reaches the derived class's rule.
TypeModeIndexation TXiPersonnel_Base::ModeNomPrenoms(void* AContexte, const void* ARecord) {
  return static_cast<TXiPersonnel_Base*>(AContexte)->AppartientIndexNomPrenoms(
      *static_cast<const TypePersonnel*>(ARecord));
}

TypeModeIndexation TXiPersonnel_Base::ModeGenreNoTableExterne(void* AContexte, const void* ARecord) {
  return static_cast<TXiPersonnel_Base*>(AContexte)->AppartientIndexGenreNoTableExterne(
      *static_cast<const TypePersonnel*>(ARecord));
}

uint32_t TXiPersonnel_Base::NumeroParNomPrenoms(const QString& ANom, const QString& APrenoms) {
  // The first names alone never identify anyone: an empty ANom gives 0 whatever APrenoms holds.
  if (ANom.isEmpty()) return 0;
  return TrouverPremier(IndexNomPrenoms(), ANom, APrenoms);
}

uint32_t TXiPersonnel_Base::NumeroParGenreEtNoTableExterne(TypeGenrePersonnel AGenre, uint32_t ANoTableExterne) {
  if (AGenre == TypeGenrePersonnel::GP_Appariteur) return 0;
  return TrouverPremier(IndexGenreNoTableExterne(), AGenre, ANoTableExterne);
}

TypeModeIndexation TXiPersonnel::AppartientIndexNomPrenoms(const TypePersonnel& ARecord) {
  // Nom alone decides. A row with a name and no first names is indexed, so a second row with the
  // same name and no first names breaks uniqueness.
  return ARecord.Nom.isEmpty() ? TypeModeIndexation::modeNonIndexe : TypeModeIndexation::modeUnique;
}

TypeModeIndexation TXiPersonnel::AppartientIndexGenreNoTableExterne(const TypePersonnel& ARecord) {
  // Attendants all carry user copy 0, so a second one would collide with the first on
  // (GP_Appariteur, 0) if they were indexed.
  return ARecord.Genre == TypeGenrePersonnel::GP_Appariteur ? TypeModeIndexation::modeNonIndexe
                                                            : TypeModeIndexation::modeUnique;
}

bool TXiPersonnel::EstDeGenre(uint32_t ANumero, TypeGenrePersonnel AGenre) const {
  const auto* personne = static_cast<const TypePersonnel*>(GetDonneesArticle(ANumero));
  // The null test comes first, so a number without a row answers false.
  return personne && personne->Genre == AGenre;
}

TCardinalDynArray TXiPersonnel::NumerosAppariteurs() const {
  TCardinalDynArray appariteurs;
  // Creation ranks start at 1, hence the inclusive upper bound.
  for (int32_t rang = 1; rang <= NombreArticles(); ++rang) {
    const uint32_t numero = NumeroDeRangCreation(rang);
    if (EstDeGenre(numero, TypeGenrePersonnel::GP_Appariteur)) appariteurs.push_back(numero);
  }
  // The walk follows creation rank, so the ascending order promised to callers comes from this
  // sort.
  std::sort(appariteurs.begin(), appariteurs.end());
  return appariteurs;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePersonnel)

}  // namespace ks
