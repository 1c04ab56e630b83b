/*
 * Gives request handlers a text view of an HTTP exchange: headers, parameters and body are read
 * through lower-level accessors and decoded, and the answer is prepared as a status, headers, a
 * page or a stream. InitialiserAdresses has to run first, since it copies the addresses and the
 * URL from the request. The relative URL is computed at the first ask and kept. Objects can be
 * attached to the exchange by class, and Destroy lets go of them with the response stream.
 */
#include "http/server/EchangeConnexionHttp.h"

#include <QStringDecoder>
#include <algorithm>
#include <atomic>

#include "core/system/Stream.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/CodageUrl.h"

namespace ks {

namespace {

// The exchanges made in the process (the listener's threads make them).
std::atomic<uint32_t> compteurEchangesConnexionHttp{0};

// Only a to z change, by 32 places: "b" (98) becomes "B" (66), while an accented letter is
// returned as it is and so must match exactly.
char16_t MajusculeAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// The first place of AMotif in ATexte, ASCII letters compared in capitals; -1 when none.
qsizetype ChercherSansCasseAscii(const QString& ATexte, const QString& AMotif) {
  // Negative when AMotif is longer than ATexte: the loop then never runs and the answer is -1. An
  // empty AMotif is found at 0.
  const qsizetype fin = ATexte.size() - AMotif.size();
  for (qsizetype i = 0; i <= fin; ++i) {
    qsizetype j = 0;
    while (j < AMotif.size() && MajusculeAscii(ATexte[i + j].unicode()) == MajusculeAscii(AMotif[j].unicode())) ++j;
    if (j == AMotif.size()) return i;
  }
  return -1;
}

}  // namespace

TEchangeConnexionHttp::TEchangeConnexionHttp(QString ARacine)
    : FNumero(++compteurEchangesConnexionHttp), FRacine(std::move(ARacine)) {}

TEchangeConnexionHttp::~TEchangeConnexionHttp() = default;

void TEchangeConnexionHttp::Destroy() {
  FFluxReponse.reset();
  // The map holds plain pointers, so it is emptied before the owned objects go; no entry can then
  // lead to a freed object while they are destroyed. The base class comes last.
  FObjetsAssocies.clear();
  FObjetsPossedes.clear();
  TEchangeServeurHttp::Destroy();
}

void TEchangeConnexionHttp::InitialiserAdresses(bool AProxyConfiance) {
  FAdresseLocale = GetAdresseLocaleRequete();
  FAdresseDistante = GetAdresseDistanteRequete();
  FUrlDecomposee = GetUrlRequete();
  // A relative URL computed from an earlier URL must not outlive it, so the next GetUrlRelative
  // computes it again.
  FUrlRelativeFaite = false;
  FProxyConfiance = AProxyConfiance;
}

int64_t TEchangeConnexionHttp::GetContentLength() {
  int64_t longueur = 0;
  // A missing header and one that is not a number both give 0, so 0 does not prove that the client
  // announced an empty body.
  return TryStrToInt64(GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderContentLength), longueur) ? longueur : 0;
}

QString TEchangeConnexionHttp::GetFrontiere() {
  const QString type = GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderContentType);
  const qsizetype place = type.indexOf(QLatin1String("boundary="));
  // The 9 is the length of "boundary=". From "multipart/form-data; boundary=AaB" the result is
  // "AaB"; the text is taken up to the end of the header.
  return place < 0 ? QString() : type.mid(place + 9);
}

bool TEchangeConnexionHttp::EstMultiPartie() {
  return GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderContentType).contains(QLatin1String("multipart/form-data"));
}

