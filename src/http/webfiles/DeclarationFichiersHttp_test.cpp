// The declared web files as served: group content and values per space,
// strict mode, the script names of a space, the page fragment of a space and
// the HTML pieces of a page.
//
// The declarations are written here, their files held in memory as the
// program's resources and their values computed from their bytes.
#include "http/webfiles/DeclarationFichiersHttp.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "core/application/OptionsWrapper.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"

namespace ks {
namespace {

// Files in memory under instance "X"; every <nom>f</nom> of the declaration
// whose file is given gets that file's value.
class TDeclarationHttpMemoire : public TDeclarationFichiersHttp {
  // Stands in for the program's resources: the base asks for bytes through LireRessource and gets
  // them from a map, so the tests need no file on disk.
  KS_CLASSE(TDeclarationHttpMemoire, TDeclarationFichiersHttp)
 public:
  // The third argument, X, is the instance name that the resource names begin with;
  // ChargerDeclaration must build its keys with the same one. The map is stored only after the
  // base constructor has run, so nothing in that constructor can read from it.
  explicit TDeclarationHttpMemoire(std::map<QString, QByteArray> ARessources)
      : TDeclarationFichiersHttp(QStringLiteral("main.xml"), QString(), QStringLiteral("X")),
        FRessources(std::move(ARessources)) {}

 protected:
  // A name absent from the map gives false and leaves AOctets untouched.
  bool LireRessource(const QString& ANomRessource, QByteArray& AOctets) const override {
    const auto ressource = FRessources.find(ANomRessource);
    if (ressource == FRessources.end()) return false;
    AOctets = ressource->second;
    return true;
  }

 private:
  std::map<QString, QByteArray> FRessources;
};

const QByteArray cDeclarationHttp = R"(<fichiers regroupementJS="s\g.js" regroupementCSS="c\g.css">
  <fichier espace="A" commande="numeroter" progression="false"><nom>s\charge.js</nom></fichier>
  <fichier espace="A" commande="numeroter" progression="False" media="screen"><nom>c\ombre.css</nom></fichier>
  <fichier espace="A + B"><nom>s\un.js</nom></fichier>
  <fichier espace="A"><nom>s\deux.Objet.js</nom></fichier>
  <fichier espace="A"><nom>c\m.css</nom></fichier>
  <fichier espace="A" commande="numeroter" offuscation="ignorer"><nom>s\brut.js</nom></fichier>
  <fichier espace="A" commande="numeroter"><nom>t\un.js</nom></fichier>
  <fichier espace="A" commande="numeroter"><nom>i\logo.png</nom></fichier>
  <fichier commande="regrouper" espace="A + B + C"><nom>s\g.js</nom></fichier>
  <fichier commande="regrouper" espace="A"><nom>c\g.css</nom></fichier>
</fichiers>)";

const std::map<QString, QByteArray> cFichiersHttp = {
    {"s\\charge.js", "var charge;"},       {"c\\ombre.css", "p{}"},     {"s\\un.js", "\xEF\xBB\xBFvar un = \"é\";"},
    {"s\\deux.Objet.js", "var deux;"},     {"c\\m.css", "m{}"},         {"s\\brut.js", "var brut"},
    {"t\\un.js", "var autre;"},            {"i\\logo.png", "\x89PNG"},
};

QString ValeurFichierHttp(const QString& ANom) { return TProtectionCRCFichierRessource::CRC32ProtegeOctets(cFichiersHttp.at(ANom)); }

// Works from the inside out: file values go into the declaration first, then the declaration's own
// value goes into the main file. Computed earlier, that value would not match the bytes finally
// stored.
std::unique_ptr<TDeclarationHttpMemoire> ChargerDeclaration() {
  QByteArray declaration = cDeclarationHttp;
  std::map<QString, QByteArray> ressources;
  for (const auto& [nom, octets] : cFichiersHttp) {
    declaration.replace("<nom>" + nom.toUtf8() + "</nom>", "<nom CRC=\"" + ValeurFichierHttp(nom).toUtf8() + "\">" +
                                                              nom.toUtf8() + "</nom>");
    ressources[NomRessourceFichierInternet(QStringLiteral("X"), nom)] = octets;
  }
  // Gives the space letters their numbers: A is 0, B is 1, C is 2. The tests ask by number, so "A
  // + B" means spaces 0 and 1.
  const QByteArray principale =
      "<declarations><espace valeur=\"0\">A</espace><espace valeur=\"1\">B</espace><espace valeur=\"2\">C</espace>"
      "<declaration CRC=\"" +
      TProtectionCRCFichierRessource::CRC32ProtegeOctets(declaration).toUtf8() + "\">D.xml</declaration></declarations>";
  ressources[QStringLiteral("X_MAIN_XML")] = principale;
  ressources[QStringLiteral("X_D_XML")] = declaration;
  return TDeclarationFichiersInternet::Creer<TDeclarationHttpMemoire>(std::move(ressources));
}

// A null stream becomes "<nil>", so a file that is not served stays distinct from one served with
// no bytes.
QByteArray OctetsFluxHttp(std::unique_ptr<TStream> AFlux) {
  if (!AFlux) return "<nil>";
  QByteArray octets(qsizetype(AFlux->Size()), Qt::Uninitialized);
  // Reads from the start wherever the stream was left by its maker.
  AFlux->Seek(0, TSeekOrigin::soBeginning);
  if (!octets.isEmpty()) AFlux->Read(octets.data(), int32_t(octets.size()));
  return octets;
}

class DeclarationsHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The options are global to the program: they are saved before any change and put back in
    // TearDown, so a test that alters them does not affect the next.
    FOptionsWeb = OptionsCommunProduitsFichiersInternet;
    OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
    OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = true;
    OptionsCommunProduitsFichiersInternet.ActiverRegroupementCss = true;
    OptionsCommunProduitsFichiersInternet.ActiverStrictMode = false;
    // Loaded once the options are set, with reading from resources active.
    Declaration = ChargerDeclaration();
  }
  void TearDown() override { OptionsCommunProduitsFichiersInternet = FOptionsWeb; }

  std::unique_ptr<TDeclarationHttpMemoire> Declaration;

 private:
  TypeOptionsCommunProduitsFichiersInternet FOptionsWeb;
};

