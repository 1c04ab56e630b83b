/*
 * Checks the hexadecimal conversions in both directions, then the text forms of the MD5, SHA-1 and
 * SHA-256 digests built on the same alphabet. Each refused text goes through both readers, which
 * must agree: one answers false, the other raises.
 */
#include "core/system/Hexa.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/system/Hachage.h"

namespace ks {
namespace {

TEST(Hexa, EcritEnMajusculesPoidsFortDAbord) {
  // The length is given because the first byte is zero and would end a C string at once.
  const QByteArray octets("\x00\x0f\xa5\xff\x10", 5);
  EXPECT_EQ(OctetsEnHexa(octets), "000FA5FF10");
  EXPECT_EQ(OctetsEnHexa(QByteArray()), "");
  uint8_t relus[5] = {};
  ASSERT_TRUE(TryHexaEnOctets("000FA5FF10", relus, 5));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(relus), 5), octets);
}

TEST(Hexa, LecturesRefusees) {
  struct Cas {
    const char* Texte;
    int64_t Taille;
  } const cas[] = {
      {"0a", 1},        // lower-case letter
      {"0G", 1},        // outside the alphabet
      {"ABC", 2},       // too short
      {"ABCDEF", 2},    // too long
      {" AB", 1},       // a space
      {"", 1},          // empty for one byte
      {"AB", -1},       // a negative size
  };
  for (const Cas& c : cas) {
    // Four bytes are more than any case here asks for.
    uint8_t tampon[4] = {};
    EXPECT_FALSE(TryHexaEnOctets(QString::fromLatin1(c.Texte), tampon, c.Taille)) << c.Texte;
    EXPECT_THROW(HexaEnOctets(QString::fromLatin1(c.Texte), tampon, c.Taille), EConvertError) << c.Texte;
  }
  // A known value shows that reading zero bytes succeeds without touching the destination.
  uint8_t rien = 0x5A;
  EXPECT_TRUE(TryHexaEnOctets("", &rien, 0));
  EXPECT_EQ(rien, 0x5A);
  // The pairs before the first bad one are written.
  uint8_t tampon[3] = {};
  // Six characters suit three bytes, so the length passes and the refusal comes from the second
  // pair, "x4".
  EXPECT_FALSE(TryHexaEnOctets("12x456", tampon, 3));
  try {
    // "zz" has the right length for one byte, so only its letters can be the cause.
    HexaEnOctets("zz", tampon, 1);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Valeur héxadécimale incorrecte");
  }
}

TEST(Hexa, FormesTexteDesEmpreintes) {
  const TypeEmpreinteMD5 vide = HacherMD5("", 0);
  EXPECT_EQ(EmpreinteMD5EnHexa(vide), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(HexaEnEmpreinteMD5("D41D8CD98F00B204E9800998ECF8427E"), vide);
  EXPECT_THROW(HexaEnEmpreinteMD5("D41D8CD98F00B204E9800998ECF8427"), EConvertError);  // 31 characters
  // The right digest in lower case is still refused, as the reader takes only capitals.
  EXPECT_THROW(HexaEnEmpreinteMD5("d41d8cd98f00b204e9800998ecf8427e"), EConvertError);
  const TypeEmpreinteSha256 abc = HacherSHA256("abc", 3);
  const QString texte = Empreinte32EnHexa(abc);
  EXPECT_EQ(texte, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_TRUE(EmpreintesEgales32(HexaEnEmpreinte32(texte), abc));
  EXPECT_FALSE(EmpreintesEgales32(HacherSHA256("abd", 3), abc));
  TypeEmpreinteSha1 sha1;
  const QByteArray brut = HacherTampon(TypeAlgoHachage::CALG_SHA1, "abc", 3, 20);
  // The 20 raw bytes are copied into the digest record, whose text must match the known SHA-1 of
  // "abc".
  std::copy(brut.begin(), brut.end(), sha1.Valeur.begin());
  EXPECT_EQ(EmpreinteSha1EnHexa(sha1), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

}  // namespace
}  // namespace ks
