/*
 * Exercises the registry that calls services by trigger and priority, the services that work on
 * per-thread storages, and the holders that make a service on demand. Test services note their
 * steps in a journal or list, which is then compared with the expected order of calls. The
 * registry is shared by the whole process, so tests take out what they registered, mostly in
 * TearDown. Two tests end the core themselves and start it again, because the tests after them
 * need it running.
 */
#include "core/application/ServicesApplication.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/Core.h"
#include "core/application/StockageParThread.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/ApplicationTest.h"

namespace ks {
namespace {

using TS = TServicesApplication;
constexpr auto Boucle = TypeDeclenchementServiceQuarn::dsqBouclePrincApp;
constexpr auto Idle = TypeDeclenchementServiceQuarn::dsqIdle;
constexpr auto EnPremier = TypePrioriteServiceQuarn::psqEnPremier;
constexpr auto Indifferent = TypePrioriteServiceQuarn::psqIndifferent;
constexpr auto EnDernier = TypePrioriteServiceQuarn::psqEnDernier;

using TServiceTest = test::TServiceJournal;

// Gives a test named services and the journal they write to. Services go out of the registry in
// TearDown, before the members they point to are destroyed.
class ServicesApplication : public ::testing::Test {
 protected:
  void TearDown() override {
    // A test may already have taken a service out; Enlever then just answers false, so repeating
    // it here does no harm.
    for (const Ptr<IServiceQuarn>& service : FServices) TS::Enlever(service.get());
  }
  // A service kept by the test, taken out of the registry at the end.
  TServiceTest* Service(const QString& ANom, bool AReponse = true) {
    // AReponse is what the service's step answers. The reference kept in FServices makes the
    // returned raw pointer valid for the whole test, even after Enlever.
    Ptr<TServiceTest> service = Nouveau<TServiceTest>(ANom, &Journal, AReponse);
    FServices.emplace_back(service);
    return service.get();
  }

  // Declared before FServices, so it is destroyed after it: the services hold a pointer to it.
  QStringList Journal;

 private:
  std::vector<Ptr<IServiceQuarn>> FServices;
};

// Registering a service again moves it instead of adding a second entry. The false answer means
// that it was already known, not that the move failed.
TEST_F(ServicesApplication, ReinscrireDeplaceLeServiceEnFinDeListeEtRepondFaux) {
  TServiceTest* a = Service("a");
  TServiceTest* b = Service("b");
  EXPECT_TRUE(TS::Ajouter(a, Boucle, Indifferent, true));
  EXPECT_TRUE(TS::Ajouter(b, Idle, Indifferent, true));
  EXPECT_FALSE(TS::Ajouter(a, Idle, Indifferent, true));

  // With a moved to Idle, the Boucle trigger has nobody left to call, and a pass that calls nobody
  // answers true.
  EXPECT_TRUE(TS::Invoquer(Boucle));
  EXPECT_TRUE(Journal.isEmpty()) << "the service left its first list";
  TS::Invoquer(Idle);
  // Had the service kept its first place or an entry in each list, the journal would show a first,
  // or a called by the Boucle pass.
  EXPECT_EQ(Journal, (QStringList{"b", "a"})) << "once in its new list, at its end";

  EXPECT_TRUE(TS::Enlever(a));
  // A second removal finds nothing and says so.
  EXPECT_FALSE(TS::Enlever(a));
}

// The last argument of Ajouter decides whether registration activates the service. Removal leaves
// that state alone, so a service taken out while active is still active.
TEST_F(ServicesApplication, LInscriptionActiveSurDemandeEtLeRetraitLaisseLEtatActif) {
  TServiceTest* service = Service("s");
  EXPECT_FALSE(service->GetServiceActif()) << "a new service is inactive";
  TS::Ajouter(service, Idle, Indifferent, false);
  TS::Invoquer(Idle);
  EXPECT_TRUE(Journal.isEmpty());

  // Registering again with true is enough to wake a service that was registered inactive.
  TS::Ajouter(service, Idle, Indifferent, true);
  TS::Invoquer(Idle);
  EXPECT_EQ(Journal, QStringList{"s"});

  TS::Enlever(service);
  EXPECT_TRUE(service->GetServiceActif());
}

// The registry holds a counted reference, so a registered service outlives the code that made it.
TEST_F(ServicesApplication, UnServiceInscritVitJusquASonRetrait) {
  int detruits = 0;
  TServiceTest* service = nullptr;
  {
    // The only reference of the test ends with this block; from then on the raw pointer is valid
    // just because the registry holds the service.
    Ptr<TServiceTest> tenu = Nouveau<TServiceTest>(QStringLiteral("s"), &Journal, true);
    service = tenu.get();
    service->Detruits = &detruits;
    TS::Ajouter(service, Idle, Indifferent, true);
  }
  TS::Invoquer(Idle);
  EXPECT_EQ(detruits, 0) << "only the registry holds it";
  // Drops the last reference, so service must not be used after this line.
  EXPECT_TRUE(TS::Enlever(service));
  EXPECT_EQ(detruits, 1);
}

// A skipped service has no say in the result of the pass. The skipped one would answer false here,
// so a true result proves that its answer was not taken.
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
    // Set after Ajouter, which has just activated the service; the other order would lose the
    // inactive state.
    saute->SetServiceActif(c.Actif);
    if (c.Dedans) {
      // Puts the service in the state it has while its own step runs, without starting a pass.
      ASSERT_TRUE(saute->EntrerInvocation());
    }

