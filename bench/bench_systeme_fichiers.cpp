// The remote file system's listing of a folder of 10,000 files, beside its
// floor: the program's data-server listening in this process
// (TServeurDonneesTcp on a loopback port), one connection counted as logged
// by an administrator; one iteration of BM_ListageADistance sends the call
// GetRepertoiresEtFichiersAsync of that folder (filter ".kal") and waits in
// the main loop for its answer and for the notification that carries the
// listing, sent to that connection. BM_ListagePlancher (the floor): the
// same folder read in this process with readdir and stat, nothing else.
// The goal is the remote listing within 3 times the floor. The table at the
// end gives the medians of the real time per iteration and that ratio.
//
// Run pinned (taskset -c K): the server's job thread and the client share
// the core with the floor alike.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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
#include <optional>
#include <string>
#include <vector>

#include "AllerRetourKsServeur.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/testing/BouclageProxies.h"
#include "network/Network.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/CommuniquantTest.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/SystemeFichiersADistance.h"

namespace ks::bench_systeme_fichiers {

constexpr int cNombreFichiers = 10000;

// The administrator, as the server records the sender of each order.
class TAdministrateurBanc : public TObjetInterfacable,
                            public virtual IGestionUtilisateurConnecte,
                            public virtual IContexteUtilisateurConnecte {
  KS_CLASSE(TAdministrateurBanc, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte, IContexteUtilisateurConnecte)
 public:
  TAdministrateurBanc() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 1; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return true; }
  void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) override { AContexte = FContexte; }
  void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) override {
    FContexte = AContexte;
  }

 private:
  TypeContexteUtilisateurConnecte FContexte;
};

// The folder listed, made once.
const QString& DossierBanc() {
  static QTemporaryDir dossier;
  static const bool rempli = [] {
    for (int i = 0; i < cNombreFichiers; ++i) {
      QFile f(dossier.filePath(QStringLiteral("Base%1.kal").arg(i, 5, 10, QLatin1Char('0'))));
      if (!f.open(QIODevice::WriteOnly)) return false;
    }
    return true;
  }();
  static const QString chemin = rempli ? dossier.path() : QString();
  return chemin;
}

// The bytes of the call, as a client writes them.
QByteArray OctetsAppelListage() {
  Ptr<test::TCommuniquantTest> communiquant = Nouveau<test::TCommuniquantTest>();
  QByteArray octets;
  communiquant->AuEnvoi = [&octets](const test::TCommuniquantTest::TEnvoi& AEnvoi, Ptr<IResultat>& AResultat) {
    octets = EcrireOrdreRequete(AEnvoi.Ordre);
    AResultat = Nouveau<TErreur>(QStringLiteral("capturé"));
  };
  Ptr<IInterlocuteur> interlocuteur;
  CreerInterlocuteurClientUnique(1, communiquant.get(), ProtocoleTcp, interlocuteur, 0);
  Ptr<TNetInvocateurService> invocateur =
      Nouveau<TNetInvocateurService>(interlocuteur.get(), TypeDeClientTousSaufGestion, ClefListeProxiesServeur);
  Ptr<TProxyGeneriqueServiceInvocable> proxy = test::ProxyAppelant<IServiceSystemeFichierADistance>(invocateur.get());
  const QString filtres[] = {QStringLiteral(".kal")};
  try {
    Supports<IServiceSystemeFichierADistance>(proxy.get())
        ->GetRepertoiresEtFichiersAsync(TGUID{}, DossierBanc(), filtres);
  } catch (const std::exception&) {  // the capture stops the call
  }
  return octets;
}

class TClientListage : public banc::TClientTraitementLong {
 public:
  TClientListage() {
    OnReceptionReponseOrdre = [this](const TypeInfosEchange&, const TypeChaineCourte128& ANom, const uint8_t*,
                                     uint32_t) {
      ++Reponses;
      Refus += QString(ANom) != QStringLiteral("TOrdreInvocationService");
    };
    ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                 const TypeChaineCourte128&, int32_t, int32_t, QByteArray& AParametre) {
      ++Notifications;
      Octets = AParametre.size();
    };
  }
  int64_t Reponses = 0;
  int64_t Refus = 0;
  int64_t Notifications = 0;
  int64_t Ordres = 0;
  qsizetype Octets = 0;

 protected:
  void SurOrdreRecu(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfos, uint32_t AOrdreId) override {
    banc::TClientTraitementLong::SurOrdreRecu(AAdresse, AInfos, AOrdreId);
    ++Ordres;
  }
};

// The main loop as the program runs it: messages, then the idle services
// (where a job's answer is sent), then a wait until something arrives;
// until AFini or 10 s (a tick wakes the wait, so a lost answer ends it).
template <class F>
bool AttendreAvecIdle(F AFini) {
  QElapsedTimer chrono;
  chrono.start();
  QTimer reveil;
  reveil.start(100);
  while (!AFini() && chrono.elapsed() < 10000) TBouclePrincipale::TraiterMessageOuAttendre();
  return AFini();
}

