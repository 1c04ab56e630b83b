// The HTML subset of the screens' short formatted texts (messages, hints,
// explanations): a tree of nodes that know their tag, attributes, own font and
// colours and their place in the text, built by a forgiving one-pass scanner,
// and the font and colours a node inherits (GetStyle). The layout and the
// drawing are the HTML drawing's.
//
// The scanner (THtmlDocument::PrepareDocument), on HTMLString:
//  - the first comment ("<!--" to the first "-->" after it) is deleted, and
//    every CR, LF and TAB (removed, not made spaces: a line feed joins two
//    words); a later comment is an unknown tag, skipped to its first ">";
//  - the cursor steps over a character with its non-spacing marks, a
//    surrogate pair counting as one character;
//  - an opening tag (its name lower-cased, then looked up among the blocks,
//    then the inline kinds; an unknown one is skipped with its attributes):
//    a block goes to the last block still open (the document when none), an
//    inline node to the last node that can have children; "txt", "br",
//    "hr" and "input" are closed at once;
//  - a closing tag closes the last open node of its kind with its whole
//    subtree (none: ignored); after a list ("ul", "ol") a "br" is opened;
//  - the text between tags is a text node, its entities decoded with the
//    HTML 4.01 table (core/text/EntitesHtml.h) and decimal references; a text
//    that does not decode stays raw; spaces are kept;
//  - attributes: only values in double quotes (another character ends the
//    tag's attributes), the six of TypeAttributHtml; a style is a list of
//    "property:value" separated by ";" (nine properties, values
//    lower-cased); a name without a value absorbs the next one's;
//  - whatever the scan raises ends it: the nodes built so far stay.
// Any text gives a tree; the flat list holds exactly its nodes.
//
// Threads: the main thread; a document is used by one control at a time.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "impression/moteur/Canevas.h"
#include "impression/moteur/Couleurs.h"

namespace ks {

class TEntitesHtml;
class THtmlBlock;
class THtmlInLine;
class TMiseEnPageHtml;

enum class TypeHtmlBlock : uint8_t {
  hbDiv, hbP, hbTable, hbTr, hbTd, hbTh, hbHead, hbMeta, hbScript, hbLink, hbH1, hbH2, hbH3, hbH4, hbH5, hbH6,
  hbBlockquote, hbFieldSet
};
enum class TypeHtmlInLine : uint8_t {
  hiSpan, hiA, hiSub, hiSup, hiStrong, hiEm, hiUl, hiOl, hiLi, hiText, hiB, hiI, hiBr, hiHr, hiDel, hiIns, hiMark,
  hiDfn, hiCode, hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiInput, hiLegend, hiSelect, hiCaption
};
using TypeHtmlsBlock = TSet<TypeHtmlBlock, 0, 17>;
using TypeHtmlsInLine = TSet<TypeHtmlInLine, 0, 27>;

enum class TypeFontColorStyle : uint8_t { Bkg, Font, Frame };
using TColorsArray = std::array<TColor, 3>;
enum class TypeInputAttribute : uint8_t { Text, Submit, Button, Checkbox, Radio, Hidden };
enum class TypeBlockState : uint8_t { opened, closed };
enum class TypeVAlignment : uint8_t { vaNormal, vaAlignTop, vaAlignBottom };
enum class TypeHAlignment : uint8_t { haLeft, haRight, haCenter, haInherit };
enum class TypeOlAttribute : uint8_t { Numeric, ABCUpper, ABCLower, RomanUpper, RomanLower };
enum class TypeUlAttribute : uint8_t { Disc, Square, Circle };
enum class TypeBorder : uint8_t { tbNot, tbHide, tbShow, tbDebug };
// The attributes read, in their table's order: "id", "style", "href",
// "type", "value", "border".
enum class TypeAttributHtml : uint8_t { Id, Style, Href, Type, Value, Border };

// The tag names, in the order of their kinds.
QString NomBaliseBlock(TypeHtmlBlock AType);
QString NomBaliseInLine(TypeHtmlInLine AType);

// A node's effective font and colours (GetStyle).
struct TypeStyleHtml {
  QString Nom;
  int32_t Taille = 0;
  TFontStyles Styles;
  TColorsArray Couleurs{clNone, clNone, clNone};
  TypeOlAttribute Ol = TypeOlAttribute::Numeric;
  TypeUlAttribute Ul = TypeUlAttribute::Disc;
};

// The value of a CSS colour (already lower-cased): one of the 147 keywords
// of CSS and SVG, "#" or "x" and hexadecimal RRGGBB (three digits are a
// plain number), or a number; as a TColor ($BBGGRR). False when none.
bool LireCouleurHtml(const QString& AValeur, TColor& ACouleur);
// A size: a whole number (leading spaces, a sign, decimal or hexadecimal
// after "$", "x", "0x"); followed by "%", AHeritee × number / 100 rounded
// half to even; followed by "p" (px, pt), the number. False otherwise.
bool LireTailleHtml(const QString& AValeur, int32_t AHeritee, int32_t& ATaille);

class THtmlContent : public TObject {
  KS_CLASSE_DECLAREE(THtmlContent, TObject)
 public:
  THtmlContent();
  ~THtmlContent() override;
  THtmlContent(const THtmlContent&) = delete;
  THtmlContent& operator=(const THtmlContent&) = delete;

