#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "model/testing/BaseRequetesTest.h"
#include "placement/catalogue/ContraintesAnnee.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/moteur/Semaines.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/ContraintesEssai.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using Dep = TypeDependanceCousinage;

// --- the annual maximum of days ---

// A teacher with a maximum of 150 days a year, a course to place over weeks
// 1 to 10 (the evaluated weeks), and the teacher's other courses given as
// cousinages by hand: fixed within weeks 1 to 10, outside beyond.
class PresenceAnnuelleTest : public ::testing::Test {
 protected:
  PresenceAnnuelleTest() {
    Prof = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Martin"),
                       [](TypeRessource& r) { r.JoursParAnMaximum = 150; });
  }
  // The evaluation of ACours over weeks 1 to 10 with the annual constraint alone.
  void Evaluer(uint32_t ACours, int32_t ASeuil = 150) {
    auto contexte = test::ContexteEvalEssai(B, ACours, 2);
    Contexte = contexte.get();
    Evaluation = std::make_unique<TEvaluationCours>(std::move(contexte), false);
    auto contrainte =
        std::make_unique<TContrainteMaxPresenceAnnuelle>(*Contexte, Contexte->RessourceEvalueeKS(0), ASeuil);
    Contrainte = contrainte.get();
    FContraintes.push_back(std::move(contrainte));
  }
  // A course of the teacher on grid day AJour over ASemaines, as cousinages
  // of the evaluated resource: fixed within the evaluated weeks, outside beyond.
  void Cousin(int32_t AJour, const TypeDomaine& ASemaines) {
    const uint32_t cousin = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(AJour, 4), 2, ASemaines);
    B.Lier(cousin, Prof, ASemaines);
    const TypeCours rangee = B->XiCours()->Lire(cousin);
    TRessourceEvalueeKS& r = *Contexte->RessourceEvalueeKS(0);
    TRessourceKS& rc = *Contexte->GetRessourceKS(Prof);
    Contexte->CreerCousinage(r, rc, 0, cousin, ASemaines * SemainesDeA(1, 10), {}, rangee, Dep::cFixe);
    Contexte->CreerCousinage(r, rc, 0, cousin, ASemaines - SemainesDeA(1, 10), {}, rangee, Dep::cHorsDomaine);
  }
  // Applies the constraint and hands it to the evaluation.
  void Appliquer() {
    ASSERT_TRUE(Contrainte->Appliquer());
    Evaluation->AjouterContrainte(std::move(FContraintes.back()));
    FContraintes.pop_back();
  }
  TypeDomaine Meilleur(int32_t AJour, bool AResidu, TypeDomaine& AImpossible) {
    TypeCategoriesSymptomes categories;
    return Evaluation->MeilleurDomaine({AJour, 8}, SemainesDeA(1, 10), AResidu, AImpossible, categories);
  }
  std::map<TypeSymptome, TypeDomaine> Symptomes(int32_t AJour) {
    TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
    Evaluation->GetDiagnosticPlace({AJour, 8}, diag, false);
    std::map<TypeSymptome, TypeDomaine> m;
    for (const TypeElementDiagnostic& e : diag.TousElements()) m[e.Symptome].AjouterDomaine(e.Domaine);
    return m;
  }

  test::TBasePlacementTest B;
  uint32_t Prof = 0;
  TContexteEvalCours* Contexte = nullptr;
  std::unique_ptr<TEvaluationCours> Evaluation;
  TContrainteMaxPresenceAnnuelle* Contrainte = nullptr;
  std::vector<std::unique_ptr<TContrainte>> FContraintes;
};

