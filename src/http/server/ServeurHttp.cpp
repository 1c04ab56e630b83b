/*
 * Connects a listener thread, which owns the sockets, to the main thread, where request handlers
 * run. Activation opens the listener; from then on each pump through Invoquer looks for a listener
 * failure, announces that listening has begun, forwards trace lines, and runs the exchanges
 * waiting for a handler. An exchange then goes back to the listener with its answer, waits in the
 * deferred list for the next pump, or is abandoned because the server stopped. The three call
 * holders (deferred, queued, current) are main-thread state without a lock, and a stop has to
 * account for all of them. The exchange methods store request and response data, keeping response
 * texts in ASCII so that one character is one byte.
 */
#include "http/server/ServeurHttp.h"

#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/Minuteries.h"
#include "core/diagnostics/Traces.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Horloge.h"
#include "core/text/EntitesCaracteres.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/EcouteServeurHttp.h"
#include "http/server/UtilitaireConnexionHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServeurHttp, EchecHttpApi_DS, "Arrêt du serveur HTTP (0x%0:.8x) : %1:s.")
KS_CHAINE_RESSOURCE(ServeurHttp, EchecEcoute_S,
                    "Les raisons possibles sont :\r\n- Le préfixe d'URL %s n'est pas réservé ou vous n'avez pas les "
                    "droits nécessaires\r\n- Une autre application écoute actuellement sur la même adresse")

namespace {

// The codes with a twin errno, and the flag of the others.
constexpr uint32_t cCodeHttpErrno = 0x20000000;

// How often the main loop is woken while exchanges wait in deferred processing.
constexpr uint32_t cIntervalleAppelsDifferes = 100;

// AValeur with every character outside printable ASCII made "?" (the text
// itself, shared, when it has none).
QString AsciiEntete(const QString& AValeur) {
  const auto horsAscii = [](QChar c) { return c.unicode() < 0x20 || c.unicode() >= 0x7F; };
  if (std::none_of(AValeur.cbegin(), AValeur.cend(), horsAscii)) return AValeur;
  QString texte = AValeur;
  for (QChar& c : texte)
    if (horsAscii(c)) c = u'?';
  return texte;
}

// The URL listened on: its host ("+" and "*" standing for every address,
// answered empty), port and path. The URL decomposition's exception when it
// cannot be read.
void DecomposerPrefixeUrl(const QString& AUrl, QString& AHote, uint16_t& APort, QString& AChemin) {
  static const QRegularExpression joker(QStringLiteral("^([A-Za-z0-9]+://)[+*](?=[:/]|$)"));
  QString url = AUrl;
  const bool toutes = joker.match(url).hasMatch();
  if (toutes) url.replace(joker, QStringLiteral("\\1localhost"));
  TypeUrlDecomposee decomposee;
  decomposee.SetUrlComplete(url);
  AHote = toutes ? QString() : decomposee.NomServeur;
  if (AHote.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) AHote = QStringLiteral("127.0.0.1");
  APort = decomposee.PortTcp;
  AChemin = decomposee.ParamUrl.isEmpty() ? QStringLiteral("/") : decomposee.ParamUrl;
}

}  // namespace

// EADDRINUSE gives 183 (0xB7), while an errno without a twin keeps its number under the flag: 12
// gives 0x2000000C.
uint32_t CodeServeurHttpDepuisErrno(int AErrno) {
  switch (AErrno) {
    case EACCES:
    case EPERM:
      return cCodeHttpAccesRefuse;
    case EADDRINUSE:
      return cCodeHttpDejaExistant;
    default:
      return cCodeHttpErrno | uint32_t(AErrno);
  }
}

// Reverses CodeServeurHttpDepuisErrno, except that EPERM comes back with the text of EACCES since
// both share code 5. A code with neither a twin nor the flag, such as 32, is answered as its
// decimal digits.
QString TexteCodeServeurHttp(uint32_t ACode) {
  int erreur = 0;
  if (ACode == cCodeHttpAccesRefuse)
    erreur = EACCES;
  else if (ACode == cCodeHttpDejaExistant)
    erreur = EADDRINUSE;
  else if ((ACode & cCodeHttpErrno) != 0)
    erreur = int(ACode & ~cCodeHttpErrno);
  if (erreur == 0) return QString::number(ACode);
  char texte[256] = {};
  // The returned pointer is what gets read, not the buffer: the GNU strerror_r may answer a static
  // string and leave the buffer untouched.
  return QString::fromLocal8Bit(strerror_r(erreur, texte, sizeof texte));
}

