/*
 * Checks the default values, uniqueness rules, deletion protection and transaction behaviour of
 * the letterhead table, then the looser rules of the signature table. Each test builds its own
 * base, and a new base already holds a main letterhead, so the table does not start empty. The
 * letterhead test is one sequence: the rows created first are later deleted, rolled back or made
 * the main one, so its steps depend on their order.
 */
#include "model/tables/TableCP_Entete.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using enum TypeOrigineCreationEntete;

TEST(TableCP_Entete, UnNouvelEnTeteASesValeursParDefaut) {
  test::TBaseKSTest base;
  TypeEntete e;
  e.Libelle = "reste";
  // Both fields get non-default values first, so the checks below prove that
  // InitialiserNouvelArticle overwrites old content.
  e.OrigineCreation = OCE_Pre_Principal;
  base->XiEntete()->InitialiserNouvelArticle(e);
  EXPECT_EQ(e.Libelle, "");
  EXPECT_EQ(e.OrigineCreation, OCE_Utilisateur);
  for (const Boolean* b : {&e.AfficherLeLogo, &e.AfficherLeTexte, &e.Proportions, &e.AffichageADroite, &e.AffichageCadre})
    EXPECT_TRUE(bool(*b));
  EXPECT_EQ(e.AlignementTexte, TypeAlignementTexte::at_Gauche);
  const uint16_t tailles[] = {9, 9, 8, 8, 8}, styles[] = {2, 2, 0, 1, 0};
  for (int i = 0; i < cNbLignesLogo; ++i) {
    EXPECT_TRUE(bool(e.AutorisationTexte[i])) << i;
    EXPECT_EQ(e.Height[i], tailles[i]) << i;
    EXPECT_EQ(e.Style[i], styles[i]) << i;
    EXPECT_EQ(e.Texte[i], "") << i;
    EXPECT_EQ(e.Couleur[i], 0) << i;
  }
  EXPECT_EQ(e.TailleR, 84u);
  EXPECT_EQ(e.TailleB, 84u);
  EXPECT_TRUE(e.Logo.empty());
}

// Several letterheads of a user, one predefined main one; the main one cannot
// be deleted, and a rolled-back level gives its number back.
TEST(TableCP_Entete, LEnTetePrincipalEstUniqueEtProtege) {
  test::TBaseKSTest base;
  TXiEntete* entetes = base->XiEntete();
  const uint32_t principal = entetes->NumeroEntetePrincipal();
  ASSERT_NE(principal, 0u);
  EXPECT_EQ(entetes->NumeroParOrigineCreation(), principal);
  EXPECT_EQ(test::ArticlesInitiauxEntete(*entetes), principal);  // found again, not made twice
  auto creer = [&](const char* ALibelle, TypeOrigineCreationEntete AOrigine) {
    return test::TBaseKSTest::CreerDepuisDefauts(entetes, [&](TypeEntete& e) {
      e.Libelle = ALibelle;
      e.OrigineCreation = AOrigine;
    });
  };
  const uint32_t a = creer("Ecole", OCE_Utilisateur);
  const uint32_t b = creer("Lycée", OCE_Utilisateur);
  // This label is new, so only the second main origin can cause the refusal. The next creation
  // fails on its label, which equals "Ecole" when case is ignored.
  EXPECT_THROW(creer("Autre principal", OCE_Pre_Principal), EExceptionCreationImpossible);
  EXPECT_THROW(creer("ECOLE", OCE_Utilisateur), EExceptionCreationImpossible);
  EXPECT_EQ(entetes->NumeroParLibelle("lycée"), b);
  EXPECT_FALSE(entetes->ArticleSupprimable(principal));
  EXPECT_TRUE(entetes->ArticleModifiable(principal));
  EXPECT_TRUE(entetes->ArticleSupprimable(a));

  // A level that changes the table and the main letterhead, rolled back.
  entetes->InitTrans();
  // The protection follows the main number at once, inside the open level. Deleting b in the same
  // level makes the rollback restore both a row and the number.
  entetes->SetNumeroEntetePrincipal(a);
  EXPECT_TRUE(entetes->ArticleSupprimable(principal));
  entetes->Supprimer(b);
  entetes->Rollback();
  EXPECT_EQ(entetes->NumeroEntetePrincipal(), principal);
  EXPECT_FALSE(entetes->ArticleSupprimable(principal));
  EXPECT_TRUE(entetes->ArticleExiste(b));
  // A level that only changes rows keeps it too; a committed change stays.
  entetes->InitTrans();
  entetes->Supprimer(b);
  entetes->Rollback();
  EXPECT_EQ(entetes->NumeroEntetePrincipal(), principal);
  entetes->InitTrans();
  entetes->SetNumeroEntetePrincipal(a);
  entetes->Commit();
  EXPECT_EQ(entetes->NumeroEntetePrincipal(), a);

  // Emptying the table also resets the main number to 0, so number 1 is no longer protected.
  entetes->Vider();
  EXPECT_EQ(entetes->NumeroEntetePrincipal(), 0u);
  EXPECT_TRUE(entetes->ArticleSupprimable(1));
}

TEST(TableCP_Entete, UneSignaturePredefinieUniqueEtSupprimable) {
  test::TBaseKSTest base;
  TXiSignature* signatures = base->XiSignature();
  TypeSignature s{.OrigineCreation = OCE_Pre_Principal, .Libelle = "Direction"};
  const uint32_t direction = signatures->CreerArticle(s);
  TypeSignature autre{.OrigineCreation = OCE_Pre_Principal, .Libelle = "Proviseur"};
  // The labels differ, so the refusal comes from the shared predefined origin; the same record
  // passes as a user signature.
  EXPECT_THROW(signatures->CreerArticle(autre), EExceptionCreationImpossible);
  autre.OrigineCreation = OCE_Utilisateur;
  EXPECT_NE(signatures->CreerArticle(autre), 0u);
  EXPECT_TRUE(signatures->ArticleSupprimable(direction));
  EXPECT_TRUE(signatures->Supprimer(direction));
}

}  // namespace
}  // namespace ks
