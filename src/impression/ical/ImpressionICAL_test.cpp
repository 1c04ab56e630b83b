/*
 * Checks the calendar writer and the time zone conversions at three levels: whole calendars
 * compared character for character with expected texts, single helpers run over small tables, and
 * files parsed back by an external iCalendar reader. Calendrier drives the writer through its
 * calling order, with the two sample events as input. Tests that write whole calendars hold a
 * HorlogeFixe, since DTSTAMP and the year in PRODID come from the clock.
 */
#include "impression/ical/ImpressionICAL.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "impression/ical/FuseauHoraire.h"
#include "impression/testing/LecteurICalEssai.h"

namespace ks {
namespace {

// The case table of the conversion test keeps the addresses of these zones, so they must outlive
// it.
const QTimeZone Paris("Europe/Paris");
const QTimeZone NewYork("America/New_York");

// The writer with its protected parts open to the tests.
class TExportIcalEssai : public TExportIcal {
 public:
  using TExportIcal::TExportIcal;
};

// A clock at 2 February 2015, 09:00 in Paris (08:00 UTC), while it lives.
class HorlogeFixe {
 public:
  // The member clock is already built when this body runs, so the address handed over is that of a
  // live object.
  HorlogeFixe() { DefinirHorloge(&FHorloge); }
  // The body of a destructor runs before the members are destroyed, so the global clock is
  // withdrawn while FHorloge still exists.
  ~HorlogeFixe() { DefinirHorloge(nullptr); }
  test::THorlogeTest FHorloge{QDateTime(QDate(2015, 2, 2), QTime(9, 0), Paris)};
};

// A timed lesson in Paris winter time, one hour ahead of UTC: 08:30 to 10:00 must come out as
// 07:30 to 09:00 UTC. Its summary holds a semicolon, quotes, a comma and a line break mark, so the
// two profiles write it differently.
TypeEvenementICal CoursDu2Fevrier() {
  TypeEvenementICal e;
  e.Categorie = QStringLiteral("Kalostrennium");
  e.DateModification = EncodeDate(2015, 1, 20) + EncodeTime(14, 5, 0, 0);
  e.Identifiant = QStringLiteral("Cours-12-23-Durand Marie");
  e.StrDateDebut = QStringLiteral("20150202T083000");
  e.StrDateFin = QStringLiteral("20150202T100000");
  e.Sommaire = QStringLiteral("Maths; \"algèbre\", TD\\nA");
  e.Emplacement = QStringLiteral("Salle 101");
  return e;
}

// A single all-day event: the end is the day after, so 6 to 7 April covers only the 6th. It has no
// place and no modification date, and the expected text has no line for either.
TypeEvenementICal FerieDu6Avril() {
  TypeEvenementICal e;
  e.Categorie = QStringLiteral("Kalostrennium");
  e.Identifiant = QStringLiteral("Férié-3-Durand Marie");
  e.DateDebut = EncodeDate(2015, 4, 6);
  e.DateFin = EncodeDate(2015, 4, 7);
  e.Sommaire = QStringLiteral("Férié");
  return e;
}

// Runs one full calendar through the writer in the required order. With an empty list the result
// is just the header and the closing line, and the same writer can be passed again.
QString Calendrier(TExportIcal& AExport, std::initializer_list<TypeEvenementICal> AEvenements) {
  AExport.AjouterEntete(QStringLiteral("Kalostrennium"), QStringLiteral("KAL - Durand Marie"), EncodeDate(2015, 2, 2),
                        EncodeDate(2015, 2, 7), QStringLiteral("Emploi du temps"));
  for (const auto& e : AEvenements) AExport.AjouterEvenement(e);
  QString texte;
  AExport.TerminerCalendrier(texte);
  return texte;
}

TEST(ExportIcal, CalendrierCommeSpecifieOctetPourOctet) {
  HorlogeFixe horloge;
  TExportIcalEssai ex(TypeDomaine(), QString(), false, true, Paris, TypeProfilICal::CommeSpecifie);
  // The stamps and the event times follow different rules here. X-CALSTART keeps local midnight
  // and only carries a Z, while DTSTART is truly converted, from 08:30 to 07:30, because the time
  // zone option is on.
  const QString attendu = QStringLiteral(
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID;LANGUAGE=fr:-//Quarn-Solvane// - Kalostrennium 2015\r\n"
      "METHOD:PUBLISH\r\n"
      "X-CALSTART:20150202T000000Z\r\n"
      "X-CALEND:20150207T000000Z\r\n"
      "X-WR-CALNAME;LANGUAGE=fr:KAL - Durand Marie\r\n"
      "X-WR-CALDESC;LANGUAGE=fr:Emploi du temps\r\n"
      "BEGIN:VEVENT\r\n"
      "CATEGORIES:Kalostrennium\r\n"
      "DTSTAMP:20150202T090000Z\r\n"
      "LAST-MODIFIED:20150120T140500Z\r\n"
      "UID:Cours-12-23-Durand Marie-Quarn-Solvane\r\n"
      "DTSTART:20150202T073000Z\r\n"
      "DTEND:20150202T090000Z\r\n"
      "SUMMARY;LANGUAGE=fr:Maths algèbre, TD\\nA\r\n"
      "LOCATION;LANGUAGE=fr:Salle 101\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "CATEGORIES:Kalostrennium\r\n"
      "DTSTAMP:20150202T090000Z\r\n"
      "UID:Férié-3-Durand Marie-Quarn-Solvane\r\n"
      "DTSTART;VALUE=DATE:20150406\r\n"
      "DTEND;VALUE=DATE:20150407\r\n"
      "SUMMARY;LANGUAGE=fr:Férié\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n");
  EXPECT_EQ(Calendrier(ex, {CoursDu2Fevrier(), FerieDu6Avril()}), attendu);
  // The second calendar of the writer starts afresh.
  EXPECT_TRUE(Calendrier(ex, {}).startsWith(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n")));
  // This is the third calendar from the same writer; a line list left unemptied would show more
  // than one opening line.
  EXPECT_EQ(Calendrier(ex, {}).count(QStringLiteral("BEGIN:VCALENDAR")), 1);
}

TEST(ExportIcal, CalendrierRfc5545OctetPourOctet) {
  HorlogeFixe horloge;
  TExportIcalEssai ex(TypeDomaine(), QString(), false, true, Paris, TypeProfilICal::RFC5545);
  // Every stamp is converted as well: midnight on 2 February in Paris is 23:00 UTC on the 1st, and
  // the change made at 14:05 is stamped 13:05. The doubled backslashes are C++ escapes; the text
  // itself holds one before the semicolon and one before the comma.
  const QString attendu = QStringLiteral(
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID;LANGUAGE=fr:-//Quarn-Solvane// - Kalostrennium 2015\r\n"
      "CALSCALE:GREGORIAN\r\n"
      "METHOD:PUBLISH\r\n"
      "X-CALSTART:20150201T230000Z\r\n"
      "X-CALEND:20150206T230000Z\r\n"
      "X-WR-CALNAME;LANGUAGE=fr:KAL - Durand Marie\r\n"
      "X-WR-CALDESC;LANGUAGE=fr:Emploi du temps\r\n"
      "BEGIN:VEVENT\r\n"
      "CATEGORIES:Kalostrennium\r\n"
      "DTSTAMP:20150202T080000Z\r\n"
      "LAST-MODIFIED:20150120T130500Z\r\n"
      "UID:Cours-12-23-Durand Marie-Quarn-Solvane\r\n"
      "DTSTART:20150202T073000Z\r\n"
      "DTEND:20150202T090000Z\r\n"
      "SUMMARY;LANGUAGE=fr:Maths\\; \"algèbre\"\\, TD\\nA\r\n"
      "LOCATION;LANGUAGE=fr:Salle 101\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n");
  EXPECT_EQ(Calendrier(ex, {CoursDu2Fevrier()}), attendu);
}

TEST(ExportIcal, LigneVideSansModificationSansOptionFuseau) {
  HorlogeFixe horloge;
  for (const auto profil : {TypeProfilICal::RFC5545, TypeProfilICal::CommeSpecifie}) {
    // A valid zone is passed with the option off, which shows that the option alone decides
    // whether event times are converted.
    TExportIcalEssai ex(TypeDomaine(), QString(), false, false, Paris, profil);
    TypeEvenementICal e = CoursDu2Fevrier();
    e.DateModification = 0;
    // Not empty, but nothing is left after trimming; together with the cleared place below, it
    // covers both ways for a text to be blank.
    e.Sommaire = QStringLiteral(" \t ");
    e.Emplacement.clear();
    const QString texte = Calendrier(ex, {e});
    // Without the option, floating local times: no Z, no zone.
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nDTSTART:20150202T083000\r\nDTEND:20150202T100000\r\n")));
    // A modification date of 0 must drop the whole line rather than stamp the zero date.
    EXPECT_FALSE(texte.contains(QStringLiteral("LAST-MODIFIED")));
    EXPECT_FALSE(texte.contains(QStringLiteral("SUMMARY")));
    EXPECT_FALSE(texte.contains(QStringLiteral("LOCATION")));
  }
}

TEST(ExportIcal, EchapperTexteDesDeuxProfils) {
  const TExportIcalEssai rfc(TypeDomaine(), QString(), false, false, Paris, TypeProfilICal::RFC5545);
  const TExportIcalEssai spec(TypeDomaine(), QString(), false, false, Paris, TypeProfilICal::CommeSpecifie);
  // Each row gives the input, then the result under each profile. The literal with the control
  // character is split in two because "b" is a hexadecimal digit and would otherwise be read as
  // part of the \x01 escape.
  const struct {
    const char16_t* Texte;
    const char16_t* Rfc;
    const char16_t* Specifie;
  } cas[] = {
      {u"a;b,c", u"a\\;b\\,c", u"ab,c"},
      {u"C:\\dossier", u"C:\\\\dossier", u"C:dossier"},
      {u"ligne\\nsuivante", u"ligne\\nsuivante", u"ligne\\nsuivante"},
      {u"vraie\r\nfin\nou\rbien", u"vraie\\nfin\\nou\\nbien", u"vraie\r\nfin\nou\rbien"},
      {u"\"cité\"", u"\"cité\"", u"cité"},
      {u"a\x01" u"b\tc\x7F", u"ab\tc", u"a\x01" u"b\tc\x7F"},
      {u"UN CRLF", u"UN CRLF", u"UN \\n"},
  };
  // The RFC5545 column keeps the tab but drops the other control characters, and turns CR LF, LF
  // and CR into one mark each. The other profile leaves real breaks and control characters as they
  // are.
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf16(c.Texte);
    EXPECT_EQ(rfc.EchapperTexte(texte), QString::fromUtf16(c.Rfc)) << texte.toStdString();
    EXPECT_EQ(spec.EchapperTexte(texte), QString::fromUtf16(c.Specifie)) << texte.toStdString();
  }
}

TEST(ExportIcal, OutilsDeTexte) {
  // The separator appears only when both texts have content, and the one that is kept is not
  // trimmed.
  EXPECT_EQ(TExportIcal::ConcatenerTextes(QStringLiteral("A "), QStringLiteral(" \t"), QStringLiteral(", ")),
            QStringLiteral("A "));
  EXPECT_EQ(TExportIcal::ConcatenerTextes(QStringLiteral("\r\n"), QStringLiteral(" B"), QStringLiteral(", ")),
            QStringLiteral(" B"));
  EXPECT_EQ(TExportIcal::ConcatenerTextes(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(", ")),
            QStringLiteral("A, B"));
  for (const char* minuit : {"00h00", "0h00"}) EXPECT_TRUE(TExportIcal::EstHeureMinuit(QString::fromLatin1(minuit)));
  // The match is on the exact label: a leading space, a missing digit or "24h00" is not midnight.
  for (const char* autre : {"0h0", " 0h00", "00h01", "24h00", ""})
    EXPECT_FALSE(TExportIcal::EstHeureMinuit(QString::fromLatin1(autre))) << autre;
  EXPECT_EQ(TExportIcal::ParametreLangue(), QStringLiteral(";LANGUAGE=fr"));
}

TEST(ExportIcal, PliageA75OctetsSansCouperUnCaractere) {
  // 200 characters, "é" (2 octets) and "𝄞" (4 octets, a surrogate pair) among them.
  QString sommaire;
  while (sommaire.size() < 200) sommaire += QStringLiteral("é𝄞abcdéfghij, ");
  // The pattern is 15 UTF-16 units long, so 200 units are 13 patterns and the 5 units "é𝄞ab". The
  // cut falls after "b", not inside the surrogate pair; a change to the pattern or the length must
  // keep that true.
  sommaire.truncate(200);
  const QString ligne = QStringLiteral("SUMMARY;LANGUAGE=fr:") + sommaire;
  const QString plie = TExportIcal::PlierLigne(ligne);
  const QStringList morceaux = plie.split(QStringLiteral("\r\n"));
  // The line takes 275 octets: 20 for the name and its parameter, 247 for 13 patterns of 19, and 8
  // for the rest. With 75 on the first piece and at most 74 of text on the others, at least four
  // pieces are needed.
  ASSERT_GT(morceaux.size(), 3);
  // The longest character takes 4 octets, so a piece is closed only once it holds at least 72;
  // that is where the lower bound of 71 comes from. The last piece may be shorter and is exempt.
  for (qsizetype i = 0; i < morceaux.size(); ++i) {
    const QByteArray octets = morceaux[i].toUtf8();
    EXPECT_LE(octets.size(), 75) << i;
    // A full line is cut only where the next character would not fit.
    if (i + 1 < morceaux.size()) EXPECT_GT(octets.size(), 71) << i;
    if (i > 0) EXPECT_TRUE(morceaux[i].startsWith(u' ')) << i;
    EXPECT_FALSE(morceaux[i].contains(QChar::ReplacementCharacter));
  }
  // Unfolding removes each CR LF together with the one blank after it. The spaces of the summary
  // survive because no CR LF stands before them.
  QString deplie = plie;
  deplie.replace(QStringLiteral("\r\n "), QString());
  EXPECT_EQ(deplie, ligne);
  EXPECT_EQ(TExportIcal::PlierLigne(QStringLiteral("court")), QStringLiteral("court"));
}

// Paris and New York around their changes of 2015; the first occurrence of
// the repeated hour; the skipped hour refused.
TEST(FuseauHoraire, HeuresLocalesEnUtcAutourDesChangements) {
  // Paris changes on 29 March and 25 October, New York on 8 March and 1 November. On 25 October,
  // 02:30 occurs twice in Paris: the first, at +2, gives 00:30 UTC, while 03:00, already at +1,
  // gives 02:00 UTC. The rows a week before and after a change show the same local hour moving by
  // one hour in UTC.
  const struct {
    const QTimeZone* Zone;
    const char* Local;
    const char* Utc;  // nullptr: refused
  } cas[] = {
      {&Paris, "20150202T083000", "20150202T073000Z"},
      {&Paris, "20150323T083000", "20150323T073000Z"},
      {&Paris, "20150330T083000", "20150330T063000Z"},
      {&Paris, "20151019T083000", "20151019T063000Z"},
      {&Paris, "20151026T083000", "20151026T073000Z"},
      {&Paris, "20150329T015900", "20150329T005900Z"},
      {&Paris, "20150329T023000", nullptr},
      {&Paris, "20150329T030000", "20150329T010000Z"},
      {&Paris, "20151025T023000", "20151025T003000Z"},
      {&Paris, "20151025T030000", "20151025T020000Z"},
      {&NewYork, "20150302T083000", "20150302T133000Z"},
      {&NewYork, "20150309T083000", "20150309T123000Z"},
      {&NewYork, "20150308T023000", nullptr},
      {&NewYork, "20151026T083000", "20151026T123000Z"},
      {&NewYork, "20151101T013000", "20151101T053000Z"},
      {&NewYork, "20151102T083000", "20151102T133000Z"},
  };
  for (const auto& c : cas) {
    // The profile is left at its default, since DateHeureLocaleEnUtc does not look at it.
    const TExportIcalEssai ex(TypeDomaine(), QString(), false, true, *c.Zone);
    const QString local = QString::fromLatin1(c.Local);
    if (c.Utc) {
      EXPECT_EQ(ex.DateHeureLocaleEnUtc(local), QString::fromLatin1(c.Utc)) << c.Local;
      continue;
    }
    try {
      // Returning at all is the failure here; it is recorded without stopping the loop, so the
      // remaining rows still run.
      ex.DateHeureLocaleEnUtc(local);
      ADD_FAILURE() << c.Local << " accepted";
    } catch (const Exception& e) {
      // The zone's standard name depends on the zone data: the pattern only.
      EXPECT_TRUE(QRegularExpression(QStringLiteral(
                      "^L'heure \\S+ \\S+ n'est pas valide ou est ambigüe dans le fuseau horaire \".+\"\\.$"))
                      .match(e.Message())
                      .hasMatch())
          << e.Message().toStdString();
    }
  }
  // Digits that are no number: the conversion error; an invalid zone: the text as it stands.
  const TExportIcalEssai paris(TypeDomaine(), QString(), false, true, Paris);
  // The month is cut from positions 4 and 5, here "x2", which is no number.
  EXPECT_THROW(paris.DateHeureLocaleEnUtc(QStringLiteral("2015x202T083000")), Exception);
  const TExportIcalEssai sansZone(TypeDomaine(), QString(), false, true, QTimeZone());
  // The text comes back without a Z, so it reads as a floating local time and not as UTC.
  EXPECT_EQ(sansZone.DateHeureLocaleEnUtc(QStringLiteral("20150202T083000")), QStringLiteral("20150202T083000"));
}

// The process's zone by default: run by its own ctest entry with TZ=Europe/Paris.
TEST(FuseauHoraireDuProcessus, ParisParDefaut) {
  // The zone is read from the process's environment at Qt's first use of it, so it has to be set
  // before the program starts; under another TZ the test is skipped rather than failed.
  if (qgetenv("TZ") != "Europe/Paris") GTEST_SKIP() << "run with TZ=Europe/Paris";
  // The zone argument is left out, which makes the constructor take FuseauDuProcessus().
  const TExportIcalEssai ex(TypeDomaine(), QString(), false, true);
  EXPECT_EQ(ex.DateHeureLocaleEnUtc(QStringLiteral("20150202T083000")), QStringLiteral("20150202T073000Z"));
  EXPECT_EQ(ex.DateHeureLocaleEnUtc(QStringLiteral("20150330T083000")), QStringLiteral("20150330T063000Z"));
  EXPECT_THROW(ex.DateHeureLocaleEnUtc(QStringLiteral("20150329T023000")), Exception);
}

// What a reader of calendars makes of ours: python3-icalendar parses them.
TEST(ExportIcal, RelusParUnLecteurICalendar) {
  HorlogeFixe horloge;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  TypeEvenementICal special = CoursDu2Fevrier();
  // The identifier carries a comma, a semicolon and a backslash, so the UID too must be escaped to
  // come back whole.
  special.Identifiant = QStringLiteral("Cours-13-23-Le Goff, Anne; \\ fille");
  // The text holds two kinds of backslash: the one before "d" is data and must be doubled, the one
  // before "n" marks a line break.
  special.Sommaire = QStringLiteral("a;b,c\\d\\nsuite");
  special.Emplacement = QStringLiteral("Salle \"Rouge\", bâtiment B");
  QString longue;
  while (longue.size() < 200) longue += QStringLiteral("Évaluation théorique ");
  // Well over 75 octets, so the reader has to unfold it, with accented letters near the cuts. The
  // 200 characters end in a space, which must survive as well.
  special.Description = longue.left(200);
  // Start and end lie on either side of the change: 01:30 in summer time is 05:30 UTC and 03:30 in
  // winter time is 08:30 UTC, three hours apart although the clock shows two.
  TypeEvenementICal newYork = CoursDu2Fevrier();
  newYork.Identifiant = QStringLiteral("Cours-14-45-X");
  newYork.StrDateDebut = QStringLiteral("20151101T013000");
  newYork.StrDateFin = QStringLiteral("20151101T033000");

  for (const auto profil : {TypeProfilICal::RFC5545, TypeProfilICal::CommeSpecifie}) {
    const bool rfc = profil == TypeProfilICal::RFC5545;
    TExportIcalEssai paris(TypeDomaine(), QString(), false, true, Paris, profil);
    TExportIcalEssai ny(TypeDomaine(), QString(), false, true, NewYork, profil);
    // The names differ by profile and by zone, because the files share one directory and the
    // reader's answer is looked up by path.
    const QString chemin = dossier.filePath(rfc ? QStringLiteral("rfc.ics") : QStringLiteral("specifie.ics"));
    const QString cheminNy = dossier.filePath(rfc ? QStringLiteral("ny-rfc.ics") : QStringLiteral("ny.ics"));
    test::EcrireFichierEssai(chemin, Calendrier(paris, {special, FerieDu6Avril()}).toUtf8());
    test::EcrireFichierEssai(cheminNy, Calendrier(ny, {newYork}).toUtf8());
    const QJsonObject lu = test::LireCalendriers({chemin, cheminNy}, rfc);
    const QJsonObject calendrier = lu.value(chemin).toObject();
    ASSERT_FALSE(calendrier.contains(QStringLiteral("erreur")))
        << calendrier.value(QStringLiteral("erreur")).toString().toStdString();
    const QJsonArray evenements = calendrier.value(QStringLiteral("evenements")).toArray();
    // A fatal check, as the lines below index both events.
    ASSERT_EQ(evenements.size(), 2);
    const QJsonObject cours = evenements[0].toObject();
    EXPECT_EQ(cours.value(QStringLiteral("debut")).toString(), QStringLiteral("2015-02-02T07:30:00+00:00"));
    EXPECT_EQ(cours.value(QStringLiteral("fin")).toString(), QStringLiteral("2015-02-02T09:00:00+00:00"));
    EXPECT_EQ(evenements[1].toObject().value(QStringLiteral("debut")).toString(), QStringLiteral("2015-04-06"));
    EXPECT_EQ(evenements[1].toObject().value(QStringLiteral("fin")).toString(), QStringLiteral("2015-04-07"));
    // Texts are compared in this profile only, since the other deletes characters for good: there
    // the summary a;b,c\d\nsuite is written ab,cd\nsuite.
    if (rfc) {
      // Every text comes back as written, the line break as a line break.
      EXPECT_EQ(cours.value(QStringLiteral("sommaire")).toString(), QStringLiteral("a;b,c\\d\nsuite"));
      EXPECT_EQ(cours.value(QStringLiteral("emplacement")).toString(), special.Emplacement);
      EXPECT_EQ(cours.value(QStringLiteral("description")).toString(), special.Description);
      EXPECT_EQ(cours.value(QStringLiteral("uid")).toString(), special.Identifiant + QStringLiteral("-Quarn-Solvane"));
      // The change at 14:05 in Paris, converted; the other profile writes 14:05 marked Z, so this
      // value would not match there.
      EXPECT_EQ(cours.value(QStringLiteral("modification")).toString(), QStringLiteral("2015-01-20T13:05:00+00:00"));
    }
    const QJsonArray ev = lu.value(cheminNy).toObject().value(QStringLiteral("evenements")).toArray();
    // A path absent from the answer gives an empty array and fails here too, so the whole answer
    // is printed to tell the cases apart.
    ASSERT_EQ(ev.size(), 1) << QJsonDocument(lu).toJson().toStdString();
    // 01:30 occurs twice that night: the first, still in summer time.
    EXPECT_EQ(ev[0].toObject().value(QStringLiteral("debut")).toString(), QStringLiteral("2015-11-01T05:30:00+00:00"));
    EXPECT_EQ(ev[0].toObject().value(QStringLiteral("fin")).toString(), QStringLiteral("2015-11-01T08:30:00+00:00"));
  }
}

}  // namespace
}  // namespace ks