EExceptionServeurHttp::EExceptionServeurHttp(uint32_t ACode, const QString& AMessageComplementaire)
    : Exception(Format(ServeurHttp_RS_EchecHttpApi_DS(), ACode, TexteCodeServeurHttp(ACode)) +
                (AMessageComplementaire.isEmpty() ? QString() : QStringLiteral("\r\n") + AMessageComplementaire)),
      FCode(ACode) {}

// ---------------------------------------------------------------------------

void TEchangeServeurHttp::DefinirRequete(const QByteArray& AMethode, uint16_t AVersionMajeure,
                                         uint16_t AVersionMineure, const TypeUrlDecomposee& AUrl,
                                         const TypeAdresseIP& AAdresseLocale, const TypeAdresseIP& AAdresseDistante) {
  FMethode = AMethode;
  FVerbe = VerbeDeMethode(AMethode);
  FVersionMajeure = AVersionMajeure;
  FVersionMineure = AVersionMineure;
  FUrlRequete = AUrl;
  FAdresseLocale = AAdresseLocale;
  FAdresseDistante = AAdresseDistante;
}

// Known headers are merged into one slot per identifier; the others are kept one by one in arrival
// order, which is why GetEnteteRequeteInconnu finds the first of several with the same name.
void TEchangeServeurHttp::AjouterEnteteRequete(const char* ANom, const QByteArray& AValeur) {
  const int id = IdEnteteRequete(ANom);
  if (id < 0) {
    FEntetesRequeteInconnus.emplace_back(QByteArray(ANom), AValeur);
    return;
  }
  QByteArray& connu = FEntetesRequete[std::size_t(id)];
  // Two Accept headers "a" and "b" give "a, b"; a first value that was empty leaves no leading
  // comma.
  if (!connu.isEmpty()) connu += ", ";
  connu += AValeur;
  // Once true, the flag stays true: a later Content-Length of "0" does not cancel an earlier one
  // or a Transfer-Encoding. TraiterAppel relies on it to decide whether the request is already
  // complete when its headers are checked.
  if (HTTP_HEADER_ID(id) == HTTP_HEADER_ID::HttpHeaderContentLength)
    FCorpsAttendu = FCorpsAttendu || AValeur.trimmed() != "0";
  else if (HTTP_HEADER_ID(id) == HTTP_HEADER_ID::HttpHeaderTransferEncoding)
    FCorpsAttendu = true;
}

QByteArray TEchangeServeurHttp::GetEnteteRequete(HTTP_HEADER_ID AId) const {
  // A negative identifier turns into a huge unsigned value, so this single comparison rejects both
  // ends of the range.
  const auto id = std::size_t(AId);
  return id < FEntetesRequete.size() ? FEntetesRequete[id] : QByteArray();
}

QByteArray TEchangeServeurHttp::GetEnteteRequeteInconnu(const QByteArray& ANom) const {
  for (const auto& [nom, valeur] : FEntetesRequeteInconnus)
    if (nom.compare(ANom, Qt::CaseInsensitive) == 0) return valeur;
  return {};
}

void TEchangeServeurHttp::AjouterCorpsRecu(const char* AOctets, int64_t ATaille) {
  if (ATaille > 0) FCorpsRequete.append(AOctets, qsizetype(ATaille));
}

QByteArray TEchangeServeurHttp::GetEnteteReponse(HTTP_HEADER_ID AId) const {
  // The conversion loses nothing, because the setters have already reduced the text to ASCII.
  return TexteEnteteReponse(AId).toLatin1();
}

const QString& TEchangeServeurHttp::TexteEnteteReponse(HTTP_HEADER_ID AId) const {
  // Gives an unknown identifier something to refer to, since the method returns a reference. For a
  // known one the reference is to the exchange's own slot and follows later changes to it.
  static const QString vide;
  const auto id = std::size_t(AId);
  return id < FEntetesReponse.size() ? FEntetesReponse[id] : vide;
}

void TEchangeServeurHttp::SetEnteteReponse(HTTP_HEADER_ID AId, const QString& AValeur) {
  const auto id = std::size_t(AId);
  if (id < FEntetesReponse.size()) FEntetesReponse[id] = AsciiEntete(AValeur);
}

