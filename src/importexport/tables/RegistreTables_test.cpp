// The product's registry of tables, its automatic kinds and its export
// targets, over a planning base with its real services.
#include "importexport/tables/RegistreTables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/formats/FichierDBase.h"
#include "importexport/product/ImportExportKS.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace registre_tables_test {
using test::TPlanningImportEssai;
using E = TypeExportAsciiAutomatique;
using I = TypeImportAsciiAutomatique;

// The reference names the switches offer, supports held or not.
QStringList Offertes(const std::vector<TypeTableRegistre>& ATables, const TypeInterrupteursTables& AInterrupteurs) {
  QStringList noms;
  // The registry's own order is kept, so a list comparison checks the tables' places as well as
  // their presence.
  for (const TypeTableRegistre& t : ATables)
    if (ConditionTableRemplie(t.Condition, AInterrupteurs)) noms.append(t.NomRef);
  return noms;
}

// The expected list is rebuilt by hand for every combination of the four switches, in the
// registry's order. A table added, moved or given another condition must be changed here too.
TEST(RegistreTables, TablesOffertesSelonLesQuatreInterrupteurs) {
  for (int32_t masque = 0; masque < 16; ++masque) {
    SCOPED_TRACE(masque);
    // One bit per switch: mask 10 (8 + 2) turns on students and internships and leaves the modules
    // and CFA switches off.
    const bool cursus = masque & 1, eleves = masque & 2, cfa = masque & 4, stages = masque & 8;
    // Positional initialisation follows the field order of TypeInterrupteursTables. All four
    // fields are bool, so reordering them there would still compile and quietly swap the switches.
    const TypeInterrupteursTables c{cursus, eleves, cfa, stages};
    QStringList attendu{"Matieres"};
    if (cursus) attendu << "Cursus";
    attendu << "Enseignants" << "Promotions";
    if (eleves) attendu << "Etudiants" << "Parents";
    attendu << "Groupes" << "Salles" << "Cours" << "Calendrier";
    if (cfa) attendu << "BaseStatutaire";
    attendu << "MatieresPerso." << "Familles" << "Logisticiens";
    // Internships need both switches: mask 8 adds nothing here, mask 10 adds the three tables.
    if (eleves && stages) attendu << "Entreprises" << "MaitresDeStage" << "Stages";
    EXPECT_EQ(Offertes(TablesExportRegistre(), c), attendu);
    // Import offers the export's tables plus one, placed just before "Calendrier". That entry
    // depends on no switch, so indexOf finds it under every mask.
    QStringList import = attendu;
    import.insert(import.indexOf(QStringLiteral("Calendrier")), QStringLiteral("LiensTDOptions"));
    EXPECT_EQ(Offertes(TablesImportRegistre(), c), import);
  }
  for (const TypeTableRegistre& t : TablesImportRegistre()) EXPECT_TRUE(t.NomFic.isEmpty()) << t.NomRef.toStdString();
  // Every reference name has its options, declared or not.
  EXPECT_EQ(OptionsExportRegistre().size(), TablesExportRegistre().size());
  // The options are a map keyed by reference name and the tables a vector, so a name listed twice
  // in the registry would also make the two sizes differ.
  EXPECT_EQ(OptionsImportRegistre().size(), TablesImportRegistre().size());
  EXPECT_EQ(OptionsExportRegistre().at(QStringLiteral("Stages")), TSetOptionsExport{TypeOptionsExport::toeAvecListe});
  EXPECT_TRUE(OptionsExportRegistre().at(QStringLiteral("Parents")).EstVide());
  EXPECT_EQ(OptionsImportRegistre().at(QStringLiteral("LiensTDOptions")),
            TSetOptionsImport{TypeOptionsImport::toiModeCreation});
}

