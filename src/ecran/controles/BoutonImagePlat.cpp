/*
 * Draws a flat image button from a strip of six pictures laid side by side, one per state. A
 * strategy chosen from the kind of image creates the state picture and copies the right sixth of
 * the strip into it. Mouse, enabling and group events change flags, then rebuild that picture and
 * ask for a repaint, so painting just draws the result. Buttons sharing a parent and a non-zero
 * group index inform each other, so that one going down raises the others.
 */
#include "ecran/controles/BoutonImagePlat.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <typeinfo>

#include "ecran/skin/CacheImages.h"
#include "ecran/skin/DessinerObjet.h"
#include "impression/moteur/Graphiques.h"
#include "ecran/skin/ProprietesControle.h"

namespace ks {

KS_CLASSE_DEFINIE(TGestionGraphic)
KS_CLASSE_DEFINIE(TGestionBitmap)
KS_CLASSE_DEFINIE(TGestionPngImage)

void TGestionGraphic::EcrireTexte(TGraphic& AGraphicEtat, const TFont& AFont, const QRect& ARect,
                                  const QString& ATexte) {
  if (AGraphicEtat.Empty()) return;
  TCanvasImage canevas(AGraphicEtat);
  canevas.Font() = AFont;
  TQSEcrireTexte::AfficherChaineDansCanvas(canevas, ARect, ATexte, DT_CENTER | DT_VCENTER);
}

std::unique_ptr<TGraphic> TGestionBitmap::Instancier() { return std::make_unique<TBitmap>(); }

// The size is fixed here because the bitmap copy draws into existing pixels and gives up on an
// empty picture.
std::unique_ptr<TGraphic> TGestionBitmap::InstancierGraphicEtat(int AWidth, int AHeight, bool ATransparent,
                                                                TColor ATransparentColor) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(AWidth, AHeight);
  if (ATransparent) {
    bitmap->SetTransparent(true);
    bitmap->SetTransparentColor(ATransparentColor);
  }
  return bitmap;
}

void TGestionBitmap::CopierGraphicEtatDepuisGraphicComplet(TGraphic& AGraphicEtat, const TGraphic& AGraphicComplet,
                                                           int, int, int AIndexImage) {
  if (AGraphicEtat.Empty()) return;
  const int w = AGraphicEtat.Width(), h = AGraphicEtat.Height();
  QPainter peintre(&AGraphicEtat.Image());
  // A straight copy of the pixels (the platform's SRCCOPY).
  peintre.setCompositionMode(QPainter::CompositionMode_Source);
  // Picture n starts at n times the width: in a strip 120 wide with pictures of 20, index 4 is
  // read from x = 80.
  peintre.drawImage(QRect(0, 0, w, h), AGraphicComplet.Image(), QRect(AIndexImage * w, 0, w, h));
}

std::unique_ptr<TGraphic> TGestionPngImage::Instancier() { return std::make_unique<TPngImage>(); }

// Returned empty on purpose: the PNG copy builds a whole image and hands it over with SetImage.
std::unique_ptr<TGraphic> TGestionPngImage::InstancierGraphicEtat(int, int, bool, TColor) {
  return std::make_unique<TPngImage>();
}

void TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(TGraphic& AGraphicEtat, const TGraphic& AGraphicComplet,
                                                             int AWidth, int AHeight, int AIndexImage) {
  if (AWidth < 1 || AHeight <= 0) return;
  const auto* png = dynamic_cast<const TPngImage*>(&AGraphicComplet);
  // PNG colour types 4 and 6 are those with an alpha channel, grey and true colour. For others the
  // pixels are forced opaque below.
  const bool alpha = png && (png->TypeCouleur() == 4 || png->TypeCouleur() == 6);
  const QImage& source = AGraphicComplet.Image();
  QImage etat(AWidth, AHeight, QImage::Format_ARGB32);
  // Places the strip does not cover stay opaque black, as the loops stop at its edges.
  etat.fill(Qt::black);
  for (int y = 0; y < AHeight && y < source.height(); ++y) {
    for (int x = 0; x < AWidth; ++x) {
      const int sx = AIndexImage * AWidth + x;
      if (sx >= source.width()) break;
      const QRgb pixel = source.pixel(sx, y);
      etat.setPixel(x, y, alpha ? pixel : (pixel | 0xFF000000u));
    }
  }
  AGraphicEtat.SetImage(etat);
}

// ---------------------------------------------------------------------------

TQSFlatBoutonImage::TQSFlatBoutonImage(QWidget* AParent) : QWidget(AParent), FFont(PoliceControleParDefaut()) {
  resize(20, 20);
  // A click does not take the focus from the field being edited.
  setFocusPolicy(Qt::NoFocus);
}

