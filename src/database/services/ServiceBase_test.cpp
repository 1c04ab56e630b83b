/*
 * Runs a small room service both directly and through a loopback proxy, and checks which changes
 * stay in the base. A direct call enters the service method at once; a remote one goes from
 * Distant through Bouclage into Liste, whose call envelope frames it in one more transaction. The
 * service checks the user's right, opens a guard, works on the rooms and ends the guard with its
 * result. Tests steer it by changing the shared Droits->Accordes and judge it by room counts,
 * capacities and whether a transaction is still open. The fixture's construction order matters:
 * the service must be in the list before its proxy is written.
 */
#include "database/services/ServiceBase.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"
#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/InterfacesEssaiServices.h"
#include "database/testing/AnnexesSimulationEssai.h"
#include "database/testing/NetBaseEssai.h"
#include "database/xi/Xi.h"

namespace ks {
namespace service_base_test {
using essai::TBaseEssai;
using essai::TGestionnaireTransactionsEssai;
using essai::TInstanciateurEssai;
using essai::TNetBaseEssai;
using essai::TypeSalle;
using O = TypeOptionOperationTableau;

// The rights of the test service.
constexpr int32_t DroitCreerSalles = 1;
constexpr int32_t DroitModifierSalles = 2;
constexpr int32_t DroitModifierSallesProtegees = 3;

// The connected user's rights, as a test sets them.
class TDroitsEssaiServices : public TObjetInterfacable, public virtual IDroitsService {
  KS_CLASSE(TDroitsEssaiServices, TObjetInterfacable)
  KS_INTERFACES(IDroitsService)
 public:
  TDroitsEssaiServices() : TObjetInterfacable(true) {}
  std::set<int32_t> Accordes;
  // Looks the set up at call time, so a test that changes Accordes alters the next check without
  // calling SetDroits again.
  bool DroitAccorde(int32_t ADroit) override { return Accordes.count(ADroit) > 0; }
};

// A service over the rooms of the test base, declared as every business service is.
// Creer: a negative capacity ends with an error result, the name "lever" raises
// (both after the room was made, so that the rollback shows). Modifier: a room
// whose name starts with "protégée" is changed only when forced by a user who
// may change protected rooms. SupprimerTableau: protected rooms refuse, rooms
// named "annulée" are given up without error.
class TServiceEssaiSalles : public TServiceBaseTransactionnel, public virtual IServiceEssaiSalles {
  KS_CLASSE(TServiceEssaiSalles, TServiceBaseTransactionnel)
  KS_INTERFACES(IServiceEssaiSalles, IInvokable)
 public:
  TServiceEssaiSalles(TListeProxiesServicesInvocables* AListe, TBaseEssai* ABase)
      : TServiceBaseTransactionnel(AListe, ABase), FBase(ABase) {}

  Ptr<IResultat> Creer(const QString& ANom, int32_t ACapacite, uint32_t& ANumeroCree) override {
    // Cleared before anything can refuse, so a local caller that reuses its variable does not keep
    // the number of an earlier room.
    ANumeroCree = 0;
    // Comes before the guard: a refusal raises with no transaction of this operation open and no
    // room made.
    VerifierDroit(DroitCreerSalles);
    TTransactionService transaction(*this);
    TypeSalle salle{0, ANom, ACapacite};
    const uint32_t numero = FBase->Salles->CreerArticle(salle);
    // Leaves the frame before Terminer, so the guard's destructor is what removes the room just
    // created.
    if (ANom == "lever") throw Exception(QStringLiteral("levée"));
    Ptr<IResultat> resultat;
    // Only negative values fail; 0 is accepted. With -1 the room already exists under numero, but
    // the error result makes Terminer roll it back, and the caller's number stays 0.
    if (ACapacite < 0)
      resultat = Nouveau<TErreur>(QStringLiteral("capacité négative"));
    else
      ANumeroCree = numero;
    transaction.Terminer(resultat.get());
    return resultat;
  }

