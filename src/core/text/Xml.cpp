/*
 * Reads, edits, queries and writes XML trees on top of libxml2, with Qt strings at the edges and
 * EXmlErreur for failures. TDocumentXml owns a libxml2 document and frees it with all its nodes;
 * TNoeudXml is a bare pointer into that tree, so a handle is good only while its node and its
 * document live. Bytes go through ChargerOctets to a document, handles walk and change it, and
 * EnOctets turns it back into bytes. Edits check characters, names and position before they touch
 * the tree, so a refused edit leaves it as it was.
 */
#include "core/text/Xml.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QFile>
#include <climits>
#include <mutex>

#include "core/objects/ChainesRessources.h"

namespace ks {

// %1 and %2 are filled by QString::arg where the error is thrown; Ligne is a suffix that
// MessageErreur adds to another message.
KS_CHAINE_RESSOURCE(Xml, Ligne, " (ligne %1)")
KS_CHAINE_RESSOURCE(Xml, CaractereInterdit, "Caractère interdit en XML à la position %1")
KS_CHAINE_RESSOURCE(Xml, NomInvalide, "Nom XML invalide : \"%1\"")
KS_CHAINE_RESSOURCE(Xml, AttributHorsElement, "Attribut hors d'un élément")
KS_CHAINE_RESSOURCE(Xml, InsertionHorsElement, "Insertion hors d'un élément")
KS_CHAINE_RESSOURCE(Xml, ReferenceHorsElement, "Le noeud de référence n'est pas un enfant de l'élément")
KS_CHAINE_RESSOURCE(Xml, MemoireElement, "Mémoire insuffisante pour créer l'élément")
KS_CHAINE_RESSOURCE(Xml, MemoireTexte, "Mémoire insuffisante pour créer le texte")
KS_CHAINE_RESSOURCE(Xml, InsertionInterdite, "Ce noeud ne peut pas être inséré ici")
KS_CHAINE_RESSOURCE(Xml, InsertionSousLuiMeme, "Un noeud ne peut pas être inséré sous lui-même")
KS_CHAINE_RESSOURCE(Xml, EncodageInconnu, "Encodage XML inconnu : \"%1\"")
KS_CHAINE_RESSOURCE(Xml, CopieHorsElement, "Copie hors d'un élément")
KS_CHAINE_RESSOURCE(Xml, CopieImpossible, "Copie de noeud impossible")
KS_CHAINE_RESSOURCE(Xml, DocumentTropGrand, "Document XML trop grand")
KS_CHAINE_RESSOURCE(Xml, MemoireLecture, "Mémoire insuffisante pour lire le XML")
KS_CHAINE_RESSOURCE(Xml, DocumentIllisible, "Document XML illisible")
KS_CHAINE_RESSOURCE(Xml, LectureFichierImpossible, "Impossible de lire le fichier %1 (%2)")
KS_CHAINE_RESSOURCE(Xml, EnregistrementImpossible, "Enregistrement du XML impossible")
KS_CHAINE_RESSOURCE(Xml, MemoireXPath, "Mémoire insuffisante pour évaluer le XPath")
KS_CHAINE_RESSOURCE(Xml, ErreurXPath, "XPath \"%1\" : %2")
KS_CHAINE_RESSOURCE(Xml, ExpressionInvalide, "expression invalide")
KS_CHAINE_RESSOURCE(Xml, XPathSansNoeuds, "XPath \"%1\" : le résultat n'est pas un ensemble de noeuds")

namespace {

// Called both by the document constructor and by ChargerOctets, which needs the parser before any
// document object exists. call_once lets several threads arrive together.
void InitialiserLibXml() {
  static std::once_flag fait;
  std::call_once(fait, [] { xmlInitParser(); });
}

// One deleter for the libxml2 types used here: the pointer's type picks the matching free
// function, since each kind has its own.
struct TLibererXml {
  void operator()(xmlChar* p) const { xmlFree(p); }
  void operator()(xmlParserCtxt* p) const { xmlFreeParserCtxt(p); }
  void operator()(xmlXPathContext* p) const { xmlXPathFreeContext(p); }
  void operator()(xmlXPathObject* p) const { xmlXPathFreeObject(p); }
  void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};
template <class T>
using TXml = std::unique_ptr<T, TLibererXml>;

// Borrows the bytes without copying: the pointer lives as long as ATexte. A temporary is fine as
// an argument of a libxml2 call, as it lasts until the end of the full expression, but the result
// must not be kept.
const xmlChar* X(const QByteArray& ATexte) { return reinterpret_cast<const xmlChar*>(ATexte.constData()); }

// A null pointer, such as a document without encoding, gives a null QString.
QString Texte(const xmlChar* ATexte) {
  return ATexte ? QString::fromUtf8(reinterpret_cast<const char*>(ATexte)) : QString();
}

// Takes over a string that libxml2 allocated and frees it once converted; for borrowed strings
// such as node names, use the overload above.
QString Texte(TXml<xmlChar> ATexte) { return Texte(ATexte.get()); }

// The message of a libxml2 error, with its line when it has one.
QString MessageErreur(const xmlError* AErreur, const QString& ADefaut) {
  if (!AErreur || !AErreur->message) return ADefaut;
  // libxml2 ends its messages with a line feed, which would otherwise come before the line suffix.
  QString message = QString::fromUtf8(AErreur->message).trimmed();
  if (AErreur->line > 0) message += Xml_RS_Ligne().arg(AErreur->line);
  return message;
}

// The position of the first character that is not of XML 1.0 (TexteXmlPermis); -1 when none.
qsizetype PremierCaractereInterdit(const QString& ATexte) {
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const char16_t c = ATexte[i].unicode();
    bool permis = c >= 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
    // Both values pass the test on 0x20 above, yet XML 1.0 excludes them.
    if (c == 0xFFFE || c == 0xFFFF) permis = false;
    if (QChar::isHighSurrogate(c)) {
      permis = i + 1 < ATexte.size() && ATexte[i + 1].isLowSurrogate();
      // Steps over the low half of the pair; on the next turn it would be refused as a lone low
      // surrogate.
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      permis = false;
    }
    if (!permis) return i;
  }
  return -1;
}

// Callers run this before they change a node, so that the exception leaves the tree untouched.
// With "a", U+0001, "b" the position reported is 1, counted from 0 in UTF-16 units.
void VerifierCaracteres(const QString& ATexte) {
  const qsizetype i = PremierCaractereInterdit(ATexte);
  if (i >= 0) throw EXmlErreur(Xml_RS_CaractereInterdit().arg(i));
}

QByteArray NomVerifie(const QString& ANom) {
  QByteArray nom = ANom.toUtf8();
  // xmlValidateQName answers 0 for a valid name, and its second argument 0 refuses spaces around
  // it. "a" and "p:a" pass, "1a" and "p:" do not.
  if (nom.isEmpty() || xmlValidateQName(X(nom), 0) != 0)
    throw EXmlErreur(Xml_RS_NomInvalide().arg(ANom));
  return nom;
}

// The name as written in the XML: "p:a" with a prefix, "a" alone without namespace or in a default
// one. Comparisons by name therefore depend on the prefix, not on the namespace's URI.
QString NomQualifie(const xmlNode* ANoeud) {
  const QString local = Texte(ANoeud->name);
  if (ANoeud->ns && ANoeud->ns->prefix) return Texte(ANoeud->ns->prefix) + u':' + local;
  return local;
}

// The attribute named ANom (as written) of an element; nullptr when absent.
xmlAttr* TrouverAttribut(const xmlNode* ANoeud, const QString& ANom) {
  if (!ANoeud || ANoeud->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttr* a = ANoeud->properties; a; a = a->next) {
    const QString local = Texte(a->name);
    const QString nom = a->ns && a->ns->prefix ? Texte(a->ns->prefix) + u':' + local : local;
    if (nom == ANom) return a;
  }
  return nullptr;
}

// Replaces the default handler, which prints; libxml2 still records the error in the context's
// lastError, where Selectionner reads it.
void IgnorerErreur(void*, xmlErrorPtr) {}

void IgnorerErreurGenerique(void*, const char*, ...) {}

// While it lives, what libxml2 reports outside the parser's context (the
// encoding layer's input errors) is dropped instead of printed: the parse
// answers them as its own error. The handler is the thread's own.
class TSilenceLibXml {
 public:
  // Keeps the handler and its context together, as the destructor must put both back, also when an
  // exception leaves the scope.
  TSilenceLibXml() : FAncienne(xmlGenericError), FContexte(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, IgnorerErreurGenerique);
  }
  TSilenceLibXml(const TSilenceLibXml&) = delete;
  TSilenceLibXml& operator=(const TSilenceLibXml&) = delete;
  ~TSilenceLibXml() { xmlSetGenericErrorFunc(FContexte, FAncienne); }

