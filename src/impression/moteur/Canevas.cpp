#include "impression/moteur/Canevas.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "impression/moteur/Graphiques.h"

namespace ks {

namespace {

// a × b / c rounded half away from zero (the platform's MulDiv).
int MulDivCanevas(int a, int b, int c) {
  const double valeur = double(a) * double(b) / double(c);
  return int(valeur < 0 ? -std::floor(-valeur + 0.5) : std::floor(valeur + 0.5));
}

// A text whose prefixes are taken out, with the index of the character the
// last prefix underlines (-1: none).
struct TTexteSansPrefixes {
  QString Texte;
  int Souligne = -1;
};

TTexteSansPrefixes RetirerPrefixesCanevas(const QString& ATexte) {
  TTexteSansPrefixes resultat;
  resultat.Texte.reserve(ATexte.size());
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const QChar c = ATexte[i];
    if (c != u'&') {
      resultat.Texte += c;
      continue;
    }
    if (i + 1 >= ATexte.size()) break;  // a final ampersand shows nothing
    ++i;
    if (ATexte[i] != u'&') resultat.Souligne = int(resultat.Texte.size());
    resultat.Texte += ATexte[i];
  }
  return resultat;
}

// A piece of the text: its characters and where they start in it.
struct TMorceauTexte {
  QString Texte;
  int Debut = 0;
};

// The paragraphs of ATexte (ended by CR LF, CR or LF).
std::vector<TMorceauTexte> ParagraphesCanevas(const QString& ATexte) {
  std::vector<TMorceauTexte> paragraphes;
  int debut = 0;
  for (int i = 0; i < int(ATexte.size()); ++i) {
    const QChar c = ATexte[i];
    if (c != u'\r' && c != u'\n') continue;
    paragraphes.push_back({ATexte.mid(debut, i - debut), debut});
    if (c == u'\r' && i + 1 < int(ATexte.size()) && ATexte[i + 1] == u'\n') ++i;
    debut = i + 1;
  }
  paragraphes.push_back({ATexte.mid(debut), debut});
  return paragraphes;
}

// The lines of one paragraph broken between words to AWidth pixels: a word
// goes on the line while the line up to its end fits, the spaces where a line
// is broken are dropped, a word alone on its line stays there. A paragraph
// without a word is one line as it is.
std::vector<TMorceauTexte> CouperParagrapheCanevas(const TMorceauTexte& AParagraphe, const QFontMetrics& AMetriques,
                                                   int AWidth) {
  std::vector<TMorceauTexte> lignes;
  const QString& texte = AParagraphe.Texte;
  const int n = int(texte.size());
  int debutLigne = 0;  // the leading spaces of the paragraph stay on its first line
  int finLigne = -1;   // the end of the line's last word; -1 before its first
  int i = 0;
  for (;;) {
    int debutMot = i;
    while (debutMot < n && texte[debutMot] == u' ') ++debutMot;
    if (debutMot >= n) break;
    int finMot = debutMot;
    while (finMot < n && texte[finMot] != u' ') ++finMot;
    if (finLigne >= 0 && AMetriques.horizontalAdvance(texte.mid(debutLigne, finMot - debutLigne)) > AWidth) {
      lignes.push_back({texte.mid(debutLigne, finLigne - debutLigne), AParagraphe.Debut + debutLigne});
      debutLigne = debutMot;
    }
    finLigne = finMot;
    i = finMot;
  }
  if (finLigne < 0)
    lignes.push_back(AParagraphe);
  else
    lignes.push_back({texte.mid(debutLigne, finLigne - debutLigne), AParagraphe.Debut + debutLigne});
  return lignes;
}

// ALigne cut where it fits in AWidth with "..." after it, when it is wider.
QString AvecPointsDeSuspensionCanevas(const QString& ALigne, const QFontMetrics& AMetriques, int AWidth) {
  if (AMetriques.horizontalAdvance(ALigne) <= AWidth) return ALigne;
  const QString points = QStringLiteral("...");
  int garde = int(ALigne.size());
  while (garde > 0 && AMetriques.horizontalAdvance(ALigne.left(garde) + points) > AWidth) --garde;
  return ALigne.left(garde) + points;
}

}  // namespace

