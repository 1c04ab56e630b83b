/*
 * Runs the queries that link courses and resources on small test bases and compares what they
 * return, or which rows they visit, with values worked out by hand. The base keeps one current
 * record per table: a walk moves these cursors before each callback, so tests set them first, read
 * them inside the callback and check afterwards that they are back. A callback returns false to go
 * on and true to stop. The later tests compare two courses under a mask of properties, against a
 * table and then against random pairs, and the last one checks how a father's weeks are shared out
 * among its children.
 */
#include "placement/cours/RequetesCoursRessources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/serialisation/TableauxSerialisables.h"
#include "database/xi/Xi.h"
#include "model/base/CachesBaseKS.h"
#include "model/caches/CacheLiens.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using EtatRC = TypeEtatCours;
using GC = TypeGenreCompactabilite;
using test::SemainesDeA;
using test::SemainesRequetes;

// A room group of 3 rooms asked three times by course C (weeks 1-2, 3-4,
// 10), with a teacher; a second course D holding the group once on 20-21.
class RequetesCoursRessourcesTest : public ::testing::Test {
 protected:
  // The last argument of Lier is the row's order number, which counts separately for each resource
  // of a course: the teacher and the group both have a row 1 in C. The tests recognise the group's
  // rows by these numbers 1, 2 and 3, so renumbering them changes the expected values below.
  RequetesCoursRessourcesTest() {
    G = B.GroupeDeSalles(QStringLiteral("Ateliers"), 3);
    Prof = B.Professeur(QStringLiteral("Durand"));
    // C is placed and D is still to be placed. That is the difference the placed-only query relies
    // on, since both courses hold the same group.
    C = B.CoursDe(EtatRC::Pose, 0, 2, SemainesDeA(1, 30));
    D = B.CoursDe(EtatRC::APoser, 0, 2, SemainesDeA(1, 30));
    B.Lier(C, Prof, SemainesDeA(1, 30), 1);
    B.Lier(C, G, SemainesDeA(1, 2), 1);
    B.Lier(C, G, SemainesDeA(3, 4), 2);
    B.Lier(C, G, SemainesRequetes({10}), 3);
    B.Lier(D, G, SemainesDeA(20, 21), 1);
  }
  // These helpers act on the same cursors that the queries use, so a value read inside a callback
  // is the one set by the walk, not the one the test set before it.
  void RessourceCourante(uint32_t ARessource) { B->XiRessource()->GestionCourant()->Acceder(ARessource); }
  uint32_t RessourceCourante() const { return B->XiRessource()->GestionCourant()->NumeroArticleCourant(); }
  uint32_t LienCourant() const { return B->XiRelationCours()->GestionCourant()->NumeroArticleCourant(); }

  test::TBasePlacementTest B;
  uint32_t G = 0, Prof = 0, C = 0, D = 0;
};

// C has four link rows: one for the teacher and three for the group. With ChaqueRangee false the
// three group rows count as one visit; with true each gives its own. The teacher is visited once
// either way, which shows that merging touches only rows of the same resource.
TEST_F(RequetesCoursRessourcesTest, GroupeDeSallesVuUneFoisOuParRangee) {
  struct Cas {
    bool ChaqueRangee;
    int32_t AppelsGroupe;
  };
  for (const Cas& cas : {Cas{false, 1}, Cas{true, 3}}) {
    SCOPED_TRACE(cas.ChaqueRangee);
    B.Courant(C);
    RessourceCourante(Prof);
    // Saved because the callback sees the link cursor on other rows. Setting the teacher as
    // current resource, while the walk also visits the group, likewise makes a missing restore of
    // the resource cursor visible.
    const uint32_t lienAvant = LienCourant();
    int32_t groupe = 0, autres = 0;
    std::vector<int32_t> ordres;
    const bool reponse = ParcourirRessourcesDuCoursCourant(
        *B,
        [&](TBaseXiKS& b) {
          EXPECT_EQ(B.Courant(), C);
          if (RessourceCourante() == G) {
            ++groupe;
            ordres.push_back(b.XiRelationCours()->Lire(LienCourant()).NumeroOrdre);
          } else {
            ++autres;
          }
          return false;
        },
        cDomaineVide, true, cas.ChaqueRangee);
    EXPECT_FALSE(reponse);
    EXPECT_EQ(groupe, cas.AppelsGroupe);
    EXPECT_EQ(autres, 1);
    // Merged, the run is seen on its last row.
    if (!cas.ChaqueRangee) {
      EXPECT_EQ(ordres, std::vector<int32_t>{3});
    }
    EXPECT_EQ(RessourceCourante(), Prof);
    EXPECT_EQ(LienCourant(), lienAvant);
  }
}

