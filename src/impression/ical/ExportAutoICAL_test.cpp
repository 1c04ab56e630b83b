/*
 * Tests the automatic iCalendar export from its stored options to the files and journal entries it
 * leaves. The first test works on the options alone: defaults, round trip through the settings
 * file, damaged input. The fixture then builds a small planning in a temporary folder, with a
 * recording journal in place of the real one, and its tests run ExporterICALAutomatique and
 * compare three things: the returned value, the files in the export folder and the exact journal
 * lines. One test does without the fixture, to get a base whose iCalendar parameters cannot be
 * read.
 */
#include "impression/ical/ExportAutoICAL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "core/options/Proprietes.h"
#include "core/text/Xml.h"
#include "database/base/FichiersAssociesBase.h"
#include "impression/ical/CibleEtOptionsICAL.h"
#include "impression/testing/LecteurICalEssai.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks {
namespace {

using G = TypeGenreRessource;
using GI = TypeGenreRessourceImp;
using FR = TypeFrequenceImportExport;
using OF = TypeOptionFiltreCours;
using TC = TRenduCoursKS::TypeContenu;

// Options are compared through their serialised form, so one comparison covers all that
// EcrireProps writes, renderings included.
QByteArray Xml(const TOptionsCibleICALKS& AOptions) {
  TProprietes p;
  AOptions.EcrireProps(p);
  TDocumentXml document;
  TSauvegardeurXML::EcrireXML(p, document.CreerElementDocument(QStringLiteral("Options")));
  return document.EnOctets();
}

void Ecrire(const QString& AChemin, const QByteArray& AOctets) {
  QDir().mkpath(QFileInfo(AChemin).absolutePath());
  test::EcrireFichierEssai(AChemin, AOctets);
}

// The options at creation, after reading a sub-tree, and through the settings file.
TEST(OptionsCibleICALKS, DefautsLectureEtFichier) {
  TOptionsCibleICALKS creees;
  // Two bits are set at creation, and the reading below from empty properties leaves only the low
  // one. A new object and one read from nothing are thus not equal, which matters for the expected
  // value further down.
  EXPECT_EQ(TOptionsCibleICALKS::ValeurFiltre(creees.FiltreCours()), 0x20002u);
  EXPECT_FALSE(creees.AvecTDOptions());
  EXPECT_TRUE(creees.FormatRFC5545());
  TOptionsCibleICALKS lues;
  lues.LireProps(TProprietes());
  EXPECT_EQ(TOptionsCibleICALKS::ValeurFiltre(lues.FiltreCours()), 0x2u) << "reading resets the filter";

  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Plan/ICAL/ExportAutoIcal.xml"));
  TOptionsCibleICALKS options;
  // The values move away from the defaults (TD options on, RFC 5545 off), so that a setting lost
  // on the way through the file would show in the comparison.
  options.SetFiltreCours({OF::impAvecClassePourClasse, OF::impAvecPartiePourClasse, OF::impAvecCoursAnnules});
  options.SetAvecTDOptions(true);
  options.SetFormatRFC5545(false);
  options.SetGestionFuseauHoraire(true);
  options.RenduEvenement().Info(TC::impContenuSalle).Actif = false;
  options.RenduCours().OrdreContenu().Inserer(19, 0, true);
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  // The room's options go in first and the teachers' second, so the second write meets an existing
  // file and has to keep the other key.
  EcrireOptionsExportAutoIcal(chemin, CleExportAutoIcal(GI::SalleImp), TOptionsCibleICALKS());
  EcrireOptionsExportAutoIcal(chemin, CleExportAutoIcal(GI::ProfesseurImp), options);
  EXPECT_EQ(Xml(*LireOptionsExportAutoIcal(chemin, CleExportAutoIcal(GI::ProfesseurImp))), Xml(options));
  // The other key stays, the file is whole XML with its root.
  EXPECT_EQ(Xml(*LireOptionsExportAutoIcal(chemin, CleExportAutoIcal(GI::SalleImp))), Xml(TOptionsCibleICALKS()));
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray octets = f.readAll();
  EXPECT_TRUE(octets.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")) << octets.left(80).toStdString();
  EXPECT_TRUE(octets.contains("<EXPORTICAL_KS>")) << octets.toStdString();

  // Files that give the defaults, the filter {impAvecClassePourClasse}.
  TOptionsCibleICALKS attendues;
  // A new object carries the creation filter 0x20002, while a failed reading yields 0x2; the
  // filter is set by hand to match the latter.
  attendues.SetFiltreCours({OF::impAvecClassePourClasse});
  const QString cle = CleExportAutoIcal(GI::ProfesseurImp);
  // Each entry fails at a different stage: no content, broken XML, wrong root, a key that is a
  // plain Boolean, an unknown element. The wrong root still holds AvecTDOptions at -1 under the
  // right key, so a reader that ignored the root would return true there and differ from the
  // expected options.
  const struct {
    const char* Nom;
    QByteArray Octets;
  } defauts[] = {
      {"empty", ""},
      {"not XML", "<EXPORTICAL_KS>"},
      {"another root", R"(<?xml version="1.0"?><AUTRE><Proprietes nom="ImpEnseignantAutoIcal"><Boolean nom="AvecTDOptions" val="-1"/></Proprietes></AUTRE>)"},
      {"the key holds no sub-tree", R"(<?xml version="1.0"?><EXPORTICAL_KS><Boolean nom="ImpEnseignantAutoIcal" val="-1"/></EXPORTICAL_KS>)"},
      {"an unknown element", R"(<?xml version="1.0"?><EXPORTICAL_KS><Inconnu nom="x"/></EXPORTICAL_KS>)"},
  };
  for (const auto& k : defauts)
    EXPECT_EQ(Xml(*LireOptionsExportAutoIcalOctets(k.Octets, cle)), Xml(attendues)) << k.Nom;
  // A value of the wrong kind: what was read before it stays.
  const QByteArray mauvaisGenre =
      R"(<?xml version="1.0"?><EXPORTICAL_KS><Proprietes nom="ImpEnseignantAutoIcal">)"
      R"(<String nom="AvecTDOptions">oui</String><Set nom="FiltreCours">0600000000000000000000000000000000000000000000000000000000000000</Set>)"
      R"(</Proprietes></EXPORTICAL_KS>)";
  // The filter stands after the faulty AvecTDOptions in the file, yet its value is kept. Its first
  // octet 06 sets bits 1 and 2, hence 0x6, where a fall back to the defaults would give 0x2.
  EXPECT_EQ(TOptionsCibleICALKS::ValeurFiltre(LireOptionsExportAutoIcalOctets(mauvaisGenre, cle)->FiltreCours()), 0x6u);
  // TD groups have no key of their own; the export takes the empty key as a kind it does not
  // handle and reports a failure.
  EXPECT_EQ(CleExportAutoIcal(GI::TDImp), QString());
}

// A planning on a base file of a temporary folder: the iCalendar export
// parameters of the product, the default folder "ICAL" beside the file (a
// root of the exports), the settings file in its companion folder.
class ExportAutoIcalEssai : public ::testing::Test {
 public:
  // The file name is set and the persistence attached before the defaults are made, since the
  // default folder lies beside that file. Teachers are then active at a fixed hour, the state from
  // which the tests start.
  ExportAutoIcalEssai() {
    Persistance.Fichier = Dossier.filePath(QStringLiteral("Plan.kal"));
    Persistance.AvecCommandes = false;
    Jeu().SetPersistance(&Persistance);
    Jeu().InitialiserValeursParDefaut();
    Parametres().SetActif(GI::ProfesseurImp, true);
    Parametres().SetFrequence(GI::ProfesseurImp, FR::FE_HeureFixe);
  }
  // Persistance is declared after F and so destroyed before it. Detaching it here keeps the
  // parameter set of F.Base from holding a pointer to a dead object.
  ~ExportAutoIcalEssai() override { Jeu().SetPersistance(nullptr); }

  // The cast is unchecked and relies on F being built with {true, true}: the base built without
  // these arguments further down does not answer the iCalendar parameters.
  TParametresExportICAL& Jeu() {
    return *static_cast<TParametresExportICAL*>(F.Base->Parametres(TypeParametresKS::pkExportICAL));
  }
  IParametresExportICALRW& Parametres() { return Jeu(); }
  QString RepertoireExport() { return Dossier.filePath(QStringLiteral("ICAL")); }
  // Hidden files are listed too, so a temporary file left by an interrupted write would count as
  // output.
  QStringList Fichiers() { return QDir(RepertoireExport()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  // Places a course in weeks 2 and 3 and links each resource to it for the same weeks. Each linked
  // teacher therefore gets two events in the calendar, one per week.
  uint32_t Cours(std::initializer_list<uint32_t> ARessources, int32_t AHeure = 1) {
    const TypeDomaine semaines = test::SemainesRequetes({2, 3});
    const uint32_t c = F.CoursPose(F.Place(1, AHeure), 4, semaines);
    for (const uint32_t r : ARessources) F.Lier(c, r, semaines);
    return c;
  }
  // The recorded line joins category, priority, title and detail with " | "; the texts must match
  // the resource strings of the export to the letter.
  QString Succes() const {
    return QStringLiteral("Export | Informations | Export des emplois du temps au format ical | Succès de l'opération");
  }
  // ADetail replaces the whole last part, not just what follows "Echec de l'opération".
  QString Echec(const QString& ADetail = QStringLiteral("Echec de l'opération")) const {
    return QStringLiteral("Export | Anomalie | Export des emplois du temps au format ical | ") + ADetail;
  }

  // The order of the members counts: the teachers are created through F, and Inscription registers
  // the raw pointer of Journaux, so both F and Journaux must be built earlier and destroyed later
  // than their users.
  QTemporaryDir Dossier;
  test::TBaseRequetesTest F{true, true};
  test::TPersistanceParametresKSEssai Persistance;
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  uint32_t dupont = F.Ressource(G::Professeur, QStringLiteral("Dupont"));
  uint32_t durand = F.Ressource(G::Professeur, QStringLiteral("Durand"));
};

// The teachers' run: one file per teacher, the texts of the default
// renderings, read back by python3-icalendar; one success entry.
TEST_F(ExportAutoIcalEssai, UnFichierParEnseignant) {
  // The room is linked to Dupont's course but is not of the exported kind, so it must not add a
  // third file.
  const uint32_t salle = F.Salle(QStringLiteral("B12"));
  Cours({dupont, salle}, 1);
  Cours({durand}, 3);
  EXPECT_TRUE(ExporterICALAutomatique(*F.Base, GI::ProfesseurImp, FR::FE_HeureFixe, false));
  EXPECT_EQ(Journaux->Evenements, QStringList{Succes()});
  const auto lus = test::LireCalendriersDuDossier(RepertoireExport());
  ASSERT_EQ(lus.size(), 2u);
  for (const auto& [nom, ev] : lus) {
    // Two events for weeks 2 and 3. The assertion also stops the test before ev[0] is read from an
    // empty array.
    ASSERT_EQ(ev.size(), 2) << nom.toStdString();
    // The default renderings: the subject in the summary and the description.
    EXPECT_TRUE(ev[0].toObject().value(QStringLiteral("sommaire")).toString().startsWith(QStringLiteral("Maths")))
        << ev[0].toObject().value(QStringLiteral("sommaire")).toString().toStdString();
    EXPECT_TRUE(ev[0].toObject().value(QStringLiteral("description")).toString().startsWith(QStringLiteral("Matière : Maths\n")));
  }
}

// When a run goes and what it journals.
TEST_F(ExportAutoIcalEssai, DeclenchementEtJournal) {
  Cours({dupont});
  // Each case states how it departs from the common starting state, the call, and what is
  // expected. The two unforced calls on a closing frequency differ: with a timed task the
  // frequencies do not match and nothing is logged, whereas a call at closing matches, then fails
  // because closing is not a timed frequency. Forcing skips both checks, but neither a missing
  // key, an empty list nor a refused folder.
  const struct {
    const char* Nom;
    std::function<void(ExportAutoIcalEssai&)> Preparer;
    GI Genre;
    FR Frequence;
    bool Forcer;
    bool Fichiers;
    const char* Journal;  // "": nothing, "+": success, else the failure's detail
  } cas[] = {
      {"inactive", [](ExportAutoIcalEssai& E) { E.Parametres().SetActif(GI::ProfesseurImp, false); }, GI::ProfesseurImp,
       FR::FE_HeureFixe, false, false, ""},
      {"inactive, forced", [](ExportAutoIcalEssai& E) { E.Parametres().SetActif(GI::ProfesseurImp, false); },
       GI::ProfesseurImp, FR::FE_HeureFixe, true, true, "+"},
      {"another frequency", [](ExportAutoIcalEssai&) {}, GI::ProfesseurImp, FR::FE_IntervalleRegulier, false, false, ""},
      {"at closing, by a timed task",
       [](ExportAutoIcalEssai& E) { E.Parametres().SetFrequence(GI::ProfesseurImp, FR::FE_Fermeture); },
       GI::ProfesseurImp, FR::FE_HeureFixe, false, false, ""},
      {"at closing, called at closing",
       [](ExportAutoIcalEssai& E) { E.Parametres().SetFrequence(GI::ProfesseurImp, FR::FE_Fermeture); },
       GI::ProfesseurImp, FR::FE_Fermeture, false, false, "Echec de l'opération"},
      {"at closing, forced",
       [](ExportAutoIcalEssai& E) { E.Parametres().SetFrequence(GI::ProfesseurImp, FR::FE_Fermeture); },
       GI::ProfesseurImp, FR::FE_HeureFixe, true, true, "+"},
      {"a kind not exported", [](ExportAutoIcalEssai&) {}, GI::TDImp, FR::FE_HeureFixe, true, false,
       "Echec de l'opération"},
      {"no resource of the kind", [](ExportAutoIcalEssai&) {}, GI::GroupeImp, FR::FE_HeureFixe, true, false,
       "Echec de l'opération"},
      {"a folder outside the roots",
       [](ExportAutoIcalEssai& E) {
         // This folder is a sibling of ICAL, within the temporary folder but under none of the
         // export roots.
         E.Parametres().SetRepertoire(GI::ProfesseurImp, E.Dossier.filePath(QStringLiteral("ailleurs")));
       },
       GI::ProfesseurImp, FR::FE_HeureFixe, true, false, "Echec de l'opération"},
  };
  // The cases share one fixture, so parameters, folder and journal are put back before each;
  // otherwise the calendars or entries of one case would be counted in the next.
  for (const auto& k : cas) {
    SCOPED_TRACE(k.Nom);
    Jeu().InitialiserValeursParDefaut();
    Parametres().SetActif(GI::ProfesseurImp, true);
    Parametres().SetFrequence(GI::ProfesseurImp, FR::FE_HeureFixe);
    QDir(RepertoireExport()).removeRecursively();
    Journaux->Evenements.clear();
    // Runs after the reset, which would otherwise undo the change the case makes.
    k.Preparer(*this);
    const bool ecrit = ExporterICALAutomatique(*F.Base, k.Genre, k.Frequence, k.Forcer);
    EXPECT_EQ(ecrit, k.Fichiers);
    EXPECT_EQ(!Fichiers().isEmpty(), k.Fichiers);
    // The table holds narrow UTF-8 literals with accents, hence the explicit decoding.
    const QString journal = QString::fromUtf8(k.Journal);
    if (journal.isEmpty())
      EXPECT_TRUE(Journaux->Evenements.isEmpty()) << Journaux->Evenements.join(u'\n').toStdString();
    else
      EXPECT_EQ(Journaux->Evenements, QStringList{journal == u'+' ? Succes() : Echec(journal)});
  }
  // The refusal has to come before the folder is made: testing the roots after mkpath would leave
  // "ailleurs" on the disk.
  EXPECT_FALSE(QDir(Dossier.filePath(QStringLiteral("ailleurs"))).exists());
}

// The parameters cannot be read: the entry of the first step alone.
TEST(ExportAutoIcal, ParametresIllisibles) {
  // Built without arguments, unlike the fixture's base.
  test::TBaseRequetesTest base;  // the stand-in set answers no iCalendar parameter
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
  // The run is forced and still fails, because the parameters are read before AForcer is looked
  // at.
  EXPECT_FALSE(ExporterICALAutomatique(*base.Base, GI::ProfesseurImp, FR::FE_HeureFixe, true));
  EXPECT_EQ(journaux->Evenements, QStringList{QStringLiteral("Export | Anomalie | Export des emplois du temps au format "
                                                             "ical | Echec de l'opération: Lecture parametres impossible")});
}

// Promotions with their TD groups and options: a file for each; never a
// cancelled course, whatever the filter says.
TEST_F(ExportAutoIcalEssai, PromotionsAvecTDEtOptions) {
  // The TD group and the option are parts of the class, each with a course of its own, so that
  // none of the three calendars is empty.
  const uint32_t classe = F.Ressource(G::Classe, QStringLiteral("1A"));
  const uint32_t td = F.PartieDeClasse(classe, G::TD, QStringLiteral("G1"));
  const uint32_t option = F.PartieDeClasse(classe, G::Option, QStringLiteral("Latin"));
  Cours({classe});
  Cours({td}, 3);
  Cours({option}, 5);
  // A cancellation of the TD group in week 2.
  TypeCours defauts;
  // The cancellation borrows its typology, weighting and subject from the defaults of a new
  // course, to refer to values the base already uses.
  F.Base->XiCours()->InitialiserNouvelArticle(defauts);
  const uint32_t a = F.CreerDepuisDefauts(F.Base->XiAnnulationCours(), [&](TypeAnnulationCours& r) {
    r.NumeroTypologie = defauts.NumeroTypologie;
    r.NumeroPonderationAvantApport = r.NumeroPonderationApresApport = r.NumeroPonderationT2 =
        defauts.NumeroPonderationAvantApport;
    r.NumeroMatiere = defauts.NumeroMatiere;
    r.DomaineAnnulation = test::SemainesRequetes({2});
    r.Place = F.Place(2);
    r.Duree = 4;
  });
  // The cancellation row names no resource; this link ties it to the TD group, for the same week
  // 2.
  F.CreerDepuisDefauts(F.Base->XiRelationAnnulationCoursRessource(), [&](TypeRelationAnnulationCoursRessource& l) {
    l.NumeroAnnulationCours = a;
    l.NumeroRessource = td;
    l.NumeroOrdre = 1;
    l.DomaineRelation = test::SemainesRequetes({2});
  });
  Parametres().SetActif(GI::ClasseImp, true);
  // Uses the other timed frequency, the teachers' tests having covered the fixed hour.
  Parametres().SetFrequence(GI::ClasseImp, FR::FE_IntervalleRegulier);
  TOptionsCibleICALKS options;
  options.SetAvecTDOptions(true);
  // The filter asks for cancelled courses on purpose: their absence from the files must then come
  // from the export itself.
  options.SetFiltreCours({OF::impAvecClassePourClasse, OF::impAvecCoursAnnules});
  const QString reglages = NomFichierExportAutoIcal(Persistance.Fichier, true);
  // Has to be written before the run, which finds the file from the same Persistance.Fichier and
  // reads the ClasseImp key. Without it AvecTDOptions would be false and only the class would be
  // exported.
  EcrireOptionsExportAutoIcal(reglages, CleExportAutoIcal(GI::ClasseImp), options);
  EXPECT_TRUE(ExporterICALAutomatique(*F.Base, GI::ClasseImp, FR::FE_IntervalleRegulier, false));
  EXPECT_EQ(Journaux->Evenements, QStringList{Succes()});
  const auto lus = test::LireCalendriersDuDossier(RepertoireExport());
  // One file each for 1A, G1 and Latin.
  ASSERT_EQ(lus.size(), 3u);
  for (const auto& [nom, ev] : lus) {
    // Without this check an empty calendar would pass the loop below without a single uid being
    // tested. The prefix "Cours-" is what tells a course from other events here.
    ASSERT_FALSE(ev.isEmpty()) << nom.toStdString();
    for (const QJsonValue& e : ev)
      EXPECT_TRUE(e.toObject().value(QStringLiteral("uid")).toString().startsWith(QStringLiteral("Cours-")))
          << e.toObject().value(QStringLiteral("uid")).toString().toStdString();
  }
}

}  // namespace
}  // namespace ks
