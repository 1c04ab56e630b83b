#include "impression/moteur/ChainesImpression.h"

namespace ks {

// The document of the pages filed under no name.
KS_CHAINE_RESSOURCE(ChainesImpression, DocumentSansNom, "DocumentSansNom")
// The title of a printable whose title was not given.
KS_CHAINE_RESSOURCE(ChainesImpression, TitreNonPrecise, "Titre non précisé")
// The text of a value whose kind the diagnostic dumps do not write.
KS_CHAINE_RESSOURCE(ChainesImpression, TypeInconnu, "Unknown type")

}  // namespace ks
