// The antivirus scan over ICAP: the exact bytes of a request; a scripted
// ICAP server on loopback for what a real one does not do on demand (the
// engine's infected answer, an answer split in two, an ICAP 500, garbage, a
// 1 MiB header, silence, a close); a closed port and a name that does not
// resolve; the result's messages and its round trip; then a real ICAP
// antivirus started by the test in a temporary folder (c-icap's virus_scan
// service over clamd, "AVSCAN" as alias, a signature file of the test file,
// no download), scanned directly and through the console's SOAP service,
// whose settings land in the program's store.
#include "programme/AnalyseAntiVirusSse.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FuzzObjetsEnPlace.h"
#include "core/text/Xml.h"
#include "http/soap/RegistreSoap.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/ServiceAntiVirus.h"
#include "programme/ServicesEtatPublication.h"
#include "programme/testing/AppelSoapAdminEssai.h"

namespace ks {
namespace {

// The scan flag has to be set by hand: with it off AnalyserFichierSse returns nil without sending,
// which a test could not tell from a clean file. The dotted address resolves to itself, so no name
// server is involved. APort is set last and appears in the host text unless it is 1344.
TypeParametresSse ParametresLocaux(uint16_t APort) {
  TypeParametresSse p = ParametresSseParDefaut();
  p.FInterrogerServeur = true;
  DefinirServeurSse(p, QStringLiteral("127.0.0.1"));
  p.FPortTcpServeur = APort;
  return p;
}

// A listening socket on loopback; its port.
int Ecoute(uint16_t& APort) {
  // Close-on-exec keeps the descriptor out of the programs this test process starts, which could
  // otherwise hold the port open after the close here.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int un = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  // The zeroed structure leaves sin_port at 0, which asks the kernel for a free port, so tests run
  // at the same time do not collide.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Once listen has succeeded the kernel queues connections by itself, so a client may connect
  // before the server's thread has reached accept.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    // APort is left as the caller had it, 0 in these tests, which is how a failure shows to
    // callers that look only at the port.
    return -1;
  }
  socklen_t taille = sizeof a;
  // Only the kernel knows which port it picked for 0; getsockname reads it back, in network order.
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &taille);
  APort = ntohs(a.sin_port);
  return fd;
}

// One connection served by the script: it reads the whole request (up to
// its last chunk), keeps it, then plays ARepondre on the socket.
class TServeurIcapScripte {
 public:
  // Port is set before the thread starts and before the constructor returns, so the test can build
  // its settings from it at once. The thread uses this object through its captured pointer, so the
  // object must stay in place until the join.
  explicit TServeurIcapScripte(std::function<void(int)> ARepondre) : FRepondre(std::move(ARepondre)) {
    FEcoute = Ecoute(Port);
    FFil = std::thread([this] {
      const int client = ::accept(FEcoute, nullptr, nullptr);
      // A negative descriptor is also what the destructor's shutdown brings about when no client
      // ever came: the thread then ends without playing the script.
      if (client < 0) return;
      QByteArray recu;
      char tampon[4096];
      // The end is looked for in all that was gathered, not in the last block, so a terminator
      // split over two receives is still found. The request is read whole before the answer
      // because closing a socket with unread bytes resets the connection, and the client could
      // lose the answer.
      while (!recu.endsWith("\r\n0\r\n\r\n")) {
        const ssize_t n = ::recv(client, tampon, sizeof tampon, 0);
        // A client that closes early ends the reading; the script is still played, on what came so
        // far.
        if (n <= 0) break;
        recu.append(tampon, n);
      }
      Requete = recu;
      // The script runs on this thread and the socket is closed right after it, so a script that
      // sends nothing gives the client a plain close.
      FRepondre(client);
      ::close(client);
    });
  }
  // The shutdown comes first because on Linux closing a descriptor does not wake a thread blocked
  // in accept on it.
  ~TServeurIcapScripte() {
    ::shutdown(FEcoute, SHUT_RDWR);
    ::close(FEcoute);
    // The join must come before the members go, since the thread uses them, and a std::thread
    // destroyed unjoined ends the process. It waits for the script too: about one more second in
    // the silence case, where the script sleeps 4 s and the client gives up after 3.
    FFil.join();
  }
  // Stays 0 when the listening socket could not be opened.
  uint16_t Port = 0;
  QByteArray Requete;