    EXPECT_TRUE(TS::Invoquer(Idle)) << c.Nom;
    EXPECT_EQ(Journal, QStringList{"autre"}) << c.Nom;

    // Pairs with EntrerInvocation above; both services then leave the registry so that the next
    // case starts with its own two.
    if (c.Dedans) saute->SortirInvocation();
    TS::Enlever(saute);
    TS::Enlever(autre);
  }
}

// The result is the logical and of the answers, but a false one does not cut the pass short: with
// {false, true} the journal still holds two entries.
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
      // The name is the index, taken before the append: the first service is "0", the second "1".
      services.push_back(Service(QString::number(services.size()), reponse));
      TS::Ajouter(services.back(), Boucle, Indifferent, true);
    }
    EXPECT_EQ(TS::Invoquer(Boucle), c.Attendu) << c.Nom;
    EXPECT_EQ(Journal.size(), qsizetype(c.Reponses.size())) << c.Nom << ": every active service is called";
    for (TServiceTest* service : services) TS::Enlever(service);
  }
}

// Registrations are mixed on purpose: the journal must be sorted by priority first, then by order
// of registration. So premier2, registered sixth, is called before indifferent1, registered
// second.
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

// The pass copies the list of a priority when it reaches that priority. Changes made by a step
// therefore miss the priority being run, but are seen by the ones that follow.
TEST_F(ServicesApplication, UneInscriptionOuUnRetraitPendantLaPasseSuitLaCopieDeChaquePriorite) {
  TServiceTest* a = Service("a");
  TServiceTest* enleve = Service("enleve");
  TServiceTest* memePriorite = Service("memePriorite");
  TServiceTest* prioriteSuivante = Service("prioriteSuivante");
  TS::Ajouter(a, Idle, Indifferent, true);
  TS::Ajouter(enleve, Idle, Indifferent, true);
  bool fait = false;
  a->Action = [&](int) {
    // The changes are made in the first pass only; in the second, the step just answers true.
    if (std::exchange(fait, true)) return true;
    TS::Enlever(enleve);
    TS::Ajouter(memePriorite, Idle, Indifferent, true);
    TS::Ajouter(prioriteSuivante, Idle, EnDernier, true);
    return true;
  };

  TS::Invoquer(Idle);
  // enleve is still in the copy being run and memePriorite is not, while the list of EnDernier is
  // copied after the step and already holds prioriteSuivante.
  EXPECT_EQ(Journal, (QStringList{"a", "enleve", "prioriteSuivante"}));
  Journal.clear();
  TS::Invoquer(Idle);
  // The second pass copies the changed lists, so enleve is gone and memePriorite has its turn.
  EXPECT_EQ(Journal, (QStringList{"a", "memePriorite", "prioriteSuivante"}));
}

