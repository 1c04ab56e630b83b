/*
 * Carries the changes and events of a base to its clients. The notifier wraps a commit's commands
 * in an order, which keeps only those meant for broadcast when it writes itself; the receiving
 * side stores the bytes while reading and replays them later, when it is executed. Events join the
 * same flow: a proxy on the multicast manager calls an invoker that records a command in the base,
 * so the event leaves with a commit. Answers to web-space servers bypass the base and go straight
 * to the network. Proxies must be declared on the manager before an event can take either path.
 */
#include "network/clientserveur/NotificationsReseau.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/GestionDonneesAnnexes.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/formats/LectureEcritureCommandes.h"
#include "database/netbase/CommandesNotification.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ContexteSerialisation.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/interfaces/NotificationsParametres.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/orders/OrdreInvocationService.h"

namespace ks {

// The %d receives the party's identifier, so the text raised reads "Aucun interlocuteur de
// diffusion (1)".
KS_CHAINE_RESSOURCE(NotificationsReseau, DiffusionAbsente, "Aucun interlocuteur de diffusion (%d)")

namespace {

// The party that broadcasts to the clients.
constexpr int32_t cIdentifiantDiffusionNotifications = 1;

bool EstDiffuseNotifications(const TypeCommandeSerialisee& ACommande) {
  return ACommande.Actions.Contient(TypeActionCommandeSerialisee::ACS_DiffusionClient);
}

// The command reader of the base the formatter's context names "NetBase";
// nil when there is no context or no such base.
TLectureEcritureCommandesModifications* LecteurDuContexteNotifications(IFormatter* AFormateur) {
  Ptr<IContexteSerialisation> contexte = Supports<IContexteSerialisation>(AFormateur->GetContexteSerialisation());
  if (!contexte) return nullptr;
  TObject* objet = nullptr;
  // A context that does not know the name raises EListError; it is turned into nil so that the
  // request can still be read in full.
  try {
    objet = contexte->GetObjet(QStringLiteral("NetBase"));
  } catch (EListError&) {
    return nullptr;
  }
  // The cast gives nil for a nil object as well as for one of another class, so both end as "no
  // base".
  auto* base = dynamic_cast<TNetBase*>(objet);
  return base ? base->LectureEcritureCommandes() : nullptr;
}

}  // namespace

void TNotificationsReseau::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  // May refer to FCommandes itself or to the caller's list, so it must not be used once the fields
  // are reset below.
  const TypeCommandesSerialisees& commandes = Commandes();
  uint64_t total = 0;
  // Streams of 3 and 10 bytes to broadcast around one of 7 for the file alone give a total of 13.
  for (const TypeCommandeSerialisee& commande : commandes)
    if (EstDiffuseNotifications(commande)) total += commande.Flux.size();
  AFormateur->EcrireCardinal(uint32_t(total));
  // Same filter and same order as the sum above: if the two loops differed, the length announced
  // would no longer match the bytes that follow. An empty stream adds nothing to either.
  for (const TypeCommandeSerialisee& commande : commandes)
    if (EstDiffuseNotifications(commande) && !commande.Flux.empty())
      AFormateur->EcrireOctets(commande.Flux.data(), int32_t(commande.Flux.size()));
  // Written once: the commands are consumed.
  FReferencees = nullptr;
  // With the reference gone, Commandes() falls back on this list, so it must be emptied too. A
  // referenced list is only let go, never modified.
  FCommandes.clear();
}

void TNotificationsReseau::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  // Found while reading and kept as a bare pointer: the base must still exist when Traiter runs.
  FLecteur = LecteurDuContexteNotifications(AFormateur);
  // The same layout as a byte array: a 32-bit length bounded by the bytes left.
  TRequeteReseau::LireTableauOctets(AFormateur, FFluxRecu);
}

void TNotificationsReseau::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  // A nil result therefore also covers the cases where nothing was replayed: no reader, or no
  // bytes.
  if (FLecteur && !FFluxRecu.empty()) AResultat = FLecteur->LireCommandes(FFluxRecu);
}

void TNotifiantCommandesModificationsCommTcp::Notifier(const TypeCommandesSerialisees& ACommandes) {
  Ptr<IGestionnaireInterlocuteurs> gestionnaire = TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> diffusion;
  // A manager that answers true but leaves the party nil is treated like one that does not know
  // it.
  if (!gestionnaire->Interlocuteur(cIdentifiantDiffusionNotifications, diffusion) || !diffusion)
    throw Exception(Format(NotificationsReseau_RS_DiffusionAbsente(), cIdentifiantDiffusionNotifications));
  Detenu<TNotificationsReseau> ordre = NouveauDetenu<TNotificationsReseau>(diffusion.get());
  // The order lives for this send only: the commands are read where the base holds them.
  ordre->ReferencerCommandes(ACommandes);
  Ptr<IResultat> resultat;
  ordre->Envoyer(TComportementAsynchrone::Class(), FAutorisations, resultat);
}

