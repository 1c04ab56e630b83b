/*
 * Draws standard Qt widgets with the pictures of a skin and leaves the rest to the base style.
 * Each drawing override checks the widget's class, looks up its skin and named object through
 * SkinDuWidget, picks a look from the option's state and paints it; when a step finds nothing, the
 * call falls through to QProxyStyle. Painting goes through ImagePartie, which cuts the look out of
 * the bitmap, clears its magenta, brings it to the target size and applies the mask. Menus that
 * answer IMenuDessineParProgramme are handled before skins and draw or measure their own items.
 */
#include "ecran/skin/StyleSkin.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <algorithm>
#include <array>
#include <utility>

#include "ecran/skin/SkinData.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

namespace {
// Compared with the alpha byte masked off, hence the zero in the top byte.
constexpr QRgb MagentaSkin = 0x00FF00FFu;

// Draws ASource of AImage into ACible: stretched in the directions asked,
// repeated (the last copy cut) in the others.
void RemplirZone(QPainter& APeintre, const QImage& AImage, const QRect& ASource, const QRect& ACible, bool AEtireH,
                 bool AEtireV) {
  // Also keeps the steps below above zero; with a zero step the loops would never end.
  if (ASource.isEmpty() || ACible.isEmpty()) return;
  // A stretched direction steps by the whole target and so runs once. A repeated one steps by the
  // source: 4 pixels into 10 gives copies at 0, 4 and 8, the last one 2 wide.
  const int pasX = AEtireH ? ACible.width() : ASource.width();
  const int pasY = AEtireV ? ACible.height() : ASource.height();
  for (int y = ACible.top(); y <= ACible.bottom(); y += pasY)
    for (int x = ACible.left(); x <= ACible.right(); x += pasX) {
      // QRect::right() is x + width - 1, hence the + 1 to get the width that is left.
      const QRect cible(x, y, std::min(pasX, ACible.right() - x + 1), std::min(pasY, ACible.bottom() - y + 1));
      // In a repeated direction the source is cut to the same size as the target, so the last copy
      // is cropped and not squeezed.
      const QRect source(ASource.x(), ASource.y(), AEtireH ? ASource.width() : cible.width(),
                         AEtireV ? ASource.height() : cible.height());
      APeintre.drawImage(cible, AImage, source);
    }
}

QImage ImageVide(QSize ATaille) {
  QImage image(ATaille, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; places that no piece covers must end up transparent.
  image.fill(Qt::transparent);
  return image;
}

// The pixels of AImage where AMasque is not dark become transparent.
void AppliquerMasque(QImage& AImage, const QImage& AMasque) {
  // Only the common area is treated: pixels of AImage beyond the mask stay as they are, and a null
  // mask changes nothing.
  for (int y = 0; y < std::min(AImage.height(), AMasque.height()); ++y) {
    // Both images must be in a 32-bit format, as their rows are read as QRgb. Of the mask, only
    // alpha and red count: red 127 keeps the pixel, red 128 clears it, and so does a fully
    // transparent mask pixel.
    auto* ligne = reinterpret_cast<QRgb*>(AImage.scanLine(y));
    const auto* masque = reinterpret_cast<const QRgb*>(AMasque.constScanLine(y));
    for (int x = 0; x < std::min(AImage.width(), AMasque.width()); ++x)
      if (qAlpha(masque[x]) == 0 || qRed(masque[x]) >= 128) ligne[x] = 0;
  }
}

// The order decides when several flags are set: disabled wins over pressed or checked, which wins
// over hover. A checked button under the mouse is thus etEnfonce.
TypeEtatSkin EtatOption(QStyle::State AEtat) {
  if (!(AEtat & QStyle::State_Enabled)) return TypeEtatSkin::etInactif;
  if (AEtat & (QStyle::State_Sunken | QStyle::State_On)) return TypeEtatSkin::etEnfonce;
  if (AEtat & QStyle::State_MouseOver) return TypeEtatSkin::etSurvol;
  return TypeEtatSkin::etNormal;
}

// The state of a sub-control of a complex control.
TypeEtatSkin EtatSousControle(const QStyleOptionComplex& AOption, QStyle::SubControl ASousControle) {
  if (!(AOption.state & QStyle::State_Enabled)) return TypeEtatSkin::etInactif;
  // Pressed and hover belong to the whole control in the option; activeSubControls tells which
  // piece they concern, so that pressing one arrow does not change the other.
  if (AOption.activeSubControls & ASousControle) {
    if (AOption.state & QStyle::State_Sunken) return TypeEtatSkin::etEnfonce;
    if (AOption.state & QStyle::State_MouseOver) return TypeEtatSkin::etSurvol;
  }
  return TypeEtatSkin::etNormal;
}

// The look of AEtat, normal for a disabled state the skin does not draw.
QRect RectanglePourEtat(const TPartieSkin& APartie, TypeEtatSkin AEtat) {
  // The fallback covers any state whose rectangle is empty, not just the disabled one.
  const QRect rect = APartie.RectangleEtat(AEtat);
  return rect.isEmpty() ? APartie.Normal : rect;
}

void DessinerImagePartie(QPainter& APeintre, const TSkinPack& ASkin, const TPartieSkin& APartie, const QRect& ARectEtat,
                         const QRect& ACible) {
  const QImage image = TStyleSkin::ImagePartie(ASkin, APartie, ARectEtat, ACible.size());
  // ImagePartie gives a null image when the bitmap is absent or the look or target is empty; then
  // nothing is painted.
  if (!image.isNull()) APeintre.drawImage(ACible.topLeft(), image);
}

void DessinerPartieEtat(QPainter& APeintre, const TSkinPack& ASkin, const TPartieSkin& APartie, TypeEtatSkin AEtat,
                        const QRect& ACible) {
  DessinerImagePartie(APeintre, ASkin, APartie, RectanglePourEtat(APartie, AEtat), ACible);
}

// Glyph AIndex of APartie's strip in the middle of ACible.
void DessinerGlypheCentre(QPainter& APeintre, const TSkinPack& ASkin, const TPartieSkin& APartie, int AIndex,
                          const QRect& ACible) {
  const TBitmap* bitmap = ASkin.Image(APartie.ImageGlyphes);
  if (!bitmap || APartie.NombreGlyphes <= 0) return;
  const QSize taille = TStyleSkin::TailleGlyphe(APartie.Glyphes, APartie.NombreGlyphes);
  // Integer centring: a glyph 12 wide in a zone 20 wide starts 4 pixels in. A glyph larger than
  // the zone gets a negative offset and overflows on both sides.
  const QPoint coin(ACible.x() + (ACible.width() - taille.width()) / 2, ACible.y() + (ACible.height() - taille.height()) / 2);
  // The whole bitmap is converted, not just the strip, because APartie.Glyphes is expressed in the
  // bitmap's coordinates and DessinerGlyphe uses it as it stands.
  TStyleSkin::DessinerGlyphe(APeintre, coin, TStyleSkin::ImageAffichable(*bitmap, QRect(QPoint(0, 0), bitmap->Image().size())),
                             APartie.Glyphes, APartie.NombreGlyphes, AIndex);
}

// The two buttons of a complex control: the parts named beside their
// sub-controls, each with its glyph (APremierGlyphe, then the next).
using TBoutonsSousControles = std::array<std::pair<const char*, QStyle::SubControl>, 2>;
void DessinerBoutons(const QStyle& AStyle, QPainter& APeintre, QStyle::ComplexControl AControle,
                     const QStyleOptionComplex& AOption, const QWidget* AWidget, const TSkinPack& ASkin,
                     const TObjetSkin& AObjet, const TBoutonsSousControles& ABoutons, int APremierGlyphe) {
  for (size_t i = 0; i < ABoutons.size(); ++i) {
    // The style's own sub-control geometry places the buttons, so AOption must be the full option
    // of the control AControle.
    const QRect zone = AStyle.subControlRect(AControle, &AOption, ABoutons[i].second, AWidget);
    if (zone.isEmpty()) continue;
    // A part missing from the object leaves out the button's background only; the glyph, taken
    // from the object's own strip, is still drawn.
    if (const TPartieSkin* partie = AObjet.Partie(QLatin1String(ABoutons[i].first)))
      DessinerPartieEtat(APeintre, ASkin, *partie, EtatSousControle(AOption, ABoutons[i].second), zone);
    DessinerGlypheCentre(APeintre, ASkin, AObjet, APremierGlyphe + int(i), zone);
  }
}

// The skin and object a widget is drawn with; both nil when it is not.
struct TSkinDuWidget {
  TQSbsSkinData* Skin = nullptr;
  const TObjetSkin* Objet = nullptr;
  // Both are needed: a skin may be found that has no object of the wanted name, and the callers
  // then use the base style.
  explicit operator bool() const { return Skin && Objet; }
};

TSkinDuWidget SkinDuWidget(const QWidget* AWidget, const QString& ANomParDefaut) {
  TSkinDuWidget resultat;
  if (!AWidget) return resultat;
  resultat.Skin = TStyleSkin::SkinDe(AWidget);
  if (resultat.Skin) resultat.Objet = TStyleSkin::ObjetDe(AWidget, *resultat.Skin, ANomParDefaut);
  return resultat;
}

template <class T>
const T* WidgetDe(const QWidget* AWidget) {
  // qobject_cast accepts null and returns null, so callers need not test the widget or its parent
  // first.
  return qobject_cast<const T*>(AWidget);
}
}  // namespace

// QProxyStyle takes ownership of the style it is given, here ABase or the new Fusion style.
TStyleSkin::TStyleSkin(QStyle* ABase) : QProxyStyle(ABase ? ABase : QStyleFactory::create(QStringLiteral("Fusion"))) {}

QImage TStyleSkin::ImageAffichable(const TBitmap& ABitmap, const QRect& ARect) {
  // The copy leaves the bitmap untouched, and the conversion to ARGB32 gives the pixels an alpha
  // to clear and the 32-bit layout read below.
  QImage image = ABitmap.Image().copy(ARect).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((ligne[x] & 0x00FFFFFFu) == MagentaSkin) ligne[x] = 0;
  }
  return image;
}

