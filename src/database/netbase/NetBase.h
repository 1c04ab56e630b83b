// The persisted base: an in-memory base (TBaseXi) whose tables and parameter
// sets are persisted data items, written to one base file through a base
// file object and its formatters, with companion files around it.
//
// TNetBase holds the state set of the base (32 states in one word, starting
// as the creation flags), its three versions (data in memory, file on disk,
// data at the last full save), its identifier (a GUID text renewed when a
// base is created or converted), its flag word, its data items (by name, and
// the stored-table descriptors in registration order), and the converters
// dictionary while an older base is read. It offers IInfosNetBase to its
// items, IBaseDeDonnees and IControleBase to the rest of the program, and
// fires TEvenementNetBase through its own multicast manager.
//
// The base's files: the base file (Nom.kal in a folder F) and its companion
// folder F/Nom (the users' settings in F/Nom/UTILISATEURS). Listing, copying,
// moving, renaming and zipping them are class operations, usable on a base
// that is not open.
//
// Saving, copying, flushing and closing, and examining, opening, reading and
// creating are operations of the base too; it makes one TSauvegardeNetBase
// (NetBaseSauvegarde.h) or TLectureNetBase (NetBaseLecture.h, with the read
// providers) over itself for each and calls it; the files' operations are
// TFichiersNetBase's (NetBaseFichiers.h). What survives a crash: a save
// writes the whole base beside its file and renames it over (the base file
// object's Ecrire); a copy that did not complete is deleted; the users'
// settings file is replaced whole.
//
// Threads: the main thread only; reference counts and events are not
// protected. Ownership: a base is explicitly freed (NouveauDetenu) by its
// owner; it owns its data items (freed last registered first), its verifier
// (registered in the verification service while it is the base's), its
// converters dictionary and its command reader-writer; it holds its instanciator, base
// file, session and serialisation context counted; it does not own its
// in-memory base, nor the application's multicast manager.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "database/fichier/FichierNetBase.h"
#include "database/donnees/NetDonnee.h"

namespace ks {

class TBaseXi;
class TListeProxiesServicesInvocables;
class TLectureEcritureCommandesModifications;
class TMemoryStream;
class TNetBase;
class TNetXi;
class TStream;
class TVerificateurBase;
class TXiClientServeur_;
struct IBinaryFormatter;
struct IContexteSerialisation;
struct IInterlocuteur;
struct IProgression;
struct IResultat;
struct IListeNetFormatterClass;
struct INetTranslateurNomNetDonnee;
struct IVerifiable;
enum class TypeOperationOuverture : uint8_t;  // core/events/Publisher.h

// ---------------------------------------------------------------------------
// States of the state set (those of NetDonnee.h and InterfacesFichierNetBase.h too).

inline constexpr int EtatNetBaseEcriture = 1;              // during a write
inline constexpr int EtatNetBaseCreation = 2;              // creating a new base file
inline constexpr int EtatNetBasePatchsForces = 3;          // patches applied whatever the versions
inline constexpr int EtatNetBaseSansVerificateur = 7;      // creation flag: no verifier, no initial records
inline constexpr int EtatNetBaseEnvoiPartiel = 8;          // only the marked records are sent
inline constexpr int EtatNetBaseEnregistrerSousCopie = 10;  // a working copy saved under another name
inline constexpr int EtatNetBaseSansIdentifiant = 13;      // creation flag: the identifier is answered empty
inline constexpr int EtatNetBaseSauvegardeComplete = 14;   // during a full save
inline constexpr int EtatNetBaseChargee = 15;              // read or created
inline constexpr int EtatNetBasePermutationFichiers = 17;  // files being swapped (save under another name)
inline constexpr int EtatNetBaseSessionConservee = 18;     // creation flag: a full save keeps the session
inline constexpr int EtatNetBaseSansApresLecture = 23;     // creation flag: no ApresLecture after a received stream

// The steps the base's Etape hook is called with.
inline constexpr int32_t EtapeNetBaseApresLecture = 4;    // after a reading
inline constexpr int32_t EtapeNetBaseAvantEcriture = 10;  // before a write (of the base or of a copy)

// Base flag bits.
inline constexpr uint32_t cFlagNetBase0 = 1u << 0;
inline constexpr uint32_t cFlagNetBaseExemple = 1u << 1;  // a sample base

// ---------------------------------------------------------------------------
// Events.

enum class TypeEvenementNetBase : uint8_t {
  evt_NomBaseChange,
  evt_ChargementBaseChange,
  evt_AvantLectureDonnees,
  evt_FinLectureDonnees,
  evt_FinLectureBase,
  evt_FinLectureParametresUtilisateurs,
  evt_DebutEnregistrerSous,
  evt_FinEnregistrerSous,
  evt_DebutEnregistrer,
  evt_FinEnregistrer,
  evt_AvantEcritureBase,  // declared at this place; the base never fires it
  evt_AvantFermetureBase,
  evt_DestructionBase,
  evt_ReussiteEcritureBase,
  evt_EchecEcritureBase,
};

// Fired on the base's own manager.
using TEvenementNetBase = TMethode<void(TNetBase*, TypeEvenementNetBase)>;
// Fired on the application's manager with the in-memory base.
using TNotifOpenCloseBaseXi = TMethode<void(TBaseXi*, TypeOperationOuverture)>;
// Told when command recording is switched on.
using TSurEnregistrementActifNetBase = TMethode<void(TNetBase*)>;

// The invoker of TEvenementNetBase on AGestionnaire (a base's manager).
TInvocateurMethodes<TEvenementNetBase>& InvocateurEvenementNetBase(TGestionnaireInvocateursMultiples& AGestionnaire);

// Told of the errors of every read and write of the base (nil: none).
using TEcouteurErreursNetBase = TMethode<void(TNetBase*, IResultat*)>;

// What the server runtime answers while a base tries its lock modes.
struct IGestionResultatVerrouillageFichier : virtual IInterface {
  KS_INTERFACE(IGestionResultatVerrouillageFichier, "{6C2E8A41-93D7-4B15-A0F6-3E7B9D1C5A28}")
  // AMode failed on AFichier; AModeSuivant is tried next (ASuivant False: none is left).
  virtual void ModeEchoue(TNetBase* ABase, TypeModeOuvertureFichier AMode, IFichierNetBase* AFichier,
                          bool ASuivant, TypeModeOuvertureFichier AModeSuivant) = 0;
  // AMode was obtained.
  virtual void ModeObtenu(TNetBase* ABase, TypeModeOuvertureFichier AMode) = 0;

