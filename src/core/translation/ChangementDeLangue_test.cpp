#include "core/translation/ChangementDeLangue.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QTemporaryDir>
#include <memory>

#include "core/http/ClientHttp.h"
#include "core/http/UrlDecomposee.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/Hachage.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/ServeurHttpTest.h"
#include "core/translation/ModuleDeRessources.h"
#include "core/translation/Traduction.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChangementDeLangueTest, Entites, "Poisson et frites")

namespace {

// A key pair of test (Ed25519) and detached signatures made with it.
class TCleSignatureTest {
 public:
  TCleSignatureTest() : FCle(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}
  QByteArray Publique() const {
    unsigned char* der = nullptr;
    const int taille = i2d_PUBKEY(FCle.get(), &der);
    QByteArray publique(reinterpret_cast<const char*>(der), taille);
    OPENSSL_free(der);
    return publique;
  }
  QByteArray Signer(const QByteArray& ADonnees) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexte(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t taille = 0;
    const auto* donnees = reinterpret_cast<const unsigned char*>(ADonnees.constData());
    if (EVP_DigestSignInit(contexte.get(), nullptr, nullptr, nullptr, FCle.get()) != 1 ||
        EVP_DigestSign(contexte.get(), nullptr, &taille, donnees, size_t(ADonnees.size())) != 1)
      return {};
    QByteArray signature(qsizetype(taille), '\0');
    EVP_DigestSign(contexte.get(), reinterpret_cast<unsigned char*>(signature.data()), &taille, donnees,
                   size_t(ADonnees.size()));
    return signature;
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> FCle;
};

// Lets updates speak plain HTTP to the test server while it lives.
struct THttpLocalPourTest {
  THttpLocalPourTest() : FAvant(TModuleDeRessources::DefinirHttpLocalAutorise(true)) {}
  ~THttpLocalPourTest() { TModuleDeRessources::DefinirHttpLocalAutorise(FAvant); }
  bool FAvant;
};

QString Md5Hex(const QByteArray& AOctets) {
  return QString::fromLatin1(HacherMD5Tampon(AOctets.constData(), AOctets.size()).toHex().toUpper());
}

}  // namespace

TEST(ChangementDeLangue, ChoixDuModuleDansLaConfiguration) {
  QTemporaryDir dossier;
  const QString rep = dossier.path() + u'/';
  test::EcrireFichier(rep + QStringLiteral("fr.chaines"));
  test::EcrireFichier(rep + QStringLiteral("en.chaines"));
  struct TCas {
    const char* Configuration;
    const char* Locale;
    bool Verif;
    const char* Attendu;  // nullptr: "Fichier .lng incorrect"
  };
  const TCas cas[] = {
      {"fr=fr.chaines\r\nDefaut=en.chaines\r\n", "fr-FR", true, "fr.chaines"},
      {"Defaut=en.chaines\r\nfr=fr.chaines\r\n", "fr-FR", true, "en.chaines"},  // file order, not specificity
      {"fr-FR=fr.chaines\nDefaut=en.chaines", "fr-FR", false, "fr.chaines"},
      {"fr-FR=absent.chaines\r\nDefaut=en.chaines", "fr-FR", true, "en.chaines"},  // missing: the next line
      {"fr-FR=absent.chaines\r\nDefaut=en.chaines", "fr-FR", false, "absent.chaines"},
      {"fr-FR=absent.chaines\r\nCheminMiseAJour=https://maj.example/l/", "fr-FR", true, "absent.chaines"},
      {"fr=fr.chaines\r\nDefaut=en.chaines", "", true, "en.chaines"},  // no locale: only Defaut
      {"=fr.chaines\r\nDefaut=en.chaines", "", true, "en.chaines"},
      {"FR=fr.chaines\r\nsans egal\r\nDefaut=en.chaines", "fr-FR", true, "en.chaines"},  // keys match exactly
      {"Defaut=../../ailleurs/fr.chaines", "", true, "fr.chaines"},  // a file of the folder only
      {"fr=fr.chaines", "", true, nullptr},
      {"Defaut=absent.chaines", "", true, nullptr},
      {"", "fr-FR", true, ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Configuration);
    const QString configuration = QString::fromUtf8(c.Configuration);
    if (!c.Attendu) {
      try {
        TChangementDeLangue::NomModuleDansConfiguration(configuration, rep, QString::fromUtf8(c.Locale), c.Verif);
        ADD_FAILURE() << "accepted";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fichier .lng incorrect"));
      }
      continue;
    }
    const QString attendu = *c.Attendu ? rep + QString::fromUtf8(c.Attendu) : QString();
    EXPECT_EQ(TChangementDeLangue::NomModuleDansConfiguration(configuration, rep, QString::fromUtf8(c.Locale), c.Verif),
              attendu);
  }
  // The update path is not read from the first line.
  EXPECT_EQ(TChangementDeLangue::ValeurConfiguration(QStringLiteral("CheminMiseAJour=https://a/\r\nfr=x"),
                                                     QStringLiteral("CheminMiseAJour")),
            QString());
  EXPECT_EQ(TChangementDeLangue::ValeurConfiguration(QStringLiteral("fr=x\r\nCheminMiseAJour=https://a/"),
                                                     QStringLiteral("CheminMiseAJour")),
            QStringLiteral("https://a/"));
}

TEST(ChangementDeLangue, UrlDecomposeeEtReconstruite) {
  TypeUrlDecomposee url;
  ASSERT_TRUE(url.TrySetUrlComplete(QStringLiteral("ftp://hote.example/dossier/f.txt?a=1#b")));
  EXPECT_FALSE(url.Https);
  EXPECT_EQ(url.Protocole, QStringLiteral("ftp"));
  EXPECT_EQ(url.NomServeur, QStringLiteral("hote.example"));
  EXPECT_EQ(url.PortTcp, 80);
  EXPECT_EQ(url.ParamUrl, QStringLiteral("/dossier/f.txt"));
  EXPECT_EQ(url.ExtraInfo, QStringLiteral("?a=1#b"));
  EXPECT_EQ(url.GetUrlComplete(), QStringLiteral("ftp://hote.example/dossier/f.txt?a=1#b"));

  ASSERT_TRUE(url.TrySetUrlComplete(QStringLiteral("HTTPS://jean@hote.example:8443/m/")));
  EXPECT_TRUE(url.Https);
  EXPECT_EQ(url.PortTcp, 8443);
  EXPECT_EQ(url.Identifiant, QStringLiteral("jean"));
  // A user with an empty password: the user name followed by ":".
  EXPECT_EQ(url.AutentificationBasique(), QStringLiteral("Authorization: Basic ") + QStringLiteral("amVhbjo="));
  EXPECT_EQ(url.GetUrlComplete(), QStringLiteral("HTTPS://jean@hote.example:8443/m/"));
  url.Identifiant.clear();
  EXPECT_EQ(url.AutentificationBasique(), QString());

  for (const char* invalide : {"hote.example/x", "http://", "https:///x", ""}) {
    SCOPED_TRACE(invalide);
    EXPECT_FALSE(url.TrySetUrlComplete(QString::fromUtf8(invalide)));
    EXPECT_THROW(url.SetUrlComplete(QString::fromUtf8(invalide)), EExceptionWinhttp);
  }
}

TEST(ChangementDeLangue, MiseAJourRefuseeSansHttpsNiCle) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("en.chaines"));
  test::EcrireFichier(fichier, "local");
  const TCleSignatureTest cle;
  test::TServeurHttpTestChemins serveur({{"/l/en.chaines", test::TServeurHttpTestChemins::Reponse200("distant")}});
  TModuleDeRessources module(fichier);
  // Plain HTTP is refused, to the loopback address too unless allowed.
  EXPECT_THROW(module.MettreAJour(serveur.Url(QStringLiteral("/l/")), cle.Publique()), Exception);
  {
    THttpLocalPourTest httpLocal;
    EXPECT_THROW(module.MettreAJour(QStringLiteral("http://maj.example/l/"), cle.Publique()), Exception);
    EXPECT_THROW(module.MettreAJour(serveur.Url(QStringLiteral("/l/")), QByteArray()), Exception);
    EXPECT_THROW(module.MettreAJour(QStringLiteral("pas une url"), cle.Publique()), EExceptionWinhttp);
  }
  EXPECT_TRUE(serveur.Requetes().empty());
  EXPECT_EQ(test::LireFichier(fichier), QByteArray("local"));
}

