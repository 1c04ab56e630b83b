// The subjects table's export and import on a planning base with its real
// services: the view table, every subject exported in (label, code) order,
// the coefficient in hundredths under French settings, the refusals with
// their codes, and a round trip through delimited text.
#include "importexport/tables/Matieres.h"

#include <gtest/gtest.h>

#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/ViewsImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace matieres_test {
using test::TPlanningImportEssai;

void ActiverCFA(TPlanningImportEssai& p) {
  static_cast<test::TParametresConfigurationKSTest*>(p.B.Parametres(TypeParametresKS::pkConfiguration))->FCFAActive = true;
}

struct TExportMatieres {
  essai::TReglagesChampsEssai Reglages;
  QStringList Journal;
  TOptionsFormatExportKS Options;
  std::unique_ptr<TExportMatiere> Export;
  std::unique_ptr<TCorrespondanceExport> Correspondance;

  TExportMatieres(TBaseXiKS& ABase, const QStringList& AChamps) {
    Options.SetSeparateurListe(u',');
    Export = CreerImportExport<TExportMatiere>(&ABase);
    Export->SetNombreTuple(-1);
    Correspondance = std::make_unique<TCorrespondanceExport>(QStringLiteral("Matieres"));
    for (const QString& chemin : AChamps) {
      auto* champ = dynamic_cast<TChampExport*>(Export->ChercherChampParPath(chemin));
      EXPECT_NE(champ, nullptr) << qPrintable(chemin);
      if (champ) Correspondance->AjouterChampAExporter(champ);
    }
  }
  std::vector<QStringList> Lignes() {
    essai::TCibleEssai cible(Journal, Options);
    Export->LancerExport(cible, *Correspondance, {}, nullptr);
    return cible.Lignes;
  }
};

struct TImportMatieres {
  essai::TReglagesChampsEssai Reglages;
  QStringList Journal;
  TOptionsFormatImportExport Options;
  std::unique_ptr<TImportMatiere> Import;
  std::vector<std::pair<int32_t, int32_t>> Refus;  // (code, line)

  explicit TImportMatieres(TBaseXiKS& ABase, bool AAutomatique = true) {
    Options.SetSeparateurListe(u',');
    Import = CreerImportExportPrepare<TImportMatiere>(
        [&](TImportMatiere& AImport) { AImport.SetSurImportAutomatique(AAutomatique); }, &ABase);
  }
  int32_t Importer(const QStringList& AChemins, std::vector<QStringList> ATuples) {
    essai::TSourceEssai source(Journal, std::move(ATuples), Options);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.InitialiserCorrespondance(correspondance);
    correspondance->SetAutoCorrection(false);
    for (qsizetype i = 0; i < AChemins.size(); ++i) {
      TChampImportExport* champ = Import->ChercherChampParPath(AChemins[i]);
      EXPECT_NE(champ, nullptr) << qPrintable(AChemins[i]);
      correspondance->Associer(QString::number(i + 1), champ);
    }
    Refus.clear();
    return Import->LancerImport(source, *correspondance,
                                [this](TypeCodeValidationImportExport ACode, TObject*, const EExceptionImportExport*,
                                       int32_t ATuple, const QStringList&) {
                                  if (ACode >= 21) Refus.emplace_back(ACode, ATuple);
                                });
  }
};

const QStringList cCheminsImport{"MATIERE~NomUid_MAT~Libelle_MAT", "MATIERE~Code_MAT", "LIBLONG", "MHJ", "MHH", "COEFF"};

TEST(Matieres, VuesDeLaTable) {
  EXPECT_EQ(VueChampsMatieres().size(), 12u);
  QStringList import;
  for (const TypeViewImportExportChamp& ligne : TImportMatiere::ConstruireListeViewChamps(true)) import << ligne.NomRef;
  // The subjects field's rows follow "MATIERE", suffixed.
  EXPECT_EQ(import.mid(import.indexOf(QStringLiteral("MATIERE")), 7),
            (QStringList{"MATIERE", "NomUid_MAT", "Libelle_MAT", "UID_MAT", "Couleur_MAT", "Code_MAT", "CODE"}))
      << qPrintable(import.join(u','));
  EXPECT_TRUE(import.contains(QStringLiteral("COEFF")));
  QStringList export_;
  for (const TypeViewImportExportChamp& ligne : TExportMatiere::ConstruireListeViewChamps(false)) export_ << ligne.NomRef;
  EXPECT_GT(export_.size(), 12) << qPrintable(export_.join(u','));
  EXPECT_TRUE(export_.contains(QStringLiteral("LIBLONG")));
}

