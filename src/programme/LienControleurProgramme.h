// The program's link to its controller, made at its start and taken out at
// its end: the controller-link module (network/controleur/
// ModuleClientControleur.h: the controller client with its fixed settings
// and handlers), the link's stored settings read at once from the
// application's store (none: the defaults, the search by presence off), and
// the three parties of the controller (identifiers 2, 8 and 4: server
// parties over the controller client, following its connection), through
// which the login orders, the users-base fetches and the users-base
// services go, and under which the controller's own orders are run when
// they come over the link.
//
// Registrations (each unless one is registered already, which is then left
// in place): the module under IGestionClientControleur, the settings under
// IStockageParametresConnexionClientControleur; the parties in the
// registered interlocutor manager (RecenserParties, once the listening has
// made or found it), each under a key the manager does not hold yet.
//
// The link is made before the listening and goes after it: the listening's
// own interlocutor manager is emptied at its end, so its parties never
// outlive the client they go through. Nothing connects the link here: the
// start-up states do that (DemarrageControleurProgramme.h: the client is
// activated to the settings' address and port, and linked with the data
// server object), for a program serving a planning of the controller.
// Arreter disconnects it, announcing MDA_Silencieux; an exception on the way
// is swallowed (the program is stopping).
//
// Threads: main thread only. Ownership: owns the module (freed with it),
// holds the settings and the parties counted.
#pragma once

#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TModuleClientControleurServeurKS;
class TQsClientControleur;
class TStockageParametresConnexionClientControleur;
struct IInterlocuteur;

class TLienControleurProgramme {
 public:
  TLienControleurProgramme();
  ~TLienControleurProgramme();
  TLienControleurProgramme(const TLienControleurProgramme&) = delete;
  TLienControleurProgramme& operator=(const TLienControleurProgramme&) = delete;

  // The parties into the registered interlocutor manager (none registered:
  // nothing). Once.
  void RecenserParties();
  // Disconnects the controller client (MDA_Silencieux).
  void Arreter();

  TModuleClientControleurServeurKS& Module() { return *FModule; }
  TQsClientControleur* Client();
  TStockageParametresConnexionClientControleur& Parametres() { return *FParametres; }

 private:
  Detenu<TModuleClientControleurServeurKS> FModule;
  Ptr<TStockageParametresConnexionClientControleur> FParametres;
  Ptr<IInterlocuteur> FParties[3];
  bool FModuleRecense = false;
  bool FParametresRecenses = false;
  bool FPartiesRecensees = false;
};

}  // namespace ks
