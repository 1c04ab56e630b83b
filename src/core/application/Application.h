// The application object: one per process, created by the program's main
// block, handed to TInstanceApplicationQuarn and driven through one execution
// cycle, Execute: Initialize, Run, Finalize.
//
// TApplicationQuarn registers the extensions every mode needs (the
// application information, the execution context, the special folders, the
// list of configuration stores), takes them out again at Finalize, and tells
// its subscribers when the application closes. TApplicationQuarnVcl, the base
// of every mode, runs the cycle over the main loop (TBouclePrincipale): it
// installs its idle handler, starts the mode's work (LancerApplication), runs
// the loop until the application terminates, then stops the application
// services (TerminerApplication).
//
// Exceptions: an exception derived from Exception raised by a phase goes to
// that phase's handler and never leaves Execute; one raised by Initialize
// skips Run, and Finalize still runs. Anything else raised propagates at once
// and skips the later phases.
//
// Threads: the main thread only.
#pragma once

#include <QString>

#include "core/application/BouclePrincipale.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Objet.h"

namespace ks {

struct IInformationApplication;
struct IContexteExecution;

// The application is closing (fired once, by the outermost Finalize).
using TNotifFermetureApplication = TMethode<void()>;

// Not counted: TInstanceApplicationQuarn (or whoever made it) frees it.
class TApplicationQuarn : public TObject {
  KS_CLASSE_DECLAREE(TApplicationQuarn, TObject)
 public:
  // Both may be nil. With an information object, registers in the extension
  // dictionary, in this order: it under IInformationApplication, the context
  // (when given) under IContexteExecution, and a TDossierSpecial built from
  // both under IDossierSpecial. Without one, registers nothing.
  TApplicationQuarn(IInformationApplication* AInformationApplication, IContexteExecution* AContexteExecution);
  TApplicationQuarn(const TApplicationQuarn&) = delete;
  TApplicationQuarn& operator=(const TApplicationQuarn&) = delete;
  ~TApplicationQuarn() override;

  // The execution cycle.
  void Execute();

  // Help on an identifier: nothing at this level.
  virtual void AfficherAide(const QString& AIdentifiant);
  // The title of a help subject: empty at this level.
  virtual QString TitreAide(const QString& AIdentifiant);

  // One level deeper; registers a new TListePersistanceParametresApplicatif
  // under IListePersistanceParametresApplicatif.
  virtual void Initialize();
  // The application's work.
  virtual void Run() = 0;
  // On every call, takes out the registrations under
  // IListePersistanceParametresApplicatif, IDossierSpecial,
  // IContexteExecution and IInformationApplication (an absent one is
  // harmless); then one level up, firing the closing notification when the
  // outermost level ends.
  virtual void Finalize();

  // The subscribers of the closing notification.
  TInvocateurMethodes<TNotifFermetureApplication>& NotifFermetureApplication();

  // The program file's name, without folder or extension.
  const QString& Nom() const { return FNom; }
  // Initialize calls not yet matched by Finalize.
  int CompteurInitialisations() const { return FCompteurInitialisations; }

  // This program's temporary folder, with a trailing separator:
  // <temporary folder>/QuarnSolvane/<name>-<major version>-<class name>/,
  // both levels made when missing. The temporary folder is TMPDIR, else
  // /tmp. Empty when a level cannot be made.
  QString RepertoireUserTemp() const;

 protected:
  // The handlers of the exceptions derived from Exception raised by each
  // phase, given the exception's class and message.
  virtual void SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) = 0;
  virtual void SurExceptionRun(const TClass& AClasse, const QString& AMessage) = 0;
  virtual void SurExceptionFinalize(const TClass& AClasse, const QString& AMessage) = 0;

 private:
  QString FNom;
  int FCompteurInitialisations = 0;
  TGestionnaireInvocateursMultiples FMulticastEventsManager;
};

// The application of every mode, over the main loop.
class TApplicationQuarnVcl : public TApplicationQuarn {
  KS_CLASSE_DECLAREE(TApplicationQuarnVcl, TApplicationQuarn)
 public:
  TApplicationQuarnVcl(IInformationApplication* AInformationApplication, IContexteExecution* AContexteExecution);

  // One level deeper; at the outermost level, installs the idle handler
  // (remembering the one in place). Derived modes call this first.
  void Initialize() override;
  // LancerApplication, then the main loop until the application terminates,
  // then TerminerApplication, which runs exactly once, also when something
  // propagates. An exception of LancerApplication ends the application: an
  // EAbort shows nothing, another Exception shows its message (when there is
  // one) as an error without a title; the application is asked to terminate
  // and TerminerApplication runs. AvantTerminerApplication runs when the loop
  // ends, before the last pass of the main-loop services.
  void Run() override;
  // At the outermost level, takes the idle handler out (the remembered one is
  // not put back); then one level up.
  void Finalize() override;

  // Shows AMessage as a plain message; ATitre is not used at this level.
  virtual void AfficherMessage(const QString& ATitre, const QString& AMessage);
  // Starts the mode's work: nothing at this level.
  virtual void LancerApplication();
  // After the loop: stops every application service.
  virtual void TerminerApplication();
  // When the loop ends: nothing at this level.
  virtual void AvantTerminerApplication();

  // While False the idle handler does nothing (True at construction).
  bool OnIdleActif() const { return FOnIdleActif; }
  void SetOnIdleActif(bool AValeur) { FOnIdleActif = AValeur; }
  // True from the start of the loop to its end.
  bool EnExecution() const { return FEnExecution; }

 protected:
  // Show the message, when there is one, as an information without a title.
  void SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) override;
  void SurExceptionRun(const TClass& AClasse, const QString& AMessage) override;
  // Does nothing.
  void SurExceptionFinalize(const TClass& AClasse, const QString& AMessage) override;
  // The idle handler: nothing while OnIdleActif is False; otherwise the
  // remembered handler (which may lower ATermine), then the dsqIdle services
  // (which lower it when one of them has work left).
  void SurIdle(bool& ATermine);

 private:
  bool FOnIdleActif = true;
  bool FEnExecution = false;
  TGestionnaireIdle FAncienOnIdleProc;
};

// The process-wide application object. The first object given is kept and
// owned; it is freed by the finalisation pass.
class TInstanceApplicationQuarn : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TInstanceApplicationQuarn, TClasseFinalisable)
 public:
  // Keeps AApplication when no application is held yet, and answers True
  // (the holder now owns it); otherwise changes nothing and answers False.
  static bool SetApplicationQuarn(TApplicationQuarn* AApplication);
  // The held application; raises "Quarn Solvane : Application non
  // initialisée" when none was given.
  static TApplicationQuarn* GetApplicationQuarn();
  // The held application as a TApplicationQuarnVcl; raises as above, and
  // EInvalidCast when it is not one.
  static TApplicationQuarnVcl* GetApplicationQuarnVcl();
  // Frees the held application.
  static void Finaliser();
};

}  // namespace ks
