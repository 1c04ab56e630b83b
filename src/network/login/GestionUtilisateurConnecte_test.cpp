// The connected-user holder over a users base in memory: what it records and
// answers, the super user, the effective ident by kind, and the local login
// check (no account with an empty password).
#include "network/login/GestionUtilisateurConnecte.h"

#include <gtest/gtest.h>

#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks {
namespace gestionutilisateurconnecte_test {

// Gives each test a fresh in-memory users base holding three accounts (a standard user with a
// password, the super user and the guest without one) and a holder built over it. The tests change
// rows and recorded contexts freely, since nothing outlives TearDown.
class UtilisateurConnecteTest : public ::testing::Test {
 protected:
  // Rows are created before the holder, but the holder would see later ones as well, because it
  // reads the table at each question.
  void SetUp() override {
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
    Gestion->Creer();
    TypeUtilisateur u{};
    u.GenreUtilisateur = GenreUtilisateurStandard;
    u.Nom = QStringLiteral("Dupont");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("dupont"));
    TypeMotDePasseChiffre motDePasse;
    motDePasse.SetValeurEnClair(QStringLiteral("Bonjour1"));
    u.MotDePasse = motDePasse;
    // CreerArticle fills in u.Ident, which is read just after. An ident names the user, while the
    // number it returns is the row's place in the table; the tests convert between them with
    // NumeroDepuisIdent.
    Table()->CreerArticle(u);
    IdentDupont = u.Ident;
    // The built-in accounts, without password, as a copy receives them.
    TypeUtilisateur superviseur{};
    superviseur.GenreUtilisateur = GenreUtilisateurSuperUtilisateur;
    superviseur.LoginUtilisateur.SetValeurEnClair(QStringLiteral("superviseur"));
    // The table has to be told which row is the super user's: DevenirSuperUtilisateur is expected
    // to find it through this number, not through the login text.
    Table()->NumeroSuperviseur = Table()->CreerArticle(superviseur);
    TypeUtilisateur invite{};
    invite.GenreUtilisateur = GenreUtilisateurInvite;
    invite.LoginUtilisateur.SetValeurEnClair(QStringLiteral("invite"));
    Table()->NumeroInvite = Table()->CreerArticle(invite);
    Holder = Nouveau<TGestionUtilisateurConnecte>(Gestion.get());
  }
  // The holder keeps a counted reference to the users-base manager, so it is let go before the
  // manager is closed with Liberer.
  void TearDown() override {
    Holder = nullptr;
    Gestion->Liberer();
  }
  TXiUtilisateur* Table() { return Gestion->GetBaseXiUTI()->Utilisateurs(); }
  static TypeLoginChiffre LoginUC(const QString& A) {
    TypeLoginChiffre l;
    l.SetValeurEnClair(A);
    return l;
  }
  // An empty text leaves the password in its default state instead of enciphering an empty string,
  // so the check receives a password that was never set.
  static TypeMotDePasseChiffre MotDePasseUC(const QString& A) {
    TypeMotDePasseChiffre m;
    if (!A.isEmpty()) m.SetValeurEnClair(A);
    return m;
  }

  // Members are built in this order and destroyed in reverse, so Information exists before the
  // instantiator and outlasts it.
  essai::InformationApplicationEssai Information;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
  Ptr<TGestionUtilisateurConnecte> Holder;
  uint32_t IdentDupont = 0;
};

