/*
 * Defines the messages TMergeSort raises for an inconsistent comparison and for range bounds that
 * do not fit.
 */
#include "database/xi/TriFusion.h"

namespace ks {

KS_CHAINE_RESSOURCE(TriFusion, ContratViole, "Comparison method violates its general contract!")
KS_CHAINE_RESSOURCE(TriFusion, DebutApresFin, "fromIndex > toIndex")
KS_CHAINE_RESSOURCE(TriFusion, DebutNegatif, "fromIndex < 0")
KS_CHAINE_RESSOURCE(TriFusion, FinApresTableau, "toIndex > arrayLen")

}  // namespace ks
