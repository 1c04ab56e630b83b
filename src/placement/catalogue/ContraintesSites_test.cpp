#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/BaseRequetesTest.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/catalogue/ContraintesSites.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/ContraintesEssai.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using S = TypeSymptome;

class ContraintesSitesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PS = B.ParametresSite();
    ASSERT_NE(dynamic_cast<test::TParametresSiteKSTest*>(B->Parametres(TypeParametresKS::pkSite)), nullptr);
    PS->GenreActivation = TypeGenreActivation::ToutMoment;
    A = B.Site(QStringLiteral("Nord"));
    Sud = B.Site(QStringLiteral("Sud"));
    Est = B.Site(QStringLiteral("Est"));
  }
  void MettreSite(uint32_t ACours, uint32_t ASite) {
    TypeCours c = B->XiCours()->Lire(ACours);
    c.NumeroSite = ASite;
    B->XiCours()->ModifierArticle(ACours, c);
  }
  uint32_t CoursAPoser(int32_t ADuree, uint32_t ASite) {
    const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, ADuree, SemainesDeA(1, 10));
    MettreSite(cours, ASite);
    return cours;
  }
  uint32_t CoursPose(int32_t AJour, int32_t AHoraire, int32_t ADuree, uint32_t ASite,
                     const TypeDomaine& ASemaines = SemainesDeA(1, 10)) {
    const uint32_t cours = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(AJour, AHoraire), ADuree, ASemaines);
    MettreSite(cours, ASite);
    return cours;
  }
  std::unique_ptr<TContexteEvalCours> Contexte(uint32_t ACours, TypeHoraire ADuree) {
    return test::ContexteEvalEssai(B, ACours, ADuree);
  }
  TCousinageKS* Cousin(TContexteEvalCours& AContexte, uint32_t ARessource, uint32_t ACousin) {
    return test::CousinFixeEssai(B, AContexte, ARessource, ACousin);
  }
  // The symptoms and weeks at ACoord; the week vote's diagnostic (symptoms
  // only) must find the same.
  static std::map<S, TypeDomaine> Diagnostic(TContrainte& AContrainte, const TypeCoordGrille& ACoord) {
    std::map<S, TypeDomaine> m = test::SymptomesEssai(AContrainte, ACoord);
    EXPECT_EQ(test::SymptomesSeulementEssai(AContrainte, ACoord), m);
    return m;
  }
  static std::map<std::string, int32_t> GenresSites(const TypeListeContraintes& AListe) {
    std::map<std::string, int32_t> n;
    for (const auto& c : AListe)
      if (c->ClassName().startsWith(QStringLiteral("TContrainteSite"))) ++n[c->ClassName().toStdString()];
    return n;
  }

  test::TBasePlacementTest B;
  test::TParametresSiteKSTest* PS = nullptr;
  uint32_t A = 0, Sud = 0, Est = 0;
};

