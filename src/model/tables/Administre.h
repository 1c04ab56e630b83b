// One user or one user group of the planning, as rows name them: the pair
// (kind, number) of a user copy or a user-group copy (CopiesUtilisateurs.h).
// A TypeAdministre field is a reference by kind: Genre chooses the table
// through the base's map for TypeGenreAdministre (Grp: the user-group
// copies, User: the user copies), NumeroAdministre is an article number in it.
//
// Threads: values only.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/serialisation/Comparateurs.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeGenreAdministre : uint8_t { Grp, User };
KS_TYPE_ENUM(TypeGenreAdministre, Grp, User)

// A set of kinds (Grp, User), one byte.
using TypeGenresAdministre = TSet<TypeGenreAdministre, 0, 1>;

// "Groupe utilisateur", "Utilisateur" (resource texts).
QString GenreAdministreEnChaine(TypeGenreAdministre AGenre);

// The comparison a TypeAdministre carries, so that an index may be declared
// on a whole field: by Genre (every group before every user), then by number.
class TComparerAdministre {
 public:
  static int32_t ComparerAdministre(const void* A, const void* B);
  static TComparateur_ GetComparateur() { return &ComparerAdministre; }
};

struct TypeAdministre {
  TypeGenreAdministre Genre = TypeGenreAdministre::Grp;
  uint32_t NumeroAdministre = 0;  // in the user copies (User) or the user-group copies (Grp)
  friend bool operator==(const TypeAdministre&, const TypeAdministre&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAdministre)

// The form in which lists of users and groups are passed.
using TypeTableauAdministre = std::vector<TypeAdministre>;

}  // namespace ks
