/*
 * Sends an HTTP or HTTPS request with a libcurl handle borrowed from a session, and keeps the
 * status line, headers and body for the reading methods. The request builds its URL when
 * constructed; time limits and client certificate are noted beforehand and take effect in
 * Executer, which sets up the handle, lets the session run it and hands it back however the
 * request ends. Transport failures are raised as EExceptionWinhttp, whose code is either a libcurl
 * code or a platform code from 12000 up. The path of the certification authorities is shared by
 * the whole process and guarded by a mutex.
 */
#include "core/http/ClientHttp.h"

#include <curl/curl.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/pem.h>

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <mutex>

#include "core/http/SessionHttp.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Certificats.h"
#include "core/system/Fichiers.h"

namespace ks {

// An entry is read through a function such as ClientHttp_RS_EchecRequete(), and its %1 and %2 are
// filled in where the error is raised.
KS_CHAINE_RESSOURCE(ClientHttp, AuthentificationSquid,
                    "L'authentification Windows a échoué car vous utilisez la version %1 de Squid qui ne gère pas "
                    "HTTP version 1.1\r\nEntêtes HTTP :\r\n%2")
KS_CHAINE_RESSOURCE(ClientHttp, AuthentificationProxy,
                    "L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP version "
                    "1.1\r\nEntêtes HTTP :\r\n%1")
KS_CHAINE_RESSOURCE(ClientHttp, EchecRequete, "Échec de la requête http")
KS_CHAINE_RESSOURCE(ClientHttp, EchecRequeteCode, "Échec de la requête http (0x%1) : %2")
KS_CHAINE_RESSOURCE(ClientHttp, EnteteInvalide, "Entête HTTP invalide.")
KS_CHAINE_RESSOURCE(ClientHttp, AucunProxy, "Auncun proxy n'a pu être localisé pour l'URL spécifiée.")
KS_CHAINE_RESSOURCE(ClientHttp, CertificatSansCle,
                    "Le contexte pour le certificat SSL client ne dispose pas d'une clé privée associée.")
KS_CHAINE_RESSOURCE(ClientHttp, CleCertificatInaccessible,
                    "L'application n'a pas les privilèges requis pour accéder à la clé privée associée au certificat "
                    "client.")
KS_CHAINE_RESSOURCE(ClientHttp, ErreurNonPrecisee, "Erreur non précisée.")

namespace {

// The longest header value a query answers.
constexpr int TailleMaxEntete = 500;
// The sends again of a request answered with nothing at all.
constexpr int cNombreMaxRenvois = 3;

// The program's file name without folder and extension (made once).
const QByteArray& AgentUtilisateur() {
  // A local static is initialised once even when several threads arrive together, so the reference
  // returned can be read without a lock.
  static const QByteArray agent = [] {
    const QString programme = QFileInfo(CheminExecutable()).completeBaseName();
    // The fallback name serves when the program's path yields no base name.
    return (programme.isEmpty() ? QStringLiteral("KsServeur") : programme).toUtf8();
  }();
  return agent;
}

// The body received and its limit.
struct TCorpsRecu {
  // Points to the request's own FReponse, so clearing that between two sends also restarts the
  // count against the limit.
  QByteArray* Corps;
  qint64 TailleMax;
};

// libcurl calls this for each piece of the body. Returning anything but the size received makes it
// stop the transfer with a write error.
size_t RecevoirCorps(char* ADonnees, size_t ATaille, size_t ANombre, void* ACorps) {
  auto* corps = static_cast<TCorpsRecu*>(ACorps);
  const size_t taille = ATaille * ANombre;
  // Compares with the room left: with a limit of 1000 and 900 bytes held, a piece of 100 is
  // accepted and one of 101 refused. Subtracting also avoids a sum that could overflow.
  if (qint64(taille) > corps->TailleMax - corps->Corps->size()) return CURL_WRITEFUNC_ERROR;  // too large
  corps->Corps->append(ADonnees, qsizetype(taille));
  return taille;
}

struct TEntetesRecus {
  QString LigneStatut;
  std::vector<QString> Lignes;
};

// One header line at a time; a status line starts a new answer (after a
// redirection or an interim "100 Continue"), which replaces the one before.
size_t RecevoirEntete(char* ADonnees, size_t ATaille, size_t ANombre, void* AEntetes) {
  auto* entetes = static_cast<TEntetesRecus*>(AEntetes);
  // Latin-1 gives every byte a character, so no header byte is lost in decoding. Trimming removes
  // the line end, and the blank line that closes the headers becomes empty and is skipped.
  const QString ligne = QLatin1String(ADonnees, qsizetype(ATaille * ANombre)).trimmed();
  if (ligne.startsWith(QLatin1String("HTTP/"))) {
    entetes->LigneStatut = ligne;
    // After a 301 followed by a 200, the headers of the 301 are dropped and those of the 200
    // remain.
    entetes->Lignes.clear();
  } else if (!ligne.isEmpty()) {
    entetes->Lignes.push_back(ligne);
  }
  // The full size is returned even for a skipped line, since a smaller one would abort the
  // transfer.
  return ATaille * ANombre;
}

struct TLibererListe {
  void operator()(curl_slist* AListe) const { curl_slist_free_all(AListe); }
};

// Raises EExceptionWinhttp when a libcurl call failed.
void Verifier(CURLcode ACode, const char* ADetail = nullptr) {
  if (ACode == CURLE_OK) return;
  // Without a detail an empty text is passed, and the exception then takes libcurl's general text
  // for the code.
  throw EExceptionWinhttp(uint32_t(ACode), ADetail && *ADetail ? QString::fromUtf8(ADetail) : QString());
}

}  // namespace

namespace client_http {

std::mutex& VerrouAutorites() {
  static std::mutex verrou;
  return verrou;
}
// Returns a bare reference without locking: whoever uses it must hold VerrouAutorites() for as
// long, as the two functions below do.
QString& FichierAutorites() {
  static QString fichier;
  return fichier;
}

}  // namespace client_http

// Applies to requests executed from now on that have no authorities file of their own, since
// Executer reads the path anew for each HTTPS request.
void DefinirAutoritesCertification(const QString& AFichierPem) {
  std::lock_guard<std::mutex> garde(client_http::VerrouAutorites());
  client_http::FichierAutorites() = AFichierPem;
}

namespace client_http {

// Returns a copy made under the lock, so the caller can use it after another thread has changed
// the path.
QString AutoritesCertification() {
  std::lock_guard<std::mutex> garde(VerrouAutorites());
  return FichierAutorites();
}

}  // namespace client_http

namespace {

// The built-in text of a platform's code.
QString TexteCodePlateformeHttp(uint32_t ACode) {
  switch (ACode) {
    case ERROR_WINHTTP_INVALID_HEADER: return ClientHttp_RS_EnteteInvalide();
    case ERROR_WINHTTP_AUTODETECTION_FAILED: return ClientHttp_RS_AucunProxy();
    case ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY: return ClientHttp_RS_CertificatSansCle();
    case ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY: return ClientHttp_RS_CleCertificatInaccessible();
    default: return ClientHttp_RS_ErreurNonPrecisee();
  }
}

// The PEM text of a certificate, or of a private key (unenciphered: it goes
// to libcurl alone, which copies it).
QByteArray PemCertificatClient(X509* ACertificat, EVP_PKEY* ACle) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio) return {};
  // The certificate is written if there is one, otherwise the key, so a call passes one of the two
  // and null for the other. An empty result means failure.
  const int ecrit = ACertificat ? PEM_write_bio_X509(bio.get(), ACertificat)
                                : PEM_write_bio_PrivateKey(bio.get(), ACle, nullptr, nullptr, 0, nullptr, nullptr);
  if (ecrit != 1) return {};
  char* donnees = nullptr;
  // This gives a pointer into the BIO's own memory, not a copy, so the bytes must be copied out
  // before the BIO is freed.
  const long taille = BIO_get_mem_data(bio.get(), &donnees);
  QByteArray pem(donnees, qsizetype(taille));
  // Wipes the BIO's buffer after the copy; otherwise the text of a private key would remain in
  // released memory. The copy returned is for the caller to wipe.
  OPENSSL_cleanse(donnees, std::size_t(taille));
  return pem;
}

}  // namespace

