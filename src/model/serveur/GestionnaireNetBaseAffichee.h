// The displayed base: rank 0 of the list of open bases, and every operation
// a user, the start-up or the web console applies to its file.
//
// A TGestionnaireNetBaseAffichee lives for one operation: read a base file
// (an older one converted, saved under its new-format name), create a base,
// save it, save it under another name, write a copy, close it with or without
// confirmation. It touches neither files nor people itself: the person is
// reached through an IIHMGestionFichier (progress displays, file choosers,
// errors), each file operation through an interchangeable operation object
// (IEnregistrerBase, IEnregistrerSous, ICreerCopieBase, IGestionFermetureBase,
// ILireBase, ICreerBase, IGestionParametresCreationBase) that the registered
// instanciator (IInstanciateurGestionNetBaseAffichee) wires; the data server's
// are in GestionnaireNetBaseAfficheeServeur.h. Extra functions (the grid
// conversion of the screens) are kept in the manager's function registry, one
// per interface type.
//
// LireBase (file, out debug traces, imposed new name, options):
//  1. fresh base objects at rank 0 (whatever was there is dropped: the free
//     function LireBaseAffichee closes it first, with confirmation);
//  2. a file that does not exist raises Exception "Fichier inexistant ou
//     inacessible (%s)", rank 0 emptied;
//  3. with OLB_DesactiverMessagesMetiersBase, state 24 is on for the read;
//     ILireBase reads; a refused read closes the base and empties rank 0;
//  4. a lock turned into a backup recovery (EExceptionAbandonPourRecuperationBackup)
//     closes the base and reads the backup file with the same options and
//     imposed name instead: the answer is that read's.
// The base is written to its file by nothing here but the operation objects.
//
// Closing: FermerBaseAvecConfirmation answers True when rank 0 is empty
// (nothing asked of the operation objects); otherwise IGestionFermetureBase
// decides (AutoriserFermeture, which may save first) and, when it agrees, the
// base is closed (its automatic verification off, FermerNetBase) and rank 0
// emptied; a refusal answers False and leaves the base as it was.
// FermerBaseElementaire closes without asking. A rank 0 whose base is not
// loaded is emptied and answers False.
//
// Free functions (each takes an IIHMGestionFichier, nil for the
// instanciator's default, builds a manager through the registered
// instanciator, runs one operation and frees it; without a registered
// instanciator each answers its failure: False, 1, or nil):
// EnregistrerBaseAffichee, CreerCopieBaseAffichee, EnregistrerBaseAfficheeSous,
// FermerBaseAffichee, LireBaseAffichee (0 read, 1 read failed, 2 closing
// refused), CreerBaseAffichee; and EnregistrerBaseAfficheeSiModifiee: rank 0
// saved when BaseAEnregistrer (true when there was nothing to save).
//
// Every read, write, creation and close of the persisted base carries the
// stamps (TypeTamponsNetBase): the connected user's kind and number and the
// application's kind.
//
// Threads: the main thread only. Ownership: a manager is owned by its caller
// (a unique_ptr) and holds its list, user interface, operation objects and
// functions counted; the instanciator is self-freeing.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/types/TypeInfo.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/ParametrageCreationBase.h"

namespace ks {

class Exception;
class TBaseXi;
class TNetBase;
struct IDossierSpecial;
struct IGestionUtilisateurConnecte;
struct IInformationApplication;
struct IListeNetBases;
struct IProgression;
struct TypeVersion;

KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAffichee, FichierInexistant)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAffichee, LectureImpossible)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAffichee, EnregistrerNouveauFormatSous)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAffichee, EcritureEnErreur)
KS_CHAINE_RESSOURCE_EXTERNE(GestionnaireNetBaseAffichee, EnregistrementEnCours)

// The state of a base while its business messages are off.
inline constexpr int EtatNetBaseMessagesMetiersDesactives = 24;

// The extension of base files.
inline const QString cExtensionBaseKal = QStringLiteral(".kal");

// ---------------------------------------------------------------------------
// Read options (a one-byte set, bit n for value n).

