/*
 * Turns table events into publisher paths and keeps, beside the subscriptions themselves, a count
 * per table. Subscribing and unsubscribing maintain that count, and notification consults it
 * first, so an event without listeners costs one or two lookups.
 */
#include "database/base/PublisherBaseXi.h"

#include "database/base/BaseXi.h"
#include "database/xi/Xi.h"

namespace ks {

std::vector<QString> TPublisherBaseXi::CheminTable(const TCustomXi* AXi, TypeOperation AOperation,
                                                   uint32_t ANumeroArticle) {
  std::vector<QString> chemin{cFamilleEvenementsXi};
  if (AXi) chemin.push_back(AXi->ClassName());
  // A record number forces the operation text in, even for cNotifGenerique, so a number never
  // directly follows the class name.
  if (AOperation != TypeOperation::cNotifGenerique || ANumeroArticle != 0) {
    chemin.push_back(TexteOperation(AOperation));
    if (ANumeroArticle != 0) chemin.push_back(QString::number(ANumeroArticle));
  }
  return chemin;
}

bool TPublisherBaseXi::AbonnerTable(const TCustomXi* AXi, TypeOperation AOperation, uint32_t ANumeroArticle,
                                    const TypeCallbackNotification& ACallback) {
  if (!Abonner(ACallback, CheminTable(AXi, AOperation, ANumeroArticle))) return false;
  // Counted only once the publisher has accepted, so a refused subscription leaves no trace. The
  // key is the table object, whereas the path holds only its class name: unsubscribe with the same
  // table.
  ++FNbAbonnements[AXi];
  return true;
}

bool TPublisherBaseXi::DesabonnerTable(const TCustomXi* AXi, TypeOperation AOperation, uint32_t ANumeroArticle,
                                       const TypeCallbackNotification& ACallback) {
  if (!Desabonner(ACallback, CheminTable(AXi, AOperation, ANumeroArticle))) return false;
  // The entry must go at zero, because EcouteTable tests for its presence and not its value.
  if (const auto it = FNbAbonnements.find(AXi); it != FNbAbonnements.end() && --it->second <= 0)
    FNbAbonnements.erase(it);
  return true;
}

int32_t TPublisherBaseXi::NombreAbonnementsTable(const TCustomXi* AXi) const {
  const auto it = FNbAbonnements.find(AXi);
  return it == FNbAbonnements.end() ? 0 : it->second;
}

void TPublisherBaseXi::NotifierTable(const TCustomXi* AXi, TypeOperation AOperation, void* AArg,
                                     uint32_t ANumeroArticle) {
  // Nobody listens to that table: no path is built, and the simulation (a
  // walk through the transaction manager) is not asked.
  if (!EcouteTable(AXi)) return;
  if (EvenementsRetenus()) return;
  Notifier(CheminTable(AXi, AOperation, ANumeroArticle), AArg);
}

// Without a base nothing is withheld.
bool TPublisherBaseXi::EvenementsRetenus() { return FBaseXi && FBaseXi->EnSimulation(); }

void TPublisherBaseXi::InhiberEvenementsBase() {
  TPublisherParametresBase::InhiberEvenementsBase();
  ActivationEvenement({cFamilleEvenementsXi}, false);
}

void TPublisherBaseXi::DesinhiberEvenementsBase() {
  ActivationEvenement({cFamilleEvenementsXi}, true);
  TPublisherParametresBase::DesinhiberEvenementsBase();
}

KS_CLASSE_DEFINIE(TPublisherBaseXi)

}  // namespace ks
