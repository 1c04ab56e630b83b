/*
 * Runs a TServeurHttp on real sockets and checks what clients receive, from plain requests to
 * limits, deferral, shutdown, listening failures and traces. Requests pass through a header step
 * and then a request step; each test writes either step as a lambda and reads the counters kept by
 * the test server. The test's own thread pumps the HTTP loop while clients block on their sockets,
 * so nearly every wait is a pump with a condition. Flags that a client thread raises for the pump
 * are atomic, and replies filled in by such a thread are read only after its join.
 */
#include "http/server/ServeurHttp.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

#include "core/diagnostics/Traces.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/ServeurHttpTest.h"
#include "core/testing/SystemeTest.h"
#include "http/testing/ClientHttpEssai.h"

namespace ks {
namespace {

using test::ExecuterPendantBoucleHttp;
using test::PomperBoucleHttpJusqua;
using test::RequeteHttpEssai;
using test::TConnexionHttpEssai;
using test::TReponseHttpEssai;

// A server whose two steps the test writes; by default it answers "corps <n>"
// with the body's length.
class TServeurHttpEssai : public TServeurHttp {
  KS_CLASSE(TServeurHttpEssai, TServeurHttp)
 public:
  explicit TServeurHttpEssai(const QString& AUrl, TCustomTraceur* ATraceur = nullptr)
      : TServeurHttp(AUrl, QStringLiteral("Essai/1.0"), TypeDeclenchementServiceQuarn::dsqIdle,
                     TypePrioriteServiceQuarn::psqIndifferent, false, ATraceur) {}

  // When empty, the header step only counts the call and leaves the exchange untouched, so the
  // request goes on to the second step.
  std::function<void(TEchangeServeurHttp*)> SurEntetes;
  // When set, it replaces the default answer entirely, so the lambda must set its own status and
  // body.
  std::function<void(TEchangeServeurHttp*)> SurRequete;
  int NombreEntetes = 0;
  int NombreRequetes = 0;
  int ExceptionsEcoute = 0;
  bool Relancer = false;  // the base's handling: the failure raised again

 protected:
  void VerifierEntetes(TEchangeServeurHttp* AEchange) override {
    // Counted before the lambda runs, so a call that throws is still counted; the same holds for
    // the request step.
    ++NombreEntetes;
    if (SurEntetes) SurEntetes(AEchange);
  }
  void TraiterRequete(TEchangeServeurHttp* AEchange) override {
    ++NombreRequetes;
    if (SurRequete) return SurRequete(AEchange);
    AEchange->SetStatut(200, QStringLiteral("OK"));
    AEchange->SetCorpsReponse("corps " + QByteArray::number(AEchange->GetCorpsRequete().size()),
                              QStringLiteral("text/plain"));
  }
  void TraiterExceptionEcoute(std::exception_ptr AException) override {
    ++ExceptionsEcoute;
    // Without Relancer the failure ends here, counted but not raised, which lets a test go on
    // pumping after a failed listen.
    if (Relancer) TServeurHttp::TraiterExceptionEcoute(AException);
  }
};

class TTraceurEssai : public TCustomTraceur {
 public:
  QString TracerChaine(const QString& AChaine) override {
    Lignes << AChaine;
    // The line is handed back unchanged; keeping a copy in order of arrival is the only effect.
    return AChaine;
  }
  QStringList Lignes;
};

class ServeurHttp : public ::testing::Test {
 protected:
  // The server holds callbacks bound to this fixture. Members are destroyed in reverse order, so
  // without this reset Exceptions would go before the server that can still append to it.
  void TearDown() override { Serveur.reset(); }

