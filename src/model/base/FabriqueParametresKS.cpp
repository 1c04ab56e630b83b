#include "model/base/FabriqueParametresKS.h"

#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

Detenu<TParametresBase> TFabriqueParametresKS::CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) {
  switch (AParametres) {
    case TypeParametresKS::pkConfiguration:
      return Detenu<TParametresBase>(NouveauDetenu<TParametresConfiguration>(FPays).release());
    case TypeParametresKS::pkTemps: return Detenu<TParametresBase>(NouveauDetenu<TParametresTemps>().release());
    default: return CreerParametresAVenir(AParametres, ABase);
  }
}

Detenu<TParametresBase> TFabriqueParametresKS::CreerParametresAVenir(TypeParametresKS, TBaseXiKS&) { return {}; }

}  // namespace ks
