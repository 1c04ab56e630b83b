// The courses table's export on a planning base with its real services.
#include "importexport/tables/Cours.h"

#include <gtest/gtest.h>

#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/tables/TableKS_Cours.h"

namespace ks {
namespace cours_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportCours>;

// A course row as the placement leaves it: placed at APlace on its weeks.
void Placer(TPlanningImportEssai& p, uint32_t ACours, int32_t APlace) {
  TypeCours k = p.B.XiCours()->Lire(ACours);
  k.Etat = TypeEtatCours::Pose;
  k.Place = APlace;
  k.DomaineCours = k.DomainePotentiel;
  p.B.XiCours()->ModifierArticle(ACours, k);
}

TEST(Cours, VueDe48EntreesEtLesSousColonnes) {
  const auto vue = TExportCours::ConstruireListeViewChamps();
  EXPECT_GT(vue.size(), 48u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° cours"));
  EXPECT_EQ(vue.back().NomRef, QStringLiteral("CURSUS"));
  EXPECT_TRUE(std::any_of(vue.begin(), vue.end(), [](const auto& v) { return v.NomRef == QStringLiteral("NOM_ENS"); }));
}

// A parent course is never written, its children are; an unplaced course has
// no day nor hours and spans the working days of its weeks; the memo's line
// breaks become "§"; the period of the same weeks is named.
TEST(Cours, UneLigneParCours) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"));
  const uint32_t calendrier = p.Calendrier(QStringLiteral("Annuel"));
  p.Periode(calendrier, QStringLiteral("Bloc"), test::Semaines({1, 2}), 90);
  const uint32_t place = p.Cours(maths, {prof}, test::Semaines({1, 2}));
  const uint32_t pere = p.Cours(maths, {prof}, test::Semaines({3}));
  const uint32_t libre = p.Cours(maths, {prof}, test::Semaines({4}));
  Placer(p, place, 3);
  TypeCours k = p.B.XiCours()->Lire(pere);
  k.ParenteCours = TypeParenteCours::CoursPere;
  p.B.XiCours()->ModifierArticle(pere, k);
  k = p.B.XiCours()->Lire(libre);
  k.Memo = QStringLiteral("un\r\ndeux");
  p.B.XiCours()->ModifierArticle(libre, k);

  Export e(p.B, {"NUMERO", "Matiere~NOM_MAT", "Profs~NOM_ENS", "JOUR", "HRDEBUT", "DTDEBUT", "DTFIN", "CAL_DOMAINE",
                 "CAL_PERIODE", "MEMO", "NBSEANCES"});
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].mid(0, 3), (QStringList{"1", "Maths", "Durand"}));
  EXPECT_FALSE(lignes[0][3].isEmpty());
  EXPECT_FALSE(lignes[0][4].contains(u' '));  // the test base's grid has no hour labels
  EXPECT_NE(lignes[0][5], lignes[0][6]);  // its day in weeks 1 and 2
  EXPECT_EQ(lignes[0][7], QStringLiteral("[1..2]"));
  EXPECT_EQ(lignes[0][8], QStringLiteral("<Annuel>Bloc"));
  EXPECT_EQ(lignes[0][10], QStringLiteral("2"));
  EXPECT_EQ(lignes[1][0], QStringLiteral("2"));
  EXPECT_TRUE(lignes[1][3].isEmpty());
  EXPECT_TRUE(lignes[1][4].isEmpty());
  EXPECT_NE(lignes[1][5], lignes[1][6]);  // first and last working days of week 4
  EXPECT_TRUE(lignes[1][8].isEmpty());
  EXPECT_EQ(lignes[1][9], QStringLiteral("un§deux"));
}

// By meeting, a course of three weeks gives n.01 to n.03, one week each and
// one meeting, its cumulated duration unchanged; with the resources
// deployed, two teachers and three rooms give n.1 to n.3.
TEST(Cours, LignesParSeanceEtParRessource) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const uint32_t a = p.Professeur(QStringLiteral("Alpha")), b = p.Professeur(QStringLiteral("Beta"));
  const uint32_t s1 = p.Salle(QStringLiteral("S1")), s2 = p.Salle(QStringLiteral("S2")), s3 = p.Salle(QStringLiteral("S3"));
  const uint32_t cours = p.Cours(maths, {a, b, s1, s2, s3}, test::Semaines({5, 6, 7}));
  Placer(p, cours, 3);
  {
    Export e(p.B, {"NUMERO", "CAL_DOMAINE", "NBSEANCES", "CUMUL", "DTDEBUT", "DTFIN"});
    e.Options.DetailParSeance = true;
    const auto lignes = e.Lignes();
    ASSERT_EQ(lignes.size(), 3u);
    const char* semaines[] = {"[5]", "[6]", "[7]"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(lignes[std::size_t(i)][0], QStringLiteral("1.0%1").arg(i + 1));
      EXPECT_EQ(lignes[std::size_t(i)][1], QString::fromLatin1(semaines[i]));
      EXPECT_EQ(lignes[std::size_t(i)][2], QStringLiteral("1"));
      EXPECT_EQ(lignes[std::size_t(i)][3], lignes[0][3]);
      EXPECT_EQ(lignes[std::size_t(i)][4], lignes[std::size_t(i)][5]);
    }
    EXPECT_NE(lignes[0][4], lignes[1][4]);
  }
  Export e(p.B, {"NUMERO", "Profs~NOM_ENS", "Salles~NOMO_SAL"});
  e.Options.DeployerLesRessources = true;
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0], (QStringList{"1.1", "Alpha", "S1"}));
  EXPECT_EQ(lignes[1], (QStringList{"1.2", "Beta", "S2"}));
  EXPECT_EQ(lignes[2], (QStringList{"1.3", "", "S3"}));
}

}  // namespace cours_test
}  // namespace ks
