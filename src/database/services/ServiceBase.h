// The bases of the business services of a base, above TServiceInvocable:
//  - TServiceBase: the in-memory base the service works on and that base's
//    client/server multicast manager; the checks that an article may be
//    modified or deleted; the one check of a right of the connected user and
//    the one rule for the client flags that skip a check;
//  - TServiceBaseTransactionnel: the opening and ending of the nested
//    transaction of an operation, and TTransactionService, the guard that
//    frames it.
//
// The frame of a modifying operation:
//   TTransactionService transaction(*this);
//   ... checks, table operations, calls of other services (nested transactions) ...
//   transaction.Terminer(resultat);  // rolled back when resultat is an error
// When anything raises before Terminer, the guard rolls the transaction back
// and the exception goes on to the caller. A remote call as a whole runs in
// one more transaction, opened by the call envelope of the base's proxy list.
//
// Rights. Every change a service makes checks the connected user's right for
// that kind of change with VerifierDroit, which refuses with the exception
// carrying TResultatBaseDroitsInsuffisants, and with no other result class,
// so that callers recognise the refusal (IResultatDroitsInsuffisant). A flag
// sent by the caller that skips a check (forcing the rights, skipping a
// protection test) is honoured only through ForcageAccorde: when the
// connected user holds the right that the skipped check protects. Rights are
// right numbers of the profiles of use (1 to 255), read through IDroitsService;
// a service without one holds no right.
//
// Threads: the main thread. Ownership: a service points at its base without
// owning it (the base outlives its services' proxies); it holds its rights
// reader.
#pragma once

#include <cstdint>

#include <span>

#include "core/invocation/ServiceInvocable.h"
#include "core/objects/Interface.h"
#include "database/distant/ResultatsTableau.h"

namespace ks {

class TBaseXi;
class TGestionnaireInvocateursMultiplesCS;
class TXiClientServeur_;
struct IResultat;
struct IBaseTrans;
struct ITransactionBase;

// The rights of the connected user, as the services check them.
struct IDroitsService : virtual IInterface {
  KS_INTERFACE(IDroitsService, "{3F6A2D1B-8C47-4E90-A5B3-D72E0C9F4A18}")
  // Whether the connected user holds right ADroit (a right number of the profiles).
  virtual bool DroitAccorde(int32_t ADroit) = 0;

 protected:
  ~IDroitsService() = default;
};

// Raises the exception carrying TResultatBaseDroitsInsuffisants: the one
// refusal of a missing right (VerifierDroit's, the rights facades').
[[noreturn]] void LeverDroitsInsuffisants();

class TServiceBase : public TServiceInvocable {
  KS_CLASSE_DECLAREE(TServiceBase, TServiceInvocable)
 public:
  // ABaseXi (not owned) and its multicast manager.
  TServiceBase(TListeProxiesServicesInvocables* AListeProxies, TBaseXi* ABaseXi);

  TBaseXi* BaseXi() const { return FBaseXi; }
  TGestionnaireInvocateursMultiplesCS* GestionnaireInvocateurs() const { return FGestionnaireInvocateurs; }

  // ANumero must be an article of ATable (0 refused: EExceptionArticleInexistant),
  // which the table lets be modified, resp. deleted; a refusal raises the
  // exception carrying TResultatBaseArticleParDefaut naming the table.
  void VerifierArticleModifiable(TXiClientServeur_* ATable, uint32_t ANumero);
  void VerifierArticleSupprimable(TXiClientServeur_* ATable, uint32_t ANumero);

  // The reader of the connected user's rights (nil: no right is held).
  IDroitsService* Droits() const { return FDroits.get(); }
  void SetDroits(IDroitsService* ADroits);
  // Whether the connected user holds ADroit.
  bool DroitAccorde(int32_t ADroit);
  // Raises the exception carrying TResultatBaseDroitsInsuffisants unless the
  // connected user holds ADroit.
  void VerifierDroit(int32_t ADroit);
  // Whether a caller's flag AForcer that skips the check protecting ADroit is
  // honoured: only when it is set and the connected user holds ADroit.
  bool ForcageAccorde(bool AForcer, int32_t ADroit);