// A step may start a pass of its own. The service whose step is running is skipped there, which
// prevents endless recursion, and the others are called as usual.
TEST_F(ServicesApplication, UnePasseImbriqueeSauteLeServiceEnCoursEtAppelleLesAutres) {
  TServiceTest* pompe = Service("pompe");
  TServiceTest* autre = Service("autre", false);
  TS::Ajouter(pompe, Idle, EnPremier, true);
  TS::Ajouter(autre, Idle, Indifferent, true);
  // Starts true so that the false expected at the end can come only from the nested pass.
  bool resultatImbrique = true;
  // Its step pumps messages, as a modal dialog would.
  pompe->Action = [&](int) {
    resultatImbrique = TS::Invoquer(Idle);
    return true;
  };

  EXPECT_FALSE(TS::Invoquer(Idle));
  // The first "autre" comes from the nested pass, started within the step of pompe, and the second
  // from the outer pass.
  EXPECT_EQ(Journal, (QStringList{"pompe", "autre", "autre"}));
  EXPECT_FALSE(resultatImbrique);
}

// An exception from a step reaches the caller of Invoquer, and the services after it are not
// called. The mark that the service is running must still be removed, or later passes would skip
// it.
TEST_F(ServicesApplication, UneExceptionQuitteLaGardeArreteLaPasseEtSePropage) {
  TServiceTest* enErreur = Service("enErreur");
  TServiceTest* suivant = Service("suivant");
  TS::Ajouter(enErreur, Idle, EnPremier, true);
  TS::Ajouter(suivant, Idle, EnPremier, true);
  enErreur->Action = [](int) -> bool { throw std::runtime_error("étape en erreur"); };

  EXPECT_THROW(TS::Invoquer(Idle), std::runtime_error);
  EXPECT_EQ(Journal, QStringList{"enErreur"});

  // Entering succeeds only if the failed step left its mark, so the test must leave it again
  // afterwards.
  EXPECT_TRUE(enErreur->EntrerInvocation()) << "the guard was left";
  enErreur->SortirInvocation();
}

// Arreter deactivates the services of both triggers without taking them out of the registry.
TEST_F(ServicesApplication, ApresArreterRienNeTourneJusquALaReactivation) {
  TServiceTest* a = Service("a", false);
  TServiceTest* b = Service("b", false);
  TS::Ajouter(a, Boucle, EnPremier, true);
  TS::Ajouter(b, Idle, EnDernier, true);

  TS::Arreter();
  EXPECT_FALSE(a->GetServiceActif());
  // Both services would answer false, so true means that neither was called.
  EXPECT_TRUE(TS::Invoquer(Boucle));
  EXPECT_TRUE(TS::Invoquer(Idle));
  EXPECT_TRUE(Journal.isEmpty());

  // Activation alone brings b back, with no new registration.
  b->SetServiceActif(true);
  EXPECT_FALSE(TS::Invoquer(Idle));
  EXPECT_EQ(Journal, QStringList{"b"}) << "services stay registered";
}

// Enlever must cope with lists that do not exist yet, and must not make them just to search them:
// making them would add to the count of registered finalisations.
TEST(ServicesApplicationSansInscription, EnleverAvantToutAjoutRepondFauxEtNeCreeRien) {
  // Only a fresh process has no lists: end the core first, start it again after.
  FinaliserCore();
  ASSERT_EQ(TClasseFinalisable::NombreEnregistres(), 0);
  // No journal is needed, since this service is not called.
  const Ptr<TServiceTest> service = Nouveau<TServiceTest>(QStringLiteral("s"), nullptr, true);
  EXPECT_FALSE(TS::Enlever(service.get()));
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 0) << "nothing made, nothing to finalise";
  // The tests that run after this one need the core again.
  InitialiserCore();
}


