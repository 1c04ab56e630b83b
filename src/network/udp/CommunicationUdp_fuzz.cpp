// Fuzz target of the UDP client and server: any bytes as datagrams from
// varied addresses. The bytes are a list of records [choice, length, bytes]:
// the choice picks the side (client or server), the sender (one of eight
// addresses, one of them this side's own port on the loopback) and what the
// bytes are: the parameters of a presence request, a presence signal, a host
// descriptor, a disconnection, a network order or its answer, or raw
// datagram bytes; a choice of 0xFF is a tick of the activity control.
// Nothing leaves: the datagrams are counted. Checks after each record: each
// table holds at most its bound, its addresses and idents are unique, its
// counters within 0 to 3 and its buffers present; the limiter keeps at most
// 20 events, newest first.
#include <arpa/inet.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

#include "core/testing/Fuzz.h"
#include "network/communication/ClientsIP.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/udp/CommunicationUdp.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace {

using namespace ks;

constexpr int32_t PairsMaxUdpFuzz = 4;
const uint32_t OrdresUdpFuzz[] = {CM_DEMANDER_PRESENCE, CM_SIGNALER_PRESENCE,    CM_ENVOYER_HOST,
                                  CM_DECONNEXION,       CM_ENVOYER_OrdreReseau, CM_REPONDRE_OrdreReseau};
constexpr int NombreOrdresUdpFuzz = int(sizeof OrdresUdpFuzz / sizeof OrdresUdpFuzz[0]);

template <class Base>
class TUdpFuzz : public Base {
 public:
  template <class... A>
  explicit TUdpFuzz(A... AArgs) : Base(AArgs...) {
    Base::SetNombreMaxPairs(PairsMaxUdpFuzz);
  }
  void EnvoyerDatagramme(const sockaddr_in&, const QByteArray&) override { ++Envoyes; }
  int Envoyes = 0;
};

bool TableServeursCoherenteUdpFuzz(const TXiServeurPresent& ATable) {
  if (ATable.Count() > PairsMaxUdpFuzz) return false;
  std::set<int32_t> idents;
  std::set<std::pair<uint32_t, uint16_t>> adresses;
  for (int32_t numero : ATable.RangsParIdent()) {
    TypeServeurIP serveur;
    if (!ATable.Lire(numero, serveur)) return false;
    if (!idents.insert(serveur.IdentConnexion).second ||
        !adresses.insert({serveur.Adresse.sin_addr.s_addr, serveur.Adresse.sin_port}).second)
      return false;
    if (serveur.CompteurActivite < 0 || serveur.CompteurActivite > CompteurActiviteUdp) return false;
    if (!serveur.BuffersCommunication[0] || !serveur.BuffersCommunication[1]) return false;
  }
  return true;
}

bool TableClientsCoherenteUdpFuzz(const TXiClientPresent& ATable) {
  if (ATable.Count() > PairsMaxUdpFuzz) return false;
  std::set<int32_t> idents;
  std::set<std::pair<uint32_t, uint16_t>> adresses;
  for (const TypeClientIP& client : ATable.Parcours()) {
    if (!idents.insert(client.IdentConnexion).second ||
        !adresses.insert({client.Adresse.sin_addr.s_addr, client.Adresse.sin_port}).second)
      return false;
    if (client.CompteurActivite < 0 || client.CompteurActivite > CompteurActiviteUdp) return false;
    if (client.Proto != TypeDefinitionProtocole::UDP || !client.BuffersCommunication[0] ||
        !client.BuffersCommunication[1])
      return false;
  }
  return true;
}

bool LimitationCoherenteUdpFuzz(const TClassLimitationDemandeDePresence& ALimitation) {
  const auto& evenements = ALimitation.Evenements();
  return int32_t(evenements.size()) <= TClassLimitationDemandeDePresence::NombreMaxEvenements &&
         std::adjacent_find(evenements.begin(), evenements.end(), std::less_equal<TDateTime>()) == evenements.end();
}

sockaddr_in EmetteurUdpFuzz(int AQui, uint16_t APortPropre) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  if (AQui == 0) {  // this side's own broadcast
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adresse.sin_port = htons(APortPropre);
  } else {
    adresse.sin_addr.s_addr = htonl(0x0A000000u + uint32_t(AQui));
    adresse.sin_port = htons(uint16_t(40000 + AQui % 3));
  }
  return adresse;
}

}  // namespace

