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
// Threads: the interface thread. Ownership: widgets owned as Qt owns them;
// a control owns its skin companion and its glyph, not the skin data.
#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/objects/ClasseFinalisable.h"
#include "ecran/skin/Canevas.h"
#include "ecran/skin/Couleurs.h"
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

}  // namespace ks
