// The changes of one commit fanned out to the clients, beside the bare
// fan-out of the same bytes.
//
// A data server object (TQsServeurDonnees) listens on the loopback with its
// diffusion party; 200 plain sockets are connected, each recorded as a
// logged client that asked for the published base, its flow enciphered with
// its own session key; a reader thread drains them and counts whole frames.
//
// BM_CommitNotifie: one transaction changing the names of the 1,000 rooms of
// a transactional test base (about 1 KiB of text each, so that the commit's
// commands weigh about 1 MiB), committed: the base journals the commands,
// hands them to its notifier, which packs them into one notification order
// and sends it through the diffusion party; wall time until each of the 200
// sockets has received its frame.
// BM_DiffusionMemesOctets: the bytes of that order (its header and the
// order), sent by the TCP server to the same 200 connections
// (EnvoyerOrdre: compressed once, enciphered for each): the fan-out alone,
// with the same wait.
//
// Run pinned (taskset -c 6) with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true; the goal is the commit within
// 1.2 times the bare fan-out.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/GestionProxies.h"
#include "database/testing/NetBaseTransEssai.h"
#include "network/Network.h"
#include "network/clientserveur/NotificationsReseau.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/plateforme/Sockets.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks::bench_notifications {

// Turns the main loop until AFini() holds (false after ADelai ms), waiting in
// the dispatcher as the program's loop does, woken by the sockets or a 10 ms
// timer.
template <class F>
bool AttendreBN(F AFini, qint64 ADelai = 60000) {
  QElapsedTimer chrono;
  chrono.start();
  QTimer reveil;
  reveil.start(10);
  while (!AFini()) {
    if (chrono.elapsed() > ADelai) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

constexpr int cConnexionsBN = 200;
constexpr int cSallesBN = 1000;
constexpr int cLongueurNomBN = 1000;

// The reader thread: drains every socket and counts the whole frames received.
class TLecteursBN {
 public:
  explicit TLecteursBN(std::vector<TSocketPosix>& ASockets) : FSockets(ASockets), FEnAttente(ASockets.size()) {
    FThread = std::thread([this] { Lire(); });
  }
  ~TLecteursBN() {
    FFin = true;
    FThread.join();
  }
  int64_t Trames() const { return FTrames.load(); }

 private:
  void Lire() {
    std::vector<pollfd> attentes;
    for (TSocketPosix& s : FSockets) attentes.push_back({s.Descripteur(), POLLIN, 0});
    std::vector<char> tampon(65536);
    while (!FFin.load()) {
      if (::poll(attentes.data(), attentes.size(), 20) <= 0) continue;
      for (size_t i = 0; i < attentes.size(); ++i) {
        if (!(attentes[i].revents & POLLIN)) continue;
        const ssize_t n = ::recv(attentes[i].fd, tampon.data(), tampon.size(), MSG_DONTWAIT);
        if (n <= 0) continue;
        // Whole frames: a 6-byte head (version, format, 32-bit size), then the size.
        TEnAttente& e = FEnAttente[i];
        int64_t reste = n;
        while (reste > 0) {
          if (e.Reste == 0 && e.Tete.size() < 6) {
            const int64_t pris = std::min<int64_t>(6 - int64_t(e.Tete.size()), reste);
            e.Tete.append(tampon.data() + (n - reste), qsizetype(pris));
            reste -= pris;
            if (e.Tete.size() == 6) {
              int32_t taille = 0;
              std::memcpy(&taille, e.Tete.constData() + 2, 4);
              e.Reste = taille;
              if (e.Reste == 0) Fin(e);
            }
          } else {
            const int64_t pris = std::min(e.Reste, reste);
            e.Reste -= pris;
            reste -= pris;
            if (e.Reste == 0) Fin(e);
          }
        }
      }
    }
  }
  struct TEnAttente {
    QByteArray Tete;
    int64_t Reste = 0;
  };
  void Fin(TEnAttente& AEnAttente) {
    AEnAttente.Tete.clear();
    ++FTrames;
  }

  std::vector<TSocketPosix>& FSockets;
  std::vector<TEnAttente> FEnAttente;
  std::atomic<int64_t> FTrames{0};
  std::atomic<bool> FFin{false};
  std::thread FThread;
};

// The server, its clients and the base, made once for both benchmarks.
struct TBancBN {
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> Diffusion;
  std::vector<TSocketPosix> Sockets;
  std::unique_ptr<TLecteursBN> Lecteurs;
  std::unique_ptr<essai::CoteBaseTrans> Base;
  std::vector<uint32_t> Salles;
  // The rooms' names of either set, made once: the timed commit renames
  // the rows, it does not build their texts.
  std::vector<QString> Noms[2];
  int Tour = 0;
  bool Pret = false;

  TBancBN() {
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, Gestionnaire.get());
    Serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
    Serveur->SetUdpVoulu(false);
    Serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
    Serveur->SetPortLocalTcp(QStringLiteral("0"));
    auto liste = std::make_unique<TListeProxiesServicesInvocables>();
    Nouveau<TServiceGestionProxies>(liste.get(), nullptr);
    CreerInterlocuteurDiffusionTcp(1, static_cast<ICommuniquantReseau*>(Serveur.get()), std::move(liste), Diffusion,
                                   std::make_unique<TGestionnaireInvocateursMultiplesCS>());
    Gestionnaire->Recenser({1}, Diffusion.get());
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    TCommunicationTcpServeur& tcp = *Serveur->ServeurTcp();
    tcp.SetTailleMaxEmissionEnAttente(int64_t(1) << 30);
    for (int i = 0; i < cConnexionsBN; ++i) {
      Sockets.push_back(TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), tcp.GetPortNum()));
      if (!Sockets.back().EstOuvert() || !AttendreBN([&] { return tcp.TableClientConnecte()->Count() == i + 1; }, 10000))
        return;
    }
    // Each connection logged, asking for the published base, enciphered with its own key.
    std::vector<int32_t> idents;
    for (const TypeClientIP& client : tcp.TableClientConnecte()->Parcours()) idents.push_back(client.IdentConnexion);
    int cle = 0;
    for (int32_t ident : idents) {
      int32_t numero = 0;
      TypeClientIP client;
      if (!tcp.TrouverClientConnecteDIdent(ident, numero, client)) return;
      client.Statut = TypeStatutConnexion::AutoriseModif;
      client.IdentUtilisateur = 12;
      client.GenreUtilisateur = 1;
      client.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BasePubliee;
      for (TypeFormatFluxDonnees& f : client.InfosFluxDonnees.Format) {
        f.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
        f.Cle = TypeChaineCourte60(QStringLiteral("cle-session-%1").arg(++cle));
      }
      Serveur->ModifierClientConnecte(numero, client, false);
    }
    // The idents the server sent at the acceptance are drained before counting.
    Lecteurs = std::make_unique<TLecteursBN>(Sockets);
    AttendreBN([] { return false; }, 200);
    // The rooms, made before the notifier is attached; two sets of names of
    // about 1 KiB each (not repeated from one room to the next).
    Base = std::make_unique<essai::CoteBaseTrans>();
    uint64_t x = 88172645463325252ull;
    for (std::vector<QString>& noms : Noms) {
      QString texte;
      for (int i = 0; i < cLongueurNomBN; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        texte.append(QChar(u'a' + int(x % 26)));
      }
      for (int i = 0; i < cSallesBN; ++i) noms.push_back(texte.mid(i % 16) + QString::number(i));
    }
    for (int i = 0; i < cSallesBN; ++i) Salles.push_back(Base->Ajouter(QStringLiteral("Salle %1").arg(i), 20));
    Pret = true;
  }
  ~TBancBN() {
    Lecteurs.reset();
    Base.reset();
    Gestionnaire->Vider();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    Diffusion = nullptr;
    Serveur->Free();
  }

  // One transaction renaming every room (the other set of names than the last time).
  void Changer() {
    const std::vector<QString>& noms = Noms[Tour++ % 2];
    Ptr<ITransactionBase> t = Base->Transaction();
    for (int i = 0; i < cSallesBN; ++i) {
      essai::TypeSalle s = Base->baseXi->Salles->Lire(Salles[size_t(i)]);
      s.Nom = noms[size_t(i)];
      s.Capacite = 20 + i % 50;
      Base->Salles().Modifier(Salles[size_t(i)], &s);
    }
    t->Commit();
  }
  // Waits until every socket has received one more frame than AAvant counts.
  bool AttendreTrames(int64_t AAvant) {
    return AttendreBN([&] { return Lecteurs->Trames() - AAvant >= cConnexionsBN; });
  }
};

