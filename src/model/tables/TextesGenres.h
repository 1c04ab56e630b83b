// The texts of the kinds of family elements, and the extended resource kind
// of a resource genre. The identifiers written by GenreFamillesEnChaine come
// from the enumeration's own description, so they cannot drift from it; the
// labels are the program's texts.
//
// Threads: pure functions.
#pragma once

#include <QString>

#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/GenreFamilles.h"

namespace ks {

// The display name of a family kind ("Matières" ... "Calendriers"); empty
// for any other value.
QString GenreFamillesEnLibelle(TypeGenreFamilles AGenre);
// The identifier of the value ("GF_Matieres" ... "GF_Calendriers"); empty
// for any other value.
QString GenreFamillesEnChaine(TypeGenreFamilles AGenre);
// The identifiers of the members, in value order, joined by ", "; empty for
// the empty set.
QString EnsembleGenresFamillesEnChaine(const TypeGenresFamilles& AGenres);
// The extended kind of a resource genre, read without its bit 7: Professeur
// ProfesseurEx, Groupe GroupeEx, Classe ClasseEx, TD and Option PartieEx,
// Salle SalleEx; InvalideEx for any other value.
TypeGenreRessourceEx GenreRessourceEnGenreRessourceEx(TypeGenreRessource AGenre);

}  // namespace ks
