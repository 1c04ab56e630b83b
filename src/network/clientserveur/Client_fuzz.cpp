// Fuzz target of the client objects' receipt of what a server pushes: orders
// and answers to a data client (with its base updates locked and unlocked)
// and to a controller client linked to a data server with one client known
// to the controller as 77. The bytes are a list of records [choice, length
// (2 bytes), bytes]: bit 0 picks the client; bits 1-2 the action (0 an
// order, 1 an answer, 2 lock the base updates, 3 unlock them, bit 3 then
// saying whether to replay); bits 3-5 the name the header gives; bits 6-7
// the recipients (this client, 77, every connection, every logged one but
// 77). Checks after each record: nothing held outside a lock, nothing left
// pending, the data server's client still connected and the server active.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/Fuzz.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/testing/SocketEvenementsEssai.h"

namespace {

using namespace ks;

// Implementing ICommandeModification makes this a change of the base: the data client holds such
// an order while base updates are locked, whereas a plain command runs at once.
class TNotificationFuzzClient : public TCommandeReseau, public virtual ICommandeModification {
  KS_CLASSE(TNotificationFuzzClient, TCommandeReseau)
  KS_INTERFACES(ICommandeModification)
 public:
  explicit TNotificationFuzzClient(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  // AResultat is cleared before the throw, so no result is left even on failure. Valeur is read
  // from the input, so a negative one makes execution raise, including during the replay of held
  // orders.
  void Traiter(Ptr<IResultat>& AResultat) override {
    AResultat = nullptr;
    if (Valeur < 0) throw Exception(QStringLiteral("TNotificationFuzzClient"));
  }
  // Writes the base fields first, then Valeur; DeserialiserRequete has to read in this same order
  // or Valeur would be taken from the wrong bytes.
  void SerialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::SerialiserRequete(AFormateur);
    AFormateur->EcrireInteger(Valeur);
  }
  void DeserialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::DeserialiserRequete(AFormateur);
    AFormateur->LireInteger(Valeur);
  }
  int32_t Valeur = 0;
};

// Makes a subclass that opens the two receipt entry points of its base, so an order or an answer
// can be handed in without a socket or TCP framing. The sender address is left zeroed.
// RecevoirReponse passes a raw pointer into AOctets, which is valid for the duration of the call.
#define KS_CLIENT_FUZZ(Classe_, Base_)                                                                      \
  class Classe_ : public Base_ {                                                                            \
    KS_CLASSE(Classe_, Base_)                                                                               \
   public:                                                                                                  \
    using Base_::Base_;                                                                                     \
    void Recevoir(const TypeInfosEchange& AInfos, const QString& ANom, QByteArray AOctets) {                \
      ExecuterOrdreReseauTcp(sockaddr_in{}, AInfos, TypeChaineCourte128(ANom), 0, 1, AOctets);             \
    }                                                                                                       \
    void RecevoirReponse(const TypeInfosEchange& AInfos, const QString& ANom, const QByteArray& AOctets) {  \
      ReceptionReponseOrdreTcp(AInfos, TypeChaineCourte128(ANom),                                          \
                               reinterpret_cast<const uint8_t*>(AOctets.constData()), uint32_t(AOctets.size())); \
    }                                                                                                       \
  };
KS_CLIENT_FUZZ(TClientDonneesFuzz, TQsClientDonnees)
KS_CLIENT_FUZZ(TClientControleurFuzz, TQsClientControleur)
#undef KS_CLIENT_FUZZ

const char* const NomsClientFuzz[] = {"TNotificationFuzzClient", "TCommandeEssai",   "TRequeteEssai",
                                      "TCommandeEssai",          "TOrdreDeclencherException", "TErreur",
                                      "TOrdreInconnu",           "TNotificationFuzzClient"};

