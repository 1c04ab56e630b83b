/*
 * Checks the speed button at three levels: the pure layout function against worked coordinates,
 * the widget's behaviour through simulated mouse and keyboard input, and its painting through
 * pixels read from captures. BandeGlyphes supplies the pictures and a fixture supplies a 300 × 200
 * window to parent the buttons; a derived fixture adds one opaque button with a distinct colour
 * for each state. Tests that send input show the window and wait for it first, since events and
 * focus depend on that. The glyph cache is shared by the buttons, so its tests rely on the order
 * in which buttons are destroyed.
 */
#include "ecran/controles/BoutonRapide.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

using test::CouleurPixel;

const QString cSuiteBouton = QStringLiteral("BoutonRapide");

// A strip of ANombre slices of ACote pixels, olive (the transparent colour)
// with a black square of 4 pixels at (4, 4) of each slice, the slice's own
// colour at its (1, 1).
QImage BandeGlyphes(int ALargeur, int AHauteur, int ANombre = 1, const std::vector<QRgb>& ACouleurs = {}) {
  QImage image(ALargeur, AHauteur, QImage::Format_ARGB32);
  image.fill(qRgb(0x80, 0x80, 0x00));
  // The slice width falls back to the whole width when ANombre is 0 or less, which avoids a
  // division by zero; the loop below then draws nothing and the strip stays plain olive.
  const int tranche = ANombre > 0 ? ALargeur / ANombre : ALargeur;
  for (int i = 0; i < ANombre; ++i) {
    for (int y = 4; y < 8 && y < AHauteur; ++y) {
      // Stopping at the slice's width and the picture's height keeps the square out of the next
      // slice and setPixel inside the image, so small pictures are accepted.
      for (int x = 4; x < 8 && x < tranche; ++x) image.setPixel(i * tranche + x, y, qRgb(0, 0, 0));
    }
    // ACouleurs may be shorter than ANombre: a slice without a colour keeps olive at its (1, 1).
    // The pixel lies outside the black square, so it identifies the slice without touching the
    // shape.
    if (size_t(i) < ACouleurs.size()) image.setPixel(i * tranche + 1, 1, ACouleurs[size_t(i)]);
  }
  return image;
}

// Fiche is a member, so it outlives the buttons a test puts on its stack: they leave their parent
// before it goes. Buttons made with new are deleted by Fiche as its children, and a test must not
// delete them again.
class BoutonRapideEssai : public test::TEssaiEcran {
 protected:
  BoutonRapideEssai() { Fiche.resize(300, 200); }
  QWidget Fiche;
};

TEST_F(BoutonRapideEssai, NombreDeGlyphesSelonLesProportions) {
  struct Cas {
    int Largeur, Hauteur, NumGlyphsAvant, Attendu;
  };
  // Width over height decides: 64 / 16 = 4 and 48 / 16 = 3 are taken; 80 / 16 = 5 is a whole ratio
  // above 4 and gives 1; 16 / 16 = 1 replaces the earlier 4. 20 is no multiple of 16, so the 3 set
  // before stays.
  const Cas cas[] = {
      {64, 16, 1, 4}, {80, 16, 1, 1}, {48, 16, 1, 3}, {16, 16, 4, 1}, {20, 16, 3, 3},  // not a multiple: kept
  };
  for (const Cas& c : cas) {
    TZolSpeedButton bouton(&Fiche);
    // The count goes in before the picture, because SetGlyph may replace it; set afterwards, it
    // would hide what the proportions gave.
    bouton.SetNumGlyphs(c.NumGlyphsAvant);
    bouton.SetGlyph(BandeGlyphes(c.Largeur, c.Hauteur));
    EXPECT_EQ(bouton.NumGlyphs(), c.Attendu) << c.Largeur << " x " << c.Hauteur;
  }
  TZolSpeedButton bouton(&Fiche);
  // On a new button the count is 1, so 1 after this call shows that 0 was ignored.
  bouton.SetNumGlyphs(0);
  EXPECT_EQ(bouton.NumGlyphs(), 1);
  bouton.SetNumGlyphs(9);
  EXPECT_EQ(bouton.NumGlyphs(), 4);
  // An empty picture draws nothing and keeps the count.
  bouton.SetGlyph(QImage());
  EXPECT_TRUE(bouton.Glyph().isNull());
  EXPECT_EQ(bouton.NumGlyphs(), 4);
  EXPECT_TRUE(bouton.Disposition().Texte.isNull());
}

