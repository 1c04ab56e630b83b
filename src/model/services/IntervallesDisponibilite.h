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
// Rows kept so are the only ones that hold their cells: each row is a
// longest run of places with the same weeks, so an edit has one result.
//
// How an edit runs: the owner's rows of the kinds it concerns are read once
// (TCalculDisponibilites::Lue), the new rows of the zone the edit reaches
// are computed in memory on sorted small vectors (the rows that overlap or
// touch the span, and those that overlap them: rows that overlap each other,
// as copies may leave them, count as the union of their weeks), then only
// the rows that change are written, in one transaction of the store: rows
// left as they were are not touched, a row that goes is reused for a row
// that comes. The work is linear in the owner's rows and needs no
// recursion; once warm, the buffers of the calling thread serve again.
//
// The routines work on a store of the owner's rows (the tables, or rows in
// memory for the tests and the benchmark), which gives:
//   void Parcourir(const TypeGenresDisponibilite&, F)
//                       F(uint32_t, TypeGenreDisponibilite, const TypeIntervalleDisponibilite&)
//                       for each row of the kinds (one find for both kinds)
//   void Supprimer(uint32_t)
//   void Creer(TypeGenreDisponibilite, const TypeIntervalleDisponibilite&)   a refusal is skipped
//   void Modifier(uint32_t, const TypeIntervalleDisponibilite&)              a refusal is ignored
//   void Imbriquer(F)                           runs F in a nested transaction
// An edit that writes one row writes it without a nested transaction: a
// single creation, change or deletion of a row lands whole or is refused
// before the table changes.
//
// Threads: the caller's; the routines keep nothing between edits but their
// buffers (one set per thread).
#pragma once

#include <cstdint>
#include <memory>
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

// One write an edit asks of the store.
struct TypeChangementDisponibilite {
  enum class TypeSorte : uint8_t { Modifier, Supprimer, Creer };
  TypeSorte Sorte = TypeSorte::Creer;
  TypeGenreDisponibilite Genre = TypeGenreDisponibilite::GRVoeu;
  uint32_t Numero = 0;  // the row modified or deleted
  TypeIntervalleDisponibilite Intervalle;
};

// The computation of one edit over the rows of one owner: Debuter, Lue for
// each row of the kinds the edit reads, then Ajout or Retrait, which give
// the writes (for each kind changed: Modifier, then Supprimer, then Creer;
// none when the edit changes nothing). The writes stay valid until the next
// Debuter.
class TCalculDisponibilites {
 public:
  // The kinds an addition (a removal) of kind AGenre reads.
  static TypeGenresDisponibilite GenresLusParAjout(TypeGenreDisponibilite) {
    return TypeGenresDisponibilite{TypeGenreDisponibilite::GRVoeu, TypeGenreDisponibilite::GRDisponibilite};
  }
  static TypeGenresDisponibilite GenresLusParRetrait(TypeGenreDisponibilite AGenre) {
    return TypeGenresDisponibilite{AGenre};
  }

  void Debuter();
  void Lue(TypeGenreDisponibilite AGenre, uint32_t ANumero, const TypeIntervalleDisponibilite& AIntervalle);
  const std::vector<TypeChangementDisponibilite>& Ajout(TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                                        const TypeDomaine& ADomaine);
  const std::vector<TypeChangementDisponibilite>& Retrait(TypeGenreDisponibilite AGenre, int32_t ADebut,
                                                          int32_t AFin, const TypeDomaine& ADomaine);

  // The calling thread's calculation while no edit of the thread holds it,
  // else one of its own (an edit started from inside a store's write).
  class TEmprunt {
   public:
    TEmprunt();
    ~TEmprunt();
    TEmprunt(const TEmprunt&) = delete;
    TEmprunt& operator=(const TEmprunt&) = delete;
    TCalculDisponibilites& operator*() const { return *FCalcul; }
    TCalculDisponibilites* operator->() const { return FCalcul; }

   private:
    std::unique_ptr<TCalculDisponibilites> FPropre;
    TCalculDisponibilites* FCalcul;
  };

