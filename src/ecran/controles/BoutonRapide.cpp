/*
 * Lays out, draws and runs a speed button made of a glyph and a caption. A paint first brings
 * FEtat in step with the enabled flag, then has the layout function place glyph and text, then
 * takes the state picture from a cache shared by the buttons and keyed by glyph size. The mouse
 * handlers move FEtat, FDown and FGlisse, and a release inside ends in Click; Enter, Escape and
 * the caption's shortcut reach Click directly, through an application event filter and the event
 * method. Buttons of one group under one parent write into each other's fields to keep a single
 * one down and one common AllowAllUp. The cache and its counter are plain globals without a lock,
 * so this belongs to the interface thread.
 */
#include "ecran/controles/BoutonRapide.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ecran/controles/EditsNombre.h"
#include "ecran/controles/ResultatModal.h"
#include "ecran/skin/DessinerObjet.h"
#include "ecran/skin/ProprietesControle.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

// ---------------------------------------------------------------------------
// Layout

namespace {

// blGlyphCenter answers false here like top and bottom, so callers that need a real vertical
// layout test for it separately.
bool AxeHorizontal(TZoLButtonLayout ALayout) {
  return ALayout == TZoLButtonLayout::blGlyphLeft || ALayout == TZoLButtonLayout::blGlyphRight;
}

// The group of the picture and the text moved along one axis so that its
// first (or last) item stands at that item's margin.
struct TElementAxe {
  // When false the other three fields are not looked at.
  bool Present;
  int Debut;
  int Taille;
  // The distance the item keeps from the edge it is pushed to.
  int Marge;
};

// Gives one shift for both items, so the gap between them stays. The item that starts first leads;
// on a tie the larger margin counts. Glyph at 30 with margin 4 and text at 50: the shift is -26,
// glyph at 4, text at 24.
int DecalageDebut(const TElementAxe& AGlyphe, const TElementAxe& ATexte) {
  if (!AGlyphe.Present && !ATexte.Present) return 0;
  if (!ATexte.Present) return AGlyphe.Marge - AGlyphe.Debut;
  if (!AGlyphe.Present) return ATexte.Marge - ATexte.Debut;
  if (AGlyphe.Debut < ATexte.Debut) return AGlyphe.Marge - AGlyphe.Debut;
  if (ATexte.Debut < AGlyphe.Debut) return ATexte.Marge - ATexte.Debut;
  return std::max(AGlyphe.Marge, ATexte.Marge) - AGlyphe.Debut;
}

// The same for the far edge, led by the item that ends last. In 100 pixels, a glyph ending at 36
// and a text ending at 70 with margin 5 give 100 - 5 - 70 = 25, and the text then ends at 95.
int DecalageFin(const TElementAxe& AGlyphe, const TElementAxe& ATexte, int ATaille) {
  if (!AGlyphe.Present && !ATexte.Present) return 0;
  const int finG = AGlyphe.Debut + AGlyphe.Taille, finT = ATexte.Debut + ATexte.Taille;
  if (!ATexte.Present) return ATaille - AGlyphe.Marge - finG;
  if (!AGlyphe.Present) return ATaille - ATexte.Marge - finT;
  if (finG > finT) return ATaille - AGlyphe.Marge - finG;
  if (finT > finG) return ATaille - ATexte.Marge - finT;
  return ATaille - std::max(AGlyphe.Marge, ATexte.Marge) - finG;
}

// Moves back inside its margins an item that passes them on the cross axis.
int DecalageDebordement(const TElementAxe& AGlyphe, const TElementAxe& ATexte, int ATaille) {
  // The glyph is examined first, and the first item out of bounds decides for both. The far edge
  // is tested before the near one, so an item too large for both margins keeps the far margin:
  // size 20 at 2 in 23 with margin 4 moves by -3, to -1.
  for (const TElementAxe* e : {&AGlyphe, &ATexte}) {
    if (!e->Present) continue;
    if (e->Debut + e->Taille > ATaille - e->Marge) return ATaille - e->Marge - (e->Debut + e->Taille);
    if (e->Debut < e->Marge) return e->Marge - e->Debut;
  }
  return 0;
}

}  // namespace

