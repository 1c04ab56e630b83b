/*
 * Checks pipe message framing in both directions: a message becomes an eight-byte little-endian
 * header followed by its bytes, and extraction takes messages back out of a buffer of kept bytes.
 * Extraction removes what it yields from the caller's buffer, so successive calls on one buffer
 * depend on each other. Incomplete input answers etAttente and a bad header etEnteteIncorrecte,
 * and the buffer stays as it was in both cases.
 */
#include "services/tubes/TramesTube.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace ks {
namespace {

// Writes the value as given, without multiplying it, so a test can also forge a header that is no
// multiple of cMultiplicateurTrameTube.
QByteArray EnteteBrute(quint64 AValeur) {
  QByteArray entete(8, '\0');
  qToLittleEndian<quint64>(AValeur, entete.data());
  return entete;
}

TEST(TramesTube, LEnteteEstLaLongueurMultiplieeEnPetitBoutiste) {
  const QByteArray trame = TramerMessageTube(QByteArrayLiteral("abc"));
  EXPECT_EQ(trame.left(8), EnteteBrute(quint64(3) * cMultiplicateurTrameTube));
  EXPECT_EQ(trame.mid(8), QByteArrayLiteral("abc"));
  EXPECT_EQ(TramerMessageTube(QByteArray()), QByteArray(8, '\0'));
  uint8_t entete[8];
  EcrireEnteteTrameTube(0x7FFFFFFF, entete);
  EXPECT_EQ(qFromLittleEndian<quint64>(entete), quint64(0x7FFFFFFF) * cMultiplicateurTrameTube);
}

TEST(TramesTube, LesMessagesSortentUnAUnDesOctetsGardes) {
  // The frames take 8 + 2, 8 + 4 and 8 + 5 bytes. Keeping 10 bytes of the last leaves its header
  // and "tr", which "ois" completes below.
  QByteArray gardes = TramerMessageTube(QByteArrayLiteral("un")) + TramerMessageTube(QByteArrayLiteral("deux")) +
                      TramerMessageTube(QByteArrayLiteral("trois")).left(10);
  QByteArray message;
  ASSERT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etMessage);
  EXPECT_EQ(message, QByteArrayLiteral("un"));
  ASSERT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etMessage);
  EXPECT_EQ(message, QByteArrayLiteral("deux"));
  // The third is cut: nothing more until its last byte is there.
  EXPECT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etAttente);
  EXPECT_EQ(gardes.size(), 10);
  gardes += QByteArrayLiteral("ois");
  ASSERT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etMessage);
  EXPECT_EQ(message, QByteArrayLiteral("trois"));
  EXPECT_TRUE(gardes.isEmpty());
}

TEST(TramesTube, UnMessageVideSeulEstEntierDesSesHuitOctets) {
  QByteArray gardes = TramerMessageTube(QByteArray());
  // Starts non-empty so that the emptiness checked below proves the extraction overwrote it.
  QByteArray message = QByteArrayLiteral("x");
  ASSERT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etMessage);
  EXPECT_TRUE(message.isEmpty());
  EXPECT_TRUE(gardes.isEmpty());
  // One byte short of a header, so not even the length can be read yet.
  QByteArray septOctets(7, '\0');
  EXPECT_EQ(ExtraireTrameTube(septOctets, message, 1000), TypeExtractionTrameTube::etAttente);
}

TEST(TramesTube, UneEnteteIncorrecteOuTropGrandeNeTouchePasAuxOctetsGardes) {
  struct Cas {
    const char* Nom;
    quint64 Entete;
  };
  const Cas cas[] = {
      {"pas un multiple", quint64(5) * cMultiplicateurTrameTube + 1},
      {"longueur au-delà de 2^31-1", quint64(0x80000000u) * cMultiplicateurTrameTube},
      {"au-delà de la limite", quint64(1001) * cMultiplicateurTrameTube},
      {"tous les bits", ~quint64(0)},
  };
  for (const Cas& c : cas) {
    // The bytes after the header make the comparison below catch a rejected header that was
    // consumed.
    QByteArray gardes = EnteteBrute(c.Entete) + QByteArrayLiteral("reste");
    const QByteArray avant = gardes;
    QByteArray message;
    EXPECT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etEnteteIncorrecte) << c.Nom;
    EXPECT_EQ(gardes, avant) << c.Nom;
  }
  // At the limit exactly, the message is accepted.
  QByteArray gardes = TramerMessageTube(QByteArray(1000, 'a'));
  QByteArray message;
  EXPECT_EQ(ExtraireTrameTube(gardes, message, 1000), TypeExtractionTrameTube::etMessage);
}

}  // namespace
}  // namespace ks
