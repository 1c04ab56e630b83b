// A backup of the served base while clients call the server, beside the
// floor: a plain copy of the same base file with fsync.
//
// Everything runs in this process, as the program runs it: the server
// program's objects (programme/ServeurProgramme.h: its TCP listening on a
// loopback port, black-list off, its list of open bases), the start-up
// benchmark's base (BaseDemarrage.h: 20,000 courses, 60,000 links) written
// to its file once and opened at rank 0 through the program's list, so that
// the base carries its automatic tasks, and the backup run by the base's own
// backup writer (the ring file written under a temporary name, flushed,
// renamed, the folder flushed, on the writer's job thread; the counter
// stored through the base's backup service once the job has ended).
//  - Plancher_CopieFsync: read the base file, write it to the backup folder,
//    fsync, close.
//  - Sauvegarde_Base: one backup by the base's backup writer, its write
//    waited for.
//  - Appels_SansSauvegarde / Appels_AvecSauvegarde: 50 connections of the
//    program's TCP client (each with its ident; they do not log in: a login
//    needs the suite's controller), each making the remote call a client
//    makes first ("RecupererProxies" of the server-level list, run by the
//    server object) again as soon as its answer is in (from the answer's
//    event: a call is always in flight), for a window of 400 ms; in the second line the base's backup starts 150 ms into the
//    window, on the main loop as the task's timer starts it, and is
//    completed at an idle pass of the loop once its job has ended (the
//    window waits for it). The figure is the longest wait of one call in
//    the window.
// The ring file and the copy are removed outside the timing.
// At the end: the medians, the ratio backup / floor (goal: 1.2x or better)
// and the longest call wait with and without a backup (goal: no more than
// 50 ms longer with it).
//
// Run pinned, interleaved, repeated (./ks bench bench_sauvegarde).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The server runs in this process: no program to start.
#ifndef KS_PROGRAMME_KSSERVEUR
#define KS_PROGRAMME_KSSERVEUR ""
#endif
#include "AllerRetourKsServeur.h"
#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/serialisation/Resultat.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/Programme.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"
#include "services/taches/TachesAutoKS.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks::bench_sauvegarde {

constexpr int NombreClients = 50;
constexpr qint64 FenetreMs = 400;
constexpr int DepartSauvegardeMs = 150;

// The longest call wait of each window (ms), by line.
std::map<std::string, std::vector<double>>& Attentes() {
  static std::map<std::string, std::vector<double>> attentes;
  return attentes;
}
std::vector<double>& DureesSauvegardePendantAppels() {
  static std::vector<double> durees;
  return durees;
}
// The main loop's share of each of those backups (its bytes made).
std::vector<double>& DureesBouclePendantAppels() {
  static std::vector<double> durees;
  return durees;
}

// The program, its base and its clients, made at the first use.
struct TBanc {
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Demarrage.kal"));
  QString Sauvegardes = Dossier.filePath(QStringLiteral("Sauvegardes"));
  std::unique_ptr<TServeurProgramme> Serveur;
  TSauvegardeBaseCP* Ecrivain = nullptr;
  bool Pret = false;

  // The program's version, which its bases are read and written in (the
  // application registers it in KsServeur).
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 0, 1});

  TBanc() {
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    // Every connection comes from one address and none logs in: the level
    // given rules over the stored one, as on the command line.
    reglages.NiveauSecurite = 1;
    reglages.NiveauSecuriteDonne = true;
    Serveur = std::make_unique<TServeurProgramme>(reglages);
    // The base made by the program's own persisted base at rank 0, filled,
    // written and read back (its automatic tasks programmed).
    TNetBase* netBase = Serveur->Bases().CreerNetBase(0, nullptr);
    auto* baseXi = netBase ? dynamic_cast<TBaseXiKS*>(Serveur->Bases().GetBaseXi(0)) : nullptr;
    if (!baseXi) return;
    try {
      netBase->CreerBase(
          Base, {}, [baseXi](TNetBase*) { base_demarrage::RemplirBaseAvecReferences(*baseXi); }, nullptr);
    } catch (const Exception& e) {
      std::fprintf(stderr, "bench_sauvegarde: the base was not made: %s\n", qPrintable(e.Message()));
      return;
    }
    if (!netBase->EstChargee()) return;
    // A copy that the backup would refuse shows here, once.
    if (const Ptr<IResultat> refus = netBase->CopierBase(Dossier.filePath(QStringLiteral("Essai.kal")), true)) {
      for (const Ptr<IResultat>& r : refus->GetTousLesResultats())
        std::fprintf(stderr, "bench_sauvegarde: %s\n", qPrintable(r->GetMessage()));
      return;
    }
    QFile::remove(Dossier.filePath(QStringLiteral("Essai.kal")));
    TTachesAutoKS* taches = TTachesAutoKS::De(*Serveur->Bases().GetBaseXi(0));
    if (!taches) return;
    Serveur->Demarrer();
    // Nothing but the benchmark's backups: the tasks' own timers stay still.
    taches->DesactiverSauvegardes();
    Ecrivain = taches->SauvegardeBase();
    Pret = Serveur->Ecoute().Port() != 0;
  }
  ~TBanc() {
    if (Serveur) Serveur->Arreter();
    Serveur.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  }
  void Nettoyer() const {
    QDir dossier(Sauvegardes);
    for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden)) dossier.remove(nom);
  }
};
std::unique_ptr<TBanc>& BancDetenu() {
  static std::unique_ptr<TBanc> banc;
  return banc;
}
TBanc& Banc() {
  if (!BancDetenu()) BancDetenu() = std::make_unique<TBanc>();
  return *BancDetenu();
}

