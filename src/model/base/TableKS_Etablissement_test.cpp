/*
 * Checks establishments and their kinds, the export texts of several enumerations, print formats,
 * and the user's replacements for default wordings. Each test builds its own base, except the one
 * on texts, which calls plain functions. The establishment table differs from the others in that
 * it starts with a default row, which the table itself protects from deletion. The expected
 * numbers therefore take that first row into account.
 */
#include "model/tables/TableKS_Etablissement.h"

#include <gtest/gtest.h>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

TEST(TableKS_Etablissement, EtablissementInitialEtDefauts) {
  test::TBaseKSTest base;
  TXiEtablissement* etablissements = base->XiEtablissement();
  // The test base has its initial establishment, made from the new-row defaults.
  const uint32_t principal = etablissements->NumeroEtablissementParDefaut();
  // The later checks read this row, so there is no point in going on when the base has no default
  // establishment.
  ASSERT_NE(principal, 0u);
  const TypeEtablissement& e = etablissements->Lire(principal);
  EXPECT_EQ(e.RangEtablissement, 0u);
  EXPECT_EQ(e.Nom, "Établissement principal");
  EXPECT_EQ(e.NumeroGenreEtablissement, 0u);
  EXPECT_FALSE(bool(e.Sensible));
  EXPECT_EQ(e.OrigineConstruction, TypeOrigineConstruction::OC_NouvelleBase);
  // Found again rather than made twice.
  EXPECT_EQ(test::ArticlesInitiauxEtablissement(*etablissements), principal);
  // The second call for the initial rows returned the existing number and added no row.
  EXPECT_EQ(etablissements->NombreArticles(), 1);

  // The register number is unique over every row, the empty one included.
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(etablissements, [](TypeEtablissement&) {}),
               EExceptionCreationImpossible);
  // The default establishment already holds the empty register number, so any further one needs a
  // number of its own.
  const uint32_t annexe = test::TBaseKSTest::CreerDepuisDefauts(etablissements, [](TypeEtablissement& r) {
    r.NumeroRNE = "0750001A";
    r.RangEtablissement = 1;
  });
  EXPECT_EQ(etablissements->NumeroParRNE("0750001A"), annexe);
  // Nothing refers to the default establishment, yet it can't be deleted: the rule is the table's
  // own, apart from reference checks. It can still be modified.
  EXPECT_FALSE(etablissements->ArticleSupprimable(principal));
  EXPECT_TRUE(etablissements->ArticleSupprimable(annexe));
  EXPECT_TRUE(etablissements->ArticleModifiable(principal));

  // Emptied, every establishment may be deleted until the initial rows come again.
  etablissements->Vider();
  // With no row left, the lookup answers 0, and number 1 is no longer protected because there is
  // no default for it to match.
  EXPECT_EQ(etablissements->NumeroEtablissementParDefaut(), 0u);
  EXPECT_TRUE(etablissements->ArticleSupprimable(1));
  // With false as second argument nothing is created and 0 comes back; with true a default row is
  // made, here under the name supplied.
  EXPECT_EQ(test::ArticlesInitiauxEtablissement(*etablissements, false), 0u);
  const uint32_t configure = test::ArticlesInitiauxEtablissement(*etablissements, true, "Lycée Pasteur");
  EXPECT_EQ(etablissements->Lire(configure).Nom, "Lycée Pasteur");
  // Creating the initial row again also restores it as the default.
  EXPECT_EQ(etablissements->NumeroEtablissementParDefaut(), configure);
}

