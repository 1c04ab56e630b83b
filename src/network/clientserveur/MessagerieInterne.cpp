/*
 * Carries two kinds of message from a data server to its clients, each as a network order that the
 * sender fills and the receiver runs. A titled message is checked against the connected user's
 * rights, sent to one connection and waited for; a typed one goes through the diffusion party. On
 * arrival the order rebuilds its fields and Traiter hands them to the service registered on that
 * side, which displays them. The broadcast wording is built at the receiver from the kind, value
 * and date, so no finished sentence travels for the controller messages. Each write method and its
 * read method must keep the same fields in the same order.
 */
#include "network/clientserveur/MessagerieInterne.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/orders/Interlocuteur.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

// The arguments are numbered: 0 is the count of minutes and 1 the time already formatted as text,
// in the order TexteMessageDiffuse passes them.
KS_CHAINE_RESSOURCE(MessagerieInterne, ControleurPerdu,
                    "Le serveur a perdu la connexion avec le contrôleur. S'il ne réussit pas à rétablir la "
                    "communication d'ici %0:d min (c'est-à-dire à %1:s) la mise en service s'arrêtera.")
KS_CHAINE_RESSOURCE(MessagerieInterne, ControleurRetabli, "La connexion avec le contrôleur a été rétablie.")
KS_CHAINE_RESSOURCE(MessagerieInterne, TitreMessageDiffuse, "Message du serveur")
KS_CHAINE_RESSOURCE(MessagerieInterne, DroitsInsuffisants,
                    "Seul un administrateur peut envoyer un message à une connexion")
KS_CHAINE_RESSOURCE(MessagerieInterne, PasUnMessage, "'%s' n'est pas un message interne")
KS_CHAINE_RESSOURCE(MessagerieInterne, DiffusionAbsente, "Aucun interlocuteur de diffusion (%d)")

namespace {

// The party of a message to one connection, and the diffusion party.
constexpr uint32_t cIdentifiantConnexionMessagerie = 8;
constexpr int32_t cIdentifiantDiffusionMessagerie = 1;
constexpr uint8_t cProtocoleTcpMessagerie = ProtocoleTcp;

// Mirrored by LireUtilisateurEtenduMessagerie: a byte, a 32-bit ident, then the name. Changing one
// alone would shift each field that follows in the broadcast order.
void EcrireUtilisateurEtenduMessagerie(IFormatter* AFormateur, const TypeUtilisateurEtendu& AUtilisateur) {
  AFormateur->EcrireByte(AUtilisateur.Genre);
  AFormateur->EcrireCardinal(AUtilisateur.Ident);
  AFormateur->EcrireString(AUtilisateur.Nom);
}

void LireUtilisateurEtenduMessagerie(IFormatter* AFormateur, TypeUtilisateurEtendu& AUtilisateur) {
  AFormateur->LireByte(AUtilisateur.Genre);
  AFormateur->LireCardinal(AUtilisateur.Ident);
  AFormateur->LireString(AUtilisateur.Nom);
}

}  // namespace

// --- TMessageInterne ---------------------------------------------------------

void TMessageInterne::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  // Fields are recognised by position alone, so the reserved ones must still be written for the
  // reader to stay in step.
  Formateur->EcrireString(FTitre);
  Formateur->EcrireString(FTexte);
  Formateur->EcrireByte(FReserve1);
  Formateur->EcrireByte(FReserve2);
  Formateur->EcrireString(FReserve3);
  Formateur->EcrireString(FReserve4);
}

void TMessageInterne::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  Formateur->LireString(FTitre);
  Formateur->LireString(FTexte);
  Formateur->LireByte(FReserve1);
  Formateur->LireByte(FReserve2);
  Formateur->LireString(FReserve3);
  Formateur->LireString(FReserve4);
}

// --- TCommandeEnvoyerMessage ---------------------------------------------------

TCommandeEnvoyerMessage::TCommandeEnvoyerMessage(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {
  // Both constructors set this, so the order expects an answer whichever way it was built.
  SetReponseAttendue(true);
}

TCommandeEnvoyerMessage::TCommandeEnvoyerMessage(IInterlocuteur* AContexte, TMessageInterne* AMessage)
    : TCommandeReseau(AContexte), FMessage(AMessage) {
  // Sent and waited for: its answer brings a failure of the display back.
  SetReponseAttendue(true);
}

TCommandeEnvoyerMessage::~TCommandeEnvoyerMessage() = default;

// Frees the message while the order is still whole, before the base class takes its own part down.
void TCommandeEnvoyerMessage::Destroy() {
  FMessage.reset();
  TCommandeReseau::Destroy();
}

// Leaves the result null, since the sender only needs to know whether the display raised. FMessage
// may be null here; the service then shows nothing.
void TCommandeEnvoyerMessage::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IServiceMessagerieInterne> service = TSingletonDictionnaireExtensions::GetParTypeInfo<IServiceMessagerieInterne>();
  service->AfficherMessageInterne(FMessage.get());
}

