/*
 * Builds the text of one iCalendar calendar at a time as unfolded lines in FSourceCalendrier: the
 * header opens the list, each event appends its block, and the closing call joins the lines into
 * the caller's string and empties the list. The profile given at construction decides how texts
 * are escaped, how stamps are written and whether lines are folded. Event times follow a separate
 * switch, so both profiles can write the same UTC start and end. Conversions go through
 * TMethodesFuseauHoraire, and "now" comes from Horloge(), which lets a test fix it.
 */
#include "impression/ical/ImpressionICAL.h"

#include "core/objects/ChainesRessources.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The language of the texts of the calendars.
KS_CHAINE_RESSOURCE(ImpressionICAL, LangueExportIcal, "fr")

namespace {

// The maker's credit at the start of the PRODID value.
const char* const CreditFabricant = "-//Quarn-Solvane//";
// The second part of every UID.
const char* const SuffixeUid = "Quarn-Solvane";
// The limit counts octets of the encoded line without its CR LF.
constexpr int OctetsParLigne = 75;

// Blank: nothing left once spaces and control characters are trimmed.
bool EstBlanc(const QString& S) { return Trim(S).isEmpty(); }

// Length of a character once encoded in UTF-8: "a" gives 1, "é" 2, "𝄞" 4. QString counts UTF-16
// units, so its size() cannot measure a line for folding.
int OctetsUtf8(char32_t C) { return C < 0x80 ? 1 : C < 0x800 ? 2 : C < 0x10000 ? 3 : 4; }

}  // namespace

TExportIcal::TExportIcal(const TypeDomaine& ADomaine, QString ARepertoire, bool AAvecDateCreation,
                         bool AGestionFuseauHoraire, QTimeZone AFuseauHoraire, TypeProfilICal AProfil)
    : FAvecDateCreation(AAvecDateCreation),
      FDomaine(ADomaine),
      FRepertoire(std::move(ARepertoire)),
      FGestionFuseauHoraire(AGestionFuseauHoraire),
      FFuseauHoraire(std::move(AFuseauHoraire)),
      FProfil(AProfil) {}

// The leading semicolon lets the result go straight between a property name and its colon, as in
// "SUMMARY;LANGUAGE=fr:".
QString TExportIcal::ParametreLangue() { return QStringLiteral(";LANGUAGE=") + ImpressionICAL_RS_LangueExportIcal(); }

// The texts are tested trimmed but returned untrimmed, so "A " with a blank B keeps its trailing
// space. When both are blank, A comes back, since B is tested first.
QString TExportIcal::ConcatenerTextes(const QString& A, const QString& B, const QString& ASeparateur) {
  if (EstBlanc(B)) return A;
  if (EstBlanc(A)) return B;
  return A + ASeparateur + B;
}

bool TExportIcal::EstHeureMinuit(const QString& AHeure) {
  return AHeure == QLatin1String("00h00") || AHeure == QLatin1String("0h00");
}

QString TExportIcal::EchapperTexte(const QString& ATexte) const {
  if (FProfil == TypeProfilICal::CommeSpecifie) {
    QString s = ATexte;
    // The line break marks are parked as a word without a backslash, because the next step deletes
    // every backslash. The last replacement turns them back: a;b\nc becomes ab\nc, with the mark
    // intact.
    s.replace(QLatin1String("\\n"), QLatin1String("CRLF"));
    s.remove(u'\\');
    s.remove(u';');
    s.remove(u'"');
    s.replace(QLatin1String("CRLF"), QLatin1String("\\n"));
    return s;
  }
  QString s;
  s.reserve(ATexte.size() + 8);
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const QChar c = ATexte.at(i);
    // A backslash followed by n is already the escaped form of a break and passes through. One
    // before another character, or at the very end of the text, is data and is doubled.
    if (c == u'\\') {
      // The callers' mark of a line break.
      if (i + 1 < ATexte.size() && ATexte.at(i + 1) == u'n') {
        s += QLatin1String("\\n");
        ++i;
      } else {
        s += QLatin1String("\\\\");
      }
    } else if (c == u';' || c == u',') {
      s += u'\\';
      s += c;
    } else if (c == u'\r' || c == u'\n') {
      // CR LF, LF or CR: one line break.
      s += QLatin1String("\\n");
      // Steps over the LF of a CR LF pair; otherwise the pair would write two breaks.
      if (c == u'\r' && i + 1 < ATexte.size() && ATexte.at(i + 1) == u'\n') ++i;
    } else if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F) {
      // No other control character is allowed in a TEXT value.
    } else {
      s += c;
    }
  }
  return s;
}

