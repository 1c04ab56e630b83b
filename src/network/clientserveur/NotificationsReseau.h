// The changes of the published base sent to the clients.
//
// When a transaction of the published base is committed, the base hands its
// serialised commands to its notifier (INotifiantCommandesModifications,
// database/netbase/NetBaseTrans.h). TNotifiantCommandesModificationsCommTcp
// packs the commands marked ACS_DiffusionClient into one TNotificationsReseau
// and sends it without waiting through the diffusion party (identifier 1,
// network/orders/Interlocuteur.h) with its special authorisations: the data
// server gives 129, and 128 chooses every logged connection that asked for
// the published base. The frame is compressed once and enciphered for each
// recipient with its own session key (TCommunicationTcpServeur::EmettreTrame).
// The base calls its notifier once per committed transaction, after the
// commit is on disk and in memory, and never for a rolled-back one.
//
// Request fields of TNotificationsReseau (after the order's own), integers
// little-endian:
//
//   total     4      sum of the lengths of the commands sent (unsigned)
//   commands  total  each command's bytes, as the base journals them, in
//                    the order of the commit
//
// Only commands marked ACS_DiffusionClient are written; writing consumes
// the commands (a second writing has a total of 0). No answer part of its
// own. On the receiving side the bytes are read whatever the context (the
// length bounded by the bytes left), and replayed on the base the party's
// serialisation context names "NetBase", by that base's command reader; a
// party without such a base replays nothing.
//
// The events of a base take the same road (DeclarerNotificationsBaseKS): the
// base's client/server multicast manager gets, for each notification
// interface of the base's events (the resource-occupation cache to bring up
// to date, the interface texts changed, the grid's hour or sequence labels
// changed), a generic proxy (asynchronous,
// client kind 4) bound to the interface's invoker, so that a broadcast on the
// server also goes through the proxy; its carrier,
// TNetInvocateurNotifications, turns the call into a "NO" command
// (database/netbase/CommandesNotification.h) of the base's transaction under
// way, or of a transaction of its own committed at once. The command reaches
// the clients with the other commands of its commit, and their replay raises
// the notification on their own managers (whose proxies a client fetches
// from the server's list). While the base makes no commands (being read,
// written, or granting every right) a notification reaches only the
// server's own listeners.
//
// A data server never runs a TNotificationsReseau from its own clients: the
// class is reserved to the controller link (DescriptionsOrdres.h), so a
// client cannot make the server replay commands on its base.
//
// Threads: the main thread. Ownership: an order lives for one send or one
// receipt; the notifier is counted (the base holds it).
#pragma once

#include <cstdint>

#include "core/invocation/InvocateurService.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/netbase/NetBaseTrans.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TGestionnaireInvocateursMultiplesCS;
class TLectureEcritureCommandesModifications;

// The special authorisations the data server gives its notifier: 128 (the
// logged connections that asked for the published base) and 1.
inline constexpr int32_t AutorisationsNotificationsServeurDonnees = 129;

