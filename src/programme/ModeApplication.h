// Which application object the program runs, from its command line
// (core/application/LigneDeCommande.h), before anything else is made.
//
// The first parameter, compared exactly (letter case included), names a
// mode of its own: "CONFIG_ADMIN_WINDOWS" (the system's administration
// settings), then "INSTALLATION_HB" (a hosted installation); then a switch
// "maj" or "testmaj" asks for the update client; then any parameter at all
// gives the data-server mode, serving the planning the switch "Serveur"
// names (the GUID of its data-server row in the users base; empty when
// absent, and the execution context then takes the switch "Plannings", else
// a name made from the program's path); no parameter gives the launcher.
// The data-server mode and the update mode exist on this system: the others
// are answered as not available.
//
// The data-server mode also checks its switches: each must be one the
// program reads, and a switch that takes a value must have one (the
// parameter after it, which is not itself a switch). A fault gives the mode
// MA_Usage with the text to show (the fault, a line break, the usage).
//
// Threads: any (it reads the command line only).
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

enum class TypeModeApplication : uint8_t {
  MA_ServeurDonnees,        // the data server of one planning
  MA_Lanceur,               // no parameter: the launcher of the data servers
  MA_ConfigAdminWindows,    // "CONFIG_ADMIN_WINDOWS"
  MA_InstallationHebergee,  // "INSTALLATION_HB"
  MA_ClientMiseAJour,       // switch "maj" or "testmaj"
  MA_Usage                  // a command line the data server does not read
};

struct TypeChoixModeApplication {
  TypeModeApplication Mode = TypeModeApplication::MA_Lanceur;
  // MA_ServeurDonnees: the value of "Serveur" (empty when absent).
  QString NomPlanning;
  // MA_ServeurDonnees: the switch "svc", any letter case, "-" or "/"
  // (started by the system's service manager).
  bool EnService = false;
  // MA_Usage: the fault and the usage, ready to show.
  QString Message;
};

TypeChoixModeApplication ChoisirModeApplication();

// The usage of the data-server mode, one switch a line.
QString UsageServeurDonnees();
// "Ce mode (%s) n'est pas disponible sur ce système." with the mode's word.
QString MessageModeNonDisponible(TypeModeApplication AMode);

}  // namespace ks
