// How the published base follows the server-wide exclusive-use mode.
//
// TGestionChangementsModeExclusifSurBasePubliee listens to the exclusive-use
// state's events on the application's multicast manager and to its base
// file's events. At a server-wide change of the mode (kind GP_Serveur; a
// change of one connection is not the base's business), the base file's
// commands are recorded again when the mode goes off and no longer while it is on
// (the second switch of IControleBase takes the negation of the mode: the
// holder's changes are not told to the clients one by one, the locks put at
// the release tell them instead), then the kind's hook runs with the mode
// and whether the holder validated its changes. When the base file is
// destroyed, it stops listening to it and forgets it: a later change has
// nothing to apply to and does nothing.
//
// TGestionChangementsModeExclusifSurBasePublieeKS: the product's hook. When
// the mode ends without validated changes, the planning's copies of the
// users base are brought in line again (SynchroniserGeneral of the base's
// IServiceAdministreUtilisateur with the application's version); without
// the service, nothing is called; a failing synchronisation stops nothing.
//
// Threads: the main thread. Ownership: made by Creer, owned by the planning
// base (its companion under its class), which frees it with itself; the
// base file and the events manager are not owned (the manager outlives the
// base).
#pragma once

#include <memory>

#include "core/objects/Objet.h"
#include "database/netbase/NetBase.h"

namespace ks {

class TBaseXi;
class TGestionnaireInvocateursMultiples;
struct TypeInfosChangementModeExclusif;

class TGestionChangementsModeExclusifSurBasePubliee : public TObject {
  KS_CLASSE_DECLAREE(TGestionChangementsModeExclusifSurBasePubliee, TObject)
 public:
  ~TGestionChangementsModeExclusifSurBasePubliee() override;

  // The base file followed (nil once it is destroyed).
  TNetBase* NetBase() const { return FNetBase; }

 protected:
  // AGestionnaireEvenements: where the exclusive-use state fires its events
  // (nil: none heard).
  TGestionChangementsModeExclusifSurBasePubliee(TBaseXi* ABaseXi, TNetBase* ANetBase,
                                                TGestionnaireInvocateursMultiples* AGestionnaireEvenements);
  // Subscribes the handlers, then hands the object to the base as its companion.
  static void Attacher(std::unique_ptr<TGestionChangementsModeExclusifSurBasePubliee> AObjet);
  // The kind's reaction, after the base file's switch.
  virtual void ApresChangementModeExclusif(bool /*AModeExclusif*/, bool /*AModificationsValidees*/) {}

  TBaseXi* FBaseXi;

 private:
  void SurChangementModeExclusif(const TypeInfosChangementModeExclusif& AInfos);
  void SurEvenementNetBase(TNetBase* ABase, TypeEvenementNetBase AEvenement);
  void OublierNetBase();

  TNetBase* FNetBase;
  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;
  bool FAbonne = false;
};

class TGestionChangementsModeExclusifSurBasePublieeKS : public TGestionChangementsModeExclusifSurBasePubliee {
  KS_CLASSE_DECLAREE(TGestionChangementsModeExclusifSurBasePublieeKS, TGestionChangementsModeExclusifSurBasePubliee)
 public:
  // Makes the object for the couple and attaches it; answers it (owned by the base).
  static TGestionChangementsModeExclusifSurBasePublieeKS* Creer(TBaseXi* ABaseXi, TNetBase* ANetBase,
                                                                TGestionnaireInvocateursMultiples* AGestionnaireEvenements);

 protected:
  void ApresChangementModeExclusif(bool AModeExclusif, bool AModificationsValidees) override;

 private:
  TGestionChangementsModeExclusifSurBasePublieeKS(TBaseXi* ABaseXi, TNetBase* ANetBase,
                                                  TGestionnaireInvocateursMultiples* AGestionnaireEvenements)
      : TGestionChangementsModeExclusifSurBasePubliee(ABaseXi, ANetBase, AGestionnaireEvenements) {}
};

}  // namespace ks
