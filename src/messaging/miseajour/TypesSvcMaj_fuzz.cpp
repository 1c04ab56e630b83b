// Fuzz target of the update settings' element as a configuration store holds
// it: the bytes are the store's text. Whatever it holds, reading the element
// either gives settings or raises EConvertError (nothing else), and settings
// read, written back and read again are the same.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "messaging/miseajour/TypesSvcMaj.h"

using namespace ks;

KS_FUZZ(TypesSvcMaj) {
  std::unique_ptr<TDocumentXml> document;
  try {
    document = TDocumentXml::ChargerOctets(fuzz::Octets(Donnees, Taille));
  } catch (const EXmlErreur&) {
    return;
  }
  const TNoeudXml racine = document->ElementDocument();
  if (!racine) return;
  const TNoeudXml element = racine.PremierElementEnfant(QString::fromUtf16(cElementParamClientSvcMaj));
  if (!element) return;
  TypeParamClientSvcMaj lu;
  try {
    LireParamClientSvcMaj(element, lu);
  } catch (const EConvertError&) {
    return;
  }
  TDocumentXml copie;
  TNoeudXml ecrit = copie.CreerElementDocument(QString::fromUtf16(cElementParamClientSvcMaj));
  EcrireParamClientSvcMaj(ecrit, lu);
  TypeParamClientSvcMaj relu;
  LireParamClientSvcMaj(ecrit, relu);
  KS_FUZZ_VERIFIER(relu == lu);
}

KS_FUZZ_GRAINES(TypesSvcMaj) {
  Graines.append(QByteArrayLiteral("<ROOT><TypeParamClientSvcMajV1 MajAutomatique=\"-1\" MajHeureFixe=\"-1\" "
                                   "MajDerniereVersion=\"0\" HeureMaj=\"60\" MajDemarrage=\"-1\"/></ROOT>"));
  Graines.append(QByteArrayLiteral("<root><TypeParamClientSvcMajV1 MajAutomatique=\"True\" MajHeureFixe=\"false\" "
                                   "MajDerniereVersion=\"5\" HeureMaj=\"-30\" MajDemarrage=\"oui\"/></root>"));
}
