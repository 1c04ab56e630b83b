// KsControleur --admin: a client of the running controller that logs in as
// an administrator and calls the users-base services, as a copy of the users
// base calls them.
//
//   KsControleur --admin [-PortTcp <port>] [-AdresseTcp <address>] [--login <login>]
//                [--mot-de-passe-fichier <file>] [--nouveau-mot-de-passe-fichier <file>]
//                <command> [<argument>...]
//
//  -PortTcp, -AdresseTcp          the controller's (49300, this machine)
//  --login                        the administrator's login (SPR)
//  --mot-de-passe-fichier         its password's file; else typed on the terminal
//  --nouveau-mot-de-passe-fichier the password mot-de-passe sets; else typed twice
// A password file is a regular file of the user's own, readable by it alone
// (MotDePasseInitial.h); a password is never an argument.
//
// Commands (numbers are the rows' numbers the lists show):
//   utilisateurs | profils | plannings | affectations   one row a line, fields tab-separated
//   creer-utilisateur <login> <nom> [<prénom>]           prints the new number
//   renommer-utilisateur <numéro> <nom>
//   supprimer-utilisateur <numéro>
//   mot-de-passe <numéro>
//   creer-profil <nom> <admin|modif|modif-restreinte|consult>   the kind's default rights
//   niveau-profil <numéro> <admin|modif|modif-restreinte|consult>
//   connexion-profil <numéro> <genre de client 0|1> <oui|non>
//   supprimer-profil <numéro>
//   droits-profil <numéro>                               per kind of client: connects (0|1), rights granted
//   droits-profil <numéro> <0|1|tous> <fixer|ajouter|retirer> <droit>[,<droit>...]|defaut|aucun
//                                                        the rights of a kind of client (the names of
//                                                        the rights' fields; defaut: the profile kind's)
//   creer-planning <nom système> <nom publié> <fichier de la base> [<port> [<port d'administration>]]
//                                                        the planning's row (its GUID drawn), the account
//                                                        "ksserveur-<nom système>" administering it and,
//                                                        when the controller's data are on this machine
//                                                        under this user (its users file found here),
//                                                        KsServeur's store of the planning (KsServeur
//                                                        -Serveur <GUID>): the controller link (the
//                                                        address and port this client reached) and the
//                                                        account's login and a password drawn for it;
//                                                        prints number, GUID, login, store
//   affecter <planning> <utilisateur> <profil>           prints the new number
//   desaffecter <affectation>
// The status is 0 when done, 1 with the controller's refusal (or the reason
// the login failed) on the error output, 2 for a command line it does not read.
//
// Threads: main thread only (its loop runs the connection while it waits).
#pragma once

#include <QStringList>

namespace ks {

// The controller's users file, in its data folder.
inline constexpr const char* NomFichierUtilisateursControleur = "KsControleur.profils";

// Whether the command line asks for the administration client.
bool LigneAdministration(const QStringList& AParametres);
// The client's run over AParametres (the program's path excluded); the status.
int ExecuterAdministration(const QStringList& AParametres);

}  // namespace ks
