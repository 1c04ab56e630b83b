/*
 * Checks the minifier through its public calls, mostly with tables of a text and the exact text
 * expected back. Offusquer makes a new TOffuscateurJavascript for each text, so no state passes
 * from one case to the next, and VerifierCasOffuscation runs a table through it with a single set
 * of options. Some tests take one option alone; others turn on all of them, feed unfinished input,
 * read the trace file, go through byte streams, count allocations or work on the linked list
 * directly.
 */
#include "http/webfiles/OffuscateurJavascript.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/diagnostics/Traces.h"
#include "core/system/Stream.h"
#include "core/testing/Affichage.h"
#include "core/testing/CompteurAllocationsEssai.h"
#include "core/testing/FichiersTest.h"
#include "core/text/Chaines.h"

namespace ks {
namespace {

using OptionEssaiJs = TypeOptionOffuscation;
using LangageEssaiJs = TypeLangageOffuscation;

const TypeOptionsOffuscation cToutesOptionsOffuscation{OptionEssaiJs::TOO_SupprimerCommentaires, OptionEssaiJs::TOO_SupprimerCaracteresInutile,
                                                       OptionEssaiJs::TOO_SupprimerAssert, OptionEssaiJs::TOO_SupprimerZoneDEBUG};

QString Offusquer(const QString& ATexte, TypeOptionsOffuscation AOptions, int32_t AMax = 0,
                  LangageEssaiJs ALangage = LangageEssaiJs::TLO_Javascript, TTraceSimple* ATrace = nullptr) {
  TOffuscateurJavascript offuscateur(ALangage, ATrace);
  // A value no case expects: if OffuscerChaine left AResultat untouched, even a case that expects
  // an empty text would fail.
  QString resultat = QStringLiteral("non écrit");
  offuscateur.OffuscerChaine(ATexte, QStringLiteral("essai.js"), resultat, AMax, AOptions);
  return resultat;
}

// A text's lines with CR LF between them, no final break: what the minifier
// writes without options.
QString LignesCrLf(QString ATexte) {
  // Pairs are folded before lone "\r" characters; the other way round, each "\r\n" would count as
  // two line ends. Only one final break is dropped, so "\n\n" gives one CR LF, not none.
  ATexte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  if (ATexte.endsWith(u'\n')) ATexte.chop(1);
  return ATexte.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

struct TCasOffuscation {
  const char* Texte;
  const char* Attendu;
};

void VerifierCasOffuscation(std::initializer_list<TCasOffuscation> ACas, TypeOptionsOffuscation AOptions,
                            int32_t AMax = 0, LangageEssaiJs ALangage = LangageEssaiJs::TLO_Javascript) {
  for (const TCasOffuscation& c : ACas)
    EXPECT_EQ(Offusquer(QString::fromUtf8(c.Texte), AOptions, AMax, ALangage), QString::fromUtf8(c.Attendu))
        << c.Texte;
}

TEST(OffuscateurJavascript, SansOptionRendLeTexteEnLignesCrLf) {
  const char* const textes[] = {
      "",
      "\n",
      "\n\n",
      "a  \nb",
      "x = 1;\r\n\r\n  y = 'a\\'b' // c\n",
      "/* a\n b */\n\n\tz = /x\\/y/g;\r",
      "p { color: red; }\n// x\n  \n",
      "if (a) {\n  assert(b);\n}\n/*[IF DEBUG]*/trace();/*[ENDIF DEBUG]*/\n",
      "\u00e9t\u00e9 = \"\u00c9\" + $ # 0xFFgh + 1..2 + 3.toString();",
  };
  for (const char* texte : textes) {
    const QString t = QString::fromUtf8(texte);
    EXPECT_EQ(Offusquer(t, {}), LignesCrLf(t)) << texte;
    // With "// x" the two languages split the text into different tokens, yet the text written
    // must be the same.
    EXPECT_EQ(Offusquer(t, {}, 0, LangageEssaiJs::TLO_Css), LignesCrLf(t)) << texte;
  }
}

TEST(OffuscateurJavascript, ZonesDebugSupprimees) {
  // In the second case the zone's markers stand on lines of their own; their breaks go with them,
  // and "c" keeps the break read before it, so one CR LF remains.
  VerifierCasOffuscation(
      {
          {"a;/*[IF DEBUG]*/b;/*[ENDIF DEBUG]*/c;", "a;c;"},
          {"a;\n/*[IF DEBUG]*/\nb;\n/*[ENDIF DEBUG]*/\nc;", "a;\r\nc;"},
          // The token after a closing marker is kept, even an opening marker.
          {"a;/*[IF DEBUG]*/b;/*[ENDIF DEBUG]*//*[IF DEBUG]*/c;/*[ENDIF DEBUG]*/d;",
           "a;/*[IF DEBUG]*/c;/*[ENDIF DEBUG]*/d;"},
          // A zone left open runs to the end; a closing marker at the end.
          {"a;/*[IF DEBUG]*/b;", "a;"},
          {"a;/*[IF DEBUG]*/b;/*[ENDIF DEBUG]*/", "a;"},
          // A closing marker outside a zone, a marker written otherwise.
          {"a;/*[ENDIF DEBUG]*/b;/* [IF DEBUG] */c;", "a;/*[ENDIF DEBUG]*/b;/* [IF DEBUG] */c;"},
          {"/*[IF DEBUG]*/", ""},
      },
      {OptionEssaiJs::TOO_SupprimerZoneDEBUG});
  // Style sheets too.
  VerifierCasOffuscation({{"a{}/*[IF DEBUG]*/b{}/*[ENDIF DEBUG]*/c{}", "a{}c{}"}}, {OptionEssaiJs::TOO_SupprimerZoneDEBUG}, 0,
                         LangageEssaiJs::TLO_Css);
  // Without the option the markers are comments like others.
  VerifierCasOffuscation({{"a;/*[IF DEBUG]*/b;/*[ENDIF DEBUG]*/c;", "a;b;c;"}}, {OptionEssaiJs::TOO_SupprimerCommentaires});
}

TEST(OffuscateurJavascript, CommentairesSupprimes) {
  VerifierCasOffuscation(
      {
          // A comment starting a line pulls the token after it up.
          {"a;\n/* c */b;", "a;b;"},
          {"a;\n// c\nb;", "a;\r\nb;"},
          {"a; // x\nb;", "a;\r\nb;"},
          // The comment's blanks stay on its line.
          {"a; /* x */ b;", "a;  b;"},
          {"a;\n  /* x */b;", "a;  b;"},
          {"/* a\n b */", ""},
      },
      {OptionEssaiJs::TOO_SupprimerCommentaires});
  // In a style sheet "//" opens no comment.
  VerifierCasOffuscation({{"a { b: url(//x/y.png); } /* c */\n// d", "a { b: url(//x/y.png); }\r\n// d"}},
                         {OptionEssaiJs::TOO_SupprimerCommentaires}, 0, LangageEssaiJs::TLO_Css);
}

TEST(OffuscateurJavascript, AppelsAssertSupprimes) {
  // In "f(assert(a); g(assert(b))" the "(" of "f" has no match, but both calls do. The first has a
  // ";" after it that is kept; the second is followed by ")", so " ;" is put before that, giving
  // "f(; g( ;)".
  VerifierCasOffuscation(
      {
          // With its semicolon the call leaves ";" where it was; without,
          // " ;" comes before the next token.
          {"function f() {\n  assert(x);\n  y();\n}", "function f() {\r\n;\r\n  y();\r\n}"},
          {"function f() {\n  assert(x)\n  y();\n}", "function f() {\r\n ;\r\n  y();\r\n}"},
          {"if (c) assert(f(a), (b));z", "if (c);z"},
          {"(x; assert((a)); y)", "(x;; y)"},
          {"f(assert(a); g(assert(b))", "f(; g( ;)"},
          {"assert(a);\nb;", ";\r\nb;"},
          // First in the text, the call gives its line start to what follows.
          {"assert(a)\nb;", " ;b;"},
          {"a;assert(a)", "a; ;"},
          // Definitions, methods and other uses stay.
          {"function assert(a) {}", "function assert(a) {}"},
          {"x.assert(a);", "x.assert(a);"},
          {"x = assert", "x = assert"},
          {"assert + 1; Assert(a); assertion(a);", "assert + 1; Assert(a); assertion(a);"},
          // A ")" inside a string does not close the call.
          {"assert(a == ')');b", ";b"},
      },
      {OptionEssaiJs::TOO_SupprimerAssert});
  // Not in style sheets.
  VerifierCasOffuscation({{"assert(a);", "assert(a);"}}, {OptionEssaiJs::TOO_SupprimerAssert}, 0, LangageEssaiJs::TLO_Css);
}

TEST(OffuscateurJavascript, AssertSansParentheseFermanteResteEtEstTrace) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("offuscation.log"));
  TTraceSimple trace(QStringLiteral("OffuscationEssai"), fichier, false, 1, false);
  trace.Activer(1);
  // The first ")" closes "b(", so the "(" of "assert" stays without a match.
  const QString texte = QStringLiteral("a;\n  assert(b(c);\nd;");
  EXPECT_EQ(Offusquer(texte, {OptionEssaiJs::TOO_SupprimerAssert}, 0, LangageEssaiJs::TLO_Javascript, &trace), LignesCrLf(texte));
  // Lines count from 0 and columns from 1, taken after the token: two blanks and the six letters
  // of "assert" end at 8, hence column 9. Lengths are in characters: 20 read, and 22 written
  // because two "\n" became CR LF. The summary comes last, as it needs the finished text.
  EXPECT_EQ(QString::fromUtf8(test::LireFichier(fichier)),
            QStringLiteral("Erreur assert : essai.js ligne 1 colonne 9\r\n"
                           "Offuscation essai.js 20->22\r\n"));
}

TEST(OffuscateurJavascript, OffuscationTraceeAvecLesLongueurs) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("offuscation.log"));
  TTraceSimple trace(QStringLiteral("OffuscationEssai"), fichier, false, 1, false);
  EXPECT_EQ(Offusquer(QStringLiteral("a  =  1;"), cToutesOptionsOffuscation, 0, LangageEssaiJs::TLO_Javascript, &trace), "a=1;");
  // The trace has not been activated yet, so the first run must write no line; the result is the
  // same either way.
  EXPECT_TRUE(test::LireFichier(fichier).isEmpty());
  trace.Activer(1);
  EXPECT_EQ(Offusquer(QStringLiteral("a  =  1;"), cToutesOptionsOffuscation, 0, LangageEssaiJs::TLO_Javascript, &trace), "a=1;");
  EXPECT_EQ(test::LireFichier(fichier), QByteArray("Offuscation essai.js 8->4\r\n"));
}

