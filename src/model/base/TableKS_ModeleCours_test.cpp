/*
 * Checks course templates and the link tables around them: sub-families, access protections and
 * the parent links between courses. BaseModeles prepares a default site and a connected user's
 * copy before any template is made, because new templates take their site and owner from there.
 * Its Modele helper creates a template from the defaults and lets a test spoil one field, so a
 * refusal can be traced to that field. The last test covers courses rather than templates and uses
 * a plain base.
 */
#include "model/tables/TableKS_ModeleCours.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with a default site and the connected user's copy.
struct BaseModeles {
  // Declared before modeles, whose initialiser reads the table from it; the order of these two
  // members matters.
  test::TBaseKSTest base;
  TXiModeleCours* modeles = base->XiModeleCours();
  uint32_t site = 0;
  uint32_t copie = 0;

  BaseModeles() {
    // Marking the site as default is what makes new templates point to it.
    TypeSite s{.Nom = "Campus", .EstParDefaut = true};
    site = base->XiSite()->CreerArticle(s);
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copie = base->XiCopieUtilisateur()->CreerArticle(u);
    base.Gestion->UtilisateurConnecte = 12;
  }
  template <class F>
  uint32_t Modele(const char* ANom, F&& AModifier) {
    return test::TBaseKSTest::CreerDepuisDefauts(modeles, [&](TypeModeleCours& m) {
      // The name is set before AModifier runs, so a test's lambda has the last word on every
      // field, the name included.
      m.Nom = ANom;
      AModifier(m);
    });
  }
  uint32_t Modele(const char* ANom) {
    return Modele(ANom, [](TypeModeleCours&) {});
  }
};

// A new template belongs to the connected user's copy, lasts two hours of
// the grid (read at each new template) and points to the default typology,
// weighting (both) and site.
TEST(TableKS_ModeleCours, UnNouveauModele) {
  BaseModeles b;
  TypeModeleCours m;
  b.modeles->InitialiserNouvelArticle(m);
  EXPECT_EQ(m.ProprietaireModele, b.copie);
  // Two hours at 4 places an hour give 8 places.
  EXPECT_EQ(m.Duree, 8);  // 4 places an hour
  EXPECT_EQ(m.NumeroTypologie, b.base->XiTypologieCours()->NumeroTypologieParDefaut());
  const uint32_t ponderation = b.base->XiPonderation()->NumeroPonderationParDefaut();
  // The weightings must not be 0 here: both comparisons below would otherwise pass for a template
  // that has no weighting.
  ASSERT_NE(ponderation, 0u);
  EXPECT_EQ(m.NumeroPonderationAvantApport, ponderation);
  EXPECT_EQ(m.NumeroPonderationApresApport, ponderation);
  EXPECT_EQ(m.NumeroSite, b.site);
  EXPECT_EQ(m.Effectif, 0u);
  EXPECT_FALSE(bool(m.CoursMobile));
  EXPECT_EQ(m.Fractionnement, TypeGenreFractionnement::NonFractionnable);
  EXPECT_EQ(m.StatutExportationVelmara, TypeStatusExportationVelmara::SPN_ExporterNotation);
  EXPECT_EQ(m.ProtectionCours, TypeProtectionAcces::AccesLibre);
  EXPECT_TRUE(m.IndispoParDefaut.empty() && m.VoeuParDefaut.empty() && m.Nom.isEmpty());

  // The duration is worked out from the grid on each call, not kept from the start: 2 hours at 2
  // places an hour now give 4.
  b.base.Temps()->FPlacesParHeure = 2;
  EXPECT_EQ(b.modeles->DureeParDefaut(), 4);
  b.base.Gestion->UtilisateurConnecte = 99;  // no copy of that user
  // The same row is filled again, so the owner set by the first call must be replaced by 0 and not
  // left as it was.
  b.modeles->InitialiserNouvelArticle(m);
  EXPECT_EQ(m.ProprietaireModele, 0u);
}

