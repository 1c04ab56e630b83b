// The request handler of SOAP calls: the router's default handler for POST
// in the web console, so every POST no other entry takes is a SOAP call.
//
// It chooses SOAP 1.1 or 1.2 from the request (a SOAPAction header not
// blank: 1.1; else an action="..." in Content-Type, or none: 1.2), sets the
// invoker's options to the version's set (OptionsSoap.h), hands the body to
// the invoker under the path "/soap" and answers what it wrote as text,
// "text/xml" (1.1) or "application/soap+xml" (1.2), UTF-8. An Exception the
// invoker lets out (a stream that failed) is answered with the fault
// envelope, status 200 still. Neither type is compressible: SOAP answers go
// as they are. A call that may carry secrets (THTTPSoapPascalInvoker::
// AppelSensible), or whose answer failed, marks the exchange sensitive: its
// body and answer stay out of the text trace.
//
// The address check and the POST size limit are the base's; with the
// console's sessions, a call without an open session gets 401 before its
// body is read. The invoker and the sessions are lent (not owned) and
// outlive the handler. Threads: the main thread.
#pragma once

#include "http/server/AiguilleurHttp.h"

namespace ks {

class THTTPSoapPascalInvoker;
class TSessionsConsoleHttp;

class TTraitementRequeteSoap : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteSoap, TTraitementRequeteHttp)
 public:
  // ASessions: nil asks for no login.
  explicit TTraitementRequeteSoap(THTTPSoapPascalInvoker* aInvocateur, TSessionsConsoleHttp* ASessions = nullptr);
  ~TTraitementRequeteSoap() override;

  bool VerifierPost(IConnexionHttp* aConnexion) override;
  bool Verifier(IConnexionHttp* aConnexion) override;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

 private:
  THTTPSoapPascalInvoker* FInvocateurSoap;
  TSessionsConsoleHttp* FSessions;
};

}  // namespace ks
