// The program's tabbed pages: a page control whose tab bar the program
// paints flat (each tab filled with a tint of the skin's colour set, a gap of
// QSRayonCourbure pixels at its right), its page area framed by a rounded
// outline, and tab sheets whose border leaves room for that outline.
//
// Each tab is drawn lying flat on a picture, then turned for tabs on the
// left or the right, into the tab bar's strip. Its look by state: hot (the
// mouse over it, not active) in the hot-tab colour; active in the
// active-tab colour, with a black dotted frame while the control has the
// focus; the others in the hot-tab colour (the strip's colour without skin
// data). Text bold for the hot, the active and (without the skin's font)
// every tab, in the skin's text colour of the state, the disabled colours
// for a disabled control or sheet. When the tabs do not fit on the line, a
// holder at the end of the strip shows an up-down that scrolls them (the
// first tab shown). With QSMode False the style (TStyleSkin) draws the tabs.
//
// Colours (AppliquerSkin, from the skin data's set): background
// CouleurLight, hot tab CouleurMoyen1, active tab CouleurFoncee, disabled
// active text CouleurMoyen1, disabled text CouleurFoncee, outline border
// CouleurFoncee; without skin data, clBtnFace and the fixed tints $D2BDB6 and
// $B59385.
//
// A tab sheet's BorderWidth is at least the outline's border plus 0.3 of its
// radius (rounded, halves to even); its client area shows the skin's tab
// client picture tiled, else the page control's background colour.
//
// Threads: the interface thread. Ownership: sheets, the tab bar, the holder
// and its up-down are Qt children of the page control; the control owns its
// outline and its skin companion.
#pragma once

#include <QRegion>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <map>
#include <memory>

#include "ecran/skin/Arrondi.h"
#include "impression/moteur/Canevas.h"
#include "ecran/skin/SkinPack.h"
#include "ecran/skin/Skinnable.h"

class QToolButton;

namespace ks {

class TQSbsSkinPageControl;
class TQSbsSkinData;

// The tab sheet of the page control APageControl (added by its AjouterFeuille).
class TQSbsSkinTabSheet : public QWidget {
 public:
  explicit TQSbsSkinTabSheet(TQSbsSkinPageControl* APageControl);

  TQSbsSkinPageControl* PageControl() const { return FPageControl; }
  int BorderWidth() const { return FBorderWidth; }
  // The larger of AValue and the outline's room (above); the client area
  // shrinks by it on every side.
  void SetBorderWidth(int AValue);
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool AVisible);

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;

 private:
  TQSbsSkinPageControl* FPageControl;
  int FBorderWidth = 0;
  bool FTabVisible = true;
};

// The up-down of the tab scroll buttons: a position between Min and Max.
class TUpDownOnglets : public QWidget {
 public:
  explicit TUpDownOnglets(QWidget* AParent);
  int Max() const { return FMax; }
  void SetMax(int AMax);
  int Position() const { return FPosition; }
  void SetPosition(int APosition);
  std::function<void(int APosition)> OnChange;
  QToolButton* Bouton(bool AHaut) const { return AHaut ? FHaut : FBas; }

 protected:
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  QToolButton* FBas;
  QToolButton* FHaut;
  int FMax = 0;
  int FPosition = 0;
};

// The tab bar the page control paints.
class TBarreOngletsQS : public QTabBar {
 public:
  explicit TBarreOngletsQS(TQSbsSkinPageControl* APageControl);
  // The tab under the mouse (-1 when none).
  int OngletSurvole() const { return FOngletSurvole; }
  void OublierSurvol();
  // The first tab shown (the scroll of the tabs).
  int PremierOnglet() const { return FPremier; }
  void SetPremierOnglet(int AIndex);
  // The rectangle of tab AIndex as drawn (the scroll taken into account).
  QRect RectangleOnglet(int AIndex) const;

