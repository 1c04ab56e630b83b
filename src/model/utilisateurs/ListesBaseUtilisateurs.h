// The users base's rows as lists, for the planning's copies of its users
// and groups: which users and groups there are (in the order of their
// Idents), a user's login, the guest, whether a user has a password.
//
// An object that answers IBaseUtilisateurs (UtilisateurConnecte.h) answers
// this too when it can list its rows; without it, the copies are not brought
// in line (as without a users base).
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

struct IListesBaseUtilisateurs : virtual IInterface {
  KS_INTERFACE(IListesBaseUtilisateurs, "{3B7E61C4-92A5-4D0E-8F17-C4D2A9E05B63}")
  // The numbers of the users (of the groups), in the order of their Idents.
  virtual TCardinalDynArray NumerosUtilisateurs() = 0;
  virtual TCardinalDynArray NumerosGroupesUtilisateurs() = 0;
  // The login, in clear, of the user numbered ANumero; empty when none (or
  // when its block does not decipher).
  virtual QString LoginUtilisateur(uint32_t ANumero) = 0;
  // The number of the built-in guest ("INV"); 0 when none.
  virtual uint32_t NumeroInvite() = 0;
  // Whether the user has a password a login can match (one that deciphers
  // to a text that is not empty).
  virtual bool UtilisateurAMotDePasse(uint32_t ANumero) = 0;

 protected:
  ~IListesBaseUtilisateurs() = default;
};

}  // namespace ks
