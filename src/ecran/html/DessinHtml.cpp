// The layout and drawing of a THtmlDocument on a canvas: one recursive pass
// over the tree that moves a pen (an x position and the top of the current
// line) from left to right and down, for measuring (doCalcSize) and drawing
// alike, so that both lay the text out identically.
//
// Rectangles here are the platform's (left, top, right, bottom; right and
// bottom excluded): TZone, turned into QRect (x .. x + width - 1) where the
// canvas or a node's Rects take them.
//
//  - Style of a node: its effective font (GetStyle), the brush in its
//    background colour (clear without one), the pen in its frame colour and
//    the font in its text colour (black without); FCurrH := height of "M",
//    FLineSize := the larger of itself and FCurrH.
//  - NewLine: an empty line is one font high; the pen goes to the area's
//    left, 2 pixels under the line; while drawing, a line that passes the
//    area's bottom raises ESizeException (inside a text it ends that text,
//    elsewhere the drawing, with deNotFinished).
//  - Breaks: a paragraph starts on a fresh line after one blank line and is
//    followed by one; in compact mode a break only leaves a line that has
//    something on it.
//  - Text: tokens are a word and the break characters after it (space
//    ! ) , - . : ? ] } and ¡ » ¿), so a line breaks after them, never inside
//    a word; a word wider than the area is drawn cut with "..." and the next
//    one starts a new line; a subscript sits on the normal text's baseline.
//  - Frames: one per line the framed node covers (its descendants'
//    rectangles merged per top).
//  - Lists: the number right-aligned at 6g, the bullet between 7g and 8g,
//    the content from 9g (g: a third of the line height, odd); the list
//    state belongs to the document, so a nested list continues into the
//    outer one's items that follow.
//  - Tables: two passes (cells measured, columns and rows sized and shrunk
//    to the area, then placed), the caption centred above, a double border.
//  - Inputs and selects: boxes drawn in the line, values single-line.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/objects/ChainesRessources.h"
#include "ecran/html/DocumentHtml.h"
#include "ecran/html/Numerotation.h"

namespace ks {

// ESizeException serves as a way out of the recursion when the area is full: NewLine raises it,
// and Texte, the legend and caption drawing, the table cells or Draw stop it. EContentException
// comes from LineSize when no node has been styled yet.
KS_CLASSE_DEFINIE(ESizeException)
KS_CLASSE_DEFINIE(EContentException)

KS_CHAINE_RESSOURCE(DessinHtml, TailleDepassee, "size exceeds")
KS_CHAINE_RESSOURCE(DessinHtml, ContenuNul, "Null content !")

ESizeException::ESizeException() : Exception(DessinHtml_RS_TailleDepassee()) {}
EContentException::EContentException() : Exception(DessinHtml_RS_ContenuNul()) {}

namespace {

using I = TypeHtmlInLine;
using B = TypeHtmlBlock;
using O = THtmlDocument::TypeDrawOption;

// Right and bottom are excluded, so widths are plain differences. De adds width and height instead
// of reading QRect::right() and bottom(), which are one less: QRect(0, 48, 520, 226) becomes {0,
// 48, 520, 274}, and EnQRect turns it back.
struct TZone {
  int L = 0, T = 0, R = 0, B = 0;
  QRect EnQRect() const { return QRect(L, T, R - L, B - T); }
  static TZone De(const QRect& ARect) {
    return {ARect.x(), ARect.y(), ARect.x() + ARect.width(), ARect.y() + ARect.height()};
  }
};

struct TPlume {
  int X = 0, Y = 0;
};

bool EstCoupure(QChar AC) {
  switch (AC.unicode()) {
    case u' ': case u'!': case u')': case u',': case u'-': case u'.': case u':': case u'?': case u']': case u'}':
    case 161: case 187: case 191: return true;
    default: return false;
  }
}

// A word and the break characters after it, token by token.
std::vector<QString> Jetons(const QString& ATexte) {
  // "Bonjour, le monde" gives "Bonjour, ", "le " and "monde". Break characters at the start form a
  // token of their own, since the first inner loop then takes nothing. Each turn takes at least
  // one character, so the loop ends, and the tokens joined together give the text back.
  std::vector<QString> jetons;
  const qsizetype n = ATexte.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype debut = i;
    while (i < n && !EstCoupure(ATexte[i])) ++i;
    while (i < n && EstCoupure(ATexte[i])) ++i;
    jetons.push_back(ATexte.mid(debut, i - debut));
  }
  return jetons;
}

// DT_NOPREFIX keeps an "&" of the page as a character instead of an underline mark.
constexpr uint32_t cFormatTexte = DT_WORD_ELLIPSIS | DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

// One pass of Draw over a document.
class TMiseEnPageHtml {
 public:
  // Dereferences FCanvas, so Draw must set it before it builds this object. Only references are
  // held: the layout's state lives in the document, apart from the pen and the widths passed as
  // arguments.
  explicit TMiseEnPageHtml(THtmlDocument& ADocument) : D(ADocument), C(*ADocument.FCanvas) {}

  // Read from the live options each time, not copied: Table switches a part of a drawing pass to
  // measuring by adding doCalcSize and then putting the options back.
  bool Mesure() const { return D.FDrawOptions.Contient(O::doCalcSize); }
  // There are three states, not two. With FLastLine other than 0 the pass neither measures nor
  // draws: it goes through what an earlier page showed until NewLine reaches the line to resume
  // at.
  bool EnDessin() const { return !Mesure() && D.FLastLine == 0; }
  bool Compact() const { return D.FDrawOptions.Contient(O::doCompactMode); }

