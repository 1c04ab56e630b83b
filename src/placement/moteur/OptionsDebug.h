// The placement engine's debug options: program-wide switches and limits of
// the placement and of the screens around it, on the options page "Options
// KS Debug" (the option editor shows it beside the library pages, its saved
// file beside the program is applied when the library starts).
//
// The engine itself reads TracerPoseCours: when it is on, each pose writes
// its course, place and weeks, and the course finally posed when
// compaction changed it, to the debugger output
// (core/diagnostics/SortieDebogueur.h).
//
// Threads: the main thread (the record, the page, the option editor).
#pragma once

#include <cstdint>

#include "core/application/OptionsWrapper.h"

namespace ks {

struct TypeOptionsDebug {
  bool NumeroCoursDansColonne = false;
  bool NumeroCoursDansBloc = false;
  bool NumeroCoursDansFicheCours = false;
  bool AvecColonnesNbLiensEtNbTD = false;
  bool AvecPanneauLumineux = false;
  bool PageDebogageServiceWeb = false;
  bool NumeroOrdrePeriodeVisible = false;
  bool ColonneOrdreServiceNotationVisible = false;
  bool EspaceMobileAppariteur = false;
  bool TracerPoseCours = false;
  bool GenrationPourHebergementAvecMessage = false;
  bool GrillesHebdoSynchronisentGabarit = false;
  int32_t TimeoutResoluteurIntegre = 180;
  int32_t MaxSemainesResoluteurExpressCumulables = 1;
  int32_t MaxSemainesResoluteurExpressVariables = 3;
  int32_t NbMaxEvaluationsFenetreSelectionCours = 500000;
};

// The defaults, bound by the page as its default values.
inline constexpr TypeOptionsDebug OptionsDebugParDefaut{};
// The process-wide record.
extern TypeOptionsDebug OptionsDebug;
// Gives the record its defaults again (start-up, and tests that changed it).
void InitialiserOptionsDebug();

// "Options KS Debug", over OptionsDebug: twelve Booleans and four Integers,
// each under its own name.
class TOptionsWrapperDebug : public TOptionsWrapper {
  KS_CLASSE_DECLAREE(TOptionsWrapperDebug, TOptionsWrapper)
 public:
  TOptionsWrapperDebug();
  void BindOptions(TypeModeLiaison AMode) override;
};

}  // namespace ks
