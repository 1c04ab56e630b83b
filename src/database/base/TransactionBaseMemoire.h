// The transaction of an in-memory base.
//
// Made by the transaction manager (IBaseTrans::CreerTransaction) with
// Nouveau<TTransactionBaseMemoire>(manager, simulation, base); once whole it:
//   1. takes the manager's current transaction as its parent and becomes the
//      current one; its level is the parent's + 1 (0 without parent);
//   2. is a simulation when asked, or when its parent is one;
//   3. opens one level on every table of the base, in table order, and on
//      its singletons;
//   4. fires TEvenementTransaction (itself, evtTransactionDebut) through the
//      manager's invokers. If a listener raises, the level is rolled back,
//      the parent becomes current again and the exception goes on.
// Commit: the table levels, in table order, then the singletons; the event
// evtTransactionCommit; then Commit on each extra information in the order
// they were attached; the parent becomes current again (also when something
// of this raised). Rollback: the same with rollbacks (each extra is given the
// simulation state). Listeners hear the event before the extras are closed.
//
// A transaction may only be ended while it is the current one. Ended while
// transactions opened inside it are still open (a forgotten end), it rolls
// those back, innermost first, then itself, and raises Exception
// "GestionOubliFinTransaction": the outer changes are lost with the inner
// ones. Ending a transaction twice raises the same error and touches nothing.
//
// A transaction destroyed while open abandons its levels without closing
// them: the next end of an enclosing transaction reports the forgotten end.
//
// Threads: the base's (main) thread. Ownership: self-freeing; it holds its
// manager and parent (counted) and owns its extra information.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"

namespace ks {

class TTransactionBaseMemoire : public TObjetInterfacable, public virtual ITransactionBase {
  KS_CLASSE_DECLAREE(TTransactionBaseMemoire, TObjetInterfacable)
  KS_INTERFACES(ITransactionBase)
 public:
  // Nothing happens until AfterConstruction (Nouveau runs it).
  TTransactionBaseMemoire(IBaseTrans* ABaseTrans, bool ASimulation, TBaseXi* ABaseXi);
  ~TTransactionBaseMemoire() override;
  // The creation steps above.
  void AfterConstruction() override;

  // ITransactionBase
  int32_t GetNiveau() override { return FNiveau; }
  void Rollback() override;
  void Commit() override;
  void CreerSousTransaction(Ptr<ITransactionBase>& ATransaction) override;
  void AjouterInfosSupplementaires(std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> AInfos) override;
  TInfosTransactionSupplementaire* GetInfoSupplementaire(const QString& ANom) override;
  void GetTransactionParente(Ptr<ITransactionBase>& ATransaction) override { ATransaction = FParent; }
  bool EstSimulation() override { return FSimulation; }

  // True once Commit or Rollback has ended it.
  bool EstTerminee() const { return FTerminee; }
  IBaseTrans* Gestionnaire() const { return FGestionnaire.get(); }
  TBaseXi* BaseXi() const { return FBaseXi; }

 protected:
  // The rollback work: the levels, the event, then the extras.
  virtual void EffectuerRollback();
  // The commit work: the levels, the event, then the extras.
  virtual void EffectuerCommit();
  // Makes the parent the manager's current transaction again.
  virtual void Terminer();
  // Abandons the levels, frees the extras in order, releases the manager.
  void Destroy() override;
  // The manager's current transaction, read and set through its interface;
  // a transaction that knows its manager's class does it directly.
  virtual void LireCourante(Ptr<ITransactionBase>& ATransaction);
  virtual void RendreCourante(ITransactionBase* ATransaction);
  // True when this is known to be the current transaction without asking
  // the manager (false: ask it).
  virtual bool EstCouranteConnue() { return false; }
  // The invoker of TEvenementTransaction among the manager's events (nil when
  // it has none): found here once per transaction (the end reuses the
  // beginning's while the manager of events is the same); a transaction that
  // knows its manager's class takes the one the manager keeps.
  virtual TInvocateurMultiple* InvocateurEvenements();
  ITransactionBase* Parent() const { return FParent.get(); }
  // Before AfterConstruction: the transaction takes over a level already
  // open on the tables and singletons (a nested level given an object late):
  // it opens none and announces no beginning; the rest is as above.
  void AdopterNiveau(TypeTransactionBaseXi& ANiveau) {
    FTransactionBase.FNiveaux = std::exchange(ANiveau.FNiveaux, nullptr);
    FTransactionBase.FSingletons = std::exchange(ANiveau.FSingletons, nullptr);
    FNiveauAdopte = true;
  }
  // Before an end: rolls back the levels without an object of their own
  // opened inside it (or inside a transaction opened inside it), innermost
  // first, and answers whether there were any (a forgotten end then).
  virtual bool AnnulerNiveauxInternes() { return false; }

 private:
  // Before an end: returns when this is the current level; else rolls back
  // what is open inside it and this one, and raises.
  void GestionOubliFinTransaction();
  void Notifier(TypeEvenementTransaction AEvenement);
  // Runs AFin (the end work), then Terminer, whatever AFin does.
  template <class F>
  void FinirPar(F&& AFin);

  int32_t FNiveau = 0;
  Ptr<IBaseTrans> FGestionnaire;
  Ptr<ITransactionBase> FParent;
  TypeTransactionBaseXi FTransactionBase;
  bool FSimulation;
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> FInfos;
  TBaseXi* FBaseXi;  // not owned
  // The invoker of TEvenementTransaction the beginning notice found, and the
  // manager of events it belongs to: the end notice reuses it while the
  // manager is the same (a manager never drops an invoker it made).
  TGestionnaireInvocateursMultiples* FInvocateursNotifies = nullptr;
  TInvocateurMultiple* FInvocateur = nullptr;
  bool FTerminee = false;
  bool FNiveauAdopte = false;
};

}  // namespace ks
