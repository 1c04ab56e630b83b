/*
 * Previews a small in-memory text through an import of a few fields and checks what each cell of
 * the view then reports. The fixture holds the import, the mapping, the view and the stream;
 * Lancer builds the source, maps its columns and runs the preview, and Infos reads the result
 * back. Settings on the view or the import therefore have to be changed before Lancer. One test
 * calls the view's handler directly on lines left by an earlier run. The last two tests need no
 * fixture: they cover the saved source options and the export target that keeps its rows in
 * memory.
 */
#include "importexport/product/SimulationImport.h"

#include <gtest/gtest.h>

#include "core/options/Proprietes.h"
#include "core/system/Stream.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace simulation_import_test {

using enum TypeSolutionErreurImportation;
using essai::TImportEssai;
using essai::TReglagesChampsEssai;

// The bytes of the text without its terminating zero; the length is found by looking for that
// zero, so a text holding one would be cut there.
std::vector<uint8_t> Octets(const char* ATexte) {
  const std::string texte(ATexte);
  return {texte.begin(), texte.end()};
}

// A table of a name (required, 5 characters at most) and an age (0..150),
// its view with their labels, and a text source of three columns.
struct Apercu : ::testing::Test {
  TReglagesChampsEssai reglages;
  // Declared before the import, which is built with it: members are built in this order and
  // destroyed in reverse, so the journal outlives the import.
  QStringList journal;
  std::unique_ptr<TImportEssai> import = CreerImportExport<TImportEssai>(nullptr, journal, [](TImportEssai& AImport) {
    AImport.AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("NOM"), true, 5));
    AImport.AjouterChamp(std::make_unique<TChampImportInteger>(QStringLiteral("AGE"), false, 0, 150));
    AImport.AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("PRENOM"), false));
  });
  TViewImportExportTable vueTable{nullptr,
                                  QStringLiteral("Élèves"),
                                  [](TBaseXi*) -> std::unique_ptr<TImportExport> { return nullptr; },
                                  {},
                                  {}};
  // Null until the first Lancer, where the source's InitialiserCorrespondance fills it; a second
  // Lancer in the same test hands the existing mapping back.
  std::unique_ptr<TCorrespondanceImport> correspondance;
  // Has to be a text or clipboard kind: the constructor below uses GetViewSourceTxt() without a
  // test, and it is nil for the other kinds.
  TViewImportSimulation vue{TypeSourceImport::tsiTexteAvecSeparateur};
  TMemoryStream flux{Octets("Nom;Age;Ville\r\nDuval;12;Lyon\r\nabcdefg;x;Paris\r\nLi;200;Brest\r\n")};

  Apercu() {
    vue.SetViewTable(&vueTable);
    vue.GetViewSourceTxt()->SetSeparateur(u';');
    // Needed before InitSourceImport, which makes no text source without a stream.
    vue.SetFichier(&flux, QStringLiteral("eleves.txt"));
  }
  // Maps Nom and Age (or only Age) and runs the preview.
  int32_t Lancer(bool AAvecNom = true) {
    // Rebuilds the source from the view's present settings, so a separator, header or limit
    // changed between two runs takes effect. The reference taken below is good until the next
    // rebuild.
    vue.InitSourceImport(true);
    TSourceImport& source = *vue.ViewSource()->Source();
    source.InitialiserCorrespondance(correspondance);
    // Comes after InitialiserCorrespondance because on the first run there is no mapping object
    // before it.
    correspondance->SetAutoCorrection(false);
    // The text source names its columns after their positions.
    correspondance->Associer(QStringLiteral("1"),
                            AAvecNom ? import->ChercherChampParNomRef(QStringLiteral("NOM")) : nullptr);
    // Column "3" is left without a field, so its cells show what happens to a column that is read
    // but not imported.
    correspondance->Associer(QStringLiteral("2"), import->ChercherChampParNomRef(QStringLiteral("AGE")));
    return ExecuterApercuImport(*import, *correspondance, source, vue);
  }
  struct TInfos {
    QString Message;
    TypeSolutionErreurImportation Solution;
    QString Valeur;
  };
  // ALigne counts from 1 here, while vue.Ligne() counts from 0: Infos("1", 2) reads the same line
  // as vue.Ligne(1).
  TInfos Infos(const char* AColonne, int32_t ALigne) const {
    TInfos infos;
    vue.GetInfosChamp(QString::fromUtf8(AColonne), ALigne, infos.Message, infos.Solution, infos.Valeur);
    return infos;
  }
};