TEST(TableKS_Etablissement, GenresEtablissement) {
  test::TBaseKSTest base;
  TXiGenreEtablissement* genres = base->XiGenreEtablissement();
  const uint32_t lycee = test::TBaseKSTest::Creer(genres, TypeGenreEtablissement{.Libelle = "Lycée"});
  const uint32_t college = test::TBaseKSTest::Creer(genres, TypeGenreEtablissement{.Libelle = "Collège"});
  // Labels are unique among the kinds of establishment.
  EXPECT_THROW(test::TBaseKSTest::Creer(genres, TypeGenreEtablissement{.Libelle = "Lycée"}), EExceptionCreationImpossible);
  TXiEtablissement* etablissements = base->XiEtablissement();
  // Reads a copy, changes it and stores it back; assigning the kind to the copy alone would not
  // create a reference.
  TypeEtablissement e = etablissements->Lire(etablissements->NumeroEtablissementParDefaut());
  e.NumeroGenreEtablissement = lycee;
  etablissements->ModifierArticle(etablissements->NumeroEtablissementParDefaut(), e);
  // The default establishment is the first row of the table, hence number 1.
  EXPECT_EQ(etablissements->IdentsParGenreEtablissement(lycee), TCardinalDynArray({1}));
  // Only the kind in use is held back; college, which no establishment names, stays deletable.
  EXPECT_FALSE(genres->ArticleSupprimable(lycee));
  EXPECT_TRUE(genres->ArticleSupprimable(college));
  EXPECT_THROW(genres->SupprimerArticle(lycee), EExceptionReferencementArticleSurSuppression);
  EXPECT_TRUE(etablissements->ReferencesEnAttente().isEmpty());
  ASSERT_EQ(TXiEtablissement_Base::Schema().Correcteurs.size(), 1u);
  // An establishment whose kind is lost keeps its row, and the field goes back to 0.
  EXPECT_EQ(TXiEtablissement_Base::Schema().Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
  // A kind refers to no other table, so there is nothing to correct in it.
  EXPECT_TRUE(TXiGenreEtablissement_Base::Schema().Correcteurs.empty());
}

TEST(TableKS_Etablissement, TextesDExport) {
  EXPECT_EQ(LibelleRangEtablissement(0), "Principal");
  EXPECT_EQ(LibelleRangEtablissement(1), "Secondaire");
  // Ranks other than 0 and 1 have no label and give an empty text.
  EXPECT_EQ(LibelleRangEtablissement(2), "");
  // The text equals the enumerator's name, prefix included where there is one, as in pesd_Jour.
  // Other names or translations would change what is exported.
  EXPECT_EQ(ModeCalculHSEnTexte(TypeModeCalculHS::AvecT3Min), "AvecT3Min");
  EXPECT_EQ(ModeCalculHSEnTexte(TypeModeCalculHS::CalculReel), "CalculReel");
  EXPECT_EQ(PeriodeZOLDeporteEnTexte(TypePeriodeZOLDeporte::pesd_Jour), "pesd_Jour");
  EXPECT_EQ(PeriodeZOLDeporteEnTexte(TypePeriodeZOLDeporte::pesd_Semaine), "pesd_Semaine");
  // The cast builds a value past the two enumerators, and the function must answer with an empty
  // text.
  EXPECT_EQ(PeriodeZOLDeporteEnTexte(TypePeriodeZOLDeporte(2)), "");
  EXPECT_EQ(ProtectionAccesEnTexte(TypeProtectionAcces::AccesLibre), "AccesLibre");
  EXPECT_EQ(ProtectionAccesEnTexte(TypeProtectionAcces::AccesProtege), "AccesProtege");
}

TEST(TableKS_FormatImpression, GenresNomsEtFichiers) {
  test::TBaseKSTest base;
  TXiFormatImpression* formats = base->XiFormatImpression();
  // A format has to name an external file that exists, so both files are stored before the
  // formats.
  const uint32_t f1 = test::TBaseKSTest::Creer(base->XiFichierExterne(), TypeFichierExterne{.Genre = 4, .CheminRelatif = "a.mimp"});
  const uint32_t f2 = test::TBaseKSTest::Creer(base->XiFichierExterne(), TypeFichierExterne{.Genre = 5, .CheminRelatif = "a"});
  using enum TypeGenreFormatImpression;
  const uint32_t modele = test::TBaseKSTest::Creer(formats, TypeFormatImpression{.NomDuFormat = "Liste", .GenreFormat = GFI_Modele, .NumeroFichierExterne = f1, .DateModification = 45000});
  // The same name is accepted under another kind, since uniqueness covers the kind and the name
  // together.
  const uint32_t perso = test::TBaseKSTest::Creer(formats, TypeFormatImpression{.NomDuFormat = "Liste", .GenreFormat = GFI_FormatPerso, .NumeroFichierExterne = f2, .DateModification = 45001});
  // Another file does not help: the kind and the name are already taken by modele.
  EXPECT_THROW(test::TBaseKSTest::Creer(formats, TypeFormatImpression{.NomDuFormat = "Liste", .GenreFormat = GFI_Modele,
                                                          .NumeroFichierExterne = f2}),
               EExceptionCreationImpossible);
  // The name is free but no file is given, so the refusal comes from the reference.
  EXPECT_THROW(test::TBaseKSTest::Creer(formats, TypeFormatImpression{.NomDuFormat = "Sans fichier"}), EExceptionReferencementInvalide);
  // Shares file f1 with modele, which is allowed: a file may serve several formats.
  const uint32_t recent = test::TBaseKSTest::Creer(formats, TypeFormatImpression{.NomDuFormat = "Zeta", .GenreFormat = GFI_Modele, .NumeroFichierExterne = f1, .DateModification = 45100});
  EXPECT_EQ(formats->NumeroParGenreEtNom(GFI_FormatPerso, "Liste"), perso);
  // The most recent comes first: the date 45100 ranks before 45000, although that row was created
  // last.
  EXPECT_EQ(formats->IdentsParGenreEtDate(GFI_Modele), TCardinalDynArray({recent, modele}));
  EXPECT_EQ(formats->IdentsParFichierExterne(f1), TCardinalDynArray({modele, recent}));

  // A model receives the .mimp extension, while a personal format keeps its bare name.
  EXPECT_EQ(TXiFormatImpression_Base::NomFichierFormat("Liste", GFI_Modele), "Liste.mimp");
  EXPECT_EQ(TXiFormatImpression_Base::NomFichierFormat("Liste", GFI_FormatPerso), "Liste");
  // The name must be a plain, non-empty file name. Parent folders, either kind of separator and a
  // drive letter are refused by exception instead of being stripped.
  for (const char* nom : {"..\\x", "../x", "C:\\x", "a/b", ""})
    EXPECT_THROW(TXiFormatImpression_Base::NomFichierFormat(nom, GFI_FormatPerso), ENomFichierRefuse) << nom;
}

TEST(TableKS_ModificationTraduction, ParValeurDefaut) {
  test::TBaseKSTest base;
  TXiModificationTraduction* modifications = base->XiModificationTraduction();
  const uint32_t m = test::TBaseKSTest::Creer(modifications, TypeModificationTraduction{.ValeurDefaut = "Salle", .ValeurModifiee = "Local"});
  // A default wording has at most one replacement; offering a different modified value doesn't
  // make a second row acceptable.
  EXPECT_THROW(test::TBaseKSTest::Creer(modifications, TypeModificationTraduction{.ValeurDefaut = "Salle", .ValeurModifiee = "Pièce"}),
               EExceptionCreationImpossible);
  EXPECT_EQ(modifications->ArticleParValeurDefaut("Salle"), m);
  // A wording without replacement gives 0, which tells the caller to keep the default.
  EXPECT_EQ(modifications->ArticleParValeurDefaut("Cours"), 0u);
}

}  // namespace
}  // namespace ks
