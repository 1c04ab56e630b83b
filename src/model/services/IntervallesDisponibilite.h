// The algebra of availability intervals: the wishes and unavailabilities of
// one owner (a course or a resource), each row a span of places of the week
// (PlaceDebut to PlaceFin, both included) on a set of weeks.
//
// Invariants the routines keep for the rows of one owner and one kind:
//  - no two rows share a place (a row that an added span overlaps with other
//    weeks is cut: the common zone carries the weeks of both);
//  - no two rows with the same weeks touch (PlaceFin + 1 = PlaceDebut): they
//    are joined;
//  - no wish lies on a place and week that is unavailable: adding an
//    unavailability removes the wishes it covers, a wish is added only
//    outside the unavailable places and weeks.
// An empty span (no week, or the last place before the first) changes nothing.
//
// The routines work on a store of the owner's rows (the tables, or rows in
// memory for the tests and the benchmark), which gives:
//   TCardinalDynArray Lignes(TypeGenreDisponibilite)  the rows of a kind, in index order
//   bool Existe(uint32_t)
//   TypeIntervalleDisponibilite Lire(uint32_t)        a row's span and weeks
//   void Supprimer(uint32_t)
//   void Creer(TypeGenreDisponibilite, const TypeIntervalleDisponibilite&)   a refusal is skipped
//   void Modifier(uint32_t, const TypeIntervalleDisponibilite&)              a refusal is ignored
//   void Imbriquer(F)                                 runs F in a nested transaction
//
// Depth: each recursive step of an addition deletes a row or narrows the
// span or the weeks it adds, so the depth stays within the owner's row count
// (plus the weeks of a wish); a removal recurses only on a narrower span.
//
// Threads: the caller's; the routines keep nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/calendrier/Domaine.h"
#include "model/tables/GenreDisponibilite.h"

