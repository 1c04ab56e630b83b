/*
 * Checks the tables that describe what a course is about: subjects, weightings, typologies and
 * groupings. BaseMatieres gives each test a base with a connected user, table pointers and short
 * creation helpers that return the new row's number. The tests then follow the same pattern:
 * create rows, look them up by key or index, and ask whether they may be changed or deleted.
 * Default rows get special attention, because their protection hangs on a number held by the
 * table, which emptying the base resets to 0.
 */
#include "model/tables/TableKS_Matiere.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base whose connected user (number 12 of the users base) has a copy.
struct BaseMatieres {
  // The base must stay the first member: the table pointers below are initialised from it, and C++
  // initialises members in declaration order.
  test::TBaseKSTest base;
  TXiMatiere* matieres = base->XiMatiere();
  TXiPonderation* ponderations = base->XiPonderation();
  TXiTypologieCours* typologies = base->XiTypologieCours();
  uint32_t copieConnectee = 0;

  BaseMatieres() {
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copieConnectee = base->XiCopieUtilisateur()->CreerArticle(u);
    // The connected user is given by the number in the users base, the copy's NoOriginal, and not
    // by the copy's own row number. Ownership is found by going from 12 to the copy and then to
    // copieConnectee.
    base.Gestion->UtilisateurConnecte = 12;
  }
  uint32_t Matiere(const QString& ALibelle, const QString& ACode) {
    return test::TBaseKSTest::CreerDepuisDefauts(matieres, [&](TypeMatiere& m) {
      m.Libelle = ALibelle;
      m.CodeMatiere = ACode;
    });
  }
  uint32_t Ponderation(int32_t ANumerateur, int32_t ADenominateur) {
    // Stores the fraction exactly as given, without reducing it, so 30 / 60 and 1 / 2 are two
    // different rows.
    TypePonderation p{.Numerateur = ANumerateur, .Denominateur = ADenominateur};
    return ponderations->CreerArticle(p);
  }
  uint32_t Typologie(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(typologies, [&](TypeTypologieCours& t) { t.Nom = ANom; });
  }
};

// --- subjects ---------------------------------------------------------------------------

TEST(TableKS_Matiere, UneNouvelleMatiereEstPublieeGriseEtAppartientAuConnecte) {
  BaseMatieres b;
  const uint32_t maths = b.Matiere("Mathématiques", "MA");
  const TypeMatiere& m = b.matieres->Lire(maths);
  EXPECT_TRUE(bool(m.EstPublie));
  // The conversion to bool does not tell which byte is stored, so the byte itself is checked as
  // well.
  EXPECT_EQ(m.EstPublie.Octet, 1);
  // 8421504 is 0x808080, a mid grey with its three components equal.
  EXPECT_EQ(m.CouleurMatiere, 8421504);
  EXPECT_EQ(m.Proprietaire, b.copieConnectee);
  EXPECT_EQ(b.matieres->IdentsParProprietaire(b.copieConnectee), TCardinalDynArray({maths}));
  EXPECT_TRUE(b.matieres->EstPubliee(maths));
  EXPECT_EQ(b.matieres->Libelle(maths), "Mathématiques");
  // An unknown number gives false and an empty label rather than an exception, so callers need not
  // test for existence first.
  EXPECT_FALSE(b.matieres->EstPubliee(99));
  EXPECT_EQ(b.matieres->Libelle(99), "");

  // A user without a copy owns nothing.
  b.base.Gestion->UtilisateurConnecte = 13;
  // User 13 matches no copy, so the owner falls back to 0 and the creation still succeeds.
  EXPECT_EQ(b.matieres->Lire(b.Matiere("Physique", "PH")).Proprietaire, 0u);
}

