// Stored external files of 50 MB.
//
// FichierExterne_ChargerFichier: loading one (ChargerFichier: the size
// compared with its row, the file read whole in place into the stream, its
// MD5 digest checked), in MB/s, beside LecturePlusMD5_MemeFichier, a plain
// read of the same file into memory hashed with the same MD5. Goal: at least
// 0.8 of the plain read (no extra copy of the bytes).
//
// FichierExterne_DixTelechargements: ten clients (the tests' small client
// objects, logged, each its own loopback connection to a data server object)
// download the file of a persisted planning base through the order of the
// download in pieces of 64 KiB; the base sits at rank 0 of a registered list
// of open bases, with its provider following the server, as the server
// builds them. The ten downloads run at once: the clients ask their pieces
// in turn (one synchronous order at a time, the ten connections all
// mid-download), each folding its pieces into an Adler-32 checked against
// the file's (tens of GB/s; the MD5 it replaced took about 0.8 s of the ten
// downloads, work the floor's plain reader does not do). Counters:
// "Chargements" the loads of the file from the disk per run (1: held once
// in memory for the ten), "PicMo" the peak of resident memory of the process.
// PlancherCat_FichierExterne: the floor, the same file written by `cat` into
// a loopback socket and read whole by a plain reader. Goal: the ten
// downloads within 3 times the floor.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "MesuresFichier.h"
#include "RapporteurMedianes.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "database/netbase/ListeNetBases.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/ServicesFichierExterne.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/NetBaseKSEssai.h"
#include "network/Network.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/FichiersExternes.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/Adler32.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"

extern char** environ;

namespace {

using namespace ks;

constexpr int64_t cTaille = 50 * 1024 * 1024;

// A base with one external file of cTaille random bytes on disk.
struct BancFichierExterne {
  QTemporaryDir dossier;
  std::unique_ptr<TBaseXiKS> base = NouvelleBaseXiKS(0, nullptr, nullptr);
  TXiFichierExterne* fichiers = base->XiFichierExterne();
  QString chemin;
  uint32_t numero = 0;

  BancFichierExterne() {
    fichiers->SetInstanciateurConfiguration(
        Nouveau<TInstanciateurConfigurationFichierExterneKS>(base.get(), dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(dossier.filePath(QStringLiteral("banc.kal")));
    QString racine;
    fichiers->RepertoireRacineDuGenre(1, racine);
    chemin = racine + QStringLiteral("/banc.bin");
    QByteArray contenu(qsizetype(cTaille), Qt::Uninitialized);
    std::mt19937_64 aleas(65);
    for (qsizetype i = 0; i + 8 <= contenu.size(); i += 8) {
      const uint64_t x = aleas();
      std::memcpy(contenu.data() + i, &x, 8);
    }
    QFile::remove(chemin);
    std::filesystem::create_directories(racine.toStdString());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size()) std::abort();
    f.close();
    TypeFichierExterne ligne{.Genre = 1, .CheminRelatif = QStringLiteral("banc.bin"), .Taille = cTaille,
                             .Checksum = OctetsEnHexa(HacherMD5Tampon(contenu.constData(), contenu.size()))};
    numero = fichiers->CreerArticle(ligne);
  }
};

// Made by main before the runs and freed before the model ends.
BancFichierExterne* gBanc = nullptr;
BancFichierExterne& Banc() { return *gBanc; }

void FichierExterne_ChargerFichier(benchmark::State& state) {
  BancFichierExterne& banc = Banc();
  for (auto _ : state) {
    Ptr<TFluxSerialisable> flux = banc.fichiers->ChargerFichier(banc.numero);
    benchmark::DoNotOptimize(flux->Flux().Memory());
  }
  state.SetBytesProcessed(state.iterations() * cTaille);
}

// The peer: the file read whole into memory, then hashed.
void LecturePlusMD5_MemeFichier(benchmark::State& state) {
  BancFichierExterne& banc = Banc();
  for (auto _ : state) {
    QFile f(banc.chemin);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    std::vector<uint8_t> octets(std::size_t(f.size()));
    if (f.read(reinterpret_cast<char*>(octets.data()), qint64(octets.size())) != qint64(octets.size())) std::abort();
    const QByteArray empreinte = HacherMD5Tampon(octets.data(), int64_t(octets.size()));
    benchmark::DoNotOptimize(empreinte.constData());
  }
  state.SetBytesProcessed(state.iterations() * cTaille);
}

BENCHMARK(FichierExterne_ChargerFichier)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(LecturePlusMD5_MemeFichier)->Unit(benchmark::kMillisecond)->Repetitions(5);

constexpr int cNbClients = 10;
constexpr int64_t cPiece = 64 * 1024;

// The persisted base handed to the list of open bases at rank 0.
class TInstanciateurBanc : public essai::TInstanciateurBaseKSEssai {
  KS_CLASSE(TInstanciateurBanc, essai::TInstanciateurBaseKSEssai)
 public:
  essai::TStandNetBaseKS* Stand = nullptr;
  void Instancier(int32_t, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override {
    ABaseXi = std::move(Stand->Base.Base);
    ANetBase = std::move(Stand->NetBase);
  }
};

// A persisted base with one stored file of cTaille bytes, served by a data
// server object on the loopback to cNbClients logged clients.
struct BancTelechargement {
  QTemporaryDir Dossier{QStringLiteral("/tmp/ks_bench_fichier_externe_XXXXXX")};
  std::unique_ptr<essai::TStandNetBaseKS> Stand = std::make_unique<essai::TStandNetBaseKS>();
  Ptr<TInstanciateurBanc> Instanciateur = Nouveau<TInstanciateurBanc>();
  Ptr<TListeNetBases> Bases;
  TBaseXiKS* Base = nullptr;
  TFournisseurFichiersExternes* Fournisseur = nullptr;
  QString Chemin;
  uint32_t Ident = 0;
  uint32_t Somme = Adler32Initial;  // the file's Adler-32
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TQsServeurDonnees> Serveur;
  std::vector<Ptr<test::TQsClientEssai>> Clients;
  std::vector<Ptr<IInterlocuteur>> Parties;
  bool Pret = false;

