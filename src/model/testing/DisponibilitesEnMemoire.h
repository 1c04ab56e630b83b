// Availability rows of one owner in memory, for the tests and the benchmark
// of the interval algebra (services/IntervallesDisponibilite.h):
//  - TMagasinDisponibilitesMemoire: the store the algebra works on, rows by
//    ascending number (the order of the tables' owner-then-kind index),
//    numbers reused smallest first as the tables do; no transaction;
//  - TGrilleDisponibilitesModele: the same edits on a plain per-place,
//    per-week bitmap, the meaning the rows must keep;
//  - CellulesDeLignes / DefautLignesDisponibilite: the cells rows cover and
//    the first broken invariant of a set of rows (empty when none).
// Only tests and benchmarks include this folder.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"
#include "model/services/IntervallesDisponibilite.h"
#include "model/tables/GenreDisponibilite.h"

namespace ks::test {

struct TypeLigneDisponibiliteMemoire {
  TypeGenreDisponibilite Genre = TypeGenreDisponibilite::GRVoeu;
  TypeIntervalleDisponibilite Intervalle;
};

class TMagasinDisponibilitesMemoire {
 public:
  template <class F>
  void Parcourir(const TypeGenresDisponibilite& AGenres, F&& AVoir) const {
    for (const auto& [numero, ligne] : FLignes)
      if (AGenres.Contient(ligne.Genre)) AVoir(numero, ligne.Genre, ligne.Intervalle);
  }
  void Supprimer(uint32_t ANumero) { FLignes.erase(ANumero); }
  void Creer(TypeGenreDisponibilite AGenre, const TypeIntervalleDisponibilite& AIntervalle) {
    uint32_t numero = 1;
    while (FLignes.contains(numero)) ++numero;
    FLignes[numero] = TypeLigneDisponibiliteMemoire{AGenre, AIntervalle};
  }
  void Modifier(uint32_t ANumero, const TypeIntervalleDisponibilite& AIntervalle) {
    FLignes.at(ANumero).Intervalle = AIntervalle;
  }
  template <class F>
  void Imbriquer(F&& AFaire) {
    AFaire();
  }

  const std::map<uint32_t, TypeLigneDisponibiliteMemoire>& Toutes() const { return FLignes; }

 private:
  std::map<uint32_t, TypeLigneDisponibiliteMemoire> FLignes;
};

// The weeks of each place, per kind (0: wishes, 1: unavailabilities).
class TGrilleDisponibilitesModele {
 public:
  explicit TGrilleDisponibilitesModele(int32_t ANombrePlaces) : FSemaines(std::size_t(ANombrePlaces)) {}

  void Ajouter(TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin, const TypeDomaine& ADomaine) {
    const uint64_t semaines = ADomaine.Valeur();
    for (int32_t p = ADebut; p <= AFin; ++p) {
      auto& cellule = FSemaines[std::size_t(p)];
      if (AGenre == TypeGenreDisponibilite::GRDisponibilite) {
        cellule[1] |= semaines;
        cellule[0] &= ~semaines;
      } else {
        cellule[0] |= semaines & ~cellule[1];
      }
    }
  }
  void Enlever(TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin, const TypeDomaine& ADomaine) {
    const uint64_t semaines = ADomaine.Valeur();
    for (int32_t p = ADebut; p <= AFin; ++p) FSemaines[std::size_t(p)][std::size_t(AGenre)] &= ~semaines;
  }
  uint64_t Semaines(TypeGenreDisponibilite AGenre, int32_t APlace) const {
    return FSemaines[std::size_t(APlace)][std::size_t(AGenre)];
  }
  int32_t NombrePlaces() const { return int32_t(FSemaines.size()); }

