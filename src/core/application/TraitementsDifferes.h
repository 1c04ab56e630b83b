// Slow or later work without leaving the main thread's rule (the business
// runs on the main thread):
//
//  - a blocking job (an HTTP request, a file operation on a remote disk) runs
//    on a thread of its own (TThreadTraitementLongBloquant). Its service
//    (TServiceTraitementLongBloquantThreadSecondaire), an idle service,
//    notices its end at an idle pass and runs its completion there, on the
//    main thread, with the job's exception if it raised. The job's end wakes
//    the main thread, so an idle server completes it at once;
//  - deferred work (a menu command, an event, a callback) is queued in the
//    deferred-work manager (TGestionTraitementDiffere) and run by the main
//    thread one item per idle pass, at the earliest after the current message
//    has been handled;
//  - a wait on the main thread (for a program, for an answer) handles messages
//    meanwhile through a wait object (IAttenteRetourAsynchrone), which other
//    threads can wake or interrupt.
//
// Threads: a job thread touches only its own fields until it has ended; the
// main thread reads them only after waiting for the thread's exit. Everything
// else runs on the main thread, except the wait object's Reveiller and
// Interrompre, which any thread may call.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/application/ServicesApplication.h"

namespace ks {

// ---------------------------------------------------------------------------
// Blocking jobs.

class TThreadTraitementLongBloquant;

// Frees a job once its thread has exited: the job's own fields stay alive as
// long as the thread may use them.
struct TLibererThread {
  void operator()(TThreadTraitementLongBloquant* AThread) const;
};
template <class T = TThreadTraitementLongBloquant>
using PtrThread = std::unique_ptr<T, TLibererThread>;

// A job on a thread of its own. Made and started by Lancer; the thread is not
// freed when it ends: its owner frees the object, which first waits for it.
class TThreadTraitementLongBloquant : public TObject {
  KS_CLASSE_DECLAREE(TThreadTraitementLongBloquant, TObject)
 public:
  // Makes a T and starts its thread.
  template <class T, class... A>
  static PtrThread<T> Lancer(A&&... AArguments) {
    PtrThread<T> thread(new T(std::forward<A>(AArguments)...));
    thread->Demarrer();
    return thread;
  }

  TThreadTraitementLongBloquant() = default;
  TThreadTraitementLongBloquant(const TThreadTraitementLongBloquant&) = delete;
  TThreadTraitementLongBloquant& operator=(const TThreadTraitementLongBloquant&) = delete;
  ~TThreadTraitementLongBloquant() override;

  // True once the job has ended, normally or not. Any thread.
  bool Termine() const { return FTermine.load(std::memory_order_acquire); }
  // Waits for the thread's exit.
  void Attendre();

  // What the job raised, kept alive; read it after Attendre.
  std::exception_ptr FExceptionARedeclencher;

 protected:
  // The job, on the job's thread. What it raises is kept.
  virtual void Executer() = 0;

 private:
  void Demarrer();

  std::thread FThread;
  std::atomic<bool> FTermine{false};
};

// An HTTP exchange as a job: sends FRequete to FUrl with FMethode and the
// header lines FEntetes. FReponse and FTypeMimeReponse receive the answer; a
// status other than "200" raises Exception with the status text (the answer
// read is kept). An URL that cannot be split raises EExceptionWinhttp.
class TThreadRequeteHttp : public TThreadTraitementLongBloquant {
  KS_CLASSE_DECLAREE(TThreadRequeteHttp, TThreadTraitementLongBloquant)
 public:
  TThreadRequeteHttp(QString AUrl, QString AMethode, QString AEntetes, QByteArray ARequete)
      : FUrl(std::move(AUrl)), FMethode(std::move(AMethode)), FEntetes(std::move(AEntetes)),
        FRequete(std::move(ARequete)) {}

  QString FUrl;
  QString FMethode;
  QString FEntetes;
  QByteArray FRequete;
  QByteArray FReponse;
  QString FTypeMimeReponse;

 protected:
  void Executer() override;
};

// The idle service that completes a job. A service runs one job at a time.
// Its active flag is whether a job is under way.
class TServiceTraitementLongBloquantThreadSecondaire : public TServiceQuarnNonReentrant {
  KS_CLASSE_DECLAREE(TServiceTraitementLongBloquantThreadSecondaire, TServiceQuarnNonReentrant)
 public:
  explicit TServiceTraitementLongBloquantThreadSecondaire(bool AutoLiberation = true)
      : TServiceQuarnNonReentrant(AutoLiberation) {}

  // Takes the started job AThread and registers the service (dsqIdle,
  // psqIndifferent, active). Raises Exception when a job is already under
  // way (the new one is then waited for and dropped).
  void Lancer(PtrThread<> AThread);
  // The job under way; nil when none.
  TThreadTraitementLongBloquant* Thread() const { return FThread.get(); }

