// The grading modules' service, with the real grading services' service
// beside it: the creation for a class or its TD, the order within a class,
// the ECTS values and thresholds, the periods and their roundings, and the
// deletion of a module with its services (or nothing, when one of them
// cannot go).
#include "services/grading/ServiceModuleNotation.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "services/testing/StandNotationEssai.h"

namespace ks {
namespace service_module_notation_test {
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;

struct TStandModules : test::TStandNotationEssai {
  Ptr<IServiceModuleNotation> Service = Stand.Local<IServiceModuleNotation>();
  IServiceModuleNotation& S() { return *Service; }

  uint32_t Creer(const QString& ALibelle, uint32_t ARessource) {
    uint32_t cree = 0;
    Stand.AppelDistant([&] { S().Creer(ALibelle, ARessource, cree); });
    return cree;
  }
  // The labels of the class's modules in their order, "label@position".
  QString Ordre(uint32_t AClasse) {
    std::vector<TypeModuleNotation> modules;
    for (const uint32_t m : B.XiModuleNotation()->IdentsParRessource(AClasse))
      modules.push_back(B.XiModuleNotation()->Lire(m));
    std::sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) { return a.Ordre < b.Ordre; });
    QStringList l;
    for (const TypeModuleNotation& m : modules) l << QStringLiteral("%1@%2").arg(m.Libelle).arg(m.Ordre);
    return l.join(' ');
  }
  TCardinalDynArray Periodes(uint32_t AModule) {
    TCardinalDynArray p = B.XiRelationPeriodeNotationModuleNotation()->NumerosPeriodesDuModule(AModule);
    std::sort(p.begin(), p.end());
    return p;
  }
};

TEST(ServiceModuleNotation, CreerPourUneClasseOuSonTD) {
  TStandModules t;
  const uint32_t a = t.Creer("A", t.C1);
  const uint32_t b = t.Creer("B", t.TD1);
  EXPECT_EQ(t.Ordre(t.C1), "A@0 B@1") << "the TD's module belongs to its class, placed last";
  EXPECT_EQ(t.B.XiModuleNotation()->NumeroRessource(b), t.C1);
  EXPECT_EQ(t.Periodes(a), (TCardinalDynArray{t.T1, t.T2})) << "the class's own periods";
  EXPECT_TRUE(t.Periodes(b).empty()) << "a TD holds no periods of its own";

  struct Cas {
    const char* Libelle;
    uint32_t Ressource;
    const char* Refus;
  };
  const Cas refus[] = {
      {"", t.C2, "TResultatBaseCreationImpossible"},
      {"P", t.Prof, "TResultatBaseModificationImpossible"},
      {"P", 0, "EExceptionArticleInexistant"},
      {"P", 9999, "EExceptionArticleInexistant"},
  };
  const auto avant = t.B.XiModuleNotation()->GetNumerosArticles();
  for (const Cas& c : refus) {
    SCOPED_TRACE(c.Libelle);
    SCOPED_TRACE(c.Ressource);
    uint32_t cree = 77;
    EXPECT_TRUE(t.Refus([&] { t.S().Creer(c.Libelle, c.Ressource, cree); }).startsWith(c.Refus));
    EXPECT_EQ(cree, 0u);
  }
  EXPECT_EQ(t.B.XiModuleNotation()->GetNumerosArticles(), avant) << "nothing written";
}

TEST(ServiceModuleNotation, ModifierOrdreGardeDesPositionsContigues) {
  struct Cas {
    const char* Module;
    uint32_t Position;
    const char* Attendu;
  };
  const Cas cas[] = {
      {"A", 2, "B@0 C@1 A@2 D@3"},  // down: those between move up one
      {"D", 1, "A@0 D@1 B@2 C@3"},  // up: those between move down one
      {"A", 3, "B@0 C@1 D@2 A@3"},
      {"D", 0, "D@0 A@1 B@2 C@3"},
      {"B", 1, "A@0 B@1 C@2 D@3"},  // its own place: nothing moves
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Module);
    SCOPED_TRACE(c.Position);
    TStandModules t;
    QMap<QString, uint32_t> modules;
    for (const char* l : {"A", "B", "C", "D"}) modules[l] = t.Creer(l, t.C1);
    t.Stand.AppelDistant([&] { t.S().ModifierOrdre(modules[c.Module], c.Position); });
    EXPECT_EQ(t.Ordre(t.C1), c.Attendu);
  }
  TStandModules t;
  const uint32_t a = t.Creer("A", t.C1);
  t.Creer("B", t.C1);
  EXPECT_EQ(t.Refus([&] { t.S().ModifierOrdre(a, 2); }), "TResultatBaseModificationImpossible")
      << "a position equal to the number of modules";
  EXPECT_EQ(t.Ordre(t.C1), "A@0 B@1");
}

