// The console's logins (http/server/SessionsConsoleHttp.h) over loopback
// through the server's own socket: a wrong password refused, the right one
// answered with its cookie, the journal page open with that cookie only and
// until it lapses, the bound on sessions, and the password never in the
// text trace.
#include "http/server/SessionsConsoleHttp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/testing/SystemeTest.h"
#include "http/journals/ConsultationJournalHttp.h"
#include "http/journals/JournauxHttp.h"
#include "http/journals/ListeJournauxHttp.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/testing/ClientHttpEssai.h"

namespace ks {
namespace {

using test::TReponseHttpEssai;

constexpr char cRacineSessions[] = "/ks/administration/serveur";

// One administrator: "admin" with "secret-7".
class TVerificationEssai : public IVerificationLoginConsole {
 public:
  bool LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) override {
    ++Appels;
    return ALogin == QLatin1String("admin") && AMotDePasse == QLatin1String("secret-7");
  }
  int Appels = 0;
};

class SessionsConsoleHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    // The clock is global state: once it points at Horloge, session idle time follows FTicks and a
    // test can move it without waiting.
    DefinirHorloge(&Horloge);
    Trace = NouveauDetenu<TTraceHttpCommun>(QStringLiteral("Console_Traces"),
                                            Temp.path() + QStringLiteral("/Traces/.txt"), true, 5, true, QString());
    Trace->SetActif(true);
    Journaux.AjouterJournal(Trace.get());
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    // The handlers are given plain pointers to Sessions, Verification and Liste, so those members
    // must outlive the router.
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/connexion",
                               std::make_unique<TTraitementRequeteConnexionConsole>(&Sessions, &Verification));
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/log.html",
                               std::make_unique<TTraitementRequeteConsultationJournalHttp>(&Liste, &Sessions));
    // Port 0 lets the system choose a free port, so that tests running at the same time do not
    // collide; PortEcoute then tells which one it is.
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineSessions),
                                                   nullptr, false, Aiguilleur.get(), nullptr, &Journaux);
    Serveur->SetRacine(QString::fromLatin1(cRacineSessions));
    Serveur->SetServiceActif(true);
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  // The server goes first, as it was given plain pointers to the router and the journals. The
  // clock is put back because Horloge dies with the fixture.
  void TearDown() override {
    Serveur.reset();
    Aiguilleur.reset();
    DefinirHorloge(nullptr);
  }
  TReponseHttpEssai Connexion(const QByteArray& ALogin, const QByteArray& AMotDePasse) {
    // The values go in unencoded, so a login or password containing "&", "+" or "%" would reach
    // the server as something else.
    const QByteArray corps = "login=" + ALogin + "&motdepasse=" + AMotDePasse;
    return test::RequeteHttpEssai(Serveur->PortEcoute(),
                                  "POST " + QByteArray(cRacineSessions) +
                                      "/connexion HTTP/1.1\r\nHost: essai\r\n"
                                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                      QByteArray::number(corps.size()) + "\r\n\r\n" + corps);
  }
  TReponseHttpEssai Journal(const QByteArray& ACookie) {
    return test::RequeteHttpEssai(Serveur->PortEcoute(), "GET " + QByteArray(cRacineSessions) +
                                                             "/log.html HTTP/1.1\r\nHost: essai\r\n" +
                                                             (ACookie.isEmpty() ? QByteArray() : "Cookie: " + ACookie + "\r\n") +
                                                             "\r\n");
  }
  // The session's value of a Set-Cookie.
  static QByteArray Jeton(const TReponseHttpEssai& AReponse) {
    // The value starts after the first "=" and is 32 characters long, so the cut leaves out ";
    // Path=" and the other attributes.
    const QByteArray cookie = AReponse.Entete("Set-Cookie");
    return cookie.mid(cookie.indexOf('=') + 1, 32);
  }

  QTemporaryDir Temp;
  test::THorlogeTest Horloge;
  TVerificationEssai Verification;
  TSessionsConsoleHttp Sessions{QString::fromLatin1(cRacineSessions), 60000};
  TListeJournauxHttp Liste{nullptr};
  Detenu<TTraceHttpCommun> Trace;
  TGestionnaireJournauxHttp Journaux;
  Detenu<TAiguilleurHttp> Aiguilleur;
  Detenu<TServeurConnexionHttp> Serveur;
};