TEST(OffuscateurJavascript, BlancsEtLignesInutilesSupprimes) {
  // Some cases rest on the order of the rules. In "a++ + b" both neighbours are operators, so one
  // blank stays. A ";" is in none of the trimming sets, hence "y ;" keeps its blank. The line end
  // between "}" and "else" stays, but "{" is pulled up to "else".
  VerifierCasOffuscation(
      {
          {"a + +b", "a+ +b"},
          {"a  -   -b", "a- -b"},
          {"a + ++b", "a+ ++b"},
          {"return x", "return x"},
          {"var   x  =  'a' + y ;", "var x='a'+y ;"},
          {"a - --b; a++ + b; a = ++b", "a- --b;a++ +b;a=++b"},
          {"if (a) b(); else if (c) d();", "if(a) b();else if(c) d();"},
          {"if (a) {\n  b();\n} else {\n  c();\n}", "if(a){b();} else{c();}"},
          {"}\nelse\n{", "}\r\nelse{"},
          {"x = a\n+ b", "x=a+b"},
          {"a ? b : c", "a?b:c"},
          {"a:\nb", "a:b"},
          {"x = /a/g;", "x=/a/g;"},
          {"a [0]", "a[0]"},
          {"a\n[0]", "a\r\n[0]"},
          // A line end that may end a statement stays.
          {"a\nb", "a\r\nb"},
          {"return\nx", "return\r\nx"},
          {"a;  \n\n  b;", "a;b;"},
          // The line break after a line comment stays.
          {"a; // c\nb;", "a;// c\r\nb;"},
          {"// c\n(x)", "// c\r\n(x)"},
          {"  a", "a"},
      },
      {OptionEssaiJs::TOO_SupprimerCaracteresInutile});
  // Not in style sheets.
  VerifierCasOffuscation({{"a  {  b : c ; }", "a  {  b : c ; }"}}, {OptionEssaiJs::TOO_SupprimerCaracteresInutile}, 0,
                         LangageEssaiJs::TLO_Css);
}

