/*
 * Checks the GUID text conversions, equality, null test and hash against one sample value, partly
 * at compile time and partly at run time.
 */
#include "core/objects/Guid.h"

#include <gtest/gtest.h>

#include <QString>

namespace ks {
namespace {

constexpr TGUID Exemple = TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}");

TEST(Guid, LitLeTexteAccoladeALaCompilation) {
  static_assert(Exemple.D1 == 0x0B325C63u && Exemple.D2 == 0xCA36 && Exemple.D3 == 0x42AB);
  // The group "A33F" fills D4[0] and D4[1]; the last pair of digits, "AC", fills D4[7].
  static_assert(Exemple.D4[0] == 0xA3 && Exemple.D4[1] == 0x3F && Exemple.D4[7] == 0xAC);
  EXPECT_EQ(Exemple.ToString(), QStringLiteral("{0B325C63-CA36-42AB-A33F-60A3514733AC}"));
}

TEST(Guid, AnalyseLeTexteQuelleQueSoitLaCasse) {
  TGUID lu;
  ASSERT_TRUE(TGUID::Analyser(QStringLiteral("{0b325c63-ca36-42ab-a33f-60a3514733ac}"), lu));
  EXPECT_EQ(lu, Exemple);
}

TEST(Guid, RefuseUnTexteMalForme) {
  const char* mauvais[] = {
      "",
      "0B325C63-CA36-42AB-A33F-60A3514733AC",     // no braces
      "{0B325C63-CA36-42AB-A33F-60A3514733A}",    // one digit short
      "{0B325C63-CA36-42AB-A33F-60A3514733AG}",   // not hexadecimal
      "{0B325C63+CA36-42AB-A33F-60A3514733AC}",   // wrong separator
  };
  for (const char* texte : mauvais) {
    // Starting from a non-null value makes a partial write visible: the text ending in "AG}" fails
    // on its very last digit, when the other fields are already parsed.
    TGUID g = Exemple;
    EXPECT_FALSE(TGUID::Analyser(QString::fromLatin1(texte), g)) << texte;
    EXPECT_EQ(g, Exemple) << "unchanged on failure: " << texte;
  }
}

TEST(Guid, NulEtEgalite) {
  EXPECT_TRUE(TGUID{}.EstNul());
  EXPECT_FALSE(Exemple.EstNul());
  TGUID autre = Exemple;
  autre.D4[7] ^= 1;
  EXPECT_NE(autre, Exemple);
  // Flipping the low bit of D4[7] flips the low bit of the 64-bit value handed to std::hash.
  EXPECT_NE(std::hash<TGUID>()(autre), std::hash<TGUID>()(Exemple));
}

}  // namespace
}  // namespace ks
