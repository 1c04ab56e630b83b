// The application object: one per process, created by the program's main
// block and driven through one execution cycle, Execute: Initialize, Run,
// Finalize.
//
// The base class registers the extensions every mode needs (the application
// information, the execution context, the special folders, the list of
// configuration stores), takes them out again at Finalize, and tells its
// subscribers when the application closes. Run drives the main loop
// (TBouclePrincipale) until the application terminates.
//
// Exceptions: an exception derived from Exception raised by a phase goes to
// that phase's handler and never leaves Execute; one raised by Initialize
// skips Run, and Finalize still runs. Anything else raised propagates at once
// and skips the later phases.
//
// Threads: the main thread only.
#pragma once

#include <QString>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Objet.h"

namespace ks {

struct IInformationApplication;
struct IContexteExecution;

// The application is closing (fired once, by the outermost Finalize).
using TNotifFermetureApplication = TMethode<void()>;

// Not counted: the program owns it and frees it.
class TApplicationQuarn : public TObject {
  KS_CLASSE(TApplicationQuarn, TObject)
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
  // Runs the main loop until the application terminates.
  virtual void Run();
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

 protected:
  // The handlers of the exceptions derived from Exception raised by each
  // phase, given the exception's class and message. Those of Initialize and
  // Run show the message, when there is one, as an error without a title;
  // that of Finalize does nothing.
  virtual void SurExceptionInitialize(const TClass& AClasse, const QString& AMessage);
  virtual void SurExceptionRun(const TClass& AClasse, const QString& AMessage);
  virtual void SurExceptionFinalize(const TClass& AClasse, const QString& AMessage);

 private:
  QString FNom;
  int FCompteurInitialisations = 0;
  TGestionnaireInvocateursMultiples FMulticastEventsManager;
};

}  // namespace ks
