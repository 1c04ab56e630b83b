// The administration journal in a temporary data folder: the file it makes,
// replaces or reads, its roll-over into archives, and its extracts by
// category and journal number.
#include "programme/AdminServeurJournalEvenement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/text/Xml.h"

namespace ks {
namespace {

// GoogleTest builds a new fixture for each test, so each has its own temporary data folder and
// sees no journal or archive left by another. The helpers write files by hand before a journal is
// constructed, then read back what it saved.
class AdminServeurJournalEvenementTest : public ::testing::Test {
 protected:
  // Has to match the subfolder that the journal's constructor derives from the data folder.
  QString Journaux() const { return QDir(Temp.path()).filePath(QStringLiteral("JournauxAdmin")); }
  QString Chemin(const QString& ANom) const { return QDir(Journaux()).filePath(ANom); }
  void Ecrire(const QString& ANom, const QByteArray& AContenu) {
    QDir().mkpath(Journaux());
    QFile f(Chemin(ANom));
    // A fatal assertion needs a function returning void, and leaves only this helper, not the
    // calling test. The file is closed when f goes out of scope, so the content is on disk before
    // a journal reads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AContenu);
  }
  // A current journal of ANombre counted events holding AEvenements events
  // "e<k>" (HIST), and AArchives listed.
  void EcrireJournal(int ANombre, int AEvenements, const QStringList& AArchives = {}) {
    // The count and the number of events are independent, which lets a test stand just below the
    // threshold with only a few events. Archive names go in unescaped, and the archive files
    // themselves are not created.
    QByteArray texte = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><NBEVENTS>" + QByteArray::number(ANombre) +
                       "</NBEVENTS><JOURNAUXPRECEDENTS>";
    for (const QString& a : AArchives) texte += "<JOURNAL>" + a.toUtf8() + "</JOURNAL>";
    texte += "</JOURNAUXPRECEDENTS><EVENTS>";
    for (int k = 0; k < AEvenements; ++k)
      texte += "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>0</STATUT><MESSAGE>e" + QByteArray::number(k) +
               "</MESSAGE><DATE>2026-01-01T00:00:00.000Z</DATE></EVENT>";
    Ecrire(QStringLiteral("JournalAdmin.xml"), texte + "</EVENTS></ROOT>");
  }
  static std::unique_ptr<TDocumentXml> Lire(const QString& AChemin) { return TDocumentXml::ChargerFichier(AChemin); }
  static QStringList Messages(const TNoeudXml& AEvenements) {
    // Document order is kept, so the first message is that of the oldest event.
    QStringList messages;
    for (const TNoeudXml& e : AEvenements.ElementsEnfants(QStringLiteral("EVENT")))
      messages << e.PremierElementEnfant(QStringLiteral("MESSAGE")).Texte();
    return messages;
  }
  static QString Enfant(const TNoeudXml& ANoeud, const char* ANom) {
    // An element with children gives their text, which is how the roll-over test reads a single
    // JOURNAL through JOURNAUXPRECEDENTS.
    return ANoeud.PremierElementEnfant(QString::fromLatin1(ANom)).Texte();
  }

