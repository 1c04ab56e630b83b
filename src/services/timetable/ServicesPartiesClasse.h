// The services of a class's parts: TD groups (TServiceTD, the server side of
// IServiceTD) and options (TServiceOption, IServiceOption). Both are the
// resources' service (ServiceRessource.h) registered under the kind's own
// interface, with its bindings first, and add a creation in one partition
// and a creation in each partition of an array.
//
// Creer is the resources' creation (its right "Créer des TD et options",
// name, partition and homonym checks, all or nothing) of the kind, with an
// empty first name, annual service 0, not for duplication; an option always
// asks the links with the class's TDs, a TD as its caller says.
//
// CreerPourTableauPartition makes one part per partition, in order, with
// the same values; the result is a creation result over the partitions'
// table; ANumerosCrees holds the parts made, in order (as many as the
// partitions that succeeded). Under OOT_AnnulerSiErreur in a transaction of
// its own: the first refusal raises and nothing is kept, ANumerosCrees
// left empty.
//
// Threads: the main thread. Ownership: as TServiceRessource.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Option.h"
#include "model/interfaces/ServiceKS_TD.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

class TServiceTD : public TServiceRessource, public virtual IServiceTD {
  KS_CLASSE_DECLAREE(TServiceTD, TServiceRessource)
  KS_INTERFACES(IServiceTD, IServiceRessource, IInvokable)
 public:
  using TServiceRessource::TServiceRessource;

  void Creer(const QString& ACode, const QString& ANom, const TColor& ACouleur, uint32_t ANumeroPartition,
             bool ACreerRelationsTDs, uint32_t AEffectif, uint32_t& ANumeroCree) override;
  Ptr<IResultat> CreerPourTableauPartition(const QString& ACode, const QString& ANom, const TColor& ACouleur,
                                           std::span<const uint32_t> ATableauPartitions, bool ACreerRelationsTDs,
                                           uint32_t AEffectif, TypeOptionOperationTableau AOption,
                                           TCardinalDynArray& ANumerosCrees) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceOption : public TServiceRessource, public virtual IServiceOption {
  KS_CLASSE_DECLAREE(TServiceOption, TServiceRessource)
  KS_INTERFACES(IServiceOption, IServiceRessource, IInvokable)
 public:
  using TServiceRessource::TServiceRessource;

  void Creer(const QString& ACode, const QString& ANom, const TColor& ACouleur, uint32_t ANumeroPartition,
             uint32_t AEffectif, uint32_t& ANumeroCree) override;
  Ptr<IResultat> CreerPourTableauPartition(const QString& ACode, const QString& ANom, const TColor& ACouleur,
                                           std::span<const uint32_t> ATableauPartition, uint32_t AEffectif,
                                           TypeOptionOperationTableau AOption,
                                           TCardinalDynArray& ANumerosCrees) override;

 protected:
  void DeclarerProxies() override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesPartiesClasse();
void RetirerServicesPartiesClasse();

}  // namespace ks
