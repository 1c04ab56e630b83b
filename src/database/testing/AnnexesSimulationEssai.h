// The call envelope of a caller whose base simulates (tests): every call it
// makes carries the annex data "SIMULATION"; as an owner's envelope it opens
// and ends nothing.
// Only tests include this folder.
#pragma once

#include <QByteArray>

#include "core/invocation/GestionDonneesAnnexes.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/distant/ContexteSerialisationNetBase.h"

namespace ks::essai {

class TAnnexesSimulationEssai : public TObjetInterfacable, public virtual IGestionDonneesAnnexes {
  KS_CLASSE(TAnnexesSimulationEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionDonneesAnnexes)
 public:
  TAnnexesSimulationEssai() : TObjetInterfacable(true) {}
  void GetDonneesAnnexes(QByteArray& ADonnees) override { ADonnees = DonneesAnnexesSimulation(); }
  void OuvrirDonneesAnnexes(const QByteArray&, Ptr<IInterface>&) override {}
  void FermerDonneesAnnexes(IInterface*, bool) override {}
};

}  // namespace ks::essai
