/*
 * Starts the connection server on a local port and checks its answers with a small HTTP client,
 * while a journal counts the events. The fixture builds a router with a handler for each
 * situation, a compressor manager and a journal manager, and Demarrer starts a server over them. A
 * test that needs other settings resets Serveur and calls Demarrer again. Exchanges that hold a
 * connection open run inside ExecuterPendantBoucleHttp, the simple ones through RequeteHttpEssai.
 */
#include "http/server/ServeurConnexionHttp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "http/server/AiguilleurHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/testing/ClientHttpEssai.h"
#include "http/testing/TraitementsEssai.h"

namespace ks {
namespace {

using test::ExecuterPendantBoucleHttp;
using test::PomperBoucleHttpJusqua;
using test::RequeteHttpEssai;
using test::TConnexionHttpEssai;
using test::TReponseHttpEssai;

// A journal that counts the events of each kind it is given.
class TJournauxEchangesEssai : public TObjetInterfacable, public virtual IJournalHttp {
  KS_CLASSE(TJournauxEchangesEssai, TObjetInterfacable)
  KS_INTERFACES(IJournalHttp, IActivationJournal)
 public:
  bool GetActif() override { return true; }
  void SetActif(bool) override {}
  bool AccepteEvenement(TEvenementHttp*) override { return true; }
  void EnregistrerEvenement(TEvenementHttp* AEvenement) override {
    // The cast relies on the server sending only events tied to a connection: headers, body and
    // response.
    IConnexionHttp* connexion = static_cast<TEvenementConnexion*>(AEvenement)->Connexion();
    switch (AEvenement->Genre()) {
      case TypeGenreEvenementHttp::GEH_EnteteRequete:
        ++Entetes;
        break;
      case TypeGenreEvenementHttp::GEH_DonneesRequete:
        ++Donnees;
        // Only the size is kept, as the event is freed once the journals have seen it.
        TaillesDonnees << int(static_cast<TReceptionDonneesRequeteHttp*>(AEvenement)->PostedDataBuffer().size());
        break;
      case TypeGenreEvenementHttp::GEH_Reponse:
        ++Reponses;
        // Read at the response event, when the reason of a refusal or the message of an exception
        // has already been written to the exchange.
        Erreurs << connexion->GetSuivi().Erreur;
        Messages << connexion->GetSuivi().MessageException;
        break;
      default:
        break;
    }
  }
  int Entetes = 0;
  int Donnees = 0;
  int Reponses = 0;
  QList<int> TaillesDonnees;
  QStringList Erreurs;
  QStringList Messages;
};

class TTraitementRefusPostEssai : public TTraitementRequeteHttp {
 public:
  // Refuses without setting a status or a reason, so the server has to supply both: 403 and "Echec
  // VerifierPost".
  bool VerifierPost(IConnexionHttp*) override { return false; }
  void ComposerReponse(IConnexionHttp*) override {}
};

// Inflates in a single call, so the output has to fit the 65536 bytes reserved; the test page
// needs 1034.
QByteArray InflerServeurEssai(const QByteArray& AOctets) {
  QByteArray sortie(1 << 16, Qt::Uninitialized);
  z_stream flux{};
  // Negative window bits mean raw deflate data, with no zlib header or checksum around it.
  inflateInit2(&flux, -15);
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AOctets.constData()));
  flux.avail_in = uInt(AOctets.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = uInt(sortie.size());
  inflate(&flux, Z_FINISH);
  // Cut to the bytes really produced, since the buffer was made at full size and uninitialised.
  sortie.truncate(qsizetype(flux.total_out));
  inflateEnd(&flux);
  return sortie;
}

constexpr char cRacineEssai[] = "/ks/administration/serveur";

class ServeurConnexionHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    Gestionnaire.AjouterJournal(Journaux.get());
    Page = QByteArray("<p>Emploi du temps</p>").repeated(47);  // about 1 KiB of HTML
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    auto fixe = std::make_unique<test::TTraitementFixeEssai>(Page, QStringLiteral("text/html"));
    Fixe = fixe.get();
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/page.html", std::move(fixe));
    // The same bytes as /page.html under a type outside the server's list, so only the type can
    // explain a difference in compression.
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/doc.xml",
                               std::make_unique<test::TTraitementFixeEssai>(Page, QStringLiteral("text/xml")));
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/echo", std::make_unique<test::TTraitementEchoEssai>());
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/echo", std::make_unique<test::TTraitementEchoEssai>());
    // A PUT link does exist, which proves that the 501 comes from the server and not from a
    // missing route.
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Put, "/echo", std::make_unique<test::TTraitementEchoEssai>());
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/refus", std::make_unique<TTraitementRefusPostEssai>());
    auto differe = std::make_unique<test::TTraitementDiffereEssai>();
    // Taken before the move hands the handler to the router; the tests read and reset its call
    // count through it.
    Differe = differe.get();
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/differe", std::move(differe));
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/leve", std::make_unique<test::TTraitementLeveEssai>());
    auto local = std::make_unique<test::TTraitementEchoEssai>();
    local->DefinirIpsAutorisees("10.0.0.1");
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/local", std::move(local));
    Compresseurs.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
    Compresseurs.SetActif(true);
  }
  void TearDown() override {
    // The server goes first: it holds a plain pointer to the router and does not own it.
    Serveur.reset();
    Aiguilleur.reset();
  }

  void Demarrer(uint8_t APolitique = TServeurConnexionHttp::cPolitiqueSuivreClient, TAiguilleurHttp* AAiguilleur = nullptr,
                const TReglagesServeurHttp& AReglages = {}) {
    // Port 0 lets the system choose a free one, read back through PortEcoute. The server is
    // created inactive so that the base path, the policy and the settings are in place before it
    // listens.
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineEssai), nullptr,
                                                   false, AAiguilleur ? AAiguilleur : Aiguilleur.get(), &Compresseurs,
                                                   &Gestionnaire);
    Serveur->SetRacine(QString::fromLatin1(cRacineEssai));
    Serveur->SetPolitiqueConnexion(APolitique);
    Serveur->SetReglages(AReglages);
    Serveur->SetServiceActif(true);
    // Without a port nothing below could connect, hence an assertion that stops here.
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  uint16_t Port() const { return Serveur->PortEcoute(); }
  // Puts the base path before AChemin. Each header in AEntetes brings its own "\r\n"; the last one
  // added here closes the head, and a caller appends the body after it.
  static QByteArray Requete(const QByteArray& AVerbe, const QByteArray& AChemin, const QByteArray& AEntetes = {}) {
    return AVerbe + ' ' + cRacineEssai + AChemin + " HTTP/1.1\r\nHost: essai\r\n" + AEntetes + "\r\n";
  }

  QByteArray Page;
  Detenu<TAiguilleurHttp> Aiguilleur;
  test::TTraitementFixeEssai* Fixe = nullptr;
  test::TTraitementDiffereEssai* Differe = nullptr;
  TGestionnaireCompresseursHttp Compresseurs;
  Detenu<TJournauxEchangesEssai> Journaux = NouveauDetenu<TJournauxEchangesEssai>();
  TGestionnaireJournauxHttp Gestionnaire;
  Detenu<TServeurConnexionHttp> Serveur;
};

