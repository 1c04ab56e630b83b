// The course cancellations' service (TServiceAnnulationCours): the reason of
// a cancellation, its detachment from its course, its deletion in whole or
// on some weeks. The course service creates cancellations
// (TServiceCours::EnregistrerAnnulationCours).
//
// Rights (the services' policy, README): every change needs the right to
// modify, create or delete courses (the rights that let a user cancel
// courses), checked before anything is read. A deletion also needs the
// cancellation to be one made by a user of the caller's group, unless the
// caller administers this data server or the call is the server's own work
// (nobody connected).
//
// ModifierMotif writes the reason (0: none) when it changes. SupprimerLienCours
// detaches the cancellation from its course (NumeroCours 0); a cancellation
// that no longer exists is no error (the course's deletion may have come
// first), a rights refusal is raised. Supprimer(C, D) deletes C on the weeks
// of D that are not locked by the time parameters: none of its weeks left
// raises TResultatBaseSuppressionElementImpossible; all of them deletes its
// resource links, then C; otherwise C and each link keep only the other
// weeks (a link left without weeks stays). The bulk forms run the one-element
// operation per element through the bulk runner, in a transaction of their
// own under OOT_AnnulerSiErreur, and answer the bulk result (the reasons'
// form too: a caller sees which cancellations kept their reason).
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceAnnulationCours : public TServiceKS, public virtual IServiceAnnulationCours {
  KS_CLASSE_DECLAREE(TServiceAnnulationCours, TServiceKS)
  KS_INTERFACES(IServiceAnnulationCours, IInvokable)
 public:
  TServiceAnnulationCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierMotif(uint32_t ANumeroAnnulationCours, const uint32_t& ANumeroMotif) override;
  void SupprimerLienCours(uint32_t ANumeroAnnulationCours) override;
  Ptr<IResultat> ModifierMotifTableau(std::span<const uint32_t> ATableauAnnulations, const uint32_t& ANumeroMotif,
                                      TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroAnnulationCours, const TypeDomaine& ADomaine) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAnnulations, const TypeDomaine& ADomaine,
                                  TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  void ExigerDroit();
  // The steps without the rights check (the bulk forms check once).
  void ModifierMotifSansDroit(uint32_t ANumeroAnnulationCours, uint32_t ANumeroMotif);
  void SupprimerSansDroit(uint32_t ANumeroAnnulationCours, const TypeDomaine& ADomaine);
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceAnnulationCours();
void RetirerServiceAnnulationCours();

}  // namespace ks