TEST_F(ContraintesSitesTest, LesGenerateursSelonLActivationLeSiteEtLesMaxima) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t salleSud = B.Salle(QStringLiteral("S1"), Sud);
  struct Cas {
    const char* Nom;
    std::function<void()> Regler;
    uint32_t SitePropre;
    bool SalleSurSite;
    std::map<std::string, int32_t> Attendus;
  };
  const std::map<std::string, int32_t> aToutMoment{{"TContrainteSiteTrajet", 2}, {"TContrainteSiteNbChangements", 2}};
  const std::vector<Cas> cas = {
      {"sites non geres", [&] { PS->GenreActivation = TypeGenreActivation::Aucune; }, A, true, {}},
      {"cours sans site", [&] { PS->GenreActivation = TypeGenreActivation::ToutMoment; }, 0, false, {}},
      {"site propre", [] {}, A, false, aToutMoment},
      {"site par la salle", [] {}, 0, true, aToutMoment},
      {"sur les pauses", [&] { PS->GenreActivation = TypeGenreActivation::SurPauses; }, A, false,
       {{"TContrainteSiteTrajet", 2}, {"TContrainteSiteNbChangements", 2}, {"TContrainteSitePauses", 2}}},
      {"maxima au moins le nombre de places du jour", [&] {
         PS->GenreActivation = TypeGenreActivation::ToutMoment;
         PS->MaxChangements[0] = 40;
         PS->MaxChangements[1] = 41;
       }, A, false, {{"TContrainteSiteTrajet", 2}}},
      {"les eleves seulement", [&] { PS->MaxChangements[1] = 2; }, A, false,
       {{"TContrainteSiteTrajet", 2}, {"TContrainteSiteNbChangements", 1}}},
      {"un maximum negatif est lu comme aucun", [&] { PS->MaxChangements[1] = -1; },
       A, false, {{"TContrainteSiteTrajet", 2}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    c.Regler();
    const uint32_t cours = CoursAPoser(2, c.SitePropre);
    for (uint32_t r : {prof, classe}) B.Lier(cours, r, SemainesDeA(1, 10));
    if (c.SalleSurSite) B.Lier(cours, salleSud, SemainesDeA(1, 10));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
    EXPECT_EQ(GenresSites(GenererContraintes(GenerateursCours(), *contexte)), c.Attendus);
  }
}

TEST_F(ContraintesSitesTest, TrajetEnPlacesDansLesDeuxSens) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  // 4 places an hour: from the north 30 minutes (2 places) to the south, 15 back (1 place).
  B.Trajet(A, Sud, 30);
  B.Trajet(Sud, A, 15);
  B.Trajet(A, Est, 0);
  const uint32_t cours = CoursAPoser(2, A);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  const uint32_t auSud = CoursPose(1, 20, 2, Sud, SemainesDeA(1, 4));
  const uint32_t memeSite = CoursPose(2, 20, 2, A);
  const uint32_t sansTrajet = CoursPose(3, 20, 2, Est);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  TContrainteSiteTrajet contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  ASSERT_EQ(contrainte.SitesConcernes().size(), 1u);
  for (uint32_t c : {auSud, memeSite, sansTrajet}) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  for (int32_t h = 14; h <= 26; ++h) {
    SCOPED_TRACE(h);
    std::map<S, TypeDomaine> attendu;
    // Ending fewer than 2 places before the cousin, or starting fewer than 1 after it.
    if (h == 17 || h == 18 || h == 22) attendu[S::_DSitesDureeTrajet] = SemainesDeA(1, 4);
    EXPECT_EQ(Diagnostic(contrainte, {1, h}), attendu);
    // The same site, or no travel either way: nothing.
    EXPECT_TRUE(Diagnostic(contrainte, {2, h}).empty());
    EXPECT_TRUE(Diagnostic(contrainte, {3, h}).empty());
  }
}

TEST_F(ContraintesSitesTest, TrajetEnJoursOuSemainesSurLesJoursOuvres) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  // From the north to the south: one week; from the east back to the north: 3 days.
  B.Trajet(A, Sud, -2147483647);
  B.Trajet(Est, A, -3);
  const uint32_t cours = CoursAPoser(2, A);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  // In week 3: Wednesday 20 to 21 on the south site, Saturday 10 to 11 in the east.
  const uint32_t mercredi = CoursPose(2, 20, 2, Sud, SemainesDeA(3, 3));
  const uint32_t samedi = CoursPose(5, 10, 2, Est, SemainesDeA(3, 3));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  const TypeListeContraintes liste = GenererContraintes(GenerateursCours(), *contexte);
  EXPECT_EQ(GenresSites(liste).count("TContrainteSiteTrajetLong"), 1u);
  TContrainteSiteTrajetLong contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  for (uint32_t c : {mercredi, samedi}) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  ASSERT_EQ(contrainte.Interdictions().size(), 3u);
  struct Cas {
    TypeCoordGrille Place;
    int32_t Semaine;  // 0: none refused
  };
  const std::vector<Cas> cas = {
      // A week before the south: nothing earlier in the cousin's week, nor earlier that day.
      {{1, 30}, 3}, {{2, 19}, 3}, {{2, 20}, 0}, {{3, 0}, 0},
      // Three days after the east on Saturday: the rest of Saturday, then Monday (no Sunday).
      // (Tuesday of week 4 is free: only the south's week 3 refuses it.)
      {{5, 9}, 0}, {{5, 10}, 3}, {{5, 38}, 3}, {{1, 0}, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Place.Jour << " " << c.Place.Horaire);
    std::map<S, TypeDomaine> attendu;
    if (c.Semaine) attendu[S::_DSitesDureeTrajet] = SemainesDeA(c.Semaine, c.Semaine);
    EXPECT_EQ(Diagnostic(contrainte, c.Place), attendu);
  }
  // Monday of week 4 is refused too (the span crosses the Sunday).
  EXPECT_EQ(Diagnostic(contrainte, {0, 5}),
            (std::map<S, TypeDomaine>{{S::_DSitesDureeTrajet, SemainesDeA(3, 4)}}));
}

