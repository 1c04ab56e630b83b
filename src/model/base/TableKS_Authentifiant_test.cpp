#include "model/tables/TableKS_Authentifiant.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with the test cipher of the values, and three students.
struct BaseAuthentifiants {
  test::TChiffreurValeursEssai chiffreur;
  test::TBaseKSTest base;
  TXiAuthentifiant* authentifiants = base->XiAuthentifiant();
  TXiPersonnel* personnel = base->XiPersonnel();
  uint32_t eleves[3] = {};

  BaseAuthentifiants() {
    for (uint32_t& e : eleves)
      e = test::TBaseKSTest::CreerDepuisDefauts(base->XiEleve(),
                                                [&](TypeEleve& x) { x.Nom = QString::number(&e - eleves); });
  }
  uint32_t Identifiant(uint32_t AIndividu, const QString& ALogin,
                       TypeGenreConnexion AConnexion = TypeGenreConnexion::GConnex_Eleve,
                       TypeGenreAuthentifiant AGenre = TypeGenreAuthentifiant::GAut_Net) {
    TypeAuthentifiant a;
    authentifiants->InitialiserNouvelArticle(a);
    a.NumeroIndividu = AIndividu;
    a.GenreConnexion = AConnexion;
    a.GenreAuthentifiant = AGenre;
    a.Login.SetValeurEnClair(ALogin);
    a.MotDePasse.SetValeurEnClair(QStringLiteral("Initial1"));
    return authentifiants->CreerArticle(a);
  }
  uint32_t Personnel(TypeGenrePersonnel AGenre, uint32_t ANoTableExterne, const QString& ANom,
                     const QString& APrenoms = QString()) {
    TypePersonnel p{.Genre = AGenre, .NoTableExterne = ANoTableExterne, .Nom = ANom, .Prenoms = APrenoms};
    return personnel->CreerArticle(p);
  }
};

// --- staff ---------------------------------------------------------------------------------

// Unnamed attendants coexist, named staff members are unique; attendants
// all have user copy 0, the users' copies are unique by copy.
TEST(TableKS_Personnel, IndexAMembresChoisis) {
  BaseAuthentifiants b;
  TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
  const uint32_t copie = b.base->XiCopieUtilisateur()->CreerArticle(u);

  const uint32_t a1 = b.Personnel(TypeGenrePersonnel::GP_Appariteur, 0, "");
  const uint32_t a2 = b.Personnel(TypeGenrePersonnel::GP_Appariteur, 0, "");
  const uint32_t dupont = b.Personnel(TypeGenrePersonnel::GP_Appariteur, 0, "Dupont", "Jean");
  EXPECT_THROW(b.Personnel(TypeGenrePersonnel::GP_Appariteur, 0, "Dupont", "Jean"), EExceptionCreationImpossible);
  const uint32_t utilisateur = b.Personnel(TypeGenrePersonnel::GP_CopieUtilisateur, copie, "Martin", "Anne");
  EXPECT_THROW(b.Personnel(TypeGenrePersonnel::GP_CopieUtilisateur, copie, "Autre"), EExceptionCreationImpossible);
  EXPECT_THROW(b.Personnel(TypeGenrePersonnel::GP_CopieUtilisateur, 99, "Autre"), EExceptionReferencementInvalide);

  EXPECT_EQ(b.personnel->NumeroParNomPrenoms("", ""), 0u);
  EXPECT_EQ(b.personnel->NumeroParNomPrenoms("Dupont", "Jean"), dupont);
  EXPECT_EQ(b.personnel->NumeroParGenreEtNoTableExterne(TypeGenrePersonnel::GP_CopieUtilisateur, copie), utilisateur);
  EXPECT_EQ(b.personnel->NumeroParGenreEtNoTableExterne(TypeGenrePersonnel::GP_Appariteur, 0), 0u);
  EXPECT_EQ(b.personnel->IdentsParNoTableExterne(0), TCardinalDynArray({a1, a2, dupont}));
  EXPECT_EQ(b.personnel->NumerosAppariteurs(), TCardinalDynArray({a1, a2, dupont}));
  EXPECT_TRUE(b.personnel->EstDeGenre(utilisateur, TypeGenrePersonnel::GP_CopieUtilisateur));
  EXPECT_FALSE(b.personnel->EstDeGenre(99, TypeGenrePersonnel::GP_Appariteur));

  // A rename into a taken name is refused, out of the index (empty name) accepted.
  TypePersonnel p = b.personnel->Lire(a1);
  p.Nom = "Dupont";
  p.Prenoms = "Jean";
  EXPECT_THROW(b.personnel->ModifierArticle(a1, p), EOperationImpossibleCS);
  p.Nom = "";
  EXPECT_TRUE(b.personnel->ModifierArticle(a1, p));
}

