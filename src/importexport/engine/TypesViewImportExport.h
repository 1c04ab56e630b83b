// The records the views of imports and exports describe their fields with.
#pragma once

#include <QString>
#include <cstdint>

#include "core/text/Chaines.h"

namespace ks {

// A field offered by a table view: its path, the categories of the
// composites above it, its display name and its fixed width (the column
// width of fixed-width texts and the field length of DBF files).
struct TypeViewImportExportChampComplet {
  QString NomRef;
  TypeListeString Categories;
  QString NomAffichage;
  int32_t TailleFixe = 0;
};

}  // namespace ks
