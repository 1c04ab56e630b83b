// The letterheads: the fields one by one, the lines and fonts by their
// number (out of range: nothing changes), the picture emptied, the whole
// row rewritten with its own Ident kept; the main letterhead refused for
// deletion; refusals leave the table as it was.
#include "services/people/ServiceEntete.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_Entete.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_entete_test {

using test::TStandServicesKS;
using OOT = TypeOptionOperationTableau;

// B and Entetes are initialised from Stand, so Stand must stay declared before them.
struct TStandEntetes {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceEntete> Entetes = Stand.Local<IServiceEntete>();

  TStandEntetes() { Stand.Journaliser(B.XiEntete(), QStringLiteral("en")); }
  // Gives an empty string when the call succeeds, otherwise a text beginning with the class
  // raised, followed by the message if there is one.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Uses EXPECT_EQ because the ASSERT macros of gtest cannot be used in a function that returns a
  // value.
  uint32_t Creer(const QString& ALibelle) {
    uint32_t n = 0;
    EXPECT_EQ(Appel([&] { Entetes->Creer(ALibelle, n); }), "");
    return n;
  }
  // Reads the table directly, so that the checks do not depend on the service under test.
  TypeEntete Lire(uint32_t A) { return B.XiEntete()->Lire(A); }
};

TEST(ServiceEntete, ChampsLignesEtPolices) {
  TStandEntetes s;
  const uint32_t e = s.Creer("Lycée");
  EXPECT_EQ(s.Appel([&] {
              s.Entetes->ModifierTexte(e, 5, "dernière");
              s.Entetes->ModifierTexte(e, 1, "première");
              s.Entetes->ModifierPolice(e, 2, "Arial");
              s.Entetes->ModifierHeight(e, 3, 14);
              s.Entetes->ModifierStyle(e, 4, 1);
              s.Entetes->ModifierCouleur(e, 2, 255);
              s.Entetes->ModifierAutorisationTexte(e, 1, false);
              s.Entetes->ModifierTailleR(e, 100);
              s.Entetes->ModifierAffichageCadre(e, false);
              s.Entetes->ModifierAlignementTexte(e, TypeAlignementTexte::at_Droit);
              s.Entetes->ModifierLogo(e, TByteDynArray{1, 2});
            }),
            "");
  const TypeEntete apres = s.Lire(e);
  EXPECT_EQ(apres.Texte[4], "dernière");
  EXPECT_EQ(apres.Texte[0], "première");
  EXPECT_EQ(apres.Police[1], "Arial");
  EXPECT_EQ(apres.Height[2], 14);
  EXPECT_EQ(apres.Style[3], 1);
  EXPECT_EQ(apres.Couleur[1], 255);
  EXPECT_FALSE(apres.AutorisationTexte[0]);
  EXPECT_EQ(apres.TailleR, 100u);
  EXPECT_EQ(apres.AlignementTexte, TypeAlignementTexte::at_Droit);

  // Numbers out of range change nothing and raise nothing.
  const QStringList journal = s.Stand.Journal;
  // 0 and 6 lie just outside the five lines and 3 just outside the two fonts, so a bound wrong by
  // one would add a journal entry.
  EXPECT_EQ(s.Appel([&] {
              s.Entetes->ModifierTexte(e, 0, "x");
              s.Entetes->ModifierTexte(e, 6, "x");
              s.Entetes->ModifierPolice(e, 3, "x");
              s.Entetes->ModifierCouleur(e, 6, 1);
            }),
            "");
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Appel([&] { s.Entetes->ModifierAlignementTexte(e, TypeAlignementTexte(3)); }),
            "ERangeError: Valeur hors limites");
  EXPECT_TRUE(s.Appel([&] { s.Entetes->ModifierLibelle(99, "x"); }).startsWith("EExceptionArticleInexistant"));
  // The journal is still the same after the two calls that raised, which shows that neither
  // reached a write.
  EXPECT_EQ(s.Stand.Journal, journal);

  // The picture emptied, the flag kept.
  const Boolean afficher = s.Lire(e).AfficherLeLogo;
  EXPECT_EQ(s.Appel([&] { s.Entetes->SupprimerLogo(e); }), "");
  EXPECT_TRUE(s.Lire(e).Logo.empty());
  EXPECT_EQ(s.Lire(e).AfficherLeLogo, afficher);
}

TEST(ServiceEntete, LigneEntiereEtSuppressions) {
  TStandEntetes s;
  const uint32_t e = s.Creer("A"), f = s.Creer("B"), g = s.Creer("C");
  TypeEntete modele = s.Lire(e);
  // A foreign Ident is put in the record to show that the rewriting does not take it over, while
  // the label does change.
  modele.Ident = 4242;
  modele.Libelle = QStringLiteral("A2");
  EXPECT_EQ(s.Appel([&] { s.Entetes->ModifierSurModele(e, modele); }), "");
  EXPECT_EQ(s.Lire(e).Libelle, "A2");
  EXPECT_NE(s.Lire(e).Ident, 4242u);

  uint32_t copie = 0;
  modele.Libelle = QStringLiteral("Copie");
  EXPECT_EQ(s.Appel([&] { s.Entetes->CreerSurModele(modele, copie); }), "");
  EXPECT_EQ(s.Lire(copie).Libelle, "Copie");

  // From here e is the main letterhead. Both forms of deletion are tried because each makes its
  // own check.
  s.B.XiEntete()->SetNumeroEntetePrincipal(e);
  EXPECT_EQ(s.Appel([&] { s.Entetes->Supprimer(e); }), "TResultatBaseArticleParDefaut");
  EXPECT_EQ(s.Appel([&] { s.Entetes->_Supprimer(e); }), "TResultatBaseArticleParDefaut");
  const TCardinalDynArray deux{f, g};
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] { r = s.Entetes->SupprimerTableau(deux, OOT::OOT_AnnulerSiErreur); }), "");
  // Both rows were deleted without an error, and the result is then null.
  EXPECT_FALSE(r);
  EXPECT_FALSE(s.B.XiEntete()->ArticleExiste(f));
  // An ordinary letterhead goes through the form that opens its own transaction, while e, refused
  // twice above, must still exist.
  EXPECT_EQ(s.Appel([&] { s.Entetes->_Supprimer(copie); }), "");
  EXPECT_TRUE(s.B.XiEntete()->ArticleExiste(e));
}

}  // namespace service_entete_test
}  // namespace ks
