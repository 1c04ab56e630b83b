// The bevelled panel and the label with margins, two small controls of the
// lists and dialogs, and the emptying of a skinned popup menu.
//
// TZoLPanel, a container 185 × 41 at creation, paints on its rectangle:
//  1. the outer bevel (BevelWidth pixels; light top-left and shadow
//     bottom-right when raised, the reverse when lowered) unless bvNone;
//  2. a frame of BorderWidth pixels in Color;
//  3. the inner bevel likewise;
//  4. the rest in Color, or DisabledColor while disabled (unless clNone);
//  5. the caption, cut to its first 255 characters, transparent, centred
//     vertically in the rest and aligned by Alignment, when the letter "W"
//     is less high than the rest; ampersands shown literally on demand.
// The children stand inside contents margins equal to the total border
// (BorderWidth, BevelWidth per bevel, 1 for a single border). OnPreResize and
// OnPostResize frame each change of size, except while it is being built
// (SetChargement). Enabling or disabling passes the state to its children.
//
// TQSLabel draws its caption inside its Marges (Top, Left, Bottom, Right);
// its automatic size ignores them. It starts without automatic size.
//
// Threads: the interface thread.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "impression/moteur/Canevas.h"
#include "impression/moteur/ImpressionDessin.h"

namespace ks {

class TQSPopupMenu;

enum class TPanelBevel : uint8_t { bvNone, bvLowered, bvRaised };
enum class TBorderStyle : uint8_t { bsNone, bsSingle };

class TZoLCustomPanel : public QWidget {
 public:
  explicit TZoLCustomPanel(QWidget* AParent = nullptr);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel AValeur);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel AValeur);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int AValeur);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int AValeur);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValeur);
  TColor BevelOuterLightColor() const { return FCouleurs[0]; }
  void SetBevelOuterLightColor(TColor AValeur) { SetCouleur(0, AValeur); }
  TColor BevelOuterShadowColor() const { return FCouleurs[1]; }
  void SetBevelOuterShadowColor(TColor AValeur) { SetCouleur(1, AValeur); }
  TColor BevelInnerLightColor() const { return FCouleurs[2]; }
  void SetBevelInnerLightColor(TColor AValeur) { SetCouleur(2, AValeur); }
  TColor BevelInnerShadowColor() const { return FCouleurs[3]; }
  void SetBevelInnerShadowColor(TColor AValeur) { SetCouleur(3, AValeur); }
  TColor DisabledColor() const { return FCouleurs[4]; }
  void SetDisabledColor(TColor AValeur) { SetCouleur(4, AValeur); }
  TColor Color() const { return FColor; }
  void SetColor(TColor AValeur);
  bool Locked() const { return FLocked; }
  void SetLocked(bool AValeur) { FLocked = AValeur; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& AValeur);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AValeur);
  // Ampersands of the caption drawn as they are (off at creation).
  bool EperluettesLitterales() const { return FEperluettesLitterales; }
  void SetEperluettesLitterales(bool AValeur);
  // While built from a description, no resize notification.
  void SetChargement(bool AValeur) { FChargement = AValeur; }
  // BorderWidth, BevelWidth per bevel that is not bvNone, 1 with a single border.
  int BordureTotale() const { return FBordureTotale; }

  std::function<void(QObject* ASender)> OnPreResize;
  std::function<void(QObject* ASender)> OnPostResize;

 protected:
  bool event(QEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  void SetCouleur(int AIndice, TColor AValeur);
  void RecalculerBordure();

  TAlignment FAlignment = TAlignment::taCenter;
  TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
  TPanelBevel FBevelInner = TPanelBevel::bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  // Outer light, outer shadow, inner light, inner shadow, disabled.
  std::array<TColor, 5> FCouleurs{clBtnHighlight, clBtnShadow, clBtnHighlight, clBtnShadow, clBtnFace};
  TColor FColor = clBtnFace;
  bool FLocked = false;
  QString FCaption;
  TFont FFont;
  bool FEperluettesLitterales = false;
  bool FChargement = false;
  int FBordureTotale = 1;
};

class TZoLPanel : public TZoLCustomPanel {
 public:
  using TZoLCustomPanel::TZoLCustomPanel;
};

// The label's margins: Top, Left, Bottom, Right (0 at creation); a change
// repaints the label.
class TQSMarges {
 public:
  explicit TQSMarges(QWidget* AOwner) : FOwner(AOwner) {}
  int Top() const { return FTLBR[0]; }
  void SetTop(int AValeur) { Set(0, AValeur); }
  int Left() const { return FTLBR[1]; }
  void SetLeft(int AValeur) { Set(1, AValeur); }
  int Bottom() const { return FTLBR[2]; }
  void SetBottom(int AValeur) { Set(2, AValeur); }
  int Right() const { return FTLBR[3]; }
  void SetRight(int AValeur) { Set(3, AValeur); }

 private:
  void Set(int AIndice, int AValeur);
  QWidget* FOwner;
  std::array<int, 4> FTLBR{0, 0, 0, 0};
};

class TQSCustomLabel : public QWidget {
 public:
  explicit TQSCustomLabel(QWidget* AParent = nullptr);

  TQSMarges& Marges() { return FMarges; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& AValeur);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AValeur);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValeur);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValeur);
  // The rectangle the caption is drawn in: the client rectangle within the margins.
  QRect RectangleTexte() const;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  uint32_t Format() const;
  void AjusterTaille();

  TQSMarges FMarges{this};
  QString FCaption;
  TFont FFont;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = false;
  bool FWordWrap = false;
};

class TQSLabel : public TQSCustomLabel {
 public:
  using TQSCustomLabel::TQSCustomLabel;
};

// Removes and frees the items of AMenu, the first one each time, until it has none.
void ViderMenuSurgissant(TQSPopupMenu& AMenu);

}  // namespace ks
