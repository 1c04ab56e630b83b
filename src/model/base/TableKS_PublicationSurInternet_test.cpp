/*
 * Builds a small tree of publication settings and checks the uniqueness of its nodes, their
 * parents and the ways of reading values from it. A row has two identifiers here: the number
 * returned by Noeud, which Lire, SupprimerArticle and NumerosFils take, and the Ident, which
 * children store as IdentPere and which the lookups by parent and name take. The fixture's Ident
 * method turns the first into the second. Parents are created before their children, since an
 * IdentPere that no row carries is refused.
 */
#include "model/tables/TableKS_PublicationSurInternet.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A tree: the space 0 ("Espace", index 0) holding "LongueurMotDePasse" 8 and
// a category "Pages", the space 1 with a text value.
struct ArbrePublication {
  test::TBaseKSTest base;
  TXiPublicationSurInternet* arbre = base->XiPublicationSurInternet();
  uint32_t espace0 = 0, espace1 = 0, longueur = 0, pages = 0, titre = 0;

  ArbrePublication() {
    // The number of a space is its Indice: both rows are called "Espace" under the root and differ
    // by 0 and 1.
    espace0 = Noeud(0, "Espace", 0, TypeHttpVariable::TypeHttpCategorie, "");
    espace1 = Noeud(0, "Espace", 1, TypeHttpVariable::TypeHttpCategorie, "");
    longueur = Noeud(Ident(espace0), "LongueurMotDePasse", 0, TypeHttpVariable::TypeHttpCardinal, "8");
    pages = Noeud(Ident(espace0), "Pages", 0, TypeHttpVariable::TypeHttpCategorie, "");
    titre = Noeud(Ident(espace1), "Titre", 0, TypeHttpVariable::TypeHttpString, "Bienvenue");
  }
  uint32_t Ident(uint32_t ANumero) const { return arbre->IdentDepuisNumero(ANumero); }
  uint32_t Noeud(uint32_t APere, const QString& ANom, uint32_t AIndice, TypeHttpVariable AType, const QString& AValeur) {
    return test::TBaseKSTest::Creer(arbre, TypePublicationSurInternet{
        .IdentPere = APere, .Nom = ANom, .TypeVariable = AType, .Indice = AIndice, .Valeur = AValeur});
  }
};

TEST(TableKS_PublicationSurInternet, CleEtParents) {
  ArbrePublication a;
  // One node per parent, name and index.
  EXPECT_THROW(a.Noeud(0, "Espace", 1, TypeHttpVariable::TypeHttpCategorie, ""), EExceptionCreationImpossible);
  a.Noeud(0, "Espace", 2, TypeHttpVariable::TypeHttpCategorie, "");
  // "Pages" with index 0 already exists under espace0; another parent is enough to make a new key.
  a.Noeud(a.Ident(a.espace1), "Pages", 0, TypeHttpVariable::TypeHttpCategorie, "");
  // A parent ident no row carries is refused; 0 is the root.
  EXPECT_THROW(a.Noeud(999, "Perdu", 0, TypeHttpVariable::TypeHttpString, ""), EExceptionReferencementInvalide);
  // A parent with children stays; a leaf goes.
  EXPECT_THROW(a.arbre->SupprimerArticle(a.espace1), EExceptionReferencementArticleSurSuppression);
  a.arbre->SupprimerArticle(a.titre);
  EXPECT_FALSE(a.arbre->ArticleExiste(a.titre));
  EXPECT_TRUE(a.arbre->ReferencesEnAttente().isEmpty());
  // ASSERT ends the test here if the list is empty, before the next line reads element 0.
  ASSERT_EQ(TXiPublicationSurInternet_Base::Schema().Correcteurs.size(), 1u);
  EXPECT_EQ(TXiPublicationSurInternet_Base::Schema().Correcteurs[0].Correction, TypeCorrectionSchema::ccSuppression);
}

TEST(TableKS_PublicationSurInternet, Lectures) {
  ArbrePublication a;
  const uint32_t pere = a.Ident(a.espace0);
  EXPECT_EQ(a.arbre->NumeroParCle(pere, "LongueurMotDePasse", 0), a.longueur);
  EXPECT_EQ(a.arbre->NumeroParCle(pere, "LongueurMotDePasse", 1), 0u);
  // An empty name and index 0: the node whose own Ident is the first argument.
  EXPECT_EQ(a.arbre->NumeroParCle(a.Ident(a.titre), "", 0), a.titre);
  EXPECT_EQ(a.arbre->NumeroParCle(999, "", 0), 0u);
  EXPECT_EQ(a.arbre->IdentCategorie(pere, "Pages", 0), a.Ident(a.pages));
  EXPECT_EQ(a.arbre->IdentCategorie(pere, "LongueurMotDePasse", 0), 0u);  // exists, not a category
  EXPECT_EQ(a.arbre->IdentEspace(1), a.Ident(a.espace1));
  // 129 is 128 + 1; the seven low bits leave 1, so this finds the same space as the call above.
  EXPECT_EQ(a.arbre->IdentEspace(129), a.Ident(a.espace1));  // cut to seven bits
  EXPECT_EQ(a.arbre->IdentEspace(5), 0u);

  QString valeur = "reste";
  a.arbre->LireValeur(TypeHttpVariable::TypeHttpString, a.Ident(a.espace1), "Titre", 0, valeur);
  EXPECT_EQ(valeur, "Bienvenue");
  // valeur still holds "Bienvenue", and a mismatch of kind must clear it rather than leave the old
  // text.
  a.arbre->LireValeur(TypeHttpVariable::TypeHttpCardinal, a.Ident(a.espace1), "Titre", 0, valeur);
  EXPECT_EQ(valeur, "");  // another kind
  EXPECT_EQ(a.arbre->LireValeurCardinal(a.Ident(a.espace1), "Titre", 0), 0u);
  EXPECT_EQ(a.arbre->LongueurMotDePasse(), 8u);
  TypePublicationSurInternet l = a.arbre->Lire(a.longueur);
  // 4294967296 is 2^32, one more than a uint32_t can hold; the length then reads as 0, with no
  // exception.
  l.Valeur = "4294967296";
  a.arbre->ModifierArticle(a.longueur, l);
  EXPECT_EQ(a.arbre->LongueurMotDePasse(), 0u);

  TCardinalDynArray fils{42};
  a.arbre->NumerosFils(a.espace0, fils);
  EXPECT_EQ(fils, TCardinalDynArray({a.longueur, a.pages}));
  a.arbre->NumerosFils(a.titre, fils);
  EXPECT_TRUE(fils.empty());
  // Refilled because the previous call emptied the list, so that clearing it for an unknown number
  // can be seen.
  fils = {42};
  a.arbre->NumerosFils(999, fils);
  EXPECT_TRUE(fils.empty());
}

TEST(TableKS_PublicationSurInternet, ArbreVide) {
  test::TBaseKSTest base;
  EXPECT_EQ(base->XiPublicationSurInternet()->LongueurMotDePasse(), 0u);
  EXPECT_EQ(base->XiPublicationSurInternet()->IdentEspace(0), 0u);
}

}  // namespace
}  // namespace ks
