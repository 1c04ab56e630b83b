/*
 * Runs the calendar export on small plannings rebuilt for each test and compares what it writes
 * with literal expected values. A first fixture calls the protected steps by hand (event table,
 * header, holidays, file writing), so there the test itself must keep their order. A second one
 * goes through GenererICAL and GenererICALTableauRessource, then reads the written files back as
 * JSON and compares start, end, identifier and texts. Both fixtures install a fixed clock, write
 * to a temporary folder and fix the zone to Europe/Paris, so the results do not depend on the
 * machine or the day.
 */
#include "impression/ical/SupExportICAL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/testing/ProgressionTest.h"
#include "core/testing/SystemeTest.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Site.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "impression/testing/LecteurICalEssai.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/testing/BaseRequetesTest.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

using G = TypeGenreRessource;
using GI = TypeGenreRessourceImp;

// Widens access to the protected steps through using declarations and adds no state, so the code
// under test is exactly that of the base class.
class TExportIcalKSEssai : public TExportIcalKS {
 public:
  using TExportIcalKS::TExportIcalKS;
  using TExportIcalKS::CoursDejaExporte;
  using TExportIcalKS::CreerTableCours;
  using TExportIcalKS::EcrireCalendrier;
  using TExportIcalKS::AjouterEvenementFerie;
  using TExportIcalKS::ExporterRessource;
  // Needed by tests that add events without going through a whole calendar: the identifier of an
  // event contains the name of the main resource, which must therefore be set first.
  void SetPrincipale(const TypeRessourceImp& ARessource) { FNumGenreRessourcePrincipale = ARessource; }
};

// The members are initialised in declaration order, so the planning F exists before the teacher
// and the room that are created in it. The test framework builds a new fixture per test, so record
// numbers and files do not carry over from one test to the next.
class ExportIcalKSEssai : public ::testing::Test {
 protected:
  // The constructor body runs once the members exist, so the pointer handed over refers to a
  // finished clock.
  ExportIcalKSEssai() { DefinirHorloge(&Horloge); }
  // The destructor body runs before the members are destroyed; resetting the clock here keeps a
  // pointer to the dead Horloge from staying installed.
  ~ExportIcalKSEssai() override { DefinirHorloge(nullptr); }

  // By default weeks 2 to 4, no creation date in the names, and empty calendars written. The two
  // literal flags in the call are the time zone handling (on) and the student mode (off). Each
  // call gives a new export with its own register of file names, so namesakes are told apart
  // within one export object.
  TExportIcalKSEssai Export(bool AAvecDate = false, bool AIgnorerVide = false,
                            const TypeDomaine& ADomaine = test::SemainesDeA(2, 4)) {
    return TExportIcalKSEssai(*F.Base, ADomaine, Dossier.path(), AAvecDate, true, false, AIgnorerVide,
                              QTimeZone("Europe/Paris"));
  }
  // Both dates lie in 2015 and their order is not checked, which lets a test create a holiday that
  // ends before it starts.
  uint32_t Ferie(int AMoisDebut, int AJourDebut, int AMoisFin, int AJourFin) {
    TypeJourFerie f{.DateDebut = EncodeDate(2015, AMoisDebut, AJourDebut), .DateFin = EncodeDate(2015, AMoisFin, AJourFin)};
    return F.Base->XiJourFerie()->CreerArticle(f);
  }
  // The expected names are computed with the same blank separator the tests pass to
  // NomFichierGenere; another separator could give another text.
  QString Cle(uint32_t ARessource) { return TCleUnique::StrRessource(*F.Base, ARessource, QStringLiteral(" ")); }

  // Monday 2 February 2015, 9h00: the source of the "_02-02-2015" in a file name and of the "le 02
  // ... 2015" in a calendar description.
  test::THorlogeTest Horloge{QDateTime(QDate(2015, 2, 2), QTime(9, 0))};
  QTemporaryDir Dossier;
  test::TBaseRequetesTest F;
  // The identifier "P42" is what the file name by identifier shows; the room below gets none,
  // which gives the fallback case.
  uint32_t prof = F.Ressource(G::Professeur, QStringLiteral("Dupont"), [](TypeRessource& r) {
    r.Identifiant = QStringLiteral("P42");
  });
  // Holds characters of both treatments: "<A>" becomes "[A]", while the slash, colon, comma and
  // quotes are dropped, so the name comes out as "Labo [A]1 x y".
  uint32_t salle = F.Salle(QStringLiteral("Labo <A>/1: x, \"y\""));
};

TEST_F(ExportIcalKSEssai, NomFichierGenere) {
  const TypeRessourceImp p{prof, GI::ProfesseurImp}, s{salle, GI::SalleImp};
  // With an empty key the expected name would be just ".ics" and the comparisons below would prove
  // little.
  ASSERT_FALSE(Cle(prof).isEmpty());
  auto ex = Export();
  // By default: the key text alone.
  EXPECT_EQ(ex.NomFichierGenere(p, QStringLiteral(" ")), Cle(prof) + QStringLiteral(".ics"));
  // Angle brackets as square ones; / : , " dropped.
  const QString nomSalle = ex.NomFichierGenere(s, QStringLiteral(" "));
  // Tests for a part of the name, so that the check does not depend on what else the key text of a
  // room may hold.
  EXPECT_TRUE(nomSalle.contains(QStringLiteral("Labo [A]1 x y"))) << nomSalle.toStdString();
  for (const QChar c : QStringView(u"<>/:,\"")) EXPECT_FALSE(nomSalle.contains(c)) << nomSalle.toStdString();
  // The identifier alone; the key text when there is none.
  ex.SetNomFichierAvecUID(true);
  // Identifier on and key off: the teacher gives "P42.ics". The room has no identifier, so its key
  // text comes back even though the key was switched off, and the file still has a name.
  ex.SetNomFichierAvecCleUnique(false);
  EXPECT_EQ(ex.NomFichierGenere(p, QStringLiteral(" ")), QStringLiteral("P42.ics"));
  EXPECT_EQ(ex.NomFichierGenere(s, QStringLiteral(" ")), nomSalle);
  // Both.
  ex.SetNomFichierAvecCleUnique(true);
  EXPECT_EQ(ex.NomFichierGenere(p, QStringLiteral(" ")), QStringLiteral("P42_") + Cle(prof) + QStringLiteral(".ics"));
  // The creation date.
  auto avecDate = Export(true);
  // The date stands last, just before the extension, after whatever name the two flags have
  // produced.
  EXPECT_TRUE(avecDate.NomFichierGenere(p, QStringLiteral(" ")).endsWith(QStringLiteral("_02-02-2015.ics")));
  // A kind with a text of its own names its resources; a partition gets the general text. The two
  // are spelt differently ("iCal", "ical") and the comparison is case sensitive.
  EXPECT_EQ(TexteProgressionExport(GI::SalleImp), QStringLiteral("Export des emplois du temps des salles au format iCal en cours"));
  EXPECT_EQ(TexteProgressionExport(GI::PartitionImp), QStringLiteral("Export des emplois du temps au format ical"));
}

