// The call envelope: the annex data that travels with a remote call, and the
// transaction it opens around the call on the side that owns the service.
//
// The calling side asks it for the annex bytes of each call; the owning side
// (a proxy list, InvoquerViaProxy) opens the call's transaction from the bytes
// received and ends it with the call's outcome, so that a call changes the
// base as a whole or not at all. The base's own envelope lives with the
// in-memory base (database/distant/ContexteSerialisationNetBase.h); the
// transaction is handed over as an opaque reference that only the envelope
// that made it understands.
//
// Threads: the main thread.
#pragma once

#include <QByteArray>

#include "core/objects/Interface.h"

namespace ks {

// In slot order.
struct IGestionDonneesAnnexes : virtual IInterface {
  KS_INTERFACE(IGestionDonneesAnnexes, "{7F2C4E91-B8A3-4D56-9E0F-31C6A2D84B17}")
  // Calling side: the annex data to send with the next call.
  virtual void GetDonneesAnnexes(QByteArray& ADonnees) = 0;
  // Owning side: opens the call's transaction from the annex data received
  // (refused data raises and opens nothing).
  virtual void OuvrirDonneesAnnexes(const QByteArray& ADonnees, Ptr<IInterface>& ATransaction) = 0;
  // Ends what OuvrirDonneesAnnexes opened (nil: nothing): kept when ASucces
  // and the envelope allows it, undone otherwise.
  virtual void FermerDonneesAnnexes(IInterface* ATransaction, bool ASucces) = 0;

 protected:
  ~IGestionDonneesAnnexes() = default;
};

}  // namespace ks
