// The placement engine's program-wide state: the placement nesting level
// (a course operation under way holds compaction back until the outermost
// one ends) and the coefficients that weigh each kind of place value into
// the estimate of a place. Both are program-wide by design: nested
// operations of several services share the level, and the coefficients set
// by the last evaluation of places stay until the next one.
//
// One object holds them (EtatMoteurPlacement()); tests put it back as the
// program starts with Reinitialiser.
//
// Threads: the main thread only, like every operation of the engine.
#pragma once

#include <array>
#include <cstdint>

#include "core/objects/Objet.h"

namespace ks {

// The kinds of place value; the last row is the weighted estimate of the others.
enum class TypeGenreValPlace : uint8_t {
  GVP_VoeuxRessource,
  GVP_VoeuxCours,
  GVP_IndisposDuresRessource,
  GVP_IndisposDuresCours,
  GVP_NbTDMemeDuree,
  GVP_RepulsionMatiere,
  GVP_AncienneValeurEvalRess,
  GVP_EstimationAncienneValeur
};
inline constexpr int32_t cNombreGenresValPlace = 8;

class TEtatMoteurPlacement : public TObject {
  KS_CLASSE_DECLAREE(TEtatMoteurPlacement, TObject)
 public:
  // The coefficients the program starts with: course wish 50, resource wish
  // 15, TD count 500, subject repulsion -10.
  static constexpr int32_t cCoefVoeuCoursInitial = 50;
  static constexpr int32_t cCoefVoeuRessourceInitial = 15;
  static constexpr int32_t cCoefTDInitial = 500;
  static constexpr int32_t cCoefRepulsionMatiereInitial = -10;

  TEtatMoteurPlacement() { Reinitialiser(); }

  // The level goes up by one; down by one, never below 0.
  void IncrementerNiveauPlacement() { ++FNiveauPlacement; }
  void DecrementerNiveauPlacement() {
    if (FNiveauPlacement > 0) --FNiveauPlacement;
  }
  // An operation of placement is under way (the level is above 0).
  bool PlacementEnCours() const { return FNiveauPlacement > 0; }
  int32_t NiveauPlacement() const { return FNiveauPlacement; }

  // Every coefficient to 0, then the old resource value 1 and the four given.
  void DeclarerCoefs(int32_t ACoefVoeuCours, int32_t ACoefVoeuRessource, int32_t ACoefTD,
                     int32_t ACoefRepulsionMatiere);
  int32_t Coefficient(TypeGenreValPlace AGenre) const { return FCoefficients[std::size_t(AGenre)]; }
  const std::array<int32_t, cNombreGenresValPlace>& Coefficients() const { return FCoefficients; }

  // As the program starts: level 0, the initial coefficients.
  void Reinitialiser();

 private:
  int32_t FNiveauPlacement = 0;
  std::array<int32_t, cNombreGenresValPlace> FCoefficients{};
};

// The engine's state.
TEtatMoteurPlacement& EtatMoteurPlacement();

// Raises the placement level for its lifetime (an operation that may throw
// lowers it again on the way out).
class TNiveauPlacementEleve {
 public:
  TNiveauPlacementEleve() { EtatMoteurPlacement().IncrementerNiveauPlacement(); }
  ~TNiveauPlacementEleve() { EtatMoteurPlacement().DecrementerNiveauPlacement(); }
  TNiveauPlacementEleve(const TNiveauPlacementEleve&) = delete;
  TNiveauPlacementEleve& operator=(const TNiveauPlacementEleve&) = delete;
};

}  // namespace ks