// Appends Z without converting anything, so a caller that wants true UTC must convert first.
// Milliseconds are decoded but dropped.
QString TExportIcal::FormatHorodatage(TDateTime ADate) {
  int32_t a, m, j, h, n, s, z;
  DecodeDate(ADate, a, m, j);
  DecodeTime(ADate, h, n, s, z);
  return QString::asprintf("%04d%02d%02dT%02d%02d%02dZ", a, m, j, h, n, s);
}

QString TExportIcal::FormatDate(TDateTime ADate) { return FormatHorodatage(ADate).left(8); }

QString TExportIcal::DateHeureLocaleEnUtc(const QString& ADateHeure) const {
  // The fields are read by position: 20150202T083000 gives 2015, 02, 02, then 08 and 30 after the
  // T at index 8. This comes before the zone check, so unreadable digits are refused even when the
  // zone is invalid.
  const TDateTime local =
      EncodeDate(StrToInt(ADateHeure.mid(0, 4)), StrToInt(ADateHeure.mid(4, 2)), StrToInt(ADateHeure.mid(6, 2))) +
      EncodeTime(StrToInt(ADateHeure.mid(9, 2)), StrToInt(ADateHeure.mid(11, 2)), 0, 0);
  if (!FFuseauHoraire.isValid()) return ADateHeure;
  return FormatHorodatage(TMethodesFuseauHoraire::TempsEnTempsUtc(local, FFuseauHoraire));
}

// Unlike the start and end of an event, a stamp does not raise an exception for a skipped hour; a
// calendar is not lost over its modification time.
QString TExportIcal::HorodatageLocal(TDateTime ALocal) const {
  if (FProfil == TypeProfilICal::CommeSpecifie || !FFuseauHoraire.isValid()) return FormatHorodatage(ALocal);
  TDateTime utc;
  if (!TMethodesFuseauHoraire::TryTempsEnTempsUtc(ALocal, FFuseauHoraire, utc)) {
    // A stamp in the hour skipped when clocks go forward: the offset before it.
    const int64_t local = TMethodesFuseauHoraire::MillisecondesDe(ALocal);
    // The local time less one day, read as if it were UTC, falls before the change and gives the
    // old offset. For Paris, 29 March 2015 at 02:30 looks up 28 March 02:30, finds 3600 seconds
    // and gives 01:30 UTC.
    const int decalage = FFuseauHoraire.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(
        local - 86400000, Qt::UTC));
    utc = TMethodesFuseauHoraire::TempsDeMillisecondes(local - int64_t(decalage) * 1000);
  }
  return FormatHorodatage(utc);
}

QString TExportIcal::HorodatageMaintenant() const {
  const QDateTime maintenant = Horloge().Maintenant();
  // The clock's own offset is added here, not that of FFuseauHoraire: 09:00 at +1 is stamped
  // 090000Z, against 080000Z in the RFC5545 profile.
  if (FProfil == TypeProfilICal::CommeSpecifie)
    return FormatHorodatage(TMethodesFuseauHoraire::TempsDeMillisecondes(
        maintenant.toMSecsSinceEpoch() + int64_t(maintenant.offsetFromUtc()) * 1000));
  return FormatHorodatage(TMethodesFuseauHoraire::TempsDeMillisecondes(maintenant.toMSecsSinceEpoch()));
}

void TExportIcal::AjouterEntete(const QString& AProduit, const QString& ANom, TDateTime ADateDebut,
                                TDateTime ADateFin, const QString& ADescription) {
  const bool rfc = FProfil == TypeProfilICal::RFC5545;
  const QString langue = ParametreLangue();
  FSourceCalendrier << QStringLiteral("BEGIN:VCALENDAR") << QStringLiteral("VERSION:2.0");
  // The year is that of the clock's local date, so the PRODID line changes at the new year.
  const QString produit = QString::fromUtf8(CreditFabricant) + QStringLiteral(" - ") + AProduit + u' ' +
                          QString::number(Horloge().Maintenant().date().year());
  FSourceCalendrier << QStringLiteral("PRODID") + langue + u':' + (rfc ? EchapperTexte(produit) : produit);
  if (rfc) FSourceCalendrier << QStringLiteral("CALSCALE:GREGORIAN");
  FSourceCalendrier << QStringLiteral("METHOD:PUBLISH");
  FSourceCalendrier << QStringLiteral("X-CALSTART:") + HorodatageLocal(ADateDebut);
  FSourceCalendrier << QStringLiteral("X-CALEND:") + HorodatageLocal(ADateFin);
  FSourceCalendrier << QStringLiteral("X-WR-CALNAME") + langue + u':' + (rfc ? EchapperTexte(ANom) : ANom);
  FSourceCalendrier << QStringLiteral("X-WR-CALDESC") + langue + u':' +
                           (rfc ? EchapperTexte(ADescription) : ADescription);
}

