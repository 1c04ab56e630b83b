/*
 * Drives a rounded form through its interface and through simulated mouse and key events, and
 * checks geometry, hit codes, scaling, closing and the repaints of the title band. The fixture
 * gives each test a fresh form with its caption set; that form replaces the two system calls for
 * moving and resizing with records, so a press can be checked without the window really moving.
 * The band's repaint is posted, so a test that depends on it runs the event loop before it looks.
 * The last test adds a skinned form, its active and inactive looks, and a sheet of pictures of the
 * variants.
 */
#include "ecran/controles/FormeArrondie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QtTest/QTest>

#include "ecran/controles/BoutonImagePlat.h"
#include "ecran/controles/PanelTitre.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteForme = QStringLiteral("FormeArrondie");

// Records what the system would have been asked.
class FormeArrondieTrace : public TQSCustomFormArrondie {
 public:
  using TQSCustomFormArrondie::TQSCustomFormArrondie;
  int Deplacements = 0;
  std::vector<Qt::Edges> Retaillages;

 protected:
  // Answers as a platform that can move the window would, and only counts the request.
  bool DeplacerParSysteme() override {
    ++Deplacements;
    return true;
  }
  // Keeps the edges asked for, in order, so a test can check which edge a press was taken for.
  bool RetaillerParSysteme(Qt::Edges ABords) override {
    Retaillages.push_back(ABords);
    return true;
  }
};

// The caption is set before any test measures, because the band's height, and with it the client
// area, follows from the caption.
class FormeArrondieEssai : public test::TEssaiEcran {
 protected:
  FormeArrondieEssai() { Forme.SetCaption(QStringLiteral("Emploi du temps")); }
  // A point of the window from a point of the client area.
  QPoint Fenetre(int X, int Y) const { return Forme.ClientRect().topLeft() + QPoint(X, Y); }
  FormeArrondieTrace Forme;
};

TEST_F(FormeArrondieEssai, ValeursInitialesEtGeometrie) {
  EXPECT_EQ(Forme.size(), QSize(424, 211));
  EXPECT_EQ(Forme.Color(), TColor(0xF5F5F5));
  EXPECT_EQ(Forme.Arrondi()->RayonCourbure(), 8);
  EXPECT_EQ(Forme.Arrondi()->LargeurBordure(), 2u);
  EXPECT_EQ(Forme.Arrondi()->CouleurBordure()->CouleurActive(), TColor(0x737373));
  EXPECT_TRUE(Forme.Fermer());
  EXPECT_FALSE(Forme.Aide());
  EXPECT_FALSE(Forme.Maximiser());
  EXPECT_FALSE(Forme.Configuration());
  EXPECT_TRUE(Forme.windowFlags() & Qt::FramelessWindowHint);
  TQSCustomPanelTitre* barre = Forme.BarreDeTitre();
  EXPECT_EQ(barre->objectName(), QStringLiteral("_BarreDeTitre"));
  EXPECT_EQ(barre->Libelle()->Font().Color(), clWhite);
  // The band starts at (4, 4) and leaves 4 pixels on the right too: 424 - 8 = 416 wide.
  EXPECT_EQ(barre->geometry(), QRect(4, 4, 424 - 8, barre->height()));
  const int bande = barre->height() + 4;
  // The band takes its height plus a margin of 4 from the top of the client area; the 8 are
  // BorderWidth (4) on both sides.
  EXPECT_EQ(Forme.ClientRect(), QRect(4, 4 + bande, 424 - 8, 211 - 8 - bande));
  // The band follows the form's width.
  Forme.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Forme));
  Forme.resize(500, 300);
  EXPECT_EQ(barre->width(), 492);
  // The grip: the last scroll-bar extent of the client area grown by 2 × BorderWidth.
  const int extent = Forme.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Forme);
  // In client coordinates the grip reaches past the client area: at 500 wide the client is 492
  // wide and the grip ends at x = 500, which is 504 in the window, 4 pixels beyond its right edge.
  EXPECT_EQ(Forme.ZonePoignee(),
            QRect(Forme.ClientWidth() + 8 - extent, Forme.ClientHeight() + 8 - extent, extent, extent));
}

