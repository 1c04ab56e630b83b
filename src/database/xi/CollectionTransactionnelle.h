// Transactional collections: arrays of small values whose changes can be
// undone level by level, and their undo journal.
//
// A collection journals nothing while no transaction is open. Inside one, each
// change journals the operation that undoes it; a change that touches
// everything (emptying, merging many values in, or punching holes for a batch
// of deletions) takes one full copy instead, after which nothing more is
// journalled for that level. So does the first change of a level that finds
// the collection empty (the copy is empty), and the change that would
// journal more than a bounded share of the collection's size: a level's
// journal never outgrows a copy by much, and rolling back never replays more
// than that share before one restore.
// A level costs one count until the collection's first change in it (a
// level over a collection its work does not touch opens nothing).
// A level that has only appended so far journals nothing: it keeps the count
// it began with, and a rollback cuts the collection back to it. Its first
// other change (or a change of a level inside it that journals) records that
// cut as one entry of its own, and of each enclosing level that had only
// appended too, after which the level journals as above. So a level over a
// collection that only grows (the rows a level creates, the pending numbers
// of their indexes) costs one record to open and nothing per change, and its
// commit into an enclosing level that has only appended costs nothing more.
// Levels nest: committing an inner level hands its undo information to the
// enclosing one, committing the outermost drops it, rolling back replays it
// backwards. The entries an inner level hands over count towards the
// enclosing level's share, which takes its copy once past it (nested levels
// committed one after the other, a bulk operation's elements, keep the
// enclosing level's journal bounded too); an inner level committed into a
// level that has its copy gives its entries back. In batch mode holes (the value 0) stand where elements are to be
// removed, and every operation but the batch and transaction ones is refused.
// Values are never 0 outside batch mode (article numbers start at 1).
//
// Threads: one thread at a time. Ownership: the collection owns its storage
// and journal; saved copies belong to the journal.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "core/objects/Exception.h"
#include "database/xi/AllocateurParBloc.h"

namespace ks {

class EModeBatchInterdit : public Exception {
  KS_CLASSE_DECLAREE(EModeBatchInterdit, Exception)
 public:
  using Exception::Exception;
};

// opTronquer cuts the collection back to Op1 elements (the appends of a level).
enum class TypeGenreRollback : uint8_t { opInsert, opDel, opMove, opRestore, opSet, opTronquer };

// One undo entry: the operation and two operands (a position or a saved
// count; a value, a position or the saved storage).
struct TypeOpRollback;
using TOpRollback = TypeOpRollback*;
struct TypeOpRollback {
  TypeGenreRollback Genre;
  TOpRollback Next;  // the entry below
  int32_t Op1;
  uintptr_t Op2;
};

// One open level.
struct TTransaction {
  TTransaction* Next;          // the enclosing level
  TOpRollback PrevOp;      // the top entry when the level began
  TOpRollback FullBackup;  // this level's restore entry, or nil
  // Entries this level journalled one by one; -1 while it has only appended.
  int32_t NbEntrees = -1;
  int32_t CountDebut = 0;  // the count when the level began
};

// The undo stack of one collection; its entries come from its own blocks.
class TJournalRollback : public TAllocateurParBloc {
  KS_CLASSE_DECLAREE(TJournalRollback, TAllocateurParBloc)
 public:
  TJournalRollback();
  // Pops every open level (freeing the storage their restore entries still
  // hold), then frees the blocks.
  ~TJournalRollback() override;