TEST(ChangementDeLangue, MiseAJourVerifieeContreUnServeurLocal) {
  THttpLocalPourTest httpLocal;
  const TCleSignatureTest cle;
  const QByteArray distant = "<chaines><chaine cle=\"A_RS_B\">new</chaine></chaines>";
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("en.chaines"));
  TModuleDeRessources module(fichier);
  using TServeur = test::TServeurHttpTestChemins;

  {  // No local file: the module and its signature are fetched, verified and written.
    TServeur serveur({{"/l/en.chaines", TServeur::Reponse200(distant)},
                      {"/l/en.chaines.sig", TServeur::Reponse200(cle.Signer(distant))}});
    EXPECT_TRUE(module.MettreAJour(QStringLiteral("http://jean:secret@127.0.0.1:%1/l/").arg(serveur.Port()), cle.Publique()));
    EXPECT_EQ(test::LireFichier(fichier), distant);
    const std::vector<QByteArray> requetes = serveur.Requetes();
    ASSERT_EQ(requetes.size(), 2u);
    EXPECT_TRUE(requetes[0].startsWith("GET /l/en.chaines HTTP/1.1\r\n"));
    EXPECT_TRUE(requetes[1].startsWith("GET /l/en.chaines.sig HTTP/1.1\r\n"));
    for (const QByteArray& requete : requetes) EXPECT_FALSE(requete.toLower().contains("authorization"));
  }
  {  // The published digest equals the local one (any case): nothing more is fetched.
    TServeur serveur({{"/l/en.chaines.md5", TServeur::Reponse200(Md5Hex(distant).toLower().toLatin1())}});
    EXPECT_TRUE(module.MettreAJour(serveur.Url(QStringLiteral("/l/")), cle.Publique()));
    EXPECT_EQ(serveur.Requetes().size(), 1u);
  }
  {  // A digest followed by a line break never matches: the module is fetched again.
    TServeur serveur({{"/l/en.chaines.md5", TServeur::Reponse200(Md5Hex(distant).toLatin1() + "\r\n")},
                      {"/l/en.chaines", TServeur::Reponse200(distant)},
                      {"/l/en.chaines.sig", TServeur::Reponse200(cle.Signer(distant))}});
    EXPECT_TRUE(module.MettreAJour(serveur.Url(QStringLiteral("/l/")), cle.Publique()));
    EXPECT_EQ(serveur.Requetes().size(), 3u);
  }
  {  // A module whose signature does not verify is not written.
    const QByteArray falsifie = "<chaines><chaine cle=\"A_RS_B\">forged</chaine></chaines>";
    TServeur serveur({{"/l/en.chaines", TServeur::Reponse200(falsifie)},
                      {"/l/en.chaines.sig", TServeur::Reponse200(cle.Signer(distant))}});
    EXPECT_THROW(module.MettreAJour(serveur.Url(QStringLiteral("/l/")), cle.Publique()), Exception);
    EXPECT_EQ(test::LireFichier(fichier), distant);
  }
  {  // Nor one without signature, nor one signed by another key.
    const TCleSignatureTest autre;
    TServeur sansSignature({{"/l/en.chaines", TServeur::Reponse200("x")}});
    EXPECT_THROW(module.MettreAJour(sansSignature.Url(QStringLiteral("/l/")), cle.Publique()), Exception);
    TServeur autreCle({{"/l/en.chaines", TServeur::Reponse200("x")},
                       {"/l/en.chaines.sig", TServeur::Reponse200(autre.Signer("x"))}});
    EXPECT_THROW(module.MettreAJour(autreCle.Url(QStringLiteral("/l/")), cle.Publique()), Exception);
    EXPECT_EQ(test::LireFichier(fichier), distant);
  }
  {  // The server has no module: false, the local file stays.
    TServeur serveur({});
    EXPECT_FALSE(module.MettreAJour(serveur.Url(QStringLiteral("/l/")), cle.Publique()));
    EXPECT_EQ(test::LireFichier(fichier), distant);
  }
}

