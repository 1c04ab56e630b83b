/*
 * Paints a section title: a bullet picture, the caption beside it, and a line that fills the rest
 * of the width. The setters store their value and ask for a repaint; places are computed afresh by
 * Disposition at each paint, which is also where the height is adjusted. The picture and its size
 * come from three getters that TQSSkinPuceTitre replaces, to take the bullet from a skin element
 * or else draw a small grey disc.
 */
#include "ecran/controles/PuceTitre.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "ecran/skin/DessinerObjet.h"
#include "ecran/skin/SkinData.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

namespace {
// (left, top, right, bottom), right and bottom excluded.
QRect Rectangle(int ALeft, int ATop, int ARight, int ABottom) {
  // QRect includes its bottom right corner, hence the - 1: 0 to 10 gives a width of 10.
  return QRect(QPoint(ALeft, ATop), QPoint(ARight - 1, ABottom - 1));
}
}  // namespace

TQSCustomPuceTitre::TQSCustomPuceTitre(QWidget* AParent)
    : QWidget(AParent), FFont(PoliceControleParDefaut()), FCouleur(this, clBtnFace) {
  FCouleur.SetParentColor(true);
}

TQSCustomPuceTitre::~TQSCustomPuceTitre() = default;

void TQSCustomPuceTitre::SetCaption(const QString& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  update();
}

void TQSCustomPuceTitre::SetFont(const TFont& AFont) {
  FFont = AFont;
  update();
}

void TQSCustomPuceTitre::SetTransparent(bool AValeur) {
  FTransparent = AValeur;
  update();
}

// The height itself changes only at the next paint, so height() still gives the old value just
// after this call.
void TQSCustomPuceTitre::SetVertAutoSize(bool AValeur) {
  FVertAutoSize = AValeur;
  update();
}

void TQSCustomPuceTitre::SetCouleurTrait(TColor AValeur) {
  FCouleurTrait = AValeur;
  update();
}

void TQSCustomPuceTitre::SetLargeurTrait(int AValeur) {
  FLargeurTrait = AValeur;
  update();
}

// Keeps its own copy, reusing the bitmap it already has; null removes the picture and brings both
// sizes back to 0.
void TQSCustomPuceTitre::SetPicture(const TBitmap* APicture) {
  if (APicture) {
    if (!FPicture) FPicture = std::make_unique<TBitmap>();
    FPicture->Assign(*APicture);
  } else {
    FPicture.reset();
  }
  update();
}

int TQSCustomPuceTitre::GetLargeurPuce() { return FPicture ? FPicture->Width() : 0; }

int TQSCustomPuceTitre::GetHauteurPuce() { return FPicture ? FPicture->Height() : 0; }

TGraphic* TQSCustomPuceTitre::GetGraphicPuce() { return FPicture.get(); }

// Everything hangs from the bottom edge. Left to right, with a text height of 13, a bullet of 8 ×
// 8, a caption of 40 and a line of 1, the wanted height is 16: the bullet's box goes from 0 to 14
// and from 6 to 14, the text from 14 to 54 and from 3 to 16, the line starts at 56 and covers row
// 12.
TQSCustomPuceTitre::TDisposition TQSCustomPuceTitre::Disposition() {
  TCanvas mesure;
  mesure.Font() = FFont;
  // Measured on a fixed letter, so an empty caption keeps the height of a line.
  const int h = mesure.TextHeight(QStringLiteral("W"));
  const int tw = mesure.TextWidth(FCaption);
  const int pw = GetLargeurPuce();
  const int ph = GetHauteurPuce();
  TDisposition d;
  d.HauteurVoulue = std::max(h, ph) + 3;
  const int hauteur = FVertAutoSize ? d.HauteurVoulue : height();
  const int largeur = width();
  // The middle of the text line, on which the bullet is centred.
  const int c = hauteur - h / 2;
  if (layoutDirection() == Qt::RightToLeft) {
    d.Puce = Rectangle(largeur - pw - 6, c - ph / 2, largeur - 1, c + ph / 2);
    // A caption too long for the room starts at 0 instead of beyond the left edge; the line then
    // has a negative width and is not drawn.
    const int gaucheTexte = std::max(0, d.Puce.left() - tw);
    d.Texte = Rectangle(gaucheTexte, hauteur - h, d.Puce.left(), hauteur);
    d.Trait = Rectangle(0, hauteur - FLargeurTrait - 3, gaucheTexte - 5, hauteur);
  } else {
    d.Puce = Rectangle(0, c - ph / 2, pw + 6, c + ph / 2);
    d.Texte = Rectangle(pw + 6, hauteur - h, pw + 6 + tw, hauteur);
    d.Trait = Rectangle(d.Texte.right() + 1 + 2, hauteur - FLargeurTrait - 3, largeur, hauteur - 3);
  }
  return d;
}

