/*
 * Runs the analysis on a test base filled by the fixture's small row makers, then compares the
 * deletable numbers and both messages with exact texts. The row makers start from default values
 * and set only the links a case needs, so each reference found comes from a row the test created
 * on purpose. The label lookup is tested apart, without a base.
 */
#include "model/services/SuppressionArticles.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Stage.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

const QString cCRLF = QStringLiteral("\r\n");
const QString cMarge = QStringLiteral("        ");

class SuppressionArticlesTest : public ::testing::Test {
 protected:
  uint32_t Matiere(const QString& ALibelle) {
    return B.CreerDepuisDefauts(B->XiMatiere(), [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }
  uint32_t CoursDeMatiere(uint32_t AMatiere) {
    return B.Cours([&](TypeCours& c) { c.NumeroMatiere = AMatiere; });
  }
  // Makes the subject referenced by a grading service, which blocks the deletion of a subject.
  uint32_t ServiceNotation(uint32_t AMatiere) {
    return B.CreerDepuisDefauts(B->XiServiceNotation(), [&](TypeServiceNotation& s) { s.NumeroMatiere = AMatiere; });
  }
  // An absence of the student ending in week ASemaine (one per week and student).
  void Absence(uint32_t AEleve, int32_t ASemaine) {
    B.CreerDepuisDefauts(B->XiAbsenceEleve(), [&](TypeAbsenceEleve& a) {
      a.NumeroEleve = AEleve;
      a.SemaineDebut = a.SemaineFin = ASemaine;
    });
  }
  // A mark of the student, for an assessment of a grading service of its own.
  void Note(uint32_t AEleve) {
    // The student's number goes into the labels of the grading type and of the subject, so calls
    // for two students create differently named rows.
    const uint32_t genre = B.CreerDepuisDefauts(
        B->XiGenreNotation(), [&](TypeGenreNotation& g) { g.Libelle = QStringLiteral("Genre %1").arg(AEleve); });
    const uint32_t service = ServiceNotation(Matiere(QStringLiteral("Évaluée %1").arg(AEleve)));
    // A mark reaches its subject by way of the assessment and the grading service, so these rows
    // must exist before the mark itself.
    const uint32_t devoir = B.CreerDepuisDefauts(B->XiDevoir(), [&](TypeDevoir& d) {
      d.NumeroServiceNotation = service;
      d.NumeroGenreNotation = genre;
    });
    B.CreerDepuisDefauts(B->XiNoteDEleve(), [&](TypeNoteDEleve& n) {
      n.NumeroEleve = AEleve;
      n.NumeroDevoir = devoir;
    });
  }
  void Stage(uint32_t AEleve) {
    // The student is linked through NumeroEtudiant here, where absences and marks use NumeroEleve.
    B.CreerDepuisDefauts(B->XiStage(), [&](TypeStage& s) { s.NumeroEtudiant = AEleve; });
  }

  test::TBaseRequetesTest B;
};

TEST_F(SuppressionArticlesTest, MatiereUtiliseeParDesCoursEtUnServiceDeNotation) {
  const uint32_t maths = Matiere(QStringLiteral("Algèbre"));
  // Two courses on one subject must still give one line in the message.
  CoursDeMatiere(maths);
  CoursDeMatiere(maths);
  ServiceNotation(maths);
  const uint32_t libre = Matiere(QStringLiteral("Chimie"));
  const TypeAnalyseSuppression a = AnalyserSuppressionArticles(std::vector<uint32_t>{maths}, *B->XiMatiere());
  EXPECT_TRUE(a.ArticlesSupprimables.empty());
  EXPECT_EQ(a.MessageBloquants, QStringLiteral("\r\n        - dans des cours\r\n        - dans des services de notation\r\n"));
  // Qt treats a null and an empty QString as equal, so this checks only that there is no warning
  // text.
  EXPECT_EQ(a.MessageAvertissements, QString());
  // The subject no row uses may go, alone or beside the used one.
  const TypeAnalyseSuppression b =
      AnalyserSuppressionArticles(std::vector<uint32_t>{libre, maths}, *B->XiMatiere());
  // The used subject comes second in the input and must neither remove the free one nor change the
  // blocking text.
  EXPECT_EQ(b.ArticlesSupprimables, TCardinalDynArray{libre});
  EXPECT_EQ(b.MessageBloquants, a.MessageBloquants);
}

TEST_F(SuppressionArticlesTest, EleveAvecAvertissementsTriesOuBloqueParUnStage) {
  const uint32_t libre = B.Eleve(QStringLiteral("Sans lien"));
  const uint32_t averti = B.Eleve(QStringLiteral("Noté"));
  Note(averti);
  // Two absences check that the label is not repeated. They are created after the mark, yet their
  // line is expected first, so creation order cannot explain the result.
  Absence(averti, 3);
  Absence(averti, 4);
  const uint32_t bloque = B.Eleve(QStringLiteral("En stage"));
  Stage(bloque);
  // This mark would warn on its own; the internship has to silence it.
  Note(bloque);
  // One row of the table below: the input numbers, then the three expected results.
  struct Cas {
    const char* Nom;
    std::vector<uint32_t> Articles;
    TCardinalDynArray Supprimables;
    QString Avertissements;
    QString Bloquants;
  };
  const QString avertissements = cCRLF + cMarge + QStringLiteral("- dans des absences") + cCRLF + cMarge +
                                 QStringLiteral("- dans des notes") + cCRLF;
  const QString stages = cCRLF + cMarge + QStringLiteral("- dans des stages") + cCRLF;
  // The mixed case passes the numbers in reverse order of creation and expects {libre, averti},
  // which holds because the result is ascending and libre has the lower number. The last two rows
  // show that an empty input, or a number without a row, gives three empty results.
  const std::vector<Cas> cas = {
      {"sans lien", {libre}, {libre}, {}, {}},
      {"notes et absences", {averti}, {averti}, avertissements, {}},
      // Blocked: its marks warn of nothing.
      {"stage et notes", {bloque}, {}, {}, stages},
      {"les trois, en désordre", {bloque, averti, libre}, {libre, averti}, avertissements, stages},
      {"tableau vide", {}, {}, {}, {}},
      {"numéro qui ne désigne rien", {9999}, {}, {}, {}},
  };
  for (const Cas& c : cas) {
    // Adds the case's name to any failure message, since all the cases share the same
    // expectations.
    SCOPED_TRACE(c.Nom);
    const TypeAnalyseSuppression a = AnalyserSuppressionArticles(c.Articles, *B->XiEleve());
    EXPECT_EQ(a.ArticlesSupprimables, c.Supprimables);
    EXPECT_EQ(a.MessageAvertissements, c.Avertissements);
    EXPECT_EQ(a.MessageBloquants, c.Bloquants);
  }
}

TEST(LibelleTableReferencante, ClassesSansLibelle) {
  // The first name has an entry in the label table and the second has none, which must give an
  // empty text and not an error.
  EXPECT_EQ(LibelleTableReferencante(QStringLiteral("TXiRelationCours")), QStringLiteral("- dans des cours"));
  EXPECT_EQ(LibelleTableReferencante(QStringLiteral("TXiSalle")), QString());
}

}  // namespace
}  // namespace ks
