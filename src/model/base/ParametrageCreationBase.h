// The creation parameters of a new planning base, as the administration
// gathers them: the first date, the working days, the places an hour and the
// hours a day (defaults: the Monday nearest today, Monday to Saturday, 2, 10).
//
// Threads: the main thread. Ownership: counted.
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "model/parametres/TempsGrille.h"

namespace ks {

class TBaseXiKS;
class TNetBase;

struct IParametrageCreationBase : virtual IInterface {
  KS_INTERFACE(IParametrageCreationBase, "{2D7B9E41-C5A8-4F63-B1E0-8A4C6F2D9B17}")
  virtual TypeParametresCreationTemps GetParametresCreation() = 0;
  virtual void SetParametresCreation(const TypeParametresCreationTemps& AParametres) = 0;
  // The parameters of a new base (TBaseXiKS::InitialiserParametresNouvelleBase),
  // then the archive, backup and single-workstation backup settings to their
  // defaults again. An unsound grid is refused with nothing changed.
  virtual void AppliquerABase(TBaseXiKS& ABase) = 0;
  // The first date, working days, places an hour and hours a day of the
  // base's time parameters (nothing changed when it has none).
  virtual void LireDepuisBase(TBaseXiKS& ABase) = 0;
  // The same on a base file's base, as the displayed base's manager creates
  // one (AppliquerABase) or proposes the open base's settings again
  // (InitialiserDepuisBase); a base that is no planning base is left alone.
  virtual void AppliquerABase(TNetBase* ABase) = 0;
  virtual void InitialiserDepuisBase(TNetBase* ABase) = 0;

 protected:
  ~IParametrageCreationBase() = default;
};

class TSupParametrageCreationBase : public TObjetInterfacable, public virtual IParametrageCreationBase {
  KS_CLASSE_DECLAREE(TSupParametrageCreationBase, TObjetInterfacable)
  KS_INTERFACES(IParametrageCreationBase)
 public:
  // The defaults (ParametresCreationParDefaut, at the clock's today).
  TSupParametrageCreationBase();

  TypeParametresCreationTemps GetParametresCreation() override { return FParametres; }
  void SetParametresCreation(const TypeParametresCreationTemps& AParametres) override { FParametres = AParametres; }
  void AppliquerABase(TBaseXiKS& ABase) override;
  void LireDepuisBase(TBaseXiKS& ABase) override;
  void AppliquerABase(TNetBase* ABase) override;
  void InitialiserDepuisBase(TNetBase* ABase) override;

 private:
  TypeParametresCreationTemps FParametres;
};

}  // namespace ks