  // Changes the canvas and the document's state together: the node becomes FCurrContent, which
  // LineSize needs later. With doCanvasFontSize the size of the node's style is ignored and the
  // canvas font keeps its own.
  void AppliquerStyle(THtmlContent* ANoeud) {
    const TypeStyleHtml style = ANoeud->GetStyle();
    TFont& police = C.Font();
    police.SetStyle(style.Styles);
    police.SetName(style.Nom.isEmpty() ? D.ftName : style.Nom);
    if (style.Taille > 0 && !D.FDrawOptions.Contient(O::doCanvasFontSize)) police.SetSize(style.Taille);
    const TColor fond = style.Couleurs[size_t(TypeFontColorStyle::Bkg)];
    if (fond == clNone) {
      C.Brush().Style = TBrushStyle::bsClear;
    } else {
      C.Brush().Style = TBrushStyle::bsSolid;
      C.Brush().Color = fond;
    }
    const TColor cadre = style.Couleurs[size_t(TypeFontColorStyle::Frame)];
    C.Pen().Color = cadre == clNone ? clBlack : cadre;
    const TColor texte = style.Couleurs[size_t(TypeFontColorStyle::Font)];
    police.SetColor(texte == clNone ? clBlack : texte);
    // After the font is set, since it measures that font. FLineSize only grows within a line:
    // fonts 13 and 20 high on the same line make it 20.
    D.FCurrH = C.TextHeight(QStringLiteral("M"));
    D.FLineSize = std::max(D.FLineSize, D.FCurrH);
    ANoeud->FCurrentLine = D.FLigne;
    D.FCurrContent = ANoeud;
  }

  // NewLine leaves FLineSize at 0, so the first call on a fresh line styles the last node again to
  // get a height. That also resets the canvas font, brush and pen: call it before choosing other
  // colours, not after.
  int LineSize() {
    if (D.FLineSize != 0) return D.FLineSize;
    if (!D.FCurrContent) throw EContentException();
    AppliquerStyle(D.FCurrContent);
    return D.FLineSize;
  }

  void NewLine(const TZone& AZone, TPlume& APlume) {
    if (D.FLineSize == 0) D.FLineSize = D.FCurrH;
    // Tested before anything changes, so FLigne still holds the number of the line that did not
    // fit; Draw stores it in FLastLine to resume there.
    if (EnDessin() && APlume.Y + D.FLineSize + 2 > AZone.B) throw ESizeException();
    ++D.FLigne;
    APlume = {AZone.L, APlume.Y + D.FLineSize + 2};
    D.FLineSize = 0;
    // The resume line is reached: drawing starts again, and the pen goes back to the top of the
    // area, dropping the height gathered while nothing was drawn.
    if (D.FLastLine == D.FLigne) {
      D.FLastLine = 0;
      APlume = {AZone.L, AZone.T};
    }
  }
  void SautSiBesoin(const TZone& AZone, TPlume& APlume) {
    if (APlume.X > AZone.L) NewLine(AZone, APlume);
  }
  void SautParagraphe(const TZone& AZone, TPlume& APlume) {
    if (Compact())
      SautSiBesoin(AZone, APlume);
    else
      NewLine(AZone, APlume);
  }
  // With a font 16 high, a pen at (50, 2) goes to (2, 20) and then (2, 38): one step leaves the
  // line, the other makes the blank one. A pen already at the left only makes the blank line.
  // Compact mode stops at (2, 20).
  void EspaceAvant(const TZone& AZone, TPlume& APlume) {
    if (!Compact()) SautSiBesoin(AZone, APlume);
    SautParagraphe(AZone, APlume);
  }
  // Both steps are unconditional outside compact mode: the first ends the last line, the second
  // leaves a blank one. The spaces of two successive paragraphs add up, since EspaceAvant makes
  // its own blank line even when the pen is at the left.
  void EspaceApres(const TZone& AZone, TPlume& APlume) {
    if (!Compact()) NewLine(AZone, APlume);
    SautParagraphe(AZone, APlume);
  }

  // The text ATexte laid out from the pen; each drawn word's rectangle goes
  // to ARects (when given).
  void Texte(const QString& ATexte, TypeVAlignment AVAlign, std::vector<QRect>* ARects, const TZone& AZone,
             bool AUneLigne, int& ALarge, TPlume& APlume) {
    const int h = C.TextHeight(QStringLiteral("M"));
    const bool italique = C.Font().Style().Contient(TFontStyle::fsItalic);
    // The subscript's normal text is taken as 3 sizes larger. If "M" is 13 high now and 17 at that
    // size, the words go 4 pixels down. The saved font is put back before any word is measured.
    int decalage = 0;
    if (AVAlign == TypeVAlignment::vaAlignBottom) {
      const TFont police = C.Font();
      C.Font().SetSize(police.Size() + 3);
      decalage = C.TextHeight(QStringLiteral("M")) - h;
      C.Font() = police;
    }
    bool coupe = false;
    // When NewLine raises, the pen has not moved, so the next line break outside this text finds
    // the area full as well and ends the drawing there.
    try {
      for (QString jeton : Jetons(ATexte)) {
        if (!Mesure() && D.FLastLine != 0) continue;
        if (coupe && !AUneLigne) NewLine(AZone, APlume);
        coupe = false;
        // The added space counts in both the measured and the drawn width. LargeurUneLigne does
        // the same; changing one without the other would give input boxes a width that differs
        // from this one.
        if (italique) jeton += u' ';
        const int w = C.TextWidth(jeton);
        const int largeurZone = AZone.R - AZone.L;
        // In an area from 2 to 202 with the pen at 180, a token 40 wide would end at 220 and goes
        // to the next line. A token wider than the whole area is not moved, as no line could hold
        // it.
        if (w <= largeurZone && APlume.X + w > AZone.R && !AUneLigne) NewLine(AZone, APlume);
        QRect rect(APlume.X, APlume.Y + decalage, std::min(w, largeurZone), h);
        if (EnDessin()) {
          C.DrawText(jeton, rect, cFormatTexte);
          if (ARects) ARects->push_back(QRect(APlume.X, APlume.Y + decalage, std::min(w, largeurZone), h));
        }
        // The pen is put at the right edge and coupe makes the next token open a line. The break
        // waits for that token, so a cut word at the end of a text adds no line by itself.
        if (w > largeurZone) {
          APlume.X = AZone.R;
          coupe = true;
        } else {
          APlume.X += w;
          ALarge = std::max(ALarge, APlume.X);
        }
      }
    } catch (const ESizeException&) {  // the rest of the text is dropped
    }
  }

  // The width of a value laid out on one line (Texte's tokens).
  int LargeurUneLigne(const QString& ATexte) {
    const bool italique = C.Font().Style().Contient(TFontStyle::fsItalic);
    int largeur = 0;
    for (QString jeton : Jetons(ATexte)) {
      if (italique) jeton += u' ';
      largeur += C.TextWidth(jeton);
    }
    return largeur;
  }

