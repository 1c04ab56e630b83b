/*
 * Runs the console as a whole: the fixture builds one on temporary journals and fake settings,
 * translations and login check, and the tests start it and send raw HTTP requests to its socket. A
 * test calls Creer first, then EnregistrerParametres, then sets Administrable, since Start listens
 * only when it finds settings that allow it. Stops reported by the console are gathered in Arrets,
 * and the trace files are read back from the temporary folder.
 */
#include "http/console/AdministrationHttpServeurKS.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/OptionsWrapper.h"
#include "core/diagnostics/CustomJournal.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/options/OptionsLibrairies.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/testing/ClientHttpEssai.h"
#include "http/traduction/GestionnaireTraductionHttp.h"
#include "http/webfiles/DeclarationFichiersHttp.h"
#include "http/webfiles/UtilitairesFichiersWeb.h"

namespace ks {
namespace {

// Has to equal the base path of the committed WSDL, whose addresses are compared with it below.
constexpr char cRacineConsole[] = "/ks/administration/serveur";

// Settings held in plain public fields, so that a test can change them between two calls of Start.
// They begin with no port and the console not administrable.
class TParametresWebAdminEssai : public TObjetInterfacable, public virtual IGestionParametresServiceWebAdmin {
  KS_CLASSE(TParametresWebAdminEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionParametresServiceWebAdmin)
 public:
  // The object is a member of the fixture and lives exactly as long as it does, unlike
  // TEtatServeurEssai in the services' tests, which passes true and is held by a Ptr.
  TParametresWebAdminEssai() : TObjetInterfacable(false) {}
  QString GetPortTcp() override { return PortTcp; }
  void SetPortTcp(const QString& AValeur) override { PortTcp = AValeur; }
  bool GetAdministrable() override { return Administrable; }
  void SetAdministrable(bool AValeur) override { Administrable = AValeur; }
  uint32_t GetDelaiInactiviteMs() override { return DelaiInactiviteMs; }
  QString PortTcp;
  bool Administrable = false;
  uint32_t DelaiInactiviteMs = 60000;
};

// Translations reduced to space 0 and one text; ConstruirePage ignores the space it is given and
// adds the same entry.
class TTraductionsConsoleEssai : public TGestionnaireTraductionHttp {
  KS_CLASSE(TTraductionsConsoleEssai, TGestionnaireTraductionHttp)
 public:
  TTraductionsConsoleEssai() : TGestionnaireTraductionHttp({}) {}

 protected:
  bool EspaceTraduit(uint8_t AEspace) override { return AEspace == 0; }
  void ConstruirePage(uint8_t) override { Ajouter(QStringLiteral("connexion.SeConnecter"), QStringLiteral("Se connecter")); }
};

class TVerificationConsoleEssai : public IVerificationLoginConsole {
 public:
  // Both values must match exactly, case included; "admin" with "faux" is refused.
  bool LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) override {
    return ALogin == QStringLiteral("admin") && AMotDePasse == QStringLiteral("secret");
  }
};

class ConsoleServeurKS : public ::testing::Test {
 protected:
  void SetUp() override {
    // These options are global to the process: the copy taken here is put back by TearDown, so
    // that the change does not reach other tests.
    FOptionsWeb = OptionsCommunProduitsFichiersInternet;
    OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
  }
  void TearDown() override {
    // Arrets is declared after Console and would be destroyed before it. Freeing the console here
    // ends it while the list its stop journal writes to, and the registered settings, still exist.
    // A test that has already freed it loses nothing: reset on an empty pointer does nothing.
    Console.reset();
    if (ParametresEnregistres)
      TSingletonDictionnaireExtensions::SupprimerExtension(IGestionParametresServiceWebAdmin::IID);
    OptionsCommunProduitsFichiersInternet = FOptionsWeb;
  }
  void EnregistrerParametres() {
    // The dictionary receives the address of a fixture member, through the interface it is
    // registered under. TearDown must remove the entry before that member dies, and
    // ParametresEnregistres tells it whether there is one.
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionParametresServiceWebAdmin::IID,
                                                       static_cast<IGestionParametresServiceWebAdmin*>(&Parametres));
    ParametresEnregistres = true;
  }
  void Creer(const QString& AMain = QStringLiteral("Essai\\declaration\\main.xml"),
             const QString& AInstance = QStringLiteral("ESSAI")) {
    // Each test has its own fixture and so its own temporary folder: the trace files read back
    // later come from that test alone.
    const QString journaux = Temp.path() + QStringLiteral("/Journaux/Console/");
    // The console receives the address of Verification, which stays owned by the fixture.
    Console = TAdministrationADistanceHttp::Creer<TAdministrationHttpServeurKS>(
        QString::fromLatin1(cRacineConsole),
        TDeclarationFichiersInternet::Creer<TDeclarationFichiersConsole>(AMain, QString(), AInstance),
        std::make_unique<TTraductionsConsoleEssai>(), QStringLiteral("WsdlAdminServeurKS"),
        QStringLiteral("AdminServeur.wsdl"), journaux + QStringLiteral("Evenements/.log"),
        journaux + QStringLiteral("Traces/.txt"), journaux + QStringLiteral("TracesICS/.txt"), &Verification);
    // Title and message are joined as "title | message", the form the assertions on Arrets rely
    // on.
    Console->SetJournalArret([this](const QString& ATitre, const QString& AMessage) {
      Arrets << ATitre + QStringLiteral(" | ") + AMessage;
    });
  }
  // Sends one request to the port the console listens on, AUrl being relative to its base path:
  // "/index.html" asks for "/ks/administration/serveur/index.html". AEntetes holds whole header
  // lines, each ended by CR LF, because Content-Length follows it directly. The Host is a made-up
  // name, which lets a test recognise it in the answer.
  test::TReponseHttpEssai Requete(const QByteArray& AVerbe, const QByteArray& AUrl, const QByteArray& AEntetes = {},
                                  const QByteArray& ACorps = {}) {
    return test::RequeteHttpEssai(Console->PortEcoute(),
                                  AVerbe + ' ' + cRacineConsole + AUrl + " HTTP/1.1\r\nHost: essai:81\r\n" + AEntetes +
                                      "Content-Length: " + QByteArray::number(ACorps.size()) + "\r\n\r\n" + ACorps);
  }
  // A port the system gave and took back.
  static uint16_t PortLibre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, the structure asks for port 0, for which bind picks a free port; getsockname then
    // reads the number chosen. Both port and address are in network byte order, hence htonl and
    // ntohs.
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &longueur);
    close(s);
    return ntohs(adresse.sin_port);
  }

  TypeOptionsCommunProduitsFichiersInternet FOptionsWeb;
  QTemporaryDir Temp;
  TParametresWebAdminEssai Parametres;
  bool ParametresEnregistres = false;
  TVerificationConsoleEssai Verification;
  std::unique_ptr<TAdministrationHttpServeurKS> Console;
  QStringList Arrets;
};

