/*
 * Tests the translations script at three levels: the escaping of one text, the building and
 * keeping of a space's script, and the whole table of the console. Small managers derived from the
 * tested classes write only the build step, so each test goes through the public GetPage and
 * GetCRC32. EntreesScript reads a script back into ordered pairs of key and text; the texts it
 * gives are still escaped, so expected values are written in that form. The console's tests share
 * a fixture that runs the real product layer and records which spaces ask for their script files.
 */
#include "http/traduction/GestionnaireTraductionAdminServeur.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/system/Mathematique.h"

namespace ks {
namespace {

// The entries of a script, in order; a line that is not one entry fails the test.
std::vector<std::pair<QString, QString>> EntreesScript(const QString& AScript) {
  // The text group takes either a character that is neither quote nor backslash, or a backslash
  // with the character after it. An unescaped quote inside a text therefore ends the group early
  // and the line no longer matches. The raw string needs its own delimiter because the pattern
  // itself holds a parenthesis followed by a quote.
  static const QRegularExpression ligne(QString::fromUtf8(R"re(^GTraductions\.add\("([^"]*)", "((?:[^"\\]|\\.)*)"\);$)re"));
  std::vector<std::pair<QString, QString>> entrees;
  // Checked before the split, which drops empty parts and so would not show whether the last entry
  // had its CR LF.
  EXPECT_TRUE(AScript.isEmpty() || AScript.endsWith("\r\n"));
  for (const QString& texte : AScript.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = ligne.match(texte);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. A line that
    // does not match still adds a pair of empty strings, so the entries after it keep their
    // positions.
    EXPECT_TRUE(m.hasMatch()) << texte.toStdString();
    entrees.emplace_back(m.captured(1), m.captured(2));
  }
  return entrees;
}

// A manager of space 3, whose build the test writes.
class TGestionnaireTraductionEssai : public TGestionnaireTraductionHttp {
  KS_CLASSE(TGestionnaireTraductionEssai, TGestionnaireTraductionHttp)
 public:
  // No list function is given: this build adds its entries itself and never asks for script files.
  TGestionnaireTraductionEssai() : TGestionnaireTraductionHttp({}) {}
  // Counts the builds started, those that raise included, which tells a kept script from one built
  // again.
  int Constructions = 0;
  // When True, the build raises after its first entry, with the page half filled.
  bool Lever = false;

