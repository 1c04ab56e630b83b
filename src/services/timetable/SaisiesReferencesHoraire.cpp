/*
 * Guards that return silently on acceptable input and otherwise leave by an exception, so callers
 * have no status to test.
 */
#include "services/timetable/SaisiesReferencesHoraire.h"

#include <cmath>

#include "database/resultats/ResultatsOperations.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

void LeverContexteIncorrectHoraire() { Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher(); }

void VerifierLibelleSaisi(const QString& ALibelle) {
  if (ALibelle.isEmpty()) LeverContexteIncorrectHoraire();
  VerifierTexteSaisi(ALibelle);
}

void VerifierTexteSaisi(const QString& ATexte) {
  // QString::size counts UTF-16 units, so a character outside the basic plane uses two of the 255.
  if (ATexte.size() > cLongueurMaxTexteHoraire) LeverContexteIncorrectHoraire();
}

void VerifierCouleurSaisie(TColor ACouleur) {
  if (ACouleur < 0 || ACouleur > 0xFFFFFF) TServiceReglagesKS::LeverHorsLimites();
}

void VerifierDatesSaisies(TDateTime ADebut, TDateTime AFin) {
  // NaN compares false with everything, so the order test alone would let it through; equal dates
  // pass.
  if (!std::isfinite(double(ADebut)) || !std::isfinite(double(AFin)) || AFin < ADebut) LeverContexteIncorrectHoraire();
}

void LeverSiErreurHoraire(const Ptr<IResultat>& AResultat) {
  if (AResultat && AResultat->EstErreur()) AResultat->CreerException()->Declencher();
}

}  // namespace ks
