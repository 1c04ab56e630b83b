// The Xi table: the in-memory table on which every table of a base rests.
//
// A set of records of one fixed layout (articles), each in an object of its
// own taken from a block allocator, addressed by its article number: its
// 1-based position in the table's record list. A deleted article leaves a
// hole; holes below the highest live number are kept in a sorted set and the
// smallest is reused by the next creation, so numbers stay dense and an
// article keeps its number for its whole life. Slots above the highest live
// number are dead and the next creations refill them.
//
// Hooks (the indexes above all) are asked before and told after each change,
// in attachment order; a refusal is an answer (FStatut, FHookRefus), not an
// exception. Transactions nest: beginning a level costs one counter until the
// first change, which copies the table's state; a modified record is copied
// once per level; deletions are deferred to the outermost commit; a rollback
// restores records, numbers, hooks and counters exactly.
//
// Threads: one thread (the server's main thread); no lock.
// Ownership: the table owns its articles, allocators and levels, and the
// hooks attached with AjouterHook (handed over as Detenu, freed with the
// table). A hook is made first and attached once complete (NouveauHook does
// both), so a hook whose construction fails was never attached. A hook owned
// elsewhere (an index's associate) is attached without ownership and its
// owner detaches it before freeing it. Tables themselves are explicitly freed
// objects: hold them in a Detenu (NouveauDetenu<T>()).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/InfosChamps.h"
#include "database/xi/AllocateurParBloc.h"
#include "database/xi/CollectionTransactionnelle.h"

namespace ks {

class TCustomXi;
class TIndexXi;
class TIndexCreation_;

// The header of an article object; the record follows it.
struct TArticleXi_ {
  // -2 or 0 outside any level; the level mark + 1 when created in that level,
  // + 2 when a backup was taken in it.
  int32_t FEstampille;
  union {
    uint32_t FNumero;           // an article's number
    TArticleXi_* FOriginal;     // a backup copy: the article it copies
  };
};

// An article of a table of records T.
template <class T>
struct TArticle {
  TArticleXi_ Entete;
  T Contenu;

  // Whether a reference to a stored article is nil.
  static bool EstNil(const TArticle* AArticle) { return AArticle == nullptr; }
};

// What a table knows of its records (the article class's description).
struct TDescriptionArticle {
  const TTypeInfo* TypeInfo = nullptr;  // nullptr when the record is not described
  bool AFinaliser = false;              // the record holds managed fields
  bool DestructeurNecessaire = false;
  int32_t PositionRecord = 0;           // where the record starts in an article
  int32_t TailleRecord = 0;
  void (*Copier)(const void* ASource, void* ADestination) = nullptr;
  void (*ViderRecord)(void* ARecord) = nullptr;  // releases and zeroes: the empty record
  // Builds an article in a raw element, its record a copy of ASource (the
  // element is written once, not cleared first).
  void (*ConstruireCopie)(void* AArticle, const void* ASource) = nullptr;
  TDescriptionObjetsBruts Article;      // builds and destroys article objects
  TDescriptionObjetsBruts Record;       // builds and destroys record buffers
};

template <class T>
const TTypeInfo* TypeInfoSiDecrit() {
  if constexpr (requires { DescriptionType(static_cast<T*>(nullptr)); })
    return TypeInfo<T>();
  else
    return nullptr;
}

template <class T>
TDescriptionArticle DecrireArticle() {
  static_assert(std::is_standard_layout_v<TArticle<T>>, "a row type is a standard-layout record");
  TDescriptionArticle d;
  d.TypeInfo = TypeInfoSiDecrit<T>();
  d.AFinaliser = !std::is_trivially_copyable_v<T>;
  d.PositionRecord = int32_t(offsetof(TArticle<T>, Contenu));
  d.TailleRecord = int32_t(sizeof(T));
  d.Copier = [](const void* s, void* dst) { *static_cast<T*>(dst) = *static_cast<const T*>(s); };
  d.ViderRecord = [](void* r) { *static_cast<T*>(r) = T{}; };
  d.ConstruireCopie = [](void* a, const void* s) { ::new (a) TArticle<T>{TArticleXi_{}, *static_cast<const T*>(s)}; };
  d.Article = DecrireObjetsBruts<TArticle<T>>();
  d.Record = DecrireObjetsBruts<T>();
  return d;
}

// A hook of one table: made for it (explicitly freed), then attached.
class THookXi : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(THookXi, TObjetInterfacable)
 public:
  explicit THookXi(TCustomXi* ATable) : TObjetInterfacable(false), FTable(ATable) {}
  TCustomXi* Table() const { return FTable; }
  // Attached by AjouterHook: the table frees it.
  bool DetenuParSaTable() const { return FDetenuParSaTable; }