int TFont::Size() const { return FPixelsPerInch > 0 ? -MulDivCanevas(FHeight, 72, FPixelsPerInch) : 0; }

void TFont::SetSize(int ASize) { FHeight = -MulDivCanevas(ASize, FPixelsPerInch, 72); }

QFont TFont::EnQFont(QFont::HintingPreference AHinting) const {
  QFont police(FName);
  police.setKerning(false);
  police.setHintingPreference(AHinting);
  police.setBold(FStyle.Contient(TFontStyle::fsBold));
  police.setItalic(FStyle.Contient(TFontStyle::fsItalic));
  police.setUnderline(FStyle.Contient(TFontStyle::fsUnderline));
  police.setStrikeOut(FStyle.Contient(TFontStyle::fsStrikeOut));
  if (FHeight < 0) {
    police.setPixelSize(-FHeight);
  } else if (FHeight > 0) {
    // The cell's height: the em that gives it, measured once.
    police.setPixelSize(FHeight);
    const int cellule = QFontMetrics(police).height();
    if (cellule > 0) police.setPixelSize(std::max(1, MulDivCanevas(FHeight, FHeight, cellule)));
  }
  return police;
}

TCanvas::TCanvas(QPainter* APeintre) : FPeintre(APeintre) {
  if (FPeintre) FPeintre->setRenderHint(QPainter::Antialiasing, false);
}

int TCanvas::SetBkMode(int AMode) { return std::exchange(FBkMode, AMode); }

QFont TCanvas::PoliceQt() const {
  return FFont.EnQFont(FImpression ? QFont::PreferNoHinting : QFont::PreferDefaultHinting);
}

QPen TCanvas::StyloQt() const {
  QPen stylo(CouleurQt(FPen.Color), std::max(1, FPen.Width));
  if (FPen.Style == TPenStyle::psDashDot) stylo.setStyle(Qt::DashDotLine);
  return stylo;
}

const QFontMetrics& TCanvas::Metriques() const {
  if (!FMetriques || FPoliceMesuree != FFont || FImpressionMesuree != FImpression) {
    FMetriques.emplace(PoliceQt());
    FPoliceMesuree = FFont;
    FImpressionMesuree = FImpression;
    FLargeurMesuree = -1;
  }
  return *FMetriques;
}

int TCanvas::TextWidth(const QString& ATexte) const {
  const QFontMetrics& metriques = Metriques();
  if (FLargeurMesuree < 0 || FTexteMesure != ATexte) {
    FLargeurMesuree = metriques.horizontalAdvance(ATexte);
    FTexteMesure = ATexte;
  }
  return FLargeurMesuree;
}

int TCanvas::TextHeight(const QString&) const { return Metriques().height(); }

QSize TCanvas::TextExtent(const QString& ATexte) const { return QSize(TextWidth(ATexte), TextHeight(ATexte)); }

void TCanvas::TextOut(int X, int Y, const QString& ATexte) {
  const int largeur = TextWidth(ATexte), hauteur = TextHeight(ATexte);
  if (FFont.Orientation() % 3600 == 0 || !FPeintre) {
    DessinerLigne({ATexte, QRect(X, Y, largeur, hauteur)});
  } else {
    FPeintre->save();
    FPeintre->translate(X, Y);
    FPeintre->rotate(-FFont.Orientation() / 10.0);
    DessinerLigne({ATexte, QRect(0, 0, largeur, hauteur)});
    FPeintre->restore();
  }
  FPenPos = QPoint(X + largeur, Y);
}

