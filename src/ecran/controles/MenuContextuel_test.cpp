/*
 * Checks the context menu against exact pixels, recorded drawing decisions and the colours taken
 * from a skin. The fixture's menu holds one item of each kind; an item is drawn alone on a white
 * picture, then the picture and EtatDessin, which keeps the last drawing's choices, are compared
 * with numbers worked out by hand. Popups block until the menu closes, so a timer that sends
 * Escape has to be started before each Popup call. Further tests capture whole menus without
 * showing them, after giving them their size hint, and gather them on a contact sheet. Settings
 * changed by one step stay in force for the next steps of the same test, so the order of the steps
 * matters.
 */
#include "ecran/controles/MenuContextuel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>

#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/Skinnable.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteMenu = QStringLiteral("MenuContextuel");

// Looks the set up by its exact, case-sensitive name and returns a copy.
TJeuxCouleurs JeuNommeMenu(const char* ANom) {
  for (const TJeuxCouleurs& jeu : JeuxCouleursIntegres())
    if (jeu.Nom == QLatin1String(ANom)) return jeu;
  // An unknown name gives a default-constructed set and no failure here, so a misspelt name shows
  // up later as unexpected colours.
  return {};
}

// A form that carries skin data. QWidget is the first base, so the widget part is already built
// when the companion receives this.
class FicheSkinneeMenu : public QWidget, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  FicheSkinneeMenu() : TSkinnableParCompagnon(this) {}
};

QImage CarreMenu(QSize ATaille, TColor ACouleur) {
  QImage image(ATaille, QImage::Format_ARGB32);
  image.fill(CouleurQt(ACouleur));
  return image;
}

// Each channel of A within ATolerance of B's.
bool ProcheMenu(TColor A, TColor B, int ATolerance) {
  // Compares the three low bytes and ignores the top one. The casts to int let a difference go
  // below zero before abs. With a tolerance of 2, 0xE08020 and 0xDE8122 differ by 2, 1 and 2 and
  // match; 0xDD in the high channel would differ by 3 and fail.
  for (int decalage : {0, 8, 16})
    if (std::abs(int((A >> decalage) & 0xFF) - int((B >> decalage) & 0xFF)) > ATolerance) return false;
  return true;
}

// Fixture whose four items stand at positions 0 to 3 in the order they are added. The index tests
// rely on that order, and Ouvrir being first is what gives it its extra height.
class MenuEssai : public test::TEssaiEcran {
 protected:
  MenuEssai() {
    Ouvrir = Menu.Ajouter(QStringLiteral("&Ouvrir"));
    // The empty handler matters: without an OnClick, and with no sub-items, the item would be
    // taken for a title.
    Ouvrir->OnClick = [](TMenuItem*) {};
    Separateur = Menu.Ajouter(QStringLiteral("-"));
    Fermer = Menu.Ajouter(QStringLiteral("Fermer"));
    Fermer->OnClick = [](TMenuItem*) {};
    Fermer->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // No handler is given, which makes this one the title.
    Titre = Menu.Ajouter(QStringLiteral("&Options"));
  }
  // AItem drawn alone on a white picture, its rectangle AR.
  QImage Dessiner(TMenuItem* AItem, const QRect& AR, bool ASelected) {
    // QRect::right() is left + width - 1, so + 1 gives a picture exactly as wide as a rectangle
    // starting at x = 0. The + 12 leaves 11 white rows below the item: a 21-high item at y = 30
    // has its bottom at 50 and the picture is 62 high.
    return test::DessinerSurImage(QSize(AR.right() + 1, AR.bottom() + 12), clWhite, [&](TCanvas& ACanevas) {
      // The canvas gets the normal item's font before the drawing, so that widths measured later
      // with PoliceItem can be compared with the recorded rectangles.
      ACanevas.Font() = Menu.PoliceItem();
      Menu.DessinerItem(AItem, ACanevas, AR, ASelected);
    });
  }

  TQSPopupMenu Menu;
  TMenuItem* Ouvrir;
  TMenuItem* Separateur;
  TMenuItem* Fermer;
  TMenuItem* Titre;
};

