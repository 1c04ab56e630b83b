/*
 * Measures, draws and places popup menus whose items are painted by the program rather than by the
 * platform's style. A style calls TailleItem and DessinerItemStyle, which find the item behind the
 * style option and hand it to the menu that Principal() gives, so that submenus share one set of
 * colours, fonts and handlers. Popup prepares the menu, computes its position, runs it until it
 * closes and then reports the closing. What was last drawn for an item is kept and can be read
 * with EtatDessin. The skinned variant takes its colours from the skin just before showing.
 */
#include "ecran/controles/MenuContextuel.h"

#include <QActionEvent>
#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <array>
#include <cmath>

#include "ecran/skin/DessinerObjet.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/Skinnable.h"
#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

KS_CLASSE_DEFINIE(TMenuUtilitaires)

namespace {

// A rectangle from the platform's edges (right and bottom left out).
QRect Bords(int ALeft, int ATop, int ARight, int ABottom) { return {ALeft, ATop, ARight - ALeft, ABottom - ATop}; }
// The edge just past the last pixel: x 10 and width 5 give 15, where QRect::right() gives 14. Bas
// does the same downwards, and Bords takes edges counted this way.
int Droite(const QRect& R) { return R.x() + R.width(); }
int Bas(const QRect& R) { return R.y() + R.height(); }

// The style the program's menus are drawn by when the application's is another.
TStyleSkin* StyleDesMenus() {
  // The application owns the style and deletes it at its end; the QPointer is then nil, and a
  // later call makes a new one.
  static QPointer<TStyleSkin> style;
  if (!style) {
    style = new TStyleSkin();
    style->setParent(qApp);
  }
  return style;
}

// A horizontal gradient from ADebut to AFin over ARect.
void Degrader(TCanvas& ACanvas, const QRect& ARect, TColor ADebut, TColor AFin) {
  QPainter* peintre = ACanvas.Peintre();
  if (!peintre || ARect.isEmpty()) return;
  const std::array<TColor, 2> couleurs{ColorToRGB(ADebut), ColorToRGB(AFin)};
  peintre->save();
  // The gradient is asked for from (0, 0), so the origin is moved to ARect and put back by
  // restore.
  peintre->translate(ARect.topLeft());
  TQSDessinerObjet::DrawGradient(ACanvas, QRect(0, 0, ARect.width(), ARect.height()), true, couleurs);
  peintre->restore();
}

QImage EnGris(const QImage& AImage) {
  // This format gives one QRgb per pixel, which the cast below relies on. AImage stays as it is,
  // since scanLine detaches a shared picture before writing.
  QImage gris = AImage.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < gris.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(gris.scanLine(y));
    for (int x = 0; x < gris.width(); ++x) {
      const int g = qGray(ligne[x]);
      // The transparency is kept, so the greyed image has the same outline.
      ligne[x] = qRgba(g, g, g, qAlpha(ligne[x]));
    }
  }
  return gris;
}

// AColor with its saturation and luminance (fractions of 1) moved, each
// kept between none and all (the colour routines count in percent).
TColor DecalerSaturationLuminance(TColor AColor, double ASaturation, double ALuminance) {
  double teinte = 0, saturation = 0, luminance = 0;
  TUtilitairesCouleur::RGBtoHSL(ColorToRGB(AColor), teinte, saturation, luminance);
  // A shift of -0.3 takes a saturation of 50 to 20, and one of 10 to 0 instead of -20.
  return TUtilitairesCouleur::HSLtoRGB(teinte, std::clamp(saturation + ASaturation * 100, 0.0, 100.0),
                                       std::clamp(luminance + ALuminance * 100, 0.0, 100.0));
}

}  // namespace

void TListeImagesMenu::Draw(TCanvas& ACanvas, int X, int Y, int AIndex, bool AEnabled) const {
  // An index outside the list draws nothing, so items without an image need no test by the caller.
  if (AIndex < 0 || AIndex >= Count() || !ACanvas.Peintre()) return;
  const QImage& image = FImages[size_t(AIndex)];
  ACanvas.Peintre()->drawImage(QPoint(X, Y), AEnabled ? image : EnGris(image));
}

// ---------------------------------------------------------------------------