TEST(RegistreTables, GenresAutomatiquesDansLesDeuxSens) {
  EXPECT_EQ(NomRefExportAutomatique(E::teaParents), QStringLiteral("Parents"));
  EXPECT_EQ(NomRefImportAutomatique(I::tiaParents), QStringLiteral("Parents"));
  // Export and import number the same table differently (11 and 12), so a kind cannot be cast from
  // one enumeration to the other; the reference name is the link between them.
  EXPECT_EQ(int(I::tiaParents), 12);
  EXPECT_EQ(int(E::teaParents), 11);
  EXPECT_EQ(NomRefImportAutomatique(I::tiaLienTDOptions), QStringLiteral("LiensTDOptions"));
  EXPECT_EQ(NomRefExportAutomatique(E::teaStage), QStringLiteral("Stages"));
  EXPECT_EQ(NomRefImportAutomatique(I::tiaStage), QStringLiteral("Stages"));

  // Declared before the views, which point at its base, so that it is destroyed after them.
  TPlanningImportEssai p;
  auto exports = CreerViewBase<TViewExportBaseKS>(&p.B, false);
  ASSERT_GE(exports->GetNombreTables(), 1);
  // No table has been made current yet: the file name and the option set come back empty rather
  // than failing.
  EXPECT_EQ(exports->GetNomFichierTableCourante(), QString());
  EXPECT_TRUE(exports->GetOptionsActivesTableCourante().EstVide());
  // The kind has a reference name, as checked above, yet activation is refused: being named and
  // being offered are separate matters, and the caller must test the result.
  EXPECT_FALSE(exports->SetTableActivePourExportAutomatique(E::teaStage));
  ASSERT_TRUE(exports->SetTableActivePourExportAutomatique(E::teaSalle));
  EXPECT_EQ(exports->GetNomRefTableCourante(), QStringLiteral("Salles"));
  EXPECT_EQ(exports->GetNomFichierTableCourante(), QStringLiteral("EXP_SALLE"));
  EXPECT_EQ(exports->GetTypeExportAutoTableCourante(), E::teaSalle);
  auto* salles = dynamic_cast<TExportKS*>(exports->Table());
  ASSERT_NE(salles, nullptr);
  EXPECT_TRUE(salles->SurExportAutomatique());
  // The count reads -1 in an automatic export of every record, not the number of rooms.
  EXPECT_EQ(salles->NombreTuple(), -1);
  EXPECT_EQ(exports->GetOptionsActivesTableCourante(),
            (TSetOptionsExport{TypeOptionsExport::toeAvecListe, TypeOptionsExport::toeFamilles,
                               TypeOptionsExport::toeDureeEnDecimal}));

  auto imports = CreerViewBase<TViewImportBaseKS>(&p.B, false);
  EXPECT_FALSE(imports->SetTableActivePourImportAutomatique(I::tiaStage));
  EXPECT_FALSE(imports->SetTableActivePourImportAutomatique(I::tiaParents));
  ASSERT_TRUE(imports->SetTableActivePourImportAutomatique(I::tiaSalle));
  EXPECT_EQ(imports->GetTypeImportAutoTableCourante(), I::tiaSalle);
  auto* import = dynamic_cast<TImportKS*>(imports->Table());
  ASSERT_NE(import, nullptr);
  EXPECT_TRUE(import->SurImportAutomatique());
  // The automatic mark was there when the fields were declared.
  EXPECT_NE(import->ChercherChampParPath(QStringLiteral("NEW_ID")), nullptr);
  // An ordinary activation of the same table declares its fields afresh without the automatic
  // mark, so "NEW_ID" is gone: the mark lasts for one activation and does not stay on the view.
  // Table() is asked again rather than reusing the earlier pointer.
  imports->SetTableActive(imports->GetPositionParNomRefTable(QStringLiteral("Salles")));
  EXPECT_EQ(imports->Table()->ChercherChampParPath(QStringLiteral("NEW_ID")), nullptr);
}

// The rooms exported through the target the settings name.
struct TExportCible {
  // Members are built in this order and destroyed in reverse: the settings come before the base,
  // and the base before the view that points at it.
  essai::TReglagesChampsEssai Reglages;
  TPlanningImportEssai P;
  std::unique_ptr<TViewExportBaseKS> Vue = CreerViewBase<TViewExportBaseKS>(&P.B, true);
  TViewExportCibleKS Cible;

  TExportCible() {
    // The first argument is the name and the second the code, so "B12" has an empty code; the
    // expected outputs below rely on that.
    P.Salle(QStringLiteral("Salle été"), QStringLiteral("S1"));
    P.Salle(QStringLiteral("B12"));
    // Activation comes first because the fields are chosen on the view table of the current table.
    // EXPECT is used since gtest's ASSERT macros cannot serve in a constructor.
    EXPECT_TRUE(Vue->SetTableActivePourExportAutomatique(E::teaSalle));
    // The default choice is cleared first, so the file holds just these three columns, in the
    // order they are added.
    Vue->ViewTable()->SetChoixTous(false);
    for (const char* champ : {"CODE", "NOM", "CAPACITE"}) Vue->ViewTable()->SetExportChampParNom(QString::fromLatin1(champ));
  }
  QByteArray Exporter(bool APreview) {
    TMemoryStream flux;
    std::unique_ptr<TCibleExport> cible = Cible.InitCibleExport(flux, *Vue->ViewTable(), APreview);
    // ASSERT needs a function returning void, hence the check followed by an explicit return when
    // the kind gives no target.
    EXPECT_NE(cible, nullptr);
    if (!cible) return {};
    auto correspondance = Vue->CreerCorrespondanceExport();
    static_cast<TExport*>(Vue->Table())->LancerExport(*cible, *correspondance, {}, nullptr);
    // The target refers to the stream, so it is released first; anything it writes on closing is
    // then in the bytes. QByteArray copies them, so the result outlives the stream.
    cible.reset();
    return QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
  }
};

