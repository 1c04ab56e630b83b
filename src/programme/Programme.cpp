#include "programme/Programme.h"

#include <QString>

#include "core/translation/ChangementDeLangue.h"
#include "core/translation/Traduction.h"
#include "programme/ErreursMiseEnService.h"
#include "services/Services.h"

namespace ks {

void InitialiserProgramme() {
  InitialiserServices();
  // A failed start leaves the libraries' counters as they were.
  struct TAnnulerInitialisationProgramme {
    bool Reussi = false;
    ~TAnnulerInitialisationProgramme() {
      if (!Reussi) FinaliserServices();
    }
  } annuler;
  // The refusals of putting the base into service cross connections by class name.
  DeclarerErreursMiseEnService();
  // Without a language configuration the program speaks its built-in French
  // texts, which are always there. A configuration names the module the
  // installation provides: it must load, or the program stops.
  const QString module = TChangementDeLangue::NomModulePourLaLocale(QString(), true);
  if (!module.isEmpty()) {
    TChangementDeLangue::ChargerModuleDeRessources(module);
    VerifierModuleDeRessources();
  }
  annuler.Reussi = true;
}

void FinaliserProgramme() { FinaliserServices(); }

}  // namespace ks