// Works on sizes alone, without a widget. Positions are relative to a box of E.Taille at (0, 0),
// and the caller adds its own origin. Texte stays null without a caption.
TDispositionBouton DisposerBoutonRapide(const TEntreeDispositionBouton& E) {
  const int W = E.Taille.width(), H = E.Taille.height();
  const int gw = E.Glyphe.width() > 0 ? E.Glyphe.width() : 0;
  // A glyph without width gets no height either, so gw > 0 is the one test for its presence below.
  const int gh = gw > 0 ? E.Glyphe.height() : 0;
  const int gHM = E.GlyphHorizMargin, gVM = E.GlyphVertMargin;
  const int cHM = E.CaptionHorizMargin, cVM = E.CaptionVertMargin;
  TZoLButtonLayout layout = E.Layout;
  // Only Layout is mirrored for right-to-left; GlyphAlign and CaptionAlign keep their sides.
  if (E.DroiteAGauche) {
    if (layout == TZoLButtonLayout::blGlyphLeft) {
      layout = TZoLButtonLayout::blGlyphRight;
    } else if (layout == TZoLButtonLayout::blGlyphRight) {
      layout = TZoLButtonLayout::blGlyphLeft;
    }
  }
  // With equal alignments, glyph and text move as one block arranged by Layout. Otherwise each
  // goes to its own side and Layout plays no part in the positions.
  const bool groupe = E.GlyphAlign == E.CaptionAlign;
  const bool avecTexte = !E.Caption.isEmpty();
  // B, in the platform's terms: left, top, right and bottom past the box.
  int bG = cHM, bH = cVM, bD = W - cHM, bB = H - cVM;
  int tw = 0, th = 0;
  if (avecTexte) {
    // Without a measuring function the size is QSize(), which is -1 × -1; the clamp below turns it
    // into 0 × 0.
    auto mesurer = [&](int ALargeur) { return E.Mesurer ? E.Mesurer(E.Caption, std::max(0, ALargeur)) : QSize(); };
    QSize t = mesurer(bD - bG);
    int dispoL = bD - bG, dispoH = bB - bH;
    if (gw > 0) {
      if (groupe) {
        const int s = E.Spacing == -1 ? (AxeHorizontal(layout) ? cHM : cVM) : E.Spacing;
        if (AxeHorizontal(layout)) {
          // The glyph takes room from the text on the layout's axis only. With W 100, both margins
          // 4, spacing 4 and a glyph of 16, 72 pixels are left; a wider text is cut to that and
          // not measured again.
          dispoL = W - cHM - gHM - s - gw;
        } else if (layout != TZoLButtonLayout::blGlyphCenter) {
          dispoH = H - cVM - gVM - s - gh;
        }
      } else {
        const bool horizontal =
            E.GlyphAlign == TZoLButtonAlign::baLeft || E.GlyphAlign == TZoLButtonAlign::baRight;
        const int s = E.Spacing == -1 ? (horizontal ? cHM : cVM) : E.Spacing;
        // Only the side where the glyph stands gives up room: margin 4, spacing 4 and a glyph of
        // 16 on the left put bG at 24. A centred glyph takes nothing, and the text may lie over
        // it.
        switch (E.GlyphAlign) {
          case TZoLButtonAlign::baLeft:
            bG = gHM + s + gw;
            break;
          case TZoLButtonAlign::baRight:
            bD = W - gHM - s - gw;
            break;
          case TZoLButtonAlign::baTop:
            bH = gVM + s + gh;
            break;
          case TZoLButtonAlign::baBottom:
            bB = H - gVM - s - gh;
            break;
          case TZoLButtonAlign::baCenter:
            break;
        }
        dispoL = bD - bG;
        dispoH = bB - bH;
        // The narrower width may wrap the text onto more lines, so the height has to be taken
        // again.
        if (t.width() > dispoL) t = mesurer(dispoL);
      }
    }
    // The inner max keeps the upper bound from going below 0, as std::clamp is undefined when the
    // bounds are reversed.
    tw = std::clamp(t.width(), 0, std::max(0, dispoL));
    th = std::clamp(t.height(), 0, std::max(0, dispoH));
  }

  int gx = 0, gy = 0, tx = 0, ty = 0;
  if (groupe) {
    const bool horizontal = AxeHorizontal(layout);
    const int axe = horizontal ? W : H;
    const int ig = horizontal ? gw : gh, it = horizontal ? tw : th;
    // The gap counts only when both items are there; a lone glyph or text is centred without it.
    int a = (!avecTexte || gw == 0) ? 0 : E.Spacing;
    int g;
    if (E.Spacing == -1) {
      // A third of the free space goes before the first item, while the gap to the second is cHM:
      // 100 pixels, glyph 16, text 40 and cHM 4 give g = 14 and the text at 34.
      g = (axe - (ig + it)) / 3;
      a = (!avecTexte || gw == 0) ? 0 : cHM;
    } else {
      // The + 1 rounds an odd remainder up. Glyph 16, gap 4 and text 40 leave 40 of 100, so g =
      // 20; with 101 pixels, 41 is left and g = 21.
      g = (axe - (a + ig + it) + 1) / 2;
    }
    // Both items are centred on both axes first; the switch then replaces only the coordinates of
    // the layout's axis.
    gx = (W - gw + 1) / 2;
    gy = (H - gh + 1) / 2;
    tx = (W - tw + 1) / 2;
    ty = (H - th + 1) / 2;
    switch (layout) {
      case TZoLButtonLayout::blGlyphLeft:
        gx = g;
        tx = g + gw + a;
        break;
      case TZoLButtonLayout::blGlyphRight:
        // Counted from the far edge as the mirror of the left case: with the numbers above the
        // glyph is at 64 and the text at 20.
        gx = W - g - gw;
        tx = gx - a - tw;
        break;
      case TZoLButtonLayout::blGlyphTop:
        gy = g;
        ty = g + gh + a;
        break;
      case TZoLButtonLayout::blGlyphBottom:
        gy = H - g - gh;
        ty = gy - a - th;
        break;
      case TZoLButtonLayout::blGlyphCenter:
        break;
    }
    const TElementAxe gX{gw > 0, gx, gw, gHM}, tX{avecTexte, tx, tw, cHM};
    const TElementAxe gY{gw > 0, gy, gh, gVM}, tY{avecTexte, ty, th, cVM};
    int dx = 0, dy = 0;
    // The two alignments are equal in this branch, so GlyphAlign speaks for both.
    switch (E.GlyphAlign) {
      case TZoLButtonAlign::baLeft:
        dx = DecalageDebut(gX, tX);
        break;
      case TZoLButtonAlign::baRight:
        dx = DecalageFin(gX, tX, W);
        break;
      case TZoLButtonAlign::baTop:
        dy = DecalageDebut(gY, tY);
        break;
      case TZoLButtonAlign::baBottom:
        dy = DecalageFin(gY, tY, H);
        break;
      case TZoLButtonAlign::baCenter:
        break;
    }
    gx += dx;
    tx += dx;
    gy += dy;
    ty += dy;
    // The cross axis of the layout.
    if (horizontal) {
      // The items are described again from gy and ty, since gY and tY hold the values from before
      // the shift.
      dy = DecalageDebordement({gw > 0, gy, gh, gVM}, {avecTexte, ty, th, cVM}, H);
      gy += dy;
      ty += dy;
    } else if (layout != TZoLButtonLayout::blGlyphCenter) {
      dx = DecalageDebordement({gw > 0, gx, gw, gHM}, {avecTexte, tx, tw, cHM}, W);
      gx += dx;
      tx += dx;
    }
  } else {
    gx = (W - gw + 1) / 2;
    gy = (H - gh + 1) / 2;
    tx = (W - tw + 1) / 2;
    ty = (H - th + 1) / 2;
    // Writes just the coordinate of the side asked for; the other keeps its centred value.
    auto aSonCote = [](TZoLButtonAlign AAlign, int W, int H, int AMargeH, int AMargeV, int ALargeur, int AHauteur,
                       int& X, int& Y) {
      switch (AAlign) {
        case TZoLButtonAlign::baLeft:
          X = AMargeH;
          break;
        case TZoLButtonAlign::baRight:
          X = W - AMargeH - ALargeur;
          break;
        case TZoLButtonAlign::baTop:
          Y = AMargeV;
          break;
        case TZoLButtonAlign::baBottom:
          Y = H - AMargeV - AHauteur;
          break;
        case TZoLButtonAlign::baCenter:
          break;
      }
    };
    aSonCote(E.CaptionAlign, W, H, cHM, cVM, tw, th, tx, ty);
    aSonCote(E.GlyphAlign, W, H, gHM, gVM, gw, gh, gx, gy);
    // CaptionAlignment places the text inside B.
    if (avecTexte) {
      // Replaces the x that aSonCote gave, so from CaptionAlign only the vertical place remains.
      // The rectangle takes the full width between the limits, and the drawing flags align the
      // text in it.
      tx = bG;
      tw = std::max(0, bD - bG);
    }
  }
  TDispositionBouton resultat;
  resultat.Glyphe = QPoint(gx, gy);
  if (avecTexte) resultat.Texte = QRect(tx, ty, tw, th);
  return resultat;
}