 private:
  xmlGenericErrorFunc FAncienne;
  void* FContexte;
};

}  // namespace

// ---------------------------------------------------------------------------

TypeNoeudXml TNoeudXml::Genre() const {
  // A null handle, the document, attributes and processing instructions all count as nxAutre;
  // CDATA sections count as text.
  if (!FNoeud) return TypeNoeudXml::nxAutre;
  switch (FNoeud->type) {
    case XML_ELEMENT_NODE:
      return TypeNoeudXml::nxElement;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      return TypeNoeudXml::nxTexte;
    case XML_COMMENT_NODE:
      return TypeNoeudXml::nxCommentaire;
    default:
      return TypeNoeudXml::nxAutre;
  }
}

QString TNoeudXml::Nom() const {
  return FNoeud && FNoeud->type == XML_ELEMENT_NODE ? NomQualifie(FNoeud) : QString();
}

QString TNoeudXml::Texte() const {
  // For an element this joins the text of all its descendants: <a>x<b>y</b></a> gives "xy". The
  // ks:: prefix is needed because the method hides the free function of the same name.
  if (!FNoeud) return {};
  return ks::Texte(TXml<xmlChar>(xmlNodeGetContent(FNoeud)));
}

// Unlike Texte, gives nothing for elements and documents: only nodes that hold a value themselves
// answer.
QString TNoeudXml::Valeur() const {
  if (!FNoeud) return {};
  switch (FNoeud->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ATTRIBUTE_NODE:
      return ks::Texte(TXml<xmlChar>(xmlNodeGetContent(FNoeud)));
    default:
      return {};
  }
}

