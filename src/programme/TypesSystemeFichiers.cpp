/*
 * Defines the type information the header declares for its two records.
 */
#include "programme/TypesSystemeFichiers.h"

namespace ks {

// Each list names every field, in declaration order.
KS_TYPE_RECORD_DEFINIE(TypeDisqueOuPartage, Nom, Chemin)
KS_TYPE_RECORD_DEFINIE(TypeFichierOuRepertoire, EstUnFichier, Nom, Taille, DateModification)

}  // namespace ks
