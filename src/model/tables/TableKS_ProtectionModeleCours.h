// Access lists of course templates: for a template whose access is limited,
// one row per user or user group (Administre, a reference by kind) to whom
// it is open.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/Administre.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeProtectionModeleCours {
  uint32_t Ident = 0;
  uint32_t NumeroModeleCours = 0;
  TypeAdministre Administre;
};
KS_TYPE_RECORD_DECLAREE(TypeProtectionModeleCours)

KS_TABLE_EXTERNE(TypeProtectionModeleCours)
class TXiProtectionModeleCours_Base : public TXiSchema<TypeProtectionModeleCours> {
  KS_TABLE_SCHEMA(TXiProtectionModeleCours_Base, TypeProtectionModeleCours)
  // The row of the template and party; 0 when none.
  uint32_t IdentParModeleCoursEtAdministre(uint32_t AModele, const TypeAdministre& AAdministre) {
    return TrouverPremier(Index(0), AModele, AAdministre);
  }
  TCardinalDynArray IdentsParModeleCours(uint32_t AModele) { return TrouverNumeros(Index(2), AModele); }
};

class TXiProtectionModeleCours : public TXiProtectionModeleCours_Base {
  KS_TABLE(TXiProtectionModeleCours, TXiProtectionModeleCours_Base)
};

}  // namespace ks
