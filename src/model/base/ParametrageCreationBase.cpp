/*
 * Carries the creation parameters between a holder object and a planning base, in both directions.
 * The overloads on a base file find the planning base behind it and hand over to those on
 * TBaseXiKS, which do the work. FParametres is the only state: reading a base replaces its values,
 * and applying them leaves it unchanged.
 */
#include "model/base/ParametrageCreationBase.h"

#include "database/base/ParametresBase.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

TSupParametrageCreationBase::TSupParametrageCreationBase()
    : TObjetInterfacable(true), FParametres(ParametresCreationParDefaut()) {}

void TSupParametrageCreationBase::AppliquerABase(TBaseXiKS& ABase) {
  // Comes before the loop below, which needs the parameter sets in place and then sets three of
  // them again.
  ABase.InitialiserParametresNouvelleBase(FParametres);
  // A base created on the server takes the folders of its own archives and
  // backups again, once every other set holds its defaults.
  for (TypeParametresKS p :
       {TypeParametresKS::pkArchivage, TypeParametresKS::pkSauvegarde, TypeParametresKS::pkSauvegardeMonoposte})
    if (TParametresBase* parametres = ABase.Parametres(p)) parametres->InitialiserValeursParDefaut();
}

void TSupParametrageCreationBase::LireDepuisBase(TBaseXiKS& ABase) {
  ITempsGrille* temps = ABase.ParametresTemps();
  // Without time parameters the values already held stay as they are.
  if (!temps) return;
  FParametres.PremiereDate = temps->PremiereDate();
  FParametres.JoursOuvres = temps->JoursOuvres().GetValeur();
  FParametres.PlacesParHeure = temps->GetPlacesParHeure();
  // The hours are taken as stored when the time parameters give them, and otherwise worked out: 20
  // places a day at 2 an hour make 10 hours. With 0 places an hour there is no division, and the
  // earlier hours stay.
  if (Ptr<IParametresTemps> valeurs = Supports<IParametresTemps>(temps))
    FParametres.HeuresParJour = valeurs->GetHeuresParJour();
  else if (FParametres.PlacesParHeure > 0)
    FParametres.HeuresParJour = temps->GetPlacesParJour() / FParametres.PlacesParHeure;
}

void TSupParametrageCreationBase::AppliquerABase(TNetBase* ABase) {
  // A null file, a file without a base and a base of another kind all end as a null pointer here,
  // and nothing is done.
  if (auto* base = ABase ? dynamic_cast<TBaseXiKS*>(ABase->BaseXi()) : nullptr) AppliquerABase(*base);
}

void TSupParametrageCreationBase::InitialiserDepuisBase(TNetBase* ABase) {
  if (auto* base = ABase ? dynamic_cast<TBaseXiKS*>(ABase->BaseXi()) : nullptr) LireDepuisBase(*base);
}

KS_CLASSE_DEFINIE(TSupParametrageCreationBase)

}  // namespace ks
