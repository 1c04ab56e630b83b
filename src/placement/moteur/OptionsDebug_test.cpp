/*
 * Checks the debug options page from both ends: what it shows for a fresh record, and what
 * survives a save and a reload. Values travel from the record to the page, from the page to the
 * record on Valider, and through a file back to the record. The record and the location of the
 * options files are process-wide, so the fixture redirects the location before each test and puts
 * both back afterwards.
 */
#include "placement/moteur/OptionsDebug.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <iterator>

#include "core/system/Fichiers.h"
#include "core/testing/ApplicationTest.h"

namespace ks {
namespace {

// The options files in a temporary folder, a command line with a parameter
// (no question before reading a file), the record's defaults back after.
class OptionsDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT leaves SetUp at once, so the location is not redirected to a folder that
    // could not be created.
    ASSERT_TRUE(FDossier.isValid());
    // The file need not exist: the path supplies the folder, and its base name KsServeur becomes
    // part of the saved file's name.
    TEmplacementFichiersOptions::Definir(FDossier.path() + "/KsServeur.exe");
  }
  // Runs before the fixture's members are destroyed, so the location is withdrawn while the
  // temporary folder still exists.
  void TearDown() override {
    TEmplacementFichiersOptions::Definir(std::nullopt);
    InitialiserOptionsDebug();
  }
  // The option number of APath; -1 when the page has none.
  static int32_t NumeroOption(const TOptionsWrapper& APage, const QString& APath) {
    // Compares the whole identifier, case and accents included, and gives the first match.
    for (int32_t n = 0; n < APage.NbOptions(); ++n)
      if (APage.StrIdentifiant(n) == APath) return n;
    return -1;
  }

  // GoogleTest builds a new fixture for each test, so each starts with an empty folder;
  // QTemporaryDir deletes it on destruction.
  QTemporaryDir FDossier;
  test::TLigneDeCommandeTest FLigneDeCommande{{"KsServeur", "-Serveur"}};
};

