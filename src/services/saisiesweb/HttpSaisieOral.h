// The oral examination entries of the web spaces (THttpSaisieOral, entry
// kind HttpSaisieClientLeger_Oral).
//
// The data's "oral" item says what to do: with "publication" (state 2
// only) the oral is published or unpublished, which needs a published or
// publishable oral (its course's subject published, its students all
// present); otherwise state 1 makes an oral on the course "cours" and
// state 2 draws the oral "N" again, with "dureeParEleve" (0 when absent)
// and "typeRepartition" (0 alphabetical, 1 random; any other value 0).
// Before a creation or a new draw, the course must be on exactly one week,
// not all locked ("Domaine verrouillé !" before any right is looked at),
// not protected for the user, one the user may change on that week, and
// the user must be allowed to enter orals. The changes go through the
// orals' service; the answer's "oral" names the resulting oral (ident 0
// when a creation made none).
//
// Every refusal raises (EErreurSaisieHttp, or EErreurCritiqueSaisieHttp for
// a malformed request or an unfit week) and the entry service rolls the
// whole entry back, as it does for a failure of the orals' service.
//
// Threads: the main thread. Ownership: as every handler (HttpSaisie.h).
#pragma once

#include "services/saisiesweb/HttpSaisie.h"

namespace ks {

class TParametresHttpSaisie;

class THttpSaisieOral : public THttpSaisie {
  KS_CLASSE_DECLAREE(THttpSaisieOral, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override;
};

}  // namespace ks
