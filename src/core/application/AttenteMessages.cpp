/*
 * Pumps the main loop's messages, testing the condition first: one already met wins over
 * termination, with nothing handled.
 */
#include "core/application/AttenteMessages.h"

#include "core/application/BouclePrincipale.h"
#include "core/system/Horloge.h"

namespace ks {

bool AttendreConditionEnTraitantMessages(const std::function<bool()>& AFini) {
  while (!AFini()) {
    if (ApplicationEnTerminaison()) return false;
    TBouclePrincipale::TraiterMessageOuAttendre();
  }
  return true;
}

}  // namespace ks
