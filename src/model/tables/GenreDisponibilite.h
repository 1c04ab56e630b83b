// The kind of an availability row of a course or a resource: a wish (the
// span is wanted) or an unavailability (the span is not available), and the
// set of kinds a search asks for.
//
// Threads: values only.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/conteneurs/TextesEnum.h"

namespace ks {

enum class TypeGenreDisponibilite : uint8_t { GRVoeu, GRDisponibilite };
KS_TYPE_ENUM(TypeGenreDisponibilite, GRVoeu, GRDisponibilite)

using TypeGenresDisponibilite = TSet<TypeGenreDisponibilite, 0, 1>;

// "GRVoeu", "GRDisponibilite" (what the SQL export writes); empty outside the enumeration.
inline QString GenreDisponibiliteEnChaine(TypeGenreDisponibilite AValeur) { return IdentifiantEnum(AValeur); }

}  // namespace ks