// ---------------------------------------------------------------------------
// The shared glyph lists

namespace {

// Both vectors have the same length and are indexed together. Buttons keep their slot numbers, so
// a slot is emptied but not removed, which would renumber those after it.
struct TListeGlyphes {
  std::vector<QImage> Images;
  std::vector<bool> Utilisees;

  int Ajouter(const QImage& AImage) {
    // The first free slot is taken before the list grows: with slots used, free, used, the answer
    // is 1.
    for (size_t i = 0; i < Utilisees.size(); ++i) {
      if (!Utilisees[i]) {
        Images[i] = AImage;
        Utilisees[i] = true;
        return int(i);
      }
    }
    Images.push_back(AImage);
    Utilisees.push_back(true);
    return int(Images.size()) - 1;
  }
  void Liberer(int AIndex) {
    // The -1 of a picture not yet built falls out here.
    if (AIndex < 0 || size_t(AIndex) >= Utilisees.size()) return;
    Utilisees[size_t(AIndex)] = false;
    Images[size_t(AIndex)] = QImage();
  }
  int NombreUtilisees() const { return int(std::count(Utilisees.begin(), Utilisees.end(), true)); }
};

struct TCleTaille {
  int W, H;
  friend bool operator<(const TCleTaille& A, const TCleTaille& B) { return std::pair(A.W, A.H) < std::pair(B.W, B.H); }
};

// One list for each glyph size, shared by the buttons whose glyphs have it.
struct TCacheGlyphesBoutons {
  std::map<TCleTaille, TListeGlyphes> Listes;
};

TCacheGlyphesBoutons* gCacheGlyphes = nullptr;
int gNombreGlyphesBoutons = 0;

void LibererCacheSiInutile() {
  // The cache goes only when no list is left and no TGlyphesBouton lives; an empty cache stays as
  // long as a button may fill it.
  if (gCacheGlyphes && gCacheGlyphes->Listes.empty() && gNombreGlyphesBoutons == 0) {
    delete gCacheGlyphes;
    gCacheGlyphes = nullptr;
  }
}

const QImage& GlypheVide() {
  static const QImage vide;
  return vide;
}

// One numbering for three uses: the slice in the source strip, the entry of FIndices and the
// background in FFonds.
int IndiceTrancheGlyphe(TZoLButtonState AEtat) {
  switch (AEtat) {
    case TZoLButtonState::bsUp:
      return 0;
    case TZoLButtonState::bsDisabled:
      return 1;
    case TZoLButtonState::bsDown:
      return 2;
    case TZoLButtonState::bsExclusive:
      return 3;
  }
  return 0;
}

QRgb RgbBouton(TColor ACouleur) { return CouleurQt(ACouleur).rgb(); }

}  // namespace

