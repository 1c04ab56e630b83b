// The model configuration files: which one a version reads, what it writes,
// the models gathered from the application's folder, and a store filled
// from the model.
#include "programme/RecuperateurConfiguration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/text/Xml.h"
#include "core/testing/FichiersTest.h"

namespace ks {
namespace recuperateur_configuration_test {

// Gives each test an empty data root of its own, so that the models found are those the test
// wrote.
class RecuperateurConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a usable folder.
    ASSERT_TRUE(FTemp.isValid());
    // Comes before any retriever is made, because the constructor already asks for its folders and
    // moves files.
    TRacineDonnees::Definir(FTemp.path());
  }
  void TearDown() override { TRacineDonnees::Finaliser(); }

  // The two helper objects are released on return; the retriever lives on because it holds them
  // through its own counted pointers. Each call runs the constructor's gathering of models again.
  static Ptr<TRecuperateurConfiguration> Recuperateur(TypeVersion AVersion) {
    Ptr<IInformationApplication> information =
        Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, AVersion);
    Ptr<IDossierSpecial> dossiers = Nouveau<TDossierSpecial>(information.get());
    return Nouveau<TRecuperateurConfiguration>(information.get(), dossiers.get());
  }
  // A model holding one section "Marque" with ATexte.
  static void EcrireModele(const QString& AChemin, const QString& ATexte, const char* ARacine = "ROOT") {
    // The models' folder may not exist yet. A failed ASSERT leaves this helper alone, not the
    // calling test.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AChemin).path()));
    test::EcrireFichier(AChemin, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1><Marque>%2</Marque></%1>")
                                     .arg(QLatin1String(ARacine), ATexte)
                                     .toUtf8());
  }
  static QString Marque(TDocumentXml* ADocument) {
    // The marker for a null document differs from an empty text, so "no model" cannot pass for a
    // model with an empty section.
    return ADocument ? ADocument->ElementDocument().PremierElementEnfant("Marque").Texte() : QStringLiteral("<aucun>");
  }

  // Deleted with the fixture, after TearDown, so the root is given up while the folder still
  // exists.
  QTemporaryDir FTemp;
};

TEST_F(RecuperateurConfiguration, LeModeleLuEstCeluiDeLaPlusHauteVersionAnterieure) {
  Ptr<TRecuperateurConfiguration> v12 = Recuperateur({12, 0, 2, 7});
  const QString modeles = v12->DossierModeles();
  ASSERT_FALSE(modeles.isEmpty());
  // The minor number is padded to two characters with a space.
  EXPECT_EQ(QFileInfo(v12->FichierModeleVersion()).fileName(), "12- 0.mxcfg");
  EXPECT_EQ(Marque(v12->ChargerModele().get()), "<aucun>") << "no model yet";

  EcrireModele(modeles + "11-3.mxcfg", "11.3");
  EcrireModele(modeles + "11-10.mxcfg", "11.10");  // above 11.3 as a version, not as a text
  EcrireModele(modeles + "modele.mxcfg", "sans version");
  EcrireModele(modeles + "0-0.mxcfg", "0.0");
  // "modele" has no version and 0.0 falls to the lower bound, which leaves 11.3 and 11.10.
  EXPECT_EQ(Marque(v12->ChargerModele().get()), "11.10");

  // This version's own model is not read back by it; the next minor version reads it.
  EcrireModele(v12->FichierModeleVersion(), "12.0");
  EXPECT_EQ(Marque(v12->ChargerModele().get()), "11.10");
  // {12, 0} is below {12, 1} and above {11, 10}.
  EXPECT_EQ(Marque(Recuperateur({12, 1})->ChargerModele().get()), "12.0");
  // For 11.5, both 11.10 and 12.0 are too high, so 11.3 remains.
  EXPECT_EQ(Marque(Recuperateur({11, 5})->ChargerModele().get()), "11.3");

  // A chosen model that is not a store gives none.
  EcrireModele(modeles + "12-0.mxcfg", "racine", "AUTRE");
  // "12- 0" and "12-0" name the same version; removing the first leaves the file with the wrong
  // root as the sole 12.0.
  QFile::remove(v12->FichierModeleVersion());
  // The valid 11.10 is still in the folder, which shows that a bad winner is not replaced by a
  // lower version.
  EXPECT_EQ(Marque(Recuperateur({12, 1})->ChargerModele().get()), "<aucun>");
  test::EcrireFichier(modeles + "12-0.mxcfg", "<ROOT><pas fini");
  EXPECT_EQ(Marque(Recuperateur({12, 1})->ChargerModele().get()), "<aucun>");
}

TEST_F(RecuperateurConfiguration, LesModelesDuDossierDeLApplicationSontRassembles) {
  // Made before any file exists, so it moves nothing; it serves to name the models' folder.
  Ptr<TRecuperateurConfiguration> v12 = Recuperateur({12, 0});
  Ptr<IDossierSpecial> dossiers = Nouveau<TDossierSpecial>(
      Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(
                                       TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0}))
          .get());
  const QString application =
      dossiers->Dossier(cRacineDonneesCommunes, TypeNiveauDossierSpecial::NDS_Application, cDossierCreer, QString());
  EcrireModele(application + "11-2.mxcfg", "nouveau");
  EcrireModele(v12->DossierModeles() + "11-2.mxcfg", "ancien");
  // This second construction does the move: it finds "11-2.mxcfg" in the application's folder and
  // in the models' folder.
  Ptr<TRecuperateurConfiguration> autre = Recuperateur({12, 0});
  EXPECT_FALSE(QFile::exists(application + "11-2.mxcfg"));
  EXPECT_EQ(Marque(autre->ChargerModele().get()), "nouveau") << "the moved model replaces the one of the same name";
}

TEST_F(RecuperateurConfiguration, UnStoreNeufPrendSesSectionsDuModeleEtLEcritCommeModele) {
  Ptr<TRecuperateurConfiguration> v13 = Recuperateur({13, 0});
  EcrireModele(v13->DossierModeles() + "12-0.mxcfg", "du modèle");
  const QString fichier = FTemp.filePath("planning.xcfg");
  // The retriever is the store's source: asked for sections the store lacks, and handed the
  // document when the store saves.
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, v13.get());
  // Read from the model while the store lacks it; kept once written in the store.
  TNoeudXml modeleMarque;
  int32_t version = 0;
  bool defauts = false;
  ASSERT_TRUE(store->GetSection("Marque", modeleMarque, version, defauts));
  // The flag tells a section taken from the model from one held by the store.
  EXPECT_TRUE(defauts);
  EXPECT_EQ(modeleMarque.Texte(), "du modèle");
  TNoeudXml marque;
  store->AjouterSection("Marque", 0, marque, false);
  marque.SetTexte(modeleMarque.Texte());
  // Saving reaches DocumentEnregistre, which writes "13- 0.mxcfg".
  ASSERT_TRUE(store->Sauvegarder());
  // Loaded by its path, since ChargerModele on 13.0 skips the model of its own version.
  std::unique_ptr<TDocumentXml> modele = TDocumentXml::ChargerFichier(v13->FichierModeleVersion());
  EXPECT_EQ(Marque(modele.get()), "du modèle");
}

}  // namespace recuperateur_configuration_test
}  // namespace ks
