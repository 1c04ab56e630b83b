// The identifier text of a value of an enumeration described with
// KS_TYPE_ENUM: the one declaration of the enumeration gives the texts that
// exports and SQL columns write.
#pragma once

#include <QString>
#include <cstddef>

#include "core/types/TypeInfo.h"

namespace ks {

// The identifier of AValeur ("CR_Salles"); empty outside the enumeration.
template <class E>
QString IdentifiantEnum(E AValeur) {
  const TTypeInfo* type = TypeInfo<E>();
  const auto i = std::size_t(AValeur);
  return i < std::size_t(type->NomsEnum.size()) ? type->NomsEnum[qsizetype(i)] : QString();
}

}  // namespace ks