  QTemporaryDir Temp;
};

// No file, or one that does not read or lacks its elements: a new journal
// whose first event is the restart, dated in local time with its offset.
TEST_F(AdminServeurJournalEvenementTest, UnJournalAbsentOuIllisibleEstRemplace) {
  // Each row stops Charger at a different point: no file, a parse error, the wrong root name, a
  // missing element, a count without text. The NBEVENTS of 3 in two rows would show up in the
  // result if the old file were kept.
  const struct {
    const char* Nom;
    const char* Contenu;  // nil: no file
  } cas[] = {
      {"absent", nullptr},
      {"not XML", "<<< pas du XML"},
      {"another root", "<JOURNAL><NBEVENTS>3</NBEVENTS><EVENTS/></JOURNAL>"},
      {"no EVENTS", "<ROOT><NBEVENTS>3</NBEVENTS></ROOT>"},
      {"an empty NBEVENTS", "<ROOT><NBEVENTS/><EVENTS/></ROOT>"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Without this, the valid journal saved by the previous case would be loaded by the "absent"
    // one. It also makes the constructor recreate the folder.
    QDir(Journaux()).removeRecursively();
    if (c.Contenu) Ecrire(QStringLiteral("JournalAdmin.xml"), c.Contenu);
    const Ptr<TAdminServeurJournalEvenement> journal = Nouveau<TAdminServeurJournalEvenement>(Temp.path());
    // Read from the disk rather than through the object, so the save is tested along with the
    // content.
    const auto document = Lire(Chemin(QStringLiteral("JournalAdmin.xml")));
    const TNoeudXml racine = document->ElementDocument();
    ASSERT_EQ(racine.Nom(), QStringLiteral("ROOT"));
    QStringList enfants;
    for (const TNoeudXml& e : racine.ElementsEnfants()) enfants << e.Nom();
    EXPECT_EQ(enfants, QStringList({"NBEVENTS", "JOURNAUXPRECEDENTS", "EVENTS"}));
    // The new journal starts at 0 and the restart adds one; a retained count of 3 would have given
    // 4.
    EXPECT_EQ(Enfant(racine, "NBEVENTS"), QStringLiteral("1"));
    const TNoeudXml evenement = racine.PremierElementEnfant(QStringLiteral("EVENTS")).PremierElementEnfant(QStringLiteral("EVENT"));
    EXPECT_EQ(Enfant(evenement, "CATEGORIE"), QStringLiteral("HIST"));
    EXPECT_EQ(Enfant(evenement, "STATUT"), QStringLiteral("0"));
    EXPECT_EQ(Enfant(evenement, "MESSAGE"), QStringLiteral("Redémarrage du serveur"));
    // Both "Z" and a numeric offset are accepted, because the form depends on the time zone of the
    // machine running the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)$)"))
                    .match(Enfant(evenement, "DATE"))
                    .hasMatch())
        << Enfant(evenement, "DATE").toStdString();
  }
}

// The 999th counted event only counts; the 1000th writes archive 1 with the
// 501 oldest, leaves 499, and lists it; the next roll-over takes number 2,
// listed before 1.
TEST_F(AdminServeurJournalEvenementTest, LaBasculeArchiveLes501PlusAnciens) {
  EcrireJournal(997, 997);  // the restart is the 998th
  const Ptr<TAdminServeurJournalEvenement> journal = Nouveau<TAdminServeurJournalEvenement>(Temp.path());
  // 997 events, the restart and this one make 999, still below the threshold of 1000.
  journal->AjouterEvenement(QStringLiteral("TRACE"), 2, QStringLiteral("999e"));
  {
    const auto document = Lire(journal->CheminJournal());
    EXPECT_EQ(Enfant(document->ElementDocument(), "NBEVENTS"), QStringLiteral("999"));
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("JournalAdmin_1.xml"))));
  }
  // The journal now holds 1000 events: e0 to e996, the restart, "999e" and "1000e". The archive
  // takes indexes 0 to 500, hence e0 to e500.
  journal->AjouterEvenement(QStringLiteral("HIST"), 0, QStringLiteral("1000e"));
  const auto archive = Lire(Chemin(QStringLiteral("JournalAdmin_1.xml")));
  QStringList enfants;
  for (const TNoeudXml& e : archive->ElementDocument().ElementsEnfants()) enfants << e.Nom();
  EXPECT_EQ(enfants, QStringList{"EVENTS"}) << "an archive holds its events only";
  const QStringList archives = Messages(archive->ElementDocument().PremierElementEnfant(QStringLiteral("EVENTS")));
  ASSERT_EQ(archives.size(), 501);
  EXPECT_EQ(archives.front(), QStringLiteral("e0"));
  EXPECT_EQ(archives.back(), QStringLiteral("e500"));
  {
    const auto document = Lire(journal->CheminJournal());
    const TNoeudXml racine = document->ElementDocument();
    // 1000 / 2 - 1 = 499. Here the count equals the number of events left: e501 to e996 are 496,
    // plus the three added by this test.
    EXPECT_EQ(Enfant(racine, "NBEVENTS"), QStringLiteral("499"));
    const QStringList restants = Messages(racine.PremierElementEnfant(QStringLiteral("EVENTS")));
    ASSERT_EQ(restants.size(), 499);
    EXPECT_EQ(restants.front(), QStringLiteral("e501"));
    EXPECT_EQ(restants.back(), QStringLiteral("1000e"));
    EXPECT_EQ(Enfant(racine, "JOURNAUXPRECEDENTS"), QStringLiteral("JournalAdmin_1.xml"));
  }

  // The next: number 2, first in the list.
  EcrireJournal(998, 10, {QStringLiteral("JournalAdmin_1.xml")});
  // Only the current journal was rewritten; the archive made above is still in the folder, so
  // number 1 is taken. The restart brings the count to 999 and the next event to 1000.
  const Ptr<TAdminServeurJournalEvenement> suivant = Nouveau<TAdminServeurJournalEvenement>(Temp.path());
  suivant->AjouterEvenement(QStringLiteral("HIST"), 0, QStringLiteral("1000e"));
  const auto document = Lire(suivant->CheminJournal());
  QStringList liste;
  for (const TNoeudXml& j : document->ElementDocument().PremierElementEnfant(QStringLiteral("JOURNAUXPRECEDENTS")).ElementsEnfants())
    liste << j.Texte();
  // The order shows insertion at the head of the list: journal 1 is now the archive numbered 2.
  EXPECT_EQ(liste, QStringList({"JournalAdmin_2.xml", "JournalAdmin_1.xml"}));
  // Ten events plus the restart and the added one: all 12 go to the archive and none is removed.
  EXPECT_EQ(Messages(document->ElementDocument().PremierElementEnfant(QStringLiteral("EVENTS"))).size(), 12)
      << "500 events or fewer stay in the journal too";
}

