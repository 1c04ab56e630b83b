// The derived caches of a planning base, as the base makes and reaches them:
// the links cache over the base's tables, query objects and parameter sets
// (CreerCacheLiensKS, reached by TBaseXiKS::GetCacheLiens), and its part in
// every transaction of the persisted base (TParticipantTransactionCacheLiens,
// declared to it as the first participant).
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
class TCacheLiens;
class TGestionnaireInvocateursMultiples;
struct IInstanciateurProgression;
struct TSourcesCacheLiens;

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
  KS_CLASSE(TParticipantTransactionCacheLiens, TObjetInterfacable)
  KS_INTERFACES(IParticipantTransactionKS)
 public:
  explicit TParticipantTransactionCacheLiens(TBaseXi* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  std::unique_ptr<TInfosTransactionSupplementaire> InfosNouvelleTransaction() override;

 private:
  TBaseXi* FBase;  // not counted
};

}  // namespace ks