TEST_F(ServeurConnexionHttp, LaRacineSeuleEstRedirigeeAvecUneBarreFinale) {
  Demarrer();
  // Written by hand to give a Host with a port and a query: the redirection has to keep both.
  const TReponseHttpEssai reponse =
      RequeteHttpEssai(Port(), "GET /ks/administration/serveur?x=1 HTTP/1.1\r\nHost: essai:8080\r\n\r\n");
  EXPECT_EQ(reponse.Statut, 301);
  EXPECT_EQ(reponse.Entete("Location"), "http://essai:8080/ks/administration/serveur/?x=1");
  EXPECT_TRUE(reponse.Corps.isEmpty());
  EXPECT_EQ(Journaux->Entetes, 1);
  // The header step returns right after the redirection, before the place where the response is
  // told.
  EXPECT_EQ(Journaux->Reponses, 0);  // no response event
}

TEST_F(ServeurConnexionHttp, UnePageEstCompresseeSiLeClientLAccepteEtSonTypeLePermet) {
  Demarrer();
  const TReponseHttpEssai brute = RequeteHttpEssai(Port(), Requete("GET", "/page.html"));
  EXPECT_EQ(brute.Statut, 200);
  EXPECT_EQ(brute.Corps, Page);
  EXPECT_EQ(brute.Entete("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(brute.Entete("Cache-Control"), "no-cache");
  EXPECT_EQ(brute.Entete("Pragma"), "no-cache");
  EXPECT_FALSE(brute.AEntete("Content-Encoding"));
  // The client names gzip first, but the single compressor registered gives deflate.
  const TReponseHttpEssai compressee =
      RequeteHttpEssai(Port(), Requete("GET", "/page.html", "Accept-Encoding: gzip, deflate\r\n"));
  EXPECT_EQ(compressee.Entete("Content-Encoding"), "deflate");
  EXPECT_LT(compressee.Corps.size(), Page.size());
  EXPECT_EQ(InflerServeurEssai(compressee.Corps), Page);
  const TReponseHttpEssai xml = RequeteHttpEssai(Port(), Requete("GET", "/doc.xml", "Accept-Encoding: deflate\r\n"));
  EXPECT_FALSE(xml.AEntete("Content-Encoding"));
  EXPECT_EQ(xml.Corps, Page);
  EXPECT_TRUE(Compresseurs.Actif());  // given back after the response that was not compressible
  // HEAD: the GET's length and coding, no body, no Content-Type.
  bool fermee = true;
  TReponseHttpEssai tete, apres;
  // HEAD and GET share one connection: stray body bytes after the HEAD would be read as the start
  // of the next answer and spoil it.
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai connexion(Port());
    connexion.Envoyer(Requete("HEAD", "/page.html", "Accept-Encoding: gzip, deflate\r\n"));
    // The answer to a HEAD announces a length that no body follows, so the reader is told not to
    // wait for one.
    tete = connexion.Lire(true);
    connexion.Envoyer(Requete("GET", "/echo?p=suite"));
    apres = connexion.Lire();
    fermee = connexion.Fermee();
  });
  EXPECT_EQ(tete.Statut, 200);
  // The length has to be that of the compressed GET above, not of the page.
  EXPECT_EQ(tete.Entete("Content-Length"), QByteArray::number(compressee.Corps.size()));
  EXPECT_EQ(tete.Entete("Content-Encoding"), "deflate");
  EXPECT_FALSE(tete.AEntete("Content-Type"));
  EXPECT_EQ(apres.Corps, "GET /echo p=suite corps=0");  // no body came after the HEAD's head
  EXPECT_FALSE(fermee);
  // No coding the client accepts: 406 without a body.
  const TReponseHttpEssai refus =
      RequeteHttpEssai(Port(), Requete("GET", "/page.html", "Accept-Encoding: identity;q=0, *;q=0\r\n"));
  EXPECT_EQ(refus.Statut, 406);
  EXPECT_TRUE(refus.Corps.isEmpty());
  EXPECT_FALSE(refus.AEntete("Content-Type"));
}

