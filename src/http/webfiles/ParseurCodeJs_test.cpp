#include "http/webfiles/ParseurCodeJs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/testing/Affichage.h"
#include "core/testing/FichiersTest.h"
#include "core/text/Chaines.h"

namespace ks {
namespace {

using GenreEssaiJs = TypeGenreTokenJs;

const char* NomGenreJs(GenreEssaiJs AGenre) {
  static const char* const noms[] = {"FIN",    "IDENT",   "NOMBRE",       "CHAINE", "COMMENTAIRE",
                                     "SYMBOLE", "OPERATEURMUL", "EXPREG", "VIDE"};
  return noms[int(AGenre)];
}

// One token as "GENRE token", with "[blanks]" and "+n" (line ends) before it
// when there are any.
QString DecrireTokenJs(const TParseurCodeJs& P) {
  QString texte;
  if (P.NbPreLignes() > 0) texte += QStringLiteral("+%1 ").arg(P.NbPreLignes());
  if (!P.PreToken().isEmpty()) texte += u'[' + P.PreToken() + QStringLiteral("] ");
  return texte + QString::fromLatin1(NomGenreJs(P.GenreToken())) + u' ' + P.Token();
}

QStringList TokensJs(const QString& ATexte, bool ADoubleSlash = true) {
  TParseurCodeJs parseur(true);
  parseur.DoubleSlashEstCommentaire = ADoubleSlash;
  parseur.SetChaine(ATexte);
  QStringList tokens;
  for (bool lu = parseur.AllerAuDebut(); lu; lu = parseur.Avancer()) tokens.append(DecrireTokenJs(parseur));
  EXPECT_EQ(parseur.GenreToken(), GenreEssaiJs::FIN) << ATexte.toStdString();
  EXPECT_TRUE(parseur.Token().isEmpty()) << ATexte.toStdString();
  return tokens;
}

struct TCasTokensJs {
  const char16_t* Texte;
  QStringList Attendus;
};

TEST(ParseurCodeJs, DecoupeLesTokensSelonLeurGenre) {
  const TCasTokensJs cas[] = {
      {u"", {}},
      {u"a  \nb", {"IDENT a", "[  ] VIDE ", "+1 IDENT b"}},
      {u"a\n\n\nb", {"IDENT a", "+1 VIDE ", "+1 VIDE ", "+1 IDENT b"}},
      {u"a\r\nb\rc\n", {"IDENT a", "+1 IDENT b", "+1 IDENT c"}},
      // Regular expressions after "=" or "(", a division elsewhere.
      {u"x = /x\\/y/g", {"IDENT x", "[ ] SYMBOLE =", "[ ] EXPREG /x\\/y/", "IDENT g"}},
      {u"f(/a b/)", {"IDENT f", "SYMBOLE (", "EXPREG /a b/", "SYMBOLE )"}},
      {u"f(a)/2", {"IDENT f", "SYMBOLE (", "IDENT a", "SYMBOLE )", "SYMBOLE /", "NOMBRE 2"}},
      {u"a /2", {"IDENT a", "[ ] SYMBOLE /", "NOMBRE 2"}},
      {u"x=/=/", {"IDENT x", "SYMBOLE =", "OPERATEURMUL /=", "SYMBOLE /"}},
      // Strings: an escaped quote, two backslashes, three backslashes.
      {u"'a\\'b'", {"CHAINE 'a\\'b'"}},
      {u"\"a\\\"b\" 'c\"d'", {"CHAINE \"a\\\"b\"", "[ ] CHAINE 'c\"d'"}},
      {u"'ab\\\\'+1", {"CHAINE 'ab\\\\'", "SYMBOLE +", "NOMBRE 1"}},
      {u"'a\\\\\\'", {"CHAINE 'a\\\\\\'"}},
      {u"'a\nb'c", {"CHAINE 'a\r\nb'", "IDENT c"}},
      // An unterminated string, comment or regular expression is lost.
      {u"x = 'abc", {"IDENT x", "[ ] SYMBOLE ="}},
      {u"x = 'a\nb", {"IDENT x", "[ ] SYMBOLE ="}},
      {u"a /* b\nc", {"IDENT a"}},
      {u"(/ab", {"SYMBOLE ("}},
      // Character classes.
      {u"$ # \u00C9t\u00E9 \u00E9l\u00E9phant2 \u0153uvre _x",
       {"SYMBOLE $", "[ ] SYMBOLE #", "[ ] SYMBOLE \u00C9", "IDENT t\u00E9", "[ ] IDENT \u00E9l\u00E9phant2",
        "[ ] IDENT \u0153uvre", "[ ] IDENT _x"}},
      {u"\u00E0\u00E1", {"IDENT \u00E0", "SYMBOLE \u00E1"}},
      // Numbers.
      {u"0xFFgh 0xFFghi", {"NOMBRE 0xFFgh", "[ ] NOMBRE 0xFFgh", "IDENT i"}},
      {u"1.5e-3 2E+10 7e", {"NOMBRE 1.5e-3", "[ ] NOMBRE 2E+10", "[ ] NOMBRE 7e"}},
      {u"1..2", {"NOMBRE 1", "SYMBOLE .", "SYMBOLE .", "NOMBRE 2"}},
      {u"3.toString", {"NOMBRE 3.", "IDENT toString"}},
      {u"12ab", {"NOMBRE 12", "IDENT ab"}},
      // Comments.
      {u"a// b c\nd", {"IDENT a", "COMMENTAIRE // b c", "+1 IDENT d"}},
      {u"/**/x /*/ */y", {"COMMENTAIRE /**/", "IDENT x", "[ ] COMMENTAIRE /*/ */", "IDENT y"}},
      {u"/* a\n b */c", {"COMMENTAIRE /* a\r\n b */", "IDENT c"}},
      // Operators: the fifteen of two characters, the three of three, and
      // what is none of them.
      {u"+= -= *= /= %= ++ -- == != <= >= || && << >>",
       {"OPERATEURMUL +=", "[ ] OPERATEURMUL -=", "[ ] OPERATEURMUL *=", "[ ] OPERATEURMUL /=",
        "[ ] OPERATEURMUL %=", "[ ] OPERATEURMUL ++", "[ ] OPERATEURMUL --", "[ ] OPERATEURMUL ==",
        "[ ] OPERATEURMUL !=", "[ ] OPERATEURMUL <=", "[ ] OPERATEURMUL >=", "[ ] OPERATEURMUL ||",
        "[ ] OPERATEURMUL &&", "[ ] OPERATEURMUL <<", "[ ] OPERATEURMUL >>"}},
      {u"a!==b===c>>>=d", {"IDENT a", "OPERATEURMUL !==", "IDENT b", "OPERATEURMUL ===", "IDENT c",
                           "OPERATEURMUL >>>", "SYMBOLE =", "IDENT d"}},
      {u"=> ** |= ^ .", {"SYMBOLE =", "SYMBOLE >", "[ ] SYMBOLE *", "SYMBOLE *", "[ ] SYMBOLE |", "SYMBOLE =",
                         "[ ] SYMBOLE ^", "[ ] SYMBOLE ."}},
  };
  for (const TCasTokensJs& c : cas) {
    const QString texte = QString::fromUtf16(c.Texte);
    EXPECT_EQ(TokensJs(texte), c.Attendus) << texte.toStdString();
  }
  // A NUL character is a symbol like any other.
  const QString nul = QStringLiteral("\tx") + QChar(0) + u'y';
  EXPECT_EQ(TokensJs(nul), QStringList({"[\t] IDENT x", "SYMBOLE " + QString(QChar(0)), "IDENT y"}));
}

TEST(ParseurCodeJs, DoubleBarreSansCommentaireDonneDeuxSymboles) {
  EXPECT_EQ(TokensJs(QStringLiteral("a//b"), false), QStringList({"IDENT a", "SYMBOLE /", "SYMBOLE /", "IDENT b"}));
  EXPECT_EQ(TokensJs(QStringLiteral("u(//x)"), false),
            QStringList({"IDENT u", "SYMBOLE (", "SYMBOLE /", "SYMBOLE /", "IDENT x", "SYMBOLE )"}));
  // A block comment is still one.
  EXPECT_EQ(TokensJs(QStringLiteral("a/*//*/"), false), QStringList({"IDENT a", "COMMENTAIRE /*//*/"}));
}

TEST(ParseurCodeJs, PositionEstCelleDuProchainToken) {
  TParseurCodeJs parseur(true);
  parseur.SetChaine(QStringLiteral("ab cd\n  e"));
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), "ab");
  EXPECT_EQ(parseur.LigneCourante(), 0);
  EXPECT_EQ(parseur.ColonneCourante(), 3);
  ASSERT_TRUE(parseur.Avancer());
  EXPECT_EQ(parseur.ColonneCourante(), 6);
  ASSERT_TRUE(parseur.Avancer());
  EXPECT_EQ(parseur.Token(), "e");
  EXPECT_EQ(parseur.LigneCourante(), 1);
  EXPECT_EQ(parseur.ColonneCourante(), 4);
  EXPECT_FALSE(parseur.Avancer());
  EXPECT_FALSE(parseur.Avancer());
  // Back to the start: the same first token, read with nothing before it.
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), "ab");

  TContexteParseurJs copie;
  parseur.Contexte()->FChaineCherchee = QStringLiteral("cherche");
  parseur.Contexte()->Copier(copie);
  EXPECT_EQ(copie.FNomFichier, "ENCHAINE");
  EXPECT_EQ(copie.FToken, "ab");
  EXPECT_EQ(copie.FChaineCherchee, "cherche");
  EXPECT_EQ(copie.FGenreToken, GenreEssaiJs::IDENT);
  EXPECT_EQ(copie.FLigne, 0);
  EXPECT_EQ(copie.FColonne, 3);
}

