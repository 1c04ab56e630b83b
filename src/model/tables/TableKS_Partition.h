// The partitions of classes: a class (a resource of genre Classe) is divided
// into parts, TD groups and option groups, gathered in partitions. A class
// has at most one unnamed partition, which holds its options (shown as the
// resource text "Options"), and named ones, which hold its TD groups (the
// unique index on class and name).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include <QString>

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypePartition {
  uint32_t Ident = 0;
  QString Nom;  // empty: the options partition
  uint32_t NumeroClasse = 0;
  TColor CouleurParties = 0;
};
KS_TYPE_RECORD_DECLAREE(TypePartition)

KS_TABLE_EXTERNE(TypePartition)
class TXiPartition_Base : public TXiSchema<TypePartition> {
  KS_TABLE_SCHEMA(TXiPartition_Base, TypePartition)
  // The partition of the class and name; 0 when none.
  uint32_t NumeroParClasseEtNom(uint32_t AClasse, const QString& ANom) {
    return TrouverPremier(IndexClasseNom(), AClasse, ANom);
  }
  // The partitions of the class, by name.
  TCardinalDynArray IdentsParClasse(uint32_t AClasse) { return TrouverNumeros(IndexClasseNom(), AClasse); }
  // The name; "Options" for the unnamed partition; empty when the row does not exist.
  QString NomPartition(uint32_t ANumero) const;
  // The partitions of the class holding parts of genre AGenre, by name: the
  // named ones for TD, the unnamed one for Option, none for another genre.
  void NumerosPartitionsDeClasseParGenre(uint32_t AClasse, TypeGenreRessource AGenre, TCardinalDynArray& AListe);
  // The resource text naming the options partition.
  static QString NomOptions();

  TIndexComparaison<TypePartition>* IndexClasseNom() const { return Index(0); }
};

class TXiPartition : public TXiPartition_Base {
  KS_TABLE(TXiPartition, TXiPartition_Base)
};

}  // namespace ks
