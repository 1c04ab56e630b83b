#include "core/application/DispatcheurEpoll.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ks {

// ---------------------------------------------------------------------------
// The set and its watches

struct TEnsembleEpoll::TSurveillance {
  TSurEvenement SurEvenement;
  int DescripteurEnsemble;  // the descriptor in the set
  bool Duplique;            // DescripteurEnsemble is ours to close
};

struct TEnsembleEpoll::TEtat {
  std::unordered_map<uint64_t, TSurveillance> Surveillances;
  uint64_t DernierIdent = 0;
};

TEnsembleEpoll::TEnsembleEpoll() : FEpoll(::epoll_create1(EPOLL_CLOEXEC)), FEtat(std::make_unique<TEtat>()) {}

TEnsembleEpoll::~TEnsembleEpoll() {
  for (auto& [ident, surveillance] : FEtat->Surveillances)
    if (surveillance.Duplique) ::close(surveillance.DescripteurEnsemble);
  if (FEpoll >= 0) ::close(FEpoll);
}

int TEnsembleEpoll::AjouterBrut(int ADescripteur, uint32_t AInteret, uint64_t AData) {
  if (FEpoll < 0) {
    errno = EBADF;
    return -1;
  }
  epoll_event evenement{};
  evenement.events = AInteret;
  evenement.data.u64 = AData;
  if (::epoll_ctl(FEpoll, EPOLL_CTL_ADD, ADescripteur, &evenement) == 0) return ADescripteur;
  if (errno != EEXIST) return -1;
  // The set watches this descriptor already (a notifier and a watch on one
  // socket): a duplicate is another entry of the set.
  const int duplique = ::fcntl(ADescripteur, F_DUPFD_CLOEXEC, 0);
  if (duplique < 0) return -1;
  if (::epoll_ctl(FEpoll, EPOLL_CTL_ADD, duplique, &evenement) != 0) {
    const int erreur = errno;
    ::close(duplique);
    errno = erreur;
    return -1;
  }
  return duplique;
}

void TEnsembleEpoll::ModifierBrut(int ADescripteurEnsemble, uint32_t AInteret, uint64_t AData) {
  epoll_event evenement{};
  evenement.events = AInteret;
  evenement.data.u64 = AData;
  ::epoll_ctl(FEpoll, EPOLL_CTL_MOD, ADescripteurEnsemble, &evenement);
}

void TEnsembleEpoll::RetirerBrut(int ADescripteurEnsemble) {
  ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, ADescripteurEnsemble, nullptr);
}

uint64_t TEnsembleEpoll::Inscrire(int ADescripteur, uint32_t AInteret, TSurEvenement ASurEvenement) {
  const uint64_t ident = FEtat->DernierIdent + 1;
  if (ident >= BitReserve) {
    errno = ENOSPC;
    return 0;
  }
  const int dansEnsemble = AjouterBrut(ADescripteur, AInteret, ident);
  if (dansEnsemble < 0) return 0;
  FEtat->DernierIdent = ident;
  FEtat->Surveillances.emplace(ident,
                               TSurveillance{std::move(ASurEvenement), dansEnsemble, dansEnsemble != ADescripteur});
  return ident;
}

void TEnsembleEpoll::Modifier(uint64_t AIdent, uint32_t AInteret) {
  const auto trouve = FEtat->Surveillances.find(AIdent);
  if (trouve != FEtat->Surveillances.end()) ModifierBrut(trouve->second.DescripteurEnsemble, AInteret, AIdent);
}

void TEnsembleEpoll::Desinscrire(uint64_t AIdent) {
  const auto trouve = FEtat->Surveillances.find(AIdent);
  if (trouve == FEtat->Surveillances.end()) return;
  // The descriptor is still open (the watch goes before it closes).
  RetirerBrut(trouve->second.DescripteurEnsemble);
  if (trouve->second.Duplique) ::close(trouve->second.DescripteurEnsemble);
  FEtat->Surveillances.erase(trouve);
}