// Covers two rules of EcrireCalendrier: whether an empty calendar is written, and which name a
// second resource with the same key receives.
TEST_F(ExportIcalKSEssai, CalendriersEcritsVidesEtHomonymes) {
  const TypeRessourceImp p{prof, GI::ProfesseurImp};
  const uint32_t homonyme = F.Ressource(G::Professeur, QStringLiteral("Dupont"));
  const TypeRessourceImp h{homonyme, GI::ProfesseurImp};
  // The collision tested below exists only if both teachers give the same key text, so the test
  // stops here if they do not.
  ASSERT_EQ(Cle(homonyme), Cle(prof));
  // The smallest text the reader is expected to accept; the lines end in CR LF as the iCalendar
  // format demands.
  const QString texte = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nEND:VCALENDAR\r\n");

  // Empty calendars skipped: nothing written until a course is.
  auto ex = Export(false, true);
  ex.CreerTableCours();
  EXPECT_FALSE(ex.EcrireCalendrier(p, texte));
  // Hidden files are listed too, so a leftover working file with a hidden name would also fail the
  // check.
  EXPECT_TRUE(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  // The call both asks and records: the first (7, week 3) answers false, the second true, and week
  // 4 of the same course is again new. These calls are also what makes the calendar count as not
  // empty for the writing below.
  EXPECT_FALSE(ex.CoursDejaExporte(p, 7, 3));
  EXPECT_TRUE(ex.CoursDejaExporte(p, 7, 3));
  EXPECT_FALSE(ex.CoursDejaExporte(p, 7, 4));
  EXPECT_TRUE(ex.EcrireCalendrier(p, texte));
  // The namesake does not take the first one's file.
  EXPECT_TRUE(ex.EcrireCalendrier(h, texte));
  // Sorted by name, "." comes before "_", hence the plain name first and the "_2" one second. The
  // second calendar was written although no course was recorded for that teacher: the emptiness
  // test looks at the table, not at the resource.
  const QStringList fichiers = QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  EXPECT_EQ(fichiers, (QStringList{Cle(prof) + QStringLiteral(".ics"), Cle(prof) + QStringLiteral("_2.ics")}));
  for (const QString& f : fichiers) {
    // The reader answers an object keyed by path; an "erreur" entry under a path means that this
    // file could not be read as a calendar.
    const QJsonObject lu = test::LireCalendriers({Dossier.filePath(f)}, true).value(Dossier.filePath(f)).toObject();
    EXPECT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  }
  // A fresh table for the next calendar.
  ex.CreerTableCours();
  // The same pair answered true before the table was made anew. Without that reset, a course
  // shared by two calendars could be missing from the second.
  EXPECT_FALSE(ex.CoursDejaExporte(p, 7, 3));
}

// Runs one resource through header, events and file. No useful resources are given, so no course
// can come in and the holiday is the single event.
TEST_F(ExportIcalKSEssai, CalendrierDUneRessource) {
  Ferie(1, 20, 1, 20);
  // Empty calendars are not skipped here; with the other setting this calendar, which holds just a
  // holiday, would give no file and the next check would fail.
  auto ex = Export();
  EXPECT_TRUE(ex.ExporterRessource({prof, GI::ProfesseurImp}, {}));
  const QString chemin = Dossier.filePath(Cle(prof) + QStringLiteral(".ics"));
  const QJsonObject lu = test::LireCalendriers({chemin}, true).value(chemin).toObject();
  ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  const QJsonObject calendrier = lu.value(QStringLiteral("calendrier")).toObject();
  // Monday of week 2 to Saturday of week 4. Both ends fall in the same month, so month and year
  // are written once, at the end.
  const QString periode = QStringLiteral("du 12 au 31 janvier 2015");
  EXPECT_EQ(calendrier.value(QStringLiteral("nom")).toString(), QStringLiteral("KAL - ") + Cle(prof) + QStringLiteral(" - ") + periode);
  const QString description = calendrier.value(QStringLiteral("description")).toString();
  // The key is escaped because it may contain characters special to a regular expression. The
  // month name, the text before the period and the list of weeks are left open, so the pattern
  // fixes the order of the parts and the dates rather than those words.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Emploi du temps de ") + QRegularExpression::escape(Cle(prof)) +
                                 QStringLiteral(" généré par le logiciel KS \\(Quarn-Solvane\\) le 02 \\S+ 2015 - .+ - "
                                                "valable sur la période ") +
                                 periode + QStringLiteral(" - Semaines : .+$"))
                  .match(description)
                  .hasMatch())
      << description.toStdString();
  EXPECT_EQ(lu.value(QStringLiteral("evenements")).toArray().size(), 1);
}

// TexteHeure is static, so no planning is needed; the place number 12 serves just for the error
// message.
TEST(ExportIcalKS, TextesDesHeures) {
  const TDateTime lundi = EncodeDate(2015, 2, 2);
  // The end flag matters at midnight: "0h00" as an end on 2 February gives 20150203T000000, as a
  // start it stays on the 2nd. " 9h05 " shows that blanks around the label are ignored and the
  // hour is padded to "09". "h", "8h3x" and "midi" do not give four digits and are refused.
  const struct {
    const char* Libelle;
    bool Fin;
    const char* Texte;  // nullptr: refused
  } cas[] = {
      {"8h30", false, "20150202T083000"}, {"10h00", true, "20150202T100000"}, {"00h00", true, "20150203T000000"},
      {"0h00", true, "20150203T000000"},  {"0h00", false, "20150202T000000"}, {" 9h05 ", false, "20150202T090500"},
      {"h", false, nullptr},              {"8h3x", true, nullptr},            {"midi", false, nullptr},
  };
  for (const auto& c : cas) {
    const QString libelle = QString::fromLatin1(c.Libelle);
    if (c.Texte) {
      EXPECT_EQ(TExportIcalKS::TexteHeure(lundi, libelle, c.Fin, 12), QString::fromLatin1(c.Texte)) << c.Libelle;
      continue;
    }
    try {
      TExportIcalKS::TexteHeure(lundi, libelle, c.Fin, 12);
      // Reports without leaving the loop, so the remaining labels are still tried.
      ADD_FAILURE() << c.Libelle << " accepted";
    } catch (const Exception& e) {
      // The message quotes the label as it was given, together with the place, so a user can find
      // the wrong entry.
      EXPECT_EQ(e.Message(), QStringLiteral("Libellé horaire invalide pour la place 12 : \"") + libelle + u'"');
    }
  }
}