// Follows one holder through its states: new, recorded, row renamed, row absent, reset.
TEST_F(UtilisateurConnecteTest, EnregistreLireEtRevenirALEtatVide) {
  TypeContexteUtilisateurConnecte vide;
  Holder->LireContexteUtilisateurConnecte(vide);
  EXPECT_EQ(vide, TypeContexteUtilisateurConnecte{});
  EXPECT_EQ(Holder->StatutObtenu(), TypeStatutConnexion::NonAutorise);

  TypeContexteUtilisateurConnecte c;
  c.IdentConnexionDirecte = 3;
  c.IdentConnexionServeurDonnees = 4;
  c.IdentConnexionControleur = 5;
  c.Statut = TypeStatutConnexion::AutoriseConsult;
  c.GenreUtilisateur = GenreUtilisateurStandard;
  // The context carries the ident but no login, so the login expected below can come only from the
  // user's row.
  c.IdentUtilisateur = IdentDupont;
  c.IdentEtendu = 900;
  Holder->EnregistrerUtilisateurConnecte(c);
  EXPECT_EQ(Holder->IdentConnexionDirecte(), 3u);
  EXPECT_EQ(Holder->IdentConnexionServeurDonnees(), 4u);
  EXPECT_EQ(Holder->IdentConnexionControleur(), 5u);
  EXPECT_EQ(Holder->Login().GetValeurEnClair(), QStringLiteral("dupont"));
  EXPECT_EQ(Holder->NumeroUtilisateurConnecte(), Table()->NumeroDepuisIdent(IdentDupont));
  EXPECT_FALSE(Holder->EstAdministrateur());
  TypeUtilisateur ligne{};
  ASSERT_TRUE(Holder->LigneUtilisateur(ligne));
  EXPECT_EQ(ligne.Nom, QStringLiteral("Dupont"));
  EXPECT_TRUE(Holder->NomAffiche().isEmpty());
  EXPECT_TRUE(Holder->ReponseToujoursVraie());
  ASSERT_TRUE(Holder->BaseUtilisateurs());
  // The login is the row's when asked: a login changed since the recording is the one told.
  const uint32_t numero = Table()->NumeroDepuisIdent(IdentDupont);
  TypeUtilisateur renomme = Table()->Lire(numero);
  renomme.LoginUtilisateur.SetValeurEnClair(QStringLiteral("durand"));
  // The row changes while the recorded context stays the same. A holder that had copied the login
  // when recording would still answer dupont here.
  Table()->ModifierArticle(numero, renomme);
  EXPECT_EQ(Holder->Login().GetValeurEnClair(), QStringLiteral("durand"));
  EXPECT_EQ(Holder->LoginUtilisateurConnecte(), QStringLiteral("durand"));

  // A user the table does not hold: no login, no row, no number.
  c.IdentUtilisateur = 424242;
  // Only the ident differs from the context recorded before; the row-based answers become empty,
  // false or 0 without any exception.
  Holder->EnregistrerUtilisateurConnecte(c);
  EXPECT_TRUE(Holder->Login().FValeurChiffree.isEmpty());
  EXPECT_FALSE(Holder->LigneUtilisateur(ligne));
  EXPECT_EQ(Holder->NumeroUtilisateurConnecte(), 0u);

  Holder->Reinitialiser();
  TypeContexteUtilisateurConnecte apres;
  TypeLoginChiffre login;
  // LireTout must agree with the separate getters: after the reset both the context and the login
  // are empty.
  Holder->LireTout(apres, login);
  EXPECT_EQ(apres, TypeContexteUtilisateurConnecte{});
  EXPECT_TRUE(login.FValeurChiffree.isEmpty());
}

// Covers the built-in super user, with and without a users base, and the choice between the two
// idents.
TEST_F(UtilisateurConnecteTest, SuperUtilisateurEtIdentEffectifSelonLeGenre) {
  Holder->DevenirSuperUtilisateur();
  EXPECT_EQ(Holder->StatutObtenu(), TypeStatutConnexion::AutoriseModif);
  EXPECT_EQ(Holder->IdentUtilisateur(), Table()->IdentDepuisNumero(Table()->NumeroSuperviseur));
  // Rules out a hollow success of the line above, which would also hold if both sides were 0.
  EXPECT_NE(Holder->IdentUtilisateur(), 0u);
  EXPECT_TRUE(Holder->EstAdministrateur());
  EXPECT_EQ(Holder->IdentConnexionDirecte(), 0u);
  const struct {
    uint8_t Genre;
    uint32_t Attendu;
  } cas[] = {{0, 10}, {1, 20}, {4, 20}, {9, 20}};
  // With IdentUtilisateur 10 and IdentEtendu 20, kind 0 must give 10 and the other kinds 20. Kind
  // 9 shows that the test is "not 0" and not a list of known kinds.
  for (const auto& k : cas) {
    TypeContexteUtilisateurConnecte c;
    c.GenreUtilisateur = k.Genre;
    c.IdentUtilisateur = 10;
    c.IdentEtendu = 20;
    Holder->EnregistrerUtilisateurConnecte(c);
    EXPECT_EQ(Holder->IdentEffectif(), k.Attendu) << int(k.Genre);
  }
  // Without a users base the super user is ident 0 with no login.
  Ptr<TGestionUtilisateurConnecte> sansBase = Nouveau<TGestionUtilisateurConnecte>(nullptr);
  // With no manager the call must still succeed: it falls back to ident 0, and the row-based
  // questions answer as for an absent user.
  sansBase->DevenirSuperUtilisateur();
  EXPECT_EQ(sansBase->IdentUtilisateur(), 0u);
  EXPECT_TRUE(sansBase->Login().FValeurChiffree.isEmpty());
  EXPECT_FALSE(sansBase->EstAdministrateur());
  EXPECT_FALSE(sansBase->BaseUtilisateurs());
}