TEST_F(MenuEssai, ValeursInitialesEtProprietesFigees) {
  EXPECT_EQ(Menu.MenuItemHeight(), 21);
  EXPECT_EQ(Menu.SeparatorHeight(), 21);
  EXPECT_EQ(Menu.BarWidth, 20);
  EXPECT_EQ(Menu.Color, clGreen);
  EXPECT_EQ(Menu.BarColor, clBtnFace);
  EXPECT_EQ(Menu.SelectedColor, clRed);
  EXPECT_EQ(Menu.SelectedBorderColor, clFuchsia);
  EXPECT_TRUE(Menu.FlatMenu);
  EXPECT_FALSE(Menu.Degrade);
  EXPECT_EQ(Menu.FontMenuTitre().Name(), "Arial");
  // The title font has its own size, 8, apart from the FontSize of 9 that the menu starts with.
  EXPECT_EQ(Menu.FontMenuTitre().Size(), 8);
  EXPECT_TRUE(Menu.FontMenuTitre().Style().Contient(TFontStyle::fsBold));
  // The setter has an empty body, so the property still reads true afterwards.
  Menu.SetOwnerDraw(false);
  EXPECT_TRUE(Menu.OwnerDraw());
  Menu.SetMenuAnimation(TMenuAnimation{TMenuAnimationKind::maLeftToRight});
  EXPECT_EQ(Menu.MenuAnimation(), TMenuAnimation{TMenuAnimationKind::maNone});
  // The menu is drawn by the skin style.
  EXPECT_NE(dynamic_cast<TStyleSkin*>(Menu.style()), nullptr);
}