  Ptr<IResultat> Modifier(uint32_t ANumero, int32_t ACapacite, bool AForcerLesDroits) override {
    VerifierDroit(DroitModifierSalles);
    TTransactionService transaction(*this);
    // Must precede the reading: 0 or an absent number raises here, and the guard then rolls back.
    VerifierArticleModifiable(FBase->Salles, ANumero);
    TypeSalle salle = FBase->Salles->Lire(ANumero);
    Ptr<IResultat> resultat;
    // The prefix decides, so a longer name starting the same way is protected too. The flag is
    // consulted only for such rooms; for an ordinary room AForcerLesDroits has no effect.
    if (salle.Nom.startsWith(QStringLiteral("protégée")) &&
        !ForcageAccorde(AForcerLesDroits, DroitModifierSallesProtegees)) {
      resultat = Nouveau<TResultatBaseArticleProtege>();
    } else {
      // The record just read is written back with this one value replaced, which keeps the room's
      // name. The sign is not tested here, unlike in Creer.
      salle.Capacite = ACapacite;
      FBase->Salles->ModifierArticle(ANumero, salle);
    }
    transaction.Terminer(resultat.get());
    return resultat;
  }

  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption) override {
    // This overload takes no service, so the loop gets no transaction of its own. Undoing earlier
    // elements when a later one stops the loop is left to the transaction around the call, which
    // the envelope supplies for a remote call.
    return ExecuterOperationTableau(TypeOperationTableau::Suppression, FBase->Salles, ANumeros, AOption,
                                    [this](uint32_t ANumero) -> Ptr<IResultat> {
                                      // One nested transaction per element: under
                                      // OOT_ContinuerSiErreur a refused room is rolled back alone
                                      // and the deletions already ended stay.
                                      TTransactionService transaction(*this);
                                      VerifierArticleSupprimable(FBase->Salles, ANumero);
                                      const QString nom = FBase->Salles->Lire(ANumero).Nom;
                                      Ptr<IResultat> resultat;
                                      if (nom.startsWith(QStringLiteral("protégée")))
                                        resultat = Nouveau<TResultatBaseArticleProtege>();
                                      else if (nom == "annulée")
                                        resultat = Nouveau<TResultatBaseAnnulationTraitementSansErreur>();
                                      else
                                        FBase->Salles->SupprimerArticle(ANumero);
                                      // A deletion passes nil and commits. The cancellation result
                                      // is not an error, so it commits too, with nothing changed;
                                      // the protected result reaches the bulk loop as an error.
                                      transaction.Terminer(resultat.get());
                                      return resultat;
                                    });
  }

 protected:
  void DeclarerProxies() override {
    Ptr<IInfoServiceInvocable> description = test::DescriptionDe<IServiceEssaiSalles>();
    // Ties the number to the rooms table for the remote path, where numbers and idents differ; the
    // caller must get back a number that is valid in its own table.
    SetSerialisateurNumeroArticle(description.get(), QStringLiteral("Creer"), QStringLiteral("ANumeroCree"),
                                  FBase->Salles);
    SetSerialisateurNumeroArticle(description.get(), QStringLiteral("Modifier"), QStringLiteral("ANumero"),
                                  FBase->Salles);
    Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(description, false, 4u);
    RecenserProxy(proxy.get());
    // Sets the value that the bulk test expects to find in Bouclage->DernieresAutorisations after
    // a remote SupprimerTableau.
    description->GetInfoMethodeDeNom(QStringLiteral("SupprimerTableau"))->AutorisationsSpeciales = 4;
  }

 private:
  TBaseEssai* FBase;  // not owned
};

// A persisted test base whose room numbers and idents differ, the test
// service in the base's proxy list (with the list's call envelope), and a
// calling proxy whose calls go through the loopback into that list.
class ServicesTest : public ::testing::Test {
 protected:
  // Declared first because members are initialised in declaration order: the interfaces are
  // registered before the other members and the constructor body need them.
  const bool Enregistre = [] {
    EnregistrerInterfaces_InterfacesEssaiServices();
    return true;
  }();

