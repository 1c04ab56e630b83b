#include "core/text/RoutinesXml.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace ks {
namespace {

std::unique_ptr<TDocumentXml> Charger(const QString& ATexte) { return TDocumentXml::ChargerOctets(ATexte.toUtf8()); }

// The document element as written, carriage returns shown as they are.
QString Corps(const TDocumentXml& ADocument) {
  QString texte = QString::fromUtf8(ADocument.EnOctets());
  texte = texte.mid(texte.indexOf(u'\n') + 1).chopped(1);  // after the declaration, without the last line end
  return texte.replace(QLatin1String("&#13;"), QLatin1String("\r"));
}

TEST(RoutinesXml, LectureParXPathAvecDefauts) {
  auto document = Charger(
      "<config xmlns:k='urn:k'><nombre>42</nombre><hexa>$1F</hexa><texte>abc</texte><vide/>"
      "<vrai>TRUE</vrai><oui>yes</oui><k:n a='1'>x</k:n><mixte><!--c-->t<b/>u</mixte></config>");
  document->DeclarerEspaceDeNoms("k", "urn:k");
  const TNoeudXml racine = document->ElementDocument();

  struct TCasEntier {
    const char* XPath;
    int32_t Defaut;
    int32_t Attendu;
  };
  for (const TCasEntier& c : {TCasEntier{"nombre", -1, 42}, {"hexa", -1, 31}, {"texte", -1, -1}, {"vide", 7, 7},
                              {"absent", 9, 9}})
    EXPECT_EQ(LireEntierXml(racine, c.XPath, c.Defaut), c.Attendu) << c.XPath;

  struct TCasBooleen {
    const char* XPath;
    bool Defaut;
    bool Attendu;
  };
  for (const TCasBooleen& c : {TCasBooleen{"vrai", false, true}, {"oui", true, false}, {"vide", true, true},
                               {"vide", false, false}, {"absent", true, true}, {"nombre", true, false}})
    EXPECT_EQ(LireBooleenXml(racine, c.XPath, c.Defaut), c.Attendu) << c.XPath << " " << c.Defaut;

  EXPECT_EQ(LireTexteXml(racine, "absent", "défaut"), "défaut");
  EXPECT_EQ(LireTexteXml(racine, "vide", "défaut"), "") << "selected, without text";
  EXPECT_EQ(LireTexteNoeudXml(SelectionnerNoeudXml(racine, "mixte")), "t") << "the first text child";
  EXPECT_EQ(LireValeurNoeudXml(racine, "k:n/@a"), "1") << "prefixes declared on the document";
  EXPECT_EQ(LireValeurNoeudXml(racine, "k:n"), "") << "an element has no value of its own";
  EXPECT_EQ(LireAttributXml(SelectionnerNoeudXml(racine, "k:n"), "a"), "1");
  EXPECT_EQ(LireAttributXml(racine, "a"), "");
  EXPECT_EQ(SupprimerCaracteresInterditsXml(QString::fromUtf8("a\tb\nc\rd\x01" "e\x7F" "\xC3\xA9")),
            QString::fromUtf8("a\tb\nc\rd" "e\xC3\xA9"));
  EXPECT_TRUE(NoeudXmlExiste(racine, "k:n"));
  EXPECT_FALSE(NoeudXmlExiste(racine, "n"));
  EXPECT_EQ(SelectionnerNoeudsXml(racine, "*").size(), 8u);
  EXPECT_EQ(SelectionnerNoeudsXml(TNoeudXml(), "*").size(), 0u);
  EXPECT_THROW(SelectionnerNoeudXml(racine, "]["), EXmlErreur);
}

TEST(RoutinesXml, EcritureDElementsEtDAttributs) {
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument("r");
  AjouterElementBooleenXml(racine, "b", true);
  AjouterElementEntierXml(racine, "i", -5);
  AjouterElementCardinalXml(racine, "c", std::numeric_limits<uint32_t>::max());
  AjouterElementEntier64Xml(racine, "g", std::numeric_limits<int64_t>::min());
  TNoeudXml t = AjouterElementTexteXml(racine, "t", "");
  AjouterElementTexteXml(racine, "u", "a < b");

  EcrireAttributXml(t, "x", QString("1"));
  EcrireAttributXml(t, "x", QString("2"));
  EcrireAttributXml(t, "y", QString(""));
  EcrireAttributXml(racine, "z", QString("3"));
  EcrireAttributXml(racine, "z", std::nullopt);
  EcrireAttributXml(racine, "absent", std::nullopt);
  EXPECT_THROW(EcrireAttributXml(SelectionnerNoeudXml(racine, "u/text()"), "x", QString("1")), EXmlErreur);

  EXPECT_EQ(Corps(document),
            "<r><b>true</b><i>-5</i><c>4294967295</c><g>-9223372036854775808</g><t x=\"2\" y=\"\"/>"
            "<u>a &lt; b</u></r>");
}

TEST(RoutinesXml, Indentation) {
  auto document = Charger("<a><b><c/></b></a>");
  const TNoeudXml a = document->ElementDocument();
  EXPECT_EQ(TXMLFormateur::Indentation(a.ParentNoeud()), -1);
  EXPECT_EQ(TXMLFormateur::Indentation(a), 0);
  EXPECT_EQ(TXMLFormateur::Indentation(SelectionnerNoeudXml(a, "b")), 1);
  EXPECT_EQ(TXMLFormateur::Indentation(SelectionnerNoeudXml(a, "b/c")), 2);
}

TEST(RoutinesXml, LesAjoutsGardentUneLigneParElement) {
  auto document = Charger("<r><p/></r>");
  TNoeudXml p = SelectionnerNoeudXml(document->ElementDocument(), "p");

  TXMLFormateur::AjouterElement(p, "a", -1);
  EXPECT_EQ(Corps(*document), "<r><p>\r\n\t\t<a/>\r\n\t</p></r>") << "an empty element at depth 1";

  TXMLFormateur::AjouterElement(p, "c", -1, "3");
  TXMLFormateur::AjouterElement(p, "b", 3);  // before child 3 (texts count): c
  TXMLFormateur::AjouterElement(p, "z", 99);  // no such child: appended
  EXPECT_EQ(Corps(*document), "<r><p>\r\n\t\t<a/>\r\n\t\t<b/>\r\n\t\t<c>3</c>\r\n\t\t<z/>\r\n\t</p></r>");

  // A node that stands elsewhere is moved with its layout.
  TNoeudXml z = SelectionnerNoeudXml(p, "z");
  TXMLFormateur::AjouterElement(p, z, SelectionnerNoeudXml(p, "a"));
  EXPECT_EQ(Corps(*document), "<r><p>\r\n\t\t<z/>\r\n\t\t<a/>\r\n\t\t<b/>\r\n\t\t<c>3</c>\r\n\t\t\r\n\t</p></r>");
  const QString avant = Corps(*document);
  EXPECT_THROW(TXMLFormateur::AjouterElement(p, p, -1), EXmlErreur) << "under itself";
  EXPECT_THROW(TXMLFormateur::AjouterElement(p, "1 nom", -1), EXmlErreur);
  EXPECT_EQ(Corps(*document), avant) << "a refused insertion changes nothing";
}

TEST(RoutinesXml, UneSuppressionRendLeTexteSansLElement) {
  auto trois = Charger("<r><p/></r>");
  TNoeudXml p3 = SelectionnerNoeudXml(trois->ElementDocument(), "p");
  for (const char* tag : {"a", "b", "c"}) TXMLFormateur::AjouterElement(p3, tag, -1);
  TXMLFormateur::SupprimerElement(SelectionnerNoeudXml(p3, "b"));

  auto deux = Charger("<r><p/></r>");
  TNoeudXml p2 = SelectionnerNoeudXml(deux->ElementDocument(), "p");
  for (const char* tag : {"a", "c"}) TXMLFormateur::AjouterElement(p2, tag, -1);
  EXPECT_EQ(Corps(*trois), Corps(*deux));

  auto seul = Charger("<r><p/></r>");
  TNoeudXml p1 = SelectionnerNoeudXml(seul->ElementDocument(), "p");
  TXMLFormateur::SupprimerElement(TXMLFormateur::AjouterElement(p1, "a", -1));
  EXPECT_EQ(Corps(*seul), "<r><p>\r\n\t</p></r>") << "the element's own indentation stays inside";
}

TEST(RoutinesXml, LesCommentairesSeulsPartentAvecLElement) {
  struct TCas {
    const char* Avant;
    const char* XPath;
    const char* Apres;
  };
  const TCas cas[] = {
      // A comment between the element and the end goes with it.
      {"<r>\n\t<a/>\n\t<!--b--><b/></r>", "b", "<r>\n\t<a/>\n\t</r>"},
      // A comment between the element and another comment goes with it.
      {"<r><a/><!--b--><b/><!--c--><c/></r>", "b", "<r><a/><!--c--><c/></r>"},
      // A comment after the first element, before the next one, goes with it.
      {"<r><a/><!--a-->\n\t<b/>\n</r>", "a", "<r>\n\t<b/>\n</r>"},
      // A comment followed by further elements stays.
      {"<r>\n\t<!--x-->\n\t<a/>\n\t<b/>\n</r>", "a", "<r>\n\t<!--x-->\n\t<b/>\n</r>"},
      // The last child: the text before it becomes the closing indentation.
      {"<r><p>\n\t\t<a/>\n\t\t<b/></p></r>", "p/b", "<r><p>\n\t\t<a/>\r\n\t</p></r>"},
  };
  for (const TCas& c : cas) {
    auto document = Charger(c.Avant);
    TXMLFormateur::SupprimerElement(SelectionnerNoeudXml(document->ElementDocument(), c.XPath));
    EXPECT_EQ(Corps(*document), c.Apres) << c.Avant;
  }
}

}  // namespace
}  // namespace ks
