#include "services/taches/TachesCloture.h"

#include <gtest/gtest.h>

#include "core/application/Minuteries.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/RefusEssai.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_ParametresTemps.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/ParametresKSEssai.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ServiceKS_ParametresTemps_Refus.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace {

class THorlogeCloture : public test::THorlogeTest {
 public:
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

// Counts the closings; raises while Lever is set.
class TServiceTempsEssai : public TObjetInterfacable, public TRefusEssai<IServiceParametresTemps> {
  KS_CLASSE(TServiceTempsEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceParametresTemps)
 public:
  TServiceTempsEssai() : TObjetInterfacable(true) {}
  int Clotures = 0;
  bool Lever = false;
  void CloturerLesSemainesEcoulees() override {
    ++Clotures;
    if (Lever) throw Exception(QStringLiteral("Semaine verrouillée"));
  }
};

// The base's real time parameters (first date Monday 4 September 2023; today
// Thursday 14 March 2024, week 28), the service in its proxy list, a
// persisted base whose events the task hears.
struct TachesClotureTest : ::testing::Test {
  test::CoteParametresKS Cote;
  essai::TStandNetBaseKS Stand;
  TListeProxiesServicesInvocables Liste;
  Ptr<TServiceTempsEssai> Service = Nouveau<TServiceTempsEssai>();
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  THorlogeCloture Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Detenu<TTacheClotureAutomatique> Tache;

  TachesClotureTest() {
    DefinirHorloge(&Horloge);
    Horloge.FMaintenant = QDateTime(QDate(2024, 3, 14), QTime(8, 30));
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceParametresTemps::IID);
    proxy->SetImplementation(static_cast<IServiceParametresTemps*>(Service.get()));
    Liste.AjouterProxy(proxy.get());
    Cote.base->SetListeProxies(&Liste);
    Temps().SetPremiereDate(EncodeDate(2023, 9, 4));
    Tache = NouveauDetenu<TTacheClotureAutomatique>(Cote.base.get(), Stand.NetBase.get());
  }
  ~TachesClotureTest() override {
    Tache.reset();
    Cote.base->SetListeProxies(nullptr);
    Liste.Vider();
    DefinirHorloge(nullptr);
  }
  IParametresTempsRW& Temps() { return *dynamic_cast<IParametresTempsRW*>(Cote.base->Parametres(TypeParametresKS::pkTemps)); }
  void BaseLue() {
    InvocateurEvenementNetBase(Stand.NetBase->Gestionnaire())
        .Invoquer(Stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);
  }
};

// The base read with the closing on: the elapsed weeks closed at once, then
// on the first day of every week.
TEST_F(TachesClotureTest, ClotureALaLectureDeLaBasePuisChaqueSemaine) {
  Temps().SetClotureAutomatique(true);
  const int apresReglage = Service->Clotures;  // switching it on closes at once
  EXPECT_EQ(apresReglage, 1);
  BaseLue();
  EXPECT_EQ(Service->Clotures, 2);
  ASSERT_TRUE(Tache->GetActif());
  EXPECT_NEAR(Tache->GetDateDebut(), EncodeDate(2024, 3, 18), 1e-9);  // Monday of week 29
  TypeDuree periode;
  Tache->GetPeriode(periode);
  EXPECT_DOUBLE_EQ(periode.FValeur, 7.0);
  Minuteries.Avancer(uint32_t((3 * 24 + 15) * 3600000u + 30 * 60000u - 1000));  // Sunday 23:59:59
  EXPECT_EQ(Service->Clotures, 2);
  Minuteries.Avancer(61000 + 1000);
  EXPECT_EQ(Service->Clotures, 3);
  Minuteries.Avancer(7u * 24 * 3600000);
  EXPECT_EQ(Service->Clotures, 4);
}

// Off: inactive without a closing; on again: closed at once. A failing
// closing is journalled and the task goes on.
TEST_F(TachesClotureTest, InterrupteurEtEchecDeLaCloture) {
  Temps().SetClotureAutomatique(true);
  Temps().SetClotureAutomatique(false);
  EXPECT_FALSE(Tache->GetActif());
  EXPECT_EQ(Service->Clotures, 1);
  BaseLue();
  EXPECT_EQ(Service->Clotures, 1) << "off: nothing at the reading either";
  Minuteries.Avancer(8u * 24 * 3600000);
  EXPECT_EQ(Service->Clotures, 1);

  Service->Lever = true;
  Temps().SetClotureAutomatique(true);
  EXPECT_EQ(Service->Clotures, 2);
  EXPECT_TRUE(Tache->GetActif());
  EXPECT_EQ(Journaux->Evenements,
            QStringList{QStringLiteral("Base | Anomalie | Echec de la clôture automatique des semaines écoulées | "
                                       "Semaine verrouillée")});
}

