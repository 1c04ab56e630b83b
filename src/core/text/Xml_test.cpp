/*
 * Exercises TDocumentXml and its TNoeudXml handles from outside, mostly by parsing or building a
 * document, changing it, and comparing EnOctets() byte for byte with the expected text. Several
 * tests parse the saved bytes again, so writing and reading check each other. The refusal tests
 * expect EXmlErreur from parsing, XPath, names and texts. Each test builds its own documents and
 * temporary folders, so no state passes from one to another; within a test, a document must
 * outlive the handles taken from it.
 */
#include "core/text/Xml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace ks {
namespace {

// What saving puts first when the document is UTF-8. The line feed belongs to it, so the root
// element's tag follows directly in the expected bytes.
const QByteArray cDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Flattens a list of nodes for one comparison: an element gives its name, any other node its text.
// A lone text node "seul" thus gives the list {"seul"}.
QStringList Noms(const std::vector<TNoeudXml>& ANoeuds) {
  QStringList noms;
  for (const TNoeudXml& n : ANoeuds) noms << (n.Genre() == TypeNoeudXml::nxElement ? n.Nom() : n.Texte());
  return noms;
}

TEST(Xml, UnDocumentReluEtEnregistreSansChangementRendSesOctets) {
  const QByteArray texte = cDeclaration +
                           "<ROOT VERSION=\"13.0\">\n"
                           "\t<!-- réglages -->\n"
                           "\t<Section A=\"1\">\n"
                           "\t\t<Valeur>x &amp; y</Valeur>\n"
                           "\t</Section>\n"
                           "\t<Autre/>\n"
                           "</ROOT>\n";
  auto document = TDocumentXml::ChargerOctets(texte);
  EXPECT_EQ(document->EnOctets(), texte);
  EXPECT_EQ(document->Version(), "1.0");
  EXPECT_EQ(document->Encodage(), "UTF-8");

  // Whitespace-only texts and comments are nodes of their own.
  const TNoeudXml racine = document->ElementDocument();
  const std::vector<TNoeudXml> enfants = racine.Enfants();
  // The root's line breaks count: text, comment, text, Section, text, Autre, text make seven
  // children, while ElementsEnfants keeps just the two elements.
  ASSERT_EQ(enfants.size(), 7u);
  EXPECT_EQ(enfants[0].Genre(), TypeNoeudXml::nxTexte);
  EXPECT_EQ(enfants[0].Texte(), "\n\t");
  EXPECT_EQ(enfants[1].Genre(), TypeNoeudXml::nxCommentaire);
  EXPECT_EQ(enfants[1].Texte(), " réglages ");
  EXPECT_EQ(Noms(racine.ElementsEnfants()), (QStringList{"Section", "Autre"}));
  EXPECT_EQ(racine.ElementsEnfants("Autre").size(), 1u);
  EXPECT_EQ(racine.PremierElementEnfant("Section").PremierElementEnfant("Valeur").Texte(), "x & y");
  EXPECT_EQ(racine.PremierElementEnfant("Section").Parent(), racine);
  EXPECT_TRUE(racine.PremierElementEnfant("section").EstNul());  // names keep their case
  EXPECT_EQ(racine.Attribut("VERSION"), "13.0");
}

TEST(Xml, UnDocumentConstruitSEnregistreEtSeRelit) {
  TDocumentXml document;
  EXPECT_TRUE(document.ElementDocument().EstNul());
  TNoeudXml racine = document.CreerElementDocument("ROOT");
  TNoeudXml section = racine.AjouterElement("Section");
  // Texts and values are kept as given; the markup characters are escaped.
  const QString special = QStringLiteral("a < b & \"c\" > 'd' &amp; é");
  section.SetAttribut("Nom", special);
  section.AjouterElement("Valeur").SetTexte(special);
  racine.AjouterElement("Ephemere");
  // Escaping depends on the place: a double quote becomes &quot; in the attribute but stays as it
  // is in the text, and the apostrophe stays in both. The literal "&amp;" of the source comes out
  // as "&amp;amp;", which proves that input is never taken for markup already escaped.
  EXPECT_EQ(document.EnOctets(), cDeclaration + "<ROOT><Section Nom=\"a &lt; b &amp; &quot;c&quot; &gt; 'd' "
                                                "&amp;amp; \xC3\xA9\"><Valeur>a &lt; b &amp; \"c\" &gt; 'd' "
                                                "&amp;amp; \xC3\xA9</Valeur></Section><Ephemere/></ROOT>\n");

  auto relu = TDocumentXml::ChargerOctets(document.EnOctets());
  TNoeudXml sectionRelue = relu->ElementDocument().PremierElementEnfant("Section");
  EXPECT_EQ(sectionRelue.Attribut("Nom"), special);
  EXPECT_EQ(sectionRelue.PremierElementEnfant("Valeur").Texte(), special);

  // Changing a value, then a text, replaces it; removing a node takes it out.
  sectionRelue.SetAttribut("Nom", "b");
  EXPECT_EQ(sectionRelue.Attribut("Nom"), "b");
  sectionRelue.SetTexte("seul");
  // SetTexte removed the Valeur child along with its text, leaving one text node. Attributes are
  // not content, so Nom="b" is still there in the bytes compared below.
  EXPECT_EQ(Noms(sectionRelue.Enfants()), QStringList{"seul"});
  TNoeudXml ephemere = relu->ElementDocument().PremierElementEnfant("Ephemere");
  ephemere.Supprimer();
  EXPECT_TRUE(ephemere.EstNul());
  EXPECT_EQ(relu->EnOctets(), cDeclaration + "<ROOT><Section Nom=\"b\">seul</Section></ROOT>\n");
  EXPECT_FALSE(sectionRelue.AAttribut("Absent"));
  EXPECT_EQ(sectionRelue.Attribut("Absent"), "");

  // A new document element replaces the previous one.
  document.CreerElementDocument("AUTRE");
  EXPECT_EQ(document.EnOctets(), cDeclaration + "<AUTRE/>\n");
}

TEST(Xml, UneCopieVientDUnAutreDocument) {
  auto source = TDocumentXml::ChargerOctets("<R><S V=\"2\"><T>t</T></S></R>");
  TDocumentXml cible;
  // The copy is deep, so T and its text come along, and it belongs to the target: changing V to 3
  // there leaves 2 in the source.
  TNoeudXml copie =
      cible.CreerElementDocument("ROOT").AjouterCopie(source->ElementDocument().PremierElementEnfant("S"));
  copie.SetAttribut("V", "3");  // the copy is the target's own
  EXPECT_EQ(source->ElementDocument().PremierElementEnfant("S").Attribut("V"), "2");
  EXPECT_EQ(cible.EnOctets(), cDeclaration + "<ROOT><S V=\"3\"><T>t</T></S></ROOT>\n");
}

TEST(Xml, UnDocumentDeclareEnLatin1SeLitEtSEnregistreDansSonCodage) {
  // Byte E9 is é in ISO-8859-1 and would be malformed as UTF-8 here, so both reading and saving
  // have to follow the declared encoding.
  const QByteArray texte = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R>\xE9t\xE9</R>\n";
  auto document = TDocumentXml::ChargerOctets(texte);
  EXPECT_EQ(document->ElementDocument().Texte(), QStringLiteral("été"));
  EXPECT_EQ(document->EnOctets(), texte);
}

TEST(Xml, XPathAvecEspacesDeNomsDeclares) {
  auto document = TDocumentXml::ChargerOctets(
      "<r xmlns:a=\"urn:essai\"><a:e n=\"1\"/><e n=\"2\"/><a:e n=\"3\"><a:e n=\"4\"/></a:e></r>");
  // The prefix of the expression is the one declared, not the document's.
  document->DeclarerEspaceDeNoms("truc", "urn:essai");
  // Matching goes by namespace URI: truc and a both stand for urn:essai. The element with n="2"
  // has no prefix and no namespace, so the result is 1, 3, 4, the nested element coming last in
  // document order.
  const std::vector<TNoeudXml> noeuds = document->Selectionner("//truc:e");
  ASSERT_EQ(noeuds.size(), 3u);
  EXPECT_EQ(noeuds[0].Attribut("n"), "1");
  EXPECT_EQ(noeuds[2].Attribut("n"), "4");
  EXPECT_EQ(noeuds[0].Nom(), "a:e");
  EXPECT_EQ(document->ElementDocument().PremierElementEnfant("a:e"), noeuds[0]);

  // From a context node; attributes are nodes too; nothing selected is no error.
  const TNoeudXml troisieme = document->SelectionnerPremier("/r/truc:e[@n='3']");
  // A relative path starts at the context node: from the element with n="3", it reaches the nested
  // one and answers its attribute as a node, whose text is "4".
  EXPECT_EQ(document->SelectionnerPremier("truc:e/@n", troisieme).Texte(), "4");
  EXPECT_EQ(document->Selectionner("/r/e").size(), 1u);
  EXPECT_TRUE(document->SelectionnerPremier("//rien").EstNul());

  // A new element under a declared prefix belongs to its namespace.
  document->ElementDocument().AjouterElement("a:e").SetAttribut("n", "5");
  // Three elements matched before. The added one makes four only if its prefix a was resolved
  // through the declaration on the root; a mere name "a:e" without namespace would not be
  // selected.
  EXPECT_EQ(document->Selectionner("//truc:e").size(), 4u);
}

TEST(Xml, UneExpressionXPathFautiveEstRefusee) {
  auto document = TDocumentXml::ChargerOctets("<r><e/></r>");
  // Three different failures: a syntax error, a valid expression whose value is a number instead
  // of a node set, and a prefix never given to DeclarerEspaceDeNoms.
  for (const char* expression : {"//e[", "count(//e)", "//inconnu:e"})
    EXPECT_THROW(document->Selectionner(expression), EXmlErreur) << expression;
}

TEST(Xml, UnTexteMalFormeEstRefuseAvecSaLigne) {
  struct Cas {
    const char* Texte;
    const char* Ligne;
  };
  // The line is the one where the parser stops: </b> closes <a> on the second line, "<r>" ends
  // unclosed on its first, and "<r/><s/>" has a second root element.
  for (const Cas& cas : {Cas{"<r>\n<a></b>\n</r>", "(ligne 2)"}, Cas{"", ""}, Cas{"<r>", "(ligne 1)"},
                         Cas{"<r/><s/>", "(ligne 1)"}}) {
    try {
      TDocumentXml::ChargerOctets(cas.Texte);
      ADD_FAILURE() << cas.Texte;
    } catch (const EXmlErreur& e) {
      EXPECT_TRUE(e.Message().contains(cas.Ligne)) << e.Message().toStdString();
    }
  }
}

TEST(Xml, UnCodageIllisibleEstUneErreurQuiNeSImprimePas) {
  // The encoding layer of libxml2 reports outside the parser: a server fed
  // hostile files must not fill its error output with it.
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(TDocumentXml::ChargerOctets("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x92\x92\xc2\xdd\x80\xff</a>"),
               EXmlErreur);
  // Reading the capture also ends it and gives the error output back to the tests that follow.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Xml, UnFichierSeLitEtUnFichierAbsentEstRefuse) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("essai.xml");
  {
    // The inner block closes the file, which flushes the bytes to disk before ChargerFichier opens
    // it by name.
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<r a=\"1\"/>");
  }
  EXPECT_EQ(TDocumentXml::ChargerFichier(chemin)->ElementDocument().Attribut("a"), "1");
  EXPECT_THROW(TDocumentXml::ChargerFichier(dossier.filePath("absent.xml")), EXmlErreur);
  // A path that exists but is a folder is refused like an absent file.
  EXPECT_THROW(TDocumentXml::ChargerFichier(dossier.path()), EXmlErreur);
}