  // Pushes a level over a collection of ACount elements. A level's record
  // is carved from the journal's own blocks, as its entries are: opening and
  // closing a level touch no general heap, and make no call (a nested level
  // is opened and closed on the collections of a table for each element of a
  // bulk operation).
  // ANbEntrees: -1 for a level that has only appended so far, 0 for one
  // that journals from the start (its enclosing level journals too).
  void InitNewTrans(int32_t ACount, int32_t ANbEntrees = -1) {
    FTransactionCourante = new (Allouer()) TTransaction{FTransactionCourante, FOp, nullptr, ANbEntrees, ACount};
    ++FNbTrans;
  }
  // Pops the innermost level (freeing its restore entry's storage if any).
  void PopTrans() {
    TTransaction* niveau = FTransactionCourante;
    if (TOpRollback restauration = niveau->FullBackup; restauration && restauration->Op1 >= 0)
      LibererRestauration(restauration);
    FTransactionCourante = niveau->Next;
    Liberer(niveau);
    --FNbTrans;
  }
  // A new entry on top.
  TOpRollback Empiler(TypeGenreRollback AGenre, int32_t AOp1, uintptr_t AOp2) {
    auto* op = static_cast<TypeOpRollback*>(Allouer());
    *op = TypeOpRollback{AGenre, FOp, AOp1, AOp2};
    FOp = op;
    return op;
  }
  // Gives the top entry back.
  void Depiler() {
    TOpRollback op = FOp;
    FOp = op->Next;
    Liberer(op);
  }
  // Pops the innermost level, which holds no restore entry, with the
  // entries it journalled: its enclosing level does not need them (it goes
  // back to its copy, or has only appended as the level did).
  void AbandonnerNiveau() {
    TTransaction* niveau = FTransactionCourante;
    while (FOp != niveau->PrevOp) Depiler();
    FTransactionCourante = niveau->Next;
    Liberer(niveau);
    --FNbTrans;
  }
  // The innermost level, and each enclosing one that has only appended too,
  // start journalling, the collection holding ACount elements: each records
  // the cut back to its first count, outermost first.
  void QuitterAjouts(int32_t ACount);

  int32_t FNbBackups = 0;
  TOpRollback FOp = nullptr;
  TTransaction* FTransactionCourante = nullptr;
  int32_t FNbTrans = 0;

 private:
  // Frees the storage a restore entry still holds.
  void LibererRestauration(TOpRollback ARestauration);
};

void EchecModeBatch();
void EchecModesBatchImbriques();

template <class T>
class TCollection_Transactionnelle : public TObject {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(uintptr_t),
                "values are small and copied as bytes");

 public:
  TCollection_Transactionnelle() = default;
  TCollection_Transactionnelle(const TCollection_Transactionnelle&) = delete;
  TCollection_Transactionnelle& operator=(const TCollection_Transactionnelle&) = delete;
  // Frees storage and journal (also in batch mode: destruction cannot be refused).
  ~TCollection_Transactionnelle() override {
    delete FJournal;
    std::free(FItems);
  }

  // Opens a level: counted only until the collection's first change in it
  // (a level that changes nothing costs no record).
  void InitTrans() { ++FNiveauxVides; }
  // Closes the innermost level, keeping its changes (a level in which
  // nothing changed: one count, no call).
  // Inside an enclosing level that goes back to its copy, or of a level that
  // has only appended inside one that has too, the level and its entries go
  // without a call (a bulk operation's element).
  void Commit() {
    if (FNiveauxVides > 0) {
      --FNiveauxVides;
      return;
    }
    if (!FJournal) return;
    const TTransaction* niveau = FJournal->FTransactionCourante;
    const TTransaction* englobant = niveau->Next;
    if (englobant && !niveau->FullBackup &&
        (englobant->FullBackup || (niveau->NbEntrees < 0 && englobant->NbEntrees < 0)))
      FJournal->AbandonnerNiveau();
    else
      CommitJournal();
  }
  // Closes the innermost level, undoing its changes.
  void Rollback();

  int32_t Count() const { return FCount; }
  bool ModeBatch() const { return FModeBatch; }
  int32_t NbTransactions() const { return (FJournal ? FJournal->FNbTrans : 0) + FNiveauxVides; }
  // Restore entries still holding a saved copy (tests and diagnostics).
  int32_t NbBackups() const { return FJournal ? FJournal->FNbBackups : 0; }