// ---------------------------------------------------------------------------
// Services on a storage

// An object that writes its destruction in a journal.
class TObjetJournal : public TObject {
  KS_CLASSE(TObjetJournal, TObject)
 public:
  TObjetJournal(QString ANom, QStringList* AJournal) : FNom(std::move(ANom)), FJournal(AJournal) {}
  // The journal must outlive the object, since this writes to it.
  ~TObjetJournal() override { *FJournal << FNom + " libere"; }

 private:
  QString FNom;
  QStringList* FJournal;
};

// A counted object that counts its destructions.
class TInterfaceComptee : public TObjetInterfacable {
  KS_CLASSE(TInterfaceComptee, TObjetInterfacable)
 public:
  explicit TInterfaceComptee(int* ADetruits) : TObjetInterfacable(true), FDetruits(ADetruits) {}

 protected:
  // Counts before calling the base, because the object may no longer exist once that returns.
  void Destroy() override {
    ++*FDetruits;
    TObjetInterfacable::Destroy();
  }

 private:
  int* FDetruits;
};

// A service on objects whose processing notes the calling thread's objects
// and answers Erreur.
class TServiceObjetsTest : public TServiceObjets {
  KS_CLASSE(TServiceObjetsTest, TServiceObjets)
 public:
  // On its own per-thread storage.
  explicit TServiceObjetsTest(bool AOwnsObjects) : TServiceObjets(nullptr) {
    // Made in the body because the storage takes this service as its owner, and that ownership is
    // what makes the service free it on destruction.
    FStockage = new TStockageObjetsParThread(this, AOwnsObjects);
  }
  // On AStockage.
  explicit TServiceObjetsTest(TStockageDonnees* AStockage) : TServiceObjets(AStockage) {}

  void SetServiceActif(bool AServiceActif) override {
    // Notes deactivations only, which shows when the destruction of the service turns it off.
    // Without a journal nothing is noted.
    if (Journal && !AServiceActif) *Journal << "inactif";
    TServiceObjets::SetServiceActif(AServiceActif);
  }

  std::vector<TObject*> Traites;
  Ptr<IResultat> Erreur;
  QStringList* Journal = nullptr;
  int* Detruits = nullptr;

 protected:
  // Keeps what the last pass saw, in list order. A null Erreur, the default, stands for a pass
  // without error.
  Ptr<IResultat> TraiterElements() override {
    Traites.clear();
    for (int i = 0; i < Liste().Nombre(); ++i) Traites.push_back(Liste().Objet(i));
    return Erreur;
  }
  void Destroy() override {
    if (Detruits) ++*Detruits;
    TServiceObjets::Destroy();
  }
};

// The smallest concrete service on interfaces: its processing does nothing and reports no error,
// leaving the tests to look at the list and the storage.
class TServiceInterfacesTest : public TServiceInterfaces {
  KS_CLASSE(TServiceInterfacesTest, TServiceInterfaces)
 public:
  using TServiceInterfaces::TServiceInterfaces;

 protected:
  Ptr<IResultat> TraiterElements() override { return {}; }
};

// Keeps the bare pointers without counting them; they serve to check that the very same error
// object arrived.
struct TAbonneErreurs {
  std::vector<IResultat*> Recus;
  void SurErreur(IResultat* AErreur) { Recus.push_back(AErreur); }
};

