// The base of the planning's business services: a transactional service over
// the planning base, which also knows the persisted base, and checks the
// rights of the connected user through the rights facade of the base's
// connected-user holder (DroitsServiceKS.h: Possede, Exiger, the kind and
// the administrator question).
//
// Threads: the main thread. Ownership: the service owns neither base; it
// holds its rights facade.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"
#include "database/services/ServiceBase.h"
#include "model/services/DroitsServiceKS.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

class TBaseXi;
class TBaseXiKS;
class TNetBase;

// A forcing switch (AOnForce, AOnforce) that the server's own code sets on a
// neighbour's call in a cascade it has decided (the course deletion refusing
// the course's booking requests, the year's renumbering deleting the emptied
// ones), as against one a client sends. While a TForcageServeur lives over
// a base, ForcageServeur answers true for it, and a service that honours
// such a switch only for an administrator of this data server or the
// server's own work honours it then as well: the caller has checked what
// the cascade needs (its own right). A client's call never opens one.
class TForcageServeur {
 public:
  explicit TForcageServeur(const TBaseXi& ABaseXi);
  ~TForcageServeur();
  TForcageServeur(const TForcageServeur&) = delete;
  TForcageServeur& operator=(const TForcageServeur&) = delete;

  // Whether the server's own code forces a call on ABaseXi now.
  static bool ForcageServeur(const TBaseXi& ABaseXi);

 private:
  const TBaseXi* FBaseXi;  // not owned
};

class TServiceKS : public TServiceBaseTransactionnel {
  KS_CLASSE_DECLAREE(TServiceKS, TServiceBaseTransactionnel)
 public:
  // Over the planning base ABaseXiKS and its persisted base ANetBase (neither
  // owned); the rights are those of ABaseXiKS's connected-user holder, in
  // ABaseXiKS's all-rights state.
  TServiceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  TBaseXiKS* BaseXiKS() const { return FBaseXiKS; }
  TNetBase* NetBase() const { return FNetBase; }

  // The rights facade of the connected user (see DroitsServiceKS.h).
  TDroitsServiceKS& DroitsUtilisateur() const { return *FDroitsUtilisateur; }
  // Whether the connected user holds ADroit (as the service's rights reader says).
  bool Possede(Droit ADroit) { return DroitAccorde(int32_t(ADroit)); }
  // VerifierDroit of ADroit: TResultatBaseDroitsInsuffisants unless Possede(ADroit).
  void Exiger(Droit ADroit) { VerifierDroit(int32_t(ADroit)); }
  TypeGenreAutorisation GenreAutorisationUtilisateurConnecte() {
    return FDroitsUtilisateur->GenreAutorisationUtilisateurConnecte();
  }
  // Whether the connected user administers this data server (false with no user).
  bool EstAdministrateurServeur() { return FDroitsUtilisateur->EstAdministrateurServeur(); }

  // The father course's weeks placed and potential become the unions of its
  // children's, its week count their sum (a father without children: empty
  // weeks, 0); the row is written back. With ANotifier, the course service
  // found in the proxy list then updates the father's links.
  void RecalculerCoursPere(uint32_t ANumeroCoursPere, bool ANotifier);

 protected:
  void Destroy() override;

 private:
  TBaseXiKS* FBaseXiKS;  // not owned
  TNetBase* FNetBase;    // not owned
  Ptr<TDroitsServiceKS> FDroitsUtilisateur;
};

}  // namespace ks
