// What the server knows of the base it publishes, for its windows and its
// console: whether it is loaded, its file's path and its name, following
// the base at rank 0 of the registered list of open bases.
//
// TImplInfosBasePublieeServeur keeps the three values; SetBaseChargee and
// SetCheminBase fire TEvenementInfosBasePubliee on the application's
// multicast manager (kind 1 and kind 0) only when the value changes;
// SetNomBase fires nothing.
//
// TImplInfosBasePublieeServeurNetBase follows the base of rank 0 (its events
// attached while it is in the list): at each of its events the name becomes
// the base's name; then a change of its name sets the path to its file, a
// change of its loading sets the loaded flag; its removal from the list
// (which tells no change of loading) clears that flag. Made after the list
// of open bases is registered ("Extension non recensée ..." otherwise).
//
// Threads: main thread only. Ownership: self-freeing; the application's
// manager outlives it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TAbonneurEvenementListeNetBase;
class TNetBase;
enum class TypeEvenementNetBase : uint8_t;
enum class TypeEvenementListeBase : uint8_t;

struct IInfosBasePublieeServeur : virtual IInterface {
  KS_INTERFACE(IInfosBasePublieeServeur, "{6C672AD2-3EAD-4199-90F2-429CFFA820E1}")
  virtual bool GetBaseChargee() = 0;
  virtual void SetBaseChargee(bool AValeur) = 0;
  virtual QString GetCheminBase() = 0;
  virtual void SetCheminBase(const QString& AValeur) = 0;
  virtual QString GetNomBase() = 0;
  virtual void SetNomBase(const QString& AValeur) = 0;

 protected:
  ~IInfosBasePublieeServeur() = default;
};

// Kinds of change.
inline constexpr uint8_t cChangementCheminBasePubliee = 0;
inline constexpr uint8_t cChangementChargementBasePubliee = 1;

struct TypeChangementInfosBasePubliee {
  IInfosBasePublieeServeur* Infos = nullptr;
  uint8_t Genre = 0;
};
using TEvenementInfosBasePubliee = TMethode<void(const TypeChangementInfosBasePubliee&)>;

class TImplInfosBasePublieeServeur : public TObjetInterfacable, public virtual IInfosBasePublieeServeur {
  KS_CLASSE(TImplInfosBasePublieeServeur, TObjetInterfacable)
  KS_INTERFACES(IInfosBasePublieeServeur)
 public:
  // AInvocateurs: where the change event fires (nil: nowhere).
  explicit TImplInfosBasePublieeServeur(TGestionnaireInvocateursMultiples* AInvocateurs)
      : TObjetInterfacable(true), FInvocateurs(AInvocateurs) {}

  bool GetBaseChargee() override { return FBaseChargee; }
  void SetBaseChargee(bool AValeur) override;
  QString GetCheminBase() override { return FCheminBase; }
  void SetCheminBase(const QString& AValeur) override;
  QString GetNomBase() override { return FNomBase; }
  void SetNomBase(const QString& AValeur) override { FNomBase = AValeur; }

 private:
  void Notifier(uint8_t AGenre);

  bool FBaseChargee = false;
  QString FCheminBase;
  QString FNomBase;
  TGestionnaireInvocateursMultiples* FInvocateurs;  // not owned
};

class TImplInfosBasePublieeServeurNetBase : public TImplInfosBasePublieeServeur {
  KS_CLASSE(TImplInfosBasePublieeServeurNetBase, TImplInfosBasePublieeServeur)
 public:
  explicit TImplInfosBasePublieeServeurNetBase(TGestionnaireInvocateursMultiples* AInvocateurs);
  ~TImplInfosBasePublieeServeurNetBase() override;

 private:
  void SurEvenementListe(TypeEvenementListeBase AEvenement, TNetBase* ANetBase);
  void SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  std::unique_ptr<TAbonneurEvenementListeNetBase> FAbonneur;
};

}  // namespace ks
