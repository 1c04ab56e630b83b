/*
 * Gives services on a base their checks and their transaction frame. The checks raise a refusal
 * built from a result object, so code after them runs only when the operation is allowed. A
 * TTransactionService covers one operation: it opens a nested level or a transaction, Terminer
 * ends it according to the result, and leaving the scope without Terminer rolls it back.
 */
#include "database/services/ServiceBase.h"

#include <utility>

#include "core/serialisation/Resultat.h"
#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

TServiceBase::TServiceBase(TListeProxiesServicesInvocables* AListeProxies, TBaseXi* ABaseXi)
    : TServiceInvocable(AListeProxies),
      FBaseXi(ABaseXi),
      FGestionnaireInvocateurs(ABaseXi ? ABaseXi->GestionnaireInvocateurs() : nullptr) {}

void TServiceBase::Destroy() {
  FDroits = nullptr;
  TServiceInvocable::Destroy();
}

namespace {

// Declencher has to raise: this function is declared noreturn, so coming back from it would be
// undefined behaviour.
[[noreturn]] void LeverArticleParDefautService(TXiClientServeur_* ATable) {
  Ptr<IPersistanceXi> persistance = ATable->GetPersistance();
  Ptr<IResultat> refus = Nouveau<TResultatBaseArticleParDefaut>(persistance.get());
  refus->CreerException()->Declencher();
}

}  // namespace

void TServiceBase::VerifierArticleModifiable(TXiClientServeur_* ATable, uint32_t ANumero) {
  ATable->ControlerArticleExiste(ANumero);
  if (!ATable->ArticleModifiable(ANumero)) LeverArticleParDefautService(ATable);
}

void TServiceBase::VerifierArticleSupprimable(TXiClientServeur_* ATable, uint32_t ANumero) {
  ATable->ControlerArticleExiste(ANumero);
  if (!ATable->ArticleSupprimable(ANumero)) LeverArticleParDefautService(ATable);
}

void TServiceBase::SetDroits(IDroitsService* ADroits) { FDroits = ADroits; }

// With no rights object set, or after Destroy, every right is refused.
bool TServiceBase::DroitAccorde(int32_t ADroit) { return FDroits && FDroits->DroitAccorde(ADroit); }

void LeverDroitsInsuffisants() {
  Ptr<IResultat> refus = Nouveau<TResultatBaseDroitsInsuffisants>();
  refus->CreerException()->Declencher();
}

void TServiceBase::VerifierDroit(int32_t ADroit) {
  if (!DroitAccorde(ADroit)) LeverDroitsInsuffisants();
}

// A forcing request without the right raises nothing: it counts as not forced.
bool TServiceBase::ForcageAccorde(bool AForcer, int32_t ADroit) { return AForcer && DroitAccorde(ADroit); }

void TServiceBaseTransactionnel::DebuterTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) {
  BaseXi()->DebuterTransaction(ASimulation, ATransaction);
}

// A null result counts as success and commits; a null transaction is ignored.
void TServiceBaseTransactionnel::TerminerTransaction(ITransactionBase* ATransaction, IResultat* AResultat) {
  if (!ATransaction) return;
  if (AResultat && AResultat->EstErreur())
    ATransaction->Rollback();
  else
    ATransaction->Commit();
}

TTransactionService::TTransactionService(TServiceBaseTransactionnel& AService) : FService(AService) {
  // The base's services live with it: its manager is not counted here.
  IBaseTrans* gestionnaire = FService.BaseXi()->TransactionBase();
  // The nested level is tried first; a transaction is begun only when there is no manager or it
  // declines, so one of the two members at most is in use.
  if (gestionnaire && gestionnaire->OuvrirNiveauImbrique(FJeton)) {
    FGestionnaireNiveau = gestionnaire;
    return;
  }
  FService.DebuterTransaction(false, FTransaction);
}

TTransactionService::~TTransactionService() {
  if (!FTransaction && !FGestionnaireNiveau) return;
  try {
    if (IBaseTrans* gestionnaire = std::exchange(FGestionnaireNiveau, nullptr))
      gestionnaire->TerminerNiveauImbrique(FJeton, false);
    else
      FTransaction->Rollback();
  } catch (const Exception&) {
    // The frame is already leaving with the operation's own failure, which
    // is the one the caller must see; the rollback has undone what it could.
  }
}

void TTransactionService::Terminer(IResultat* AResultat) {
  // The member is emptied before the call, so if ending the level raises, the destructor does not
  // end it a second time. The same holds for the transaction below.
  if (IBaseTrans* gestionnaire = std::exchange(FGestionnaireNiveau, nullptr)) {
    gestionnaire->TerminerNiveauImbrique(FJeton, !(AResultat && AResultat->EstErreur()));
    return;
  }
  Ptr<ITransactionBase> transaction = std::exchange(FTransaction, nullptr);
  FService.TerminerTransaction(transaction.get(), AResultat);
}

// Trades the nested level for a transaction object on first use; from then on Terminer and the
// destructor act on FTransaction, no longer on the level.
ITransactionBase* TTransactionService::Transaction() {
  if (IBaseTrans* gestionnaire = std::exchange(FGestionnaireNiveau, nullptr))
    gestionnaire->TransactionNiveauImbrique(FJeton, FTransaction);
  return FTransaction.get();
}

KS_CLASSE_DEFINIE(TServiceBase)
KS_CLASSE_DEFINIE(TServiceBaseTransactionnel)

}  // namespace ks
