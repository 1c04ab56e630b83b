// The meta-information registry: what the program knows of a name it reads.
//
// Every object written to a stream is written under a name, and re-created
// from that name alone. The registry maps names (case-insensitively), GUIDs
// and classes to meta-information objects. A meta-information object is
// extensible: its main extension is the IInstanciateur that makes a fresh
// object when a stream names it.
//  - GUID meta-information (interfaces, parameter types, commands) is
//    declared once under a GUID and one or more names.
//  - Class meta-information is made on first request, named after the class
//    in upper case, with the class's parent as parent. It has no GUID.
// Two entries under one name make the name ambiguous: lookup by name answers
// nil, so such objects can be written but not read back.
//
// Threads: the lookups take no lock; code that may run on several threads
// brackets them with EntrerSectionCritique / SortirSectionCritique (or holds a
// TVerrouMetaInfo), including the release of the references it obtained.
#pragma once

#include <QStringList>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IMetaInfoClasse;

struct ICacheGuid4 : virtual IInterface {
  KS_INTERFACE(ICacheGuid4, "{E23B10E1-893D-48C1-B762-FD98D6097115}")
  virtual TGUID GetGuid() = 0;
  virtual void SetGuid(const TGUID& AGuid) = 0;
  virtual bool GetGuidConnu() = 0;
  virtual void SetGuidConnu(bool AGuidConnu) = 0;

 protected:
  ~ICacheGuid4() = default;
};

struct IAvecMetaInfoClasse : virtual IInterface {
  KS_INTERFACE(IAvecMetaInfoClasse, "{7ECEED59-2A0F-49A4-A78B-78FBBBACD696}")
  // The meta-information of the object's own class.
  virtual Ptr<IMetaInfoClasse> GetMetaInfoClasse() = 0;

 protected:
  ~IAvecMetaInfoClasse() = default;
};

struct IMetaInfo : virtual IInterfaceExtensible {
  KS_INTERFACE(IMetaInfo, "{B2048E5A-2D26-41EA-A7B5-70259FA2A37B}")
  virtual QString GetNom() = 0;

 protected:
  ~IMetaInfo() = default;
};

struct IMetaInfoClasse : virtual IMetaInfo {
  KS_INTERFACE(IMetaInfoClasse, "{A77BA6A0-65F9-46D0-A938-5F0BEB02B2BC}")
  virtual const TClass* GetClasse() = 0;
  // The parent class's meta-information; nil above the root class.
  virtual Ptr<IMetaInfoClasse> GetMetaInfoParent() = 0;

 protected:
  ~IMetaInfoClasse() = default;
};

// Makes a fresh object of the class it was made for.
struct IInstanciateur : virtual IInterface {
  KS_INTERFACE(IInstanciateur, "{7964A529-E587-4A76-9437-3570C1F5DFFE}")
  // A new object, owned by the caller (or by counting when self-freeing).
  virtual TObject* Instancier() = 0;
  // The new object's IInterface.
  virtual Ptr<IInterface> InstancierInterface() = 0;

 protected:
  ~IInstanciateur() = default;
};

class TMetaInfo : public TObjetInterfacableExtensible,
                  public virtual ICacheGuid4,
                  public virtual IAvecMetaInfoClasse,
                  public virtual IMetaInfo {
  KS_CLASSE_DECLAREE(TMetaInfo, TObjetInterfacableExtensible)
  KS_INTERFACES(ICacheGuid4, IAvecMetaInfoClasse, IMetaInfo)
 public:
  TMetaInfo(const TGUID& Guid, const QString& Nom, bool GuidConnu);

  TGUID GetGuid() override { return FGuid; }
  void SetGuid(const TGUID& AGuid) override { FGuid = AGuid; }
  bool GetGuidConnu() override { return FGuidConnu; }
  void SetGuidConnu(bool AGuidConnu) override { FGuidConnu = AGuidConnu; }
  Ptr<IMetaInfoClasse> GetMetaInfoClasse() override;
  QString GetNom() override { return FNom; }

 private:
  TGUID FGuid;
  bool FGuidConnu;
  QString FNom;
};

class TMetaInfoClasse : public TMetaInfo, public virtual IMetaInfoClasse {
  KS_CLASSE_DECLAREE(TMetaInfoClasse, TMetaInfo)
  KS_INTERFACES(IMetaInfoClasse)
 public:
  TMetaInfoClasse(const QString& Nom, Ptr<IMetaInfoClasse> Parent, const TClass* Classe);

  const TClass* GetClasse() override { return FClasse; }
  Ptr<IMetaInfoClasse> GetMetaInfoParent() override { return FParent; }

 private:
  const TClass* FClasse;
  Ptr<IMetaInfoClasse> FParent;
};

