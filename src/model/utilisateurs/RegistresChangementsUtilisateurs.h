// The change registries of the users base: five process-wide lists of
// callbacks, one per table (assignments, groups, users, data servers,
// secondary servers), told of every change applied to that table (the
// users-base change orders notify them after each change they apply).
//
// A registry is a list in subscription order:
//  - subscribing appends, even a callback already there (it is then called
//    as many times);
//  - unsubscribing takes out the first entry of the routine and the object
//    given and keeps the others in their order; nothing happens when no
//    entry has them. The object is compared too: every client/server object
//    and every planning base's companion subscribe the same routine, and
//    one of them going must not take out another's entry (and leave its
//    own to be called once it is freed);
//  - notifying calls the entries present when it starts, in order, with the
//    kind of change, the row's ident and the table; a callback's exception
//    goes on to the notifier.
// The lists are freed at the finalisation pass.
//
// Threads: the main thread (the lists have no lock).
#pragma once

#include <cstdint>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {

using TypeNotifierChangementAffectationsUtilisateurs =
    TMethode<void(TypeGenreModifBU aCommande, uint32_t aIdentAffectation, TXiAffectationUtilisateur* aAffectation)>;
using TypeNotifierChangementGroupesUtilisateurs =
    TMethode<void(TypeGenreModifBU aCommande, uint32_t aIdentGroupe, TXiGroupeUtilisateurs* AGroupeUtilisateur)>;
using TypeNotifierChangementUtilisateurs =
    TMethode<void(TypeGenreModifBU aCommande, uint32_t aIdentUtil, TXiUtilisateur* aUtil)>;
using TypeNotifierChangementServeursDonnees =
    TMethode<void(TypeGenreModifBU aCommande, uint32_t aIdentServeur, TXiServeurDonnees* aServeur)>;
using TypeNotifierChangementServeursSecondaires =
    TMethode<void(TypeGenreModifBU aCommande, uint32_t aIdentServeur, TXiServeurSecondaire* aServeur)>;

void AbonnerChangementsAffectationsUtilisateurs(const TypeNotifierChangementAffectationsUtilisateurs& ACallback);
void DesabonnerChangementsAffectationsUtilisateurs(const TypeNotifierChangementAffectationsUtilisateurs& ACallback);
void NotifierChangementsAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                 TXiAffectationUtilisateur* ATable);

void AbonnerChangementsGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& ACallback);
void DesabonnerChangementsGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& ACallback);
void NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable);

void AbonnerChangementsUtilisateurs(const TypeNotifierChangementUtilisateurs& ACallback);
void DesabonnerChangementsUtilisateurs(const TypeNotifierChangementUtilisateurs& ACallback);
void NotifierChangementsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable);

void AbonnerChangementsServeursDonnees(const TypeNotifierChangementServeursDonnees& ACallback);
void DesabonnerChangementsServeursDonnees(const TypeNotifierChangementServeursDonnees& ACallback);
void NotifierChangementsServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees* ATable);

void AbonnerChangementsServeursSecondaires(const TypeNotifierChangementServeursSecondaires& ACallback);
void DesabonnerChangementsServeursSecondaires(const TypeNotifierChangementServeursSecondaires& ACallback);
void NotifierChangementsServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurSecondaire* ATable);

// How many entries a registry holds (tests).
int NombreAbonnesChangementsUtilisateurs();

}  // namespace ks
