#include "network/plateforme/SessionHttp.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/application/ReinitialisationSessionHttp.h"
#include "core/application/TraitementsDifferes.h"
#include "core/objects/Exception.h"
#include "network/plateforme/ReacteurEpoll.h"

namespace ks {

namespace {

// libcurl's multi interface on the calling thread's loop (see the header).
class TSessionHttpAsynchrone final : public TSessionHttp {
 public:
  TSessionHttpAsynchrone() : TSessionHttp(true) {
    FMulti = curl_multi_init();
    FMinuterie = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (!FMulti || FMinuterie < 0) return;  // every transfer then fails (ExecuterTransfert)
    curl_multi_setopt(FMulti, CURLMOPT_SOCKETFUNCTION, &TSessionHttpAsynchrone::SurSocket);
    curl_multi_setopt(FMulti, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(FMulti, CURLMOPT_TIMERFUNCTION, &TSessionHttpAsynchrone::SurMinuterie);
    curl_multi_setopt(FMulti, CURLMOPT_TIMERDATA, this);
    FSurveillanceMinuterie =
        std::make_unique<TSurveillanceDescripteur>(FMinuterie, true, false, [this](uint32_t) { SurEcheance(); });
  }

  ~TSessionHttpAsynchrone() override {
    // libcurl may still tell of its sockets while it closes them: the
    // watches go after it.
    if (FMulti) curl_multi_cleanup(FMulti);
    FSockets.clear();
    FSurveillanceMinuterie.reset();
    if (FMinuterie >= 0) ::close(FMinuterie);
  }

  int ExecuterTransfert(void* ACurl, IAttenteRetourAsynchrone* AAttente) override {
    CURL* c = static_cast<CURL*>(ACurl);
    // No one to wait: the request runs to its end here.
    if (!AAttente) return int(curl_easy_perform(c));
    if (!FMulti || !FSurveillanceMinuterie || !FSurveillanceMinuterie->Active()) return int(CURLE_FAILED_INIT);
    TTransfert transfert{AAttente};
    curl_easy_setopt(c, CURLOPT_PRIVATE, &transfert);
    if (curl_multi_add_handle(FMulti, c) != CURLM_OK) return int(CURLE_FAILED_INIT);
    // Out of the multi handle however the wait ends (an interruption raises).
    struct TRetrait {
      CURLM* Multi;
      CURL* Transfert;
      IAttenteRetourAsynchrone* Attente;
      ~TRetrait() {
        curl_multi_remove_handle(Multi, Transfert);
        Attente->AttenteEnCours(false);
      }
    } retrait{FMulti, c, AAttente};
    AAttente->AttenteEnCours(true);
    while (!transfert.Fini) AAttente->TraiterMessages();
    return int(transfert.Code);
  }

 private:
  struct TTransfert {
    IAttenteRetourAsynchrone* Attente;
    bool Fini = false;
    CURLcode Code = CURLE_OK;
  };

  static int SurSocket(CURL*, curl_socket_t ASocket, int AQuoi, void* ASession, void*) {
    auto* session = static_cast<TSessionHttpAsynchrone*>(ASession);
    if (AQuoi == CURL_POLL_REMOVE) {
      session->FSockets.erase(ASocket);
      return 0;
    }
    const bool lecture = AQuoi == CURL_POLL_IN || AQuoi == CURL_POLL_INOUT;
    const bool ecriture = AQuoi == CURL_POLL_OUT || AQuoi == CURL_POLL_INOUT;
    std::unique_ptr<TSurveillanceDescripteur>& surveillance = session->FSockets[ASocket];
    if (surveillance) {
      surveillance->DefinirInteret(lecture, ecriture);
    } else {
      surveillance = std::make_unique<TSurveillanceDescripteur>(
          int(ASocket), lecture, ecriture, [session, ASocket](uint32_t AEvenements) {
            const int masque = (AEvenements & (EPOLLIN | EPOLLHUP | EPOLLRDHUP) ? CURL_CSELECT_IN : 0) |
                               (AEvenements & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                               (AEvenements & EPOLLERR ? CURL_CSELECT_ERR : 0);
            session->Agir(ASocket, masque);
          });
    }
    return 0;
  }

  // libcurl's next deadline: ADelaiMs from now, none at -1. The timer cannot
  // run libcurl from inside its own call: it fires from the loop, at once
  // for a deadline of 0.
  static int SurMinuterie(CURLM*, long ADelaiMs, void* ASession) {
    auto* session = static_cast<TSessionHttpAsynchrone*>(ASession);
    itimerspec echeance{};
    if (ADelaiMs >= 0) {
      echeance.it_value.tv_sec = ADelaiMs / 1000;
      echeance.it_value.tv_nsec = ADelaiMs % 1000 * 1000000 + (ADelaiMs == 0 ? 1 : 0);
    }
    return ::timerfd_settime(session->FMinuterie, 0, &echeance, nullptr) == 0 ? 0 : -1;
  }

  void SurEcheance() {
    uint64_t expirations = 0;
    if (::read(FMinuterie, &expirations, sizeof expirations) < 0) {
      // Not due yet (or disarmed since): nothing to do.
    }
    Agir(CURL_SOCKET_TIMEOUT, 0);
  }

  void Agir(curl_socket_t ASocket, int AMasque) {
    int enCours = 0;
    curl_multi_socket_action(FMulti, ASocket, AMasque, &enCours);
    // The transfers that ended: their callers are woken.
    int restants = 0;
    while (CURLMsg* message = curl_multi_info_read(FMulti, &restants)) {
      if (message->msg != CURLMSG_DONE) continue;
      TTransfert* transfert = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfert);
      if (!transfert) continue;
      transfert->Code = message->data.result;
      transfert->Fini = true;
      transfert->Attente->Reveiller();
    }
  }

  CURLM* FMulti = nullptr;
  int FMinuterie = -1;
  std::unique_ptr<TSurveillanceDescripteur> FSurveillanceMinuterie;
  std::unordered_map<curl_socket_t, std::unique_ptr<TSurveillanceDescripteur>> FSockets;
};

struct TEtatSessionWinHttp {
  std::mutex Verrou;
  TypeInfoProxyHttp InfoProxy;
  std::unique_ptr<TSessionHttp> Synchrone;
  std::unique_ptr<TSessionHttp> Asynchrone;
};
std::unique_ptr<TEtatSessionWinHttp> etatSessionWinHttp;
std::mutex verrouEtatSessionWinHttp;

// The state, made at first use (under verrouEtatSessionWinHttp).
TEtatSessionWinHttp& EtatSessionWinHttp() {
  if (!etatSessionWinHttp) {
    etatSessionWinHttp = std::make_unique<TEtatSessionWinHttp>();
    TClasseFinalisable::EnregistrerFinalisation(TSingletonSessionWinHttp::Class());
  }
  return *etatSessionWinHttp;
}

// How a subscriber of AbonnerPourReinit is called: its exception swallowed.
void AppelerAbonneReinitWinhttp(void* AAbonne) {
  try {
    static_cast<IAbonneReinitWinhttp*>(AAbonne)->SurReinitParamWinhttp();
  } catch (const Exception&) {
    // A subscriber's failure is its own: the others are told all the same.
  }
}

TEvenementReinitialisationSessionHttp MethodeAbonneReinitWinhttp(IAbonneReinitWinhttp* AAbonne) {
  return TEvenementReinitialisationSessionHttp(AAbonne, &AppelerAbonneReinitWinhttp);
}

}  // namespace

TSessionHttp* TSingletonSessionWinHttp::GetSession(bool AAsynchrone) {
  std::lock_guard garde(verrouEtatSessionWinHttp);
  TEtatSessionWinHttp& etat = EtatSessionWinHttp();
  std::unique_ptr<TSessionHttp>& session = AAsynchrone ? etat.Asynchrone : etat.Synchrone;
  if (!session) {
    if (AAsynchrone)
      session = std::make_unique<TSessionHttpAsynchrone>();
    else
      session = std::make_unique<TSessionHttpSynchrone>();
    session->AppliquerProxy(etat.InfoProxy);
  }
  return session.get();
}

TypeInfoProxyHttp TSingletonSessionWinHttp::InfoProxy() {
  std::lock_guard garde(verrouEtatSessionWinHttp);
  return etatSessionWinHttp ? etatSessionWinHttp->InfoProxy : TypeInfoProxyHttp();
}

void TSingletonSessionWinHttp::Reinitialiser(const TypeInfoProxyHttp& AInfoProxy) {
  {
    std::lock_guard garde(verrouEtatSessionWinHttp);
    TEtatSessionWinHttp& etat = EtatSessionWinHttp();
    etat.InfoProxy = AInfoProxy;
    for (TSessionHttp* session : {etat.Synchrone.get(), etat.Asynchrone.get()})
      if (session) session->AppliquerProxy(AInfoProxy);
  }
  try {
    TReinitialisationSessionHttp::Signaler();
  } catch (const Exception&) {
    // A subscriber of the event that raised ends the round; the new settings stand.
  }
}

void TSingletonSessionWinHttp::AbonnerPourReinit(IAbonneReinitWinhttp* AAbonne) {
  if (AAbonne) TReinitialisationSessionHttp::Abonnes().Ajouter(MethodeAbonneReinitWinhttp(AAbonne));
}

void TSingletonSessionWinHttp::DesabonnerPourReinit(IAbonneReinitWinhttp* AAbonne) {
  if (AAbonne) TReinitialisationSessionHttp::Abonnes().Enlever(MethodeAbonneReinitWinhttp(AAbonne));
}

void TSingletonSessionWinHttp::Finaliser() {
  std::unique_ptr<TEtatSessionWinHttp> etat;
  {
    std::lock_guard garde(verrouEtatSessionWinHttp);
    etat = std::move(etatSessionWinHttp);
  }
}

KS_CLASSE_DEFINIE(TSingletonSessionWinHttp)

}  // namespace ks
