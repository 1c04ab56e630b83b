// Start and end of the server program: the libraries' initialisation, then
// the language module and the start-up check of the installation.
#pragma once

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

}  // namespace ks
