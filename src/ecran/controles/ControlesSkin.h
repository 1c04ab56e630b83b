// The program's skinned simple controls, drawn from the skin data they find
// (their own, else their nearest skinned parent's, looked up at the first
// paint): the push and toggle button TQSbsSkinButton, and the controls of
// the skin pack the screens use with what the program adds to them. None of
// them shapes its window to the skin: each keeps its rectangle.
//
// TQSbsSkinButton: 75 × 26, Arial 8, skin object "button". Looks: pressed
// (down, and in a toggle group, or hot, or focused while the mouse is not
// held), hot, normal, disabled (the skin's disabled look when it has one);
// hot falls back to normal and pressed to hot. Off-screen painting on the
// parent's background, magenta in the skin showing it; a white dotted focus
// frame around the content. Without skin: a frame and a fill of fixed
// colours.
//  - Glyph: a strip of 1 to 4 glyphs (normal, disabled, pressed, hot).
//  - Keys (when CanFocused): Space down and up clicks; Enter clicks.
//    In its window, Enter clicks the focused button, else the Default one,
//    and Escape (no Shift, Ctrl or Alt) clicks the Cancel one: a filter of
//    the application sees these keys before the window does. Alt and the
//    caption's "&" letter focuses and clicks the button.
//  - Mouse: released outside, a plain button goes up without a click.
//  - ExecuterClic: the dialog's result takes ModalResult (when CanFocused),
//    then OnClick or the linked action; a dialog whose result is not 0
//    afterwards closes with it (OnClick may set it back to 0 to stay open).
//  - Toggle groups (GroupIndex ≠ 0, same parent): exclusive, or independent
//    with AllowAllUp; a group button takes no focus.
//  - Charter width (CharteGraphique): Max(75, b + caption width), b 30 for
//    fewer than 26 characters, else 60; a right-aligned button keeps its
//    right edge. Alignment groups (GroupeAlignementIndex ≠ -1, same parent)
//    stay edge to edge toward GroupeAlignement.
//
// The other controls take their look from the skin style (StyleSkin.h) by
// their skin object, and add:
//  - TQSbsSkinScrollBar ("hscrollbar" / "vscrollbar"): disabled, the whole
//    bar drawn from the object's disabled look (else its normal one),
//    stretched along the bar;
//  - TQSbsSkinGauge ("gauge", 17 high): QSCouleur, the colour of its bar
//    ($33FF33 at first), by recolouring its own copy of the skin's picture
//    from the bar's dominant colour (the shared skin is never touched);
//  - TQSbsSkinPanel ("panel", 17 high) and TQSbsSkinPanelEdit (Arial 8 bold
//    black; the rectangle of an in-place editor over it: inset 2 left and
//    right, 1 top and bottom);
//  - TQSbsSkinListView ("listbox", 17 high);
//  - TQSbsSkinSlider ("slider", 17 high): its background in the colour
//    set's lightest tint (CouleurLight) once it has skin data.
//
// Threads: the interface thread. Ownership: widgets owned as Qt owns them;
// a control owns its skin companion and its glyph, not the skin data.
#pragma once

#include <QFrame>
#include <QImage>
#include <QListView>
#include <QMetaObject>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/objects/ClasseFinalisable.h"
#include "impression/moteur/Canevas.h"
#include "impression/moteur/Couleurs.h"
#include "ecran/skin/SkinPack.h"
#include "ecran/skin/Skinnable.h"

class QAction;

namespace ks {

class TBitmap;
class TQSbsSkinData;

// A click of a control, given the control.
using TNotifyEventBouton = std::function<void(QWidget* ASender)>;

// The alignment side of an alignment group.
enum class TLeftRight : uint8_t { taLeftJustify, taRightJustify };

class TMethodesConversionGraphique : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMethodesConversionGraphique, TClasseNonInstanciable)
 public:
  struct TRGBTriple {
    uint8_t rgbtBlue = 0;
    uint8_t rgbtGreen = 0;
    uint8_t rgbtRed = 0;
    friend bool operator==(const TRGBTriple&, const TRGBTriple&) = default;
  };
  // AColor (a system colour resolved first) as its three bytes.
  static TRGBTriple ColorToTriple(TColor AColor);
};

