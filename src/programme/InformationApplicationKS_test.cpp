/*
 * Checks the product texts for several program kinds, then the current data server's ident against
 * a users base holding one created row. The first test needs only the information object. The
 * second works on program-wide state, so its steps depend on their order and it ends by putting
 * the ident back to 0.
 */
#include "programme/InformationApplicationKS.h"

#include <gtest/gtest.h>

#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "programme/BaseUtilisateursProgramme.h"

namespace ks {
namespace {

Ptr<IInformationApplication> InformationKS(TypeGenreApplicationQuarn AGenre) {
  return Ptr<IInformationApplication>(Nouveau<TInformationApplicationKS>(AGenre));
}

// The texts a person reads take the product's name as written; the folders
// keep its upper-case name.
TEST(InformationApplicationKS, LesTextesDuProduitSelonLeGenre) {
  using enum TypeGenreApplicationQuarn;
  struct TCas {
    TypeGenreApplicationQuarn Genre;
    const char* Titre;
    const char* Code;
  };
  // The last two rows show that the title need not name the kind, while the process code differs
  // in each row.
  const TCas cas[] = {
      {GAQ_ServeurDonnees, "Serveur Kalostrennium", "SERVEUR"},
      {GAQ_Controleur, "Contrôleur Kalostrennium", "CONTROLEUR"},
      {GAQ_ServeurHttp, "Kalostrennium.net", "DURUVOVO"},
      {GAQ_Relais, "Kalostrennium Relais", "RELAIS"},
      {GAQ_AdminServeurDonnees, "Kalostrennium", "ADMINSERVEUR"},
      {GAQ_Indefini, "Application Kalostrennium", "INDEFINI"},
  };
  for (const TCas& c : cas) {
    // Adds the expected title to a failure message, which tells which row of the table failed.
    SCOPED_TRACE(c.Titre);
    Ptr<IInformationApplication> information = InformationKS(c.Genre);
    // Read as UTF-8 because of the accented letter in the Contrôleur title; the codes are plain
    // ASCII.
    EXPECT_EQ(information->Titre(), QString::fromUtf8(c.Titre));
    EXPECT_EQ(information->CodeProcess(), QString::fromLatin1(c.Code));
  }
  Ptr<IInformationApplication> serveur = InformationKS(GAQ_ServeurDonnees);
  EXPECT_EQ(serveur->Version(), (TypeVersion{12, 0, 2, 7}));
  EXPECT_EQ(serveur->NomComplet(), QStringLiteral("Kalostrennium 2014"));
  EXPECT_EQ(serveur->NomCreation(), QStringLiteral("Kalostrennium"));
  EXPECT_EQ(serveur->NomProduit(), QStringLiteral("KALOSTRENNIUM"));
  EXPECT_EQ(serveur->LibelleAnnee(), QStringLiteral("2014"));
  EXPECT_EQ(serveur->LibelleAnneeDe(3), QStringLiteral("3"));
  EXPECT_EQ(serveur->CodeLangue(), QStringLiteral("fr"));
  EXPECT_EQ(serveur->GenreProduit(), TypeProduitQuarnSolvane::PQS_KS);
  // With 2 the text goes on after the year with " - 0"; with 1, in the next check, it stops at the
  // year.
  EXPECT_EQ(serveur->LibelleVersionProduit(serveur->Version(), 2, cLibelleAvecTitre),
            QStringLiteral("Serveur Kalostrennium 2014 - 0"));
  // Asked of the server's object, yet the title follows the kind passed in, so it says Contrôleur.
  EXPECT_EQ(serveur->LibelleVersionAutre({12, 0, 2}, 1, cLibelleAvecTitre, GAQ_Controleur, TypeProduitQuarnSolvane::PQS_KS),
            QStringLiteral("Contrôleur Kalostrennium 2014"));
  EXPECT_EQ(CodeLangueDistribution(6), QStringLiteral("en"));
  EXPECT_EQ(CodeLangueDistribution(8), QStringLiteral("fr"));
}

// The current data server is an ident; its article number is looked up in
// the users base the program holds.
TEST(InformationApplicationKS, LeServeurDeDonneesCourantEstCeluiDeSonIdent) {
  // Must live through the whole test: the functions under test reach the users base through the
  // dictionary, not through this variable.
  TBaseUtilisateursProgramme utilisateurs(nullptr);
  TXiServeurDonnees& serveurs = *utilisateurs.Gestion().GetBaseXiUTI()->ServeursDonnees();
  TypeServeurDonnees ligne{};
  ligne.NomSysteme = QStringLiteral("Lycee");
  ligne.GUID = QStringLiteral("{lycee}");
  const uint32_t numero = serveurs.CreerArticle(ligne);
  // A number of 0 would look the same as "not found" in the comparisons below, so the test stops
  // here.
  ASSERT_NE(numero, 0u);
  // Creating a row does not make it current. This also relies on no earlier test in the process
  // having left an ident set.
  EXPECT_EQ(GetServeurDonneesCourant(), 0u);
  SetIdentServeurDonneesCourant(serveurs.IdentDepuisNumero(numero));
  EXPECT_EQ(GetIdentServeurDonneesCourant(), serveurs.IdentDepuisNumero(numero));
  EXPECT_EQ(GetServeurDonneesCourant(), numero);
  // No row has this ident, so the number is 0 although the stored ident is not.
  SetIdentServeurDonneesCourant(serveurs.IdentDepuisNumero(numero) + 100);
  EXPECT_EQ(GetServeurDonneesCourant(), 0u);
  // Set by its article number: the ident of that row; 0 for a number without one.
  SetServeurDonneesCourant(numero);
  EXPECT_EQ(GetIdentServeurDonneesCourant(), serveurs.IdentDepuisNumero(numero));
  EXPECT_EQ(GetServeurDonneesCourant(), numero);
  SetServeurDonneesCourant(numero + 7);
  EXPECT_EQ(GetIdentServeurDonneesCourant(), 0u);
  // Makes a real row current again, so that the 0 checked next comes from the call with 0 and not
  // from the unknown number before it.
  SetServeurDonneesCourant(numero);
  SetServeurDonneesCourant(0);
  EXPECT_EQ(GetIdentServeurDonneesCourant(), 0u);
  SetIdentServeurDonneesCourant(0);
}

}  // namespace
}  // namespace ks
