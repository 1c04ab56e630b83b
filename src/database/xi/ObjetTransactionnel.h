// Objects that follow a base's transactions besides its tables.
//
// TObjetTransactionnel: a singleton of a base that must follow its levels. A
// level costs one counter until the object's first change in it; that change
// takes a copy of the object's state (Sauvegarder), which chains to the copy
// of the enclosing level; a commit drops or hands on the copy, a rollback
// restores the state from it.
// TCollectionSingletonsTransactionnels: at most one such object per class,
// visited in the order they were added.
// TInfosTransactionSupplementaire: what a business layer attaches to a base
// transaction (caches holding table levels of their own).
// IGestionnaireArticlesInitiaux: the records a new table must contain.
//
// Threads: the base's (main) thread. Ownership: transactional objects are
// explicitly freed (NouveauDetenu<T>()); an object owns the chain of its saved
// copies, the collection owns its singletons.
#pragma once

#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "database/xi/Xi.h"

namespace ks {

class TObjetTransactionnel : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TObjetTransactionnel, TObjetInterfacable)
 public:
  TObjetTransactionnel() : TObjetInterfacable(false) {}
  ~TObjetTransactionnel() override;

  // Run by a rollback that finds no saved copy.
  virtual void AnnulerSansSauvegarde() {}
  // Run on a saved copy before it is released.
  virtual void LibererSauvegarde() {}
  // Takes the state of ASource (an object of the same class).
  virtual void AffecterDepuis(const TObjetTransactionnel& ASource) {}
  virtual void Initialiser() {}
  virtual void InitTrans() { ++FNbTransEnAttente; }
  virtual void Commit();
  virtual void Rollback();

  int32_t NbTransEnAttente() const { return FNbTransEnAttente; }
  const TObjetTransactionnel* Sauvegarde() const { return FSauvegarde.get(); }

 protected:
  void Destroy() override;
  // A new object of the same class holding a copy of this one's state.
  virtual Detenu<TObjetTransactionnel> CopierEtat() const = 0;
  // Before the object's first change in a pending level: the copy of the
  // state before the level, chained to the enclosing level's copy.
  void Sauvegarder();

 private:
  // Takes the copy of the current level out of the chain (its own copy
  // becomes this object's) and releases it.
  void LibererCopie();

  int32_t FNbTransEnAttente = 0;
  Detenu<TObjetTransactionnel> FSauvegarde;
};

class TCollectionSingletonsTransactionnels : public TObject {
  KS_CLASSE_DECLAREE(TCollectionSingletonsTransactionnels, TObject)
 public:
  TCollectionSingletonsTransactionnels() = default;
  TCollectionSingletonsTransactionnels(const TCollectionSingletonsTransactionnels&) = delete;
  TCollectionSingletonsTransactionnels& operator=(const TCollectionSingletonsTransactionnels&) = delete;
  ~TCollectionSingletonsTransactionnels() override;

  // Adds the singleton of its class, owned from now on; EListError when the
  // class has one (ASingleton then stays the caller's).
  void Ajouter(Detenu<TObjetTransactionnel>&& ASingleton);
  // The singleton of AClasse, or nil.
  TObjetTransactionnel* Singleton(const TClass& AClasse) const;
  int32_t Nombre() const { return int32_t(FSingletons.size()); }

  void Initialiser();
  // Begins a level on every singleton (a base transaction begins). A base
  // without singletons, the common case, pays no call for its levels.
  void InitTrans() {
    if (!FSingletons.empty()) InitTransTous();
  }
  void Commit() {
    if (!FSingletons.empty()) CommitTous();
  }
  void Rollback() {
    if (!FSingletons.empty()) RollbackTous();
  }

 private:
  void InitTransTous();
  void CommitTous();
  void RollbackTous();

  std::vector<Detenu<TObjetTransactionnel>> FSingletons;  // in the order they were added
};

class TInfosTransactionSupplementaire : public TObject {
  KS_CLASSE_DECLAREE(TInfosTransactionSupplementaire, TObject)
 public:
  explicit TInfosTransactionSupplementaire(QString ANom) : FNom(std::move(ANom)) {}
  virtual void Rollback(bool AEtaitSimulation) = 0;
  virtual void Commit() {}
  const QString& Nom() const { return FNom; }

 private:
  QString FNom;
};

struct IGestionnaireArticlesInitiaux : virtual IInterface {
  KS_INTERFACE(IGestionnaireArticlesInitiaux, "{3E7C2A19-8B54-4F06-9D21-6A0E5C8B7F13}")
  virtual void AvantArticlesInitiaux(bool AFlag) = 0;
  virtual void CreerArticlesInitiaux(bool AFlag) = 0;
  // ANombreAvant: the articles the table held before.
  virtual void ApresArticlesInitiaux(int32_t ANombreAvant) = 0;

 protected:
  ~IGestionnaireArticlesInitiaux() = default;
};

// The null manager; table-specific managers derive from it.
class TGestionnaireArticlesInitiaux : public TObjetInterfacable, public virtual IGestionnaireArticlesInitiaux {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiaux, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireArticlesInitiaux)
 public:
  TGestionnaireArticlesInitiaux() : TObjetInterfacable(true) {}
  void AvantArticlesInitiaux(bool AFlag) override {}
  void CreerArticlesInitiaux(bool AFlag) override {}
  void ApresArticlesInitiaux(int32_t ANombreAvant) override {}
};

// Runs a manager for a table: Avant, Creer, then (only when AFlag is False)
// Apres with the count taken first. An exception of the manager is swallowed.
void ExecuterGestionnaireArticlesInitiaux(IGestionnaireArticlesInitiaux* AGestionnaire, const TCustomXi& ATable,
                                          bool AFlag);

}  // namespace ks
