/*
 * Checks the routing and the address control without opening a socket. Handlers that carry a name
 * take the place of real ones, and Trouve turns each lookup into a text, so that a table of URLs
 * can be compared with the expected names. The filters note each URL they are asked about, which
 * shows whether an exact match bypassed them. The address tests try the ranges alone first, then
 * Verifier on exchanges built with a chosen client address, header and proxy trust.
 */
#include "http/server/AiguilleurHttp.h"

#include <gtest/gtest.h>

#include "http/testing/EchangeEssai.h"
#include "http/testing/TraitementsEssai.h"

namespace ks {
namespace {

using test::EchangeEssai;

// A handler that answers nothing, named for the test.
class TTraitementNommeEssai : public TTraitementRequeteHttp {
 public:
  explicit TTraitementNommeEssai(QString ANom) : Nom(std::move(ANom)) {}
  void ComposerReponse(IConnexionHttp*) override {}
  QString Nom;
};

// A filter taking the URLs that begin with its prefix, as given.
class TFiltrePrefixeEssai : public TFiltreTraitementRequeteHttp {
  KS_CLASSE(TFiltrePrefixeEssai, TFiltreTraitementRequeteHttp)
 public:
  TFiltrePrefixeEssai(TypeGenreRequeteHttp AGenre, QString APrefixe, QStringList& AVues)
      : TFiltreTraitementRequeteHttp(AGenre), FPrefixe(std::move(APrefixe)), FVues(AVues) {}
  bool EstConcernePar(const QString& aUrl) override {
    // Noted before the answer, so the URLs this filter turns down are in the list too.
    FVues << aUrl;
    return aUrl.startsWith(FPrefixe);
  }

 private:
  QString FPrefixe;
  QStringList& FVues;
};

std::unique_ptr<TTraitementRequeteHttp> Nomme(const char* ANom) {
  return std::make_unique<TTraitementNommeEssai>(QString::fromLatin1(ANom));
}

// Turns the three outcomes of a lookup into text: nothing found, an entry without a handler, or
// the handler's name. The cast holds because the test registers no other type of handler.
QString Trouve(TAiguilleurHttp& AAiguilleur, TypeGenreRequeteHttp AGenre, const QString& AUrl) {
  TTraitementRequeteHttp* traitement = nullptr;
  if (!AAiguilleur.TrouverTraitement(AGenre, AUrl, traitement)) return QStringLiteral("(aucun)");
  return traitement ? static_cast<TTraitementNommeEssai*>(traitement)->Nom : QStringLiteral("(sans traitement)");
}

TEST(AiguilleurHttp, LesUrlsExactesPuisLesFiltresPuisLeTraitementParDefaut) {
  Detenu<TAiguilleurHttp> aiguilleur = NouveauDetenu<TAiguilleurHttp>();
  QStringList vues;
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "Log.HTML", Nomme("journal"));
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "\\Sous\\Page.html", Nomme("page"));
  // Normalises to the same "/log.html" as the first entry, so it is dropped along with its
  // handler.
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/log.html", Nomme("second"));  // the first stays
  // "/a.js" belongs before the entries already there, "/z.js" after them and "/m.js" in between,
  // which exercises the sorted insertion.
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/A.js", Nomme("a"));
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/z.js", Nomme("z"));
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/m.js", nullptr);
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/soap", Nomme("soap"));
  aiguilleur->AjouterFiltre(std::make_unique<TFiltrePrefixeEssai>(TypeGenreRequeteHttp::GRH_Get, "/tr", vues),
                            Nomme("traductions"));
  // "%41" is the escape of "A", so this prefix can match only if the filter gets the URL
  // undecoded.
  aiguilleur->AjouterFiltre(std::make_unique<TFiltrePrefixeEssai>(TypeGenreRequeteHttp::GRH_Get, "/%41", vues),
                            Nomme("brut"));
  const struct {
    TypeGenreRequeteHttp Genre;
    const char* Url;
    const char* Traitement;
  } cas[] = {
      {TypeGenreRequeteHttp::GRH_Get, "/log.html", "journal"},
      {TypeGenreRequeteHttp::GRH_Get, "log.html", "journal"},
      {TypeGenreRequeteHttp::GRH_Get, "/LOG.html", "journal"},
      {TypeGenreRequeteHttp::GRH_Get, "/sous/page.html", "page"},
      {TypeGenreRequeteHttp::GRH_Get, "/%6Cog.html", "journal"},  // decoded for the exact entries
      {TypeGenreRequeteHttp::GRH_Get, "/a.js", "a"},
      {TypeGenreRequeteHttp::GRH_Get, "/z.js", "z"},
      {TypeGenreRequeteHttp::GRH_Get, "/m.js", "(sans traitement)"},
      {TypeGenreRequeteHttp::GRH_Get, "/trad.js", "traductions"},
      {TypeGenreRequeteHttp::GRH_Get, "/%41b", "brut"},  // not decoded for the filters
      {TypeGenreRequeteHttp::GRH_Get, "/Ab", "(aucun)"},
      {TypeGenreRequeteHttp::GRH_Get, "/soap", "(aucun)"},
      {TypeGenreRequeteHttp::GRH_Post, "/soap", "soap"},
      {TypeGenreRequeteHttp::GRH_Put, "/soap", "(aucun)"},
  };
  // No default is set yet, so a miss gives "(aucun)". "/soap" was added for GRH_Post and stays
  // unknown to GRH_Get, as each kind has its own tables.
  for (const auto& c : cas)
    EXPECT_EQ(Trouve(*aiguilleur, c.Genre, QString::fromLatin1(c.Url)), QString::fromLatin1(c.Traitement)) << c.Url;
  // A filter is asked only when no exact URL answered.
  vues.clear();
  Trouve(*aiguilleur, TypeGenreRequeteHttp::GRH_Get, "/a.js");
  EXPECT_TRUE(vues.isEmpty());

