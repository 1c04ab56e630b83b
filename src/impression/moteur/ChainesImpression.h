// The texts of printing that several units show: declared once, with their
// French text, in ChainesImpression.cpp.
#pragma once

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, DocumentSansNom)  // "DocumentSansNom"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, TitreNonPrecise)  // "Titre non précisé"
KS_CHAINE_RESSOURCE_EXTERNE(ChainesImpression, TypeInconnu)      // "Unknown type"

}  // namespace ks