  BancTelechargement() {
    if (!Dossier.isValid()) return;
    Stand->NetBase->CreerBase(Dossier.filePath(QStringLiteral("Banc.kal")), {}, {}, nullptr);
    Base = dynamic_cast<TBaseXiKS*>(Stand->NetBase->BaseXi());
    if (!Base) return;
    Stand->NetBase->SetProxiesLocaux(std::make_unique<TListeProxiesServicesInvocables>());
    Nouveau<TServiceFichierExterne>(Base->ListeProxies(), Base, nullptr);
    Ptr<TFluxSerialisable> contenu = Nouveau<TFluxSerialisable>();
    contenu->Flux().SetSize(cTaille);
    std::mt19937_64 aleas(66);
    for (int64_t i = 0; i + 8 <= cTaille; i += 8) {
      const uint64_t x = aleas();
      std::memcpy(contenu->Flux().MemoireModifiable() + i, &x, 8);
    }
    Somme = Adler32(Adler32Initial, contenu->Flux().Memory(), std::size_t(cTaille));
    uint32_t numero = 0;
    Base->ListeProxies()->GetService<IServiceFichierExterne>()->CreerFichier(QStringLiteral("banc.bin"), 1,
                                                                             contenu.get(), numero);
    Ident = Base->XiFichierExterne()->Lire(numero).Ident;
    Base->XiFichierExterne()->CheminComplet(numero, false, Chemin);
    Instanciateur->Stand = Stand.get();
    Bases = Nouveau<TListeNetBases>(Instanciateur.get(), nullptr);
    TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID, static_cast<IListeNetBases*>(Bases.get()));
    if (!Bases->CreerNetBase(0, nullptr)) return;
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, Gestionnaire.get());
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    Serveur->ServeurTcp()->SetTailleMaxEmissionEnAttente(int64_t(1) << 30);
    Fournisseur = TFournisseurFichiersExternes::Creer(*Base, Serveur.get());
    for (int c = 0; c < cNbClients; ++c) {
      Ptr<test::TQsClientEssai> client = Nouveau<test::TQsClientEssai>();
      if (!client->Connecter(Serveur->ServeurTcp()->GetPortNum())) return;
      int32_t rang = 0;
      TypeClientIP ligne;
      if (!Serveur->ServeurTcp()->TrouverClientConnecteDIdent(client->Ident(), rang, ligne)) return;
      ligne.Statut = TypeStatutConnexion::AutoriseModif;
      ligne.GenreClient = TypeGenreProcess::GP_Client;
      Serveur->ModifierClientConnecte(rang, ligne, true);
      Ptr<IInterlocuteur> partie = client->PartieServeur();
      Clients.push_back(client);
      Parties.push_back(partie);
    }
    Pret = true;
  }
  ~BancTelechargement() {
    Parties.clear();
    for (auto& client : Clients) client->Free();
    Clients.clear();
    if (Fournisseur) Fournisseur->Detacher();
    Gestionnaire->Vider();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    Diffusion = nullptr;
    if (Bases) {
      Bases->FermerToutes();
      TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
    }
    Bases = nullptr;
    if (Serveur) Serveur->Free();
  }
};

// Made on first use, freed by main before the network ends.
std::unique_ptr<BancTelechargement>& BancTelechargementPossede() {
  static std::unique_ptr<BancTelechargement> banc;
  return banc;
}
BancTelechargement& BancDL() {
  if (!BancTelechargementPossede()) BancTelechargementPossede() = std::make_unique<BancTelechargement>();
  return *BancTelechargementPossede();
}

void FichierExterne_DixTelechargements(benchmark::State& state) {
  BancTelechargement& banc = BancDL();
  if (!banc.Pret) return state.SkipWithError("banc");
  int64_t pic = 0;
  int32_t chargements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    banc::TPicMemoire mesure;
    const int32_t avant = banc.Fournisseur->NombreChargements();
    std::vector<uint32_t> sommes(cNbClients, Adler32Initial);
    int64_t recus = 0;
    state.ResumeTiming();
    for (int64_t position = 0; position < cTaille; position += cPiece)
      for (int c = 0; c < cNbClients; ++c) {
        Detenu<TOrdreTelechargementFichierExterne> piece = NouveauDetenu<TOrdreTelechargementFichierExterne>(
            banc.Parties[std::size_t(c)].get(), 0u, banc.Ident, QStringLiteral("banc.bin"), position, cPiece);
        Ptr<IResultat> resultat;
        piece->Envoyer(TComportementSynchrone::Class(), 0, resultat);
        if (resultat || piece->FCompteRendu != 0) return state.SkipWithError("piece");
        sommes[std::size_t(c)] =
            Adler32(sommes[std::size_t(c)], piece->FFlux.Memory(), std::size_t(piece->FFlux.Size()));
        recus += piece->FFlux.Size();
      }
    state.PauseTiming();
    if (recus != cNbClients * cTaille) return state.SkipWithError("octets");
    for (const uint32_t somme : sommes)
      if (somme != banc.Somme) return state.SkipWithError("somme");
    chargements = std::max(chargements, banc.Fournisseur->NombreChargements() - avant);
    pic = std::max(pic, mesure.PicOctets());
    state.ResumeTiming();
  }
  banc::CompteursFichier(state, cTaille, pic);
  state.counters["Chargements"] = double(chargements);
}
BENCHMARK(FichierExterne_DixTelechargements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void PlancherCat_FichierExterne(benchmark::State& state) {
  BancTelechargement& banc = BancDL();
  if (!banc.Pret) return state.SkipWithError("banc");
  const QByteArray fichier = QFile::encodeName(banc.Chemin);
  int64_t pic = 0;
  std::unique_ptr<char[]> tout(new char[std::size_t(cTaille)]);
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
    int64_t lus = 0;
    while (lance == 0 && lus < cTaille) {
      const ssize_t n = ::recv(lecteur, tout.get() + lus, std::size_t(cTaille - lus), 0);
      if (n <= 0) break;
      lus += n;
    }
    ::close(lecteur);
    int statut = 0;
    if (lance == 0) ::waitpid(pid, &statut, 0);
    if (lus != cTaille) return state.SkipWithError("cat");
    benchmark::DoNotOptimize(tout.get());
    pic = std::max(pic, mesure.PicOctets());
  }
  banc::CompteursFichier(state, cTaille, pic);
}
BENCHMARK(PlancherCat_FichierExterne)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ks::InitialiserNetwork();
  {
    auto banc = std::make_unique<BancFichierExterne>();
    gBanc = banc.get();
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto charge = rapporteur.Mediane("FichierExterne_ChargerFichier");
    const auto pair = rapporteur.Mediane("LecturePlusMD5_MemeFichier");
    if (charge && pair) {
      // Medians are CPU times per iteration in ms.
      const double mbCharge = double(cTaille) / 1e6 / (*charge / 1e3), mbPair = double(cTaille) / 1e6 / (*pair / 1e3);
      std::printf("\n50 MB file, median of the runs (MB/s); goal: ChargerFichier at least 0.8 of the plain read\n");
      std::printf("%-28s %10.1f\n%-28s %10.1f\n%-28s %10.2f\n", "ChargerFichier", mbCharge, "read + MD5", mbPair,
                  "ratio", mbCharge / mbPair);
    }
    const auto dix = rapporteur.MedianeReelle("FichierExterne_DixTelechargements");
    const auto cat = rapporteur.MedianeReelle("PlancherCat_FichierExterne");
    if (dix && cat) {
      std::printf("\n50 MB file, median of the runs (ms, real time); goal: ten downloads within 3x one cat\n");
      std::printf("%-28s %10.1f\n%-28s %10.1f\n%-28s %10.2f\n", "ten downloads, 64 KiB", *dix, "cat (floor)", *cat,
                  "ratio", *dix / *cat);
    }
    gBanc = nullptr;
  }
  BancTelechargementPossede().reset();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  benchmark::Shutdown();
  return 0;
}