 private:
  std::vector<std::array<uint64_t, 2>> FSemaines;
};

struct TypeLigneVerifiee {
  TypeGenreDisponibilite Genre;
  TypeIntervalleDisponibilite Intervalle;
};

// The weeks rows cover at each place of 0..ANombrePlaces - 1, per kind (the
// union of the rows over the place; parts outside are left out).
inline std::vector<std::array<uint64_t, 2>> CellulesDeLignes(const std::vector<TypeLigneVerifiee>& ALignes,
                                                             int32_t ANombrePlaces) {
  std::vector<std::array<uint64_t, 2>> couvertes(static_cast<std::size_t>(ANombrePlaces));
  for (const TypeLigneVerifiee& l : ALignes)
    for (int32_t p = std::max(0, l.Intervalle.PlaceDebut); p <= l.Intervalle.PlaceFin && p < ANombrePlaces; ++p)
      couvertes[std::size_t(p)][std::size_t(l.Genre)] |= l.Intervalle.Domaine.Valeur();
  return couvertes;
}

// The first broken rule of rows of one owner against the model, in words;
// empty when the rows hold exactly the model's cells, no two rows of a kind
// share a place, no two of equal weeks touch, and no row is empty.
inline QString DefautLignesDisponibilite(const std::vector<TypeLigneVerifiee>& ALignes,
                                         const TGrilleDisponibilitesModele& AModele) {
  const std::vector<std::array<uint64_t, 2>> couvertes = CellulesDeLignes(ALignes, AModele.NombrePlaces());
  for (std::size_t i = 0; i < ALignes.size(); ++i) {
    const TypeLigneVerifiee& l = ALignes[i];
    const auto& x = l.Intervalle;
    const QString nom = QStringLiteral("row %1..%2 %3 (kind %4)")
                            .arg(x.PlaceDebut)
                            .arg(x.PlaceFin)
                            .arg(x.Domaine.ToString())
                            .arg(int(l.Genre));
    if (x.PlaceDebut > x.PlaceFin || x.Domaine.EstVide()) return nom + QStringLiteral(" is empty");
    if (x.PlaceDebut < 0 || x.PlaceFin >= AModele.NombrePlaces()) return nom + QStringLiteral(" out of the grid");
    for (std::size_t j = i + 1; j < ALignes.size(); ++j) {
      const TypeLigneVerifiee& m = ALignes[j];
      if (m.Genre != l.Genre) continue;
      if (IntervallesSeChevauchent(x.PlaceDebut, x.PlaceFin, m.Intervalle))
        return nom + QStringLiteral(" overlaps %1..%2").arg(m.Intervalle.PlaceDebut).arg(m.Intervalle.PlaceFin);
      if (m.Intervalle.Domaine == x.Domaine && IntervallesSeTouchent(x.PlaceDebut, x.PlaceFin, m.Intervalle))
        return nom + QStringLiteral(" touches %1..%2 of equal weeks").arg(m.Intervalle.PlaceDebut).arg(m.Intervalle.PlaceFin);
    }
  }
  for (int32_t p = 0; p < AModele.NombrePlaces(); ++p) {
    for (TypeGenreDisponibilite g : {TypeGenreDisponibilite::GRVoeu, TypeGenreDisponibilite::GRDisponibilite})
      if (couvertes[std::size_t(p)][std::size_t(g)] != AModele.Semaines(g, p))
        return QStringLiteral("place %1 kind %2: rows cover %3, the model holds %4")
            .arg(p)
            .arg(int(g))
            .arg(couvertes[std::size_t(p)][std::size_t(g)], 0, 16)
            .arg(AModele.Semaines(g, p), 0, 16);
    if (couvertes[std::size_t(p)][0] & couvertes[std::size_t(p)][1])
      return QStringLiteral("place %1: a wish on an unavailable week").arg(p);
  }
  return {};
}

inline std::vector<TypeLigneVerifiee> LignesDuMagasin(const TMagasinDisponibilitesMemoire& AMagasin) {
  std::vector<TypeLigneVerifiee> lignes;
  for (const auto& [numero, ligne] : AMagasin.Toutes()) lignes.push_back({ligne.Genre, ligne.Intervalle});
  return lignes;
}

}  // namespace ks::test