  ServicesTest() {
    Base->SetVersions({3, 0}, false);
    for (const char* nom : {"A", "B", "C"}) {
      TypeSalle s{0, QString::fromUtf8(nom), 10};
      BaseXi->Salles->CreerArticle(s);
    }
    // Leaves a gap at the start of the table. Two rooms remain, and the tests rely on number 2
    // being one of them, with capacity 10.
    BaseXi->Salles->SupprimerArticle(1);
    Liste.SetGestionDonneesAnnexes(Ptr<IGestionDonneesAnnexes>(Nouveau<TGestionDonneesAnnexesBaseXi>(BaseXi.get())).get());
    // Construction also puts the service's proxy in Liste, so the GetProxy call below depends on
    // this line.
    Service = Nouveau<TServiceEssaiSalles>(&Liste, BaseXi.get());
    // Right 3, for protected rooms, is withheld by default; a test that needs it adds it.
    Droits->Accordes = {DroitCreerSalles, DroitModifierSalles};
    Service->SetDroits(Droits.get());
    Bouclage->Contexte = Base->ContexteSerialisation();
    // The calling side's proxy is the owner's one as a client receives it.
    auto* flux = new TMemoryStream;
    auto formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    formateur->SetContexteSerialisation(Base->ContexteSerialisation());
    formateur->EcrireObjet(Liste.GetProxy(IServiceEssaiSalles::IID).get(), TFSTout::Class());
    // The same stream is written and then read, so it must be rewound or the reading would start
    // after the proxy.
    flux->SetPosition(0);
    Appelant = LireProxy(formateur.get(), TFSTout::Class());
    // The proxy read back is an object apart from the one in Liste; this connects it to the
    // loopback, which calls into Liste.
    Appelant->SetInvocateur(Bouclage.get());
    Distant = Supports<IServiceEssaiSalles>(Appelant);
  }
  // The body runs before the members are destroyed, so the list lets go of its proxies while the
  // service and the base still exist.
  ~ServicesTest() override { Liste.Vider(); }

  uint32_t CreerSalle(const char* ANom) {
    TypeSalle s{0, QString::fromUtf8(ANom), 10};
    return BaseXi->Salles->CreerArticle(s);
  }
  int32_t NombreSalles() { return BaseXi->Salles->NombreArticles(); }
  // Asks the manager for its current transaction; nil means that the nested levels have all been
  // ended.
  bool TransactionOuverte() {
    Ptr<ITransactionBase> courante;
    Transactions->GetTransactionCourante(courante);
    return bool(courante);
  }

  // Declared before the objects that receive its raw pointer, hence destroyed after them.
  // Transactions in particular still touches the base when it goes, to roll back what is open and
  // unbind itself.
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurEssai> Instanciateur = Nouveau<TInstanciateurEssai>();
  TGestionnaireInvocateursMultiples Application;
  Detenu<TNetBaseEssai> Base = NouveauDetenu<TNetBaseEssai>(0, &Application, Instanciateur.get(), 0, BaseXi.get());
  Detenu<TGestionnaireTransactionsEssai> Transactions = NouveauDetenu<TGestionnaireTransactionsEssai>(BaseXi.get());
  TListeProxiesServicesInvocables Liste;
  Ptr<TDroitsEssaiServices> Droits = Nouveau<TDroitsEssaiServices>();
  Ptr<TServiceEssaiSalles> Service;
  Ptr<test::TInvocateurBouclage> Bouclage = Nouveau<test::TInvocateurBouclage>(&Liste);
  Ptr<IProxyServiceInvocable> Appelant;
  Ptr<IServiceEssaiSalles> Distant;
};

TEST_F(ServicesTest, LeServiceSeRecenseUneFoisCompletDansSaListe) {
  ASSERT_TRUE(Liste.ProxyRecense(IServiceEssaiSalles::IID));
  Ptr<IProxyServiceInvocable> proxy = Liste.GetProxy(IServiceEssaiSalles::IID);
  EXPECT_EQ(proxy->TypesDeClient(), 4u);
  EXPECT_EQ(proxy->GetImplementation().get(), Service->AsIInterface());
  EXPECT_EQ(Liste.GetService<IServiceEssaiSalles>().get(), static_cast<IServiceEssaiSalles*>(Service.get()));
  EXPECT_EQ(Service->GestionnaireInvocateurs(), BaseXi->GestionnaireInvocateurs());
}

// A service whose declaration fails leaves nothing in the list.
class TServiceDeclarationRateeEssai : public TServiceInvocable {
  KS_CLASSE(TServiceDeclarationRateeEssai, TServiceInvocable)
 public:
  using TServiceInvocable::TServiceInvocable;

