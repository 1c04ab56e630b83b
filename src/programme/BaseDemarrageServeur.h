// The start-up base parameters of the data server: whether it loads a base
// at start, and the path of that base, kept in the application's
// configuration store under the element "ParametresBaseDemarrage" (attribute
// VERSION 1) with the two text elements "ChargementBase" ("true" or "false")
// and "NomBase".
//
// The object follows the base at rank 0 of the list of open bases: when it
// is loaded, or when its path changes while its files are swapped (a save
// under another name), its path becomes the start-up base's. Each setter
// writes the store at once when, and only when, the value changes.
//
// Threads: the main thread. Crash: the store is written whole by its own
// save (DossiersSpeciaux.h); a crash leaves the former file or the new one.
#pragma once

#include <QString>
#include <memory>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TAbonneurEvenementListeNetBase;
class TNetBase;
struct IPersistanceParametresApplicatif;
enum class TypeEvenementNetBase : uint8_t;

struct IGestionBaseDemarrageServeur : virtual IInterface {
  KS_INTERFACE(IGestionBaseDemarrageServeur, "{6C1E9A42-3B7D-4F85-A0C2-91D4E7B5F318}")
  virtual bool GetChargementBase() = 0;
  virtual void SetChargementBase(bool AValeur) = 0;
  virtual QString GetNomBase() = 0;
  virtual void SetNomBase(const QString& AValeur) = 0;
  // Reads the parameters from the store; an absent element leaves its value.
  virtual void Charger() = 0;
  // Replaces the store's element by the current values and saves the store.
  virtual void Enregistrer() = 0;

 protected:
  ~IGestionBaseDemarrageServeur() = default;
};

class TImplGestionBaseDemarrageServeur : public TObjetInterfacable, public virtual IGestionBaseDemarrageServeur {
  KS_CLASSE_DECLAREE(TImplGestionBaseDemarrageServeur, TObjetInterfacable)
  KS_INTERFACES(IGestionBaseDemarrageServeur)
 public:
  // APersistance: the application's store (may be nil: nothing is read or
  // written). Raises "Mauvais ordre d'initialisation" when no list of open
  // bases is registered yet.
  explicit TImplGestionBaseDemarrageServeur(IPersistanceParametresApplicatif* APersistance);
  ~TImplGestionBaseDemarrageServeur() override;

  bool GetChargementBase() override { return FChargementBase; }
  void SetChargementBase(bool AValeur) override;
  QString GetNomBase() override { return FNomBase; }
  void SetNomBase(const QString& AValeur) override;
  void Charger() override;
  void Enregistrer() override;

 private:
  void SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  bool FChargementBase = false;
  QString FNomBase;
  std::unique_ptr<TAbonneurEvenementListeNetBase> FAbonneur;
  Ptr<IPersistanceParametresApplicatif> FPersistance;
};

}  // namespace ks
