// Element serialisers whose values cross as 32-bit numbers converted one by
// one (an article number sent as its ident) may convert a whole run of them:
// the array serialisers then write the run's wire values as one block, and
// read the block before converting it in place, instead of one call of the
// element serialiser and one of the formatter per element. They do so only
// under the binary formatter itself, whose Cardinal is its four bytes as they
// stand: the bytes on the wire are those the element calls write.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct IConversionElements32 : virtual IInterface {
  KS_INTERFACE(IConversionElements32, "{A4EA9C08-B18E-4C49-9094-E8E03A166FC2}")
  // The wire values of ANombre values (AValeurs into AEnvoyes), each
  // converted before any is written: what the element's writing raises, the
  // run raises before a byte of it is written.
  virtual void VersFlux(const uint32_t* AValeurs, uint32_t* AEnvoyes, int64_t ANombre) = 0;
  // The values of ANombre wire values, in place: what the element's reading
  // raises, the run raises (the values are then unspecified).
  virtual void DepuisFlux(uint32_t* AValeurs, int64_t ANombre) = 0;

 protected:
  ~IConversionElements32() = default;
};

}  // namespace ks
