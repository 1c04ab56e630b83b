#include "core/application/ServicesApplication.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/Core.h"

namespace ks {
namespace {

using TS = TServicesApplication;
constexpr auto Boucle = TypeDeclenchementServiceQuarn::dsqBouclePrincApp;
constexpr auto Idle = TypeDeclenchementServiceQuarn::dsqIdle;
constexpr auto EnPremier = TypePrioriteServiceQuarn::psqEnPremier;
constexpr auto Indifferent = TypePrioriteServiceQuarn::psqIndifferent;
constexpr auto EnDernier = TypePrioriteServiceQuarn::psqEnDernier;

// Writes its name in the journal at each step, then runs Action, if any.
class TServiceTest : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceTest, TServiceQuarnNonReentrant)
 public:
  TServiceTest(QString ANom, QStringList* AJournal, bool AReponse)
      : FNom(std::move(ANom)), FJournal(AJournal), Reponse(AReponse) {}
  bool Invoquer() override {
    *FJournal << FNom;
    if (Action) Action();
    return Reponse;
  }

  std::function<void()> Action;
  int* Detruits = nullptr;

 protected:
  void Destroy() override {
    if (Detruits) ++*Detruits;
    TServiceQuarnNonReentrant::Destroy();
  }

 private:
  QString FNom;
  QStringList* FJournal;

 public:
  bool Reponse;
};

class ServicesApplication : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const Ptr<IServiceQuarn>& service : FServices) TS::Enlever(service.get());
  }
  // A service kept by the test, taken out of the registry at the end.
  TServiceTest* Service(const QString& ANom, bool AReponse = true) {
    TServiceTest* service = Creer<TServiceTest>(ANom, &Journal, AReponse);
    FServices.emplace_back(service);
    return service;
  }

  QStringList Journal;

 private:
  std::vector<Ptr<IServiceQuarn>> FServices;
};

TEST_F(ServicesApplication, ReinscrireDeplaceLeServiceEnFinDeListeEtRepondFaux) {
  TServiceTest* a = Service("a");
  TServiceTest* b = Service("b");
  EXPECT_TRUE(TS::Ajouter(a, Boucle, Indifferent, true));
  EXPECT_TRUE(TS::Ajouter(b, Idle, Indifferent, true));
  EXPECT_FALSE(TS::Ajouter(a, Idle, Indifferent, true));

  EXPECT_TRUE(TS::Invoquer(Boucle));
  EXPECT_TRUE(Journal.isEmpty()) << "the service left its first list";
  TS::Invoquer(Idle);
  EXPECT_EQ(Journal, (QStringList{"b", "a"})) << "once in its new list, at its end";

  EXPECT_TRUE(TS::Enlever(a));
  EXPECT_FALSE(TS::Enlever(a));
}

TEST_F(ServicesApplication, LInscriptionActiveSurDemandeEtLeRetraitLaisseLEtatActif) {
  TServiceTest* service = Service("s");
  EXPECT_FALSE(service->GetServiceActif()) << "a new service is inactive";
  TS::Ajouter(service, Idle, Indifferent, false);
  TS::Invoquer(Idle);
  EXPECT_TRUE(Journal.isEmpty());

  TS::Ajouter(service, Idle, Indifferent, true);
  TS::Invoquer(Idle);
  EXPECT_EQ(Journal, QStringList{"s"});

  TS::Enlever(service);
  EXPECT_TRUE(service->GetServiceActif());
}

TEST_F(ServicesApplication, UnServiceInscritVitJusquASonRetrait) {
  int detruits = 0;
  TServiceTest* service = Creer<TServiceTest>(QStringLiteral("s"), &Journal, true);
  service->Detruits = &detruits;
  TS::Ajouter(service, Idle, Indifferent, true);
  TS::Invoquer(Idle);
  EXPECT_EQ(detruits, 0) << "only the registry holds it";
  EXPECT_TRUE(TS::Enlever(service));
  EXPECT_EQ(detruits, 1);
}

TEST_F(ServicesApplication, LesServicesInactifsOuDejaEnCoursSontSautesSansBaisserLeResultat) {
  struct Cas {
    const char* Nom;
    bool Actif;
    bool Dedans;
  } cas[] = {
      {"inactif", false, false},
      {"deja en cours", true, true},
      {"inactif et deja en cours", false, true},
  };
  for (const Cas& c : cas) {
    Journal.clear();
    TServiceTest* saute = Service("saute", false);
    TServiceTest* autre = Service("autre", true);
    TS::Ajouter(saute, Idle, EnPremier, true);
    TS::Ajouter(autre, Idle, EnPremier, true);
    saute->SetServiceActif(c.Actif);
    if (c.Dedans) {
      ASSERT_TRUE(saute->EntrerInvocation());
    }

    EXPECT_TRUE(TS::Invoquer(Idle)) << c.Nom;
    EXPECT_EQ(Journal, QStringList{"autre"}) << c.Nom;

    if (c.Dedans) saute->SortirInvocation();
    TS::Enlever(saute);
    TS::Enlever(autre);
  }
}