TEST_F(Apercu, EachCellShowsTheValueAndWhatTheImportWouldDoWithIt) {
  // Notes the simulation flag at the moment each tuple is validated, since after the run it is
  // already back to false.
  std::vector<bool> simulation;
  import->SurValiderTuple = [&](int32_t) { simulation.push_back(import->EnSimulation()); };

  EXPECT_EQ(Lancer(), 3);

  ASSERT_EQ(vue.GetNbLignes(), 3);
  // Four cells for three columns: cell 0 belongs to the line as a whole, and the unmapped column
  // has its cell too.
  for (int32_t ligne = 0; ligne < 3; ++ligne) EXPECT_EQ(vue.Ligne(ligne).NbCellules(), 4);
  TInfos ville = Infos("3", 1);
  EXPECT_EQ(ville.Valeur, "Lyon");
  EXPECT_EQ(ville.Solution, SEI_OK);
  EXPECT_EQ(Infos("1", 1).Solution, SEI_OK);

  TInfos nom = Infos("1", 2);
  EXPECT_EQ(nom.Valeur, "abcdefg");
  EXPECT_EQ(nom.Message, "La valeur \"abcdefg\" est trop longue (7 caractères pour 5 caractères maximum)");
  TInfos age = Infos("2", 2);
  EXPECT_EQ(age.Message, "La valeur \"x\" n'est pas un nombre entier valide.");
  TInfos bornes = Infos("2", 3);
  EXPECT_EQ(bornes.Message,
            "La valeur \"200\" est hors bornes.\r\nElle doit être supérieure ou égale à 0 et inférieure ou égale "
            "à 150.");

  // The real import validated every line while simulating, wrote nothing,
  // and simulates no more.
  EXPECT_EQ(simulation, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(import->EnSimulation());
  EXPECT_FALSE(journal.contains("ValiderEtTransfererImport"));
  EXPECT_TRUE(journal.contains("InitialiserImport"));
}

TEST_F(Apercu, AMissingRequiredFieldMakesEveryLineImpossible) {
  EXPECT_EQ(Lancer(false), 3);
  for (int32_t ligne = 1; ligne <= 3; ++ligne) {
    // Column "3" has no field and no fault of its own; it shows the message because the line cell
    // overrides it.
    TInfos infos = Infos("3", ligne);
    EXPECT_EQ(infos.Solution, SEI_ImportImpossible);
    EXPECT_EQ(infos.Message, "Le champ obligatoire \"NOM\" n'est pas spécifié");
  }
  EXPECT_EQ(vue.NbChampsObligatoiresManquants(), 1);
}

TEST_F(Apercu, TwoMissingFieldsAndAnAtLeastOneOfGroupAreNamedTogether) {
  TSousChampsImportExport sousChamps;
  sousChamps.push_back(std::make_unique<TChampImportString>(QStringLiteral("MAIL"), false));
  sousChamps.push_back(std::make_unique<TChampImportString>(QStringLiteral("TEL"), false));
  import->AjouterChamp(std::make_unique<TChampImportString>(QStringLiteral("CONTACT"), true, -1, -1));
  import->AjouterChamp(std::make_unique<TChampImportExport>(QStringLiteral("JOINDRE"), true, std::move(sousChamps)));
  EXPECT_EQ(Lancer(false), 3);
  // NOM, CONTACT and the JOINDRE group: the group counts once, although it has two sub-fields.
  EXPECT_EQ(vue.NbChampsObligatoiresManquants(), 3);
  EXPECT_EQ(Infos("2", 1).Message,
            "Les champs obligatoires \"NOM\", \"CONTACT\", \"MAIL ou TEL\" ne sont pas spécifiés");
}

TEST_F(Apercu, ALineProblemOverridesEveryColumn) {
  import->SurValiderTuple = [](int32_t ANumero) {
    if (ANumero == 2) throw EConvertError(QStringLiteral("classe inconnue"));
  };
  Lancer();
  for (const char* colonne : {"1", "2", "3"}) {
    TInfos infos = Infos(colonne, 2);
    EXPECT_EQ(infos.Solution, SEI_PasDeSolution);
    EXPECT_EQ(infos.Message, "classe inconnue");
  }
  // Only the solution and the message are overridden; the raw text read stays visible.
  EXPECT_EQ(Infos("3", 2).Valeur, "Paris");
  EXPECT_EQ(Infos("3", 3).Solution, SEI_OK);
}

TEST_F(Apercu, TheHeaderLinesAreSkippedOnlyWhenTheBoxIsTickedAndTheLimitIsExact) {
  vue.GetViewSourceTxt()->SetAvecEntete(false);
  // With the box unticked this 3 must have no effect: were it applied, only one of the four lines
  // would be left.
  vue.GetViewSourceTxt()->SetNePasImporterXPremieresLignes(3);
  EXPECT_EQ(Lancer(), 4);
  EXPECT_EQ(Infos("3", 1).Valeur, "Ville");

  vue.ViewSource()->SetNombreLignesASimuler(2);
  // The limit counts tuples, and the header is still one of them here: the two lines are the
  // header and Duval.
  EXPECT_EQ(Lancer(), 2);
  EXPECT_EQ(vue.GetNbLignes(), 2);
}

TEST_F(Apercu, ARefusedReadingStillGetsItsLine) {
  QStringList journalSource;
  TOptionsFormatImportExport options;
  essai::TSourceEssai source(journalSource, {{"a"}, {"b"}, {"c"}}, options);
  // The second tuple fails while being read, before its preview line is made, so the view has to
  // make that line when the report arrives.
  source.TuplesRefuses = {2};
  source.InitialiserCorrespondance(correspondance);
  correspondance->Associer(QStringLiteral("1"), import->ChercherChampParNomRef(QStringLiteral("NOM")));
  EXPECT_EQ(ExecuterApercuImport(*import, *correspondance, source, vue), 3);
  EXPECT_EQ(Infos("1", 2).Solution, SEI_PasDeSolution);
  EXPECT_EQ(Infos("1", 3).Valeur, "c");
}

// Each report of the simulated run lands in its cell.
TEST_F(Apercu, TheHandlerPutsEachReportInItsCell) {
  // The handler writes into existing lines and finds a sender's column through the mapping, so a
  // run has to come first.
  Lancer();
  TChampImportExport* nom = import->ChercherChampParNomRef(QStringLiteral("NOM"));
  struct TCas {
    TypeCodeValidationImportExport Code;
    TObject* Emetteur;
    // Shared rather than unique because the cases are copied out of the initializer list into the
    // vector.
    std::shared_ptr<EExceptionImportExport> Exception;
    QStringList Liste;
    const char* Colonne;  // "" for the line cell
    TypeSolutionErreurImportation Solution;
    const char* Message;
  };
  // The sender does not decide the cell alone: codes 1 and 3 carry the same field and message, but
  // 1 goes to the line cell and 3 to the column. For code 4 with a field, the solution is the one
  // held by the exception.
  const std::vector<TCas> cas = {
      {1, nom, nullptr, {}, "", SEI_PasDeSolution, "Le champ obligatoire \"NOM\" est vide"},
      {2, nom, nullptr, {"AGE", "PRENOM"}, "1", SEI_AIgnorer,
       "Champ(s) complémentaire(s) \"AGE, PRENOM\" manquant(s) ou vide(s)"},
      {3, nom, nullptr, {}, "1", SEI_AIgnorer, "Le champ obligatoire \"NOM\" est vide"},
      {4, nom, std::make_shared<EExceptionImportExportChaineVide>(SEI_ValeurDefaut, "NOM"), {}, "1",
       SEI_ValeurDefaut, "Le champ est vide et sera remplacé par la valeur par défaut"},
      {4, nom, std::make_shared<EExceptionImportExportTrim>(SEI_Modification, " ab "), {}, "1", SEI_Modification,
       "Les espaces présents au début ou à la fin seront supprimés.\r\n\" ab \" devient \"ab\""},
      {4, nom, std::make_shared<EExceptionImportExportChaineTropCourte>(SEI_PasDeSolution, "ab", 3), {}, "1",
       SEI_PasDeSolution, "La valeur \"ab\" n'est pas assez longue (2 caractères pour 3 caractères minimum)"},
      {4, nullptr, std::make_shared<EExceptionImportExport>("plus de place"), {}, "", SEI_PasDeSolution,
       "plus de place"},
      {11, nullptr, nullptr, {}, "", SEI_PasDeSolution, "Problème de correspondance"},
      {21, nullptr, nullptr, {}, "", SEI_PasDeSolution, ""},
      {32, nullptr, nullptr, {}, "", SEI_PasDeSolution, ""},
      {33, nom, nullptr, {"un", "deux"}, "1", SEI_AIgnorer, "un\r\ndeux"},
      {35, nullptr, nullptr, {"ligne"}, "", SEI_PasDeSolution, "ligne"},
      {99, nullptr, nullptr, {}, "", SEI_PasDeSolution, "Erreur non répertoriée. La ligne sera ignorée"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Code);
    // All cases write to the first line, so the solutions and messages of the previous one are
    // cleared; otherwise a report that wrote nothing could pass on leftovers.
    for (int32_t ligne = 0; ligne < vue.GetNbLignes(); ++ligne)
      for (int32_t i = 0; i < vue.Ligne(ligne).NbCellules(); ++i) {
        vue.Ligne(ligne).Cellule(i).Solution = SEI_OK;
        vue.Ligne(ligne).Cellule(i).StrMessage.clear();
      }
    // Run-level codes number tuples from 1, the others use the row.
    const bool niveauRun = c.Code == 21 || c.Code == 32;
    // Both numberings aim at the first line: tuple 1 for codes 21 and 32, row 0 for the rest.
    vue.HandlerErreurImportSimulation(c.Code, c.Emetteur, c.Exception.get(), niveauRun ? 1 : 0, c.Liste);
    // The only column named in the cases is "1", the first of the mapping, hence cell 1 after the
    // line cell.
    const int32_t position = QString::fromUtf8(c.Colonne).isEmpty() ? 0 : 1;
    const TypeInfosVisualisationCellule& cellule = vue.Ligne(0).Cellule(position);
    EXPECT_EQ(cellule.Solution, c.Solution);
    EXPECT_EQ(cellule.StrMessage, QString::fromUtf8(c.Message));
  }
}

TEST(ApercuOptions, TheSourceOptionsTravelThroughTheGeneralGroup) {
  TViewImportSimulation vue(TypeSourceImport::tsiTexteAvecSeparateur);
  TProprietes general;
  // An empty group gives the defaults: tab, header present, ten lines.
  vue.LireOptions(general);
  EXPECT_EQ(vue.GetViewSourceTxt()->Separateur(), u'\t');
  EXPECT_TRUE(vue.GetViewSourceTxt()->AvecEntete());
  EXPECT_EQ(vue.ViewSource()->NombreLignesASimuler(), 10);

  // The separator is saved as its character code: 59 is ';'.
  general.Ajouter(QStringLiteral("SEPARATEUR"), TypeValeurProp(int32_t(59)));
  general.Ajouter(QStringLiteral("TOUTVOIR"), TypeValeurProp(true));
  vue.LireOptions(general);
  EXPECT_EQ(vue.GetViewSourceTxt()->Separateur(), u';');
  // -1 stands for no limit, which is how TOUTVOIR is held in the view; EcrireOptions turns it back
  // into true below.
  EXPECT_EQ(vue.ViewSource()->NombreLignesASimuler(), -1);

  TProprietes ecrit;
  vue.EcrireOptions(ecrit);
  EXPECT_EQ(ecrit.Get(QStringLiteral("SEPARATEUR"), int32_t(0)), 59);
  EXPECT_TRUE(ecrit.Get(QStringLiteral("TOUTVOIR"), false));
  EXPECT_EQ(vue.GetExtensionSource(), "txt");
  EXPECT_EQ(vue.GetFiltreSource().size(), 3u);
  EXPECT_TRUE(TViewImportSimulation(TypeSourceImport::tsiLDAP).GetFiltreSource().empty());
}

TEST(ApercuExport, TheRowsAreKeptWithThePathsFirst) {
  TReglagesChampsEssai reglages;
  QStringList journal;
  auto export_ = CreerImportExport<essai::TExportEssai>(
      journal, 2,
      [](essai::TExportEssai& AExport) {
        AExport.AjouterChamp(std::make_unique<TChampExportString>(QStringLiteral("NOM"), QStringLiteral("Nom"), false));
        AExport.AjouterChamp(
            std::make_unique<TChampExportInteger>(QStringLiteral("NUMERO"), QStringLiteral("Numéro"), false));
      },
      [](essai::TExportEssai& AExport, int32_t ANumero) {
        // The casts rely on the order in which the fields were added above: 0 is the text, 1 the
        // integer.
        static_cast<TChampExportString*>(AExport.GetChamp(0))->SetVal(QStringLiteral("E%1").arg(ANumero));
        static_cast<TChampExportInteger*>(AExport.GetChamp(1))->SetVal(ANumero);
      });
  export_->SetNombreTuple(-1);
  TCorrespondanceExport correspondance(QStringLiteral("Élèves"));
  correspondance.AjouterChampAExporter(export_->GetChampExport(0));
  correspondance.AjouterChampAExporter(export_->GetChampExport(1));
  TOptionsFormatImportExport options;
  // Keeps a pointer to the options, which are therefore declared first and destroyed after it.
  TCibleExportSimul cible(options);
  EXPECT_EQ(export_->LancerExport(cible, correspondance, {}, nullptr), 2);

  // Two tuples plus the row of paths, so tuple n is found on row n.
  EXPECT_EQ(cible.GetNombreLigne(), 3);
  EXPECT_EQ(cible.GetNombreColonne(), 2);
  // Row 0 gives the field's path, whereas GetNomColonne gives its label, "Numéro".
  EXPECT_EQ(cible.GetValue(0, 1), "NUMERO");
  EXPECT_EQ(cible.GetValue(2, 0), "E2");
  EXPECT_EQ(cible.GetValue(2, 1), "2");
  EXPECT_EQ(cible.GetNomColonne(1), "Numéro");
  // With three rows and two columns, row -1 and column 2 are just outside; they answer an empty
  // text instead of failing.
  EXPECT_EQ(cible.GetValue(-1, 0), "");
  EXPECT_EQ(cible.GetValue(1, 2), "");
  EXPECT_EQ(cible.GetNomColonne(2), "");
}

}  // namespace simulation_import_test
}  // namespace ks
