/*
 * Compares, byte for byte, what the traces leave on disk or in memory with the expected text, so
 * line ends, encoding, timestamps and indentation all count. The first half covers TTraceSimple,
 * which writes to a file according to a level and can also be reached by name through
 * TListeTraces. The second half covers TCustomTraceur and TTraceurTexte, which write to a stream,
 * return the line they wrote and announce it to a handler. Tests that read a file back usually end
 * a block first, because the destructor may still write a line or hold the file.
 */
#include "core/diagnostics/Traces.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/system/FluxFichier.h"
#include "core/system/Horloge.h"
#include "core/system/Registre.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

using test::EcrireFichier;
using test::LireFichier;

// The UTF-8 mark opens what a TCustomTraceur writes, but not what a TTraceSimple writes; only
// expectations on the former start with it.
const QByteArray cBom("\xEF\xBB\xBF");

// Each test writes in its own temporary folder, reads its own registry
// hives, and sees a stopped clock.
class Traces : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so no test works with paths in a
  // folder that was not created.
  void SetUp() override {
    ASSERT_TRUE(FDossier.isValid());
    DefinirHorloge(&FHorloge);
  }
  // The clock was installed by address, and the fixture's members are destroyed only after
  // TearDown. Resetting it here comes before FHorloge is gone.
  void TearDown() override { DefinirHorloge(nullptr); }
  QString Chemin(const QString& ANom) const { return FDossier.filePath(ANom); }
  QByteArray Contenu(const QString& ANom) const { return LireFichier(Chemin(ANom)); }

  // Must stay declared before FRuches, whose initialiser reads FDossier.path(): members are built
  // in the order of their declaration.
  QTemporaryDir FDossier;
  test::TRegistreTest FRuches{FDossier.path()};
  // The 7 milliseconds show as ":007" in TTraceSimple lines; the tracer's shorter date, "15/03/24
  // 08:30:05", leaves them out.
  test::THorlogeTest FHorloge{QDateTime(QDate(2024, 3, 15), QTime(8, 30, 5, 7))};
};

// ---------------------------------------------------------------------------
// TTraceSimple

TEST_F(Traces, UneLigneNEstEcriteQueSiLaTraceActiveAtteintSonNiveau) {
  struct Cas {
    int32_t NiveauTrace;
    int32_t NiveauLigne;
    bool Ecrite;
  };
  // A line passes when the trace level is at least 1 and the line level does not exceed it: 2 lets
  // 1 and 2 through and stops 3.
  const Cas cas[] = {
      {2, 1, true}, {2, 2, true}, {2, 3, false}, {9, 9, true},
      // A trace at 0 or below is off, even for lines of level 0 or below.
      {0, 0, false}, {0, -1, false}, {-1, -5, false},
  };
  for (const Cas& c : cas) {
    // One file per case, since a trace appends: a shared file would mix the lines of several
    // cases.
    const QString nom = QStringLiteral("niveau%1_%2.traces").arg(c.NiveauTrace).arg(c.NiveauLigne);
    TTraceSimple trace("Essai", Chemin(nom), false, 9, false);
    trace.Activer(c.NiveauTrace);
    trace.Tracer("ligne", c.NiveauLigne);
    // Level 1 would pass whenever the trace is on, so only the false condition keeps this text out
    // of the expected bytes.
    trace.TracerSi("sans condition", false, 1);
    trace.TracerSi("condition", true, c.NiveauLigne);
    EXPECT_EQ(Contenu(nom), c.Ecrite ? QByteArray("ligne\r\ncondition\r\n") : QByteArray())
        << "trace " << c.NiveauTrace << ", ligne " << c.NiveauLigne;
  }
}

