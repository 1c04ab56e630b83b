/*
 * Turns sets of symptoms and causes into 32-bit masks and derives from them the category of a week
 * and whether a cause is tolerated or blocking. Three constant masks hold the rules, and the
 * category tests them from worst to best. Symptoms and causes share the same values, so one
 * tolerated mask serves both.
 */
#include "placement/diagnostics/Symptomes.h"

#include <cassert>
#include <cstring>

namespace ks {

namespace {

// The value must be below 32, or the shift is undefined. Callers pass known enumerators.
constexpr uint32_t BitSymptome(TypeSymptome ASymptome) { return uint32_t(1) << uint8_t(ASymptome); }

constexpr uint32_t MasqueSymptomesDe(std::initializer_list<TypeSymptome> ASymptomes) {
  uint32_t m = 0;
  for (TypeSymptome s : ASymptomes) m |= BitSymptome(s);
  return m;
}

constexpr uint32_t MasqueNonForcableCours() {
  using enum TypeSymptome;
  return MasqueSymptomesDe({_DOccupeVerrouille, _DOccupeProtege, _DGroupeSature});
}
// Overlaps the non-forcable mask. The overlap matters for the soft lock, which reaches this mask
// only in automatic placement.
constexpr uint32_t MasqueOccupeCours() {
  using enum TypeSymptome;
  return MasqueSymptomesDe({_DOccupe, _DOccupeVerrouille, _DOccupeVerrouilleSouple, _DOccupeProtege, _DGroupeSature,
                            _DEspacementCours, _DIndispoRessource, _DDemiPension, _DHorsGrille,
                            _DSitesHeureTransition, _DSitesDureeTrajet, _DSitesNbTransitions});
}
constexpr uint32_t MasqueTolereCours() {
  using enum TypeSymptome;
  return MasqueSymptomesDe({_DIndispoCours, _DMatieresIncompatibles, _DMaxHeureJourMatiere, _DMaxHeureHebdoMatiere,
                            _DMaxHeureJourRessource, _DMaxHeureHebdoRessource, _DMaxJoursAnnuelsRessource,
                            _DMaxJoursTravailles, _DMaxDemiJoursTravailles, _DPauses});
}

}  // namespace

void InclureSymptome(TypeSymptomes& ASymptomes, TypeSymptome ASymptome) {
  assert(SymptomeValide(ASymptome) && "a symptom outside the 26");
  // Tested again because assert vanishes when NDEBUG is defined.
  if (SymptomeValide(ASymptome)) ASymptomes.Inclure(ASymptome);
}

void InclureDiagnostic(TypeDiagnostics& ACauses, TypeDiagnostic ACause) {
  assert(DiagnosticValide(ACause) && "a cause outside the 26");
  if (DiagnosticValide(ACause)) ACauses.Inclure(ACause);
}

uint32_t MasqueSymptomes(const TypeSymptomes& ASymptomes) {
  uint32_t m = 0;
  // Copies the set's first four bytes. Bit n matches value n when the lowest byte comes first.
  std::memcpy(&m, ASymptomes.Octets(), sizeof(m));
  return m;
}

uint32_t MasqueDiagnostics(const TypeDiagnostics& ACauses) {
  uint32_t m = 0;
  std::memcpy(&m, ACauses.Octets(), sizeof(m));
  return m;
}

TypeSymptomes SymptomesDeMasque(uint32_t AMasque) {
  TypeSymptomes s;
  // (1 << 26) - 1 = 0x3FFFFFF clears bits 26 to 31, so equal sets have equal masks.
  AMasque &= (uint32_t(1) << cNombreSymptomes) - 1;
  std::memcpy(s.Octets(), &AMasque, sizeof(AMasque));
  return s;
}

TypeDiagnostics DiagnosticsDeMasque(uint32_t AMasque) {
  TypeDiagnostics d;
  AMasque &= (uint32_t(1) << cNombreSymptomes) - 1;
  std::memcpy(d.Octets(), &AMasque, sizeof(AMasque));
  return d;
}

TypeDiagnostic SymptomeEnDiagnostic(TypeSymptome ASymptome) {
  return SymptomeValide(ASymptome) ? TypeDiagnostic(uint8_t(ASymptome)) : TypeDiagnostic::DAucune;
}

TypeCategorieSymptome CategoriserSymptomesCours(const TypeSymptomes& ASymptomes, bool APourPlacementManuel) {
  const uint32_t m = MasqueSymptomes(ASymptomes);
  const uint32_t nonForcable = MasqueNonForcableCours() | (APourPlacementManuel ? BitSymptome(TypeSymptome::_DOccupeVerrouilleSouple) : 0);
  // The order decides the result: a holiday with a group that is full returns 4 here and never
  // reaches the holiday test.
  if (m & nonForcable) return cCategorieNonForcable;
  if (m & BitSymptome(TypeSymptome::_DJourFerie)) return cCategorieFerie;
  if (m & MasqueOccupeCours()) return cCategorieOccupe;
  if (m & MasqueTolereCours()) return cCategorieTolere;
  return cCategorieLibre;
}

bool CauseToleree(TypeDiagnostic ACause) {
  // The range test comes first so that the shift stays below 32.
  return DiagnosticValide(ACause) && (MasqueTolereCours() & (uint32_t(1) << uint8_t(ACause))) != 0;
}

bool CauseBloquante(TypeDiagnostic ACause) {
  using enum TypeDiagnostic;
  // Defined by exclusion, so a new cause would block until it is listed here or tolerated.
  return DiagnosticValide(ACause) && ACause != DAucune && ACause != DVoeuCours && ACause != DVoeuRessource &&
         ACause != DJourFerie && !CauseToleree(ACause);
}

QString TexteSymptomes(const TypeSymptomes& ASymptomes) {
  // Names are looked up by value, so the list must follow the order of the enum.
  const QStringList& noms = TypeInfo<TypeSymptome>()->NomsEnum;
  QString texte = QStringLiteral("[");
  bool premier = true;
  for (int32_t v = 0; v < cNombreSymptomes; ++v) {
    if (!ASymptomes.Contient(TypeSymptome(v))) continue;
    if (!premier) texte += QLatin1Char(',');
    texte += noms.value(v);
    premier = false;
  }
  texte += QLatin1Char(']');
  return texte;
}

}  // namespace ks