  // True while the node is open.
  virtual bool CanHaveChildren();
  // A frame colour with a frame shown.
  virtual bool HasFrame();
  // Stores one attribute: AValeur of AAttribut, for a style's property
  // APropriete (empty for the other attributes). Here: id and border.
  virtual void SetAttribute(const QString& APropriete, TypeAttributHtml AAttribut, const QString& AValeur);
  virtual QString TypeToString() = 0;
  // One line describing the node (the viewer's debugging window).
  virtual QString DebugLine(bool AParentTree) = 0;

  // A child of that kind with its defaults, appended to the children;
  // raises an Exception with an empty message when this node cannot have
  // one.
  THtmlInLine* AddInlineChild(TypeHtmlInLine AInLineType);

  THtmlContent* Parent() const { return FParent; }
  // Also copies the new parent's vertical placement and link.
  void SetParent(THtmlContent* AParent);
  const std::vector<std::unique_ptr<THtmlContent>>& ChildNodes() const { return FChildNodes; }
  TColor ColorBack() const { return FColors[0]; }
  TColor ColorFont() const { return FColors[1]; }
  TColor ColorFrame() const { return FColors[2]; }
  void SetColor(TypeFontColorStyle AStyle, TColor ACouleur) { FColors[uint8_t(AStyle)] = ACouleur; }
  const QString& ClearText() const { return FClearText; }
  void SetClearText(const QString& ATexte);
  const QString& URL() const { return FURL; }
  const QString& Id() const { return FId; }
  bool Updated() const { return FContentModified; }
  int32_t Line() const { return FCurrentLine; }
  void SetLine(int32_t ALigne) { FCurrentLine = ALigne; }
  std::vector<QRect>& Rects() { return FRects; }
  // The union of the node's rectangles; without any, of its children's zones.
  QRect ZoneRect() const;
  TypeBlockState State() const { return FState; }
  // Closes the node and its whole subtree.
  void Fermer();
  TypeVAlignment VAlign() const { return FVAlign; }
  TypeHAlignment HAlign() const { return FHAlign; }
  TypeOlAttribute OlAttribute() const { return FOlAttribute; }
  TypeUlAttribute UlAttribute() const { return FUlAttribute; }
  TypeBorder Border() const { return FBorder; }
  const QString& FontName() const { return ftName; }
  int32_t FontSize() const { return ftSize; }
  TFontStyles FontStyles() const { return ftStyles; }
  // The effective font and colours (see the .cpp).
  TypeStyleHtml GetStyle() const;

 protected:
  // Adds a child made by a subclass; raises as AddInlineChild.
  template <class T>
  T* Ajouter(std::unique_ptr<T> AEnfant);
  // A style's property, its value lower-cased (the nine of the table).
  void AppliquerStyle(const QString& APropriete, const QString& AValeur);

  THtmlContent* FParent = nullptr;
  QString FId;
  int32_t FCurrentLine = 0;
  TypeVAlignment FVAlign = TypeVAlignment::vaNormal;
  TypeHAlignment FHAlign = TypeHAlignment::haInherit;
  std::vector<QRect> FRects;
  std::vector<std::unique_ptr<THtmlContent>> FChildNodes;
  TypeBlockState FState = TypeBlockState::opened;
  TColorsArray FColors{clNone, clNone, clNone};
  TypeOlAttribute FOlAttribute = TypeOlAttribute::Numeric;
  TypeUlAttribute FUlAttribute = TypeUlAttribute::Disc;
  TypeInputAttribute FInputAttribute = TypeInputAttribute::Text;
  TypeBorder FBorder = TypeBorder::tbNot;
  bool FContentModified = false;
  QString FClearText;
  QString FURL;
  QString ftName;
  int32_t ftSize = 0;
  TFontStyles ftStyles;

  friend class THtmlDocument;
  friend class TMiseEnPageHtml;
};

class THtmlInLine : public THtmlContent {
  KS_CLASSE_DECLAREE(THtmlInLine, THtmlContent)
 public:
  explicit THtmlInLine(TypeHtmlInLine AType) : FInLineType(AType) {}
  bool CanHaveChildren() override;
  bool HasFrame() override;
  void SetAttribute(const QString& APropriete, TypeAttributHtml AAttribut, const QString& AValeur) override;
  QString TypeToString() override { return NomBaliseInLine(FInLineType); }
  QString DebugLine(bool AParentTree) override;
  TypeHtmlInLine InLineType() const { return FInLineType; }
  TypeInputAttribute InputType() const { return FInputAttribute; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool AValeur);
  // The kind's defaults (after SetParent).
  void AppliquerDefauts();

