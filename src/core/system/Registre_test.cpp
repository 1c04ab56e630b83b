#include "core/system/Registre.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "core/application/InformationApplication.h"

namespace ks {

void PrintTo(const QRect& ARect, std::ostream* AFlux) {
  *AFlux << "QRect(" << ARect.x() << ", " << ARect.y() << ", " << ARect.width() << ", " << ARect.height() << ')';
}

namespace {

// Each test has its own two hives in a temporary folder, and no branch.
class Registre : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDossier.isValid());
    TFichiersRegistre::DefinirFichiers(FichierUtilisateur(), FichierMachine());
  }
  void TearDown() override {
    TRegistreApplication::Finaliser();
    TFichiersRegistre::DefinirFichiers({}, {});
  }
  QString FichierUtilisateur() const { return FDossier.filePath("HKEY_CURRENT_USER.ini"); }
  QString FichierMachine() const { return FDossier.filePath("HKEY_LOCAL_MACHINE.ini"); }

  QTemporaryDir FDossier;
  TRegistre FRegistre;
};

const QString cEssai = QStringLiteral("Software\\Quarn Solvane\\Essai");

TEST_F(Registre, UneValeurEcriteSeRelitQuelleQueSoitLaCasse) {
  const QString valeur = QStringLiteral("CSV, séparateur ; \"guillemets\" = 1");
  FRegistre.EcrireUserClef(cEssai, "Format", valeur);
  EXPECT_FALSE(FRegistre.WasError()) << FRegistre.ErrorMessage().toStdString();
  EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Format"), valeur);
  EXPECT_EQ(FRegistre.LireUserClef("SOFTWARE\\quarn solvane\\ESSAI\\", "format"), valeur);
  // Writing under another spelling changes the same value; the file keeps
  // the spelling of the key as it was created.
  FRegistre.EcrireUserClef("software\\QUARN SOLVANE\\essai", "FORMAT", "Texte");
  EXPECT_EQ(FRegistre.LireUserClef(cEssai, "Format"), "Texte");
  EXPECT_EQ(QSettings(FichierUtilisateur(), QSettings::IniFormat).allKeys(),
            QStringList{"Software/Quarn Solvane/Essai/Format"});
}

TEST_F(Registre, UneLectureManqueeDonneUnTexteVideEtLErreur) {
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
  EXPECT_EQ(FRegistre.ErrorMessage(), "Key \"Valeur\" not found in path \"" + cEssai + "\"");
}

TEST_F(Registre, LireEntierSousLaRacine) {
  const QString traces = QStringLiteral("Software\\Quarn Solvane\\Traces");
  FRegistre.EcrireUserClef(traces, "Reseau", "3");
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
  TFichiersRegistre::DefinirFichiers(FDossier.filePath("fichier/HKEY_CURRENT_USER.ini"), FichierMachine());
  FRegistre.EcrireUserClef(cEssai, "Valeur", "x");
  EXPECT_TRUE(FRegistre.WasError());
  EXPECT_EQ(FRegistre.ErrorMessage(), "CreateKey failed for path \"" + cEssai + "\"");
}

TEST_F(Registre, LesFichiersParDefautSontDansLeDossierDesDonnees) {
  TFichiersRegistre::DefinirFichiers({}, {});
  EXPECT_TRUE(TFichiersRegistre::FichierUtilisateur().endsWith("/QuarnSolvane/Registre/HKEY_CURRENT_USER.ini"));
  EXPECT_TRUE(TFichiersRegistre::FichierMachine().endsWith("/QuarnSolvane/Registre/HKEY_LOCAL_MACHINE.ini"));
  EXPECT_FALSE(TFichiersRegistre::FichierUtilisateur().startsWith(FDossier.path()));
}

// --- the application's branch -------------------------------------------------

TEST_F(Registre, AvantLaBrancheRienNEstLuNiEcrit) {
  EXPECT_EQ(TRegistreApplication::Registre(), nullptr);
  EXPECT_EQ(TRegistreApplication::Branche(), "");
  EcrireValeurSession("Format Import SQL", "CSV");
  EXPECT_EQ(LireValeurSession("Format Import SQL"), "");
  TypeFenetre fenetre{"TFicheEssai", QRect(10, 20, 300, 200), false};
  EnregistrerPlacementFenetre(fenetre, {}, {});
  EXPECT_FALSE(RestaurerPlacementFenetre(fenetre, TypeModePosition::mpCentreEcran, {}, {}, {QRect(0, 0, 1920, 1080)}));
  EXPECT_EQ(fenetre.Normal, QRect(10, 20, 300, 200));
  EXPECT_FALSE(QFile::exists(FichierUtilisateur()));
}

TEST_F(Registre, LaBrancheSuitLeProduitEtLaVersion) {
  TRegistreApplication::Creer({13, 0, 2, 7}, "KALOSTRENNIUM");
  EXPECT_EQ(TRegistreApplication::Branche(), "Software\\Quarn Solvane\\KALOSTRENNIUM\\13.0\\");
  TRegistreApplication::Creer({5}, "KALOSTRENNIUM");
  EXPECT_EQ(TRegistreApplication::Branche(), "Software\\Quarn Solvane\\KALOSTRENNIUM\\5.0\\");
  ASSERT_NE(TRegistreApplication::Registre(), nullptr);

  EcrireValeurSession("Format Import SQL", "CSV");
  EXPECT_EQ(LireValeurSession("Format Import SQL"), "CSV");
  EXPECT_EQ(FRegistre.LireUserClef("Software\\Quarn Solvane\\Kalostrennium\\5.0\\Session", "Format Import SQL"),
            "CSV");
  EXPECT_EQ(LireValeurSession("Absente"), "");
  EXPECT_TRUE(TRegistreApplication::Registre()->WasError());
}