bool TexteXmlPermis(const QString& ATexte) { return PremierCaractereInterdit(ATexte) < 0; }

// On an element, replaces all the children, elements included, by a single text node. The former
// children are freed, so handles to them must not be used afterwards.
void TNoeudXml::SetTexte(const QString& ATexte) {
  if (!FNoeud) return;
  VerifierCaracteres(ATexte);
  const QByteArray texte = ATexte.toUtf8();
  if (FNoeud->type != XML_ELEMENT_NODE) {
    // Texts and comments hold their text as it is; it is escaped on saving.
    xmlNodeSetContent(FNoeud, nullptr);
    xmlNodeAddContent(FNoeud, X(texte));
    return;
  }
  // Not xmlNodeSetContent, which would read "&...;" in the text as references.
  while (FNoeud->children) {
    // Unlinking moves FNoeud->children on to the next sibling, which is what ends the loop.
    xmlNode* enfant = FNoeud->children;
    xmlUnlinkNode(enfant);
    xmlFreeNode(enfant);
  }
  // An empty text leaves the element without children rather than with an empty text node.
  if (!texte.isEmpty()) xmlAddChild(FNoeud, xmlNewDocText(FNoeud->doc, X(texte)));
}

// Tells an absent attribute from one whose value is empty.
bool TNoeudXml::AAttribut(const QString& ANom) const { return TrouverAttribut(FNoeud, ANom) != nullptr; }

