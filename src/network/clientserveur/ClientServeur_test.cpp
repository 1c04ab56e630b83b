// The client/server objects' base through a client object on loopback: the
// synchronous send (one at a time, over an inactive side, a connection lost
// during its wait, the waiting window), the answers (read back, a remote
// exception, an answer of another class), the activation cycle, the
// compatibility of a server found; and the deferred action.
#include "network/clientserveur/ClientServeur.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Horloge.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "network/clientserveur/ActionDifferee.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {
namespace {

using test::TQsClientEssai;
using test::TRequeteEssai;

// The far end: a plain TCP server that gives idents, admits every order
// before a login and hands each to Recevoir, which answers it or not.
class TPairClientServeurEssai {
 public:
  // Port "0" lets the system pick a free port, so tests cannot collide over a fixed number; Port()
  // reads the chosen one back once the server is active.
  TPairClientServeurEssai() : FServeur(nullptr) {
    FServeur.SetAdresseLocal(QStringLiteral("127.0.0.1"));
    FServeur.SetPortLocal(QStringLiteral("0"));
    FServeur.SurConnexion = [this](TCommunicationTcp*, int32_t AIdent, int32_t) {
      FServeur.EnvoyerIdentConnexion(AIdent, 0, AIdent, AIdent, AIdent);
    };
    // These tests perform no login, so each order must pass this check to reach
    // ExecuterOrdreReseau.
    FServeur.SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString&, int32_t, int32_t) { return true; };
    FServeur.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange& AInfos,
                                          const TypeChaineCourte128& ANom, int32_t, int32_t, QByteArray& AOctets) {
      // The name is recorded before Recevoir runs, so inside Recevoir the size of Recus already
      // counts the order being handled: 1 for the first, 2 for the second. Two tests choose their
      // behaviour on that count.
      Recus << QString(ANom);
      if (Recevoir) Recevoir(AInfos, AOctets);
    };
    // Activation comes last so that no connection can arrive before the callbacks are in place.
    FServeur.Activer(true);
  }
  uint16_t Port() const { return FServeur.GetPortNum(); }
  TCommunicationTcpServeur& Serveur() { return FServeur; }

  // Runs the order as a receiver does and answers it (an exception order when it raised).
  void RepondreEnExecutant(const TypeInfosEchange& AInfos, const QByteArray& AOctets) {
    // The order is rebuilt from the received bytes, so it is a separate object from the sender's.
    // The sender sees a change only if the answer carries it back.
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(AOctets, nullptr);
    QByteArray reponse;
    // The answer bears the order's own class name unless the catch below replaces both name and
    // bytes. A half-executed order is therefore not sent back.
    QString nom = ordre->ClassName();
    try {
      Ptr<IResultat> resultat;
      // The result stays local; just the order itself is written into the answer, so an error
      // result reaches the client through what the order serialises.
      ordre->Executer(resultat);
      reponse = EcrireOrdreReponse(ordre.get());
    } catch (Exception& e) {
      Detenu<TOrdreDeclencherException> exception = NouveauDetenu<TOrdreDeclencherException>(&e, nullptr);
      reponse = EcrireOrdreReponse(exception.get());
      nom = exception->ClassName();
    }
    Repondre(AInfos, nom, reponse);
  }
  // The name and the bytes are passed separately, which lets a test send an answer whose announced
  // name differs from the class name written in its content.
  void Repondre(const TypeInfosEchange& AInfos, const QString& ANom, const QByteArray& AReponse) {
    FServeur.RepondreOrdreReseau(TCommunicationTcpServeur::AuClient(AInfos.IdentConnexion), ANom, AReponse.constData(),
                                 uint32_t(AReponse.size()));
  }

  QStringList Recus;
  // Left empty, it means that orders are recorded in Recus and stay unanswered.
  std::function<void(const TypeInfosEchange&, const QByteArray&)> Recevoir;

 private:
  // Declared last, hence destroyed first: the callbacks that capture this cannot outlive Recus and
  // Recevoir, which they use.
  TCommunicationTcpServeur FServeur;
};

