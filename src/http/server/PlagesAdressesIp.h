// Ranges of IPv4 addresses, as the handlers' allowed addresses and the
// trusted proxies are written: "192.168.1.0-192.168.1.255;10.0.0.1" (ranges
// separated by ";", a range a first and last address or a single one, blanks
// ignored).
//
// Threads: a list is read from any thread once made.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/objects/Objet.h"

namespace ks {

// AAdresse read as a dotted IPv4 address (every blank removed, as the
// system's IPv4 conversion reads it: "255.255.255.255" included), in host
// order; nothing when it is none.
std::optional<uint32_t> LireAdresseIPv4(const QString& AAdresse);

class TPlageAdressesIp : public TObject {
  KS_CLASSE_DECLAREE(TPlageAdressesIp, TObject)
 public:
  // "first-last" or one address; true when both bounds are addresses (a
  // range that fails holds nothing).
  bool Initialiser(const QString& aPlageStr);
  // False when a bound or the address is missing; else first <= address <= last.
  bool Contient(std::optional<uint32_t> aAdresse) const;

 private:
  std::optional<uint32_t> FDebut;
  std::optional<uint32_t> FFin;
};

class TPlagesAdressesIp : public TObject {
  KS_CLASSE_DECLAREE(TPlagesAdressesIp, TObject)
 public:
  void Vider() { FPlages.clear(); }
  // The list made again from aPlagesStr: its ranges initialised in order
  // until one fails, those after it added uninitialised. True when every
  // range was valid.
  bool Initialiser(const QString& aPlagesStr);
  void Ajouter(std::unique_ptr<TPlageAdressesIp> aPlage) { FPlages.push_back(std::move(aPlage)); }
  bool Contient(std::optional<uint32_t> aAdresse) const;
  bool Contient(const QString& aAdresse) const { return Contient(LireAdresseIPv4(aAdresse)); }
  int Nombre() const { return int(FPlages.size()); }

 private:
  std::vector<std::unique_ptr<TPlageAdressesIp>> FPlages;
};

}  // namespace ks
