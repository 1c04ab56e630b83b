/*
 * Turns family kinds into display labels or identifiers, and resource genres into their extended
 * kinds. Labels come from the resource texts through a switch, while identifiers are looked up by
 * ordinal in the enumeration's type description, after a range check. The text of a set is built
 * from the identifiers of its members. Nothing is stored between calls, and an unknown value gives
 * an empty text or InvalideEx rather than an error.
 */
#include "model/tables/TextesGenres.h"

#include <QStringList>

#include "core/objects/ChainesRessources.h"

namespace ks {

// Each line defines the text that GenreFamillesEnLibelle calls under the name TextesGenres_RS_
// followed by the second argument. The wording may differ from the identifier: GFClasses reads
// "Promotions".
KS_CHAINE_RESSOURCE(TextesGenres, GFMatieres, "Matières")
KS_CHAINE_RESSOURCE(TextesGenres, GFProfesseurs, "Enseignants")
KS_CHAINE_RESSOURCE(TextesGenres, GFClasses, "Promotions")
KS_CHAINE_RESSOURCE(TextesGenres, GFEleves, "Étudiants")
KS_CHAINE_RESSOURCE(TextesGenres, GFSalles, "Salles")
KS_CHAINE_RESSOURCE(TextesGenres, GFCursus, "Cursus")
KS_CHAINE_RESSOURCE(TextesGenres, GFModules, "Modules")
KS_CHAINE_RESSOURCE(TextesGenres, GFCours, "Cours")
KS_CHAINE_RESSOURCE(TextesGenres, GFEntreprises, "Entreprises")
KS_CHAINE_RESSOURCE(TextesGenres, GFMaitresDeStage, "Maîtres de stage")
KS_CHAINE_RESSOURCE(TextesGenres, GFPeriodesNotation, "Périodes de notation")
KS_CHAINE_RESSOURCE(TextesGenres, GFPanneauLumineux, "Panneaux lumineux")
KS_CHAINE_RESSOURCE(TextesGenres, GFCalendriersNotation, "Calendriers de notation")
KS_CHAINE_RESSOURCE(TextesGenres, GFCalendriers, "Calendriers")

namespace {
bool EstGenreFamillesConnu(TypeGenreFamilles AGenre) {
  // The unsigned cast rules out negative values, so one upper bound is enough. It relies on
  // GF_Calendriers being the last value: a kind added after it would be treated as unknown here
  // and left out of the loop over sets below.
  return uint8_t(AGenre) <= uint8_t(TypeGenreFamilles::GF_Calendriers);
}
}  // namespace

QString GenreFamillesEnLibelle(TypeGenreFamilles AGenre) {
  using enum TypeGenreFamilles;
  // There is no default case, which lets a compiler warn when a new kind has no label.
  switch (AGenre) {
    case GF_Matieres: return TextesGenres_RS_GFMatieres();
    case GF_Professeurs: return TextesGenres_RS_GFProfesseurs();
    case GF_Classes: return TextesGenres_RS_GFClasses();
    case GF_Eleves: return TextesGenres_RS_GFEleves();
    case GF_Salles: return TextesGenres_RS_GFSalles();
    case GF_Cursus: return TextesGenres_RS_GFCursus();
    case GF_Modules: return TextesGenres_RS_GFModules();
    case GF_Cours: return TextesGenres_RS_GFCours();
    case GF_Entreprises: return TextesGenres_RS_GFEntreprises();
    case GF_MaitresDeStage: return TextesGenres_RS_GFMaitresDeStage();
    case GF_PeriodesNotation: return TextesGenres_RS_GFPeriodesNotation();
    case GF_PanneauLumineux: return TextesGenres_RS_GFPanneauLumineux();
    case GF_CalendriersNotation: return TextesGenres_RS_GFCalendriersNotation();
    case GF_Calendriers: return TextesGenres_RS_GFCalendriers();
  }
  // Reached by a value cast from a number that names no kind, such as 14.
  return QString();
}

QString GenreFamillesEnChaine(TypeGenreFamilles AGenre) {
  // The test must precede the lookup, because the ordinal is used directly as an index into the
  // names.
  if (!EstGenreFamillesConnu(AGenre)) return QString();
  return TypeInfo<TypeGenreFamilles>()->NomsEnum[int(AGenre)];
}

QString EnsembleGenresFamillesEnChaine(const TypeGenresFamilles& AGenres) {
  QStringList noms;
  // Walking the ordinals from 0 makes the order of the text independent of how the set was filled:
  // {GF_Cours, GF_Matieres} gives "GF_Matieres, GF_Cours".
  for (int g = 0; g <= int(TypeGenreFamilles::GF_Calendriers); ++g)
    if (AGenres.Contient(TypeGenreFamilles(g))) noms.append(GenreFamillesEnChaine(TypeGenreFamilles(g)));
  // The join puts the separator between names only, so one member has no comma and no member gives
  // an empty text.
  return noms.join(QStringLiteral(", "));
}

TypeGenreRessourceEx GenreRessourceEnGenreRessourceEx(TypeGenreRessource AGenre) {
  // The mask clears bit 7 before the comparison: 0x85 becomes 5 and is read as Salle, 0x80 becomes
  // 0 and is read as Professeur.
  switch (TypeGenreRessource(uint8_t(AGenre) & 0x7F)) {
    case TypeGenreRessource::Professeur: return TypeGenreRessourceEx::ProfesseurEx;
    case TypeGenreRessource::Groupe: return TypeGenreRessourceEx::GroupeEx;
    case TypeGenreRessource::Classe: return TypeGenreRessourceEx::ClasseEx;
    // Two genres share one extended kind, so the conversion cannot be reversed from PartieEx
    // alone.
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option: return TypeGenreRessourceEx::PartieEx;
    case TypeGenreRessource::Salle: return TypeGenreRessourceEx::SalleEx;
  }
  // Masked values without a case end here, for example 6 or 0x7F.
  return TypeGenreRessourceEx::InvalideEx;
}

}  // namespace ks