void TEchangeConnexionHttp::RepondreAvecStatut(uint16_t AStatut) {
  const QString raison = TUtilitaireConnexionHttp::DescriptionStatut(AStatut);
  const QString message = TUtilitaireConnexionHttp::MessageStatut(AStatut);
  TEchangeServeurHttp::SetStatut(AStatut, raison);
  // A stream set earlier is dropped so that it cannot be sent with the new status. A handler that
  // wants a stream with this status sets it after this call.
  FFluxReponse.reset();
  // A status without a message leaves FContenuReponse unchanged. Both texts go into one arg call,
  // so a percent mark inside the reason is not taken for a placeholder.
  if (!message.isEmpty())
    FContenuReponse = QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><H1>%1</H1>%2<P></BODY></HTML>")
                          .arg(raison, message);
}

QString TEchangeConnexionHttp::GetNomVerbe() {
  switch (GetVerbe()) {
    case HTTP_VERB::HttpVerbGET: return QStringLiteral("GET");
    case HTTP_VERB::HttpVerbHEAD: return QStringLiteral("HEAD");
    case HTTP_VERB::HttpVerbPOST: return QStringLiteral("POST");
    default: return NomValeurVerbe(GetVerbe());
  }
}

QString TEchangeConnexionHttp::GetUrlRelative() {
  if (!FUrlRelativeFaite) {
    const QString url = GetUrl();
    // With an empty root the whole URL is relative. With root "/App/", the URL "/app/page" matches
    // at 0 and, five characters on, gives "page". A URL without the root gives an empty text.
    const qsizetype place = FRacine.isEmpty() ? 0 : ChercherSansCasseAscii(url, FRacine);
    FUrlRelative = place < 0 ? QString() : url.mid(place + FRacine.size());
    // The flag is needed because an empty relative URL is a valid result and could not show that
    // the work was done.
    FUrlRelativeFaite = true;
  }
  return FUrlRelative;
}

void TEchangeConnexionHttp::SetUrlTraitement(const QString& AUrl) {
  FUrlTraitement = AUrl;
  // Lets an empty processing URL set on purpose be told from one never set.
  FUrlTraitementDefinie = true;
}

QString TEchangeConnexionHttp::GetEnteteConnu(HTTP_HEADER_ID AId) { return AnsiEnChaine(GetEnteteRequete(AId)); }

QString TEchangeConnexionHttp::GetEnteteInconnu(const QString& ANom) {
  // The name goes out as ANSI bytes and the value comes back the same way, since the lower-level
  // accessor works on bytes.
  return AnsiEnChaine(GetEnteteRequeteInconnu(ChaineEnAnsi(ANom)));
}

TListeFormatsCompressionHttp TEchangeConnexionHttp::GetFormatsCompressionAcceptes() {
  // This is the list the compressor manager walks to choose the coding of the response.
  return TUtilitaireConnexionHttp::GetFormatsCompressionAcceptes(GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderAcceptEncoding));
}

bool TEchangeConnexionHttp::ExtraireDonneeMultiPartie(const QString& ANom, QString& ANomFichier, QByteArray& AValeur) {
  return TUtilitaireConnexionHttp::ExtraireDonneeFormulaireMultiPartie(ANom, GetFrontiere(), GetCorpsRequete(),
                                                                       ANomFichier, AValeur);
}

// A POST body is searched first, as form parts or as plain parameters, and the query string serves
// as a fallback for every verb.
QString TEchangeConnexionHttp::GetParametre(const QString& ANomParametre) {
  QString resultat;
  if (GetVerbe() == HTTP_VERB::HttpVerbPOST) {
    if (EstMultiPartie()) {
      QString nomFichier;
      QByteArray valeur;
      if (ExtraireDonneeMultiPartie(ANomParametre, nomFichier, valeur)) resultat = QString::fromUtf8(valeur);
    } else {
      QString valeur;
      if (TUtilitaireConnexionHttp::ExtraireParametreHttp(GetContenuRequeteEnChaine(), ANomParametre, valeur))
        resultat = DecoderUrl(valeur);
    }
  }
  // The test is on emptiness, not on presence: a parameter sent empty in the body also falls back
  // to the query, so "a=" in the body with "?a=5" in the URL gives "5".
  if (resultat.isEmpty() && !GetExtraInfo().isEmpty()) {
    // A copy, because ExtraireParametreUrl removes the parameter it finds from the text it is
    // given; the next call needs the query whole.
    QString requete = GetExtraInfo();
    ExtraireParametreUrl(ANomParametre, requete, true, resultat);
  }
  return resultat;
}

