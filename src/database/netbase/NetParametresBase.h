// Persisted parameter sets, and the parameter-modification command "MP".
//
//  - TNetParametresBase: the persisted base's companion of one parameter set
//    of the in-memory base (one per set). It binds the set to the base's
//    transaction manager and to itself as the set's persistence, writes and
//    checks the set's name in the base file, and hands a change of the set to
//    the base (IGestionNetModifParametreBase), which turns it into an "MP"
//    command when the base records commands. Descendants write and read the
//    set's fields after the name.
//  - TNetDonneeParametresBase: the data item "PARAMBASE" that commands on
//    parameters address; it holds every TNetParametresBase by name and
//    replays an "MP" command on the set it names. It has no content of its own
//    in the base file.
//  - TCommandeModificationParametreBase ("MP"): the set's name, the setter's
//    number and the setter's arguments as typed parameters.
//
// Bytes (after the target name that every command writes, see
// CommandesModifications.h):
//   "MP": set name (string), setter number (Integer, 4 bytes), count
//         (Integer), then per parameter: its name (string) and the parameter
//         as an object section of the elements selection (its class's
//         meta-information name, then its value alone).
//   Canary between groups of sets in the base file: the 32-bit unsigned
//   $FFEFCDAB, bytes AB CD EF FF.
//
// Threads: the base's (main) thread. Ownership: the "PARAMBASE" item owns its
// dictionary, which owns the TNetParametresBase; each holds the base and the
// set without owning them (the set, owned by the in-memory base, outlives it).
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "database/base/ParametresBase.h"
#include "database/commandes/CommandesModifications.h"

namespace ks {

class TNetBase;
class TDictionnaireConvertisseurs;

// What a persisted base offers to the persistence of its sets: it turns a
// change of a set into an "MP" command and records it (the transactional base).
struct IGestionNetModifParametreBase : virtual IInterface {
  KS_INTERFACE(IGestionNetModifParametreBase, "{1557952E-F3A0-4B09-BAD6-B64097220A7C}")
  virtual void EnregistrerModificationParametres(const QString& ANom, uint32_t ANumeroModification,
                                                 std::span<const Ptr<ICustomParametre>> AParametres,
                                                 bool AForcer) = 0;

 protected:
  ~IGestionNetModifParametreBase() = default;
};

// The marker put between groups of sets in the base file.
inline constexpr uint32_t cCanaryParametresBase = 0xFFEFCDABu;

class TNetParametresBase : public TObjetInterfacable, public virtual IPersistanceParametresBase {
  KS_CLASSE_DECLAREE(TNetParametresBase, TObjetInterfacable)
  KS_INTERFACES(IPersistanceParametresBase)
 public:
  // Not self-freeing (NouveauDetenu; owned by the "PARAMBASE" item's
  // dictionary). ABase and AParametres may be nil.
  TNetParametresBase(TNetBase* ABase, TParametresBase* AParametres, const QString& ANom);
  // Binds the set (persistence and transaction manager) unless the base is a
  // working copy, whose source's companions keep the binding.
  void AfterConstruction() override;

  const QString& Nom() const { return FNom; }
  TNetBase* Base() const { return FBase; }
  TParametresBase* Parametres() const { return FParametres; }
  TDictionnaireConvertisseurs* Convertisseurs() const { return FConvertisseurs; }

  // --- IPersistanceParametresBase ---------------------------------------------
  // Passes the set's name, the number, the parameters and AForcer to the
  // base's IGestionNetModifParametreBase; nothing when it has none.
  void EnregistrerModification(uint32_t ANumeroModification, std::span<const Ptr<ICustomParametre>> AParametres,
                               bool AForcer) override;
  // True without base or when the base's second switch (commands recorded)
  // is off; a loaded base's work session is then marked (changed without a
  // command).
  bool SansCommandeModification() override;
  // The base's all-rights value, its file's path, whether it is loaded; 0,
  // empty and False without base.
  int32_t ValeurTousDroitsBase() override;
  QString NomFichierBase() override;
  bool BaseChargee() override;

  // The set in the base file: the name, then (descendants) the fields. Lire
  // raises EExceptionLectureFichier "Nom de paramètres de base incorrect
  // (décalage ?)" when the name read is not this set's (case ignored).
  virtual void Lire(IFormatter* AFormateur);
  virtual void Ecrire(IFormatter* AFormateur);