 private:
  TypeHtmlInLine FInLineType;
  bool FChecked = false;
};

class THtmlBlock : public THtmlContent {
  KS_CLASSE_DECLAREE(THtmlBlock, THtmlContent)
 public:
  explicit THtmlBlock(TypeHtmlBlock AType) : FBlockType(AType) {}
  bool HasFrame() override;
  void SetAttribute(const QString& APropriete, TypeAttributHtml AAttribut, const QString& AValeur) override;
  QString TypeToString() override { return NomBaliseBlock(FBlockType); }
  QString DebugLine(bool AParentTree) override;
  TypeHtmlBlock BlockType() const { return FBlockType; }
  // As AddInlineChild, a block.
  THtmlBlock* AddBlockChild(TypeHtmlBlock ABlockType);
  void AppliquerDefauts();

 private:
  TypeHtmlBlock FBlockType;
};

// A line break that needs more room than the area has (while drawing).
class ESizeException : public Exception {
  KS_CLASSE_DECLAREE(ESizeException, Exception)
 public:
  ESizeException();
};

// The line height asked before any node's style was applied.
class EContentException : public Exception {
  KS_CLASSE_DECLAREE(EContentException, Exception)
 public:
  EContentException();
};

class THtmlDocument : public THtmlBlock {
  KS_CLASSE_DECLAREE(THtmlDocument, THtmlBlock)
 public:
  // How Draw works (DessinHtml.cpp has the layout's rules):
  //  - doNextPage: drawing resumes at the line where the last call stopped;
  //  - doCalcSize: measures only (no bottom limit, nothing drawn);
  //  - doStoreSize: with doCalcSize, later drawings use the measured area;
  //  - doCanvasFontSize: the canvas's font size everywhere;
  //  - doCompactMode: no blank lines (breaks only off the line's start).
  enum class TypeDrawOption : uint8_t { doNextPage, doCalcSize, doStoreSize, doCanvasFontSize, doCompactMode };
  using TypeDrawOptions = TSet<TypeDrawOption, 0, 4>;
  enum class TypeDrawError : uint8_t { deNotFinished };
  using TypeDrawErrors = TSet<TypeDrawError, 0, 0>;

  THtmlDocument();
  ~THtmlDocument() override;

  QString TypeToString() override { return QStringLiteral("html"); }
  const QString& HTMLString() const { return FHTMLString; }
  // Clears the tree, then keeps the text (parsed by PrepareDocument).
  void SetHTMLString(const QString& ATexte);
  // Rebuilds the tree from HTMLString; DocumentReady.
  bool PrepareDocument();
  bool DocumentReady() const { return !FFlatChildNodes.empty(); }
  // Every node of the tree in creation order, the document excluded.
  const std::vector<THtmlContent*>& FlatChildNodes() const { return FFlatChildNodes; }

  static bool TestBlockType(const THtmlContent* ANoeud, TypeHtmlsBlock ATypes);
  static bool TestInLineType(const THtmlContent* ANoeud, TypeHtmlsInLine ATypes);

  // Lays the document out in ARect of ACanvas and draws it (or measures it,
  // doCalcSize); answers the rectangle used: ARect's left and top, the
  // rightmost pen position + 2, the last line's bottom + 2. AErrors holds
  // deNotFinished when the content did not fit. The canvas's font, brush
  // and pen colours are given back, also when an exception passes.
  QRect Draw(TCanvas& ACanvas, const QRect& ARect, TypeDrawOptions AOptions, TypeDrawErrors& AErrors);
  // The node under (AX, AY) in the last layout: inputs and selects first,
  // then inline nodes, then blocks (by their first rectangle), each pass
  // from the last node to the first.
  bool HitTest(int AX, int AY, THtmlContent*& AHtmlContent) const;
  const QRect& StoredRect() const { return FStoredRect; }
  int32_t LastLine() const { return FLastLine; }

 private:
  friend class TMiseEnPageHtml;

  void Vider();
  void AjouterTexte(const QString& ATexte);
  THtmlContent* OuvrirBalise(const QString& ANom);
  void FermerBalise(const QString& ANom);
  THtmlContent* DernierOuvert(bool ABlocsSeulement) const;

  QString FHTMLString;
  std::vector<THtmlContent*> FFlatChildNodes;
  std::unique_ptr<TEntitesHtml> FEntitesHtml;

  // The layout's state during one Draw.
  int32_t FCurrH = 0;        // height of "M" in the font applied last
  int32_t FLineSize = 0;     // height of the current line so far (0 after a break)
  THtmlContent* FCurrContent = nullptr;  // node whose style was applied last
  int32_t FLiCounter = 0;    // last item number of the current ordered list
  bool FOlSequence = false;  // the current list is ordered
  int32_t FLastLine = 0;     // line drawing resumes from (doNextPage); 0 from the start
  int32_t FLigne = 1;        // the line counter
  TypeDrawOptions FDrawOptions;
  QRect FStoredRect;         // area measured with doStoreSize; empty when none
  TCanvas* FCanvas = nullptr;
};

}  // namespace ks
