// Fuzz target of the gateway's answers: the bytes are an answer body as it
// arrives. Deciphering either raises EMauvaisFormat or gives as many bytes
// less the marker; the clear text, when it is XML, is read as an answer
// (statuses, LaReponseEstOK) without any other failure.
#include <memory>

#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "messaging/sms/CryptageSMS.h"
#include "messaging/sms/GestionnaireSMS.h"

using namespace ks;

namespace {

// A client whose document is the answer read.
class TGestionnaireSMSFuzz final : public TGestionnaireSMS {
 public:
  explicit TGestionnaireSMSFuzz(std::unique_ptr<TDocumentXml> ADocument) : TGestionnaireSMS(true) {
    Initialiser();
    FXMLDoc = std::move(ADocument);
  }

 protected:
  void Initialiser() override { FVersionRARA = QStringLiteral("4.0"); }
};

}  // namespace

KS_FUZZ(GestionnaireSMS) {
  QByteArray flux = fuzz::Octets(Donnees, Taille);
  const qsizetype taille = flux.size();
  try {
    DecrypterFluxSMS(flux);
  } catch (const EMauvaisFormat&) {
    // An answer sent in clear is read too.
  }
  if (flux.size() == taille - 4) {
    QByteArray recrypte = flux;
    CrypterFluxSMS(recrypte);
    KS_FUZZ_VERIFIER(recrypte == fuzz::Octets(Donnees, Taille));
  }
  std::unique_ptr<TDocumentXml> document;
  try {
    document = TDocumentXml::ChargerOctets(flux);
  } catch (const EXmlErreur&) {
    return;
  }
  TGestionnaireSMSFuzz gestionnaire(std::move(document));
  TArrayInfosSMS lus;
  gestionnaire.LireReponse(lus);
  CodeRetourServeurSMS code;
  QString texte;
  const bool ok = gestionnaire.LaReponseEstOK(code, texte);
  KS_FUZZ_VERIFIER(ok == (code == CRSS_OK));
}

KS_FUZZ_GRAINES(GestionnaireSMS) {
  for (const QByteArray& clair :
       {QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><RARA VERSION=\"4.0\"><REPONSE>0</REPONSE>"
                          "<SMS PNSMID=\"1\" TEL=\"06\" STATUT=\"1\" COUT=\"0.07\">t</SMS></RARA>"),
        QByteArrayLiteral("<RARA VERSION=\"3.0\"><REPONSE>7</REPONSE><MESSAGE>non</MESSAGE></RARA>")}) {
    QByteArray flux = clair;
    CrypterFluxSMS(flux);
    Graines.append(flux);
    Graines.append(clair);
  }
}
