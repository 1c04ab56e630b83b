/*
 * Checks the light panel tables through real record creation: the defaults of a new panel, the
 * uniqueness and reference rules, and the order in which lookups return their results. Each test
 * builds its own fixture, so record numbers and the connected user never carry over from one test
 * to another. The fixture's helpers return the number of the record they create, and the tests
 * compare those numbers with what the lookups give back. Refused creations are expected to throw,
 * and the lookups that follow also show that they left nothing behind.
 */
#include "model/tables/TableKS_PanneauLumineux.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base (4 places an hour) whose connected user (number 12) has a copy.
struct BasePanneaux {
  // Must stay the first member: the table pointers below are initialised from it, in declaration
  // order.
  test::TBaseKSTest base;
  TXiPanneauLumineux* panneaux = base->XiPanneauLumineux();
  TXiInfoAfficheePanneauLumineux* infos = base->XiInfoAfficheePanneauLumineux();
  TXiRelationPanneauLumineuxRessource* relations = base->XiRelationPanneauLumineuxRessource();
  uint32_t copieConnectee = 0;

  // The copy's NoOriginal and UtilisateurConnecte must hold the same number, here 12, for the
  // connected user to be matched to this copy.
  BasePanneaux() {
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copieConnectee = base->XiCopieUtilisateur()->CreerArticle(u);
    base.Gestion->UtilisateurConnecte = 12;
  }
  // Starts from the default values and changes only the name, so a second call with the same name
  // can clash on nothing but the name.
  uint32_t Panneau(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(panneaux, [&](TypePanneauLumineux& p) { p.Nom = ANom; });
  }
  uint32_t Info(uint32_t APanneau, TypeGenreAffichePanneau AGenre, int32_t A1, int32_t A2) {
    TypeInfoAfficheePanneauLumineux i{.NumeroPanneauLumineux = APanneau, .GenreAffiche = AGenre,
                                      .OrdreNiveau1 = A1, .OrdreNiveau2 = A2};
    return infos->CreerArticle(i);
  }
};

// A new panel on a grid of 4 places an hour looks 12 places ahead, scrolls
// every 120, shows ordinary courses, belongs to the connected user's copy,
// Souris, light on dark at 100 %, published, titled with the two tags.
TEST(TableKS_PanneauLumineux, NouveauPanneau) {
  BasePanneaux b;
  TypePanneauLumineux p;
  b.panneaux->InitialiserNouvelArticle(p);
  EXPECT_EQ(p.NombreHeureAffiche, 12);
  EXPECT_EQ(p.IntervalleDefilement, 120);
  EXPECT_EQ(p.NaturedesCours, TypeEnsembleNatureCours{TypeNatureCours::nc_Cours});
  // The owner is the number of the copy record, not the user number 12.
  EXPECT_EQ(p.Proprietaire, b.copieConnectee);
  EXPECT_EQ(p.NomEtablissement, "");
  EXPECT_EQ(p.NomPage, "<<Date>> <<Heure>>");
  EXPECT_EQ(p.Theme, TypeTheme::Souris);
  EXPECT_EQ(p.JeuxPolice, TypeJeuxCouleurPolice::jcp_TexteClairFondFonce);
  EXPECT_EQ(p.CoefPolice, 100);
  EXPECT_FALSE(p.MemoAffiche);
  EXPECT_TRUE(p.EstPublie);
  // Pins the numeric values of two enumerators, so inserting or removing one ahead of them shows
  // up here.
  EXPECT_EQ(int(TypeTheme::Azur), 21);
  EXPECT_EQ(int(TypeGenreAffichePanneau::gap_Type), 16);

  // The owner may be lost: its corrector writes 0.
  const TSchemaTable& schema = TXiPanneauLumineux_Base::Schema();
  // ASSERT stops the test here if the list is empty, before element 0 is read.
  ASSERT_EQ(schema.Correcteurs.size(), 1u);
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
}

