/*
 * Keeps the exclusive mode and its lock, for each connection and for the server as a whole, and
 * carries their changes between server and clients. A client's request order changes its own
 * connection's entry in the published state; the change is notified, then the server-wide values
 * are worked out again from the table of connections and told to everyone. On the receiving side a
 * notification order applies the same change to the state published there. The table follows the
 * server's connection events until the state is detached. Details such as the action and the
 * requester must be set before a change that is to announce them.
 */
#include "network/clientserveur/ModeExclusif.h"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/clientserveur/TraceEvenementsTcp.h"
#include "network/orders/Interlocuteur.h"
#include "network/plateforme/InfosReseau.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(ModeExclusif, PasDeGestionnaire, "Erreur interne : Pas de gestionnaire d'état du mode exclusif")
KS_CHAINE_RESSOURCE(ModeExclusif, TraceDeconnexion, "[05-01]Le %s #%d (%s) a été déconnecté ! (reste %d Client-s-)")

namespace {

// The party of key 1: every client of the published base, or one connection.
constexpr int32_t cIdentifiantDiffusionModeExclusif = 1;

// A status granted by a login; one that may modify.
bool EstAutoriseModeExclusif(TypeStatutConnexion AStatut) {
  // Read-only access counts as authorised too: such a connection can be locked and its lock
  // counts, though it cannot take the mode.
  return AStatut == TypeStatutConnexion::AutoriseModif || AStatut == TypeStatutConnexion::AutoriseModifRestreinte ||
         AStatut == TypeStatutConnexion::AutoriseConsult;
}
// Narrower than the test above: AutoriseConsult is left out.
bool PeutModifierModeExclusif(TypeStatutConnexion AStatut) {
  return AStatut == TypeStatutConnexion::AutoriseModif || AStatut == TypeStatutConnexion::AutoriseModifRestreinte;
}

// The connections a validated release locks: clients, HTTP servers and web services.
bool GenreVerrouillableModeExclusif(TypeGenreProcess AGenre) {
  return AGenre == TypeGenreProcess::GP_Client || AGenre == TypeGenreProcess::GP_ServeurHttp ||
         AGenre == TypeGenreProcess::GP_ServiceWeb;
}

// The name of a process kind in the connection trace.
QString NomGenreProcessModeExclusif(TypeGenreProcess AGenre) {
  // Indexed by the enumeration's value, so the order must follow it; a value past the table falls
  // back to the first name.
  static const char* const noms[] = {"Inconnu", "Contrôleur", "Serveur", "Client", "ServeurHttp", "Relais",
                                     "ServiceWeb"};
  const auto rang = size_t(AGenre);
  return QString::fromUtf8(rang < std::size(noms) ? noms[rang] : noms[0]);
}

// The numbers are joined by dots: 4, 2, 10 gives "4.2.10".
QString TexteVersionModeExclusif(const TypeVersion& AVersion) {
  QStringList numeros;
  for (uint8_t numero : AVersion.Numeros) numeros << QString::number(numero);
  return numeros.join(QLatin1Char('.'));
}

// Looked up at each call rather than kept, since the published state may change. It throws rather
// than return null, so callers use the result without a test.
Ptr<IManipulationEtatModeExclusif> ManipulationModeExclusif() {
  Ptr<IManipulationEtatModeExclusif> manipulation;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(manipulation) || !manipulation)
    throw Exception(ModeExclusif_RS_PasDeGestionnaire());
  return manipulation;
}

// Enumerations travel as integers; a value out of range is a read error.
template <class E>
void LireEnumModeExclusif(IFormatter* AFormateur, E& AValeur, E ADerniere) {
  // Both bounds are checked on the integer before it becomes an enumeration, and AValeur keeps its
  // value on failure. ADerniere is the last value accepted, so a value added at the end of an
  // enumeration is refused until the callers name it.
  int32_t valeur = 0;
  AFormateur->LireInteger(valeur);
  if (valeur < 0 || valeur > int32_t(ADerniere)) throw EReadError(QStringLiteral("Erreur de lecture du flux"));
  AValeur = E(valeur);
}

void EcrireAccepteModeExclusif(IFormatter* AFormateur, bool AAccepte) { AFormateur->EcrireBoolean(AAccepte); }

}  // namespace

// --- The state ---------------------------------------------------------------------

TGestionEtatModeExclusif::TGestionEtatModeExclusif(TGestionnaireInvocateursMultiples* AGestionnaireEvenements,
                                                   bool AEvenementsSuspendus)
    : TObjetInterfacable(true), FGestionnaireEvenements(AGestionnaireEvenements),
      FEvenementsSuspendus(AEvenementsSuspendus) {}

