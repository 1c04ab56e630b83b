// What the planning model reads of a base's grading parameters: the grading
// scale (marks out of it), from which new rows take half as a threshold, and
// the default of one appraisal per sub-service.
// The grading set belongs to the base's parameters and answers this
// interface; tables read it when they need it, so a change applies at once.
//
// Threads: main thread only, like the base.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct INotationModele : virtual IInterface {
  KS_INTERFACE(INotationModele, "{5B0E7A2C-9D41-4F3B-8C6E-2A7D15F0B934}")
  // The grading scale, a whole number (20 by default).
  virtual int32_t BaremeNotation() = 0;
  // Whether a service gives one appraisal per sub-service by default.
  virtual bool AppreciationSousService() = 0;

 protected:
  ~INotationModele() = default;
};

}  // namespace ks
