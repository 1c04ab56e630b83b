/*
 * Checks the tables that hold school results: decisions, period results with their corrections,
 * appraisals, bonuses and the coordinators of promotions. Each test builds its own BaseResultats,
 * so no row is carried from one test to the next. The fixture first creates the rows that others
 * refer to. The tests then add rows through small helpers, provoke the refusals for duplicate keys
 * and missing references, and read the rows back through the lookups. The first test differs: it
 * compares the schemas with a list of expected correctors and creates no result of its own.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseKSTest.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {
namespace {

// A base with two students, a class, a teacher, a grading period and a
// service graded in it.
struct BaseResultats {
  // Members are initialised in declaration order, so base has to stay first: the initialisers
  // below it create rows in it. For the same reason periode must come before lien, because Lien()
  // writes the number of periode into the link.
  test::TBaseKSTest base;
  uint32_t eleve1 = Eleve("Martin");
  uint32_t eleve2 = Eleve("Bernard");
  uint32_t classe = Ressource(TypeGenreRessource::Classe, "6A");
  uint32_t classe2 = Ressource(TypeGenreRessource::Classe, "5B");
  uint32_t prof = Ressource(TypeGenreRessource::Professeur, "Durand");
  uint32_t periode = test::TBaseKSTest::CreerDepuisDefauts(base->XiPeriodeNotation(),
                                                           [](TypePeriodeNotation& p) { p.Libelle = "Trimestre 1"; });
  // No service is linked to this second period. It gives the tests another value for the period
  // part of a key, so that one student can have two results for the same class.
  uint32_t periode2 = test::TBaseKSTest::CreerDepuisDefauts(base->XiPeriodeNotation(),
                                                            [](TypePeriodeNotation& p) { p.Libelle = "Trimestre 2"; });
  uint32_t lien = Lien();

  uint32_t Eleve(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiEleve(), [&](TypeEleve& e) { e.Nom = ANom; });
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    // The kind goes in through InitialiserArticle and the name is set after it, so that the
    // initialisation cannot overwrite the name.
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  // Builds the chain from the bottom up: a subject, a service on that subject, then the link
  // between the service and periode. Each creation needs the number returned by the one before.
  // The link's number is what comes back, since appraisals and bonuses refer to the link and not
  // to the service.
  uint32_t Lien() {
    const uint32_t matiere =
        test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    const uint32_t service = test::TBaseKSTest::CreerDepuisDefauts(
        base->XiServiceNotation(), [&](TypeServiceNotation& s) { s.NumeroMatiere = matiere; });
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiRelationPeriodeNotationServiceNotation(),
                                                 [&](TypeRelationPeriodeNotationServiceNotation& r) {
                                                   r.NumeroServiceNotation = service;
                                                   r.NumeroPeriodeNotation = periode;
                                                 });
  }
  // The default arguments stand for a result with no decision and no correction. The observation
  // is the same in each row, which lets a test tell an existing row from an unknown number, whose
  // observation reads as an empty text.
  uint32_t Resultat(uint32_t AEleve, uint32_t ARessource, uint32_t APeriode, uint32_t ADecision = 0,
                    uint16_t ACorrection = 0) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiRelationEleveRessourcePeriodeNotation(),
                                                 [&](TypeRelationEleveRessourcePeriodeNotation& r) {
                                                   r.NumeroEleve = AEleve;
                                                   r.NumeroRessource = ARessource;
                                                   r.NumeroPeriodeNotation = APeriode;
                                                   r.NumeroDecision = ADecision;
                                                   r.Correction = ACorrection;
                                                   r.ObservationGenerale = "Bon trimestre";
                                                 });
  }
};

// Each table of the results is in the base with its correctors in order
// ("d" deletes the row, "0" clears the field), and found its targets.
TEST(TableKS_Decision, LesTablesDesResultatsEtLeursCorrecteurs) {
  struct Cas {
    const TSchemaTable& schema;
    std::vector<std::pair<QString, char>> attendus;
  };
  // The order here must match the order of the tables array below: the loop pairs them by index,
  // and a line inserted in one list alone would compare a schema with another table's instance.
  // Inside a line, the fields follow the order of the schema's correctors.
  const Cas cas[] = {
      {TXiDecision_Base::Schema(), {}},
      {TXiRelationEleveRessourcePeriodeNotation_Base::Schema(),
       {{"NumeroEleve", 'd'}, {"NumeroRessource", 'd'}, {"NumeroPeriodeNotation", 'd'}, {"NumeroDecision", '0'}}},
      {TXiAppreciation_Base::Schema(), {{"NumeroEleve", 'd'}, {"NumeroRelationPeriodeNotationServiceNotation", 'd'}}},
      {TXiRelationEleveServiceNotation_Base::Schema(),
       {{"NumeroEleve", 'd'}, {"NumeroRelationPeriodeNotationService", 'd'}}},
      {TXiRelationCoordinateurPromotion_Base::Schema(), {{"NumeroCoordinateur", 'd'}, {"NumeroPromotion", 'd'}}},
  };
  BaseResultats b;
  const TXiClientServeur_* tables[] = {b.base->XiDecision(), b.base->XiRelationEleveRessourcePeriodeNotation(),
                                       b.base->XiAppreciation(), b.base->XiRelationEleveServiceNotation(),
                                       b.base->XiRelationCoordinateurPromotion()};
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    const Cas& c = cas[i];
    SCOPED_TRACE(c.schema.Classe.toStdString());
    // A differing count ends the test here. The loop below indexes both lists with k, and would
    // read past the end of Correcteurs if that were the shorter one.
    ASSERT_EQ(c.schema.Correcteurs.size(), c.attendus.size());
    for (std::size_t k = 0; k < c.attendus.size(); ++k) {
      EXPECT_EQ(c.schema.Correcteurs[k].Champ, c.attendus[k].first);
      // Only 'd' is tested, so any other letter in the expected list counts as ccZero.
      EXPECT_EQ(c.schema.Correcteurs[k].Correction, c.attendus[k].second == 'd' ? TypeCorrectionSchema::ccSuppression
                                                                                : TypeCorrectionSchema::ccZero);
    }
    ASSERT_NE(tables[i], nullptr);
    // Looking up the class name must give the very instance that the accessor returns, so the
    // pointers are compared. The null check before it matters, since two null pointers would also
    // be equal.
    EXPECT_EQ(TableDeNomClasse(&*b.base, c.schema.Classe), tables[i]);
  }
  EXPECT_TRUE(b.base->XiRelationEleveRessourcePeriodeNotation()->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(b.base->XiAppreciation()->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(b.base->XiRelationEleveServiceNotation()->ReferencesEnAttente().isEmpty());
}

TEST(TableKS_Decision, DecisionsParLibelleUnique) {
  BaseResultats b;
  TXiDecision* decisions = b.base->XiDecision();
  const uint32_t admis = test::TBaseKSTest::Creer(decisions, TypeDecision{.Libelle = "Admis"});
  const uint32_t refuse = test::TBaseKSTest::Creer(decisions, TypeDecision{.Libelle = "Redouble"});
  // The first two rows differ only by their label and are both accepted, so the refusal here comes
  // from the repeated label.
  EXPECT_THROW(test::TBaseKSTest::Creer(decisions, TypeDecision{.Libelle = "Admis"}), EExceptionCreationImpossible);
  EXPECT_EQ(decisions->NumeroParLibelle("Admis"), admis);
  EXPECT_EQ(decisions->NumeroParLibelle("Redouble"), refuse);
  EXPECT_EQ(decisions->NumeroParLibelle("admis"), 0u);  // exactly that label
  EXPECT_EQ(decisions->NumeroParLibelle("Exclu"), 0u);
  // An unknown number is no error for a reader: it gives an empty text, just as an unknown label
  // gives 0.
  EXPECT_EQ(decisions->Libelle(999), "");
  // A decision written on a period result cannot go.
  b.Resultat(b.eleve1, b.classe, b.periode, admis);
  // The result created just above holds the number of admis in NumeroDecision, and that reference
  // blocks the deletion.
  EXPECT_THROW(decisions->SupprimerArticle(admis), EExceptionReferencementArticleSurSuppression);
}

// A stored correction of 0 reads as no value, like a missing row: a
// corrected average of exactly 0.00 cannot be told from no correction.
TEST(TableKS_Decision, ResultatsDePeriodeEtCorrection) {
  BaseResultats b;
  TXiRelationEleveRessourcePeriodeNotation* resultats = b.base->XiRelationEleveRessourcePeriodeNotation();
  // The fields start with stray values because a fresh record could pass the checks below even if
  // InitialiserNouvelArticle left it untouched.
  TypeRelationEleveRessourcePeriodeNotation defaut{.NumeroEleve = 3, .ObservationGenerale = "x", .Correction = 7};
  resultats->InitialiserNouvelArticle(defaut);
  EXPECT_EQ(defaut.NumeroEleve, 0u);
  EXPECT_EQ(defaut.ObservationGenerale, "");
  EXPECT_EQ(defaut.Correction, 0);

  const uint32_t sansCorrection = b.Resultat(b.eleve1, b.classe, b.periode);
  // The decision is passed as 0 only to reach the last argument. The correction is 12 * 256 + 50 =
  // 3122, with 12 in the high byte and 50 in the low byte; it fits in 16 bits and must come back
  // unchanged.
  const uint32_t corrige = b.Resultat(b.eleve1, b.classe, b.periode2, 0, 12 * 256 + 50);
  const uint32_t autre = b.Resultat(b.eleve2, b.classe2, b.periode);
  const uint32_t eleve1Classe2 = b.Resultat(b.eleve1, b.classe2, b.periode);
  EXPECT_EQ(resultats->Correction(sansCorrection), ValeurNoteAucune);
  EXPECT_EQ(resultats->Correction(999), ValeurNoteAucune);
  EXPECT_EQ(resultats->Correction(corrige), 12 * 256 + 50);
  EXPECT_EQ(resultats->ObservationGenerale(corrige), "Bon trimestre");
  EXPECT_EQ(resultats->ObservationGenerale(999), "");
  EXPECT_EQ(resultats->NumeroDecision(corrige), 0u);
  EXPECT_EQ(resultats->NumeroPeriodeNotation(corrige), b.periode2);
  EXPECT_EQ(resultats->NumeroPeriodeNotation(999), 0u);

  EXPECT_EQ(resultats->NumeroParEleveRessourceEtPeriode(b.eleve1, b.classe, b.periode2), corrige);
  // The student eleve2 does have a result in periode, but for classe2. Two parts of the key match
  // out of three, and the lookup still gives 0.
  EXPECT_EQ(resultats->NumeroParEleveRessourceEtPeriode(b.eleve2, b.classe, b.periode), 0u);
  // The three lists overlap without being equal. eleve1Classe2 is in all of them, corrige is
  // missing from the period list because it belongs to periode2, and autre is missing from the
  // student list because it belongs to eleve2.
  EXPECT_EQ(resultats->IdentsParEleve(b.eleve1), (TCardinalDynArray{sansCorrection, corrige, eleve1Classe2}));
  EXPECT_EQ(resultats->IdentsParPeriode(b.periode), (TCardinalDynArray{sansCorrection, autre, eleve1Classe2}));
  EXPECT_EQ(resultats->IdentsParRessource(b.classe2), (TCardinalDynArray{autre, eleve1Classe2}));

  // One result per student, resource and period; the student, resource and
  // period must exist, the decision may be none but not unknown.
  EXPECT_THROW(b.Resultat(b.eleve1, b.classe, b.periode), EExceptionCreationImpossible);
  // These four calls use a student, resource and period that no row holds together, so the bad
  // reference is the only reason to refuse them. With a combination already taken, the uniqueness
  // check could be the one that throws.
  EXPECT_THROW(b.Resultat(0, b.classe, b.periode2), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Resultat(b.eleve2, 0, b.periode2), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Resultat(b.eleve2, b.classe, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Resultat(b.eleve2, b.classe, b.periode2, 99), EExceptionReferencementInvalide);
  // Four rows were created at the top of the test, so the five refused creations have left nothing
  // behind.
  EXPECT_EQ(resultats->NombreArticles(), 4);
  // A student with results cannot go.
  EXPECT_THROW(b.base->XiEleve()->SupprimerArticle(b.eleve2), EExceptionReferencementArticleSurSuppression);
}

// One appraisal and one bonus per student and period-service link.
TEST(TableKS_Decision, AppreciationsEtBonus) {
  BaseResultats b;
  TXiAppreciation* appreciations = b.base->XiAppreciation();
  // Only the student and the link vary. The text is the same each time, so a refusal can only come
  // from these two numbers.
  auto appreciation = [&](uint32_t AEleve, uint32_t ALien) {
    return test::TBaseKSTest::Creer(appreciations, TypeAppreciation{.NumeroEleve = AEleve,
                                                                   .NumeroRelationPeriodeNotationServiceNotation = ALien,
                                                                   .Intitule = "Bien"});
  };
  const uint32_t a1 = appreciation(b.eleve1, b.lien);
  const uint32_t a2 = appreciation(b.eleve2, b.lien);
  // The same link was accepted for eleve2 just before: the link may repeat, but not the pair of
  // student and link.
  EXPECT_THROW(appreciation(b.eleve1, b.lien), EExceptionCreationImpossible);
  EXPECT_THROW(appreciation(b.eleve1, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(appreciation(0, b.lien), EExceptionReferencementInvalide);
  EXPECT_EQ(appreciations->IdentsParEleve(b.eleve2), TCardinalDynArray{a2});
  EXPECT_EQ(appreciations->IdentsParRelationPeriodeService(b.lien), (TCardinalDynArray{a1, a2}));

  TXiRelationEleveServiceNotation* bonus = b.base->XiRelationEleveServiceNotation();
  auto unBonus = [&](uint32_t AEleve, uint32_t ALien) {
    return test::TBaseKSTest::Creer(bonus, TypeRelationEleveServiceNotation{
                                               .NumeroEleve = AEleve, .NumeroRelationPeriodeNotationService = ALien,
                                               .Bonus = 256});
  };
  // The bonus of eleve2 is created first, so that creation order and student order disagree. The
  // list by link checked below can then show which of the two it follows.
  const uint32_t b2 = unBonus(b.eleve2, b.lien);
  const uint32_t b1 = unBonus(b.eleve1, b.lien);
  EXPECT_THROW(unBonus(b.eleve1, b.lien), EExceptionCreationImpossible);
  // No link has the number 77. Creating a row with it throws, whereas searching with it, as the
  // second lookup below does, simply gives 0.
  EXPECT_THROW(unBonus(b.eleve1, 77), EExceptionReferencementInvalide);
  EXPECT_EQ(bonus->NumeroParEleveEtRelation(b.eleve1, b.lien), b1);
  EXPECT_EQ(bonus->NumeroParEleveEtRelation(b.eleve1, 77), 0u);
  EXPECT_EQ(bonus->IdentsParEleve(b.eleve2), TCardinalDynArray{b2});
  // In student number order (eleve1 < eleve2), whatever the order of creation.
  EXPECT_EQ(bonus->IdentsParRelationPeriodeService(b.lien), (TCardinalDynArray{b1, b2}));
  // The link holds appraisals and bonuses: it cannot go.
  EXPECT_THROW(b.base->XiRelationPeriodeNotationServiceNotation()->SupprimerArticle(b.lien),
               EExceptionReferencementArticleSurSuppression);
}

// A promotion has at most one coordinator; a coordinator's promotions come ascending.
TEST(TableKS_Decision, CoordinateursDePromotions) {
  BaseResultats b;
  TXiRelationCoordinateurPromotion* coordinateurs = b.base->XiRelationCoordinateurPromotion();
  std::vector<uint32_t> classes;
  for (int i = 0; i < 12; ++i) classes.push_back(b.Ressource(TypeGenreRessource::Classe, QString("C%1").arg(i)));
  auto coordonner = [&](uint32_t ACoordinateur, uint32_t APromotion) {
    return test::TBaseKSTest::Creer(
        coordinateurs, TypeRelationCoordinateurPromotion{.NumeroCoordinateur = ACoordinateur, .NumeroPromotion = APromotion});
  };
  // The names count the classes from 1: r12 links classes[11] and r3 links classes[2]. The later
  // class is linked first, so the ascending lists below cannot be the result of creation order.
  const uint32_t r12 = coordonner(b.prof, classes[11]);
  const uint32_t r3 = coordonner(b.prof, classes[2]);
  // The number in b.classe is that of an existing resource, so the coordinator is found; the
  // refusal comes from classes[2], which prof already coordinates. In the next call classes[5] is
  // free, and the coordinator 0 is what fails.
  EXPECT_THROW(coordonner(b.classe, classes[2]), EExceptionCreationImpossible);
  EXPECT_THROW(coordonner(0, classes[5]), EExceptionReferencementInvalide);
  EXPECT_EQ(coordinateurs->NumerosPromotionsDuCoordinateur(b.prof), (TCardinalDynArray{classes[2], classes[11]}));
  // The rows follow the order of their promotions: r3 comes before r12 although it was created
  // after it.
  EXPECT_EQ(coordinateurs->IdentsParCoordinateur(b.prof), (TCardinalDynArray{r3, r12}));
  EXPECT_EQ(coordinateurs->NumeroParPromotion(classes[11]), r12);
  EXPECT_EQ(coordinateurs->NumeroCoordinateurDePromotion(classes[2]), b.prof);
  // 0 means no coordinator, and NumeroPromotion gives 0 for an unknown row as well, so a caller
  // has to test for 0 before using the number.
  EXPECT_EQ(coordinateurs->NumeroCoordinateurDePromotion(classes[0]), 0u);
  EXPECT_EQ(coordinateurs->NumeroPromotion(r3), classes[2]);
  EXPECT_EQ(coordinateurs->NumeroPromotion(999), 0u);
  // This also shows that the link refused above, with b.classe as its coordinator, did not stay in
  // the lookup.
  EXPECT_TRUE(coordinateurs->NumerosPromotionsDuCoordinateur(b.classe).empty());
}

}  // namespace
}  // namespace ks
