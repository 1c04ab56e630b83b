/*
 * Shows or hides the Caps Lock warning by reading the keyboard state at construction and then at
 * each timer tick. Layout and painting are separate: AjusterTaille measures the font, text and
 * picture, stores two rectangles and resizes the widget, and paintEvent only draws into them.
 * Whatever changes the measures or the reading direction must therefore call AjusterTaille before
 * repainting.
 */
#include "ecran/controles/LabelVerrMaj.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "ecran/skin/CacheImages.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CHAINE_RESSOURCE(LabelVerrMaj, VerrMajActive, "La touche Verr. Maj. est active")

namespace {

// In milliseconds; also the longest the label may lag behind the key.
constexpr uint32_t cIntervalleVerrMaj = 500;

}  // namespace

TQSLabelVerrMaj::TQSLabelVerrMaj(QWidget* AParent, IEtatClavier* AEtatClavier)
    : QWidget(AParent),
      FEtatClavier(AEtatClavier ? AEtatClavier : &EtatClavierApplication()),
      FFont(QStringLiteral("Arial"), 0, clRed),
      FCouleur(this, clBtnFace) {
  FCouleur.SetParentColor(true);
  FFont.SetSize(8);
  // A bare pointer, which does not keep the picture alive. It may be nil: the layout then counts a
  // width and height of 0 and nothing is drawn.
  FImage = ObtenirImageCache(QStringLiteral("AttentionPetit")).get();
  AjusterTaille();
  // Read once now, so that the label does not wait for the first tick to be right.
  MettreAJourVisibilite();
  FMinuterie = CreerMinuterie(cIntervalleVerrMaj);
  // Capturing this is sound because the label owns the timer.
  FMinuterie->OnTimer = [this] { MettreAJourVisibilite(); };
  FMinuterie->SetEnabled(true);
}

// Defined here, where TMinuterie is a complete type; the header only declares it.
TQSLabelVerrMaj::~TQSLabelVerrMaj() = default;

QString TQSLabelVerrMaj::Texte() { return LabelVerrMaj_RS_VerrMajActive(); }

void TQSLabelVerrMaj::SetFont(const TFont& AFont) {
  FFont = AFont;
  AjusterTaille();
  update();
}

void TQSLabelVerrMaj::MettreAJourVisibilite() {
  const std::optional<TEtatVerrMaj> etat = FEtatClavier->EtatVerrMaj();
  setVisible(etat && etat->Verrouillee && !etat->Enfoncee);
}

void TQSLabelVerrMaj::AjusterTaille() {
  TCanvas mesure;
  mesure.Font() = FFont;
  const int h = mesure.TextHeight(QStringLiteral("W"));
  const int tw = mesure.TextWidth(Texte());
  const int pw = FImage ? FImage->Width() : 0;
  const int ph = FImage ? FImage->Height() : 0;
  const int hauteur = std::max(h, ph);
  const int largeur = pw + tw + 2;
  // The middle line of the text, which sits at the bottom; the picture is centred on it. With h =
  // 14 and a picture 10 × 10, hauteur is 14, c is 7 and the picture spans 2 to 12.
  const int c = hauteur - h / 2;
  // From left, top, right and bottom (the right and bottom left out).
  const auto rect = [](int L, int T, int R, int B) { return QRect(L, T, R - L, B - T); };
  if (isRightToLeft()) {
    FRectImage = rect(largeur - pw - 2, c - ph / 2, largeur - 1, c + ph / 2);
    const int gauche = FRectImage.left();
    FRectTexte = rect(std::max(0, gauche - tw), hauteur - h, gauche, hauteur);
  } else {
    FRectImage = rect(0, c - ph / 2, pw + 2, c + ph / 2);
    FRectTexte = rect(pw + 2, hauteur - h, pw + 2 + tw, hauteur);
  }
  resize(largeur, hauteur);
}

void TQSLabelVerrMaj::paintEvent(QPaintEvent*) {
  if (width() == 0 || height() == 0) return;
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Brush().Color = Color();
  canevas.Brush().Style = TBrushStyle::bsSolid;
  canevas.FillRect(rect());
  if (FImage) FImage->Dessiner(peintre, FRectImage.left(), FRectImage.top());
  canevas.Font() = FFont;
  // Clear, so that the text does not paint a background of its own.
  canevas.Brush().Style = TBrushStyle::bsClear;
  QRect zone = FRectTexte;
  canevas.DrawText(Texte(), zone, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | (isRightToLeft() ? DT_RIGHT : 0));
}

void TQSLabelVerrMaj::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  // The stored rectangles are mirrored for right to left, so a new direction makes them stale.
  if (AEvenement->type() == QEvent::LayoutDirectionChange) {
    AjusterTaille();
    update();
  }
}

}  // namespace ks
