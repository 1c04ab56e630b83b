/*
 * Runs small exports through the text targets and compares what comes out byte for byte. A fixture
 * builds an export of two records whose fields and values come from two callbacks; a test picks
 * field paths, makes a target over a memory stream, a file or a test clipboard, and runs the
 * export to it. The tests on byte layout repeat the run for three encodings, with expected bytes
 * made by Qt's converters and not by the code under test. Others cover refusals: a column without
 * width, a value that raises, an absent clipboard.
 */
#include "importexport/engine/CiblesExportTxt.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTemporaryDir>

#include "core/system/FluxFichier.h"
#include "core/testing/FichiersTest.h"
#include "core/text/Chaines.h"
#include "core/text/Xml.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PressePapiersEssai.h"

namespace ks {
namespace cibles_export_txt_test {

using essai::ChampExport;
using essai::GroupeExport;
using essai::TChampExportEssai;
using essai::TExportEssai;
using essai::TJournalHandlerEssai;

// The records exported: a name, a date of birth, an address of two parts.
struct TEnregistrementEssai {
  QString nom, date, rue, ville;
};
// Values picked to reach the special cases: a double quote with a blank, the separator inside a
// name, the three characters escaped in XML, and an empty part of the address in each record. The
// accented letters take one byte in Windows-1252 and two in UTF-8.
const std::vector<TEnregistrementEssai> cEnregistrements = {{"Müller", "dit \"x\"", "1 rue <A&B>", ""},
                                                             {"Noël;Zoé", "01/02/2003", "", "Paris"}};

// Sub-fields are reached by a path joined with "~", such as ADR~RUE. The parentheses in the date's
// title are there for the XML element names.
void DeclarerEleve(TExportEssai& AExport) {
  AExport.AjouterChamp(ChampExport("NOM", "Nom"));
  AExport.AjouterChamp(ChampExport("DATE", "Date (naissance)"));
  AExport.AjouterChamp(GroupeExport("ADR", "Adresse", ChampExport("RUE", "Rue"), ChampExport("VILLE", "Ville")));
}

void ValeursEleve(TExportEssai& AExport, int32_t ANumero) {
  // ANumero counts from 1, so it must stay between 1 and the number of records: tuple 2 reads
  // entry 1.
  const TEnregistrementEssai& e = cEnregistrements[std::size_t(ANumero - 1)];
  const auto valeur = [&](const char* APath, const QString& AValeur) {
    static_cast<TChampExportEssai*>(AExport.GetChampParPath(APath))->FValeur = AValeur;
  };
  valeur("NOM", e.nom);
  valeur("DATE", e.date);
  valeur("ADR~RUE", e.rue);
  valeur("ADR~VILLE", e.ville);
}

// The three encodings of the files, the bytes expected written by means of
// their own (Qt's converters; every text here is in Latin-1, where
// Windows-1252 agrees with it).
struct TEncodageEssai {
  const char* nom;
  // A function and not its result, so the encoding is asked for when a test runs and not while
  // this table is initialised.
  TEncodage* (*encodage)();
  QByteArray marque;
  QString declaration;
  QByteArray (*octets)(const QString&);
};
const TEncodageEssai cEncodages[] = {
    {"UTF-8", &TEncodage::UTF8, "\xEF\xBB\xBF", "UTF-8", [](const QString& t) { return t.toUtf8(); }},
    {"UTF-16 LE", &TEncodage::Unicode, "\xFF\xFE", "UTF-16",
     [](const QString& t) {
       // The encoder writes no byte-order mark unless asked, so the mark comes only from the field
       // marque.
       QStringEncoder encodeur(QStringEncoder::Utf16LE);
       return QByteArray(encodeur(t));
     }},
    {"Windows-1252", &TEncodage::ANSI, "", "ISO-8859-1", [](const QString& t) { return t.toLatin1(); }},
};

class CiblesExportTxt : public ::testing::Test {
 protected:
  // Runs the export of AChemins (paths of fields) to ACible; answers the tuples written.
  int32_t Exporter(TCibleExport& ACible, const QStringList& AChemins, TJournalHandlerEssai* AHandler = nullptr) {
    // The root name has blanks and accents because the XML target uses it both as an attribute
    // value and as an element name.
    TCorrespondanceExport correspondance(QStringLiteral("Liste des élèves"));
    // The order of the paths is the order of the columns.
    for (const QString& chemin : AChemins) correspondance.AjouterChampAExporter(Export->GetChampParPath(chemin));
    return Export->LancerExport(ACible, correspondance, AHandler ? AHandler->Handler() : TypeHandlerImportExport(),
                                nullptr);
  }
  static QByteArray Octets(const TMemoryStream& AFlux) {
    // The size is passed because UTF-16 text holds zero bytes, at which a plain C string would
    // stop.
    return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Contenu().size()));
  }

