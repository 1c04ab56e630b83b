/*
 * Checks the labels, identifiers and set texts of the family kinds, then the conversion of
 * resource genres from raw bytes. Both tests include values outside the enumerations, which must
 * give an empty text or InvalideEx.
 */
#include "model/tables/TextesGenres.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"

namespace ks {
namespace {

TEST(TextesGenres, GenresFamilles) {
  using enum TypeGenreFamilles;
  EXPECT_EQ(GenreFamillesEnLibelle(GF_Matieres), "Matières");
  EXPECT_EQ(GenreFamillesEnLibelle(GF_Eleves), "Étudiants");
  EXPECT_EQ(GenreFamillesEnLibelle(GF_MaitresDeStage), "Maîtres de stage");
  EXPECT_EQ(GenreFamillesEnLibelle(GF_Calendriers), "Calendriers");
  // 14 names no family kind, so the switch matches nothing.
  EXPECT_EQ(GenreFamillesEnLibelle(TypeGenreFamilles(14)), "");
  EXPECT_EQ(GenreFamillesEnChaine(GF_Matieres), "GF_Matieres");
  EXPECT_EQ(GenreFamillesEnChaine(GF_CalendriersNotation), "GF_CalendriersNotation");
  EXPECT_EQ(GenreFamillesEnChaine(TypeGenreFamilles(14)), "");
  // The members are given in reverse on purpose: the text must follow the order of the values.
  EXPECT_EQ(EnsembleGenresFamillesEnChaine(TypeGenresFamilles{GF_Cours, GF_Matieres}), "GF_Matieres, GF_Cours");
  EXPECT_EQ(EnsembleGenresFamillesEnChaine(TypeGenresFamilles{}), "");
  // Every value has a label of its own.
  for (int g = 0; g <= int(GF_Calendriers); ++g) EXPECT_FALSE(GenreFamillesEnLibelle(TypeGenreFamilles(g)).isEmpty());
}

TEST(TextesGenres, GenreRessourceEnGenreRessourceEx) {
  struct Cas {
    uint8_t Genre;
    TypeGenreRessourceEx Ex;
  };
  using enum TypeGenreRessourceEx;
  // 3 and 4 share PartieEx. 0x80 and 0x85 are 0 and 5 with bit 7 set, while 0x7F has that bit
  // clear and stays an unknown 127.
  const Cas cas[] = {{0, ProfesseurEx}, {1, GroupeEx}, {2, ClasseEx}, {3, PartieEx},   {4, PartieEx},
                     {5, SalleEx},      {6, InvalideEx}, {0x80, ProfesseurEx}, {0x85, SalleEx}, {0x7F, InvalideEx}};
  for (const Cas& c : cas) {
    // Adds the raw byte to a failure message, since the expectation is the same line for each row.
    SCOPED_TRACE(int(c.Genre));
    EXPECT_EQ(GenreRessourceEnGenreRessourceEx(TypeGenreRessource(c.Genre)), c.Ex);
  }
}

}  // namespace
}  // namespace ks