// --- identifiers ---------------------------------------------------------------------------

// Logins compare without case and accents: "JEROME" is taken once "Jérôme"
// is, for the same kinds only; the individual holds one identifier per kinds.
TEST(TableKS_Authentifiant, LoginsSansCasseNiAccents) {
  BaseAuthentifiants b;
  const uint32_t jerome = b.Identifiant(b.eleves[0], "Jérôme");
  EXPECT_THROW(b.Identifiant(b.eleves[1], "JEROME"), EExceptionCreationImpossible);
  const uint32_t cas = b.Identifiant(b.eleves[1], "JEROME", TypeGenreConnexion::GConnex_Eleve,
                                     TypeGenreAuthentifiant::GAut_CAS);
  EXPECT_THROW(b.Identifiant(b.eleves[0], "autre"), EExceptionCreationImpossible);

  TypeLoginChiffre cherche;
  cherche.SetValeurEnClair(" jerome ");
  EXPECT_EQ(b.authentifiants->NumeroParLogin(cherche, TypeGenreAuthentifiant::GAut_Net,
                                             TypeGenreConnexion::GConnex_Eleve),
            jerome);
  EXPECT_EQ(b.authentifiants->NumeroNetParIndividu(b.eleves[0], TypeGenreConnexion::GConnex_Eleve), jerome);
  EXPECT_EQ(b.authentifiants->NumeroParIndividu(b.eleves[1], TypeGenreAuthentifiant::GAut_CAS,
                                                TypeGenreConnexion::GConnex_Eleve),
            cas);
  EXPECT_EQ(b.authentifiants->IdentsParIndividuEtGenreConnexion(b.eleves[1], TypeGenreConnexion::GConnex_Eleve),
            TCardinalDynArray({cas}));

  // Trimmed, without case; CAS identifiers are not looked at; an identifier
  // whose login is empty is not found by another login.
  b.Identifiant(b.eleves[2], "");
  EXPECT_EQ(b.authentifiants->NumeroIndividuParLogin("x", TypeGenreConnexion::GConnex_Eleve), 0u);
  EXPECT_EQ(b.authentifiants->NumeroIndividuParLogin("  JÉRÔME ", TypeGenreConnexion::GConnex_Eleve), b.eleves[0]);
  b.Identifiant(b.eleves[2], "Seul", TypeGenreConnexion::GConnex_Eleve, TypeGenreAuthentifiant::GAut_CAS);
  EXPECT_EQ(b.authentifiants->NumeroIndividuParLogin("Seul", TypeGenreConnexion::GConnex_Eleve), 0u);
  EXPECT_EQ(b.authentifiants->NumeroIndividuParLogin("jerome", TypeGenreConnexion::GConnex_Responsable), 0u);
}

// The blank-free text, then followed by 2, 3...: case and accents do not make
// a login free.
TEST(TableKS_Authentifiant, LoginUnique) {
  BaseAuthentifiants b;
  QString login;
  b.authentifiants->LoginUnique("Jean Dupont", TypeGenreConnexion::GConnex_Eleve, login);
  EXPECT_EQ(login, "JeanDupont");
  b.Identifiant(b.eleves[0], "jeandupont");
  b.Identifiant(b.eleves[1], "JEANDUPONT2");
  b.authentifiants->LoginUnique(" Jean Dupont", TypeGenreConnexion::GConnex_Eleve, login);
  EXPECT_EQ(login, "JeanDupont3");
  b.authentifiants->LoginUnique("Jean Dupont", TypeGenreConnexion::GConnex_Personnel, login);
  EXPECT_EQ(login, "JeanDupont");
}

