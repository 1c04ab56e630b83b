// A service call of the find-or-create routines made as a protected block:
// any exception (a refusal, a missing right, a service the base does not
// register) counts as a failed call, never reaches the import.
//
// Threads: the caller's.
#pragma once

#include <exception>
#include <utility>

#include "core/objects/Exception.h"

namespace ks {

// Whether AAppel returned without raising.
template <class F>
bool AppelProtege(F&& AAppel) {
  try {
    std::forward<F>(AAppel)();
    return true;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ks