  // Must run after the node's content is laid out, since it works from the rectangles the
  // descendants stored. The pen moves by 1 in measuring too, so that both passes keep the same
  // positions.
  void DessinerCadre(THtmlContent* ANoeud, TPlume& APlume) {
    if (!ANoeud->HasFrame()) return;
    if (EnDessin()) {
      std::vector<QRect> rects;
      std::function<void(THtmlContent*)> collecter = [&](THtmlContent* AParent) {
        for (const auto& enfant : AParent->FChildNodes) {
          if (!THtmlDocument::TestInLineType(enfant.get(), {I::hiBr}))
            for (const QRect& r : enfant->FRects) {
              if (r.isEmpty()) continue;
              // Only the last rectangle is compared, so pieces merge when they follow each other
              // on one line: 2..50 and 50..90 at the same top become 2..90, while a new top starts
              // another frame.
              if (!rects.empty() && rects.back().y() == r.y())
                rects.back() = TZone{rects.back().x(), rects.back().y(),
                                     std::max(TZone::De(rects.back()).R, TZone::De(r).R),
                                     std::max(TZone::De(rects.back()).B, TZone::De(r).B)}
                                   .EnQRect();
              else
                rects.push_back(r);
            }
          collecter(enfant.get());
        }
      };
      collecter(ANoeud);
      const TBrush pinceau = C.Brush();
      // FrameRect paints with the brush, which is why the frame colour goes there and not in the
      // pen; the caller's brush is put back below.
      C.Brush() = {ANoeud->ColorFrame(), TBrushStyle::bsSolid};
      for (const QRect& r : rects) {
        const TZone z = TZone::De(r);
        C.FrameRect(TZone{z.L - 2, z.T, z.R + 2, z.B + 1}.EnQRect());
      }
      C.Brush() = pinceau;
    }
    APlume.X += 1;
  }

  void Ligne(int X1, int Y1, int X2, int Y2) {
    C.MoveTo(X1, Y1);
    C.LineTo(X2, Y2);
  }

  // A raised (or pressed) button's edges.
  void Relief(const TZone& ABoite, bool AEnfonce) {
    // A pressed button is the same drawing with the two colours exchanged. The lines stay within
    // the box, whose right and bottom are excluded, hence the - 1. The pen keeps the last colour
    // used.
    const TColor ombre = AEnfonce ? clBtnHighlight : clBtnShadow;
    const TColor lumiere = AEnfonce ? clBtnShadow : clBtnHighlight;
    C.Pen().Width = 1;
    C.Pen().Color = ombre;
    Ligne(ABoite.L, ABoite.B - 1, ABoite.R, ABoite.B - 1);
    Ligne(ABoite.R - 1, ABoite.T, ABoite.R - 1, ABoite.B);
    C.Pen().Color = lumiere;
    Ligne(ABoite.L, ABoite.T, ABoite.R - 1, ABoite.T);
    Ligne(ABoite.L, ABoite.T, ABoite.L, ABoite.B - 1);
  }

  // ALarge is the rightmost x reached, not a width; callers subtract their left edge. The canvas
  // keeps the style of the last node laid out, so a node that draws text must apply its own style
  // first.
  void Enfants(THtmlContent* ANoeud, const TZone& AZone, int& ALarge, TPlume& APlume) {
    AppliquerStyle(ANoeud);
    for (const auto& enfantPtr : ANoeud->FChildNodes) {
      THtmlContent* enfant = enfantPtr.get();
      // Rectangles belong to the latest pass: each pass, measuring included, empties them and
      // stores its own, and HitTest reads what the last one left.
      enfant->FRects.clear();
      enfant->FCurrentLine = D.FLigne;
      if (auto* block = dynamic_cast<THtmlBlock*>(enfant))
        Block(block, AZone, ALarge, APlume);
      else
        InLine(static_cast<THtmlInLine*>(enfant), AZone, ALarge, APlume);
      ALarge = std::max(ALarge, APlume.X);
    }
  }

  void Block(THtmlBlock* ABlock, const TZone& AZone, int& ALarge, TPlume& APlume) {
    // The rectangle spans the whole area, whatever the width of the content; only a table narrows
    // it. Its top is set again after the opening break, so the blank line above a paragraph is not
    // part of it.
    TZone rect{AZone.L, APlume.Y, AZone.R, APlume.Y};
    switch (ABlock->BlockType()) {
      case B::hbDiv:
        SautSiBesoin(AZone, APlume);
        rect.T = APlume.Y;
        Enfants(ABlock, AZone, ALarge, APlume);
        DessinerCadre(ABlock, APlume);
        break;
      case B::hbP:
        EspaceAvant(AZone, APlume);
        rect.T = APlume.Y;
        Enfants(ABlock, AZone, ALarge, APlume);
        DessinerCadre(ABlock, APlume);
        EspaceApres(AZone, APlume);
        break;
      case B::hbTable: {
        AppliquerStyle(ABlock);
        APlume.X = AZone.L;
        int largeur = 0;
        // The table gets the pen's height as its top and reports a width, so the left edge is
        // added back before comparing with ALarge, which is a position.
        const int hauteur = Table(ABlock, TZone{AZone.L, APlume.Y, AZone.R, AZone.B}, largeur);
        APlume.Y += hauteur;
        ALarge = std::max(ALarge, AZone.L + largeur);
        rect.R = AZone.L + largeur;
        break;
      }
      case B::hbH1: case B::hbH2: case B::hbH3: case B::hbH4: case B::hbH5: case B::hbH6:
        SautParagraphe(AZone, APlume);
        rect.T = APlume.Y;
        Enfants(ABlock, AZone, ALarge, APlume);
        NewLine(AZone, APlume);
        break;
      case B::hbBlockquote: {
        EspaceAvant(AZone, APlume);
        rect.T = APlume.Y;
        // EspaceAvant has just ended a line, so this returns the height of one line of the last
        // styled node. With 16 the content is indented by 48 pixels on each side.
        const int l = LineSize();
        APlume.X = AZone.L + 3 * l;
        Enfants(ABlock, TZone{APlume.X, APlume.Y, AZone.R - 3 * l, AZone.B}, ALarge, APlume);
        EspaceApres(AZone, APlume);
        break;
      }
      case B::hbFieldSet: FieldSet(ABlock, AZone, ALarge, APlume); break;
      default: break;  // head, meta, script, link; rows and cells outside a table
    }
    rect.B = APlume.Y;
    ABlock->FRects.push_back(rect.EnQRect());
  }

