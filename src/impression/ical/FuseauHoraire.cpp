#include "impression/ical/FuseauHoraire.h"

#include <QLocale>
#include <cmath>
#include <set>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// A local time refused by the zone: the local time, the zone's standard name.
KS_CHAINE_RESSOURCE(FuseauHoraire, HeureInvalide,
                    "L'heure %s n'est pas valide ou est ambigüe dans le fuseau horaire \"%s\".")

namespace {

constexpr int64_t MsParJour = 86400000;
// 1 January 1970 in days since 30 December 1899.
constexpr int64_t JourUnix = 25569;

}  // namespace

int64_t TMethodesFuseauHoraire::MillisecondesDe(TDateTime ATemps) {
  // The fraction is the time of day also before 1899 (-1.25: 29 December, 06:00).
  const double jour = std::trunc(ATemps.Valeur);
  const double fraction = std::fabs(ATemps.Valeur - jour);
  return (int64_t(jour) - JourUnix) * MsParJour + std::llround(fraction * double(MsParJour));
}

TDateTime TMethodesFuseauHoraire::TempsDeMillisecondes(int64_t AMillisecondes) {
  int64_t jours = AMillisecondes / MsParJour;
  int64_t reste = AMillisecondes % MsParJour;
  if (reste < 0) {
    reste += MsParJour;
    --jours;
  }
  const int64_t jour = jours + JourUnix;
  const double fraction = double(reste) / double(MsParJour);
  return TDateTime(jour >= 0 ? double(jour) + fraction : double(jour) - fraction);
}

QTimeZone TMethodesFuseauHoraire::FuseauDuProcessus() { return QTimeZone::systemTimeZone(); }

bool TMethodesFuseauHoraire::TryTempsEnTempsUtc(TDateTime ATemps, const QTimeZone& AFuseauHoraire,
                                                TDateTime& ATempsUtc) {
  if (!AFuseauHoraire.isValid()) return false;
  const int64_t local = MillisecondesDe(ATemps);
  // The offsets in force a day around cover every change but the rarest
  // (two changes within a day); each candidate holds when the zone gives the
  // same offset at the instant it makes.
  std::set<int> decalages;
  for (const int64_t autour : {local - MsParJour, local, local + MsParJour})
    decalages.insert(AFuseauHoraire.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(autour, Qt::UTC)));
  bool trouve = false;
  int64_t premier = 0;
  for (const int decalage : decalages) {
    const int64_t utc = local - int64_t(decalage) * 1000;
    if (AFuseauHoraire.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC)) != decalage) continue;
    if (!trouve || utc < premier) premier = utc;
    trouve = true;
  }
  if (!trouve) return false;
  ATempsUtc = TempsDeMillisecondes(premier);
  return true;
}

TDateTime TMethodesFuseauHoraire::TempsEnTempsUtc(TDateTime ATemps, const QTimeZone& AFuseauHoraire) {
  TDateTime utc;
  if (!TryTempsEnTempsUtc(ATemps, AFuseauHoraire, utc))
    throw Exception(Format(FuseauHoraire_RS_HeureInvalide(), DateTimeToStr(ATemps, FormatSettingsUtilisateur()),
                           NomStandard(AFuseauHoraire)));
  return utc;
}

TDateTime TMethodesFuseauHoraire::TempsUtcEnTemps(TDateTime ATempsUtc, const QTimeZone& AFuseauHoraire) {
  const int64_t utc = MillisecondesDe(ATempsUtc);
  if (!AFuseauHoraire.isValid()) return ATempsUtc;
  const int decalage = AFuseauHoraire.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC));
  return TempsDeMillisecondes(utc + int64_t(decalage) * 1000);
}

QString TMethodesFuseauHoraire::NomStandard(const QTimeZone& AFuseauHoraire) {
  const QString nom =
      AFuseauHoraire.displayName(QTimeZone::StandardTime, QTimeZone::LongName, QLocale(QLocale::French, QLocale::France));
  return nom.isEmpty() ? QString::fromUtf8(AFuseauHoraire.id()) : nom;
}

}  // namespace ks
