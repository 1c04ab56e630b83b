#include "model/base/NetFormattersKS.h"

namespace ks {

uint8_t TSupFormatterKalMonoFichier::ProduitFormatter(const TNetFormatterClass& Self) {
  return uint8_t(TypeProduitQuarnSolvane::PQS_KS);
}

uint8_t TNetDataBaseFormatterKS7::ProduitFormatter(const TNetFormatterClass& Self) {
  return uint8_t(TypeProduitQuarnSolvane::PQS_KS);
}

}  // namespace ks
