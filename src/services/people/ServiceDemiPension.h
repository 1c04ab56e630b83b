// The lunch-break settings' service (TServiceDemiPension): each operation
// forwards to the planning base's lunch-break settings after its check; a
// value that fails it is ignored, nothing written and nothing raised:
//  - ModifierDebut, ModifierFin: at most the last place of the day (an
//    unsigned comparison; the start is not compared with the end);
//  - ModifierPlaceDemiJournee: 0 to the last place of the day;
//  - ModifierPausePlace: 0 to the last place of the day, and no other break
//    (1 to 4) that is active already at that place (an inactive one may
//    share it; whether APause itself is active is not looked at);
//  - ModifierEspacementMinimumClasse/Professeur: only a changed value;
//  - ModifierGenresRessources switches the rule on with a non-empty set and
//    off with an empty one.
// A break outside 1 to 4 is refused by the settings (EIndiceParametreInvalide).
// No right is asked, as for the sites' settings. Each setter records its
// change in the call's transaction: a crash before the commit leaves the
// settings as they were.
//
// Threads: the main thread. Ownership: the proxy holds the service.
#pragma once

#include <cstdint>

#include "model/interfaces/ServiceKS_DemiPension.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct IParametresDemiPensionRW;

class TServiceDemiPension : public TServiceReferenceKS, public virtual IServiceDemiPension {
  KS_CLASSE_DECLAREE(TServiceDemiPension, TServiceReferenceKS)
  KS_INTERFACES(IServiceDemiPension, IInvokable)
 public:
  TServiceDemiPension(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierActivation(bool AActivation) override;
  void ModifierDebut(uint32_t ADebut) override;
  void ModifierFin(uint32_t AFin) override;
  void ModifierDureeService(uint32_t ADureeService) override;
  void ModifierGenresRessources(const TypeGenresRessourcesEx& AGenresRessourcesDemiPension) override;
  void ModifierRegroupementAutourDP(bool ARegroupement) override;
  void ModifierEspacementMinimumClasse(uint32_t AEspacementMinimum) override;
  void ModifierEspacementMinimumProfesseur(uint32_t AEspacementMinimum) override;
  void ModifierPlaceDemiJournee(int32_t APlaceDemiJournee) override;
  void ModifierPauseActive(uint8_t APause, bool AActive) override;
  void ModifierPausePlace(uint8_t APause, int32_t APlace) override;

 private:
  IParametresDemiPensionRW& Parametres();
  // The last place of the day (places per day - 1; -1 without time settings).
  int32_t DernierePlace();
};

void EnregistrerServiceDemiPension();
void RetirerServiceDemiPension();

}  // namespace ks