TEST_F(FormeArrondieEssai, AvecTitreGardeLaHauteurClienteEtBorderWidthSonMinimum) {
  // Both heights are taken with the band shown: hiding it must leave the first alone and take
  // exactly the band from the second, and showing it must bring both back.
  const int client = Forme.ClientHeight();
  const int exterieur = Forme.height();
  const int bande = Forme.BarreDeTitre()->height() + 4;
  Forme.SetAvecTitre(false);
  EXPECT_EQ(Forme.ClientHeight(), client);
  EXPECT_EQ(Forme.height(), exterieur - bande);
  EXPECT_TRUE(Forme.BarreDeTitre()->isHidden());
  EXPECT_EQ(Forme.ClientRect().top(), 4);
  // The client area now starts at y = 4, so y = 2 is outside it, and a form that is not resizeable
  // has no edge codes.
  EXPECT_EQ(Forme.CodeHitTest(QPoint(100, 2)), HTNOWHERE);
  Forme.SetAvecTitre(true);
  EXPECT_EQ(Forme.ClientHeight(), client);
  EXPECT_EQ(Forme.height(), exterieur);
  // LargeurBordure 2 + Round(8 × 0.3).
  Forme.SetBorderWidth(1);
  // Round(2.4) is 2, so the floor is 2 + 2 = 4 and the 1 asked for is raised to it; the 10 below
  // is above the floor and kept as it is.
  EXPECT_EQ(Forme.BorderWidth(), 4);
  Forme.SetBorderWidth(10);
  EXPECT_EQ(Forme.BorderWidth(), 10);
  EXPECT_EQ(Forme.ClientRect().left(), 10);
}

TEST_F(FormeArrondieEssai, CodeHitTest) {
  Forme.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Forme));
  Forme.resize(400, 300);
  Forme.SetMaximiser(true);
  TQSCustomPanelTitre* barre = Forme.BarreDeTitre();
  // A button's geometry is relative to the band, so the band's position is added to get the window
  // coordinates that CodeHitTest expects.
  const QPoint fermer = barre->pos() + barre->Bouton(TQSCustomPanelTitre::bFermer)->geometry().center();
  const QPoint bande = barre->pos() + QPoint(40, barre->height() / 2);
  // ZonePoignee answers in client coordinates; the shift by the client area's corner turns them
  // into window coordinates.
  const QRect grip = Forme.ZonePoignee().translated(Forme.ClientRect().topLeft());
  struct Cas {
    const char* Nom;
    bool Resizeable;
    QPoint Point;
    int Code;
  };
  // At 400 wide the client area spans x from 4 to 395, so x = 398 is nowhere on a fixed form and
  // the right edge on a resizeable one. The point (398, 298) lies near two edges and in the grip,
  // and the grip must win. The point (200, 1) is above the band, which starts at y = 4, hence the
  // top edge.
  const Cas cas[] = {
      {"client, fixe", false, QPoint(200, 150), HTCLIENT},
      {"bord droit, fixe", false, QPoint(398, 150), HTNOWHERE},
      {"grip, fixe", false, QPoint(398, 298), HTNOWHERE},
      {"bouton de la bande", false, fermer, HTBORDER},
      {"reste de la bande", false, bande, HTOBJECT},
      {"grip", true, grip.center(), HTBOTTOMRIGHT},
      {"grip près du bas", true, QPoint(398, 298), HTBOTTOMRIGHT},
      {"bas", true, QPoint(200, 298), HTBOTTOM},
      {"droite", true, QPoint(398, 150), HTRIGHT},
      {"haut sur la bande", true, QPoint(200, 1), HTTOP},
      {"gauche", true, QPoint(1, 150), HTLEFT},
      {"milieu, redimensionnable", true, QPoint(200, 150), HTCLIENT},
  };
  for (const Cas& c : cas) {
    // One form serves all the rows, so each row sets Resizeable itself and does not depend on the
    // row before it.
    Forme.SetResizeable(c.Resizeable);
    EXPECT_EQ(Forme.CodeHitTest(c.Point), c.Code) << c.Nom;
  }
  // The band hidden: no band codes, the edges measured from the client area.
  Forme.SetResizeable(true);
  Forme.SetAvecTitre(false);
  EXPECT_EQ(Forme.CodeHitTest(QPoint(200, 2)), HTTOP);
  EXPECT_EQ(Forme.CodeHitTest(QPoint(200, 20)), HTCLIENT);
  // The window lost the band's height just above, so the bottom is taken from height() and not
  // from the 300 set earlier.
  EXPECT_EQ(Forme.CodeHitTest(QPoint(200, Forme.height() - 2)), HTBOTTOM);
}