TCanvas::TMiseEnPage TCanvas::MettreEnPage(const QString& ATexte, const QRect& ARect, uint32_t AFormat) const {
  const QFontMetrics& metriques = Metriques();
  const int hauteurLigne = metriques.height();
  const bool uneLigne = (AFormat & DT_SINGLELINE) != 0;
  const TTexteSansPrefixes texte =
      (AFormat & DT_NOPREFIX) ? TTexteSansPrefixes{ATexte, -1} : RetirerPrefixesCanevas(ATexte);

  TMiseEnPage resultat;
  if (!texte.Texte.isEmpty() && uneLigne) {
    // One line, its line ends left out (the underlined character moves with them).
    TLigneTexte ligne;
    for (int i = 0; i < int(texte.Texte.size()); ++i) {
      const QChar c = texte.Texte[i];
      if (c == u'\r' || c == u'\n') continue;
      if (i == texte.Souligne) ligne.Souligne = int(ligne.Texte.size());
      ligne.Texte += c;
    }
    resultat.Lignes.push_back(std::move(ligne));
  } else if (!texte.Texte.isEmpty()) {
    for (const TMorceauTexte& paragraphe : ParagraphesCanevas(texte.Texte)) {
      const std::vector<TMorceauTexte> morceaux = (AFormat & DT_WORDBREAK)
                                                      ? CouperParagrapheCanevas(paragraphe, metriques, ARect.width())
                                                      : std::vector<TMorceauTexte>{paragraphe};
      for (const TMorceauTexte& morceau : morceaux) {
        TLigneTexte ligne;
        ligne.Texte = morceau.Texte;
        const int souligne = texte.Souligne - morceau.Debut;
        if (texte.Souligne >= 0 && souligne >= 0 && souligne < int(morceau.Texte.size())) ligne.Souligne = souligne;
        resultat.Lignes.push_back(std::move(ligne));
      }
    }
  }

  int y = ARect.top();
  const bool placerLaLigne = uneLigne && !resultat.Lignes.empty();
  if (placerLaLigne && (AFormat & DT_VCENTER))
    y += (ARect.height() - hauteurLigne) / 2;
  else if (placerLaLigne && (AFormat & DT_BOTTOM))
    y += ARect.height() - hauteurLigne;
  int largeurMax = 0;
  for (TLigneTexte& ligne : resultat.Lignes) {
    if (AFormat & DT_WORD_ELLIPSIS) {
      const QString entier = ligne.Texte;
      ligne.Texte = AvecPointsDeSuspensionCanevas(entier, metriques, ARect.width());
      // An underlined character cut off underlines nothing.
      if (ligne.Texte != entier && ligne.Souligne >= int(ligne.Texte.size()) - 3) ligne.Souligne = -1;
    }
    const int largeur = metriques.horizontalAdvance(ligne.Texte);
    int x = ARect.left();
    if (AFormat & DT_CENTER)
      x += (ARect.width() - largeur) / 2;
    else if (AFormat & DT_RIGHT)
      x += ARect.width() - largeur;
    ligne.Cadre = QRect(x, y, largeur, hauteurLigne);
    largeurMax = std::max(largeurMax, largeur);
    y += hauteurLigne;
  }
  resultat.Rectangle = QRect(ARect.left(), ARect.top(), largeurMax, hauteurLigne * int(resultat.Lignes.size()));
  resultat.Hauteur = y - ARect.top();
  return resultat;
}

int TCanvas::DrawText(const QString& ATexte, QRect& ARect, uint32_t AFormat) {
  const TMiseEnPage miseEnPage = MettreEnPage(ATexte, ARect, AFormat);
  if (AFormat & DT_CALCRECT) {
    ARect = miseEnPage.Rectangle;
    return miseEnPage.Hauteur;
  }
  if (FPeintre) {
    FPeintre->save();
    if (!(AFormat & DT_NOCLIP)) FPeintre->setClipRect(ARect, Qt::IntersectClip);
    for (const TLigneTexte& ligne : miseEnPage.Lignes) DessinerLigne(ligne);
    FPeintre->restore();
  }
  return miseEnPage.Hauteur;
}

