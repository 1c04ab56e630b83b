// Serialisable objects and field selections.
//
// A serialisable object writes its own fields, in its own order, through the
// formatter's typed operations, and reads them back in the same order (the
// stream carries no field names: any asymmetry corrupts what follows).
// Which fields are written depends on the field selection in force, passed as
// a class reference along the whole write or read: TFSTout (all fields),
// TFSPourTrace (traces, write only), TFSElements, TFSJustePourTailleMemoire,
// and the selections of later areas. An object takes part in a selection by
// implementing its interface; without it, the selection behaves as TFSTout,
// and TFSTout skips objects without IFSTout.
//
// Two interfaces never share an operation name, so an object can answer each
// selection differently.
#pragma once

#include "core/objects/MetaInfo.h"

namespace ks {

struct IFormatter;
class TCustomFormatSerialisationClass;
class TObjetSerialisable;

struct IFSTout : virtual IInterface {
  KS_INTERFACE(IFSTout, "{1B1AD517-2E0B-4558-A243-C00716FB750A}")
  virtual void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;
  virtual void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;

 protected:
  ~IFSTout() = default;
};

struct IFSPourTrace : virtual IInterface {
  KS_INTERFACE(IFSPourTrace, "{43BBE845-CFD2-47DB-BE8B-0A9AFF73B49E}")
  virtual void SerialiserPourTrace(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;

 protected:
  ~IFSPourTrace() = default;
};

struct IFSElements : virtual IInterface {
  KS_INTERFACE(IFSElements, "{22BE8BF3-393C-478B-BBC5-92CF008D0595}")
  virtual void SerialiserElements(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;
  virtual void DeserialiserElements(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;

 protected:
  ~IFSElements() = default;
};

// Writes, resp. reads, only what a reader needs to know the value's size.
struct IFSJustePourTailleMemoire : virtual IInterface {
  KS_INTERFACE(IFSJustePourTailleMemoire, "{882EF519-25D7-4848-96D5-08B8ADC8E8BE}")
  virtual void SerialiserTailleMemoire(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;
  virtual void DeserialiserTailleMemoire(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) = 0;

 protected:
  ~IFSJustePourTailleMemoire() = default;
};

struct IInstanciateurObjetSerialisable : virtual IInterface {
  KS_INTERFACE(IInstanciateurObjetSerialisable, "{FE673B0D-3737-4C9C-AECA-50C83A2A3A5E}")
  // A new object, self-freeing or not as AutoLiberation says (unless its class
  // forces the flag).
  virtual TObjetSerialisable* InstancierAvecLiberation(bool AutoLiberation) = 0;

 protected:
  ~IInstanciateurObjetSerialisable() = default;
};

// ---------------------------------------------------------------------------

// Class reference of the serialisable classes: the virtual constructor and
// the class methods that subclasses redefine.
class TObjetSerialisableClass : public TClass {
 public:
  using TClass::TClass;

  // The virtual constructor; nullptr for an abstract class.
  TObjetSerialisable* Create(bool AutoLiberation) const { return FCreate ? FCreate(AutoLiberation) : nullptr; }
  // Declares the class's instantiators on MetaInfo.
  void DeclarerInstanciateurs(IMetaInfoClasse* MetaInfo) const { FDeclarerInstanciateurs(*this, MetaInfo); }
  // The class's meta-information, with its instantiators.
  Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse() const { return FDeclarerMetaInfoClasse(*this); }

  template <class T>
  static void Lier(TObjetSerialisableClass& m) {
    TClass::Lier<T>(m);
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, bool>)
      m.FCreate = [](bool AutoLiberation) -> TObjetSerialisable* { return detail::NouveauBrut<T>(AutoLiberation); };
    m.FDeclarerInstanciateurs = &T::DeclarerInstanciateurs;
    m.FDeclarerMetaInfoClasse = &T::DeclarerMetaInfoClasse;
  }

 private:
  TObjetSerialisable* (*FCreate)(bool) = nullptr;
  void (*FDeclarerInstanciateurs)(const TObjetSerialisableClass&, IMetaInfoClasse*) = nullptr;
  Ptr<IMetaInfoClasse> (*FDeclarerMetaInfoClasse)(const TObjetSerialisableClass&) = nullptr;
};

class TObjetSerialisable : public TObjetInterfacable, public virtual IFSTout, public virtual IAvecMetaInfoClasse {
  KS_CLASSE_META(TObjetSerialisable, TObjetInterfacable, TObjetSerialisableClass)
  KS_INTERFACES(IFSTout, IAvecMetaInfoClasse)
 public:
  explicit TObjetSerialisable(bool AutoLiberation = false) : TObjetInterfacable(AutoLiberation) {}

  // Write, then read, the object's fields; nothing at this level.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override {}
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override {}

  // Class methods (Self is the class they are called on).
  // Declares two TInstanciateurObjetSerialisable of Self on MetaInfo.
  static void DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo);
  // Self's meta-information; declares its instantiators the first time.
  static Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self);

