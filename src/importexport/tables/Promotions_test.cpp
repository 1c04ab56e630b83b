// The promotions table's export on a planning base with its real services.
#include "importexport/tables/Promotions.h"

#include <gtest/gtest.h>

#include <array>

#include "database/distant/ResultatsTableau.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_RelationRessources.h"

namespace ks {
namespace promotions_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportPromotion>;

QStringList Colonne(const std::vector<QStringList>& ALignes, qsizetype AColonne) {
  QStringList colonne;
  for (const QStringList& ligne : ALignes) colonne.append(ligne.value(AColonne));
  return colonne;
}

// Marks the resource's relation with itself as not extracted.
void NonExtraite(TPlanningImportEssai& p, uint32_t ARessource) {
  TXiRelationRessources* relations = p.B.XiRelationRessources();
  const uint32_t n = relations->IdentParNumerosRessources(ARessource, ARessource);
  ASSERT_NE(n, 0u);
  TypeRelationRessources r = relations->Lire(n);
  r.EstExtrait = false;
  ASSERT_TRUE(relations->ModifierArticle(n, r));
}

TEST(Promotions, VueDe33PlacesDontHuitVidesPourUnExportAutomatique) {
  const auto brute = VueChampsPromotions();
  ASSERT_EQ(brute.size(), 33u);
  EXPECT_EQ(brute[0].NomAffichage, QStringLiteral("N° de la promotion"));
  EXPECT_EQ(brute[32].NomRef, QStringLiteral("CoordPrenom"));
  const auto vue = TExportPromotion::ConstruireListeViewChamps(false);
  const auto automatique = TExportPromotion::ConstruireListeViewChamps(true);
  ASSERT_EQ(vue.size(), automatique.size());
  EXPECT_GT(vue.size(), brute.size());
  QStringList vides;
  for (std::size_t i = 0; i < vue.size(); ++i)
    if (automatique[i].NomRef.isEmpty() && !vue[i].NomRef.isEmpty()) vides.append(vue[i].NomRef);
  EXPECT_EQ(vides, (QStringList{"AN_TAUX", "AN_DUREE", "AN_VOL", "PER_TAUX", "PER_DUREE", "PER_VOL", "CAnnuel",
                                "CPeriode"}));
}

// Promotion 2 with P1 (TD A, TD B) and P2 (option X); the numbering in both
// layouts, the parts after their promotion, the coordinator on the promotion
// row only.
TEST(Promotions, NumerotationHierarchiqueEtCoordinateur) {
  TPlanningImportEssai p;
  p.Promotion(QStringLiteral("A1"), QStringLiteral("CA1"));
  const uint32_t b2 = p.Promotion(QStringLiteral("B2"), QStringLiteral("CB2"));
  const uint32_t p1 = p.Partition(b2, QStringLiteral("P1"));
  const uint32_t p2 = p.Partition(b2, QStringLiteral("P2"));
  p.TD(p1, QStringLiteral("TD B"), QStringLiteral("TB"));
  p.TD(p1, QStringLiteral("TD A"), QStringLiteral("TA"));
  p.Option(p2, QStringLiteral("X"), QStringLiteral("OX"));
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Anne"));
  const std::array<uint32_t, 1> classes{b2};
  p.Service<IServiceClasse>()->ModifierCoordinateurDuTableau(classes, prof,
                                                              TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  ASSERT_EQ(p.B.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(b2), prof);

  Export e(p.B, {"NUMERO", "Promotion~CODE_DIP", "Coordinateur~NOM_ENS"});
  const auto lignes = e.Lignes();
  EXPECT_EQ(Colonne(lignes, 0), (QStringList{"1", "2", "2.1.1", "2.1.2", "2.2.1"}));
  EXPECT_EQ(Colonne(lignes, 2), (QStringList{"", "Durand", "", "", ""}));
  ASSERT_EQ(lignes.size(), 5u);
  EXPECT_TRUE(lignes[2][1].contains(QStringLiteral("TA"))) << lignes[2][1].toStdString();
  EXPECT_TRUE(lignes[4][1].contains(QStringLiteral("OX"))) << lignes[4][1].toStdString();

  Export f(p.B, {"NUMERO"});
  f.Options.SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
  EXPECT_EQ(Colonne(f.Lignes(), 0), (QStringList{"1.001", "2.001", "2.1.1.001", "2.1.2.001", "2.2.1.001"}));
}

// Outside an automatic export a promotion (or part) whose relation with
// itself is not extracted is skipped; an automatic export keeps it.
TEST(Promotions, RelationNonExtraite) {
  TPlanningImportEssai p;
  const uint32_t a1 = p.Promotion(QStringLiteral("A1"));
  const uint32_t b2 = p.Promotion(QStringLiteral("B2"));
  const uint32_t td = p.TD(p.Partition(b2, QStringLiteral("P1")), QStringLiteral("TD A"));
  NonExtraite(p, a1);
  NonExtraite(p, td);
  struct Cas {
    bool Automatique;
    QStringList Numeros;
  } const cas[] = {{true, {"1", "2", "2.1.1"}}, {false, {"1"}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Automatique);
    Export e(p.B, {"NUMERO"}, c.Automatique);
    EXPECT_EQ(Colonne(e.Lignes(), 0), c.Numeros);
  }
}

}  // namespace promotions_test
}  // namespace ks