enum class TypeOptionLireBase : uint8_t {
  OLB_NePasEnregistrerSous,                // never propose a new name for a converted base
  OLB_ForcerEnregistrerSousForce,          // the imposed name is used even when the file exists
  OLB_ExceptionSurDemandeEnregistrerSous,  // no name given: raise EExceptionGFADDemandeEnregistrerSous
  OLB_MiseEtatConversionForcee,            // forced conversion (state 3), where the base allows it
  OLB_DesactiverMessagesMetiersBase,       // state 24 during the read
};
KS_TYPE_ENUM(TypeOptionLireBase, OLB_NePasEnregistrerSous, OLB_ForcerEnregistrerSousForce,
             OLB_ExceptionSurDemandeEnregistrerSous, OLB_MiseEtatConversionForcee, OLB_DesactiverMessagesMetiersBase)
using TypeOptionsLireBase = TSet<TypeOptionLireBase, 0, 4>;

// The stamps of a read, a write, a creation or a close.
struct TypeTamponsNetBase {
  uint8_t GenreUtilisateur = 0;
  uint32_t NumeroUtilisateur = 0;
  uint8_t GenreApplication = 0;
};
// The connected user's kind and number (none: 0) and the application's kind
// (none: 0).
TypeTamponsNetBase TamponsNetBase(IGestionUtilisateurConnecte* AUtilisateur, IInformationApplication* AInformation);

// ---------------------------------------------------------------------------
// Exceptions of remote file handling: a message and a title (written and
// read after the message).

class EExceptionGestionFichierADistance : public EExceptionSerialisableAvecTitre {
  KS_CLASSE_DECLAREE(EExceptionGestionFichierADistance, EExceptionSerialisableAvecTitre)
 public:
  using EExceptionSerialisableAvecTitre::EExceptionSerialisableAvecTitre;
};

// A read needs a new file name and none was given.
class EExceptionGFADDemandeEnregistrerSous : public EExceptionGestionFichierADistance {
  KS_CLASSE_DECLAREE(EExceptionGFADDemandeEnregistrerSous, EExceptionGestionFichierADistance)
 public:
  using EExceptionGestionFichierADistance::EExceptionGestionFichierADistance;
};

// A check before a write refused it (its result says why).
class EExceptionControlePreEcriture : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionControlePreEcriture, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// Declares the meta-information of the two remote-file exceptions.
void DeclarerMetaInfoGestionnaireNetBaseAffichee();

// The text an exception shows: the full text of its result when it carries
// one, else its message.
QString MessageExceptionGestionFichier(const Exception& AException);

// ---------------------------------------------------------------------------
// The person behind an operation.

struct IIHMGestionFichier : virtual IInterface {
  KS_INTERFACE(IIHMGestionFichier, "{A3F5C06A-600E-436B-BAB1-ED467DB48042}")
  // A progress display for ATexte with AOptions (one bit per TQSPatienceOption); nil: none.
  virtual void CreerProgression(const QString& ATexte, uint8_t AOptions, Ptr<IProgression>& AProgression) = 0;
  // Tells the person of AException; whether it was handled.
  virtual bool GererException(const Exception& AException) = 0;
  virtual void SignalerErreur(const QString& AMessage, const QString& ATitre) = 0;
  // The file to write (ANomFichier in: the proposal; out: the choice) with
  // AExtension, opening in ARepertoireInitial; False when cancelled.
  virtual bool ChoisirFichierAEnregistrer(QString& ANomFichier, const QString& AExtension,
                                          const QString& ARepertoireInitial, const QString& ATitre,
                                          uint32_t AOptions) = 0;
  // The same for a file to open.
  virtual bool ChoisirFichierAOuvrir(QString& ANomFichier, const QString& AExtension, const QString& ARepertoireInitial,
                                     const QString& ATitre, uint32_t AOptions) = 0;

 protected:
  ~IIHMGestionFichier() = default;
};

// ---------------------------------------------------------------------------
// The operation objects.

struct IEnregistrerBase : virtual IInterface {
  KS_INTERFACE(IEnregistrerBase, "{81BE93F3-D547-46D7-A6E0-7DC9BA12AF45}")
  virtual bool EnregistrerNetBase(TNetBase* ABase, IProgression* AProgression) = 0;