// Returns true for a change that took place. A value already set, a refusal or another process
// kind gives false, and then nobody is notified; callers may therefore repeat a request without
// sending anything twice.
bool TGestionEtatModeExclusif::ChangerModeExclusif(bool AValeur, TypeGenreProcess AGenreProcess,
                                                   int32_t AIdentConnexion) {
  bool accepte = false;
  if (AGenreProcess == TypeGenreProcess::GP_Serveur) {
    // While the server-wide lock is on, the server-wide mode does not come
    // on; it may go off (else, with its holder gone under a lock, it would
    // stay on with nobody to give it back).
    accepte = AValeur != FModeExclusif && !(AValeur && FVerrouModeExclusif);
    if (accepte) FModeExclusif = AValeur;
  } else if (AGenreProcess == TypeGenreProcess::GP_Client) {
    // One connection's mode, decided by the table of connections; the server-wide flag follows
    // later, through the notification.
    accepte = ChangerModeExclusifConnexion(AValeur, AIdentConnexion);
  }
  if (accepte) {
    // A server-wide change is addressed to everyone, a connection's change to that connection
    // alone.
    Ptr<IInterlocuteur> interlocuteur =
        DonnerInterlocuteur(AGenreProcess == TypeGenreProcess::GP_Serveur, AIdentConnexion);
    // Called after the state has changed, because the server's override recomputes from it. For a
    // client this comes back into ChangerModeExclusif with GP_Serveur, which recomputes nothing,
    // so the nesting ends there.
    NotifierModeExclusifModifie(interlocuteur.get(), AValeur, AGenreProcess, AIdentConnexion);
  }
  return accepte;
}

// Unlike the mode, the server-wide lock can go on at any time, even while the mode is held.
bool TGestionEtatModeExclusif::ChangerVerrouModeExclusif(bool AValeur, TypeGenreProcess AGenreProcess,
                                                         int32_t AIdentConnexion) {
  bool accepte = false;
  if (AGenreProcess == TypeGenreProcess::GP_Serveur) {
    accepte = AValeur != FVerrouModeExclusif;
    if (accepte) FVerrouModeExclusif = AValeur;
  } else if (AGenreProcess == TypeGenreProcess::GP_Client) {
    accepte = ChangerVerrouConnexion(AValeur, AIdentConnexion);
  }
  if (accepte) {
    // Connection 0 stands for a lock set on many connections at once, so it is addressed to
    // everyone like a server-wide change.
    Ptr<IInterlocuteur> interlocuteur =
        DonnerInterlocuteur(AGenreProcess == TypeGenreProcess::GP_Serveur || AIdentConnexion == 0, AIdentConnexion);
    NotifierVerrouModeExclusifModifie(interlocuteur.get(), AValeur, AGenreProcess, AIdentConnexion);
  }
  return accepte;
}

// Listening resumes unless validated changes were missed while it was suspended; the result tells
// the caller which it is. After such a miss the events stay suspended.
bool TGestionEtatModeExclusif::ReprendreEvenements() {
  if (FReprisePossible) FEvenementsSuspendus = false;
  return FReprisePossible;
}

// The plain state has nobody to tell: null makes the notification skip the sending. The server's
// state overrides this.
Ptr<IInterlocuteur> TGestionEtatModeExclusif::DonnerInterlocuteur(bool, int32_t) { return nullptr; }

// Local listeners hear of the change first, then the clients are told. Suspension silences the
// listeners alone; the sending goes on.
void TGestionEtatModeExclusif::NotifierModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AModeExclusif,
                                                           TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) {
  if (!FEvenementsSuspendus) {
    if (FGestionnaireEvenements) {
      // This first event carries the full details and is raised for a connection's change as well
      // as for a server-wide one.
      FGestionnaireEvenements->GetInvocateurMultiple<TEvenementInfosChangementModeExclusif>().Invoquer(
          {AModeExclusif, AGenreProcess, AIdentConnexion, FModificationsValidees, FAction, FIdentClientDemandeur,
           FIdentUtilisateurDemandeur});
      // What depends on the server-wide mode (caches, journals) follows it.
      if (AGenreProcess == TypeGenreProcess::GP_Serveur)
        FGestionnaireEvenements->GetInvocateurMultiple<TEvenementChangementModeExclusif>().Invoquer(
            AModeExclusif ? TypeChangementModeExclusif::cmeEntree : TypeChangementModeExclusif::cmeSortie);
    }
  } else if (AGenreProcess == TypeGenreProcess::GP_Serveur && !AModeExclusif && FModificationsValidees) {
    // Validated changes were made while nobody listened: no going back to listening.
    FReprisePossible = false;
  }
  // With nothing published here, the change still stands and just is not sent.
  Ptr<IGestionModeExclusifServeur> gestion;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) && gestion)
    gestion->NotifierChangementModeExclusif(AInterlocuteur, AModeExclusif, FModificationsValidees, FAction,
                                            FIdentClientDemandeur, FIdentUtilisateurDemandeur, AGenreProcess,
                                            AIdentConnexion);
}