// A pass first takes over the lists of ended threads, then processes the list of the main thread.
// Main holds {a} and the thread {a, b}; the merge gives {a, b}, with a kept once.
TEST(ServicesSurStockage, UnePasseRendLesObjetsDesThreadsTerminesAuThreadPrincipalAvantDeLesTraiter) {
  QStringList journal;
  const Ptr<TServiceObjetsTest> service = Nouveau<TServiceObjetsTest>(true);
  TObjetJournal* a = new TObjetJournal("a", &journal);
  TObjetJournal* b = new TObjetJournal("b", &journal);
  EXPECT_TRUE(service->Ajouter(a));
  bool ajouteADansLeThread = false;
  // The join matters: a thread counts as ended only after its thread-local guard has run, which
  // has happened when join returns.
  std::thread([&] {
    ajouteADansLeThread = service->Ajouter(a);
    service->Ajouter(b);
  }).join();
  EXPECT_TRUE(ajouteADansLeThread) << "each thread has its own list";
  EXPECT_EQ(service->Chercher(b), -1) << "not handed over before a pass";

  TS::Ajouter(service.get(), Idle, Indifferent, true);
  EXPECT_TRUE(TS::Invoquer(Idle));
  EXPECT_EQ(service->Traites, (std::vector<TObject*>{a, b})) << "a once, b after it";
  EXPECT_EQ(service->Chercher(b), 1);

  TS::Enlever(service.get());
  // The thread's list was freed during the hand-over, yet its objects were not: they now belong to
  // the main thread's list.
  EXPECT_TRUE(journal.isEmpty());
}