 private:
  std::function<void(int)> FRepondre;
  int FEcoute = -1;
  std::thread FFil;
};

// The client stops reading at its size limit and closes, so a long send can meet a closed
// connection; without MSG_NOSIGNAL the signal raised then would end the whole test process. The
// number of bytes sent is not looked at, for the same reason.
void Envoyer(int AFd, const QByteArray& AOctets) { ::send(AFd, AOctets.constData(), size_t(AOctets.size()), MSG_NOSIGNAL); }

// There are two blank lines here, one ending the ICAP header and one ending the HTTP header
// wrapped in it: the reading must stop at the first. Threat= is neither at the start of its line
// nor alone on it, so it has to be found among the other items and cut at its ";".
const QByteArray cReponseMoteur =
    "ICAP/1.0 200 OK\r\nISTag: \"1\"\r\nX-Violations-Found: 1\r\nX-Infection-Found: Type=0; Resolution=2; "
    "Threat=EICAR Test String;\r\nEncapsulated: res-hdr=0, null-body=20\r\n\r\nHTTP/1.1 403 Forbidden\r\n\r\n";

}  // namespace

TEST(AnalyseAntiVirusSse, LesOctetsDeLaRequete) {
  const TypeParametresSse p = ParametresLocaux(2345);
  const QByteArray requete = RequeteSse(FichierTestEicar(), QStringLiteral("eicar.com"), p);
  // The offsets count bytes from the start of the encapsulated parts. The request header "GET
  // eicar.com HTTP/1.1" is 22 bytes, 26 with its two line ends, so the response header starts at
  // 26; that one is 17 + 28 + 2 = 47 bytes, so the body starts at 26 + 47 = 73. The chunk size is
  // hexadecimal: 44 is 68 bytes.
  EXPECT_TRUE(requete.startsWith("RESPMOD icap://127.0.0.1:2345/AVSCAN?action=scan ICAP/1.0\r\nHost: 127.0.0.1:2345\r\n"
                                 "User-Agent: C_ParametresSseParDefaut\r\nAllow: 204\r\nConnection: close\r\n"
                                 "Encapsulated: req-hdr=0, res-hdr=26, res-body=73\r\n\r\nGET eicar.com HTTP/1.1\r\n\r\n"
                                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n44\r\n"))
      << requete.constData();
  // The line end after the content closes its chunk, then a chunk of size 0 and an empty line
  // close the body. The scripted server waits for this same ending.
  EXPECT_TRUE(requete.endsWith(FichierTestEicar() + "\r\n0\r\n\r\n"));
  // One wrong byte in the test file would make every later detection fail for a misleading reason;
  // the digest shows it here.
  EXPECT_EQ(QCryptographicHash::hash(FichierTestEicar(), QCryptographicHash::Md5).toHex(),
            QByteArray("44d88612fea8a8f36de82e1278abb02f"));

  // The accented letter is two bytes in UTF-8 but one character, so it gives a single "?". In the
  // last name the carriage return and the line feed give one "?" each, and the would-be header
  // stays on the request line.
  const struct {
    const char* Nom;
    const char* Requete;
  } noms[] = {{"a b \xc3\xa9.txt", "a_b_?.txt"}, {"", "/"}, {"x\r\nHost: ailleurs", "x??Host:_ailleurs"}};
  for (const auto& n : noms) EXPECT_EQ(NomRequeteSse(QString::fromUtf8(n.Nom)), QByteArray(n.Requete)) << n.Nom;

  // On the ICAP port, the address alone.
  const QByteArray surDefaut = RequeteSse("x", QStringLiteral("x"), ParametresLocaux(1344));
  EXPECT_TRUE(surDefaut.startsWith("RESPMOD icap://127.0.0.1/AVSCAN?action=scan ICAP/1.0\r\nHost: 127.0.0.1\r\n"));
  TypeParametresSse nomme = ParametresLocaux(1344);
  nomme.FNomServeur = QStringLiteral("antivirus");
  EXPECT_EQ(LibelleServeurSse(nomme), QStringLiteral("antivirus (127.0.0.1)"));
  nomme.FNomServeur = QStringLiteral("127.0.0.1");
  EXPECT_EQ(LibelleServeurSse(nomme), QStringLiteral("127.0.0.1"));
  nomme.FNomServeur.clear();
  EXPECT_EQ(LibelleServeurSse(nomme), QStringLiteral("127.0.0.1"));

  // Not asked: nothing sent.
  EXPECT_EQ(AnalyserFichierSse("x", QStringLiteral("x"), ParametresSseParDefaut()), nullptr);
  // The self-test has to look at the flag before scanning: the scan's nil would otherwise read as
  // a clean file, for which it raises.
  EXPECT_NO_THROW(TesterServeurSse(ParametresSseParDefaut()));
}

// The scripted server's answers: each gives its result, within the time-outs.
TEST(AnalyseAntiVirusSse, LesReponsesDUnServeurScripte) {
  // The blank line comes far beyond the receipt limit, 16 KiB here since the request is short, so
  // the answer is judged on a cut header. The table's script holds a reference to this array,
  // which must therefore outlive it.
  const QByteArray grand = "ICAP/1.0 200 OK\r\nX: " + QByteArray(1024 * 1024, 'a') + "\r\n\r\n";
  // When Propre is true the expected result is nil and the fields after it are not looked at. An
  // empty Reponse means that the start of the answer is not checked.
  const struct {
    const char* Cas;
    std::function<void(int)> Repondre;
    bool Propre;
    TypeNatureResultatSse Nature;
    const char* Virus;
    const char* Reponse;  // the start of Reponse
  } cas[] = {
      {"clean", [](int fd) { Envoyer(fd, "ICAP/1.0 204 No modifications\r\nISTag: \"1\"\r\n\r\n"); }, true, {}, "", ""},
      {"the engine's infected answer", [](int fd) { Envoyer(fd, cReponseMoteur); }, false,
       TypeNatureResultatSse::sseInfecte, "EICAR Test String", "ICAP/1.0 200 OK\r\nISTag"},
      {"split in two",
       [](int fd) {
         // The cut at 30 falls just after the 17 bytes of the status line, the 12 of ISTag and one
         // letter of the next line. The status is already readable but the virus name is not, so a
         // client that judged at once would lose it.
         Envoyer(fd, cReponseMoteur.left(30));
         // The pause makes the halves arrive in separate receives, and 300 ms stays well within
         // the 3000 ms of the receipt.
         QThread::msleep(300);
         Envoyer(fd, cReponseMoteur.mid(30));
       },
       false, TypeNatureResultatSse::sseInfecte, "EICAR Test String", "ICAP/1.0 200 OK"},
      {"clean, split", [](int fd) {
         // The cut falls inside the status code: judged early, this would match neither 204 nor
         // 200 and give an answer not understood.
         Envoyer(fd, "ICAP/1.0 2");
         QThread::msleep(300);
         Envoyer(fd, "04 Unmodified\r\n\r\n");
       }, true, {}, "", ""},
      {"ICAP 500", [](int fd) { Envoyer(fd, "ICAP/1.0 500 Server error\r\nISTag: \"1\"\r\n\r\n"); }, false,
       TypeNatureResultatSse::sseEchecAnalyseReponse, "", "ICAP/1.0 500 Server error\r\nISTag: \"1\""},
      {"garbage then close", [](int fd) { Envoyer(fd, QByteArray("\x00\xff\x01garbage", 10)); }, false,
       TypeNatureResultatSse::sseEchecAnalyseReponse, "", ""},
      {"200 without Threat", [](int fd) { Envoyer(fd, "ICAP/1.0 200 OK\r\n\r\n"); }, false,
       TypeNatureResultatSse::sseInfecte, "", "ICAP/1.0 200 OK"},
      {"1 MiB header", [&grand](int fd) { Envoyer(fd, grand); }, false, TypeNatureResultatSse::sseInfecte, "",
       "ICAP/1.0 200 OK\r\nX: aaaa"},
      {"nothing, closed", [](int) {}, false, TypeNatureResultatSse::sseEchecReception, "", ""},
      {"silence", [](int) { QThread::msleep(4000); }, false, TypeNatureResultatSse::sseEchecReception, "", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // A new server for each case, since one serves a single connection.
    TServeurIcapScripte serveur(c.Repondre);
    ASSERT_NE(serveur.Port, 0);
    QElapsedTimer montre;
    montre.start();
    const Ptr<IResultatSse> r = AnalyserFichierSse(FichierTestEicar(), QStringLiteral("eicar.com"),
                                                   ParametresLocaux(serveur.Port));
    // One time-out of 3000 ms and a second of margin. The silent server sleeps the full 4000 ms,
    // so a client that waited for its close instead of timing out would go past this bound. The
    // time is read before the server's destructor waits for its thread.
    EXPECT_LT(montre.elapsed(), cDelaiSseMs + 1000);
    EXPECT_EQ(r == nullptr, c.Propre);
    // The check above does not stop the test, so this also keeps an unexpected nil from being
    // dereferenced below.
    if (!r) continue;
    EXPECT_EQ(r->GetNature(), c.Nature);
    EXPECT_EQ(r->GetNomVirus(), QString::fromUtf8(c.Virus));
    if (*c.Reponse) {
      EXPECT_TRUE(r->GetReponse().startsWith(QString::fromUtf8(c.Reponse)));
    }
    // Holds for the engine's answer only if neither the blank line nor the HTTP part after it is
    // kept.
    EXPECT_FALSE(r->GetReponse().contains(QStringLiteral("\r\n\r\n")));
    EXPECT_LE(r->GetReponse().size(), 16 * 1024);
    EXPECT_EQ(r->GetNomFichier(), QStringLiteral("eicar.com"));
    EXPECT_TRUE(r->EstErreur());
  }
}

TEST(AnalyseAntiVirusSse, PortFermeEtNomInconnu) {
  // Opening a listening socket and closing it at once gives a port on which nothing listens any
  // more, so the connection is refused immediately instead of timing out.
  uint16_t port = 0;
  ::close(Ecoute(port));
  const Ptr<IResultatSse> ferme = AnalyserFichierSse("x", QStringLiteral("x"), ParametresLocaux(port));
  ASSERT_NE(ferme, nullptr);
  EXPECT_EQ(ferme->GetNature(), TypeNatureResultatSse::sseEchecConnexion);
  EXPECT_EQ(ferme->GetCodeErreur(), ECONNREFUSED);
  EXPECT_TRUE(ferme->EstAnnulation());
  EXPECT_EQ(ferme->GetMessage(), QStringLiteral("La connexion au serveur Symantec Scan Engine 127.0.0.1 (127.0.0.1:%1) a échoué (%2).")
                                     .arg(port)
                                     .arg(ECONNREFUSED));
  // A failure to communicate is a cancellation, so the self-test raises it as EResultatAnnulation,
  // with the text the scan's own result gives.
  try {
    TesterServeurSse(ParametresLocaux(port));
    ADD_FAILURE() << "a failed self-test raises";
  } catch (const EResultatAnnulation& e) {
    EXPECT_EQ(e.Message(), ferme->GetMessage());
  }

  // The .invalid domain is reserved and never resolves, so the address stays the default one. The
  // name is kept all the same, and the result can show the user what was typed.
  TypeParametresSse inconnu = ParametresSseParDefaut();
  inconnu.FInterrogerServeur = true;
  DefinirServeurSse(inconnu, QStringLiteral("nom-qui-ne-se-resout-pas.invalid"));
  EXPECT_EQ(AdresseIpSse(inconnu), QStringLiteral("0.0.0.0"));
  const Ptr<IResultatSse> r = AnalyserFichierSse("x", QStringLiteral("x"), inconnu);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetNature(), TypeNatureResultatSse::sseEchecConnexion);
  EXPECT_EQ(r->GetNomServeur(), QStringLiteral("nom-qui-ne-se-resout-pas.invalid (0.0.0.0)"));
}

TEST(AnalyseAntiVirusSse, LesMessagesEtLAllerRetour) {
  // All the fields are filled at once, so each message shows that it takes only those its nature
  // calls for.
  Ptr<TResultatSse> r = Nouveau<TResultatSse>();
  r->SetNomServeur(QStringLiteral("sse (10.0.0.1)"));
  r->SetNomFichier(QStringLiteral("a.doc"));
  r->SetNomVirus(QStringLiteral("W32.Essai"));
  r->SetCodeErreur(110);
  r->SetReponse(QStringLiteral("ICAP/1.0 500 x"));
  const struct {
    TypeNatureResultatSse Nature;
    const char* Message;
    bool Annulation;
  } cas[] = {
      {TypeNatureResultatSse::sseInfecte, "Le fichier \"a.doc\" est infecté par le virus \"W32.Essai\".", false},
      {TypeNatureResultatSse::sseEchecConnexion, "La connexion au serveur Symantec Scan Engine sse (10.0.0.1) a échoué (110).", true},
      {TypeNatureResultatSse::sseEchecEnvoi,
       "Les données n'ont pas pu être envoyées au serveur Symantec Scan Engine sse (10.0.0.1) (110).", true},
      {TypeNatureResultatSse::sseEchecReception,
       "Le serveur Symantec Scan Engine sse (10.0.0.1) n'a pas répondu ou la réponse est incomplète (110).", true},
      {TypeNatureResultatSse::sseEchecAnalyseReponse,
       "Le serveur Symantec Scan Engine sse (10.0.0.1) a répondu ceci :\r\nICAP/1.0 500 x", false},
  };
  for (const auto& c : cas) {
    r->SetNature(c.Nature);
    EXPECT_EQ(r->GetMessage(), QString::fromUtf8(c.Message));
    EXPECT_EQ(r->EstAnnulation(), c.Annulation);
    EXPECT_TRUE(r->EstErreur());
    // Comparing messages covers the fields between them: the infected case shows the file and the
    // virus, the communication failures the server and the error code, the last case the answer.
    const QByteArray octets = fuzz::EcrireObjetEnPlace(r.get());
    Ptr<TResultatSse> lu = Nouveau<TResultatSse>();
    ASSERT_TRUE(fuzz::LireObjetEnPlace(lu.get(), octets));
    EXPECT_EQ(lu->GetMessage(), r->GetMessage());
    EXPECT_EQ(lu->GetNature(), c.Nature);
  }
  // An unknown nature has no message, and is refused when read.
  r->SetNature(TypeNatureResultatSse(9));
  // The known natures go from 0 to 4. The enumeration is stored as a byte, so it can hold 9;
  // writing lets it through and the refusal comes on reading.
  EXPECT_EQ(r->GetMessage(), QString());
  Ptr<TResultatSse> lu = Nouveau<TResultatSse>();
  EXPECT_FALSE(fuzz::LireObjetEnPlace(lu.get(), fuzz::EcrireObjetEnPlace(r.get())));
}

namespace {

// c-icap's antivirus service over clamd, in a temporary folder, on a free
// loopback port; a signature file of the test file.
class TAntiVirusIcapReel {
 public:
  // Nothing is raised: the reason for a failed start is left in Manque and the constructor returns
  // early. The order matters, with the configuration files first, then clamd, then c-icap, which
  // is pointed at clamd's socket.
  TAntiVirusIcapReel() {
    // /usr/sbin is given because it is often missing from an ordinary user's PATH; with a list,
    // findExecutable looks only there.
    const QString clamd = QStandardPaths::findExecutable(QStringLiteral("clamd"), {QStringLiteral("/usr/sbin")});
    const QString cicap = QStandardPaths::findExecutable(QStringLiteral("c-icap"));
    const QString modules = QStringLiteral("/usr/lib/x86_64-linux-gnu/c_icap");
    if (clamd.isEmpty() || cicap.isEmpty() || !QFile::exists(modules + QStringLiteral("/virus_scan.so"))) {
      Manque = QStringLiteral("clamd, c-icap or its virus_scan module missing (scripts/debian-packages.txt)");
      return;
    }
    const QString d = FDossier.path();
    QDir().mkpath(d + QStringLiteral("/db"));
    const QByteArray eicar = FichierTestEicar();
    // A ClamAV hash signature is the MD5, the file size and the name, parted by colons. The size
    // must be the test file's 68 bytes, or the signature does not match.
    Ecrire(d + QStringLiteral("/db/essai.hdb"),
           QCryptographicHash::hash(eicar, QCryptographicHash::Md5).toHex() + ":68:EICAR Test String\n");
    // Foreground keeps clamd a direct child of the test; as a daemon it would leave the QProcess
    // behind and the destructor could not stop it.
    Ecrire(d + QStringLiteral("/clamd.conf"), ("LocalSocket " + d + "/clamd.sock\nDatabaseDirectory " + d +
                                               "/db\nForeground yes\nLogFile " + d + "/clamd.log\nTemporaryDirectory " +
                                               d + "\n").toUtf8());
    // c-icap needs the port number in its configuration, so a free one is found beforehand and
    // released just before use.
    uint16_t port = 0;
    ::close(Ecoute(port));
    Port = port;
    // The AVSCAN alias must be the service name that RequeteSse puts in its address. allow204=on
    // lets the service answer 204 for a clean file, the one status read as clean; a 200 would be
    // read as an infection.
    Ecrire(d + QStringLiteral("/c-icap.conf"),
           ("PidFile " + d + "/c-icap.pid\nCommandsSocket " + d + "/c-icap.ctl\nPort 127.0.0.1:" + QString::number(port) +
            "\nStartServers 1\nMaxServers 1\nMinSpareThreads 1\nMaxSpareThreads 4\nThreadsPerChild 4\nTmpDir " + d +
            "\nServerLog " + d + "/server.log\nAccessLog " + d + "/access.log\nModulesDir " + modules +
            "\nServicesDir " + modules +
            "\nTemplateDir /usr/share/c_icap/templates/\nLoadMagicFile /etc/c-icap/c-icap.magic\n"
            "Module common clamd_mod.so\nclamd_mod.ClamdSocket " + d +
            "/clamd.sock\nService antivirus_module virus_scan.so\n"
            "ServiceAlias AVSCAN virus_scan?allow204=on&sizelimit=off&mode=simple\n"
            "virus_scan.ScanFileTypes TEXT DATA EXECUTABLE ARCHIVE GIF JPEG MSOFFICE\n"
            "virus_scan.DefaultEngine clamd\n")
               .toUtf8());
    // Merged channels put error output in what readAll returns, so Manque tells why a program did
    // not start.
    FClamd.setProcessChannelMode(QProcess::MergedChannels);
    FClamd.start(clamd, {QStringLiteral("-c"), d + QStringLiteral("/clamd.conf")});
    // The socket file is the sign that clamd is up, and c-icap is started only after it.
    if (!Attendre([&] { return QFile::exists(d + QStringLiteral("/clamd.sock")); })) {
      Manque = QStringLiteral("clamd did not start: ") + QString::fromUtf8(FClamd.readAll());
      return;
    }
    FIcap.setProcessChannelMode(QProcess::MergedChannels);
    // -N keeps c-icap from becoming a daemon, so it too can be stopped through its QProcess.
    FIcap.start(cicap, {QStringLiteral("-N"), QStringLiteral("-f"), d + QStringLiteral("/c-icap.conf")});
    if (!Attendre([&] { return Joignable(); })) Manque = QStringLiteral("c-icap did not listen: ") + QString::fromUtf8(FIcap.readAll());
  }
  ~TAntiVirusIcapReel() {
    // c-icap goes first because it depends on clamd. Each is asked to end, then killed if it is
    // still there after 5 s.
    for (QProcess* p : {&FIcap, &FClamd}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(2000);
      }
    }
  }
  // Empty when both servers are up; to be checked before Port is used.
  QString Manque;
  uint16_t Port = 0;

 private:
  static void Ecrire(const QString& AChemin, const QByteArray& AOctets) {
    QFile f(AChemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(AOctets);
  }
  static bool Attendre(const std::function<bool()>& APret) {
    // 300 tries 100 ms apart, so 30 s at most for each program.
    for (int i = 0; i < 300; ++i) {
      if (APret()) return true;
      QThread::msleep(100);
    }
    return false;
  }
  bool Joignable() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(Port);
    // Only an accepted connection proves that c-icap listens. No request is sent on it.
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }
  // Declared before the processes so that it is destroyed after them: the folder is removed once
  // nothing writes to it.
  QTemporaryDir FDossier;
  QProcess FClamd;
  QProcess FIcap;
};

// A store of the settings in memory, or a program store in a folder.
class TStoreEssaiSse : public TObjetInterfacable, public virtual IStockageParametresSse {
  KS_CLASSE(TStoreEssaiSse, TObjetInterfacable)
  KS_INTERFACES(IStockageParametresSse)
 public:
  // The test declares the store as a local variable, whose life ends with its scope and not with
  // its last reference.
  TStoreEssaiSse() : TObjetInterfacable(false) {}
  TypeParametresSse LireParametres() override { return Parametres; }
  void EcrireParametres(const TypeParametresSse& A) override {
    Parametres = A;
    // The count shows that a refused change wrote nothing, which the values alone could not if the
    // same ones were written again.
    ++Ecritures;
  }
  TypeParametresSse Parametres;
  int Ecritures = 0;
};

}  // namespace

TEST(AnalyseAntiVirusSse, UnAntiVirusIcapReel) {
  TAntiVirusIcapReel antivirus;
  // A missing program fails the test instead of skipping it, and the test ends here.
  if (!antivirus.Manque.isEmpty()) GTEST_FAIL() << antivirus.Manque.toStdString();
  const TypeParametresSse p = ParametresLocaux(antivirus.Port);
  // The blanks and accented characters of the name also check that a real server accepts the
  // request line once they are replaced.
  EXPECT_EQ(AnalyserFichierSse("bonjour tout le monde", QStringLiteral("a b \xc3\xa9.txt"), p), nullptr) << "clean";
  const Ptr<IResultatSse> r = AnalyserFichierSse(FichierTestEicar(), QStringLiteral("eicar.com"), p);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetNature(), TypeNatureResultatSse::sseInfecte) << r->GetReponse().toStdString();
  EXPECT_TRUE(r->GetReponse().startsWith(QStringLiteral("ICAP/1.0 200 "))) << r->GetReponse().toStdString();
  // The mark is added by ClamAV because the signature comes from a local file; the self-test below
  // must therefore accept the name with it.
  EXPECT_EQ(r->GetNomVirus(), QStringLiteral("EICAR Test String.UNOFFICIAL"));
  EXPECT_NO_THROW(TesterServeurSse(p));

  // Through the console's service: no store, a fault; a store, the settings
  // written once the self-test passed; a closed port, a fault and nothing written.
  TRegistreSoap registre(QString::fromLatin1(cEspaceTypesAdminServeur));
  EnregistrerServicesSoapAdminServeur(registre, FabriqueServiceAdminServeur);
  // Only the port changes between calls, so a fault comes from the server or from the store and
  // not from the other arguments.
  const auto definir = [&](uint16_t APort) {
    return essai::AppelerPortAdminServeur(registre, "PortAntiVirus", "DefinirParametresSse",
                                          "<AInterrogerServeur>true</AInterrogerServeur><ANomServeur>127.0.0.1"
                                          "</ANomServeur><APortIp>" + QByteArray::number(APort) + "</APortIp>");
  };
  // The antivirus itself answers here, so the fault can only come from the lack of a store. The
  // searched text stops before the accented letter of the message.
  EXPECT_TRUE(definir(antivirus.Port).contains("Extension non recens")) << "no store";
  TStoreEssaiSse store;
  // To be declared after the call above, which needs no store, and after the store it points to,
  // which must outlive it.
  test::TExtensionEssai<IStockageParametresSse> recense{&store};
  const QByteArray reponse = definir(antivirus.Port);
  EXPECT_TRUE(reponse.contains("DefinirParametresSseResponse")) << reponse.constData();
  EXPECT_EQ(store.Ecritures, 1);
  EXPECT_TRUE(store.Parametres.FInterrogerServeur);
  EXPECT_EQ(AdresseIpSse(store.Parametres), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(store.Parametres.FPortTcpServeur, antivirus.Port);
  uint16_t ferme = 0;
  ::close(Ecoute(ferme));
  EXPECT_TRUE(definir(ferme).contains("a échoué")) << "a failed self-test is a fault";
  // Still 1: the settings of the working server stay in place when the new ones fail their
  // self-test.
  EXPECT_EQ(store.Ecritures, 1);
}

// The settings in the program's store: written whole, read back by another
// store of the same file; a missing or unreadable element gives its default.
TEST(AnalyseAntiVirusSse, LesParametresDansLeStoreDuProgramme) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  TypeParametresSse p = ParametresLocaux(2345);
  // The name is changed after the address was set, so the two differ and show below that each is
  // stored on its own.
  p.FNomServeur = QStringLiteral("antivirus");
  {
    // The first store lives only in this block, so the later reads depend on what reached the
    // file. The file does not exist yet, so the first reads give the defaults.
    Ptr<IPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    Ptr<TStockageParametresSseProgramme> stockage = Nouveau<TStockageParametresSseProgramme>(store.get());
    EXPECT_FALSE(stockage->LireParametres().FInterrogerServeur);
    EXPECT_EQ(stockage->LireParametres().FPortTcpServeur, 1344);
    stockage->EcrireParametres(p);
  }
  Ptr<IPersistanceParametresApplicatif> relu = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  Ptr<TStockageParametresSseProgramme> stockage = Nouveau<TStockageParametresSseProgramme>(relu.get());
  const TypeParametresSse lu = stockage->LireParametres();
  EXPECT_TRUE(lu.FInterrogerServeur);
  EXPECT_EQ(lu.FNomServeur, QStringLiteral("antivirus"));
  // The address comes from the file: "antivirus" was never resolved in this test.
  EXPECT_EQ(AdresseIpSse(lu), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(lu.FPortTcpServeur, 2345);
  EXPECT_EQ(lu.FTypeDeClient, QStringLiteral("C_ParametresSseParDefaut"));
  // The nodes are changed in the store's live tree and the next LireParametres sees it, so the
  // settings are read from the tree at each call, not kept from the first.
  TNoeudXml section = relu->GetRacine().PremierElementEnfant(QStringLiteral("PARAMETRESSSE"));
  // 70000 is over the 65535 a port can hold. Cut to 16 bits it would become 4464, a plausible but
  // wrong port; the default 1344 is expected instead.
  section.PremierElementEnfant(QStringLiteral("PORT")).SetTexte(QStringLiteral("70000"));
  section.PremierElementEnfant(QStringLiteral("ADRESSE")).SetTexte(QStringLiteral("pas une adresse"));
  EXPECT_EQ(stockage->LireParametres().FPortTcpServeur, 1344);
  EXPECT_EQ(AdresseIpSse(stockage->LireParametres()), QStringLiteral("0.0.0.0"));
}

}  // namespace ks
