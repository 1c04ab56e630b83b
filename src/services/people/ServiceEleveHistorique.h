// The former students' service (TServiceEleveHistorique,
// IServiceEleveHistorique): the only writer of the students of past years
// to which the grading history's links and averages refer
// (services/grading/ServicesNotationHistorique.h). A former student is an
// identity only: no login, no membership, nothing cascades from it; the
// history's links service deletes one with the last link that names it.
//
// Creer makes the row from the table's defaults with the name, first name
// and birth date (maiden name and national number stay empty); the table
// refuses an identity already kept. Supprimer deletes each row directly: a
// number of no row, or of a row that a link still names, fails with the
// table's exception, recorded per the option.
//
// Rights: none. Transactions: Creer opens none; Supprimer one around the
// loop under OOT_AnnulerSiErreur (a refused element then leaves every row).
//
// Threads: the main thread. Ownership: as TServiceReferenceKS (its frame
// binds the numbers).
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/interfaces/ServiceKS_EleveHistorique.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TServiceEleveHistorique : public TServiceReferenceKS, public virtual IServiceEleveHistorique {
  KS_CLASSE(TServiceEleveHistorique, TServiceReferenceKS)
  KS_INTERFACES(IServiceEleveHistorique, IInvokable)
 public:
  TServiceEleveHistorique(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void Creer(const QString& ANom, const QString& APrenom, TDateTime ADate, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosElevesHistoriques,
                           TypeOptionOperationTableau AOption) override;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceEleveHistorique();
void RetirerServiceEleveHistorique();

}  // namespace ks