const QByteArray cBomHttp = "\xEF\xBB\xBF";

TEST_F(DeclarationsHttp, GroupesContenuEtValeurParEspace) {
  // Stops the test here if any value written by ChargerDeclaration does not match its bytes, as
  // later comparisons would then mean little.
  ASSERT_FALSE(Declaration->ExisteFichiersIncorrects()) << Declaration->GetMessageFichiersIncorrects().toStdString();
  const QString g = QStringLiteral("s\\g.js");
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(g, 0)), cBomHttp + "var un = \"é\";\r\nvar deux;\r\n");
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(g, 1)), cBomHttp + "var un = \"é\";\r\n");
  // A group without members is still served, as the three bytes of the mark, not as a null stream.
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(g, 2)), cBomHttp) << "no member in space 2";
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("c\\g.css"), 0)), cBomHttp + "m{}\r\n");

  const TInfosPublicationFichierEspaces* groupe = Declaration->TrouverFichier(g);
  // Recomputes a group's value independently: the members' values are joined with no separator,
  // and the CRC-32 is taken of that text, not of the files' bytes.
  auto valeurDe = [](const QString& AValeurs) {
    return TProtectionCRCFichierRessource::CalculerCRC32Protege(TMethodesMathematique::Crc32(AValeurs));
  };
  EXPECT_EQ(Declaration->GetCRC32Fichier(groupe, 0), valeurDe(ValeurFichierHttp("s\\un.js") + ValeurFichierHttp("s\\deux.Objet.js")));
  EXPECT_EQ(Declaration->GetCRC32Fichier(groupe, 1), valeurDe(ValeurFichierHttp("s\\un.js")));
  EXPECT_NE(Declaration->GetCRC32Fichier(groupe, 0), Declaration->GetCRC32Fichier(groupe, 1));
  // With no member the joined text is empty, and the value is that of an empty string.
  EXPECT_EQ(Declaration->GetCRC32Fichier(groupe, 2), valeurDe(QString()));
  EXPECT_EQ(Declaration->GetCRC32Fichier(Declaration->TrouverFichier("s\\brut.js"), 0), ValeurFichierHttp("s\\brut.js"));

  // A member of an active group is not served on its own; the other files are.
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("s\\un.js"), 0)), "<nil>");
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("i\\logo.png"), 0)), "\x89PNG");
  // Grouping off for scripts: the group is not served, its members are.
  OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = false;
  // The same Declaration object answers differently after the change, so the option is read at
  // each request and not fixed at loading.
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(g, 0)), "<nil>");
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("s\\un.js"), 0)), cFichiersHttp.at("s\\un.js"));
  // Style sheets follow their own option, so their group stays active.
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("c\\g.css"), 0)), cBomHttp + "m{}\r\n");
}

