// The rights of a user of the current data server, as the services check
// them: read once from the users base (one IBaseUtilisateurs question) into
// a value the rights facade keeps for the length of a remote call
// (model/services/DroitsServiceKS.h).
//
// Who holds what:
//  - no user (number 0): the server's own work (automatic tasks, local
//    calls): every right of MasqueDroitsModification, kind GA_Modif, not an
//    administrator;
//  - the super-user: the rights of the "Administration" profile (read as
//    any profile), or MasqueDroitsModification when there is none; kind
//    GA_Admin; administrator;
//  - another user with a profile on the current data server: what that
//    profile grants (DroitsDuProfilSelonGenre: the older-format upgrade, then
//    the kind's mask); the profile's kind; administrator when the users base
//    says so;
//  - anyone else (no users base, a user the users base does not hold, no
//    profile on this data server, a profile whose kind or stored set is not
//    sound): no right, kind GA_Consult, not an administrator.
//
// Plain functions, no state; the main thread (the users base's). The users
// base on the server keeps what it answered per user until the rights
// tables change (AccesBaseUtilisateurs.h).
#pragma once

#include <cstdint>

#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

struct IBaseUtilisateurs;
struct TypeProfilUtilisateur;

struct TypeDroitsUtilisateur {
  // The rights granted (known rights only).
  TypeEnsembleDroits Accordes;
  TypeGenreAutorisation Genre = GA_Consult;
  bool AdministrateurServeur = false;
  // The rights come from a profile: while the base is in its all-rights
  // state, such a user holds every right.
  bool SelonProfil = false;

  bool operator==(const TypeDroitsUtilisateur&) const = default;
};

// The rights of user AUtilisateur (0: nobody) read from ABase (nil: none).
TypeDroitsUtilisateur DroitsDeLUtilisateur(IBaseUtilisateurs* ABase, uint32_t AUtilisateur);

// The rights of a user (not nobody) whose profile reads AProfil; nil: a user
// the users base does not hold.
TypeDroitsUtilisateur DroitsSelonProfil(const TypeProfilUtilisateur* AProfil);

}  // namespace ks
