// The console's login check over a users base in memory, through the
// console's listening socket: the super-user with its password opens a
// session; a user without the administrator right, a wrong password and an
// unknown login are refused 401, each refusal one error line "HIST" of the
// administration journal naming the login.
#include "programme/VerificationLoginConsole.h"

#include <gtest/gtest.h>

#include "core/objects/ObjetInterfacable.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/testing/ClientHttpEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "programme/testing/JournalAdminEssai.h"

namespace ks {
namespace {


constexpr char cRacineLogin[] = "/ks/administration/serveur";

// Puts the real check behind a real HTTP server, so a test sees what a browser would get: a
// status, plus the journal entries and the session count left behind.
class VerificationLoginConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
    Gestion->Creer();
    TXiUtilisateur* table = Gestion->GetBaseXiUTI()->Utilisateurs();
    TypeUtilisateur dupont{};
    // Dupont is a standard user given no rights, so a correct password gets past the login check
    // and fails only on the administrator right.
    dupont.GenreUtilisateur = GenreUtilisateurStandard;
    dupont.Nom = QStringLiteral("Dupont");
    dupont.LoginUtilisateur.SetValeurEnClair(QStringLiteral("dupont"));
    dupont.MotDePasse.SetValeurEnClair(QStringLiteral("Bonjour1"));
    table->CreerArticle(dupont);
    TypeUtilisateur superviseur{};
    superviseur.GenreUtilisateur = GenreUtilisateurSuperUtilisateur;
    superviseur.LoginUtilisateur.SetValeurEnClair(QStringLiteral("superviseur"));
    superviseur.MotDePasse.SetValeurEnClair(QStringLiteral("Secret42"));
    // The table also records which row is the super-user; the check itself goes by the row's
    // GenreUtilisateur.
    table->NumeroSuperviseur = table->CreerArticle(superviseur);
    Utilisateurs = Nouveau<TGestionUtilisateurConnecte>(Gestion.get());
    Verification = std::make_unique<TVerificationLoginConsoleProgramme>(Utilisateurs.get(), Gestion.get(), &Journal);
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    // The handler receives plain pointers to the sessions and the check, so both must outlive the
    // router. The route is relative to the root set below.
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, "/connexion",
                               std::make_unique<TTraitementRequeteConnexionConsole>(&Sessions, Verification.get()));
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineLogin), nullptr,
                                                   false, Aiguilleur.get(), nullptr, &Journaux);
    Serveur->SetRacine(QString::fromLatin1(cRacineLogin));
    Serveur->SetServiceActif(true);
    // A fatal failure here makes GoogleTest skip the test body, so no request is sent to a port
    // that is not listening.
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  // Users go before what they use: the server, then its router, then the check the handler points
  // to, then the holder, and last the users base.
  void TearDown() override {
    Serveur.reset();
    Aiguilleur.reset();
    Verification.reset();
    Utilisateurs = nullptr;
    Gestion->Liberer();
  }
  // Posts the login form and returns the HTTP status. The values go in without percent-encoding,
  // so they must not contain "&", "=", "+" or "%". For superviseur and Secret42 the body is
  // "login=superviseur&motdepasse=Secret42", with Content-Length 37.
  int Connexion(const QByteArray& ALogin, const QByteArray& AMotDePasse) {
    const QByteArray corps = "login=" + ALogin + "&motdepasse=" + AMotDePasse;
    return test::RequeteHttpEssai(Serveur->PortEcoute(),
                                  "POST " + QByteArray(cRacineLogin) +
                                      "/connexion HTTP/1.1\r\nHost: essai\r\n"
                                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                      QByteArray::number(corps.size()) + "\r\n\r\n" + corps)
        .Statut;
  }

  essai::TJournalAdminEssai Journal{false};
  essai::InformationApplicationEssai Information;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
  Ptr<TGestionUtilisateurConnecte> Utilisateurs;
  std::unique_ptr<TVerificationLoginConsoleProgramme> Verification;
  // The sessions take the root with a closing slash, unlike cRacineLogin itself.
  TSessionsConsoleHttp Sessions{QString::fromLatin1(cRacineLogin) + u'/'};
  TGestionnaireJournauxHttp Journaux;
  Detenu<TAiguilleurHttp> Aiguilleur;
  Detenu<TServeurConnexionHttp> Serveur;
};

TEST_F(VerificationLoginConsole, SeulUnAdministrateurDuServeurOuvreLaConsole) {
  // The third row differs from the first only by the password's capital, so passwords, unlike
  // logins, must match in case.
  const struct {
    const char* Login;
    const char* MotDePasse;
    int Statut;
  } cas[] = {
      {"superviseur", "Secret42", 200},
      {"SUPERVISEUR", "Secret42", 200},  // logins compare without case, as the TCP login's
      {"superviseur", "secret42", 401},
      {"superviseur", "", 401},
      {"dupont", "Bonjour1", 401},  // a user without the administrator right
      {"absent", "Bonjour1", 401},
  };
  QStringList attendues;
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Login) + "/" + c.MotDePasse);
    // Emptied before each attempt, so the comparison below proves that this attempt alone wrote
    // exactly one entry, or none.
    Journal.Entrees.clear();
    EXPECT_EQ(Connexion(c.Login, c.MotDePasse), c.Statut);
    if (c.Statut == 200) {
      EXPECT_TRUE(Journal.Entrees.isEmpty()) << Journal.Entrees.join(u'\n').toStdString();
    } else {
      // The login appears as sent, for example "(absent)" at the end of the text for the unknown
      // user. The empty password, refused before the base is asked, leaves the same kind of entry.
      EXPECT_EQ(Journal.Entrees, QStringList{QStringLiteral("HIST 2 Connexion à la console d'administration refusée (") +
                                            QString::fromLatin1(c.Login) + u')'});
    }
  }
  // One session for each of the two accepted rows, though both name the same user; the four
  // refusals open none.
  EXPECT_EQ(Sessions.Nombre(), 2);
}

}  // namespace
}  // namespace ks
