// The program's context menus, every item drawn and measured by the program:
// an icon bar along the leading side, a plain or gradient background, a
// highlight filled and framed, bold centred title items, separators drawn as
// lines, check marks and the fill behind checked pictures, the shortcut text
// on the trailing side, and the right-to-left form.
//
// TQSPopupMenu is a QMenu of TMenuItem actions. The style TStyleSkin asks the
// menu for each item's size (CT_MenuItem, MesurerItem) and drawing
// (CE_MenuItem, DessinerItem); the menu takes that style when the
// application's is another. An item's kind is read at each drawing: a
// separator has the caption "-"; a title has no OnClick, another caption and
// no sub-items; any other item is normal. Each drawing keeps what it decided
// for the item (EtatDessin: text, font, colour, rectangles), which the tests
// read.
//
// Popup: OnInitBeforePopup, the menu's background (EndGradientColor with a
// gradient, else Color), the menu animation of the application turned off
// while it is shown and restored after, OnPopupClosed once when it closes
// (also when an exception passes). With PositionnementLikeBarMenu the menu is
// kept inside the screen of its popup point (PlacementCommeMenuBarre). The
// skinned menu (TQSSkinPopupMenu) takes its colours from the skin data of
// the control it pops up on, at each popup.
//
// Threads: the interface thread. Ownership: items belong to their menu (Qt
// parents); the image list is lent to the menu; the menu owns its title font.
#pragma once

#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "impression/moteur/Canevas.h"
#include "ecran/skin/StyleSkin.h"

namespace ks {

class TQSPopupMenu;

// A list of pictures of one size, which menu items name by index.
class TListeImagesMenu {
 public:
  TListeImagesMenu(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return int(FImages.size()); }
  void Ajouter(const QImage& AImage) { FImages.push_back(AImage); }
  // Picture AIndex at (X, Y), greyed when not AEnabled; nothing outside the list.
  void Draw(TCanvas& ACanvas, int X, int Y, int AIndex, bool AEnabled) const;

 private:
  int FWidth;
  int FHeight;
  std::vector<QImage> FImages;
};

enum class TMenuBreak : uint8_t { mbNone, mbBreak, mbBarBreak };

// An item of the program's menus; its caption is the action's text ("-" for
// a separator), its sub-items the actions of its sub-menu.
class TMenuItem : public QAction {
 public:
  explicit TMenuItem(const QString& ACaption, QObject* AParent = nullptr);

  QString Caption() const { return text(); }
  // "-" also makes the action a separator.
  void SetCaption(const QString& ACaption);
  // Fired by a click on the item; an item without is a title (above).
  std::function<void(TMenuItem* ASender)> OnClick;
  bool Checked() const { return FChecked; }
  void SetChecked(bool AChecked) { FChecked = AChecked; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AIndex) { FImageIndex = AIndex; }
  // A picture of its own, drawn when the item names no image of the list.
  const QImage& Bitmap() const { return FBitmap; }
  void SetBitmap(const QImage& ABitmap) { FBitmap = ABitmap; }
  // The shortcut shown on the trailing side (the menu shows it, not Qt).
  const QKeySequence& ShortCut() const { return FShortCut; }
  void SetShortCut(const QKeySequence& AShortCut) { FShortCut = AShortCut; }
  // The menu's default item is drawn bold.
  bool Default() const { return FDefault; }
  void SetDefault(bool ADefault) { FDefault = ADefault; }
  TMenuBreak Break() const { return FBreak; }
  void SetBreak(TMenuBreak ABreak) { FBreak = ABreak; }
  // The menu the item is in (nil when in none).
  QMenu* Parent() const;
  // Its position in that menu (-1 when in none).
  int MenuIndex() const;
  // Its sub-menu, made on demand, and a sub-item appended to it.
  QMenu* SousMenu();
  TMenuItem* Ajouter(const QString& ACaption);

