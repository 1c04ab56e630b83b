/*
 * Checks the hashing functions against published digests, against each other and on streams. The
 * text, buffer and stream entry points must agree on the same bytes. A stream class defined here
 * has no buffer to expose, so hashing it goes through its Read and Seek, while a memory stream
 * covers the other kind.
 */
#include "core/system/Hachage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/objects/Exception.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

// toHex writes lower-case letters, so the expected digests below are in lower case.
QByteArray Hexa(const QByteArray& b) { return b.toHex(); }

TEST(Hachage, EmpreintesConnues) {
  EXPECT_EQ(Hexa(HacherMD5Chaine("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hexa(HacherMD5Chaine("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Hexa(HacherSHA256Chaine("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hexa(HacherTampon(TypeAlgoHachage::CALG_SHA1, "abc", 3, 20)), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // Accented letters are hashed in UTF-8.
  const QByteArray utf8("\xc3\xa9t\xc3\xa9");
  // Three letters make five bytes here, as each é takes two; the escape \xa9 stops before t
  // because t is not a hexadecimal digit.
  EXPECT_EQ(HacherSHA256Chaine(QStringLiteral("été")), HacherSHA256Tampon(utf8.constData(), utf8.size()));
  EXPECT_EQ(HacherMD5Tampon("abc", 3), HacherMD5Chaine("abc"));
}

// A stream that is not in memory: read block by block.
class TFluxAutre : public TStream {
 public:
  explicit TFluxAutre(QByteArray AContenu) : FContenu(std::move(AContenu)) {}
  int32_t Read(void* Buffer, int32_t Count) override {
    // Past the end the remainder is negative: with 10 bytes and position 12 it is -2, which the
    // max calls turn into a read of 0 bytes.
    const int32_t n = int32_t(std::min<int64_t>(Count, FContenu.size() - FPosition));
    std::memcpy(Buffer, FContenu.constData() + FPosition, std::size_t(std::max(n, 0)));
    FPosition += std::max(n, 0);
    return std::max(n, 0);
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    FPosition = Origin == TSeekOrigin::soBeginning ? Offset
                : Origin == TSeekOrigin::soCurrent ? FPosition + Offset
                                                   : FContenu.size() + Offset;
    return FPosition;
  }
  void SetSize(int64_t) override {}

 private:
  QByteArray FContenu;
  int64_t FPosition = 0;
};

TEST(Hachage, UnFluxEstHacheEnEntierEtGardeSaPosition) {
  const QByteArray contenu(40000, 'k');
  TFluxAutre flux(contenu);
  // Starting in the middle shows that the digest covers all 40000 bytes, not just those after the
  // position, and that the position comes back.
  flux.SetPosition(12345);
  EXPECT_EQ(HacherMD5Flux(flux), HacherMD5Tampon(contenu.constData(), contenu.size()));
  EXPECT_EQ(flux.Position(), 12345);
  TMemoryStream memoire;
  memoire.Write(contenu.constData(), int32_t(contenu.size()));
  EXPECT_EQ(HacherMD5Flux(memoire), HacherMD5Flux(flux));
  // Write left the position at the end, and hashing must leave it there.
  EXPECT_EQ(memoire.Position(), int64_t(contenu.size()));
}

TEST(Hachage, UneTailleInattendueEstRefusee) {
  try {
    // An MD5 digest has 16 bytes, so asking for 32 must raise.
    HacherTampon(TypeAlgoHachage::CALG_MD5, "x", 1, 32);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "La valeur de hachage n'a pas la taille attendue");
  }
}

}  // namespace
}  // namespace ks