  virtual bool AvantCreation(uint32_t ANumero, const void* ARecord) { return true; }
  virtual void ApresCreation(uint32_t ANumero) {}
  virtual bool AvantModification(uint32_t ANumero, const void* AActuel, const void* ANouveau) { return true; }
  virtual void ApresModification(uint32_t ANumero) {}
  virtual bool AvantSuppression(uint32_t ANumero, const void* ARecord) { return true; }
  virtual void ApresSuppression(uint32_t ANumero) {}
  virtual void AvantVidage() {}
  // ANombre creations are announced (a read): a hook may size itself for them.
  virtual void PrevoirCreations(int32_t ANombre) {}
  // An object keeping the hook's state for the level (owned by the level), or nil.
  virtual TObject* DebutTransaction() = 0;
  virtual void RollbackTransaction(TObject* AEtat) = 0;
  virtual void CommitTransaction(TObject* AEtat) = 0;
  // A deletion of many articles begins (sorted indexes enter batch mode with
  // the places of these numbers) and ends.
  virtual void DebutSuppressionBatch(const TCardinalDynArray& ANumeros) {}
  virtual void FinSuppressionBatch() {}
  // A load begins on the empty table (TCustomXi::DebuterChargement): a hook
  // that takes it (true) is neither asked nor told of the load's creations;
  // it takes the rows numbered from 1 up in one pass at its next read or
  // change: up to the table's count while the load runs, up to ADernier once
  // FinChargement has told it (never raises). A hook that can refuse a
  // creation never takes a load.
  virtual bool DebutChargement() { return false; }
  virtual void FinChargement(uint32_t ADernier) noexcept {}
  // A hook that does not take the load (asked and told of each creation) but
  // gains from one all the same: a unique index sets the keys that come in
  // ascending order aside and builds them in one pass. The load begins for it
  // too (asked only on an empty table outside any level, as DebutChargement).
  virtual bool GagneAuChargement() { return false; }
  // The load has ended and the reading goes on: a hook holding entries aside
  // brings them in now (may raise: memory; they wait for its next read or
  // change then), so that a table read holds its indexes whole before the
  // next table is read.
  virtual void IntegrerChargement() {}

  // The record's bytes a modification must change for the hook to hear of
  // it, as chunks of the table (TCustomXi::MasqueOctets): a modification
  // that leaves them all alone calls neither AvantModification nor
  // ApresModification. All bits (the default): every modification.
  uint64_t MasqueModification() const { return FMasqueModification; }

 protected:
  void SetMasqueModification(uint64_t AMasque) { FMasqueModification = AMasque ? AMasque : ~uint64_t(0); }

 private:
  friend class TCustomXi;
  TCustomXi* FTable;
  uint64_t FMasqueModification = ~uint64_t(0);
  bool FDetenuParSaTable = false;
};

// The hooks of a table, in attachment order.
using THooks = std::vector<THookXi*>;

class EExceptionArticleInexistant : public Exception {
  KS_CLASSE_DECLAREE(EExceptionArticleInexistant, Exception)
 public:
  // "Article inexistant", after the table's class name with the debug option.
  EExceptionArticleInexistant(const TCustomXi* ATable, uint32_t AValeur);
  const TCustomXi* Table() const { return FTable; }
  uint32_t Valeur() const { return FValeur; }

 private:
  const TCustomXi* FTable;
  uint32_t FValeur;
};

