// Whether the connected user may change a room, and whether the base keeps
// the weeks in which each resource changed. A room (resource of kind Salle)
// whose Protection is not AccesLibre may be changed only by an administrator
// of the current data server, by the user whose local copy owns it, and by
// the users and user groups a protection row of the room grants. While the
// base runs a simulation every room is open. Users and groups are named by
// their local copies; who administers the server and which group a user has
// on it come from the base's connected-user holder (tests give their own).
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>

#include "core/objects/TypesDeBase.h"

namespace ks {

class TBaseXiKS;
struct TypeAdministre;
enum class TypeGenreAdministre : uint8_t;

// False while the base grants every right by itself (a simulation does not:
// BaseAccordeTousLesDroits); else the resource exists and the connected
// user (his local copy, 0 when he has none) may not change it.
// The resource cursor is put back.
bool SalleProtegeeContreUtilisateurCourant(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource);
// Whether AAdministre may change the current resource, by the first rule
// that applies: not a room, or open: yes; a user whose copy is missing: no;
// an administrator of the current data server: yes; the owner: yes; a row
// granting AAdministre: yes; a user whose group on the current data server
// is granted: yes; no one else. The protection cursor is put back.
bool AccesSalleAutorise(TBaseXiKS& ABaseXi, const TypeAdministre& AAdministre);
// The administres of kind AGenre the protection rows of the resource grant,
// ascending without repeats; empty for a missing resource.
TCardinalDynArray ListeAdministresProtectionRessource(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                                      TypeGenreAdministre AGenre);
// The first protection row at or after (the resource's kind, the resource,
// AAdministre) in the index, when it is of that resource and of AAdministre's
// kind and its administre bears AAdministre's name (letter case aside); else 0.
uint32_t ProtectionRessourcePourAdministre(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                           const TypeAdministre& AAdministre);
// Whether the base keeps each resource's modified weeks up to date.
bool SuiviModificationsActif(TBaseXiKS& ABaseXi);

}  // namespace ks
