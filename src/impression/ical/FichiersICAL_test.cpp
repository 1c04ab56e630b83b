/*
 * Tests the naming and the writing of calendar files separately. The naming tests cover cleaning,
 * the spare name, repeated names and the length limit. The writing test replaces a file in a
 * temporary folder, then checks its octets, the folder's content and the calendar as an iCalendar
 * reader sees it.
 */
#include "impression/ical/FichiersICAL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/objects/Exception.h"
#include "impression/testing/LecteurICalEssai.h"

namespace ks {
namespace {

TEST(FichiersICAL, NomsDesFichiers) {
  const struct {
    const char16_t* Nom;
    const char16_t* Fichier;
  } cas[] = {
      {u"Durand Marie", u"Durand Marie.ics"},
      {u"<TD1> Maths", u"[TD1] Maths.ics"},
      {u"a/b\\c:d,e\"f?g*h~i|j", u"abcdefghij.ics"},
      {u"../../etc/passwd", u"....etcpasswd.ics"},
      {u"Élève\x01\x7F\n", u"Élève.ics"},
      // Blank once cleaned: the kind and number.
      {u"", u"Salle_12.ics"},
      {u" /:? ", u"Salle_12.ics"},
  };
  for (const auto& c : cas) {
    // A new object for each case: two cases expect "Salle_12.ics", and with a shared one the
    // second would become "Salle_12_2.ics".
    TNomsFichiersIcal noms;
    EXPECT_EQ(noms.Nommer(QString::fromUtf16(c.Nom), QStringLiteral("Salle_12")), QString::fromUtf16(c.Fichier));
  }
}

TEST(FichiersICAL, NomsLongsEtDejaDonnes) {
  TNomsFichiersIcal noms;
  EXPECT_EQ(noms.Nommer(QStringLiteral("Dupont"), QStringLiteral("Professeur_1")), QStringLiteral("Dupont.ics"));
  EXPECT_EQ(noms.Nommer(QStringLiteral("Dupont"), QStringLiteral("Professeur_2")), QStringLiteral("Dupont_2.ics"));
  // Names are compared once cleaned: "Du/pont" becomes "Dupont", already given twice, hence "_3".
  EXPECT_EQ(noms.Nommer(QStringLiteral("Du/pont"), QStringLiteral("Professeur_3")), QStringLiteral("Dupont_3.ics"));
  // 300 "é" (600 octets): cut at 240 octets, between two characters; the
  // second keeps its suffix within them.
  const QString long_ = QString(300, QChar(0xE9));
  const QString premier = noms.Nommer(long_, QStringLiteral("Salle_1"));
  // 120 characters of two octets fill the 240 exactly.
  EXPECT_EQ(premier, QString(120, QChar(0xE9)) + QStringLiteral(".ics"));
  const QString second = noms.Nommer(long_, QStringLiteral("Salle_1"));
  // "_2" takes two octets, leaving 238, that is 119 characters.
  EXPECT_EQ(second, QString(119, QChar(0xE9)) + QStringLiteral("_2.ics"));
  // 255 octets is the usual limit of file systems for one name.
  EXPECT_LE(second.toUtf8().size(), 255);
}

TEST(FichiersICAL, FichierEcritEntierSansBomEtRelu) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString texte = QStringLiteral(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quarn-Solvane// - Kalostrennium 2015\r\n"
      "X-WR-CALNAME;LANGUAGE=fr:Élève\r\nEND:VCALENDAR\r\n");
  // Old content under the same name, so that the write has to replace a file and not just create
  // one.
  test::EcrireFichierEssai(dossier.filePath(QStringLiteral("Élève.ics")), QByteArrayLiteral("ancien"));
  EcrireFichierIcal(dossier.path(), QStringLiteral("Élève.ics"), texte);
  QFile fichier(dossier.filePath(QStringLiteral("Élève.ics")));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  // Compared octet by octet: a byte-order mark or a changed line end would show.
  EXPECT_EQ(fichier.readAll(), texte.toUtf8());
  // Nothing but the file remains in the folder (no hidden file).
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Élève.ics")});
  // The name read back comes from X-WR-CALNAME, whose accents must survive the encoding.
  const QJsonObject lu = test::LireCalendriers({fichier.fileName()}, true).value(fichier.fileName()).toObject();
  EXPECT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  EXPECT_EQ(lu.value(QStringLiteral("calendrier")).toObject().value(QStringLiteral("nom")).toString(),
            QStringLiteral("Élève"));
  // A folder that does not exist: refused, nothing made.
  EXPECT_THROW(EcrireFichierIcal(dossier.filePath(QStringLiteral("absent")), QStringLiteral("a.ics"), texte),
               Exception);
  // The writer must not create the missing folder on its way to failing.
  EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("absent"))));
}

}  // namespace
}  // namespace ks
