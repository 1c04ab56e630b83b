#include "controleur/LoginControleur.h"

#include <gtest/gtest.h>

#include "controleur/testing/ControleurKSEssai.h"
#include "network/acces/BlackListageClientServeur.h"

namespace ks {
namespace {

using test::TClientControleurKSEssai;
using test::TControleurKSEssai;

uint32_t PointsBlackList(TControleurKS& AControleur) {
  uint32_t points = 0;
  for (const TypeBlackListageCSIP& ligne : AControleur.BlackList().LignesParAnciennete()) points += ligne.PointBlackList;
  return points;
}

class LoginControleur : public ::testing::Test {
 protected:
  TControleurKSEssai Essai;
};

// Who logs in, checked against the users base: the user is the second pair,
// the first empty or the guest's with an empty password; the guest never as
// itself, nor anyone without a password.
TEST_F(LoginControleur, LeLoginDeSesUtilisateurs) {
  Essai.CreerUtilisateur(QStringLiteral("sanspasse"), QString());
  Essai.CreerUtilisateur(QStringLiteral("Claire"), QStringLiteral("Lecture"));
  using R = TypeResultatReponseLogin;
  struct TCas {
    const char* Nom;
    QString Login, MotDePasse, Premier, MotDePassePremier;
    R Resultat;
  };
  const TCas cas[] = {
      {"SPR, un login saisi", "SPR", TControleurKSEssai::MotDePasseSPR, "", "", R::LoginOk},
      {"SPR après l'invité, un démarrage sans personne", "SPR", TControleurKSEssai::MotDePasseSPR, "INV", "", R::LoginOk},
      {"un utilisateur", "Claire", "Lecture", "", "", R::LoginOk},
      {"mauvais mot de passe", "SPR", "Faux", "", "", R::MotDePasseIncorrect},
      {"mot de passe vide", "SPR", "", "", "", R::MotDePasseIncorrect},
      {"login inconnu", "personne", "Lecture", "", "", R::LoginInconnu},
      {"l'invité lui-même", "INV", "", "", "", R::LoginInconnu},
      {"un utilisateur sans mot de passe", "sanspasse", "", "", "", R::LoginInconnu},
      {"un autre premier login", "SPR", TControleurKSEssai::MotDePasseSPR, "Claire", "", R::LoginInconnu},
      {"l'invité avec un mot de passe", "SPR", TControleurKSEssai::MotDePasseSPR, "INV", "x", R::MotDePasseIncorrect},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TClientControleurKSEssai client(Essai.Port());
    ASSERT_TRUE(client.Connecte);
    const uint32_t avant = PointsBlackList(*Essai.Controleur);
    EXPECT_EQ(client.Loguer(c.Login, c.MotDePasse, TypeStatutConnexion::DemandeModif, c.Premier, c.MotDePassePremier),
              c.Resultat);
    EXPECT_EQ(client.FluxChiffre(), c.Resultat == R::LoginOk);
    // A failure costs points; a success none.
    if (c.Resultat == R::LoginOk)
      EXPECT_LE(PointsBlackList(*Essai.Controleur), avant);
    else
      EXPECT_GT(PointsBlackList(*Essai.Controleur), avant);
    // The next case starts with a clean list (three failures black-list the address).
    Essai.Controleur->BlackList().EffacerBlacklist();
  }
}

// The keys follow the users table: a user made after a login logs in, a
// password changed replaces the old one.
TEST_F(LoginControleur, LesClesSuiventLaTableDesUtilisateurs) {
  {
    TClientControleurKSEssai client(Essai.Port());
    EXPECT_EQ(client.Loguer(QStringLiteral("SPR"), TControleurKSEssai::MotDePasseSPR), TypeResultatReponseLogin::LoginOk);
  }
  const uint32_t numero = Essai.CreerUtilisateur(QStringLiteral("nouveau"), QStringLiteral("Premier"));
  {
    TClientControleurKSEssai client(Essai.Port());
    EXPECT_EQ(client.Loguer(QStringLiteral("nouveau"), QStringLiteral("Premier")), TypeResultatReponseLogin::LoginOk);
  }
  TypeUtilisateur ligne = Essai.Base().Utilisateurs()->Lire(numero);
  ligne.MotDePasse.SetValeurEnClair(QStringLiteral("Second"));
  Essai.Base().Utilisateurs()->ModifierArticle(numero, &ligne);
  for (const auto& [motDePasse, resultat] :
       {std::pair{"Premier", TypeResultatReponseLogin::MotDePasseIncorrect}, {"Second", TypeResultatReponseLogin::LoginOk}}) {
    TClientControleurKSEssai client(Essai.Port());
    EXPECT_EQ(client.Loguer(QStringLiteral("nouveau"), QString::fromLatin1(motDePasse)), resultat) << motDePasse;
  }
}

// A program that says it is a data server receives the whole users base:
// it logs in as an administrator only (the super user, or a user of an
// administration profile on a data server).
TEST_F(LoginControleur, UnServeurDeDonneesSeLogueEnAdministrateur) {
  const uint32_t serveur = Essai.CreerServeurDonnees(QStringLiteral("{planning}"));
  const uint32_t admin = Essai.CreerUtilisateur(QStringLiteral("admin"), QStringLiteral("A"));
  const uint32_t lecteur = Essai.CreerUtilisateur(QStringLiteral("lecteur"), QStringLiteral("L"));
  Essai.Affecter(serveur, admin, Essai.Base().Groupes()->NumeroAdministration);
  Essai.Affecter(serveur, lecteur, Essai.Base().Groupes()->ChercherParNom(QStringLiteral("Consultation")));
  struct TCas {
    const char* Login;
    const char* MotDePasse;
    TypeResultatReponseLogin Resultat;
  };
  const TCas cas[] = {{"admin", "A", TypeResultatReponseLogin::LoginOk},
                      {"lecteur", "L", TypeResultatReponseLogin::DroitsInsuffisants}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Login);
    TClientControleurKSEssai client(Essai.Port(), TypeGenreProcess::GP_Serveur);
    EXPECT_EQ(client.Loguer(QString::fromLatin1(c.Login), QString::fromLatin1(c.MotDePasse),
                            TypeStatutConnexion::DemandeInvite, QStringLiteral("INV")),
              c.Resultat);
  }
  // The same user as a plain client logs in.
  TClientControleurKSEssai client(Essai.Port());
  EXPECT_EQ(client.Loguer(QStringLiteral("lecteur"), QStringLiteral("L"), TypeStatutConnexion::DemandeConsult),
            TypeResultatReponseLogin::LoginOk);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// Each connection costs points until its login gives them back: many
// logins from one address never black-list it.
TEST(LoginControleurBlackList, LesLoginsReussisNeBlacklistentPasLAdresse) {
  test::TControleurKSEssai essai;
  for (int i = 0; i < 25; ++i) {
    test::TClientControleurKSEssai client(essai.Port());
    ASSERT_TRUE(client.Connecte) << i;
    ASSERT_EQ(client.Loguer(QStringLiteral("SPR"), test::TControleurKSEssai::MotDePasseSPR),
              TypeResultatReponseLogin::LoginOk)
        << i;
  }
}

}  // namespace
}  // namespace ks
