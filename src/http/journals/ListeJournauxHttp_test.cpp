// The named list of journals: name order, one journal a name, the saved
// switch read when a journal is listed ("ACTIF" positive only), and written
// back into a store file that another store then reads.
#include "http/journals/ListeJournauxHttp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/text/Xml.h"
#include "http/journals/JournauxHttp.h"

namespace ks {
namespace {

// Gives each test its own settings file and journals that differ only by name. Any journal would
// do for the list, which uses nothing but its name and its switch. Temp is declared first because
// Fichier is built from it.
class ListeJournauxHttpTest : public ::testing::Test {
 protected:
  Detenu<TTraceHttpICS> Trace(const QString& ANom) {
    return NouveauDetenu<TTraceHttpICS>(ANom, Temp.path() + QStringLiteral("/Journaux/") + ANom + QStringLiteral("/.txt"),
                                        true, 5, true, QString());
  }
  // A store whose file holds AContenu under ROOT.
  Ptr<IPersistanceParametresApplicatif> Stockage(const QByteArray& AContenu) {
    QFile fichier(Fichier);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // nothing.
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT>" + AContenu + "</ROOT>");
    // Closed, and so flushed, before the store is created on the same file.
    fichier.close();
    return Nouveau<TPersistanceParametresApplicatif>(Fichier, nullptr);
  }

  QTemporaryDir Temp;
  QString Fichier = Temp.path() + QStringLiteral("/config.xcfg");
};

TEST_F(ListeJournauxHttpTest, EtatSauvegardeLuALAjout) {
  const struct {
    const char* Noeud;
    bool Actif;
  } cas[] = {
      {"<TRACES_ICS><ACTIF>1</ACTIF></TRACES_ICS>", true},
      {"<TRACES_ICS><ACTIF> 5 </ACTIF></TRACES_ICS>", true},
      {"<TRACES_ICS><ACTIF>0</ACTIF></TRACES_ICS>", false},
      {"<TRACES_ICS><ACTIF>-1</ACTIF></TRACES_ICS>", false},
      {"<TRACES_ICS><ACTIF>oui</ACTIF></TRACES_ICS>", false},
      {"<TRACES_ICS/>", false},
      {"<AUTRE><ACTIF>1</ACTIF></AUTRE>", false},
  };
  for (const auto& c : cas) {
    auto trace = Trace(QStringLiteral("Console_TracesICS"));
    // The switch starts at the opposite of the expected value; otherwise a reading that did
    // nothing would pass.
    trace->SetActif(!c.Actif);
    // The pointer returned by Stockage ends with this statement; the list's own reference keeps
    // the store alive for the reading below.
    TListeJournauxHttp liste(Stockage(c.Noeud).get());
    liste.AjouterJournal(trace.get(), QStringLiteral("TRACES_ICS"));
    EXPECT_EQ(trace->GetActif(), c.Actif) << c.Noeud;
  }
  // Without a save node, or without a store, the journal keeps its switch.
  auto trace = Trace(QStringLiteral("Console_Traces"));
  trace->SetActif(true);
  // The store does hold an "off" for TRACES_ICS, but the journal is listed with an empty node
  // name, so that value must not reach it.
  TListeJournauxHttp liste(Stockage("<TRACES_ICS><ACTIF>0</ACTIF></TRACES_ICS>").get());
  liste.AjouterJournal(trace.get(), QString());
  EXPECT_TRUE(trace->GetActif());
  TListeJournauxHttp sansStockage(nullptr);
  sansStockage.AjouterJournal(trace.get(), QStringLiteral("TRACES_ICS"));
  EXPECT_TRUE(trace->GetActif());
  // The journal is listed with a node here, so it is the absence of a store that makes the call do
  // nothing.
  EXPECT_NO_THROW(sansStockage.Ecrire(QStringLiteral("Console_Traces")));
}

TEST_F(ListeJournauxHttpTest, NomsDansLOrdreEtUnJournalParNom) {
  auto traces = Trace(QStringLiteral("Console_Traces"));
  auto evenements = Trace(QStringLiteral("Console_Evenements"));
  // Same name as the first journal but another object: the pointer comparisons below tell which of
  // the two was kept.
  auto doublon = Trace(QStringLiteral("Console_Traces"));
  TListeJournauxHttp liste(nullptr);
  liste.AjouterJournal(traces.get(), QString());
  liste.AjouterJournal(evenements.get(), QString());
  liste.AjouterJournal(doublon.get(), QString());
  liste.AjouterJournal(nullptr, QString());
  // Listed as Traces then Evenements, they come back sorted by name; the duplicate and the null
  // pointer add nothing.
  const TListeJournauxHttp::TypeListeAdminJournalHttp journaux = liste.GetListeJournaux();
  ASSERT_EQ(journaux.size(), 2u);
  EXPECT_EQ(journaux[0]->GetNom(), QStringLiteral("Console_Evenements"));
  EXPECT_EQ(journaux[1].get(), static_cast<IAdministrationJournal*>(traces.get()));
  EXPECT_EQ(liste.GetJournal(QStringLiteral("Console_Traces")), static_cast<IAdministrationJournal*>(traces.get()));
  // Names are compared with their case.
  EXPECT_EQ(liste.GetJournal(QStringLiteral("console_traces")), nullptr);
}

// Ecrire makes the node anew (what it held before goes), "1" only when on,
// and saves the store's file.
TEST_F(ListeJournauxHttpTest, EcrireRecreeLeNoeudEtEnregistre) {
  auto trace = Trace(QStringLiteral("Console_TracesICS"));
  Ptr<IPersistanceParametresApplicatif> stockage =
      Stockage("<TRACES_ICS><ACTIF>0</ACTIF><VIEUX>x</VIEUX></TRACES_ICS><GARDE>y</GARDE>");
  TListeJournauxHttp liste(stockage.get());
  liste.AjouterJournal(trace.get(), QStringLiteral("TRACES_ICS"));
  ASSERT_FALSE(trace->GetActif());
  trace->SetActif(true);
  liste.Ecrire(QStringLiteral("Console_TracesICS"));
  // Each turn checks the file written before it: the first reads the "1" saved above, then saves
  // "0" at its end for the second one to read.
  for (bool actif : {true, false}) {
    // A new store on the same file, so the checks bear on what was saved and not on what the first
    // store holds in memory.
    Ptr<IPersistanceParametresApplicatif> relu = Nouveau<TPersistanceParametresApplicatif>(Fichier, nullptr);
    const TNoeudXml racine = relu->GetRacine();
    ASSERT_EQ(racine.ElementsEnfants(QStringLiteral("TRACES_ICS")).size(), 1u);
    const TNoeudXml noeud = racine.PremierElementEnfant(QStringLiteral("TRACES_ICS"));
    // ACTIF alone is left, which shows that the element was emptied and not completed.
    EXPECT_EQ(noeud.ElementsEnfants().size(), 1u);
    EXPECT_EQ(noeud.PremierElementEnfant(QStringLiteral("ACTIF")).Texte(), actif ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(racine.PremierElementEnfant(QStringLiteral("GARDE")).Texte(), QStringLiteral("y"));
    // The next reading of the saved state gives the journal's switch back.
    auto autre = Trace(QStringLiteral("Console_TracesICS"));
    autre->SetActif(!actif);
    TListeJournauxHttp suivante(relu.get());
    suivante.AjouterJournal(autre.get(), QStringLiteral("TRACES_ICS"));
    EXPECT_EQ(autre->GetActif(), actif);
    trace->SetActif(false);
    liste.Ecrire(QStringLiteral("Console_TracesICS"));
  }
}

}  // namespace
}  // namespace ks