TNetInvocateurNotifications::TNetInvocateurNotifications(TNetBaseTrans* ANetBase, uint32_t AMasque)
    : TObjetInterfacable(true), FNetBase(ANetBase), FMasque(AMasque) {}

// On each return both arrays are empty, whether or not a command was recorded, so a caller cannot
// tell from them that the notification was dropped.
void TNetInvocateurNotifications::Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode,
                                           TByteDynArray& AParametres, int32_t, bool, TByteDynArray& AReponse) {
  AReponse.clear();
  // A base that makes no commands now has no transaction to carry the call.
  if (!FNetBase->CommandesActives()) {
    AParametres.clear();
    return;
  }
  // An item of that name but of another class counts as absent.
  auto* donnee =
      dynamic_cast<TNetDonneeNotification*>(FNetBase->GetNetDonneeParNom(TNetDonneeNotification::NomDonneeNotification()));
  if (!donnee) {
    // A base without the item carries no notification to its clients.
    AParametres.clear();
    return;
  }
  // Built before AParametres is cleared, since it takes its bytes from there.
  Ptr<TCommandeNotification> commande = Nouveau<TCommandeNotification>(donnee, AParametres, AIndiceMethode, AGuidService);
  AParametres.clear();
  // AParametres is already empty if this raises, so a caller that wants to try again needs its own
  // copy of the bytes.
  FNetBase->JournaliserCommande(commande.get(), false);
}

void TNetInvocateurNotifications::GetContexteSerialisation(Ptr<IInterface>& AContexte) {
  AContexte = Ptr<IInterface>(FNetBase->ContexteSerialisation());
}

Ptr<IGestionDonneesAnnexes> TNetInvocateurNotifications::GetGestionDonneesAnnexes() { return nullptr; }

namespace {

void DeclarerProxyNotification(TGestionnaireInvocateursMultiplesCS* AGestionnaire, const TGUID& AInterface,
                               IInvocateurService* AInvocateur) {
  const TCodeInterface* code = TrouverCodeInterface(AInterface);
  // An interface without a registered code is skipped silently, which leaves the manager's list
  // one proxy shorter.
  if (!code) return;
  Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(
      Nouveau<TInfoServiceInvocableAuto>(code->Declaration), true, MasqueNotificationsBase);
  proxy->SetInvocateur(AInvocateur);
  // In this direction a call on the manager's invoker triggers the proxy. A client's copy is added
  // with the opposite one, apiProxyDelencheInvocateur, so that a replayed event reaches its
  // listeners.
  AGestionnaire->AjouterProxy(proxy.get(), TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
}

}  // namespace

void DeclarerNotificationsBaseKS(TNetBaseTrans* ANetBase, TGestionnaireInvocateursMultiplesCS* AGestionnaire,
                                 IInterlocuteur* AInterlocuteur) {
  // Emptied first so that declaring again on the same manager does not double the proxies, and
  // with them each event sent.
  AGestionnaire->ViderListeProxies();
  Ptr<IInvocateurService> invocateur = Nouveau<TNetInvocateurNotifications>(ANetBase, MasqueNotificationsBase);
  // One invoker serves these interfaces. Their order here is the order in which TableauProxies
  // lists them to the clients.
  for (const TGUID& interface : {INotifCacheOccupationRessources::IID, INotifieurModificationTraduction::IID,
                                 INotifSaisieDuruvOvo::IID, INotifieurModificationParametreBaseLibelle::IID})
    DeclarerProxyNotification(AGestionnaire, interface, invocateur.get());
  if (!AInterlocuteur) return;
  // The answers to the web-space servers go out at once, to the list of the
  // same network identifier on the logged web-space servers' side.
  TGUID liste;
  AGestionnaire->IdentifiantReseauListeProxies(liste);
  // This invoker records nothing in the base, so its calls wait for no commit and a rollback does
  // not hold them back.
  Ptr<TNetInvocateurService> reseau =
      Nouveau<TNetInvocateurService>(AInterlocuteur, MasqueNotificationsBase, liste);
  // Set on the invoker because the recipients are chosen by authorisation: this value limits its
  // calls to web-space servers.
  reseau->SetAutorisationsSpecialesSupplementaires(AutorisationEspacesWebEnService);
  DeclarerProxyNotification(AGestionnaire, INotifConsultationDuruvOvo::IID, reseau.get());
}

void DeclarerMetaInfoNotificationsReseau() {
  TNotificationsReseau::Class().DeclarerMetaInfoClasse();
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TNotificationsReseau::Class());
}

KS_CLASSE_DEFINIE(TNotificationsReseau)
KS_CLASSE_DEFINIE(TNotifiantCommandesModificationsCommTcp)
KS_CLASSE_DEFINIE(TNetInvocateurNotifications)

}  // namespace ks