// Two subjects may share a label or a code, not both.
TEST(TableKS_Matiere, LibelleEtCodeEnsembleSontUniques) {
  BaseMatieres b;
  const uint32_t maths = b.Matiere("Mathématiques", "MA");
  const uint32_t autreCode = b.Matiere("Mathématiques", "MB");
  const uint32_t autreLibelle = b.Matiere("Algèbre", "MA");
  // Both parts differ from the first row only by case, including the accented letter, and the pair
  // still counts as a duplicate.
  EXPECT_THROW(b.Matiere("MATHÉMATIQUES", "ma"), EExceptionCreationImpossible);
  EXPECT_EQ(b.matieres->NombreArticles(), 3);
  EXPECT_EQ(b.matieres->NumeroParLibelleEtCode("Mathématiques", "MA"), maths);
  EXPECT_EQ(b.matieres->NumeroParLibelleEtCode("Mathématiques", "MB"), autreCode);
  EXPECT_EQ(b.matieres->NumeroParLibelleEtCode("Algèbre", "MA"), autreLibelle);
  // The label and the code both exist, but on different rows; the lookup needs both on the same
  // row and returns 0.
  EXPECT_EQ(b.matieres->NumeroParLibelleEtCode("Algèbre", "MB"), 0u);
  EXPECT_TRUE(b.matieres->ArticleModifiable(maths));
  EXPECT_TRUE(b.matieres->ArticleSupprimable(maths));
}

// The owner is a user copy or none; a copy that owns a subject is kept, and
// a broken owner is set to none by the verifier rather than deleting the subject.
TEST(TableKS_Matiere, LeProprietaireEstUneCopieDUtilisateur) {
  BaseMatieres b;
  const uint32_t maths = b.Matiere("Mathématiques", "MA");
  // Owner 77 matches no user copy. The next case shows that 0 is accepted, so "no owner" and
  // "unknown owner" are told apart.
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(b.matieres, [](TypeMatiere& m) { m.Proprietaire = 77; }),
               EExceptionReferencementInvalide);
  EXPECT_NO_THROW(test::TBaseKSTest::CreerDepuisDefauts(b.matieres, [](TypeMatiere& m) {
    m.Libelle = "Sans";
    m.Proprietaire = 0;
  }));
  // The copy owns the subject created above, so the deletion is refused instead of leaving the
  // subject with a broken owner.
  EXPECT_THROW(b.base->XiCopieUtilisateur()->SupprimerArticle(b.copieConnectee),
               EExceptionReferencementArticleSurSuppression);
  EXPECT_TRUE(b.matieres->ArticleExiste(maths));
  EXPECT_TRUE(b.matieres->ReferencesEnAttente().isEmpty());

  const TSchemaTable& schema = TXiMatiere_Base::Schema();
  ASSERT_EQ(schema.Correcteurs.size(), 1u);
  EXPECT_EQ(schema.Correcteurs[0].Champ, "Proprietaire");
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
}

// --- weightings -------------------------------------------------------------------------

// The base starts with its default weighting 60 / 60; it can be neither
// modified nor deleted, until the table is emptied.
TEST(TableKS_Ponderation, LaPonderationParDefautEstProtegeeJusquAuVidage) {
  BaseMatieres b;
  const uint32_t defaut = b.ponderations->NumeroPonderationParDefaut();
  ASSERT_NE(defaut, 0u);
  EXPECT_EQ(b.ponderations->Lire(defaut).Numerateur, 60);
  EXPECT_EQ(b.ponderations->Lire(defaut).Denominateur, 60);
  const uint32_t demi = b.Ponderation(30, 60);
  EXPECT_FALSE(b.ponderations->ArticleModifiable(defaut));
  EXPECT_FALSE(b.ponderations->ArticleSupprimable(defaut));
  EXPECT_TRUE(b.ponderations->ArticleModifiable(demi));
  EXPECT_TRUE(b.ponderations->ArticleSupprimable(demi));
  // An unknown number counts as deletable: the answer tells whether something protects the row,
  // not whether the row exists.
  EXPECT_TRUE(b.ponderations->ArticleSupprimable(99));

  // Emptying also resets the default number to 0. Without that, the next row, which receives the
  // same number again, would inherit the protection of the old default.
  b.base->ViderBase();
  EXPECT_EQ(b.ponderations->NumeroPonderationParDefaut(), 0u);
  const uint32_t nouvelle = b.Ponderation(60, 60);
  EXPECT_EQ(nouvelle, defaut) << "the number is given again";
  EXPECT_TRUE(b.ponderations->ArticleModifiable(nouvelle));
  EXPECT_TRUE(b.ponderations->ArticleSupprimable(nouvelle));

  // The initial rows take an existing weighting of value 1.
  EXPECT_EQ(test::ArticlesInitiauxPonderation(*b.ponderations), nouvelle);
  EXPECT_EQ(b.ponderations->NombreArticles(), 1);
}

