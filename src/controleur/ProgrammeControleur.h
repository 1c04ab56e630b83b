// KsControleur, the controller as a program: its command line, its users
// base, its start and its end.
//
//   KsControleur [-PortTcp <port>] [-AdresseTcp <address>] [-PortUdp <port>]
//                [-NiveauSecurite <1..4>] [--mot-de-passe-initial <file>]
//                [-Demonstration <planning>] [-svc]
//
//  -PortTcp, -AdresseTcp  where it listens (49300, every address)
//  -PortUdp               the port on which it answers presence requests (none: no presence)
//  -NiveauSecurite        the black-list's level (3)
//  --mot-de-passe-initial the file of the supervisor's first password (MotDePasseInitial.h)
//  -Demonstration         prepares that planning for a KsServeur beside it (DemonstrationControleur.h)
//  -svc                   started by the system's service manager
//
// Its data folder is the application's data folder of the controller kind
// (core/application/DossiersSpeciaux.h: ".../CONTROLEUR/VERSION 12-0 (2014)/FR/"
// under the data root of XDG_DATA_HOME); its users base is the file
// "KsControleur.profils" there, owner-only, saved at every change. At its
// first start (no file) the base is made with its initial rows and the
// supervisor's first password; later starts read it, and a file that does
// not read stops the start and stays as it is.
//
// It prints "KsControleur: TCP <port>" once it listens, and runs until
// SIGINT or SIGTERM: every connection is told that it stops, the base is
// saved, the status is 0. The status is 1 when the start fails (a port it
// cannot take, with the reason; the users base that cannot be read or made;
// the first password refused), 2 for a command line it does not read (an
// unknown switch, a switch without its value), with a usage message.
//
// Threads: main thread only.
#pragma once

namespace ks {

// The program's run, once InitialiserProgramme has run and the stop signals
// post TBouclePrincipale::Terminer. Answers the exit status.
int ExecuterControleur();

}  // namespace ks
