/*
 * Sets the engine's shared level and coefficients, and gives out the one object that holds them.
 */
#include "placement/moteur/EtatMoteur.h"

namespace ks {

void TEtatMoteurPlacement::DeclarerCoefs(int32_t ACoefVoeuCours, int32_t ACoefVoeuRessource, int32_t ACoefTD,
                                         int32_t ACoefRepulsionMatiere) {
  FCoefficients.fill(0);
  FCoefficients[std::size_t(TypeGenreValPlace::GVP_AncienneValeurEvalRess)] = 1;
  FCoefficients[std::size_t(TypeGenreValPlace::GVP_VoeuxCours)] = ACoefVoeuCours;
  FCoefficients[std::size_t(TypeGenreValPlace::GVP_VoeuxRessource)] = ACoefVoeuRessource;
  FCoefficients[std::size_t(TypeGenreValPlace::GVP_NbTDMemeDuree)] = ACoefTD;
  FCoefficients[std::size_t(TypeGenreValPlace::GVP_RepulsionMatiere)] = ACoefRepulsionMatiere;
}

void TEtatMoteurPlacement::Reinitialiser() {
  // Guards still alive are not counted: when they end later, their decrement stops at 0.
  FNiveauPlacement = 0;
  DeclarerCoefs(cCoefVoeuCoursInitial, cCoefVoeuRessourceInitial, cCoefTDInitial, cCoefRepulsionMatiereInitial);
}

TEtatMoteurPlacement& EtatMoteurPlacement() {
  // Built on the first call; its constructor runs Reinitialiser, so no caller sees unset
  // coefficients.
  static TEtatMoteurPlacement etat;
  return etat;
}

KS_CLASSE_DEFINIE(TEtatMoteurPlacement)

}  // namespace ks
