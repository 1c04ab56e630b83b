// The HTTP server: libmicrohttpd's polling thread receives the requests and
// sends the responses; everything that looks at a request or composes a
// response runs in the main thread.
//
// The listener (EcouteServeurHttp.h) hands each exchange to the main thread
// twice, its connection suspended meanwhile: when the headers have arrived
// (atpVerifierEntetes) and when the request is complete (atpTraiterRequete).
// The server pumps these hand-overs as an application service of the idle
// trigger (woken by TBouclePrincipale::Reveiller), calls VerifierEntetes or
// TraiterRequete, then resumes the connection:
//  - a status set while the headers are checked is answered at once, the body
//    unread (the library closes a connection whose body it did not read);
//  - else the body is received and counted: past the exchange's
//    TailleMaxCorps (a chunked body as well) the answer is 413 and the
//    connection is closed, nothing above the limit kept;
//  - a request that announces no body goes through both checks in one pump,
//    one hand-over;
//  - an exchange the main thread leaves in deferred processing stays
//    suspended and is offered again at every pump (a timer wakes the main
//    loop every 100 ms while one waits); past its DelaiTraitementDiffere
//    (300000 ms of the clock in force, Horloge.h) it is answered 500 with an
//    empty message;
//  - an Exception raised by VerifierEntetes or TraiterRequete becomes a 500
//    page with its message; anything else raised goes on (the exchange is
//    closed without an answer).
// Paths outside the path of the server's URL get 404 and a request whose URL
// cannot be read 400 from the listener, without a hand-over; malformed
// requests get the library's own 400, and a header block larger than the
// settings allow its 431.
//
// A stop (SetServiceActif(false), the destructor, TServicesApplication::Arreter)
// closes every exchange the main thread holds without answering it; a stop
// asked by a handler takes effect once that handler has returned.
//
// Threads: the server is a main-thread object; the listener calls CreerEchange
// and LibererEchange from its own thread (they read only what is set before
// activation: the server name and, in descendants, the base path). An
// exchange belongs to the listener, or to the main thread between a hand-over
// and its hand-back.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/application/ServicesApplication.h"
#include "core/http/UrlDecomposee.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "http/server/ReglagesServeurHttp.h"
#include "http/server/TypesHttp.h"

namespace ks {

class TCustomTraceur;
class TMinuterie;
class TThreadEcouteServeurHttp;

KS_CHAINE_RESSOURCE_EXTERNE(ServeurHttp, EchecHttpApi_DS)
KS_CHAINE_RESSOURCE_EXTERNE(ServeurHttp, EchecEcoute_S)

// The codes of the listener's failures: those of the system the console's
// messages and journals have always shown (5 access denied, 32 sharing
// violation, 183 already exists), else 0x20000000 | errno.
inline constexpr uint32_t cCodeHttpAccesRefuse = 5;
inline constexpr uint32_t cCodeHttpPartageRefuse = 32;
inline constexpr uint32_t cCodeHttpDejaExistant = 183;
uint32_t CodeServeurHttpDepuisErrno(int AErrno);
// The system's text of such a code.
QString TexteCodeServeurHttp(uint32_t ACode);

// The failure that stops the listener: "Arrêt du serveur HTTP (0x000000B7) :
// <system text>.", then, when AMessageComplementaire is not empty, a line
// break (CR LF) and it.
class EExceptionServeurHttp : public Exception {
  KS_CLASSE_DECLAREE(EExceptionServeurHttp, Exception)
 public:
  EExceptionServeurHttp(uint32_t ACode, const QString& AMessageComplementaire = {});
  uint32_t Code() const { return FCode; }