// Builds a look at size ATaille from nine pieces cut around AClient, which is relative to ARect.
// Corners keep their size; the borders and the middle are stretched in the directions of
// AEtirement and repeated in the others.
QImage TStyleSkin::ImageEtatPourTaille(const QImage& AImage, const QRect& ARect, const QRect& AClient,
                                       TypeEtirementSkin AEtirement, QSize ATaille) {
  QImage resultat = ImageVide(ATaille);
  if (ARect.isEmpty() || ATaille.isEmpty()) return resultat;
  const bool etireH = AEtirement == TypeEtirementSkin::esHorizontal || AEtirement == TypeEtirementSkin::esDeux;
  const bool etireV = AEtirement == TypeEtirementSkin::esVertical || AEtirement == TypeEtirementSkin::esDeux;
  // The columns and rows of the nine pieces, in the look and in the result.
  const int gauche = AClient.left(), haut = AClient.top();
  // What remains of the look after the client area. A look 20 wide with a client at x 4, 12 wide,
  // leaves 4 on the right, and xs is {0, 4, 16, 20}.
  const int droite = ARect.width() - AClient.x() - AClient.width();
  const int bas = ARect.height() - AClient.y() - AClient.height();
  const int xs[4] = {0, gauche, gauche + AClient.width(), ARect.width()};
  const int ys[4] = {0, haut, haut + AClient.height(), ARect.height()};
  // With those borders of 4 and 4, a target 50 wide gets a middle of 42 and xc {0, 4, 46, 50}. A
  // target 6 wide gets a middle of 0 and xc {0, 4, 4, 8}: the right border is then cut by the edge
  // of the image.
  const int largeurMilieu = std::max(0, ATaille.width() - gauche - droite);
  const int hauteurMilieu = std::max(0, ATaille.height() - haut - bas);
  const int xc[4] = {0, gauche, gauche + largeurMilieu, gauche + largeurMilieu + droite};
  const int yc[4] = {0, haut, haut + hauteurMilieu, haut + hauteurMilieu + bas};
  QPainter peintre(&resultat);
  // Source mode copies each pixel with its alpha as it is, rather than blending it with the
  // transparent background.
  peintre.setCompositionMode(QPainter::CompositionMode_Source);
  for (int ligne = 0; ligne < 3; ++ligne)
    for (int colonne = 0; colonne < 3; ++colonne) {
      const QRect source(ARect.x() + xs[colonne], ARect.y() + ys[ligne], xs[colonne + 1] - xs[colonne],
                         ys[ligne + 1] - ys[ligne]);
      const QRect cible(xc[colonne], yc[ligne], xc[colonne + 1] - xc[colonne], yc[ligne + 1] - yc[ligne]);
      // Corners as they are; borders and middle fill along their free side.
      RemplirZone(peintre, AImage, source, cible, colonne == 1 && etireH, ligne == 1 && etireV);
    }
  return resultat;
}