 private:
  struct TypeLue {
    uint32_t Numero;
    TypeIntervalleDisponibilite Intervalle;
  };
  // The rows of kind AGenre (index 0 wishes, 1 unavailabilities) made to
  // hold, on ADebut..AFin, (weeks | AAjout & ~unavailable) & ~ARetrait,
  // where "unavailable" counts only when AHorsIndisponibles.
  void Recalculer(TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin, uint64_t AAjout, uint64_t ARetrait,
                  bool AHorsIndisponibles);

  std::vector<TypeLue> FLues[2];
  std::vector<TypeChangementDisponibilite> FChangements;
  // Buffers of Recalculer.
  std::vector<uint8_t> FDansZone;
  std::vector<TypeLue> FZone;
  std::vector<int64_t> FBornes;
  std::vector<uint64_t> FSemaines;
  std::vector<TypeIntervalleDisponibilite> FNouvelles;
  std::vector<uint32_t> FSortantes;
  bool FEmprunte = false;
};

namespace detail {

template <class M, class R>
void EcrireChangementsDisponibilite(M& AMagasin, const R& AChangements) {
  using S = TypeChangementDisponibilite::TypeSorte;
  for (const TypeChangementDisponibilite& c : AChangements) {
    switch (c.Sorte) {
      case S::Modifier: AMagasin.Modifier(c.Numero, c.Intervalle); break;
      case S::Supprimer: AMagasin.Supprimer(c.Numero); break;
      case S::Creer: AMagasin.Creer(c.Genre, c.Intervalle); break;
    }
  }
}

template <class M>
void LireDisponibilites(M& AMagasin, TCalculDisponibilites& ACalcul, const TypeGenresDisponibilite& AGenres) {
  ACalcul.Debuter();
  AMagasin.Parcourir(AGenres, [&](uint32_t ANumero, TypeGenreDisponibilite AGenre,
                                  const TypeIntervalleDisponibilite& AIntervalle) {
    ACalcul.Lue(AGenre, ANumero, AIntervalle);
  });
}

}  // namespace detail

// Adds the span ADebut..AFin on the weeks ADomaine as rows of kind AGenre,
// keeping the invariants above; the writes (more than one) in a nested
// transaction of the store.
template <class M>
void AjouterIntervalleDisponibilite(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                    const TypeDomaine& ADomaine) {
  if (ADebut > AFin || ADomaine.EstVide()) return;
  const TCalculDisponibilites::TEmprunt calcul;
  detail::LireDisponibilites(AMagasin, *calcul, TCalculDisponibilites::GenresLusParAjout(AGenre));
  const std::vector<TypeChangementDisponibilite>& changements = calcul->Ajout(AGenre, ADebut, AFin, ADomaine);
  if (changements.empty()) return;
  if (changements.size() == 1) return detail::EcrireChangementsDisponibilite(AMagasin, changements);
  AMagasin.Imbriquer([&] { detail::EcrireChangementsDisponibilite(AMagasin, changements); });
}

// Removes the places ADebut..AFin on the weeks ADomaine from the rows of
// kind AGenre (a row left with the weeks of a neighbour it touches is joined
// to it); the writes (more than one) in a nested transaction of the store.
template <class M>
void EnleverIntervalleDisponibilite(M& AMagasin, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                                    const TypeDomaine& ADomaine) {
  if (ADebut > AFin || ADomaine.EstVide()) return;
  const TCalculDisponibilites::TEmprunt calcul;
  detail::LireDisponibilites(AMagasin, *calcul, TCalculDisponibilites::GenresLusParRetrait(AGenre));
  const std::vector<TypeChangementDisponibilite>& changements = calcul->Retrait(AGenre, ADebut, AFin, ADomaine);
  if (changements.empty()) return;
  if (changements.size() == 1) return detail::EcrireChangementsDisponibilite(AMagasin, changements);
  AMagasin.Imbriquer([&] { detail::EcrireChangementsDisponibilite(AMagasin, changements); });
}

}  // namespace ks