// Each test gets its own pair of ends in one process. Messages posted to the main loop run while
// the client waits in a synchronous send, which is how the tests act in the middle of a wait.
class ClientServeurTest : public ::testing::Test {
 protected:
  ClientServeurTest() {
    // The test orders have to be declared before any exchange, since a class is found again from
    // the name carried in the bytes.
    test::DeclarerOrdresEssai();
    CreerInterlocuteurClientUnique(1, Client.get(), ProtocoleTcp, Contexte, 0);
  }
  ~ClientServeurTest() override {
    // Contexte was built on a raw pointer to the client, so it is let go before the client is
    // freed.
    Contexte = nullptr;
    Client->Free();
  }
  bool Connecter() { return Client->Connecter(Pair.Port()); }
  // ANombre comes back doubled in Double (21 gives 42). ATexte steers the execution at the far
  // end: "erreur" yields an error result, "exception" makes the order raise.
  Detenu<TRequeteEssai> Requete(int32_t ANombre, const QString& ATexte = QString()) {
    Detenu<TRequeteEssai> requete = NouveauDetenu<TRequeteEssai>(Contexte.get());
    requete->Nombre = ANombre;
    requete->Texte = ATexte;
    return requete;
  }
  void EnvoyerSynchrone(TOrdreReseau* AOrdre, Ptr<IResultat>& AResultat) {
    Client->EnvoyerOrdreSynchrone(ProtocoleTcp, Client->Tcp().DuClient(0), AResultat, 0, AOrdre);
  }

  TPairClientServeurEssai Pair;
  Ptr<TQsClientEssai> Client = Nouveau<TQsClientEssai>();
  Ptr<IInterlocuteur> Contexte;
};

// ---------------------------------------------------------------------------
// Synchronous sends

TEST_F(ClientServeurTest, ReponseRelueDansLOrdre) {
  ASSERT_TRUE(Connecter());
  Pair.Recevoir = [this](const TypeInfosEchange& AInfos, const QByteArray& AOctets) {
    Pair.RepondreEnExecutant(AInfos, AOctets);
  };
  // One order exercises three return paths: Double becomes 2 x 21 = 42, the bytes 1, 2, 3 come
  // back reversed in Retour, and "erreur" fills the result. All are read back into this same
  // object.
  Detenu<TRequeteEssai> requete = Requete(21, QStringLiteral("erreur"));
  requete->Octets = {1, 2, 3};
  Ptr<IResultat> resultat;
  EnvoyerSynchrone(requete.get(), resultat);
  EXPECT_EQ(requete->Double, 42);
  EXPECT_EQ(requete->Retour, (TByteDynArray{3, 2, 1}));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Erreur demandée"));
  // Once the send returns, the order must have left the waiting table and the synchronous state
  // must be lifted, or the next send would be taken for a conflict.
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  EXPECT_FALSE(Client->EnvoiSynchroneEnCours());
}

