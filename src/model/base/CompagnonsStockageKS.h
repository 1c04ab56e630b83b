// What the persisted planning base (model/stockage/NetBaseKS.h) asks of the
// objects around the planning base, as narrow interfaces: the layers that
// build those objects sit above or beside the storage, so the storage only
// knows these.
//
//  - ICarteIdentiteBaseKS: the identity card of a base (the server runtime
//    builds it), as the XML text the properties block stores. Found in the
//    extension dictionary; without one the stored card is left as it is.
//  - IProprietesStockeesKS (model/parametres/ProprietesStockeesKS.h): the two
//    values of the properties parameter set that the storage refreshes
//    before every write (the set answers it).
//  - IFichiersExternesBaseKS (declared with the external-files table,
//    model/tables/TableCP_FichierExterne.h): the table, told the base's new
//    name so that it rebuilds its files configuration.
//  - IParticipantTransactionKS: a derived cache that takes part in every
//    transaction of the base (computed links, teaching-service sessions,
//    computed headcounts): it answers the info that commits or rolls back
//    the cache with the transaction. Each registers with the persisted base.
//
// Threads: the main thread. Ownership: none of these is owned by the storage.
#pragma once

#include <QString>
#include <memory>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "model/parametres/ProprietesStockeesKS.h"

namespace ks {

class TBaseXiKS;
class TInfosTransactionSupplementaire;

struct ICarteIdentiteBaseKS : virtual IInterface {
  KS_INTERFACE(ICarteIdentiteBaseKS, "{5A0C7E31-9D24-4B6F-8E15-C3B9A2F47D60}")
  // The card of ABase filled from the base, ANomBase (the base file's name
  // without folder and extension) and ASansDateEcriture, serialised as XML
  // text in UTF-8.
  virtual QString CarteIdentiteXML(TBaseXiKS* ABase, const QString& ANomBase, bool ASansDateEcriture) = 0;

 protected:
  ~ICarteIdentiteBaseKS() = default;
};

struct IParticipantTransactionKS : virtual IInterface {
  KS_INTERFACE(IParticipantTransactionKS, "{2B7D9E40-C581-4F36-A0E2-6D4F83B1C957}")
  // The info added to a new transaction (nil: none this time).
  virtual std::unique_ptr<TInfosTransactionSupplementaire> InfosNouvelleTransaction() = 0;

 protected:
  ~IParticipantTransactionKS() = default;
};

}  // namespace ks
