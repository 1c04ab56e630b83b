/*
 * Gives the seven short lists their schemas and their text lookups by article number. Each
 * Schema() names the table's class and its indexes, and the constructors in the header hand it to
 * TXiSchema. The lookups all go through one template, which takes the row type and a pointer to
 * the text field wanted.
 */
#include "model/tables/ListesPersonnelles.h"

namespace ks {

namespace listes_personnelles {
// The text field AChamp of row ANumero of ATable; empty when there is no such row.
template <class T>
QString TexteRangee(const TXiSchema<T>& ATable, uint32_t ANumero, QString T::*AChamp) {
  // The cast holds because ATable is a TXiSchema of the same T, so its rows are T records.
  const T* rangee = static_cast<const T*>(ATable.GetDonneesArticle(ANumero));
  // A missing row and a row whose text is empty both give an empty string, so a caller cannot tell
  // them apart by the result.
  return rangee ? rangee->*AChamp : QString();
}
}  // namespace listes_personnelles

const TSchemaTable& TXiCivilite_Base::Schema() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every table made from it.
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiCivilite"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}
QString TXiCivilite::Nom(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypeCivilite>(*this, ANumero, &TypeCivilite::Nom);
}

const TSchemaTable& TXiPays_Base::Schema() {
  // The order of the indexes is a contract with the header: IndexCode, IndexNom and
  // IndexNationalite ask for positions 0, 1 and 2. Nationalite is unique as well, so two countries
  // cannot carry the same nationality.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPays"),
      .Index = {IndexNonUnique({"Code"}), IndexUnique({"Nom"}), IndexUnique({"Nationalite"})}};
  return schema;
}
QString TXiPays::Nom(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypePays>(*this, ANumero, &TypePays::Nom);
}
QString TXiPays::Nationalite(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypePays>(*this, ANumero, &TypePays::Nationalite);
}

const TSchemaTable& TXiProvince_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiProvince"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}
QString TXiProvince::Nom(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypeProvince>(*this, ANumero, &TypeProvince::Nom);
}

const TSchemaTable& TXiAssurance_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiAssurance"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}
QString TXiAssurance::Nom(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypeAssurance>(*this, ANumero, &TypeAssurance::Nom);
}

const TSchemaTable& TXiModaliteAdmission_Base::Schema() {
  // The one list here whose text field is Libelle; the index must name that field, not Nom.
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiModaliteAdmission"),
                                   .Index = {IndexUnique({"Libelle"})}};
  return schema;
}
QString TXiModaliteAdmission::Libelle(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypeModaliteAdmission>(*this, ANumero, &TypeModaliteAdmission::Libelle);
}

const TSchemaTable& TXiMotifCotisation_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMotifCotisation"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}
QString TXiMotifCotisation::Nom(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypeMotifCotisation>(*this, ANumero, &TypeMotifCotisation::Nom);
}

const TSchemaTable& TXiMutuelle_Base::Schema() {
  static const TSchemaTable schema{.Classe = QStringLiteral("TXiMutuelle"), .Index = {IndexUnique({"Nom"})}};
  return schema;
}
QString TXiMutuelle::Nom(uint32_t ANumero) const {
  return listes_personnelles::TexteRangee<TypeMutuelle>(*this, ANumero, &TypeMutuelle::Nom);
}

}  // namespace ks
