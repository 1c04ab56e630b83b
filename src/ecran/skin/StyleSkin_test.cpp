/*
 * Checks the skin style by comparing single pixels with the colours of the current colour set. The
 * first tests call the static picture functions on objects of a small test skin, with no widget
 * involved. The next ones capture real Qt widgets placed on a form that holds the skin data: the
 * children are created, the style is set on each, then the form receives the skin. The last test
 * loads the program's own skin and saves contact sheets to look at, asserting only that objects,
 * pictures and saved files exist.
 */
#include "ecran/skin/StyleSkin.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/Skinnable.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

using test::CouleurPixel;

// Exact, case-sensitive search through the built-in sets. An unknown name gives a
// default-constructed set rather than a failure, so a misspelt name shows up only in the colours
// drawn.
TJeuxCouleurs JeuNomme(const char* ANom) {
  for (const TJeuxCouleurs& jeu : JeuxCouleursIntegres())
    if (jeu.Nom == QLatin1String(ANom)) return jeu;
  return {};
}

// True only for an alpha of exactly 0; a half-transparent pixel counts as opaque. The point must
// lie inside the image.
bool Transparent(const QImage& AImage, int X, int Y) { return qAlpha(AImage.pixel(X, Y)) == 0; }

// A form that gives its skin data to its children.
class FicheSkinnee : public QWidget, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  // QWidget is the first base, so it is already built when the companion base receives this.
  explicit FicheSkinnee(QWidget* AParent = nullptr) : QWidget(AParent), TSkinnableParCompagnon(this) {}
};

// The style given to a widget and to all its children.
void AppliquerStyle(QWidget& AWidget, QStyle* AStyle) {
  AWidget.setStyle(AStyle);
  // QWidget::setStyle does not reach children, hence the loop, which is recursive and also finds
  // the inner widgets of composite controls. A child created after this call keeps its former
  // style. The widgets do not own AStyle, which must outlive them.
  for (QWidget* enfant : AWidget.findChildren<QWidget*>()) enfant->setStyle(AStyle);
}

// Skin and Style are fixture members, so they are still alive when the widgets, local to each test
// body, are destroyed.
class StyleSkinEssai : public test::TEssaiEcran {
 protected:
  StyleSkinEssai() {
    Skin.Charger(QStringLiteral(":/skin/ESSAI"));
    Skin.SetSkinJeuxCouleurs(Olive);
  }
  // Dereferences the search result unchecked: ANom must exist in the loaded skin.
  const TObjetSkin& Objet(const char* ANom) { return *Skin.ChercherObjet(QLatin1String(ANom)); }

  const TJeuxCouleurs Olive = JeuCouleursReference();
  TQSbsSkinData Skin;
  TStyleSkin Style;
};

