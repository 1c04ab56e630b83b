#include "core/system/Memoire.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace ks {

namespace {
thread_local TReserveGrandesZones* GReserveCourante = nullptr;
}  // namespace

void TReserveGrandesZones::Vider() {
  for (const TZone& zone : FZones) munmap(zone.Debut, zone.Octets);
  FZones.clear();
  FOctets = 0;
}

TUtilisationReserveZones::TUtilisationReserveZones(TReserveGrandesZones& AReserve)
    : FPrecedente(std::exchange(GReserveCourante, &AReserve)) {}

TUtilisationReserveZones::~TUtilisationReserveZones() { GReserveCourante = FPrecedente; }

void* AllouerGrandeZone(std::size_t AOctets) {
  const std::size_t taille = TailleGrandeZone(AOctets);
  if (TReserveGrandesZones* reserve = GReserveCourante)
    for (auto it = reserve->FZones.begin(); it != reserve->FZones.end(); ++it)
      if (it->Octets == taille) {
        void* zone = it->Debut;
        reserve->FOctets -= taille;
        reserve->FZones.erase(it);
        // Zeroed as a new zone is: what is asked for by hand, the pages past
        // it given back (they read as zeros and are not resident until touched).
        const std::size_t asque = std::min(taille, (AOctets + 4095) / 4096 * 4096);
        std::memset(zone, 0, asque);
        if (asque < taille) madvise(static_cast<uint8_t*>(zone) + asque, taille - asque, MADV_DONTNEED);
        return zone;
      }
  // One huge page more, to cut an aligned zone out of the mapping.
  void* mappe = mmap(nullptr, taille + TailleGrandePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mappe == MAP_FAILED) throw std::bad_alloc();
  const auto debut = reinterpret_cast<std::uintptr_t>(mappe);
  const std::uintptr_t aligne = (debut + TailleGrandePage - 1) / TailleGrandePage * TailleGrandePage;
  if (aligne > debut) munmap(mappe, aligne - debut);
  const std::uintptr_t fin = debut + taille + TailleGrandePage;
  if (fin > aligne + taille) munmap(reinterpret_cast<void*>(aligne + taille), fin - (aligne + taille));
  // Advice only: without huge pages the zone is an ordinary mapping.
  const std::size_t pleines = AOctets / TailleGrandePage * TailleGrandePage;
  if (pleines > 0) madvise(reinterpret_cast<void*>(aligne), pleines, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligne);
}

void LibererGrandeZone(void* AZone, std::size_t AOctets) {
  if (!AZone) return;
  const std::size_t taille = TailleGrandeZone(AOctets);
  if (TReserveGrandesZones* reserve = GReserveCourante; reserve && reserve->FOctets + taille <= reserve->FOctetsMax) {
    // Kept while the vector has room; otherwise given back as without a reserve.
    try {
      reserve->FZones.push_back({AZone, taille});
      reserve->FOctets += taille;
      return;
    } catch (const std::bad_alloc&) {
      // No room to note it: it goes back to the system below.
    }
  }
  munmap(AZone, taille);
}

void ConseillerGrandesPages(void* ADebut, std::size_t AOctets) {
  const auto debut = reinterpret_cast<std::uintptr_t>(ADebut);
  const std::uintptr_t premier = (debut + TailleGrandePage - 1) / TailleGrandePage * TailleGrandePage;
  const std::uintptr_t fin = (debut + AOctets) / TailleGrandePage * TailleGrandePage;
  // Advice only: a refusal leaves ordinary pages.
  if (ADebut && fin > premier) madvise(reinterpret_cast<void*>(premier), fin - premier, MADV_HUGEPAGE);
}

void PrefaireMemoire(void* ADebut, std::size_t AOctets) {
#ifdef MADV_POPULATE_WRITE
  // The pages the range touches (mapped, since the range is): their
  // content is left as it is.
  const std::size_t page = 4096;
  const auto debut = reinterpret_cast<std::uintptr_t>(ADebut);
  const std::uintptr_t premier = debut / page * page;
  const std::uintptr_t fin = (debut + AOctets + page - 1) / page * page;
  // Advice only: an older system refuses it and the pages fault one by one.
  if (ADebut && AOctets > 0) madvise(reinterpret_cast<void*>(premier), fin - premier, MADV_POPULATE_WRITE);
#else
  (void)ADebut;
  (void)AOctets;
#endif
}

void ConserverMemoireLiberee() {
  // Fixed values also stop the heap's own adjustment of the mapping threshold.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace ks