TEST_F(BoutonRapideEssai, GroupeEtAllowAllUp) {
  TZolSpeedButton a(&Fiche), b(&Fiche), c(&Fiche), seul(&Fiche);
  TZolSpeedButton autreGroupe(&Fiche);
  int x = 0;
  // A step of 30 pixels leaves a gap between buttons 22 wide at creation, so that a click at a
  // button's centre cannot land on its neighbour.
  for (TZolSpeedButton* bouton : {&a, &b, &c, &seul, &autreGroupe}) {
    bouton->move(x, 0);
    x += 30;
  }
  for (TZolSpeedButton* bouton : {&a, &b, &c}) bouton->SetGroupIndex(1);
  autreGroupe.SetGroupIndex(2);
  // The group must be set first: with GroupIndex still 0 the button would refuse to go down, and
  // the later check on the other group would prove nothing.
  autreGroupe.SetDown(true);
  int clics = 0;
  b.OnClick = [&](QWidget*) { ++clics; };
  Fiche.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fiche));

  QTest::mouseClick(&a, Qt::LeftButton);
  EXPECT_TRUE(a.Down());
  EXPECT_EQ(a.Etat(), TZoLButtonState::bsExclusive);
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(clics, 1);
  EXPECT_TRUE(b.Down());
  EXPECT_FALSE(a.Down());
  EXPECT_EQ(a.Etat(), TZoLButtonState::bsUp);
  EXPECT_TRUE(autreGroupe.Down()) << "another group is left alone";
  // Down, without AllowAllUp: neither a click nor Down false puts it up.
  QTest::mouseClick(&b, Qt::LeftButton);
  // The click still counts although the state does not change: OnClick fires for a button that its
  // group keeps down.
  EXPECT_EQ(clics, 2);
  EXPECT_TRUE(b.Down());
  b.SetDown(false);
  EXPECT_TRUE(b.Down());
  EXPECT_EQ(b.Etat(), TZoLButtonState::bsExclusive);
  // AllowAllUp is shared by the group.
  a.SetAllowAllUp(true);
  EXPECT_TRUE(b.AllowAllUp());
  EXPECT_TRUE(c.AllowAllUp());
  // With AllowAllUp received from a, the same click that left b down above now puts it up, and no
  // button of group 1 replaces it.
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(a.Down());
  // Without group a button is always up.
  seul.SetDown(true);
  EXPECT_FALSE(seul.Down());
  QTest::mousePress(&seul, Qt::LeftButton);
  // Held by the mouse is a matter of Etat alone: Down stays false for a button without group,
  // whatever the press does to its look.
  EXPECT_EQ(seul.Etat(), TZoLButtonState::bsDown);
  // The position is in the button's own coordinates; x = 200 is far beyond its width of 22. The
  // press is still in force, which is why coming back to (3, 3) lowers the button again without a
  // new press.
  QTest::mouseMove(&seul, QPoint(200, 5));
  EXPECT_EQ(seul.Etat(), TZoLButtonState::bsUp) << "dragged out";
  QTest::mouseMove(&seul, QPoint(3, 3));
  EXPECT_EQ(seul.Etat(), TZoLButtonState::bsDown) << "back in";
  QTest::mouseRelease(&seul, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(seul.Etat(), TZoLButtonState::bsUp);
}

TEST_F(BoutonRapideEssai, DoubleClicSeulementEnfonce) {
  TZolSpeedButton bouton(&Fiche);
  int doubles = 0;
  bouton.OnDblClick = [&](QWidget*) { ++doubles; };
  Fiche.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fiche));
  QTest::mouseDClick(&bouton, Qt::LeftButton);
  EXPECT_EQ(doubles, 0) << "a button without group is never down";
  bouton.SetGroupIndex(3);
  bouton.SetDown(true);
  // The clicks that make up the double click leave the button down, since AllowAllUp is false; it
  // is therefore still down when the double click is handled, and OnDblClick fires once.
  QTest::mouseDClick(&bouton, Qt::LeftButton);
  EXPECT_EQ(doubles, 1);
  EXPECT_TRUE(bouton.Down());
}