TEST_F(StyleSkinEssai, ImageDEtatPourUneTaille) {
  const TObjetSkin& bouton = Objet("button");
  // Stretched both ways: corners as they are, borders and middle stretched.
  const QImage image = TStyleSkin::ImagePartie(Skin, bouton, bouton.Normal, QSize(30, 20));
  ASSERT_EQ(image.size(), QSize(30, 20));
  EXPECT_TRUE(Transparent(image, 0, 0));  // magenta
  // This point and (28, 18) mirror each other: one pixel in from opposite corners of a 30 by 20
  // image. Both lie in the 2-pixel border, which keeps its width at any size.
  EXPECT_EQ(CouleurPixel(image, 1, 1), Olive.CouleurSombre);
  EXPECT_EQ(CouleurPixel(image, 15, 0), Olive.CouleurSombre);
  EXPECT_EQ(CouleurPixel(image, 28, 18), Olive.CouleurSombre);
  EXPECT_EQ(CouleurPixel(image, 2, 2), Olive.CouleurClaire);
  EXPECT_EQ(CouleurPixel(image, 27, 17), Olive.CouleurClaire);
  EXPECT_EQ(CouleurPixel(image, 15, 10), Olive.CouleurClaire);
  // The opposite corner is opaque, so the transparency at (0, 0) comes from that pixel of the look
  // and not from a rule applied to all corners.
  EXPECT_FALSE(Transparent(image, 29, 19));
  // The hot look, from its own rectangle.
  EXPECT_EQ(CouleurPixel(TStyleSkin::ImagePartie(Skin, bouton, bouton.Survol, QSize(30, 20)), 15, 10),
            Olive.CouleurMoyen1);
  // The 2-pixel margins stay and the content takes the rest: 30 - 2 - 2 = 26 wide, 20 - 2 - 2 = 16
  // high.
  EXPECT_EQ(TStyleSkin::RectangleContenu(bouton, QSize(30, 20)), QRect(2, 2, 26, 16));

  // A part that does not stretch, drawn for the control's size: its middle
  // repeated (the pixel at the middle's corner every 6 pixels).
  const TObjetSkin& tuile = Objet("tuile");
  const QImage repetee = TStyleSkin::ImagePartie(Skin, tuile, tuile.Normal, QSize(22, 10), true);
  // The look is 10 wide with 2-pixel borders, so its middle is 6 wide. At a width of 22 the middle
  // has 18 pixels to fill, which makes three copies starting at 2, 8 and 14. The height stays 10,
  // so row 2 is still the middle's first row.
  for (int x : {2, 8, 14}) EXPECT_EQ(CouleurPixel(repetee, x, 2), Olive.CouleurLegere) << x;
  for (int x : {3, 7, 9, 19}) EXPECT_EQ(CouleurPixel(repetee, x, 2), Olive.CouleurClaire) << x;
  EXPECT_EQ(CouleurPixel(repetee, 20, 2), Olive.CouleurSombre);  // the right border
  // The same stretched: the middle's first pixel three times as wide.
  const QImage etiree =
      TStyleSkin::ImageEtatPourTaille(TStyleSkin::ImageAffichable(*Skin.Image(tuile.Image), tuile.Normal),
                                      QRect(0, 0, 10, 10), tuile.Client, TypeEtirementSkin::esDeux, QSize(22, 10));
  // The same 6 pixels now stretch over 18, so each source pixel covers three: the first takes
  // columns 2 to 4 and the second starts at 5.
  for (int x : {2, 3, 4}) EXPECT_EQ(CouleurPixel(etiree, x, 2), Olive.CouleurLegere) << x;
  EXPECT_EQ(CouleurPixel(etiree, 5, 2), Olive.CouleurClaire);
  // Without the control's size, a fixed part is scaled to it.
  const QImage echelle = TStyleSkin::ImagePartie(Skin, tuile, tuile.Normal, QSize(20, 20));
  // Scaling 10 by 10 to 20 by 20 doubles the whole look, borders included: source pixel (2, 2)
  // covers 4 and 5 both ways, and (3, 3) starts at 6.
  EXPECT_EQ(CouleurPixel(echelle, 4, 4), Olive.CouleurLegere);
  EXPECT_EQ(CouleurPixel(echelle, 5, 5), Olive.CouleurLegere);
  EXPECT_EQ(CouleurPixel(echelle, 6, 6), Olive.CouleurClaire);
}

