/*
 * Translates the application-state events to their path names and back; the way back searches
 * through the way out, so the two cannot disagree.
 */
#include "model/serveur/EtatApplication.h"

namespace ks {

QString NomEvenementEtatApplication(TypeRaccourciEvenementEtatApplication AEvenement) {
  switch (AEvenement) {
    case TypeRaccourciEvenementEtatApplication::ECA_Tous: return {};
    case TypeRaccourciEvenementEtatApplication::ECA_PurgeRepertoireSauvegarde: return cEvenementPurgeRepertoireSauvegarde;
    case TypeRaccourciEvenementEtatApplication::ECA_EchecArchivage: return cEvenementEchecArchivage;
    case TypeRaccourciEvenementEtatApplication::ECA_EchecSauvegarde: return cEvenementEchecSauvegarde;
  }
  // Reached only by a value that is no enumerator, such as one cast from a byte.
  return {};
}

bool EvenementEtatApplicationDeNom(const QString& ANom, TypeRaccourciEvenementEtatApplication& AEvenement) {
  // ECA_Tous is left out because its name is empty: an empty ANom must give false, with AEvenement
  // untouched.
  for (const auto e : {TypeRaccourciEvenementEtatApplication::ECA_PurgeRepertoireSauvegarde,
                       TypeRaccourciEvenementEtatApplication::ECA_EchecArchivage,
                       TypeRaccourciEvenementEtatApplication::ECA_EchecSauvegarde})
    if (ANom == NomEvenementEtatApplication(e)) {
      AEvenement = e;
      return true;
    }
  return false;
}

}  // namespace ks
