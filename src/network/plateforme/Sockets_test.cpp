#include "network/plateforme/Sockets.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace ks {
namespace {

bool EnvoieSansDelaiEssai(int ADescripteur) {
  int valeur = 0;
  socklen_t taille = sizeof valeur;
  return ::getsockopt(ADescripteur, IPPROTO_TCP, TCP_NODELAY, &valeur, &taille) == 0 && valeur != 0;
}

// Both ends of a connection send at once: with Nagle's algorithm the tail
// of a request or an answer would wait for the peer's delayed acknowledgement.
TEST(SocketsTcp, LesDeuxBoutsDUneConnexionEnvoientSansDelai) {
  TSocketPosix ecouteur = TSocketPosix::EcouterTcp(htonl(INADDR_LOOPBACK), 0);
  ASSERT_TRUE(ecouteur.EstOuvert());
  TSocketPosix client = TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), ecouteur.PortLocal());
  ASSERT_TRUE(client.EstOuvert());
  TSocketPosix serveur = ecouteur.Accepter();
  ASSERT_TRUE(serveur.EstOuvert());
  EXPECT_TRUE(EnvoieSansDelaiEssai(client.Descripteur()));
  EXPECT_TRUE(EnvoieSansDelaiEssai(serveur.Descripteur()));
}

}  // namespace
}  // namespace ks