TEST_F(BoutonRapideEssai, EntreeEtEchapSansModificateur) {
  auto* saisie = new QLineEdit(&Fiche);
  auto* valider = new TZolSpeedButton(&Fiche);
  auto* annuler = new TZolSpeedButton(&Fiche);
  valider->move(0, 40);
  annuler->move(40, 40);
  valider->SetDefault(true);
  annuler->SetCancel(true);
  int validations = 0, annulations = 0;
  valider->OnClick = [&](QWidget*) { ++validations; };
  annuler->OnClick = [&](QWidget*) { ++annulations; };
  Fiche.show();
  Fiche.activateWindow();
  // Being active is required here, not just exposed: keyboard focus goes to a widget of the active
  // window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Fiche));
  saisie->setFocus();

  // The keys are sent to the line edit, which has the focus, and never to the buttons, so a count
  // that moves proves that the window's keys reach them from elsewhere. With a modifier neither
  // count may move.
  for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    QTest::keyClick(saisie, Qt::Key_Return, m);
    QTest::keyClick(saisie, Qt::Key_Escape, m);
  }
  EXPECT_EQ(validations, 0);
  EXPECT_EQ(annulations, 0);
  QTest::keyClick(saisie, Qt::Key_Return);
  // Key_Return is the main Enter key and Key_Enter the keypad's; both must click the Default
  // button, hence 2.
  QTest::keyClick(saisie, Qt::Key_Enter);
  EXPECT_EQ(validations, 2);
  QTest::keyClick(saisie, Qt::Key_Escape);
  EXPECT_EQ(annulations, 1);
  valider->setEnabled(false);
  QTest::keyClick(saisie, Qt::Key_Return);
  EXPECT_EQ(validations, 2) << "a disabled button takes no key";

  // The accelerator.
  annuler->SetCaption(QStringLiteral("&Quitter"));
  // One click came from Escape and this one comes from Alt+Q, the letter after "&", which makes 2.
  QTest::keyClick(&Fiche, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(annulations, 2);
}

TEST_F(BoutonRapideEssai, LeResultatModalPrecedeOnClick) {
  QDialog dialogue;
  auto* bouton = new TZolSpeedButton(&dialogue);
  bouton->SetModalResult(1);
  // -1 is neither a new dialog's result (0) nor the button's (1). Reading 1 inside OnClick thus
  // proves both that the handler ran and that the result was already set by then.
  int vu = -1;
  bouton->OnClick = [&](QWidget*) { vu = dialogue.result(); };
  // show() returns at once, where exec() would block the test before it could click.
  dialogue.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
  QTest::mouseClick(bouton, Qt::LeftButton);
  EXPECT_EQ(vu, 1);
  EXPECT_EQ(dialogue.result(), 1);
  EXPECT_FALSE(dialogue.isVisible()) << "a result closes the dialog";
}

// Every caption measures 30 × 10 in these cases.
QSize Mesure30x10(const QString&, int) { return {30, 10}; }

