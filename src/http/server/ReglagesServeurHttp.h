// The limits of the HTTP server, from the command line over the defaults:
//
//   -HttpTailleMaxEntetes <bytes>     the request line and headers of a request (431 above); 65536
//   -HttpDelaiInactivite <seconds>    a connection silent that long is closed; 120
//   -HttpMaxConnexions <count>        connections open at once; 1024
//   -HttpMaxConnexionsParAdresse <n>  connections open at once from one client address; 64
//   -HttpProxiesConfiance <ranges>    the proxies whose X-Forwarded-For is believed ("a-b;c",
//                                     IPv4); none by default
//
// A value that is not a positive number leaves the default. The program
// raises its limit of open files to hold the connections (AjusterLimiteFichiersOuverts).
//
// Threads: any (it reads the command line only).
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

struct TReglagesServeurHttp {
  uint32_t TailleMaxEntetes = 65536;
  uint32_t DelaiInactivite = 120;  // seconds
  uint32_t NombreMaxConnexions = 1024;
  uint32_t NombreMaxConnexionsParAdresse = 64;
  QString ProxiesConfiance;  // empty: X-Forwarded-For is never believed
};

TReglagesServeurHttp LireReglagesServeurHttp();

// Raises the soft limit of open files of the process, within its hard limit,
// so that it holds ANombreConnexions connections beside the files the
// program keeps open; never lowers it. The limit in force after.
uint64_t AjusterLimiteFichiersOuverts(uint32_t ANombreConnexions);

}  // namespace ks
