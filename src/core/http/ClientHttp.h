// Outgoing HTTP and HTTPS requests, on libcurl.
//
// A TClientHttp names a host and a TCP port on a session (SessionHttp.h:
// the proxy settings, the connections kept alive); a TRequeteHttp is one
// exchange with it: made, optionally configured (time-outs, client
// certificate, cookies), executed once, read, freed. On a synchronous
// session Executer returns when the whole answer has been received, so such
// requests belong on job threads (see TraitementsDifferes.h). A client made
// with a wait object uses the shared asynchronous session: its requests run
// on the main loop, the caller waiting on that object meanwhile (the main
// thread goes on handling messages); the wait's interruption raises EAbort.
//
// TLS: the server's certificate chain and host name are always verified
// against the system's certificate store. Redirections are followed (at most
// 10), never from HTTPS down to HTTP. Cookies are never kept nor sent. By
// default an exchange fails when the connection takes more than 60 s, when
// nothing arrives for 30 s, or when the body passes 1 GiB.
//
// A send the server answers with nothing at all (the connection closed
// before any byte of an answer: the platform's "force retry") is sent again,
// three times at most; the fourth such answer fails with its code.
//
// Errors: a failed exchange raises EExceptionWinhttp with libcurl's error
// code and its text, or one of the codes of the platform below. An answer,
// whatever its status, is not a failure: the caller reads StatutReponse.
//
// Threads: a client and its requests belong to one thread at a time; any
// thread may make them on a synchronous session, the main thread alone on
// the asynchronous one.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Interface.h"

namespace ks {

struct IAttenteRetourAsynchrone;
struct ICertificat;
class TSessionHttp;

// The platform's codes that requests raise themselves (their texts are
// built in): a header that cannot be sent, no proxy for the URL, a client
// certificate without private key, a private key that cannot be read.
inline constexpr uint32_t ERROR_WINHTTP_INVALID_HEADER = 12153;
inline constexpr uint32_t ERROR_WINHTTP_AUTODETECTION_FAILED = 12178;
inline constexpr uint32_t ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY = 12185;
inline constexpr uint32_t ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY = 12186;

// A failed HTTP exchange. Code 0: "Échec de la requête http"; otherwise
// "Échec de la requête http (0x<code on 8 hex digits>) : <text>", the text
// being ATexte, else the built-in text of a platform's code (12000 and up;
// "Erreur non précisée." for one without), else libcurl's text of the code.
class EExceptionWinhttp : public Exception {
  KS_CLASSE_DECLAREE(EExceptionWinhttp, Exception)
 public:
  explicit EExceptionWinhttp(uint32_t ACode, const QString& ATexte = {});
  uint32_t Code() const { return FCode; }

 private:
  uint32_t FCode;
};

// The certificate authorities that requests trust: the system's store (an
// empty path, the default), or only those of the PEM file AFichierPem (tests
// trust their own local server so). Certificates are verified either way.
// Any thread.
void DefinirAutoritesCertification(const QString& AFichierPem);

class TClientHttp : public TObject {
  KS_CLASSE_DECLAREE(TClientHttp, TObject)
 public:
  // The host AServeur and port APortTcp on ASessionWinhttp; without one, on
  // the shared session, asynchronous when AAttente (the caller's wait, not
  // counted: it outlives the client's requests) is given.
  TClientHttp(IAttenteRetourAsynchrone* AAttente, const QString& AServeur, uint16_t APortTcp,
              TSessionHttp* ASessionWinhttp = nullptr);

  IAttenteRetourAsynchrone* Attente() const { return FAttente; }
  const QString& Serveur() const { return FServeur; }
  uint16_t PortTcp() const { return FPortTcp; }
  TSessionHttp* Session() const { return FSession; }

 private:
  IAttenteRetourAsynchrone* FAttente;
  QString FServeur;
  uint16_t FPortTcp;
  TSessionHttp* FSession;
};

class TRequeteHttp : public TObject {
  KS_CLASSE_DECLAREE(TRequeteHttp, TObject)
 public:
  // AMethode: the verb ("GET", "POST", ...); AParamUrl: the path and query
  // ("/" when empty); AHttps: over TLS; APragmaNoCache: asks caches and
  // proxies for a fresh answer; AVersionHttp: the version spoken, "HTTP/1.0"
  // or (anything else) "HTTP/1.1".
  TRequeteHttp(TClientHttp* AClientHttp, const QString& AMethode, const QString& AParamUrl, bool AHttps,
               bool APragmaNoCache, const QString& AVersionHttp);
  ~TRequeteHttp() override;

  // The client certificate presented to a server that asks for one (kept
  // counted until the request goes). Its private key is needed: without
  // one, Executer raises code 12185; a key that cannot be read, 12186.
  void AjouterCertificatClient(ICertificat* ACertificat);
  // Cookies are never kept nor sent: nothing to do.
  void DesactiverCookies();
  // The time-outs, in milliseconds: resolving the name and connecting (the
  // two together), sending and receiving (the longest of the two without a
  // byte either way, in whole seconds rounded up). 0 or below: no limit of
  // ours (libcurl's own 300 s still bounds a connection).
  void AffecterTimeOuts(int32_t AnResolveTimeout, int32_t AnConnectTimeout, int32_t AnSendTimeout,
                        int32_t AnReceiveTimeout);
  // The largest body read (1 GiB by default): beyond it the exchange fails.
  void DefinirTailleMaxReponse(qint64 ATaille) { FTailleMaxReponse = ATaille; }
  // The certificate authorities this request alone trusts, a PEM file, in
  // place of those of DefinirAutoritesCertification (empty: those).
  void DefinirAutorites(const QString& AFichierPem) { FAutorites = AFichierPem; }

  // Sends the request with ADonnees as body (none when empty) and the header
  // lines of AEntetesSupplementaires (separated by line breaks; "Name:"
  // alone sends the header without value), then reads
  // the whole answer into FReponse. Raises EExceptionWinhttp on failure.
  // With AVerifierVersionHttp, an HTTP/1.0 answer "407" to an HTTP/1.1
  // request asking for Windows (NTLM) authentication raises Exception: such a
  // proxy cannot carry it.
  void Executer(const QByteArray& ADonnees, const QString& AEntetesSupplementaires, bool AVerifierVersionHttp);

  // Answer headers (of the last answer, after redirections); each is empty
  // when missing or longer than 500 characters.
  QString TypeMimeReponse() const;
  QString VersionReponse() const;    // "HTTP/1.1"
  QString StatutReponse() const;     // "200"
  QString StrStatutReponse() const;  // "OK"
  // Every header line, status line first, separated by CRLF.
  QString TousLesEntetesReponse() const;

  // The body received.
  QByteArray FReponse;

 private:
  QString Limiter(const QString& AValeur) const;

  TClientHttp* FClient;
  QString FUrl;
  QString FMethode;
  bool FHttps;
  bool FPragmaNoCache;
  QString FVersionHttpAttendue;
  Ptr<ICertificat> FCertificatClient;
  int32_t FDelaiConnexionMs = 60000;
  int32_t FDelaiSilenceMs = 30000;
  qint64 FTailleMaxReponse = qint64(1) << 30;
  QString FAutorites;
  // The answer: its status line, then its header lines.
  QString FLigneStatut;
  std::vector<QString> FEntetes;
};

}  // namespace ks
