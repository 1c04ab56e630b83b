// The exchange as request handlers see it (IConnexionHttp): the client and
// local addresses, the URL in its parts, typed access to headers, parameters
// and body, a response made as text or as a stream with its content type and
// charset, status answers with their small HTML page, cache directives,
// deferred processing, objects attached to the exchange, and the tracking
// record the HTTP journals read.
//
// TEchangeConnexionHttp is the exchange the connection server
// (ServeurConnexionHttp.h) makes for every request. Threads: the main thread
// only, while the exchange is handed over (ServeurHttp.h); the sequence
// number is taken on the listener's thread.
#pragma once

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/http/UrlDecomposee.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "http/server/ServeurHttp.h"
#include "http/server/TypesHttp.h"
#include "http/server/UtilitaireConnexionHttp.h"

namespace ks {

class TMemoryStream;
class TStream;

// What the journals write of an exchange; the server and the handlers fill it.
class TSuiviConnexionHttp {
 public:
  uint32_t NumeroSession = 0;
  uint32_t NumeroOrdre = 0;
  QString NomAppel;          // what was called, set by handlers
  QString Erreur;            // a refusal's reason
  QString MessageException;  // an exception caught while processing
  // Set by a handler whose request body and response must not reach the
  // text trace (passwords, uploaded files): the trace writes their sizes
  // only. Kept for the whole exchange, Init included.
  bool ContenuSensible = false;