namespace ks {

struct TypeIntervalleDisponibilite {
  int32_t PlaceDebut = 0;
  int32_t PlaceFin = 0;  // included
  TypeDomaine Domaine;
};

// Whether the spans share a place.
constexpr bool IntervallesSeChevauchent(int32_t ADebut, int32_t AFin, const TypeIntervalleDisponibilite& ALigne) {
  return ADebut <= ALigne.PlaceFin && ALigne.PlaceDebut <= AFin;
}
// Whether one span ends at the place just before the other begins.
constexpr bool IntervallesSeTouchent(int32_t ADebut, int32_t AFin, const TypeIntervalleDisponibilite& ALigne) {
  return int64_t(AFin) + 1 == ALigne.PlaceDebut || int64_t(ALigne.PlaceFin) + 1 == ADebut;
}

template <class M>
void EnleverIntervalleDisponibilite(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                    const TypeDomaine& ADomaine);

namespace detail {

// The removal without the joining pass: ARetouches receives the rows kept
// with fewer weeks (the only ones that may now touch a row of equal weeks).
template <class M>
void EnleverIntervalleSansRecoller(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                   const TypeDomaine& ADomaine, std::vector<uint32_t>& ARetouches) {
  for (uint32_t numero : AMagasin.Lignes(AGenre)) {
    const TypeIntervalleDisponibilite ligne = AMagasin.Lire(numero);
    // A row on none of the weeks removed is left whole (cutting it would
    // give pieces of equal weeks side by side).
    if (!IntervallesSeChevauchent(ADebut, AFin, ligne) || ligne.Domaine.EstDisjoint(ADomaine)) continue;
    const int32_t s = ligne.PlaceDebut, e = ligne.PlaceFin;
    const TypeDomaine reste = ligne.Domaine - ADomaine;
    if (!reste.EstVide()) {
      AMagasin.Modifier(numero, TypeIntervalleDisponibilite{std::max(ADebut, s), std::min(AFin, e), reste});
      ARetouches.push_back(numero);
    } else {
      AMagasin.Supprimer(numero);
    }
    // The left zone, then the right one: the removal goes on over the part
    // of the span beyond the row; the part of the row beyond the span keeps
    // the row's weeks.
    if (ADebut < s)
      EnleverIntervalleSansRecoller(AMagasin, AGenre, ADebut, s - 1, ADomaine, ARetouches);
    else if (s < ADebut)
      AMagasin.Creer(AGenre, TypeIntervalleDisponibilite{s, ADebut - 1, ligne.Domaine});
    if (AFin > e)
      EnleverIntervalleSansRecoller(AMagasin, AGenre, e + 1, AFin, ADomaine, ARetouches);
    else if (e > AFin)
      AMagasin.Creer(AGenre, TypeIntervalleDisponibilite{AFin + 1, e, ligne.Domaine});
    return;
  }
}

// Steps of an addition once the other kind is dealt with: the first row of
// the kind that applies is merged, cut or joined (recursively), else a row
// is created.
template <class M>
void FusionnerIntervalle(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                         const TypeDomaine& ADomaine);

// The whole addition (nested transaction, other kind, then the merge).
template <class M>
void AjouterIntervalle(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                       const TypeDomaine& ADomaine) {
  AMagasin.Imbriquer([&] {
    if (AGenre == TypeGenreDisponibilite::GRDisponibilite) {
      EnleverIntervalleDisponibilite(AMagasin, TypeGenreDisponibilite::GRVoeu, ADebut, AFin, ADomaine);
    } else {
      // A wish never lands on an unavailable place and week: the first
      // unavailability it meets splits it into what lies beside or outside it.
      for (uint32_t numero : AMagasin.Lignes(TypeGenreDisponibilite::GRDisponibilite)) {
        const TypeIntervalleDisponibilite indispo = AMagasin.Lire(numero);
        if (!IntervallesSeChevauchent(ADebut, AFin, indispo) || indispo.Domaine.EstDisjoint(ADomaine)) continue;
        if (ADebut < indispo.PlaceDebut) AjouterIntervalle(AMagasin, AGenre, ADebut, indispo.PlaceDebut - 1, ADomaine);
        if (indispo.PlaceFin < AFin) AjouterIntervalle(AMagasin, AGenre, indispo.PlaceFin + 1, AFin, ADomaine);
        const TypeDomaine hors = ADomaine - indispo.Domaine;
        if (!hors.EstVide()) AjouterIntervalle(AMagasin, AGenre, ADebut, AFin, hors);
        return;
      }
    }
    FusionnerIntervalle(AMagasin, AGenre, ADebut, AFin, ADomaine);
  });
}

template <class M>
void FusionnerIntervalle(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                         const TypeDomaine& ADomaine) {
  for (uint32_t numero : AMagasin.Lignes(AGenre)) {
    const TypeIntervalleDisponibilite ligne = AMagasin.Lire(numero);
    const int32_t s = ligne.PlaceDebut, e = ligne.PlaceFin;
    if (IntervallesSeChevauchent(ADebut, AFin, ligne)) {
      if (ligne.Domaine == ADomaine) {
        const int32_t debut = std::min(ADebut, s), fin = std::max(AFin, e);
        if (debut == s && fin == e) return;  // already inside the row
        AMagasin.Supprimer(numero);
        AjouterIntervalle(AMagasin, AGenre, debut, fin, ADomaine);
        return;
      }
      AMagasin.Supprimer(numero);
      AjouterIntervalle(AMagasin, AGenre, std::max(ADebut, s), std::min(AFin, e), ligne.Domaine + ADomaine);
      if (ADebut != s)
        AjouterIntervalle(AMagasin, AGenre, std::min(ADebut, s), std::max(ADebut, s) - 1,
                          ADebut < s ? ADomaine : ligne.Domaine);
      if (AFin != e)
        AjouterIntervalle(AMagasin, AGenre, std::min(AFin, e) + 1, std::max(AFin, e),
                          AFin > e ? ADomaine : ligne.Domaine);
      return;
    }
    if (ligne.Domaine == ADomaine && IntervallesSeTouchent(ADebut, AFin, ligne)) {
      AMagasin.Supprimer(numero);
      AjouterIntervalle(AMagasin, AGenre, std::min(ADebut, s), std::max(AFin, e), ADomaine);
      return;
    }
  }
  AMagasin.Creer(AGenre, TypeIntervalleDisponibilite{ADebut, AFin, ADomaine});
}

}  // namespace detail

// Adds the span ADebut..AFin on the weeks ADomaine as a row of kind AGenre,
// keeping the invariants above; in a nested transaction of the store.
template <class M>
void AjouterIntervalleDisponibilite(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                    const TypeDomaine& ADomaine) {
  if (ADebut > AFin || ADomaine.EstVide()) return;
  detail::AjouterIntervalle(AMagasin, AGenre, ADebut, AFin, ADomaine);
}

// Removes the places ADebut..AFin on the weeks ADomaine from the rows of
// kind AGenre (no transaction of its own). A row left with fewer weeks is
// then joined with a row of the same weeks it has come to touch.
template <class M>
void EnleverIntervalleDisponibilite(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                    const TypeDomaine& ADomaine) {
  if (ADebut > AFin || ADomaine.EstVide()) return;
  std::vector<uint32_t> retouches;
  detail::EnleverIntervalleSansRecoller(AMagasin, AGenre, ADebut, AFin, ADomaine, retouches);
  for (uint32_t numero : retouches) {
    // A row already joined into another has gone (its number may have come
    // back for another row: joining that one is harmless).
    if (!AMagasin.Existe(numero)) continue;
    const TypeIntervalleDisponibilite ligne = AMagasin.Lire(numero);
    for (uint32_t autre : AMagasin.Lignes(AGenre)) {
      if (autre == numero) continue;
      const TypeIntervalleDisponibilite voisine = AMagasin.Lire(autre);
      if (voisine.Domaine == ligne.Domaine && IntervallesSeTouchent(ligne.PlaceDebut, ligne.PlaceFin, voisine)) {
        AMagasin.Supprimer(numero);
        detail::AjouterIntervalle(AMagasin, AGenre, ligne.PlaceDebut, ligne.PlaceFin, ligne.Domaine);
        break;
      }
    }
  }
}

}  // namespace ks