  // A server on a free port of 127.0.0.1 under APrefixe, listening.
  void Demarrer(const QString& AChemin = QStringLiteral("/"), TCustomTraceur* ATraceur = nullptr) {
    Serveur = NouveauDetenu<TServeurHttpEssai>(QStringLiteral("http://127.0.0.1:0") + AChemin, ATraceur);
    // Subscribed before the service is started, so that the notice cannot be missed.
    Serveur->SurActivation().Ajouter(Methode<&ServeurHttp::SurActivation>(this));
    Serveur->SetServiceActif(true);
    // Port 0 in the URL asks for a free port; the one obtained is known as soon as activation
    // returns, before any pumping.
    ASSERT_NE(Serveur->PortEcoute(), 0);
    ASSERT_TRUE(PomperBoucleHttpJusqua([&] { return Activations > 0; }));
  }
  uint16_t Port() const { return Serveur->PortEcoute(); }

 public:
  void SurActivation() { ++Activations; }
  // Public because tests name these slots as &ServeurHttp::..., and a class derived from the
  // fixture may not form a pointer to a protected member through the base's name.
  void SurException(const QString& AMessage) { Exceptions << AMessage; }

 protected:

  Detenu<TServeurHttpEssai> Serveur;
  int Activations = 0;
  QStringList Exceptions;
};

// AEntetes must be whole header lines, each ending in CRLF, since the blank line that closes the
// header block is added right after it.
QByteArray Get(const QByteArray& AChemin, const QByteArray& AEntetes = {}) {
  return "GET " + AChemin + " HTTP/1.1\r\nHost: essai\r\n" + AEntetes + "\r\n";
}

TEST_F(ServeurHttp, UnGetPasseParLesDeuxEtapesEtLaReponseEnPorteLesEntetes) {
  Demarrer();
  QByteArray urlVue;
  Serveur->SurEntetes = [&](TEchangeServeurHttp* AEchange) {
    // Path and query are joined again to compare them with the bytes sent: %41 must not become A,
    // nor + a space.
    urlVue = AEchange->GetUrlRequete().ParamUrl.toLatin1() + AEchange->GetUrlRequete().ExtraInfo.toLatin1();
    // CR, LF and é must each come out as one question mark, which keeps X-Injecte inside the ETag
    // value instead of making it a header of its own.
    AEchange->SetEnteteReponse(HTTP_HEADER_ID::HttpHeaderEtag, QString::fromUtf8("\"v1\"\r\nX-Injecte: é"));
    AEchange->SetAutreEnteteReponse(TypeAutreEnteteReponseHttp::erhContentDisposition, "attachment");
  };
  const TReponseHttpEssai reponse = RequeteHttpEssai(Port(), Get("/a%41?x=%41&y=1+2"));
  ASSERT_TRUE(reponse.Recue);
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Corps, "corps 0");
  EXPECT_EQ(reponse.Entete("Server"), "Essai/1.0");
  EXPECT_EQ(reponse.Entete("Content-Type"), "text/plain");
  EXPECT_EQ(reponse.Entete("Content-Disposition"), "attachment");
  // A header value never carries a line break.
  EXPECT_EQ(reponse.Entete("ETag"), "\"v1\"??X-Injecte: ?");
  EXPECT_FALSE(reponse.AEntete("X-Injecte"));
  EXPECT_TRUE(reponse.AEntete("Date"));
  EXPECT_EQ(urlVue, "/a%41?x=%41&y=1+2");  // as sent
  EXPECT_EQ(Serveur->NombreEntetes, 1);
  EXPECT_EQ(Serveur->NombreRequetes, 1);
}

TEST_F(ServeurHttp, DesEntetesDe40KioArriventEntiersEtUnBlocTropGrandRecoit431) {
  Demarrer();
  QByteArray vu;
  // The lookup uses lower case while the client sends X-Grand, so header names must match whatever
  // their case.
  Serveur->SurEntetes = [&](TEchangeServeurHttp* AEchange) { vu = AEchange->GetEnteteRequeteInconnu("x-grand"); };
  const QByteArray grand(40 * 1024, 'a');
  const TReponseHttpEssai reponse = RequeteHttpEssai(Port(), Get("/", "X-Grand: " + grand + "\r\n"));
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(vu, grand);
  // The first value is 40960 bytes and passes; this one is 71680 bytes and is refused before the
  // header step, which is why NombreEntetes stays at 1 below.
  const TReponseHttpEssai refusee = RequeteHttpEssai(Port(), Get("/", "X-Grand: " + QByteArray(70 * 1024, 'a') + "\r\n"));
  EXPECT_EQ(refusee.Statut, 431);
  EXPECT_EQ(Serveur->NombreEntetes, 1);
}

TEST_F(ServeurHttp, UnStatutPoseSurLesEntetesEstReponduSansLireLeCorps) {
  Demarrer();
  // A status set in the header step is the final answer: the request step is skipped, as the zero
  // NombreRequetes shows.
  Serveur->SurEntetes = [](TEchangeServeurHttp* AEchange) { AEchange->SetStatut(403, "Forbidden"); };
  TReponseHttpEssai reponse;
  bool fermee = false;
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai connexion(Port());
    // The announced body never comes.
    connexion.Envoyer("POST / HTTP/1.1\r\nHost: essai\r\nContent-Length: 1000000\r\n\r\n");
    reponse = connexion.Lire();
    // With most of the announced body unsent, the connection has no clear start for a next
    // request, so the server must close it after replying.
    fermee = connexion.AttendreFermeture(5000);
  });
  EXPECT_EQ(reponse.Statut, 403);
  EXPECT_TRUE(fermee);
  EXPECT_EQ(Serveur->NombreRequetes, 0);
}

