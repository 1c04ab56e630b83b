// The persistence of a client/server table: what the table's checked
// operations hand their changes to (the base-file layer implements it).
//
// Apart from the table engine so that code that only names a table's
// persistence, such as the results of base operations, does not include it.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

// The persistence of a table (the base-file layer implements it).
struct IPersistanceXi : virtual IInterface {
  KS_INTERFACE(IPersistanceXi, "{5B8D1E2F-3A47-4C69-8E05-7F2A9D4C6B31}")
  // Creates the record; ARecord receives the new ident (and what the table stored).
  virtual uint32_t Creer(void* ARecord) = 0;
  virtual bool Modifier(uint32_t ANumero, const void* ARecord) = 0;
  virtual bool Supprimer(uint32_t ANumero) = 0;
  virtual void SupprimerBatch(const TCardinalDynArray& ANumeros) = 0;
  virtual QString Nom() = 0;

 protected:
  ~IPersistanceXi() = default;
};

}  // namespace ks