  // Must stay declared before Export, whose initialiser uses it: members are initialised in the
  // order of their declaration.
  QStringList Journal;
  TOptionsFormatImportExport Options;
  std::unique_ptr<TExportEssai> Export = [this] {
    auto export_ = CreerImportExport<TExportEssai>(Journal, 2, DeclarerEleve, ValeursEleve);
    export_->SetNombreTuple(-1);
    return export_;
  }();
};

TEST_F(CiblesExportTxt, TexteDelimiteOctetParOctet) {
  struct Cas {
    bool entete;
    bool sansGuillemets;
    QString texte;
  };
  // In the first case dit "x" becomes "dit ""x""" and the empty town leaves its separator at the
  // end of the line. In the second the blank is the quote character: the blank inside the value is
  // doubled, one is added at each end, and the double quotes pass unchanged.
  const Cas cas[] = {
      {true, false,
       "Nom;Date (naissance);Ville\r\n"
       "Müller;\"dit \"\"x\"\"\";\r\n"
       "\"Noël;Zoé\";01/02/2003;Paris\r\n"},
      // Blanks as the quote character: a value with a blank is enclosed in blanks.
      {false, true,
       "Müller; dit  \"x\" ;\r\n"
       " Noël;Zoé ;01/02/2003;Paris\r\n"},
  };
  for (const Cas& c : cas) {
    for (const TEncodageEssai& e : cEncodages) {
      SCOPED_TRACE(e.nom);
      TMemoryStream flux;
      TCibleExportTxt cible(flux, e.encodage(), u';', Options);
      // Both options are set before the run, since the header line is written when the target is
      // initialised.
      cible.SetAvecEntete(c.entete);
      cible.SetSupprimeQuoteChar(c.sansGuillemets);
      EXPECT_EQ(Exporter(cible, {"NOM", "DATE", "ADR~VILLE"}), 2);
      // The stream is read while the target still exists, so this also checks that the end of the
      // run, and not the destructor, hands over the last bytes.
      EXPECT_EQ(Octets(flux), e.marque + e.octets(c.texte));
    }
  }
  // One empty value alone on its line is two quotes.
  TMemoryStream flux;
  TCibleExportTxt cible(flux, TEncodage::ANSI(), u';', Options);
  EXPECT_EQ(Exporter(cible, {"ADR~RUE"}), 2);
  EXPECT_EQ(Octets(flux), "1 rue <A&B>\r\n\"\"\r\n");
}

TEST_F(CiblesExportTxt, ColonnesFixesOctetParOctet) {
  for (const TEncodageEssai& e : cEncodages) {
    SCOPED_TRACE(e.nom);
    TMemoryStream flux;
    TCibleExportTxtColonnesFixes cible(flux, e.encodage(), Options);
    cible.SetAvecEntete(true);
    // The street has no width of its own: it takes its address's.
    cible.SetTableLongueur({{"NOM", {}, "Nom", 5}, {"ADR", {}, "Adresse", 7}, {"DATE", {}, "Date", 0}});
    EXPECT_EQ(Exporter(cible, {"NOM", "ADR~RUE", "DATE"}), 2);
    EXPECT_EQ(Octets(flux), e.marque + e.octets("Nom  Rue    \r\n"
                                                "Mülle1 rue <\r\n"
                                                "Noël;       \r\n"));
  }
}