  // Empties what the journals read of the exchange (ContenuSensible stays).
  void Init() {
    NumeroSession = 0;
    NumeroOrdre = 0;
    NomAppel.clear();
    Erreur.clear();
    MessageException.clear();
  }
};

struct IConnexionHttp : virtual IInterface {
  KS_INTERFACE(IConnexionHttp, "{A36D9540-AC86-48D1-8AD0-89C98F6908E6}")
  // The client's IP, and whether it is not IPv4; the local IP and port.
  virtual QString GetAdresseIp() = 0;
  virtual bool EstAdresseIPv6() = 0;
  virtual QString GetAdresseIpLocale() = 0;
  virtual QString GetPortLocal() = 0;
  virtual HTTP_VERB GetVerbe() = 0;
  // "GET", "HEAD", "POST", else the verb value's name ("HttpVerbPUT").
  virtual QString GetNomVerbe() = 0;
  // The path, as sent (percent escapes kept).
  virtual QString GetUrl() = 0;
  // The path after the first occurrence of the server's base path (compared
  // in ASCII capitals), empty when it does not occur; the whole path without
  // a base path.
  virtual QString GetUrlRelative() = 0;
  // The routing URL: the one a handler or filter set, else GetUrlRelative.
  virtual QString GetUrlTraitement() = 0;
  virtual void SetUrlTraitement(const QString& AUrl) = 0;
  // The query part, "?" included (empty when none).
  virtual QString GetExtraInfo() = 0;
  // Request headers (empty when absent).
  virtual QString GetEnteteConnu(HTTP_HEADER_ID AId) = 0;
  virtual QString GetEnteteInconnu(const QString& ANom) = 0;
  virtual QString GetXForwardedFor() = 0;
  virtual QString GetUserAgent() = 0;
  virtual QString GetAccept() = 0;
  // True when the client's address is one of the server's trusted proxies:
  // only then does X-Forwarded-For tell who the client is.
  virtual bool EstProxyConfiance() = 0;
  virtual QByteArray GetContenuRequete() = 0;
  // Accept-Encoding by decreasing weight (UtilitaireConnexionHttp.h).
  virtual TListeFormatsCompressionHttp GetFormatsCompressionAcceptes() = 0;
  // A parameter of the request: for a POST from its body (a multipart part as
  // UTF-8, else a form value percent-decoded, "+" kept), else, or when the
  // body has none, from the query ("+" read as a blank); empty when absent.
  virtual QString GetParametre(const QString& ANomParametre) = 0;
  // The bytes of the multipart part ANomParametre of a POST, with its file
  // name; an empty stream and name otherwise. Never nil.
  virtual std::unique_ptr<TMemoryStream> GetParametreFlux(const QString& ANomParametre, QString& ANomFichier) = 0;
  // The body as UTF-8 (a byte-order mark of UTF-8 or UTF-16 honoured).
  virtual QString GetContenuRequeteEnChaine() = 0;
  virtual TSuiviConnexionHttp& GetSuivi() = 0;
  // The proxies the request went through, the nearest last.
  virtual QString GetChaineProxy() = 0;
  // The exchange's number in the process (the first is 1).
  virtual uint32_t GetNumero() = 0;
  // "HTTP/1.1".
  virtual QString GetVersionHttp() = 0;
  virtual bool EstHttps() = 0;
  virtual bool GetTraitementDiffere() = 0;
  virtual void SetTraitementDiffere(bool AValeur) = 0;
  // The status (0 while none is set).
  virtual int32_t GetStatut() = 0;
  virtual void SetCodeStatut(uint16_t ACode) = 0;
  // The response's Content-Type is the content type, then "; charset=" and
  // the charset when there is one.
  virtual QString GetContentType() = 0;
  virtual void SetContentType(const QString& AValeur) = 0;
  virtual QString GetCharset() = 0;
  virtual void SetCharset(const QString& AValeur) = 0;
  virtual void SetLastModified(TDateTime ADate) = 0;
  virtual QString GetVary() = 0;
  virtual void SetVary(const QString& AValeur) = 0;
  virtual QString GetETag() = 0;
  virtual void SetETag(const QString& AValeur) = 0;
  virtual QString GetLocation() = 0;
  virtual void SetLocation(const QString& AValeur) = 0;
  // The response's Set-Cookie (one cookie).
  virtual void SetCookie(const QString& AValeur) = 0;
  // The response as a stream (it takes precedence over the text); setting
  // one answers the stream it replaces, which the exchange no longer owns.
  virtual TStream* GetFluxReponse() = 0;
  virtual std::unique_ptr<TStream> SetFluxReponse(std::unique_ptr<TStream> AFlux) = 0;
  virtual QString GetContenuReponse() = 0;
  virtual void SetContenuReponse(const QString& AValeur) = 0;
  virtual QString GetConnection() = 0;
  virtual void SetConnection(const QString& AValeur) = 0;
  virtual QString GetProxyConnection() = 0;
  virtual void SetProxyConnection(const QString& AValeur) = 0;
  virtual QString GetContentDisposition() = 0;
  virtual void SetContentDisposition(const QString& AValeur) = 0;
  virtual QString GetCacheControl() = 0;
  virtual void SetCacheControl(const QString& AValeur) = 0;
  virtual QString GetPragma() = 0;
  virtual void SetPragma(const QString& AValeur) = 0;
  // Status answers: the status with its reason phrase, the response stream
  // dropped, and the page of the status as the content text when the status
  // has an explanation.
  virtual void RepondreNonModifie() = 0;
  virtual void RepondreNonAutorise(const QString& AWwwAuthenticate) = 0;
  virtual void RepondreInterdit() = 0;
  virtual void RepondreNonTrouve() = 0;
  virtual void RepondreNonAcceptable() = 0;
  virtual void RedirigerDefinitivement(const QString& AUrl) = 0;
  virtual void Rediriger(const QString& AUrl) = 0;
  virtual void SetStatut(uint16_t ACode, const QString& ADescription) = 0;
  // Cache directives: "no-cache"; "no-store, no-cache, must-revalidate" with
  // an Expires long past; none; none with Expires at ADate.
  virtual void InterdireCache() = 0;
  virtual void InterdireCacheStrictement() = 0;
  virtual void AutoriserCache() = 0;
  virtual void AutoriserCacheJusquA(TDateTime ADate) = 0;
  // Objects attached to the exchange by class, for the length of the
  // exchange (or until taken away): nil when none; an object attached with
  // ALiberer is owned (freed with the exchange, or when taken away).
  virtual TObject* GetObjetAssocie(const TClass& AClasse) = 0;
  virtual void AssocierObjet(const TClass& AClasse, TObject* AObjet, bool ALiberer) = 0;
  virtual void DissocierObjet(const TClass& AClasse, TObject* AObjet) = 0;