QByteArray TEchangeServeurHttp::GetAutreEnteteReponse(TypeAutreEnteteReponseHttp AGenre) const {
  return FAutresEntetesReponse[std::size_t(AGenre)].toLatin1();
}

void TEchangeServeurHttp::SetAutreEnteteReponse(TypeAutreEnteteReponseHttp AGenre, const QString& AValeur) {
  FAutresEntetesReponse[std::size_t(AGenre)] = AsciiEntete(AValeur);
}

void TEchangeServeurHttp::SetDateModification(TDateTime ADate) {
  SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderLastModified, TUtilitaireConnexionHttp::RFC1123_Date(ADate));
}

void TEchangeServeurHttp::SetDateExpiration(TDateTime ADate) {
  SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderExpires, TUtilitaireConnexionHttp::RFC1123_Date(ADate));
}

void TEchangeServeurHttp::SetStatut(uint16_t ACode, const QString& ADescription) {
  FCodeStatut = ACode;
  FDescriptionStatut = AsciiEntete(ADescription);
}

// The length is the size in bytes, so text must be encoded before it is passed here. An empty body
// still sets Content-Length to "0".
void TEchangeServeurHttp::SetCorpsReponse(const QByteArray& ACorps, const QString& AContentType) {
  FCorpsReponse = ACorps;
  SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentLength, QString::number(ACorps.size()));
  SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentType, AContentType);
}

// Replaces the status, the body and the two headers describing the body; other response headers
// that a handler had already set remain.
void TEchangeServeurHttp::ComposerErreurInterne(const QString& AMessage) {
  SetStatut(500, QStringLiteral("Internal Server Error"));
  const QString page =
      QStringLiteral(
          "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
          "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
          "<head>\r\n"
          "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />\r\n"
          "<title>Internal Server Error</title>\r\n"
          "</head>\r\n"
          "<body>\r\n"
          "<p>%1</p>\r\n"
          "</body>\r\n"
          "</html>\r\n")
          .arg(EchapperCaracteresXml(AMessage, false));
  SetCorpsReponse(page.toUtf8(), QStringLiteral("text/html; charset=utf-8"));
}

KS_CLASSE_DEFINIE(EExceptionServeurHttp)
KS_CLASSE_DEFINIE(TEchangeServeurHttp)

// ---------------------------------------------------------------------------

// The call in progress: known to a stop that a handler asks, and closed
// without an answer when something other than an Exception goes through.
class TServeurHttp::TGardeAppelCourant {
 public:
  // The count of exceptions in flight is taken at entry so the destructor can tell a new one from
  // one already unwinding: entered at 1 and left at 1 is a normal exit, left at 2 means the
  // handler threw.
  TGardeAppelCourant(TServeurHttp& AServeur, const TypeParamAppelThreadPrincServeurHttp& AAppel)
      : FServeur(AServeur), FAppel(AAppel), FExceptions(std::uncaught_exceptions()) {
    FServeur.FAppelCourant = &FAppel;
  }
  ~TGardeAppelCourant() {
    // Cleared first, on both paths, so that a later stop no longer believes a handler is running.
    FServeur.FAppelCourant = nullptr;
    if (std::uncaught_exceptions() == FExceptions) return;
    // If the handler stopped the server before throwing, the exchange belongs to the listener set
    // aside, not to the current one, which may be absent or newly started.
    TThreadEcouteServeurHttp* ecoute =
        FServeur.FEcouteAArreter ? FServeur.FEcouteAArreter.get() : FServeur.FThreadEcoute.get();
    if (ecoute) ecoute->AbandonnerAppels({FAppel});
    // The pending stop has to be completed here, since the exception skips the code after the
    // guard in TraiterAppel that normally does it.
    if (FServeur.FEcouteAArreter) FServeur.ArreterEcoute(std::move(FServeur.FEcouteAArreter));
  }
  TGardeAppelCourant(const TGardeAppelCourant&) = delete;
  TGardeAppelCourant& operator=(const TGardeAppelCourant&) = delete;

 private:
  TServeurHttp& FServeur;
  const TypeParamAppelThreadPrincServeurHttp& FAppel;
  int FExceptions;
};

