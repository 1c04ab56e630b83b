// Reading and writing the small XML documents of the program (configuration
// stores, host announcements, backup models, security settings, news feeds)
// through the XML layer, and TXMLFormateur, which adds and removes elements in
// documents that people also edit by hand while keeping their layout: one
// element per line, indented with tabs, comments beside what they describe.
//
// XPath expressions are evaluated from the node given, with the namespace
// prefixes declared on its document; an expression that cannot be evaluated
// raises EXmlErreur. A null node selects nothing.
//
// Threads: as the XML layer (a document belongs to one thread at a time).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text/Xml.h"

namespace ks {

// ---------------------------------------------------------------------------
// Reading.

std::vector<TNoeudXml> SelectionnerNoeudsXml(const TNoeudXml& ANoeud, const QString& AXPath);
// The first node selected; null when none.
TNoeudXml SelectionnerNoeudXml(const TNoeudXml& ANoeud, const QString& AXPath);
bool NoeudXmlExiste(const TNoeudXml& ANoeud, const QString& AXPath);
// The value of the first node selected (the text of a text node or an
// attribute); empty when none.
QString LireValeurNoeudXml(const TNoeudXml& ANoeud, const QString& AXPath);
// The first text child of an element; empty when it has none.
QString LireTexteNoeudXml(const TNoeudXml& ANoeud);
// LireTexteNoeudXml of the first node selected; ADefaut when none.
QString LireTexteXml(const TNoeudXml& ANoeud, const QString& AXPath, const QString& ADefaut);
// That text as a 32-bit integer (decimal, or hexadecimal after "$" or "0x");
// ADefaut when nothing is selected or the text is not an integer.
int32_t LireEntierXml(const TNoeudXml& ANoeud, const QString& AXPath, int32_t ADefaut);
// ADefaut when nothing is selected or the text is empty; otherwise True
// exactly when the text is "true", case ignored.
bool LireBooleenXml(const TNoeudXml& ANoeud, const QString& AXPath, bool ADefaut);
// The attribute's value; empty when absent.
QString LireAttributXml(const TNoeudXml& ANoeud, const QString& ANom);
// AValue without the characters XML cannot hold that a text may carry: 0 to
// 31 but tab, line feed and carriage return, and 127.
QString SupprimerCaracteresInterditsXml(const QString& AValue);

// ---------------------------------------------------------------------------
// Writing.

// No value removes the attribute (nothing when absent); a value sets it,
// creating it when absent. Setting one on a node that is not an element
// raises EXmlErreur.
void EcrireAttributXml(TNoeudXml ANoeud, const QString& ANom, const std::optional<QString>& AValeur);
// A new element ATag, with a text child holding ATexte when it is not empty,
// appended as the last child of AParent (no whitespace added).
TNoeudXml AjouterElementTexteXml(TNoeudXml AParent, const QString& ATag, const QString& ATexte);
// The same with "true" or "false".
TNoeudXml AjouterElementBooleenXml(TNoeudXml AParent, const QString& ATag, bool AValeur);
// The same with the number in decimal.
TNoeudXml AjouterElementEntierXml(TNoeudXml AParent, const QString& ATag, int32_t AValeur);
TNoeudXml AjouterElementCardinalXml(TNoeudXml AParent, const QString& ATag, uint32_t AValeur);
TNoeudXml AjouterElementEntier64Xml(TNoeudXml AParent, const QString& ATag, int64_t AValeur);

// ---------------------------------------------------------------------------
// Edits that keep a hand-written layout. A line break is CR LF; each level of
// depth is one tab.

class TXMLFormateur {
 public:
  TXMLFormateur() = delete;

  // The number of ancestors between the node and the document, less one:
  // -1 for the document, 0 for the document element, 1 for its children...
  static int Indentation(const TNoeudXml& ANoeud);

  // Inserts ANodeSource (taken from where it stands; of the same document)
  // under ANodePere, before ANodeBefore or at the end when it is null, on a
  // line of its own at the right indentation. Answers ANodeSource.
  static TNoeudXml AjouterElement(TNoeudXml ANodePere, const TNoeudXml& ANodeSource, const TNoeudXml& ANodeBefore);
  // APosition -1 appends; otherwise inserts before the child number APosition
  // (from 0, over all child nodes, texts included), or appends when there is
  // no such child.
  static TNoeudXml AjouterElement(TNoeudXml ANodePere, const TNoeudXml& ANodeSource, int APosition);
  // A new element ATag, inserted as above.
  static TNoeudXml AjouterElement(TNoeudXml ANodePere, const QString& ATag, int APosition);
  // The same, with a text child holding AValeur.
  static TNoeudXml AjouterElement(TNoeudXml ANodePere, const QString& ATag, int APosition, const QString& AValeur);

  // Removes ANode with the line it stood on; a comment standing alone
  // against it (between it and another comment, or the end) goes with it.
  static void SupprimerElement(TNoeudXml ANode);
};

}  // namespace ks