EExceptionWinhttp::EExceptionWinhttp(uint32_t ACode, const QString& ATexte) : FCode(ACode) {
  // Code 0 carries no cause to describe, so the short message is used and any text given is
  // ignored.
  if (ACode == 0) {
    SetMessage(ClientHttp_RS_EchecRequete());
    return;
  }
  // The caller's text comes first, as libcurl's detail is more precise than its general text.
  // Otherwise the code decides: from 12000 up it is a platform code, below that a libcurl one.
  const QString texte = !ATexte.isEmpty() ? ATexte
                        : ACode >= 12000  ? TexteCodePlateformeHttp(ACode)
                                          : QString::fromUtf8(curl_easy_strerror(CURLcode(ACode)));
  // Code 7 is shown as 0x00000007. Passing both values in a single arg() call keeps a "%1" inside
  // the error text from being taken for a placeholder.
  SetMessage(ClientHttp_RS_EchecRequeteCode()
                 .arg(QString::number(ACode, 16).toUpper().rightJustified(8, u'0'), texte));
}

// ---------------------------------------------------------------------------

TClientHttp::TClientHttp(IAttenteRetourAsynchrone* AAttente, const QString& AServeur, uint16_t APortTcp,
                         TSessionHttp* ASessionWinhttp)
    : FAttente(AAttente),
      FServeur(AServeur),
      FPortTcp(APortTcp),
      FSession(ASessionWinhttp ? ASessionWinhttp : SessionHttpPartagee(AAttente != nullptr)) {}