TServeurHttp::TServeurHttp(const QString& AUrl, const QString& ANomServeur,
                           TypeDeclenchementServiceQuarn ADeclenchement, TypePrioriteServiceQuarn APriorite,
                           bool AActiver, TCustomTraceur* ATraceur)
    : TObjetInterfacable(false),
      FNomServeur(ANomServeur),
      FDeclenchement(ADeclenchement),
      FPriorite(APriorite),
      FActiverAuDepart(AActiver),
      FTraceur(ATraceur) {
  // Registration is not done here but in AfterConstruction: during this constructor virtual calls
  // would not yet reach the descendant's methods.
  if (!AUrl.isEmpty()) SetUrl(AUrl);
}

namespace {
QString NomServeurApplication() {
  Ptr<IInformationApplication> information;
  // Without application information the name is empty, and the Server header is then not sent.
  return TSingletonDictionnaireExtensions::TryGetParTypeInfo(information) ? information->LibelleVersion(4) : QString();
}
}  // namespace

TServeurHttp::TServeurHttp(const QString& AUrl, TCustomTraceur* ATraceur, bool AActiver)
    : TServeurHttp(AUrl, NomServeurApplication(), TypeDeclenchementServiceQuarn::dsqIdle,
                   TypePrioriteServiceQuarn::psqIndifferent, AActiver,
                   OptionsLibrairies.serveurhttp.TracesThreadEcoute ? ATraceur : nullptr) {}

// Defined here because the header only forward-declares the listener and timer types, and
// unique_ptr needs them complete to delete them.
TServeurHttp::~TServeurHttp() = default;

void TServeurHttp::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  TServicesApplication::Ajouter(this, FDeclenchement, FPriorite, FActiverAuDepart);
}

void TServeurHttp::Destroy() {
  // The listener must be stopped while the server is still whole, because its thread calls
  // CreerEchange and LibererEchange on this object.
  SetServiceActif(false);
  FMinuterieDifferes.reset();
  TServicesApplication::Enlever(this);
  TObjetInterfacable::Destroy();
}

void TServeurHttp::SetUrl(const QString& AUrl) {
  QString hote, chemin;
  uint16_t port = 0;
  // Decomposed into locals first, so a URL that cannot be read raises its exception and leaves the
  // previous URL and path in place. Host and port are dropped here and worked out again at
  // activation.
  DecomposerPrefixeUrl(AUrl, hote, port, chemin);
  FUrl = AUrl;
  FCheminUrl = chemin;
}

uint16_t TServeurHttp::PortEcoute() const {
  // A failed listener still exists until the next pump collects its exception, so its existence
  // alone does not prove that the port is open.
  return FThreadEcoute && !FThreadEcoute->ExceptionARedeclencher() ? FThreadEcoute->PortEcoute() : 0;
}

Detenu<TEchangeServeurHttp> TServeurHttp::CreerEchange() {
  Detenu<TEchangeServeurHttp> echange = NouveauDetenu<TEchangeServeurHttp>();
  echange->SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderServer, FNomServeur);
  return echange;
}

void TServeurHttp::LibererEchange(TEchangeServeurHttp* AEchange) {
  if (AEchange) AEchange->Free();
}

void TServeurHttp::SetServiceActif(bool AActif) {
  if (AActif == GetServiceActif()) return;
  if (AActif) {
    QString hote, chemin;
    uint16_t port = 0;
    DecomposerPrefixeUrl(FUrl, hote, port, chemin);
    AjusterLimiteFichiersOuverts(FReglages.NombreMaxConnexions);
    FThreadEcoute = std::make_unique<TThreadEcouteServeurHttp>(static_cast<IFabriqueEchangesServeurHttp*>(this), FUrl,
                                                                hote, port, chemin, FReglages, FTraceur != nullptr);
    FThreadEcoute->Ouvrir();
    return;
  }
  // Taking the listener out of the field makes the server inactive at once: a second stop asked
  // from here on returns at the first test.
  std::unique_ptr<TThreadEcouteServeurHttp> ecoute = std::move(FThreadEcoute);
  // Every exchange the main thread holds is closed without an answer; the
  // one a handler is working on when it stops the server, once it returns.
  std::vector<TypeParamAppelThreadPrincServeurHttp> abandonnes(FAppelsDifferes.begin(), FAppelsDifferes.end());
  // Calls queued in the current pump but not yet reached are abandoned too. The call being handled
  // is in neither list, having been removed before its handler began.
  abandonnes.insert(abandonnes.end(), FAppelsEnCours.begin(), FAppelsEnCours.end());
  FAppelsDifferes.clear();
  FAppelsEnCours.clear();
  ecoute->AbandonnerAppels(abandonnes);
  ReglerMinuterieDifferes();
  // The running handler still uses its exchange, so the listener is only set aside; TraiterAppel,
  // or the guard when an exception escapes, stops it afterwards.
  if (FAppelCourant) {
    FEcouteAArreter = std::move(ecoute);
    return;
  }
  ArreterEcoute(std::move(ecoute));
}