TEST_F(SessionsConsoleHttp, UnLoginAdministrateurOuvreUneSessionQuiExpire) {
  // A wrong password, an unknown login with the right password, and empty fields must all be
  // refused with the same status, which does not tell which part was wrong.
  for (const auto& [login, motDePasse] : {std::pair{"admin", "faux"}, std::pair{"autre", "secret-7"},
                                          std::pair{"", ""}, std::pair{"admin", ""}}) {
    const TReponseHttpEssai refus = Connexion(login, motDePasse);
    EXPECT_EQ(refus.Statut, 401) << login << " " << motDePasse;
    EXPECT_FALSE(refus.AEntete("Set-Cookie"));
  }
  EXPECT_EQ(Sessions.Nombre(), 0);
  EXPECT_EQ(Journal({}).Statut, 401);

  const TReponseHttpEssai ouverte = Connexion("admin", "secret-7");
  ASSERT_EQ(ouverte.Statut, 200);
  EXPECT_EQ(ouverte.Corps, "1");
  EXPECT_TRUE(QRegularExpression(QStringLiteral(
                  "^KSSessionConsole=[0-9a-f]{32}; Path=/ks/administration/serveur/; HttpOnly; SameSite=Strict$"))
                  .match(QString::fromLatin1(ouverte.Entete("Set-Cookie")))
                  .hasMatch())
      << ouverte.Entete("Set-Cookie").data();
  EXPECT_TRUE(ouverte.Entete("Cache-Control").contains("no-store"));
  const QByteArray jeton = Jeton(ouverte);
  // This opens a second session that is not used again; it counts in the final Nombre.
  EXPECT_NE(Jeton(Connexion("admin", "secret-7")), jeton) << "each login its own session";

  // The page with the session's cookie only.
  EXPECT_EQ(Journal("a=b; KSSessionConsole=" + jeton + "; c=d").Statut, 200);
  EXPECT_EQ(Journal("KSSessionConsole=" + QByteArray(32, '0')).Statut, 401);
  // The cookie's name must match whole: a plain search for the name in the header would find it
  // here and let the request in.
  EXPECT_EQ(Journal("XKSSessionConsole=" + jeton).Statut, 401);
  // Each use starts the idle time again; past it, the session has lapsed.
  Horloge.FTicks += 50000;
  EXPECT_EQ(Journal("KSSessionConsole=" + jeton).Statut, 200);
  // This makes 100000 ticks since the login, more than the limit of 60000, but 50000 since the
  // last use: the session holds because the previous request renewed it.
  Horloge.FTicks += 50000;
  EXPECT_EQ(Journal("KSSessionConsole=" + jeton).Statut, 200);
  // One tick past the limit since the last use. The second session has by now been idle for 160001
  // ticks, hence the count of 0 below.
  Horloge.FTicks += 60001;
  EXPECT_EQ(Journal("KSSessionConsole=" + jeton).Statut, 401);
  EXPECT_EQ(Sessions.Nombre(), 0);

  // The password never reaches the text trace.
  QByteArray traces;
  for (QDirIterator i(Temp.path() + QStringLiteral("/Traces"), QDir::Files); i.hasNext();) {
    QFile fichier(i.next());
    if (fichier.open(QIODevice::ReadOnly)) traces += fichier.readAll();
  }
  // Without this check, an empty or unread trace would pass the two that follow.
  EXPECT_TRUE(traces.contains("connexion")) << "the trace wrote the requests";
  EXPECT_FALSE(traces.contains("secret-7"));
  // Whoever holds the session's value can open the journal, so it must stay out of the trace as
  // well.
  EXPECT_FALSE(traces.contains(jeton));
}

TEST(SessionsConsole, BorneeEtCookieLu) {
  test::THorlogeTest horloge;
  DefinirHorloge(&horloge);
  TSessionsConsoleHttp sessions(QStringLiteral("/console"));
  EXPECT_EQ(sessions.EnteteCookie(QStringLiteral("ab")), "KSSessionConsole=ab; Path=/console/; HttpOnly; SameSite=Strict");
  const QString premiere = sessions.Ouvrir();
  // The count starts at 1 because premiere is already open. Moving the clock before each opening
  // makes premiere the oldest session.
  for (int i = 1; i < TSessionsConsoleHttp::cNombreMaxSessions; ++i) {
    ++horloge.FTicks;
    sessions.Ouvrir();
  }
  EXPECT_EQ(sessions.Nombre(), TSessionsConsoleHttp::cNombreMaxSessions);
  ++horloge.FTicks;
  sessions.Ouvrir();
  EXPECT_EQ(sessions.Nombre(), TSessionsConsoleHttp::cNombreMaxSessions);
  // Had another session been dropped to make room, premiere would still be there and closing it
  // would bring the count one below the bound.
  sessions.Fermer(premiere);
  EXPECT_EQ(sessions.Nombre(), TSessionsConsoleHttp::cNombreMaxSessions) << "the first had gone already";
  // The clock is a local variable, and the global pointer to it must not outlive it.
  DefinirHorloge(nullptr);

  // Spaces around the name and the value are dropped. A name is what stands before the first "="
  // of its part: "a=KSSessionConsole=v" is a cookie named a, so nothing is found.
  const struct {
    const char* Entete;
    const char* Valeur;
  } cas[] = {
      {"KSSessionConsole=x", "x"},         {"a=b; KSSessionConsole=y; c=d", "y"}, {" KSSessionConsole = z ", "z"},
      {"XKSSessionConsole=w", ""},         {"KSSessionConsole", ""},              {"", ""},
      {"a=KSSessionConsole=v", ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TSessionsConsoleHttp::ValeurCookie(QString::fromLatin1(c.Entete), QStringLiteral("KSSessionConsole")),
              QString::fromLatin1(c.Valeur))
        << c.Entete;
}

}  // namespace
}  // namespace ks
