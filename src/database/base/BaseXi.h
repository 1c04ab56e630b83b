// The in-memory base: one planning base held in memory.
//
// A TBaseXi holds the tables of a base (client/server Xi tables), its
// parameter sets, its query objects, its transactional singletons, the
// managers of the initial records of its tables, the companions other layers
// attach to it (one per class), its publisher of change events and its
// multicast events. Every layer above reaches the data through it: the
// persisted base reads and writes its tables and sets and is its transaction
// manager; verification, serialisation and the business services find tables
// by class here.
//
// Building. A product base derives from TBaseXi and fills the steps; it is
// made by NouvelleBaseXi<B>(...), which builds it in this fixed order, once:
//   1. (constructor) the empty registries, the publisher, the multicast events;
//   2. CreerParametres: the parameter sets (AjouterParametres);
//   3. CreerTables: the tables, in the base's table order (AjouterTable);
//   4. AssocierGenresEtTables: the enumeration kinds and their tables;
//   5. every table receives the kind association, then every table declares
//      its references (DeclarerReferencements), so that every table exists
//      before any reference is declared;
//   6. CreerRequetes, then 7. CreerRequetesVisu: the query objects.
// A step that raises frees what was built and the exception goes on.
//
// Lookups. Tables are kept in the order they were added (the table order:
// position 0 is the first created) and by their exact class (a second table
// of one class replaces the first there); GetTableDeClasse also answers for
// an ancestor class, the first table in table order that derives from it,
// and keeps answering that one.
//
// Transactions. The persisted base sets the transaction manager
// (TSetupBaseXi::SetTransactionBase); DebuterTransaction asks it for a new
// transaction, which begins one level on the base's tables and on the
// singletons (TSetupBaseXi::DebuterTransactionBase). A table counts the
// levels begun on it at its first change (TNiveauxBaseXi, database/xi), so a
// transaction's cost follows the tables it writes, not the tables the base
// has; closing a level closes the written tables in table order.
//
// Threads: the main thread; nothing is locked. Ownership: whoever made the
// base owns it; the base owns its tables, sets, queries, singletons,
// publisher and multicast events, and the companions registered as owned.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/base/TransactionBase.h"

namespace ks {

class TAssocParGenreValeurEtTable;
class TCollectionSingletonsTransactionnels;
class TGestionnaireInvocateursMultiplesCS;
class TListeProxiesServicesInvocables;
class TParametresBase;
class TPublisherBaseXi;
class TXiClientServeur_;
struct IGestionnaireArticlesInitiaux;
class TNiveauxBaseXi;

// The common ancestors of the product's query objects, owned by their base.
class TRequetesXi : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TRequetesXi, TObjetInterfacable)
 public:
  TRequetesXi() : TObjetInterfacable(false) {}
};

class TRequetesVisu : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesVisu, TRequetesXi)
};

// The level a transaction opened on a whole base: the base's levels and its
// singletons, while the level is open.
struct TypeTransactionBaseXi {
  // Two pointers: made and dropped inline (a nested level per bulk element makes two).
  TypeTransactionBaseXi() = default;
  TypeTransactionBaseXi(const TypeTransactionBaseXi&) = delete;
  TypeTransactionBaseXi& operator=(const TypeTransactionBaseXi&) = delete;
  ~TypeTransactionBaseXi() = default;

  // Commits the level on every table written in it, in table order, then
  // the singletons; the record is then empty (a second call does nothing).
  void Commit();
  // The same with rollbacks.
  void Rollback();
  // Forgets everything without closing any level.
  void Abandonner();
  bool EstVide() const { return !FNiveaux && !FSingletons; }

  TCollectionSingletonsTransactionnels* FSingletons = nullptr;
  TNiveauxBaseXi* FNiveaux = nullptr;
};

class TBaseXi : public TObject {
  KS_CLASSE_DECLAREE(TBaseXi, TObject)
 public:
  // AOption: the creation option the base instanciator gives (the persisted
  // base's all-rights value); the product layer reads it.
  explicit TBaseXi(int32_t AOption);
  TBaseXi(const TBaseXi&) = delete;
  TBaseXi& operator=(const TBaseXi&) = delete;
  // Frees the owned companions (last registered first), then the
  // registries, singletons, queries, tables, sets, publisher, multicast
  // events and kind association, in that order.
  ~TBaseXi() override;

  int32_t Option() const { return FOption; }