TEST_F(ClientServeurTest, EnvoiSynchronePendantUneAttente) {
  ASSERT_TRUE(Connecter());
  Pair.Recevoir = [this](const TypeInfosEchange& AInfos, const QByteArray& AOctets) {
    Pair.RepondreEnExecutant(AInfos, AOctets);
  };
  // A message handled during the first send's wait tries a second one.
  Detenu<test::TCommandeEssai> seconde = NouveauDetenu<test::TCommandeEssai>(Contexte.get());
  Ptr<IResultat> resultatSecond;
  bool tente = false;
  // Posted before the first send, this message stays queued until the loop turns, which happens
  // inside that send's wait. The locals captured by reference are still alive then.
  TBouclePrincipale::Poster([&] {
    tente = true;
    // The refusal comes back through resultatSecond, not as an exception, unlike a send over an
    // inactive side. An exception here would rise through the message loop into the first send.
    Client->EnvoyerOrdreSynchrone(ProtocoleTcp, Client->Tcp().DuClient(0), resultatSecond, 0, seconde.get());
  });
  Detenu<TRequeteEssai> premiere = Requete(3);
  Ptr<IResultat> resultat;
  EnvoyerSynchrone(premiere.get(), resultat);
  // Without this check, a message that had not run would leave the following expectations about
  // the conflict without meaning.
  ASSERT_TRUE(tente);
  ASSERT_TRUE(resultatSecond);
  EXPECT_EQ(resultatSecond->GetMessage(), QStringLiteral("Données techniques à transmettre au SAV :\r\nConflit "
                                                         "d'ordres réseau :\r\n1 : TRequeteEssai\r\n2 : TCommandeEssai"));
  // The first got its answer; the second was never sent.
  EXPECT_EQ(premiere->Double, 6);
  // The list holds one name, so the refused command did not reach the wire, neither at once nor
  // after the first answer.
  EXPECT_EQ(Pair.Recus, QStringList{QStringLiteral("TRequeteEssai")});
}

TEST_F(ClientServeurTest, LienInactifSansAttente) {
  // Never connected: nothing is sent, nothing is waited for.
  Detenu<TRequeteEssai> requete = Requete(1);
  Ptr<IResultat> resultat;
  try {
    EnvoyerSynchrone(requete.get(), resultat);
    // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
    FAIL() << "pas d'exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur réseau : probablement dûe à une perte de connexion"));
  }
  // A send that fails before any wait must leave no trace either: no entry in the table, no
  // synchronous state.
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  EXPECT_FALSE(Client->EnvoiSynchroneEnCours());
}

TEST_F(ClientServeurTest, DeconnexionPendantLAttente) {
  ASSERT_TRUE(Connecter());
  // An asynchronous order waits in the table too; the far end drops the
  // connection instead of answering.
  Detenu<TRequeteEssai> asynchrone = Requete(8);
  Ptr<IResultat> resultat;
  Client->EnvoyerOrdreAsynchrone(ProtocoleTcp, Client->Tcp().DuClient(0), resultat, 0, asynchrone.get());
  // The asynchronous send returns with its order still in the table, so the disconnection will
  // find two entries to clear, this one and the synchronous one.
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 1);
  Pair.Recevoir = [this](const TypeInfosEchange&, const QByteArray&) {
    // The second order received is the synchronous one, so the client is in its wait by then. The
    // shutdown is posted so that it runs from the loop and not inside the server's own reception
    // callback.
    if (Pair.Recus.size() == 2)
      TBouclePrincipale::Poster([this] { Pair.Serveur().Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true); });
  };
  Detenu<TRequeteEssai> requete = Requete(2);
  EXPECT_THROW(EnvoyerSynchrone(requete.get(), resultat), Exception);
  // Both orders are gone, including the asynchronous one that nobody was waiting on: losing the
  // connection empties the whole table.
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  EXPECT_FALSE(Client->EnvoiSynchroneEnCours());
  EXPECT_FALSE(Client->TcpActif());
}

TEST_F(ClientServeurTest, ExceptionDistanteDeclenchee) {
  ASSERT_TRUE(Connecter());
  Pair.Recevoir = [this](const TypeInfosEchange& AInfos, const QByteArray& AOctets) {
    Pair.RepondreEnExecutant(AInfos, AOctets);
  };
  // The far end catches what the order raises and answers with a TOrdreDeclencherException;
  // reading that answer raises the exception again on the client's side, with the message built
  // from the number 5.
  Detenu<TRequeteEssai> requete = Requete(5, QStringLiteral("exception"));
  Ptr<IResultat> resultat;
  try {
    EnvoyerSynchrone(requete.get(), resultat);
    FAIL() << "pas d'exception";
  } catch (const EExceptionSerialisable& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Refus : 5"));
  }
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
  // The object goes on: the next send is answered.
  Detenu<TRequeteEssai> suivante = Requete(4);
  EnvoyerSynchrone(suivante.get(), resultat);
  EXPECT_EQ(suivante->Double, 8);
}

