/*
 * Checks the news feed from the received bytes to the page, the read marks, the request and the
 * state flags. The fixture gives each of its tests an empty temporary folder; a test builds a feed
 * with Flux and Item, stores it with RemplacerCacheInfosDynamiques, then reads it back through
 * TInfosDynamiques or hands it to TAffichageEssai, which records the page instead of showing it.
 * Steps within a test build on each other, since marks and cache carry over from one call to the
 * next. The remaining tests need no cache file.
 */
#include "messaging/infosdyn/InfosDynamiques.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/RegistreApplication.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/Xml.h"

namespace ks {
namespace {

// The page as the window would show it, and whether to mark its items read.
struct TAffichageEssai : IHTMLAffichable {
  void Afficher() override { ++Affichages; }
  void SetHTML(const QString& AHTML) override { HTML = AHTML; }
  // A fixed text, so that the expected pages show where the window's style goes: after the feed's,
  // separated by a space.
  QString StyleSupplementaire() override { return QStringLiteral("p{}"); }
  void SetAvecPriorites(bool AAvecPriorites) override { AvecPriorites = AAvecPriorites; }
  bool MarquerCommeLus() override { return Marquer; }
  int Affichages = 0;
  QString HTML;
  bool AvecPriorites = false;
  // True by default: a page handed to this window marks its messages read in the cache file. Tests
  // that must leave the marks alone set it to false.
  bool Marquer = true;
};

// An empty AStyle gives a feed with no "style" element at all, the case where the cached one must
// be kept.
QByteArray Flux(const QString& AItems, const QString& AStyle = QStringLiteral("<style version=\"3\">b{}</style>"),
                const QString& AMenus = {}) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><InfosDynamiques><LastBuiltDate>2026-12-01"
                        "</LastBuiltDate><channel>%1%2</channel><menus>%3</menus></InfosDynamiques>")
      .arg(AStyle, AItems, AMenus)
      .toUtf8();
}

// The first arg() fills %1, used twice, and %2; the second fills %3. Item("a", ...) thus has the
// description "texte a", which lets the expected pages name their messages.
QString Item(const char* AGuid, const char* ACible, int APriorite = 0) {
  return QStringLiteral("<item><guid>%1</guid><description>texte %1</description><category>c</category>"
                        "<priority>%3</priority><target>%2</target></item>")
      .arg(QLatin1String(AGuid), QLatin1String(ACible))
      .arg(APriorite);
}

TypeLoginChiffre Login(const QString& AClair) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(AClair);
  return login;
}

class InfosDynamiques : public ::testing::Test {
 protected:
  QString Cache() const { return FDossier.path() + "/CacheInfosDyn.xml"; }
  QTemporaryDir FDossier;
  // Puts the switch on the command line for the length of each test, so that AfficheNewsStd fills
  // the window without calling Afficher().
  test::TLigneDeCommandeTest FLigne{QStringList{"ks", "-UnitTests"}};
};

TEST_F(InfosDynamiques, CacheAudiencesEtMenus) {
  // Six entries, two kept: "Site", and "Aide" through its child "Prof". The others fall for a file
  // link, a script link, a missing title, and having neither link nor sub-entries; inside "Aide",
  // "Exe" is not a web address.
  const QString menus = QStringLiteral(
      "<menu><title>Site</title><link>https://www.exemple.fr/</link></menu>"
      "<menu><title>Local</title><link>file:///bin/sh</link></menu>"
      "<menu><title>Script</title><link>javascript:alert(1)</link></menu>"
      "<menu><link>https://sans.titre/</link></menu>"
      "<menu><title>Vide</title></menu>"
      "<menu><title>Aide</title><menus><menu><title>Prof</title><link>http://p.fr/</link><target>prof</target>"
      "</menu><menu><title>Exe</title><link>C:\\x.exe</link></menu></menus></menu>");
  // The targets read 1 for "a", 2 for "b" (case ignored), 8 | 32 = 40 for "c" and 0 for "d", which
  // is dropped; "e" has no description. Three messages remain.
  ASSERT_TRUE(RemplacerCacheInfosDynamiques(
      Cache(), Flux(Item("a", "tous") + Item("b", "PROF") + Item("c", "spr,autre") + Item("d", "inconnu") +
                        "<item><guid>e</guid><target>tous</target></item>",
                    "<style version=\"3\">b{}</style>", menus)));
  EXPECT_EQ(QFile::permissions(Cache()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
  TInfosDynamiques infos(Cache());
  ASSERT_TRUE(infos.ChargerCache());
  EXPECT_EQ(infos.FeuilleDeStyle().FVersion, "3");
  ASSERT_EQ(infos.Messages().size(), 3u);  // without a known audience or a description: dropped
  // Refers to the object's own list, which AfficheNewsStd reloads: m must not be used after that
  // call.
  const std::vector<TMenuRSS>& m = infos.Menus();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].FCaption, "Site");
  EXPECT_EQ(m[1].FCaption, "Aide");
  ASSERT_EQ(m[1].FMenus.size(), 1u);
  EXPECT_TRUE(m[1].PourAudience(CID_Professeur));
  // "Aide" itself names no target and so holds CID_Tous; the answer comes from its only child, for
  // "prof".
  EXPECT_FALSE(m[1].PourAudience(CID_Administrateur));
  EXPECT_TRUE(m[0].PourAudience(CID_Administrateur));

  // A teacher sees "tous" and "prof", not "spr,autre".
  TAffichageEssai affichage;
  affichage.Marquer = false;
  EXPECT_TRUE(infos.AfficheNewsStd(CID_Professeur, false, Login("prof1"), {}, affichage));
  // "c" is left out since 40 & (2 | 1) = 0, and the separator stands between messages only, not
  // after the last.
  EXPECT_EQ(affichage.HTML,
            "<HTML><STYLE>b{} p{}</STYLE><BODY>texte a<BR><BR><HR>texte b</BODY></HTML>");
  EXPECT_EQ(affichage.Affichages, 0);  // "UnitTests"
  EXPECT_EQ(LireCiblesInfosDyn(" Tous ,admin,x"), CID_Tous | CID_Administrateur);
}