// Weeks 2 to 4: Monday 12 to Saturday 31 January 2015.
TEST_F(ExportIcalKSEssai, JoursFeriesCoupesALaPeriode) {
  // Cut to 12 to 31 January: 1 to 14 leaves 12 to 14, and 28 January to 5 February leaves 28 to
  // 31. The holiday of 1 February starts the day after the last exported day and must vanish, as
  // must the one that ends (21) before it starts (22).
  const uint32_t avant = Ferie(1, 1, 1, 14), seul = Ferie(1, 20, 1, 20), apres = Ferie(2, 1, 2, 3),
                 aCheval = Ferie(1, 28, 2, 5), endommage = Ferie(1, 22, 1, 21);
  const uint32_t enDehors = Ferie(1, 2, 1, 3);
  auto ex = Export(false, true);
  // Takes the place of what a full calendar run would set up; the name "Dupont" in the identifiers
  // checked below comes from here.
  ex.SetPrincipale({prof, GI::ProfesseurImp});
  ex.CreerTableCours();
  // Header, events, then TerminerCalendrier: the text is complete only after that last call.
  ex.AjouterEntete(QStringLiteral("Kalostrennium"), QStringLiteral("KAL"), EncodeDate(2015, 1, 12),
                   EncodeDate(2015, 1, 31), QStringLiteral("Emploi du temps"));
  // The number 999 stands for a holiday that does not exist; it must add nothing and must not
  // raise.
  for (const uint32_t f : {avant, seul, apres, aCheval, endommage, enDehors, 999u}) ex.AjouterEvenementFerie(f);
  QString texte;
  ex.TerminerCalendrier(texte);
  // Holidays alone: an empty calendar, no file.
  EXPECT_FALSE(ex.EcrireCalendrier({prof, GI::ProfesseurImp}, texte));
  // EcrireCalendrier has refused the calendar, so the text is saved by the test itself to let the
  // reader check its events.
  const QString chemin = Dossier.filePath(QStringLiteral("feries.ics"));
  test::EcrireFichierEssai(chemin, texte.toUtf8());
  const QJsonObject lu = test::LireCalendriers({chemin}, true).value(chemin).toObject();
  ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  const QJsonArray ev = lu.value(QStringLiteral("evenements")).toArray();
  // Stops the test on a wrong count, since the loop below reads entries 0 to 2.
  ASSERT_EQ(ev.size(), 3) << texte.toStdString();
  // The end of an all-day event is the day after its last day: the holiday of 20 January ends on
  // the 21st, and the one cut at 31 January ends on 1 February. A single day is called "Férié",
  // several days "Vacances".
  const struct {
    const char* Debut;
    const char* Fin;
    const char* Sommaire;
    uint32_t Ferie;
  } attendus[] = {{"2015-01-12", "2015-01-15", "Vacances", avant},
                  {"2015-01-20", "2015-01-21", "Férié", seul},
                  {"2015-01-28", "2015-02-01", "Vacances", aCheval}};
  for (int i = 0; i < 3; ++i) {
    const QJsonObject e = ev[i].toObject();
    EXPECT_EQ(e.value(QStringLiteral("debut")).toString(), QString::fromLatin1(attendus[i].Debut));
    EXPECT_EQ(e.value(QStringLiteral("fin")).toString(), QString::fromLatin1(attendus[i].Fin));
    EXPECT_EQ(e.value(QStringLiteral("sommaire")).toString(), QString::fromUtf8(attendus[i].Sommaire));
    EXPECT_EQ(e.value(QStringLiteral("uid")).toString(),
              QStringLiteral("Férié-%1-Dupont -Quarn-Solvane").arg(attendus[i].Ferie));  // name, blank, no first name
    // A holiday has no place; the reader may leave the key out or give it as null, and both are
    // accepted.
    EXPECT_FALSE(e.contains(QStringLiteral("emplacement")) && !e.value(QStringLiteral("emplacement")).isNull());
  }
}


// --- the events of a calendar, on a small planning ---
//
// The grid: 4 places an hour from 8h00, 10 hours a day, Monday to Saturday,
// week 1 from Monday 5 January 2015 (week 12: Monday 23 March, week 13:
// Monday 30 March, around the spring change; weeks 42 and 43 around the
// autumn one). Every calendar written is read back by python3-icalendar.

class TExportEvenementsEssai : public TExportIcalKS {
 public:
  using TExportIcalKS::TExportIcalKS;
  using TExportIcalKS::MatiereDuCours;
  using TExportIcalKS::FVerificationPublicationMatiere;
  // Lets a test ask MatiereDuCours directly, since its answer depends on whose calendar is being
  // built.
  void SetPrincipale(const TypeRessourceImp& ARessource) { FNumGenreRessourcePrincipale = ARessource; }
};

// The waiting windows a run asks for.
class TInstanciateurProgressionEssai : public TObjetInterfacable, public virtual IInstanciateurProgression {
  KS_CLASSE(TInstanciateurProgressionEssai, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurProgression)
 public:
  TInstanciateurProgressionEssai() : TObjetInterfacable(true) {}
  // Notes the title and mode of each request and hands out the same window every time, so the test
  // can still read its state after the run has closed it.
  Ptr<IProgression> CreerProgression(const QString& ATitre, int32_t AMode) override {
    Titres << ATitre + QStringLiteral(" mode %1").arg(AMode);
    return Progression;
  }
  QStringList Titres;
  Ptr<test::TProgressionTest> Progression = Nouveau<test::TProgressionTest>();
};

class EvenementsIcalEssai : public ::testing::Test {
 protected:
  EvenementsIcalEssai() { DefinirHorloge(&Horloge); }
  ~EvenementsIcalEssai() override { DefinirHorloge(nullptr); }