void TCanvas::DessinerLigne(const TLigneTexte& ALigne) {
  if (!FPeintre) return;
  if (FondOpaque()) FPeintre->fillRect(ALigne.Cadre, CouleurQt(FBrush.Color));
  const QFontMetrics& metriques = Metriques();
  const QColor couleur = CouleurQt(FFont.Color());
  // Set only when it changes: a recording keeps every font set, and its
  // replay sets each again.
  const QFont police = PoliceQt();
  if (FPeintre->font() != police) FPeintre->setFont(police);
  FPeintre->setPen(couleur);
  const int ligneDeBase = ALigne.Cadre.top() + metriques.ascent();
  FPeintre->drawText(ALigne.Cadre.left(), ligneDeBase, ALigne.Texte);
  if (ALigne.Souligne >= 0) {
    const int x = ALigne.Cadre.left() + metriques.horizontalAdvance(ALigne.Texte.left(ALigne.Souligne));
    const int largeur = metriques.horizontalAdvance(ALigne.Texte.mid(ALigne.Souligne, 1));
    const int epaisseur = std::max(1, metriques.lineWidth());
    FPeintre->fillRect(QRect(x, ligneDeBase + metriques.underlinePos(), largeur, epaisseur), couleur);
  }
}

void TCanvas::FillRect(const QRect& ARect) {
  if (!FPeintre || FBrush.Style == TBrushStyle::bsClear) return;
  FPeintre->fillRect(ARect, CouleurQt(FBrush.Color));
}

void TCanvas::FrameRect(const QRect& ARect) {
  if (!FPeintre || ARect.isEmpty()) return;
  const QRegion cadre = QRegion(ARect).subtracted(QRegion(ARect.adjusted(1, 1, -1, -1)));
  for (const QRect& morceau : cadre) FPeintre->fillRect(morceau, CouleurQt(FBrush.Color));
}

void TCanvas::Rectangle(const QRect& ARect) {
  DessinerForme(ARect, [](QPainter& APeintre, const QRect& AContour) { APeintre.drawRect(AContour); });
}

void TCanvas::Ellipse(const QRect& ARect) {
  DessinerForme(ARect, [](QPainter& APeintre, const QRect& AContour) { APeintre.drawEllipse(AContour); });
}

void TCanvas::DessinerForme(const QRect& ARect, void (*ADessin)(QPainter&, const QRect&)) {
  if (!FPeintre || ARect.isEmpty()) return;
  FPeintre->save();
  FPeintre->setBrush(FBrush.Style == TBrushStyle::bsSolid ? QBrush(CouleurQt(FBrush.Color)) : QBrush(Qt::NoBrush));
  FPeintre->setPen(StyloQt());
  // The pen's one-pixel outline on the rectangle's last column and row.
  ADessin(*FPeintre, ARect.adjusted(0, 0, -1, -1));
  FPeintre->restore();
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = QPoint(X, Y); }

void TCanvas::LineTo(int X, int Y) {
  const QPoint debut = FPenPos;
  FPenPos = QPoint(X, Y);
  if (!FPeintre || debut == FPenPos) return;
  // The end point is left out: the line stops one pixel before it along its
  // longer direction.
  const int dx = X - debut.x(), dy = Y - debut.y();
  const int pas = std::max(std::abs(dx), std::abs(dy));
  const QPointF fin(X - double(dx) / pas, Y - double(dy) / pas);
  FPeintre->save();
  FPeintre->setPen(StyloQt());
  FPeintre->drawLine(QPointF(debut), fin);
  FPeintre->restore();
}

void TCanvas::Draw(int X, int Y, const TGraphic& AGraphic) {
  if (FPeintre) AGraphic.Dessiner(*FPeintre, X, Y);
}

void TCanvas::FillRgn(const QRegion& ARegion) {
  if (!FPeintre) return;
  for (const QRect& morceau : ARegion) FPeintre->fillRect(morceau, CouleurQt(FBrush.Color));
}

void TCanvas::FrameRgn(const QRegion& ARegion, int ALargeur, int AHauteur) {
  // The inside: what stays in the region when it moves by the frame's size
  // in each direction; the frame is the rest.
  const QRegion interieur = ARegion.translated(-ALargeur, 0)
                                .intersected(ARegion.translated(ALargeur, 0))
                                .intersected(ARegion.translated(0, -AHauteur))
                                .intersected(ARegion.translated(0, AHauteur))
                                .intersected(ARegion);
  FillRgn(ARegion.subtracted(interieur));
}

}  // namespace ks