// Start's choices: no settings object or ADMINISTRABLE off leave it silent;
// PORTTCP, when set, is the port; empty, the default.
TEST_F(ConsoleServeurKS, StartSuitLesParametres) {
  // One console serves all the steps: a Start that declines to listen, or a Stop, leaves it able
  // to start again.
  Creer();
  Console->Start(false, QStringLiteral("0"));
  EXPECT_FALSE(Console->EnEcoute()) << "no settings object";

  EnregistrerParametres();
  Console->Start(false, QStringLiteral("0"));
  EXPECT_FALSE(Console->EnEcoute()) << "ADMINISTRABLE off";

  // PortTcp is still empty, so the port passed to Start applies. It is "0", which lets the system
  // choose, and PortEcoute must give the port obtained, not 0.
  Parametres.Administrable = true;
  Console->Start(false, QStringLiteral("0"));
  ASSERT_TRUE(Console->EnEcoute()) << "the default port";
  EXPECT_NE(Console->PortEcoute(), 0);
  Console->Stop();
  EXPECT_FALSE(Console->EnEcoute());

  // A port known in advance is needed here: with one chosen by the system, the test could not tell
  // PORTTCP from the default.
  const uint16_t libre = PortLibre();
  Parametres.PortTcp = QString::number(libre);
  Console->Start(false, QStringLiteral("0"));
  ASSERT_TRUE(Console->EnEcoute());
  EXPECT_EQ(Console->PortEcoute(), libre) << "PORTTCP wins";
  EXPECT_EQ(Console->Sessions()->DelaiInactiviteMs(), 60000u) << "the sessions' idle time";
  // Neither the two starts that stayed silent nor the requested Stop counts as a stop to report.
  EXPECT_TRUE(Arrets.isEmpty()) << Arrets.join(u'\n').toStdString();
}

// A missing or altered declared file: no listening, the stop reported with
// the files' names.
TEST_F(ConsoleServeurKS, UnFichierManquantArreteLaConsole) {
  // The option is global. It is put back right after Start and before the first assertion, because
  // a failed ASSERT leaves the function at once.
  const bool debug = OptionsLibrairies.debug;
  OptionsLibrairies.debug = true;
  Creer(QStringLiteral("EssaiIncorrect\\declaration\\main.xml"), QStringLiteral("ESSAIINCORRECT"));
  EnregistrerParametres();
  Parametres.Administrable = true;
  Console->Start(false, QStringLiteral("0"));
  OptionsLibrairies.debug = debug;
  EXPECT_FALSE(Console->EnEcoute());
  // An ASSERT, since the lines below read Arrets[0], which does not exist in an empty list.
  ASSERT_EQ(Arrets.size(), 1);
  EXPECT_TRUE(Arrets[0].startsWith(QStringLiteral("La console d'administration s'est arretée. | "))) << Arrets[0].toStdString();
  EXPECT_TRUE(Arrets[0].contains(QStringLiteral("Absent.js"))) << Arrets[0].toStdString();
}

