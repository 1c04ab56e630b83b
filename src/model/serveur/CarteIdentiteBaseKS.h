// The identity card of a planning base: the counts of its main data, the
// optional managements it uses, when the card was written and from which
// base file. Every save writes it into the base's properties (the persisted
// base asks the card registered under ICarteIdentiteBaseKS before each
// write); the lists of backups and archives read it back from there.
//
// TCarteIdentiteKS holds the fields and is serialised by elements (TFSElements)
// through the XML text formatter (core/serialisation/FormateurXml.h): the root
// "CARTEIDENTITE", first "VERSION" with the text "KS10", then one element per
// field in the order of the fields below, holding its value as the text
// formatters write it (counts in decimal, Booleans "true"/"false", dates
// "yyyy-mm-ddThh:nn:ss", the name escaped for XML).
//
// LireXml reads a card from such a text, found by name under the root
// (whatever their order): an element that is absent gives 0, False, 0 or an
// empty text; a count or a date that does not convert gives 0; a Boolean is
// true for "true" (any case) or a non-zero integer. A text that is not XML,
// or without "/CARTEIDENTITE/VERSION", leaves the card as it was (no error
// reported); the version's text is not examined further. The text is parsed
// without network access, DTD loading or entity substitution.
//
// TCarteIdentiteBaseKS fills a card from an in-memory base (Remplir) and
// writes it (CarteIdentiteXml); registered in the extension dictionary, it is
// the card the persisted base writes at every save.
//
// Threads: main thread (the base it reads). Ownership: made not
// self-freeing unless asked; holds nothing of the base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/serialisation/ObjetSerialisable.h"
#include "core/objects/TypesDeBase.h"
#include "model/base/CompagnonsStockageKS.h"

namespace ks {

class TBaseXiKS;

// The version text of the cards this program writes.
inline constexpr char cVersionCarteIdentite[] = "KS10";

class TCarteIdentiteKS : public TObjetSerialisable, public virtual IFSElements {
  KS_CLASSE_DECLAREE(TCarteIdentiteKS, TObjetSerialisable)
  KS_INTERFACES(IFSElements)
 public:
  explicit TCarteIdentiteKS(bool AutoLiberation = false) : TObjetSerialisable(AutoLiberation) {}

  uint32_t NbMatieres = 0;
  uint32_t NbProfs = 0;
  uint32_t NbClasses = 0;
  uint32_t NbTDs = 0;
  uint32_t NbOptions = 0;
  uint32_t NbGroupes = 0;
  uint32_t NbSalles = 0;
  uint32_t NbSites = 0;
  bool AvecGestionSites = false;
  uint32_t NbEleves = 0;
  bool AvecGestionEleves = false;
  uint32_t NbResponsables = 0;
  uint32_t NbCours = 0;
  uint32_t NbModules = 0;
  uint32_t NbCursus = 0;
  bool AvecGestionCursus = false;
  uint32_t NbDemandes = 0;
  uint32_t NbProgrammes = 0;
  uint32_t NbAbsencesEleves = 0;
  uint32_t NbDocJoint = 0;
  uint32_t NbDevoirs = 0;
  uint32_t NbNotes = 0;
  uint32_t NbAppreciations = 0;
  TDateTime DateConstruction = 0;
  TDateTime DateEcriture = 0;
  QString NomBaseOriginal;

  // The document body, root included (see the header).
  void SerialiserElements(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  // Reads what SerialiserElements writes, in its order.
  void DeserialiserElements(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

  // Reads the card from ATexte (see the header); nothing for an empty text.
  void LireXml(const QString& ATexte);
  // The card as an XML document (header included), as text (AEncodageDefaut:
  // the encoding of a written text without byte-order mark).
  QString EnXml(const QString& AEncodageDefaut = QStringLiteral("UTF-8"));

  // Every field equal.
  bool MemesValeurs(const TCarteIdentiteKS& AAutre) const;
  void CopierValeurs(const TCarteIdentiteKS& AAutre);
};

class TCarteIdentiteBaseKS : public TCarteIdentiteKS, public virtual ICarteIdentiteBaseKS {
  KS_CLASSE_DECLAREE(TCarteIdentiteBaseKS, TCarteIdentiteKS)
  KS_INTERFACES(ICarteIdentiteBaseKS)
 public:
  using TCarteIdentiteKS::TCarteIdentiteKS;

  // Fills the card from ABase: counts of its tables and resource kinds, its
  // switches, DateConstruction 0; with ASansDateEcriture DateEcriture 0 and
  // no name, else now and ANomBase.
  void Remplir(TBaseXiKS* ABase, const QString& ANomBase, bool ASansDateEcriture);
  // Fills the card, then answers it as XML text in ATexte. AEncodageDefaut
  // names the encoding of a text without byte-order mark (this program
  // always writes one).
  void CarteIdentiteXml(TBaseXiKS* ABase, const QString& AEncodageDefaut, QString& ATexte, bool ASansDateEcriture,
                        const QString& ANomBase);
  // What the persisted base asks before every write.
  QString CarteIdentiteXML(TBaseXiKS* ABase, const QString& ANomBase, bool ASansDateEcriture) override;
};

}  // namespace ks
