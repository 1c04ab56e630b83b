/*
 * Holds the text routines the HTTP connections share: status phrases, RFC 1123 dates, multipart
 * and "name=value" parameters, proxy chains, path clean-up and the Accept-Encoding list. Each
 * routine works on its arguments and the constant tables alone and keeps no state between calls,
 * so they can be called in any order. Input that cannot be read mostly gives an empty text, a zero
 * field, false or a default weight. The helpers of the unnamed namespace do the field, line and
 * date conversions for the public routines.
 */
#include "http/server/UtilitaireConnexionHttp.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The explanations of the statuses (the HTML pages of the status answers show them).
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut300, "The requested URI refers to more than one resource.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut301,
                    "The requested resource has been assigned a new permanent address (URI).")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut302, "The requested resource resides temporarily under a different URI.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut303,
                    "The requested URI can be found at a different URI (specified in the Location header) and should "
                    "be retrieved by a GET on that resource.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut305,
                    "The requested URI must be accessed through the proxy in the Location header.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut306, "Switch Proxy")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut307, "Temporary Redirect")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut400,
                    "The HTTP request could not be understood by the server due to malformed syntax.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut401, "The request requires user authentication.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut403,
                    "The HTTP server understood the request, but is refusing to fulfill it.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut404,
                    "The server has not found anything matching the requested address (URI) ( not found ).")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut405,
                    "This code is given with the Allow header and indicates that the method used by the client is "
                    "not supported for this URI.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut406,
                    "The URI specified by the client exists, but not in a format preferred by the client.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut407,
                    "The proxy server needs to authorize the request before forwarding it.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut409,
                    "This code indicates that the request conflicts with another request or with the server's "
                    "configuration.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut411,
                    "The server will not accept the request without a Content-Length header supplied in the request.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut412,
                    "The condition specified by one or more If... headers in the request evaluated to false.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut413,
                    "The server will not process the request because its entity body is too large.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut414,
                    "The server will not process the request because its request URI is too large.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut415,
                    "The server will not process the request because its entity body is in an unsupported format.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut416,
                    "The server will not process the request because the requested range is invalid.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut417, "The behavior expected for the server is not supported.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut500,
                    "The HTTP server encountered an unexpected condition which prevented it from fulfilling the "
                    "request.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut501,
                    "The HTTP server does not support the functionality required to fulfill the request.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut503,
                    "The HTTP server is currently unable to handle the request due to a temporary overloading or "
                    "maintenance of the server.")
KS_CHAINE_RESSOURCE(UtilitaireConnexionHttp, Statut505,
                    "The server will not support the HTTP protocol version used in the request.")

