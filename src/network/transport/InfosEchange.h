// Who a message comes from or goes to: the exchange information that every
// message of the client/server protocol carries in its header (bytes 6 to 10
// of the message: the connection ident, then the kind of recipient).
//
// The frames that carry it are in Trames.h; the recipient builders of the
// TCP and UDP communications come with those transports.
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

// The kind of recipient: which connections a message is for. How each kind
// selects its recipients is the business of the TCP and UDP servers.
enum class TypeGenreEchange : uint8_t {
  GE_TousConnectes,                      // every connection
  GE_TousLogues,                         // every logged connection
  GE_Unique,                             // the connection of the ident
  GE_TousConnectesSauf,                  // every connection but the ident's
  GE_TousLoguesSauf,                     // every logged connection but the ident's
  GE_Diffusion,                          // a broadcast
  GE_TousLoguesAvecBasePublieeDemandee,  // the logged ones that asked for the published base
  GE_TousDuruvOvoLoguesEnService         // the logged HTTP servers that asked for the published base
};
KS_TYPE_ENUM(TypeGenreEchange, GE_TousConnectes, GE_TousLogues, GE_Unique, GE_TousConnectesSauf, GE_TousLoguesSauf,
             GE_Diffusion, GE_TousLoguesAvecBasePublieeDemandee, GE_TousDuruvOvoLoguesEnService)

// The sender or recipient of a message, 5 bytes on the wire: the ident, 32-bit
// signed little-endian (0: none, or all), then the kind, one byte.
struct [[gnu::packed]] TypeInfosEchange {
  int32_t IdentConnexion = 0;
  TypeGenreEchange Genre = TypeGenreEchange::GE_TousConnectes;

  friend bool operator==(const TypeInfosEchange&, const TypeInfosEchange&) = default;
};
static_assert(sizeof(TypeInfosEchange) == 5);
KS_TYPE_RECORD(TypeInfosEchange, IdentConnexion, Genre)

}  // namespace ks
