// The orals' service (IServiceOral): an oral examination held during one
// course, whose students pass one after the other.
//
// An oral is made on a course fit for it (the oral queries' EtatCreationOral:
// a placed simple course of exactly one week, with students, not all its
// weeks locked, no oral yet), which is then locked through the course service
// when it is not already (Impose or TjsPose). CreerSansCoursExistant first
// creates the course, applies its model and places it, all through the
// course service, in one transaction with the oral. Its students are those
// who attend the course in its weeks, ranked 0, 1, 2... alphabetically (the
// students' name sort) or in a random permutation drawn from the service's
// generator (seeded from the system; FixerGraine makes it repeatable).
//
// Rights: "Modifier des cours (sauf les salles)", "Créer des cours" for
// CreerSansCoursExistant; a course protected against the user is refused as
// a missing right (TResultatBaseDroitsInsuffisants). An unfit course or a
// domain of other than one week: TResultatBaseContexteIncorrect. Publishing
// an oral whose subject is unpublished or one of whose students does not
// pass within its course (a student outside it included):
// TResultatBaseModificationElementImpossible. The letter template changes
// and SupprimerRelationOralEleve check no right.
//
// Transactions: each oral made, Generer and CreerSansCoursExistant in one of
// their own; the bulk changes one around their loop under
// OOT_AnnulerSiErreur. A crash before the call's commit leaves the base as it
// was before the call.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include "model/interfaces/ServiceKS_Oral.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceOral : public TServiceKS, public virtual IServiceOral {
  KS_CLASSE_DECLAREE(TServiceOral, TServiceKS)
  KS_INTERFACES(IServiceOral, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void CreerAvecCoursExistant(std::span<const uint32_t> AListeCours, int32_t ADureOralParEleve,
                              TypeRepartitionOral ARepartition, TCardinalDynArray& ATableauOralCree) override;
  void CreerSansCoursExistant(uint32_t ANumeroMatiere, int32_t ADuree, int32_t APlace,
                              std::span<const uint32_t> AListeRessource, const TypeDomaine& ADomaineCours,
                              bool AForcerSurBleu, bool AForcerSurRouge, bool APlacementSurJourFerie,
                              int32_t ADureOralParEleve, TypeRepartitionOral ARepartition, uint32_t ANumeroModeleCours,
                              uint32_t& ANumeroCree) override;
  void Generer(uint32_t ANumeroOral, int32_t ADureOralParEleve, TypeRepartitionOral ARepartition) override;
  Ptr<IResultat> ModifierPublication(std::span<const uint32_t> ATableauOral, bool AEstPublie,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierLettreType(uint32_t ANumeroOral, uint32_t ANumeroLettreType) override;
  Ptr<IResultat> ModifierLettresTypesTableau(std::span<const uint32_t> ANumeroOraux, uint32_t ANumeroLettreType,
                                             TypeOptionOperationTableau AOption) override;
  void SupprimerRelationOralEleve(uint32_t ANumeroEleve) override;

  // The random orders drawn from here on repeat for the same seed.
  void FixerGraine(uint32_t AGraine) { FGenerateur.seed(AGraine); }

 protected:
  void DeclarerProxies() override;

 private:
  // The refusal of a course protected against the connected user.
  void VerifierCoursNonProtege(uint32_t ACours);
  // The right, the oral modifiable, its course not protected.
  void VerifierOralModifiable(uint32_t AOral);
  // The students of the oral's course in its weeks, ranked again.
  void Repartir(uint32_t AOral, TypeRepartitionOral ARepartition);

  std::mt19937 FGenerateur{std::random_device{}()};
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceOral();
void RetirerServiceOral();

}  // namespace ks