TEST_F(Traces, LesLignesDeControleSuiventChaqueChangementDeNiveau) {
  {
    // The last argument asks for control lines, which record each change of level in the file
    // itself.
    TTraceSimple trace("Controle", Chemin("controle.traces"), false, 3, true);
    trace.Activer(2);
    trace.Activer(2);  // unchanged: nothing
    trace.Activer(0);  // written although the new level is 0
    trace.Desactiver();  // already 0: nothing
    trace.Activer(3);
    trace.Desactiver();
    // From 0 to -1 the level changes, so a line is written, and a level below 1 is worded as
    // switched off. This is the fifth of the seven expected lines.
    trace.Activer(-1);
    trace.Desactiver();  // from below 1: no line, but the level goes back to 0
    EXPECT_EQ(trace.NiveauActivation(), 0);
    // The trace is still active at the closing brace, so its destructor writes the seventh line;
    // the file can be compared only after the block.
    trace.Activer(1);
  }  // destroyed while active
  EXPECT_EQ(Contenu("controle.traces"),
            "Trace activée (2).\r\nTrace désactivée.\r\nTrace activée (3).\r\nTrace désactivée.\r\n"
            "Trace désactivée.\r\nTrace activée (1).\r\nTrace désactivée.\r\n");

  // Without control lines, changing levels writes nothing.
  {
    TTraceSimple trace("Muette", Chemin("muette.traces"), false, 3, false);
    trace.Activer(2);
    trace.Activer(0);
    trace.Activer(1);
  }
  // The file is made by the first line written, not by the constructor or by a change of level.
  EXPECT_FALSE(QFile::exists(Chemin("muette.traces")));
}

TEST_F(Traces, UneLigneDateeEstHorodateeIndenteeEtAjouteeEnUtf8SansMarque) {
  // Bytes already in the file show that the trace appends, and that it adds no mark either at the
  // start or where its own text begins.
  EcrireFichier(Chemin("datee.traces"), "avant\r\n");
  TTraceSimple trace("Datee", Chemin("datee.traces"), true, 2, false);
  trace.Activer(1);
  trace.Tracer("début", 1);
  trace.Indenter();
  trace.Indenter();
  // Two steps of indentation give four spaces, placed after the " : " that ends the timestamp and
  // not before the date.
  trace.FormatterEtTracer("%d élément(s) dans %s", {3, QStringLiteral("Cours")}, 1);
  trace.Desindenter();
  trace.Desindenter();
  // If the depth went to -1 here, a later Indenter would only bring it back to 0 and the
  // indentation would stay one step short.
  trace.Desindenter();  // at 0: stays at 0
  EXPECT_EQ(trace.NiveauIndentation(), 0);
  trace.Tracer("fin", 1);
  EXPECT_EQ(Contenu("datee.traces"),
            "avant\r\n"
            "15/03/2024 08:30:05:007 : début\r\n"
            "15/03/2024 08:30:05:007 :     3 élément(s) dans Cours\r\n"
            "15/03/2024 08:30:05:007 : fin\r\n");
}

TEST_F(Traces, UnFormatIncorrectEstTraceTelQuelSansLever) {
  TTraceSimple trace("Format", Chemin("format.traces"), false, 2, false);
  trace.Activer(1);
  // The argument has the wrong type for %d. The format text is written unchanged, so the trace
  // still shows which call was made.
  EXPECT_NO_THROW(trace.FormatterEtTracer("%d lignes", {QStringLiteral("pas un entier")}, 1));
  // Two %s for a single argument: a missing argument is handled like a wrong one.
  EXPECT_NO_THROW(trace.FormatterEtTracer("%s et %s", {QStringLiteral("un")}, 1));
  // Above the level the format is not even read.
  EXPECT_NO_THROW(trace.FormatterEtTracer("%d", {}, 2));
  // Two lines only: the third call, at level 2 on a trace at level 1, added nothing.
  EXPECT_EQ(Contenu("format.traces"), "%d lignes\r\n%s et %s\r\n");
}