 protected:
  ~IEnregistrerBase() = default;
};

struct IEnregistrerSous : virtual IInterface {
  KS_INTERFACE(IEnregistrerSous, "{D6C7492C-4A67-4936-A3EA-5AC1077904A3}")
  // ANomFichierImpose: the name to write under (empty: a name is asked);
  // AForcer: used without asking even when that file exists.
  virtual bool EnregistrerNetBaseSous(TNetBase* ABase, const QString& ATitre, const QString& ARepertoireInitial,
                                      IProgression* AProgression, const QString& ANomFichierImpose, bool AForcer) = 0;

 protected:
  ~IEnregistrerSous() = default;
};

struct ICreerCopieBase : virtual IInterface {
  KS_INTERFACE(ICreerCopieBase, "{D579646F-B0B5-431E-8FCF-638922500FB1}")
  // Asks where to write a copy (ARepertoire in: where to look; out: the
  // copy's folder) and writes it.
  virtual bool ProposerCopie(TNetBase* ABase, QString& ARepertoire) = 0;
  // Writes a copy of ABase to ANomFichier; False with AErreur's text otherwise.
  virtual bool CopierNetBase(TNetBase* ABase, const QString& ANomFichier, QString& AErreur) = 0;

 protected:
  ~ICreerCopieBase() = default;
};

struct IGestionFermetureBase : virtual IInterface {
  KS_INTERFACE(IGestionFermetureBase, "{A8BED7AD-03C9-4A0F-8DBF-EAEE51175CA3}")
  // Whether ABase may be closed now.
  virtual bool AutoriserFermeture(TNetBase* ABase) = 0;
  virtual void FermerNetBase(TNetBase* ABase, bool AEcrireParametresUtilisateurs) = 0;

 protected:
  ~IGestionFermetureBase() = default;
};

struct ILireBase : virtual IInterface {
  KS_INTERFACE(ILireBase, "{85F02FCE-0B17-4103-B320-DEFAD0ED86CF}")
  virtual bool LireNetBase(TNetBase* ABase, const QString& ANomFichier, TypeOptionsLireBase AOptions,
                           const QString& ANomFichierEnregistrerSous, IProgression* AProgression) = 0;

 protected:
  ~ILireBase() = default;
};

struct ICreerBase : virtual IInterface {
  KS_INTERFACE(ICreerBase, "{6EBE224C-4AEE-4693-BC97-B7223E55042D}")
  // ANomFichierOuRepInitial: the file, or the folder a chooser opens in.
  virtual bool CreerNetBase(TNetBase* ABase, IParametrageCreationBase* AParametres,
                            const QString& ANomFichierOuRepInitial, IProgression* AProgression) = 0;

 protected:
  ~ICreerBase() = default;
};

struct ICreerCopieDeSauvegardeNetBase : virtual IInterface {
  KS_INTERFACE(ICreerCopieDeSauvegardeNetBase, "{98682B28-7B2F-45C0-AC0A-802327880733}")
  // Moves the existing file ANomFichier (and its companions) aside; AVersion:
  // the program's version.
  virtual bool MettreDeCoteFichier(const QString& ANomFichier, const TypeVersion& AVersion) = 0;

 protected:
  ~ICreerCopieDeSauvegardeNetBase() = default;
};

struct IGestionParametresCreationBase : virtual IInterface {
  KS_INTERFACE(IGestionParametresCreationBase, "{F64712EA-1883-4DC4-BE95-F0FD7467AAD2}")
  // A new parameters object (it should answer IParametrageCreationBase).
  virtual Ptr<IInterface> CreerParametrage() = 0;
  // Shows them; whether the person accepted.
  virtual bool SaisirParametrage(IInterface* AParametres) = 0;

 protected:
  ~IGestionParametresCreationBase() = default;
};

// ---------------------------------------------------------------------------

