#include "database/xi/CollectionTransactionnelle.h"

#include <cstdlib>
#include <new>
#include <type_traits>

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(CollectionTransactionnelle, OperationInterditeBatch,
                    "Opération interdite en mode batch suppression")
KS_CHAINE_RESSOURCE(CollectionTransactionnelle, BatchImbriques, "modes batch imbriqués")

void EchecModeBatch() { throw EModeBatchInterdit(CollectionTransactionnelle_RS_OperationInterditeBatch()); }

void EchecModesBatchImbriques() { throw EModeBatchInterdit(CollectionTransactionnelle_RS_BatchImbriques()); }

TJournalRollback::TJournalRollback() : TAllocateurParBloc(int32_t(sizeof(TypeOpRollback)), 3) {}

TJournalRollback::~TJournalRollback() {
  while (FTransactionCourante) PopTrans();
}

// A level's record is carved from the journal's own blocks (InitNewTrans).
static_assert(sizeof(TTransaction) <= sizeof(TypeOpRollback) && alignof(TTransaction) <= alignof(TypeOpRollback),
              "a level fits in a journal element");
static_assert(std::is_trivially_destructible_v<TTransaction>, "a level is given back without destruction");

namespace {
// The levels that have only appended form a run at the top of the stack (one
// that journals makes its enclosing ones journal first). Outermost first,
// each level's range of the stack begins where the enclosing one's cut ends,
// and holds its own cut when it appended anything: a rollback, or a commit
// followed by the enclosing level's rollback, replays the cuts innermost
// first, back to each level's first count.
void QuitterAjoutsDe(TJournalRollback& AJournal, TTransaction* ANiveau, int32_t ACount) {
  if (ANiveau->Next && ANiveau->Next->NbEntrees < 0) QuitterAjoutsDe(AJournal, ANiveau->Next, ACount);
  ANiveau->PrevOp = AJournal.FOp;
  ANiveau->NbEntrees = 0;
  if (ACount > ANiveau->CountDebut) {
    AJournal.Empiler(TypeGenreRollback::opTronquer, ANiveau->CountDebut, 0);
    ANiveau->NbEntrees = 1;
  }
}
}  // namespace

void TJournalRollback::QuitterAjouts(int32_t ACount) { QuitterAjoutsDe(*this, FTransactionCourante, ACount); }

void TJournalRollback::LibererRestauration(TOpRollback ARestauration) {
  std::free(reinterpret_cast<void*>(ARestauration->Op2));
  ARestauration->Op1 = -1;
  ARestauration->Op2 = 0;
  --FNbBackups;
}

// ---------------------------------------------------------------------------

int32_t TListe_Transactionnelle::RemoveAll(uint32_t AVal) {
  VerifierModeBatch();
  int32_t retires = 0;
  for (int32_t i = FCount - 1; i >= 0; --i)
    if (FItems[i] == AVal) {
      SupprimerA(i);
      ++retires;
    }
  return retires;
}

bool TEnsemble_Transactionnel::Chercher(uint32_t AVal, int32_t& APos) const {
  // Lower bound without a branch per step (the pending sets of indexes run
  // to tens of thousands of numbers, searched at each modification).
  if (FCount == 0) {
    APos = 0;
    return false;
  }
  const uint32_t* base = FItems;
  int32_t n = FCount;
  while (n > 1) {
    const int32_t moitie = n / 2;
    base = base[moitie] < AVal ? base + moitie : base;
    n -= moitie;
  }
  const int32_t position = int32_t(base - FItems) + int32_t(*base < AVal);
  APos = position;
  return position < FCount && FItems[position] == AVal;
}

bool TEnsemble_Transactionnel::Add(uint32_t AVal) {
  VerifierModeBatch();
  // Numbers mostly come ascending (creations, a read): above the last, no search.
  if (FCount > 0 && FItems[FCount - 1] < AVal) {
    InsererA(FCount, AVal);
    return true;
  }
  int32_t pos;
  if (Chercher(AVal, pos)) return false;
  InsererA(pos, AVal);
  return true;
}

int32_t TEnsemble_Transactionnel::Find(uint32_t AVal) const {
  VerifierModeBatch();
  int32_t pos;
  return Chercher(AVal, pos) ? pos : -(FCount + 1);
}

bool TEnsemble_Transactionnel::Remove(uint32_t AVal) {
  VerifierModeBatch();
  int32_t pos;
  if (!Chercher(AVal, pos)) return false;
  SupprimerA(pos);
  return true;
}

KS_CLASSE_DEFINIE(EModeBatchInterdit)
KS_CLASSE_DEFINIE(TJournalRollback)

}  // namespace ks
