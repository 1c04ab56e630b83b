// The default unavailable and wished places of new teachers and classes
// (TServiceParametresIndispoParDefaut, the server side of
// IServiceParametresIndispoParDefaut), kept in the base's parameters and
// given to a teacher or class when it is made (AppliquerIndisposParDefaut
// of the resources' service).
//
// A change needs the modification right of the kind whose defaults change
// (teachers "Modifier des enseignants", classes "Modifier des promotions");
// a place outside the week's grid is refused, nothing written. Each list
// is stored sorted, without repeats; the other kinds change nothing.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at its base.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_ParametresIndispoParDefaut.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceParametresIndispoParDefaut : public TServiceKS, public virtual IServiceParametresIndispoParDefaut {
  KS_CLASSE_DECLAREE(TServiceParametresIndispoParDefaut, TServiceKS)
  KS_INTERFACES(IServiceParametresIndispoParDefaut, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void ModifierIndispoParDefaut(const TypeGenreRessourceEx& AGenreRessourceEx,
                                std::span<const int32_t> ATableauPlacesIndispo,
                                std::span<const int32_t> ATableauPlacesVoeu) override;

 protected:
  void DeclarerProxies() override;
};

void EnregistrerServiceParametresIndispoParDefaut();
void RetirerServiceParametresIndispoParDefaut();

}  // namespace ks
