#include "network/plateforme/ReacteurEpoll.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <unordered_map>
#include <utility>

namespace ks {

// The epoll set of one thread and its one notifier.
class TReacteurEpoll : public std::enable_shared_from_this<TReacteurEpoll> {
 public:
  TReacteurEpoll() : FEpoll(::epoll_create1(EPOLL_CLOEXEC)) {
    if (FEpoll < 0) return;
    FNotificateur = std::make_unique<QSocketNotifier>(FEpoll, QSocketNotifier::Read);
    QObject::connect(FNotificateur.get(), &QSocketNotifier::activated, [this] { Distribuer(); });
  }
  ~TReacteurEpoll() {
    FNotificateur.reset();
    if (FEpoll >= 0) ::close(FEpoll);
  }
  TReacteurEpoll(const TReacteurEpoll&) = delete;
  TReacteurEpoll& operator=(const TReacteurEpoll&) = delete;

  // The set of the calling thread, made when none exists.
  static std::shared_ptr<TReacteurEpoll> DuFil() {
    thread_local std::weak_ptr<TReacteurEpoll> reacteur;
    std::shared_ptr<TReacteurEpoll> present = reacteur.lock();
    if (!present) {
      present = std::make_shared<TReacteurEpoll>();
      reacteur = present;
    }
    return present;
  }

  uint64_t Inscrire(int ADescripteur, uint32_t AInteret, TSurveillanceDescripteur::TSurEvenement ASurEvenement) {
    if (FEpoll < 0) return 0;
    const uint64_t ident = ++FDernierIdent;
    epoll_event evenement{};
    evenement.events = AInteret;
    evenement.data.u64 = ident;
    if (::epoll_ctl(FEpoll, EPOLL_CTL_ADD, ADescripteur, &evenement) != 0) return 0;
    FGestionnaires.emplace(ident, std::move(ASurEvenement));
    return ident;
  }

  void Modifier(uint64_t AIdent, int ADescripteur, uint32_t AInteret) {
    epoll_event evenement{};
    evenement.events = AInteret;
    evenement.data.u64 = AIdent;
    ::epoll_ctl(FEpoll, EPOLL_CTL_MOD, ADescripteur, &evenement);
  }

  void Desinscrire(uint64_t AIdent, int ADescripteur) {
    FGestionnaires.erase(AIdent);
    // The descriptor is still open (the watch goes before it closes).
    ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, ADescripteur, nullptr);
  }

 private:
  void Distribuer() {
    // The set stays alive to the end of the wake, whatever the handlers free.
    const std::shared_ptr<TReacteurEpoll> garde = shared_from_this();
    epoll_event prets[TSurveillanceDescripteur::EvenementsParReveil];
    int nombre;
    do {
      nombre = ::epoll_wait(FEpoll, prets, TSurveillanceDescripteur::EvenementsParReveil, 0);
    } while (nombre < 0 && errno == EINTR);
    for (int i = 0; i < nombre; ++i) {
      // Looked up at its turn: an earlier handler may have freed the watch.
      const auto trouve = FGestionnaires.find(prets[i].data.u64);
      if (trouve == FGestionnaires.end()) continue;
      // A copy: the handler may free its own watch (and with it the original).
      const TSurveillanceDescripteur::TSurEvenement gestionnaire = trouve->second;
      gestionnaire(prets[i].events);
    }
  }

  int FEpoll;
  std::unique_ptr<QSocketNotifier> FNotificateur;
  std::unordered_map<uint64_t, TSurveillanceDescripteur::TSurEvenement> FGestionnaires;
  uint64_t FDernierIdent = 0;
};

namespace {

uint32_t InteretEpoll(bool ALecture, bool AEcriture) {
  return (ALecture ? uint32_t(EPOLLIN | EPOLLRDHUP) : 0u) | (AEcriture ? uint32_t(EPOLLOUT) : 0u);
}

}  // namespace

TSurveillanceDescripteur::TSurveillanceDescripteur(int ADescripteur, bool ALecture, bool AEcriture,
                                                   TSurEvenement ASurEvenement)
    : FReacteur(TReacteurEpoll::DuFil()), FDescripteur(ADescripteur), FInteret(InteretEpoll(ALecture, AEcriture)) {
  FIdent = FReacteur->Inscrire(ADescripteur, FInteret, std::move(ASurEvenement));
}

TSurveillanceDescripteur::~TSurveillanceDescripteur() {
  if (FIdent) FReacteur->Desinscrire(FIdent, FDescripteur);
}

void TSurveillanceDescripteur::DefinirInteret(bool ALecture, bool AEcriture) {
  const uint32_t interet = InteretEpoll(ALecture, AEcriture);
  if (!FIdent || interet == FInteret) return;
  FInteret = interet;
  FReacteur->Modifier(FIdent, FDescripteur, interet);
}

}  // namespace ks
