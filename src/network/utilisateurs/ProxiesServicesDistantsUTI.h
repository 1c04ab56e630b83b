// The proxies through which a copy of the users base calls the services of
// the base's owner (the controller of the suite,
// model/interfaces/ServicesBaseUtilisateurs.ksi): one generic proxy per
// service, made from the service's generated declaration, for the client
// kind of a users-base copy (TypeDeClientCopieUTI). Every call goes through
// the party of the controller link (IdentifiantInterlocuteurControleurUTI,
// found in the interlocutor manager at each call, so the list may be made
// before the link exists and outlives a link made again), addressed on the
// owner's side to the list of ClefServicesBaseUtilisateurs. A call made
// while there is no such party raises "Aucun lien avec le contrôleur pour
// appeler le service %s" (the service's GUID) and sends nothing.
//
// The program's users-base factory (TInstanciateurBaseUTIKSClient) gives
// each base it makes such a list as its remote proxies
// (DefinirProxiesDistantsUTI).
//
// Threads: the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "core/objects/Guid.h"

namespace ks {

class TInstanciateurBaseUTIKSClient;
class TListeProxiesServicesInvocables;

// The key under which the owner's side keeps the users-base services.
inline constexpr TGUID ClefServicesBaseUtilisateurs = TGUID::Lire("{3C0F8B52-6E1D-4A97-B2C4-58D9E07A1F36}");
// The client kind a copy of the users base speaks for.
inline constexpr uint32_t TypeDeClientCopieUTI = 16;

// A new list of the six services' proxies, its network identifier the key above.
std::unique_ptr<TListeProxiesServicesInvocables> CreerProxiesServicesDistantsUTI();

// Has AInstanciateur give each base it makes from now on those proxies.
void DefinirProxiesDistantsUTI(TInstanciateurBaseUTIKSClient& AInstanciateur);

}  // namespace ks