void TServeurHttp::ArreterEcoute(std::unique_ptr<TThreadEcouteServeurHttp> AEcoute) {
  // Traces are collected after the stop so that the lines written while stopping are forwarded as
  // well. The listener is destroyed on return, being held by value.
  AEcoute->Arreter();
  TransmettreTraces(*AEcoute);
}

// Refuses a nested pump, for instance when a handler runs an event loop. A refusal leaves the
// level unchanged, so SortirInvocation must be called only after a True.
bool TServeurHttp::EntrerInvocation() {
  if (FNiveauEntree != 0) return false;
  ++FNiveauEntree;
  return true;
}

void TServeurHttp::SortirInvocation() { --FNiveauEntree; }

bool TServeurHttp::Invoquer() {
  // Failure comes first: once it has been handled, the listener the following steps would use is
  // gone.
  if (!FThreadEcoute || VerifierExceptionEcoute()) return true;
  if (FThreadEcoute->PrendreNotificationEcoute()) {
    FSurActivation.Invoquer();
    SurEcouteActive();
    // The activation callbacks may have stopped the server, so the pointer is tested again before
    // use.
    if (!FThreadEcoute) return true;
  }
  TransmettreTraces(*FThreadEcoute);
  TraiterAppelsThreadPrinc();
  return true;
}

bool TServeurHttp::VerifierExceptionEcoute() {
  const std::exception_ptr exception = FThreadEcoute->ExceptionARedeclencher();
  if (!exception) return false;
  // Detached before anyone is told, so that callbacks find the server inactive. The message is
  // copied out before the listener is destroyed, and the exception_ptr keeps the exception itself
  // alive.
  std::unique_ptr<TThreadEcouteServeurHttp> ecoute = std::move(FThreadEcoute);
  const QString message = ecoute->MessageException();
  ArreterEcoute(std::move(ecoute));
  FSurException.Invoquer(message);
  // By default this rethrows out of the pump; the return below is reached only when a descendant's
  // override returns normally.
  TraiterExceptionEcoute(exception);
  return true;
}

void TServeurHttp::TransmettreTraces(TThreadEcouteServeurHttp& AEcoute) {
  // Fetched even without a tracer, in which case the lines are simply dropped.
  const QStringList traces = AEcoute.RecupererTracesEnAttente();
  if (!FTraceur) return;
  for (const QString& ligne : traces) FTraceur->TracerChaine(ligne);
}

// Runs calls left over from a pump that an exception interrupted, then new ones, then deferred
// ones. With C left over, D new and A, B deferred, the order is C, D, A, B.
void TServeurHttp::TraiterAppelsThreadPrinc() {
  for (const TypeParamAppelThreadPrincServeurHttp& appel : FThreadEcoute->RecupererAppelsThreadPrincEnAttente())
    FAppelsEnCours.push_back(appel);
  FAppelsEnCours.insert(FAppelsEnCours.end(), FAppelsDifferes.begin(), FAppelsDifferes.end());
  // Emptied before the loop because TraiterAppel adds the calls that must keep waiting; each is
  // thus offered once per pump instead of looping here.
  FAppelsDifferes.clear();
  while (!FAppelsEnCours.empty()) {
    // Copied and removed before handling: a handler that stops the server clears this queue, and a
    // reference into it would dangle.
    TypeParamAppelThreadPrincServeurHttp appel = FAppelsEnCours.front();
    FAppelsEnCours.pop_front();
    if (!TraiterAppel(appel)) return;
  }
  ReglerMinuterieDifferes();
}