  // The marker; VerifierCanary raises EExceptionLectureFichier "Canary non
  // vérifié (décalage ?)" when the value read differs.
  static void EcrireCanary(IFormatter* AFormateur);
  static void VerifierCanary(IFormatter* AFormateur);

 protected:
  // Undoes the binding made by AfterConstruction.
  void Destroy() override;

 private:
  bool LieAuxParametres() const;

  QString FNom;
  TNetBase* FBase;                                 // not owned
  TParametresBase* FParametres;                    // not owned
  TDictionnaireConvertisseurs* FConvertisseurs;    // the base's, while an older base is read
};

// TNetParametresBase by name (compared exactly), owned.
class TDictionnaireNetParametresBase : public TObject {
  KS_CLASSE_DECLAREE(TDictionnaireNetParametresBase, TObject)
 public:
  TDictionnaireNetParametresBase() = default;
  TDictionnaireNetParametresBase(const TDictionnaireNetParametresBase&) = delete;
  TDictionnaireNetParametresBase& operator=(const TDictionnaireNetParametresBase&) = delete;

  // Adds it under its name; a name taken raises EListError "Doublons non
  // autorisés" (the object offered is freed, the registered one stays).
  void AjouterNetParametresBase(Detenu<TNetParametresBase> ANetParametresBase);
  // The object of that name; nil when absent.
  TNetParametresBase* GetParametre(const QString& ANom) const;
  int32_t Nombre() const { return int32_t(FDictionnaire.size()); }

 private:
  std::map<QString, Detenu<TNetParametresBase>> FDictionnaire;
};

// The data item "PARAMBASE".
class TNetDonneeParametresBase : public TCustomNetDonnee {
  KS_CLASSE_DECLAREE(TNetDonneeParametresBase, TCustomNetDonnee)
 public:
  // An item named "PARAMBASE" of ABase with an empty dictionary.
  explicit TNetDonneeParametresBase(TNetBase* ABase);

  static const QString& NomDonneeParametres();

  // Adds it to the dictionary; nothing for nil.
  void AjouterNetParametres(Detenu<TNetParametresBase> ANetParametresBase);
  TDictionnaireNetParametresBase& Dictionnaire() { return *FDictionnaire; }

  // Nothing in the base file.
  void LireEntete(IFormatter*, Ptr<IResultat>&) override {}
  void LireDonnees(IFormatter*, Ptr<IResultat>&) override {}
  void EcrireEntete(IFormatter*, Ptr<IResultat>&) override {}
  void EcrireDonnees(IFormatter*, Ptr<IResultat>&) override {}

  // Replays an "MP" command (another class raises EInvalidCast) on the set
  // it names; an unknown set, or one without in-memory set, changes nothing.
  // No error is answered.
  void AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) override;

 protected:
  void Destroy() override;

 private:
  std::unique_ptr<TDictionnaireNetParametresBase> FDictionnaire;
};

// "MP": a change of a parameter set.
class TCommandeModificationParametreBase : public TCommandeModification {
  KS_CLASSE_DECLAREE(TCommandeModificationParametreBase, TCommandeModification)
 public:
  // The virtual constructor (a command being read).
  explicit TCommandeModificationParametreBase(bool AutoLiberation = true);
  // Targets the "PARAMBASE" item with both actions; each parameter is added
  // under its own name, in order (two of one name raise EListError).
  TCommandeModificationParametreBase(TNetDonneeParametresBase* AParametresBase,
                                     std::span<const Ptr<ICustomParametre>> AParametres,
                                     uint32_t ANumeroModification, const QString& ANom);
  ~TCommandeModificationParametreBase() override;

  const QString& NomParametres() const { return FNom; }
  uint32_t NumeroModification() const { return FNumeroModification; }
  // Nil only for a command being read that has not read its fields yet.
  TDictionnaireParametres* Parametres() const { return FParametres.get(); }

  void EcrireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // An object section that is not a parameter raises EIntfCastError; two
  // parameters of one name raise EListError.
  void LireChamps(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  static Ptr<IMetaInfo> MetaInfoAlias(const TCommandeModificationClass& Self);

 private:
  QString FNom;
  uint32_t FNumeroModification = 0;
  std::unique_ptr<TDictionnaireParametres> FParametres;
};

// Declares the "MP" command class and its short name (start of the library).
void DeclarerMetaInfoNetParametresBase();

}  // namespace ks