// An index declared unique while duplicates remain.
class EExceptionDetectionDoublon : public Exception {
  KS_CLASSE_DECLAREE(EExceptionDetectionDoublon, Exception)
 public:
  EExceptionDetectionDoublon() = default;
};

// The record list: the article of each number at number - 1, nil in holes.
class TListeArticlesXi : public TCollection_Transactionnelle<TArticleXi_*> {
 public:
  void Ajouter(TArticleXi_* AArticle) { InsererA(FCount, AArticle); }
  // Replaces the slot (journalled, also in batch mode).
  void SetVal(int32_t APos, TArticleXi_* AArticle) { Remplacer(APos, AArticle); }
  // The slot, unchecked (no batch mode test): the table's own fast path.
  TArticleXi_* Case(int32_t APos) const { return FItems[APos]; }
};

// What a materialised level saved of its table; tables that keep more
// counters (idents) extend it.
struct TEtatXi {
  virtual ~TEtatXi() = default;
  class TInfosTransaction* FInfosTransaction = nullptr;
  uint32_t FNbTransEnAttente = 0;
  int32_t FNbArticles = 0;
  // What each hook's DebutTransaction answered (owned), by position in the
  // hook list, one entry per hook attached when the level began (nil where
  // it answered nil); a hook detached meanwhile takes its entry with it.
  std::vector<std::unique_ptr<TObject>> FEtatsHooks;
  // Some entry of FEtatsHooks holds a state (to free at the level's end).
  bool FEtatsHooksTenus = false;
};

// One materialised level.
class TInfosTransaction : public TObject {
  KS_CLASSE_DECLAREE(TInfosTransaction, TObject)
 public:
  std::unique_ptr<TEtatXi> FEtatSauve;
  int32_t FNiveau = 0;                          // 4 for the outermost, 4 more per nested level
  std::vector<TArticleXi_*> FSauvegardes;       // backup copies
  std::vector<TArticleXi_*> FCrees;             // articles created in the level
  std::vector<TArticleXi_*> FSupprimes;         // deleted, not yet destroyed
};

// Status codes left in FStatut.
inline constexpr int32_t StatutCree = 1;
inline constexpr int32_t StatutFait = 0;
inline constexpr int32_t StatutCreationRefusee = -2;
inline constexpr int32_t StatutSuppressionInexistant = -3;
inline constexpr int32_t StatutModificationInexistant = -4;
inline constexpr int32_t StatutModificationRefusee = -5;
// Not used by the system's hooks: a deletion refused by a hook (the article stays).
inline constexpr int32_t StatutSuppressionRefusee = -6;

// The levels a whole base has begun on its tables (TBaseXi). A table counts
// them only at its first change (Materialiser), so a base transaction costs
// nothing on the tables it does not write: beginning a level is one count,
// closing it closes the written tables only. Each table that counts a level
// is in FEcrites, in the base's table order, so levels close in table order
// as they did when every table counted every level.
// Threads: the base's (main) thread. Ownership: the base owns it; it owns
// none of its tables.
class TNiveauxBaseXi {
 public:
  TNiveauxBaseXi() = default;
  TNiveauxBaseXi(const TNiveauxBaseXi&) = delete;
  TNiveauxBaseXi& operator=(const TNiveauxBaseXi&) = delete;

  // Begins a level (nothing else until a table of the base changes).
  void Debuter() { ++FProfondeur; }
  // Closes the innermost level on every table that counts it: Commit, or
  // Rollback, in table order. A table that raises does not stop the others
  // from being told; the first failure goes on.
  void Fermer(bool AValider);
  uint32_t Profondeur() const { return FProfondeur; }
  // The tables that count at least one open level, in table order.
  const std::vector<TCustomXi*>& TablesEcrites() const { return FEcrites; }

 private:
  friend class TCustomXi;
  // Files ATable among the written tables (it counted no level before).
  void Inscrire(TCustomXi* ATable);
  // Fermer when the one table written leaves the list (it counts no level
  // once closed).
  [[gnu::cold]] [[gnu::noinline]] void FermerSeule(bool AValider);
  // Fermer over several written tables.
  [[gnu::cold]] [[gnu::noinline]] void FermerPlusieurs(bool AValider);

