// The parameter sets of a base, and the dictionary of named parameters that
// carries a change of one of them.
//
// A base holds, beside its tables, parameter sets (the time grid, the site,
// the backup settings...): each a TParametresBase whose descendant declares
// typed values, each with its setter, numbered from 0 in declaration order.
// Every setter follows one protocol (ModifierValeur):
//   1. the same value again changes nothing: no snapshot, no command, no event;
//   2. MemoriserPourRollback: each open transaction level that has not yet
//      seen a change of this set keeps a snapshot of the whole set (an extra
//      information "InfoRollback_" + the set's class name), taken before the
//      change, so a rollback at any level puts the set back as it was when
//      that level first changed it;
//   3. the value is stored;
//   4. when the base records commands (SansCommandeModification answers
//      False), the setter's arguments become typed parameters handed to the
//      persistence, which journals them as a parameter-modification command;
//   5. the change is announced on the base's publisher at the path
//      ["PARAMBASE", class name, "ApresModification", the value's upper-case name].
// A snapshot is put back by reading the fields directly: neither commands nor
// events. AppliquerModification replays a recorded change: it runs the setter
// of the given number with its argument read from a TDictionnaireParametres,
// so the receiving side goes through the protocol again.
//
// A set that no persisted base has bound (no transaction manager, no
// persistence) still changes and announces its values; it takes no snapshot
// and records nothing.
//
// Field selections: TFSRollbackTransaction writes and reads a set through
// EcrirePourRollback / LirePourRollback, TFSPersistanceParametresBase reads it
// through LirePourPersistance; both act as TFSElements on other objects.
//
// Threads: the base's (main) thread. Ownership: the in-memory base owns its
// sets (explicitly freed); a set holds counted references to its manager and
// its persistence, and the base's publisher uncounted.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/events/Publisher.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/Parametres.h"
#include "database/base/TransactionBase.h"

namespace ks {

class TParametresBase;

// Named typed parameters: the arguments of one setter. Names are compared
// exactly (case included); enumeration follows insertion order.
class TDictionnaireParametres : public TObject {
  KS_CLASSE_DECLAREE(TDictionnaireParametres, TObject)
 public:
  // Adds AParametre under ANom; EListError "Doublons non autorisés", with
  // nothing changed, when the name is taken.
  void Ajouter(const QString& ANom, ICustomParametre* AParametre);
  // The parameter of that name; nil when absent.
  Ptr<ICustomParametre> GetParametre(const QString& ANomParametre) const;
  int32_t Nombre() const { return int32_t(FParametres.size()); }
  // The name and the parameter at AIndex, in insertion order.
  const std::pair<QString, Ptr<ICustomParametre>>& Element(int32_t AIndex) const { return FParametres[size_t(AIndex)]; }

  // The value of the parameter of that name: False, with AValeur untouched,
  // when absent; EIntfCastError when it holds another type.
  bool TryGetBooleen(const QString& ANomParametre, bool& AValeur) const;
  bool TryGetInteger(const QString& ANomParametre, int32_t& AValeur) const;
  bool TryGetCardinal(const QString& ANomParametre, uint32_t& AValeur) const;
  bool TryGetString(const QString& ANomParametre, QString& AValeur) const;
  bool TryGetDateTime(const QString& ANomParametre, TDateTime& AValeur) const;
  bool TryGetInt64(const QString& ANomParametre, int64_t& AValeur) const;
  bool TryGetIntegerArray(const QString& ANomParametre, TIntegerDynArray& AValeur) const;

  // The same, raising EExceptionLectureFichier "Nom de paramètres inconnu"
  // when the name is absent.
  bool GetBooleen(const QString& ANomParametre) const;
  int32_t GetInteger(const QString& ANomParametre) const;
  uint32_t GetCardinal(const QString& ANomParametre) const;
  QString GetString(const QString& ANomParametre) const;
  TDateTime GetDateTime(const QString& ANomParametre) const;
  int64_t GetInt64(const QString& ANomParametre) const;
  TIntegerDynArray GetIntegerArray(const QString& ANomParametre) const;

 private:
  template <class I, class V>
  bool TryGet(const QString& ANomParametre, V& AValeur) const;
  template <class I, class V>
  V Get(const QString& ANomParametre) const;

  std::vector<std::pair<QString, Ptr<ICustomParametre>>> FParametres;
};

// The persistence of a set (the persisted base's companion of the set; it
// adds operations of its own).
struct IPersistanceParametresBase : virtual IInterface {
  KS_INTERFACE(IPersistanceParametresBase, "{3687E391-72A0-466A-B749-50A70439AAAD}")
  // Journals a change: the setter's number and arguments.
  virtual void EnregistrerModification(uint32_t ANumeroModification, std::span<const Ptr<ICustomParametre>> AParametres,
                                       bool AForcer) = 0;
  // True unless the base records modification commands.
  virtual bool SansCommandeModification() = 0;
  // The base's all-rights value, its file's path and whether it is loaded
  // (0, empty and False without base).
  virtual int32_t ValeurTousDroitsBase() = 0;
  virtual QString NomFichierBase() = 0;
  virtual bool BaseChargee() = 0;

 protected:
  ~IPersistanceParametresBase() = default;
};

// The rollback selection: a set's snapshot written and read back.
struct IFSRollbackTransaction : virtual IFSElements {
  KS_INTERFACE(IFSRollbackTransaction, "{950F3C2A-D23D-4E2A-8E52-F6DE9C56AF95}")
  virtual void EcrirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  virtual void LirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;

