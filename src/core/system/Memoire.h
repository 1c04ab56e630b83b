// Large memory zones for pools that grow by big blocks (the tables' article
// and journal blocks): taken from the system directly, in whole huge pages,
// and advised to be backed by them where the system offers it, so that
// filling a zone takes a few page faults rather than one per 4 KiB.
//
// Threads: any. Ownership: the caller owns a zone until it gives it back
// with the size it asked for.
#pragma once

#include <cstddef>

namespace ks {

// The size zones are rounded up to, and the least size worth a zone.
constexpr std::size_t TailleGrandePage = std::size_t(2) << 20;

// The size a zone of at least AOctets bytes really has (whole huge pages).
constexpr std::size_t TailleGrandeZone(std::size_t AOctets) {
  return (AOctets + TailleGrandePage - 1) / TailleGrandePage * TailleGrandePage;
}
// A zone of TailleGrandeZone(AOctets) bytes, zeroed, aligned on a huge page;
// throws std::bad_alloc when the system has none.
void* AllouerGrandeZone(std::size_t AOctets);
// Gives back a zone of AllouerGrandeZone(AOctets).
void LibererGrandeZone(void* AZone, std::size_t AOctets);

// Lets the heap keep up to AOctets of freed memory at its top rather than
// handing it back to the system at each free (the allocator's trim
// threshold), so that blocks of tens of KiB taken and freed in turn (the
// connection buffers) reuse the same pages instead of faulting in new ones.
// Process-wide; answers false when the allocator refuses it.
bool GarderMemoireLiberee(std::size_t AOctets);

}  // namespace ks