TMenuItem::TMenuItem(const QString& ACaption, QObject* AParent) : QAction(AParent) {
  SetCaption(ACaption);
  // OnClick is read at the moment of the click, so it can be set or replaced after the item is
  // made.
  connect(this, &QAction::triggered, this, [this] {
    if (OnClick) OnClick(this);
  });
}

void TMenuItem::SetCaption(const QString& ACaption) {
  setText(ACaption);
  // Works both ways: a separator given another caption becomes an ordinary item again.
  setSeparator(ACaption == QStringLiteral("-"));
}

QMenu* TMenuItem::Parent() const {
  // An action does not know its menu directly, so the first menu among the objects it was added to
  // is taken.
  for (QObject* objet : associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(objet)) return menu;
  return nullptr;
}

int TMenuItem::MenuIndex() const {
  const QMenu* parent = Parent();
  // Hidden items count in the position; -1 means that the item is in no menu.
  return parent ? int(parent->actions().indexOf(const_cast<TMenuItem*>(this))) : -1;
}

QMenu* TMenuItem::SousMenu() {
  // The submenu is made at the first request and reused afterwards. The item should already be in
  // its menu by then, as the parent and the main menu are looked up here once.
  if (!menu()) {
    QMenu* parent = Parent();
    auto* sousMenu = new TQSPopupMenu(parent);
    // The main menu is passed down from level to level: a submenu of a submenu gets the same root,
    // not its immediate parent.
    if (auto* principal = dynamic_cast<TQSPopupMenu*>(parent))
      sousMenu->SetMenuPrincipal(principal->MenuPrincipal() ? principal->MenuPrincipal() : principal);
    setMenu(sousMenu);
  }
  return menu();
}

TMenuItem* TMenuItem::Ajouter(const QString& ACaption) {
  QMenu* sousMenu = SousMenu();
  // The submenu owns the item, which is destroyed with it.
  auto* item = new TMenuItem(ACaption, sousMenu);
  sousMenu->addAction(item);
  return item;
}

// ---------------------------------------------------------------------------

void TMenuUtilitaires::Menu_DrawBackGround(TCanvas& ACanvas, const QRect& ARect, TColor AColor) {
  ACanvas.Brush().Color = AColor;
  ACanvas.Brush().Style = TBrushStyle::bsSolid;
  ACanvas.FillRect(ARect);
}

void TMenuUtilitaires::Menu_DrawBorder(TCanvas& ACanvas, const QRect& ARect, TColor AColor) {
  ACanvas.Brush().Color = AColor;
  ACanvas.Brush().Style = TBrushStyle::bsSolid;
  ACanvas.FrameRect(ARect);
}

void TMenuUtilitaires::Menu_DrawLineItem(TCanvas& ACanvas, const QRect& ARect, TColor AColor, int ABarWidth,
                                         bool AGaucheADroite) {
  ACanvas.Pen().Color = AColor;
  // Middle of the item's height. For edges 0 to 100 and a bar of 10, the line runs from 14 to 98,
  // or from 2 to 86 when reading from right to left.
  const int y = (ARect.y() + Bas(ARect)) / 2;
  if (AGaucheADroite) {
    ACanvas.MoveTo(ARect.x() + ABarWidth + 4, y);
    ACanvas.LineTo(Droite(ARect) - 2, y);
  } else {
    ACanvas.MoveTo(ARect.x() + 2, y);
    ACanvas.LineTo(Droite(ARect) - ABarWidth - 4, y);
  }
}

bool TMenuUtilitaires::Menu_GetSystemFont(TFont& AFont) {
  const QFont police = QApplication::font("QMenu");
  const QString famille = QFontInfo(police).family();
  int hauteur = 0;
  // A negative height is the height of the characters in pixels. A font sized in points is
  // converted: 9 points at 96 per inch give 9 * 96 / 72 = 12, so -12.
  if (police.pixelSize() > 0)
    hauteur = -police.pixelSize();
  else if (police.pointSizeF() > 0)
    hauteur = -int(std::lround(police.pointSizeF() * AFont.PixelsPerInch() / 72.0));
  // Decided before anything is written, so AFont is unchanged when the answer is false.
  if (famille.isEmpty() || hauteur == 0) return false;
  AFont.SetName(famille);
  AFont.SetHeight(hauteur);
  TFontStyles styles;
  if (police.bold()) styles.Inclure(TFontStyle::fsBold);
  if (police.italic()) styles.Inclure(TFontStyle::fsItalic);
  AFont.SetStyle(styles);
  AFont.SetColor(clMenuText);
  return true;
}