void TCommandeEnvoyerMessage::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  // An order without a message sends a blank one, so the reader still finds a class name and its
  // fields. The holder is declared outside the test because the instance must live until it is
  // written.
  Detenu<TMessageInterne> vide;
  if (!FMessage) vide = NouveauDetenu<TMessageInterne>(false);
  AFormateur->EcrireInstance(FMessage ? FMessage.get() : vide.get(), TFSTout::Class());
}

void TCommandeEnvoyerMessage::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  // Only a message is made from a peer's bytes, never another class it names
  // (names are registered, and compared, without regard to case).
  QString nom;
  // The class name that opens the instance is read by hand, so it can be checked before any object
  // exists; DeserialiserInstance then continues with the fields alone.
  AFormateur->LireString(nom);
  if (nom.compare(TMessageInterne::Class().ClassName(), Qt::CaseInsensitive) != 0) throw EOrdreReseauRefuse(Format(MessagerieInterne_RS_PasUnMessage(), nom));
  // Filled in a local holder and moved only once complete: if reading raises halfway, the partial
  // message is freed and FMessage keeps its former value.
  Detenu<TMessageInterne> message = NouveauDetenu<TMessageInterne>(false);
  TFSTout::Class().DeserialiserInstance(message.get(), AFormateur);
  FMessage = std::move(message);
}

// --- TCommandeEnvoiMessage -----------------------------------------------------

TCommandeEnvoiMessage::TCommandeEnvoiMessage(IInterlocuteur* AContexte, uint32_t AValeur, const QString& ATexte,
                                             const TypeUtilisateurEtendu& AUtilisateur, uint8_t AGenre)
    : TCommandeReseau(AContexte), FGenre(AGenre), FUtilisateur(AUtilisateur), FTexte(ATexte), FValeur(AValeur) {
  // The author is optional: with no holder registered, or one that does not offer the context
  // interface, kind and ident stay 0 and the message is still sent.
  Ptr<IGestionUtilisateurConnecte> gestion;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion);
  if (Ptr<IContexteUtilisateurConnecte> connecte = Supports<IContexteUtilisateurConnecte>(gestion.get())) {
    TypeContexteUtilisateurConnecte contexte;
    connecte->LireContexteUtilisateurConnecte(contexte);
    FGenreAuteur = contexte.GenreUtilisateur;
    FIdentAuteur = contexte.IdentUtilisateur;
  }
  // Taken from the sender's clock when the order is built; the stop time a client shows counts
  // from this date, not from the moment of receipt.
  FDate = Now();
}

void TCommandeEnvoiMessage::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IMessagerieInterne> messagerie = TSingletonDictionnaireExtensions::GetParTypeInfo<IMessagerieInterne>();
  messagerie->AfficherMessageDiffuse(FGenre, FNomAuteur, FValeur, FTexte, FDate, FUtilisateur);
}

void TCommandeEnvoiMessage::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  // The kind takes 16 bits in the frame although the field has 8; the reader must consume the same
  // width before the author's byte.
  AFormateur->EcrireSmallInt(int16_t(FGenre));
  AFormateur->EcrireByte(FGenreAuteur);
  AFormateur->EcrireCardinal(FIdentAuteur);
  AFormateur->EcrireString(FNomAuteur);
  EcrireUtilisateurEtenduMessagerie(AFormateur, FUtilisateur);
  AFormateur->EcrireDateTime(FDate);
  AFormateur->EcrireString(FTexte);
  AFormateur->EcrireCardinal(FValeur);
}

void TCommandeEnvoiMessage::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  int16_t genre = 0;
  AFormateur->LireSmallInt(genre);
  FGenre = uint8_t(genre);
  AFormateur->LireByte(FGenreAuteur);
  AFormateur->LireCardinal(FIdentAuteur);
  AFormateur->LireString(FNomAuteur);
  LireUtilisateurEtenduMessagerie(AFormateur, FUtilisateur);
  AFormateur->LireDateTime(FDate);
  AFormateur->LireString(FTexte);
  AFormateur->LireCardinal(FValeur);
}

// --- The services ----------------------------------------------------------------

TServiceMessagerieInterne::TServiceMessagerieInterne(ICommuniquantReseau* ACommuniquant)
    : TObjetInterfacable(true), FCommuniquant(ACommuniquant) {}

TServiceMessagerieInterne::~TServiceMessagerieInterne() = default;

void TServiceMessagerieInterne::AfficherMessageInterne(TMessageInterne* AMessage) {
  // A null message is ignored. The text comes first and the title second, the reverse of their
  // order in the frame.
  if (AMessage) AfficherErreur(AMessage->FTexte, AMessage->FTitre);
}

