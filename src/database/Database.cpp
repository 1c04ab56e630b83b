/*
 * Starts and stops the database library on top of the core. A count of nested starts lets the
 * first one alone run the meta-information declarations, while the core is called every time.
 */
#include "database/Database.h"

#include "core/Core.h"
#include "core/system/Memoire.h"
#include "database/base/ParametresBase.h"
#include "database/commandes/CommandesModifications.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/netbase/CommandesNotification.h"
#include "database/netbase/NetParametresBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/verification/Verification.h"

namespace ks {

namespace {
int compteurInitialisation = 0;
}

void InitialiserDatabase() {
  InitialiserCore();
  // The post-increment tests the old count: the first call sees 0 and continues, a nested one sees
  // 1 and returns.
  if (compteurInitialisation++ > 0) return;
  // Bases are made, read and freed whole: their pages are kept for the next.
  ConserverMemoireLiberee();
  DeclarerMetaInfoResultatsNetBase();
  DeclarerMetaInfoResultatsOperations();
  DeclarerMetaInfoParametresBase();
  DeclarerMetaInfoCommandesModifications();
  DeclarerMetaInfoNetParametresBase();
  DeclarerMetaInfoCommandesNotification();
  DeclarerMetaInfoVerification();
  DeclarerMetaInfoSerialisateursTables();
  DeclarerMetaInfoResultatsTableau();
  DeclarerMetaInfoGestionProxies();
}

void FinaliserDatabase() {
  // A surplus call leaves the count at 0 instead of -1, so the next start still does the work.
  if (compteurInitialisation > 0) --compteurInitialisation;
  FinaliserCore();
}

}  // namespace ks
