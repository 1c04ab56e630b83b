// Local time and UTC in a given time zone, for the iCalendar files.
//
// The zone is the server process's: its unit's TZ, else the machine's
// (QTimeZone::systemTimeZone()). A run reads it once (FuseauDuProcessus) and
// hands it to what converts, so one run never mixes two zones.
#pragma once

#include <QString>
#include <QTimeZone>

#include "core/objects/TypesDeBase.h"

namespace ks {

class TMethodesFuseauHoraire {
 public:
  TMethodesFuseauHoraire() = delete;

  // The zone of the server process, as Qt reads it at its first use.
  static QTimeZone FuseauDuProcessus();

  // The UTC instant of the local date and time ATemps in AFuseauHoraire.
  // Refused (false, ATempsUtc untouched) for a local time that does not
  // exist (the hour skipped when clocks go forward) or an invalid zone. A
  // local time that occurs twice (the hour repeated when clocks go back)
  // takes its first occurrence, the earlier instant (RFC 5545 3.3.5).
  static bool TryTempsEnTempsUtc(TDateTime ATemps, const QTimeZone& AFuseauHoraire, TDateTime& ATempsUtc);
  // TryTempsEnTempsUtc; refused, an Exception "L'heure %s n'est pas valide
  // ou est ambigüe dans le fuseau horaire "%s"." with the local time in the
  // user's short date and long time and the zone's standard name.
  static TDateTime TempsEnTempsUtc(TDateTime ATemps, const QTimeZone& AFuseauHoraire);
  // The local time an instant given in UTC shows in AFuseauHoraire.
  static TDateTime TempsUtcEnTemps(TDateTime ATempsUtc, const QTimeZone& AFuseauHoraire);
  // The zone's standard name ("heure normale d'Europe centrale"), its
  // identifier when it has no name.
  static QString NomStandard(const QTimeZone& AFuseauHoraire);

  // TDateTime to milliseconds since 1 January 1970 and back (the fields
  // read as they stand, no zone).
  static int64_t MillisecondesDe(TDateTime ATemps);
  static TDateTime TempsDeMillisecondes(int64_t AMillisecondes);
};

}  // namespace ks