// A lock missed during suspension does not prevent resuming, unlike the end of a validated
// exclusive period.
void TGestionEtatModeExclusif::NotifierVerrouModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AVerrou,
                                                                 TypeGenreProcess AGenreProcess,
                                                                 int32_t AIdentConnexion) {
  if (!FEvenementsSuspendus && FGestionnaireEvenements)
    FGestionnaireEvenements->GetInvocateurMultiple<TEvenementChangementVerrouModeExclusif>().Invoquer(
        {AVerrou, AGenreProcess, AIdentConnexion});
  Ptr<IGestionModeExclusifServeur> gestion;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) && gestion)
    gestion->NotifierChangementVerrouModeExclusif(AInterlocuteur, AVerrou, AGenreProcess, AIdentConnexion);
}

// --- The server's state --------------------------------------------------------------

TGestionEtatModeExclusifServeur::TGestionEtatModeExclusifServeur(
    TQsServeur* AServeur, TGestionnaireInvocateursMultiples* AGestionnaireEvenements)
    : TGestionEtatModeExclusif(AGestionnaireEvenements, false), FServeur(AServeur) {
  // Subscribes at once, so the server must exist and its connections are followed from here on.
  Abonner(true);
}

// Unsubscribed before the base is destroyed, so that no server event reaches a half-destroyed
// object.
void TGestionEtatModeExclusifServeur::Destroy() {
  Detacher();
  TGestionEtatModeExclusif::Destroy();
}

// May be called again without effect: a null server marks the state as detached. The server
// pointer is cleared last because unsubscribing goes through it.
void TGestionEtatModeExclusifServeur::Detacher() {
  if (!FServeur) return;
  Abonner(false);
  FServeur = nullptr;
  FEtats.clear();
}

// The handlers are rebuilt at each call; removal works because they name the same object and the
// same method as those that were added.
void TGestionEtatModeExclusifServeur::Abonner(bool AAbonner) {
  TGestionnaireInvocateursMultiples& gestionnaire = *FServeur->GestionnaireInvocateursMultiples();
  const auto activation = Methode<&TGestionEtatModeExclusifServeur::SurChangementActivationTcp>(this);
  const auto clients = Methode<&TGestionEtatModeExclusifServeur::SurChangementsClientsConnectes>(this);
  auto& surActivation = gestionnaire.GetInvocateurMultiple<TEvenementChangementActivationTcp>();
  auto& surClients = gestionnaire.GetInvocateurMultiple<TEvenementChangementsClientsConnectes>();
  if (AAbonner) {
    surActivation.Ajouter(activation);
    surClients.Ajouter(clients);
  } else {
    surActivation.Enlever(activation);
    surClients.Enlever(clients);
  }
}

// Copies what the server knows of the connection. Mode, lock and lock date are not known there and
// stay at their defaults, so a caller that updates an existing entry must carry them over.
TGestionEtatModeExclusifServeur::TypeEtatModeExclusif TGestionEtatModeExclusifServeur::EtatDeClient(
    const TypeClientIP& AClient) {
  TypeEtatModeExclusif etat;
  etat.Statut = AClient.Statut;
  etat.GenreProcess = AClient.GenreClient;
  etat.VersionProcess = AClient.Version;
  etat.Poste = QStringLiteral("%1 - %2").arg(AClient.Host, TexteIPv4(AClient.Adresse.sin_addr.s_addr));
  etat.GenreBaseDemandee = AClient.GenreBaseDemandee;
  etat.IdentUtilisateur = AClient.IdentUtilisateur;
  return etat;
}

// Starting and stopping are treated alike. Once the table is empty the mode goes off, and the lock
// too unless an object registered as lock holder still keeps it on.
void TGestionEtatModeExclusifServeur::SurChangementActivationTcp(const TypeChangementActivationTcp&) {
  FEtats.clear();
  // No connection holds the mode or a lock any more: the server-wide state
  // follows (else a server put back into service would stay exclusive).
  RecalculerEtatGlobal(true, true);
}