TEST_F(PresenceAnnuelleTest, AuMaximumUnJourDejaTravailleResteEtUnJourNouveauEstRefuse) {
  const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
  B.Lier(cours, Prof, SemainesDeA(1, 10));
  Evaluer(cours);
  // Monday and Tuesday weeks 1 to 50, Wednesday 1 to 45, Thursday 1 to 5: 150 days.
  Cousin(0, SemainesDeA(1, 50));
  Cousin(1, SemainesDeA(1, 50));
  Cousin(2, SemainesDeA(1, 45));
  Cousin(3, SemainesDeA(1, 5));
  Appliquer();
  EXPECT_EQ(Contrainte->JoursDePresence(), 150);

  struct Cas {
    int32_t Jour;
    TypeDomaine Pris, Impossibles, Symptome;
  };
  const Cas cas[] = {
      {0, SemainesDeA(1, 10), {}, {}},                                   // Monday: worked every week
      {3, SemainesDeA(1, 5), SemainesDeA(6, 10), SemainesDeA(6, 10)},    // Thursday: new days from week 6
      {4, {}, SemainesDeA(1, 10), SemainesDeA(1, 10)},                   // Friday: a new day every week
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Jour);
    TypeDomaine impossibles;
    EXPECT_EQ(Meilleur(c.Jour, false, impossibles).ToString(), c.Pris.ToString());
    EXPECT_EQ(impossibles.ToString(), c.Impossibles.ToString());
    const auto symptomes = Symptomes(c.Jour);
    const auto it = symptomes.find(TypeSymptome::_DMaxJoursAnnuelsRessource);
    EXPECT_EQ(it == symptomes.end() ? QString("[]") : it->second.ToString(), c.Symptome.ToString());
  }
  // The week test alone: Thursday weeks 4 and 5 add nothing, week 6 adds a 151st day.
  EXPECT_TRUE(Contrainte->AccepterSemaines({3, 8}, SemainesDeA(4, 5), false));
  EXPECT_FALSE(Contrainte->AccepterSemaines({3, 8}, SemainesDeA(5, 6), false));
  // Weeks where the teacher is not in the course never count.
  EXPECT_TRUE(Contrainte->AccepterSemaines({3, 8}, SemainesDeA(11, 20), false));
}

TEST_F(PresenceAnnuelleTest, UnRefusDuAuResiduDuCoursLuiMemeDonneLeSymptomeAnnuelALaPlace) {
  // The course placed on Friday weeks 1 to 20, re-evaluated over weeks 1 to 10.
  const uint32_t cours = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(4, 8), 2, SemainesDeA(1, 20));
  B.Lier(cours, Prof, SemainesDeA(1, 20));
  Evaluer(cours);
  // 132 days of other courses and the course's own 10 Fridays outside the evaluated weeks.
  Cousin(0, SemainesDeA(1, 44));
  Cousin(1, SemainesDeA(1, 44));
  Cousin(2, SemainesDeA(1, 44));
  const TypeCours rangee = B->XiCours()->Lire(cours);
  Contexte->CreerCousinage(*Contexte->RessourceEvalueeKS(0), *Contexte->GetRessourceKS(Prof), 0, 0,
                           SemainesDeA(11, 20), {}, rangee, Dep::cHorsDomaineSelf);
  Appliquer();
  EXPECT_EQ(Contrainte->JoursDePresence(), 142);

  TypeDomaine impossibles;
  // Alone, Thursdays may add 8 days to 142: weeks 1 to 8 are taken, 9 and 10 refused.
  EXPECT_EQ(Meilleur(3, false, impossibles), SemainesDeA(1, 8));
  // With the course's own Fridays of the other weeks (9 more days), each week would make the 151st.
  EXPECT_TRUE(Meilleur(3, true, impossibles).EstVide());
  EXPECT_TRUE(impossibles.EstVide());
  EXPECT_EQ(Symptomes(3)[TypeSymptome::_DMaxJoursAnnuelsRessource], SemainesDeA(1, 10));
  // The symptom belongs to that place: Wednesday, already worked, carries none.
  EXPECT_FALSE(Symptomes(2).contains(TypeSymptome::_DMaxJoursAnnuelsRessource));
  // The next vote at the place starts clean.
  EXPECT_EQ(Meilleur(3, false, impossibles), SemainesDeA(1, 8));
  EXPECT_FALSE(Symptomes(3).contains(TypeSymptome::_DMaxJoursAnnuelsRessource));
}

