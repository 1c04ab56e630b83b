// The update mode run whole, its peers real and on loopback: a server of the
// suite (the test controller, whose published version the test sets), the
// scripted update service on the program's own pipe, the remembered server
// in the store the data server writes; the mode's execution cycle runs until
// the state machine ends it, and its trace file is read afterwards.
#include "programme/ApplicationClientPourMaj.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <thread>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/RegistreApplication.h"
#include "core/system/Horloge.h"
#include "messaging/miseajour/ClientSvcMaj.h"
#include "messaging/testing/ServiceMajEssai.h"
#include "network/acces/EnvoiHost.h"
#include "network/testing/ControleurEssai.h"
#include "services/testing/TubesEssai.h"

namespace ks {
namespace application_client_pour_maj_test {

const TypeVersion cVersionProgramme{12, 0, 2, 7};

class TApplicationPourMajEssai : public TApplicationClientPourMaJ {
  KS_CLASSE(TApplicationPourMajEssai, TApplicationClientPourMaJ)
 public:
  TApplicationPourMajEssai()
      : TApplicationClientPourMaJ(Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(
                                                                   TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                                   cVersionProgramme))
                                      .get(),
                                  TypeGenreProcess::GP_Serveur,
                                  TypeProduitsCompatibles(1u << uint8_t(TypeProduitQuarnSolvane::PQS_KS)),
                                  QStringLiteral("Kalostrennium"), TypeProduitQuarnSolvane::PQS_KS,
                                  TContexteExecution::CreerContexteServeur(QStringLiteral("maj")).get()) {}
  QStringList Erreurs;

 protected:
  void SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) override {
    Erreurs << AMessage;
    TApplicationClientPourMaJ::SurExceptionInitialize(AClasse, AMessage);
  }
};

// A listening socket of loopback on a free port; closed with the object.
class TEcouteBrute {
 public:
  TEcouteBrute() {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof(adresse);
    if (::bind(FSocket, reinterpret_cast<sockaddr*>(&adresse), taille) == 0 && ::listen(FSocket, 4) == 0 &&
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0)
      FPort = ntohs(adresse.sin_port);
  }
  ~TEcouteBrute() {
    if (FBavard.joinable()) FBavard.join();
    Fermer();
  }
  uint16_t Port() const { return FPort; }
  void Fermer() {
    if (FSocket >= 0) ::close(FSocket);
    FSocket = -1;
  }
  // The first connection is answered with bytes of no frame, then kept
  // until the peer closes it (or 20 s).
  void RepondreNimporteQuoi() {
    FBavard = std::thread([this] {
      pollfd attente{FSocket, POLLIN, 0};
      if (::poll(&attente, 1, 20000) != 1) return;
      const int connexion = ::accept(FSocket, nullptr, nullptr);
      if (connexion < 0) return;
      const std::string bruit(4096, '\xA5');
      (void)::send(connexion, bruit.data(), bruit.size(), MSG_NOSIGNAL);
      char tampon[512];
      pollfd lecture{connexion, POLLIN, 0};
      while (::poll(&lecture, 1, 20000) == 1 && ::recv(connexion, tampon, sizeof(tampon), 0) > 0) {
      }
      ::close(connexion);
    });
  }

 private:
  int FSocket = -1;
  uint16_t FPort = 0;
  std::thread FBavard;
};