void TGestionEtatModeExclusifServeur::SurChangementsClientsConnectes(
    const TypeChangementsClientsConnectes& AEvenement) {
  if (!FServeur || !AEvenement.InfosConnexions) return;
  // The array is copied: what a notification sends may change the table.
  const TypeTableauInfosConnexions infos = *AEvenement.InfosConnexions;
  // Removals are gathered so that one recomputation serves the whole batch.
  bool retrait = false;
  for (const TypeInfosConnexion& info : infos) {
    const int32_t ident = info.IdentConnexion;
    switch (AEvenement.Changement) {
      case TypeGenreChangementTableCommunication::GCTC_Creation: {
        TypeClientIP client;
        // Assigned, not merged: a number used again starts without the mode or lock of its former
        // connection. One that has already left the server's table is not entered.
        if (FServeur->LireClientConnecte(ident, client)) FEtats[ident] = EtatDeClient(client);
        break;
      }
      case TypeGenreChangementTableCommunication::GCTC_Modification: {
        const auto trouve = FEtats.find(ident);
        TypeClientIP client;
        // A change to a connection that was never entered, or is already gone, is ignored.
        if (trouve == FEtats.end() || !FServeur->LireClientConnecte(ident, client)) break;
        // Read before the entry is overwritten, since the transition is judged by comparing the
        // two.
        const bool autoriseAvant = EstAutoriseModeExclusif(trouve->second.Statut);
        TypeEtatModeExclusif nouveau = EtatDeClient(client);
        // Without these three copies an ordinary update of the connection, such as a new version
        // or user, would silently drop its mode and its lock.
        nouveau.ModeExclusif = trouve->second.ModeExclusif;
        nouveau.VerrouModeExclusif = trouve->second.VerrouModeExclusif;
        nouveau.DateMiseVerrouModeExclusif = trouve->second.DateMiseVerrouModeExclusif;
        trouve->second = nouveau;
        const bool autoriseApres = EstAutoriseModeExclusif(nouveau.Statut);
        // Only gaining or losing authorisation matters here: going from AutoriseConsult to
        // AutoriseModif leaves both sides authorised and stops at this line.
        if (autoriseAvant == autoriseApres) break;
        Ptr<IGestionModeExclusifServeur> gestion;
        if (!autoriseAvant && TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) && gestion) {
          // The newly authorised connection alone learns the server-wide state.
          Ptr<IInterlocuteur> seul = DonnerInterlocuteur(false, ident);
          // Sent directly, without changing any state here: the mode is already on, and
          // ChangerModeExclusif would see no change and send nothing. GP_Serveur makes the client
          // take it as the server-wide mode.
          if (FModeExclusif)
            gestion->NotifierChangementModeExclusif(seul.get(), true, FModificationsValidees, FAction,
                                                    FIdentClientDemandeur, FIdentUtilisateurDemandeur,
                                                    TypeGenreProcess::GP_Serveur, ident);
          // Told after the mode, and the order matters: a state of this kind refuses the
          // server-wide mode once its lock is on, so a client told of the lock first would miss
          // the mode.
          if (FVerrouModeExclusif)
            gestion->NotifierChangementVerrouModeExclusif(seul.get(), true, TypeGenreProcess::GP_Serveur, ident);
        }
        // Whichever way the authorisation went, the connection starts afresh with neither mode nor
        // lock. If it had none, both calls are refused and send nothing. The iterator found above
        // must not be used from here on, since the recomputation may erase entries.
        ChangerModeExclusif(false, TypeGenreProcess::GP_Client, ident);
        ChangerVerrouModeExclusif(false, TypeGenreProcess::GP_Client, ident);
        break;
      }
      case TypeGenreChangementTableCommunication::GCTC_Suppression:
        // The erasure stands first so that it always runs; with the operands swapped, a removal
        // after the first would be skipped and its entry would remain.
        retrait = FEtats.erase(ident) > 0 || retrait;
        break;
      default:
        break;
    }
    // A notification sent during this turn may have detached the state, and the next turns need
    // the server.
    if (!FServeur) return;
  }
  if (retrait) RecalculerEtatGlobal(true, true);
}

// The server-wide values are derived: each is true as soon as one authorised connection has it.
// The table is purged on the way, and the two flags choose which results are applied.
void TGestionEtatModeExclusifServeur::RecalculerEtatGlobal(bool AMode, bool AVerrou) {
  bool verrouilles = false;
  bool exclusifs = false;
  // Run at every change of the connections: each one is looked up, not copied.
  const TXiClientConnecte* table = FServeur ? FServeur->TableClientsConnectes() : nullptr;
  std::vector<TypeEtatModeExclusif> partis;
  std::vector<int32_t> identsPartis;
  for (auto it = FEtats.begin(); it != FEtats.end();) {
    const TypeEtatModeExclusif& etat = it->second;
    // Without a server table every entry counts as gone.
    if (table && table->TrouverParIdent(it->first)) {
      // What an unauthorised connection holds does not count. With connection 4 locked but no
      // longer authorised and 5 authorised and free, the server-wide lock is off.
      if (EstAutoriseModeExclusif(etat.Statut)) {
        verrouilles = verrouilles || etat.VerrouModeExclusif;
        exclusifs = exclusifs || etat.ModeExclusif;
      }
      ++it;
    } else {
      // A connection gone before its removal reached this state.
      partis.push_back(etat);
      // Both copies are made before the erasure, which ends the life of the entry that etat refers
      // to.
      identsPartis.push_back(it->first);
      it = FEtats.erase(it);
    }
  }
  // Traced once the purge is over, so that the number left counts down properly: with 3
  // connections kept and 2 gone, the lines say 4, then 3.
  for (std::size_t i = 0; i < partis.size(); ++i)
    TracerEvenementTcp(Format(ModeExclusif_RS_TraceDeconnexion(), NomGenreProcessModeExclusif(partis[i].GenreProcess),
                              identsPartis[i], partis[i].Poste, int32_t(FEtats.size() + partis.size() - i - 1)));
  // The mode is applied before the lock: were both to come on together, the lock set first would
  // make the mode be refused. An unchanged value has no effect in either call.
  if (AMode) ChangerModeExclusif(exclusifs, TypeGenreProcess::GP_Serveur, 0);
  // Objects of the server itself can hold the lock as well, and it stays on while one of them is
  // registered.
  if (AVerrou) ChangerVerrouModeExclusif(verrouilles || !FDetenteursVerrou.empty(), TypeGenreProcess::GP_Serveur, 0);
}