  // Empty calendars are skipped, so a file in the folder proves that at least one course or
  // cancellation was written.
  TExportEvenementsEssai Export(bool AEstEleve = false, const TypeDomaine& ADomaine = test::SemainesDeA(1, 52)) {
    return TExportEvenementsEssai(*F.Base, ADomaine, Dossier.path(), false, true, AEstEleve, true,
                                  QTimeZone("Europe/Paris"));
  }
  // The publication flag decides whether the courses of the subject may appear in a calendar.
  uint32_t Matiere(const QString& ANom, bool APubliee) {
    return F.CreerDepuisDefauts(F.Base->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = ANom;
      m.EstPublie = Boolean(APubliee);
    });
  }
  // A course of the subject in AEtat at APlace for ADuree places over ASemaines, with its resources.
  uint32_t Cours(int32_t APlace, int32_t ADuree, const TypeDomaine& ASemaines, std::initializer_list<uint32_t> ARessources,
                 uint32_t AMatiere = 0, TypeEtatCours AEtat = TypeEtatCours::Pose) {
    // The course and its links to the resources cover the same weeks, so a resource takes part in
    // every week of the course. A subject number of 0 means the default subject of the fixture.
    const uint32_t c = F.Cours([&](TypeCours& r) {
      r.Etat = AEtat;
      r.Place = APlace;
      r.Duree = ADuree;
      r.DomaineCours = ASemaines;
      r.DomainePotentiel = ASemaines;
      r.NumeroMatiere = AMatiere ? AMatiere : maths;
      // A fixed date at midnight, which the modification stamp of the event is later compared
      // with.
      r.DateModif = EncodeDate(2015, 1, 2);
    });
    for (const uint32_t r : ARessources) F.Lier(c, r, ASemaines);
    return c;
  }
  // A cancellation is a record of its own with its own place, weeks and resources; it refers to no
  // course, so a test can have one without the other.
  uint32_t Annulation(int32_t APlace, int32_t ADuree, const TypeDomaine& ASemaines, std::initializer_list<uint32_t> ARessources) {
    // The typology and weightings of a new course.
    TypeCours defauts;
    // The typology and weighting numbers are taken from a blank course so that the cancellation
    // points to the same records a new course would.
    F.Base->XiCours()->InitialiserNouvelArticle(defauts);
    const uint32_t a = F.CreerDepuisDefauts(F.Base->XiAnnulationCours(), [&](TypeAnnulationCours& r) {
      r.NumeroTypologie = defauts.NumeroTypologie;
      r.NumeroPonderationAvantApport = defauts.NumeroPonderationAvantApport;
      r.NumeroPonderationApresApport = defauts.NumeroPonderationApresApport;
      r.NumeroPonderationT2 = defauts.NumeroPonderationT2;
      r.DomaineAnnulation = ASemaines;
      r.Place = APlace;
      r.Duree = ADuree;
      r.NumeroMatiere = maths;
      r.DateAnnulation = EncodeDate(2015, 1, 3);
    });
    for (const uint32_t r : ARessources)
      F.CreerDepuisDefauts(F.Base->XiRelationAnnulationCoursRessource(), [&](TypeRelationAnnulationCoursRessource& l) {
        // One link per resource, limited to the weeks of the cancellation: outside them it has no
        // public at all.
        l.NumeroAnnulationCours = a;
        l.NumeroRessource = r;
        l.NumeroOrdre = 1;
        l.DomaineRelation = ASemaines;
      });
    return a;
  }
  IParametresLibelleHeureRW& Libelles() {
    return *dynamic_cast<IParametresLibelleHeureRW*>(F.Base->Parametres(TypeParametresKS::pkLibelleHeure));
  }
  // The files of the folder, read back: per file name, its events.
  std::map<QString, QJsonArray> Lus() { return test::LireCalendriersDuDossier(Dossier.path()); }
  // "debut fin uid" of each event, in the file's order.
  static QStringList Resume(const QJsonArray& AEvenements) {
    // The file's order is kept, so comparing two such lists also checks the order of the events.
    QStringList resume;
    for (const QJsonValue& v : AEvenements) {
      const QJsonObject e = v.toObject();
      resume << e.value(QStringLiteral("debut")).toString() + u' ' + e.value(QStringLiteral("fin")).toString() + u' ' +
                    e.value(QStringLiteral("uid")).toString();
    }
    return resume;
  }
  // Passes the key text through the exporter's own cleaning function, so the expected name follows
  // its rules. This fits exports that use the key alone, without identifier or date.
  QString Fichier(uint32_t ARessource) {
    return NettoyerNomFichierIcal(TCleUnique::StrRessource(*F.Base, ARessource, QStringLiteral(" "))) +
           QStringLiteral(".ics");
  }

  test::THorlogeTest Horloge{QDateTime(QDate(2015, 2, 2), QTime(9, 0))};
  QTemporaryDir Dossier;
  test::TBaseRequetesTest F{true};
  // The variable is called maths but the label is "Physique"; that label is what appears in the
  // texts and identifiers.
  uint32_t maths = Matiere(QStringLiteral("Physique"), true);
  uint32_t prof = F.Ressource(G::Professeur, QStringLiteral("Dupont"));
  uint32_t classe = F.Ressource(G::Classe, QStringLiteral("1A"));
  // A part of the promotion 1A. Creating it also creates the relation between the two, which a
  // later test addresses by its rank.
  uint32_t td = F.PartieDeClasse(classe, G::TD, QStringLiteral("G1"));
  uint32_t salle = F.Salle(QStringLiteral("B12"));
};