 protected:
  ~IGestionResultatVerrouillageFichier() = default;
};

// Compacts a base file whose journal of commands cannot be replayed after
// its conversion (the server runtime's conversion libraries do it).
struct ICompactageNetBase : virtual IInterface {
  KS_INTERFACE(ICompactageNetBase, "{A47D1E93-5B2C-4F08-9E6A-C81F3D27B540}")
  // Whether the file ANomFichier was compacted.
  virtual bool Compacter(const QString& ANomFichier, uint8_t AProduit, IProgression* AProgression,
                         const TypeVersion& AVersionFichier) = 0;

 protected:
  ~ICompactageNetBase() = default;
};

// The question asked when a base is opened for writing: whether the user
// would rather recover a backup (its file in ANomBackup).
struct IQuestionBackupNetBase : virtual IInterface {
  KS_INTERFACE(IQuestionBackupNetBase, "{0F3B7C52-8D1E-4A69-B2C4-5E9A17D6F083}")
  virtual bool RecupererBackup(const QString& ANomFichier, QString& ANomBackup) = 0;

 protected:
  ~IQuestionBackupNetBase() = default;
};

// Fills a new base (CreerBase).
using TRemplissageNetBase = std::function<void(TNetBase*)>;

// Where LireBase reads the base from: Preparer installs in the base file an
// open file over the content in memory, Restaurer puts the file's own back.
struct IFournisseurFluxLecture : virtual IInterface {
  KS_INTERFACE(IFournisseurFluxLecture, "{B8E1245D-7A3C-4F96-81D0-2C6F49E3A7B1}")
  virtual void Preparer(IFichierNetBase* AFichier) = 0;
  virtual void Restaurer(IFichierNetBase* AFichier) = 0;

 protected:
  ~IFournisseurFluxLecture() = default;
};

// Patches that correct a base after it was read.
struct IListePatcheursNetBase : virtual IInterface {
  KS_INTERFACE(IListePatcheursNetBase, "{2D95A6E7-0C48-4B3F-9A17-E6B38C5D0F42}")
  // Runs the patches on ABase (AForcer: whatever the versions); their errors in AErreur.
  virtual void Appliquer(TNetBase* ABase, bool AForcer, Ptr<IResultat>& AErreur) = 0;

 protected:
  ~IListePatcheursNetBase() = default;
};

// ---------------------------------------------------------------------------
// Interfaces of the base.

struct IBaseDeDonnees : virtual IInterface {
  KS_INTERFACE(IBaseDeDonnees, "{3B9E7C12-5A4D-4F6B-8E21-C7D0A9F46B38}")
  // The base grants every right.
  virtual bool TousDroits() = 0;
  // A transaction is open (never here; the transactional base says).
  virtual bool TransactionEnCours() = 0;
  virtual bool PremiereFois() = 0;
  // Flushes the base file to disk.
  virtual void ViderTampons() = 0;

 protected:
  ~IBaseDeDonnees() = default;
};

struct IControleBase : virtual IInterface {
  KS_INTERFACE(IControleBase, "{D51F2A87-0C6E-4B93-A4D8-16E9B3C75F20}")
  // The first switch: the data server is active.
  virtual bool GetServeurActif() = 0;
  virtual void SetServeurActif(bool AValeur) = 0;
  // The second switch: changes are recorded as commands now. Switching it
  // on tells the base's listener.
  virtual bool GetEnregistrementCommandes() = 0;
  virtual void SetEnregistrementCommandes(bool AValeur) = 0;

