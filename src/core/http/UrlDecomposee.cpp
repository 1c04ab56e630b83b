#include "core/http/UrlDecomposee.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/http/ClientHttp.h"
#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(UrlDecomposee, UrlInvalide, "URL invalide : %1")

namespace {
// libcurl's code for a malformed URL.
constexpr uint32_t cCodeUrlMalformee = 3;
}  // namespace

bool TypeUrlDecomposee::TrySetUrlComplete(const QString& AUrl) {
  Protocole.clear();
  static const QRegularExpression schema(QStringLiteral("^([A-Za-z0-9]+):"));
  QString url = AUrl;
  const QRegularExpressionMatch trouve = schema.match(AUrl);
  if (trouve.hasMatch()) {
    Protocole = trouve.captured(1);
    if (Protocole.compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
      url = QStringLiteral("http") + AUrl.mid(Protocole.size());
  }
  const QUrl decomposee(url, QUrl::StrictMode);
  if (!decomposee.isValid() || decomposee.host().isEmpty()) return false;
  const QString schemaLu = decomposee.scheme().toLower();
  if (schemaLu != QLatin1String("http") && schemaLu != QLatin1String("https")) return false;
  Https = schemaLu == QLatin1String("https");
  NomServeur = decomposee.host();
  PortTcp = uint16_t(decomposee.port(Https ? 443 : 80));
  Identifiant = decomposee.userName();
  MotDePasse = decomposee.password();
  ParamUrl = decomposee.path(QUrl::FullyEncoded);
  ExtraInfo.clear();
  if (decomposee.hasQuery()) ExtraInfo += u'?' + decomposee.query(QUrl::FullyEncoded);
  if (decomposee.hasFragment()) ExtraInfo += u'#' + decomposee.fragment(QUrl::FullyEncoded);
  return true;
}

void TypeUrlDecomposee::SetUrlComplete(const QString& AUrl) {
  if (!TrySetUrlComplete(AUrl)) throw EExceptionWinhttp(cCodeUrlMalformee, UrlDecomposee_RS_UrlInvalide().arg(AUrl));
}

bool TypeUrlDecomposee::TryGetUrlComplete(QString& AUrl) const {
  AUrl.clear();
  if (NomServeur.isEmpty()) return false;
  QString url = Https ? QStringLiteral("https://") : QStringLiteral("http://");
  if (!Identifiant.isEmpty()) {
    url += QString::fromLatin1(QUrl::toPercentEncoding(Identifiant));
    if (!MotDePasse.isEmpty()) url += u':' + QString::fromLatin1(QUrl::toPercentEncoding(MotDePasse));
    url += u'@';
  }
  url += NomServeur.contains(u':') ? u'[' + NomServeur + u']' : NomServeur;
  if (PortTcp != 0 && PortTcp != (Https ? 443 : 80)) url += u':' + QString::number(PortTcp);
  url += ParamUrl + ExtraInfo;
  if (!Protocole.isEmpty()) url = Protocole + url.mid(url.indexOf(u':'));
  AUrl = url;
  return true;
}

QString TypeUrlDecomposee::GetUrlComplete() const {
  QString url;
  if (!TryGetUrlComplete(url)) throw EExceptionWinhttp(cCodeUrlMalformee, UrlDecomposee_RS_UrlInvalide().arg(NomServeur));
  return url;
}

QString TypeUrlDecomposee::AutentificationBasique() const {
  if (Identifiant.isEmpty()) return {};
  return QStringLiteral("Authorization: Basic ") +
         QString::fromLatin1((Identifiant + u':' + MotDePasse).toUtf8().toBase64());
}

}  // namespace ks
