// The base verifier's course checks answered by the engine: overlaps of
// placed courses (by course and by link), children that could be compacted
// together, and the bases where none of that holds.
#include "placement/pose/EvaluationPourVerification.h"

#include <gtest/gtest.h>

#include <QString>

#include "core/serialisation/Resultat.h"
#include "database/verification/Verification.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/verification/EvaluationVerification.h"
#include "model/verification/VerificateurBaseKS.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using E = TypeEtatCours;

// The engine's test base with a verifier given the engine's evaluation.
struct TBaseVerifiee {
  TBaseVerifiee() { Verificateur->SetEvaluation(&EvaluationPlacementPourVerification()); }
  // A placed course of 2 places of the teacher.
  uint32_t CoursProf(int32_t APlace, const TypeDomaine& ASemaines) {
    const uint32_t c = B.CoursDe(E::Pose, APlace, 2, ASemaines);
    B.Lier(c, Prof, ASemaines);
    return c;
  }
  // The report of one run of the table's checks, nothing corrected.
  QString Verifier(const char* ATable) {
    const QString nom = QStringLiteral("TVerificateur") + QString::fromLatin1(ATable);
    const Ptr<IErreur> e = Verificateur->VerificateurNomme(nom)->VerifierSpecifiques(
        CreerOptionsVerification(cOptionVerifAutomatique, {}).get(), {});
    return e ? e->GetMessage() : QString();
  }

  test::TBasePlacementTest B;
  Detenu<TVerificateurBaseKS> Verificateur = NouveauDetenu<TVerificateurBaseKS>(&*B, false, uint8_t(0));
  uint32_t Prof = B.Professeur(QStringLiteral("Martin"));
};

QString Superposition(uint32_t ACours) { return QStringLiteral("Problème de superposition cours n° %1").arg(ACours); }
QString ARecompacter(uint32_t ACours) {
  return QStringLiteral("Le cours n°%1 doit être recompacté avec un des ses frères.").arg(ACours);
}

// Two placed courses of one teacher: the course check and the link check
// each report both when their places and weeks meet, nothing otherwise.
TEST(EvaluationPourVerification, SuperpositionsDUnProfesseur) {
  struct TCas {
    const char* Nom;
    int32_t DecalagePlace;  // of the second course from the first
    TypeDomaine Semaines2;  // the first course is on weeks 1 to 4
    bool Superposes;
  };
  const TCas cas[] = {
      {"même place, semaines communes", 0, SemainesDeA(3, 6), true},
      {"places qui se rencontrent", 1, SemainesDeA(1, 4), true},
      {"places qui se suivent", 2, SemainesDeA(1, 4), false},
      {"même place, semaines disjointes", 0, SemainesDeA(5, 8), false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseVerifiee base;
    const int32_t p = base.B.PlaceGrille(1, 4);
    const uint32_t a = base.CoursProf(p, SemainesDeA(1, 4));
    const uint32_t b = base.CoursProf(p + c.DecalagePlace, c.Semaines2);
    for (const char* table : {"Cours", "RelationCours"}) {
      SCOPED_TRACE(table);
      const QString rapport = base.Verifier(table);
      EXPECT_EQ(rapport.count(QStringLiteral("Problème de superposition")), c.Superposes ? 2 : 0)
          << rapport.toStdString();
      EXPECT_EQ(rapport.contains(Superposition(a)), c.Superposes);
      EXPECT_EQ(rapport.contains(Superposition(b)), c.Superposes);
    }
  }
}

// Two children of a father placed at one place on other weeks could be one
// course: both are reported; at two places, or meeting a missing course, not.
TEST(EvaluationPourVerification, FilsARecompacter) {
  TBaseVerifiee base;
  test::TBasePlacementTest& B = base.B;
  const int32_t p = B.PlaceGrille(2, 8);
  const uint32_t pere = B.Pere(SemainesDeA(1, 8));
  const uint32_t f1 = B.Fils(pere, E::Pose, SemainesDeA(1, 4), p);
  const uint32_t f2 = B.Fils(pere, E::Pose, SemainesDeA(5, 8), p);
  QString rapport = base.Verifier("Cours");
  EXPECT_TRUE(rapport.contains(ARecompacter(f1))) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(ARecompacter(f2))) << rapport.toStdString();

  TypeCours c = B->XiCours()->Lire(f2);
  c.Place = p + 4;
  B->XiCours()->ModifierArticle(f2, c);
  rapport = base.Verifier("Cours");
  EXPECT_FALSE(rapport.contains(QStringLiteral("doit être recompacté"))) << rapport.toStdString();

  IEvaluationVerification& evaluation = EvaluationPlacementPourVerification();
  EXPECT_NE(evaluation.CompactabiliteEntreCours(*B, f1, 999, cMasqueCompactabiliteToutes), 0u);
  EXPECT_NE(evaluation.CompactabiliteEntreCours(*B, 999, f1, cMasqueCompactabiliteToutes), 0u);
}

}  // namespace
}  // namespace ks
