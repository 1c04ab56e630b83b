// The appraisals' and the decisions' services.
//
// TServiceAppreciation (IServiceAppreciation) is the only writer of the
// appraisals: a teacher's text on one student for one grading service in one
// grading period (the period-service link). Every operation needs "Saisir les
// appréciations, observations générales et décisions des enseignants"
// (TResultatBaseDroitsInsuffisants). An appraisal whose link's period is
// closed for the class of one of the service's publics (a TD or an option
// counts for its class) is neither created, changed nor deleted
// (TResultatBaseModificationElementImpossible); a link that no longer exists
// skips that check, and Supprimer without its check passes it (SupprimerTableau
// always checks). A text longer than its stored field (255 characters) is
// refused (TResultatBaseCreationImpossible on Creer,
// TResultatBaseModificationElementImpossible on ModifierIntitule), so that
// nothing is cut when the base is written.
//
// TServiceDecision (IServiceDecision) keeps the list of decisions a student's
// period record can carry; it checks no right. A decision still named by a
// record is refused by its table on deletion.
//
// Transactions: none of their own but SupprimerTableau of the decisions under
// OOT_AnnulerSiErreur (one around its loop); every write is one row. A crash
// before the call's commit leaves the base as it was before the call.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/services/ServiceKS.h"

namespace ks {

// The longest appraisal text the base stores.
constexpr qsizetype cLongueurMaxAppreciation = 255;

class TServiceAppreciation : public TServiceKS, public virtual IServiceAppreciation {
  KS_CLASSE_DECLAREE(TServiceAppreciation, TServiceKS)
  KS_INTERFACES(IServiceAppreciation, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void Creer(uint32_t ANumeroEleve, uint32_t ANumeroRelationPeriodeNotationServiceNotation, const QString& AIntitule,
             uint32_t& ANumeroCree) override;
  void ModifierIntitule(uint32_t ANumeroAppreciation, const QString& AIntitule) override;
  void Supprimer(uint32_t ANumeroAppreciation, bool AAvecVerifCloture) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAppels, TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The refusal of a link whose period is closed for one of its service's publics.
  void VerifierNonCloture(uint32_t ARelation);
};

class TServiceDecision : public TServiceKS, public virtual IServiceDecision {
  KS_CLASSE_DECLAREE(TServiceDecision, TServiceKS)
  KS_INTERFACES(IServiceDecision, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroDecision, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroDecision) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauDecisions,
                                  TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesAppreciation();
void RetirerServicesAppreciation();

}  // namespace ks
