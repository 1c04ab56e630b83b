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
// names the course the work ends with. The kinds that change the subject or
// the resources, add requests, move, create or restore a course have no
// work here yet: after their right they answer "genre saisie non autorisé".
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
