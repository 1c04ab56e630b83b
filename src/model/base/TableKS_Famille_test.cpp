/*
 * Checks families, their sub-families, and the links that attach elements such as subjects or
 * teachers to them. A family carries a set of kinds, a sub-family belongs to a family, and a link
 * names an element by kind and number together with a family and a sub-family. The fixture wraps
 * these creations so that each test can build its rows in that order, which the reference checks
 * require. The tests also cover the rows frozen by a configuration mode, and what the schema says
 * should happen to rows whose reference is lost.
 */
#include "model/tables/TableKS_Famille.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using enum TypeGenreFamilles;

// Holds a base with its three family tables and the creation helpers. No user is connected here;
// the test about owners sets one itself.
struct BaseFamilles {
  test::TBaseKSTest base;
  TXiFamille* familles = base->XiFamille();
  TXiSousFamille* sousFamilles = base->XiSousFamille();
  TXiRelationFamille* relations = base->XiRelationFamille();

  // Unless told otherwise a family is meant for subjects; tests that search by kind pass their own
  // set.
  uint32_t Famille(const QString& ANom, TypeGenresFamilles AGenres = {GF_Matieres}) {
    return test::TBaseKSTest::CreerDepuisDefauts(familles, [&](TypeFamille& f) {
      f.Nom = ANom;
      f.Genres = AGenres;
    });
  }
  uint32_t SousFamille(uint32_t AFamille, const QString& ANom) {
    TypeSousFamille s{.NumeroFamille = AFamille, .Nom = ANom};
    return sousFamilles->CreerArticle(s);
  }
  // The element number has no meaning without AGenre, which decides the table in which it must
  // exist.
  uint32_t Relation(uint32_t AElement, TypeGenreFamilles AGenre, uint32_t AFamille, uint32_t ASousFamille) {
    TypeRelationFamille r{.NumeroElement = AElement, .GenreFamille = AGenre, .NumeroFamille = AFamille,
                          .NumeroSousFamille = ASousFamille};
    return relations->CreerArticle(r);
  }
  uint32_t Matiere(const QString& ALibelle) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }
  // Changes the configuration only. Existing rows aren't touched, so a change of behaviour after
  // this call comes from the tables reading the flag.
  void CFA(bool AActive) { base.Configuration()->FCFAActive = AActive; }
};

// Two stored bytes, bit i for the kind of ordinal i.
TEST(GenreFamilles, DeuxOctetsUnBitParGenre) {
  EXPECT_EQ(TypeInfo<TypeGenresFamilles>()->Taille, 2);
  TypeGenresFamilles genres{GF_Matieres, GF_Cours, GF_Calendriers};
  // 0x81 has bits 0 and 7 set, so it stands for ordinals 0 and 7; 0x20 is bit 5 of the second
  // byte, so it stands for ordinal 8 + 5 = 13. Moving a kind in the enumeration would change the
  // meaning of stored sets.
  EXPECT_EQ(genres.Octets()[0], 0x81);
  EXPECT_EQ(genres.Octets()[1], 0x20);
  EXPECT_TRUE(GenresFamillesContient(genres, GF_Calendriers));
  EXPECT_FALSE(GenresFamillesContient(genres, GF_Salles));
  genres.Octets()[1] = 0xFF;  // stray bits beyond the kinds
  // Bit 15 is set by the line above, yet the answer is no: the ordinal is checked against the
  // known kinds and not just against the bits.
  EXPECT_FALSE(GenresFamillesContient(genres, TypeGenreFamilles(15)));
}

