/*
 * Listens for HTTP requests with libmicrohttpd and carries each one back and forth between the
 * library's thread and the main thread. The stage of the exchange (FEtape) drives everything:
 * Acces reads the request, Remettre suspends the connection and queues a call, the main thread
 * takes the queue and ends each call with SignalerAppelThreadPrincTermine, and the resumed
 * connection brings the library back to Acces, until Repondre queues the answer. FSectionCritique
 * guards the queue and the pending traces, which both threads touch. Ouvrir starts the listening;
 * Arreter ends it, closes the requests still waiting and gives the exchanges back to their
 * factory.
 */
#include "http/server/EcouteServeurHttp.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/application/BouclePrincipale.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/UtilitaireConnexionHttp.h"

namespace ks {

// The placeholders must agree in number, order and type with the arguments given to Format below:
// the failure of a step, for instance, takes its name, the errno and its text.
KS_CHAINE_RESSOURCE(EcouteServeurHttp, EntetesDisponibles, "Requête entrante - Entêtes disponibles")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, CorpsRecu, "Requête entrante - Corps reçu")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, CorpsTropGrand, "Requête entrante - Corps trop grand (%d octets au plus)")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, ReponsePrete, "Réponse prête à être envoyée")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, ReponseEnvoyee, "Réponse envoyée (%d octets)")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, ReponseNonEnvoyee, "La réponse n'a pas été envoyée (0x%.8x) : %s")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, ArretServeur, "Arrêt du serveur")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, EtapeOk, "%s OK")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, EtapeEchec, "Échec de %s (%d) - %s")
KS_CHAINE_RESSOURCE(EcouteServeurHttp, FinRequete, "Fin de la requête : %s")

namespace {

// The addresses of one connection.
struct TAdressesConnexionHttp {
  // The pair is made by Connexion, kept by the library as the socket's context for the life of the
  // connection, and copied by LireRequete into each request the connection carries.
  TypeAdresseIP Locale;
  TypeAdresseIP Distante;
};

void TexteAdresseHttp(const sockaddr* AAdresse, TypeAdresseIP& AResultat) {
  AResultat = TypeAdresseIP();
  if (!AAdresse) return;
  char texte[INET6_ADDRSTRLEN] = {};
  if (AAdresse->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(AAdresse);
    if (!inet_ntop(AF_INET, &v4->sin_addr, texte, sizeof texte)) return;
    AResultat.IP = QString::fromLatin1(texte);
    AResultat.Port = QString::number(ntohs(v4->sin_port));
    AResultat.IPV4 = true;
  } else if (AAdresse->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(AAdresse);
    AResultat.Port = QString::number(ntohs(v6->sin6_port));
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
      // The IPv4 address is the last four of the sixteen bytes.
      if (!inet_ntop(AF_INET, &v6->sin6_addr.s6_addr[12], texte, sizeof texte)) return;
      AResultat.IPV4 = true;
    } else if (!inet_ntop(AF_INET6, &v6->sin6_addr, texte, sizeof texte)) {
      return;
    }
    AResultat.IP = QString::fromLatin1(texte);
  }
}

// The method as bytes, without a copy for the usual ones.
QByteArray MethodeHttp(const char* AMethode) {
  // No method gives an empty array; one outside the three below is copied, as the text belongs to
  // the library.
  if (!AMethode) return {};
  if (std::strcmp(AMethode, "GET") == 0) return QByteArrayLiteral("GET");
  if (std::strcmp(AMethode, "POST") == 0) return QByteArrayLiteral("POST");
  if (std::strcmp(AMethode, "HEAD") == 0) return QByteArrayLiteral("HEAD");
  return QByteArray(AMethode);
}

