// The reasons of students' absences: each with its colour, whether it
// justifies the absence, whether it is proposed by default, and the letter
// and SMS templates proposed for the student and for the responsible persons.
// A new base receives among its initial reasons one named "Justifié" and one
// named "Injustifié"; NumeroMotifJustifie and NumeroMotifInjustifie find them
// by these names, read in the program's language at each call (a reason
// renamed is no longer found).
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the letter and SMS templates (not owned).
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeMotifAbsence {
  uint32_t Ident = 0;
  TColor Couleur = 0;
  QString Libelle;  // unique
  Boolean EstJustifie;
  Boolean EstParDefaut;
  uint32_t LettreTypeEleve = 0;  // letter templates, 0 = none
  uint32_t LettreTypeResponsable = 0;
  uint32_t SMSTypeEleve = 0;  // SMS templates, 0 = none
  uint32_t SMSTypeResponsable = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeMotifAbsence)

KS_TABLE_EXTERNE(TypeMotifAbsence)
class TXiMotifAbsence_Base : public TXiSchema<TypeMotifAbsence> {
  KS_TABLE_SCHEMA(TXiMotifAbsence_Base, TypeMotifAbsence)
  TIndexComparaison<TypeMotifAbsence>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeMotifAbsence>* IndexEstParDefaut() const { return Index(1); }
};

class TXiMotifAbsence : public TXiMotifAbsence_Base {
  KS_TABLE(TXiMotifAbsence, TXiMotifAbsence_Base)
  // The first reason of the index EstParDefaut whose EstParDefaut is True; 0 when none.
  uint32_t NumeroMotifParDefaut();
  // The first reason named "Justifié" (in the program's language); 0 when none.
  uint32_t NumeroMotifJustifie();
  // The first reason named "Injustifié" (in the program's language); 0 when none.
  uint32_t NumeroMotifInjustifie();
  // EstJustifie of the reason; false when it does not exist.
  bool EstJustifie(uint32_t ANumero) const { return bool(ChampDe(ANumero, &TypeMotifAbsence::EstJustifie)); }
  // The names of the two initial reasons, in the program's language.
  static QString LibelleJustifie();
  static QString LibelleInjustifie();

 protected:
  // Light green ($0080FF80), justifying, not the default.
  void InitialiserNouveau(TypeMotifAbsence& ARecord) override;
};

}  // namespace ks