class TQSbsSkinButton : public QWidget,
                        public TControleSkinPack,
                        public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  explicit TQSbsSkinButton(QWidget* AParent = nullptr);
  ~TQSbsSkinButton() override;

  TNotifyEventBouton OnClick;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  // The font's change adjusts the width (AjusterLargeur).
  void SetFont(const TFont& AFont);

  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool AValue);
  bool Down() const { return FDown; }
  // Stores and repaints; a button put down in an exclusive group releases
  // the others.
  void SetDown(bool AValue);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool AValue) { FAllowAllUp = AValue; }
  int GroupIndex() const { return FGroupIndex; }
  // A group other than 0 takes the focus away (CanFocused False).
  void SetGroupIndex(int AValue);
  bool CanFocused() const { return FCanFocused; }
  // Also the tab stop.
  void SetCanFocused(bool AValue);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool AValue);
  const TBitmap& Glyph() const { return *FGlyph; }
  // Copies AGlyph.
  void SetGlyph(const TBitmap& AGlyph);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int AValue);
  int Margin() const { return FMargin; }
  // Below -1: ignored.
  void SetMargin(int AValue);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int AValue);
  int Layout() const { return FLayout; }
  void SetLayout(int AValue);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool AValue) { FCancel = AValue; }
  bool Default() const { return FDefault; }
  void SetDefault(bool AValue);
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int AValue) { FModalResult = AValue; }
  QAction* Action() const { return FAction; }
  // Links AAction (nil: none): caption, enabled state and, without glyph,
  // its icon as glyph; its changes follow.
  void SetAction(QAction* AAction);
  bool CharteGraphique() const { return FCharteGraphique; }
  void SetCharteGraphique(bool AValue);
  TLeftRight GroupeAlignement() const { return FGroupeAlignement; }
  void SetGroupeAlignement(TLeftRight AValue);
  int GroupeAlignementIndex() const { return FGroupeAlignementIndex; }
  void SetGroupeAlignementIndex(int AValue);
  // The button is the one Enter clicks in its window.
  bool DefautActif() const { return FDefautActif; }
  bool Hot() const { return FHot; }

  // The glyph drawn (1 normal, 2 disabled, 3 pressed, 4 hot).
  int NumeroGlyphe(bool ADown, bool AHot) const;
  int LargeurSelonCharte() const;
  void AjusterLargeur();
  void ReplacerGroupeAlignement();
  void ExecuterClic();

  // The skin read for the last paint (valid after a paint with a skin).
  struct TSkinLue {
    bool Lue = false;
    const TObjetSkin* Objet = nullptr;
    TPartieSkin Partie;
    QRect Normal, Survol, Enfonce, Inactif;
    TColor CouleurNormal = clBlack, CouleurSurvol = clBlack, CouleurEnfonce = clBlack, CouleurInactif = clBlack;
  };
  const TSkinLue& SkinLue() const { return FSkin; }
  // The look the button shows now: pressed.
  bool AspectEnfonce() const;

 protected:
  // Draws the look ARect of the skin into ABitmap with glyph and caption.
  virtual void DessinerEtat(QImage& ABitmap, const QRect& ARect, bool AHot, bool ADown);
  void SurChangementSkin() override;

  void paintEvent(QPaintEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void keyReleaseEvent(QKeyEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void enterEvent(QEnterEvent* AEvenement) override;
  void leaveEvent(QEvent* AEvenement) override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  bool event(QEvent* AEvenement) override;

 private:
  friend class TFiltreTouchesDialogue;
  void LireSkin();
  void DessinerSansSkin(QImage& ABitmap);
  void AppliquerFocus(QWidget* ANouveau);
  void ActionChange();
  // The left button went down (both a press and a double click).
  void Appui(QMouseEvent* AEvenement);

  QString FCaption;
  TFont FFont;
  bool FUseSkinSize = true;
  bool FDefautActif = false;
  bool FAllowAllUp = false;
  bool FRelachementEnAttente = false;
  bool FCanFocused = true;
  bool FTabStop = true;
  bool FDown = false;
  bool FHot = false;
  bool FSourisEnfoncee = false;
  int FGroupIndex = 0;
  std::unique_ptr<TBitmap> FGlyph;
  int FNumGlyphs = 1;
  int FMargin = -1;
  int FSpacing = 0;
  int FLayout = 0;
  bool FCancel = false;
  bool FDefault = false;
  int FModalResult = 0;
  QPointer<QAction> FAction;
  QMetaObject::Connection FSuiviAction;
  bool FCharteGraphique = true;
  TLeftRight FGroupeAlignement = TLeftRight::taRightJustify;
  int FGroupeAlignementIndex = -1;
  int FRaccourci = 0;
  bool FConstruction = true;
  TSkinLue FSkin;
  QMetaObject::Connection FSuiviFocus;
};

// A control over which an in-place editor opens.
struct IControleFacadeEdition : virtual IInterface {
  KS_INTERFACE(IControleFacadeEdition, "{6F0D5C3A-9B41-4E27-8C1D-2A7E95B04F63}")
  // The editor's rectangle for an input of AGenre (0 text, 2 time or integer).
  virtual QRect RectangleEdition(int AGenre) = 0;

 protected:
  ~IControleFacadeEdition() = default;
};

class TQSbsSkinScrollBar : public QScrollBar,
                           public TControleSkinPack,
                           public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  explicit TQSbsSkinScrollBar(Qt::Orientation AOrientation, QWidget* AParent = nullptr);
  ~TQSbsSkinScrollBar() override;
  // The disabled look read from the skin (the normal one when it has none).
  QRect RectangleInactif();

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void SurChangementSkin() override { FLue = false; }

 private:
  void LireSkin();
  bool FLue = false;
  QRect FInactif;
};