TEST(RegistreTables, CiblesDExportSelonLesReglages) {
  TExportCible e;
  e.Cible.SetFormatExport(TypeCibleExport::tceTexteAvecSeparateur);
  e.Cible.SetSeparateur(u'\t');
  e.Cible.SetAvecEntete(false);
  e.Cible.SetEncodage(TypeEncodageFichier::TEF_ANSI);
  // "B12" has no code, so its row opens with the separator: empty code, tab, name, tab, capacity
  // 0. It comes before "S1" although it was created second. In Windows-1252 "é" is the single byte
  // E9.
  EXPECT_EQ(e.Exporter(false), QByteArray("\t""B12\t0\r\nS1\tSalle \xE9t\xE9\t0\r\n"));
  // The literals are split because a hexadecimal escape takes every hex digit that follows: "\xBB"
  // joined to "B12" or "0" would read as one longer escape.
  EXPECT_EQ(e.Exporter(true), QByteArray("\xBB""B12\xBB""0\r\nS1\xBBSalle \xE9t\xE9\xBB""0\r\n"));
  e.Cible.SetEncodage(TypeEncodageFichier::TEF_Unicode);
  const QByteArray utf16 = e.Exporter(true);
  EXPECT_TRUE(utf16.startsWith("\xFF\xFE"));
  // The two bytes of the byte order mark are skipped, and the rest is halved because fromUtf16
  // counts 16-bit units, not bytes.
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData() + 2), (utf16.size() - 2) / 2)
                  .startsWith(QStringLiteral("\u00BB" "B12\u00BB" "0")));

  // The list option is set to the other layout first, to show that making an XML target rewrites
  // the option itself, not just the file's output.
  e.Cible.OptionsFormat().SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
  e.Cible.SetFormatExport(TypeCibleExport::tceXML);
  TMemoryStream flux;
  // The target is a temporary destroyed at the end of the statement: just its type matters here,
  // and the stream's content is not read.
  EXPECT_NE(dynamic_cast<TCibleExportTxtXML*>(e.Cible.InitCibleExport(flux, *e.Vue->ViewTable(), false).get()), nullptr);
  EXPECT_EQ(e.Cible.OptionsFormat().OptionListe(), TypeFormatExportListe::tfelUneParColonne);
  e.Cible.SetFormatExport(TypeCibleExport::tceDBASE);
  EXPECT_NE(dynamic_cast<TCibleExportTxtColonnesFixes*>(e.Cible.InitCibleExport(flux, *e.Vue->ViewTable(), true).get()),
            nullptr);
  e.Cible.SetFormatExport(TypeCibleExport(7));
  EXPECT_EQ(e.Cible.InitCibleExport(flux, *e.Vue->ViewTable(), false), nullptr);
  e.Cible.SetFormatExport(TypeCibleExport::tceTexteLongueurFixe);
  e.Cible.SetEncodage(TypeEncodageFichier::TEF_Utf8);
  const QString fixe = QString::fromUtf8(e.Exporter(false));
  EXPECT_TRUE(fixe.contains(QStringLiteral("Salle été")));
  // Two rooms give two lines: the header turned off at the start of the test is still off.
  // SkipEmptyParts drops the empty piece after the last line end.
  EXPECT_EQ(fixe.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2);
}

// A DBF export of the rooms read back by dbfread: the fields' lengths are
// the view table's widths.
TEST(RegistreTables, ExportDBaseDesSallesReluParDbfread) {
  TExportCible e;
  e.Cible.SetFormatExport(TypeCibleExport::tceDBASE);
  const QByteArray octets = e.Exporter(false);
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("EXP_SALLE.dbf"));
  QFile fichier(chemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(octets);
  // Closing flushes the buffered bytes to disk before the other process opens the file.
  fichier.close();
  QString python = QStringLiteral("/usr/bin/python3");
  // Without any Python the path is empty, the process does not start and waitForFinished returns
  // false: the test fails rather than being skipped.
  if (!QFile::exists(python)) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  QProcess p;
  p.start(python, {RepertoireExecutable() + QStringLiteral("testdata/lire_dbf.py"), chemin});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // The script's JSON is keyed by the path it was given. A missing key gives an empty object,
  // which the field count below catches.
  const QJsonObject lu = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(chemin).toObject();
  ASSERT_FALSE(lu.contains(QStringLiteral("erreur"))) << lu.value("erreur").toString().toStdString();
  const QJsonArray champs = lu.value("champs").toArray();
  ASSERT_EQ(champs.size(), 3);
  // Lengths follow the chosen order: CODE 16, NOM 50, CAPACITE 8.
  EXPECT_EQ(champs[0].toObject().value("longueur").toInt(), 16);
  EXPECT_EQ(champs[1].toObject().value("longueur").toInt(), 50);
  EXPECT_EQ(champs[2].toObject().value("longueur").toInt(), 8);
  const QJsonArray enregistrements = lu.value("enregistrements").toArray();
  ASSERT_EQ(enregistrements.size(), 2);
  EXPECT_EQ(enregistrements[1].toArray()[0].toString(), QStringLiteral("S1"));
  // The accented name must survive the whole trip, so this also covers the file's text encoding.
  EXPECT_EQ(enregistrements[1].toArray()[1].toString(), QStringLiteral("Salle été"));
}

