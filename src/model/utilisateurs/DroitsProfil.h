// The rights of a profile of use: its kind, the set of its rights (0 to 255,
// stored as 32 bytes: right n is bit n mod 8 of byte n div 8), and the
// default rights a new profile of a kind receives. The rights screens and the
// rights of the connected user build on these.
#pragma once

#include <array>
#include <cstdint>

#include "core/objects/TypesDeBase.h"

namespace ks {

// The kind of a profile (one byte in the users base).
enum TypeGenreAutorisation : uint8_t {
  GA_Admin = 0,
  GA_Modif = 1,
  GA_ModifRestreinte = 2,
  GA_Consult = 3,
};

class TypeEnsembleDroits {
 public:
  // Every right of the inclusive ranges.
  static TypeEnsembleDroits DePlages(std::initializer_list<std::pair<int, int>> APlages);
  bool Contient(int ADroit) const { return ADroit >= 0 && ADroit < 256 && (FOctets[ADroit / 8] >> (ADroit % 8)) & 1; }
  void Ajouter(int ADroit) {
    if (ADroit >= 0 && ADroit < 256) FOctets[ADroit / 8] |= uint8_t(1u << (ADroit % 8));
  }
  const std::array<uint8_t, 32>& Octets() const { return FOctets; }
  bool operator==(const TypeEnsembleDroits&) const = default;

 private:
  std::array<uint8_t, 32> FOctets{};
};

// Every right, 1 to 255.
TypeEnsembleDroits TousLesDroits();
// The rights of a new profile of the kind: GA_Admin 1..74 and 150..154;
// GA_Modif 1..33, 38..40, 42..65, 67..71, 73, 150..153; any other kind
// 50..55, 62..65, 67..71, 100..103.
TypeEnsembleDroits DroitsParDefautDuGenre(uint8_t AGenre);
// The 32 bytes of the set, as the users base stores a profile's rights.
TByteDynArray DroitsEnTableauOctets(const TypeEnsembleDroits& ADroits);

}  // namespace ks