// Each case is checked twice, through the function that returns a list and through the callback
// walk, so both forms must agree on the courses, their order and their repetitions.
TEST_F(RequetesCoursRessourcesTest, CoursDeRessourceFusionneLesRangeesDuGroupe) {
  struct Cas {
    const char* Nom;
    bool Separes;
    TypeDomaine D;
    bool Tout;
    std::vector<uint32_t> Attendu;
  };
  // Separate rows count one by one. For weeks 2 to 3, C's rows 1-2 and 3-4 both meet the request,
  // its row on week 10 and D's row on 20-21 do not, hence C twice. The last flag, Tout, switches
  // the week filter off: an empty set of weeks gives every course when it is true and none when it
  // is false.
  const std::vector<Cas> cas = {
      {"fusion, toutes semaines", false, cDomaineVide, true, {C, D}},
      {"rangées séparées", true, cDomaineVide, true, {C, C, C, D}},
      // The run's weeks are united: week 10 alone reaches C once.
      {"fusion, semaine 10", false, SemainesRequetes({10}), false, {C}},
      {"séparées, semaines 2 à 3", true, SemainesDeA(2, 3), false, {C, C}},
      {"semaines sans cours", false, SemainesDeA(40, 41), false, {}},
      {"domaine vide", false, cDomaineVide, false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(ListeCoursDeRessource(*B, G, c.Separes, false, c.D, c.Tout), c.Attendu);

    std::vector<uint32_t> vus;
    std::vector<TypeDomaine> semaines;
    RessourceCourante(G);
    // The walk starts with no current course, and the check after it expects 0 again: the restore
    // must also work when there was nothing to come back to.
    B.Courant(0);
    // The walk takes the weeks first and then Separes and Tout, whereas the list function takes
    // Separes before the weeks. Both flags are plain booleans, so swapping them would compile
    // without a word.
    ParcourirCoursDeRessourceCourante(
        *B,
        [&](TBaseXiKS&) {
          vus.push_back(B.Courant());
          EXPECT_EQ(RessourceCourante(), G);
          return false;
        },
        c.D, c.Separes, c.Tout);
    EXPECT_EQ(vus, c.Attendu);
    EXPECT_EQ(B.Courant(), 0u);
    EXPECT_EQ(RessourceCourante(), G);
  }
  // Placed only: D waits at the non-place.
  EXPECT_EQ(ListeCoursDeRessource(*B, G, false, true, cDomaineVide, true), std::vector<uint32_t>{C});
  // An unknown resource number gives an empty list, even with the week filter off, and raises no
  // exception.
  EXPECT_TRUE(ListeCoursDeRessource(*B, 9999, false, false, cDomaineVide, true).empty());
}

// With a student's presence each link's weeks are narrowed to the weeks in
// which the student attends the course through the class: a course outside
// them, and a father course, are left out; the weeks asked still count.
TEST(RequetesCoursRessources, CoursDeRessourceSelonLaPresenceDUnEleve) {
  test::TBasePlacementTest b;
  const uint32_t classe = b.Classe(QStringLiteral("6A"));
  const uint32_t eleve = b.Eleve(QStringLiteral("Alice"));
  b.Inscrire(eleve, classe, b.Date(10, 1));  // from the Monday of week 10
  // The three courses separate the reasons for being left out. This one ends in week 5, before the
  // student arrives; the next, on weeks 8 to 12, is attended from week 10; the father covers weeks
  // 10 to 20 and would qualify by its weeks alone.
  const uint32_t avant = b.CoursPose(b.Place(1, 1), 2, SemainesDeA(1, 5));
  const uint32_t pendant = b.CoursPose(b.Place(1, 2), 2, SemainesDeA(8, 12));
  const uint32_t pere = b.Cours([&](TypeCours& c) {
    c.Etat = TypeEtatCours::Pose;
    c.Place = b.Place(1, 3);
    c.Duree = 2;
    c.DomaineCours = c.DomainePotentiel = SemainesDeA(10, 20);
    c.ParenteCours = TypeParenteCours::CoursPere;
  });
  // The class is linked over weeks 1 to 30, wider than any of the courses, so the link rows alone
  // exclude none of them. What narrows the result has to come from the course's own weeks and from
  // the enrolment.
  for (uint32_t cours : {avant, pendant, pere}) b.Lier(cours, classe, SemainesDeA(1, 30));
  struct Cas {
    const char* Nom;
    bool Presence;
    TypeDomaine D;
    bool Tout;
    std::vector<uint32_t> Attendu;
  };
  // Asking for weeks 8 to 9 meets the course of weeks 8 to 12, but the student attends it in weeks
  // 10 to 12, so nothing is left; weeks 11 to 12 fall inside and keep it. With Tout true the
  // presence no longer narrows anything, and even the father comes back.
  const Cas cas[] = {
      {"sans l'élève", false, cDomaineComplet, false, {avant, pendant, pere}},
      {"présence, toutes semaines", true, cDomaineComplet, false, {pendant}},
      {"présence, semaines avant l'entrée", true, SemainesDeA(8, 9), false, {}},
      {"présence, semaines 11-12", true, SemainesDeA(11, 12), false, {pendant}},
      {"présence sans contrôle des semaines", true, cDomaineVide, true, {avant, pendant, pere}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    std::vector<uint32_t> attendu = c.Attendu;
    // Both sides are sorted because this test is about which courses are kept, not about the order
    // in which they are found.
    std::sort(attendu.begin(), attendu.end());
    TCardinalDynArray liste = ListeCoursDeRessource(*b, classe, false, c.Presence, eleve, false, c.D, c.Tout);
    std::sort(liste.begin(), liste.end());
    EXPECT_EQ(liste, attendu);
  }
  // Another student who attends nothing.
  const uint32_t autre = b.Eleve(QStringLiteral("Bruno"));
  EXPECT_TRUE(ListeCoursDeRessource(*b, classe, false, true, autre, false, cDomaineComplet, false).empty());
}

// The callback moves the resource cursor to the teacher before it stops the walk. The restore must
// therefore put back the saved position, on the early exit as well as at the normal end. Unmerged
// and without a week filter the walk has four rows to visit, so a count of 1 proves that it
// stopped.
TEST_F(RequetesCoursRessourcesTest, UnAppelVraiArreteLeParcoursEtLesCurseursReviennent) {
  RessourceCourante(G);
  B.Courant(D);
  int32_t appels = 0;
  EXPECT_TRUE(ParcourirCoursDeRessourceCourante(
      *B,
      [&](TBaseXiKS& b) {
        ++appels;
        b.XiRessource()->GestionCourant()->Acceder(Prof);
        return true;
      },
      cDomaineVide, true, true));
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(B.Courant(), D);
  EXPECT_EQ(RessourceCourante(), G);
  // A walk nested in another keeps its own list of links.
  std::vector<uint32_t> paires;
  // The inner walk runs over the same resource as the outer one and moves the same cursors. If
  // they shared one list of links, the inner walk would use it up and the outer one would lose D.
  // Each pair is packed as outer times 1000 plus inner, which stays unambiguous while course
  // numbers are below 1000.
  ParcourirCoursDeRessourceCourante(
      *B,
      [&](TBaseXiKS& b) {
        // Read before the inner walk starts, because inside it the course cursor stands on the
        // inner course.
        const uint32_t externe = B.Courant();
        ParcourirCoursDeRessourceCourante(
            b,
            [&](TBaseXiKS&) {
              paires.push_back(externe * 1000 + B.Courant());
              return false;
            },
            cDomaineVide, false, true);
        return false;
      },
      cDomaineVide, false, true);
  EXPECT_EQ(paires, (std::vector<uint32_t>{C * 1000 + C, C * 1000 + D, D * 1000 + C, D * 1000 + D}));
}

TEST_F(RequetesCoursRessourcesTest, RessourcesDeGenreVisiteChaqueRangee) {
  B.Courant(C);
  int32_t salles = 0;
  std::vector<int32_t> ordres;
  ParcourirRessourcesDeGenreDuCoursCourant(
      *B, TypeGenreRessource::Salle,
      [](TBaseXiKS& b, void* d) {
        // The lambda captures nothing, so the vector reaches it through the untyped pointer passed
        // after it. The cast must name the exact type of ordres: the compiler cannot check it.
        auto* o = static_cast<std::vector<int32_t>*>(d);
        o->push_back(b.XiRelationCours()->Lire(b.XiRelationCours()->GestionCourant()->NumeroArticleCourant()).NumeroOrdre);
        return false;
      },
      &ordres, SemainesDeA(1, 4), false);
  salles = int32_t(ordres.size());
  // Week 10's row does not meet 1-4; each call stands on the run's last row.
  EXPECT_EQ(salles, 2);
  EXPECT_EQ(ordres, (std::vector<int32_t>{3, 3}));
}

// A presence needs a link row between the two that meets the weeks asked. The group's rows cover
// 1-2, 3-4 and 10, so week 3 answers true and week 12 false, although C itself runs over weeks 1
// to 30. An unknown course answers false.
TEST_F(RequetesCoursRessourcesTest, PresenceDUneRessourceDansUnCours) {
  struct Cas {
    const char* Nom;
    uint32_t Ressource;
    uint32_t Cours;
    TypeDomaine D;
    bool Attendu;
  };
  const std::vector<Cas> cas = {
      {"groupe en semaine 3", G, C, SemainesRequetes({3}), true},
      {"groupe hors de ses semaines", G, C, SemainesRequetes({12}), false},
      {"professeur absent du cours", Prof, D, SemainesDeA(1, 52), false},
      {"cours inexistant", Prof, 9999, SemainesDeA(1, 52), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(RessourcePresenteDansCours(*B, c.Ressource, c.Cours, true, c.D), c.Attendu);
  }
  const uint32_t groupe = B.Groupe(QStringLiteral("Tous"));
  // The group is linked over C's whole range, so the two calls below can differ only through its
  // kind: the first accepts a group, the second refuses it.
  B.Lier(C, groupe, SemainesDeA(1, 30), 1);
  EXPECT_TRUE(RessourcePresenteDansCours(*B, groupe, C, true, SemainesDeA(1, 52)));
  EXPECT_FALSE(RessourceNonGroupePresenteDansCours(*B, groupe, C, true, SemainesDeA(1, 52)));
  // The course's weeks bound a course that is not mobile.
  EXPECT_EQ(DomaineRessourcesDansCours(*B, std::vector<uint32_t>{G}, C, false, false, false, true),
            SemainesDeA(1, 4) + SemainesRequetes({10}));
  // An unknown course throws here, unlike in the presence query above, which answers false. A
  // caller of this function must know that the course exists or handle the exception.
  EXPECT_THROW(DomaineRessourcesDansCours(*B, std::vector<uint32_t>{G}, 9999, false, false, false, true),
               EExceptionArticleInexistant);
}

TEST_F(RequetesCoursRessourcesTest, RessourcesConcerneesParGenre) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t td = B.TD(classe, QStringLiteral("6A1"));
  const uint32_t groupe = B.Groupe(QStringLiteral("Latinistes"));
  // This relation makes the class a component of the group. With the option set, the group brings
  // the class, and the class in turn brings its TD; without it the group stands alone.
  B.Relier(groupe, classe);
  const uint32_t salle1 = B.SalleDuGroupe(G, QStringLiteral("A1"));
  const uint32_t salle2 = B.SalleDuGroupe(G, QStringLiteral("A2"));
  struct Cas {
    const char* Nom;
    uint32_t Ressource;
    uint32_t Options;
    std::vector<uint32_t> Attendu;
  };
  // The resource asked comes first and the related ones follow, and the comparison depends on that
  // order: the class gives itself then its TD, the TD gives itself then its class. A teacher with
  // all four option bits set still gives just itself, and an unknown number gives nothing.
  const std::vector<Cas> cas = {
      {"professeur", Prof, 0xF, {Prof}},
      {"classe", classe, 0, {classe, td}},
      {"TD", td, 0, {td, classe}},
      {"groupe sans option", groupe, 0, {groupe}},
      {"groupe avec ses composantes", groupe, cConcerneLiensDansPromotion, {groupe, classe, td}},
      {"groupe de salles seul", G, 0, {G}},
      {"groupe de salles et ses salles", G, cConcerneSallesDuGroupe, {G, salle1, salle2}},
      {"inexistante", 9999, 0xF, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    std::vector<uint32_t> numeros;
    for (const auto& e : IntervallesRessourcesConcernees(*B, c.Ressource, c.Options, {})) {
      numeros.push_back(e.Numero);
    }
    EXPECT_EQ(numeros, c.Attendu);
  }
  // Linked resources: nothing asked leaves the list as it was.
  TCardinalDynArray liees{42};
  RessourcesLiees(*B, td, false, false, false, liees);
  EXPECT_EQ(liees, TCardinalDynArray{42});
  RessourcesLiees(*B, td, true, false, false, liees);
  EXPECT_EQ(liees, TCardinalDynArray{classe});
  RessourcesLiees(*B, G, true, false, false, liees);
  EXPECT_EQ(liees, (TCardinalDynArray{salle1, salle2}));
  RessourcesLiees(*B, Prof, true, true, true, liees);
  EXPECT_TRUE(liees.empty());
}

TEST_F(RequetesCoursRessourcesTest, RessourceLieeUniqueEtRessourcesLieesDeGenre) {
  using GR = TypeGenreRessource;
  // Rooms: S1 names S2 alone (and itself, which does not count); S3 names S1 and S2.
  const uint32_t s1 = B.Salle(QStringLiteral("S1"));
  const uint32_t s2 = B.Salle(QStringLiteral("S2"));
  const uint32_t s3 = B.Salle(QStringLiteral("S3"));
  const uint32_t seule = B.Salle(QStringLiteral("S4"));
  // A relation is read from the resource that names to the one named. S3 names S1, yet S1 still
  // has S2 as its single partner; read both ways, S1 would have two and the first case would fail.
  B.Relier(s1, s2);
  B.Relier(s1, s1);
  B.Relier(s3, s1);
  B.Relier(s3, s2);
  struct CasUnique {
    const char* Nom;
    uint32_t Ressource;
    GR Genre;
    bool Attendu;
    uint32_t Autre;
  };
  const std::vector<CasUnique> uniques = {
      {"une seule autre salle", s1, GR::Salle, true, s2},
      {"deux autres salles", s3, GR::Salle, false, 0},
      {"aucune relation", seule, GR::Salle, false, 0},
      {"genre différent", s1, GR::Professeur, false, 0},
      {"inexistante", 9999, GR::Salle, false, 0},
  };
  for (const CasUnique& c : uniques) {
    SCOPED_TRACE(c.Nom);
    // The marker 77 shows that the output is written in every case, including failures, where it
    // becomes 0. A caller cannot keep a former value in that variable across the call.
    uint32_t autre = 77;
    EXPECT_EQ(RessourceLieeUnique(*B, c.Ressource, c.Genre, autre), c.Attendu);
    EXPECT_EQ(autre, c.Autre);
  }

  // A class with two TD groups in one partition, a third in another, an option.
  const uint32_t classe = B.Classe(QStringLiteral("5B"));
  const uint32_t demi = B.Partition(classe, QStringLiteral("Demi-groupes"));
  const uint32_t langues = B.Partition(classe, QStringLiteral("Langues"));
  // The relation goes from the class to the part, the direction in which the lists below look. The
  // partition has to be set as well, since the exclusion works on it.
  auto partie = [&](GR AGenre, const char* ANom, uint32_t APartition) {
    const uint32_t r = B.Ressource(AGenre, QString::fromUtf8(ANom));
    B.MettreDansPartition(r, APartition);
    B.Relier(classe, r);
    return r;
  };
  const uint32_t td1 = partie(GR::TD, "5B1", demi);
  const uint32_t td2 = partie(GR::TD, "5B2", demi);
  const uint32_t td3 = partie(GR::TD, "5B-ang", langues);
  const uint32_t option = partie(GR::Option, "Latin", langues);
  struct CasListe {
    const char* Nom;
    uint32_t Ressource;
    GR Genre;
    uint32_t PartitionExclue;
    std::vector<uint32_t> Attendu;
  };
  // A partition number of 0 excludes nothing. Excluding the half groups removes 5B1 and 5B2 and
  // leaves 5B-ang; excluding the languages removes Latin, the class's one option, so that list is
  // empty.
  const std::vector<CasListe> listes = {
      {"TD de la classe", classe, GR::TD, 0, {td1, td2, td3}},
      {"sans la partition des demi-groupes", classe, GR::TD, demi, {td3}},
      {"options de la classe", classe, GR::Option, langues, {}},
      {"option de la classe", classe, GR::Option, demi, {option}},
      {"salles nommées par une salle", s3, GR::Salle, 0, {s1, s2}},
      // Neither a class nor of the kind: nothing, the list emptied.
      {"salle pour des TD", s3, GR::TD, 0, {}},
      {"inexistante", 9999, GR::TD, 0, {}},
  };
  Ptr<TArrayOfCardinal> liste = TArrayOfCardinal::Creer(true, false);
  for (const CasListe& c : listes) {
    SCOPED_TRACE(c.Nom);
    // The list is shared by all the cases and gets a stray value before each call. It must vanish
    // even when nothing is found, and the returned count must be the number of entries left in the
    // list.
    liste->Ajouter(4242);
    EXPECT_EQ(ListeRessourcesLieesDeGenre(*B, c.Ressource, c.Genre, *liste, c.PartitionExclue),
              int32_t(c.Attendu.size()));
    EXPECT_EQ(liste->VersTableau(), c.Attendu);
  }
}

// Class A gives links by its students: Alice in A1 all year and in A2 from
// week 10 to week 20 links A1 and A2 over those dates. Course C (placed on
// Monday, weeks 1 to 30) holds A1 and the teacher.
TEST_F(RequetesCoursRessourcesTest, CoursConcernantUnePartieParSesLiens) {
  using GR = TypeGenreRessource;
  const uint32_t a = B.Ressource(GR::Classe, QStringLiteral("A"), [](TypeRessource& r) { r.LiensSelonEleves = true; });
  const uint32_t a1 = B.PartieDeClasse(a, GR::TD, QStringLiteral("A1"));
  const uint32_t a2 = B.PartieDeClasse(a, GR::TD, QStringLiteral("A2"));
  const uint32_t autreClasse = B.Classe(QStringLiteral("B"));
  const uint32_t b1 = B.PartieDeClasse(autreClasse, GR::TD, QStringLiteral("B1"));
  const uint32_t alice = B.Eleve(QStringLiteral("Alice"));
  B.Inscrire(alice, a);
  B.Inscrire(alice, a1);
  // The bounded stay in A2 gives the link its dates. Alice is in A1 without limits, so the two
  // parts share a student from week 10 to week 20 and at no other time.
  B.Inscrire(alice, a2, B.Date(10, 1), B.Date(20, 5));
  B.Lier(C, a1, SemainesDeA(1, 30), 1);
  // The sources read from the base are adjusted before they are handed to the cache: links by
  // students are switched on, those for other classes are off, and the year is fixed as weeks 1 to
  // 52. The interval is captured by value, so the function stays valid wherever it is kept.
  TSourcesCacheLiens sources = SourcesCacheLiensKS(*B);
  sources.GestionParEleves = [] { return true; };
  sources.LienSelonElevesAutresClasses = [] { return false; };
  const TypeIntervalDateTime annee = CreerIntervalleDateTime(B.Date(1, 1), B.Date(52, 6));
  sources.IntervallesAnnee = [annee] { return TIntervalDatetimeDynArray{annee}; };
  TCacheLiens* cache = TCacheLiens::Creer(nullptr, sources, nullptr, nullptr);
  cache->ActualiserTout();
  // The cases below depend on this link. An ASSERT ends the test here if it was not built, instead
  // of letting many cases fail for the same cause.
  ASSERT_TRUE(cache->LesRessourcesSuivantesSontLiees(a1, a2));

  struct Cas {
    const char* Nom;
    std::vector<uint32_t> Ressources;
    uint32_t Reference;
    TypeDomaine D;
    bool Attendu;
  };
  // The link covers weeks 10 to 20 and C's rows weeks 1 to 30. Asking for 5 to 10 succeeds through
  // week 10 alone, while 25 to 26 fails although C holds A1 then. A2 is not in C, so it answers
  // false even as its own reference. In weeks 40 to 41 no row of C is left, and even the teacher
  // answers false.
  const std::vector<Cas> cas = {
      {"liées pendant ces semaines", {a1}, a2, SemainesDeA(12, 13), true},
      {"avant le lien", {a1}, a2, SemainesDeA(3, 4), false},
      {"après le lien", {a1}, a2, SemainesDeA(25, 26), false},
      {"une semaine du lien parmi d'autres", {a1}, a2, SemainesDeA(5, 10), true},
      // Not a part, or not linked to the reference: concerned directly.
      {"professeur", {Prof}, a2, SemainesDeA(3, 4), true},
      {"référence qui n'est pas une partie", {a1}, Prof, SemainesDeA(3, 4), true},
      {"partie non liée", {a1}, b1, SemainesDeA(3, 4), true},
      // The first that answers true decides; the linked part alone says no.
      {"le professeur après la partie", {a1, Prof}, a2, SemainesDeA(3, 4), true},
      {"ressource absente du cours", {a2}, a2, SemainesDeA(12, 13), false},
      {"semaines sans lien du cours", {a1, Prof}, a2, SemainesDeA(40, 41), false},
      {"aucune ressource donnée", {}, a2, SemainesDeA(12, 13), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(CoursConcerneRessourcesParLiens(*B, false, c.Reference, std::span<const uint32_t>(c.Ressources), c.D, C),
              c.Attendu);
    std::vector<TypeRessourceEx> ex;
    for (uint32_t r : c.Ressources) {
      TypeRessourceEx e;
      // Every resource is wrapped with the kind PartieEx, the teacher too, and the same answers
      // are expected as from plain numbers. The kind carried by the wrapper therefore does not
      // settle these cases.
      e.Init(TypeGenreRessourceEx::PartieEx, r);
      ex.push_back(e);
    }
    EXPECT_EQ(CoursConcerneRessourcesParLiens(*B, false, c.Reference, std::span<const TypeRessourceEx>(ex), c.D, C),
              c.Attendu);
  }
  // A course that does not exist holds nothing.
  EXPECT_FALSE(CoursConcerneRessourcesParLiens(*B, false, a2, std::span<const uint32_t>(std::vector<uint32_t>{Prof}),
                                               SemainesDeA(1, 52), 9999));
}

// Two courses alike; each case changes course 2 and compares under a mask.
TEST(CompactabiliteEntreCours, LaPremiereProprieteQuiDiffereDecide) {
  // Modifier is a plain function pointer, so the lambdas cannot capture; the records they need
  // arrive through AAutres, where index 0 is the subject, 1 the typology and 2 the site.
  struct Cas {
    const char* Nom;
    uint16_t Masque;
    void (*Modifier)(TypeCours&, const uint32_t* AAutres);  // another subject, typology, site
    TypeEnsembleCompactabilite Attendu;
  };
  const TypeEnsembleCompactabilite nc{GC::NonCompactable};
  const TypeEnsembleCompactabilite ncne{GC::NonCompactable, GC::NonEvaluable};
  const TypeEnsembleCompactabilite ni{GC::NonIdentique};
  // An empty set means that no difference was found. Weeks work the other way round from the rest:
  // two courses on the same weeks 1 to 10 give an answer, because overlapping is what counts, and
  // disjoint weeks give none. Resources do not simply yield to an earlier answer: after a
  // different place, their two values are added to the place's NonIdentique, which makes three.
  const std::vector<Cas> cas = {
      {"masque 0", 0, [](TypeCours& c, const uint32_t* r) { c.Duree = 9, c.NumeroMatiere = r[0]; }, {}},
      {"durée et matière", 3, [](TypeCours& c, const uint32_t* r) { c.Duree = 9, c.NumeroMatiere = r[0]; }, ncne},
      {"matière seule", cCompactMatiere, [](TypeCours& c, const uint32_t* r) { c.NumeroMatiere = r[0]; }, ncne},
      {"typologie", 0xFFFF & ~cCompactRessources, [](TypeCours& c, const uint32_t* r) { c.NumeroTypologie = r[1]; }, nc},
      // The typology comes before the place in the order of comparison.
      {"typologie avant la place", cCompactTypologie | cCompactPlace,
       [](TypeCours& c, const uint32_t* r) { c.NumeroTypologie = r[1], c.Place = 8; }, nc},
      {"place seule", cCompactTypologie | cCompactPlace, [](TypeCours& c, const uint32_t*) { c.Place = 8; }, ni},
      {"place d'un cours 2 non placé", cCompactPlace,
       [](TypeCours& c, const uint32_t*) { c.Place = 8, c.Etat = EtatRC::APoser; }, {}},
      {"mémo à la casse près", cCompactMemo, [](TypeCours& c, const uint32_t*) { c.Memo = c.Memo.toUpper(); }, {}},
      {"mémo différent", cCompactMemo, [](TypeCours& c, const uint32_t*) { c.Memo = QStringLiteral("autre"); }, nc},
      {"site avant la mobilité", cCompactSite | cCompactMobilite,
       [](TypeCours& c, const uint32_t* r) { c.NumeroSite = r[2], c.CoursMobile = true; }, nc},
      {"semaines qui se chevauchent", cCompactDomaine, [](TypeCours&, const uint32_t*) {}, ni},
      {"semaines disjointes", cCompactDomaine, [](TypeCours& c, const uint32_t*) { c.DomaineCours = SemainesDeA(20, 21); }, {}},
      {"états placés différents", cCompactEtat, [](TypeCours& c, const uint32_t*) { c.Etat = EtatRC::Impose; }, {}},
      {"placé contre à placer", cCompactEtat, [](TypeCours& c, const uint32_t*) { c.Etat = EtatRC::APoser; }, ni},
      // Resources are compared only when course 2 is mobile.
      {"ressources, cours 2 non mobile", cCompactRessources, [](TypeCours&, const uint32_t*) {}, {}},
      {"ressources, cours 2 mobile", cCompactRessources, [](TypeCours& c, const uint32_t*) { c.CoursMobile = true; }, ncne},
      {"ressources après une place différente", cCompactPlace | cCompactRessources,
       [](TypeCours& c, const uint32_t*) { c.CoursMobile = true, c.Place = 8; }, TypeEnsembleCompactabilite{GC::NonIdentique, GC::NonCompactable, GC::NonEvaluable}},
      {"ressources après une durée différente", cCompactDuree | cCompactRessources,
       [](TypeCours& c, const uint32_t*) { c.CoursMobile = true, c.Duree = 9; }, ncne},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new base for each case, because Modifier rewrites course 2 and its change must not reach
    // the next case.
    test::TBasePlacementTest b;
    const uint32_t prof = b.Professeur(QStringLiteral("Martin"));
    const uint32_t c1 = b.CoursDe(EtatRC::Pose, 4, 2, SemainesDeA(1, 10));
    const uint32_t c2 = b.CoursDe(EtatRC::Pose, 4, 2, SemainesDeA(1, 10));
    // The teacher is linked to course 1 alone, so the resources of the two courses differ from the
    // start. The other cases are unaffected because their masks leave the resources out or course
    // 2 is not mobile.
    b.Lier(c1, prof, SemainesDeA(1, 10));
    const uint32_t autres[] = {
        test::TBasePlacementTest::CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; }),
        test::TBasePlacementTest::CreerDepuisDefauts(b->XiTypologieCours(), [](TypeTypologieCours& t) { t.Nom = "TP"; }),
        b.Site(QStringLiteral("Annexe"))};
    // The record is a copy: the change reaches the base through ModifierArticle, which must come
    // before the comparison.
    TypeCours modifie = b->XiCours()->Lire(c2);
    c.Modifier(modifie, autres);
    b->XiCours()->ModifierArticle(c2, modifie);
    b.Courant(c1);
    EXPECT_EQ(CompactabiliteEntreCours(*b, c1, c2, c.Masque), c.Attendu);
  }
}

// Over seeded random pairs and masks: the answer is the one of the first
// property of the mask, in the order of comparison, that gives an answer
// alone (each property alone is checked above).
TEST(CompactabiliteEntreCours, LaPremiereProprieteDuMasqueSurDesPairesAuHasard) {
  // This array states the expected order of comparison, so a change of order in the function has
  // to be repeated here. Resources are not in it: they can add to an earlier answer, as the table
  // above shows, and the rule of the first answer would not describe them.
  static constexpr uint16_t cOrdre[] = {cCompactDuree, cCompactMatiere, cCompactTypologie,
                                        cCompactPonderationAvantApport, cCompactPonderationApresApport,
                                        cCompactPonderationT2, cCompactProtection, cCompactProprietaire,
                                        cCompactMemo, cCompactSite, cCompactMobilite, cCompactFractionnement,
                                        cCompactEtat, cCompactPlace, cCompactDomaine};
  test::TBasePlacementTest b;
  const uint32_t c1 = b.CoursDe(EtatRC::Pose, 4, 2, SemainesDeA(1, 10));
  const uint32_t c2 = b.CoursDe(EtatRC::Pose, 4, 2, SemainesDeA(1, 10));
  // The original values are read now, before the first draw overwrites the two courses. Each array
  // thus mixes the default record with a second one that really exists.
  const uint32_t matieres[] = {
      b->XiCours()->Lire(c1).NumeroMatiere,
      test::TBasePlacementTest::CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; })};
  const uint32_t typologies[] = {
      b->XiCours()->Lire(c1).NumeroTypologie,
      test::TBasePlacementTest::CreerDepuisDefauts(b->XiTypologieCours(), [](TypeTypologieCours& t) { t.Nom = "TP"; })};
  const uint32_t sites[] = {b->XiCours()->Lire(c1).NumeroSite, b.Site(QStringLiteral("Annexe"))};
  const QString memos[] = {QStringLiteral("Un\nDeux"), QStringLiteral("UN DEUX"), QStringLiteral("autre")};
  const EtatRC etats[] = {EtatRC::Pose, EtatRC::Impose, EtatRC::TjsPose, EtatRC::APoser, EtatRC::EnEchec};
  const TypeGenreFractionnement fractionnements[] = {TypeGenreFractionnement::SansSuperposition,
                                                     TypeGenreFractionnement::Superposable};
  // The seed is fixed, so each run draws the same pairs and a trial number in a failure message is
  // enough to find its pair again. The product wraps around, which is well defined for unsigned
  // integers. The low eight bits are dropped because they repeat after short cycles in this kind
  // of generator. AN must not be 0.
  uint32_t graine = 20261220;
  const auto hasard = [&](uint32_t AN) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 8) % AN;
  };
  const auto tirer = [&](uint32_t ACours) {
    TypeCours c = b->XiCours()->Lire(ACours);
    // Each property is drawn from a handful of values so that equal and different pairs both come
    // up often. With too wide a range nearly every pair would differ at the first property, and
    // the later ones would hardly be reached.
    c.Duree = int32_t(2 + hasard(2));
    c.NumeroMatiere = matieres[hasard(2)];
    c.NumeroTypologie = typologies[hasard(2)];
    c.NumeroSite = sites[hasard(2)];
    c.Memo = memos[hasard(3)];
    c.CoursMobile = hasard(4) == 0;
    c.Fractionnement = fractionnements[hasard(2)];
    c.Etat = etats[hasard(5)];
    c.Place = int32_t(4 + hasard(2));
    // The start lies between 1 and 12 and the length between one and four weeks, so the latest
    // possible week is 15. Short ranges let both overlapping and disjoint pairs occur.
    const int32_t debut = int32_t(1 + hasard(12));
    c.DomaineCours = SemainesDeA(debut, debut + int32_t(hasard(4)));
    b->XiCours()->ModifierArticle(ACours, c);
  };
  for (int essai = 0; essai < 400; ++essai) {
    SCOPED_TRACE(essai);
    tirer(c1);
    tirer(c2);
    uint16_t masque = 0;
    // Each property enters the mask two times out of three. An empty mask is possible and must
    // give an empty answer, which is what the loop below leaves in attendu.
    for (const uint16_t bit : cOrdre)
      if (hasard(3) != 0) masque |= bit;
    TypeEnsembleCompactabilite attendu;
    for (const uint16_t bit : cOrdre) {
      if (!(masque & bit)) continue;
      attendu = CompactabiliteEntreCours(*b, c1, c2, bit);
      if (!attendu.EstVide()) break;
    }
    EXPECT_EQ(CompactabiliteEntreCours(*b, c1, c2, masque), attendu);
  }
}

