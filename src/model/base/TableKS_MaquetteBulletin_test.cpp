/*
 * Checks the rules of the report card and transcript templates: how their option sets turn into
 * integers, what a new row contains, which references are refused and which template counts as the
 * default. Each test that needs tables builds its own TBaseKSTest and works on the tables it hands
 * out. Rows are mostly made through CreerDepuisDefauts, which starts from the defaults and lets a
 * lambda change them before storing, so a case alters just the fields it is about. The later tests
 * tie templates to the rest of the base: classes point to them, and schema correctors say what
 * replaces a lost reference.
 */
#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/OptionsBulletinReleve.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// The stored bytes of each set, as a Cardinal: the set's own bytes in the low
// bytes, the others 0; the service-and-average set has four.
TEST(TableKS_MaquetteBulletin, EnsemblesVersCardinal) {
  using S = TypeOptionsServiceEtMoyennePourBulletin;
  // Each member sets the bit of its position in the enumeration, so five members give five bits: 8
  // + 32 + 64 + 2048 + 4096 = 6248. Inserting or reordering enumerators would shift these bits and
  // change what an already stored value means.
  const TypeEnsembleOptionServiceEtMoyennePourBulletin parDefaut{
      S::TOSMB_AfficherMoyenneEleve, S::TOSMB_MettreEnGrasColonneMoyenneEleve, S::TOSMB_AfficherMoyenneClasse,
      S::TOSMB_AfficherMoyenneGenerale, S::TOSMB_AfficherAppreciations};
  EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(parDefaut), 6248u);
  // 0x30001 has bits 0, 16 and 17 set. Positions 16 and 17 lie beyond the first two bytes, so a
  // conversion that read only those would return 1 here.
  EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(
                {S::TOSMB_AfficherECTS, S::TOSMB_AutoriserCorrection, S::TOSMB_AfficherMoyennesParGenre}),
            0x30001u);
  EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal({}), 0u);

  using Q = TypeOptionsQuelsServicesPourReleveEtBulletin;
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin tous;
  // Positions 0 to 7 fill the low byte completely, which gives 255. The cast from int relies on
  // the enumeration being numbered from 0 without gaps.
  for (int i = 0; i < 8; ++i) tous.Inclure(Q(i));
  EXPECT_EQ(TMethodesEnsembleQuelsServicesPourReleveEtBulletin::EnsembleVersCardinal(tous), 255u);
  // Position 7 is the top bit of a byte, 1 << 7 = 128; it must come out as plain 128, with no sign
  // extension into the higher bytes.
  EXPECT_EQ(TMethodesEnsembleDevoirsPourReleve::EnsembleVersCardinal({TypeOptionsDevoirsPourReleve::TODR_AfficherMoyennesParGenre}),
            128u);
  // Position 1 gives 2 here, and position 2 gives 4 in the next check.
  EXPECT_EQ(TMethodesEnsembleAppreciationPourBulletin::EnsembleVersCardinal(
                {TypeOptionsAppreciationPourBulletin::TOAB_AfficherDecision}),
            2u);
  EXPECT_EQ(TMethodesEnsembleMentionParticulirePourReleveEtBulletin::EnsembleVersCardinal(
                {TypeOptionsMentionParticulirePourReleveEtBulletin::TOMPRB_AfficherNumeroPage}),
            4u);
}