class TQSbsSkinGauge : public QProgressBar,
                       public TControleSkinPack,
                       public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  explicit TQSbsSkinGauge(QWidget* AParent = nullptr);
  ~TQSbsSkinGauge() override;

  TColor QSCouleur() const { return FQSCouleur; }
  // Recolours the bar from the previous colour when the value changes.
  void SetQSCouleur(TColor AValue);
  // The bar's dominant colour in the skin ($33FF33 before a skin).
  TColor CouleurDominante() const { return FCouleurDominante; }
  // How many times the bar was recoloured.
  int NombreRecolorations() const { return FRecolorations; }
  // The gauge's own copy of the skin's picture; nil before a skin.
  const TBitmap* ImagePrivee() const { return FImage.get(); }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void SurChangementSkin() override;

 private:
  void LireSkin();
  bool Recolorer(TColor ASource, TColor ACible);
  bool FLue = false;
  TColor FQSCouleur = 0x33FF33;
  TColor FCouleurDominante = 0x33FF33;
  std::unique_ptr<TBitmap> FImage;
  int FImageSource = -1;
  int FRecolorations = 0;
};

class TQSbsSkinPanel : public QFrame, public TControleSkinPack, public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  explicit TQSbsSkinPanel(QWidget* AParent = nullptr);
  ~TQSbsSkinPanel() override;
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& DefaultFont() const { return FDefaultFont; }
  void SetDefaultFont(const TFont& AFont);

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  QString FCaption;
  TFont FDefaultFont;
};

class TQSbsSkinPanelEdit : public TQSbsSkinPanel, public TInterfacesWidget<IControleFacadeEdition> {
 public:
  explicit TQSbsSkinPanelEdit(QWidget* AParent = nullptr);
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  QRect RectangleEdition(int AGenre) override;
};

class TQSbsSkinListView : public QListView,
                          public TControleSkinPack,
                          public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  explicit TQSbsSkinListView(QWidget* AParent = nullptr);
  ~TQSbsSkinListView() override;
};

class TQSbsSkinSlider : public QSlider, public TControleSkinPack, public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  explicit TQSbsSkinSlider(QWidget* AParent = nullptr);
  ~TQSbsSkinSlider() override;
  // The background of the skinned look.
  TColor CouleurFond() const { return FCouleurFond; }

 private:
  TColor FCouleurFond = clBtnFace;
};

}  // namespace ks