TEST_F(FormeArrondieEssai, AjusterAuMoniteur) {
  // The width gives 1200 × 100 div 1600 = 75 and the height 900 × 100 div 600 = 150; the smaller
  // one wins.
  EXPECT_EQ(TQSCustomFormArrondie::PourcentageAjustement(QSize(1200, 900), QSize(1600, 600)), 75);
  // The plain function may exceed 100; it is AjusterAuMoniteur that refuses to enlarge.
  EXPECT_EQ(TQSCustomFormArrondie::PourcentageAjustement(QSize(1200, 900), QSize(400, 300)), 300);
  Forme.resize(1600, 600);
  auto* enfant = new QWidget(&Forme);
  enfant->setGeometry(400, 200, 800, 100);
  EXPECT_EQ(Forme.AjusterAuMoniteur(QRect(0, 0, 1200, 900)), 75);
  EXPECT_EQ(Forme.size(), QSize(1200, 450));
  // Position and size are both scaled by 75 %: 400, 200, 800, 100 become 300, 150, 600, 75.
  EXPECT_EQ(enfant->geometry(), QRect(300, 150, 600, 75));
  // A form that fits is never enlarged.
  EXPECT_EQ(Forme.AjusterAuMoniteur(QRect(0, 0, 1200, 900)), 100);
  EXPECT_EQ(Forme.size(), QSize(1200, 450));
}

TEST_F(FormeArrondieEssai, EchapFermeDepuisUnEnfant) {
  auto* saisie = new QLineEdit(&Forme);
  saisie->setGeometry(Forme.ClientRect().adjusted(10, 10, -10, -100));
  Forme.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Forme));
  saisie->setFocus();
  // Ordinary keys must still reach the field: the application filter may take Escape but nothing
  // else.
  QTest::keyClicks(saisie, QStringLiteral("abc"));
  EXPECT_EQ(saisie->text(), QStringLiteral("abc"));
  // The key goes to the child and not to the form, so the closing relies on the filter and on
  // KeyPreview, which is on at creation.
  QTest::keyClick(saisie, Qt::Key_Escape);
  EXPECT_FALSE(Forme.isVisible());
}

TEST_F(FormeArrondieEssai, MajTitreRegroupeeEtSouris) {
  Forme.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Forme));
  // Runs the repaint that building and showing the form may have posted, so that the count below
  // starts from a settled state.
  QCoreApplication::processEvents();
  const int avant = Forme.NombreMajTitre();
  Forme.SetCaption(QStringLiteral("Salles"));
  Forme.SetAide(true);
  Forme.SetConfiguration(true);
  // The three setters have only posted their request; nothing is repainted before the event loop
  // turns.
  EXPECT_EQ(Forme.NombreMajTitre(), avant);
  QCoreApplication::processEvents();
  EXPECT_EQ(Forme.NombreMajTitre(), avant + 1);

  // A click on a flat button of the band reaches it; a press elsewhere moves.
  int fermetures = 0;
  Forme.OnBoutonFermerTitreClick = [&](QWidget*) { ++fermetures; };
  int configurations = 0;
  Forme.OnBoutonConfigutationTitreClick = [&](QWidget*) { ++configurations; };
  TQSCustomPanelTitre* barre = Forme.BarreDeTitre();
  TQSFlatBoutonImage* bouton = barre->Bouton(TQSCustomPanelTitre::bConfiguration);
  QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(9, 9));
  EXPECT_EQ(configurations, 1);
  // The button keeps its click: had the press reached the band as well, it would have counted as a
  // move.
  EXPECT_EQ(Forme.Deplacements, 0);
  QTest::mousePress(barre, Qt::LeftButton, {}, QPoint(30, barre->height() / 2));
  QTest::mouseRelease(barre, Qt::LeftButton, {}, QPoint(30, barre->height() / 2));
  EXPECT_EQ(Forme.Deplacements, 1);
  // A press on an edge of a resizeable form resizes it.
  Forme.SetResizeable(true);
  // Two pixels from the right side at mid height is inside the right edge only, away from the grip
  // and the band.
  QTest::mousePress(&Forme, Qt::LeftButton, {}, QPoint(Forme.width() - 2, Forme.height() / 2));
  QTest::mouseRelease(&Forme, Qt::LeftButton, {}, QPoint(Forme.width() - 2, Forme.height() / 2));
  ASSERT_EQ(Forme.Retaillages.size(), 1u);
  EXPECT_EQ(Forme.Retaillages[0], Qt::RightEdge);

  // A double click maximises only with the flag.
  const QPoint point(30, barre->height() / 2);
  // What the system sends: press, release, press, double click, release.
  const auto doubleClic = [&] {
    QTest::mouseClick(barre, Qt::LeftButton, {}, point);
    QTest::mousePress(barre, Qt::LeftButton, {}, point);
    QTest::mouseDClick(barre, Qt::LeftButton, {}, point);
    QTest::mouseRelease(barre, Qt::LeftButton, {}, point);
  };
  doubleClic();
  EXPECT_FALSE(Forme.windowState() & Qt::WindowMaximized);
  Forme.SetMaximiser(true);
  Forme.SetDblClickTitreMaximiser(true);
  doubleClic();
  EXPECT_TRUE(Forme.windowState() & Qt::WindowMaximized);
  // The change of window state only posts the band's repaint, and it is that repaint which swaps
  // the maximise and restore buttons.
  QCoreApplication::processEvents();
  EXPECT_TRUE(barre->Bouton(TQSCustomPanelTitre::bMaximiser)->isHidden());
  EXPECT_FALSE(barre->Bouton(TQSCustomPanelTitre::bRestaurer)->isHidden());
  doubleClic();
  EXPECT_FALSE(Forme.windowState() & Qt::WindowMaximized);

  QTest::mouseClick(barre->Bouton(TQSCustomPanelTitre::bFermer), Qt::LeftButton, {}, QPoint(9, 9));
  EXPECT_EQ(fermetures, 1);
  EXPECT_FALSE(Forme.isVisible());
}