TEST(ParseurCodeJs, RegleDeLaDivisionSuitLeTokenPrecedent) {
  // After "=" at the end of a line, the next line's slash opens an expression;
  // after blanks ending the line (a VIDE token) it does not.
  EXPECT_EQ(TokensJs(QStringLiteral("a =\n/b/")), QStringList({"IDENT a", "[ ] SYMBOLE =", "+1 EXPREG /b/"}));
  EXPECT_EQ(TokensJs(QStringLiteral("a = \n/b/")),
            QStringList({"IDENT a", "[ ] SYMBOLE =", "[ ] VIDE ", "+1 SYMBOLE /", "IDENT b", "SYMBOLE /"}));
  // AllerAuDebut forgets the last token of the earlier pass.
  TParseurCodeJs parseur(true);
  parseur.SetChaine(QStringLiteral("/a/ ="));
  ASSERT_TRUE(parseur.AllerAuDebut());
  while (parseur.Avancer()) {
  }
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.GenreToken(), GenreEssaiJs::SYMBOLE);
}

TEST(ParseurCodeJs, SansContexteNeLitAucunToken) {
  TParseurCodeJs parseur(false);
  EXPECT_FALSE(parseur.AllerAuDebut());
  parseur.SetChaine(QStringLiteral("a b"));
  ASSERT_NE(parseur.Buffer(), nullptr);
  EXPECT_EQ(parseur.Buffer()->Count(), 1);
  EXPECT_FALSE(parseur.AllerAuDebut());
  EXPECT_FALSE(parseur.Avancer());
  EXPECT_EQ(parseur.GenreToken(), GenreEssaiJs::FIN);
  EXPECT_TRUE(parseur.NomFichier().isEmpty());

  TParseurCodeJs sansTexte(true);
  EXPECT_FALSE(sansTexte.AllerAuDebut());
  EXPECT_EQ(sansTexte.GenreToken(), GenreEssaiJs::FIN);
}