// An error from the processing goes to the subscribers as an event; Invoquer still answers true,
// with or without anyone listening.
TEST(ServicesSurStockage, LErreurDuTraitementVaAChaqueAbonneSansEtreLevee) {
  const struct {
    const char* Nom;
    bool AvecErreur;
    int NombreAbonnes;
  } cas[] = {
      {"sans erreur", false, 2},
      {"erreur et deux abonnes", true, 2},
      {"erreur sans abonne", true, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const Ptr<TServiceObjetsTest> service = Nouveau<TServiceObjetsTest>(false);
    if (c.AvecErreur) service->Erreur = Ptr<IResultat>(Nouveau<TErreur>("en erreur"));
    // Sized once and not resized afterwards, because the subscriptions below hold the addresses of
    // its elements.
    std::vector<TAbonneErreurs> abonnes(std::size_t(c.NombreAbonnes));
    for (TAbonneErreurs& abonne : abonnes) service->SurErreur().Ajouter(Methode<&TAbonneErreurs::SurErreur>(&abonne));

    EXPECT_TRUE(service->Invoquer());
    const std::vector<IResultat*> attendu =
        c.AvecErreur ? std::vector<IResultat*>{service->Erreur.get()} : std::vector<IResultat*>{};
    for (const TAbonneErreurs& abonne : abonnes) EXPECT_EQ(abonne.Recus, attendu);
  }
}

// The service turns itself off before its storage goes, so the journal reads "inactif" first. A
// storage whose owner is not the service survives it, along with its objects.
TEST(ServicesSurStockage, LaDestructionDesactiveLeServicePuisLibereSonStockageSIlEnEstProprietaire) {
  for (const bool proprietaire : {true, false}) {
    SCOPED_TRACE(proprietaire);
    QStringList journal;
    // Its null owner is what tells the service not to free it.
    TStockageObjetsParThread* autre = proprietaire ? nullptr : new TStockageObjetsParThread(nullptr, true);
    Ptr<TServiceObjetsTest> service =
        proprietaire ? Nouveau<TServiceObjetsTest>(true) : Nouveau<TServiceObjetsTest>(autre);
    service->SetServiceActif(true);
    service->Journal = &journal;
    service->Ajouter(new TObjetJournal("objet", &journal));

    // Drops the only reference, which destroys the service at once.
    service = nullptr;
    if (proprietaire) {
      EXPECT_EQ(journal, (QStringList{"inactif", "objet libere"}));
    } else {
      EXPECT_EQ(journal, QStringList{"inactif"});
      // Frees the object too: the storage owns its objects, and the list belongs to the calling
      // thread.
      delete autre;
      EXPECT_EQ(journal, (QStringList{"inactif", "objet libere"}));
    }
  }
}

// Adding refuses duplicates, and removing hands the object back to the caller even when the
// storage owns its objects.
TEST(ServicesSurStockage, UnServiceDObjetsAjouteUneFoisEtEnleveSansLiberer) {
  QStringList journal;
  Ptr<TServiceObjetsTest> service = Nouveau<TServiceObjetsTest>(true);
  auto* a = new TObjetJournal("a", &journal);
  auto* b = new TObjetJournal("b", &journal);
  // Lives on the stack, so it must not enter a list that would free it.
  TObjetJournal absent("absent", &journal);

  EXPECT_TRUE(service->Ajouter(a));
  EXPECT_FALSE(service->Ajouter(a));
  EXPECT_TRUE(service->Ajouter(b));
  EXPECT_EQ(service->Chercher(a), 0);
  EXPECT_EQ(service->Chercher(b), 1);
  EXPECT_EQ(service->Chercher(&absent), -1);

  EXPECT_TRUE(service->Enlever(a));
  EXPECT_FALSE(service->Enlever(a));
  EXPECT_FALSE(service->Enlever(&absent));
  // b moves from position 1 to 0 once a is gone.
  EXPECT_EQ(service->Chercher(b), 0);
  EXPECT_TRUE(journal.isEmpty()) << "taken out, not freed";

  service = nullptr;
  EXPECT_EQ(journal, QStringList{"b libere"}) << "the list still owns what it holds";
  // Out of the list, a belongs to the test again.
  delete a;
}

TEST(ServicesSurStockage, UnServiceDInterfacesAjouteUneFoisEtEnleve) {
  int detruits = 0;
  const Ptr<TServiceInterfacesTest> service = Nouveau<TServiceInterfacesTest>();
  Ptr<IInterface> x = Nouveau<TInterfaceComptee>(&detruits);
  // Held to the end, so the count of 1 below can come only from x.
  const Ptr<IInterface> gardeAbsent = Nouveau<TInterfaceComptee>(&detruits);
  IInterface* absent = gardeAbsent.get();

  EXPECT_TRUE(service->Ajouter(x.get()));
  EXPECT_FALSE(service->Ajouter(x.get()));
  EXPECT_FALSE(service->Enlever(absent));
  EXPECT_TRUE(service->Enlever(x.get()));
  EXPECT_FALSE(service->Enlever(x.get()));

  x = nullptr;
  EXPECT_EQ(detruits, 1) << "the list let its reference go";
}

// Given no storage, the service makes its own and names itself as owner. A storage passed in stays
// with the caller, and so do the references it holds.
TEST(ServicesSurStockage, UnServiceDInterfacesLibereSonPropreStockageEtPasCeluiQuOnLuiDonne) {
  for (const bool donne : {false, true}) {
    SCOPED_TRACE(donne);
    int detruits = 0;
    TStockageInterfacesParThread* stockage = donne ? new TStockageInterfacesParThread(nullptr) : nullptr;
    Ptr<TServiceInterfacesTest> service = Nouveau<TServiceInterfacesTest>(stockage);
    if (!donne) {
      EXPECT_EQ(service->Stockage()->Proprietaire(), static_cast<TObject*>(service.get()));
    }
    // The temporary reference lasts until the end of this statement, by which time the list has
    // counted its own.
    service->Ajouter(Nouveau<TInterfaceComptee>(&detruits)->AsIInterface());

    service = nullptr;
    EXPECT_EQ(detruits, donne ? 0 : 1);
    // Deletes the storage passed in, which releases the interface; in the other case the pointer
    // is null and this does nothing.
    delete stockage;
    EXPECT_EQ(detruits, 1);
  }
}

// ---------------------------------------------------------------------------
// Service holders

// A concrete holder: its service is made on the first request that asks for
// it, registered inactive with the idle services, and the holder registered
// for finalisation.
template <class Detenteur, class Service, class... A>
class TDetenteurTest : public Detenteur {
  KS_CLASSE(TDetenteurTest, Detenteur)
 public:
  // Answers null when there is no service and ACreer is false. That lets removal and deactivation
  // ask for the service without making one.
  static Ptr<IServiceQuarn> GetService(const TSingletonServiceClass&, bool ACreer) {
    Ptr<IServiceQuarn>& service = Instance();
    if (!service && ACreer) {
      // Each constructor argument is value-initialised. For TDetenteurObjets the bool is thus
      // false: the storage does not own its objects, so tests may add objects that live on the
      // stack or in the fixture.
      service = Ptr<IServiceQuarn>(Nouveau<Service>(A()...));
      TServicesApplication::Ajouter(service.get(), Idle, Indifferent, false);
      TClasseFinalisable::EnregistrerFinalisation(TDetenteurTest::Class());
    }
    return service;
  }
  static void Finaliser() {
    // The instance is emptied first, so a later request makes a new service; the local reference
    // keeps the old one alive until Enlever is done. Without a service this does nothing.
    if (const Ptr<IServiceQuarn> service = std::exchange(Instance(), nullptr)) TServicesApplication::Enlever(service.get());
  }
  static Ptr<IServiceQuarn>& Instance() {
    // One per instantiation of the template, so the two holders below do not share a service.
    static Ptr<IServiceQuarn> instance;
    return instance;
  }
};

using TDetenteurObjets = TDetenteurTest<TSingletonServiceObjets, TServiceObjetsTest, bool>;
using TDetenteurInterfaces = TDetenteurTest<TSingletonServiceInterfaces, TServiceInterfacesTest>;

// Starts from a known count of finalisable classes and takes the services of both holders away
// after each test, since they live in statics.
class DetenteursDeService : public ::testing::Test {
 protected:
  void SetUp() override {
    TS::Invoquer(Boucle);  // the registry's lists exist: only the holders register below
    Enregistres = TClasseFinalisable::NombreEnregistres();
  }
  void TearDown() override {
    TDetenteurObjets::Finaliser();
    TDetenteurInterfaces::Finaliser();
  }
  static TServiceObjetsTest* ServiceObjets() {
    // Null while the holder has no service, as the cast of a null pointer is null.
    return dynamic_cast<TServiceObjetsTest*>(TDetenteurObjets::Instance().get());
  }

  int Enregistres = 0;
  TObject Objet;
};

// Removing or deactivating without a service has nothing to act on and must not make one.
// Activating or adding makes it, and adding leaves it inactive.
TEST_F(DetenteursDeService, SeulsAjouterEtActiverFontLeService) {
  const struct {
    const char* Nom;
    std::function<bool(TObject*)> Operation;
    bool Reponse;
    bool Fait;
    bool Actif;
  } cas[] = {
      {"Enlever", [](TObject* o) { return TDetenteurObjets::Enlever(TDetenteurObjets::Class(), o); }, false, false,
       false},
      {"desactiver",
       [](TObject*) {
         TDetenteurObjets::SetServiceActif(TDetenteurObjets::Class(), false);
         // SetServiceActif is called for its effect; this value only fits the common signature and
         // matches Reponse.
         return false;
       },
       false, false, false},
      {"activer",
       [](TObject*) {
         TDetenteurObjets::SetServiceActif(TDetenteurObjets::Class(), true);
         return false;
       },
       false, true, true},
      {"Ajouter", [](TObject* o) { return TDetenteurObjets::Ajouter(TDetenteurObjets::Class(), o); }, true, true,
       false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Read for each case, because Finaliser does not withdraw the registration made by an earlier
    // one.
    const int avant = TClasseFinalisable::NombreEnregistres();
    EXPECT_EQ(c.Operation(&Objet), c.Reponse);
    ASSERT_EQ(ServiceObjets() != nullptr, c.Fait);
    EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), avant + (c.Fait ? 1 : 0));
    if (c.Fait) {
      EXPECT_EQ(ServiceObjets()->GetServiceActif(), c.Actif);
    }
    // Drops the service so that the next case starts without any.
    TDetenteurObjets::Finaliser();
  }
}