 protected:
  ~IControleBase() = default;
};

// ---------------------------------------------------------------------------
// The base instanciator: builds the object graph of one base, answers what
// the base asks about how it is stored (the product's instanciators derive
// from it), and publishes at most one base at a time: publishing gives the
// interlocutor that serves remote calls the base's proxy list (with proxy
// publication on) and its serialisation context.

struct IInstanciateurBase : virtual IInterface {
  KS_INTERFACE(IInstanciateurBase, "{306B57BD-4EEB-472F-A0ED-86CC50A73444}")
  // A new in-memory base and its persisted base, both with AOption (the
  // persisted base's all-rights value).
  virtual void Instancier(int32_t AOption, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) = 0;
  // The published base; nil when none.
  virtual TNetBase* GetBasePubliee() = 0;
  // Publishes ANetBase; nil unpublishes. Publishing a second base raises
  // Exception "Impossible de publier deux bases" (the first stays published).
  virtual void Publier(TNetBase* ANetBase) = 0;

 protected:
  ~IInstanciateurBase() = default;
};

// Makes the proxy list of a base: the list of a base the data server serves
// (AServeur: with what serving it to clients needs) or a plain one. The
// product's model registers it at its start-up.
using TFabriqueListeProxiesBase = std::unique_ptr<TListeProxiesServicesInvocables> (*)(TNetBase* ANetBase,
                                                                                      bool AServeur);
void DefinirFabriqueListeProxiesBase(TFabriqueListeProxiesBase AFabrique);

class TCustomInstanciateurBase : public TObjetInterfacable, public virtual IInstanciateurBase {
  KS_CLASSE_DECLAREE(TCustomInstanciateurBase, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurBase)
 public:
  // Self-freeing; nothing published. AAvecListeProxies: publishing also
  // gives the interlocutor the base's proxy list.
  explicit TCustomInstanciateurBase(bool AAvecListeProxies = false)
      : TObjetInterfacable(true), FAvecListeProxies(AAvecListeProxies) {}

  // --- IInstanciateurBase ---
  TNetBase* GetBasePubliee() override { return FBasePubliee; }
  void Publier(TNetBase* ANetBase) override;
  bool AvecListeProxies() const { return FAvecListeProxies; }

  // Builds ANetBase's proxy list with the registered maker (none: nothing)
  // and attaches it as the base's local proxies, which publishing hands to
  // the interlocutor.
  void CreerListeProxies(TNetBase* ANetBase, bool AServeur);

  // After a base was opened or emptied (ViderBase): nothing here.
  virtual void ApresOuverture(TNetBase* ANetBase) {}
  // After a stream received whole was read: publishes ANetBase unless it
  // grants every right (all-rights value not 0).
  virtual void ApresLecture(TNetBase* ANetBase);
  // Before a base is closed or destroyed: unpublishes it when it is the
  // published one; then the interlocutor lets go of the proxy list of the
  // in-memory base's client/server manager.
  virtual void AvantFermeture(TNetBase* ANetBase);
  // Before the base file is closed: nothing here.
  virtual void AvantFermetureFichier(TNetBase* ANetBase) {}
  // The formatter-class list of the base's files; nil here.
  virtual Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass();
  // The interlocutor that serves the published base; nil when there is none.
  virtual Ptr<IInterlocuteur> GetInterlocuteurPublication() = 0;
  // After a save: whether the follow-up step runs (True here).
  virtual bool ApresEnregistrementActif() { return true; }
  // The serialisation context of the base: a TContexteSerialisationNetBase
  // (defined beside it, in database/distant/ContexteSerialisationNetBase.cpp).
  virtual Ptr<IContexteSerialisation> CreerContexteSerialisation(TNetBase* ANetBase);
  // The base file object of ANetBase (AGestionnaireApplication: the application's manager, may be nil).
  virtual Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase,
                                                   TGestionnaireInvocateursMultiples* AGestionnaireApplication) = 0;
  // The lock modes used when none are given: read-write here.
  virtual std::vector<TypeModeOuvertureFichier> ModesOuverture();
  // A TNetSessionDeTravail over the base's manager and ANetBase.
  virtual Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire,
                                                       TNetBase* ANetBase, IControleBase* AControleBase);
  // The verifier of ABaseXi; none here.
  virtual Detenu<TVerificateurBase> CreerVerificateur(TBaseXi* ABaseXi);
  // The corrective patches run after a base is read; none here.
  virtual Ptr<IListePatcheursNetBase> CreerListePatcheurs() { return nullptr; }

 private:
  bool FAvecListeProxies;
  TNetBase* FBasePubliee = nullptr;  // not owned
};

// ---------------------------------------------------------------------------

