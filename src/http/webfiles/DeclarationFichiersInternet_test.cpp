// The declared web files: the resource names and integrity values, the
// reading of declarations (spaces, products, inheritance, debug and
// production declarations, duplicates, "_PLUS_"), the files missing or
// altered, publication by grouping options, disk mode and its minifying, the
// debug reload, and the console's own declarations compiled in.
//
// The fixtures are testing/webfiles/wwwroot (instances ESSAI and
// ESSAIINCORRECT), compiled into this program by the build's tool as the
// program's are; the console's are the shipped ones.
#include "http/webfiles/DeclarationFichiersInternet.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <map>

#include "core/application/OptionsWrapper.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"

namespace ks {
namespace {

// Build macro that must expand to a string literal, since QStringLiteral and the path
// concatenation need one. The folder serves twice: as the root handed to disk mode, and as the
// place where the expected bytes are read.
const QString DossierWebEssai = QStringLiteral(KS_DOSSIER_WEB_ESSAI);
// Relative to wwwroot, with backslashes as in the declarations. By the naming rule pinned in the
// first test, instance ESSAI turns it into the resource ESSAI_ESSAI_DECLARATION_MAIN_XML.
const QString PrincipaleEssai = QStringLiteral("Essai\\declaration\\main.xml");

// Puts the web-file and library options back after each test.
class DeclarationsWeb : public ::testing::Test {
 protected:
  // The tests write straight into these two global settings, so a test that touches them has to
  // use this fixture and not a plain TEST.
  void SetUp() override {
    FOptionsWeb = OptionsCommunProduitsFichiersInternet;
    FDebug = OptionsLibrairies.debug;
  }
  // Runs even when an ASSERT_ leaves the test early, so a failure in one test does not change the
  // mode or grouping the next one starts from.
  void TearDown() override {
    OptionsCommunProduitsFichiersInternet = FOptionsWeb;
    OptionsLibrairies.debug = FDebug;
  }

 private:
  // The whole structure is saved, not chosen switches, so a test may change a further option
  // without adding anything here.
  TypeOptionsCommunProduitsFichiersInternet FOptionsWeb;
  bool FDebug = false;
};

// Loads without raising on missing or altered files, to look at them.
class TDeclarationSansVerification : public TDeclarationFichiersInternet {
  // A virtual call made in the base constructor would stay in the base class, so the tests build
  // this type through Creer rather than with its constructor alone.
  KS_CLASSE(TDeclarationSansVerification, TDeclarationFichiersInternet)
 public:
  using TDeclarationFichiersInternet::TDeclarationFichiersInternet;

 protected:
  // Only the refusal is removed: the lists of missing and altered files are still filled, which
  // FichiersManquantsEtAlteres relies on.
  void VerifierFichiers() override {}
};

// Resources given by the test, by resource name.
class TDeclarationRessourcesEssai : public TDeclarationFichiersInternet {
  KS_CLASSE(TDeclarationRessourcesEssai, TDeclarationFichiersInternet)
 public:
  // The instance is fixed to "X" and the folder is empty, so the keys of ARessources are full
  // resource names under that prefix: "D.xml" is looked up as "X_D_XML".
  TDeclarationRessourcesEssai(const QString& ANomFichier, std::map<QString, QByteArray> ARessources)
      : TDeclarationFichiersInternet(ANomFichier, QString(), QStringLiteral("X")), FRessources(std::move(ARessources)) {}

 protected:
  // The lookup is exact, case included, so keys must be written in upper case. For an unknown name
  // it returns false and leaves AOctets as it was.
  bool LireRessource(const QString& ANomRessource, QByteArray& AOctets) const override {
    const auto ressource = FRessources.find(ANomRessource);
    if (ressource == FRessources.end()) return false;
    AOctets = ressource->second;
    return true;
  }

