// The program's hints: its own hint windows in place of Qt's tool tips, and
// the hint manager that chooses the window of each hint.
//
// THintManager watches the application's events (an event filter on the
// application, InstallerGestionnaireHints): a QEvent::ToolTip on a widget
// with a tool tip goes through OnShowHint, which picks the hint window class
// associated with that widget, else with its exact class (a derived class
// does not inherit it), else DefautTypeHint, and hands the hint one settings
// object (HintPropriete). While a hint is shown, each event the window's
// IsHintMsg names hides it, as does the pointer leaving its control. An empty
// tool tip shows nothing.
//
// The windows (Qt::ToolTip widgets):
//  - THintWindow: the plain hint, the text word-wrapped on the tool-tip
//    colour, framed; any key, mouse press, wheel or activation change hides it;
//  - TQSHint: with SensibleClavier False, keys leave it shown (mouse presses,
//    wheel, non-client mouse moves, activation changes and shortcuts still
//    hide it); it is never hidden from another thread;
//  - TQSHintSansAnimation: shown with the platform's tool-tip animation off,
//    put back afterwards;
//  - TQSHintBulle: a speech bubble at most 200 wide whose pointer aims at the
//    control: placed against the control's rectangle and pushed inside its
//    screen (PlacerBulle, on a list of screens), in one of four orientations
//    (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right: where the
//    pointer is); its shape a rounded rectangle with a triangle (setMask),
//    outlined in black;
//  - TQSHintArrondi: a rounded box; TQSHintArrondiBlanc: the same in white.
//
// Threads: the interface thread (ShouldHideHint answers False elsewhere).
// Ownership: the manager owns its settings and the window shown; a hint
// window owns the hint data it is given only for the call.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

#include "impression/moteur/Canevas.h"

namespace ks {

class TQSHintProprietes {
 public:
  // Keyboard events hide the hint.
  bool SensibleClavier = true;
};

// What a hint window is given with its text: the manager's settings and the
// control the hint is about.
struct TQSHintData {
  TQSHintProprietes* Proprietes = nullptr;
  QWidget* HintControl = nullptr;
};

class THintWindow : public QWidget {
 public:
  THintWindow();
  ~THintWindow() override;

  const QString& Caption() const { return FCaption; }
  TColor Color() const { return FColor; }
  void SetColor(TColor AColor);
  TFont& Font() { return FFont; }

  // The rectangle (at 0, 0) the text needs, word-wrapped within AMaxWidth.
  virtual QRect CalcHintRect(int AMaxWidth, const QString& AHint);
  // Shows the window with the text over ARect (screen coordinates).
  virtual void ActivateHint(const QRect& ARect, const QString& AHint);
  // ActivateHint; the data is the window's business (freed here).
  virtual void ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData);
  // Whether AEvenement hides the hint.
  virtual bool IsHintMsg(const QEvent* AEvenement) const;
  // Whether the hint may be hidden now.
  virtual bool ShouldHideHint() const { return true; }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  // The text in ARect, word-wrapped, without prefixes.
  void DessinerTexteHint(TCanvas& ACanevas, QRect ARect);

 private:
  QString FCaption;
  TColor FColor = clInfoBk;
  TFont FFont;
};

class TQSHint : public THintWindow {
 public:
  TQSHintProprietes* Proprietes() const { return FProprietes; }
  void ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData) override;
  bool IsHintMsg(const QEvent* AEvenement) const override;
  // False off the main thread.
  bool ShouldHideHint() const override;

 private:
  TQSHintProprietes* FProprietes = nullptr;
};

class TQSHintSansAnimation : public TQSHint {
 public:
  void ActivateHint(const QRect& ARect, const QString& AHint) override;
};

class TQSHintBulle : public TQSHintSansAnimation {
 public:
  TQSHintBulle();

  int Orientation() const { return FOrientation; }
  int Rayon() const { return FRayon; }
  // The screens the bubble is placed on (empty: the application's).
  void SetEcrans(std::vector<QRect> AEcrans) { FEcrans = std::move(AEcrans); }