class TNetBase : public TObjetInterfacable,
                 public virtual IInfosNetBase,
                 public virtual IBaseDeDonnees,
                 public virtual IControleBase,
                 public virtual INetBaseFichier {
  KS_CLASSE_DECLAREE(TNetBase, TObjetInterfacable)
  KS_INTERFACES(IInfosNetBase, IBaseDeDonnees, IControleBase, INetBaseFichier)
 public:
  // Not self-freeing: make it with NouveauDetenu. ATousDroits: the base
  // grants every right when not 0; AGestionnaireApplication (may be nil);
  // AInstanciateur (may be nil; not kept by a working copy); AFlagsCreation:
  // the initial state set; ABaseXi: the in-memory base (not owned).
  TNetBase(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
           TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation, TBaseXi* ABaseXi);
  // Takes what comes from the instanciator (formatter-class list,
  // serialisation context, base file, command reader-writer, work session).
  void AfterConstruction() override;
  ~TNetBase() override;

  // --- states ---------------------------------------------------------------------
  bool EtatActif(int AEtat) const override { return EtatPresent(FEtats, AEtat); }
  // Nothing when present; else every table descriptor is told (EtatActive),
  // the state is added, and for EtatNetBaseEnvoiPartiel partial sending goes
  // on in the base file.
  void ActiverEtat(int AEtat) override;
  // Nothing when absent; else the state is removed, for EtatNetBaseEnvoiPartiel
  // partial sending goes off in the base file, and every descriptor is told (EtatDesactive).
  void DesactiverEtat(int AEtat);

  // --- IInfosNetBase -----------------------------------------------------------------
  uint8_t GetProduitFichierLu() override { return FProduitFichierLu; }
  TypeVersion GetVersionFichier() override { return FVersionFichier; }
  TypeVersion GetVersionDonnees() override { return FVersionDonnees; }
  TypeVersion GetVersionProgramme() override;
  uint32_t Etats() override { return FEtats; }
  int32_t GetValeurTousDroits() override { return FTousDroits; }
  bool LectureFluxRecu() override;
  bool GetFlagBase0() override { return (FFlags & cFlagNetBase0) != 0; }
  bool EstBaseExemple() override { return (FFlags & cFlagNetBaseExemple) != 0; }
  void SetFlagBase0(bool AValeur) override;
  void SetBaseExemple(bool AValeur) override;

  // --- IBaseDeDonnees (virtual operations of the base) ----------------------------
  bool TousDroits() override { return FTousDroits != 0; }
  bool TransactionEnCours() override { return false; }
  // True, the flag then set, when it is clear; False while it is set (the flush clears it).
  bool PremiereFois() override;
  // Flushes the base file (TSauvegardeNetBase); a refused flush closes the
  // base and raises EExceptionArretServeurNecessaire: the server must stop.
  void ViderTampons() override;

  // --- INetBaseFichier (what its file and the format read of the base) ----------------
  // The rest are the operations of the same names below.
  QString GetIdentifiantBase() override { return Identifiant(); }
  uint32_t GetFlagsBase() override { return Flags(); }
  uint32_t EtatsBase() override { return Etats(); }
  void SetIdentifiantBase(const QString& AIdentifiant) override { SetIdentifiant(AIdentifiant); }
  void SetFlagsBase(uint32_t AFlags) override { SetFlags(AFlags); }
  void SetProduitFichier(uint8_t AProduit) override { SetProduitFichierLu(AProduit); }
  TNetBase* NetBasePersistee() override { return this; }
  TypeVersion VersionDonneesBase() override { return FVersionDonnees; }

  // --- IControleBase ------------------------------------------------------------------
  bool GetServeurActif() override { return FServeurActif; }
  void SetServeurActif(bool AValeur) override { FServeurActif = AValeur; }
  bool GetEnregistrementCommandes() override { return FEnregistrementCommandes; }
  void SetEnregistrementCommandes(bool AValeur) override;

  // --- the base -----------------------------------------------------------------------
  // EtatNetBaseChargee present.
  virtual bool EstChargee() { return EtatActif(EtatNetBaseChargee); }
  // Keeps the in-memory base and sets its service proxies up.
  virtual void AttacherBaseXi(TBaseXi* ABaseXi);
  // Frees the data items and creates them again.
  virtual void RecreerNetDonnees();
  // Creates the data items of the base (none here; a product base registers
  // its descriptors with CreerNetXi).
  virtual void CreerNetDonnees() {}
  // Takes AAutre's format product kind and, when the names differ, its file name.
  virtual void CopierIdentite(TNetBase* AAutre);
  // A hook called with EtapeNetBaseApresLecture after a reading and with
  // EtapeNetBaseAvantEcriture before a write.
  virtual void Etape(int32_t AEtape, Ptr<IResultat>& AErreur) {}
  virtual bool AParametresUtilisateurs(uint8_t AGenre) { return false; }
  virtual bool ApresParametresUtilisateurs() { return true; }
  virtual void AvantEcriture() {}
  virtual void ApresOuverture() {}
  virtual void ApresEchecOuverture() {}

  // The descriptor of a stored table. When AFabrique is given and the data
  // version is at least AVersion, the descriptor is made over the in-memory
  // table of AClasseTable, receives the converters and is registered (and
  // answered). Otherwise, when the table exists, it gets a
  // TPersistanceBidonPourIdentsAuto so that it still gives idents; nil is answered.
  using TFabriqueNetXi = Detenu<TNetXi> (*)(IInfosNetBase*, const TypeVersion&, ISessionDeTravail*, const QString&,
                                             TXiClientServeur_*, TBaseXi*);
  virtual TNetXi* CreerNetXi(TFabriqueNetXi AFabrique, const TClass& AClasseTable, const TypeVersion& AVersion,
                             const QString& ANom);
  // The same for the descriptor class D (its constructor is TNetXi's).
  template <class D>
  D* CreerNetXi(const TClass& AClasseTable, const TypeVersion& AVersion, const QString& ANom) {
    return static_cast<D*>(CreerNetXi(&FabriquerNetXi<D>, AClasseTable, AVersion, ANom));
  }

  // Empties every table of the in-memory base and resets its singletons;
  // sets its default values with its events inhibited; then, unless a
  // received stream is being read, the instanciator's ApresOuverture runs.
  void ViderBase() override;

  // The path (expanded). With AConserverSeulement it is only stored (True);
  // otherwise the base file takes it: on failure the file gets the old path
  // back and the answer is False; on success the base takes the file's name.
  // evt_NomBaseChange when the stored path changed.
  virtual bool SetNomFichier(const QString& ANomFichier, bool AConserverSeulement);
  const QString& NomFichier() const { return FNomFichier; }
  // The display name when one is set, else the file name part of the path.
  QString NomAffichage() const;
  void SetNomAffichage(const QString& ANom) { FNomAffichage = ANom; }

  // --- versions -----------------------------------------------------------------------
  // See the Algorithms of versions in NetBase.cpp: converters for an older
  // version, a new identifier below the new version cut to 2 numbers, the
  // data items made again for the new version (freed for an empty one).
  void SetVersions(const TypeVersion& AVersion, bool ACreerConvertisseurs) override;
  const TypeVersion& VersionSauvegarde() const { return FVersionSauvegarde; }
  void SetVersionFichier(const TypeVersion& AVersion) { FVersionFichier = AVersion; }
  // The version of the running program (application information; empty without one).
  TypeVersion VersionProgramme() override;
  TDictionnaireConvertisseurs* Convertisseurs() const { return FConvertisseurs.get(); }
  // Frees the converters dictionary (the reading of an older base is over).
  void LibererConvertisseurs();

  // --- identity and flags -----------------------------------------------------------
  // The identifier; empty with EtatNetBaseSansIdentifiant.
  QString Identifiant() const;
  void SetIdentifiant(const QString& AIdentifiant) { FIdentifiant = AIdentifiant; }
  // A new GUID text.
  void NouvelIdentifiant();
  uint32_t Flags() const { return FFlags; }
  void SetFlags(uint32_t AFlags) { FFlags = AFlags; }
  uint8_t ProduitFormat() const { return FProduitFormat; }
  void SetProduitFormat(uint8_t AProduit) override { FProduitFormat = AProduit; }
  void SetProduitFichierLu(uint8_t AProduit) { FProduitFichierLu = AProduit; }
  TypeModeOuvertureFichier ModeOuverture() const override { return FModeOuverture; }
  void SetModeOuverture(TypeModeOuvertureFichier AMode) { FModeOuverture = AMode; }
  bool AutoriserPatchsForces() const { return FAutoriserPatchsForces; }
  void SetAutoriserPatchsForces(bool AValeur) { FAutoriserPatchsForces = AValeur; }
  void SetPremiereFois(bool AValeur) { FPremiereFois = AValeur; }
  void SetSurEnregistrementActif(TSurEnregistrementActifNetBase AEcouteur) { FSurEnregistrementActif = AEcouteur; }

  // --- data items ---------------------------------------------------------------------
  // Registers ADonnee under its name (owned from now on); a table descriptor
  // is also appended to the descriptors; the base file is told. A name
  // already registered raises EListError "Doublons non autorisés" (the item
  // offered is freed, the registered one stays).
  TCustomNetDonnee* AjouterNetDonnee(Detenu<TCustomNetDonnee> ADonnee);
  // The item of that name (translated first for the file version when the
  // base holds a name translator); nil when none.
  TCustomNetDonnee* GetNetDonneeParNom(const QString& ANom) override;
  // The descriptor at AIndex in registration order.
  TNetXi* GetNetTableParNum(int32_t AIndex) const { return FNetTables[size_t(AIndex)]; }
  int32_t NombreNetTables() const override { return int32_t(FNetTables.size()); }
  // The number of registered data items.
  int32_t NombreNetDonnees() const override { return int32_t(FNetDonnees.size()); }
  TCustomNetDonnee* GetNetDonneeParNum(int32_t AIndex) const { return FNetDonnees[size_t(AIndex)].get(); }
  // Frees every data item, last registered first.
  void LibererNetDonnees();
  void SetTranslateurNoms(INetTranslateurNomNetDonnee* ATranslateur) override;

  // --- verification -------------------------------------------------------------------
  // The verifier of the base (owned; may be nil): the previous one is taken
  // out of the verification service (TSingletonVerifiables) and freed, the
  // new one is registered there.
  void SetVerificateur(Detenu<TVerificateurBase> AVerificateur);
  TVerificateurBase* Verificateur() const { return FVerificateur.get(); }
  // The verifier as IVerifiable; nil without one.
  Ptr<IVerifiable> GetVerifiable();

  // --- what the base holds ----------------------------------------------------------
  TBaseXi* BaseXi() const override { return FBaseXi; }
  TCustomInstanciateurBase* Instanciateur() const { return FInstanciateur.get(); }
  IFichierNetBase* GetFichierNetBase() const { return FFichierNetBase.get(); }
  ISessionDeTravail* Session() const { return FSession.get(); }
  IContexteSerialisation* ContexteSerialisation() const override { return FContexteSerialisation.get(); }
  IListeNetFormatterClass* ListeNetFormatterClass() const override { return FListeNetFormatterClass.get(); }
  TLectureEcritureCommandesModifications* LectureEcritureCommandes() const { return FLectureEcritureCommandes.get(); }
  TGestionnaireInvocateursMultiples& Gestionnaire() { return FGestionnaire; }
  TGestionnaireInvocateursMultiples* GestionnaireApplication() const { return FGestionnaireApplication; }
  TNetBase* Source() const { return FSource; }
  // Asks the base file to check (and reopen) its file; False instead of any exception.
  bool FichierOuvertValide(bool AReouvrir);

  // A working copy: a base of the same class with the creation flags {EtatNetBaseCopieDeTravail},
  // the same rights, managers, instanciator and in-memory base; it takes
  // this base's identifier, flags and identity, and its data version.
  Detenu<TNetBase> CreerCopieTravail();

  // --- the base's files (TFichiersNetBase, NetBaseFichiers.h, says what each does) ------
  static QStringList ExtensionsFichiersAnnexes();
  static QStringList ListerFichiersBase(const QString& ANomFichier, IFichierNetBase* AFichier, bool AAvecUtilisateurs);
  static void CopierFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                 bool ADepuisDisque, const QStringList& AFichiers, IFichierNetBase* AFichier);
  static void DeplacerFichiersBase(const QString& ASource, const QString& ADestination, Ptr<IResultat>& AErreur,
                                   bool ADeplacer, bool AAvecUtilisateurs);
  static bool ZipperFichiersBase(TCompresseurZip* AZip, const QStringList& AFichiers, IFichierNetBase* AFichier);
  static void RenommerBase(const QString& AAncienNom, const QString& ANouveauNom);

  // --- writing, saving, copying and closing (TSauvegardeNetBase, NetBaseSauvegarde.h,
  // says what each does) ------------------------------------------------------------
  // AFormateur nil: a full save to the base file.
  void EcrireBase(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur);
  virtual void EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur);
  void EcrireDansFlux(TMemoryStream* AFlux, IProgression* AProgression, Ptr<IResultat>& AErreur);
  void Enregistrer(uint8_t AGenre, uint32_t ANumero, Ptr<IResultat>& AErreur, int32_t AModeParametresUtilisateurs,
                   IProgression* AProgression, uint8_t AVariante);
  void EnregistrerSous(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                       Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestionVerrouillage,
                       bool AAvecUtilisateurs, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante,
                       IProgression* AProgression);
  // Never raise: every failure is answered.
  void CopierBase(const QString& ANomFichier, Ptr<IResultat>& AResultat, bool ASupprimerAvant, bool AAvecUtilisateurs);
  Ptr<IResultat> CopierBase(const QString& ANomFichier, bool ASupprimerAvant);
  // The copy's bytes into AImage, no file written (NetBaseSauvegarde.h).
  Ptr<IResultat> CopierBaseEnMemoire(const QString& ANomFichier, TMemoryStream& AImage);
  void Fermer();
  virtual void FermerInterne();
  virtual void FermerAvecParametres(bool ASauver, uint8_t AGenre, IProgression* AProgression, uint8_t AVariante,
                                    uint32_t ANumero);
  virtual bool SupprimerFichiers();
  void CopierFichierDansFormatter(IBinaryFormatter* AFormateur, bool AReouvrir);
  // The size of the base file in bytes (0 without a file object).
  int64_t TailleFichier();
  // The base file and the listed files (with AAvecUtilisateurs the users'
  // settings) added to AZip.
  bool ZipperBase(TCompresseurZip* AZip, bool AAvecUtilisateurs);
  // The work session is marked (changes since the last save).
  bool BaseModifiee();
  // Every table's current-record manager saves (restores) its position;
  // tables without one are skipped.
  virtual void SauverCourants();
  virtual void RestaurerCourants();

  // --- users' settings (folder UTILISATEURS of the companion folder) -----------------
  // "<companion>/UTILISATEURS/<kind:2x>_<number:8x>_<variant:2x>.util"; a file
  // of the older name without variant is moved to it first.
  virtual QString NomFichierParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, uint8_t AVariante);
  // The same with the extension "imp".
  virtual QString NomFichierDesImpressions(uint8_t AGenre, uint32_t ANumero, uint8_t AVariante);
  // "<base path without extension>/ICAL/ExportAutoIcal.xml"; with ACreerDossier its folder is made.
  QString NomFichierExportAutoIcal(bool ACreerDossier);
  // Loading, reading and writing the users' settings: TSauvegardeNetBase.
  void ChargerParametresUtilisateur(uint8_t AGenre, uint32_t ANumero, IProgression* AProgression, uint8_t AVariante);
  void LireParametresUtilisateurs(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur,
                                  IResultat* APrecedente);
  void EnregistrerParametresUtilisateur(const QString& ANomFichier, IProgression* AProgression);
  virtual void LireParametresUtilisateursFormatter(IBinaryFormatter* AFormateur, IProgression* AProgression) {}
  virtual void EcrireParametresUtilisateursFormatter(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) {}
  virtual void ParametresUtilisateursParDefaut(Ptr<IResultat>& AErreur) {}
  virtual void ApresLectureParametresUtilisateurs(Ptr<IResultat>& AErreur) {}

  // --- service proxies ----------------------------------------------------------------
  // The lists are owned: setting one frees the one it replaces. The
  // in-memory base is given the local list while a transaction is open,
  // else the list in use (the remote one when set, else the local one);
  // never in a working copy.
  void SetProxiesLocaux(std::unique_ptr<TListeProxiesServicesInvocables> AListe);
  void SetProxiesDistants(std::unique_ptr<TListeProxiesServicesInvocables> AListe);
  TListeProxiesServicesInvocables* ProxiesEnCours() const;
  TListeProxiesServicesInvocables* ProxiesLocaux() const { return FProxiesLocaux.get(); }
  void IncrementerTransactions();
  // Never below 0.
  void DecrementerTransactions();
  int32_t NombreTransactions() const { return FNombreTransactions; }

  // --- examining, opening, reading and creating (TLectureNetBase, NetBaseLecture.h, says
  // what each does) ------------------------------------------------------------------
  void ExaminerFichier(const QString& ANomFichier, uint8_t& AProduit, TypeVersion& AVersion);
  // 0: no decision; -1: refused (AErreur says why); above 0: accepted.
  virtual int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur,
                                 uint8_t AProduit, const TypeVersion& AVersion);
  virtual void OuvrirFichier(const std::vector<TypeModeOuvertureFichier>& AModes,
                             IGestionResultatVerrouillageFichier* AGestion, IQuestionBackupNetBase* AQuestionBackup);
  virtual void LireBase(IFournisseurFluxLecture* AFournisseur, IProgression* AProgression, Ptr<IResultat>& AErreur);
  // AGenre, ANumero, AVariante: whose users' settings the read loads.
  void LireBaseDepuisFichiers(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                              Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestion,
                              IQuestionBackupNetBase* AQuestionBackup, IProgression* AProgression,
                              uint8_t AGenre = 1, uint32_t ANumero = 0, uint8_t AVariante = 0);
  void LireBaseDepuisStream(IBinaryFormatter* AFormateur, IBinaryFormatter* AFormateurParametres,
                            Ptr<IResultat>& AErreur, IProgression* AProgression);
  // False when the file is missing or anything fails.
  bool LireParametresSeuls(const QString& ANomFichier);
  void CreerBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                 TRemplissageNetBase ARemplir, IProgression* AProgression);
  void RelireBase(IProgression* AProgression);
  virtual void CreerNouvelleBase(TRemplissageNetBase ARemplir, bool AComplete);
  virtual void CreerFichierBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                IProgression* AProgression);

  // Hooks of the reading and the save under another name.
  virtual void AvantLectureBase(Ptr<IResultat>& AErreur) {}
  virtual void ApresLectureBase(Ptr<IResultat>& AErreurs, Ptr<IResultat>& AErreur) {}
  virtual bool AvantLectureDonnees() { return true; }
  virtual bool ApresOuvertureFichiers(const TypeVersion& AVersionFichier, bool AFlag, IProgression* AProgression) {
    return true;
  }
  virtual void ApresEnregistrerSous(const QString& AAncienNom, IProgression* AProgression) {}

  // --- handlers given by the owner -----------------------------------------------------
  void SetGestionVerrouillage(IGestionResultatVerrouillageFichier* AGestion);
  void SetCompactage(ICompactageNetBase* ACompactage);
  void SetEcouteurErreurs(TEcouteurErreursNetBase AEcouteur) { FEcouteurErreurs = AEcouteur; }

 protected:
  // Runs the instanciator's AvantFermeture, lets the session, converters and
  // command reader-writer go, takes the verifier out of the verification
  // service and frees it, frees the data items, detaches the in-memory base
  // and fires evt_DestructionBase last.
  void Destroy() override;
  // A new base of this class (CreerCopieTravail); a derived base answers its own class.
  virtual Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits,
                                                  TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                                  TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                                  TBaseXi* ABaseXi);
  void DeclencherEvenement(TypeEvenementNetBase AEvenement);

 private:
  template <class D>
  static Detenu<TNetXi> FabriquerNetXi(IInfosNetBase* ABase, const TypeVersion& AVersion, ISessionDeTravail* ASession,
                                       const QString& ANom, TXiClientServeur_* ATable, TBaseXi* ABaseXi) {
    return NouveauDetenu<D>(ABase, AVersion, ASession, ANom, ATable, ABaseXi);
  }

  // Reading and saving work on the base's fields through these.
  friend class TLectureNetBase;
  friend class TSauvegardeNetBase;

  // Sets the service proxies up again (see SetProxiesLocaux).
  void MettreEnPlaceProxies();

  TGestionnaireInvocateursMultiples* FGestionnaireApplication;  // not owned, may be nil
  TCustomInstanciateurBase* FInstanciateurCreation;             // until AfterConstruction; not owned
  TGestionnaireInvocateursMultiples FGestionnaire;
  bool FPremiereFois = false;
  Detenu<TVerificateurBase> FVerificateur;
  Ptr<ISessionDeTravail> FSession;
  Ptr<IFichierNetBase> FFichierNetBase;
  bool FServeurActif = false;
  bool FEnregistrementCommandes = false;
  TSurEnregistrementActifNetBase FSurEnregistrementActif;
  Ptr<IContexteSerialisation> FContexteSerialisation;
  std::unique_ptr<TLectureEcritureCommandesModifications> FLectureEcritureCommandes;
  uint32_t FEtats;
  QString FIdentifiant;
  uint32_t FFlags = 0;
  Ptr<INetTranslateurNomNetDonnee> FTranslateurNoms;
  std::unique_ptr<TDictionnaireConvertisseurs> FConvertisseurs;
  TNetBase* FSource = nullptr;  // not owned
  TBaseXi* FBaseXi;             // not owned
  Ptr<TCustomInstanciateurBase> FInstanciateur;
  Ptr<IListeNetFormatterClass> FListeNetFormatterClass;
  int32_t FTousDroits;
  TypeModeOuvertureFichier FModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;
  bool FAutoriserPatchsForces = false;
  TypeVersion FVersionDonnees;
  TypeVersion FVersionFichier;
  TypeVersion FVersionSauvegarde;
  uint8_t FProduitFormat = 0;
  uint8_t FProduitFichierLu = 0;
  QString FNomFichier;
  QString FNomAffichage;
  std::map<QString, TCustomNetDonnee*> FNetDonneesParNom;
  std::vector<Detenu<TCustomNetDonnee>> FNetDonnees;  // registration order
  std::vector<TNetXi*> FNetTables;                    // registration order
  // Saving, closing, opening.
  Ptr<IGestionResultatVerrouillageFichier> FGestionVerrouillage;
  Ptr<ICompactageNetBase> FCompactage;
  TEcouteurErreursNetBase FEcouteurErreurs;
  std::unique_ptr<TListeProxiesServicesInvocables> FProxiesLocaux;
  std::unique_ptr<TListeProxiesServicesInvocables> FProxiesDistants;
  int32_t FNombreTransactions = 0;
};

// Holds a state of a base for a block: switched on at the start, off however
// the block ends.
class TEtatNetBaseTemporaire {
 public:
  TEtatNetBaseTemporaire(TNetBase* ABase, int AEtat) : FBase(ABase), FEtat(AEtat) { FBase->ActiverEtat(AEtat); }
  ~TEtatNetBaseTemporaire() { FBase->DesactiverEtat(FEtat); }
  TEtatNetBaseTemporaire(const TEtatNetBaseTemporaire&) = delete;
  TEtatNetBaseTemporaire& operator=(const TEtatNetBaseTemporaire&) = delete;

 private:
  TNetBase* FBase;
  int FEtat;
};

// The single-file stream of ANetBase (may be nil): EcrireFluxMonoFichier of
// database/formats/SqueletteNetFichier.h over its file and its
// formatter-class list. Never raises.
void EcrireFluxMonoFichier(TNetBase* ANetBase, const QStringList& AExclus, TStream* ACible);

}  // namespace ks
