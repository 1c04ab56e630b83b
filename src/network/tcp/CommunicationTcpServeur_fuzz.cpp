// Fuzz target of the TCP server's handlers, through its frame reader on
// scripted connections. The bytes are a list of records [choice, length,
// bytes]: the choice picks the connection (one of three; the first is logged
// as a relay, the second as a client whose reception side is enciphered, so
// that its clear orders are refused and answered) and the order (host descriptors, ident
// requests, long processing, network orders, disconnections, heartbeats),
// the bytes are its parameters whatever their size, sent in the name of an
// ident the choice also picks; a choice above the list sends the bytes as
// they are, as frame bytes. A closed connection is replaced by a new one.
// Checks after each record: the connected-client table is consistent (idents
// unique and below the next ident, every relayed row's relay present and
// direct, every direct row's socket open, at most the relay limit per relay).
// The sanitizers watch the reads of the parameters.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

#include "core/testing/Fuzz.h"
#include "network/communication/ClientsIP.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"

namespace {

using namespace ks;

const uint32_t OrdresServeurTcpFuzz[] = {CM_ENVOYER_HOST, CM_DEMANDER_IDENT_CONNEXION, CM_ENVOYER_TRAITEMENT_LONG,
                                         CM_ENVOYER_OrdreReseau, CM_DECONNEXION, 0};
constexpr int NombreOrdresServeurTcpFuzz = int(sizeof OrdresServeurTcpFuzz / sizeof OrdresServeurTcpFuzz[0]);
constexpr int32_t RelayesMaxServeurTcpFuzz = 4;

class TServeurTcpFuzz : public TCommunicationTcpServeur {
 public:
  TServeurTcpFuzz() : TCommunicationTcpServeur(nullptr) {
    SetAdresseLocal(QStringLiteral("127.0.0.1"));
    SetPortLocal(QStringLiteral("0"));
    SetNombreMaxRelayes(RelayesMaxServeurTcpFuzz);
    SurTraitementOrdreReseauAutorise = [](int32_t, const QString&, int32_t, int32_t) { return true; };
  }
  test::TSocketEvenementsScripte* Connecter() {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(0x0100007F, 50000);
    socket->Connexion();
    test::TSocketEvenementsScripte* brut = socket.get();
    AccepterConnexion(std::move(socket));
    return brut;
  }
  void Loguer(int32_t AIdent, TypeGenreProcess AGenre) {
    int32_t numero = 0;
    TypeClientIP client;
    if (!TrouverClientConnecteDIdent(AIdent, numero, client)) return;
    client.Statut = TypeStatutConnexion::AutoriseModif;
    client.GenreClient = AGenre;
    ModifierClientConnecteAvecNotifications(numero, client, false);
  }
};

bool TableCoherenteServeurTcpFuzz(const TServeurTcpFuzz& AServeur) {
  const TXiClientConnecte* table = AServeur.TableClientConnecte();
  if (!table) return true;
  std::set<int32_t> idents;
  for (const TypeClientIP& client : table->Parcours()) {
    if (client.IdentConnexion <= 0 || client.IdentConnexion >= AServeur.IdentConnexionSuivant()) return false;
    if (!idents.insert(client.IdentConnexion).second) return false;
  }
  for (const TypeClientIP& client : table->Parcours()) {
    if (client.IdentConnexion == client.IdentConnexionParent) {
      auto* socket = static_cast<test::TSocketEvenementsScripte*>(client.SocketClient);
      if (!socket || !socket->Ouvert()) return false;
      if (int32_t(table->ListerRelayes(client.IdentConnexion).size()) > RelayesMaxServeurTcpFuzz) return false;
      continue;
    }
    int32_t numero = 0;
    TypeClientIP relais;
    if (client.SocketClient || !AServeur.TrouverClientConnecteDIdent(client.IdentConnexionParent, numero, relais) ||
        relais.IdentConnexion != relais.IdentConnexionParent)
      return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(CommunicationTcpServeur) {
  TServeurTcpFuzz serveur;
  if (!serveur.Activer(true)) return;
  test::TSocketEvenementsScripte* connexions[3];
  int32_t idents[3];
  for (int i = 0; i < 3; ++i) {
    connexions[i] = serveur.Connecter();
    idents[i] = serveur.IdentConnexionSuivant() - 1;
  }
  serveur.Loguer(idents[0], TypeGenreProcess::GP_Relais);
  serveur.Loguer(idents[1], TypeGenreProcess::GP_Client);
  TypeInfosFluxDonnees chiffre;
  chiffre.Format[TypeInfosFluxDonnees::Reception].Genre = TypeGenreFormatDonnees::GFD_Cryptees;
  chiffre.Format[TypeInfosFluxDonnees::Reception].Cle = QStringLiteral("cle");
  serveur.SetInfosFlux(connexions[1], chiffre);
  size_t position = 0;
  while (position + 3 <= Taille) {
    const uint8_t choix = Donnees[position];
    const size_t longueur =
        std::min<size_t>(size_t(Donnees[position + 1]) << 8 | Donnees[position + 2], Taille - position - 3);
    const QByteArray octets = ks::fuzz::Octets(Donnees + position + 3, longueur);
    position += 3 + longueur;
    const int qui = choix % 3;
    // The name it speaks in: its own, 0, the next connection's, or a relayed one.
    const int32_t nom = (choix >> 6) == 0   ? idents[qui]
                        : (choix >> 6) == 1 ? 0
                        : (choix >> 6) == 2 ? idents[(qui + 1) % 3]
                                            : serveur.IdentConnexionSuivant() - 1;
    const int ordre = (choix / 3) % 16;
    const QByteArray trame =
        ordre < NombreOrdresServeurTcpFuzz ? test::TrameOrdre(OrdresServeurTcpFuzz[ordre], octets, nom) : octets;
    connexions[qui]->Arrivee(trame);
    KS_FUZZ_VERIFIER(TableCoherenteServeurTcpFuzz(serveur));
    if (!connexions[qui]->Ouvert()) {
      connexions[qui] = serveur.Connecter();
      idents[qui] = serveur.IdentConnexionSuivant() - 1;
    }
  }
  serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
  KS_FUZZ_VERIFIER(serveur.TableClientConnecte() == nullptr);
}

KS_FUZZ_GRAINES(CommunicationTcpServeur) {
  auto enregistrement = [](uint8_t AChoix, const QByteArray& AOctets) {
    return QByteArray(1, char(AChoix)) + char(AOctets.size() >> 8) + char(AOctets.size() & 0xFF) + AOctets;
  };
  TEnvoiHostClient host;
  host.FGenreProcess = TypeGenreProcess::GP_Client;
  host.FHost = QStringLiteral("poste");
  QByteArray descripteur;
  host.Serialiser(TypeVersionHostClient::VHC_HostClient, descripteur);
  TypeParamDemanderIdentConnexion demande;
  demande.aIdentLocal = 3;
  TypeParamTraitementLong traitement;
  traitement.aActiver = 1;
  const QByteArray ordre = QByteArray(1, '\1') + QByteArray(8, 'o');
  const QByteArray ordreReseau =
      EnteteEnvoyerOrdreReseau(TypeInfosEchange{1, TypeGenreEchange::GE_Unique}, QStringLiteral("TOrdreX"), 1, 0,
                               uint32_t(ordre.size())) +
      ordre;
  // Choice = order * 3 + connection, plus 64 times the name's kind.
  Graines.append(enregistrement(0 * 3 + 1, descripteur) + enregistrement(1 * 3 + 0, OctetsParametres(demande)) +
                 enregistrement(1 * 3 + 0, OctetsParametres(demande, 4)) +
                 enregistrement(2 * 3 + 0 + 192, OctetsParametres(traitement)) +
                 enregistrement(2 * 3 + 1, OctetsParametres(traitement)) + enregistrement(3 * 3 + 1, ordreReseau));
  Graines.append(enregistrement(1 * 3 + 2, OctetsParametres(demande)) + enregistrement(3 * 3 + 2, ordreReseau) +
                 enregistrement(2 * 3 + 2 + 128, OctetsParametres(traitement)) +
                 enregistrement(4 * 3 + 0, QByteArray(16, '\4')) + enregistrement(0xFF, QByteArray(12, 'x')));
}