class TGestionnaireNetBaseAffichee : public TObject {
  KS_CLASSE_DECLAREE(TGestionnaireNetBaseAffichee, TObject)
 public:
  TGestionnaireNetBaseAffichee(IListeNetBases* AListeNetBases, IIHMGestionFichier* AIHMGestionFichier);
  ~TGestionnaireNetBaseAffichee() override;
  TGestionnaireNetBaseAffichee(const TGestionnaireNetBaseAffichee&) = delete;
  TGestionnaireNetBaseAffichee& operator=(const TGestionnaireNetBaseAffichee&) = delete;

  // True when ANomFichier is read into rank 0 (see the header).
  bool LireBase(const QString& ANomFichier, QString& ATracesDebug, const QString& ANomFichierEnregistrerSous,
                TypeOptionsLireBase AOptionsLireBase);
  // True when a new base is in rank 0. AParametrage nil: made by the
  // parameters manager (none: the defaults) and shown to the person first.
  bool CreerBase(IParametrageCreationBase* AParametrage, const QString& ANomFichierOuRepInitial);
  // The displayed base written to its file.
  bool Enregistrer();
  bool EnregistrerBaseSous(const QString& ARepertoire);
  bool CreerUneCopie(QString& ARepertoire);
  bool FermerBaseAvecConfirmation(bool AQuitterApplication);
  bool FermerBaseElementaire(bool AEcrireParametresUtilisateurSiNecessaire);
  // The in-memory base of rank 0; nil when the list is missing or the rank empty.
  TBaseXi* GetBaseXi();
  // The persisted base of rank 0; nil likewise.
  TNetBase* GetNetBase();

  // The function registry: one interface per type; a second of a type
  // raises EListError "Doublons non autorisés".
  void AjouterFonction(const TGUID& AIID, IInterface* AFonction);
  Ptr<IInterface> GetFonction(const TGUID& AIID) const;
  template <class I>
  Ptr<I> GetFonction() const {
    return Supports<I>(GetFonction(I::IID));
  }

  // The operation objects (set by the instanciator).
  void SetEnregistrerBase(IEnregistrerBase* A) { FIEnregistrerBase = A; }
  void SetEnregistrerSous(IEnregistrerSous* A) { FIEnregistrerSous = A; }
  void SetCreerCopieBase(ICreerCopieBase* A) { FICreerCopieBase = A; }
  void SetGestionFermetureBase(IGestionFermetureBase* A) { FIGestionFermetureBase = A; }
  void SetLireBase(ILireBase* A) { FILireBase = A; }
  void SetCreerBase(ICreerBase* A) { FICreerBase = A; }
  void SetGestionParametresCreationBase(IGestionParametresCreationBase* A) { FIGestionParametresCreationBase = A; }
  IIHMGestionFichier* IHMGestionFichier() const { return FIHMGestionFichier.get(); }
  IListeNetBases* ListeNetBases() const { return FListeNetBases.get(); }

 private:
  // Closes ABase (when loaded) and empties rank 0 in every case.
  bool FermerBaseInterne(TNetBase* ABase, bool AEcrireParametresUtilisateurSiNecessaire);
  // A progress display of the user interface (nil when none).
  Ptr<IProgression> CreerProgressionGNBA(const QString& ATexte, uint8_t AOptions);

  Ptr<IListeNetBases> FListeNetBases;
  Ptr<IIHMGestionFichier> FIHMGestionFichier;
  std::vector<std::pair<TGUID, Ptr<IInterface>>> FListeFonctions;
  Ptr<IEnregistrerBase> FIEnregistrerBase;
  Ptr<IEnregistrerSous> FIEnregistrerSous;
  Ptr<ICreerCopieBase> FICreerCopieBase;
  Ptr<IGestionFermetureBase> FIGestionFermetureBase;
  Ptr<ILireBase> FILireBase;
  Ptr<ICreerBase> FICreerBase;
  Ptr<IGestionParametresCreationBase> FIGestionParametresCreationBase;
};

// ---------------------------------------------------------------------------
// The instanciator registered in the extension dictionary.