  EXPECT_EQ(aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Get, Nomme("defaut")), nullptr);
  EXPECT_EQ(Trouve(*aiguilleur, TypeGenreRequeteHttp::GRH_Get, "/Ab"), "defaut");
  EXPECT_EQ(Trouve(*aiguilleur, TypeGenreRequeteHttp::GRH_Get, "/log.html"), "journal");
  // The replaced handler now belongs to ancien, so its name can still be read.
  std::unique_ptr<TTraitementRequeteHttp> ancien =
      aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Get, Nomme("autre"));
  EXPECT_EQ(static_cast<TTraitementNommeEssai*>(ancien.get())->Nom, "defaut");
}

TEST(AiguilleurHttp, LesPlagesDAdresses) {
  TPlagesAdressesIp plages;
  EXPECT_TRUE(plages.Initialiser("192.168.1.0-192.168.1.255;10.0.0.1"));
  EXPECT_TRUE(plages.Contient(QStringLiteral("192.168.1.77")));
  EXPECT_TRUE(plages.Contient(QStringLiteral("10.0.0.1")));
  EXPECT_FALSE(plages.Contient(QStringLiteral("10.0.0.2")));
  EXPECT_FALSE(plages.Contient(QStringLiteral("192.168.2.1")));
  EXPECT_FALSE(plages.Contient(QStringLiteral("::1")));
  EXPECT_FALSE(plages.Initialiser("x;10.0.0.1"));
  EXPECT_EQ(plages.Nombre(), 2);
  EXPECT_FALSE(plages.Contient(QStringLiteral("10.0.0.1")));  // after a bad range, nothing is allowed
  // Spaces around the addresses are accepted, and the empty part after the last ";" is not
  // counted.
  EXPECT_TRUE(plages.Initialiser(" 10.0.0.1 - 10.0.0.9 ; 255.255.255.255;"));
  EXPECT_EQ(plages.Nombre(), 2);
  EXPECT_TRUE(plages.Contient(QStringLiteral("10.0.0.5")));
  EXPECT_TRUE(plages.Contient(QStringLiteral("255.255.255.255")));
  EXPECT_FALSE(plages.Contient(QStringLiteral("10.0.0.10")));
  // A range without its end is an error, not the single address 10.0.0.9.
  EXPECT_FALSE(plages.Initialiser("10.0.0.9-"));
  EXPECT_FALSE(plages.Contient(QStringLiteral("10.0.0.9")));
}

TEST(AiguilleurHttp, LAdresseDuClientDecideEtXForwardedForNeCompteQueDepuisUnProxyDeConfiance) {
  TTraitementNommeEssai traitement("t");
  // Without ranges, every address.
  EXPECT_TRUE(traitement.Verifier(EchangeEssai("GET", "/").get()));
  traitement.DefinirIpsAutorisees("127.0.0.1;192.168.1.0-192.168.1.255");
  const TypeAdresseIP local6{QStringLiteral("::1"), QStringLiteral("4000"), false};
  const TypeAdresseIP autre{QStringLiteral("10.9.9.9"), QStringLiteral("4000"), true};
  const std::vector<std::pair<QByteArray, QByteArray>> transmis = {{"X-Forwarded-For", " 192.168.1.5 , 10.1.1.1"}};
  EXPECT_TRUE(traitement.Verifier(EchangeEssai("GET", "/").get()));  // 192.168.1.5
  EXPECT_TRUE(traitement.Verifier(EchangeEssai("GET", "/", {}, {}, {}, {}, local6).get()));
  // Kept in a variable so that its status can be read after the call. The header names an allowed
  // address, but the connection does not come from a trusted proxy.
  auto refuse = EchangeEssai("GET", "/", {}, transmis, {}, {}, autre);
  EXPECT_FALSE(traitement.Verifier(refuse.get()));
  EXPECT_EQ(refuse->GetStatut(), 403);
  EXPECT_TRUE(traitement.Verifier(EchangeEssai("GET", "/", {}, transmis, {}, {}, autre, true).get()));
  const std::vector<std::pair<QByteArray, QByteArray>> dehors = {{"X-Forwarded-For", "10.1.1.1, 192.168.1.5"}};
  EXPECT_FALSE(traitement.Verifier(EchangeEssai("GET", "/", {}, dehors, {}, {}, autre, true).get()));
  // An empty list allows nothing.
  TTraitementNommeEssai ferme("f");
  ferme.DefinirIpsAutorisees(QString());
  EXPECT_FALSE(ferme.Verifier(EchangeEssai("GET", "/").get()));
}

}  // namespace
}  // namespace ks
