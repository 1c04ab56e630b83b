// The records that go with putting a data server into service on its network
// protocols (TypeContexteActivation) and taking it out of service
// (TypeContexteDesactivation). A record says which checks are still to be
// made: the handler of a recoverable error switches the matching check off
// in the same record, and the operation is tried again with it.
//
// Threads: values; the main thread fills and passes them.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

// The transport protocols of a server.
enum class TypeDefinitionProtocole : uint8_t { UDP, TCP };
KS_TYPE_ENUM(TypeDefinitionProtocole, UDP, TCP)
// One byte: bit 0 UDP, bit 1 TCP.
using TypeEnsembleProtocoles = TSet<TypeDefinitionProtocole, 0, 1>;

// Why a server disconnects its clients, as announced to them (one byte; 3 and
// 15 are not used).
enum class TypeModeDeconnexionApplicatif : uint8_t {
  MDA_Aucun = 0,  // nothing is announced
  MDA_Silencieux = 1,
  MDA_DeconnexionParAdministrateur = 2,
  MDA_ArretFonctionServeur = 4,
  MDA_ProduitsIncompatibles = 5,
  MDA_VersionsIncompatibles = 6,
  MDA_DistributionsIncompatibles = 7,
  MDA_AdresseIpInterdite = 8,
  MDA_AdresseIpInterditeACeTypeDeClient = 9,
  MDA_AdresseIpBlacklistee = 10,
  MDA_DeconnexionParAdministrateurAvantRedemarrage = 11,
  MDA_DeconnexionSurMiseEnVeille = 12,
  MDA_DeconnexionSurChangementSessionWindows = 13,
  MDA_TypeClientIncompatible = 14,
  MDA_ServeurNonConnecteAuControleur = 16,
};

struct TypeContexteActivation {
  TypeEnsembleProtocoles Protocoles;      // the protocols concerned
  bool VerifierEmplacementBase = false;   // check that the base's location suits
  bool VerifierArchiveSauvegarde = false; // check the backup and archive settings

  // Clears the whole record, then sets each field.
  void Init(TypeEnsembleProtocoles AProtocoles, bool AVerifierEmplacementBase, bool AVerifierArchiveSauvegarde) {
    *this = TypeContexteActivation{};
    Protocoles = AProtocoles;
    VerifierEmplacementBase = AVerifierEmplacementBase;
    VerifierArchiveSauvegarde = AVerifierArchiveSauvegarde;
  }
};

struct TypeContexteDesactivation {
  TypeEnsembleProtocoles Protocoles;  // the protocols to stop
  TypeModeDeconnexionApplicatif Motif = TypeModeDeconnexionApplicatif::MDA_Aucun;  // announced to the clients
  bool VerifierClients = false;  // refused while users are logged on

  // Clears the whole record, then sets each field.
  void Init(TypeEnsembleProtocoles AProtocoles, TypeModeDeconnexionApplicatif AMotif, bool AVerifierClients) {
    *this = TypeContexteDesactivation{};
    Protocoles = AProtocoles;
    Motif = AMotif;
    VerifierClients = AVerifierClients;
  }
};

}  // namespace ks
