// A whole remote session in one process: a server base with a room service
// and a notification interface, published to the server's diffusion party;
// a client party whose orders the test carries to the server party (and the
// server's back to it) through the wire forms. The client fetches the
// proxies of the server and of its base, calls the service (outputs, a
// refusal raised again with its result class, a simulating client base
// leaving the server's base as it was), hears a notification raised on the
// server, and receives no proxy beyond what the transport knows it to be.
#include <gtest/gtest.h>

#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/BouclageProxies.h"
#include "database/base/TransactionBase.h"
#include "database/base/BaseXi.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "database/testing/BaseSallesFuzzEssai.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/InterfacesEssaiProxiesDistants.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/testing/CommuniquantTest.h"

namespace ks {
namespace proxies_distants_test {

// Creates rooms; Refuser asks a right nobody holds.
class TServiceEssaiDistant : public TServiceBaseTransactionnel, public virtual IServiceEssaiDistant {
  KS_CLASSE(TServiceEssaiDistant, TServiceBaseTransactionnel)
  KS_INTERFACES(IServiceEssaiDistant, IInvokable)
 public:
  TServiceEssaiDistant(TListeProxiesServicesInvocables* AListe, essai::TBaseEssai* ABase)
      : TServiceBaseTransactionnel(AListe, ABase), FBase(ABase) {}

  Ptr<IResultat> CreerSalle(const QString& ANom, int32_t ACapacite, uint32_t& ANumeroCree) override {
    TTransactionService transaction(*this);
    essai::TypeSalle salle{0, ANom, ACapacite};
    ANumeroCree = FBase->Salles->CreerArticle(salle);
    transaction.Terminer(nullptr);
    return nullptr;
  }
  Ptr<IResultat> Refuser() override {
    VerifierDroit(1);
    return nullptr;
  }

 protected:
  void DeclarerProxies() override {
    RecenserProxy(
        Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IServiceEssaiDistant>(), false, TypeDeClientPlanning)
            .get());
  }

 private:
  essai::TBaseEssai* FBase;  // not owned
};

class TEcouteEssaiDistant : public TObjetInterfacable, public virtual IEcouteEssaiDistant {
  KS_CLASSE(TEcouteEssaiDistant, TObjetInterfacable)
  KS_INTERFACES(IEcouteEssaiDistant, IInvokable)
 public:
  TEcouteEssaiDistant() : TObjetInterfacable(true) {}
  void Signaler(int32_t AValeur, const QString& ATexte) override { Entendus << QStringLiteral("%1 %2").arg(AValeur).arg(ATexte); }
  QStringList Entendus;
};

// Carries every order sent through ADe to APour, as the two ends of a
// connection do: written in request mode, read and run by the receiving
// party, answered, and the answer read back into the order sent.
void RelierProxiesDistants(test::TCommuniquantTest& ADe, IInterlocuteur* AEmetteur, IInterlocuteur* APour) {
  ADe.AuEnvoi = [AEmetteur, APour](const test::TCommuniquantTest::TEnvoi& AEnvoi, Ptr<IResultat>&) {
    Detenu<TOrdreReseau> recu = LireOrdreRequete(EcrireOrdreRequete(AEnvoi.Ordre), APour);
    QByteArray reponse;
    try {
      Ptr<IResultat> r;
      recu->Executer(r);
      reponse = EcrireOrdreReponse(recu.get());
    } catch (Exception& e) {  // every failure of the execution is answered
      reponse = EcrireOrdreReponse(NouveauDetenu<TOrdreDeclencherException>(&e, APour).get());
    }
    if (!AEnvoi.Synchrone) return;
    if (Detenu<TOrdreReseau> autre = LireOrdreReponse(reponse, AEmetteur, AEnvoi.Ordre)) {
      Ptr<IResultat> r;
      autre->Executer(r);
    }
  };
}

class ProxiesDistantsTest : public ::testing::Test {
 protected:
  const bool Enregistre = [] {
    EnregistrerInterfaces_InterfacesEssaiProxiesDistants();
    return true;
  }();