KS_FUZZ(CommunicationUdp) {
  TClassLimitationDemandeDePresence limitation;
  limitation.SetNombreSignalerPresenceParSecondeMaximum(1);
  TUdpFuzz<TCommunicationUdpClient> client(nullptr);
  TUdpFuzz<TCommunicationUdpServeur> serveur(nullptr, &limitation);
  client.SetPortDistant(QStringLiteral("40000"));
  if (!client.Activer(true) || !serveur.Activer(true)) return;
  size_t position = 0;
  while (position + 3 <= Taille) {
    const uint8_t choix = Donnees[position];
    const size_t longueur =
        std::min<size_t>(size_t(Donnees[position + 1]) << 8 | Donnees[position + 2], Taille - position - 3);
    const QByteArray octets = ks::fuzz::Octets(Donnees + position + 3, longueur);
    position += 3 + longueur;
    if (choix == 0xFF) {
      client.ControlerActivite();
      serveur.ControlerActivite();
    } else {
      TCommunicationUdp& cible = (choix & 1) ? static_cast<TCommunicationUdp&>(serveur) : client;
      const sockaddr_in emetteur = EmetteurUdpFuzz((choix >> 1) & 7, cible.GetPortNum());
      const int ordre = choix >> 4;
      const QByteArray datagramme =
          ordre < NombreOrdresUdpFuzz ? test::TrameOrdre(OrdresUdpFuzz[ordre], octets) : octets;
      cible.RecevoirDatagramme(emetteur, reinterpret_cast<const uint8_t*>(datagramme.constData()),
                               datagramme.size());
    }
    KS_FUZZ_VERIFIER(TableServeursCoherenteUdpFuzz(client.TableServeurPresent()));
    KS_FUZZ_VERIFIER(TableClientsCoherenteUdpFuzz(serveur.TableClientPresent()));
    KS_FUZZ_VERIFIER(LimitationCoherenteUdpFuzz(limitation));
  }
  client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  KS_FUZZ_VERIFIER(client.TableServeurPresent().Count() == 0 && serveur.TableClientPresent().Count() == 0);
}

KS_FUZZ_GRAINES(CommunicationUdp) {
  auto enregistrement = [](uint8_t AChoix, const QByteArray& AOctets) {
    return QByteArray(1, char(AChoix)) + char(AOctets.size() >> 8) + char(AOctets.size() & 0xFF) + AOctets;
  };
  TEnvoiHostClient hostClient;
  hostClient.FGenreProcess = TypeGenreProcess::GP_Client;
  hostClient.FHost = QStringLiteral("poste");
  QByteArray descripteurClient;
  hostClient.Serialiser(TypeVersionHostClient::VHC_HostClient, descripteurClient);
  TEnvoiHostServeur hostServeur;
  hostServeur.FPortTCP = 49500;
  hostServeur.FNomFichier = QStringLiteral("Base.kal");
  QByteArray descripteurServeur;
  hostServeur.Serialiser(TypeVersionHostServeur::VHS_HostServeur, descripteurServeur);
  const QByteArray demande(12, '\3');
  const QByteArray ordre = QByteArray(1, '\1') + QByteArray(8, 'o');
  const QByteArray ordreReseau = EnteteEnvoyerOrdreReseau(TypeInfosEchange{1, TypeGenreEchange::GE_Unique},
                                                          QStringLiteral("TOrdreX"), 1, 0, uint32_t(ordre.size())) +
                                 ordre;
  // Choice = order * 16 + sender * 2 + side (1: server).
  Graines.append(enregistrement(0 * 16 + 2 * 2 + 1, demande) + enregistrement(2 * 16 + 2 * 2 + 1, descripteurClient) +
                 enregistrement(1 * 16 + 3 * 2 + 0, QByteArray()) +
                 enregistrement(2 * 16 + 3 * 2 + 0, descripteurServeur) + enregistrement(0xFF, QByteArray()) +
                 enregistrement(4 * 16 + 4 * 2 + 1, ordreReseau) + enregistrement(0 * 16 + 0 * 2 + 1, demande));
  QByteArray rafale;
  for (int qui = 1; qui < 8; ++qui) rafale += enregistrement(uint8_t(0 * 16 + qui * 2 + 1), demande);
  for (int tick = 0; tick < 5; ++tick) rafale += enregistrement(0xFF, QByteArray());
  rafale += enregistrement(3 * 16 + 5 * 2 + 1, QByteArray(16, '\0')) + enregistrement(0xF0, QByteArray(30, 'x'));
  Graines.append(rafale);
}