TEST(ParseurCodeJs, ChangementDuBufferRelitLaLigne) {
  TParseurCodeJs parseur(true);
  parseur.SetChaine(QStringLiteral("a\nb"));
  TSmartBufferJs* buffer = parseur.Buffer();
  buffer->SetModifie(false);
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), "a");
  // The loaded line changes under the tokenizer: it is read again.
  buffer->SetStrings(0, QStringLiteral("xyz = 1"));
  EXPECT_TRUE(buffer->Modifie());
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), "xyz");
  // A line added at the end is seen by the count.
  while (parseur.Avancer()) {
  }
  buffer->Add(QStringLiteral("c"));
  ASSERT_TRUE(parseur.Avancer());
  EXPECT_EQ(parseur.Token(), "c");
  buffer->Delete(2);
  buffer->Delete(0);
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), "b");
  buffer->Clear();
  EXPECT_FALSE(parseur.AllerAuDebut());
  buffer->Insert(0, QStringLiteral("d"));
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), "d");
}

TEST(ParseurCodeJs, FichierLuSelonSaMarque) {
  QTemporaryDir dossier;
  const QString ansi = dossier.filePath(QStringLiteral("ansi.js"));
  test::EcrireFichier(ansi, QByteArray("\xE9t\xE9 = 1;\n"));
  TParseurCodeJs parseur(true);
  parseur.SetNomFichier(ansi);
  EXPECT_EQ(parseur.NomFichier(), ansi);
  EXPECT_EQ(parseur.Buffer()->EncodageOrigine(), TEncodage::ANSI());
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), QString::fromUtf16(u"\u00E9t\u00E9"));

  // A stream is read from its beginning, in the encoding of its mark.
  TMemoryStream flux;
  const QByteArray octets =
      TEncodage::Unicode()->GetPreamble() + TEncodage::Unicode()->GetBytes(QString::fromUtf16(u"\u0153il"));
  flux.Write(octets.constData(), int32_t(octets.size()));
  parseur.SetFichier(QStringLiteral("flux.js"), &flux);
  EXPECT_EQ(parseur.NomFichier(), "flux.js");
  EXPECT_EQ(parseur.Buffer()->EncodageOrigine(), TEncodage::Unicode());
  ASSERT_TRUE(parseur.AllerAuDebut());
  EXPECT_EQ(parseur.Token(), QString::fromUtf16(u"\u0153il"));

  EXPECT_THROW(parseur.SetNomFichier(dossier.filePath(QStringLiteral("absent.js"))), EFOpenError);
  EXPECT_EQ(parseur.Buffer()->Count(), 0);
  EXPECT_FALSE(parseur.AllerAuDebut());
}

