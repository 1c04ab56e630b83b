/*
 * Checks how display nodes and their collections handle identifiers, addresses, the choice of the
 * current node, updates and replacements. The first two tests work on a bare collection and on the
 * static address functions. The others share a small tree whose handlers write what happens into
 * Journal, so that the order of events is compared as a plain list of strings. A test makes a node
 * refuse to become current by putting its identifier in Refus.
 */
#include "ecran/skin/ObjetsAffichage.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

namespace ks {

// The macro yields ObjetsAffichageTest_RS_Cours and ObjetsAffichageTest_RS_CoursDuJour, whose
// addresses are given to SetLibelles further down.
KS_CHAINE_RESSOURCE(ObjetsAffichageTest, Cours, "Cours")
KS_CHAINE_RESSOURCE(ObjetsAffichageTest, CoursDuJour, "Cours du jour")

namespace {

using enum TypeChangementUpdateCollectionAffichage;

// Ajouter takes the holder by reference: on success it empties it and returns the index, on
// refusal it returns -1 and the caller still owns the node. "COURS" takes index 0, "Cours" is
// refused, and "Salles" therefore gets index 1.
TEST(ObjetsAffichage, AjoutRefuseUnIdentifiantPresentDansUneAutreCasse) {
  TCollectionAffichage collection;
  EXPECT_NE(TObjetAffichage::CreerDans(collection, QStringLiteral("COURS")), nullptr);
  Detenu<TObjetAffichage> doublon = NouveauDetenu<TObjetAffichage>(QStringLiteral("Cours"));
  EXPECT_EQ(collection.Ajouter(doublon), -1);
  EXPECT_NE(doublon, nullptr);  // left to the caller
  EXPECT_EQ(doublon->Collection(), nullptr);
  Detenu<TObjetAffichage> vide;
  EXPECT_EQ(collection.Ajouter(vide), -1);
  EXPECT_EQ(TObjetAffichage::CreerDans(collection, QStringLiteral("cours")), nullptr);
  EXPECT_EQ(collection.Nombre(), 1);
  Detenu<TObjetAffichage> salles = NouveauDetenu<TObjetAffichage>(QStringLiteral("Salles"));
  // The raw pointer is taken before Ajouter, which empties the holder when it accepts the node.
  TObjetAffichage* objet = salles.get();
  EXPECT_EQ(collection.Ajouter(salles), 1);
  EXPECT_EQ(salles, nullptr);
  EXPECT_EQ(objet->Collection(), &collection);
  EXPECT_EQ(collection.GetItemFromID(QStringLiteral("sALLES")), objet);
  EXPECT_EQ(collection.GetItemFromID(QStringLiteral("Absent")), nullptr);
  EXPECT_EQ(collection.GetItemFromIndex(1), objet);
  // With two nodes, 2 is the first index past the end; an index out of range on either side gives
  // nil.
  EXPECT_EQ(collection.GetItemFromIndex(2), nullptr);
  EXPECT_EQ(collection.GetItemFromIndex(-1), nullptr);
  EXPECT_EQ(collection.IndexOf(objet), 1);
  EXPECT_EQ(collection.IndexOf(doublon.get()), -1);
}

TEST(ObjetsAffichage, Adresses) {
  EXPECT_EQ(TCollectionAffichage::FabriqueAdresse(QString(), QStringLiteral("Onglet")), QStringLiteral(".Onglet"));
  EXPECT_EQ(TCollectionAffichage::FabriqueAdresse(QStringLiteral("Groupe"), QStringLiteral("Onglet")),
            QStringLiteral("Groupe.Onglet"));
  // Empty parts are dropped when an address is split, so "a..b." gives "a" and "b". When nothing
  // remains, as for "...", the result is nullopt and not an empty list.
  struct Cas {
    const char* Adresse;
    std::optional<QStringList> Identifiants;
  };
  const Cas cas[] = {
      {"a..b.", QStringList{QStringLiteral("a"), QStringLiteral("b")}},
      {".Onglet", QStringList{QStringLiteral("Onglet")}},
      {"Groupe.Onglet.Affichage",
       QStringList{QStringLiteral("Groupe"), QStringLiteral("Onglet"), QStringLiteral("Affichage")}},
      {"", std::nullopt},
      {"...", std::nullopt},
  };
  for (const Cas& c : cas) EXPECT_EQ(TCollectionAffichage::SplitAdresse(QString::fromLatin1(c.Adresse)), c.Identifiants) << c.Adresse;
}

// A small tree: the root "Groupe" (in the top collection) holds the tabs
// "Cours" and "Salles"; "Cours" holds the displays "Liste" and "Grille".
class ArbreAffichage : public ::testing::Test {
 protected:
  // Built from the top down: CreerSousObjets gives a node its collection for the first child, and
  // the second child goes into that same collection through SousObjets.
  ArbreAffichage() {
    Groupe = TObjetAffichage::CreerDans(Haut, QStringLiteral("Groupe"));
    Cours = TObjetAffichage::CreerDans(Groupe->CreerSousObjets(), QStringLiteral("Cours"));
    Salles = TObjetAffichage::CreerDans(*Groupe->SousObjets(), QStringLiteral("Salles"));
    Liste = TObjetAffichage::CreerDans(Cours->CreerSousObjets(), QStringLiteral("Liste"));
    Grille = TObjetAffichage::CreerDans(*Cours->SousObjets(), QStringLiteral("Grille"));
    for (TObjetAffichage* objet : {Groupe, Cours, Salles, Liste, Grille}) {
      // Refus is read when the question is asked, so a test can add a refusal after the tree is
      // built.
      objet->OnPeutDevenirCourant = [this](TObjetAffichage* AObjet, uint8_t, bool& AAccepte) {
        Journal << QStringLiteral("peut ") + AObjet->ID();
        AAccepte = !Refus.contains(AObjet->ID());
      };
      // The star marks the node that was asked for, as opposed to one that follows it, and the
      // number is the parameter of RendreCourant: "devient Liste* 7".
      objet->OnDevenirCourant = [this](TObjetAffichage* AObjet, uint8_t AParam, bool AEstCible) {
        Journal << QStringLiteral("devient %1%2 %3").arg(AObjet->ID(), AEstCible ? QStringLiteral("*") : QString()).arg(AParam);
      };
      objet->OnQuitter = [this](TObjetAffichage* AObjet, uint8_t) { Journal << QStringLiteral("quitte ") + AObjet->ID(); };
    }
  }