TEST_F(ClientServeurTest, ReponseDUneAutreClasseIllisible) {
  ASSERT_TRUE(Connecter());
  Pair.Recevoir = [this](const TypeInfosEchange& AInfos, const QByteArray&) {
    // The announced name is TAutre, but the content starts with TOrdreInexistant. The expected
    // message quotes the latter, which shows that the class is taken from the bytes and not from
    // the announced name.
    Pair.Repondre(AInfos, QStringLiteral("TAutre"),
                  test::ChaineFil(QStringLiteral("TOrdreInexistant")) + QByteArray(6, '\x7F'));
  };
  Detenu<TRequeteEssai> requete = Requete(1);
  Ptr<IResultat> resultat;
  try {
    EnvoyerSynchrone(requete.get(), resultat);
    FAIL() << "pas d'exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Réponse inattendue du serveur \"TOrdreInexistant\" au lieu de \"TRequeteEssai\""));
  }
  // An unreadable answer still consumes its waiting entry; otherwise the next answer would be
  // matched with the wrong order.
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
}

TEST_F(ClientServeurTest, ReponseAsynchroneLueDansSonOrdre) {
  ASSERT_TRUE(Connecter());
  Pair.Recevoir = [this](const TypeInfosEchange& AInfos, const QByteArray& AOctets) {
    Pair.RepondreEnExecutant(AInfos, AOctets);
  };
  // Both orders have the same class, so a swap could not be seen from the class name. The
  // different numbers reveal it: 10 must give 20, and 20 must give 40.
  Detenu<TRequeteEssai> premiere = Requete(10);
  Detenu<TRequeteEssai> seconde = Requete(20);
  Ptr<IResultat> resultat;
  for (TRequeteEssai* requete : {premiere.get(), seconde.get()})
    Client->EnvoyerOrdreAsynchrone(ProtocoleTcp, Client->Tcp().DuClient(0), resultat, 0, requete);
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 2);
  // An asynchronous send does not wait, so the loop has to be run here until both answers are in.
  // The ASSERT stops the test if they do not come, before the values are read.
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return Client->NombreOrdresEnAttente() == 0; }));
  // First in, first out: each answer went to its own order.
  EXPECT_EQ(premiere->Double, 20);
  EXPECT_EQ(seconde->Double, 40);
  // A command expects no answer and waits for none.
  Detenu<test::TCommandeEssai> commande = NouveauDetenu<test::TCommandeEssai>(Contexte.get());
  Client->EnvoyerOrdreAsynchrone(ProtocoleTcp, Client->Tcp().DuClient(0), resultat, 0, commande.get());
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 0);
}

// A waiting window that records when it shows and hides.
class TPatienceEssai : public TObjetInterfacable, public virtual IFenetrePatience {
  KS_CLASSE(TPatienceEssai, TObjetInterfacable)
  KS_INTERFACES(IFenetrePatience)
 public:
  TPatienceEssai() : TObjetInterfacable(true) {}
  // The tick is read from the current clock, which the test replaces, so the journal holds exact,
  // repeatable times.
  void Montrer() override { Journal << QStringLiteral("montrée %1").arg(Horloge().Ticks()); }
  void Cacher() override { Journal << QStringLiteral("cachée"); }
  QStringList Journal;
};