TEST_F(DeclarationsHttp, ModeStrictDesSeulsScriptsMinifiables) {
  OptionsCommunProduitsFichiersInternet.ActiverStrictMode = true;
  const QByteArray strict = cBomHttp + "\"use strict\";\r\n";
  // Served alone, the script gets the mark and the strict line before it but no CR LF after it.
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("s\\charge.js"), 0)), strict + "var charge;");
  // The strict line comes once, ahead of the first member, and not before each one.
  EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QStringLiteral("s\\g.js"), 1)), strict + "var un = \"é\";\r\n");
  for (const char* intact : {"s\\brut.js", "c\\ombre.css", "c\\g.css", "i\\logo.png"}) {
    // The style sheet group keeps its usual mark without the strict line; the other three come
    // back byte for byte.
    const QByteArray attendu = QString::fromUtf8(intact) == "c\\g.css" ? cBomHttp + "m{}\r\n" : cFichiersHttp.at(intact);
    EXPECT_EQ(OctetsFluxHttp(Declaration->GetStreamFichier(QString::fromUtf8(intact), 0)), attendu) << intact;
  }
}

TEST_F(DeclarationsHttp, ListesDeFichiersEtNomsDesScripts) {
  EXPECT_EQ(Declaration->GetListeFichiersJs(0), QStringList({"brut", "charge", "deux", "un"}))
      << "sorted, once, up to the first dot, no group";
  EXPECT_EQ(Declaration->GetListeFichiersJs(1), QStringList({"un"}));
  EXPECT_EQ(Declaration->GetListeFichiersJs(7), QStringList());

  // Without space control every entry passes, the picture too; publishable
  // only, the members of active groups are left out.
  const auto tous = Declaration->GetListeFichiers(TFiltreFichiersServeurHttpPourCssEtScript(0, false), false);
  // All ten declared entries: three group members, five other files and two groups.
  EXPECT_EQ(tous->Fichiers().size(), 10u);
  QStringList publies;
  const auto liste0 = Declaration->GetListeFichiers(TFiltreFichiersServeurHttpPourCssEtScript(0, true), true);
  for (const auto* f : liste0->Fichiers()) publies << f->NomFichier();
  // Of the ten, three members are left out as not publishable and the picture as neither script
  // nor style sheet, which leaves six.
  EXPECT_EQ(publies, QStringList({"s\\charge.js", "c\\ombre.css", "s\\brut.js", "t\\un.js", "s\\g.js", "c\\g.css"}));

  // The list of spaces keeps declaration order whatever the order of arrival.
  TListeFichiersEspaces liste;
  const auto& f = Declaration->Fichiers();
  // Entry 0 is added twice and must appear twice: the list sorts but does not remove duplicates.
  for (int i : {3, 0, 2, 1, 0}) liste.Ajouter(f[std::size_t(i)].get());
  std::vector<TInfosPublicationFichierEspaces*> attendu = {f[0].get(), f[0].get(), f[1].get(), f[2].get(), f[3].get()};
  EXPECT_EQ(liste.Fichiers(), attendu);
}

TEST_F(DeclarationsHttp, FragmentDePageDUnEspace) {
  const QString fragment = Declaration->ComposeCssEtScriptDEspace(0, 2);
  const QString valeurGroupe = Declaration->GetCRC32Fichier(Declaration->TrouverFichier("s\\g.js"), 0);
  const QString valeurCss = Declaration->GetCRC32Fichier(Declaration->TrouverFichier("c\\g.css"), 0);
  // URLs use forward slashes, whereas declared names use backslashes.
  auto progression = [](const char* AUrl) {
    return QStringLiteral("<script type=\"text/javascript\">GMessageInformatifChargement.Progresser (\"%1\");</script>")
        .arg(QString::fromUtf8(AUrl));
  };
  // charge.js, with progression "false", has no progress call before it, while ombre.css, with
  // "False", has one: the case of the letters counts. The media attribute appears only where one
  // is declared. The comparison is exact, down to the space after the first </script>.
  const QString attendu =
      QStringLiteral(
          "<script type=\"text/javascript\">\nvar GOptionsMsgChargement = {etat:2,nbFichiersSources:6,"
          "traductionsVeuillezPatienter:\"Veuillez patienter...\",traductionsChargementSources:\"chargement...\","
          "traductionsParametres:\"récupération des paramètres d'affichage\"};\n</script> \n") +
      "<script type=\"text/javascript\" src=\"E_0_C_" + ValeurFichierHttp("s\\charge.js") + "/s/charge.js\"></script>\r\n" +
      progression("c/ombre.css") + "<link rel=\"stylesheet\" type=\"text/css\" href=\"E_0_C_" + ValeurFichierHttp("c\\ombre.css") +
      "/c/ombre.css\" media=\"screen\"/>\r\n" + progression("s/brut.js") +
      "<script type=\"text/javascript\" src=\"E_0_C_" + ValeurFichierHttp("s\\brut.js") + "/s/brut.js\"></script>\r\n" +
      progression("t/un.js") + "<script type=\"text/javascript\" src=\"E_0_C_" + ValeurFichierHttp("t\\un.js") +
      "/t/un.js\"></script>\r\n" + progression("s/g.js") + "<script type=\"text/javascript\" src=\"E_0_C_" +
      valeurGroupe + "/s/g.js\"></script>\r\n" + progression("c/g.css") +
      "<link rel=\"stylesheet\" type=\"text/css\" href=\"E_0_C_" + valeurCss + "/c/g.css\"/>\r\n";
  EXPECT_EQ(fragment, attendu);
  // The count is 1 with no file, and 6 above where five progress calls follow: in both cases the
  // calls plus one.
  EXPECT_TRUE(Declaration->ComposeCssEtScriptDEspace(9, 0).contains("nbFichiersSources:1,")) << "a space with no file";
}