// The cases not worked out below follow the same sums. Centred across the free axis: picture (40 -
// 16 + 1) div 2 = 12, caption (40 - 10 + 1) div 2 = 15. On the right, the caption starts at 100 -
// 3 - 30 = 67 and the picture at 67 - 4 - 16 = 47. At the bottom, the caption starts at 40 - 3 -
// 10 = 27 and the picture at 27 - 4 - 16 = 7.
TEST(DispositionBoutonRapide, Table) {
  struct Cas {
    const char* Nom;
    TZoLButtonLayout Layout;
    TZoLButtonAlign GlyphAlign, CaptionAlign;
    int GHM, GVM, CHM, CVM, Spacing;
    bool Texte;
    QPoint Glyphe;
    QRect Attendu;
  };
  using L = TZoLButtonLayout;
  using A = TZoLButtonAlign;
  // W 100, H 40, a 16 × 16 picture, a 30 × 10 caption.
  const Cas cas[] = {
      // Grouped, centred: g = (100 - (4 + 16 + 30) + 1) div 2 = 25.
      {"gauche, centre", L::blGlyphLeft, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, true, {25, 12}, {45, 15, 30, 10}},
      {"droite, centre", L::blGlyphRight, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, true, {59, 12}, {25, 15, 30, 10}},
      // Vertical: g = (40 - (4 + 16 + 10) + 1) div 2 = 5.
      {"haut, centre", L::blGlyphTop, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, true, {42, 5}, {35, 25, 30, 10}},
      {"bas, centre", L::blGlyphBottom, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, true, {42, 19}, {35, 5, 30, 10}},
      {"centre", L::blGlyphCenter, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, true, {42, 12}, {35, 15, 30, 10}},
      // Spacing -1: g = (100 - 46) / 3 = 18, a = the caption's horizontal margin.
      {"espacement -1", L::blGlyphLeft, A::baCenter, A::baCenter, 2, 2, 6, 2, -1, true, {18, 12}, {40, 15, 30, 10}},
      // Grouped to the left: the picture, first, at its margin.
      {"groupe a gauche", L::blGlyphLeft, A::baLeft, A::baLeft, 5, 0, 3, 0, 4, true, {5, 12}, {25, 15, 30, 10}},
      // Grouped to the right: the text, last, at W - its margin.
      {"groupe a droite", L::blGlyphLeft, A::baRight, A::baRight, 5, 0, 3, 0, 4, true, {47, 12}, {67, 15, 30, 10}},
      {"groupe en bas", L::blGlyphTop, A::baBottom, A::baBottom, 0, 2, 0, 3, 4, true, {42, 7}, {35, 27, 30, 10}},
      // No caption: the picture alone, centred.
      {"sans texte", L::blGlyphLeft, A::baCenter, A::baCenter, -1, -1, -1, -1, 4, false, {42, 12}, {}},
  };
  for (const Cas& c : cas) {
    TEntreeDispositionBouton e;
    e.Taille = {100, 40};
    e.Glyphe = {16, 16};
    e.Caption = c.Texte ? QStringLiteral("Texte") : QString();
    e.Layout = c.Layout;
    e.GlyphAlign = c.GlyphAlign;
    e.CaptionAlign = c.CaptionAlign;
    e.GlyphHorizMargin = c.GHM;
    e.GlyphVertMargin = c.GVM;
    e.CaptionHorizMargin = c.CHM;
    e.CaptionVertMargin = c.CVM;
    e.Spacing = c.Spacing;
    // A fixed measure takes fonts out of the sums, so the expected coordinates hold on any
    // machine.
    e.Mesurer = Mesure30x10;
    const TDispositionBouton d = DisposerBoutonRapide(e);
    EXPECT_EQ(d.Glyphe, c.Glyphe) << c.Nom;
    EXPECT_EQ(d.Texte, c.Attendu) << c.Nom;
  }
}

TEST(DispositionBoutonRapide, ImageAGaucheTexteADroiteQuelQueSoitLeLayout) {
  using L = TZoLButtonLayout;
  for (L layout : {L::blGlyphLeft, L::blGlyphRight, L::blGlyphTop, L::blGlyphBottom, L::blGlyphCenter}) {
    TEntreeDispositionBouton e;
    e.Taille = {100, 40};
    e.Glyphe = {16, 16};
    e.Caption = QStringLiteral("Texte");
    e.Layout = layout;
    e.GlyphAlign = TZoLButtonAlign::baLeft;
    e.CaptionAlign = TZoLButtonAlign::baRight;
    e.GlyphHorizMargin = 3;
    e.CaptionHorizMargin = 5;
    e.Mesurer = Mesure30x10;
    const TDispositionBouton d = DisposerBoutonRapide(e);
    // The picture hugs the left margin; the caption's box is B, from past
    // the picture's band (3 + 4 + 16) to W - 5, where a right-justified
    // caption hugs the right margin.
    EXPECT_EQ(d.Glyphe, QPoint(3, 12)) << int(layout);
    EXPECT_EQ(d.Texte.left(), 23) << int(layout);
    // QRect::right() is left + width - 1, the last column inside the box; adding 1 gives the edge,
    // 100 - 5 = 95. The box is thus 72 wide, more than the 30 measured.
    EXPECT_EQ(d.Texte.right() + 1, 95) << int(layout);
    EXPECT_EQ(d.Texte.top(), 15) << int(layout);
  }
}

TEST(DispositionBoutonRapide, DroiteAGaucheInverseGaucheEtDroite) {
  TEntreeDispositionBouton e;
  e.Taille = {100, 40};
  e.Glyphe = {16, 16};
  e.Caption = QStringLiteral("Texte");
  e.Mesurer = Mesure30x10;
  e.DroiteAGauche = true;
  // Layout is still blGlyphLeft; mirrored, it gives the picture's place of the "droite, centre"
  // case: 25 + 30 + 4 = 59.
  EXPECT_EQ(DisposerBoutonRapide(e).Glyphe, QPoint(59, 12));
}