// Cuts the look in three along AOrientation: the ends ADebut and AFin keep their length, the
// middle takes up the difference. Across, all three are stretched to the full target, where
// ImageEtatPourTaille keeps borders and repeats.
QImage TStyleSkin::EtirementUneDirection(const QImage& AImage, const QRect& ARect, Qt::Orientation AOrientation,
                                         int ADebut, int AFin, QSize ATaille) {
  QImage resultat = ImageVide(ATaille);
  if (ARect.isEmpty() || ATaille.isEmpty()) return resultat;
  QPainter peintre(&resultat);
  peintre.setCompositionMode(QPainter::CompositionMode_Source);
  if (AOrientation == Qt::Horizontal) {
    // A look 30 wide with ends of 5 and 5 has a middle of 20; for a target 100 wide it is
    // stretched to 90. The lower bound of 0 keeps the middle from going negative when the ends
    // alone are longer than the look or the target.
    const int milieu = std::max(0, ARect.width() - ADebut - AFin);
    const int milieuCible = std::max(0, ATaille.width() - ADebut - AFin);
    peintre.drawImage(QRect(0, 0, ADebut, ATaille.height()), AImage, QRect(ARect.x(), ARect.y(), ADebut, ARect.height()));
    peintre.drawImage(QRect(ADebut, 0, milieuCible, ATaille.height()), AImage,
                      QRect(ARect.x() + ADebut, ARect.y(), milieu, ARect.height()));
    peintre.drawImage(QRect(ADebut + milieuCible, 0, AFin, ATaille.height()), AImage,
                      QRect(ARect.x() + ADebut + milieu, ARect.y(), AFin, ARect.height()));
  } else {
    // The same cut turned by a quarter: ADebut is now the top end and AFin the bottom one.
    const int milieu = std::max(0, ARect.height() - ADebut - AFin);
    const int milieuCible = std::max(0, ATaille.height() - ADebut - AFin);
    peintre.drawImage(QRect(0, 0, ATaille.width(), ADebut), AImage, QRect(ARect.x(), ARect.y(), ARect.width(), ADebut));
    peintre.drawImage(QRect(0, ADebut, ATaille.width(), milieuCible), AImage,
                      QRect(ARect.x(), ARect.y() + ADebut, ARect.width(), milieu));
    peintre.drawImage(QRect(0, ADebut + milieuCible, ATaille.width(), AFin), AImage,
                      QRect(ARect.x(), ARect.y() + ADebut + milieu, ARect.width(), AFin));
  }
  return resultat;
}

