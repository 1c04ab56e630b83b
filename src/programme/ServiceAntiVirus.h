// The console's service of the antivirus server's settings, and where the
// program keeps them.
//
// TSWAntiVirus::DefinirParametresSse starts from the defaults, takes the
// flag, the name (resolved to its IPv4 address) and the port, runs the
// server's self-test (AnalyseAntiVirusSse.h) and writes the settings to the
// store registered under IStockageParametresSse ("Extension non recensée"
// without one). A failed self-test is a fault with its message and nothing
// is stored.
//
// TStockageParametresSseProgramme keeps them in the application's store, in
// the section "PARAMETRESSSE": the elements "INTERROGER" ("1" or "0"),
// "NOM", "ADRESSE" (dotted), "PORT" and "CLIENT". A section or an element
// that is missing or does not read gives the default. Each write replaces
// the section and saves the store (a store that cannot be written raises): the store writes its file whole, so
// after a crash the file holds the former settings or the new ones.
//
// Threads: the main thread. Ownership: self-freeing; the store outlives it.
#pragma once

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/InterfacesAdminServeur.h"
#include "programme/AnalyseAntiVirusSse.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ServiceAntiVirus, EnregistrementImpossible)

struct IPersistanceParametresApplicatif;

class TSWAntiVirus : public TObjetInterfacable, public virtual ISWAntiVirus {
  KS_CLASSE_DECLAREE(TSWAntiVirus, TObjetInterfacable)
  KS_INTERFACES(ISWAntiVirus)
 public:
  TSWAntiVirus() : TObjetInterfacable(true) {}
  void DefinirParametresSse(bool AInterrogerServeur, const QString& ANomServeur, uint16_t APortIp) override;
};

class TStockageParametresSseProgramme : public TObjetInterfacable, public virtual IStockageParametresSse {
  KS_CLASSE_DECLAREE(TStockageParametresSseProgramme, TObjetInterfacable)
  KS_INTERFACES(IStockageParametresSse)
 public:
  explicit TStockageParametresSseProgramme(IPersistanceParametresApplicatif* AStore);
  TypeParametresSse LireParametres() override;
  void EcrireParametres(const TypeParametresSse& AParametres) override;

 private:
  Ptr<IPersistanceParametresApplicatif> FStore;
};

}  // namespace ks