// Names are unique; owner and site allow 0, typology and weightings do not;
// the finds by owner and by typology.
TEST(TableKS_ModeleCours, ReferencesEtRecherches) {
  BaseModeles b;
  const uint32_t cm = b.Modele("CM");
  EXPECT_THROW(b.Modele("CM"), EExceptionCreationImpossible);
  // Owner and site are both cleared in a single row, and the creation must succeed; this row is
  // also the one found later under owner 0.
  const uint32_t libre = b.Modele("Libre", [](TypeModeleCours& m) {
    m.ProprietaireModele = 0;
    m.NumeroSite = 0;
  });
  EXPECT_NE(libre, 0u);
  // Each of these refused rows breaks one reference and keeps valid defaults elsewhere, so the
  // exception can only come from that field. Site 99 is refused although site 0 is allowed: 0
  // means none, but any other number must exist.
  EXPECT_THROW(b.Modele("T0", [](TypeModeleCours& m) { m.NumeroTypologie = 0; }), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Modele("P0", [](TypeModeleCours& m) { m.NumeroPonderationAvantApport = 0; }),
               EExceptionReferencementInvalide);
  EXPECT_THROW(b.Modele("P1", [](TypeModeleCours& m) { m.NumeroPonderationApresApport = 0; }),
               EExceptionReferencementInvalide);
  EXPECT_THROW(b.Modele("S9", [](TypeModeleCours& m) { m.NumeroSite = 99; }), EExceptionReferencementInvalide);

  EXPECT_EQ(b.modeles->IdentsParProprietaireModele(b.copie), TCardinalDynArray({cm}));
  // Owner 0 can be searched like any other, and lists the templates without an owner. The refused
  // rows above appear in neither list.
  EXPECT_EQ(b.modeles->IdentsParProprietaireModele(0), TCardinalDynArray({libre}));
  const uint32_t typologie = b.base->XiTypologieCours()->NumeroTypologieParDefaut();
  // Both stored templates have the default typology; the first one, "CM", is returned. A typology
  // used by no template gives 0.
  EXPECT_EQ(b.modeles->PremierModeleDeTypologie(typologie), cm);
  TypeTypologieCours t;
  b.base->XiTypologieCours()->InitialiserNouvelArticle(t);
  t.Nom = "TP";
  const uint32_t tp = b.base->XiTypologieCours()->CreerArticle(t);
  EXPECT_EQ(b.modeles->PremierModeleDeTypologie(tp), 0u);
  EXPECT_EQ(b.modeles->Nom(cm), "CM");
  EXPECT_EQ(b.modeles->Nom(cm + 100), "");
  EXPECT_TRUE(b.modeles->ReferencesEnAttente().isEmpty());
}

// A lost owner is set to 0 (the template stays); a lost typology or
// weighting gets the initial row, a lost site 0.
TEST(TableKS_ModeleCours, LesCorrecteursGardentLeModeleDUnProprietairePerdu) {
  const std::vector<TCorrecteurSchema>& c = TXiModeleCours_Base::Schema().Correcteurs;
  // The loop below uses the same index for both lists, so the sizes must match before it starts; a
  // sixth corrector would read past the end of attendus.
  ASSERT_EQ(c.size(), 5u);
  const std::pair<const char*, TypeCorrectionSchema> attendus[] = {
      {"ProprietaireModele", TypeCorrectionSchema::ccZero},
      {"NumeroTypologie", TypeCorrectionSchema::ccTypologieInitiale},
      {"NumeroPonderationAvantApport", TypeCorrectionSchema::ccPonderationInitiale},
      {"NumeroPonderationApresApport", TypeCorrectionSchema::ccPonderationInitiale},
      {"NumeroSite", TypeCorrectionSchema::ccZero}};
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].Champ, attendus[i].first) << i;
    EXPECT_EQ(c[i].Correction, attendus[i].second) << i;
  }
}

