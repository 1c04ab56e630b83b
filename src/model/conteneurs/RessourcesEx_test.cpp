/*
 * Checks the resource kinds and the row comparers against small hand-made data. Sets, texts and
 * bit masks are compared with literal results, including values outside the enumerations. For
 * sorting, one helper builds rows and another returns their numbers in sorted order, so each
 * expectation reads as a list of row numbers. The rows are chosen so that a wrong key order would
 * give a different list.
 */
#include "model/conteneurs/RessourcesEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/objects/Exception.h"

namespace ks {
namespace {

using G = TypeGenreRessourceEx;

TEST(RessourceEx, EnsembleTrieParGenrePuisNumero) {
  TypeEnsembleRessourceEx e;
  EXPECT_TRUE(e.Add({G::SalleEx, 3}));
  EXPECT_TRUE(e.Add({G::ProfesseurEx, 9}));
  EXPECT_FALSE(e.Add({G::SalleEx, 3}));
  // The list is unsorted and repeats a member already present; the set must still end up with four
  // items in order.
  e.Add({{G::ProfesseurEx, 2}, {G::InvalideEx, 0}, {G::SalleEx, 3}});
  // InvalideEx has the highest enumerator value, so it closes the set and is what index -1
  // returns.
  EXPECT_EQ(e.Items(), (std::vector<TypeRessourceEx>{
                           {G::ProfesseurEx, 2}, {G::ProfesseurEx, 9}, {G::SalleEx, 3}, {G::InvalideEx, 0}}));
  TypeRessourceEx invalide;
  invalide.InitInvalide();
  EXPECT_EQ(e.GetItem(-1), invalide);
  EXPECT_THROW(e.GetItem(4), ERangeError);
}

TEST(RessourceEx, TextesDesGenres) {
  EXPECT_EQ(GenresRessourcesExEnChaine({G::ProfesseurEx, G::EleveEx}), QStringLiteral("ProfesseurEx, EleveEx"));
  EXPECT_EQ(GenresRessourcesExEnChaine({G::MatiereEx}), QString());
  // Given out of order, the kinds come out in enumerator order, and ResponsableEx leaves neither
  // text nor a double separator.
  EXPECT_EQ(GenresRessourcesExEnChaine({G::PartitionEx, G::ResponsableEx, G::GroupeEx}),
            QStringLiteral("GroupeEx, PartitionEx"));
  EXPECT_EQ(GenreRessourceExEnChaine(G::InvalideEx), QStringLiteral("InvalideEx"));
  EXPECT_EQ(GenreRessourceExEnChaine(G::PersonnelEx), QString());
  // The six kinds: names, short names, ranks (TD and option share theirs); out of range.
  using GR = TypeGenreRessource;
  EXPECT_EQ(NomGenreRessource(GR::Professeur), QStringLiteral("Professeur"));
  EXPECT_EQ(NomCourtGenreRessource(GR::Professeur), QStringLiteral("Professeu"));
  EXPECT_EQ(NomCourtGenreRessource(GR::TD), QStringLiteral("T"));
  EXPECT_EQ(NomCourtGenreRessource(GR::Salle), QStringLiteral("Sall"));
  EXPECT_EQ(RangGenreRessource(GR::TD), RangGenreRessource(GR::Option));
  EXPECT_EQ(RangGenreRessource(GR::Salle), 4);
  // 9 fits the enumeration's uint8_t base but names no kind, so it falls through each switch to
  // the fallback result.
  EXPECT_EQ(NomCourtGenreRessource(GR(9)), QString());
  EXPECT_EQ(RangGenreRessource(GR(9)), 10);
}

TEST(RessourceEx, GenresEnCardinalEtRetour) {
  const TypeGenresRessourcesEx genres{G::ProfesseurEx, G::SalleEx, G::InvalideEx};
  // Bits 0, 4 and 10: 1 + 16 + 1024 = 0x411.
  EXPECT_EQ(TMethodesGenresRessources::GenresRessourcesExEnCardinal(genres), 0x411u);
  // The upper sixteen bits name no kind and must vanish, leaving the same three members.
  EXPECT_EQ(TMethodesGenresRessources::CardinalEnGenresRessourcesEx(0xFFFF0411u), genres);
}

TEST(RessourceEx, ChaineCourte6TropLongueRefusee) {
  TypeChaineCourte6 c(QStringLiteral("8h30"));
  EXPECT_EQ(ChaineCourte6EnChaine(c), QStringLiteral("8h30"));
  // The length is overwritten directly to get a value over the capacity of 6, while the four
  // stored characters stay as they were.
  c.FLongueur = 7;
  EXPECT_THROW(ChaineCourte6EnChaine(c), Exception);
}

// Fields not given here keep their defaults, so they are equal between rows and cannot decide a
// comparison.
TypeArticlePourTri ArticleRessourcesEx(TypeCategorieRessource AGenre, uint32_t ANumero, const char* ANom,
                                       const char* APrenom, const char* ACode) {
  TypeArticlePourTri a;
  a.Genre = AGenre;
  a.Numero = ANumero;
  a.Nom = QString::fromUtf8(ANom);
  a.Prenom = QString::fromUtf8(APrenom);
  a.Code = QString::fromUtf8(ACode);
  return a;
}

// Takes the rows by value, so the caller's list keeps its order and can be sorted again with
// another comparer. The sort is stable: rows that compare equal stay in input order, and a
// negative result is what means "before".
std::vector<uint32_t> NumerosTriesRessourcesEx(std::vector<TypeArticlePourTri> AArticles,
                                               const std::function<int32_t(const TypeArticlePourTri&,
                                                                           const TypeArticlePourTri&)>& AComparer) {
  std::stable_sort(AArticles.begin(), AArticles.end(),
                   [&](const TypeArticlePourTri& a, const TypeArticlePourTri& b) { return AComparer(a, b) < 0; });
  std::vector<uint32_t> numeros;
  for (const auto& a : AArticles) numeros.push_back(a.Numero);
  return numeros;
}

TEST(ArticlePourTri, EnseignantsHomonymesParPrenomPuisCode) {
  using C = TypeCategorieRessource;
  const std::vector<TypeArticlePourTri> profs{
      ArticleRessourcesEx(C::CR_Enseignants, 1, "Martin", "Zoé", "A"),
      ArticleRessourcesEx(C::CR_Enseignants, 2, "martin", "Anne", "Z"),
      ArticleRessourcesEx(C::CR_Enseignants, 3, "Martin", "Anne", "B"),
      ArticleRessourcesEx(C::CR_Enseignants, 4, "Dupont", "Zoé", "C"),
  };
  const TComparerArticlePourTri parNom(TypeParamChampTri::CT_Nom);
  auto nom = [&](const TypeArticlePourTri& a, const TypeArticlePourTri& b) { return parNom.Compare(a, b); };
  // Dupont comes first. The three Martins tie because case is ignored, then Anne precedes Zoé, and
  // the two Annes are split by code, B before Z: 4, 3, 2, 1.
  EXPECT_EQ(NumerosTriesRessourcesEx(profs, nom), (std::vector<uint32_t>{4, 3, 2, 1}));
  // By code, the first name does not count: name, then code.
  const TComparerArticlePourTri parCode(TypeParamChampTri::CT_Code);
  auto code = [&](const TypeArticlePourTri& a, const TypeArticlePourTri& b) { return parCode.Compare(a, b); };
  // The codes all differ, so they decide alone: A, B, C, Z belong to rows 1, 3, 4, 2.
  EXPECT_EQ(NumerosTriesRessourcesEx(profs, code), (std::vector<uint32_t>{1, 3, 4, 2}));
}

TEST(ArticlePourTri, GroupesAvantPromotions) {
  using C = TypeCategorieRessource;
  std::vector<TypeArticlePourTri> melange{
      ArticleRessourcesEx(C::CR_Diplomes, 1, "A", "", "a"),
      ArticleRessourcesEx(C::CR_Regroupements, 2, "Z", "", "z"),
      ArticleRessourcesEx(C::CR_Diplomes, 3, "B", "", "b"),
      ArticleRessourcesEx(C::CR_Regroupements, 4, "Y", "", "y"),
  };
  // Row 1 gets the higher promotion number, 9 against 0, so it would come after row 3 if that
  // number were compared before the code.
  melange[0].NumeroPromotion = 9;
  const TComparerGroupePromoTDOpt comparer(TypeParamChampTri::CT_Nom, TypeParamChampTri::CT_Code,
                                           TypeParamChampTri::CT_NomTDOpt);
  auto c = [&](const TypeArticlePourTri& a, const TypeArticlePourTri& b) { return comparer.Compare(a, b); };
  // Groups lead, by name: Y (4) then Z (2). Promotions follow, by code: a (1) then b (3).
  EXPECT_EQ(NumerosTriesRessourcesEx(melange, c), (std::vector<uint32_t>{4, 2, 1, 3}));
}

TEST(ArticlePourTri, ViderRemetToutAZero) {
  // Starts from a kind other than the default, so the last check proves that Genre is reset too.
  TypeArticlePourTri a = ArticleRessourcesEx(TypeCategorieRessource::CR_Salles, 5, "S", "P", "C");
  a.TauxOccupation = 3;
  ViderArticlePourTri(a);
  EXPECT_EQ(a.Numero, 0u);
  EXPECT_TRUE(a.Nom.isEmpty());
  EXPECT_EQ(a.TauxOccupation, 0);
  EXPECT_EQ(a.Genre, TypeCategorieRessource::CR_Matieres);
}

}  // namespace
}  // namespace ks
