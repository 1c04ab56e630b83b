/*
 * Turns an HTTP POST into one invoker call and the invoker's output into the HTTP answer.
 * ComposerReponse settles the SOAP version and the action from the headers, then runs the call on
 * in-memory streams. The version lives in the shared invoker's options: they are set before
 * DispatchSOAP and read back afterwards to pick the answer's content type.
 */
#include "http/soap/TraitementRequeteSoap.h"

#include "core/system/Stream.h"
#include "core/text/FluxTexte.h"
#include "core/text/PageCodeAnsi.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/MessagesSoap.h"

namespace ks {

KS_CLASSE_DEFINIE(TTraitementRequeteSoap)

TTraitementRequeteSoap::TTraitementRequeteSoap(THTTPSoapPascalInvoker* aInvocateur, TSessionsConsoleHttp* ASessions)
    : FInvocateurSoap(aInvocateur), FSessions(ASessions) {}

// The base's check runs first, so a request it refuses never reaches the sessions. Without
// sessions its verdict stands alone.
bool TTraitementRequeteSoap::VerifierPost(IConnexionHttp* aConnexion) {
  return TTraitementRequeteHttp::VerifierPost(aConnexion) && (!FSessions || FSessions->Exiger(aConnexion));
}

bool TTraitementRequeteSoap::Verifier(IConnexionHttp* aConnexion) {
  return TTraitementRequeteHttp::Verifier(aConnexion) && (!FSessions || FSessions->Exiger(aConnexion));
}

TTraitementRequeteSoap::~TTraitementRequeteSoap() = default;

void TTraitementRequeteSoap::ComposerReponse(IConnexionHttp* aConnexion) {
  QString action = aConnexion->GetEnteteInconnu(QStringLiteral("SOAPAction"));
  if (!action.trimmed().isEmpty()) {
    FInvocateurSoap->SetConverterOptions(cOptionsSoap11);
  } else {
    // Drops a header made only of blanks, so that the action stays empty unless Content-Type
    // supplies one.
    action.clear();
    const QString type = aConnexion->GetEnteteConnu(HTTP_HEADER_ID::HttpHeaderContentType).trimmed();
    const QLatin1String marque("action=\"");
    const qsizetype debut = type.indexOf(marque);
    if (!type.isEmpty() && debut >= 0) {
      const qsizetype valeur = debut + marque.size();
      const qsizetype fin = type.indexOf(u'"', valeur);
      // Without a closing quote fin is -1 and the action stays empty, so the call goes on without
      // one.
      if (fin >= 0) action = type.mid(valeur, fin - valeur);
    }
    FInvocateurSoap->SetConverterOptions(cOptionsSoap12);
  }
  try {
    const QByteArray corps = aConnexion->GetContenuRequete();
    TMemoryStream requete(std::vector<uint8_t>(corps.begin(), corps.end()));
    TMemoryStream reponse;
    TypeBindingSoap binding = TypeBindingSoap::btSOAP;
    qsizetype blancs = 0;
    while (blancs < action.size() && action[blancs].isSpace()) ++blancs;
    // Only leading blanks go; quotes around a SOAPAction value reach the invoker.
    FInvocateurSoap->DispatchSOAP(QStringLiteral("/soap"), ChaineEnAnsi(action.mid(blancs)), requete, reponse, binding);
    if (FInvocateurSoap->AppelSensible()) aConnexion->GetSuivi().ContenuSensible = true;
    QString texte;
    LireTexteFlux(reponse, texte, TEncodage::UTF8());
    aConnexion->SetContenuReponse(texte);
    aConnexion->SetCharset(QStringLiteral("UTF-8"));
  } catch (const Exception& e) {
    // The body was not read through: it may hold anything.
    aConnexion->GetSuivi().ContenuSensible = true;
    aConnexion->SetContenuReponse(QString::fromUtf8(EcrireFauteSoap(e.Message())));
    aConnexion->SetCharset(QStringLiteral("UTF-8"));
  }
  // Placed after the try, so an answer and a fault get their type by the same rule.
  aConnexion->SetContentType(FInvocateurSoap->ConverterOptions().Contient(TOptionSoap::soSOAP12)
                                 ? QStringLiteral("application/soap+xml")
                                 : QStringLiteral("text/xml"));
}

}  // namespace ks
