// The texts of a weighting (the ratio N/D by which a course's duration is
// counted) in the forms the exports and the course-operation journal show,
// and the weeks of a period found by its name and its calendar's name (the
// course import's period column).
//
// Formats (0 is taken as 3):
//   1  N/D hours as "1h 30min", "2h" or, with seconds, "1h 20min  0s"
//      (minutes and seconds on two places, blank-padded, with seconds);
//   2  hours and minutes only;
//   3  "0" when N is 0, N when D is 1, else "N/D";
//   4  N;  5  D;
//   6  N / D with 3 decimals and the given decimal separator;
//   7  as 6, followed by U+0085 when N / D has a fractional part above 0.0001;
//   above 7: no text.
// A weighting of denominator 0 has no text in the formats that divide (1,
// 2, 6, 7).
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TBaseXiKS;
struct TypePonderation;

QString TexteValeurPonderation(const TypePonderation& APonderation, uint8_t AFormat,
                               const TFormatSettings& AReglages);
// The same with the user's number conventions.
QString TexteValeurPonderation(const TypePonderation& APonderation, uint8_t AFormat);
// The weighting table's current row; the default weighting gives an empty
// text with ASansDefaut.
QString TextePonderationCourante(TBaseXiKS& ABaseXi, uint8_t AFormat, bool ASansDefaut);
// The weighting APonderation (its cursor put back); empty when it does not exist.
QString LibellePonderation(TBaseXiKS& ABaseXi, uint32_t APonderation, uint8_t AFormat, bool ASansDefaut);

// The period of that name in the calendar of that name: true with its
// weeks; else false with the empty week set.
bool DomaineDePeriode(TBaseXiKS& ABaseXi, const QString& APeriode, const QString& ACalendrier, TypeDomaine& ADomaine);

}  // namespace ks