  // Element N (0-based). REQUIRES: 0 <= N < Count().
  T GetVal(int32_t N) const {
    VerifierModeBatch();
    return FItems[N];
  }
  // A copy of the elements.
  std::vector<T> Items() const {
    VerifierModeBatch();
    return std::vector<T>(FItems, FItems + FCount);
  }
  // Removes and answers the element at APos.
  T Delete(int32_t APos) {
    VerifierModeBatch();
    return SupprimerA(APos);
  }
  // Makes room for ACapacite elements in all (nothing when there is room):
  // appends up to it then never grow the storage by copy.
  void Reserver(int32_t ACapacite) {
    if (ACapacite <= FCapacity) return;
    T* items = static_cast<T*>(std::realloc(FItems, sizeof(T) * std::size_t(ACapacite)));
    if (!items) throw std::bad_alloc();
    FItems = items;
    FCapacity = ACapacite;
  }
  // Empties the collection.
  void Clear() {
    VerifierModeBatch();
    OuvrirNiveaux();
    if (FJournal)
      SauvegardeComplete(false);
    else
      FCount = 0;
  }
  // Replaces the element at APos; answers the previous one (journalled).
  T Remplacer(int32_t APos, T X) {
    AvantChangement();
    const T ancien = FItems[APos];
    FItems[APos] = X;
    Journaliser(TypeGenreRollback::opSet, APos, Operande(ancien));
    return ancien;
  }
  const T* begin() const {
    VerifierModeBatch();
    return FItems;
  }
  const T* end() const { return FItems + FCount; }

  // Enters batch mode with holes at the positions of APosTrous (a list of
  // int32 positions with Count() and GetVal()).
  template <class Positions>
  void DeclarerModeBatch(const Positions& APosTrous) {
    if (FModeBatch) EchecModesBatchImbriques();
    OuvrirNiveaux();
    if (FJournal) SauvegardeComplete(true);
    for (int32_t i = APosTrous.Count() - 1; i >= 0; --i) FItems[APosTrous.GetVal(i)] = T{};
    FModeBatch = true;
  }
  // Compacts the holes away and leaves batch mode.
  void SortirModeBatch() {
    if (FModeBatch && FItems) {
      int32_t gardes = 0;
      for (int32_t i = 0; i < FCount; ++i)
        if (FItems[i] != T{}) FItems[gardes++] = FItems[i];
      std::memset(static_cast<void*>(FItems + gardes), 0, sizeof(T) * std::size_t(FCount - gardes));
      FCount = gardes;
    }
    FModeBatch = false;
  }

 protected:
  // Applies one undo entry.
  virtual void AppliquerOp(const TypeOpRollback& AOp);