  uint32_t FProfondeur = 0;
  std::vector<TCustomXi*> FEcrites;
  std::vector<TCustomXi*> FEnCours;  // the ones being closed (kept for its capacity)
};

// Lookup modes of GetArticle when the number is absent.
enum class TypeModeRecherche : uint8_t { rmNil = 0, rmException = 1, rmVide = 2, rmVide3 = 3 };

class TCustomXi : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TCustomXi, TObjetInterfacable)
 public:
  explicit TCustomXi(const TDescriptionArticle& ADescription);
  ~TCustomXi() override;

  // --- changes -------------------------------------------------------------
  // Creates an article from a copy of ARecord; its number, or 0 when a hook
  // refused. A record built in place (PreparerEnPlace) becomes the article
  // itself, without a copy.
  virtual uint32_t Creer(const void* ARecord);
  // Replaces the article's record; false when absent (-4) or refused (-5).
  virtual bool Modifier(uint32_t ANumero, const void* ARecord);
  // Sets a new record buffer to what a creation starts from (nothing here).
  virtual void InitialiserNouvelArticle(void* ARecord) {}
  // Deletes the article; false when absent (-3).
  virtual bool Supprimer(uint32_t ANumero);
  // Deletes in order; the first number that could not be deleted, 0 when all were.
  virtual uint32_t SupprimerListe(const TCardinalDynArray& ANumeros);
  virtual bool ArticleModifiable(uint32_t ANumero) { return true; }
  virtual bool ArticleSupprimable(uint32_t ANumero) { return true; }
  // Deletes every article.
  virtual void Vider();
  // Announces ANombre creations to come (a read): the record list and the
  // article blocks are sized for them at once. A hint: the caller bounds a
  // count read from outside.
  void PrevoirCreations(int32_t ANombre);

  // --- loads -----------------------------------------------------------------
  // A load: rows created one after the other into an empty table outside any
  // level (a table read whole from a base file). The hooks that take it (the
  // sorted indexes whose mode never checks a key) are neither asked nor told
  // of each creation: each takes the rows in one pass at its next read or
  // change (THookXi::DebutChargement). The other hooks (unique indexes above
  // all) are asked and told as always, so a creation is refused, counted and
  // numbered as outside a load. A change other than a creation, a level
  // materialised, a hook attached or detached end the load first.
  // False (nothing changes) when the table holds rows, a level is open or
  // pending, a load is on, or no hook takes it or gains from it
  // (THookXi::GagneAuChargement).
  virtual bool DebuterChargement();
  // Ends the load (nothing outside one): each hook that took it learns the
  // last number created. Never raises.
  void TerminerChargement() noexcept;
  // A reading's end once every row is read: ends the load, then the hooks
  // bring in what they set aside during it (THookXi::IntegrerChargement; may
  // raise: memory, the load ended all the same).
  void FinirChargement();
  bool EnChargement() const { return FChargement; }
  // A load from a peer: the rows of ASource, a table of the same class built
  // the same way (the same hooks in the same order, its indexes on the same
  // keys under the same modes), moved into this empty table in one go, their
  // numbers kept: the articles change hands without a copy, each index is
  // built from its peer's entries in one pass (no key made again, no search),
  // the other hooks take the rows as a load (THookXi::DebutChargement, then
  // FinChargement). ASource is left empty, as an emptied table (its hooks
  // told AvantVidage). False, with nothing changed, when the two do not pair,
  // when either is in a level (or one is pending) or this one holds rows,
  // when ASource has holes, or when a hook of this table that is no index
  // does not take loads: the rows are created one by one then.
  virtual bool PrendreLignesDe(TCustomXi& ASource);

  // --- transactions --------------------------------------------------------
  // Begins a level (costs nothing until the first change); answers the table.
  virtual TCustomXi* InitTrans();
  virtual void Commit();
  virtual void Rollback();
  bool EnTransaction() const { return FInfosTransaction || FNbTransEnAttente > 0; }
  // Binds the table to the levels of its base (nil: none), at APosition in
  // the base's table order: from then on the table counts the base's open
  // levels at its first change in them.
  void LierNiveauxBase(TNiveauxBaseXi* ANiveaux, int32_t APosition) {
    FNiveauxBase = ANiveaux;
    FPositionBase = APosition;
  }
  // The base levels the table counts (opened on it by InitTrans or not).
  uint32_t NiveauxBaseComptes() const { return FNiveauxBaseComptes; }

  // --- hooks ---------------------------------------------------------------
  // Attaches at the end; the table owns the hook from now on and frees it
  // with itself. Answers it.
  THookXi* AjouterHook(Detenu<THookXi> AHook);
  // Makes a hook of this table (H's constructor takes the table, then AArgs)
  // and attaches it; answers it, owned by the table.
  template <class H, class... A>
  H* NouveauHook(A&&... AArgs) {
    Detenu<H> hook = NouveauDetenu<H>(this, std::forward<A>(AArgs)...);
    H* h = hook.get();
    AjouterHook(std::move(hook));
    return h;
  }
  // Attaches at the end a hook owned elsewhere (an index's associate): its
  // owner detaches it (RetirerHook) before freeing it.
  void AjouterHookDetenuAilleurs(THookXi* AHook);
  // Detaches; the open levels drop what they kept for it. Answers the hook
  // when the table owned it (the caller owns it again), nil otherwise.
  Detenu<THookXi> RetirerHook(THookXi* AHook);
  const THooks& Hooks() const { return FHooks; }
  THookXi* HookRefus() const { return FHookRefus; }
  // A record is cut into at most 64 chunks of whole 8-byte words: the
  // chunks that bytes [AOffset, AOffset + ATaille) touch, as bits.
  uint64_t MasqueOctets(int32_t AOffset, int32_t ATaille) const;
  // The hooks whose AvantCreation refuses ARecord with ProchainNumero.
  THooks GetHooksRefusantCreation(const void* ARecord);

  // --- lookups -------------------------------------------------------------
  int32_t NombreArticles() const { return FNbArticles; }
  int32_t Statut() const { return FStatut; }
  bool ArticleExiste(uint32_t ANumero) const;
  // Raises EExceptionArticleInexistant unless the number exists (or is 0 with ANilPermis).
  void ControlerArticleExiste(uint32_t ANumero, bool ANilPermis = false) const;
  // The article; when absent: nil, the exception, or the empty article.
  TArticleXi_* GetArticle(uint32_t ANumero, TypeModeRecherche AMode = TypeModeRecherche::rmNil) const;
  // The record inside an article object.
  void* Contenu(TArticleXi_* AArticle) const {
    return reinterpret_cast<uint8_t*>(AArticle) + FDescription.PositionRecord;
  }
  const void* Contenu(const TArticleXi_* AArticle) const {
    return reinterpret_cast<const uint8_t*>(AArticle) + FDescription.PositionRecord;
  }
  // The record of a live number. REQUIRES: ArticleExiste(ANumero).
  const void* ContenuParNumero(uint32_t ANumero) const { return Contenu(FArticles.Case(int32_t(ANumero) - 1)); }
  // The record, or nil.
  const void* GetDonneesArticle(uint32_t ANumero) const;
  // The same without a call, for the loops that look a row up per entry of
  // another table (each call costs the loop its registers).
  const void* DonneesArticleEnLigne(uint32_t ANumero) const {
    if (ANumero - 1 >= PlusGrandNumero()) return nullptr;  // 0 too
    const TArticleXi_* article = FArticles.Case(int32_t(ANumero) - 1);
    return article ? Contenu(article) : nullptr;
  }
  // Copies the article's record (the empty record when absent) into ARecord;
  // true when the number denotes a live article.
  bool TryLireArticle(uint32_t ANumero, void* ARecord) const;
  // Every live number, ascending.
  TCardinalDynArray GetNumerosArticles() const;
  // The smallest hole, else NombreArticles() + 1.
  uint32_t ProchainNumero() const;
  // The number of rank ARang (1-based) in creation order; 0 outside 1..NombreArticles().
  uint32_t NumeroDeRangCreation(int32_t ARang) const;
  // The rank of ANumero in creation order: the number less the holes below
  // it; 0 when it is no live article.
  int32_t RangDeNumeroCreation(uint32_t ANumero) const;
  // The creation-order index (not one of the hooks).
  TIndexCreation_* IndexCreation() const { return FIndexCreation.get(); }
  int32_t NombreTrous() const { return FNumerosLibres.Count(); }
  // The field descriptions of the record (built on first use; nullptr when not described).
  const TInfosChamps* GetInfosChamps() const;
  const TDescriptionArticle& Description() const { return FDescription; }
  const TArticleXi_* ArticleVide() const { return FArticleVide; }
  int32_t NbTransactionsEnAttente() const { return int32_t(FNbTransEnAttente); }
  // Backup copies alive (tests and diagnostics).
  int32_t NbSauvegardes() const { return FAllocateurBackups->NbElemsAlloues(); }
  // Scratch record buffers lent (tests and diagnostics).
  int32_t NbBuffers() const { return FAllocateurBuffers->NbElemsAlloues(); }

  // A scratch record buffer (an empty record) and its release; TTamponRecord
  // pairs them.
  void* AllouerBuffer();
  void LibererBuffer(void* ARecord);
  // The empty record of a new article not in the table yet, to be filled and
  // then created (Creer takes the article as it stands) or given back
  // (AbandonnerEnPlace, a no-op once a creation took it, or once the table
  // was emptied); nil while another one is out. TRecordEnPlace pairs them.
  void* PreparerEnPlace();
  void AbandonnerEnPlace(void* ARecord);
  // The empty record: managed fields released, the record zeroed.
  void ViderDonnees(void* ARecord) const { FDescription.ViderRecord(ARecord); }

  // For-in over the live numbers, ascending.
  class TEnumerateurNumerosArticlesXi {
   public:
    TEnumerateurNumerosArticlesXi(const TCustomXi* ATable, uint32_t ANumero) : FTable(ATable), FNumero(ANumero) {}
    uint32_t operator*() const { return FNumero; }
    TEnumerateurNumerosArticlesXi& operator++();
    bool operator!=(const TEnumerateurNumerosArticlesXi& o) const { return FNumero != o.FNumero; }

   private:
    const TCustomXi* FTable;
    uint32_t FNumero;
  };
  struct TNumerosArticlesXi {
    const TCustomXi* FTable;
    TEnumerateurNumerosArticlesXi begin() const;
    TEnumerateurNumerosArticlesXi end() const { return {FTable, 0}; }
  };
  TNumerosArticlesXi Numeros() const { return {this}; }

 protected:
  void Destroy() override;
  // The state a level saves, and its restoring; subclasses add their own.
  virtual std::unique_ptr<TEtatXi> CreerEtat() const { return std::make_unique<TEtatXi>(); }
  virtual void SauverEtat(TEtatXi& AEtat) const;
  virtual void RestaurerEtat(const TEtatXi& AEtat);
  // Turns a pending level into a materialised one (before every change),
  // after counting the base's levels begun since the table's last change.
  void Materialiser() {
    if (NiveauEnAttente()) MaterialiserNiveau();
  }
  // The highest live number (0 for an empty table).
  uint32_t PlusGrandNumero() const { return uint32_t(FNbArticles + FNumerosLibres.Count()); }
  // A change would materialise a level (one pending, or a base level not counted yet).
  bool NiveauEnAttente() const {
    return FNbTransEnAttente != 0 || (FNiveauxBase && FNiveauxBase->FProfondeur > FNiveauxBaseComptes);
  }

  TDescriptionArticle FDescription;
  int32_t FStatut = 0;

 private:
  // A new article whose record is a copy of ARecord.
  TArticleXi_* NouvelArticleCopie(const void* ARecord);
  void SupprimerArticle(uint32_t ANumero, TArticleXi_* AArticle);
  // Deletion step 5 seen from the level ANiveau (nil outside levels).
  inline void ReleguerArticle(TArticleXi_* AArticle, TInfosTransaction* ANiveau);
  void DetruireArticle(TArticleXi_* AArticle);
  void RetirerDe(std::vector<TArticleXi_*>& AListe, TArticleXi_* AArticle);
  inline void CompterNiveauxBase();
  // Materialiser once a level is pending: the base's levels counted, then
  // the pending level materialised.
  void MaterialiserNiveau();
  // The record of a level when no closed one is kept (a level's first).
  [[gnu::cold]] [[gnu::noinline]] std::unique_ptr<TInfosTransaction> NouveauNiveau() const;
  // Keeps a closed level's record (owned: its saved state, its lists
  // emptied) for the next level to materialise, unless one is kept already.
  inline void GarderNiveauFerme(TInfosTransaction* ANiveau) noexcept;
  // 8-byte words per chunk of MasqueOctets.
  int32_t MotsParTranche() const;
  // The chunks in which two records' bytes differ.
  uint64_t TranchesDifferentes(const void* A, const void* B) const;

  TInfosTransaction* FInfosTransaction = nullptr;
  // The last level closed, ready to serve again (nested levels opened and
  // closed one after the other, a bulk operation's elements, take no heap).
  std::unique_ptr<TInfosTransaction> FNiveauLibre;
  std::unique_ptr<TAllocateurRawObjects> FAllocateurBackups;
  std::unique_ptr<TAllocateurRawObjects> FAllocateurArticles;
  std::unique_ptr<TAllocateurRawObjects> FAllocateurBuffers;
  int32_t FNbArticles = 0;
  THooks FHooks;
  TListeArticlesXi FArticles;
  TArticleXi_* FArticleVide = nullptr;
  TEnsemble_Transactionnel FNumerosLibres;
  mutable std::unique_ptr<TInfosChamps> FInfosChamps;
  Detenu<TIndexCreation_> FIndexCreation;
  THookXi* FHookRefus = nullptr;
  TArticleXi_* FEnPlace = nullptr;  // PreparerEnPlace's article, not created yet
  uint32_t FNbTransEnAttente = 0;
  TNiveauxBaseXi* FNiveauxBase = nullptr;
  uint32_t FNiveauxBaseComptes = 0;
  int32_t FPositionBase = 0;
  // A load is on: creations ask and tell only FHooksLigne (the hooks that did
  // not take it, in attachment order).
  bool FChargement = false;
  THooks FHooksLigne;
  friend class TNiveauxBaseXi;
};

