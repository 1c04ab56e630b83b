/*
 * Carries service calls over a message canal, in both directions. A local party holds the
 * program's own services and the shared communication service; for a canal that opens it builds a
 * remote party, which fetches the peer's proxies, sends requests, runs those that arrive and
 * returns their answers. A synchronous call subscribes a wait object, sends, then waits in the
 * service until that object sees the answer with its number, an interruption or the closing of the
 * canal. Both kinds of party share one data object with the service, the subscribers' invoker and
 * the ciphers, and it outlives the link between them.
 */
#include "services/communication/InterlocuteursServiceCommunication.h"

#include <algorithm>

#include "core/application/InvocateursMultiples.h"
#include "core/application/ReglagesCanalTubes.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/services/GestionProxies.h"
#include "network/orders/OrdreInvocationService.h"

namespace ks {

KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, CanalFerme, "Le canal de communication a été fermé.")
KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, AttenteInterrompue,
                    "L'attente a été interrompue avant que le processus distant réponde.")
KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, EchecRecuperationProxies,
                    "Échec de la récupération des proxies.")
KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, FermetureNegociee,
                    "Fermeture négociée du canal de communication.")
KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, PlusReference,
                    "Fermeture du canal de communication car il n'est plus référencé.")
KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, CleFixeRefusee,
                    "La clé fixe du canal n'est admise que pour les méthodes qui la demandent.")
KS_CHAINE_RESSOURCE(InterlocuteursServiceCommunication, TypeDeClientRefuse,
                    "Le service %s n'est pas accessible par ce canal.")

namespace {

// A subscriber of the service for the length of one call, however it ends.
class TAbonnementAppelCanal {
 public:
  TAbonnementAppelCanal(TServiceCommunication& AService, IAbonneServiceCommunication* AAbonne)
      : FService(AService), FAbonne(AAbonne) {
    FService.Abonner(FAbonne);
  }
  // Also runs when the send or the wait throws, so a finished call does not stay among the
  // subscribers.
  ~TAbonnementAppelCanal() { FService.Desabonner(FAbonne); }
  // A copy would unsubscribe the same subscriber a second time.
  TAbonnementAppelCanal(const TAbonnementAppelCanal&) = delete;
  TAbonnementAppelCanal& operator=(const TAbonnementAppelCanal&) = delete;

 private:
  TServiceCommunication& FService;
  IAbonneServiceCommunication* FAbonne;
};

// Builds the invoker from the declaration registered for AIID; the interface must be registered,
// since its entry is read directly.
Ptr<TObjInvocateurMultipleInterface> InvocateurDeCanal(const TGUID& AIID) {
  return Nouveau<TObjInvocateurMultipleInterface>(
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(AIID)->Declaration));
}

// Whether the fixed key may carry a call of method AMethode of AService in
// AListe: when this side's description of the method asks for it
// (AutorisationCleFixe: the proxies' call, and the calls of a channel whose
// peer is known otherwise). A list, a service or a method this side does not
// hold is let through: the call itself answers that it is unknown, running
// nothing. A service without a description is refused.
bool CleFixeAdmise(TListeProxiesServicesInvocables* AListe, const TGUID& AService, int32_t AMethode) {
  if (!AListe || !AListe->ProxyRecense(AService)) return true;
  Ptr<IAvecInfoServiceInvocable> avecInfo = Supports<IAvecInfoServiceInvocable>(AListe->GetProxy(AService).get());
  Ptr<IInfoServiceInvocable> info = avecInfo ? avecInfo->GetInfoServiceInvocable() : nullptr;
  if (!info) return false;
  // The flag is read for indices from 3 up to the count less one: with 5 methods, 3 and 4 are
  // checked, while 2 and 5 go through to the call.
  if (AMethode < 3 || AMethode >= info->GetNombreMethodes()) return true;
  return (info->GetInfoMethodeDIndice(AMethode)->AutorisationsSpeciales & AutorisationCleFixe) != 0;
}

}  // namespace

// --- shared data ---------------------------------------------------------------------------

TDonneesPartageesInterlocuteursServiceCommunication::TDonneesPartageesInterlocuteursServiceCommunication(
    uint32_t ATypeDeClient, const TGUID& AIdentifiantCanal, Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
    const TGUID& ACleFixe)
    : TObjetInterfacable(true),
      FTypeDeClient(ATypeDeClient),
      FIdentifiantCanal(AIdentifiantCanal),
      FService(Nouveau<TServiceCommunication>()),
      FInvocateurAbonnes(InvocateurDeCanal(IAbonneInterlocuteurServiceCommunication::IID)),
      FChiffreurs(ACleFixe) {
  FService->SetPointDAttache(std::move(APointDAttache));
  // Typed entry to the invoker: what the parties call on FAbonnes goes out through it, so the
  // invoker has to exist first.
  FAbonnes = FInvocateurAbonnes->InvocateurDe<IAbonneInterlocuteurServiceCommunication>();
}

