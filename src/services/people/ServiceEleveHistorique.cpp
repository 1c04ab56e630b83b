/*
 * Creates and deletes rows of the former students' table, and enters the service's maker under its
 * class name. The maker passes the creation record's proxy list, network base and data base to the
 * constructor, which adds the table, the interface identifier and the parameter bindings for
 * TServiceReferenceKS. Both operations fetch the table from BaseXiKS() on each call, so the class
 * keeps no state of its own.
 */
#include "services/people/ServiceEleveHistorique.h"

#include <QString>

#include "database/distant/ResultatsTableau.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_NotationHistorique.h"

namespace ks {

namespace {

// Methods and parameters are named here as strings, so the compiler does not notice when one is
// renamed without this table.
constexpr TypeLiaisonParametre LiaisonsEleveHistorique[] = {
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumerosElevesHistoriques.Elements"},
};

void FabriquerServiceEleveHistorique(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceEleveHistorique>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServiceEleveHistorique::TServiceEleveHistorique(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiEleveHistorique(),
                          IServiceEleveHistorique::IID, LiaisonsEleveHistorique) {}

void TServiceEleveHistorique::Creer(const QString& ANom, const QString& APrenom, TDateTime ADate,
                                    uint32_t& ANumeroCree) {
  // Zeroed first, so that the caller reads 0 when the table refuses the row.
  ANumeroCree = 0;
  TXiEleveHistorique& eleves = *BaseXiKS()->XiEleveHistorique();
  TypeEleveHistorique r;
  eleves.InitialiserNouvelArticle(r);
  r.Nom = ANom;
  r.Prenom = APrenom;
  r.DateNaissance = ADate;
  ANumeroCree = eleves.CreerArticle(r);
}

Ptr<IResultat> TServiceEleveHistorique::Supprimer(std::span<const uint32_t> ANumerosElevesHistoriques,
                                                  TypeOptionOperationTableau AOption) {
  TXiEleveHistorique* eleves = BaseXiKS()->XiEleveHistorique();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  eleves, ANumerosElevesHistoriques, AOption, [&](uint32_t AEleve) -> Ptr<IResultat> {
                                    eleves->SupprimerArticle(AEleve);
                                    return {};
                                  });
}

void EnregistrerServiceEleveHistorique() {
  // The key must be the same string as in RetirerServiceEleveHistorique.
  EnregistrerFabriqueServiceKS("TServiceEleveHistorique", &FabriquerServiceEleveHistorique);
}

void RetirerServiceEleveHistorique() { RetirerFabriqueServiceKS("TServiceEleveHistorique"); }

}  // namespace ks
