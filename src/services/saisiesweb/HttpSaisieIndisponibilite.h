// The unavailability and wish entries of the web spaces, on the week grid
// (THttpSaisieIndisponibilitesEnGrille): the resource is the teacher making
// the entry, or from the administrative space the searched teacher,
// promotion, room, TD or option. The weeks are "domaine" minus the weeks
// the user may not change yet (LimiterSaisieIndisponibilites, from the
// week of the entry's date) and the locked weeks; the places are four sets
// of the week grid (day index x places per day + place of the day), each
// turned into runs within a day (PlagesDeCases) and applied in the order
// DispoSupp, VoeuSupp, VoeuAjout, DispoAjout.
//
// Bad input (a set missing, unreadable or past the week's places) is
// refused before any call. A failing call refuses the whole entry with its
// text in "Messages_Erreur": the entry's transaction is rolled back, so the
// removals are never kept without the additions they make room for.
//
// Threads: the main thread. Ownership: made once with the entry service.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tables/GenreDisponibilite.h"
#include "services/saisiesweb/HttpSaisie.h"

namespace ks {

class TParametresHttpSaisie;
class TypeEnsembleCardinal;

class THttpSaisieIndisponibilitesEnGrille : public THttpSaisie {
  KS_CLASSE_DECLAREE(THttpSaisieIndisponibilitesEnGrille, THttpSaisie)
 public:
  // A run of places within one day.
  struct TypePlageDispo {
    int32_t Jour = 0, PlaceJourDebut = 0, PlaceJourFin = 0;
    friend bool operator==(const TypePlageDispo&, const TypePlageDispo&) = default;
  };

  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override;

  // The runs of ACases, day 0 to 6 then place by place; members past day 6
  // (or any when APlacesParJour is not positive) give none.
  static std::vector<TypePlageDispo> PlagesDeCases(const TypeEnsembleCardinal& ACases, int32_t APlacesParJour);

 protected:
  // One call of the resource service (AAjout: AjouterUneDisponibilite, else
  // EnleverUneDisponibilite) on the days ADebut.Jour with its places; true
  // when it succeeded (no exception, no error result).
  virtual bool Modifier(bool AAjout, uint32_t ARessource, TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                        const TypePlageDispo& APlage);
};

}  // namespace ks