  void FieldSet(THtmlBlock* ABlock, const TZone& AZone, int& ALarge, TPlume& APlume) {
    const int l = LineSize();
    const int x0 = APlume.X + l / 2, y0 = APlume.Y + l / 2;
    const int premierHaut = APlume.Y;
    const TZone interieur{x0, APlume.Y, AZone.R - l, AZone.B};
    APlume.X = x0;
    Enfants(ABlock, interieur, ALarge, APlume);
    SautParagraphe(AZone, APlume);
    APlume.Y += 2;
    // The pen has already taken its final position, so measuring gives the same height as drawing.
    if (!EnDessin()) return;
    const TBrush pinceau = C.Brush();
    C.Brush() = {clBlack, TBrushStyle::bsSolid};
    C.FrameRect(TZone{AZone.L, y0, AZone.R, APlume.Y}.EnQRect());
    C.Brush() = pinceau;
    for (const auto& enfant : ABlock->FChildNodes) {
      if (!THtmlDocument::TestInLineType(enfant.get(), {I::hiLegend})) continue;
      // Drawn again over the frame's top line; the layout's state stays.
      const int ligne = D.FLigne, tailleLigne = D.FLineSize;
      TPlume plume{x0, premierHaut};
      int large = 0;
      auto* legende = static_cast<THtmlInLine*>(enfant.get());
      legende->FRects.clear();
      try {
        InLine(legende, interieur, large, plume);
      } catch (const ESizeException&) {
      }
      // The legend's layout ends with a NewLine, which would otherwise count a line twice and
      // shift the number a following page resumes at.
      D.FLigne = ligne;
      D.FLineSize = tailleLigne;
      break;
    }
  }

  void InLine(THtmlInLine* ANoeud, const TZone& AZone, int& ALarge, TPlume& APlume) {
    switch (ANoeud->InLineType()) {
      case I::hiUl:
      case I::hiOl: {
        TZone rect{AZone.L, APlume.Y, AZone.R, APlume.Y};
        SautParagraphe(AZone, APlume);
        rect.T = APlume.Y;
        // Each list sets the kind and restarts the counter, so the items of every pass count from
        // 1 again.
        D.FOlSequence = ANoeud->InLineType() == I::hiOl;
        D.FLiCounter = 0;
        Enfants(ANoeud, AZone, ALarge, APlume);
        rect.B = APlume.Y;
        ANoeud->FRects.push_back(rect.EnQRect());
        break;
      }
      case I::hiLi: Item(ANoeud, AZone, ALarge, APlume); break;
      case I::hiText:
        AppliquerStyle(ANoeud);
        Texte(ANoeud->ClearText(), ANoeud->VAlign(), &ANoeud->FRects, AZone, false, ALarge, APlume);
        break;
      case I::hiBr: {
        TZone rect{AZone.L, APlume.Y, AZone.R, APlume.Y};
        const int ligne = D.FLigne;
        SautParagraphe(AZone, APlume);
        // In compact mode a break at the left of the area does nothing; comparing line numbers
        // keeps it from storing a rectangle for a line that was not made.
        if (D.FLigne != ligne) {
          rect.T = APlume.Y;
          rect.B = APlume.Y + 2;
          ANoeud->FRects.push_back(rect.EnQRect());
        }
        break;
      }
      case I::hiHr: {
        const int y0 = APlume.Y + 2;
        NewLine(AZone, APlume);
        if (EnDessin()) {
          ANoeud->FRects.push_back(TZone{AZone.L, y0, AZone.R, APlume.Y}.EnQRect());
          // On an empty line with the pen at 20 and a font 16 high, y0 is 22, the pen goes to 38
          // and the rule is drawn at 30.
          const int y = y0 + (APlume.Y - y0) / 2;
          const TPen stylo = C.Pen();
          C.Pen().Width = 1;
          C.Pen().Color = cl3DDkShadow;
          Ligne(AZone.L + 3, y, AZone.R - 3, y);
          // One dark pixel opens the second row; the LineTo that follows goes on from its end in
          // the light colour, which gives the rule its engraved look.
          Ligne(AZone.L + 3, y + 1, AZone.L + 4, y + 1);
          C.Pen().Color = cl3DLight;
          C.LineTo(AZone.R - 3, y + 1);
          C.Pen() = stylo;
        }
        break;
      }
      case I::hiInput: Input(ANoeud, AZone, ALarge, APlume); break;
      case I::hiSelect: Select(ANoeud, AZone, APlume); break;
      case I::hiLegend:
        AppliquerStyle(ANoeud);
        Enfants(ANoeud, AZone, ALarge, APlume);
        NewLine(AZone, APlume);
        break;
      case I::hiCaption: break;  // laid out by its table
      default: Enfants(ANoeud, AZone, ALarge, APlume); break;
    }
    DessinerCadre(ANoeud, APlume);
  }