TEST_F(CiblesExportTxt, ColonneSansLargeurRefuseeAvantToutOctet) {
  TMemoryStream flux;
  TCibleExportTxtColonnesFixes cible(flux, TEncodage::UTF8(), Options);
  cible.SetAvecEntete(true);
  // Neither ADR~VILLE nor its parent ADR has an entry, so the search for a width ends without one.
  cible.SetTableLongueur({{"NOM", {}, "Nom", 5}});
  try {
    Exporter(cible, {"NOM", "ADR~VILLE"});
    ADD_FAILURE();
  } catch (const EExceptionImportExport& e) {
    EXPECT_EQ(e.Message(), "La colonne \"ADR~VILLE\" n'a pas de largeur fixe");
  }
  // Zero bytes in UTF-8 means that even the mark was held back until the widths were checked.
  EXPECT_EQ(flux.Size(), 0);
  // The export is finalised although the target refused to start, and no tuple is visited between
  // the two.
  EXPECT_EQ(Journal, (QStringList{"InitialiserExport", "FinaliserExport"}));
}

// The root name appears in two forms: the attribute keeps its accents, while the record's element
// name is brought to US-ASCII. The double quotes of dit "x" stay as they are in element text.
QString TexteXmlAttendu(const QString& ADeclaration) {
  return "<?xml version=\"1.0\" encoding=\"" + ADeclaration +
         "\" standalone=\"yes\"?><TABLE nom=\"Liste_des_élèves\">\r\n"
         "<Liste_des_eleves numero=\"1\">\r\n"
         "<Nom>Müller</Nom>\r\n"
         "<Date_naissance>dit \"x\"</Date_naissance>\r\n"
         "<Adresse>\r\n"
         "<Rue>1 rue &lt;A&amp;B&gt;</Rue>\r\n"
         "<Ville/>\r\n"
         "</Adresse>\r\n"
         "</Liste_des_eleves>\r\n"
         "\r\n"
         "<Liste_des_eleves numero=\"2\">\r\n"
         "<Nom>Noël;Zoé</Nom>\r\n"
         "<Date_naissance>01/02/2003</Date_naissance>\r\n"
         "<Adresse>\r\n"
         "<Rue/>\r\n"
         "<Ville>Paris</Ville>\r\n"
         "</Adresse>\r\n"
         "</Liste_des_eleves>\r\n"
         "\r\n"
         "</TABLE>\r\n";
}

TEST_F(CiblesExportTxt, XmlOctetParOctetEtRelu) {
  for (const TEncodageEssai& e : cEncodages) {
    SCOPED_TRACE(e.nom);
    TMemoryStream flux;
    TCibleExportTxtXML cible(flux, e.encodage(), Options);
    // The path of the group itself is exported here, so the address comes out as one element that
    // encloses its two parts.
    EXPECT_EQ(Exporter(cible, {"NOM", "DATE", "ADR"}), 2);
    const QByteArray octets = Octets(flux);
    EXPECT_EQ(octets, e.marque + e.octets(TexteXmlAttendu(e.declaration)));

    // The project's XML layer reads the same records back.
    std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(octets);
    TNoeudXml table = document->ElementDocument();
    EXPECT_EQ(table.Nom(), "TABLE");
    EXPECT_EQ(table.Attribut("nom"), "Liste_des_élèves");
    const std::vector<TNoeudXml> enregistrements = table.ElementsEnfants();
    // Stops the test on a wrong count, because the loop uses the same index in both lists.
    ASSERT_EQ(enregistrements.size(), cEnregistrements.size());
    for (std::size_t i = 0; i < enregistrements.size(); ++i) {
      const TNoeudXml& enregistrement = enregistrements[i];
      const TEnregistrementEssai& attendu = cEnregistrements[i];
      EXPECT_EQ(enregistrement.Nom(), "Liste_des_eleves");
      EXPECT_EQ(enregistrement.Attribut("numero"), QString::number(i + 1));
      // An empty value written as <Rue/> or <Ville/> must read back as an empty text, which the
      // two records check in turn.
      EXPECT_EQ(enregistrement.PremierElementEnfant("Nom").Texte(), attendu.nom);
      EXPECT_EQ(enregistrement.PremierElementEnfant("Date_naissance").Texte(), attendu.date);
      const TNoeudXml adresse = enregistrement.PremierElementEnfant("Adresse");
      EXPECT_EQ(adresse.PremierElementEnfant("Rue").Texte(), attendu.rue);
      EXPECT_EQ(adresse.PremierElementEnfant("Ville").Texte(), attendu.ville);
    }
  }
}

