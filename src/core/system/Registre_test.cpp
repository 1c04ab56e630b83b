/*
 * Exercises the registry layer through real INI files, which some tests also prepare or inspect
 * with QSettings so that the stored form is checked as well as the answers. The fixture holds a
 * temporary folder, the two hives in it and one registry object, all rebuilt for each test. A
 * failure is checked by the answer, WasError() and often the exact message, before the next
 * operation resets them. The last test needs no hive.
 */
#include "core/system/Registre.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "core/testing/SystemeTest.h"

namespace ks {

namespace {

// Each test has its own two hives in a temporary folder.
class Registre : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDossier.isValid()); }
  const QString& FichierUtilisateur() const { return FRuches.FichierUtilisateur(); }
  const QString& FichierMachine() const { return FRuches.FichierMachine(); }

  // Declared before FRuches, which takes its path: members are built in this order and destroyed
  // in reverse, so the folder outlives the hives placed in it.
  QTemporaryDir FDossier;
  test::TRegistreTest FRuches{FDossier.path()};
  TRegistre FRegistre;
};

const QString cEssai = QStringLiteral("Software\\Quarn Solvane\\Essai");

TEST_F(Registre, UneValeurEcriteSeRelitQuelleQueSoitLaCasse) {
  // The comma, semicolon, quotes and equals sign can all have a meaning in an INI file, so the
  // text comes back whole only if they are escaped on writing.
  const QString valeur = QStringLiteral("CSV, séparateur ; \"guillemets\" = 1");
  FRegistre.EcrireUserClef(cEssai, "Format", valeur);
  EXPECT_FALSE(FRegistre.WasError()) << FRegistre.ErrorMessage().toStdString();
  EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Format"), valeur);
  // The trailing separator must be ignored too, not taken for an empty last part.
  EXPECT_EQ(FRegistre.LireUserClef("SOFTWARE\\quarn solvane\\ESSAI\\", "format"), valeur);
  // Writing under another spelling changes the same value; the file keeps
  // the spelling of the key as it was created.
  FRegistre.EcrireUserClef("software\\QUARN SOLVANE\\essai", "FORMAT", "Texte");
  EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Format"), "Texte");
  // A separate reader lists the file, with / between groups; a second spelling saved beside the
  // first would appear as a second entry.
  EXPECT_EQ(QSettings(FichierUtilisateur(), QSettings::IniFormat).allKeys(),
            QStringList{"Software/Quarn Solvane/Essai/Format"});
}

TEST_F(Registre, UneLectureManqueeDonneUnTexteVideEtLErreur) {
  // This write makes the key, so the first read below fails on the value alone and the later one
  // on the key.
  FRegistre.EcrireUserClef(cEssai, "Present", "oui");
  EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Absente"), "");
  EXPECT_TRUE(FRegistre.WasError());
  EXPECT_EQ(FRegistre.ErrorMessage(), "Key \"Absente\" not found in path \"Software\\Quarn Solvane\\Essai\"");
  EXPECT_EQ(FRegistre.LireUserClef("Software\\Quarn Solvane\\Rien", "Present"), "");
  EXPECT_EQ(FRegistre.ErrorMessage(), "OpenKey failed for path \"Software\\Quarn Solvane\\Rien\"");
  // The next operation starts without error.
  EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Present"), "oui");
  EXPECT_FALSE(FRegistre.WasError());
  EXPECT_EQ(FRegistre.ErrorMessage(), "");
}

TEST_F(Registre, LireClefLitLaRucheDeLaMachine) {
  {
    // TRegistre writes only to the user's hive, hence QSettings here. Its destructor at the end of
    // the block saves the file before LireClef reads it.
    QSettings machine(FichierMachine(), QSettings::IniFormat);
    machine.setValue("SOFTWARE/Quarn Solvane/SurchargeRepertoiresWindows/CSIDL_APPDATA", "/srv/donnees");
  }
  const QString clef = QStringLiteral("SOFTWARE\\Quarn Solvane\\SurchargeRepertoiresWindows");
  EXPECT_EQ(FRegistre.LireClef(clef, "CSIDL_APPDATA"), "/srv/donnees");
  EXPECT_FALSE(FRegistre.WasError());
  EXPECT_EQ(FRegistre.LireClef(clef, "CSIDL_COMMON_APPDATA"), "");
  EXPECT_TRUE(FRegistre.WasError());
  // The user's hive is another file.
  EXPECT_EQ(FRegistre.LireUserClef(clef, "CSIDL_APPDATA"), "");
  EXPECT_EQ(FRegistre.ErrorMessage(), "OpenKey failed for path \"" + clef + "\"");
}