TEST(DispositionBoutonRapide, TexteLimiteALaPlaceDisponible) {
  TEntreeDispositionBouton e;
  e.Taille = {40, 20};
  e.Glyphe = {16, 16};
  e.Caption = QStringLiteral("Un long texte");
  e.GlyphHorizMargin = 2;
  e.CaptionHorizMargin = 2;
  // The measure ignores the width it is offered and answers 200, so the limit can come only from
  // the layout function itself.
  e.Mesurer = [](const QString&, int) { return QSize(200, 10); };
  // 40 - 2 - 2 - 4 - 16.
  EXPECT_EQ(DisposerBoutonRapide(e).Texte.width(), 16);
}

class BoutonRapideDessinEssai : public BoutonRapideEssai {
 protected:
  BoutonRapideDessinEssai() {
    Bouton = new TZolSpeedButton(&Fiche);
    Bouton->resize(40, 30);
    // A button is transparent at creation and would not paint its state's colour, which the pixel
    // checks read.
    Bouton->SetTransparent(false);
    Bouton->SetBevelOuterLightColor(clYellow);
    Bouton->SetBevelOuterShadowColor(clNavy);
    Bouton->SetColorBtnUp(clSilver);
    Bouton->SetColorBtnDown(clAqua);
    Bouton->SetColorBtnExclusive(clLime);
    Bouton->SetColorBtnDisabled(clGray);
  }
  QImage Capture() { return test::CaptureWidget(*Bouton); }
  TZolSpeedButton* Bouton;
};

TEST_F(BoutonRapideDessinEssai, CadresEtFondsDesEtats) {
  Fiche.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fiche));
  test::TPlancheContact planche(QStringLiteral("etats"), 4);
  // Up: raised, white then the outer light at the top-left.
  QImage image = Capture();
  planche.Ajouter(QStringLiteral("haut"), image.scaled(image.size() * 3));
  // From the corner inwards: the border at (0, 0), the outer bevel at (1, 1), the fill at the
  // centre. The opposite corner mirrors this at (39, 29) and (38, 28), and lowering the button
  // swaps the light and dark sides.
  EXPECT_EQ(CouleurPixel(image, 0, 0), clWhite);
  EXPECT_EQ(CouleurPixel(image, 39, 29), clBlack);
  EXPECT_EQ(CouleurPixel(image, 1, 1), clYellow);
  EXPECT_EQ(CouleurPixel(image, 38, 28), clNavy);
  EXPECT_EQ(CouleurPixel(image, 20, 15), clSilver);
  // Held by the mouse: lowered, the down colour.
  QTest::mousePress(Bouton, Qt::LeftButton);
  image = Capture();
  planche.Ajouter(QStringLiteral("enfonce"), image.scaled(image.size() * 3));
  EXPECT_EQ(CouleurPixel(image, 0, 0), clBlack);
  EXPECT_EQ(CouleurPixel(image, 39, 29), clWhite);
  EXPECT_EQ(CouleurPixel(image, 1, 1), clNavy);
  EXPECT_EQ(CouleurPixel(image, 38, 28), clYellow);
  EXPECT_EQ(CouleurPixel(image, 20, 15), clAqua);
  QTest::mouseRelease(Bouton, Qt::LeftButton);
  // Down in a group.
  Bouton->SetGroupIndex(1);
  Bouton->SetDown(true);
  image = Capture();
  planche.Ajouter(QStringLiteral("exclusif"), image.scaled(image.size() * 3));
  EXPECT_EQ(CouleurPixel(image, 0, 0), clBlack);
  EXPECT_EQ(CouleurPixel(image, 20, 15), clLime);
  // AllowAllUp has to come first, or Down false would be ignored and the button would stay down,
  // with a lowered frame.
  Bouton->SetAllowAllUp(true);
  Bouton->SetDown(false);
  // Disabled.
  Bouton->setEnabled(false);
  image = Capture();
  planche.Ajouter(QStringLiteral("desactive"), image.scaled(image.size() * 3));
  EXPECT_EQ(CouleurPixel(image, 20, 15), clGray);
  EXPECT_EQ(CouleurPixel(image, 0, 0), clWhite);
  Bouton->setEnabled(true);
  // Flat: no frame until the mouse is over it.
  Bouton->SetFlat(true);
  image = Capture();
  planche.Ajouter(QStringLiteral("plat"), image.scaled(image.size() * 3));
  // Without a frame the fill reaches the very corner, so the up colour appears where the border
  // was.
  EXPECT_EQ(CouleurPixel(image, 0, 0), clSilver);
  QTest::mouseMove(Bouton, QPoint(5, 5));
  EXPECT_TRUE(Bouton->SourisDedans());
  image = Capture();
  planche.Ajouter(QStringLiteral("plat, survole"), image.scaled(image.size() * 3));
  EXPECT_EQ(CouleurPixel(image, 0, 0), clWhite);
  // Two bevels and no border.
  Bouton->SetFlat(false);
  Bouton->SetBorderStyle(TBorderStyle::bsNone);
  Bouton->SetBevelOuterWidth(2);
  Bouton->SetBevelInnerWidth(2);
  Bouton->SetBevelInnerLightColor(clFuchsia);
  Bouton->SetBevelInnerShadowColor(clMaroon);
  image = Capture();
  planche.Ajouter(QStringLiteral("deux biseaux"), image.scaled(image.size() * 3));
  EXPECT_EQ(CouleurPixel(image, 0, 0), clYellow);
  EXPECT_EQ(CouleurPixel(image, 1, 1), clYellow);
  // Each bevel is 2 pixels wide and there is no border: the outer one covers 0 and 1, the inner
  // one 2 and 3. At the far corner the inner shadow ends at 40 - 1 - 2 = 37 across and 30 - 1 - 2
  // = 27 down.
  EXPECT_EQ(CouleurPixel(image, 2, 2), clFuchsia);
  EXPECT_EQ(CouleurPixel(image, 37, 27), clMaroon);
  EXPECT_EQ(CouleurPixel(image, 39, 29), clNavy);
  planche.Enregistrer(cSuiteBouton);
}

