#include "model/tables/TableKS_RelationCours.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with a teacher, a class, a room and two courses.
struct BaseLiensCours {
  test::TBaseKSTest base;
  TXiRelationCours* liens = base->XiRelationCours();
  uint32_t prof = 0, classe = 0, salle = 0;
  uint32_t cours1 = 0, cours2 = 0;

  BaseLiensCours() {
    test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    prof = Ressource(TypeGenreRessource::Professeur, "Durand");
    classe = Ressource(TypeGenreRessource::Classe, "6A");
    salle = Ressource(TypeGenreRessource::Salle, "S1");
    cours1 = test::TBaseKSTest::CreerDepuisDefauts(base->XiCours(), [](TypeCours&) {});
    cours2 = test::TBaseKSTest::CreerDepuisDefauts(base->XiCours(), [](TypeCours&) {});
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const char* ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  uint32_t Lier(uint32_t ACours, uint32_t ARessource, std::initializer_list<int32_t> ASemaines, int32_t AOrdre = 1) {
    return test::TBaseKSTest::CreerDepuisDefauts(liens, [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = AOrdre;
      for (int32_t s : ASemaines) l.DomaineRelation.AjouterSemaine(s);
    });
  }
};

TypeDomaine SemainesLiens(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

// A new link is the first of its resource in the course, stored in the base;
// a course holds a resource once per order number; both references refuse 0
// and keep their targets.
TEST(TableKS_RelationCours, UnLienParCoursRessourceEtOrdre) {
  BaseLiensCours b;
  TypeRelationCours l;
  b.liens->InitialiserNouvelArticle(l);
  EXPECT_EQ(l.NumeroOrdre, 1);
  EXPECT_EQ(l.Persistance, TypePersistance::epBase);

  const uint32_t l1 = b.Lier(b.cours1, b.prof, {1, 2});
  EXPECT_THROW(b.Lier(b.cours1, b.prof, {3}), EExceptionCreationImpossible);
  const uint32_t l2 = b.Lier(b.cours1, b.prof, {3}, 2);
  EXPECT_EQ(b.liens->NumeroParCoursRessourceEtOrdre(b.cours1, b.prof, 2), l2);
  EXPECT_EQ(b.liens->NumeroParCoursRessourceEtOrdre(b.cours1, b.prof, 3), 0u);
  EXPECT_EQ(b.liens->NombreArticles(), 2);

  EXPECT_THROW(b.Lier(0, b.prof, {1}, 5), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Lier(b.cours1, 0, {1}, 5), EExceptionReferencementInvalide);
  EXPECT_THROW(b.base->XiCours()->SupprimerArticle(b.cours1), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.base->XiRessource()->SupprimerArticle(b.prof), EExceptionReferencementArticleSurSuppression);
  b.liens->SupprimerArticle(l1);
  b.liens->SupprimerArticle(l2);
  b.base->XiRessource()->SupprimerArticle(b.prof);
  EXPECT_TRUE(b.liens->ReferencesEnAttente().isEmpty());
}

// The finds between a course and a resource: a resource held twice has no
// single link, its weeks are the union, its pairs are sorted.
TEST(TableKS_RelationCours, LesLiensEntreUnCoursEtUneRessource) {
  BaseLiensCours b;
  const uint32_t l1 = b.Lier(b.cours1, b.prof, {1, 2});
  const uint32_t l2 = b.Lier(b.cours1, b.prof, {5}, 2);
  const uint32_t l3 = b.Lier(b.cours1, b.salle, {1});
  EXPECT_EQ(b.liens->IdentsParCoursEtRessource(b.cours1, b.prof), TCardinalDynArray({l1, l2}));
  EXPECT_EQ(b.liens->NombreParCoursEtRessource(b.cours1, b.prof), 2);
  EXPECT_EQ(b.liens->NumeroParCoursEtRessource(b.cours1, b.prof), 0u);  // held twice
  EXPECT_EQ(b.liens->NumeroParCoursEtRessource(b.cours1, b.salle), l3);
  EXPECT_EQ(b.liens->NumeroParCoursEtRessource(b.cours2, b.salle), 0u);
  EXPECT_EQ(b.liens->DomaineParCoursEtRessource(b.cours1, b.prof), SemainesLiens({1, 2, 5}));
  EXPECT_TRUE(b.liens->DomaineParCoursEtRessource(b.cours2, b.prof).EstVide());
  const TypeCardinalDomaineDynArray paires = b.liens->DomainesParCoursEtRessource(b.cours1, b.prof);
  ASSERT_EQ(paires.size(), 2u);
  EXPECT_EQ(paires[0].Numero, l1);
  EXPECT_EQ(paires[0].Domaine, SemainesLiens({1, 2}));
  EXPECT_EQ(paires[1].Numero, l2);
  EXPECT_EQ(paires[1].Domaine, SemainesLiens({5}));
}

// The walks of a course follow its index (resource, then order number) and
// keep the links whose resource's genre is asked and whose weeks meet the
// given ones; the walks of a resource follow the courses.
TEST(TableKS_RelationCours, LesParcoursFiltresParSemainesEtGenres) {
  BaseLiensCours b;
  // Created out of index order, so that the order seen is the index's.
  const uint32_t salle = b.Lier(b.cours1, b.salle, {1, 2});
  const uint32_t classe = b.Lier(b.cours1, b.classe, {3});
  const uint32_t prof2 = b.Lier(b.cours1, b.prof, {2}, 2);
  const uint32_t prof1 = b.Lier(b.cours1, b.prof, {});
  const uint32_t autre = b.Lier(b.cours2, b.prof, {2});

  EXPECT_EQ(b.liens->IdentsParCours(b.cours1), TCardinalDynArray({prof1, prof2, classe, salle}));
  const TypeGenresRessources tous{TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                  TypeGenreRessource::Salle};
  EXPECT_EQ(b.liens->IdentsParCoursGenresSurDomaine(b.cours1, tous, cDomaineComplet),
            TCardinalDynArray({prof2, classe, salle}));  // an empty week set meets nothing
  EXPECT_EQ(b.liens->IdentsParCoursGenresSurDomaine(b.cours1, tous, SemainesLiens({2})),
            TCardinalDynArray({prof2, salle}));
  EXPECT_EQ(b.liens->IdentsParCoursGenresSurDomaine(
                b.cours1, TypeGenresRessources{TypeGenreRessource::Salle, TypeGenreRessource::Classe}, cDomaineComplet),
            TCardinalDynArray({classe, salle}));
  EXPECT_TRUE(b.liens->IdentsParCoursGenresSurDomaine(b.cours1, TypeGenresRessources{}, cDomaineComplet).empty());
  EXPECT_EQ(b.liens->IdentsParCoursEtGenreRessource(b.cours1, TypeGenreRessource::Professeur),
            TCardinalDynArray({prof2, prof1}));  // sorted by number
  EXPECT_TRUE(b.liens->IdentsParCoursEtGenreRessource(b.cours1, TypeGenreRessource::Groupe).empty());

  EXPECT_EQ(b.liens->IdentsParRessource(b.prof), TCardinalDynArray({prof2, prof1, autre}));
  EXPECT_EQ(b.liens->IdentsParRessourceSurDomaine(b.prof, SemainesLiens({2, 9})), TCardinalDynArray({prof2, autre}));
  EXPECT_EQ(b.liens->IdentsParRessourceSurAnnee(b.prof), TCardinalDynArray({prof2, autre}));
  EXPECT_TRUE(b.liens->IdentsParRessourceSurDomaine(b.prof, cDomaineVide).empty());
  EXPECT_TRUE(b.liens->IdentsParRessourceSurAnnee(b.classe + 100).empty());
}

// The courses of a resource leave out the father courses, and list a course
// linked twice twice.
TEST(TableKS_RelationCours, LesCoursNonPeresDUneRessource) {
  BaseLiensCours b;
  const uint32_t pere = test::TBaseKSTest::CreerDepuisDefauts(
      b.base->XiCours(), [](TypeCours& c) { c.ParenteCours = TypeParenteCours::CoursPere; });
  b.Lier(b.cours2, b.prof, {1});
  b.Lier(pere, b.prof, {1});
  b.Lier(b.cours1, b.prof, {1});
  b.Lier(b.cours1, b.prof, {2}, 2);
  EXPECT_EQ(b.liens->CoursNonPeresDeRessource(b.prof), TCardinalDynArray({b.cours1, b.cours1, b.cours2}));
  EXPECT_TRUE(b.liens->CoursNonPeresDeRessource(b.salle).empty());
}

// The verifier deletes a link whose resource or course is lost.
TEST(TableKS_RelationCours, LesCorrecteurs) {
  const std::vector<TCorrecteurSchema>& c = TXiRelationCours_Base::Schema().Correcteurs;
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].Champ, "NumeroRessource");
  EXPECT_EQ(c[1].Champ, "NumeroCours");
  for (const TCorrecteurSchema& k : c) EXPECT_EQ(k.Correction, TypeCorrectionSchema::ccSuppression);
}

}  // namespace
}  // namespace ks