TEST(ServiceModuleNotation, ValeursECTSEtCoefficientsHorsLimitesRefuses) {
  TStandModules t;
  const uint32_t m = t.Creer("A", t.C1);
  const TCardinalDynArray un{m};
  struct Cas {
    const char* Nom;
    std::function<Ptr<IResultat>()> Appel;
    bool Accepte;
  };
  const Cas cas[] = {
      {"500 points", [&] { return t.S().ModifierNombrePointECTS(un, 500, O::OOT_AnnulerSiErreur); }, true},
      {"501 points", [&] { return t.S().ModifierNombrePointECTS(un, 501, O::OOT_AnnulerSiErreur); }, false},
      {"-1 point", [&] { return t.S().ModifierNombrePointECTS(un, -1, O::OOT_AnnulerSiErreur); }, false},
      {"threshold 12.50", [&] { return t.S().ModifierMoyenneSeuilECTS(un, 0x0C32, O::OOT_AnnulerSiErreur); }, true},
      {"threshold no mark", [&] { return t.S().ModifierMoyenneSeuilECTS(un, 0xFFFE, O::OOT_AnnulerSiErreur); }, true},
      {"threshold absent", [&] { return t.S().ModifierMoyenneSeuilECTS(un, 0xFFFD, O::OOT_AnnulerSiErreur); }, false},
      {"threshold 12.100", [&] { return t.S().ModifierMoyenneSeuilECTS(un, 0x0C64, O::OOT_AnnulerSiErreur); }, false},
      {"coefficient 2.00", [&] { return t.S().ModifierCoefficient(un, 0x0200, O::OOT_AnnulerSiErreur); }, true},
      {"coefficient -1.00", [&] { return t.S().ModifierCoefficient(un, 0x8100, O::OOT_AnnulerSiErreur); }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const TypeModuleNotation avant = t.B.XiModuleNotation()->Lire(m);
    const QString refus = t.Refus([&] { c.Appel(); });
    EXPECT_EQ(refus, c.Accepte ? QString() : QStringLiteral("TResultatBaseModificationImpossible"));
    if (!c.Accepte) {
      const TypeModuleNotation apres = t.B.XiModuleNotation()->Lire(m);
      EXPECT_EQ(apres.NombrePointsECTS, avant.NombrePointsECTS);
      EXPECT_EQ(apres.MoyenneSeuilECTS, avant.MoyenneSeuilECTS);
      EXPECT_EQ(apres.Coefficient, avant.Coefficient);
    }
  }
  EXPECT_EQ(t.B.XiModuleNotation()->Lire(m).NombrePointsECTS, 500);
  EXPECT_EQ(t.B.XiModuleNotation()->Lire(m).MoyenneSeuilECTS, 0xFFFE);
  EXPECT_EQ(t.B.XiModuleNotation()->Lire(m).Coefficient, 0x0200);

  t.Connecter({Droit::GererServiceNotation});
  EXPECT_EQ(t.Refus([&] { t.S().ModifierCoefficient(un, 0x0300, O::OOT_ContinuerSiErreur); }),
            "TResultatBaseDroitsInsuffisants")
      << "the averages' right, asked before the loop";
}

TEST(ServiceModuleNotation, PeriodesEtArrondis) {
  TStandModules t;
  const uint32_t m = t.Creer("A", t.Vide);
  const TCardinalDynArray un{m};
  t.Stand.AppelDistant([&] { t.S().AjouterPeriodesNotation(un, TCardinalDynArray{t.T2, t.T1, t.T2}, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(t.Periodes(m), (TCardinalDynArray{t.T1, t.T2})) << "a period it has is not added twice";
  t.Stand.AppelDistant([&] {
    t.S().ModifierArrondiGeneralDePeriodeNotation(un, t.T1, TypeArrondiNote::PointSuperieur, O::OOT_AnnulerSiErreur);
  });
  const auto lien = [&](uint32_t p) {
    return t.B.XiRelationPeriodeNotationModuleNotation()->Lire(
        t.B.XiRelationPeriodeNotationModuleNotation()->NumeroParPeriodeEtModule(p, m));
  };
  EXPECT_EQ(lien(t.T1).ArrondiGeneral, TypeArrondiNote::PointSuperieur);
  EXPECT_EQ(lien(t.T1).ArrondiEleve, TypeArrondiNote::PasDArrondi);
  EXPECT_EQ(t.Refus([&] {
              t.S().ModifierArrondiEleveDePeriodeNotation(un, t.T1, TypeArrondiNote(7), O::OOT_AnnulerSiErreur);
            }),
            "ERangeError: Valeur hors limites");
  EXPECT_EQ(lien(t.T1).ArrondiEleve, TypeArrondiNote::PasDArrondi);

  t.Stand.AppelDistant([&] { t.S().EnleverPeriodesNotation(un, TCardinalDynArray{t.T1}, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(t.Periodes(m), TCardinalDynArray{t.T2});
  EXPECT_TRUE(t.Refus([&] { t.S().EnleverPeriodesNotation(un, TCardinalDynArray{t.T1}, O::OOT_AnnulerSiErreur); })
                  .endsWith("Article inexistant"))
      << "a period the module does not have";
  EXPECT_TRUE(t.Refus([&] {
                 t.S().ModifierArrondiEleveDePeriodeNotation(un, t.T1, TypeArrondiNote::PointSuperieur,
                                                             O::OOT_AnnulerSiErreur);
               }).endsWith("Article inexistant"));
}

TEST(ServiceModuleNotation, SupprimerPrendSesServicesOuRienDuTout) {
  TStandModules t;
  Ptr<IServiceServiceNotation> services = t.Stand.Local<IServiceServiceNotation>();
  const uint32_t autre = t.Creer("Autre", t.C1);
  uint32_t racine = 0, sous = 0;
  t.Stand.AppelDistant([&] { services->Creer(t.Maths, 0, TCardinalDynArray{t.C1}, TCardinalDynArray{t.Prof}, racine); });
  t.Stand.AppelDistant([&] { services->Creer(t.Maths, racine, TCardinalDynArray{t.C1}, {}, sous); });
  ASSERT_NE(sous, 0u);
  const TCardinalDynArray modulesDuService =
      t.B.XiRelationServiceNotationModuleNotation()->NumerosModulesDuService(racine);
  ASSERT_EQ(modulesDuService.size(), 1u);
  const uint32_t m = modulesDuService[0];
  EXPECT_EQ(t.Ordre(t.C1), "Autre@0 Maths@1");
  t.Stand.AppelDistant([&] { t.S().ModifierOrdre(m, 0); });

  // A root service with an assessment cannot go: the module stays whole, in its place.
  const uint32_t devoir = TBaseKSTest::CreerDepuisDefauts(t.B.XiDevoir(), [&](TypeDevoir& d) {
    d.NumeroServiceNotation = racine;
    d.NumeroGenreNotation = t.Ecrit;
  });
  EXPECT_EQ(t.Refus([&] { t.S().Supprimer(TCardinalDynArray{m}, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseSuppressionElementImpossible");
  EXPECT_EQ(t.Ordre(t.C1), "Maths@0 Autre@1");
  EXPECT_TRUE(t.B.XiServiceNotation()->ArticleExiste(racine));
  EXPECT_TRUE(t.B.XiServiceNotation()->ArticleExiste(sous));
  EXPECT_EQ(t.Periodes(m), (TCardinalDynArray{t.T1, t.T2}));

  t.B.XiDevoir()->SupprimerArticle(devoir);
  t.Stand.AppelDistant([&] { t.S().Supprimer(TCardinalDynArray{m}, O::OOT_AnnulerSiErreur); });
  EXPECT_FALSE(t.B.XiModuleNotation()->ArticleExiste(m));
  EXPECT_FALSE(t.B.XiServiceNotation()->ArticleExiste(racine));
  EXPECT_FALSE(t.B.XiServiceNotation()->ArticleExiste(sous)) << "the sub-service goes with its parent";
  EXPECT_TRUE(t.B.XiRelationPeriodeNotationModuleNotation()->NumerosModulesDePeriode(t.T1) ==
              TCardinalDynArray{autre});
  EXPECT_EQ(t.Ordre(t.C1), "Autre@0") << "the others close up";

  t.Connecter({Droit::ModifierCalculMoyenne});
  EXPECT_EQ(t.Refus([&] { t.S().Supprimer(TCardinalDynArray{autre}, O::OOT_ContinuerSiErreur); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(t.B.XiModuleNotation()->ArticleExiste(autre));
}

}  // namespace service_module_notation_test
}  // namespace ks
