#include "database/xi/CollectionTransactionnelle.h"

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

void TJournalRollback::InitNewTrans() {
  FTransactionCourante = new TTransaction{FTransactionCourante, FOp, nullptr};
  ++FNbTrans;
}

void TJournalRollback::PopTrans() {
  TTransaction* niveau = FTransactionCourante;
  if (TOpRollback restauration = niveau->FullBackup; restauration && restauration->Op1 >= 0) {
    std::free(reinterpret_cast<void*>(restauration->Op2));
    restauration->Op1 = -1;
    restauration->Op2 = 0;
    --FNbBackups;
  }
  FTransactionCourante = niveau->Next;
  delete niveau;
  --FNbTrans;
}

TOpRollback TJournalRollback::Empiler(TypeGenreRollback AGenre, int32_t AOp1, uintptr_t AOp2) {
  auto* op = static_cast<TypeOpRollback*>(Allouer());
  *op = TypeOpRollback{AGenre, FOp, AOp1, AOp2};
  FOp = op;
  return op;
}

void TJournalRollback::Depiler() {
  TOpRollback op = FOp;
  FOp = op->Next;
  Liberer(op);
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
  int32_t bas = 0;
  int32_t haut = FCount - 1;
  while (bas <= haut) {
    const int32_t milieu = (bas + haut) / 2;
    const uint32_t v = FItems[milieu];
    if (v < AVal)
      bas = milieu + 1;
    else if (v > AVal)
      haut = milieu - 1;
    else {
      APos = milieu;
      return true;
    }
  }
  APos = bas;
  return false;
}

bool TEnsemble_Transactionnel::Add(uint32_t AVal) {
  VerifierModeBatch();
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

}  // namespace ks