TQSFlatBoutonImage::~TQSFlatBoutonImage() = default;

// Takes a copy of the strip, sizes the button to one sixth of it and rebuilds the state picture. A
// null image drops both pictures.
void TQSFlatBoutonImage::SetImage(const TGraphic* AImage) {
  if (AImage) {
    const bool png = dynamic_cast<const TPngImage*>(AImage) != nullptr;
    std::unique_ptr<TGestionGraphic> gestion;
    if (png)
      gestion = std::make_unique<TGestionPngImage>();
    else
      gestion = std::make_unique<TGestionBitmap>();
    // A strip of the other kind goes with its strategy.
    if (FGestionGraphic && typeid(*FGestionGraphic) != typeid(*gestion)) FImageComplete.reset();
    FGestionGraphic = std::move(gestion);
    // The image may be the strip itself (RafraichirImage).
    if (AImage != FImageComplete.get()) {
      if (!FImageComplete) FImageComplete = FGestionGraphic->Instancier();
      FImageComplete->Assign(*AImage);
    }
    // Integer division: a strip 125 wide gives pictures of 20 and leaves 5 columns unused. Very
    // narrow strips still give a width of 1.
    resize(std::max(1, FImageComplete->Width() / 6), FImageComplete->Height());
    // The old state picture may have the former size or kind, so it must be created anew.
    FImageEtat.reset();
  } else {
    FImageComplete.reset();
    FImageEtat.reset();
  }
  ConstruireImageEtat();
}

void TQSFlatBoutonImage::ChargerImagePng(const QString& ANom) {
  const std::unique_ptr<TGraphic> image = CreerGraphiqueDepuisRessource(TPngImage::Class(), ANom);
  // The loaded graphic dies at the end of this method; SetImage has copied it by then.
  SetImage(image.get());
}

void TQSFlatBoutonImage::ChargerImageBmp(const QString& ANom) {
  const std::unique_ptr<TGraphic> image = CreerGraphiqueDepuisRessource(TBitmap::Class(), ANom);
  SetImage(image.get());
}

void TQSFlatBoutonImage::RafraichirImage() { SetImage(FImageComplete.get()); }

const TGraphic* TQSFlatBoutonImage::ImageEtat() {
  if (!FImageEtat) ConstruireImageEtat();
  return FImageEtat.get();
}

// The order of the tests is the priority: disabled hides everything, down comes before pressed,
// and pressed before hovered. A button both down and hovered gives 5.
int TQSFlatBoutonImage::NumeroImage() const {
  if (FEtat & eDesactive) return 1;
  if (FEtat & eBas) return (FEtat & eSurvol) ? 5 : 3;
  if (FEtat & eEnfonce) return 2;
  if (FEtat & eSurvol) return 4;
  return 0;
}

// Must follow every change of flag. The state picture is reused from one state to the next, and
// the caption is drawn after the copy, which would otherwise cover it.
void TQSFlatBoutonImage::ConstruireImageEtat() {
  if (!FImageComplete || !FGestionGraphic) return;
  if (!FImageEtat) FImageEtat = FGestionGraphic->InstancierGraphicEtat(width(), height(), FTransparent, FTransparentColor);
  FGestionGraphic->CopierGraphicEtatDepuisGraphicComplet(*FImageEtat, *FImageComplete, width(), height(), NumeroImage());
  if (!FCaption.isEmpty()) FGestionGraphic->EcrireTexte(*FImageEtat, FFont, rect(), FCaption);
  update();
}

void TQSFlatBoutonImage::SetDrapeau(TEtat ADrapeau, bool AValeur) {
  // The operators promote to int, hence the casts back to the field's size. No repaint happens
  // here.
  FEtat = AValeur ? uint8_t(FEtat | ADrapeau) : uint8_t(FEtat & ~ADrapeau);
}

void TQSFlatBoutonImage::SetDown(bool AValue) {
  // Outside a group a button cannot be put down by this call.
  if (FGroupIndex != 0 && AValue) {
    if (Down()) return;
    SetDrapeau(eBas, true);
    ConstruireImageEtat();
    // The flag must be set before this call: the siblings look at the sender's Down() to decide
    // whether to rise.
    NotifierGroupe();
  } else if (Down()) {
    SetDrapeau(eBas, false);
    ConstruireImageEtat();
  }
}

void TQSFlatBoutonImage::SetAllowAllUp(bool AValue) {
  if (AValue == FAllowAllUp) return;
  FAllowAllUp = AValue;
  NotifierGroupe();
}