  // IAvecMetaInfoClasse: the meta-information of the object's class.
  Ptr<IMetaInfoClasse> GetMetaInfoClasse() override;

  // The reserved Boolean (False) that some stored forms begin with.
  static void EcrireMarqueur(IFormatter* Formateur);
  // Reads the reserved Boolean and ignores it.
  static void LireMarqueur(IFormatter* Formateur);
};

class TInstanciateurObjetSerialisable : public TCustomInstanciateur,
                                        public virtual IInstanciateurObjetSerialisable {
  KS_CLASSE_DECLAREE(TInstanciateurObjetSerialisable, TCustomInstanciateur)
  KS_INTERFACES(IInstanciateurObjetSerialisable)
 public:
  explicit TInstanciateurObjetSerialisable(const TObjetSerialisableClass* Classe)
      : TCustomInstanciateur(Classe), FClasseSerialisable(Classe) {}

  // A new object made not self-freeing (unless its class forces it).
  TObject* Instancier() override;
  TObjetSerialisable* InstancierAvecLiberation(bool AutoLiberation) override;

 private:
  const TObjetSerialisableClass* FClasseSerialisable;
};

// ---------------------------------------------------------------------------

// Class reference of the field selections: their two class methods.
class TCustomFormatSerialisationClass : public TClass {
 public:
  using TClass::TClass;

  // Has Objet write, resp. read, the fields this selection governs.
  void SerialiserObjet(IInterface* Objet, IFormatter* Formateur) const { FSerialiserObjet(*this, Objet, Formateur); }
  void DeserialiserObjet(IInterface* Objet, IFormatter* Formateur) const {
    FDeserialiserObjet(*this, Objet, Formateur);
  }
  // The same for any object of the class tree; nothing for one without IInterface.
  void SerialiserInstance(TObject* Instance, IFormatter* Formateur) const;
  void DeserialiserInstance(TObject* Instance, IFormatter* Formateur) const;

  template <class T>
  static void Lier(TCustomFormatSerialisationClass& m) {
    TClass::Lier<T>(m);
    m.FSerialiserObjet = &T::SerialiserObjet;
    m.FDeserialiserObjet = &T::DeserialiserObjet;
  }

 private:
  using TOperation = void (*)(const TCustomFormatSerialisationClass&, IInterface*, IFormatter*);
  TOperation FSerialiserObjet = nullptr;
  TOperation FDeserialiserObjet = nullptr;
};

// The root of the selections; never instantiated.
class TCustomFormatSerialisation : public TObjetInterfacable {
  KS_CLASSE_META(TCustomFormatSerialisation, TObjetInterfacable, TCustomFormatSerialisationClass)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur) {}
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur) {}
};

// All fields, through IFSTout; objects without it are skipped.
class TFSTout : public TCustomFormatSerialisation {
  KS_CLASSE_DECLAREE(TFSTout, TCustomFormatSerialisation)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// Traces: IFSPourTrace, else as TFSTout; reading reads nothing.
class TFSPourTrace : public TFSTout {
  KS_CLASSE_DECLAREE(TFSPourTrace, TFSTout)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur) {}
};

// Elements: IFSElements, else as TFSTout.
class TFSElements : public TFSTout {
  KS_CLASSE_DECLAREE(TFSElements, TFSTout)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// Sizes only: IFSJustePourTailleMemoire, else as TFSTout.
class TFSJustePourTailleMemoire : public TFSTout {
  KS_CLASSE_DECLAREE(TFSJustePourTailleMemoire, TFSTout)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// Declares the meta-information of the selection and instantiation
// interfaces under their names (start-up of the object model).
void DeclarerMetaInfoInterfacesSerialisation();

}  // namespace ks
