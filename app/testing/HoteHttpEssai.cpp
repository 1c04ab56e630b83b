// HoteHttpEssai: the connection server with the test handlers, as a program
// of its own, for the tests of the HTTP server over loopback with clients
// written apart from it (scripts/clients_http_hostiles.py).
//
//     HoteHttpEssai [-Port <port>] [-Politique 0|1|2] [-Journaux <folder>] [-AdminServeur]
//                   [-Http... settings]
//
// It listens on 127.0.0.1 (a free port without -Port or with 0) under the
// base path "/ks/administration/serveur", with these handlers:
//   /page.html  a fixed 1 KiB text/html page (compressed with deflate when asked)
//   /echo       GET and POST: "<verb> <URL> p=<parameter p> corps=<body bytes>"
//   /differe    deferred until "ms" milliseconds have passed ("fin apres <calls>")
//   /leve       raises an Exception with the parameter "m" (a 500 page)
//   /essai.wsdl the WSDL of the SOAP test services (http/testing/ServiceEssaiSoap.h),
//               their ports at <base path>/<service name>
//   any other POST a SOAP call of those services
// With -AdminServeur, the data server's administration services
// (http/console/ServicesAdminServeur.h) in place of the test services: their
// committed WSDL at /AdminServeur.wsdl (the program's resource, the host made
// the request's), any other POST a call of their ports.
// The settings are those of the server (http/server/ReglagesServeurHttp.h:
// -HttpDelaiInactivite, -HttpMaxConnexionsParAdresse, ...). With -Journaux,
// the web console's three journals write, switched on, under that folder
// ("Journaux/Console/Evenements", ".../Traces", ".../TracesICS"). It prints
//   HoteHttpEssai: HTTP <port>
// once listening, and runs until SIGINT or SIGTERM, then ends with 0; a port
// it cannot take ends it with the reason and 1.
//
// Built with the tests, never installed.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <memory>

#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/LigneDeCommande.h"
#include "core/objects/Exception.h"
#include "http/Http.h"
#include "http/console/ServicesAdminServeur.h"
#include "http/journals/JournauxHttp.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TraitementRequeteSoap.h"
#include "http/testing/ServiceEssaiSoap.h"
#include "http/testing/TraitementsEssai.h"
#include "http/webfiles/TraitementsFichiersHttp.h"

