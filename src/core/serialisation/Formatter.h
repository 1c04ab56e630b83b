// IFormatter: what an object sees of the formatter that writes or reads it.
// The typed operations arrive with the formatter framework; serialisable
// objects only pass the formatter along until then.
#pragma once

#include "core/objects/Interface.h"

namespace ks {

struct IFormatter : virtual IInterface {
  KS_INTERFACE(IFormatter, "{03B3C2B2-448B-47A7-AFA5-9D3654E25CDF}")

 protected:
  ~IFormatter() = default;
};

}  // namespace ks