  // --- parameter sets ------------------------------------------------------------
  // Appends the set (owned from now on) and gives it the base's publisher; answers it.
  TParametresBase* AjouterParametres(Detenu<TParametresBase> AParametres);
  // Makes a set of class P (its constructor takes AArgs) and adds it.
  template <class P, class... A>
  P* NouveauxParametres(A&&... AArgs) {
    Detenu<P> parametres = NouveauDetenu<P>(std::forward<A>(AArgs)...);
    P* p = parametres.get();
    AjouterParametres(std::move(parametres));
    return p;
  }
  int32_t NombreParametres() const { return int32_t(FParametres.size()); }
  // By position (0-based) in the order they were added.
  TParametresBase* GetParametresBaseFromIndex(int32_t AIndex) const { return FParametres[size_t(AIndex)].get(); }

  // --- tables --------------------------------------------------------------------
  // Appends the table (owned from now on) and registers it under its exact
  // class (replacing a table of the same class there); answers it.
  TXiClientServeur_* AjouterTable(Detenu<TXiClientServeur_> AXi);
  // Makes a table of class T (its constructor takes AArgs) and adds it.
  template <class T, class... A>
  T* NouvelleTable(A&&... AArgs) {
    Detenu<T> table = NouveauDetenu<T>(std::forward<A>(AArgs)...);
    T* t = table.get();
    AjouterTable(std::move(table));
    return t;
  }
  int32_t NombreTables() const { return int32_t(FTables.size()); }
  // By position (0-based) in the table order.
  TXiClientServeur_* GetTableFromIndex(int32_t AIndex) const { return FTables[size_t(AIndex)].get(); }
  // The table registered under exactly AClasse; nil when none.
  TXiClientServeur_* GetTableFromType(const TClass& AClasse) const;
  // The table of AClasse, else the first in table order of a class deriving
  // from it (remembered); nil when none.
  TXiClientServeur_* GetTableDeClasse(const TClass& AClasse) const;
  // The same, typed: T is a table class.
  template <class T>
  T* GetTableDeClasse() const {
    return static_cast<T*>(GetTableDeClasse(T::Class()));
  }
  // The first table in table order whose class, or one of its ancestors, is
  // named AClasse (a name the schemas and lists write, "TXiCours"); nil when
  // none. A found answer is remembered: tables are only ever appended, so the
  // first one stays first (a base's construction asks for its tables by name
  // some thousand times).
  TXiClientServeur_* GetTableDeNomClasse(const QString& AClasse) const;
  // The enumeration kinds and the tables their values designate (shared with every table).
  TAssocParGenreValeurEtTable& AssocParGenre() const { return *FAssocParGenre; }

  // --- queries -------------------------------------------------------------------
  // Appends the query object (owned from now on); answers it.
  TRequetesXi* AjouterRequetes(Detenu<TRequetesXi> ARequetes);
  int32_t NombreRequetes() const { return int32_t(FRequetes.size()); }
  TRequetesXi* GetRequetesFromIndex(int32_t AIndex) const { return FRequetes[size_t(AIndex)].get(); }

  // --- initial records -----------------------------------------------------------
  // Registers, or replaces, the manager of the initial records of the table class AClasse.
  void DeclarerGestionnaireArticlesInitiaux(const TClass& AClasse, IGestionnaireArticlesInitiaux* AGestionnaire);
  // Runs the manager of AClasse on the table registered under AClasse (both
  // needed): Avant, Creer, then, when AFlag is False, Apres with the count
  // taken first; what a manager raises is swallowed. AClasse nil: the same
  // for the class of every table, in table order.
  void CreerArticlesInitiaux(const TClass* AClasse, bool AFlag);

  // --- companions ----------------------------------------------------------------
  // Attaches the companion of AClasse (one per class: EListError "Doublons
  // non autorisés" when the class has one); with ALibererAvecLaBase the base
  // frees it (owned companions go last registered first).
  void AjouterCompagnon(const TClass& AClasse, TObject* ACompagnon, bool ALibererAvecLaBase);
  // The companion of AClasse; nil when none.
  TObject* GetCompagnon(const TClass& AClasse) const;