TEST_F(PresenceAnnuelleTest, LeTestDesSemainesCompteLAnneeSemaineParSemaine) {
  // The course placed on Friday weeks 1 to 20 (its own Fridays 11 to 20
  // count, and 1 to 10 as residue), cousins on random days and weeks, the
  // maximum the year's days with the residue's; the week test against the year
  // counted week by week, for random candidate weeks and every day, with and
  // without the residue.
  std::array<std::array<bool, 6>, 53> presents{};  // [week][day]: a cousin is there
  std::array<bool, 53> residu{};                   // the course's own Friday in an evaluated week
  uint64_t alea = 0x9E3779B97F4A7C15ull;
  auto tirer = [&](uint32_t AMax) {
    alea ^= alea << 13;
    alea ^= alea >> 7;
    alea ^= alea << 17;
    return uint32_t(alea % AMax);
  };
  auto semainesAuHasard = [&](uint32_t AChances) {
    TypeDomaine d;
    for (int32_t s = 1; s <= 52; ++s)
      if (tirer(100) < AChances) d.AjouterSemaine(s);
    return d;
  };
  std::vector<std::pair<int32_t, TypeDomaine>> cousins;
  for (int32_t i = 0; i < 10; ++i) {
    cousins.emplace_back(int32_t(tirer(6)), semainesAuHasard(40));
    const int32_t jour = cousins.back().first;
    ParcourirSemaines(cousins.back().second, [&](int32_t w) { presents[std::size_t(w)][std::size_t(jour)] = true; });
  }
  for (int32_t w = 11; w <= 20; ++w) presents[std::size_t(w)][4] = true;
  for (int32_t w = 1; w <= 10; ++w) residu[std::size_t(w)] = true;
  int32_t annee = 0, ajoutsResidu = 0;
  for (int32_t w = 1; w <= 52; ++w) {
    for (bool p : presents[std::size_t(w)]) annee += p;
    ajoutsResidu += residu[std::size_t(w)] && !presents[std::size_t(w)][4];
  }
  // The residue's days decide: the year with all of them is at the maximum.
  ASSERT_GT(ajoutsResidu, 0);
  const int32_t seuil = annee + ajoutsResidu;

  const uint32_t cours = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(4, 8), 2, SemainesDeA(1, 20));
  B.Lier(cours, Prof, SemainesDeA(1, 40));
  Evaluer(cours, seuil);
  for (const auto& [jour, semaines] : cousins) Cousin(jour, semaines);
  const TypeCours rangee = B->XiCours()->Lire(cours);
  Contexte->CreerCousinage(*Contexte->RessourceEvalueeKS(0), *Contexte->GetRessourceKS(Prof), 0, 0,
                           SemainesDeA(11, 20), {}, rangee, Dep::cHorsDomaineSelf);
  Appliquer();
  ASSERT_EQ(Contrainte->JoursDePresence(), annee);

  const TypeDomaine presence = Contexte->RessourceEvalueeKS(0)->FDomainePresence;
  int32_t refus = 0, acceptes = 0;
  for (int32_t essai = 0; essai < 400; ++essai) {
    const TypeDomaine candidates = semainesAuHasard(tirer(30));
    const TypeDomaine w = candidates * presence;
    for (int32_t jour = 0; jour < 6; ++jour) {
      for (bool avecResidu : {false, true}) {
        int32_t avant = 0, apres = 0;
        for (int32_t s = 1; s <= 52; ++s) {
          std::array<bool, 6> jours = presents[std::size_t(s)];
          if (avecResidu && !w.Contient(s) && residu[std::size_t(s)]) jours[4] = true;
          for (bool p : jours) avant += p;
          if (w.Contient(s)) jours[std::size_t(jour)] = true;
          for (bool p : jours) apres += p;
        }
        const bool attendu = w.EstVide() || !(apres > seuil && apres > avant);
        (attendu ? acceptes : refus) += 1;
        ASSERT_EQ(Contrainte->AccepterSemaines({jour, 8}, candidates, avecResidu), attendu)
            << candidates.ToString().toStdString() << " jour " << jour << " résidu " << avecResidu;
      }
    }
  }
  // Both answers were met often.
  EXPECT_GT(refus, 200) << acceptes;
  EXPECT_GT(acceptes, 200) << refus;
}

