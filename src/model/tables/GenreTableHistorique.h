// The table a reference of the grading history points to: a history row
// may point to a live student or resource or to an archived one, as a pair
// (kind, number). The base maps each kind to its table (TBaseXiKS's kind
// maps): TH_Eleve the students, TH_EleveHistorique the archived students,
// TH_Promo the resources, TH_PromoHistorique the archived resources.
//
// Threads: values only.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/tables/SchemaTable.h"

namespace ks {

enum class TypeGenreTableHistorique : uint8_t { TH_Eleve, TH_EleveHistorique, TH_Promo, TH_PromoHistorique };
KS_TYPE_ENUM(TypeGenreTableHistorique, TH_Eleve, TH_EleveHistorique, TH_Promo, TH_PromoHistorique)

// The by-kind reference of the number field AChampNumero whose table the
// kind field AChampGenre (a TypeGenreTableHistorique) chooses, by article number.
inline TReferenceSchema DeclarerReferencementGenreTableHistorique(QString AChampNumero, QString AChampGenre,
                                                                  bool ANulAutorise) {
  return ReferenceParGenre(TypeInfo<TypeGenreTableHistorique>(), std::move(AChampGenre), std::move(AChampNumero),
                           ANulAutorise);
}

}  // namespace ks
