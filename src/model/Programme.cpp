#include "model/Programme.h"

#include "core/translation/ChangementDeLangue.h"
#include "core/translation/Traduction.h"
#include "model/Model.h"

namespace ks {

void InitialiserProgramme() {
  InitialiserModel();
  // A failed start leaves the libraries' counters as they were.
  struct TAnnulerInitialisationProgramme {
    bool Reussi = false;
    ~TAnnulerInitialisationProgramme() {
      if (!Reussi) FinaliserModel();
    }
  } annuler;
  TChangementDeLangue::ChargerModuleParDefaut();
  VerifierModuleDeRessources();
  annuler.Reussi = true;
}

void FinaliserProgramme() { FinaliserModel(); }

}  // namespace ks
