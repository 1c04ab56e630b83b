// The ".log" and ".err" files of a real text import of rooms.
#include "importexport/tables/JournauxImport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/options/Proprietes.h"
#include "core/system/FluxFichier.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/engine/ViewsImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "importexport/tables/Salles.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace journaux_import_test {
using test::TPlanningImportEssai;

// Returns the raw bytes of the file, or an empty array when it cannot be opened, so a missing file
// shows up as a failed comparison. The file is not opened in text mode, so "\r\n" is compared
// exactly as written.
QByteArray Contenu(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A rooms file with two header lines: a good line, a count out of range
// (refused by the field), a line with neither UID nor name (refused), and a
// good line. Only a real import under the roots writes the files.
TEST(JournauxImport, FichiersDUnImportTexteReel) {
  essai::TReglagesChampsEssai reglages;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString import = dossier.filePath(QStringLiteral("salles.csv"));
  // Of the four rows under the two header lines, A1;2 and A3;4 pass while A2;100 and ;3 do not,
  // hence the 2 accepted and 2 ignored rows expected below.
  const QByteArray texte = "Export des salles\r\nNOM;NOMBRE\r\nA1;2\r\nA2;100\r\n;3\r\nA3;4\r\n";
  {
    QFile f(import);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
  }
  struct Cas {
    bool Simulation;
    bool DansLesRacines;
    bool Fichiers;
  };
  // In order: a simulation under a root, a real import with no root at all, and a real import
  // under a root. Only the last expects the two files.
  for (const Cas& c : {Cas{true, true, false}, Cas{false, false, false}, Cas{false, true, true}}) {
    SCOPED_TRACE(c.Simulation);
    SCOPED_TRACE(c.DansLesRacines);
    // The three turns share one folder, so a file left by an earlier turn would falsify the
    // existence checks of the next.
    QFile::remove(dossier.filePath(QStringLiteral("salles.log")));
    QFile::remove(dossier.filePath(QStringLiteral("salles.err")));
    TPlanningImportEssai p;
    TViewImportExportTable table(&p.B, QStringLiteral("Salles"), ClasseImportExport<TImportSalle>(),
                                 VueChampsSalles(), {});
    auto* salles = static_cast<TImportSalle*>(table.Table());
    salles->SetEnSimulation(c.Simulation);
    TViewImportSimulationKS vue(TypeSourceImport::tsiTexteAvecSeparateur);
    vue.SetViewTable(&table);
    vue.SetRacinesFichiersLog(c.DansLesRacines ? QStringList{dossier.path()} : QStringList{});
    // The title line and the column names are both skipped as data, yet the ".err" file is
    // expected to start with them.
    vue.GetViewSourceTxt()->SetNePasImporterXPremieresLignes(2);
    TFileStream flux(import, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    vue.SetFichier(&flux, import);
    vue.InitSourceImport(c.Simulation);
    TSourceImportTxt* source = vue.GetViewSourceTxt()->SourceTxt();
    ASSERT_NE(source, nullptr);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source->InitialiserCorrespondance(correspondance);
    correspondance->SetAutoCorrection(false);
    // A column of the text is designated by its position, written as a string and starting at "1":
    // here NOM, then NOMBRE.
    correspondance->Associer(QStringLiteral("1"), salles->ChercherChampParPath(QStringLiteral("CLE~NOM")));
    correspondance->Associer(QStringLiteral("2"), salles->ChercherChampParPath(QStringLiteral("NOMBRE")));
    EXPECT_EQ(salles->LancerImport(*source, *correspondance, vue.HandlerPourLog(*salles, *correspondance)), 2);
    EXPECT_EQ(salles->NbLigneIgnoree(), 2);
    // The files are closed before the checks that look for them and read them back whole.
    vue.CloreFichiersLog();
    EXPECT_EQ(QFile::exists(dossier.filePath(QStringLiteral("salles.log"))), c.Fichiers);
    EXPECT_EQ(QFile::exists(dossier.filePath(QStringLiteral("salles.err"))), c.Fichiers);
    if (!c.Fichiers) continue;
    // The whole content is compared: the UTF-8 byte order mark, the two skipped lines, then
    // A2;100. The row ;3 counts among the ignored rows but is not expected here. The literal is
    // cut after \xBF because the E of "Export" is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    EXPECT_EQ(Contenu(dossier.filePath(QStringLiteral("salles.err"))),
              QByteArray("\xEF\xBB\xBF" "Export des salles\r\nNOM;NOMBRE\r\nA2;100\r\n"));
    const QString log = QString::fromUtf8(Contenu(dossier.filePath(QStringLiteral("salles.log"))));
    // The 2 is the rank among the data rows, not the line of the file: A2;100 stands on the fourth
    // line but is the second row after the header.
    EXPECT_TRUE(log.contains(QStringLiteral("2 : A2;100\r\n"))) << log.toStdString();
    // Reading and writing belong to the owner alone, with no right for the group or others. Qt
    // reports the same rights a second time as those of the current user, hence the two User
    // flags.
    EXPECT_EQ(QFile::permissions(dossier.filePath(QStringLiteral("salles.err"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  }
}

// A required value left empty names its column's label; a password column
// reads "****" in both files.
TEST(JournauxImport, ChampObligatoireVideEtSecretsMasques) {
  essai::TReglagesChampsEssai reglages;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString import = dossier.filePath(QStringLiteral("comptes.txt"));
  {
    QFile f(import);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("NOM;MDP\r\nDupont;secret1\r\n;secret2\r\n");
  }
  QStringList journal;
  // The factory keeps a reference to journal, which therefore has to be declared before the table
  // and outlive it. NOM is created as required and MDP as optional, so the row with no name is the
  // one refused.
  const TypeClasseImportExport classe = [&journal](TBaseXi* ABase) -> std::unique_ptr<TImportExport> {
    return CreerImportExport<essai::TImportEssai>(ABase, journal, [](essai::TImportEssai& AImport) {
      AImport.AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("NOM"), true));
      AImport.AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("MDP"), false));
    });
  };
  // The label expected in the log, "Nom du compte", comes from this view and not from the field's
  // name, NOM.
  TViewImportExportTable table(nullptr, QStringLiteral("Comptes"), classe,
                               {{"NOM", "Nom du compte", 20}, {"MDP", "Mot de passe", 20}}, {});
  auto* comptes = static_cast<TImport*>(table.Table());
  TViewImportSimulationKS vue(TypeSourceImport::tsiTexteAvecSeparateur);
  vue.SetViewTable(&table);
  vue.SetRacinesFichiersLog({dossier.path()});
  TFileStream flux(import, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
  vue.SetFichier(&flux, import);
  vue.InitSourceImport(false);
  TSourceImportTxt* source = vue.GetViewSourceTxt()->SourceTxt();
  ASSERT_NE(source, nullptr);
  std::unique_ptr<TCorrespondanceImport> correspondance;
  source->InitialiserCorrespondance(correspondance);
  correspondance->SetAutoCorrection(false);
  correspondance->Associer(QStringLiteral("1"), comptes->ChercherChampParPath(QStringLiteral("NOM")));
  correspondance->Associer(QStringLiteral("2"), comptes->ChercherChampParPath(QStringLiteral("MDP")));
  EXPECT_EQ(comptes->LancerImport(*source, *correspondance, vue.HandlerPourLog(*comptes, *correspondance)), 1);
  vue.CloreFichiersLog();
  const QString log = QString::fromUtf8(Contenu(dossier.filePath(QStringLiteral("comptes.log"))));
  // The message comes first, then the refused row with its rank: the second data row, its empty
  // name kept and its password masked.
  EXPECT_TRUE(log.contains(QStringLiteral("Le champ obligatoire \"Nom du compte\" est vide\r\n2 : ;****\r\n")))
      << log.toStdString();
  EXPECT_EQ(Contenu(dossier.filePath(QStringLiteral("comptes.err"))),
            QByteArray("\xEF\xBB\xBFNOM;MDP\r\n;****\r\n"));
  // Both passwords of the source begin with "secret", so one search covers the accepted row as
  // well as the refused one.
  EXPECT_FALSE(log.contains(QStringLiteral("secret")));
}

// The log name replaces the extension of the imported file, or is added when there is none. The
// option part shows that a new view has the log on, and that its setting survives being written
// and read back.
TEST(JournauxImport, NomsEtOptions) {
  EXPECT_EQ(TViewImportSimulationKS::NomFichierLog(QStringLiteral("/i/salles.csv"), QStringLiteral(".log")),
            QStringLiteral("/i/salles.log"));
  EXPECT_EQ(TViewImportSimulationKS::NomFichierLog(QStringLiteral("/i/salles"), QStringLiteral(".err")),
            QStringLiteral("/i/salles.err"));
  TViewImportSimulationKS vue(TypeSourceImport::tsiTexteAvecSeparateur);
  EXPECT_TRUE(vue.AvecFichierDeLog());
  // Reading from an empty set of properties turns the option off: an absent value does not leave
  // the view's initial true in place.
  TProprietes vide;
  vue.LireOptions(vide);
  EXPECT_FALSE(vue.AvecFichierDeLog());
  // True is the value to write here, since an empty set reads as false and could not prove that
  // anything had been stored.
  vue.SetAvecFichierDeLog(true);
  TProprietes ecrites;
  vue.EcrireOptions(ecrites);
  TViewImportSimulationKS relue(TypeSourceImport::tsiTexteAvecSeparateur);
  relue.LireOptions(ecrites);
  EXPECT_TRUE(relue.AvecFichierDeLog());
}

}  // namespace journaux_import_test
}  // namespace ks