// A table of records T: the typed accessors.
template <class T>
class TXi : public TCustomXi {
  KS_CLASSE(TXi, TCustomXi)
 public:
  TXi() : TCustomXi(DecrireArticle<T>()) {}

  uint32_t Creer(const T& ARecord) { return TCustomXi::Creer(&ARecord); }
  bool Modifier(uint32_t ANumero, const T& ARecord) { return TCustomXi::Modifier(ANumero, &ARecord); }
  using TCustomXi::Creer;
  using TCustomXi::Modifier;
  void InitialiserNouvelArticle(void* ARecord) override { *static_cast<T*>(ARecord) = T{}; }
  // The record of an existing article; raises EExceptionArticleInexistant otherwise.
  const T& Lire(uint32_t ANumero) const {
    return *static_cast<const T*>(Contenu(GetArticle(ANumero, TypeModeRecherche::rmException)));
  }
  // The record, or the empty record.
  const T& LireOuVide(uint32_t ANumero) const {
    return *static_cast<const T*>(Contenu(GetArticle(ANumero, TypeModeRecherche::rmVide)));
  }
};

// A scratch record buffer of a table (an empty record on loan from its
// buffer allocator), given back however the work ends.
class TTamponRecord {
 public:
  explicit TTamponRecord(TCustomXi& ATable) : FTable(ATable), FRecord(ATable.AllouerBuffer()) {}
  TTamponRecord(const TTamponRecord&) = delete;
  TTamponRecord& operator=(const TTamponRecord&) = delete;
  ~TTamponRecord() { FTable.LibererBuffer(FRecord); }
  void* Record() const { return FRecord; }
  // The buffer as a record of the table's row type T.
  template <class T>
  T& Comme() const {
    return *static_cast<T*>(FRecord);
  }