TEST_F(OptionsDebugTest, LaPageDesOptionsDeDebogage) {
  TOptionsWrapperDebug page;
  page.Initialiser();
  EXPECT_EQ(page.NomOptions(), QStringLiteral("Options KS Debug"));
  struct Option {
    const char* Chemin;
    const char* Type;
    const char* Defaut;
    const char* Description;
  };
  // Expected options as the page prints them: 12 Booleans and 4 Integers. Rows are looked up by
  // identifier, so their order does not matter.
  const Option options[] = {
      {"NumeroCoursDansColonne", "Boolean", "FALSE", "Active une colonne dans la liste avec le numéro du cours"},
      {"NumeroCoursDansBloc", "Boolean", "FALSE", "Ajoute dans chaque bloc le numéro du cours"},
      {"NumeroCoursDansFicheCours", "Boolean", "FALSE",
       "Ajoute le numéro du cours et la place du gabarit dans le titre de la fiche cours"},
      {"AvecColonnesNbLiensEtNbTD", "Boolean", "FALSE",
       "Affiche le nombre de TD/Options d'une promo, et le nombre de liens dans deux colonnes supplémentaires dans "
       "la liste des promotions"},
      {"AvecPanneauLumineux", "Boolean", "FALSE", "Affiche l'onglet panneau lumineux en monoposte"},
      {"PageDebogageServiceWeb", "Boolean", "FALSE",
       "Active ou désactive la page de débogage du service web sous /debug"},
      {"NumeroOrdrePeriodeVisible", "Boolean", "FALSE",
       "Affiche ou non le numero d'ordre des periodes dans la liste de calendriers"},
      {"ColonneOrdreServiceNotationVisible", "Boolean", "FALSE",
       "Ajoute une colonne dans la liste des services de notation indiquant le numero d'ordre"},
      {"Espace mobile appariteur", "Boolean", "FALSE", "Activer l'espace mobile appariteur"},
      {"Tracer pose cours", "Boolean", "FALSE",
       "Tracer dans le journal la pose des cours (sauf simulation). Ralentit."},
      {"GenrationPourHebergementAvecMessage", "Boolean", "FALSE",
       "Affiche un message de compte rendu à la fin de la génération des fichiers pour l'hébergement."},
      {"GrillesHebdoSynchronisentGabarit", "Boolean", "FALSE",
       "Propose allumage des séances sur cours mobiles grille hebdo"},
      {"Timeout résoluteur intégré", "Integer", "180", "Timeout pour le résoluteur intégré au placement auto"},
      {"Max semaines résoluteur express : cumulables", "Integer", "1",
       "Max nb semaines pour lancer résoluteur passe 1 (non intégré) sur un cumulable"},
      {"Max semaines résoluteur express : variables", "Integer", "3",
       "Max nb semaines pour lancer résoluteur passe 1 (non intégré) sur un variable"},
      {"Nb max évaluations fenêtre sélection cours", "Integer", "500000",
       "Nombre max de liens évalués dans la fenêtre de sélection des cours"},
  };
  // With the lookup of each row below, an equal count also shows that the page has no option
  // absent from the table.
  EXPECT_EQ(page.NbOptions(), int32_t(std::size(options)));
  for (const Option& o : options) {
    const QString chemin = QString::fromUtf8(o.Chemin);
    const int32_t n = NumeroOption(page, chemin);
    // Stops here when the option is not found, since -1 must not go on to the getters below.
    ASSERT_GE(n, 0) << o.Chemin;
    EXPECT_EQ(page.StrType(n), QString::fromUtf8(o.Type)) << o.Chemin;
    EXPECT_EQ(page.StrValeur(n), QString::fromUtf8(o.Defaut)) << o.Chemin;
    EXPECT_TRUE(page.EstValeurParDefaut(n)) << o.Chemin;
    EXPECT_EQ(page.StrDescription(n), QString::fromUtf8(o.Description)) << o.Chemin;
  }
  // The page's values go to the record.
  page.EditerOptionNumero(NumeroOption(page, QStringLiteral("Tracer pose cours")), nullptr);
  // Editing changes only the page's own value; the record still has the old one until Valider.
  EXPECT_FALSE(OptionsDebug.TracerPoseCours);
  page.Valider();
  EXPECT_TRUE(OptionsDebug.TracerPoseCours);
}

TEST_F(OptionsDebugTest, UnFichierSauveEstAppliqueAuDemarrage) {
  // Both values differ from their defaults (false and 3), so a reload that did nothing would show.
  OptionsDebug.TracerPoseCours = true;
  OptionsDebug.MaxSemainesResoluteurExpressVariables = 7;
  TOptionsWrapperDebug page;
  // The page is initialised after the record is changed, as the file is expected to carry the
  // changed values.
  page.Initialiser();
  page.ToFile();
  ASSERT_TRUE(TFile::Exists(page.FichierSauvegarde()));
  EXPECT_EQ(page.FichierSauvegarde(), FDossier.path() + "/Options KS Debug_KsServeur_POD.xml");
  // Stands in for a new start of the program: without this reset the checks after loading would
  // pass on values still in memory.
  InitialiserOptionsDebug();
  EXPECT_FALSE(OptionsDebug.TracerPoseCours);
  // Loading goes through the class and not through page, as at start-up, when no page object is at
  // hand.
  TOptionsWrapperDebug::Class().ChargerDepuisFichier();
  EXPECT_TRUE(OptionsDebug.TracerPoseCours);
  EXPECT_EQ(OptionsDebug.MaxSemainesResoluteurExpressVariables, 7);
  // This field was left at its default before the save, so it has to come back as 180 beside the
  // two changed ones.
  EXPECT_EQ(OptionsDebug.TimeoutResoluteurIntegre, 180);
}

}  // namespace
}  // namespace ks