 private:
  uint32_t FCode;
};

// An address of a connection: the IP as text ("192.168.1.5", "::1"), the port
// as text, and whether it is IPv4 (an IPv4 client of a dual-stack socket is
// given as IPv4).
struct TypeAdresseIP {
  QString IP;
  QString Port;
  bool IPV4 = false;
};

enum class TypeGenreAppelThreadPrincServeurHttp : uint8_t { atpVerifierEntetes, atpTraiterRequete };

class TEchangeServeurHttp;

// One hand-over of an exchange to the main thread.
struct TypeParamAppelThreadPrincServeurHttp {
  TypeGenreAppelThreadPrincServeurHttp Genre = TypeGenreAppelThreadPrincServeurHttp::atpVerifierEntetes;
  TEchangeServeurHttp* Echange = nullptr;
  bool Differe = false;  // kept in deferred processing, its start noted
};

// One request and its response. Header values are bytes: request values as
// received, response values as ASCII (any other character, and any control
// character, becomes "?"; an empty value is not sent). The status line's
// reason phrase on the wire is the library's; the description is kept for
// the journals.
class TEchangeServeurHttp : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TEchangeServeurHttp, TObjetInterfacable)
 public:
  static constexpr uint32_t cDelaiTraitementDiffereDefaut = 300000;
  static constexpr int64_t cTailleMaxCorpsDefaut = 10485760;

  TEchangeServeurHttp() : TObjetInterfacable(false) {}

  // The request line, the URL and the addresses, then each header as it
  // came (the listener fills them; tests too).
  void DefinirRequete(const QByteArray& AMethode, uint16_t AVersionMajeure, uint16_t AVersionMineure,
                      const TypeUrlDecomposee& AUrl, const TypeAdresseIP& AAdresseLocale,
                      const TypeAdresseIP& AAdresseDistante);
  void AjouterEnteteRequete(const QByteArray& ANom, const QByteArray& AValeur) {
    AjouterEnteteRequete(ANom.constData(), AValeur);
  }
  void AjouterEnteteRequete(const char* ANom, const QByteArray& AValeur);

  // The request, as the listener received it.
  HTTP_VERB GetVerbe() const { return FVerbe; }
  // The method as sent ("GET", "PATCH").
  const QByteArray& GetMethode() const { return FMethode; }
  uint16_t GetVersionMajeure() const { return FVersionMajeure; }
  uint16_t GetVersionMineure() const { return FVersionMineure; }
  // The request's full URL (scheme, host from Host, path and query as sent).
  const TypeUrlDecomposee& GetUrlRequete() const { return FUrlRequete; }
  const TypeAdresseIP& GetAdresseLocaleRequete() const { return FAdresseLocale; }
  const TypeAdresseIP& GetAdresseDistanteRequete() const { return FAdresseDistante; }
  // The value of a known request header (repeated ones joined by ", ");
  // empty when absent.
  QByteArray GetEnteteRequete(HTTP_HEADER_ID AId) const;
  // The value of the first other header named ANom, ignoring case.
  QByteArray GetEnteteRequeteInconnu(const QByteArray& ANom) const;
  // The body received so far.
  const QByteArray& GetCorpsRequete() const { return FCorpsRequete; }
  // The request announced a body (Content-Length above 0, or Transfer-Encoding).
  bool CorpsAttendu() const { return FCorpsAttendu; }
  // Appends ATaille bytes to the body (nothing when not positive).
  void AjouterCorpsRecu(const char* AOctets, int64_t ATaille);
  // The most body bytes received before the answer is 413.
  int64_t GetTailleMaxCorps() const { return FTailleMaxCorps; }
  void SetTailleMaxCorps(int64_t AValeur) { FTailleMaxCorps = AValeur; }

  // The response.
  QByteArray GetEnteteReponse(HTTP_HEADER_ID AId) const;
  // The same value as text.
  const QString& TexteEnteteReponse(HTTP_HEADER_ID AId) const;
  void SetEnteteReponse(HTTP_HEADER_ID AId, const QString& AValeur);
  QByteArray GetAutreEnteteReponse(TypeAutreEnteteReponseHttp AGenre) const;
  void SetAutreEnteteReponse(TypeAutreEnteteReponseHttp AGenre, const QString& AValeur);
  // Last-Modified and Expires in the RFC 1123 form of a local date.
  void SetDateModification(TDateTime ADate);
  void SetDateExpiration(TDateTime ADate);
  void SetStatut(uint16_t ACode, const QString& ADescription);
  // 0 while no status is set.
  uint16_t GetCodeStatut() const { return FCodeStatut; }
  const QString& GetDescriptionStatut() const { return FDescriptionStatut; }
  // The body, with its headers Content-Length (decimal) and Content-Type.
  void SetCorpsReponse(const QByteArray& ACorps, const QString& AContentType);
  const QByteArray& GetCorpsReponse() const { return FCorpsReponse; }
  // 500 "Internal Server Error" with an XHTML page whose one paragraph is
  // AMessage, XML-escaped (UTF-8, "text/html; charset=utf-8").
  void ComposerErreurInterne(const QString& AMessage);
  // Close the connection after this response.
  bool GetDeconnecter() const { return FDeconnecter; }
  void SetDeconnecter(bool AValeur) { FDeconnecter = AValeur; }

  // Deferred processing: the main thread has not finished with the exchange.
  bool GetTraitementDiffere() const { return FTraitementDiffere; }
  void SetTraitementDiffere(bool AValeur) { FTraitementDiffere = AValeur; }
  uint32_t GetDebutTraitementDiffere() const { return FDebutTraitementDiffere; }
  void SetDebutTraitementDiffere(uint32_t ATicks) { FDebutTraitementDiffere = ATicks; }
  // The longest deferred processing in ms (0: no limit).
  uint32_t GetDelaiTraitementDiffere() const { return FDelaiTraitementDiffere; }
  void SetDelaiTraitementDiffere(uint32_t AValeur) { FDelaiTraitementDiffere = AValeur; }

 private:
  friend class TThreadEcouteServeurHttp;
  friend struct TRappelsEcouteHttp;

  // Where the exchange stands on the listener's side.
  enum class TypeEtapeEchange : uint8_t {
    eeReception,         // made at the request line
    eeEntetesRemises,    // with the main thread, for its headers
    eeEntetesVerifiees,  // back from the headers' check
    eeCorps,             // its body being received
    eeRequeteRemise,     // with the main thread, complete
    eeReponsePrete,      // back with its response
    eeFinAttendue,       // answered once the library holds the whole request
    eeRepondu,           // its response given to the library
    eeAbandonne          // to be closed without an answer
  };

  // Request.
  HTTP_VERB FVerbe = HTTP_VERB::HttpVerbUnparsed;
  QByteArray FMethode;
  uint16_t FVersionMajeure = 0;
  uint16_t FVersionMineure = 0;
  QByteArray FCibleRequete;  // the request target as sent
  TypeUrlDecomposee FUrlRequete;
  TypeAdresseIP FAdresseLocale;
  TypeAdresseIP FAdresseDistante;
  std::array<QByteArray, cNombreEntetesRequeteConnus> FEntetesRequete;
  std::vector<std::pair<QByteArray, QByteArray>> FEntetesRequeteInconnus;
  QByteArray FCorpsRequete;
  bool FCorpsAttendu = false;
  int64_t FTailleMaxCorps = cTailleMaxCorpsDefaut;

  // Response.
  uint16_t FCodeStatut = 0;
  // Texts of ASCII characters only (see above): each one byte on the wire.
  QString FDescriptionStatut;
  std::array<QString, cNombreEntetesReponseConnus> FEntetesReponse;
  std::array<QString, cNombreAutresEntetesReponse> FAutresEntetesReponse;
  QByteArray FCorpsReponse;
  bool FDeconnecter = false;
  bool FTraitementDiffere = false;
  uint32_t FDebutTraitementDiffere = 0;
  uint32_t FDelaiTraitementDiffere = cDelaiTraitementDiffereDefaut;

  // The listener's side.
  void* FConnexion = nullptr;  // the library's connection
  TypeEtapeEchange FEtape = TypeEtapeEchange::eeReception;
  bool FRemisAuxEntetes = false;  // suspended at the library's first call
};