// Hands the service to the application's idle pass once the object is fully built; Destroy takes
// it out again.
void TDonneesPartageesInterlocuteursServiceCommunication::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  TServicesApplication::Ajouter(FService.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                TypePrioriteServiceQuarn::psqIndifferent, false);
}

void TDonneesPartageesInterlocuteursServiceCommunication::Destroy() {
  if (FService) {
    // Taken out before the reference is dropped, so that the idle pass no longer reaches a service
    // being released.
    TServicesApplication::Enlever(FService.get());
    FService = nullptr;
  }
  FAbonnes = nullptr;
  FInvocateurAbonnes = nullptr;
  TObjetInterfacable::Destroy();
}

void TDonneesPartageesInterlocuteursServiceCommunication::Chiffrer(const TByteDynArray& ATableau,
                                                                   uint32_t AAutorisations, TByteDynArray& AResultat) {
  FChiffreurs.Chiffrer(ATableau.data(), ATableau.size(), AAutorisations, AResultat);
}

void TDonneesPartageesInterlocuteursServiceCommunication::Dechiffrer(const TByteDynArray& ATableau,
                                                                     uint32_t AAutorisations,
                                                                     TByteDynArray& AResultat) {
  FChiffreurs.Dechiffrer(ATableau.data(), ATableau.size(), AAutorisations, AResultat);
}

// --- remote party --------------------------------------------------------------------------

TInterlocuteurDistantServiceCommunication::TInterlocuteurDistantServiceCommunication(
    TInterlocuteurLocalServiceCommunication* ALocal, TCanal ACanal)
    : TInterlocuteurDistant(ALocal->Identifiant()), FLocal(ALocal), FDonnees(ALocal->Donnees()), FCanal(ACanal) {
  FContexteSerialisation = ALocal->GetContexteSerialisation();
  FListeProxies = std::make_unique<TListeProxiesServicesInvocables>();
  FGestionnaireInvocateursMultiplesCS = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
}

