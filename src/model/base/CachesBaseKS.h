// The derived caches of a planning base, as the base makes and reaches them:
// the links cache over the base's tables, query objects and parameter sets
// (CreerCacheLiensKS, reached by TBaseXiKS::GetCacheLiens), and its part in
// every transaction of the persisted base (TParticipantTransactionCacheLiens,
// declared to it as the first participant); likewise the teaching-service
// sessions (second participant) and the computed headcounts (third), each
// through a TParticipantTransactionCompagnonKS.
//
// Threads: the main thread. Ownership: the base owns its caches; the
// participant holds the base without counting it and must go before it.
#pragma once

#include <memory>

#include "core/objects/ObjetInterfacable.h"
#include "model/base/CompagnonsStockageKS.h"

namespace ks {

class TBaseXi;
class TBaseXiKS;
class TCacheEffectifCalcule;
class TCacheLiens;
class TGestionSeanceDeService;
class TGestionnaireInvocateursMultiples;
struct IInstanciateurProgression;
struct IProgression;
struct TSourcesCacheEffectifCalcule;
struct TSourcesCacheLiens;
struct TSourcesGestionSeanceDeService;

// What the links cache reads of ABase: its tables, its query objects, the
// switches of its configuration set and the year of its time set (read at
// each use; without the real sets, no management by students, no link with
// other classes and no year).
TSourcesCacheLiens SourcesCacheLiensKS(TBaseXiKS& ABase);

// The links cache of ABase, made, registered in it and subscribed (see
// TCacheLiens::Creer); the server's base gets a progress maker, a base
// opened beside it none.
TCacheLiens* CreerCacheLiensKS(TBaseXiKS& ABase, TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                               TGestionnaireInvocateursMultiples* AGestEvenementsAppli,
                               IInstanciateurProgression* AInstanciateurProgression);

// The links cache's part in the transactions of the persisted base: the
// info of the cache registered in the base when the transaction begins
// (nil while it has none).
class TParticipantTransactionCacheLiens : public TObjetInterfacable, public virtual IParticipantTransactionKS {
  KS_CLASSE_DECLAREE(TParticipantTransactionCacheLiens, TObjetInterfacable)
  KS_INTERFACES(IParticipantTransactionKS)
 public:
  explicit TParticipantTransactionCacheLiens(TBaseXi* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  std::unique_ptr<TInfosTransactionSupplementaire> InfosNouvelleTransaction() override;

 private:
  TBaseXi* FBase;  // not counted
};

// What the headcounts cache reads of ABase: its tables, its query objects,
// the two headcount switches of its configuration set and the year bounds
// of its time set (without the real sets: no management by students).
TSourcesCacheEffectifCalcule SourcesCacheEffectifCalculeKS(TBaseXiKS& ABase);
// The headcounts cache of ABase, made, registered in it and subscribed (see
// TCacheEffectifCalcule::Creer); the server's base gives no progress display.
TCacheEffectifCalcule* CreerCacheEffectifCalculeKS(TBaseXiKS& ABase,
                                                   TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                   IProgression* APatience);

// What the sessions manager reads of ABase: its courses, resources, subjects, course queries.
TSourcesGestionSeanceDeService SourcesGestionSeanceDeServiceKS(TBaseXiKS& ABase);
// The sessions manager of ABase, made, registered in it and subscribed (see
// TGestionSeanceDeService::Creer); the server's base gets a progress maker.
TGestionSeanceDeService* CreerGestionSeanceDeServiceKS(TBaseXiKS& ABase,
                                                       TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                       IInstanciateurProgression* AInstanciateurProgression);

// A companion's part in the transactions of the persisted base: the info
// that AInfos answers for the base when a transaction begins (nil while the
// base has no such companion). The sessions and the headcounts come with
// theirs (InfosTransactionSeancesKS, InfosTransactionEffectifsKS).
class TParticipantTransactionCompagnonKS : public TObjetInterfacable, public virtual IParticipantTransactionKS {
  KS_CLASSE_DECLAREE(TParticipantTransactionCompagnonKS, TObjetInterfacable)
  KS_INTERFACES(IParticipantTransactionKS)
 public:
  using TFonctionInfos = std::unique_ptr<TInfosTransactionSupplementaire> (*)(TBaseXi* ABase);
  TParticipantTransactionCompagnonKS(TBaseXi* ABase, TFonctionInfos AInfos)
      : TObjetInterfacable(true), FBase(ABase), FInfos(AInfos) {}
  std::unique_ptr<TInfosTransactionSupplementaire> InfosNouvelleTransaction() override;

 private:
  TBaseXi* FBase;  // not counted
  TFonctionInfos FInfos;
};
std::unique_ptr<TInfosTransactionSupplementaire> InfosTransactionSeancesKS(TBaseXi* ABase);
std::unique_ptr<TInfosTransactionSupplementaire> InfosTransactionEffectifsKS(TBaseXi* ABase);

}  // namespace ks
