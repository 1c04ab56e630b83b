// Another process that holds a base file open in a lock mode, for the tests
// of sharing: started once its opening is done (or refused), it keeps the
// file for a time or until the object goes (then it is killed).
// Only tests include this folder.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>

#include "core/system/OuvertureFichierBase.h"

namespace ks::essai {

class TDetenteurFichier {
 public:
  // ADureeMs below 0: until the object goes.
  TDetenteurFichier(const QString& AChemin, TypeModeOuvertureFichier AMode, int ADureeMs = -1) {
    int tube[2];
    if (::pipe(tube) != 0) return;
    FEnfant = ::fork();
    if (FEnfant == 0) {
      ::close(tube[0]);
      char ouvert = 0;
      try {
        auto flux = OuvrirFichierBase(AChemin, AMode, false);
        ouvert = 1;
        (void)!::write(tube[1], &ouvert, 1);
        if (ADureeMs < 0)
          ::pause();
        else
          ::usleep(static_cast<useconds_t>(ADureeMs) * 1000);
      } catch (...) {
        // The child only reports that it could not open the file.
        (void)!::write(tube[1], &ouvert, 1);
      }
      ::_exit(0);
    }
    ::close(tube[1]);
    char ouvert = 0;
    FOuvert = FEnfant > 0 && ::read(tube[0], &ouvert, 1) == 1 && ouvert == 1;
    ::close(tube[0]);
  }
  TDetenteurFichier(const TDetenteurFichier&) = delete;
  TDetenteurFichier& operator=(const TDetenteurFichier&) = delete;
  ~TDetenteurFichier() {
    if (FEnfant <= 0) return;
    ::kill(FEnfant, SIGKILL);
    ::waitpid(FEnfant, nullptr, 0);
  }
  // The other process holds the file.
  bool Ouvert() const { return FOuvert; }

 private:
  pid_t FEnfant = -1;
  bool FOuvert = false;
};

}  // namespace ks::essai
