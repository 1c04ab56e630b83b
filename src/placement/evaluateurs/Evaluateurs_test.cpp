/*
 * Builds small test bases, evaluates one course of each through TEvaluateurCours and checks what
 * the evaluation answers: cousins by kind, courses directly in the way, refused weeks and best
 * place. The first tests create a few courses by hand, so that each expected week range follows
 * from the weeks given to them. The last two draw whole bases from a seed and compare the result,
 * place by place and week by week, with a naive evaluation and then with one made on a recycled
 * context. Courses and links go into the base before the evaluation is created, as it is built
 * from what the base holds then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/testing/BaseRequetesTest.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/catalogue/ContraintesIndispos.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluateurs/Evaluateurs.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/EvaluationNaive.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using Dep = TypeDependanceCousinage;

// Turns metaclasses into their names in list order, so that a failed comparison prints readable
// text and a change of order fails too.
std::vector<std::string> Noms(std::span<const TMetaContrainteClass> AListe) {
  std::vector<std::string> noms;
  for (TMetaContrainteClass g : AListe) noms.emplace_back(g->Nom);
  return noms;
}

// (cousin course, all-days weeks) of each cousinage of one kind.
std::vector<std::pair<uint32_t, QString>> Cousinages(const TRessourceEvaluee& ARessource, Dep ADependance) {
  // The pairs keep the order of GetCousinages, so an expected list with several cousins is
  // compared in that order.
  std::vector<std::pair<uint32_t, QString>> v;
  for (const TCousinage* c : ARessource.GetCousinages(ADependance))
    v.emplace_back(c->FNumeroCousin, c->DomaineCousinageTousJours.ToString());
  return v;
}
using ListeCousinages = std::vector<std::pair<uint32_t, QString>>;

// GoogleTest makes a new fixture for each test, so B starts afresh each time; within one test,
// what successive loop passes create in it adds up.
class EvaluateursTest : public ::testing::Test {
 protected:
  std::unique_ptr<TEvaluationCours> Evaluer(uint32_t ACours, const TypeDomaine& AEvalues,
                                            TypeOptionsContrainteKS AOptions = {}) {
    // The evaluator is local and gone when the function returns, so the evaluation handed back has
    // to live without it.
    const auto evaluateur = TEvaluateurCours::CreateComplet(*B, {}, AOptions);
    return evaluateur->CreerEvaluation(ACours, test::MasterEssai(B, AEvalues), 0);
  }
  // The index is not checked, and the reference is valid only as long as the evaluation that owns
  // the context.
  static TRessourceEvaluee& Ressource(TEvaluation& AEvaluation, std::size_t AIndice) {
    return *AEvaluation.Contexte().RessourcesEvaluees()[AIndice];
  }

  test::TBasePlacementTest B;
};

TEST_F(EvaluateursTest, ListesDeGenerateurs) {
  const std::vector<std::string> complet = Noms(GenerateursCours());
  // A fatal check, because the code below erases and reads index 3 of this list.
  ASSERT_EQ(complet.size(), 20u);
  std::vector<std::string> sansFeries = complet;
  // Both the total of 20 and this position depend on the order of GenerateursCours: a generator
  // inserted before the fourth one means changing the index here and in the next check.
  sansFeries.erase(sansFeries.begin() + 3);
  EXPECT_EQ(complet[3], "TMetaContrainteJourFerie");
  // The second list names the same metaclass twice: a duplicate must remove one generator and no
  // more, so both lists give the same 19 names.
  for (const std::vector<TMetaContrainteClass>& ignorees :
       {std::vector<TMetaContrainteClass>{&TMetaContrainteJourFerie},
        std::vector<TMetaContrainteClass>{&TMetaContrainteJourFerie, &TMetaContrainteJourFerie}}) {
    SCOPED_TRACE(ignorees.size());
    EXPECT_EQ(Noms(TEvaluateurCours::CreateComplet(*B, ignorees, {})->MetaContraintes()), sansFeries);
  }
  EXPECT_EQ(Noms(TEvaluateurCours::CreateSuperposition(*B, {})->MetaContraintes()),
            (std::vector<std::string>{"TMetaContrainteSuperposition", "TMetaContraintePicOccupation"}));
  // The first flag gives oeAvecValeursPlaces and the third oeProtegerFilsVerrouilles; the second,
  // false here, must add nothing to the set.
  EXPECT_EQ(OptionsContrainte(true, false, true),
            (TypeOptionsContrainteKS{TypeOptionContrainteKS::oeAvecValeursPlaces,
                                     TypeOptionContrainteKS::oeProtegerFilsVerrouilles}));
}

TEST_F(EvaluateursTest, UnAutreCoursDuProfesseurEnCousinFixeEtHorsDomaine) {
  // With a maximum of days a year (its constraint reads outside cousins) or without.
  for (int32_t joursParAn : {0, 150}) {
    SCOPED_TRACE(joursParAn);
    // The number in the name gives each pass its own teacher. The courses of the first pass stay
    // in the base but hang on the other teacher, so they are no cousins in the second.
    const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof %1").arg(joursParAn),
                                      [&](TypeRessource& r) { r.JoursParAnMaximum = joursParAn; });
    const uint32_t autre = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(0, 4), 2, SemainesDeA(1, 10));
    B.Lier(autre, prof, SemainesDeA(1, 10));
    const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
    B.Lier(cours, prof, SemainesDeA(1, 10));
    // Only weeks 1 to 5 are evaluated although both courses run to week 10. The cousin is
    // therefore cut in two: [1..5] as a fixed cousin and [6..10] as one outside the evaluated
    // weeks.
    const std::unique_ptr<TEvaluationCours> evaluation = Evaluer(cours, SemainesDeA(1, 5));
    const TRessourceEvaluee& r = Ressource(*evaluation, 0);
    EXPECT_EQ(Cousinages(r, Dep::cFixe), (ListeCousinages{{autre, "[1..5]"}}));
    // Weeks outside the evaluated ones are gathered only if a constraint asks for them, so without
    // a yearly maximum this list stays empty.
    EXPECT_EQ(Cousinages(r, Dep::cHorsDomaine),
              (joursParAn ? ListeCousinages{{autre, "[6..10]"}} : ListeCousinages{}));
    // The overlap is seen at the cousin's place only.
    EXPECT_EQ(evaluation->GetGenantsDirects({0, 4}, cDomaineComplet),
              (TypeNumerosEtDomaines{{autre, SemainesDeA(1, 5), 1}}));
    // The cousin holds slots 4 and 5; a course of 2 slots starting at 8 takes 8 and 9 and does not
    // touch it.
    EXPECT_TRUE(evaluation->GetGenantsDirects({0, 8}, cDomaineComplet).empty());
  }
}

// Removing a placed course on some weeks in the trial master must take those weeks from the fixed
// cousin, and show them as a cousin not placed only where that kind is requested.
TEST_F(EvaluateursTest, UnCoursDeposeNEstPasPlaceSurSesSemainesDeposees) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t autre = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(1, 4), 2, SemainesDeA(1, 10));
  B.Lier(autre, prof, SemainesDeA(1, 10));
  const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
  B.Lier(cours, prof, SemainesDeA(1, 10));
  std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B, SemainesDeA(1, 10));
  // The removal has to come before the master is moved into the context, after which this pointer
  // is empty.
  master->Deposer(std::vector<uint32_t>{autre}, SemainesDeA(3, 4));
  TContexteEvalCours contexte(std::move(master), cours, 2);
  TRessourceEvalueeKS& r = *contexte.RessourceEvalueeKS(0);
  // The context is built by hand here, so no constraint declares what it needs: the kinds of
  // cousins to collect have to be added to the resource explicitly.
  r.AjouterDependancesCousinages({Dep::cFixe});
  for (bool nonPlace : {false, true}) {
    SCOPED_TRACE(nonPlace);
    if (nonPlace) r.AjouterDependancesCousinages({Dep::cNonPlace});
    // The second pass builds the cousins again on the same context. The fixed list must still hold
    // one entry, which shows that a rebuild replaces the earlier result instead of adding to it.
    TEvaluateurCours(*B, {}, {}).ConstruireCousinages(contexte);
    // Weeks 1 to 10 less the removed 3 and 4 leave [1..2,5..10].
    EXPECT_EQ(Cousinages(r, Dep::cFixe), (ListeCousinages{{autre, "[1..2,5..10]"}}));
    EXPECT_EQ(Cousinages(r, Dep::cNonPlace), (nonPlace ? ListeCousinages{{autre, "[3..4]"}} : ListeCousinages{}));
  }
}

// Two courses share nothing but a group, at the same place and on the same weeks, and still must
// not hinder each other: the group gives no evaluated resource at all.
TEST_F(EvaluateursTest, UnCoursDeGroupeSeulNAAucunCousin) {
  const uint32_t groupe = B.Groupe(QStringLiteral("Latinistes"));
  const uint32_t autre = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(0, 4), 2, SemainesDeA(1, 10));
  B.Lier(autre, groupe, SemainesDeA(1, 10));
  const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
  B.Lier(cours, groupe, SemainesDeA(1, 10));
  const std::unique_ptr<TEvaluationCours> evaluation = Evaluer(cours, SemainesDeA(1, 10));
  EXPECT_TRUE(evaluation->Contexte().RessourcesEvaluees().empty());
  // A null dynamic_cast means that the constraint is not of the cousin family; others may be
  // present.
  for (const auto& c : evaluation->Contraintes()) EXPECT_EQ(dynamic_cast<TContrainteCousins*>(c.get()), nullptr);
  TypeDomaine impossibles;
  TypeCategoriesSymptomes categories;
  // Slot 4 of day 0 is where the other course lies, so all ten weeks accepted here proves that it
  // is ignored.
  EXPECT_EQ(evaluation->MeilleurDomaine({0, 4}, SemainesDeA(1, 10), false, impossibles, categories),
            SemainesDeA(1, 10));
  // The static call evaluates from the base without the evaluation above, so the same rule is
  // checked along a second path.
  EXPECT_TRUE(TEvaluateurCours::GetGenantsDirects(*B, cours, SemainesDeA(1, 10), B.PlaceGrille(0, 4), {}, {}).empty());
}

TEST_F(EvaluateursTest, UnCoursSansLienNiIndisponibiliteNAAucuneContrainte) {
  const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
  const std::unique_ptr<TEvaluationCours> evaluation = Evaluer(cours, SemainesDeA(1, 10));
  EXPECT_TRUE(evaluation->Contraintes().empty());
  TypeCoordGrille coord;
  TypeDomaine domaine;
  // With no constraint, no place refuses a week or earns a value, so the choice falls to the
  // tie-breaks of MeilleurePlaceCours, which must settle on the first slot of the first day.
  EXPECT_TRUE(evaluation->MeilleurePlaceCours(SemainesDeA(1, 10), 10, false, {}, coord, domaine));
  EXPECT_EQ(coord, (TypeCoordGrille{0, 0}));
  EXPECT_EQ(domaine, SemainesDeA(1, 10));
  // A missing course raises before anything is built.
  EXPECT_THROW(Evaluer(9999, SemainesDeA(1, 10)), EExceptionArticleInexistant);
}

// The course to place shares its teacher with one course and its room with another; sliding it
// along day 2 must report whichever of them it overlaps, on that course's own weeks.
TEST_F(EvaluateursTest, GenantsDirectsDUnePlace) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t salle = B.Salle(QStringLiteral("B12"));
  const uint32_t autre = B.CoursDe(TypeEtatCours::Impose, B.PlaceGrille(2, 10), 3, SemainesDeA(1, 8));
  B.Lier(autre, prof, SemainesDeA(1, 8));
  const uint32_t salleOccupee = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(2, 12), 2, SemainesDeA(5, 20));
  B.Lier(salleOccupee, salle, SemainesDeA(5, 20));
  const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 20));
  B.Lier(cours, prof, SemainesDeA(1, 20));
  B.Lier(cours, salle, SemainesDeA(1, 20));
  // One start slot on day 2 and the courses expected in the way there, in the order they are
  // returned.
  struct Cas {
    int32_t Horaire;
    TypeNumerosEtDomaines Attendu;
  };
  // The teacher's course fills slots 10 to 12 and the room's slots 12 and 13. A course of 2 slots
  // starting at 4 meets neither, at 9 it reaches slot 10, at 11 it covers slot 12, which both use,
  // and at 13 only the room is still taken.
  const Cas cas[] = {
      {4, {}},
      {9, {{autre, SemainesDeA(1, 8), 1}}},
      {11, {{autre, SemainesDeA(1, 8), 1}, {salleOccupee, SemainesDeA(5, 20), 1}}},
      {13, {{salleOccupee, SemainesDeA(5, 20), 1}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Horaire);
    EXPECT_EQ(TEvaluateurCours::GetGenantsDirects(*B, cours, SemainesDeA(1, 20), B.PlaceGrille(2, c.Horaire), {}, {}),
              c.Attendu);
  }
  // A place of -1 lies outside the grid and must give an empty list, not an error.
  EXPECT_TRUE(TEvaluateurCours::GetGenantsDirects(*B, cours, SemainesDeA(1, 20), -1, {}, {}).empty());
}

// The sons of the evaluated father are left out by default; when locked sons are to be protected,
// the imposed one becomes a fixed cousin while the merely placed one stays out.
TEST_F(EvaluateursTest, LesFilsDUnPereEvalueSeulementVerrouillesEtDemandes) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t pere = B.Pere(SemainesDeA(1, 10));
  const uint32_t filsPose = B.Fils(pere, TypeEtatCours::Pose, SemainesDeA(1, 5), B.PlaceGrille(0, 4));
  const uint32_t filsImpose = B.Fils(pere, TypeEtatCours::Impose, SemainesDeA(6, 10), B.PlaceGrille(1, 4));
  // An unrelated father of the teacher is never a cousin either.
  const uint32_t autrePere = B.Pere(SemainesDeA(1, 10));
  // The links span weeks 1 to 10 for the sons too, wider than their own weeks, yet the cousin
  // expected below has [6..10]: the weeks of the course set the limit, not those of the link.
  for (uint32_t c : {pere, filsPose, filsImpose, autrePere}) B.Lier(c, prof, SemainesDeA(1, 10));
  for (bool proteger : {false, true}) {
    SCOPED_TRACE(proteger);
    const std::unique_ptr<TEvaluationCours> evaluation = Evaluer(pere, SemainesDeA(1, 10), OptionsContrainte(false, false, proteger));
    EXPECT_EQ(Cousinages(Ressource(*evaluation, 0), Dep::cFixe),
              (proteger ? ListeCousinages{{filsImpose, "[6..10]"}} : ListeCousinages{}));
  }
}

// --- against the naive evaluation ---

// A small random base: 4 teachers (some with a maximum of days a year), 2
// classes of 2 TD groups, 3 rooms, 40 courses placed or not on random
// weeks with 1 to 3 resources, resource unavailabilities and wishes, and
// the course to evaluate.
uint32_t BaseAleatoire(test::TBasePlacementTest& B, uint32_t AGraine, TypeDomaine& AEvalues) {
  // One seed repeats the same base within one build. Each draw moves the generator on, so adding,
  // removing or reordering a draw changes everything drawn after it, and the standard library's
  // distribution may differ between platforms.
  std::mt19937 alea(AGraine);
  auto tirage = [&](int32_t AMin, int32_t AMax) {
    return int32_t(std::uniform_int_distribution<int32_t>(AMin, AMax)(alea));
  };
  // One draw in three gives the full year. Otherwise it is a range starting in weeks 1 to 40,
  // which half the time is thinned by random bits and may then keep few weeks or none.
  auto semaines = [&] {
    if (tirage(0, 2) == 0) return cDomaineComplet;
    TypeDomaine d;
    const int32_t debut = tirage(1, 40);
    d.AjouterIntervalle(debut, tirage(debut, 52));
    // The two 32-bit draws cover 52 bits: the first fills bits 20 to 51, the second bits 0 to 31.
    // The cast to 64 bits must come before the shift, or the high bits would be lost.
    return tirage(0, 1) ? d : d * TypeDomaine::DepuisValeur(uint64_t(alea()) << 20 | alea());
  };
  const int32_t ppj = B.PlacesParJour();
  // Ends up with 13 entries: 4 teachers, 2 classes each followed by its 2 TD groups, and 3 rooms.
  std::vector<uint32_t> ressources;
  for (int32_t i = 0; i < 4; ++i)
    ressources.push_back(B.Ressource(TypeGenreRessource::Professeur, QStringLiteral("P%1").arg(i), [&](TypeRessource& r) {
      r.JoursParAnMaximum = tirage(0, 1) ? tirage(20, 120) : 0;
    }));
  for (int32_t i = 0; i < 2; ++i) {
    const uint32_t classe = B.Classe(QStringLiteral("C%1").arg(i));
    ressources.push_back(classe);
    for (int32_t t = 0; t < 2; ++t) ressources.push_back(B.TD(classe, QStringLiteral("C%1-%2").arg(i).arg(t)));
  }
  for (int32_t i = 0; i < 3; ++i) ressources.push_back(B.Salle(QStringLiteral("S%1").arg(i)));
  auto lier = [&](uint32_t ACours, const TypeDomaine& ASemaines) {
    std::vector<uint32_t> pris;
    for (int32_t n = tirage(1, 3); n > 0; --n) {
      const uint32_t r = ressources[std::size_t(tirage(0, int32_t(ressources.size()) - 1))];
      // A resource drawn twice is skipped, not redrawn, so a course may get fewer links than
      // drawn, but at least one.
      if (std::find(pris.begin(), pris.end(), r) != pris.end()) continue;
      pris.push_back(r);
      // One link in four covers only part of the course's weeks; the intersection keeps it from
      // reaching beyond them.
      B.Lier(ACours, r, tirage(0, 3) ? ASemaines : ASemaines * semaines());
    }
  };
  // Pose stands twice so that it comes up for two courses in five, against one in five for each
  // other state.
  const TypeEtatCours etats[] = {TypeEtatCours::Pose, TypeEtatCours::Pose, TypeEtatCours::Impose,
                                 TypeEtatCours::TjsPose, TypeEtatCours::APoser};
  for (int32_t i = 0; i < 40; ++i) {
    const int32_t duree = tirage(1, 3);
    const TypeDomaine s = semaines();
    // The last start slot is ppj - duree, so that a course ends within its day: with 10 slots and
    // a duration of 3, it starts at 7 at the latest.
    const uint32_t c = B.CoursDe(etats[tirage(0, 4)], B.PlaceGrille(tirage(0, B.Jours() - 1), tirage(0, ppj - duree)),
                                 duree, s);
    lier(c, s);
  }
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t debut = tirage(0, B.Jours() * ppj - 1);
    test::TBaseRequetesTest::CreerDepuisDefauts(B->XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.NumeroRessource = ressources[std::size_t(tirage(0, int32_t(ressources.size()) - 1))];
      // Three records in four are unavailabilities, the fourth a wish.
      d.Genre = tirage(0, 3) ? TypeGenreDisponibilite::GRDisponibilite : TypeGenreDisponibilite::GRVoeu;
      d.PlaceDebut = debut;
      // The end may run into the next day but is held at the last place of the grid.
      d.PlaceFin = std::min(debut + tirage(0, 12), B.Jours() * ppj - 1);
      d.DomaineDisponibilite = semaines();
    });
  }
  const TypeDomaine s = semaines();
  const uint32_t cours = B.CoursDe(TypeEtatCours::APoser, 0, tirage(1, 3), s);
  lier(cours, s);
  // In both cases the evaluated weeks include all those of the course; the second adds weeks on
  // which it does not take place.
  AEvalues = tirage(0, 1) ? cDomaineComplet : s + semaines();
  return cours;
}

TEST_F(EvaluateursTest, LEvaluationRejointLEvaluationNaiveSurVingtBases) {
  for (uint32_t graine = 1; graine <= 20; ++graine) {
    SCOPED_TRACE(graine);
    test::TBasePlacementTest base;
    // A grid of 10 slots a day keeps the naive evaluation short.
    base.Temps()->FPlacesParHeure = 1;
    base.Temps()->FHeuresParJour = 10;
    TypeDomaine evalues;
    // The grid has to be set before this call, which reads the slots per day to place courses and
    // unavailabilities.
    const uint32_t cours = BaseAleatoire(base, graine, evalues);
    const auto evaluateur = TEvaluateurCours::CreateComplet(*base, {}, {});
    const std::unique_ptr<TEvaluationCours> evaluation =
        evaluateur->CreerEvaluation(cours, test::MasterEssai(base, evalues), 0);
    const test::TypeCategoriesNaives naives =
        test::EvaluationNaive(*base, cours, evalues, base.Jours(), base.PlacesParJour());
    TypeParcoursGrille parcours;
    parcours.Init(evaluation->Contexte().GrilleEval());
    TDiagnosticPlaceCours diag(evalues, false);
    // Index of the place in the naive result, which must list places in the order of the grid
    // traversal; it moves on once per place.
    std::size_t p = 0;
    int32_t differences = 0, refusees = 0;
    while (parcours.MoveNext()) {
      ASSERT_LT(p, naives.size());
      evaluation->GetDiagnosticPlace(parcours.Courant, diag, false);
      TypeDomaine impossiblesNaifs;
      for (int32_t w = 1; w <= 52; ++w) {
        if (!evalues.Contient(w)) continue;
        const uint8_t naive = naives[p][std::size_t(w - 1)];
        // A category other than 0 counts as impossible, the same rule by which MeilleurDomaine
        // fills its impossible weeks, so the two texts can be compared below.
        if (naive != 0) impossiblesNaifs.AjouterSemaine(w);
        // The counter rises only on a mismatch. The first five are described in full, the rest are
        // merely counted, so a broken constraint does not flood the output.
        if (diag.CategoriserSymptomesSemaine(w) != naive && ++differences <= 5)
          ADD_FAILURE() << "place (" << parcours.Courant.Jour << ", " << parcours.Courant.Horaire << ") semaine " << w
                        << ": " << int32_t(diag.CategoriserSymptomesSemaine(w)) << " au lieu de " << int32_t(naive)
                        << " " << TexteSymptomes(diag.TousSymptomesSemaine(w)).toStdString();
      }
      TypeDomaine impossibles;
      TypeCategoriesSymptomes categories;
      evaluation->MeilleurDomaine(parcours.Courant, evalues, false, impossibles, categories);
      EXPECT_EQ(impossibles.ToString(), impossiblesNaifs.ToString());
      refusees += impossibles.NombreSemaines();
      ++p;
    }
    // The check inside the loop catches too few naive places; this one also catches places that
    // the traversal did not reach.
    EXPECT_EQ(p, naives.size());
    EXPECT_EQ(differences, 0);
    // The bases refuse something somewhere, or the comparison proves little.
    EXPECT_GT(refusees, 0);
  }
}

TEST_F(EvaluateursTest, UnContexteReprisEvalueCommeUnContexteNeuf) {
  // An evaluator kept over a search hands the context of the course before
  // to the next: the evaluation it gives is the one a new context gives.
  for (uint32_t graine = 1; graine <= 8; ++graine) {
    SCOPED_TRACE(graine);
    test::TBasePlacementTest base;
    base.Temps()->FPlacesParHeure = 1;
    base.Temps()->FHeuresParJour = 10;
    TypeDomaine evalues;
    const uint32_t cours = BaseAleatoire(base, graine, evalues);
    const auto neuf = TEvaluateurCours::CreateComplet(*base, {}, {});
    const std::unique_ptr<TEvaluationCours> attendue =
        neuf->CreerEvaluation(cours, test::MasterEssai(base, evalues), 0);
    const auto complet = TEvaluateurCours::CreateComplet(*base, {}, {});
    // Without this setting, the evaluator might have nothing to carry from one evaluation to the
    // next, and the test would compare two new contexts.
    complet->GarderRessourcesConcernees(true);
    // Courses before it, with more and fewer resources than it, over other weeks.
    const std::vector<uint32_t> numeros = base->XiCours()->GetNumerosArticles();
    ASSERT_GE(numeros.size(), 4u);
    // Each evaluation is handed back before the next is created, so that the next one can take
    // over its context. These run over the full year, so weeks left behind by them would show in
    // the narrower evaluation that follows.
    for (uint32_t avant : {numeros[0], numeros[1], numeros[2]})
      complet->RecyclerEvaluation(complet->CreerEvaluation(avant, test::MasterEssai(base, cDomaineComplet), 0));
    const std::unique_ptr<TEvaluationCours> reprise =
        complet->CreerEvaluation(cours, test::MasterEssai(base, evalues), 0);
    const auto attendues = attendue->Contexte().RessourcesEvaluees();
    const auto reprises = reprise->Contexte().RessourcesEvaluees();
    ASSERT_EQ(reprises.size(), attendues.size());
    // Cousins are compared first, kind by kind: a leftover shows here with its resource and kind,
    // before it turns up as a puzzling symptom at some place.
    for (std::size_t i = 0; i < attendues.size(); ++i)
      for (Dep d : {Dep::cFixe, Dep::cSynchroneSelf, Dep::cHorsDomaine, Dep::cHorsDomaineSelf, Dep::cNonPlace})
        EXPECT_EQ(Cousinages(*reprises[i], d), Cousinages(*attendues[i], d)) << i << " " << int32_t(d);
    TypeParcoursGrille parcours;
    parcours.Init(attendue->Contexte().GrilleEval());
    TDiagnosticPlaceCours diagAttendu(evalues, false), diagRepris(evalues, false);
    while (parcours.MoveNext()) {
      attendue->GetDiagnosticPlace(parcours.Courant, diagAttendu, false);
      reprise->GetDiagnosticPlace(parcours.Courant, diagRepris, false);
      // All 52 weeks are compared, evaluated or not, and the first difference ends the test.
      for (int32_t w = 1; w <= 52; ++w)
        ASSERT_EQ(diagRepris.CategoriserSymptomesSemaine(w), diagAttendu.CategoriserSymptomesSemaine(w))
            << parcours.Courant.Jour << "," << parcours.Courant.Horaire << " semaine " << w;
      EXPECT_EQ(reprise->GetGenantsDirects(parcours.Courant, cDomaineComplet),
                attendue->GetGenantsDirects(parcours.Courant, cDomaineComplet));
    }
  }
}

}  // namespace
}  // namespace ks
