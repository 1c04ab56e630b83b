// The transactional persisted base: a persisted base (TNetBase) that is also
// the transaction manager of its in-memory base, and journals every change
// made inside a transaction as a modification command.
//
//  - TNetBaseTrans: IBaseTrans for its in-memory base and its parameter sets,
//    INetBaseTrans for its transactions and stored tables, and
//    IGestionNetModifParametreBase for its parameter sets ("MP").
//  - TNetTransaction: a transaction of the in-memory base that keeps the
//    serialised commands of its changes. A nested one hands them to its
//    parent when it commits; the outermost one has them appended to the base
//    file and flushed before its in-memory commit, and hands them to the
//    command notifier after it. A rollback at any level drops its commands.
//  - TNetXiTrans, TNetXiTransType<T,N>: the stored tables of a transactional
//    base: each change becomes an "MA" or "SB" command, commands received are
//    applied to the table, and changes are published to the in-memory base's
//    publisher.
//
// What a reported commit guarantees: when Commit of the outermost
// transaction returns, the commands of its changes are on the disk: in the
// base file's journal, and recorded in its commit file, flushed (a crash then
// loses none of them; see FichierNetBase.h). When they cannot be
// written, even after one reopening of the file, the in-memory changes are
// rolled back and the failure is raised (EExceptionArretServeurNecessaire,
// or the file's exception when no reopening is allowed): the base stays as
// the file has it. A journal that its opening found damaged takes no commit
// until the base is saved whole: the commit is refused with
// EExceptionJournalEndommage, its changes rolled back, and the server goes
// on. The notifier hears a commit exactly once, after it is on
// disk and in memory, and never hears a failed one. A command journalled
// outside any transaction has no in-memory level to undo: its change is
// already made, and a failure to write it raises the stop exception.
//
// Threads: the main thread, like the base. Ownership: the base holds its
// current transaction (counted); a transaction holds its manager and parent;
// the base is not self-freeing (NouveauDetenu) and rolls back what is still
// open when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "database/base/TransactionBaseMemoire.h"
#include "database/commandes/CommandesModifications.h"
#include "database/netbase/NetBase.h"
#include "database/netbase/NetParametresBase.h"
#include "database/donnees/NetXi.h"

namespace ks {

using TypeCommandesSerialisees = std::vector<TypeCommandeSerialisee>;

// Who broadcasts the committed commands to the other clients.
struct INotifiantCommandesModifications : virtual IInterface {
  KS_INTERFACE(INotifiantCommandesModifications, "{FFCA2F66-D28B-47BA-82E1-45785CE01537}")
  // The serialised commands of one commit, in the order of the changes. Only
  // the commands whose actions hold ACS_DiffusionClient are sent; nothing is awaited.
  virtual void Notifier(const TypeCommandesSerialisees& ACommandes) = 0;

 protected:
  ~INotifiantCommandesModifications() = default;
};

class TNetTransaction;

// A transaction of a transactional base.
struct ITransactionNetBase : virtual ITransactionBase {
  KS_INTERFACE(ITransactionNetBase, "{16522B67-B780-4914-9B74-C5117716FCF2}")
  // Appends the commands to the pending ones, in order (taken over: a caller
  // that moves them in has them kept without a copy). AForcer: they are to
  // be written even while the base does not record commands.
  virtual void AjouterCommandes(TypeCommandesSerialisees ACommandes, bool AForcer) = 0;
  // The same for one command (a record journalled), taken over.
  virtual void AjouterCommande(TypeCommandeSerialisee&& ACommande, bool AForcer) = 0;
  // The object when it is a TNetTransaction (nil otherwise): the base finds
  // its own transactions' class without a cast.
  virtual TNetTransaction* NetTransaction() { return nullptr; }

