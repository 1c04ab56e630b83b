// Colour sets: the eight tints a skinned window is drawn in, lightest first,
// and the 22 sets built into the program.
//
// "Olive" is the reference set: the skin's pictures and the program's images
// are drawn in it, and every recolouring starts from it. "Souris" is the set
// of controls before they have skin data, and the fallback of a position out
// of range. The names are texts of the program's language, except "Dauphin",
// which is the same in every language.
//
// Threads: values only.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "impression/moteur/Couleurs.h"

namespace ks {

// The tints a control asks for by role (CouleurLegere2 has no flag).
enum class TypeEnumFlagCouleurs : uint8_t { fcLight, fcLegere, fcClaire, fcMoyen1, fcMoyen2, fcFoncee, fcSombre };

struct TJeuxCouleurs {
  TColor CouleurLight = 0;    // window backgrounds
  TColor CouleurLegere = 0;
  TColor CouleurLegere2 = 0;  // never remapped in pictures
  TColor CouleurClaire = 0;
  TColor CouleurMoyen1 = 0;
  TColor CouleurMoyen2 = 0;
  TColor CouleurFoncee = 0;   // title bars, selections
  TColor CouleurSombre = 0;
  QString Nom;

  TColor GetCouleur(TypeEnumFlagCouleurs AFlag) const;
  // Every tint but CouleurLegere2 is 0 (the name does not count).
  bool EstVide() const;

  friend bool operator==(const TJeuxCouleurs&, const TJeuxCouleurs&) = default;
};

// The 22 built-in sets, in the order the skin manager adds them.
std::vector<TJeuxCouleurs> JeuxCouleursIntegres();
// The reference set "Olive", the set "Souris" and the set "Caramel".
TJeuxCouleurs JeuCouleursReference();
TJeuxCouleurs JeuCouleursSouris();
TJeuxCouleurs JeuCouleursCaramel();

}  // namespace ks