TEST_F(ServeurConnexionHttp, UnPostAnnonceTropGrandEstRefuseAvantSonCorpsEtLaLimiteEstAdmise) {
  Demarrer();
  TReponseHttpEssai refus;
  bool fermee = false;
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai connexion(Port());
    // One byte over the limit of 10485760, and no body is sent: an answer can only come from the
    // headers.
    connexion.Envoyer(Requete("POST", "/echo", "Content-Length: 10485761\r\n"));
    refus = connexion.Lire();
    fermee = connexion.AttendreFermeture(5000);
  });
  EXPECT_EQ(refus.Statut, 403);
  EXPECT_TRUE(refus.Corps.contains("<H1>Forbidden</H1>"));
  EXPECT_TRUE(fermee);
  // A single response event so far, so the refusal was told once.
  ASSERT_EQ(Journaux->Erreurs.size(), 1);
  EXPECT_EQ(Journaux->Erreurs[0], "content-length header trop grand : 10485761");
  // The POST stopped at the header step, so no body event was made.
  EXPECT_EQ(Journaux->Donnees, 0);

  // Exactly the limit, 10 x 1048576 bytes, which has to be admitted.
  const QByteArray corps(10485760, 'c');
  const TReponseHttpEssai admis =
      RequeteHttpEssai(Port(), Requete("POST", "/echo", "Content-Length: 10485760\r\n") + corps);
  EXPECT_EQ(admis.Corps, "POST /echo p= corps=10485760");
  EXPECT_EQ(Journaux->TaillesDonnees, QList<int>{10485760});

  // Chunks past the handler's limit: 413.
  TReponseHttpEssai morceaux;
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai connexion(Port());
    connexion.Envoyer(Requete("POST", "/echo", "Transfer-Encoding: chunked\r\n"));
    // "100000" is hexadecimal, 1048576 bytes a chunk. Ten chunks reach the limit exactly and the
    // eleventh passes it. No length is announced, so the header step cannot refuse and the limit
    // set on the body has to act.
    const QByteArray morceau = "100000\r\n" + QByteArray(0x100000, 'm') + "\r\n";
    // Stops as soon as a send fails, since the server may answer and close before the last chunk.
    // No closing chunk is sent: the 413 has to come without it.
    for (int i = 0; i < 11 && connexion.Envoyer(morceau); ++i) {
    }
    morceaux = connexion.Lire();
  });
  EXPECT_EQ(morceaux.Statut, 413);

  // Three bytes are well within the limit, so this refusal comes from VerifierPost alone.
  EXPECT_EQ(RequeteHttpEssai(Port(), Requete("POST", "/refus", "Content-Length: 3\r\n") + "abc").Statut, 403);
  EXPECT_EQ(Journaux->Erreurs.last(), "Echec VerifierPost");
  // An unknown URL is answered 404 at the header step, with no handler to ask for a limit.
  EXPECT_EQ(RequeteHttpEssai(Port(), Requete("POST", "/inconnu", "Content-Length: 3\r\n") + "abc").Statut, 404);
}