// With the 10000 names taken nothing rolls over: the count stays, the next
// event tries again.
TEST_F(AdminServeurJournalEvenementTest, SansNomLibreLeJournalGrandit) {
  // The restart makes 999, so the single event added below is the one that attempts the roll-over.
  EcrireJournal(998, 3);
  // The search for a free name only asks whether a file exists, so minimal content is enough.
  for (int k = 1; k <= TAdminServeurJournalEvenement::cNombreMaxArchives; ++k)
    Ecrire(TAdminServeurJournalEvenement::NomArchive(k), "<ROOT><EVENTS/></ROOT>");
  const Ptr<TAdminServeurJournalEvenement> journal = Nouveau<TAdminServeurJournalEvenement>(Temp.path());
  journal->AjouterEvenement(QStringLiteral("HIST"), 0, QStringLiteral("de plus"));
  const auto document = Lire(journal->CheminJournal());
  // The attempt reached 1000 but returned before writing any count.
  EXPECT_EQ(Enfant(document->ElementDocument(), "NBEVENTS"), QStringLiteral("999"));
  // The three original events, the restart and "de plus": the event is kept although no archive
  // could be made.
  EXPECT_EQ(Messages(document->ElementDocument().PremierElementEnfant(QStringLiteral("EVENTS"))).size(), 5);
  // The archive files present in the folder are not listed by themselves; only a roll-over adds an
  // entry.
  EXPECT_EQ(Enfant(document->ElementDocument(), "JOURNAUXPRECEDENTS"), QString());
}

