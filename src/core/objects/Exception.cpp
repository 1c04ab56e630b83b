#include "core/objects/Exception.h"

namespace ks {

const char* Exception::what() const noexcept {
  if (FWhat.empty()) FWhat = FMessage.toStdString();
  return FWhat.c_str();
}

}  // namespace ks
