// The style of skinned windows: a Qt proxy style that draws the controls it
// skins from the skin data each widget finds (TOutilSkinnable: its own, else
// its nearest skinned parent's), and the skin pack's drawing roles, which
// every skinned control draws with.
//
// The roles, on the looks of a skin object (SkinPack.h):
//  - the state image for a size: the look cut in nine by its client
//    rectangle, corners as they are, borders and middle stretched in the
//    directions the object stretches and repeated in the others;
//  - one-direction stretching: the look cut in three along one direction,
//    both ends as they are and the middle stretched, the other direction
//    scaled to the size;
//  - the glyph strip: one glyph of a strip of glyphs of equal width;
//  - the tab rectangles: which look a tab shows for its state.
// A look is drawn with magenta transparent and, when the object has a mask,
// shaped by it; no pixel is blended (sizes are reached by repeating or by
// nearest-pixel scaling), so a skin's colours land exactly.
//
// The Qt widgets drawn with a skin object when they find skin data, by the
// object of a pack control's name (TControleSkinPack) or else of their
// class: QPushButton "button", QLineEdit "edit" (and a spin box's frame),
// QTabBar "tab", QScrollBar "hscrollbar" / "vscrollbar" (parts "arriere",
// "avant", "pouce", arrows from its glyphs: left, right, up, down),
// QProgressBar "gauge" (part "barre"), QSlider "slider" (part "curseur"), a
// spin box's buttons "updown" (parts "haut", "bas", glyphs up and down), an
// item view's frame "listbox", a QFrame's styled panel "panel" (labels
// excepted). A widget without skin data, or whose skin lacks the object, is
// drawn by the base style. Style sheets (the skin's templates) only give
// colours, so an element is never drawn both by the style and by a sheet.
//
// The program's own menus (IMenuDessineParProgramme) are drawn by their
// items' code, skin data or not.
//
// Threads: the interface thread. Ownership: the style owns its base style;
// it keeps no skin (each draw asks the widget's).
#pragma once

#include <QImage>
#include <QProxyStyle>
#include <QRect>
#include <QSize>
#include <QString>

#include "ecran/skin/SkinPack.h"

class QPainter;
class QStyleOptionMenuItem;

namespace ks {

class TBitmap;
class TQSbsSkinData;

// A menu whose items the program measures and draws: the style gives it
// each item's size (CT_MenuItem) and drawing (CE_MenuItem), fills its panel
// with its background colour and leaves out its frame when it has none.
class IMenuDessineParProgramme {
 public:
  virtual QSize TailleItem(const QStyleOptionMenuItem& AOption) = 0;
  virtual void DessinerItemStyle(const QStyleOptionMenuItem& AOption, QPainter& APeintre) = 0;
  virtual TColor CouleurFond() const = 0;
  virtual bool SansCadre() const = 0;

 protected:
  ~IMenuDessineParProgramme() = default;
};

class TStyleSkin : public QProxyStyle {
 public:
  // ABase (owned): the style of what the skin does not draw; nil: Fusion.
  explicit TStyleSkin(QStyle* ABase = nullptr);

  // ABitmap's picture as it is drawn: magenta transparent.
  static QImage ImageAffichable(const TBitmap& ABitmap, const QRect& ARect);
  // The state image of the look ARect of AImage for ATaille (above);
  // AClient is in the look.
  static QImage ImageEtatPourTaille(const QImage& AImage, const QRect& ARect, const QRect& AClient,
                                    TypeEtirementSkin AEtirement, QSize ATaille);
  // One-direction stretching of the look ARect of AImage to ATaille: ADebut
  // and AFin pixels at the ends along AOrientation kept as they are.
  static QImage EtirementUneDirection(const QImage& AImage, const QRect& ARect, Qt::Orientation AOrientation,
                                      int ADebut, int AFin, QSize ATaille);
  // The look ARectEtat of APartie as a control of ATaille shows it: the
  // state image for the size when ATailleSkin or the part stretches both
  // ways, else a fixed part scaled to the size and a part that stretches one
  // way stretched that way; magenta transparent, shaped by its mask. Null
  // when the skin lacks the picture or the look is empty.
  static QImage ImagePartie(const TSkinPack& ASkin, const TPartieSkin& APartie, const QRect& ARectEtat, QSize ATaille,
                            bool ATailleSkin = false);
  // The same from ABitmap in place of the part's picture (a control's own
  // copy of it); null without picture.
  static QImage ImagePartie(const TBitmap* ABitmap, const TSkinPack& ASkin, const TPartieSkin& APartie,
                            const QRect& ARectEtat, QSize ATaille, bool ATailleSkin = false);
  // The content rectangle of APartie in a control of ATaille: widened and
  // heightened by what the size adds to the look.
  static QRect RectangleContenu(const TPartieSkin& APartie, QSize ATaille);
  // The size of one glyph of a strip ABande of ANombre glyphs.
  static QSize TailleGlyphe(const QRect& ABande, int ANombre);
  // Draws glyph AIndex of the strip ABande of AImage (ANombre glyphs), its
  // top-left corner at APoint; nothing for an index outside the strip.
  static void DessinerGlyphe(QPainter& APeintre, const QPoint& APoint, const QImage& AImage, const QRect& ABande,
                             int ANombre, int AIndex);
  // The look of a tab: active with the focus ("focus", else active), active
  // ("enfonce", falling back like pressed), hot, disabled (else normal), or
  // normal.
  static QRect RectangleOnglet(const TPartieSkin& AOnglet, bool AActif, bool AFocus, bool ASurvol, bool AInactif);

  // The skin data AWidget draws with (its own or its parents'); nil when none.
  static TQSbsSkinData* SkinDe(const QWidget* AWidget);
  // The object AWidget is drawn with in ASkin: its pack name, else ANomParDefaut.
  static const TObjetSkin* ObjetDe(const QWidget* AWidget, const TSkinPack& ASkin, const QString& ANomParDefaut);

  void drawPrimitive(PrimitiveElement AElement, const QStyleOption* AOption, QPainter* APeintre,
                     const QWidget* AWidget = nullptr) const override;
  void drawControl(ControlElement AElement, const QStyleOption* AOption, QPainter* APeintre,
                   const QWidget* AWidget = nullptr) const override;
  void drawComplexControl(ComplexControl AControle, const QStyleOptionComplex* AOption, QPainter* APeintre,
                          const QWidget* AWidget = nullptr) const override;
  QSize sizeFromContents(ContentsType AType, const QStyleOption* AOption, const QSize& ATaille,
                         const QWidget* AWidget = nullptr) const override;
  int pixelMetric(PixelMetric AMetrique, const QStyleOption* AOption = nullptr,
                  const QWidget* AWidget = nullptr) const override;
};

}  // namespace ks