namespace {

// Explication is null for statuses without an explanation (1xx, 2xx and 304). The others point to
// the resource and not to its text, which is read when MessageStatut asks for it.
struct TStatutHttpConnu {
  uint16_t Code;
  const char* Raison;  // the reason phrase: protocol text
  const TChaineRessource* Explication;
};

// The statuses in ascending order (the reason phrases as the journals and
// the pages have always written them, "unsatifiable" included).
const TStatutHttpConnu StatutsHttpConnus[] = {
    {100, "Continue", nullptr},
    {101, "Switching Protocols", nullptr},
    {200, "OK", nullptr},
    {201, "Created", nullptr},
    {202, "Accepted", nullptr},
    {203, "Non-Authoritative Information", nullptr},
    {204, "No Content", nullptr},
    {205, "Reset Content", nullptr},
    {206, "Partial Content", nullptr},
    {300, "Multiple Choices", &UtilitaireConnexionHttp_RS_Statut300},
    {301, "Moved Permanently", &UtilitaireConnexionHttp_RS_Statut301},
    {302, "Moved Temporarily", &UtilitaireConnexionHttp_RS_Statut302},
    {303, "See Other", &UtilitaireConnexionHttp_RS_Statut303},
    {304, "Not Modified", nullptr},
    {305, "Use Proxy", &UtilitaireConnexionHttp_RS_Statut305},
    {306, "Switch Proxy", &UtilitaireConnexionHttp_RS_Statut306},
    {307, "Temporary Redirect", &UtilitaireConnexionHttp_RS_Statut307},
    {400, "Bad Request", &UtilitaireConnexionHttp_RS_Statut400},
    {401, "Unauthorized", &UtilitaireConnexionHttp_RS_Statut401},
    {403, "Forbidden", &UtilitaireConnexionHttp_RS_Statut403},
    {404, "Not Found", &UtilitaireConnexionHttp_RS_Statut404},
    {405, "Method Not Allowed", &UtilitaireConnexionHttp_RS_Statut405},
    {406, "Not Acceptable", &UtilitaireConnexionHttp_RS_Statut406},
    {407, "Proxy Authentication Required", &UtilitaireConnexionHttp_RS_Statut407},
    {409, "Conflict", &UtilitaireConnexionHttp_RS_Statut409},
    {411, "Length Required", &UtilitaireConnexionHttp_RS_Statut411},
    {412, "Precondition Failed", &UtilitaireConnexionHttp_RS_Statut412},
    {413, "Request Entity Too Large", &UtilitaireConnexionHttp_RS_Statut413},
    {414, "Request-URI Too Long", &UtilitaireConnexionHttp_RS_Statut414},
    {415, "Unsupported Media Type", &UtilitaireConnexionHttp_RS_Statut415},
    {416, "Requested range unsatifiable", &UtilitaireConnexionHttp_RS_Statut416},
    {417, "Expectation failed", &UtilitaireConnexionHttp_RS_Statut417},
    {500, "Internal Server Error", &UtilitaireConnexionHttp_RS_Statut500},
    {501, "Not Implemented", &UtilitaireConnexionHttp_RS_Statut501},
    {503, "Service Unavailable", &UtilitaireConnexionHttp_RS_Statut503},
    {505, "HTTP Version not supported", &UtilitaireConnexionHttp_RS_Statut505},
};

// A plain search that does not rely on the ascending order. Null for a code not in the table; both
// callers turn that into an empty text.
const TStatutHttpConnu* StatutHttpConnu(uint16_t ACode) {
  for (const TStatutHttpConnu& s : StatutsHttpConnus)
    if (s.Code == ACode) return &s;
  return nullptr;
}

// Three letters a month, so month m starts at (m - 1) * 3. RFC1123_Date cuts names out of it and
// RFC1123_StrToDate searches it, so the width must stay three. The names are fixed English ones,
// whatever the machine's language.
const QString MoisRfc1123 = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
// Starts on Monday because QDate::dayOfWeek() counts Monday as 1 and Sunday as 7.
const QString JoursRfc1123 = QStringLiteral("MonTueWedThuFriSatSun");

// A local date and time as a QDateTime (to the millisecond), and back.
QDateTime DateHeureLocaleHttp(TDateTime ADate, Qt::TimeSpec ASpec) {
  // ASpec only says how the decoded fields are to be understood; it shifts nothing. RFC1123_Date
  // passes local time, RFC1123_StrToDate passes UTC for a "GMT" text.
  int32_t annee, mois, jour, heure, minute, seconde, ms;
  DecodeDate(ADate, annee, mois, jour);
  DecodeTime(ADate, heure, minute, seconde, ms);
  return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde, ms), ASpec);
}

TDateTime DateTimeDeQDateTimeHttp(const QDateTime& ADate) {
  const QDate d = ADate.date();
  const QTime t = ADate.time();
  const TDateTime date = EncodeDate(d.year(), d.month(), d.day());
  const TDateTime heure = EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
  // The time is a distance away from zero on both sides: day -2 at 06:00 is -2.25, where a plain
  // sum would give -1.75, a time on another day.
  return date >= 0 ? TDateTime(date + heure) : TDateTime(date - heure);
}

// The text at the 1-based places ADebut.. of ATexte read as an integer, 0 when it cannot be.
int32_t EntierALaPlaceHttp(const QString& ATexte, int ADebut, int ALongueur) {
  // ADebut counts from 1 and mid() from 0, hence the - 1.
  int32_t valeur = 0;
  return TryStrToInt(ATexte.mid(ADebut - 1, ALongueur), valeur) ? valeur : 0;
}