// ---------------------------------------------------------------------------

TRequeteHttp::TRequeteHttp(TClientHttp* AClientHttp, const QString& AMethode, const QString& AParamUrl, bool AHttps,
                           bool APragmaNoCache, const QString& AVersionHttp)
    : FClient(AClientHttp),
      FMethode(AMethode),
      FHttps(AHttps),
      FPragmaNoCache(APragmaNoCache),
      FVersionHttpAttendue(AVersionHttp) {
  QString hote = AClientHttp->Serveur();
  if (hote.contains(u':')) hote = u'[' + hote + u']';  // an IPv6 address
  QString chemin = AParamUrl;
  if (!chemin.startsWith(u'/')) chemin.prepend(u'/');
  FUrl = (AHttps ? QLatin1String("https://") : QLatin1String("http://")) + hote + u':' +
         QString::number(AClientHttp->PortTcp()) + chemin;
}

TRequeteHttp::~TRequeteHttp() = default;

// Just notes the certificate. Its key is asked for in Executer, so a missing or unreachable key is
// reported there.
void TRequeteHttp::AjouterCertificatClient(ICertificat* ACertificat) { FCertificatClient = ACertificat; }

void TRequeteHttp::DesactiverCookies() {}

void TRequeteHttp::AffecterTimeOuts(int32_t AnResolveTimeout, int32_t AnConnectTimeout, int32_t AnSendTimeout,
                                    int32_t AnReceiveTimeout) {
  // libcurl's connection limit includes name resolution, so the two are added: 5000 and 10000 ms
  // give 15000. A connection limit of zero or less gives 0, which leaves libcurl's default in
  // force.
  FDelaiConnexionMs = AnConnectTimeout > 0 ? std::max(AnResolveTimeout, 0) + AnConnectTimeout : 0;
  // One limit on silence serves both directions, so the longer is kept; 0 means none.
  FDelaiSilenceMs = std::max({AnSendTimeout, AnReceiveTimeout, 0});
}

