// The modes of admission of students.
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// A row in use (a declared reference points to it) is not deletable.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeModaliteAdmission {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeModaliteAdmission)

KS_TABLE_EXTERNE(TypeModaliteAdmission)
class TXiModaliteAdmission_Base : public TXiSchema<TypeModaliteAdmission> {
  KS_TABLE_SCHEMA(TXiModaliteAdmission_Base, TypeModaliteAdmission)
  TIndexComparaison<TypeModaliteAdmission>* IndexLibelle() const { return Index(0); }
};

class TXiModaliteAdmission : public TXiModaliteAdmission_Base {
  KS_TABLE(TXiModaliteAdmission, TXiModaliteAdmission_Base)
  // Libelle; empty when the row does not exist (the label getter).
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeModaliteAdmission::Libelle); }
  // Only a row no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