// The exchange's response header values handed to the library as they are,
// but those it writes itself.
bool EnteteEcriteParLaBibliotheque(int AId) {
  // The library works out the length and the transfer coding from the response object. Connection
  // is left out of the general loop because Repondre treats it on its own at the end.
  switch (HTTP_HEADER_ID(AId)) {
    case HTTP_HEADER_ID::HttpHeaderContentLength:
    case HTTP_HEADER_ID::HttpHeaderTransferEncoding:
    case HTTP_HEADER_ID::HttpHeaderConnection:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The library's callbacks: each turns to the listener, and nothing raised
// crosses the library's C frames (an exception there closes the connection).
struct TRappelsEcouteHttp {
  // What this returns becomes the context of the request, the pointer that Acces and FinRequete
  // then receive. With nullptr, Acces refuses the request at its first call.
  static void* DebutRequete(void* ACls, const char* AUri, MHD_Connection* AConnexion) {
    try {
      return static_cast<TThreadEcouteServeurHttp*>(ACls)->DebutRequete(AUri, AConnexion);
    } catch (...) {  // the exchange could not be made: the request is closed
      return nullptr;
    }
  }

  // The decoded URL the library offers is left unnamed: the exchange works from the target as
  // sent, kept by DebutRequete.
  static MHD_Result Acces(void* ACls, MHD_Connection* AConnexion, const char*, const char* AMethode,
                          const char* AVersion, const char* ADonnees, size_t* ATaille, void** AContexte) {
    try {
      return MHD_Result(static_cast<TThreadEcouteServeurHttp*>(ACls)->Acces(
          AConnexion, AMethode, AVersion, ADonnees, ATaille, static_cast<TEchangeServeurHttp*>(*AContexte)));
    } catch (...) {  // the request is closed without an answer
      return MHD_NO;
    }
  }

  // The library calls this once a request is over, whether answered or not. It is the normal end
  // of an exchange: nothing may use it afterwards.
  static void FinRequete(void* ACls, MHD_Connection*, void** AContexte, MHD_RequestTerminationCode ACode) {
    auto* ecoute = static_cast<TThreadEcouteServeurHttp*>(ACls);
    auto* echange = static_cast<TEchangeServeurHttp*>(*AContexte);
    *AContexte = nullptr;
    if (!echange) return;
    try {
      // The size of the body is read from the exchange, so the trace has to come before it is
      // freed.
      if (ecoute->FTracer.load(std::memory_order_relaxed)) {
        if (ACode == MHD_REQUEST_TERMINATED_COMPLETED_OK)
          ecoute->AjouterTrace(Format(EcouteServeurHttp_RS_ReponseEnvoyee(), int64_t(echange->FCorpsReponse.size())));
        else
          ecoute->AjouterTrace(Format(EcouteServeurHttp_RS_ReponseNonEnvoyee(), uint32_t(ACode),
                                      TexteFinRequete(ACode)));
      }
    } catch (...) {  // a trace that cannot be written is lost
    }
    // Outside the try block, so that the exchange is freed even when its trace could not be
    // written.
    ecoute->LibererEchange(echange);
  }

  // The addresses of a connection, read once when it opens.
  static void Connexion(void*, MHD_Connection* AConnexion, void** AContexte, MHD_ConnectionNotificationCode ACode) {
    if (ACode == MHD_CONNECTION_NOTIFY_CLOSED) {
      // The context is null when the addresses could not be read at opening; delete accepts that.
      delete static_cast<TAdressesConnexionHttp*>(*AContexte);
      *AContexte = nullptr;
      return;
    }
    try {
      auto adresses = std::make_unique<TAdressesConnexionHttp>();
      if (const MHD_ConnectionInfo* info = MHD_get_connection_info(AConnexion, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
        TexteAdresseHttp(info->client_addr, adresses->Distante);
      // Asked of the connection's own socket and not of the listening one, which may be bound to
      // every address and would not tell which one the client reached.
      if (const MHD_ConnectionInfo* info = MHD_get_connection_info(AConnexion, MHD_CONNECTION_INFO_CONNECTION_FD)) {
        sockaddr_storage adresse{};
        socklen_t taille = sizeof adresse;
        if (::getsockname(info->connect_fd, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0)
          TexteAdresseHttp(reinterpret_cast<const sockaddr*>(&adresse), adresses->Locale);
      }
      *AContexte = adresses.release();
    } catch (...) {  // the addresses stay unknown (empty)
    }
  }

  static void Journal(void* ACls, const char* AFormat, va_list AArguments) {
    auto* ecoute = static_cast<TThreadEcouteServeurHttp*>(ACls);
    if (!ecoute->FTracer.load(std::memory_order_relaxed)) return;
    char texte[512];
    // A message longer than the buffer is cut at 511 characters; vsnprintf ends the text itself.
    std::vsnprintf(texte, sizeof texte, AFormat, AArguments);
    try {
      // The trim takes off the line end that the library's messages carry.
      ecoute->AjouterTrace(QString::fromLocal8Bit(texte).trimmed());
    } catch (...) {  // a trace that cannot be written is lost
    }
  }

  // Words for the ends other than a complete one, which FinRequete traces with its own line. An
  // unknown code is shown as its number.
  static QString TexteFinRequete(MHD_RequestTerminationCode ACode) {
    switch (ACode) {
      case MHD_REQUEST_TERMINATED_WITH_ERROR: return QStringLiteral("erreur");
      case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED: return QStringLiteral("délai dépassé");
      case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN: return QStringLiteral("arrêt du serveur");
      case MHD_REQUEST_TERMINATED_READ_ERROR: return QStringLiteral("erreur de lecture");
      case MHD_REQUEST_TERMINATED_CLIENT_ABORT: return QStringLiteral("abandon du client");
      default: return QString::number(int(ACode));
    }
  }

  // Called by the library when it drops its last hold on a response; frees the copy of the body
  // made in Repondre.
  static void LibererCorps(void* ACls) { delete static_cast<QByteArray*>(ACls); }

  // The body of a HEAD response: its length is sent, never its bytes.
  static ssize_t CorpsAbsent(void*, uint64_t, char*, size_t) { return MHD_CONTENT_READER_END_WITH_ERROR; }

  // Called for each request header. One without a value is kept with an empty one, and MHD_YES
  // asks for the next: MHD_NO would end the reading there.
  static MHD_Result LireEntete(void* ACls, MHD_ValueKind, const char* ANom, const char* AValeur) {
    static_cast<TEchangeServeurHttp*>(ACls)->AjouterEnteteRequete(ANom ? ANom : "", QByteArray(AValeur ? AValeur : ""));
    return MHD_YES;
  }
};

namespace {

// The fixed answer of a body past its limit, written on the connection while
// the library is still reading the body (it cannot answer then).
constexpr char cReponseCorpsTropGrand[] =
    "HTTP/1.1 413 Request Entity Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

}  // namespace

TThreadEcouteServeurHttp::TThreadEcouteServeurHttp(IFabriqueEchangesServeurHttp* AFabriqueEchanges,
                                                   QString APrefixeUrl, QString AHote, uint16_t APort,
                                                   QString ACheminUrl, const TReglagesServeurHttp& AReglages,
                                                   bool ATracer)
    : FFabriqueEchanges(AFabriqueEchanges),
      FPrefixeUrl(std::move(APrefixeUrl)),
      FHote(std::move(AHote)),
      FPortDemande(APort),
      FReglages(AReglages),
      FTracer(ATracer) {
  // Kept in lower case and with a final "/", as LireRequete compares against it: "/KS/Serveur"
  // becomes "/ks/serveur/", and an empty path becomes "/", which lets every path through.
  FCheminUrl = ACheminUrl.toLatin1().toLower();
  if (!FCheminUrl.endsWith('/')) FCheminUrl += '/';
  // The list exists only when tracing was asked for; AjouterTrace and RecupererTracesEnAttente
  // take its absence as "no traces".
  if (ATracer) FTracesEnAttente.emplace();
}

// Arreter does nothing the second time, so stopping explicitly beforehand is allowed. The factory
// must still be there, since remaining exchanges are given back to it.
TThreadEcouteServeurHttp::~TThreadEcouteServeurHttp() { Arreter(); }

// The outcome is left in fields instead of being raised here: FNotifierEcoute on success, else the
// message and the exception itself, held so that it can be raised again elsewhere. The main loop
// is woken in both cases to look at them.
void TThreadEcouteServeurHttp::Ouvrir() {
  try {
    OuvrirOuLever();
    FNotifierEcoute = true;
  } catch (const EExceptionServeurHttp& e) {
    FMessageException = e.Message();
    FExceptionARedeclencher = std::current_exception();
  }
  TBouclePrincipale::Reveiller();
}

// An AErrno of 0 stands for success. Otherwise the line gives the errno and the text of the server
// code it maps to.
void TThreadEcouteServeurHttp::TracerResultat(const char* ANom, int AErrno) {
  if (!FTracer) return;
  if (AErrno == 0)
    AjouterTrace(Format(EcouteServeurHttp_RS_EtapeOk(), ANom));
  else
    AjouterTrace(Format(EcouteServeurHttp_RS_EtapeEchec(), ANom, AErrno,
                        TexteCodeServeurHttp(CodeServeurHttpDepuisErrno(AErrno))));
}

// Chooses the address, then opens, binds and listens on the socket before giving it to the
// library; each step is traced and a failure throws. When bind or listen fails, FSocket keeps the
// open socket and Arreter closes it.
void TThreadEcouteServeurHttp::OuvrirOuLever() {
  // The address: every one (IPv6 with IPv4 beside it, else IPv4), or the one named.
  sockaddr_storage adresse{};
  socklen_t taille = 0;
  const bool toutes = FHote.isEmpty();
  // Two views of the same storage, of which only the one matching the family finally written
  // counts.
  auto* v4 = reinterpret_cast<sockaddr_in*>(&adresse);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&adresse);
  const QByteArray hote = FHote.toLatin1();
  if (toutes) {
    v6->sin6_family = AF_INET6;
    v6->sin6_addr = in6addr_any;
    // Port 0 leaves the choice to the system; the port really obtained is read back after listen.
    v6->sin6_port = htons(FPortDemande);
    taille = sizeof(sockaddr_in6);
  } else if (inet_pton(AF_INET, hote.constData(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(FPortDemande);
    taille = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, hote.constData(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(FPortDemande);
    taille = sizeof(sockaddr_in6);
  } else {
    // inet_pton reads numeric addresses only, so a name such as "localhost" ends here too.
    TracerResultat("inet_pton", EADDRNOTAVAIL);
    throw EExceptionServeurHttp(CodeServeurHttpDepuisErrno(EADDRNOTAVAIL));
  }
  // Non-blocking because the library waits on it through epoll, and closed on exec so that a
  // program started by this process does not inherit the port.
  FSocket = ::socket(adresse.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // A system without IPv6 falls back to every IPv4 address. This holds only when no host was
  // named: a named IPv6 address is never replaced by another.
  if (FSocket < 0 && toutes && errno == EAFNOSUPPORT) {
    // Cleared because the IPv4 view lies over the fields already written for IPv6.
    adresse = {};
    v4->sin_family = AF_INET;
    v4->sin_addr.s_addr = htonl(INADDR_ANY);
    v4->sin_port = htons(FPortDemande);
    taille = sizeof(sockaddr_in);
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  }
  TracerResultat("socket", FSocket < 0 ? errno : 0);
  if (FSocket < 0) throw EExceptionServeurHttp(CodeServeurHttpDepuisErrno(errno));
  const int oui = 1;
  const int non = 0;
  ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
  // Turned off explicitly, since the default depends on the system's settings, and before bind,
  // after which it can no longer be changed. IPv4 clients then arrive as mapped addresses, which
  // TexteAdresseHttp turns back.
  if (adresse.ss_family == AF_INET6) ::setsockopt(FSocket, IPPROTO_IPV6, IPV6_V6ONLY, &non, sizeof non);
  // Refusals of the address carry the hint the console shows.
  auto echecEcoute = [this](const char* AEtape) {
    // Copied first, because the calls made for the trace may change errno.
    const int erreur = errno;
    TracerResultat(AEtape, erreur);
    const uint32_t code = CodeServeurHttpDepuisErrno(erreur);
    const bool indice = code == cCodeHttpAccesRefuse || code == cCodeHttpPartageRefuse || code == cCodeHttpDejaExistant;
    return EExceptionServeurHttp(code, indice ? Format(ServeurHttp_RS_EchecEcoute_S(), FPrefixeUrl) : QString());
  };
  if (::bind(FSocket, reinterpret_cast<const sockaddr*>(&adresse), taille) != 0) throw echecEcoute("bind");
  TracerResultat("bind", 0);
  if (::listen(FSocket, SOMAXCONN) != 0) throw echecEcoute("listen");
  TracerResultat("listen", 0);
  // The structure to read depends on the family, as the fallback above may have made an IPv4
  // socket.
  sockaddr_storage locale{};
  socklen_t tailleLocale = sizeof locale;
  if (::getsockname(FSocket, reinterpret_cast<sockaddr*>(&locale), &tailleLocale) == 0)
    FPort = ntohs(locale.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&locale)->sin6_port
                                               : reinterpret_cast<sockaddr_in*>(&locale)->sin_port);

  // The library runs its own thread over epoll. MHD_ALLOW_SUSPEND_RESUME is required by Remettre,
  // and MHD_USE_ERROR_LOG by the Journal callback.
  unsigned int options = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
  if (adresse.ss_family == AF_INET6) options |= MHD_USE_DUAL_STACK;
  // The port is 0 because the socket is supplied ready. The options are variadic arguments, read
  // by the library with a fixed type each, hence the casts: size_t for the memory limit, unsigned
  // int for the timeout and the connection limits. The logger comes first so that it also receives
  // errors about the options after it.
  FDaemon = MHD_start_daemon(
      options, 0, nullptr, nullptr, &TRappelsEcouteHttp::Acces, this,
      MHD_OPTION_EXTERNAL_LOGGER, &TRappelsEcouteHttp::Journal, this,
      MHD_OPTION_LISTEN_SOCKET, MHD_socket(FSocket),
      MHD_OPTION_URI_LOG_CALLBACK, &TRappelsEcouteHttp::DebutRequete, this,
      MHD_OPTION_NOTIFY_COMPLETED, &TRappelsEcouteHttp::FinRequete, this,
      MHD_OPTION_NOTIFY_CONNECTION, &TRappelsEcouteHttp::Connexion, this,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(FReglages.TailleMaxEntetes),
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned int>(FReglages.DelaiInactivite),
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned int>(FReglages.NombreMaxConnexions),
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned int>(FReglages.NombreMaxConnexionsParAdresse),
      MHD_OPTION_END);
  if (!FDaemon) {
    // The library may fail without setting errno; EINVAL then stands in, so that the failure is
    // never traced as a success.
    const int erreur = errno ? errno : EINVAL;
    TracerResultat("MHD_start_daemon", erreur);
    throw EExceptionServeurHttp(CodeServeurHttpDepuisErrno(erreur));
  }
  TracerResultat("MHD_start_daemon", 0);
}

// Swaps the lines out under the lock, so that it is held briefly and the listener goes on with an
// empty list. Without tracing the answer is an empty list.
QStringList TThreadEcouteServeurHttp::RecupererTracesEnAttente() {
  std::lock_guard verrou(FSectionCritique);
  if (!FTracesEnAttente) return {};
  QStringList traces;
  traces.swap(*FTracesEnAttente);
  return traces;
}

// Empties the queue in one go, which also makes the next Remettre wake the main loop again.
// Whoever takes the calls owes each of them an end, by SignalerAppelThreadPrincTermine or
// AbandonnerAppels: until then the connection stays suspended.
std::vector<TypeParamAppelThreadPrincServeurHttp> TThreadEcouteServeurHttp::RecupererAppelsThreadPrincEnAttente() {
  std::vector<TypeParamAppelThreadPrincServeurHttp> appels;
  std::lock_guard verrou(FSectionCritique);
  appels.swap(FAppelsThreadPrincEnAttente);
  return appels;
}

void TThreadEcouteServeurHttp::SignalerAppelThreadPrincTermine(const TypeParamAppelThreadPrincServeurHttp& AAppel) {
  using E = TEchangeServeurHttp::TypeEtapeEchange;
  TEchangeServeurHttp* echange = AAppel.Echange;
  // The stage is written before the connection is resumed, as the library's thread may enter Acces
  // at once and reads it there. After the resume the exchange belongs to that thread again and may
  // already be freed.
  echange->FEtape = AAppel.Genre == TypeGenreAppelThreadPrincServeurHttp::atpVerifierEntetes ? E::eeEntetesVerifiees
                                                                                             : E::eeReponsePrete;
  MHD_resume_connection(static_cast<MHD_Connection*>(echange->FConnexion));
}

// Ends calls without an answer: Acces finds the abandoned stage, returns MHD_NO, the library
// closes the connection and FinRequete frees the exchange.
void TThreadEcouteServeurHttp::AbandonnerAppels(const std::vector<TypeParamAppelThreadPrincServeurHttp>& AAppels) {
  for (const TypeParamAppelThreadPrincServeurHttp& appel : AAppels) {
    appel.Echange->FEtape = TEchangeServeurHttp::TypeEtapeEchange::eeAbandonne;
    MHD_resume_connection(static_cast<MHD_Connection*>(appel.Echange->FConnexion));
  }
}

void TThreadEcouteServeurHttp::Arreter() {
  // FArrete makes a second stop harmless; FArret, set below, is the one the library's thread
  // reads.
  if (FArrete) return;
  FArrete = true;
  std::vector<TypeParamAppelThreadPrincServeurHttp> enAttente;
  {
    // The flag and the queue change under one lock, so a call from Remettre is either in the list
    // taken here or sees FArret and abandons itself. None can slip in between and stay suspended.
    std::lock_guard verrou(FSectionCritique);
    FArret = true;
    enAttente.swap(FAppelsThreadPrincEnAttente);
  }
  // The library demands that no connection be suspended when it is stopped, so this comes first.
  // Calls the main thread had already taken are not in this list and must have been ended before
  // Arreter.
  AbandonnerAppels(enAttente);
  if (FDaemon) {
    // The library closes every connection (each request's end frees its
    // exchange) and the listening socket.
    MHD_stop_daemon(FDaemon);
    FDaemon = nullptr;
    FSocket = -1;
    TracerResultat("MHD_stop_daemon", 0);
  } else if (FSocket >= 0) {
    ::close(FSocket);
    FSocket = -1;
  }
  // Exchanges whose end was never notified. No lock is needed, as the library's callbacks can no
  // longer come. The factory is called directly because this class's LibererEchange would erase
  // from the set being walked.
  for (TEchangeServeurHttp* echange : FListeEchanges) FFabriqueEchanges->LibererEchange(echange);
  FListeEchanges.clear();
  if (FTracer) AjouterTrace(EcouteServeurHttp_RS_ArretServeur());
}

TEchangeServeurHttp* TThreadEcouteServeurHttp::DebutRequete(const char* AUri, MHD_Connection* AConnexion) {
  // Once stopping, no new exchange is made; Acces refuses the null context.
  if (FArret.load(std::memory_order_relaxed)) return nullptr;
  // The holder keeps the exchange until the set has it: if the insertion throws, the exchange is
  // still freed. Only then is it released to live until FinRequete or Arreter.
  Detenu<TEchangeServeurHttp> echange = FFabriqueEchanges->CreerEchange();
  echange->FCibleRequete = QByteArray(AUri ? AUri : "");
  echange->FConnexion = AConnexion;
  TEchangeServeurHttp* brut = echange.get();
  FListeEchanges.insert(brut);
  echange.release();
  return brut;
}

void TThreadEcouteServeurHttp::LibererEchange(TEchangeServeurHttp* AEchange) {
  FListeEchanges.erase(AEchange);
  FFabriqueEchanges->LibererEchange(AEchange);
}

// Called by the library several times for a request, each call doing what the stage asks. A POST
// normally goes through eeReception, eeEntetesRemises, eeEntetesVerifiees, eeCorps (once per
// block, then once with size 0), eeRequeteRemise, eeReponsePrete and eeRepondu. MHD_YES lets the
// request go on, MHD_NO closes the connection.
int TThreadEcouteServeurHttp::Acces(MHD_Connection* AConnexion, const char* AMethode, const char* AVersion,
                                    const char* ADonnees, size_t* ATaille, TEchangeServeurHttp* AEchange) {
  using E = TEchangeServeurHttp::TypeEtapeEchange;
  if (!AEchange || FArret.load(std::memory_order_relaxed)) return MHD_NO;
  switch (AEchange->FEtape) {
    case E::eeReception:
      // False means that a 400 or 404 has already been queued, so the request goes on to its
      // answer without the main thread.
      if (!LireRequete(AConnexion, AMethode, AVersion, AEchange)) return MHD_YES;
      if (FTracer) AjouterTrace(EcouteServeurHttp_RS_EntetesDisponibles());
      // After this call the exchange may already be in the main thread's hands, so nothing here
      // touches it again.
      Remettre(TypeGenreAppelThreadPrincServeurHttp::atpVerifierEntetes, AEchange);
      return MHD_YES;
    case E::eeEntetesVerifiees:
      // The library's first call again, once the headers were checked. A
      // status set then is the answer: at once when a body is announced (it
      // is never read, and the library closes the connection), else once
      // the library holds the request (the connection may stay open).
      AEchange->FRemisAuxEntetes = false;
      if (AEchange->FCodeStatut != 0) {
        if (AEchange->FCorpsAttendu) return Repondre(AConnexion, AEchange);
        AEchange->FEtape = E::eeFinAttendue;
        return MHD_YES;
      }
      AEchange->FEtape = E::eeCorps;
      return MHD_YES;
    case E::eeCorps:
      if (*ATaille != 0) {
        // Checked before the block is added, so the stored body never passes the limit: with a
        // limit of 1000 and 900 bytes held, a block of 200 is refused, one of 100 accepted.
        if (int64_t(AEchange->FCorpsRequete.size()) + int64_t(*ATaille) > AEchange->FTailleMaxCorps) {
          if (FTracer) AjouterTrace(Format(EcouteServeurHttp_RS_CorpsTropGrand(), AEchange->FTailleMaxCorps));
          if (const MHD_ConnectionInfo* info = MHD_get_connection_info(AConnexion, MHD_CONNECTION_INFO_CONNECTION_FD)) {
            // Sent in one attempt: MSG_DONTWAIT keeps a slow client from holding up the library's
            // thread, which serves the other connections too, and MSG_NOSIGNAL avoids SIGPIPE if
            // it has gone. The final zero of the literal is not sent.
            [[maybe_unused]] const ssize_t ecrits = ::send(info->connect_fd, cReponseCorpsTropGrand,
                                                           sizeof cReponseCorpsTropGrand - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
          }
          return MHD_NO;
        }
        // The size set to 0 afterwards tells the library that the whole block was taken; what is
        // left in it would be offered again.
        AEchange->AjouterCorpsRecu(ADonnees, int64_t(*ATaille));
        *ATaille = 0;
        return MHD_YES;
      }
      // A size of 0 at this stage means that the body is complete, or that there is none.
      if (FTracer) AjouterTrace(EcouteServeurHttp_RS_CorpsRecu());
      Remettre(TypeGenreAppelThreadPrincServeurHttp::atpTraiterRequete, AEchange);
      return MHD_YES;
    case E::eeReponsePrete:
      // A request without body answered from its headers' hand-over: the
      // library calls once more with the whole request.
      if (AEchange->FRemisAuxEntetes) {
        AEchange->FRemisAuxEntetes = false;
        AEchange->FEtape = E::eeFinAttendue;
        return MHD_YES;
      }
      if (FTracer) AjouterTrace(EcouteServeurHttp_RS_ReponsePrete());
      return Repondre(AConnexion, AEchange);
    case E::eeFinAttendue:
      if (FTracer) AjouterTrace(EcouteServeurHttp_RS_ReponsePrete());
      *ATaille = 0;
      return Repondre(AConnexion, AEchange);
    case E::eeRepondu:
      // The rest of a body after an early answer: dropped.
      *ATaille = 0;
      return MHD_YES;
    // The two handed-over stages would come here as well, but their connection is suspended, so
    // the library does not call during them.
    default:  // abandoned
      return MHD_NO;
  }
}

// Fills the exchange from what the library holds: version, addresses, headers, then the URL in its
// parts. Returns false when it has refused the request itself.
bool TThreadEcouteServeurHttp::LireRequete(MHD_Connection* AConnexion, const char* AMethode, const char* AVersion,
                                           TEchangeServeurHttp* AEchange) {
  // "HTTP/1.1" gives 1 and 1; a number that cannot be read stays 0.
  uint16_t majeure = 0;
  uint16_t mineure = 0;
  if (AVersion && std::strncmp(AVersion, "HTTP/", 5) == 0) {
    const char* fin = AVersion + std::strlen(AVersion);
    const auto [point, erreur] = std::from_chars(AVersion + 5, fin, majeure);
    if (erreur == std::errc() && point < fin && *point == '.') std::from_chars(point + 1, fin, mineure);
  }
  TypeAdresseIP locale, distante;
  if (const MHD_ConnectionInfo* info = MHD_get_connection_info(AConnexion, MHD_CONNECTION_INFO_SOCKET_CONTEXT))
    if (const auto* adresses = static_cast<const TAdressesConnexionHttp*>(info->socket_context)) {
      locale = adresses->Locale;
      distante = adresses->Distante;
    }
  // Comes before the URL is built, since the Host header is looked up in the exchange just below.
  MHD_get_connection_values(AConnexion, MHD_HEADER_KIND, &TRappelsEcouteHttp::LireEntete, AEchange);

  // The full URL: the target as sent (a path, or an absolute URL), under the
  // host the client named (else the local address).
  TypeUrlDecomposee url;
  QByteArray cible = AEchange->FCibleRequete;
  QByteArray hote = AEchange->GetEnteteRequete(HTTP_HEADER_ID::HttpHeaderHost);
  if (!cible.startsWith('/')) {
    const qsizetype schema = cible.indexOf("://");
    const qsizetype chemin = schema <= 0 ? -1 : cible.indexOf('/', schema + 3);
    if (schema > 0) hote = cible.mid(schema + 3, chemin < 0 ? -1 : chemin - schema - 3);
    cible = chemin < 0 ? QByteArray() : cible.mid(chemin);
  }
  if (hote.isEmpty()) hote = (locale.IPV4 ? locale.IP : u'[' + locale.IP + u']').toLatin1() + ':' + locale.Port.toLatin1();
  url.Protocole = QStringLiteral("http");
  // In "[::1]:8080" the colons inside the brackets are not the port's, so the search starts at the
  // closing one: the name is "::1" and the port 8080.
  const qsizetype finCrochet = hote.startsWith('[') ? hote.indexOf(']') : -1;
  const qsizetype deuxPoints = hote.indexOf(':', finCrochet < 0 ? 0 : finCrochet);
  url.NomServeur = finCrochet > 0 ? QString::fromLatin1(hote.constData() + 1, finCrochet - 1)
                                  : QString::fromLatin1(hote.constData(), deuxPoints < 0 ? hote.size() : deuxPoints);
  url.PortTcp = 80;
  if (deuxPoints >= 0) {
    uint16_t port = 0;
    const char* debutPort = hote.constData() + deuxPoints + 1;
    const auto [fin, erreur] = std::from_chars(debutPort, hote.constData() + hote.size(), port);
    // The port must be digits to the very end and fit 16 bits: "80x", "99999" or nothing after the
    // colon give 0, while no colon at all leaves 80.
    url.PortTcp = erreur == std::errc() && fin == hote.constData() + hote.size() ? port : 0;
  }
  const qsizetype question = cible.indexOf('?');
  const qsizetype longueurChemin = question < 0 ? cible.size() : question;
  url.ParamUrl = QString::fromLatin1(cible.constData(), longueurChemin);
  // The "?" stays with the query: "/a?b=1" splits into "/a" and "?b=1".
  url.ExtraInfo = question < 0 ? QString() : QString::fromLatin1(cible.mid(question));
  // Done before the refusals below, so that a refused exchange carries its request as well.
  AEchange->DefinirRequete(MethodeHttp(AMethode), majeure, mineure, url, locale, distante);
  if (url.NomServeur.isEmpty() || !url.ParamUrl.startsWith(u'/')) {
    RepondreStatut(AConnexion, AEchange, 400);
    return false;
  }
  // Only the paths under the URL's own path reach the server (its path
  // without the final "/" as well), without regard to case.
  const qsizetype longueurPrefixe = FCheminUrl.size();
  // With the path "/ks/", "/KS/page" and "/ks" are accepted and "/ksx" is not, since the final "/"
  // is part of the comparison. The lengths are those of the path alone, so a query never helps a
  // match.
  const bool sousLeChemin =
      FCheminUrl == "/" ||
      (longueurChemin >= longueurPrefixe && qstrnicmp(cible.constData(), FCheminUrl.constData(), longueurPrefixe) == 0) ||
      (longueurChemin == longueurPrefixe - 1 &&
       qstrnicmp(cible.constData(), longueurChemin, FCheminUrl.constData(), longueurChemin) == 0);
  if (!sousLeChemin) {
    RepondreStatut(AConnexion, AEchange, 404);
    return false;
  }
  return true;
}

// Passes the exchange to the main thread for the header check or for the processing. The stage and
// the flag are written before the call is queued, because the exchange is no longer this thread's
// once the lock is released.
void TThreadEcouteServeurHttp::Remettre(TypeGenreAppelThreadPrincServeurHttp AGenre, TEchangeServeurHttp* AEchange) {
  using E = TEchangeServeurHttp::TypeEtapeEchange;
  auto* connexion = static_cast<MHD_Connection*>(AEchange->FConnexion);
  AEchange->FEtape =
      AGenre == TypeGenreAppelThreadPrincServeurHttp::atpVerifierEntetes ? E::eeEntetesRemises : E::eeRequeteRemise;
  AEchange->FRemisAuxEntetes = AGenre == TypeGenreAppelThreadPrincServeurHttp::atpVerifierEntetes;
  // Suspended before the main thread can see it: it may resume it at once.
  MHD_suspend_connection(connexion);
  bool reveiller = false;
  {
    std::lock_guard verrou(FSectionCritique);
    if (!FArret) {
      reveiller = FAppelsThreadPrincEnAttente.empty();
      FAppelsThreadPrincEnAttente.push_back({AGenre, AEchange, false});
      // Null from here on means handed over; this is why the connection was read into a local at
      // the start.
      AEchange = nullptr;
    }
  }
  if (AEchange) {
    // Stopping: closed without an answer.
    AEchange->FEtape = E::eeAbandonne;
    // Resumed at once, for a connection left suspended would stand in the way of MHD_stop_daemon;
    // Acces then closes it.
    MHD_resume_connection(connexion);
    return;
  }
  // The main thread takes the whole list at once: woken by the first call only.
  if (reveiller) TBouclePrincipale::Reveiller();
}

// Builds the library's response from the exchange and queues it. The stage changes first, so that
// any later call for the same request only discards data.
int TThreadEcouteServeurHttp::Repondre(MHD_Connection* AConnexion, TEchangeServeurHttp* AEchange) {
  AEchange->FEtape = TEchangeServeurHttp::TypeEtapeEchange::eeRepondu;
  const QByteArray& corps = AEchange->FCorpsReponse;
  MHD_Response* reponse = nullptr;
  bool longueurLue = false;
  const uint64_t longueur =
      AEchange->FEntetesReponse[std::size_t(HTTP_HEADER_ID::HttpHeaderContentLength)].toULongLong(&longueurLue);
  // A HEAD response carries the length of the GET's body without its bytes.
  if (AEchange->FVerbe == HTTP_VERB::HttpVerbHEAD && corps.isEmpty() && longueurLue && longueur > 0) {
    reponse = MHD_create_response_from_callback(longueur, 4096, &TRappelsEcouteHttp::CorpsAbsent, nullptr, nullptr);
  } else {
    // The library keeps a reference to the bytes until it has sent them.
    auto* octets = new QByteArray(corps);
    // The copy shares its bytes with the exchange's body instead of duplicating them, and keeps
    // them alive even if the exchange goes first. LibererCorps deletes it.
    reponse = MHD_create_response_from_buffer_with_free_callback_cls(
        size_t(octets->size()), const_cast<char*>(octets->constData()), &TRappelsEcouteHttp::LibererCorps, octets);
    // Without a response the library never calls LibererCorps, so the copy is deleted here.
    if (!reponse) delete octets;
  }
  if (!reponse) return MHD_NO;
  // The values are ASCII already: one byte each, in a buffer of the stack
  // unless long (the library copies them).
  const auto ajouter = [reponse](const char* ANom, const QString& AValeur) {
    char court[512];
    QByteArray long_;
    char* texte = court;
    // Up to 511 characters fit in the buffer, the last place being for the final zero.
    if (AValeur.size() >= qsizetype(sizeof court)) {
      long_ = AValeur.toLatin1();
      texte = long_.data();
    } else {
      for (qsizetype i = 0; i < AValeur.size(); ++i) court[i] = char(AValeur[i].unicode());
      court[AValeur.size()] = 0;
    }
    MHD_add_response_header(reponse, ANom, texte);
  };
  // The index in the table is the header's identifier itself, from which its name is found; empty
  // values are not sent.
  for (int id = 0; id < cNombreEntetesReponseConnus; ++id) {
    const QString& valeur = AEchange->FEntetesReponse[std::size_t(id)];
    if (!valeur.isEmpty() && !EnteteEcriteParLaBibliotheque(id)) ajouter(NomEnteteReponse(id), valeur);
  }
  for (int genre = 0; genre < cNombreAutresEntetesReponse; ++genre) {
    const QString& valeur = AEchange->FAutresEntetesReponse[std::size_t(genre)];
    if (!valeur.isEmpty()) ajouter(NomAutreEnteteReponse(TypeAutreEnteteReponseHttp(genre)), valeur);
  }
  // The library keeps a connection alive whenever the protocol allows it and
  // closes it after a response that says "close".
  const QString& connexion = AEchange->FEntetesReponse[std::size_t(HTTP_HEADER_ID::HttpHeaderConnection)];
  // A disconnection asked by the server wins over the header's value. Any other value, such as
  // "keep-alive", is passed on as it is.
  if (AEchange->FDeconnecter || connexion.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0)
    MHD_add_response_header(reponse, MHD_HTTP_HEADER_CONNECTION, "close");
  else if (!connexion.isEmpty())
    ajouter(MHD_HTTP_HEADER_CONNECTION, connexion);
  // No status set: the server never answered.
  const unsigned int statut = AEchange->FCodeStatut ? AEchange->FCodeStatut : MHD_HTTP_INTERNAL_SERVER_ERROR;
  const MHD_Result resultat = MHD_queue_response(AConnexion, statut, reponse);
  // Gives up this method's own hold only: the queued response stays alive in the library until it
  // has been sent.
  MHD_destroy_response(reponse);
  return resultat;
}

// Answers from the library's thread alone, for requests refused before any hand-over: the status,
// its small page as the body, then Repondre.
int TThreadEcouteServeurHttp::RepondreStatut(MHD_Connection* AConnexion, TEchangeServeurHttp* AEchange,
                                             uint16_t AStatut) {
  AEchange->SetStatut(AStatut, TUtilitaireConnexionHttp::DescriptionStatut(AStatut));
  // Both texts go through a single arg call, which fills "%1" in its two places and does not look
  // for markers in the inserted text.
  AEchange->SetCorpsReponse(
      QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><H1>%1</H1>%2<P></BODY></HTML>")
          .arg(TUtilitaireConnexionHttp::DescriptionStatut(AStatut), TUtilitaireConnexionHttp::MessageStatut(AStatut))
          .toUtf8(),
      QStringLiteral("text/html; charset=utf-8"));
  return Repondre(AConnexion, AEchange);
}

void TThreadEcouteServeurHttp::AjouterTrace(const QString& ALigne) {
  {
    std::lock_guard verrou(FSectionCritique);
    // Checked under the lock; without a list the line is dropped and the main loop is not woken.
    if (!FTracesEnAttente) return;
    FTracesEnAttente->append(ALigne);
  }
  // Woken after the lock is released, so that the main thread can take the lines without waiting
  // for it.
  TBouclePrincipale::Reveiller();
}

}  // namespace ks
