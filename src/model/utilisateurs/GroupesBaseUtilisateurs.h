// The kind of a group of the users base (its Autorisations: GA_Admin,
// GA_Modif, GA_ModifRestreinte, GA_Consult), as the planning reads it to
// tell whether a grant to that group's copy would change anything.
//
// An object that answers IBaseUtilisateurs (UtilisateurConnecte.h) answers
// this too when it can read its groups' rows; without it, no grant to a
// group is judged useless by its kind (as without a users base).
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct IGroupesBaseUtilisateurs : virtual IInterface {
  KS_INTERFACE(IGroupesBaseUtilisateurs, "{019E6429-A4D4-4316-83F8-10335FE0F944}")
  // The kind of the group numbered ANumero, as stored (any byte); false
  // (AAutorisations left as it is) when there is no such group.
  virtual bool AutorisationsGroupeUtilisateurs(uint32_t ANumero, uint8_t& AAutorisations) = 0;

 protected:
  ~IGroupesBaseUtilisateurs() = default;
};

}  // namespace ks