 protected:
  void DeclarerProxies() override {
    Ptr<TProxyGeneriqueServiceInvocable> proxy =
        Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IServiceEssaiSalles>(), false, 4u);
    // Registers before raising, so the empty list in the test proves that a proxy already added
    // was withdrawn.
    RecenserProxy(proxy.get());
    throw Exception(QStringLiteral("déclaration ratée"));
  }
};

TEST_F(ServicesTest, UneDeclarationRateeNeLaissePasDeProxy) {
  TListeProxiesServicesInvocables liste;
  EXPECT_THROW(Nouveau<TServiceDeclarationRateeEssai>(&liste), Exception);
  EXPECT_EQ(liste.Nombre(), 0);
}

TEST_F(ServicesTest, LesResultatsDecidentDeLaValidation) {
  const int32_t avant = NombreSalles();
  // Garde says whether the room made under that result must remain. From avant, the expected count
  // goes +1, +1, +2, +3, +3: only the plain error and the refused rights roll back, while the
  // photo file result commits despite its class name.
  struct {
    const char* Nom;
    Ptr<IResultat> Resultat;
    bool Garde;
  } const cas[] = {
      {"sans résultat", nullptr, true},
      {"une erreur", Nouveau<TErreur>(QStringLiteral("x")), false},
      {"une annulation sans erreur", Nouveau<TResultatBaseAnnulationTraitementSansErreur>(), true},
      {"un fichier photo", Nouveau<TResultatErreurFichierPhoto>(), true},
      {"des droits refusés", Nouveau<TResultatBaseDroitsInsuffisants>(), false},
  };
  int32_t attendues = avant;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    Ptr<ITransactionBase> transaction;
    Service->DebuterTransaction(false, transaction);
    CreerSalle("T");
    Service->TerminerTransaction(transaction.get(), c.Resultat.get());
    attendues += c.Garde;
    EXPECT_EQ(NombreSalles(), attendues);
    EXPECT_FALSE(TransactionOuverte());
  }
  // A nil transaction must simply be ignored, whatever the result.
  Service->TerminerTransaction(nullptr, nullptr);
}

TEST_F(ServicesTest, UnResultatTableauAnnuleExactementQuandIlCompteUneErreur) {
  for (const bool erreur : {false, true}) {
    Ptr<IEditionResultatOperationTableau> tableau = CreerResultatTableau(TypeOperationTableau::Suppression, false, nullptr);
    // A cancellation without error goes in on both passes, so the first pass shows that it does
    // not make the bulk result an error; only the number added on the second pass does.
    tableau->AjouterErreur(Ptr<IResultat>(Nouveau<TResultatBaseAnnulationTraitementSansErreur>()).get(), 1,
                           O::OOT_ContinuerSiErreur);
    if (erreur) tableau->AjouterNumeroEnErreur(2);
    const int32_t avant = NombreSalles();
    Ptr<ITransactionBase> transaction;
    Service->DebuterTransaction(false, transaction);
    CreerSalle("T");
    // The temporary Ptr lives until the end of the full expression, so the raw pointer stays valid
    // throughout the call.
    Service->TerminerTransaction(transaction.get(), Ptr<IResultat>(Supports<IResultat>(tableau)).get());
    EXPECT_EQ(NombreSalles(), avant + !erreur) << erreur;
  }
}

