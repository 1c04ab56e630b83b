// The planning bases opened beside the displayed one (to read a file's
// identity card, to inspect another base), and the global the list of open
// bases keeps on the displayed base.
//
// TInstanciateurBaseAuxiliaire builds the couple of an auxiliary rank:
//   - the planning base TBaseXiKS (the connected-user holder registered
//     under IGestionUtilisateurConnecte) and the persisted base
//     TNetBaseClientServeurKS on the application's manager;
//   - on the persisted base: the compaction (TCompactageNetBase), the
//     auxiliary bases' lock handler (a refused lock is journalled, never
//     asked about), forced conversion never allowed, the debug collector;
//   - the links cache and the student links requests;
//   - the plain local proxies (the external-file services among them).
// The file opens read-only (one mode, GOF_LectureSeule); the patchers are the
// planning's; the verifier the planning's, inactive, options 4. Nothing is
// published (no interlocutor), the base grants every right and is never
// published after a read either.
//
// TFournisseurInstanciateurBaseAuxiliaireKS answers a new instanciator each
// time; the program declares it as an extension of its list of open bases at
// start (InstanciateurBaseAuxiliaire answers one from the list).
//
// TMajGlobalesTablesXiKS: the list's updater, with one global following rank
// 0, the program's current planning base (BaseXiKSGlobale).
//
// Threads: main thread only. Ownership: all self-freeing; an auxiliary base
// lives as long as the operation that opened it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "database/netbase/ListeNetBases.h"
#include "programme/InstanciateurBaseServeur.h"

namespace ks {

class TInstanciateurBaseAuxiliaire : public TCustomInstanciateurBaseKS {
  KS_CLASSE_DECLAREE(TInstanciateurBaseAuxiliaire, TCustomInstanciateurBaseKS)
 public:
  // AGestionnaireApplication: the application's multicast manager (may be nil).
  explicit TInstanciateurBaseAuxiliaire(TGestionnaireInvocateursMultiples* AGestionnaireApplication);
  ~TInstanciateurBaseAuxiliaire() override;

  void Instancier(int32_t ARang, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override;
  // None: an auxiliary base is never published.
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override;
  // Read-only, one mode.
  std::vector<TypeModeOuvertureFichier> ModesOuverture() override;
  Detenu<TVerificateurBase> CreerVerificateur(TBaseXi* ABaseXi) override;

 private:
  TGestionnaireInvocateursMultiples* FGestionnaireApplication;
  Ptr<IFabriqueParametresKS> FFabriqueParametres;
};

struct IFournisseurInstanciateurBaseAuxiliaire : virtual IInterface {
  KS_INTERFACE(IFournisseurInstanciateurBaseAuxiliaire, "{3C7A95E2-1B64-4F0D-A8E3-57D29C40B1F6}")
  virtual Ptr<IInstanciateurBase> NouvelInstanciateur() = 0;

 protected:
  ~IFournisseurInstanciateurBaseAuxiliaire() = default;
};

class TFournisseurInstanciateurBaseAuxiliaireKS : public TObjetInterfacable,
                                                  public virtual IFournisseurInstanciateurBaseAuxiliaire {
  KS_CLASSE_DECLAREE(TFournisseurInstanciateurBaseAuxiliaireKS, TObjetInterfacable)
  KS_INTERFACES(IFournisseurInstanciateurBaseAuxiliaire)
 public:
  explicit TFournisseurInstanciateurBaseAuxiliaireKS(TGestionnaireInvocateursMultiples* AGestionnaireApplication)
      : TObjetInterfacable(true), FGestionnaireApplication(AGestionnaireApplication) {}
  Ptr<IInstanciateurBase> NouvelInstanciateur() override;

 private:
  TGestionnaireInvocateursMultiples* FGestionnaireApplication;
};

// Declares a TFournisseurInstanciateurBaseAuxiliaireKS as an extension of
// AListe; false when the list has one already.
bool DeclarerFournisseurBaseAuxiliaire(TListeNetBases& AListe, TGestionnaireInvocateursMultiples* AGestionnaireApplication);
// A new auxiliary instanciator from the provider AListe carries; nil without one.
Ptr<IInstanciateurBase> InstanciateurBaseAuxiliaire(IListeNetBases* AListe);

class TMajGlobalesTablesXiKS : public TMajGlobalesTablesXi {
  KS_CLASSE_DECLAREE(TMajGlobalesTablesXiKS, TMajGlobalesTablesXi)
 protected:
  void DeclarerGlobales() override;
};

}  // namespace ks