TEST(CompactabiliteEntreCours, RessourcesHomologues) {
  test::TBasePlacementTest b;
  const uint32_t prof = b.Professeur(QStringLiteral("Martin"));
  const uint32_t salle = b.Salle(QStringLiteral("B12"));
  // The courses are made mobile because resources are compared only in that case; left as created,
  // they would give an empty answer whatever their links.
  auto mobile = [&] {
    const uint32_t c = b.CoursDe(EtatRC::APoser, 0, 2, SemainesDeA(1, 10));
    TypeCours r = b->XiCours()->Lire(c);
    r.CoursMobile = true;
    b->XiCours()->ModifierArticle(c, r);
    return c;
  };
  const uint32_t c1 = mobile(), memes = mobile(), autresSemaines = mobile(), deplus = mobile();
  for (uint32_t c : {c1, memes, autresSemaines, deplus}) b.Lier(c, prof, SemainesDeA(1, 10));
  b.Lier(deplus, salle, SemainesDeA(1, 10));
  // Lier was called without an order number, and its row is found under order 1. The teacher stays
  // the same and just the weeks shrink from 1-10 to 1-5, which is already enough for the resources
  // to count as different.
  TypeRelationCours lien = b->XiRelationCours()->Lire(
      b->XiRelationCours()->NumeroParCoursRessourceEtOrdre(autresSemaines, prof, 1));
  lien.DomaineRelation = SemainesDeA(1, 5);
  b->XiRelationCours()->ModifierArticle(
      b->XiRelationCours()->NumeroParCoursRessourceEtOrdre(autresSemaines, prof, 1), lien);
  const TypeEnsembleCompactabilite ncne{GC::NonCompactable, GC::NonEvaluable};
  EXPECT_EQ(CompactabiliteEntreCours(*b, c1, memes, cCompactRessources), TypeEnsembleCompactabilite{});
  EXPECT_EQ(CompactabiliteEntreCours(*b, c1, autresSemaines, cCompactRessources), ncne);
  EXPECT_EQ(CompactabiliteEntreCours(*b, c1, deplus, cCompactRessources), ncne);
  // Course 2 does not exist: the answer is empty, even with every bit of the mask set. An empty
  // set alone therefore does not prove that both courses exist.
  EXPECT_EQ(CompactabiliteEntreCours(*b, c1, 9999, 0xFFFF), TypeEnsembleCompactabilite{});
}

