/*
 * Builds the letterhead and signature tables from static schemas, then gives the origin index of
 * each a membership rule decided row by row. That rule passes through one template callback to the
 * table's RegleOrigineCreation, and from there to ModeOrigineCreationEntete, so both tables follow
 * the same decision. The letterhead table also holds the main number outside its rows, and saves
 * and restores it along with the inherited state.
 */
#include "model/tables/TableCP_Entete.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeEntete, Ident, OrigineCreation, Libelle, AfficherLeLogo, TailleR, TailleB, AfficherLeTexte,
               Proportions, AffichageADroite, AffichageCadre, Texte, AutorisationTexte, Police, Height, Style, Couleur,
               AlignementTexte, Logo)
KS_TYPE_RECORD_DEFINIE(TypeSignature, Ident, OrigineCreation, Libelle, Logo)

TypeModeIndexation ModeOrigineCreationEntete(TypeOrigineCreationEntete AOrigine) {
  // User rows stay out of the index, so their equal origins never collide; two OCE_Pre_Principal
  // rows would share one key.
  return AOrigine == TypeOrigineCreationEntete::OCE_Pre_Principal ? TypeModeIndexation::modeUnique
                                                                   : TypeModeIndexation::modeNonIndexe;
}

// --- letterheads ---------------------------------------------------------------------

const TSchemaTable& TXiEnteteCP_Base::Schema() {
  // The order matters: IndexLibelle() reads position 0 and IndexOrigineCreation() position 1.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiEnteteCP"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"OrigineCreation"})},
  };
  return schema;
}

namespace entetes {
template <class Table, class Rangee>
TypeModeIndexation ModeOrigine(void* AContexte, const void* ARecord) {
  // Table must be the very type whose "this" was registered, since a cast back from void* adjusts
  // and checks nothing; Rangee must likewise be that table's row type.
  return static_cast<Table*>(AContexte)->RegleOrigineCreation(*static_cast<const Rangee*>(ARecord));
}

struct TEtatEntete : TEtatXiClientServeur {
  uint32_t FNumeroEntetePrincipal = 0;
};
}  // namespace entetes

void TXiEnteteCP_Base::AfterConstruction() {
  TXiSchema::AfterConstruction();
  // Comes after the inherited call, which makes the indexes. The schema declares this one
  // non-unique; uniqueness comes from the rule.
  IndexOrigineCreation()->DefinirModeIndexation(
      TDeclIndex{&entetes::ModeOrigine<TXiEnteteCP_Base, TypeEntete>, this, nullptr});
}

bool TXiEnteteCP::ArticleSupprimable(uint32_t ANumero) { return ANumero != FNumeroEntetePrincipal; }

void TXiEnteteCP::Vider() {
  TXiEnteteCP_Base::Vider();
  // Row numbers are reused, so a number kept here would block the deletion of an unrelated later
  // row.
  FNumeroEntetePrincipal = 0;
}

void TXiEnteteCP::SetNumeroEntetePrincipal(uint32_t ANumero) {
  // The open level saves the number it had first, so that a rollback gives it back.
  Materialiser();
  FNumeroEntetePrincipal = ANumero;
}

// Looks in the index and not at FNumeroEntetePrincipal, so it can find a predefined row before
// that number is set.
uint32_t TXiEnteteCP::NumeroParOrigineCreation() {
  TypeEntete cle;
  cle.OrigineCreation = TypeOrigineCreationEntete::OCE_Pre_Principal;
  return IndexOrigineCreation()->Premier(cle, 1);
}

void TXiEnteteCP::InitialiserNouveau(TypeEntete& ARecord) {
  TXiEnteteCP_Base::InitialiserNouveau(ARecord);
  ARecord.OrigineCreation = TypeOrigineCreationEntete::OCE_Utilisateur;
  ARecord.AfficherLeLogo = true;
  ARecord.AfficherLeTexte = true;
  ARecord.Proportions = true;
  ARecord.AffichageADroite = true;
  ARecord.AffichageCadre = true;
  ARecord.AlignementTexte = TypeAlignementTexte::at_Gauche;
  static constexpr uint16_t tailles[cNbLignesLogo] = {9, 9, 8, 8, 8};
  static constexpr uint16_t styles[cNbLignesLogo] = {2, 2, 0, 1, 0};
  for (int32_t i = 0; i < cNbLignesLogo; ++i) {
    ARecord.AutorisationTexte[i] = true;
    ARecord.Height[i] = tailles[i];
    ARecord.Style[i] = styles[i];
  }
  ARecord.TailleR = 84;
  ARecord.TailleB = 84;
}

// SauverEtat and RestaurerEtat downcast unchecked to this type.
std::unique_ptr<TEtatXi> TXiEnteteCP::CreerEtat() const { return std::make_unique<entetes::TEtatEntete>(); }

void TXiEnteteCP::SauverEtat(TEtatXi& AEtat) const {
  TXiEnteteCP_Base::SauverEtat(AEtat);
  static_cast<entetes::TEtatEntete&>(AEtat).FNumeroEntetePrincipal = FNumeroEntetePrincipal;
}

void TXiEnteteCP::RestaurerEtat(const TEtatXi& AEtat) {
  TXiEnteteCP_Base::RestaurerEtat(AEtat);
  FNumeroEntetePrincipal = static_cast<const entetes::TEtatEntete&>(AEtat).FNumeroEntetePrincipal;
}

// --- signatures ----------------------------------------------------------------------

const TSchemaTable& TXiSignatureCP_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiSignatureCP"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"OrigineCreation"})},
  };
  return schema;
}

void TXiSignatureCP_Base::AfterConstruction() {
  TXiSchema::AfterConstruction();
  IndexOrigineCreation()->DefinirModeIndexation(
      TDeclIndex{&entetes::ModeOrigine<TXiSignatureCP_Base, TypeSignature>, this, nullptr});
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeEntete)
KS_TABLE_INSTANCES(TypeSignature)

}  // namespace ks
