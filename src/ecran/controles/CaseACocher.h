// The program's own check boxes and radio buttons, drawn in the colours of
// the skin and able to sit transparently on coloured panels.
//
// TQSCustomCBRB holds what both share: the state (unchecked, checked, grayed),
// the colours (mark, frame, inside, disabled, inside while the left button is
// held), the caption with its accelerator ("&" before a letter: Alt + that
// letter clicks the control), focus, keyboard and mouse handling, and
// auto-sizing. TQSCustomCheckBox draws an 11 × 11 box with a 7 × 7 filled
// mark, the grayed state hatched; TQSCustomRadioButton draws an 11-pixel
// circle with a 5-pixel dot and unchecks the radio buttons of its group on
// the same parent. TQSSkinCheckBox and TQSSkinRadioButton take their colours
// and font (slot 1 for check boxes, 0 for radio buttons) from the skin data.
//
// Events: OnClick (Sender: the control) fires on every change of state from
// a click, the keyboard or code (State, Checked), except
// SetCheckedSansEvenement and, for a radio button, when it becomes unchecked.
// A click on a check box moves unchecked → grayed (AllowGrayed) or checked,
// checked → unchecked, grayed → checked; a click on a radio button checks it.
// Space and Enter, released on a focused enabled check box, click it.
//
// Size: 93 × 17 at creation; with AutoSize (the default) the control takes
// the height of its font's line and, on one line, the width of its caption
// plus the box (check box: text + 11 + 12 + 2, 13 without caption; radio
// button: text + 11 + 12), each time its caption, font, word wrap or size
// changes. Painting goes to an off-screen picture of the control's size,
// copied once; with Transparent, the parent's background and paint show
// under it; right to left, the picture is mirrored (box on the right).
//
// Threads: the interface thread. Ownership: widgets owned as Qt owns them;
// a skinned control owns its skin companion.
#pragma once

#include <QMetaObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TQSbsSkinData;

enum class TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TQSCustomCBRB : public QWidget {
 public:
  explicit TQSCustomCBRB(QWidget* AParent = nullptr);
  ~TQSCustomCBRB() override;

  // Fired by Changement (see above).
  TNotifyEventControle OnClick;

  TCheckBoxState State() const { return FState; }
  // Stores the state (Checked when cbChecked), repaints and fires Changement,
  // even for the current state.
  void SetState(TCheckBoxState AValue);
  bool Checked() const { return FChecked; }
  // Nothing when AValue is Checked and the box is not grayed; else the state
  // checked or unchecked, a repaint and Changement.
  void SetChecked(bool AValue);
  // SetChecked without Changement.
  void SetCheckedSansEvenement(bool AValue);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool AValue) { FAllowGrayed = AValue; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValue);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValue);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue);
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  bool ParentColor() const { return FCouleur.ParentColor(); }
  void SetParentColor(bool AParentColor) { FCouleur.SetParentColor(AParentColor); }
  // A tab stop takes the focus from the Tab key; any control takes it from a click.
  bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
  void SetTabStop(bool ATabStop);

  TColor CouleurCoche() const { return FCouleurCoche; }
  void SetCouleurCoche(TColor ACouleur);
  TColor CouleurAppui() const { return FCouleurAppui; }
  void SetCouleurAppui(TColor ACouleur);
  TColor CouleurCadre() const { return FCouleurCadre; }
  TColor CouleurFond() const { return FCouleurFond; }
  TColor CouleurInactif() const { return FCouleurInactif; }
  // The left button is held on the control.
  bool SourisEnfoncee() const { return FSourisEnfoncee; }

  // The control's click: Basculer.
  void Click();

 protected:
  // The focus rectangle is drawn: a tab stop with the focus.
  virtual bool AfficherFocus();
  // The state changed.
  virtual void Changement() = 0;
  // A click changes the state.
  virtual void Basculer() = 0;
  // Space and Enter click the control.
  virtual bool ClavierActif() = 0;

  // The box's width and height (the circle's diameter for a radio button).
  virtual QSize TailleBoite() const = 0;
  // The auto size: the text measured word-wrapped in Width - ARetraitLargeur
  // (the width kept) or on one line (its width + AAjoutLargeur); the height
  // of the text (at least the line of "W") + 2, at least the box's, + 4.
  struct TMesureAuto {
    QSize Taille;
    int HauteurTexte = 0;
  };
  TMesureAuto MesureAuto(int ARetraitLargeur, int AAjoutLargeur) const;
  // The size the control takes with AutoSize (then a repaint).
  virtual void Retailler() = 0;
  // Retailler unless the control is being made.
  void RetaillerSiPossible();

  // Drawn right to left.
  bool DroiteAGauche() const { return isRightToLeft(); }
  // The colours of the state: enabled, or the disabled colour.
  TColor CouleurCadreEtat() const { return isEnabled() ? FCouleurCadre : FCouleurInactif; }
  TColor CouleurCocheEtat() const { return isEnabled() ? FCouleurCoche : FCouleurInactif; }
  // The background of the picture: the parent's when transparent, else Color.
  void PeindreFond(TCanvas& ACanvas);
  // The caption in its rectangle beside a box of ALargeurBoite pixels, the
  // text's height being AHauteurTexte.
  void PeindreTexte(TCanvas& ACanvas, int ALargeurBoite, int AHauteurTexte);
  // The focus rectangle, when shown, for a control whose auto size is
  // AAuto, ending ARetraitDroite pixels before its auto width.
  void PeindreFocus(TCanvas& ACanvas, QSize AAuto, int ARetraitDroite);
  // Paints the control with ADessin on an off-screen picture, copied once.
  void PeindreHorsEcran(const std::function<void(TCanvas& ACanvas)>& ADessin);

  void resizeEvent(QResizeEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void keyReleaseEvent(QKeyEvent* AEvenement) override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  bool event(QEvent* AEvenement) override;

  // A double click is an event of its own (radio button), not a second click.
  bool FDoubleClics = false;
  int FHauteurBoite = 11;
  int FLargeurBoite = 11;
  bool FDestruction = false;

 private:
  // The left button went down: held, focus taken.
  void EnfoncerSouris();

  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FChecked = false;
  bool FAllowGrayed = false;
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
  TColor FCouleurCoche = 0x737373;
  TColor FCouleurCadre = 0xB3B3B3;
  TColor FCouleurFond = clWhite;
  TColor FCouleurInactif = 0xB3B3B3;
  TColor FCouleurAppui = 0xB3B3B3;
  bool FInitialisation = true;
  bool FTransparent = false;
  bool FSourisEnfoncee = false;
  // The press was a click's (released on the control, it clicks).
  bool FClicEnCours = false;
  QString FCaption;
  TFont FFont;
  TCouleurControle FCouleur;
  int FRaccourci = 0;
};

