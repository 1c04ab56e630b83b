/*
 * Turns calls on a registered interface into SOAP exchanges. Creer finds the port, completes the
 * options and gives the transport to a new invoker; afterwards each call reaches Executer with a
 * method number and a frame of arguments, from which the request is written and into which the
 * answer is read. The transport and the request writer receive the same options, so headers and
 * body agree on the SOAP version.
 */
#include "messaging/soap/FabriqueInvocateursSoapWinHttp.h"

#include <memory>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/system/Certificats.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/MessagesSoap.h"
#include "http/soap/RegistreSoap.h"
#include "messaging/soap/TransportSoapWinHTTP.h"

namespace ks {

namespace {

// The remote interface object: the hub answers the interface, each call
// an exchange of the transport.
class TInvocateurSoapWinHttp final : public TConcentrateurDInterface {
  KS_CLASSE(TInvocateurSoapWinHttp, TConcentrateurDInterface)
 public:
  TInvocateurSoapWinHttp(const TRegistreSoap& ARegistre, const TPortSoap& APort, TOptionsSoap AOptions,
                         std::unique_ptr<TTransportSoapWinHTTP> ATransport)
      : TConcentrateurDInterface(true),
        FRegistre(ARegistre),
        FPort(APort),
        FOptions(AOptions),
        FTransport(std::move(ATransport)) {}

  void Executer(int32_t AIndice, void* const* ATrame) override {
    const TOperationSoap* operation = nullptr;
    for (const TOperationSoap& o : FPort.Operations)
      if (o.Numero == AIndice) operation = &o;
    // The counting and the query; a method without signature or a number
    // outside the interface is refused there.
    if (AIndice < 3 || !operation) return TConcentrateurDInterface::Executer(AIndice, ATrame);
    // Set before each exchange, because one transport serves all the operations and would
    // otherwise keep the action of the previous call.
    FTransport->SetActionSoap(FPort.ActionSoap(*operation));
    const QByteArray requete = EcrireRequeteSoap(FRegistre, FPort, *operation, ATrame, FOptions);
    const QByteArray reponse = FTransport->Executer(requete);
    // Answers from outside services get their own size limit in place of the default one.
    TLimitesSoap limites;
    limites.TailleMax = cTailleMaxReponseSoapSortante;
    LireReponseSoap(FRegistre, *operation, reponse, ATrame, limites);
  }

 private:
  // References only: the port belongs to the registry, so destroying the registry first would
  // leave both dangling.
  const TRegistreSoap& FRegistre;
  const TPortSoap& FPort;
  TOptionsSoap FOptions;
  std::unique_ptr<TTransportSoapWinHTTP> FTransport;
};

}  // namespace

Ptr<IInterface> TFabriqueInvocateursSoapWinHttp::Creer(const TRegistreSoap& ARegistre, const TGUID& AGuid,
                                                       const QString& AUrl, ICertificat* ACertificat,
                                                       TOptionsSoap AOptions, const QString& AEntetes,
                                                       IAttenteRetourAsynchrone* AAttente) {
  const TPortSoap* port = nullptr;
  // Ports without a code or declaration are passed over. The loop does not stop at a match, so the
  // last port with this identifier wins.
  for (const auto& p : ARegistre.Ports())
    if (p->Code && p->Code->Declaration && p->Code->Declaration->Guid == AGuid) port = p.get();
  if (!port) throw EIntfCastError();
  TOptionsSoap options = cOptionsSoap11;
  // A union made option by option: the caller can add to the SOAP 1.1 set but not remove from it.
  // The bound must remain the last value of TOptionSoap, or options declared after it would be
  // ignored.
  for (int k = 0; k <= int(TOptionSoap::soChampsStructAvecNS); ++k)
    if (AOptions.Contient(TOptionSoap(k))) options.Inclure(TOptionSoap(k));
  auto transport = std::make_unique<TTransportSoapWinHTTP>(AUrl, AAttente, AEntetes, ACertificat);
  transport->SetOptions(options);
  Ptr<TInvocateurSoapWinHttp> invocateur = Nouveau<TInvocateurSoapWinHttp>(ARegistre, *port, options, std::move(transport));
  invocateur->Initialiser(AGuid, port->NomInterface);
  return Ptr<IInterface>(invocateur->GetInterfaceDynamique());
}

}  // namespace ks