 protected:
  ~IConnexionHttp() = default;
};

class TEchangeConnexionHttp : public TEchangeServeurHttp, public virtual IConnexionHttp {
  KS_CLASSE_DECLAREE(TEchangeConnexionHttp, TEchangeServeurHttp)
  KS_INTERFACES(IConnexionHttp)
 public:
  // ARacine: the server's base path; the next sequence number is taken.
  explicit TEchangeConnexionHttp(QString ARacine);
  ~TEchangeConnexionHttp() override;

  // The addresses and the URL from the request, and whether the client is
  // a trusted proxy; done first when the headers arrive.
  void InitialiserAdresses(bool AProxyConfiance = false);
  // Content-Length as an integer; 0 when absent or not a number.
  int64_t GetContentLength();
  // The text after "boundary=" in the request's Content-Type.
  QString GetFrontiere();
  // The request's Content-Type contains "multipart/form-data" (exact case).
  bool EstMultiPartie();
  // The content type and the charset together (the header made once).
  void DefinirTypeContenu(const QString& AContentType, const QString& ACharset);
  // The status with its reason phrase, the response stream dropped, and the
  // page "<HTML>...<H1>reason</H1>explanation<P>...</HTML>" as content text
  // when the status has an explanation (else the text stays as it was).
  void RepondreAvecStatut(uint16_t AStatut);

