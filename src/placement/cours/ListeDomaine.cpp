/*
 * Keeps a counted list of week sets in a storage that copies share, and sorts overlapping sets
 * into layers. Before a write, either RendreUnique or the move to a larger storage leaves this
 * list the sole holder, so its copies keep their contents.
 */
#include "placement/cours/ListeDomaine.h"

#include <algorithm>

#include "core/objects/Exception.h"

namespace ks {

std::vector<TypeDomaine> TypeListeDomaine::Items() const {
  if (!FItems) return {};
  return std::vector<TypeDomaine>(FItems->begin(), FItems->begin() + FCount);
}

void TypeListeDomaine::RendreUnique() {
  if (FItems && FItems.use_count() > 1) FItems = std::make_shared<std::vector<TypeDomaine>>(*FItems);
}

int32_t TypeListeDomaine::Append(const TypeDomaine& ADomaine) {
  // A full storage is replaced, not widened in place, so this branch needs no RendreUnique.
  // Successive sizes are 8, 12, 18, 27.
  if (FCount == Capacite()) {
    auto items = std::make_shared<std::vector<TypeDomaine>>(std::size_t(FCount <= 7 ? 8 : FCount + FCount / 2));
    if (FCount > 0) std::copy_n(FItems->begin(), FCount, items->begin());
    FItems = std::move(items);
  } else {
    RendreUnique();
  }
  (*FItems)[std::size_t(FCount)] = ADomaine;
  return FCount++;
}

void TypeListeDomaine::Append(std::span<const TypeDomaine> ADomaines) {
  // A span over our own storage would not survive its growth.
  const std::vector<TypeDomaine> copie(ADomaines.begin(), ADomaines.end());
  for (const TypeDomaine& d : copie) Append(d);
}

void TypeListeDomaine::Assign(std::span<const TypeDomaine> ADomaines) {
  const std::vector<TypeDomaine> copie(ADomaines.begin(), ADomaines.end());
  Clear();
  Append(copie);
}

int32_t TypeListeDomaine::Position(int32_t APosition) const {
  const int32_t p = APosition < 0 ? APosition + FCount : APosition;
  if (p < 0 || p >= FCount) throw ERangeError::VerificationEtendue();
  return p;
}

TypeDomaine TypeListeDomaine::Get(int32_t APosition) const { return (*FItems)[std::size_t(Position(APosition))]; }

void TypeListeDomaine::Set(int32_t APosition, const TypeDomaine& ADomaine) {
  // Checked before the copy, so a wrong position raises with the storage still shared.
  const int32_t p = Position(APosition);
  RendreUnique();
  (*FItems)[std::size_t(p)] = ADomaine;
}

// With {1,2}, {2,3}, {2}: the first set opens layer 0; the second makes it {1,2,3} and its week 2
// opens layer 1; the third passes both and opens layer 2, {2}.
TypeListeDomaine CouchesDeRecouvrement(const TypeListeDomaine& ASource) {
  if (ASource.Count() <= 1) return ASource;
  TypeListeDomaine couches;
  for (TypeDomaine d : ASource.Items()) {
    for (int32_t k = 0; k < couches.Count() && !d.EstVide(); ++k) {
      const TypeDomaine e = couches.Get(k);
      if ((d - e).EstVide()) continue;  // all of d is in this layer: on to the next
      // Must precede the cut of d, or its new weeks would be lost.
      couches.Set(k, e + d);
      d = d * e;  // the weeks already in this layer go one layer up
    }
    if (!d.EstVide()) couches.Append(d);
  }
  return couches;
}

}  // namespace ks