TEST_F(InfosDynamiques, MarquesDeLectureEtRemplacements) {
  ASSERT_TRUE(RemplacerCacheInfosDynamiques(Cache(), Flux(Item("a", "tous", 1) + Item("b", "tous", 2))));
  TInfosDynamiques infos(Cache());
  TAffichageEssai affichage;
  // Marks "a" and "b" as read for this login, which the rest of the test relies on.
  EXPECT_TRUE(infos.AfficheNewsStd(CID_Tous, false, Login("Élève"), {}, affichage));
  // Equal logins share one list: nothing left for "eleve".
  affichage.HTML.clear();
  // Accents, case and the leading space do not count in the key. HTML was emptied just before, so
  // finding it empty proves that SetHTML was not called.
  EXPECT_FALSE(infos.AfficheNewsStd(CID_Tous, false, Login(" eleve"), {}, affichage));
  EXPECT_TRUE(affichage.HTML.isEmpty());
  TAffichageEssai autre;
  autre.Marquer = false;
  // This login has no list, so only the priority filter acts: "b" has priority 2, "a" has 1.
  EXPECT_TRUE(infos.AfficheNewsStd(CID_Tous, false, Login("autre"), {2}, autre));
  EXPECT_EQ(autre.HTML, "<HTML><STYLE>b{} p{}</STYLE><BODY>texte b</BODY></HTML>");
  EXPECT_TRUE(autre.AvecPriorites);
  // Everything asked: the page even for one who read it all.
  EXPECT_TRUE(infos.AfficheNewsStd(CID_Tous, true, Login("eleve"), {}, affichage));

  QString style, date;
  ASSERT_TRUE(LireCacheInfosDynamiques(Cache(), style, date));
  EXPECT_EQ(style, "3");
  EXPECT_EQ(date, "2026-12-01");

  // The next feed: no style (the cached one kept), item "a" gone (its mark dropped).
  ASSERT_TRUE(RemplacerCacheInfosDynamiques(Cache(), Flux(Item("b", "tous") + Item("c", "tous"), QString())));
  // The object still holds the previous feed until it is loaded again.
  ASSERT_TRUE(infos.ChargerCache());
  EXPECT_EQ(infos.FeuilleDeStyle().Texte, "b{}");
  ASSERT_NE(infos.MessagesLus(Login("ELEVE")), nullptr);
  // The marks were "a" and "b" and the feed now has "b" and "c": only "b" is in both, and "c" is
  // still unread.
  EXPECT_EQ(infos.MessagesLus(Login("ELEVE"))->Guids, QStringList({"b"}));

  // A feed that does not parse, or of another root: the cache stays.
  const QByteArray avant = test::LireFichier(Cache());
  // In turn: unclosed elements, another root, and one byte above the 8 MiB limit, which is refused
  // before parsing.
  EXPECT_FALSE(RemplacerCacheInfosDynamiques(Cache(), "<InfosDynamiques><channel>"));
  EXPECT_FALSE(RemplacerCacheInfosDynamiques(Cache(), "<autre/>"));
  EXPECT_FALSE(RemplacerCacheInfosDynamiques(Cache(), QByteArray(cTailleMaxFluxInfosDyn + 1, ' ')));
  EXPECT_EQ(test::LireFichier(Cache()), avant);

  // An unreadable cache is deleted and refetched as if absent.
  QFile f(Cache());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<cache_infos");
  f.close();
  EXPECT_FALSE(LireCacheInfosDynamiques(Cache(), style, date));
  EXPECT_FALSE(QFile::exists(Cache()));
  // The variables still held the values read earlier in this test, so this shows that a failed
  // read clears them.
  EXPECT_TRUE(style.isEmpty() && date.isEmpty());
}

