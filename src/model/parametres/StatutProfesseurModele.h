// What the planning model reads of a base's teacher-status parameters: the
// number of months a new teacher works in a year, the default minimum of
// hours of the third kind. The set belongs to the
// base's parameters and answers this interface; tables read it when they
// need it, so a change applies at once.
//
// Threads: main thread only, like the base.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct IStatutProfesseurModele : virtual IInterface {
  KS_INTERFACE(IStatutProfesseurModele, "{C3A58E11-6F2B-4D7A-9E05-B81D4C6F2A70}")
  // The months of work a new teacher's row gets (12 by default).
  virtual int32_t NbMoisParDefaut() = 0;
  // The default minimum of T3 hours, the numerator of a teacher's T3 share.
  virtual int32_t T3MinParDefaut() = 0;

 protected:
  ~IStatutProfesseurModele() = default;
};

}  // namespace ks