// Categories compared in code, "/", "." and the double quote taken out;
// journal numbers: 0 the current one, k an archive listed and present.
TEST_F(AdminServeurJournalEvenementTest, ExtraitsParCategorieEtParNumero) {
  QDir().mkpath(Journaux());
  // The restart recorded by the constructor is the first of the four events that the cases select
  // from.
  const Ptr<TAdminServeurJournalEvenement> journal = Nouveau<TAdminServeurJournalEvenement>(Temp.path());
  journal->AjouterEvenement(QStringLiteral("TRACE"), 2, QStringLiteral("trace"));
  journal->AjouterEvenement(QStringLiteral("ab"), 0, QStringLiteral("ab"));
  journal->AjouterEvenement(QStringLiteral("RlBC"), 0, QStringLiteral("rlbc"));
  // The punctuated names reduce to "ab", the stored category. The name shaped like an XPath
  // expression becomes the plain text "x] | EVENT[1=1", equal to no category. "hist" finds nothing
  // because case counts, while an empty list selects everything.
  const struct {
    QStringList Categories;
    QStringList Messages;
  } cas[] = {
      {{"HIST", "TRACE"}, {"Redémarrage du serveur", "trace"}},
      {{"a.b"}, {"ab"}},
      {{"\"a/b\""}, {"ab"}},
      {{}, {"Redémarrage du serveur", "trace", "ab", "rlbc"}},
      {{"x\"] | //EVENT[\"1\"=\"1"}, {}},
      {{"hist"}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Categories.join(u',').toStdString());
    const TNoeudXml extrait = journal->GetJournalNoeud(c.Categories, 0);
    // An extract without a matching event is still a node, with an empty EVENTS; only a journal
    // that cannot be read gives a null one.
    ASSERT_TRUE(extrait);
    EXPECT_EQ(Messages(extrait.PremierElementEnfant(QStringLiteral("EVENTS"))), c.Messages);
  }
  QStringList ordre;
  // The loop runs over the returned list, and the journal keeps the extract's document alive
  // behind it.
  for (const TNoeudXml& e : journal->GetJournalNoeud({}, 0).ElementsEnfants()) ordre << e.Nom();
  EXPECT_EQ(ordre, QStringList({"JOURNALPRECEDENT", "JOURNALSUIVANT", "EVENTS"}));
  // Checks the text form: no XML declaration in front, and both neighbours false since no archive
  // is listed.
  const QString courant = journal->GetJournal({QStringLiteral("RlBC")}, 0);
  EXPECT_TRUE(courant.startsWith(QLatin1String("<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>false"
                                               "</JOURNALSUIVANT><EVENTS><EVENT><CATEGORIE>RlBC</CATEGORIE>")))
      << courant.toStdString();
  EXPECT_EQ(journal->GetJournal({}, 1), QString()) << "no archive";

  // Two archives listed: the newest present, the other gone; a name that
  // would leave the folder reads nothing.
  Ecrire(QStringLiteral("JournalAdmin_2.xml"),
         "<ROOT><EVENTS><EVENT><CATEGORIE>HIST</CATEGORIE><MESSAGE>archive</MESSAGE></EVENT></EVENTS></ROOT>");
  // Placed in the journal folder itself, where the third listed name leads once its directories
  // are dropped.
  Ecrire(QStringLiteral("autre.xml"), "<ROOT><EVENTS/></ROOT>");
  // Requests follow positions in this list: 1 is JournalAdmin_2.xml, 2 is JournalAdmin_1.xml,
  // which was never created, and 3 is autre.xml.
  EcrireJournal(5, 1, {QStringLiteral("JournalAdmin_2.xml"), QStringLiteral("JournalAdmin_1.xml"),
                       QStringLiteral("../JournauxAdmin/autre.xml")});
  const Ptr<TAdminServeurJournalEvenement> relu = Nouveau<TAdminServeurJournalEvenement>(Temp.path());
  // This node has to be checked before the next extract is requested, which replaces the document
  // it belongs to.
  const TNoeudXml zero = relu->GetJournalNoeud({}, 0);
  EXPECT_EQ(Enfant(zero, "JOURNALPRECEDENT"), QStringLiteral("false"));
  EXPECT_EQ(Enfant(zero, "JOURNALSUIVANT"), QStringLiteral("true"));
  const TNoeudXml un = relu->GetJournalNoeud({}, 1);
  ASSERT_TRUE(un);
  // Journal 0 can be read whatever the list holds, so the first archive has a previous one.
  EXPECT_EQ(Enfant(un, "JOURNALPRECEDENT"), QStringLiteral("true"));
  EXPECT_EQ(Enfant(un, "JOURNALSUIVANT"), QStringLiteral("false")) << "archive 1 is gone";
  EXPECT_EQ(Messages(un.PremierElementEnfant(QStringLiteral("EVENTS"))), QStringList{"archive"});
  // Listed, but its file is absent: the answer is empty, and the numbers after it are not shifted
  // down.
  EXPECT_FALSE(relu->GetJournalNoeud({}, 2));
  EXPECT_TRUE(relu->GetJournalNoeud({}, 3)) << "its own name in the folder";
  // Beyond the three listed names.
  EXPECT_FALSE(relu->GetJournalNoeud({}, 4));
  EXPECT_EQ(relu->BaliserTexte(QStringLiteral("/a/b.kal")), QStringLiteral("<*/a/b.kal*>"));
}

}  // namespace
}  // namespace ks