TEST_F(ServicesApplication, LeResultatEstVraiSeulementQuandChaqueServiceAppeleLEst) {
  struct Cas {
    const char* Nom;
    std::vector<bool> Reponses;
    bool Attendu;
  } cas[] = {
      {"aucun service", {}, true},
      {"tous finis", {true, true}, true},
      {"un pas fini au milieu", {true, false, true}, false},
      {"le premier pas fini", {false, true}, false},
  };
  for (const Cas& c : cas) {
    Journal.clear();
    std::vector<TServiceTest*> services;
    for (bool reponse : c.Reponses) {
      services.push_back(Service(QString::number(services.size()), reponse));
      TS::Ajouter(services.back(), Boucle, Indifferent, true);
    }
    EXPECT_EQ(TS::Invoquer(Boucle), c.Attendu) << c.Nom;
    EXPECT_EQ(Journal.size(), qsizetype(c.Reponses.size())) << c.Nom << ": every active service is called";
    for (TServiceTest* service : services) TS::Enlever(service);
  }
}

TEST_F(ServicesApplication, LesPrioritesValentPourToutLaPasseEtLOrdreDInscriptionDansChacune) {
  const struct {
    const char* Nom;
    TypeDeclenchementServiceQuarn Declenchement;
    TypePrioriteServiceQuarn Priorite;
  } inscriptions[] = {
      {"dernier1", Idle, EnDernier},     {"indifferent1", Idle, Indifferent},
      {"premier1", Idle, EnPremier},     {"autreDeclenchement", Boucle, EnPremier},
      {"indifferent2", Idle, Indifferent}, {"premier2", Idle, EnPremier},
      {"dernier2", Idle, EnDernier},
  };
  for (const auto& i : inscriptions) TS::Ajouter(Service(i.Nom), i.Declenchement, i.Priorite, true);

  EXPECT_TRUE(TS::Invoquer(Idle));
  EXPECT_EQ(Journal,
            (QStringList{"premier1", "premier2", "indifferent1", "indifferent2", "dernier1", "dernier2"}));
}

TEST_F(ServicesApplication, UneInscriptionOuUnRetraitPendantLaPasseSuitLaCopieDeChaquePriorite) {
  TServiceTest* a = Service("a");
  TServiceTest* enleve = Service("enleve");
  TServiceTest* memePriorite = Service("memePriorite");
  TServiceTest* prioriteSuivante = Service("prioriteSuivante");
  TS::Ajouter(a, Idle, Indifferent, true);
  TS::Ajouter(enleve, Idle, Indifferent, true);
  bool fait = false;
  a->Action = [&] {
    if (std::exchange(fait, true)) return;
    TS::Enlever(enleve);
    TS::Ajouter(memePriorite, Idle, Indifferent, true);
    TS::Ajouter(prioriteSuivante, Idle, EnDernier, true);
  };

  TS::Invoquer(Idle);
  EXPECT_EQ(Journal, (QStringList{"a", "enleve", "prioriteSuivante"}));
  Journal.clear();
  TS::Invoquer(Idle);
  EXPECT_EQ(Journal, (QStringList{"a", "memePriorite", "prioriteSuivante"}));
}

TEST_F(ServicesApplication, UnePasseImbriqueeSauteLeServiceEnCoursEtAppelleLesAutres) {
  TServiceTest* pompe = Service("pompe");
  TServiceTest* autre = Service("autre", false);
  TS::Ajouter(pompe, Idle, EnPremier, true);
  TS::Ajouter(autre, Idle, Indifferent, true);
  bool resultatImbrique = true;
  // Its step pumps messages, as a modal dialog would.
  pompe->Action = [&] { resultatImbrique = TS::Invoquer(Idle); };

  EXPECT_FALSE(TS::Invoquer(Idle));
  EXPECT_EQ(Journal, (QStringList{"pompe", "autre", "autre"}));
  EXPECT_FALSE(resultatImbrique);
}

TEST_F(ServicesApplication, UneExceptionQuitteLaGardeArreteLaPasseEtSePropage) {
  TServiceTest* enErreur = Service("enErreur");
  TServiceTest* suivant = Service("suivant");
  TS::Ajouter(enErreur, Idle, EnPremier, true);
  TS::Ajouter(suivant, Idle, EnPremier, true);
  enErreur->Action = [] { throw std::runtime_error("étape en erreur"); };

  EXPECT_THROW(TS::Invoquer(Idle), std::runtime_error);
  EXPECT_EQ(Journal, QStringList{"enErreur"});

  EXPECT_TRUE(enErreur->EntrerInvocation()) << "the guard was left";
  enErreur->SortirInvocation();
}

TEST_F(ServicesApplication, ApresArreterRienNeTourneJusquALaReactivation) {
  TServiceTest* a = Service("a", false);
  TServiceTest* b = Service("b", false);
  TS::Ajouter(a, Boucle, EnPremier, true);
  TS::Ajouter(b, Idle, EnDernier, true);

  TS::Arreter();
  EXPECT_FALSE(a->GetServiceActif());
  EXPECT_TRUE(TS::Invoquer(Boucle));
  EXPECT_TRUE(TS::Invoquer(Idle));
  EXPECT_TRUE(Journal.isEmpty());

  b->SetServiceActif(true);
  EXPECT_FALSE(TS::Invoquer(Idle));
  EXPECT_EQ(Journal, QStringList{"b"}) << "services stay registered";
}

TEST(ServicesApplicationSansInscription, EnleverAvantToutAjoutRepondFauxEtNeCreeRien) {
  // Only a fresh process has no lists: end the core first, start it again after.
  FinaliserCore();
  ASSERT_EQ(TClasseFinalisable::NombreEnregistres(), 0);
  TServiceTest* service = Creer<TServiceTest>(QStringLiteral("s"), nullptr, true);
  const Ptr<IServiceQuarn> garde(service);
  EXPECT_FALSE(TS::Enlever(service));
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 0) << "nothing made, nothing to finalise";
  InitialiserCore();
}

}  // namespace
}  // namespace ks
