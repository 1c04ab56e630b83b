// The array of object references: TArrayOfValeurs over TMethodesObject (see
// ArrayOfObject.h); reading makes it owner of what it reads.
#include "model/objets/ArrayOfObject.h"

namespace ks {

int32_t TArrayOfObject::DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                                            const TCustomFormatSerialisationClass& AFormat) {
  const int32_t resultat = TArrayOfValeurs::DeserialiserElement(APosition, AFormateur, AFormat);
  // Stored already: owned before anything else can fail.
  if (!EstNul(APosition)) SetLibererElements(true);
  return resultat;
}

KS_CLASSE_DEFINIE(TArrayOfObject)

}  // namespace ks
