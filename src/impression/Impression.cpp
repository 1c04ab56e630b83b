#include "impression/Impression.h"

#include "model/Model.h"

namespace ks {

void InitialiserImpression() { InitialiserModel(); }

void FinaliserImpression() { FinaliserModel(); }

}  // namespace ks
