// The console's page over loopback through the server's own socket (golden,
// with and without the debug option, the profile's escaping), the upload of
// a base file (its name reduced, the delegate's answer or failure, the
// session, the size limit) and the stack of undoable actions.
#include "http/console/AdministrationADistanceHttp.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/OptionsWrapper.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/options/OptionsLibrairies.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/testing/ClientHttpEssai.h"
#include "http/traduction/GestionnaireTraductionHttp.h"
#include "http/webfiles/DeclarationFichiersHttp.h"

namespace ks {
namespace {

constexpr char cRacinePage[] = "/ks/administration/serveur";

// Translates space 0 only, with a single entry, which is enough for GetCRC32(0) to give the page's
// translations address a value.
class TTraductionsPageEssai : public TGestionnaireTraductionHttp {
  KS_CLASSE(TTraductionsPageEssai, TGestionnaireTraductionHttp)
 public:
  TTraductionsPageEssai() : TGestionnaireTraductionHttp({}) {}

 protected:
  bool EspaceTraduit(uint8_t AEspace) override { return AEspace == 0; }
  void ConstruirePage(uint8_t) override { Ajouter(QStringLiteral("connexion.SeConnecter"), QStringLiteral("Se connecter")); }
};

// Serves the page from a real listener on the loopback address. Port 0 in the address lets the
// system pick a free port, which the requests then read from PortEcoute.
class PageAdministration : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both options are globals of the process, so they are saved before anything changes them and
    // put back in TearDown; otherwise the tests run afterwards would inherit them.
    FOptionsWeb = OptionsCommunProduitsFichiersInternet;
    FDebug = OptionsLibrairies.debug;
    OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
    Declaration = TDeclarationFichiersInternet::Creer<TDeclarationFichiersHttp>(
        QStringLiteral("Essai\\declaration\\main.xml"), QString(), QStringLiteral("ESSAI"));
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    // The handler receives plain pointers to Declaration and Traductions without owning them, so
    // both must live as long as the router that holds the handler.
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/index.html",
                               std::make_unique<TTraitementRequeteAdministrationADistance>(
                                   QStringLiteral("Console d'Administration du serveur KS"), 0, Declaration.get(),
                                   &Traductions));
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacinePage), nullptr,
                                                   false, Aiguilleur.get(), nullptr, &Journaux);
    Serveur->SetRacine(QString::fromLatin1(cRacinePage));
    Serveur->SetServiceActif(true);
    // A fatal failure here skips the test's body, but TearDown still runs and restores the
    // options.
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  void TearDown() override {
    // The server was given the router's raw pointer, so it goes first; the declaration and the
    // translations, which the handler points to, are freed later with the fixture.
    Serveur.reset();
    Aiguilleur.reset();
    OptionsCommunProduitsFichiersInternet = FOptionsWeb;
    OptionsLibrairies.debug = FDebug;
  }
  // ARequete is pasted as is into the request line: it brings its own "?" and must already be
  // percent-encoded, since a raw space would cut the address short.
  test::TReponseHttpEssai Page(const QByteArray& ARequete = {}) {
    return test::RequeteHttpEssai(Serveur->PortEcoute(), "GET " + QByteArray(cRacinePage) + "/index.html" +
                                                             ARequete + " HTTP/1.1\r\nHost: essai\r\n\r\n");
  }
  // The page but its start parameters (and their comment block).
  QByteArray Attendue(const QByteArray& ACommentaire, const QByteArray& AParametres) {
    // The style and script links and the translations checksum are asked of the same objects the
    // handler uses, so a change in the declared files does not break the comparison. Everything
    // else is compared byte for byte, CRLF line ends included.
    return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
           "<html lang=\"fr\" xmlns=\"http://www.w3.org/1999/xhtml\"> <head>\r\n"
           " <title>Console d'Administration du serveur KS</title>\r\n"
           "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\" />\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n" +
           Declaration->ComposeCssEtScriptDEspace(0, 0).toUtf8() +
           "<script type=\"text/javascript\" src=\"E_0_C_" + Traductions.GetCRC32(0).toUtf8() +
           "/traductions.js\"></script>\r\n" + ACommentaire +
           " </head>\r\n"
           " <body scroll=\"no\" style=\"overflow:hidden\" onload=\"new Main().start(" +
           AParametres +
           ");\">\r\n"
           "   <div id=\"bloquer\" class=\"BloquerInterface NePasImprimer\" style=\"display:none;\"><table "
           "class=\"Table\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td></td></tr></table></div>\r\n"
           "   <div id=\"div\" style=\"height : 100%;\"></div>\r\n"
           " </body>\r\n"
           "</html>\r\n";
  }

  std::unique_ptr<TDeclarationFichiersHttp> Declaration;
  TTraductionsPageEssai Traductions;
  Detenu<TAiguilleurHttp> Aiguilleur;
  TGestionnaireJournauxHttp Journaux;
  Detenu<TServeurConnexionHttp> Serveur;

 private:
  TypeOptionsCommunProduitsFichiersInternet FOptionsWeb;
  bool FDebug = false;
};

