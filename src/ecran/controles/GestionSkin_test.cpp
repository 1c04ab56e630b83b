/*
 * Checks the skin manager by building a new TGestionSkinOutils for each test on the fixture's own
 * multicaster. The tests follow the numbers 0 and 1 filled at construction, then reach past them
 * to see where a number gives nothing and where it throws. They also fire the window colour event
 * by hand, so that the current set of skin 1 can be told apart from the set recorded for it. Menus
 * and recoloured pictures are checked through the colours they end up with, "Caramel" on skin 0
 * being the reference.
 */
#include "ecran/controles/GestionSkin.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLabel>
#include <QLocale>

#include "core/objects/Exception.h"
#include "ecran/controles/Cadres.h"
#include "ecran/controles/MenuContextuel.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

class GestionSkinEssai : public test::TEssaiEcran {
 protected:
  GestionSkinEssai() : Gestion(Nouveau<TGestionSkinOutils>(&Multicast)) {}

  // Uses EXPECT since a method that returns a value cannot use ASSERT; an unknown name fails the
  // test but still returns the empty set.
  TJeuxCouleurs Jeu(const QString& ANom) {
    TJeuxCouleurs jeu;
    EXPECT_TRUE(Gestion->ChercherJeuCouleurs(ANom, jeu)) << ANom.toStdString();
    return jeu;
  }

  // Declared before Gestion so that it is built first and destroyed last: the manager keeps a
  // plain pointer to it.
  TGestionnaireInvocateursMultiples Multicast;
  Ptr<TGestionSkinOutils> Gestion;
};

TEST_F(GestionSkinEssai, JeuxTriesSelonLaLangue) {
  ASSERT_EQ(Gestion->NombreJeuxCouleurs(), 22);
  QStringList noms;
  for (int i = 0; i < 22; ++i) noms << Gestion->GetNomJeuCouleurs(i);
  EXPECT_EQ(noms.front(), QStringLiteral("Amande"));
  EXPECT_EQ(noms.back(), QStringLiteral("Violette"));
  // The order is the collation of the language's locale, case-sensitive.
  QCollator collation{QLocale(QStringLiteral("fr_FR"))};
  collation.setCaseSensitivity(Qt::CaseSensitive);
  QStringList attendus = noms;
  std::sort(attendus.begin(), attendus.end(),
            [&collation](const QString& A, const QString& B) { return collation.compare(A, B) < 0; });
  // Sorting a copy with the same collation must change nothing, which checks all 22 positions
  // without listing the names here.
  EXPECT_EQ(noms, attendus);

  TJeuxCouleurs jeu;
  Gestion->GetJeuCouleurs(21, jeu);
  EXPECT_EQ(jeu.Nom, QStringLiteral("Violette"));
  // Positions run from 0 to 21, so 22 is the first one past the end: the set falls back to
  // "Souris" while the name comes back empty. Only a negative position throws.
  Gestion->GetJeuCouleurs(22, jeu);
  EXPECT_EQ(jeu, JeuCouleursSouris());
  EXPECT_TRUE(Gestion->GetNomJeuCouleurs(22).isEmpty());
  EXPECT_THROW(Gestion->GetJeuCouleurs(-1, jeu), ERangeError);
  EXPECT_THROW(Gestion->GetNomJeuCouleurs(-1), ERangeError);

  EXPECT_TRUE(Gestion->ChercherJeuCouleurs(QStringLiteral("souris"), jeu));
  EXPECT_EQ(jeu, JeuCouleursSouris());
  // jeu still holds "Souris" from the search above, so the two checks that follow show that a
  // failed search empties it.
  EXPECT_FALSE(Gestion->ChercherJeuCouleurs(QStringLiteral("Sourix"), jeu));
  EXPECT_TRUE(jeu.Nom.isEmpty());
  EXPECT_TRUE(jeu.EstVide());
}