 protected:
  ~ITransactionNetBase() = default;
};

// What the transactions and stored tables of a transactional base ask it.
struct INetBaseTrans : virtual IInterface {
  KS_INTERFACE(INetBaseTrans, "{BEA1F9ED-3EE0-4B57-B573-3F340328751C}")
  // A simulated transaction opens (closes): the count of open simulated
  // transactions goes up (down, never below 0) and the base chooses the
  // in-memory base's proxy list again (its local one while any is open).
  virtual void DebutSimulation() = 0;
  virtual void FinSimulation() = 0;
  // Writes the commands (EcrireCommandesJournal), then notifies them (NotifierCommandes).
  virtual void CommitCommandes(const TypeCommandesSerialisees& ACommandes, bool AReconnexion, bool AForcer) = 0;
  // The base writes itself whole: to its own file when AFormateur is nil
  // (TNetBase::EcrireBase).
  virtual void EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) = 0;
  // The writing half: when AForcer or the base records commands, the
  // commands are appended to the base file and flushed. A file failure is
  // written to the event journals; with AReconnexion the file is reopened
  // and the write tried once more with the same AForcer. Raises on failure
  // (see TNetBaseTrans::EcrireCommandesJournal).
  virtual void EcrireCommandesJournal(const TypeCommandesSerialisees& ACommandes, bool AReconnexion,
                                      bool AForcer) = 0;
  // The notifying half: when the base records commands and has a notifier,
  // the notifier receives the commands (nothing for none).
  virtual void NotifierCommandes(const TypeCommandesSerialisees& ACommandes) = 0;
  // Serialises ACommande (not taken over) and records it: in the current
  // transaction, else committed at once (reconnect allowed, with AForcer).
  virtual void JournaliserCommande(TCommandeModification* ACommande, bool AForcer) = 0;
  // Whether changes produce commands now.
  virtual bool CommandesActives() = 0;

 protected:
  ~INetBaseTrans() = default;
};

class TNetBaseTrans;

// A nested level a transactional base opened without an object
// (TNetBaseTrans::OuvrirNiveauImbrique) inside its current transaction (the
// enclosing one): the level opened on the tables and singletons, where the
// enclosing transaction's pending commands stood when it opened (a rollback
// drops those after it), the enclosing one's force flag then (the level
// starts with none of its own), and the extra information attached to it.
struct TNiveauImbriqueNetBase {
  TNiveauImbriqueNetBase() = default;
  TNiveauImbriqueNetBase(TNiveauImbriqueNetBase&&) noexcept = default;
  TNiveauImbriqueNetBase& operator=(TNiveauImbriqueNetBase&&) noexcept = default;
  ~TNiveauImbriqueNetBase();  // where the information's class is known

  uint64_t Jeton = 0;
  TNiveauxBaseXi* Niveaux = nullptr;
  TCollectionSingletonsTransactionnels* Singletons = nullptr;
  std::size_t MarqueCommandes = 0;
  bool ForcerAvant = false;
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> Infos;
};

class TNetTransaction : public TTransactionBaseMemoire, public virtual ITransactionNetBase {
  KS_CLASSE_DECLAREE(TNetTransaction, TTransactionBaseMemoire)
  KS_INTERFACES(ITransactionNetBase)
 public:
  // Made by the base (CreerTransaction) with Nouveau.
  TNetTransaction(INetBaseTrans* AGestionnaire, IBaseTrans* ABaseTrans, bool ASimulation, TBaseXi* ABaseXi);
  // The same, ABase being both managers: the current transaction is then
  // read and set on ABase directly (no interface query per transaction).
  TNetTransaction(TNetBaseTrans* ABase, bool ASimulation);
  // The object a nested level without one is given (ABase's current
  // transaction is its parent): it takes over ANiveau's open level and is
  // known by AJeton; no level opened, no beginning announced.
  TNetTransaction(TNetBaseTrans* ABase, TypeTransactionBaseXi& ANiveau, uint64_t AJeton);
  void AfterConstruction() override;
  // The blocks of transaction objects (see the .cpp).
  static void* operator new(std::size_t ATaille);
  static void operator delete(void* ABloc, std::size_t ATaille);

  void AjouterCommandes(TypeCommandesSerialisees ACommandes, bool AForcer) override;
  void AjouterCommande(TypeCommandeSerialisee&& ACommande, bool AForcer) override;
  const TypeCommandesSerialisees& CommandesEnAttente() const { return FCommandes; }
  TNetTransaction* NetTransaction() override { return this; }
  // The nested level this object was given for (0: made as a transaction).
  uint64_t JetonNiveauImbrique() const { return FJeton; }

 protected:
  // The in-memory rollback, then the pending commands are dropped.
  void EffectuerRollback() override;
  // Nested: the in-memory commit, then the commands go to the parent.
  // Outermost: the commands are written (and flushed), then the in-memory
  // commit, then the notifier; when they cannot be written the in-memory
  // level is rolled back and the failure goes on.
  void EffectuerCommit() override;
  // The parent becomes current; a simulated transaction closes its simulation.
  void Terminer() override;
  void Destroy() override;
  void LireCourante(Ptr<ITransactionBase>& ATransaction) override;
  void RendreCourante(ITransactionBase* ATransaction) override;
  bool EstCouranteConnue() override;
  // Made by the base itself: the invoker the base keeps.
  TInvocateurMultiple* InvocateurEvenements() override;
  // The base's nested levels without objects (all above this one).
  bool AnnulerNiveauxInternes() override;