TEST_F(BoutonRapideDessinEssai, ImagesDesEtatsEtCacheCommun) {
  Bouton->resize(30, 30);
  Bouton->SetBevelOuterWidth(1);
  // The disabled fill is made equal to the up fill, so the background checks expect silver in both
  // states.
  Bouton->SetColorBtnDisabled(clSilver);
  // Up red, disabled blue at (1, 1) of each slice.
  Bouton->SetGlyph(BandeGlyphes(32, 16, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)}));
  EXPECT_EQ(Bouton->NumGlyphs(), 2);
  Fiche.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fiche));
  // This position serves for the whole test: the later 16 × 16 picture has the same slice size as
  // the 32 × 16 strip of 2, and neither the up nor the disabled state moves the picture.
  const QPoint g = Bouton->Disposition().Glyphe;
  QImage image = Capture();
  EXPECT_EQ(CouleurPixel(image, g.x() + 1, g.y() + 1), clRed);
  EXPECT_EQ(CouleurPixel(image, g.x() + 4, g.y() + 4), clBlack);
  EXPECT_EQ(CouleurPixel(image, g.x() + 10, g.y() + 10), clSilver) << "the transparent colour is not drawn";
  Bouton->setEnabled(false);
  image = Capture();
  EXPECT_EQ(CouleurPixel(image, g.x() + 1, g.y() + 1), clBlue) << "the disabled slice";
  // One slice only: the disabled picture is embossed from the up one.
  Bouton->SetGlyph(BandeGlyphes(16, 16));
  image = Capture();
  // The black square covers 4 to 7, so its shadow is seen at (4, 4); the highlight, one pixel
  // further, covers 5 to 8 and shows alone at (8, 8). ColorToRGB turns the system colours into the
  // plain values a pixel holds.
  EXPECT_EQ(CouleurPixel(image, g.x() + 4, g.y() + 4), ColorToRGB(clBtnShadow)) << "the shadow in place";
  EXPECT_EQ(CouleurPixel(image, g.x() + 8, g.y() + 8), ColorToRGB(clBtnHighlight)) << "the highlight offset by (1, 1)";
  EXPECT_EQ(CouleurPixel(image, g.x() + 1, g.y() + 1), clSilver);

  // Two buttons with pictures of one size share one list; the last one freed
  // takes the list with it.
  const int listesAvant = NombreListesGlyphes();
  {
    // 12 × 12 differs from the 16 × 16 slices of Bouton, whose list is already counted in
    // listesAvant; these two buttons therefore need a list of their own.
    TZolSpeedButton a(&Fiche), b(&Fiche);
    a.SetGlyph(BandeGlyphes(12, 12));
    b.SetGlyph(BandeGlyphes(12, 12));
    a.repaint();
    b.repaint();
    // A child created after its window was shown is still hidden; grab() renders it all the same,
    // and that painting builds its picture.
    a.grab();
    b.grab();
    EXPECT_EQ(NombreListesGlyphes(), listesAvant + 1);
    // One position for each button: equal pictures share the list but not the position, and just
    // the up state has been painted.
    EXPECT_EQ(PositionsUtiliseesGlyphes({12, 12}), 2);
  }
  EXPECT_EQ(NombreListesGlyphes(), listesAvant);
  EXPECT_EQ(PositionsUtiliseesGlyphes({12, 12}), -1);
}