int NombreListesGlyphes() { return gCacheGlyphes ? int(gCacheGlyphes->Listes.size()) : 0; }

int PositionsUtiliseesGlyphes(const QSize& ATaille) {
  if (!gCacheGlyphes) return -1;
  auto it = gCacheGlyphes->Listes.find({ATaille.width(), ATaille.height()});
  // -1 means that there is no list for the size.
  return it == gCacheGlyphes->Listes.end() ? -1 : it->second.NombreUtilisees();
}

bool CacheGlyphesExiste() { return gCacheGlyphes != nullptr; }

TGlyphesBouton::TGlyphesBouton() {
  ++gNombreGlyphesBoutons;
  if (!gCacheGlyphes) gCacheGlyphes = new TCacheGlyphesBoutons;
}

TGlyphesBouton::~TGlyphesBouton() {
  Liberer();
  // Counted down between the two attempts: Liberer still counts this object and so leaves the
  // cache alone, and the last object alive deletes it on the next line.
  --gNombreGlyphesBoutons;
  LibererCacheSiInutile();
}

void TGlyphesBouton::Liberer() {
  // The size is the key under which the slots were taken, so Liberer has to run before FSource or
  // FNumGlyphs changes. A 64 × 16 strip of 4 has its pictures under 16 × 16; with the count
  // already at 2 they would be sought under 32 × 16.
  const QSize taille = TailleGlyphe();
  for (int& indice : FIndices) {
    if (indice < 0) continue;
    if (gCacheGlyphes) {
      auto it = gCacheGlyphes->Listes.find({taille.width(), taille.height()});
      if (it != gCacheGlyphes->Listes.end()) {
        it->second.Liberer(indice);
        if (it->second.NombreUtilisees() == 0) gCacheGlyphes->Listes.erase(it);
      }
    }
    indice = -1;
  }
  LibererCacheSiInutile();
}

void TGlyphesBouton::SetSource(const QImage& APicture) {
  Liberer();
  FSource = APicture.isNull() || APicture.width() <= 0 || APicture.height() <= 0
                ? QImage()
                : APicture.convertToFormat(QImage::Format_ARGB32);
  if (!FSource.isNull() && FSource.width() % FSource.height() == 0) {
    // A strip of whole squares sets its own count: 32 × 16 gives 2, 80 × 16 would give 5 and falls
    // back to 1. When the width isn't a multiple of the height, as in 40 × 16, the former count
    // stays.
    const int n = FSource.width() / FSource.height();
    FNumGlyphs = n < 5 ? n : 1;
  }
}

// True only when the count changed. Zero and below are refused, and more than 4, one slice for
// each state, is cut to 4.
bool TGlyphesBouton::SetNumGlyphs(int AValeur) {
  if (AValeur <= 0) return false;
  AValeur = std::min(AValeur, 4);
  if (AValeur == FNumGlyphs) return false;
  Liberer();
  FNumGlyphs = AValeur;
  return true;
}

void TGlyphesBouton::SetTransparentColor(TColor AValeur) {
  if (AValeur == FTransparentColor) return;
  Liberer();
  FTransparentColor = AValeur;
}

QSize TGlyphesBouton::TailleGlyphe() const {
  if (FSource.isNull()) return {};
  // Rounded down: 50 pixels in 4 slices give 12, and the last two columns are not used.
  return {FSource.width() / FNumGlyphs, FSource.height()};
}

// Builds the picture at the first request and finds it by its slot afterwards. The reference
// points into the shared list, where another addition may move the images, so use it at once and
// don't keep it.
const QImage& TGlyphesBouton::GlyphePourEtat(TZoLButtonState AEtat) {
  const QSize taille = TailleGlyphe();
  if (taille.isEmpty()) return GlypheVide();
  // Without a third slice the pressed picture is the up one, and sharing its slot avoids storing
  // it twice.
  if (AEtat == TZoLButtonState::bsDown && FNumGlyphs < 3) AEtat = TZoLButtonState::bsUp;
  int& indice = FIndices[size_t(IndiceTrancheGlyphe(AEtat))];
  if (!gCacheGlyphes) gCacheGlyphes = new TCacheGlyphesBoutons;
  TListeGlyphes& liste = gCacheGlyphes->Listes[{taille.width(), taille.height()}];
  if (indice < 0) indice = liste.Ajouter(Construire(AEtat));
  return liste.Images[size_t(indice)];
}