struct IInstanciateurGestionNetBaseAffichee : virtual IInterface {
  KS_INTERFACE(IInstanciateurGestionNetBaseAffichee, "{83B36296-3A6F-4BA5-B124-6B9C165858D8}")
  // A new manager over the list of open bases with AIHMGestionFichier (nil:
  // the default one).
  virtual std::unique_ptr<TGestionnaireNetBaseAffichee> CreerGestionnaire(IIHMGestionFichier* AIHMGestionFichier) = 0;

 protected:
  ~IInstanciateurGestionNetBaseAffichee() = default;
};

class TInstanciateurGestionNetBaseAffichee : public TObjetInterfacable,
                                             public virtual IInstanciateurGestionNetBaseAffichee {
  KS_CLASSE_DECLAREE(TInstanciateurGestionNetBaseAffichee, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurGestionNetBaseAffichee)
 public:
  // Self-freeing; every argument but AOptions may be nil.
  TInstanciateurGestionNetBaseAffichee(IIHMGestionFichier* AIHMParDefaut, uint8_t AOptions,
                                       IListeNetBases* AListeNetBases, IDossierSpecial* ADossierSpecial,
                                       IInformationApplication* AInformation);

  std::unique_ptr<TGestionnaireNetBaseAffichee> CreerGestionnaire(IIHMGestionFichier* AIHMGestionFichier) override;

  uint8_t Options() const { return FOptions; }
  IIHMGestionFichier* IHMParDefaut() const { return FIHMParDefaut.get(); }
  IDossierSpecial* DossierSpecial() const { return FDossierSpecial.get(); }
  IInformationApplication* Information() const { return FInformation.get(); }

 protected:
  // Wires the operation objects of AGestionnaire; nothing here.
  virtual void InitialiserGestionnaire(IIHMGestionFichier* AIHMGestionFichier, IListeNetBases* AListeNetBases,
                                       TGestionnaireNetBaseAffichee& AGestionnaire) {}

 private:
  Ptr<IIHMGestionFichier> FIHMParDefaut;
  uint8_t FOptions;
  Ptr<IListeNetBases> FListeNetBases;
  Ptr<IDossierSpecial> FDossierSpecial;
  Ptr<IInformationApplication> FInformation;
};

// ---------------------------------------------------------------------------
// Free functions (see the header).

bool EnregistrerBaseAffichee(IIHMGestionFichier* AIHMGestionFichier = nullptr);
bool CreerCopieBaseAffichee(QString& ARepertoire, IIHMGestionFichier* AIHMGestionFichier = nullptr);
bool EnregistrerBaseAfficheeSous(const QString& ARepertoire, IIHMGestionFichier* AIHMGestionFichier = nullptr);
bool FermerBaseAffichee(bool AQuitterApplication, IIHMGestionFichier* AIHMGestionFichier = nullptr);
// 0 read, 1 read failed, 2 closing refused; ABaseXi the new in-memory base
// (nil unless read). The exceptions of the read go on.
int32_t LireBaseAffichee(const QString& ANomFichier, TBaseXi*& ABaseXi, QString& ATracesDebug,
                         const QString& ANomFichierEnregistrerSous, TypeOptionsLireBase AOptionsLireBase,
                         IIHMGestionFichier* AIHMGestionFichier = nullptr);
bool CreerBaseAffichee(IParametrageCreationBase* AParametrage, const QString& ANomFichierOuRepInitial,
                       TBaseXi*& ABaseXi, IIHMGestionFichier* AIHMGestionFichier = nullptr);
bool EnregistrerBaseAfficheeSiModifiee(IIHMGestionFichier* AIHMGestionFichier = nullptr);
// A loaded base holding unsaved changes, or whose file is not yet written in
// its data's version (three numbers: a base converted when read).
bool BaseAEnregistrer(TNetBase* ABase);

// The program's folder, with its final '/', computed once.
QString RepertoireProgramme();
// The path a base-file chooser opens with (AExtension with its dot): the most
// recent base when recent bases are registered, else the program's folder,
// ASousRepertoire, "*" and AExtension; see GestionnaireNetBaseAffichee.cpp.
// With AViderSiParDefaut a default answer is empty.
QString CheminInitialOuvertureBase(const QString& AExtension, const QString& ASousRepertoire, bool AViderSiParDefaut);

}  // namespace ks
