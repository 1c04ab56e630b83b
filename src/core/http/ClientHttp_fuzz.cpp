// Fuzz target of an HTTP answer as the client reads it: any bytes a server
// sends back, read by a request that checks the answer's version. The
// request fails with its code, or raises the broken-proxy text only for an
// HTTP/1.0 "407" asking for NTLM, or reads an answer whose header texts are
// never above 500 characters and whose body stays within the request's limit.
//
// The bytes are served on loopback by a server that is also the session's
// proxy, so that whatever a redirection names goes to it too, never out.
#include <QByteArray>
#include <QString>
#include <map>

#include "core/http/ClientHttp.h"
#include "core/http/SessionHttp.h"
#include "core/testing/Fuzz.h"
#include "core/testing/ServeurHttpTest.h"

namespace {

constexpr char cCibleFuzz[] = "http://fuzz.invalid:8080/reponse";
constexpr qint64 cTailleMaxFuzz = 65536;

}  // namespace

KS_FUZZ(ClientHttp) {
  using namespace ks;
  test::TServeurHttpTestChemins serveur(
      std::map<QByteArray, QByteArray>{{QByteArray(cCibleFuzz), fuzz::Octets(Donnees, Taille)}});
  if (!serveur.Port()) return;
  TSessionHttpSynchrone session;
  session.AppliquerProxy({cAccesProxyNomme, QStringLiteral("127.0.0.1:%1").arg(serveur.Port()), {}});
  TClientHttp client(nullptr, QStringLiteral("fuzz.invalid"), 8080, &session);
  TRequeteHttp requete(&client, QStringLiteral("GET"), QStringLiteral("/reponse"), false, false,
                       QStringLiteral("HTTP/1.1"));
  requete.AffecterTimeOuts(0, 2000, 2000, 2000);
  requete.DefinirTailleMaxReponse(cTailleMaxFuzz);
  try {
    requete.Executer({}, {}, true);
  } catch (const EExceptionWinhttp&) {
    return;
  } catch (const Exception& E) {
    KS_FUZZ_VERIFIER(E.Message().startsWith(QStringLiteral("L'authentification Windows a échoué")));
    KS_FUZZ_VERIFIER(requete.StatutReponse() == QLatin1String("407"));
    KS_FUZZ_VERIFIER(requete.VersionReponse() == QLatin1String("HTTP/1.0"));
    KS_FUZZ_VERIFIER(requete.TousLesEntetesReponse().contains(QLatin1String("Proxy-Authenticate: NTLM")));
    return;
  }
  KS_FUZZ_VERIFIER(requete.FReponse.size() <= cTailleMaxFuzz);
  for (const QString& entete : {requete.TypeMimeReponse(), requete.VersionReponse(), requete.StatutReponse(),
                                requete.StrStatutReponse()})
    KS_FUZZ_VERIFIER(entete.size() <= 500);
  const bool procheNtlm = requete.StatutReponse() == QLatin1String("407") &&
                          requete.VersionReponse() == QLatin1String("HTTP/1.0") &&
                          requete.TousLesEntetesReponse().contains(QLatin1String("Proxy-Authenticate: NTLM"));
  KS_FUZZ_VERIFIER(!procheNtlm);
}

KS_FUZZ_GRAINES(ClientHttp) {
  Graines.append("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n\r\nbonjour");
  Graines.append("HTTP/1.1 204 No Content\r\n\r\n");
  Graines.append("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
  Graines.append(
      "HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: NTLM\r\nServer: (squid/2.6.STABLE21)\r\n"
      "Content-Length: 0\r\n\r\n");
  Graines.append("HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\nContent-Length: 0\r\n\r\n");
  Graines.append("HTTP/1.1 302 Found\r\nLocation: http://autre.invalid:8080/ailleurs\r\nContent-Length: 0\r\n\r\n");
  Graines.append("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(600, 'a') +
                 "\r\nContent-Length: 2\r\n\r\nok");
  Graines.append("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncoupé");
}