// While the mode is on, "CFA" and its five sub-families are fixed rows; the
// mode is read at each question. "T1" under another family is never fixed.
TEST(TableKS_Famille, LaFamilleCFAEstFixeTantQueLeModeEstActif) {
  BaseFamilles b;
  const uint32_t cfa = b.Famille("CFA"), autre = b.Famille("Niveaux");
  // Kept in the order of the names, so that index 0 is T1 and index 4 is A2 in the lookups below.
  std::vector<uint32_t> fixes;
  for (const char* nom : {"T1", "T2", "T3", "A1", "A2"}) fixes.push_back(b.SousFamille(cfa, nom));
  // The two near misses: the right family with a name outside the five, and a fixed name in the
  // wrong family. Both must stay free in either mode.
  const uint32_t t4 = b.SousFamille(cfa, "T4"), autreT1 = b.SousFamille(autre, "T1");
  EXPECT_EQ(b.familles->NumeroFamilleCFA(), cfa);
  EXPECT_EQ(b.sousFamilles->NumeroSousFamilleT1(), fixes[0]);
  EXPECT_EQ(b.sousFamilles->NumeroSousFamilleA2(), fixes[4]);

  // Going back to false after true shows that the protection ends with the mode and leaves no mark
  // on the rows.
  for (bool active : {false, true, false}) {
    b.CFA(active);
    EXPECT_EQ(b.familles->ArticleModifiable(cfa), !active);
    EXPECT_EQ(b.familles->ArticleSupprimable(cfa), !active);
    // The mode on must not freeze families other than CFA.
    EXPECT_TRUE(b.familles->ArticleSupprimable(autre));
    for (uint32_t s : fixes) {
      EXPECT_EQ(b.sousFamilles->ArticleSupprimable(s), !active) << s;
      EXPECT_EQ(b.sousFamilles->ArticleModifiable(s), !active) << s;
    }
    EXPECT_TRUE(b.sousFamilles->ArticleSupprimable(t4));
    EXPECT_TRUE(b.sousFamilles->ArticleSupprimable(autreT1));
    EXPECT_TRUE(b.sousFamilles->ArticleModifiable(autreT1));
  }
}

// A base without a family "CFA" refuses nothing, the mode on.
TEST(TableKS_Famille, SansFamilleCFARienNEstFixe) {
  BaseFamilles b;
  // Turned on before any family exists, so creating rows while the mode is on is covered too.
  b.CFA(true);
  const uint32_t niveaux = b.Famille("Niveaux");
  const uint32_t t1 = b.SousFamille(niveaux, "T1");
  EXPECT_EQ(b.familles->NumeroFamilleCFA(), 0u);
  // The lookup goes through the CFA family, so a T1 under Niveaux is not taken for it and the
  // answer is 0.
  EXPECT_EQ(b.sousFamilles->NumeroSousFamilleT1(), 0u);
  EXPECT_TRUE(b.familles->ArticleSupprimable(niveaux));
  // Number 0 is what the CFA lookup returns when there is no such family; it must not be mistaken
  // for a fixed row.
  EXPECT_TRUE(b.familles->ArticleSupprimable(0));
  EXPECT_TRUE(b.sousFamilles->ArticleSupprimable(t1));
  EXPECT_TRUE(b.sousFamilles->ArticleSupprimable(0));
}

TEST(TableKS_Famille, UneNouvelleFamilleEstPublieeEtAppartientAuConnecte) {
  BaseFamilles b;
  TypeCopieUtilisateur u{.NoOriginal = 3, .Nom = "Leroy"};
  const uint32_t copie = b.base->XiCopieUtilisateur()->CreerArticle(u);
  b.base.Gestion->UtilisateurConnecte = 3;
  // Filled on purpose with a kind and a name, to show that initialising clears what the variable
  // held.
  TypeFamille f{.Genres = {GF_Cours}, .Nom = "reste"};
  b.familles->InitialiserNouvelArticle(f);
  EXPECT_TRUE(f.Genres.EstVide());
  EXPECT_EQ(f.Nom, "");
  EXPECT_EQ(f.EstPublie.Octet, 1);
  // The owner is the number of the copy row, found through its original number 3, the one given as
  // connected user.
  EXPECT_EQ(f.Proprietaire, copie);
  const uint32_t niveaux = b.Famille("Niveaux");
  EXPECT_EQ(b.familles->IdentsParProprietaire(copie), TCardinalDynArray({niveaux}));
  // Names are compared without regard to case, in the search as in the uniqueness check that
  // follows.
  EXPECT_EQ(b.familles->NumeroParNom("niveaux"), niveaux);
  EXPECT_THROW(b.Famille("NIVEAUX"), EExceptionCreationImpossible);

  // Sub-family names are unique within a family only; the family must exist.
  const uint32_t filieres = b.Famille("Filières");
  // The same name is stored under two families, which the later search by family and name has to
  // tell apart.
  const uint32_t n1 = b.SousFamille(niveaux, "Un"), f1 = b.SousFamille(filieres, "Un");
  const uint32_t n0 = b.SousFamille(niveaux, "Deux");
  EXPECT_THROW(b.SousFamille(niveaux, "un"), EExceptionCreationImpossible);
  EXPECT_THROW(b.SousFamille(0, "Zéro"), EExceptionReferencementInvalide);
  EXPECT_THROW(b.SousFamille(99, "Perdue"), EExceptionReferencementInvalide);
  // Sorted by name: Deux comes before Un even though it was created after it.
  EXPECT_EQ(b.sousFamilles->IdentsParFamille(niveaux), TCardinalDynArray({n0, n1}));
  EXPECT_EQ(b.sousFamilles->NumeroParFamilleEtNom(filieres, "UN"), f1);
  // The sub-family f1 still belongs to this family and blocks its deletion.
  EXPECT_THROW(b.familles->SupprimerArticle(filieres), EExceptionReferencementArticleSurSuppression);
}