void TServiceMessagerieInterne::TransmettreMessageInterne(TMessageInterne* AMessage, int32_t AIdentConnexion) {
  // Takes ownership before anything can raise, so a refusal or a failure to create the party still
  // frees the message.
  Detenu<TMessageInterne> message(AMessage);
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  // Having no connected-user holder at all counts as a refusal, just like a user who is not an
  // administrator.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur) || !utilisateur->EstAdministrateur())
    throw EExceptionMessagerieRefusee(MessagerieInterne_RS_DroitsInsuffisants());
  Ptr<IInterlocuteur> partie;
  // A party made for this one send and aimed at the given connection; partie keeps it alive until
  // the answer has come.
  CreerInterlocuteurClientUnique(cIdentifiantConnexionMessagerie, FCommuniquant.get(), cProtocoleTcpMessagerie, partie,
                                 AIdentConnexion);
  // Ownership passes from the local holder to the order, which frees the message with itself.
  Detenu<TCommandeEnvoyerMessage> ordre = NouveauDetenu<TCommandeEnvoyerMessage>(partie.get(), message.release());
  Ptr<IResultat> resultat;
  // Synchronous, so an exception raised by the display on the client can come back to this caller.
  ordre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
}

void TMessagerieInterne::DiffuserMessage(uint8_t AGenre, const TypeUtilisateurEtendu& AUtilisateur,
                                         const TComportementCSClass& AComportement, uint32_t AValeur,
                                         const QString& ATexte) {
  Ptr<IGestionnaireInterlocuteurs> gestionnaire =
      TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> diffusion;
  // A failed lookup and a null party end in the same exception, which carries the party number 1.
  if (!gestionnaire->Interlocuteur(cIdentifiantDiffusionMessagerie, diffusion) || !diffusion)
    throw Exception(Format(MessagerieInterne_RS_DiffusionAbsente(), cIdentifiantDiffusionMessagerie));
  Detenu<TCommandeEnvoiMessage> ordre =
      NouveauDetenu<TCommandeEnvoiMessage>(diffusion.get(), AValeur, ATexte, AUtilisateur, AGenre);
  Ptr<IResultat> resultat;
  ordre->Envoyer(AComportement, 0, resultat);
}

// The author's name and the user addressed are left unnamed because the display does not use them.
void TMessagerieInterne::AfficherMessageDiffuse(uint8_t AGenre, const QString&, uint32_t AValeur,
                                                const QString& ATexte, TDateTime ADate,
                                                const TypeUtilisateurEtendu&) {
  AfficherMessageTemporise(true, TexteMessageDiffuse(AGenre, AValeur, ATexte, ADate),
                           MessagerieInterne_RS_TitreMessageDiffuse(), TypeMessageSimple::tmsInformation,
                           TypeBoutonsMessage{TypeBoutonMessage::bmOK}, nullptr, false, false, 0,
                           DelaiAffichageMessageDiffuseMs);
}

QString TexteMessageDiffuse(uint8_t AGenre, uint32_t AValeur, const QString& ATexte, TDateTime ADate) {
  switch (AGenre) {
    case GenreMessageTexte:
      return ATexte;
    case GenreMessageControleurPerdu:
      // A TDateTime counts days, so minutes are divided by 1440. With AValeur 15 and a date at
      // 14:50, the text gives 15 min and 15:05; at 23:50 it gives 0:05, with no mention of the
      // next day.
      return Format(MessagerieInterne_RS_ControleurPerdu(), int32_t(AValeur),
                    FormatDateTime(QStringLiteral("h:nn"), ADate + double(AValeur) / (24.0 * 60.0),
                                   FormatSettingsUtilisateur()));
    case GenreMessageControleurRetabli:
      return MessagerieInterne_RS_ControleurRetabli();
    // An unknown kind gives an empty text instead of raising, so the message box still opens,
    // without content.
    default:
      return {};
  }
}

// Must run before either order can arrive: until then the reservations are absent and
// ReserveAuControleur answers false for both classes.
void DeclarerMetaInfoMessagerieInterne() {
  TMessageInterne::Class().DeclarerMetaInfoClasse();
  TCommandeEnvoyerMessage::Class().DeclarerMetaInfoClasse();
  TCommandeEnvoiMessage::Class().DeclarerMetaInfoClasse();
  // Messages go from the data server to its clients, never the other way.
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TCommandeEnvoyerMessage::Class());
  // Declared separately because the two orders are siblings under TCommandeReseau, and a
  // reservation only reaches descendants.
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TCommandeEnvoiMessage::Class());
}

KS_CLASSE_DEFINIE(TMessageInterne)
KS_CLASSE_DEFINIE(TCommandeEnvoyerMessage)
KS_CLASSE_DEFINIE(TCommandeEnvoiMessage)
KS_CLASSE_DEFINIE(EExceptionMessagerieRefusee)
KS_CLASSE_DEFINIE(TServiceMessagerieInterne)
KS_CLASSE_DEFINIE(TMessagerieInterne)

}  // namespace ks
