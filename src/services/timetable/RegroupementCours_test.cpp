// Grouping courses under a father: identical simple courses compacted at
// once, courses differing in duration kept as children of a new father
// with their compactability, mobile children's weeks, simple courses
// attached to a shared father or to the smallest of them made a father
// (with the map of what each became), and the refusals.
#include <gtest/gtest.h>

#include <QString>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/StandCoursEssai.h"

namespace ks {
namespace regroupement_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandCours;
using PC = TypeParenteCours;
using CG = TypeGenreCompactabilite;

// Two simple courses alike but their weeks: the new father compacts them
// into one simple course at once, whose number is given back.
TEST(RegroupementCours, DesCoursIdentiquesCompactes) {
  TStandCours s;
  const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -2}));
  const uint32_t b = s.Cours(PC::CoursSimple, false, Semaines({3, -4}));
  s.Relation(a, s.Prof, Semaines({1, -2}));
  s.Relation(b, s.Prof, Semaines({3, -4}));
  const uint32_t cours[] = {a, b};
  uint32_t cree = 0;
  s.Service().RegrouperCoursSimpleDansCoursPere(cours, true, false, false, cree);
  ASSERT_TRUE(s.B.XiCours()->ArticleExiste(cree));
  const TypeCours k = s.B.XiCours()->Lire(cree);
  EXPECT_EQ(k.ParenteCours, PC::CoursSimple);
  EXPECT_EQ(k.DomaineCours, Semaines({1, -4}));
  EXPECT_EQ(s.Relations(cree), "P1:1,2,3,4");
  EXPECT_EQ(s.B.XiCours()->NombreArticles(), 1);
}

// Two courses that differ in duration: a father with both as children, the
// compactability of all three saying they cannot be evaluated together.
TEST(RegroupementCours, DesDureesDifferentesSousUnPere) {
  TStandCours s;
  const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -2}), 3, 2);
  const uint32_t b = s.Cours(PC::CoursSimple, false, Semaines({3, -4}), 3, 4);
  s.Relation(a, s.Prof, Semaines({1, -2}));
  s.Relation(b, s.Prof, Semaines({3, -4}));
  const uint32_t cours[] = {a, b};
  uint32_t pere = 0;
  s.Service().RegrouperCoursSimpleDansCoursPere(cours, true, false, false, pere);
  const TypeCours p = s.B.XiCours()->Lire(pere);
  EXPECT_EQ(p.ParenteCours, PC::CoursPere);
  EXPECT_EQ(p.DomaineCours, Semaines({1, -4}));
  EXPECT_EQ(s.B.Requetes().Cours->ListeCoursFils(pere), (TCardinalDynArray{a, b}));
  for (const uint32_t x : {pere, a, b}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(s.B.XiCours()->Lire(x).Compactabilite.Contient(CG::NonEvaluable));
  }
  EXPECT_EQ(s.Relations(pere), "P1:1,2,3,4");
}

// Grouped as mobile: an unplaced child gets no course weeks and the
// father's potential weeks.
TEST(RegroupementCours, MobileLesFilsNonPlacesPrennentLesSemainesDuPere) {
  TStandCours s;
  const uint32_t a = s.Cours(PC::CoursSimple, true, Semaines({1, -4}), 3, 2);
  const uint32_t b = s.Cours(PC::CoursSimple, true, Semaines({6, -7}), 3, 4);
  s.Relation(a, s.Prof, Semaines({1, -4}));
  s.Relation(b, s.Prof, Semaines({6, -7}));
  const uint32_t cours[] = {a, b};
  uint32_t pere = 0;
  s.Service().RegrouperCoursSimpleDansCoursPere(cours, true, true, false, pere);
  const TypeCours fa = s.B.XiCours()->Lire(a);
  EXPECT_EQ(fa.ParenteCours, PC::CoursFils);
  EXPECT_TRUE(fa.DomaineCours.EstVide());
  EXPECT_EQ(fa.DomainePotentiel, Semaines({1, -4, 6, -7}));
  EXPECT_EQ(s.B.XiCours()->Lire(b).DomainePotentiel, Semaines({1, -4, 6, -7}));
  EXPECT_TRUE(s.B.XiCours()->Lire(pere).CoursMobile);
}