QImage TStyleSkin::ImagePartie(const TSkinPack& ASkin, const TPartieSkin& APartie, const QRect& ARectEtat, QSize ATaille,
                               bool ATailleSkin) {
  // Uses the part's own bitmap; the overload below takes the bitmap separately, while geometry and
  // mask still come from APartie.
  return ImagePartie(ASkin.Image(APartie.Image), ASkin, APartie, ARectEtat, ATaille, ATailleSkin);
}

QImage TStyleSkin::ImagePartie(const TBitmap* bitmap, const TSkinPack& ASkin, const TPartieSkin& APartie,
                               const QRect& ARectEtat, QSize ATaille, bool ATailleSkin) {
  // The null image tells the caller there is nothing to draw; it also covers a bitmap that the
  // skin does not have.
  if (!bitmap || ARectEtat.isEmpty() || ATaille.isEmpty()) return {};
  // Used for the look and then for its mask: both must be resized in the same way, or the mask
  // would no longer lie over the pixels it was made for.
  auto transformer = [&](const QImage& ALook) {
    const QRect local(QPoint(0, 0), ALook.size());
    // ATailleSkin forces the nine pieces whatever the stretching, so the directions not stretched
    // are repeated instead of being scaled.
    if (ATailleSkin || APartie.Etirement == TypeEtirementSkin::esDeux)
      return ImageEtatPourTaille(ALook, local, APartie.Client, APartie.Etirement, ATaille);
    // The whole look is scaled, borders included. Fast scaling picks existing pixels; smooth
    // scaling would blend the edges with the cleared ones.
    if (APartie.Etirement == TypeEtirementSkin::esAucun)
      return ALook.scaled(ATaille, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The last end is what follows the client area: a look 30 wide with a client at x 5, 20 wide,
    // gives 30 - 5 - 20 = 5.
    if (APartie.Etirement == TypeEtirementSkin::esHorizontal)
      return EtirementUneDirection(ALook, local, Qt::Horizontal, APartie.Client.left(),
                                   local.width() - APartie.Client.x() - APartie.Client.width(), ATaille);
    return EtirementUneDirection(ALook, local, Qt::Vertical, APartie.Client.top(),
                                 local.height() - APartie.Client.y() - APartie.Client.height(), ATaille);
  };
  // Magenta is cleared before resizing, while its pixels still have their exact colour.
  QImage image = transformer(ImageAffichable(*bitmap, ARectEtat));
  // The mask comes from one rectangle, APartie.Masque, for all states. It is not passed through
  // ImageAffichable, so magenta in it is judged by its red like any other colour.
  if (const TBitmap* masque = ASkin.Image(APartie.ImageMasque))
    AppliquerMasque(image, transformer(masque->Image().copy(APartie.Masque).convertToFormat(QImage::Format_ARGB32)));
  return image;
}

// The margins around the content stay fixed, and the content takes the whole difference from the
// normal look. With Normal 100 x 20 and Contenu (2, 2, 96, 16), a target of 150 x 20 gives (2, 2,
// 146, 16). A target smaller than the margins gives an empty rectangle.
QRect TStyleSkin::RectangleContenu(const TPartieSkin& APartie, QSize ATaille) {
  return QRect(APartie.Contenu.x(), APartie.Contenu.y(), APartie.Contenu.width() + ATaille.width() - APartie.Normal.width(),
               APartie.Contenu.height() + ATaille.height() - APartie.Normal.height());
}

QSize TStyleSkin::TailleGlyphe(const QRect& ABande, int ANombre) {
  // The division drops the remainder: a strip 50 wide with 4 glyphs gives 12 each, and its last 2
  // columns are not used. A count of zero or less gives an invalid size.
  return ANombre > 0 ? QSize(ABande.width() / ANombre, ABande.height()) : QSize();
}

void TStyleSkin::DessinerGlyphe(QPainter& APeintre, const QPoint& APoint, const QImage& AImage, const QRect& ABande,
                                int ANombre, int AIndex) {
  // An index outside the strip draws nothing, so a caller may ask for glyphs that an object does
  // not have.
  if (ANombre <= 0 || AIndex < 0 || AIndex >= ANombre) return;
  const QSize taille = TailleGlyphe(ABande, ANombre);
  // With a strip at x 10 and glyphs 12 wide, index 2 is read from x 34.
  APeintre.drawImage(APoint, AImage, QRect(QPoint(ABande.x() + AIndex * taille.width(), ABande.y()), taille));
}

QRect TStyleSkin::RectangleOnglet(const TPartieSkin& AOnglet, bool AActif, bool AFocus, bool ASurvol, bool AInactif) {
  // The active tab is settled first, so it keeps its focused or pressed look even when disabled or
  // hovered. The focused look is optional: without it, the pressed one serves.
  if (AActif && AFocus && !AOnglet.Focus.isEmpty()) return AOnglet.Focus;
  if (AActif) return AOnglet.RectangleEtat(TypeEtatSkin::etEnfonce);
  if (AInactif) return RectanglePourEtat(AOnglet, TypeEtatSkin::etInactif);
  if (ASurvol) return AOnglet.RectangleEtat(TypeEtatSkin::etSurvol);
  return AOnglet.Normal;
}

TQSbsSkinData* TStyleSkin::SkinDe(const QWidget* AWidget) {
  TQSbsSkinData* skin = nullptr;
  // The look-up takes a non-const widget, hence the cast. When it fails it leaves skin at nil,
  // which is the result here.
  TOutilSkinnable::ChercherSkinData(const_cast<QWidget*>(AWidget), skin);
  return skin;
}

const TObjetSkin* TStyleSkin::ObjetDe(const QWidget* AWidget, const TSkinPack& ASkin, const QString& ANomParDefaut) {
  // A pack control names its object itself. If the skin has none of that name, the result is nil
  // and ANomParDefaut is not tried.
  if (const auto* pack = dynamic_cast<const TControleSkinPack*>(AWidget)) return ASkin.ChercherObjet(pack->SkinDataName());
  return ASkin.ChercherObjet(ANomParDefaut);
}

void TStyleSkin::drawPrimitive(PrimitiveElement AElement, const QStyleOption* AOption, QPainter* APeintre,
                               const QWidget* AWidget) const {
  // Tested before the switch, so these menus are not drawn from the skin; a null widget simply
  // fails the cast.
  if (const auto* menu = dynamic_cast<const IMenuDessineParProgramme*>(AWidget)) {
    if (AElement == PE_PanelMenu) {
      APeintre->fillRect(AOption->rect, CouleurQt(menu->CouleurFond()));
      return;
    }
    if (AElement == PE_FrameMenu && menu->SansCadre()) return;
  }
  switch (AElement) {
    case PE_PanelButtonCommand:
      // Other widgets may use the same primitive; only real push buttons take the skin's "button".
      if (WidgetDe<QPushButton>(AWidget))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("button"))) {
          DessinerPartieEtat(*APeintre, *skin.Skin, *skin.Objet, EtatOption(AOption->state), AOption->rect);
          return;
        }
      break;
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
      // The editor inside a spin box is left to the base style, because drawComplexControl draws
      // the "edit" look around the whole box.
      if (WidgetDe<QLineEdit>(AWidget) && !WidgetDe<QAbstractSpinBox>(AWidget->parentWidget()))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("edit"))) {
          const auto* cadre = qstyleoption_cast<const QStyleOptionFrame*>(AOption);
          // A line width of 0 means an edit without frame: as the look includes the frame, the
          // base style draws the panel instead.
          if (AElement == PE_PanelLineEdit && cadre && cadre->lineWidth > 0) {
            TypeEtatSkin etat = EtatOption(AOption->state);
            // Focus is shown with the pressed look, but a disabled edit stays disabled.
            if (etat != TypeEtatSkin::etInactif && (AOption->state & State_HasFocus)) etat = TypeEtatSkin::etEnfonce;
            DessinerPartieEtat(*APeintre, *skin.Skin, *skin.Objet, etat, AOption->rect);
            return;
          }
          if (AElement == PE_FrameLineEdit) return;  // the look of the panel holds the frame
        }
      break;
    default: break;
  }
  QProxyStyle::drawPrimitive(AElement, AOption, APeintre, AWidget);
}

