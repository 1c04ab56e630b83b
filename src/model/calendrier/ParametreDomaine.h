// Week sets as typed values: the parameter that carries one week set
// (TParametreDomaine, answering IParametreDomaine, as setters' arguments and
// service calls carry them) and the serialisable array of week sets
// (TArrayOfDomaine, one week set per place of the week in the resource
// services). Both take their value operations from TMethodesDomaine_.
//
// Stored form of a week set: its 8-byte image (the 52 weeks, then the byte
// FEmpty) as one little-endian signed 64-bit integer; weeks 1 and 2 are
// 06 00 00 00 00 00 00 00. The null value is the empty week set.
// Order: the images as signed 64-bit integers, ascending in mode 1 and
// descending in every other mode (the default mode 0 included), the opposite
// of the Cardinal arrays.
//
// Threads and ownership: as every typed parameter and array (counted,
// self-freeing, one thread).
#pragma once

#include "core/serialisation/Parametres.h"
#include "core/serialisation/TableauxSerialisables.h"
#include "model/calendrier/MethodesDomaine.h"

namespace ks {

struct IParametreDomaine : virtual ICustomParametre {
  KS_INTERFACE(IParametreDomaine, "{7C3A1E52-94D8-4B0F-A6E1-2D5F8B90C314}")
  virtual TypeDomaine GetValeur() = 0;
  virtual void SetValeur(const TypeDomaine& AValeur) = 0;

 protected:
  ~IParametreDomaine() = default;
};

class TParametreDomaine : public TParametreType<TParametreDomaine, TypeDomaine, IParametreDomaine, TMethodesDomaine_> {
  KS_CLASSE_DECLAREE(TParametreDomaine, TCustomParametre)
  KS_INTERFACES(IParametreDomaine)
 public:
  using TParametreType::TParametreType;
};

// Week sets; moving an element of an array kept sorted changes nothing.
class TArrayOfDomaine : public TArrayOfValeurs<TypeDomaine, TMethodesDomaine_, IParametreDomaine> {
  KS_CLASSE_DECLAREE(TArrayOfDomaine, TCustomArray)
 public:
  using TArrayOfValeurs::TArrayOfValeurs;
};

// Declares the parameter class and its interface (read by name as
// "IParametreDomaine"), then the array class, each with the week sets'
// meta-information.
void DeclarerMetaInfoParametreDomaine();

}  // namespace ks