TEST_F(Traces, UnFichierInaccessibleNeFaitJamaisLeverEtPerdLaLigne) {
  // The missing folder of the file is created.
  TTraceSimple creee("Creee", Chemin("Debug/sous/creee.traces"), false, 1, false);
  creee.Activer(1);
  creee.Tracer("ligne", 1);
  EXPECT_EQ(Contenu("Debug/sous/creee.traces"), "ligne\r\n");

  // A folder that cannot be created: its place is taken by a file.
  EcrireFichier(Chemin("occupe"));
  // "occupe" is a plain file, so no folder of that name can be made to hold the trace.
  TTraceSimple perdue("Perdue", Chemin("occupe/perdue.traces"), true, 1, true);
  // Control lines are on, so Activer itself tries to write: a change of level has to absorb the
  // failure just as Tracer does.
  EXPECT_NO_THROW(perdue.Activer(1));
  EXPECT_NO_THROW(perdue.Tracer("ligne", 1));
  EXPECT_NO_THROW(perdue.Effacer());
  EXPECT_FALSE(QFile::exists(Chemin("occupe/perdue.traces")));

  // A file held by an opening that refuses writers: the line is lost.
  TTraceSimple tenue("Tenue", Chemin("tenue.traces"), false, 1, false);
  tenue.Activer(1);
  tenue.Tracer("première", 1);
  {
    // The exclusive opening is obtained while the trace is alive and has already written, so the
    // trace does not keep its file open between two lines.
    TFileStream verrou(Chemin("tenue.traces"), TypeOuvertureFichier::ofLectureEcriture,
                       TypePartageFichier::pfExclusif);
    EXPECT_NO_THROW(tenue.Tracer("perdue", 1));
  }
  // The lock ended with the block. The next line goes through without reactivating the trace, and
  // the lost one is not written late.
  tenue.Tracer("dernière", 1);
  EXPECT_EQ(Contenu("tenue.traces"), "première\r\ndernière\r\n");

  // Effacer deletes the file; the next line starts a new one.
  tenue.Effacer();
  EXPECT_FALSE(QFile::exists(Chemin("tenue.traces")));
  // Effacer leaves the level alone: the trace is still at 1 and writes at once.
  tenue.Tracer("nouvelle", 1);
  EXPECT_EQ(Contenu("tenue.traces"), "nouvelle\r\n");
}

TEST_F(Traces, LesFormesDeClasseTrouventLaTraceParSonNomExact) {
  // The list is shared by the whole process and may already hold other traces, so the test
  // compares differences and not absolute counts.
  const int32_t avant = TListeTraces::Nombre();
  {
    TTraceSimple reseau("Reseau", Chemin("reseau.traces"), false, 9, false);
    TTraceSimple etats("EtatsServeur", Chemin("etats.traces"), false, 9, false);
    EXPECT_EQ(TListeTraces::Nombre(), avant + 2);

    TTraceSimple::Activer(QStringLiteral("Reseau"), 2);
    EXPECT_EQ(reseau.NiveauActivation(), 2);
    EXPECT_EQ(etats.NiveauActivation(), 0);
    TTraceSimple::Tracer(QStringLiteral("Reseau"), QStringLiteral("connexion"), 2);
    // Level 9 is above the level 2 set by name just before, so "ordre" is dropped: the forms by
    // name filter like the direct ones.
    TTraceSimple::Tracer(QStringLiteral("Reseau"), QStringLiteral("ordre"), 9);
    TTraceSimple::FormatterEtTracer(QStringLiteral("Reseau"), QStringLiteral("client %d"), {7}, 1);
    // The name is compared exactly; an unknown name does nothing.
    TTraceSimple::Tracer(QStringLiteral("reseau"), QStringLiteral("casse"), 1);
    TTraceSimple::Activer(QStringLiteral("Inconnue"), 1);
    // The trace is found, but its level is still 0, so not even its file is created.
    TTraceSimple::Tracer(QStringLiteral("EtatsServeur"), QStringLiteral("éteinte"), 1);
  }
  // Both destructors have run at the end of the block, and each took its trace out of the list.
  EXPECT_EQ(TListeTraces::Nombre(), avant);
  // Destroyed traces are no longer found.
  TTraceSimple::Tracer(QStringLiteral("Reseau"), QStringLiteral("après"), 1);
  EXPECT_EQ(Contenu("reseau.traces"), "connexion\r\nclient 7\r\n");
  EXPECT_FALSE(QFile::exists(Chemin("etats.traces")));
}