 protected:
  void Destroy() override;

 private:
  TBaseXi* FBaseXi;                                                  // not owned
  TGestionnaireInvocateursMultiplesCS* FGestionnaireInvocateurs;     // not owned
  Ptr<IDroitsService> FDroits;
};

class TServiceBaseTransactionnel : public TServiceBase {
  KS_CLASSE_DECLAREE(TServiceBaseTransactionnel, TServiceBase)
 public:
  using TServiceBase::TServiceBase;

  // Opens a transaction of the in-memory base, nested in the current one
  // (services pass false for ASimulation).
  void DebuterTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction);
  // Nothing for a nil transaction; rollback when AResultat is an error;
  // commit otherwise (a nil result commits).
  void TerminerTransaction(ITransactionBase* ATransaction, IResultat* AResultat);
};

// The transaction of one service operation: opened at construction, ended
// by Terminer with the operation's result, rolled back when the guard goes
// without having been ended (an exception left the frame). When the base's
// manager can, it is a nested level without a transaction object of its own
// (IBaseTrans::OuvrirNiveauImbrique), the guard holding its manager and its
// name; Transaction() then gives the level its object, ended from then on as
// any transaction.
class TTransactionService {
 public:
  explicit TTransactionService(TServiceBaseTransactionnel& AService);
  TTransactionService(const TTransactionService&) = delete;
  TTransactionService& operator=(const TTransactionService&) = delete;
  ~TTransactionService();

  // TerminerTransaction with AResultat (the level's end when it has no
  // object). REQUIRES: not ended yet.
  void Terminer(IResultat* AResultat);
  // The operation's transaction (nil once ended).
  ITransactionBase* Transaction();

 private:
  TServiceBaseTransactionnel& FService;
  Ptr<ITransactionBase> FTransaction;
  IBaseTrans* FGestionnaireNiveau = nullptr;  // not counted: the manager of the level without object
  uint64_t FJeton = 0;
};

// Whether a bulk operation runs its loop in a transaction of its own (each
// operation's own rules say which).
enum class TypeTransactionTableau : uint8_t {
  Aucune,             // the call's transaction alone
  SiAnnulerSiErreur,  // under OOT_AnnulerSiErreur only: opened before the loop, committed after it
  Toujours,           // always, ended with the bulk result (rolled back when it is an error)
};

// The bulk-operation frame of a service (ExecuterOperationTableau over
// ATable, the elements ANumeros, the step AEtape) in the transaction
// ATransaction asks for. An option outside the three is refused before
// anything; an exception leaving the loop (under OOT_AnnulerSiErreur, the
// first error) rolls the own transaction back and goes on to the caller.
template <class FEtape>
Ptr<IResultat> ExecuterOperationTableau(TServiceBaseTransactionnel& AService, TypeTransactionTableau ATransaction,
                                        TypeOperationTableau AOperation, TXiClientServeur_* ATable,
                                        std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                        FEtape&& AEtape) {
  VerifierOptionOperationTableau(AOption);
  const bool propre = ATransaction == TypeTransactionTableau::Toujours ||
                      (ATransaction == TypeTransactionTableau::SiAnnulerSiErreur &&
                       AOption == TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  if (!propre) return ExecuterOperationTableau(AOperation, ATable, ANumeros, AOption, AEtape);
  TTransactionService transaction(AService);
  Ptr<IResultat> resultat = ExecuterOperationTableau(AOperation, ATable, ANumeros, AOption, AEtape);
  transaction.Terminer(ATransaction == TypeTransactionTableau::Toujours ? resultat.get() : nullptr);
  return resultat;
}

}  // namespace ks