void TStyleSkin::drawControl(ControlElement AElement, const QStyleOption* AOption, QPainter* APeintre,
                             const QWidget* AWidget) const {
  // An item is drawn by the menu itself; the empty area, or an option that is no menu item, is
  // filled with the menu's background.
  if (AElement == CE_MenuItem || AElement == CE_MenuEmptyArea)
    if (auto* menu = dynamic_cast<IMenuDessineParProgramme*>(const_cast<QWidget*>(AWidget))) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(AOption); item && AElement == CE_MenuItem)
        menu->DessinerItemStyle(*item, *APeintre);
      else
        APeintre->fillRect(AOption->rect, CouleurQt(menu->CouleurFond()));
      return;
    }
  switch (AElement) {
    case CE_PushButtonLabel:
      if (const auto* bouton = qstyleoption_cast<const QStyleOptionButton*>(AOption); bouton && WidgetDe<QPushButton>(AWidget))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("button"))) {
          // The option is const, so a copy carries the skin's text colour, and the base style
          // still lays out the text and icon. The button's background was drawn separately, by
          // PE_PanelButtonCommand.
          QStyleOptionButton option(*bouton);
          option.palette.setColor(QPalette::ButtonText, CouleurQt(skin.Objet->CouleurTexte(EtatOption(AOption->state))));
          QProxyStyle::drawControl(AElement, &option, APeintre, AWidget);
          return;
        }
      break;
    case CE_TabBarTabShape:
      if (const auto* onglet = qstyleoption_cast<const QStyleOptionTab*>(AOption); onglet && WidgetDe<QTabBar>(AWidget))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("tab"))) {
          // Flags are passed separately rather than as one state, since RectangleOnglet also needs
          // the focus, which TypeEtatSkin does not express here.
          const QRect look =
              RectangleOnglet(*skin.Objet, onglet->state & State_Selected, onglet->state & State_HasFocus,
                              onglet->state & State_MouseOver, !(onglet->state & State_Enabled));
          DessinerImagePartie(*APeintre, *skin.Skin, *skin.Objet, look, onglet->rect);
          return;
        }
      break;
    case CE_TabBarTabLabel:
      if (const auto* onglet = qstyleoption_cast<const QStyleOptionTab*>(AOption); onglet && WidgetDe<QTabBar>(AWidget))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("tab"))) {
          QStyleOptionTab option(*onglet);
          // Disabled comes first here, whereas RectangleOnglet puts the active tab first: a
          // disabled selected tab has the active shape with the disabled text colour.
          const TypeEtatSkin etat = !(onglet->state & State_Enabled) ? TypeEtatSkin::etInactif
                                    : (onglet->state & State_Selected) ? TypeEtatSkin::etEnfonce
                                    : (onglet->state & State_MouseOver) ? TypeEtatSkin::etSurvol
                                                                         : TypeEtatSkin::etNormal;
          // Both palette roles are set, so the colour holds whichever of the two the base style
          // reads for the label.
          option.palette.setColor(QPalette::WindowText, CouleurQt(skin.Objet->CouleurTexte(etat)));
          option.palette.setColor(QPalette::ButtonText, CouleurQt(skin.Objet->CouleurTexte(etat)));
          QProxyStyle::drawControl(AElement, &option, APeintre, AWidget);
          return;
        }
      break;
    case CE_ProgressBarGroove:
      if (WidgetDe<QProgressBar>(AWidget))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("gauge"))) {
          // The object's own look serves as the groove; the filled part is drawn over it by
          // CE_ProgressBarContents.
          DessinerPartieEtat(*APeintre, *skin.Skin, *skin.Objet,
                             AOption->state & State_Enabled ? TypeEtatSkin::etNormal : TypeEtatSkin::etInactif,
                             AOption->rect);
          return;
        }
      break;
    case CE_ProgressBarContents:
      // An empty range, which Qt uses for a busy bar, goes to the base style; the test also keeps
      // the division below from dividing by zero.
      if (const auto* barre = qstyleoption_cast<const QStyleOptionProgressBar*>(AOption);
          barre && WidgetDe<QProgressBar>(AWidget) && barre->maximum > barre->minimum)
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("gauge"))) {
          if (const TPartieSkin* partie = skin.Objet->Partie(QStringLiteral("barre"))) {
            // RectangleContenu works from the origin, so its result is moved to where the bar
            // lies.
            const QRect zone = RectangleContenu(*skin.Objet, barre->rect.size()).translated(barre->rect.topLeft());
            // The clamp matters for a bar that was reset, whose value is below the minimum: it
            // counts as 0. With a range of 0 to 200, progress 50 gives 0.25.
            const double part = double(std::clamp(barre->progress, barre->minimum, barre->maximum) - barre->minimum) /
                                double(barre->maximum - barre->minimum);
            const bool horizontal = (barre->state & State_Horizontal) != 0;
            // Horizontal bars grow from the left: 0.25 of 146 gives 36 pixels. Vertical ones grow
            // from the bottom: in a zone of rows 2 to 17, one half sets the top to 10, leaving
            // rows 10 to 17.
            QRect plein = zone;
            if (horizontal)
              plein.setWidth(int(zone.width() * part));
            else
              plein.setTop(zone.bottom() + 1 - int(zone.height() * part));
            // At zero progress the rectangle is empty and ImagePartie returns no image, so nothing
            // is drawn.
            DessinerPartieEtat(*APeintre, *skin.Skin, *partie,
                               barre->state & State_Enabled ? TypeEtatSkin::etNormal : TypeEtatSkin::etInactif, plein);
            return;
          }
        }
      break;
    case CE_ShapedFrame:
      // QLabel is a QFrame too and is left out, as are the plain frame shapes such as boxes and
      // lines.
      if (const auto* cadre = qstyleoption_cast<const QStyleOptionFrame*>(AOption);
          cadre && AWidget && !WidgetDe<QLabel>(AWidget) &&
          (cadre->frameShape == QFrame::StyledPanel || cadre->frameShape == QFrame::Panel)) {
        const bool liste = WidgetDe<QAbstractItemView>(AWidget) != nullptr;
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, liste ? QStringLiteral("listbox") : QStringLiteral("panel"))) {
          DessinerPartieEtat(*APeintre, *skin.Skin, *skin.Objet,
                             AOption->state & State_Enabled ? TypeEtatSkin::etNormal : TypeEtatSkin::etInactif,
                             AOption->rect);
          return;
        }
      }
      break;
    default: break;
  }
  QProxyStyle::drawControl(AElement, AOption, APeintre, AWidget);
}

