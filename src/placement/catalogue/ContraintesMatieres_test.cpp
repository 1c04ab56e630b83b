/*
 * Exercises the constraints that cap the hours of a subject, or of a teacher, per day and per
 * week, and those that keep incompatible subjects off the same day. Each test fills a small base
 * through the fixture, then opens an evaluation context on one course that is still to be placed.
 * All but the first two tests then declare cousin courses by hand with Cousin(). A constraint
 * takes in the cousins its context holds when Appliquer() runs, so cousins come first, then
 * Appliquer(), then the diagnostic or the place value. The expected refusals follow from the
 * maximum less the duration of the evaluated course, compared with the slots of the cousins.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/testing/BaseRequetesTest.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/catalogue/ContraintesMatieres.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using S = TypeSymptome;
using Dep = TypeDependanceCousinage;

// Counts the constraints by class name. A kind that was not generated has no key at all, so an
// expected map must leave it out rather than give it 0.
std::map<std::string, int32_t> GenresDeListe(const TypeListeContraintes& AListe) {
  std::map<std::string, int32_t> n;
  for (const auto& c : AListe) ++n[c->ClassName().toStdString()];
  return n;
}

class ContraintesMatieresTest : public ::testing::Test {
 protected:
  // Creates a subject and returns its number. A maximum of 0 or less stands for no maximum, which
  // the first test checks.
  uint32_t Matiere(const QString& ANom, int32_t AMaxJour, int32_t AMaxHebdo) {
    return test::TBaseRequetesTest::CreerDepuisDefauts(B->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = ANom;
      m.MaxHeuresJour = AMaxJour;
      m.MaxHeuresHebdo = AMaxHebdo;
    });
  }
  // Stores the pair in one order only, so a test that needs a given direction must choose its
  // arguments accordingly.
  void Incompatibles(uint32_t AMatiere1, uint32_t AMatiere2) {
    test::TBaseRequetesTest::CreerDepuisDefauts(B->XiRelationMatieres(), [&](TypeRelationMatieres& r) {
      r.NumeroMatiere1 = AMatiere1;
      r.NumeroMatiere2 = AMatiere2;
    });
  }
  // A course of AMatiere, placed at (AJour, AHoraire) when APose, on weeks 1 to 10.
  uint32_t CoursDeMatiere(uint32_t AMatiere, int32_t ADuree, bool APose = false, int32_t AJour = 0,
                          int32_t AHoraire = 0) {
    // The place is handed over even for a course still to be placed; only the state tells the two
    // cases apart.
    const uint32_t cours = B.CoursDe(APose ? TypeEtatCours::Pose : TypeEtatCours::APoser, B.PlaceGrille(AJour, AHoraire),
                                     ADuree, SemainesDeA(1, 10));
    // The helper that creates the course takes no subject, so the record is read back, completed
    // and written again.
    TypeCours c = B->XiCours()->Lire(cours);
    c.NumeroMatiere = AMatiere;
    B->XiCours()->ModifierArticle(cours, c);
    return cours;
  }
  // Builds the context of the evaluated course, which takes ownership of the master. Place values
  // have to be activated on the master before it is moved away, and only a test that reads
  // CalculerValeur asks for them.
  std::unique_ptr<TContexteEvalCours> Contexte(uint32_t ACours, TypeHoraire ADuree, bool AValeurs = false) {
    std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B, SemainesDeA(1, 10));
    if (AValeurs) master->ActiverValeursPlaces();
    return std::make_unique<TContexteEvalCours>(std::move(master), ACours, ADuree);
  }
  // The fixed cousinage of ACousin through resource ARessource on weeks 1 to 10.
  TCousinageKS* Cousin(TContexteEvalCours& AContexte, std::size_t AEvaluee, uint32_t ARessource, uint32_t ACousin) {
    // AEvaluee is an index among the evaluated resources, in the order in which the test linked
    // them, while ARessource and ACousin are numbers in the base. The two resources may differ, as
    // when a class meets a cousin through its TD.
    return AContexte.CreerCousinage(*AContexte.RessourceEvalueeKS(AEvaluee), *AContexte.GetRessourceKS(ARessource), 0,
                                    ACousin, SemainesDeA(1, 10), {}, B->XiCours()->Lire(ACousin), Dep::cFixe);
  }
  // The symptoms of AContrainte at ACoord, with their weeks.
  static std::vector<std::pair<S, TypeDomaine>> Diagnostic(TContrainte& AContrainte, const TypeCoordGrille& ACoord) {
    // A fresh diagnostic for each call, so symptoms of an earlier place never mix with those of
    // this one. An empty result means that the place is accepted on all ten weeks.
    TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
    AContrainte.CalculerDiagnostic(ACoord, diag);
    std::vector<std::pair<S, TypeDomaine>> v;
    for (const TypeElementDiagnostic& e : diag.TousElements()) v.emplace_back(e.Symptome, e.Domaine);
    return v;
  }

  test::TBasePlacementTest B;
};

TEST_F(ContraintesMatieresTest, LesGenerateursSelonLesMaximaEtLesGenres) {
  // Four kinds of resource are linked to every course below, but only the class and the TD may
  // receive subject constraints. That is where the count of 2 per kind comes from.
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t td = B.TD(classe, QStringLiteral("6A1"));
  const uint32_t groupe = B.GroupeDeSalles(QStringLiteral("Labos"), 2);
  struct Cas {
    const char* Nom;
    int32_t MaxJour, MaxHebdo;
    std::map<std::string, int32_t> Attendus;  // the subject kinds only
  };
  const std::vector<Cas> cas = {
      {"aucun maximum", 0, 0, {}},
      {"un maximum par jour", 4, 0, {{"TContrainteMaxHoraireJourMatiere", 2}}},
      {"les deux", 4, 12, {{"TContrainteMaxHoraireJourMatiere", 2}, {"TContrainteMaxHoraireSemaineMatiere", 2}}},
      {"un maximum negatif est lu comme aucun", -3, -1, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Each case has its own subject and its own course, so the maxima of one case cannot reach the
    // next.
    const uint32_t cours = CoursDeMatiere(Matiere(QString::fromUtf8(c.Nom), c.MaxJour, c.MaxHebdo), 2);
    for (uint32_t r : {prof, classe, td, groupe}) B.Lier(cours, r, SemainesDeA(1, 10));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
    std::map<std::string, int32_t> genres = GenresDeListe(GenererContraintes(GenerateursCours(), *contexte));
    // Drops the kinds that do not concern subjects, such as the maxima of the resource itself. An
    // incompatibility constraint would stay in the map, so the comparison also proves that none is
    // generated without a declared relation.
    std::erase_if(genres, [](const auto& g) { return g.first.find("Matiere") == std::string::npos; });
    // Teachers and room groups never get a subject constraint.
    EXPECT_EQ(genres, c.Attendus);
  }
}

TEST_F(ContraintesMatieresTest, UnCoursSansMatiereNaPasDeMaximumDeMatiere) {
  // The base refuses such a course; a converted base may hold one: the
  // subjects of the generators are asked for its subject number directly.
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  // The course itself has a subject with both maxima set. If the functions below used the subject
  // of the course instead of the number they are given, the counts would not be 0.
  const uint32_t cours = CoursDeMatiere(Matiere(QStringLiteral("Latin"), 2, 4), 2);
  B.Lier(cours, classe, SemainesDeA(1, 10));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  // 0 stands for no subject, 9999 for a number that belongs to no subject created here. Both must
  // give an empty set rather than fail.
  for (uint32_t matiere : {0u, 9999u}) {
    SCOPED_TRACE(matiere);
    EXPECT_EQ(MatieresAvecMaxJour(*contexte, matiere).Count(), 0);
    EXPECT_EQ(MatieresAvecMaxHebdo(*contexte, matiere).Count(), 0);
    EXPECT_EQ(MatieresIncompatibles(*contexte, matiere).Count(), 0);
  }
}

TEST_F(ContraintesMatieresTest, MaximumParJourDeMatiereSelonLeSeuil) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  struct Cas {
    const char* Nom;
    // The threshold is the maximum less the 2 slots of the course: 0, 2, 1 and -1 in the order of
    // the cases. The 2 slots of the cousin are refused as soon as they exceed it, so only the
    // maximum of 4 lets them in.
    int32_t MaxJour;    // the course lasts 2 slots, the cousin 2
    bool RefuseAvecCousin;  // on the cousin's day
  };
  const std::vector<Cas> cas = {
      {"maximum egal a la duree: seuil 0", 2, true},
      {"le cousin tient dans le maximum", 4, false},
      {"le cousin depasse d'une place", 3, true},
      {"cours plus long que le maximum: seuil negatif", 1, true},
  };
  // Its maximum of 1 is below the 4 slots of the course that uses it, so any mix-up between the
  // two subjects would show as a refusal in the case that expects none.
  const uint32_t autreMatiere = Matiere(QStringLiteral("Autre"), 1, 0);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const uint32_t matiere = Matiere(QString::fromUtf8(c.Nom), c.MaxJour, 0);
    const uint32_t cours = CoursDeMatiere(matiere, 2);
    B.Lier(cours, classe, SemainesDeA(1, 10));
    // The cousin is not linked to the class in the base; Cousin() below makes the link between the
    // two courses directly in the context.
    const uint32_t cousin = CoursDeMatiere(matiere, 2, true, 1, 10);
    // A course of another subject the same day does not count.
    const uint32_t autre = CoursDeMatiere(autreMatiere, 4, true, 1, 20);
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
    // The constraint is built by hand with its set of subjects, without the generator, so the test
    // depends on the computation alone.
    TypeEnsembleCardinal matieres;
    matieres.Add(matiere);
    TContrainteMaxHoraireJourMatiere contrainte(*contexte, contexte->RessourceEvalueeKS(0), matieres);
    ASSERT_NE(Cousin(*contexte, 0, classe, cousin), nullptr);
    ASSERT_NE(Cousin(*contexte, 0, classe, autre), nullptr);
    ASSERT_TRUE(contrainte.Appliquer());
    // A refusal covers the ten weeks in a single element, because course and cousin share all of
    // them.
    const auto attendu = c.RefuseAvecCousin
                             ? std::vector<std::pair<S, TypeDomaine>>{{S::_DMaxHeureJourMatiere, SemainesDeA(1, 10)}}
                             : std::vector<std::pair<S, TypeDomaine>>{};
    // Slot 30 is clear of the cousin (10 and 11) and of the other course (20 to 23): the refusal
    // comes from the day, not from an overlap.
    EXPECT_EQ(Diagnostic(contrainte, {1, 30}), attendu);
    // Where no cousin contributes there is no cumul and no symptom, even below 0.
    EXPECT_TRUE(Diagnostic(contrainte, {2, 30}).empty());
  }
}

TEST_F(ContraintesMatieresTest, UneClasseNeCompteQueSesCoursUnTDCompteCeuxDeSaClasse) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t td = B.TD(classe, QStringLiteral("6A1"));
  // With a maximum of 2 and a course of 2 slots the threshold is 0, so a single cousin that counts
  // is enough to refuse a place.
  const uint32_t matiere = Matiere(QStringLiteral("Histoire"), 2, 2);
  const uint32_t cours = CoursDeMatiere(matiere, 2);
  B.Lier(cours, classe, SemainesDeA(1, 10));
  B.Lier(cours, td, SemainesDeA(1, 10));
  const uint32_t coursTD = CoursDeMatiere(matiere, 2, true, 1, 10);
  const uint32_t coursClasse = CoursDeMatiere(matiere, 2, true, 2, 10);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  // The indexes used below rely on the class being linked before the TD; these checks stop the
  // test if that order changes.
  ASSERT_EQ(contexte->RessourceEvalueeKS(0)->FNumero, classe);
  ASSERT_EQ(contexte->RessourceEvalueeKS(1)->FNumero, td);
  TypeEnsembleCardinal matieres;
  matieres.Add(matiere);
  TContrainteMaxHoraireJourMatiere jourClasse(*contexte, contexte->RessourceEvalueeKS(0), matieres);
  TContrainteMaxHoraireSemaineMatiere semaineClasse(*contexte, contexte->RessourceEvalueeKS(0), matieres);
  TContrainteMaxHoraireJourRessource ressourceClasse(*contexte, contexte->RessourceEvalueeKS(0));
  // Receives the subject of the course itself as the incompatible one, so the TD's course is a
  // conflict without any relation in the base.
  TContrainteIncompatibiliteMatiere incompatibleClasse(*contexte, contexte->RessourceEvalueeKS(0), matieres);
  TContrainteMaxHoraireJourMatiere jourTD(*contexte, contexte->RessourceEvalueeKS(1), matieres);
  // The class sees the TD's course through the TD, the TD sees the class's through the class.
  ASSERT_NE(Cousin(*contexte, 0, td, coursTD), nullptr);
  ASSERT_NE(Cousin(*contexte, 1, classe, coursClasse), nullptr);
  // Its cousin through a TD alone: nothing to count for the class's maxima.
  EXPECT_FALSE(jourClasse.Appliquer());
  // Appliquer() returns false when no cousin contributes, which tells the caller that there is
  // nothing to diagnose.
  EXPECT_FALSE(semaineClasse.Appliquer());
  EXPECT_FALSE(ressourceClasse.Appliquer());
  // The incompatibility has no such rule.
  ASSERT_TRUE(incompatibleClasse.Appliquer());
  // Day 1 is the day of the TD's course, which is the only cousin known through resource 0.
  EXPECT_EQ(Diagnostic(incompatibleClasse, {1, 30}).size(), 1u);
  ASSERT_TRUE(jourTD.Appliquer());
  // Day 2 holds the class's course. The pupils of the TD attend it too, so it fills their maximum
  // of 2 by itself.
  EXPECT_EQ(Diagnostic(jourTD, {2, 30}),
            (std::vector<std::pair<S, TypeDomaine>>{{S::_DMaxHeureJourMatiere, SemainesDeA(1, 10)}}));
}

TEST_F(ContraintesMatieresTest, LaRepulsionDeLaMatiereSurLeJourEtSesVoisinsSansDeborder) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t matiere = Matiere(QStringLiteral("Anglais"), 6, 0);
  const int32_t jours = B.Jours();
  // The last case puts the cousin on day 5 and expects no neighbour after it, which is only right
  // if day 5 ends the grid.
  ASSERT_EQ(jours, 6);
  struct Cas {
    int32_t JourCousin;
    // The days left out of the list are expected to have a repulsion of 0, so a value that wrapped
    // from day 0 to day 5, or back, would be caught.
    std::vector<std::pair<int32_t, int32_t>> ParJour;  // (day, repulsion) of the days that have one
  };
  const std::vector<Cas> cas = {
      {0, {{0, 3 * 6}, {1, 3}}},
      {2, {{1, 3}, {2, 3 * 6}, {3, 3}}},
      {5, {{4, 3}, {5, 3 * 6}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.JourCousin);
    const uint32_t cours = CoursDeMatiere(matiere, 2);
    B.Lier(cours, classe, SemainesDeA(1, 10));
    // The cousin lasts 3 slots: each neighbouring day receives 3, and the day of the cousin six
    // times as much, 18.
    const uint32_t cousin = CoursDeMatiere(matiere, 3, true, c.JourCousin, 10);
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2, true);
    TypeEnsembleCardinal matieres;
    matieres.Add(matiere);
    TContrainteMaxHoraireJourMatiere contrainte(*contexte, contexte->RessourceEvalueeKS(0), matieres);
    ASSERT_NE(Cousin(*contexte, 0, classe, cousin), nullptr);
    ASSERT_TRUE(contrainte.Appliquer());
    for (int32_t j = 0; j < jours; ++j) {
      int32_t attendu = 0;
      for (const auto& [jour, v] : c.ParJour)
        if (jour == j) attendu = v;
      // Two distant slots of the same day must give the same value, since the repulsion depends on
      // the day alone.
      for (int32_t h : {0, 20}) {
        TValeurPlaceCours valeur;
        contrainte.CalculerValeur({j, h}, valeur);
        // Week 4 is shared by both courses; week 11 lies just past their last common week and must
        // stay at 0.
        EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_RepulsionMatiere, 4), attendu) << "jour " << j;
        EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_RepulsionMatiere, 11), 0);
      }
    }
  }
}

TEST_F(ContraintesMatieresTest, IncompatibiliteLeMemeJourSeulement) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  // Neither subject has a maximum, so the relation declared next is the only subject rule in play.
  const uint32_t sport = Matiere(QStringLiteral("Sport"), 0, 0);
  const uint32_t musique = Matiere(QStringLiteral("Musique"), 0, 0);
  Incompatibles(sport, musique);
  const uint32_t cours = CoursDeMatiere(sport, 2);
  B.Lier(cours, classe, SemainesDeA(1, 10));
  const uint32_t cousin = CoursDeMatiere(musique, 1, true, 3, 5);
  B.Lier(cousin, classe, SemainesDeA(1, 10));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  const TypeListeContraintes liste = GenererContraintes(GenerateursCours(), *contexte);
  // A plain pointer into the list, which keeps ownership and therefore has to live until the end
  // of the test.
  TContrainte* incompatible = nullptr;
  for (const auto& c : liste)
    if (c->ClassName() == QStringLiteral("TContrainteIncompatibiliteMatiere")) incompatible = c.get();
  ASSERT_NE(incompatible, nullptr);
  // The cast relies on the class name checked in the loop. The constraint holds the other subject
  // of the relation, music, and not the sport of the evaluated course.
  EXPECT_TRUE(static_cast<TContrainteMatiere*>(incompatible)->MatieresConcernees().Contains(musique));
  ASSERT_NE(Cousin(*contexte, 0, classe, cousin), nullptr);
  ASSERT_TRUE(incompatible->Appliquer());
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  incompatible->CalculerDiagnostic({3, 30}, diag);
  ASSERT_EQ(diag.TousElements().size(), 1u);
  EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DMatieresIncompatibles);
  // Slot 30 is far from the cousin at slot 5, so its one hindering course is counted for sharing
  // the day. The next check takes the cousin's own slot a day later and finds nothing.
  EXPECT_EQ(diag.TousElements()[0].NombreGenants, 1);
  EXPECT_TRUE(Diagnostic(*incompatible, {4, 5}).empty());
}

TEST_F(ContraintesMatieresTest, MaximumHebdomadaireDuProfesseurSurToutesLesPlaces) {
  // The maximum belongs to the teacher here. The subject has none, so no refusal can come from it.
  const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Martin"),
                                    [](TypeRessource& r) { r.MaxHeuresHebdo = 5; });
  const uint32_t matiere = Matiere(QStringLiteral("Physique"), 0, 0);
  const uint32_t cours = CoursDeMatiere(matiere, 2);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  const uint32_t lundi = CoursDeMatiere(matiere, 2, true, 0, 4);
  const uint32_t mardi = CoursDeMatiere(matiere, 2, true, 1, 4);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  // Built before any cousin exists but applied after the second one: what counts is the state of
  // the context when Appliquer() runs.
  TContrainteMaxHoraireSemaineRessource contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  ASSERT_NE(Cousin(*contexte, 0, prof, lundi), nullptr);
  {
    // One cousin of 2: 2 + 2 is within 5.
    TContrainteMaxHoraireSemaineRessource seule(*contexte, contexte->RessourceEvalueeKS(0));
    ASSERT_TRUE(seule.Appliquer());
    EXPECT_TRUE(Diagnostic(seule, {4, 30}).empty());
  }
  ASSERT_NE(Cousin(*contexte, 0, prof, mardi), nullptr);
  // Two cousins of 2 slots plus the course make 6, above 5; in terms of threshold, 4 exceeds 5 - 2
  // = 3.
  ASSERT_TRUE(contrainte.Appliquer());
  // Day 4 has no cousin and day 0 has one, yet both must give the same answer, because a weekly
  // maximum does not depend on the place.
  for (const TypeCoordGrille place : {TypeCoordGrille{4, 30}, TypeCoordGrille{0, 0}}) {
    TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
    contrainte.CalculerDiagnostic(place, diag);
    ASSERT_EQ(diag.TousElements().size(), 1u);
    EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DMaxHeureHebdoRessource);
    EXPECT_EQ(diag.TousElements()[0].NombreGenants, 2);
  }
}

}  // namespace
}  // namespace ks
