#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

TypeEnsembleDroits TypeEnsembleDroits::DePlages(std::initializer_list<std::pair<int, int>> APlages) {
  TypeEnsembleDroits droits;
  for (const auto& [debut, fin] : APlages)
    for (int d = debut; d <= fin; ++d) droits.Ajouter(d);
  return droits;
}

TypeEnsembleDroits TousLesDroits() { return TypeEnsembleDroits::DePlages({{1, 255}}); }

TypeEnsembleDroits DroitsParDefautDuGenre(uint8_t AGenre) {
  switch (AGenre) {
    case GA_Admin:
      return TypeEnsembleDroits::DePlages({{1, 74}, {150, 154}});
    case GA_Modif:
      return TypeEnsembleDroits::DePlages({{1, 33}, {38, 40}, {42, 65}, {67, 71}, {73, 73}, {150, 153}});
    default:
      return TypeEnsembleDroits::DePlages({{50, 55}, {62, 65}, {67, 71}, {100, 103}});
  }
}

TByteDynArray DroitsEnTableauOctets(const TypeEnsembleDroits& ADroits) {
  return TByteDynArray(ADroits.Octets().begin(), ADroits.Octets().end());
}

}  // namespace ks