  TCollectionAffichage Haut;
  // Plain pointers for the tests' use: the nodes belong to the collections that took them,
  // starting from Haut.
  TObjetAffichage *Groupe, *Cours, *Salles, *Liste, *Grille;
  QStringList Journal;
  QStringList Refus;
};

TEST_F(ArbreAffichage, ParentsRacineEtPositions) {
  EXPECT_EQ(Liste->Parent(), Cours);
  EXPECT_EQ(Groupe->Parent(), nullptr);  // the top collection's owner is not a node
  EXPECT_EQ(Liste->Racine(), Groupe);
  EXPECT_EQ(Groupe->Racine(), Groupe);
  // The ancestor just below the root: Cours for Liste, Cours for itself, and nil for the root,
  // which has nothing above it.
  EXPECT_EQ(Liste->FilsDeLaRacine(), Cours);
  EXPECT_EQ(Cours->FilsDeLaRacine(), Cours);
  EXPECT_EQ(Groupe->FilsDeLaRacine(), nullptr);
  EXPECT_EQ(Grille->PositionDansCollection(), 1);
  // Hiding Liste leaves Grille at index 1 of the collection but moves it to 0 among the visible
  // nodes.
  TSetupObjetAffichage::SetVisible(*Liste, false);
  EXPECT_EQ(Grille->PositionVisible(), 0);
  EXPECT_EQ(Cours->SousObjets()->NombreVisibles(), 1);
  EXPECT_TRUE(Grille->EstAccessible());
  // Grille itself is still active: one inactive ancestor, even two levels up, is enough to make it
  // inaccessible.
  TSetupObjetAffichage::SetActif(*Groupe, false);
  EXPECT_FALSE(Grille->EstAccessible());
  EXPECT_TRUE(Journal.isEmpty());  // the plain setters fire nothing
  // A node that is in no collection answers with neutral values, so its position, state, colours
  // and picture can be asked for before it is added.
  Detenu<TObjetAffichage> seul = NouveauDetenu<TObjetAffichage>(QStringLiteral("Seul"));
  EXPECT_EQ(seul->PositionDansCollection(), -1);
  EXPECT_EQ(seul->PositionVisible(), -1);
  EXPECT_FALSE(seul->EstCourant());
  EXPECT_EQ(seul->ChercherRemplacant(true), nullptr);
  EXPECT_EQ(seul->GetCouleurSombre(), 255);
  EXPECT_EQ(seul->GetCouleurClaire(), clBtnFace);
  EXPECT_EQ(seul->GetBitmap(), nullptr);
}

TEST_F(ArbreAffichage, RendreCourantAvecSesParentsDuHautVersLeBas) {
  // With True the parents are made current too. The whole path is asked before anything changes,
  // which is why the three "peut" come ahead of the first "devient".
  EXPECT_TRUE(Liste->RendreCourant(true, 7));
  EXPECT_EQ(Journal, (QStringList{"peut Groupe", "peut Cours", "peut Liste", "devient Groupe 7", "devient Cours 7",
                                  "devient Liste* 7"}));
  EXPECT_TRUE(Groupe->EstCourant());
  EXPECT_TRUE(Cours->EstCourant());
  EXPECT_TRUE(Liste->EstCourant());

  // A tab made current again takes its current display with it; the one
  // that was current leaves first, with its own current display.
  Journal.clear();
  EXPECT_TRUE(Salles->RendreCourant(false, 1));
  EXPECT_EQ(Journal, (QStringList{"peut Salles", "quitte Cours", "quitte Liste", "devient Salles* 1"}));
  Journal.clear();
  // Liste stayed the current node of the collection of Cours while Salles was shown. It is asked
  // along with Cours, then leaves and becomes current again after its parent, without the star.
  EXPECT_TRUE(Cours->RendreCourant(false, 2));
  EXPECT_EQ(Journal, (QStringList{"peut Cours", "peut Liste", "quitte Salles", "devient Cours* 2", "quitte Liste",
                                  "devient Liste 2"}));
}

TEST_F(ArbreAffichage, UnRefusDeLaRacineNeChangeRien) {
  ASSERT_TRUE(Liste->RendreCourant(true, 0));
  Journal.clear();
  // The path is asked from the root down, so the refusal of Groupe ends the questions: Salles is
  // not asked, and the current node of the three collections stays the same.
  Refus << QStringLiteral("Groupe");
  EXPECT_FALSE(Salles->RendreCourant(true, 0));
  EXPECT_EQ(Journal, QStringList{"peut Groupe"});
  EXPECT_EQ(Groupe->SousObjets()->ObjetAffichageCourant(), Cours);
  EXPECT_EQ(Cours->SousObjets()->ObjetAffichageCourant(), Liste);
  EXPECT_EQ(Haut.ObjetAffichageCourant(), Groupe);
}

TEST_F(ArbreAffichage, MiseAJourQuiCacheLeCourantLeRemplace) {
  ASSERT_TRUE(Liste->RendreCourant(true, 0));
  // Starts with a value in it, to show that Update clears the set it is given before reporting.
  TypeChangementsUpdateCollectionAffichage changements{CUCA_Libelles};
  Haut.Update(nullptr, changements);
  EXPECT_TRUE(changements.EstVide());  // nothing asked, nothing changed

  // The handler changes the state it receives, and the update applies it. Hiding Liste, the
  // current node, accounts for CUCA_Structure and the new texts of Grille for CUCA_Libelles.
  Liste->OnMiseAJour = [](TObject*, TObjetAffichage*, TypeEtatMiseAJourObjetAffichage& AEtat) { AEtat.Visible = false; };
  Grille->OnMiseAJour = [](TObject*, TObjetAffichage* AObjet, TypeEtatMiseAJourObjetAffichage&) {
    AObjet->SetLibelles(&ObjetsAffichageTest_RS_Cours, nullptr, &ObjetsAffichageTest_RS_CoursDuJour);
  };
  Cours->SousObjets()->Update(nullptr, changements);
  EXPECT_EQ(changements, (TypeChangementsUpdateCollectionAffichage{CUCA_Structure, CUCA_Libelles}));
  EXPECT_FALSE(Liste->Visible());
  EXPECT_EQ(Cours->SousObjets()->ObjetAffichageCourant(), Grille);
  EXPECT_EQ(Grille->Libelle(), QStringLiteral("Cours"));
  EXPECT_EQ(Grille->Bulle(), QStringLiteral("Cours du jour"));
  EXPECT_TRUE(Grille->LibelleSecondaire().isEmpty());
  // The texts did not change again; a forced node counts as changed.
  Grille->OnMiseAJour = [](TObject*, TObjetAffichage*, TypeEtatMiseAJourObjetAffichage& AEtat) { AEtat.Forcer = true; };
  // Grille no longer sets its texts and Liste was already hidden, so CUCA_Structure can come from
  // Forcer alone.
  Cours->SousObjets()->Update(nullptr, changements);
  EXPECT_EQ(changements, TypeChangementsUpdateCollectionAffichage{CUCA_Structure});
}

TEST_F(ArbreAffichage, UnNoeudSansSousNoeudVisibleDevientInvisible) {
  for (TObjetAffichage* objet : {Liste, Grille})
    objet->OnMiseAJour = [](TObject*, TObjetAffichage*, TypeEtatMiseAJourObjetAffichage& AEtat) { AEtat.Visible = false; };
  ASSERT_TRUE(Cours->RendreCourant(true, 0));
  TypeChangementsUpdateCollectionAffichage changements;
  // Started from the top: both displays hide themselves, Cours is left with no visible child and
  // is hidden in turn, and Salles takes its place as current.
  Haut.Update(nullptr, changements);
  EXPECT_FALSE(Cours->Visible());
  EXPECT_TRUE(Groupe->Visible());  // Salles is still visible
  EXPECT_EQ(changements, TypeChangementsUpdateCollectionAffichage{CUCA_Structure});
  EXPECT_EQ(Groupe->SousObjets()->ObjetAffichageCourant(), Salles);
}

TEST_F(ArbreAffichage, RemplacantChercheChezLeParent) {
  TSetupObjetAffichage::SetVisible(*Grille, false);
  // No other display of Cours can stand in: the parent's replacement.
  EXPECT_EQ(Liste->ChercherRemplacant(false), Salles);
  // True keeps the search to the node's own collection, where Grille is hidden; False lets it go
  // on to the parent's level.
  EXPECT_EQ(Liste->ChercherRemplacant(true), nullptr);
  TSetupObjetAffichage::SetVisible(*Grille, true);
  EXPECT_EQ(Liste->ChercherRemplacant(false), Grille);
  // An inaccessible parent: its collection is not looked in.
  TSetupObjetAffichage::SetActif(*Cours, false);
  EXPECT_EQ(Liste->ChercherRemplacant(false), Salles);
}

}  // namespace
}  // namespace ks