TEST_F(ServeurConnexionHttp, LesVerbesAutresQueGetHeadPostRecoivent501) {
  Demarrer();
  // The body is sent with each verb, so the 501 also has to come when there are bytes to read.
  for (const QByteArray verbe : {QByteArray("PUT"), QByteArray("DELETE"), QByteArray("OPTIONS")}) {
    const TReponseHttpEssai reponse = RequeteHttpEssai(Port(), Requete(verbe, "/echo", "Content-Length: 2\r\n") + "ab");
    EXPECT_EQ(reponse.Statut, 501) << verbe.constData();
    EXPECT_EQ(reponse.Corps, "501 Unimplemented");
    EXPECT_EQ(reponse.Entete("Content-Type"), "text/plain");
  }
}

TEST_F(ServeurConnexionHttp, UneExceptionDuTraitementDonneUne500EtSonMessageAuSuivi) {
  Demarrer();
  // The parameter decodes to "<script>&". The page has to show it escaped, while the journal keeps
  // the raw text.
  const TReponseHttpEssai reponse = RequeteHttpEssai(Port(), Requete("GET", "/leve?m=%3Cscript%3E%26"));
  EXPECT_EQ(reponse.Statut, 500);
  EXPECT_TRUE(reponse.Corps.contains("<p>&lt;script&gt;&amp;</p>"));
  ASSERT_FALSE(Journaux->Messages.isEmpty());
  EXPECT_EQ(Journaux->Messages.last(), "<script>&");
  // No router: the same page, with its own message.
  Serveur.reset();
  // Active from its construction, with no base path, so "/x" is not taken for a redirection. The
  // journal manager is null as well, which runs both steps without one.
  Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0/"), nullptr, true, nullptr,
                                                 &Compresseurs, nullptr);
  const TReponseHttpEssai sansAiguilleur = RequeteHttpEssai(Port(), "GET /x HTTP/1.1\r\nHost: essai\r\n\r\n");
  EXPECT_EQ(sansAiguilleur.Statut, 500);
  EXPECT_TRUE(sansAiguilleur.Corps.contains("<p>Aiguilleur non assigné</p>"));
}