void TStyleSkin::drawComplexControl(ComplexControl AControle, const QStyleOptionComplex* AOption, QPainter* APeintre,
                                    const QWidget* AWidget) const {
  switch (AControle) {
    case CC_ScrollBar:
      // Painted from back to front: the track over the whole bar, the two buttons, then the thumb.
      if (const auto* barre = qstyleoption_cast<const QStyleOptionSlider*>(AOption); barre && WidgetDe<QScrollBar>(AWidget)) {
        const bool horizontal = barre->orientation == Qt::Horizontal;
        if (const TSkinDuWidget skin =
                SkinDuWidget(AWidget, horizontal ? QStringLiteral("hscrollbar") : QStringLiteral("vscrollbar"))) {
          const TypeEtatSkin etat = barre->state & State_Enabled ? TypeEtatSkin::etNormal : TypeEtatSkin::etInactif;
          DessinerPartieEtat(*APeintre, *skin.Skin, *skin.Objet, etat, barre->rect);
          // The object's glyph strip holds both directions: glyphs 0 and 1 for a horizontal bar, 2
          // and 3 for a vertical one, in the order of the buttons listed here.
          DessinerBoutons(*this, *APeintre, AControle, *barre, AWidget, *skin.Skin, *skin.Objet,
                          {{{"arriere", SC_ScrollBarSubLine}, {"avant", SC_ScrollBarAddLine}}}, horizontal ? 0 : 2);
          // The thumb's rectangle may be empty, and the thumb is then skipped.
          const QRect pouce = subControlRect(AControle, barre, SC_ScrollBarSlider, AWidget);
          if (const TPartieSkin* partie = skin.Objet->Partie(QStringLiteral("pouce")); partie && !pouce.isEmpty())
            DessinerPartieEtat(*APeintre, *skin.Skin, *partie, EtatSousControle(*barre, SC_ScrollBarSlider), pouce);
          return;
        }
      }
      break;
    case CC_Slider:
      if (const auto* glissiere = qstyleoption_cast<const QStyleOptionSlider*>(AOption); glissiere && WidgetDe<QSlider>(AWidget))
        if (const TSkinDuWidget skin = SkinDuWidget(AWidget, QStringLiteral("slider"))) {
          const TypeEtatSkin etat = glissiere->state & State_Enabled ? TypeEtatSkin::etNormal : TypeEtatSkin::etInactif;
          // The object is drawn in the groove's rectangle only, not over the whole widget; the
          // handle comes after it so as to lie on top.
          DessinerPartieEtat(*APeintre, *skin.Skin, *skin.Objet, etat,
                             subControlRect(AControle, glissiere, SC_SliderGroove, AWidget));
          if (const TPartieSkin* curseur = skin.Objet->Partie(QStringLiteral("curseur")))
            DessinerPartieEtat(*APeintre, *skin.Skin, *curseur, EtatSousControle(*glissiere, SC_SliderHandle),
                               subControlRect(AControle, glissiere, SC_SliderHandle, AWidget));
          return;
        }
      break;
    case CC_SpinBox:
      if (const auto* boite = qstyleoption_cast<const QStyleOptionSpinBox*>(AOption);
          boite && WidgetDe<QAbstractSpinBox>(AWidget)) {
        const TSkinDuWidget edition = SkinDuWidget(AWidget, QStringLiteral("edit"));
        const TSkinDuWidget boutons = SkinDuWidget(AWidget, QStringLiteral("updown"));
        // Both objects are required before anything is painted, so a skin with only one of them
        // gives a spin box drawn entirely by the base style.
        if (edition && boutons) {
          const TypeEtatSkin etat = boite->state & State_Enabled ? TypeEtatSkin::etNormal : TypeEtatSkin::etInactif;
          // Without a frame the "edit" look is left out, but the buttons are still drawn with
          // glyphs 0 and 1.
          if (boite->frame) DessinerPartieEtat(*APeintre, *edition.Skin, *edition.Objet, etat, boite->rect);
          DessinerBoutons(*this, *APeintre, AControle, *boite, AWidget, *boutons.Skin, *boutons.Objet,
                          {{{"haut", SC_SpinBoxUp}, {"bas", SC_SpinBoxDown}}}, 0);
          return;
        }
      }
      break;
    default: break;
  }
  QProxyStyle::drawComplexControl(AControle, AOption, APeintre, AWidget);
}