// Reads a CR LF-ended line of ABuffer from AP (moved past it); an empty line
// and AP unchanged when no CR LF is left.
QByteArray LireLigneMultiPartie(const QByteArray& ABuffer, qsizetype& AP) {
  // An empty result has two causes, a blank line (AP moves past its CR LF) and no CR LF left (AP
  // stays). The callers' loops stop on both, so they cannot run on at the end of the buffer.
  const qsizetype fin = ABuffer.indexOf("\r\n", AP);
  if (fin < 0) return {};
  QByteArray ligne = ABuffer.mid(AP, fin - AP);
  AP = fin + 2;
  return ligne;
}

// The first bytes of AOctets, as many as ADebut holds, read as UTF-8, equal
// to ADebut (also read as UTF-8) ignoring case.
bool CommencePar(const QByteArray& AOctets, const QByteArray& ADebut) {
  // The size test comes first because left() gives a shorter text without complaint when there are
  // too few bytes.
  return AOctets.size() >= ADebut.size() &&
         QString::fromUtf8(AOctets.left(ADebut.size())).compare(QString::fromUtf8(ADebut), Qt::CaseInsensitive) == 0;
}

// The shared settings for the three levels of an Accept-Encoding header: "," between formats, ";"
// before the weight, "=" inside it.
TOptionsTexteDelimite DelimiteurHttp(QChar ASeparateur) {
  TOptionsTexteDelimite options;
  options.Delimiter = ASeparateur;
  options.StrictDelimiter = false;
  return options;
}

}  // namespace

