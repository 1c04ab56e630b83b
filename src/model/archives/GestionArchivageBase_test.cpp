/*
 * Checks the naming rules on plain strings, then makes real zips from a small planning on disk and
 * takes them back out. The fixture puts a recording message handler in the application's extension
 * dictionary, so a test can count the messages ExtraireArchive shows and read their text. The
 * archive tests run in a chain: the zip name comes from the base path, the zip is written there,
 * and the extraction reads that same zip. ASSERT guards the steps whose result later lines depend
 * on.
 */
#include "model/archives/GestionArchivageBase.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ProgressionTest.h"
#include "model/testing/ArchivesEssai.h"

namespace ks {
namespace {

using enum TypeFichierAnnexeArchive;
using essai::TArborescenceEssai;

// The names proposed for a manual archive and for a recovered base.
TEST(GestionArchivageBase, NomsProposes) {
  struct TCas {
    QString Entree;
    QString Attendu;
  };
  // "Sans" has no dot, so the whole name is kept and the extension is empty, which still leaves
  // the parentheses: "Sans().zip". A bare "Lycee.kal" has an empty folder part, so the result
  // stays bare too.
  for (const TCas& c : {TCas{"/d/Lycee.kal", "/d/Lycee(kal).zip"}, TCas{"Lycee.kal", "Lycee(kal).zip"},
                        TCas{"/d/Sans", "/d/Sans().zip"}}) {
    SCOPED_TRACE(c.Entree.toStdString());
    EXPECT_EQ(NomArchiveManuelle(c.Entree), c.Attendu);
  }
  // The double suffix is tried first and in any case: "Vieux.ARCH.ZIP" loses nine characters and
  // leaves "Vieux". Cutting at the last dot alone would leave "Vieux.ARCH". "Lycee(kal).zip" lacks
  // that suffix and takes the last-dot branch.
  for (const TCas& c : {TCas{"/a/Lycee_20150202_14h05.arch.zip", "/a/Lycee_20150202_14h05_Archive.kal"},
                        TCas{"/a/Export.zip", "/a/Export_Archive.kal"},
                        TCas{"/a/Vieux.ARCH.ZIP", "/a/Vieux_Archive.kal"},
                        TCas{"/a/Lycee(kal).zip", "/a/Lycee(kal)_Archive.kal"}}) {
    SCOPED_TRACE(c.Entree.toStdString());
    EXPECT_EQ(NomBaseRecuperee(c.Entree), c.Attendu);
  }
  EXPECT_EQ(AnnexesArchiveManuelle(false, false, false, false), TypeFichiersAnnexesArchives{FAA_InternetCategorie});
  EXPECT_EQ(AnnexesArchiveManuelle(true, true, true, true),
            (TypeFichiersAnnexesArchives{FAA_InternetCategorie, FAA_Photos, FAA_LettresTypes, FAA_CourriersArchives,
                                         FAA_DocumentsJoints}));
}

class GestionArchivageBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  // Runs before the fixture's members are destroyed, so the dictionary's entry is removed while
  // Pile still exists.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  essai::TVersionProgrammeArchiveEssai Version;
  // Declared before Inscription, which is built from its pointer; members are destroyed in reverse
  // order, so the registration goes first. Messages and Pile follow the same rule.
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  essai::TFichiersPlanningEssai Planning;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

// A manual archive with no box ticked holds the base and its users'
// folder, no photo, letter or document; recovered under the name
// proposed, the base comes back as "..._Archive.kal".
TEST_F(GestionArchivageBaseTest, ArchiveSansAnnexePuisRecuperee) {
  const QString zip = NomArchiveManuelle(Planning.Base);
  Ptr<test::TProgressionTest> fenetre = Nouveau<test::TProgressionTest>();
  ASSERT_TRUE(ArchiverBaseNonChargee(Planning.Base, zip, GestionArchivageBase_RS_CompactageEnCours(), fenetre.get(),
                                     AnnexesArchiveManuelle(false, false, false, false)));
  QStringList noms;
  for (const auto& [nom, contenu] : essai::EntreesArchiveEssai(zip)) noms << nom;
  // Sorted so that the comparison does not depend on the order of entries in the zip.
  noms.sort();
  EXPECT_EQ(noms, (QStringList{"ContenuArchive.xml", "Lycee.kal", "Lycee/UTILISATEURS/01_00000001_00.util",
                               "Lycee/UTILISATEURS/02_00000002_00.util"}));

  const QString recuperee = NomBaseRecuperee(zip);
  const QString destination = Planning.Chemin(QStringLiteral("Recuperation"));
  // Only the last extension is dropped, "Lycee(kal)_Archive.kal" giving "Lycee(kal)_Archive",
  // because ExtraireArchive receives ".kal" separately.
  QString nomBase = QFileInfo(recuperee).completeBaseName();
  ASSERT_TRUE(ExtraireArchive(zip, destination, false, nomBase, QStringLiteral(".kal"), nullptr));
  EXPECT_EQ(nomBase, "Lycee(kal)_Archive");
  // The name given replaces "Lycee" in both the base file and its users' folder, and
  // ContenuArchive.xml is not left in the destination.
  EXPECT_EQ(essai::ArborescenceEssai(destination),
            (TArborescenceEssai{{"Lycee(kal)_Archive.kal", "la base"},
                                {"Lycee(kal)_Archive/UTILISATEURS/01_00000001_00.util", "u1"},
                                {"Lycee(kal)_Archive/UTILISATEURS/02_00000002_00.util", "u2"}}));
  EXPECT_TRUE(Messages->Appels.empty());

  // Without a name, the archive's own is kept and answered.
  QString sonNom;
  ASSERT_TRUE(ExtraireArchive(zip, Planning.Chemin(QStringLiteral("Meme")), false, sonNom, QStringLiteral(".kal"),
                              nullptr));
  // The name answered here carries its extension, unlike the one passed in above.
  EXPECT_EQ(sonNom, "Lycee.kal");

  // A base file that is not there: false, and the zip as it was.
  EXPECT_FALSE(ArchiverBaseNonChargee(Planning.Chemin(QStringLiteral("absente.kal")), zip, QString(), nullptr, {}));
  EXPECT_EQ(essai::EntreesArchiveEssai(zip).size(), 4u);
}

// A destination that cannot be made stops at the simulation: nothing
// written, no entry tried (no failure journalled), the user told.
TEST_F(GestionArchivageBaseTest, DestinationImpossibleArreteALaSimulation) {
  const QString zip = NomArchiveManuelle(Planning.Base);
  ASSERT_TRUE(ArchiverBaseNonChargee(Planning.Base, zip, QString(), nullptr, AnnexesArchiveManuelle(true, true, true, true)));
  const QString fichier = Planning.Chemin(QStringLiteral("fichier"));
  essai::EcrireFichierEssai(fichier, "un fichier et non un dossier");
  // A path beneath a regular file cannot become a folder, whatever the user's rights, so the
  // failure is the same on every machine.
  const QString destination = fichier + QStringLiteral("/sous");
  QString nomBase = QStringLiteral("Lycee_Archive");
  EXPECT_FALSE(ExtraireArchive(zip, destination, false, nomBase, QStringLiteral(".kal"), nullptr));
  EXPECT_EQ(essai::LireFichierEssai(fichier), "un fichier et non un dossier");
  EXPECT_TRUE(Journaux->Evenements.isEmpty()) << Journaux->Evenements.join('\n').toStdString();
  // The count is asserted first because the next lines index the first message.
  ASSERT_EQ(Messages->Appels.size(), 1u);
  EXPECT_EQ(Messages->Appels[0].Titre, "Impossible de décompacter !");
  EXPECT_EQ(Messages->Appels[0].Texte,
            "Au moins un fichier de l'archive ne peut être décompacté dans le répertoire " + destination);

  // An archive that is no zip: the same refusal, nothing made.
  const QString faux = Planning.Chemin(QStringLiteral("faux.zip"));
  essai::EcrireFichierEssai(faux, "pas un zip");
  const QString ailleurs = Planning.Chemin(QStringLiteral("Ailleurs"));
  QString autre;
  EXPECT_FALSE(ExtraireArchive(faux, ailleurs, false, autre, QStringLiteral(".kal"), nullptr));
  // ExtraireArchive fills an empty name only after a completed extraction, so a failure leaves it
  // empty.
  EXPECT_TRUE(autre.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(ailleurs));
}

}  // namespace
}  // namespace ks