// The order inside matters: the header list must be complete before it is given to libcurl, and
// the buffers, the list and ADonnees must stay alive until the transfer ends, because libcurl
// keeps pointers to them.
void TRequeteHttp::Executer(const QByteArray& ADonnees, const QString& AEntetesSupplementaires,
                            bool AVerifierVersionHttp) {
  TSessionHttp* session = FClient->Session();
  // The handle goes back to its session however the request ends.
  struct TRendreTransfert {
    TSessionHttp* Session;
    void operator()(CURL* ACurl) const { Session->RendreTransfert(ACurl); }
  };
  const std::unique_ptr<CURL, TRendreTransfert> curl(static_cast<CURL*>(session->PrendreTransfert()),
                                                     TRendreTransfert{session});
  if (!curl) throw EExceptionWinhttp(uint32_t(CURLE_OUT_OF_MEMORY));
  CURL* c = curl.get();
  char detail[CURL_ERROR_SIZE] = {};
  // Done before anything can fail in the setup, so a failed request does not leave the previous
  // body to be read.
  FReponse.clear();
  TEntetesRecus entetes;

  const QByteArray url = FUrl.toUtf8();
  const QByteArray methode = FMethode.toUtf8();
  const QByteArray& agent = AgentUtilisateur();
  std::unique_ptr<curl_slist, TLibererListe> lignes;
  auto ajouterLigne = [&lignes](const QString& ALigne) {
    // libcurl copies the text, so the temporary UTF-8 buffer may go. On failure it returns null
    // and leaves the list as it was, still owned by lignes and freed when the exception passes.
    curl_slist* liste = curl_slist_append(lignes.get(), ALigne.toUtf8().constData());
    if (!liste) throw EExceptionWinhttp(uint32_t(CURLE_OUT_OF_MEMORY));
    (void)lignes.release();
    // The append usually returns the same head, so ownership is released first: a reset to the
    // pointer already held would free the list in use.
    lignes.reset(liste);
  };
  if (FPragmaNoCache) {
    ajouterLigne(QStringLiteral("Pragma: no-cache"));
    ajouterLigne(QStringLiteral("Cache-Control: no-cache"));
  }
  // Each line on its own: a line break cannot smuggle anything in.
  for (qsizetype debut = 0; debut < AEntetesSupplementaires.size();) {
    qsizetype fin = debut;
    while (fin < AEntetesSupplementaires.size() && AEntetesSupplementaires[fin] != u'\r' &&
           AEntetesSupplementaires[fin] != u'\n')
      ++fin;
    // An empty run is skipped, so "\r\n" counts as one break and blank lines do not matter: "A:
    // 1\r\n\r\nB: 2" gives two headers.
    if (fin > debut) {
      QString ligne = AEntetesSupplementaires.mid(debut, fin - debut).trimmed();
      // "Name:" alone is sent as a header without value (libcurl would take
      // it for the removal of one of its own headers).
      if (ligne.size() > 1 && ligne.endsWith(u':') && ligne.indexOf(u':') == ligne.size() - 1)
        ligne.back() = u';';
      if (!ligne.isEmpty()) ajouterLigne(ligne);
    }
    debut = fin + 1;
  }

  Verifier(curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail));
  Verifier(curl_easy_setopt(c, CURLOPT_URL, url.constData()));
  Verifier(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https"));
  Verifier(curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L));
  Verifier(curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L));
  // A request begun in HTTPS may not be redirected to plain HTTP, whereas one begun in HTTP may
  // move to either.
  Verifier(curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, FHttps ? "https" : "http,https"));
  Verifier(curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L));
  // The value 2 requires the certificate to match the host name, on top of the check of its chain
  // made by the option above.
  Verifier(curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L));
  // The request's own file takes precedence over the one of the process. If both are empty the
  // option is left alone and libcurl uses its own default; plain HTTP does not need the path.
  const QByteArray autorites =
      FHttps ? QFile::encodeName(FAutorites.isEmpty() ? client_http::AutoritesCertification() : FAutorites)
             : QByteArray();
  if (!autorites.isEmpty()) Verifier(curl_easy_setopt(c, CURLOPT_CAINFO, autorites.constData()));
  // Keeps libcurl from using signals for its time limits, which would not suit a program with
  // several threads.
  Verifier(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L));
  Verifier(curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(FDelaiConnexionMs)));
  if (FDelaiSilenceMs > 0) {
    Verifier(curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L));
    // Gives up when less than one byte per second passes for this long. The division rounds up:
    // 1500 ms gives 2 s, and 200 ms gives 1 rather than 0, which would turn the limit off.
    Verifier(curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((FDelaiSilenceMs + 999) / 1000)));
  }
  // Refuses an answer by the length it announces; RecevoirCorps counts what really arrives, which
  // covers an answer that announces none.
  Verifier(curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(FTailleMaxReponse)));
  Verifier(curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData()));
  Verifier(curl_easy_setopt(
      c, CURLOPT_HTTP_VERSION,
      long(FVersionHttpAttendue == QLatin1String("HTTP/1.0") ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1)));
  // A GET that carries data does not come here: it takes the last branch, as a body sent under a
  // custom method name.
  if (FMethode == QLatin1String("GET") && ADonnees.isEmpty()) {
    Verifier(curl_easy_setopt(c, CURLOPT_HTTPGET, 1L));
  } else if (FMethode == QLatin1String("HEAD")) {
    Verifier(curl_easy_setopt(c, CURLOPT_NOBODY, 1L));
  } else {
    if (FMethode != QLatin1String("POST")) Verifier(curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, methode.constData()));
    // With the size given, zero bytes in the data do not cut it short. libcurl does not copy the
    // data, it reads it during the transfer.
    Verifier(curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ADonnees.size())));
    Verifier(curl_easy_setopt(c, CURLOPT_POSTFIELDS, ADonnees.constData()));
    // No "Expect: 100-continue" round trip.
    ajouterLigne(QStringLiteral("Expect:"));
  }
  // Must follow the last ajouterLigne: the first line added creates the list, so a pointer taken
  // earlier could be null.
  Verifier(curl_easy_setopt(c, CURLOPT_HTTPHEADER, lignes.get()));
  TCorpsRecu corps{&FReponse, FTailleMaxReponse};
  Verifier(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &RecevoirCorps));
  Verifier(curl_easy_setopt(c, CURLOPT_WRITEDATA, &corps));
  Verifier(curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &RecevoirEntete));
  Verifier(curl_easy_setopt(c, CURLOPT_HEADERDATA, &entetes));

  if (FCertificatClient) {
    // The certificate and its key go to libcurl as PEM texts, which it copies.
    TContexteCertificat* contexte = FCertificatClient->GetContexte();
    bool avecCle = false;
    // False means that the key could not be queried, which is reported differently from a
    // certificate that has none.
    if (!FCertificatClient->AClePrivee(avecCle)) throw EExceptionWinhttp(ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY);
    if (!avecCle || !contexte) throw EExceptionWinhttp(ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY);
    TClePrivee cle;
    try {
      // Any failure to obtain the key is turned into the "no private key" code, so the caller has
      // one type of exception to handle.
      cle = AcquerirClePriveeCertificat(contexte);
    } catch (const Exception&) {
      throw EExceptionWinhttp(ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY);
    }
    QByteArray pemCertificat = PemCertificatClient(contexte->Certificat, nullptr);
    QByteArray pemCle = PemCertificatClient(nullptr, cle.get());
    curl_blob blobCertificat{pemCertificat.data(), std::size_t(pemCertificat.size()), CURL_BLOB_COPY};
    curl_blob blobCle{pemCle.data(), std::size_t(pemCle.size()), CURL_BLOB_COPY};
    // The two results are kept and checked further down, so that no exception can leave before the
    // key's text has been wiped.
    const CURLcode codeCertificat = curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blobCertificat);
    const CURLcode codeCle = curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &blobCle);
    OPENSSL_cleanse(pemCle.data(), std::size_t(pemCle.size()));
    // Comes before the two codes, so a failed conversion to PEM is reported as a missing key
    // rather than as whatever libcurl says of an empty blob.
    if (pemCertificat.isEmpty() || pemCle.isEmpty()) throw EExceptionWinhttp(ERROR_WINHTTP_CLIENT_CERT_NO_PRIVATE_KEY);
    Verifier(codeCertificat);
    Verifier(codeCle);
    Verifier(curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM"));
    Verifier(curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM"));
  }
  session->PreparerTransfert(c, FClient->Serveur());

  // A send answered with nothing at all goes again, a bounded number of times.
  CURLcode code = CURLE_OK;
  // Counts from 0 to 3, so at most four sends in all. After the fourth empty answer the loop ends
  // with CURLE_GOT_NOTHING, which is raised below.
  for (int envoi = 0;; ++envoi) {
    // The body, headers and error text of the previous send must go, or they would mix with those
    // of the next one.
    FReponse.clear();
    entetes = TEntetesRecus();
    detail[0] = '\0';
    code = CURLcode(session->ExecuterTransfert(c, FClient->Attente()));
    if (code != CURLE_GOT_NOTHING || envoi == cNombreMaxRenvois) break;
  }
  // Looks at the outcome of the transfer, not at the HTTP status, which the caller reads with
  // StatutReponse().
  Verifier(code, detail);
  FLigneStatut = entetes.LigneStatut;
  FEntetes = std::move(entetes.Lignes);

  if (!AVerifierVersionHttp) return;
  // Goes on for a single case: HTTP/1.1 was expected, and a 407 came back in HTTP/1.0. Versions
  // are compared as text, where "HTTP/1.0" sorts before "HTTP/1.1".
  if (StatutReponse() == QLatin1String("200") || VersionReponse() >= FVersionHttpAttendue ||
      FVersionHttpAttendue != QLatin1String("HTTP/1.1") || VersionReponse() != QLatin1String("HTTP/1.0") ||
      StatutReponse() != QLatin1String("407"))
    return;
  const QString tous = TousLesEntetesReponse();
  // NTLM authenticates a connection that has to stay open, which HTTP/1.0 does not provide by
  // default. Without an offer of NTLM the 407 is left for the caller to read.
  if (!tous.contains(QLatin1String("Proxy-Authenticate: NTLM"))) return;
  for (const char* version : {"2.4", "2.5", "2.6", "2.7", "3.0", "3.1"}) {
    // Looks for the start of the version, so "(squid/2.7.STABLE9)" matches "2.7". A proxy not in
    // the list gets the general message below.
    if (tous.contains(QStringLiteral("(squid/") + QLatin1String(version)))
      throw Exception(ClientHttp_RS_AuthentificationSquid()
                          .arg(QLatin1String(version), tous));
  }
  throw Exception(ClientHttp_RS_AuthentificationProxy()
                      .arg(tous));
}

