// The application layers every mode of the product shares, between the
// application base (Application.h) and the product's application class:
//
//  - TApplicationDBQuarn: an application that works with bases; it shows the
//    errors that the verification services of bases report;
//  - TApplicationCommuneQuarn: checks at start that the XML layer works,
//    publishes the manager of interlocutors (IGestionnaireInterlocuteurs) and
//    the commit mode (IModeCommit), answers questions about the exclusive-use
//    mode, and reserves a numbered single-instance slot;
//  - TApplicationCommuneGraphique: publishes the stack of message handlers,
//    installs the assertion handler, and makes sure the maker's common data
//    folder is writable.
//
// Registrations, in order: IPileGestionMessageSimple (graphical Initialize,
// before the inherited part), IGestionnaireInterlocuteurs (common
// Initialize), IModeCommit (common LancerApplication, only when absent).
// Finalize removes them layer by layer from the outermost:
// IPileGestionMessageSimple, then IGestionnaireInterlocuteurs and
// IModeCommit, then the base registrations.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "core/application/Application.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct IResultat;
struct IGestionMessageSimple;

// ---------------------------------------------------------------------------
// What the transport layer publishes, as these layers use it (the
// interlocutor itself: InterfaceInterlocuteur.h).

// The exclusive-use state, published by the server when it offers one.
struct IConsultationEtatModeExclusif : virtual IInterface {
  KS_INTERFACE(IConsultationEtatModeExclusif, "{8E41B2D7-06C3-4F95-B1A8-3D7C52E9F016}")
  // Whether a temporary consultation is allowed (the state's own flag).
  virtual bool ConsultationTemporaireAutorisee() = 0;
  // Whether the exclusive mode is on.
  virtual bool ExclusifOn() = 0;

 protected:
  ~IConsultationEtatModeExclusif() = default;
};

template <class Signature>
class TMethode;
// The event of the application's multicast manager that tells a change of
// the exclusive mode (its new state), to whoever recomputes what depends on
// it. Its own argument type keeps its invoker apart from any other event's
// (a manager keeps one invoker per event type).
enum class TypeChangementModeExclusif : uint8_t { cmeSortie, cmeEntree };
using TEvenementChangementModeExclusif = TMethode<void(TypeChangementModeExclusif AChangement)>;

struct IGestionnaireInterlocuteurs : virtual IInterface {
  KS_INTERFACE(IGestionnaireInterlocuteurs, "{2B96D4E0-7A15-4C38-8F0D-C1E6A3B5927F}")
  // Registers AInterlocuteur under each key in order; a key already present
  // raises EListError "Doublons non autorisés" (the earlier keys stay).
  virtual void Recenser(const std::vector<int32_t>& ACles, IInterlocuteur* AInterlocuteur) = 0;
  // The interlocutor of ACle; False and nil when absent.
  virtual bool Interlocuteur(int32_t ACle, Ptr<IInterlocuteur>& AInterlocuteur) = 0;
  // Empties, for every interlocutor, its proxy list and the proxy list of its
  // client/server multicast manager (each when it has one), then removes
  // every entry.
  virtual void Vider() = 0;

 protected:
  ~IGestionnaireInterlocuteurs() = default;
};

// Read by a transactional base before it commits.
struct IModeCommit : virtual IInterface {
  KS_INTERFACE(IModeCommit, "{D7A3C1F8-4E52-4B06-9A9D-60F2E8B13C75}")
  virtual bool ModeCommitSansCommandes() = 0;

 protected:
  ~IModeCommit() = default;
};

class TGestionnaireInterlocuteurs : public TObjetInterfacable, public virtual IGestionnaireInterlocuteurs {
  KS_CLASSE_DECLAREE(TGestionnaireInterlocuteurs, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireInterlocuteurs)
 public:
  TGestionnaireInterlocuteurs() : TObjetInterfacable(true) {}
  void Recenser(const std::vector<int32_t>& ACles, IInterlocuteur* AInterlocuteur) override;
  bool Interlocuteur(int32_t ACle, Ptr<IInterlocuteur>& AInterlocuteur) override;
  void Vider() override;

 protected:
  void Destroy() override;

 private:
  std::map<int32_t, Ptr<IInterlocuteur>> FInterlocuteurs;
};

// The application's default commit mode: answers False.
class TModeCommitApplication : public TObjetInterfacable, public virtual IModeCommit {
  KS_CLASSE_DECLAREE(TModeCommitApplication, TObjetInterfacable)
  KS_INTERFACES(IModeCommit)
 public:
  TModeCommitApplication() : TObjetInterfacable(true) {}
  bool ModeCommitSansCommandes() override { return false; }
};

// ---------------------------------------------------------------------------

class TApplicationDBQuarn : public TApplicationQuarnVcl {
  KS_CLASSE_DECLAREE(TApplicationDBQuarn, TApplicationQuarnVcl)
 public:
  using TApplicationQuarnVcl::TApplicationQuarnVcl;
  // An error reported by a verification service: nothing at this level.
  virtual void SurErreurService(IResultat* AResultat);
};

