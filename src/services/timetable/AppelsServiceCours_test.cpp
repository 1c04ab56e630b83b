// The course service's calls of the imports and entries: a refused call
// answers false or the course given, and never raises; a creation makes its
// row current with the arguments its form stands for; a replacement without
// courses makes no call; a bulk change answers the course the service gives.
#include "placement/cours/AppelsServiceCours.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/testing/RefusEssai.h"
#include "database/xi/XiCourant.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Cours_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace appels_service_cours_test {
using test::Semaines;

// The course service of these tests: a few calls answered, written down;
// every other one refused. Refuser: the answered ones raise too.
class TServiceCoursAppelsEssai : public TObjetInterfacable, public TRefusEssai<IServiceCours> {
  KS_CLASSE(TServiceCoursAppelsEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCours)
 public:
  explicit TServiceCoursAppelsEssai(TBaseXiKS& ABase) : TObjetInterfacable(true), FBase(ABase) {}
  void Creer(uint32_t ANumeroMatiere, int32_t ADuree, std::span<const uint32_t> AListeRessource,
             const TDomaineDynArray& AListeDomaine, bool AEstVariable, const TypeDomaine& ADomaineCours,
             const TypeDomaine& ADomainePotentiel, int32_t ANombreSemaine, bool AEstMobile, bool AEstCumulable,
             const TypeOptionsOrdreCours&, uint32_t& ANumeroCree) override {
    // This check comes before the line is written, so a refused call leaves no trace in Appels;
    // the other answered methods keep the same order, and the last count of the refusal test
    // relies on it.
    Refus();
    // The text keeps counts, not contents: two resources with their two week sets, on weeks 1 to 3
    // for both domains, read "r2 d2" and "3/3". Booleans come out as 0 or 1.
    Appels << QStringLiteral("Creer %1 %2 r%3 d%4 %5 %6/%7 n%8 m%9 c%10")
                  .arg(ANumeroMatiere)
                  .arg(ADuree)
                  .arg(AListeRessource.size())
                  .arg(AListeDomaine.size())
                  .arg(AEstVariable)
                  .arg(ADomaineCours.NombreSemaines())
                  .arg(ADomainePotentiel.NombreSemaines())
                  .arg(ANombreSemaine)
                  .arg(AEstMobile)
                  .arg(AEstCumulable);
    // A real row is created in the base, since the caller has to make the number it gets back the
    // current row. Only the subject and the duration are filled in; the rest keeps its defaults.
    ANumeroCree = test::TBaseKSTest::CreerDepuisDefauts(FBase.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = ANumeroMatiere;
      c.Duree = ADuree;
    });
  }
  Ptr<IResultat> ModifierPonderationAvantApportTableau(std::span<const uint32_t> ATableauCours, uint32_t,
                                                       const TypeDomaine&, TCardinalDynArray& ADest,
                                                       TypeOptionOperationTableau AOption) override {
    Refus();
    Appels << QStringLiteral("Ponderation %1 o%2").arg(ATableauCours.size()).arg(int(AOption));
    // The answer differs from the number given, so a test can tell the service's course (7 gives
    // 107) from the fallback to the course passed in (7). The list must hold at least one course.
    ADest = {ATableauCours[0] + 100};
    return {};
  }
  Ptr<IResultat> RemplacerRessourcesPourTableau(std::span<const uint32_t> ATableauCoursSource, TCardinalDynArray&,
                                                uint32_t, uint32_t, std::span<const uint32_t>, const TypeDomaine&,
                                                const TypeParametresDiagnostic&, TypeOptionOperationTableau) override {
    Refus();
    Appels << QStringLiteral("Remplacer %1").arg(ATableauCoursSource.size());
    return {};
  }
  void ModifierAppelOblig(uint32_t ANumeroCours, bool AAppelOblig) override {
    Refus();
    Appels << QStringLiteral("AppelOblig %1 %2").arg(ANumeroCours).arg(AAppelOblig);
  }
  QStringList Appels;
  bool Refuser = false;

 private:
  void Refus() const {
    if (Refuser) throw Exception(QStringLiteral("refus"));
  }
  // Held by reference: the base must outlive this service.
  TBaseXiKS& FBase;
};

// Member order matters: the base reference needs the stand, and the service and the subject are
// both built on that reference. Destruction runs the other way, so the stand's base goes last.
struct TStandAppels {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<TServiceCoursAppelsEssai> Service = Nouveau<TServiceCoursAppelsEssai>(B);
  uint32_t Matiere = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "M"; });
  // The functions under test are given only the base, so the fake has to be installed before the
  // first of them is called.
  TStandAppels() { essai::InstallerServiceEssai<IServiceCours>(*Stand.Proxies, Service.get()); }
};