// Runs at the start of each input and again for the seeds, so these declarations must bear being
// repeated in one process.
void DeclarerOrdresClientFuzz() {
  test::DeclarerOrdresEssai();
  test::DeclarerOrdresEssaiChargeables();
  TNotificationFuzzClient::Class().DeclarerMetaInfoClasse();
}

}  // namespace

KS_FUZZ(Client) {
  DeclarerOrdresClientFuzz();
  Ptr<IGestionnaireInterlocuteurs> gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  // Declared after gestionnaire, so it is destroyed before the object it was given.
  test::TExtensionEssai<IGestionnaireInterlocuteurs> gestionnaireRecense(gestionnaire.get());
  Ptr<TClientDonneesFuzz> donnees = Nouveau<TClientDonneesFuzz>();
  Ptr<TClientControleurFuzz> controleur = Nouveau<TClientControleurFuzz>();
  Ptr<IInterlocuteur> partie;
  // The interlocutor is built over the data client and recorded under 1, the same number that
  // Recevoir passes with every order, for both clients.
  CreerInterlocuteurClientUnique(1, donnees.get(), ProtocoleTcp, partie, 0);
  gestionnaire->Recenser({1}, partie.get());
  Ptr<TQsServeurDonnees> serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  serveur->SetUdpVoulu(false);
  serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
  // Port 0 lets the system choose a free port, so runs side by side do not compete for one.
  serveur->SetPortLocalTcp(QStringLiteral("0"));
  TypeContexteActivation contexte;
  serveur->Activer(contexte, true);
  auto socket = std::make_unique<test::TSocketEvenementsScripte>();
  socket->Connecter(0x0100007F, 50000);
  socket->Connexion();
  // Taken before the move below empties the unique_ptr. The pointer owns nothing, so its later
  // uses depend on the server side keeping the socket alive.
  test::TSocketEvenementsScripte* connexion = socket.get();
  // Read before the connection is accepted, while the next number is still the one this client
  // will get.
  const int32_t ident = serveur->ServeurTcp()->IdentConnexionSuivant();
  serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
  controleur->SetLien(serveur.get());
  serveur->SetLien(controleur.get());
  // Gives the client its controller-side ident, so that records addressed to 77 have a real
  // recipient.
  controleur->SurAffectationIdentConnexion(ident, 77);

  size_t position = 0;
  // A record needs its three header bytes; one or two bytes left at the end are ignored.
  while (position + 3 <= Taille) {
    const uint8_t choix = Donnees[position];
    // The length is big-endian and cut to what remains: bytes 1 and 2 announce 258, but with 10
    // bytes left after the header the record gets 10. Position therefore never passes Taille.
    const size_t longueur =
        std::min<size_t>(size_t(Donnees[position + 1]) << 8 | Donnees[position + 2], Taille - position - 3);
    const QByteArray octets = fuzz::Octets(Donnees + position + 3, longueur);
    position += 3 + longueur;
    const bool parControleur = (choix & 1) != 0;
    const int action = (choix >> 1) & 3;
    // Three bits give 0 to 7 and the table has eight entries, so every choice byte yields a valid
    // index.
    const QString nom = QString::fromLatin1(NomsClientFuzz[(choix >> 3) & 7]);
    TypeInfosEchange infos;
    switch (choix >> 6) {
      case 0:
        infos = {int32_t(parControleur ? controleur->GetIdentConnexionDirecte() : 0), TypeGenreEchange::GE_Unique};
        break;
      case 1:
        infos = {77, TypeGenreEchange::GE_Unique};
        break;
      case 2:
        infos = {0, TypeGenreEchange::GE_TousConnectes};
        break;
      default:
        infos = {77, TypeGenreEchange::GE_TousLoguesSauf};
        break;
    }
    // Locking goes through the common base class. Recevoir and RecevoirReponse exist separately in
    // each generated class, hence the branches in the first two actions.
    TQsClient* client = parControleur ? static_cast<TQsClient*>(controleur.get()) : donnees.get();
    connexion->Sortant.clear();
    switch (action) {
      case 0:
        if (parControleur)
          controleur->Recevoir(infos, nom, octets);
        else
          donnees->Recevoir(infos, nom, octets);
        break;
      case 1:
        if (parControleur)
          controleur->RecevoirReponse(infos, nom, octets);
        else
          donnees->RecevoirReponse(infos, nom, octets);
        break;
      case 2:
        client->ClientTcp()->VerrouillerMaJBase();
        break;
      default:
        // Choice 14 unlocks with replay and 6 without. The input sets the order of records, so an
        // unlock may come with no lock before it.
        client->ClientTcp()->DeverrouillerMaJBase((choix & 8) != 0);
        KS_FUZZ_VERIFIER(donnees->NombreCommandesDifferees() == 0 || donnees->ClientTcp()->GetMaJBaseVerrouillee());
        break;
    }
    // Held orders are allowed only under a lock. An input may end while still locked, so the data
    // client can be freed with orders held.
    KS_FUZZ_VERIFIER(donnees->ClientTcp()->GetMaJBaseVerrouillee() || donnees->NombreCommandesDifferees() == 0);
    // This target sends no order of its own, so a received answer has nothing to match and must
    // not create an entry.
    KS_FUZZ_VERIFIER(donnees->NombreOrdresEnAttente() == 0 && controleur->NombreOrdresEnAttente() == 0);
    KS_FUZZ_VERIFIER(connexion->Ouvert());
    KS_FUZZ_VERIFIER(serveur->TcpActif());
  }
  // The link is undone on both sides before either object is freed, so neither still points to the
  // other.
  controleur->SetLien(nullptr);
  serveur->SetLien(nullptr);
  // The manager's entry and the local reference go before the data client, over which the
  // interlocutor was built.
  gestionnaire->Vider();
  partie = nullptr;
  donnees->Free();
  controleur->Free();
  serveur->Free();
}

