// The enumerations of room reservation requests, and the identifier texts
// that the SQL export writes for their values ("ddrProfesseur",
// "tdrDemandeAttente", ...): the texts are the values' declared names, so
// they cannot drift from the enumerations.
//
// Threads: values only.
#pragma once

#include <QString>
#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/conteneurs/TextesEnum.h"

namespace ks {

// Who asks for or handles a request: a teacher (a resource) or a user of
// the planning (a user copy); the kind of two references by kind.
enum class TypeDemandeurDemandeReservation : uint8_t { ddrProfesseur, ddrUtilisateur };
KS_TYPE_ENUM(TypeDemandeurDemandeReservation, ddrProfesseur, ddrUtilisateur)

// The state of a request.
enum class TypeEtatDemandeReservation : uint8_t {
  tdrDemandeAttente,  // waiting for an answer
  tdrDemandeAnnulee,
  tdrDemandeValidee,
  tdrDemandeRefusee
};
KS_TYPE_ENUM(TypeEtatDemandeReservation, tdrDemandeAttente, tdrDemandeAnnulee, tdrDemandeValidee, tdrDemandeRefusee)

// How the request stood when made: the rooms asked for were free, or not.
enum class TypeEtatLorsDemande : uint8_t { eld_Libre, eld_Problemes };
KS_TYPE_ENUM(TypeEtatLorsDemande, eld_Libre, eld_Problemes)

// The state of one room named by a request.
enum class TypeEtatRessourceDemande : uint8_t { erd_InitialLibre, erd_InitialProblemes, erd_Affectes };
KS_TYPE_ENUM(TypeEtatRessourceDemande, erd_InitialLibre, erd_InitialProblemes, erd_Affectes)

// The identifier of the value ("ddrProfesseur", ...); empty outside the enumeration.
inline QString DemandeurDemandeReservationEnChaine(TypeDemandeurDemandeReservation AValeur) {
  return IdentifiantEnum(AValeur);
}
inline QString EtatDemandeReservationEnChaine(TypeEtatDemandeReservation AValeur) { return IdentifiantEnum(AValeur); }
inline QString EtatLorsDemandeEnChaine(TypeEtatLorsDemande AValeur) { return IdentifiantEnum(AValeur); }
inline QString EtatRessourceDemandeEnChaine(TypeEtatRessourceDemande AValeur) { return IdentifiantEnum(AValeur); }

}  // namespace ks
