// Fuzz target of the server object's receipt of network orders, through its
// TCP server on scripted connections (one logged in, one not). The bytes are
// a list of records [choice, length (2 bytes), bytes]: the choice picks the
// connection, the name the header gives (the orders a client may send, some
// that it may not, an unknown one) and the party (the diffusion party 1, the
// controller's 8, an unknown one); the bytes are the order's bytes. Checks
// after each record: at most one answer, both connections still open, the
// server still active, the connected-user holder back to its state.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/testing/Fuzz.h"
#include "database/services/GestionProxies.h"
#include "network/clientserveur/OrdresChargementBase.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"

namespace {

using namespace ks;

// Feeds records to a real server object and checks its state after each one. Each run builds its
// own server, registers the parties 1 and 8 and accepts two scripted connections, of which only
// the first is given a login. The loop then cuts the input into records and hands each one to a
// socket as a complete frame. The server's reply is read back from that socket's outgoing bytes,
// so everything runs without a network peer. A second entry point writes seed inputs in the same
// record format.
const char* const NomsServeurFuzz[] = {"TOrdreInvocationService",
                                       "TOrdreEssaiChargeable",
                                       "TRequeteEssai",
                                       "TCommandeModificationChargementBase",
                                       "TCommandeSignalerDechargementBase",
                                       "TOrdreDeclencherException",
                                       "TErreur",
                                       "TOrdreInconnu"};
constexpr int NombreNomsServeurFuzz = int(sizeof NomsServeurFuzz / sizeof NomsServeurFuzz[0]);
// Records select names and parties by position, and the seeds below rely on those positions:
// reordering either table changes what existing inputs mean.
const int32_t PartiesServeurFuzz[] = {1, 8, 5};

// Counts only the answers. Other orders the server writes around a request, such as its begin and
// end, are left out.
int NombreReponsesServeurFuzz(const QByteArray& AOctets) {
  int n = 0;
  for (const test::TOrdreLu& ordre : test::OrdresDesTrames(AOctets)) n += ordre.OrdreID == CM_REPONDRE_OrdreReseau;
  return n;
}

}  // namespace

KS_FUZZ(Serveur) {
  test::DeclarerOrdresEssai();
  test::DeclarerOrdresEssaiChargeables();
  Ptr<IGestionnaireInterlocuteurs> gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> gestionnaireRecense(gestionnaire.get());
  Ptr<test::TUtilisateurConnecteEssai> utilisateur = Nouveau<test::TUtilisateurConnecteEssai>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> utilisateurRecense(utilisateur.get());
  utilisateur->Etat.IdentUtilisateur = 41;
  // Copy taken before any order runs; the last check of the loop compares the holder with it.
  const TypeContexteUtilisateurConnecte etatInitial = utilisateur->Etat;
  Ptr<TQsServeurDonnees> serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  test::TExtensionEssai<IServeur> serveurRecense(static_cast<IServeur*>(serveur.get()));
  serveur->SetUdpVoulu(false);
  serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
  // Port 0 lets the system pick a free port, so runs side by side do not collide.
  serveur->SetPortLocalTcp(QStringLiteral("0"));
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  // The service goes into the list here, before the list is moved into the diffusion party.
  Nouveau<TServiceGestionProxies>(liste.get(), nullptr);
  Ptr<IInterlocuteur> diffusion;
  CreerInterlocuteurDiffusionTcp(1, static_cast<ICommuniquantReseau*>(serveur.get()), std::move(liste), diffusion,
                                 std::make_unique<TGestionnaireInvocateursMultiplesCS>());
  gestionnaire->Recenser({1}, diffusion.get());
  // Built with an empty set of communicators and no controller link on the server, so an order for
  // party 8 has nowhere to go on to.
  Ptr<IInterlocuteur> controleur = Nouveau<TInterlocuteurServeur>(8, 0, -1, std::span<ICommuniquantReseau* const>());
  gestionnaire->Recenser({8}, controleur.get());
  TypeContexteActivation contexte;
  serveur->Activer(contexte, true);
  test::TSocketEvenementsScripte* connexions[2];
  int32_t idents[2];
  for (int i = 0; i < 2; ++i) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(0x0100007F, 50000);
    socket->Connexion();
    // The raw pointer is kept because the socket itself is moved into the server, which owns it
    // from then on.
    connexions[i] = socket.get();
    // Read before the acceptance: it is the ident that the next accepted connection receives.
    idents[i] = serveur->ServeurTcp()->IdentConnexionSuivant();
    serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
  }
  int32_t numero = 0;
  TypeClientIP client;
  if (serveur->ServeurTcp()->TrouverClientConnecteDIdent(idents[0], numero, client)) {
    // This changes a local value; the login takes effect through ModifierClientConnecte.
    client.Statut = TypeStatutConnexion::AutoriseModif;
    serveur->ModifierClientConnecte(numero, client, false);
  }
  size_t position = 0;
  // A record needs its 3 header bytes; a shorter tail is ignored.
  while (position + 3 <= Taille) {
    const uint8_t choix = Donnees[position];
    // High byte first, cut to what remains: 01 F4 announces 500 bytes, but with 20 left the order
    // gets 20. Zero is valid and gives an empty order. The loop condition keeps the subtraction
    // from wrapping.
    const size_t longueur =
        std::min<size_t>(size_t(Donnees[position + 1]) << 8 | Donnees[position + 2], Taille - position - 3);
    const QByteArray octets = fuzz::Octets(Donnees + position + 3, longueur);
    position += 3 + longueur;
    // Example: choice 46 gives connection 0, name 23 % 8 = 7 (TOrdreInconnu) and party index 1,
    // that is 8.
    const int qui = choix & 1;
    const QString nom = QString::fromLatin1(NomsServeurFuzz[(choix >> 1) % NombreNomsServeurFuzz]);
    const int32_t partie = PartiesServeurFuzz[(choix >> 5) % 3];
    // Forgets earlier output, so the count below covers this record alone.
    connexions[qui]->Sortant.clear();
    // The header's size is the real size of the bytes and the ident is the connection's own: the
    // input varies the order, not the framing.
    connexions[qui]->Arrivee(test::TrameOrdre(
        CM_ENVOYER_OrdreReseau,
        EnteteEnvoyerOrdreReseau(TypeInfosEchange{idents[qui], TypeGenreEchange::GE_Unique}, nom, 0, partie,
                                 uint32_t(octets.size())) +
            octets,
        idents[qui]));
    // Zero is accepted too, since a command expects no answer.
    KS_FUZZ_VERIFIER(NombreReponsesServeurFuzz(connexions[qui]->Sortant) <= 1);
    // Both are checked, as an order from one connection must not close the other.
    KS_FUZZ_VERIFIER(connexions[0]->Ouvert() && connexions[1]->Ouvert());
    KS_FUZZ_VERIFIER(serveur->TcpActif());
    KS_FUZZ_VERIFIER(utilisateur->Etat == etatInitial);
  }
  // The manager drops its parties while the server that the diffusion party was built with still
  // exists.
  gestionnaire->Vider();
  serveur->Free();
}

