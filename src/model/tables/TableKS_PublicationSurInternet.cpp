/*
 * Finds nodes of the settings tree and reads their kind, value or children. NumeroParCle turns a
 * parent ident, a name and an index into a row number; the category and value readers go through
 * it, then check the node's kind. A path is followed one level at a time, the Ident of a category
 * found being the parent ident of the next lookup.
 */
#include "model/tables/TableKS_PublicationSurInternet.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePublicationSurInternet, Ident, IdentPere, Nom, TypeVariable, Indice, Valeur, ValeurParDefaut,
               Publie, Modifie)

const TSchemaTable& TXiPublicationSurInternet_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPublicationSurInternet"),
      .Index = {IndexUnique({"IdentPere", "Nom", "Indice"})},
      .References = {ReferenceParIdent("IdentPere", "TXiPublicationSurInternet", ZeroAutorise)},
      .Correcteurs = {CorrecteurSuppression("IdentPere")},
  };
  return schema;
}

uint32_t TXiPublicationSurInternet_Base::NumeroParCle(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice) {
  // The key (7, "", 0) means node 7 itself, while (7, "", 2) is still searched among the children
  // of 7.
  if (!ANom.isEmpty() || AIndice != 0) return TrouverPremier(Index(0), AIdentPere, ANom, AIndice);
  return AIdentPere == 0 ? 0 : NumeroDepuisIdent(AIdentPere);
}

uint32_t TXiPublicationSurInternet_Base::IdentCategorie(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice) {
  const auto* noeud = static_cast<const TypePublicationSurInternet*>(
      GetDonneesArticle(NumeroParCle(AIdentPere, ANom, AIndice)));
  return noeud && noeud->TypeVariable == TypeHttpVariable::TypeHttpCategorie ? noeud->Ident : 0;
}

void TXiPublicationSurInternet_Base::LireValeur(TypeHttpVariable ATypeVariable, uint32_t AIdentPere,
                                                const QString& ANom, uint32_t AIndice, QString& AValeur) {
  // Cleared before ANom is read, so ANom and AValeur must not be the same string.
  AValeur.clear();
  const auto* noeud = static_cast<const TypePublicationSurInternet*>(
      GetDonneesArticle(NumeroParCle(AIdentPere, ANom, AIndice)));
  if (noeud && noeud->TypeVariable == ATypeVariable) AValeur = noeud->Valeur;
}

uint32_t TXiPublicationSurInternet_Base::LireValeurCardinal(uint32_t AIdentPere, const QString& ANom,
                                                            uint32_t AIndice) {
  QString valeur;
  LireValeur(TypeHttpVariable::TypeHttpCardinal, AIdentPere, ANom, AIndice, valeur);
  return THttpChaine::StringToCardinal(valeur);
}

void TXiPublicationSurInternet_Base::NumerosFils(uint32_t ANumero, TCardinalDynArray& ANumeros) {
  ANumeros.clear();
  const auto* noeud = static_cast<const TypePublicationSurInternet*>(GetDonneesArticle(ANumero));
  if (!noeud) return;
  // Children point to the parent's Ident, not to its row number, hence this translation. No index
  // is used below: every row of the table is read.
  const uint32_t ident = noeud->Ident;
  for (uint32_t numero : Numeros())
    if (Lire(numero).IdentPere == ident) ANumeros.push_back(numero);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePublicationSurInternet)

}  // namespace ks
