/*
 * Runs the access rules on a protected child course, its father and an open course, for users who
 * each have a different reason to be let in or refused. The fixture sets up the copies, the users
 * base and the grants; each table of cases is then played with the cursors placed beforehand and
 * compared afterwards. Two numberings are in play: the users base knows users as 100 to 600, the
 * courses and grants know them by copy numbers.
 */
#include "placement/cours/ProtectionCours.h"

#include <gtest/gtest.h>

#include <utility>

#include "database/xi/Xi.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using GenreAdm = TypeGenreAdministre;

// A protected child course owned by user 100, whose father grants user 300
// and the group 50 of user 400; user 200 administers the data server; user
// 500 has nothing; user 600 has no local copy. The first group copy (group
// 60, granted nothing) has the owner's copy number.
class ProtectionCoursTest : public ::testing::Test {
 protected:
  ProtectionCoursTest() {
    // Must stay the first group copy, as U1 is the first user copy: the case of the group numbered
    // like the owner relies on the two numbers being equal.
    G60 = B.CopieGroupe(60, QStringLiteral("Vacataires"));
    G50 = B.CopieGroupe(50, QStringLiteral("Secrétariat"));
    U1 = B.CopieUtilisateur(100, QStringLiteral("Propriétaire"));
    U2 = B.CopieUtilisateur(200, QStringLiteral("Administrateur"));
    U3 = B.CopieUtilisateur(300, QStringLiteral("Autorisé"));
    U4 = B.CopieUtilisateur(400, QStringLiteral("Du groupe"));
    U5 = B.CopieUtilisateur(500, QStringLiteral("Personne"));
    B.Gestion->Utilisateurs->Utilisateurs.insert(600);
    B.Gestion->Utilisateurs->Administrateurs.insert(200);
    // Both numbers here are those of the users base, not of the local copies.
    B.Gestion->Utilisateurs->Affectations[400] = 50;
    B.Gestion->Utilisateurs->Affectations[500] = 70;  // a group without local copy
    P = B.Pere(test::SemainesDeA(1, 10));
    C = B.Fils(P, TypeEtatCours::Pose, test::SemainesDeA(1, 10));
    B.Proteger(C, U1);
    // The grants are put on the father and none on C, so for C they can only be found by going up
    // to P.
    RangeeU3 = B.Accorder(P, {GenreAdm::User, U3});
    B.Accorder(P, {GenreAdm::Grp, G50});
    L = B.CoursDe(TypeEtatCours::Pose, 0, 2, test::SemainesDeA(1, 10));
  }
  std::pair<uint32_t, uint32_t> Curseurs() const {
    return {B.Courant(), B->XiProtectionCours()->GestionCourant()->NumeroArticleCourant()};
  }
  void Placer(uint32_t ACours) {
    B.Courant(ACours);
    B->XiProtectionCours()->GestionCourant()->Acceder(RangeeU3);
  }

  test::TBasePlacementTest B;
  uint32_t G60 = 0, G50 = 0, U1 = 0, U2 = 0, U3 = 0, U4 = 0, U5 = 0, P = 0, C = 0, L = 0, RangeeU3 = 0;
};

TEST_F(ProtectionCoursTest, AccesCoursAutoriseParRegle) {
  ASSERT_EQ(G60, U1) << "the case of a group copy numbered as the owner needs equal numbers";
  struct Cas {
    const char* Nom;
    uint32_t Cours;
    TypeAdministre Administre;
    bool Autorise;
  };
  // Number 0 is refused even on the open course, where U5 is let in: the check for no one comes
  // before the one for an open course. Copy 99 has no row, so it leads to no user, no ownership
  // and no grant.
  const Cas cas[] = {
      {"personne", C, {GenreAdm::User, 0}, false},
      {"propriétaire", C, {GenreAdm::User, U1}, true},
      {"administrateur du serveur", C, {GenreAdm::User, U2}, true},
      {"utilisateur autorisé sur le père", C, {GenreAdm::User, U3}, true},
      {"membre d'un groupe autorisé sur le père", C, {GenreAdm::User, U4}, true},
      {"groupe autorisé sur le père", C, {GenreAdm::Grp, G50}, true},
      {"utilisateur sans droit", C, {GenreAdm::User, U5}, false},
      {"groupe du numéro du propriétaire", C, {GenreAdm::Grp, G60}, false},
      {"copie absente", C, {GenreAdm::User, 99}, false},
      {"père protégé par ses propres lignes", P, {GenreAdm::User, U3}, true},
      {"cours libre", L, {GenreAdm::User, U5}, true},
      {"cours libre, personne", L, {GenreAdm::User, 0}, false},
  };
  // Protected for this test only, so that the case on P is answered by its grant rows and not by
  // the rule for open courses.
  B->XiCours()->ModifierArticle(P, [&] {
    TypeCours p = B->XiCours()->Lire(P);
    p.Protection = TypeProtectionAcces::AccesProtege;
    return p;
  }());
  for (const Cas& c : cas) {
    Placer(c.Cours);
    EXPECT_EQ(AccesCoursAutorise(*B, c.Administre), c.Autorise) << c.Nom;
    // The protection cursor must be back on U3's row even when the search went to another grant or
    // found none.
    EXPECT_EQ(Curseurs(), std::make_pair(c.Cours, RangeeU3)) << c.Nom;
  }
}

TEST_F(ProtectionCoursTest, CoursProtegeContreUtilisateurConnecte) {
  struct Cas {
    const char* Nom;
    uint32_t Connecte;
    uint32_t Cours;
    bool Protege;
  };
  // Connecte is a users-base number. A missing course is not protected, whereas a user without a
  // copy, or nobody connected, is kept out of a protected one.
  const Cas cas[] = {
      {"propriétaire", 100, C, false},
      {"administrateur", 200, C, false},
      {"autorisé sur le père", 300, C, false},
      {"par son groupe", 400, C, false},
      {"sans droit", 500, C, true},
      {"sans copie locale", 600, C, true},
      {"personne de connecté", 0, C, true},
      {"cours libre", 500, L, false},
      {"cours absent", 500, 999, false},
  };
  for (const Cas& c : cas) {
    B.Gestion->UtilisateurConnecte = c.Connecte;
    // The current course is the open one, so a true answer must come from the number passed.
    Placer(L);
    EXPECT_EQ(CoursProtegeContreUtilisateurCourant(*B, c.Cours), c.Protege) << c.Nom;
    EXPECT_EQ(Curseurs(), std::make_pair(L, RangeeU3)) << c.Nom;
  }
}

TEST_F(ProtectionCoursTest, CoursInaccessibleAUnUtilisateurDonne) {
  Placer(L);
  EXPECT_FALSE(CoursInaccessibleAUtilisateur(*B, C, U1));
  EXPECT_TRUE(CoursInaccessibleAUtilisateur(*B, C, U5));
  EXPECT_TRUE(CoursInaccessibleAUtilisateur(*B, C, 0));
  EXPECT_EQ(Curseurs(), std::make_pair(L, RangeeU3));
  // The course must exist.
  EXPECT_THROW(CoursInaccessibleAUtilisateur(*B, 999, U1), EExceptionArticleInexistant);
  // The exception leaves both cursors where they were.
  EXPECT_EQ(Curseurs(), std::make_pair(L, RangeeU3));
}

}  // namespace
}  // namespace ks