QString TNoeudXml::Attribut(const QString& ANom) const {
  xmlAttr* attribut = TrouverAttribut(FNoeud, ANom);
  // libxml2 lays out attributes and nodes with the same leading fields, so the cast lets
  // xmlNodeGetContent read the type and take the attribute's value.
  return attribut ? ks::Texte(TXml<xmlChar>(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribut)))) : QString();
}

void TNoeudXml::SetAttribut(const QString& ANom, const QString& AValeur) {
  if (!FNoeud || FNoeud->type != XML_ELEMENT_NODE) throw EXmlErreur(Xml_RS_AttributHorsElement());
  VerifierCaracteres(AValeur);
  const QByteArray valeur = AValeur.toUtf8();
  // An attribute already there is found by its written name and keeps its namespace; only a new
  // name needs validating.
  if (xmlAttr* attribut = TrouverAttribut(FNoeud, ANom)) {
    // xmlSetNsProp stores the value as it is (a text child); escaped on saving.
    xmlSetNsProp(FNoeud, attribut->ns, attribut->name, X(valeur));
    return;
  }
  const QByteArray nom = NomVerifie(ANom);
  // xmlSetProp resolves a prefix itself when its namespace is in scope on the element.
  xmlSetProp(FNoeud, X(nom), X(valeur));
}

void TNoeudXml::SupprimerAttribut(const QString& ANom) {
  // xmlRemoveProp also frees the attribute; an absent name does nothing.
  if (xmlAttr* attribut = TrouverAttribut(FNoeud, ANom)) xmlRemoveProp(attribut);
}

// Gives whatever node is above, so the root element answers the document; Parent answers null
// there.
TNoeudXml TNoeudXml::ParentNoeud() const { return TNoeudXml(FNoeud ? FNoeud->parent : nullptr); }

bool TNoeudXml::EstDocument() const {
  return FNoeud && (FNoeud->type == XML_DOCUMENT_NODE || FNoeud->type == XML_HTML_DOCUMENT_NODE);
}

TNoeudXml TNoeudXml::Precedent() const {
  // An attribute's links lead to other attributes, and its children are the pieces of its value;
  // the four moves answer null for it to stay among the nodes of the tree.
  return TNoeudXml(FNoeud && FNoeud->type != XML_ATTRIBUTE_NODE ? FNoeud->prev : nullptr);
}

TNoeudXml TNoeudXml::Suivant() const {
  return TNoeudXml(FNoeud && FNoeud->type != XML_ATTRIBUTE_NODE ? FNoeud->next : nullptr);
}

TNoeudXml TNoeudXml::PremierEnfant() const {
  return TNoeudXml(FNoeud && FNoeud->type != XML_ATTRIBUTE_NODE ? FNoeud->children : nullptr);
}

TNoeudXml TNoeudXml::DernierEnfant() const {
  return TNoeudXml(FNoeud && FNoeud->type != XML_ATTRIBUTE_NODE ? FNoeud->last : nullptr);
}

