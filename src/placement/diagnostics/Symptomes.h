// The vocabulary of place diagnostics: the 26 symptoms that refuse or spoil
// a place, the causes the course service reports (the same 26 values, same
// order), and the category of a set of symptoms, a number from 0 (free) to
// 4 (not forcable) that orders the weeks of a place from best to worst.
//
// Sets of symptoms and of causes are 32-bit masks (bit n = value n); a set
// of categories is a 256-bit set. A symptom or cause outside its 26 values
// is a caller's fault: the adders below stop a debug build on it and leave
// the set as it was in a release build (nothing is written outside the
// mask).
//
// Threads: plain values.
#pragma once

#include <cstdint>

#include <QString>

#include "core/types/TypeInfo.h"
#include "model/interfaces/TypesServices.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {

inline constexpr int32_t cNombreSymptomes = 26;

// The categories in use; 255 stands for "not known yet".
inline constexpr TypeCategorieSymptome cCategorieLibre = 0;
inline constexpr TypeCategorieSymptome cCategorieTolere = 1;
inline constexpr TypeCategorieSymptome cCategorieOccupe = 2;
inline constexpr TypeCategorieSymptome cCategorieFerie = 3;
inline constexpr TypeCategorieSymptome cCategorieNonForcable = 4;
inline constexpr TypeCategorieSymptome cCategorieInconnue = 255;

// A set of categories, 0 to 255.
using TypeCategoriesSymptomes = TypeByteSet;

// The causes as the course service names them: the symptoms, same values.
enum class TypeDiagnostic : uint8_t {
  DAucune,
  DOccupe,
  DOccupeVerrouille,
  DOccupeVerrouilleSouple,
  DOccupeProtege,
  DGroupeSature,
  DEspacementCours,
  DIndispoCours,
  DIndispoRessource,
  DVoeuCours,
  DVoeuRessource,
  DMatieresIncompatibles,
  DMaxHeureJourMatiere,
  DMaxHeureHebdoMatiere,
  DDemiPension,
  DJourFerie,
  DMaxHeureJourRessource,
  DMaxHeureHebdoRessource,
  DHorsGrille,
  DSitesHeureTransition,
  DSitesDureeTrajet,
  DSitesNbTransitions,
  DMaxJoursAnnuelsRessource,
  DMaxJoursTravailles,
  DMaxDemiJoursTravailles,
  DPauses
};
KS_TYPE_ENUM(TypeDiagnostic, DAucune, DOccupe, DOccupeVerrouille, DOccupeVerrouilleSouple, DOccupeProtege,
             DGroupeSature, DEspacementCours, DIndispoCours, DIndispoRessource, DVoeuCours, DVoeuRessource,
             DMatieresIncompatibles, DMaxHeureJourMatiere, DMaxHeureHebdoMatiere, DDemiPension, DJourFerie,
             DMaxHeureJourRessource, DMaxHeureHebdoRessource, DHorsGrille, DSitesHeureTransition,
             DSitesDureeTrajet, DSitesNbTransitions, DMaxJoursAnnuelsRessource, DMaxJoursTravailles,
             DMaxDemiJoursTravailles, DPauses)

// A 32-bit mask: bit n is the cause of value n.
using TypeDiagnostics = TSet<TypeDiagnostic, 0, 25>;
static_assert(sizeof(TypeDiagnostics) == 4);

// Whether a diagnostic is about the course itself or one of its resources.
enum class TypeGenreDiagnostic : uint8_t { DiagnoPourCours, DiagnoPourRessource };
// Which weeks of a course a per-place answer keeps.
enum class TypeGenreDomaine : uint8_t { DToutDomaine, DHorsDomaineCours, DDomaineCours, DDomainePotentiel };

constexpr bool SymptomeValide(TypeSymptome ASymptome) { return uint8_t(ASymptome) < cNombreSymptomes; }
constexpr bool DiagnosticValide(TypeDiagnostic ACause) { return uint8_t(ACause) < cNombreSymptomes; }

// ASymptome added to ASymptomes; out of range: a debug build stops, a release build ignores it.
void InclureSymptome(TypeSymptomes& ASymptomes, TypeSymptome ASymptome);
void InclureDiagnostic(TypeDiagnostics& ACauses, TypeDiagnostic ACause);

// The 32-bit masks of the sets.
uint32_t MasqueSymptomes(const TypeSymptomes& ASymptomes);
uint32_t MasqueDiagnostics(const TypeDiagnostics& ACauses);
TypeSymptomes SymptomesDeMasque(uint32_t AMasque);
TypeDiagnostics DiagnosticsDeMasque(uint32_t AMasque);

// The cause of the same value; DAucune for a value outside the 26.
TypeDiagnostic SymptomeEnDiagnostic(TypeSymptome ASymptome);

// The category of a course's week with these symptoms (first rule that applies):
// 4 when it holds _DOccupeVerrouille, _DOccupeProtege or _DGroupeSature, or,
// for a manual placement, _DOccupeVerrouilleSouple; 3 with _DJourFerie; 2 with
// an occupation, spacing, resource unavailability, half-board, out of grid or
// site symptom; 1 with a tolerated limit (course unavailability, subjects,
// hourly maxima, days worked, breaks); 0 otherwise (none, or wishes only).
TypeCategorieSymptome CategoriserSymptomesCours(const TypeSymptomes& ASymptomes, bool APourPlacementManuel);

// A cause a course may exceed (the tolerated limits, category 1 as a symptom).
bool CauseToleree(TypeDiagnostic ACause);
// A cause that blocks the weeks: any but DAucune, the two wishes, the
// tolerated ones and DJourFerie.
bool CauseBloquante(TypeDiagnostic ACause);

// The symptoms of the set, by name in value order, comma-separated: "[_DOccupe,_DJourFerie]".
QString TexteSymptomes(const TypeSymptomes& ASymptomes);

}  // namespace ks