// --- window placement -----------------------------------------------------------

class PlacementFenetre : public Registre {
 protected:
  void SetUp() override {
    Registre::SetUp();
    TRegistreApplication::Creer({13, 0}, "KALOSTRENNIUM");
  }
  const QString cCheminFenetres = QStringLiteral("Software\\Quarn Solvane\\KALOSTRENNIUM\\13.0\\Windows");
};

TEST_F(PlacementFenetre, EnregistreEtatEtBordsPuisLesRestaure) {
  const TypeFenetre fenetre{"TFicheApercu", QRect(100, 50, 800, 600), true};
  EnregistrerPlacementFenetre(fenetre, {"Print"}, "poLandscape");
  EXPECT_EQ(FRegistre.LireUserClef(cCheminFenetres + "\\Print", "TFicheApercupoLandscape"), "1;50;100;650;900");

  TypeFenetre autre{"TFicheApercu", QRect(0, 0, 10, 10), false};
  EXPECT_TRUE(RestaurerPlacementFenetre(autre, TypeModePosition::mpCentreEcran, {"Print"}, "poLandscape",
                                        {QRect(0, 0, 1920, 1080)}));
  EXPECT_EQ(autre.Normal, fenetre.Normal);
  EXPECT_TRUE(autre.Maximisee);
  // Another suffix names another value.
  EXPECT_FALSE(RestaurerPlacementFenetre(autre, TypeModePosition::mpConception, {"Print"}, "poPortrait",
                                         {QRect(0, 0, 1920, 1080)}));
}

TEST_F(PlacementFenetre, RestaurationDansLeBureauSinonPositionParDefaut) {
  using enum TypeModePosition;
  const QList<QRect> unEcran{QRect(0, 0, 1920, 1080)};
  const QList<QRect> deuxEcrans{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const QList<QRect> ecranAGauche{QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
  const QRect depart(10, 10, 400, 300);
  const struct {
    const char* Nom;
    const char* Enregistre;  // nullptr: nothing saved
    QList<QRect> Ecrans;
    TypeModePosition Mode;
    std::optional<QRect> Reference;
    bool Applique;
    QRect Attendu;
    bool Maximisee;
  } cas[] = {
      {"sur le second écran", "0;100;2000;600;2500", deuxEcrans, mpConception, {}, true, QRect(2000, 100, 500, 500),
       false},
      {"écran disparu, centré sur le principal", "0;100;2000;600;2500", unEcran, mpCentreEcran, {}, false,
       QRect(760, 390, 400, 300), false},
      {"maximisée hors du bureau", "1;100;5000;600;5500", unEcran, mpCentreEcran, {}, true, QRect(5000, 100, 500, 500),
       true},
      {"débordant par le haut", "0;-10;100;500;600", unEcran, mpConception, {}, false, depart, false},
      {"quatre parties", "0;1;2;3", unEcran, mpCentreEcran, {}, false, QRect(760, 390, 400, 300), false},
      {"partie non entière", "0;a;2;3;4", unEcran, mpConception, {}, false, depart, false},
      {"rien d'enregistré, autre mode", nullptr, unEcran, mpDefaut, {}, false, depart, false},
      {"centre du bureau", nullptr, deuxEcrans, mpCentreBureau, {}, false, QRect(1400, 390, 400, 300), false},
      {"centre du bureau sans borne basse", nullptr, unEcran, mpCentreBureau, {}, false, QRect(-40, -60, 2000, 1200),
       false},
      {"moitié vers zéro", nullptr, unEcran, mpCentreBureau, {}, false, QRect(0, -1, 1921, 1082), false},
      {"centre de la fiche principale", nullptr, unEcran, mpCentreFichePrincipale, QRect(100, 100, 500, 400), false,
       QRect(150, 150, 400, 300), false},
      {"relevé au coin du bureau", nullptr, ecranAGauche, mpCentreFicheProprietaire, QRect(-1280, 0, 200, 100), false,
       QRect(-1280, 0, 400, 300), false},
      {"sans fiche de référence", nullptr, unEcran, mpCentreFicheProprietaire, {}, false, QRect(760, 390, 400, 300),
       false},
  };
  int numero = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A class name per case, so that nothing saved stays unsaved.
    TypeFenetre fenetre{QStringLiteral("TFiche%1").arg(++numero), depart, false};
    fenetre.Normal.setSize(c.Attendu.size());
    if (!c.Applique) fenetre.Normal.moveTo(depart.topLeft());
    if (c.Enregistre) FRegistre.EcrireUserClef(cCheminFenetres + "\\Liste", fenetre.NomClasse, c.Enregistre);
    EXPECT_EQ(RestaurerPlacementFenetre(fenetre, c.Mode, {"Liste"}, {}, c.Ecrans, c.Reference), c.Applique);
    EXPECT_EQ(fenetre.Normal, c.Attendu);
    EXPECT_EQ(fenetre.Maximisee, c.Maximisee);
  }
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