namespace {

// Checks that AParent can take a child before AReference.
void VerifierInsertion(const xmlNode* AParent, const xmlNode* AReference) {
  // A null AReference means "at the end"; otherwise it must be a direct child, as Lier writes into
  // its links.
  if (!AParent || AParent->type != XML_ELEMENT_NODE) throw EXmlErreur(Xml_RS_InsertionHorsElement());
  if (AReference && AReference->parent != AParent)
    throw EXmlErreur(Xml_RS_ReferenceHorsElement());
}

// Links the unlinked ANoeud under AParent, before AReference or at the end.
xmlNode* Lier(xmlNode* AParent, xmlNode* ANoeud, xmlNode* AReference) {
  // Not xmlAddChild/xmlAddPrevSibling: they merge adjacent texts, and the
  // layout edits need each text node as its own.
  ANoeud->parent = AParent;
  // Only ANoeud itself is given the document, not its descendants, so a subtree must already
  // belong to it; InsererNoeud checks this.
  ANoeud->doc = AParent->doc;
  ANoeud->next = AReference;
  // With children A, B and N put before B: N's prev is A, A's next becomes N and B's prev becomes
  // N. Before A there is no prev, so N becomes the parent's first child; without reference it
  // becomes the last one.
  ANoeud->prev = AReference ? AReference->prev : AParent->last;
  if (ANoeud->prev)
    ANoeud->prev->next = ANoeud;
  else
    AParent->children = ANoeud;
  if (AReference)
    AReference->prev = ANoeud;
  else
    AParent->last = ANoeud;
  return ANoeud;
}

}  // namespace

TNoeudXml TNoeudXml::InsererElement(const QString& ANom, const TNoeudXml& AReference) {
  VerifierInsertion(FNoeud, AReference.FNoeud);
  const QByteArray nom = NomVerifie(ANom);
  // An element without prefix gets no namespace in the tree, even under a parent that has a
  // default one, and XPath sees it that way.
  xmlNs* espace = nullptr;
  QByteArray local = nom;
  // "p:a" splits into "p" and "a" when p is declared on FNoeud or above; otherwise the whole "p:a"
  // stays as the local name.
  if (const qsizetype deuxPoints = nom.indexOf(':'); deuxPoints > 0) {
    espace = xmlSearchNs(FNoeud->doc, FNoeud, X(nom.left(deuxPoints)));
    if (espace) local = nom.mid(deuxPoints + 1);
  }
  xmlNode* element = xmlNewDocNode(FNoeud->doc, espace, X(local), nullptr);
  if (!element) throw EXmlErreur(Xml_RS_MemoireElement());
  return TNoeudXml(Lier(FNoeud, element, AReference.FNoeud));
}

TNoeudXml TNoeudXml::InsererTexte(const QString& ATexte, const TNoeudXml& AReference) {
  VerifierInsertion(FNoeud, AReference.FNoeud);
  VerifierCaracteres(ATexte);
  // libxml2 copies the text, so the temporary UTF-8 bytes may go at the end of the statement.
  xmlNode* texte = xmlNewDocText(FNoeud->doc, X(ATexte.toUtf8()));
  if (!texte) throw EXmlErreur(Xml_RS_MemoireTexte());
  return TNoeudXml(Lier(FNoeud, texte, AReference.FNoeud));
}

// Moves a node within its document, with its descendants; the handle stays valid. Every check
// comes before the unlinking.
TNoeudXml TNoeudXml::InsererNoeud(const TNoeudXml& ANoeud, const TNoeudXml& AReference) {
  VerifierInsertion(FNoeud, AReference.FNoeud);
  xmlNode* noeud = ANoeud.FNoeud;
  if (!noeud || noeud->doc != FNoeud->doc || noeud->type == XML_ATTRIBUTE_NODE || noeud->type == XML_DOCUMENT_NODE)
    throw EXmlErreur(Xml_RS_InsertionInterdite());
  // Climbs from the new parent, itself included, to the top: meeting the node on the way means the
  // move would close a loop and cut the branch off the document.
  for (const xmlNode* n = FNoeud; n; n = n->parent)
    if (n == noeud) throw EXmlErreur(Xml_RS_InsertionSousLuiMeme());
  // Unlinking clears the node's own parent and siblings, so using it as reference afterwards would
  // link it to itself.
  if (noeud == AReference.FNoeud) return ANoeud;  // already in place
  // Must precede Lier, which reads the reference's prev. Moving N before R in A, N, R: once N is
  // out, R's prev is A and N goes back between them.
  xmlUnlinkNode(noeud);
  return TNoeudXml(Lier(FNoeud, noeud, AReference.FNoeud));
}

