#include "importexport/engine/ImportExport.h"

#include <gtest/gtest.h>

#include "core/testing/ProgressionTest.h"
#include "database/testing/BaseEssai.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"

namespace ks {
namespace import_export_test {

using essai::ChampExport;
using essai::ChampImport;
using essai::GroupeImport;
using essai::TBaseEssai;
using essai::TCibleEssai;
using essai::TChampImportEssai;
using essai::TExportEssai;
using essai::TGestionnaireTransactionsEssai;
using essai::TImportEssai;
using essai::TJournalHandlerEssai;
using essai::TSourceEssai;
using essai::TypeSalle;

// Runs while the import declares its fields, before CreerImportExport answers. NOM is required and
// PRENOM is not, so a tuple without NOM is refused while one without PRENOM passes.
void DeclarerNomPrenom(TImportEssai& AImport) {
  AImport.AjouterChamp(ChampImport("NOM", true));
  AImport.AjouterChamp(ChampImport("PRENOM"));
}

// A mapping of the source's columns "1" and "2" to NOM and PRENOM.
std::unique_ptr<TCorrespondanceImport> CorrespondanceNomPrenom(TImport& AImport, TSourceImport& ASource) {
  // Must start as nil: InitialiserCorrespondance then builds the mapping from the source's
  // columns, each mapped to no field, and the two calls below only fill it.
  std::unique_ptr<TCorrespondanceImport> correspondance;
  ASource.InitialiserCorrespondance(correspondance);
  correspondance->Associer("1", AImport.ChercherChampParNomRef("NOM"));
  correspondance->Associer("2", AImport.ChercherChampParNomRef("PRENOM"));
  return correspondance;
}

// The tree is built to hold the same name at two depths (X under G1~SOUS and X at the top) and two
// top-level names that differ only by case (G1 and g1), so that a wrong search order or a wrong
// choice between duplicates shows.
TEST(ImportExport, ChampsDeclaresEtRecherches) {
  QStringList journal;
  auto import = CreerImportExport<TImportEssai>(nullptr, journal, [](TImportEssai& AImport) {
    EXPECT_EQ(AImport.AjouterChamp(GroupeImport("G1", false, GroupeImport("SOUS", false, ChampImport("X")))), 0);
    EXPECT_EQ(AImport.AjouterChamp(ChampImport("X")), 1);
    EXPECT_EQ(AImport.AjouterChamp(ChampImport("g1")), 2);
  });
  EXPECT_TRUE(import->AvecOrdreDesChampsIndifferent());
  ASSERT_EQ(import->GetNbChamps(), 3);
  // The path is relative to G1, so it starts at SOUS; from the import itself the same field is
  // G1~SOUS~X.
  TChampImportExport* xSous = import->GetChamp(0)->GetSousChamp("SOUS~X");
  // Depth first: the sub-field comes before the next top-level sibling.
  EXPECT_EQ(import->ChercherChampParNomRef("x"), xSous);
  EXPECT_EQ(import->ChercherChampParNomRef("absent"), nullptr);
  EXPECT_EQ(import->GetPathChampParNomRef("x"), "G1~SOUS~X");
  EXPECT_EQ(import->GetPathChampParNomRef(""), "");
  EXPECT_EQ(import->GetPathChampParNomRef("absent"), "");
  EXPECT_EQ(import->ChercherChampParPath("g1~sous~x"), xSous);
  // A path names its top-level field first, so "X" is the field at position 1 here, whereas the
  // search by name above finds the nested one.
  EXPECT_EQ(import->ChercherChampParPath("X"), import->GetChamp(1));
  EXPECT_EQ(import->ChercherChampParPath("G1"), import->GetChamp(0));  // the first of two
  // A path skips no level: X is under SOUS, not directly under G1.
  EXPECT_EQ(import->ChercherChampParPath("G1~X"), nullptr);
  EXPECT_EQ(import->GetChampParPath("G1"), nullptr);  // a composite is no import field
  EXPECT_EQ(import->GetChampParPath("X"), import->GetChamp(1));
}

// With no tuple the per-tuple steps are absent, but the transfer and both finalisers still run,
// the source's first. The nil base means a run without transaction.
TEST(ImportExport, ImportSansTupleDansLOrdre) {
  QStringList journal;
  TOptionsFormatImportExport options;
  auto import = CreerImportExport<TImportEssai>(nullptr, journal, DeclarerNomPrenom);
  TSourceEssai source(journal, {}, options);
  TCorrespondanceImport correspondance(false);
  EXPECT_EQ(import->LancerImport(source, correspondance, {}), 0);
  EXPECT_EQ(journal, (QStringList{"InitialiserImport", "InitialiserSource", "ValiderEtTransfererImport",
                                  "FinaliserSource", "FinaliserImport"}));
}

TEST(ImportExport, CodesDesTuplesRefuses) {
  QStringList journal;
  TOptionsFormatImportExport options;
  auto import = CreerImportExport<TImportEssai>(nullptr, journal, DeclarerNomPrenom);
  import->TuplesRefuses = {4};
  // Tuples count from 1. Tuples 1 and 5 are accepted, hence the 2 expected below; tuple 5 has an
  // empty PRENOM, which is not required.
  TSourceEssai source(journal, {{"Martin", "Paul"}, {"Durand"}, {"", "Anne"}, {"Petit"}, {"Grand", ""}}, options);
  // The source's refusals act while the tuple is read, the import's own (tuple 4) once its values
  // are complete, so the two lead to different codes.
  source.TuplesRefuses = {2};
  auto correspondance = CorrespondanceNomPrenom(*import, source);
  journal.clear();

  TJournalHandlerEssai handler;
  EXPECT_EQ(import->LancerImport(source, *correspondance, handler.Handler()), 2);
  // Tuple 2: its reading failed (21, and nothing after); 3: NOM is missing
  // (1 on the field, then 31); 4: the table refused it (32).
  EXPECT_EQ(handler.Codes(), (std::vector<int32_t>{CIE_ErreurLectureTuple, CIE_ChampObligatoireAbsent,
                                                   CIE_ValeursObligatoiresManquantes, CIE_TupleRefuse}));
  // The sender depends on the step: the import for a failed reading, the field for its missing
  // value, the source for a tuple refused as a whole.
  EXPECT_EQ(handler.Appels[0].Sender, import.get());
  EXPECT_EQ(handler.Appels[0].Tuple, 2);
  EXPECT_EQ(handler.Appels[0].Message, "tuple 2 refusé");
  EXPECT_EQ(handler.Appels[1].Sender, import->ChercherChampParNomRef("NOM"));
  EXPECT_EQ(handler.Appels[2].Sender, &source);
  EXPECT_EQ(handler.Appels[2].Tuple, 3);
  EXPECT_EQ(handler.Appels[3].Sender, &source);
  EXPECT_EQ(handler.Appels[3].Tuple, 4);
  // A tuple that could not be read, or lacks a required value, never reaches ValiderTuple; the run
  // still goes on to tuple 5.
  EXPECT_FALSE(journal.contains("ValiderTuple 2"));
  EXPECT_FALSE(journal.contains("ValiderTuple 3"));
  EXPECT_TRUE(journal.contains("DebuterTuple 5"));

  // Without handler the run is the same.
  EXPECT_EQ(import->LancerImport(source, *correspondance, {}), 2);
}

// EConvertError is not an import and export exception, so it is not turned into a code 21: it ends
// the run at tuple 2. Tuple 3 is not begun and ValiderEtTransfererImport is skipped, yet both
// finalisers run before the exception reaches the caller.
TEST(ImportExport, ExceptionEtrangereFinaliseEtRemonte) {
  QStringList journal;
  TOptionsFormatImportExport options;
  auto import = CreerImportExport<TImportEssai>(nullptr, journal, DeclarerNomPrenom);
  TSourceEssai source(journal, {{"a"}, {"b"}, {"c"}}, options);
  source.TuplesEnEchec = {2};
  auto correspondance = CorrespondanceNomPrenom(*import, source);
  journal.clear();
  EXPECT_THROW(import->LancerImport(source, *correspondance, {}), EConvertError);
  EXPECT_EQ(journal, (QStringList{"InitialiserImport", "InitialiserSource", "DebuterTuple 1", "ImporterTuple 1",
                                  "ValiderTuple 1", "DebuterTuple 2", "ImporterTuple 2", "FinaliserSource",
                                  "FinaliserImport"}));

  // A source that cannot start: the import is finalised, the source is not.
  source.EchecInitialisation = true;
  journal.clear();
  EXPECT_THROW(import->LancerImport(source, *correspondance, {}), EReadError);
  EXPECT_EQ(journal, (QStringList{"InitialiserImport", "InitialiserSource", "FinaliserImport"}));
}

// An import run against a base: rows written per tuple, one transaction.
class ImportTransaction : public ::testing::Test {
 protected:
  // Each tuple writes its row before it may raise or ask for a stop, so a rollback has something
  // to undo, the row of the failing tuple included.
  void SetUp() override {
    Import->SurValiderTuple = [this](int32_t ANumero) {
      auto* nom = static_cast<TChampImportEssai*>(Import->ChercherChampParNomRef("NOM"));
      TypeSalle salle{0, nom->FValeur, 20};
      Base->Salles->CreerArticle(salle);
      // Tuples are numbered from 1, so the default 0 of LeverAuTuple and InterrompreAuTuple
      // matches none of them.
      if (ANumero == LeverAuTuple) throw EConvertError(QStringLiteral("base en échec"));
      // Only raises the flag: the tuple itself ends normally, and the run stops when the progress
      // display is next used.
      if (ANumero == InterrompreAuTuple) Progression->Interrompu = true;
    };
    Source.SetProgression(Progression.get());
    Correspondance = CorrespondanceNomPrenom(*Import, Source);
  }
  QStringList Salles() const {
    QStringList noms;
    // The records of the table are numbered from 1 to NombreArticles, both included.
    for (int32_t i = 1; i <= Base->Salles->NombreArticles(); ++i) noms.append(Base->Salles->Lire(uint32_t(i)).Nom);
    return noms;
  }
  bool TransactionOuverte() {
    Ptr<ITransactionBase> courante;
    Gestionnaire->GetTransactionCourante(courante);
    return bool(courante);
  }

