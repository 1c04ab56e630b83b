// The web users' own contact details (THttpSaisieInfosPerso) and password
// (THttpSaisieMotDePasse), by the kind of the entry's user: a teacher, a
// student, a staff member or a parent through the services of his table, an
// administrative user through the users base (his user copy's original).
//
// Details: each key present ("Email", "IndicatifTel", "SMS", "AutoriseSMS",
// "AutoriseEmail", texts cut to 1000 characters) is applied by its own call;
// a parent's row is written once with every key present.
//
// Password: the old one given must equal the stored one exactly (case
// included, for every kind); the new one is trimmed and must have at least
// the web publication's password length (8 when the base sets none). A wrong
// old password, a new one too short, a password the user may not change or a
// change the service refuses: the entry is refused with an empty text. No
// password, old or new, is written to a journal, a trace or a message; the
// clear texts are wiped once compared.
//
// Threads: the main thread. Ownership: made once with the entry service.
#pragma once

#include "services/saisiesweb/HttpSaisie.h"

namespace ks {

class TParametresHttpSaisie;

class THttpSaisieInfosPerso : public THttpSaisie {
  KS_CLASSE_DECLAREE(THttpSaisieInfosPerso, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override;
};

class THttpSaisieMotDePasse : public THttpSaisie {
  KS_CLASSE_DECLAREE(THttpSaisieMotDePasse, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override;
};

}  // namespace ks
