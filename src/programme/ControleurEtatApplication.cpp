/*
 * Turns events published by the served bases into messages for the supervisor, journal entries or
 * purges, and passes the server's activation query on to the registered controls. AbonnerBase
 * connects one publisher to both SurEchec and SurPurge, and each ignores the events meant for the
 * other. SurEchec goes through AjouterMessageSPR to AjouterMessage, which fills the message table
 * and then saves the store; GetMessages empties the table the same way. InitialiserPersistance has
 * to run before messages can outlive the program. Destroy cuts the event sources before it frees
 * what their handlers use.
 */
#include "programme/ControleurEtatApplication.h"

#include <QFileInfo>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/Journaux.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"
#include "model/serveur/MessagesAEnvoyer.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"

namespace ks {

// The first text is raised as an exception by AjouterMessageSPR, and SurEchec then uses it as the
// title of the journal entry.
KS_CHAINE_RESSOURCE(ControleurEtatApplication, SPRNonTrouve, "SPR non trouvé !!")
KS_CHAINE_RESSOURCE(ControleurEtatApplication, TitreEchec, "Echec de l'archivage ou sauvegarde de la base")
KS_CHAINE_RESSOURCE(ControleurEtatApplication, MessagesNonCharges, "Messages en attente non chargés : %s")

namespace {

const QString cCategorieBaseCEA = QStringLiteral("Base");
// Part of the key under which a message is filed. GetMessages finds a supervisor's message only
// when asked with this same kind and the same ident.
constexpr uint8_t cGenreDestinataireUtilisateur = 0;
constexpr uint32_t cNiveauJournalCEA = 1;

// Does nothing when no journals are registered in the dictionary. When a message could not be
// kept, callers pass the reason as title and the text of the lost message as detail.
void JournaliserCEA(const QString& ATitre, const QString& ADetail) {
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
    journaux->EcrireEvenementJournaux(cCategorieBaseCEA, RS_PrioriteErreur(), ATitre, ADetail, cNiveauJournalCEA);
}

// The text of a message: its own, then its results, each after a line break and "-".
QString TexteMessageCEA(IResultat* AMessage) {
  return MessageResultatComplet(AMessage, false, QStringLiteral("\r\n-"));
}

// The ident of the users base's supervisor; 0 when there is none.
int32_t IdentSuperviseurCEA() {
  // Looked up at each call, so a users base registered after this controller was made is still
  // found.
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return 0;
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  if (!base || !base->Utilisateurs()) return 0;
  // This is the row number in the users table, not the user's ident. The row is checked to exist
  // before it is read, and its Ident field is what addresses the message.
  const uint32_t numero = base->Utilisateurs()->NumeroSuperviseur;
  if (numero == 0 || !base->Utilisateurs()->ArticleExiste(numero)) return 0;
  return int32_t(base->Utilisateurs()->Lire(numero).Ident);
}

}  // namespace

TControleurEtatApplication::TControleurEtatApplication(TGestionnaireInvocateursMultiples* AEvenementsServeur,
                                                       bool AJournaliserEchecs)
    : TObjetInterfacable(true),
      FListeMessages(std::make_unique<TListeMessagesAEnvoyer>()),
      FAgentPurge(std::make_unique<TAgentPurgeRepertoireSauvegarde>()),
      FJournaliserEchecs(AJournaliserEchecs),
      FEvenementsServeur(AEvenementsServeur) {
  // The query keeps a handler bound to this object, which is why Detacher has to take it out again
  // before either side goes.
  if (FEvenementsServeur)
    FEvenementsServeur->GetInvocateurMultiple<TEvenementQueryActivation>().Ajouter(
        Methode<&TControleurEtatApplication::SurActivation>(this));
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them forward.
TControleurEtatApplication::~TControleurEtatApplication() = default;

void TControleurEtatApplication::Detacher() {
  if (FEvenementsServeur)
    FEvenementsServeur->GetInvocateurMultiple<TEvenementQueryActivation>().Enlever(
        Methode<&TControleurEtatApplication::SurActivation>(this));
  // Makes a second call harmless: Destroy calls Detacher again, and by then the server's manager
  // may be gone.
  FEvenementsServeur = nullptr;
}

void TControleurEtatApplication::Destroy() {
  Detacher();
  // Iterates over a copy because DesabonnerBase erases from FPublishers. Each publisher still in
  // the set is called here, so a base must be detached before its publisher is destroyed.
  for (TPublisher* publisher : std::set<TPublisher*>(FPublishers)) DesabonnerBase(publisher);
  // From here on no event can arrive, so no new purge can start while the agent is being ended.
  FControles.clear();
  // The agent's end asks a running purge to stop and waits for its thread.
  FAgentPurge.reset();
  FListeMessages.reset();
  FPersistance = nullptr;
  TObjetInterfacable::Destroy();
}

void TControleurEtatApplication::ArreterPurge() {
  if (!FAgentPurge) return;
  // The new agent is built first, then the assignment destroys the old one, which stops its purge
  // and waits. A later event can still purge, since SurPurge sets the folder and name each time.
  FAgentPurge = std::make_unique<TAgentPurgeRepertoireSauvegarde>();
}

void TControleurEtatApplication::InitialiserPersistance(IPersistanceParametresApplicatif* APersistance) {
  FPersistance = APersistance;
  // The root must be set before Charger, which reads from it. With no store the root is an empty
  // node.
  FListeMessages->SetRacinePersistance(FPersistance ? FPersistance->GetRacine() : TNoeudXml());
  try {
    FListeMessages->Charger();
  } catch (const Exception& e) {
    // The store is left as it stands: its messages are not lost by being
    // written over, and those of this run live in memory.
    FPersistance = nullptr;
    // Detaches the table from the store's tree as well, so messages added later are not written
    // into it.
    FListeMessages->SetRacinePersistance({});
    JournaliserCEA(Format(ControleurEtatApplication_RS_MessagesNonCharges(), e.Message()), e.Message());
  }
}

void TControleurEtatApplication::AjouterControle(IControleEtatApplication* AControle) {
  if (!AControle) return;
  // Compares by address, so a control registered twice is asked once. The order of registration is
  // the order of asking.
  if (std::none_of(FControles.begin(), FControles.end(), [&](const Ptr<IControleEtatApplication>& c) {
        return c.get() == AControle;
      }))
    FControles.emplace_back(AControle);
}

void TControleurEtatApplication::RetirerControle(IControleEtatApplication* AControle) {
  std::erase_if(FControles, [&](const Ptr<IControleEtatApplication>& c) { return c.get() == AControle; });
}

void TControleurEtatApplication::AbonnerBase(TPublisher* APublisher) {
  // The set guards against a double subscription, which would handle each failure twice.
  if (!APublisher || FPublishers.contains(APublisher)) return;
  APublisher->Abonner(Methode<&TControleurEtatApplication::SurEchec>(this), {cEvenementEtatApplication});
  APublisher->Abonner(Methode<&TControleurEtatApplication::SurPurge>(this), {cEvenementEtatApplication});
  FPublishers.insert(APublisher);
}

void TControleurEtatApplication::DesabonnerBase(TPublisher* APublisher) {
  // A publisher that was never attached, or is already detached, is ignored, so callers need not
  // keep track.
  if (!APublisher || !FPublishers.contains(APublisher)) return;
  APublisher->Desabonner(Methode<&TControleurEtatApplication::SurEchec>(this), {cEvenementEtatApplication});
  APublisher->Desabonner(Methode<&TControleurEtatApplication::SurPurge>(this), {cEvenementEtatApplication});
  FPublishers.erase(APublisher);
}

Ptr<TListeMessagesParDestinataire> TControleurEtatApplication::GetMessages(std::span<const QString> AContextes,
                                                                          uint8_t AGenreDestinataire,
                                                                          int32_t AIdentDestinataire) {
  // The messages leave the table here, and the save below makes that lasting before they are
  // returned. When there are none, the result is null and nothing is saved.
  Ptr<TListeMessagesParDestinataire> messages =
      FListeMessages->ExtraireMessages(AContextes, CleDestinataireMessage(AGenreDestinataire, AIdentDestinataire));
  if (messages && FPersistance) FPersistance->Sauvegarder();
  return messages;
}

void TControleurEtatApplication::AjouterMessageSPR(const QString& AContexte, IResultat* AMessage) {
  const int32_t ident = IdentSuperviseurCEA();
  // Raises rather than journalling, so the caller decides what becomes of the message; SurEchec
  // catches it and writes the entry.
  if (ident == 0) throw Exception(ControleurEtatApplication_RS_SPRNonTrouve());
  AjouterMessage(AContexte, cGenreDestinataireUtilisateur, ident, AMessage);
}

void TControleurEtatApplication::AjouterMessage(const QString& AContexte, uint8_t AGenreDestinataire,
                                                int32_t AIdentDestinataire, IResultat* AMessage) {
  // Holds a reference for the whole call, because the message's text is still needed in the catch
  // below if storing or saving fails.
  const Ptr<IResultat> message(AMessage);
  if (!message) return;
  try {
    // Saves only when the table answers true and a store is held. A second identical failure, such
    // as two for "09:00", leaves a single message.
    if (FListeMessages->AjouterMessage(AContexte, CleDestinataireMessage(AGenreDestinataire, AIdentDestinataire),
                                       message.get()) &&
        FPersistance)
      FPersistance->Sauvegarder();
  } catch (const Exception& e) {
    // Not kept: at least journalled.
    JournaliserCEA(e.Message(), TexteMessageCEA(message.get()));
  }
}

void TControleurEtatApplication::SurActivation(TypeContexteActivation& AContexte) {
  // A copy: a control may leave the list while it is asked.
  const std::vector<Ptr<IControleEtatApplication>> controles = FControles;
  // An exception from a control is not caught here: it stops the loop, leaves the remaining
  // controls unasked and reaches whoever raised the query. The copied pointers also keep each
  // control alive during its call.
  for (const Ptr<IControleEtatApplication>& controle : controles) controle->ControlerActivation(AContexte);
}

void TControleurEtatApplication::SurEchec(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  TypeRaccourciEvenementEtatApplication evenement;
  // Unknown names and the purge event are dropped. What remains is either a failed archive or, by
  // the else below, a failed backup, so a new event value would be reported as a backup failure
  // unless it is handled here.
  if (AEvenement.empty() || !EvenementEtatApplicationDeNom(AEvenement.front(), evenement) ||
      evenement == TypeRaccourciEvenementEtatApplication::ECA_PurgeRepertoireSauvegarde)
    return;
  // The publisher passes a QString through the untyped argument; a null one gives a message with
  // empty details.
  const QString info = AArg ? *static_cast<const QString*>(AArg) : QString();
  Ptr<IResultat> message;
  if (evenement == TypeRaccourciEvenementEtatApplication::ECA_EchecArchivage)
    message = Nouveau<TMessageEchecArchivage>(info);
  else
    message = Nouveau<TMessageEchecSauvegarde>(info);
  // In this mode the failure ends in the journals and neither the supervisor nor the store is
  // looked at.
  if (FJournaliserEchecs) {
    JournaliserCEA(ControleurEtatApplication_RS_TitreEchec(), TexteMessageCEA(message.get()));
    return;
  }
  try {
    // With no base open at rank 0 the message is filed under an empty context, and GetMessages
    // must be given that empty context to find it.
    TNetBase* base = GetNetBaseOuverte(0);
    AjouterMessageSPR(base ? base->NomFichier() : QString(), message.get());
  } catch (const Exception& e) {
    // Without a supervisor the failure would be told to nobody: journalled.
    JournaliserCEA(e.Message(), TexteMessageCEA(message.get()));
  }
}

void TControleurEtatApplication::SurPurge(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  // The argument is required here, unlike in SurEchec: without a path there is no folder to purge.
  // The agent is null once Destroy has run.
  if (AEvenement.empty() || AEvenement.front() != cEvenementPurgeRepertoireSauvegarde || !AArg || !FAgentPurge)
    return;
  const QFileInfo chemin(*static_cast<const QString*>(AArg));
  try {
    FAgentPurge->SetRepertoirePurge(chemin.path());
    // Only the last suffix is removed: "/Sauv/Planning.kal" gives the folder "/Sauv" and the name
    // "Planning", while "Plan.2025.kal" would give "Plan.2025". The name keeps the purge away from
    // another base's backups in the same folder.
    FAgentPurge->SetNomSauvegarde(chemin.completeBaseName());
    FAgentPurge->LancerPurge();
  } catch (const Exception&) {
    // A purge that cannot start waits for the next backup.
  }
}

KS_CLASSE_DEFINIE(TControleurEtatApplication)

}  // namespace ks
