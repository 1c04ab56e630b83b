// What the machine tells about its network: its name, its IPv4 addresses,
// IPv4 texts, service ports and which process holds a port.
//
// Addresses are 32-bit values in network order (the first octet in the low
// byte); ports are in host order. Nothing here raises: a failure answers
// false, an empty value or -1, errno set where the system set it.
//
// Threads: any (the service look-up is serialised inside).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ks {

// The host name (gethostname); false on failure, errno set.
bool NomHoteMachine(QString& ANom);
// The canonical name the resolver gives AHote (its own files first), or
// empty when it gives none.
QString NomCanoniqueHote(const QString& AHote);

// The IPv4 addresses of the machine's interfaces that are up, without
// repeats: those of the other interfaces first, then the loopback ones, each
// group in the system's order. Empty when the interfaces cannot be read.
std::vector<uint32_t> AdressesIPv4Interfaces();

// Reads an IPv4 text as the system's conversion does (dotted forms of one to
// four parts, decimal, octal or hexadecimal parts); false when it is none.
bool LireTexteIPv4(const QByteArray& ATexte, uint32_t& AAdresse);
// The dotted text of an address.
QString TexteIPv4(uint32_t AAdresse);

// The port of the service ANom for the protocol AProtocole ("tcp", "udp",
// or a protocol number as text), in host order; -1 when unknown.
int32_t PortDuService(const QByteArray& ANom, const QByteArray& AProtocole);

// The name of the program of the first process holding the IPv4 TCP (ATcp)
// or UDP socket whose local port is APort, in any state: the file name of its
// executable, else its command name. False when no such socket is listed, or
// when its process or its name cannot be read (other users' processes
// without the rights to read them): a normal answer.
bool ProgrammeUtilisantPortIPv4(bool ATcp, uint16_t APort, QString& ANom);

}  // namespace ks
