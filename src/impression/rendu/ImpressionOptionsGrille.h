// The base of the course renderings (TRenduCours): what an output of the
// timetable shows of a course. The planning's rendering is TRenduCoursKS
// (SupImpressionUtilCommun.h).
#pragma once

#include "core/objects/Objet.h"

namespace ks {

class TRenduCours : public TObject {
  KS_CLASSE_DECLAREE(TRenduCours, TObject)
 public:
  TRenduCours() = default;
};

}  // namespace ks
