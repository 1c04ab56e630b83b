/*
 * Draws small HTML documents off screen and compares node rectangles, pixel colours and drawing
 * errors with values worked out from the font's own measures. Most tests parse and prepare a
 * document with LireDocument, lay it out and paint it with Dessiner, then look nodes up by kind or
 * by text and read their Rects. The drawing has to come before that reading, because the expected
 * rectangles depend on the size of the picture. Expected positions come from TMesures, which uses
 * the same font as Dessiner, so they follow the font present on the machine. Content starts 2
 * pixels in from the edges: a picture 304 pixels wide leaves 300 for it. Number formats are tested
 * apart, with neither document nor canvas.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ecran/html/DocumentHtml.h"
#include "ecran/html/Numerotation.h"
#include "ecran/testing/BancEcran.h"
#include "ecran/testing/MessageHtmlEssai.h"

namespace ks {
namespace {

using I = TypeHtmlInLine;
using B = TypeHtmlBlock;
using O = THtmlDocument::TypeDrawOption;
using Options = THtmlDocument::TypeDrawOptions;
using Erreurs = THtmlDocument::TypeDrawErrors;

// Shared by the measuring canvas and the drawing canvas. If the two fonts differed, the expected
// widths and line positions would no longer match the drawn ones.
TFont PoliceDessin() {
  TFont police(QStringLiteral("Arial"), -11, clBlack);
  police.SetSize(8);
  return police;
}

// Measures of the tests' font (a canvas without painter).
struct TMesures {
  TMesures() { C.Font() = PoliceDessin(); }
  int H() const { return C.TextHeight(QStringLiteral("M")); }
  int W(const QString& ATexte) const { return C.TextWidth(ATexte); }
  TCanvas C;
};

// The document comes back parsed and prepared, ready for Draw. A test that assigns a new result to
// the same variable destroys the former document, so nodes and Rects references taken from it have
// to be used before that assignment.
std::unique_ptr<THtmlDocument> LireDocument(const QString& ATexte) {
  auto document = std::make_unique<THtmlDocument>();
  document->SetHTMLString(ATexte);
  document->PrepareDocument();
  return document;
}

// What one drawing leaves behind: the picture, the rectangle returned by Draw and the errors it
// reported. The trailing underscore keeps the last member apart from the type alias of the same
// name.
struct TDessin {
  QImage Image;
  QRect Resultat;
  Erreurs Erreurs_;
};

// The document drawn on a white picture of ATaille, in the tests' font.
TDessin Dessiner(THtmlDocument& ADocument, QSize ATaille, Options AOptions = {}) {
  TDessin dessin;
  // The callback writes the result and the errors into dessin by reference, while the picture is
  // the return value of the helper. The font is set inside the callback because the canvas exists
  // only there.
  dessin.Image = test::DessinerSurImage(ATaille, clWhite, [&](TCanvas& ACanvas) {
    ACanvas.Font() = PoliceDessin();
    dessin.Resultat = ADocument.Draw(ACanvas, QRect(QPoint(0, 0), ATaille), AOptions, dessin.Erreurs_);
  });
  return dessin;
}

// The nodes of a kind, in document order.
std::vector<THtmlContent*> Noeuds(const THtmlDocument& ADocument, TypeHtmlInLine AType) {
  std::vector<THtmlContent*> noeuds;
  for (THtmlContent* noeud : ADocument.FlatChildNodes())
    if (THtmlDocument::TestInLineType(noeud, {AType})) noeuds.push_back(noeud);
  return noeuds;
}
std::vector<THtmlContent*> Blocks(const THtmlDocument& ADocument, TypeHtmlBlock AType) {
  std::vector<THtmlContent*> noeuds;
  for (THtmlContent* noeud : ADocument.FlatChildNodes())
    if (THtmlDocument::TestBlockType(noeud, {AType})) noeuds.push_back(noeud);
  return noeuds;
}
// The comparison is exact, trailing spaces included: "mot " is not found as "mot". With equal
// texts the first in document order wins. ADD_FAILURE records the failure without leaving the
// test, so the caller then receives nullptr.
THtmlContent* Texte(const THtmlDocument& ADocument, const QString& ATexte) {
  for (THtmlContent* noeud : Noeuds(ADocument, I::hiText))
    if (noeud->ClearText() == ATexte) return noeud;
  ADD_FAILURE() << "no text " << ATexte.toStdString();
  return nullptr;
}
// The first x past the rectangle, one more than QRect::right() gives: x 2 and width 10 yield 12,
// not 11.
int Droite(const QRect& ARect) { return ARect.x() + ARect.width(); }

// GoogleTest builds a new fixture for each test, so M starts from the same font each time,
// whatever an earlier test did.
class DessinHtmlEssai : public test::TEssaiEcran {
 protected:
  TMesures M;
};

TEST_F(DessinHtmlEssai, UnDocumentVideNeDessineQueLeFond) {
  THtmlDocument document;
  document.SetColor(TypeFontColorStyle::Bkg, clYellow);
  const TDessin dessin = Dessiner(document, QSize(120, 40));
  // Nothing is laid out, so the height is 0 although the full width is returned. The background
  // still covers the whole picture: the last check finds no pixel that is not yellow.
  EXPECT_EQ(dessin.Resultat, QRect(0, 0, 120, 0));
  EXPECT_TRUE(dessin.Erreurs_.EstVide());
  EXPECT_EQ(test::EtenduePixelsDifferents(dessin.Image, clYellow), QRect());
}

// The line a text starts on, for the breaks of blocks and br, with and
// without compact mode: a line is one font height and 2 pixels.
TEST_F(DessinHtmlEssai, LesSautsDeLigneEtLeModeCompact) {
  const struct {
    const char* Html;
    bool Compact;
    const char* Texte;
    int Ligne;
  } cas[] = {
      {"a<p>b</p>c", false, "b", 2},  {"a<p>b</p>c", false, "c", 4}, {"a<p>b</p>c", true, "b", 1},
      {"a<p>b</p>c", true, "c", 2},   {"a<br><p>b</p>", true, "b", 1}, {"a<br><p>b</p>", false, "b", 2},
      {"a<br><br>b", false, "b", 2},  {"a<br><br>b", true, "b", 1},  {"<p>a</p>", false, "a", 1},
      {"a<h2>b</h2>c", true, "c", 2}, {"a<div>b</div>", false, "b", 1},
  };
  const int h = M.H();
  for (const auto& c : cas) {
    auto document = LireDocument(QString::fromUtf8(c.Html));
    Options options;
    if (c.Compact) options.Inclure(O::doCompactMode);
    const TDessin dessin = Dessiner(*document, QSize(300, 200), options);
    THtmlContent* texte = Texte(*document, QString::fromUtf8(c.Texte));
    ASSERT_TRUE(texte && !texte->Rects().empty()) << c.Html;
    // A heading's font is larger: its line is its own height.
    int attendu = 2 + c.Ligne * (h + 2);
    // Here c follows one ordinary line and one heading line, so two different heights are added.
    // The heading is measured by starting from the tests' font and making it bold, size 14.
    if (QString::fromUtf8(c.Html).contains(u"h2")) {
      TCanvas mesure;
      mesure.Font() = PoliceDessin();
      mesure.Font().SetSize(14);
      mesure.Font().SetStyle({TFontStyle::fsBold});
      attendu = 2 + (h + 2) + (mesure.TextHeight(QStringLiteral("M")) + 2);
    }
    EXPECT_EQ(texte->Rects().front().y(), attendu) << c.Html << (c.Compact ? " compact" : "");
    EXPECT_EQ(texte->Rects().front().x(), 2) << c.Html;
  }
}

TEST_F(DessinHtmlEssai, LesMotsSeCoupentApresLesSeparateurs) {
  const int h = M.H();
  // A line breaks after the break characters, never inside a word.
  const QString phrase = QStringLiteral("alpha-beta,gamma delta");
  // One pixel too narrow for "gamma" to stay on the first line, which forces the break after the
  // comma. The picture is 4 pixels wider, for the margins on both sides.
  const int w = M.W(QStringLiteral("alpha-beta,gamma")) - 1;
  auto document = LireDocument(phrase);
  Dessiner(*document, QSize(w + 4, 100));
  // One rectangle is expected for each unbreakable piece, even when several share a line. The
  // separator stays with the piece before it: the hyphen, the comma and the space are counted in
  // the widths. The reference points into the document, so it is compared before document is
  // assigned again below.
  const std::vector<QRect>& rects = Texte(*document, phrase)->Rects();
  const std::vector<QRect> attendus = {
      QRect(2, 2, M.W(QStringLiteral("alpha-")), h),
      QRect(2 + M.W(QStringLiteral("alpha-")), 2, M.W(QStringLiteral("beta,")), h),
      QRect(2, 2 + h + 2, M.W(QStringLiteral("gamma ")), h),
      QRect(2 + M.W(QStringLiteral("gamma ")), 2 + h + 2, M.W(QStringLiteral("delta")), h),
  };
  EXPECT_EQ(rects, attendus);

  // A word wider than the area is cut with an ellipsis, the next one starts
  // a new line.
  const QString longue = QStringLiteral("Anticonstitutionnellement court");
  // The area is as wide as the first nine letters, so the long word cannot fit even alone on a
  // line. Its rectangle is expected to fill that width exactly, and the space after it gets no
  // rectangle of its own.
  const int etroite = M.W(QStringLiteral("Anticonst"));
  document = LireDocument(longue);
  const TDessin dessin = Dessiner(*document, QSize(etroite + 4, 100));
  const std::vector<QRect>& coupes = Texte(*document, longue)->Rects();
  ASSERT_EQ(coupes.size(), 2u);
  EXPECT_EQ(coupes[0], QRect(2, 2, etroite, h));
  EXPECT_EQ(coupes[1], QRect(2, 2 + h + 2, M.W(QStringLiteral("court")), h));
  // Nothing drawn past the area.
  EXPECT_LE(Droite(test::EtenduePixelsDifferents(dessin.Image, clWhite)), 2 + etroite);
}

// Letters count without a zero digit: Z is 26, AA is 27, ZZ is 26 * 26 + 26 = 702 and AAA is 703.
// 65537 gives the same text as 1, which is its value modulo 65536. Zero gives an empty text in
// both letters and Roman numerals. The Roman cases cover the subtractive pairs and 3888, the
// longest numeral below 4000.
TEST(Numerotation, LesNombresLettresEtChiffresRomains) {
  const struct {
    int Valeur;
    TypeNumerotation Format;
    const char* Texte;
  } cas[] = {
      {7, TypeNumerotation::n123, "7"},        {1, TypeNumerotation::nABC, "A"},
      {26, TypeNumerotation::nABC, "Z"},       {27, TypeNumerotation::nABC, "AA"},
      {28, TypeNumerotation::nABC, "AB"},      {52, TypeNumerotation::nABC, "AZ"},
      {53, TypeNumerotation::nABC, "BA"},      {702, TypeNumerotation::nABC, "ZZ"},
      {703, TypeNumerotation::nABC, "AAA"},    {0, TypeNumerotation::nABC, ""},
      {65537, TypeNumerotation::nABC, "A"},    {4, TypeNumerotation::NRoman, "IV"},
      {9, TypeNumerotation::NRoman, "IX"},     {40, TypeNumerotation::NRoman, "XL"},
      {90, TypeNumerotation::NRoman, "XC"},    {400, TypeNumerotation::NRoman, "CD"},
      {900, TypeNumerotation::NRoman, "CM"},   {999, TypeNumerotation::NRoman, "CMXCIX"},
      {0, TypeNumerotation::NRoman, ""},       {1000, TypeNumerotation::NRoman, "M"},
      {2024, TypeNumerotation::NRoman, "MMXXIV"}, {3888, TypeNumerotation::NRoman, "MMMDCCCLXXXVIII"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TNumerotation::IntToTypeNumerotation(c.Valeur, c.Format), QString::fromUtf8(c.Texte)) << c.Valeur;
}

TEST_F(DessinHtmlEssai, LesItemsDeListe) {
  // Items 9 and 10: their texts at the same x, the number ending at one place.
  QString html = QStringLiteral("<ol>");
  for (int i = 1; i <= 10; ++i) html += QStringLiteral("<li>item %1</li>").arg(i);
  auto document = LireDocument(html + QStringLiteral("</ol>"));
  Dessiner(*document, QSize(300, 400));
  const std::vector<THtmlContent*> items = Noeuds(*document, I::hiLi);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(Texte(*document, QStringLiteral("item 9"))->Rects().front().x(),
            Texte(*document, QStringLiteral("item 10"))->Rects().front().x());
  // The first rectangle of an item starts at its number. Numbers are aligned on the right, so
  // adding each one's width to its x must give the same place, although "10." starts further left
  // than "9.".
  EXPECT_EQ(items[8]->Rects().front().x() + M.W(QStringLiteral("9.")),
            items[9]->Rects().front().x() + M.W(QStringLiteral("10.")));
  EXPECT_LT(items[8]->Rects().front().y(), items[9]->Rects().front().y());

  // A nested list continues the outer counter: the outer item after it is
  // III (the list state belongs to the document).
  document = LireDocument(QStringLiteral(
      "<ol type=\"I\"><li>a<ol type=\"I\"><li>b</li><li>c</li></ol></li><li>d</li></ol>"));
  Dessiner(*document, QSize(300, 400));
  const std::vector<THtmlContent*> niches = Noeuds(*document, I::hiLi);
  ASSERT_EQ(niches.size(), 4u);
  // Nodes come in document order a, b, c, d, so niches[3] is the outer item d. Its number is
  // checked through its width: it has to end where the "I." of a ends, and the width of "III."
  // then fixes where it starts.
  const int finNumero = niches[0]->Rects().front().x() + M.W(QStringLiteral("I."));
  EXPECT_EQ(niches[3]->Rects().front().x(), finNumero - M.W(QStringLiteral("III.")));
  // Lower-case kinds.
  document = LireDocument(QStringLiteral("<ol type=\"i\"><li>a</li><li>b</li><li>c</li><li>d</li></ol>"));
  Dessiner(*document, QSize(300, 400));
  // The fourth item is "iv.", wider than "i.", so it starts further left by the difference of the
  // two widths.
  const std::vector<THtmlContent*> minuscules = Noeuds(*document, I::hiLi);
  EXPECT_EQ(minuscules[3]->Rects().front().x(),
            minuscules[0]->Rects().front().x() + M.W(QStringLiteral("i.")) - M.W(QStringLiteral("iv.")));

  // A bullet is drawn between 7g and 8g, in the text colour.
  document = LireDocument(QStringLiteral("<ul type=\"square\"><li style=\"color:#0000FF\">carr&eacute;</li></ul>"));
  const TDessin dessin = Dessiner(*document, QSize(300, 100));
  THtmlContent* item = Noeuds(*document, I::hiLi).front();
  // The bullet's unit is a third of the text height, made odd so that it has a middle pixel. A
  // height of 14 gives 4, then 5: the bullet starts at x = 2 + 35 = 37 and its centre is sampled
  // at 39.
  int g = M.H() / 3;
  if (g % 2 == 0) ++g;
  EXPECT_EQ(item->Rects().front().x(), 2 + 7 * g);
  // TColor keeps blue in the high byte, so the HTML colour #0000FF is 0xFF0000 here.
  EXPECT_EQ(test::CouleurPixel(dessin.Image, 2 + 7 * g + g / 2, item->Rects().front().y() + g + g / 2),
            TColor(0xFF0000));
}

// The cells' rectangles of the first row.
std::vector<QRect> Cellules(const THtmlDocument& ADocument) {
  std::vector<QRect> rects;
  for (THtmlContent* cellule : Blocks(ADocument, B::hbTd))
    if (cellule->Parent() == Blocks(ADocument, B::hbTr).front()) rects.push_back(cellule->Rects().front());
  return rects;
}

TEST_F(DessinHtmlEssai, LesColonnesDesTablesSeReduisentALaZone) {
  const QString longue = QStringLiteral(
      "un texte assez long pour occuper toute la largeur de la zone et bien plus encore si on le laisse");
  // A narrow column keeps its width, the wide one takes the rest.
  auto document = LireDocument(QStringLiteral("<table><tr><td>ab</td><td>%1</td></tr></table>").arg(longue));
  Dessiner(*document, QSize(304, 600));
  std::vector<QRect> cellules = Cellules(*document);
  ASSERT_EQ(cellules.size(), 2u);
  // The natural width of a column is its text plus 6 pixels. A cell's rectangle is one pixel wider
  // than its column, because neighbours overlap on their common edge: the second cell starts at 2
  // + naturelle, on the last pixel column of the first. For the same reason the table's right edge
  // comes to 2 + 300 + 1 = 303.
  const int naturelle = M.W(QStringLiteral("ab")) + 6;
  EXPECT_EQ(cellules[0], QRect(2, 2, naturelle + 1, cellules[0].height()));
  EXPECT_EQ(cellules[1].x(), 2 + naturelle);
  EXPECT_EQ(Droite(cellules[1]), 2 + 300 + 1);
  // Two wide columns share the area.
  document = LireDocument(QStringLiteral("<table><tr><td>%1</td><td>%1</td></tr></table>").arg(longue));
  Dessiner(*document, QSize(304, 600));
  cellules = Cellules(*document);
  ASSERT_EQ(cellules.size(), 2u);
  // Each column gets half of the 300 pixels, 150, plus the common edge pixel. The second cell
  // therefore starts at 152.
  EXPECT_EQ(cellules[0].width(), 151);
  EXPECT_EQ(cellules[1].x(), 2 + 150);
  // Rows share their height; a row without cells takes none.
  document = LireDocument(QStringLiteral("<table><tr><td>a</td><td>b<br>c</td></tr><tr></tr><tr><td>d</td></tr></table>"));
  Dessiner(*document, QSize(304, 600));
  const std::vector<THtmlContent*> lignes = Blocks(*document, B::hbTr);
  ASSERT_EQ(lignes.size(), 3u);
  // A row's rectangle also includes the edge it shares with the next one, so an empty row has
  // height 1, not 0. The third row then starts on the last pixel line of the first: a first row at
  // y 2 with height 31 puts it at 32.
  EXPECT_EQ(lignes[1]->Rects().front().height(), 1);
  EXPECT_EQ(lignes[2]->Rects().front().y(), lignes[0]->Rects().front().y() + lignes[0]->Rects().front().height() - 1);
}

TEST_F(DessinHtmlEssai, LaLegendeEtLAlignementDesCellules) {
  const QString cellule = QStringLiteral("une cellule assez longue");
  auto document = LireDocument(
      QStringLiteral("<table border=\"1\"><caption>Titre</caption><tr><td>%1</td></tr></table>").arg(cellule));
  const TDessin dessin = Dessiner(*document, QSize(304, 200));
  THtmlContent* ligne = Blocks(*document, B::hbTr).front();
  // The caption takes one and a half text heights, rounded down: a height of 14 gives 21, so the
  // table's body starts at y = 23.
  const int hautCorps = 2 + int(M.H() * 1.5);
  EXPECT_EQ(ligne->Rects().front().y(), hautCorps);
  // The shared edge pixel is taken off before centring the caption over the table.
  const int largeurTable = ligne->Rects().front().width() - 1;
  EXPECT_EQ(Texte(*document, QStringLiteral("Titre"))->Rects().front().x(),
            2 + (largeurTable - M.W(QStringLiteral("Titre"))) / 2);
  // The double border: the outer frame 2 pixels outside the inner one.
  EXPECT_EQ(test::CouleurPixel(dessin.Image, 0, hautCorps + 3), clBlack);
  EXPECT_EQ(test::CouleurPixel(dessin.Image, 1, hautCorps + 3), clWhite);
  EXPECT_EQ(test::CouleurPixel(dessin.Image, 2, hautCorps + 3), clBlack);

  // A right-aligned single text ends 2 pixels before its cell's edge.
  document = LireDocument(QStringLiteral(
      "<table><tr><td>a</td><td>b</td><td style=\"text-align:right\">c</td></tr>"
      "<tr><td>a</td><td>b</td><td>plus long</td></tr></table>"));
  Dessiner(*document, QSize(304, 200));
  // The rectangle is copied because the vector it comes from is gone at the end of the statement.
  // The longer text in the second row widens this column, which gives the "c" room to move to the
  // right.
  const QRect troisieme = Cellules(*document)[2];
  // One pixel is taken off for the shared edge and two for the gap between text and edge.
  EXPECT_EQ(Droite(Texte(*document, QStringLiteral("c"))->Rects().front()), Droite(troisieme) - 1 - 2);
  // Centred.
  document = LireDocument(QStringLiteral(
      "<table style=\"text-align:center\"><tr><td>c</td></tr><tr><td>plus long</td></tr></table>"));
  Dessiner(*document, QSize(304, 200));
  // The column width without its shared edge, set by "plus long". Centring the "c" in it shows
  // that the alignment given on the table reaches its cells.
  const int colonne = Cellules(*document)[0].width() - 1;
  EXPECT_EQ(Texte(*document, QStringLiteral("c"))->Rects().front().x(),
            2 + (colonne - M.W(QStringLiteral("c"))) / 2);
}

TEST_F(DessinHtmlEssai, MesurerPuisDessinerALaTailleMesuree) {
  auto document = LireDocument(test::MessageHtmlEssai());
  Erreurs erreurs;
  QRect mesure;
  test::DessinerSurImage(QSize(10, 10), clWhite, [&](TCanvas& ACanvas) {
    ACanvas.Font() = PoliceDessin();
    // With doCalcSize the useful output is the returned rectangle. The height of 65535 leaves the
    // message room to unfold, and the 10 by 10 canvas has no bearing on the 600 pixel width used
    // for line breaks.
    mesure = document->Draw(ACanvas, QRect(0, 0, 600, 65535), {O::doCalcSize}, erreurs);
  });
  EXPECT_TRUE(erreurs.EstVide());
  EXPECT_GT(mesure.height(), 500);
  EXPECT_LE(mesure.width(), 600);
  // The measured height has to be just enough: drawing at that size must finish without error and
  // return the same height, which is compared further down.
  TDessin dessin = Dessiner(*document, QSize(600, mesure.height()));
  EXPECT_TRUE(dessin.Erreurs_.EstVide());
  // The caller's colours come back.
  test::DessinerSurImage(QSize(100, 100), clWhite, [&](TCanvas& ACanvas) {
    // Three different colours, so that restoring one into the place of another would show. They
    // are read back inside the callback, while the canvas is still alive.
    ACanvas.Font().SetColor(clRed);
    ACanvas.Brush().Color = clLime;
    ACanvas.Pen().Color = clBlue;
    document->Draw(ACanvas, QRect(0, 0, 100, 100), {}, erreurs);
    EXPECT_EQ(ACanvas.Font().Color(), clRed);
    EXPECT_EQ(ACanvas.Brush().Color, clLime);
    EXPECT_EQ(ACanvas.Pen().Color, clBlue);
  });
  // The message measured more than 500 pixels high at width 600, so it cannot finish in the 100 by
  // 100 area just drawn.
  EXPECT_TRUE(erreurs.Contient(THtmlDocument::TypeDrawError::deNotFinished));
  EXPECT_EQ(dessin.Resultat.height(), mesure.height());
  test::EnregistrerArtefact(dessin.Image, QStringLiteral("DessinHtml"), QStringLiteral("Message"));
  // Shorter: the drawing stops at a line, which is kept.
  dessin = Dessiner(*document, QSize(600, mesure.height() / 2));
  EXPECT_TRUE(dessin.Erreurs_.Contient(THtmlDocument::TypeDrawError::deNotFinished));
  EXPECT_GT(document->LastLine(), 1);
}

TEST_F(DessinHtmlEssai, LesCasesEtLesListesDeChoix) {
  // A checked box's mark in its background colour, else the text colour.
  const struct {
    const char* Html;
    TColor Centre;
  } cas[] = {
      {"<input type=\"checkbox\" value=\"1\" style=\"background-color:#FF0000\">", TColor(0x0000FF)},
      {"<input type=\"checkbox\" value=\"0\" style=\"background-color:#FF0000\">", clWhite},
      {"<input type=\"checkbox\" value=\"1\">", clBlack},
      {"<input type=\"radio\" value=\"1\" style=\"background-color:#00FF00\">", TColor(0x00FF00)},
  };
  for (const auto& c : cas) {
    auto document = LireDocument(QString::fromUtf8(c.Html));
    const TDessin dessin = Dessiner(*document, QSize(100, 40));
    const QRect boite = Noeuds(*document, I::hiInput).front()->Rects().front();
    EXPECT_EQ(test::CouleurPixel(dessin.Image, boite.center().x(), boite.center().y()), c.Centre) << c.Html;
    // The middle of the left side lies on the outline of a square and of a circle alike, so one
    // check serves both checkbox and radio. The outline stays black whatever the background-color.
    EXPECT_EQ(test::CouleurPixel(dessin.Image, boite.x(), boite.center().y()), clBlack) << c.Html;
  }
  // A select shows its first option until a choice.
  auto document = LireDocument(QStringLiteral("<select>Premier<txt>Second</select>"));
  // This picture, taken before a choice, is the reference. Choosing "Premier" explicitly must give
  // the same pixels, and choosing "Second" must change them. SetClearText takes effect at the next
  // drawing, without preparing the document again.
  const QImage avant = Dessiner(*document, QSize(200, 40)).Image;
  THtmlContent* choix = Noeuds(*document, I::hiSelect).front();
  ASSERT_EQ(choix->Rects().size(), 2u);
  choix->SetClearText(QStringLiteral("Premier"));
  EXPECT_EQ(Dessiner(*document, QSize(200, 40)).Image, avant);
  choix->SetClearText(QStringLiteral("Second"));
  EXPECT_NE(Dessiner(*document, QSize(200, 40)).Image, avant);
}

TEST_F(DessinHtmlEssai, LesEntreesGagnentSurLesNoeudsEnLignePuisLesBlocs) {
  auto document = LireDocument(QStringLiteral("<p><span>mot <input type=\"text\" value=\"v\"></span></p>"));
  // HitTest is checked against the rectangles of this layout, so the document is drawn first.
  Dessiner(*document, QSize(400, 100));
  THtmlContent* entree = Noeuds(*document, I::hiInput).front();
  THtmlContent* mot = Texte(*document, QStringLiteral("mot "));
  THtmlContent* bloc = Blocks(*document, B::hbP).front();
  // The first two points also lie inside the paragraph, yet the more specific node must be
  // returned. The third is to the right of the inline content but on the paragraph's line, so it
  // falls to the block. The fourth, on the picture's last pixel line, is below the content:
  // HitTest returns false and the node stays null.
  const struct {
    QPoint Point;
    THtmlContent* Noeud;
  } cas[] = {
      {entree->Rects().front().center(), entree},
      {mot->Rects().front().center(), mot},
      {QPoint(390, bloc->Rects().front().y() + 1), bloc},
      {QPoint(390, 99), nullptr},
  };
  for (const auto& c : cas) {
    // Reset for each point, so that a node found earlier cannot pass for the present result.
    THtmlContent* trouve = nullptr;
    EXPECT_EQ(document->HitTest(c.Point.x(), c.Point.y(), trouve), c.Noeud != nullptr);
    EXPECT_EQ(trouve, c.Noeud) << c.Point.x() << "," << c.Point.y();
  }
}

TEST_F(DessinHtmlEssai, PlancheDeDocuments) {
  test::TPlancheContact planche(QStringLiteral("DessinHtml"), 2);
  const struct {
    const char* Etat;
    const char* Html;
  } documents[] = {
      {"table", "<table border=\"1\" style=\"border-color:#000080\"><caption>Horaires</caption>"
                "<tr><th>Jour</th><th>Mati&egrave;re</th><th>Salle</th></tr>"
                "<tr><td>Lundi</td><td>Math&eacute;matiques</td><td style=\"text-align:right\">B12</td></tr>"
                "<tr><td>Mardi</td><td style=\"background-color:#FFE0E0\">Histoire</td><td>A3</td></tr></table>"},
      {"formulaire", "<fieldset><legend>Options</legend><input type=\"checkbox\" value=\"1\" "
                     "style=\"background-color:#008000\"> envoyer<br><input type=\"radio\" value=\"0\"> non<br>"
                     "Nom <input type=\"text\" value=\"Dupont\"><br><select>Lundi<txt>Mardi</select> "
                     "<input type=\"submit\" value=\"Valider\"></fieldset>"},
      {"listes", "<ol type=\"A\"><li>premier</li><li>second</li></ol><ul type=\"circle\"><li>rond</li></ul>"
                 "<ul type=\"square\"><li>carr&eacute;</li></ul><ol type=\"i\"><li>un</li><li>deux</li>"
                 "<li>trois</li><li>quatre</li></ol>"},
      {"styles", "H<sub>2</sub>O et x<sup>2</sup>, <i>italique</i>, <del>barr&eacute;</del>, <mark>marqu&eacute;</mark>"
                 "<hr><blockquote>une citation en retrait</blockquote><span style=\"border-color:#FF0000\">"
                 "un cadre qui passe sur deux lignes de texte</span>"},
  };
  for (const auto& d : documents) {
    auto document = LireDocument(QString::fromUtf8(d.Html));
    const TDessin dessin = Dessiner(*document, QSize(240, 240));
    // An empty error set also means that the document fits in 240 by 240, since a drawing cut
    // short reports deNotFinished. The appearance itself is not compared here: the pictures are
    // gathered on the sheet, and the test requires that saving it returns a non-empty result.
    EXPECT_TRUE(dessin.Erreurs_.EstVide()) << d.Etat;
    planche.Ajouter(QString::fromUtf8(d.Etat), dessin.Image);
  }
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("DessinHtml")).isEmpty());
}

}  // namespace
}  // namespace ks
