// The texts of printing that several units show: declared once, with their
// French text, in ChainesImpression.cpp.
#pragma once

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, DocumentSansNom)  // "DocumentSansNom"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, TitreNonPrecise)  // "Titre non précisé"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, TypeInconnu)      // "Unknown type"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, Creation)         // "Création de "
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, Impossible)       // "impossible"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, CreationFichierPDF)       // "Création des fichiers PDF"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, TxtCibleGenerationImage)  // "Génération en cours..."

}  // namespace ks
