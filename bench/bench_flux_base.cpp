// A base of 150 MiB downloaded by one client through the stream transfers,
// beside the plain copy of the same file over a loopback socket.
//
// The file lies in a backup folder of a temporary folder (under /tmp, gone
// at the end). A data server object listens on the loopback with the
// transfer manager and the managers of a base's streams; one client object
// (the tests' small client) is connected and recorded as logged.
//
// BM_TelechargementFluxBase: the base asked by its coded path (the archived
// base's stream, uncompressed), read in pieces of 64 KiB with one
// synchronous order each, then the termination. Counters: "OuvertureMs" the
// opening (the stream produced whole on the server), "MorceauUs" the mean
// time of a piece, "PicMo"/"Pic/Taille" the peak of resident memory of the
// process (server and client: the client folds each piece into an
// Adler-32, checked against the file's, and keeps nothing; it runs at tens
// of GB/s, where the SHA-1 it replaced took about 290 ms of each download,
// work the floor's plain reader does not do).
// BM_PlancherCat: the floor, the same file written by `cat` into a loopback
// socket and read whole by a plain reader into one buffer (both started by
// the benchmark).
//
// Run pinned (taskset -c 7) with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true; the goal is the whole
// download within 3 times the floor, the peak under 1.5 times the stream.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "MesuresFichier.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "network/Network.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/flux/FluxBase.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/Adler32.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"

extern char** environ;

namespace ks::bench_flux_base {

constexpr int64_t cTailleBaseBFB = int64_t(150) * 1024 * 1024;
constexpr uint32_t cMorceauBFB = 64 * 1024;

// The backup folder of the bench.
class TRepertoiresBFB : public TObjetInterfacable, public virtual IGestionnaireRepertoire {
  KS_CLASSE(TRepertoiresBFB, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireRepertoire)
 public:
  explicit TRepertoiresBFB(QString ASauvegardes) : TObjetInterfacable(true), FSauvegardes(std::move(ASauvegardes)) {}
  QString GetCheminRepertoire(const QString& AClef) override {
    return AClef == cClefRepertoireSauvegarde ? FSauvegardes : QString();
  }
  void AjouterRepertoire(const QString&, const QString&, bool, const QString&) override {}
  void SupprimerRepertoire(const QString&) override {}
  QString GetCodeRepertoireCategorie(const QString&) override { return {}; }
  QString ExtraireCode(const QString&) override { return {}; }
  QString DecoderChemin(const QString& AChemin) override { return AChemin; }
  QString CoderChemin(const QString& AChemin) override { return AChemin; }
  QString StatistiquesRepertoires(const QStringList&) override { return {}; }
  void Charger() override {}
  bool DecoderCheminSousRepertoire(const QString&, QString& ACheminNatif) override {
    ACheminNatif.clear();
    return false;
  }

 private:
  QString FSauvegardes;
};

struct TBancBFB {
  QTemporaryDir Dossier{QStringLiteral("/tmp/ks_bench_flux_base_XXXXXX")};
  QString Fichier;
  Ptr<TRepertoiresBFB> Repertoires;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<TGestionnaireTransfertFluxServeur> Transferts;
  Ptr<test::TQsClientEssai> Client;
  Ptr<IInterlocuteur> Partie;
  uint32_t Somme = Adler32Initial;  // the file's Adler-32
  bool Pret = false;

  TBancBFB() {
    if (!Dossier.isValid() || !QDir().mkpath(Dossier.filePath("sauvegardes"))) return;
    Fichier = Dossier.filePath("sauvegardes/Base.kal");
    {
      QFile f(Fichier);
      if (!f.open(QIODevice::WriteOnly)) return;
      QByteArray bloc(1024 * 1024, Qt::Uninitialized);
      uint64_t x = 88172645463325252ull;
      for (int64_t ecrit = 0; ecrit < cTailleBaseBFB; ecrit += bloc.size()) {
        for (char& c : bloc) {
          x ^= x << 13, x ^= x >> 7, x ^= x << 17;
          c = char(x);
        }
        Somme = Adler32(Somme, bloc.constData(), std::size_t(bloc.size()));
        if (f.write(bloc) != bloc.size()) return;
      }
    }
    Repertoires = Nouveau<TRepertoiresBFB>(Dossier.filePath("sauvegardes"));
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireRepertoire::IID,
                                                       static_cast<IGestionnaireRepertoire*>(Repertoires.get()));
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, Gestionnaire.get());
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    TSingletonDictionnaireExtensions::AjouterExtension(IServeur::IID, static_cast<IServeur*>(Serveur.get()));
    Transferts = Nouveau<TGestionnaireTransfertFluxServeur>(Serveur.get());
    AjouterGestionsFluxBase(Transferts.get());
    TSingletonDictionnaireExtensions::AjouterExtension(
        IGestionnaireTransfertFluxServeur::IID, static_cast<IGestionnaireTransfertFluxServeur*>(Transferts.get()));
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    Serveur->ServeurTcp()->SetTailleMaxEmissionEnAttente(int64_t(1) << 30);
    Client = Nouveau<test::TQsClientEssai>();
    if (!Client->Connecter(Serveur->ServeurTcp()->GetPortNum())) return;
    int32_t numero = 0;
    TypeClientIP ligne;
    if (!Serveur->ServeurTcp()->TrouverClientConnecteDIdent(Client->Ident(), numero, ligne)) return;
    ligne.Statut = TypeStatutConnexion::AutoriseModif;
    ligne.GenreClient = TypeGenreProcess::GP_Client;
    Serveur->ModifierClientConnecte(numero, ligne, true);
    Partie = Client->PartieServeur();
    Pret = true;
  }
  ~TBancBFB() {
    Partie = nullptr;
    if (Client) Client->Free();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireTransfertFluxServeur::IID);
    if (Transferts) Transferts->Detacher();
    Transferts = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IServeur::IID);
    Gestionnaire->Vider();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireRepertoire::IID);
    Diffusion = nullptr;
    if (Serveur) Serveur->Free();
  }

  bool Envoyer(TOrdreReseau* AOrdre) {
    AOrdre->SetContexte(Partie.get());
    Ptr<IResultat> resultat;
    AOrdre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    return !resultat;
  }
};

