/*
 * Keeps the profile table's rules about its predefined row. AppartenanceOrigineCreation decides
 * which rows enter the origin index, and the index reaches it through a static callback installed
 * after construction. The search by origin asks the same rule first, so indexing and searching
 * cannot disagree. The modify and delete checks read the row's origin directly.
 */
#include "model/tables/TableKS_AutorisationProfesseur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseur, Ident, OrigineCreation, Libelle, Autorisations)

const TSchemaTable& TXiAutorisationProfesseur_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiAutorisationProfesseur"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"OrigineCreation"})},
  };
  return schema;
}

void TXiAutorisationProfesseur_Base::AfterConstruction() {
  // The base must run first: it makes the index that the next line changes.
  TXiSchema::AfterConstruction();
  IndexOrigineCreation()->DefinirModeIndexation(TDeclIndex{&ModeOrigineCreation, this, nullptr});
}

// The index takes a plain function pointer, so the table travels as the context and the virtual
// rule is called from here.
TypeModeIndexation TXiAutorisationProfesseur_Base::ModeOrigineCreation(void* AContexte, const void* ARecord) {
  return static_cast<TXiAutorisationProfesseur_Base*>(AContexte)->AppartenanceOrigineCreation(
      *static_cast<const TypeAutorisationProfesseur*>(ARecord));
}

TypeModeIndexation TXiAutorisationProfesseur::AppartenanceOrigineCreation(const TypeAutorisationProfesseur& ARecord) {
  return ARecord.OrigineCreation == TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1
             ? TypeModeIndexation::modeUnique
             : TypeModeIndexation::modeNonIndexe;
}

namespace autorisations_professeur {
// A missing row gives null data and answers false, so it is neither modifiable nor deletable.
bool EstProfilUtilisateur(const TXiAutorisationProfesseur& ATable, uint32_t ANumero) {
  const auto* profil = static_cast<const TypeAutorisationProfesseur*>(ATable.GetDonneesArticle(ANumero));
  return profil && profil->OrigineCreation != TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
}
}  // namespace autorisations_professeur

bool TXiAutorisationProfesseur::ArticleModifiable(uint32_t ANumero) {
  return autorisations_professeur::EstProfilUtilisateur(*this, ANumero);
}

bool TXiAutorisationProfesseur::ArticleSupprimable(uint32_t ANumero) {
  return autorisations_professeur::EstProfilUtilisateur(*this, ANumero);
}

uint32_t TXiAutorisationProfesseur::NumeroParOrigineCreation(TypeOrigineCreationAutorisationProfesseur AOrigine) {
  TypeAutorisationProfesseur cle;
  cle.OrigineCreation = AOrigine;
  // For OCAPr_Utilisateur the rule answers modeNonIndexe, so the result is 0 without a search,
  // even when user profiles exist.
  if (AppartenanceOrigineCreation(cle) != TypeModeIndexation::modeUnique) return 0;
  return IndexOrigineCreation()->Premier(cle, 1);
}

void TXiAutorisationProfesseur::InitialiserNouveau(TypeAutorisationProfesseur& ARecord) {
  TXiAutorisationProfesseur_Base::InitialiserNouveau(ARecord);
  ARecord.Autorisations[TypeModeConnectionProfesseur::DOD_Eda] = DroitsParDefautEspaceWeb();
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeAutorisationProfesseur)

}  // namespace ks
