// The events of a journal kept by another program (the update service's):
// each entry is one object written into an XML element by
// TFSSerialisationXml, which knows the text it shows; and what gives the
// journal as an XML document.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "core/objects/MetaInfo.h"
#include "core/serialisation/SerialisationXml.h"

namespace ks {

class TDocumentXml;

struct IEvenementJournal : virtual IFSSerialisableXml, virtual IAvecMetaInfoClasse {
  KS_INTERFACE(IEvenementJournal, "{0B5DDB76-F316-4155-AF57-8E80EA739B75}")
  // The event's display text; never raises.
  virtual QString GetTexte() = 0;

 protected:
  ~IEvenementJournal() = default;
};

struct ISourceJournalEvenements : virtual IInterface {
  KS_INTERFACE(ISourceJournalEvenements, "{680CF0F1-73ED-4CA3-93D5-0C2742A8CECC}")
  // The journal AIndiceJournal of the categories ACategories, as a new
  // document in ADocument.
  virtual void Journal(std::span<const QString> ACategories, int32_t AIndiceJournal,
                       std::unique_ptr<TDocumentXml>& ADocument) = 0;

 protected:
  ~ISourceJournalEvenements() = default;
};

}  // namespace ks