TEST_F(StyleSkinEssai, EtirementDansUneDirection) {
  const TObjetSkin& bande = Objet("bande");
  const QImage image = TStyleSkin::ImagePartie(Skin, bande, bande.Normal, QSize(30, 12));
  struct Cas {
    int X;
    TColor Attendue;
  };
  // Columns on either side of each seam: the ends keep 3 pixels, 0 to 2 and 27 to 29, and the
  // stretched middle fills 3 to 26.
  const Cas cas[] = {{0, Olive.CouleurSombre},  {2, Olive.CouleurSombre},  {3, Olive.CouleurMoyen1},
                     {26, Olive.CouleurMoyen1}, {27, Olive.CouleurFoncee}, {29, Olive.CouleurFoncee}};
  // The first and last rows must agree, since across the stretching direction the look is only
  // scaled to the height.
  for (const Cas& c : cas)
    for (int y : {0, 11}) EXPECT_EQ(CouleurPixel(image, c.X, y), c.Attendue) << c.X << "," << y;
  const QImage verticale = TStyleSkin::EtirementUneDirection(TStyleSkin::ImageAffichable(*Skin.Image(bande.Image), bande.Normal),
                                                             QRect(0, 0, 12, 6), Qt::Vertical, 1, 1, QSize(12, 20));
  // With one row kept at each end, row 10 falls in the stretched middle and row 19 is the kept
  // last row. The width stays 12, so columns are those of the look.
  EXPECT_EQ(CouleurPixel(verticale, 0, 10), Olive.CouleurSombre);
  EXPECT_EQ(CouleurPixel(verticale, 5, 19), Olive.CouleurMoyen1);
  // The disabled look of the strip.
  EXPECT_EQ(CouleurPixel(TStyleSkin::ImagePartie(Skin, bande, bande.Inactif, QSize(30, 6)), 15, 3), 0xA0A0A0);
}

