/*
 * Wraps the two history tables, calendars and periods, behind two operations and makes the service
 * available to the base through a named maker. Creation is a single row write. Deletion runs a
 * loop over the calendars given; each one hands its periods to the historical periods' service
 * found in the proxy list, and its row is removed here if that service left it. DeclarerProxies
 * tells the remote layer which table each numbered parameter belongs to.
 */
#include "services/grading/ServiceCalendrierNotationHistorique.h"

#include <QString>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_PeriodeNotationHistorique.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceCalendrierNotationHistorique, LiaisonSansParametre,
                    "Liaison du service des calendriers de notation historiques sans paramètre : %s")

namespace {

// The maker returns nothing and keeps no pointer: the list given to the constructor is what ties
// the new service to its base.
void FabriquerServiceCalendrierNotationHistorique(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCalendrierNotationHistorique>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServiceCalendrierNotationHistorique::TServiceCalendrierNotationHistorique(
    TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServiceCalendrierNotationHistorique::DeclarerProxies() {
  TXiClientServeur_* calendriers = BaseXiKS()->XiCalendrierNotationHistorique();
  // The keys are the parameter names of the interface, with ".Elements" for the entries of an
  // array; a parameter renamed there must be renamed here.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceCalendrierNotationHistorique::IID,
                      ServiceCalendrierNotationHistorique_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroCree", calendriers},
                          {"ANumerosCalendriersNotationHistoriques.Elements", calendriers},
                      });
  RecenserProxyPlanning(*this, description);
}

void TServiceCalendrierNotationHistorique::Creer(int32_t AAnnee, const QString& ALibelle, uint32_t& ANumeroCree) {
  // Zeroed first, so a creation the table refuses leaves the caller with 0 and not a stale number.
  ANumeroCree = 0;
  TXiCalendrierNotationHistorique& calendriers = *BaseXiKS()->XiCalendrierNotationHistorique();
  TypeCalendrierNotationHistorique r;
  // Must come before the fields are set, since it fills the row with its starting values.
  calendriers.InitialiserNouvelArticle(r);
  r.Annee = AAnnee;
  r.Libelle = ALibelle;
  ANumeroCree = calendriers.CreerArticle(r);
}

Ptr<IResultat> TServiceCalendrierNotationHistorique::Supprimer(
    std::span<const uint32_t> ANumerosCalendriersNotationHistoriques, TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiCalendrierNotationHistorique& calendriers = *b.XiCalendrierNotationHistorique();
  TXiPeriodeNotationHistorique& periodes = *b.XiPeriodeNotationHistorique();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression, &calendriers,
      ANumerosCalendriersNotationHistoriques, AOption, [&](uint32_t AC) -> Ptr<IResultat> {
        VerifierArticleSupprimable(&calendriers, AC);
        TTransactionService transaction(*this);
        // Read before anything is deleted, because the call below empties this list in the table.
        // Its result can be ignored: under OOT_AnnulerSiErreur a refused period raises, which
        // skips Terminer and undoes this calendar's deletions.
        const TCardinalDynArray siennes = periodes.IdentsParCalendrier(AC);
        if (!siennes.empty())
          ListeProxies()->GetService<IServicePeriodeNotationHistorique>()->Supprimer(
              siennes, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
        // The periods' service takes the calendar with its last period; one
        // that had none goes here.
        if (calendriers.ArticleExiste(AC)) calendriers.SupprimerArticle(AC);
        transaction.Terminer(nullptr);
        return {};
      });
}

void EnregistrerServiceCalendrierNotationHistorique() {
  // The name is the key of the creation table; the removal below must use the same one.
  EnregistrerFabriqueServiceKS("TServiceCalendrierNotationHistorique", &FabriquerServiceCalendrierNotationHistorique);
}

void RetirerServiceCalendrierNotationHistorique() {
  RetirerFabriqueServiceKS("TServiceCalendrierNotationHistorique");
}

}  // namespace ks
