// The process-wide HTTP session and the asynchronous requests on the main
// loop.
//
// TSingletonSessionWinHttp holds the two sessions of the process
// (core/http/SessionHttp.h): the synchronous one, for job threads, and the
// asynchronous one, each made at its first use, both freed by the
// finalisation pass; and the proxy settings they go through (none at start:
// the default access type). Reinitialiser gives the open sessions new
// settings (for the requests prepared from then on), then signals
// TReinitialisationSessionHttp (core/application/ReinitialisationSessionHttp.h),
// whose subscribers re-validate what depends on them; AbonnerPourReinit
// subscribes an IAbonneReinitWinhttp there. A subscriber that raises is
// swallowed: one of AbonnerPourReinit never stops the others; a method
// subscribed to the event itself ends the round. The network library's
// initialisation makes the holder the provider of SessionHttpPartagee, so a
// TClientHttp made without a session uses these.
//
// The asynchronous session runs libcurl's multi interface on the main loop:
// its sockets and its timer (a timerfd) are watched from the main loop
// (ReacteurEpoll.h), so its requests progress whenever the main thread
// handles messages, and a request's caller waits on its
// IAttenteRetourAsynchrone, handling messages, until its own transfer ends.
// Several requests progress together, one started from inside another's
// wait included; connections are kept alive between them. libcurl's
// callbacks run on the main thread too: nothing is shared with another
// thread.
//
// Threads: the asynchronous session, Reinitialiser and the subscriptions
// belong to the main thread; GetSession(false) and InfoProxy, to any.
#pragma once

#include "core/http/SessionHttp.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

// A party told that the proxy settings changed.
struct IAbonneReinitWinhttp : virtual IInterface {
  KS_INTERFACE(IAbonneReinitWinhttp, "{5E2B9C17-0A4D-4E83-9F61-B7D3C28A4E90}")
  virtual void SurReinitParamWinhttp() = 0;

 protected:
  ~IAbonneReinitWinhttp() = default;
};

class TSingletonSessionWinHttp : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSingletonSessionWinHttp, TClasseFinalisable)
 public:
  // The session of that kind, made at its first use.
  static TSessionHttp* GetSession(bool AAsynchrone);
  // The current proxy settings.
  static TypeInfoProxyHttp InfoProxy();
  // Keeps AInfoProxy, applies it to the open sessions, then tells the
  // subscribers (see above).
  static void Reinitialiser(const TypeInfoProxyHttp& AInfoProxy);
  // AAbonne (not counted: it unsubscribes before it goes) is told of every
  // Reinitialiser, once however often subscribed.
  static void AbonnerPourReinit(IAbonneReinitWinhttp* AAbonne);
  static void DesabonnerPourReinit(IAbonneReinitWinhttp* AAbonne);
  // Frees both sessions; the settings go back to none.
  static void Finaliser();
};

}  // namespace ks