TEST_F(ClientServeurTest, FenetreDePatienceApres1500ms) {
  ASSERT_TRUE(Connecter());
  test::THorlogeTest horloge;
  DefinirHorloge(&horloge);
  // Restores the default clock on every way out, a failed ASSERT included. Declared after horloge,
  // it is destroyed before it, so the global clock does not point to a dead object.
  struct TRemettreHorloge {
    ~TRemettreHorloge() { DefinirHorloge(nullptr); }
  } remettre;
  Ptr<TPatienceEssai> patience = Nouveau<TPatienceEssai>();
  Client->Patience = patience;
  // The far end answers the second order at once and the first only after
  // the clock has passed 1500 ms during its wait.
  std::vector<std::pair<TypeInfosEchange, QByteArray>> enAttente;
  Pair.Recevoir = [&](const TypeInfosEchange& AInfos, const QByteArray& AOctets) {
    if (Pair.Recus.size() == 1) {
      // Name and bytes are copied because the answer is sent from a later message, after this
      // callback and its reference parameters are gone.
      enAttente.push_back({AInfos, AOctets});
      horloge.FTicks += 1000;
      // The two nested posts spread the wait over several turns of the loop. The clock reads 1000
      // after reception, under the 1500 ms limit, then 1600 in the first message; the answer
      // leaves in the second, so the client can notice the elapsed time in between.
      TBouclePrincipale::Poster([&] {
        horloge.FTicks += 600;
        TBouclePrincipale::Poster([&] { Pair.RepondreEnExecutant(enAttente[0].first, enAttente[0].second); });
      });
      return;
    }
    Pair.RepondreEnExecutant(AInfos, AOctets);
  };
  Detenu<TRequeteEssai> lente = Requete(1);
  Ptr<IResultat> resultat;
  EnvoyerSynchrone(lente.get(), resultat);
  EXPECT_EQ(patience->Journal, (QStringList{QStringLiteral("montrée 1600"), QStringLiteral("cachée")}));
  patience->Journal.clear();
  // This is the second order received, so it is answered at once and the clock stays at 1600. No
  // window shows: the delay counts from the start of each send, not from the clock's absolute
  // value.
  Detenu<TRequeteEssai> rapide = Requete(2);
  EnvoyerSynchrone(rapide.get(), resultat);
  EXPECT_TRUE(patience->Journal.isEmpty());
  // The client belongs to the fixture and outlives this test body, so it must not keep the window
  // beyond it.
  Client->Patience = nullptr;
}

// ---------------------------------------------------------------------------
// Activation

TEST(ClientServeurActivation, EvenementsEtRetourArriereSurEchecTcp) {
  // A server object wanting both sides: with the TCP port taken, the UDP
  // side that was switched on goes off again and the failure goes on.
  TPairClientServeurEssai occupant;
  for (bool libre : {true, false}) {
    SCOPED_TRACE(libre);
    Ptr<TQsServeur> serveur = Nouveau<TQsServeur>(nullptr, nullptr);
    serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
    serveur->SetPortLocalUdp(QStringLiteral("0"));
    // The failing round asks for the port on which occupant is already listening, so the TCP side
    // cannot be opened while UDP, on a port chosen by the system, can.
    serveur->SetPortLocalTcp(libre ? QStringLiteral("0") : QString::number(occupant.Port()));
    std::vector<TypeChangementActivation> changements;
    // The subscriber holds a pointer to changements, and the invoker is given a pointer to the
    // subscriber. Both locals stay alive until after serveur->Free().
    struct TAbonne {
      std::vector<TypeChangementActivation>* Liste;
      void Noter(const TypeChangementActivation& A) { Liste->push_back(A); }
    } abonne{&changements};
    serveur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementActivation>().Ajouter(
        Methode<&TAbonne::Noter>(&abonne));
    TypeContexteActivation contexte;
    contexte.Protocoles = {TypeDefinitionProtocole::TCP};  // the server's wishes stand for it
    if (libre) {
      serveur->Activer(contexte, false);
      EXPECT_TRUE(serveur->UdpActif());
      EXPECT_TRUE(serveur->TcpActif());
      // Two events in all although two sides were switched on: the change is announced for the
      // object as a whole, not once per side.
      ASSERT_EQ(changements.size(), 2u);
      EXPECT_EQ(changements[1].Genre, TypeGenreEvenementChangementActivation::ECA_Post);
    } else {
      EXPECT_THROW(serveur->Activer(contexte, false), EActivationImpossible);
      EXPECT_FALSE(serveur->UdpActif());
      EXPECT_FALSE(serveur->TcpActif());
      // On failure the number of events is left open. What counts is that the change was announced
      // first, and that no closing event told subscribers the object had become active.
      ASSERT_FALSE(changements.empty());
      EXPECT_EQ(changements[0].Genre, TypeGenreEvenementChangementActivation::ECA_Pre);
      for (const TypeChangementActivation& c : changements)
        EXPECT_FALSE(c.Genre == TypeGenreEvenementChangementActivation::ECA_Post && c.ActifApres);
    }
    serveur->Free();
  }
}