// Gives 0 for a nil menu or one with nothing visible, which looks the same as a visible first
// item.
int TMenuUtilitaires::GetLastVisibleMenuIndex(const QMenu* AMenu) {
  if (!AMenu) return 0;
  const QList<QAction*> actions = AMenu->actions();
  for (int i = int(actions.size()) - 1; i >= 0; --i)
    if (actions[i]->isVisible()) return i;
  return 0;
}

int TMenuUtilitaires::GetFirstVisibleMenuIndex(const QMenu* AMenu) {
  if (!AMenu) return 0;
  const QList<QAction*> actions = AMenu->actions();
  for (int i = 0; i < int(actions.size()); ++i)
    if (actions[i]->isVisible()) return i;
  return 0;
}

bool TMenuUtilitaires::IsLastMenuVisible(const TMenuItem* AItem) {
  if (!AItem || !AItem->isVisible()) return false;
  const QMenu* parent = AItem->Parent();
  if (!parent) return true;
  const QList<QAction*> actions = parent->actions();
  // Hidden items are skipped, and the first visible one after AItem decides. If it starts a new
  // column, AItem is the last of its own column and the answer is true.
  for (int i = AItem->MenuIndex() + 1; i < int(actions.size()); ++i) {
    if (!actions[i]->isVisible()) continue;
    const auto* suivant = dynamic_cast<const TMenuItem*>(actions[i]);
    return suivant && suivant->Break() != TMenuBreak::mbNone;
  }
  return true;
}

// ---------------------------------------------------------------------------

TQSPopupMenu::TQSPopupMenu(QWidget* AParent) : QMenu(AParent) {
  FFontMenuTitre.SetName(QStringLiteral("Arial"));
  FFontMenuTitre.SetSize(8);
  FFontMenuTitre.SetColor(clBlack);
  FFontMenuTitre.SetStyle(TFontStyles{TFontStyle::fsBold});
  // By default Qt hides leading, trailing and doubled separators; here they stay, so each action
  // keeps its place on screen.
  setSeparatorsCollapsible(false);
  // Measuring and drawing by this class go through a TStyleSkin, so one is set when the
  // application's style is of another kind.
  if (!dynamic_cast<TStyleSkin*>(style())) setStyle(StyleDesMenus());
}

TQSPopupMenu::~TQSPopupMenu() = default;

TMenuItem* TQSPopupMenu::Ajouter(const QString& ACaption) {
  auto* item = new TMenuItem(ACaption, this);
  addAction(item);
  return item;
}

void TQSPopupMenu::SetMenuAnimation(TMenuAnimation AValeur) {
  // Only maNone is taken; another value leaves the setting as it was.
  if (AValeur == TMenuAnimation{TMenuAnimationKind::maNone}) FMenuAnimation = AValeur;
}

TFont TQSPopupMenu::PoliceItem() const {
  TFont police(FontName, 0, FontColor);
  police.SetSize(FontSize);
  // The system font replaces name, height, style and colour together. When it can't be read, the
  // menu's own font stands.
  if (UseSystemFont) TMenuUtilitaires::Menu_GetSystemFont(police);
  return police;
}

QImage TQSPopupMenu::CocheMenu(bool AEnabled) {
  QImage coche(13, 13, QImage::Format_ARGB32);
  coche.fill(Qt::transparent);
  QPainter peintre(&coche);
  peintre.setPen(CouleurQt(AEnabled ? clBlack : clGray));
  // Three copies of the same two strokes, each a pixel lower, make the tick three pixels thick:
  // the first goes from (3, 5) to (5, 7), then up to (9, 3).
  for (int k = 0; k < 3; ++k) {
    peintre.drawLine(3, 5 + k, 5, 7 + k);
    peintre.drawLine(5, 7 + k, 9, 3 + k);
  }
  return coche;
}