// Made at the first use, freed before the libraries are finalised.
std::unique_ptr<TBancBN>& BancPossedeBN() {
  static std::unique_ptr<TBancBN> banc;
  return banc;
}
TBancBN& BancBN() {
  if (!BancPossedeBN()) BancPossedeBN() = std::make_unique<TBancBN>();
  return *BancPossedeBN();
}

void BM_CommitNotifie(benchmark::State& state) {
  TBancBN& banc = BancBN();
  if (!banc.Pret) return state.SkipWithError("connexions");
  Ptr<TNotifiantCommandesModificationsCommTcp> notifiant =
      Nouveau<TNotifiantCommandesModificationsCommTcp>(AutorisationsNotificationsServeurDonnees);
  banc.Base->base->SetNotifiantCommandes(notifiant.get());
  for (auto _ : state) {
    // The test base's journal stands in for the journal file: what the last
    // commit flushed is let go (its memory kept for the next), so that the
    // run does not grow the process by a megabyte of fresh pages a commit.
    state.PauseTiming();
    if (banc.Base->fichier) banc.Base->fichier->Disque.resize(0);
    state.ResumeTiming();
    const int64_t avant = banc.Lecteurs->Trames();
    banc.Changer();
    if (!banc.AttendreTrames(avant)) {
      state.SkipWithError("diffusion incomplète");
      break;
    }
  }
  banc.Base->base->SetNotifiantCommandes(banc.Base->notifiant.get());
}
BENCHMARK(BM_CommitNotifie)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DiffusionMemesOctets(benchmark::State& state) {
  TBancBN& banc = BancBN();
  if (!banc.Pret) return state.SkipWithError("connexions");
  // The order the commit sends: the commands heard by the base's test notifier.
  banc.Base->notifiant->Appels.clear();
  banc.Changer();
  if (banc.Base->notifiant->Appels.empty()) return state.SkipWithError("commit");
  Detenu<TNotificationsReseau> ordre = NouveauDetenu<TNotificationsReseau>(banc.Diffusion.get());
  ordre->SetCommandes(banc.Base->notifiant->Appels.back());
  const QByteArray octets = EcrireOrdreRequete(ordre.get());
  const TypeInfosEchange infos = banc.Serveur->ServeurTcp()->DuClientOuATousLesClientsLoguesAvecBasePublieeDemandee(0);
  const QByteArray entete = EnteteEnvoyerOrdreReseau(infos, QStringLiteral("TNotificationsReseau"),
                                                     AutorisationsNotificationsServeurDonnees, 1,
                                                     uint32_t(octets.size()));
  state.counters["Mo"] = double(octets.size()) / 1e6;
  for (auto _ : state) {
    const int64_t avant = banc.Lecteurs->Trames();
    std::vector<QByteArray> pieces{entete + octets};
    banc.Serveur->ServeurTcp()->EnvoyerOrdre(infos, CM_ENVOYER_OrdreReseau, pieces);
    if (!banc.AttendreTrames(avant)) {
      state.SkipWithError("diffusion incomplète");
      break;
    }
  }
}
BENCHMARK(BM_DiffusionMemesOctets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace ks::bench_notifications

int main(int argc, char** argv) {
  // The server's loop waits on the program's dispatcher (app/main.cpp).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::bench_notifications::BancPossedeBN().reset();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