TEST(OffuscateurJavascript, LignesCoupeesApresPointVirguleSeulement) {
  // In the third case "bbbb" becomes the candidate on the first line, where nothing overflows. The
  // 24 letters of the next line pass 20 on their own, and the break goes back before "bbbb".
  VerifierCasOffuscation(
      {
          {"aaaa;bbbb;cccc;dddd;eeee;ffff;", "aaaa;bbbb;cccc;dddd;\r\neeee;ffff;"},
          {"aaaa bbbb cccc dddd eeee ffff", "aaaa bbbb cccc dddd eeee ffff"},
          // The candidate survives a line end until it is used.
          {"aaaa;bbbb\ncccccccccccccccccccccccc", "aaaa;\r\nbbbb\r\ncccccccccccccccccccccccc"},
          {"a;\nb;", "a;\r\nb;"},
      },
      {}, 20);
  // "a{b:c;d:e;f:g;h:i;" takes 18 characters, "j" and ":" bring it to 20, and "k" would pass it;
  // the break goes back to "j", the section after the last ";".
  VerifierCasOffuscation({{"a{b:c;d:e;f:g;h:i;j:k;}", "a{b:c;d:e;f:g;h:i;\r\nj:k;}"}}, {}, 20, LangageEssaiJs::TLO_Css);
}