TEST_F(Traces, LaFinalisationLibereLesTracesEncoreEnregistrees) {
  // Finaliser frees every trace alive: only when no other test holds one.
  if (TListeTraces::Nombre() != 0) GTEST_SKIP() << "des traces d'autres tests sont vivantes";
  // Not deleted here: Finaliser destroys it, and a delete in the test would free it twice.
  auto* oubliee = new TTraceSimple("Oubliee", Chemin("oubliee.traces"), false, 1, true);
  oubliee->Activer(1);
  EXPECT_EQ(TListeTraces::Nombre(), 1);
  TListeTraces::Finaliser();
  EXPECT_EQ(TListeTraces::Nombre(), 0);
  // Freed: its destructor switched it off.
  EXPECT_EQ(Contenu("oubliee.traces"), "Trace activée (1).\r\nTrace désactivée.\r\n");
  // A new trace makes the list again.
  TTraceSimple suivante("Suivante", Chemin("suivante.traces"), false, 1, false);
  EXPECT_EQ(TListeTraces::Nombre(), 1);
}

TEST_F(Traces, LeNiveauVientDuRegistreEtLeFichierDuDossierDebug) {
  TRegistre registre;
  registre.EcrireUserClef(cCleRegistreTraces, "Reseau", "3");
  // A value that is not a number reads as level 0, the same as a missing value, so the trace stays
  // off.
  registre.EcrireUserClef(cCleRegistreTraces, "EtatsServeur", "n'importe quoi");
  EXPECT_EQ(NiveauTraceRegistre("Reseau"), 3);
  EXPECT_EQ(NiveauTraceRegistre("reseau"), 3);  // value names ignore letter case
  EXPECT_EQ(NiveauTraceRegistre("EtatsServeur"), 0);
  EXPECT_EQ(NiveauTraceRegistre("Absente"), 0);
  // The user hive now points to a file without the value. The answer falls from 3 to 0, so the
  // level is read at each call and not remembered.
  TFichiersRegistre::DefinirFichiers(Chemin("vide.ini"), FRuches.FichierMachine());
  EXPECT_EQ(NiveauTraceRegistre("Reseau"), 0);

  // The data root is a static setting shared by the process. It is set only for the time needed to
  // work out the path, then given back by Finaliser.
  TRacineDonnees::Definir(Chemin("donnees"));
  Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 2});
  Ptr<TDossierSpecial> dossiers = Nouveau<TDossierSpecial>(information.get(), nullptr);
  const QString chemin = CheminTraceDebug(dossiers.get(), ".Reseau.traces");
  TRacineDonnees::Finaliser();
  EXPECT_EQ(chemin, QDir(dossiers->GetDossierDonneesApplication()).filePath("Debug/.Reseau.traces"));
  EXPECT_TRUE(chemin.startsWith(Chemin("donnees/")));
  // Without special folders there is no place for the file, and the answer is an empty path.
  EXPECT_EQ(CheminTraceDebug(nullptr, ".Reseau.traces"), "");
}

TEST_F(Traces, LeCommutateurTracesSeLitSurLaLigneDeCommande) {
  test::TLigneDeCommandeTest ligneDeCommande({"KsServeur", "-Serveur", "Plan", "-traces"});
  EXPECT_TRUE(TracesDemandeesEnLigneDeCommande());
  // What follows "--" is no longer read as a switch, even when the text is exactly "-traces".
  ligneDeCommande.Definir({"KsServeur", "--", "-traces"});
  EXPECT_FALSE(TracesDemandeesEnLigneDeCommande());
  // Written with a slash and a capital T, the switch is not recognised.
  ligneDeCommande.Definir({"KsServeur", "/Traces"});
  EXPECT_FALSE(TracesDemandeesEnLigneDeCommande());
}

