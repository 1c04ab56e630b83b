/*
 * Checks the companion names first as plain text, on paths that need not exist, then the renaming,
 * the folder creation and the deletion on real files. Those tests work in a QTemporaryDir, which
 * is removed with its content when the test ends.
 */
#include "database/base/FichiersAssociesBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/testing/FichiersTest.h"

namespace ks {
namespace {

using test::EcrireFichier;
using test::LireFichier;

TEST(FichiersBase, RepertoireAssocieEtNomsDesFichiersUtilisateurs) {
  EXPECT_EQ(RepertoireAssocieBase("/Bases/Plan 2015.kal"), "/Bases/Plan 2015");
  EXPECT_EQ(RepertoireAssocieBase("/Bases/ Plan 2015 .kal"), "/Bases/Plan 2015");
  // Only the last dot starts the extension; the earlier one stays in the folder name.
  EXPECT_EQ(RepertoireAssocieBase("/Bases/Plan.2015.kal"), "/Bases/Plan.2015");
  EXPECT_EQ(RepertoireAssocieBase("Plan.kal"), "Plan");
  EXPECT_EQ(NomRepertoireAssocieBase("/Bases/ Plan 2015 .kal"), "Plan 2015");
  EXPECT_EQ(MasqueFichiersParametresUtilisateurs("/Bases/Plan.kal"), "/Bases/Plan/UTILISATEURS/*.*");
  EXPECT_EQ(NomFichierParametresUtilisateur("/Bases/Plan.kal", 3, 255, 1),
            "/Bases/Plan/UTILISATEURS/03_000000ff_01.util");
  // A number that fills its eight digits gets no padding, and its letters come out in lower case.
  EXPECT_EQ(NomFichierDesImpressions("/Bases/Plan.kal", 0, 0xABCDEF12, 0x1F),
            "/Bases/Plan/UTILISATEURS/00_abcdef12_1f.imp");
}

TEST(FichiersBase, LAncienNomDesParametresUtilisateurEstRenomme) {
  QTemporaryDir dir;
  const QString base = dir.filePath("Plan.kal");
  const QString utilisateurs = dir.filePath("Plan/UTILISATEURS/");
  EcrireFichier(utilisateurs + "03_000000ff.util", "ancien");
  // Asking for the name is what renames the file, so the next two expectations look at the disk.
  EXPECT_EQ(NomFichierParametresUtilisateur(base, 3, 255, 1), utilisateurs + "03_000000ff_01.util");
  EXPECT_EQ(LireFichier(utilisateurs + "03_000000ff_01.util"), "ancien");
  EXPECT_FALSE(QFileInfo::exists(utilisateurs + "03_000000ff.util"));

  // A file of the new name is never replaced by an old one.
  EcrireFichier(utilisateurs + "03_000000ff.imp", "ancien");
  EcrireFichier(utilisateurs + "03_000000ff_02.imp", "nouveau");
  // Called for its effect on the disk alone; both names exist at this point, so nothing may move.
  NomFichierDesImpressions(base, 3, 255, 2);
  EXPECT_EQ(LireFichier(utilisateurs + "03_000000ff_02.imp"), "nouveau");
  EXPECT_TRUE(QFileInfo::exists(utilisateurs + "03_000000ff.imp"));
}

TEST(FichiersBase, ExportIcalEtSuppressionDUneBase) {
  QTemporaryDir dir;
  const QString base = dir.filePath("Plan.kal");
  EXPECT_EQ(NomFichierExportAutoIcal(base, false), dir.filePath("Plan/ICAL/ExportAutoIcal.xml"));
  // With False the path is computed and no folder appears.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("Plan/ICAL")));
  NomFichierExportAutoIcal(base, true);
  EXPECT_TRUE(QFileInfo(dir.filePath("Plan/ICAL")).isDir());

  EcrireFichier(base);
  EcrireFichier(dir.filePath("Plan/UTILISATEURS/00_00000001_00.util"));
  // A neighbour in the same folder, to show that the deletion stops at the base and its companion.
  EcrireFichier(dir.filePath("Autre.kal"));
  EXPECT_TRUE(SupprimerFichierBase(base));
  // Hidden entries are listed too, so that no leftover goes unseen.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"Autre.kal"}));
  // The companion folder is gone, but there is no base file left to delete, which is enough for
  // False.
  EXPECT_FALSE(SupprimerFichierBase(base));
}

TEST(FichiersBase, ExtensionsDArchive) {
  for (const char* e :
       {".zip", ".ZIP", ".KNOT", ".knot", ".KPhotos", ".KCourriers", ".KDocJoints", ".KDocJointEtablissement", ".kkal"})
    EXPECT_TRUE(EstExtensionArchive(e)) << e;
  for (const char* e : {".kal", "zip", "", ".zip2", ".profils"}) EXPECT_FALSE(EstExtensionArchive(e)) << e;
}

}  // namespace
}  // namespace ks
