/*
 * Reads the server's settings from the command line over their defaults, and raises the soft limit
 * of open files to suit a number of connections.
 */
#include "http/server/ReglagesServeurHttp.h"

#include <sys/resource.h>

#include <algorithm>

#include "core/application/LigneDeCommande.h"

namespace ks {

namespace {

// Room kept beside the connections for the files, pipes and sockets of the rest of the program.
constexpr uint64_t cDescripteursHorsConnexions = 256;

// AValeur is written only after a complete read, so "0", "-5", "12x" or 4294967296 (one past
// uint32_t) leave the default in place.
void LireEntierPositifHttp(const char* ANom, uint32_t& AValeur) {
  QString texte;
  if (!TLigneDeCommande::ValeurParam(QString::fromLatin1(ANom), texte)) return;
  bool lu = false;
  const uint32_t valeur = texte.trimmed().toUInt(&lu);
  if (lu && valeur > 0) AValeur = valeur;
}

}  // namespace

TReglagesServeurHttp LireReglagesServeurHttp() {
  TReglagesServeurHttp reglages;
  LireEntierPositifHttp("HttpTailleMaxEntetes", reglages.TailleMaxEntetes);
  LireEntierPositifHttp("HttpDelaiInactivite", reglages.DelaiInactivite);
  LireEntierPositifHttp("HttpMaxConnexions", reglages.NombreMaxConnexions);
  LireEntierPositifHttp("HttpMaxConnexionsParAdresse", reglages.NombreMaxConnexionsParAdresse);
  QString proxies;
  if (TLigneDeCommande::ValeurParam(QStringLiteral("HttpProxiesConfiance"), proxies))
    reglages.ProxiesConfiance = proxies.trimmed();
  return reglages;
}

uint64_t AjusterLimiteFichiersOuverts(uint32_t ANombreConnexions) {
  rlimit limite{};
  if (getrlimit(RLIMIT_NOFILE, &limite) != 0) return 0;
  // Widened before the addition, which would otherwise wrap near the top of uint32_t. 1024
  // connections ask for 1280.
  const uint64_t voulue = uint64_t(ANombreConnexions) + cDescripteursHorsConnexions;
  if (limite.rlim_cur != RLIM_INFINITY && limite.rlim_cur < voulue) {
    rlimit nouvelle = limite;
    // With a hard limit of 1100, a wish for 1280 gives 1100.
    nouvelle.rlim_cur = limite.rlim_max == RLIM_INFINITY ? voulue : std::min<uint64_t>(voulue, limite.rlim_max);
    // On a refusal limite keeps the old values, so the result is the limit really in force.
    if (setrlimit(RLIMIT_NOFILE, &nouvelle) == 0) limite = nouvelle;
  }
  return limite.rlim_cur;
}

}  // namespace ks