// Families of a kind: in ascending number; the n-th in name order, 0 when
// that family's name is empty, when fewer match, for 0 and beyond the kinds.
TEST(TableKS_Famille, FamillesDUnGenre) {
  BaseFamilles b;
  // Created out of name order and with one empty name, so that ascending numbers and name order
  // give different lists.
  const uint32_t zeta = b.Famille("Zêta", {GF_Matieres, GF_Salles});
  const uint32_t vide = b.Famille("", {GF_Salles});
  const uint32_t alpha = b.Famille("Alpha", {GF_Salles});
  b.Famille("Bêta", {GF_Cours});
  EXPECT_EQ(b.familles->NumerosFamillesDuGenre(GF_Salles), TCardinalDynArray({zeta, vide, alpha}));
  EXPECT_EQ(b.familles->NombreFamillesDuGenre(GF_Salles), 3);
  EXPECT_EQ(b.familles->NombreFamillesDuGenre(GF_Eleves), 0);
  // A value beyond the kinds gives an empty list and no error.
  EXPECT_EQ(b.familles->NumerosFamillesDuGenre(TypeGenreFamilles(20)), TCardinalDynArray{});

  struct Cas {
    int32_t n;
    uint32_t attendu;
  };
  // Positions start at 1. For rooms the name order is the empty name, Alpha, Zêta: position 1 is
  // taken by the unnamed family and gives 0, 2 gives alpha and 3 gives zeta. An unnamed family is
  // therefore not skipped, and a 0 doesn't mean the list has ended.
  for (const Cas& c : {Cas{1, 0}, Cas{2, alpha}, Cas{3, zeta}, Cas{4, 0}, Cas{0, 0}, Cas{-1, 0}})
    EXPECT_EQ(b.familles->NumeroNiemeFamilleDuGenre(c.n, GF_Salles), c.attendu) << c.n;
  EXPECT_EQ(b.familles->NumeroNiemeFamilleDuGenre(1, GF_Matieres), zeta);
}