// There is one holder at a time: a connection that takes the mode turns the server-wide flag on,
// and that flag refuses the next. The lock refuses newcomers too, but does not stop a holder from
// giving the mode back.
bool TGestionEtatModeExclusifServeur::ChangerModeExclusifConnexion(bool AValeur, int32_t AIdentConnexion) {
  if (AValeur && (FModeExclusif || FVerrouModeExclusif)) return false;
  const auto trouve = FEtats.find(AIdentConnexion);
  // Taking the mode needs a status that may modify; giving it back needs
  // none (a holder that lost its authorisation gives it back).
  if (trouve == FEtats.end() || (AValeur && !PeutModifierModeExclusif(trouve->second.Statut)) ||
      trouve->second.ModeExclusif == AValeur)
    return false;
  trouve->second.ModeExclusif = AValeur;
  if (AValeur) {
    // Recorded on taking and left alone on release, because the release still needs to know whom
    // to lock or spare, and its notification names the requester.
    FIdentClientDemandeur = AIdentConnexion;
    FIdentUtilisateurDemandeur = trouve->second.IdentUtilisateur;
  }
  return true;
}

// One connection, or with number 0 all those that can be locked. Setting the lock dates it, and
// lifting it puts the date back to 0.
bool TGestionEtatModeExclusifServeur::ChangerVerrouConnexion(bool AValeur, int32_t AIdentConnexion) {
  const TDateTime date = AValeur ? Now() : TDateTime(0);
  if (AIdentConnexion != 0) {
    const auto trouve = FEtats.find(AIdentConnexion);
    // No status is asked for here, so a connection that has lost its authorisation can still have
    // its lock lifted.
    if (trouve == FEtats.end() || trouve->second.VerrouModeExclusif == AValeur) return false;
    trouve->second.VerrouModeExclusif = AValeur;
    trouve->second.DateMiseVerrouModeExclusif = date;
    return true;
  }
  // Skipped are connections not authorised, of another kind, or not on the published base. Those
  // already locked are set again and take the new date, and the result is true even when none
  // matched, so the notification and recomputation follow.
  for (auto& [ident, etat] : FEtats) {
    if (!EstAutoriseModeExclusif(etat.Statut) || !GenreVerrouillableModeExclusif(etat.GenreProcess) ||
        etat.GenreBaseDemandee != TypeGenreBaseDemandee::GBD_BasePubliee)
      continue;
    etat.VerrouModeExclusif = AValeur;
    etat.DateMiseVerrouModeExclusif = date;
  }
  return true;
}

// Null is a normal answer, when no registry is published or the server is detached; the
// notifications then send nothing.
Ptr<IInterlocuteur> TGestionEtatModeExclusifServeur::DonnerInterlocuteur(bool ATous, int32_t AIdentConnexion) {
  Ptr<IInterlocuteur> interlocuteur;
  if (ATous) {
    Ptr<IGestionnaireInterlocuteurs> gestionnaire;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) && gestionnaire)
      gestionnaire->Interlocuteur(cIdentifiantDiffusionModeExclusif, interlocuteur);
    return interlocuteur;
  }
  // Made for the occasion with the same key as the broadcast party, so the client finds the order
  // addressed to the party it knows, but limited to one connection.
  if (FServeur)
    CreerInterlocuteurClientUnique(cIdentifiantDiffusionModeExclusif, static_cast<ICommuniquantReseau*>(FServeur),
                                   ProtocoleTcp, interlocuteur, AIdentConnexion);
  return interlocuteur;
}

// The connection is told first, the server-wide value is worked out next. If connection 5 takes
// the mode, 5 alone is told, then the recomputation turns the server-wide mode on and everyone is
// told. A GP_Serveur change already comes from that recomputation and must not start another.
void TGestionEtatModeExclusifServeur::NotifierModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AModeExclusif,
                                                                  TypeGenreProcess AGenreProcess,
                                                                  int32_t AIdentConnexion) {
  TGestionEtatModeExclusif::NotifierModeExclusifModifie(AInterlocuteur, AModeExclusif, AGenreProcess, AIdentConnexion);
  if (AGenreProcess == TypeGenreProcess::GP_Client) RecalculerEtatGlobal(true, false);
}

