// The web console's settings in the application's store: the node
// "PARAMETRESSERVICEWEBADMIN" with "ADMINISTRABLE" (an integer, non-zero
// meaning on; written "1", and only when on), "PORTTCP" (text) and
// "DELAIINACTIVITE" (a console session's idle time in minutes, 1 to 1440;
// 20 when absent or out of range; written only when it is not 20). Read at
// creation: no node, not administrable and no port; a missing or bad
// integer, off. Each setter writes the node again and saves the store.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "http/console/AdministrationADistanceHttp.h"

namespace ks {

struct IPersistanceParametresApplicatif;

class TParametresServiceWebAdmin : public TObjetInterfacable, public virtual IGestionParametresServiceWebAdmin {
  KS_CLASSE_DECLAREE(TParametresServiceWebAdmin, TObjetInterfacable)
  KS_INTERFACES(IGestionParametresServiceWebAdmin)
 public:
  // APersistance (may be nil: nothing read or written), counted.
  explicit TParametresServiceWebAdmin(IPersistanceParametresApplicatif* APersistance);
  ~TParametresServiceWebAdmin() override;

  QString GetPortTcp() override { return FPortTcp; }
  void SetPortTcp(const QString& AValeur) override;
  bool GetAdministrable() override { return FAdministrable; }
  void SetAdministrable(bool AValeur) override;
  uint32_t GetDelaiInactiviteMs() override { return FDelaiInactiviteMinutes * 60000u; }

  static constexpr uint32_t cDelaiInactiviteDefautMinutes = 20;
  static constexpr uint32_t cDelaiInactiviteMaxMinutes = 24 * 60;

 private:
  void Enregistrer();

  Ptr<IPersistanceParametresApplicatif> FPersistance;
  bool FAdministrable = false;
  QString FPortTcp;
  uint32_t FDelaiInactiviteMinutes = cDelaiInactiviteDefautMinutes;
};

}  // namespace ks