namespace {

int tubeArretHote[2] = {-1, -1};

void SurSignalArretHote(int) {
  const int erreur = errno;
  const char octet = 1;
  [[maybe_unused]] const ssize_t ecrits = write(tubeArretHote[1], &octet, 1);
  errno = erreur;
}

bool InstallerSignauxArretHote() {
  if (pipe2(tubeArretHote, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = SurSignalArretHote;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

class TSurExceptionHote {
 public:
  void SurException(const QString& AMessage) {
    Message = AMessage;
    ks::TBouclePrincipale::Terminer();
  }
  QString Message;
};

int Servir() {
  QString texte;
  uint16_t port = 0;
  if (ks::TLigneDeCommande::ValeurParam(QStringLiteral("Port"), texte)) port = uint16_t(texte.trimmed().toUShort());
  uint8_t politique = ks::TServeurConnexionHttp::cPolitiqueSuivreClient;
  texte.clear();
  if (ks::TLigneDeCommande::ValeurParam(QStringLiteral("Politique"), texte)) politique = uint8_t(texte.toUShort());

  ks::Detenu<ks::TAiguilleurHttp> aiguilleur = ks::NouveauDetenu<ks::TAiguilleurHttp>();
  aiguilleur->AjouterLienUrl(ks::TypeGenreRequeteHttp::GRH_Get, "/page.html",
                             std::make_unique<ks::test::TTraitementFixeEssai>(ks::test::PageEssai1Kio(), QStringLiteral("text/html")));
  aiguilleur->AjouterLienUrl(ks::TypeGenreRequeteHttp::GRH_Get, "/echo", std::make_unique<ks::test::TTraitementEchoEssai>());
  aiguilleur->AjouterLienUrl(ks::TypeGenreRequeteHttp::GRH_Post, "/echo", std::make_unique<ks::test::TTraitementEchoEssai>());
  aiguilleur->AjouterLienUrl(ks::TypeGenreRequeteHttp::GRH_Get, "/differe",
                             std::make_unique<ks::test::TTraitementDiffereEssai>());
  aiguilleur->AjouterLienUrl(ks::TypeGenreRequeteHttp::GRH_Get, "/leve", std::make_unique<ks::test::TTraitementLeveEssai>());
  const bool adminServeur = ks::TLigneDeCommande::ParametrePresent(QStringLiteral("AdminServeur"));
  ks::TRegistreSoap registreSoap{
      QString::fromLatin1(adminServeur ? ks::cEspaceTypesAdminServeur : ks::test::cEspaceTypesSoapEssai)};
  if (adminServeur) {
    ks::EnregistrerServicesSoapAdminServeur(registreSoap);
    aiguilleur->AjouterLienUrl(
        ks::TypeGenreRequeteHttp::GRH_Get, QStringLiteral("/") + QString::fromLatin1(ks::cNomWsdlAdminServeur),
        std::make_unique<ks::TTraitementRequeteWsdl>(QString::fromLatin1(ks::cNomRessourceWsdlAdminServeur)));
  } else {
    ks::test::EnregistrerServicesSoapEssai(registreSoap, nullptr);
    aiguilleur->AjouterLienUrl(ks::TypeGenreRequeteHttp::GRH_Get, "/essai.wsdl",
                               std::make_unique<ks::test::TTraitementWsdlEssai>(
                                   registreSoap, QStringLiteral("http://{RequestHost}/ks/administration/serveur/")));
  }
  ks::THTTPSoapPascalInvoker invocateurSoap(registreSoap);
  aiguilleur->SetTraitementParDefaut(ks::TypeGenreRequeteHttp::GRH_Post,
                                     std::make_unique<ks::TTraitementRequeteSoap>(&invocateurSoap));
  ks::TGestionnaireCompresseursHttp compresseurs;
  compresseurs.AjouterCompresseur(ks::Nouveau<ks::TZCompresseurHttp>().get());
  compresseurs.SetActif(true);

  // The console's journals, when asked for.
  ks::TGestionnaireJournauxHttp journaux;
  texte.clear();
  if (ks::TLigneDeCommande::ValeurParam(QStringLiteral("Journaux"), texte) && !texte.isEmpty()) {
    const QString dossier = texte + QStringLiteral("/Journaux/Console/");
    auto evenements = ks::NouveauDetenu<ks::TJournalHttpEvenementsStats>(
        QStringLiteral("Console_Evenements"), dossier + QStringLiteral("Evenements/.log"), true, 5, true, QString());
    evenements->SetNomStatistiques(QStringLiteral("EvenementsConsole"));
    auto traces = ks::NouveauDetenu<ks::TTraceHttpCommun>(QStringLiteral("Console_Traces"),
                                                          dossier + QStringLiteral("Traces/.txt"), true, 5, true, QString());
    auto messages = ks::NouveauDetenu<ks::TTraceHttpICS>(QStringLiteral("Console_TracesICS"),
                                                         dossier + QStringLiteral("TracesICS/.txt"), true, 5, true,
                                                         QString());
    evenements->SetActif(true);
    traces->SetActif(true);
    messages->SetActif(true);
    journaux.AjouterJournal(evenements.get());
    journaux.AjouterJournal(traces.get());
    journaux.AjouterJournal(messages.get());
    // As the console does: the table of journals frees them at the end.
    evenements.release();
    traces.release();
    messages.release();
  }

  TSurExceptionHote echec;
  int resultat = 0;
  {
    ks::Detenu<ks::TServeurConnexionHttp> serveur = ks::NouveauDetenu<ks::TServeurConnexionHttp>(
        QStringLiteral("http://127.0.0.1:%1/ks/administration/serveur/").arg(port), nullptr, false, aiguilleur.get(),
        &compresseurs, &journaux);
    serveur->SetRacine(QStringLiteral("/ks/administration/serveur"));
    serveur->SetPolitiqueConnexion(politique);
    serveur->SetReglages(ks::LireReglagesServeurHttp());
    serveur->SurException().Ajouter(ks::Methode<&TSurExceptionHote::SurException>(&echec));
    serveur->SetServiceActif(true);
    if (serveur->PortEcoute() != 0) {
      std::printf("HoteHttpEssai: HTTP %u\n", unsigned(serveur->PortEcoute()));
      std::fflush(stdout);
    }
    QSocketNotifier arret(tubeArretHote[0], QSocketNotifier::Read);
    QObject::connect(&arret, &QSocketNotifier::activated, [] {
      char tampon[16];
      while (read(tubeArretHote[0], tampon, sizeof tampon) > 0) {
      }
      ks::TBouclePrincipale::Terminer();
    });
    ks::TBouclePrincipale::Executer();
    if (!echec.Message.isEmpty()) {
      std::fprintf(stderr, "HoteHttpEssai: %s\n", qPrintable(echec.Message));
      resultat = 1;
    }
    serveur->SetServiceActif(false);
  }
  return resultat;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication qtApplication(argc, argv);
  if (!InstallerSignauxArretHote()) {
    std::perror("HoteHttpEssai: signaux d'arrêt");
    return 1;
  }
  int resultat = 1;
  try {
    ks::InitialiserHttp();
    resultat = Servir();
  } catch (const ks::Exception& e) {
    std::fprintf(stderr, "HoteHttpEssai: %s\n", e.what());
  }
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserHttp();
  return resultat;
}
