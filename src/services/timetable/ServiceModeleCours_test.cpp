// Course models: a new model's defaults, the protection and the access
// list (a user or group once, a group replacing its users, the limit by
// profile emptying the list), headings, and a refused deletion reported.
#include "services/timetable/ServiceModeleCours.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_modele_cours_test {
using G = TypeGenreAdministre;
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

struct TStandModeles {
  TStandServicesKS Stand;
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceModeleCours> Service = Stand.Local<IServiceModeleCours>();

  TStandModeles() {
    Stand.Journaliser(B.XiModeleCours(), QStringLiteral("modele"));
    Stand.Journaliser(B.XiProtectionModeleCours(), QStringLiteral("acces"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Modele(const QString& ANom) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Service->Creer(ANom, cree); }), "");
    return cree;
  }
  // The access list of AModele, as "G<n>" and "U<n>" (original numbers), sorted.
  QStringList Acces(uint32_t AModele) {
    QStringList liste;
    for (const uint32_t r : B.XiProtectionModeleCours()->IdentsParModeleCours(AModele)) {
      const TypeAdministre a = B.XiProtectionModeleCours()->Lire(r).Administre;
      liste << (a.Genre == G::Grp ? QStringLiteral("G%1").arg(B.XiCopieGroupeUtilisateur()->Lire(a.NumeroAdministre).NoOriginal)
                                  : QStringLiteral("U%1").arg(B.XiCopieUtilisateur()->Lire(a.NumeroAdministre).NoOriginal));
    }
    liste.sort();
    return liste;
  }
};

// A new model: two hours of the grid, the typology "Aucun", the default
// weighting twice, free access, nothing limited.
TEST(ServiceModeleCours, DefautsDUnNouveauModele) {
  TStandModeles s;
  const TypeModeleCours m = s.B.XiModeleCours()->Lire(s.Modele("Cours magistral"));
  EXPECT_EQ(m.Nom, "Cours magistral");
  EXPECT_EQ(m.Duree, 2 * s.B.ParametresTemps()->GetPlacesParHeure());
  EXPECT_EQ(s.B.XiTypologieCours()->Lire(m.NumeroTypologie).Nom, TXiTypologieCours::NomAucun());
  EXPECT_NE(m.NumeroPonderationAvantApport, 0u);
  EXPECT_EQ(m.NumeroPonderationAvantApport, m.NumeroPonderationApresApport);
  EXPECT_EQ(m.ProtectionCours, TypeProtectionAcces::AccesLibre);
  EXPECT_FALSE(bool(m.AccesLimiteUtilProfil));
  EXPECT_EQ(m.Effectif, 0u);
  uint32_t cree = 0;
  EXPECT_EQ(s.Appel([&] { s.Service->Creer("", cree); }), "TResultatBaseContexteIncorrect");
}

// Protection: a change sets the limit by profile too; the same again writes
// nothing. The limit switched on empties the list; switched off keeps it.
TEST(ServiceModeleCours, ProtectionEtLimiteParProfil) {
  TStandModeles s;
  const uint32_t m = s.Modele("M");
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierProtectionCours(m, TypeProtectionAcces::AccesProtege); }), "");
  EXPECT_TRUE(bool(s.B.XiModeleCours()->Lire(m).AccesLimiteUtilProfil));
  s.Stand.Journal.clear();
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierProtectionCours(m, TypeProtectionAcces::AccesProtege); }), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();

  ASSERT_EQ(s.Appel([&] { s.Service->ModifierAccesLimiteUtilProfil(m, false); }), "");
  const uint32_t u = s.Stand.CopieUtilisateur(5);
  ASSERT_EQ(s.Appel([&] { s.Service->AjouterAdministre(m, G::User, u); }), "");
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierAccesLimiteUtilProfil(m, true); }), "");
  EXPECT_TRUE(s.Acces(m).isEmpty());
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierAccesLimiteUtilProfil(m, false); }), "");
  EXPECT_TRUE(s.Acces(m).isEmpty());
}

// The access list: a group replaces its users, a duplicate (or a user whose
// group is there) is cancelled with nothing changed; removing an entry not
// there is refused.
TEST(ServiceModeleCours, ListeDAcces) {
  TStandModeles s;
  const uint32_t m = s.Modele("M");
  const uint32_t g1 = s.Stand.CopieGroupe(1), g2 = s.Stand.CopieGroupe(2);
  const uint32_t u1 = s.Stand.CopieUtilisateur(11, g1), u2 = s.Stand.CopieUtilisateur(12, g1),
                 u3 = s.Stand.CopieUtilisateur(13, g2);
  for (const uint32_t u : {u1, u2, u3}) ASSERT_EQ(s.Appel([&] { s.Service->AjouterAdministre(m, G::User, u); }), "");
  ASSERT_EQ(s.Appel([&] { s.Service->AjouterAdministre(m, G::Grp, g1); }), "");
  EXPECT_EQ(s.Acces(m), QStringList({"G1", "U13"}));

  struct Cas {
    const char* Quoi;
    G Genre;
    uint32_t Numero;
  };
  for (const Cas& c : {Cas{"the group again", G::Grp, g1}, Cas{"a user again", G::User, u3},
                       Cas{"a user of a listed group", G::User, u1}}) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    EXPECT_EQ(s.Appel([&] { s.Service->AjouterAdministre(m, c.Genre, c.Numero); }),
              "TResultatBaseAnnulationTraitementSansErreur");
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  EXPECT_EQ(s.Appel([&] { s.Service->EnleverAdministre(m, G::Grp, g2); }).left(27), "EExceptionArticleInexistant");
  ASSERT_EQ(s.Appel([&] { s.Service->EnleverAdministre(m, G::User, u3); }), "");
  EXPECT_EQ(s.Acces(m), QStringList({"G1"}));
}