// A new report card's title, header, headings and signatory, its main
// letterhead and its usual choices; a transcript differs in title,
// addressee block and assessment details.
TEST(TableKS_MaquetteBulletin, ValeursDUneNouvelleMaquette) {
  test::TBaseKSTest base;
  const uint32_t principal = base->XiEntete()->NumeroEntetePrincipal();
  // A main letterhead of 0 would let the NumeroEntete comparisons below pass for a template that
  // has no letterhead, so the test stops here in that case.
  ASSERT_NE(principal, 0u);

  // The row starts with leftovers, a label and signature 4. InitialiserNouvelArticle has to
  // overwrite them with an empty label and 0, so that a reused row variable carries nothing over.
  TypeMaquetteBulletin m{.Libelle = "reste", .NumeroSignature = 4};
  base->XiMaquetteBulletin()->InitialiserNouvelArticle(m);
  EXPECT_EQ(m.Libelle, "");
  EXPECT_FALSE(bool(m.EstParDefaut));
  EXPECT_EQ(m.Titre, "Bulletin du <<Période>>");
  EXPECT_EQ(m.OptionEnteteEtablissement, TypeOptionEnteteEtablissementPourReleveEtBulletin::TOEERB_EnteteDefiniDansParametre);
  EXPECT_EQ(m.NomEntete, "QUARN SOLVANE");
  EXPECT_EQ(m.NumeroEntete, principal);
  // 65 = 1 + 64, the members at positions 0 and 6; the transcript expects the same value.
  EXPECT_EQ(TMethodesEnsembleAffichageElevePourReleveEtBulletin::EnsembleVersCardinal(m.OptionsAffichageEleve), 65u);
  // 13 = 1 + 4 + 8, positions 0, 2 and 3. The transcript expects 5 = 1 + 4, so position 3 is what
  // separates the two addressee blocks.
  EXPECT_EQ(TMethodesEnsembleAffichageDestinatairePourReleveEtBulletin::EnsembleVersCardinal(
                m.OptionsAffichageDestinataire),
            13u);
  EXPECT_TRUE(m.OptionsAffichageMentionParticuliere.EstVide());
  EXPECT_EQ(m.LibelleMention, "");
  EXPECT_EQ(m.LibelleAppreciation, "Appréciations");
  // The same 6248 as the set spelled out by name in the first test, which tells which members are
  // on by default.
  EXPECT_EQ(TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal(m.OptionsAffichageServiceEtMoyenne),
            6248u);
  EXPECT_EQ(m.LibelleCorrection, "Correction");
  EXPECT_EQ(m.LibelleMoyenneCorrigee, "Moyenne corrigée");
  EXPECT_EQ(TMethodesEnsembleQuelsServicesPourReleveEtBulletin::EnsembleVersCardinal(m.OptionsAffichageQuelsServices),
            255u);
  EXPECT_EQ(
      TMethodesEnsembleQuelsServicesPourReleveEtBulletin::EnsembleVersCardinal(m.OptionsAffichageQuelsSousServices),
      255u);
  EXPECT_EQ(TMethodesEnsembleVieScolairePourReleveEtBulletin::EnsembleVersCardinal(m.OptionsAffichageVieScolaire), 2u);
  EXPECT_EQ(TMethodesEnsembleAppreciationPourBulletin::EnsembleVersCardinal(m.OptionsAffichageAppreciation), 3u);
  // The signatory's name is filled in even though AvecSignataire is false, so a non-empty name
  // does not mean that the option is on.
  EXPECT_FALSE(bool(m.AvecSignataire));
  EXPECT_EQ(m.NomSignataire, "Le chef d'établissement");
  EXPECT_EQ(m.NumeroSignature, 0u);

  TypeMaquetteReleve r;
  base->XiMaquetteReleve()->InitialiserNouvelArticle(r);
  EXPECT_EQ(r.Titre, "Relevé du <<Période>>");
  EXPECT_EQ(r.NomEntete, "QUARN SOLVANE");
  EXPECT_EQ(r.NumeroEntete, principal);
  EXPECT_EQ(TMethodesEnsembleAffichageElevePourReleveEtBulletin::EnsembleVersCardinal(r.OptionsAffichageEleve), 65u);
  EXPECT_EQ(TMethodesEnsembleAffichageDestinatairePourReleveEtBulletin::EnsembleVersCardinal(
                r.OptionsAffichageDestinataire),
            5u);
  // 48 = 16 + 32, the members at positions 4 and 5.
  EXPECT_EQ(TMethodesEnsembleDevoirsPourReleve::EnsembleVersCardinal(r.OptionsAffichageDevoirs), 48u);
  EXPECT_EQ(TMethodesEnsembleQuelsServicesPourReleveEtBulletin::EnsembleVersCardinal(r.OptionsAffichageQuelsServices),
            255u);
  EXPECT_EQ(TMethodesEnsembleVieScolairePourReleveEtBulletin::EnsembleVersCardinal(r.OptionsAffichageVieScolaire), 2u);
  EXPECT_EQ(r.NomSignataire, "Le chef d'établissement");

  // The sets keep their stored sizes in the rows.
  EXPECT_EQ(TypeInfo<TypeMaquetteBulletin>()->Champ("OptionsAffichageServiceEtMoyenne")->Type->Taille, 4u);
  // One byte is enough here because the set's members stay within positions 0 to 7, while the
  // service set reaches position 17 and needs its four.
  EXPECT_EQ(TypeInfo<TypeMaquetteBulletin>()->Champ("OptionsAffichageAppreciation")->Type->Taille, 1u);
}