class ApplicationClientPourMaj : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    TRacineDonnees::Definir(FTemp.path());
    TLigneDeCommande::DefinirParametres(&FLigne);
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametres(nullptr);
    TRegistreApplication::Finaliser();
    TRacineDonnees::Finaliser();
    DefinirApplicationEnTerminaison(false);
  }

  // The server remembered for this executable, as the data server's login
  // leaves it (none when AAdresse is not given).
  static void Memoriser(const std::optional<std::pair<QString, QString>>& AServeur) {
    if (!AServeur) return;
    Ptr<IPersistanceParametresApplicatif> store = StorePourMaj();
    ASSERT_TRUE(store);
    Nouveau<TStockageConnexionServeurPourMaj>(store.get())->Memoriser(AServeur->first, AServeur->second);
  }

  // Runs the mode's cycle (bounded to 20 s); its status.
  int Executer(TApplicationPourMajEssai& AApplication, const std::optional<std::pair<QString, QString>>& AServeur) {
    // Each run is a program of its own: the end of the previous one is forgotten.
    DefinirApplicationEnTerminaison(false);
    Memoriser(AServeur);
    bool borne = false;
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] {
      borne = true;
      TBouclePrincipale::Terminer();
    });
    garde.start(20000);
    AApplication.Execute();
    EXPECT_FALSE(borne) << "the update mode never ended";
    return AApplication.StatutSortie();
  }

  // The lines of the mode's trace file.
  QStringList Traces() const {
    QDirIterator fichiers(FTemp.path(), {QStringLiteral("MisesAJour.traces")}, QDir::Files,
                          QDirIterator::Subdirectories);
    if (!fichiers.hasNext()) return {};
    QFile fichier(fichiers.next());
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  // The files of the data root with these names, from one case to the next.
  void Effacer(const QStringList& ANoms) const {
    for (QDirIterator f(FTemp.path(), ANoms, QDir::Files, QDirIterator::Subdirectories); f.hasNext();)
      QFile::remove(f.next());
  }

  // Whether the trace holds each of ATextes, in this order (other lines between).
  static ::testing::AssertionResult DansLOrdre(const QStringList& ATraces, const QStringList& ATextes) {
    qsizetype suivant = 0;
    for (const QString& texte : ATextes) {
      while (suivant < ATraces.size() && !ATraces[suivant].contains(texte)) ++suivant;
      if (suivant == ATraces.size())
        return ::testing::AssertionFailure() << "missing, in order: " << texte.toStdString() << "\n"
                                             << ATraces.join(u'\n').toStdString();
      ++suivant;
    }
    return ::testing::AssertionSuccess();
  }

  QTemporaryDir FTemp;
  QStringList FLigne{QStringLiteral("/opt/ks/KsServeur"), QStringLiteral("-maj"), QStringLiteral("-traces")};
  test::TDossierTubesEssai FTubes;
};

// A server of the suite and the update service: what the compatibility test
// says decides whether the server's version is installed.
TEST_F(ApplicationClientPourMaj, LaVersionDuServeurEstInstalleeQuandLaMiseAJourEstObligatoire) {
  struct Cas {
    TypeVersion Serveur;
    TypeProduitQuarnSolvane Produit;
    QString Resultat;
    bool Installe;
    bool Accepte;  // the server's descriptor taken (else the client turns it away)
  };
  const Cas cas[] = {
      {{12, 0, 3, 1}, TypeProduitQuarnSolvane::PQS_KS, "Mise à jour obligatoire (Versions incompatibles)", true, false},
      {{12, 0, 2, 7}, TypeProduitQuarnSolvane::PQS_KS, "Mise à jour inutile ", false, true},
      {{12, 0, 2, 7, 3}, TypeProduitQuarnSolvane::PQS_KS, "Mise à jour possible ", false, true},
      {{12, 0, 2, 6, 9}, TypeProduitQuarnSolvane::PQS_KS, "Versions incompatibles (Versions incompatibles)", false,
       false},
      {{13, 0, 2, 7}, TypeProduitQuarnSolvane::PQS_KS, "Applications incompatibles (Versions incompatibles)", false,
       false},
      {{12, 0, 2, 7}, TypeProduitQuarnSolvane::PQS_ZOL, "Applications incompatibles (Produits incompatibles)", false,
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Resultat.toStdString() + " " + c.Serveur.EnChaine(QStringLiteral("."), 0).toStdString());
    test::TServiceMajEssai service;
    service.Service->Derniere = c.Serveur;
    test::TControleurEssai serveur;
    serveur.Version = c.Serveur;
    serveur.Tcp().SetGenreProduit(c.Produit);
    serveur.Activer();
    const QString port = QString::number(serveur.PortTcp());
    TApplicationPourMajEssai application;
    EXPECT_EQ(Executer(application, std::pair{QStringLiteral("127.0.0.1"), port}), 0);
    const QStringList traces = Traces();
    EXPECT_TRUE(DansLOrdre(traces, {QStringLiteral("Lancement de la mise à jour de "),
                                    QStringLiteral("Tentative de connexion au Serveur : 127.0.0.1:") + port,
                                    QStringLiteral("Connexion au Serveur réussie !"),
                                    QStringLiteral("Résultat du test de compatibilité : ") + c.Resultat}));
    // The server was told the client runs for an update.
    ASSERT_FALSE(serveur.DescripteursTcp.empty());
    EXPECT_TRUE(serveur.DescripteursTcp.back().Options.Contient(TypeOptionLancement::OL_MiseAJour));
    EXPECT_EQ(serveur.DescripteursTcp.back().Genre, TypeGenreProcess::GP_Serveur);
    const QString installation = QStringLiteral("InstallerVersion ") + c.Serveur.EnChaine(QStringLiteral("."), 0);
    EXPECT_EQ(service.Service->Appels.contains(installation), c.Installe) << service.Service->Appels.join(", ").toStdString();
    if (c.Installe) {
      EXPECT_TRUE(DansLOrdre(traces, {QStringLiteral("Résultat du test de compatibilité"),
                                      QStringLiteral("Lancement de la mise à jour."),
                                      QStringLiteral("Échec du lancement de la mise à jour.")}));
    } else {
      EXPECT_FALSE(traces.join(u'\n').contains(QStringLiteral("Lancement de la mise à jour.")));
    }
    // Connected (a descriptor the client takes) or turned away, it ends disconnected.
    EXPECT_EQ(traces.join(u'\n').contains(QStringLiteral("Réception info host serveur (Version = ")), c.Accepte);
    serveur.Desactiver();
    Effacer({QStringLiteral("MisesAJour.traces")});
  }
}