void TQSFlatBoutonImage::SetCaption(const QString& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  ConstruireImageEtat();
}

void TQSFlatBoutonImage::SetFont(const TFont& AFont) { FFont = AFont; }

void TQSFlatBoutonImage::SetTransparentColor(TColor AValue) {
  FTransparentColor = AValue;
  // Transparency is set when the state picture is created, so the picture is dropped and rebuilt
  // at the next paint.
  FImageEtat.reset();
  update();
}

void TQSFlatBoutonImage::SetTransparent(bool AValue) {
  if (AValue == FTransparent) return;
  FTransparent = AValue;
  FImageEtat.reset();
  update();
}

void TQSFlatBoutonImage::NotifierGroupe() {
  QWidget* parent = parentWidget();
  if (FGroupIndex == 0 || !parent) return;
  // Reaches direct children of the same parent only. The sender is among them and ignores its own
  // message.
  for (QObject* objet : parent->children())
    if (auto* bouton = dynamic_cast<TQSFlatBoutonImage*>(objet)) bouton->BoutonPresse(FGroupIndex, this);
}

void TQSFlatBoutonImage::BoutonPresse(int AGroupe, TQSFlatBoutonImage* AEmetteur) {
  if (AGroupe != FGroupIndex || AEmetteur == this) return;
  // A sender that has just gone up changes nobody else's position.
  if (Down() && AEmetteur->Down()) {
    SetDrapeau(eBas, false);
    ConstruireImageEtat();
  }
  // Written to the field and not through the setter, which would notify the group again and go
  // round in circles.
  FAllowAllUp = AEmetteur->FAllowAllUp;
}

// In a group, a raised button goes down; a lowered one rises only with FAllowAllUp and otherwise
// stays. OnClick comes last, once the whole group has settled.
void TQSFlatBoutonImage::Click() {
  if (FGroupIndex == 0) {
    SetDrapeau(eBas, false);
  } else if (!Down()) {
    SetDrapeau(eBas, true);
  } else if (FAllowAllUp) {
    SetDrapeau(eBas, false);
  }
  ConstruireImageEtat();
  NotifierGroupe();
  if (OnClick) OnClick(this);
}

void TQSFlatBoutonImage::paintEvent(QPaintEvent*) {
  const TGraphic* image = ImageEtat();
  if (!image || image->Empty()) return;
  QPainter peintre(this);
  image->Dessiner(peintre, 0, 0);
}

void TQSFlatBoutonImage::enterEvent(QEnterEvent* AEvenement) {
  QWidget::enterEvent(AEvenement);
  SetDrapeau(eSurvol, true);
  ConstruireImageEtat();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TQSFlatBoutonImage::leaveEvent(QEvent* AEvenement) {
  QWidget::leaveEvent(AEvenement);
  SetDrapeau(eSurvol, false);
  ConstruireImageEtat();
  if (OnMouseLeave) OnMouseLeave(this);
}

void TQSFlatBoutonImage::mousePressEvent(QMouseEvent* AEvenement) {
  QWidget::mousePressEvent(AEvenement);
  if (AEvenement->button() != Qt::LeftButton) return;
  FClic = true;
  if (isEnabled() && !Down()) {
    SetDrapeau(eEnfonce, true);
    // After the release the button shows its plain or down picture, and the hovered one returns
    // when the pointer next enters.
    SetDrapeau(eSurvol, false);
    ConstruireImageEtat();
    FSourisEnfoncee = true;
  }
}

void TQSFlatBoutonImage::mouseReleaseEvent(QMouseEvent* AEvenement) {
  // The platform's click comes before the release's own handling.
  if (AEvenement->button() == Qt::LeftButton && FClic) {
    FClic = false;
    // Releasing outside the button cancels the click. OnClick runs inside this call and members
    // are used afterwards, so a handler must leave the button alive.
    if (rect().contains(AEvenement->position().toPoint())) Click();
  }
  QWidget::mouseReleaseEvent(AEvenement);
  // Undoes the pressed look even when no click took place. A grouped button goes from picture 2 to
  // 3.
  if (FSourisEnfoncee) {
    FSourisEnfoncee = false;
    SetDrapeau(eEnfonce, false);
    ConstruireImageEtat();
  }
}

void TQSFlatBoutonImage::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  // Qt also sends this event when a parent is enabled or disabled, so the picture follows the
  // effective state.
  if (AEvenement->type() == QEvent::EnabledChange) {
    SetDrapeau(eDesactive, !isEnabled());
    ConstruireImageEtat();
  }
}

}  // namespace ks
