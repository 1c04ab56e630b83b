/*
 * Brings slow or postponed work back to the main thread through its idle passes. A job runs on its
 * own thread, sets its end flag and wakes the main loop; the service's Invoquer then joins the
 * thread and hands over the result. Deferred items wait in a queue that Etape empties one at a
 * time, called by a service registered for the manager. Wait objects pump the main loop and turn
 * an interruption or a closing application into EAbort. The queue and the menu table have no lock,
 * so they belong to the main thread.
 */
#include "core/application/TraitementsDifferes.h"

#include <QUrl>

#include "core/application/BouclePrincipale.h"
#include "core/http/ClientHttp.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"

namespace ks {

KS_CHAINE_RESSOURCE(TraitementsDifferes, UrlInvalide, "URL invalide : %1")
KS_CHAINE_RESSOURCE(TraitementsDifferes, TraitementEnCours, "Un traitement est déjà en cours")
KS_CHAINE_RESSOURCE(TraitementsDifferes, TraitementInterrompu, "Le traitement a été interrompu.")
KS_CHAINE_RESSOURCE(TraitementsDifferes, FermetureEnCours, "Fermeture de l'application en cours")

using TDeclenchement = TypeDeclenchementServiceQuarn;
using TPriorite = TypePrioriteServiceQuarn;

// ---------------------------------------------------------------------------
// Blocking jobs.

void TLibererThread::operator()(TThreadTraitementLongBloquant* AThread) const {
  // The wait has to come before delete: derived fields such as FReponse are destroyed before the
  // base destructor runs, so its own wait would come too late for an Executer still using them.
  AThread->Attendre();
  delete AThread;
}

// Freed through TLibererThread, the thread has exited already.
TThreadTraitementLongBloquant::~TThreadTraitementLongBloquant() { Attendre(); }

void TThreadTraitementLongBloquant::Attendre() {
  // Once joined, the thread is no longer joinable, so Invoquer, the deleter and the destructor can
  // each call this in turn. The job's own thread must not: it cannot join itself.
  if (FThread.joinable()) FThread.join();
}

void TThreadTraitementLongBloquant::Demarrer() {
  FThread = std::thread([this] {
    // An exception leaving a thread's function would end the process through std::terminate.
    try {
      Executer();
    } catch (...) {
      // Not swallowed: whatever the job raised is raised again on the main thread when it completes the job.
      FExceptionARedeclencher = std::current_exception();
    }
    // Set before the wake-up: in the other order, the idle pass could still read false and go back
    // to sleep. The release pairs with the acquire in Termine.
    FTermine.store(true, std::memory_order_release);
    // The main thread completes the job at its next idle pass: an idle
    // server is woken for it rather than left waiting for some other event.
    TBouclePrincipale::Reveiller();
  });
}

void TThreadRequeteHttp::Executer() {
  const QUrl url(FUrl, QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
    throw EExceptionWinhttp(3, TraitementsDifferes_RS_UrlInvalide().arg(FUrl));  // libcurl's malformed URL
  const bool https = schema == QLatin1String("https");
  TClientHttp client(nullptr, url.host(), uint16_t(url.port(https ? 443 : 80)));
  QString chemin = url.path(QUrl::FullyEncoded);
  if (url.hasQuery()) chemin += u'?' + url.query(QUrl::FullyEncoded);
  TRequeteHttp requete(&client, FMethode, chemin, https, false, QStringLiteral("HTTP/1.1"));
  requete.Executer(FRequete, FEntetes, false);
  // Copied before the status check, so the answer survives the exception. The comparison is exact:
  // a 204 raises too.
  FReponse = requete.FReponse;
  FTypeMimeReponse = requete.TypeMimeReponse();
  if (requete.StatutReponse() != QLatin1String("200")) throw Exception(requete.StrStatutReponse());
}

void TServiceTraitementLongBloquantThreadSecondaire::Lancer(PtrThread<> AThread) {
  if (!AThread) return;
  if (FThread) throw Exception(TraitementsDifferes_RS_TraitementEnCours());
  // Stored before registering, because GetServiceActif answers from FThread.
  FThread = std::move(AThread);
  TServicesApplication::Ajouter(this, TDeclenchement::dsqIdle, TPriorite::psqIndifferent, true);
}

void TServiceTraitementLongBloquantThreadSecondaire::SetServiceActif(bool AServiceActif) {
  if (AServiceActif || !FThread) return;
  // Waits without limit; the result and the exception go with the thread.
  PtrThread<> thread = std::move(FThread);
  thread->Attendre();
}

bool TServiceTraitementLongBloquantThreadSecondaire::Invoquer() {
  if (!FThread || !FThread->Termine()) return true;
  const Ptr<IServiceQuarn> garde(this);  // the registry may hold the last reference
  // Leaving the registry and emptying FThread before the completion lets TraitementTermine call
  // Lancer for a next job: it finds no job under way, and its new registration is not undone
  // afterwards.
  TServicesApplication::Enlever(this);
  PtrThread<> thread = std::move(FThread);
  thread->Attendre();
  TraitementTermine(*thread);
  return true;
}

void TServiceTraitementLongBloquantThreadSecondaire::Destroy() {
  SetServiceActif(false);
  TServiceQuarnNonReentrant::Destroy();
}

void TServiceRequeteHttpThreadSecondaire::TraitementTermine(TThreadTraitementLongBloquant& AThread) {
  // Unchecked cast: Lancer accepts any job, but this service must be given a TThreadRequeteHttp.
  // The job is freed after the completion, so a handler that needs the answer later must copy it.
  auto& requete = static_cast<TThreadRequeteHttp&>(AThread);
  TraiterReponse(requete.FReponse, requete.FTypeMimeReponse, std::exchange(requete.FExceptionARedeclencher, {}));
}

// ---------------------------------------------------------------------------
// Deferred work.

bool TTraitementDiffereMenu::Executer() {
  try {
    // The item and the sender are plain pointers: both must live until the idle pass that runs
    // this.
    if (FElement->OnClick) FElement->OnClick(FSender);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool TTraitementDiffereNotifyEvent::Executer() {
  // The sender goes afterwards, whatever the event raised (a programming
  // error included, which goes on up).
  struct TLiberationSender {
    TTraitementDiffereNotifyEvent& Traitement;
    ~TLiberationSender() {
      // Emptied as the sender is freed, so the item keeps no dangling pointer.
      if (Traitement.FLibererSender) LibererObjet(std::exchange(Traitement.FSender, nullptr));
    }
  } liberation{*this};
  bool resultat = true;
  try {
    if (FEvenement) FEvenement(FSender);
  } catch (const Exception&) {
    resultat = false;
  }
  return resultat;
}

bool TTraitementDiffereCallback::Executer() {
  try {
    if (FProcedure) FProcedure(FPointeur);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The manager's idle service: always active, its step is the manager's.
class TServiceTraitementDiffere : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceTraitementDiffere, TServiceQuarnNonReentrant)
 public:
  explicit TServiceTraitementDiffere(TGestionTraitementDiffere* AGestion)
      : TServiceQuarnNonReentrant(true), FGestion(AGestion) {}

  bool GetServiceActif() override { return true; }
  void SetServiceActif(bool) override {}
  bool Invoquer() override { return FGestion ? FGestion->Etape() : true; }
  // The manager is going.
  void Detacher() { FGestion = nullptr; }

 private:
  // A plain back pointer: the manager holds the service through FService, and a counted reference
  // here would keep both alive.
  TGestionTraitementDiffere* FGestion;
};

TGestionTraitementDiffere::TGestionTraitementDiffere() : TObjetInterfacable(true) {}

// The idle service is made and registered once this object is whole.
void TGestionTraitementDiffere::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  Ptr<TServiceTraitementDiffere> service = Nouveau<TServiceTraitementDiffere>(this);
  FService = service;
  TServicesApplication::Ajouter(service.get(), TDeclenchement::dsqIdle, TPriorite::psqEnPremier, true);
}

void TGestionTraitementDiffere::Destroy() {
  if (FService) {
    // Detached first: if the registry still holds the service, a later Invoquer finds no manager
    // and just answers true.
    dynamic_cast<TServiceTraitementDiffere&>(*FService).Detacher();
    TServicesApplication::Enlever(FService.get());
    FService = nullptr;
  }
  FFile.clear();
  FMenus.clear();
  TObjetInterfacable::Destroy();
}

// The items under AParent, each before its own sub-items; a refusal ends
// this level only (the caller's level goes on).
void TGestionTraitementDiffere::RecenserNiveau(TElementMenu* AParent) {
  try {
    // AParent itself is not registered. Example: under [A [B, A], C], A and B are registered, the
    // second A raises and ends the inner level, then C is still registered.
    for (TElementMenu* element : AParent->Items) {
      RecenserElementMenu(element);
      if (element) RecenserNiveau(element);
    }
  } catch (const Exception&) {
  }
}

void TGestionTraitementDiffere::RecenserMenu(TElementMenu* AMenu) {
  if (AMenu) RecenserNiveau(AMenu);
}

void TGestionTraitementDiffere::RecenserElementMenu(TElementMenu* AElement) {
  if (!AElement) return;
  // Checked first because QHash::insert would silently replace the earlier item.
  if (FMenus.contains(AElement->Name)) throw EListError(Exception_RS_DoublonsNonAutorises());
  FMenus.insert(AElement->Name, AElement);
}

bool TGestionTraitementDiffere::AjouterNotifyEvent(TNotifyEvent AEvenement, TObject* ASender, bool ALibererSender) {
  // The temporary reference lasts until the call returns, by which time the queue holds its own.
  return AjouterTraitement(Nouveau<TTraitementDiffereNotifyEvent>(AEvenement, ASender, ALibererSender).get());
}

bool TGestionTraitementDiffere::ExecuterCommandeMenu(const QString& ANom, TObject* ASender, bool AImmediat) {
  TElementMenu* element = FMenus.value(ANom);
  // An unknown name gives a null pointer. Enabled is read here only: a command disabled once
  // queued still runs.
  if (!element || !element->OnClick || !element->Enabled) return false;
  TObject* sender = ASender ? ASender : element;
  if (!AImmediat) return AjouterTraitement(Nouveau<TTraitementDiffereMenu>(element, sender).get());
  try {
    element->OnClick(sender);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TGestionTraitementDiffere::AjouterTraitement(ITraitementDiffere* ATraitement) {
  FFile.emplace_back(ATraitement);
  return true;
}

bool TGestionTraitementDiffere::AjouterCallback(TProcedureDifferee AProcedure, void* APointeur) {
  return AjouterTraitement(Nouveau<TTraitementDiffereCallback>(AProcedure, APointeur).get());
}

bool TGestionTraitementDiffere::Etape() {
  if (!FFile.empty() && FFile.front()->PeutEtreExecute()) {
    // Taken out before it runs, so an item that raises or queues more work is not run twice; the
    // local reference keeps it alive meanwhile. With two items queued, the first call returns
    // false and the second true, unless that item queued another.
    const Ptr<ITraitementDiffere> traitement = std::move(FFile.front());
    FFile.pop_front();
    traitement->Executer();
  }
  return FFile.empty();
}

// ---------------------------------------------------------------------------
// Waits.

void TAttenteRetourAsynchrone::TraiterMessages() {
  // The flag is not reset: an interrupted wait object raises on each later call.
  if (FInterrompu.load() != 0) throw EAbort(TraitementsDifferes_RS_TraitementInterrompu());
  if (ApplicationEnTerminaison()) throw EAbort(TraitementsDifferes_RS_FermetureEnCours());
  TBouclePrincipale::TraiterMessageOuAttendre();
}

void TAttenteRetourAsynchrone::Reveiller() { TBouclePrincipale::Reveiller(); }

void TAttenteRetourAsynchrone::Interrompre() {
  // Stored before the wake-up, otherwise the main thread could wake, read 0 and wait again.
  FInterrompu.store(-1);
  Reveiller();
}

Ptr<IAttenteRetourAsynchrone> CreerAttenteRetourAsynchrone() {
  return Nouveau<TAttenteRetourAsynchrone>();
}

KS_CLASSE_DEFINIE(TThreadTraitementLongBloquant)
KS_CLASSE_DEFINIE(TThreadRequeteHttp)
KS_CLASSE_DEFINIE(TServiceTraitementLongBloquantThreadSecondaire)
KS_CLASSE_DEFINIE(TServiceRequeteHttpThreadSecondaire)
KS_CLASSE_DEFINIE(TElementMenu)
KS_CLASSE_DEFINIE(TTraitementDiffere)
KS_CLASSE_DEFINIE(TTraitementDiffereMenu)
KS_CLASSE_DEFINIE(TTraitementDiffereNotifyEvent)
KS_CLASSE_DEFINIE(TTraitementDiffereCallback)
KS_CLASSE_DEFINIE(TGestionTraitementDiffere)
KS_CLASSE_DEFINIE(TAttenteRetourAsynchrone)

}  // namespace ks
