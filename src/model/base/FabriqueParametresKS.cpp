#include "model/base/FabriqueParametresKS.h"

#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

Detenu<TParametresBase> TFabriqueParametresKS::CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) {
  switch (AParametres) {
    case TypeParametresKS::pkConfiguration:
      return Detenu<TParametresBase>(NouveauDetenu<TParametresConfiguration>(FPays).release());
    case TypeParametresKS::pkTemps: return Detenu<TParametresBase>(NouveauDetenu<TParametresTemps>().release());
    case TypeParametresKS::pkIndispoParDefaut:
      return Detenu<TParametresBase>(NouveauDetenu<TParametresIndispoParDefaut>().release());
    default: break;
  }
  // The grid's sets read the time parameters (and the lunch break the hour
  // labels) made before them: without those, the slot waits like the others.
  auto* temps = dynamic_cast<TParametresTemps*>(ABase.Parametres(TypeParametresKS::pkTemps));
  auto* libellesHeure = dynamic_cast<TParametresLibelleHeure*>(ABase.Parametres(TypeParametresKS::pkLibelleHeure));
  if (temps) {
    switch (AParametres) {
      case TypeParametresKS::pkLibelleHeure:
        return Detenu<TParametresBase>(NouveauDetenu<TParametresLibelleHeure>(*temps).release());
      case TypeParametresKS::pkDemiPension:
        if (libellesHeure)
          return Detenu<TParametresBase>(NouveauDetenu<TParametresDemiPension>(*libellesHeure, *temps).release());
        break;
      case TypeParametresKS::pkLibelleSequence:
        return Detenu<TParametresBase>(NouveauDetenu<TParametresLibelleSequence>(*temps).release());
      case TypeParametresKS::pkSite: return Detenu<TParametresBase>(NouveauDetenu<TParametresSite>(*temps).release());
      default: break;
    }
  }
  return CreerParametresAVenir(AParametres, ABase);
}

Detenu<TParametresBase> TFabriqueParametresKS::CreerParametresAVenir(TypeParametresKS, TBaseXiKS&) { return {}; }

}  // namespace ks
