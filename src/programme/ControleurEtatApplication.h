// The application-state controller of the data server
// (IControleurEtatApplication, model/serveur/EtatApplication.h), made by the
// program with its listening and registered in the extension dictionary:
//  - it keeps the messages for absent recipients (model/serveur/
//    MessagesAEnvoyer.h) in the application's configuration store, from
//    InitialiserPersistance on, and hands a recipient's messages over once
//    (GetMessages): those handed over are no longer in the store;
//  - it follows the application-state events of the bases attached to it
//    (AbonnerBase: each served base, by its automatic tasks): a failed backup
//    or archive becomes a message for the supervisor of the users base
//    ("SPR"), under the file name of the base at rank 0 as context, or, when
//    made to journal the failures, an entry of the event journals ("Base",
//    "Anomalie", "Echec de l'archivage ou sauvegarde de la base"); a backup
//    written over an older one starts the purge of that backup folder (the
//    agent of model/serveur/AgentPurgeRepertoireSauvegarde.h, owned here,
//    told the folder and the base's name);
//  - before an activation of the data server that is not forced, it asks
//    every registered control (the automatic tasks register theirs), which
//    refuses by raising.
//
// What is never lost silently: a failure that cannot become a message (no
// supervisor: "SPR non trouvé !!", a message that cannot be stored) is an
// entry of the event journals ("Base", "Anomalie") with the failure's text;
// a store whose messages do not load is journalled the same way and is then
// left as it is (not written by this controller: the messages live in memory
// until the end of the program).
//
// What survives a crash: each message kept and each handing over rewrites
// the store's "MESSAGES" element and saves the store, which writes its file
// whole beside it and renames it over: after a crash the store holds the
// messages as before or as after that change. Messages are handed over at
// most once: they leave the store before GetMessages answers (a crash after
// that save loses them, never gives them twice). A save that fails leaves the
// file as it was: a message kept then lives until the end of the program,
// one handed over may come again after a restart.
//
// Threads: the main thread; the purge runs on its own (ended, and waited
// for, by ArreterPurge and at the end). Ownership: self-freeing; it owns the
// message table and the purge agent, holds the store and the controls
// counted, borrows the publishers and the server's multicast manager (Detacher
// before the server goes).
#pragma once

#include <QString>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "model/serveur/EtatApplication.h"

namespace ks {

class TAgentPurgeRepertoireSauvegarde;
class TGestionnaireInvocateursMultiples;
class TListeMessagesAEnvoyer;
struct IPersistanceParametresApplicatif;

class TControleurEtatApplication : public TObjetInterfacable, public virtual IControleurEtatApplication {
  KS_CLASSE_DECLAREE(TControleurEtatApplication, TObjetInterfacable)
  KS_INTERFACES(IControleurEtatApplication)
 public:
  // Follows the activation query of AEvenementsServeur (the data server
  // object's multicast manager; nil: none). AJournaliserEchecs: failures go
  // to the event journals instead of the messages.
  TControleurEtatApplication(TGestionnaireInvocateursMultiples* AEvenementsServeur, bool AJournaliserEchecs);
  ~TControleurEtatApplication() override;

  // The store of the messages (nil: in memory only), its messages loaded;
  // a store that does not load is journalled and forgotten.
  void InitialiserPersistance(IPersistanceParametresApplicatif* APersistance);
  IPersistanceParametresApplicatif* Persistance() const { return FPersistance.get(); }

  void AjouterControle(IControleEtatApplication* AControle) override;
  void RetirerControle(IControleEtatApplication* AControle) override;
  void AbonnerBase(TPublisher* APublisher) override;
  void DesabonnerBase(TPublisher* APublisher) override;
  Ptr<TListeMessagesParDestinataire> GetMessages(std::span<const QString> AContextes, uint8_t AGenreDestinataire,
                                                 int32_t AIdentDestinataire) override;
  void AjouterMessageSPR(const QString& AContexte, IResultat* AMessage) override;
  void AjouterMessage(const QString& AContexte, uint8_t AGenreDestinataire, int32_t AIdentDestinataire,
                      IResultat* AMessage) override;

  // Every control called with AContexte; the first that raises refuses.
  void SurActivation(TypeContexteActivation& AContexte);

  TAgentPurgeRepertoireSauvegarde& AgentPurge() { return *FAgentPurge; }
  // Asks a running purge to stop and waits for it.
  void ArreterPurge();
  // No longer follows the server's activation query.
  void Detacher();

 protected:
  void Destroy() override;

 private:
  void SurEchec(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurPurge(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);

  std::unique_ptr<TListeMessagesAEnvoyer> FListeMessages;
  std::vector<Ptr<IControleEtatApplication>> FControles;
  Ptr<IPersistanceParametresApplicatif> FPersistance;
  std::unique_ptr<TAgentPurgeRepertoireSauvegarde> FAgentPurge;
  bool FJournaliserEchecs;
  TGestionnaireInvocateursMultiples* FEvenementsServeur;
  std::set<TPublisher*> FPublishers;  // attached, not owned
};

}  // namespace ks
