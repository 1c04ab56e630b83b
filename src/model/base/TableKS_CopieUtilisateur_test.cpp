/*
 * Checks the table of user copies, with its companion table of group copies, against a fresh
 * in-memory set of rows built by each test. The copies are found by original number, by name or by
 * group, and the connected user is translated from an original number to a copy number. The full
 * name joins data of the copy with the civility kept in the users base, so those tests also set
 * the state of the shared test base. The last test checks which tables the base associates with
 * two kinds of pair.
 */
#include "model/tables/TableKS_CopieUtilisateur.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// Members are initialised in declaration order, so base must stay first: both table pointers are
// read from it and are valid only as long as it lives.
struct BaseCopies {
  test::TBaseKSTest base;
  TXiCopieUtilisateur* utilisateurs = base->XiCopieUtilisateur();
  TXiCopieGroupeUtilisateur* groupes = base->XiCopieGroupeUtilisateur();

  // Returns the copy's own article number, which is distinct from ANoOriginal. With AGroupe left
  // at 0 the copy belongs to no group.
  uint32_t Utilisateur(uint32_t ANoOriginal, const QString& ANom, const QString& APrenom, uint32_t AGroupe = 0) {
    TypeCopieUtilisateur u;
    u.NoOriginal = ANoOriginal;
    u.Nom = ANom;
    u.Prenom = APrenom;
    u.NoCopieGroupe = AGroupe;
    return utilisateurs->CreerArticle(u);
  }
  uint32_t Groupe(uint32_t ANoOriginal, const QString& ANom) {
    TypeCopieGroupeUtilisateur g;
    g.NoOriginal = ANoOriginal;
    g.Nom = ANom;
    return groupes->CreerArticle(g);
  }
};

// 0 is no user for the user copies (no search), but an ordinary number for
// the group copies; copies sharing a number coexist, the first in index
// order is found.
TEST(TableKS_CopieUtilisateur, RecherchesParNumeroOriginal) {
  BaseCopies b;
  const uint32_t sansNumero = b.Utilisateur(0, "Sans", "Numero");
  const uint32_t martin = b.Utilisateur(12, "Martin", "Anne");
  const uint32_t martin2 = b.Utilisateur(12, "Martin", "Bruno");
  EXPECT_NE(sansNumero, 0u);
  EXPECT_EQ(b.utilisateurs->NumeroCopieParNoOriginal(0), 0u);
  EXPECT_EQ(b.utilisateurs->NumeroCopieParNoOriginal(12), martin);
  EXPECT_NE(martin2, martin);
  EXPECT_EQ(b.utilisateurs->NumeroCopieParNoOriginal(13), 0u);
  // Names are compared without regard to case, and the first name decides between the two Martins:
  // the lookup by number 12 gives Anne's copy, this one gives Bruno's.
  EXPECT_EQ(b.utilisateurs->NumeroCopieParNomPrenom("MARTIN", "bruno"), martin2);
  EXPECT_EQ(b.utilisateurs->NumeroCopieParNomPrenom("Martin", "Claire"), 0u);
  EXPECT_EQ(b.utilisateurs->NumeroCopieParNomPrenom("", ""), 0u);

  const uint32_t groupeZero = b.Groupe(0, "Invités");
  const uint32_t profs = b.Groupe(3, "Professeurs");
  EXPECT_EQ(b.groupes->NumeroCopieParNoOriginal(0), groupeZero);
  EXPECT_EQ(b.groupes->NumeroCopieParNoOriginal(3), profs);
  EXPECT_EQ(b.groupes->NumeroCopieParNoOriginal(4), 0u);
  EXPECT_EQ(b.groupes->NumeroCopieParNom("professeurs"), profs);
  EXPECT_EQ(b.groupes->NumeroCopieParNom(""), 0u);
}