TEST_F(Registre, UnTexteLuSArreteAuPremierNulEtTientDansLeTampon) {
  const struct {
    QString Ecrit;
    QString Lu;
    bool Erreur;
  } cas[] = {
      {QStringLiteral("abc") + QChar(0) + QStringLiteral("def"), "abc", false},
      {QString(8191, u'x'), QString(8191, u'x'), false},  // 16382 bytes
      {QString(8192, u'x'), "", true},                    // 16384 bytes: beyond the buffer
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Ecrit.size());
    FRegistre.EcrireUserClef(cEssai, "Valeur", c.Ecrit);
    EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Valeur"), c.Lu);
    EXPECT_EQ(FRegistre.WasError(), c.Erreur);
  }
  // The message left is that of the loop's last case, so the refused text has to stay last in the
  // table.
  EXPECT_EQ(FRegistre.ErrorMessage(), "Key \"Valeur\" not found in path \"" + cEssai + "\"");
}

TEST_F(Registre, LireEntierSousLaRacine) {
  const QString traces = QStringLiteral("Software\\Quarn Solvane\\Traces");
  FRegistre.EcrireUserClef(traces, "Reseau", "3");
  // 4294967295 is 2^32 - 1, whose 32 bits read as signed give -1; 4294967296 below needs a 33rd
  // bit and is refused like a text.
  FRegistre.EcrireUserClef(traces, "EtatsClient", "4294967295");
  FRegistre.EcrireUserClef(traces, "EtatsServeur", "-2");
  FRegistre.EcrireUserClef(traces, "Traces", "beaucoup");
  FRegistre.EcrireUserClef(traces, "Enorme", "4294967296");
  FRegistre.SetRacine(traces);
  const struct {
    const char* Nom;
    int32_t Attendu;
    bool Erreur;
  } cas[] = {
      {"Reseau", 3, false},  {"reseau", 3, false},     {"EtatsClient", -1, false}, {"EtatsServeur", -2, false},
      {"Traces", 7, true},   {"Enorme", 7, true},      {"Absente", 7, true},
  };
  // The default 7 equals none of the integers stored above, so a default cannot pass for a value
  // read.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(FRegistre.LireEntier(c.Nom, 7), c.Attendu);
    EXPECT_EQ(FRegistre.WasError(), c.Erreur);
    if (c.Erreur) {
      EXPECT_EQ(FRegistre.ErrorMessage(), QStringLiteral("Key \"%1\" not found in path \"%2\"").arg(c.Nom, traces));
    }
  }
  FRegistre.SetRacine("Software\\Quarn Solvane\\Absente");
  EXPECT_EQ(FRegistre.LireEntier("Reseau", 0), 0);
  EXPECT_EQ(FRegistre.ErrorMessage(),
            "Échec à l'ouverture de la clé de registre \"Software\\Quarn Solvane\\Absente\". Erreur #2");
}

TEST_F(Registre, UneRucheQuOnNePeutCreerRefuseLEcriture) {
  // The hive's folder would have to be made where a file stands.
  QFile fichier(FDossier.filePath("fichier"));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.close();
  // The machine's file is passed again because an empty path would put that hive's default back.
  TFichiersRegistre::DefinirFichiers(FDossier.filePath("fichier/HKEY_CURRENT_USER.ini"), FichierMachine());
  FRegistre.EcrireUserClef(cEssai, "Valeur", "x");
  EXPECT_TRUE(FRegistre.WasError());
  EXPECT_EQ(FRegistre.ErrorMessage(), "CreateKey failed for path \"" + cEssai + "\"");
}

TEST_F(Registre, LesFichiersParDefautSontDansLeDossierDesDonnees) {
  TFichiersRegistre::DefinirFichiers({}, {});
  EXPECT_TRUE(TFichiersRegistre::FichierUtilisateur().endsWith("/QuarnSolvane/Registre/HKEY_CURRENT_USER.ini"));
  EXPECT_TRUE(TFichiersRegistre::FichierMachine().endsWith("/QuarnSolvane/Registre/HKEY_LOCAL_MACHINE.ini"));
  // The endings alone would not show that the fixture's folder was left, since the start of the
  // default path varies with the user.
  EXPECT_FALSE(TFichiersRegistre::FichierUtilisateur().startsWith(FDossier.path()));
}

// --- options stored as a Cardinal -------------------------------------------------

TEST(OptionsVS, EnsembleEtCardinal) {
  using enum TypeOptionVS;
  EXPECT_EQ(TMethodesOptionsVS::EnsembleEnCardinal({OVS_EmploiDuTemps, OVS_VieScolaire}), 3u);
  EXPECT_EQ(TMethodesOptionsVS::EnsembleEnCardinal({OVS_VieScolaire}), 2u);
  EXPECT_EQ(TMethodesOptionsVS::EnsembleEnCardinal({}), 0u);
  EXPECT_EQ(TMethodesOptionsVS::CardinalEnEnsemble(1), (TypeOptionsVS{OVS_EmploiDuTemps}));
  // Only the low byte counts.
  EXPECT_EQ(TMethodesOptionsVS::CardinalEnEnsemble(0x103), (TypeOptionsVS{OVS_EmploiDuTemps, OVS_VieScolaire}));
}

}  // namespace
}  // namespace ks
