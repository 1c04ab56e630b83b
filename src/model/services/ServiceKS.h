// The base of the planning's business services: a transactional service over
// the planning base, which also knows the persisted base, and reads the
// rights of the connected user from the base's connected-user holder.
//
// Rights: the administrator holds every right; any other connected user holds
// the rights of his profile, which the holder gives when it answers
// IDroitsProfilUtilisateurConnecte; without it (or without a holder, or with
// nobody connected) no right is held.
//
// Threads: the main thread. Ownership: the service owns neither base.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"
#include "database/services/ServiceBase.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

class TBaseXiKS;
class TNetBase;
struct IGestionUtilisateurConnecte;

// What a connected-user holder answers about the profile of the user now connected.
struct IDroitsProfilUtilisateurConnecte : virtual IInterface {
  KS_INTERFACE(IDroitsProfilUtilisateurConnecte, "{9B4E7C20-3D58-4A1F-8E62-B05F1A7D3C94}")
  // The rights of the connected user's profile; empty when nobody is connected.
  virtual TypeEnsembleDroits DroitsUtilisateurConnecte() = 0;

 protected:
  ~IDroitsProfilUtilisateurConnecte() = default;
};

// The rights of the user connected to a planning base (see above).
class TDroitsServiceKS : public TObjetInterfacable, public virtual IDroitsService {
  KS_CLASSE(TDroitsServiceKS, TObjetInterfacable)
  KS_INTERFACES(IDroitsService)
 public:
  // Self-freeing, over AGestion (counted; nil allowed).
  explicit TDroitsServiceKS(IGestionUtilisateurConnecte* AGestion);
  bool DroitAccorde(int32_t ADroit) override;

 protected:
  void Destroy() override;

 private:
  Ptr<IGestionUtilisateurConnecte> FGestion;
};

class TServiceKS : public TServiceBaseTransactionnel {
  KS_CLASSE(TServiceKS, TServiceBaseTransactionnel)
 public:
  // Over the planning base ABaseXiKS and its persisted base ANetBase (neither
  // owned); the rights are those of ABaseXiKS's connected-user holder.
  TServiceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  TBaseXiKS* BaseXiKS() const { return FBaseXiKS; }
  TNetBase* NetBase() const { return FNetBase; }

  // The father course's weeks placed and potential become the unions of its
  // children's, its week count their sum (a father without children: empty
  // weeks, 0); the row is written back. With ANotifier, the course service
  // found in the proxy list then updates the father's links.
  void RecalculerCoursPere(uint32_t ANumeroCoursPere, bool ANotifier);

 private:
  TBaseXiKS* FBaseXiKS;  // not owned
  TNetBase* FNetBase;    // not owned
};

}  // namespace ks
