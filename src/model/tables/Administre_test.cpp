/*
 * Checks the order of user and group references, their type description and their texts.
 */
#include "model/tables/Administre.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "core/testing/Affichage.h"

namespace ks {
namespace {

// Each unequal pair is tried both ways round, so the sign must flip with the arguments. The pairs
// with 0 and 0xFFFFFFFF would fail if numbers were subtracted or read as signed.
TEST(Administre, LesGroupesPrecedentLesUtilisateursPuisParNumero) {
  using enum TypeGenreAdministre;
  struct Cas {
    TypeAdministre A, B;
    int32_t Attendu;
  };
  const Cas cas[] = {
      {{Grp, 5}, {Grp, 5}, 0},
      {{User, 7}, {User, 7}, 0},
      {{Grp, 1}, {Grp, 2}, -1},
      {{Grp, 2}, {Grp, 1}, 1},
      {{Grp, 900}, {User, 1}, -1},
      {{User, 1}, {Grp, 900}, 1},
      {{User, 0}, {User, 0xFFFFFFFF}, -1},
      {{User, 0xFFFFFFFF}, {User, 0}, 1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TComparerAdministre::ComparerAdministre(&c.A, &c.B), c.Attendu)
        << int(c.A.Genre) << "/" << c.A.NumeroAdministre << " " << int(c.B.Genre) << "/" << c.B.NumeroAdministre;
}

TEST(Administre, DescriptionEtTextes) {
  const TTypeInfo* info = TypeInfo<TypeAdministre>();
  ASSERT_EQ(info->Champs.size(), 2u);
  EXPECT_EQ(info->Champs[0].Offset, offsetof(TypeAdministre, Genre));
  EXPECT_EQ(info->Champs[1].Offset, offsetof(TypeAdministre, NumeroAdministre));
  EXPECT_EQ(info->Taille, sizeof(TypeAdministre));
  // The comparer attached to the record must be the one found by default; an index on the whole
  // field depends on it.
  EXPECT_EQ(GetComparateurParDefaut(info, int32_t(sizeof(TypeAdministre))), &TComparerAdministre::ComparerAdministre);
  EXPECT_EQ(GenreAdministreEnChaine(TypeGenreAdministre::Grp), "Groupe utilisateur");
  EXPECT_EQ(GenreAdministreEnChaine(TypeGenreAdministre::User), "Utilisateur");
}

}  // namespace
}  // namespace ks
