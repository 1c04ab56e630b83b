// The types the TCP communication objects share with their owners: the
// change of a connection table reported to the owner and what it reports of
// one connection. The process kind (TypeGenreProcess) is the host
// descriptors' (network/acces/EnvoiHost.h), the connection status
// (TypeStatutConnexion) the connection records' (network/communication/ClientsIP.h).
#pragma once

#include <cstdint>
#include <vector>

#include "network/acces/EnvoiHost.h"
#include "network/communication/ClientsIP.h"

namespace ks {

enum class TypeGenreChangementTableCommunication : uint8_t {
  GCTC_Initialisation, GCTC_Finalisation, GCTC_Creation, GCTC_Modification, GCTC_Suppression
};

// One connection as a change reports it.
struct TypeInfosConnexion {
  int32_t IdentConnexion = 0;
  TypeGenreProcess GenreClient = TypeGenreProcess::GP_Inconnu;
  uint32_t IdentServeurDonnees = 0;
  uint32_t IdentServeurSecondaire = 0;
};
using TypeTableauInfosConnexions = std::vector<TypeInfosConnexion>;

// What a connection may hold in its emission buffer by default: past it, the
// connection is closed (TCommunicationTcp::SetTailleMaxEmissionEnAttente).
inline constexpr int64_t TailleMaxEmissionEnAttente = 209715200;
// The most bytes one read event takes from a socket: what is left waits for
// the next wake, after the other ready sockets had theirs.
inline constexpr int64_t TailleLectureParReveil = 65536;
// The most bytes a connection's held frames gather (TCommunicationTcpServeur::
// RetenirEmissions) before they leave.
inline constexpr int64_t TailleMaxRetenueEmissions = 65536;
// The most messages one turn of a connection dispatches.
inline constexpr int32_t MessagesParReveil = 16;
// A connection's buffer that held at least this much gives its freed memory
// back to the system once drained or closed (RestituerMemoireLibre).
inline constexpr int64_t TailleRestitutionMemoire = 1048576;
// The client's heartbeat period while its keep-alive is on.
inline constexpr uint32_t IntervalleBattementMs = 60000;
// The longest a connection ended after an announcement (CM_DECONNEXION) keeps
// its socket for the bytes still waiting to leave
// (TCommunicationTcp::FermerApresEmission).
inline constexpr uint32_t DelaiFermetureApresAnnonceMs = 1000;

}  // namespace ks
