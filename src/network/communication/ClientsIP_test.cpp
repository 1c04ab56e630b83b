#include "network/communication/ClientsIP.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/objects/Exception.h"
#include "network/transport/BufferDynamique.h"

namespace ks {
namespace {

sockaddr_in AdresseClientsIPTest(uint32_t AIp, uint16_t APort) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(APort);
  adresse.sin_addr.s_addr = htonl(AIp);
  return adresse;
}

TypeClientIP ClientClientsIPTest(int32_t AIdent, int32_t AParent, const sockaddr_in& AAdresse = {}) {
  TypeClientIP client;
  client.IdentConnexion = AIdent;
  client.IdentConnexionParent = AParent;
  client.Adresse = AAdresse;
  return client;
}

TEST(ClientsConnectes, IdentUniqueEtLignesStables) {
  TXiClientConnecte table;
  EXPECT_EQ(table.Ajouter(ClientClientsIPTest(5, 5)), 1);
  EXPECT_EQ(table.Ajouter(ClientClientsIPTest(6, 6)), 2);
  EXPECT_THROW(table.Ajouter(ClientClientsIPTest(5, 5)), EListError);
  EXPECT_EQ(table.Count(), 2);
  // A store may not take another row's ident either.
  TypeClientIP copie;
  ASSERT_TRUE(table.Lire(2, copie));
  copie.IdentConnexion = 5;
  EXPECT_THROW(table.Ecrire(2, copie), EListError);
  ASSERT_TRUE(table.Lire(2, copie));
  EXPECT_EQ(copie.IdentConnexion, 6);
  // Deleting row 1 leaves a hole the next addition takes; row 2 keeps its number.
  EXPECT_TRUE(table.Supprimer(1));
  EXPECT_FALSE(table.Lire(1, copie));
  EXPECT_EQ(table.TrouverParIdent(6), 2);
  EXPECT_EQ(table.Ajouter(ClientClientsIPTest(7, 7)), 1);
  EXPECT_FALSE(table.Supprimer(9));
  std::vector<int32_t> idents;
  for (const TypeClientIP& client : table.Parcours()) idents.push_back(client.IdentConnexion);
  EXPECT_EQ(idents, (std::vector<int32_t>{7, 6}));
}

TEST(ClientsConnectes, RelayesEtAdressesPartagees) {
  TXiClientConnecte table;
  const sockaddr_in annoncee = AdresseClientsIPTest(0x0A000001, 1234);
  table.Ajouter(ClientClientsIPTest(5, 5, AdresseClientsIPTest(0x0A000009, 50000)));
  table.Ajouter(ClientClientsIPTest(11, 5, annoncee));
  table.Ajouter(ClientClientsIPTest(9, 5, annoncee));  // relayed connections announced with one address
  const std::vector<int32_t> relayes = table.ListerRelayes(5);
  ASSERT_EQ(relayes.size(), 2u);
  TypeClientIP client;
  table.Lire(relayes[0], client);
  EXPECT_EQ(client.IdentConnexion, 9);  // by ident
  table.Lire(relayes[1], client);
  EXPECT_EQ(client.IdentConnexion, 11);
  EXPECT_TRUE(table.ListerRelayes(9).empty());
  // Both kept; a search by address finds one of them.
  EXPECT_EQ(table.Count(), 3);
  TypeClientIP trouve;
  const int32_t rang = table.TrouverParAdresse(annoncee, &trouve);
  EXPECT_NE(rang, 0);
  EXPECT_TRUE(trouve.IdentConnexion == 9 || trouve.IdentConnexion == 11);
  EXPECT_EQ(table.TrouverParAdresse(AdresseClientsIPTest(0x0A000001, 1235)), 0);
}

TEST(ClientsConnectes, RecherchesParSocketServeurEtUtilisateur) {
  TXiClientConnecte table;
  auto* socket = reinterpret_cast<TCustomSocketFlux*>(0x1000);
  TypeClientIP a = ClientClientsIPTest(8, 8);
  a.SocketClient = socket;
  a.IdentConnexionServeur = 40;
  a.GenreUtilisateur = 2;
  a.IdentUtilisateur = 17;
  TypeClientIP b = ClientClientsIPTest(3, 8);
  b.SocketClient = socket;
  b.GenreUtilisateur = 2;
  b.IdentUtilisateur = 17;
  table.Ajouter(a);
  table.Ajouter(b);
  TypeClientIP trouve;
  EXPECT_EQ(table.TrouverParSocket(socket, &trouve), 2);  // the smallest ident of that socket
  EXPECT_EQ(trouve.IdentConnexion, 3);
  EXPECT_EQ(table.TrouverParIdentServeur(40), 1);
  EXPECT_EQ(table.TrouverParIdentServeur(41), 0);
  EXPECT_EQ(table.LignesUtilisateur(2, 17), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(table.LignesUtilisateur(2, 18).empty());
}

// The lookups by ident and by socket go through an index made again after
// the table's changes: after each change below, they give what a walk of the
// rows gives (the socket's row of smallest ident).
TEST(ClientsConnectes, LesRecherchesParIdentEtSocketSuiventLesChangements) {
  TXiClientConnecte table;
  auto* s1 = reinterpret_cast<TCustomSocketFlux*>(0x1000);
  auto* s2 = reinterpret_cast<TCustomSocketFlux*>(0x2000);
  const std::vector<TCustomSocketFlux*> sockets{s1, s2, nullptr};
  auto verifier = [&](const char* AEtape) {
    SCOPED_TRACE(AEtape);
    for (int32_t ident = 0; ident <= 12; ++ident) {
      int32_t attendu = 0;
      for (TParcoursClientsIP p = table.Parcours(); p.MoveNext();)
        if (p.Current().IdentConnexion == ident) attendu = p.Numero();
      TypeClientIP copie;
      EXPECT_EQ(table.TrouverParIdent(ident, &copie), attendu) << ident;
      if (attendu) EXPECT_EQ(copie.IdentConnexion, ident);
    }
    for (TCustomSocketFlux* socket : sockets) {
      int32_t attendu = 0;
      int32_t plusPetit = 0;
      for (TParcoursClientsIP p = table.Parcours(); p.MoveNext();)
        if (p.Current().SocketClient == socket && (!attendu || p.Current().IdentConnexion < plusPetit)) {
          attendu = p.Numero();
          plusPetit = p.Current().IdentConnexion;
        }
      EXPECT_EQ(table.TrouverParSocket(socket), attendu) << socket;
    }
  };
  auto client = [](int32_t AIdent, TCustomSocketFlux* ASocket) {
    TypeClientIP c = ClientClientsIPTest(AIdent, AIdent);
    c.SocketClient = ASocket;
    return c;
  };
  verifier("empty");
  table.Ajouter(client(8, s1));
  verifier("one row");
  table.Ajouter(client(5, s1));  // relayed over the same socket, a smaller ident
  table.Ajouter(client(9, s2));
  verifier("three rows");
  TypeClientIP ligne;
  ASSERT_TRUE(table.Lire(2, ligne));
  ligne.SocketClient = nullptr;  // its socket closed
  table.Ecrire(2, ligne);
  verifier("socket written");
  ligne.IdentConnexion = 4;
  table.Ecrire(2, ligne);
  verifier("ident written");
  ligne.IdentConnexion = 9;  // another row's: refused, nothing changes
  EXPECT_THROW(table.Ecrire(2, ligne), EListError);
  verifier("write refused");
  ligne.IdentConnexion = 4;
  ligne.Statut = TypeStatutConnexion::AutoriseConsult;  // neither ident nor socket
  const uint64_t generation = table.GenerationIdentsEtSockets();
  table.Ecrire(2, ligne);
  table.DefinirCompteurActivite(1, 3);
  EXPECT_EQ(table.GenerationIdentsEtSockets(), generation);
  verifier("other fields");
  table.Supprimer(1);
  verifier("row deleted");
  EXPECT_EQ(table.Ajouter(client(2, s2)), 1);  // the hole taken again, a smaller ident on s2
  verifier("hole taken");
  table.Supprimer(3);
  table.Supprimer(2);
  verifier("last rows deleted");
}

TEST(ClientsConnectes, LesBuffersVontAvecLaLigne) {
  TypeClientIP client = ClientClientsIPTest(1, 1);
  client.CreerBuffers();
  TBufferDynamique* reception = client.BuffersCommunication[1];
  reception->AddRef();  // held for the test
  {
    TXiClientConnecte table;
    table.Ajouter(client);
    EXPECT_EQ(reception->RefCount(), 2);
  }  // freeing the table releases them
  EXPECT_EQ(reception->RefCount(), 1);
  reception->ReleaseRef();
  EXPECT_EQ(client.InfosFluxDonnees, TypeInfosFluxDonnees{});
  EXPECT_EQ(client.Statut, TypeStatutConnexion::NonAutorise);
  EXPECT_EQ(client.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_Nul);
}

TEST(ClientsPresents, AdresseEtPortFormentLaCle) {
  TXiClientPresent table;
  table.Ajouter(ClientClientsIPTest(1, 1, AdresseClientsIPTest(0x0A000001, 1000)));
  // A second datagram from the same address and port finds the record.
  EXPECT_EQ(table.TrouverParAdresse(AdresseClientsIPTest(0x0A000001, 1000)), 1);
  EXPECT_THROW(table.Ajouter(ClientClientsIPTest(2, 2, AdresseClientsIPTest(0x0A000001, 1000))), EListError);
  // Another port is another record.
  EXPECT_EQ(table.TrouverParAdresse(AdresseClientsIPTest(0x0A000001, 1001)), 0);
  EXPECT_EQ(table.Ajouter(ClientClientsIPTest(2, 2, AdresseClientsIPTest(0x0A000001, 1001))), 2);
  EXPECT_EQ(table.TrouverParIdent(2), 2);
  EXPECT_EQ(table.TrouverParIdent(3), 0);
}

}  // namespace
}  // namespace ks
