/*
 * Checks the texts and names that the parameter types produce: a cleaned prefix, currency and
 * label texts, and the enumeration names used by the export. Each test compares results with
 * literals written here, so renaming or moving a checked value fails. The tests share no state and
 * can run in any order.
 */
#include "model/parametres/TypesParametres.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(TypesParametres, NormaliserIndicatifOteLesBlancsPuisUnSeulPlus) {
  // Blanks go from both ends first, then one leading plus: "++33" keeps its second plus, and " +
  // 41" keeps the blank behind the plus because nothing is trimmed afterwards.
  const std::pair<const char*, const char*> cas[] = {
      {"  +33 ", "33"}, {"++33", "+33"}, {"\t+39\r\n", "39"}, {"44", "44"}, {"", ""}, {"+", ""}, {" + 41", " 41"}};
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(NormaliserIndicatif(QString::fromUtf8(texte)), attendu) << texte;
}

TEST(TypesParametres, TextesDesDevisesEtDesGenresDeLibelles) {
  const std::tuple<TypeDevise, const char*, const char*> devises[] = {
      {TypeDevise::DCH_Euro, "€", "€"},
      {TypeDevise::DCH_Dollar, "$", "$"},
      {TypeDevise::DCH_LivreSterling, "£", "£"},
      {TypeDevise::DCH_EuroEnLettres, "euro", "euros"},
      {TypeDevise::DCH_FrancSuisse, "CHF", "CHF"}};
  for (const auto& [devise, singulier, pluriel] : devises) {
    EXPECT_EQ(LibelleDevise(devise), QString::fromUtf8(singulier));
    EXPECT_EQ(LibelleDevisePluriel(devise), QString::fromUtf8(pluriel));
  }
  EXPECT_EQ(LibelleDevise(TypeDevise(9)), "") << "a byte that names no currency";
  EXPECT_EQ(GenreLibelleGrilleEnTexte(TypeGenreLibelleGrille::glg_Horaire), "Horaires");
  EXPECT_EQ(GenreLibelleGrilleEnTexte(TypeGenreLibelleGrille::glg_Sequence), "Séquence");
}

// The value names are what the SQL export writes: they are pinned here.
TEST(TypesParametres, LesNomsDeValeursSontCeuxQueLExportEcrit) {
  EXPECT_EQ(NomValeurEnumeration(TypeFrequenceImportExport::FE_HeureFixe), "FE_HeureFixe");
  EXPECT_EQ(NomValeurEnumeration(TypeGestionGroupeExportVersVelmara::GGEP_ConservationDansListeGroupe),
            "GGEP_ConservationDansListeGroupe");
  EXPECT_EQ(NomValeurEnumeration(TypeEncodageFichier::TEF_ANSI), "TEF_ANSI");
  // A value without a name must give an empty text.
  EXPECT_EQ(NomValeurEnumeration(TypeFrequenceImportExport(4)), "");
  EXPECT_EQ(TypeInfo<TypeGenreRessourceImp>()->NomsEnum.size(), 19);
  EXPECT_EQ(TypeInfo<TypeGenreRessourceImp>()->NomsEnum.last(), "AucunImp");
  EXPECT_EQ(TypeInfo<TypeExportAsciiAutomatique>()->NomsEnum.size(), 16);
  // Indexes count from 0, so this is the eleventh name; one inserted before it shifts it and fails
  // here even if the expected size is updated.
  EXPECT_EQ(TypeInfo<TypeExportAsciiAutomatique>()->NomsEnum[10], "teaMatieresPerso");
  EXPECT_EQ(TypeInfo<TypeImportAsciiAutomatique>()->NomsEnum.size(), 17);
  EXPECT_EQ(TypeInfo<TypeImportAsciiAutomatique>()->NomsEnum[11], "tiaLienTDOptions");
  EXPECT_EQ(sizeof(TypeDevise), 1u);
}

}  // namespace
}  // namespace ks
