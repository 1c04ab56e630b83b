// Putting a base into service: from the base file of the start-up benchmark
// (BaseDemarrage.h: 300 classes, 600 teachers, 200 rooms, 5,000 students,
// 20,000 courses, 60,000 links) to the first service call a client gets
// answered, against the base's open alone in the same run (the floor: the
// start-up benchmark's Base_Ouvrir).
//  - MiseEnService: the program's list of open bases over the server's base
//    instanciator, the base read at rank 0 with its whole graph (caches,
//    journal, verifier, every business service of the creation table) and
//    published, put into service as the administration does it (not forced,
//    every check asked: the controller link, the base's state, file and
//    companions, its location against the mount table, the backup and
//    archive folders probed, the planning's service looked for, the
//    black-list, the row's listening settings), then a client object connects over loopback and calls RecupererProxies
//    of the server-level list; timed until its answer is back. The teardown
//    (client, listening, base) is outside the timing.
//  - Serveur_Ouvrir: the server's base read alone with its graph, nothing
//    listening (where MiseEnService's time goes).
//  - Base_Ouvrir: the same rows read into a new base (the start-up
//    benchmark's own measure).
// At the end: the medians and the ratio (goal: at most 1.3 times the open).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/objects/Exception.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/services/GestionProxies.h"
#include "model/testing/BaseCompleteKSEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/Serveur.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/Programme.h"
#include "programme/ModuleServeurDonneesKS.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServiceSysteme.h"
#include "programme/testing/MiseEnServiceEssai.h"

namespace ks::bench_mise_en_service {

using namespace ks::base_demarrage;

struct TFichiersBancMES {
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Demarrage.kal"));
  QString BaseServeur = Dossier.filePath(QStringLiteral("DemarrageServeur.kal"));
};
TFichiersBancMES& FichiersMES() {
  static TFichiersBancMES fichiers;
  return fichiers;
}

TReglagesEcouteTcp ReglagesMES() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

// The connected-user manager the program registers (its login part) before
// it makes the list: the bases read with it and no user logged in are the
// server's own work (the rows a base makes at its read are written then).
struct TUtilisateurConnecteMES {
  Ptr<TGestionUtilisateurConnecte> Gestion = Nouveau<TGestionUtilisateurConnecte>(nullptr);
  TUtilisateurConnecteMES() {
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionUtilisateurConnecte::IID,
                                                       static_cast<IGestionUtilisateurConnecte*>(Gestion.get()));
  }
  ~TUtilisateurConnecteMES() { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID); }
};

// The controller link up (what the activation's first check asks), and
// the users base holding the planning's row (published, listening on a
// port the system chooses on loopback).
using TGestionClientControleurMES = essai::TGestionClientControleurMiseEnService;
using TGestionBaseUtilisateursMES = essai::TGestionBaseUtilisateursMiseEnService;
template <class I>
struct TRecensementMES {
  explicit TRecensementMES(I* AExtension) { TSingletonDictionnaireExtensions::AjouterExtension(I::IID, AExtension); }
  ~TRecensementMES() { TSingletonDictionnaireExtensions::SupprimerExtension(I::IID); }
};

// What the program makes, in its order: the listening (its interlocutor
// manager registered), the connected-user manager, the list over the
// server's instanciator, the data-server module with every check before the
// base is put into service, and the refusal of a plain process whose
// planning's service is declared (a unit file looked for).
struct TProgrammeMES {
  Ptr<TGestionClientControleurMES> Controleur = Nouveau<TGestionClientControleurMES>();
  TRecensementMES<IGestionClientControleur> ControleurRecense{Controleur.get()};
  Ptr<TGestionBaseUtilisateursMES> Utilisateurs = Nouveau<TGestionBaseUtilisateursMES>();
  TRecensementMES<IGestionBaseUtilisateurs> UtilisateursRecenses{Utilisateurs.get()};
  TServeurDonneesTcp Ecoute{ReglagesMES()};
  TUtilisateurConnecteMES Utilisateur;
  TGestionnaireInvocateursMultiples EvenementsBases;
  Ptr<TInstanciateurBaseServeur> Instanciateur = Nouveau<TInstanciateurBaseServeur>(&EvenementsBases);
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), nullptr);
  TRecensementMES<IListeNetBases> ListeRecensee{Liste.get()};
  TModuleServeurDonneesKS Module{&Ecoute.ObjetServeur()};
  TControleurServiceNTServeurTCP ControleService{&Ecoute.ObjetServeur(), [] {
    return TServiceControlManager(TReglagesServicesSysteme{})
        .ServiceNTEstInstalle(IdentifiantServiceNT(essai::VersionProgrammeKSEssai(), QStringLiteral("Demarrage")));
  }};
  TProgrammeMES() {
    TypeServeurDonnees serveur{};
    serveur.GUID = QStringLiteral("Demarrage");
    serveur.NomSysteme = QStringLiteral("Demarrage");
    serveur.NomPublie = QStringLiteral("Démarrage");
    serveur.ParametresPublication.PortTcpEcoute = QStringLiteral("0");
    serveur.ParametresPublication.AdresseIPEcoute = QStringLiteral("127.0.0.1");
    TXiServeurDonnees& serveurs = *Utilisateurs->Base->ServeursDonnees();
    Module.SetIdentServeurDonnees(serveurs.IdentDepuisNumero(serveurs.CreerArticle(serveur)));
  }
  ~TProgrammeMES() {
    Ecoute.Arreter();
    Liste->FermerToutes();
  }
  // Put into service as the administration does it: not forced, every
  // check asked (the location's, the backup and archive folders').
  bool MettreEnService() {
    TypeContexteActivation contexte;
    contexte.Init({}, true, true);
    try {
      Ecoute.ObjetServeur().Activer(contexte, false);
    } catch (const Exception& e) {
      std::fprintf(stderr, "refused: %s\n", e.Message().toLocal8Bit().constData());
      return false;
    }
    return Ecoute.ObjetServeur().TcpActif();
  }
};