  // Whether a job is under way.
  bool GetServiceActif() override { return bool(FThread); }
  // False with a job under way: waits for it and drops it, result and
  // exception, without completion. True: nothing.
  void SetServiceActif(bool AServiceActif) override;
  // When the job has ended: takes the service out of the registry, waits for
  // the thread, runs the completion, then frees the job (also when the
  // completion raises). Always True.
  bool Invoquer() override;

 protected:
  // On the main thread, once the job has ended.
  virtual void TraitementTermine(TThreadTraitementLongBloquant& AThread) = 0;
  // A job still under way is dropped as by SetServiceActif(False).
  void Destroy() override;

 private:
  PtrThread<> FThread;
};

// The service of an HTTP job: its completion hands the answer to
// TraiterReponse.
class TServiceRequeteHttpThreadSecondaire : public TServiceTraitementLongBloquantThreadSecondaire {
  KS_CLASSE_DECLAREE(TServiceRequeteHttpThreadSecondaire, TServiceTraitementLongBloquantThreadSecondaire)
 public:
  using TServiceTraitementLongBloquantThreadSecondaire::TServiceTraitementLongBloquantThreadSecondaire;

 protected:
  // The answer read, its MIME type, and what the job raised (nil when it
  // succeeded), which the handler owns: it drops it or raises it.
  virtual void TraiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException) = 0;
  void TraitementTermine(TThreadTraitementLongBloquant& AThread) override;
};

// ---------------------------------------------------------------------------
// Deferred work.

// The click event of a menu command, given the sender.
using TNotifyEvent = TMethode<void(TObject*)>;
// A callback with its pointer.
using TProcedureDifferee = void (*)(void*);

// A menu command as the deferred work sees it: a name, an enabled flag, a
// click event and sub-items. The screen layer binds its menus to these.
class TElementMenu : public TObject {
  KS_CLASSE_DECLAREE(TElementMenu, TObject)
 public:
  explicit TElementMenu(QString AName = {}) : Name(std::move(AName)) {}

  QString Name;
  bool Enabled = true;
  TNotifyEvent OnClick;
  // Not owned.
  std::vector<TElementMenu*> Items;
};

// A piece of deferred work, in slot order.
struct ITraitementDiffere : virtual IInterface {
  KS_INTERFACE(ITraitementDiffere, "{0D8AC4E1-5B2F-4A7C-9E3D-6F1B7C2A9D40}")
  // Does the work: True when it ran without raising.
  virtual bool Executer() = 0;
  // True when the item may run now; one that answers False stays first in
  // the queue, and the items behind it wait.
  virtual bool PeutEtreExecute() = 0;

 protected:
  ~ITraitementDiffere() = default;
};

// The base of the deferred items: each concrete item supplies Executer; it
// may run at once unless it overrides PeutEtreExecute. Self-freeing.
class TTraitementDiffere : public TObjetInterfacable, public virtual ITraitementDiffere {
  KS_CLASSE_DECLAREE(TTraitementDiffere, TObjetInterfacable)
  KS_INTERFACES(ITraitementDiffere)
 public:
  TTraitementDiffere() : TObjetInterfacable(true) {}
  bool Executer() override = 0;
  bool PeutEtreExecute() override { return true; }
};

// A menu command: calls the item's click event with the sender.
class TTraitementDiffereMenu : public TTraitementDiffere {
  KS_CLASSE_DECLAREE(TTraitementDiffereMenu, TTraitementDiffere)
 public:
  TTraitementDiffereMenu(TElementMenu* AElement, TObject* ASender) : FElement(AElement), FSender(ASender) {}
  bool Executer() override;

 private:
  TElementMenu* FElement;
  TObject* FSender;
};

// An event: calls it with the sender, then frees the sender when asked (also
// when the event raised).
class TTraitementDiffereNotifyEvent : public TTraitementDiffere {
  KS_CLASSE_DECLAREE(TTraitementDiffereNotifyEvent, TTraitementDiffere)
 public:
  TTraitementDiffereNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender)
      : FEvenement(AEvenement), FSender(ASender), FLibererSender(ALibererSender) {}
  bool Executer() override;

 private:
  TNotifyEvent FEvenement;
  TObject* FSender;
  bool FLibererSender;
};

// A callback: calls the procedure with its pointer.
class TTraitementDiffereCallback : public TTraitementDiffere {
  KS_CLASSE_DECLAREE(TTraitementDiffereCallback, TTraitementDiffere)
 public:
  TTraitementDiffereCallback(TProcedureDifferee AProcedure, void* APointeur)
      : FProcedure(AProcedure), FPointeur(APointeur) {}
  bool Executer() override;

