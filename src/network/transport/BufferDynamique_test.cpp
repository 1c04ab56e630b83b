/*
 * Checks the byte queue from fixed texts up to real sockets. The short tests count blocks around
 * Sauver, Restaurer and ReInitSauvegarde; ModeleAleatoire replays random operations against a
 * std::deque; the socket tests use a scripted socket, then a TCP pair served by one thread.
 * LireBufferEssai turns a read or its refusal into one value to compare, and MotifOctetsEssai
 * makes the long contents.
 */
#include "network/transport/BufferDynamique.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>

#include <QByteArray>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <random>

#include "network/plateforme/Sockets.h"
#include "network/testing/TransportEssai.h"

namespace ks {
namespace {

// A buffer held for the length of a test.
struct TBufferEssai {
  // Create gives one holder, this struct, so a test left early by a failed ASSERT still frees the
  // buffer.
  TBufferDynamique* B = TBufferDynamique::Create();
  ~TBufferEssai() { B->ReleaseRef(); }
  TBufferDynamique* operator->() const { return B; }
};

QByteArray LireBufferEssai(TBufferDynamique& ABuffer, int64_t ATaille) {
  QByteArray octets(qsizetype(ATaille), '\0');
  if (!ABuffer.Get(octets.data(), ATaille)) return "<refus>";
  return octets;
}

QByteArray MotifOctetsEssai(int ATaille, int ADebut = 0) {
  QByteArray octets(ATaille, '\0');
  // Values run 3, 10, 17... and repeat only after 256 bytes, since 7 is odd. ADebut continues the
  // pattern of an earlier call, so a byte lost or doubled shows.
  for (int i = 0; i < ATaille; ++i) octets[i] = char((ADebut + i) * 7 + 3);
  return octets;
}

TEST(BufferDynamique, LectureAcrossBlocsEtRefusSansRienLire) {
  TBufferEssai b;
  b->Put("ABCDEFGHIJ", 10);
  b->Put("klmno", 5);
  // An empty Put must add no block, hence 2 below. The read of 12 then takes the 10 bytes of the
  // first block and 2 of the second, leaving 3.
  b->Put("x", 0);
  EXPECT_EQ(b->NombreBlocs(), 2);
  EXPECT_EQ(LireBufferEssai(*b.B, 12), "ABCDEFGHIJkl");
  EXPECT_EQ(b->Size(), 3);
  EXPECT_EQ(LireBufferEssai(*b.B, 4), "<refus>");
  EXPECT_EQ(b->Size(), 3);
  EXPECT_EQ(LireBufferEssai(*b.B, 3), "mno");
  EXPECT_TRUE(b->EstVide());
  EXPECT_EQ(b->FreeSize(), 134217726);
}

TEST(BufferDynamique, RestaurerRelitEtReInitLibere) {
  TBufferEssai b;
  b->Put("0123", 4);
  b->Put("4567", 4);
  b->Put("89", 2);
  b->Sauver();
  EXPECT_EQ(LireBufferEssai(*b.B, 8), "01234567");
  b->Restaurer();
  EXPECT_EQ(b->Size(), 10);
  // Restaurer has forgotten the position, yet blocks read again stay held until ReInitSauvegarde,
  // which frees the two read to their end and keeps the one with 89.
  EXPECT_EQ(LireBufferEssai(*b.B, 8), "01234567");
  EXPECT_EQ(b->NombreBlocs(), 3);  // read, not confirmed
  b->ReInitSauvegarde();
  EXPECT_EQ(b->NombreBlocs(), 1);
  b->Sauver();
  EXPECT_EQ(LireBufferEssai(*b.B, 2), "89");
  b->ReInitSauvegarde();
  EXPECT_TRUE(b->EstVide());
  EXPECT_EQ(b->NombreBlocs(), 0);
  // Bytes arriving after everything was read, before the read is confirmed.
  b->Put("ab", 2);
  b->Sauver();
  EXPECT_EQ(LireBufferEssai(*b.B, 2), "ab");
  // No byte is unread now, but the block of ab is still held: the new block must follow it, or
  // Restaurer would lead back to ab alone.
  b->Put("cd", 2);
  b->Restaurer();
  EXPECT_EQ(LireBufferEssai(*b.B, 4), "abcd");
  b->Clear();
  EXPECT_TRUE(b->EstVide());
  EXPECT_EQ(b->Size(), 0);
  b->Restaurer();  // nothing remembered: nothing happens
  EXPECT_EQ(b->Size(), 0);
}

TEST(BufferDynamique, DeuxDetenteurs) {
  TBufferDynamique* b = TBufferDynamique::Create();
  b->Put("x", 1);
  b->AddRef();
  b->ReleaseRef();
  EXPECT_EQ(b->RefCount(), 1);
  EXPECT_EQ(LireBufferEssai(*b, 1), "x");  // still alive (asan says so)
  b->ReleaseRef();
}

// A queue of bytes as the model: every Put, Get, Sauver/Restaurer,
// ReInitSauvegarde and Clear drawn at random must give the same bytes.
TEST(BufferDynamique, ModeleAleatoire) {
  // KS_BUFFER_GRAINE replays one seed and KS_BUFFER_PAS sets the number of steps. Draws are plain
  // remainders of mt19937, whose sequence the standard fixes, so the seed and step of a failure's
  // trace find it again.
  const char* graineEnv = std::getenv("KS_BUFFER_GRAINE");
  const char* pasEnv = std::getenv("KS_BUFFER_PAS");
  const int pas = pasEnv ? std::atoi(pasEnv) : 4000;
  const std::vector<uint32_t> graines =
      graineEnv ? std::vector<uint32_t>{uint32_t(std::strtoul(graineEnv, nullptr, 10))} : std::vector<uint32_t>{1, 2, 3};
  for (const uint32_t graine : graines) {
    std::mt19937 alea(graine);
    TBufferEssai b;
    std::deque<char> modele;   // unread bytes
    std::deque<char> lusNonConfirmes;  // read since Sauver, in order
    bool sauve = false;
    int compteur = 0;
    for (int etape = 0; etape < pas; ++etape) {
      SCOPED_TRACE(testing::Message() << "graine " << graine << " étape " << etape);
      switch (alea() % 6) {
        case 0:
        case 1: {
          const int n = int(alea() % 40);
          const QByteArray octets = MotifOctetsEssai(n, compteur);
          compteur += n;
          b->Put(octets.constData(), n);
          modele.insert(modele.end(), octets.begin(), octets.end());
          break;
        }
        case 2:
        case 3: {
          // 0 is drawn too, and must succeed even on an empty buffer. A size above what the model
          // holds must be refused with nothing read, which the size check after the step confirms.
          const int64_t n = alea() % 50;
          QByteArray lu(qsizetype(n), '\0');
          const bool ok = b->Get(lu.data(), n);
          ASSERT_EQ(ok, n <= int64_t(modele.size()));
          if (ok) {
            for (int64_t i = 0; i < n; ++i) {
              ASSERT_EQ(lu[qsizetype(i)], modele.front());
              if (sauve) lusNonConfirmes.push_back(modele.front());
              modele.pop_front();
            }
          }
          break;
        }
        case 4:
          if (!sauve) {
            // Reads made with no remembered position leave their blocks held, and Sauver wants
            // none pending, so they are confirmed first.
            b->ReInitSauvegarde();
            b->Sauver();
            sauve = true;
            lusNonConfirmes.clear();
          } else if (alea() % 2) {
            b->Restaurer();
            // Undone bytes go back in front of the unread ones, in reading order.
            modele.insert(modele.begin(), lusNonConfirmes.begin(), lusNonConfirmes.end());
            lusNonConfirmes.clear();
            sauve = false;
          } else {
            b->ReInitSauvegarde();
            lusNonConfirmes.clear();
            sauve = false;
          }
          break;
        default:
          // The remaining draw, 5, clears one time in 20: about 33 times in 4000 steps, which lets
          // longer runs of reads and undos happen in between.
          if (alea() % 20 == 0) {
            b->Clear();
            modele.clear();
            lusNonConfirmes.clear();
            sauve = false;
          }
      }
      ASSERT_EQ(b->Size(), int64_t(modele.size()));
      ASSERT_EQ(b->EstVide(), modele.empty());
    }
  }
}

TEST(BufferDynamique, EcrireSocketNeConsommeQueCeQueLaSocketPrend) {
  struct Cas {
    int Taille;
    // The most each send takes, in turn; with no entry left, a send takes all it is offered. First
    // case: 1000 bytes offered against 1024 go whole, then 2000 against 700 stop the loop at 1700.
    std::deque<int64_t> Acceptations;
    int AttenduSortant;
    int AttenduEnvois;
  } const cas[] = {
      // The chain holds a block of 1000 bytes, then the rest: each block is one send.
      {3000, {1024, 700}, 1700, 2},   // the second block taken in part: stop
      {3000, {400}, 400, 1},          // the first block taken in part: stop there
      {3000, {}, 3000, 2},            // everything, one send per block
      {3000, {0}, 0, 1},              // a full socket takes nothing
      {3000, {-1}, 0, 1},             // an error takes nothing either
      {1024, {1024}, 1024, 2},
      {0, {}, 0, 0},
  };
  for (const Cas& c : cas) {
    TBufferEssai b;
    const QByteArray octets = MotifOctetsEssai(c.Taille);
    b->Put(octets.constData(), 1000);
    b->Put(octets.constData() + 1000, c.Taille - 1000 > 0 ? c.Taille - 1000 : 0);
    if (c.Taille < 1000) {
      b->Clear();
      b->Put(octets.constData(), c.Taille);
    }
    test::TSocketScripte socket;
    socket.Acceptations = c.Acceptations;
    EXPECT_TRUE(b->EcrireSocket(socket));
    EXPECT_EQ(socket.Sortant, octets.left(c.AttenduSortant)) << c.Taille;
    EXPECT_EQ(socket.NombreEnvois, c.AttenduEnvois);
    EXPECT_EQ(b->Size(), c.Taille - c.AttenduSortant);
    // What stays must begin at the first byte not taken, even inside a block: after 1700 bytes, at
    // offset 700 of the second one.
    EXPECT_EQ(LireBufferEssai(*b.B, b->Size()), octets.mid(c.AttenduSortant));
  }
}

TEST(BufferDynamique, LireSocketUnBlocParArrivee) {
  TBufferEssai b;
  test::TSocketScripte socket;
  EXPECT_FALSE(b->LireSocket(socket));  // nothing waiting
  socket.Entrant = "bonjour";
  EXPECT_TRUE(b->LireSocket(socket));
  socket.Entrant = "!";
  socket.EchecReception = true;
  EXPECT_TRUE(b->LireSocket(socket));  // failed: the chain as it was
  EXPECT_EQ(b->NombreBlocs(), 1);
  socket.EchecReception = false;
  // The failed receive left the ! waiting in the script, so this call gets it as a second block.
  EXPECT_TRUE(b->LireSocket(socket));
  EXPECT_EQ(b->NombreBlocs(), 2);
  EXPECT_EQ(LireBufferEssai(*b.B, b->Size()), "bonjour!");
}

// Two real sockets on 127.0.0.1 with small kernel buffers: the sender's
// EcrireSocket is often taken in part; every byte arrives once, in order.
TEST(BufferDynamique, PaireTcpReelleTousLesOctetsUneFoisDansLOrdre) {
  const uint32_t bouclage = htonl(INADDR_LOOPBACK);
  TSocketPosix ecoute = TSocketPosix::EcouterTcp(bouclage, 0);
  ASSERT_TRUE(ecoute.EstOuvert()) << errno;
  TSocketPosix emetteur = TSocketPosix::ConnecterTcp(bouclage, ecoute.PortLocal());
  ASSERT_TRUE(emetteur.EstOuvert()) << errno;
  TSocketPosix recepteur = ecoute.Accepter();
  ASSERT_TRUE(recepteur.EstOuvert()) << errno;
  ASSERT_TRUE(emetteur.DefinirTaillesTampons(8192, 0));
  ASSERT_TRUE(recepteur.DefinirTaillesTampons(0, 8192));
  // One thread serves both ends in turn: a send that blocked for lack of room would wait for a
  // reader that never gets its turn.
  ASSERT_TRUE(emetteur.DefinirNonBloquant(true));
  ASSERT_TRUE(recepteur.DefinirNonBloquant(true));

  const int total = 1 << 18;
  const QByteArray octets = MotifOctetsEssai(total);
  TBufferEssai envoi;
  TBufferEssai reception;
  for (int i = 0; i < total; i += 7000) envoi->Put(octets.constData() + i, std::min(7000, total - i));
  bool envoiPartiel = false;
  // Bounded to 20 seconds whatever happens; each wait is short.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (reception->Size() < total && std::chrono::steady_clock::now() < limite) {
    if (!envoi->EstVide()) {
      const int64_t avant = envoi->Size();
      envoi->EcrireSocket(emetteur);
      // Bytes left after the call mean the socket took less than offered; the check after the loop
      // makes sure the test met that case.
      if (envoi->Size() > 0) envoiPartiel = true;
      if (envoi->Size() == avant) emetteur.AttendreEcriture(10);
    }
    // The wait is shorter while bytes remain to be sent, so that a quiet receiver does not hold up
    // the sender.
    if (recepteur.AttendreLecture(envoi->EstVide() ? 100 : 10)) reception->LireSocket(recepteur);
  }
  EXPECT_TRUE(envoiPartiel);
  ASSERT_EQ(reception->Size(), total);
  EXPECT_EQ(LireBufferEssai(*reception.B, total), octets);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(BufferDynamiqueEnPlace, ConsulterNeLitQueDansUnBloc) {
  TBufferDynamique* buffer = TBufferDynamique::Create();
  buffer->Put("abcdef", 6);
  buffer->Put("gh", 2);
  buffer->Sauver();
  ASSERT_NE(buffer->Consulter(6), nullptr);
  EXPECT_EQ(std::memcmp(buffer->Consulter(6), "abcdef", 6), 0);
  EXPECT_EQ(buffer->Consulter(7), nullptr);  // across two arrivals
  EXPECT_TRUE(buffer->Sauter(4));
  // Sauter(4) left 2 bytes in the first block, so 3 cannot be given in place although 4 are
  // unread.
  EXPECT_EQ(buffer->Consulter(3), nullptr);
  ASSERT_NE(buffer->Consulter(2), nullptr);
  EXPECT_EQ(std::memcmp(buffer->Consulter(2), "ef", 2), 0);
  // Only 4 bytes are unread. The refusal must leave the position alone, so that the next 2 finish
  // the first block and gh follows.
  EXPECT_FALSE(buffer->Sauter(5));
  EXPECT_TRUE(buffer->Sauter(2));
  EXPECT_EQ(std::memcmp(buffer->Consulter(2), "gh", 2), 0);  // the next arrival
  buffer->Restaurer();
  EXPECT_EQ(buffer->Size(), 8);
  buffer->ReleaseRef();
}

}  // namespace
}  // namespace ks