QString TRequeteHttp::Limiter(const QString& AValeur) const {
  // A value of 500 characters is returned whole, and one of 501 gives an empty text: it is
  // dropped, not cut.
  return AValeur.size() > TailleMaxEntete ? QString() : AValeur;
}

QString TRequeteHttp::TypeMimeReponse() const {
  for (const QString& ligne : FEntetes) {
    const qsizetype deuxPoints = ligne.indexOf(u':');
    // Header names compare without case. For "content-type: text/html; charset=utf-8" the result
    // is "text/html; charset=utf-8", parameters included, and the first such line is the one used.
    if (deuxPoints > 0 && ligne.left(deuxPoints).trimmed().compare(QLatin1String("Content-Type"),
                                                                     Qt::CaseInsensitive) == 0)
      return Limiter(ligne.mid(deuxPoints + 1).trimmed());
  }
  return {};
}

// The three readings split the status line at its spaces: "HTTP/1.1 404 Not Found" gives
// "HTTP/1.1", then "404", then "Not Found", whose own space is kept. Before any answer they are
// empty.
QString TRequeteHttp::VersionReponse() const { return Limiter(FLigneStatut.section(u' ', 0, 0)); }

QString TRequeteHttp::StatutReponse() const { return Limiter(FLigneStatut.section(u' ', 1, 1)); }

QString TRequeteHttp::StrStatutReponse() const { return Limiter(FLigneStatut.section(u' ', 2)); }

QString TRequeteHttp::TousLesEntetesReponse() const {
  // No status line means no answer yet. Otherwise the lines are joined by CRLF without one at the
  // end, and the 500-character limit does not apply here.
  if (FLigneStatut.isEmpty()) return {};
  QStringList lignes{FLigneStatut};
  for (const QString& ligne : FEntetes) lignes << ligne;
  return lignes.join(QStringLiteral("\r\n"));
}

KS_CLASSE_DEFINIE(EExceptionWinhttp)
KS_CLASSE_DEFINIE(TClientHttp)
KS_CLASSE_DEFINIE(TRequeteHttp)

}  // namespace ks