TEST(OffuscateurJavascript, FeuillesDeStyleGardentDoubleBarreBlancsEtAssert) {
  // Removing the zone empties the second line, and its break goes too, since "b" carries its own.
  // The two blanks before the last comment vanish because no section follows to take them.
  const QString css = QStringLiteral(
      "a { background: url(//x/y.png); }\n"
      "/*[IF DEBUG]*/.debug { }/*[ENDIF DEBUG]*/\n"
      "b  {  assert(x); }  /* c */\n");
  EXPECT_EQ(Offusquer(css, cToutesOptionsOffuscation, 0, LangageEssaiJs::TLO_Css),
            "a { background: url(//x/y.png); }\r\nb  {  assert(x); }");
}

TEST(OffuscateurJavascript, EntreeQuelconqueDonneUnResultatDefini) {
  const struct {
    QString Texte;
    QString Attendu;
  } cas[] = {
      {QStringLiteral("x = 'abc"), QStringLiteral("x=")},
      {QStringLiteral("x = 1; /* abc"), QStringLiteral("x=1;")},
      {QStringLiteral("x = /abc"), QStringLiteral("x=")},
      {QStringLiteral("assert(a"), QStringLiteral("assert(a")},
      {QStringLiteral("a") + QChar(0) + QStringLiteral(" b"), QStringLiteral("a") + QChar(0) + QStringLiteral(" b")},
      {QStringLiteral("x='") + QString(1 << 20, u'a'), QStringLiteral("x=")},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Offusquer(c.Texte, cToutesOptionsOffuscation, 80), c.Attendu) << c.Texte.left(20).toStdString();

  // A line of a mebibyte is broken after its semicolons.
  QString longue;
  for (int i = 0; longue.size() < (1 << 20); ++i) longue += QStringLiteral("a%1 = b; ").arg(i);
  const QString resultat = Offusquer(longue, cToutesOptionsOffuscation, 80);
  const QStringList lignes = resultat.split(QStringLiteral("\r\n"));
  EXPECT_GT(lignes.size(), 1000);
  // The margin of 12 covers what CouperLignes does not count when it breaks before an earlier
  // section. A statement here is at most 9 characters once trimmed, such as "a12345=b;", so the
  // uncounted part is shorter than that.
  for (const QString& ligne : lignes) EXPECT_LE(ligne.size(), 80 + 12) << ligne.toStdString();
  EXPECT_EQ(QString(resultat).remove(QStringLiteral("\r\n")), QString(longue).remove(u' '));
}

TEST(OffuscateurJavascript, FluxLuSelonSaMarqueEtEcritEnUtf8AvecMarque) {
  TOffuscateurJavascript offuscateur(LangageEssaiJs::TLO_Javascript, nullptr);
  // Takes bytes in and gives bytes out, checking on the way that the result is ready to be read
  // from its start and that the input kept its size. The returned array copies the bytes, as the
  // stream is freed on return.
  const auto offusquerOctets = [&](const QByteArray& AOctets) {
    TMemoryStream entree;
    entree.Write(AOctets.constData(), int32_t(AOctets.size()));
    const std::unique_ptr<TMemoryStream> sortie = offuscateur.OffuscerStream(
        QStringLiteral("flux.js"), entree, 0, {OptionEssaiJs::TOO_SupprimerCaracteresInutile});
    EXPECT_EQ(sortie->Position(), 0);
    EXPECT_EQ(entree.Size(), AOctets.size());
    return QByteArray(reinterpret_cast<const char*>(sortie->Memory()), qsizetype(sortie->Size()));
  };
  EXPECT_EQ(offusquerOctets("\xC3\xA9 = 1;"), QByteArray("\xEF\xBB\xBF\xC3\xA9=1;"));
  const QByteArray utf16 = TEncodage::Unicode()->GetBytes(QString::fromUtf16(u"\u00E9 = 1;"));
  EXPECT_EQ(offusquerOctets(TEncodage::Unicode()->GetPreamble() + utf16),
            QByteArray("\xEF\xBB\xBF\xC3\xA9=1;"));
  // Bytes that are not UTF-8 read as the replacement character.
  EXPECT_EQ(offusquerOctets("x = '\xFF';"), QByteArray("\xEF\xBB\xBFx='\xEF\xBF\xBD';"));
  EXPECT_EQ(offusquerOctets(""), QByteArray("\xEF\xBB\xBF"));

  TFluxDefaillant defaillant(-1, 2);
  defaillant.Write("abcd", 4);
  EXPECT_THROW(offuscateur.OffuscerStream(QStringLiteral("flux.js"), defaillant, 0, {}), EReadError);
}

