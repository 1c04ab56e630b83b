// Outgoing HTTP and HTTPS requests, on libcurl.
//
// A TClientHttp names a host and a TCP port; a TRequeteHttp is one exchange
// with it: made, executed once, read, freed. Executer returns when the whole
// answer has been received, so requests belong on job threads (see
// TraitementLongBloquant.h), never on the main thread's loop.
//
// TLS: the server's certificate chain and host name are always verified
// against the system's certificate store. Redirections are followed (at most
// 10), never from HTTPS down to HTTP. No proxy is configured here: libcurl
// takes the usual proxy environment variables. An exchange fails when the
// connection takes more than 60 s, when nothing arrives for 30 s, or when the
// body passes 1 GiB.
//
// Errors: a failed exchange raises EExceptionWinhttp with libcurl's error
// code and its text. An answer, whatever its status, is not a failure: the
// caller reads StatutReponse.
//
// Threads: a client and its requests belong to one thread at a time; any
// thread may make them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/Exception.h"

namespace ks {

struct IAttenteRetourAsynchrone;

// A failed HTTP exchange. Code 0: "Échec de la requête http"; otherwise
// "Échec de la requête http (0x<code on 8 hex digits>) : <text>", the text
// being ATexte, or libcurl's own text of the code when ATexte is empty.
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
  // AAttente is the wait object of asynchronous use; requests made here are
  // synchronous whatever it is, so it is kept only for the caller.
  TClientHttp(IAttenteRetourAsynchrone* AAttente, const QString& AServeur, uint16_t APortTcp);

  IAttenteRetourAsynchrone* Attente() const { return FAttente; }
  const QString& Serveur() const { return FServeur; }
  uint16_t PortTcp() const { return FPortTcp; }

 private:
  IAttenteRetourAsynchrone* FAttente;
  QString FServeur;
  uint16_t FPortTcp;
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

  // Sends the request with ADonnees as body (none when empty) and the header
  // lines of AEntetesSupplementaires (separated by line breaks), then reads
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

  QString FUrl;
  QString FMethode;
  bool FHttps;
  bool FPragmaNoCache;
  QString FVersionHttpAttendue;
  // The answer: its status line, then its header lines.
  QString FLigneStatut;
  std::vector<QString> FEntetes;
};

}  // namespace ks