TEST_F(ServeurHttp, CentContinuerNeVientQueSiLesEntetesSontAdmis) {
  Demarrer();
  Serveur->SurEntetes = [](TEchangeServeurHttp* AEchange) {
    if (AEchange->GetUrlRequete().ParamUrl == QLatin1String("/refus")) AEchange->SetStatut(403, "Forbidden");
  };
  TReponseHttpEssai refus, continuer, finale;
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai refusee(Port());
    refusee.Envoyer("POST /refus HTTP/1.1\r\nHost: essai\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n");
    // The first thing read must be the 403 itself; a 100 sent before the header step had decided
    // would show up here instead.
    refus = refusee.Lire(false, 10000, true);
    TConnexionHttpEssai admise(Port());
    admise.Envoyer("POST /ok HTTP/1.1\r\nHost: essai\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n");
    continuer = admise.Lire(false, 10000, true);
    // The body leaves only after the interim 100 has been read, so the final reply proves that the
    // server went on reading on the same connection.
    admise.Envoyer("abcde");
    finale = admise.Lire();
  });
  EXPECT_EQ(refus.Statut, 403);
  EXPECT_EQ(continuer.Statut, 100);
  EXPECT_EQ(finale.Corps, "corps 5");
}

TEST_F(ServeurHttp, LesCorpsArriventEntiersQuelQueSoitLeurDecoupage) {
  Demarrer();
  const QByteArray corps(100000, 'x');
  const TReponseHttpEssai longueur = RequeteHttpEssai(
      Port(), "POST / HTTP/1.1\r\nHost: essai\r\nContent-Length: " + QByteArray::number(corps.size()) + "\r\n\r\n" + corps);
  EXPECT_EQ(longueur.Corps, "corps 100000");
  // Two chunks of 5 and 3 bytes must reach the handler as one body of 8, without the chunk
  // framing.
  const TReponseHttpEssai morceaux = RequeteHttpEssai(
      Port(), "POST / HTTP/1.1\r\nHost: essai\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n3\r\nfgh\r\n0\r\n\r\n");
  EXPECT_EQ(morceaux.Corps, "corps 8");
  // One header step and one request step per request, however many pieces the body came in.
  EXPECT_EQ(Serveur->NombreEntetes, 2);
  EXPECT_EQ(Serveur->NombreRequetes, 2);
}