enum class TypeInfoModeExclusif : uint8_t {
  IME_PassageModeExclusifSupporte,
  IME_ExclusifOn,
  IME_ConsultationTemporaire,
  IME_ChangementAutorise,
  IME_ChangementAutorisePourLesDroitsSeulement
};
KS_TYPE_ENUM(TypeInfoModeExclusif, IME_PassageModeExclusifSupporte, IME_ExclusifOn, IME_ConsultationTemporaire,
             IME_ChangementAutorise, IME_ChangementAutorisePourLesDroitsSeulement)

enum class TypeActionExclusive : uint8_t { AE_ChangementManuelMode, AE_ChangementConnexion };
KS_TYPE_ENUM(TypeActionExclusive, AE_ChangementManuelMode, AE_ChangementConnexion)

class TApplicationCommuneQuarn : public TApplicationDBQuarn {
  KS_CLASSE_DECLAREE(TApplicationCommuneQuarn, TApplicationDBQuarn)
 public:
  using TApplicationDBQuarn::TApplicationDBQuarn;

  // The commercial name: empty at this level.
  virtual QString NomCommercial();
  // The checks of the platform, run by Initialize in this order; each raises
  // Exception to stop the start. The system's version needs no check here
  // (the program's build fixes what it runs on), nor does the date format
  // (dates are read and written with explicit formats): both do nothing.
  virtual void VerifierVersionSysteme();
  // The XML layer: a document in a namespace of its own must write its
  // declaration and answer two XPath selections (a prefixed one and one by
  // name()); raises "La bibliothèque XML (libxml2) est introuvable ou trop
  // ancienne." followed by the detail otherwise.
  virtual void VerifierServicesXml();
  virtual void VerifierFormatDate();
  // Questions about the exclusive-use mode, through the state published
  // under IConsultationEtatModeExclusif (when there is one).
  virtual bool IsModeExclusifInfo(TypeInfoModeExclusif AInfo);
  // The second form with AE_ChangementManuelMode and a message with necessity.
  virtual bool ChangeModeExclusif(bool AOn, const QString& AChaineCommande, bool AbSilencieux);
  // True at this level (the server's modes override it).
  virtual bool ChangeModeExclusif(bool AOn, TypeActionExclusive AAction, bool AMessageAvecNecessite,
                                  const QString& AChaineCommande, bool AbSilencieux);
  // Nothing at this level.
  virtual void GestionContexteTestsUnitaires(bool ADebutTest);

  // Inherited, then the checks, then registers a new
  // TGestionnaireInterlocuteurs under IGestionnaireInterlocuteurs.
  void Initialize() override;
  // Inherited, then registers a TModeCommitApplication under IModeCommit
  // unless a mode registered one already.
  void LancerApplication() override;
  // Removes IGestionnaireInterlocuteurs and IModeCommit, then inherited.
  void Finalize() override;

  // Reserves one of ANombre single-instance slots: ANom, then ANom followed
  // by 2, 3...; True when a slot was free (this process holds it now).
  // Without a name, the program's name is used.
  bool ReserverInstance(const QString& ANom, const QString& AClasseFenetre, int32_t ANombre);
};

// Makes the simple-message handler of the graphical applications. The
// screen layer's start gives its own; without one (nil), the handler without
// screen. Answers the maker it replaces. Main thread.
using TFabriqueGestionMessageSimple = Ptr<IGestionMessageSimple> (*)();
TFabriqueGestionMessageSimple DefinirFabriqueGestionMessageSimple(TFabriqueGestionMessageSimple AFabrique);

class TApplicationCommuneGraphique : public TApplicationCommuneQuarn {
  KS_CLASSE_DECLAREE(TApplicationCommuneGraphique, TApplicationCommuneQuarn)
 public:
  using TApplicationCommuneQuarn::TApplicationCommuneQuarn;

  // Registers under IPileGestionMessageSimple a stack holding
  // CreerGestionMessageSimple's handler; inherited; installs the assertion
  // handler; then makes the maker's common folder (for the service's group)
  // and checks that this process can really write there: when it cannot,
  // shows "Vous devez avoir les droits en écriture sur le dossier "%s" pour
  // continuer." and raises "Droits insuffisants".
  void Initialize() override;
  // Removes IPileGestionMessageSimple, uninstalls the assertion handler,
  // then inherited.
  void Finalize() override;
  // Shows AMessage under the heading ATitre, with the application's title
  // (product name and kind) as caption.
  void AfficherMessage(const QString& ATitre, const QString& AMessage) override;
  // Shows the result's full text (TexteCompletResultat) as "Erreur Base de
  // données".
  void SurErreurService(IResultat* AResultat) override;

 protected:
  // The handler at the bottom of the stack: the maker the screens gave
  // (DefinirFabriqueGestionMessageSimple); without one, a handler that shows
  // nothing (the server has no screen), writes each message to the standard
  // error and answers the default of its kind.
  virtual Ptr<IGestionMessageSimple> CreerGestionMessageSimple();
};

}  // namespace ks