TEST_F(FormeArrondieEssai, AideSansIdentifiantRetombeSurLEvenement) {
  int aides = 0;
  Forme.SetAide(true);
  Forme.BarreDeTitre()->Bouton(TQSCustomPanelTitre::bAide);
  Forme.SetIdentifiantAide(QStringLiteral("fiche.salles"));
  // No IMonsieurBrindel registered: no hint, the form's event.
  EXPECT_EQ(Forme.BarreDeTitre()->HintBoutonAide(), QString());
  // Clicked with no handler set, the button must do nothing; the same click counts once the
  // handler is there.
  QTest::mouseClick(Forme.BarreDeTitre()->Bouton(TQSCustomPanelTitre::bAide), Qt::LeftButton, {}, QPoint(9, 9));
  EXPECT_EQ(aides, 0);
  Forme.OnBoutonAideTitreClick = [&](QWidget*) { ++aides; };
  QTest::mouseClick(Forme.BarreDeTitre()->Bouton(TQSCustomPanelTitre::bAide), Qt::LeftButton, {}, QPoint(9, 9));
  EXPECT_EQ(aides, 1);
}

TEST_F(FormeArrondieEssai, FormeSkinneeEtActivation) {
  // Declared before the forms, so it is destroyed after them: they keep a pointer to it.
  TQSbsSkinData skin;
  // The first set given to a skin is the one its pictures count as drawn in; the second is the one
  // the form must show.
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  TQSSkinFormArrondie forme;
  int postInit = 0;
  forme.OnPostInitSkinData = [&](TQSbsSkinData* ASender) {
    EXPECT_EQ(ASender, &skin);
    ++postInit;
  };
  forme.SetCaption(QStringLiteral("Dialogue"));
  forme.SetQSSkinData(&skin);
  EXPECT_EQ(postInit, 1);
  EXPECT_EQ(forme.Color(), JeuCouleursCaramel().CouleurLight);
  EXPECT_EQ(forme.Arrondi()->CouleurBordure()->CouleurActive(), JeuCouleursCaramel().CouleurFoncee);
  EXPECT_EQ(forme.minimumSize(), QSize(100, 100));
  // Shows that the skinned form put its own kind of band in place of the base's; the test stops
  // here otherwise, since the pointer is used below.
  auto* barre = dynamic_cast<TQSSkinPanelTitreDlg*>(forme.BarreDeTitre());
  ASSERT_TRUE(barre);

  test::TPlancheContact planche(QStringLiteral("Formes"), 2);
  forme.show();
  forme.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
  EXPECT_TRUE(barre->Active());
  planche.Ajouter(QStringLiteral("skinnée active"), forme);
  // A second window, which takes the activation away from the first; the first one's band must
  // then turn inactive.
  TQSSkinFormArrondie autre;
  autre.show();
  autre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
  EXPECT_FALSE(barre->Active());
  planche.Ajouter(QStringLiteral("skinnée inactive"), forme);

  // This is the fixture's plain form, Forme, not the skinned forme declared above: the two names
  // differ only by case.
  Forme.resize(300, 160);
  planche.Ajouter(QStringLiteral("avec titre"), Forme);
  Forme.SetResizeable(true);
  Forme.SetMaximiser(true);
  Forme.SetAide(true);
  planche.Ajouter(QStringLiteral("redimensionnable, boutons"), Forme);
  Forme.SetAvecTitre(false);
  planche.Ajouter(QStringLiteral("sans titre"), Forme);
  EXPECT_FALSE(planche.Enregistrer(cSuiteForme).isEmpty());
}

}  // namespace
}  // namespace ks
