/*
 * Exercises the tabbed page control on a shown and active form: sheet borders, focus frame, hot
 * tab, disabled sheets, scroll buttons and skin colours. Each test has Creer put a control on the
 * fixture's form, changes it through setters or simulated input, then reads getters or the pixels
 * of a captured picture. EtatOnglet tells what the last drawing of a tab decided, so the tab must
 * have been drawn before it is read. The last test also saves contact sheets, whose look no
 * expectation compares.
 */
#include "ecran/controles/PageOnglets.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QtTest/QTest>

#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/StyleSkin.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuitePages = QStringLiteral("PageOnglets");

// The name must match exactly, case included; an unknown one gives a default-built set and no
// failure.
TJeuxCouleurs JeuNommePages(const char* ANom) {
  for (const TJeuxCouleurs& jeu : JeuxCouleursIntegres())
    if (jeu.Nom == QLatin1String(ANom)) return jeu;
  return {};
}

// Holds the skin for the controls placed on it: the tests set skin data on the form only, and the
// page control takes it from there.
class FicheSkinneePages : public QWidget, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  FicheSkinneePages() : TSkinnableParCompagnon(this) {}
};

// A form shown and active, with a page control of ANombre sheets.
class PagesEssai : public test::TEssaiEcran {
 protected:
  // Qt gives the keyboard focus only inside the active window, so the focus tests depend on this
  // wait. EXPECT is used because ASSERT returns from the function, which a constructor does not
  // allow.
  PagesEssai() {
    Fiche.resize(500, 300);
    Fiche.show();
    Fiche.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fiche));
  }
  TQSbsSkinPageControl* Creer(int ANombre, QRect AGeometrie = {10, 10, 400, 200}) {
    // The form owns the control and frees it at the end of the test, unless the test deletes it
    // earlier.
    auto* pages = new TQSbsSkinPageControl(&Fiche);
    pages->setGeometry(AGeometrie);
    for (int i = 0; i < ANombre; ++i)
      pages->AjouterFeuille(new TQSbsSkinTabSheet(pages), QStringLiteral("Onglet %1").arg(i + 1));
    // A child added to a form already shown stays hidden until it is shown itself.
    pages->show();
    return pages;
  }
  // The black pixels of row Y of the tab bar within tab AIndex.
  static int NoirsSurLaLigne(TQSbsSkinPageControl& APages, int AIndex, int Y) {
    // Capturing makes the bar draw its tabs, so a call to this method also refreshes what
    // EtatOnglet reports.
    const QImage image = test::CaptureWidget(*APages.Barre());
    const QRect onglet = APages.Barre()->RectangleOnglet(AIndex);
    int noirs = 0;
    // Each comparison adds 0 or 1. Y counts from the top of the tab, and x runs up to the last
    // column, gap included.
    for (int x = onglet.left(); x <= onglet.right(); ++x) noirs += test::CouleurPixel(image, x, onglet.top() + Y) == clBlack;
    return noirs;
  }

  FicheSkinneePages Fiche;
};

TEST_F(PagesEssai, BordureDesFeuillesEtRayon) {
  TQSbsSkinPageControl* pages = Creer(1);
  EXPECT_EQ(pages->Feuille(0)->BorderWidth(), 5);
  EXPECT_EQ(pages->Arrondi()->RayonCourbure(), 2);
  EXPECT_EQ(pages->Arrondi()->LargeurBordure(), 2u);
  EXPECT_TRUE(pages->Arrondi()->Bordure());
  // With a border of 2 and a radius of 7, the least width is 2 + round(2.1) = 4: a demand of 3 or
  // 0 gives 4, while 5 is kept.
  pages->Arrondi()->SetRayonCourbure(7);
  struct Cas {
    int Demande, Obtenu;
  };
  for (const Cas& c : {Cas{3, 4}, Cas{5, 5}, Cas{0, 4}}) {
    pages->Feuille(0)->SetBorderWidth(c.Demande);
    EXPECT_EQ(pages->Feuille(0)->BorderWidth(), c.Obtenu) << c.Demande;
    EXPECT_EQ(pages->Feuille(0)->contentsMargins().left(), c.Obtenu);
  }
  pages->Arrondi()->SetRayonCourbure(5);  // 1.5 rounds to 2
  // The least width is now 2 + 2 = 4; cutting 1.5 down to 1 would give 3.
  pages->Feuille(0)->SetBorderWidth(0);
  EXPECT_EQ(pages->Feuille(0)->BorderWidth(), 4);
  // Whatever the form said, the gap is 2 once it is built.
  pages->SetQSRayonCourbure(7);
  EXPECT_EQ(pages->QSRayonCourbure(), 7);
  pages->Loaded();
  EXPECT_EQ(pages->QSRayonCourbure(), 2);
  // Setting the outline is ignored.
  TQSCustomArrondi autre(nullptr);
  pages->SetArrondi(&autre);
  EXPECT_NE(pages->Arrondi(), &autre);
}