// The golden comparison runs with debug off first, so that without a profile the start parameters
// are exactly "{}".
TEST_F(PageAdministration, LaPageDuneConsoleEtSesParametres) {
  OptionsLibrairies.debug = false;
  const test::TReponseHttpEssai page = Page();
  ASSERT_EQ(page.Statut, 200);
  EXPECT_EQ(page.Corps, Attendue({}, "{}"));
  EXPECT_TRUE(page.Entete("Content-Type").startsWith("text/html")) << page.Entete("Content-Type").data();
  // An empty checksum would appear on both sides of the comparison above and go unnoticed, hence
  // this separate check.
  ASSERT_FALSE(Traductions.GetCRC32(0).isEmpty());

  // The profile HTML-encoded, then a script string: nothing leaves it.
  const struct {
    // As sent, percent-encoded. The last case decodes to x\');alert(1);// and HTML encoding leaves
    // its backslash and apostrophe alone. The script escaping then doubles the backslash and
    // escapes the apostrophe, giving x\\\');alert(1);// so the string stays open up to the final
    // apostrophe of the parameters.
    const char* Profil;
    // An entity such as &quot; is turned back into its character by the browser before the script
    // runs. It therefore protects the double-quoted attribute, while the backslashes protect the
    // single-quoted string.
    const char* Parametres;
  } cas[] = {
      {"a'b", "{profilConnexion:'a\\'b'}"},
      {"a%22b", "{profilConnexion:'a&quot;b'}"},
      {"%3Cscript%3E", "{profilConnexion:'&lt;script&gt;'}"},
      {"a%26b", "{profilConnexion:'a&amp;b'}"},
      {"x%5C')%3Balert(1)%3B%2F%2F", "{profilConnexion:'x\\\\\\');alert(1);//'}"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Page("?profil=" + QByteArray(c.Profil)).Corps, Attendue({}, c.Parametres)) << c.Profil;

  // The debug option: the optimised mode and the parameters' comment block.
  OptionsLibrairies.debug = true;
  // The comment block names the source of each value, not the value: it shows "aProfilConnexion"
  // although the profile sent is "p".
  EXPECT_EQ(Page("?profil=p").Corps,
            Attendue("<!-- Commentaires debug : detail des parametres : \r\n"
                     "modeOptimise : OptionsLib.debug\r\nprofilConnexion : aProfilConnexion\r\n-->\r\n",
                     "{modeOptimise:true,profilConnexion:'p'}"));
}

// The base-file delegate of the tests: keeps what it received; "refus"
// raises.
class TDelegueFichierBaseEssai : public TObjetInterfacable, public virtual IAuxSWGestionFichierBase {
  KS_CLASSE(TDelegueFichierBaseEssai, TObjetInterfacable)
  KS_INTERFACES(IAuxSWGestionFichierBase)
 public:
  TDelegueFichierBaseEssai() : TObjetInterfacable(false) {}
  void TelechargerBase(const QString& ANomFichier, TStream* AFlux, QString& ACheminRelatif) override {
    Nom = ANomFichier;
    // The buffer takes the size of the whole stream and Read fills it from the current position,
    // so the octets match only if the handler passes a stream placed at its start.
    Octets = QByteArray(qsizetype(AFlux->Size()), Qt::Uninitialized);
    AFlux->Read(Octets.data(), int32_t(Octets.size()));
    // Raised after the name and the octets are kept; the handler has to turn the message into the
    // text after "0|".
    if (Octets == "refus") throw Exception(QStringLiteral("disque plein"));
    // This text is what the answer carries after "1|".
    ACheminRelatif = QStringLiteral("TELECHARGEMENT\\") + ANomFichier;
  }
  // The rest is not the upload's.
  void NouvelleBase(const QString&, bool) override {}
  void ChargerBase(const QString&) override {}
  void Enregistrer() override {}
  void EnregistrerSous(const QString&) override {}
  void Renommer(const QString&, const QString&) override {}
  void EcrireCopieBase(QByteArray&) override {}
  void GetBases(const QStringList&, QString&) override {}
  void GetCarteIdentiteBase(const QString&, QString&) override {}
  void GererRepertoire(const QString&, const QString&, const QString&) override {}
  void SupprimerRepertoire(const QString&) override {}
  void SupprimerBase(const QString&) override {}
  void RemplacerBaseCourante(const QString&, const QString&, const QString&) override {}
  void GererErreurBaseCourante(const QString&) override {}
  void FabriquerZipPreparationAnneeSuivante() override {}
  bool PreparerNouvelleBaseCourante(TPileActions&) override { return false; }
  QString Nom;
  QByteArray Octets;
};

// Opens a session directly on the object shared with the handler, so the upload is tested without
// a login request.
class UploadBase : public ::testing::Test {
 protected:
  void SetUp() override {
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/uploadfichier",
                               std::make_unique<TTraitementRequeteUploadBase>(&Sessions));
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacinePage), nullptr,
                                                   false, Aiguilleur.get(), nullptr, &Journaux);
    Serveur->SetRacine(QString::fromLatin1(cRacinePage));
    Serveur->SetServiceActif(true);
    ASSERT_NE(Serveur->PortEcoute(), 0);
    // A complete header line with its own CRLF: Envoyer adds just the blank line that ends the
    // headers.
    Cookie = "Cookie: KSSessionConsole=" + Sessions.Ouvrir().toLatin1() + "\r\n";
  }
  void TearDown() override {
    // The dictionary outlives the fixture and Delegue is one of its members, so the registration
    // must go before the delegate is destroyed. The first upload of the test also counts on
    // finding none.
    TSingletonDictionnaireExtensions::SupprimerExtension(IAuxSWGestionFichierBase::IID);
    Serveur.reset();
    Aiguilleur.reset();
  }
  test::TReponseHttpEssai Envoyer(const QByteArray& ANomFichier, const QByteArray& ANomPartie, const QByteArray& AOctets,
                                  const QByteArray& AEntetes) {
    QByteArray corps;
    // Null, not merely empty, leaves the part out: an empty but non-null name would still send
    // "NomFichier" with no content.
    if (!ANomFichier.isNull())
      corps += "--B1\r\nContent-Disposition: form-data; name=\"NomFichier\"\r\n\r\n" + ANomFichier + "\r\n";
    // The file name goes out unescaped, backslashes included, as the case of a full Windows path
    // needs.
    corps += "--B1\r\nContent-Disposition: form-data; name=\"fichier\"; filename=\"" + ANomPartie + "\"\r\n\r\n" +
             AOctets + "\r\n--B1--\r\n";
    return test::RequeteHttpEssai(
        Serveur->PortEcoute(), "POST " + QByteArray(cRacinePage) +
                                   "/uploadfichier HTTP/1.1\r\nHost: essai\r\nContent-Type: multipart/form-data; "
                                   "boundary=B1\r\nContent-Length: " +
                                   QByteArray::number(corps.size()) + "\r\n" + AEntetes + "\r\n" + corps);
  }

  TSessionsConsoleHttp Sessions{QString::fromLatin1(cRacinePage)};
  QByteArray Cookie;
  TDelegueFichierBaseEssai Delegue;
  Detenu<TAiguilleurHttp> Aiguilleur;
  TGestionnaireJournauxHttp Journaux;
  Detenu<TServeurConnexionHttp> Serveur;
};