 private:
  TCustomXi& FTable;
  void* FRecord;
};

// A record for one creation in a table: built in place in a new article when
// the table has none out (Creer then takes it without a copy), a scratch
// buffer otherwise; what no creation took is given back however the work ends.
class TRecordEnPlace {
 public:
  explicit TRecordEnPlace(TCustomXi& ATable) : FTable(ATable), FRecord(ATable.PreparerEnPlace()) {
    if (!FRecord) {
      FRecord = ATable.AllouerBuffer();
      FTampon = true;
    }
  }
  TRecordEnPlace(const TRecordEnPlace&) = delete;
  TRecordEnPlace& operator=(const TRecordEnPlace&) = delete;
  ~TRecordEnPlace() {
    if (FTampon)
      FTable.LibererBuffer(FRecord);
    else
      FTable.AbandonnerEnPlace(FRecord);
  }
  void* Record() const { return FRecord; }

 private:
  TCustomXi& FTable;
  void* FRecord;
  bool FTampon = false;
};

// A level opened on one table: closes it one way or the other, then forgets it.
struct TypeTransactionXi {
  TCustomXi* FTable = nullptr;
  void Commit() {
    if (FTable) std::exchange(FTable, nullptr)->Commit();
  }
  void Rollback() {
    if (FTable) std::exchange(FTable, nullptr)->Rollback();
  }
};

