// The course entries of the web spaces (THttpSaisieCours, entry kind
// HttpSaisieClientLeger_Cours) and the withdrawal of one's own room
// booking requests (THttpSaisiesReservationDeSalle, kind
// HttpSaisieClientLeger_ReservationDeSalle).
//
// A course entry does one thing, chosen by "genreSaisie" (TypeGenreSaisieCours):
// it reads the treatment weeks "domaine" and the origin weeks
// "domaineOrigine" (the treatment weeks when absent), both without the
// locked weeks of the time parameters, checks the course of the entry (it
// exists; not protected for the user but for resource changes and room
// requests; the user may change it on the origin weeks), checks the web
// right of the kind and runs its work through the course, cancellation and
// booking services of the base, never forcing the rights: the services
// still check the connected identity the entry service set. Before each
// change a user operation names the author: the user's resource from the
// teachers' space, his user copy from the office's. The answer's "Cours"
// names the course the work ends with.
//
// A move (kind 7) compares the place, the duration and the weeks with the
// course's: the end kept changes the duration from the top; a new place or
// new weeks places it again; both unplace it on the origin weeks, change its
// duration and place it. Before a placement the place is diagnosed over the
// treatment weeks: an occupation, a holiday (unless the user may place on
// one) or any red symptom (unless the user may enter invalid places) refuses
// it. A creation (kind 8) finds the subject, or makes it grey from its
// label, gives a teacher's course the teacher, names the owner of the
// course's protection and places it. New room requests (kinds 6 and 8) ask
// one request per room on the treatment weeks; a user outside the office's space who
// may not ask for an occupied room is refused when a room is not free at the
// course's place (tried on a local copy of the course). Each valid reference
// of a list is used once; the others are left out.
//
// Every refusal raises (EErreurSaisieHttp after its message kind, or
// EErreurCritiqueSaisieHttp for a malformed request) and the entry service
// rolls the whole entry back.
//
// Threads: the main thread. Ownership: as every handler (HttpSaisie.h).
#pragma once

#include <cstdint>

#include "database/xi/ListesValeurs.h"
#include "services/saisiesweb/HttpSaisie.h"

namespace ks {

class TParametresHttpSaisie;

class THttpSaisieCours : public THttpSaisie {
  KS_CLASSE_DECLAREE(THttpSaisieCours, THttpSaisie)
 public:
  enum class TypeGenreSaisieCours : uint8_t {
    gsc_Suppression,
    gsc_Verrouillage,
    gsc_Memo,
    gsc_ModificationMatiere,
    gsc_ModificationRessources,
    gsc_AnnulationDemande,
    gsc_AjoutDemandes,
    gsc_PlacerCours,
    gsc_CreerCours,
    gsc_AnnulationCours,
    gsc_RetablissementCours,
    gsc_ModificationMotifAnnulation
  };

  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override;

  // Cancels the requests (state tdrDemandeAnnulee) by the requesting
  // teacher ANumeroProfesseur (0 for other users): false when the service
  // raises or answers an error.
  static bool AnnulerDemandes(TBaseXiKS& ABaseXi, const TCardinalDynArray& ADemandes, uint32_t ANumeroProfesseur);
};

class THttpSaisiesReservationDeSalle : public THttpSaisie {
  KS_CLASSE_DECLAREE(THttpSaisiesReservationDeSalle, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override;
};

}  // namespace ks