// The function is called on one child and must also update its brothers, while leaving the course
// cursor where it was.
TEST(ActualiserDomainesPotentielsDesFils, LesFreresSuiventLePere) {
  test::TBasePlacementTest b;
  const uint32_t pere = b.Pere(SemainesDeA(1, 10));
  const uint32_t f1 = b.Fils(pere, EtatRC::Pose, SemainesDeA(1, 3), 0);
  const uint32_t f2 = b.Fils(pere, EtatRC::APoser, SemainesDeA(4, 6));
  const uint32_t simple = b.CoursDe(EtatRC::Pose, 0, 2, SemainesDeA(1, 4));
  for (uint32_t c : {pere, f1, f2}) {
    TypeCours r = b->XiCours()->Lire(c);
    r.CoursMobile = true;
    b->XiCours()->ModifierArticle(c, r);
  }
  // Not mobile: nothing written, the cursor stays.
  b.Courant(f2);
  const TypeCours avant = b->XiCours()->Lire(simple);
  ActualiserDomainesPotentielsDesFils(*b, simple);
  EXPECT_EQ(b->XiCours()->Lire(simple).DomainePotentiel, avant.DomainePotentiel);
  EXPECT_EQ(b.Courant(), f2);

  // The cursor is put on a course outside the family, so a cursor left on the father or on a child
  // would show.
  b.Courant(simple);
  // The father's weeks 1-10 lose 1-3, held by the placed child f1, which leaves 4-10. f1 gets its
  // own 1-3 back and so has 1-10. f2 is not placed, so its 4-6 are not taken away from the father,
  // and adding them to 4-10 changes nothing.
  ActualiserDomainesPotentielsDesFils(*b, f1);
  EXPECT_EQ(b.Courant(), simple);
  // (father's 1-10 − placed children's 1-3) ∪ own course weeks.
  EXPECT_EQ(b->XiCours()->Lire(f1).DomainePotentiel, SemainesDeA(1, 10));
  EXPECT_EQ(b->XiCours()->Lire(f2).DomainePotentiel, SemainesDeA(4, 10));
}

}  // namespace
}  // namespace ks