 private:
  friend class TNetBaseTrans;  // its nested levels without objects keep their commands here
  // The base the transaction belongs to: held through FNetTenu, or, made by
  // the base itself (FBaseDirecte), through the manager the in-memory
  // transaction holds (the same object).
  INetBaseTrans* FNetGestionnaire = nullptr;
  Ptr<INetBaseTrans> FNetTenu;
  TNetBaseTrans* FBaseDirecte = nullptr;      // not owned: FNetGestionnaire's object, when made by it
  ITransactionNetBase* FParentNet = nullptr;  // the parent's face kept by FBaseDirecte (held as the parent)
  TypeCommandesSerialisees FCommandes;
  bool FForcer = false;
  // Made by its base of this very class and not a simulation: nested levels
  // without objects may open inside it (set once made, never changes).
  bool FAccueilleNiveaux = false;
  uint64_t FJeton = 0;
};

class TNetBaseTrans : public TNetBase,
                      public virtual IBaseTrans,
                      public virtual INetBaseTrans,
                      public virtual IGestionNetModifParametreBase {
  KS_CLASSE_DECLAREE(TNetBaseTrans, TNetBase)
  KS_INTERFACES(IBaseTrans, INetBaseTrans, IGestionNetModifParametreBase)
 public:
  using TNetBase::TNetBase;

  // --- TNetBase ---------------------------------------------------------------------
  // Unless the base is a working copy, the previous in-memory base loses its
  // transaction manager and the new one gets this base.
  void AttacherBaseXi(TBaseXi* ABaseXi) override;
  // The base's own answer, or a simulation is current.
  bool TousDroits() override;
  bool TransactionEnCours() override { return bool(FTransactionCourante); }
  // Rolls back every open transaction, then the base's own flush.
  void ViderTampons() override;

  // --- IBaseTrans ---------------------------------------------------------------------
  // On a client (the in-memory base works through a proxy list other than
  // the base's local one) a transaction is always a simulation; with the
  // option netbase.boitechecktransactionclient a box says so first.
  void CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) override;
  // The transaction object CreerTransaction makes (a base of its own kind
  // of transaction overrides it).
  virtual Ptr<TNetTransaction> NouvelleTransaction(bool ASimulation);
  // The nested levels without objects are given theirs first (the innermost
  // is then the current transaction), here and in the two below.
  void GetTransactionCourante(Ptr<ITransactionBase>& ATransaction) override;
  // Keeps the transaction's ITransactionNetBase (nil when it has none).
  void SetTransactionCourante(ITransactionBase* ATransaction) override;
  // Opened only inside a plain TNetTransaction this base made (a base of its
  // own kind of transaction does its work in its objects), not a simulation,
  // on the server's side, while nobody listens to the transactions' notices
  // (none is sent for the level: a listener subscribed while it is open
  // hears nothing of it). Its commands go to the enclosing transaction.
  bool OuvrirNiveauImbrique(uint64_t& AJeton) override;
  void TerminerNiveauImbrique(uint64_t AJeton, bool ACommit) override;
  void TransactionNiveauImbrique(uint64_t AJeton, Ptr<ITransactionBase>& ATransaction) override;
  // Attaches AInfos to the innermost nested level without an object (the
  // base's own information for every transaction). REQUIRES: one is open.
  void AjouterInfosNiveauImbrique(std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> AInfos);
  // The nested levels open without objects (tests).
  std::size_t NombreNiveauxImbriques() const { return FNiveauxImbriques.size(); }
  // The same as kept, for this base's own transactions (no query).
  ITransactionNetBase* TransactionNetCourante() const { return FTransactionCourante.get(); }
  void SetTransactionNetCourante(ITransactionNetBase* ATransaction) { FTransactionCourante = ATransaction; }
  bool EnSimulation() override { return TousDroits(); }
  // The nested levels without objects are never simulations: no object made.
  bool SimulationEnCours() override { return FTransactionCourante && FTransactionCourante->EstSimulation(); }
  // The in-memory base's client/server manager; nil without in-memory base.
  TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override;
  // The invoker of TEvenementTransaction of that manager (nil without one),
  // found once and kept while the in-memory base stays attached (its manager
  // lives with it and never drops an invoker it made): the beginning and end
  // notices of this base's own transactions take it without a lookup.
  TInvocateurMultiple* InvocateurTransactions() {
    TBaseXi* base = TNetBase::BaseXi();
    TGestionnaireInvocateursMultiples* invocateurs = base ? base->GestionnaireInvocateurs() : nullptr;
    if (invocateurs != FInvocateursTransactions) TrouverInvocateurTransactions(invocateurs);
    return FInvocateurTransactions;
  }

  // --- INetBaseTrans ------------------------------------------------------------------
  void DebutSimulation() override;
  void FinSimulation() override;
  void CommitCommandes(const TypeCommandesSerialisees& ACommandes, bool AReconnexion, bool AForcer) override;
  void EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) override {
    TNetBase::EcrireBase(AFormateur, AProgression, AErreur);
  }
  // Failures: EExceptionEcritureCommande -> EExceptionArretServeurNecessaire
  // "EExceptionEcritureCommande"; a file failure (EExceptionEcritureFichier)
  // is journalled ("Erreur écriture article mode client/serveur") and, without
  // AReconnexion, raised again; with it, the file is reopened and the write
  // tried once more, whose failure raises EExceptionArretServeurNecessaire
  // "TentativeReconnexion en échec"; any other exception ->
  // EExceptionArretServeurNecessaire "Exception inattendue sur CommitCommandes".
  void EcrireCommandesJournal(const TypeCommandesSerialisees& ACommandes, bool AReconnexion, bool AForcer) override;
  void NotifierCommandes(const TypeCommandesSerialisees& ACommandes) override;
  void JournaliserCommande(TCommandeModification* ACommande, bool AForcer) override;
  // The same for the "MA" of the change AAction whose snapshot is
  // AInstantane, without a command made for it (the bytes are those of
  // JournaliserCommande with that command; journalled without force).
  void JournaliserModificationArticle(TArticleNetXiSerialise* AInstantane, TypeActionNetXi AAction);
  // False when the base grants every right (auxiliary base, simulation) or
  // the application's commit mode says so; else True when the base is
  // loaded and neither being read nor written.
  bool CommandesActives() override;

  // --- IGestionNetModifParametreBase --------------------------------------------------
  // With the first switch on, commands active, and the second switch on or
  // AForcer: an "MP" command on "PARAMBASE", journalled with AForcer.
  void EnregistrerModificationParametres(const QString& ANom, uint32_t ANumeroModification,
                                         std::span<const Ptr<ICustomParametre>> AParametres, bool AForcer) override;

  // --- the base -----------------------------------------------------------------------
  // The command notifier (nil: the base broadcasts nothing).
  void SetNotifiantCommandes(INotifiantCommandesModifications* ANotifiant) { FNotifiant = ANotifiant; }
  INotifiantCommandesModifications* NotifiantCommandes() const { return FNotifiant.get(); }
  // The open simulated transactions (the base's transaction counter).
  int32_t NombreSimulations() const { return NombreTransactions(); }
  // The proxy list of the base's own services (nil for a base without local
  // services: a transaction on an in-memory base that has a list is then a
  // client's).
  TListeProxiesServicesInvocables* ListeProxiesLocale() const { return ProxiesLocaux(); }

 protected:
  // Rolls back what is still open and lets the in-memory base go, then the base's own end.
  void Destroy() override;
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                          TBaseXi* ABaseXi) override;

 private:
  // One append of the commands to the base file, then its flush.
  void AjouterAuFichier(const TypeCommandesSerialisees& ACommandes);
  // The command reader-writer; EExceptionEcritureCommande without one.
  TLectureEcritureCommandesModifications& EcrivainCommandes();
  // One serialised command into the current transaction, else committed at once.
  void JournaliserCommandeSerialisee(TypeCommandeSerialisee&& ACommande, bool AForcer);
  friend class TNetTransaction;  // the nested levels opened inside it are rolled back at its end

  void AnnulerTransactionsOuvertes();
  void TrouverInvocateurTransactions(TGestionnaireInvocateursMultiples* AInvocateurs);
  // Ends the innermost nested level without an object.
  void FermerNiveauImbrique(bool ACommit);
  // The same for a rollback or a level with information (off the hot path).
  [[gnu::cold]] [[gnu::noinline]] void FermerNiveauImbriqueComplet(bool ACommit);
  // TerminerNiveauImbrique of a level other than the innermost one open
  // without an object: a forgotten end, one given its object since, or ended already.
  [[gnu::cold]] [[gnu::noinline]] void TerminerNiveauImbriqueAutre(uint64_t AJeton, bool ACommit);
  // A nested level whose tables' level could not be opened: that one rolled
  // back, the record taken off the stack.
  [[gnu::cold]] [[gnu::noinline]] void AbandonnerOuvertureNiveau(TypeTransactionBaseXi& AOuvert);
  // Rolls back every nested level without an object, innermost first;
  // whether there were any.
  bool AnnulerNiveauxImbriques();
  // Gives each nested level without an object its transaction object,
  // outermost first, each with its commands, force flag and information.
  void DonnerObjetsNiveauxImbriques();
  // The open transaction object of the nested level AJeton; nil when none.
  TNetTransaction* ObjetNiveauImbrique(uint64_t AJeton);

  Ptr<ITransactionNetBase> FTransactionCourante;
  // The nested levels without objects above the current transaction, outermost first.
  std::vector<TNiveauImbriqueNetBase> FNiveauxImbriques;
  uint64_t FDernierJeton = 0;
  // InvocateurTransactions' invoker and the manager it belongs to (reset when
  // another in-memory base is attached).
  TGestionnaireInvocateursMultiples* FInvocateursTransactions = nullptr;
  TInvocateurMultiple* FInvocateurTransactions = nullptr;
  Ptr<INotifiantCommandesModifications> FNotifiant;
};