 protected:
  bool EspaceTraduit(uint8_t AEspace) override { return AEspace == 3; }
  void ConstruirePage(uint8_t) override {
    ++Constructions;
    // The same key is added twice on purpose: Ajouter looks for no duplicates, so both entries
    // must reach the script.
    Ajouter("a.b", "un \"mot\"");
    if (Lever) throw Exception("construction en échec");
    Ajouter("a.b", "ligne 1\r\nligne 2");
  }
};

// Each row is a text and its form between the script's quotes. In the second row the quote has its
// backslash already: escaping adds another, then the pair is folded back to one. The fifth holds a
// backslash and an n as two characters, not a line break, and must come out unchanged, as must the
// markers of the last row.
TEST(GestionnaireTraductionHttp, EchappementDesTextes) {
  const std::pair<QString, QString> cas[] = {
      {"un \"mot\"", "un \\\"mot\\\""},
      {"déjà \\\"échappé\\\"", "déjà \\\"échappé\\\""},
      {"l1\r\nl2", "l1\\nl2"},
      {"l1\nl2\rl3", "l1\\nl2\\nl3"},
      {"voulu \\n gardé", "voulu \\n gardé"},
      {"<br> #1 %d", "<br> #1 %d"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(EchapperTexteTraduction(texte), attendu) << texte.toStdString();
}

// A manager whose every space is translated with the shared components of
// the scripts the test names.
class TGestionnaireComposantsEssai : public TGestionnaireTraductionHttp {
  KS_CLASSE(TGestionnaireComposantsEssai, TGestionnaireTraductionHttp)
 public:
  // The list is captured by value because the manager keeps the function after the constructor's
  // parameter is gone.
  explicit TGestionnaireComposantsEssai(QStringList AScripts)
      : TGestionnaireTraductionHttp([AScripts](uint8_t) { return AScripts; }) {}

 protected:
  bool EspaceTraduit(uint8_t) override { return true; }
  // The list goes through GetListeFichiersJs as in a real manager, and the script holds nothing
  // but the shared components' entries.
  void ConstruirePage(uint8_t AEspace) override { AjouterTraductionsComposants(AEspace, GetListeFichiersJs(AEspace)); }
};

// The keys of the script, in order and with any repeats, so that comparing lists checks both. A
// new manager is made at each call: one manager would keep the script of space 0 from its first
// list and answer it for the others.
QStringList ClesComposants(const QStringList& AScripts) {
  TGestionnaireComposantsEssai gestionnaire(AScripts);
  QStringList cles;
  for (const auto& [cle, texte] : EntreesScript(gestionnaire.GetPage(0))) cles << cle;
  return cles;
}

TEST(GestionnaireTraductionHttp, TraductionsDesComposantsSelonLesScriptsDeLEspace) {
  // These eleven rows are in the table's order but not next to each other: other components' rows
  // can fall between them, as the ObjetScroll case below shows.
  const QStringList toujours = {"GenerationPDF.Lien.TitreLienPDF",
                                "GenerationPDF.Lien.LienValidePendant",
                                "GenerationPDF.Lien.CliquerIci",
                                "connexion.ErreurConnexionInterrompue",
                                "connexion.Deconnecter",
                                "connexion.SeConnecter",
                                "connexion.PageIndisponible",
                                "connexion.AffichagePageImpossible",
                                "connexion.Erreur",
                                "requete.validationEchec",
                                "requete.erreur"};
  // These rows come with either of two scripts, whereas the two genres need ObjetMessage itself.
  const QStringList boutons = {"principal.fermer", "principal.oui", "principal.non", "principal.annuler",
                               "principal.affecter"};
  const QStringList genres = {"genreBoiteMessage.Information", "genreBoiteMessage.Confirmation"};
  EXPECT_EQ(ClesComposants({}), toujours) << "the rows every space gets";
  // The names differ by case, by an extension, or are unknown; the comparison is on the whole name
  // and case-sensitive, so none brings an entry in.
  EXPECT_EQ(ClesComposants({"objetmessage", "ObjetMessage.js", "Inconnu"}), toujours) << "exact names only";
  EXPECT_EQ(ClesComposants({"FenetreModale_InformationConfirmation"}), boutons + toujours);
  EXPECT_EQ(ClesComposants({"ObjetMessage"}), boutons + toujours + genres);
  // Both scripts call for the button rows, but each row is tested once against the whole list, so
  // the five buttons are not doubled.
  EXPECT_EQ(ClesComposants({"ObjetMessage", "FenetreModale_InformationConfirmation"}), boutons + toujours + genres)
      << "the buttons once";
  EXPECT_EQ(ClesComposants({"ObjetConnexionConsole"}),
            toujours + QStringList({"connexionConsole.Identifiant", "connexionConsole.MotDePasse",
                                    "connexionConsole.Refus"}))
      << "the console's login screen";
  // The table's order, whatever the order of the scripts.
  const QStringList scroll = {"WAI.ScrollHorizontal", "WAI.ScrollVertical"};
  const QStringList couleur = {"Fenetre_SelecteurCouleur.Titre"};
  // The scripts are named scroll first, yet the colour title opens the script. The two scroll keys
  // fall after the three GenerationPDF keys, hence the cut of the common rows at 3.
  EXPECT_EQ(ClesComposants({"ObjetScroll", "ObjetFenetre_SelecteurCouleur"}), couleur + toujours.mid(0, 3) + scroll +
                                                                                  toujours.mid(3));

  // Every component: each key once, the texts as the script carries them.
  TGestionnaireComposantsEssai tous(
      {"ObjetApplicationConsoles", "ObjetMessage", "ObjetListe", "ObjetTreeView", "ObjetFenetre",
       "ObjetFenetre_Impression", "ObjetFenetre_SelecteurCouleur", "ObjetFenetre_GenerationPdf", "ObjetScroll",
       "ObjetWAI", "ObjetInputFile", "ObjetInterface"});
  const auto entrees = EntreesScript(tous.GetPage(0));
  // An ASSERT, because front() and back() below need entries. ObjetConnexionConsole is not in the
  // list, so its three keys are not among the 115.
  ASSERT_EQ(entrees.size(), 115u);
  QStringList cles;
  for (const auto& [cle, texte] : entrees) cles << cle;
  // The size stays at 115 only if no key was there twice.
  cles.removeDuplicates();
  EXPECT_EQ(cles.size(), 115);
  EXPECT_EQ(entrees.front(), (std::pair<QString, QString>{"principal.patience", "Veuillez patienter..."}));
  EXPECT_EQ(entrees.back(), (std::pair<QString, QString>{"genreBoiteMessage.Confirmation", "Confirmation"}));
  const auto saisie = std::find_if(entrees.begin(), entrees.end(),
                                   [](const auto& e) { return e.first == "interface.SouhaitezVousValiderSaisie"; });
  // Stops the test before the iterator is read when the key is missing.
  ASSERT_NE(saisie, entrees.end());
  EXPECT_EQ(saisie->second, "Souhaitez-vous valider votre saisie avant de poursuivre ?\\nSi vous répondez Non, votre "
                            "saisie sera définitivement perdue.");
}

TEST(GestionnaireTraductionHttp, LeScriptDUnEspaceEstConstruitUneFoisAvecSaValeur) {
  std::unique_ptr<TGestionnaireTraductionEssai> gestionnaire = std::make_unique<TGestionnaireTraductionEssai>();
  const QString attendu =
      "GTraductions.add(\"a.b\", \"un \\\"mot\\\"\");\r\nGTraductions.add(\"a.b\", \"ligne 1\\nligne 2\");\r\n";
  EXPECT_EQ(gestionnaire->GetPage(3), attendu);
  // The value covers the whole script, both entries and the last CR LF included, after escaping.
  EXPECT_EQ(gestionnaire->GetCRC32(3), QString::number(TMethodesMathematique::Crc32(attendu)));
  EXPECT_EQ(gestionnaire->GetPage(3), attendu);
  // Three requests so far, two for the script and one for its value: the first one builds and
  // keeps both.
  EXPECT_EQ(gestionnaire->Constructions, 1);
  // Space 4 is refused by EspaceTraduit, which answers True for 3 alone.
  EXPECT_EQ(gestionnaire->GetPage(4), "");
  EXPECT_EQ(gestionnaire->GetCRC32(4), "");
  EXPECT_EQ(gestionnaire->Constructions, 1) << "a space not translated is not built";

  // A build that raises keeps nothing: the next request builds again.
  std::unique_ptr<TGestionnaireTraductionEssai> enEchec = std::make_unique<TGestionnaireTraductionEssai>();
  enEchec->Lever = true;
  EXPECT_THROW(enEchec->GetPage(3), Exception);
  enEchec->Lever = false;
  // The failed build left one entry in the page. Without the clearing that comes before a build,
  // this script would have three entries instead of two.
  EXPECT_EQ(enEchec->GetPage(3), attendu);
  EXPECT_EQ(enEchec->Constructions, 2);
}

// A new fixture is made for each test, so Espaces starts empty and the manager has built nothing
// yet.
class TableTraductionConsole : public ::testing::Test {
 protected:
  TableTraductionConsole()
      : Information(Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeVersion{13, 0, 0, 0})),
        Gestionnaire(std::make_unique<TKSGestionnaireTraductionAdminServeur>(
            [this](uint8_t AEspace) {
              // The function captures the fixture, which owns the manager and so outlives it.
              Espaces.push_back(AEspace);
              // These two names decide the shared entries: ObjetMessage and the common rows give 5
              // + 11 + 2 = 18, and ObjetListe the other 16 of the 34 that the tests below skip.
              return QStringList{"ObjetListe", "ObjetMessage"};
            },
            Information.get())) {}

  std::vector<uint8_t> Espaces;
  // Must stay declared before Gestionnaire: members are initialised in the order of their
  // declaration, and the manager's initialiser reads this pointer.
  Ptr<IInformationApplication> Information;
  std::unique_ptr<TKSGestionnaireTraductionAdminServeur> Gestionnaire;
};

TEST_F(TableTraductionConsole, LesGroupesEtLeursCles) {
  const auto entrees = EntreesScript(Gestionnaire->GetPage(uint8_t(TypeAccesAdminServeur::Console_AdminServeur)));
  EXPECT_EQ(Espaces, std::vector<uint8_t>{0}) << "the space's script files are asked once";
  QStringList cles, groupes;
  for (const auto& [cle, texte] : entrees) {
    if (!cles.contains(cle)) cles << cle;
    const QString groupe = cle.section(u'.', 0, 0);
    // A group is compared with the one just before it only, so a group split in two places would
    // be listed twice and fail the comparison below.
    if (groupes.isEmpty() || groupes.back() != groupe) groupes << groupe;
  }
  // The shared components of ObjetListe and ObjetMessage and the rows every
  // space gets come first (34 entries).
  EXPECT_EQ(cles.size(), 253);
  // 253 different keys, two of which have five further entries each: 253 + 10 = 263.
  EXPECT_EQ(entrees.size(), 263u) << "two keys of six entries";
  EXPECT_EQ(groupes, QStringList({"principal", "liste", "GenerationPDF", "connexion", "requete", "genreBoiteMessage",
                                  "onglets", "fenetreSaisieMdpSPR", "fenetreInfoErreurBaseCourante", "pageDemarrage",
                                  "zoneBase", "zoneNouvelleBase", "objetBaseCourante", "zoneBaseCouranteDetail",
                                  "pageGestionBases", "pageAffichageCategorieBases", "fenetreNouvelleBase", "upload",
                                  "pageHistorique", "pageSuiviConnexions", "pageSecurite", "paramSauvegarde",
                                  "fenetreParamNouvelleBase"}))
      << "each group once, in the order of the console";

  // The first twelve entries after the 34 shared ones. They are compared by position, since a
  // search by key would find only the first of each six.
  std::vector<std::pair<QString, QString>> onglets(entrees.begin() + 34, entrees.begin() + 46);
  const std::vector<std::pair<QString, QString>> attendus = {
      {"onglets.onglets", "Démarrer"},
      {"onglets.onglets", "Sauvegardes"},
      {"onglets.onglets", "Suivi des connexions"},
      {"onglets.onglets", "Autres bases"},
      {"onglets.onglets", "Historique"},
      {"onglets.onglets", "Sécurité"},
      {"onglets.hint", "Comment héberger ma base ?"},
      {"onglets.hint", "Sauvegardes et archives de la base courante"},
      {"onglets.hint", "Liste des utilisateurs connectés"},
      {"onglets.hint", "Bases précédemment mises en service et bases transférées depuis l'établissement"},
      {"onglets.hint", "Journal des évènements"},
      {"onglets.hint", "Sécurité"}};
  EXPECT_EQ(onglets, attendus);
  EXPECT_EQ(entrees.back(), (std::pair<QString, QString>{"fenetreParamNouvelleBase.dimanche", "dim."}));
  // 1 is no value of TypeAccesAdminServeur; the space is refused before any build.
  EXPECT_EQ(Gestionnaire->GetPage(1), "") << "the console has one space";
}

TEST_F(TableTraductionConsole, TextesDuProduitFormatesEtMarqueurs) {
  const auto entrees = EntreesScript(Gestionnaire->GetPage(0));
  // Gives the first entry of the key, so it suits keys that have one entry. A missing key fails
  // the test but returns an empty text, and the checks after it still run.
  auto texte = [&](const QString& ACle) {
    for (const auto& [cle, valeur] : entrees)
      if (cle == ACle) return valeur;
    ADD_FAILURE() << "no key " << ACle.toStdString();
    return QString();
  };
  const QString produit = Information->NomProduit();
  // With an empty name the contains() checks below would hold for any text.
  ASSERT_FALSE(produit.isEmpty());
  // The seven keys that the product layer answers, in TraductionProduit.
  const std::pair<const char*, const char*> produits[] = {
      {"fenetreSaisieMdpSPR.labelExplicatif",
       "La mise en service de la base nécessite la définition d'un mot de passe permettant au SPR de se connecter à la "
       "base via un client Kalostrennium."},
      {"pageDemarrage.instructionRecupererBase6Deb", "Sur le client Kalostrennium, activez la commande "},
      {"zoneBaseCouranteDetail.professeurs", "enseignants"},
      {"zoneBaseCouranteDetail.classes", "promotions"},
      {"zoneBaseCouranteDetail.groupes", "regroupements"},
      {"zoneBaseCouranteDetail.eleves", "étudiants"},
      {"zoneBaseCouranteDetail.absences", "absences d'étudiants"}};
  for (const auto& [cle, attendu] : produits) EXPECT_EQ(texte(cle), attendu);

  EXPECT_EQ(texte("pageDemarrage.instructionRecupererBase1"),
            QStringLiteral("Sur le serveur %1 non hébergé, activez la commande ").arg(produit));
  EXPECT_EQ(texte("pageDemarrage.commandeRecupererBase6"),
            QStringLiteral("Fichier > HEBERGEMENT DE %1 > Compléter la base hébergée").arg(produit));
  // Only the presence of the name is checked for these six, not their wording.
  for (const char* cle : {"pageDemarrage.commandeRecupererBase1", "pageDemarrage.instructionRecupererBase2",
                          "pageDemarrage.instructionRecupererBase3", "pageDemarrage.instructionNouvelleBase1",
                          "pageDemarrage.instructionNouvelleBase2", "pageDemarrage.instructionNouvelleBase3"})
    EXPECT_TRUE(texte(cle).contains(produit)) << cle;
  EXPECT_EQ(texte("zoneBase.messagePreparerRentree"),
            produit +
                " stocke dans un seul fichier toutes les données nécessaires pour compléter la base de la prochaine "
                "année scolaire. \\n Ces données pourront être exploitées par tous les utilisateurs au travers de "
                "nouvelles commandes. \\n Selon le contenu de votre base, cette opération peut prendre plusieurs "
                "minutes.");

  // The product's HTTP server, by its title.
  EXPECT_EQ(Gestionnaire->NomServeurHttp(), produit + ".net");
  // The first text is the server's name alone, the second a sentence formatted with it.
  EXPECT_EQ(texte("pageSuiviConnexions.constVelmaraNet"), Gestionnaire->NomServeurHttp());
  EXPECT_EQ(texte("pageSuiviConnexions.deconnecterServeurHttp"),
            "Confirmez-vous la déconnexion de " + Gestionnaire->NomServeurHttp() + " ?");

  // Markers kept for the console's script; nothing left to format.
  EXPECT_EQ(texte("fenetreSaisieMdpSPR.labelInputSaisieMdp"), "Saisie du mot de passe (entre %d et %d caractères) :");
  EXPECT_EQ(texte("pageGestionBases.basesArchiveesEtSauvegardees"), "Sauvegardes (#1) et archives (#2)");
  EXPECT_EQ(texte("pageSuiviConnexions.relaisPlusieursConnexions"), "Relais (#1 connexions)");
  EXPECT_EQ(texte("zoneBase.messagePatience"),
            "traitement des données en cours... <br> Ce traitement peut durer plusieurs minutes.");
  EXPECT_TRUE(texte("zoneBase.reFichierDejaExistantAvecDate").contains("(#1). \\n Les données"));
  // (The shared components' "%s" are their scripts' to fill.)
  for (std::size_t i = 34; i < entrees.size(); ++i)
    EXPECT_FALSE(entrees[i].second.contains("%s")) << entrees[i].first.toStdString();
  EXPECT_EQ(texte("objetBaseCourante.horsService"), "Arrêté");
  EXPECT_EQ(texte("fenetreParamNouvelleBase.choixPasHoraire"), "Choisissez votre pas horaire");
}

// A console layer without its product's texts.
class TTraductionSansProduitEssai : public TGestionnaireTraductionAdminServeur {
  // TraductionProduit is left as inherited, and that one has no text for any key.
  KS_CLASSE(TTraductionSansProduitEssai, TGestionnaireTraductionAdminServeur)
 public:
  using TGestionnaireTraductionAdminServeur::TGestionnaireTraductionAdminServeur;

 protected:
  // The shared components are left out, so the build consists of the console's groups alone.
  void ConstruireTraductions(TypeAccesAdminServeur, const QStringList&) override { AjouterTraductionsConsole(); }
};

TEST(TableTraductionConsoleSansProduit, UneTraductionDuProduitAbsenteLeve) {
  const Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13});
  // The list function is empty; GetListeFichiersJs then answers an empty list instead of calling
  // it.
  std::unique_ptr<TTraductionSansProduitEssai> gestionnaire = std::make_unique<TTraductionSansProduitEssai>(
      TGestionnaireTraductionHttp::TListeFichiersJs(), information.get());
  for (int fois = 0; fois < 2; ++fois) {  // nothing kept: raised again
    try {
      // The exception must pass through GetPage to the caller, with no partial script returned.
      gestionnaire->GetPage(0);
      ADD_FAILURE() << "no product layer";
    } catch (const ENotImplemented& E) {
      EXPECT_EQ(E.Message(), "Surcharge traduction absente, aurait dû être redéfinie au niveau produit");
    }
  }
}

}  // namespace
}  // namespace ks
