// Typed parameters: one named value of a known type, as a serialisable object.
//
// A parameter carries one argument of a parameter-set setter: the change of a
// base parameter travels, is journalled and is replayed as a list of named
// parameters. Each value type has two classes:
//  - a parameter class TParametre<Type> (name, liberation flag, value),
//    answering ICustomParametre and its typed interface IParametre<Type>;
//  - a methods class TMethodes<Type> (class operations only) that resets,
//    writes and reads a value of the type and declares the type's
//    meta-information. Parameter sets write their own fields with it.
//
// Stored form of a value (TBinaryFormatter; each write goes through the
// formatter's elementary operation, so a sized formatter prefixes each one):
//   Booleen 1 byte (0/1) · Cardinal, Integer 4 · Int64 8 · Real 8 (double)
//   DateTime 8 (the formatter's date) · String the formatter's string
//   ByteArray: count (Integer), then each element as one Byte
//   IntegerArray: count (Integer), then each element as one Integer.
// A parameter under the all-fields selection: its name (string), its
// liberation flag (Boolean), then its value. Under the elements selection:
// the value alone (the name travels outside). Under the trace selection: the
// sections "Nom", "LibererValeur" and "Valeur".
//
// Meta-information: each value type is GUID meta-information under a main
// name and its other names ("CARDINAL", "UINT32", ...). Declaring a parameter
// class links both ways: the class's meta-information carries the value
// type's (IAvecMetaInfoTypeDonnee), and the value type's carries the first
// parameter class declared for it (IAvecClasseParametre, not counted; the
// link is cleared when that class's meta-information goes).
//
// Ownership and threads: parameters are self-freeing, whatever their
// instantiator asks, and go with their last reference; they belong to one
// thread. The declarations take the meta-information registry's lock.
#pragma once

#include <QString>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/Formatter.h"

namespace ks {

// ASource as interface I; raises EIntfCastError when it is nil or lacks I.
template <class I>
Ptr<I> Transtyper(IInterface* ASource) {
  Ptr<I> r = Supports<I>(ASource);
  if (!r) throw EIntfCastError();
  return r;
}

// --- links between parameter classes and value types ----------------------------

struct IAvecMetaInfoTypeDonnee : virtual IInterface {
  KS_INTERFACE(IAvecMetaInfoTypeDonnee, "{562E19EB-E9DE-4043-8C4C-C79148289B61}")
  // The meta-information of the value type of the parameter class.
  virtual Ptr<IMetaInfo> GetMetaInfoTypeDonnee() = 0;
  virtual void SetMetaInfoTypeDonnee(IMetaInfo* AMetaInfo) = 0;

 protected:
  ~IAvecMetaInfoTypeDonnee() = default;
};

struct IAvecClasseParametre : virtual IInterface {
  KS_INTERFACE(IAvecClasseParametre, "{C4474EA3-44F0-4A50-B99A-5DFF3744F4F9}")
  // The meta-information of the parameter class linked to the value type; nil once cleared.
  virtual Ptr<IMetaInfoClasse> GetClasseParametre() = 0;
  // Links AMetaInfoClasse (not counted); nil clears the link.
  virtual void SetClasseParametre(IMetaInfoClasse* AMetaInfoClasse) = 0;
  // Another parameter class declared for the type: ignored, the first keeps the link.
  virtual void AjouterClasseParametre(IMetaInfoClasse* AMetaInfoClasse) = 0;

 protected:
  ~IAvecClasseParametre() = default;
};

// Extension of a parameter class's meta-information: holds the value type's (counted).
class TAvecMetaInfoTypeDonnee : public TObjetInterfacable, public virtual IAvecMetaInfoTypeDonnee {
  KS_CLASSE_DECLAREE(TAvecMetaInfoTypeDonnee, TObjetInterfacable)
  KS_INTERFACES(IAvecMetaInfoTypeDonnee)
 public:
  explicit TAvecMetaInfoTypeDonnee(IMetaInfo* AMetaInfo) : TObjetInterfacable(true), FMetaInfo(AMetaInfo) {}

  Ptr<IMetaInfo> GetMetaInfoTypeDonnee() override { return FMetaInfo; }
  void SetMetaInfoTypeDonnee(IMetaInfo* AMetaInfo) override { FMetaInfo = AMetaInfo; }

