#include "core/serialisation/FormateurXml.h"

#include <gtest/gtest.h>

#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"

namespace ks {
namespace {

using test::MessageDe;

const QByteArray cBomXml = QByteArray("\xEF\xBB\xBF") + cEnteteDocumentXml;

QByteArray ContenuXml(TMemoryStream* AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux->Memory()), qsizetype(AFlux->Size()));
}

// A formatter over a memory stream it owns, the stream kept for the test.
struct TXmlEssai {
  TMemoryStream* Flux = new TMemoryStream;
  Detenu<TFormateurXml> Formateur = NouveauDetenu<TFormateurXml>(Flux, QStringLiteral("options"), true);
  explicit TXmlEssai(const QByteArray& AContenu = {}) {
    if (!AContenu.isEmpty()) {
      Flux->Write(AContenu.constData(), int32_t(AContenu.size()));
      Flux->SetPosition(0);
    }
  }
  QByteArray Texte() const { return ContenuXml(Flux); }
};

}  // namespace

// The header once, elements nested as opened, texts escaped for XML (quotes
// left), values as the text formatters write them; the open elements follow.
TEST(FormateurXml, EcritLEnteteLesElementsEtLesTextesEchappes) {
  TXmlEssai x;
  EXPECT_EQ(x.Formateur->OptionsEntete(), QStringLiteral("options"));
  x.Formateur->DebutSectionEcriture(QStringLiteral("RACINE"));
  x.Formateur->DebutSectionEcriture(QStringLiteral("NOM"));
  EXPECT_EQ(x.Formateur->BalisesOuvertes(), (QStringList{QStringLiteral("RACINE"), QStringLiteral("NOM")}));
  x.Formateur->EcrireString(QStringLiteral("A<B & \"C\" > é"));
  x.Formateur->FinSectionEcriture();
  x.Formateur->DebutSectionEcriture(QStringLiteral("N"));
  x.Formateur->EcrireCardinal(4294967295u);
  x.Formateur->FinSectionEcriture();
  x.Formateur->DebutSectionEcriture(QStringLiteral("B"));
  x.Formateur->EcrireBoolean(true);
  x.Formateur->FinSectionEcriture();
  x.Formateur->FinSectionEcriture();
  EXPECT_TRUE(x.Formateur->BalisesOuvertes().isEmpty());
  EXPECT_EQ(x.Texte(), cBomXml + "<RACINE><NOM>A&lt;B &amp; \"C\" &gt; \xC3\xA9</NOM><N>4294967295</N>"
                                 "<B>true</B></RACINE>");
}

// An end with no element open raises the formatter's message and writes nothing.
TEST(FormateurXml, UneFinSansElementOuvertEstRefusee) {
  TXmlEssai x;
  x.Formateur->DebutSectionEcriture(QStringLiteral("A"));
  x.Formateur->FinSectionEcriture();
  const QByteArray avant = x.Texte();
  EXPECT_EQ(MessageDe([&] { x.Formateur->FinSectionEcriture(); }),
            QStringLiteral("Des balises XML ouvrantes et fermantes ne concordent pas."));
  EXPECT_EQ(x.Texte(), avant);
}

// What it writes reads back through the same formatter: elements checked by
// name in document order, texts decoded, an element without text read empty.
TEST(FormateurXml, RelitCeQuIlEcrit) {
  TXmlEssai e;
  e.Formateur->DebutSectionEcriture(QStringLiteral("R"));
  e.Formateur->DebutSectionEcriture(QStringLiteral("T"));
  e.Formateur->EcrireString(QStringLiteral("x<y&z"));
  e.Formateur->FinSectionEcriture();
  e.Formateur->DebutSectionEcriture(QStringLiteral("V"));
  e.Formateur->EcrireString(QString());
  e.Formateur->FinSectionEcriture();
  e.Formateur->DebutSectionEcriture(QStringLiteral("N"));
  e.Formateur->EcrireInteger(-42);
  e.Formateur->FinSectionEcriture();
  e.Formateur->FinSectionEcriture();

  TXmlEssai l(e.Texte());
  QString texte;
  int32_t n = 0;
  l.Formateur->DebutSectionLecture(QStringLiteral("R"));
  l.Formateur->DebutSectionLecture(QStringLiteral("T"));
  l.Formateur->LireString(texte);
  EXPECT_EQ(texte, QStringLiteral("x<y&z"));
  l.Formateur->FinSectionLecture();
  l.Formateur->DebutSectionLecture(QStringLiteral("V"));
  l.Formateur->LireString(texte);
  EXPECT_EQ(texte, QString());
  l.Formateur->DebutSectionLecture(QStringLiteral("N"));
  l.Formateur->LireInteger(n);
  EXPECT_EQ(n, -42);
}

// A text that does not parse, and a node other than the element expected
// (each case reads its elements in order; the last read fails).
TEST(FormateurXml, LesErreursDeLecture) {
  const struct {
    const char* Nom;
    QByteArray Texte;
    QStringList Elements;
    const char* Message;
  } cas[] = {
      {"mal formé", "<R><A></R>", {"R"}, "XML mal formé"},
      {"vide", "", {"R"}, "XML mal formé"},
      {"autre nom", "<R><A/></R>", {"A"}, "Type de noeud inattendu"},
      {"un texte là où un élément est attendu", "<R>t<A/></R>", {"R", "A"}, "Type de noeud inattendu"},
      {"au-delà du dernier noeud", "<R/>", {"R", "A"}, "Type de noeud inattendu"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TXmlEssai l(c.Texte);
    EXPECT_EQ(MessageDe([&] {
                for (const QString& element : c.Elements) l.Formateur->DebutSectionLecture(element);
              }),
              QString::fromUtf8(c.Message));
  }
}

}  // namespace ks
