#include "network/plateforme/ReacteurEpoll.h"

#include <sys/epoll.h>

#include <QSocketNotifier>
#include <utility>

#include "core/application/DispatcheurEpoll.h"

namespace ks {

// One round of the main loop's dispatcher takes as many ready descriptors.
static_assert(TSurveillanceDescripteur::EvenementsParReveil == TDispatcheurEpoll::EvenementsParReveil);

namespace {

// The set of a thread whose dispatcher is not a TDispatcheurEpoll, behind
// one notifier of that dispatcher: each wake asks it what is ready.
class TEnsembleSousNotificateur : public TEnsembleEpoll {
 public:
  TEnsembleSousNotificateur() {
    if (Descripteur() < 0) return;
    FNotificateur = std::make_unique<QSocketNotifier>(Descripteur(), QSocketNotifier::Read);
    QObject::connect(FNotificateur.get(), &QSocketNotifier::activated, [this] { DistribuerPrets(); });
  }
  ~TEnsembleSousNotificateur() { FNotificateur.reset(); }

  std::weak_ptr<TEnsembleSousNotificateur> Soi;

 private:
  void DistribuerPrets() {
    // The set stays alive to the end of the wake, whatever the handlers free.
    const std::shared_ptr<TEnsembleSousNotificateur> garde = Soi.lock();
    epoll_event prets[TSurveillanceDescripteur::EvenementsParReveil];
    const int nombre = Attendre(prets, TSurveillanceDescripteur::EvenementsParReveil, 0);
    for (int i = 0; i < nombre; ++i) Distribuer(prets[i]);
  }

  std::unique_ptr<QSocketNotifier> FNotificateur;
};

// The calling thread's set: its dispatcher's own, else one behind a notifier
// (made when none exists).
std::shared_ptr<TEnsembleEpoll> EnsembleDuFilReacteur() {
  if (std::shared_ptr<TEnsembleEpoll> duDispatcheur = TDispatcheurEpoll::EnsembleDuFil()) return duDispatcheur;
  thread_local std::weak_ptr<TEnsembleSousNotificateur> ensemble;
  std::shared_ptr<TEnsembleSousNotificateur> present = ensemble.lock();
  if (!present) {
    present = std::make_shared<TEnsembleSousNotificateur>();
    present->Soi = present;
    ensemble = present;
  }
  return present;
}

uint32_t InteretEpoll(bool ALecture, bool AEcriture) {
  return (ALecture ? uint32_t(EPOLLIN | EPOLLRDHUP) : 0u) | (AEcriture ? uint32_t(EPOLLOUT) : 0u);
}

}  // namespace

TSurveillanceDescripteur::TSurveillanceDescripteur(int ADescripteur, bool ALecture, bool AEcriture,
                                                   TSurEvenement ASurEvenement)
    : FEnsemble(EnsembleDuFilReacteur()), FInteret(InteretEpoll(ALecture, AEcriture)) {
  FIdent = FEnsemble->Inscrire(ADescripteur, FInteret, std::move(ASurEvenement));
}

TSurveillanceDescripteur::~TSurveillanceDescripteur() {
  if (FIdent) FEnsemble->Desinscrire(FIdent);
}

void TSurveillanceDescripteur::DefinirInteret(bool ALecture, bool AEcriture) {
  const uint32_t interet = InteretEpoll(ALecture, AEcriture);
  if (!FIdent || interet == FInteret) return;
  FInteret = interet;
  FEnsemble->Modifier(FIdent, interet);
}

}  // namespace ks