QImage TGlyphesBouton::Construire(TZoLButtonState AEtat) const {
  const QSize taille = TailleGlyphe();
  const QRgb transparent = RgbBouton(FTransparentColor) & 0xFFFFFF;
  auto tranche = [&](int AIndice) {
    // A state without a slice of its own uses the first.
    if (AIndice >= FNumGlyphs) AIndice = 0;
    return FSource.copy(AIndice * taille.width(), 0, taille.width(), taille.height());
  };
  // Two ways to be transparent: alpha 0, or the key colour whatever the alpha.
  auto estTransparent = [&](QRgb APixel) { return qAlpha(APixel) == 0 || (APixel & 0xFFFFFF) == transparent; };
  if (AEtat == TZoLButtonState::bsDisabled && FNumGlyphs < 2) {
    // Embossed from the up picture: its dark pixels, in the highlight colour
    // offset by (1, 1), then in the shadow colour in place.
    const QImage haut = tranche(0);
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb lumiere = RgbBouton(clBtnHighlight) | 0xFF000000, ombre = RgbBouton(clBtnShadow) | 0xFF000000;
    auto sombre = [&](int X, int Y) {
      const QRgb p = haut.pixel(X, Y);
      // The limit itself is not dark: a silver pixel of grey 192 leaves no trace, a grey one of
      // 128 does.
      return !estTransparent(p) && qGray(p) < 192;
    };
    for (int y = 0; y < taille.height(); ++y) {
      for (int x = 0; x < taille.width(); ++x) {
        if (sombre(x, y) && x + 1 < taille.width() && y + 1 < taille.height()) image.setPixel(x + 1, y + 1, lumiere);
      }
    }
    // The shadow comes second and wins where both fall. Dark pixels at (3, 3) and (4, 4) give
    // shadow on both and highlight only at (5, 5).
    for (int y = 0; y < taille.height(); ++y) {
      for (int x = 0; x < taille.width(); ++x) {
        if (sombre(x, y)) image.setPixel(x, y, ombre);
      }
    }
    return image;
  }
  QImage image = tranche(IndiceTrancheGlyphe(AEtat));
  const bool tracheDesactivee = AEtat == TZoLButtonState::bsDisabled;
  const QRgb gris = RgbBouton(clGray) & 0xFFFFFF, argent = RgbBouton(clSilver) & 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Tested before the greys, so a key colour that is itself grey or silver still becomes
      // transparent.
      if (estTransparent(p)) {
        image.setPixel(x, y, 0);
      } else if (tracheDesactivee && (p & 0xFFFFFF) == gris) {
        // In a drawn disabled slice, grey and silver stand for the button's shadow and face, and
        // take the current colours of these.
        image.setPixel(x, y, RgbBouton(clBtnShadow) | 0xFF000000);
      } else if (tracheDesactivee && (p & 0xFFFFFF) == argent) {
        image.setPixel(x, y, RgbBouton(clBtnFace) | 0xFF000000);
      }
    }
  }
  return image;
}

// ---------------------------------------------------------------------------
// The keys of the window

namespace {

bool EstToucheEntree(int ATouche) { return ATouche == Qt::Key_Return || ATouche == Qt::Key_Enter; }

}  // namespace

// Enter to the window's Default speed button, Escape to its Cancel one,
// before the window sees them.
class TFiltreTouchesBoutonRapide : public QObject {
 public:
  using QObject::QObject;

  static void Installer() {
    // The application owns the filter. The QPointer becomes null when it goes, so the first button
    // made under a later application installs a new one.
    static QPointer<TFiltreTouchesBoutonRapide> filtre;
    if (filtre || !qApp) return;
    filtre = new TFiltreTouchesBoutonRapide(qApp);
    qApp->installEventFilter(filtre);
  }

  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    if (AEvenement->type() != QEvent::KeyPress) return false;
    auto* touche = static_cast<QKeyEvent*>(AEvenement);
    const bool entree = EstToucheEntree(touche->key());
    if (!entree && touche->key() != Qt::Key_Escape) return false;
    // The keypad flag is not in this mask, so Enter on the numeric keypad passes like Return.
    if (touche->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    // A filter on the application also sees events of objects that are not widgets; the cast gives
    // null for them.
    auto* widget = qobject_cast<QWidget*>(AObjet);
    // The key as first delivered, not as it goes up to the parents.
    if (!widget || widget != (QApplication::focusWidget() ? QApplication::focusWidget() : widget->window()))
      return false;
    // A field that keeps the key for itself goes before the buttons.
    if (ToucheGardeeParLeChamp(widget, *touche)) return false;
    QWidget* fenetre = widget->window();
    for (QWidget* enfant : fenetre->findChildren<QWidget*>()) {
      auto* bouton = dynamic_cast<TZolSpeedButton*>(enfant);
      // findChildren goes down into dialogs that are children of this window too; comparing
      // window() leaves their buttons out.
      if (!bouton || bouton->window() != fenetre || !bouton->isVisible() || !bouton->isEnabled()) continue;
      if (entree ? !bouton->FDefault : !bouton->FCancel) continue;
      // The first match takes the key and the search ends. The handler may delete the button, so
      // nothing touches it after the call.
      bouton->Click();
      return true;
    }
    return false;
  }
};

// ---------------------------------------------------------------------------
// The button

TZolSpeedButton::TZolSpeedButton(QWidget* AParent)
    : QWidget(AParent), FGlyphes(std::make_unique<TGlyphesBouton>()), FFont(PoliceControleParDefaut()) {
  resize(22, 23);
  // A click leaves the focus where it was, so the field being edited doesn't lose it.
  setFocusPolicy(Qt::NoFocus);
  // mouseMoveEvent needs moves without a pressed button to notice the pointer over a flat button.
  setMouseTracking(true);
  TFiltreTouchesBoutonRapide::Installer();
}

TZolSpeedButton::~TZolSpeedButton() = default;

const QImage& TZolSpeedButton::Glyph() const { return FGlyphes->Source(); }

void TZolSpeedButton::SetGlyph(const QImage& APicture) {
  FGlyphes->SetSource(APicture);
  update();
}

void TZolSpeedButton::SetGlyph(const TBitmap& APicture) { SetGlyph(APicture.Image()); }

int TZolSpeedButton::NumGlyphs() const { return FGlyphes->NumGlyphs(); }