// Fields of a record buffer read and written by position (idents, references
// and Boolean fields of the derived tables).
inline uint32_t LireCardinalA(const void* ARecord, int32_t APosition) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(ARecord) + APosition, 4);
  return v;
}
inline void EcrireCardinalA(void* ARecord, int32_t APosition, uint32_t AValeur) {
  std::memcpy(static_cast<uint8_t*>(ARecord) + APosition, &AValeur, 4);
}
inline uint8_t LireOctetA(const void* ARecord, int32_t APosition) {
  return static_cast<const uint8_t*>(ARecord)[APosition];
}
inline void EcrireOctetA(void* ARecord, int32_t APosition, uint8_t AValeur) {
  static_cast<uint8_t*>(ARecord)[APosition] = AValeur;
}

class TWrapperCollection;

// A set of article numbers that follows its table: deleted articles leave
// it, emptying the table empties it, and it opens, commits and rolls back its
// levels with the table's. It attaches a hook (its wrapper) to the table;
// whichever goes first, the set or the table, the other is told: the set
// detaches and frees its wrapper, the table's end leaves the set on its own.
class TEnsembleNumerosArticles : public TEnsemble_Transactionnel {
 public:
  explicit TEnsembleNumerosArticles(TCustomXi* ATable);
  ~TEnsembleNumerosArticles() override;
  // The table followed; nil once it has gone.
  TCustomXi* Table() const { return FTable; }

 private:
  friend class TWrapperCollection;
  TCustomXi* FTable;
  TWrapperCollection* FWrapper = nullptr;  // owned by the table
};

// Debug dumps of a table: a buffer of the marker 0xDEADBEEF, a 32-bit length
// and that many bytes of length-prefixed strings. A dump that fails (an
// Exception) gives no buffer.
class TDbgXi : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TDbgXi, TClasseNonInstanciable)
 public:
  // Does nothing: a fixed place for a debugger to stop or call into.
  static void HookVide() {}
  // The field descriptions of the table's record.
  static QByteArray NomsChamps(const TCustomXi& ATable);
  // For ANombre articles from ARang (1-based) of AIndex, or of creation order
  // when AIndex is nil: the number, then the record's fields as text (or a
  // line saying the article does not exist).
  static QByteArray ContenuArticles(const TCustomXi& ATable, int32_t ARang, int32_t ANombre,
                                    TIndexXi* AIndex = nullptr);
  // The strings of a dump; empty when the buffer is not one.
  static QStringList Lire(const QByteArray& ADump);
};

}  // namespace ks