// The row starts at 7 / 9 to show that both fields are overwritten. Uniqueness applies to the
// ordered pair, so 60 / 30 is accepted next to 30 / 60.
TEST(TableKS_Ponderation, UneNouvellePonderationVautUnSurUnEtLaPaireEstUnique) {
  BaseMatieres b;
  TypePonderation p{.Numerateur = 7, .Denominateur = 9};
  b.ponderations->InitialiserNouvelArticle(p);
  EXPECT_EQ(p.Numerateur, 1);
  EXPECT_EQ(p.Denominateur, 1);
  const uint32_t demi = b.Ponderation(30, 60);
  EXPECT_THROW(b.Ponderation(30, 60), EExceptionCreationImpossible);
  EXPECT_NO_THROW(b.Ponderation(60, 30)) << "the pair is ordered";
  EXPECT_NE(demi, 0u);
}

// A zero denominator gives 0 instead of a division by zero, whatever the numerator. Negative
// values and values above 1 are kept: -15 / 60 is -0.25 and 120 / 60 is 2.
TEST(TableKS_Ponderation, Valeur) {
  struct Cas {
    int32_t n, d;
    double valeur;
  };
  for (const Cas& c : {Cas{60, 60, 1.0}, Cas{30, 60, 0.5}, Cas{45, 60, 0.75}, Cas{5, 0, 0.0}, Cas{0, 0, 0.0},
                       Cas{-15, 60, -0.25}, Cas{120, 60, 2.0}}) {
    TypePonderation p{.Numerateur = c.n, .Denominateur = c.d};
    EXPECT_DOUBLE_EQ(TXiPonderation::Valeur(p), c.valeur) << c.n << "/" << c.d;
  }
}

// 30 / 60 and 1 / 2 fall together on both value indexes; 1 / 3 and 333 / 1000
// only on the index by thousandths; a zero denominator sorts as 0.
TEST(TableKS_Ponderation, LesIndexDeValeur) {
  BaseMatieres b;
  const uint32_t un = b.ponderations->NumeroPonderationParDefaut();
  const uint32_t demi = b.Ponderation(30, 60), unDemi = b.Ponderation(1, 2);
  const uint32_t tiers = b.Ponderation(1, 3), milliemes = b.Ponderation(333, 1000);
  // 5 / 0 and 0 / 60 both have the value 0, so they open the index together, ordered by row number
  // like the other equal values.
  const uint32_t infini = b.Ponderation(5, 0), zero = b.Ponderation(0, 60);
  const uint32_t deux = b.Ponderation(2, 1);

  EXPECT_EQ(b.ponderations->IndexValeur()->TousLesNumeros(),
            TCardinalDynArray({std::min(infini, zero), std::max(infini, zero), milliemes, tiers, demi, unDemi, un,
                               deux}));
  // The key is an in-memory row compared by value, so 1 / 2 also finds the stored 30 / 60.
  TypePonderation cle{.Numerateur = 1, .Denominateur = 2};
  EXPECT_EQ(b.ponderations->IndexValeur()->Numeros(cle, 1), TCardinalDynArray({demi, unDemi}));
  EXPECT_EQ(b.ponderations->IndexValeurMilliemes()->Numeros(cle, 1), TCardinalDynArray({demi, unDemi}));
  cle = {.Numerateur = 1, .Denominateur = 3};
  EXPECT_EQ(b.ponderations->IndexValeur()->Numeros(cle, 1), TCardinalDynArray({tiers}));
  // In thousandths 1 / 3 becomes 333, the same as 333 / 1000. On the exact index they stay apart,
  // 0.333 sorting before 0.3333.
  EXPECT_EQ(b.ponderations->IndexValeurMilliemes()->Numeros(cle, 1), TCardinalDynArray({tiers, milliemes}));
  // No row holds 2 / 4; the search goes by value, 0.5, and returns the first of the two matching
  // rows. 3 / 4 has no equal and gives 0.
  EXPECT_EQ(b.ponderations->NumeroParValeur(2, 4), demi);
  EXPECT_EQ(b.ponderations->NumeroParValeur(3, 4), 0u);

  // A change of value moves the row on both indexes.
  TypePonderation p = b.ponderations->Lire(unDemi);
  // 1 / 2 becomes 5 / 2 = 2.5, which passes 2 / 1 and must therefore be last on both indexes. An
  // index that kept the old key would still list the row at 0.5.
  p.Numerateur = 5;
  ASSERT_TRUE(b.ponderations->ModifierArticle(unDemi, p));
  EXPECT_EQ(b.ponderations->IndexValeur()->TousLesNumeros().back(), unDemi);
  EXPECT_EQ(b.ponderations->IndexValeurMilliemes()->TousLesNumeros().back(), unDemi);
}

