// Fuzz target of objects read back from XML by the name of their class's
// meta-information: any document gives an object, no object or an
// exception, whatever class its "metainfo" attribute names; an object read
// writes an element that reads back to the same element.
#include "core/objects/MetaInfo.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/SerialisationXml.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"

namespace {

using namespace ks;

// An object of the journal's kind: one text in an attribute.
class TEvenementXmlFuzz : public TObjetSerialisable, public virtual IFSSerialisableXml {
  KS_CLASSE(TEvenementXmlFuzz, TObjetSerialisable)
  KS_INTERFACES(IFSSerialisableXml)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void EcrireDansElementXml(TNoeudXml& AElement) override { AElement.SetAttribut("texte", Texte); }
  void LireDepuisElementXml(const TNoeudXml& AElement) override { Texte = AElement.Attribut("texte"); }
  QString Texte;
};

QByteArray EcrireObjetXmlFuzz(IInterface* AObjet) {
  TDocumentXml document;
  TNoeudXml element = document.CreerElementDocument("Evenement");
  TFSSerialisationXml::SerialiserDansXml(element, AObjet);
  return document.EnOctets();
}

}  // namespace

KS_FUZZ(SerialisationXml) {
  using namespace ks;
  static const bool declare = (TEvenementXmlFuzz::Class().DeclarerMetaInfoClasse(), true);
  (void)declare;
  Ptr<IInterface> lu;
  try {
    const auto document = TDocumentXml::ChargerOctets(fuzz::Octets(Donnees, Taille));
    const TNoeudXml racine = document->ElementDocument();
    if (racine.EstNul()) return;
    lu = TFSSerialisationXml::DeserialiserDepuisXml(racine);
  } catch (const Exception&) {
    return;
  }
  if (!lu) return;
  const QByteArray ecrit = EcrireObjetXmlFuzz(lu.get());
  const Ptr<IInterface> relu = TFSSerialisationXml::DeserialiserDepuisXml(TDocumentXml::ChargerOctets(ecrit)->ElementDocument());
  KS_FUZZ_VERIFIER(relu && EcrireObjetXmlFuzz(relu.get()) == ecrit);
}

KS_FUZZ_GRAINES(SerialisationXml) {
  using namespace ks;
  TEvenementXmlFuzz::Class().DeclarerMetaInfoClasse();
  const Ptr<TEvenementXmlFuzz> evenement = Nouveau<TEvenementXmlFuzz>(true);
  evenement->Texte = QStringLiteral("Démarrage <ok> & fin");
  Graines.append(EcrireObjetXmlFuzz(evenement.get()));
  Graines.append(QByteArray("<?xml version=\"1.0\"?><Evenement metainfo=\"TErreur\"/>"));
  Graines.append(QByteArray("<?xml version=\"1.0\"?><Evenement metainfo=\"IFSSerialisableXml\"/>"));
}
