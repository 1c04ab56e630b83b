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

#include "core/invocation/Invocable.h"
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
// The weightings' service (its full declaration belongs to the timetable
// services): the one operation the stored weightings call.
struct IServicePonderation : virtual IInvokable {
  KS_INTERFACE(IServicePonderation, "{6365B902-F8AA-46D8-957C-4B89566BAD99}")
  // Creates the weighting ANumerateur / ADenominateur as given (not reduced)
  // from the table's new-row values; ANumeroCree its number. Refuses (raises
  // EResultat carrying a TResultatBaseAnnulationTraitementAvecErreur) a
  // numerator or a denominator above 999999, or a quotient above 10.
  virtual void CreerPonderation(int32_t ANumerateur, int32_t ADenominateur, uint32_t& ANumeroCree) = 0;

 protected:
  ~IServicePonderation() = default;
};
Ptr<IServicePonderation> ServicePonderation(const TBaseXi* ABase);

// The external files' service (its full declaration belongs to the
// documents' services): the two operations the stored external files call.
struct IServiceFichierExterne : virtual IInvokable {
  KS_INTERFACE(IServiceFichierExterne, "{B7AD5937-CF53-4604-864F-14307962E07E}")
  // Brings the external files on disk back to the state the base recorded.
  virtual void RollBack() = 0;
  // Forgets that state: what a rollback would have restored.
  virtual void SupprimerRollBackInformations() = 0;

 protected:
  ~IServiceFichierExterne() = default;
};
Ptr<IServiceFichierExterne> ServiceFichierExterne(const TBaseXi* ABase);

// The users-administration service (its full declaration belongs to the
// people and administration services): the one operation the stored staff
// calls. SynchroniserPersonnel gives a staff row to every user copy of a
// server user allowed on this data server that has none yet; with
// AAvecSuppression it also removes the rows of copies no longer allowed.
struct IServiceAdministreUtilisateur : virtual IInvokable {
  KS_INTERFACE(IServiceAdministreUtilisateur, "{9F9A7FFF-2BDD-41D5-8287-93EE314CF7DE}")
  virtual void SynchroniserPersonnel(bool AAvecSuppression) = 0;

 protected:
  ~IServiceAdministreUtilisateur() = default;
};
Ptr<IServiceAdministreUtilisateur> ServiceAdministreUtilisateur(const TBaseXi* ABase);

}  // namespace ks
