// The carrier of the calls of a service proxy on the calling side: a proxy
// marshals each call into bytes and hands them to its invoker, which carries
// them to the side that owns the service and brings the output bytes back.
// The network invoker (network/orders/OrdreInvocationService.h) carries them
// through a party (IInterlocuteur).
//
// Threads: the main thread.
#pragma once

#include <cstdint>

#include "core/objects/Guid.h"
#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

struct IGestionDonneesAnnexes;

// In slot order.
struct IInvocateurService : virtual IInterface {
  KS_INTERFACE(IInvocateurService, "{C8E41F27-5A93-4D06-B7E2-93D15A6C08F4}")
  // Carries one call: method AIndiceMethode of the service AGuidService, its
  // parameter bytes (taken), the special authorisations of the method; the
  // output bytes into AReponse, nothing for an asynchronous call.
  virtual void Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AParametres,
                        int32_t AAutorisationsSpeciales, bool AAsynchrone, TByteDynArray& AReponse) = 0;
  // The kind of client this carrier speaks for.
  virtual uint32_t TypeDeClient() = 0;
  // True for the carrier of the notifications of a persisted base; False
  // for the network invoker.
  virtual bool EstInvocateurNotifications() = 0;
  // Extra authorisation bits added to every call.
  virtual int32_t GetAutorisationsSpecialesSupplementaires() = 0;
  virtual void SetAutorisationsSpecialesSupplementaires(int32_t AAutorisations) = 0;
  // The serialisation context given to the formatters of a call.
  virtual void GetContexteSerialisation(Ptr<IInterface>& AContexte) = 0;
  // The envelope that gives each call its annex data (nil: none).
  virtual Ptr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;
  virtual void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) = 0;

 protected:
  ~IInvocateurService() = default;
};

}  // namespace ks
