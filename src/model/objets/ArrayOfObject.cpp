// The array of object references: everything is TArrayOfValeurs's, over
// TMethodesObject (see ArrayOfObject.h).
#include "model/objets/ArrayOfObject.h"