// The same chain for the lock; the mode is left out of the recomputation because a lock change
// does not alter it.
void TGestionEtatModeExclusifServeur::NotifierVerrouModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AVerrou,
                                                                        TypeGenreProcess AGenreProcess,
                                                                        int32_t AIdentConnexion) {
  TGestionEtatModeExclusif::NotifierVerrouModeExclusifModifie(AInterlocuteur, AVerrou, AGenreProcess,
                                                              AIdentConnexion);
  if (AGenreProcess == TypeGenreProcess::GP_Client) RecalculerEtatGlobal(false, true);
}

// An unknown connection holds nothing, so the answer is false rather than an error.
bool TGestionEtatModeExclusifServeur::GetModeExclusifConnexion(int32_t AIdentConnexion) {
  const auto trouve = FEtats.find(AIdentConnexion);
  return trouve != FEtats.end() && trouve->second.ModeExclusif;
}

bool TGestionEtatModeExclusifServeur::GetVerrouConnexion(int32_t AIdentConnexion) {
  const auto trouve = FEtats.find(AIdentConnexion);
  return trouve != FEtats.end() && trouve->second.VerrouModeExclusif;
}

// Replaces the caller's list. A lock counts as old if it was set strictly before the limit; one
// set exactly at the limit is left out, and so are undated ones and those of unauthorised
// connections.
void TGestionEtatModeExclusifServeur::GetAnciensVerrous(TypeTableauInfosAnciensVerrous& ATableau,
                                                        TDateTime ADateLimite) {
  ATableau.clear();
  for (const auto& [ident, etat] : FEtats)
    if (EstAutoriseModeExclusif(etat.Statut) && etat.VerrouModeExclusif && etat.DateMiseVerrouModeExclusif != 0 &&
        etat.DateMiseVerrouModeExclusif < ADateLimite)
      ATableau.push_back({ident, TexteVersionModeExclusif(etat.VersionProcess), etat.Poste,
                          etat.DateMiseVerrouModeExclusif});
}

// An object is listed once, compared by address, so a single removal frees it however often it was
// added. The lock is recomputed in either case.
void TGestionEtatModeExclusifServeur::AjouterDetenteurVerrou(TObject* AObjet) {
  if (std::find(FDetenteursVerrou.begin(), FDetenteursVerrou.end(), AObjet) == FDetenteursVerrou.end())
    FDetenteursVerrou.push_back(AObjet);
  RecalculerEtatGlobal(false, true);
}

// Removing an object that is not listed does no harm. The lock goes off if no other object holds
// it and no authorised connection is locked.
void TGestionEtatModeExclusifServeur::RetirerDetenteurVerrou(TObject* AObjet) {
  FDetenteursVerrou.erase(std::remove(FDetenteursVerrou.begin(), FDetenteursVerrou.end(), AObjet),
                          FDetenteursVerrou.end());
  RecalculerEtatGlobal(false, true);
}

// --- Telling the clients ---------------------------------------------------------------

void TGestionModeExclusifServeur::NotifierChangementModeExclusif(
    IInterlocuteur* AInterlocuteur, bool AModeExclusif, bool AModificationsValidees, TypeActionExclusive AAction,
    int32_t AIdentClientDemandeur, uint32_t AIdentUtilisateurDemandeur, TypeGenreProcess AGenreProcess,
    int32_t AIdentConnexion) {
  // The party is null when there is nobody to reach, which is not an error.
  if (!AInterlocuteur) return;
  Detenu<TNotifierChangementModeExclusif> ordre = NouveauDetenu<TNotifierChangementModeExclusif>(AInterlocuteur);
  ordre->FGenreProcess = AGenreProcess;
  ordre->FIdentConnexion = AIdentConnexion;
  ordre->FModeExclusif = AModeExclusif;
  ordre->FModificationsValidees = AModificationsValidees;
  ordre->FAction = AAction;
  ordre->FIdentClientDemandeur = AIdentClientDemandeur;
  ordre->FIdentUtilisateurDemandeur = AIdentUtilisateurDemandeur;
  Ptr<IResultat> resultat;
  // Sent without waiting, since the state may be in the middle of walking its connections; the
  // result is required by the call and not used.
  ordre->Envoyer(TComportementAsynchrone::Class(), AutorisationsNotificationModeExclusif, resultat);
}

void TGestionModeExclusifServeur::NotifierChangementVerrouModeExclusif(IInterlocuteur* AInterlocuteur, bool AVerrou,
                                                                       TypeGenreProcess AGenreProcess,
                                                                       int32_t AIdentConnexion) {
  if (!AInterlocuteur) return;
  Detenu<TNotifierChangementVerrouModeExclusif> ordre =
      NouveauDetenu<TNotifierChangementVerrouModeExclusif>(AInterlocuteur);
  ordre->FGenreProcess = AGenreProcess;
  ordre->FIdentConnexion = AIdentConnexion;
  ordre->FVerrou = AVerrou;
  Ptr<IResultat> resultat;
  ordre->Envoyer(TComportementAsynchrone::Class(), AutorisationsNotificationModeExclusif, resultat);
}