// Later calls find the service made by the first one: same address, and a single new registration
// for finalisation.
TEST_F(DetenteursDeService, LeServiceFaitUneFoisSertEnsuiteEtTourneDansLesServicesApplication) {
  EXPECT_TRUE(TDetenteurObjets::Ajouter(TDetenteurObjets::Class(), &Objet));
  TServiceObjetsTest* service = ServiceObjets();
  EXPECT_FALSE(TDetenteurObjets::Ajouter(TDetenteurObjets::Class(), &Objet));
  TDetenteurObjets::SetServiceActif(TDetenteurObjets::Class(), true);
  EXPECT_EQ(ServiceObjets(), service);
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), Enregistres + 1);

  TS::Invoquer(Idle);
  // The object was added on this thread, so the pass finds it in the list without any hand-over.
  EXPECT_EQ(service->Traites, std::vector<TObject*>{&Objet});

  TDetenteurObjets::SetServiceActif(TDetenteurObjets::Class(), false);
  EXPECT_FALSE(service->GetServiceActif());
  EXPECT_TRUE(TDetenteurObjets::Enlever(TDetenteurObjets::Class(), &Objet));
  EXPECT_FALSE(TDetenteurObjets::Enlever(TDetenteurObjets::Class(), &Objet));
}

// The second Ajouter and the second Enlever answer false, as they do on the service itself.
TEST_F(DetenteursDeService, UnDetenteurDInterfacesAjouteEtEnleveParSonService) {
  int detruits = 0;
  const Ptr<IInterface> x = Nouveau<TInterfaceComptee>(&detruits);
  EXPECT_FALSE(TDetenteurInterfaces::Enlever(TDetenteurInterfaces::Class(), x.get())) << "no service yet";
  EXPECT_TRUE(TDetenteurInterfaces::Ajouter(TDetenteurInterfaces::Class(), x.get()));
  EXPECT_FALSE(TDetenteurInterfaces::Ajouter(TDetenteurInterfaces::Class(), x.get()));
  EXPECT_TRUE(TDetenteurInterfaces::Enlever(TDetenteurInterfaces::Class(), x.get()));
  EXPECT_FALSE(TDetenteurInterfaces::Enlever(TDetenteurInterfaces::Class(), x.get()));
}

