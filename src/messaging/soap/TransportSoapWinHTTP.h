// The transport of the SOAP calls the program makes to outside web services:
// the HTTP exchange carried over the program's HTTP client (core/http), so
// that its proxy settings, asynchronous waiting, client certificates and
// time-outs apply.
//
// One exchange posts the request envelope to the service's URL with the
// headers of its SOAP version: SOAP 1.1, "Content-Type: text/xml;
// charset="utf-8"" and a SOAPAction line (bare when the action is empty,
// two double quotes when it is exactly that, else the action quoted); SOAP
// 1.2, "Content-Type: application/soap+xml; charset="utf-8";action="<action>""
// alone; then the extra header lines. Time-outs: resolving none of ours,
// connecting 60 s, sending and receiving 600 s. Answers above 16 MiB are
// refused.
//
// A 200 answer is handed back unparsed, whatever it holds. Another status
// is handed back when its body is XML (by its content type) holding a
// "Fault" of the envelope namespace of the version in use: the caller reads
// the fault from it. Any other answer raises EExceptionSoapWinhttp with the
// body (read as UTF-8) and the status. Transport failures raise
// EExceptionWinhttp (ClientHttp.h).
//
// Threads: as the HTTP client: on a job thread without a wait object, on the
// main thread with one (the loop keeps turning during the exchange).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/http/UrlDecomposee.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/soap/OptionsSoap.h"

namespace ks {

struct IAttenteRetourAsynchrone;
struct ICertificat;
class TStream;
class TMemoryStream;

inline constexpr qint64 cTailleMaxReponseSoapSortante = qint64(16) << 20;

// An answer that is neither a success nor a SOAP fault.
class EExceptionSoapWinhttp : public Exception {
  KS_CLASSE_DECLAREE(EExceptionSoapWinhttp, Exception)
 public:
  EExceptionSoapWinhttp(const QString& AMessage, uint32_t ACodeHttp);
  uint32_t CodeHttp() const { return FCodeHttp; }

 private:
  uint32_t FCodeHttp;
};

// Whether ACorps, of the content type AType, is XML (by its type) holding a
// "Fault" of the envelope namespace of SOAP 1.2 (ASoap12) or 1.1. A body that
// does not parse holds none.
bool PorteUneFauteSoap(const QString& AType, const QByteArray& ACorps, bool ASoap12);

class TTransportSoapWinHTTP : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TTransportSoapWinHTTP, TObjetInterfacable)
 public:
  // The service at AUrl (EExceptionWinhttp "URL invalide : <url>" when it is
  // not an HTTP(S) URL), AAttente (not counted; may be nil), the extra
  // header lines AEntetes (CR LF separated), the client certificate
  // ACertificat (kept counted; may be nil).
  TTransportSoapWinHTTP(const QString& AUrl, IAttenteRetourAsynchrone* AAttente, const QString& AEntetes,
                        ICertificat* ACertificat);
  ~TTransportSoapWinHTTP() override;

  const TypeUrlDecomposee& Adresse() const { return FAdresse; }
  // The SOAP action of the method about to be called (the registry's action
  // URI of its external name).
  const QString& ActionSoap() const { return FActionSoap; }
  void SetActionSoap(const QString& AAction) { FActionSoap = AAction; }
  // Kept for the caller; not used by the exchange.
  const QByteArray& MimeBoundary() const { return FMimeBoundary; }
  void SetMimeBoundary(const QByteArray& ABoundary) { FMimeBoundary = ABoundary; }
  // Only soSOAP12 counts: SOAP 1.2 when set, else 1.1.
  TOptionsSoap Options() const { return FOptions; }
  void SetOptions(TOptionsSoap AOptions) { FOptions = AOptions; }
  bool Soap12() const { return FOptions.Contient(TOptionSoap::soSOAP12); }

  // The header lines of a request (see above).
  QString EntetesRequete() const;

  // One exchange: the answer's bytes (see above).
  QByteArray Executer(const QByteArray& ARequete);
  // The same from a message text (sent in UTF-8), or from ARequete's bytes
  // (from its position), the answer written into AReponse.
  void Execute(const QString& AMessage, TStream& AReponse);
  void Execute(TStream& ARequete, TStream& AReponse);
  // The answer in a new memory stream (at its start).
  std::unique_ptr<TMemoryStream> Execute(TStream& ARequete);

 private:
  TypeUrlDecomposee FAdresse;
  IAttenteRetourAsynchrone* FAttente;
  QString FActionSoap;
  QByteArray FMimeBoundary;
  TOptionsSoap FOptions;
  QString FEntetesSupplementaires;
  Ptr<ICertificat> FCertificat;
};

}  // namespace ks