class TListeMetaInfo : public TObject {
  KS_CLASSE_DECLAREE(TListeMetaInfo, TObject)
 public:
  using TListe = std::vector<Ptr<IMetaInfo>>;

  TListeMetaInfo();
  TListeMetaInfo(const TListeMetaInfo&) = delete;
  TListeMetaInfo& operator=(const TListeMetaInfo&) = delete;
  ~TListeMetaInfo() override;

  // The meta-information of Guid; made under Nom and AutresNoms when the GUID
  // is new (the names are ignored otherwise).
  Ptr<IMetaInfo> GetMetaInfo(const TGUID& Guid, const QString& Nom, const QStringList& AutresNoms = {});
  // The meta-information of Classe (made with its parents on first request);
  // nil for a nil class.
  Ptr<IMetaInfoClasse> GetMetaInfoClasse(const TClass* Classe);
  // The single entry of the name; nil when there is none or more than one.
  Ptr<IMetaInfo> GetMetaInfoParNom(const QString& Nom);
  // The entries of the name (upper-cased here), kept even when empty.
  const TListe& GetListeParNom(const QString& Nom) { return ListeParNom(Nom); }

  // How many names have a list (kept ones included, however empty).
  std::size_t NombreNoms() const { return FAssocStringInterface.size(); }

  // Names are keys after this upper-casing (the same on every side).
  static QString NormaliserNom(const QString& Nom) { return Nom.toUpper(); }

  // Moves at every entry added to a registry and whenever one is made or
  // freed (never back): an answer drawn from the process-wide registry and
  // kept with its generation (a class found by name) holds while the
  // generation is the same.
  static uint64_t Generation();

 private:
  TListe& ListeParNom(const QString& Nom);
  static void ChangerGeneration();

  std::unordered_map<QString, TListe> FAssocStringInterface;
  std::unordered_map<TGUID, Ptr<IMetaInfo>> FAssocGuidInterface;
  // GetMetaInfoClasse's answer by class (each serialised object asks for
  // its own: no upper-casing and scan of the name's list each time).
  std::unordered_map<const TClass*, Ptr<IMetaInfoClasse>> FParClasse;
  // GetMetaInfoParNom's list by the name as asked (no upper-casing at each
  // lookup of an order's class by its name).
  std::unordered_map<QString, TListe*> FListesParNomEcrit;
};

// The process-wide registry, made on first use and freed by the finalisation
// pass; a use after that makes a new, empty one.
class TSingletonMetaInfo : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSingletonMetaInfo, TClasseFinalisable)
 public:
  static TListeMetaInfo& GetListe();
  static Ptr<IMetaInfo> GetMetaInfo(const TGUID& Guid, const QString& Nom, const QStringList& AutresNoms = {});
  static Ptr<IMetaInfoClasse> GetMetaInfoClasse(const TClass* Classe);
  static Ptr<IMetaInfo> GetMetaInfoParNom(const QString& Nom);
  static uint64_t Generation() { return TListeMetaInfo::Generation(); }

  // The registry lock: re-entrant, usable before anything is initialised.
  static void EntrerSectionCritique();
  static void SortirSectionCritique();
  // Kept for the finalisation order; the lock itself lives as long as the
  // process, so a late user never finds it gone.
  static void FinaliserSectionCritique() {}

  static void Finaliser();
};

// Declares interface I as GUID meta-information under its own name.
template <class I>
Ptr<IMetaInfo> DeclarerMetaInfoInterface() {
  return TSingletonMetaInfo::GetMetaInfo(I::IID, QString::fromLatin1(I::NomInterface));
}

// Holds the registry lock for a scope.
class TVerrouMetaInfo {
 public:
  TVerrouMetaInfo() { TSingletonMetaInfo::EntrerSectionCritique(); }
  ~TVerrouMetaInfo() { TSingletonMetaInfo::SortirSectionCritique(); }
  TVerrouMetaInfo(const TVerrouMetaInfo&) = delete;
  TVerrouMetaInfo& operator=(const TVerrouMetaInfo&) = delete;
};

// Base of the instantiators: keeps the class to instantiate.
class TCustomInstanciateur : public TObjetInterfacable, public virtual IInstanciateur {
  KS_CLASSE_DECLAREE(TCustomInstanciateur, TObjetInterfacable)
  KS_INTERFACES(IInstanciateur)
 public:
  explicit TCustomInstanciateur(const TClass* Classe) : TObjetInterfacable(true), FClasse(Classe) {}

  const TClass* Classe() const { return FClasse; }
  Ptr<IInterface> InstancierInterface() override;

 private:
  const TClass* FClasse;
};

}  // namespace ks
