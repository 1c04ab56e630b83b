// Large memory zones for pools that grow by big blocks (the tables' article
// and journal blocks): taken from the system directly, in whole huge pages,
// and advised to be backed by them where the system offers it, so that
// filling a zone takes a few page faults rather than one per 4 KiB.
//
// Threads: any. Ownership: the caller owns a zone until it gives it back
// with the size it asked for.
#pragma once

#include <cstddef>
#include <vector>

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

// Zones kept for the next work of the same kind (a base read again whole):
// while a reserve is current on a thread (TUtilisationReserveZones), the zones
// that thread gives back go into it instead of to the system, and a zone it
// asks for is taken from it when one of that size is there (zeroed again, as
// a new one is): no page fault to fill it again. The reserve gives its zones
// back to the system when it goes, or when it would hold more than its bound.
// Threads: one reserve is used by one thread at a time. Ownership: the owner
// of the work (a base's manager) holds it.
class TReserveGrandesZones {
 public:
  // At most AOctetsMax bytes kept.
  explicit TReserveGrandesZones(std::size_t AOctetsMax = std::size_t(256) << 20) : FOctetsMax(AOctetsMax) {}
  TReserveGrandesZones(const TReserveGrandesZones&) = delete;
  TReserveGrandesZones& operator=(const TReserveGrandesZones&) = delete;
  ~TReserveGrandesZones() { Vider(); }
  // Every zone kept given back to the system.
  void Vider();
  std::size_t Octets() const { return FOctets; }

 private:
  friend void* AllouerGrandeZone(std::size_t);
  friend void LibererGrandeZone(void*, std::size_t);
  struct TZone {
    void* Debut;
    std::size_t Octets;
  };
  std::vector<TZone> FZones;
  std::size_t FOctets = 0;
  std::size_t FOctetsMax;
};

// Makes AReserve the current one of the calling thread for its lifetime (the
// one before comes back after it).
class TUtilisationReserveZones {
 public:
  explicit TUtilisationReserveZones(TReserveGrandesZones& AReserve);
  TUtilisationReserveZones(const TUtilisationReserveZones&) = delete;
  TUtilisationReserveZones& operator=(const TUtilisationReserveZones&) = delete;
  ~TUtilisationReserveZones();

 private:
  TReserveGrandesZones* FPrecedente;
};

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
