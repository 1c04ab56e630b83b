// The re-initialisation of the process-wide HTTP session (new proxy
// settings): the session tells it here once it has made itself again, and
// whoever depends on those settings (the update service's client, which
// passes the news on to its service) subscribes.
//
// Threads: the main thread.
#pragma once

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ClasseFinalisable.h"

namespace ks {

using TEvenementReinitialisationSessionHttp = TMethode<void()>;

class TReinitialisationSessionHttp : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TReinitialisationSessionHttp, TClasseFinalisable)
 public:
  // The subscribers (a method subscribes once however often).
  static TInvocateurMethodes<TEvenementReinitialisationSessionHttp>& Abonnes();
  // The session was made again: every subscriber in turn.
  static void Signaler();
  static void Finaliser();
};

}  // namespace ks