QSize TStyleSkin::sizeFromContents(ContentsType AType, const QStyleOption* AOption, const QSize& ATaille,
                                   const QWidget* AWidget) const {
  // The menu measures its items just as it draws them in CE_MenuItem, so both must agree on the
  // size.
  if (AType == CT_MenuItem)
    if (auto* menu = dynamic_cast<IMenuDessineParProgramme*>(const_cast<QWidget*>(AWidget)))
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(AOption)) return menu->TailleItem(*item);
  return QProxyStyle::sizeFromContents(AType, AOption, ATaille, AWidget);
}

int TStyleSkin::pixelMetric(PixelMetric AMetrique, const QStyleOption* AOption, const QWidget* AWidget) const {
  // These values go with the menu's own drawing: with no margins the items reach the panel's edge,
  // and the panel is 0 wide exactly when drawPrimitive leaves out PE_FrameMenu. Metrics not listed
  // come from the base style.
  if (const auto* menu = dynamic_cast<const IMenuDessineParProgramme*>(AWidget)) switch (AMetrique) {
      case PM_MenuHMargin:
      case PM_MenuVMargin:
      case PM_MenuTearoffHeight: return 0;
      case PM_MenuPanelWidth: return menu->SansCadre() ? 0 : 1;
      default: break;
    }
  return QProxyStyle::pixelMetric(AMetrique, AOption, AWidget);
}

}  // namespace ks