  void VerifierModeBatch() const {
    if (FModeBatch) EchecModeBatch();
  }
  void InsererA(int32_t P, T X);
  void InsererPlusieursA(const int32_t* APositions, const T* AValeurs, int32_t ANombre);
  T SupprimerA(int32_t P);
  void DeplacerA(int32_t I, int32_t J);
  void Journaliser(TypeGenreRollback AGenre, int32_t AOp1, uintptr_t AOp2) {
    if (FJournal && !FJournal->FTransactionCourante->FullBackup) FJournal->Empiler(AGenre, AOp1, AOp2);
  }
  // An append the current level need not journal (it has only appended).
  bool AjoutLibre(int32_t APos) const {
    return APos == FCount && FJournal && FJournal->FTransactionCourante->NbEntrees < 0;
  }
  // Before a change other than an append of a level that has only appended.
  void QuitterAjouts() {
    if (FJournal->FTransactionCourante->NbEntrees < 0) FJournal->QuitterAjouts(FCount);
  }
  // Cuts the collection back to ACount elements (the slots freed zeroed).
  void Tronquer(int32_t ACount) {
    if (ACount >= FCount) return;
    std::memset(static_cast<void*>(FItems + ACount), 0, sizeof(T) * std::size_t(FCount - ACount));
    FCount = ACount;
  }
  // Before a change that journals one entry: the level takes its full copy
  // instead when the collection is empty or the level has journalled its
  // share already (see the top of this file).
  void AvantChangement() {
    if (FNiveauxVides > 0)
      OuvrirNiveauxJournalisant();
    else if (!FJournal)
      return;
    else
      QuitterAjouts();
    TTransaction* niveau = FJournal->FTransactionCourante;
    if (niveau->FullBackup) return;
    if (FCount == 0 || niveau->NbEntrees >= FCount / 32 + 16)
      SauvegardeComplete(FCount > 0);
    else
      ++niveau->NbEntrees;
  }
  static uintptr_t Operande(T X) {
    uintptr_t v = 0;
    std::memcpy(&v, &X, sizeof(T));
    return v;
  }
  static T Valeur(uintptr_t V) {
    T x;
    std::memcpy(&x, &V, sizeof(T));
    return x;
  }
  // Commit of the innermost level that changed the collection.
  void CommitJournal();
  // The levels begun since the last change get their records (before any
  // change); the one level begun over a journal, the common case, without a call.
  void OuvrirNiveaux() {
    if (FNiveauxVides > 0) {
      if (FNiveauxVides == 1 && FJournal) {
        FJournal->InitNewTrans(FCount);
        FNiveauxVides = 0;
      } else {
        OuvrirNiveauxVides();
      }
    }
  }
  // The rarer cases, kept out of the changes' code.
  [[gnu::noinline]] void OuvrirNiveauxVides();
  // The same before a change other than a free append: the levels of the
  // journal that have only appended start journalling, and the new ones
  // journal from the start (as opened, then left at their first count).
  // The one level begun over a journalling level without a call.
  void OuvrirNiveauxJournalisant() {
    if (FNiveauxVides == 1 && FJournal && FJournal->FTransactionCourante->NbEntrees >= 0) {
      FJournal->InitNewTrans(FCount, 0);
      FNiveauxVides = 0;
    } else {
      OuvrirNiveauxJournalisantPlusieurs();
    }
  }
  [[gnu::noinline]] void OuvrirNiveauxJournalisantPlusieurs();
  // One full copy for the level: with ACopie the collection keeps its storage
  // (batch mode), without it the journal takes the storage over (emptying).
  void SauvegardeComplete(bool ACopie);
  // The current level, past its share once an inner level's entries were
  // handed to it, takes its copy of the collection as it stands.
  void CopierNiveauCourant();

  int32_t FCount = 0;
  int32_t FCapacity = 0;
  T* FItems = nullptr;
  TJournalRollback* FJournal = nullptr;
  // The innermost levels, above the journal's, in which nothing changed yet.
  int32_t FNiveauxVides = 0;
  bool FModeBatch = false;
};

// Collections of article numbers.
class TCollection_Transactionnelle_Cardinal : public TCollection_Transactionnelle<uint32_t> {
 public:
  // Removes the value (every occurrence in a list).
  virtual bool Retirer(uint32_t AVal) = 0;
};

// An ordered list of numbers.
class TListe_Transactionnelle : public TCollection_Transactionnelle_Cardinal {
 public:
  void Insert(int32_t APos, uint32_t X) {
    VerifierModeBatch();
    InsererA(APos, X);
  }
  // Moves the element at APos1 to APos2.
  void MovePos(int32_t APos1, int32_t APos2) {
    VerifierModeBatch();
    DeplacerA(APos1, APos2);
  }
  // Inserts ANombre values in one pass: AValeurs[i] goes before the element
  // that stands at APositions[i] now (0..Count(), non-decreasing); values of
  // one position keep their order. Inside a level, this journals the level's
  // restore copy (the storage as it was, taken over without copying) instead
  // of one entry per value, unless the level has one already.
  void InsererPlusieurs(const int32_t* APositions, const uint32_t* AValeurs, int32_t ANombre) {
    VerifierModeBatch();
    InsererPlusieursA(APositions, AValeurs, ANombre);
  }
  // Removes every occurrence, from the end; answers how many.
  int32_t RemoveAll(uint32_t AVal);
  bool Retirer(uint32_t AVal) override { return RemoveAll(AVal) > 0; }
};

