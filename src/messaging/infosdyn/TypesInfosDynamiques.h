// The values of the maker's information service (WSDLInfosDynamiques.ksi):
// a request and an answer, each one text (remotable classes of one
// property, described records here).
#pragma once

#include <QString>

#include "core/types/TypeInfo.h"

namespace ks {

struct TDemandeInfos {
  QString Demande;
  friend bool operator==(const TDemandeInfos&, const TDemandeInfos&) = default;
};
KS_TYPE_RECORD(TDemandeInfos, Demande)

struct TReponseInfos {
  QString Reponse;
  friend bool operator==(const TReponseInfos&, const TReponseInfos&) = default;
};
KS_TYPE_RECORD(TReponseInfos, Reponse)

}  // namespace ks
