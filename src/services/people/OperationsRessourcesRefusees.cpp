/*
 * Puts the name of a refused resource operation into a resource-string message and raises it as an
 * exception, so control never returns to the caller.
 */
#include "services/people/OperationsRessourcesRefusees.h"

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(OperationsRessourcesRefusees, NonDisponible, "Opération des ressources non disponible : %s")

void RefuserOperationRessource(const char* AOperation) {
  throw Exception(Format(OperationsRessourcesRefusees_RS_NonDisponible(), QString::fromLatin1(AOperation)));
}

}  // namespace ks