TEST_F(ServicesTest, LesArticlesVerifiesDoiventExisterEtEtreAutorises) {
  EXPECT_NO_THROW(Service->VerifierArticleSupprimable(BaseXi->Salles, 2));
  EXPECT_NO_THROW(Service->VerifierArticleModifiable(BaseXi->Salles, 2));
  EXPECT_THROW(Service->VerifierArticleSupprimable(BaseXi->Salles, 0), EExceptionArticleInexistant);
  EXPECT_THROW(Service->VerifierArticleModifiable(BaseXi->Salles, 99), EExceptionArticleInexistant);
}

// Local and remote calls answer alike: outputs, commit, rollback on an
// error result and on an exception.
TEST_F(ServicesTest, AppelsLocauxEtDistantsValidentOuAnnulent) {
  for (const bool distant : {false, true}) {
    SCOPED_TRACE(distant);
    // The Ptr returned by GetService dies at the end of this line; the raw pointer stays usable
    // because the fixture's Service holds the same object.
    IServiceEssaiSalles* service = distant ? Distant.get() : Liste.GetService<IServiceEssaiSalles>().get();
    // Taken again on each pass, since the room created by the local pass is still there in the
    // remote one.
    const int32_t avant = NombreSalles();
    uint32_t numero = 0;
    EXPECT_FALSE(service->Creer(QStringLiteral("Nouvelle"), 20, numero));
    ASSERT_NE(numero, 0u);
    EXPECT_EQ(BaseXi->Salles->Lire(numero).Nom, "Nouvelle") << "the number is the local one again";
    EXPECT_EQ(NombreSalles(), avant + 1);

    Ptr<IResultat> erreur = service->Creer(QStringLiteral("Négative"), -1, numero);
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(), "capacité négative");
    // numero still held the first room's number before this call, so 0 shows that the output was
    // really reset, remotely as well.
    EXPECT_EQ(numero, 0u);
    EXPECT_EQ(NombreSalles(), avant + 1);

    EXPECT_THROW(service->Creer(QStringLiteral("lever"), 1, numero), Exception);
    EXPECT_EQ(NombreSalles(), avant + 1);
    EXPECT_FALSE(TransactionOuverte());
  }
  // Three calls to Creer in the remote pass; the local pass must not go through the loopback.
  EXPECT_EQ(Bouclage->Appels, 3);
}

TEST_F(ServicesTest, UnAppelantQuiSimuleNeGardeRien) {
  // Set on the calling side: its annex data travels with the call and makes the owner's envelope
  // discard the work.
  Bouclage->SetGestionDonneesAnnexes(Ptr<IGestionDonneesAnnexes>(Nouveau<essai::TAnnexesSimulationEssai>()).get());
  EXPECT_FALSE(Distant->Modifier(2, 99, false)) << "the call ran and answered";
  EXPECT_EQ(Bouclage->DernieresAnnexes, DonneesAnnexesSimulation());
  EXPECT_EQ(BaseXi->Salles->Lire(2).Capacite, 10);
  // Modifier accepts a negative capacity, so this call also answers nil, and the unchanged 10
  // comes from the simulation, not from a refusal.
  EXPECT_FALSE(Distant->Modifier(2, -5, false));
  EXPECT_EQ(BaseXi->Salles->Lire(2).Capacite, 10);
  EXPECT_FALSE(TransactionOuverte());
}

TEST_F(ServicesTest, LesDroitsRefusentToujoursParDroitsInsuffisants) {
  for (const bool distant : {false, true}) {
    SCOPED_TRACE(distant);
    IServiceEssaiSalles* service = distant ? Distant.get() : static_cast<IServiceEssaiSalles*>(Service.get());
    // Holds right 2 but not right 1, so Creer must refuse although the user has some right.
    Droits->Accordes = {DroitModifierSalles};
    const int32_t avant = NombreSalles();
    uint32_t numero = 0;
    try {
      service->Creer(QStringLiteral("Refusée"), 1, numero);
      ADD_FAILURE() << "no right, no room";
    } catch (const EResultat& e) {
      // Callers recognise the refusal by this interface, so it must survive the remote path as
      // well as the direct one.
      EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(e.ResultatPorte()));
      EXPECT_EQ(e.Message(), "Droits insuffisants");
    }
    EXPECT_EQ(NombreSalles(), avant);
  }
  Service->SetDroits(nullptr);
  EXPECT_FALSE(Service->DroitAccorde(DroitModifierSalles)) << "without a rights reader, no right is held";
}

