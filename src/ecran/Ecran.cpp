#include "ecran/Ecran.h"

#include "core/application/DictionnaireExtensions.h"
#include "ecran/controles/CurseursProgramme.h"
#include "ecran/skin/CacheImages.h"
#include "impression/Impression.h"
#include "placement/Placement.h"

namespace ks {

namespace {
int compteurInitialisationEcran = 0;
}

void InitialiserEcran() {
  InitialiserPlacement();
  InitialiserImpression();
  if (compteurInitialisationEcran++ > 0) return;
  Ptr<TGestionCacheImages> cache = Nouveau<TGestionCacheImages>();
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionCacheImages::IID,
                                                     static_cast<IGestionCacheImages*>(cache.get()));
  ChargerCurseursProgramme();
}

void FinaliserEcran() {
  if (compteurInitialisationEcran > 0 && --compteurInitialisationEcran == 0) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    TCurseursEcran::Finaliser();
  }
  FinaliserImpression();
  FinaliserPlacement();
}

}  // namespace ks
