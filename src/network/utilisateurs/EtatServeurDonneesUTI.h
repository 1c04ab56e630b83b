// The reports of this data server's state to the owner of the users base:
// launched on a host, in service. Each goes through the owner's state service
// (IServiceEtatServeurDonnees, model/interfaces/ServicesBaseUtilisateurs.ksi)
// found in the proxies of the current users base. With them, the owner's
// data-server service as the same proxies give it (for the changes of the
// planning's row this program asks at its start).
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

struct IGestionBaseUtilisateurs;
struct IServiceServeurDonnees;

// The owner's data-server service among the proxies of the current users
// base; raises "aucun service du propriétaire dans la base des utilisateurs"
// when there is none (no users base, no such proxy).
Ptr<IServiceServeurDonnees> ServiceServeurDonneesUTI(IGestionBaseUtilisateurs* AGestion);

// The ident of this program's connection to the owner: the one the party of
// the controller link was given (0 without that party).
int32_t IdentConnexionControleurUTI();
// This machine's full name as the reports give it (empty when it cannot be read).
QString NomPosteHoteUTI();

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