// The daily closing of grading periods on the real periods' service of a
// base's proxy list, run by the task's own timer: a class's period that ended
// yesterday closes when the base has been read; one ending today closes at
// the next midnight; a reopened one stays open.
struct TachesCloturePeriodesTest : ::testing::Test {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  THorlogeCloture Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Detenu<TTacheClotureAutomatiquePeriodeNotation> Tache;
  uint32_t Hier = 0, Aujourdhui = 0, Rouverte = 0;

  TachesCloturePeriodesTest() {
    Horloge.FMaintenant = QDateTime(QDate(2024, 3, 14), QTime(8, 30));
    DefinirHorloge(&Horloge);
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = "C1";
    const uint32_t classe = B.XiRessource()->CreerArticle(r);
    const double jour = EncodeDate(2024, 3, 14);
    Hier = Rangee(classe, "Hier", jour - 1, true);
    Aujourdhui = Rangee(classe, "Aujourdhui", jour + 0.5, true);
    Rouverte = Rangee(classe, "Rouverte", jour - 3, false);
    Tache = NouveauDetenu<TTacheClotureAutomatiquePeriodeNotation>(Stand.NetBase.get(), Stand.Base.Base.get());
  }
  ~TachesCloturePeriodesTest() override {
    Tache.reset();
    DefinirHorloge(&Stand.Base.Horloge);
  }
  uint32_t Rangee(uint32_t AClasse, const char* APeriode, double AFin, bool AArmee) {
    const uint32_t q = test::TBaseKSTest::CreerDepuisDefauts(B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = APeriode;
      p.DateDebut = 45000;
      p.DateFin = AFin;
    });
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePeriodeNotation(),
                                                 [&](TypeRelationRessourcePeriodeNotation& l) {
                                                   l.NumeroRessource = AClasse;
                                                   l.NumeroPeriodeNotation = q;
                                                   l.EstClotureAuto = AArmee;
                                                 });
  }
  bool Close(uint32_t ARangee) { return bool(B.XiRelationRessourcePeriodeNotation()->Lire(ARangee).EstCloture); }
};

TEST_F(TachesCloturePeriodesTest, ClotureALaLectureDeLaBasePuisChaqueJourAMinuit) {
  EXPECT_FALSE(Tache->GetActif());
  Minuteries.Avancer(2u * 24 * 3600000);
  EXPECT_FALSE(Close(Hier)) << "nothing before the base is read";

  InvocateurEvenementNetBase(Stand.NetBase->Gestionnaire())
      .Invoquer(Stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);
  EXPECT_TRUE(Close(Hier));
  EXPECT_TRUE(Close(Aujourdhui)) << "read two days later";
  EXPECT_FALSE(Close(Rouverte));
  ASSERT_TRUE(Tache->GetActif());
  // Now is 16 March 8:30 (the timers advanced): the next run at midnight, then daily.
  EXPECT_NEAR(Tache->GetDateDebut(), EncodeDate(2024, 3, 17), 1e-9);
  TypeDuree periode;
  Tache->GetPeriode(periode);
  EXPECT_DOUBLE_EQ(periode.FValeur, 1.0);
}

TEST_F(TachesCloturePeriodesTest, LaPeriodeDuJourSeClotADemainMinuit) {
  InvocateurEvenementNetBase(Stand.NetBase->Gestionnaire())
      .Invoquer(Stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);
  EXPECT_FALSE(Close(Aujourdhui));
  Minuteries.Avancer(uint32_t((15 * 3600 + 29 * 60) * 1000u));  // 14 March 23:59
  EXPECT_FALSE(Close(Aujourdhui));
  Minuteries.Avancer(3u * 60000);  // past midnight, the timers' margin included
  EXPECT_TRUE(Close(Aujourdhui));
  EXPECT_FALSE(Close(Rouverte));
}

}  // namespace
}  // namespace ks
