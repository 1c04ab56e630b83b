// Registering the planning's stored tables with a persisted base.
//
// The planning stores its tables in one fixed order, which is the order
// they are written in the base file and declared in the SQL export:
// TablesKS() is that list, one line per table, in order, with its
// registered name (what the file carries), the first data version whose
// files hold it, the thresholds of its older stored layouts (oldest first)
// and, for a table only older files carry, the version that dropped it. It
// is made from the planning's one list of tables (model/base/ListeTablesKS.def),
// which the base's tables and the verifier's list are made from as well.
//
// A table X's instanciator (TInstanciateurX::Instancier, declared from the
// list in InstanciateursTablesKS.h) is given its line and registers it with
// InstancierTableKS<TInstanciateurX, D>, D its current descriptor class; the
// older descriptor classes are those its entry names, in the order of the
// line's thresholds:
//   1. the descriptor class is chosen by the base's data version: the first
//      threshold the version is strictly below picks that older class (10.0.2
//      is not below 10.0.2; 10.0 is below 10.0.0); none: the current class;
//   2. the base creates the descriptor when its data version is at or above
//      the table's minimum version, and otherwise gives the in-memory table a
//      persistence that only hands out idents (nil answered);
//   3. the instanciator then declares the table's initial-rows manager and
//      its additions below given versions.
//
// Threads: the main thread (the base's registration step).
#pragma once

#include <QString>
#include <array>
#include <span>
#include <type_traits>

#include "database/netbase/NetBase.h"
#include "model/stockage/InstanciateursTablesKS.h"

namespace ks {

// The factory of the descriptor class D (its constructor is TNetXi's).
template <class D>
Detenu<TNetXi> FabriqueNetXiKS(IInfosNetBase* ABase, const TypeVersion& AVersion, ISessionDeTravail* ASession,
                               const QString& ANom, TXiClientServeur_* ATable, TBaseXi* ABaseXi) {
  return NouveauDetenu<D>(ABase, AVersion, ASession, ANom, ATable, ABaseXi);
}

struct TLigneTableKS;
// Registers the table of ALigne (its own line of the list) with ANetBase.
using TInstancierTableKS = TNetXi* (*)(TNetBase* ANetBase, const TLigneTableKS& ALigne);

// One line of the list.
struct TLigneTableKS {
  int32_t Rang;                           // from 1, in registration order
  const char* Table;                      // the descriptor unit: NetTableKS_<Table>
  const char* NomInscrit;                 // the registered name
  TypeVersion VersionMinimale;            // empty: every file holds the table
  std::vector<TypeVersion> Seuils;        // older stored layouts, read below each, oldest first
  TypeVersion Disparition;                // not empty: registered only below it
  TInstancierTableKS Instancier = nullptr;  // TInstanciateur<Table>::Instancier
};

// The list, in registration order (152 lines).
const std::vector<TLigneTableKS>& TablesKS();
// The line of rank ARang (1 to 152).
const TLigneTableKS& LigneTableKS(int32_t ARang);

// The index among the line's thresholds of the older layout AVersion reads
// (the first it is strictly below); -1 for the current layout.
int32_t ChoisirDispositionKS(const TypeVersion& AVersion, std::span<const TypeVersion> ASeuils);

// Registers the table of ALigne with ANetBase (steps 1 and 2 above):
// AAnciennes in the order of the line's thresholds (as many, else
// std::logic_error), ACourante the current class, AClasseTable the in-memory
// table's class (nil: none). The descriptor made, or nil.
TNetXi* InstancierTableKS(TNetBase* ANetBase, const TLigneTableKS& ALigne,
                          std::span<const TNetBase::TFabriqueNetXi> AAnciennes, TNetBase::TFabriqueNetXi ACourante,
                          const TClass* AClasseTable);

// The factories of a list of older descriptor classes, in its order.
template <class... A>
constexpr std::array<TNetBase::TFabriqueNetXi, sizeof...(A)> FabriquesAnciennesKS(TListeAnciennesKS<void, A...>) {
  return {&FabriqueNetXiKS<A>...};
}

// The same for the instanciator I of a table (InstanciateursTablesKS.h): its
// entry's older descriptors and in-memory table, D its current descriptor.
template <class I, class D>
TNetXi* InstancierTableKS(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  static constexpr auto anciennes = FabriquesAnciennesKS(typename I::Anciennes{});
  const TClass* classe = nullptr;
  if constexpr (!std::is_void_v<typename I::Table>) classe = &I::Table::Class();
  return InstancierTableKS(ANetBase, ALigne, anciennes, &FabriqueNetXiKS<D>, classe);
}

// Every table of the list that has an instanciator, in order; each answer
// is kept at its rank - 1 in ADescripteurs (nil for the others).
void InstancierTablesKS(TNetBase* ANetBase, std::array<TNetXi*, 152>& ADescripteurs);

}  // namespace ks
