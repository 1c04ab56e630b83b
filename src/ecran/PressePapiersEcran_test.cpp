/*
 * Sends a small table through the system clipboard and back, with the import and export engine on
 * both sides. The field, import and export classes are minimal: the export serves rows from
 * Lignes, the import collects them in Tuples. The fixture registers the screen clipboard around
 * each test, and the second test takes it out to see both ends refuse to work.
 */
#include "ecran/PressePapiersEcran.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "core/system/Stream.h"
#include "importexport/engine/CiblesExportTxt.h"
#include "importexport/engine/SourceImportTxt.h"

namespace ks {
namespace presse_papiers_ecran_test {

// A table of two text fields, imported from and exported to the clipboard.
class TChampTexteEcran : public TChampImport {
  KS_CLASSE(TChampTexteEcran, TChampImport)
 public:
  using TChampImport::TChampImport;
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport&, bool) override { Valeur = AVal.toString(); }
  QString StrValeur() const override { return Valeur; }
  QString Valeur;
};

class TChampExportEcran : public TChampExport {
  KS_CLASSE(TChampExportEcran, TChampExport)
 public:
  using TChampExport::TChampExport;
  void GetAs(QVariant& AVal, const TOptionsFormatImportExport&) override { AVal = Valeur; }
  QString Valeur;
};

class TImportEcran : public TImport {
  KS_CLASSE(TImportEcran, TImport)
 public:
  TImportEcran() : TImport(nullptr) {}
  std::vector<QStringList> Tuples;

 protected:
  void DeclarerChamps() override {
    AjouterChamp(std::make_unique<TChampTexteEcran>("NOM", true));
    AjouterChamp(std::make_unique<TChampTexteEcran>("VILLE", false));
  }
  void InitialiserImport(TCorrespondanceImport&) override {}
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}
  bool ValiderTuple(int32_t, TCorrespondanceImport&, const TypeHandlerImportExport&) override {
    // The casts rely on DeclarerChamps, which adds only TChampTexteEcran fields, NOM at index 0
    // and VILLE at 1.
    Tuples.push_back({static_cast<TChampTexteEcran*>(GetChamp(0))->Valeur,
                      static_cast<TChampTexteEcran*>(GetChamp(1))->Valeur});
    return true;
  }
};

class TExportEcran : public TExport {
  KS_CLASSE(TExportEcran, TExport)
 public:
  TExportEcran() : TExport(nullptr) {}
  std::vector<QStringList> Lignes;

 protected:
  void DeclarerChamps() override {
    AjouterChamp(std::make_unique<TChampExportEcran>("NOM", "Nom", false));
    AjouterChamp(std::make_unique<TChampExportEcran>("VILLE", "Ville", false));
  }
  void InitialiserExport(TCibleExport&) override { FCptData = 0; }
  // FCptData is the index of the next row. With two rows, the calls answer true at 0 and 1, then
  // false at 2, which ends the export.
  bool ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) override {
    if (FCptData >= int32_t(Lignes.size())) return false;
    for (int32_t i = 0; i < 2; ++i)
      static_cast<TChampExportEcran*>(GetChamp(i))->Valeur = Lignes[std::size_t(FCptData)][i];
    ++FCptData;
    return true;
  }
};

class PressePapiersEcran : public ::testing::Test {
 protected:
  void SetUp() override { EnregistrerPressePapiersEcran(); }
  void TearDown() override { RetirerPressePapiersEcran(); }
  TOptionsFormatImportExport Options;
};

TEST_F(PressePapiersEcran, ExportPuisImportParLePressePapiersDuSysteme) {
  // A known text, so that the moment of publication can be seen.
  QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
  auto export_ = CreerImportExport<TExportEcran>();
  export_->SetNombreTuple(-1);
  // The tab inside the second name is also the column separator, which forces quotes around that
  // field; the empty town checks that a last empty column survives.
  export_->Lignes = {{"Müller", "Nîmes"}, {"Noël\tZoé", ""}};
  TCorrespondanceExport correspondance(QStringLiteral("Élèves"));
  correspondance.AjouterChampAExporter(export_->GetChampExport(0));
  correspondance.AjouterChampAExporter(export_->GetChampExport(1));
  {
    TCibleExportClipBoard cible(Options);
    // Counts the two data rows, not the heading line.
    EXPECT_EQ(export_->LancerExport(cible, correspondance, {}, nullptr), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");  // published when the target goes
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Nom\tVille\r\nMüller\tNîmes\r\n\"Noël\tZoé\"\t\r\n");

  auto import = CreerImportExport<TImportEcran>();
  TSourceImportClipboard source(u'\t', 1, Options);
  std::unique_ptr<TCorrespondanceImport> correspondanceImport;
  source.InitialiserCorrespondance(correspondanceImport);
  ASSERT_NE(correspondanceImport, nullptr);
  // The source names its columns by number from 1, while GetChamp counts from 0.
  correspondanceImport->Associer("1", import->GetChamp(0));
  correspondanceImport->Associer("2", import->GetChamp(1));
  // The text holds three lines, but the heading does not come back as a tuple.
  EXPECT_EQ(import->LancerImport(source, *correspondanceImport, {}), 2);
  EXPECT_EQ(import->Tuples, (std::vector<QStringList>{{"Müller", "Nîmes"}, {"Noël\tZoé", ""}}));
}

TEST_F(PressePapiersEcran, SansPressePapiersEnregistreLesDeuxSontRefuses) {
  RetirerPressePapiersEcran();
  // Braces are needed: with parentheses the statement would declare a variable named Options
  // instead of building a target from it.
  EXPECT_THROW(TCibleExportClipBoard{Options}, EExceptionImportExport);
  EXPECT_THROW(TSourceImportClipboard(u'\t', 0, Options), EExceptionImportExport);
  // The source below needs the clipboard again, and TearDown then removes it as usual.
  EnregistrerPressePapiersEcran();
  QGuiApplication::clipboard()->clear();
  // An empty clipboard is not a missing one: the source is built without an exception and has no
  // lines.
  TSourceImportClipboard vide(u'\t', 0, Options);
  EXPECT_EQ(vide.GetNbLignes(), 0);
}

}  // namespace presse_papiers_ecran_test
}  // namespace ks