class TQSCustomCheckBox : public TQSCustomCBRB {
 public:
  explicit TQSCustomCheckBox(QWidget* AParent = nullptr);

 protected:
  void Changement() override;
  void Basculer() override;
  bool ClavierActif() override { return true; }
  QSize TailleBoite() const override { return {FLargeurBoite, FHauteurBoite}; }
  void Retailler() override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void paintEvent(QPaintEvent* AEvenement) override;

  int FHauteurCoche = 7;
  int FLargeurCoche = 7;
  bool FPeinture = false;

 private:
  // The check box's auto size; APourPeinture: the paint's measure, whose
  // word-wrap width counts the room of a caption even without one.
  TMesureAuto MesureCheckBox(bool APourPeinture) const;
  void Dessiner(TCanvas& ACanvas);
};

class TQSCustomRadioButton : public TQSCustomCBRB {
 public:
  explicit TQSCustomRadioButton(QWidget* AParent = nullptr);
  ~TQSCustomRadioButton() override;

  int GroupeIndex() const { return FGroupeIndex; }
  void SetGroupeIndex(int AGroupeIndex) { FGroupeIndex = AGroupeIndex; }

 protected:
  // Checked: tab stop, the other radio buttons of the group on the same
  // parent unchecked (not tab stops), OnClick.
  void Changement() override;
  void Basculer() override;
  bool ClavierActif() override { return false; }
  QSize TailleBoite() const override { return {FDiametre, FDiametre}; }
  void Retailler() override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void paintEvent(QPaintEvent* AEvenement) override;

  int FGroupeIndex = 0;
  int FDiametre = 11;
  int FDiametrePoint = 5;

 private:
  // The focus came from a radio button of exactly this class: a click.
  void FocusRecu(QWidget* AAncien);
  void Dessiner(TCanvas& ACanvas);

  QMetaObject::Connection FSuiviFocus;
};

class TQSSkinCheckBox : public TQSCustomCheckBox, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinCheckBox(QWidget* AParent = nullptr);

  // The colours of the skin data's set (Color only when it does not follow
  // the parent), the inside while held, and the font of slot 1.
  void AppliquerSkin(TQSbsSkinData* ASkinData);
};

class TQSSkinRadioButton : public TQSCustomRadioButton, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinRadioButton(QWidget* AParent = nullptr);

  // The colours of the skin data's set (Color only when it does not follow
  // the parent) and the font of slot 0.
  void AppliquerSkin(TQSbsSkinData* ASkinData);
};

}  // namespace ks
