// What the server itself says of the orders a peer may send it, so that it
// admits them on its own word, never on the frame's:
//
//  - the special authorisations of an order: for a remote service call
//    (TOrdreInvocationService), those of the called method in this side's
//    own description of the service (IAutorisationsAppelsLocaux); for any
//    other order, those declared for its class (0 unless declared). The
//    value 256 marks what a client may send before it is logged in (such
//    as "RecupererProxies"); the values 1, 4 and 8 drive the exclusive-use
//    admission;
//  - the orders that only the controller may send (its signals about the
//    logins, the users-base changes...): a data server accepts them only
//    through its link to the controller, never from its own clients.
//
// A class declared takes its declaration to its descendants. The units that
// define orders declare them at their library's start-up; tests declare
// their own and take them out again.
//
// Threads: declarations at start-up, on the main thread; lookups on the main
// thread.
#pragma once

#include <cstdint>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

struct IInterlocuteur;
class TOrdreReseau;

// The special authorisation that admits an order before a login.
inline constexpr uint32_t AutorisationAvantConnexion = 256;

class TDescriptionsOrdresReseau : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TDescriptionsOrdresReseau, TClasseFinalisable)
 public:
  // The special authorisations of AClasse and its descendants.
  static void DeclarerAutorisations(const TClass& AClasse, uint32_t AAutorisations);
  // AClasse and its descendants may only come from the controller.
  static void DeclarerReserveAuControleur(const TClass& AClasse);
  // Takes AClasse's declarations out.
  static void Oublier(const TClass& AClasse);

  // The declared authorisations of the nearest declared class (0 when none).
  static uint32_t AutorisationsClasse(const TClass& AClasse);
  static bool ReserveAuControleur(const TClass& AClasse);
  // The authorisations of AOrdre as this side describes it, AInterlocuteur
  // being the party that runs it: a service call's method, else its class.
  // A call this side holds no description of gets 0.
  static uint32_t Autorisations(TOrdreReseau* AOrdre, IInterlocuteur* AInterlocuteur);

  static void Finaliser();
};

}  // namespace ks