  QString GetAdresseIp() override { return FAdresseDistante.IP; }
  bool EstAdresseIPv6() override { return !FAdresseDistante.IPV4; }
  QString GetAdresseIpLocale() override { return FAdresseLocale.IP; }
  QString GetPortLocal() override { return FAdresseLocale.Port; }
  HTTP_VERB GetVerbe() override { return TEchangeServeurHttp::GetVerbe(); }
  QString GetNomVerbe() override;
  QString GetUrl() override { return FUrlDecomposee.ParamUrl; }
  QString GetUrlRelative() override;
  QString GetUrlTraitement() override { return FUrlTraitementDefinie ? FUrlTraitement : GetUrlRelative(); }
  void SetUrlTraitement(const QString& AUrl) override;
  QString GetExtraInfo() override { return FUrlDecomposee.ExtraInfo; }
  QString GetEnteteConnu(HTTP_HEADER_ID AId) override;
  QString GetEnteteInconnu(const QString& ANom) override;
  QString GetXForwardedFor() override { return GetEnteteInconnu(QStringLiteral("x-forwarded-for")); }
  QString GetUserAgent() override { return GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderUserAgent); }
  QString GetAccept() override { return GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderAccept); }
  bool EstProxyConfiance() override { return FProxyConfiance; }
  QByteArray GetContenuRequete() override { return GetCorpsRequete(); }
  TListeFormatsCompressionHttp GetFormatsCompressionAcceptes() override;
  QString GetParametre(const QString& ANomParametre) override;
  std::unique_ptr<TMemoryStream> GetParametreFlux(const QString& ANomParametre, QString& ANomFichier) override;
  QString GetContenuRequeteEnChaine() override;
  TSuiviConnexionHttp& GetSuivi() override { return FSuivi; }
  QString GetChaineProxy() override;
  uint32_t GetNumero() override { return FNumero; }
  QString GetVersionHttp() override;
  bool EstHttps() override { return FUrlDecomposee.Https; }
  bool GetTraitementDiffere() override { return TEchangeServeurHttp::GetTraitementDiffere(); }
  void SetTraitementDiffere(bool AValeur) override { TEchangeServeurHttp::SetTraitementDiffere(AValeur); }
  int32_t GetStatut() override { return GetCodeStatut(); }
  void SetCodeStatut(uint16_t ACode) override { TEchangeServeurHttp::SetStatut(ACode, QString()); }
  QString GetContentType() override { return FContentType; }
  void SetContentType(const QString& AValeur) override;
  QString GetCharset() override { return FCharset; }
  void SetCharset(const QString& AValeur) override;
  void SetLastModified(TDateTime ADate) override { SetDateModification(ADate); }
  QString GetVary() override { return TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderVary); }
  void SetVary(const QString& AValeur) override { SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderVary, AValeur); }
  QString GetETag() override { return TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderEtag); }
  void SetETag(const QString& AValeur) override { SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderEtag, AValeur); }
  QString GetLocation() override { return TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderLocation); }
  void SetLocation(const QString& AValeur) override { SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderLocation, AValeur); }
  void SetCookie(const QString& AValeur) override { SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderSetCookie, AValeur); }
  TStream* GetFluxReponse() override { return FFluxReponse.get(); }
  std::unique_ptr<TStream> SetFluxReponse(std::unique_ptr<TStream> AFlux) override;
  QString GetContenuReponse() override { return FContenuReponse; }
  void SetContenuReponse(const QString& AValeur) override { FContenuReponse = AValeur; }
  QString GetConnection() override { return TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderConnection); }
  void SetConnection(const QString& AValeur) override {
    SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderConnection, AValeur);
  }
  QString GetProxyConnection() override;
  void SetProxyConnection(const QString& AValeur) override;
  QString GetContentDisposition() override;
  void SetContentDisposition(const QString& AValeur) override;
  QString GetCacheControl() override { return TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderCacheControl); }
  void SetCacheControl(const QString& AValeur) override {
    SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderCacheControl, AValeur);
  }
  QString GetPragma() override { return TexteEnteteReponse(HTTP_HEADER_ID::HttpHeaderPragma); }
  void SetPragma(const QString& AValeur) override { SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderPragma, AValeur); }
  void RepondreNonModifie() override { RepondreAvecStatut(304); }
  void RepondreNonAutorise(const QString& AWwwAuthenticate) override;
  void RepondreInterdit() override { RepondreAvecStatut(403); }
  void RepondreNonTrouve() override { RepondreAvecStatut(404); }
  void RepondreNonAcceptable() override { RepondreAvecStatut(406); }
  void RedirigerDefinitivement(const QString& AUrl) override;
  void Rediriger(const QString& AUrl) override;
  void SetStatut(uint16_t ACode, const QString& ADescription) override {
    TEchangeServeurHttp::SetStatut(ACode, ADescription);
  }
  void InterdireCache() override;
  void InterdireCacheStrictement() override;
  void AutoriserCache() override;
  void AutoriserCacheJusquA(TDateTime ADate) override;
  TObject* GetObjetAssocie(const TClass& AClasse) override;
  void AssocierObjet(const TClass& AClasse, TObject* AObjet, bool ALiberer) override;
  void DissocierObjet(const TClass& AClasse, TObject* AObjet) override;

  // The full URL of the request in its parts (after InitialiserAdresses).
  const TypeUrlDecomposee& UrlDecomposee() const { return FUrlDecomposee; }

 protected:
  // Frees the response stream and the objects the exchange owns.
  void Destroy() override;

 private:
  struct TLibererObjetPossede {
    void operator()(TObject* AObjet) const { LibererObjet(AObjet); }
  };
  using TObjetPossede = std::unique_ptr<TObject, TLibererObjetPossede>;

  void ReconstruireContentType();
  // The named part of a multipart body.
  bool ExtraireDonneeMultiPartie(const QString& ANom, QString& ANomFichier, QByteArray& AValeur);

  TSuiviConnexionHttp FSuivi;
  QString FContenuReponse;
  std::unique_ptr<TStream> FFluxReponse;
  QString FUrlTraitement;
  bool FUrlTraitementDefinie = false;
  QString FUrlRelative;  // made at the first ask
  bool FUrlRelativeFaite = false;
  QString FContentType;
  QString FCharset;
  TypeAdresseIP FAdresseLocale;
  TypeAdresseIP FAdresseDistante;
  TypeUrlDecomposee FUrlDecomposee;
  bool FProxyConfiance = false;
  uint32_t FNumero;
  std::unordered_map<const TClass*, TObject*> FObjetsAssocies;
  std::vector<TObjetPossede> FObjetsPossedes;
  QString FRacine;
};

}  // namespace ks