KS_FUZZ_GRAINES(Serveur) {
  test::DeclarerOrdresEssai();
  test::DeclarerOrdresEssaiChargeables();
  // Writes the header the loop reads. The length has 16 bits, so an order must stay under 65536
  // bytes to be read back whole.
  auto enregistrement = [](uint8_t AChoix, const QByteArray& AOctets) {
    return QByteArray(1, char(AChoix)) + char(AOctets.size() >> 8) + char(AOctets.size() & 0xFF) + AOctets;
  };
  // Choice: bit 0 the connection (0 logged), bits 1-4 the name, bits 5-6 the party.
  Detenu<test::TOrdreEssaiChargeable> chargeable = NouveauDetenu<test::TOrdreEssaiChargeable>(false);
  Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(false);
  requete->Texte = QStringLiteral("exception");
  Detenu<TCommandeModificationChargementBase> changement = NouveauDetenu<TCommandeModificationChargementBase>(false);
  changement->FIdentConnexion = 2;
  changement->FGenreBase = TypeGenreBaseDemandee::GBD_BasePubliee;
  Detenu<TCommandeSignalerDechargementBase> dechargement = NouveauDetenu<TCommandeSignalerDechargementBase>(false);
  const QByteArray appel = test::OctetsAppelRecupererProxies();
  // First seed: the logged connection sends to party 1, each name matching the class in its bytes.
  Graines.append(enregistrement(0 << 1, appel) + enregistrement(1 << 1, EcrireOrdreRequete(chargeable.get())) +
                 enregistrement(2 << 1, EcrireOrdreRequete(requete.get())) +
                 enregistrement(3 << 1, EcrireOrdreRequete(changement.get())) +
                 enregistrement(4 << 1, EcrireOrdreRequete(dechargement.get())));
  // Second seed: a call and an order without a login, an order for party 8, an unknown name over
  // readable bytes, and bytes naming a class that is no order.
  Graines.append(enregistrement(1 | (0 << 1), appel) + enregistrement(1 | (1 << 1), EcrireOrdreRequete(chargeable.get())) +
                 enregistrement((1 << 1) | (1 << 5), EcrireOrdreRequete(chargeable.get())) +
                 enregistrement(7 << 1, EcrireOrdreRequete(chargeable.get())) +
                 enregistrement(6 << 1, test::BooleenFil(true) + test::ChaineFil(QStringLiteral("TErreur"))));
}
