#include "services/taches/TachesCloture.h"

#include <gtest/gtest.h>

#include "core/application/Minuteries.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/RefusEssai.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "model/interfaces/ServiceKS_ParametresTemps.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/ParametresKSEssai.h"
#include "model/testing/ServiceKS_ParametresTemps_Refus.h"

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

}  // namespace
}  // namespace ks
