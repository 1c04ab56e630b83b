// The machine check of a planning's start-up: may the planning of this
// data-server row (of the program's users base) run on this machine? Asked
// by the start-up state machine once the row is found, before the planning
// is reported launched (MachineAEtatsServeurKS.h).
//
//  1. A row whose publication settings name another machine (a machine name
//     other than this machine's full name, or a local address that is not
//     this machine's): the question "Lors de son dernier lancement ce
//     planning était associé à un autre poste." with what the launch resets
//     (the name, the addresses or both, old and new values, the addresses
//     joined by ", ") and "Confirmez-vous le lancement ?", closed by itself
//     after 10 s. No (or nobody there) refuses without message; yes has the
//     controller forget the row's machine (SupprimerAssociationPosteHote).
//  2. A listening address that is empty, "0.0.0.0" (every address) or one
//     of this machine's: accepted.
//  3. Else, on a machine of several addresses: the question that the
//     address is not available here, with "Confirmez-vous le lancement avec
//     cette nouvelle adresse d'écoute ?"; yes has the controller set the
//     listening to every address (ModifierAdresseIpEcoute with an empty
//     address: the choice the address frame starts with; the frame itself
//     is the screens'), no refuses with "L'adresse IP d'écoute définie pour
//     ce planning n'est pas disponible depuis ce poste." and the advice to
//     choose one.
//  4. Else: the question "Impossible d'écouter sur l'adresse IP %s (elle ne
//     correspond pas à ce poste)." with "Confirmez-vous le lancement en
//     réinitialisant cette adresse ?" (10 s); yes empties the listening
//     address on the controller, no refuses with that text.
// A row the users base no longer holds refuses with "Erreur interne : pb
// base xi !". A change the controller refuses (or cannot be asked: no link)
// refuses the launch with its reason: the row would stay bound to the other
// machine or address while the program went on as if it were not. So does
// this machine's name or addresses that cannot be read.
//
// Questions go through the simple messages (MessagesSimples.h): a program
// with nobody to answer them refuses what they ask.
//
// Threads: main thread only.
#pragma once

#include <QString>

namespace ks {

struct IGestionBaseUtilisateurs;
struct TypeServeurDonnees;

// True when the planning of AServeur may run here; else false, with a title
// and a message (both empty: nothing to show).
bool ControlerPostePlanning(IGestionBaseUtilisateurs* AGestion, const TypeServeurDonnees& AServeur, QString& ATitre,
                            QString& AMessage);

}  // namespace ks
