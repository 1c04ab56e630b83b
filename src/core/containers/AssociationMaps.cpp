/*
 * Supplies what the map template leaves outside itself: the key comparisons its bisection calls,
 * the release of an owned object, and the class definitions of the concrete maps.
 */
#include "core/containers/AssociationMaps.h"

#include <compare>
#include <utility>

namespace ks {

namespace {
int32_t Signe(std::strong_ordering AOrdre) { return AOrdre < 0 ? -1 : AOrdre > 0 ? 1 : 0; }

int32_t ComparerAdresses(const void* A, const void* B) {
  // Compared as signed integers, so an address with its top bit set sorts below null.
  return Signe(reinterpret_cast<intptr_t>(A) <=> reinterpret_cast<intptr_t>(B));
}
}  // namespace

int32_t ComparerClesAssociation(const QString& A, const QString& B) {
  // Code unit by code unit: a surrogate (D800..DFFF) sorts below U+E000..U+FFFF.
  const auto* a = A.utf16();
  const auto* b = B.utf16();
  return Signe(std::lexicographical_compare_three_way(a, a + A.size(), b, b + B.size()));
}

int32_t ComparerClesAssociation(uint32_t A, uint32_t B) { return Signe(A <=> B); }

int32_t ComparerClesAssociation(const TClass* A, const TClass* B) { return ComparerAdresses(A, B); }

int32_t ComparerClesAssociation(const TObject* A, const TObject* B) { return ComparerAdresses(A, B); }

void TAssociationStringObject::LibererValeur(TObject*& Valeur) {
  // The reference is nulled before the object is freed, so a pool place passed by Vider no longer
  // points to it during the destruction.
  LibererObjet(std::exchange(Valeur, nullptr));
}

KS_CLASSE_DEFINIE(TAssociationStringObject)
KS_CLASSE_DEFINIE(TAssociationCardinalCardinal)
KS_CLASSE_DEFINIE(TAssociationStringCardinal)
KS_CLASSE_DEFINIE(TAssociationClasseClasse)
KS_CLASSE_DEFINIE(TAssociationObjetClasse)

}  // namespace ks