// The two files of the same rows: one written by the start-up benchmark's
// base (its open is the floor), one by the server's own base (the stored
// parameter sets of the server's file).
void PreparerFichierMES() {
  static const bool pret = [] {
    {
      essai::TStandBaseCompleteKS stand;
      stand.NetBase().CreerBase(FichiersMES().Base, {}, [&stand](TNetBase*) { RemplirBase(*stand.Base()); }, nullptr);
    }
    TProgrammeMES programme;
    TNetBase* base = programme.Liste->CreerNetBase(0, nullptr);
    base->CreerBase(FichiersMES().BaseServeur, {},
                    [](TNetBase* ABase) { RemplirBase(*dynamic_cast<TBaseXiKS*>(ABase->BaseXi())); }, nullptr);
    return true;
  }();
  (void)pret;
}

void MiseEnService(benchmark::State& state) {
  PreparerFichierMES();
  for (auto _ : state) {
    auto programme = std::make_unique<TProgrammeMES>();
    TNetBase* base = programme->Liste->CreerNetBase(0, nullptr);
    Ptr<IResultat> erreur;
    base->LireBaseDepuisFichiers(FichiersMES().BaseServeur, {}, erreur, nullptr, nullptr, nullptr);
    if (!programme->MettreEnService()) state.SkipWithError("refused");
    Ptr<test::TQsClientEssai> client = Nouveau<test::TQsClientEssai>();
    if (!client->Connecter(programme->Ecoute.Port())) state.SkipWithError("no connection");
    Ptr<IInterlocuteur> partie = client->PartieServeur();
    Ptr<TNetInvocateurService> invocateur =
        Nouveau<TNetInvocateurService>(partie.get(), TypeDeClientTousSaufGestion, ClefListeProxiesServeur);
    TListeProxiesServicesInvocables liste;
    RecupererProxiesDistants(&liste, invocateur.get(), nullptr);
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.PauseTiming();
    if (erreur || !base->EstChargee() || NombreLignesLues(*dynamic_cast<TBaseXiKS*>(base->BaseXi())) != NombreLignesBanc() ||
        programme->Instanciateur->GetBasePubliee() != base)
      state.SkipWithError("not in service");
    invocateur = nullptr;
    partie = nullptr;
    client->Free();
    client = nullptr;
    programme.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
}

// The server's base read alone (graph made, published), nothing listening:
// where MiseEnService's time goes.
void Serveur_Ouvrir(benchmark::State& state) {
  PreparerFichierMES();
  for (auto _ : state) {
    state.PauseTiming();
    auto programme = std::make_unique<TProgrammeMES>();
    state.ResumeTiming();
    TNetBase* base = programme->Liste->CreerNetBase(0, nullptr);
    Ptr<IResultat> erreur;
    base->LireBaseDepuisFichiers(FichiersMES().BaseServeur, {}, erreur, nullptr, nullptr, nullptr);
    state.PauseTiming();
    if (erreur || !base->EstChargee()) state.SkipWithError("read failed");
    programme.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
}

void Base_Ouvrir(benchmark::State& state) {
  PreparerFichierMES();
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<essai::TStandBaseCompleteKS>();
    state.ResumeTiming();
    Ptr<IResultat> erreur;
    stand->NetBase().LireBaseDepuisFichiers(FichiersMES().Base, {}, erreur, nullptr, nullptr, nullptr);
    state.PauseTiming();
    if (erreur || NombreLignesLues(*stand->Base()) != NombreLignesBanc()) state.SkipWithError("read failed");
    stand.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
}

BENCHMARK(MiseEnService)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Serveur_Ouvrir)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Base_Ouvrir)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace ks::bench_mise_en_service

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ks::InitialiserProgramme();
  // The program's version, which the base file's own matches.
  ks::Ptr<ks::IInformationApplication> information = ks::Nouveau<ks::TInformationApplicationProvisoire>(
      ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees, ks::essai::VersionProgrammeKSEssai());
  ks::TSingletonDictionnaireExtensions::AjouterExtension(ks::IInformationApplication::IID, information.get());
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nMedians of the runs (ms, CPU / real); ratio = ours / the open alone\n");
  const auto nous = rapporteur.Mediane("MiseEnService"), plancher = rapporteur.Mediane("Base_Ouvrir");
  const auto nousR = rapporteur.MedianeReelle("MiseEnService"), plancherR = rapporteur.MedianeReelle("Base_Ouvrir");
  if (nous && plancher)
    std::printf("into service / open   %9.1f / %9.1f  against %9.1f / %9.1f  CPU %5.2fx  real %5.2fx\n", *nous, *nousR,
                *plancher, *plancherR, *nous / *plancher, *nousR / *plancherR);
  ks::TSingletonDictionnaireExtensions::SupprimerExtension(ks::IInformationApplication::IID);
  information = nullptr;
  ks::FinaliserProgramme();
  benchmark::Shutdown();
  return 0;
}