// ---------------------------------------------------------------------------
// Compatibility of a server found

TEST(ClientServeurCompatibilite, ReglesParDefaut) {
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_Client, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> recensee(information.get());
  Ptr<TQsClientEssai> client = Nouveau<TQsClientEssai>();
  client->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  struct Cas {
    TypeProduitQuarnSolvane Produit;
    TypeVersion Version;
    TypeCompatibiliteApplications Attendue;
    TypeModeDeconnexionApplicatif Cause;
  };
  const Cas cas[] = {
      {TypeProduitQuarnSolvane::PQS_NONASSIGNE, {4, 1, 2, 7}, TypeCompatibiliteApplications::CA_ApplicationsIncompatibles,
       TypeModeDeconnexionApplicatif::MDA_ProduitsIncompatibles},
      {TypeProduitQuarnSolvane::PQS_KS, {4, 1, 2, 7}, TypeCompatibiliteApplications::CA_MiseAJourInutile,
       TypeModeDeconnexionApplicatif::MDA_Aucun},
      {TypeProduitQuarnSolvane::PQS_KS, {4, 1, 2, 9}, TypeCompatibiliteApplications::CA_MiseAJourPossible,
       TypeModeDeconnexionApplicatif::MDA_Aucun},
      // Another version: the cause is the version's, not the product's.
      {TypeProduitQuarnSolvane::PQS_KS, {4, 2, 0, 0}, TypeCompatibiliteApplications::CA_MiseAJourObligatoire,
       TypeModeDeconnexionApplicatif::MDA_VersionsIncompatibles},
  };
  for (const Cas& c : cas) {
    TEnvoiHostServeur host;
    host.FGenreProduit = c.Produit;
    host.FVersion = c.Version;
    // Set again on each turn, so that a cause left by the previous case cannot pass for the answer
    // to this one.
    TypeModeDeconnexionApplicatif cause = TypeModeDeconnexionApplicatif::MDA_Aucun;
    EXPECT_EQ(client->CompatibiliteHostServeur(host, cause), c.Attendue);
    EXPECT_EQ(cause, c.Cause);
  }
  client->Free();
}

// ---------------------------------------------------------------------------
// The deferred action

class TActionDiffereeEssai : public TActionDifferee {
  KS_CLASSE(TActionDiffereeEssai, TActionDifferee)
 public:
  TActionDiffereeEssai(uint32_t ADelai, test::THorlogeTest& AHorloge) : TActionDifferee(ADelai), FHorloge(AHorloge) {}
  std::vector<uint32_t> Lancements;

 protected:
  // Notes the clock's time and not just the call, so the test can check when the launch happened
  // as well as how often.
  void Lancer() override { Lancements.push_back(FHorloge.FTicks); }

 private:
  // Held by reference: the clock must outlive the action, hence its declaration first in the test.
  test::THorlogeTest& FHorloge;
};

// ---------------------------------------------------------------------------
// The order class of a name, as the objects find it for each order received

