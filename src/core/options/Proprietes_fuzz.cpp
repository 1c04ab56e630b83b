// Fuzz target of property trees read from XML: any document is read or
// refused with an exception, and a tree read writes an XML form that reads
// back to a tree writing the same form.
#include "core/options/Proprietes.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"

namespace {

using namespace ks;

QByteArray EnXmlProprietesFuzz(const TProprietes& AProprietes) {
  TDocumentXml document;
  TSauvegardeurXML::EcrireXML(AProprietes, document.CreerElementDocument(QStringLiteral("Options")));
  return document.EnOctets();
}

}  // namespace

KS_FUZZ(Proprietes) {
  using namespace ks;
  TProprietes p;
  try {
    const auto document = TDocumentXml::ChargerOctets(fuzz::Octets(Donnees, Taille));
    const TNoeudXml racine = document->ElementDocument();
    if (racine.EstNul()) return;
    TSauvegardeurXML::LireXML(p, racine);
  } catch (const Exception&) {
    return;
  }
  const QByteArray ecrit = EnXmlProprietesFuzz(p);
  TProprietes relue;
  TSauvegardeurXML::LireXML(relue, TDocumentXml::ChargerOctets(ecrit)->ElementDocument());
  KS_FUZZ_VERIFIER(EnXmlProprietesFuzz(relue) == ecrit);
}

KS_FUZZ_GRAINES(Proprietes) {
  using namespace ks;
  TProprietes p;
  p.Ajouter("a.i", -5);
  p.Ajouter("a.vide", std::make_unique<TProprietes>());
  p.Ajouter("b", uint32_t(4294967295u));
  p.Ajouter("c", std::numeric_limits<int64_t>::min());
  p.Ajouter("d", Extended(0.1L));
  p.Ajouter("e", TDateTime(1.75));
  p.Ajouter("f", true);
  p.Ajouter("g", QStringLiteral("ligne 1\r\nligne 2 <&>"));
  const uint8_t ensemble[4] = {1, 0, 0, 0x80};
  p.AjouterSet("h", ensemble, 4);
  p.SetValeur("i", TValeurProp::CreateBlob("\x00\x01\xfe", 3), false);
  Graines.append(EnXmlProprietesFuzz(p));
  Graines.append(QByteArray("<?xml version=\"1.0\"?><Options><Integer nom=\"x\" val=\"1\"/></Options>"));
}
