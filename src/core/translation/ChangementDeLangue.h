// The language change: the parties that must follow a change of language
// module (the translation dictionary).
#pragma once

#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Interface.h"
#include "core/system/ModulesRessources.h"

namespace ks {

// A party told of a change of language module, in two steps.
struct INotifiableChangementDeLangue : virtual IInterface {
  KS_INTERFACE(INotifiableChangementDeLangue, "{6E2B9D14-8C3A-4F07-B5D9-1A7E3C5F2B86}")
  // Gets ready for AModule; False refuses the change.
  virtual bool PreparerChangementDeLangue(THandleModule AModule) = 0;
  // Switches to the module it got ready for.
  virtual void ChangerDeLangue() = 0;

 protected:
  ~INotifiableChangementDeLangue() = default;
};

// The locale of the texts of the resource module ("fr-FR" for the built-in
// texts): a module that lacks it is not a valid one.
KS_CHAINE_RESSOURCE_EXTERNE(ChangementDeLangue, LocaleModuleDeRessources)

// The process-wide language change. Main thread only.
class TChangementDeLangue : public TClasseFinalisable {
  KS_CLASSE(TChangementDeLangue, TClasseFinalisable)
 public:
  // Registers a party (counted while registered); a party registered twice
  // is told twice.
  static void EnregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable);
  // Unregisters it (its first registration); the process-wide state goes with
  // the last party.
  static void DesenregistrerNotifiable(INotifiableChangementDeLangue* ANotifiable);
  // The parties, in registration order.
  static std::vector<Ptr<INotifiableChangementDeLangue>> Notifiables();
  // Frees the process-wide state.
  static void Finaliser();
};

}  // namespace ks