// Headings: replaced whole (an empty list removes every one); a missing
// sub-family refuses the call with nothing changed.
TEST(ServiceModeleCours, Rubriques) {
  TStandModeles s;
  const uint32_t m = s.Modele("M"), n = s.Modele("N");
  const uint32_t famille = TBaseKSTest::CreerDepuisDefauts(s.B.XiFamille(), [](TypeFamille& f) { f.Nom = "F"; });
  std::vector<uint32_t> sousFamilles;
  for (const char* nom : {"a", "b"})
    sousFamilles.push_back(TBaseKSTest::CreerDepuisDefauts(s.B.XiSousFamille(), [&](TypeSousFamille& f) {
      f.NumeroFamille = famille;
      f.Nom = nom;
    }));
  TXiRelationModeleCoursFamille& rubriques = *s.B.XiRelationModeleCoursFamille();
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierRubriques(m, sousFamilles, O::OOT_AnnulerSiErreur); }), "");
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierRubriques(n, sousFamilles, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(rubriques.IdentsParModeleCours(m).size(), 2u);
  EXPECT_NE(s.Appel([&] { s.Service->ModifierRubriques(m, std::vector<uint32_t>{sousFamilles[0], 999}, O::OOT_ContinuerSiErreur); }),
            "");
  EXPECT_EQ(rubriques.IdentsParModeleCours(m).size(), 2u);
  ASSERT_EQ(s.Appel([&] { s.Service->EnleverRubriques(std::vector<uint32_t>{sousFamilles[0]}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(rubriques.IdentsParModeleCours(n).size(), 1u);
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierRubriques(m, std::vector<uint32_t>{}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_TRUE(rubriques.IdentsParModeleCours(m).empty());
}

// A model its headings still name is not deleted, and the caller is told
// (the bulk form lists it as failed); its access list stays too.
TEST(ServiceModeleCours, SuppressionRefuseeSignalee) {
  TStandModeles s;
  const uint32_t m = s.Modele("M"), libre = s.Modele("Libre");
  const uint32_t u = s.Stand.CopieUtilisateur(5);
  ASSERT_EQ(s.Appel([&] { s.Service->AjouterAdministre(m, G::User, u); }), "");
  const uint32_t famille = TBaseKSTest::CreerDepuisDefauts(s.B.XiFamille(), [](TypeFamille& f) { f.Nom = "F"; });
  const uint32_t sf = TBaseKSTest::CreerDepuisDefauts(s.B.XiSousFamille(), [&](TypeSousFamille& f) {
    f.NumeroFamille = famille;
    f.Nom = "a";
  });
  ASSERT_EQ(s.Appel([&] { s.Service->ModifierRubriques(m, std::vector<uint32_t>{sf}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_NE(s.Appel([&] { s.Service->Supprimer(m); }), "");
  EXPECT_TRUE(s.B.XiModeleCours()->ArticleExiste(m));
  EXPECT_EQ(s.Acces(m), QStringList({"U5"}));

  Ptr<IResultat> resultat;
  ASSERT_EQ(s.Appel([&] { resultat = s.Service->SupprimerTableau(std::vector<uint32_t>{libre, m}, O::OOT_ContinuerSiErreur); }),
            "");
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(resultat.get());
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NumerosEnErreur(), TCardinalDynArray{m});
  EXPECT_FALSE(s.B.XiModeleCours()->ArticleExiste(libre));
}

// Default unavailabilities and wishes are places of the week.
TEST(ServiceModeleCours, IndisposEtVoeuxDansLaSemaine) {
  TStandModeles s;
  const uint32_t m = s.Modele("M");
  const int32_t semaine = s.B.ParametresTemps()->GetNbPlacesSemaine();
  ASSERT_EQ(s.Appel([&] {
              s.Service->ModifierIndisposEtVoeux(m, std::vector<int32_t>{0, semaine - 1}, std::vector<int32_t>{3});
            }),
            "");
  EXPECT_EQ(s.B.XiModeleCours()->Lire(m).IndispoParDefaut, TIntegerDynArray({0, semaine - 1}));
  for (const int32_t hors : {-1, semaine}) {
    EXPECT_EQ(s.Appel([&] { s.Service->ModifierIndisposEtVoeux(m, std::vector<int32_t>{}, std::vector<int32_t>{hors}); }),
              "TResultatBaseContexteIncorrect");
    EXPECT_EQ(s.B.XiModeleCours()->Lire(m).VoeuParDefaut, TIntegerDynArray({3}));
  }
}

}  // namespace service_modele_cours_test
}  // namespace ks