// Links: the element is found through the kind's table (subjects here; a
// kind whose table the base does not hold yet would accept any number); finds
// and the sub-families of an element, each once.
TEST(TableKS_RelationFamille, LiensDesElements) {
  BaseFamilles b;
  const uint32_t niveaux = b.Famille("Niveaux"), filieres = b.Famille("Filières");
  const uint32_t un = b.SousFamille(niveaux, "Un"), deux = b.SousFamille(niveaux, "Deux");
  const uint32_t maths = b.Matiere("Maths"), latin = b.Matiere("Latin");

  const uint32_t r1 = b.Relation(maths, GF_Matieres, niveaux, un);
  // The same sub-family is linked to maths a second time, through another family. Uniqueness
  // covers the four fields together, so the row is accepted, and the list of sub-families must
  // merge the two.
  const uint32_t r2 = b.Relation(maths, GF_Matieres, filieres, un);
  const uint32_t r3 = b.Relation(maths, GF_Matieres, niveaux, deux);
  const uint32_t r4 = b.Relation(latin, GF_Matieres, niveaux, un);
  TypeRessource prof;
  // Teachers are rows of the resource table, so the genre is set first through the table's own
  // initialisation.
  b.base->XiRessource()->InitialiserArticle(prof, TypeGenreRessource::Professeur);
  prof.Nom = "Durand";
  const uint32_t enseignant = b.base->XiRessource()->CreerArticle(prof);
  const uint32_t r5 = b.Relation(enseignant, GF_Professeurs, niveaux, deux);
  // The first number after the teacher has no row, which shows that the element is really looked
  // up among the resources.
  EXPECT_THROW(b.Relation(enseignant + 1, GF_Professeurs, niveaux, deux), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Relation(maths, GF_Matieres, niveaux, un), EExceptionCreationImpossible);
  // From here each call spoils one number and keeps the others valid: the element unknown, then 0,
  // then the family, then the sub-family.
  EXPECT_THROW(b.Relation(99, GF_Matieres, niveaux, un), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Relation(0, GF_Matieres, niveaux, un), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Relation(latin, GF_Matieres, 0, un), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Relation(latin, GF_Matieres, niveaux, 0), EExceptionReferencementInvalide);
  // The same holds for kinds that no other link here uses: number 4242 exists in neither table.
  EXPECT_THROW(b.Relation(4242, GF_Eleves, niveaux, un), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Relation(4242, GF_CalendriersNotation, niveaux, un), EExceptionReferencementInvalide);

  // Rows r1, r2 and r3 name un, un and deux, which gives two numbers.
  EXPECT_EQ(b.relations->NumerosSousFamillesDeElement(maths, GF_Matieres), TCardinalDynArray({un, deux}));
  EXPECT_EQ(b.relations->NumerosSousFamillesDeElement(enseignant, GF_Professeurs), TCardinalDynArray({deux}));
  EXPECT_EQ(b.relations->NumerosSousFamillesDeFamilleEtElement(niveaux, maths, GF_Matieres),
            TCardinalDynArray({un, deux}));
  // Narrowed to filieres, row r2 alone remains.
  EXPECT_EQ(b.relations->NumerosSousFamillesDeFamilleEtElement(filieres, maths, GF_Matieres), TCardinalDynArray({un}));
  EXPECT_EQ(b.relations->IdentsParElementEtGenre(maths, GF_Matieres), TCardinalDynArray({r1, r2, r3}));
  EXPECT_EQ(b.relations->IdentsParFamilleEtGenre(niveaux, GF_Matieres), TCardinalDynArray({r1, r3, r4}));
  EXPECT_EQ(b.relations->IdentsParFamilleElementEtGenre(niveaux, maths, GF_Matieres), TCardinalDynArray({r1, r3}));
  // A search by sub-family crosses the kinds: r3 links a subject and r5 a teacher.
  EXPECT_EQ(b.relations->IdentsParSousFamille(deux), TCardinalDynArray({r3, r5}));
  EXPECT_EQ(b.relations->IdentsParFamille(filieres), TCardinalDynArray({r2}));

  // Latin is held by r4 alone. The deletion is refused from the subject's side, though the
  // reference is stored in the link table.
  EXPECT_THROW(b.base->XiMatiere()->SupprimerArticle(latin), EExceptionReferencementArticleSurSuppression);
  EXPECT_TRUE(b.relations->ReferencesEnAttente().isEmpty());
}

// The verifier deletes a link whose element, family or sub-family is lost,
// and a sub-family whose family is; a family whose owner is lost keeps its rows.
TEST(TableKS_RelationFamille, LesCorrecteurs) {
  const std::vector<TCorrecteurSchema>& liens = TXiRelationFamille_Base::Schema().Correcteurs;
  // The three elements are read by position just after, so a wrong size has to stop the test.
  ASSERT_EQ(liens.size(), 3u);
  EXPECT_EQ(liens[0].Champ, "NumeroElement");
  EXPECT_EQ(liens[1].Champ, "NumeroFamille");
  EXPECT_EQ(liens[2].Champ, "NumeroSousFamille");
  // A link has no use once one of its ends is gone, hence deletion rather than a field set to 0.
  for (const TCorrecteurSchema& c : liens) EXPECT_EQ(c.Correction, TypeCorrectionSchema::ccSuppression);
  ASSERT_EQ(TXiSousFamille_Base::Schema().Correcteurs.size(), 1u);
  EXPECT_EQ(TXiSousFamille_Base::Schema().Correcteurs[0].Correction, TypeCorrectionSchema::ccSuppression);
  ASSERT_EQ(TXiFamille_Base::Schema().Correcteurs.size(), 1u);
  // The owner may be none, so the field is set to 0 and the family remains.
  EXPECT_EQ(TXiFamille_Base::Schema().Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
}

}  // namespace
}  // namespace ks