// A set of numbers kept in ascending (unsigned) order.
class TEnsemble_Transactionnel : public TCollection_Transactionnelle_Cardinal {
 public:
  // Inserts at its sorted place; false when already present.
  bool Add(uint32_t AVal);
  // Its position, or -(Count() + 1) when absent.
  int32_t Find(uint32_t AVal) const;
  // Removes it; false when absent.
  bool Remove(uint32_t AVal);
  // True when AVal is present; APos is its position, or where it belongs
  // (the number of values below it).
  bool Dichotomie(uint32_t AVal, int32_t& APos) const { return Chercher(AVal, APos); }
  bool Retirer(uint32_t AVal) override { return Remove(AVal); }

 private:
  // The position of AVal, or where it belongs.
  bool Chercher(uint32_t AVal, int32_t& APos) const;
};

// ---------------------------------------------------------------------------

template <class T>
void TCollection_Transactionnelle<T>::InsererA(int32_t P, T X) {
  // Only an append can be free: an insertion elsewhere opens its levels journalling.
  bool libre = false;
  if (P == FCount) {
    OuvrirNiveaux();
    libre = AjoutLibre(P);
  }
  if (!libre) AvantChangement();
  if (!FItems) {
    FCapacity = 20;
    FItems = static_cast<T*>(std::malloc(sizeof(T) * std::size_t(FCapacity)));
    if (!FItems) throw std::bad_alloc();
    FItems[0] = X;
    FCount = 1;
  } else {
    if (FCount == FCapacity) {
      const int32_t capacite = FCount + FCount / 2 + 1;
      T* items = static_cast<T*>(std::realloc(FItems, sizeof(T) * std::size_t(capacite)));
      if (!items) throw std::bad_alloc();
      FItems = items;
      FCapacity = capacite;
    }
    std::memmove(static_cast<void*>(FItems + P + 1), FItems + P, sizeof(T) * std::size_t(FCount - P));
    FItems[P] = X;
    ++FCount;
  }
  if (!libre) Journaliser(TypeGenreRollback::opDel, P, Operande(X));
}

template <class T>
void TCollection_Transactionnelle<T>::InsererPlusieursA(const int32_t* APositions, const T* AValeurs,
                                                        int32_t ANombre) {
  if (ANombre <= 0) return;
  OuvrirNiveaux();
  if (FJournal) QuitterAjouts();
  const int32_t total = FCount + ANombre;
  const bool sauver = FJournal && !FJournal->FTransactionCourante->FullBackup;
  if (sauver || total > FCapacity) {
    // New storage, the values merged in from the front; the old storage
    // becomes the level's restore copy, or goes.
    const int32_t capacite = sauver ? total + total / 4 : total + total / 2;
    T* items = static_cast<T*>(std::malloc(sizeof(T) * std::size_t(capacite)));
    if (!items) throw std::bad_alloc();
    int32_t source = 0;
    T* cible = items;
    for (int32_t i = 0; i < ANombre; ++i) {
      const int32_t p = APositions[i];
      if (p > source) {
        std::memcpy(static_cast<void*>(cible), FItems + source, sizeof(T) * std::size_t(p - source));
        cible += p - source;
      }
      *cible++ = AValeurs[i];
      source = p;
    }
    if (FCount > source) std::memcpy(static_cast<void*>(cible), FItems + source, sizeof(T) * std::size_t(FCount - source));
    T* ancien = FItems;
    const int32_t ancienNombre = FCount;
    FItems = items;
    FCount = total;
    FCapacity = capacite;
    if (sauver) {
      FJournal->FTransactionCourante->FullBackup =
          FJournal->Empiler(TypeGenreRollback::opRestore, ancienNombre, reinterpret_cast<uintptr_t>(ancien));
      ++FJournal->FNbBackups;
    } else {
      std::free(ancien);
    }
    return;
  }
  // Room enough and nothing to journal: merged in place from the back.
  int32_t source = FCount;
  for (int32_t i = ANombre - 1; i >= 0; --i) {
    const int32_t p = APositions[i];
    std::memmove(static_cast<void*>(FItems + p + i + 1), FItems + p, sizeof(T) * std::size_t(source - p));
    FItems[p + i] = AValeurs[i];
    source = p;
  }
  FCount = total;
}

