// The business services the stored tables call (initial rows, converters,
// post-read actions), reached through the base's list of service proxies.
//
// A service interface is declared here only until the service layer
// declares it, under the same name and GUID and with only the operations
// the stored tables use; the full declaration then replaces it and the
// callers stay as they are.
//
// Threads: the main thread (the base's).
#pragma once

#include <cstdint>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"

namespace ks {

class TBaseXi;

// The civilities' service is the business interface (model/interfaces/ServiceKS_Civilite.h,
// included by its callers): Creer raises when it refuses.
struct IServiceCivilite;

// The authenticators' service is the business interface
// (model/interfaces/ServiceKS_Authentifiant.h, included by its callers).
struct IServiceAuthentifiant;

// The service of interface I in AListe; nil when the list (or AListe) holds none.
template <class I>
Ptr<I> GetService(const TListeProxiesServicesInvocables* AListe) {
  return AListe && AListe->ProxyRecense(I::IID) ? AListe->GetService<I>() : Ptr<I>();
}
// The accessors: the service in the base's list, nil when none.
Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase);
Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase);

// The other business interfaces the stored tables call (their headers in
// model/interfaces/, included by the callers).
struct IServiceGenreEtablissement;
struct IServiceMotifAbsence;
struct IServiceMotifAnnulation;
struct IServiceClasse;
struct IServiceSalle;
struct IServiceEleve;
struct IServiceCours;
Ptr<IServiceGenreEtablissement> ServiceGenreEtablissement(const TBaseXi* ABase);
Ptr<IServiceMotifAbsence> ServiceMotifAbsence(const TBaseXi* ABase);
Ptr<IServiceMotifAnnulation> ServiceMotifAnnulation(const TBaseXi* ABase);
Ptr<IServiceClasse> ServiceClasse(const TBaseXi* ABase);
Ptr<IServiceSalle> ServiceSalle(const TBaseXi* ABase);
Ptr<IServiceEleve> ServiceEleve(const TBaseXi* ABase);
Ptr<IServiceCours> ServiceCours(const TBaseXi* ABase);

// The teacher authorisation profiles' service, with only what the initial
// rows of the profiles call: a profile created from a whole row, a profile
// rewritten from a whole row; each raises when it refuses.
struct TypeAutorisationProfesseur;
struct IServiceAutorisationProfesseur : virtual IInterface {
  KS_INTERFACE(IServiceAutorisationProfesseur, "{ED98FE03-F096-402A-A137-4EE966ED11EF}")
  virtual void CreerSurModele(const TypeAutorisationProfesseur& AAppel, uint32_t& ANumeroCree) = 0;
  virtual void ModifierSurModele(uint32_t ANumeroAutorisationProfesseur,
                                 const TypeAutorisationProfesseur& AAutorisationProfesseur) = 0;

 protected:
  ~IServiceAutorisationProfesseur() = default;
};

}  // namespace ks
