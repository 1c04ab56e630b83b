/*
 * Turns a string of simple HTML into a tree of nodes and answers the font, colours and list kinds
 * in force at a node. PrepareDocument cuts the string into texts and tags; OuvrirBalise and
 * AjouterTexte append a node under the last one that accepts it, LireAttributs fills it in, and
 * FermerBalise closes it with its subtree. The tree owns the nodes, while a flat list of raw
 * pointers keeps them in creation order and serves to find the last open one. Font settings are
 * stored per node as written, and GetStyle merges them with the ancestors' on demand.
 */
#include "ecran/html/DocumentHtml.h"

#include <QColor>

#include "core/objects/Exception.h"
#include "core/text/EntitesHtml.h"

namespace ks {

KS_CLASSE_DEFINIE(THtmlContent)
KS_CLASSE_DEFINIE(THtmlInLine)
KS_CLASSE_DEFINIE(THtmlBlock)
KS_CLASSE_DEFINIE(THtmlDocument)

namespace {

// The position of a name is the value of its enumerator, in both directions: Indice's result is
// cast to the enum, and NomBaliseBlock indexes with it. A new kind goes at the same place in both
// lists.
constexpr const char16_t* cNomsBlocks[] = {u"div", u"p",  u"table", u"tr", u"td", u"th", u"head", u"meta", u"script",
                                           u"link", u"h1", u"h2",   u"h3", u"h4", u"h5", u"h6",   u"blockquote",
                                           u"fieldset"};
constexpr const char16_t* cNomsInLine[] = {u"span", u"a",    u"sub",  u"sup",  u"strong", u"em",    u"ul",
                                           u"ol",   u"li",   u"txt",  u"b",    u"i",      u"br",    u"hr",
                                           u"del",  u"ins",  u"mark", u"dfn",  u"code",   u"cite",  u"var",
                                           u"kbd",  u"samp", u"address", u"input", u"legend", u"select", u"caption"};
// These checks catch a missing or extra name, not two names swapped.
static_assert(std::size(cNomsBlocks) == size_t(TypeHtmlBlock::hbFieldSet) + 1);
static_assert(std::size(cNomsInLine) == size_t(TypeHtmlInLine::hiCaption) + 1);
// Same rule as the tag tables, but without a size check: the index found here is cast to
// TypeAttributHtml.
constexpr const char16_t* cNomsAttributs[] = {u"id", u"style", u"href", u"type", u"value", u"border"};

using F = TFontStyle;
using I = TypeHtmlInLine;
using B = TypeHtmlBlock;

// Only adds styles, so a style excluded on a node still comes back when one of its ancestors has
// it.
void Unir(TFontStyles& AStyles, TFontStyles AAutres) {
  for (F style : {F::fsBold, F::fsItalic, F::fsUnderline, F::fsStrikeOut})
    if (AAutres.Contient(style)) AStyles.Inclure(style);
}

// ASCII letters lower-cased (tag and attribute names).
QString MinusculesAscii(const QString& ATexte) {
  QString resultat = ATexte;
  for (QChar& c : resultat)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return resultat;
}

// The comparison is case-sensitive, so tag and attribute names go through MinusculesAscii first.
// Callers must test for -1 before casting the result to an enum.
template <size_t N>
int Indice(const char16_t* const (&ANoms)[N], const QString& ANom) {
  for (size_t i = 0; i < N; ++i)
    if (ANom == QStringView(ANoms[i])) return int(i);
  return -1;
}

// A whole number as the platform's conversion reads one: leading spaces, a
// sign, decimal digits or hexadecimal after "$", "x" or "0x". AFin: where
// the digits end. False without digits (or beyond 32 bits).
bool LireEntier(const QString& ATexte, int64_t& AValeur, qsizetype& AFin) {
  qsizetype i = 0;
  const qsizetype n = ATexte.size();
  while (i < n && ATexte[i] == u' ') ++i;
  bool negatif = false;
  if (i < n && (ATexte[i] == u'-' || ATexte[i] == u'+')) negatif = ATexte[i++] == u'-';
  int base = 10;
  if (i < n && (ATexte[i] == u'$' || ATexte[i] == u'x' || ATexte[i] == u'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && ATexte[i] == u'0' && (ATexte[i + 1] == u'x' || ATexte[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  const qsizetype debut = i;
  int64_t valeur = 0;
  while (i < n) {
    // The test below 128 keeps out the digits of other scripts, which isDigit also accepts and for
    // which subtracting '0' would give a wrong value.
    const int chiffre = QChar(ATexte[i]).isDigit() && ATexte[i].unicode() < 128 ? ATexte[i].unicode() - u'0'
                        : base == 16 && ATexte[i] >= u'a' && ATexte[i] <= u'f' ? ATexte[i].unicode() - u'a' + 10
                        : base == 16 && ATexte[i] >= u'A' && ATexte[i] <= u'F' ? ATexte[i].unicode() - u'A' + 10
                                                                               : -1;
    if (chiffre < 0) break;
    valeur = valeur * base + chiffre;
    // Testing at each digit keeps the 64-bit product from overflowing however long the text is.
    // The limit applies to the magnitude, before the sign.
    if (valeur > 0xFFFFFFFFll) return false;
    ++i;
  }
  // A lone sign or a bare prefix such as "$" or "0x" ends here, with AValeur and AFin untouched.
  if (i == debut) return false;
  AValeur = negatif ? -valeur : valeur;
  AFin = i;
  return true;
}

// 0xRRGGBB as a TColor ($BBGGRR), its high byte cleared.
TColor CouleurDepuisRgb(uint32_t ARgb) {
  // Swaps the red and blue bytes: 0xFF8000 becomes 0x0080FF.
  return TColor(((ARgb & 0xFF) << 16) | (ARgb & 0xFF00) | ((ARgb >> 16) & 0xFF));
}

bool EstInLine(const THtmlContent* ANoeud, I AType) {
  auto* inLine = dynamic_cast<const THtmlInLine*>(ANoeud);
  return inLine && inLine->InLineType() == AType;
}

}  // namespace

QString NomBaliseBlock(TypeHtmlBlock AType) { return QString::fromUtf16(cNomsBlocks[uint8_t(AType)]); }
QString NomBaliseInLine(TypeHtmlInLine AType) { return QString::fromUtf16(cNomsInLine[uint8_t(AType)]); }

bool LireCouleurHtml(const QString& AValeur, TColor& ACouleur) {
  if (AValeur.isEmpty()) return false;
  const QChar premier = AValeur[0];
  // Tested before the letters, since "x" would otherwise be taken for the start of a colour name.
  // Short forms are not expanded: "#f00" is the number 0x000F00, a very dark green.
  if (premier == u'#' || premier == u'x') {
    bool ok = false;
    const uint32_t rgb = AValeur.mid(1).toUInt(&ok, 16);
    if (!ok) return false;
    ACouleur = CouleurDepuisRgb(rgb);
    return true;
  }
  // "transparent" is refused explicitly because Qt knows it as black with a zero alpha, and
  // dropping the alpha below would make it plain black.
  if (premier.isLetter()) {
    // The keywords of CSS and SVG, which are the names Qt knows.
    if (AValeur.compare(QStringLiteral("transparent"), Qt::CaseInsensitive) == 0) return false;
    // Lets only plain ASCII words reach QColor, so that no other notation it may understand is
    // accepted by accident.
    for (QChar c : AValeur)
      if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z')) return false;
    const QColor couleur = QColor::fromString(AValeur);
    if (!couleur.isValid()) return false;
    ACouleur = CouleurDepuisRgb(couleur.rgb() & 0xFFFFFF);
    return true;
  }
  int64_t valeur = 0;
  qsizetype fin = 0;
  // The whole value must be the number, unlike a size, which may carry a unit. The number is read
  // as RRGGBB even in decimal: 255 is 0x0000FF, blue, stored as 0xFF0000.
  if (!LireEntier(AValeur, valeur, fin) || fin != AValeur.size()) return false;
  ACouleur = CouleurDepuisRgb(uint32_t(valeur));
  return true;
}

bool LireTailleHtml(const QString& AValeur, int32_t AHeritee, int32_t& ATaille) {
  int64_t valeur = 0;
  qsizetype fin = 0;
  if (!LireEntier(AValeur, valeur, fin)) return false;
  // Only the first character after the digits is looked at, so "12px" and "12pt" both give 12,
  // while "12em" and "12 px" are refused.
  if (fin == AValeur.size() || AValeur[fin] == u'p') {
    ATaille = int32_t(valeur);
    return true;
  }
  if (AValeur[fin] != u'%') return false;
  // The inherited size × number / 100, halves to even.
  const int64_t produit = int64_t(AHeritee) * valeur;
  // 9 at 150% is 1350, so 13 remainder 50, and the odd 13 goes up to 14; 11 at 150% is 1650, so 16
  // remainder 50, and the even 16 stays.
  int64_t quotient = produit / 100;
  int64_t reste = produit % 100;
  // C++ division truncates towards zero, so a negative product leaves a negative remainder. Moving
  // it into 0 to 99 lets the same rounding test serve both signs: -1650 becomes -17 remainder 50,
  // then -16.
  if (reste < 0) {
    reste += 100;
    --quotient;
  }
  if (reste > 50 || (reste == 50 && quotient % 2 != 0)) ++quotient;
  ATaille = int32_t(quotient);
  return true;
}

// ---------------------------------------------------------------- nodes

THtmlContent::THtmlContent() = default;
THtmlContent::~THtmlContent() = default;

bool THtmlContent::CanHaveChildren() { return FState == TypeBlockState::opened; }

bool THtmlContent::HasFrame() {
  // Both the colour and the border are the node's own, not inherited. The border attribute sets
  // only FBorder and so needs a colour from elsewhere, whereas the border-color property sets
  // both.
  return ColorFrame() != clNone && (FBorder == TypeBorder::tbShow || FBorder == TypeBorder::tbDebug);
}

void THtmlContent::SetAttribute(const QString&, TypeAttributHtml AAttribut, const QString& AValeur) {
  if (AAttribut == TypeAttributHtml::Id) {
    FId = AValeur;
  } else if (AAttribut == TypeAttributHtml::Border) {
    int32_t taille = 0;
    // A percentage is taken of the font size in force. Zero, a negative number or an unreadable
    // value leaves FBorder as it was.
    if (LireTailleHtml(AValeur, GetStyle().Taille, taille) && taille > 0) FBorder = TypeBorder::tbShow;
  }
}

// The copies are taken once: a later change to the parent's link or placement does not reach
// existing children. This does not add the node to the parent's list; Ajouter does that.
void THtmlContent::SetParent(THtmlContent* AParent) {
  FParent = AParent;
  if (AParent) {
    FVAlign = AParent->FVAlign;
    FURL = AParent->FURL;
  }
}

void THtmlContent::SetClearText(const QString& ATexte) {
  FClearText = ATexte;
  // The scanner writes FClearText directly, so Updated() stays false for parsed text and turns
  // true only after a change made through a setter.
  FContentModified = true;
}

QRect THtmlContent::ZoneRect() const {
  QRect zone;
  // Own rectangles win outright: the children are not visited once there is one. The union starts
  // from a null rectangle, which united() ignores.
  if (!FRects.empty()) {
    for (const QRect& rect : FRects) zone = zone.united(rect);
    return zone;
  }
  for (const auto& enfant : FChildNodes) {
    const QRect sienne = enfant->ZoneRect();
    if (!sienne.isEmpty()) zone = zone.united(sienne);
  }
  return zone;
}

void THtmlContent::Fermer() {
  FState = TypeBlockState::closed;
  // Descendants left open must close too, or DernierOuvert would go on placing new nodes inside a
  // subtree that has ended.
  for (const auto& enfant : FChildNodes) enfant->Fermer();
}

// AppliquerDefauts is not virtual and is called through T, so T must be the node's concrete class
// for its own defaults to apply.
template <class T>
T* THtmlContent::Ajouter(std::unique_ptr<T> AEnfant) {
  // Checked before anything is linked: on the exception the unique_ptr frees the child and this
  // node is unchanged.
  if (!CanHaveChildren()) throw Exception(QString());
  // The parent comes first because SetParent copies its vertical placement, which the defaults of
  // sub and sup must then replace.
  AEnfant->SetParent(this);
  AEnfant->AppliquerDefauts();
  T* enfant = AEnfant.get();
  FChildNodes.push_back(std::move(AEnfant));
  return enfant;
}

THtmlInLine* THtmlContent::AddInlineChild(TypeHtmlInLine AInLineType) {
  return Ajouter(std::make_unique<THtmlInLine>(AInLineType));
}

// From the node's own settings up to the root, nearest first: the first
// size, the union of the styles, the first name, the first colour of each
// kind, a list kind inherited while the node's own is the first value; each
// sub or sup ancestor takes 3 points off, a th ancestor makes the text bold.
TypeStyleHtml THtmlContent::GetStyle() const {
  TypeStyleHtml style;
  style.Nom = ftName;
  style.Taille = ftSize;
  style.Styles = ftStyles;
  style.Couleurs = FColors;
  style.Ol = FOlAttribute;
  style.Ul = FUlAttribute;
  int32_t reduction = 0;
  bool gras = false;
  for (const THtmlContent* ancetre = FParent; ancetre; ancetre = ancetre->FParent) {
    // A size of 0 means not set, as clNone does for a colour and an empty string for a name, so
    // the search goes on upwards.
    if (style.Taille == 0) style.Taille = ancetre->ftSize;
    Unir(style.Styles, ancetre->ftStyles);
    if (style.Nom.isEmpty()) style.Nom = ancetre->ftName;
    for (size_t i = 0; i < style.Couleurs.size(); ++i)
      if (style.Couleurs[i] == clNone) style.Couleurs[i] = ancetre->FColors[i];
    if (style.Ol == TypeOlAttribute::Numeric) style.Ol = ancetre->FOlAttribute;
    if (style.Ul == TypeUlAttribute::Disc) style.Ul = ancetre->FUlAttribute;
    // Only ancestors count, so a sub node's own style is not reduced but that of the text inside
    // it is. Text of size 12 under a sup within a sub gets 6.
    if (EstInLine(ancetre, I::hiSub) || EstInLine(ancetre, I::hiSup)) reduction += 3;
    if (THtmlDocument::TestBlockType(ancetre, {B::hbTh})) gras = true;
  }
  // Subtracted after the loop: done inside it, an unset size would stop being 0 and the ancestors'
  // sizes would no longer be looked up.
  style.Taille -= reduction;
  if (gras) style.Styles.Inclure(F::fsBold);
  return style;
}

void THtmlContent::AppliquerStyle(const QString& APropriete, const QString& AValeur) {
  const QString& v = AValeur;
  if (APropriete == u"font-family") {
    // Only the first family of a list is kept: "arial, sans-serif" gives "arial".
    const qsizetype virgule = v.indexOf(u',');
    ftName = virgule < 0 ? v : v.left(virgule);
  } else if (APropriete == u"font-size") {
    static const struct {
      const char16_t* Nom;
      int32_t Taille;
    } cMots[] = {{u"xx-small", 7}, {u"x-small", 8}, {u"small", 9},     {u"medium", 11},
                 {u"large", 14},   {u"x-large", 16}, {u"xx-large", 18}};
    for (const auto& mot : cMots)
      if (v == QStringView(mot.Nom)) {
        ftSize = mot.Taille;
        return;
      }
    if (v == u"length" || v == u"%" || v == u"inherit") return;
    // The node's own size counts first here, and a heading already has its default when its
    // attributes are read: in an h1 of 16, "150%" gives 24 and "smaller" 14.
    const int32_t heritee = GetStyle().Taille;
    int32_t taille = 0;
    if (v == u"smaller")
      ftSize = heritee - 2;
    else if (v == u"larger")
      ftSize = heritee + 2;
    else if (LireTailleHtml(v, heritee, taille))
      ftSize = taille;
  } else if (APropriete == u"font-style") {
    if (v == u"normal")
      ftStyles.Exclure(F::fsItalic);
    else if (v == u"italic" || v == u"oblique")
      ftStyles.Inclure(F::fsItalic);
  } else if (APropriete == u"color") {
    TColor couleur = clBlack;
    if (!LireCouleurHtml(v, couleur)) couleur = clBlack;
    SetColor(TypeFontColorStyle::Font, couleur);
  } else if (APropriete == u"background-color") {
    // An unreadable colour, "transparent" included, becomes white rather than clNone, so the node
    // then has a background of its own and no longer inherits one.
    TColor couleur = clWhite;
    if (!LireCouleurHtml(v, couleur)) couleur = clWhite;
    SetColor(TypeFontColorStyle::Bkg, couleur);
  } else if (APropriete == u"text-decoration") {
    if (v == u"bold") ftStyles.Inclure(F::fsBold);
    if (v == u"italic") ftStyles.Inclure(F::fsItalic);
    if (v == u"underline") ftStyles.Inclure(F::fsUnderline);
    if (v == u"line-through") ftStyles.Inclure(F::fsStrikeOut);
  } else if (APropriete == u"font-weight") {
    int64_t poids = 0;
    qsizetype fin = 0;
    if (v == u"bold" || v == u"bolder")
      ftStyles.Inclure(F::fsBold);
    else if (v == u"lighter")
      ftStyles.Exclure(F::fsBold);
    else if (LireEntier(v, poids, fin) && fin == v.size()) {
      // 400 is the normal weight in CSS; anything above it, such as 500, counts as bold because
      // the font has only the two states.
      if (poids > 400)
        ftStyles.Inclure(F::fsBold);
      else
        ftStyles.Exclure(F::fsBold);
    }
  } else if (APropriete == u"border-color") {
    TColor couleur = clBlack;
    if (!LireCouleurHtml(v, couleur)) couleur = clBlack;
    SetColor(TypeFontColorStyle::Frame, couleur);
    FBorder = TypeBorder::tbShow;
  } else if (APropriete == u"text-align") {
    if (v == u"left") FHAlign = TypeHAlignment::haLeft;
    if (v == u"right") FHAlign = TypeHAlignment::haRight;
    if (v == u"center") FHAlign = TypeHAlignment::haCenter;
    if (v == u"inherit") FHAlign = TypeHAlignment::haInherit;
  }
}

// A br or hr is not named here: it refuses children through the closed state that AppliquerDefauts
// gives it.
bool THtmlInLine::CanHaveChildren() {
  return FInLineType != I::hiText && FInLineType != I::hiInput && THtmlContent::CanHaveChildren();
}

bool THtmlInLine::HasFrame() {
  static const TypeHtmlsInLine cAvecCadre{I::hiSpan, I::hiA, I::hiSub, I::hiSup, I::hiUl, I::hiOl, I::hiLi};
  return cAvecCadre.Contient(FInLineType) && THtmlContent::HasFrame();
}

void THtmlInLine::SetAttribute(const QString& APropriete, TypeAttributHtml AAttribut, const QString& AValeur) {
  switch (AAttribut) {
    case TypeAttributHtml::Style: {
      // Other inline kinds, such as strong or sub, ignore a style attribute. The value is
      // lower-cased here because AppliquerStyle compares it with lower-case words.
      static const TypeHtmlsInLine cAvecStyle{I::hiSpan, I::hiA, I::hiUl, I::hiOl, I::hiLi, I::hiInput};
      if (cAvecStyle.Contient(FInLineType)) AppliquerStyle(APropriete, AValeur.toLower());
      return;
    }
    case TypeAttributHtml::Href:
      if (FInLineType != I::hiA) return;
      FURL = AValeur;
      if (!AValeur.isEmpty()) {
        // This replaces the node's styles and font colour, so the order of attributes counts: a
        // style written after href can still change them, one written before is overridden.
        ftStyles = {F::fsUnderline};
        SetColor(TypeFontColorStyle::Font, AValeur.startsWith(u'#') ? clGrayText : clBlue);
      }
      return;
    case TypeAttributHtml::Type:
      if (FInLineType == I::hiUl) {
        // The order of the names must follow TypeUlAttribute: "circle" is found at 2, which is
        // Circle. An unknown name keeps the current kind.
        const int i = Indice<3>({u"disc", u"square", u"circle"}, AValeur);
        if (i >= 0) FUlAttribute = TypeUlAttribute(i);
      } else if (FInLineType == I::hiOl) {
        // Case matters here and the value reaches this point as written: "A" gives ABCUpper and
        // "a" ABCLower.
        const int i = Indice<5>({u"1", u"A", u"a", u"I", u"i"}, AValeur);
        if (i >= 0) FOlAttribute = TypeOlAttribute(i);
      } else if (FInLineType == I::hiInput) {
        const int i = Indice<6>({u"text", u"submit", u"button", u"checkbox", u"radio", u"hidden"}, AValeur);
        if (i >= 0) FInputAttribute = TypeInputAttribute(i);
      }
      return;
    case TypeAttributHtml::Value:
      if (FInLineType != I::hiInput) return;
      // Relies on the type read so far, so type must come before value in the tag. With value="1"
      // first, the type is still Text and "1" is stored as the text.
      if (FInputAttribute == TypeInputAttribute::Checkbox || FInputAttribute == TypeInputAttribute::Radio)
        FChecked = AValeur == u"1";
      else
        FClearText = AValeur;
      return;
    default:
      THtmlContent::SetAttribute(APropriete, AAttribut, AValeur);
  }
}

void THtmlInLine::SetChecked(bool AValeur) {
  FChecked = AValeur;
  FContentModified = true;
}

void THtmlInLine::AppliquerDefauts() {
  switch (FInLineType) {
    // Replaces the placement SetParent has just copied, so a sub inside a sup is aligned to the
    // bottom.
    case I::hiSub: FVAlign = TypeVAlignment::vaAlignBottom; break;
    case I::hiSup: FVAlign = TypeVAlignment::vaAlignTop; break;
    case I::hiStrong:
    case I::hiB: ftStyles = {F::fsBold}; break;
    case I::hiEm:
    case I::hiI:
    case I::hiDfn:
    case I::hiCite:
    case I::hiVar:
    case I::hiAddress: ftStyles = {F::fsItalic}; break;
    case I::hiDel: ftStyles = {F::fsStrikeOut}; break;
    case I::hiIns: ftStyles = {F::fsUnderline}; break;
    case I::hiMark: SetColor(TypeFontColorStyle::Bkg, clYellow); break;
    case I::hiCode:
    case I::hiKbd:
    case I::hiSamp: ftName = QStringLiteral("Courier"); break;
    default: break;
  }
  // These kinds hold no content, so they are born closed: DernierOuvert and FermerBalise then pass
  // over them, and no closing tag is needed.
  if (FInLineType == I::hiText || FInLineType == I::hiBr || FInLineType == I::hiHr || FInLineType == I::hiInput)
    FState = TypeBlockState::closed;
}

QString THtmlInLine::DebugLine(bool AParentTree) {
  QString ligne = QStringLiteral("<%1>").arg(TypeToString());
  if (!FId.isEmpty()) ligne += QStringLiteral(" id=\"%1\"").arg(FId);
  if (!FClearText.isEmpty()) ligne += QStringLiteral(" \"%1\"").arg(FClearText);
  if (!FURL.isEmpty()) ligne += QStringLiteral(" -> %1").arg(FURL);
  if (AParentTree)
    for (const THtmlContent* parent = FParent; parent; parent = parent->Parent())
      ligne += QStringLiteral(" < %1").arg(const_cast<THtmlContent*>(parent)->TypeToString());
  return ligne;
}

bool THtmlBlock::HasFrame() {
  // Other kinds, such as tables and cells, answer false here even when they have a border and a
  // frame colour.
  return (FBlockType == B::hbDiv || FBlockType == B::hbP || FBlockType == B::hbFieldSet) && THtmlContent::HasFrame();
}

void THtmlBlock::SetAttribute(const QString& APropriete, TypeAttributHtml AAttribut, const QString& AValeur) {
  // Only id and border go on to the base class; href, type and value have no effect on a block.
  if (AAttribut != TypeAttributHtml::Style) {
    if (AAttribut == TypeAttributHtml::Id || AAttribut == TypeAttributHtml::Border)
      THtmlContent::SetAttribute(APropriete, AAttribut, AValeur);
    return;
  }
  static const TypeHtmlsBlock cAvecStyle{B::hbDiv, B::hbP,  B::hbTable, B::hbTr, B::hbTd, B::hbTh, B::hbH1,
                                         B::hbH2,  B::hbH3, B::hbH4,    B::hbH5, B::hbH6};
  if (cAvecStyle.Contient(FBlockType)) AppliquerStyle(APropriete, AValeur.toLower());
}

THtmlBlock* THtmlBlock::AddBlockChild(TypeHtmlBlock ABlockType) {
  return Ajouter(std::make_unique<THtmlBlock>(ABlockType));
}

void THtmlBlock::AppliquerDefauts() {
  switch (FBlockType) {
    case B::hbTable:
      // Set before the attributes are read, so a border attribute above 0 can still turn it into
      // tbShow, with the frame colour already in place.
      FBorder = TypeBorder::tbHide;
      SetColor(TypeFontColorStyle::Frame, clBlack);
      break;
    case B::hbTh: SetColor(TypeFontColorStyle::Bkg, cl3DLight); break;
    case B::hbH1:
    case B::hbH2:
    case B::hbH3:
    case B::hbH4:
    case B::hbH5:
    case B::hbH6: {
      static constexpr int32_t cTailles[] = {16, 14, 12, 10, 9, 8};
      ftStyles = {F::fsBold};
      // Needs hbH1 to hbH6 to stay consecutive: hbH3 gives index 2, so size 12.
      ftSize = cTailles[uint8_t(FBlockType) - uint8_t(B::hbH1)];
      break;
    }
    default: break;
  }
}

QString THtmlBlock::DebugLine(bool AParentTree) {
  QString ligne = QStringLiteral("<%1>").arg(TypeToString());
  if (!FId.isEmpty()) ligne += QStringLiteral(" id=\"%1\"").arg(FId);
  ligne += QStringLiteral(" (%1)").arg(int(FChildNodes.size()));
  if (AParentTree)
    for (const THtmlContent* parent = FParent; parent; parent = parent->Parent())
      ligne += QStringLiteral(" < %1").arg(const_cast<THtmlContent*>(parent)->TypeToString());
  return ligne;
}

// ---------------------------------------------------------------- document

namespace {

// The position after the character at AI: a surrogate pair is one, and the
// non-spacing marks after it go with it.
qsizetype Suivant(const QString& ATexte, qsizetype AI) {
  const qsizetype n = ATexte.size();
  if (AI >= n) return n;
  // Moves on by at least one unit when AI is before the end, which is what makes the scanning
  // loops terminate. A lone surrogate counts as one; "e" followed by a combining acute accent is
  // stepped over as two.
  qsizetype i = AI + (ATexte[AI].isHighSurrogate() && AI + 1 < n && ATexte[AI + 1].isLowSurrogate() ? 2 : 1);
  while (i < n) {
    char32_t code = ATexte[i].unicode();
    qsizetype longueur = 1;
    if (ATexte[i].isHighSurrogate() && i + 1 < n && ATexte[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(ATexte[i], ATexte[i + 1]);
      longueur = 2;
    }
    if (QChar::category(code) != QChar::Mark_NonSpacing) break;
    i += longueur;
  }
  return i;
}

// The attributes of ANoeud in ATexte (from the end of the tag's name, its
// ">" included when there is one).
void LireAttributs(THtmlContent& ANoeud, const QString& ATexte) {
  const qsizetype n = ATexte.size();
  qsizetype i = 0;
  while (true) {
    while (i < n && ATexte[i] == u' ') ++i;
    // The name runs up to "=", spaces included, so checked value="1" gives the single name
    // "checked value", which is not in the table and is skipped with its value.
    const qsizetype debutNom = i;
    while (i < n && ATexte[i] != u'=' && ATexte[i] != u'>') i = Suivant(ATexte, i);
    if (i >= n || ATexte[i] == u'>') return;
    const QString nom = MinusculesAscii(ATexte.mid(debutNom, i - debutNom));
    if (nom.isEmpty()) return;
    ++i;  // "="
    if (i >= n || ATexte[i] != u'"') return;
    ++i;
    const int attribut = Indice(cNomsAttributs, nom);
    if (attribut >= 0) {
      // The value, pair by pair up to the closing quote.
      const auto type = TypeAttributHtml(attribut);
      // The value is read with its own cursor: i stays at the start of the value, so wherever the
      // reading stops, the loop further down still finds the closing quote and the next attribute.
      qsizetype j = i;
      // With style="color:red; font-size:12px" the first turn sends "color" and "red" and steps
      // over ";", the second sends "font-size" and "12px" and stops at the quote.
      while (true) {
        while (j < n && ATexte[j] == u' ') ++j;
        qsizetype debut = j;
        // A colon separates a property from its value, except in a link, where it belongs to the
        // address.
        while (j < n && ATexte[j] != u'"' && ATexte[j] != u'>' && (type == TypeAttributHtml::Href || ATexte[j] != u':'))
          j = Suivant(ATexte, j);
        if (j >= n || ATexte[j] == u'>') break;
        // No colon before the quote: the whole text is the value, as for an id. After a style's
        // final ";" it is empty, and the empty property matches nothing.
        if (ATexte[j] == u'"') {
          ANoeud.SetAttribute(QString(), type, ATexte.mid(debut, j - debut));
          break;
        }
        const QString propriete = ATexte.mid(debut, j - debut).toLower();
        ++j;  // ":"
        while (j < n && ATexte[j] == u' ') ++j;
        debut = j;
        while (j < n && ATexte[j] != u';' && ATexte[j] != u'"') j = Suivant(ATexte, j);
        if (j >= n) break;
        ANoeud.SetAttribute(propriete, type, ATexte.mid(debut, j - debut));
        if (ATexte[j] == u'"') break;
        ++j;  // ";"
      }
    }
    while (i < n && ATexte[i] != u'"') i = Suivant(ATexte, i);
    if (i >= n) return;
    ++i;
    if (i >= n || ATexte[i] == u'>') return;
  }
}

}  // namespace

// The root is itself a div block, so top-level nodes are attached like any others, and
// DernierOuvert always has a block to fall back on.
THtmlDocument::THtmlDocument() : THtmlBlock(B::hbDiv), FEntitesHtml(std::make_unique<TEntitesHtml>()) {}

THtmlDocument::~THtmlDocument() { Vider(); }

void THtmlDocument::Vider() {
  // The flat list goes first because it does not own its pointers: clearing the children destroys
  // the nodes they point to.
  FFlatChildNodes.clear();
  FChildNodes.clear();
  // The root must be open, or Ajouter would refuse the first node.
  FState = TypeBlockState::opened;
}

void THtmlDocument::SetHTMLString(const QString& ATexte) {
  Vider();
  FHTMLString = ATexte;
}

bool THtmlDocument::TestBlockType(const THtmlContent* ANoeud, TypeHtmlsBlock ATypes) {
  auto* block = dynamic_cast<const THtmlBlock*>(ANoeud);
  return block && ATypes.Contient(block->BlockType());
}

bool THtmlDocument::TestInLineType(const THtmlContent* ANoeud, TypeHtmlsInLine ATypes) {
  auto* inLine = dynamic_cast<const THtmlInLine*>(ANoeud);
  return inLine && ATypes.Contient(inLine->InLineType());
}

// With blocks only, open inline nodes are passed over: a div opened inside an unclosed b becomes a
// child of the enclosing block, not of the b. Once that div is closed, text goes into the b again,
// so creation order can differ from tree order.
THtmlContent* THtmlDocument::DernierOuvert(bool ABlocsSeulement) const {
  for (auto it = FFlatChildNodes.rbegin(); it != FFlatChildNodes.rend(); ++it) {
    THtmlContent* noeud = *it;
    if (ABlocsSeulement ? dynamic_cast<THtmlBlock*>(noeud) && noeud->State() == TypeBlockState::opened
                        : noeud->CanHaveChildren())
      return noeud;
  }
  return const_cast<THtmlDocument*>(this);
}

THtmlContent* THtmlDocument::OuvrirBalise(const QString& ANom) {
  const QString nom = MinusculesAscii(ANom);
  THtmlContent* noeud = nullptr;
  if (const int block = Indice(cNomsBlocks, nom); block >= 0) {
    // The cast holds because a search limited to blocks returns either a THtmlBlock or the
    // document, which is one.
    auto* parent = static_cast<THtmlBlock*>(DernierOuvert(true));
    noeud = parent->AddBlockChild(TypeHtmlBlock(block));
  } else if (const int inLine = Indice(cNomsInLine, nom); inLine >= 0) {
    noeud = DernierOuvert(false)->AddInlineChild(TypeHtmlInLine(inLine));
  } else {
    return nullptr;
  }
  // Each node attached to the tree is also recorded here; one missing from the list could neither
  // receive children nor be closed by its tag.
  FFlatChildNodes.push_back(noeud);
  return noeud;
}

void THtmlDocument::FermerBalise(const QString& ANom) {
  const QString nom = MinusculesAscii(ANom);
  const int block = Indice(cNomsBlocks, nom);
  const int inLine = block >= 0 ? -1 : Indice(cNomsInLine, nom);
  if (block < 0 && inLine < 0) return;
  for (auto it = FFlatChildNodes.rbegin(); it != FFlatChildNodes.rend(); ++it) {
    THtmlContent* noeud = *it;
    // Closed nodes are skipped, so with two nested divs the first closing tag ends the inner one
    // and the second the outer one.
    if (noeud->State() != TypeBlockState::opened) continue;
    const bool trouve = block >= 0 ? TestBlockType(noeud, {TypeHtmlBlock(block)})
                                   : TestInLineType(noeud, {TypeHtmlInLine(inLine)});
    if (!trouve) continue;
    // Closing comes before the br is opened, so that the br lands after the list and not inside
    // it.
    noeud->Fermer();
    // A line break after every list.
    if (TestInLineType(noeud, {I::hiUl, I::hiOl})) OuvrirBalise(QStringLiteral("br"));
    // The loop must not go on: opening the br appends to FFlatChildNodes, which can invalidate the
    // iterator.
    return;
  }
}

void THtmlDocument::AjouterTexte(const QString& ATexte) {
  THtmlInLine* texte = DernierOuvert(false)->AddInlineChild(I::hiText);
  FFlatChildNodes.push_back(texte);
  // The raw text is stored before decoding, so an exception from DecoderEntites leaves a complete,
  // listed node.
  texte->FClearText = ATexte;
  try {
    texte->FClearText = DecoderEntites(ATexte, *FEntitesHtml, false);
  } catch (const Exception&) {  // the raw text stays
  }
}

bool THtmlDocument::PrepareDocument() {
  Vider();
  if (FHTMLString.isEmpty()) return false;
  const qsizetype debutCommentaire = FHTMLString.indexOf(QStringLiteral("<!--"));
  if (debutCommentaire >= 0) {
    // Searching 4 characters further on keeps the opening dashes from also counting as the end. In
    // "a<!--b-->c" the start is 1 and the end 6, so 8 characters go and "ac" remains.
    const qsizetype finCommentaire = FHTMLString.indexOf(QStringLiteral("-->"), debutCommentaire + 4);
    if (finCommentaire >= 0) FHTMLString.remove(debutCommentaire, finCommentaire + 3 - debutCommentaire);
  }
  // The member itself is edited, so HTMLString() afterwards answers the text without these
  // characters.
  FHTMLString.remove(u'\r');
  FHTMLString.remove(u'\n');
  FHTMLString.remove(u'\t');
  // Taken after the removals: n and the positions hold only while FHTMLString no longer changes.
  const QString& s = FHTMLString;
  const qsizetype n = s.size();
  try {
    qsizetype pos = 0;
    while (pos < n) {
      const qsizetype debut = pos;
      while (pos < n && s[pos] != u'<') pos = Suivant(s, pos);
      if (pos > debut) AjouterTexte(s.mid(debut, pos - debut));
      if (pos >= n) break;
      pos = Suivant(s, pos);  // "<"
      if (pos < n && s[pos] == u'/') {
        pos = Suivant(s, pos);
        const qsizetype debutNom = pos;
        while (pos < n && s[pos] != u' ' && s[pos] != u'>') pos = Suivant(s, pos);
        // A tag cut off by the end of the text passes an empty name, which matches no kind, so
        // nothing is closed; an opening tag is treated the same way below.
        FermerBalise(pos >= n ? QString() : s.mid(debutNom, pos - debutNom));
        while (pos < n && s[pos] != u'>') pos = Suivant(s, pos);
        if (pos < n) pos = Suivant(s, pos);
      } else {
        // A "/" also ends the name, so a br written with a closing slash, with or without a space
        // before it, is still found as "br".
        const qsizetype debutNom = pos;
        while (pos < n && s[pos] != u' ' && s[pos] != u'/' && s[pos] != u'>') pos = Suivant(s, pos);
        THtmlContent* noeud = OuvrirBalise(pos >= n ? QString() : s.mid(debutNom, pos - debutNom));
        // The tag ends at the first ">", even one inside a quoted value.
        const qsizetype debutAttributs = pos;
        while (pos < n && s[pos] != u'>') pos = Suivant(s, pos);
        if (pos < n) pos = Suivant(s, pos);
        // Attributes are read before the next text or tag is handled, because children copy the
        // link and the vertical placement when they are attached.
        if (noeud) LireAttributs(*noeud, s.mid(debutAttributs, pos - debutAttributs));
      }
    }
  } catch (const Exception&) {  // the scan ends; what was built stays
  }
  return DocumentReady();
}

}  // namespace ks