TNoeudXml TNoeudXml::Parent() const {
  return TNoeudXml(FNoeud && FNoeud->parent && FNoeud->parent->type == XML_ELEMENT_NODE ? FNoeud->parent : nullptr);
}

// The list is a snapshot, so a caller can insert or move children while going through it.
std::vector<TNoeudXml> TNoeudXml::Enfants() const {
  std::vector<TNoeudXml> enfants;
  if (FNoeud)
    for (xmlNode* n = FNoeud->children; n; n = n->next) enfants.emplace_back(n);
  return enfants;
}

// An empty ANom takes every child element; otherwise the written name, prefix included, must
// match. Only direct children are looked at.
std::vector<TNoeudXml> TNoeudXml::ElementsEnfants(const QString& ANom) const {
  std::vector<TNoeudXml> enfants;
  if (FNoeud)
    for (xmlNode* n = FNoeud->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE && (ANom.isEmpty() || NomQualifie(n) == ANom)) enfants.emplace_back(n);
  return enfants;
}

// Here an empty ANom finds nothing, unlike in ElementsEnfants.
TNoeudXml TNoeudXml::PremierElementEnfant(const QString& ANom) const {
  if (FNoeud)
    for (xmlNode* n = FNoeud->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE && NomQualifie(n) == ANom) return TNoeudXml(n);
  return {};
}

TNoeudXml TNoeudXml::AjouterElement(const QString& ANom) { return InsererElement(ANom, {}); }

TNoeudXml TNoeudXml::AjouterCopie(const TNoeudXml& ASource) {
  if (!FNoeud || FNoeud->type != XML_ELEMENT_NODE || !ASource)
    throw EXmlErreur(Xml_RS_CopieHorsElement());
  // The 1 asks for a deep copy, made for this document, so the source may come from another one
  // and stays unchanged.
  xmlNode* copie = xmlDocCopyNode(ASource.FNoeud, FNoeud->doc, 1);
  if (!copie) throw EXmlErreur(Xml_RS_CopieImpossible());
  // xmlAddChild, unlike Lier, merges a text into a text that comes last and frees the copy; its
  // result, not copie, is the node to hand back.
  return TNoeudXml(xmlAddChild(FNoeud, copie));
}

// Frees the node with its descendants. Only this handle becomes null: other handles to the node or
// below it must be dropped.
void TNoeudXml::Supprimer() {
  if (!FNoeud) return;
  xmlUnlinkNode(FNoeud);
  xmlFreeNode(FNoeud);
  FNoeud = nullptr;
}

// ---------------------------------------------------------------------------

TDocumentXml::TDocumentXml() : TDocumentXml(nullptr) {}

// Takes ownership of ADocument; null makes an empty XML 1.0 document in UTF-8.
TDocumentXml::TDocumentXml(_xmlDoc* ADocument) : FDocument(ADocument) {
  InitialiserLibXml();
  if (!FDocument) {
    FDocument = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // A heap copy, because xmlFreeDoc and SetEncodage free this string.
    FDocument->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
  }
  // How a node finds the document object that holds it (DocumentDe).
  FDocument->_private = this;
}

TDocumentXml* TDocumentXml::DocumentDe(const TNoeudXml& ANoeud) {
  // Relies on _private, set by the constructor, and so on the document object staying at the same
  // address.
  return ANoeud ? static_cast<TDocumentXml*>(ANoeud.Noeud()->doc->_private) : nullptr;
}

TDocumentXml::~TDocumentXml() { xmlFreeDoc(FDocument); }