TEST(Xml, UneEntiteExterneNEstJamaisChargee) {
  QTemporaryDir dossier;
  const QString secret = dossier.filePath("secret.txt");
  {
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SECRET");
  }
  // The entity is declared in the document's own DTD subset and points to a file that does exist,
  // so an absent "SECRET" means the entity was not loaded, not that the file was missing.
  const QByteArray texte = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() +
                           "\">]>\n<r>&x;</r>";
  auto document = TDocumentXml::ChargerOctets(texte);
  EXPECT_FALSE(document->ElementDocument().Texte().contains("SECRET"));
  EXPECT_FALSE(document->EnOctets().contains("SECRET"));
}

TEST(Xml, UnNomOuUnTexteQueXmlNePeutTenirEstRefuse) {
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument("ROOT");
  // In turn: empty, containing a blank, starting with a digit, with two colons, and made of markup
  // characters.
  for (const char* nom : {"", "a b", "1a", "a:b:c", "<a>"}) {
    EXPECT_THROW(racine.AjouterElement(nom), EXmlErreur) << nom;
    EXPECT_THROW(racine.SetAttribut(nom, "v"), EXmlErreur) << nom;
    // racine is used again on the next pass, so a refused name must leave the current root in
    // place: checking the name after freeing the old root would leave this handle dangling.
    EXPECT_THROW(document.CreerElementDocument(nom), EXmlErreur) << nom;
  }
  // A control character, a noncharacter, a high surrogate alone, and a low surrogate with no high
  // one before it.
  for (const QString& texte : {QStringLiteral("a\x01"), QString(QChar(0xFFFE)), QString(QChar(0xD800)),
                               QString(QChar(0xDC00)) + u'a'}) {
    EXPECT_THROW(racine.SetTexte(texte), EXmlErreur);
    EXPECT_THROW(racine.SetAttribut("a", texte), EXmlErreur);
  }
  // Tabs, line ends and characters beyond the basic plane are XML.
  const QString permis = QStringLiteral("\t\r\n") + QString::fromUcs4(U"\U0001F600");
  // Parsers turn a raw tab or line end in an attribute into a blank, and a raw CR LF in a text
  // into LF. Getting the same string back therefore requires these characters to be written as
  // character references where needed.
  racine.SetAttribut("a", permis);
  racine.SetTexte(permis);
  auto relu = TDocumentXml::ChargerOctets(document.EnOctets());
  EXPECT_EQ(relu->ElementDocument().Attribut("a"), permis);
  EXPECT_EQ(relu->ElementDocument().Texte(), permis);
  EXPECT_THROW(TNoeudXml().AjouterElement("a"), EXmlErreur);
}

}  // namespace
}  // namespace ks