// ---------------------------------------------------------------------------

// A stored table of a transactional base.
class TNetXiTrans : public TNetXi {
  KS_CLASSE_DECLAREE(TNetXiTrans, TNetXi)
 public:
  using TNetXi::TNetXi;

  // Applies a received "MA" or "SB" to the table; any exception becomes the
  // answered error. While a transaction is open and the option
  // netbase.boitechecktransactionclient is on, a box warns first.
  void AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) override;
  // Publishes "AvantCreation", "AvantModification", "AvantSuppression" (a
  // record) or "AvantSuppressionBatch" (none) for the table, then the
  // descriptor's own hook.
  void AvantOperation(TypeActionNetXi AAction, uint32_t ANumero, const void* ARecord,
                      std::span<const uint32_t> ANumeros = {}) override;
  // Only a table someone listens to hears of a deletion before it (a
  // descriptor class that overrides AvantOperation answers true).
  bool AvantSuppressionEcoutee() override;
  // Publishes "ApresCreation", "ApresModification" or "ApresSuppression".
  void NotifierOperation(TypeActionNetXi AAction, uint32_t ANumero) override;
  // With the first switch on, commands active, the second switch on and a
  // record given: one "SB" for a deletion of several records, else one "MA"
  // for the first record; journalled without force. The "MA" is written from
  // the table's one snapshot object, taken again at each change.
  void EnregistrerCommande(TypeActionNetXi AAction, std::span<const uint32_t> ANumeros) override;

 protected:
  // The transactional base this table is stored in; nil for another base.
  TNetBaseTrans* BaseTrans() const;
  void Destroy() override;

 private:
  Ptr<TArticleNetXiSerialise> FInstantane;  // made at the first change
  // The base found for the table's base once (a cast asked at every record
  // journalled otherwise); the table holds its base for its whole life.
  mutable IInfosNetBase* FBaseTransDe = nullptr;
  mutable TNetBaseTrans* FBaseTrans = nullptr;
};

