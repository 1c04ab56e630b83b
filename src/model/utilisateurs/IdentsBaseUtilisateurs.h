// The Idents of the users base's rows, as the planning's stored copies of
// its users and groups name them: a planning file keeps the Ident of each
// copy's source user or group, and reading it finds that row again.
//
// An object that answers IBaseUtilisateurs (UtilisateurConnecte.h) answers
// this too when it can name its rows by Ident; without it, no stored copy
// finds its source (as without a users base).
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct IIdentsBaseUtilisateurs : virtual IInterface {
  KS_INTERFACE(IIdentsBaseUtilisateurs, "{FE68D89F-0034-4E10-ABCE-AE11801F72A1}")
  // The number of the user (of the group) whose Ident is AIdent; 0 for 0 and when none.
  virtual uint32_t NumeroUtilisateurDepuisIdent(uint32_t AIdent) = 0;
  virtual uint32_t NumeroGroupeUtilisateursDepuisIdent(uint32_t AIdent) = 0;
  // The Ident of the user (of the group) numbered ANumero; 0 for 0 and when none.
  virtual uint32_t IdentUtilisateur(uint32_t ANumero) = 0;
  virtual uint32_t IdentGroupeUtilisateurs(uint32_t ANumero) = 0;

 protected:
  ~IIdentsBaseUtilisateurs() = default;
};

}  // namespace ks