int TEnsembleEpoll::Attendre(epoll_event* AEvenements, int AMaximum, int ADelaiMs) {
  if (FEpoll < 0) return 0;
  int nombre;
  do {
    nombre = ::epoll_wait(FEpoll, AEvenements, AMaximum, ADelaiMs);
  } while (nombre < 0 && errno == EINTR);
  return std::max(nombre, 0);
}

bool TEnsembleEpoll::Distribuer(const epoll_event& AEvenement) {
  if (AEvenement.data.u64 >= BitReserve || AEvenement.data.u64 == 0) return false;
  // Looked up at its turn: an earlier handler may have freed the watch.
  const auto trouve = FEtat->Surveillances.find(AEvenement.data.u64);
  if (trouve == FEtat->Surveillances.end()) return true;
  // A copy: the handler may free its own watch (and with it the original).
  const TSurEvenement gestionnaire = trouve->second.SurEvenement;
  gestionnaire(AEvenement.events);
  return true;
}

// ---------------------------------------------------------------------------
// The dispatcher

namespace {

using THorlogeDispatcheur = std::chrono::steady_clock;

// The set's entries of the dispatcher itself: the wake-up's eventfd, and the
// socket notifiers by their descriptor.
constexpr uint64_t DataReveilDispatcheur = TEnsembleEpoll::BitReserve;
constexpr uint64_t BitNotificateurDispatcheur = TEnsembleEpoll::BitReserve << 1;

struct TNotificateursDescripteur {
  QSocketNotifier* Notificateurs[3] = {nullptr, nullptr, nullptr};  // by QSocketNotifier::Type
  int DescripteurEnsemble = -1;  // in the set; -1 when epoll refused it
  bool Duplique = false;
  bool ToujoursPret = false;  // epoll refused it (a regular file): poll reports it ready
  uint32_t Interet = 0;

  bool Vide() const { return !Notificateurs[0] && !Notificateurs[1] && !Notificateurs[2]; }
  uint32_t InteretVoulu() const {
    return (Notificateurs[QSocketNotifier::Read] ? uint32_t(EPOLLIN) : 0u) |
           (Notificateurs[QSocketNotifier::Write] ? uint32_t(EPOLLOUT) : 0u) |
           (Notificateurs[QSocketNotifier::Exception] ? uint32_t(EPOLLPRI) : 0u);
  }
};

struct TMinuterieDispatcheur {
  int Ident;
  uint64_t Serie;  // one per registration: an ident given again is another timer
  qint64 IntervalleDemande;
  Qt::TimerType TypeDemande;
  std::chrono::nanoseconds Intervalle;
  QObject* Objet;
  THorlogeDispatcheur::time_point Echeance;
  bool EnCours = false;  // its handler runs
};

const char* NomTypeNotificateur(QSocketNotifier::Type AType) {
  switch (AType) {
    case QSocketNotifier::Read:
      return "Read";
    case QSocketNotifier::Write:
      return "Write";
    case QSocketNotifier::Exception:
      return "Exception";
  }
  return "?";
}

}  // namespace

struct TDispatcheurEpoll::TEtat {
  std::shared_ptr<TEnsembleEpoll> Ensemble = std::make_shared<TEnsembleEpoll>();
  int Reveil = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Every wake-up (an event posted, an interruption) raises both: Poste is
  // taken at a round's start (a round that had events to send does not
  // wait, so that its caller sees what they did), ReveilDemande at its wait
  // (the wake-up counts as an event of that round, and ends its wait).
  std::atomic<bool> Poste{false};
  std::atomic<bool> ReveilDemande{false};
  // The eventfd holds a count the set has not reported yet.
  std::atomic<bool> ReveilEcrit{false};
  std::atomic<bool> Interruption{false};

