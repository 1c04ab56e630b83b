// Counts the program's heap allocations (operator new): include it in one
// benchmark file of a program, and read ks::bench::NombreAllocations()
// before and after the work measured.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace ks::bench {
inline std::atomic<int64_t> CompteurAllocations{0};
inline int64_t NombreAllocations() { return CompteurAllocations.load(std::memory_order_relaxed); }
}  // namespace ks::bench

void* operator new(std::size_t ATaille) {
  ks::bench::CompteurAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(ATaille ? ATaille : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* APointeur) noexcept { std::free(APointeur); }
void operator delete(void* APointeur, std::size_t) noexcept { std::free(APointeur); }
