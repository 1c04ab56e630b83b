// Access lists of resources: for a resource whose access is limited, one
// row per user or user group (Administre, a reference by kind) to whom it
// is open. GenreRessource copies the resource's genre.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/Administre.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeProtectionRessource {
  uint32_t Ident = 0;
  TypeGenreRessource GenreRessource = TypeGenreRessource::Professeur;
  uint32_t NumeroRessource = 0;
  TypeAdministre Administre;
};
KS_TYPE_RECORD_DECLAREE(TypeProtectionRessource)

KS_TABLE_EXTERNE(TypeProtectionRessource)
class TXiProtectionRessource_Base : public TXiSchema<TypeProtectionRessource> {
  KS_TABLE_SCHEMA(TXiProtectionRessource_Base, TypeProtectionRessource)
  // The rows of one user or group.
  TCardinalDynArray IdentsParAdministre(const TypeAdministre& AAdministre) {
    return TrouverNumeros(Index(4), AAdministre);
  }
  // The rows of one resource, in the order of their administrators.
  TCardinalDynArray IdentsParGenreEtRessource(TypeGenreRessource AGenre, uint32_t ARessource) {
    return TrouverNumeros(Index(3), AGenre, ARessource);
  }
};

class TXiProtectionRessource : public TXiProtectionRessource_Base {
  KS_TABLE(TXiProtectionRessource, TXiProtectionRessource_Base)
};

}  // namespace ks