QPoint TQSPopupMenu::PlacementCommeMenuBarre(QPoint APoint, int AWidth, const QRect& AEcran,
                                            TPopupAlignment AAlignment) {
  // The result is the menu's left edge; the height is unchanged. On a screen from 0 to 1000 with a
  // width of 200, paLeft at 900 gives 800 and paRight at 150 gives 0. paCenter is not held to the
  // screen.
  switch (AAlignment) {
    case TPopupAlignment::paLeft:
      if (APoint.x() + AWidth > Droite(AEcran)) return {Droite(AEcran) - AWidth, APoint.y()};
      return APoint;
    case TPopupAlignment::paRight:
      if (APoint.x() - AWidth < AEcran.x()) return {AEcran.x(), APoint.y()};
      return {APoint.x() - AWidth, APoint.y()};
    case TPopupAlignment::paCenter: break;
  }
  return {APoint.x() - AWidth / 2, APoint.y()};
}

void TQSPopupMenu::AppliquerFond() {
  const QColor fond = CouleurQt(CouleurFond());
  // The background goes through the palette, of this menu and of the submenus directly under it.
  auto appliquer = [&](QMenu* AMenu) {
    QPalette palette = AMenu->palette();
    palette.setColor(QPalette::Window, fond);
    AMenu->setPalette(palette);
    AMenu->update();
  };
  appliquer(this);
  for (QAction* action : actions())
    if (action->menu()) appliquer(action->menu());
}

void TQSPopupMenu::DoPopupClosed() {
  if (OnPopupClosed) OnPopupClosed(this);
}

void TQSPopupMenu::Popup(int X, int Y) {
  // Called first, so that items or settings changed by the handler count in the background and the
  // width below.
  if (OnInitBeforePopup) OnInitBeforePopup(this);
  AppliquerFond();
  FPlacementEnAttente = true;
  const bool animation = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
  if (animation) QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
  // The animation comes back whatever happens after.
  struct TRetablirAnimation {
    bool Active;
    ~TRetablirAnimation() {
      if (Active) QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    }
  } retablir{animation};

  QPoint position(X, Y);
  // Measured through the items' own drawing rules, hence after the preparation above.
  const int largeur = sizeHint().width();
  if (PositionnementLikeBarMenu) {
    QScreen* ecran = QGuiApplication::screenAt(position);
    // A point outside the screens falls back on the primary one; with no screen at all the point
    // is used as given.
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    position = ecran ? PlacementCommeMenuBarre(position, largeur, ecran->geometry(), Alignment) : position;
  } else if (Alignment == TPopupAlignment::paRight) {
    position.rx() -= largeur;
  } else if (Alignment == TPopupAlignment::paCenter) {
    position.rx() -= largeur / 2;
  }
  FPlacementEnAttente = false;
  // True only while the menu runs, which lets actionEvent tell a change made on screen from one
  // made while the menu is being built.
  FEnPopup = true;
  try {
    exec(position);
  } catch (...) {
    // A handler's exception must leave the same state as a normal closing, OnPopupClosed included,
    // before it goes on to the caller.
    FEnPopup = false;
    DoPopupClosed();
    throw;
  }
  FEnPopup = false;
  DoPopupClosed();
}

void TQSPopupMenu::actionEvent(QActionEvent* AEvenement) {
  QMenu::actionEvent(AEvenement);
  // A submenu added while the menu is showing would otherwise keep the default background.
  if (FEnPopup) AppliquerFond();
}

void TQSPopupMenu::initStyleOption(QStyleOptionMenuItem* AOption, const QAction* AAction) const {
  QMenu::initStyleOption(AOption, AAction);
  // The style option does not carry its action, so it is noted here for the TailleItem or
  // DessinerItemStyle call that follows.
  FActionOption = AAction;
}

const QAction* TQSPopupMenu::ActionDeOption(const QStyleOptionMenuItem& AOption) const {
  if (FActionOption) return FActionOption;
  // Without a noted action, the one under the middle of the option's rectangle is taken.
  return actionAt(AOption.rect.center());
}

QSize TQSPopupMenu::TailleItem(const QStyleOptionMenuItem& AOption) {
  auto* item = dynamic_cast<TMenuItem*>(const_cast<QAction*>(ActionDeOption(AOption)));
  // Used once and cleared, so a later option cannot be matched with this action.
  FActionOption = nullptr;
  TQSPopupMenu& principal = Principal();
  // A canvas without a painter is enough here, as it serves only to measure text.
  TCanvas mesure;
  mesure.Font() = principal.PoliceItem();
  int largeur = 0, hauteur = 0;
  if (item)
    principal.MesurerItem(item, mesure, largeur, hauteur);
  else
    largeur = mesure.TextWidth(AOption.text) + principal.BarWidth + 20, hauteur = principal.FMenuItemHeight;
  return {largeur, hauteur};
}