 private:
  TProcedureDifferee FProcedure;
  void* FPointeur;
};

struct IGestionTraitementDiffere : virtual IInterface {
  KS_INTERFACE(IGestionTraitementDiffere, "{6A2E9F13-C4B8-4D57-A1E0-93B5D7F2C861}")
  // Registers every item of AMenu's tree by its name, depth first (an item
  // before its sub-items). An error (a name already registered) ends the
  // walk of the level where it happened, silently; the upper levels go on.
  virtual void RecenserMenu(TElementMenu* AMenu) = 0;
  // Registers AElement under its name; a name already registered raises
  // EListError.
  virtual void RecenserElementMenu(TElementMenu* AElement) = 0;
  // Queues an event: True.
  virtual bool AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender) = 0;
  // Runs the command registered under ANom with ASender (nil: the item
  // itself): at once when AImmediat (False when it raises), else queued.
  // False when no item has that name, it has no click event or it is
  // disabled; True otherwise.
  virtual bool ExecuterCommandeMenu(const QString& ANom, TObject* ASender, bool AImmediat) = 0;
  // Queues an item: True.
  virtual bool AjouterTraitement(ITraitementDiffere* ATraitement) = 0;
  // Queues a callback: True.
  virtual bool AjouterCallback(TProcedureDifferee AProcedure, void* APointeur) = 0;
  // True while items are queued.
  virtual bool TraitementEnAttente() = 0;

 protected:
  ~IGestionTraitementDiffere() = default;
};

class TServiceTraitementDiffere;

// The deferred-work manager. Its idle service (dsqIdle, psqEnPremier, active)
// is registered at creation and taken out at destruction; items still queued
// then are released, not run.
class TGestionTraitementDiffere : public TObjetInterfacable, public virtual IGestionTraitementDiffere {
  KS_CLASSE_DECLAREE(TGestionTraitementDiffere, TObjetInterfacable)
  KS_INTERFACES(IGestionTraitementDiffere)
 public:
  TGestionTraitementDiffere();
  void AfterConstruction() override;

  void RecenserMenu(TElementMenu* AMenu) override;
  void RecenserElementMenu(TElementMenu* AElement) override;
  bool AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender) override;
  bool ExecuterCommandeMenu(const QString& ANom, TObject* ASender, bool AImmediat) override;
  bool AjouterTraitement(ITraitementDiffere* ATraitement) override;
  bool AjouterCallback(TProcedureDifferee AProcedure, void* APointeur) override;
  bool TraitementEnAttente() override { return !FFile.empty(); }

  // One idle step: when the first item may run, takes it out and runs it
  // (what escapes its run goes on, and it is not tried again). True when the
  // queue is now empty.
  bool Etape();

 protected:
  void Destroy() override;

 private:
  void RecenserNiveau(TElementMenu* AParent);

  QHash<QString, TElementMenu*> FMenus;
  std::deque<Ptr<ITraitementDiffere>> FFile;
  Ptr<IServiceQuarn> FService;
};

// ---------------------------------------------------------------------------
// Waits that keep handling messages.

struct IAttenteRetourAsynchrone : virtual IInterface {
  KS_INTERFACE(IAttenteRetourAsynchrone, "{B3F1D7A2-8E64-4C09-95AD-2C7E1F8B6D35}")
  // Begins (True) or ends (False) a wait. The server has no windows to
  // disable meanwhile: nothing else happens here.
  virtual void AttenteEnCours(bool ADebut) = 0;
  // Interrupted: raises EAbort "Le traitement a été interrompu."; the
  // application terminating: EAbort "Fermeture de l'application en cours";
  // otherwise handles one message of the main thread or, when there is
  // none, runs the idle step and waits for the next one.
  virtual void TraiterMessages() = 0;
  // Wakes the main thread so that a wait returns. Any thread.
  virtual void Reveiller() = 0;
  // Marks the wait interrupted, then wakes the main thread. Any thread.
  virtual void Interrompre() = 0;

 protected:
  ~IAttenteRetourAsynchrone() = default;
};

class TAttenteRetourAsynchrone : public TObjetInterfacable, public virtual IAttenteRetourAsynchrone {
  KS_CLASSE_DECLAREE(TAttenteRetourAsynchrone, TObjetInterfacable)
  KS_INTERFACES(IAttenteRetourAsynchrone)
 public:
  TAttenteRetourAsynchrone() : TObjetInterfacable(true) {}

  void AttenteEnCours(bool) override {}
  void TraiterMessages() override;
  void Reveiller() override;
  void Interrompre() override;

 private:
  std::atomic<int> FInterrompu{0};  // 0, or -1 once interrupted
};

// A new wait object.
Ptr<IAttenteRetourAsynchrone> CreerAttenteRetourAsynchrone();

}  // namespace ks
