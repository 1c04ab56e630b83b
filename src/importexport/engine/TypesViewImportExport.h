// The records the views of imports and exports describe their fields with.
#pragma once

#include <QString>
#include <cstdint>

#include "core/text/Chaines.h"

namespace ks {

struct TChaineRessource;

// A field a table declares to the views with a translatable display name:
// offered whatever its width.
struct TypeViewImportExportPRS {
  QString NomRef;
  const TChaineRessource* NomAffichage = nullptr;
  int32_t TailleFixe = 0;
};

// A field a table declares with its display name as text: offered when the
// name is not empty and the width above 0.
struct TypeViewImportExportChamp {
  QString NomRef;
  QString NomAffichage;
  int32_t TailleFixe = 0;
};

// A category a field of that name is put under.
struct TypeViewImportExportChampCategorie {
  QString NomRef;
  const TChaineRessource* Categorie = nullptr;
};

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