// The base holders offer no way to make a service, so even a request that asks for one gets null.
// Adding then answers false and activating has no effect.
TEST_F(DetenteursDeService, UnDetenteurQuiNeDitPasCommentFaireSonServiceNEnAJamais) {
  // Serves only as some interface to add; its being a service plays no part.
  const Ptr<IInterface> x = Nouveau<TServiceInterfacesTest>();
  EXPECT_FALSE(TSingletonServiceObjets::Ajouter(TSingletonServiceObjets::Class(), &Objet));
  EXPECT_FALSE(TSingletonServiceInterfaces::Ajouter(TSingletonServiceInterfaces::Class(), x.get()));
  TSingletonService::SetServiceActif(TSingletonService::Class(), true);
  EXPECT_FALSE(TSingletonService::Class().GetService(true));
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), Enregistres);
}

// Uses no fixture, since it ends the core itself. The count of 1 shows that both the holder's
// reference and the registry's were dropped.
TEST(DetenteursDeServiceFinalisation, LaFinalisationLibereLeServiceDuDetenteur) {
  TObject objet;
  EXPECT_TRUE(TDetenteurObjets::Ajouter(TDetenteurObjets::Class(), &objet));
  int detruits = 0;
  dynamic_cast<TServiceObjetsTest*>(TDetenteurObjets::Instance().get())->Detruits = &detruits;

  FinaliserCore();
  EXPECT_EQ(detruits, 1);
  EXPECT_EQ(TClasseFinalisable::NombreEnregistres(), 0);
  InitialiserCore();
}

}  // namespace
}  // namespace ks