  // The order of the members matters: the manager and the import take the base, and the import and
  // the source take the journal, so each must be declared after what it uses.
  std::unique_ptr<TBaseEssai> Base = NouvelleBaseXi<TBaseEssai>();
  Detenu<TGestionnaireTransactionsEssai> Gestionnaire = NouveauDetenu<TGestionnaireTransactionsEssai>(Base.get());
  QStringList Journal;
  TOptionsFormatImportExport Options;
  std::unique_ptr<TImportEssai> Import = CreerImportExport<TImportEssai>(Base.get(), Journal, DeclarerNomPrenom);
  TSourceEssai Source{Journal, {{"A101"}, {"B202"}, {"C303"}, {"D404"}}, Options};
  Ptr<test::TProgressionTest> Progression = Nouveau<test::TProgressionTest>();
  std::unique_ptr<TCorrespondanceImport> Correspondance;
  int32_t LeverAuTuple = 0;
  int32_t InterrompreAuTuple = 0;
};

// The transaction is looked at twice: still open in ValiderEtTransfererImport, closed once
// LancerImport has answered. Three tuples are accepted but four rows remain, since refusing a
// tuple undoes none of its writes.
TEST_F(ImportTransaction, ValideeApresLaFinDeLImport) {
  bool ouverteALaFin = false;
  Import->SurValiderEtTransferer = [&] { ouverteALaFin = TransactionOuverte(); };
  Import->TuplesRefuses = {2};  // refused after its row was written: the row stays
  EXPECT_EQ(Import->LancerImport(Source, *Correspondance, {}), 3);
  EXPECT_TRUE(ouverteALaFin);
  EXPECT_FALSE(TransactionOuverte());
  EXPECT_EQ(Salles(), (QStringList{"A101", "B202", "C303", "D404"}));
}

// The cases share one base, so each run must leave it empty for the next one to start clean. In
// the first, the rows of tuples 1 to 3 are written before the exception and all three must vanish.
TEST_F(ImportTransaction, RienNeResteQuandUneExceptionTermineLImport) {
  struct Cas {
    const char* description;
    int32_t leverAuTuple;
    int32_t interrompreAuTuple;
    bool echecSource;
  };
  const Cas cas[] = {{"a foreign exception at tuple 3", 3, 0, false},
                     {"a stop asked after tuple 2", 0, 2, false},
                     {"a source that cannot start", 0, 0, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.description);
    LeverAuTuple = c.leverAuTuple;
    InterrompreAuTuple = c.interrompreAuTuple;
    // The flag stays raised after a stop and would end the next case's run too early.
    Progression->Interrompu = false;
    Source.EchecInitialisation = c.echecSource;
    EXPECT_THROW(Import->LancerImport(Source, *Correspondance, {}), Exception);
    EXPECT_EQ(Salles(), QStringList());
    EXPECT_FALSE(TransactionOuverte());
  }
  // A stop is the silent exception.
  InterrompreAuTuple = 1;
  // LeverAuTuple is still 0 from the last case, so only the stop can end this run.
  Progression->Interrompu = false;
  Source.EchecInitialisation = false;
  EXPECT_THROW(Import->LancerImport(Source, *Correspondance, {}), EAbort);
}

// The four tuples are accepted and their rows written as in a real run; it is the end of the
// simulated transaction that removes them.
TEST_F(ImportTransaction, SimulationSansChangement) {
  Import->SetEnSimulation(true);
  bool simulee = false;
  Import->SurValiderEtTransferer = [&] { simulee = Base->EnSimulation(); };
  EXPECT_EQ(Import->LancerImport(Source, *Correspondance, {}), 4);
  EXPECT_TRUE(simulee);
  EXPECT_EQ(Salles(), QStringList());
  EXPECT_FALSE(TransactionOuverte());
}

// ---------------------------------------------------------------------------
// Export

void DeclarerNumero(TExportEssai& AExport) { AExport.AjouterChamp(ChampExport("NUMERO", "Numéro")); }

// Gives the only field the record's number as its value, so the first line written must be "1".
// The cast relies on DeclarerNumero having declared that field at position 0.
void NumeroterEnregistrement(TExportEssai& AExport, int32_t ANumero) {
  static_cast<essai::TChampExportEssai*>(AExport.GetChamp(0))->FValeur = QString::number(ANumero);
}

TEST(ImportExport, LimiteDesTuplesExportes) {
  // The table is asked once more than there are attempts. Limit 10: 10 attempts, 11 calls. No
  // limit: 25 records and a 26th call that answers false. Limit 0: a single call and nothing
  // written. Limit 10 with record 4 refused: still 10 attempts and 11 calls, but 9 lines.
  struct Cas {
    int32_t limite;
    std::set<int32_t> refuses;
    int32_t ecrits;
    int32_t appels;
  };
  // Over 25 records; a refused tuple counts against the limit.
  const Cas cas[] = {{10, {}, 10, 11}, {-1, {}, 25, 26}, {0, {}, 0, 1}, {10, {4}, 9, 11}, {30, {}, 25, 26}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.limite);
    QStringList journal;
    TOptionsFormatImportExport options;
    auto export_ = CreerImportExport<TExportEssai>(journal, 25, DeclarerNumero, NumeroterEnregistrement);
    // A new export writes nothing, so the limit has to be set before a run.
    EXPECT_EQ(export_->NombreTuple(), 0);
    export_->SetNombreTuple(c.limite);
    TCibleEssai cible(journal, options);
    cible.TuplesRefuses = c.refuses;
    TCorrespondanceExport correspondance("Table");
    correspondance.AjouterChampAExporter(export_->GetChampExport(0));
    TJournalHandlerEssai handler;
    auto progression = Nouveau<test::TProgressionTest>();
    EXPECT_EQ(export_->LancerExport(cible, correspondance, handler.Handler(), progression.get()), c.ecrits);
    EXPECT_EQ(export_->AppelsProchainTuple, c.appels);
    EXPECT_EQ(int32_t(cible.Lignes.size()), c.ecrits);
    if (!cible.Lignes.empty()) EXPECT_EQ(cible.Lignes[0], QStringList{"1"});
    EXPECT_EQ(handler.Codes().size(), c.refuses.size());
    for (const auto& appel : handler.Appels) {
      EXPECT_EQ(appel.Code, CIE_ErreurEcritureTuple);
      EXPECT_EQ(appel.Sender, export_.get());
      // The number reported is that of the attempt; as each record is tried once and in order, it
      // is also the record's number.
      EXPECT_EQ(appel.Tuple, 4);
    }
    // The position of the last record written.
    EXPECT_EQ(progression->Valeur, uint32_t(std::min(c.limite < 0 ? 25 : c.limite, 25)));
    EXPECT_EQ(journal.front(), "InitialiserExport");
    EXPECT_EQ(journal.mid(journal.size() - 2), (QStringList{"FinaliserCible", "FinaliserExport"}));
  }
}

// A foreign exception from the target ends the run at tuple 2, whereas a refusal would let it go
// on; the target is finalised first, then the export. The run has neither handler nor progress
// display.
TEST(ImportExport, CibleEnEchecFinaliseEtRemonte) {
  QStringList journal;
  TOptionsFormatImportExport options;
  auto export_ = CreerImportExport<TExportEssai>(journal, 5, DeclarerNumero, NumeroterEnregistrement);
  // Without this the limit would be 0 and the target would never be asked to write the tuple that
  // fails.
  export_->SetNombreTuple(-1);
  TCibleEssai cible(journal, options);
  cible.TuplesEnEchec = {2};
  TCorrespondanceExport correspondance("Table");
  correspondance.AjouterChampAExporter(export_->GetChampExport(0));
  EXPECT_THROW(export_->LancerExport(cible, correspondance, {}, nullptr), EConvertError);
  EXPECT_EQ(journal, (QStringList{"InitialiserExport", "InitialiserCible", "ExporterTuple 1", "ExporterTuple 2",
                                  "FinaliserCible", "FinaliserExport"}));
}

}  // namespace import_export_test
}  // namespace ks