  ProxiesDistantsTest() {
    // The server: its own list (the management service alone) and the
    // published base's list (the room service, the envelope, the management
    // service over the list and the base's multicast manager).
    auto listeServeur = std::make_unique<TListeProxiesServicesInvocables>();
    Nouveau<TServiceGestionProxies>(listeServeur.get(), nullptr);
    CreerInterlocuteurDiffusionTcp(1, CoteServeur.get(), std::move(listeServeur), Serveur,
                                   std::make_unique<TGestionnaireInvocateursMultiplesCS>());
    Serveur->SetContexteSerialisation(Base.Base->ContexteSerialisation());
    Nouveau<TServiceEssaiDistant>(&ListeBase, Base.BaseXi.get());
    ListeBase.SetGestionDonneesAnnexes(Nouveau<TGestionDonneesAnnexesBaseXi>(Base.BaseXi.get()).get());
    Nouveau<TServiceGestionProxies>(&ListeBase, Base.BaseXi->GestionnaireInvocateurs());
    Serveur->AjouterListeProxies(&ListeBase);
    // The base's notifications go to every client through the server's party.
    Ptr<TProxyGeneriqueServiceInvocable> notification =
        Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IEcouteEssaiDistant>(), true, TypeDeClientPlanning);
    notification->SetInvocateur(
        Nouveau<TNetInvocateurService>(Serveur.get(), TypeDeClientPlanning, ClefInvocateursMultiples).get());
    Base.BaseXi->GestionnaireInvocateurs()->AjouterProxy(notification.get(),
                                                         TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);

    // The client.
    ICommuniquantReseau* communiquants[] = {CoteClient.get()};
    CreerInterlocuteurServeur(2, communiquants, 0, Client, 0);
    Client->SetContexteSerialisation(BaseClient.Base->ContexteSerialisation());
    RelierProxiesDistants(*CoteClient, Client.get(), Serveur.get());
    RelierProxiesDistants(*CoteServeur, Serveur.get(), Client.get());
  }
  ~ProxiesDistantsTest() override {
    DefinirTypesDeClientConnexion(nullptr);
    Base.BaseXi->GestionnaireInvocateurs()->ViderListeProxies();
    Serveur->RetirerListeProxies(&ListeBase);
  }

  // The base's proxies, fetched by the client into AListe.
  void RecupererProxiesBase(TListeProxiesServicesInvocables& AListe) {
    Ptr<TNetInvocateurService> invocateur =
        Nouveau<TNetInvocateurService>(Client.get(), TypeDeClientTousSaufGestion, ListeBase.IdentifiantReseau());
    RecupererProxiesDistants(&AListe, invocateur.get(), Client->GestionnaireInvocateursMultiplesCS());
  }

  essai::TBaseSallesFuzz Base;
  essai::TBaseSallesFuzz BaseClient;
  Detenu<essai::TGestionnaireTransactionsEssai> Transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(Base.BaseXi.get());
  Detenu<essai::TGestionnaireTransactionsEssai> TransactionsClient =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(BaseClient.BaseXi.get());
  TListeProxiesServicesInvocables ListeBase;
  Ptr<test::TCommuniquantTest> CoteServeur = Nouveau<test::TCommuniquantTest>();
  Ptr<test::TCommuniquantTest> CoteClient = Nouveau<test::TCommuniquantTest>();
  Ptr<IInterlocuteur> Serveur;
  Ptr<IInterlocuteur> Client;
};