TEST_F(GestionSkinEssai, SkinsDesOutilsEtEvenementDeLaFenetre) {
  ASSERT_EQ(Gestion->NombreSkins(), 2);
  TQSbsSkinData* skin0 = Gestion->GetSkinData(0);
  TQSbsSkinData* skin1 = Gestion->GetSkinDataPrincipal();
  ASSERT_TRUE(skin0 && skin1);
  EXPECT_EQ(skin1, Gestion->GetSkinData(1));
  EXPECT_FALSE(skin0->EstVide());
  // "Olive" first: the pictures count as drawn in it.
  EXPECT_EQ(skin0->JeuCouleursInitial(), JeuCouleursReference());
  EXPECT_EQ(skin0->SkinJeuxCouleurs().Nom, QStringLiteral("Caramel"));
  EXPECT_EQ(skin1->SkinJeuxCouleurs(), JeuCouleursSouris());
  for (const QString& nom : TGestionSkin::NomsImagesBandeauTitre()) EXPECT_TRUE(skin1->GetImageParNom(nom)) << nom.toStdString();
  EXPECT_EQ(skin1->ImagesNommees().Nom(0), QStringLiteral("CroixPourFermetureFenetre"));

  const TJeuxCouleurs menthe = Jeu(QStringLiteral("Menthe"));
  // Fired straight on the multicaster, as no application object takes part; only skin 1 follows
  // the event.
  Multicast.GetInvocateurMultiple<TJeuCouleursFenetreChangeEvent>().Invoquer(menthe);
  EXPECT_EQ(skin1->SkinJeuxCouleurs(), menthe);
  EXPECT_EQ(skin0->SkinJeuxCouleurs().Nom, QStringLiteral("Caramel"));
  TJeuxCouleurs retenu;
  // The recorded set is still "Souris" while the current one is "Menthe": the event recolours
  // without recording.
  Gestion->GetJeuCouleursRetenu(1, retenu);
  EXPECT_EQ(retenu, JeuCouleursSouris());
  Gestion->GetJeuCouleursSkin(1, retenu);
  EXPECT_EQ(retenu, menthe);

  // The manager goes: it is no longer subscribed.
  Gestion = nullptr;
  // skin0 and skin1 belonged to the manager, so neither may be read from here on.
  EXPECT_EQ(Multicast.GetInvocateurMultiple<TJeuCouleursFenetreChangeEvent>().Nombre(), 0);
}

TEST_F(GestionSkinEssai, NumerosRefusesEtSkinRemplace) {
  TJeuxCouleurs jeu;
  // Recorded sets are looked up by key, not by position in the list, hence EListError here and
  // ERangeError for the skins.
  EXPECT_THROW(Gestion->GetJeuCouleursRetenu(4, jeu), EListError);
  EXPECT_THROW(Gestion->GetSkinData(2), ERangeError);
  EXPECT_THROW(Gestion->GetSkinData(-1), ERangeError);

  // A number past the end grows the list; the numbers between hold none.
  Gestion->SetSkinData(4, Gestion->CreerSkinData());
  // Placing a skin at 4 takes the list from 2 entries to 5, with 2 and 3 left empty.
  EXPECT_EQ(Gestion->NombreSkins(), 5);
  EXPECT_EQ(Gestion->GetSkinData(3), nullptr);
  EXPECT_EQ(Gestion->GetImageParNom(QStringLiteral("MonsieurBrindel"), 3), nullptr);
  // Number 3 is inside the list but empty: the plain lookups above give nil, while the calls that
  // need a skin to work on throw.
  EXPECT_THROW(Gestion->SetJeuCouleurs(3, JeuCouleursSouris()), EListError);
  EXPECT_THROW(Gestion->GetJeuCouleursSkin(3, jeu), EListError);
  EXPECT_THROW(Gestion->CreerImageSkinnee(QStringLiteral("EnOlive"), 3, false), EListError);
  // Found in lower case too, so image names are matched without regard to case.
  EXPECT_TRUE(Gestion->GetImageParNom(QStringLiteral("monsieurbrindel"), 4));
  EXPECT_EQ(Gestion->GetImageParNom(QStringLiteral("Inconnue"), 4), nullptr);

  // A non-skinnable widget: the cast error, the widget left alone.
  QLabel label;
  EXPECT_THROW(Gestion->AffecterSkin(&label, 1), EIntfCastError);
  TQSSkinPanel* panel = Gestion->CreerFicheSkinnee<TQSSkinPanel>(nullptr, 4);
  EXPECT_EQ(panel->GetQSSkinData(), Gestion->GetSkinData(4));
  // Made without an owner, the panel is the test's to delete; its skin stays with the manager.
  delete panel;
  QWidget* fiche = nullptr;
  Gestion->CreerFicheApplicationSkinnee([](QWidget* AOwner) { return new TQSSkinPanel(AOwner); }, fiche);
  ASSERT_TRUE(fiche);
  EXPECT_TRUE(fiche->isWindow());
  EXPECT_EQ(dynamic_cast<TQSSkinPanel*>(fiche)->GetQSSkinData(), Gestion->GetSkinDataPrincipal());
  delete fiche;
  // fiche still holds the address of the deleted window, so the nil check below shows that the
  // failed call reset it.
  EXPECT_THROW(Gestion->CreerFicheApplicationSkinnee([](QWidget* AOwner) { return new QLabel(AOwner); }, fiche),
               EIntfCastError);
  EXPECT_EQ(fiche, nullptr);
}

