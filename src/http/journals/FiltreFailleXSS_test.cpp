// The four filters of logged request values, over ordinary and hostile texts.
#include "http/journals/FiltreFailleXSS.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

QString HostileXSS() {
  QString texte = QStringLiteral("<a href=\"x\">é&");
  texte += QChar(0);
  // Stays lone although a pair follows, because that pair begins with another high half.
  texte += QChar(0xD800);  // a lone surrogate
  texte += QString::fromUtf8("\xF0\x9F\x98\x80");
  return texte;
}

// Checks each filter with "?" as replacement, first on ordinary values, then on the hostile text.
TEST(FiltreFailleXSS, ChaqueFiltreGardeSaClasse) {
  const QString r = QStringLiteral("?");
  EXPECT_EQ(TFiltreFailleXSS::AutoriserAlphabetique(QStringLiteral("GET"), r), QStringLiteral("GET"));
  EXPECT_EQ(TFiltreFailleXSS::AutoriserAlphabetique(QStringLiteral("HttpVerbPUT"), r), QStringLiteral("HttpVerbPUT"));
  // Refused characters are replaced one by one, never merged: "-1" gives two marks.
  EXPECT_EQ(TFiltreFailleXSS::AutoriserAlphabetique(QStringLiteral("G3T-1"), r), QStringLiteral("G?T??"));
  EXPECT_EQ(TFiltreFailleXSS::FiltrerURIPourLog(QStringLiteral("/a b"), r), QStringLiteral("\\\\a?b"));
  EXPECT_EQ(TFiltreFailleXSS::FiltrerURIPourLog(QStringLiteral("/Scripts/main.js"), r),
            QStringLiteral("\\\\Scripts\\\\main.js"));
  // The comma and both colons are refused; the space, the brackets and the tab pass.
  EXPECT_EQ(TFiltreFailleXSS::FiltrerXForwardedForPourLog(QStringLiteral("10.0.0.1, [::1]\t"), r),
            QStringLiteral("10.0.0.1? [??1]\t"));
  EXPECT_EQ(TFiltreFailleXSS::FiltrePourParametreSecuriteClientServeur(QStringLiteral("a.b;c:1=2"), r),
            QStringLiteral("a.b;c:1?2"));
  // With no character to refuse, the replacement is not inserted at all.
  EXPECT_EQ(TFiltreFailleXSS::AutoriserAlphabetique(QString(), r), QString());
  // The replacement may be any text.
  EXPECT_EQ(TFiltreFailleXSS::AutoriserAlphabetique(QStringLiteral("a-b"), QStringLiteral("%20")),
            QStringLiteral("a%20b"));

  // Markup, NUL, a lone surrogate and a pair: one replacement each.
  EXPECT_EQ(TFiltreFailleXSS::AutoriserAlphabetique(HostileXSS(), r), QStringLiteral("?a?href??x???????"));
  // Same result as for letters only, as the text holds no digit, dot, slash or backslash.
  EXPECT_EQ(TFiltreFailleXSS::FiltrerURIPourLog(HostileXSS(), r), QStringLiteral("?a?href??x???????"));
  // "<a" gives two marks and the space is kept. The 14 others are the 11 characters from "h" to
  // "&", then the NUL, the lone surrogate and the pair counted once.
  EXPECT_EQ(TFiltreFailleXSS::FiltrerXForwardedForPourLog(HostileXSS(), r), QStringLiteral("?? ") + QString(14, u'?'));
}

}  // namespace
}  // namespace ks