TEST(GenerationPageHtml, TypesDeDocumentEtBalises) {
  EXPECT_EQ(TGenerationPageHtml::GetDoctype(TypeDoctypeHttp::HTML_401_Transitionnal),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
            "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n");
  EXPECT_EQ(TGenerationPageHtml::GetDoctype(TypeDoctypeHttp::XHTML_10_Transitionnal),
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n");
  EXPECT_EQ(TGenerationPageHtml::GetDoctype(TypeDoctypeHttp::XHTML_10_Strict),
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n");
  EXPECT_EQ(TGenerationPageHtml::GetDoctype(TypeDoctypeHttp::HTML_5), "<!DOCTYPE html>\r\n");
  // The enum has a fixed underlying type, so 9 is a valid value of it that matches no enumerator.
  EXPECT_EQ(TGenerationPageHtml::GetDoctype(TypeDoctypeHttp(9)), "");
  EXPECT_EQ(TGenerationPageHtml::GetPrefixeDeclarationTraductions(12, "34"), "E_12_C_34");
  // An empty media leaves the attribute out altogether.
  EXPECT_EQ(TGenerationPageHtml::GetDeclarationFichierCss(1, "5", "", "a/b.css"),
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"E_1_C_5/a/b.css\"/>\r\n");
}

TEST(ParametresStartHtml, LesValeursRestentDesTextes) {
  // In the third case the text x\' must become x\\\': the backslash doubled, then the apostrophe
  // escaped. Escaping the apostrophe alone would give x\\', where the string ends early and the
  // rest runs as script. In the fourth, CR LF and a lone LF each give one \n.
  const struct {
    const char* Valeur;
    const char* Attendu;
  } cas[] = {
      {"a'b", "'a\\'b'"},
      {"un \"mot\"", "'un &#34;mot&#34;'"},
      {"x\\');alert(1);//", "'x\\\\\\');alert(1);//'"},
      {"l1\r\nl2\nl3", "'l1\\nl2\\nl3'"},
      {"", "''"},
  };
  TypeParametresStartHtml parametres;
  QStringList attendus;
  for (const auto& c : cas) {
    // Valeur is a const char*, so the overload for literals is chosen; without it the pointer
    // would convert to bool and the parameter would read true.
    parametres.Add(QStringLiteral("p"), c.Valeur, QStringLiteral("c"));
    attendus << QStringLiteral("p:") + QString::fromUtf8(c.Attendu);
  }
  parametres.Add(QStringLiteral("b"), true, QStringLiteral("oui"));
  // The Boolean is written bare, without apostrophes, unlike the texts.
  EXPECT_EQ(parametres.GetParametres(), u'{' + attendus.join(u',') + QStringLiteral(",b:true}"));
  EXPECT_TRUE(parametres.GetCommentaireParametres().startsWith("<!-- Commentaires debug : detail des parametres : \r\n"
                                                               "p : c\r\n"));
  EXPECT_TRUE(parametres.GetCommentaireParametres().endsWith("b : oui\r\n-->\r\n"));

  // Read back as a script would: each value is one string with the text given.
  static const QRegularExpression chaine(QStringLiteral(R"re(^p:'((?:[^'\\]|\\.)*)'$)re"));
  // Index 2 is the alert case. The pattern accepts an apostrophe or a backslash inside the string
  // only as part of an escape, so a value that closed its string early would not match.
  EXPECT_TRUE(chaine.match(parametres.FParametres[2]).hasMatch()) << parametres.FParametres[2].toStdString();
  parametres.Clear();
  // No parameter still gives a valid empty object.
  EXPECT_EQ(parametres.GetParametres(), "{}");
}

}  // namespace
}  // namespace ks