TEST_F(GestionSkinEssai, CouleursDesMenus) {
  TQSPopupMenu menu;
  TQSPopupMenu secondaire;
  // Both start with a gradient, otherwise the check that it was turned off would prove nothing.
  menu.Degrade = secondaire.Degrade = true;
  Gestion->AppliquerCouleursMenu(&menu, 0);
  Gestion->AppliquerCouleursMenuSecondaire(&secondaire, 0);
  const TJeuxCouleurs caramel = JeuCouleursCaramel();
  for (const TQSPopupMenu* m : {&menu, &secondaire}) {
    EXPECT_FALSE(m->Degrade);
    EXPECT_EQ(m->Color, caramel.CouleurClaire);
    EXPECT_EQ(m->BarColor, caramel.CouleurClaire);
    EXPECT_EQ(m->SelectedColor, caramel.CouleurFoncee);
    EXPECT_EQ(m->SelectedBorderColor, caramel.CouleurMoyen1);
    EXPECT_EQ(m->SeparatorColor, caramel.CouleurFoncee);
  }
}

TEST_F(GestionSkinEssai, ImageRecoloreeDepuisOlive) {
  // EnOlive.bmp: Olive's CouleurFoncee and CouleurClaire, a grey, magenta.
  const TJeuxCouleurs olive = JeuCouleursReference();
  const TJeuxCouleurs caramel = JeuCouleursCaramel();
  const std::unique_ptr<TBitmap> image = Gestion->CreerImageSkinnee(QStringLiteral("EnOlive"), 0, false);
  ASSERT_EQ(image->Width(), 4);
  EXPECT_EQ(test::CouleurPixel(image->Image(), 0, 0), caramel.CouleurFoncee);
  EXPECT_EQ(test::CouleurPixel(image->Image(), 1, 0), caramel.CouleurClaire);
  // Grey and magenta are not colours of the set, so they come through unchanged.
  EXPECT_EQ(test::CouleurPixel(image->Image(), 2, 0), TColor(0x808080));
  EXPECT_EQ(test::CouleurPixel(image->Image(), 3, 0), clFuchsia);
  // In "Olive" itself the picture is as drawn.
  Gestion->SetJeuCouleurs(1, olive);
  const std::unique_ptr<TBitmap> telle = Gestion->CreerImageSkinnee(QStringLiteral("EnOlive"), 1, true);
  EXPECT_EQ(test::CouleurPixel(telle->Image(), 0, 0), olive.CouleurFoncee);
}

}  // namespace
}  // namespace ks