// Through the listening socket: the WSDL with the request's host and open;
// a SOAP post, the journal page and the upload closed without a session; a
// wrong password refused; the right one's cookie opens the SOAP posts.
TEST_F(ConsoleServeurKS, LaConsoleServieParSonSocket) {
  Creer();
  EnregistrerParametres();
  Parametres.Administrable = true;
  Console->Start(false, QStringLiteral("0"));
  ASSERT_TRUE(Console->EnEcoute());

  // Sent without a cookie: the WSDL and the index page need no session. The address in the WSDL
  // carries "essai:81", taken from the Host header, although the socket listens on another address
  // and port.
  const test::TReponseHttpEssai wsdl = Requete("GET", "/AdminServeur.wsdl");
  EXPECT_EQ(wsdl.Statut, 200);
  EXPECT_TRUE(wsdl.Corps.contains("location=\"http://essai:81/ks/administration/serveur/EtatServeur\""));
  EXPECT_EQ(Requete("GET", "/index.html").Statut, 200);

  // The action is the port's interface namespace, then "#", then the operation.
  const QByteArray soap = "Content-Type: text/xml; charset=utf-8\r\n"
                          "SOAPAction: \"urn:KSSvcAdminServeur-PortEtatServeur#GetInfosVersion\"\r\n";
  const QByteArray enveloppe =
      "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
      "<n:GetInfosVersion xmlns:n=\"urn:KSSvcAdminServeur-PortEtatServeur\"/></e:Body></e:Envelope>";
  // This same envelope is accepted further down once a cookie goes with it, so the 401 comes from
  // the lack of a session and not from the content.
  EXPECT_EQ(Requete("POST", "/EtatServeur", soap, enveloppe).Statut, 401);
  EXPECT_EQ(Requete("GET", "/log.html").Statut, 401);
  EXPECT_EQ(Requete("POST", "/uploadfichier", "Content-Type: multipart/form-data; boundary=x\r\n", "--x--\r\n").Statut,
            401);

  const QByteArray formulaire = "Content-Type: application/x-www-form-urlencoded\r\n";
  // The login is right and only the password is wrong. The refusal must not hand out a cookie
  // either.
  const test::TReponseHttpEssai refus = Requete("POST", "/connexion", formulaire, "login=admin&motdepasse=faux");
  EXPECT_EQ(refus.Statut, 401);
  EXPECT_FALSE(refus.AEntete("Set-Cookie"));
  const test::TReponseHttpEssai ouverte = Requete("POST", "/connexion", formulaire, "login=admin&motdepasse=secret");
  ASSERT_EQ(ouverte.Statut, 200);
  // Keeps the "name=value" pair that stands before the first semicolon; the attributes after it
  // are for the client and are not sent back.
  const QByteArray cookie = ouverte.Entete("Set-Cookie").split(';').first();
  // The path names no port: the call is directed by its action and body. No factories were set, so
  // the answer is the fault that names PortEtatServeur, and it still travels with status 200.
  const test::TReponseHttpEssai appel =
      Requete("POST", "/n/importe/quoi", soap + "Cookie: " + cookie + "\r\n", enveloppe);
  EXPECT_EQ(appel.Statut, 200);
  EXPECT_TRUE(appel.Corps.contains("PortEtatServeur")) << appel.Corps.constData();

  Console->Stop();
  EXPECT_FALSE(Console->EnEcoute());
  // Freed, the console takes its journals out of the table of journals.
  Console.reset();
  EXPECT_EQ(TTableJournaux::Journal(QStringLiteral("Console_Evenements")), nullptr);
}