TEST_F(UploadBase, UneBaseRemiseAuDelegueSousUnNomNu) {
  // No delegate registered: the dictionary's refusal.
  const test::TReponseHttpEssai sansDelegue = Envoyer("a.kal", "a.kal", "x", Cookie);
  EXPECT_EQ(sansDelegue.Statut, 200);
  EXPECT_TRUE(sansDelegue.Corps.startsWith("0|Extension non recens")) << sansDelegue.Corps.data();

  TSingletonDictionnaireExtensions::AjouterExtension(IAuxSWGestionFichierBase::IID,
                                                     static_cast<IAuxSWGestionFichierBase*>(&Delegue));
  // "NomFichier" wins over the part's name: "base.kal" is kept against "autre.zip". A refused one
  // does not fall back on it either: "x.exe" fails although the part is "p.kal". ".kal" has
  // nothing before its extension and "dossier/" nothing after its last separator.
  const struct {
    QByteArray NomFichier;  // null: no "NomFichier"
    QByteArray NomPartie;
    const char* Nom;        // what the delegate receives; empty: refused
  } cas[] = {
      {"base.kal", "autre.zip", "base.kal"},
      {QByteArray(), "C:\\Documents\\Lycee.SAUV", "Lycee.SAUV"},
      {"../../etc/cron.d/x.zip", "p.kal", "x.zip"},
      {"..\\..\\x.kal", "p.kal", "x.kal"},
      {"x.exe", "p.kal", ""},
      {".kal", "p.kal", ""},
      {"dossier/", "p.kal", ""},
  };
  for (const auto& c : cas) {
    // Without this, a refused case would still show the name accepted just before it.
    Delegue.Nom.clear();
    // The two control bytes in front check that binary content reaches the delegate unchanged.
    const test::TReponseHttpEssai reponse = Envoyer(c.NomFichier, c.NomPartie, "\x01\x02octets", Cookie);
    EXPECT_EQ(reponse.Statut, 200) << c.NomFichier.data();
    EXPECT_EQ(Delegue.Nom, QString::fromUtf8(c.Nom)) << c.NomFichier.data();
    if (*c.Nom) {
      EXPECT_EQ(reponse.Corps, "1|TELECHARGEMENT\\" + QByteArray(c.Nom));
      EXPECT_EQ(Delegue.Octets, "\x01\x02octets");
    } else {
      EXPECT_TRUE(reponse.Corps.startsWith("0|Nom de fichier refus")) << reponse.Corps.data();
    }
  }
  // The delegate's exception is answered like a refusal, with its message after "0|".
  EXPECT_EQ(Envoyer("b.kal", "b.kal", "refus", Cookie).Corps, "0|disque plein");

  // Without a session: 401, nothing received; above the limit: 403 unread.
  Delegue.Nom.clear();
  EXPECT_EQ(Envoyer("c.kal", "c.kal", "x", {}).Statut, 401);
  // A cookie is not enough: its value must be that of an open session.
  EXPECT_EQ(Envoyer("c.kal", "c.kal", "x", "Cookie: KSSessionConsole=00\r\n").Statut, 401);
  EXPECT_TRUE(Delegue.Nom.isEmpty());
  // Announces 52428801 bytes, one more than cTailleMaxUpload, and sends none, so the answer can
  // rest on the headers alone. The valid cookie ensures that the size is refused, not the session.
  const test::TReponseHttpEssai trop = test::RequeteHttpEssai(
      Serveur->PortEcoute(), "POST " + QByteArray(cRacinePage) +
                                 "/uploadfichier HTTP/1.1\r\nHost: essai\r\nContent-Type: multipart/form-data; "
                                 "boundary=B1\r\nContent-Length: 52428801\r\n" + Cookie + "\r\n");
  EXPECT_EQ(trop.Statut, 403);
  EXPECT_TRUE(TTraitementRequeteUploadBase::NomBaseTelechargee(QStringLiteral("a.zip")) == "a.zip");
}

