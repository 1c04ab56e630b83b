/*
 * Maps each rounding mode of a grading average to its label, through one resource accessor per
 * mode.
 */
#include "model/valeurs/TypeArrondiNote.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// Each line makes the accessor TypeArrondiNote_RS_ followed by the second argument; LibelleArrondi
// calls it by that name, so the two change together.
KS_CHAINE_RESSOURCE(TypeArrondiNote, PasDArrondi, "Pas d'arrondi")
KS_CHAINE_RESSOURCE(TypeArrondiNote, DemiPointSuperieur, "Demi point supérieur")
KS_CHAINE_RESSOURCE(TypeArrondiNote, PointSuperieur, "Point supérieur")
KS_CHAINE_RESSOURCE(TypeArrondiNote, DixiemePointSuperieur, "Dixième de point supérieur")
KS_CHAINE_RESSOURCE(TypeArrondiNote, DemiPointLePlusProche, "Demi point le plus proche")
KS_CHAINE_RESSOURCE(TypeArrondiNote, PointLePlusProche, "Point le plus proche")
KS_CHAINE_RESSOURCE(TypeArrondiNote, DixiemePointLePlusProche, "Dixième de point le plus proche")

QString LibelleArrondi(TypeArrondiNote AArrondi) {
  // There is no default branch, so that a compiler warning on enum switches can point at a mode
  // added without a label.
  switch (AArrondi) {
    case TypeArrondiNote::PasDArrondi: return TypeArrondiNote_RS_PasDArrondi();
    case TypeArrondiNote::DemiPointSuperieur: return TypeArrondiNote_RS_DemiPointSuperieur();
    case TypeArrondiNote::PointSuperieur: return TypeArrondiNote_RS_PointSuperieur();
    case TypeArrondiNote::DixiemePointSuperieur: return TypeArrondiNote_RS_DixiemePointSuperieur();
    case TypeArrondiNote::DemiPointLePlusProche: return TypeArrondiNote_RS_DemiPointLePlusProche();
    case TypeArrondiNote::PointLePlusProche: return TypeArrondiNote_RS_PointLePlusProche();
    case TypeArrondiNote::DixiemePointLePlusProche: return TypeArrondiNote_RS_DixiemePointLePlusProche();
  }
  // Reached by a byte cast to the enum that matches none of its modes.
  return QString();
}

}  // namespace ks