class TServeurBanc {
 public:
  static TServeurBanc& Instance() {
    static TServeurBanc instance;
    return instance;
  }
  TServeurDonneesTcp* Serveur() {
    if (!FServeur && !FEchec) {
      TReglagesEcouteTcp reglages;
      reglages.PortTcp = QStringLiteral("0");
      reglages.AdresseTcp = QStringLiteral("127.0.0.1");
      reglages.NiveauSecurite = 1;
      TSingletonDictionnaireExtensions::AjouterExtension(IGestionUtilisateurConnecte::IID,
                                                          static_cast<IGestionUtilisateurConnecte*>(FAdmin.get()));
      FServeur = std::make_unique<TServeurDonneesTcp>(reglages);
      Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
      Ptr<IInterlocuteur> diffusion;
      TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs);
      interlocuteurs->Interlocuteur(1, diffusion);
      auto* service = dynamic_cast<TServiceSystemeFichiersADistance*>(
          diffusion->ListeProxies()->GetService<IServiceSystemeFichierADistance>().get());
      try {
        if (!service || DossierBanc().isEmpty()) throw std::runtime_error("service");
        service->SetRacines([] { return QStringList{DossierBanc()}; });
        FServeur->Demarrer();
      } catch (const std::exception&) {
        FServeur.reset();
        FEchec = true;
      }
    }
    return FServeur.get();
  }
  void Arreter() {
    FServeur.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
  }

 private:
  Ptr<TAdministrateurBanc> FAdmin = Nouveau<TAdministrateurBanc>();
  std::unique_ptr<TServeurDonneesTcp> FServeur;
  bool FEchec = false;
};

void BM_ListageADistance(benchmark::State& state) {
  TServeurDonneesTcp* serveur = TServeurBanc::Instance().Serveur();
  if (!serveur) return state.SkipWithError("écoute");
  std::vector<std::unique_ptr<TClientListage>> clients =
      banc::ConnecterClientsBanc<TClientListage>(serveur->Port(), 1, state);
  if (clients.empty()) return;
  TClientListage& client = *clients.front();
  int32_t numero = 0;
  TypeClientIP ligne;
  if (!serveur->Serveur().TrouverClientConnecteDIdent(int32_t(client.IdentConnexionDirecte()), numero, ligne))
    return state.SkipWithError("connexion inconnue");
  ligne.Statut = TypeStatutConnexion::AutoriseModif;
  ligne.GenreClient = TypeGenreProcess::GP_Client;
  serveur->ObjetServeur().ModifierClientConnecte(numero, ligne, true);
  const QByteArray appel = OctetsAppelListage();
  int64_t attendues = 0;
  for (auto _ : state) {
    QByteArray octets = appel;
    client.EnvoyerOrdreReseau(client.DuClient(0), QStringLiteral("TOrdreInvocationService"), 0, 1, octets);
    ++attendues;
    if (!AttendreAvecIdle([&] { return client.Reponses >= attendues && client.Notifications >= attendues; })) {
      std::fprintf(stderr, "réponses %lld refus %lld notifications %lld ordres %lld\n", (long long)client.Reponses,
                   (long long)client.Refus, (long long)client.Notifications, (long long)client.Ordres);
      return state.SkipWithError("réponse perdue");
    }
  }
  // The listing of every file: well above 30 bytes a row.
  if (client.Refus || client.Octets < qsizetype(cNombreFichiers) * 30) return state.SkipWithError("appel refusé");
  state.counters["octets"] = double(client.Octets);
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_ListageADistance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListagePlancher(benchmark::State& state) {
  const QByteArray chemin = QFile::encodeName(DossierBanc());
  if (chemin.isEmpty()) return state.SkipWithError("dossier");
  for (auto _ : state) {
    DIR* dossier = ::opendir(chemin.constData());
    if (!dossier) return state.SkipWithError("opendir");
    int64_t taille = 0;
    while (const dirent* entree = ::readdir(dossier)) {
      struct stat etat {};
      if (::fstatat(::dirfd(dossier), entree->d_name, &etat, AT_SYMLINK_NOFOLLOW) == 0) taille += etat.st_size;
    }
    ::closedir(dossier);
    benchmark::DoNotOptimize(taille);
  }
}
BENCHMARK(BM_ListagePlancher)->Unit(benchmark::kMillisecond)->UseRealTime();

class TRapporteurListage : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& r : ARuns)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        FTemps[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::optional<double> Mediane(const std::string& ANom) const {
    const auto trouve = FTemps.find(ANom);
    if (trouve == FTemps.end() || trouve->second.empty()) return std::nullopt;
    std::vector<double> v = trouve->second;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> FTemps;
};

}  // namespace ks::bench_systeme_fichiers

int main(int argc, char** argv) {
  // The program's own dispatcher, as KsServeur installs it: one epoll set for
  // the sockets' watches, Qt's notifiers and timers.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  ks::bench_systeme_fichiers::TRapporteurListage rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto distance = rapporteur.Mediane("BM_ListageADistance");
  const auto plancher = rapporteur.Mediane("BM_ListagePlancher");
  if (distance && plancher)
    std::printf("\nListing of %d files, median (ms): remote %.2f, readdir and stat %.2f, ratio %.2f\n",
                ks::bench_systeme_fichiers::cNombreFichiers, *distance, *plancher, *distance / *plancher);
  benchmark::Shutdown();
  ks::bench_systeme_fichiers::TServeurBanc::Instance().Arreter();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
