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
//
// A socket is watched from its first use to its close (libcurl closes its
// sockets through SurFermeture): while libcurl keeps a connection idle, its
// watch stays as it was and an event there only ends the watch, so reusing
// the connection costs no system call. The timer
// runs libcurl at once without the timerfd (a deadline of 0: right after the
// call that asked for it), is not disarmed when libcurl has no deadline left
// (firing then only asks libcurl, which has nothing to do) and is set again
// only for a deadline earlier than the one it holds.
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
    LibererTransferts();
    // libcurl closes its connections through SurFermeture: the watches go after it.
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
    TTransfert transfert;
    curl_easy_setopt(c, CURLOPT_PRIVATE, &transfert);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &TSessionHttpAsynchrone::SurFermeture);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, this);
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
    Relancer();
    while (!transfert.Fini) AAttente->TraiterMessages();
    return int(transfert.Code);
  }

 private:
  struct TTransfert {
    bool Fini = false;
    CURLcode Code = CURLE_OK;
  };

  static int SurSocket(CURL*, curl_socket_t ASocket, int AQuoi, void* ASession, void*) {
    auto* session = static_cast<TSessionHttpAsynchrone*>(ASession);
    const auto trouvee = session->FSockets.find(ASocket);
    if (AQuoi == CURL_POLL_REMOVE) {
      if (trouvee != session->FSockets.end()) trouvee->second.AuRepos = true;
      return 0;
    }
    const bool lecture = AQuoi == CURL_POLL_IN || AQuoi == CURL_POLL_INOUT;
    const bool ecriture = AQuoi == CURL_POLL_OUT || AQuoi == CURL_POLL_INOUT;
    if (trouvee != session->FSockets.end()) {
      trouvee->second.AuRepos = false;
      trouvee->second.Surveillance->DefinirInteret(lecture, ecriture);
    } else {
      session->FSockets.emplace(
          ASocket, TSocketSession{std::make_unique<TSurveillanceDescripteur>(
                                      int(ASocket), lecture, ecriture,
                                      [session, ASocket](uint32_t AEvenements) {
                                        session->SurEvenementSocket(ASocket, AEvenements);
                                      }),
                                  false});
    }
    return 0;
  }

  void SurEvenementSocket(curl_socket_t ASocket, uint32_t AEvenements) {
    const auto trouvee = FSockets.find(ASocket);
    if (trouvee == FSockets.end()) return;
    if (trouvee->second.AuRepos) {
      // An idle connection that speaks or breaks: libcurl finds out when it
      // next looks at it; the watch goes until then, or the level-triggered
      // report would come back at every round.
      FSockets.erase(trouvee);
      return;
    }
    Agir(ASocket, (AEvenements & (EPOLLIN | EPOLLHUP | EPOLLRDHUP) ? CURL_CSELECT_IN : 0) |
                      (AEvenements & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                      (AEvenements & EPOLLERR ? CURL_CSELECT_ERR : 0));
  }

  // libcurl closes a socket: its watch goes first.
  static int SurFermeture(void* ASession, curl_socket_t ASocket) {
    static_cast<TSessionHttpAsynchrone*>(ASession)->FSockets.erase(ASocket);
    return ::close(int(ASocket));
  }

  // libcurl's next deadline: ADelaiMs from now, none at -1 (see above).
  static int SurMinuterie(CURLM*, long ADelaiMs, void* ASession) {
    auto* session = static_cast<TSessionHttpAsynchrone*>(ASession);
    if (ADelaiMs < 0) return 0;
    if (ADelaiMs == 0) {
      session->FImmediat = true;
      return 0;
    }
    timespec maintenant{};
    ::clock_gettime(CLOCK_MONOTONIC, &maintenant);
    const int64_t echeanceMs = int64_t(maintenant.tv_sec) * 1000 + maintenant.tv_nsec / 1000000 + ADelaiMs;
    if (session->FEcheanceArmeeMs >= 0 && session->FEcheanceArmeeMs <= echeanceMs) return 0;
    itimerspec echeance{};
    echeance.it_value.tv_sec = ADelaiMs / 1000;
    echeance.it_value.tv_nsec = ADelaiMs % 1000 * 1000000;
    if (::timerfd_settime(session->FMinuterie, 0, &echeance, nullptr) != 0) return -1;
    session->FEcheanceArmeeMs = echeanceMs;
    return 0;
  }

  void SurEcheance() {
    uint64_t expirations = 0;
    if (::read(FMinuterie, &expirations, sizeof expirations) < 0) return;  // not due (set again since)
    FEcheanceArmeeMs = -1;
    Agir(CURL_SOCKET_TIMEOUT, 0);
  }

  // What libcurl asked to run at once, as long as it asks.
  void Relancer() {
    while (FImmediat) {
      FImmediat = false;
      Action(CURL_SOCKET_TIMEOUT, 0);
    }
  }

  void Agir(curl_socket_t ASocket, int AMasque) {
    Action(ASocket, AMasque);
    Relancer();
  }

  void Action(curl_socket_t ASocket, int AMasque) {
    int enCours = 0;
    curl_multi_socket_action(FMulti, ASocket, AMasque, &enCours);
    // The transfers that ended. Their callers wait in a round of this same
    // loop (the one running this), which returns once the round is over:
    // nothing to wake.
    int restants = 0;
    while (CURLMsg* message = curl_multi_info_read(FMulti, &restants)) {
      if (message->msg != CURLMSG_DONE) continue;
      TTransfert* transfert = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfert);
      if (!transfert) continue;
      transfert->Code = message->data.result;
      transfert->Fini = true;
    }
  }

  CURLM* FMulti = nullptr;
  int FMinuterie = -1;
  int64_t FEcheanceArmeeMs = -1;  // the timerfd's deadline (monotonic ms), -1 when not armed
  bool FImmediat = false;         // libcurl asked to run at once
  std::unique_ptr<TSurveillanceDescripteur> FSurveillanceMinuterie;
  // A socket's watch; at rest while libcurl keeps its connection idle (the
  // watch then kept as it was: reusing the connection changes nothing).
  struct TSocketSession {
    std::unique_ptr<TSurveillanceDescripteur> Surveillance;
    bool AuRepos;
  };
  std::unordered_map<curl_socket_t, TSocketSession> FSockets;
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