TEST_F(CiblesExportTxt, NomsDesElementsXml) {
  struct Cas {
    QString titre, element;
  };
  // A nearest form may be longer than its letter: "œ" gives "oe".
  const Cas cas[] = {{"Date (naissance)", "Date_naissance"}, {"Élève", "Eleve"}, {"N° fiche", "N?_fiche"},
                     {"Cœur", "Coeur"}};
  for (const Cas& c : cas) EXPECT_EQ(TCibleExportTxtXML::NomElementXml(c.titre), c.element);
}

// The street raises at tuple 1, after the name of the same record was read, so a target that wrote
// value by value would leave a piece of it. The record that follows takes number 1: the numbers
// count records written, not tuples visited.
TEST_F(CiblesExportTxt, ValeurRefuseeSansRienEcrireDeSonTuple) {
  static_cast<TChampExportEssai*>(Export->GetChampParPath("ADR~RUE"))->FEchoueAu = 1;
  TJournalHandlerEssai handler;
  TMemoryStream xml;
  TCibleExportTxtXML cibleXml(xml, TEncodage::UTF8(), Options);
  EXPECT_EQ(Exporter(cibleXml, {"NOM", "ADR"}, &handler), 1);
  // Skips the three bytes of the UTF-8 mark.
  const QString texte = QString::fromUtf8(Octets(xml).mid(3));
  EXPECT_FALSE(texte.contains("numero=\"2\""));
  EXPECT_TRUE(texte.contains("<Liste_des_eleves numero=\"1\">\r\n<Nom>Noël;Zoé</Nom>"));
  ASSERT_EQ(handler.Codes(), (std::vector<int32_t>{CIE_ErreurEcritureTuple}));
  EXPECT_EQ(handler.Appels[0].Tuple, 1);
}

TEST_F(CiblesExportTxt, PressePapiersALaDestruction) {
  // The braces matter: with parentheses the statement would declare a variable named Options
  // instead of making a target.
  EXPECT_THROW(TCibleExportClipBoard{Options}, EExceptionImportExport);
  // Held outside the block so that it can be read once the target is destroyed.
  Ptr<essai::TPressePapiersEssai> pressePapiers;
  {
    essai::TPressePapiersEnregistreEssai enregistre;
    pressePapiers = enregistre.PressePapiers;
    // Declared after the registration, hence destroyed before it: the text is written while the
    // test clipboard is still registered.
    TCibleExportClipBoard cible(Options);
    EXPECT_EQ(Exporter(cible, {"NOM", "ADR~VILLE"}), 2);
    // The end of the run puts nothing on the clipboard; the destructor does.
    EXPECT_EQ(pressePapiers->Ecritures, 0);
  }
  EXPECT_EQ(pressePapiers->Ecritures, 1);
  // The semicolon in "Noël;Zoé" needs no quotes here, as the separator is the tab.
  EXPECT_EQ(pressePapiers->Texte, "Nom\tVille\r\nMüller\t\r\nNoël;Zoé\tParis\r\n");
}

TEST_F(CiblesExportTxt, FichierDansUnDossierTemporaire) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("export.csv");
  {
    // The stream is declared before the target that points at it, so it outlives it. The block
    // ends before the file is read back, which releases the exclusive opening.
    TFileStream fichier(chemin, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
    TCibleExportTxt cible(fichier, TEncodage::UTF8(), u';', Options);
    EXPECT_EQ(Exporter(cible, {"NOM"}), 2);
  }
  EXPECT_EQ(test::LireFichier(chemin), "\xEF\xBB\xBF" "M\xC3\xBCller\r\n\"No\xC3\xABl;Zo\xC3\xA9\"\r\n");
}

}  // namespace cibles_export_txt_test
}  // namespace ks