// Threads tracing one file at once, directly and by name, while another
// trace comes and goes: no line is lost or cut.
TEST_F(Traces, DesThreadsQuiTracentEnsembleNePerdentAucuneLigne) {
  constexpr int cThreads = 8;
  constexpr int cLignes = 100;
  TTraceSimple trace("Partagee", Chemin("partagee.traces"), true, 1, false);
  trace.Activer(1);
  std::vector<std::thread> threads;
  for (int t = 0; t < cThreads; ++t)
    threads.emplace_back([&trace, t] {
      for (int i = 0; i < cLignes; ++i) {
        // Odd threads write through the object and even ones by name, so both ways compete for the
        // same file.
        if (t % 2)
          trace.FormatterEtTracer("thread %d ligne %d", {t, i}, 1);
        else
          TTraceSimple::FormatterEtTracer(QStringLiteral("Partagee"), QStringLiteral("thread %d ligne %d"), {t, i}, 1);
        // This name may or may not be registered at this moment. The search must cope with a trace
        // that is being built or destroyed on the main thread.
        TTraceSimple::Tracer(QStringLiteral("Passagere"), QStringLiteral("passage"), 1);
      }
    });
  for (int i = 0; i < 50; ++i) {
    TTraceSimple passagere("Passagere", Chemin("passagere.traces"), false, 1, false);
    passagere.Activer(1);
  }
  // The joins come before the file is read and before the trace, captured by reference, is
  // destroyed.
  for (std::thread& t : threads) t.join();

  const QList<QByteArray> lignes = Contenu("partagee.traces").split('\n');
  // Eight threads of 100 lines give 800 lines, plus the empty piece that split leaves after the
  // last '\n': 801. The check is fatal because the loop below indexes the list.
  ASSERT_EQ(lignes.size(), cThreads * cLignes + 1);
  QSet<QByteArray> vues;
  for (int i = 0; i < cThreads * cLignes; ++i) {
    ASSERT_TRUE(lignes[i].startsWith("15/03/2024 08:30:05:007 : thread ")) << lignes[i].toStdString();
    ASSERT_TRUE(lignes[i].endsWith('\r'));
    // The clock is stopped, so only the pair (t, i) tells lines apart. A line written twice in
    // place of a lost one would keep the count at 801 but leave fewer than 800 in the set.
    vues.insert(lignes[i]);
  }
  EXPECT_EQ(vues.size(), cThreads * cLignes);
  // How many passages fall while the trace exists depends on timing, so only their form is
  // checked: whole lines, or nothing.
  for (const QByteArray& ligne : Contenu("passagere.traces").split('\n'))
    EXPECT_TRUE(ligne.isEmpty() || ligne == "passage\r");
}

// ---------------------------------------------------------------------------
// TCustomTraceur / TTraceurTexte

QByteArray Octets(TStream* AFlux) {
  // Gives an empty array when the stream is not in memory, such as a tracer that opened a file.
  // Otherwise the bytes are copied, so the result does not depend on the stream afterwards.
  const auto* memoire = dynamic_cast<TMemoryStream*>(AFlux);
  return memoire ? QByteArray(reinterpret_cast<const char*>(memoire->Memory()), qsizetype(memoire->Contenu().size()))
                 : QByteArray();
}

TEST_F(Traces, UneLigneDuTraceurEstNumeroteeDateeIndenteeSelonSesReglages) {
  struct Cas {
    bool Numeros;
    bool Date;
    int32_t Profondeur;
    int32_t Taille;
    QString Texte;
    QString Attendu;
  };
  // The indent is depth times step, after the number and the date: depth 1 and step 3 put three
  // spaces after the "| " separator, and depth 2 with step 2 puts four before each line.
  const Cas cas[] = {
      {false, false, 0, 2, "simple", "simple\r\n"},
      {true, false, 0, 2, "numéro", "[     1 ] numéro\r\n"},
      {false, true, 0, 2, "daté", "15/03/24 08:30:05 | daté\r\n"},
      {true, true, 1, 3, "tout", "[     1 ] 15/03/24 08:30:05 |    tout\r\n"},
      // Every line of the text takes the indent; a lone LF does not break a line.
      {false, false, 2, 2, "a\r\nb\r\nc\nd", "    a\r\n    b\r\n    c\nd\r\n"},
      {false, false, 0, 2, "a\r\nb", "a\r\nb\r\n"},
  };
  for (const Cas& c : cas) {
    // A new tracer for each case, so that numbering starts again at 1 and the stream holds the
    // mark and this line only.
    TCustomTraceur traceur;
    traceur.SetAvecNumerosDeLigne(c.Numeros);
    traceur.SetAvecDateEtHeure(c.Date);
    traceur.SetIndentation(c.Profondeur);
    traceur.SetTailleIndent(c.Taille);
    EXPECT_EQ(traceur.TracerChaine(c.Texte), c.Attendu);
    EXPECT_EQ(Octets(traceur.Stream()), cBom + c.Attendu.toUtf8());
  }
}