TEST_F(MenuEssai, MesuresDesItems) {
  // Normal items and separators both start at 21; 9 tells the two heights apart.
  Menu.SetSeparatorHeight(9);
  TCanvas mesure;
  mesure.Font() = Menu.PoliceItem();
  struct Cas {
    TMenuItem* Item;
    int Hauteur;
  };
  // Ouvrir is the first visible item and gets 4 pixels more, 25 in all; the other two captioned
  // items keep 21.
  for (const Cas& c : {Cas{Ouvrir, 21 + 4}, Cas{Separateur, 9}, Cas{Fermer, 21}, Cas{Titre, 21}}) {
    int largeur = 0, hauteur = 0;
    Menu.MesurerItem(c.Item, mesure, largeur, hauteur);
    EXPECT_EQ(hauteur, c.Hauteur) << c.Item->Caption().toStdString();
    // The caption is measured with its ampersand, as stored, and the shortcut in its native text,
    // which is empty and adds nothing for items without one. The two widths of 20 are then added:
    // a caption of 40 and a shortcut of 30 would give 110.
    EXPECT_EQ(largeur, mesure.TextWidth(c.Item->Caption()) +
                           mesure.TextWidth(c.Item->ShortCut().toString(QKeySequence::NativeText)) + 20 + 20)
        << c.Item->Caption().toStdString();
    // The menu lays its items out with these heights.
    EXPECT_EQ(Menu.actionGeometry(c.Item).height(), c.Hauteur);
  }
  // QRect::bottom() is the last row inside the rectangle, so + 1 means that the separator starts
  // right under the first item with no gap.
  EXPECT_EQ(Menu.actionGeometry(Separateur).top(), Menu.actionGeometry(Ouvrir).bottom() + 1);

  // The bar: BarWidth, or the list's pictures + 2 when they are wider.
  Menu.BarWidth = 10;
  // The menu is lent this list by pointer and does not copy it, so the list has to live for as
  // long as the menu is drawn with it.
  TListeImagesMenu images(16, 16);
  images.Ajouter(CarreMenu(QSize(16, 16), clLime));
  Menu.SetImages(&images);
  Fermer->SetImageIndex(0);
  QImage image = Dessiner(Fermer, QRect(0, 0, 150, 21), false);
  // 16 + 2 = 18 beats the BarWidth of 10, so column 17 is the last of the bar and column 18 the
  // first of the background.
  EXPECT_EQ(Menu.EtatDessin(Fermer).LargeurBarre, 18);
  EXPECT_EQ(test::CouleurPixel(image, 17, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(test::CouleurPixel(image, 18, 1), clGreen);
  EXPECT_EQ(test::CouleurPixel(image, 4, 3), clLime);  // the picture at (x0, top + 3)
  // An index outside the list: no picture, the bar as set.
  Fermer->SetImageIndex(1);
  image = Dessiner(Fermer, QRect(0, 0, 150, 21), false);
  // The list holds one picture, at index 0, so index 1 names none and the bar falls back to 10
  // even though a list is set.
  EXPECT_EQ(Menu.EtatDessin(Fermer).LargeurBarre, 10);
  EXPECT_EQ(test::CouleurPixel(image, 4, 3), ColorToRGB(clBtnFace));
  EXPECT_EQ(test::CouleurPixel(image, 12, 3), clGreen);
}

// Goes through the drawing decisions on one menu. Colours, callbacks and item settings pile up
// from step to step, so moving a step changes what the later ones expect.
TEST_F(MenuEssai, DecisionsDeDessin) {
  // A title: no handler, no sub-items; centred, bold, without "&", never highlighted.
  QImage image = Dessiner(Titre, QRect(0, 0, 160, 21), true);
  TEtatDessinItem etat = Menu.EtatDessin(Titre);
  EXPECT_EQ(etat.GenreItem, TEtatDessinItem::Genre::Titre);
  EXPECT_EQ(etat.Texte, "Options");
  EXPECT_TRUE(etat.Format & DT_CENTER);
  EXPECT_TRUE(etat.Police.Style().Contient(TFontStyle::fsBold));
  EXPECT_EQ(etat.Police.Name(), "Arial");
  // The text area starts after the 20-pixel bar: 160 - 20 = 140 wide, and the title is centred in
  // that, not in the whole item.
  EXPECT_EQ(etat.RectangleTexte, QRect(20, 0, 140, 21));
  EXPECT_FALSE(etat.Surligne);
  EXPECT_EQ(test::CouleurPixel(image, 1, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(test::CouleurPixel(image, 159, 1), clGreen);
  // An item with sub-items is no title.
  TMenuItem* sousMenu = Menu.Ajouter(QStringLiteral("Plus"));
  sousMenu->Ajouter(QStringLiteral("Encore"));
  Dessiner(sousMenu, QRect(0, 0, 160, 21), false);
  EXPECT_EQ(Menu.EtatDessin(sousMenu).GenreItem, TEtatDessinItem::Genre::Normal);
  // The sub-menu is drawn by the menu, in its colours.
  auto* encore = dynamic_cast<TMenuItem*>(sousMenu->menu()->actions().value(0));
  ASSERT_NE(encore, nullptr);
  // Without a handler the sub-item would be drawn as a title and the Normal kind expected below
  // would fail.
  encore->OnClick = [](TMenuItem*) {};
  Menu.Color = clTeal;
  // The sub-menu has not been shown, so it is given its size by hand before the capture.
  sousMenu->menu()->resize(sousMenu->menu()->sizeHint());
  const QImage sous = test::CaptureWidget(*sousMenu->menu());
  // The state is read from the main menu, not from the sub-menu: the main menu draws for its
  // sub-menus and keeps what was decided.
  EXPECT_EQ(Menu.EtatDessin(encore).GenreItem, TEtatDessinItem::Genre::Normal);
  EXPECT_EQ(test::CouleurPixel(sous, sous.width() - 2, 6), clTeal);
  // One item, first in its own menu, so it gets the 4 extra pixels as well.
  EXPECT_EQ(sous.height(), 21 + 4);
  Menu.Color = clGreen;

  // Highlighted: filled in SelectedColor, framed in SelectedBorderColor, text in SelectedFontColor.
  image = Dessiner(Fermer, QRect(0, 0, 160, 21), true);
  etat = Menu.EtatDessin(Fermer);
  EXPECT_TRUE(etat.Surligne);
  EXPECT_EQ(test::CouleurPixel(image, 0, 0), clFuchsia);
  // The last column and row of a 160 × 21 item: the frame lies inside the rectangle, and the fill
  // begins one pixel further in.
  EXPECT_EQ(test::CouleurPixel(image, 159, 20), clFuchsia);
  EXPECT_EQ(test::CouleurPixel(image, 1, 1), clRed);
  EXPECT_EQ(etat.Police.Color(), clWhite);
  // 4 pixels clear of the bar, 20 + 4 = 24, which leaves 160 - 24 = 136.
  EXPECT_EQ(etat.RectangleTexte, QRect(24, 0, 136, 21));
  TCanvas mesure;
  mesure.Font() = Menu.PoliceItem();
  const int w = mesure.TextWidth(etat.Raccourci);
  // The shortcut ends 16 pixels before the trailing edge. If it were 40 wide, it would start at
  // 160 - 40 - 16 = 104.
  EXPECT_EQ(etat.RectangleRaccourci, QRect(160 - w - 16, 0, w, 21));
  // Disabled: grey, never highlighted.
  Fermer->setEnabled(false);
  Dessiner(Fermer, QRect(0, 0, 160, 21), true);
  EXPECT_EQ(Menu.EtatDessin(Fermer).Police.Color(), clGray);
  EXPECT_FALSE(Menu.EtatDessin(Fermer).Surligne);
  Fermer->setEnabled(true);
  // The caller's colour and styles, the default item bold.
  Menu.OnCustomFontColorNonSelected = [](QObject*) { return clNavy; };
  Fermer->SetDefault(true);
  Dessiner(Fermer, QRect(0, 0, 160, 21), false);
  EXPECT_EQ(Menu.EtatDessin(Fermer).Police.Color(), clNavy);
  EXPECT_TRUE(Menu.EtatDessin(Fermer).Police.Style().Contient(TFontStyle::fsBold));
  Menu.OnCustomStyleColorNonSelected = [](QObject*) { return TFontStyles{TFontStyle::fsItalic}; };
  Dessiner(Fermer, QRect(0, 0, 160, 21), false);
  EXPECT_TRUE(Menu.EtatDessin(Fermer).Police.Style().Contient(TFontStyle::fsItalic));
  // The caller's styles replace the item's own: Fermer is still the default item, yet it is no
  // longer bold.
  EXPECT_FALSE(Menu.EtatDessin(Fermer).Police.Style().Contient(TFontStyle::fsBold));

  // Checked: with a list picture, framed black and filled in CheckedColor;
  // with its own picture, filled; without, the check mark.
  Menu.CheckedColor = clYellow;
  TListeImagesMenu images(16, 16);
  images.Ajouter(CarreMenu(QSize(16, 16), clLime));
  Menu.SetImages(&images);
  Fermer->SetChecked(true);
  Fermer->SetImageIndex(0);
  // The 16 × 16 picture starts at (4, 3), the fill shows one pixel outside it at (3, 2) and the
  // black frame one further at (2, 1).
  image = Dessiner(Fermer, QRect(0, 0, 160, 22), false);
  EXPECT_EQ(test::CouleurPixel(image, 2, 1), clBlack);
  EXPECT_EQ(test::CouleurPixel(image, 3, 2), clYellow);
  EXPECT_EQ(test::CouleurPixel(image, 4, 3), clLime);
  // Index -1 has to come first, because the item's own picture is used when the item names no
  // image of the list.
  Fermer->SetImageIndex(-1);
  Fermer->SetBitmap(CarreMenu(QSize(10, 10), clAqua));
  image = Dessiner(Fermer, QRect(0, 0, 160, 22), false);
  EXPECT_EQ(test::CouleurPixel(image, 2, 1), clYellow);
  // Two pixels of margin on both sides of a picture 10 wide make the fill 14 wide, columns 2 to
  // 15, whereas it runs nearly the full height, down to row 20 of 22. Centred in 22 rows, the
  // picture starts at (22 - 10) / 2 = 6.
  EXPECT_EQ(test::CouleurPixel(image, 15, 20), clYellow);
  EXPECT_EQ(test::CouleurPixel(image, 4, 6), clAqua);
  Fermer->SetBitmap(QImage());
  Dessiner(Fermer, QRect(0, 0, 160, 22), false);
  EXPECT_TRUE(Menu.EtatDessin(Fermer).CocheDessinee);

  // The separator: a line across, clear of the bar.
  image = Dessiner(Separateur, QRect(0, 30, 160, 21), false);
  EXPECT_EQ(Menu.EtatDessin(Separateur).GenreItem, TEtatDessinItem::Genre::Separateur);
  // The middle row is 30 + 21 / 2 = 40. The line begins 4 pixels after the bar, at 24, and stops 2
  // pixels before the edge: 157 is its last column and 158 is background again.
  EXPECT_EQ(test::CouleurPixel(image, 24, 40), clBlue);
  EXPECT_EQ(test::CouleurPixel(image, 157, 40), clBlue);
  EXPECT_EQ(test::CouleurPixel(image, 158, 40), clGreen);
  EXPECT_EQ(test::CouleurPixel(image, 23, 40), clGreen);

  // Gradient: Color at the item's left end, EndGradientColor at its right end.
  Menu.Degrade = true;
  Menu.Color = 0x2040E0;
  Menu.EndGradientColor = 0xE08020;
  image = Dessiner(Separateur, QRect(0, 30, 200, 21), false);
  EXPECT_EQ(test::CouleurPixel(image, 0, 31), TColor(0x2040E0));
  // The right end is compared with a tolerance of 2 per channel, while the left end has to be
  // exact.
  EXPECT_TRUE(ProcheMenu(test::CouleurPixel(image, 199, 31), 0xE08020, 2));

  // Right to left: the bar on the right, the text aligned right.
  Menu.Degrade = false;
  Menu.setLayoutDirection(Qt::RightToLeft);
  Fermer->SetChecked(false);
  image = Dessiner(Fermer, QRect(0, 0, 160, 21), false);
  EXPECT_EQ(test::CouleurPixel(image, 159, 1), ColorToRGB(clBtnFace));
  // Color still has the value given for the gradient step; with Degrade off it fills the
  // background plainly.
  EXPECT_EQ(test::CouleurPixel(image, 1, 1), TColor(0x2040E0));
  EXPECT_TRUE(Menu.EtatDessin(Fermer).Format & DT_RIGHT);
  // Mirrored: the text area runs from 0 to the bar at 140. Its top is 4 lower here, leaving 21 - 4
  // = 17 rows.
  EXPECT_EQ(Menu.EtatDessin(Fermer).RectangleTexte, QRect(0, 4, 140, 17));
}

TEST_F(MenuEssai, UtilitairesDesMenus) {
  EXPECT_EQ(TMenuUtilitaires::GetFirstVisibleMenuIndex(&Menu), 0);
  EXPECT_EQ(TMenuUtilitaires::GetLastVisibleMenuIndex(&Menu), 3);
  Titre->setVisible(false);
  Ouvrir->setVisible(false);
  // Positions count hidden actions too: with 0 and 3 hidden, the visible ones are 1 and 2.
  EXPECT_EQ(TMenuUtilitaires::GetLastVisibleMenuIndex(&Menu), 2);
  EXPECT_EQ(TMenuUtilitaires::GetFirstVisibleMenuIndex(&Menu), 1);
  // A nil menu gives 0, the same answer as a menu whose first action is the visible one, so 0
  // alone does not prove that there is an item.
  EXPECT_EQ(TMenuUtilitaires::GetLastVisibleMenuIndex(nullptr), 0);
  EXPECT_TRUE(TMenuUtilitaires::IsLastMenuVisible(Fermer));   // the hidden title follows
  EXPECT_FALSE(TMenuUtilitaires::IsLastMenuVisible(Ouvrir));  // hidden
  EXPECT_FALSE(TMenuUtilitaires::IsLastMenuVisible(Separateur));
  Titre->setVisible(true);
  EXPECT_FALSE(TMenuUtilitaires::IsLastMenuVisible(Fermer));
  Titre->SetBreak(TMenuBreak::mbBarBreak);
  EXPECT_TRUE(TMenuUtilitaires::IsLastMenuVisible(Fermer));  // the title starts a new column

  // Starts from a font with a distinctive name, size and colour, so that a font left as it was
  // would be noticed.
  TFont police(QStringLiteral("Courier"), -20, clRed);
  ASSERT_TRUE(TMenuUtilitaires::Menu_GetSystemFont(police));
  // QFontInfo gives the family really in use, which can differ from the one that was requested.
  EXPECT_EQ(police.Name(), QFontInfo(QApplication::font("QMenu")).family());
  EXPECT_EQ(police.Color(), clMenuText);

  const QImage ligne = test::DessinerSurImage(QSize(100, 10), clWhite, [](TCanvas& ACanevas) {
    TMenuUtilitaires::Menu_DrawLineItem(ACanevas, QRect(0, 0, 100, 10), clRed, 10, false);
  });
  // The right-to-left line: it starts 2 pixels from the left edge and stops 4 short of the bar, at
  // 100 - 10 - 4 = 86, so it is 86 - 2 = 84 wide, on row 10 / 2 = 5.
  EXPECT_EQ(test::EtenduePixelsDifferents(ligne, clWhite), QRect(2, 5, 84, 1));

  // Kept inside the screen of the popup point.
  const QRect ecran(0, 0, 800, 800);
  struct Cas {
    QPoint Point;
    TPopupAlignment Alignement;
    QPoint Attendu;
  };
  // The menu is 200 wide on a screen of 800. Left-aligned at 700 it would reach 900, so it moves
  // back to 600; right-aligned at 100 it would start at -100, so it is held at 0; right-aligned at
  // 500 it fits and starts at 300.
  for (const Cas& c : {Cas{{700, 50}, TPopupAlignment::paLeft, {600, 50}}, Cas{{100, 50}, TPopupAlignment::paLeft, {100, 50}},
                       Cas{{100, 50}, TPopupAlignment::paRight, {0, 50}}, Cas{{500, 50}, TPopupAlignment::paRight, {300, 50}}})
    EXPECT_EQ(TQSPopupMenu::PlacementCommeMenuBarre(c.Point, 200, ecran, c.Alignement), c.Attendu);
}

// Escape pressed in the popup as soon as it is shown; AAuMoment runs then.
void FermerDesQueOuvert(const std::function<void()>& AAuMoment) {
  // On the heap, because the timer has to outlive this function: it ticks inside the event loop
  // that the later Popup runs. The callback is captured by copy for the same reason.
  auto* minuterie = new QTimer();
  QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, AAuMoment] {
    // Ticks that come before the popup is up do nothing, and the timer tries again 5 ms later.
    if (QWidget* popup = QApplication::activePopupWidget()) {
      // Runs before Escape is sent, so the callback sees the menu still open.
      AAuMoment();
      QTest::keyClick(popup, Qt::Key_Escape);
      minuterie->stop();
      // deleteLater and not delete, since the timer is still in the middle of emitting its own
      // signal.
      minuterie->deleteLater();
    }
  });
  minuterie->start(5);
}

TEST_F(MenuEssai, PopupEtFermeture) {
  int avant = 0, apres = 0;
  // This flag and the next start at the opposite of what is expected, so the first pass fails if
  // the callback does not run.
  bool animationPendant = true;
  bool enPopup = false;
  Menu.OnInitBeforePopup = [&](TQSPopupMenu*) { ++avant; };
  Menu.OnPopupClosed = [&](TQSPopupMenu*) { ++apres; };
  const bool general = QApplication::isEffectEnabled(Qt::UI_General);
  // Qt reports a single effect as disabled while the general one is off, so without this the
  // assertion below would fail for the true pass.
  QApplication::setEffectEnabled(Qt::UI_General, true);  // the effects the user allows
  for (bool animation : {true, false}) {
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animation);
    ASSERT_EQ(QApplication::isEffectEnabled(Qt::UI_AnimateMenu), animation);
    // Capturing locals by reference is fine here, as Popup returns after the menu has closed, with
    // the callback already run.
    FermerDesQueOuvert([&] {
      animationPendant = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
      enPopup = Menu.EnPopup();
    });
    Menu.Popup(100, 100);
    EXPECT_FALSE(animationPendant);
    EXPECT_TRUE(enPopup);
    EXPECT_FALSE(Menu.EnPopup());
    // Tried with the animation on and then off: the popup has to put back the value it found, not
    // simply turn the animation on again.
    EXPECT_EQ(QApplication::isEffectEnabled(Qt::UI_AnimateMenu), animation);
  }
  QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
  QApplication::setEffectEnabled(Qt::UI_General, general);
  // One call of each event per popup, for the two passes of the loop.
  EXPECT_EQ(avant, 2);
  EXPECT_EQ(apres, 2);
  // The menu's background: Color, or EndGradientColor with a gradient.
  EXPECT_EQ(CouleurDepuisQt(Menu.palette().color(QPalette::Window)), clGreen);
  Menu.Degrade = true;
  FermerDesQueOuvert([] {});
  Menu.Popup(100, 100);
  // EndGradientColor has not been set, so the background takes its initial value of 0.
  EXPECT_EQ(CouleurDepuisQt(Menu.palette().color(QPalette::Window)), TColor(0));
  Menu.SetMenuAnimation(TMenuAnimation{TMenuAnimationKind::maLeftToRight});
  EXPECT_EQ(Menu.MenuAnimation(), TMenuAnimation{TMenuAnimationKind::maNone});
}

// The colour routines count saturation and luminance in percent.
TColor DecalerMenu(TColor ACouleur, double ASaturation, double ALuminance) {
  double h = 0, s = 0, l = 0;
  TUtilitairesCouleur::RGBtoHSL(ACouleur, h, s, l);
  // The hue is kept; the other two are shifted and held between 0 and 100, so a saturation of 90
  // moved by 30 gives 100, not 120.
  return TUtilitairesCouleur::HSLtoRGB(h, std::clamp(s + ASaturation, 0.0, 100.0), std::clamp(l + ALuminance, 0.0, 100.0));
}

TEST_F(MenuEssai, CouleursDuMenuSkinne) {
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuNommeMenu("Caramel"));
  const TJeuxCouleurs& S = skin.SkinJeuxCouleurs();
  FicheSkinneeMenu fiche;
  // A plain widget with no skin data of its own: the colours have to be reached through the form
  // that holds it. The form owns it as its Qt parent.
  auto* bouton = new QWidget(&fiche);
  fiche.SetQSSkinData(&skin);
  TQSSkinPopupMenu menu;
  menu.Ajouter(QStringLiteral("Un"))->OnClick = [](TMenuItem*) {};
  // No control: the colours stay.
  EXPECT_FALSE(menu.AppliquerCouleursSkin());
  EXPECT_EQ(menu.Color, clGreen);
  menu.PopupComponent = bouton;
  FermerDesQueOuvert([] {});
  // Popup does the colouring itself, with no earlier call to AppliquerCouleursSkin.
  menu.Popup(50, 50);
  EXPECT_EQ(menu.Color, S.CouleurClaire);
  EXPECT_EQ(menu.BarColor, S.CouleurClaire);
  EXPECT_EQ(menu.BarWidth, 10);
  EXPECT_EQ(menu.SelectedColor, S.CouleurFoncee);
  EXPECT_EQ(menu.SelectedBorderColor, S.CouleurMoyen1);
  EXPECT_EQ(menu.SeparatorColor, S.CouleurFoncee);
  menu.Degrade = true;
  // Degrade changes which colours are derived from the skin, so they have to be applied again
  // after it is set.
  ASSERT_TRUE(menu.AppliquerCouleursSkin());
  EXPECT_EQ(menu.Color, DecalerMenu(S.CouleurLight, -30, -7));
  EXPECT_EQ(menu.BarColor, menu.Color);
  EXPECT_EQ(menu.EndGradientColor, DecalerMenu(S.CouleurMoyen1, 30, 7));
}