void TQSPopupMenu::DessinerItemStyle(const QStyleOptionMenuItem& AOption, QPainter& APeintre) {
  auto* item = dynamic_cast<TMenuItem*>(const_cast<QAction*>(ActionDeOption(AOption)));
  FActionOption = nullptr;
  // An action that is not a TMenuItem is left undrawn.
  if (!item) return;
  TQSPopupMenu& principal = Principal();
  TCanvas canevas(&APeintre);
  canevas.Font() = principal.PoliceItem();
  principal.DessinerItem(item, canevas, AOption.rect, (AOption.state & QStyle::State_Selected) != 0);
}

TEtatDessinItem TQSPopupMenu::EtatDessin(const QAction* AAction) const {
  const auto trouve = FEtats.find(AAction);
  // An item that has not been drawn yet gets a default state.
  return trouve == FEtats.end() ? TEtatDessinItem() : trouve->second;
}

void TQSPopupMenu::MesurerItem(TMenuItem* AItem, TCanvas& ACanvas, int& AWidth, int& AHeight) {
  AHeight = AItem->Caption() == QStringLiteral("-") ? FSeparatorHeight : FMenuItemHeight;
  // The first item is 4 pixels taller; DessinerItem takes the same 4 off its top, so the two must
  // change together.
  if (AItem->MenuIndex() == 0) AHeight += 4;
  // Caption, shortcut, bar and 20 pixels of margin: 60 + 30 + 10 + 20 = 120.
  AWidth = ACanvas.TextWidth(AItem->Caption()) +
           ACanvas.TextWidth(AItem->ShortCut().toString(QKeySequence::NativeText)) + BarWidth + 20;
}