 private:
  std::map<QString, QByteArray> FRessources;
};

// Takes ownership of the stream and frees it on return. A null stream becomes "<nil>", so a file
// that was refused shows up as a readable mismatch instead of a crash. The seek makes the result
// independent of the position the stream was handed over at.
QByteArray OctetsFlux(std::unique_ptr<TStream> AFlux) {
  if (!AFlux) return "<nil>";
  QByteArray octets(qsizetype(AFlux->Size()), Qt::Uninitialized);
  AFlux->Seek(0, TSeekOrigin::soBeginning);
  AFlux->Read(octets.data(), int32_t(octets.size()));
  return octets;
}

// Reads the fixture directly from disk, apart from the code under test: "Essai\\css\\Groupe.css"
// becomes wwwroot/Essai/css/Groupe.css. The failure text differs from the "<nil>" of OctetsFlux,
// so a file missing on both sides cannot pass as equal.
QByteArray OctetsFichierEssai(const QString& ARelatif) {
  QFile fichier(DossierWebEssai + QStringLiteral("/wwwroot/") + QString(ARelatif).replace(u'\\', u'/'));
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// Lists the space numbers in ascending order, so expected lists must be ascending too. The counter
// is an int because a uint8_t could never reach 256 and the loop would not end.
QList<int> Espaces(const TInfosPublicationFichierEspaces& AInfos) {
  QList<int> espaces;
  for (int i = 0; i < 256; ++i)
    if (AInfos.GenresEspace().Contient(uint8_t(i))) espaces << i;
  return espaces;
}

TEST(ProtectionCRCFichierRessource, NomsDeRessourcesEtValeursEpinglees) {
  // The name is the instance, an underscore, then the path in upper case. Either kind of slash and
  // the dot become "_", "+" becomes "_PLUS_", "-" becomes "_MOINS_", and a leading "wwwroot\\" is
  // dropped, as the second row shows.
  const struct {
    const char* Instance;
    const char* Relatif;
    const char* Nom;
  } noms[] = {
      {"AdministrationServeur", "AdministrationServeur\\script\\Main.js",
       "ADMINISTRATIONSERVEUR_ADMINISTRATIONSERVEUR_SCRIPT_MAIN_JS"},
      {"AdministrationServeur", "wwwroot\\AdministrationServeur\\declaration\\main.xml",
       "ADMINISTRATIONSERVEUR_ADMINISTRATIONSERVEUR_DECLARATION_MAIN_XML"},
      {"Essai", "Essai/script/Un+Deux-Trois.js", "ESSAI_ESSAI_SCRIPT_UN_PLUS_DEUX_MOINS_TROIS_JS"},
      {"Essai", "Essai\\script\\été.js", "ESSAI_ESSAI_SCRIPT_éTé_JS"},  // ASCII letters only
  };
  for (const auto& n : noms)
    EXPECT_EQ(NomRessourceFichierInternet(QString::fromUtf8(n.Instance), QString::fromUtf8(n.Relatif)),
              QString::fromUtf8(n.Nom))
        << n.Relatif;

  // The CRC-32 of "123456789" (reflected, initial value 0, no final
  // inversion) and its integrity value, computed apart from the program.
  EXPECT_EQ(TProtectionCRCFichierRessource::Crc32Octets("123456789"), 0x2DFD2D88u);
  // Includes both ends of the 32-bit range. Each value is 64 hexadecimal digits, and integrity
  // values stored in declarations depend on this calculation staying the same.
  const struct {
    uint32_t Crc;
    const char* Valeur;
  } valeurs[] = {
      {0x2DFD2D88u, "E199E713DD987D4F16E02B365D54F38ECC7D4258C9C2937A9A8880CD4C4B1078"},
      {0u, "56E2BD5D6757D3B1E1E72FBE5B740D2F9AC3977C600B1351379373F83AABAA75"},
      {0xFFFFFFFFu, "01ECE4673DD84471F0B2D285E13C800DD5B9A767957243DACA18B19A8F098225"},
  };
  for (const auto& v : valeurs) {
    EXPECT_EQ(TProtectionCRCFichierRessource::CalculerCRC32Protege(v.Crc), QString::fromLatin1(v.Valeur));
    EXPECT_TRUE(TProtectionCRCFichierRessource::ComparerCRC32Protege(QString::fromLatin1(v.Valeur), v.Crc));
    // The neighbouring CRC must be refused. For 0xFFFFFFFF the unsigned addition wraps to 0, which
    // is still a different CRC, so the row stays valid.
    EXPECT_FALSE(TProtectionCRCFichierRessource::ComparerCRC32Protege(QString::fromLatin1(v.Valeur), v.Crc + 1));
  }
  // Anything but 64 upper-case hexadecimal digits cannot be compared.
  const QString bonne = QString::fromLatin1(valeurs[0].Valeur);
  // In order: null, one digit short (63), one too many (65), lower case, and the right length with
  // a character that is not hexadecimal.
  for (const QString& mauvaise : {QString(), bonne.left(63), bonne + u'0', bonne.toLower(), bonne.left(63) + u'G'}) {
    try {
      // The CRC passed is the one that matches the good value, so only the form of the text can
      // cause the exception.
      TProtectionCRCFichierRessource::ComparerCRC32Protege(mauvaise, 0x2DFD2D88u);
      ADD_FAILURE() << mauvaise.toStdString();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8("Valeur héxadécimale incorrecte"));
    }
  }
}

TEST_F(DeclarationsWeb, LectureDesDeclarationsEnRessource) {
  // The empty folder is not what selects resource mode: RechargementEnDebugApresUnChangementDeMode
  // passes a folder and also starts on resources. The choice follows ActiverLectureRessource, left
  // here at its initial value.
  auto declarations = TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(PrincipaleEssai, QString(),
                                                                                       QStringLiteral("ESSAI"));
  ASSERT_TRUE(declarations->DeclarationsEnRessource());
  EXPECT_FALSE(declarations->ExisteFichiersIncorrects()) << declarations->GetMessageFichiersIncorrects().toStdString();
  EXPECT_TRUE(declarations->IdProduit().isEmpty());

  using C = TypeGenreCommandeFichierInternet;
  // Rows are in declaration order and compared by index. A group member has the command Ignorer
  // and the name of its group file, while the group file has Regrouper and names itself. Logo.png
  // is Ignorer with no group, and remains publishable in the next test.
  const struct {
    const char* Nom;
    QList<int> Espaces;
    C Commande;
    const char* Regroupement;
    bool IgnorerOffuscation;
  } attendus[] = {
      {"Essai\\script\\Tous.js", {0, 2}, C::CommandeFichierInternet_Ignorer, "Essai\\script\\Groupe.js", false},
      {"Essai\\script\\Aucun.js", {}, C::CommandeFichierInternet_Ignorer, "Essai\\script\\Groupe.js", false},
      {"Essai\\css\\Groupe.css", {1, 2}, C::CommandeFichierInternet_Numeroter, "", false},
      {"Essai\\image\\Logo.png", {0, 2}, C::CommandeFichierInternet_Ignorer, "", false},
      {"Essai\\script\\Un+Deux-Trois.js", {0, 2}, C::CommandeFichierInternet_Numeroter, "", false},
      {"Essai\\script\\Groupe.js", {0, 1, 2}, C::CommandeFichierInternet_Regrouper, "Essai\\script\\Groupe.js", false},
      {"Essai\\script\\SeulementProd.js", {0, 1, 2}, C::CommandeFichierInternet_NePasNumeroter, "", false},
      {"Essai\\script\\Brut.js", {0}, C::CommandeFichierInternet_Numeroter, "", true},
  };
  // Fatal on purpose of the loop below, which indexes Fichiers() with the positions of this table
  // and would run past the end if entries were missing.
  ASSERT_EQ(declarations->Fichiers().size(), std::size(attendus));
  // Starting from 0 with a strict comparison requires the first number to be at least 1 and
  // forbids repeats, but allows gaps between numbers.
  uint32_t precedent = 0;
  for (std::size_t i = 0; i < std::size(attendus); ++i) {
    const auto& a = attendus[i];
    const TInfosPublicationFichierEspaces& infos = *declarations->Fichiers()[i];
    SCOPED_TRACE(a.Nom);
    EXPECT_EQ(infos.NomFichier(), QString::fromUtf8(a.Nom));
    EXPECT_EQ(Espaces(infos), a.Espaces);
    EXPECT_EQ(infos.Commande(), a.Commande);
    EXPECT_EQ(infos.Regroupement(), QString::fromUtf8(a.Regroupement));
    EXPECT_EQ(infos.IgnorerOffuscation(), a.IgnorerOffuscation);
    EXPECT_GT(infos.Numero(), precedent) << "declaration order";
    precedent = infos.Numero();
  }
  // Asked for in lower case while declared as "Essai\\css\\Groupe.css": the search ignores case.
  EXPECT_EQ(declarations->TrouverFichier(QStringLiteral("essai/css/groupe.css"))->Media(), "print");
  // Skipped: a product while the main declaration names none, a debug-only
  // file and declaration in production.
  for (const char* absent : {"Essai\\script\\Produit.js", "Essai\\script\\SeulementDebug.js", "Essai\\script\\Debug.js",
                             "Essai\\script\\ListeDebug.js"})
    EXPECT_EQ(declarations->TrouverFichier(QString::fromUtf8(absent)), nullptr) << absent;

  // A script or style sheet is in a space; a picture in none.
  EXPECT_TRUE(declarations->TrouverFichier(QStringLiteral("Essai\\script\\Tous.js"))->EstDansEspace(2));
  // Tous.js has spaces 0 and 2 in the table above, so 1 is the gap between them.
  EXPECT_FALSE(declarations->TrouverFichier(QStringLiteral("Essai\\script\\Tous.js"))->EstDansEspace(1));
  // Logo.png does list space 0 in GenresEspace, yet EstDansEspace answers false. The two are not
  // interchangeable for a picture.
  EXPECT_FALSE(declarations->TrouverFichier(QStringLiteral("Essai\\image\\Logo.png"))->EstDansEspace(0));

  // The bytes served are the file's, the "+" name through its "_PLUS_" resource.
  for (const char* nom : {"Essai\\script\\Un+Deux-Trois.js", "Essai\\image\\Logo.png", "Essai\\css\\Groupe.css"})
    EXPECT_EQ(OctetsFlux(declarations->GetStreamFichier(QString::fromUtf8(nom), 0)),
              OctetsFichierEssai(QString::fromUtf8(nom)))
        << nom;
  // A null first argument gives the text "0" instead of raising.
  EXPECT_EQ(declarations->GetCRC32Fichier(nullptr, 0), "0");
}

TEST_F(DeclarationsWeb, PublicationSelonLesOptionsDeRegroupement) {
  auto declarations = TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(PrincipaleEssai, QString(),
                                                                                       QStringLiteral("ESSAI"));
  // A group member and its group file are never publishable together: with grouping on the group
  // file replaces Tous.js, with grouping off Tous.js stands alone and Groupe.js is refused.
  const struct {
    const char* Nom;
    bool AvecRegroupement;
    bool SansRegroupement;
  } cas[] = {
      {"Essai\\script\\Tous.js", false, true},           // a group member
      {"Essai\\script\\Groupe.js", true, false},         // the group file
      {"Essai\\script\\Un+Deux-Trois.js", true, true},   // numbered
      {"Essai\\script\\SeulementProd.js", true, true},   // not numbered
      {"Essai\\image\\Logo.png", true, true},            // not a script: grouping does not apply
  };
  for (bool regroupement : {true, false}) {
    // Changed after loading, and the same table then gives the other answer: grouping is decided
    // at each request, not fixed when the declarations are read.
    OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = regroupement;
    for (const auto& c : cas) {
      TInfosPublicationFichierEspaces* infos = nullptr;
      EXPECT_EQ(declarations->GetFichier(QString::fromUtf8(c.Nom), infos),
                regroupement ? c.AvecRegroupement : c.SansRegroupement)
          << c.Nom << " " << regroupement;
    }
  }
  // Style sheets follow their own switch.
  TInfosPublicationFichierEspaces* feuille = declarations->TrouverFichier(QStringLiteral("Essai\\css\\Groupe.css"));
  // Groupe.css is numbered and belongs to no group, so turning grouping on does not withdraw it,
  // just as for the numbered script above.
  OptionsCommunProduitsFichiersInternet.ActiverRegroupementCss = true;
  EXPECT_TRUE(feuille->EstPubliable());
  // The loop ended with this switch off. It has to be on again for Tous.js to be refused as a
  // group member just below.
  OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = true;
  // Not publishable, not served; a group file has no content of its own here.
  EXPECT_EQ(declarations->GetStreamFichier(QStringLiteral("Essai\\script\\Tous.js"), 0), nullptr);
  // Groupe.js is publishable at this point, so GetFichier accepting a name does not guarantee a
  // stream. Callers have to handle null, which also stands for a refused file and, on the next
  // line, an unknown name.
  EXPECT_EQ(declarations->GetStreamFichier(QStringLiteral("Essai\\script\\Groupe.js"), 0), nullptr);
  EXPECT_EQ(declarations->GetStreamFichier(QStringLiteral("Essai\\script\\Inconnu.js"), 0), nullptr);
}

TEST_F(DeclarationsWeb, FichiersManquantsEtAlteres) {
  // Needs the type that skips the check, because the ordinary one raises before the lists can be
  // read, as the end of this test shows.
  auto declarations = TDeclarationFichiersInternet::Creer<TDeclarationSansVerification>(
      QStringLiteral("EssaiIncorrect\\declaration\\main.xml"), QString(), QStringLiteral("ESSAIINCORRECT"));
  EXPECT_EQ(declarations->ListeFichiersManquants(), QStringList{"EssaiIncorrect\\script\\Absent.js"});
  EXPECT_EQ(declarations->ListeFichiersAlteres(), QStringList{"EssaiIncorrect\\script\\Altere.js"});
  ASSERT_TRUE(declarations->ExisteFichiersIncorrects());

  // The same table gives either message: the option is read when the text is built. In debug it
  // holds the instance and both lists, joined by CR LF with none at the end; otherwise a single
  // general sentence.
  OptionsLibrairies.debug = true;
  EXPECT_EQ(declarations->GetMessageFichiersIncorrects(),
            QString::fromUtf8("ESSAIINCORRECT\r\nFichiers manquants :\r\nEssaiIncorrect\\script\\Absent.js\r\n"
                              "Fichiers altérés :\r\nEssaiIncorrect\\script\\Altere.js"));
  OptionsLibrairies.debug = false;
  EXPECT_EQ(declarations->GetMessageFichiersIncorrects(), "Fichiers corrompus");

  // An altered resource is never served; the sound one is.
  EXPECT_EQ(declarations->GetStreamFichier(QStringLiteral("EssaiIncorrect\\script\\Altere.js"), 0), nullptr);
  EXPECT_EQ(declarations->GetStreamFichier(QStringLiteral("EssaiIncorrect\\script\\Absent.js"), 0), nullptr);
  // One missing and one altered file do not stop the others of the same table from being served.
  EXPECT_EQ(OctetsFlux(declarations->GetStreamFichier(QStringLiteral("EssaiIncorrect\\script\\Bon.js"), 0)),
            "var bon = 1;\n");

  // The plain table refuses to be made.
  try {
    // The library's debug option was set back to false above, which is why the short message is
    // expected here and not the detailed one.
    TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(
        QStringLiteral("EssaiIncorrect\\declaration\\main.xml"), QString(), QStringLiteral("ESSAIINCORRECT"));
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Fichiers corrompus");
  }
}

TEST_F(DeclarationsWeb, ValeursMalFormeesEtDeclarationIllisible) {
  const QByteArray fichier = "var x;";
  const QString valeur = TProtectionCRCFichierRessource::CRC32ProtegeOctets(fichier);
  // The "@" is a marker that charger replaces for each load. Space A has the value 0 and is the
  // one the file declaration refers to.
  const QByteArray principale =
      "<declarations><espace valeur=\"0\">A</espace>"
      "<declaration CRC=\"@\">D.xml</declaration></declarations>";
  // A null ACRC leaves the attribute out altogether, whereas an empty but non-null one would write
  // CRC="".
  auto declaration = [](const QString& ACRC) {
    return QStringLiteral("<fichiers commande=\"numeroter\"><fichier espace=\"A\"><nom%1>f.js</nom></fichier></fichiers>")
        .arg(ACRC.isNull() ? QString() : QStringLiteral(" CRC=\"%1\"").arg(ACRC))
        .toUtf8();
  };
  // Loads one declaration under the main one. A null ACRCDeclaration means "compute the right
  // value", so the declaration passes its own check whatever its text; a pointer to a null string
  // means "no attribute".
  auto charger = [&](const QByteArray& ADeclaration, const QString* ACRCDeclaration) {
    QByteArray main = principale;
    const QString crc = ACRCDeclaration ? *ACRCDeclaration : TProtectionCRCFichierRessource::CRC32ProtegeOctets(ADeclaration);
    // The searched text includes the space and the attribute name, so replacing it with nothing
    // leaves a plain <declaration> element rather than an empty value.
    main.replace(" CRC=\"@\"", crc.isNull() ? QByteArray() : (" CRC=\"" + crc.toUtf8() + "\""));
    return TDeclarationFichiersInternet::Creer<TDeclarationRessourcesEssai>(
        QStringLiteral("main.xml"),
        std::map<QString, QByteArray>{{QStringLiteral("X_MAIN_XML"), main},
                                      {QStringLiteral("X_D_XML"), ADeclaration},
                                      {QStringLiteral("X_F_JS"), fichier}});
  };
  // The control case: with everything right the load succeeds and serves the file, so the
  // exceptions below come from the one value that each call changes.
  EXPECT_EQ(OctetsFlux(charger(declaration(valeur), nullptr)->GetStreamFichier(QStringLiteral("f.js"), 0)), fichier);

  const QString absente;
  // Each bad value is tried at both levels, first on the file inside a valid declaration, then on
  // the declaration with a valid file. An absent value is refused with the same exception as a
  // malformed one.
  for (const QString& mauvaise : {absente, valeur.left(63), valeur.toLower()}) {
    EXPECT_THROW(charger(declaration(mauvaise), nullptr), EConvertError) << "file " << mauvaise.toStdString();
    EXPECT_THROW(charger(declaration(valeur), &mauvaise), EConvertError) << "declaration " << mauvaise.toStdString();
  }
  // A well-formed wrong value: the declaration or the file is altered.
  const QString autre = TProtectionCRCFichierRessource::CRC32ProtegeOctets("autre");
  // Well formed but computed from other bytes, so it passes the format check and fails the
  // comparison.
  EXPECT_THROW(charger(declaration(autre), nullptr), Exception);
  try {
    // The integrity value is computed from the broken text itself, so that check passes and the
    // XML reading is what fails. The message must name the declaration concerned, not only the
    // main one.
    charger("<fichiers><fichier>", nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const EXmlErreur& e) {
    EXPECT_TRUE(e.Message().contains(QLatin1String("D.xml"))) << e.Message().toStdString();
  }
}

TEST_F(DeclarationsWeb, ModeDisqueMinifieEtDeclarationsDeDebug) {
  // The mode is settled while the declarations load, so these options have to be set before Creer.
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = false;
  // With grouping on, Tous.js would be refused as a group member and there would be no minified
  // stream to look at.
  OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = false;
  OptionsCommunProduitsFichiersInternet.Offuscateur.ActiverOffuscateurJs = true;
  OptionsCommunProduitsFichiersInternet.Offuscateur.SupprimerCommentaires = true;
  auto disque = TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(PrincipaleEssai, DossierWebEssai,
                                                                                 QStringLiteral("ESSAI"));
  ASSERT_FALSE(disque->DeclarationsEnRessource());
  EXPECT_EQ(disque->ModeFichiersDebug(), TUtilitaireDeclarationFichiersInternet::TypeInclusionDebug::TID_Prod);
  EXPECT_FALSE(disque->ExisteFichiersIncorrects()) << disque->GetMessageFichiersIncorrects().toStdString();
  // Minified (the comments gone, UTF-8 with its mark), unless the declaration says not to.
  const QByteArray minifie = OctetsFlux(disque->GetStreamFichier(QStringLiteral("Essai\\script\\Tous.js"), 0));
  EXPECT_TRUE(minifie.startsWith("\xEF\xBB\xBF")) << minifie.toStdString();
  EXPECT_FALSE(minifie.contains("//")) << minifie.toStdString();
  EXPECT_FALSE(minifie.contains("/*")) << minifie.toStdString();
  EXPECT_EQ(OctetsFlux(disque->GetStreamFichier(QStringLiteral("Essai\\script\\Brut.js"), 0)),
            OctetsFichierEssai(QStringLiteral("Essai\\script\\Brut.js")));
  // The text form adds a ";" at the end that the stream does not have, even for a file that is
  // left unminified.
  EXPECT_EQ(disque->GetTexteFichier(*disque->TrouverFichier(QStringLiteral("Essai\\script\\Brut.js"))),
            QString::fromUtf8(OctetsFichierEssai(QStringLiteral("Essai\\script\\Brut.js"))) + u';');

  // With the debug files: the debug declarations instead of the production
  // ones, and a debug list that adds its spaces to a file already declared.
  OptionsCommunProduitsFichiersInternet.InclureFichiersDebug = true;
  // A second table is made because InclureFichiersDebug selects declarations at load time.
  auto debug = TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(PrincipaleEssai, DossierWebEssai,
                                                                                QStringLiteral("ESSAI"));
  EXPECT_EQ(debug->ModeFichiersDebug(), TUtilitaireDeclarationFichiersInternet::TypeInclusionDebug::TID_Debug);
  for (const char* present : {"Essai\\script\\SeulementDebug.js", "Essai\\script\\Debug.js", "Essai\\script\\ListeDebug.js"})
    EXPECT_NE(debug->TrouverFichier(QString::fromUtf8(present)), nullptr) << present;
  EXPECT_EQ(debug->TrouverFichier(QStringLiteral("Essai\\script\\SeulementProd.js")), nullptr);
  // Production gives this file {0, 2}; the debug list adds 1 and keeps the others. ListeDebug.js,
  // on the next line, has nothing but the space of that list.
  EXPECT_EQ(Espaces(*debug->TrouverFichier(QStringLiteral("Essai\\script\\Tous.js"))), (QList<int>{0, 1, 2}));
  EXPECT_EQ(Espaces(*debug->TrouverFichier(QStringLiteral("Essai\\script\\ListeDebug.js"))), (QList<int>{1}));
}

TEST_F(DeclarationsWeb, RechargementEnDebugApresUnChangementDeMode) {
  auto declarations = TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(PrincipaleEssai, DossierWebEssai,
                                                                                       QStringLiteral("ESSAI"));
  ASSERT_TRUE(declarations->DeclarationsEnRessource());
  TInfosPublicationFichierEspaces* infos = nullptr;
  // Three options change under a table already loaded from resources. Grouping is turned off along
  // with the mode so that it cannot be the reason a script is refused.
  OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = false;
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = false;
  OptionsCommunProduitsFichiersInternet.InclureFichiersDebug = true;
  // Without the library's debug option nothing is read again.
  EXPECT_FALSE(declarations->GetFichier(QStringLiteral("Essai\\script\\Debug.js"), infos));
  EXPECT_TRUE(declarations->DeclarationsEnRessource());
  OptionsLibrairies.debug = true;
  // GetFichier is the call that notices the new mode and reloads before searching. The
  // TrouverFichier below then looks in the reloaded table.
  EXPECT_TRUE(declarations->GetFichier(QStringLiteral("Essai\\script\\Debug.js"), infos));
  EXPECT_FALSE(declarations->DeclarationsEnRessource());
  EXPECT_EQ(declarations->TrouverFichier(QStringLiteral("Essai\\script\\SeulementProd.js")), nullptr);
  // Back to resources: the production declarations again, numbered anew.
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
  EXPECT_FALSE(declarations->GetFichier(QStringLiteral("Essai\\script\\Debug.js"), infos));
  EXPECT_TRUE(declarations->DeclarationsEnRessource());
  // Numbers restart at 1, so a file's number is valid only for the current load.
  EXPECT_EQ(declarations->Fichiers().front()->Numero(), 1u);
  EXPECT_NE(declarations->TrouverFichier(QStringLiteral("Essai\\script\\SeulementProd.js")), nullptr);
}

TEST_F(DeclarationsWeb, DeclarationsDeLaConsoleCompileesDansLeProgramme) {
  auto console = TDeclarationFichiersInternet::Creer<TDeclarationFichiersInternet>(
      QStringLiteral("AdministrationServeur\\declaration\\main.xml"), QString(), QStringLiteral("AdministrationServeur"));
  ASSERT_TRUE(console->DeclarationsEnRessource());
  EXPECT_FALSE(console->ExisteFichiersIncorrects());
  // The fallback is 255 because a missing name would otherwise give 0, the very value expected
  // here.
  EXPECT_EQ(console->ListeEspaces().value(QStringLiteral("AdministrationServeur"), 255), 0);
  // Pinned to the shipped declaration: adding or removing a path there means changing this number.
  EXPECT_EQ(console->ListeChemins().Chemins().size(), 6);
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(console->Fichiers().empty());
  // Each value the program checks is the one the build's tool wrote from the file.
  for (const auto& fichier : console->Fichiers()) {
    QFile source(QStringLiteral(KS_DOSSIER_PROGRAMME_WEB "/wwwroot/") + QString(fichier->NomFichier()).replace(u'\\', u'/'));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << fichier->NomFichier().toStdString();
    const QByteArray octets = source.readAll();
    // Compares the declared value with one recomputed from the source, then the embedded bytes
    // with that source. A web file edited without rebuilding fails here.
    EXPECT_EQ(fichier->CRC(), TProtectionCRCFichierRessource::CRC32ProtegeOctets(octets));
    // A file that is not publishable gives "<nil>", so this also requires each console file to be
    // publishable under the initial options.
    EXPECT_EQ(OctetsFlux(console->GetStreamFichier(fichier->NomFichier(), 0)), octets);
  }
  EXPECT_NE(console->TrouverFichier(QStringLiteral("AdministrationServeur\\script\\Chargement.js")), nullptr);
}

}  // namespace
}  // namespace ks