 protected:
  ~IFSRollbackTransaction() = default;
};

// The persistence selection: a set read from the base file.
struct IFSPersistanceParametresBase : virtual IFSElements {
  KS_INTERFACE(IFSPersistanceParametresBase, "{E211CD26-B586-4000-8FB5-59DD884B73DD}")
  virtual void LirePourPersistance(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;

 protected:
  ~IFSPersistanceParametresBase() = default;
};

// Writes through EcrirePourRollback, reads through LirePourRollback; else as TFSElements.
class TFSRollbackTransaction : public TFSElements {
  KS_CLASSE_DECLAREE(TFSRollbackTransaction, TFSElements)
 public:
  static void SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// Reads through LirePourPersistance; else, and for writing, as TFSElements.
class TFSPersistanceParametresBase : public TFSElements {
  KS_CLASSE_DECLAREE(TFSPersistanceParametresBase, TFSElements)
 public:
  static void DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet, IFormatter* Formateur);
};

// The publisher of parameter-set events; the in-memory base's publisher derives from it.
class TPublisherParametresBase : public TPublisherStd {
  KS_CLASSE_DECLAREE(TPublisherParametresBase, TPublisherStd)
 public:
  // ["PARAMBASE", class name of the set (none for nil)], then, unless
  // AOperation is cNotifGenerique, the operation's text and ANomParametre when
  // not empty.
  static std::vector<QString> CheminParametreBase(const TParametresBase* AParametreBase, TypeOperation AOperation,
                                                  const QString& ANomParametre);
  // Notifies that path with AArg.
  void NotifierParametreBase(const TParametresBase* AParametreBase, TypeOperation AOperation, void* AArg,
                             const QString& ANomParametre);
  // Subscribes (AAbonner) or unsubscribes ACallback at that path (the
  // subscriber is the callback's object); the publisher's answer.
  bool GestionAbonnementParametreBase(bool AAbonner, const TParametresBase* AParametreBase, TypeOperation AOperation,
                                      const QString& ANomParametre, const TypeCallbackNotification& ACallback);
  // Silences "API", then "PARAMBASE"; reactivates them in the reverse order.
  void InhiberEvenementsBase() override;
  void DesinhiberEvenementsBase() override;
};

// A parameter set of a base.
class TParametresBase : public TObjetInterfacable,
                        public virtual IFSRollbackTransaction,
                        public virtual IFSPersistanceParametresBase {
  KS_CLASSE_DECLAREE(TParametresBase, TObjetInterfacable)
  KS_INTERFACES(IFSRollbackTransaction, IFSPersistanceParametresBase, IFSElements)
 public:
  TParametresBase() : TObjetInterfacable(false) {}
  ~TParametresBase() override;

  // Every field of the set, each with the methods class of its type, and back in the same order.
  virtual void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  virtual void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) = 0;
  // The reads and writes of the persistence and rollback selections: Serialiser and Deserialiser.
  void LirePourPersistance(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void EcrirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void LirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // Every field to its default (a new base).
  virtual void InitialiserValeursParDefaut() = 0;
  // Runs setter number ANumeroModification with its argument read from AParametres.
  virtual void AppliquerModification(uint32_t ANumeroModification, const TDictionnaireParametres& AParametres) = 0;

  // IFSElements: Serialiser and Deserialiser.
  void SerialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // Before a change: a snapshot of the set in each open level, from the
  // current one outwards, up to the first that already holds one. Nothing
  // without a manager or outside transactions.
  void MemoriserPourRollback();
  // True without persistence, else the persistence's answer.
  bool SansCommandeModification();
  // Hands a change to the persistence; nothing without one.
  void EnregistrerModification(uint32_t ANumeroModification, std::span<const Ptr<ICustomParametre>> AParametres,
                               bool AForcer);

  // The name of this set's snapshots in the transactions: "InfoRollback_" + class name.
  QString NomInfoRollback() const;

  // Bound by the persisted base (nil to unbind).
  IBaseTrans* TransactionBase() const { return FTransactionBase.get(); }
  void SetTransactionBase(IBaseTrans* ATransactionBase) { FTransactionBase = ATransactionBase; }
  IPersistanceParametresBase* Persistance() const { return FPersistance.get(); }
  void SetPersistance(IPersistanceParametresBase* APersistance) { FPersistance = APersistance; }
  // Given by the in-memory base that adds the set.
  TPublisherParametresBase* Publisher() const { return FPublisher; }
  void SetPublisher(TPublisherParametresBase* APublisher) { FPublisher = APublisher; }

 protected:
  // The setter protocol for the value AChamp: TParametre is its typed
  // parameter class (TParametreBooleen...), ANumeroModification the setter's
  // number, ANomArgument the setter's argument ("AArchivageActif") and
  // ANomValeur the name announced ("ARCHIVAGEACTIF"). False when AValeur is
  // the value already held (nothing done).
  template <class TParametre, class TValeur>
  bool ModifierValeur(TValeur& AChamp, const TValeur& AValeur, uint32_t ANumeroModification,
                      const QString& ANomArgument, const QString& ANomValeur) {
    if (AChamp == AValeur) return false;
    MemoriserPourRollback();
    AChamp = AValeur;
    if (!SansCommandeModification()) {
      const Ptr<ICustomParametre> parametres[] = {TParametre::Creer(AChamp, ANomArgument)};
      EnregistrerModification(ANumeroModification, parametres, false);
    }
    if (FPublisher)
      FPublisher->NotifierParametreBase(this, TypeOperation::cNotifApresModification, &AChamp, ANomValeur);
    return true;
  }
  void Destroy() override;

 private:
  Ptr<IBaseTrans> FTransactionBase;
  Ptr<IPersistanceParametresBase> FPersistance;
  TPublisherParametresBase* FPublisher = nullptr;  // the base's, not owned
};

// Declares the meta-information of the two selection interfaces.
void DeclarerMetaInfoParametresBase();

}  // namespace ks
