// The connected user as the server object sets it around each order a client
// sends: the whole state of the connected-user holder read at once, and
// recorded at once. The holder registered under IGestionUtilisateurConnecte
// (model/utilisateurs/UtilisateurConnecte.h) answers this interface too; the
// server object reads the state before an order, records the sender as the
// connected user, and records the state read back afterwards, also when the
// order raised.
//
// Threads: the main thread. The state is process-wide: it names the user of
// the one order that runs, which the single-threaded main loop guarantees.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"
#include "network/communication/ClientsIP.h"

namespace ks {

// The connected user: the three idents of its connection, its granted
// status, its kind, its row in the users table and its extended ident.
struct TypeContexteUtilisateurConnecte {
  uint32_t IdentConnexionDirecte = 0;
  uint32_t IdentConnexionServeurDonnees = 0;
  uint32_t IdentConnexionControleur = 0;
  TypeStatutConnexion Statut = TypeStatutConnexion::NonAutorise;
  uint8_t GenreUtilisateur = 0;
  uint32_t IdentUtilisateur = 0;
  uint32_t IdentEtendu = 0;

  friend bool operator==(const TypeContexteUtilisateurConnecte&, const TypeContexteUtilisateurConnecte&) = default;
};

struct IContexteUtilisateurConnecte : virtual IInterface {
  KS_INTERFACE(IContexteUtilisateurConnecte, "{3B8E61D2-9F47-4C05-A2D8-71E4C09B5F3A}")
  // The whole state in one call.
  virtual void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) = 0;
  // Records the connected user (the holder copies the user's login from
  // the users table row of IdentUtilisateur; none when there is no row).
  virtual void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) = 0;

 protected:
  ~IContexteUtilisateurConnecte() = default;
};

// The state of the holder registered under IGestionUtilisateurConnecte (nil
// when none is, or when it does not answer this interface).
Ptr<IContexteUtilisateurConnecte> ContexteUtilisateurConnecteRecense();

}  // namespace ks
