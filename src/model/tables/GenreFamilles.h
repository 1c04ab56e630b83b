// The kinds of element a family classes, and their set (the kinds a family
// applies to). The base maps each kind to the table holding elements of
// that kind, so a link row's element is a reference by kind.
//
// Threads: values only.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeGenreFamilles : uint8_t {
  GF_Matieres,
  GF_Professeurs,
  GF_Classes,
  GF_Eleves,
  GF_Salles,
  GF_Cursus,
  GF_Modules,
  GF_Cours,
  GF_Entreprises,
  GF_MaitresDeStage,
  GF_PeriodesNotation,
  GF_PanneauLumineux,
  GF_CalendriersNotation,
  GF_Calendriers
};
KS_TYPE_ENUM(TypeGenreFamilles, GF_Matieres, GF_Professeurs, GF_Classes, GF_Eleves, GF_Salles, GF_Cursus, GF_Modules,
             GF_Cours, GF_Entreprises, GF_MaitresDeStage, GF_PeriodesNotation, GF_PanneauLumineux,
             GF_CalendriersNotation, GF_Calendriers)

// Two stored bytes: bit i of the 16 is the kind of ordinal i.
using TypeGenresFamilles = TSet<TypeGenreFamilles, 0, 13>;
static_assert(sizeof(TypeGenresFamilles) == 2);

// AGenres holds AGenre; a value beyond the kinds holds nothing.
inline bool GenresFamillesContient(const TypeGenresFamilles& AGenres, TypeGenreFamilles AGenre) {
  return int(AGenre) <= int(TypeGenreFamilles::GF_Calendriers) && AGenres.Contient(AGenre);
}

}  // namespace ks