TEST_F(ServeurHttp, UnCorpsAuDelaDeSaLimiteRecoit413EtLaConnexionEstFermee) {
  Demarrer();
  Serveur->SurEntetes = [](TEchangeServeurHttp* AEchange) { AEchange->SetTailleMaxCorps(1000); };
  // With Content-Length the excess is known from the headers; with chunks it shows only as data
  // arrives. Both must end in the same 413.
  for (const QByteArray& cadre : {QByteArray("Content-Length: 5000\r\n"), QByteArray("Transfer-Encoding: chunked\r\n")}) {
    TReponseHttpEssai reponse;
    bool fermee = false;
    ExecuterPendantBoucleHttp([&] {
      TConnexionHttpEssai connexion(Port());
      connexion.Envoyer("POST / HTTP/1.1\r\nHost: essai\r\n" + cadre + "\r\n");
      const QByteArray morceau(5000, 'y');
      // 1388 is hexadecimal for 5000, the chunk's size. No closing zero chunk follows, so the
      // refusal cannot wait for the end of the body.
      connexion.Envoyer(cadre.startsWith("Content") ? morceau : "1388\r\n" + morceau + "\r\n");
      reponse = connexion.Lire();
      fermee = connexion.AttendreFermeture(5000);
    });
    EXPECT_EQ(reponse.Statut, 413) << cadre.constData();
    EXPECT_TRUE(fermee) << cadre.constData();
  }
  EXPECT_EQ(Serveur->NombreRequetes, 0);
}

TEST_F(ServeurHttp, HorsDuCheminDeLUrlLaReponseEst404SansRemise) {
  Demarrer(QStringLiteral("/ks/administration/serveur/"));
  EXPECT_EQ(RequeteHttpEssai(Port(), Get("/autre/page.html")).Statut, 404);
  // The prefix must end on a path segment: serveurX starts with the same letters but lies outside.
  EXPECT_EQ(RequeteHttpEssai(Port(), Get("/ks/administration/serveurX")).Statut, 404);
  EXPECT_EQ(Serveur->NombreEntetes, 0);
  // Case is ignored and the prefix's final slash may be missing from the request.
  EXPECT_EQ(RequeteHttpEssai(Port(), Get("/KS/Administration/Serveur")).Statut, 200);
  EXPECT_EQ(RequeteHttpEssai(Port(), Get("/ks/administration/serveur/page.html")).Statut, 200);
  EXPECT_EQ(Serveur->NombreEntetes, 2);
}