std::unique_ptr<TBancBFB>& BancPossedeBFB() {
  static std::unique_ptr<TBancBFB> banc;
  return banc;
}
TBancBFB& BancBFB() {
  if (!BancPossedeBFB()) BancPossedeBFB() = std::make_unique<TBancBFB>();
  return *BancPossedeBFB();
}

void BM_TelechargementFluxBase(benchmark::State& state) {
  TBancBFB& banc = BancBFB();
  if (!banc.Pret) return state.SkipWithError("banc");
  int64_t pic = 0;
  double ouverture = 0;
  double morceaux = 0;
  int64_t nbMorceaux = 0;
  for (auto _ : state) {
    state.PauseTiming();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    QElapsedTimer chrono;
    chrono.start();
    Ptr<TInfosProductionFluxBaseArchivee> infos = Nouveau<TInfosProductionFluxBaseArchivee>(true);
    infos->FSansCompression = true;
    infos->FChemin = QStringLiteral("|SAUVEGARDE|\\Base.kal");
    infos->FGenreBase = TypeGenreBaseDemandee::GBD_BaseSauvegarde;
    Detenu<TCommandeDemanderInfosFlux> ouvrir = NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, infos.get());
    if (!banc.Envoyer(ouvrir.get()) || ouvrir->FTaille != cTailleBaseBFB) {
      state.SkipWithError("ouverture");
      break;
    }
    ouverture += double(chrono.nsecsElapsed()) / 1e6;
    chrono.restart();
    uint32_t somme = Adler32Initial;
    int64_t recus = 0;
    for (int64_t position = 0; position < ouvrir->FTaille; position += cMorceauBFB) {
      Detenu<TCommandeDemanderFlux> piece =
          NouveauDetenu<TCommandeDemanderFlux>(nullptr, ouvrir->FIdentTransfert, uint32_t(position), cMorceauBFB);
      if (!banc.Envoyer(piece.get())) break;
      somme = Adler32(somme, piece->FDonnees.constData(), std::size_t(piece->FDonnees.size()));
      recus += piece->FDonnees.size();
      ++nbMorceaux;
    }
    morceaux += double(chrono.nsecsElapsed()) / 1e3;
    Detenu<TCommandeSignalerTransfertFluxTermine> fin =
        NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, ouvrir->FIdentTransfert, true);
    banc.Envoyer(fin.get());
    if (recus != cTailleBaseBFB || somme != banc.Somme) {
      state.SkipWithError("morceaux");
      break;
    }
    pic = std::max(pic, mesure.PicOctets());
  }
  banc::CompteursFichier(state, cTailleBaseBFB, pic);
  state.counters["OuvertureMs"] = ouverture / double(std::max<int64_t>(1, state.iterations()));
  state.counters["MorceauUs"] = morceaux / double(std::max<int64_t>(1, nbMorceaux));
}
BENCHMARK(BM_TelechargementFluxBase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PlancherCat(benchmark::State& state) {
  TBancBFB& banc = BancBFB();
  if (!banc.Pret) return state.SkipWithError("banc");
  const QByteArray fichier = QFile::encodeName(banc.Fichier);
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    const int ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    ::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    ::listen(ecoute, 1);
    ::getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &longueur);
    const int lecteur = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(lecteur, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    const int ecrivain = ::accept(ecoute, nullptr, nullptr);
    ::close(ecoute);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ecrivain, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, lecteur);
    char cat[] = "cat";
    char* arguments[] = {cat, const_cast<char*>(fichier.constData()), nullptr};
    pid_t pid = 0;
    const int lance = posix_spawnp(&pid, "cat", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ecrivain);
    std::unique_ptr<char[]> tout(new char[size_t(cTailleBaseBFB)]);
    int64_t lus = 0;
    while (lance == 0 && lus < cTailleBaseBFB) {
      const ssize_t n = ::recv(lecteur, tout.get() + lus, size_t(cTailleBaseBFB - lus), 0);
      if (n <= 0) break;
      lus += n;
    }
    ::close(lecteur);
    int statut = 0;
    if (lance == 0) ::waitpid(pid, &statut, 0);
    if (lus != cTailleBaseBFB) {
      state.SkipWithError("cat");
      break;
    }
    benchmark::DoNotOptimize(tout.get());
    pic = std::max(pic, mesure.PicOctets());
  }
  banc::CompteursFichier(state, cTailleBaseBFB, pic);
}
BENCHMARK(BM_PlancherCat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace ks::bench_flux_base

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::bench_flux_base::BancPossedeBFB().reset();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
