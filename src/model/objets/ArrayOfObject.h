// The member of the serialisable array family whose elements are object
// references (TCustomArray gives the settings and the stored form;
// TArrayOfValeurs the storage and the element operations, shared with
// TArrayOfString). When the array owns its elements (LibererElements), an
// element cleared, replaced or deleted is freed; a moved one is not; Assign
// and the additions share the objects, never copy them.
//
// Ownership and threads: as every array (TableauxSerialisables.h).
#pragma once

#include "core/serialisation/TableauxSerialisables.h"
#include "model/objets/ParametreObject.h"

namespace ks {

class TArrayOfObject : public TArrayOfValeurs<TObject*, TMethodesObject, IParametreObject> {
  KS_CLASSE_DECLAREE(TArrayOfObject, TCustomArray)
 public:
  using TArrayOfValeurs::TArrayOfValeurs;
  // An object read was made from its name for this array alone: from the
  // first one read, the array owns its elements whatever the bytes said.
  int32_t DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat) override;
};

// Walks an array of objects: MoveNext, then Current.
using TIterateurArrayOfObject = TIterateurArrayOfValeurs<TArrayOfValeurs<TObject*, TMethodesObject, IParametreObject>>;

}  // namespace ks
