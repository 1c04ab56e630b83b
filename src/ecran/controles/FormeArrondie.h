// Rounded forms: the frameless top-level window of the program's windows that
// are not plain dialog boxes, with a thin contour, a title band of its own
// (a title panel), optional edge resizing, moving by the band, Escape to
// close, down-scaling on small screens and the band's buttons.
//
// Layout, in the window's coordinates: the title band is a real child at
// (4, 4), as wide as the window less 8, as high as its caption asks. The
// client area is inset by BorderWidth on every side and, with the band shown,
// moved down by its height + 4 (the band's margin); it is the widget's
// contents rectangle, so a layout set on the form fills it. Toggling
// AvecTitre keeps the client height: the window grows or shrinks by the band.
//
// Hit codes (CodeHitTest, a pure function of a point of the window): 18 on a
// visible flat button of the band, 19 elsewhere on it; then, when Resizeable,
// 17 in the size grip, 15, 11, 12, 10 near the bottom, right, top and left
// edges (8 pixels, measured from the client area as below); else 1 in the
// client area, 0 elsewhere. The mouse follows them: a press with 19 moves the
// window by the system, one with a resize code resizes it; a double click on
// the band maximises or restores only with DblClickTitreMaximiser.
//
// Every change of the band's content asks for a repaint of the band that
// runs after the current event (PosterMajTitre): several in one turn of the
// event loop give one repaint, which also shows the maximise or the restore
// button by the window state.
//
// Escape pressed in any widget of the form closes it (a filter of the
// application, the form's key preview, on at creation; an in-place input
// turns it off while it runs).
//
// The skinned form (TQSSkinFormArrondie) takes its colour (CouleurLight) and
// contour (CouleurFoncee) from the skin data, keeps at least 100 × 100, uses
// the dialog title panel whose look follows the activation of the window and
// of the application, and fires OnPostInitSkinData after the skin.
//
// Forms are built in code: no form resource is read, so none can be missing.
//
// Threads: the interface thread. Ownership: the form owns its band and outline.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/Arrondi.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/Skinnable.h"

namespace ks {

class TBitmap;
class TQSCustomPanelTitre;
class TQSSkinPanelTitreDlg;

// The hit codes of a form's points.
enum TCodeHitTest : int {
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTLEFT = 10,
  HTRIGHT = 11,
  HTTOP = 12,
  HTBOTTOM = 15,
  HTBOTTOMRIGHT = 17,
  HTBORDER = 18,
  HTOBJECT = 19,
};

class TQSCustomFormArrondie : public QWidget, public TArrondissableParObjet<> {
 public:
  explicit TQSCustomFormArrondie(QWidget* AParent = nullptr);
  ~TQSCustomFormArrondie() override;

  TQSCustomArrondi* Arrondi() const { return FArrondi.get(); }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  TQSCustomPanelTitre* BarreDeTitre() const { return FBarreDeTitre; }

  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }

  bool AvecTitre() const { return FAvecTitre; }
  void SetAvecTitre(bool AValeur);
  bool Resizeable() const { return FResizeable; }
  void SetResizeable(bool AValeur);
  int BorderWidth() const { return FBorderWidth; }
  // Never below the outline's border width + Round(radius × 0.3).
  void SetBorderWidth(int AValeur);
  // The band's height + 4 with the band shown, else 0.
  int MargeTitre() const;
  // The client area, in the window's coordinates.
  QRect ClientRect() const { return contentsRect(); }
  int ClientWidth() const { return contentsRect().width(); }
  int ClientHeight() const { return contentsRect().height(); }
  // Resizes the window so that the client area has this height.
  void SetClientHeight(int AHauteur);
  // The size grip, in client coordinates: the last scroll-bar extent of the
  // client area grown by twice BorderWidth to the right and the bottom.
  QRect ZonePoignee() const;
  // Where the band lies, in client coordinates (empty with the band hidden).
  QRect RectTitre() const;

