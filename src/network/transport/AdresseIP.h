// IPv4 addresses as values: parsing, dotted text, loopback test.
//
// The address is kept in network order, so its low byte is the first
// octet. Parsing never raises: a text that is no address gives nil, or a
// TErreur from TryParse. Threads: any.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Interface.h"
#include "core/objects/Objet.h"

namespace ks {

struct IResultat;

class TIPAddress : public TObject {
  KS_CLASSE_DECLAREE(TIPAddress, TObject)
 public:
  static constexpr uint16_t FamilleIPv4 = 2;

  // An address from its 32-bit value in network order.
  explicit TIPAddress(uint32_t AAdresse) : FAddress(AAdresse) {}
  static std::unique_ptr<TIPAddress> Create(uint32_t AAdresse) { return std::make_unique<TIPAddress>(AAdresse); }
  static std::unique_ptr<TIPAddress> Any() { return Create(0); }
  static std::unique_ptr<TIPAddress> Loopback();

  // Every space removed, the text in the ANSI code page read as the
  // system's IPv4 conversion reads it; nil when it is no address.
  static std::unique_ptr<TIPAddress> Parse(const QString& AChaine);
  // True with the canonical dotted text; false with a TErreur "la chaîne %s
  // n'est pas une adresse valide".
  static bool TryParse(const QString& AChaine, QString& AIPFormattee, Ptr<IResultat>& AErreur);
  static bool TryParse(const QString& AChaine, Ptr<IResultat>& AErreur);
  // The dotted text of a network-order address.
  static QString EnChaine(uint32_t AAdresse);

  QString ToString() const { return EnChaine(FAddress); }
  // True when the first octet is 127.
  bool IsLoopback() const { return (FAddress & 0xFF) == 127; }
  uint32_t GetAddressBytes() const { return FAddress; }
  uint16_t AddressFamily() const { return FAddressFamily; }

  // 16-bit byte-order swaps.
  static uint16_t HostToNetworkOrder(uint16_t ANombre);
  static uint16_t NetworkToHostOrder(uint16_t ANombre);

 private:
  uint16_t FAddressFamily = FamilleIPv4;
  uint32_t FAddress;
};

}  // namespace ks
