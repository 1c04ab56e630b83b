// The SOAP invoker: from a request envelope to the answer or the fault, over
// the ports of a registry (RegistreSoap.h).
//
// DispatchSOAP reads the whole request from its stream, finds the port and
// operation (MessagesSoap.h), makes an implementing object with the port's
// factory, calls the operation through the interface's generated dispatcher
// and writes the answer envelope under the options in force. A request that
// cannot be read or names nothing known, and any Exception of the service,
// are answered with the fault envelope (soapenv:Server, the message; a
// fault class's name and properties in its detail), the service not called
// for the former. Only a stream that refuses bytes raises (EReadError,
// EWriteError).
//
// The options are the converter's: the handler sets them before each call
// (OptionsSoap.h). Threads: the main thread, one call at a time; the registry
// outlives the invoker.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/objects/Objet.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/OptionsSoap.h"

namespace ks {

class TRegistreSoap;
class TStream;

// How the answer is carried: a SOAP envelope (the only one here) or MIME parts.
enum class TypeBindingSoap : uint8_t { btSOAP, btMIME };

class THTTPSoapPascalInvoker : public TObject {
  KS_CLASSE_DECLAREE(THTTPSoapPascalInvoker, TObject)
 public:
  explicit THTTPSoapPascalInvoker(const TRegistreSoap& ARegistre);
  ~THTTPSoapPascalInvoker() override;

  const TRegistreSoap& Registre() const { return FRegistre; }
  // The converter options of the next calls.
  TOptionsSoap ConverterOptions() const { return FOptions; }
  void SetConverterOptions(TOptionsSoap AOptions) { FOptions = AOptions; }
  const TLimitesSoap& Limites() const { return FLimites; }
  void SetLimites(const TLimitesSoap& ALimites) { FLimites = ALimites; }

  // Answers the request of ARequete (from its position to its end) into
  // AReponse (see above); APath is the dispatch path ("/soap"), ASoapAction
  // the SOAP action in the system code page, ABindingType left at btSOAP.
  virtual void DispatchSOAP(const QString& APath, const QByteArray& ASoapAction, TStream& ARequete, TStream& AReponse,
                            TypeBindingSoap& ABindingType);
  // The last DispatchSOAP's request and answer may carry secrets
  // (TRegistreSoap::AppelSensible): the handler keeps them from the trace.
  bool AppelSensible() const { return FAppelSensible; }

 private:
  const TRegistreSoap& FRegistre;
  TOptionsSoap FOptions = cOptionsSoap11;
  TLimitesSoap FLimites;
  bool FAppelSensible = false;
};

}  // namespace ks
