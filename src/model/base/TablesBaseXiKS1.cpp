// The planning's tables, part 1 of 4 of the list (ListeTablesKS.def), made in
// its order (TBaseXiKS::CreerTables, BaseXiKS.cpp). Each part is a unit compiled
// alone (ks_add_library's ALONE): a unit that included every table's header took
// over 4 GB to compile. The headers of this part's tables are those the list's
// generator found (scripts/generer_tables.py).
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"

#include "model/base/TablesBaseXiKS1_Entetes.h"

namespace ks {

void TBaseXiKS::CreerTables1() {
#define KS_PARTIE_TABLES 1
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, Verification, Creation, Service) \
  FXi##Nom = NouvelleTable<TXi##Nom> Creation;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
  // The product's folders of external files; the kinds are declared once the
  // base's file is known (when its stored table is instantiated).
  FXiFichierExterne->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(this));
}

}  // namespace ks