TEST(AppelsServiceCours, LesCreationsRendentLeCoursCourant) {
  TStandAppels s;
  // A negative number closes a range: {1, -3} is weeks 1 to 3. Resources 5 and 6 have no rows
  // here; the fake only counts them.
  const TypeRessourceEtDomaine ressources[] = {{5, Semaines({1, -3})}, {6, Semaines({2})}};
  uint32_t fixe = 0, mobile = 0;
  ASSERT_TRUE(CreerCoursFixe(s.B, s.Matiere, 4, ressources, true, Semaines({1, -3}), fixe));
  EXPECT_NE(fixe, 0u);
  EXPECT_EQ(s.B.XiCours()->GestionCourant()->NumeroArticleCourant(), fixe);
  ASSERT_TRUE(CreerCoursMobile(s.B, s.Matiere, 2, ressources, false, Semaines({1, -10}), 4, true, mobile));
  EXPECT_EQ(s.B.XiCours()->GestionCourant()->NumeroArticleCourant(), mobile);
  // A fixed course gives the same weeks as both domains and their number as its week count (3/3,
  // n3). A mobile one has an empty course domain, ten potential weeks and the count asked for
  // (0/10, n4).
  EXPECT_EQ(s.Service->Appels, (QStringList{QStringLiteral("Creer %1 4 r2 d2 1 3/3 n3 m0 c0").arg(s.Matiere),
                                            QStringLiteral("Creer %1 2 r2 d2 0 0/10 n4 m1 c1").arg(s.Matiere)}));
}

TEST(AppelsServiceCours, LesAppelsRefusesNeLeventRien) {
  TStandAppels s;
  EXPECT_EQ(ModifierPonderationAvantApportCours(s.B, 7, 1, Semaines({1})), 107u);
  EXPECT_TRUE(ModifierAppelObligCours(s.B, 7, true));
  // Starts with a value in it, so that finding it empty afterwards proves the call cleared it.
  TCardinalDynArray dest{9};
  // No course: no call, nothing to fail.
  EXPECT_TRUE(RemplacerRessourcesCours(s.B, {}, dest, 1, 2, {}, Semaines({1}), TypeParametresDiagnostic{}));
  EXPECT_TRUE(dest.empty());
  EXPECT_EQ(s.Service->Appels, (QStringList{"Ponderation 1 o1", "AppelOblig 7 1"}));
  s.Service->Refuser = true;
  const uint32_t un[] = {7};
  // Values other than zero, so that the zeros expected below can only come from the refused calls
  // resetting their outputs.
  uint32_t cree = 5, dans = 1, hors = 1;
  EXPECT_FALSE(CreerCoursFixe(s.B, s.Matiere, 4, {}, true, Semaines({1}), cree));
  EXPECT_EQ(cree, 0u);
  EXPECT_EQ(ModifierPonderationAvantApportCours(s.B, 7, 1, Semaines({1})), 7u);
  EXPECT_EQ(ModifierSiteCours(s.B, 7, 1, Semaines({1})), 7u);  // refused by the fake's base
  EXPECT_FALSE(ModifierAppelObligCours(s.B, 7, true));
  EXPECT_FALSE(RemplacerRessourcesCours(s.B, un, dest, 1, 2, {}, Semaines({1}), TypeParametresDiagnostic{}));
  // The fake does not override this call or those below, except the journal-free ones already
  // seen, so they are refused whatever Refuser says.
  EXPECT_FALSE(SupprimerCours(s.B, 7, Semaines({1}), true, false, 0));
  EXPECT_FALSE(FractionnerCours(s.B, 7, Semaines({1}), 1, dans, hors));
  EXPECT_EQ(dans, 0u);
  EXPECT_FALSE(CreerRelationCoursRessource(s.B, 7, 5, Semaines({1}), cree));
  EXPECT_FALSE(SupprimerRelationCoursRessource(s.B, 7, 5));
  EXPECT_FALSE(AffecterCursusCours(s.B, 7, 1, 1));
  EXPECT_FALSE(ModifierEffectifCours(s.B, 7, 20));
  EXPECT_FALSE(ModifierProtectionCours(s.B, 7, TypeProtectionAcces::AccesProtege, 1));
  // Still the two lines written before Refuser was set.
  EXPECT_EQ(s.Service->Appels.size(), 2);
}

}  // namespace appels_service_cours_test
}  // namespace ks