TEST(CacheGlyphesBoutons, LibereAvecLeDernierBouton) {
  {
    // The button has no parent and no fixture window stands beside it, so the cache's life here
    // hangs on it alone. A button left alive elsewhere with a built picture would make the last
    // check fail.
    TZolSpeedButton bouton;
    bouton.SetGlyph(BandeGlyphes(16, 16));
    bouton.grab();
    EXPECT_TRUE(CacheGlyphesExiste());
  }
  EXPECT_FALSE(CacheGlyphesExiste());
}

TEST_F(BoutonRapideEssai, DispositionsEtLegendesEnArtefact) {
  using L = TZoLButtonLayout;
  test::TPlancheContact planche(QStringLiteral("dispositions"), 3);
  struct Cas {
    const char* Nom;
    L Layout;
    TZoLButtonAlign G, C;
    bool Actif, AvecRelief, Defaut;
  };
  const Cas cas[] = {
      {"image a gauche", L::blGlyphLeft, TZoLButtonAlign::baCenter, TZoLButtonAlign::baCenter, true, true, false},
      {"image a droite", L::blGlyphRight, TZoLButtonAlign::baCenter, TZoLButtonAlign::baCenter, true, true, false},
      {"image en haut", L::blGlyphTop, TZoLButtonAlign::baCenter, TZoLButtonAlign::baCenter, true, true, false},
      {"image gauche, texte droite", L::blGlyphLeft, TZoLButtonAlign::baLeft, TZoLButtonAlign::baRight, true, true,
       false},
      {"desactive, en relief", L::blGlyphLeft, TZoLButtonAlign::baCenter, TZoLButtonAlign::baCenter, false, true, false},
      {"desactive, a plat", L::blGlyphLeft, TZoLButtonAlign::baCenter, TZoLButtonAlign::baCenter, false, false, false},
      {"par defaut", L::blGlyphLeft, TZoLButtonAlign::baCenter, TZoLButtonAlign::baCenter, true, true, true},
  };
  for (const Cas& c : cas) {
    TZolSpeedButton bouton(&Fiche);
    bouton.resize(130, 44);
    bouton.SetTransparent(false);
    bouton.SetGlyph(BandeGlyphes(16, 16));
    bouton.SetCaption(QStringLiteral("Enregistrer"));
    bouton.SetLayout(c.Layout);
    bouton.SetGlyphAlign(c.G);
    bouton.SetCaptionAlign(c.C);
    bouton.SetGlyphHorizMargin(4);
    bouton.SetCaptionHorizMargin(4);
    bouton.SetDefault(c.Defaut);
    bouton.SetWithFontDisabled(c.AvecRelief);
    bouton.setEnabled(c.Actif);
    // With baRight the caption's box is wider than its text, so the text must also be
    // right-justified to reach the right margin.
    if (c.C == TZoLButtonAlign::baRight) bouton.SetCaptionAlignment(TAlignment::taRightJustify);
    planche.Ajouter(QString::fromUtf8(c.Nom), test::CaptureWidget(bouton).scaled(260, 88));
    // The caption's box lies inside the button.
    const QRect texte = bouton.Disposition().Texte;
    EXPECT_TRUE(bouton.rect().contains(texte)) << c.Nom;
    TCanvas mesure;
    mesure.Font() = bouton.Font();
    // The box must hold the caption on one line, measured apart from the layout with the button's
    // own font. With baRight the box is the band left beside the picture, not the measured text,
    // so no minimum is asked of it.
    EXPECT_GE(texte.width(), c.C == TZoLButtonAlign::baRight ? 0 : mesure.TextWidth(bouton.Caption())) << c.Nom;
  }
  planche.Enregistrer(cSuiteBouton);
}

}  // namespace
}  // namespace ks
