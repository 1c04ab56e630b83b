// The rounding of grading averages, one byte: none, or up to / to the
// nearest half point, whole point or tenth of a point. (Named apart from
// core's TypeArrondi, the rounding of a real to a whole number.)
//
// Threads: a plain value.
#pragma once

#include <QString>
#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeArrondiNote : uint8_t {
  PasDArrondi,
  DemiPointSuperieur,
  PointSuperieur,
  DixiemePointSuperieur,
  DemiPointLePlusProche,
  PointLePlusProche,
  DixiemePointLePlusProche
};
KS_TYPE_ENUM(TypeArrondiNote, PasDArrondi, DemiPointSuperieur, PointSuperieur, DixiemePointSuperieur,
             DemiPointLePlusProche, PointLePlusProche, DixiemePointLePlusProche)

// The label of a rounding mode ("Pas d'arrondi", "Demi point supérieur"...,
// resource texts), as exported grading rows show it; empty out of range.
QString LibelleArrondi(TypeArrondiNote AArrondi);

}  // namespace ks