class TNotificationsReseau : public TCommandeReseau, public virtual ICommandeModification {
  KS_CLASSE_DECLAREE(TNotificationsReseau, TCommandeReseau)
  KS_INTERFACES(ICommandeModification)
 public:
  explicit TNotificationsReseau(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TNotificationsReseau(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  // The commands to send (copied).
  void SetCommandes(const TypeCommandesSerialisees& ACommandes) {
    FCommandes = ACommandes;
    FReferencees = nullptr;
  }
  // The commands to send, read where they lie (not copied): ACommandes must
  // outlive the order's writing, as the notifier's, which sends the order
  // before it returns.
  void ReferencerCommandes(const TypeCommandesSerialisees& ACommandes) {
    FCommandes.clear();
    FReferencees = &ACommandes;
  }
  // Replays the bytes received on the base they were read for (when there
  // is one); the replay's errors are the result.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  const TypeCommandesSerialisees& Commandes() const { return FReferencees ? *FReferencees : FCommandes; }
  const TByteDynArray& FluxRecu() const { return FFluxRecu; }

 private:
  TypeCommandesSerialisees FCommandes;                     // sender side
  const TypeCommandesSerialisees* FReferencees = nullptr;  // sender side, not owned, instead of FCommandes
  TByteDynArray FFluxRecu;                                 // receiving side
  TLectureEcritureCommandesModifications* FLecteur = nullptr;  // of the receiving base, not owned
};

class TNotifiantCommandesModificationsCommTcp : public TObjetInterfacable,
                                                 public virtual INotifiantCommandesModifications {
  KS_CLASSE_DECLAREE(TNotifiantCommandesModificationsCommTcp, TObjetInterfacable)
  KS_INTERFACES(INotifiantCommandesModifications)
 public:
  // Self-freeing; every broadcast carries AAutorisations.
  explicit TNotifiantCommandesModificationsCommTcp(int32_t AAutorisations)
      : TObjetInterfacable(true), FAutorisations(AAutorisations) {}

  // One TNotificationsReseau with the commands, sent without waiting
  // through the interlocutor manager's party 1 (a broadcast reaching
  // nobody is no error: the send's result is not looked at). Raises when no
  // manager is registered or it has no party 1.
  void Notifier(const TypeCommandesSerialisees& ACommandes) override;

  int32_t Autorisations() const { return FAutorisations; }

 private:
  int32_t FAutorisations;
};

// The carrier of a base's notification proxies: each call becomes a "NO"
// command recorded by the base (the call's parameter bytes taken by the
// command); no answer; the asynchronous flag and the authorisations of the
// call are not used.
class TNetInvocateurNotifications : public TObjetInterfacable, public virtual IInvocateurService {
  KS_CLASSE_DECLAREE(TNetInvocateurNotifications, TObjetInterfacable)
  KS_INTERFACES(IInvocateurService)
 public:
  // ANetBase is not owned (the base outlives its proxies); AMasque is the
  // client kind spoken for.
  TNetInvocateurNotifications(TNetBaseTrans* ANetBase, uint32_t AMasque);

  // Nothing for a base without the item "NOTIFICATIONS"; raises when the
  // base's transaction refuses the command.
  void Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AParametres,
                int32_t AAutorisationsSpeciales, bool AAsynchrone, TByteDynArray& AReponse) override;
  uint32_t TypeDeClient() override { return FMasque; }
  bool EstInvocateurNotifications() override { return true; }
  int32_t GetAutorisationsSpecialesSupplementaires() override { return 0; }
  void SetAutorisationsSpecialesSupplementaires(int32_t) override {}
  // The base's serialisation context.
  void GetContexteSerialisation(Ptr<IInterface>& AContexte) override;
  Ptr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override;
  void SetGestionDonneesAnnexes(IGestionDonneesAnnexes*) override {}

 private:
  TNetBaseTrans* FNetBase;
  uint32_t FMasque;
};

// The client kind of the base's notification proxies.
inline constexpr uint32_t MasqueNotificationsBase = 4;

// The special authorisation that sends a call to the logged web-space
// servers that asked for the published base.
inline constexpr int32_t AutorisationEspacesWebEnService = 512;

// Empties AGestionnaire's proxy list (the multicast manager of ANetBase's
// planning base), then declares on it the notification proxies of the
// base's events with one TNetInvocateurNotifications over ANetBase; with a
// publication target AInterlocuteur (the diffusion party), the answers to
// the web-space servers too, sent at once through it.
void DeclarerNotificationsBaseKS(TNetBaseTrans* ANetBase, TGestionnaireInvocateursMultiplesCS* AGestionnaire,
                                 IInterlocuteur* AInterlocuteur = nullptr);

// Declares TNotificationsReseau and reserves it to the controller link (the
// network library's start-up).
void DeclarerMetaInfoNotificationsReseau();

}  // namespace ks
