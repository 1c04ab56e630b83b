// KsServeur: the data server of the Kalostrennium planning suite.
// The command line chooses the mode (programme/ModeApplication.h): with
// parameters, the data server of the planning "-Serveur <planning>" names
// (served through the suite's controller: the start-up states of
// programme/DemarrageControleurProgramme.h; without the switch the program
// serves alone);
// with the switch "maj" or "testmaj", the update mode
// (programme/ApplicationClientPourMaj.h: the server last logged in to is
// asked its version, which the update service installs when this program
// must be updated; 0 at its end, 1 without the update service); the other
// modes are not available on this system, and they, like an
// unknown switch or a switch without its value, end the program with a
// usage message and the status 2. The data server listens for the suite's
// TCP clients through its data server object (port 49500 and every address
// by default, -PortTcp <port> and -AdresseTcp <address> on the command line)
// and runs one execution cycle of its application object
// (programme/ApplicationServeurModeServeur.h), with its scheduled-task
// service and the purge of backup folders, until SIGINT or SIGTERM; then the
// scheduled work stops (a running purge is waited for), every connection is
// told that the server stops, the socket closes and the program ends with 0.
// A port it cannot listen on, or a planning another process of this machine
// already serves with the same major version, ends it at once with the
// reason and the status 1. The main loop runs on the program's own event
// dispatcher (core/application/DispatcheurEpoll.h: one epoll set for Qt's
// notifiers and timers and the program's sockets); other threads on Qt's own
// (not GLib's). Its application object draws texts without a display
// (programme/Programme.h).
#include <cstdio>

#include "core/application/Application.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/objects/ObjetInterfacable.h"
#include "network/acces/EnvoiHost.h"
#include "programme/ApplicationClientPourMaj.h"
#include "programme/ApplicationServeurModeServeur.h"
#include "programme/InformationApplicationKS.h"
#include "programme/ModeApplication.h"
#include "programme/Programme.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"

int main(int argc, char** argv) {
  return ks::ExecuterProgramme(argc, argv, "KsServeur", [] {
    // The mode: only the data server runs on this system; a command line it
    // does not read, or another mode, ends the program with the status 2.
    const ks::TypeChoixModeApplication choix = ks::ChoisirModeApplication();
    if (choix.Mode == ks::TypeModeApplication::MA_ClientMiseAJour) {
      // The update mode: a server process of this product, accepting servers
      // of this product alone. Its execution cycle ends after the
      // disconnection (0), or at once when the update service cannot be
      // reached (1).
      ks::Ptr<ks::IInformationApplication> information =
          ks::Nouveau<ks::TInformationApplicationKS>(ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees);
      ks::Ptr<ks::IContexteExecution> contexte = ks::TContexteExecution::CreerContexteServeur(QString());
      auto* application = new ks::TApplicationClientPourMaJ(
          information.get(), ks::TypeGenreProcess::GP_Serveur,
          ks::TypeProduitsCompatibles(1u << uint8_t(ks::TypeProduitQuarnSolvane::PQS_KS)), QStringLiteral("Kalostrennium"),
          ks::TypeProduitQuarnSolvane::PQS_KS, contexte.get());
      ks::TInstanceApplicationQuarn::SetApplicationQuarn(application);
      application->Execute();
      return application->StatutSortie();
    }
    if (choix.Mode != ks::TypeModeApplication::MA_ServeurDonnees) {
      const QString message =
          choix.Mode == ks::TypeModeApplication::MA_Usage ? choix.Message : ks::MessageModeNonDisponible(choix.Mode);
      std::fprintf(stderr, "KsServeur: %s\n", message.toLocal8Bit().constData());
      return 2;
    }
    std::printf("KsServeur %s\n", KS_VERSION);
    // The application first: its information is registered before anything
    // listens. Its version is the product's, 12.0.2.7, not the build's: the
    // server's descriptors carry it to clients and controller, and the bases
    // the program reads take it as their data version (a version below the
    // planning's current stored layouts would leave them unwritable). The
    // finalisation pass frees it.
    ks::Ptr<ks::IInformationApplication> information =
        ks::Nouveau<ks::TInformationApplicationKS>(ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees);
    ks::Ptr<ks::IContexteExecution> contexte = ks::TContexteExecution::CreerContexteServeur(choix.NomPlanning);
    // The data-server mode: its Initialize makes the listening, the login
    // objects and the scheduled work (the scheduled-task service and the purge
    // of backup folders); its start holds the planning's single-instance name
    // and listens.
    // A planning named with "-Serveur" is served through the controller (the
    // start-up states, the listening linked to the controller link); without
    // one the program serves alone.
    auto* application = new ks::TApplicationServeurModeServeur(information.get(), contexte.get(),
                                                               ks::LireReglagesEcouteTcp(), choix.EnService,
                                                               choix.NomPlanning);
    ks::TInstanceApplicationQuarn::SetApplicationQuarn(application);
    application->SetSurDemarrage([](ks::TServeurProgramme& AServeur) {
      std::printf("KsServeur: TCP %u\n", unsigned(AServeur.Ecoute().Port()));
      std::fflush(stdout);
    });
    application->Execute();
    return application->StatutSortie();
  });
}