  std::unordered_map<int, TNotificateursDescripteur> Notificateurs;
  int ToujoursPrets = 0;
  // Notifiers ready in this round, sent in order; one unregistered meanwhile
  // leaves the list.
  std::vector<QSocketNotifier*> EnAttente;

  std::vector<TMinuterieDispatcheur> Minuteries;
  uint64_t DerniereSerie = 0;

  void MarquerPret(QSocketNotifier* ANotificateur) {
    if (std::find(EnAttente.begin(), EnAttente.end(), ANotificateur) == EnAttente.end())
      EnAttente.push_back(ANotificateur);
  }

  // The ready notifiers of a descriptor's epoll bits, as poll's bits mark them.
  void MarquerPrets(const TNotificateursDescripteur& AEntree, uint32_t AEvenements) {
    const uint32_t panne = EPOLLERR | EPOLLHUP;
    if (AEntree.Notificateurs[QSocketNotifier::Read] && (AEvenements & (EPOLLIN | panne)))
      MarquerPret(AEntree.Notificateurs[QSocketNotifier::Read]);
    if (AEntree.Notificateurs[QSocketNotifier::Write] && (AEvenements & (EPOLLOUT | panne)))
      MarquerPret(AEntree.Notificateurs[QSocketNotifier::Write]);
    if (AEntree.Notificateurs[QSocketNotifier::Exception] && (AEvenements & (EPOLLPRI | panne)))
      MarquerPret(AEntree.Notificateurs[QSocketNotifier::Exception]);
  }

  void MettreAJour(int ADescripteur, TNotificateursDescripteur& AEntree) {
    const uint32_t voulu = AEntree.InteretVoulu();
    if (AEntree.ToujoursPret || voulu == AEntree.Interet) return;
    AEntree.Interet = voulu;
    const uint64_t data = BitNotificateurDispatcheur | uint32_t(ADescripteur);
    if (AEntree.DescripteurEnsemble >= 0) {
      Ensemble->ModifierBrut(AEntree.DescripteurEnsemble, voulu, data);
      return;
    }
    AEntree.DescripteurEnsemble = Ensemble->AjouterBrut(ADescripteur, voulu, data);
    if (AEntree.DescripteurEnsemble >= 0) {
      AEntree.Duplique = AEntree.DescripteurEnsemble != ADescripteur;
    } else if (errno == EPERM) {
      AEntree.ToujoursPret = true;
      ++ToujoursPrets;
    } else {
      std::fprintf(stderr, "QSocketNotifier: descriptor %d cannot be watched (errno %d)\n", ADescripteur, errno);
    }
  }

  void Retirer(TNotificateursDescripteur& AEntree) {
    if (AEntree.DescripteurEnsemble >= 0) {
      Ensemble->RetirerBrut(AEntree.DescripteurEnsemble);
      if (AEntree.Duplique) ::close(AEntree.DescripteurEnsemble);
    }
    if (AEntree.ToujoursPret) --ToujoursPrets;
  }

  // The next due time of a timer not running its handler, or none.
  bool ProchaineEcheance(THorlogeDispatcheur::time_point& AEcheance) const {
    bool trouve = false;
    for (const TMinuterieDispatcheur& minuterie : Minuteries) {
      if (minuterie.EnCours) continue;
      if (!trouve || minuterie.Echeance < AEcheance) AEcheance = minuterie.Echeance;
      trouve = true;
    }
    return trouve;
  }

