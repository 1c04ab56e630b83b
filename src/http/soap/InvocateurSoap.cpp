/*
 * Carries one SOAP call from request stream to answer stream, through the registry's port and its
 * generated dispatcher. Stream reads and writes stay outside the try block, so their errors reach
 * the caller, while an Exception raised between them becomes a fault envelope.
 */
#include "http/soap/InvocateurSoap.h"

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Stream.h"
#include "core/text/PageCodeAnsi.h"
#include "http/soap/MessagesSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TypesSoap.h"

namespace ks {

KS_CHAINE_RESSOURCE(InvocateurSoap, ServiceNonCree, "Le service SOAP %1 n'a pas pu être créé")

KS_CLASSE_DEFINIE(THTTPSoapPascalInvoker)

namespace {

void EcrireFluxSoap(TStream& AFlux, const QByteArray& AOctets) {
  // A short write raises, so a truncated answer does not pass for a whole one.
  if (AFlux.Write(AOctets.constData(), int32_t(AOctets.size())) != AOctets.size())
    throw EWriteError(Exception_RS_ErreurEcritureFlux());
}

QByteArray LireFluxSoap(TStream& AFlux, int64_t ATaille) {
  // The buffer starts uninitialised, so a short read must raise rather than return it.
  QByteArray octets(qsizetype(ATaille), Qt::Uninitialized);
  if (AFlux.Read(octets.data(), int32_t(octets.size())) != octets.size()) throw EReadError(Exception_RS_ErreurLectureFlux());
  return octets;
}

}  // namespace

THTTPSoapPascalInvoker::THTTPSoapPascalInvoker(const TRegistreSoap& ARegistre) : FRegistre(ARegistre) {}

THTTPSoapPascalInvoker::~THTTPSoapPascalInvoker() = default;

void THTTPSoapPascalInvoker::DispatchSOAP(const QString&, const QByteArray& ASoapAction, TStream& ARequete,
                                          TStream& AReponse, TypeBindingSoap& ABindingType) {
  ABindingType = TypeBindingSoap::btSOAP;
  FAppelSensible = false;
  // A message past the limit is not read at all.
  const int64_t taille = ARequete.Restant();
  const QByteArray octets = taille > FLimites.TailleMax ? QByteArray() : LireFluxSoap(ARequete, taille);
  QByteArray reponse;
  const QString action = AnsiEnChaine(ASoapAction);
  const TOperationSoap* operation = nullptr;
  try {
    // Checked inside the try with the real size: an oversized message, whose octets were left
    // empty, is answered with a fault.
    VerifierTailleSoap(taille, FLimites);
    TRequeteSoap requete = LireRequeteSoap(FRegistre, action, octets, FLimites);
    operation = requete.Operation;
    // Decided before the call, so the flag holds even if the service raises.
    FAppelSensible = FRegistre.AppelSensible(action, operation, octets);
    TInstanceServiceSoap instance = requete.Port->Fabrique();
    if (!instance.Interface) throw ESoapErreur(InvocateurSoap_RS_ServiceNonCree().arg(requete.Port->NomPort));
    requete.Port->Code->Distribuer(instance.Interface, requete.Operation->Numero,
                                   requete.Valeurs->Trame(instance.Interface));
    reponse = EcrireReponseSoap(FRegistre, requete, FOptions);
  } catch (const ERemotableException& e) {
    reponse = EcrireFauteSoap(e.Message(), &FRegistre, &e);
  } catch (const Exception& e) {
    reponse = EcrireFauteSoap(e.Message());
  }
  // Without a resolved operation, only the action and the bytes are left to judge by.
  if (!operation) FAppelSensible = FRegistre.AppelSensible(action, nullptr, octets);
  EcrireFluxSoap(AReponse, reponse);
}

}  // namespace ks