// A course on Mondays 8h30 to 10h00: in UTC on either side of both changes
// of the clocks; the same with the floating local times without the zone.
TEST_F(EvenementsIcalEssai, CoursDUnEnseignantEnUtcAutourDesChangementsDHeure) {
  // A place lasts a quarter of an hour: two places after 8h00 is 8h30, and six places on from
  // there is 10h00.
  const int32_t lundi830 = F.Place(1) + 2;
  // The clocks change on 29 March and 25 October 2015, between weeks 12 and 13 and between 42 and
  // 43. So 8h30 is 07:30 UTC in weeks 12 and 43 (one hour ahead) and 06:30 UTC in weeks 13 and 42
  // (two hours ahead).
  const uint32_t c = Cours(lundi830, 6, test::SemainesRequetes({12, 13, 42, 43}), {prof, classe, salle});
  auto ex = Export();
  const TypeRessourceImp p{prof, GI::ProfesseurImp};
  ASSERT_TRUE(ex.GenererICALTableauRessource(std::span(&p, 1), {}, false, true));
  auto lus = Lus();
  // Checked first because the index operator of the map would insert an empty entry for a missing
  // name.
  ASSERT_EQ(lus.count(Fichier(prof)), 1u);
  // Course number, then week, then main resource: the week keeps the identifiers of a repeated
  // course distinct. The blank after the name is the join to an empty first name.
  const QString uid = QStringLiteral("Cours-%1-%2-Dupont -Quarn-Solvane");
  EXPECT_EQ(Resume(lus[Fichier(prof)]),
            (QStringList{QStringLiteral("2015-03-23T07:30:00+00:00 2015-03-23T09:00:00+00:00 ") + uid.arg(c).arg(12),
                         QStringLiteral("2015-03-30T06:30:00+00:00 2015-03-30T08:00:00+00:00 ") + uid.arg(c).arg(13),
                         QStringLiteral("2015-10-19T06:30:00+00:00 2015-10-19T08:00:00+00:00 ") + uid.arg(c).arg(42),
                         QStringLiteral("2015-10-26T07:30:00+00:00 2015-10-26T09:00:00+00:00 ") + uid.arg(c).arg(43)}));
  const QJsonObject premier = lus[Fichier(prof)][0].toObject();
  EXPECT_EQ(premier.value(QStringLiteral("categorie")).toString(), QStringLiteral("Kalostrennium"));
  // Midnight of 2 January in Paris is 23:00 UTC on the day before.
  EXPECT_EQ(premier.value(QStringLiteral("modification")).toString(), QStringLiteral("2015-01-01T23:00:00+00:00"));

  // Without the zone: the local times as they stand, floating.
  QTemporaryDir flottant;
  // Here the second flag, the zone handling, is off while the zone is still given: the result must
  // ignore it and keep 8h30, without an offset.
  TExportEvenementsEssai local(*F.Base, test::SemainesRequetes({13}), flottant.path(), false, false, false, true,
                               QTimeZone("Europe/Paris"));
  ASSERT_TRUE(local.GenererICALTableauRessource(std::span(&p, 1), {}, false, true));
  const QString chemin = flottant.filePath(Fichier(prof));
  const QJsonObject lu = test::LireCalendriers({chemin}, true).value(chemin).toObject();
  ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
  EXPECT_EQ(Resume(lu.value(QStringLiteral("evenements")).toArray()),
            QStringList{QStringLiteral("2015-03-30T08:30:00 2015-03-30T10:00:00 ") + uid.arg(c).arg(13)});
}

// Which courses a promotion's calendar holds, and when they end.
TEST_F(EvenementsIcalEssai, CoursEcritsEtLaisses) {
  // Not published, so the course that uses it must be left out of the promotion's calendar.
  const uint32_t secrete = Matiere(QStringLiteral("Secret"), false);
  const TypeDomaine s2 = test::SemainesRequetes({2});
  const int32_t lundi = F.Place(1);
  // Forty places a day make 39 the last one of Monday. A course on places 36 to 39 starts at 17h00
  // (16:00 UTC) and with this label ends at midnight, which is 23:00 UTC on the same date.
  Libelles().SetHoraire(TypePositionPlage::H_Fin, 39, QStringLiteral("00h00"));
  struct Cas {
    const char* Nom;
    uint32_t Cours;
    const char* Debut;  // nullptr: not written
    const char* Fin;
  };
  // Each row creates its course while the table is filled, so all of them are in the planning
  // before the single export. The first one is linked to both the promotion and its TD group, and
  // so can be met twice; it must still be written once.
  const Cas cas[] = {
      {"promotion and its TD", Cours(lundi + 2, 6, s2, {classe, td}), "2015-01-12T07:30:00+00:00", "2015-01-12T09:00:00+00:00"},
      {"last place ends at 00h00", Cours(lundi + 36, 4, s2, {classe}), "2015-01-12T16:00:00+00:00", "2015-01-12T23:00:00+00:00"},
      {"TD alone", Cours(lundi + 12, 4, s2, {td}), "2015-01-12T10:00:00+00:00", "2015-01-12T11:00:00+00:00"},
      {"unpublished subject", Cours(lundi + 20, 4, s2, {classe}, secrete), nullptr, nullptr},
      {"to place", Cours(lundi + 24, 4, s2, {classe}, 0, TypeEtatCours::APoser), nullptr, nullptr},
      {"not placeable", Cours(lundi + 24, 4, s2, {classe}, 0, TypeEtatCours::NonPlacable), nullptr, nullptr},
      {"failed", Cours(lundi + 24, 4, s2, {classe}, 0, TypeEtatCours::EnEchec), nullptr, nullptr},
      {"at the place of nothing", Cours(F.Base->ParametresTemps()->GetNonPlace(), 4, s2, {classe}), nullptr, nullptr},
      {"no duration", Cours(lundi + 28, 0, s2, {classe}), nullptr, nullptr},
      {"outside the weeks", Cours(lundi + 30, 4, test::SemainesRequetes({9}), {classe}), nullptr, nullptr},
      {"another promotion's", Cours(lundi + 30, 4, s2, {F.Ressource(G::Classe, QStringLiteral("2A"))}), nullptr, nullptr},
  };
  auto ex = Export(false, test::SemainesDeA(1, 8));
  const TypeRessourceImp c{classe, GI::ClasseImp};
  using O = TypeOptionFiltreCours;
  // The second option brings in the parts of the promotion; the row "TD alone" relies on it.
  ASSERT_TRUE(ex.GenererICALTableauRessource(std::span(&c, 1), {O::impAvecClassePourClasse, O::impAvecPartiePourClasse},
                                             false, true));
  auto lus = Lus();
  ASSERT_EQ(lus.size(), 1u);
  const QJsonArray evenements = lus.begin()->second;
  for (const Cas& k : cas) {
    // The dashes on both sides of the number keep course 1 from matching course 11.
    const QString prefixe = QStringLiteral("Cours-%1-2-").arg(k.Cours);
    QStringList trouves;
    for (const QJsonValue& v : evenements)
      if (v.toObject().value(QStringLiteral("uid")).toString().startsWith(prefixe))
        trouves << v.toObject().value(QStringLiteral("debut")).toString() + u' ' + v.toObject().value(QStringLiteral("fin")).toString();
    if (!k.Debut) {
      EXPECT_TRUE(trouves.isEmpty()) << k.Nom;
      continue;
    }
    // Compares with a list of exactly one entry, so an event written twice fails as well as a
    // missing one.
    EXPECT_EQ(trouves, QStringList{QString::fromLatin1(k.Debut) + u' ' + QString::fromLatin1(k.Fin)}) << k.Nom;
  }
  // Catches what the prefix cannot see, such as the course of week 9 written under its own week
  // number.
  EXPECT_EQ(evenements.size(), 3);
  // The subject shown to the promotion is the course's own; a subject's calendar shows its own.
  ex.SetPrincipale(c);
  EXPECT_EQ(ex.MatiereDuCours(cas[0].Cours, false, s2), maths);
  ex.SetPrincipale({secrete, GI::MatiereImp});
  // The course itself is in another subject: for a subject's calendar the answer is the main
  // resource, whatever the course holds.
  EXPECT_EQ(ex.MatiereDuCours(cas[0].Cours, false, s2), secrete);
}