TEST_F(PagesEssai, CadrePointilleAvecLeFocus) {
  TQSbsSkinPageControl* pages = Creer(3);
  auto* saisie = new QLineEdit(&Fiche);
  saisie->setGeometry(10, 250, 100, 20);
  saisie->show();
  pages->setCurrentIndex(1);
  pages->Barre()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(pages->AFocus());
  // The frame is dotted, so only part of the row is black and the count is compared with a low
  // bound. This call also draws the tabs for the state checks that follow.
  EXPECT_GT(NoirsSurLaLigne(*pages, 1, 2), 5);
  EXPECT_TRUE(pages->EtatOnglet(1).Pointille);
  EXPECT_EQ(pages->EtatOnglet(1).Fond, TColor(0xB59385));
  EXPECT_TRUE(pages->EtatOnglet(1).Police.Style().Contient(TFontStyle::fsBold));
  EXPECT_EQ(pages->EtatOnglet(0).Fond, clBtnFace);
  EXPECT_EQ(NoirsSurLaLigne(*pages, 0, 2), 0);
  // The focus goes: the frame with it.
  saisie->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(pages->AFocus());
  // Counting captures the bar again, so the two checks below read a drawing made without the
  // focus: the active tab is then expected in the $D2BDB6 tint instead of $B59385.
  EXPECT_EQ(NoirsSurLaLigne(*pages, 1, 2), 0);
  EXPECT_FALSE(pages->EtatOnglet(1).Pointille);
  EXPECT_EQ(pages->EtatOnglet(1).Fond, TColor(0xD2BDB6));
  // The gap at the right of each tab shows the strip.
  const QImage barre = test::CaptureWidget(*pages->Barre());
  const QRect onglet = pages->Barre()->RectangleOnglet(0);
  // Tab 0 is neither hot nor active and there is no skin, so its own fill equals the strip's: the
  // pixel in the gap and the one two columns further left have the same colour.
  EXPECT_EQ(test::CouleurPixel(barre, onglet.right(), onglet.top() + 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(test::CouleurPixel(barre, onglet.right() - 2, onglet.top() + 1), ColorToRGB(clBtnFace));

  // The hot tab.
  QTest::mouseMove(pages->Barre(), pages->Barre()->RectangleOnglet(2).center());
  EXPECT_EQ(pages->Barre()->OngletSurvole(), 2);
  test::CaptureWidget(*pages->Barre());
  EXPECT_EQ(pages->EtatOnglet(2).Fond, TColor(0xD2BDB6));
  EXPECT_TRUE(pages->EtatOnglet(2).Police.Style().Contient(TFontStyle::fsBold));
  // A change of tab forgets it.
  pages->setCurrentIndex(0);
  EXPECT_EQ(pages->Barre()->OngletSurvole(), -1);
}

TEST_F(PagesEssai, DesactiverUneFeuilleRedessineSonOnglet) {
  TQSbsSkinPageControl* pages = Creer(3);
  // Draws the tabs once, so that the state read next describes the enabled sheet and the later
  // change can be told apart from it.
  test::CaptureWidget(*pages->Barre());
  EXPECT_FALSE(pages->EtatOnglet(2).Inactif);
  pages->Feuille(2)->setEnabled(false);
  // Repainted at once, no event loop run.
  EXPECT_TRUE(pages->EtatOnglet(2).Inactif);
  EXPECT_EQ(pages->EtatOnglet(2).Police.Color(), pages->CouleurTexteInactif());
  // Fails only when bold and the skin's font come together, since without the skin's font bold is
  // the rule for every tab.
  EXPECT_FALSE(pages->EtatOnglet(2).Police.Style().Contient(TFontStyle::fsBold) && pages->UseSkinFont());
  // A tab index out of range draws nothing.
  QImage image(50, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is read. With three sheets the valid
    // indexes are 0 to 2, so 7 and -1 lie on either side.
    QPainter peintre(&image);
    pages->DessinerOnglet(peintre, 7, QRect(0, 0, 50, 20), false, false);
    pages->DessinerOnglet(peintre, -1, QRect(0, 0, 50, 20), false, false);
  }
  EXPECT_TRUE(test::EtenduePixelsDifferents(image, clWhite).isEmpty());
}

TEST_F(PagesEssai, BoutonsDeDefilement) {
  TQSbsSkinPageControl* pages = Creer(8, QRect(10, 10, 200, 150));
  ASSERT_NE(pages->Support(), nullptr);
  // Eight tabs do not fit in 200 pixels. The number to scroll past is also the up-down's highest
  // position, at which the last tab shows.
  const int caches = pages->NombreOngletsCaches();
  EXPECT_GT(caches, 0);
  EXPECT_EQ(pages->UpDown()->Max(), caches);
  EXPECT_EQ(pages->Support()->geometry().right(), pages->width() - 1);
  EXPECT_EQ(pages->Support()->y(), 0);
  // The up-down scrolls the tabs.
  pages->UpDown()->Bouton(true)->click();
  EXPECT_EQ(pages->Barre()->PremierOnglet(), 1);
  // Tab 1 now starts at the bar's left edge, so the click at (5, 5) below must select it; without
  // the scroll taken into account that point would belong to tab 0.
  EXPECT_EQ(pages->Barre()->RectangleOnglet(1).left(), 0);
  // A click on the tab shown first selects it.
  QTest::mouseClick(pages->Barre(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(pages->currentIndex(), 1);
  // Room enough: the buttons go.
  pages->resize(1200, 150);
  // The control is visible, so resize delivers its event at once and the buttons are already gone
  // here. The scroll must return to 0, or the first tab would stay out of reach without buttons.
  EXPECT_EQ(pages->Support(), nullptr);
  EXPECT_EQ(pages->Barre()->PremierOnglet(), 0);
  pages->resize(200, 150);
  EXPECT_NE(pages->Support(), nullptr);
}

TEST_F(PagesEssai, CouleursDeLaSkinEtPlanches) {
  TQSbsSkinData skin;
  skin.Charger(TSkinPack::DossierSkinCommun());
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  TQSbsSkinPageControl* pages = Creer(4);
  // Given to the form after the control was made, so this also checks that a skin change reaches
  // existing children.
  Fiche.SetQSSkinData(&skin);
  const TJeuxCouleurs& olive = skin.SkinJeuxCouleurs();
  ASSERT_EQ(pages->GetQSSkinData(), &skin);
  EXPECT_EQ(pages->CouleurFond(), olive.CouleurLight);
  EXPECT_EQ(pages->CouleurOngletSurvole(), olive.CouleurMoyen1);
  EXPECT_EQ(pages->CouleurOngletActif(), olive.CouleurFoncee);
  EXPECT_EQ(pages->CouleurTexteActifInactif(), olive.CouleurMoyen1);
  EXPECT_EQ(pages->CouleurTexteInactif(), olive.CouleurFoncee);
  EXPECT_EQ(pages->Arrondi()->CouleurBordure()->CouleurActive(), olive.CouleurFoncee);
  EXPECT_EQ(pages->Arrondi()->CouleurBordure()->CouleurInactive(), olive.CouleurFoncee);
  // The page area: filled, framed by the outline; the sheet in the background colour.
  const QImage image = test::CaptureWidget(*pages);
  const QRect barre = pages->Barre()->geometry();
  // Halfway down the page area, below the tabs: columns 0 and 1 are the outline's two border
  // pixels, and the middle column falls on the sheet.
  const int y = (barre.bottom() + pages->height()) / 2;
  EXPECT_EQ(test::CouleurPixel(image, 0, y), olive.CouleurFoncee);
  EXPECT_EQ(test::CouleurPixel(image, 1, y), olive.CouleurFoncee);
  EXPECT_EQ(test::CouleurPixel(image, pages->width() / 2, y), olive.CouleurLight);
  // Tabs not active in the hot-tab colour.
  EXPECT_EQ(test::CouleurPixel(test::CaptureWidget(*pages->Barre()), pages->Barre()->RectangleOnglet(2).left() + 1, 1),
            olive.CouleurMoyen1);

  // The sheets: tabs on each side, hot, active, focused, disabled; QSMode False.
  TStyleSkin style;
  for (const char* nomJeu : {"Olive", "Caramel"}) {
    skin.SetSkinJeuxCouleurs(JeuNommePages(nomJeu));
    test::TPlancheContact planche(QStringLiteral("PageOnglets%1").arg(QLatin1String(nomJeu)), 3);
    struct Cas {
      const char* Libelle;
      QTabWidget::TabPosition Position;
      bool Focus, QSMode;
    };
    for (const Cas& c : {Cas{"haut, focus", QTabWidget::North, true, true}, Cas{"bas", QTabWidget::South, false, true},
                         Cas{"gauche", QTabWidget::West, true, true}, Cas{"droite", QTabWidget::East, false, true},
                         Cas{"style (QSMode faux)", QTabWidget::North, false, false}}) {
      TQSbsSkinPageControl* p = Creer(4, QRect(0, 0, 320, 160));
      if (!c.QSMode) {  // the skin style draws the tabs
        // setStyle neither takes ownership of the style nor passes it to child widgets, hence the
        // loop over the children; p is deleted before the style goes out of scope.
        p->setStyle(&style);
        for (QWidget* enfant : p->findChildren<QWidget*>()) enfant->setStyle(&style);
      }
      p->setTabPosition(c.Position);
      p->SetQSMode(c.QSMode);
      p->Loaded();
      // Tab 1 active, tab 2 hot (mouse move below), tab 3 disabled and tab 0 plain put the four
      // states in one picture.
      p->setCurrentIndex(1);
      p->Feuille(3)->setEnabled(false);
      // Taking the skin off and giving it back runs the colour change on p, which was made after
      // the form had received its skin.
      Fiche.SetQSSkinData(nullptr);
      Fiche.SetQSSkinData(&skin);
      if (c.Focus) p->Barre()->setFocus(Qt::TabFocusReason);
      QTest::mouseMove(p->Barre(), QPoint(1, 1));  // a move, wherever the mouse was
      QTest::mouseMove(p->Barre(), p->Barre()->RectangleOnglet(2).center());
      planche.Ajouter(QString::fromUtf8(c.Libelle), *p);
      delete p;
    }
    TQSbsSkinPageControl* defile = Creer(8, QRect(0, 0, 260, 120));
    planche.Ajouter(QStringLiteral("défilement"), *defile);
    delete defile;
    EXPECT_FALSE(planche.Enregistrer(cSuitePages).isEmpty());
  }
  // Without skin data.
  Fiche.SetQSSkinData(nullptr);
  test::TPlancheContact sans(QStringLiteral("PageOngletsSansSkin"), 2);
  TQSbsSkinPageControl* p = Creer(3, QRect(0, 0, 300, 120));
  p->setCurrentIndex(1);
  sans.Ajouter(QStringLiteral("sans skin"), *p);
  EXPECT_FALSE(sans.Enregistrer(cSuitePages).isEmpty());
}

}  // namespace
}  // namespace ks
