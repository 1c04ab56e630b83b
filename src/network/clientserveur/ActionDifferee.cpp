#include "network/clientserveur/ActionDifferee.h"

#include "core/application/Minuteries.h"

namespace ks {

TActionDifferee::TActionDifferee(uint32_t aDelai) : FTimer(CreerMinuterie(aDelai)) {
  FTimer->OnTimer = [this] {
    // Disabled first: the work runs once per arming, and may arm again or free the action.
    FTimer->SetEnabled(false);
    Lancer();
  };
}

TActionDifferee::~TActionDifferee() = default;

void TActionDifferee::ArmerLancement() {
  FTimer->SetEnabled(false);
  FTimer->SetEnabled(true);
}

bool TActionDifferee::Armee() const { return FTimer->Enabled(); }

uint32_t TActionDifferee::DelaiAvantLancement() const { return FTimer->Interval(); }

void TActionDifferee::SetDelaiAvantLancement(uint32_t AValeur) { FTimer->SetInterval(AValeur); }

KS_CLASSE_DEFINIE(TActionDifferee)

}  // namespace ks
