// The grading modules' service (TServiceModuleNotation): the only writer of
// the grading modules and of their periods (with each period's rounding of
// the students' and the general averages). A module groups, for one class,
// grading services whose averages are combined; its services are the grading
// services' links to it (services/grading/ServiceServiceNotation.h).
//
// Creer places the module last among its class's (a TD or an option gives
// its class) and gives it the resource's own grading periods. ModifierOrdre
// keeps the positions contiguous from 0: the module at the target position
// is parked at the largest position while the others shift (positions are
// unique within a class). Supprimer moves the module last, deletes its root
// services through the grading services' service (their sub-services go
// with them), removes its periods, then deletes it if it is still there.
//
// Refusals. A missing right: TResultatBaseDroitsInsuffisants. A resource
// that is not a class, TD or option, a position past the last, ECTS points
// above 500, a threshold or coefficient that is not a well-formed mark:
// TResultatBaseModificationImpossible. An empty label:
// TResultatBaseCreationImpossible. A rounding outside its enumeration:
// ERangeError "Valeur hors limites". Unknown numbers: the table's
// missing-article exception. Nothing is written before a refusal.
//
// Transactions. Bulk operations run one protected block per module and no
// transaction around the loop; ModifierOrdre and each module's deletion run
// in a nested transaction of their own, so a failing deletion of the
// module's services leaves that module whole.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceModuleNotation : public TServiceKS, public virtual IServiceModuleNotation {
  KS_CLASSE_DECLAREE(TServiceModuleNotation, TServiceKS)
  KS_INTERFACES(IServiceModuleNotation, IInvokable)
 public:
  TServiceModuleNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void Creer(const QString& ALibelle, uint32_t ANumeroRessource, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroModuleNotation, const QString& ALibelle) override;
  Ptr<IResultat> ModifierCoefficient(std::span<const uint32_t> ANumerosModulesNotation, const uint16_t& ACoefficient,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierOrdre(uint32_t ANumeroModuleNotation, const uint32_t& AOrdre) override;
  Ptr<IResultat> AjouterPeriodesNotation(std::span<const uint32_t> ANumerosModulesNotation,
                                         std::span<const uint32_t> ANumerosPeriodesNotation,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverPeriodesNotation(std::span<const uint32_t> ANumerosModulesNotation,
                                         std::span<const uint32_t> ANumerosPeriodesNotation,
                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierArrondiEleveDePeriodeNotation(std::span<const uint32_t> ANumerosModulesNotation,
                                                       uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
                                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierArrondiGeneralDePeriodeNotation(std::span<const uint32_t> ANumerosModulesNotation,
                                                         uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
                                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNombrePointECTS(std::span<const uint32_t> ANumerosModulesNotation,
                                         int32_t ANombrePointECTS, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMoyenneSeuilECTS(std::span<const uint32_t> ANumerosModulesNotation,
                                          uint16_t AMoyenneSeuilECTS, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ATableauModulesNotation,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The bulk frame over modules: AEtape per module, no transaction.
  Ptr<IResultat> ParModule(TypeOperationTableau AOperation, std::span<const uint32_t> AModules,
                           TypeOptionOperationTableau AOption, const std::function<void(uint32_t)>& AEtape);
  // The rounding of (AModule, APeriode), the student's or the general one.
  Ptr<IResultat> ModifierArrondi(std::span<const uint32_t> AModules, uint32_t APeriode, TypeArrondiNote AArrondi,
                                 TypeOptionOperationTableau AOption, bool AGeneral);
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceModuleNotation();
void RetirerServiceModuleNotation();

}  // namespace ks
