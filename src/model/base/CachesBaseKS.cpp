#include "model/base/CachesBaseKS.h"

#include "database/xi/ObjetTransactionnel.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheLiens.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/requetes/RequetesKS.h"

namespace ks {

TSourcesCacheLiens SourcesCacheLiensKS(TBaseXiKS& ABase) {
  TSourcesCacheLiens sources;
  sources.Base = &ABase;
  sources.Ressources = ABase.XiRessource();
  sources.RelationsEleves = ABase.XiRelationRessourceEleve();
  sources.LiensPartie = ABase.XiLiensPartie();
  sources.RequetesClasses = ABase.Requetes().Classes;
  sources.RequetesRessources = ABase.Requetes().Ressources;
  sources.RequetesEleves = ABase.Requetes().Eleves;
  auto* configuration = dynamic_cast<TParametresConfiguration*>(ABase.Parametres(TypeParametresKS::pkConfiguration));
  sources.GestionParEleves = [configuration] { return configuration && configuration->GetGestionParEleves(); };
  sources.LienSelonElevesAutresClasses = [configuration] {
    return configuration && configuration->GetLienSelonElevesAutresClasses();
  };
  auto* temps = dynamic_cast<TParametresTemps*>(ABase.Parametres(TypeParametresKS::pkTemps));
  sources.IntervallesAnnee = [temps] {
    TIntervalDatetimeDynArray annee;
    if (temps) temps->GetIntervallesAnnee(annee);
    return annee;
  };
  return sources;
}

TCacheLiens* CreerCacheLiensKS(TBaseXiKS& ABase, TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                               TGestionnaireInvocateursMultiples* AGestEvenementsAppli,
                               IInstanciateurProgression* AInstanciateurProgression) {
  return TCacheLiens::Creer(AGestionnaireEvenements, SourcesCacheLiensKS(ABase), AGestEvenementsAppli,
                            AInstanciateurProgression);
}

TCacheLiens* TBaseXiKS::GetCacheLiens() const { return ks::GetCacheLiens(this); }

std::unique_ptr<TInfosTransactionSupplementaire> TParticipantTransactionCacheLiens::InfosNouvelleTransaction() {
  TCacheLiens* cache = GetCacheLiens(FBase);
  return cache ? cache->NouvellesInfosTransaction() : nullptr;
}

}  // namespace ks
