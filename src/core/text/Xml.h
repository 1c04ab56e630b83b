// A small XML DOM over libxml2: what the configuration stores and the XML
// routines of the program need, and no more.
//
// A TDocumentXml owns its libxml2 document and frees it with itself. A
// TNoeudXml is a handle on one node of a document: it owns nothing, is cheap
// to copy, and stays valid while its document lives and the node has not been
// removed (Supprimer). A null handle answers empty texts and null handles.
//
// Parsing keeps every node as written, whitespace-only texts and comments
// included, so that a document saved without changes gives back its bytes
// (after the declaration). It never reads anything from the network, never
// loads an external DTD and never substitutes entities (libxml2's options
// XML_PARSE_NONET and neither XML_PARSE_NOENT nor XML_PARSE_DTDLOAD); the
// parser's own limits against entity expansion stay in force.
//
// Names are compared as written, prefix included ("truc:Element"): XML names
// are case-sensitive. Texts go in and out as QString, stored as UTF-8.
//
// Threads: a document and its handles belong to one thread at a time;
// different documents may be used on different threads.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"

struct _xmlNode;
struct _xmlDoc;

namespace ks {

// A text that is not well-formed XML, a file that cannot be read, a name or a
// text that XML cannot hold, or an XPath expression that cannot be evaluated.
class EXmlErreur : public Exception {
  KS_CLASSE_DECLAREE(EXmlErreur, Exception)
 public:
  using Exception::Exception;
  // A parse error: the parser's reason, its line (0 when unknown) and code.
  EXmlErreur(const QString& AMessage, const QString& ARaison, int32_t ALigne, int32_t ACode)
      : Exception(AMessage), FRaison(ARaison), FLigne(ALigne), FCode(ACode) {}

  // The parser's reason (empty for an error that is no parse error).
  const QString& Raison() const { return FRaison; }
  int32_t Ligne() const { return FLigne; }
  int32_t Code() const { return FCode; }

 private:
  QString FRaison;
  int32_t FLigne = 0;
  int32_t FCode = 0;
};

enum class TypeNoeudXml : uint8_t { nxElement, nxTexte, nxCommentaire, nxAutre };

// Whether every character of ATexte is one of XML 1.0 (tab, line feed,
// carriage return, from the blank up, surrogates only in pairs, U+FFFE and
// U+FFFF excluded): what a text or an attribute may hold.
bool TexteXmlPermis(const QString& ATexte);

class TNoeudXml {
 public:
  TNoeudXml() = default;
  explicit TNoeudXml(_xmlNode* ANoeud) : FNoeud(ANoeud) {}

  bool EstNul() const { return FNoeud == nullptr; }
  explicit operator bool() const { return FNoeud != nullptr; }
  _xmlNode* Noeud() const { return FNoeud; }
  friend bool operator==(const TNoeudXml& A, const TNoeudXml& B) { return A.FNoeud == B.FNoeud; }

  TypeNoeudXml Genre() const;
  // The name of an element as written (with its prefix); empty for any
  // other node.
  QString Nom() const;

  // The text of the node: for an element, the texts of all its descendants
  // in document order; for a text or a comment, its own.
  QString Texte() const;
  // The node's own value: the text of a text, a comment or an attribute;
  // empty for an element or the document.
  QString Valeur() const;
  // Replaces the content of an element by one text node (of a text or a
  // comment, its text). Raises EXmlErreur for a character XML cannot hold
  // (control characters other than tab, line feed and carriage return).
  void SetTexte(const QString& ATexte);

  // Attributes of an element, by name as written.
  bool AAttribut(const QString& ANom) const;
  // Its value; empty when absent.
  QString Attribut(const QString& ANom) const;
  // Sets it, creating it when absent. Raises EXmlErreur for a name that is
  // not an XML name or a value XML cannot hold.
  void SetAttribut(const QString& ANom, const QString& AValeur);
  // Removes it; nothing when absent or on a node that is not an element.
  void SupprimerAttribut(const QString& ANom);

  // The parent element; null for the document element.
  TNoeudXml Parent() const;
  // The parent node, the document included; null for the document.
  TNoeudXml ParentNoeud() const;
  bool EstDocument() const;
  // The neighbouring child nodes of the same parent; null at either end.
  TNoeudXml Precedent() const;
  TNoeudXml Suivant() const;
  // The first and last child nodes; null when there is none.
  TNoeudXml PremierEnfant() const;
  TNoeudXml DernierEnfant() const;
  // Every child node in order, whitespace-only texts and comments included.
  std::vector<TNoeudXml> Enfants() const;
  // The child elements in order; only those named ANom when it is given.
  std::vector<TNoeudXml> ElementsEnfants(const QString& ANom = {}) const;
  // The first child element named ANom; null when there is none.
  TNoeudXml PremierElementEnfant(const QString& ANom) const;