void TZolSpeedButton::SetNumGlyphs(int AValeur) {
  if (FGlyphes->SetNumGlyphs(AValeur)) update();
}

TColor TZolSpeedButton::GlyphTransparentColor() const { return FGlyphes->TransparentColor(); }

void TZolSpeedButton::SetGlyphTransparentColor(TColor AValeur) {
  FGlyphes->SetTransparentColor(AValeur);
  update();
}

void TZolSpeedButton::SetTransparent(bool AValeur) {
  if (FTransparent == AValeur) return;
  FTransparent = AValeur;
  // Tells Qt that the paint covers every pixel, which holds only when the background is filled.
  setAttribute(Qt::WA_OpaquePaintEvent, !AValeur);
  update();
}

void TZolSpeedButton::SetFlat(bool AValeur) {
  if (FFlat == AValeur) return;
  FFlat = AValeur;
  if (!FFlat) FSourisDedans = false;
  update();
}

void TZolSpeedButton::SetGroupIndex(int AValeur) {
  if (FGroupIndex == AValeur) return;
  FGroupIndex = AValeur;
  // A button that joins while down puts the others up, and in either case they take its
  // AllowAllUp.
  PrevenirGroupe();
}

void TZolSpeedButton::SetDown(bool AValeur) {
  // Without a group the button can't go down.
  if (FGroupIndex == 0) AValeur = false;
  if (AValeur == FDown) return;
  // The rule for clicks holds for code as well: a down button goes up only with AllowAllUp.
  if (FDown && !FAllowAllUp) return;
  FDown = AValeur;
  if (AValeur) {
    const bool etaitHaut = FEtat == TZoLButtonState::bsUp;
    FEtat = TZoLButtonState::bsExclusive;
    if (etaitHaut) update();
    PrevenirGroupe();
  } else {
    FEtat = TZoLButtonState::bsUp;
    repaint();
  }
}

void TZolSpeedButton::SetAllowAllUp(bool AValeur) {
  if (FAllowAllUp == AValeur) return;
  FAllowAllUp = AValeur;
  PrevenirGroupe();
}

void TZolSpeedButton::PrevenirGroupe() {
  // The group is made of direct children of one parent; without parent or group there is nobody to
  // tell.
  if (FGroupIndex == 0 || !parentWidget()) return;
  for (QObject* enfant : parentWidget()->children()) {
    auto* autre = dynamic_cast<TZolSpeedButton*>(enfant);
    if (!autre || autre == this || autre->FGroupIndex != FGroupIndex) continue;
    if (FDown && autre->FDown) {
      // Written straight into the fields: SetDown would refuse to put the button up without
      // AllowAllUp. An up button that calls this puts nobody up.
      autre->FDown = false;
      autre->FEtat = TZoLButtonState::bsUp;
      autre->update();
    }
    autre->FAllowAllUp = FAllowAllUp;
  }
}

void TZolSpeedButton::SetCaption(const QString& AValeur) {
  if (FCaption == AValeur) return;
  FCaption = AValeur;
  // The shortcut of the old caption goes first, or its key would go on reaching the button. 0
  // means none; "&Ok" gives Alt+O.
  if (FRaccourci) releaseShortcut(FRaccourci);
  const QKeySequence accelerateur = QKeySequence::mnemonic(FCaption);
  FRaccourci = accelerateur.isEmpty() ? 0 : grabShortcut(accelerateur);
  update();
}

void TZolSpeedButton::SetFont(const TFont& AValeur) {
  FFont = AValeur;
  update();
}

void TZolSpeedButton::Click() {
  QPointer<TZolSpeedButton> garde(this);
  // The window is watched because OnClick may delete it. A button that is itself the window has no
  // modal result to give.
  QPointer<QWidget> fenetre = window() != this ? window() : nullptr;
  // Given before OnClick, so the handler can still change the result before the window is asked to
  // close.
  if (fenetre) DonnerResultatModal(*fenetre, FModalResult);
  if (OnClick) OnClick(this);
  if (fenetre) FermerSiResultatModal(*fenetre);
}

bool TZolSpeedButton::Dedans(const QPoint& APoint) const {
  return APoint.x() >= 0 && APoint.x() < width() && APoint.y() >= 0 && APoint.y() <= height();
}

// Disabling also ends a press in progress, so the later release doesn't click. Enabling again
// finds the state from FDown: a button that was down in its group comes back down.
void TZolSpeedButton::AccorderEtat() {
  if (!isEnabled()) {
    FEtat = TZoLButtonState::bsDisabled;
    FGlisse = false;
  } else if (FEtat == TZoLButtonState::bsDisabled) {
    FEtat = FDown && FGroupIndex != 0 ? TZoLButtonState::bsExclusive : TZoLButtonState::bsUp;
  }
}

