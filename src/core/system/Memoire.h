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
// throws std::bad_alloc when the system has none. The huge pages AOctets
// fill whole are advised to be backed by huge pages; the last one, partly
// asked for, stays in ordinary pages (what is not touched of it costs no
// resident memory: a zone sized for 2.1 MiB holds 2.1, not 4).
void* AllouerGrandeZone(std::size_t AOctets);
// Gives back a zone of AllouerGrandeZone(AOctets).
void LibererGrandeZone(void* AZone, std::size_t AOctets);
// Advises the whole huge pages inside [ADebut, ADebut + AOctets) of memory
// not touched yet (a buffer just reserved) to be backed by huge pages, so
// that filling them takes a fault per 2 MiB; nothing when none fits.
void ConseillerGrandesPages(void* ADebut, std::size_t AOctets);

// Maps the pages of [ADebut, ADebut + AOctets) (mapped memory) writable at
// once, their content unchanged, for memory about to be filled through (a
// block sized for the rows a read announced): one call into the system
// instead of a page fault per 4 KiB. Advice only: nothing where the system
// cannot.
void PrefaireMemoire(void* ADebut, std::size_t AOctets);

// The heap's policy for the process (set once at start-up, before the
// threads): blocks up to 32 MiB come from the heap rather than mappings of
// their own, and freed memory at the heap's top stays with the process up to
// 512 MiB. A base freed and then made, read or rebuilt again reuses pages
// already mapped instead of faulting each 4 KiB in again; the cost is that
// the process keeps its peak (below those bounds) once it has reached it.
void ConserverMemoireLiberee();

}  // namespace ks
