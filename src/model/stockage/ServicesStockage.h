// The business services the stored tables call (initial rows, converters,
// post-read actions), reached through the base's list of service proxies.
//
// Every business interface is declared in its definition file
// (model/interfaces/ServiceKS_<Name>.ksi, generated into ServiceKS_<Name>.h);
// this header names them only, so that a stored table includes the one
// interface it calls. An operation without result raises when it refuses;
// one that answers an IResultat answers nil or the result that refused.
//
// Threads: the main thread (the base's).
#pragma once

#include "core/invocation/ProxyServiceInvocable.h"

namespace ks {

class TBaseXi;

struct IServiceAdministreUtilisateur;
struct IServiceAuthentifiant;
struct IServiceAutorisationProfesseur;
struct IServiceAvantageEnNature;
struct IServiceCalendrierNotation;
struct IServiceCivilite;
struct IServiceClasse;
struct IServiceCours;
struct IServiceDecision;
struct IServiceEleve;
struct IServiceFichierExterne;
struct IServiceGenreEtablissement;
struct IServiceMotifAbsence;
struct IServiceMotifAnnulation;
struct IServicePonderation;
struct IServiceSalle;

// The service of interface I in AListe; nil when the list (or AListe) holds none.
template <class I>
Ptr<I> GetService(const TListeProxiesServicesInvocables* AListe) {
  return AListe && AListe->ProxyRecense(I::IID) ? AListe->GetService<I>() : Ptr<I>();
}

// The accessors: the service in the base's list, nil when none.
Ptr<IServiceCivilite> ServiceCivilite(const TBaseXi* ABase);
Ptr<IServiceAuthentifiant> ServiceAuthentifiant(const TBaseXi* ABase);
Ptr<IServiceGenreEtablissement> ServiceGenreEtablissement(const TBaseXi* ABase);
Ptr<IServiceMotifAbsence> ServiceMotifAbsence(const TBaseXi* ABase);
Ptr<IServiceMotifAnnulation> ServiceMotifAnnulation(const TBaseXi* ABase);
Ptr<IServiceClasse> ServiceClasse(const TBaseXi* ABase);
Ptr<IServiceSalle> ServiceSalle(const TBaseXi* ABase);
Ptr<IServiceEleve> ServiceEleve(const TBaseXi* ABase);
Ptr<IServiceCours> ServiceCours(const TBaseXi* ABase);
Ptr<IServicePonderation> ServicePonderation(const TBaseXi* ABase);
Ptr<IServiceFichierExterne> ServiceFichierExterne(const TBaseXi* ABase);
Ptr<IServiceCalendrierNotation> ServiceCalendrierNotation(const TBaseXi* ABase);
Ptr<IServiceDecision> ServiceDecision(const TBaseXi* ABase);
Ptr<IServiceAdministreUtilisateur> ServiceAdministreUtilisateur(const TBaseXi* ABase);
Ptr<IServiceAvantageEnNature> ServiceAvantageEnNature(const TBaseXi* ABase);

}  // namespace ks