TDispositionBouton TZolSpeedButton::Disposition() const {
  QRect r = rect();
  if (FFlat) r.adjust(1, 1, -1, -1);
  const bool enfonce = FEtat == TZoLButtonState::bsDown || FEtat == TZoLButtonState::bsExclusive;
  // A pressed button moves its contents right and down by its bevels: inner and outer widths of 1
  // give 2 pixels on each axis.
  const int decalage = enfonce ? FBevelInnerWidth + FBevelOuterWidth : 0;
  TEntreeDispositionBouton e;
  e.Taille = r.size();
  e.Glyphe = FGlyphes->TailleGlyphe();
  e.Caption = FCaption;
  e.Layout = FLayout;
  e.GlyphAlign = FGlyphAlign;
  e.CaptionAlign = FCaptionAlign;
  e.GlyphHorizMargin = FMarges[0];
  e.GlyphVertMargin = FMarges[1];
  e.CaptionHorizMargin = FMarges[2];
  e.CaptionVertMargin = FMarges[3];
  e.Spacing = FSpacing;
  e.DroiteAGauche = layoutDirection() == Qt::RightToLeft;
  const TFont police = FFont;
  // The same wrapping as in paintEvent, so that the measured size fits the text as drawn.
  const uint32_t format = (FWordWrap ? DT_WORDBREAK : 0u) | DT_VCENTER;
  e.Mesurer = [police, format](const QString& ATexte, int ALargeur) {
    TCanvas canvas;
    canvas.Font() = police;
    QRect mesure(0, 0, ALargeur, 0);
    // With DT_CALCRECT the text is not drawn; the size needed comes back in mesure.
    canvas.DrawText(ATexte, mesure, DT_CALCRECT | format);
    return mesure.size();
  };
  TDispositionBouton d = DisposerBoutonRapide(e);
  // The layout started from (0, 0). A flat button adds 1 for its narrower box, so with the bevels
  // above a pressed one is offset by (3, 3).
  const QPoint origine = r.topLeft() + QPoint(decalage, decalage);
  d.Glyphe += origine;
  if (!d.Texte.isNull()) d.Texte.translate(origine);
  return d;
}

namespace {

// Rings of AEpaisseur on ARect, which shrinks by them: top and left in
// AHautGauche, right and bottom in ABasDroite.
void CadreBouton(QPainter& APeintre, QRect& ARect, TColor AHautGauche, TColor ABasDroite, int AEpaisseur) {
  const QColor haut = CouleurQt(AHautGauche);
  const QColor bas = CouleurQt(ABasDroite);
  for (int i = 0; i < AEpaisseur && ARect.width() > 0 && ARect.height() > 0; ++i) {
    // right() and bottom() of a QRect are the last pixels inside. On 22 × 23, r is 21 and b is 22:
    // the top row stops at x = 20, and the right column and bottom row run full length, taking
    // both shared corners.
    const int l = ARect.left(), t = ARect.top(), r = ARect.right(), b = ARect.bottom();
    APeintre.fillRect(QRect(l, t, r - l, 1), haut);
    APeintre.fillRect(QRect(l, t, 1, b - t), haut);
    APeintre.fillRect(QRect(r, t, 1, b - t + 1), bas);
    APeintre.fillRect(QRect(l, b, r - l + 1, 1), bas);
    ARect.adjust(1, 1, -1, -1);
  }
}

uint32_t AlignementLegende(TAlignment AAlignement) {
  switch (AAlignement) {
    case TAlignment::taRightJustify:
      return DT_RIGHT;
    case TAlignment::taCenter:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

}  // namespace

void TZolSpeedButton::paintEvent(QPaintEvent*) {
  // Comes first, because the background, the offset of the contents and the glyph below all depend
  // on FEtat.
  AccorderEtat();
  QPainter peintre(this);
  TCanvas canvas(&peintre);
  canvas.Font() = FFont;
  if (!FTransparent) peintre.fillRect(rect(), CouleurQt(FFonds[size_t(IndiceTrancheGlyphe(FEtat))]));
  const TDispositionBouton d = Disposition();

  const QImage& glyphe = FGlyphes->GlyphePourEtat(FEtat);
  if (!glyphe.isNull()) {
    peintre.drawImage(d.Glyphe, glyphe);
    // Without a caption the dotted frame of a Default button goes round the glyph; with one it
    // goes round the text.
    if (FCaption.isEmpty() && FDefault) {
      DessinerRectanglePointille(canvas, QRect(d.Glyphe, glyphe.size()).adjusted(-1, -1, 1, 1), FFont.Color(), true);
    }
  }
  if (!FCaption.isEmpty() && !d.Texte.isNull()) {
    const uint32_t format = (FWordWrap ? DT_WORDBREAK : 0u) | DT_VCENTER | AlignementLegende(FCaptionAlignment);
    canvas.SetBkMode(TRANSPARENT);
    // A copy, as DrawText may write into its rectangle and d.Texte is still needed for the dotted
    // frame.
    QRect texte = d.Texte;
    if (FEtat == TZoLButtonState::bsDisabled && FWithFontDisabled) {
      QRect decale = texte.translated(1, 1);
      canvas.Font().SetColor(clBtnHighlight);
      canvas.DrawText(FCaption, decale, format);
      canvas.Font().SetColor(clBtnShadow);
      canvas.DrawText(FCaption, texte, format);
    } else {
      canvas.DrawText(FCaption, texte, format);
      if (FDefault) DessinerRectanglePointille(canvas, d.Texte.adjusted(-1, -1, 1, 1), FFont.Color(), true);
    }
  }

  // The frame, over the whole button.
  const bool enfonce = FEtat == TZoLButtonState::bsDown || FEtat == TZoLButtonState::bsExclusive;
  bool enRelief = !enfonce;
  // A flat button at rest has no frame; it rises only under the pointer and when enabled.
  if (enRelief && FFlat) enRelief = FSourisDedans && FEtat != TZoLButtonState::bsDisabled;
  if (!enfonce && !enRelief) return;
  QRect r = rect();
  // Each call shrinks r, so the rings nest from border to outer to inner bevel. Pressed swaps the
  // two colours of each pair.
  if (enfonce) {
    if (FBorderStyle == TBorderStyle::bsSingle) CadreBouton(peintre, r, clBlack, clWhite, 1);
    CadreBouton(peintre, r, FBiseaux[1], FBiseaux[0], FBevelOuterWidth);
    CadreBouton(peintre, r, FBiseaux[3], FBiseaux[2], FBevelInnerWidth);
  } else {
    if (FBorderStyle == TBorderStyle::bsSingle) CadreBouton(peintre, r, clWhite, clBlack, 1);
    CadreBouton(peintre, r, FBiseaux[0], FBiseaux[1], FBevelOuterWidth);
    CadreBouton(peintre, r, FBiseaux[2], FBiseaux[3], FBevelInnerWidth);
  }
}

void TZolSpeedButton::mousePressEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() == Qt::LeftButton && isEnabled()) {
    // A button already down keeps its bsExclusive look; only the drag begins.
    if (!FDown) {
      FEtat = TZoLButtonState::bsDown;
      // repaint draws at once, so the pressed look is there before OnMouseDown runs.
      repaint();
    }
    FGlisse = true;
  }
  if (OnMouseDown) OnMouseDown(this, AEvenement);
}