  // Fires the timers due at the start, once each, earliest first; the count
  // of those with an interval.
  int DeclencherMinuteries() {
    if (Minuteries.empty()) return 0;
    const THorlogeDispatcheur::time_point maintenant = THorlogeDispatcheur::now();
    std::vector<std::pair<THorlogeDispatcheur::time_point, uint64_t>> dues;
    for (const TMinuterieDispatcheur& minuterie : Minuteries)
      if (!minuterie.EnCours && minuterie.Echeance <= maintenant) dues.emplace_back(minuterie.Echeance, minuterie.Serie);
    std::stable_sort(dues.begin(), dues.end(),
                     [](const auto& AGauche, const auto& ADroite) { return AGauche.first < ADroite.first; });
    int declenchees = 0;
    for (const auto& [echeance, serie] : dues) {
      TMinuterieDispatcheur* minuterie = Trouver(serie);
      // Gone, or running its handler, since the list was made.
      if (!minuterie || minuterie->EnCours) continue;
      minuterie->Echeance += minuterie->Intervalle;
      if (minuterie->Echeance < maintenant) minuterie->Echeance = maintenant + minuterie->Intervalle;
      if (minuterie->Intervalle.count() > 0) ++declenchees;
      minuterie->EnCours = true;
      QObject* objet = minuterie->Objet;
      QTimerEvent evenement(minuterie->Ident);
      QCoreApplication::sendEvent(objet, &evenement);
      // The handler may have stopped it (the vector may have moved).
      if (TMinuterieDispatcheur* encore = Trouver(serie)) encore->EnCours = false;
    }
    return declenchees;
  }

  TMinuterieDispatcheur* Trouver(uint64_t ASerie) {
    for (TMinuterieDispatcheur& minuterie : Minuteries)
      if (minuterie.Serie == ASerie) return &minuterie;
    return nullptr;
  }
};

TDispatcheurEpoll::TDispatcheurEpoll() : FEtat(std::make_unique<TEtat>()) {
  if (FEtat->Reveil >= 0 && FEtat->Ensemble->AjouterBrut(FEtat->Reveil, EPOLLIN, DataReveilDispatcheur) < 0) {
    ::close(FEtat->Reveil);
    FEtat->Reveil = -1;
  }
  if (FEtat->Ensemble->Descripteur() < 0 || FEtat->Reveil < 0)
    std::fprintf(stderr, "TDispatcheurEpoll: no epoll set or wake-up descriptor (errno %d)\n", errno);
}

TDispatcheurEpoll::~TDispatcheurEpoll() {
  for (auto& [descripteur, entree] : FEtat->Notificateurs) FEtat->Retirer(entree);
  if (FEtat->Reveil >= 0) {
    FEtat->Ensemble->RetirerBrut(FEtat->Reveil);
    ::close(FEtat->Reveil);
  }
}

void TDispatcheurEpoll::InstallerPrincipal() {
  if (QCoreApplication::instance() || QAbstractEventDispatcher::instance()) return;
  QCoreApplication::setEventDispatcher(new TDispatcheurEpoll);
}

std::shared_ptr<TEnsembleEpoll> TDispatcheurEpoll::EnsembleDuFil() {
  auto* dispatcheur = dynamic_cast<TDispatcheurEpoll*>(QAbstractEventDispatcher::instance());
  if (!dispatcheur) return nullptr;
  return dispatcheur->FEtat->Ensemble;
}

void TDispatcheurEpoll::EnvoyerEvenementsPostes() {
  if (auto* dispatcheur = dynamic_cast<TDispatcheurEpoll*>(QAbstractEventDispatcher::instance()))
    dispatcheur->FEtat->Poste.store(false, std::memory_order_release);
  QCoreApplication::sendPostedEvents();
}