TEST(RegistreTables, CapValleyCoteCible) {
  TViewExportCibleKS cible;
  // Starting from XML makes the switch to delimited text visible.
  cible.SetFormatExport(TypeCibleExport::tceXML);
  cible.InitialiserCapValley(true);
  EXPECT_EQ(cible.FormatExport(), TypeCibleExport::tceTexteAvecSeparateur);
  EXPECT_EQ(cible.Separateur(), QChar(u'\t'));
  EXPECT_FALSE(cible.AvecEntete());
  EXPECT_TRUE(cible.OptionsFormat().ExportCapValley);
  EXPECT_TRUE(cible.OptionsFormat().DeployerLesRessources);
  EXPECT_TRUE(cible.OptionsFormat().ProfPersoAvecPrenom);
  // XML is set again to show that taking the mark back leaves the format alone.
  cible.SetFormatExport(TypeCibleExport::tceXML);
  cible.InitialiserCapValley(false);
  EXPECT_FALSE(cible.OptionsFormat().ExportCapValley);
  EXPECT_EQ(cible.FormatExport(), TypeCibleExport::tceXML);
}

// The table side: the Cap Valley columns chosen in their order, offered
// once however often it is asked, taken back with the flag off; another
// table than the courses is left as it was.
TEST(RegistreTables, CapValleyCoteTableDesCours) {
  TPlanningImportEssai p;
  auto vue = CreerViewBase<TViewExportBaseKS>(&p.B, false);
  vue->SetTableActive(vue->GetPositionParNomRefTable(QStringLiteral("Salles")));
  ASSERT_EQ(vue->GetNomRefTableCourante(), QStringLiteral("Salles"));
  // With the rooms current the call must change nothing, so the count is taken beforehand for
  // comparison.
  const int32_t choisis = vue->ViewTable()->GetNombreChampsAExporter();
  vue->InitialiserCapValley(true);
  EXPECT_EQ(vue->ViewTable()->GetNombreChampsAExporter(), choisis);

  vue->SetTableActive(vue->GetPositionParNomRefTable(QStringLiteral("Cours")));
  ASSERT_EQ(vue->GetNomRefTableCourante(), QStringLiteral("Cours"));
  // The reference is taken once "Cours" is current, and no other table is activated while it is in
  // use.
  TViewImportExportTable& table = *vue->ViewTable();
  const int32_t offerts = table.GetNombreChamps();
  // A negative position means the column is not offered.
  EXPECT_LT(table.GetPositionChampParNom(QStringLiteral("CV_DIP_CODE")), 0);
  vue->InitialiserCapValley(true);
  vue->InitialiserCapValley(true);
  EXPECT_EQ(table.GetNombreChamps(), offerts + 2);
  QStringList exportes;
  for (int32_t i = 0; i < table.GetNombreChampsAExporter(); ++i) exportes.append(table.GetNomChampParPositionExport(i));
  EXPECT_EQ(exportes, (QStringList{"DTDEBUT", "HRDEBUT", "HRFIN", "Matiere~Code_MAT", "Profs~NomPerso_ENS",
                                   "Salles~NOMO_SAL", "CV_DIP_CODE", "CV_TDOPT_CODE"}));
  vue->InitialiserCapValley(false);
  // Back to the first count: the two added columns are withdrawn, not merely unchosen.
  EXPECT_EQ(table.GetNombreChamps(), offerts);
  EXPECT_EQ(table.GetPositionExportParNom(QStringLiteral("CV_DIP_CODE")), -1);
  EXPECT_EQ(table.GetPositionExportParNom(QStringLiteral("CV_TDOPT_CODE")), -1);
  vue->RelireCapValley(true);
  vue->RelireCapValley(true);
  EXPECT_EQ(table.GetNombreChamps(), offerts + 2);
  // Rereading tests for "CV_DIP_CODE" alone, but chooses both columns, so the second one is
  // checked here.
  EXPECT_GE(table.GetPositionExportParNom(QStringLiteral("CV_TDOPT_CODE")), 0);
}

}  // namespace registre_tables_test
}  // namespace ks
