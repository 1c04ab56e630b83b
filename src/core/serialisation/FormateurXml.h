// The XML text formatter: the values the serialisation framework hands over
// become the texts of XML elements, a section being one element.
//
// Writing: UTF-8; on an empty stream the first text is preceded by the
// byte-order mark and "<?xml version="1.0" encoding="UTF-8"?>". A section
// writes "<name>" and keeps the name on the stack of open elements; its end
// writes "</name>" for the last one opened. An end with no open element
// raises Exception "Des balises XML ouvrantes et fermantes ne concordent
// pas.". A string is written with "&", "<" and ">" as their entities (quotes
// left as they are); the other values as TCustomFormateurTexte writes them.
// Nothing is indented: a document holds no text between its elements.
//
// Reading: at the first read, the stream's whole text (from its start) is
// parsed by the XML layer (core/text/Xml.h: no network, no DTD, no entity
// substitution); a text that does not parse raises EXmlErreur "XML mal
// formé". Its nodes are then taken one after the other in document order,
// the elements and the texts ("//*|//text()"): the start of a section wants
// the next node to be an element of that name and moves past it, else
// EXmlErreur "Type de noeud inattendu"; a value takes the next node when it
// is a text (its characters, the entities decoded), an empty text otherwise
// (nothing moves then); the end of a section reads nothing.
//
// Ownership and threads as the text formatters: made not self-freeing, owns
// its stream when asked to, one thread; the parsed document is its own.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(FormateurXml, BalisesDiscordantes)
KS_CHAINE_RESSOURCE_EXTERNE(FormateurXml, XmlMalForme)
KS_CHAINE_RESSOURCE_EXTERNE(FormateurXml, NoeudInattendu)

// The header of the documents the formatter writes (after the byte-order mark).
inline constexpr char cEnteteDocumentXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

class TFormateurXml : public TCustomFormateurTexte {
  KS_CLASSE_DECLAREE(TFormateurXml, TCustomFormateurTexte)
 public:
  // Over Flux (nil: a memory stream of its own). AOptionsEntete is kept for
  // the caller; the formatter's own header does not depend on it.
  TFormateurXml(TStream* Flux, const QString& AOptionsEntete, bool PossedeFlux);
  ~TFormateurXml() override;

  int32_t DebutSectionEcriture(const QString& Nom) override;
  int32_t FinSectionEcriture() override;
  int32_t DebutSectionLecture(const QString& Nom) override;
  int32_t FinSectionLecture() override { return 0; }
  // The text escaped for XML.
  int32_t EcrireString(const QString& Valeur) override;
  // The next node's text when it is a text node; empty otherwise.
  int32_t LireTexte(QString& ATexte) override;

  const QString& OptionsEntete() const { return FOptionsEntete; }
  // The elements opened and not yet closed, the outermost first.
  const QStringList& BalisesOuvertes() const { return FBalisesOuvertes; }

 private:
  // Parses the stream at the first read.
  void ChargerDocument();
  // The node the next read takes; null past the last.
  TNoeudXml NoeudSuivant() const;

  QString FOptionsEntete;
  QStringList FBalisesOuvertes;
  std::unique_ptr<TDocumentXml> FDocument;
  std::vector<TNoeudXml> FNoeuds;
  std::size_t FPositionNoeud = 0;
};

}  // namespace ks
