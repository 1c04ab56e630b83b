/*
 * Defines the class support of the week-set parameter and array, and registers both with the
 * parameter's interface between them.
 */
#include "model/calendrier/ParametreDomaine.h"

#include "core/objects/MetaInfo.h"

namespace ks {

void DeclarerMetaInfoParametreDomaine() {
  TParametreDomaine::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreDomaine>();
  TArrayOfDomaine::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TParametreDomaine)
KS_CLASSE_DEFINIE(TArrayOfDomaine)

}  // namespace ks