TEST_F(StyleSkinEssai, GlyphesEtOnglets) {
  const TObjetSkin& bande = Objet("bande");
  QImage cible(20, 10, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels; without this fill the extent measured below would be
  // meaningless.
  cible.fill(Qt::transparent);
  {
    // The inner block ends the painter before the target's pixels are read.
    QPainter peintre(&cible);
    // The crop starts at the picture's origin, so the strip rectangle, given in picture
    // coordinates, stays valid in it.
    const QImage image = TStyleSkin::ImageAffichable(*Skin.Image(bande.ImageGlyphes), QRect(QPoint(0, 0), QSize(24, 10)));
    TStyleSkin::DessinerGlyphe(peintre, QPoint(5, 3), image, bande.Glyphes, bande.NombreGlyphes, 1);
    TStyleSkin::DessinerGlyphe(peintre, QPoint(12, 3), image, bande.Glyphes, bande.NombreGlyphes, 2);
    TStyleSkin::DessinerGlyphe(peintre, QPoint(0, 0), image, bande.Glyphes, bande.NombreGlyphes, 3);  // none
  }
  EXPECT_EQ(TStyleSkin::TailleGlyphe(bande.Glyphes, 3), QSize(4, 4));
  // The 4 by 4 glyphs cover columns 5 to 8 and 12 to 15, hence 11 columns from 5 and 4 rows from
  // 3. Had index 3 drawn anything at (0, 0), the extent would start there.
  EXPECT_EQ(test::EtenduePixelsDifferents(cible, 0), QRect(5, 3, 11, 4));
  EXPECT_EQ(CouleurPixel(cible, 5, 3), clWhite);
  EXPECT_EQ(CouleurPixel(cible, 8, 6), clWhite);
  EXPECT_EQ(CouleurPixel(cible, 12, 3), clRed);
  EXPECT_TRUE(Transparent(cible, 0, 0));

  const TObjetSkin& onglet = Objet("tab");
  struct Cas {
    bool Actif, Focus, Survol, Inactif;
    QRect Attendu;
  };
  // The rows fix the priorities: focus counts only on an active tab, and active wins over hot.
  const Cas cas[] = {
      {true, true, false, false, onglet.Focus},   {true, false, true, false, onglet.Enfonce},
      {false, false, true, false, onglet.Survol}, {false, false, false, true, onglet.Normal},  // no disabled look
      {false, true, false, false, onglet.Normal},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TStyleSkin::RectangleOnglet(onglet, c.Actif, c.Focus, c.Survol, c.Inactif), c.Attendu)
        << c.Actif << c.Focus << c.Survol << c.Inactif;
  const TObjetSkin& caseSkin = Objet("case");
  EXPECT_EQ(TStyleSkin::RectangleOnglet(caseSkin, true, true, false, false), caseSkin.Survol);  // pressed falls to hot
}

TEST_F(StyleSkinEssai, LeStyleDessineLesWidgetsQuiTrouventUneSkin) {
  FicheSkinnee fiche;
  fiche.resize(200, 100);
  auto* bouton = new QPushButton(&fiche);
  bouton->setGeometry(10, 10, 60, 30);
  auto* barre = new QProgressBar(&fiche);
  barre->setGeometry(10, 50, 100, 16);
  // Keeps the percentage text off the pixels read below.
  barre->setTextVisible(false);
  barre->setRange(0, 100);
  barre->setValue(50);
  // Has no parent, so it finds no skin data although it shares the style.
  QPushButton horsFiche;
  horsFiche.resize(60, 30);
  AppliquerStyle(fiche, &Style);
  horsFiche.setStyle(&Style);
  fiche.SetQSSkinData(&Skin);

  // The button's panel is the skin's look; the disabled one, its grey look.
  QImage image = test::CaptureWidget(*bouton);
  EXPECT_EQ(CouleurPixel(image, 30, 15), Olive.CouleurClaire);
  EXPECT_EQ(CouleurPixel(image, 1, 1), Olive.CouleurSombre);
  // The corner is magenta in the look, so the capture may show either transparency or whatever
  // lies behind; only the border colour would be wrong.
  EXPECT_TRUE(Transparent(image, 0, 0) || CouleurPixel(image, 0, 0) != Olive.CouleurSombre);
  bouton->setEnabled(false);
  image = test::CaptureWidget(*bouton);
  EXPECT_EQ(CouleurPixel(image, 30, 15), 0xC0C0C0);
  // The gauge: its frame, and its bar over half of its content.
  image = test::CaptureWidget(*barre);
  EXPECT_EQ(CouleurPixel(image, 0, 8), Olive.CouleurSombre);
  // At 50 of 100 the bar ends near the middle of the 100-pixel gauge: x = 20 is on it, x = 80 past
  // it.
  EXPECT_EQ(CouleurPixel(image, 20, 8), Olive.CouleurFoncee);
  EXPECT_EQ(CouleurPixel(image, 80, 8), Olive.CouleurLight);
  // Without skin data the base style draws it.
  EXPECT_NE(CouleurPixel(test::CaptureWidget(horsFiche), 30, 15), Olive.CouleurClaire);

  // Another colour set: the same widgets in its tints.
  bouton->setEnabled(true);
  const TJeuxCouleurs caramel = JeuNomme("Caramel");
  // Neither the style nor the form is told of the change: the next draw must take the new tints
  // from the skin, so a picture kept from the earlier draws would fail here.
  Skin.SetSkinJeuxCouleurs(caramel);
  EXPECT_EQ(CouleurPixel(test::CaptureWidget(*bouton), 30, 15), caramel.CouleurClaire);
}

TEST_F(StyleSkinEssai, UneFeuilleNeDessinePasCeQueLeStyleDessine) {
  FicheSkinnee fiche;
  fiche.resize(200, 60);
  auto* bouton = new QPushButton(&fiche);
  bouton->setGeometry(10, 10, 60, 30);
  auto* etiquette = new QLabel(&fiche);
  etiquette->setGeometry(100, 10, 60, 30);
  AppliquerStyle(fiche, &Style);
  fiche.SetQSSkinData(&Skin);
  // Set on the form, the sheet also applies to its children, so button and label both receive it
  // on top of the style.
  fiche.setStyleSheet(Skin.FeuilleStyle(QStringLiteral("general")));
  // The sheet gives the button its text colour, the style still its panel.
  EXPECT_EQ(CouleurPixel(test::CaptureWidget(*bouton), 30, 15), Olive.CouleurClaire);
  EXPECT_EQ(bouton->palette().color(QPalette::ButtonText), CouleurQt(Olive.CouleurSombre));
  // What the style leaves alone, the sheet draws.
  EXPECT_EQ(CouleurPixel(test::CaptureWidget(*etiquette), 30, 15), Olive.CouleurLight);
}

// For a person: every object of the program's skin in each of its looks (a
// missing look shows the one it falls back to), in "Olive" and "Caramel", and
// the Qt widgets the style skins.
TEST(StyleSkin, ArtefactsDuSkinDuProgramme) {
  TQSbsSkinData skin;
  skin.Charger(TSkinPack::DossierSkinCommun());
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  struct TailleObjet {
    const char* Nom;
    QSize Taille;
  };
  const TailleObjet tailles[] = {
      {"button", {75, 26}},     {"edit", {120, 21}},     {"Calendar", {160, 120}}, {"QSCalendar", {160, 120}},
      {"puce", {9, 9}},         {"tab", {80, 22}},       {"hscrollbar", {120, 16}}, {"vscrollbar", {16, 120}},
      {"gauge", {120, 17}},     {"slider", {120, 6}},    {"updown", {16, 20}},      {"listbox", {100, 80}},
      {"panel", {100, 60}},
  };
  // Same order as nomsEtats: index e below reads both arrays, and its bound of 4 is their length.
  const TypeEtatSkin etats[] = {TypeEtatSkin::etNormal, TypeEtatSkin::etSurvol, TypeEtatSkin::etEnfonce,
                                TypeEtatSkin::etInactif};
  const char* const nomsEtats[] = {"normal", "survol", "enfonce", "inactif"};
  std::map<QString, std::unique_ptr<test::TPlancheContact>> planches;
  std::map<QString, std::vector<std::pair<QString, QImage>>> glyphes;
  for (const TailleObjet& t : tailles) planches[QLatin1String(t.Nom)] = std::make_unique<test::TPlancheContact>(QLatin1String(t.Nom), 4);
  for (const char* nomJeu : {"Olive", "Caramel"}) {
    skin.SetSkinJeuxCouleurs(JeuNomme(nomJeu));
    for (const TailleObjet& t : tailles) {
      // Searched again after each colour change; the part pointers gathered below point into this
      // object and serve only for this pass.
      const TObjetSkin* objet = skin.ChercherObjet(QLatin1String(t.Nom));
      ASSERT_NE(objet, nullptr) << t.Nom;
      // The object itself comes first with an empty prefix, then its parts, whose names end with a
      // space to separate them from the state in the label.
      std::vector<std::pair<QString, const TPartieSkin*>> parties{{QString(), objet}};
      for (const TPartieSkin& partie : objet->Parties) parties.emplace_back(partie.Nom + u' ', &partie);
      if (objet->NombreGlyphes > 0) {
        const QImage bande = TStyleSkin::ImageAffichable(*skin.Image(objet->ImageGlyphes), objet->Glyphes);
        // Enlarged three times by nearest pixel, the default of QImage::scaled. Kept aside because
        // adding it now would place it among the looks of the two sets.
        glyphes[QLatin1String(t.Nom)].emplace_back(QStringLiteral("%1 glyphes").arg(QLatin1String(nomJeu)),
                                                    bande.scaled(bande.size() * 3));
      }
      for (const auto& [prefixe, partie] : parties) {
        // The object takes its size from the table; a part, which has none there, is shown at
        // twice its normal look.
        const QSize taille = partie == objet ? t.Taille : partie->Normal.size() * 2;
        for (int e = 0; e < 4; ++e) {
          QRect look = partie->RectangleEtat(etats[e]);
          // An empty look would give a null image and stop the test at the assertion below.
          if (look.isEmpty()) look = partie->Normal;
          // Only the object itself is drawn for the control's size; its parts follow their own
          // stretching.
          const QImage image = TStyleSkin::ImagePartie(skin, *partie, look, taille, partie == objet);
          ASSERT_FALSE(image.isNull()) << t.Nom;
          planches[QLatin1String(t.Nom)]->Ajouter(
              QStringLiteral("%1 %2%3").arg(QLatin1String(nomJeu), prefixe, QLatin1String(nomsEtats[e])), image);
        }
      }
    }
  }
  // The glyph strips last, on a row of their own.
  for (const auto& [nom, bandes] : glyphes)
    for (const auto& [libelle, image] : bandes) planches[nom]->Ajouter(libelle, image);
  for (const auto& [nom, planche] : planches) EXPECT_FALSE(planche->Enregistrer(QStringLiteral("SkinCommun")).isEmpty());

  // The Qt widgets on a skinned form, in both sets.
  TStyleSkin style;
  test::TPlancheContact widgets(QStringLiteral("Widgets"), 2);
  for (const char* nomJeu : {"Olive", "Caramel"}) {
    skin.SetSkinJeuxCouleurs(JeuNomme(nomJeu));
    FicheSkinnee fiche;
    fiche.resize(300, 260);
    auto* bouton = new QPushButton(QStringLiteral("Valider"), &fiche);
    bouton->setGeometry(10, 10, 75, 26);
    auto* inactif = new QPushButton(QStringLiteral("Annuler"), &fiche);
    inactif->setGeometry(95, 10, 75, 26);
    inactif->setEnabled(false);
    auto* edition = new QLineEdit(QStringLiteral("Texte"), &fiche);
    edition->setGeometry(180, 10, 110, 21);
    auto* onglets = new QTabBar(&fiche);
    onglets->addTab(QStringLiteral("Cours"));
    onglets->addTab(QStringLiteral("Salles"));
    onglets->addTab(QStringLiteral("Profs"));
    // Indexes start at 0: this disables the third tab.
    onglets->setTabEnabled(2, false);
    onglets->setGeometry(10, 45, 220, 24);
    auto* horizontale = new QScrollBar(Qt::Horizontal, &fiche);
    horizontale->setGeometry(10, 80, 200, 16);
    horizontale->setRange(0, 100);
    horizontale->setValue(30);
    auto* verticale = new QScrollBar(Qt::Vertical, &fiche);
    verticale->setGeometry(270, 45, 16, 120);
    verticale->setRange(0, 100);
    auto* jauge = new QProgressBar(&fiche);
    jauge->setGeometry(10, 105, 200, 17);
    jauge->setValue(60);
    jauge->setTextVisible(false);
    auto* glissiere = new QSlider(Qt::Horizontal, &fiche);
    glissiere->setGeometry(10, 130, 200, 20);
    glissiere->setValue(40);
    auto* compteur = new QSpinBox(&fiche);
    compteur->setGeometry(220, 130, 45, 22);
    auto* liste = new QListWidget(&fiche);
    liste->addItems({QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi")});
    liste->setCurrentRow(1);
    liste->setGeometry(10, 160, 120, 90);
    auto* panneau = new QFrame(&fiche);
    // A plain QFrame has no frame shape by default, so the style would have no panel to draw.
    panneau->setFrameShape(QFrame::StyledPanel);
    panneau->setGeometry(140, 160, 120, 90);
    // Called once all the controls exist, so that the spin box's and the list's inner widgets get
    // the style too.
    AppliquerStyle(fiche, &style);
    fiche.SetQSSkinData(&skin);
    fiche.setStyleSheet(skin.FeuilleStyle(QStringLiteral("general")));
    // Must happen inside the loop: the form is destroyed at the end of each pass.
    widgets.Ajouter(QLatin1String(nomJeu), fiche);
  }
  EXPECT_FALSE(widgets.Enregistrer(QStringLiteral("SkinCommun")).isEmpty());
}

}  // namespace
}  // namespace ks
