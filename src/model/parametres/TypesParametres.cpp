/*
 * Gives the display texts of the grid label kinds and currencies, and normalises calling codes.
 * The texts are resource strings, and a value outside its enumeration ends in an empty text.
 */
#include "model/parametres/TypesParametres.h"

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The first two arguments form the accessor's name, here TypesParametres_RS_GenreHoraire().
KS_CHAINE_RESSOURCE(TypesParametres, GenreHoraire, "Horaires")
KS_CHAINE_RESSOURCE(TypesParametres, GenreSequence, "Séquence")
KS_CHAINE_RESSOURCE(TypesParametres, DeviseEuro, "€")
KS_CHAINE_RESSOURCE(TypesParametres, DeviseDollar, "$")
KS_CHAINE_RESSOURCE(TypesParametres, DeviseLivreSterling, "£")
KS_CHAINE_RESSOURCE(TypesParametres, DeviseEuroEnLettres, "euro")
KS_CHAINE_RESSOURCE(TypesParametres, DeviseEuroEnLettresPluriel, "euros")
KS_CHAINE_RESSOURCE(TypesParametres, DeviseFrancSuisse, "CHF")

QString GenreLibelleGrilleEnTexte(TypeGenreLibelleGrille AGenre) {
  switch (AGenre) {
    case TypeGenreLibelleGrille::glg_Horaire: return TypesParametres_RS_GenreHoraire();
    case TypeGenreLibelleGrille::glg_Sequence: return TypesParametres_RS_GenreSequence();
  }
  return {};
}

QString LibelleDevise(TypeDevise ADevise) {
  switch (ADevise) {
    case TypeDevise::DCH_Euro: return TypesParametres_RS_DeviseEuro();
    case TypeDevise::DCH_Dollar: return TypesParametres_RS_DeviseDollar();
    case TypeDevise::DCH_LivreSterling: return TypesParametres_RS_DeviseLivreSterling();
    case TypeDevise::DCH_EuroEnLettres: return TypesParametres_RS_DeviseEuroEnLettres();
    case TypeDevise::DCH_FrancSuisse: return TypesParametres_RS_DeviseFrancSuisse();
  }
  // Reached only by a byte that names no currency, since each enumerator returns above.
  return {};
}

QString LibelleDevisePluriel(TypeDevise ADevise) {
  // Only the currency in letters changes in the plural; the others, and unknown bytes, take the
  // result of LibelleDevise.
  if (ADevise == TypeDevise::DCH_EuroEnLettres) return TypesParametres_RS_DeviseEuroEnLettresPluriel();
  return LibelleDevise(ADevise);
}

QString NormaliserIndicatif(const QString& AIndicatif) {
  QString indicatif = Trim(AIndicatif);
  // Trimming comes first so that a "+" behind blanks is found at the start. Blanks after the "+"
  // stay: "+ 33" gives " 33".
  if (indicatif.startsWith(QLatin1Char('+'))) indicatif.remove(0, 1);
  return indicatif;
}

}  // namespace ks