 protected:
  // Clears the value type's back link when it names the meta-information containing this extension.
  void Destroy() override;

 private:
  Ptr<IMetaInfo> FMetaInfo;
};

// Extension of a value type's meta-information: the parameter class linked to it (not counted).
class TAvecClasseParametre : public TObjetInterfacable, public virtual IAvecClasseParametre {
  KS_CLASSE_DECLAREE(TAvecClasseParametre, TObjetInterfacable)
  KS_INTERFACES(IAvecClasseParametre)
 public:
  explicit TAvecClasseParametre(IMetaInfoClasse* AMetaInfoClasse)
      : TObjetInterfacable(true), FMetaInfoClasse(AMetaInfoClasse) {}

  Ptr<IMetaInfoClasse> GetClasseParametre() override { return Ptr<IMetaInfoClasse>(FMetaInfoClasse); }
  void SetClasseParametre(IMetaInfoClasse* AMetaInfoClasse) override { FMetaInfoClasse = AMetaInfoClasse; }
  void AjouterClasseParametre(IMetaInfoClasse* AMetaInfoClasse) override {}

 private:
  IMetaInfoClasse* FMetaInfoClasse;  // not counted
};

// --- methods classes --------------------------------------------------------------

// Class reference of the methods classes: the type's meta-information.
class TCustomMethodesClass : public TClass {
 public:
  using TClass::TClass;

  // The value type's meta-information (made on first request); nil for the abstract base.
  Ptr<IMetaInfo> DeclarerMetaInfo() const { return FDeclarerMetaInfo(*this); }

  template <class T>
  static void Lier(TCustomMethodesClass& m) {
    TClass::Lier<T>(m);
    m.FDeclarerMetaInfo = &T::DeclarerMetaInfo;
  }

 private:
  Ptr<IMetaInfo> (*FDeclarerMetaInfo)(const TCustomMethodesClass&) = nullptr;
};

// The base of the methods classes: class operations only.
class TCustomMethodes : public TClasseNonInstanciable {
  KS_CLASSE_META(TCustomMethodes, TClasseNonInstanciable, TCustomMethodesClass)
 public:
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self) { return {}; }
};

// Each methods class below offers, for its value type T:
//   Vider(AValeur, ALiberer): resets AValeur to the type's default.
//   Serialiser(AValeur, AFormateur, AFormat): writes the value; the formatter's answer.
//   Deserialiser(AValeur, AFormateur, AFormat): reads a value into AValeur (only
//     when the read succeeds); the formatter's answer. AFormat is not used.
//   DeclarerMetaInfo: the type's meta-information, under its GUID and names.