TEST_F(ContraintesSitesTest, ChangementDeSiteSeulementAuTraversDUnePauseActive) {
  PS->GenreActivation = TypeGenreActivation::SurPauses;
  PS->ActivationPause[1] = true;
  PS->PositionPause[1] = 20;
  PS->PositionPause[0] = 12;  // inactive
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser(2, A);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  // Tuesday 24 to 25 on the south site, Wednesday the same on the course's site.
  const uint32_t auSud = CoursPose(1, 24, 2, Sud);
  const uint32_t memeSite = CoursPose(2, 24, 2, A);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  TContrainteSitePauses contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  for (uint32_t c : {auSud, memeSite}) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  EXPECT_EQ(contrainte.Pauses(), std::vector<int32_t>{20});
  const std::map<S, TypeDomaine> refuse{{S::_DSitesHeureTransition, SemainesDeA(1, 10)}};
  struct Cas {
    int32_t Horaire;
    bool Refuse;
  };
  // Ending by 19 the break at 20 lies between; from 20 on, and after the
  // cousin, no break lies between.
  for (const Cas& c :
       std::vector<Cas>{{8, false}, {16, false}, {18, false}, {20, true}, {22, true}, {28, true}, {36, true}}) {
    SCOPED_TRACE(c.Horaire);
    const std::map<S, TypeDomaine> attendu = c.Refuse ? refuse : std::map<S, TypeDomaine>();
    EXPECT_EQ(Diagnostic(contrainte, {1, c.Horaire}), attendu);
    EXPECT_TRUE(Diagnostic(contrainte, {2, c.Horaire}).empty());
  }
}

TEST_F(ContraintesSitesTest, NombreDeChangementsDeSiteDansLaJournee) {
  PS->MaxChangements[0] = 1;
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser(2, A);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  // Tuesday: the south at 4 to 5 (weeks 1 to 10), the east at 30 to 31 (weeks 1 to 3).
  const uint32_t auSud = CoursPose(1, 4, 2, Sud);
  const uint32_t aLEst = CoursPose(1, 30, 2, Est, SemainesDeA(1, 3));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
  TContrainteSiteNbChangements contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  for (uint32_t c : {auSud, aLEst}) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  EXPECT_EQ(contrainte.Seuil(), 1);
  const std::map<S, TypeDomaine> refuse{{S::_DSitesNbTransitions, SemainesDeA(1, 3)}};
  // South, north, east: two changes where the east course is there.
  EXPECT_EQ(Diagnostic(contrainte, {1, 16}), refuse);
  EXPECT_EQ(Diagnostic(contrainte, {1, 0}), refuse);
  // Over the south course it is the overlap's business: north, east is one change.
  EXPECT_TRUE(Diagnostic(contrainte, {1, 4}).empty());
  // Another day: the course alone.
  EXPECT_TRUE(Diagnostic(contrainte, {2, 16}).empty());
}

TEST_F(ContraintesSitesTest, NombreDeChangementsIdentiqueQuandLesCodesDeSitesManquent) {
  // The cells hold 16-bit codes of the sites; when more sites come than
  // codes, they hold the sites themselves, with the same answers.
  PS->MaxChangements[0] = 1;
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser(2, A);
  B.Lier(cours, prof, SemainesDeA(1, 10));
  const std::vector<uint32_t> cousins = {CoursPose(1, 4, 2, Sud), CoursPose(1, 30, 2, Est, SemainesDeA(1, 3)),
                                         CoursPose(1, 36, 2, A, SemainesDeA(2, 6)), CoursPose(3, 10, 1, Sud)};
  const std::vector<TypeCoordGrille> places = {{1, 0}, {1, 16}, {1, 4}, {1, 33}, {1, 40}, {3, 0}, {3, 20}, {2, 16}};
  std::vector<std::map<S, TypeDomaine>> attendus;
  for (int32_t limite : {32766, 2, 1, 0}) {
    SCOPED_TRACE(limite);
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2);
    TContrainteSiteNbChangements contrainte(*contexte, contexte->RessourceEvalueeKS(0));
    contrainte.LimiterCodesSites(limite);
    for (uint32_t c : cousins) ASSERT_NE(Cousin(*contexte, prof, c), nullptr);
    ASSERT_TRUE(contrainte.Appliquer());
    // Three sites: the codes run out below three.
    EXPECT_EQ(contrainte.SitesSansCodes(), limite < 3);
    for (std::size_t i = 0; i < places.size(); ++i) {
      const std::map<S, TypeDomaine> d = Diagnostic(contrainte, places[i]);
      if (attendus.size() < places.size())
        attendus.push_back(d);
      else
        EXPECT_EQ(d, attendus[i]) << places[i].Jour << " " << places[i].Horaire;
    }
  }
  // The fixture refuses somewhere, and not everywhere.
  EXPECT_EQ(attendus[1], (std::map<S, TypeDomaine>{{S::_DSitesNbTransitions, SemainesDeA(1, 3)}}));
  EXPECT_TRUE(attendus[7].empty());
}

}  // namespace
}  // namespace ks
