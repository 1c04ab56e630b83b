// The reports of this data server's state to the owner of the users base:
// launched on a host, in service. Each goes through the owner's state service
// (IServiceEtatServeurDonnees, model/interfaces/ServicesBaseUtilisateurs.ksi)
// found in the proxies of the current users base.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

struct IGestionBaseUtilisateurs;

// ANumeroServeurDonnees: the data server's number in the users base;
// AIdentConnexion: the ident of this program's link to the owner. True when
// the owner took the report; False when there is no users base, no state
// service among its proxies, or the call raised (the error journalled):
// nothing raises out of them.
bool SignalerServeurDonneesLance(IGestionBaseUtilisateurs* AGestion, uint32_t ANumeroServeurDonnees,
                                 int32_t AIdentConnexion, const QString& ANomPosteHote);
bool SignalerServeurDonneesEnService(IGestionBaseUtilisateurs* AGestion, uint32_t ANumeroServeurDonnees,
                                     int32_t AIdentConnexion);

}  // namespace ks