  void Item(THtmlInLine* AItem, const TZone& AZone, int& ALarge, TPlume& APlume) {
    AppliquerStyle(AItem);
    int g = LineSize() / 3;
    if (g % 2 == 0) ++g;
    TZone rect{AZone.L + 6 * g, APlume.Y, AZone.R, APlume.Y};
    const int premierHaut = APlume.Y;
    const TypeStyleHtml style = AItem->GetStyle();
    if (D.FOlSequence) {
      // Counted even when nothing is drawn, so the numbers carry on correctly when a later page
      // resumes inside the list.
      ++D.FLiCounter;
      if (EnDessin()) {
        QString numero;
        switch (style.Ol) {
          case TypeOlAttribute::Numeric: numero = QString::number(D.FLiCounter); break;
          case TypeOlAttribute::ABCUpper:
          case TypeOlAttribute::ABCLower:
            numero = TNumerotation::IntToTypeNumerotation(D.FLiCounter, TypeNumerotation::nABC);
            break;
          case TypeOlAttribute::RomanUpper:
          case TypeOlAttribute::RomanLower:
            numero = TNumerotation::IntToTypeNumerotation(D.FLiCounter, TypeNumerotation::NRoman);
            break;
        }
        numero += u'.';
        if (style.Ol == TypeOlAttribute::ABCLower || style.Ol == TypeOlAttribute::RomanLower) numero = numero.toLower();
        const QSize taille = C.TextExtent(numero);
        QRect cadre = TZone{AZone.L + 6 * g - taille.width(), APlume.Y, AZone.L + 6 * g, APlume.Y + taille.height()}
                          .EnQRect();
        C.DrawText(numero, cadre, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
        // The rectangle grows to the left to take in the number, so that a point on it also
        // belongs to the item.
        rect.L = AZone.L + 6 * g - taille.width();
      }
    } else {
      rect.L = AZone.L + 7 * g;
      if (EnDessin()) {
        // The bullet in the item's own colour, before its content changes it.
        const TBrush pinceau = C.Brush();
        C.Brush() = {C.Font().Color(), TBrushStyle::bsSolid};
        C.Pen().Width = 1;
        const QRect puce = TZone{AZone.L + 7 * g, premierHaut + g, AZone.L + 8 * g, premierHaut + 2 * g}.EnQRect();
        switch (style.Ul) {
          case TypeUlAttribute::Disc: C.Ellipse(puce); break;
          case TypeUlAttribute::Square: C.FillRect(puce); break;
          case TypeUlAttribute::Circle:
            // A clear brush leaves only the outline, which is all that sets a circle apart from a
            // disc.
            C.Brush().Style = TBrushStyle::bsClear;
            C.Ellipse(puce);
            break;
        }
        C.Brush() = pinceau;
      }
    }
    // The first line starts at 9g but the content's area at 8g, so wrapped lines begin one g
    // further left. The pen is then past the area's left edge: a division inside the item sees a
    // line in use and moves to the next one.
    APlume.X = AZone.L + 9 * g;
    Enfants(AItem, TZone{AZone.L + 8 * g, AZone.T, AZone.R, AZone.B}, ALarge, APlume);
    // The outer area is given, so the pen returns to the list's own left edge. The content started
    // to the right of it, so an item whose content stays on its first line ends that line in
    // compact mode too.
    SautParagraphe(AZone, APlume);
    rect.B = APlume.Y;
    AItem->FRects.push_back(rect.EnQRect());
  }

  void Input(THtmlInLine* AInput, const TZone& AZone, int& ALarge, TPlume& APlume) {
    const TBrush pinceau = C.Brush();
    AppliquerStyle(AInput);
    const TColor fond = AInput->GetStyle().Couleurs[size_t(TypeFontColorStyle::Bkg)];
    const int l = LineSize();
    switch (AInput->InputType()) {
      case TypeInputAttribute::Text:
      case TypeInputAttribute::Submit:
      case TypeInputAttribute::Button: {
        C.Brush().Style = TBrushStyle::bsClear;
        C.Font().SetColor(clBlack);
        C.Pen().Color = clBlack;
        TZone boite{APlume.X + 2, APlume.Y, APlume.X + 202, APlume.Y + l};
        const int fin = boite.L + LargeurUneLigne(AInput->ClearText());
        // At least 100 pixels of room for the text. With the pen at 10 and a text 60 wide, the box
        // goes from 12 to 114 and the pen to 116; a text 150 wide gives 164 and 166.
        boite.R = std::max(fin, boite.L + 100) + 2;
        APlume.X = boite.R + 2;
        if (AInput->InputType() == TypeInputAttribute::Text) {
          boite = {boite.L - 1, boite.T, boite.R + 1, boite.B + 1};
          if (EnDessin()) {
            C.Brush() = {fond == clNone ? clWhite : fond, TBrushStyle::bsSolid};
            C.Pen().Width = 1;
            C.Rectangle(boite.EnQRect());
            C.Brush().Style = TBrushStyle::bsClear;
            QRect texte = TZone{boite.L + 3, boite.T, boite.R - 1, boite.B}.EnQRect();
            C.DrawText(AInput->ClearText(), texte, cFormatTexte);
          }
        } else if (EnDessin()) {
          C.Brush() = {clBtnFace, TBrushStyle::bsSolid};
          C.FillRect(boite.EnQRect());
          Relief(boite, false);
          C.Brush().Style = TBrushStyle::bsClear;
          // Centres the text: a box from 12 to 114 with a text 60 wide starts it at 12 + (102 -
          // 60) / 2 = 33.
          QRect texte =
              TZone{boite.L + (boite.R - boite.L - (fin - boite.L)) / 2, boite.T, boite.R, boite.B}.EnQRect();
          C.DrawText(AInput->ClearText(), texte, cFormatTexte);
        }
        AInput->FRects.push_back(boite.EnQRect());
        break;
      }
      case TypeInputAttribute::Checkbox:
      case TypeInputAttribute::Radio: {
        // Three quarters of the line: with 16 the box is 12 wide, from 12 to 24 after the pen and
        // 2 pixels under the line's top, and the label starts at 36.
        const int s = int(std::trunc(l * 3.0 / 4.0));
        const int x = APlume.X + 2 * s, y = APlume.Y + (l - s) / 2;
        const TZone boite{x - s, y, x, y + s};
        const bool radio = AInput->InputType() == TypeInputAttribute::Radio;
        if (EnDessin()) {
          C.Brush() = {clWhite, TBrushStyle::bsSolid};
          C.Pen().Width = 1;
          radio ? C.Ellipse(boite.EnQRect()) : C.Rectangle(boite.EnQRect());
          if (AInput->Checked()) {
            // Without a background colour, the mark takes the text colour.
            C.Brush().Color = fond == clNone ? C.Font().Color() : fond;
            const QRect marque = TZone{boite.L + 2, boite.T + 2, boite.R - 2, boite.B - 2}.EnQRect();
            radio ? C.Ellipse(marque) : C.Rectangle(marque);
          }
          C.Brush() = pinceau;
        }
        APlume.X = x + s;
        // No list is given for the words' rectangles: the input's own rectangle is the box alone,
        // not its label.
        Texte(AInput->ClearText(), AInput->VAlign(), nullptr, AZone, false, ALarge, APlume);
        AInput->FRects.push_back(boite.EnQRect());
        Enfants(AInput, AZone, ALarge, APlume);
        break;
      }
      case TypeInputAttribute::Hidden: break;
    }
    C.Brush() = pinceau;
  }

  void Select(THtmlInLine* ASelect, const TZone& AZone, TPlume& APlume) {
    const TBrush pinceau = C.Brush();
    AppliquerStyle(ASelect);
    const int l = LineSize();
    APlume.X += l / 4;
    int w = 0;
    // Sized for the widest option, whichever is shown, so the box keeps its width when the choice
    // changes.
    for (const auto& enfant : ASelect->FChildNodes) w = std::max(w, C.TextWidth(enfant->ClearText()));
    // With the pen at 14 after the margin, a widest option of 80 and enough room, the box ends at
    // 104, the button of a 16-pixel line at 120 and the pen goes to 122. The area's right edge
    // limits the box; the button is added after it.
    const int droite = APlume.X + std::min(AZone.R - APlume.X, w + 10);
    const TZone boite{APlume.X - 1, APlume.Y - 1, droite, APlume.Y + l + 1};
    const TZone bouton{droite, boite.T, droite + l, boite.B};
    if (EnDessin()) {
      C.Pen().Width = 1;
      C.Pen().Color = clBlack;
      C.Font().SetColor(clBlack);
      C.Brush() = {clWhite, TBrushStyle::bsSolid};
      C.Rectangle(boite.EnQRect());
      C.Brush().Color = clSilver;
      C.Rectangle(TZone{droite - 1, boite.T, droite + l, boite.B}.EnQRect());
      C.Brush().Style = TBrushStyle::bsClear;
      QString texte = ASelect->ClearText();
      // Without a text of its own, the select shows its first option.
      if (texte.isEmpty() && !ASelect->FChildNodes.empty()) texte = ASelect->FChildNodes.front()->ClearText();
      QRect cadre = TZone{boite.L + 2, boite.T, droite - 1, boite.B}.EnQRect();
      C.DrawText(texte, cadre, cFormatTexte);
      const int pw = C.Pen().Width;
      const QPoint pointe(droite + l / 2 - pw, boite.T + 2 * (l / 3) + pw);
      // The arrow is two strokes rising from its tip, drawn twice one pixel apart to make it
      // thicker.
      for (int d = 0; d <= 1; ++d) {
        Ligne(pointe.x(), pointe.y() + d, pointe.x() - l / 3, pointe.y() + d - l / 3);
        Ligne(pointe.x(), pointe.y() + d, pointe.x() + l / 3, pointe.y() + d - l / 3);
      }
    }
    // The order counts for a reader of these rectangles: first the box, then the button.
    ASelect->FRects.push_back(boite.EnQRect());
    ASelect->FRects.push_back(bouton.EnQRect());
    APlume.X = droite + l + 2;
    C.Brush() = pinceau;
  }

  // ---------------------------------------------------------------- tables

  struct TypeCellSizes {
    // OrigSize is what the cell asks for, FinalSize its column's width and its row's height once
    // the table is sized. Content points to a node that the tree keeps, without owning it.
    QSize OrigSize;
    QSize FinalSize;
    THtmlContent* Content = nullptr;
  };

  QSize MesurerCellule(THtmlContent* ACellule, int ALargeur) {
    TPlume plume{2, 0};
    int large = 0;
    Enfants(ACellule, TZone{2, 0, ALargeur - 4, 65535}, large, plume);
    const int hauteur = large == 2 && plume.Y != 0 ? plume.Y : D.FCurrH + plume.Y + 2;
    return QSize(large + 4, hauteur);
  }

  static bool EstCellule(const THtmlContent* ANoeud) { return THtmlDocument::TestBlockType(ANoeud, {B::hbTd, B::hbTh}); }

  // Column widths and row heights from the cells' own sizes.
  static void Dimensionner(std::vector<std::vector<TypeCellSizes>>& ALignes, int AColonnes, int& ALargeur,
                           int& AHauteur) {
    // Columns match by position in the row. Rows with widths 40, 90 and 60, 30 give columns of 60
    // and 90 and a table 150 wide. AColonnes must be at least the longest row's count, since it
    // sets the size of the vector indexed here; a shorter row only fills the first columns.
    std::vector<int> colonnes(size_t(AColonnes), 0);
    for (const auto& ligne : ALignes)
      for (size_t c = 0; c < ligne.size(); ++c) colonnes[c] = std::max(colonnes[c], ligne[c].OrigSize.width());
    ALargeur = 0;
    for (int largeur : colonnes) ALargeur += largeur;
    AHauteur = 0;
    for (auto& ligne : ALignes) {
      int hauteur = 0;
      for (const auto& cellule : ligne) hauteur = std::max(hauteur, cellule.OrigSize.height());
      for (size_t c = 0; c < ligne.size(); ++c) ligne[c].FinalSize = QSize(colonnes[c], hauteur);
      AHauteur += hauteur;
    }
  }

  int Table(THtmlBlock* ATable, const TZone& AZone, int& ALargeur) {
    std::vector<THtmlContent*> lignes;
    int colonnes = 0;
    for (const auto& enfant : ATable->FChildNodes)
      if (THtmlDocument::TestBlockType(enfant.get(), {B::hbTr})) {
        lignes.push_back(enfant.get());
        colonnes = std::max(colonnes, int(std::count_if(enfant->FChildNodes.begin(), enfant->FChildNodes.end(),
                                                        [](const auto& c) { return EstCellule(c.get()); })));
      }
    // A table without a cell takes no room, and its caption is not laid out either.
    if (colonnes == 0) return 0;
    const THtmlDocument::TypeDrawOptions options = D.FDrawOptions;
    // From here every layout only measures, tables inside cells included: an inner table saves
    // options that already hold doCalcSize and puts those back, so it cannot start drawing too
    // early. The catch restores the options before the exception goes on.
    D.FDrawOptions.Inclure(O::doCalcSize);
    const int w = AZone.R - AZone.L;
    std::vector<std::vector<TypeCellSizes>> cellules;
    int largeurTable = 0, hauteurTable = 0, hautCorps = AZone.T;
    THtmlContent* legende = nullptr;
    int largeurLegende = 0;
    try {
      for (THtmlContent* ligne : lignes) {
        cellules.emplace_back();
        for (const auto& enfant : ligne->FChildNodes)
          if (EstCellule(enfant.get())) {
            enfant->FRects.clear();
            cellules.back().push_back({MesurerCellule(enfant.get(), w), QSize(), enfant.get()});
          }
      }
      Dimensionner(cellules, colonnes, largeurTable, hauteurTable);
      if (largeurTable > w) {
        const double ratio = double(w) / largeurTable;
        // Any full row will do, since Dimensionner gave the cells of one column the same final
        // width.
        const std::vector<TypeCellSizes>* complete = nullptr;
        for (const auto& ligne : cellules)
          if (int(ligne.size()) == colonnes) {
            complete = &ligne;
            break;
          }
        // Columns above an equal share give up the room. For 300 pixels and columns of 50, 80 and
        // 470, the share is 100: only the third is above it, the others leave 300 - 130 = 170, and
        // it gets those 170.
        const int part = w / colonnes;
        std::vector<bool> larges(size_t(colonnes), false);
        int g = 0, reste = w;
        if (complete)
          for (int c = 0; c < colonnes; ++c) {
            larges[size_t(c)] = (*complete)[size_t(c)].FinalSize.width() > part;
            if (larges[size_t(c)])
              ++g;
            else
              reste -= (*complete)[size_t(c)].FinalSize.width();
          }
        const bool parLarges = g > 0 && reste >= g * part;
        for (auto& ligne : cellules)
          for (size_t c = 0; c < ligne.size(); ++c) {
            int largeur = 0;
            if (parLarges) {
              if (!larges[c]) continue;
              largeur = int(std::trunc(double(reste) / g));
            } else {
              largeur = int(std::trunc(ligne[c].FinalSize.width() * ratio));
            }
            // The width is imposed, not measured, so a long word cannot widen the column again;
            // the height is measured anew because the text now wraps more.
            ligne[c].OrigSize = QSize(largeur, MesurerCellule(ligne[c].Content, largeur).height());
          }
        // The first sizing is out of date: row heights and the table's width are computed again
        // from the new cell sizes.
        Dimensionner(cellules, colonnes, largeurTable, hauteurTable);
      }
      ALargeur = std::max(ALargeur, largeurTable);
      for (const auto& enfant : ATable->FChildNodes)
        if (THtmlDocument::TestInLineType(enfant.get(), {I::hiCaption})) {
          legende = enfant.get();
          break;
        }
      if (legende) {
        TPlume plume{AZone.L, AZone.T};
        int large = 0;
        legende->FRects.clear();
        Enfants(legende, AZone, large, plume);
        // A caption that takes no width is dropped and the rows start at the table's top.
        // Otherwise they start one and a half font heights lower: 24 pixels for a font 16 high.
        if (large > AZone.L) {
          largeurLegende = plume.X - AZone.L;
          hautCorps = AZone.T + int(std::trunc(D.FCurrH * 1.5));
        } else {
          legende = nullptr;
        }
      }
    } catch (...) {
      D.FDrawOptions = options;
      throw;
    }
    D.FDrawOptions = options;
    if (legende && EnDessin()) {
      // A caption 100 wide over a table of 300 starts 100 pixels from the left.
      TPlume plume{AZone.L + (largeurTable - largeurLegende) / 2, AZone.T};
      int large = 0;
      try {
        Enfants(legende, AZone, large, plume);
      } catch (const ESizeException&) {
      }
    }
    // The rows, placed.
    C.Pen().Width = 1;
    C.Brush().Style = TBrushStyle::bsSolid;
    const bool bordure = ATable->Border() == TypeBorder::tbShow || ATable->Border() == TypeBorder::tbDebug;
    int haut = hautCorps;
    for (size_t r = 0; r < lignes.size(); ++r) {
      const std::vector<TypeCellSizes>& ligne = cellules[r];
      const int hauteurLigne = ligne.empty() ? 0 : ligne.front().FinalSize.height();
      lignes[r]->FRects.clear();
      // Stored even when measuring, while the cells below are visited only when drawing.
      lignes[r]->FRects.push_back(
          TZone{AZone.L, haut, AZone.L + largeurTable + 1, haut + hauteurLigne + 1}.EnQRect());
      int x = AZone.L;
      for (size_t c = 0; c < ligne.size() && EnDessin(); ++c) {
        THtmlContent* cellule = ligne[c].Content;
        const int cx = ligne[c].FinalSize.width();
        TZone texte{x + 2, haut, x + cx - 2, haut + ligne[c].FinalSize.height()};
        const auto aligne = [&](TypeHAlignment AAlign) {
          return ATable->HAlign() == AAlign || cellule->HAlign() == AAlign;
        };
        // The table's alignment or the cell's is enough, but only for a cell holding a single
        // text; other contents stay at the left.
        if ((aligne(TypeHAlignment::haRight) || aligne(TypeHAlignment::haCenter)) &&
            cellule->FChildNodes.size() == 1 &&
            THtmlDocument::TestInLineType(cellule->FChildNodes.front().get(), {I::hiText})) {
          // The text is measured at its real place, so large is a position. For a cell at 100, 90
          // wide, with a text of 50, centring starts at 100 + 20 = 120 and right alignment at 100
          // + 90 - 50 - 2 = 138. Centring wins when both apply.
          D.FDrawOptions.Inclure(O::doCalcSize);
          TPlume plume{x, haut};
          int large = 0;
          try {
            Enfants(cellule, TZone{x, haut, x + cx, haut + ligne[c].FinalSize.height()}, large, plume);
          } catch (...) {
            // A failed measurement counts as a full cell, which leaves the text at the left.
            large = x + cx;
          }
          D.FDrawOptions = options;
          const int contenu = large - x;
          if (contenu < cx) texte.L = aligne(TypeHAlignment::haCenter) ? x + (cx - contenu) / 2 : x + cx - contenu - 2;
        }
        // One pixel larger to the right and below, so neighbouring cells share an edge. The next
        // cell's background covers that shared line, and its own frame, drawn after its content,
        // puts it back.
        TZone zoneCellule{x, haut, x + cx + 1, haut + hauteurLigne + 1};
        if (int(c) == colonnes - 1) zoneCellule.R = AZone.L + largeurTable + 1;
        cellule->FRects.clear();
        cellule->FRects.push_back(zoneCellule.EnQRect());
        const TColor fond = cellule->GetStyle().Couleurs[size_t(TypeFontColorStyle::Bkg)];
        C.Brush() = {fond == clNone ? clWhite : fond, TBrushStyle::bsSolid};
        C.FillRect(zoneCellule.EnQRect());
        C.Brush().Style = TBrushStyle::bsClear;
        try {
          TPlume plume{texte.L, texte.T};
          int large = 0;
          Enfants(cellule, texte, large, plume);
        } catch (...) {  // a cell that fails leaves the others drawn
        }
        if (bordure) {
          C.Brush() = {ATable->ColorFrame(), TBrushStyle::bsSolid};
          C.FrameRect(zoneCellule.EnQRect());
        }
        x += cx;
      }
      haut += hauteurLigne;
    }
    const int pw = C.Pen().Width;
    if (EnDessin() && bordure) {
      C.Brush() = {ATable->ColorFrame(), TBrushStyle::bsSolid};
      C.FrameRect(TZone{AZone.L - 2, hautCorps - 2, AZone.L + largeurTable + pw + 2, hautCorps + hauteurTable + pw + 2}
                      .EnQRect());
      C.FrameRect(TZone{AZone.L, hautCorps, AZone.L + largeurTable + pw, hautCorps + hauteurTable + pw}.EnQRect());
    }
    // The same height in both passes, since the pen's width is set before the rows whether they
    // are drawn or not. Rows of 54 under a caption's 24 give 1 + 54 + 24 + 4 = 83.
    return pw + hauteurTable + (hautCorps - AZone.T) + 4;
  }

 private:
  THtmlDocument& D;
  TCanvas& C;
};

// ---------------------------------------------------------------- Draw

QRect THtmlDocument::Draw(TCanvas& ACanvas, const QRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors) {
  // The result starts as the caller's rectangle with no height, which is what comes back when the
  // document cannot be prepared.
  TZone resultat = TZone::De(ARect);
  resultat.B = resultat.T;
  FDrawOptions = AOptions;
  AErrors = {};
  TZone zone = TZone::De(ARect);
  zone = {zone.L + 2, zone.T + 2, zone.R - 2, zone.B - 2};
  TPlume plume{zone.L, zone.T};
  // The caller's colours come back whatever happens.
  struct TGarde {
    // A destructor, so that the early return and an exception that leaves this method restore the
    // colours too. Only the three colours come back; the font's name, size and style and the
    // brush's style stay as the last node left them.
    TCanvas& C;
    TColor Police, Pinceau, Stylo;
    ~TGarde() {
      C.Font().SetColor(Police);
      C.Brush().Color = Pinceau;
      C.Pen().Color = Stylo;
    }
  } garde{ACanvas, ACanvas.Font().Color(), ACanvas.Brush().Color, ACanvas.Pen().Color};
  // Must come before the next line, whose constructor dereferences it.
  FCanvas = &ACanvas;
  TMiseEnPageHtml mise(*this);
  if (mise.EnDessin()) {
    if (ColorBack() != clNone) ACanvas.Brush().Color = ColorBack();
    ACanvas.FillRect(ARect);
  }
  if (!DocumentReady() && !PrepareDocument()) return resultat.EnQRect();
  if (ftName.isEmpty()) ftName = ACanvas.Font().Name();
  if (ftSize == 0) ftSize = ACanvas.Font().Size();
  int large = 0;
  FLineSize = 0;
  FCurrH = 0;
  FCurrContent = nullptr;
  FLigne = 1;
  // A call without doNextPage starts from the first line; with it, the number left by the previous
  // unfinished call says where to resume.
  if (!AOptions.Contient(TypeDrawOption::doNextPage)) FLastLine = 0;
  if (AOptions.Contient(TypeDrawOption::doCalcSize)) {
    FStoredRect = QRect();
    // A bottom this low stands for no limit; only the width constrains a measurement. It also
    // forgets the stored rectangle, so a new one is kept only if doStoreSize asks for it.
    zone.B = 65535;
  } else if (!FStoredRect.isEmpty()) {
    // A stored measurement takes the place of the caller's rectangle as the layout area, so the
    // drawing follows the size found earlier; only the background still uses ARect.
    zone = TZone::De(FStoredRect);
    plume = {zone.L, zone.T};
  }
  try {
    // The document is itself the root node: styling it first sets FCurrContent, which LineSize
    // relies on below.
    mise.Enfants(this, zone, large, plume);
  } catch (const ESizeException&) {
    AErrors.Inclure(TypeDrawError::deNotFinished);
    FLastLine = FLigne;
  }
  resultat.B = plume.Y + mise.LineSize() + 2;
  resultat.R = large + 2;
  if (AOptions.Contient(TypeDrawOption::doCalcSize) && AOptions.Contient(TypeDrawOption::doStoreSize))
    FStoredRect = TZone{resultat.L, resultat.T, large + 4, plume.Y + mise.LineSize() + 4}.EnQRect();
  return resultat.EnQRect();
}

// Answers from the rectangles of the latest Draw, in the canvas's coordinates. Words store theirs
// only while drawing, so after a pass that only measured a point on a text finds no text node. On
// false, AHtmlContent is null.
bool THtmlDocument::HitTest(int AX, int AY, THtmlContent*& AHtmlContent) const {
  AHtmlContent = nullptr;
  const QPoint point(AX, AY);
  const auto contient = [&](const THtmlContent* ANoeud) {
    return std::any_of(ANoeud->FRects.begin(), ANoeud->FRects.end(), [&](const QRect& r) { return r.contains(point); });
  };
  // Three searches in order of priority: inputs and selects, then other inline nodes, then blocks,
  // so a field is found before the paragraph around it. Each goes backwards, and among overlapping
  // nodes of one kind the last in the list wins.
  for (auto it = FFlatChildNodes.rbegin(); it != FFlatChildNodes.rend(); ++it)
    if (TestInLineType(*it, {I::hiInput, I::hiSelect}) && contient(*it)) return (AHtmlContent = *it), true;
  for (auto it = FFlatChildNodes.rbegin(); it != FFlatChildNodes.rend(); ++it)
    if (dynamic_cast<const THtmlInLine*>(*it) && contient(*it)) return (AHtmlContent = *it), true;
  for (auto it = FFlatChildNodes.rbegin(); it != FFlatChildNodes.rend(); ++it)
    if (dynamic_cast<const THtmlBlock*>(*it) && !(*it)->FRects.empty() && (*it)->FRects.front().contains(point))
      return (AHtmlContent = *it), true;
  return false;
}

}  // namespace ks