TEST(TableKS_CopieUtilisateur, UtilisateurCourantEtGroupe) {
  BaseCopies b;
  const uint32_t profs = b.Groupe(3, "Professeurs");
  const uint32_t durand = b.Utilisateur(40, "Durand", "Léa", profs);
  b.Utilisateur(41, "Bernard", "Paul");
  const uint32_t petit = b.Utilisateur(42, "Petit", "Zoé", profs);
  // Paul Bernard was created between the other two with group 0, so he must be absent from the
  // list.
  EXPECT_EQ(b.utilisateurs->IdentsParCopieGroupe(profs), TCardinalDynArray({durand, petit}));

  TypeModifiant m;
  // Both fields start with values other than the expected ones, so the checks fail if the call
  // leaves either of them untouched.
  m.Genre = TypeGenreModifiant::dmRessource;
  m.Numero = 99;
  b.utilisateurs->ModifiantCourant(m);  // nobody connected
  EXPECT_EQ(m.Genre, TypeGenreModifiant::dmUtilisateur);
  EXPECT_EQ(m.Numero, 0u);
  // UtilisateurConnecte holds an original number. Here 42 must be turned into petit, the article
  // number of the copy whose NoOriginal is 42.
  b.base.Gestion->UtilisateurConnecte = 42;
  EXPECT_EQ(b.utilisateurs->NumeroCopieUtilisateurCourant(), petit);
  b.utilisateurs->ModifiantCourant(m);
  EXPECT_EQ(m.Numero, petit);
}

// The civility from the users base, then the last and first names, one blank
// apart, trimmed at both ends.
TEST(TableKS_CopieUtilisateur, NomComplet) {
  BaseCopies b;
  // Civilities are keyed by original number, not by copy number, so 40 is Durand's and 41 is
  // Blanc's.
  b.base.Gestion->Utilisateurs->Civilites[40] = "Mme";
  // A civility made only of white space must leave no leading blank: the result is "Blanc Jean".
  b.base.Gestion->Utilisateurs->Civilites[41] = "\t";
  const uint32_t durand = b.Utilisateur(40, "Durand", "Léa");
  const uint32_t sansCivilite = b.Utilisateur(50, "Bernard", "Paul");
  const uint32_t sansPrenom = b.Utilisateur(51, "Roux", "");
  const uint32_t civiliteBlanche = b.Utilisateur(41, "Blanc", "Jean");
  const uint32_t sansNom = b.Utilisateur(52, "", "Marc");
  EXPECT_EQ(b.utilisateurs->NomComplet(durand), "Mme Durand Léa");
  EXPECT_EQ(b.utilisateurs->NomComplet(sansCivilite), "Bernard Paul");
  EXPECT_EQ(b.utilisateurs->NomComplet(sansPrenom), "Roux");
  EXPECT_EQ(b.utilisateurs->NomComplet(civiliteBlanche), "Blanc Jean");
  // Without a last name the result is empty, even though the first name "Marc" is present; a
  // missing first name only shortens it.
  EXPECT_EQ(b.utilisateurs->NomComplet(sansNom), "");
  EXPECT_EQ(b.utilisateurs->NomComplet(77), "");
  // The civility stays in the map, but with this flag off the name is built from the copy alone:
  // "Mme Durand Léa" becomes "Durand Léa".
  b.base.Gestion->AvecBaseUtilisateurs = false;
  EXPECT_EQ(b.utilisateurs->NomComplet(durand), "Durand Léa");
}

// The kind maps of the base send a user-or-group pair and a modifier to the copies.
TEST(TableKS_CopieUtilisateur, LesGenresDesignentLesCopies) {
  BaseCopies b;
  const auto& administres = b.base->AssocParGenre().Tables(TypeInfo<TypeGenreAdministre>());
  // The order counts as well as the content: groups come before users.
  EXPECT_EQ(administres, (std::vector<TXiClientServeur_*>{b.groupes, b.utilisateurs}));
  const auto& modifiants = b.base->AssocParGenre().Tables(TypeInfo<TypeGenreModifiant>());
  ASSERT_EQ(modifiants.size(), 2u);
  EXPECT_EQ(modifiants[0], b.utilisateurs);
  EXPECT_EQ(modifiants[1], static_cast<TXiClientServeur_*>(b.base->XiRessource()));
}

}  // namespace
}  // namespace ks
