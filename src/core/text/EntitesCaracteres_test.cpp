#include "core/text/EntitesCaracteres.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "core/text/Xml.h"

namespace ks {
namespace {

QString DeUtf8(const char* ATexte) { return QString::fromUtf8(ATexte); }

// The message of the EConvertError raised by AAction; empty when none is.
template <class F>
QString MessageErreur(F AAction) {
  try {
    AAction();
  } catch (const EConvertError& e) {
    return e.Message();
  }
  return {};
}

// ---------------------------------------------------------------------------
// Tables

TEST(EntitesCaracteres, EntiteDuCaractereNommeeSinonNumerique) {
  const TEntitesSgml sgml;
  const TEntitesXml xml;
  const struct {
    uint32_t Code;
    const char* Sgml;
    const char* Xml;
  } cas[] = {
      {'<', "&lt;", "&lt;"},     {'>', "&gt;", "&gt;"},         {'&', "&amp;", "&amp;"},
      {'"', "&quot;", "&quot;"}, {'\'', "&#39;", "&apos;"},     {233, "&#233;", "&#233;"},
      {0, "&#0;", "&#0;"},       {128512, "&#128512;", "&#128512;"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(sgml.EntiteDuCaractere(c.Code), DeUtf8(c.Sgml)) << c.Code;
    EXPECT_EQ(xml.EntiteDuCaractere(c.Code), DeUtf8(c.Xml)) << c.Code;
  }
}

TEST(EntitesCaracteres, SetValRemplaceDansChaqueSensEtGardeLAncienNomEnAlias) {
  TEntitesXml table;
  table.SetVal(233, QStringLiteral("&eacute;"));
  table.SetVal(60, QStringLiteral("&inf;"));
  EXPECT_EQ(table.EntiteDuCaractere(60), QStringLiteral("&inf;"));
  EXPECT_EQ(table.RemplacerNomsEntitesParCodes(QStringLiteral("&inf;&lt;&eacute;")),
            QStringLiteral("&#60;&#60;&#233;"));
  EXPECT_EQ(table.RemplacerCodesEntitesParNoms(QStringLiteral("&#60;&#233;")), QStringLiteral("&inf;&eacute;"));

  // An entity text given to another code now reads as that code.
  table.SetVal(8804, QStringLiteral("&lt;"));
  EXPECT_EQ(table.RemplacerNomsEntitesParCodes(QStringLiteral("&lt;")), QStringLiteral("&#8804;"));
  EXPECT_EQ(table.EntiteDuCaractere(60), QStringLiteral("&inf;"));
}

// ---------------------------------------------------------------------------
// Conversions between named and numeric entities

TEST(EntitesCaracteres, RemplacerNomsEntitesParCodes) {
  const TEntitesXml xml;
  const struct {
    const char* Texte;
    const char* Resultat;
  } cas[] = {
      {"a &lt; b", "a &#60; b"},
      {"", ""},
      {"sans entité", "sans entité"},
      {"&quot;&amp;&gt;&apos;", "&#34;&#38;&#62;&#39;"},
      // Valid numeric entities stay as written, hexadecimal ones too.
      {"&#60;&#x3C;&#X3c;&#$3C;&#0x3C;&#0;&#65535;&#00065;", "&#60;&#x3C;&#X3c;&#$3C;&#0x3C;&#0;&#65535;&#00065;"},
      {"x&lt;&lt;y", "x&#60;&#60;y"},
  };
  for (const auto& c : cas) EXPECT_EQ(xml.RemplacerNomsEntitesParCodes(DeUtf8(c.Texte)), DeUtf8(c.Resultat)) << c.Texte;
}

TEST(EntitesCaracteres, RemplacerCodesEntitesParNoms) {
  const TEntitesSgml sgml;
  const TEntitesXml xml;
  const struct {
    const char* Texte;
    const char* Sgml;
    const char* Xml;
  } cas[] = {
      {"&#60;&#65;", "&lt;&#65;", "&lt;&#65;"},
      {"&#39;", "&#39;", "&apos;"},
      {"&#x3C;&#0038;", "&lt;&amp;", "&lt;&amp;"},
      // Named entities and lone "&" are not looked at.
      {"&nbsp; & &amp;", "&nbsp; & &amp;", "&nbsp; & &amp;"},
      {"", "", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(sgml.RemplacerCodesEntitesParNoms(DeUtf8(c.Texte)), DeUtf8(c.Sgml)) << c.Texte;
    EXPECT_EQ(xml.RemplacerCodesEntitesParNoms(DeUtf8(c.Texte)), DeUtf8(c.Xml)) << c.Texte;
  }
}

TEST(EntitesCaracteres, UneEntiteNonTermineeInvalideOuInconnueEstRefusee) {
  const TEntitesXml xml;
  const struct {
    const char* Texte;
    bool NomsEnCodes;  // else codes into names
    const char* Message;
  } cas[] = {
      {"a &nbsp; b", true, "L'entité '&nbsp;' est inconnue"},
      {"&LT;", true, "L'entité '&LT;' est inconnue"},
      {"Tom & Jerry;", true, "L'entité '& Jerry;' est inconnue"},
      {"a &lt; b &amp", true, "Une entité n'est pas terminée dans la chaîne 'a &lt; b &amp' à la position 10"},
      {"x&#1114112;", true, "L'entité '&#1114112;' est invalide, chaîne 'x&#1114112;', position 2"},
      {"&#-1;", true, "L'entité '&#-1;' est invalide, chaîne '&#-1;', position 1"},
      {"&#;", true, "L'entité '&#;' est invalide, chaîne '&#;', position 1"},
      {"&#12a;", true, "L'entité '&#12a;' est invalide, chaîne '&#12a;', position 1"},
      {"&#xFFFFFFFF;", true, "L'entité '&#xFFFFFFFF;' est invalide, chaîne '&#xFFFFFFFF;', position 1"},
      {"ab&#60", false, "Une entité n'est pas terminée dans la chaîne 'ab&#60' à la position 3"},
      {"&#60;&#abc;", false, "L'entité '&#abc;' est invalide, chaîne '&#60;&#abc;', position 6"},
  };
  for (const auto& c : cas) {
    const QString texte = DeUtf8(c.Texte);
    EXPECT_EQ(MessageErreur([&] {
                c.NomsEnCodes ? xml.RemplacerNomsEntitesParCodes(texte) : xml.RemplacerCodesEntitesParNoms(texte);
              }),
              DeUtf8(c.Message))
        << c.Texte;
  }
}

// ---------------------------------------------------------------------------
// Decoding and encoding

TEST(EntitesCaracteres, DecoderEntitesAvecEtSansLesCodesAscii) {
  const TEntitesXml xml;
  const struct {
    const char* Texte;
    const char* SansAscii;  // flag off
    const char* AvecAscii;  // flag on
  } cas[] = {
      {"&amp;&#233;", "&é", "&amp;é"},
      {"&lt;b&gt; &#x263A;", "<b> ☺", "&lt;b&gt; ☺"},
      {"&#65;&#0066;&apos;", "AB'", "&#65;&#0066;&apos;"},
      // Decoded once: what an entity gives is not read again.
      {"&amp;lt;", "&lt;", "&amp;lt;"},
      {"&amp;#233;", "&#233;", "&amp;#233;"},
      {"sans entité", "sans entité", "sans entité"},
      {"", "", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(DecoderEntites(DeUtf8(c.Texte), xml, false), DeUtf8(c.SansAscii)) << c.Texte;
    EXPECT_EQ(DecoderEntites(DeUtf8(c.Texte), xml, true), DeUtf8(c.AvecAscii)) << c.Texte;
  }
  EXPECT_EQ(MessageErreur([&] { DecoderEntites(QStringLiteral("a&nbsp;"), xml, false); }),
            QStringLiteral("L'entité '&nbsp;' est inconnue"));
}

TEST(EntitesCaracteres, DecoderEntitesDonneLesCaracteresAuDelaDeFFFFDeLaTable) {
  TEntitesXml table;
  table.SetVal(128512, QStringLiteral("&sourire;"));
  EXPECT_EQ(DecoderEntites(QStringLiteral("a&sourire;b"), table, true), DeUtf8("a😀b"));
  // Written as a number too, as the encoding routines write it.
  EXPECT_EQ(DecoderEntites(QStringLiteral("&#128512;&#x10FFFF;"), table, false), DeUtf8("😀\U0010FFFF"));
}

TEST(EntitesCaracteres, EncoderCaracteresHorsEncodage) {
  TEntitesXml html;
  html.SetVal(233, QStringLiteral("&eacute;"));
  // An entity that holds its own character stops the encoding of characters
  // not met before it.
  TEntitesXml arret;
  arret.SetVal(233, QStringLiteral("é"));
  const TEntitesXml xml;
  const struct {
    const char* Texte;
    TEncodage* Encodage;
    const TEntitesSgml* Table;
    const char* Resultat;
  } cas[] = {
      {"été à 5€", TEncodage::ASCII(), &xml, "&#233;t&#233; &#224; 5&#8364;"},
      {"été à 5€", TEncodage::ASCII(), &html, "&eacute;t&eacute; &#224; 5&#8364;"},
      {"été à 5€ ☺", TEncodage::ANSI(), &xml, "été à 5€ &#9786;"},
      {"été à 5€ ☺", nullptr, &xml, "été à 5€ &#9786;"},
      {"été à 5€ ☺", TEncodage::UTF8(), &xml, "été à 5€ ☺"},
      // What is already markup is left alone.
      {"a & b < c é", TEncodage::ASCII(), &xml, "a & b < c &#233;"},
      // A character beyond FFFF is one entity, not two halves.
      {"a😀b😀", TEncodage::ASCII(), &xml, "a&#128512;b&#128512;"},
      {"œuvre …", TEncodage::ASCII(), &xml, "&#339;uvre &#8230;"},
      {"e\u0301", TEncodage::ASCII(), &xml, "e&#769;"},
      {"", TEncodage::ASCII(), &xml, ""},
      {"àé à€", TEncodage::ASCII(), &arret, "&#224;é &#224;€"},
      {"éàé", TEncodage::ASCII(), &arret, "éàé"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(EncoderCaracteresHorsEncodage(DeUtf8(c.Texte), c.Encodage, *c.Table), DeUtf8(c.Resultat)) << c.Texte;
}

TEST(EntitesCaracteres, EncoderPuisDecoderRendLeTexte) {
  const TEntitesXml xml;
  const QString texte = DeUtf8("Hélène a 5 € et « guillemets » ☺");
  const QString encode = EncoderCaracteresHorsEncodage(texte, TEncodage::ASCII(), xml);
  EXPECT_FALSE(ContientCaractereNonAscii(encode));
  EXPECT_EQ(DecoderEntites(encode, xml, false), texte);
}

// ---------------------------------------------------------------------------
// Layout

TEST(EntitesCaracteres, EchapperCaracteresXml) {
  const struct {
    const char* Texte;
    bool AvecGuillemets;
    const char* Resultat;
  } cas[] = {
      {"a<b>&\"c\"'", false, "a&lt;b&gt;&amp;\"c\"'"},
      {"a<b>&\"c\"'", true, "a&lt;b&gt;&amp;&quot;c&quot;'"},
      {"&amp;", false, "&amp;amp;"},
      {"", true, ""},
  };
  for (const auto& c : cas) EXPECT_EQ(EchapperCaracteresXml(DeUtf8(c.Texte), c.AvecGuillemets), DeUtf8(c.Resultat)) << c.Texte;
}

// An attribute value holding anything reads back through libxml2 as it was,
// the characters XML cannot hold turned into "?", on one line.
TEST(EntitesCaracteres, EchapperValeurAttributXml) {
  QString hostile = QStringLiteral("a\"b'<c>&d]]>e\tf\r\ng");
  hostile += QChar(0x01);
  hostile += QChar(0x00);
  hostile += QChar(0xFFFE);
  hostile += QChar(0xD800);  // a lone high surrogate
  hostile += QStringLiteral("h");
  hostile += QChar(0xDC00);  // a lone low surrogate
  hostile += QString::fromUtf8("\xF0\x9F\x98\x80\xC3\xA9");  // a pair, then U+00E9
  const QString echappe = EchapperValeurAttributXml(hostile);
  EXPECT_FALSE(echappe.contains(u'\n'));
  EXPECT_FALSE(echappe.contains(u'\r'));
  const std::unique_ptr<TDocumentXml> document =
      TDocumentXml::ChargerOctets(QStringLiteral("<e a=\"%1\"/>").arg(echappe).toUtf8());
  QString attendu = QStringLiteral("a\"b'<c>&d]]>e\tf\r\ng????h?");
  attendu += QString::fromUtf8("\xF0\x9F\x98\x80\xC3\xA9");
  EXPECT_EQ(document->ElementDocument().Attribut(QStringLiteral("a")), attendu);
}

TEST(EntitesCaracteres, SautsDeLigne) {
  EXPECT_EQ(SautsDeLigneEnBr(QStringLiteral("a\r\nb\nc\r\r\n")), QStringLiteral("a<br>\r\nb\nc\r<br>\r\n"));

  const struct {
    const char* Texte;
    const char* EnLF;
    const char* EnCRLF;
  } cas[] = {
      {"a\r\nb\rc\nd", "a\nb\nc\nd", "a\r\nb\r\nc\r\nd"},
      // LF CR is two breaks; CR CR LF too.
      {"a\n\rb", "a\n\nb", "a\r\n\r\nb"},
      {"a\r\r\nb", "a\n\nb", "a\r\n\r\nb"},
      {"\r\n", "\n", "\r\n"},
      {"\r", "\n", "\r\n"},
      {"sans saut", "sans saut", "sans saut"},
      {"", "", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(AjusterSautsDeLigne(DeUtf8(c.Texte), TTextLineBreakStyle::tlbsLF), DeUtf8(c.EnLF)) << c.Texte;
    EXPECT_EQ(AjusterSautsDeLigne(DeUtf8(c.Texte), TTextLineBreakStyle::tlbsCRLF), DeUtf8(c.EnCRLF)) << c.Texte;
    EXPECT_EQ(AjusterSautsDeLigneDefaut(DeUtf8(c.Texte)), DeUtf8(c.EnCRLF)) << c.Texte;
  }
}

TEST(EntitesCaracteres, CouperLignes) {
  const struct {
    const char* Texte;
    const char* Separateur;
    int32_t Largeur;
    const char* Resultat;
  } cas[] = {
      // 30 characters at width 10: cut after the blanks, the blank kept.
      {"Un emploi du temps pour lundi.", "\r\n", 10, "Un emploi \r\ndu temps \r\npour \r\nlundi."},
      // A word longer than the width is cut at the width.
      {"abcdefghijkl", "\r\n", 5, "abcde\r\nfghij\r\nkl"},
      {"ab abcdefgh", "\r\n", 5, "ab \r\nabcde\r\nfgh"},
      {"a\tbcdef", "|", 4, "a\t|bcde|f"},
      // Lines already separated are cut each on its own.
      {"court\r\nune ligne trop longue", "\r\n", 10, "court\r\nune ligne \r\ntrop \r\nlongue"},
      {"aaaaaa\n\nbbbbbb\n", "\n", 4, "aaaa\naa\n\nbbbb\nbb\n"},
      // Short enough: unchanged, even with breaks.
      {"a\r\nb", "\r\n", 10, "a\r\nb"},
      {"0123456789", "\r\n", 10, "0123456789"},
      {"", "\r\n", 1, ""},
      // No width, or no separator to find: still no endless cutting.
      {"un texte", "\r\n", 0, "un texte"},
      {"un texte", "\r\n", -3, "un texte"},
      {"un texte", "", 3, "un texte"},
      // A cut at the width keeps a surrogate pair whole.
      {"ab😀cd", "/", 3, "ab/😀c/d"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(CouperLignes(DeUtf8(c.Texte), DeUtf8(c.Separateur), c.Largeur), DeUtf8(c.Resultat)) << c.Texte << " at " << c.Largeur;

  EXPECT_EQ(CouperLignesStyle(QStringLiteral("aaa bbb ccc"), 4, TTextLineBreakStyle::tlbsLF),
            QStringLiteral("aaa \nbbb \nccc"));
  EXPECT_EQ(CouperLignesStyle(QStringLiteral("aaa bbb ccc"), 4, TTextLineBreakStyle::tlbsCRLF),
            QStringLiteral("aaa \r\nbbb \r\nccc"));
  EXPECT_EQ(CouperLignesDefaut(QStringLiteral("aaa bbb ccc"), 4), QStringLiteral("aaa \r\nbbb \r\nccc"));
}

TEST(EntitesCaracteres, CouperLignesDUnLongTexte) {
  // As many lines as words: the cutting must not go deeper with each line.
  const QString texte = QStringLiteral("mot ").repeated(300000);
  const QString coupe = CouperLignesDefaut(texte, 4);
  EXPECT_EQ(coupe.count(QStringLiteral("\r\n")), 299999);
  EXPECT_EQ(QString(coupe).remove(QStringLiteral("\r\n")), texte);
}

}  // namespace
}  // namespace ks