// --- typologies -------------------------------------------------------------------------

// "Aucun" is the default typology of the base; it is not a filled-in
// typology, and it cannot be deleted (courses get its number).
TEST(TableKS_TypologieCours, LaTypologieAucunEstLaTypologieParDefaut) {
  BaseMatieres b;
  const uint32_t aucun = b.typologies->NumeroTypologieParDefaut();
  ASSERT_NE(aucun, 0u);
  EXPECT_EQ(b.typologies->Lire(aucun).Nom, "Aucun");
  EXPECT_EQ(TXiTypologieCours::NomAucun(), "Aucun");
  const uint32_t td = b.Typologie("TD"), cours = b.Typologie("Cours");
  EXPECT_EQ(b.typologies->Lire(td).Couleur, TColor(0xFF00000F));
  EXPECT_EQ(TXiTypologieCours::CouleurParDefaut(), clBtnFace);

  EXPECT_FALSE(b.typologies->EstRenseignee(aucun));
  EXPECT_TRUE(b.typologies->EstRenseignee(td));
  EXPECT_FALSE(b.typologies->EstRenseignee(99));
  // The result is expected in name order, "Cours" before "TD", although "TD" was created first.
  // The default is left out.
  EXPECT_EQ(b.typologies->IdentsHorsDefaut(), TCardinalDynArray({cours, td}));
  EXPECT_THROW(b.Typologie("td"), EExceptionCreationImpossible);

  EXPECT_FALSE(b.typologies->ArticleSupprimable(aucun));
  // Unlike the default weighting, the default typology may be modified; only its deletion is
  // blocked.
  EXPECT_TRUE(b.typologies->ArticleModifiable(aucun));
  EXPECT_TRUE(b.typologies->ArticleSupprimable(td));

  // Emptied, the table protects nothing and leaves nothing out.
  b.base->ViderBase();
  // With the default number back at 0, no row is excluded or protected, so the first typology
  // created appears in the list.
  EXPECT_EQ(b.typologies->NumeroTypologieParDefaut(), 0u);
  const uint32_t premier = b.Typologie("Cours");
  EXPECT_TRUE(b.typologies->ArticleSupprimable(premier));
  EXPECT_EQ(b.typologies->IdentsHorsDefaut(), TCardinalDynArray({premier}));
}

// A typology named "Aucun" is not filled in even when it is not the default.
TEST(TableKS_TypologieCours, EstRenseigneeCompareLeNomAuTexteAucun) {
  BaseMatieres b;
  const uint32_t aucun = b.typologies->NumeroTypologieParDefaut();
  // Clears the default number but leaves the row in place, which separates the two rules: deletion
  // depends on the number, EstRenseignee on the name.
  b.typologies->SetNumeroTypologieParDefaut(0);
  EXPECT_FALSE(b.typologies->EstRenseignee(aucun));
  EXPECT_TRUE(b.typologies->ArticleSupprimable(aucun));
  TypeTypologieCours t = b.typologies->Lire(aucun);
  t.Nom = "aucun";  // "=" is exact
  ASSERT_TRUE(b.typologies->ModifierArticle(aucun, t));
  // The comparison with "Aucun" is case-sensitive, so "aucun" counts as a real typology, even
  // though the unique name check treats "TD" and "td" as equal.
  EXPECT_TRUE(b.typologies->EstRenseignee(aucun));
}

// --- groupings --------------------------------------------------------------------------

TEST(TableKS_RegroupementCours, LeNomEstUnique) {
  BaseMatieres b;
  TypeRegroupementCours r{.Nom = "Tronc commun"};
  b.base->XiRegroupementCours()->CreerArticle(r);
  // Only the case differs from the stored name, and that is enough for a refusal.
  TypeRegroupementCours double_{.Nom = "TRONC COMMUN"};
  EXPECT_THROW(b.base->XiRegroupementCours()->CreerArticle(double_), EExceptionCreationImpossible);
}

}  // namespace
}  // namespace ks