TEST_F(MenuEssai, PlancheDesMenus) {
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  FicheSkinneeMenu fiche;
  fiche.SetQSSkinData(&skin);
  TListeImagesMenu images(16, 16);
  images.Ajouter(CarreMenu(QSize(16, 16), 0x3080C0));
  test::TPlancheContact planche(QStringLiteral("Menus"), 3);
  // Fills a menu with one example of each look. The title comes first, which puts Ouvrir at
  // position 1, where the highlight is checked later.
  auto remplir = [&](TQSPopupMenu& AMenu) {
    AMenu.SetImages(&images);
    AMenu.Ajouter(QStringLiteral("&Options"));
    auto* ouvrir = AMenu.Ajouter(QStringLiteral("&Ouvrir"));
    ouvrir->OnClick = [](TMenuItem*) {};
    ouvrir->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_O));
    auto* coche = AMenu.Ajouter(QStringLiteral("Cochée"));
    coche->OnClick = [](TMenuItem*) {};
    coche->SetChecked(true);
    auto* image = AMenu.Ajouter(QStringLiteral("Cochée avec image"));
    image->OnClick = [](TMenuItem*) {};
    image->SetChecked(true);
    image->SetImageIndex(0);
    AMenu.Ajouter(QStringLiteral("-"));
    auto* inactif = AMenu.Ajouter(QStringLiteral("Inactive"));
    inactif->OnClick = [](TMenuItem*) {};
    inactif->setEnabled(false);
    auto* fermer = AMenu.Ajouter(QStringLiteral("&Fermer"));
    fermer->OnClick = [](TMenuItem*) {};
    fermer->SetShortCut(QKeySequence(Qt::ALT | Qt::Key_F4));
    AMenu.resize(AMenu.sizeHint());
    // Makes Ouvrir the active action, so that the capture shows a highlighted item without any
    // mouse or key event.
    AMenu.setActiveAction(ouvrir);
  };
  auto ajouter = [&](const QString& ALibelle, TQSPopupMenu& AMenu) {
    // The capture has to come before the loop, because drawing is what records the states. An item
    // that was not drawn gives back a default state, whose empty rectangle fails the check.
    planche.Ajouter(ALibelle, test::CaptureWidget(AMenu));
    // Every item went through the program's drawing.
    for (QAction* action : AMenu.actions())
      EXPECT_FALSE(AMenu.EtatDessin(action).Rectangle.isEmpty()) << action->text().toStdString();
  };
  {
    TQSPopupMenu menu;
    remplir(menu);
    ajouter(QStringLiteral("uni"), menu);
    EXPECT_TRUE(menu.EtatDessin(menu.actions()[1]).Surligne);
  }
  {
    TQSPopupMenu menu;
    menu.Degrade = true;
    menu.Color = 0xF0E0D0;
    menu.EndGradientColor = 0xA07050;
    remplir(menu);
    ajouter(QStringLiteral("dégradé"), menu);
  }
  {
    TQSPopupMenu menu;
    menu.setLayoutDirection(Qt::RightToLeft);
    remplir(menu);
    ajouter(QStringLiteral("droite à gauche"), menu);
  }
  for (const char* nomJeu : {"Olive", "Caramel"})
    for (bool degrade : {false, true}) {
      // The same skin data is given another set while the form stays attached to it; the menu
      // built next reads the new colours.
      skin.SetSkinJeuxCouleurs(JeuNommeMenu(nomJeu));
      // No PopupComponent here: the skin is found through the menu's parent. The menu is destroyed
      // at the end of each pass, before the form, and so leaves the form's children in time.
      TQSSkinPopupMenu menu(&fiche);
      // Set before the colouring below, which picks plain or gradient colours according to it.
      menu.Degrade = degrade;
      remplir(menu);
      ASSERT_TRUE(menu.AppliquerCouleursSkin());
      ajouter(QStringLiteral("%1%2").arg(QLatin1String(nomJeu), degrade ? QStringLiteral(" dégradé") : QString()), menu);
    }
  EXPECT_FALSE(planche.Enregistrer(cSuiteMenu).isEmpty());
}

}  // namespace
}  // namespace ks