// The individual is chosen by kind: 0 is refused, a room must be a resource
// of the base, a panel a panel; deleting the individual is refused while its
// identifier names it.
TEST(TableKS_Authentifiant, IndividuParGenre) {
  BaseAuthentifiants b;
  EXPECT_THROW(b.Identifiant(0, "zero"), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Identifiant(5, "salle", TypeGenreConnexion::GConnex_Salle), EExceptionReferencementInvalide);
  TypeRessource r;
  b.base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Salle);
  r.Nom = "A101";
  const uint32_t salle = b.base->XiRessource()->CreerArticle(r);
  b.Identifiant(salle, "salle", TypeGenreConnexion::GConnex_Salle);
  TypePanneauLumineux p{.Nom = "Hall"};
  const uint32_t panneau = b.base->XiPanneauLumineux()->CreerArticle(p);
  b.Identifiant(panneau, "hall", TypeGenreConnexion::GConnex_PanneauLumineux);
  EXPECT_THROW(b.base->XiPanneauLumineux()->SupprimerArticle(panneau), EExceptionReferencementArticleSurSuppression);
  EXPECT_TRUE(b.authentifiants->ReferencesEnAttente().isEmpty());

  TypeAuthentifiant nouveau;
  b.authentifiants->InitialiserNouvelArticle(nouveau);
  EXPECT_EQ(nouveau.GenreConnexion, TypeGenreConnexion::GConnex_Eleve);
  EXPECT_EQ(nouveau.GenreModifMDP, TypeModificationMotDePasse::TMMDP_Initialisation);
  EXPECT_TRUE(nouveau.Login.FValeurChiffree.isEmpty());
  EXPECT_EQ(TXiAuthentifiant_Base::Schema().Correcteurs.size(), 1u);
}

// A stored login is deciphered once, when its row is made, never at each
// comparison; a login searched for from its clear text is not deciphered.
TEST(TableKS_Authentifiant, UnDechiffrementParLogin) {
  BaseAuthentifiants b;
  for (int i = 0; i < 3; ++i) b.Identifiant(b.eleves[i], QStringLiteral("eleve%1").arg(i));
  EXPECT_LE(b.chiffreur.Dechiffrements, 3);
  const int64_t apresCreation = b.chiffreur.Dechiffrements;
  for (int i = 0; i < 20; ++i)
    b.authentifiants->NumeroIndividuParLogin(QStringLiteral("ELEVE%1").arg(i % 4), TypeGenreConnexion::GConnex_Eleve);
  QString login;
  b.authentifiants->LoginUnique("eleve0", TypeGenreConnexion::GConnex_Eleve, login);
  EXPECT_EQ(b.chiffreur.Dechiffrements, apresCreation);
}

// The comparer: equal blocks are equal without deciphering; readable logins
// by their clear texts without case and accents; blocks that do not
// decipher after every readable one, by their bytes.
TEST(TableKS_Authentifiant, ComparaisonDesLogins) {
  test::TChiffreurValeursEssai chiffreur;
  auto login = [](const QString& AClair) {
    TypeLoginChiffre l;
    l.SetValeurEnClair(AClair);
    return l;
  };
  auto abime = [](const char* AOctets) {
    TypeLoginChiffre l;
    l.FValeurChiffree = QByteArray(AOctets);
    return l;
  };
  const TypeLoginChiffre vide;
  const TypeLoginChiffre ordre[] = {vide, login("alice"), login("Bob"), login("Émile"), login("zoé"),
                                    abime("\x01"), abime("\x01\x02"), abime("\x02")};
  const int n = int(std::size(ordre));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      EXPECT_EQ(ComparerLoginsChiffres(&ordre[i], &ordre[j]), i < j ? -1 : i > j ? 1 : 0) << i << " " << j;
  const TypeLoginChiffre a = login("EMILE");
  EXPECT_EQ(ComparerLoginsChiffres(&a, &ordre[3]), 0);
  // A login searched for has no block: it never equals the empty login by its bytes.
  TypeLoginChiffre cherche;
  DefinirLoginRecherche(cherche, " Alice ");
  EXPECT_TRUE(cherche.FValeurChiffree.isEmpty());
  EXPECT_EQ(ComparerLoginsChiffres(&cherche, &vide), 1);
  EXPECT_EQ(ComparerLoginsChiffres(&vide, &cherche), -1);
  EXPECT_EQ(ComparerLoginsChiffres(&cherche, &ordre[1]), 0);
  EXPECT_EQ(ComparerLoginsChiffres(&cherche, &ordre[2]), -1);
  EXPECT_EQ(ComparerLoginsChiffres(&ordre[7], &cherche), 1);

  const int64_t avant = chiffreur.Dechiffrements;
  const TypeLoginChiffre copie = ordre[1];
  const TypeLoginChiffre autre = login("ALICE");
  EXPECT_EQ(ComparerLoginsChiffres(&copie, &ordre[1]), 0);
  EXPECT_EQ(chiffreur.Dechiffrements, avant);
  EXPECT_EQ(ComparerLoginsChiffres(&copie, &autre), 0);  // the copy carries its key: only the new one deciphers
  EXPECT_EQ(chiffreur.Dechiffrements, avant + 1);
}

}  // namespace
}  // namespace ks
