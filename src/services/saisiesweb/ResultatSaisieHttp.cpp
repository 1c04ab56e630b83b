/*
 * Defines the class information of the four exception classes that web entries raise.
 */
#include "services/saisiesweb/ResultatSaisieHttp.h"

namespace ks {

KS_CLASSE_DEFINIE(EExceptionSaisieHttp)
KS_CLASSE_DEFINIE(EErreurCritiqueSaisieHttp)
KS_CLASSE_DEFINIE(EErreurSaisieHttp)
KS_CLASSE_DEFINIE(EAnnulationSaisieHttp)

}  // namespace ks