std::unique_ptr<TMemoryStream> TEchangeConnexionHttp::GetParametreFlux(const QString& ANomParametre,
                                                                       QString& ANomFichier) {
  // The caller gets a stream in every case, and it is empty for another verb, a body that is not
  // multipart, an absent part or an empty one.
  auto flux = std::make_unique<TMemoryStream>();
  ANomFichier.clear();
  QByteArray valeur;
  if (GetVerbe() == HTTP_VERB::HttpVerbPOST && EstMultiPartie() &&
      ExtraireDonneeMultiPartie(ANomParametre, ANomFichier, valeur) && !valeur.isEmpty()) {
    flux->Write(valeur.constData(), int32_t(valeur.size()));
    // Writing leaves the position at the end; back at 0, the caller reads the value from its first
    // byte.
    flux->SetPosition(0);
  }
  return flux;
}

QString TEchangeConnexionHttp::GetContenuRequeteEnChaine() {
  const QByteArray& corps = GetCorpsRequete();
  // The byte order mark decides the encoding and is cut off so that it does not become part of the
  // first parameter's name. The bytes FF FE 41 00 give "A"; a body without a mark is read as
  // UTF-8.
  if (corps.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(corps.mid(3));
  if (corps.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(corps.mid(2));
  if (corps.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(corps.mid(2));
  return QString::fromUtf8(corps);
}

QString TEchangeConnexionHttp::GetChaineProxy() {
  return TUtilitaireConnexionHttp::ExtraireChaineProxy(GetAdresseIp(), GetXForwardedFor());
}

QString TEchangeConnexionHttp::GetVersionHttp() {
  return QStringLiteral("HTTP/%1.%2").arg(GetVersionMajeure()).arg(GetVersionMineure());
}

void TEchangeConnexionHttp::ReconstruireContentType() {
  // "text/html" with "utf-8" gives "text/html; charset=utf-8". Each setter rebuilds the header
  // from both fields, so type and charset may be set in either order.
  SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderContentType,
                   FCharset.isEmpty() ? FContentType : FContentType + QStringLiteral("; charset=") + FCharset);
}

void TEchangeConnexionHttp::DefinirTypeContenu(const QString& AContentType, const QString& ACharset) {
  // Both fields are stored before the single rebuild, so the header never pairs the new type with
  // the old charset.
  FContentType = AContentType;
  FCharset = ACharset;
  ReconstruireContentType();
}

void TEchangeConnexionHttp::SetContentType(const QString& AValeur) {
  FContentType = AValeur;
  ReconstruireContentType();
}

void TEchangeConnexionHttp::SetCharset(const QString& AValeur) {
  FCharset = AValeur;
  ReconstruireContentType();
}

std::unique_ptr<TStream> TEchangeConnexionHttp::SetFluxReponse(std::unique_ptr<TStream> AFlux) {
  // The earlier stream passes to the caller, who may wrap it or let it be destroyed; a null AFlux
  // simply takes the stream away.
  std::unique_ptr<TStream> precedent = std::move(FFluxReponse);
  FFluxReponse = std::move(AFlux);
  return precedent;
}

QString TEchangeConnexionHttp::GetProxyConnection() {
  return QString::fromLatin1(GetAutreEnteteReponse(TypeAutreEnteteReponseHttp::erhProxyConnection));
}

void TEchangeConnexionHttp::SetProxyConnection(const QString& AValeur) {
  SetAutreEnteteReponse(TypeAutreEnteteReponseHttp::erhProxyConnection, AValeur);
}

QString TEchangeConnexionHttp::GetContentDisposition() {
  return QString::fromLatin1(GetAutreEnteteReponse(TypeAutreEnteteReponseHttp::erhContentDisposition));
}

void TEchangeConnexionHttp::SetContentDisposition(const QString& AValeur) {
  SetAutreEnteteReponse(TypeAutreEnteteReponseHttp::erhContentDisposition, AValeur);
}

void TEchangeConnexionHttp::RepondreNonAutorise(const QString& AWwwAuthenticate) {
  // The status comes first because it drops any response stream and sets the page; the challenge
  // header then tells the client how to authenticate.
  RepondreAvecStatut(401);
  SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderWwwAuthenticate, AWwwAuthenticate);
}

void TEchangeConnexionHttp::RedirigerDefinitivement(const QString& AUrl) {
  // A client may remember a 301 and go straight to AUrl next time, so it suits only a lasting
  // move; Rediriger sends 302 for the others.
  RepondreAvecStatut(301);
  SetLocation(AUrl);
}

void TEchangeConnexionHttp::Rediriger(const QString& AUrl) {
  RepondreAvecStatut(302);
  SetLocation(AUrl);
}

void TEchangeConnexionHttp::InterdireCache() {
  SetPragma(QStringLiteral("no-cache"));
  SetCacheControl(QStringLiteral("no-cache"));
}

void TEchangeConnexionHttp::InterdireCacheStrictement() {
  SetPragma(QStringLiteral("no-cache"));
  SetCacheControl(QStringLiteral("no-store, no-cache, must-revalidate"));
  // A date long past makes the answer stale at once for caches that go by the expiry date; the
  // exact day has no other effect.
  SetDateExpiration(TDateTime(EncodeDate(2001, 1, 1) + EncodeTime(11, 11, 11, 11)));
}

void TEchangeConnexionHttp::AutoriserCache() {
  SetPragma(QString());
  SetCacheControl(QString());
}

void TEchangeConnexionHttp::AutoriserCacheJusquA(TDateTime ADate) {
  // Clears an earlier "no-cache" first, which would otherwise force caches to check again despite
  // the date.
  AutoriserCache();
  SetDateExpiration(ADate);
}

TObject* TEchangeConnexionHttp::GetObjetAssocie(const TClass& AClasse) {
  // The key is the address of the class object, so the lookup is by exact class: an object
  // attached under a descendant is not found under its ancestor.
  const auto trouve = FObjetsAssocies.find(&AClasse);
  return trouve == FObjetsAssocies.end() ? nullptr : trouve->second;
}

void TEchangeConnexionHttp::AssocierObjet(const TClass& AClasse, TObject* AObjet, bool ALiberer) {
  // A second object for the same class replaces the first in the map, but an owned first object
  // stays in FObjetsPossedes until Destroy or its own DissocierObjet.
  FObjetsAssocies[&AClasse] = AObjet;
  // Each call with ALiberer adds an owner, so a given object must be handed over this way only
  // once.
  if (ALiberer && AObjet) FObjetsPossedes.emplace_back(AObjet);
}

void TEchangeConnexionHttp::DissocierObjet(const TClass& AClasse, TObject* AObjet) {
  // The entry goes by class, whatever AObjet is, and before the object itself is let go. If the
  // exchange owned AObjet, the caller must not use it after this call.
  FObjetsAssocies.erase(&AClasse);
  const auto possede = std::find_if(FObjetsPossedes.begin(), FObjetsPossedes.end(),
                                    [AObjet](const TObjetPossede& AObjetPossede) { return AObjetPossede.get() == AObjet; });
  if (possede != FObjetsPossedes.end()) FObjetsPossedes.erase(possede);
}

KS_CLASSE_DEFINIE(TEchangeConnexionHttp)

}  // namespace ks