  // The band's caption (not the window's title).
  QString Caption() const;
  void SetCaption(const QString& ACaption);
  bool Aide() const;
  void SetAide(bool AValeur);
  bool Configuration() const;
  void SetConfiguration(bool AValeur);
  bool Maximiser() const;
  void SetMaximiser(bool AValeur);
  bool Fermer() const;
  void SetFermer(bool AValeur);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool AValeur) { FKeyPreview = AValeur; }
  bool DblClickTitreMaximiser() const { return FDblClickTitreMaximiser; }
  void SetDblClickTitreMaximiser(bool AValeur) { FDblClickTitreMaximiser = AValeur; }
  void SetImage(const TBitmap* AImage);
  const QString& IdentifiantAide() const { return FIdentifiantAide; }
  // Also the help button's hint: the help page's title from IMonsieurBrindel
  // when one is registered and the identifier is not empty, else "".
  void SetIdentifiantAide(const QString& AValeur);

  // A custom button of the band (see the title panel), then a band repaint.
  virtual void AjouterBoutonPersoTitre(int APosition, const QString& ANom);
  virtual void SupprimerBoutonPersoTitre(const QString& ANom);

  TNotifyEventControle OnBoutonAideTitreClick;
  TNotifyEventControle OnBoutonMaximiserTitreClick;
  TNotifyEventControle OnBoutonFermerTitreClick;
  TNotifyEventControle OnBoutonConfigutationTitreClick;
  TNotifyEventControle OnResize;

  // The hit code of APoint (window coordinates); see above.
  int CodeHitTest(const QPoint& APoint) const;
  // The zoom percentage that fits AForme into AZoneTravail:
  // Min(W × 100 div Width, H × 100 div Height), integer arithmetic.
  static int PourcentageAjustement(const QSize& AZoneTravail, const QSize& AForme);
  // Scales the form (size, children and fonts) down to fit AZoneTravail;
  // a form that fits keeps its size. Returns the percentage applied (100: none).
  int AjusterAuMoniteur(const QRect& AZoneTravail);

  // Asks for a repaint of the band after the current event (coalesced).
  void PosterMajTitre();
  // The band's repaint: the maximise or the restore button by the window
  // state, then the band repainted.
  virtual void MajTitre();
  // Band repaints done (for the tests of the coalescing).
  int NombreMajTitre() const { return FNombreMajTitre; }

 protected:
  // Sets the look and builds the title band (the constructor's).
  void Initialiser();
  // A new title band owned by the form: the base's at construction; a
  // derived form installs its own with InstallerBarreDeTitre.
  virtual TQSCustomPanelTitre* CreerBarreDeTitre();
  // ABarre (taken) replaces the band: placed, configured and wired.
  void InstallerBarreDeTitre(TQSCustomPanelTitre* ABarre);
  // What the system does for a press on the band or an edge; false when the
  // platform cannot (the offscreen one).
  virtual bool DeplacerParSysteme();
  virtual bool RetaillerParSysteme(Qt::Edges ABords);

  void TitreAideClick();
  void TitreFermerClick();
  void TitreMaximiserClick();
  void TitreConfigurationClick();
  void TitreHauteurChange(int AAncienneHauteur, int ANouvelleHauteur);

  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void showEvent(QShowEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void mouseMoveEvent(QMouseEvent* AEvenement) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

  // The margins, the band's place and the grip again.
  void Disposer();

  TQSCustomPanelTitre* FBarreDeTitre = nullptr;

 private:
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  TCouleurControle FCouleur;
  QRegion FRegion;
  bool FAvecTitre = true;
  bool FResizeable = false;
  int FBorderWidth = 4;
  int FLargeurPoignee = 0;
  int FHauteurPoignee = 0;
  QString FIdentifiantAide;
  bool FDblClickTitreMaximiser = false;
  bool FKeyPreview = true;
  bool FMajTitreEnAttente = false;
  int FNombreMajTitre = 0;
  bool FAjuste = false;
};

class TQSSkinFormArrondie : public TQSCustomFormArrondie, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinFormArrondie(QWidget* AParent = nullptr);
  ~TQSSkinFormArrondie() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // The band's look: active or not; repainted when it changes.
  void ActiverTitre(bool AActive);

  std::function<void(TQSbsSkinData* ASender)> OnPostInitSkinData;

 protected:
  TQSCustomPanelTitre* CreerBarreDeTitre() override;
  virtual void AppliquerSkin(TQSbsSkinData* ASkinData);
  void paintEvent(QPaintEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
};

}  // namespace ks