  // At most 200 wide; the corner radius Min(8, half the sides); 2 × radius +
  // 10 wider and 10 higher (the pointer's room).
  QRect CalcHintRect(int AMaxWidth, const QString& AHint) override;
  // Placed against the data's control (PlacerBulle), then shown.
  void ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData) override;

  // ARect placed against AControle (both in screen coordinates) on the screen
  // of ARect's top-left corner among AEcrans (the nearest when none holds
  // it); AOrientation where its pointer goes.
  static QRect PlacerBulle(QRect ARect, const QRect& AControle, std::span<const QRect> AEcrans, int& AOrientation);
  // The shape of a bubble of ASize with its pointer at AOrientation.
  static QRegion RegionBulle(QSize ASize, int AOrientation, int ARayon);

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  bool FRegionAJour = true;
  int FOrientation = 0;
  int FRayon = 8;
  std::vector<QRect> FEcrans;
};

class TQSHintArrondi : public TQSHintSansAnimation {
 public:
  TQSHintArrondi();

  int Rayon() const { return FRayon; }
  // The caller's width; the corner radius Min(8, half the sides); 2 × radius
  // wider.
  QRect CalcHintRect(int AMaxWidth, const QString& AHint) override;
  void ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData) override;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  // The text in ARect on the window's colour.
  virtual void DessinerTexte(TCanvas& ACanevas, const QRect& ARect);

 private:
  bool FRegionAJour = true;
  int FRayon = 8;
};

class TQSHintArrondiBlanc : public TQSHintArrondi {
 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
};

// A hint window class: its name and its maker.
struct TClasseHint {
  const char* Nom;
  std::unique_ptr<THintWindow> (*Creer)();
};
using THintWindowClass = const TClasseHint*;

template <class T>
THintWindowClass ClasseHint() {
  static const TClasseHint classe{typeid(T).name(), []() -> std::unique_ptr<THintWindow> { return std::make_unique<T>(); }};
  return &classe;
}

class THintManager : public QObject {
 public:
  // What the show-hint step is given and may change.
  struct THintInfo {
    QWidget* HintControl = nullptr;
    THintWindowClass HintWindowClass = nullptr;
    std::unique_ptr<TQSHintData> HintData;
    QPoint HintPos;          // screen coordinates of the hint's top-left corner
    int HintMaxWidth = 300;
  };

  // Empty associations, DefautTypeHint THintWindow, SensibleClavier True.
  THintManager();
  ~THintManager() override;

  THintWindowClass DefautTypeHint() const { return FDefautTypeHint; }
  void SetDefautTypeHint(THintWindowClass AClasse) { FDefautTypeHint = AClasse; }
  TQSHintProprietes& HintPropriete() { return FHintPropriete; }
  // The class for the hints of AControle (nil: none).
  void AssocierControle(QWidget* AControle, THintWindowClass AClasse);
  THintWindowClass ClasseControle(const QWidget* AControle) const;
  // The class for the hints of the controls of exactly class T (nil: none).
  template <class T>
  void AssocierClasse(THintWindowClass AClasse) {
    AssocierClasse(std::type_index(typeid(T)), AClasse);
  }
  void AssocierClasse(std::type_index AClasseControle, THintWindowClass AClasse);
  THintWindowClass ClasseDeClasse(std::type_index AClasseControle) const;

  // The show-hint step: nothing for an empty text; otherwise the window class
  // and the hint data (the manager's settings, the control).
  void OnShowHint(QString& AHintStr, bool& ACanShow, THintInfo& AHintInfo);

  // Shows the hint of AControle (its tool tip) at APosition (screen
  // coordinates), as a QEvent::ToolTip does; whether one is shown.
  bool MontrerHint(QWidget* AControle, QPoint APosition);
  // The window shown; nil when none is.
  THintWindow* HintAffiche() const;
  void CacherHint();

 protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

 private:
  std::map<const QWidget*, THintWindowClass> FAssociationObjetHint;
  std::map<std::type_index, THintWindowClass> FAssociationClasseHint;
  THintWindowClass FDefautTypeHint;
  TQSHintProprietes FHintPropriete;
  std::unique_ptr<THintWindow> FHint;
  QPointer<QWidget> FControleHint;
};

// The manager of the screens (made by InstallerGestionnaireHints): the
// application's events go through it; DefautTypeHint TQSHintBulle. Nil when
// none is installed.
THintManager* GestionnaireHints();
void InstallerGestionnaireHints();
void DesinstallerGestionnaireHints();

}  // namespace ks