bool TServeurHttp::TraiterAppel(TypeParamAppelThreadPrincServeurHttp& AAppel) {
  TEchangeServeurHttp* echange = AAppel.Echange;
  {
    // The inner block ends the guard before the result is dealt with below, so FAppelCourant no
    // longer points at this call when the exchange is handed back or its listener stopped.
    TGardeAppelCourant garde(*this, AAppel);
    const uint32_t delai = echange->GetDelaiTraitementDiffere();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
    // 0x00000100 is 512 ms. The limit is exclusive: with 300000, an exchange at exactly 300000 ms
    // is offered once more, and at 300001 it gets the 500.
    if (echange->GetTraitementDiffere() && delai != 0 &&
        uint32_t(Horloge().Ticks() - echange->GetDebutTraitementDiffere()) > delai) {
      echange->SetTraitementDiffere(false);
      echange->ComposerErreurInterne(QString());
    } else {
      try {
        if (AAppel.Genre == TypeGenreAppelThreadPrincServeurHttp::atpVerifierEntetes) {
          VerifierEntetes(echange);
          // Nothing decided and no body to wait for: the request is complete.
          if (FThreadEcoute && !FEcouteAArreter && echange->GetCodeStatut() == 0 &&
              !echange->GetTraitementDiffere() && !echange->CorpsAttendu()) {
            // If TraiterRequete defers, the next pump must resume there and not check the headers
            // again. The preceding test also covers a handler that stopped and restarted the
            // server: a listener exists, but this exchange belongs to the one set aside.
            AAppel.Genre = TypeGenreAppelThreadPrincServeurHttp::atpTraiterRequete;
            TraiterRequete(echange);
          }
        } else {
          TraiterRequete(echange);
        }
      } catch (const Exception& e) {
        // Without this, an exchange deferred before the exception would go on waiting instead of
        // delivering its error page.
        echange->SetTraitementDiffere(false);
        echange->ComposerErreurInterne(e.Message());
      }
    }
  }
  // Tested before the current listener, because a handler may have started a new one that knows
  // nothing of this exchange. Returning False also ends the pump, leaving any new listener's calls
  // to the next.
  if (FEcouteAArreter) {
    FEcouteAArreter->AbandonnerAppels({AAppel});
    ArreterEcoute(std::move(FEcouteAArreter));
    return false;
  }
  if (!FThreadEcoute) return false;
  // Only the handler, the time limit or an exception clears this flag; a handler offered the
  // exchange again must clear it itself once it has finished.
  if (!echange->GetTraitementDiffere()) {
    // From here the exchange belongs to the listener's thread and must not be touched again.
    FThreadEcoute->SignalerAppelThreadPrincTermine(AAppel);
    return true;
  }
  // The start is noted only at the first deferral, so further pumps do not extend the limit. A
  // bodiless request deferred in its header check and again in TraiterRequete shares one limit,
  // being the same call.
  if (!AAppel.Differe) {
    AAppel.Differe = true;
    echange->SetDebutTraitementDiffere(Horloge().Ticks());
  }
  FAppelsDifferes.push_back(AAppel);
  return true;
}

// Matches the timer to the deferred list; it is created at the first need, then only switched on
// and off.
void TServeurHttp::ReglerMinuterieDifferes() {
  if (FAppelsDifferes.empty()) {
    if (FMinuterieDifferes) FMinuterieDifferes->SetEnabled(false);
    return;
  }
  if (!FMinuterieDifferes) {
    FMinuterieDifferes = CreerMinuterie(cIntervalleAppelsDifferes);
    // The tick handles no exchange itself: it wakes the main loop, whose pump then offers the
    // deferred calls again.
    FMinuterieDifferes->OnTimer = [] { TBouclePrincipale::Reveiller(); };
  }
  if (!FMinuterieDifferes->Enabled()) FMinuterieDifferes->SetEnabled(true);
}

// Sets no status, so by default every request goes on to its body or straight to TraiterRequete.
void TServeurHttp::VerifierEntetes(TEchangeServeurHttp*) {}

// The exception leaves through Invoquer to whoever pumps the services; an override that returns
// instead leaves the server inactive but usable again.
void TServeurHttp::TraiterExceptionEcoute(std::exception_ptr AException) { std::rethrow_exception(AException); }

KS_CLASSE_DEFINIE(TServeurHttp)

}  // namespace ks
