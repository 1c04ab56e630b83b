// Exceptions that cross a connection: written and read through any
// formatter, and raised again on the other side with their own class.
//
// A serialisable exception answers IFSTout and IAvecMetaInfoClasse but is not
// counted (_AddRef and _Release do nothing): one read from a stream belongs
// to its reader, normally to be raised with Declencher().
#pragma once

#include <memory>

#include "core/objects/Exception.h"
#include "core/serialisation/ObjetSerialisable.h"

namespace ks {

class EExceptionSerialisable;

// Class reference of the serialisable exceptions.
class EExceptionSerialisableClass : public TClass {
 public:
  using TClass::TClass;

  // The virtual constructor (an exception with that message), owned by the caller.
  EExceptionSerialisable* Create(const QString& Message) const { return FCreate ? FCreate(Message) : nullptr; }
  void DeclarerInstanciateurs(IMetaInfoClasse* MetaInfo) const { FDeclarerInstanciateurs(*this, MetaInfo); }
  Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse() const { return FDeclarerMetaInfoClasse(*this); }
  // Raises a copy of E as an object of this class.
  [[noreturn]] void Declencher(const EExceptionSerialisable& E) const;

  template <class T>
  static void Lier(EExceptionSerialisableClass& m) {
    TClass::Lier<T>(m);
    if constexpr (std::is_constructible_v<T, QString>)
      m.FCreate = [](const QString& Message) -> EExceptionSerialisable* { return new T(Message); };
    m.FDeclarerInstanciateurs = &T::DeclarerInstanciateurs;
    m.FDeclarerMetaInfoClasse = &T::DeclarerMetaInfoClasse;
    m.FDeclencher = [](const EExceptionSerialisable& E) { throw static_cast<const T&>(E); };
  }

 private:
  EExceptionSerialisable* (*FCreate)(const QString&) = nullptr;
  void (*FDeclarerInstanciateurs)(const EExceptionSerialisableClass&, IMetaInfoClasse*) = nullptr;
  Ptr<IMetaInfoClasse> (*FDeclarerMetaInfoClasse)(const EExceptionSerialisableClass&) = nullptr;
  void (*FDeclencher)(const EExceptionSerialisable&) = nullptr;
};

class EExceptionSerialisable : public Exception, public virtual IFSTout, public virtual IAvecMetaInfoClasse {
  KS_CLASSE_META(EExceptionSerialisable, Exception, EExceptionSerialisableClass)
  KS_INTERFACES(IInterface, IFSTout, IAvecMetaInfoClasse)
 public:
  explicit EExceptionSerialisable(const QString& Message = {}) : Exception(Message) {}
  explicit EExceptionSerialisable(const char* Message) : Exception(QString::fromUtf8(Message)) {}

  // IInterface, without counting.
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return 1; }
  int32_t _Release() override { return 1; }

  // The message.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

  // Declares a TInstanciateurExceptionSerialisable under IInstanciateur.
  static void DeclarerInstanciateurs(const EExceptionSerialisableClass& Self, IMetaInfoClasse* MetaInfo);
  static Ptr<IMetaInfoClasse> DeclarerMetaInfoClasse(const EExceptionSerialisableClass& Self);
  Ptr<IMetaInfoClasse> GetMetaInfoClasse() override;

  // Raises a copy of this exception with its own class.
  [[noreturn]] void Declencher() const { ClassTypeSerialisable().Declencher(*this); }

 private:
  const EExceptionSerialisableClass& ClassTypeSerialisable() const {
    return static_cast<const EExceptionSerialisableClass&>(ClassType());
  }
};

class EExceptionSerialisableAvecTitre : public EExceptionSerialisable {
  KS_CLASSE_DECLAREE(EExceptionSerialisableAvecTitre, EExceptionSerialisable)
 public:
  explicit EExceptionSerialisableAvecTitre(const QString& Message = {}, const QString& Titre = {})
      : EExceptionSerialisable(Message), FTitre(Titre) {}

  const QString& Titre() const { return FTitre; }
  // The message, then the title.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 private:
  QString FTitre;
};

// Makes a serialisable exception of its class with an empty message.
class TInstanciateurExceptionSerialisable : public TCustomInstanciateur {
  KS_CLASSE_DECLAREE(TInstanciateurExceptionSerialisable, TCustomInstanciateur)
 public:
  explicit TInstanciateurExceptionSerialisable(const EExceptionSerialisableClass* Classe)
      : TCustomInstanciateur(Classe), FClasseException(Classe) {}
  TObject* Instancier() override { return FClasseException->Create(QString()); }

 private:
  const EExceptionSerialisableClass* FClasseException;
};

// Raises an exception read from a stream (and frees the one read).
[[noreturn]] void DeclencherExceptionLue(std::unique_ptr<EExceptionSerialisable> Exception);

}  // namespace ks
