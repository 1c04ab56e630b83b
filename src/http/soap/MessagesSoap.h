// The messages of RPC/encoded SOAP 1.1 (section 5 encoding): a request read
// into the values of one call of a registered operation, its answer and the
// fault envelope written back.
//
// Reading (LireRequeteSoap) takes what clients send: the envelope in the
// SOAP 1.1 or 1.2 namespace; the service by the SOAP action (quotes and
// blanks around it removed), else by the namespace of the Body's first
// element, whose local name is the operation; its in parameters by name
// (exactly, else without regard to ASCII case), each required; values with
// or without xsi:type (the declared type decides), inline or as references
// (href="#id" to an element with that id anywhere in the message), xsi:nil
// for the empty value; records by field name (fields absent keep their empty
// value, unknown ones are passed over); arrays from their child elements,
// whatever their names, the count SOAP-ENC:arrayType announces checked
// against them. A value that does not read as its type ("abc" for an int,
// 2^40 for an unsignedShort, an unknown enumeration name), a reference to
// nothing or deeper than 32, more values than the limits' nodes, raise
// ESoapErreur naming the parameter and its path: nothing is called then.
//
// Writing (EcrireReponseSoap): the answer element (the operation's name and
// "Response", in the interface namespace), its "return" then its var and out
// parameters, each with its xsi:type; records inline or as multi-reference
// values and arrays with or without their SOAP-ENC:arrayType, as the options
// say (OptionsSoap.h); items of arrays are "item" elements.
//
// The fault envelope (EcrireFauteSoap) is the one the SOAP request handler
// answers with (soapenv:Server, the message escaped), with for a fault class
// its detail: an element named after the class, in the types namespace,
// holding its published properties.
//
// The client side, for a call of a registered operation made through a
// forwarder's call frame (core/invocation/ConcentrateurDInterface.h: the
// result's slot for a function, the interface's, then the parameters'):
// EcrireRequeteSoap writes the request (the operation's element in the
// interface namespace holding its in and var parameters, each with its
// xsi:type, records as the options say); LireReponseSoap reads the answer,
// from any server, as the decoder reads requests (by name, with or without
// xsi:type, inline or by reference): the result "return" (else the first
// child that names no var or out parameter) and the var and out parameters
// present; every value is read before any reaches the frame, so a refused
// answer changes nothing. A SOAP fault (1.1 or 1.2) raises
// ERemotableException with its text; anything else that is not an answer
// raises ESoapErreur.
//
// Threads: the calling thread; the registry is only read.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

#include "http/soap/DocumentSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"

namespace ks {

class ERemotableException;

// The values of one call of an operation, each made empty at the start and
// freed with the object, and the call frame that points at them: the result
// (a function's), the interface, the parameters in order.
class TValeursAppelSoap {
 public:
  explicit TValeursAppelSoap(const TOperationSoap& AOperation);
  ~TValeursAppelSoap();
  TValeursAppelSoap(const TValeursAppelSoap&) = delete;
  TValeursAppelSoap& operator=(const TValeursAppelSoap&) = delete;

  // Parameter k's value; the result's (nil for a procedure).
  void* Parametre(std::size_t k) const { return FValeurs[k + FDecalage].second; }
  void* Resultat() const { return FDecalage ? FValeurs[0].second : nullptr; }
  // The frame with AInterface in the interface's slot.
  void* const* Trame(void* AInterface);

 private:
  std::vector<std::pair<const TTypeInfo*, void*>> FValeurs;  // the result first when there is one
  std::size_t FDecalage;
  std::unique_ptr<std::max_align_t[]> FMemoire;
  std::vector<void*> FTrame;
};

struct TRequeteSoap {
  const TPortSoap* Port = nullptr;
  const TOperationSoap* Operation = nullptr;
  std::unique_ptr<TValeursAppelSoap> Valeurs;
};

// The call AOctets asks (see above); raises ESoapErreur.
TRequeteSoap LireRequeteSoap(const TRegistreSoap& ARegistre, const QString& AAction, const QByteArray& AOctets,
                             const TLimitesSoap& ALimites = {});
// The answer to ARequete once called, in UTF-8. Raises ESoapErreur for a
// text XML cannot hold (a control character).
QByteArray EcrireReponseSoap(const TRegistreSoap& ARegistre, const TRequeteSoap& ARequete, TOptionsSoap AOptions);
// The fault envelope of AMessage (lines separated by CR LF, no line end after
// the last); with AFaute (and the registry of its types), its detail.
QByteArray EcrireFauteSoap(const QString& AMessage, const TRegistreSoap* ARegistre = nullptr,
                           const ERemotableException* AFaute = nullptr);

// The request of a call of AOperation (of APort) whose values ATrame points
// at (see above), in UTF-8. Raises ESoapErreur for a text XML cannot hold.
QByteArray EcrireRequeteSoap(const TRegistreSoap& ARegistre, const TPortSoap& APort, const TOperationSoap& AOperation,
                             void* const* ATrame, TOptionsSoap AOptions);
// Reads AOctets, the answer to that call, into the frame (see above).
void LireReponseSoap(const TRegistreSoap& ARegistre, const TOperationSoap& AOperation, const QByteArray& AOctets,
                     void* const* ATrame, const TLimitesSoap& ALimites = {});

}  // namespace ks
