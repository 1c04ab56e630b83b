// What the persisted planning base refreshes in the properties parameter set
// before every write: the date of the last write and the identity card
// (model/base/CompagnonsStockageKS.h tells who asks; the set answers it).
//
// Threads: the main thread. Ownership: none.
#pragma once

#include <QString>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

struct IProprietesStockeesKS : virtual IInterface {
  KS_INTERFACE(IProprietesStockeesKS, "{D3E84B1F-60A7-4C29-B5D2-7F0E19A8C364}")
  // Neither records a command nor fires an event; both keep a rollback image.
  virtual void SetDateDerniereModification(TDateTime AValeur) = 0;
  virtual void SetCarteIdentite(const QString& AValeur) = 0;

 protected:
  ~IProprietesStockeesKS() = default;
};

}  // namespace ks