template <class T>
T TCollection_Transactionnelle<T>::SupprimerA(int32_t P) {
  AvantChangement();
  const T x = FItems[P];
  std::memmove(static_cast<void*>(FItems + P), FItems + P + 1, sizeof(T) * std::size_t(FCount - P - 1));
  std::memset(static_cast<void*>(FItems + FCount - 1), 0, sizeof(T));
  --FCount;
  Journaliser(TypeGenreRollback::opInsert, P, Operande(x));
  return x;
}

template <class T>
void TCollection_Transactionnelle<T>::DeplacerA(int32_t I, int32_t J) {
  if (I == J) return;
  AvantChangement();
  const T x = FItems[I];
  if (I < J)
    std::memmove(static_cast<void*>(FItems + I), FItems + I + 1, sizeof(T) * std::size_t(J - I));
  else
    std::memmove(static_cast<void*>(FItems + J + 1), FItems + J, sizeof(T) * std::size_t(I - J));
  FItems[J] = x;
  Journaliser(TypeGenreRollback::opMove, J, uintptr_t(I));
}

template <class T>
void TCollection_Transactionnelle<T>::AppliquerOp(const TypeOpRollback& AOp) {
  switch (AOp.Genre) {
    case TypeGenreRollback::opInsert: InsererA(AOp.Op1, Valeur(AOp.Op2)); break;
    case TypeGenreRollback::opDel: SupprimerA(AOp.Op1); break;
    case TypeGenreRollback::opMove: DeplacerA(AOp.Op1, int32_t(AOp.Op2)); break;
    case TypeGenreRollback::opSet: FItems[AOp.Op1] = Valeur(AOp.Op2); break;
    case TypeGenreRollback::opTronquer: Tronquer(AOp.Op1); break;
    case TypeGenreRollback::opRestore: break;  // handled by Rollback
  }
}

template <class T>
void TCollection_Transactionnelle<T>::SauvegardeComplete(bool ACopie) {
  QuitterAjouts();
  TTransaction* niveau = FJournal->FTransactionCourante;
  if (!niveau->FullBackup) {
    T* sauvegarde = FItems;
    if (ACopie && FItems) {
      sauvegarde = static_cast<T*>(std::malloc(sizeof(T) * std::size_t(std::max(FCount, 1))));
      if (!sauvegarde) throw std::bad_alloc();
      std::memcpy(static_cast<void*>(sauvegarde), FItems, sizeof(T) * std::size_t(FCount));
    }
    niveau->FullBackup = FJournal->Empiler(TypeGenreRollback::opRestore, FCount, reinterpret_cast<uintptr_t>(sauvegarde));
    ++FJournal->FNbBackups;
  } else if (!ACopie) {
    std::free(FItems);
  }
  if (!ACopie) {
    FItems = nullptr;
    FCount = 0;
    FCapacity = 0;
  }
}

template <class T>
void TCollection_Transactionnelle<T>::OuvrirNiveauxVides() {
  if (!FJournal) FJournal = new TJournalRollback;
  // Nothing changed since they began: each begins at the count as it stands.
  for (; FNiveauxVides > 0; --FNiveauxVides) FJournal->InitNewTrans(FCount);
}

template <class T>
void TCollection_Transactionnelle<T>::OuvrirNiveauxJournalisantPlusieurs() {
  if (!FJournal)
    FJournal = new TJournalRollback;
  else if (FJournal->FTransactionCourante->NbEntrees < 0)
    FJournal->QuitterAjouts(FCount);
  for (; FNiveauxVides > 0; --FNiveauxVides) FJournal->InitNewTrans(FCount, 0);
}

