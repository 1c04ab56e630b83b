// What the constraint tests of the catalogue share: a course's evaluation
// context over weeks 1 to 10 of the engine's test base, a fixed cousinage on
// the cousin's own weeks, and the symptoms a constraint diagnoses at a place.
// Only tests and benchmarks include this folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "model/testing/BaseRequetesTest.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/grilles/Grilles.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/MasterEssai.h"

namespace ks::test {

// The evaluation of course ACours for ADuree over weeks 1 to 10.
inline std::unique_ptr<TContexteEvalCours> ContexteEvalEssai(TBasePlacementTest& ABase, uint32_t ACours,
                                                            TypeHoraire ADuree) {
  return std::make_unique<TContexteEvalCours>(MasterEssai(ABase, SemainesDeA(1, 10)), ACours, ADuree);
}

// The fixed cousinage of ACousin (on its own weeks) through resource
// ARessource, for the first evaluated resource.
inline TCousinageKS* CousinFixeEssai(TBasePlacementTest& ABase, TContexteEvalCours& AContexte, uint32_t ARessource,
                                     uint32_t ACousin) {
  const auto& cousin = ABase->XiCours()->Lire(ACousin);
  return AContexte.CreerCousinage(*AContexte.RessourceEvalueeKS(0), *AContexte.GetRessourceKS(ARessource), 0, ACousin,
                                  cousin.DomaineCours, {}, cousin, TypeDependanceCousinage::cFixe);
}

// The weeks of each symptom AContrainte diagnoses at ACoord (weeks 1 to 10).
inline std::map<TypeSymptome, TypeDomaine> SymptomesEssai(TContrainte& AContrainte, const TypeCoordGrille& ACoord) {
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  AContrainte.CalculerDiagnostic(ACoord, diag);
  std::map<TypeSymptome, TypeDomaine> m;
  for (const TypeElementDiagnostic& e : diag.TousElements()) m[e.Symptome].AjouterDomaine(e.Domaine);
  return m;
}

// The same from a diagnostic that keeps only the symptoms and their weeks
// (the week vote's): the weeks of each symptom it holds.
inline std::map<TypeSymptome, TypeDomaine> SymptomesSeulementEssai(TContrainte& AContrainte,
                                                                   const TypeCoordGrille& ACoord) {
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  diag.FSymptomesSeulement = true;
  AContrainte.CalculerDiagnostic(ACoord, diag);
  std::map<TypeSymptome, TypeDomaine> m;
  for (int32_t s = 0; s < cNombreSymptomes; ++s) {
    const auto symptome = TypeSymptome(s);
    if (!diag.Symptomes().Contient(symptome)) continue;
    TypeSymptomes un;
    un.Inclure(symptome);
    // The weeks as the elements gave them, not cut to the initial weeks.
    m[symptome] = diag.TDiagnosticPlace::DomaineDesSymptomes(un);
  }
  return m;
}

}  // namespace ks::test
