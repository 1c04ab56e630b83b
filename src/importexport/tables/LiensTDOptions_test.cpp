// The import of the links between TD and options on a planning base with its
// real services, run as a screen or a task runs it (one transaction per run).
#include "importexport/tables/LiensTDOptions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "importexport/product/FormatsImportExport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/tables/TableKS_LiensPartie.h"

namespace ks {
namespace liens_td_options_test {
using test::TPlanningImportEssai;
using Import = essai::TImportTableEssai<TImportLienTdOptions>;
using M = TypeModeCreationImport;

const QStringList cChemins{"PROMOTION~PROMO_CLE~PROMO_NOM", "PARTITION1", "PARTIE1~PART1_CLE~PART1_NOM",
                           "PARTITION2", "PARTIE2~PART2_CLE~PART2_NOM", "PARTIE1~PART1_CLE~PART1_ID",
                           "PARTIE1~PART1_CODE", "PARTIE2~PART2_CLE~PART2_ID"};

// L1: P1 (TD1, TD2), P2 (TD3, TD4), TD1-TD3 linked; L2: P1 (TDa), P2 (TDb),
// linked.
struct TLiens {
  TPlanningImportEssai P;
  uint32_t L1 = P.Promotion(QStringLiteral("L1"));
  uint32_t L1P1 = P.Partition(L1, QStringLiteral("P1"));
  uint32_t L1P2 = P.Partition(L1, QStringLiteral("P2"));
  uint32_t TD1 = P.TD(L1P1, QStringLiteral("TD1"), QStringLiteral("C1"));
  uint32_t TD2 = P.TD(L1P1, QStringLiteral("TD2"));
  uint32_t TD3 = P.TD(L1P2, QStringLiteral("TD3"));
  uint32_t TD4 = P.TD(L1P2, QStringLiteral("TD4"));
  uint32_t L2 = P.Promotion(QStringLiteral("L2"));
  uint32_t TDa = P.TD(P.Partition(L2, QStringLiteral("P1")), QStringLiteral("TDa"));
  uint32_t TDb = P.TD(P.Partition(L2, QStringLiteral("P2")), QStringLiteral("TDb"));
  TLiens() {
    // Parts are made linked to those of the other partitions: start from two links.
    for (const uint32_t promotion : {L1, L2})
      P.Service<IServiceRessource>()->SupprimerTousLesLiens(promotion, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    Lier(TD1, TD3);
    Lier(TDa, TDb);
    P.Identifiant(TD1, QStringLiteral("u-td1"));
    P.Identifiant(TDa, QStringLiteral("u-tda"));
  }
  void Lier(uint32_t A, uint32_t B) {
    uint32_t n = 0;
    P.Service<IServiceRessource>()->AjouterLien(A, B, n);
    ASSERT_NE(n, 0u);
  }
  // The links of the base as "name-name" texts, sorted.
  QStringList Liens() {
    QStringList liens;
    TXiLiensPartie& table = *P.B.XiLiensPartie();
    const uint32_t parties[] = {TD1, TD2, TD3, TD4, TDa, TDb};
    for (const uint32_t a : parties)
      for (const uint32_t b : parties)
        if (a < b && table.IdentLienEntre(a, b)) liens.append(P.Ressource(a).Nom + u'-' + P.Ressource(b).Nom);
    liens.sort();
    return liens;
  }
};

QStringList Ligne(const char* APartie1, const char* APartie2, const char* AId1 = "", const char* ACode1 = "",
                  const char* AId2 = "", const char* APromotion = "L1") {
  return {QString::fromUtf8(APromotion), "P1", QString::fromUtf8(APartie1), "P2", QString::fromUtf8(APartie2),
          QString::fromUtf8(AId1),       QString::fromUtf8(ACode1), QString::fromUtf8(AId2)};
}

// The three modes: what the file's rows do to the links already there. A
// replacement run that accepts no row (empty file, refused rows) keeps every
// link: it is rolled back whole.
TEST(LiensTDOptions, LesTroisModes) {
  const QStringList tous{"TD1-TD3", "TDa-TDb"};
  struct Cas {
    const char* Titre;
    M Mode;
    std::vector<QStringList> Lignes;
    int32_t Acceptees;
    QStringList Liens;
  } const cas[] = {
      {"add", M::mciAjout, {Ligne("TD2", "TD4")}, 1, {"TD1-TD3", "TD2-TD4", "TDa-TDb"}},
      {"partial: L1's links removed once, both added",
       M::mciRemplacementPartiel,
       {Ligne("TD1", "TD4"), Ligne("TD2", "TD3")},
       2,
       {"TD1-TD4", "TD2-TD3", "TDa-TDb"}},
      {"partial, refused rows only", M::mciRemplacementPartiel, {Ligne("TD2", "TD4", "u-td1", "X")}, 0, tous},
      {"total, a good file", M::mciRemplacementTotal, {Ligne("TD2", "TD4")}, 1, {"TD2-TD4"}},
      {"total, an empty file", M::mciRemplacementTotal, {}, 0, tous},
      {"total, refused rows only", M::mciRemplacementTotal, {Ligne("TD2", "TD4", "u-td1", "X"), Ligne("", "")}, 0,
       tous},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    TLiens l;
    ASSERT_EQ(l.Liens(), tous);
    Import i(l.P.B);
    i.Import->SetModeCreationLiens(c.Mode);
    EXPECT_EQ(i.Importer(cChemins, c.Lignes), c.Acceptees) << i.Rapport().toStdString();
    EXPECT_EQ(l.Liens(), c.Liens);
  }
}

// A part by UID: of another promotion, the row is accepted without a link;
// with a name and a code that both differ from the line's, refused. A link
// made is reported.
TEST(LiensTDOptions, PartiesParIdentifiant) {
  TLiens l;
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    int32_t Acceptees;
    QStringList Liens;
  } const cas[] = {
      {"parts of two promotions", Ligne("", "", "u-td1", "", "u-tda"), 1, {"TD1-TD3", "TDa-TDb"}},
      {"name and code differ", Ligne("Autre", "TD4", "u-td1", "X"), 0, {"TD1-TD3", "TDa-TDb"}},
      {"the code matches", Ligne("Autre", "TD4", "u-td1", "C1"), 1, {"TD1-TD3", "TD1-TD4", "TDa-TDb"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    Import i(l.P.B);
    EXPECT_EQ(i.Importer(cChemins, {c.Ligne}), c.Acceptees);
    EXPECT_EQ(l.Liens(), c.Liens);
  }
}

// Parts named in a new promotion are created (linked to each other as the
// TD service makes them) and the row accepted; a new link is reported; the mode
// comes from the import options.
TEST(LiensTDOptions, CreationEtOptions) {
  TLiens l;
  Import i(l.P.B);
  TOptionsFormatImportKS options;
  options.SetModeCreationImport(M::mciRemplacementTotal);
  i.Import->PreparerImport(options);
  EXPECT_EQ(i.Import->ModeCreationLiens(), M::mciRemplacementTotal);
  i.Import->SetModeCreationLiens(M::mciAjout);
  ASSERT_EQ(i.Importer(cChemins, {Ligne("X1", "X2", "", "", "", "L3")}), 1) << i.Rapport().toStdString();
  EXPECT_EQ(TPlanningImportEssai::Nombre(l.P.B.XiLiensPartie()), 3);
  Import j(l.P.B);
  ASSERT_EQ(j.Importer(cChemins, {Ligne("TD2", "TD4")}), 1);
  const QString rapport = j.Rapport();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Un lien entre TD ou Option a été ajouté"))) << rapport.toStdString();
  EXPECT_EQ(TPlanningImportEssai::Nombre(l.P.B.XiLiensPartie()), 4);
}

// A part UID given for a part found by names is written by an automatic
// import only, and not when another part holds it.
TEST(LiensTDOptions, IdentifiantDUnePartieParNoms) {
  TLiens l;
  struct Cas {
    const char* Titre;
    bool Automatique;
    const char* Id;
    QString Attendu;
  } const cas[] = {
      {"not an automatic import", false, "u-td2", QString()},
      {"held by another part", true, "u-tda", QString()},
      {"an automatic import", true, "u-td2", QStringLiteral("u-td2")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    Import i(l.P.B, c.Automatique);
    EXPECT_EQ(i.Importer(cChemins, {Ligne("TD2", "TD4", c.Id)}), 1) << i.Rapport().toStdString();
    EXPECT_EQ(l.P.Ressource(l.TD2).Identifiant, c.Attendu);
  }
}

}  // namespace liens_td_options_test
}  // namespace ks