// The text trace on: the calls that carry passwords, logins or whole bases
// leave their sizes only, whether the call was read or not (its action, or
// its body, naming it); the others are traced whole.
TEST_F(ConsoleServeurKS, LesAppelsSensiblesNeSontPasTraces) {
  Creer();
  EnregistrerParametres();
  Parametres.Administrable = true;
  Console->Start(false, QStringLiteral("0"));
  ASSERT_TRUE(Console->EnEcoute());
  // The pointer is borrowed from the table of journals and must not be used after the console is
  // freed.
  TCustomJournal* trace = TTableJournaux::Journal(QStringLiteral("Console_Traces"));
  ASSERT_NE(trace, nullptr);
  // Switched on before the login, so that the password in the form is put to the test as well.
  trace->SetActif(true);

  const QByteArray formulaire = "Content-Type: application/x-www-form-urlencoded\r\n";
  const test::TReponseHttpEssai ouverte = Requete("POST", "/connexion", formulaire, "login=admin&motdepasse=secret");
  ASSERT_EQ(ouverte.Statut, 200);
  const QByteArray cookie = "Cookie: " + ouverte.Entete("Set-Cookie").split(';').first() + "\r\n";
  // Builds a call whose operation element is in the port's namespace: "PortEtatServeur" and
  // "GetInfosVersion" give an element GetInfosVersion under
  // "urn:KSSvcAdminServeur-PortEtatServeur". AContenu is inserted as it is, without escaping.
  auto enveloppe = [](const QByteArray& APort, const QByteArray& AOperation, const QByteArray& AContenu) {
    return "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:" + AOperation +
           " xmlns:n=\"urn:KSSvcAdminServeur-" + APort + "\">" + AContenu + "</n:" + AOperation +
           "></e:Body></e:Envelope>";
  };
  struct Cas {
    const char* Nom;
    QByteArray Action;  // the SOAPAction header, none when empty
    QByteArray Corps;
    // Differs in each case, because the trace files are joined and searched as one text; a shared
    // mark would hide which call left it.
    QByteArray Marque;  // what the body carries
    // Whether the mark must be found in the trace.
    bool Trace;
  };
  // The first two calls are well formed and name their operation twice, in action and body. The
  // third cannot be parsed, leaving only the action; the fourth has no action and writes the
  // operation in capitals, so recognising it must ignore case. GetClientsConnectes is sensitive
  // for its answer, so its mark sits in an XML comment. The last call is the control: its mark
  // must appear, which proves that the trace works and that the absence of the others means
  // something.
  const Cas cas[] = {
      {"the SPR password", "urn:KSSvcAdminServeur-PortGestionUtilisateurs#SetMotDePasseSPR",
       enveloppe("PortGestionUtilisateurs", "SetMotDePasseSPR", "<AMotDePasse>Marque-1-SPR</AMotDePasse>"),
       "Marque-1-SPR", false},
      {"a login and its password", "urn:KSSvcAdminServeur-PortParametresConnexionServiceNTClient#SetParametresConnexionServiceNTClient",
       enveloppe("PortParametresConnexionServiceNTClient", "SetParametresConnexionServiceNTClient",
                 "<AParametres><Login>x</Login><MotDePasse>Marque-2-NT</MotDePasse></AParametres>"),
       "Marque-2-NT", false},
      {"unread, named by its action only", "urn:KSSvcAdminServeur-PortGestionUtilisateurs#SetMotDePasseSPR",
       "<pas du XML Marque-3-Illisible", "Marque-3-Illisible", false},
      {"unread, named by its body only (another case)", "",
       "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:SETMOTDEPASSESPR><AMotDePasse>"
       "Marque-4-Corps</e:Body>",
       "Marque-4-Corps", false},
      {"the connected clients' logins", "urn:KSSvcAdminServeur-PortEtatServeur#GetClientsConnectes",
       enveloppe("PortEtatServeur", "GetClientsConnectes", "<!-- Marque-5-Clients -->"), "Marque-5-Clients", false},
      {"an ordinary call", "urn:KSSvcAdminServeur-PortEtatServeur#GetInfosVersion",
       enveloppe("PortEtatServeur", "GetInfosVersion", "<!-- Marque-6-Version -->"), "Marque-6-Version", true},
  };
  for (const Cas& c : cas) {
    QByteArray entetes = "Content-Type: text/xml; charset=utf-8\r\n" + cookie;
    // An empty action means no header at all, not a header with an empty value.
    if (!c.Action.isEmpty()) entetes += "SOAPAction: \"" + c.Action + "\"\r\n";
    // The two bodies that cannot be read are also answered with 200, so the status does not tell
    // them apart.
    EXPECT_EQ(Requete("POST", "/Administration", entetes, c.Corps).Statut, 200) << c.Nom;
  }
  // Tracing ends before the files are read, so that they are read complete.
  trace->SetActif(false);

  QByteArray traces;
  // The journal chooses its file names, so every file of the folder is read and joined.
  for (QDirIterator i(Temp.path() + QStringLiteral("/Journaux/Console/Traces"), QDir::Files); i.hasNext();) {
    QFile f(i.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    traces += f.readAll();
  }
  // Without this, an empty trace would satisfy every check that a mark is absent.
  ASSERT_FALSE(traces.isEmpty());
  EXPECT_FALSE(traces.contains("motdepasse=secret")) << "the console's login";
  // Equality checks both directions: marks 1 to 5 must be absent and mark 6 present.
  for (const Cas& c : cas) EXPECT_EQ(traces.contains(c.Marque), c.Trace) << c.Nom;
}

}  // namespace
}  // namespace ks