void TQSPopupMenu::DessinerItem(TMenuItem* AItem, TCanvas& ACanvas, QRect R, bool ASelected) {
  using Genre = TEtatDessinItem::Genre;
  TEtatDessinItem etat;
  const bool gaucheADroite = layoutDirection() != Qt::RightToLeft;
  const QString caption = AItem->Caption();
  // An item with neither a click handler nor a submenu is drawn as a title. OnClick must therefore
  // be set before the item is drawn for it to look like a command.
  etat.GenreItem = caption == QStringLiteral("-")                   ? Genre::Separateur
                   : !AItem->OnClick && AItem->menu() == nullptr ? Genre::Titre
                                                                   : Genre::Normal;
  const bool imageListe = FImages && AItem->ImageIndex() >= 0 && AItem->ImageIndex() < FImages->Count();
  const int largeurImage = imageListe ? FImages->Width() : 0;
  int b = BarWidth;
  // The bar widens only for images broader than itself: with a bar of 10, images of 16 give 18.
  // The items' BarWidth setting is not changed.
  if (largeurImage > b) b = largeurImage + 2;
  etat.LargeurBarre = b;

  QRect zone = R;
  const int index = AItem->MenuIndex();
  // Only the picture's area grows by 7 pixels under the last visible item; R, which places the
  // drawing, keeps its height.
  if (index == TMenuUtilitaires::GetLastVisibleMenuIndex(AItem->Parent())) zone.setHeight(zone.height() + 7);

  // With a gradient, the item is drawn on a picture of its area, copied once.
  QImage tampon;
  std::unique_ptr<QPainter> peintreTampon;
  std::unique_ptr<TCanvas> canevasTampon;
  TCanvas* C = &ACanvas;
  // Without a painter or with an empty area, drawing goes straight to ACanvas even when Degrade is
  // set.
  if (Degrade && ACanvas.Peintre() && !zone.isEmpty()) {
    tampon = QImage(zone.size(), QImage::Format_ARGB32);
    tampon.fill(Qt::transparent);
    peintreTampon = std::make_unique<QPainter>(&tampon);
    // Shifted so that the menu's coordinates can be used unchanged on the picture.
    peintreTampon->translate(-zone.topLeft());
    canevasTampon = std::make_unique<TCanvas>(peintreTampon.get());
    canevasTampon->Font() = ACanvas.Font();
    C = canevasTampon.get();
  }

  if (index == 0) {
    // Painted over the full height before R loses its 4 top pixels, so that the strip above the
    // first item has the gradient too.
    if (Degrade) Degrader(*C, R, Color, EndGradientColor);
    R.setTop(R.top() + 4);
  }
  etat.Rectangle = R;
  // The bar is on the side where reading starts and the text takes the rest. For edges 0 to 100
  // and b = 10, they are 0 to 10 and 10 to 100, or 90 to 100 and 0 to 90 from right to left.
  const QRect barre =
      gaucheADroite ? Bords(R.x(), R.y(), R.x() + b, Bas(R)) : Bords(Droite(R) - b, R.y(), Droite(R), Bas(R));
  const QRect zoneTexte =
      gaucheADroite ? Bords(R.x() + b, R.y(), Droite(R), Bas(R)) : Bords(R.x(), R.y(), Droite(R) - b, Bas(R));
  auto fondEtBarre = [&] {
    if (b > 0) TMenuUtilitaires::Menu_DrawBackGround(*C, barre, BarColor);
    // The gradient spans the whole of R, the bar's strip included, whereas a plain colour fills
    // the text's side only.
    if (Degrade)
      Degrader(*C, R, Color, EndGradientColor);
    else
      TMenuUtilitaires::Menu_DrawBackGround(*C, zoneTexte, Color);
  };

  if (etat.GenreItem == Genre::Separateur) {
    fondEtBarre();
    TMenuUtilitaires::Menu_DrawLineItem(*C, R, SeparatorColor, b, gaucheADroite);
  } else {
    const bool titre = etat.GenreItem == Genre::Titre;
    // Titles and disabled items are never highlighted, even under the pointer.
    etat.Surligne = ASelected && AItem->isEnabled() && !titre;
    if (etat.Surligne) {
      TMenuUtilitaires::Menu_DrawBackGround(*C, R, SelectedColor);
      TMenuUtilitaires::Menu_DrawBorder(*C, R, SelectedBorderColor);
    } else {
      fondEtBarre();
    }
    // A custom text changes what is written, not the kind of item, which was settled from the
    // caption.
    QString texte = OnCustomText ? OnCustomText(AItem) : caption;
    TFont police = titre ? FFontMenuTitre : PoliceItem();
    // A clear brush lets the background just drawn show behind the letters.
    C->Brush().Style = TBrushStyle::bsClear;
    uint32_t format = DT_SINGLELINE | DT_VCENTER;
    QRect rectTexte;
    if (titre) {
      // A title can't be chosen, so its access key marks are taken out.
      texte.remove(QLatin1Char('&'));
      format |= DT_CENTER;
      rectTexte = zoneTexte;
    } else {
      // Disabled comes before selected, in line with the highlight above; the handler is asked
      // only for an enabled item that is not selected.
      police.SetColor(!AItem->isEnabled()               ? clGray
                      : ASelected                       ? SelectedFontColor
                      : OnCustomFontColorNonSelected ? OnCustomFontColorNonSelected(AItem)
                                                        : FontColor);
      TFontStyles styles = police.Style();
      // A style handler takes the place of the bold given to the default item. Its styles are
      // added to the font's own and remove none.
      if (OnCustomStyleColorNonSelected)
      {
        const TFontStyles ajout = OnCustomStyleColorNonSelected(AItem);
        for (TFontStyle f : {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
          if (ajout.Contient(f)) styles.Inclure(f);
      }
      else if (AItem->Default())
        styles.Inclure(TFontStyle::fsBold);
      police.SetStyle(styles);
      if (gaucheADroite) {
        rectTexte = Bords(R.x() + b + 4, R.y(), Droite(R), Bas(R));
      } else {
        rectTexte = Bords(R.x(), R.y() + 4, Droite(R) - b, Bas(R));
        format |= DT_RIGHT;
      }
    }
    C->Font() = police;
    // Drawn with a copy, so the state below records the rectangle as computed here.
    QRect dessin = rectTexte;
    C->DrawText(texte, dessin, format);
    etat.Texte = texte;
    etat.RectangleTexte = rectTexte;
    etat.Format = format;
    etat.Police = police;

    const QString raccourci = AItem->ShortCut().toString(QKeySequence::NativeText);
    if (!raccourci.isEmpty()) {
      const int w = C->TextWidth(raccourci);
      // The shortcut keeps 16 pixels from the far edge: with a right edge of 200 and a width of
      // 30, it covers 154 to 184.
      const int x = gaucheADroite ? Droite(R) - w - 16 : R.x() + 16;
      QRect rectRaccourci = Bords(x, R.y(), x + w, Bas(R));
      etat.Raccourci = raccourci;
      etat.RectangleRaccourci = rectRaccourci;
      C->DrawText(raccourci, rectRaccourci, format);
    }

    // The image starts 4 pixels from the left edge, or 20 from the right one, which leaves 16
    // pixels for it and the same margin of 4.
    const int x0 = gaucheADroite ? R.x() + 4 : Droite(R) - 20;
    // An image from the list wins over the item's own bitmap.
    const bool avecBitmap = !imageListe && !AItem->Bitmap().isNull();
    // The mark is drawn before the image so as to lie under it. With an image or bitmap it is a
    // coloured ground, and the tick appears only for an item with neither.
    if (AItem->Checked()) {
      if (imageListe) {
        TMenuUtilitaires::Menu_DrawBorder(*C, Bords(x0 - 2, R.y() + 1, x0 + 17, R.y() + 20), clBlack);
        TMenuUtilitaires::Menu_DrawBackGround(*C, Bords(x0 - 1, R.y() + 2, x0 + 16, R.y() + 19), CheckedColor);
      } else if (avecBitmap) {
        const int w = AItem->Bitmap().width();
        TMenuUtilitaires::Menu_DrawBackGround(*C, Bords(x0 - 2, R.y() + 1, x0 + w + 2, Bas(R) - 1), CheckedColor);
      } else if (C->Peintre()) {
        C->Peintre()->drawImage(QPoint(x0, R.y() + 3), CocheMenu(AItem->isEnabled()));
        etat.CocheDessinee = true;
      }
    }
    if (imageListe)
      FImages->Draw(*C, x0, R.y() + 3, AItem->ImageIndex(), AItem->isEnabled());
    else if (avecBitmap && C->Peintre())
      C->Peintre()->drawImage(QPoint(x0, R.y() + (R.height() - AItem->Bitmap().height()) / 2), AItem->Bitmap());
  }

  if (peintreTampon) {
    // Ends the painting on the picture before it is copied. The canvas C refers to this painter,
    // so nothing may be drawn through it from here on.
    peintreTampon.reset();
    ACanvas.Peintre()->drawImage(zone.topLeft(), tampon);
  }
  // Each drawing replaces the item's former state.
  FEtats[AItem] = etat;
}

// ---------------------------------------------------------------------------

bool TQSSkinPopupMenu::AppliquerCouleursSkin() {
  // PopupComponent wins over the parent widget as the place to look for a skin. Without a control
  // or a skin the colours stay as set, and the answer is false.
  QWidget* controle = PopupComponent ? PopupComponent : parentWidget();
  TQSbsSkinData* skin = nullptr;
  if (!controle || !TOutilSkinnable::ChercherSkinData(controle, skin) || !skin) return false;
  const TJeuxCouleurs& S = skin->SkinJeuxCouleurs();
  if (Degrade) {
    // With a gradient, the start is duller and darker than the skin's light colour and the end
    // more vivid and lighter than its medium one.
    BarColor = Color = DecalerSaturationLuminance(S.CouleurLight, -0.3, -0.07);
    EndGradientColor = DecalerSaturationLuminance(S.CouleurMoyen1, 0.3, 0.07);
  } else {
    Color = BarColor = S.CouleurClaire;
  }
  BarWidth = 10;
  SelectedColor = S.CouleurFoncee;
  SelectedBorderColor = S.CouleurMoyen1;
  SeparatorColor = S.CouleurFoncee;
  return true;
}

void TQSSkinPopupMenu::Popup(int X, int Y) {
  // Must come before the inherited Popup, which applies the background colour to the menu and its
  // submenus. A missing skin does not prevent the menu from showing.
  AppliquerCouleursSkin();
  TQSPopupMenu::Popup(X, Y);
}

}  // namespace ks
