#include "model/calendrier/ParametreDomaine.h"

#include "core/objects/MetaInfo.h"

namespace ks {

void DeclarerMetaInfoParametreDomaine() {
  TParametreDomaine::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoInterface<IParametreDomaine>();
  TArrayOfDomaine::Class().DeclarerMetaInfoClasse();
}

}  // namespace ks
