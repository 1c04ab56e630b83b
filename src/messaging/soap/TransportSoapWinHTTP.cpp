/*
 * Builds the header block for the chosen SOAP version, posts the envelope through a client and a
 * request created for that one exchange, and sorts the answer into bytes to return or an
 * exception. The Execute overloads all end in Executer and differ only in where the request comes
 * from and where the answer goes. The action and the options are read when the exchange starts, so
 * a caller sets them before it.
 */
#include "messaging/soap/TransportSoapWinHTTP.h"

#include "core/http/ClientHttp.h"
#include "core/system/Certificats.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"

namespace ks {

KS_CLASSE_DEFINIE(EExceptionSoapWinhttp)
KS_CLASSE_DEFINIE(TTransportSoapWinHTTP)

EExceptionSoapWinhttp::EExceptionSoapWinhttp(const QString& AMessage, uint32_t ACodeHttp)
    : Exception(AMessage), FCodeHttp(ACodeHttp) {}

TTransportSoapWinHTTP::TTransportSoapWinHTTP(const QString& AUrl, IAttenteRetourAsynchrone* AAttente,
                                             const QString& AEntetes, ICertificat* ACertificat)
    : FAttente(AAttente), FEntetesSupplementaires(AEntetes), FCertificat(ACertificat) {
  FAdresse.SetUrlComplete(AUrl);
}

TTransportSoapWinHTTP::~TTransportSoapWinHTTP() = default;

QString TTransportSoapWinHTTP::EntetesRequete() const {
  QString entetes;
  if (Soap12()) {
    entetes = QStringLiteral("Content-Type: application/soap+xml; charset=\"utf-8\";action=\"%1\"").arg(FActionSoap);
  } else {
    entetes = QStringLiteral("Content-Type: text/xml; charset=\"utf-8\"\r\n");
    if (FActionSoap.isEmpty())
      entetes += QStringLiteral("SOAPAction:");
    else if (FActionSoap == QLatin1String("\"\""))
      entetes += QStringLiteral("SOAPAction: \"\"");
    else
      entetes += QStringLiteral("SOAPAction: \"%1\"").arg(FActionSoap);
  }
  // Neither branch ends its last line, so this CR LF closes it; without it the first extra line
  // would run into the SOAPAction or Content-Type value.
  return entetes + QStringLiteral("\r\n") + FEntetesSupplementaires;
}

bool PorteUneFauteSoap(const QString& AType, const QByteArray& ACorps, bool ASoap12) {
  if (!AType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) return false;
  try {
    std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(ACorps);
    // The query's prefix is bound to the expected namespace, so the prefix used by the answer does
    // not matter: s:Fault and e:Fault both match when their namespace is the right one.
    document->DeclarerEspaceDeNoms(QStringLiteral("soap"),
                                   QString::fromLatin1(ASoap12 ? cEspaceEnveloppeSoap12 : cEspaceEnveloppeSoap11));
    return !document->SelectionnerPremier(QStringLiteral("//soap:Fault")).EstNul();
  } catch (const EXmlErreur&) {
    // Malformed XML counts as no fault, so Executer reports the HTTP status and body instead of a
    // parsing error.
    return false;
  }
}

QByteArray TTransportSoapWinHTTP::Executer(const QByteArray& ARequete) {
  const QString entetes = EntetesRequete();
  TClientHttp client(FAttente, FAdresse.NomServeur, FAdresse.PortTcp);
  TRequeteHttp requete(&client, QStringLiteral("POST"), FAdresse.ParamUrl + FAdresse.ExtraInfo, FAdresse.Https,
                       false, QStringLiteral("HTTP/1.1"));
  requete.AffecterTimeOuts(0, 60000, 600000, 600000);
  requete.DefinirTailleMaxReponse(cTailleMaxReponseSoapSortante);
  if (FCertificat) requete.AjouterCertificatClient(FCertificat.get());
  requete.Executer(ARequete, entetes, true);
  const QString statut = requete.StatutReponse();
  // The status is tested first, so a 200 body never reaches the XML parser.
  if (statut != QLatin1String("200") &&
      !PorteUneFauteSoap(requete.TypeMimeReponse(), requete.FReponse, Soap12()))
    throw EExceptionSoapWinhttp(QString::fromUtf8(requete.FReponse), statut.toUInt());
  return std::move(requete.FReponse);
}

void TTransportSoapWinHTTP::Execute(const QString& AMessage, TStream& AReponse) {
  const QByteArray reponse = Executer(AMessage.toUtf8());
  AReponse.Write(reponse.constData(), int32_t(reponse.size()));
}

void TTransportSoapWinHTTP::Execute(TStream& ARequete, TStream& AReponse) {
  QByteArray requete(qsizetype(ARequete.Restant()), Qt::Uninitialized);
  // Cuts the buffer to the count actually read; otherwise a short read would post uninitialised
  // bytes.
  requete.resize(ARequete.Read(requete.data(), int32_t(requete.size())));
  const QByteArray reponse = Executer(requete);
  AReponse.Write(reponse.constData(), int32_t(reponse.size()));
}

std::unique_ptr<TMemoryStream> TTransportSoapWinHTTP::Execute(TStream& ARequete) {
  auto reponse = std::make_unique<TMemoryStream>();
  Execute(ARequete, *reponse);
  // Writing the answer left the position at its end, where a reader would find nothing.
  reponse->SetPosition(0);
  return reponse;
}

}  // namespace ks