TEST_F(ServeurHttp, UneExceptionDuServeurDonneUne500AvecLeMessageEchappe) {
  Demarrer();
  // The message goes into an HTML page, so <, > and & are escaped, while the quotes stay as they
  // are.
  Serveur->SurRequete = [](TEchangeServeurHttp*) { throw Exception("<a> & \"b\""); };
  const TReponseHttpEssai reponse = RequeteHttpEssai(Port(), Get("/"));
  EXPECT_EQ(reponse.Statut, 500);
  EXPECT_EQ(reponse.Entete("Content-Type"), "text/html; charset=utf-8");
  EXPECT_TRUE(reponse.Corps.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
  EXPECT_TRUE(reponse.Corps.contains("<title>Internal Server Error</title>\r\n"));
  EXPECT_TRUE(reponse.Corps.contains("\r\n<p>&lt;a&gt; &amp; \"b\"</p>\r\n"));
}

TEST_F(ServeurHttp, DeuxConnexionsSontServiesPendantQueLaPremiereAttend) {
  Demarrer();
  bool liberer = false;
  Serveur->SurRequete = [&](TEchangeServeurHttp* AEchange) {
    const bool lent = AEchange->GetUrlRequete().ParamUrl == QLatin1String("/lent");
    // The flag is set anew at each offer, because a deferred exchange comes back to this same
    // lambda: /lent stays waiting until liberer is true, then gets its body on the next offer.
    AEchange->SetTraitementDiffere(lent && !liberer);
    if (!AEchange->GetTraitementDiffere()) AEchange->SetCorpsReponse(lent ? "lent" : "vite", "text/plain");
    AEchange->SetStatut(200, "OK");
  };
  TReponseHttpEssai lente, vite;
  // Only this flag crosses threads while both run; lente and vite are read after the matching
  // join.
  std::atomic<bool> viteRecue{false};
  std::thread premier([&] {
    TConnexionHttpEssai connexion(Port());
    connexion.Envoyer(Get("/lent"));
    lente = connexion.Lire();
  });
  // The second client starts only once the first is known to be waiting, otherwise the test could
  // pass without the two ever overlapping.
  ASSERT_TRUE(PomperBoucleHttpJusqua([&] { return Serveur->NombreAppelsDifferes() == 1; }));
  std::thread second([&] {
    TConnexionHttpEssai connexion(Port());
    connexion.Envoyer(Get("/vite"));
    vite = connexion.Lire();
    viteRecue = true;
  });
  EXPECT_TRUE(PomperBoucleHttpJusqua([&] { return viteRecue.load(); }));
  second.join();
  EXPECT_EQ(vite.Corps, "vite");
  EXPECT_EQ(Serveur->NombreAppelsDifferes(), 1);
  liberer = true;
  EXPECT_TRUE(PomperBoucleHttpJusqua([&] { return Serveur->NombreAppelsDifferes() == 0; }));
  premier.join();
  EXPECT_EQ(lente.Corps, "lent");
}

TEST_F(ServeurHttp, UnEchangeDiffereEstReoffertAChaquePompeEtExpireSurLHorlogeInjectee) {
  test::THorlogeTest horloge;
  // The test clock and timers are in place before the server starts, so that its delays follow
  // them and not real time.
  DefinirHorloge(&horloge);
  test::TFabriqueMinuteriesTest minuteries(horloge);
  Demarrer();
  int appels = 0;
  Serveur->SurRequete = [&](TEchangeServeurHttp* AEchange) {
    ++appels;
    AEchange->SetTraitementDiffere(true);
  };
  TReponseHttpEssai reponse;
  std::atomic<bool> recue{false};
  std::thread client([&] {
    TConnexionHttpEssai connexion(Port());
    connexion.Envoyer(Get("/"));
    reponse = connexion.Lire(false, 20000);
    recue = true;
  });
  ASSERT_TRUE(PomperBoucleHttpJusqua([&] { return appels >= 1; }));
  EXPECT_EQ(minuteries.NombreActives(), 1);  // the re-pump timer, while one waits
  const int avant = appels;
  // The timers have not been advanced yet, so these further offers come from pumping alone.
  EXPECT_TRUE(PomperBoucleHttpJusqua([&] { return appels >= avant + 3; }));
  minuteries.Avancer(300000);  // not past the delay yet
  // One more offer after the advance shows that the exchange was looked at with exactly 300000
  // elapsed and still kept; one unit more makes it expire.
  EXPECT_TRUE(PomperBoucleHttpJusqua([&] { return appels >= avant + 4; }));
  EXPECT_FALSE(recue.load());
  minuteries.Avancer(1);
  EXPECT_TRUE(PomperBoucleHttpJusqua([&] { return recue.load(); }));
  client.join();
  const int finaux = appels;
  EXPECT_EQ(reponse.Statut, 500);
  // Expiry gives the error page with an empty message, unlike an exception from the handler.
  EXPECT_TRUE(reponse.Corps.contains("<p></p>"));
  EXPECT_EQ(Serveur->NombreAppelsDifferes(), 0);
  EXPECT_EQ(minuteries.NombreActives(), 0);
  EXPECT_EQ(appels, finaux);  // the expired exchange was not offered again
  // The server goes first, while the clock, the timers and the captured counter still exist; then
  // the global clock setting lets go of the local horloge.
  Serveur.reset();
  DefinirHorloge(nullptr);
}

TEST_F(ServeurHttp, UnArretFermeSansReponseLesEchangesEnAttente) {
  // Counted before the server starts, to compare once everything is closed and show that stopping
  // with waiting exchanges leaks no descriptor.
  const int descripteursAvant = test::NombreDescripteursHttpEssai();
  Demarrer();
  Serveur->SurRequete = [](TEchangeServeurHttp* AEchange) { AEchange->SetTraitementDiffere(true); };
  std::vector<std::unique_ptr<TConnexionHttpEssai>> connexions;
  for (int i = 0; i < 5; ++i) {
    connexions.push_back(std::make_unique<TConnexionHttpEssai>(Port()));
    connexions.back()->Envoyer(Get("/attente"));
  }
  ASSERT_TRUE(PomperBoucleHttpJusqua([&] { return Serveur->NombreAppelsDifferes() == 5; }));
  Serveur->SetServiceActif(false);
  EXPECT_FALSE(Serveur->GetServiceActif());
  // The waiting exchanges are dropped within the stop itself, with no pumping in between.
  EXPECT_EQ(Serveur->NombreAppelsDifferes(), 0);
  for (auto& connexion : connexions) {
    EXPECT_TRUE(connexion->AttendreFermeture(5000));
    EXPECT_FALSE(connexion->Lire(false, 10).Recue);
  }
  // The clients live in this same process, so their sockets must be closed too before the count is
  // compared.
  connexions.clear();
  Serveur.reset();
  EXPECT_EQ(test::NombreDescripteursHttpEssai(), descripteursAvant);
}

TEST_F(ServeurHttp, UnArretDemandeParLeTraitementPrendEffetASonRetour) {
  Demarrer();
  Serveur->SurRequete = [&](TEchangeServeurHttp* AEchange) {
    // Stopping from inside the handler must leave AEchange usable until the lambda returns; only
    // then is the connection closed, and the 200 is never sent.
    Serveur->SetServiceActif(false);
    AEchange->SetStatut(200, "OK");  // the exchange is still the handler's
  };
  bool fermee = false;
  // Starts as true so that the final check fails if the client code never assigned it.
  bool recue = true;
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai connexion(Port());
    connexion.Envoyer(Get("/"));
    fermee = connexion.AttendreFermeture(5000);
    recue = connexion.Lire(false, 10).Recue;
  });
  EXPECT_TRUE(fermee);
  EXPECT_FALSE(recue);
  EXPECT_FALSE(Serveur->GetServiceActif());
}