KS_FUZZ_GRAINES(Client) {
  DeclarerOrdresClientFuzz();
  auto enregistrement = [](uint8_t AChoix, const QByteArray& AOctets) {
    // Starting from a QByteArray makes each + append a byte; adding the chars directly would sum
    // them as integers. Two length bytes limit a record to 65535 bytes.
    return QByteArray(1, char(AChoix)) + char(AOctets.size() >> 8) + char(AOctets.size() & 0xFF) + AOctets;
  };
  Detenu<TNotificationFuzzClient> notification = NouveauDetenu<TNotificationFuzzClient>(false);
  notification->Valeur = 3;
  const QByteArray octetsNotification = EcrireOrdreRequete(notification.get());
  // The same object is reused: the first bytes were already written with 3, and -1 now gives an
  // order that raises when run.
  notification->Valeur = -1;
  const QByteArray octetsEchec = EcrireOrdreRequete(notification.get());
  Detenu<test::TCommandeEssai> commande = NouveauDetenu<test::TCommandeEssai>(false);
  Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(false);
  // Data client: lock, two notifications (one fails), a command, unlock with replay.
  Graines.append(enregistrement(2 << 1, {}) + enregistrement(0, octetsNotification) + enregistrement(0, octetsEchec) +
                 enregistrement(1 << 3, EcrireOrdreRequete(commande.get())) + enregistrement((3 << 1) | 8, {}));
  // Controller client: to 77, to everyone, an answer for 77, a request for itself.
  Graines.append(enregistrement(1 | (1 << 3) | (1 << 6), EcrireOrdreRequete(commande.get())) +
                 enregistrement(1 | (1 << 3) | (2 << 6), EcrireOrdreRequete(commande.get())) +
                 enregistrement(1 | (1 << 1) | (2 << 3) | (1 << 6), EcrireOrdreReponse(requete.get())) +
                 enregistrement(1 | (2 << 3), EcrireOrdreRequete(requete.get())) +
                 enregistrement(1 | (1 << 3) | (3 << 6), EcrireOrdreRequete(commande.get())));
}