bool TDispatcheurEpoll::processEvents(QEventLoop::ProcessEventsFlags AOptions) {
  TEtat& etat = *FEtat;
  etat.Interruption.store(false, std::memory_order_relaxed);
  Q_EMIT awake();
  // Events posted since the last round are sent here, and then the round
  // does not wait, as Qt's own dispatcher does not.
  const bool postes = etat.Poste.exchange(false, std::memory_order_acquire);
  QCoreApplication::sendPostedEvents();
  int evenements = 0;

  const bool avecMinuteries = !(AOptions & QEventLoop::X11ExcludeTimers);
  const bool avecDescripteurs = !(AOptions & QEventLoop::ExcludeSocketNotifiers);
  const auto peutAttendre = [&] {
    return (AOptions & QEventLoop::WaitForMoreEvents) && !postes && !etat.Poste.load(std::memory_order_relaxed) &&
           !etat.ReveilDemande.load(std::memory_order_relaxed) && !etat.Interruption.load(std::memory_order_relaxed) &&
           !(avecDescripteurs && etat.ToujoursPrets > 0);
  };
  if (peutAttendre()) Q_EMIT aboutToBlock();
  if (etat.Interruption.load(std::memory_order_relaxed)) return false;

  // What aboutToBlock's handlers asked counts too.
  int delai = 0;
  if (peutAttendre()) {
    delai = -1;
    THorlogeDispatcheur::time_point echeance;
    if (avecMinuteries && etat.ProchaineEcheance(echeance)) {
      const auto reste = echeance - THorlogeDispatcheur::now();
      // Rounded up to the millisecond: a timer never fires early.
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(reste).count();
      delai = int(std::clamp<int64_t>(ms, 0, std::numeric_limits<int>::max()));
    }
  }

  epoll_event prets[EvenementsParReveil];
  const int nombre = etat.Ensemble->Attendre(prets, EvenementsParReveil, delai);
  // The notifiers are marked before any handler runs: a handler may replace
  // a notifier on a descriptor it closed.
  for (int i = 0; i < nombre; ++i) {
    const uint64_t data = prets[i].data.u64;
    if (data == DataReveilDispatcheur) {
      eventfd_t valeur;
      [[maybe_unused]] const int lu = ::eventfd_read(etat.Reveil, &valeur);
      etat.ReveilEcrit.store(false, std::memory_order_release);
    } else if ((data & BitNotificateurDispatcheur) && avecDescripteurs) {
      const auto trouve = etat.Notificateurs.find(int(uint32_t(data)));
      if (trouve != etat.Notificateurs.end()) etat.MarquerPrets(trouve->second, prets[i].events);
    }
  }
  if (etat.ReveilDemande.exchange(false, std::memory_order_acquire)) ++evenements;
  if (avecDescripteurs) {
    if (etat.ToujoursPrets > 0)
      for (const auto& [descripteur, entree] : etat.Notificateurs)
        if (entree.ToujoursPret) etat.MarquerPrets(entree, EPOLLIN | EPOLLOUT);
    for (int i = 0; i < nombre; ++i)
      if (etat.Ensemble->Distribuer(prets[i])) ++evenements;
    QEvent activation(QEvent::SockAct);
    while (!etat.EnAttente.empty()) {
      QSocketNotifier* notificateur = etat.EnAttente.front();
      etat.EnAttente.erase(etat.EnAttente.begin());
      QCoreApplication::sendEvent(notificateur, &activation);
      ++evenements;
    }
  }
  if (avecMinuteries) evenements += etat.DeclencherMinuteries();
  return evenements > 0;
}

void TDispatcheurEpoll::registerSocketNotifier(QSocketNotifier* ANotificateur) {
  const int descripteur = int(ANotificateur->socket());
  const QSocketNotifier::Type type = ANotificateur->type();
  TNotificateursDescripteur& entree = FEtat->Notificateurs[descripteur];
  if (entree.Notificateurs[type] && entree.Notificateurs[type] != ANotificateur)
    std::fprintf(stderr, "QSocketNotifier: multiple socket notifiers for socket %d and type %s\n", descripteur,
                 NomTypeNotificateur(type));
  entree.Notificateurs[type] = ANotificateur;
  FEtat->MettreAJour(descripteur, entree);
}