// Counts what is undone, in order.
class TActionEssai : public TAction {
  KS_CLASSE(TActionEssai, TAction)
 public:
  TActionEssai(QString& AJournal, char ANom) : FJournal(AJournal), FNom(ANom) {}
  void Defaire() override { FJournal += QLatin1Char(FNom); }

 private:
  // A reference, so the string must outlive every action that writes to it.
  QString& FJournal;
  char FNom;
};

TEST(PileActions, DerniereEmpileePremiereDefaite) {
  // Declared outside the block so that it can still be read once the stack and its last action are
  // destroyed.
  QString journal;
  {
    TPileActions pile;
    EXPECT_EQ(pile.Depiler(), nullptr);
    for (const char nom : {'a', 'b', 'c'}) pile.Empiler(std::make_unique<TActionEssai>(journal, nom));
    // Depiler hands the action over without undoing it: "c" is written by the explicit call, then
    // the stack undoes what it still holds, b before a, which gives "cba".
    std::unique_ptr<TAction> haut = pile.Depiler();
    ASSERT_NE(haut, nullptr);
    haut->Defaire();
    EXPECT_EQ(journal, "c");
    pile.Defaire();
    EXPECT_EQ(journal, "cba");
    EXPECT_EQ(pile.Nombre(), 0);
    // Left on the stack on purpose: leaving the block destroys it with its stack, and a "d" in the
    // journal would show that destruction undoes actions.
    pile.Empiler(std::make_unique<TActionEssai>(journal, 'd'));
  }
  EXPECT_EQ(journal, "cba") << "freed, not undone";
}

}  // namespace
}  // namespace ks