// Simple courses only: the smallest becomes the father, its first child
// made from it (the map says so), the others its children.
TEST(RegroupementCours, LePlusPetitDevientLePere) {
  TStandCours s;
  const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -2}), 3, 2);
  const uint32_t b = s.Cours(PC::CoursSimple, false, Semaines({3, -4}), 3, 4);
  s.Relation(a, s.Prof, Semaines({1, -2}));
  s.Relation(b, s.Prof, Semaines({3, -4}));
  const uint32_t cours[] = {b, a};
  uint32_t pere = 0;
  TCorrespondancesCours carte;
  s.Service().RegrouperDansPereAvecCorrespondance(cours, pere, &carte);
  EXPECT_EQ(pere, a);
  EXPECT_EQ(s.B.XiCours()->Lire(a).ParenteCours, PC::CoursPere);
  const TCardinalDynArray fils = s.B.Requetes().Cours->ListeCoursFils(a);
  ASSERT_EQ(fils.size(), 2u);
  ASSERT_EQ(carte.count(a), 1u);
  EXPECT_NE(carte[a], a);
  EXPECT_TRUE(std::find(fils.begin(), fils.end(), carte[a]) != fils.end());
  EXPECT_EQ(carte[b], b);
  EXPECT_EQ(s.Relations(carte[a]), "P1:1,2");
  EXPECT_EQ(s.Relations(a), "P1:1,2,3,4");
}

// A child and a simple course of another family: the simple course joins
// the child's father.
TEST(RegroupementCours, UnCoursSimpleRejointLePereDUnFils) {
  TStandCours s;
  const uint32_t pere = s.Cours(PC::CoursPere, false, Semaines({1, -4}));
  const uint32_t f1 = s.Cours(PC::CoursFils, false, Semaines({1, -2}), 3, 2);
  const uint32_t f2 = s.Cours(PC::CoursFils, false, Semaines({3, -4}), 3, 4);
  s.Parente(pere, f1);
  s.Parente(pere, f2);
  const uint32_t simple = s.Cours(PC::CoursSimple, false, Semaines({6}), 3, 6);
  const uint32_t cours[] = {f1, simple};
  uint32_t obtenu = 0;
  s.Service().RegrouperSimpleOuFilsDansPere(cours, obtenu);
  EXPECT_EQ(obtenu, pere);
  EXPECT_EQ(s.B.Requetes().Cours->GetCoursPere(simple), pere);
  EXPECT_EQ(s.B.XiCours()->Lire(pere).DomaineCours, Semaines({1, -4, 6}));
}

// The refusals: nothing to group, a course that is not simple, courses
// placed on the same weeks; nothing is changed and no father given.
TEST(RegroupementCours, LesRefus) {
  TStandCours s;
  uint32_t sortie = 77;
  EXPECT_EQ(MessageLeve([&] { s.Service().RegrouperCoursSimpleDansCoursPere({}, false, false, false, sortie); }),
            "Contexte d'appel incorrect");
  EXPECT_EQ(MessageLeve([&] { s.Service().RegrouperSimpleOuFilsDansPere({}, sortie); }), "Modification impossible");
  EXPECT_EQ(sortie, 0u);
  TCardinalDynArray fils;
  const uint32_t pere = s.Famille({Semaines({1})}, fils);
  const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -2}));
  const uint32_t b = s.Cours(PC::CoursSimple, false, Semaines({2, -3}));
  const uint32_t pereEtSimple[] = {pere, a};
  EXPECT_EQ(MessageLeve([&] { s.Service().RegrouperCoursSimpleDansCoursPere(pereEtSimple, false, false, false, sortie); }),
            "Contexte d'appel incorrect");
  const uint32_t chevauchants[] = {a, b};
  sortie = 77;
  EXPECT_EQ(MessageLeve([&] { s.Service().RegrouperSimpleOuFilsDansPere(chevauchants, sortie); }),
            "Modification impossible");
  EXPECT_EQ(sortie, 0u);
  EXPECT_EQ(s.B.XiCours()->Lire(a).ParenteCours, PC::CoursSimple);
}

}  // namespace regroupement_cours_test
}  // namespace ks