// A student's calendar: the courses of its TD group only in the weeks it
// attends them; its cancellations when the filter asks, once per week.
TEST_F(EvenementsIcalEssai, CalendrierDUnEtudiant) {
  const uint32_t eleve = F.Eleve(QStringLiteral("Martin"));
  F.Inscrire(eleve, td, F.Date(4, 1));  // from Monday of week 4
  // The course runs in weeks 2 to 5, but the student joins the group on Monday of week 4, so two
  // Tuesdays remain: 27 January and 3 February, 9h00 to 10h00 local time.
  const uint32_t c = Cours(F.Place(2) + 4, 4, test::SemainesDeA(2, 5), {td, prof});
  const uint32_t a = Annulation(F.Place(3) + 4, 4, test::SemainesRequetes({5}), {td});
  auto ex = Export(true, test::SemainesDeA(1, 8));
  TListeExportIcalKS liste;
  liste.FListeAExporter.Append({eleve, GI::EleveImp});
  ASSERT_TRUE(ex.GenererICAL(liste, {TypeOptionFiltreCours::impAvecCoursAnnules}, false, true));
  auto lus = Lus();
  ASSERT_EQ(lus.size(), 1u);
  EXPECT_EQ(Resume(lus.begin()->second),
            (QStringList{QStringLiteral("2015-01-27T08:00:00+00:00 2015-01-27T09:00:00+00:00 Cours-%1-4-Martin -Quarn-Solvane").arg(c),
                         QStringLiteral("2015-02-03T08:00:00+00:00 2015-02-03T09:00:00+00:00 Cours-%1-5-Martin -Quarn-Solvane").arg(c),
                         QStringLiteral("2015-02-04T08:00:00+00:00 2015-02-04T09:00:00+00:00 ANNULÉ-%1-5-Martin -Quarn-Solvane").arg(a)}))
      << lus.begin()->first.toStdString();
}

// Cancelled courses: GenererICAL writes them when its filter asks (a
// cancellation numbered as a course of the same week included), never
// GenererICALTableauRessource; a list that gives no grid writes nothing.
TEST_F(EvenementsIcalEssai, CoursAnnulesSelonLEntree) {
  const TypeDomaine s3 = test::SemainesRequetes({3});
  const uint32_t c = Cours(F.Place(1) + 8, 4, s3, {td});
  const uint32_t a = Annulation(F.Place(1) + 16, 4, s3, {td});
  // Courses and cancellations are numbered separately, so the same number can occur in both. The
  // test needs that coincidence: in the table of events written, the cancelled flag alone then
  // tells the two apart.
  ASSERT_EQ(a, c) << "the case of a cancellation numbered as a course";
  const QString cours = QStringLiteral("2015-01-19T09:00:00+00:00 2015-01-19T10:00:00+00:00 Cours-%1-3-G1-Quarn-Solvane").arg(c);
  const QString annule = QStringLiteral("2015-01-19T11:00:00+00:00 2015-01-19T12:00:00+00:00 ANNULÉ-%1-3-G1-Quarn-Solvane").arg(a);
  using O = TypeOptionFiltreCours;
  {
    // The relation promotion -> TD group (rank 1): the TD group's grid.
    auto ex = Export(false, test::SemainesDeA(1, 8));
    TListeExportIcalKS liste;
    // For this entry point the number 1 is the rank of a relation, not the number of a resource.
    liste.FListeAExporter.Append({1, GI::TDImp});
    ASSERT_TRUE(ex.GenererICAL(liste, {O::impAvecCoursAnnules}, false, true));
    auto lus = Lus();
    ASSERT_EQ(lus.count(Fichier(td)), 1u);
    EXPECT_EQ(Resume(lus[Fichier(td)]), (QStringList{cours, annule}));
    // The folder is read as a whole, so each block removes its file to leave the next one an empty
    // folder.
    ASSERT_TRUE(QFile::remove(Dossier.filePath(Fichier(td))));
  }
  {
    auto ex = Export(false, test::SemainesDeA(1, 8));
    const TypeRessourceImp t{td, GI::TDImp};
    // The same option as above is passed, yet the cancellation must not appear.
    ASSERT_TRUE(ex.GenererICALTableauRessource(std::span(&t, 1), {O::impAvecCoursAnnules}, false, true));
    auto lus = Lus();
    ASSERT_EQ(lus.count(Fichier(td)), 1u);
    EXPECT_EQ(Resume(lus[Fichier(td)]), QStringList{cours});
    ASSERT_TRUE(QFile::remove(Dossier.filePath(Fichier(td))));
  }
  {
    // A subject's calendar: its courses and its cancellations.
    auto ex = Export(false, test::SemainesDeA(1, 8));
    TListeExportIcalKS liste;
    liste.FListeAExporter.Append({maths, GI::MatiereImp});
    ASSERT_TRUE(ex.GenererICAL(liste, {O::impAvecCoursAnnules}, false, true));
    auto lus = Lus();
    ASSERT_EQ(lus.size(), 1u);
    QStringList attendus{cours, annule};
    // Times and numbers stay the same; the identifiers differ just by the name of the main
    // resource.
    for (QString& t : attendus) t.replace(QStringLiteral("-G1-"), QStringLiteral("-Physique-"));
    EXPECT_EQ(Resume(lus.begin()->second), attendus);
    ASSERT_TRUE(QFile::remove(Dossier.filePath(lus.begin()->first)));
  }
  // No relation of that rank: no grid, nothing written.
  auto ex = Export(false, test::SemainesDeA(1, 8));
  TListeExportIcalKS liste;
  liste.FListeAExporter.Append({99, GI::TDImp});
  EXPECT_FALSE(ex.GenererICAL(liste, {O::impAvecCoursAnnules}, false, true));
  TListeExportIcalKS vide;
  EXPECT_FALSE(ex.GenererICAL(vide, {}, false, true));
  // Also relies on the blocks above having removed their files.
  EXPECT_TRUE(Lus().empty());
}