void TDispatcheurEpoll::unregisterSocketNotifier(QSocketNotifier* ANotificateur) {
  TEtat& etat = *FEtat;
  etat.EnAttente.erase(std::remove(etat.EnAttente.begin(), etat.EnAttente.end(), ANotificateur),
                       etat.EnAttente.end());
  const int descripteur = int(ANotificateur->socket());
  const auto trouve = etat.Notificateurs.find(descripteur);
  if (trouve == etat.Notificateurs.end()) return;
  TNotificateursDescripteur& entree = trouve->second;
  QSocketNotifier*& place = entree.Notificateurs[ANotificateur->type()];
  if (place != ANotificateur) return;
  place = nullptr;
  if (entree.Vide()) {
    etat.Retirer(entree);
    etat.Notificateurs.erase(trouve);
  } else {
    etat.MettreAJour(descripteur, entree);
  }
}

void TDispatcheurEpoll::registerTimer(int AIdent, qint64 AIntervalle, Qt::TimerType AType, QObject* AObjet) {
  if (AIdent < 1 || AIntervalle < 0 || !AObjet) return;
  qint64 intervalle = AIntervalle;
  // Whole seconds for a very coarse timer (a coarse one of 20 s or more is one).
  if (AType == Qt::VeryCoarseTimer || (AType == Qt::CoarseTimer && AIntervalle >= 20000))
    intervalle = (AIntervalle + 500) / 1000 * 1000;
  const std::chrono::nanoseconds pas = std::chrono::milliseconds(intervalle);
  FEtat->Minuteries.push_back(TMinuterieDispatcheur{AIdent, ++FEtat->DerniereSerie, AIntervalle, AType, pas, AObjet,
                                                    THorlogeDispatcheur::now() + pas});
}

bool TDispatcheurEpoll::unregisterTimer(int AIdent) {
  auto& minuteries = FEtat->Minuteries;
  const auto trouve = std::find_if(minuteries.begin(), minuteries.end(),
                                   [&](const TMinuterieDispatcheur& AMinuterie) { return AMinuterie.Ident == AIdent; });
  if (trouve == minuteries.end()) return false;
  minuteries.erase(trouve);
  return true;
}

bool TDispatcheurEpoll::unregisterTimers(QObject* AObjet) {
  auto& minuteries = FEtat->Minuteries;
  const auto fin = std::remove_if(minuteries.begin(), minuteries.end(),
                                  [&](const TMinuterieDispatcheur& AMinuterie) { return AMinuterie.Objet == AObjet; });
  const bool retirees = fin != minuteries.end();
  minuteries.erase(fin, minuteries.end());
  return retirees;
}

QList<QAbstractEventDispatcher::TimerInfo> TDispatcheurEpoll::registeredTimers(QObject* AObjet) const {
  QList<TimerInfo> liste;
  for (const TMinuterieDispatcheur& minuterie : FEtat->Minuteries)
    if (minuterie.Objet == AObjet)
      liste.append(TimerInfo(minuterie.Ident, int(minuterie.IntervalleDemande), minuterie.TypeDemande));
  return liste;
}

int TDispatcheurEpoll::remainingTime(int AIdent) {
  for (const TMinuterieDispatcheur& minuterie : FEtat->Minuteries) {
    if (minuterie.Ident != AIdent) continue;
    const auto reste = minuterie.Echeance - THorlogeDispatcheur::now();
    return int(std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(reste).count()));
  }
  return -1;
}

void TDispatcheurEpoll::wakeUp() {
  FEtat->Poste.store(true, std::memory_order_release);
  Reveiller();
}

void TDispatcheurEpoll::interrupt() {
  FEtat->Interruption.store(true, std::memory_order_relaxed);
  Reveiller();
}

void TDispatcheurEpoll::Reveiller() {
  TEtat& etat = *FEtat;
  etat.ReveilDemande.store(true, std::memory_order_release);
  // On the dispatcher's own thread the next round sees the flag before it
  // could wait; another thread must end a wait that may be under way.
  if (QThread::currentThread() == thread()) return;
  if (!etat.ReveilEcrit.exchange(true, std::memory_order_acq_rel) && etat.Reveil >= 0)
    ::eventfd_write(etat.Reveil, 1);
}

}  // namespace ks