 private:
  bool FChecked = false;
  int FImageIndex = -1;
  QImage FBitmap;
  QKeySequence FShortCut;
  bool FDefault = false;
  TMenuBreak FBreak = TMenuBreak::mbNone;
};

class TMenuUtilitaires : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMenuUtilitaires, TClasseNonInstanciable)
 public:
  static void Menu_DrawBackGround(TCanvas& ACanvas, const QRect& ARect, TColor AColor);
  static void Menu_DrawBorder(TCanvas& ACanvas, const QRect& ARect, TColor AColor);
  // The line across the middle of ARect, clear of the bar ABarWidth wide.
  static void Menu_DrawLineItem(TCanvas& ACanvas, const QRect& ARect, TColor AColor, int ABarWidth, bool AGaucheADroite);
  // AFont takes the platform's menu font in clMenuText; false, AFont left as
  // it was, when that font cannot be read.
  static bool Menu_GetSystemFont(TFont& AFont);
  // The position of the last (first) visible action of AMenu; 0 when AMenu
  // is nil or none is visible.
  static int GetLastVisibleMenuIndex(const QMenu* AMenu);
  static int GetFirstVisibleMenuIndex(const QMenu* AMenu);
  // AItem is visible and no visible item follows it in its column.
  static bool IsLastMenuVisible(const TMenuItem* AItem);
};

enum class TMenuAnimationKind : uint8_t { maLeftToRight, maRightToLeft, maTopToBottom, maBottomToTop, maNone };
using TMenuAnimation = TSet<TMenuAnimationKind, 0, 4>;
enum class TPopupAlignment : uint8_t { paLeft, paRight, paCenter };

using TypeFunctionQueryText = std::function<QString(QObject* ASender)>;
using TypeFunctionQueryColor = std::function<TColor(QObject* ASender)>;
using TypeFunctionQueryFontStyle = std::function<TFontStyles(QObject* ASender)>;
using TNotifyEventMenu = std::function<void(TQSPopupMenu* ASender)>;

// What one drawing of an item decided.
struct TEtatDessinItem {
  enum class Genre : uint8_t { Separateur, Titre, Normal };
  Genre GenreItem = Genre::Normal;
  bool Surligne = false;
  int LargeurBarre = 0;
  QRect Rectangle;  // the item's rectangle (R, its top moved for the first item)
  QString Texte;    // as given to DrawText (a title's without "&")
  QRect RectangleTexte;
  uint32_t Format = 0;
  TFont Police;     // its colour the text's
  QString Raccourci;
  QRect RectangleRaccourci;
  bool CocheDessinee = false;
};

class TQSPopupMenu : public QMenu, public IMenuDessineParProgramme {
 public:
  explicit TQSPopupMenu(QWidget* AParent = nullptr);
  ~TQSPopupMenu() override;

  TMenuItem* Ajouter(const QString& ACaption);

  bool OwnerDraw() const { return true; }
  void SetOwnerDraw(bool) {}  // always drawn by the program
  int MenuItemHeight() const { return FMenuItemHeight; }
  void SetMenuItemHeight(int AValeur) { FMenuItemHeight = AValeur; }
  int SeparatorHeight() const { return FSeparatorHeight; }
  void SetSeparatorHeight(int AValeur) { FSeparatorHeight = AValeur; }
  TMenuAnimation MenuAnimation() const { return FMenuAnimation; }
  // Only [maNone] is taken; any other value is ignored.
  void SetMenuAnimation(TMenuAnimation AValeur);
  TFont& FontMenuTitre() { return FFontMenuTitre; }
  TListeImagesMenu* Images() const { return FImages; }
  void SetImages(TListeImagesMenu* AImages) { FImages = AImages; }
  TPopupAlignment Alignment = TPopupAlignment::paLeft;
  // The control the menu pops up on (the skinned menu reads its skin).
  QWidget* PopupComponent = nullptr;

  int BarWidth = 20;
  TColor BarColor = clBtnFace;
  TColor Color = clGreen;
  TColor EndGradientColor = 0;
  TColor SeparatorColor = clBlue;
  TColor CheckedColor = clBlack;
  TColor SelectedBorderColor = clFuchsia;
  TColor SelectedColor = clRed;
  TColor SelectedFontColor = clWhite;
  TColor FontColor = clBlack;
  TColor BorderColor = clYellow;  // kept, not drawn
  bool FlatMenu = true;
  QString FontName = QStringLiteral("Arial");
  int FontSize = 9;
  bool UseSystemFont = true;
  int RayonCourbure = 8;  // kept, not drawn
  bool Degrade = false;
  bool PositionnementLikeBarMenu = false;

