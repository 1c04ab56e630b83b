// KsControleur: the controller of the Kalostrennium suite, the server the
// data servers (KsServeur) and their clients log in to, which owns the users
// base and sends each data server its copy of it
// (controleur/ProgrammeControleur.h: its command line, its data folder, its
// start and end; controleur/ControleurKS.h: what it serves). It runs on the
// frame of programme/Programme.h (ExecuterProgramme), as KsServeur does, until
// SIGINT or SIGTERM, and ends with 0; a start that fails ends it with 1, a
// command line it does not read with 2.
#include "controleur/ProgrammeControleur.h"
#include "programme/Programme.h"

int main(int argc, char** argv) { return ks::ExecuterProgramme(argc, argv, "KsControleur", ks::ExecuterControleur); }
