/*
 * Checks the HTML subset's scanner and the styles it yields, from short markup to the finished
 * tree. Most tests go through Lire, which hands the text to a document and has it parsed; Arbre
 * then turns the tree into one line that can be compared with an expected string, while Noeuds
 * flattens it for a count against the document's own flat list. The other tests build nodes or
 * rectangles by hand, or call the size and colour readers directly. Node pointers come from the
 * document, so it has to outlive them.
 */
#include "ecran/html/DocumentHtml.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/objects/Exception.h"

namespace ks {
namespace {

using I = TypeHtmlInLine;
using B = TypeHtmlBlock;
using F = TFontStyle;

// The tree as text: each node its tag, a text node its text in quotes,
// children between brackets.
QString Arbre(const THtmlContent& ANoeud) {
  // Recursive: a node's children are rendered first and then wrapped in its brackets, so
  // "<p><b>dans</b></p>" gives p[b["dans"]]. The root itself is not written, and a tree without
  // nodes gives the empty string.
  QStringList enfants;
  for (const auto& enfant : ANoeud.ChildNodes()) {
    auto* inLine = dynamic_cast<const THtmlInLine*>(enfant.get());
    enfants << (inLine && inLine->InLineType() == I::hiText
                    ? QStringLiteral("\"%1\"").arg(enfant->ClearText())
                    : const_cast<THtmlContent*>(enfant.get())->TypeToString() +
                          (enfant->ChildNodes().empty() ? QString() : QStringLiteral("[%1]").arg(Arbre(*enfant))));
  }
  return enfants.join(u' ');
}

// Every node of the tree, the root excluded, in document order.
void Noeuds(const THtmlContent& ANoeud, std::vector<const THtmlContent*>& ANoeuds) {
  // A node is pushed before its descendants, which makes the result a pre-order walk. The vector
  // is appended to, not cleared, because the recursion shares it.
  for (const auto& enfant : ANoeud.ChildNodes()) {
    ANoeuds.push_back(enfant.get());
    Noeuds(*enfant, ANoeuds);
  }
}

// SetHTMLString has to come first: it empties the tree, and PrepareDocument then builds it from
// the stored text. The caller owns the document and must keep it as long as it uses its nodes.
std::unique_ptr<THtmlDocument> Lire(const QString& ATexte) {
  auto document = std::make_unique<THtmlDocument>();
  document->SetHTMLString(ATexte);
  document->PrepareDocument();
  return document;
}

// The cases fix how the scanner treats irregular markup. Line breaks and tabs vanish without
// leaving a space, an unknown tag is dropped but its text stays, and a stray "</p>" still cuts the
// text in two. Closing a p also closes the b left open in it, as "apres" lands beside the p. A
// closed list is followed by a br of the scanner's own.
TEST(DocumentHtml, LArbreDuTexte) {
  const struct {
    const char* Html;
    const char* Arbre;
  } cas[] = {
      {"un <b>gras</b> fin", "\"un \" b[\"gras\"] \" fin\""},
      {"<B>Haut</B><P>x</P>", "b[\"Haut\"] p[\"x\"]"},
      {"deux\nmots", "\"deuxmots\""},
      {"a\r\n\tb", "\"ab\""},
      {"x &amp; y", "\"x & y\""},
      {"caf&#233;", "\"café\""},
      {"a & b", "\"a & b\""},
      {"&eacute; & plus", "\"&eacute; & plus\""},
      {"<!-- un --><!-- deux -->x", "\"x\""},
      {"<!-- un -->a<!-- deux -->b", "\"a\" \"b\""},
      {"a</p>b", "\"a\" \"b\""},
      {"<p><b>dans</b></p>", "p[b[\"dans\"]]"},
      {"<p><b>gras</p>apres", "p[b[\"gras\"]] \"apres\""},
      {"a<br>b<br/>c<br />d", "\"a\" br \"b\" br \"c\" br \"d\""},
      {"<ul><li>un</li></ul>fin", "ul[li[\"un\"]] br \"fin\""},
      {"<inconnu x=\"1\">t</inconnu>", "\"t\""},
      {"<txt>a", "\"\" \"a\""},
      {"<b>un", "b[\"un\"]"},
      {"<span>  </span>", "span[\"  \"]"},
      {"<div><span>a<div>b", "div[span[\"a\"] div[\"b\"]]"},
      {"<", ""},
      {"a<b", "\"a\""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Html);
    const auto document = Lire(QString::fromUtf8(c.Html));
    EXPECT_EQ(Arbre(*document), QString::fromUtf8(c.Arbre));
    // The flat list holds exactly the tree's nodes, in creation order
    // (which is the document's order here).
    std::vector<const THtmlContent*> noeuds;
    Noeuds(*document, noeuds);
    EXPECT_EQ(noeuds.size(), document->FlatChildNodes().size());
    // Ready means that at least one node exists: "<" produces none, so the document is not ready,
    // whereas "<b>un" is, despite the missing end tag.
    EXPECT_EQ(document->DocumentReady(), !noeuds.empty());
  }
}

// The node's attributes, as the scanner leaves them.
TEST(DocumentHtml, LesAttributs) {
  // Three forms of link: a target starting with "#" is grey, another one blue, and the
  // single-quoted one has no URL and so keeps clNone.
  auto document = Lire(QStringLiteral("<a href=\"#ici\">x</a><a href=\"http://l\">y</a><a href='http://l'>z</a>"));
  ASSERT_EQ(document->ChildNodes().size(), 3u);
  const THtmlContent& interne = *document->ChildNodes()[0];
  EXPECT_EQ(interne.URL(), "#ici");
  EXPECT_EQ(interne.ColorFont(), clGrayText);
  EXPECT_EQ(interne.FontStyles(), TFontStyles{F::fsUnderline});
  // The text inside carries the link.
  EXPECT_EQ(interne.ChildNodes()[0]->URL(), "#ici");
  EXPECT_EQ(document->ChildNodes()[1]->ColorFont(), clBlue);
  // Single quotes: no attribute at all.
  EXPECT_TRUE(document->ChildNodes()[2]->URL().isEmpty());
  EXPECT_EQ(document->ChildNodes()[2]->ColorFont(), clNone);

  // Assigning the new document destroys the first one, so the reference "interne" must not be used
  // from here on.
  document = Lire(QStringLiteral("<span id=\"s1\" border=\"2\" style=\"border-color:red\">x</span>"
                                 "<span checked id=\"s2\">y</span>"
                                 "<ol type=\"A\"><li>a</li></ol><ol type=\"a\"></ol><ul type=\"Square\"></ul>"
                                 "<input type=\"checkbox\" value=\"1\"><input value=\"texte\">"));
  // The indexes count the br that follows a closed list. The spans are 0 and 1, the lists 2, 4 and
  // 6 with a br at 3, 5 and 7, and the inputs 8 and 9.
  const auto& enfants = document->ChildNodes();
  EXPECT_EQ(enfants[0]->Id(), "s1");
  EXPECT_EQ(enfants[0]->Border(), TypeBorder::tbShow);
  EXPECT_TRUE(enfants[0]->HasFrame());
  EXPECT_TRUE(enfants[1]->Id().isEmpty()) << "a name without value absorbs the next one";
  EXPECT_EQ(enfants[2]->OlAttribute(), TypeOlAttribute::ABCUpper);
  EXPECT_EQ(enfants[4]->OlAttribute(), TypeOlAttribute::ABCLower) << "values are case-sensitive";
  // "Square" with a capital S is not recognised either, which leaves the list with Disc.
  EXPECT_EQ(enfants[6]->UlAttribute(), TypeUlAttribute::Disc);
  auto* coche = dynamic_cast<THtmlInLine*>(enfants[8].get());
  // Fatal, as the next checks dereference the pointer.
  ASSERT_TRUE(coche);
  EXPECT_EQ(coche->InputType(), TypeInputAttribute::Checkbox);
  // For a checkbox the value "1" means checked; for the input without a type below, the value
  // becomes its text.
  EXPECT_TRUE(coche->Checked());
  EXPECT_EQ(enfants[9]->ClearText(), "texte");
  // An input is closed as soon as it is read, without an end tag, so what follows becomes its
  // sibling.
  EXPECT_EQ(enfants[9]->State(), TypeBlockState::closed);
}

// The effective style of the first text node under the markup.
TEST(DocumentHtml, LeStyleEffectif) {
  const auto texte = [](const THtmlDocument& ADocument) -> const THtmlContent* {
    // The flat list is in creation order, so the first match is the first text of the markup. Null
    // when the document holds no text.
    for (const THtmlContent* noeud : ADocument.FlatChildNodes())
      if (THtmlDocument::TestInLineType(noeud, {I::hiText})) return noeud;
    return nullptr;
  };
  // Couleurs[0] is the background and Couleurs[1] the text. An unknown colour name gives black for
  // the text and white for the background, while "color :red", with its space, sets nothing. In
  // the h3, whose size is 12, 150% gives 18 and the unreadable "2em" leaves 12. "#abc" is read as
  // the number 0x000ABC, not as doubled digits; swapping red and blue makes it 0xBC0A00.
  const struct {
    const char* Html;
    std::function<bool(const TypeStyleHtml&)> Attendu;
  } cas[] = {
      {"<span style=\"color:red;font-weight:700\">x</span>",
       [](const TypeStyleHtml& s) { return s.Couleurs[1] == clRed && s.Styles.Contient(F::fsBold); }},
      {"<b><span style=\"font-weight:400\">x</span></b>",
       [](const TypeStyleHtml& s) { return s.Styles.Contient(F::fsBold); }},
      {"<span style=\"color :red\">x</span>", [](const TypeStyleHtml& s) { return s.Couleurs[1] == clNone; }},
      {"<span style=\"color:nimporte\">x</span>", [](const TypeStyleHtml& s) { return s.Couleurs[1] == clBlack; }},
      {"<span style=\"background-color:?\">x</span>", [](const TypeStyleHtml& s) { return s.Couleurs[0] == clWhite; }},
      {"<span style=\"font-size:12px\">x</span>", [](const TypeStyleHtml& s) { return s.Taille == 12; }},
      {"<h3><span style=\"font-size:150%\">x</span></h3>", [](const TypeStyleHtml& s) { return s.Taille == 18; }},
      {"<h3><span style=\"font-size:2em\">x</span></h3>", [](const TypeStyleHtml& s) { return s.Taille == 12; }},
      {"<span style=\"color:#abc\">x</span>", [](const TypeStyleHtml& s) { return s.Couleurs[1] == 0xBC0A00; }},
      {"<span style=\"color:#102030\">x</span>", [](const TypeStyleHtml& s) { return s.Couleurs[1] == 0x302010; }},
      {"<span style=\"color:CornflowerBlue\">x</span>",
       [](const TypeStyleHtml& s) { return s.Couleurs[1] == 0xED9564; }},
      {"<span style=\"color:lightgoldenrodyellow\">x</span>",
       [](const TypeStyleHtml& s) { return s.Couleurs[1] == 0xD2FAFA; }},
      {"<span style=\"color:transparent\">x</span>", [](const TypeStyleHtml& s) { return s.Couleurs[1] == clBlack; }},
      {"<ol type=\"I\"><li>x</li></ol>", [](const TypeStyleHtml& s) { return s.Ol == TypeOlAttribute::RomanUpper; }},
      {"<h1><sub><sub>x</sub></sub></h1>", [](const TypeStyleHtml& s) { return s.Taille == 10; }},
      {"<table><tr><th>x</th></tr></table>",
       [](const TypeStyleHtml& s) { return s.Styles.Contient(F::fsBold) && s.Couleurs[0] == cl3DLight; }},
      {"<p style=\"font-family:'Liberation Sans',serif\">x</p>",
       [](const TypeStyleHtml& s) { return s.Nom == "'liberation sans'"; }},
      {"<code><i>x</i></code>",
       [](const TypeStyleHtml& s) { return s.Nom == "Courier" && s.Styles.Contient(F::fsItalic); }},
      {"<h2><span style=\"font-size:smaller\">x</span></h2>", [](const TypeStyleHtml& s) { return s.Taille == 12; }},
      {"<span style=\"text-decoration:line-through;font-style:italic\">x</span>",
       [](const TypeStyleHtml& s) { return s.Styles == TFontStyles{F::fsItalic, F::fsStrikeOut}; }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Html);
    const auto document = Lire(QString::fromUtf8(c.Html));
    const THtmlContent* noeud = texte(*document);
    // Without a text node the next line would dereference null; the assertion ends the whole test,
    // not just this case.
    ASSERT_TRUE(noeud);
    EXPECT_TRUE(c.Attendu(noeud->GetStyle()));
  }
  // "font-weight: 400" removes the bold of the span itself, not the b's
  // above it (the styles add up): the inherited bold stays.
  const auto document = Lire(QStringLiteral("<b><span style=\"font-weight:400\">x</span></b>"));
  EXPECT_FALSE(document->ChildNodes()[0]->ChildNodes()[0]->FontStyles().Contient(F::fsBold));
}

TEST(DocumentHtml, LesTaillesEtLesCouleurs) {
  // Heritee matters for percentages alone. Halves go to the even neighbour: 125% of 10 is 12.5 and
  // gives 12, 135% of 10 is 13.5 and gives 14. "$" and "0x" introduce hexadecimal, so "$10" is 16,
  // and a negative size is accepted as it stands.
  const struct {
    const char* Texte;
    int32_t Heritee;
    bool Lue;
    int32_t Taille;
  } tailles[] = {{"12", 0, true, 12},   {" 12px", 0, true, 12}, {"12pt", 0, true, 12}, {"150%", 12, true, 18},
                 {"125%", 10, true, 12}, {"135%", 10, true, 14}, {"$10", 0, true, 16}, {"0x10", 0, true, 16},
                 {"2em", 12, false, 0},  {"", 12, false, 0},     {"-3", 0, true, -3}};
  for (const auto& c : tailles) {
    SCOPED_TRACE(c.Texte);
    int32_t taille = 0;
    EXPECT_EQ(LireTailleHtml(QString::fromLatin1(c.Texte), c.Heritee, taille), c.Lue);
    // The size is compared only after a successful read; nothing is required of it when the reader
    // returns false.
    if (c.Lue) EXPECT_EQ(taille, c.Taille);
  }
  TColor couleur = 0;
  // RRGGBB, the TColor's red and blue swapped.
  EXPECT_TRUE(LireCouleurHtml(QStringLiteral("xff0000"), couleur));
  EXPECT_EQ(couleur, clRed);
  EXPECT_TRUE(LireCouleurHtml(QStringLiteral("255"), couleur));
  // Decimal 255 is 0x0000FF, whose low byte is the blue of RRGGBB.
  EXPECT_EQ(couleur, clBlue);
  EXPECT_FALSE(LireCouleurHtml(QStringLiteral("#zz"), couleur));
  EXPECT_FALSE(LireCouleurHtml(QStringLiteral("rgb(1,2,3)"), couleur));
}

TEST(DocumentHtml, UnNoeudFermeNeRecoitRien) {
  THtmlDocument document;
  // A text node is created unable to take children, whereas the p below refuses them only once
  // Fermer has been called. Both pointers belong to the document's tree and are void after
  // SetHTMLString.
  THtmlInLine* texte = document.AddInlineChild(I::hiText);
  EXPECT_FALSE(texte->CanHaveChildren());
  EXPECT_THROW(texte->AddInlineChild(I::hiB), Exception);
  THtmlBlock* p = document.AddBlockChild(B::hbP);
  p->Fermer();
  EXPECT_THROW(p->AddBlockChild(B::hbDiv), Exception);
  // Writing the text clears the tree.
  document.SetHTMLString(QStringLiteral("x"));
  // The text is merely stored at this point; nodes appear when PrepareDocument runs.
  EXPECT_TRUE(document.ChildNodes().empty());
  EXPECT_TRUE(document.PrepareDocument());
}

TEST(DocumentHtml, LaZoneDesEnfants) {
  const auto document = Lire(QStringLiteral("<p><b>a</b><i>b</i></p>"));
  THtmlContent& p = *document->ChildNodes()[0];
  // The rectangles are set by hand, so no drawing is needed.
  p.ChildNodes()[0]->Rects() = {QRect(0, 0, 10, 10)};
  p.ChildNodes()[1]->Rects() = {QRect(20, 5, 10, 10), QRect(0, 20, 5, 5)};
  // With no rectangle of its own, p takes the union of its children's: the right edge is 20 + 10 =
  // 30, the bottom edge 20 + 5 = 25.
  EXPECT_EQ(p.ZoneRect(), QRect(0, 0, 30, 25));
  p.Rects() = {QRect(1, 1, 2, 2)};
  // Once p has a rectangle, it wins and the children no longer count.
  EXPECT_EQ(p.ZoneRect(), QRect(1, 1, 2, 2));
}

}  // namespace
}  // namespace ks
