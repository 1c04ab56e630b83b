// ServeurTrames: the POSIX frame server as a program of its own, for the
// load test. Listens on 127.0.0.1 (a free port, or the one given), prints
// "port <n>" and runs until its standard input closes, then prints
//   trames <answered> connexions <accepted> fermetures <closed by their peer>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "network/testing/ServeurTramesPosix.h"

int main(int argc, char** argv) {
  ks::test::TServeurTramesPosix serveur;
  if (!serveur.Demarrer(uint16_t(argc > 1 ? std::atoi(argv[1]) : 0))) {
    std::perror("ServeurTrames");
    return 1;
  }
  std::printf("port %u\n", unsigned(serveur.Port()));
  std::fflush(stdout);
  char tampon[64];
  while (::read(STDIN_FILENO, tampon, sizeof tampon) > 0) {
  }
  // The closes the clients made just before may still be on their way: a
  // few seconds at most.
  for (int i = 0; i < 500 && serveur.Fermetures() < serveur.Connexions(); ++i) ::usleep(10000);
  serveur.Arreter();
  std::printf("trames %lld connexions %lld fermetures %lld\n", static_cast<long long>(serveur.TramesRecues()),
              static_cast<long long>(serveur.Connexions()), static_cast<long long>(serveur.Fermetures()));
  return 0;
}