TEST(OffuscateurJavascript, EcritureEnUneAllocation) {
  test::TCompteurAllocationsEssai compteur;
  if (!compteur.Disponible()) GTEST_SKIP() << "allocations are counted in the sanitized builds";
  TSections sections(QStringLiteral("essai.js"));
  // The mix of blanks and line starts makes each part of the length sum count: sections 0 and 3
  // have no blanks, 1 and 2 have two, and every seventh from 0 starts a line.
  for (int i = 0; i < 200; ++i) {
    auto* s = new TSection();
    s->Token = QStringLiteral("jeton%1").arg(i);
    s->PreToken = i % 3 ? QStringLiteral("  ") : QString();
    s->NouvelleLigne = i % 7 == 0;
    sections.Ajouter(s);
  }
  // Started once the list is built, so only the allocations of EcrireSections are counted.
  compteur.Demarrer();
  const QString texte = TOffuscateurJavascript::EcrireSections(sections);
  EXPECT_EQ(compteur.Arreter(), 1);
  EXPECT_TRUE(texte.startsWith(QStringLiteral("\r\njeton0  jeton1  jeton2jeton3")));
}

TEST(OffuscateurJavascript, SectionsChaineesDansLesDeuxSens) {
  TSections sections(QStringLiteral("liste"));
  const auto nouvelle = [](const char* AToken) {
    auto* s = new TSection();
    s->Token = QString::fromLatin1(AToken);
    return s;
  };
  // Walks the list forward and backward: a link mended in one direction only would make the two
  // texts differ. The checks on the ends catch a first or last section that still points outside
  // the list.
  const auto ordre = [&] {
    QString avant, arriere;
    for (TSection* s = sections.GetSuivant(nullptr); s; s = sections.GetSuivant(s)) avant += s->Token;
    for (TSection* s = sections.GetDernier(); s; s = s->Precedent) arriere.prepend(s->Token);
    EXPECT_EQ(avant, arriere);
    EXPECT_TRUE(!sections.GetPremier() || !sections.GetPremier()->Precedent);
    EXPECT_TRUE(!sections.GetDernier() || !sections.GetDernier()->Suivant);
    return avant;
  };
  EXPECT_EQ(sections.Ajouter(nullptr), nullptr);
  EXPECT_EQ(ordre(), "");
  TSection* a = sections.Ajouter(nouvelle("a"));
  TSection* b = sections.Ajouter(nouvelle("b"));
  TSection* c = sections.Ajouter(nouvelle("c"));
  sections.Ajouter(nouvelle("d"));
  EXPECT_EQ(ordre(), "abcd");
  // A chain taken out and put back at the end, after another section.
  TSection* chaine = sections.ExtraireAPartirDeSection(c);
  EXPECT_EQ(chaine, c);
  EXPECT_EQ(c->Precedent, nullptr);
  EXPECT_EQ(ordre(), "ab");
  sections.Ajouter(nouvelle("e"));
  // The chain holds "c" and "d". Ajouter must take "d" as the new last section, which the later
  // insertion of "z" at the end relies on.
  EXPECT_EQ(sections.Ajouter(chaine), c);
  EXPECT_EQ(ordre(), "abecd");
  EXPECT_EQ(sections.InsererAvant(a, nouvelle("0"))->Token, "0");
  sections.InsererAvant(c, nouvelle("f"));
  sections.InsererAvant(nullptr, nouvelle("z"));
  EXPECT_EQ(ordre(), "0abefcdz");
  EXPECT_EQ(sections.Supprimer(sections.GetPremier()), nullptr);
  EXPECT_EQ(sections.Supprimer(b), a);
  EXPECT_EQ(sections.Supprimer(sections.GetDernier())->Token, "d");
  EXPECT_EQ(ordre(), "aefcd");
  // A chain taken from the start leaves the list empty; freed by itself.
  TSections::LibererChaine(sections.ExtraireAPartirDeSection(sections.GetPremier()));
  EXPECT_EQ(ordre(), "");
  sections.Ajouter(nouvelle("g"));
  EXPECT_EQ(ordre(), "g");
}

}  // namespace
}  // namespace ks