// Without a main letterhead a new template cannot be stored (its header
// refuses 0); a letterhead or signature that does not exist is refused too.
TEST(TableKS_MaquetteBulletin, LEnTeteEstObligatoire) {
  test::TBaseKSTest base;
  TXiMaquetteBulletin* bulletins = base->XiMaquetteBulletin();
  // The defaults supply a valid letterhead, so signature 42 is the one bad reference in this row.
  // Signature 0 means none and is accepted, as the templates created in the next test show.
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(bulletins,
                                                     [](TypeMaquetteBulletin& m) {
                                                       m.Libelle = "Signée";
                                                       m.NumeroSignature = 42;
                                                     }),
               EExceptionReferencementInvalide);
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(bulletins,
                                                     [](TypeMaquetteBulletin& m) {
                                                       m.Libelle = "Autre en-tête";
                                                       m.NumeroEntete = 999;
                                                     }),
               EExceptionReferencementInvalide);
  // This has to come after the two cases above. Once the main letterhead is 0, new rows take
  // NumeroEntete 0 from their defaults and are refused for that alone, which would hide the
  // signature check.
  base->XiEntete()->SetNumeroEntetePrincipal(0);
  EXPECT_THROW(
      test::TBaseKSTest::CreerDepuisDefauts(bulletins, [](TypeMaquetteBulletin& m) { m.Libelle = "Sans en-tête"; }),
      EExceptionReferencementInvalide);
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(base->XiMaquetteReleve(),
                                                     [](TypeMaquetteReleve& m) { m.Libelle = "Sans en-tête"; }),
               EExceptionReferencementInvalide);
  // A refused creation must leave no row behind, not even a partly filled one.
  EXPECT_EQ(bulletins->NombreArticles(), 0);
}