TEST(ChangementDeLangue, ChargementDUnModuleEtRefus) {
  const QString ancienne = TChangementDeLangue::DefinirConfiguration(QStringLiteral("Defaut=anglais.chaines"));
  struct TRetablir {
    QString Configuration;
    ~TRetablir() {
      TSingletonDictionnaireTraductions::Finaliser();
      if (const THandleModule attache = DefinirModuleRessources(HInstance(), 0)) LibererModule(attache);
      TChangementDeLangue::DefinirConfiguration(Configuration);
    }
  } retablir{ancienne};
  ASSERT_NE(TSingletonDictionnaireTraductions::GetDictionnaire(), nullptr);  // a party of the change

  QTemporaryDir dossier;
  const QString vide = dossier.filePath(QStringLiteral("vide.chaines"));
  test::EcrireFichier(vide, "<chaines/>");
  EXPECT_FALSE(TChangementDeLangue::ChargerModuleDeRessources(vide));  // refused by the dictionary
  EXPECT_FALSE(TChangementDeLangue::ChargerModuleDeRessources(dossier.filePath(QStringLiteral("absent.chaines"))));
  EXPECT_EQ(ModuleRessources(HInstance()), HInstance());
  EXPECT_EQ(ChangementDeLangueTest_RS_Entites(), QStringLiteral("Poisson et frites"));

  ASSERT_TRUE(TChangementDeLangue::ChargerModuleDeRessources(RepertoireExecutable() + QStringLiteral("testdata/anglais.chaines")));
  EXPECT_NE(ModuleRessources(HInstance()), HInstance());
  EXPECT_EQ(ChangementDeLangueTest_RS_Entites(), QStringLiteral("Poisson et frites"));  // a name the module lacks
  EXPECT_EQ(ChangementDeLangue_RS_LocaleModuleDeRessources(), QStringLiteral("en-GB"));
  EXPECT_NO_THROW(VerifierModuleDeRessources());
}

}  // namespace ks