TEST_F(Traces, LeTraceurAnnonceCeQuIlEcritEtRienQuandIlNeLeFaitPas) {
  TCustomTraceur traceur;
  traceur.SetAvecNumerosDeLigne(true);
  QStringList annonces;
  // The handler receives the line as written, with its number and its line end, the same text that
  // TracerChaine returns.
  traceur.SetOnTraceChangeEvent([&](TCustomTraceur* ATraceur, const QString& ALigne) {
    EXPECT_EQ(ATraceur, &traceur);
    annonces << ALigne;
  });
  EXPECT_EQ(traceur.TracerChaine("un"), "[     1 ] un\r\n");
  EXPECT_EQ(traceur.TracerChaine(""), "");  // an empty text is not a line
  traceur.SetActif(false);
  EXPECT_EQ(traceur.TracerChaine("éteint"), "");
  EXPECT_EQ(traceur.TracerAttribut("nom", "valeur"), "");
  traceur.SetActif(true);
  // Number 2 follows number 1 although three calls came between them: only lines really written
  // are counted.
  EXPECT_EQ(traceur.TracerChaine("%d cours, %s", {12, QStringLiteral("salle B")}), "[     2 ] 12 cours, salle B\r\n");
  // As with TTraceSimple, a format that does not fit its arguments is written as it stands, and it
  // takes a number like any other line.
  EXPECT_EQ(traceur.TracerChaine("%d cours", {QStringLiteral("douze")}), "[     3 ] %d cours\r\n");
  EXPECT_EQ(traceur.LigneCourante(), 3);
  EXPECT_EQ(annonces, QStringList({"[     1 ] un\r\n", "[     2 ] 12 cours, salle B\r\n", "[     3 ] %d cours\r\n"}));
  // The mark only once, at the start.
  EXPECT_EQ(Octets(traceur.Stream()), cBom + annonces.join("").toUtf8());
}

TEST_F(Traces, LesParagraphesDuTraceurTexteIndententLeurContenu) {
  TTraceurTexte texte;
  // The title is written at the current depth and the indent grows after it, so only the content
  // that follows moves right.
  EXPECT_EQ(texte.TracerDebutParagraphe("Element", "ElementSquelette"), "ElementSquelette\r\n");
  EXPECT_EQ(texte.TracerAttribut("Nom", "COURS"), "  Nom = COURS\r\n");
  texte.TracerDebutParagraphe("Element", "Empreintes");
  EXPECT_EQ(texte.TracerAttribut("Ordre", "1"), "    Ordre = 1\r\n");
  EXPECT_EQ(texte.TracerFinParagraphe("Element"), "");
  EXPECT_EQ(texte.TracerFinParagraphe("Element"), "");
  // Three closings for two openings: the depth stays at 0, so "COMMANDES" below starts at the
  // margin.
  EXPECT_EQ(texte.TracerFinParagraphe("Element"), "");  // never below 0
  EXPECT_EQ(texte.Indentation(), 0);
  EXPECT_EQ(texte.TracerChaine("COMMANDES"), "COMMANDES\r\n");

  // The plain tracer writes the name but does not indent.
  TCustomTraceur simple;
  simple.TracerDebutParagraphe("Element", "P");
  EXPECT_EQ(simple.TracerAttribut("a", "b"), "a = b\r\n");
  EXPECT_EQ(simple.Indentation(), 0);
}

TEST_F(Traces, LaProfondeurEtLePasDIndentationSontBornes) {
  TCustomTraceur traceur;
  EXPECT_TRUE(traceur.Actif());
  EXPECT_EQ(traceur.TailleIndent(), 2);
  traceur.SetIndentation(3);
  // Pairs of the step given and the step kept. The range is 1 to 8: 12 becomes 8, while 0 and -4
  // become 1. The depth of 3 must not move with it.
  const std::pair<int32_t, int32_t> pas[] = {{12, 8}, {8, 8}, {5, 5}, {1, 1}, {0, 1}, {-4, 1}};
  for (const auto& [donne, garde] : pas) {
    traceur.SetTailleIndent(donne);
    EXPECT_EQ(traceur.TailleIndent(), garde) << donne;
    EXPECT_EQ(traceur.Indentation(), 3);
  }
  traceur.SetIndentation(-2);
  EXPECT_EQ(traceur.Indentation(), 0);
}

