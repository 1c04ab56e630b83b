/*
 * Fixes which constraint generators run for a course and runs them against an evaluation context.
 * Two constant tables hold pointers to generator objects, and callers receive them as spans, so
 * nothing is copied and the order of the tables is what the caller sees. GenererContraintes walks
 * such a span, calls the generators one after the other and gathers their constraints in a single
 * list, which the caller then owns.
 */
#include "placement/catalogue/Catalogue.h"

#include <array>
#include <memory>
#include <utility>

#include "placement/catalogue/ContraintesAnnee.h"
#include "placement/catalogue/ContraintesIndispos.h"
#include "placement/catalogue/ContraintesJournee.h"
#include "placement/catalogue/ContraintesMatieres.h"
#include "placement/catalogue/ContraintesSites.h"

namespace ks {

namespace {

// The size is part of the type. An extra entry without a larger size does not compile, but a
// removed entry without a smaller size leaves a null pointer at the end, which GenererContraintes
// would dereference.
const std::array<TMetaContrainteClass, 20> cGenerateursCours{&TMetaContrainteSuperposition,
                                                             &TMetaContraintePicOccupation,
                                                             &TMetaContrainteIndispo,
                                                             &TMetaContrainteJourFerie,
                                                             &TMetaContrainteDemiPension,
                                                             &TMetaContrainteMaxHoraireSemaineMatiere,
                                                             &TMetaContrainteMaxHoraireJourMatiere,
                                                             &TMetaContrainteIncompatibiliteMatiere,
                                                             &TMetaContrainteMaxHoraireSemaineRessource,
                                                             &TMetaContrainteMaxHoraireJourRessource,
                                                             &TMetaContrainteSiteTrajet,
                                                             &TMetaContrainteSiteTrajetLong,
                                                             &TMetaContrainteSitePauses,
                                                             &TMetaContrainteSiteNbChangements,
                                                             &TMetaContrainteValeurPlace,
                                                             &TMetaContrainteSuperposerTD,
                                                             &TMetaContrainteMaxPresenceAnnuelle,
                                                             &TMetaContrainteDJT,
                                                             &TMetaContrainteEspacementCours,
                                                             &TMetaContrainteRecreation};
const std::array<TMetaContrainteClass, 2> cGenerateursSuperposition{&TMetaContrainteSuperposition,
                                                                    &TMetaContraintePicOccupation};

}  // namespace

std::span<const TMetaContrainteClass> GenerateursCours() { return cGenerateursCours; }

std::span<const TMetaContrainteClass> GenerateursSuperposition() { return cGenerateursSuperposition; }

// The order of the generators becomes the order of the list, and an empty span gives an empty
// list.
TypeListeContraintes GenererContraintes(std::span<const TMetaContrainteClass> AGenerateurs, TContexteEval& AContexte) {
  TypeListeContraintes liste;
  for (TMetaContrainteClass generateur : AGenerateurs) {
    TypeListeContraintes contraintes = generateur->GenererContraintes(AContexte);
    // Ownership moves constraint by constraint, so the temporary list holds only emptied pointers
    // when it is destroyed.
    for (std::unique_ptr<TContrainte>& c : contraintes) AjouterContrainteALaListe(std::move(c), liste);
  }
  return liste;
}

}  // namespace ks