// The floor: the base file copied into the backup folder, fsync, close.
bool CopierAvecFsync(const QString& ASource, const QString& ACible) {
  const int source = ::open(QFile::encodeName(ASource).constData(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  const int cible = ::open(QFile::encodeName(ACible).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (cible < 0) {
    ::close(source);
    return false;
  }
  std::vector<char> tampon(1 << 20);
  bool reussi = true;
  for (;;) {
    const ssize_t lus = ::read(source, tampon.data(), tampon.size());
    if (lus <= 0) {
      reussi = lus == 0;
      break;
    }
    if (::write(cible, tampon.data(), size_t(lus)) != lus) {
      reussi = false;
      break;
    }
  }
  reussi = reussi && ::fsync(cible) == 0;
  ::close(cible);
  ::close(source);
  return reussi;
}

void Plancher_CopieFsync(benchmark::State& AEtat) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  QDir().mkpath(banc.Sauvegardes);
  const QString cible = banc.Sauvegardes + QStringLiteral("/copie");
  for (auto _ : AEtat) {
    if (!CopierAvecFsync(banc.Base, cible)) return AEtat.SkipWithError("copie");
    AEtat.PauseTiming();
    banc.Nettoyer();
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Plancher_CopieFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starts a backup: its bytes made on the main loop, its write handed to its job.
bool LancerSauvegarde(TBanc& ABanc) {
  Ptr<IResultat> erreur;
  ABanc.Ecrivain->Sauvegarder(erreur);
  if (erreur) std::fprintf(stderr, "bench_sauvegarde: %s\n", qPrintable(TTacheSauvegarde::MessageErreur(erreur.get())));
  return !erreur;
}
bool SauvegardeEcrite(TBanc& ABanc) { return QFile::exists(ABanc.Ecrivain->FichierSauvegarde()); }

// A whole backup: started, then its write waited for and completed.
bool Sauvegarder(TBanc& ABanc) {
  if (!LancerSauvegarde(ABanc)) return false;
  ABanc.Ecrivain->TerminerEcriture();
  return SauvegardeEcrite(ABanc);
}

void Sauvegarde_Base(benchmark::State& AEtat) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  for (auto _ : AEtat) {
    if (!Sauvegarder(banc)) return AEtat.SkipWithError("sauvegarde");
    AEtat.PauseTiming();
    banc.Nettoyer();
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Sauvegarde_Base)->Unit(benchmark::kMillisecond)->UseRealTime();

// A connection that makes the call again as soon as its answer is in (from
// the answer's own event, so that a call is always in flight while the
// window is open), keeping its longest wait.
class TClientAppels : public TCommunicationTcpClient {
 public:
  TClientAppels() : TCommunicationTcpClient(nullptr) {
    OnReceptionReponseOrdre = [this](const TypeInfosEchange&, const TypeChaineCourte128&, const uint8_t*, uint32_t) {
      ++Reponses;
      AttenteMax = std::max(AttenteMax, Chrono.nsecsElapsed() / 1e6);
      EnAttente = false;
      if (FenetreOuverte && *FenetreOuverte) Appeler();
    };
  }
  void Appeler() {
    QByteArray octets = Appel;  // shared, not copied; the send takes its reference
    EnAttente = true;
    Chrono.start();
    EnvoyerOrdreReseau(DuClient(0), QStringLiteral("TOrdreInvocationService"), 0, 1, octets);
  }
  QByteArray Appel;
  const bool* FenetreOuverte = nullptr;
  QElapsedTimer Chrono;
  bool EnAttente = false;
  int64_t Reponses = 0;
  double AttenteMax = 0;
};

void MesurerAppels(benchmark::State& AEtat, bool AAvecSauvegarde, const char* ALigne) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  // Outlives the connections, which read it.
  bool ouverte = false;
  std::vector<std::unique_ptr<TClientAppels>> clients =
      banc::ConnecterClientsBanc<TClientAppels>(banc.Serveur->Ecoute().Port(), NombreClients, AEtat);
  if (clients.empty()) return;
  const QByteArray appel = test::OctetsAppelRecupererProxies();
  for (const auto& c : clients) {
    c->Appel = appel;
    c->FenetreOuverte = &ouverte;
  }
  double attenteMax = 0;
  for (auto _ : AEtat) {
    for (const auto& c : clients) c->AttenteMax = 0;
    bool sauvegardeLancee = !AAvecSauvegarde, sauvegardeFaite = !AAvecSauvegarde;
    double dureeSauvegarde = 0, dureeBoucle = 0;
    QElapsedTimer chronoSauvegarde;
    QTimer declencheur;
    declencheur.setSingleShot(true);
    QObject::connect(&declencheur, &QTimer::timeout, [&] {
      chronoSauvegarde.start();
      sauvegardeLancee = LancerSauvegarde(banc);
      dureeBoucle = chronoSauvegarde.nsecsElapsed() / 1e6;
    });
    if (AAvecSauvegarde) declencheur.start(DepartSauvegardeMs);
    QElapsedTimer fenetre;
    fenetre.start();
    ouverte = true;
    for (const auto& c : clients) c->Appeler();
    // Each answer makes the next call until the window closes; then the
    // calls in flight are waited for.
    // Each turn also makes the program's idle pass, which completes the
    // backup once its job has ended.
    const bool fini = banc::AttendreBanc([&] {
      ouverte = fenetre.elapsed() < FenetreMs;
      if (sauvegardeLancee && !sauvegardeFaite) {
        bool termine = true;
        TBouclePrincipale::InvoquerServicesIdle(termine);
        if (!banc.Ecrivain->EcritureEnCours()) {
          dureeSauvegarde = chronoSauvegarde.nsecsElapsed() / 1e6;
          sauvegardeFaite = SauvegardeEcrite(banc);
          sauvegardeLancee = sauvegardeFaite;
        }
      }
      return !ouverte && sauvegardeFaite &&
             std::none_of(clients.begin(), clients.end(), [](const auto& c) { return c->EnAttente; });
    });
    ouverte = false;
    if (!fini) return AEtat.SkipWithError("réponse perdue");
    if (!sauvegardeFaite) return AEtat.SkipWithError("sauvegarde");
    for (const auto& c : clients) attenteMax = std::max(attenteMax, c->AttenteMax);
    AEtat.PauseTiming();
    if (AAvecSauvegarde) {
      DureesSauvegardePendantAppels().push_back(dureeSauvegarde);
      DureesBouclePendantAppels().push_back(dureeBoucle);
      banc.Nettoyer();
    }
    AEtat.ResumeTiming();
  }
  Attentes()[ALigne].push_back(attenteMax);
  AEtat.counters["attente_max_ms"] = attenteMax;
  for (const auto& client : clients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}

void Appels_SansSauvegarde(benchmark::State& AEtat) { MesurerAppels(AEtat, false, "Appels_SansSauvegarde"); }
BENCHMARK(Appels_SansSauvegarde)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void Appels_AvecSauvegarde(benchmark::State& AEtat) { MesurerAppels(AEtat, true, "Appels_AvecSauvegarde"); }
BENCHMARK(Appels_AvecSauvegarde)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

double MedianeDe(std::vector<double> AValeurs) {
  if (AValeurs.empty()) return 0;
  std::sort(AValeurs.begin(), AValeurs.end());
  const std::size_t m = AValeurs.size() / 2;
  return AValeurs.size() % 2 ? AValeurs[m] : (AValeurs[m - 1] + AValeurs[m]) / 2;
}

}  // namespace ks::bench_sauvegarde

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserProgramme();
  benchmark::Initialize(&argc, argv);
  namespace b = ks::bench_sauvegarde;
  // The base and the program made before the lines run.
  b::Banc();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto plancher = rapporteur.MedianeReelle("Plancher_CopieFsync");
    const auto sauvegarde = rapporteur.MedianeReelle("Sauvegarde_Base");
    std::printf("\nReal time, median of the runs (ms); base file %lld bytes\n",
                static_cast<long long>(QFile(b::Banc().Base).size()));
    if (plancher && sauvegarde && *plancher > 0)
      std::printf("backup %.2f, copy with fsync %.2f, ratio %.2fx (goal 1.20x)\n", *sauvegarde, *plancher,
                  *sauvegarde / *plancher);
    const auto& attentes = b::Attentes();
    const auto sans = attentes.find("Appels_SansSauvegarde");
    const auto avec = attentes.find("Appels_AvecSauvegarde");
    if (sans != attentes.end() && avec != attentes.end()) {
      const double s = b::MedianeDe(sans->second), a = b::MedianeDe(avec->second);
      std::printf("longest call wait of %d connections: %.2f without, %.2f with a backup (%.2f during the calls, "
                  "%.2f of them on the main loop): %.2f longer (goal 50 ms)\n",
                  b::NombreClients, s, a, b::MedianeDe(b::DureesSauvegardePendantAppels()),
                  b::MedianeDe(b::DureesBouclePendantAppels()), a - s);
    }
  }
  b::BancDetenu().reset();
  benchmark::Shutdown();
  ks::FinaliserProgramme();
  return 0;
}