  // --- transactions --------------------------------------------------------------
  // A new transaction from the transaction manager (it becomes the current
  // one); Exception "Aucun gestionnaire de transactions" while the base has none.
  void DebuterTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction);
  // The manager's EnSimulation; False without manager.
  bool EnSimulation() const;
  // The manager's SimulationEnCours (a simulated transaction is current,
  // whatever rights the base grants); False without manager.
  bool SimulationEnCours() const;
  // Set by the persisted base (TSetupBaseXi); nil until then.
  IBaseTrans* TransactionBase() const { return FTransactionBase.get(); }
  TCollectionSingletonsTransactionnels& Singletons() const { return *FSingletons; }

  // --- events --------------------------------------------------------------------
  TPublisherBaseXi* Publisher() const { return FPublisher.get(); }
  TGestionnaireInvocateursMultiplesCS* GestionnaireInvocateurs() const { return FInvocateurs.get(); }

  // --- the whole base ------------------------------------------------------------
  // After a base is read or created: on every table, in table order, the
  // hook that follows the declaration of its references.
  void ApresChargementTables();
  // Empties every table in table order, then resets the singletons.
  void ViderBase();
  // Puts a new base's parameter sets to their defaults (nothing here).
  virtual void InitialiserValeursParDefaut() {}
  // The proxy list of the services published on this base (not owned).
  virtual void SetListeProxies(TListeProxiesServicesInvocables* AListe) { FListeProxies = AListe; }
  TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies; }
  // The table classes whose unreferenced records PurgerArticlesNonReferences deletes (none here).
  virtual void ClassesTablesAPurger(std::vector<const TClass*>& AClasses) { AClasses.clear(); }
  // For each class of ClassesTablesAPurger, deletes (checked deletion) each
  // record of its table, in ascending number, that no record refers to; a
  // deletion that raises is passed over.
  virtual void PurgerArticlesNonReferences();
  // The base no longer matches what was committed (a replayed command could
  // not be applied): it is to be verified. The mark stays until cleared.
  void MarquerPourVerification() { FMarqueePourVerification = true; }
  void EffacerMarquePourVerification() { FMarqueePourVerification = false; }
  bool MarqueePourVerification() const { return FMarqueePourVerification; }

 protected:
  // The steps of the building, in the order NouvelleBaseXi calls them.
  virtual void CreerParametres() {}
  virtual void CreerTables() = 0;
  virtual void AssocierGenresEtTables() {}
  virtual void CreerRequetes() {}
  virtual void CreerRequetesVisu() {}

 private:
  friend class TSetupBaseXi;
  template <class B, class... A>
  friend std::unique_ptr<B> NouvelleBaseXi(A&&... AArgs);
  // Steps 2 to 7 of the building.
  void Construire();

  TListeProxiesServicesInvocables* FListeProxies = nullptr;  // not owned
  std::unique_ptr<TCollectionSingletonsTransactionnels> FSingletons;
  std::unique_ptr<TNiveauxBaseXi> FNiveaux;  // the levels begun on the tables
  std::map<const TClass*, TObject*> FCompagnons;
  std::vector<const TClass*> FCompagnonsDetenus;  // classes whose companion the base frees
  std::map<const TClass*, Ptr<IGestionnaireArticlesInitiaux>> FGestionnairesArticlesInitiaux;
  std::unordered_map<const TClass*, TXiClientServeur_*> FTablesParClasse;
  mutable std::unordered_map<const TClass*, TXiClientServeur_*> FTablesParClasseAncetre;  // lookup cache
  mutable QHash<QString, TXiClientServeur_*> FTablesParNomClasse;                      // lookup cache
  int32_t FOption;
  bool FMarqueePourVerification = false;
  Ptr<IBaseTrans> FTransactionBase;
  std::vector<Detenu<TParametresBase>> FParametres;
  std::vector<Detenu<TXiClientServeur_>> FTables;
  std::vector<Detenu<TRequetesXi>> FRequetes;
  std::unique_ptr<TAssocParGenreValeurEtTable> FAssocParGenre;
  std::unique_ptr<TPublisherBaseXi> FPublisher;
  std::unique_ptr<TGestionnaireInvocateursMultiplesCS> FInvocateurs;
};

// Makes a base of class B (its constructor takes AArgs, the creation option
// among them) and builds it in the fixed order; the caller owns it.
template <class B, class... A>
std::unique_ptr<B> NouvelleBaseXi(A&&... AArgs) {
  static_assert(std::is_base_of_v<TBaseXi, B>);
  std::unique_ptr<B> base(new B(std::forward<A>(AArgs)...));
  static_cast<TBaseXi&>(*base).Construire();
  return base;
}

// What the persisted base reaches inside an in-memory base.
class TSetupBaseXi : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TSetupBaseXi, TClasseNonInstanciable)
 public:
  // Stores the transaction manager (nil clears it).
  static void SetTransactionBase(TBaseXi& ABaseXi, IBaseTrans* ATransactionBase);
  // Gives the base AListe, only when it differs from the list it holds.
  static void SetListeProxies(TBaseXi& ABaseXi, TListeProxiesServicesInvocables* AListe);
  // Opens one level on every table, in table order, and on the singletons.
  // REQUIRES: ATransaction is empty.
  static void DebuterTransactionBase(TBaseXi& ABaseXi, TypeTransactionBaseXi& ATransaction);
};

}  // namespace ks
