// Network facts of the machine (its full name, its IPv4 addresses, who
// holds a port, port numbers of service names) and the exceptions raised
// when a port cannot be opened or a socket fails, with their messages.
//
// Local addresses come from the interfaces, not from the resolver's answer
// for the machine's own name (which may be 127.0.1.1 on Debian): those of
// the other interfaces first, then the loopback ones.
//
// Threads: any.
#pragma once

#include <netinet/in.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

// Protocols: ProtocoleUdp, ProtocoleTcp (CommuniquantReseau.h).

// Answers of ConvertirPort.
inline constexpr int32_t PortDynamique = 0;      // 49152 to 65535
inline constexpr int32_t ServiceNonTrouve = 1;   // no such service name
inline constexpr int32_t PasUnNumeroDePort = 2;  // outside 1 to 65535
inline constexpr int32_t PortUtilisable = 3;     // 1 to 49151

// "host.domain", or the host name alone when the resolver knows no domain
// for it. Exception "Impossible d'accéder aux paramètres réseau (0x%.8x) :
// %s" when the host name cannot be read.
QString GetNomCompletMachine();
// The machine's IPv4 addresses: as dotted texts, as network-order values,
// and the texts joined by ", ".
QStringList GetAdressesIPLocales();
std::vector<uint32_t> GetAdressesIPLocalesNumeriques();
QString GetAdressesIPLocalesEnTexte();
// The machine's full name and IPv4 addresses (network order) as host
// descriptors carry them, kept between reads: read again when older than
// PeriodeRelectureMachineLocale ms on Horloge()'s ticks, or at the next call
// after OublierInfosMachineLocale (the change signal). Reading them costs a
// name look-up and an interface dump that a descriptor sent per request must
// not pay each time; a name that cannot be read raises as
// GetNomCompletMachine and keeps nothing.
struct TypeInfosMachineLocale {
  QString NomComplet;
  std::vector<uint32_t> Adresses;
};
inline constexpr uint32_t PeriodeRelectureMachineLocale = 2000;
TypeInfosMachineLocale InfosMachineLocale();
void OublierInfosMachineLocale();
// For tests: AReleve reads the machine in place of the system (nullptr
// restores it); the kept values are forgotten.
void DefinirReleveMachineLocale(std::function<TypeInfosMachineLocale()> AReleve);
// False for a text that is no address; else whether it is the machine's.
bool EstUneAdresseIPLocale(const QString& AChaine);
// True when every text is a local address (true for none).
bool SontDesAdressesIPLocales(const QStringList& AChaines);

// The program holding the first IPv4 TCP socket (any state) / UDP socket
// on the local port APort; false when none is found or its process or name
// cannot be read, a normal answer.
bool ApplicationUtilisantPortTcp(uint16_t APort, QString& ANom);
bool ApplicationUtilisantPortUdp(uint16_t APort, QString& ANom);

// The port of a text: an integer, else a service name of the protocol; with
// PortUtilisable, PortDynamique, PasUnNumeroDePort or ServiceNonTrouve.
int32_t ConvertirPort(const QString& AChaine, uint8_t AProtocole, int32_t& APort);
// The port (host order) of the service ANom of the protocol name or number
// AProtocole; -1 when unknown.
int32_t ChercherService(const QString& ANom, const QString& AProtocole);

// The base of the network exceptions: each builds its message with GetTexte
// when it is made.
class EExceptionReseau : public Exception {
  KS_CLASSE_DECLAREE(EExceptionReseau, Exception)
 public:
  virtual QString GetTexte() const = 0;

 protected:
  EExceptionReseau() = default;
};

// A port text that names no port.
class EConversionPortImpossible : public EExceptionReseau {
  KS_CLASSE_DECLAREE(EConversionPortImpossible, EExceptionReseau)
 public:
  explicit EConversionPortImpossible(const QString& APort);
  QString GetTexte() const override;
  const QString& Port() const { return FPort; }

 private:
  QString FPort;
};

// A port that cannot be opened; the message names the program holding it
// when it can be found.
class EActivationImpossible : public EExceptionReseau {
  KS_CLASSE_DECLAREE(EActivationImpossible, EExceptionReseau)
 public:
  EActivationImpossible(uint8_t AProtocole, int32_t APortNum);
  QString GetTexte() const override;
  uint8_t Protocole() const { return FProtocole; }
  int32_t PortNum() const { return FPortNum; }

 private:
  uint8_t FProtocole;
  int32_t FPortNum;
};

// A socket call that failed: the error code (errno), the peer's address
// when known.
class EErreurReseau : public EExceptionReseau {
  KS_CLASSE_DECLAREE(EErreurReseau, EExceptionReseau)
 public:
  explicit EErreurReseau(int32_t aErreur, const sockaddr_in* aPtrAdresse = nullptr);
  QString GetTexte() const override;
  int32_t CodeErreur() const { return FCodeErreur; }
  const QString& AdrDistant() const { return FAdrDistant; }

 private:
  int32_t FCodeErreur;
  QString FAdrDistant;
};

}  // namespace ks