TEST_F(ServeurHttp, UnPortPrisArreteLEcouteEtUneSecondeActivationEcouteDeNouveau) {
  uint16_t port = 0;
  // Takes a port with a plain listening socket, so that the server's bind to the same port must
  // fail.
  const int pris = test::EcouterBoucleLocale(1, port);
  ASSERT_NE(port, 0);
  const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  Serveur = NouveauDetenu<TServeurHttpEssai>(url);
  Serveur->SurException().Ajouter(Methode<&ServeurHttp::SurException>(this));
  Serveur->SetServiceActif(true);
  // Activation itself does not throw; the failure reaches the handlers through the pump, and the
  // service is then inactive again.
  ASSERT_TRUE(PomperBoucleHttpJusqua([&] { return !Exceptions.isEmpty(); }));
  EXPECT_FALSE(Serveur->GetServiceActif());
  EXPECT_EQ(Serveur->ExceptionsEcoute, 1);
  EXPECT_TRUE(Exceptions[0].startsWith("Arrêt du serveur HTTP (0x000000B7) : ")) << qPrintable(Exceptions[0]);
  EXPECT_TRUE(Exceptions[0].contains("\r\nLes raisons possibles sont :\r\n- Le préfixe d'URL " + url +
                                     " n'est pas réservé"))
      << qPrintable(Exceptions[0]);
  // The base's own handling raises the failure again, out of the pump.
  Serveur->Relancer = true;
  Serveur->SetServiceActif(true);
  try {
    // The pump is called directly here because the exception is expected to come out of this very
    // call.
    Serveur->Invoquer();
    ADD_FAILURE() << "aucune exception";
  } catch (const EExceptionServeurHttp& e) {
    EXPECT_EQ(e.Code(), cCodeHttpDejaExistant);
  }
  ::close(pris);
  // The same object can listen again after two failures once the port is free, with no need to
  // rebuild it.
  Serveur->SetServiceActif(true);
  ASSERT_TRUE(Serveur->GetServiceActif());
  EXPECT_EQ(Serveur->PortEcoute(), port);
  EXPECT_EQ(RequeteHttpEssai(port, Get("/")).Statut, 200);
}

