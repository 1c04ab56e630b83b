/*
 * Collects from a planning base what each of its three derived caches reads, makes the caches from
 * that, and hands their info to new transactions. Tables and query objects go in as pointers,
 * parameter values as closures that ask the parameter set at each call. Once a cache is made, the
 * getters and the transaction functions keep no pointer to it: they look it up through the base
 * each time, so they follow whatever is registered there. All these pointers are borrowed, so the
 * base has to outlive the sources built on it.
 */
#include "model/base/CachesBaseKS.h"

#include "database/xi/ObjetTransactionnel.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheEffectifCalcule.h"
#include "model/caches/CacheLiens.h"
#include "model/caches/GestionSeanceDeService.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"

namespace ks {

// Fills the sources with pointers owned by ABase or reached through it; nothing is copied from the
// tables here.
TSourcesCacheLiens SourcesCacheLiensKS(TBaseXiKS& ABase) {
  TSourcesCacheLiens sources;
  sources.Base = &ABase;
  sources.Ressources = ABase.XiRessource();
  sources.RelationsEleves = ABase.XiRelationRessourceEleve();
  sources.LiensPartie = ABase.XiLiensPartie();
  sources.RequetesClasses = ABase.Requetes().Classes;
  sources.RequetesRessources = ABase.Requetes().Ressources;
  sources.RequetesEleves = ABase.Requetes().Eleves;
  // The cast gives nil when the set is not a TParametresConfiguration, and the closures below then
  // answer false. The pointer itself is captured once, so the real sets must be in place before
  // this runs; only their values are read later.
  auto* configuration = dynamic_cast<TParametresConfiguration*>(ABase.Parametres(TypeParametresKS::pkConfiguration));
  sources.GestionParEleves = [configuration] { return configuration && configuration->GetGestionParEleves(); };
  sources.LienSelonElevesAutresClasses = [configuration] {
    return configuration && configuration->GetLienSelonElevesAutresClasses();
  };
  auto* temps = dynamic_cast<TParametresTemps*>(ABase.Parametres(TypeParametresKS::pkTemps));
  // Each call builds its own array, which the caller may alter freely.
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

// The ks:: is needed: without it the name would find this member, which takes no argument, and not
// the free function.
TCacheLiens* TBaseXiKS::GetCacheLiens() const { return ks::GetCacheLiens(this); }

std::unique_ptr<TInfosTransactionSupplementaire> TParticipantTransactionCacheLiens::InfosNouvelleTransaction() {
  // Looked up at each transaction and not in the constructor, so the participant can be made
  // before the cache exists.
  TCacheLiens* cache = GetCacheLiens(FBase);
  return cache ? cache->NouvellesInfosTransaction() : nullptr;
}

TSourcesCacheEffectifCalcule SourcesCacheEffectifCalculeKS(TBaseXiKS& ABase) {
  TSourcesCacheEffectifCalcule sources;
  sources.Base = &ABase;
  sources.Ressources = ABase.XiRessource();
  sources.RelationsEleves = ABase.XiRelationRessourceEleve();
  sources.RequetesRessources = ABase.Requetes().Ressources;
  sources.RequetesEleves = ABase.Requetes().Eleves;
  auto* configuration = dynamic_cast<TParametresConfiguration*>(ABase.Parametres(TypeParametresKS::pkConfiguration));
  sources.GestionParEleves = [configuration] { return configuration && configuration->GetGestionParEleves(); };
  // A switch apart from GestionParEleves: one can be on while the other is off.
  sources.GestionEffectif = [configuration] { return configuration && configuration->GetGestionEffectif(); };
  auto* temps = dynamic_cast<TParametresTemps*>(ABase.Parametres(TypeParametresKS::pkTemps));
  // Without a time set both bounds are TDateTime(0), so the first and last dates come out equal
  // instead of undefined.
  sources.PremiereDate = [temps] { return temps ? temps->GetPremiereDate() : TDateTime(0); };
  sources.DerniereDate = [temps] { return temps ? temps->GetDerniereDate() : TDateTime(0); };
  return sources;
}

// Takes a progress display directly, where the two other makers take an object that creates one.
TCacheEffectifCalcule* CreerCacheEffectifCalculeKS(TBaseXiKS& ABase,
                                                   TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                   IProgression* APatience) {
  return TCacheEffectifCalcule::Creer(AGestionnaireEvenements, SourcesCacheEffectifCalculeKS(ABase), APatience);
}

// No closure here: this manager is given nothing from the parameter sets.
TSourcesGestionSeanceDeService SourcesGestionSeanceDeServiceKS(TBaseXiKS& ABase) {
  TSourcesGestionSeanceDeService sources;
  sources.Base = &ABase;
  sources.Cours = ABase.XiCours();
  sources.Ressources = ABase.XiRessource();
  sources.Matieres = ABase.XiMatiere();
  sources.RequetesCours = ABase.Requetes().Cours;
  return sources;
}

TGestionSeanceDeService* CreerGestionSeanceDeServiceKS(TBaseXiKS& ABase,
                                                       TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                       IInstanciateurProgression* AInstanciateurProgression) {
  return TGestionSeanceDeService::Creer(AGestionnaireEvenements, SourcesGestionSeanceDeServiceKS(ABase),
                                        AInstanciateurProgression);
}

TCacheEffectifCalcule* TBaseXiKS::GetCacheEffectifCalcule() const { return ks::GetCacheEffectifCalcule(this); }

TGestionSeanceDeService* TBaseXiKS::GetGestionSeanceDeService() const { return ks::GetGestionSeanceDeService(this); }

std::unique_ptr<TInfosTransactionSupplementaire> TParticipantTransactionCompagnonKS::InfosNouvelleTransaction() {
  // FInfos is called without a test, so the participant must be built with a real function.
  return FInfos(FBase);
}

// Takes a TBaseXi, not a TBaseXiKS, to match TFonctionInfos exactly; with another signature it
// could no longer be passed to TParticipantTransactionCompagnonKS.
std::unique_ptr<TInfosTransactionSupplementaire> InfosTransactionSeancesKS(TBaseXi* ABase) {
  TGestionSeanceDeService* gestion = GetGestionSeanceDeService(ABase);
  return gestion ? gestion->NouvellesInfosTransaction() : nullptr;
}

// Same contract as InfosTransactionSeancesKS: a transaction begun before
// CreerCacheEffectifCalculeKS has run gets nil, and one begun after it gets the cache's info.
std::unique_ptr<TInfosTransactionSupplementaire> InfosTransactionEffectifsKS(TBaseXi* ABase) {
  TCacheEffectifCalcule* cache = GetCacheEffectifCalcule(ABase);
  return cache ? cache->NouvellesInfosTransaction() : nullptr;
}

KS_CLASSE_DEFINIE(TParticipantTransactionCacheLiens)
KS_CLASSE_DEFINIE(TParticipantTransactionCompagnonKS)

}  // namespace ks