  // A new element named ANom, appended as the last child of this element.
  // Raises EXmlErreur for a name that is not an XML name, or on a null handle.
  TNoeudXml AjouterElement(const QString& ANom);
  // A deep copy of ASource (which may belong to another document), appended
  // as the last child of this element.
  TNoeudXml AjouterCopie(const TNoeudXml& ASource);
  // Insertions among the children of this element, before AReference (a
  // child of it), or at the end when AReference is null. Each answers the
  // node inserted, and raises EXmlErreur on a null handle, on a node that is
  // not an element or when AReference is not a child of it.
  // A new element named ANom (the name is checked as by AjouterElement).
  TNoeudXml InsererElement(const QString& ANom, const TNoeudXml& AReference);
  // A new text node.
  TNoeudXml InsererTexte(const QString& ATexte, const TNoeudXml& AReference);
  // ANoeud itself, taken from where it stands; it must belong to the same
  // document and not be this element or one of its ancestors.
  TNoeudXml InsererNoeud(const TNoeudXml& ANoeud, const TNoeudXml& AReference);
  // Takes the node and its descendants out of the document and frees them;
  // this handle becomes null (other handles on them must not be used again).
  void Supprimer();

 private:
  _xmlNode* FNoeud = nullptr;
};

class TDocumentXml : public TObject {
  KS_CLASSE_DECLAREE(TDocumentXml, TObject)
 public:
  // An empty document: declaration version "1.0", encoding "UTF-8", no element.
  TDocumentXml();
  ~TDocumentXml() override;
  TDocumentXml(const TDocumentXml&) = delete;
  TDocumentXml& operator=(const TDocumentXml&) = delete;

  // Parses ADonnees (the encoding is read from the declaration, UTF-8 by
  // default). Raises EXmlErreur with the parser's message and line when the
  // text is not well-formed.
  static std::unique_ptr<TDocumentXml> ChargerOctets(const QByteArray& ADonnees);
  // Parses the file AChemin. Raises EXmlErreur when it cannot be read or is
  // not well-formed.
  static std::unique_ptr<TDocumentXml> ChargerFichier(const QString& AChemin);

  // The version and the encoding of the declaration; empty without one.
  QString Version() const;
  QString Encodage() const;
  // The encoding the declaration names and EnOctets writes in, as spelled
  // here ("utf-8"). Raises EXmlErreur for an encoding libxml2 cannot write.
  void SetEncodage(const QString& AEncodage);
  // The declaration says standalone="yes" (AAutonome) or nothing.
  void SetAutonome(bool AAutonome);

  // The document element; null when there is none.
  TNoeudXml ElementDocument() const;
  // A new document element named ANom, replacing (and freeing) any previous
  // one. Raises EXmlErreur for a name that is not an XML name.
  TNoeudXml CreerElementDocument(const QString& ANom);

  // The document as bytes: the declaration, then every node as it stands,
  // encoded in the document's encoding (UTF-8 when it has none). Nothing is
  // re-indented.
  QByteArray EnOctets() const;

  // Makes APrefixe stand for the namespace AUri in the XPath expressions of
  // this document (a second call for the same prefix replaces the first).
  void DeclarerEspaceDeNoms(const QString& APrefixe, const QString& AUri);
  // The nodes AXPath selects, in document order, evaluated from AContexte
  // (from the document when null); namespace nodes are left out. Raises EXmlErreur for an expression that
  // cannot be evaluated or whose value is not a set of nodes.
  std::vector<TNoeudXml> Selectionner(const QString& AXPath, TNoeudXml AContexte = {}) const;
  // The first of them; null when none.
  TNoeudXml SelectionnerPremier(const QString& AXPath, TNoeudXml AContexte = {}) const;

  // The document that holds ANoeud; nil for a null handle.
  static TDocumentXml* DocumentDe(const TNoeudXml& ANoeud);

 private:
  explicit TDocumentXml(_xmlDoc* ADocument);

  _xmlDoc* FDocument;
  std::vector<std::pair<QByteArray, QByteArray>> FEspacesDeNoms;
};

}  // namespace ks