// A client flag that skips a check is honoured only for a user who holds the
// right that the check protects.
TEST_F(ServicesTest, LeForcageNeValantQuAvecLeDroitProtege) {
  struct {
    bool Forcer;
    bool DroitProtege;
    bool Modifiee;
  } const cas[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const bool distant : {false, true}) {
    IServiceEssaiSalles* service = distant ? Distant.get() : static_cast<IServiceEssaiSalles*>(Service.get());
    for (const auto& c : cas) {
      SCOPED_TRACE(testing::Message() << distant << c.Forcer << c.DroitProtege);
      // A new room for each case, so that capacity 10 is the starting point even after a case that
      // wrote 99.
      const uint32_t protegee = CreerSalle("protégée");
      // The ordinary right is always granted, so Modifier gets past VerifierDroit and the outcome
      // depends only on the flag and right 3. For example, the flag without right 3 leaves 10 and
      // returns a result.
      Droits->Accordes = {DroitModifierSalles};
      if (c.DroitProtege) Droits->Accordes.insert(DroitModifierSallesProtegees);
      Ptr<IResultat> resultat = service->Modifier(protegee, 99, c.Forcer);
      EXPECT_EQ(BaseXi->Salles->Lire(protegee).Capacite, c.Modifiee ? 99 : 10);
      EXPECT_EQ(bool(resultat), !c.Modifiee);
      if (resultat) EXPECT_EQ(resultat->GetMessage(), "Article protégé");
    }
  }
}

TEST_F(ServicesTest, LeTableauDistantSuitSonOption) {
  const uint32_t a = CreerSalle("a"), protegee = CreerSalle("protégée"), annulee = CreerSalle("annulée");
  const uint32_t b = CreerSalle("b");
  // The order matters: a deletable room comes first so that there is something to undo, and b
  // comes last to show whether the loop went on past the refusal.
  const std::vector<uint32_t> numeros{a, protegee, annulee, b};
  const int32_t avant = NombreSalles();
  // Cancelled at the first error: the call's envelope undoes the deletion of a.
  try {
    Distant->SupprimerTableau(numeros, O::OOT_AnnulerSiErreur);
    ADD_FAILURE() << "the protected room stops the call";
  } catch (const EResultat& e) {
    Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(e.ResultatPorte());
    ASSERT_TRUE(tableau);
    EXPECT_EQ(tableau->NumerosEnErreur(), (TCardinalDynArray{protegee}));
    // The count tells what the loop had done when it stopped: a was deleted, then the protected
    // room failed. It stays 1 although the deletion is rolled back.
    EXPECT_EQ(tableau->NombreSucces(), 1);
  }
  EXPECT_EQ(Bouclage->DernieresAutorisations, 4);
  EXPECT_EQ(NombreSalles(), avant);
  EXPECT_FALSE(TransactionOuverte());

  // Reuses the same numbers, which works only because the first call was undone. Now the loop
  // reaches the end: a and b are deleted, the protected room is in error and the cancelled one is
  // listed apart.
  Ptr<IResultat> resultat = Distant->SupprimerTableau(numeros, O::OOT_ContinuerSiErreur);
  Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(resultat);
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreSucces(), 2);
  EXPECT_EQ(tableau->NumerosEnErreur(), (TCardinalDynArray{protegee}));
  EXPECT_EQ(tableau->NumerosAnnules(), (TCardinalDynArray{annulee}));
  EXPECT_EQ(NombreSalles(), avant - 2) << "a remote call that answers an error result still commits what succeeded";
  EXPECT_FALSE(BaseXi->Salles->ArticleExiste(a));
  EXPECT_TRUE(BaseXi->Salles->ArticleExiste(protegee));
}

}  // namespace service_base_test
}  // namespace ks