// Categorie and the UID are escaped in the RFC5545 profile only, while the summary, place and
// description go through EchapperTexte in both, which applies the profile's own rule.
void TExportIcal::AjouterEvenement(const TypeEvenementICal& AEvenement) {
  const bool rfc = FProfil == TypeProfilICal::RFC5545;
  const QString langue = ParametreLangue();
  FSourceCalendrier << QStringLiteral("BEGIN:VEVENT");
  FSourceCalendrier << QStringLiteral("CATEGORIES:") + (rfc ? EchapperTexte(AEvenement.Categorie) : AEvenement.Categorie);
  FSourceCalendrier << QStringLiteral("DTSTAMP:") + HorodatageMaintenant();
  if (AEvenement.DateModification > 0)
    FSourceCalendrier << QStringLiteral("LAST-MODIFIED:") + HorodatageLocal(AEvenement.DateModification);
  const QString uid = AEvenement.Identifiant + u'-' + QString::fromUtf8(SuffixeUid);
  FSourceCalendrier << QStringLiteral("UID:") + (rfc ? EchapperTexte(uid) : uid);
  // Each bound chooses its form by itself: a date above 0 gives an all-day value and the text is
  // ignored. Both dates of an event must therefore be set, or neither, or DTSTART and DTEND would
  // differ in type.
  const auto borne = [&](const char* AProp, TDateTime ADate, const QString& ATexte) {
    const QString prop = QString::fromLatin1(AProp);
    if (ADate > 0) return prop + QStringLiteral(";VALUE=DATE:") + FormatDate(ADate);
    return prop + u':' + (FGestionFuseauHoraire ? DateHeureLocaleEnUtc(ATexte) : ATexte);
  };
  FSourceCalendrier << borne("DTSTART", AEvenement.DateDebut, AEvenement.StrDateDebut);
  FSourceCalendrier << borne("DTEND", AEvenement.DateFin, AEvenement.StrDateFin);
  if (!EstBlanc(AEvenement.Sommaire))
    FSourceCalendrier << QStringLiteral("SUMMARY") + langue + u':' + EchapperTexte(AEvenement.Sommaire);
  if (!EstBlanc(AEvenement.Emplacement))
    FSourceCalendrier << QStringLiteral("LOCATION") + langue + u':' + EchapperTexte(AEvenement.Emplacement);
  if (!EstBlanc(AEvenement.Description))
    FSourceCalendrier << QStringLiteral("DESCRIPTION") + langue + u':' + EchapperTexte(AEvenement.Description);
  FSourceCalendrier << QStringLiteral("END:VEVENT");
}

// Works on the unfolded line without its CR LF, which would otherwise be counted.
QString TExportIcal::PlierLigne(const QString& ALigne) {
  QString resultat;
  resultat.reserve(ALigne.size() + ALigne.size() / 60 * 3);
  int octets = 0;
  for (qsizetype i = 0; i < ALigne.size();) {
    // One character: a surrogate pair stays whole.
    const qsizetype longueur =
        (ALigne.at(i).isHighSurrogate() && i + 1 < ALigne.size() && ALigne.at(i + 1).isLowSurrogate()) ? 2 : 1;
    const char32_t c = longueur == 2 ? QChar::surrogateToUcs4(ALigne.at(i), ALigne.at(i + 1)) : ALigne.at(i).unicode();
    const int taille = OctetsUtf8(c);
    // The test comes before the character is added, so exactly 75 octets stay on one line and a
    // 76th opens a continuation.
    if (octets + taille > OctetsParLigne) {
      resultat += QLatin1String("\r\n ");
      // The blank that opens a continuation counts, leaving 74 octets for text.
      octets = 1;
    }
    resultat += ALigne.mid(i, longueur);
    octets += taille;
    i += longueur;
  }
  return resultat;
}

void TExportIcal::TerminerCalendrier(QString& ASource) {
  FSourceCalendrier << QStringLiteral("END:VCALENDAR");
  ASource.clear();
  for (const QString& ligne : FSourceCalendrier) {
    // Folding waits until here because a line must be complete, name and parameters included,
    // before its octets can be counted.
    ASource += FProfil == TypeProfilICal::RFC5545 ? PlierLigne(ligne) : ligne;
    ASource += QLatin1String("\r\n");
  }
  // Without this, the next header would be appended after the closing line of this calendar.
  FSourceCalendrier.clear();
}

}  // namespace ks