// The default template is the lowest-numbered one marked; it alone is
// protected from deletion, referenced or not; another template may go
// unless a class points to it. A new class takes the default templates.
TEST(TableKS_MaquetteBulletin, MaquetteParDefautEtSuppression) {
  test::TBaseKSTest base;
  TXiMaquetteBulletin* bulletins = base->XiMaquetteBulletin();
  TXiMaquetteReleve* releves = base->XiMaquetteReleve();
  auto bulletin = [&](const char* ALibelle, bool AParDefaut) {
    return test::TBaseKSTest::CreerDepuisDefauts(bulletins, [&](TypeMaquetteBulletin& m) {
      m.Libelle = ALibelle;
      m.EstParDefaut = AParDefaut;
    });
  };
  // Fills a class row from the defaults without storing it. It therefore protects no template, and
  // can be called at different moments to see which templates a class would get.
  auto nouvelleClasse = [&] {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    return r;
  };
  // With no template in the table the default is 0, and a new class simply gets 0 rather than an
  // error.
  EXPECT_EQ(bulletins->NumeroMaquetteParDefaut(), 0u);
  EXPECT_EQ(nouvelleClasse().NumeroMaquetteBulletin, 0u);

  // The unmarked template is created first, so a search that took the first row without looking at
  // EstParDefaut would return it and fail below.
  const uint32_t simple = bulletin("Simple", false);
  const uint32_t premier = bulletin("Standard", true);
  const uint32_t second = bulletin("Autre standard", true);
  // The label differs from "Standard" only by case, so uniqueness ignores case.
  EXPECT_THROW(bulletin("standard", false), EExceptionCreationImpossible);
  EXPECT_EQ(bulletins->NumeroMaquetteParDefaut(), premier);
  // No stored class points to this template yet: being the default is enough to protect it. The
  // second one is marked as well but is not the default, so it stays deletable.
  EXPECT_FALSE(bulletins->ArticleSupprimable(premier));
  EXPECT_TRUE(bulletins->ArticleSupprimable(second));
  EXPECT_TRUE(bulletins->ArticleSupprimable(simple));
  EXPECT_EQ(bulletins->Libelle(premier), "Standard");

  const uint32_t releve = test::TBaseKSTest::CreerDepuisDefauts(releves, [](TypeMaquetteReleve& m) {
    m.Libelle = "Relevé";
    m.EstParDefaut = true;
  });
  EXPECT_EQ(releves->NumeroMaquetteParDefaut(), releve);
  EXPECT_FALSE(releves->ArticleSupprimable(releve));

  // A new class takes both defaults; a class pointing to another template protects it.
  TypeRessource classe = nouvelleClasse();
  EXPECT_EQ(classe.NumeroMaquetteBulletin, premier);
  EXPECT_EQ(classe.NumeroMaquetteReleve, releve);
  classe.Nom = "6A";
  // Replaces the default taken from InitialiserArticle. Protection comes from the stored row, so
  // it starts with the CreerArticle call that follows.
  classe.NumeroMaquetteBulletin = simple;
  base->XiRessource()->CreerArticle(classe);
  EXPECT_FALSE(bulletins->ArticleSupprimable(simple));
  EXPECT_TRUE(bulletins->ArticleSupprimable(second));

  // Once the first default is no longer marked, the second is the default.
  TypeMaquetteBulletin m = bulletins->Lire(premier);
  // The default follows the marks in the rows: clearing this one moves the default, and the
  // protection with it, to the next marked template without any other call.
  m.EstParDefaut = false;
  bulletins->ModifierArticle(premier, m);
  EXPECT_EQ(bulletins->NumeroMaquetteParDefaut(), second);
  EXPECT_TRUE(bulletins->ArticleSupprimable(premier));
  EXPECT_FALSE(bulletins->ArticleSupprimable(second));
}

// The correctors: a lost letterhead gets the initial one, a lost signature 0.
TEST(TableKS_MaquetteBulletin, Correcteurs) {
  // Both template tables must declare the same two correctors in the same order, so one loop
  // checks them and the trace names the table that fails.
  for (const TSchemaTable* schema : {&TXiMaquetteBulletin_Base::Schema(), &TXiMaquetteReleve_Base::Schema()}) {
    SCOPED_TRACE(schema->Classe.toStdString());
    // Stops the test before the indexed reads below if a corrector is missing.
    ASSERT_EQ(schema->Correcteurs.size(), 2u);
    EXPECT_EQ(schema->Correcteurs[0].Champ, "NumeroEntete");
    EXPECT_EQ(schema->Correcteurs[0].Correction, TypeCorrectionSchema::ccEnteteInitial);
    EXPECT_EQ(schema->Correcteurs[1].Champ, "NumeroSignature");
    EXPECT_EQ(schema->Correcteurs[1].Correction, TypeCorrectionSchema::ccZero);
  }
  test::TBaseKSTest base;
  EXPECT_TRUE(base->XiMaquetteBulletin()->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(base->XiMaquetteReleve()->ReferencesEnAttente().isEmpty());
  // Entries have the form "field -> table". Only the link to report card templates is tested here,
  // so other pending references of this table would not make the test fail.
  EXPECT_FALSE(base->XiRessource()->ReferencesEnAttente().contains("NumeroMaquetteBulletin -> TXiMaquetteBulletin"));
}

}  // namespace
}  // namespace ks
