/*
 * Keeps the order in a flat array searched from the start, and moves an element by rotating only
 * the slice between its old and new positions, so the entries outside that slice stay put.
 */
#include "impression/rendu/OrdresNodeTreeControl.h"

#include <algorithm>

namespace ks {

KS_CLASSE_DEFINIE(TOrdresNodeTreeControl)

TOrdresNodeTreeControl::TOrdresNodeTreeControl(int32_t ALength)
    : FNombreElements(std::max(0, ALength)), FListe(size_t(FNombreElements), -1) {}

void TOrdresNodeTreeControl::Vider() { std::fill(FListe.begin(), FListe.end(), -1); }

void TOrdresNodeTreeControl::Copie(const TOrdresNodeTreeControl& AOrdres) {
  Vider();
  FNombreElements = AOrdres.FNombreElements;
  if (FListe.size() < size_t(FNombreElements)) FListe.resize(size_t(FNombreElements), -1);
  std::copy_n(AOrdres.FListe.begin(), std::min(size_t(FNombreElements), AOrdres.FListe.size()), FListe.begin());
}

int32_t TOrdresNodeTreeControl::GetOrdre(int32_t AElement) const {
  for (int32_t i = 0; i < FNombreElements; ++i)
    if (FListe[size_t(i)] == AElement) return i;
  return -1;
}

bool TOrdresNodeTreeControl::Inserer(int32_t AEltOrigine, int32_t AEltCible, bool AAvantCible) {
  const int32_t o = GetOrdre(AEltOrigine), c = GetOrdre(AEltCible);
  if (o < 0 || c < 0 || o == c) return false;
  const auto debut = FListe.begin();
  if (o < c) {
    // Taking the element out shifts the target one place left: in 0 1 2 3, 0 before 2 gives t = 1
    // and 1 0 2 3.
    const int32_t t = AAvantCible ? c - 1 : c;
    if (t == o) return false;
    std::rotate(debut + o, debut + o + 1, debut + t + 1);
  } else {
    const int32_t t = AAvantCible ? c : c + 1;
    if (t == o) return false;
    // In 0 1 2 3, 3 after 0 gives t = 1: 3 lands there and 1 and 2 slide right.
    std::rotate(debut + t, debut + o, debut + o + 1);
  }
  return true;
}

}  // namespace ks