// Two commands only the next test declares: one made ambiguous once found,
// one declared after a lookup missed it.
class TCommandeClasseBientotAmbigue : public TCommandeReseau {
  KS_CLASSE(TCommandeClasseBientotAmbigue, TCommandeReseau)
 public:
  explicit TCommandeClasseBientotAmbigue(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  void Traiter(Ptr<IResultat>& AResultat) override { AResultat = nullptr; }
};

class TCommandeClasseDeclareeTard : public TCommandeReseau {
  KS_CLASSE(TCommandeClasseDeclareeTard, TCommandeReseau)
 public:
  explicit TCommandeClasseDeclareeTard(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  void Traiter(Ptr<IResultat>& AResultat) override { AResultat = nullptr; }
};

// The registry is shared by the whole process, and what is added here stays. The ambiguous name
// therefore belongs to a class of its own, so that no other test's order stops being found.
TEST(ClientServeurClasseOrdre, LaClasseGardeeSuitLesEntreesDuRegistreAjouteesEnsuite) {
  // Found again and again (the last class found is kept), another name
  // between, then another entry of the name: the name is ambiguous at once.
  TCommandeClasseBientotAmbigue::Class().DeclarerMetaInfoClasse();
  test::DeclarerOrdresEssai();
  const QString nom = QStringLiteral("TCommandeClasseBientotAmbigue");
  // The first lookup searches the registry and the later ones can use the class kept. The
  // upper-case spelling must give the same class, since names are compared without regard to case.
  for (int fois = 0; fois < 3; ++fois) {
    EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(nom), &TCommandeClasseBientotAmbigue::Class());
    EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(nom.toUpper()), &TCommandeClasseBientotAmbigue::Class());
  }
  // Looking up another name replaces the class kept, so the next line has to find the first name
  // again.
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(QStringLiteral("TRequeteEssai")), &TRequeteEssai::Class());
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(nom), &TCommandeClasseBientotAmbigue::Class());
  // Called for its effect: asking for an unknown identifier under this name adds a second entry.
  // The class kept from the previous lookup must not hide it.
  TSingletonMetaInfo::GetMetaInfo(TGUID::Lire("{9B3E51C7-2D84-4F6A-A0C3-7E15D8B4926F}"), nom.toUpper());
  // An ambiguous name gives no class at all, rather than the first one declared.
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(nom), nullptr);
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(nom.toUpper()), nullptr);
  // A name no order bears; missed, then declared: found.
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(QStringLiteral("TErreur")), nullptr);
  const QString tard = QStringLiteral("TCommandeClasseDeclareeTard");
  // This miss must not be remembered, or the declaration on the next line would go unseen.
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(tard), nullptr);
  TCommandeClasseDeclareeTard::Class().DeclarerMetaInfoClasse();
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(tard), &TCommandeClasseDeclareeTard::Class());
  // The second lookup checks the class kept after the first one found it.
  EXPECT_EQ(TQsClientServeur::ClasseOrdreParNom(tard), &TCommandeClasseDeclareeTard::Class());
}

TEST(ActionDifferee, ArmeeTroisFoisLanceeUneFois) {
  test::THorlogeTest horloge;
  test::TFabriqueMinuteriesTest fabrique(horloge);
  TActionDiffereeEssai action(500, horloge);
  for (int i = 0; i < 3; ++i) {
    // Armings fall at 0, 100 and 200 ms, and each restarts the 500 ms delay. The loop ends at 300
    // ms, before any launch is due.
    action.ArmerLancement();
    fabrique.Avancer(100);
  }
  EXPECT_TRUE(action.Lancements.empty());
  // The clock goes from 300 to 2300 in one call, yet the launch is noted at 200 + 500 = 700: the
  // timers run at their due time, not at the end of the advance.
  fabrique.Avancer(2000);
  // Once, 500 ms after the third arming (at 200 ms).
  EXPECT_EQ(action.Lancements, std::vector<uint32_t>{700});
  EXPECT_FALSE(action.Armee());
  // A launch disarms the action without using it up. Armed again at 2300, it is due at 2800,
  // exactly where the next advance stops, so a delay just reached counts as elapsed.
  action.ArmerLancement();
  fabrique.Avancer(500);
  EXPECT_EQ(action.Lancements.size(), 2u);
}

}  // namespace
}  // namespace ks