TEST_F(ProxiesDistantsTest, UnClientAppelleLesServicesDuServeurEtEntendSesNotifications) {
  // The server's own list: only the management proxy, never handed out.
  TListeProxiesServicesInvocables* propre = Client->ListeProxies();
  ASSERT_NE(propre, nullptr);
  EXPECT_EQ(propre->Nombre(), 0);
  EXPECT_EQ(Client->ListeProxies(), propre);  // fetched once
  EXPECT_EQ(CoteClient->Envois.size(), 1u);
  EXPECT_EQ(CoteClient->Envois[0].Autorisations, 256);

  TListeProxiesServicesInvocables liste;
  RecupererProxiesBase(liste);
  EXPECT_EQ(liste.Nombre(), 1);
  EXPECT_FALSE(liste.ProxyRecense(IServiceGestionProxies::IID));
  Ptr<IServiceEssaiDistant> service = liste.GetService<IServiceEssaiDistant>();
  ASSERT_TRUE(service);

  // Outputs.
  const int32_t avant = Base.BaseXi->Salles->NombreArticles();
  uint32_t numero = 0;
  EXPECT_FALSE(service->CreerSalle(QStringLiteral("Amphi"), 120, numero));
  EXPECT_EQ(Base.BaseXi->Salles->NombreArticles(), avant + 1);
  EXPECT_NE(numero, 0u);

  // A refusal comes back as the same result class.
  try {
    service->Refuser();
    ADD_FAILURE() << "no exception";
  } catch (EResultat& e) {
    ASSERT_TRUE(e.GetResultat());
    EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(e.GetResultat().get()));
  }

  // A simulating client base: the call runs, the server's base keeps nothing.
  Ptr<ITransactionBase> simulation;
  BaseClient.BaseXi->DebuterTransaction(true, simulation);
  EXPECT_FALSE(service->CreerSalle(QStringLiteral("Essai"), 10, numero));
  EXPECT_EQ(Base.BaseXi->Salles->NombreArticles(), avant + 1);
  simulation->Rollback();

  // A notification raised on the server reaches the client's listener.
  Ptr<TEcouteEssaiDistant> ecoute = Nouveau<TEcouteEssaiDistant>();
  Client->GestionnaireInvocateursMultiplesCS()->GetInvocateurMultiple<IEcouteEssaiDistant>()->Abonner(
      Ptr<IInterface>(ecoute->AsIInterface()));
  Base.BaseXi->GestionnaireInvocateurs()
      ->GetInvocateurMultiple<IEcouteEssaiDistant>()
      ->InvocateurDe<IEcouteEssaiDistant>()
      ->Signaler(3, QStringLiteral("salle"));
  EXPECT_EQ(ecoute->Entendus, QStringList{QStringLiteral("3 salle")});
  EXPECT_FALSE(CoteServeur->Envois.back().Synchrone);

  // Disconnected: the lists go; once connected again, a fresh fetch.
  CoteClient->Deconnecter();
  EXPECT_EQ(Client->ListeProxies(), nullptr);
  EXPECT_EQ(Client->GestionnaireInvocateursMultiplesCS()->ListeProxies()->Nombre(), 0);
  CoteClient->AttribuerIdents(TypeIdentConnexionAttribue{});
  EXPECT_NE(Client->ListeProxies(), nullptr);
}

TEST_F(ProxiesDistantsTest, UnPairNeRecoitQueLesProxiesDuGenreConnuDuTransport) {
  // Known as an administration program: the planning's proxies stay home,
  // whatever kind the party asks for.
  DefinirTypesDeClientConnexion([](IInterlocuteur*, int32_t) { return TypeDeClientAdministration; });
  TListeProxiesServicesInvocables liste;
  RecupererProxiesBase(liste);
  EXPECT_EQ(liste.Nombre(), 0);
  EXPECT_EQ(Client->GestionnaireInvocateursMultiplesCS()->ListeProxies()->Nombre(), 0);

  DefinirTypesDeClientConnexion([](IInterlocuteur*, int32_t) { return TypeDeClientPlanning; });
  RecupererProxiesBase(liste);
  EXPECT_EQ(liste.Nombre(), 1);
  EXPECT_EQ(Client->GestionnaireInvocateursMultiplesCS()->ListeProxies()->Nombre(), 1);

  // Two bases, two lists, two identifiers.
  TListeProxiesServicesInvocables autre;
  EXPECT_NE(autre.IdentifiantReseau(), ListeBase.IdentifiantReseau());
}

}  // namespace proxies_distants_test
}  // namespace ks
