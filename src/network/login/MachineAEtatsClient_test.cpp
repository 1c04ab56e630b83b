#include "network/login/MachineAEtatsClient.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/ServicesApplication.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"

namespace ks {
namespace machine_etats_client_test {

// A machine of the client states with a gate on its transitions (as the
// client's orders in flight hold them) and states whose hooks can raise.
class TEtatQuiLeve : public TEtatConnexionClientQuarn {
  KS_CLASSE(TEtatQuiLeve, TEtatConnexionClientQuarn)
 public:
  using TEtatConnexionClientQuarn::TEtatConnexionClientQuarn;
  void SurArrivee(TEtatConnexionClient*) override { throw Exception(QStringLiteral("arrivée")); }
  void SurDepart(TEtatConnexionClient*) override { throw Exception(QStringLiteral("départ")); }
};

class TMachineEssai : public TMachineAEtatsClientQuarn {
  KS_CLASSE(TMachineEssai, TMachineAEtatsClientQuarn)
 public:
  using TMachineAEtatsClientQuarn::TMachineAEtatsClientQuarn;
  bool Bloquee = false;
  void CreerEtats() override {
    TMachineAEtatsClientQuarn::CreerEtats();
    AjouterEtat(std::make_unique<TEtatQuiLeve>(this));
  }
  bool PeutChangerEtat() override { return !Bloquee && TMachineAEtatsClientQuarn::PeutChangerEtat(); }
};

struct TStand {
  QTemporaryDir Dossier;
  TTraceSimple Trace{QStringLiteral("TraceMachineAEtatsEssai"), Dossier.path() + QStringLiteral("/m.traces"), false,
                     1, false};
  Ptr<TInformationsMachineAEtats> Infos = Nouveau<TInformationsMachineAEtats>();
  Ptr<TMachineEssai> Machine;
  TStand() {
    Trace.Activer(1);
    Machine = Nouveau<TMachineEssai>(Infos.get(), nullptr, &Trace);
  }
  ~TStand() { Machine->Free(); }
  // One idle pass of the application, as the main loop makes it.
  bool Passe() { return TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle); }
  QString Courant() { return Machine->EtatCourant() ? Machine->EtatCourant()->ClassName() : QString(); }
  QStringList Lignes() {
    QFile f(Trace.GetNomFichier());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST(MachineAEtatsClient, UneTransitionParPasseEtLesDemandesSansRepetition) {
  TStand s;
  EXPECT_THROW(s.Machine->Suspendre(), Exception);
  EXPECT_THROW(s.Machine->Reprendre(), Exception);
  EXPECT_TRUE(s.Passe());  // not started: nothing to do
  s.Machine->Demarrer(nullptr);
  try {
    s.Machine->Demarrer(nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Machine à états déjà en marche !!"));
  }
  EXPECT_EQ(s.Courant(), QString());
  EXPECT_FALSE(s.Passe());  // the start state entered
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatRechercheDeServeursSuspendue"));
  EXPECT_TRUE(s.Passe());

  s.Machine->PasserConnecte();
  s.Machine->PasserConnecte();
  s.Machine->PasserDeconnecte();
  EXPECT_EQ(s.Machine->Pile(), (QStringList{QStringLiteral("TEtatConnecte"), QStringLiteral("TEtatDeconnecte")}));
  s.Machine->Bloquee = true;  // an order waits for its answer
  EXPECT_TRUE(s.Passe());
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatRechercheDeServeursSuspendue"));
  s.Machine->Bloquee = false;
  s.Machine->Suspendre();
  EXPECT_TRUE(s.Passe());
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatRechercheDeServeursSuspendue"));
  s.Machine->Reprendre();
  EXPECT_FALSE(s.Passe());
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatConnecte"));
  EXPECT_FALSE(s.Passe());
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatDeconnecte"));
  EXPECT_TRUE(s.Passe());

  const QStringList lignes = s.Lignes();
  const QStringList attendues{
      QStringLiteral("Traces des changements d'état :"),
      QStringLiteral("Ajout d'un nouvel état (TEtatRechercheDeServeursSuspendue). Pile : "
                     "[TEtatRechercheDeServeursSuspendue]"),
      QStringLiteral("Démarrage de la machine à états sur l'état \"TEtatRechercheDeServeursSuspendue\""),
      QStringLiteral("Transition de l'état \"\" à l'état \"TEtatRechercheDeServeursSuspendue\""),
      QStringLiteral("Ajout d'un nouvel état (TEtatConnecte). Pile : [TEtatConnecte]"),
      QStringLiteral("Ajout d'un nouvel état (TEtatDeconnecte). Pile : [TEtatConnecte, TEtatDeconnecte]"),
      QStringLiteral("Transition de l'état \"TEtatRechercheDeServeursSuspendue\" à l'état \"TEtatConnecte\""),
      QStringLiteral("Transition de l'état \"TEtatConnecte\" à l'état \"TEtatDeconnecte\""),
  };
  EXPECT_EQ(lignes, attendues);
}

TEST(MachineAEtatsClient, LesActionsSuiventCeQueLEtatPermet) {
  TStand s;
  s.Infos->SetAdresseServeur(QStringLiteral("127.0.0.1"));
  s.Machine->Demarrer(nullptr);
  s.Passe();
  // Connecting from the suspended search asks for the connecting state ...
  s.Machine->SeConnecter();
  EXPECT_EQ(s.Machine->Pile(), QStringList{QStringLiteral("TEtatEnCoursDeConnexion")});
  s.Passe();
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatEnCoursDeConnexion"));
  // ... where neither connecting again nor disconnecting does anything.
  s.Machine->SeConnecter();
  s.Machine->SeDeconnecter();
  s.Machine->SeLoguer(TypeStatutConnexion(0), 0);
  EXPECT_TRUE(s.Machine->Pile().isEmpty());
  EXPECT_FALSE(s.Machine->EstBaseChargee());
  s.Machine->PasserBaseChargee();
  s.Passe();
  EXPECT_TRUE(s.Machine->EstBaseChargee());
  s.Machine->Arreter();
  EXPECT_FALSE(s.Machine->EstDemarree());
  EXPECT_TRUE(s.Passe());
}

TEST(MachineAEtatsClient, LesCrochetsQuiLeventNArretentPasLaTransition) {
  TStand s;
  s.Machine->Demarrer(nullptr);
  s.Passe();
  s.Machine->DemanderEtat(TEtatQuiLeve::Class());
  EXPECT_FALSE(s.Passe());
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatQuiLeve"));
  s.Machine->PasserDeconnecte();
  EXPECT_FALSE(s.Passe());
  EXPECT_EQ(s.Courant(), QStringLiteral("TEtatDeconnecte"));
  // A stop in a state whose departure raises stops all the same.
  s.Machine->DemanderEtat(TEtatQuiLeve::Class());
  s.Passe();
  s.Machine->Arreter();
  EXPECT_FALSE(s.Machine->EstDemarree());
}

TEST(MachineAEtatsClient, LesQuestionsDesEtats) {
  TStand s;
  s.Machine->Demarrer(nullptr);
  struct Cas {
    const TClass* Classe;
    bool Rechercher, Connecter, Deconnecter, Loguer, Deloguer, Activer;
  };
  const Cas cas[] = {
      {&TEtatEnRechercheDeServeurs::Class(), false, true, false, false, false, false},
      {&TEtatRechercheDeServeursSuspendue::Class(), true, true, false, false, false, false},
      {&TEtatEnCoursDeConnexion::Class(), false, false, false, false, false, false},
      {&TEtatConnecte::Class(), false, false, true, true, false, false},
      {&TEtatDeconnecte::Class(), true, true, false, false, false, false},
      {&TEtatLogue::Class(), false, false, false, false, true, false},
      {&TEtatDelogue::Class(), false, false, false, false, false, false},
      {&TEtatBaseChargee::Class(), false, false, false, false, true, true},
      {&TEtatActive::Class(), false, false, false, false, false, false},
      {&TEtatDesactive::Class(), false, false, false, false, false, false},
  };
  for (const Cas& c : cas) {
    auto* etat = static_cast<TEtatConnexionClientQuarn*>(s.Machine->Etat(*c.Classe));
    ASSERT_NE(etat, nullptr) << c.Classe->ClassName().toStdString();
    SCOPED_TRACE(c.Classe->ClassName().toStdString());
    EXPECT_EQ(etat->OnPeutRechercherServeurs(), c.Rechercher);
    EXPECT_EQ(etat->OnPeutSeConnecter(), c.Connecter);
    EXPECT_EQ(etat->OnPeutSeDeconnecter(), c.Deconnecter);
    EXPECT_EQ(etat->OnPeutSeLoguer(), c.Loguer);
    EXPECT_EQ(etat->OnPeutSeDeloguer(), c.Deloguer);
    EXPECT_EQ(etat->OnPeutActiver(), c.Activer);
    EXPECT_FALSE(etat->OnPeutDesactiver() || etat->OnPeutSuspendreRechercheServeurs() || etat->EstConnecte() ||
                 etat->EstDeconnecte() || etat->RechercheServeurEstSuspendue());
  }
}

// AttenteValide over a clock the test moves (minutes).
TEST(MachineAEtatsClient, AttenteValide) {
  double minutes = 0;
  auto infos = Nouveau<TInformationsMachineAEtats>([&minutes] { return TDateTime(minutes / (24.0 * 60.0)); });
  EXPECT_FALSE(infos->AttenteValide(false, 0, 0));  // not waiting
  struct Cas {
    double Rafraichi;  // minutes from the start to the last refresh (S2)
    double Maintenant; // minutes from the start to now
    bool F;
    double A, C;
    bool Attendu, EncoreEnAttente;
  };
  const Cas cas[] = {
      {0, 5, false, 0, 10, true, true},     // never refreshed: valid
      {0, 5, false, -1, -1, true, true},    // A and C below 0: no limit
      {0, 5, false, 4, 0, false, false},    // beyond the limit: the wait ends
      {0, 3, false, 4, 0, true, true},      // within it
      {2, 5, false, 0, 10, false, true},    // refreshed, S1 = 3 < C
      {2, 15, false, 0, 10, true, true},    // S1 = 13 beyond C
      {2, 5, false, 0, -1, true, true},     // C below 0
      {2, 3, true, 0, 0, false, true},      // F: S1 = 1 < S2 = 2
      {2, 5, true, 0, 0, true, true},       // F: S1 = 3 beyond S2
      {2, 3, true, 10, 100, false, true},   // F ignores C
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Rafraichi << " " << c.Maintenant << " " << c.F << " " << c.A << " " << c.C);
    minutes = 0;
    infos->SetEnAttente(true);
    minutes = c.Rafraichi;
    infos->RafraichirAttente();
    minutes = c.Maintenant;
    EXPECT_EQ(infos->AttenteValide(c.F, c.A, c.C), c.Attendu);
    EXPECT_EQ(infos->GetEnAttente(), c.EncoreEnAttente);
  }
  infos->SetEnAttente(false);
  minutes = 50;
  infos->RafraichirAttente();
  EXPECT_EQ(infos->DerniereAttente().Valeur, 2.0 / (24.0 * 60.0) * 1);  // unchanged outside a wait
  EXPECT_TRUE(infos->GetDrapeauFinal());
}

}  // namespace machine_etats_client_test
}  // namespace ks