class TMethodesBooleen : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesBooleen, TCustomMethodes)
 public:
  static void Vider(bool& AValeur, bool ALiberer) { AValeur = false; }
  static int32_t Serialiser(bool AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(bool& AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesByteArray : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesByteArray, TCustomMethodes)
 public:
  static void Vider(TByteDynArray& AValeur, bool ALiberer) { AValeur.clear(); }
  static int32_t Serialiser(const TByteDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                            const TCustomFormatSerialisationClass& AFormat);
  // A negative count, or one larger than what remains, is a read error.
  static int32_t Deserialiser(TByteDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesCardinal : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesCardinal, TCustomMethodes)
 public:
  static void Vider(uint32_t& AValeur, bool ALiberer) { AValeur = 0; }
  static int32_t Serialiser(uint32_t AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(uint32_t& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
  // Never null (0 included).
  static bool EstValeurNulle(uint32_t AValeur) { return false; }
  // -1, 0 or 1 in unsigned order; reversed when AMode is 1 (descending). AParam is not used.
  static int32_t Comparer(uint32_t AValeur1, uint32_t AValeur2, const void* AParam, int32_t AMode);
};

class TMethodesDateTime : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesDateTime, TCustomMethodes)
 public:
  static void Vider(TDateTime& AValeur, bool ALiberer) { AValeur = TDateTime(); }
  static int32_t Serialiser(TDateTime AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(TDateTime& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesInt64 : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesInt64, TCustomMethodes)
 public:
  static void Vider(int64_t& AValeur, bool ALiberer) { AValeur = 0; }
  static int32_t Serialiser(int64_t AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(int64_t& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesInteger : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesInteger, TCustomMethodes)
 public:
  static void Vider(int32_t& AValeur, bool ALiberer) { AValeur = 0; }
  static int32_t Serialiser(int32_t AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(int32_t& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesIntegerArray : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesIntegerArray, TCustomMethodes)
 public:
  static void Vider(TIntegerDynArray& AValeur, bool ALiberer) { AValeur.clear(); }
  static int32_t Serialiser(const TIntegerDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                            const TCustomFormatSerialisationClass& AFormat);
  // A negative count, or one larger than what remains, is a read error.
  static int32_t Deserialiser(TIntegerDynArray& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesReal : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesReal, TCustomMethodes)
 public:
  static void Vider(double& AValeur, bool ALiberer) { AValeur = 0.0; }
  static int32_t Serialiser(double AValeur, IFormatterTypesSimples* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(double& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesString : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesString, TCustomMethodes)
 public:
  static void Vider(QString& AValeur, bool ALiberer) { AValeur.clear(); }
  static int32_t Serialiser(const QString& AValeur, IFormatterTypesSimples* AFormateur,
                            const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(QString& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
  // True for the empty string.
  static bool EstValeurNulle(const QString& AValeur) { return AValeur.isEmpty(); }
  // -1, 0 or 1 by the user's collation, case ignored; reversed when AMode is 1. AParam is not used.
  static int32_t Comparer(const QString& AValeur1, const QString& AValeur2, const void* AParam, int32_t AMode);
};

// --- parameters -----------------------------------------------------------------

struct ICustomParametre : virtual IInterface {
  KS_INTERFACE(ICustomParametre, "{1E1B3732-7B06-4F59-AEFD-42FB1C176AE6}")
  virtual QString GetNom() = 0;
  virtual void SetNom(const QString& ANom) = 0;
  virtual bool GetLiberer() = 0;
  virtual void SetLiberer(bool ALiberer) = 0;
  // Copies the name, the flag and the value of ASource, a parameter of the
  // same type; EIntfCastError, with nothing changed, for any other source.
  virtual void Assign(ICustomParametre* ASource) = 0;

 protected:
  ~ICustomParametre() = default;
};

// The typed interfaces: the value, read and replaced (the old one reset first).
struct IParametreBooleen : virtual ICustomParametre {
  KS_INTERFACE(IParametreBooleen, "{BB724B66-4DB2-412F-97E0-C83D40888493}")
  virtual bool GetValeur() = 0;
  virtual void SetValeur(bool AValeur) = 0;

 protected:
  ~IParametreBooleen() = default;
};

struct IParametreByteArray : virtual ICustomParametre {
  KS_INTERFACE(IParametreByteArray, "{60F1DA2A-91F1-40FF-AB3C-C28EB53E8267}")
  virtual TByteDynArray GetValeur() = 0;
  virtual void SetValeur(const TByteDynArray& AValeur) = 0;

 protected:
  ~IParametreByteArray() = default;
};

struct IParametreCardinal : virtual ICustomParametre {
  KS_INTERFACE(IParametreCardinal, "{3876637E-0BD0-4A5F-89D1-E4C5525CB419}")
  virtual uint32_t GetValeur() = 0;
  virtual void SetValeur(uint32_t AValeur) = 0;

 protected:
  ~IParametreCardinal() = default;
};

struct IParametreDateTime : virtual ICustomParametre {
  KS_INTERFACE(IParametreDateTime, "{4BE75FF8-C12C-42F6-83D8-71A45509477F}")
  virtual TDateTime GetValeur() = 0;
  virtual void SetValeur(TDateTime AValeur) = 0;

 protected:
  ~IParametreDateTime() = default;
};

struct IParametreInt64 : virtual ICustomParametre {
  KS_INTERFACE(IParametreInt64, "{5B2A8738-BB69-4192-A5CF-2179D99F5F71}")
  virtual int64_t GetValeur() = 0;
  virtual void SetValeur(int64_t AValeur) = 0;

 protected:
  ~IParametreInt64() = default;
};

struct IParametreInteger : virtual ICustomParametre {
  KS_INTERFACE(IParametreInteger, "{F90C7656-A512-40A2-928E-3ECD57D22DBF}")
  virtual int32_t GetValeur() = 0;
  virtual void SetValeur(int32_t AValeur) = 0;

 protected:
  ~IParametreInteger() = default;
};

struct IParametreIntegerArray : virtual ICustomParametre {
  KS_INTERFACE(IParametreIntegerArray, "{B932B854-AE5E-47B2-90A3-0EE48ED04DD3}")
  virtual TIntegerDynArray GetValeur() = 0;
  virtual void SetValeur(const TIntegerDynArray& AValeur) = 0;

 protected:
  ~IParametreIntegerArray() = default;
};

struct IParametreReal : virtual ICustomParametre {
  KS_INTERFACE(IParametreReal, "{5D8B95CA-9F89-477D-84F2-416E4BBA9F0E}")
  virtual double GetValeur() = 0;
  virtual void SetValeur(double AValeur) = 0;

 protected:
  ~IParametreReal() = default;
};

struct IParametreString : virtual ICustomParametre {
  KS_INTERFACE(IParametreString, "{6D8697E6-0023-4FFE-B7F1-DEFE28B0A871}")
  virtual QString GetValeur() = 0;
  virtual void SetValeur(const QString& AValeur) = 0;

 protected:
  ~IParametreString() = default;
};

// Class reference of the parameter classes: the value type's meta-information.
class TCustomParametreClass : public TObjetSerialisableClass {
 public:
  using TObjetSerialisableClass::TObjetSerialisableClass;

  // The value type's meta-information (through the methods class); nil for the abstract base.
  Ptr<IMetaInfo> DeclarerMetaInfoValeur() const { return FDeclarerMetaInfoValeur(*this); }

  template <class T>
  static void Lier(TCustomParametreClass& m) {
    TObjetSerialisableClass::Lier<T>(m);
    m.FDeclarerMetaInfoValeur = &T::DeclarerMetaInfoValeur;
  }

 private:
  Ptr<IMetaInfo> (*FDeclarerMetaInfoValeur)(const TCustomParametreClass&) = nullptr;
};

// The base of the parameters: the name, the liberation flag, and the three
// stored forms around the value that each typed class writes and reads.
class TCustomParametre : public TObjetSerialisable,
                         public virtual ICustomParametre,
                         public virtual IFSElements,
                         public virtual IFSPourTrace {
  KS_CLASSE_META(TCustomParametre, TObjetSerialisable, TCustomParametreClass)
  KS_INTERFACES(ICustomParametre, IFSElements, IFSPourTrace)
 public:
  // Always self-freeing, whatever AutoLiberation says.
  explicit TCustomParametre(bool AutoLiberation = true) : TObjetSerialisable(true) {}

  QString GetNom() override { return FNom; }
  void SetNom(const QString& ANom) override { FNom = ANom; }
  bool GetLiberer() override { return FLiberer; }
  void SetLiberer(bool ALiberer) override { FLiberer = ALiberer; }
  // Here the name and the flag; typed classes check the source's type first, then copy the value.
  void Assign(ICustomParametre* ASource) override;

  // Writes, resp. reads, the value alone.
  virtual void SerialiserValeur(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  virtual void DeserialiserValeur(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;

  // All fields: the name, the flag, then the value.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // IFSElements: the value alone.
  void SerialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // IFSPourTrace: the sections "Nom", "LibererValeur" and "Valeur".
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // Class methods.
  static Ptr<IMetaInfo> DeclarerMetaInfoValeur(const TCustomParametreClass& Self) { return {}; }
  // The class's meta-information with its instantiators, linked with its value type's the first time.
  static Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self);

 private:
  QString FNom;
  bool FLiberer = false;
};

// What the nine typed parameters share: TSelf_ is the class itself, TValeur
// its value type, IParametre its typed interface and TMethodes its methods class.
template <class TSelf_, class TValeur, class IParametre, class TMethodes>
class TParametreType : public TCustomParametre, public virtual IParametre {
 public:
  // Scalars travel by value, strings and arrays by reference.
  using TArgument = std::conditional_t<std::is_scalar_v<TValeur> || std::is_same_v<TValeur, TDateTime>, TValeur,
                                       const TValeur&>;

  using TCustomParametre::TCustomParametre;

  // A new parameter holding AValeur and named ANom.
  static Ptr<IParametre> Creer(TArgument AValeur, const QString& ANom) {
    Ptr<IParametre> parametre = Nouveau<TSelf_>(true);
    parametre->SetValeur(AValeur);
    parametre->SetNom(ANom);
    return parametre;
  }

  TValeur GetValeur() override { return FValeur; }
  void SetValeur(TArgument AValeur) override {
    TValeur nouvelle = AValeur;  // AValeur may be our own value
    TMethodes::Vider(FValeur, GetLiberer());
    FValeur = std::move(nouvelle);
  }
  void Assign(ICustomParametre* ASource) override {
    Ptr<IParametre> source = Transtyper<IParametre>(ASource);
    TCustomParametre::Assign(ASource);
    SetValeur(source->GetValeur());
  }
  void SerialiserValeur(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    TMethodes::Serialiser(FValeur, AFormateur, AFormat);
  }
  void DeserialiserValeur(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override {
    TMethodes::Deserialiser(FValeur, AFormateur, AFormat);
  }

  static Ptr<IMetaInfo> DeclarerMetaInfoValeur(const TCustomParametreClass& Self) {
    return TMethodes::Class().DeclarerMetaInfo();
  }

 protected:
  void Destroy() override {
    TMethodes::Vider(FValeur, GetLiberer());
    TCustomParametre::Destroy();
  }

 private:
  TValeur FValeur{};
};

class TParametreBooleen : public TParametreType<TParametreBooleen, bool, IParametreBooleen, TMethodesBooleen> {
  KS_CLASSE_DECLAREE(TParametreBooleen, TCustomParametre)
  KS_INTERFACES(IParametreBooleen)
 public:
  using TParametreType::TParametreType;
};

class TParametreByteArray
    : public TParametreType<TParametreByteArray, TByteDynArray, IParametreByteArray, TMethodesByteArray> {
  KS_CLASSE_DECLAREE(TParametreByteArray, TCustomParametre)
  KS_INTERFACES(IParametreByteArray)
 public:
  using TParametreType::TParametreType;
};

class TParametreCardinal : public TParametreType<TParametreCardinal, uint32_t, IParametreCardinal, TMethodesCardinal> {
  KS_CLASSE_DECLAREE(TParametreCardinal, TCustomParametre)
  KS_INTERFACES(IParametreCardinal)
 public:
  using TParametreType::TParametreType;
};

class TParametreDateTime
    : public TParametreType<TParametreDateTime, TDateTime, IParametreDateTime, TMethodesDateTime> {
  KS_CLASSE_DECLAREE(TParametreDateTime, TCustomParametre)
  KS_INTERFACES(IParametreDateTime)
 public:
  using TParametreType::TParametreType;
};

class TParametreInt64 : public TParametreType<TParametreInt64, int64_t, IParametreInt64, TMethodesInt64> {
  KS_CLASSE_DECLAREE(TParametreInt64, TCustomParametre)
  KS_INTERFACES(IParametreInt64)
 public:
  using TParametreType::TParametreType;
};

class TParametreInteger : public TParametreType<TParametreInteger, int32_t, IParametreInteger, TMethodesInteger> {
  KS_CLASSE_DECLAREE(TParametreInteger, TCustomParametre)
  KS_INTERFACES(IParametreInteger)
 public:
  using TParametreType::TParametreType;
};

class TParametreIntegerArray : public TParametreType<TParametreIntegerArray, TIntegerDynArray, IParametreIntegerArray,
                                                     TMethodesIntegerArray> {
  KS_CLASSE_DECLAREE(TParametreIntegerArray, TCustomParametre)
  KS_INTERFACES(IParametreIntegerArray)
 public:
  using TParametreType::TParametreType;
};

class TParametreReal : public TParametreType<TParametreReal, double, IParametreReal, TMethodesReal> {
  KS_CLASSE_DECLAREE(TParametreReal, TCustomParametre)
  KS_INTERFACES(IParametreReal)
 public:
  using TParametreType::TParametreType;
};

class TParametreString : public TParametreType<TParametreString, QString, IParametreString, TMethodesString> {
  KS_CLASSE_DECLAREE(TParametreString, TCustomParametre)
  KS_INTERFACES(IParametreString)
 public:
  using TParametreType::TParametreType;
};

// Declares the meta-information read by name: the two link interfaces, then
// for each type its parameter class (with its value type and that type's
// other names) and its typed interface.
void DeclarerMetaInfoParametres();

}  // namespace ks