TEST(DemandeInfosDynamiques, PremierePassageSansCache) {
  // The values follow the order of the structure's fields, where the version comes last; in the
  // document it comes second.
  TypeDemandeInfosDynamiques demande{"KS", "Serveur", "fr", "FR", true, TypeVersion{13, 0, 2}};
  const std::unique_ptr<TDocumentXml> document =
      TDocumentXml::ChargerOctets(DocumentDemandeInfosDynamiques(demande, {}, {}, "clé"));
  QStringList noms, textes;
  for (const TNoeudXml& e : document->ElementDocument().ElementsEnfants()) {
    noms.append(e.Nom());
    textes.append(e.Texte());
  }
  EXPECT_EQ(document->ElementDocument().Nom(), "Demande");
  EXPECT_EQ(noms, QStringList({"Produit", "Version", "Composant", "VS", "ID_Langue", "PaysDistribution",
                               "StyleSheetVersion", "MagicKey", "LastBuiltDate"}));
  // The style version and the date are sent as empty elements, not left out, when there is no
  // cache.
  EXPECT_EQ(textes, QStringList({"KS", "13.0.2", "Serveur", "1", "fr", "FR", "", "clé", ""}));
}

TEST(EtatInfosDynamiques, PrioritesEtChangementUtilisateur) {
  TEtatInfosDynamiques etat("/nulle/part");
  // No thread was started, so the answer is false only because the file does not exist.
  EXPECT_FALSE(etat.InformationsDisponibles());
  struct Cas {
    bool AnonymeVu, IdentifieVu;
    TypeEnsPrioritesInfosDyn Demande;
    bool Reponse;
    TypeEnsPrioritesInfosDyn Reste;
  };
  // In the third case the anonymous priorities were seen and the user's were not: 1 is removed, 2
  // stays and the answer is true. The last case asks for nothing and gets false.
  for (const Cas& c : {Cas{false, false, {1, 2, 3}, true, {1, 2, 3}}, Cas{true, false, {1, 3}, false, {}},
                       Cas{true, false, {1, 2}, true, {2}}, Cas{true, true, {1, 2, 3}, false, {}},
                       Cas{false, true, {2}, false, {}}, Cas{false, true, {1, 2}, true, {1}},
                       Cas{false, false, {}, false, {}}}) {
    etat.FMessagesPrioritairesVusParUtilisateurAnonyme = c.AnonymeVu;
    etat.FMessagesPrioritairesVusParUtilisateurIdentifie = c.IdentifieVu;
    TypeEnsPrioritesInfosDyn p = c.Demande;
    EXPECT_EQ(etat.IlYaDesMessagesAAfficher(p), c.Reponse);
    EXPECT_EQ(p, c.Reste);
  }
  etat.FMessagesPrioritairesVusParUtilisateurAnonyme = etat.FMessagesPrioritairesVusParUtilisateurIdentifie = false;
  // Priority 3 alone sets the flag it shares with priority 1, and leaves the identified user's
  // flag as it was.
  etat.MarquerLesMessagesPrioritairesVus({3});
  EXPECT_TRUE(etat.FMessagesPrioritairesVusParUtilisateurAnonyme);
  EXPECT_FALSE(etat.FMessagesPrioritairesVusParUtilisateurIdentifie);
  etat.MarquerLesMessagesPrioritairesVus({2});
  etat.FMenusBaseChargee = true;
  // Both the login and the audience differ from the initial state; the two flags set just above
  // must fall.
  etat.NotificationUtilisateurChange(CID_Professeur, Login("Prof"));
  EXPECT_FALSE(etat.FMessagesPrioritairesVusParUtilisateurIdentifie);
  EXPECT_FALSE(etat.FMenusBaseChargee);
  EXPECT_EQ(etat.FCibles, CID_Professeur | CID_Tous);
  etat.MarquerLesMessagesPrioritairesVus({2});
  etat.NotificationUtilisateurChange(CID_Professeur, Login("Prof"));  // unchanged
  // The same login and audience as before: the call returns early and the flag survives.
  EXPECT_TRUE(etat.FMessagesPrioritairesVusParUtilisateurIdentifie);
}

TEST(StatutInfosDynamiques, LuDansLaSession) {
  QTemporaryDir dossier;
  test::TRegistreTest ruches{dossier.path()};
  // The session value is kept through the application registry, so this must exist before the
  // first EcrireStatut, on top of the test hives in the temporary folder.
  TRegistreApplication::Creer({13, 0}, "KALOSTRENNIUM");
  // 9 and -1 are outside 0 to 2 and come back as 2.
  for (auto [ecrit, lu] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{9, 2}, std::pair{-1, 2}}) {
    TInfosDynamiques::EcrireStatut(ecrit);
    EXPECT_EQ(TInfosDynamiques::LireStatut(), lu) << ecrit;
  }
  for (const char* valeur : {"7", "abc", ""}) {
    // Written directly, without EcrireStatut's own range check, so that the fallback in LireStatut
    // is what is tested.
    EcrireValeurSession("Infos Dynamiques", valeur);
    EXPECT_EQ(TInfosDynamiques::LireStatut(), 2) << valeur;
  }
  TRegistreApplication::Finaliser();
}

}  // namespace
}  // namespace ks