void TQSCustomPuceTitre::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  // With FVertAutoSize these places already assume the wanted height, so they stay right after the
  // resize below.
  const TDisposition d = Disposition();
  // The height follows the content; the paint that follows draws in it.
  if (FVertAutoSize && height() != d.HauteurVoulue) resize(width(), d.HauteurVoulue);

  // Made after the resize, to have the new size. Its pixels start undefined, so both branches
  // below fill it entirely.
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  {
    // The inner block ends the painter before the image is drawn on the widget.
    QPainter peintre(&image);
    TCanvas canevas(&peintre);
    canevas.Font() = FFont;
    if (FTransparent) {
      image.fill(Qt::transparent);
      TQSDessinerObjet::DoTrans(canevas, this, true);
    } else {
      canevas.Brush().Color = Color();
      canevas.Brush().Style = TBrushStyle::bsSolid;
      canevas.FillRect(rect());
    }
    // Asked for once per paint, as the skinned version builds a new bitmap at each call.
    if (TGraphic* puce = GetGraphicPuce(); puce && !puce->Empty()) canevas.Draw(d.Puce.left(), d.Puce.top(), *puce);
    canevas.Brush().Color = FCouleurTrait;
    canevas.Brush().Style = TBrushStyle::bsSolid;
    if (d.Trait.isValid()) canevas.FillRect(d.Trait);
    // Otherwise the brush would still hold the line's colour behind the caption.
    canevas.Brush().Style = TBrushStyle::bsClear;
    QRect texte = d.Texte;
    canevas.DrawText(FCaption, texte,
                     DT_SINGLELINE | DT_BOTTOM | (layoutDirection() == Qt::RightToLeft ? DT_RIGHT : 0));
  }
  QPainter(this).drawImage(0, 0, image);
}

void TQSCustomPuceTitre::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  // A repaint is enough, because Disposition reads the direction each time.
  if (AEvenement->type() == QEvent::LayoutDirectionChange) update();
}

// ---------------------------------------------------------------------------

TQSSkinPuceTitre::TQSSkinPuceTitre(QWidget* AParent) : TQSCustomPuceTitre(AParent), TSkinnableParCompagnon(this) {
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkinData(ASkin); });
}

// Released while the object is still whole, because its callback holds this.
TQSSkinPuceTitre::~TQSSkinPuceTitre() { FQSSkinInformations.reset(); }

// Finds the skin element once and keeps the result; -1 means not found yet. Without a skin, or
// when the element is missing, it stays -1, so the next call tries again and the getters use their
// fallback.
void TQSSkinPuceTitre::ChargerElement() {
  if (FPositionElement != -1) return;
  TQSbsSkinData* skin = FQSSkinInformations->GetQSSkinData();
  if (!skin || skin->EstVide()) return;
  const int position = skin->IndexObjet(FNomElement);
  const TObjetSkin* objet = skin->Objet(position);
  if (!objet) return;
  FPositionElement = position;
  FRectSource = objet->Normal;
  FCouleurTransparente = clFuchsia;  // the skin's pictures are transparent in magenta
  FImageSkin = skin->Image(objet->Image);
}

int TQSSkinPuceTitre::GetLargeurPuce() {
  ChargerElement();
  // 8 is the size of the disc drawn by GetGraphicPuce; the two must change together.
  return FPositionElement == -1 ? 8 : FRectSource.width();
}

int TQSSkinPuceTitre::GetHauteurPuce() {
  ChargerElement();
  return FPositionElement == -1 ? 8 : FRectSource.height();
}

// Builds the bullet anew and puts it in FPicture, replacing what SetPicture stored. The pointer
// returned holds only until the next call.
TGraphic* TQSSkinPuceTitre::GetGraphicPuce() {
  ChargerElement();
  auto puce = std::make_unique<TBitmap>();
  if (FPositionElement == -1 || !FImageSkin || FRectSource.isEmpty()) {
    puce->SetSize(8, 8);
    QImage& pixels = puce->Image();
    // The corners around the disc keep this colour and become transparent. The painter does not
    // smooth edges by default, so no mixed pixels are left.
    pixels.fill(CouleurQt(clFuchsia));
    QPainter peintre(&pixels);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(CouleurQt(0xB3B3B3));
    peintre.drawEllipse(QRect(0, 0, 8, 8));
    puce->SetTransparentColor(clFuchsia);
    puce->SetTransparent(true);
  } else {
    puce->SetImage(FImageSkin->Image().copy(FRectSource));
    // 0 means that no colour is transparent.
    if (FCouleurTransparente != 0) {
      puce->SetTransparentColor(FCouleurTransparente);
      puce->SetTransparent(true);
    }
  }
  FPicture = std::move(puce);
  return FPicture.get();
}

void TQSSkinPuceTitre::AppliquerSkinData(TQSbsSkinData* ASkinData) {
  // Forgets the element of the previous skin; otherwise ChargerElement would return at once and
  // keep the old picture.
  FPositionElement = -1;
  ChargerElement();
  SetColor(ASkinData->SkinJeuxCouleurs().CouleurLight);
  SetCouleurTrait(ASkinData->SkinJeuxCouleurs().CouleurMoyen1);
  if (FQSSkinInformations->GetUseSkinFont()) {
    const TFont& source = *ASkinData->GetPolice(2);
    // Starts from the current font, so only name, size, colour and style are taken from the skin.
    TFont police = Font();
    if (police.Name() != source.Name()) police.SetName(source.Name());
    police.SetSize(source.Size());
    police.SetColor(source.Color());
    police.SetStyle(source.Style());
    SetFont(police);
  }
}

void TQSSkinPuceTitre::paintEvent(QPaintEvent* AEvenement) {
  // Comes before the base paint, which reads the colours, font and bullet size that the skin may
  // set.
  FQSSkinInformations->InitSiNecessaire();
  TQSCustomPuceTitre::paintEvent(AEvenement);
}

}  // namespace ks
