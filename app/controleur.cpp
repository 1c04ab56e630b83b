// KsControleur: the controller of the Kalostrennium suite, the server the
// data servers (KsServeur) and their clients log in to, which owns the users
// base and sends each data server its copy of it
// (controleur/ProgrammeControleur.h: its command line, its data folder, its
// start and end; controleur/ControleurKS.h: what it serves). It runs on the
// program's own event dispatcher, as KsServeur does (app/main.cpp), until
// SIGINT or SIGTERM, and ends with 0; a start that fails ends it with 1, a
// command line it does not read with 2.
#include <QCoreApplication>
#include <cstdio>

#include "controleur/ProgrammeControleur.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/SignauxArret.h"
#include "core/objects/Exception.h"
#include "programme/Programme.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication qtApplication(argc, argv);
  ks::TSignauxArret signaux([] { ks::TBouclePrincipale::Terminer(); });
  if (!signaux.Installe()) {
    std::perror("KsControleur: signaux d'arrêt");
    return 1;
  }
  try {
    ks::InitialiserProgramme();
  } catch (const ks::Exception& e) {
    std::fprintf(stderr, "KsControleur: %s\n", e.what());
    return 1;
  }
  const int statut = ks::ExecuterControleur();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserProgramme();
  return statut;
}
