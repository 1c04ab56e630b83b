// The listener of an HTTP server: a libmicrohttpd daemon whose own polling
// thread (epoll) receives the requests and sends the responses. The server
// (ServeurHttp.h) alone uses it.
//
// For each request the daemon's thread makes an exchange through the
// server's factory at the request line, reads the headers into it, suspends
// the connection and queues the exchange for the main thread
// (atpVerifierEntetes); the main thread hands it back by resuming the
// connection (SignalerAppelThreadPrincTermine). Then the body is received,
// the connection suspended again for atpTraiterRequete, and the response
// given to the library once handed back. The daemon frees the exchange
// through the factory when the request ends, whatever ended it.
//
// The library cannot answer while a body is being received: past the body
// limit the listener writes a fixed 413 response on the connection itself and
// has the library close it.
//
// Threads: the daemon's thread runs the callbacks; the main thread calls
// everything else. One mutex guards the waiting hand-overs and traces; an
// exchange is touched by one side at a time (the library's suspend and resume
// order the hand-overs).
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include "http/server/ServeurHttp.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace ks {

class TThreadEcouteServeurHttp {
 public:
  // AHote: the address to listen on (empty: every address), APort (0: one the
  // system chooses); ACheminUrl: the path of the URL, other paths get 404.
  // APrefixeUrl names the URL in the messages.
  TThreadEcouteServeurHttp(IFabriqueEchangesServeurHttp* AFabriqueEchanges, QString APrefixeUrl, QString AHote,
                           uint16_t APort, QString ACheminUrl, const TReglagesServeurHttp& AReglages, bool ATracer);
  // Arreter, when not done.
  ~TThreadEcouteServeurHttp();
  TThreadEcouteServeurHttp(const TThreadEcouteServeurHttp&) = delete;
  TThreadEcouteServeurHttp& operator=(const TThreadEcouteServeurHttp&) = delete;

  // Binds the socket and starts the daemon; a failure is kept as the
  // listener's exception (an EExceptionServeurHttp). Wakes the main thread
  // either way.
  void Ouvrir();
  // The failure that ended the listener, and its message; nil when none.
  std::exception_ptr ExceptionARedeclencher() const { return FExceptionARedeclencher; }
  const QString& MessageException() const { return FMessageException; }
  // True once after the listener started listening.
  bool PrendreNotificationEcoute() { return FNotifierEcoute.exchange(false); }
  uint16_t PortEcoute() const { return FPort; }

  // The waiting trace lines, the list emptied (nothing without tracing).
  QStringList RecupererTracesEnAttente();
  // The waiting hand-overs, the list emptied.
  std::vector<TypeParamAppelThreadPrincServeurHttp> RecupererAppelsThreadPrincEnAttente();
  // Hands the exchange of AAppel back (its connection resumed); the main
  // thread leaves it alone from then on.
  void SignalerAppelThreadPrincTermine(const TypeParamAppelThreadPrincServeurHttp& AAppel);
  // The exchanges of AAppels, held by the main thread, are closed without an answer.
  void AbandonnerAppels(const std::vector<TypeParamAppelThreadPrincServeurHttp>& AAppels);
  // Closes the waiting exchanges without an answer, stops the daemon (which
  // closes every connection and frees every exchange) and closes the socket.
  void Arreter();

 private:
  // The library's callbacks (in the unit).
  friend struct TRappelsEcouteHttp;

  // The exchange at the request line.
  TEchangeServeurHttp* DebutRequete(const char* AUri, MHD_Connection* AConnexion);
  int Acces(MHD_Connection* AConnexion, const char* AMethode, const char* AVersion, const char* ADonnees,
            size_t* ATaille, TEchangeServeurHttp* AEchange);
  // Fills the request side from the library; false (answered already) when
  // the request is outside the URL's path or its URL cannot be read.
  bool LireRequete(MHD_Connection* AConnexion, const char* AMethode, const char* AVersion,
                   TEchangeServeurHttp* AEchange);
  // Suspends the connection and queues the exchange for the main thread.
  void Remettre(TypeGenreAppelThreadPrincServeurHttp AGenre, TEchangeServeurHttp* AEchange);
  // Gives the exchange's response to the library.
  int Repondre(MHD_Connection* AConnexion, TEchangeServeurHttp* AEchange);
  // A status page answered by the listener itself.
  int RepondreStatut(MHD_Connection* AConnexion, TEchangeServeurHttp* AEchange, uint16_t AStatut);
  void AjouterTrace(const QString& ALigne);
  // The step's name and " OK", or its failure with errno's text.
  void TracerResultat(const char* ANom, int AErrno);
  void LibererEchange(TEchangeServeurHttp* AEchange);
  void OuvrirOuLever();

  IFabriqueEchangesServeurHttp* FFabriqueEchanges;  // the server, not counted
  QString FPrefixeUrl;
  QString FHote;
  uint16_t FPortDemande;
  QByteArray FCheminUrl;  // lower case, ending with "/"
  TReglagesServeurHttp FReglages;
  MHD_Daemon* FDaemon = nullptr;
  int FSocket = -1;
  uint16_t FPort = 0;
  std::exception_ptr FExceptionARedeclencher;
  QString FMessageException;
  std::atomic<bool> FNotifierEcoute{false};
  std::atomic<bool> FArret{false};
  bool FArrete = false;

  mutable std::mutex FSectionCritique;  // guards the two lists below
  std::vector<TypeParamAppelThreadPrincServeurHttp> FAppelsThreadPrincEnAttente;
  std::optional<QStringList> FTracesEnAttente;  // absent without tracing
  std::atomic<bool> FTracer;

  // The exchanges made and not freed yet: the daemon's thread's (and the
  // main thread's once the daemon has stopped).
  std::unordered_set<TEchangeServeurHttp*> FListeEchanges;
};

}  // namespace ks