// A template is classed in sub-families once each; its protections are one
// row per party.
TEST(TableKS_ModeleCours, FamillesEtProtectionsDesModeles) {
  BaseModeles b;
  const uint32_t cm = b.Modele("CM");
  const uint32_t td = b.Modele("TD");
  TypeFamille f{.Nom = "Niveaux"};
  const uint32_t famille = b.base->XiFamille()->CreerArticle(f);
  TypeSousFamille s1{.NumeroFamille = famille, .Nom = "L1"}, s2{.NumeroFamille = famille, .Nom = "L2"};
  const uint32_t l1 = b.base->XiSousFamille()->CreerArticle(s1);
  const uint32_t l2 = b.base->XiSousFamille()->CreerArticle(s2);
  TXiRelationModeleCoursFamille* familles = b.base->XiRelationModeleCoursFamille();
  auto classer = [&](uint32_t AModele, uint32_t ASousFamille) {
    TypeRelationModeleCoursFamille r{.NumeroModeleCours = AModele, .NumeroSousFamille = ASousFamille};
    return familles->CreerArticle(r);
  };
  // "CM" is classed in L2 before L1, so creation order and sub-family order differ, which the list
  // checks below depend on.
  const uint32_t r1 = classer(cm, l2);
  const uint32_t r2 = classer(cm, l1);
  const uint32_t r3 = classer(td, l2);
  // The pair is already stored as r2, and a second row for it is refused. Sub-family 0 fails for
  // another reason: this link has no "none" value.
  EXPECT_THROW(classer(cm, l1), EExceptionCreationImpossible);
  EXPECT_THROW(classer(cm, 0), EExceptionReferencementInvalide);
  EXPECT_EQ(familles->IdentParModeleCoursEtSousFamille(cm, l1), r2);
  EXPECT_EQ(familles->IdentParModeleCoursEtSousFamille(td, l1), 0u);
  // The template's links come with L1 before L2, so r2 precedes r1 although it was created later.
  EXPECT_EQ(familles->IdentsParModeleCours(cm), TCardinalDynArray({r2, r1}));
  EXPECT_EQ(familles->IdentsParSousFamille(l2), TCardinalDynArray({r1, r3}));
  // The link r3 still points to "TD", so the template cannot be deleted while it remains classed.
  EXPECT_THROW(b.modeles->SupprimerArticle(td), EExceptionReferencementArticleSurSuppression);

  TXiProtectionModeleCours* protections = b.base->XiProtectionModeleCours();
  TypeCopieGroupeUtilisateur g{.NoOriginal = 3, .Nom = "Profs"};
  const uint32_t groupe = b.base->XiCopieGroupeUtilisateur()->CreerArticle(g);
  // A party is a kind plus a number. Users and groups are numbered in separate tables, so the same
  // number may occur in both and only the kind tells them apart.
  const TypeAdministre anne{TypeGenreAdministre::User, b.copie}, profs{TypeGenreAdministre::Grp, groupe};
  EXPECT_EQ(protections->IdentParModeleCoursEtAdministre(cm, anne), 0u);
  TypeProtectionModeleCours p{.NumeroModeleCours = cm, .Administre = anne};
  const uint32_t p1 = protections->CreerArticle(p);
  // The same template and party again: a second protection row would leave two answers for one
  // party, so it is refused.
  EXPECT_THROW(protections->CreerArticle(p), EExceptionCreationImpossible);
  p.Administre = profs;
  const uint32_t p2 = protections->CreerArticle(p);
  // The kind is valid but the number matches no group copy, so the reference is refused like any
  // other broken one.
  p.Administre = {TypeGenreAdministre::Grp, groupe + 7};
  EXPECT_THROW(protections->CreerArticle(p), EExceptionReferencementInvalide);
  EXPECT_EQ(protections->IdentParModeleCoursEtAdministre(cm, anne), p1);
  EXPECT_EQ(protections->IdentsParModeleCours(cm), TCardinalDynArray({p1, p2}));
  EXPECT_TRUE(protections->IdentsParModeleCours(td).empty());
}

// A course has one parent at most; a parent's children come in ascending order.
TEST(TableKS_RelationParenteCours, UnPereParCours) {
  test::TBaseKSTest base;
  // The subject has to exist before the courses, which are created below with their defaults
  // untouched.
  test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  std::vector<uint32_t> c;
  for (int i = 0; i < 4; ++i) c.push_back(test::TBaseKSTest::CreerDepuisDefauts(base->XiCours(), [](TypeCours&) {}));
  TXiRelationParenteCours* parente = base->XiRelationParenteCours();
  auto lier = [&](uint32_t APere, uint32_t AFils) {
    TypeRelationParenteCours r{.NumeroCoursPere = APere, .NumeroCoursFils = AFils};
    return parente->CreerArticle(r);
  };
  // The later course is linked first, so the ascending order expected from NumerosCoursFils cannot
  // come from the order of creation of the links.
  lier(c[0], c[3]);
  lier(c[0], c[1]);
  // c[1] already has c[0] as its parent, so a second parent is refused. The limit applies to the
  // child only: c[0] keeps two children.
  EXPECT_THROW(lier(c[2], c[1]), EExceptionCreationImpossible);
  EXPECT_THROW(lier(c[2], 0), EExceptionReferencementInvalide);
  EXPECT_EQ(parente->NumerosCoursFils(c[0]), TCardinalDynArray({c[1], c[3]}));
  EXPECT_TRUE(parente->NumerosCoursFils(c[1]).empty());
  EXPECT_EQ(parente->NumeroCoursPere(c[3]), c[0]);
  // A course without a parent gives 0, and one without children gives an empty list.
  EXPECT_EQ(parente->NumeroCoursPere(c[0]), 0u);
  // The course is protected by its link as a child; the link must go before the course can be
  // deleted.
  EXPECT_THROW(base->XiCours()->SupprimerArticle(c[3]), EExceptionReferencementArticleSurSuppression);
}

}  // namespace
}  // namespace ks