// A place whose hour label gives no time stops the run with the message:
// the calendars written before it stay whole, the waiting window closes,
// the cursors of the tables are put back.
TEST_F(EvenementsIcalEssai, LibelleInvalideArreteLExport) {
  const uint32_t autre = F.Ressource(G::Professeur, QStringLiteral("Durand"));
  Cours(F.Place(1) + 4, 4, test::SemainesRequetes({2}), {prof});
  Cours(F.Place(1) + 8, 4, test::SemainesRequetes({2}), {autre});
  // Spoils the start label of place 8, where the second teacher's course begins; the first
  // teacher's course starts at place 4 and keeps a valid label.
  Libelles().SetHoraire(TypePositionPlage::H_Debut, 8, QStringLiteral("midi"));
  TGestionCourant_& ressources = *F.Base->XiRessource()->GestionCourant();
  // Puts the table on a record that is neither of the exported teachers, so the check after the
  // failure can tell a restored position from one left by the run.
  ASSERT_TRUE(ressources.Acceder(salle));
  TInstanciateurProgressionEssai attente;
  auto ex = Export(false, test::SemainesDeA(1, 8));
  ex.SetInstanciateurProgression(&attente);
  // The order matters: the valid calendar comes first, so one file is complete when the second
  // resource raises.
  const TypeRessourceImp profs[] = {{prof, GI::ProfesseurImp}, {autre, GI::ProfesseurImp}};
  try {
    ex.GenererICALTableauRessource(profs, {}, false, true);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Libellé horaire invalide pour la place 8 : \"midi\""));
  }
  EXPECT_EQ(attente.Titres,
            QStringList{QStringLiteral("Export des emplois du temps des enseignants au format iCal en cours mode 32")});
  // The maximum is the number of resources, and the value moves on after a calendar is finished: 1
  // of 2 at the moment of the failure.
  EXPECT_EQ(attente.Progression->Max, 2u);
  EXPECT_EQ(attente.Progression->Valeur, 1u);  // the first calendar written
  EXPECT_FALSE(attente.Progression->Visible);
  EXPECT_EQ(ressources.NumeroArticleCourant(), salle);
  const auto lus = Lus();
  ASSERT_EQ(lus.size(), 1u);
  EXPECT_EQ(lus.begin()->first, Fichier(prof));
  EXPECT_EQ(lus.begin()->second.size(), 1);
}

// The subject a cancellation is shown under: a promotion that is not among
// its publics takes the first of them.
TEST_F(EvenementsIcalEssai, RessourcePourCouleurAnnulation) {
  const uint32_t autreClasse = F.Ressource(G::Classe, QStringLiteral("2A"));
  // Its public is a TD group and a teacher; only the group counts as a replacement, since teachers
  // are not looked at.
  const uint32_t a = Annulation(F.Place(1), 4, test::SemainesRequetes({2}), {td, prof});
  TXiRessource& r = *F.Base->XiRessource();
  const struct {
    TypeRessourceEx X;
    TypeRessourceEx Y;
  } cas[] = {
      {r.RessourceEx(autreClasse), r.RessourceEx(td)},  // not among them: the first
      {r.RessourceEx(td), r.RessourceEx(td)},            // among them
      {r.RessourceEx(prof), r.RessourceEx(prof)},        // a teacher stays
  };
  for (const auto& k : cas) {
    TypeRessourceEx y;
    RessourcePourCouleurAnnulation(*F.Base, k.X, a, test::SemainesRequetes({2}), y);
    EXPECT_EQ(y.Numero, k.Y.Numero) << int(k.X.Genre);
  }
  // Outside its weeks it has no public: X itself.
  TypeRessourceEx y;
  // The cancellation takes place in week 2, so over week 9 there is nothing to choose from and the
  // resource asked for comes back unchanged.
  RessourcePourCouleurAnnulation(*F.Base, r.RessourceEx(autreClasse), a, test::SemainesRequetes({9}), y);
  EXPECT_EQ(y.Numero, autreClasse);
}

