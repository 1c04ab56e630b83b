#include "impression/rendu/ListeRessourceImp.h"

#include <algorithm>
#include <stdexcept>

namespace ks {

void TypeListeRessourceImp::PreparerAjout(int32_t ANombre) {
  int32_t capacite = Capacite();
  if (FItems && FItems.use_count() > 1) FItems = std::make_shared<std::vector<TypeRessourceImp>>(*FItems);
  while (FCount + ANombre > capacite) capacite = FCount <= 7 && capacite < 8 ? 8 : capacite + capacite / 2;
  if (!FItems) FItems = std::make_shared<std::vector<TypeRessourceImp>>();
  if (int32_t(FItems->size()) < capacite) FItems->resize(size_t(capacite));
}

void TypeListeRessourceImp::Append(const TypeRessourceImp& AItem) {
  PreparerAjout(1);
  (*FItems)[size_t(FCount++)] = AItem;
}

void TypeListeRessourceImp::Append(const TypeListeRessourceImp& AListe) {
  // The items first: AListe may be this list.
  const std::vector<TypeRessourceImp> items = AListe.Items();
  Append(std::span<const TypeRessourceImp>(items));
}

void TypeListeRessourceImp::Append(std::span<const TypeRessourceImp> AItems) {
  for (const TypeRessourceImp& item : AItems) Append(item);
}

void TypeListeRessourceImp::Assign(std::span<const TypeRessourceImp> AItems) {
  const std::vector<TypeRessourceImp> items(AItems.begin(), AItems.end());
  Clear();
  Append(std::span<const TypeRessourceImp>(items));
}

int32_t TypeListeRessourceImp::Chercher(const TypeRessourceImp& AItem, int32_t ADebut) const {
  for (int32_t i = std::max(0, ADebut); i < FCount; ++i)
    if ((*FItems)[size_t(i)] == AItem) return i;
  return ~FCount;
}

std::vector<TypeRessourceImp> TypeListeRessourceImp::Items() const { return std::vector<TypeRessourceImp>(begin(), end()); }

const TypeRessourceImp& TypeListeRessourceImp::operator[](int32_t APosition) const {
  const int32_t position = APosition < 0 ? APosition + FCount : APosition;
  if (position < 0 || position >= FCount) throw std::out_of_range("Erreur de vérification d'étendue");
  return (*FItems)[size_t(position)];
}

std::vector<TypeRessourceImp> ListeSansDoublons(std::span<const TypeRessourceImp> AItems) {
  std::vector<TypeRessourceImp> sans;
  for (const TypeRessourceImp& item : AItems)
    if (std::find(sans.begin(), sans.end(), item) == sans.end()) sans.push_back(item);
  return sans;
}

}  // namespace ks