// --- resource place values ---

class EvalRessTest : public ::testing::Test {
 protected:
  EvalRessTest() {
    // Segments of the day: slots 0 to 19 and 20 to 39.
    B.ParametresDemiPension()->Activation = false;
    B.ParametresDemiPension()->PlaceDemiJournee = 20;
  }
  static TypePonderationsCalculateur Poids(int32_t ARegroupement, int32_t ADemiHeure) {
    TypePonderationsCalculateur p{};
    p[std::size_t(TypeGenrePonderationCalculateur::Regroupement)] = ARegroupement;
    p[std::size_t(TypeGenrePonderationCalculateur::TrouProf)] = 2;
    p[std::size_t(TypeGenrePonderationCalculateur::TrouClasse)] = 3;
    p[std::size_t(TypeGenrePonderationCalculateur::DemiHeureStupide)] = ADemiHeure;
    return p;
  }

  test::TBasePlacementTest B;
};

TEST_F(EvalRessTest, ValeursDUnePlaceSansCousin) {
  TEvalRess eval(*B);
  EXPECT_EQ(eval.Segments(), (std::vector<int32_t>{0, 20, 40}));
  eval.Initialiser(TypeGenreRessource::Professeur);
  struct Cas {
    const char* Nom;
    int32_t Place, Duree, Regroupement, DemiHeure, Attendu;
  };
  const Cas cas[] = {
      // g = 0, z = d - 1, l = 0, t = d: Regroupement x (0 - d² - 100).
      {"remplit son segment", 0, 20, 1, 7, -500},
      {"remplit le second segment, un autre jour", 2 * 40 + 20, 20, 2, 0, -1000},
      // slot 3, d = 2: g = 3, z = 16, l = 15, t = 20; 100 x 5 + (9 + 225 - 400 - 100).
      {"horaire impair, durée paire", 3, 2, 1, 5, 234},
      {"horaire impair, durée impaire", 3, 3, 1, 5, 9 + 14 * 14 - 400 - 100},
      {"horaire pair, durée paire", 4, 2, 1, 5, 16 + 14 * 14 - 400 - 100},
      {"borné en bas", 0, 20, 1000, 0, -32766},
      {"borné en haut", 1, 2, 0, 1000, 32766},
      {"hors de la semaine", 6 * 40, 2, 1, 5, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(eval.ValeurDeLaPlace(c.Place, 1, c.Duree, Poids(c.Regroupement, c.DemiHeure)), c.Attendu);
  }
}

TEST_F(EvalRessTest, UnCousinBorneLesPlacesDeSonJourEtLeCacheRendLaMemeValeur) {
  TEvalRess eval(*B);
  eval.Initialiser(TypeGenreRessource::Professeur);
  // A cousin at slots 10 and 11 of Monday, weeks 1 to 5.
  eval.AjouterCousin(10, 2, SemainesDeA(1, 5));
  using E = TEvalRess::TypeEtatPlace;
  auto etat = [&](int32_t APlace, int32_t ASemaine) {
    const E e = eval.EtatPlace(APlace, ASemaine);
    return std::vector<int32_t>{e.CousinAvant, e.CousinApres, e.DistanceCousin, e.LibreAvant, e.LibreApres};
  };
  EXPECT_EQ(etat(5, 1), (std::vector<int32_t>{0, 1, 4, 5, 4}));
  EXPECT_EQ(etat(9, 1), (std::vector<int32_t>{0, 1, 0, 9, 0}));
  EXPECT_EQ(etat(10, 1), (std::vector<int32_t>{1, 1, 0, 0, 0}));
  EXPECT_EQ(etat(12, 1), (std::vector<int32_t>{1, 0, 0, 0, 7}));
  EXPECT_EQ(etat(19, 1), (std::vector<int32_t>{1, 0, 7, 7, 0}));
  // The next segment: its free runs untouched, the cousin still before it in the day.
  EXPECT_EQ(etat(20, 1), (std::vector<int32_t>{1, 0, 8, 0, 19}));
  // Outside the cousin's weeks, nothing changed.
  EXPECT_EQ(etat(12, 6), (std::vector<int32_t>{0, 0, 0, 12, 7}));
  // Tuesday is untouched.
  EXPECT_EQ(etat(40 + 12, 1), (std::vector<int32_t>{0, 0, 0, 12, 7}));

  const TypePonderationsCalculateur p = Poids(1, 0);
  // After the cousin: f = 0, g = 0, z = 7, l = 6, t = 8.
  EXPECT_EQ(eval.ValeurDeLaPlace(12, 1, 2, p), 36 - 64);
  // Before it: 100 x TrouProf x (f - d + 1) with f = 4, g = 5, z = 4, t = 10.
  EXPECT_EQ(eval.ValeurDeLaPlace(5, 1, 2, p), 100 * 2 * 3 + (25 - 100));
  // On it: -100 x T x d, T of the resource's kind.
  EXPECT_EQ(eval.ValeurDeLaPlace(10, 1, 2, p), -400);
  eval.Initialiser(TypeGenreRessource::Classe);
  eval.AjouterCousin(10, 2, SemainesDeA(1, 5));
  EXPECT_EQ(eval.ValeurDeLaPlace(10, 1, 2, p), -600);

  // The same inputs (another week reading the same bytes) come from the cache.
  const int64_t calculs = eval.NombreCalculs();
  EXPECT_EQ(eval.ValeurDeLaPlace(10, 2, 2, p), -600);
  EXPECT_EQ(eval.NombreCalculs(), calculs);
  // Other weights are other inputs.
  EXPECT_EQ(eval.ValeurDeLaPlace(10, 2, 2, Poids(1, 9)), -600);
  EXPECT_EQ(eval.NombreCalculs(), calculs + 1);
  // Week 6 has no cousin: computed again.
  EXPECT_EQ(eval.ValeurDeLaPlace(10, 6, 2, p), 100 + 64 - 400 - 100);
}

TEST_F(EvalRessTest, UneIndisponibiliteCoupeLesCoursesSansMarquerDeCousin) {
  TEvalRess eval(*B);
  eval.Initialiser(TypeGenreRessource::Professeur);
  // Monday 30 to Tuesday 5 (across the night) weeks 2 and 3.
  eval.AjouterIndisponibilite(30, 45, SemainesDeA(2, 3));
  const TEvalRess::TypeEtatPlace avant = eval.EtatPlace(25, 2);
  EXPECT_EQ(avant.LibreApres, 4);
  EXPECT_FALSE(avant.CousinApres);
  EXPECT_EQ(eval.EtatPlace(39, 2).LibreAvant, 0);
  EXPECT_EQ(eval.EtatPlace(40 + 6, 2).LibreAvant, 0);
  EXPECT_EQ(eval.EtatPlace(40 + 10, 3).LibreAvant, 4);
  EXPECT_EQ(eval.EtatPlace(40 + 10, 4).LibreAvant, 10);
  EXPECT_FALSE(eval.EtatPlace(40 + 10, 3).CousinAvant);
}

}  // namespace
}  // namespace ks
