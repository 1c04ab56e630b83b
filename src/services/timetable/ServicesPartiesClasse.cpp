/*
 * Creates a class's parts, TD groups and options, on top of the general resource creation. A maker
 * registered under the service's name builds each service, and DeclarerProxies describes its
 * interface and binds the number parameters to their tables. A single creation fixes the kind and
 * the arguments a part doesn't use, then hands over to CreerRessource. A creation over an array
 * goes through CreerPartiesPourPartitions, which calls that same single creation for the
 * partitions it handles, so a rule added to Creer reaches both routes.
 */
#include "services/timetable/ServicesPartiesClasse.h"

#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

// Has the signature that EnregistrerFabriqueServiceKS is given below, so the service can be built
// from a TypeCreationServiceKS by code that doesn't name its class.
void FabriquerServiceTD(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceTD>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceOption(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceOption>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// The numbers a part's own creations answer: resources.
void LierCreationsPartie(IInfoServiceInvocable* ADescription, TBaseXiKS* ABase) {
  // ANumeroCree is an output, but it is bound to a table like an input. The number designates a
  // resource, although what the caller passes in is a partition.
  SetSerialisateurNumeroArticle(ADescription, QStringLiteral("Creer"), QStringLiteral("ANumeroCree"),
                                ABase->XiRessource());
  // The .Elements suffix binds the numbers inside the array. Both services use these same method
  // and parameter names, which is why one function serves the two; a rename in one interface would
  // end that sharing.
  SetSerialisateurNumeroArticle(ADescription, QStringLiteral("CreerPourTableauPartition"),
                                QStringLiteral("ANumerosCrees.Elements"), ABase->XiRessource());
}

// One part made in each partition of APartitions by ACreer (the number made
// out), the others' results kept; AOption as every bulk operation.
template <class FCreer>
Ptr<IResultat> CreerPartiesPourPartitions(TServiceRessource& AService, std::span<const uint32_t> APartitions,
                                          TypeOptionOperationTableau AOption, TCardinalDynArray& ANumerosCrees,
                                          FCreer&& ACreer) {
  // Emptied before anything can raise, so numbers left by an earlier call are not taken for parts
  // made by this one. The new numbers gather in a local vector and are copied out only once the
  // whole operation has returned.
  ANumerosCrees.clear();
  std::vector<uint32_t> crees;
  Ptr<IResultat> resultat = ExecuterOperationTableau(
      AService, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Creation,
      AService.BaseXiKS()->XiPartition(), APartitions, AOption, [&](uint32_t APartition) -> Ptr<IResultat> {
        uint32_t cree = 0;
        // A refusal raises out of ACreer and skips the push_back, so a partition without a part
        // leaves neither a gap nor a zero. If 5 is refused among partitions 4, 5 and 6 and the
        // option lets the operation go on, crees holds two numbers, for 4 and 6: positions no
        // longer match those of APartitions.
        ACreer(APartition, cree);
        crees.push_back(cree);
        return nullptr;
      });
  ANumerosCrees.assign(crees.begin(), crees.end());
  return resultat;
}

}  // namespace

// --- TD groups -------------------------------------------------------------------------------

void TServiceTD::DeclarerProxies() {
  // The resources' bindings first (they bind the partitions' arrays), then the kind's own.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceTD::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  LierCreationsPartie(description.get(), BaseXiKS());
  // The proxy is built last, over a description that already holds both sets of bindings.
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

void TServiceTD::Creer(const QString& ACode, const QString& ANom, const TColor& ACouleur, uint32_t ANumeroPartition,
                       bool ACreerRelationsTDs, uint32_t AEffectif, uint32_t& ANumeroCree) {
  CreerRessource(TypeGenreRessource::TD, ACode, ANom, QString(), ACouleur, ANumeroPartition, ACreerRelationsTDs,
                 AEffectif, 0, false, ANumeroCree);
}

Ptr<IResultat> TServiceTD::CreerPourTableauPartition(const QString& ACode, const QString& ANom, const TColor& ACouleur,
                                                     std::span<const uint32_t> ATableauPartitions,
                                                     bool ACreerRelationsTDs, uint32_t AEffectif,
                                                     TypeOptionOperationTableau AOption,
                                                     TCardinalDynArray& ANumerosCrees) {
  // The lambda can capture by reference because the operation is over before
  // CreerPartiesPourPartitions returns: the numbers are read right after it.
  return CreerPartiesPourPartitions(*this, ATableauPartitions, AOption, ANumerosCrees,
                                    [&](uint32_t APartition, uint32_t& ACree) {
                                      Creer(ACode, ANom, ACouleur, APartition, ACreerRelationsTDs, AEffectif, ACree);
                                    });
}

// --- options ---------------------------------------------------------------------------------

void TServiceOption::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceOption::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  LierCreationsPartie(description.get(), BaseXiKS());
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

void TServiceOption::Creer(const QString& ACode, const QString& ANom, const TColor& ACouleur, uint32_t ANumeroPartition,
                           uint32_t AEffectif, uint32_t& ANumeroCree) {
  // An option always asks the links with its class's TDs.
  CreerRessource(TypeGenreRessource::Option, ACode, ANom, QString(), ACouleur, ANumeroPartition, true, AEffectif, 0,
                 false, ANumeroCree);
}

Ptr<IResultat> TServiceOption::CreerPourTableauPartition(const QString& ACode, const QString& ANom,
                                                         const TColor& ACouleur,
                                                         std::span<const uint32_t> ATableauPartition, uint32_t AEffectif,
                                                         TypeOptionOperationTableau AOption,
                                                         TCardinalDynArray& ANumerosCrees) {
  // Goes through this class's Creer, so the parts made from an array get the forced TD links too,
  // and this form needs no parameter for them.
  return CreerPartiesPourPartitions(*this, ATableauPartition, AOption, ANumerosCrees,
                                    [&](uint32_t APartition, uint32_t& ACree) {
                                      Creer(ACode, ANom, ACouleur, APartition, AEffectif, ACree);
                                    });
}

void EnregistrerServicesPartiesClasse() {
  EnregistrerFabriqueServiceKS("TServiceTD", &FabriquerServiceTD);
  EnregistrerFabriqueServiceKS("TServiceOption", &FabriquerServiceOption);
}

void RetirerServicesPartiesClasse() {
  // The names must be spelled exactly as at registration, since the string is the only key passed.
  // The removals run in the reverse order of the registrations.
  RetirerFabriqueServiceKS("TServiceOption");
  RetirerFabriqueServiceKS("TServiceTD");
}

KS_CLASSE_DEFINIE(TServiceTD)
KS_CLASSE_DEFINIE(TServiceOption)

}  // namespace ks
