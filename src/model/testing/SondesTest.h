// A test object that counts its destructions, to see what a container or a
// parameter frees and when. Only tests include it.
#pragma once

#include <cstdint>

#include "core/objects/Objet.h"

namespace ks::test {

class TSondeDestruction : public TObject {
  KS_CLASSE(TSondeDestruction, TObject)
 public:
  explicit TSondeDestruction(int32_t& ADetruits) : FDetruits(ADetruits) {}
  ~TSondeDestruction() override { ++FDetruits; }

 private:
  int32_t& FDetruits;
};

}  // namespace ks::test