template <class T>
void TCollection_Transactionnelle<T>::CommitJournal() {
  TJournalRollback* j = FJournal;
  if (!j) return;
  if (j->FNbTrans == 1) {
    FJournal = nullptr;
    delete j;
    return;
  }
  TTransaction* niveau = j->FTransactionCourante;
  if (niveau->NbEntrees < 0) {
    // Only appends: nothing to hand over to an enclosing level that has only
    // appended too (its cut covers them) or that goes back to its copy; any
    // other takes the cut as an entry of its own.
    const int32_t debut = niveau->CountDebut;
    j->PopTrans();
    TTransaction* englobant = j->FTransactionCourante;
    if (englobant->NbEntrees >= 0 && !englobant->FullBackup && FCount > debut) {
      j->Empiler(TypeGenreRollback::opTronquer, debut, 0);
      ++englobant->NbEntrees;
    }
    return;
  }
  TTransaction* englobant = niveau->Next;
  if (TOpRollback restauration = niveau->FullBackup) {
    if (!englobant->FullBackup) {
      englobant->FullBackup = restauration;
      niveau->FullBackup = nullptr;
      j->PopTrans();
      return;
    }
    std::free(reinterpret_cast<void*>(restauration->Op2));
    restauration->Op1 = -1;
    restauration->Op2 = 0;
    --j->FNbBackups;
    niveau->FullBackup = nullptr;
  }
  if (englobant->FullBackup) {
    // The enclosing level goes back to its copy: the inner level's entries
    // are not needed, and their blocks serve the next levels.
    while (j->FOp != niveau->PrevOp) j->Depiler();
    j->PopTrans();
    return;
  }
  const int32_t entrees = niveau->NbEntrees;
  j->PopTrans();
  englobant->NbEntrees += entrees;
  if (entrees > 0 && !FModeBatch && englobant->NbEntrees >= FCount / 32 + 16) CopierNiveauCourant();
}

template <class T>
void TCollection_Transactionnelle<T>::CopierNiveauCourant() {
  // A copy taken now serves the rollback as the level's first one would: the
  // rollback restores it, then replays the entries journalled before it. It
  // is only a saving: without the memory for it, the level journals on.
  T* copie = static_cast<T*>(std::malloc(sizeof(T) * std::size_t(std::max(FCount, 1))));
  if (!copie) return;
  if (FCount > 0) std::memcpy(static_cast<void*>(copie), FItems, sizeof(T) * std::size_t(FCount));
  TOpRollback restauration;
  try {
    restauration = FJournal->Empiler(TypeGenreRollback::opRestore, FCount, reinterpret_cast<uintptr_t>(copie));
  } catch (const std::bad_alloc&) {
    std::free(copie);
    return;
  }
  FJournal->FTransactionCourante->FullBackup = restauration;
  ++FJournal->FNbBackups;
}

template <class T>
void TCollection_Transactionnelle<T>::Rollback() {
  if (FNiveauxVides > 0) {
    VerifierModeBatch();
    --FNiveauxVides;
    return;
  }
  TJournalRollback* j = FJournal;
  if (!j) return;
  VerifierModeBatch();
  FJournal = nullptr;  // the undo steps are not journalled
  TTransaction* niveau = j->FTransactionCourante;
  if (niveau->NbEntrees < 0) Tronquer(niveau->CountDebut);  // only appends: no entry of its own
  if (niveau->FullBackup)
    while (j->FOp != niveau->FullBackup) j->Depiler();
  while (j->FOp != niveau->PrevOp) {
    const TypeOpRollback op = *j->FOp;
    if (op.Genre == TypeGenreRollback::opRestore) {
      if (op.Op1 >= 0) {
        std::free(FItems);
        FItems = reinterpret_cast<T*>(op.Op2);
        FCount = op.Op1;
        FCapacity = op.Op1;
        j->FOp->Op1 = -1;
        j->FOp->Op2 = 0;
        --j->FNbBackups;
      }
      niveau->FullBackup = nullptr;
    } else {
      AppliquerOp(op);
    }
    j->Depiler();
  }
  if (j->FNbTrans == 1) {
    delete j;
  } else {
    j->PopTrans();
    FJournal = j;
  }
}

}  // namespace ks
