// The fixed key of the pipe channels: the key a new connection enciphers its
// first call with, before the two ends share a session key (the receiving
// side accepts it for that call alone). Every process that speaks the channel
// must hold the same key.
//
//   -CleCanalTubes <file>   a file whose first line is the key, written as a
//                           GUID ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
//                           without it, the built-in key cCleFixeCanalTubesDefaut
//
// The key is read from a file rather than from the command line so that it
// never shows in the process list; the file should be readable only by the
// accounts that speak the channel.
//
// Threads: any (it reads the command line and the file).
#pragma once

#include "core/objects/Guid.h"

namespace ks {

// The built-in fixed key (the default of the setting).
inline constexpr TGUID cCleFixeCanalTubesDefaut = TGUID::Lire("{F61C60ED-1240-4C7F-B714-49BCD2354D13}");

struct TReglagesCanalTubes {
  TGUID CleFixe = cCleFixeCanalTubesDefaut;
};

// The defaults, with the key of -CleCanalTubes over them. A file named there
// that cannot be read, or whose first line is not a GUID, raises an
// Exception naming the file (a switch without a value leaves the default).
TReglagesCanalTubes LireReglagesCanalTubes();

}  // namespace ks
