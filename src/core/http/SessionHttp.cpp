#include "core/http/SessionHttp.h"

#include <curl/curl.h>

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

namespace ks {

namespace {

// The bypass list in libcurl's form (host names and domains separated by
// commas, "*" for every host); AHoteLocal tells whether "<local>" stood in it.
QByteArray ListeSansProxyCurl(const QString& AListe, bool& AHoteLocal) {
  AHoteLocal = false;
  QStringList hotes;
  for (QString hote : AListe.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
    if (hote.compare(QLatin1String("<local>"), Qt::CaseInsensitive) == 0) {
      AHoteLocal = true;
      continue;
    }
    if (hote.startsWith(QLatin1String("*.")))
      hote.remove(0, 1);  // ".domain": the domain and its hosts
    hotes << hote;
  }
  return hotes.join(u',').toUtf8();
}

// The handles a session keeps for its next requests.
constexpr std::size_t cTransfertsGardes = 8;

std::atomic<TFournisseurSessionsHttp> fournisseurSessionsHttp{nullptr};
std::unique_ptr<TSessionHttp> sessionHttpParDefaut;
std::mutex verrouSessionHttpParDefaut;

}  // namespace

struct TSessionHttp::TEtat {
  mutable std::mutex Verrou;
  TypeInfoProxyHttp InfoProxy;
  std::vector<CURL*> Transferts;
};

TSessionHttp::TSessionHttp(bool AAsynchrone) : FAsynchrone(AAsynchrone), FEtat(std::make_unique<TEtat>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

TSessionHttp::~TSessionHttp() { LibererTransferts(); }

void* TSessionHttp::PrendreTransfert() {
  {
    std::lock_guard garde(FEtat->Verrou);
    if (!FEtat->Transferts.empty()) {
      CURL* curl = FEtat->Transferts.back();
      FEtat->Transferts.pop_back();
      return curl;
    }
  }
  return curl_easy_init();
}

void TSessionHttp::RendreTransfert(void* ACurl) {
  CURL* curl = static_cast<CURL*>(ACurl);
  if (!curl) return;
  // Its options go (they point at the request's buffers); its connections stay.
  curl_easy_reset(curl);
  {
    std::lock_guard garde(FEtat->Verrou);
    if (FEtat->Transferts.size() < cTransfertsGardes) {
      FEtat->Transferts.push_back(curl);
      return;
    }
  }
  curl_easy_cleanup(curl);
}

void TSessionHttp::LibererTransferts() {
  std::vector<CURL*> transferts;
  {
    std::lock_guard garde(FEtat->Verrou);
    transferts.swap(FEtat->Transferts);
  }
  for (CURL* curl : transferts) curl_easy_cleanup(curl);
}

TypeInfoProxyHttp TSessionHttp::InfoProxy() const {
  std::lock_guard garde(FEtat->Verrou);
  return FEtat->InfoProxy;
}

void TSessionHttp::AppliquerProxy(const TypeInfoProxyHttp& AInfoProxy) {
  std::lock_guard garde(FEtat->Verrou);
  FEtat->InfoProxy = AInfoProxy;
}

void TSessionHttp::PreparerTransfert(void* ACurl, const QString& AHote) const {
  CURL* c = static_cast<CURL*>(ACurl);
  if (void* partage = Partage()) curl_easy_setopt(c, CURLOPT_SHARE, partage);
  const TypeInfoProxyHttp proxy = InfoProxy();
  if (proxy.GenreConfig == cAccesSansProxy) {
    curl_easy_setopt(c, CURLOPT_PROXY, "");  // the environment's proxy is not taken either
  } else if (proxy.GenreConfig == cAccesProxyNomme) {
    bool hoteLocal = false;
    const QByteArray sansProxy = ListeSansProxyCurl(proxy.PasDeProxyPour, hoteLocal);
    const bool direct = proxy.ServeurProxy.trimmed().isEmpty() || (hoteLocal && !AHote.contains(u'.'));
    // libcurl copies the texts it is given.
    curl_easy_setopt(c, CURLOPT_PROXY, direct ? "" : proxy.ServeurProxy.trimmed().toUtf8().constData());
    if (!direct && !sansProxy.isEmpty()) curl_easy_setopt(c, CURLOPT_NOPROXY, sansProxy.constData());
  }
}

// ---------------------------------------------------------------------------

struct TSessionHttpSynchrone::TPartage {
  CURLSH* Partage = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> Verrous;
};

namespace {
void VerrouillerPartageHttp(CURL*, curl_lock_data ADonnees, curl_lock_access, void* APartage) {
  static_cast<std::array<std::mutex, CURL_LOCK_DATA_LAST>*>(APartage)->at(std::size_t(ADonnees)).lock();
}
void DeverrouillerPartageHttp(CURL*, curl_lock_data ADonnees, void* APartage) {
  static_cast<std::array<std::mutex, CURL_LOCK_DATA_LAST>*>(APartage)->at(std::size_t(ADonnees)).unlock();
}
}  // namespace

TSessionHttpSynchrone::TSessionHttpSynchrone() : TSessionHttp(false), FPartage(std::make_unique<TPartage>()) {
  CURLSH* partage = curl_share_init();
  if (!partage) return;  // requests then keep nothing between them
  curl_share_setopt(partage, CURLSHOPT_LOCKFUNC, &VerrouillerPartageHttp);
  curl_share_setopt(partage, CURLSHOPT_UNLOCKFUNC, &DeverrouillerPartageHttp);
  curl_share_setopt(partage, CURLSHOPT_USERDATA, &FPartage->Verrous);
  curl_share_setopt(partage, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
  curl_share_setopt(partage, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(partage, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  FPartage->Partage = partage;
}

TSessionHttpSynchrone::~TSessionHttpSynchrone() {
  LibererTransferts();
  if (FPartage->Partage) curl_share_cleanup(FPartage->Partage);
}

void* TSessionHttpSynchrone::Partage() const { return FPartage->Partage; }

int TSessionHttpSynchrone::ExecuterTransfert(void* ACurl, IAttenteRetourAsynchrone*) {
  return int(curl_easy_perform(static_cast<CURL*>(ACurl)));
}

// ---------------------------------------------------------------------------

TSessionHttp* SessionHttpPartagee(bool AAsynchrone) {
  if (const TFournisseurSessionsHttp fournisseur = fournisseurSessionsHttp.load())
    if (TSessionHttp* session = fournisseur(AAsynchrone)) return session;
  return TSessionHttpParDefaut::Session();
}

void DefinirFournisseurSessionsHttp(TFournisseurSessionsHttp AFournisseur) { fournisseurSessionsHttp.store(AFournisseur); }

TSessionHttp* TSessionHttpParDefaut::Session() {
  std::lock_guard garde(verrouSessionHttpParDefaut);
  if (!sessionHttpParDefaut) {
    sessionHttpParDefaut = std::make_unique<TSessionHttpSynchrone>();
    EnregistrerFinalisation(Class());
  }
  return sessionHttpParDefaut.get();
}

void TSessionHttpParDefaut::Finaliser() {
  std::lock_guard garde(verrouSessionHttpParDefaut);
  sessionHttpParDefaut.reset();
}

KS_CLASSE_DEFINIE(TSessionHttpParDefaut)

}  // namespace ks