// --- The orders ------------------------------------------------------------------------

TDemanderModeExclusif::TDemanderModeExclusif(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {
  // The acceptance travels in the reply, so both constructors ask for one.
  SetReponseAttendue(true);
}

TDemanderModeExclusif::TDemanderModeExclusif(IInterlocuteur* AContexte, TypeActionExclusive AAction)
    : TCommandeReseau(AContexte), FAction(AAction) {
  SetReponseAttendue(true);
}

// The holder will be the connection the order came from, not a number carried in the request, so a
// client can ask for nobody but itself.
void TDemanderModeExclusif::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IManipulationEtatModeExclusif> etat = ManipulationModeExclusif();
  FAccepte = etat->ChangerModeExclusif(true, TypeGenreProcess::GP_Client, GetIdentEmetteur());
  if (FAccepte) {
    // Written after acceptance, so that a refused request leaves the action and validation of the
    // current holder untouched.
    etat->SetAction(FAction);
    etat->SetModificationsValidees(false);
  }
}

void TDemanderModeExclusif::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireInteger(int32_t(FAction));
}

void TDemanderModeExclusif::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  // The last action known must be named here and in the two other readers of an action; a later
  // one is refused as a read error.
  LireEnumModeExclusif(AFormateur, FAction, TypeActionExclusive::AE_ChangementConnexion);
}

void TDemanderModeExclusif::SerialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserReponse(AFormateur);
  EcrireAccepteModeExclusif(AFormateur, FAccepte);
}

void TDemanderModeExclusif::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  AFormateur->LireBoolean(FAccepte);
}

TLibererModeExclusif::TLibererModeExclusif(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {
  SetReponseAttendue(true);
}

TLibererModeExclusif::TLibererModeExclusif(IInterlocuteur* AContexte, bool AModificationsValidees,
                                           TypeActionExclusive AAction)
    : TCommandeReseau(AContexte), FModificationsValidees(AModificationsValidees), FAction(AAction) {
  SetReponseAttendue(true);
}

// Gives the mode back, then settles the locks according to whether the changes were validated. The
// published state must also offer detailed consultation, or the order fails before changing
// anything.
void TLibererModeExclusif::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IManipulationEtatModeExclusif> etat = ManipulationModeExclusif();
  Ptr<IConsultationDetailleeModeExclusif> consultation = Supports<IConsultationDetailleeModeExclusif>(etat.get());
  if (!consultation) throw Exception(ModeExclusif_RS_PasDeGestionnaire());
  const int32_t emetteur = GetIdentEmetteur();
  // Only the holder gives the mode back: anyone else's request changes nothing.
  if (!consultation->GetModeExclusifConnexion(emetteur)) {
    FAccepte = false;
    return;
  }
  // Validation sticks: once set during the exclusive period, a release that says false does not
  // withdraw it. It is set before the change, like the action, because the notification sent by
  // the change carries both.
  if (!consultation->GetModificationsValidees()) etat->SetModificationsValidees(FModificationsValidees);
  etat->SetAction(FAction);
  FAccepte = etat->ChangerModeExclusif(false, TypeGenreProcess::GP_Client, emetteur);
  if (!FAccepte) return;
  if (FModificationsValidees) {
    // Everyone is locked first and the requester freed next; in the other order the first call's
    // effect would be undone. With clients 4, 5 and 6 eligible and 5 giving the mode back, 4 and 6
    // end up locked.
    etat->ChangerVerrouModeExclusif(true, TypeGenreProcess::GP_Client, 0);
    etat->ChangerVerrouModeExclusif(false, TypeGenreProcess::GP_Client, consultation->GetIdentClientDemandeur());
  } else {
    // Nothing was validated, so the other connections are left as they are and the requester alone
    // is locked.
    etat->ChangerVerrouModeExclusif(true, TypeGenreProcess::GP_Client, consultation->GetIdentClientDemandeur());
  }
}

void TLibererModeExclusif::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireBoolean(FModificationsValidees);
  AFormateur->EcrireInteger(int32_t(FAction));
}

// Reads in the order of SerialiserRequete; the stream has no field names, so the two must change
// together.
void TLibererModeExclusif::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  AFormateur->LireBoolean(FModificationsValidees);
  LireEnumModeExclusif(AFormateur, FAction, TypeActionExclusive::AE_ChangementConnexion);
}

void TLibererModeExclusif::SerialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserReponse(AFormateur);
  EcrireAccepteModeExclusif(AFormateur, FAccepte);
}

void TLibererModeExclusif::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  AFormateur->LireBoolean(FAccepte);
}

