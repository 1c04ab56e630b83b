// The publisher of an in-memory base: the events of its tables and of its
// parameter sets.
//
// A table event travels on the path ["XICS"], then the table's class name
// when a table is given; then, when the operation is not cNotifGenerique or a
// record number is given, the operation's text ("ApresModification"...),
// then the number in decimal when it is not 0:
//   ["XICS", "TXiCours", "ApresModification", "15"], ["XICS", "TXiCours"].
// The argument of a table event is the record the operation concerns (nil
// when it has none), or, before a batch deletion, the row numbers as a std::span<const uint32_t>, which
// subscribers read and never change.
// The publisher counts the subscriptions made per table through AbonnerTable
// (nil counts those made for every table) and notifies a table's event only
// when that table or every table has some; it withholds table events while
// the base is in simulation (the transaction manager says so; never before a
// manager is set). Parameter-set events (["PARAMBASE", ...]) are not withheld.
//
// Silencing: InhiberEvenementsBase silences "API", "PARAMBASE", then "XICS";
// DesinhiberEvenementsBase reactivates them in the reverse order. Each is a
// counter: two silencings need two reactivations.
//
// Threads and ownership: made and owned by its base, on the base's thread.
#pragma once

#include <unordered_map>

#include "database/base/ParametresBase.h"

namespace ks {

class TBaseXi;
class TCustomXi;

class TPublisherBaseXi : public TPublisherParametresBase {
  KS_CLASSE_DECLAREE(TPublisherBaseXi, TPublisherParametresBase)
 public:
  explicit TPublisherBaseXi(TBaseXi* ABaseXi) : FBaseXi(ABaseXi) {}

  // The path of a table event (see above).
  static std::vector<QString> CheminTable(const TCustomXi* AXi, TypeOperation AOperation, uint32_t ANumeroArticle);
  // Subscribes ACallback at the table path (the subscriber is the callback's
  // object); when the publisher accepts, the table's count (nil: every
  // table) grows by one. The publisher's answer.
  bool AbonnerTable(const TCustomXi* AXi, TypeOperation AOperation, uint32_t ANumeroArticle,
                    const TypeCallbackNotification& ACallback);
  // Unsubscribes it; when a callback was removed, the table's count drops by
  // one, and the table is forgotten at zero.
  bool DesabonnerTable(const TCustomXi* AXi, TypeOperation AOperation, uint32_t ANumeroArticle,
                       const TypeCallbackNotification& ACallback);
  // Notifies the table path with AArg, unless events are withheld or nobody
  // subscribed through AbonnerTable for AXi or for every table.
  void NotifierTable(const TCustomXi* AXi, TypeOperation AOperation, void* AArg, uint32_t ANumeroArticle);
  // The subscriptions counted for AXi (nil: every table).
  int32_t NombreAbonnementsTable(const TCustomXi* AXi) const;
  // Whether a subscription counted for AXi or for every table is there: a
  // table event would reach someone unless withheld.
  bool EcouteTable(const TCustomXi* AXi) const {
    return !FNbAbonnements.empty() && (FNbAbonnements.contains(AXi) || FNbAbonnements.contains(nullptr));
  }

  // The base's EnSimulation.
  bool EvenementsRetenus() override;
  void InhiberEvenementsBase() override;
  void DesinhiberEvenementsBase() override;

 private:
  TBaseXi* FBaseXi;  // not owned
  std::unordered_map<const TCustomXi*, int32_t> FNbAbonnements;
};

}  // namespace ks