// Every subject, automatic or not, in (label, code) order; the coefficient
// only with the apprenticeship-centre switch, "2,5" for 250 in French.
TEST(Matieres, ExportDeToutesLesMatieresDansLOrdre) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"), QStringLiteral("M2"));
  p.Matiere(QStringLiteral("Anglais"));
  p.Matiere(QStringLiteral("Maths"), QStringLiteral("M1"));
  p.Service<IServiceMatiere>()->ModifierCoeff(maths, 250);
  p.Service<IServiceMatiere>()->ModifierNomComplet(maths, QStringLiteral("Mathématiques"));
  {
    TExportMatieres e(p.B, {"NUMERO", "MATIERE~NOM_MAT", "MATIERE~Code_MAT", "LIBLONG"});
    EXPECT_EQ(e.Export->ChercherChampParPath(QStringLiteral("COEFF")), nullptr) << "no switch, no coefficient";
    const auto lignes = e.Lignes();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0], (QStringList{"1", "Anglais", "", ""}));
    EXPECT_EQ(lignes[1], (QStringList{"2", "Maths", "M1", ""}));
    EXPECT_EQ(lignes[2], (QStringList{"3", "Maths", "M2", "Mathématiques"}));
  }
  ActiverCFA(p);
  TExportMatieres e(p.B, {"MATIERE~NOM_MAT", "COEFF"});
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[2], (QStringList{"Maths", "2,50"})) << "the reals' export form, in French";
}

// Created or found by label and code; the coefficient stored in hundredths;
// the maxima in places; 101 refused by the field; a subject that cannot be
// used (its label found under another UID) refused with code 150.
TEST(Matieres, ImportAvecCoefficientEtRefus) {
  TPlanningImportEssai p;
  const uint32_t anglais = p.Matiere(QStringLiteral("Anglais"), QStringLiteral("ANG"));
  TImportMatieres i(p.B);
  EXPECT_EQ(i.Importer(cCheminsImport, {{"Anglais", "ANG", "Anglais LV1", "2h", "4h", "2,5"},
                                        {"Physique", "PHY", "", "", "", "101"},
                                        {"Chimie", "CHI", "", "", "", "0,5"}}),
            2);
  const TypeMatiere a = p.B.XiMatiere()->Lire(anglais);
  EXPECT_EQ(a.CoeffCCCA, 250u);
  EXPECT_EQ(a.NomComplet, QStringLiteral("Anglais LV1"));
  EXPECT_EQ(a.MaxHeuresJour, 8) << "2 hours of 4 places";
  EXPECT_EQ(a.MaxHeuresHebdo, 16);
  const uint32_t chimie = p.B.XiMatiere()->NumeroParLibelleEtCode(QStringLiteral("Chimie"), QStringLiteral("CHI"));
  ASSERT_NE(chimie, 0u);
  EXPECT_EQ(p.B.XiMatiere()->Lire(chimie).CoeffCCCA, 50u);
  EXPECT_EQ(p.B.XiMatiere()->NumeroParLibelleEtCode(QStringLiteral("Physique"), QStringLiteral("PHY")), 0u)
      << "the line with 101 is refused whole";

  // A UID no subject bears, beside a label whose subject has another: code 150.
  p.Service<IServiceMatiere>()->ModifierIdentifiant(anglais, QStringLiteral("UID-A"));
  TImportMatieres j(p.B);
  EXPECT_EQ(j.Importer({"MATIERE~NomUid_MAT~UID_MAT", "MATIERE~NomUid_MAT~Libelle_MAT", "MATIERE~Code_MAT"},
                       {{"UID-B", "Anglais", "ANG"}}),
            0);
  // The support's code, then the engine's refusal of the line (32).
  EXPECT_EQ(j.Refus, (std::vector<std::pair<int32_t, int32_t>>{{CIE_MatiereIntrouvable, 1}, {32, 1}}));
  // Imported again unchanged: nothing written, no modification counted.
  TImportMatieres k(p.B);
  EXPECT_EQ(k.Importer(cCheminsImport, {{"Anglais", "ANG", "Anglais LV1", "2h", "4h", "2,5"}}), 1);
  EXPECT_FALSE(k.Import->RecupererRapportFinal().contains(QStringLiteral("modification")));
}

// Exported to delimited text and imported into an empty base: the same rows.
TEST(Matieres, AllerRetourParTexte) {
  const QStringList export_{"MATIERE~NOM_MAT", "MATIERE~Code_MAT", "LIBLONG", "MHJ", "MHH", "COEFF"};
  std::vector<QStringList> lignes;
  {
    TPlanningImportEssai p;
    ActiverCFA(p);
    const uint32_t m = p.Matiere(QStringLiteral("Histoire"), QStringLiteral("HIS"));
    p.Matiere(QStringLiteral("Géographie"), QStringLiteral("GEO"));
    p.Service<IServiceMatiere>()->ModifierCoeff(m, 125);
    p.Service<IServiceMatiere>()->ModifierMaxHeuresJour(m, 6);
    p.Service<IServiceMatiere>()->ModifierNomComplet(m, QStringLiteral("Histoire; \"contemporaine\""));
    lignes = TExportMatieres(p.B, export_).Lignes();
  }
  ASSERT_EQ(lignes.size(), 2u);
  TPlanningImportEssai q;
  ActiverCFA(q);
  TImportMatieres i(q.B);
  EXPECT_EQ(i.Importer(cCheminsImport, lignes), 2);
  EXPECT_EQ(TExportMatieres(q.B, export_).Lignes(), lignes);
}

}  // namespace matieres_test
}  // namespace ks