// The texts of the events: the summary and the location under the event
// rendering, the description under the course rendering, in their content
// order, read back by python3-icalendar (its line breaks decoded).
TEST_F(EvenementsIcalEssai, TextesDesEvenements) {
  using TC = TRenduCoursKS::TypeContenu;
  const uint32_t durand = F.Ressource(G::Professeur, QStringLiteral("Durand"));
  const uint32_t motif = F.CreerDepuisDefauts(F.Base->XiMotifAnnulation(), [](TypeMotifAnnulation& m) {
    m.Libelle = QStringLiteral("Grève");
  });
  // The only site at first: the sites are shown when the planning has more than one, so the early
  // rows expect no site line even though their rendering asks for it.
  const uint32_t nord = F.Site(QStringLiteral("Nord"));
  // Renderings with the elements listed, in that order; teachers by name alone.
  const auto rendu = [](std::initializer_list<TC> AElements) {
    auto r = std::make_unique<TRenduCoursKS>();
    // Everything is switched off first, so a rendering shows just the elements a row lists and not
    // the defaults.
    for (int32_t i = 0; i < TRenduCoursKS::cNombreContenus; ++i) r->Info(TC(i)).Actif = false;
    // The elements listed first, in order, then the others.
    std::vector<int32_t> ordre;
    for (const TC e : AElements) {
      r->Info(e).Actif = true;
      ordre.push_back(int32_t(e));
    }
    // The remaining contents are appended so that the order holds each content exactly once, which
    // a complete ordering needs.
    for (int32_t i = 0; i < TRenduCoursKS::cNombreContenus; ++i)
      if (std::find(ordre.begin(), ordre.end(), i) == ordre.end()) ordre.push_back(i);
    for (int32_t position = 0; position < TRenduCoursKS::cNombreContenus; ++position)
      r->OrdreContenu().SetElement(position, ordre[std::size_t(position)]);
    r->FRenduProf = {TRenduCoursKS::TypeEltRenduProf::impAffProfNom};
    return r;
  };
  // These objects must live until the end of the test: the exports receive plain pointers and do
  // not own them.
  const auto sommaireProfs = rendu({TC::impContenuMatiere, TC::impContenuEnseignant, TC::impContenuSalle});
  const auto detail = rendu({TC::impContenuMatiere, TC::impContenuEnseignant, TC::impContenuSalle,
                             TC::impContenuEffectif, TC::impContenuSite});
  const auto memo = rendu({TC::impContenuMemoLigne});
  memo->FRenduMemo = {TRenduCoursKS::TypeEltRenduMemo::impAffMemoToutesLesLignes};
  const auto effectifEtMemo = rendu({TC::impContenuEffectif, TC::impContenuMemo, TC::impContenuMatiere});

  // The rows depend on their order, because the week 4 row changes the planning for those after
  // it. In the teacher's own calendar Dupont is left out of the summary but stays in the
  // description.
  const struct Cas {
    const char* Nom;
    uint32_t Semaine;
    TypeRessourceImp Calendrier;
    const TRenduCoursKS* Evenement;
    const TRenduCoursKS* Cours;
    const char* Sommaire;
    const char* Emplacement;  // nullptr: none
    const char* Description;
  } cas[] = {
      {"subject then teachers", 2, {salle, GI::SalleImp}, sommaireProfs.get(), detail.get(), "Physique - Dupont, Durand",
       "B12", "Matière : Physique\nEnseignants : Dupont, Durand\nSalle : B12\nÉtudiant : 1\n"},
      {"the teacher's own calendar", 2, {prof, GI::ProfesseurImp}, sommaireProfs.get(), detail.get(),
       "Physique - Durand", "B12", "Matière : Physique\nEnseignants : Dupont, Durand\nSalle : B12\nÉtudiant : 1\n"},
      {"memo of three lines, the second empty", 3, {salle, GI::SalleImp}, sommaireProfs.get(), memo.get(),
       "Oral - Physique - Dupont", "B12", "Oral\nMémo : un\n        trois\n"},
      {"no headcount, one site among two", 4, {salle, GI::SalleImp}, effectifEtMemo.get(), detail.get(),
       "à voir - Physique", nullptr, "Matière : Physique\nEnseignant : Dupont\nSalle : B12\nSite : Nord\n"},
      {"cancelled", 5, {maths, GI::MatiereImp}, effectifEtMemo.get(), effectifEtMemo.get(), "ANNULÉ : Physique",
       nullptr, "Motif d'annulation : Grève\nMatière : Physique\n"},
  };
  // Week 2: two teachers, headcount 1. Week 3: an oral with a memo. Week 4:
  // no headcount, a memo, the course on the site Nord (a second site exists
  // from then on). Week 5: a cancelled course, in its subject's calendar.
  const int32_t place = F.Place(1) + 4;
  TXiCours& tableCours = *F.Base->XiCours();
  const auto changer = [&](uint32_t ACours, auto&& AChangement) {
    // Reads the whole record, changes it and stores it again, so the other fields keep their
    // values. A failed assertion leaves just this lambda, not the test.
    TypeCours c = tableCours.Lire(ACours);
    AChangement(c);
    ASSERT_TRUE(tableCours.ModifierArticle(ACours, c));
  };
  const uint32_t c2 = Cours(place, 4, test::SemainesRequetes({2}), {prof, durand, salle});
  // A headcount of 1 gives the singular label "Étudiant", beside the plural "Enseignants" for two
  // teachers.
  changer(c2, [](TypeCours& c) { c.EffectifCours = 1; });
  const uint32_t c3 = Cours(place, 4, test::SemainesRequetes({3}), {prof, salle});
  // The empty line disappears, the blanks around "trois" are trimmed, and the second shown line is
  // indented under the label: "Mémo : un", then "trois" after eight blanks.
  changer(c3, [](TypeCours& c) { c.Memo = QStringLiteral("un\r\n\r\n trois "); });
  // This record is what makes the course an oral, and so puts "Oral" before the summary and at the
  // head of the description.
  F.CreerDepuisDefauts(F.Base->XiOral(), [&](TypeOral& o) { o.NumeroCours = c3; });
  const uint32_t c4 = Cours(place, 4, test::SemainesRequetes({4}), {prof, salle});
  const uint32_t a5 = Annulation(place, 4, test::SemainesRequetes({5}), {salle});
  TypeAnnulationCours annulation = F.Base->XiAnnulationCours()->Lire(a5);
  annulation.NumeroMotifAnnulation = motif;
  ASSERT_TRUE(F.Base->XiAnnulationCours()->ModifierArticle(a5, annulation));
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    // The second site is created at this point and not earlier; otherwise the descriptions of the
    // rows before could gain a site line.
    if (k.Semaine == 4) {
      F.Site(QStringLiteral("Sud"));
      changer(c4, [&](TypeCours& c) {
        c.NumeroSite = nord;
        c.Memo = QStringLiteral("à voir");
      });
    }
    // A new folder per row, so the single file found below is the one of this row.
    QTemporaryDir dossier;
    // Limited to the week of the row, which leaves one event although the room has courses in
    // several weeks.
    TExportEvenementsEssai ex(*F.Base, test::SemainesRequetes({int32_t(k.Semaine)}), dossier.path(), false, true, false,
                              true, QTimeZone("Europe/Paris"));
    ex.SetRendus(k.Evenement, k.Cours);
    if (k.Calendrier.Genre == GI::MatiereImp) {
      // Cancelled courses come only through GenererICAL.
      TListeExportIcalKS liste;
      liste.FListeAExporter.Append(k.Calendrier);
      ASSERT_TRUE(ex.GenererICAL(liste, {TypeOptionFiltreCours::impAvecCoursAnnules}, false, true));
    } else {
      ASSERT_TRUE(ex.GenererICALTableauRessource(std::span(&k.Calendrier, 1), {}, false, true));
    }
    const QStringList fichiers = QDir(dossier.path()).entryList(QDir::Files);
    ASSERT_EQ(fichiers.size(), 1);
    const QString chemin = dossier.filePath(fichiers[0]);
    const QJsonObject lu = test::LireCalendriers({chemin}, true).value(chemin).toObject();
    ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value(QStringLiteral("erreur")).toString().toStdString();
    const QJsonArray ev = lu.value(QStringLiteral("evenements")).toArray();
    ASSERT_EQ(ev.size(), 1);
    const QJsonObject e = ev[0].toObject();
    EXPECT_EQ(e.value(QStringLiteral("sommaire")).toString(), QString::fromUtf8(k.Sommaire));
    // The location follows the event rendering: where that rendering does not show the room, the
    // event has no location, even if the description lists the room.
    if (k.Emplacement)
      EXPECT_EQ(e.value(QStringLiteral("emplacement")).toString(), QString::fromUtf8(k.Emplacement));
    else
      EXPECT_TRUE(e.value(QStringLiteral("emplacement")).isNull()) << e.value(QStringLiteral("emplacement")).toString().toStdString();
    // Compares the full text including the final line break, so an extra or missing line fails.
    EXPECT_EQ(e.value(QStringLiteral("description")).toString(), QString::fromUtf8(k.Description));
  }
}

}  // namespace
}  // namespace ks