TEST_F(Traces, UnTraceurDeFichierAjouteALaFinEtRemetLaMarqueApresEffacer) {
  const QString fichier = Chemin("traceur.txt");
  {
    TCustomTraceur traceur(fichier);
    EXPECT_NE(dynamic_cast<TFileStream*>(traceur.Stream()), nullptr);
    traceur.TracerChaine("un");
    // Others may read the file meanwhile, not write it.
    EXPECT_NO_THROW(TFileStream(fichier, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus));
    // This opening refuses nothing to others, so the failure comes from the sharing mode of the
    // tracer, which is still alive.
    EXPECT_THROW(TFileStream(fichier, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfAucunRefus),
                 EFOpenError);
  }
  {
    // The file is not empty this time: the tracer continues at its end and writes no second mark
    // in the middle.
    TCustomTraceur traceur(fichier);
    traceur.TracerChaine("deux");
  }
  EXPECT_EQ(LireFichier(fichier), cBom + "un\r\ndeux\r\n");
  {
    TCustomTraceur traceur(fichier);
    // The content of the earlier tracers goes too, and the mark is due again because the file is
    // empty.
    traceur.Effacer();
    traceur.TracerChaine("trois");
  }
  EXPECT_EQ(LireFichier(fichier), cBom + "trois\r\n");

  // In memory too, the mark comes back after Effacer.
  TCustomTraceur memoire;
  memoire.TracerChaine("a");
  memoire.Effacer();
  memoire.TracerChaine("b");
  EXPECT_EQ(Octets(memoire.Stream()), cBom + "b\r\n");
}

TEST_F(Traces, UnFichierQuiNePeutEtreOuvertFaitTracerEnMemoire) {
  // A missing folder is not created.
  TCustomTraceur absent(Chemin("absent/traceur.txt"));
  EXPECT_NE(dynamic_cast<TMemoryStream*>(absent.Stream()), nullptr);
  EXPECT_EQ(absent.TracerChaine("ligne"), "ligne\r\n");
  // Unlike TTraceSimple, which makes the missing folder of its file, the tracer leaves the disk
  // alone and turns to memory.
  EXPECT_FALSE(QFile::exists(Chemin("absent")));

  // A file another opening keeps to itself.
  EcrireFichier(Chemin("tenu.txt"), "contenu");
  {
    // Declared before the tracer, so the lock is in place when the tracer tries to open the file
    // and is released after the tracer is destroyed.
    TFileStream verrou(Chemin("tenu.txt"), TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfExclusif);
    TCustomTraceur tenu(Chemin("tenu.txt"));
    EXPECT_NE(dynamic_cast<TMemoryStream*>(tenu.Stream()), nullptr);
    tenu.TracerChaine("ligne");
  }
  EXPECT_EQ(Contenu("tenu.txt"), "contenu");
}

TEST_F(Traces, UnFluxQuiRefuseLesOctetsNeFaitNiLeverNiAnnoncer) {
  // On Linux this device opens normally and refuses every write as if the disk were full, which
  // makes the failure come at the write and not at the opening.
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "/dev/full absent";
  TCustomTraceur plein(QStringLiteral("/dev/full"));
  // Confirms that the tracer did not fall back to memory, where the write would succeed and the
  // test would prove nothing.
  ASSERT_NE(dynamic_cast<TFileStream*>(plein.Stream()), nullptr);
  bool annoncee = false;
  plein.SetOnTraceChangeEvent([&](TCustomTraceur*, const QString&) { annoncee = true; });
  // Starts with a text that is not empty, so the empty answer below can only come from
  // TracerChaine.
  QString reponse = "?";
  EXPECT_NO_THROW(reponse = plein.TracerChaine("perdue"));
  EXPECT_EQ(reponse, "");
  EXPECT_FALSE(annoncee);
  EXPECT_NO_THROW(plein.Effacer());
}

}  // namespace
}  // namespace ks