  TNotifyEventMenu OnPopupClosed;
  TNotifyEventMenu OnInitBeforePopup;
  TypeFunctionQueryColor OnCustomFontColorNonSelected;
  TypeFunctionQueryFontStyle OnCustomStyleColorNonSelected;
  TypeFunctionQueryText OnCustomText;

  // Shows the menu at (X, Y) (screen coordinates) and returns when it closed.
  virtual void Popup(int X, int Y);
  bool EnPopup() const { return FEnPopup; }

  // Height and width of AItem (the canvas measures).
  void MesurerItem(TMenuItem* AItem, TCanvas& ACanvas, int& AWidth, int& AHeight);
  // Draws AItem in R on ACanvas.
  void DessinerItem(TMenuItem* AItem, TCanvas& ACanvas, QRect R, bool ASelected);
  // What the last drawing of AAction decided (a default state when never drawn).
  TEtatDessinItem EtatDessin(const QAction* AAction) const;
  // The font a normal item (not a title) is drawn in.
  TFont PoliceItem() const;
  // The shared check mark, 13 × 13, enabled or greyed.
  static QImage CocheMenu(bool AEnabled);
  // Where a menu AWidth wide popping up at APoint is shown, inside AEcran.
  static QPoint PlacementCommeMenuBarre(QPoint APoint, int AWidth, const QRect& AEcran, TPopupAlignment AAlignment);

  // The menu a sub-menu belongs to, whose settings and drawing it takes
  // (nil for a menu of the program's own).
  TQSPopupMenu* MenuPrincipal() const { return FMenuPrincipal; }
  void SetMenuPrincipal(TQSPopupMenu* AMenu) { FMenuPrincipal = AMenu; }

  // IMenuDessineParProgramme, answered by the main menu.
  QSize TailleItem(const QStyleOptionMenuItem& AOption) override;
  void DessinerItemStyle(const QStyleOptionMenuItem& AOption, QPainter& APeintre) override;
  TColor CouleurFond() const override {
    const TQSPopupMenu& m = Principal();
    return m.Degrade ? m.EndGradientColor : m.Color;
  }
  bool SansCadre() const override { return Principal().FlatMenu; }

 protected:
  // OnPopupClosed.
  virtual void DoPopupClosed();
  // The background given to the menu and its sub-menus.
  void AppliquerFond();
  void initStyleOption(QStyleOptionMenuItem* AOption, const QAction* AAction) const override;
  void actionEvent(QActionEvent* AEvenement) override;

 private:
  const QAction* ActionDeOption(const QStyleOptionMenuItem& AOption) const;
  const TQSPopupMenu& Principal() const { return FMenuPrincipal ? *FMenuPrincipal : *this; }
  TQSPopupMenu& Principal() { return FMenuPrincipal ? *FMenuPrincipal : *this; }

  TQSPopupMenu* FMenuPrincipal = nullptr;

  int FMenuItemHeight = 21;
  int FSeparatorHeight = 21;
  TMenuAnimation FMenuAnimation{TMenuAnimationKind::maNone};
  TFont FFontMenuTitre;
  TListeImagesMenu* FImages = nullptr;
  bool FEnPopup = false;
  bool FPlacementEnAttente = false;
  mutable const QAction* FActionOption = nullptr;
  std::map<const QAction*, TEtatDessinItem> FEtats;
};

class TQSSkinPopupMenu : public TQSPopupMenu {
 public:
  using TQSPopupMenu::TQSPopupMenu;
  // The colours of the skin data of the control concerned (PopupComponent,
  // else the menu's parent), then the popup.
  void Popup(int X, int Y) override;
  // That colouring alone (done by Popup); whether skin data was found.
  bool AppliquerCouleursSkin();
};

}  // namespace ks
