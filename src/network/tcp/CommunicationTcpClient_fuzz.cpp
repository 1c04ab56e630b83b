// Fuzz target of the TCP client's handlers, through its frame reader and a
// scripted socket. The bytes are a list of records [choice, length, bytes]:
// the choice names one of the orders the client handles (idents, long
// processing answers and changes, request starts and ends, host descriptors,
// disconnections), the bytes are its parameters, whatever their size; a
// choice above the list sends the bytes as they are, as frame bytes. Each
// record arrives on its own. Checks: a frame or an order that the client
// refuses (reported) leaves its idents as they were; the client, deactivated
// by a refusal, comes back with a new connection and goes on. The sanitizers
// watch the reads of the parameters.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/testing/Fuzz.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"

namespace {

using namespace ks;

const uint32_t OrdresClientTcpFuzz[] = {CM_ENVOYER_IDENT_CONNEXION, CM_DEBUT_REQUETE,  CM_FIN_REQUETE,
                                        CM_REPONDRE_TRAITEMENT_LONG, CM_TRAITEMENT_LONG_MODIFIE, CM_ENVOYER_HOST,
                                        CM_DECONNEXION,              0};
constexpr int NombreOrdresClientTcpFuzz = int(sizeof OrdresClientTcpFuzz / sizeof OrdresClientTcpFuzz[0]);

class TClientTcpFuzz : public TCommunicationTcpClient {
 public:
  TClientTcpFuzz() : TCommunicationTcpClient(nullptr) {
    FabriqueSocket = [this] {
      auto socket = std::make_unique<test::TSocketEvenementsScripte>();
      Socket = socket.get();
      return socket;
    };
    SetAdresseDistant(QStringLiteral("127.0.0.1"));
    SetPortDistant(QStringLiteral("5000"));
    SurMauvaisFormatEchangeDonnees = [this](const sockaddr_in&, const QString&, const QString&) { ++Rapports; };
  }
  void Reconnecter() {
    Activer(true);
    Socket->Connexion();
  }
  test::TSocketEvenementsScripte* Socket = nullptr;
  int Rapports = 0;
};

struct TIdentsClientTcpFuzz {
  uint32_t Directe, ServeurDonnees, Controleur;
  bool operator==(const TIdentsClientTcpFuzz&) const = default;
};

TIdentsClientTcpFuzz IdentsClientTcpFuzz(const TCommunicationTcpClient& AClient) {
  return {AClient.IdentConnexionDirecte(), AClient.IdentConnexionServeurDonnees(), AClient.IdentConnexionControleur()};
}

}  // namespace

KS_FUZZ(CommunicationTcpClient) {
  TClientTcpFuzz client;
  client.Reconnecter();
  size_t position = 0;
  while (position + 3 <= Taille) {
    const uint8_t choix = Donnees[position];
    const size_t longueur =
        std::min<size_t>(size_t(Donnees[position + 1]) << 8 | Donnees[position + 2], Taille - position - 3);
    const QByteArray octets = ks::fuzz::Octets(Donnees + position + 3, longueur);
    position += 3 + longueur;
    const QByteArray trame =
        choix < NombreOrdresClientTcpFuzz * 16
            ? test::TrameOrdre(OrdresClientTcpFuzz[choix % NombreOrdresClientTcpFuzz], octets, int32_t(choix))
            : octets;
    const TIdentsClientTcpFuzz avant = IdentsClientTcpFuzz(client);
    const int rapports = client.Rapports;
    client.Socket->Arrivee(trame);
    if (client.Rapports != rapports) KS_FUZZ_VERIFIER(IdentsClientTcpFuzz(client) == avant);
    KS_FUZZ_VERIFIER(client.Rapports == rapports || !client.Actif());
    if (!client.Actif() || !client.Connecte()) client.Reconnecter();
  }
}

KS_FUZZ_GRAINES(CommunicationTcpClient) {
  auto enregistrement = [](uint8_t AChoix, const QByteArray& AOctets) {
    return QByteArray(1, char(AChoix)) + char(AOctets.size() >> 8) + char(AOctets.size() & 0xFF) + AOctets;
  };
  const int32_t idents[4] = {0, 12, 5, 9};
  TypeParamDeconnexion deconnexion;
  deconnexion.Cause = TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee;
  TypeParamTraitementLong modifie;
  modifie.aActiver = 1;
  Graines.append(enregistrement(0, QByteArray(reinterpret_cast<const char*>(idents), 16)) +
                 enregistrement(1, QByteArray("\x07\0\0\0", 4)) + enregistrement(2, QByteArray("\x07\0\0\0", 4)) +
                 enregistrement(4, OctetsParametres(modifie)) + enregistrement(6, OctetsParametres(deconnexion)));
  Graines.append(enregistrement(0, QByteArray(reinterpret_cast<const char*>(idents), 8)) +
                 enregistrement(0xFF, test::TrameOrdre(CM_FIN_REQUETE, QByteArray(2, '\1'))) +
                 enregistrement(3, QByteArray(4, '\1')) + enregistrement(5, QByteArray(60, 'h')));
}
