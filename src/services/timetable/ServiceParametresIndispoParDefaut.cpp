/*
 * Stores the default unavailable and wished places for teachers or for classes in the parameters
 * of the base. A maker registered by name creates the service, whose proxy then receives the
 * calls. A call goes through the kind, the right and the check of both lists before the first
 * setter runs, so a refusal leaves both defaults as they were.
 */
#include "services/timetable/ServiceParametresIndispoParDefaut.h"

#include <algorithm>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

namespace {

// The new service is not kept here: its proxy, in the list it is given, holds it.
void FabriquerServiceParametresIndispoParDefaut(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceParametresIndispoParDefaut>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// The places sorted without repeats; one outside the week's grid refuses the change.
TIntegerDynArray PlacesIndispoParDefaut(std::span<const int32_t> APlaces, int32_t APlacesSemaine) {
  TIntegerDynArray places(APlaces.begin(), APlaces.end());
  // Places run from 0 to APlacesSemaine - 1. With 0 places in the week any place is refused, while
  // an empty list passes.
  for (const int32_t p : places)
    if (p < 0 || p >= APlacesSemaine) Nouveau<TResultatBaseModificationImpossible>()->CreerException()->Declencher();
  std::sort(places.begin(), places.end());
  // std::unique drops only neighbouring repeats, hence the sort before it: 5, 2, 5 becomes 2, 5, 5
  // and then 2, 5.
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

}  // namespace

void TServiceParametresIndispoParDefaut::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description = Nouveau<TInfoServiceInvocableAuto>(
      TrouverCodeInterface(IServiceParametresIndispoParDefaut::IID)->Declaration);
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

void TServiceParametresIndispoParDefaut::ModifierIndispoParDefaut(const TypeGenreRessourceEx& AGenreRessourceEx,
                                                                  std::span<const int32_t> ATableauPlacesIndispo,
                                                                  std::span<const int32_t> ATableauPlacesVoeu) {
  const bool professeur = AGenreRessourceEx == TypeGenreRessourceEx::ProfesseurEx;
  // Other kinds leave before the right is asked, so they get neither a change nor a refusal.
  if (!professeur && AGenreRessourceEx != TypeGenreRessourceEx::ClasseEx) return;
  // What every new teacher (class) will be given: the right to change them.
  Exiger(professeur ? Droit::ModifierProf : Droit::ModifierDiplome);
  TBaseXiKS& base = *BaseXiKS();
  ITempsGrille* temps = base.ParametresTemps();
  // Without a time grid the week has 0 places, so only empty lists get through, and they clear the
  // defaults.
  const int32_t parSemaine = temps ? temps->GetNbPlacesSemaine() : 0;
  const TIntegerDynArray indispos = PlacesIndispoParDefaut(ATableauPlacesIndispo, parSemaine);
  // Both lists are checked before anything is written: a bad wished place must not leave new
  // unavailable places behind.
  const TIntegerDynArray voeux = PlacesIndispoParDefaut(ATableauPlacesVoeu, parSemaine);
  auto* parametres = dynamic_cast<TParametresIndispoParDefaut*>(base.Parametres(TypeParametresKS::pkIndispoParDefaut));
  if (!parametres) return;
  // Each setter records its change in the call's transaction (rolled back
  // with it): a crash before the commit leaves the defaults as they were.
  if (professeur) {
    parametres->SetIndispoParDefautProfesseur(indispos);
    parametres->SetVoeuParDefautProfesseur(voeux);
  } else {
    parametres->SetIndispoParDefautClasse(indispos);
    parametres->SetVoeuParDefautClasse(voeux);
  }
}

void EnregistrerServiceParametresIndispoParDefaut() {
  EnregistrerFabriqueServiceKS("TServiceParametresIndispoParDefaut", &FabriquerServiceParametresIndispoParDefaut);
}

// The name must be the one used to register the maker, since it is the key of the entry.
void RetirerServiceParametresIndispoParDefaut() { RetirerFabriqueServiceKS("TServiceParametresIndispoParDefaut"); }

KS_CLASSE_DEFINIE(TServiceParametresIndispoParDefaut)

}  // namespace ks
