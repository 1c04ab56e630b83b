#include "core/serialisation/SerialisateurParametre.h"

namespace ks {

// A record is its fields in declaration order, each as the formatter writes
// its type; a field that is itself a record is walked the same way.
int32_t EcrireRecordParChamps(IFormatter* AFormateur, const void* AValeur, const TTypeInfo* AType) {
  int32_t total = 0;
  for (const TChampInfo& champ : AType->Champs) {
    const void* adresse = static_cast<const uint8_t*>(AValeur) + champ.Offset;
    const int32_t n = champ.Type->Kind == TTypeKind::tkRecord ? EcrireRecordParChamps(AFormateur, adresse, champ.Type)
                                                               : AFormateur->Write(adresse, champ.Type);
    if (n < 0) return -1;
    total += n;
  }
  return total;
}

int32_t LireRecordParChamps(IFormatter* AFormateur, void* AValeur, const TTypeInfo* AType) {
  int32_t total = 0;
  for (const TChampInfo& champ : AType->Champs) {
    void* adresse = static_cast<uint8_t*>(AValeur) + champ.Offset;
    const int32_t n = champ.Type->Kind == TTypeKind::tkRecord ? LireRecordParChamps(AFormateur, adresse, champ.Type)
                                                               : AFormateur->Read(adresse, champ.Type);
    if (n < 0) return -1;
    total += n;
  }
  return total;
}

}  // namespace ks
