#include "impression/moteur/ChainesImpression.h"

namespace ks {

// The document of the pages filed under no name.
KS_CHAINE_RESSOURCE(ChainesImpression, DocumentSansNom, "DocumentSansNom")
// The title of a printable whose title was not given.
KS_CHAINE_RESSOURCE(ChainesImpression, TitreNonPrecise, "Titre non précisé")
// The text of a value whose kind the diagnostic dumps do not write.
KS_CHAINE_RESSOURCE(ChainesImpression, TypeInconnu, "Unknown type")

// The title of the box of a PDF file that could not be written:
// "Création de ", the name in quotes, "impossible", "!".
KS_CHAINE_RESSOURCE(ChainesImpression, Creation, "Création de ")
KS_CHAINE_RESSOURCE(ChainesImpression, Impossible, "impossible")
// The progress titles of the targets.
KS_CHAINE_RESSOURCE(ChainesImpression, CreationFichierPDF, "Création des fichiers PDF")
KS_CHAINE_RESSOURCE(ChainesImpression, TxtCibleGenerationImage, "Génération en cours...")

}  // namespace ks
