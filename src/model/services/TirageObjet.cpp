#include "model/services/TirageObjet.h"

#include <algorithm>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(TirageObjet, AucuneValeurLibre, "Aucune valeur libre de 1 à %u")

namespace {

// A uniform value in 1..AMax (AMax > 0).
uint32_t TirerDe1A(uint32_t AMax) {
  // The largest multiple of AMax that 32 bits hold: draws at or above it are rejected.
  const uint64_t etendue = uint64_t(1) << 32;
  const uint64_t limite = etendue - etendue % AMax;
  for (;;) {
    uint32_t brut = 0;
    OctetsAleatoires(&brut, int32_t(sizeof brut));
    if (brut < limite) return brut % AMax + 1;
  }
}

}  // namespace

uint32_t TRandomObjet::GetCardinal(uint32_t AMaxElement, std::span<const uint32_t> AInterdits) {
  // The forbidden values that can be drawn, without repeats.
  std::vector<uint32_t> interdits;
  interdits.reserve(AInterdits.size());
  for (const uint32_t v : AInterdits)
    if (v >= 1 && v <= AMaxElement) interdits.push_back(v);
  std::sort(interdits.begin(), interdits.end());
  interdits.erase(std::unique(interdits.begin(), interdits.end()), interdits.end());
  if (interdits.size() >= AMaxElement) throw Exception(Format(TirageObjet_RS_AucuneValeurLibre(), AMaxElement));
  for (;;) {
    const uint32_t v = TirerDe1A(AMaxElement);
    if (!std::binary_search(interdits.begin(), interdits.end(), v)) return v;
  }
}

}  // namespace ks
