#include "model/tables/TableKS_Site.h"

#include <gtest/gtest.h>

#include "model/tables/TableKS_TrajetSite.h"
#include "model/testing/BaseTablesTest.h"

namespace ks {
namespace {

// Sites and the journeys between them, in one base.
struct BaseSites {
  std::unique_ptr<test::TBaseTablesTest> base = test::NouvelleBaseTablesTest([](test::TBaseTablesTest& b) {
    b.NouvelleTable<TXiSite>(&b);
    b.NouvelleTable<TXiTrajetSite>(&b);
  });
  TXiSite* sites = base->Table<TXiSite>();
  TXiTrajetSite* trajets = base->Table<TXiTrajetSite>();

  uint32_t Site(const QString& ANom, Boolean AParDefaut = false) {
    TypeSite s;
    sites->InitialiserNouvelArticle(s);
    s.Nom = ANom;
    s.EstParDefaut = AParDefaut;
    return sites->CreerArticle(s);
  }
  uint32_t Trajet(uint32_t AA, uint32_t AB, int32_t ADuree = 0) {
    TypeTrajetSite t{.NumeroSiteA = AA, .NumeroSiteB = AB, .DureeTrajet = ADuree};
    return trajets->CreerArticle(t);
  }
};

TEST(TableKS_Site, UnNouveauSiteALaCouleurDesBoutonsEtNEstPasParDefaut) {
  BaseSites b;
  TypeSite s;
  s.Nom = "reste";
  s.EstParDefaut = true;
  b.sites->InitialiserNouvelArticle(s);
  EXPECT_TRUE(s.Nom.isEmpty());
  EXPECT_EQ(uint32_t(s.Couleur), 0xFF00000Fu);
  EXPECT_EQ(s.EstParDefaut.Octet, 0);
}

// The default site cannot be deleted; a missing site can be asked for.
TEST(TableKS_Site, LeSiteParDefautNEstPasSupprimable) {
  BaseSites b;
  const uint32_t principal = b.Site("Principal", true), annexe = b.Site("Annexe");
  EXPECT_FALSE(b.sites->ArticleSupprimable(principal));
  EXPECT_TRUE(b.sites->ArticleSupprimable(annexe));
  EXPECT_TRUE(b.sites->ArticleSupprimable(99));
  EXPECT_TRUE(b.sites->EstSiteParDefaut(principal));
  EXPECT_FALSE(b.sites->EstSiteParDefaut(99));
  EXPECT_EQ(b.sites->Nom(annexe), "Annexe");
  EXPECT_EQ(b.sites->Nom(99), "");
  EXPECT_EQ(b.sites->NumeroParNom("annexe"), annexe);
  EXPECT_EQ(b.sites->NumeroParNom("Ailleurs"), 0u);
  EXPECT_THROW(b.Site("ANNEXE"), EExceptionCreationImpossible) << "names are unique";
}

// A new course gets no site, a new room the default one, when there is one.
TEST(TableKS_Site, LeSiteDonneAUneNouvelleRangeeDependDeCeQuElleEst) {
  BaseSites b;
  const uint32_t annexe = b.Site("Annexe");
  EXPECT_EQ(b.sites->NumeroSiteParDefaut(TypeSitePour::spSalle), 0u);
  const uint32_t principal = b.Site("Principal", true);
  EXPECT_EQ(b.sites->NumeroSiteParDefaut(TypeSitePour::spCours), 0u);
  EXPECT_EQ(b.sites->NumeroSiteParDefaut(TypeSitePour::spSalle), principal);
  EXPECT_EQ(b.sites->NumeroSiteParDefaut(TypeSitePour::spAutre), principal);

  // A stray byte in EstParDefaut is set all the same.
  TypeSite s = b.sites->Lire(principal);
  s.EstParDefaut = false;
  b.sites->ModifierArticle(principal, s);
  s = b.sites->Lire(annexe);
  s.EstParDefaut = Boolean::DepuisOctet(2);
  b.sites->MettreAJour(annexe, s);
  EXPECT_EQ(b.sites->NumeroSiteParDefaut(TypeSitePour::spSalle), annexe);
}

// One journey per ordered pair; the way back is a row of its own.
TEST(TableKS_TrajetSite, UnTrajetParCoupleOrdonneDeSites) {
  BaseSites b;
  const uint32_t a = b.Site("A"), c = b.Site("C"), d = b.Site("D");
  const uint32_t aller = b.Trajet(a, c, 3);
  EXPECT_THROW(b.Trajet(a, c, 4), EExceptionCreationImpossible);
  const uint32_t retour = b.Trajet(c, a, 3);
  const uint32_t autre = b.Trajet(d, a);
  EXPECT_EQ(b.trajets->IdentsParSiteASiteB(a, c), aller);
  EXPECT_EQ(b.trajets->IdentsParSiteASiteB(c, a), retour);
  EXPECT_EQ(b.trajets->IdentsParSiteASiteB(d, c), 0u);
  EXPECT_EQ(b.trajets->IdentsParSiteB(a), TCardinalDynArray({retour, autre}));
  EXPECT_EQ(b.trajets->IdentsParSite(a), TCardinalDynArray({aller, retour, autre}));
  EXPECT_EQ(b.trajets->IdentsParSite(d), TCardinalDynArray({autre}));
  EXPECT_EQ(b.trajets->TableGardee(0), b.sites);
}

// Both ends must be sites; a site that a journey starts or ends at cannot be
// deleted until the journey is.
TEST(TableKS_TrajetSite, LesSitesDUnTrajetSontDesReferences) {
  BaseSites b;
  const uint32_t a = b.Site("A"), c = b.Site("C");
  EXPECT_THROW(b.Trajet(a, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Trajet(0, c), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Trajet(a, 7), EExceptionReferencementInvalide);
  const uint32_t trajet = b.Trajet(a, c);
  for (uint32_t site : {a, c}) {
    EXPECT_THROW(b.sites->SupprimerArticle(site), EExceptionReferencementArticleSurSuppression);
    EXPECT_TRUE(b.sites->ArticleExiste(site));
  }
  b.trajets->SupprimerArticle(trajet);
  EXPECT_NO_THROW(b.sites->SupprimerArticle(c));
}

// The declarations of the verifier's correctors: both ends deleted.
TEST(TableKS_TrajetSite, LesCorrecteursSuppriment) {
  const TSchemaTable& schema = TXiTrajetSite_Base::Schema();
  ASSERT_EQ(schema.Correcteurs.size(), 2u);
  for (const TCorrecteurSchema& c : schema.Correcteurs)
    EXPECT_EQ(c.Correction, TypeCorrectionSchema::ccSuppression) << c.Champ.toStdString();
  EXPECT_TRUE(TXiSite_Base::Schema().Correcteurs.empty());
}

}  // namespace
}  // namespace ks
