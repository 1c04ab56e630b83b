// Access lists of courses: for a course whose access is limited, one row per
// user or user group (Administre) to whom it is open. Administre is a
// reference by kind (the base's map for TypeGenreAdministre chooses the user
// copies or the user-group copies); an index on the whole field orders it by
// kind, then number.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/Administre.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeProtectionCours {
  uint32_t Ident = 0;
  uint32_t NumeroCours = 0;
  TypeAdministre Administre;
};
KS_TYPE_RECORD_DECLAREE(TypeProtectionCours)

KS_TABLE_EXTERNE(TypeProtectionCours)
class TXiProtectionCours_Base : public TXiSchema<TypeProtectionCours> {
  KS_TABLE_SCHEMA(TXiProtectionCours_Base, TypeProtectionCours)
  // The rows of a course, groups before users.
  TCardinalDynArray IdentsParCours(uint32_t ACours) { return TrouverNumeros(Index(4), ACours); }
  // The rows of one user or group.
  TCardinalDynArray IdentsParAdministre(const TypeAdministre& AAdministre) {
    return TrouverNumeros(Index(3), AAdministre);
  }
  TCardinalDynArray IdentsParCoursEtGenreAdministre(uint32_t ACours, TypeGenreAdministre AGenre) {
    return TrouverNumeros(Index(4), ACours, AGenre);
  }
};

class TXiProtectionCours : public TXiProtectionCours_Base {
  KS_TABLE(TXiProtectionCours, TXiProtectionCours_Base)
  // The user copies (group copies) to whom the course is open, in index order.
  TCardinalDynArray NumerosUtilisateursDeCours(uint32_t ACours) {
    return NumerosAdministresDeCours(ACours, TypeGenreAdministre::User);
  }
  TCardinalDynArray NumerosGroupesDeCours(uint32_t ACours) {
    return NumerosAdministresDeCours(ACours, TypeGenreAdministre::Grp);
  }

 private:
  TCardinalDynArray NumerosAdministresDeCours(uint32_t ACours, TypeGenreAdministre AGenre);
};

}  // namespace ks