std::unique_ptr<TDocumentXml> TDocumentXml::ChargerOctets(const QByteArray& ADonnees) {
  InitialiserLibXml();
  // The parser takes its length as an int; a larger size would be cut by the conversion below.
  if (ADonnees.size() > INT_MAX) throw EXmlErreur(Xml_RS_DocumentTropGrand());
  TXml<xmlParserCtxt> contexte(xmlNewParserCtxt());
  if (!contexte) throw EXmlErreur(Xml_RS_MemoireLecture());
  // No network, no external DTD, entities left as references; errors are
  // kept for the message instead of being printed.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  const TSilenceLibXml silence;
  // The null arguments are the base URL and the encoding: the latter is then found from the byte
  // order mark or the XML declaration.
  xmlDoc* document =
      xmlCtxtReadMemory(contexte.get(), ADonnees.constData(), int(ADonnees.size()), nullptr, nullptr, options);
  if (!document) {
    // The error belongs to the parser context, freed when the exception leaves; hence the copies
    // into QString and integers. Line and code are 0 when libxml2 gives no error.
    const xmlError* erreur = xmlCtxtGetLastError(contexte.get());
    const QString raison = erreur && erreur->message ? QString::fromUtf8(erreur->message).trimmed() : QString();
    throw EXmlErreur(MessageErreur(erreur, Xml_RS_DocumentIllisible()), raison, erreur ? int32_t(erreur->line) : 0,
                     erreur ? int32_t(erreur->code) : 0);
  }
  return std::unique_ptr<TDocumentXml>(new TDocumentXml(document));
}

std::unique_ptr<TDocumentXml> TDocumentXml::ChargerFichier(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly))
    throw EXmlErreur(Xml_RS_LectureFichierImpossible().arg(AChemin, fichier.errorString()));
  const QByteArray donnees = fichier.readAll();
  // readAll returns what it got even when reading fails midway, so the error has to be asked for;
  // otherwise a truncated file would be parsed.
  if (fichier.error() != QFileDevice::NoError)
    throw EXmlErreur(Xml_RS_LectureFichierImpossible().arg(AChemin, fichier.errorString()));
  try {
    return ChargerOctets(donnees);
  } catch (const EXmlErreur& e) {
    // Puts the path before the message and passes on the reason, line and code, so callers can
    // still read them separately.
    throw EXmlErreur(AChemin + QStringLiteral(" : ") + e.Message(), e.Raison(), e.Ligne(), e.Code());
  }
}

QString TDocumentXml::Version() const { return Texte(FDocument->version); }

QString TDocumentXml::Encodage() const { return Texte(FDocument->encoding); }

void TDocumentXml::SetEncodage(const QString& AEncodage) {
  const QByteArray encodage = AEncodage.toUtf8();
  // Looked up only to check the name before anything changes, then closed; the conversion itself
  // takes place in EnOctets.
  xmlCharEncodingHandlerPtr gestionnaire = xmlFindCharEncodingHandler(encodage.constData());
  if (!gestionnaire) throw EXmlErreur(Xml_RS_EncodageInconnu().arg(AEncodage));
  xmlCharEncCloseFunc(gestionnaire);
  if (FDocument->encoding) xmlFree(const_cast<xmlChar*>(FDocument->encoding));
  FDocument->encoding = xmlStrdup(X(encodage));
}

// With -1 libxml2 writes no standalone attribute; 0 would write standalone="no".
void TDocumentXml::SetAutonome(bool AAutonome) { FDocument->standalone = AAutonome ? 1 : -1; }

TNoeudXml TDocumentXml::ElementDocument() const { return TNoeudXml(xmlDocGetRootElement(FDocument)); }

TNoeudXml TDocumentXml::CreerElementDocument(const QString& ANom) {
  const QByteArray nom = NomVerifie(ANom);
  xmlNode* element = xmlNewDocNode(FDocument, nullptr, X(nom), nullptr);
  // xmlDocSetRootElement unlinks the former root and hands it over, so it must be freed here;
  // handles into that old tree end with it.
  if (xmlNode* ancien = xmlDocSetRootElement(FDocument, element)) xmlFreeNode(ancien);
  return TNoeudXml(element);
}

