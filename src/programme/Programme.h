// Start and end of the server program: the libraries' initialisation, then
// the language module and the start-up check of the installation.
#pragma once

#include <functional>

namespace ks {

// Initialises every library the server runs on (the services' communication,
// and so the network, the planning model, the engine and the core, in that
// order): the one start of the program, called once by its main. When a
// language configuration beside the program names a module, loads it and
// checks the installation (VerifierModuleDeRessources); without one the
// built-in texts are the program's language. When the check fails, what was initialised here is
// finalised again and the exception ("Installation incorrecte : impossible de
// charger le module de ressources.") goes on.
void InitialiserProgramme();
// Mirrors a successful InitialiserProgramme.
void FinaliserProgramme();

// The frame of a program's main (KsServeur, KsControleur): the main loop on
// the program's own event dispatcher (core/application/DispatcheurEpoll.h;
// other threads on Qt's own, not GLib's, unless QT_NO_GLIB is given in the
// environment), the Qt application over argc/argv (a QGuiApplication, on the
// offscreen platform unless QT_QPA_PLATFORM names another, so that texts draw
// without a display), SIGINT and SIGTERM ending
// the main loop (core/application/SignauxArret.h), InitialiserProgramme;
// then ACorps, whose status is the program's, and the finalisations. Signals
// that cannot be installed, or an initialisation that fails, end it with 1
// and the reason on the error output after "<ANom>: ".
int ExecuterProgramme(int argc, char** argv, const char* ANom, const std::function<int()>& ACorps);

}  // namespace ks