 protected:
  QSize tabSizeHint(int AIndex) const override;
  QSize minimumSizeHint() const override;
  void paintEvent(QPaintEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void mouseMoveEvent(QMouseEvent* AEvenement) override;
  void leaveEvent(QEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  QPoint Decalage() const;
  QPoint VersBarre(QPointF APosition) const { return APosition.toPoint() + Decalage(); }

  TQSbsSkinPageControl* FPageControl;
  int FOngletSurvole = -1;
  int FPremier = 0;
};

class TQSbsSkinPageControl : public QTabWidget, public TControleSkinPack, public TArrondissableParObjet<ISkinnable> {
 public:
  explicit TQSbsSkinPageControl(QWidget* AParent = nullptr);
  ~TQSbsSkinPageControl() override;

  // ASheet (made on this control) added as the last tab, captioned ACaption.
  int AjouterFeuille(TQSbsSkinTabSheet* ASheet, const QString& ACaption);
  // The sheet of tab AIndex (nil outside).
  TQSbsSkinTabSheet* Feuille(int AIndex) const;
  TBarreOngletsQS* Barre() const { return FBarre; }

  // After the control is built by its form: QSRayonCourbure back to 2.
  void Loaded();
  bool QSMode() const { return FQSMode; }
  void SetQSMode(bool AQSMode);
  int QSRayonCourbure() const { return FQSRayonCourbure; }
  void SetQSRayonCourbure(int AValeur);
  TQSCustomArrondi* Arrondi() const { return FArrondi.get(); }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  void SetArrondi(TQSCustomArrondi*) {}  // the outline is changed through its object
  bool UseSkinFont() const { return FQSSkinInformations->GetUseSkinFont(); }
  // The pack's default height of an item (the up-down, a tab without skin).
  int DefaultItemHeight() const { return 20; }
  // The height of the tabs (from the skin's font, else DefaultItemHeight).
  int TabHeight() const;

  TColor CouleurFond() const { return FCouleurFond; }
  TColor CouleurOngletSurvole() const { return FCouleurSurvol; }
  TColor CouleurOngletActif() const { return FCouleurActif; }
  TColor CouleurTexteActifInactif() const { return FCouleurTexteActifInactif; }
  TColor CouleurTexteInactif() const { return FCouleurTexteInactif; }
  // The colours of ASkinData's set.
  void AppliquerSkin(TQSbsSkinData* ASkinData);
  // The skin object of the tabs ("tab"; nil without skin or object).
  const TObjetSkin* PartieOnglet();
  // The font the tabs are drawn in (before the state's style).
  TFont PoliceOnglets();
  // The tab bar or the control has the focus.
  bool AFocus() const;

  // What the last drawing of a tab decided.
  struct TEtatOnglet {
    TColor Fond = 0;
    TFont Police;  // its colour the text's
    bool Pointille = false;
    bool Inactif = false;
  };
  TEtatOnglet EtatOnglet(int AIndex) const;
  // Draws tab AIndex in T on APeintre (nothing for an index out of range).
  void DessinerOnglet(QPainter& APeintre, int AIndex, const QRect& T, bool ASurvol, bool AActif);
  // The strip of tabs on the tab bar.
  void DessinerBandeau(QPainter& APeintre);

  // The scroll buttons: their holder (nil when there are none) and up-down.
  QWidget* Support() const { return FSupport; }
  TUpDownOnglets* UpDown() const { return FUpDown; }
  // The tabs to scroll past before the last one shows (0 when all fit).
  int NombreOngletsCaches() const;
  // Makes or removes the scroll buttons as the tabs fit or not, and places them.
  void VerifierBoutonsDefilement();

  // ISkinnable, through the companion.
  TQSbsSkinData* GetQSSkinData() override { return FQSSkinInformations->GetQSSkinData(); }
  void SetQSSkinData(TQSbsSkinData* ASkinData) override { FQSSkinInformations->SetQSSkinData(ASkinData); }
  bool IsInitialized() override { return FQSSkinInformations->IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return FQSSkinInformations->GetOnInitialiseSkinData(); }
  void SetOnInitialiseSkinData(const TEventInitSkinData& AEvent) override {
    FQSSkinInformations->SetOnInitialiseSkinData(AEvent);
  }
  bool GetUseSkinFont() override { return FQSSkinInformations->GetUseSkinFont(); }
  void SetUseSkinFont(bool AUseSkinFont) override;
  void ResetSkinData(bool ATraiteControleFils) override { FQSSkinInformations->ResetSkinData(ATraiteControleFils); }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void tabInserted(int AIndex) override;
  void tabRemoved(int AIndex) override;
  void SurChangementSkin() override;

 private:
  void CreerBoutonsDefilement();
  void SupprimerBoutonsDefilement();

  std::unique_ptr<TQSBSCustomSkinnable> FQSSkinInformations;
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  QRegion FRegionPages;
  TBarreOngletsQS* FBarre;
  QWidget* FSupport = nullptr;
  TUpDownOnglets* FUpDown = nullptr;
  bool FQSMode = true;
  int FQSRayonCourbure = 2;
  TColor FCouleurFond = clBtnFace;
  TColor FCouleurSurvol = 0xD2BDB6;
  TColor FCouleurActif = 0xB59385;
  TColor FCouleurTexteActifInactif = clGray;
  TColor FCouleurTexteInactif = clGray;
  bool FAvecSkin = false;
  std::map<int, TEtatOnglet> FEtatsOnglets;
};

}  // namespace ks
