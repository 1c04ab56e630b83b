// The settings of the publication of the planning on the internet, as a tree
// of named, typed values: a row is a node, either a category holding other
// nodes or a value of one of the web value kinds, kept as its web text
// (model/web/HttpChaine.h). A node names its parent by the parent's Ident
// (0 at the root); the nodes of one parent are told apart by name and, for
// repeated names, by an index: the web spaces are the categories "Espace" at
// the root, one per space number.
//
// The parent reference is by ident to the table itself: a node cannot be
// made under an ident no row carries, and a parent cannot be deleted while a
// child points to it.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"
#include "model/web/HttpChaine.h"

namespace ks {

struct TypePublicationSurInternet {
  uint32_t Ident = 0;
  uint32_t IdentPere = 0;  // Ident of the parent node, 0 at the root
  QString Nom{};             // name within the parent
  TypeHttpVariable TypeVariable = TypeHttpVariable::TypeHttpCategorie;
  uint32_t Indice = 0;  // index among the nodes of the same parent and name
  QString Valeur{};       // as web text
  QString ValeurParDefaut{};
  Boolean Publie{};
  Boolean Modifie{};
};
KS_TYPE_RECORD_DECLAREE(TypePublicationSurInternet)

KS_TABLE_EXTERNE(TypePublicationSurInternet)
class TXiPublicationSurInternet_Base : public TXiSchema<TypePublicationSurInternet> {
  KS_TABLE_SCHEMA(TXiPublicationSurInternet_Base, TypePublicationSurInternet)
  // The node of that parent ident, name and index; with an empty name and
  // index 0, the node whose own Ident is AIdentPere. 0 when none.
  uint32_t NumeroParCle(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice);
  // The Ident of the node NumeroParCle finds when it is a category; 0 otherwise.
  uint32_t IdentCategorie(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice);
  // The value text of the node NumeroParCle finds when it is of kind
  // ATypeVariable; empty otherwise.
  void LireValeur(TypeHttpVariable ATypeVariable, uint32_t AIdentPere, const QString& ANom, uint32_t AIndice,
                  QString& AValeur);
  // The Cardinal value of that node (THttpChaine::StringToCardinal); 0 when
  // the node is missing, of another kind, or not a number.
  uint32_t LireValeurCardinal(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice);
  // The Ident of the category of a web space ("Espace" at the root, the
  // space number cut to its low seven bits); 0 when none.
  uint32_t IdentEspace(uint32_t AEspace) { return IdentCategorie(0, QStringLiteral("Espace"), AEspace & 0x7F); }
  // The minimum length of the web spaces' passwords, read from space 0; 0 when not set.
  uint32_t LongueurMotDePasse() {
    return LireValeurCardinal(IdentEspace(0), QStringLiteral("LongueurMotDePasse"), 0);
  }
  // The children of a node (not their children), ascending; empty for a
  // missing node.
  void NumerosFils(uint32_t ANumero, TCardinalDynArray& ANumeros);
};

class TXiPublicationSurInternet : public TXiPublicationSurInternet_Base {
  KS_TABLE(TXiPublicationSurInternet, TXiPublicationSurInternet_Base)
};

}  // namespace ks