// To be called once, right after construction. A failure leaves the party disconnected and is
// thrown on to SurOuvertureCanal. A canal closed during the fetch can also end in a normal return,
// with Canal() equal to cCanalAucun, which the caller has to test.
void TInterlocuteurDistantServiceCommunication::Connecter() {
  TServiceCommunication* service = FDonnees->ServiceCommunication();
  // Subscribed before any wait of a call on this canal: it always hears a
  // message first, and consumes every request.
  service->Abonner(this);
  // The invoker counts the party: a proxy its user still holds after the
  // disconnection keeps the party (which then refuses its calls). The party's
  // list holds the proxies until the disconnection empties it.
  Ptr<TNetInvocateurService> invocateur = Nouveau<TNetInvocateurService>(
      static_cast<IInterlocuteur*>(this), FDonnees->TypeDeClient(), ClefListeProxiesServeur);
  try {
    RecupererProxiesDistants(FListeProxies.get(), invocateur.get(), FGestionnaireInvocateursMultiplesCS.get());
  } catch (const Exception&) {
    // With the canal still open, it is closed with a reason. Otherwise the closing was already
    // heard and Deconnecter has run, so the call in the other branch returns at once.
    if (FCanal != cCanalAucun)
      Fermer(InterlocuteursServiceCommunication_RS_EchecRecuperationProxies());
    else
      Deconnecter();
    throw;
  }
  // Deconnecter emptied both lists when the closing came, but the fetch may have added entries
  // after that, hence the second emptying.
  if (FCanal == cCanalAucun) {
    // Closed while the proxies came: nothing of them is kept.
    FGestionnaireInvocateursMultiplesCS->ViderListeProxies();
    FListeProxies->Vider();
    return;
  }
  // The peer's notifications reach this program's subscribers.
  FLocal->GestionnaireInvocateursMultiplesCS()->AbonnerProxies(
      *FGestionnaireInvocateursMultiplesCS, TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
}

// If FermerCanal reports the closing at once, SurFermetureCanal has already disconnected the party
// and the Deconnecter here stops at its first test.
void TInterlocuteurDistantServiceCommunication::Fermer(const QString& ARaison) {
  if (FCanal != cCanalAucun) FDonnees->ServiceCommunication()->FermerCanal(FCanal, ARaison);
  Deconnecter();
}

void TInterlocuteurDistantServiceCommunication::Deconnecter() {
  if (!FLocal) return;  // once
  // Unsubscribing and emptying the lists can release the last outside reference, so the party
  // holds itself until the method returns.
  Ptr<IInterface> garde(static_cast<IInterlocuteur*>(this));
  // The canal and the local party are cleared before any outside call: a nested Deconnecter then
  // returns at once, and a Transporter made from a notification fails as closed.
  FCanal = cCanalAucun;
  Ptr<TInterlocuteurLocalServiceCommunication> local = std::exchange(FLocal, nullptr);
  FDonnees->ServiceCommunication()->Desabonner(this);
  // Works on this party's manager, so it comes before the manager is emptied.
  local->GestionnaireInvocateursMultiplesCS()->DesabonnerProxies(*FGestionnaireInvocateursMultiplesCS);
  FGestionnaireInvocateursMultiplesCS->ViderListeProxies();
  FListeProxies->Vider();
  // Told last, so subscribers see a party already cut off. A party whose connection failed also
  // gets here, so they may receive SurDeconnexion with no SurConnexion before it.
  FDonnees->Abonnes()->SurDeconnexion(this);
}

void TInterlocuteurDistantServiceCommunication::Destroy() {
  // The last reference went while still connected: the canal is closed with its reason. FDonnees
  // is dropped only afterwards, because Fermer and Deconnecter use it.
  if (FLocal) Fermer(InterlocuteursServiceCommunication_RS_PlusReference());
  FDonnees = nullptr;
  TInterlocuteurDistant::Destroy();
}

// Enciphers the payload, puts the clear header in front and hands the message to the service.
// Requests and answers both go out this way; AGenre tells them apart.
void TInterlocuteurDistantServiceCommunication::EnvoyerMessage(const TByteDynArray& APayload, uint32_t AAutorisations,
                                                               int32_t ANumeroAppel, uint8_t AGenre) {
  TByteDynArray chiffre;
  FDonnees->Chiffrer(APayload, AAutorisations, chiffre);
  TypeEnteteMessageCanal entete;
  // An answer carries 0 here although it was enciphered with the request's word. The caller still
  // has that word and deciphers with it, so both sides must keep the same one for the whole
  // exchange.
  entete.Autorisations = AGenre == GenreMessageCanalRequete ? AAutorisations : 0;
  entete.NumeroAppel = ANumeroAppel;
  entete.Genre = AGenre;
  entete.IdentifiantCanal = FDonnees->IdentifiantCanal();
  QByteArray message = EcrireMessageCanal(entete, chiffre);
  // A negotiated close is handed to the service under the number -1, while the header keeps the
  // real one. SurEnvoiDonnees recognises -1 once the message is written and closes this side.
  const bool fermeture = AGenre == GenreMessageCanalRequete && (AAutorisations & AutorisationFermetureNegociee);
  FDonnees->ServiceCommunication()->EnvoyerDonnees(FCanal, message, fermeture ? -1 : ANumeroAppel);
}

// Sends one request and, unless it is asynchronous, waits for the answer. ARequete is emptied once
// sent, so a caller that needs it again must keep a copy; AReponse stays empty for an asynchronous
// call.
void TInterlocuteurDistantServiceCommunication::Transporter(TByteDynArray& ARequete, int32_t AAutorisations,
                                                            TByteDynArray& AReponse, bool AAsynchrone) {
  // The party stays whole while the call waits, whatever closes meanwhile.
  Ptr<IInterface> garde(static_cast<IInterlocuteur*>(this));
  AReponse.clear();
  const uint32_t mot = uint32_t(AAutorisations);
  if (FCanal == cCanalAucun) throw Exception(InterlocuteursServiceCommunication_RS_CanalFerme());
  if (AAsynchrone) {
    // Number 0 tells the peer that nobody waits: ExecuterRequete then sends no answer.
    EnvoyerMessage(ARequete, mot, 0, GenreMessageCanalRequete);
    TByteDynArray().swap(ARequete);
    return;
  }
  // The service below is a plain reference into this object, so it is held locally through the
  // wait and the deciphering.
  Ptr<TDonneesPartageesInterlocuteursServiceCommunication> donnees = FDonnees;
  TServiceCommunication& service = *donnees->ServiceCommunication();
  const int32_t numero = service.NumeroAppelSuivant();
  Ptr<TParamAppelSynchroneInvocationService> attente =
      Nouveau<TParamAppelSynchroneInvocationService>(FCanal, numero, donnees->Abonnes(), this);
  {
    // The inner block ends the subscription before the answer is deciphered, whether the wait
    // succeeds or throws.
    TAbonnementAppelCanal abonnement(service, attente.get());
    EnvoyerMessage(ARequete, mot, numero, GenreMessageCanalRequete);
    // The swap gives the memory back, where clear would keep the capacity: a large request does
    // not stay allocated during the wait.
    TByteDynArray().swap(ARequete);
    // With AutorisationAttenteMalgreFin the wait is asked to ignore the application's end; without
    // it that end can cut the wait short.
    service.Attendre(attente.get(), 0, (mot & AutorisationAttenteMalgreFin) != 0);
  }
  donnees->Dechiffrer(attente->PrendreReponse(), mot, AReponse);
}

// Routes a call from the peer. Notifications and the lists held by this party go to the base
// class; the remaining keys go to the local party, after the check of the client kind.
void TInterlocuteurDistantServiceCommunication::InvoquerLocal(const TGUID& AClef, const TGUID& AGuidService,
                                                              TByteDynArray& AReponse,
                                                              const TByteDynArray& ADonneesAnnexes,
                                                              const TByteDynArray& AParametres,
                                                              int32_t AIndiceMethode) {
  if (AClef == ClefInvocateursMultiples || FListesProxies.contains(AClef)) {
    TInterlocuteurDistant::InvoquerLocal(AClef, AGuidService, AReponse, ADonneesAnnexes, AParametres, AIndiceMethode);
    return;
  }
  // The services the program registered on its local party, as far as the
  // channel's client kind reaches (the proxies' call answers by kind itself).
  if (!FLocal) throw Exception(InterlocuteursServiceCommunication_RS_CanalFerme());
  // The service that runs may close this canal and clear FLocal, so the local party is held for
  // the length of the call.
  Ptr<TInterlocuteurLocalServiceCommunication> local = FLocal;
  if (AGuidService != IServiceGestionProxies::IID) {
    TListeProxiesServicesInvocables* liste = local->ListeDeClef(AClef);
    if (liste && liste->ProxyRecense(AGuidService) &&
        (liste->GetProxy(AGuidService)->TypesDeClient() & FDonnees->TypeDeClient()) == 0)
      throw Exception(Format(InterlocuteursServiceCommunication_RS_TypeDeClientRefuse(), AGuidService.ToString()));
  }
  local->InvoquerLocal(AClef, AGuidService, AReponse, ADonneesAnnexes, AParametres, AIndiceMethode);
}

void TInterlocuteurDistantServiceCommunication::DemanderInterruptionAppel(int32_t ANumeroAppel,
                                                                          const QString& ARaison) {
  if (FCanal == cCanalAucun || !FDonnees) return;
  // The request is broadcast on the service instead of being given to a wait object. The wait with
  // this number takes it in SurDiffusionParametre; if that call has already ended, no wait of this
  // party reacts.
  FDonnees->ServiceCommunication()->DiffuserParametre(
      FCanal, Nouveau<TDemandeInterruptionAppelSynchrone>(ANumeroAppel, ARaison));
}

void TInterlocuteurDistantServiceCommunication::SurFermetureCanal(int64_t ACanal) {
  // The canal is already closed, so the party only disconnects; Fermer would ask for a second
  // closing.
  if (FCanal != cCanalAucun && CanalDeNotification(ACanal) == FCanal) Deconnecter();
}

void TInterlocuteurDistantServiceCommunication::SurEnvoiDonnees(int64_t ACanal, int32_t ANumeroAppel) {
  // The negotiated close is written: this side closes too.
  if (ANumeroAppel == -1 && FCanal != cCanalAucun && CanalDeNotification(ACanal) == FCanal)
    Fermer(InterlocuteursServiceCommunication_RS_FermetureNegociee());
}

// Takes requests and leaves answers. A malformed header, a refused key or any other Exception that
// comes out of the handling closes the canal, with the error's message as the reason.
void TInterlocuteurDistantServiceCommunication::SurReceptionDonnees(int64_t ACanal, TByteDynArray& ADonnees) {
  // An empty array means that another subscriber has already consumed the message.
  if (FCanal == cCanalAucun || CanalDeNotification(ACanal) != FCanal || ADonnees.empty()) return;
  Ptr<IInterface> garde(static_cast<IInterlocuteur*>(this));
  try {
    // Checked before anything is deciphered or allocated for it.
    TypeEnteteMessageCanal entete;
    if (!LireEnteteMessageCanal(ADonnees.data(), ADonnees.size(), entete))
      throw Exception(MessageCanal_RS_FormatIncorrect());
    // An answer is left to the call that waits for its number (dropped
    // when none does).
    if (entete.Genre == GenreMessageCanalReponse) return;
    ExecuterRequete(entete, ADonnees);
  } catch (const Exception& e) {
    // Emptied on failure too, so the next subscribers skip a message that has been rejected.
    TByteDynArray().swap(ADonnees);
    // The request may have closed the canal before failing; there is then nothing left to close.
    if (FCanal != cCanalAucun) Fermer(e.Message());
  }
}

// Takes the deciphered request, because the list key, service and method are read from its own
// header. A header that cannot be read leaves the answer at false, and the request is refused.
void TInterlocuteurDistantServiceCommunication::VerifierAppelCleFixe(const TByteDynArray& ARequete) {
  TGUID clef;
  TGUID service;
  int32_t methode = 0;
  bool admise = false;
  // A notification under the fixed key would reach this program's subscribers.
  if (LireEnteteRequete(ARequete, clef, service, methode) && clef != ClefInvocateursMultiples)
    admise = CleFixeAdmise(ListeDeClef(clef), service, methode);
  if (!admise) throw Exception(InterlocuteursServiceCommunication_RS_CleFixeRefusee());
}

// Looks in this party's lists first, then in the local party's, in the same order as
// InvoquerLocal, so the check concerns the list the call will run on. Null means an unknown key or
// a party already disconnected.
TListeProxiesServicesInvocables* TInterlocuteurDistantServiceCommunication::ListeDeClef(const TGUID& AClef) {
  if (FListesProxies.contains(AClef)) return ListeLocaleDeClef(AClef);
  return FLocal ? FLocal->ListeDeClef(AClef) : nullptr;
}

void TInterlocuteurDistantServiceCommunication::ExecuterRequete(const TypeEnteteMessageCanal& AEntete,
                                                                TByteDynArray& ADonnees) {
  // The payload after the header is copied first; emptying ADonnees then marks the message as
  // consumed before the service runs, so subscribers reached meanwhile do not handle it again.
  TByteDynArray chiffre(ADonnees.begin() + std::ptrdiff_t(TailleEnteteMessageCanal), ADonnees.end());
  TByteDynArray().swap(ADonnees);
  TByteDynArray requete;
  FDonnees->Dechiffrer(chiffre, AEntete.Autorisations, requete);
  // Placed between deciphering and execution: the method is unknown before the first, and a
  // refusal after the second would come too late.
  if (AEntete.Autorisations & AutorisationCleFixe) VerifierAppelCleFixe(requete);
  TByteDynArray reponse;
  {
    // The peer is what the channel knows of it: no proxy beyond its kind.
    TTypeDeClientAppelant appelant(FDonnees->TypeDeClient());
    TraiterRequeteDistante(requete, reponse);
  }
  // A negotiated close gets no answer, even with a call number: the sender closes its own side
  // once its request is written.
  if (AEntete.Autorisations & AutorisationFermetureNegociee) {
    if (FCanal != cCanalAucun) Fermer(InterlocuteursServiceCommunication_RS_FermetureNegociee());
    return;
  }
  // The service may have closed the canal while it ran, and its answer is then dropped. Otherwise
  // request 12 gets an answer numbered 12, enciphered with the word the request came with.
  if (AEntete.NumeroAppel != 0 && FCanal != cCanalAucun)
    EnvoyerMessage(reponse, AEntete.Autorisations, AEntete.NumeroAppel, GenreMessageCanalReponse);
}

// --- local party ---------------------------------------------------------------------------

TInterlocuteurLocalServiceCommunication::TInterlocuteurLocalServiceCommunication(
    uint32_t AGenre, Ptr<IPointDAttacheCanauxCommunication> APointDAttache, uint32_t ATypeDeClient,
    const TGUID& ACleFixe)
    : TInterlocuteur(AGenre) {
  // Both are created before the proxy service below, which receives their plain pointers.
  FListeProxies = std::make_unique<TListeProxiesServicesInvocables>();
  FGestionnaireInvocateursMultiplesCS = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
  // Registers itself in the own list, which holds it.
  Nouveau<TServiceGestionProxies>(FListeProxies.get(), FGestionnaireInvocateursMultiplesCS.get());
  FDonnees = Nouveau<TDonneesPartageesInterlocuteursServiceCommunication>(ATypeDeClient, IdentifiantCanalCommunication,
                                                                        std::move(APointDAttache), ACleFixe);
}

void TInterlocuteurLocalServiceCommunication::Destroy() {
  if (FDonnees) {
    // Returns at once if the service is not active, so a party that was never started is destroyed
    // the same way. If the stop already brought SurArret, the second call finds no party left.
    Activer(false);
    // Parties a failed stop left connected.
    SurArret();
    FDonnees = nullptr;
  }
  TInterlocuteur::Destroy();
}

// Broadcasts an asynchronous call to the connected parties. A synchronous call names no single
// peer, so it is sent to nobody and returns an empty answer.
void TInterlocuteurLocalServiceCommunication::InvoquerDistant(const TGUID& AClef, const TGUID& AGuidService,
                                                              TByteDynArray& AReponse, bool AAsynchrone,
                                                              int32_t AAutorisations, TByteDynArray& ADonneesAnnexes,
                                                              TByteDynArray& AParametres, int32_t AIndiceMethode) {
  AReponse.clear();
  if (AAsynchrone) {
    // A copy: a send never pumps the loop, but the list is not ours to hold.
    const auto interlocuteurs = FInterlocuteurs;
    for (const auto& [canal, interlocuteur] : interlocuteurs) {
      // Fresh copies for each party, because a send may empty the arrays it receives: with two
      // canals, the second could otherwise go out without parameters.
      TByteDynArray parametres = AParametres;
      TByteDynArray annexes = ADonneesAnnexes;
      TByteDynArray reponse;
      interlocuteur->InvoquerDistant(AClef, AGuidService, reponse, true, AAutorisations, annexes, parametres,
                                     AIndiceMethode);
    }
  }
  // The caller's arrays are emptied in both cases, even when no party is connected.
  TByteDynArray().swap(AParametres);
  TByteDynArray().swap(ADonneesAnnexes);
}

void TInterlocuteurLocalServiceCommunication::InvocateurAbonnes(Ptr<TObjInvocateurMultipleInterface>& AInvocateur) {
  AInvocateur = FDonnees->InvocateurAbonnes();
}

bool TInterlocuteurLocalServiceCommunication::EstActif() { return FDonnees->ServiceCommunication()->EstActif(); }

void TInterlocuteurLocalServiceCommunication::Activer(bool AActif) {
  TServiceCommunication* service = FDonnees->ServiceCommunication();
  if (AActif == service->EstActif()) return;
  // Subscribed before the start, so the first canal opened is heard. On a stop the subscription is
  // kept, since SurArret is what removes it.
  if (AActif) service->Abonner(this);
  service->Activer(AActif);
}

void TInterlocuteurLocalServiceCommunication::Demarrer() {
  TServiceCommunication* service = FDonnees->ServiceCommunication();
  // Without this test, a second start would subscribe the local party again.
  if (service->EstActif()) return;
  service->Abonner(this);
  service->Demarrer();
}

void TInterlocuteurLocalServiceCommunication::Interlocuteurs(std::vector<Ptr<IInterlocuteur>>& AInterlocuteurs) {
  AInterlocuteurs.clear();
  // The caller receives references of its own, so a party stays valid in its hands after its canal
  // closes, though its calls then fail.
  for (const auto& [canal, interlocuteur] : FInterlocuteurs) AInterlocuteurs.emplace_back(interlocuteur);
}

void TInterlocuteurLocalServiceCommunication::Abonner(IAbonneServiceCommunication* AAbonne) {
  FDonnees->ServiceCommunication()->Abonner(AAbonne);
}

void TInterlocuteurLocalServiceCommunication::Desabonner(IAbonneServiceCommunication* AAbonne) {
  FDonnees->ServiceCommunication()->Desabonner(AAbonne);
}

void TInterlocuteurLocalServiceCommunication::Attendre(IParamAppelSynchroneServiceCommunication* AParam,
                                                       uint32_t ADelaiMax, bool AIgnorerFinApplication) {
  FDonnees->ServiceCommunication()->Attendre(AParam, ADelaiMax, AIgnorerFinApplication);
}

void TInterlocuteurLocalServiceCommunication::SurOuvertureCanal(int64_t ACanal) {
  const TCanal canal = CanalDeNotification(ACanal);
  // Connecter waits for the peer, and this party may be destroyed meanwhile; the catch still needs
  // the service to close the canal.
  Ptr<TDonneesPartageesInterlocuteursServiceCommunication> donnees = FDonnees;
  try {
    Ptr<TInterlocuteurDistantServiceCommunication> interlocuteur =
        Nouveau<TInterlocuteurDistantServiceCommunication>(this, canal);
    interlocuteur->Connecter();
    // Closed during the connection: the party is dropped without SurConnexion.
    if (interlocuteur->Canal() == cCanalAucun) return;
    // Listed only once connected, so a broadcast does not reach a party without its proxies, and
    // listed before SurConnexion, so a subscriber that asks for the parties finds the new one.
    FInterlocuteurs.emplace_back(canal, interlocuteur);
    donnees->Abonnes()->SurConnexion(interlocuteur.get());
  } catch (const Exception& e) {
    donnees->ServiceCommunication()->FermerCanal(canal, e.Message());
  }
}

void TInterlocuteurLocalServiceCommunication::SurFermetureCanal(int64_t ACanal) {
  const TCanal canal = CanalDeNotification(ACanal);
  // Only drops the local reference: the remote party hears the same closing through its own
  // subscription and disconnects itself.
  std::erase_if(FInterlocuteurs, [canal](const auto& AEntree) { return AEntree.first == canal; });
}

void TInterlocuteurLocalServiceCommunication::SurTrace(const QString& AMessage) {
  FDonnees->Abonnes()->SurTrace(AMessage);
}

void TInterlocuteurLocalServiceCommunication::SurErreur(int64_t ACanal, const QString& AMessage) {
  const TCanal canal = CanalDeNotification(ACanal);
  // Stays null when the canal has no listed party, for instance while it is still connecting, so
  // subscribers must accept an error without a party.
  IInterlocuteur* interlocuteur = nullptr;
  for (const auto& [c, i] : FInterlocuteurs)
    if (c == canal) interlocuteur = i.get();
  FDonnees->Abonnes()->SurErreur(interlocuteur, AMessage);
}

void TInterlocuteurLocalServiceCommunication::SurArret() {
  FDonnees->ServiceCommunication()->Desabonner(this);
  // Every canal is closed by now; a party still connected would keep this
  // one (and the channel) alive.
  const auto interlocuteurs = std::exchange(FInterlocuteurs, {});
  for (const auto& [canal, interlocuteur] : interlocuteurs) interlocuteur->Deconnecter();
}

void CreerInterlocuteurLocalServiceCommunication(uint32_t AGenre, Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
                                                 uint32_t ATypeDeClient, const TGUID& ACleFixe,
                                                 Ptr<IInterlocuteurLocalServiceCommunication>& AInterlocuteur) {
  AInterlocuteur =
      Nouveau<TInterlocuteurLocalServiceCommunication>(AGenre, std::move(APointDAttache), ATypeDeClient, ACleFixe);
}

void CreerInterlocuteurLocalServiceCommunication(uint32_t AGenre, Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
                                                 uint32_t ATypeDeClient,
                                                 Ptr<IInterlocuteurLocalServiceCommunication>& AInterlocuteur) {
  // The fixed key is read from the settings when the party is created and passed to its ciphers.
  CreerInterlocuteurLocalServiceCommunication(AGenre, std::move(APointDAttache), ATypeDeClient,
                                              LireReglagesCanalTubes().CleFixe, AInterlocuteur);
}

// --- wait of a synchronous call ------------------------------------------------------------

TParamAppelSynchroneInvocationService::TParamAppelSynchroneInvocationService(
    TCanal ACanal, int32_t ANumeroAppel, IAbonneInterlocuteurServiceCommunication* AAbonnes,
    IInterlocuteur* AInterlocuteur)
    : TObjetInterfacable(true),
      FCanal(ACanal),
      FNumeroAppel(ANumeroAppel),
      FAbonnes(AAbonnes),
      FInterlocuteur(AInterlocuteur) {}

// Opens the wait: until this pointer is given, the notification handlers below ignore what they
// receive. Subscribers are told of the start here and of the end in Terminer.
void TParamAppelSynchroneInvocationService::DeclPtrAttenteTerminee(bool* APtrAttenteTerminee) {
  FPtrAttenteTerminee = APtrAttenteTerminee;
  if (FAbonnes) FAbonnes->SurDebutAttenteAppelSynchrone(FInterlocuteur.get(), FNumeroAppel);
}

void TParamAppelSynchroneInvocationService::Terminer() {
  // Only the first cause ends the wait. The pointer belongs to the waiting side, so it is cleared
  // as soon as it has been written, and before the subscribers are told: a nested call then stops
  // here and the end is reported once.
  if (!FPtrAttenteTerminee) return;
  *FPtrAttenteTerminee = true;
  FPtrAttenteTerminee = nullptr;
  if (FAbonnes) FAbonnes->SurFinAttenteAppelSynchrone(FInterlocuteur.get(), FNumeroAppel);
}

// FErreur, not the text, records that an error came, so an empty message counts too. "A" then "B"
// gives the two on separate lines.
void TParamAppelSynchroneInvocationService::AjouterErreur(const QString& AMessage) {
  if (FErreur) FErreurs += QStringLiteral("\r\n");
  FErreurs += AMessage;
  FErreur = true;
}

void TParamAppelSynchroneInvocationService::SurReceptionDonnees(int64_t ACanal, TByteDynArray& ADonnees) {
  if (!FPtrAttenteTerminee || CanalDeNotification(ACanal) != FCanal || ADonnees.empty()) return;
  TypeEnteteMessageCanal entete;
  // Anything but the awaited answer stays in the array for the other subscribers: a wait for 12
  // leaves answer 13 to the call that expects it.
  if (!LireEnteteMessageCanal(ADonnees.data(), ADonnees.size(), entete) ||
      entete.Genre != GenreMessageCanalReponse || entete.NumeroAppel != FNumeroAppel)
    return;
  // Still enciphered at this point: Transporter deciphers it after the wait.
  FReponse.assign(ADonnees.begin() + std::ptrdiff_t(TailleEnteteMessageCanal), ADonnees.end());
  TByteDynArray().swap(ADonnees);
  Terminer();
}

void TParamAppelSynchroneInvocationService::SurDiffusionParametre(int64_t ACanal, IInterface* AParametre) {
  if (!FPtrAttenteTerminee || CanalDeNotification(ACanal) != FCanal) return;
  Ptr<IDemandeInterruptionAppelSynchrone> demande = Supports<IDemandeInterruptionAppelSynchrone>(AParametre);
  if (!demande || demande->NumeroAppel() != FNumeroAppel) return;
  AjouterErreur(demande->Raison());
  // Makes AttenteTerminee throw EAbort instead of an ordinary Exception, so callers can tell a
  // requested stop from a failure.
  FInterrompu = true;
  Terminer();
}

void TParamAppelSynchroneInvocationService::SurErreur(int64_t ACanal, const QString& AMessage) {
  // An error does not end the wait, it is only kept. If the answer arrives afterwards,
  // AttenteTerminee still throws the error and the answer is not used.
  if (FPtrAttenteTerminee && CanalDeNotification(ACanal) == FCanal) AjouterErreur(AMessage);
}

void TParamAppelSynchroneInvocationService::SurFermetureCanal(int64_t ACanal) {
  if (!FPtrAttenteTerminee || CanalDeNotification(ACanal) != FCanal) return;
  // Records why the wait ended: AttenteTerminee reads this value to report a closed canal.
  FCanal = cCanalAucun;
  Terminer();
}

// Turns the way the wait ended into a return or an exception. The order of the tests matters: a
// wait cut short comes first, then the collected errors, then the closing, so a canal closed after
// an error reports that error and not the general message.
void TParamAppelSynchroneInvocationService::AttenteTerminee() {
  if (FPtrAttenteTerminee) {
    // The loop stopped without an event: the application terminates or the
    // channel's thread is gone.
    Terminer();
    // Terminer has run first, so subscribers told of the start also receive the end of this wait.
    throw EAbort(InterlocuteursServiceCommunication_RS_AttenteInterrompue());
  }
  if (FErreur) {
    if (FInterrompu) throw EAbort(FErreurs);
    throw Exception(FErreurs);
  }
  if (FCanal == cCanalAucun) throw Exception(InterlocuteursServiceCommunication_RS_CanalFerme());
}

KS_CLASSE_DEFINIE(TDonneesPartageesInterlocuteursServiceCommunication)
KS_CLASSE_DEFINIE(TInterlocuteurDistantServiceCommunication)
KS_CLASSE_DEFINIE(TInterlocuteurLocalServiceCommunication)
KS_CLASSE_DEFINIE(TParamAppelSynchroneInvocationService)
KS_CLASSE_DEFINIE(TDemandeInterruptionAppelSynchrone)

}  // namespace ks
