// Small helpers that walk the XML declarations of the web files, on the XML
// layer (core/text/Xml.h): child elements by exact name, texts and attributes
// of a child, and TXmlUtilitaireDonnee, which owns the document it walks.
//
// Threads: as the XML layer (a document belongs to one thread at a time).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/objects/Objet.h"
#include "core/text/Xml.h"

namespace ks {

// Stateless.
class TXmlUtilitaire : public TObject {
  KS_CLASSE_DECLAREE(TXmlUtilitaire, TObject)
 public:
  // The first child element of ANoeud named ANom (exact name); null when none.
  static void GetFirst(TNoeudXml& ANoeudCourant, const TNoeudXml& ANoeud, const QString& ANom);
  // The next sibling element of ANoeudCourant named ANom; null when none.
  static void GetNext(TNoeudXml& ANoeudCourant, const TNoeudXml& ANoeud, const QString& ANom);
  // APere itself when ANom is empty, else its first child element named
  // ANom; false (and a null node) when there is none.
  static bool GetNoeud(TNoeudXml& ANoeud, const TNoeudXml& APere, const QString& ANom);
  // The text of that node, its line breaks as CR LF; false (empty) without it.
  static bool GetNoeudTexte(QString& ATexte, const TNoeudXml& ANoeud, const QString& ANom);
  // The attribute ANomAttribut of that node; false (empty) when the node or
  // the attribute is absent.
  static bool GetAttribut(QString& AAttribut, const TNoeudXml& APere, const QString& ANomAttribut,
                          const QString& ANom = {});
};

// One XML document, owned.
class TXmlUtilitaireDonnee : public TXmlUtilitaire {
  KS_CLASSE_DECLAREE(TXmlUtilitaireDonnee, TXmlUtilitaire)
 public:
  // Parses AChaine once the characters XML cannot hold are removed
  // (SupprimerCaracteresInterditsXml). Raises EXmlErreur when it is not
  // well-formed.
  explicit TXmlUtilitaireDonnee(const QString& AChaine);
  // Parses AOctets (UTF-8 unless the declaration says otherwise); raises
  // EXmlErreur when they are not well-formed.
  explicit TXmlUtilitaireDonnee(const QByteArray& AOctets);
  // Loads the file ANomFichier when it exists (an empty document otherwise);
  // with AEstDocumentXml, the declaration says version "1.0" and "UTF-8".
  // Raises EXmlErreur for a file that cannot be read or is not well-formed.
  TXmlUtilitaireDonnee(const QString& ANomFichier, bool AEstDocumentXml);
  // An empty document.
  TXmlUtilitaireDonnee();

  // The document element; false (a null node) when there is none.
  bool GetRacine(TNoeudXml& ARacine) const;
  TDocumentXml& Document() const { return *FDocument; }

 private:
  std::unique_ptr<TDocumentXml> FDocument;
};

}  // namespace ks
