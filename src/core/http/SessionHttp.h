// The sessions outgoing HTTP requests run on (ClientHttp.h): the proxy
// settings their requests go through and what they share (connections kept
// alive, name resolutions, TLS sessions).
//
// A synchronous session runs a request to its end on the calling thread (a
// job thread; any thread may use it). An asynchronous one runs its requests
// on the main loop while the caller waits, handling messages: the network
// library makes it (network/plateforme/SessionHttp.h), with the process-wide
// holder of both sessions, TSingletonSessionWinHttp, which it installs as the
// provider of SessionHttpPartagee. Before that (the layers below it, their
// tests), the shared session is a synchronous one of this layer, and an
// asynchronous session asked for is that synchronous one: a request then
// runs to its end without handling messages.
//
// Proxies (TypeInfoProxyHttp, the platform's access types): the default
// type takes the usual environment variables (http_proxy, https_proxy,
// no_proxy); a named proxy is used for every host but those of the bypass
// list; the automatic configuration of the platform has no counterpart here
// and reads as the default type.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

struct IAttenteRetourAsynchrone;

// TypeInfoProxyHttp::GenreConfig, the platform's values.
inline constexpr uint32_t cAccesProxyParDefaut = 0;
inline constexpr uint32_t cAccesSansProxy = 1;
inline constexpr uint32_t cAccesProxyNomme = 3;
inline constexpr uint32_t cAccesProxyAutomatique = 4;

struct TypeInfoProxyHttp {
  uint32_t GenreConfig = cAccesProxyParDefaut;
  // "host:port" (or a URL "http://host:port"); empty when none.
  QString ServeurProxy;
  // The hosts reached without the proxy, separated by ';', ',' or blanks:
  // "name", "*.domain" (the domain and its hosts), "<local>" (every name
  // without a dot), "*" (every host).
  QString PasDeProxyPour;
  friend bool operator==(const TypeInfoProxyHttp&, const TypeInfoProxyHttp&) = default;
};

class TSessionHttp {
 public:
  explicit TSessionHttp(bool AAsynchrone);
  virtual ~TSessionHttp();
  TSessionHttp(const TSessionHttp&) = delete;
  TSessionHttp& operator=(const TSessionHttp&) = delete;

  bool Asynchrone() const { return FAsynchrone; }
  // The proxy settings (any thread).
  TypeInfoProxyHttp InfoProxy() const;
  // New proxy settings, for the requests prepared from now on (any thread).
  void AppliquerProxy(const TypeInfoProxyHttp& AInfoProxy);
  // A libcurl handle for one request, as new; given back with
  // RendreTransfert, it serves again (a few are kept, any thread).
  void* PrendreTransfert();
  void RendreTransfert(void* ACurl);
  // Gives the libcurl handle ACurl the session's settings for a request to
  // AHote: its proxy, the caches the session shares.
  void PreparerTransfert(void* ACurl, const QString& AHote) const;
  // Runs the prepared handle ACurl to its end; answers libcurl's code.
  // AAttente: the wait of the caller of an asynchronous session (a
  // synchronous one ignores it).
  virtual int ExecuterTransfert(void* ACurl, IAttenteRetourAsynchrone* AAttente) = 0;

 protected:
  // The caches ACurl shares (a libcurl share handle); nil: those the session
  // keeps itself (an asynchronous session's multi handle).
  virtual void* Partage() const { return nullptr; }
  // Frees the handles kept (before what they share goes).
  void LibererTransferts();

 private:
  struct TEtat;
  bool FAsynchrone;
  std::unique_ptr<TEtat> FEtat;
};

// The synchronous session: connections, name resolutions and TLS sessions
// shared by every thread's requests (under locks).
class TSessionHttpSynchrone final : public TSessionHttp {
 public:
  TSessionHttpSynchrone();
  ~TSessionHttpSynchrone() override;

  int ExecuterTransfert(void* ACurl, IAttenteRetourAsynchrone* AAttente) override;

 protected:
  void* Partage() const override;

 private:
  struct TPartage;
  std::unique_ptr<TPartage> FPartage;
};

// The session of that kind the process shares (never nil).
TSessionHttp* SessionHttpPartagee(bool AAsynchrone);
// Installs the provider SessionHttpPartagee answers from (nil: this layer's
// synchronous session again).
using TFournisseurSessionsHttp = TSessionHttp* (*)(bool AAsynchrone);
void DefinirFournisseurSessionsHttp(TFournisseurSessionsHttp AFournisseur);

// The holder of this layer's shared synchronous session.
class TSessionHttpParDefaut : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSessionHttpParDefaut, TClasseFinalisable)
 public:
  static TSessionHttp* Session();
  static void Finaliser();
};

}  // namespace ks
