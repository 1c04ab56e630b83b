// The historical grading calendars' service
// (TServiceCalendrierNotationHistorique): the only writer of the grading
// calendars of past years kept in the grading history. Their periods belong
// to the historical grading periods' service of the base's proxy list
// (IServicePeriodeNotationHistorique), which removes a historical calendar
// with its last period.
//
// Creer makes the calendar of year AAnnee under ALibelle (the table refuses
// a label already used in that year). Supprimer deletes each calendar's
// periods through the historical periods' service, then the calendar row
// when it is still there: a calendar without periods is deleted too, rather
// than left in place under a success.
//
// Rights: none (the grading history is written by the year's archiving and
// read back by the history screens; the history tables need no profile
// right). Transactions: Creer opens none; Supprimer runs each calendar in a
// nested transaction of its own, and one around the loop under
// OOT_AnnulerSiErreur, so that a refused calendar leaves every one as it was.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/interfaces/ServiceKS_CalendrierNotationHistorique.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TServiceCalendrierNotationHistorique : public TServiceKS, public virtual IServiceCalendrierNotationHistorique {
  KS_CLASSE(TServiceCalendrierNotationHistorique, TServiceKS)
  KS_INTERFACES(IServiceCalendrierNotationHistorique, IInvokable)
 public:
  TServiceCalendrierNotationHistorique(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS);

  void Creer(int32_t AAnnee, const QString& ALibelle, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosCalendriersNotationHistoriques,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceCalendrierNotationHistorique();
void RetirerServiceCalendrierNotationHistorique();

}  // namespace ks