// The weight is not looked at: a format listed with "q=0" is found too.
bool TListeFormatsCompressionHttp::Contient(const QString& aNomFormat) const {
  for (const TFormatCompressionHttp& f : FFormats)
    if (f.Nom().compare(aNomFormat, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Keeps the list in descending weight. The walk passes entries of equal weight, so formats of the
// same weight stay in the order they were added. Weights must be real numbers: a NaN compares
// false with everything and would go to the end.
void TListeFormatsCompressionHttp::InsererParPoids(TFormatCompressionHttp AFormat) {
  auto place = FFormats.begin();
  while (place != FFormats.end() && !(place->Poids() < AFormat.Poids())) ++place;
  FFormats.insert(place, std::move(AFormat));
}

// Takes a local time and writes it in GMT, for example "Sun, 06 Nov 1994 08:49:37 GMT". Numbers
// are padded with zeros because RFC1123_StrToDate reads each field at a fixed place.
QString TUtilitaireConnexionHttp::RFC1123_Date(TDateTime aDate) {
  const QDateTime universel = DateHeureLocaleHttp(aDate, Qt::LocalTime).toUTC();
  const QDate d = universel.date();
  const QTime t = universel.time();
  return JoursRfc1123.mid((d.dayOfWeek() - 1) * 3, 3) + QStringLiteral(", ") +
         QStringLiteral("%1 %2 %3 %4:%5:%6")
             .arg(d.day(), 2, 10, QLatin1Char('0'))
             .arg(MoisRfc1123.mid((d.month() - 1) * 3, 3))
             .arg(d.year(), 4, 10, QLatin1Char('0'))
             .arg(t.hour(), 2, 10, QLatin1Char('0'))
             .arg(t.minute(), 2, 10, QLatin1Char('0'))
             .arg(t.second(), 2, 10, QLatin1Char('0')) +
         QStringLiteral(" GMT");
}

// Reads by position and not by separators, with places counted from 1: day at 6, month at 9, year
// at 13, then hours, minutes and seconds at 18, 21 and 24. The day name is not read. A number that
// cannot be read counts as 0 and goes on to EncodeDate or EncodeTime as such.
TDateTime TUtilitaireConnexionHttp::RFC1123_StrToDate(const QString& aDate) {
  const int32_t jour = EntierALaPlaceHttp(aDate, 6, 2);
  const QString nomMois = aDate.mid(8, 3);
  // The test is needed because indexOf() finds an empty text at 0, which would make a text that is
  // too short read as January.
  const qsizetype place = nomMois.isEmpty() ? -1 : MoisRfc1123.indexOf(nomMois);
  // Turns a 0-based place into a month: "Jan" at 0 gives (1 + 2) / 3 = 1, "Nov" at 30 gives (31 +
  // 2) / 3 = 11. A name not found (-1) gives 2 / 3 = 0.
  const int32_t mois = (int32_t(place + 1) + 2) / 3;
  const int32_t annee = EntierALaPlaceHttp(aDate, 13, 4);
  const int32_t heures = EntierALaPlaceHttp(aDate, 18, 2);
  const int32_t minutes = EntierALaPlaceHttp(aDate, 21, 2);
  const int32_t secondes = EntierALaPlaceHttp(aDate, 24, 2);
  const TDateTime date = EncodeDate(annee, mois, jour);
  const TDateTime heure = EncodeTime(heures, minutes, secondes, 0);
  // Same sign rule as DateTimeDeQDateTimeHttp: before day zero the time is subtracted.
  const TDateTime lue = date >= 0 ? TDateTime(date + heure) : TDateTime(date - heure);
  // Without "GMT" the fields are taken as local time already and returned unshifted.
  if (!aDate.contains(QLatin1String("GMT"))) return lue;
  return DateTimeDeQDateTimeHttp(DateHeureLocaleHttp(lue, Qt::UTC).toLocalTime());
}

QString TUtilitaireConnexionHttp::DescriptionStatut(uint16_t AStatut) {
  const TStatutHttpConnu* s = StatutHttpConnu(AStatut);
  return s ? QString::fromLatin1(s->Raison) : QString();
}

// Empty both for an unknown status and for a known one without explanation, such as 200;
// DescriptionStatut tells the two apart.
QString TUtilitaireConnexionHttp::MessageStatut(uint16_t AStatut) {
  const TStatutHttpConnu* s = StatutHttpConnu(AStatut);
  return s && s->Explication ? (*s->Explication)() : QString();
}

// Goes from part to part: reads the header lines of each up to the blank line, looks for a
// Content-Disposition with the wanted name, then takes the bytes up to the next boundary. The
// first match wins. Both outputs are cleared at the start, so they are empty when false is
// returned, and the file name stays empty for a field that is not a file.
bool TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie(const QString& aNomArg,
                                                                   const QString& AFrontiereRequete,
                                                                   const QByteArray& ABuffer, QString& aNomFichier,
                                                                   QByteArray& aValeur) {
  aNomFichier.clear();
  aValeur.clear();
  const QByteArray frontiere = ChaineEnAnsi(AFrontiereRequete);
  const QByteArray nom = ChaineEnAnsi(aNomArg);
  // The CR LF belongs to the mark: the closing boundary has "--" there instead, so it is never
  // taken for the start of a part.
  const QByteArray debutPartie = "--" + frontiere + "\r\n";
  // The CR LF before a boundary belongs to the boundary, not to the content; with it in the mark,
  // the value ends exactly at its last byte.
  const QByteArray finPartie = "\r\n--" + frontiere;
  static const QByteArray cDisposition = QByteArrayLiteral("Content-Disposition:");
  // The leading space keeps this from matching inside "filename=", which also ends in "name=".
  static const QByteArray cNom = QByteArrayLiteral(" name=\"");
  static const QByteArray cNomFichier = QByteArrayLiteral(" filename=\"");
  qsizetype p = ABuffer.indexOf(debutPartie);
  while (p >= 0) {
    p += debutPartie.size();
    // Ends at the blank line that closes the part's headers. Other header lines, such as
    // Content-Type, are passed over by the continue below, which still reads the next line.
    for (QByteArray ligne = LireLigneMultiPartie(ABuffer, p); !ligne.isEmpty(); ligne = LireLigneMultiPartie(ABuffer, p)) {
      if (!CommencePar(ligne, cDisposition)) continue;
      const qsizetype placeNom = ligne.indexOf(cNom);
      if (placeNom < 0 || !CommencePar(ligne.mid(placeNom + cNom.size()), nom)) continue;
      const qsizetype placeFichier = ligne.indexOf(cNomFichier);
      if (placeFichier >= 0) {
        const qsizetype debut = placeFichier + cNomFichier.size();
        const qsizetype fin = ligne.indexOf('"', debut);
        // Without a closing quote, the length -1 makes mid() take the rest of the line.
        aNomFichier = QString::fromUtf8(ligne.mid(debut, fin < 0 ? -1 : fin - debut));
      }
      // Skips the headers left after Content-Disposition, so that p stands on the first byte of
      // the content.
      while (!LireLigneMultiPartie(ABuffer, p).isEmpty()) {
      }
      const qsizetype fin = ABuffer.indexOf(finPartie, p);
      // An empty content has fin equal to p and leaves aValeur empty. It is also left empty when
      // no boundary follows; the result is true in both cases, since the field was found.
      if (fin > p) aValeur = ABuffer.mid(p, fin - p);
      return true;
    }
    // Not the wanted part: the search goes on from where its headers ended, through its content,
    // to the next boundary.
    p = ABuffer.indexOf(debutPartie, p);
  }
  return false;
}

// The first parameter of that name wins, in any case. A name without "=" is found with an empty
// value, so the result tells "present but empty" from "absent".
bool TUtilitaireConnexionHttp::ExtraireParametreHttp(const QString& AParametres, const QString& ANomParametre,
                                                     QString& AValeurParametre) {
  AValeurParametre.clear();
  if (AParametres.isEmpty()) return false;
  for (const QString& morceau : AParametres.split(u'&')) {
    const qsizetype egal = morceau.indexOf(u'=');
    const QString nom = egal < 0 ? morceau : morceau.left(egal);
    if (nom.compare(ANomParametre, Qt::CaseInsensitive) != 0) continue;
    // Only the first "=" separates: "a=b=c" gives "b=c". The value is handed over as it stands in
    // the text, with no decoding here.
    if (egal >= 0) AValeurParametre = morceau.mid(egal + 1);
    return true;
  }
  return false;
}

// Gives the proxies between the client and this server: the first entry of X-Forwarded-For, the
// client, is dropped and the peer that connected is added at the end. "a, b" with peer "p" gives "
// b, p" (the blank after the comma is kept), "a" alone gives "p", and an empty header, meaning no
// proxy, gives an empty text.
QString TUtilitaireConnexionHttp::ExtraireChaineProxy(const QString& APeerAddr, const QString& AXForwardedFor) {
  if (AXForwardedFor.isEmpty()) return {};
  const qsizetype virgule = AXForwardedFor.indexOf(u',');
  if (virgule < 0) return APeerAddr;
  return AXForwardedFor.mid(virgule + 1) + QStringLiteral(", ") + APeerAddr;
}

// Works on the text alone: the disk and the current directory are not consulted, and only "\"
// counts as a separator. An empty path, "." and ".." give an empty text.
QString TUtilitaireConnexionHttp::AbsolutisePath(const QString& Path) {
  if (Path.isEmpty() || Path == QLatin1String(".") || Path == QLatin1String("..")) return {};
  QString r = Path;
  // The loop further down looks for "\.\" with a separator after it, so a final "\." is taken off
  // here: "C:\a\." becomes "C:\a".
  if (r.size() > 2 && r.endsWith(QLatin1String("\\."))) r.chop(2);
  // The root's length: "\\server" or "C:".
  qsizetype racine = 0;
  if (r.size() >= 2) {
    if (r.startsWith(QLatin1String("\\\\"))) {
      const qsizetype separateur = r.indexOf(u'\\', 2);
      // "\\server\share" has a root of 8 characters, up to the "\" before the share; with no
      // further separator, the whole text is the root.
      racine = separateur < 0 ? r.size() : separateur;
    } else if (r[1] == u':') {
      racine = 2;
    }
  }
  const QString apresRacine = r.mid(racine);
  // Only the root is left: it is returned with its separator, as in "C:\", before the loops below
  // can touch it.
  if (apresRacine == QLatin1String("\\") || apresRacine == QLatin1String("\\.")) return r.left(racine) + u'\\';
  // Must run before the ".." loop, which would otherwise take "." for the segment to remove:
  // "C:\a\.\..\b" first becomes "C:\a\..\b", then "C:\b". Two characters go, so the second "\"
  // stays to separate or to start the next "\.\".
  for (qsizetype c = r.indexOf(QLatin1String("\\.\\"), racine); c >= 0; c = r.indexOf(QLatin1String("\\.\\"), racine))
    r.remove(c, 2);
  // Each "\.." takes the segment before it with it (the ".." and the
  // separator after it alone at the root). Places below are 0-based.
  for (qsizetype c = r.indexOf(QLatin1String("\\.."), racine); c >= 0; c = r.indexOf(QLatin1String("\\.."), racine)) {
    // Goes back to the "\" that starts the segment before. In "C:\a\b\..\c", c is 6 and i stops at
    // 4; removing 5 characters from there leaves "C:\a\c".
    qsizetype i = c - 1;
    while (i >= racine && r[i] != u'\\') --i;
    // At the root there is no segment to take: in "C:\..\b", c equals racine (2), so the 3
    // characters "..\" are removed from place 3 and "C:\b" is left.
    if (i >= racine)
      r.remove(i, c - i + 3);
    else
      r.remove(racine + 1, c - racine + 3);
  }
  return r;
}

// Reads a header such as "gzip;q=0.8, deflate;q=0.5" into a list sorted by weight. "identity" is
// added when neither it nor "*" is named, at half the smallest positive weight, so that it comes
// after every format the client accepts: 0.25 in this example.
TListeFormatsCompressionHttp TUtilitaireConnexionHttp::GetFormatsCompressionAcceptes(
    const QString& ARequestAcceptEncoding) {
  TListeFormatsCompressionHttp formats;
  Extended plusPetitPoids = 1.0L;
  bool identiteOuEtoile = false;
  for (const QString& element : LireTexteDelimite(ARequestAcceptEncoding.trimmed(), DelimiteurHttp(u','))) {
    const QStringList morceaux = LireTexteDelimite(element, DelimiteurHttp(u';'));
    if (morceaux.isEmpty()) continue;
    const QString nom = morceaux[0].trimmed();
    Extended poids = 1.0L;
    // A weight counts only in the form "name;q=value". An element with no parameter, more than
    // one, or a different one keeps the weight 1.
    if (morceaux.size() == 2) {
      const QStringList q = LireTexteDelimite(morceaux[1], DelimiteurHttp(u'='));
      if (q.size() == 2 && q[0].trimmed().compare(QLatin1String("q"), Qt::CaseInsensitive) == 0) {
        bool lu = false;
        // The C locale makes "0.5" read the same whatever decimal sign the machine uses.
        const double valeur = QLocale::c().toDouble(q[1], &lu);
        // A weight that cannot be read, or an infinity or NaN, counts as 1, which also keeps the
        // ordering of InsererParPoids sound.
        poids = lu && std::isfinite(valeur) ? Extended(valeur) : 1.0L;
      }
    }
    // Zero is left out because it marks a refused format; counting it would bring the weight of
    // "identity" down to 0 as well.
    if (poids > 0 && poids < plusPetitPoids) plusPetitPoids = poids;
    if (nom.compare(QLatin1String("identity"), Qt::CaseInsensitive) == 0 || nom == QLatin1String("*"))
      identiteOuEtoile = true;
    // Formats of weight 0 are listed too, after those with a positive weight, so the caller must
    // look at the weight before using one.
    formats.InsererParPoids(TFormatCompressionHttp(nom, poids));
  }
  // With no smaller weight read, the start value 1 gives "identity" 0.5: "gzip" alone yields gzip
  // at 1, then identity at 0.5.
  if (!identiteOuEtoile) formats.InsererParPoids(TFormatCompressionHttp(QStringLiteral("identity"), plusPetitPoids / 2));
  return formats;
}

KS_CLASSE_DEFINIE(TUtilitaireConnexionHttp)

}  // namespace ks