struct IFabriqueEchangesServeurHttp : virtual IInterface {
  KS_INTERFACE(IFabriqueEchangesServeurHttp, "{3DD3444B-0E4C-4F8F-A1E0-D97DCC28E159}")
  // A new exchange (called on the listener's thread).
  virtual Detenu<TEchangeServeurHttp> CreerEchange() = 0;
  // Frees an exchange made by CreerEchange (listener's thread).
  virtual void LibererEchange(TEchangeServeurHttp* AEchange) = 0;

 protected:
  ~IFabriqueEchangesServeurHttp() = default;
};

using TypeProcSurExceptionServeurHttp = TMethode<void(const QString& AMessageException)>;
using TypeProcSurActivationServeurHttp = TMethode<void()>;

// The server. Made with NouveauDetenu and freed by its owner: it registers
// itself with TServicesApplication once made (AfterConstruction) and leaves it
// when freed.
class TServeurHttp : public TObjetInterfacable,
                     public virtual IFabriqueEchangesServeurHttp,
                     public virtual IServiceQuarn {
  KS_CLASSE_DECLAREE(TServeurHttp, TObjetInterfacable)
  KS_INTERFACES(IFabriqueEchangesServeurHttp, IServiceQuarn)
 public:
  // AUrl: the URL listened on, "http://+:8080/ks/administration/serveur/"
  // ("+" or "*": every address, IPv6 and IPv4; else a numeric address or
  // "localhost"; port 0: one the system chooses), or empty (set later with
  // SetUrl); the URL decomposition's exception when it cannot be read.
  // ANomServeur: the response header Server of every exchange. ATraceur (not
  // owned, may be nil): the listener's trace lines. Active at once when AActiver.
  TServeurHttp(const QString& AUrl, const QString& ANomServeur, TypeDeclenchementServiceQuarn ADeclenchement,
               TypePrioriteServiceQuarn APriorite, bool AActiver, TCustomTraceur* ATraceur);
  // The application's version (4 numbers) as server name, the idle trigger,
  // indifferent priority; the tracer kept only when the library options ask
  // for the listener's traces.
  TServeurHttp(const QString& AUrl, TCustomTraceur* ATraceur, bool AActiver);
  ~TServeurHttp() override;

  // Registers the server (and activates it when asked at construction).
  void AfterConstruction() override;

  // IFabriqueEchangesServeurHttp: a TEchangeServeurHttp with the header Server.
  Detenu<TEchangeServeurHttp> CreerEchange() override;
  void LibererEchange(TEchangeServeurHttp* AEchange) override;

  // IServiceQuarn: active while the listener exists; the pump (always True);
  // one pump at a time.
  bool GetServiceActif() override { return FThreadEcoute != nullptr; }
  void SetServiceActif(bool AActif) override;
  bool Invoquer() override;
  bool EntrerInvocation() override;
  void SortirInvocation() override;

  // Told the message of the failure that stopped the listener.
  TInvocateurMethodes<TypeProcSurExceptionServeurHttp>& SurException() { return FSurException; }
  // Told once the listener listens.
  TInvocateurMethodes<TypeProcSurActivationServeurHttp>& SurActivation() { return FSurActivation; }

  const QString& Url() const { return FUrl; }
  // The path of the URL ("/ks/administration/serveur/").
  const QString& CheminUrl() const { return FCheminUrl; }
  // Set while inactive; read at the next activation.
  void SetUrl(const QString& AUrl);
  const QString& NomServeur() const { return FNomServeur; }
  const TReglagesServeurHttp& Reglages() const { return FReglages; }
  // Read at the next activation.
  virtual void SetReglages(const TReglagesServeurHttp& AReglages) { FReglages = AReglages; }
  // The port listened on (the one the system chose for a port 0); 0 while
  // the listener does not listen.
  uint16_t PortEcoute() const;
  // The exchanges in deferred processing.
  int NombreAppelsDifferes() const { return int(FAppelsDifferes.size()); }

 protected:
  // The main thread's two steps of an exchange.
  virtual void VerifierEntetes(TEchangeServeurHttp* AEchange);
  virtual void TraiterRequete(TEchangeServeurHttp* AEchange) = 0;
  // The failure that stopped the listener (the server is inactive by then):
  // raised again here.
  virtual void TraiterExceptionEcoute(std::exception_ptr AException);
  // Once the listener listens, after SurActivation.
  virtual void SurEcouteActive() {}

  // Deactivates, then leaves the registry.
  void Destroy() override;

 private:
  class TGardeAppelCourant;

  bool VerifierExceptionEcoute();
  void TransmettreTraces(TThreadEcouteServeurHttp& AEcoute);
  void TraiterAppelsThreadPrinc();
  // False when the call stopped the listener.
  bool TraiterAppel(TypeParamAppelThreadPrincServeurHttp& AAppel);
  void ArreterEcoute(std::unique_ptr<TThreadEcouteServeurHttp> AEcoute);
  void ReglerMinuterieDifferes();

  QString FUrl;
  QString FCheminUrl;
  QString FNomServeur;
  TypeDeclenchementServiceQuarn FDeclenchement;
  TypePrioriteServiceQuarn FPriorite;
  bool FActiverAuDepart;
  TCustomTraceur* FTraceur;  // not owned
  TReglagesServeurHttp FReglages;
  std::unique_ptr<TThreadEcouteServeurHttp> FThreadEcoute;
  // A listener stopped by the call in progress: stopped once it returns.
  std::unique_ptr<TThreadEcouteServeurHttp> FEcouteAArreter;
  std::vector<TypeParamAppelThreadPrincServeurHttp> FAppelsDifferes;
  std::deque<TypeParamAppelThreadPrincServeurHttp> FAppelsEnCours;
  const TypeParamAppelThreadPrincServeurHttp* FAppelCourant = nullptr;
  std::unique_ptr<TMinuterie> FMinuterieDifferes;
  TInvocateurMethodes<TypeProcSurExceptionServeurHttp> FSurException;
  TInvocateurMethodes<TypeProcSurActivationServeurHttp> FSurActivation;
  int32_t FNiveauEntree = 0;
};

}  // namespace ks
