// The planning's local copies of the user groups of the server's users base
// (the user copies: TableKS_CopieUtilisateur.h).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

// The local copy of one user group.
struct TypeCopieGroupeUtilisateur {
  uint32_t Ident = 0;
  uint32_t NoOriginal = 0;  // the group's number in the users base
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeCopieGroupeUtilisateur)

KS_TABLE_EXTERNE(TypeCopieGroupeUtilisateur)
class TXiCopieGroupeUtilisateur_Base : public TXiSchema<TypeCopieGroupeUtilisateur> {
  KS_TABLE_SCHEMA(TXiCopieGroupeUtilisateur_Base, TypeCopieGroupeUtilisateur)
  TIndexComparaison<TypeCopieGroupeUtilisateur>* IndexNom() const { return Index(0); }
  TIndexComparaison<TypeCopieGroupeUtilisateur>* IndexNoOriginal() const { return Index(1); }
};

class TXiCopieGroupeUtilisateur : public TXiCopieGroupeUtilisateur_Base {
  KS_TABLE(TXiCopieGroupeUtilisateur, TXiCopieGroupeUtilisateur_Base)
  // The first copy of users-base group ANoOriginal in index order (0 is
  // looked up like any number); 0 when none.
  uint32_t NumeroCopieParNoOriginal(uint32_t ANoOriginal) { return TrouverPremier(IndexNoOriginal(), ANoOriginal); }
  // The first copy of that name; 0 when ANom is empty or none.
  uint32_t NumeroCopieParNom(const QString& ANom);
};

}  // namespace ks