void TZolSpeedButton::mouseMoveEvent(QMouseEvent* AEvenement) {
  if (FGlisse) {
    // Dragging outside shows the look from before the press, and coming back in presses again.
    // FDown itself changes only on release.
    TZoLButtonState nouvel = FDown ? TZoLButtonState::bsExclusive : TZoLButtonState::bsUp;
    if (Dedans(AEvenement->position().toPoint())) {
      nouvel = FDown ? TZoLButtonState::bsExclusive : TZoLButtonState::bsDown;
    }
    if (nouvel != FEtat) {
      FEtat = nouvel;
      update();
    }
  } else if (FFlat && !FSourisDedans && isEnabled() && !QWidget::mouseGrabber()) {
    // Catches the case where enterEvent was passed over because another widget held the mouse.
    FSourisDedans = true;
    update();
  }
  if (OnMouseMove) OnMouseMove(this, AEvenement);
}

void TZolSpeedButton::mouseReleaseEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() == Qt::LeftButton && FGlisse) {
    QPointer<TZolSpeedButton> garde(this);
    // Cleared before Click, so that events handled while OnClick runs don't find a drag still
    // going on.
    FGlisse = false;
    const bool dedans = Dedans(AEvenement->position().toPoint());
    if (FGroupIndex == 0) {
      FEtat = TZoLButtonState::bsUp;
      FSourisDedans = false;
      update();
    } else if (dedans) {
      SetDown(!FDown);
      // SetDown asks for a paint only when coming from bsUp; after a press the state is bsDown, so
      // it is asked for here.
      if (FDown) update();
    } else {
      if (FDown) FEtat = TZoLButtonState::bsExclusive;
      update();
    }
    if (dedans) Click();
    // OnClick may have deleted the button; no member may be read after that.
    if (!garde) return;
    // Tracking: the mouse may still be over the button.
    if (FFlat && isEnabled()) {
      // The pointer is looked up again, as it may have moved while OnClick ran.
      const bool sous = rect().contains(mapFromGlobal(QCursor::pos())) || dedans;
      if (sous != FSourisDedans) {
        FSourisDedans = sous;
        update();
      }
    }
  }
  if (OnMouseUp) OnMouseUp(this, AEvenement);
}

void TZolSpeedButton::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  // Qt sends this event in place of the second press; handled as one, it starts the drag that lets
  // the second release click.
  mousePressEvent(AEvenement);
  if (AEvenement->button() == Qt::LeftButton && FDown && OnDblClick) OnDblClick(this);
}

void TZolSpeedButton::enterEvent(QEnterEvent* AEvenement) {
  if (FFlat && isEnabled() && !QWidget::mouseGrabber()) {
    FSourisDedans = true;
    update();
  }
  QWidget::enterEvent(AEvenement);
}

void TZolSpeedButton::leaveEvent(QEvent* AEvenement) {
  // During a drag the hot state is left as it is, and the release settles it.
  if (!FGlisse && FSourisDedans) {
    FSourisDedans = false;
    update();
  }
  QWidget::leaveEvent(AEvenement);
}

void TZolSpeedButton::changeEvent(QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::EnabledChange) {
    // The slots go back to the shared lists, and the next paint builds the one picture it needs.
    FGlyphes->Liberer();
    if (!isEnabled()) FSourisDedans = false;
    AccorderEtat();
    repaint();
  } else if (AEvenement->type() == QEvent::PaletteChange) {
    // Disabled pictures contain the button colours of the time they were built, so they are
    // dropped to be built anew.
    FGlyphes->Liberer();
  }
  QWidget::changeEvent(AEvenement);
}

bool TZolSpeedButton::event(QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::Shortcut && FRaccourci &&
      static_cast<QShortcutEvent*>(AEvenement)->shortcutId() == FRaccourci) {
    // A disabled button still takes its shortcut, without a click.
    if (isEnabled()) Click();
    return true;
  }
  return QWidget::event(AEvenement);
}

}  // namespace ks
