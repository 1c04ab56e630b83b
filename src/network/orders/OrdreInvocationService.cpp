/*
 * Carries a remote service call from a proxy to the party that runs it. TNetInvocateurService
 * hands each call to its party's InvoquerDistant, while TOrdreInvocationService transports the
 * request block, has the receiving party process it in Traiter, and brings the answer block back.
 * On the way the order is written and read in mirrored steps, so each serialising method must keep
 * the field order of its counterpart.
 */
#include "network/orders/OrdreInvocationService.h"

#include <QByteArray>

#include "core/application/InterfaceInterlocuteur.h"
#include "core/serialisation/Resultat.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/services/GestionProxies.h"
#include "network/orders/Interlocuteur.h"

namespace ks {

TOrdreInvocationService::TOrdreInvocationService(IInterlocuteur* AContexte, TByteDynArray& ARequete)
    : TRequeteReseau(AContexte) {
  // The swap takes the caller's bytes without copying them.
  FBlocRequete.swap(ARequete);
  ARequete.clear();
}

namespace {
TTypesDeClientConnexion& TypesDeClientConnexionInvocation() {
  // A local static is ready at first use, whatever the order in which other units are initialised.
  static TTypesDeClientConnexion types = nullptr;
  return types;
}
}  // namespace

void DefinirTypesDeClientConnexion(TTypesDeClientConnexion ATypes) { TypesDeClientConnexionInvocation() = ATypes; }

void TOrdreInvocationService::Traiter(Ptr<IResultat>& AResultat) {
  // The order itself gives no result; outputs and remote exceptions travel in FBlocReponse.
  AResultat = nullptr;
  Ptr<IInterlocuteurDistant> interlocuteur = Supports<IInterlocuteurDistant>(GetContexte());
  if (!interlocuteur) throw EIntfCastError();
  // What the peer may be handed is what the transport knows of it, never what it says.
  const TTypesDeClientConnexion types = TypesDeClientConnexionInvocation();
  // Must stay a named local placed before the processing: it lives until the method ends, by
  // return or by exception, and so covers the whole call.
  TTypeDeClientAppelant appelant(types ? types(GetContexte(), GetIdentEmetteur()) : TypeDeClientPlanning);
  interlocuteur->TraiterRequeteDistante(FBlocRequete, FBlocReponse);
}

void TOrdreInvocationService::SerialiserRequete(IFormatter* AFormateur) {
  // The base fields come first here and in the three methods below.
  TRequeteReseau::SerialiserRequete(AFormateur);
  EcrireTableauOctets(AFormateur, FBlocRequete);
}

void TOrdreInvocationService::DeserialiserRequete(IFormatter* AFormateur) {
  TRequeteReseau::DeserialiserRequete(AFormateur);
  LireTableauOctets(AFormateur, FBlocRequete);
}

void TOrdreInvocationService::SerialiserReponse(IFormatter* AFormateur) {
  TRequeteReseau::SerialiserReponse(AFormateur);
  EcrireTableauOctets(AFormateur, FBlocReponse);
}

void TOrdreInvocationService::DeserialiserReponse(IFormatter* AFormateur) {
  TRequeteReseau::DeserialiserReponse(AFormateur);
  LireTableauOctets(AFormateur, FBlocReponse);
}

void TOrdreInvocationService::PrendreBlocReponse(TByteDynArray& ABloc) {
  // Cleared before the swap, so that the caller's old bytes do not end up in FBlocReponse.
  ABloc.clear();
  ABloc.swap(FBlocReponse);
}

// ---------------------------------------------------------------------------

TNetInvocateurService::TNetInvocateurService(IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient,
                                             const TGUID& AIdentifiantListe, bool ACompterInterlocuteur)
    : TObjetInterfacable(true),
      FInterlocuteurCompte(ACompterInterlocuteur ? AInterlocuteur : nullptr),
      FInterlocuteur(AInterlocuteur),
      FIdentifiantListe(AIdentifiantListe),
      FTypeDeClient(ATypeDeClient) {}

void TNetInvocateurService::Destroy() {
  // The references are dropped before the base class is torn down. No call may follow, since
  // Invoquer uses FInterlocuteur unchecked.
  FGestionDonneesAnnexes = nullptr;
  FInterlocuteurCompte = nullptr;
  FInterlocuteur = nullptr;
  TObjetInterfacable::Destroy();
}

void TNetInvocateurService::Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AParametres,
                                     int32_t AAutorisationsSpeciales, bool AAsynchrone, TByteDynArray& AReponse) {
  TByteDynArray annexes;
  // Asked for at each call, so the annexes are current; without an envelope they stay empty.
  if (FGestionDonneesAnnexes) {
    QByteArray donnees;
    FGestionDonneesAnnexes->GetDonneesAnnexes(donnees);
    annexes.assign(donnees.begin(), donnees.end());
  }
  // Extra bits can only add authorisations: 64 with an extra 32 sends 96.
  FInterlocuteur->InvoquerDistant(FIdentifiantListe, AGuidService, AReponse, AAsynchrone,
                                  AAutorisationsSpeciales | FAutorisationsSupplementaires, annexes, AParametres,
                                  AIndiceMethode);
}

void TNetInvocateurService::GetContexteSerialisation(Ptr<IInterface>& AContexte) {
  AContexte = FInterlocuteur->GetContexteSerialisation();
}

Ptr<IGestionDonneesAnnexes> TNetInvocateurService::GetGestionDonneesAnnexes() { return FGestionDonneesAnnexes; }

void TNetInvocateurService::SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) {
  FGestionDonneesAnnexes = AGestion;
}

KS_CLASSE_DEFINIE(TOrdreInvocationService)
KS_CLASSE_DEFINIE(TNetInvocateurService)

}  // namespace ks