TEST_F(ServeurConnexionHttp, UnTraitementDiffereRepondQuandIlAFini) {
  Demarrer();
  const TReponseHttpEssai reponse = RequeteHttpEssai(Port(), Requete("GET", "/differe?ms=30"));
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_TRUE(reponse.Corps.startsWith("fin apres "));
  // At least one call that defers and one that completes the answer.
  EXPECT_GE(Differe->Appels, 2);
  // A deferral together with an error status is no deferral.
  Differe->Appels = 0;
  // A wait of 60 seconds together with a 404: the answer has to come at once, after one call, with
  // nothing left among the deferred calls.
  const TReponseHttpEssai erreur = RequeteHttpEssai(Port(), Requete("GET", "/differe?ms=60000&statut=404"));
  EXPECT_EQ(erreur.Statut, 404);
  EXPECT_EQ(Differe->Appels, 1);
  EXPECT_EQ(Serveur->NombreAppelsDifferes(), 0);
  EXPECT_EQ(RequeteHttpEssai(Port(), Requete("GET", "/absent")).Statut, 404);
}

TEST_F(ServeurConnexionHttp, LesPolitiquesDeConnexion) {
  struct Cas {
    uint8_t Politique;
    bool ClientFerme;
    // An empty string stands for a response without this header.
    const char* Connection;  // the response's header
    bool Fermee;
  };
  // The library itself keeps a connection alive whenever the protocol allows
  // it: "keep-alive" is what HTTP/1.1 does without saying so.
  const Cas cas[] = {
      {TServeurConnexionHttp::cPolitiqueSuivreClient, false, "", false},
      {TServeurConnexionHttp::cPolitiqueSuivreClient, true, "close", true},
      {TServeurConnexionHttp::cPolitiqueToujoursGarder, false, "", false},
      {TServeurConnexionHttp::cPolitiqueToujoursFermer, false, "close", true},
      {TServeurConnexionHttp::cPolitiqueToujoursFermer, true, "close", true},
  };
  for (const Cas& c : cas) {
    // The former server is stopped before the next starts, so each policy is tested on a fresh
    // listener and port.
    Serveur.reset();
    Demarrer(c.Politique);
    TReponseHttpEssai reponse;
    bool fermee = false;
    ExecuterPendantBoucleHttp([&] {
      TConnexionHttpEssai connexion(Port());
      connexion.Envoyer(Requete("GET", "/echo", c.ClientFerme ? "Connection: close\r\n" : ""));
      reponse = connexion.Lire();
      // A kept connection uses up this wait before it counts as open, hence a short one.
      fermee = connexion.AttendreFermeture(300);
    });
    SCOPED_TRACE(QStringLiteral("politique %1, client %2").arg(c.Politique).arg(c.ClientFerme).toStdString());
    EXPECT_EQ(reponse.Statut, 200);
    EXPECT_EQ(reponse.Entete("Connection"), QByteArray(c.Connection));
    EXPECT_EQ(fermee, c.Fermee);
  }
}

TEST_F(ServeurConnexionHttp, XForwardedForNeCompteQueDepuisUnProxyDeConfiance) {
  Demarrer();
  const QByteArray transmis = "X-Forwarded-For: 10.0.0.1\r\n";
  EXPECT_EQ(RequeteHttpEssai(Port(), Requete("GET", "/local", transmis)).Statut, 403);
  Serveur.reset();
  TReglagesServeurHttp reglages;
  // The test client's own address becomes the trusted proxy, a range of one.
  reglages.ProxiesConfiance = QStringLiteral("127.0.0.1");
  Demarrer(TServeurConnexionHttp::cPolitiqueSuivreClient, nullptr, reglages);
  EXPECT_EQ(RequeteHttpEssai(Port(), Requete("GET", "/local", transmis)).Statut, 200);
  EXPECT_EQ(RequeteHttpEssai(Port(), Requete("GET", "/local")).Statut, 403);
}

}  // namespace
}  // namespace ks
