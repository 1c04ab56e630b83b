// The bench of a benchmark program over the business services: made on the
// first line that asks for it and shared by every line and repetition (each
// puts back the state it needs), then freed by the program's main before the
// services are finalised (BancPartage<T>().reset()).
//
// Threads: the benchmark's. Ownership: the static pointer owns the bench.
#pragma once

#include <memory>

namespace ks::bench {

template <class T>
std::unique_ptr<T>& BancPartage() {
  static std::unique_ptr<T> banc;
  return banc;
}

template <class T>
T& Banc() {
  std::unique_ptr<T>& banc = BancPartage<T>();
  if (!banc) banc = std::make_unique<T>();
  return *banc;
}

}  // namespace ks::bench
