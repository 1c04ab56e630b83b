// Counts the heap allocations made between two points of a test, through
// the sanitizers' allocation hooks (malloc, operator new and Qt's blocks
// alike). Only the sanitized builds have them: elsewhere the count is not
// available (Disponible false) and a test skips what it would check.
// Only tests include this folder.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace ks::test {

class TCompteurAllocationsEssai {
 public:
  // Installs the hooks once per process (they cannot be taken out; they
  // count only while a counter runs).
  TCompteurAllocationsEssai() {
    static const bool installes = __sanitizer_install_malloc_and_free_hooks &&
                                  __sanitizer_install_malloc_and_free_hooks(&SurAllocation, &SurLiberation) != 0;
    FDisponible = installes;
  }
  bool Disponible() const { return FDisponible; }
  // Counts from now on (from 0).
  void Demarrer() {
    Compte().store(0, std::memory_order_relaxed);
    Actif().store(true, std::memory_order_relaxed);
  }
  // Stops; the allocations counted since Demarrer.
  int64_t Arreter() {
    Actif().store(false, std::memory_order_relaxed);
    return Compte().load(std::memory_order_relaxed);
  }

 private:
  static std::atomic<int64_t>& Compte() {
    static std::atomic<int64_t> compte{0};
    return compte;
  }
  static std::atomic<bool>& Actif() {
    static std::atomic<bool> actif{false};
    return actif;
  }
  static void SurAllocation(const volatile void*, std::size_t) {
    if (Actif().load(std::memory_order_relaxed)) Compte().fetch_add(1, std::memory_order_relaxed);
  }
  static void SurLiberation(const volatile void*) {}

  bool FDisponible = false;
};

}  // namespace ks::test
