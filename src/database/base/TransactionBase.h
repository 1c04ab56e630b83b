// The transactions of a base, as the layers above the tables see them.
//
// Every change to a base happens inside a transaction. A transaction opens
// one level on every table of the in-memory base and on its transactional
// singletons; transactions nest (a new one becomes the base's current one,
// its parent being the previous current one) and end by Commit or Rollback,
// the innermost first. A transaction may be a simulation: a change that will
// be undone; a transaction opened inside a simulation is one too.
//
// IBaseTrans is the transaction manager of a base (the persisted base): it
// makes transactions and keeps the current one. ITransactionBase is one
// transaction; TTransactionBaseMemoire (TransactionBaseMemoire.h) is the
// in-memory one, which the persisted base's transaction extends.
// Listeners hear a transaction begin, commit and roll back through the
// multicast event TEvenementTransaction of the manager's invokers.
//
// Threads: the base's (main) thread; nothing is locked.
// Ownership: transactions are self-freeing; the manager holds the current
// one, each transaction its manager and its parent (counted references), so
// an open transaction lives until it is ended, whoever dropped it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TInfosTransactionSupplementaire;
struct ITransactionBase;

// The transaction manager of a base.
struct IBaseTrans : virtual IInterface {
  KS_INTERFACE(IBaseTrans, "{E4140DB0-12DE-4179-85D8-2B21C9E741FA}")
  // Makes a transaction, which becomes the current one.
  virtual void CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) = 0;
  // The current transaction; nil when none.
  virtual void GetTransactionCourante(Ptr<ITransactionBase>& ATransaction) = 0;
  // Replaces the current transaction (nil allowed).
  virtual void SetTransactionCourante(ITransactionBase* ATransaction) = 0;
  // True when the base grants every right or the current transaction is a simulation.
  virtual bool EnSimulation() = 0;
  // The base's multicast events (not counted; lives with the base).
  virtual TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() = 0;
  // True while the current transaction is a simulation (whatever the base
  // grants): what it does is undone, and nothing of it must happen outside
  // the base (files, messages). This form asks the current transaction.
  virtual bool SimulationEnCours();

  // A nested level without a transaction object of its own: opened inside
  // the current transaction, committed into it or rolled back, as a nested
  // transaction of CreerTransaction(false) would be. False when the manager
  // cannot open one now (the caller makes a transaction instead); else
  // AJeton names the level for its end. Whoever asks for the current
  // transaction while such levels are open gets it as a transaction object
  // (the levels are given objects then, innermost current), so the level,
  // parent, simulation and extra information seen are the level's.
  virtual bool OuvrirNiveauImbrique(uint64_t& AJeton) {
    (void)AJeton;
    return false;
  }
  // Ends the level AJeton (Commit or Rollback of the level, or of the object
  // it was given). The same rules as a transaction's end: ended while levels
  // opened inside it are open, those are rolled back, innermost first, then
  // it, and Exception "GestionOubliFinTransaction" is raised; ended twice, the
  // same error and nothing touched.
  virtual void TerminerNiveauImbrique(uint64_t AJeton, bool ACommit) {
    (void)AJeton;
    (void)ACommit;
  }
  // The level AJeton as a transaction object (nil when it is ended).
  virtual void TransactionNiveauImbrique(uint64_t AJeton, Ptr<ITransactionBase>& ATransaction);

 protected:
  ~IBaseTrans() = default;
};

// One transaction.
struct ITransactionBase : virtual IInterface {
  KS_INTERFACE(ITransactionBase, "{60E97926-9BFB-4809-9D1D-238CC67D2CCD}")
  // The nesting level: 0 without parent.
  virtual int32_t GetNiveau() = 0;
  // Undoes the transaction and ends it. REQUIRES: it is the current one (else
  // the inner ones are rolled back with it and Exception
  // "GestionOubliFinTransaction" is raised).
  virtual void Rollback() = 0;
  // Keeps the changes and ends the transaction; same requirement.
  virtual void Commit() = 0;
  // A new transaction of the same manager (a simulation when this one is).
  virtual void CreerSousTransaction(Ptr<ITransactionBase>& ATransaction) = 0;
  // Appends AInfos, in order; the transaction owns them from now on.
  virtual void AjouterInfosSupplementaires(std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> AInfos) = 0;
  // The first attached information named exactly ANom; nil when none.
  virtual TInfosTransactionSupplementaire* GetInfoSupplementaire(const QString& ANom) = 0;
  // The parent transaction; nil at level 0.
  virtual void GetTransactionParente(Ptr<ITransactionBase>& ATransaction) = 0;
  virtual bool EstSimulation() = 0;

 protected:
  ~ITransactionBase() = default;
};

inline void IBaseTrans::TransactionNiveauImbrique(uint64_t, Ptr<ITransactionBase>& ATransaction) {
  ATransaction = nullptr;
}

inline bool IBaseTrans::SimulationEnCours() {
  Ptr<ITransactionBase> courante;
  GetTransactionCourante(courante);
  return courante && courante->EstSimulation();
}

enum class TypeEvenementTransaction : uint8_t { evtTransactionDebut, evtTransactionCommit, evtTransactionRollback };

// A transaction begins, commits or rolls back (fired through the manager's invokers).
using TEvenementTransaction = TMethode<void(ITransactionBase* ATrans, TypeEvenementTransaction AEvenement)>;

}  // namespace ks