// A stored table whose in-memory records are T and stored records N: the
// record serialiser is N's; the untyped conversions forward to the typed ones
// (the stored record is cleared before it is filled).
template <class T, class N>
class TNetXiTransType : public TNetXiTrans {
  KS_CLASSE(TNetXiTransType, TNetXiTrans)
 public:
  using TNetXiTrans::TNetXiTrans;

  // Stored to in-memory, and back.
  virtual void ConvertirEnArticleType(const N& AEnregistrement, T& ARecord, Ptr<IResultat>& AErreur,
                                      TypeActionNetXi AAction) = 0;
  virtual void ConvertirEnEnregistrementType(const T& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur,
                                             uint32_t ANumero, bool AFlag) = 0;

  Ptr<ISerialisateurParametre> CreerSerialisateurEnregistrement(bool AChiffre) override {
    return GetSerialisateurEnregistrement<N>(int32_t(sizeof(N)), AChiffre);
  }
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi AAction) override {
    T vide{};
    ConvertirEnArticleType(*static_cast<const N*>(AEnregistrement), ARecord ? *static_cast<T*>(ARecord) : vide,
                           AErreur, AAction);
  }
  void ConvertirEnEnregistrement(const void* ARecord, void* AEnregistrement, Ptr<IResultat>& AErreur,
                                 uint32_t ANumero, bool AFlag) override {
    N& enregistrement = *static_cast<N*>(AEnregistrement);
    enregistrement = N{};
    ConvertirEnEnregistrementType(*static_cast<const T*>(ARecord), enregistrement, AErreur, ANumero, AFlag);
  }
};

}  // namespace ks