// Runs where the notification is received. The four details are stored before the change because
// ChangerModeExclusif builds the local event from them; set afterwards, listeners would get those
// of the previous change.
void TNotifierChangementModeExclusif::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IManipulationEtatModeExclusif> etat = ManipulationModeExclusif();
  etat->SetModificationsValidees(FModificationsValidees);
  etat->SetAction(FAction);
  etat->SetIdentClientDemandeur(FIdentClientDemandeur);
  etat->SetIdentUtilisateurDemandeur(FIdentUtilisateurDemandeur);
  etat->ChangerModeExclusif(FModeExclusif, FGenreProcess, FIdentConnexion);
}

// Seven fields follow the base part, in the order the reader expects. The user number is unsigned,
// hence EcrireCardinal where the connection numbers use EcrireInteger.
void TNotifierChangementModeExclusif::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireInteger(int32_t(FGenreProcess));
  AFormateur->EcrireInteger(FIdentConnexion);
  AFormateur->EcrireBoolean(FModeExclusif);
  AFormateur->EcrireBoolean(FModificationsValidees);
  AFormateur->EcrireInteger(int32_t(FAction));
  AFormateur->EcrireInteger(FIdentClientDemandeur);
  AFormateur->EcrireCardinal(FIdentUtilisateurDemandeur);
}

void TNotifierChangementModeExclusif::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  // GP_ServiceWeb is the last process kind accepted; the check matters because the kind chooses
  // the branch taken in the state.
  LireEnumModeExclusif(AFormateur, FGenreProcess, TypeGenreProcess::GP_ServiceWeb);
  AFormateur->LireInteger(FIdentConnexion);
  AFormateur->LireBoolean(FModeExclusif);
  AFormateur->LireBoolean(FModificationsValidees);
  LireEnumModeExclusif(AFormateur, FAction, TypeActionExclusive::AE_ChangementConnexion);
  AFormateur->LireInteger(FIdentClientDemandeur);
  AFormateur->LireCardinal(FIdentUtilisateurDemandeur);
}

void TNotifierChangementVerrouModeExclusif::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  // A lock has no details to store first, so the change is applied at once.
  ManipulationModeExclusif()->ChangerVerrouModeExclusif(FVerrou, FGenreProcess, FIdentConnexion);
}

void TNotifierChangementVerrouModeExclusif::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireInteger(int32_t(FGenreProcess));
  AFormateur->EcrireInteger(FIdentConnexion);
  AFormateur->EcrireBoolean(FVerrou);
}

void TNotifierChangementVerrouModeExclusif::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  // The same bound as for the mode's notification, to be moved along with it if a process kind is
  // added.
  LireEnumModeExclusif(AFormateur, FGenreProcess, TypeGenreProcess::GP_ServiceWeb);
  AFormateur->LireInteger(FIdentConnexion);
  AFormateur->LireBoolean(FVerrou);
}

// --- Admission ------------------------------------------------------------------------

bool AdmissionModeExclusif(IConsultationDetailleeModeExclusif* AEtat, int32_t AIdentConnexion,
                           uint32_t AAutorisationsSpeciales) {
  // Without a state, or for an exchange not marked as subject to the mode, there is nothing to
  // decide and it is admitted.
  if (!AEtat || (AAutorisationsSpeciales & AutorisationSoumiseModeExclusif) == 0) return true;
  // The holder is tested before the server-wide flag, which is on for it too. With connection 5
  // holding, an order that has the holder's bit but not the other passes from 5 and is refused
  // from 6.
  if (AEtat->GetModeExclusifConnexion(AIdentConnexion))
    return (AAutorisationsSpeciales & AutorisationDetenteurModeExclusif) != 0;
  if (AEtat->GetModeExclusif()) return (AAutorisationsSpeciales & AutorisationAutreDetenteurModeExclusif) != 0;
  // Nobody holds the mode. The lock is not consulted here, so it does not refuse an exchange by
  // itself.
  return true;
}

// Declares the four orders, then reserves the two notifications: the requests go from client to
// server, the notifications the other way.
void DeclarerMetaInfoModeExclusif() {
  TDemanderModeExclusif::Class().DeclarerMetaInfoClasse();
  TLibererModeExclusif::Class().DeclarerMetaInfoClasse();
  TNotifierChangementModeExclusif::Class().DeclarerMetaInfoClasse();
  TNotifierChangementVerrouModeExclusif::Class().DeclarerMetaInfoClasse();
  // What the server tells its clients never comes from them.
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TNotifierChangementModeExclusif::Class());
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TNotifierChangementVerrouModeExclusif::Class());
}

KS_CLASSE_DEFINIE(TGestionEtatModeExclusif)
KS_CLASSE_DEFINIE(TGestionEtatModeExclusifServeur)
KS_CLASSE_DEFINIE(TGestionModeExclusifServeur)
KS_CLASSE_DEFINIE(TDemanderModeExclusif)
KS_CLASSE_DEFINIE(TLibererModeExclusif)
KS_CLASSE_DEFINIE(TNotifierChangementModeExclusif)
KS_CLASSE_DEFINIE(TNotifierChangementVerrouModeExclusif)

}  // namespace ks