QByteArray TDocumentXml::EnOctets() const {
  xmlChar* octets = nullptr;
  int taille = 0;
  // A document parsed without a declared encoding may have none here; UTF-8 is then used.
  const char* encodage = FDocument->encoding ? reinterpret_cast<const char*>(FDocument->encoding) : "UTF-8";
  xmlDocDumpMemoryEnc(FDocument, &octets, &taille, encodage);
  // libxml2 allocated the buffer; the guard frees it after the QByteArray has copied it.
  TXml<xmlChar> garde(octets);
  if (!octets) throw EXmlErreur(Xml_RS_EnregistrementImpossible());
  return QByteArray(reinterpret_cast<const char*>(octets), taille);
}

// Serves the XPath queries only and adds no xmlns to the tree. Declaring a prefix again replaces
// its URI.
void TDocumentXml::DeclarerEspaceDeNoms(const QString& APrefixe, const QString& AUri) {
  const QByteArray prefixe = APrefixe.toUtf8();
  for (auto& [p, uri] : FEspacesDeNoms)
    if (p == prefixe) {
      uri = AUri.toUtf8();
      return;
    }
  FEspacesDeNoms.emplace_back(prefixe, AUri.toUtf8());
}

std::vector<TNoeudXml> TDocumentXml::Selectionner(const QString& AXPath, TNoeudXml AContexte) const {
  TXml<xmlXPathContext> contexte(xmlXPathNewContext(FDocument));
  if (!contexte) throw EXmlErreur(Xml_RS_MemoireXPath());
  // Errors are kept in the context for the message instead of being printed.
  contexte->error = IgnorerErreur;
  // Without AContexte, relative paths start at the document node, so "a" finds the root element a.
  contexte->node = AContexte ? AContexte.Noeud() : reinterpret_cast<xmlNode*>(FDocument);
  // XPath 1.0 takes a name without prefix as one without namespace: elements under a default xmlns
  // are found only through a prefix declared with DeclarerEspaceDeNoms, whatever the prefix in the
  // document.
  for (const auto& [prefixe, uri] : FEspacesDeNoms) xmlXPathRegisterNs(contexte.get(), X(prefixe), X(uri));
  const QByteArray expression = AXPath.toUtf8();
  TXml<xmlXPathObject> resultat(xmlXPathEvalExpression(X(expression), contexte.get()));
  if (!resultat)
    throw EXmlErreur(Xml_RS_ErreurXPath()
                         .arg(AXPath, MessageErreur(&contexte->lastError, Xml_RS_ExpressionInvalide())));
  // A valid expression may give a number, a text or a boolean: "count(//a)" ends here, while "//a"
  // without match gives an empty list.
  if (resultat->type != XPATH_NODESET)
    throw EXmlErreur(Xml_RS_XPathSansNoeuds().arg(AXPath));
  std::vector<TNoeudXml> noeuds;
  if (const xmlNodeSet* ensemble = resultat->nodesetval)
    for (int i = 0; i < ensemble->nodeNr; ++i)
      // Namespace nodes are not nodes of the tree: left out.
      if (ensemble->nodeTab[i]->type != XML_NAMESPACE_DECL) noeuds.emplace_back(ensemble->nodeTab[i]);
  // The nodes belong to the document, so they outlive the XPath result freed on return.
  return noeuds;
}

// Evaluates the whole expression and takes the first node; no match gives a null handle, while an
// invalid expression throws as in Selectionner.
TNoeudXml TDocumentXml::SelectionnerPremier(const QString& AXPath, TNoeudXml AContexte) const {
  const std::vector<TNoeudXml> noeuds = Selectionner(AXPath, AContexte);
  return noeuds.empty() ? TNoeudXml() : noeuds.front();
}

KS_CLASSE_DEFINIE(EXmlErreur)
KS_CLASSE_DEFINIE(TDocumentXml)

}  // namespace ks