// Runs login and password pairs through the check. Login case is ignored (DUPONT matches dupont)
// but password case counts (bonjour1 does not match Bonjour1).
TEST_F(UtilisateurConnecteTest, VerificationLocaleDuLogin) {
  const QString invite = Table()->Lire(Table()->NumeroInvite).LoginUtilisateur.GetValeurEnClair();
  const QString superviseur = Table()->Lire(Table()->NumeroSuperviseur).LoginUtilisateur.GetValeurEnClair();
  // An empty guest login would make the guest cases below test something else, so the test stops
  // here.
  ASSERT_FALSE(invite.isEmpty());
  const struct {
    QString Login, MotDePasse;
    TypeResultatReponseLogin Attendu;
    bool Ligne;
  } cas[] = {
      {QStringLiteral("absent"), QStringLiteral("x"), TypeResultatReponseLogin::LoginInconnu, false},
      {QStringLiteral("dupont"), QStringLiteral("bonjour1"), TypeResultatReponseLogin::MotDePasseIncorrect, true},
      {QStringLiteral("DUPONT"), QStringLiteral("Bonjour1"), TypeResultatReponseLogin::LoginOk, true},
      {QStringLiteral("dupont"), QString(), TypeResultatReponseLogin::MotDePasseIncorrect, true},
      // The built-in accounts have no password: nothing, an empty one included, logs them in.
      {invite, QString(), TypeResultatReponseLogin::MotDePasseIncorrect, true},
      {invite, QStringLiteral("x"), TypeResultatReponseLogin::MotDePasseIncorrect, true},
      {superviseur, QString(), TypeResultatReponseLogin::MotDePasseIncorrect, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Login.toStdString() + "/" + c.MotDePasse.toStdString());
    // Starts at true so that a refusal passes only if the check really writes false.
    bool valide = true;
    TypeUtilisateur ligne{};
    EXPECT_EQ(Holder->VerifierLoginLocal(LoginUC(c.Login), MotDePasseUC(c.MotDePasse), valide, ligne), c.Attendu);
    EXPECT_EQ(valide, c.Attendu == TypeResultatReponseLogin::LoginOk);
    // The row is handed back as soon as the login is known, even with a wrong password; for an
    // unknown login ligne keeps ident 0.
    EXPECT_EQ(ligne.Ident != 0, c.Ligne);
  }
}

// Checks the same login rules through the coded answer, then the definition of a user by ident
// alone.
TEST_F(UtilisateurConnecteTest, IdentificationEtUtilisateurDefini) {
  const uint32_t dupont = Table()->NumeroDepuisIdent(IdentDupont);
  const struct {
    QString Login, MotDePasse;
    bool Valide;
    uint8_t Code;
    uint32_t Numero;
  } cas[] = {
      {QStringLiteral("Dupont"), QStringLiteral("Bonjour1"), true, 0, dupont},
      {QStringLiteral("dupont"), QStringLiteral("bonjour1"), false, 2, dupont},
      {QStringLiteral("dupont"), QString(), false, 2, dupont},
      {QStringLiteral("durand"), QStringLiteral("Bonjour1"), false, 1, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Login.toStdString() + "/" + c.MotDePasse.toStdString());
    // Neither 9 nor 99 is an expected answer, so a value left unwritten makes the case fail. For
    // durand, for instance, the code must become 1 and the number 0.
    uint8_t code = 9;
    uint32_t numero = 99;
    EXPECT_EQ(Holder->VerifierIdentification(LoginUC(c.Login), MotDePasseUC(c.MotDePasse), code, numero), c.Valide);
    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(numero, c.Numero);
  }
  // The connected user: the ident given, every other value zero, the login the row's.
  TypeContexteUtilisateurConnecte avant;
  // Three fields are given non-zero values first; DefinirUtilisateurConnecte must clear them, not
  // just replace the ident.
  avant.IdentConnexionDirecte = 3;
  avant.GenreUtilisateur = 2;
  avant.IdentEtendu = 8;
  Holder->EnregistrerUtilisateurConnecte(avant);
  IGestionUtilisateurConnecte* gestion = Holder.get();
  gestion->DefinirUtilisateurConnecte(IdentDupont);
  TypeContexteUtilisateurConnecte attendu;
  attendu.IdentUtilisateur = IdentDupont;
  TypeContexteUtilisateurConnecte apres;
  Holder->LireContexteUtilisateurConnecte(apres);
  EXPECT_EQ(apres, attendu);
  EXPECT_EQ(gestion->LoginUtilisateurConnecte(), QStringLiteral("dupont"));
  EXPECT_EQ(gestion->NumeroUtilisateurConnecte(), dupont);
}

}  // namespace gestionutilisateurconnecte_test
}  // namespace ks