TEST_F(ServeurHttp, ToutesLesAdressesEcoutentEnIPv6EtEnIPv4) {
  Serveur = NouveauDetenu<TServeurHttpEssai>(QStringLiteral("http://+:0/"));
  Serveur->SetServiceActif(true);
  ASSERT_NE(Port(), 0);
  TypeAdresseIP client;
  Serveur->SurEntetes = [&](TEchangeServeurHttp* AEchange) { client = AEchange->GetAdresseDistanteRequete(); };
  EXPECT_EQ(RequeteHttpEssai(Port(), Get("/")).Statut, 200);
  // An IPv4 client of the IPv6 socket is seen as IPv4.
  EXPECT_EQ(client.IP, "127.0.0.1");
  EXPECT_TRUE(client.IPV4);
  EXPECT_FALSE(client.Port.isEmpty());
  // A host that is no address is refused when listening starts.
  Serveur->SetServiceActif(false);
  // The URL is changed while the service is stopped and takes effect at the next activation.
  Serveur->SetUrl(QStringLiteral("http://nulle-part.invalid:0/"));
  Serveur->Relancer = false;
  Serveur->SetServiceActif(true);
  EXPECT_TRUE(PomperBoucleHttpJusqua([&] { return Serveur->ExceptionsEcoute == 1; }));
  EXPECT_FALSE(Serveur->GetServiceActif());
}

TEST(ReglagesServeurHttp, LaLimiteDeFichiersOuvertsMonteJusquACeQueLesConnexionsDemandent) {
  rlimit avant{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &avant), 0);
  // The test needs 1500 + 256 = 1756 descriptors, and a soft limit cannot be raised above the hard
  // one.
  if (avant.rlim_max != RLIM_INFINITY && avant.rlim_max < 2000) GTEST_SKIP() << "limite dure trop basse";
  rlimit basse = avant;
  // Starts from a low soft limit so that the raise is visible whatever the environment's own
  // setting.
  basse.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &basse), 0);
  EXPECT_EQ(AjusterLimiteFichiersOuverts(1500), 1500u + 256u);
  EXPECT_EQ(AjusterLimiteFichiersOuverts(100), 1500u + 256u);  // never lowered
  rlimit apres{};
  getrlimit(RLIMIT_NOFILE, &apres);
  EXPECT_EQ(apres.rlim_cur, 1756u);
  // The limit belongs to the whole process, so it is put back for the tests that follow.
  setrlimit(RLIMIT_NOFILE, &avant);
}

TEST_F(ServeurHttp, LesTracesDeLEcouteVontAuTraceur) {
  TTraceurEssai traceur;
  Demarrer(QStringLiteral("/"), &traceur);
  EXPECT_EQ(RequeteHttpEssai(Port(), Get("/")).Statut, 200);
  // The client may have its reply before the server traces the sending, so the loop is pumped
  // until that line appears.
  ASSERT_TRUE(PomperBoucleHttpJusqua([&] { return traceur.Lignes.filter("Réponse envoyée").size() == 1; }));
  EXPECT_TRUE(traceur.Lignes.contains("bind OK"));
  EXPECT_TRUE(traceur.Lignes.contains("MHD_start_daemon OK"));
  EXPECT_TRUE(traceur.Lignes.contains("Requête entrante - Entêtes disponibles"));
  // Seven bytes is the length of the default body "corps 0"; contains compares whole lines, so the
  // count must match exactly.
  EXPECT_TRUE(traceur.Lignes.contains("Réponse envoyée (7 octets)"));
  Serveur->SetServiceActif(false);
  EXPECT_EQ(traceur.Lignes.last(), "Arrêt du serveur");
}

}  // namespace
}  // namespace ks
