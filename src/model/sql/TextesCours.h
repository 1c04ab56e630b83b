// The enumerations that the course, course-model, course-curriculum and
// staff tables write into their export columns, with their texts, and the
// two routines on course states.
//
// The fixed texts are the identifiers of the values (one declaration each,
// KS_TYPE_ENUM), except "Toujours posé"; the texts of the desk spaces and of
// the kinds of staff are resource texts. A value outside its enumeration
// gives an empty text.
//
// Threads: static operations, no state.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeEtatCours : uint8_t { EnEchec, Impose, TjsPose, Pose, APoser, NonPlacable };
KS_TYPE_ENUM(TypeEtatCours, EnEchec, Impose, TjsPose, Pose, APoser, NonPlacable)

// The course states of the stored format before 10.0.0.
enum class TypeEtatCoursAvant_10_0_0 : uint8_t { EnEchec_, Impose_, Pose_, APoser_, NonPlacable_ };

enum class TypeGenreFractionnement : uint8_t { NonFractionnable, SansSuperposition, Superposable };
KS_TYPE_ENUM(TypeGenreFractionnement, NonFractionnable, SansSuperposition, Superposable)

enum class TypeParenteCours : uint8_t { CoursPere, CoursFils, CoursSimple };
KS_TYPE_ENUM(TypeParenteCours, CoursPere, CoursFils, CoursSimple)

enum class TypeStatusExportationVelmara : uint8_t {
  SPN_ExporterNotation,
  SPN_ExporterZOL,
  SPN_NonExporte,
  SPN_ExporterSeulementNotation
};
KS_TYPE_ENUM(TypeStatusExportationVelmara, SPN_ExporterNotation, SPN_ExporterZOL, SPN_NonExporte,
             SPN_ExporterSeulementNotation)

enum class TypeGenreCompactabilite : uint8_t { NonIdentique, NonCompactable, NonEvaluable };
KS_TYPE_ENUM(TypeGenreCompactabilite, NonIdentique, NonCompactable, NonEvaluable)
using TypeEnsembleGenresCompactabilite = TSet<TypeGenreCompactabilite, 0, 2>;
using TypeEnsembleCompactabilite = TypeEnsembleGenresCompactabilite;  // the compaction properties of a course

enum class TypeGenreModifiant : uint8_t { dmUtilisateur, dmRessource };
KS_TYPE_ENUM(TypeGenreModifiant, dmUtilisateur, dmRessource)

enum class TypeGenreApport : uint8_t { ApportCursus, ApportModule };
KS_TYPE_ENUM(TypeGenreApport, ApportCursus, ApportModule)

// Whether a subject a curriculum brings must be taken; its texts are "Obligatoire" and "AuChoix".
enum class TypeNatureApport : uint8_t { NA_Obligatoire, NA_AuChoix };
KS_TYPE_ENUM(TypeNatureApport, NA_Obligatoire, NA_AuChoix)

enum class TypeEspaceDuruvOvo : uint8_t { EPN_Aucun, EPN_Secretariat, EPN_Appariteur };
KS_TYPE_ENUM(TypeEspaceDuruvOvo, EPN_Aucun, EPN_Secretariat, EPN_Appariteur)

enum class TypeGenrePersonnel : uint8_t { GP_Appariteur, GP_CopieUtilisateur };
KS_TYPE_ENUM(TypeGenrePersonnel, GP_Appariteur, GP_CopieUtilisateur)

enum class TypeRaisonEchec : uint8_t {
  Indetermine,
  AucuneSolution,
  TropDIndisponibilites,
  PasAssezPlacesDisponibles,
  DebordementMHH,
  DebordementMHJ,
  DebordementMMH,
  DebordementMMJ,
  TropDeCoursMemeMatiere
};
KS_TYPE_ENUM(TypeRaisonEchec, Indetermine, AucuneSolution, TropDIndisponibilites, PasAssezPlacesDisponibles,
             DebordementMHH, DebordementMHJ, DebordementMMH, DebordementMMJ, TropDeCoursMemeMatiere)

// The resource texts of the desk spaces and of the kinds of staff.
KS_CHAINE_RESSOURCE_EXTERNE(TextesCours, EspaceSecretariat)  // "Secrétariat"
KS_CHAINE_RESSOURCE_EXTERNE(TextesCours, Appariteur)         // "Appariteur"
KS_CHAINE_RESSOURCE_EXTERNE(TextesCours, Utilisateur)        // "Utilisateur"

QString EtatCoursEnChaine(TypeEtatCours AEtat);
QString GenreFractionnementEnChaine(TypeGenreFractionnement AGenre);
QString ParenteCoursEnChaine(TypeParenteCours AParente);
QString StatusExportationVelmaraEnChaine(TypeStatusExportationVelmara AStatus);
QString GenreCompactabiliteEnChaine(TypeGenreCompactabilite AGenre);
QString GenreModifiantEnChaine(TypeGenreModifiant AGenre);
QString GenreApportEnChaine(TypeGenreApport AGenre);
QString NatureApportEnChaine(TypeNatureApport ANature);
QString EspaceDuruvOvoEnChaine(TypeEspaceDuruvOvo AEspace);
QString GenrePersonnelEnChaine(TypeGenrePersonnel AGenre);
QString RaisonEchecEnChaine(TypeRaisonEchec ARaison);
// The texts of the members in value order, joined by ", ".
QString EnsembleGenresCompactabiliteEnChaine(const TypeEnsembleGenresCompactabilite& AGenres);

// Of two states, the one of higher rank (EnEchec 6, APoser 5, Pose 4,
// TjsPose 3, Impose 2, NonPlacable 1); B on equal ranks.
TypeEtatCours EtatCoursPrioritaire(TypeEtatCours A, TypeEtatCours B);
// A state of the stored format before 10.0.0; anything unknown is NonPlacable.
TypeEtatCours EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0 AEtat);

}  // namespace ks