// Names are unique; an item once per panel and one item per display place;
// the items come in display order whatever their order of creation.
TEST(TableKS_PanneauLumineux, ElementsAffichesDansLOrdre) {
  BasePanneaux b;
  const uint32_t hall = b.Panneau("Hall");
  const uint32_t cour = b.Panneau("Cour");
  EXPECT_THROW(b.Panneau("Hall"), EExceptionCreationImpossible);

  const uint32_t salle = b.Info(hall, TypeGenreAffichePanneau::gap_Salle, 2, 1);
  const uint32_t matiere = b.Info(hall, TypeGenreAffichePanneau::gap_Matiere, 1, 0);
  const uint32_t code = b.Info(hall, TypeGenreAffichePanneau::gap_SalleCode, 2, 0);
  // Same kind and same place (2, 1) as salle, yet accepted because both rules apply within one
  // panel.
  const uint32_t autre = b.Info(cour, TypeGenreAffichePanneau::gap_Salle, 2, 1);
  // Place (5, 5) is free in hall, so the repeated kind alone causes the refusal; on the next line
  // the kind is new and the place (2, 1) is taken.
  EXPECT_THROW(b.Info(hall, TypeGenreAffichePanneau::gap_Salle, 5, 5), EExceptionCreationImpossible);
  EXPECT_THROW(b.Info(hall, TypeGenreAffichePanneau::gap_Site, 2, 1), EExceptionCreationImpossible);
  EXPECT_THROW(b.Info(99, TypeGenreAffichePanneau::gap_Site, 2, 1), EExceptionReferencementInvalide);

  // Sorted by level 1, then level 2: (1, 0), (2, 0), (2, 1), although salle was created first.
  EXPECT_EQ(b.infos->IdentsParPanneau(hall), TCardinalDynArray({matiere, code, salle}));
  EXPECT_EQ(b.infos->IdentsParPanneauEtNiveau1(hall, 2), TCardinalDynArray({code, salle}));
  EXPECT_EQ(b.infos->IdentParPanneauEtGenre(cour, TypeGenreAffichePanneau::gap_Salle), autre);
  // 0 means that no item matches.
  EXPECT_EQ(b.infos->IdentParPanneauEtGenre(cour, TypeGenreAffichePanneau::gap_Site), 0u);
  // Hall still has items pointing to it, which blocks its deletion.
  EXPECT_THROW(b.panneaux->SupprimerArticle(hall), EExceptionReferencementArticleSurSuppression);
}

// The resources a panel shows, and the panels that show a resource.
TEST(TableKS_RelationPanneauLumineuxRessource, PanneauxDUneRessource) {
  BasePanneaux b;
  const uint32_t hall = b.Panneau("Hall");
  const uint32_t cour = b.Panneau("Cour");
  TypeRessource r;
  b.base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Salle);
  r.Nom = "A101";
  const uint32_t a101 = b.base->XiRessource()->CreerArticle(r);
  r.Nom = "A102";
  const uint32_t a102 = b.base->XiRessource()->CreerArticle(r);
  auto relier = [&](uint32_t APanneau, uint32_t ARessource) {
    TypeRelationPanneauLumineuxRessource x{.NumeroRessource = ARessource, .NumeroPanneauLumineux = APanneau};
    return b.relations->CreerArticle(x);
  };
  const uint32_t cour101 = relier(cour, a101);
  const uint32_t hall102 = relier(hall, a102);
  const uint32_t hall101 = relier(hall, a101);
  EXPECT_THROW(relier(hall, a101), EExceptionCreationImpossible);
  EXPECT_THROW(relier(hall, 0), EExceptionReferencementInvalide);

  // The link to a101 comes first although it was created after the link to a102.
  EXPECT_EQ(b.relations->IdentsParPanneau(hall), TCardinalDynArray({hall101, hall102}));
  EXPECT_EQ(b.relations->IdentParPanneauEtRessource(cour, a101), cour101);
  EXPECT_EQ(b.relations->IdentParPanneauEtRessource(cour, a102), 0u);
  // The leftover 77 proves that the call replaces the list's content instead of adding to it.
  TCardinalDynArray panneaux{77};
  b.relations->NumerosPanneauxDeRessource(a101, panneaux);
  EXPECT_EQ(panneaux, TCardinalDynArray({cour, hall}));
  // No panel shows resource 99, so the two numbers from the previous call must be cleared.
  b.relations->NumerosPanneauxDeRessource(99, panneaux);
  EXPECT_TRUE(panneaux.empty());
}

}  // namespace
}  // namespace ks
