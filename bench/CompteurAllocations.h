// Counts the program's heap allocations (operator new, aligned or not):
// include it in one benchmark file of a program, and read
// ks::bench::NombreAllocations() before and after the work measured.
//
// Qt's strings and byte arrays take their blocks from malloc, not operator
// new. A program that defines KS_BENCH_COMPTER_BLOCS before including this
// file also counts every block the C library hands out (malloc, calloc,
// realloc, aligned allocations; operator new's own among them), read with
// ks::bench::NombreBlocs(): the glibc entry points are wrapped in the program.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cerrno>
#include <new>

namespace ks::bench {
inline std::atomic<int64_t> CompteurAllocations{0};
inline std::atomic<int64_t> CompteurBlocs{0};
inline int64_t NombreAllocations() { return CompteurAllocations.load(std::memory_order_relaxed); }
inline int64_t NombreBlocs() { return CompteurBlocs.load(std::memory_order_relaxed); }
}  // namespace ks::bench

#ifdef KS_BENCH_COMPTER_BLOCS
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t ATaille) {
  ks::bench::CompteurBlocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(ATaille);
}
void* calloc(std::size_t ANombre, std::size_t ATaille) {
  ks::bench::CompteurBlocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(ANombre, ATaille);
}
void* realloc(void* APointeur, std::size_t ATaille) {
  ks::bench::CompteurBlocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(APointeur, ATaille);
}
void* aligned_alloc(std::size_t AAlignement, std::size_t ATaille) {
  ks::bench::CompteurBlocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(AAlignement, ATaille);
}
int posix_memalign(void** APointeur, std::size_t AAlignement, std::size_t ATaille) {
  ks::bench::CompteurBlocs.fetch_add(1, std::memory_order_relaxed);
  *APointeur = __libc_memalign(AAlignement, ATaille);
  return *APointeur || ATaille == 0 ? 0 : ENOMEM;
}
}
#endif

void* operator new(std::size_t ATaille) {
  ks::bench::CompteurAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(ATaille ? ATaille : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* APointeur) noexcept { std::free(APointeur); }
void operator delete(void* APointeur, std::size_t) noexcept { std::free(APointeur); }

void* operator new(std::size_t ATaille, std::align_val_t AAlignement) {
  ks::bench::CompteurAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t alignement = std::max(std::size_t(AAlignement), sizeof(void*));
  void* p = nullptr;
  if (posix_memalign(&p, alignement, ATaille ? ATaille : 1) == 0 && p) return p;
  throw std::bad_alloc();
}
void operator delete(void* APointeur, std::align_val_t) noexcept { std::free(APointeur); }
void operator delete(void* APointeur, std::size_t, std::align_val_t) noexcept { std::free(APointeur); }