TEST(ParseurCodeJs, ListeEnregistreeToujoursEnUtf8) {
  QTemporaryDir dossier;
  const QString source = dossier.filePath(QStringLiteral("source.js"));
  test::EcrireFichier(source, QByteArray("\xE9\r\n\r\nb"));
  TQSStringList liste;
  EXPECT_EQ(liste.LoadFromFile(source, nullptr), TEncodage::ANSI());
  EXPECT_EQ(liste.Lignes(), QStringList({QString::fromUtf16(u"\u00E9"), "", "b"}));
  const QString copie = dossier.filePath(QStringLiteral("copie.js"));
  liste.SaveToFile(copie);
  EXPECT_EQ(test::LireFichier(copie), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\r\nb\r\n"));
  TQSStringList relue;
  EXPECT_EQ(relue.LoadFromFile(copie, nullptr), TEncodage::UTF8());
  EXPECT_EQ(relue.Lignes(), liste.Lignes());

  TQSStringList vide;
  vide.SaveToFile(copie);
  EXPECT_EQ(test::LireFichier(copie), QByteArray("\xEF\xBB\xBF"));
  EXPECT_THROW(vide.SaveToFile(dossier.filePath(QStringLiteral("absent/x.js"))), EWriteError);
}

TEST(ParseurCodeJs, TexteCoupeEnLignes) {
  TQSStringList liste;
  const struct {
    const char* Texte;
    QStringList Lignes;
  } cas[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\r", {"", ""}},
  };
  for (const auto& c : cas) {
    liste.SetText(QString::fromLatin1(c.Texte));
    EXPECT_EQ(liste.Lignes(), c.Lignes) << c.Texte;
  }
  liste.SetText(QStringLiteral("a\rb"));
  EXPECT_EQ(liste.Text(), "a\r\nb\r\n");
}

}  // namespace
}  // namespace ks
