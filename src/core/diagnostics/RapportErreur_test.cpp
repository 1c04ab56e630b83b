/*
 * Checks the report at three depths: the XML document built from fixed data, its posting to a
 * local HTTPS server, and the time during which the administration screen may send it. The posting
 * tests override CreerService to keep the service, then run idle passes on the test's own thread
 * until its job is over, because the answer is handled there. The report address and the
 * certificate authorities are process-wide, so what a test changes is put back at its end. The
 * last test reaches the report button through a message manager installed for one exception.
 */
#include "core/diagnostics/RapportErreur.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/application/OptionsWrapper.h"
#include "core/application/ServicesApplication.h"
#include "core/http/ClientHttp.h"
#include "core/system/Hachage.h"
#include "core/system/Horloge.h"
#include "core/testing/Affichage.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ServeurHttpTest.h"
#include "core/testing/ServeurHttpsTest.h"
#include "core/text/Xml.h"

namespace ks {
namespace {

// Fixed values with the awkward cases in them: an apostrophe and angle brackets in the comment, an
// empty IdClient, Debug and Admin with opposite values so that an exchange of the two would show.
TypeDonneesRapportErreur DonneesRapportEssai() {
  TypeDonneesRapportErreur d;
  d.IdClient = "";
  d.NomMachine = "poste12.ecole.example";
  d.DisqueDistant = true;
  d.Admin = false;
  d.Commentaire = "J'ouvrais <la base> du lycée";
  d.SeparateurDecimal = ",";
  d.AffichageCourant = "Planning";
  d.Message = "Index hors limites";
  d.NomClasse = "EListError";
  d.Systeme = "Linux 6.1";
  // A fixed offset of 3600 seconds makes the expected "+01:00" independent of the time zone of the
  // machine running the test.
  d.Moment = QDateTime(QDate(2015, 2, 2), QTime(10, 11, 12, 123), QTimeZone(3600));
  d.Debug = true;
  return d;
}

// Each element's path and text, in document order; attributes after the
// element's name.
QStringList ParcoursRapportXml(const TNoeudXml& ANoeud, const QString& AChemin = {}) {
  QStringList lignes;
  for (const TNoeudXml& enfant : ANoeud.ElementsEnfants()) {
    const QString chemin = AChemin.isEmpty() ? enfant.Nom() : AChemin + '/' + enfant.Nom();
    const std::vector<TNoeudXml> petits = enfant.ElementsEnfants();
    // A leaf gives "path=text", even with empty text ("IdClient="); an element with children gives
    // its path alone, so its own text is not compared.
    lignes << (petits.empty() ? chemin + '=' + enfant.Texte() : chemin);
    lignes << ParcoursRapportXml(enfant, chemin);
  }
  return lignes;
}

TEST(RapportErreur, LeDocumentSuitLOrdreEtNeNommePasLaMachine) {
  Ptr<TServiceRapportErreur> service =
      Nouveau<TServiceRapportErreur>("KALOSTRENNIUM", "00000000", TypeVersion{13, 0, 2}, "fr", "Serveur");
  const QByteArray octets = service->Document(DonneesRapportEssai());
  EXPECT_TRUE(octets.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << octets.constData();
  // Searches the raw bytes, so the name would be found in an attribute as well as in a text.
  EXPECT_FALSE(octets.contains("poste12")) << octets.constData();
  std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(octets);
  const TNoeudXml racine = document->ElementDocument();
  EXPECT_EQ(racine.Nom(), "RapportErreur");
  EXPECT_EQ(racine.Attribut("version"), "1.0");
  const TNoeudXml produit = document->SelectionnerPremier("/RapportErreur/IdentificationErreur/Produit");
  EXPECT_EQ(produit.Attribut("NomProduit"), "KALOSTRENNIUM");
  EXPECT_EQ(produit.Attribut("NomComposant"), "Serveur");
  EXPECT_EQ(produit.Attribut("PaysDistrib"), "fr");
  const QString empreinte = QString::fromLatin1(HacherSHA256Chaine("poste12.ecole.example").toHex());
  // Comparing whole lists catches a missing, added or misplaced element. The three version numbers
  // give three Numero lines, and each removed character leaves one blank, hence the double blanks
  // around "la base".
  EXPECT_EQ(ParcoursRapportXml(racine),
            QStringList({"IdentificationErreur", "IdentificationErreur/Produit",
                         "IdentificationErreur/Produit/TypeVersion", "IdentificationErreur/Produit/TypeVersion/Numero=13",
                         "IdentificationErreur/Produit/TypeVersion/Numero=0",
                         "IdentificationErreur/Produit/TypeVersion/Numero=2",
                         "IdentificationErreur/Produit/AdresseErreur=00000000", "IdentificationClient",
                         "IdentificationClient/IdClient=", "IdentificationClient/IdMachine=" + empreinte,
                         "IdentificationClient/Os=Linux 6.1", "ClassName=EListError",
                         "CauseTechnique=Index hors limites", "Commentaire=J ouvrais  la base  du lycée",
                         "FormatDecimal=,", "DateMachine=2015-02-02T10:11:12.123+01:00", "AffichageCourant=Planning",
                         "Debug=True", "DisqueDistant=True", "Admin=False"}));
  // Empty values are elements without text.
  EXPECT_TRUE(octets.contains("<IdClient/>")) << octets.constData();
}

TEST(RapportErreur, LaDateDonneSonDecalageOuZ) {
  const QDate jour(2015, 2, 2);
  const QTime heure(10, 11, 12, 123);
  EXPECT_EQ(DateHeureXmlRapport(QDateTime(jour, heure, QTimeZone(3600))), "2015-02-02T10:11:12.123+01:00");
  // An offset west of UTC with a half hour tests the sign and the minutes together: dividing
  // -12600 directly would leave a minus on both parts.
  EXPECT_EQ(DateHeureXmlRapport(QDateTime(jour, heure, QTimeZone(-(3 * 3600 + 30 * 60)))),
            "2015-02-02T10:11:12.123-03:30");
  EXPECT_EQ(DateHeureXmlRapport(QDateTime(jour, heure, QTimeZone::utc())), "2015-02-02T10:11:12.123Z");
}

// A report manager that keeps the service of its last report.
class TGestionRapportEssai : public TGestionRapportErreur {
  KS_CLASSE(TGestionRapportEssai, TGestionRapportErreur)
 public:
  // The temporary Ptr keeps the new object alive until the base constructor has run; by then
  // FInformation holds its own count, and the object survives the end of the temporary.
  TGestionRapportEssai()
      : TGestionRapportErreur(Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(
                                                               TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeVersion{13, 0, 2}))
                                  .get()) {}
  QString AffichageCourant() override { return "Grille des cours"; }
  void GererException(TObject*, const Exception&) override {}
  Ptr<TServiceRapportErreur> Service;

 protected:
  // Keeps a second count on the service, since EnvoyerRapport releases its own on return. Each
  // call replaces the one kept, including the call made by DocumentRapport.
  Ptr<TServiceRapportErreur> CreerService() override { return Service = TGestionRapportErreur::CreerService(); }
};

class RapportErreurEnvoi : public ::testing::Test {
 protected:
  void SetUp() override { FOptions = OptionsCommunProduits.RapportErreurTest; }
  // Runs after a failed ASSERT too, so a broken test does not leave its address or authorities to
  // the next.
  void TearDown() override {
    OptionsCommunProduits.RapportErreurTest = FOptions;
    DefinirAutoritesCertification({});
    DefinirApplicationEnTerminaison(false);
  }
  void Adresse(const QString& AUrl) {
    OptionsCommunProduits.RapportErreurTest.urlactive = true;
    OptionsCommunProduits.RapportErreurTest.url = AUrl;
  }
  // Runs the idle passes until the report's exchange is over and its answer
  // handled.
  static void Achever(TServiceRapportErreur* AService) {
    // Thread() becomes null once the answer has been handled, which happens in an idle pass. While
    // the job runs, the loop handles messages or waits for one; once Termine() is true, it invokes
    // the idle services itself. A service that started nothing leaves at once.
    while (AService->Thread()) {
      if (AService->Thread()->Termine())
        TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle);
      else
        TBouclePrincipale::TraiterMessageOuAttendre();
    }
  }
  TypeOptionsCommunProduitsRapportErreurTest FOptions;
};

TEST_F(RapportErreurEnvoi, LeRapportEstPosteEnHttpsAvecSonEntete) {
  test::TServeurHttpsTest serveur("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK");
  ASSERT_NE(serveur.Port(), 0);
  // The server presents its own certificate, so naming it as authority is what lets verification
  // succeed; the case "certificat inconnu" below leaves this out.
  DefinirAutoritesCertification(serveur.FichierCertificat());
  Adresse(serveur.Url("/rapport-erreur.php"));
  Ptr<TGestionRapportEssai> gestion = Nouveau<TGestionRapportEssai>();
  // Kept in a variable because DateMachine holds the milliseconds: a second call to the clock
  // could make the two documents differ.
  const QDateTime moment = Horloge().Maintenant();
  gestion->EnvoyerRapport(EListError("Index hors limites"), "Rien de <spécial>", moment);
  ASSERT_TRUE(gestion->Service);
  ASSERT_TRUE(gestion->Service->Thread());
  const QByteArray requete = serveur.Requete();
  // Must come before DocumentRapport is called below, which makes a new service and puts it in
  // gestion->Service, one that has no thread to wait for.
  Achever(gestion->Service.get());
  EXPECT_TRUE(requete.startsWith("POST /rapport-erreur.php HTTP/1.1\r\n")) << requete.constData();
  EXPECT_TRUE(requete.contains("\r\nContent-Type: application/xml; charset=\"utf-8\"\r\n")) << requete.constData();
  const QByteArray corps = requete.mid(requete.indexOf("\r\n\r\n") + 4);
  // What is sent is what the user could read beforehand.
  EXPECT_EQ(corps, gestion->DocumentRapport(EListError("Index hors limites"), "Rien de <spécial>", moment));
  EXPECT_TRUE(corps.contains("<ClassName>EListError</ClassName>")) << corps.constData();
  EXPECT_TRUE(corps.contains("<AffichageCourant>Grille des cours</AffichageCourant>"));
  EXPECT_TRUE(corps.contains("<Commentaire>Rien de  spécial </Commentaire>"));
  EXPECT_TRUE(corps.contains("NomComposant=\"") && corps.contains("PaysDistrib=\"fr\""));
}

TEST_F(RapportErreurEnvoi, LesEchecsSontAvalesEtRienNePartEnClair) {
  // Plain HTTP: nothing is sent, nothing started.
  {
    Adresse("http://127.0.0.1:9/rapport-erreur.php");
    Ptr<TGestionRapportEssai> gestion = Nouveau<TGestionRapportEssai>();
    EXPECT_NO_THROW(gestion->EnvoyerRapport(EListError("x"), {}, Horloge().Maintenant()));
    // The service exists because it is made before Envoyer looks at the scheme; the absence of a
    // thread is what shows that nothing left.
    ASSERT_TRUE(gestion->Service);
    EXPECT_FALSE(gestion->Service->Thread());
  }
  // A certificate that does not verify, a refusal, a server that is gone:
  // the answer handler drops them.
  struct TCas {
    const char* Nom;
    bool Confiance;
    QByteArray Reponse;
  };
  const TCas cas[] = {{"certificat inconnu", false, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
                      {"refus", true, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"},
                      {"réponse coupée", true, ""}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    test::TServeurHttpsTest serveur(c.Reponse);
    DefinirAutoritesCertification(c.Confiance ? serveur.FichierCertificat() : QString());
    Adresse(serveur.Url("/rapport-erreur.php"));
    Ptr<TGestionRapportEssai> gestion = Nouveau<TGestionRapportEssai>();
    EXPECT_NO_THROW(gestion->EnvoyerRapport(EListError("x"), {}, Horloge().Maintenant()));
    ASSERT_TRUE(gestion->Service);
    EXPECT_NO_THROW(Achever(gestion->Service.get()));
    // Without trust the TLS handshake fails before the request is written, so the server has
    // received nothing; in the two other cases it has a request, and the failure comes from the
    // answer.
    EXPECT_EQ(serveur.Requete().isEmpty(), !c.Confiance);
  }
  // The address by default is the maker's page, over HTTPS.
  OptionsCommunProduits.RapportErreurTest.urlactive = false;
  EXPECT_TRUE(AdresseRapportErreur().startsWith("https://")) << AdresseRapportErreur().toStdString();
  EXPECT_TRUE(AdresseRapportErreur().endsWith("/rapport-erreur.php"));
}

TEST(RapportErreur, LAdministrationMontreLErreurEtEnvoieLaSeulePendantQuElleEstMontree) {
  // The report button, pressed while the box is shown, and again after.
  class TGestionAdminEssai : public TGestionRapportErreurAdminServeur {
    KS_CLASSE(TGestionAdminEssai, TGestionRapportErreurAdminServeur)
   public:
    TGestionAdminEssai()
        : TGestionRapportErreurAdminServeur(Ptr<IInformationApplication>(
                                                Nouveau<TInformationApplicationProvisoire>(
                                                    TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13}))
                                                .get()) {}
    // Gains one entry per service made, so its length counts the reports attempted.
    QStringList Documents;

   protected:
    Ptr<TServiceRapportErreur> CreerService() override {
      Documents << "service";
      return TGestionRapportErreurAdminServeur::CreerService();
    }
  };
  const TypeOptionsCommunProduitsRapportErreurTest options = OptionsCommunProduits.RapportErreurTest;
  // The plain address makes Envoyer stop before the job, so the service is made and counted
  // without network access.
  OptionsCommunProduits.RapportErreurTest = {true, "http://127.0.0.1:9/"};  // nothing is sent in clear
  Ptr<TGestionAdminEssai> gestion = Nouveau<TGestionAdminEssai>();
  class TBoutonRapport : public test::TGestionMessagesTest {
    KS_CLASSE(TBoutonRapport, test::TGestionMessagesTest)
   public:
    TGestionAdminEssai* Gestion = nullptr;
    int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                            TypeBoutonsMessage ABoutons, QObject* AControle, bool A, bool B, uint8_t C) override {
      // Runs inside GererException, while FException is set, which is the window in which a report
      // can be sent.
      Gestion->EnvoyerRapportExceptionAffichee("commentaire");
      return TGestionMessagesTest::AfficherMessage(AAfficher, ATexte, ATitre, AType, ABoutons, AControle, A, B, C);
    }
  };
  Ptr<TBoutonRapport> bouton = Nouveau<TBoutonRapport>();
  bouton->Gestion = gestion.get();
  Ptr<IPileGestionMessageSimple> pile = Nouveau<TPileGestionMessageSimple>(bouton.get());
  // Registered only for the one exception: AfficherErreur then ends in bouton, as the recorded
  // call shows.
  TSingletonDictionnaireExtensions::AjouterExtension(IPileGestionMessageSimple::IID, pile.get());
  gestion->GererException(nullptr, EListError("Index hors limites"));
  TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  ASSERT_EQ(bouton->Appels.size(), 1u);
  EXPECT_EQ(bouton->Appels[0].Texte, "Index hors limites");
  EXPECT_EQ(bouton->Appels[0].Titre, "Une erreur est survenue");
  EXPECT_EQ(gestion->Documents, QStringList({"service"}));
  // GererException has returned and cleared its pointer, so the call stops at the null test and
  // Documents keeps its single entry.
  gestion->EnvoyerRapportExceptionAffichee("après");
  EXPECT_EQ(gestion->Documents, QStringList({"service"}));
  EXPECT_EQ(gestion->AffichageCourant(), "");
  OptionsCommunProduits.RapportErreurTest = options;
}

}  // namespace
}  // namespace ks
