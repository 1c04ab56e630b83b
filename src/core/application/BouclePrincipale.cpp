#include "core/application/BouclePrincipale.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include "core/application/DispatcheurEpoll.h"
#include "core/application/MessagesSimples.h"
#include "core/application/ServicesApplication.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"

namespace ks {

namespace {

struct TEtatBoucle {
  std::mutex Verrou;
  std::deque<TMessageApplication> File;  // under Verrou
  std::atomic<bool> Enregistre{false};   // the holder waits for finalisation
  // The last non-blocking round of Qt's dispatcher handled something, so more
  // may be waiting there. Main thread only.
  bool QtActif = false;
  // The last thing the loop did was its wait in Qt's dispatcher: whatever
  // woke it was handled there, and a wait that finds something ready
  // returns at once, so the next message half goes to the idle step without
  // a non-blocking round first (one poll less a wake). A message handled
  // since clears it. Main thread only.
  bool SortieAttente = false;
  TGestionnaireIdle GestionnaireIdle;  // main thread only
};

TEtatBoucle& Etat() {
  static TEtatBoucle etat;
  return etat;
}

// Makes Qt's dispatcher on the main thread return from its wait: an event
// for the application object, which does nothing.
void ReveillerQt() {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, [] {}, Qt::QueuedConnection);
}

// One round of the calling thread's dispatcher; True when it handled something.
bool TourDispatcher(QEventLoop::ProcessEventsFlags AOptions) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  return dispatcher != nullptr && dispatcher->processEvents(AOptions);
}

// The message half of a pass: a message, else a Qt round; when neither
// handled anything, the main-loop services first when AServicesBoucle (they
// may post a message, handled by the next pass), then the idle step and the
// wait (skipped once *AFinAttente is set).
bool GererMessage(bool AServicesBoucle, const bool* AFinAttente = nullptr) {
  TEtatBoucle& etat = Etat();
  if (TBouclePrincipale::TraiterUnMessage()) return true;
  // Once terminating, the round still runs: the idle step is not to run
  // before what the end posted.
  if (!std::exchange(etat.SortieAttente, false) || ApplicationEnTerminaison()) {
    etat.QtActif = TourDispatcher(QEventLoop::AllEvents);
    if (etat.QtActif) return true;
  } else {
    // What the wait's handlers posted still runs before the idle step (no
    // system call: the events queued for this thread).
    TDispatcheurEpoll::EnvoyerEvenementsPostes();
  }
  if (AServicesBoucle) {
    TBouclePrincipale::InvoquerServicesBoucle();
    if (!TBouclePrincipale::FileVide()) return false;
  }
  bool termine = true;
  // A copy: the handler may install another one.
  if (TGestionnaireIdle gestionnaire = etat.GestionnaireIdle)
    gestionnaire(termine);
  else
    TBouclePrincipale::InvoquerServicesIdle(termine);
  if (termine && TBouclePrincipale::FileVide() && !ApplicationEnTerminaison() && !(AFinAttente && *AFinAttente)) {
    // Whatever wakes the wait is handled inside it.
    TourDispatcher(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    etat.QtActif = false;
    etat.SortieAttente = true;
  }
  return false;
}

}  // namespace

void TBouclePrincipale::InvoquerServicesBoucle() {
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
}

void TBouclePrincipale::InvoquerServicesIdle(bool& ATermine) {
  const bool termine = TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle);
  ATermine = ATermine && termine;
}

TGestionnaireIdle TBouclePrincipale::DefinirGestionnaireIdle(TGestionnaireIdle AGestionnaire) {
  return std::exchange(Etat().GestionnaireIdle, std::move(AGestionnaire));
}

bool TBouclePrincipale::TraiterMessageOuAttendre(const bool* AFinAttente) { return GererMessage(false, AFinAttente); }

void TBouclePrincipale::Poster(TMessageApplication AMessage) {
  if (!AMessage) {
    Reveiller();
    return;
  }
  TEtatBoucle& etat = Etat();
  if (!etat.Enregistre.exchange(true)) EnregistrerFinalisation(Class());
  bool etaitVide;
  {
    std::lock_guard verrou(etat.Verrou);
    etaitVide = etat.File.empty();
    etat.File.push_back(std::move(AMessage));
  }
  // The main thread blocks only after finding the queue empty: the message
  // that ends an empty queue is the one that must wake it.
  if (etaitVide) ReveillerQt();
}

void TBouclePrincipale::Reveiller() { ReveillerQt(); }

bool TBouclePrincipale::FileVide() {
  TEtatBoucle& etat = Etat();
  std::lock_guard verrou(etat.Verrou);
  return etat.File.empty();
}

bool TBouclePrincipale::TraiterUnMessage() {
  TEtatBoucle& etat = Etat();
  TMessageApplication message;
  {
    std::lock_guard verrou(etat.Verrou);
    if (etat.File.empty()) return false;
    message = std::move(etat.File.front());
    etat.File.pop_front();
  }
  etat.SortieAttente = false;
  message();
  return true;
}

void TBouclePrincipale::ExecuterPassage() {
  // When Qt was thought busy at the start, the main-loop services have not
  // had their turn yet: they run once both are found empty.
  bool servicesInvoques = false;
  if (!Etat().QtActif && FileVide()) {
    InvoquerServicesBoucle();
    servicesInvoques = true;
  }
  GererMessage(!servicesInvoques);
}

void TBouclePrincipale::Executer() {
  do {
    try {
      ExecuterPassage();
    } catch (Exception& E) {
      if (!E.Message().isEmpty()) AfficherErreurSansTitre(E.Message());
    }
  } while (!ApplicationEnTerminaison());
}

void TBouclePrincipale::Terminer() {
  DefinirApplicationEnTerminaison(true);
  ReveillerQt();
}

void TBouclePrincipale::Finaliser() {
  TEtatBoucle& etat = Etat();
  std::deque<TMessageApplication> restants;
  {
    std::lock_guard verrou(etat.Verrou);
    restants.swap(etat.File);
  }
  etat.QtActif = false;
  etat.SortieAttente = false;
  etat.GestionnaireIdle = nullptr;
  etat.Enregistre.store(false);
}

KS_CLASSE_DEFINIE(TBouclePrincipale)

}  // namespace ks
