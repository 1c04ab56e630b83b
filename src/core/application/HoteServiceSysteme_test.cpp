#include "core/application/HoteServiceSysteme.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/application/LigneDeCommande.h"
#include "core/testing/GestionnaireServicesEssai.h"

namespace ks {
namespace {

using TGestionnaireEssai = test::TGestionnaireServicesEssai;

struct TLigneEssai {
  QStringList Parametres;
  explicit TLigneEssai(QStringList AParametres) : Parametres(std::move(AParametres)) {
    TLigneDeCommande::DefinirParametres(&Parametres);
    TSingletonServiceNTQuarn::Reinitialiser();
  }
  ~TLigneEssai() {
    TSingletonServiceNTQuarn::Reinitialiser();
    TLigneDeCommande::DefinirParametres(nullptr);
  }
};

TEST(HoteServiceSysteme, LeCommutateurSvcQuelleQueSoitSaForme) {
  for (const char* p : {"-svc", "/svc", "-SVC", "/Svc"}) {
    TLigneEssai ligne({QStringLiteral("KsServeur"), QStringLiteral("-Serveur"), QStringLiteral("P"), QString::fromUtf8(p)});
    EXPECT_TRUE(TSingletonServiceNTQuarn::CommutateurSvc()) << p;
    EXPECT_TRUE(TSingletonServiceNTQuarn::EstLance()) << p;
  }
  for (const char* p : {"svc", "-svcx", "--svc"}) {
    TLigneEssai ligne({QStringLiteral("KsServeur"), QString::fromUtf8(p)});
    EXPECT_FALSE(TSingletonServiceNTQuarn::CommutateurSvc()) << p;
  }
  // After "--" the parameters are someone else's.
  TLigneEssai ligne({QStringLiteral("KsServeur"), QStringLiteral("--"), QStringLiteral("-svc")});
  EXPECT_FALSE(TSingletonServiceNTQuarn::CommutateurSvc());
}

// A service's reports, each once and in the protocol's order; the stop's
// estimate in microseconds; the reason's status and exit code.
TEST(HoteServiceSysteme, LesRapportsAuGestionnaire) {
  for (const bool abstrait : {false, true}) {
    SCOPED_TRACE(abstrait);
    TGestionnaireEssai gestionnaire(abstrait);
    ASSERT_TRUE(gestionnaire.Lie);
    TLigneEssai ligne({QStringLiteral("KsServeur"), QStringLiteral("-svc")});
    TSingletonServiceNTQuarn::Demarrer(30000);
    EXPECT_EQ(TSingletonServiceNTQuarn::Etat(), TypeEtatHoteService::DemarrageEnCours);
    TSingletonServiceNTQuarn::SignalerStatut(QStringLiteral("En recherche\ndu contrôleur"));
    TSingletonServiceNTQuarn::SetStatutDemarre();
    TSingletonServiceNTQuarn::SetStatutDemarre();
    TSingletonServiceNTQuarn::SetStatutArretEnCours();
    TSingletonServiceNTQuarn::SetStatutArretEnCours(5000);
    TSingletonServiceNTQuarn::SetStatutDemarre();
    TSingletonServiceNTQuarn::SignalerRaisonArret(TypeRaisonArretServiceNT::RA_MiseAJour);
    TSingletonServiceNTQuarn::SignalerFinApplicationAuServiceControlManager();
    TSingletonServiceNTQuarn::SignalerStatut(QStringLiteral("trop tard"));
    EXPECT_EQ(gestionnaire.Recus(),
              (QList<QByteArray>{QByteArray("STATUS=En recherche du contr\xc3\xb4leur"), "READY=1",
                                 "STOPPING=1\nEXTEND_TIMEOUT_USEC=30000000",
                                 QByteArray("STATUS=Arr\xc3\xaat du service pour une mise \xc3\xa0 jour")}));
    EXPECT_EQ(TSingletonServiceNTQuarn::StatutSortie(), 10);
  }
  // A plain process reports nothing and ends with 0 whatever the reason.
  TGestionnaireEssai gestionnaire;
  TLigneEssai ligne({QStringLiteral("KsServeur"), QStringLiteral("-Serveur"), QStringLiteral("P")});
  TSingletonServiceNTQuarn::Demarrer(30000);
  TSingletonServiceNTQuarn::SetStatutDemarre();
  TSingletonServiceNTQuarn::SignalerRaisonArret(TypeRaisonArretServiceNT::RA_TropInstancesLancees);
  TSingletonServiceNTQuarn::SetStatutArretEnCours();
  EXPECT_TRUE(gestionnaire.Recus().isEmpty());
  EXPECT_EQ(TSingletonServiceNTQuarn::StatutSortie(), 0);
  EXPECT_FALSE(NotifierGestionnaireServices("relatif", "READY=1"));
  EXPECT_FALSE(NotifierGestionnaireServices({}, "READY=1"));
}

TEST(HoteServiceSysteme, CodesDesRaisonsDArret) {
  struct Cas {
    TypeRaisonArretServiceNT Raison;
    uint32_t Specifique;
    int Statut;
  };
  for (const Cas& c : {Cas{TypeRaisonArretServiceNT::RA_NonSpecifiee, 0, 0}, Cas{TypeRaisonArretServiceNT::RA_MiseAJour, 1000, 10},
                       Cas{TypeRaisonArretServiceNT::RA_TropInstancesLancees, 1001, 11},
                       Cas{TypeRaisonArretServiceNT::RA_ServeurMemeContexteExecution, 1002, 12},
                       Cas{TypeRaisonArretServiceNT::RA_FichierControleIncorrect, 1003, 13}}) {
    EXPECT_EQ(CodeSpecifiqueRaisonArret(c.Raison), c.Specifique);
    EXPECT_EQ(StatutSortieRaisonArret(c.Raison), c.Statut);
    EXPECT_FALSE(TexteRaisonArret(c.Raison).isEmpty());
  }
}

}  // namespace
}  // namespace ks