// Without a usable remembered server the connection fails at once: traced,
// nothing installed, the program ends normally.
TEST_F(ApplicationClientPourMaj, UnServeurMemoriseInutilisableFinitSansRienInstaller) {
  const std::optional<std::pair<QString, QString>> cas[] = {
      std::nullopt,
      std::pair{QStringLiteral(""), QStringLiteral("49200")},
      std::pair{QStringLiteral("127.0.0.1"), QStringLiteral("70000")},
      std::pair{QStringLiteral("127.0.0.1"), QStringLiteral("douze")},
  };
  for (const auto& serveur : cas) {
    SCOPED_TRACE(serveur ? (serveur->first + ":" + serveur->second).toStdString() : std::string("none"));
    test::TServiceMajEssai service;
    TApplicationPourMajEssai application;
    EXPECT_EQ(Executer(application, serveur), 0);
    const QStringList traces = Traces();
    EXPECT_TRUE(DansLOrdre(traces, {QStringLiteral("Tentative de connexion au Serveur : "),
                                    QStringLiteral("Échec de la connexion au Serveur (Erreur réseau #")}));
    EXPECT_FALSE(traces.join(u'\n').contains(QStringLiteral("Résultat du test")));
    EXPECT_FALSE(service.Service->Appels.join(u',').contains(QStringLiteral("InstallerVersion")));
    Effacer({QStringLiteral("MisesAJour.traces"), QStringLiteral("config.xcfg")});
  }
}

// A port where nobody listens, and a peer that answers garbage: the failure
// traced with its code, the program ends.
TEST_F(ApplicationClientPourMaj, UnPairQuiRefuseOuRepondNimporteQuoiFinitLeProgramme) {
  {
    test::TServiceMajEssai service;
    TEcouteBrute bavard;
    ASSERT_NE(bavard.Port(), 0);
    bavard.RepondreNimporteQuoi();
    TApplicationPourMajEssai application;
    EXPECT_EQ(Executer(application, std::pair{QStringLiteral("127.0.0.1"), QString::number(bavard.Port())}), 0);
    EXPECT_TRUE(DansLOrdre(Traces(), {QStringLiteral("Connexion au Serveur réussie !"),
                                      QStringLiteral("Échec de la connexion au Serveur (Erreur réseau #71)")}));
    EXPECT_FALSE(Traces().join(u'\n').contains(QStringLiteral("Résultat du test")));
    EXPECT_FALSE(service.Service->Appels.join(u',').contains(QStringLiteral("InstallerVersion")));
  }

  TEcouteBrute ferme;
  const QString portFerme = QString::number(ferme.Port());
  ferme.Fermer();
  Effacer({QStringLiteral("MisesAJour.traces")});
  test::TServiceMajEssai service;
  TApplicationPourMajEssai refuse;
  EXPECT_EQ(Executer(refuse, std::pair{QStringLiteral("127.0.0.1"), portFerme}), 0);
  EXPECT_TRUE(DansLOrdre(Traces(), {QStringLiteral("Tentative de connexion au Serveur : 127.0.0.1:") + portFerme,
                                    QStringLiteral("Échec de la connexion au Serveur (Erreur réseau #")}));
}

// No update service: the start fails with its text and the failure status,
// the server is never tried.
TEST_F(ApplicationClientPourMaj, SansServiceDeMiseAJourLeDemarrageEchoue) {
  test::TControleurEssai serveur;
  serveur.Activer();
  TApplicationPourMajEssai application;
  EXPECT_EQ(Executer(application, std::pair{QStringLiteral("127.0.0.1"), QString::number(serveur.PortTcp())}), 1);
  EXPECT_EQ(serveur.Connexions, 0);
  EXPECT_FALSE(Traces().join(u'\n').contains(QStringLiteral("Tentative de connexion")));
  serveur.Desactiver();
}

}  // namespace application_client_pour_maj_test
}  // namespace ks
