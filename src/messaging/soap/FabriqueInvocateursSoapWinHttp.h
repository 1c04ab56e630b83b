// Ready-to-call interfaces of outside SOAP web services, over the transport
// of TransportSoapWinHTTP.h (the program's HTTP client: its proxies, waiting,
// client certificates and time-outs).
//
// An interface is declared once in a definition file (.ksi) and registered as
// a port of a SOAP registry (http/soap/RegistreSoap.h: its interface
// namespace, its types' namespace); the object made answers the interface
// itself (the generated forwarder, core/invocation/ConcentrateurDInterface.h):
// each call becomes the RPC/encoded request of its operation
// (http/soap/MessagesSoap.h), posted with the operation's SOAP action (the
// interface namespace, "#" and its name), and its answer is read back into
// the caller's result and var and out values, or raises the service's fault
// (ERemotableException with its text). An answer that is neither raises
// ESoapErreur; an HTTP failure without a fault EExceptionSoapWinhttp; a
// transport failure EExceptionWinhttp.
//
// The conversion options are those of a SOAP 1.1 caller (cOptionsSoap11)
// with the given ones added; soSOAP12 sends the SOAP 1.2 headers.
//
// Each service's interface has its operation beside its declaration
// (infosdyn/ServiceInfosDynamiques.h for the information service's).
//
// Threads: an object belongs to the thread that calls it (the fetch thread
// of the news feed makes its own); a registry is filled before its first
// call and only read afterwards.
#pragma once

#include <QString>

#include "core/objects/Exception.h"
#include "core/objects/Interface.h"
#include "http/soap/OptionsSoap.h"

namespace ks {

struct IAttenteRetourAsynchrone;
struct ICertificat;
class TRegistreSoap;

class TFabriqueInvocateursSoapWinHttp {
 public:
  // The interface I of the service at AUrl, registered as a port of
  // ARegistre (not owned: it outlives the object made). ACertificat (kept
  // counted) and AAttente (not counted) may be nil; AEntetes, extra header
  // lines (CR LF separated). An interface that is not a port of ARegistre
  // raises EIntfCastError.
  template <class I>
  static Ptr<I> Creer(const TRegistreSoap& ARegistre, const QString& AUrl, ICertificat* ACertificat,
                      TOptionsSoap AOptions, const QString& AEntetes, IAttenteRetourAsynchrone* AAttente) {
    Ptr<IInterface> objet = Creer(ARegistre, I::IID, AUrl, ACertificat, AOptions, AEntetes, AAttente);
    Ptr<I> interface = Supports<I>(objet.get());
    if (!interface) throw EIntfCastError();
    return interface;
  }

  // The core: the object answering the interface AGuid.
  static Ptr<IInterface> Creer(const TRegistreSoap& ARegistre, const TGUID& AGuid, const QString& AUrl,
                               ICertificat* ACertificat, TOptionsSoap AOptions, const QString& AEntetes,
                               IAttenteRetourAsynchrone* AAttente);
};

}  // namespace ks
