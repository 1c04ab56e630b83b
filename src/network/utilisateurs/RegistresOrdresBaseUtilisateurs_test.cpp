// The change orders tell the registry of their table of each change they
// apply to the copy, with the kind, the row's ident and the copy's table;
// the client/server objects listen to the registries from their creation to
// their end, and a server whose program owns the users base sends each
// change to its connections as the table's change order.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"

namespace ks {
namespace registresordresbaseutilisateurs_test {

// Listener handed to the registries: each group change is kept as a (kind, ident) pair in order of
// arrival, along with the last table passed, while data server changes are merely counted. The
// pairs hold the kind as an int so that they compare with plain numbers.
struct TEcouteurROBU {
  std::vector<std::pair<int, uint32_t>> Groupes;
  TXiGroupeUtilisateurs* Table = nullptr;
  int ServeursDonnees = 0;
  void SurGroupe(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable) {
    Groupes.push_back({int(AGenre), AIdent});
    Table = ATable;
  }
  void SurServeur(TypeGenreModifBU, uint32_t, TXiServeurDonnees*) { ++ServeursDonnees; }
};

// Runs one group order twice, as a creation then as a deletion, against a users base registered as
// the program's, and checks what the groups' registry passed on to the listener.
TEST(RegistresOrdresBaseUtilisateurs, ChaqueChangementAppliqueEstNotifie) {
  essai::InformationApplicationEssai information;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), QString(), QString(), nullptr);
  gestion->Creer();
  // Traiter takes no manager, so the users base must be registered under this interface before the
  // order runs.
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID,
                                                     static_cast<IGestionNetBaseUtilisateurs*>(gestion.get()));
  TEcouteurROBU ecouteur;
  AbonnerChangementsGroupesUtilisateurs(Methode<&TEcouteurROBU::SurGroupe>(&ecouteur));
  AbonnerChangementsServeursDonnees(Methode<&TEcouteurROBU::SurServeur>(&ecouteur));
  Detenu<TOrdreModificationGroupeUtilisateurs> ordre = NouveauDetenu<TOrdreModificationGroupeUtilisateurs>(false);
  // The kind is left at its default, which counts as a creation: the first pair expected below is
  // {0, 77}.
  ordre->FIdent = ordre->FIdentLigne = 77;
  ordre->FNom = QStringLiteral("Vie scolaire");
  Ptr<IResultat> resultat;
  ordre->Traiter(resultat);
  // The same order object is run again with just the kind changed, so the ident 77 now names the
  // group to delete.
  ordre->FGenreModif = TypeGenreModifBU::GM_Suppression;
  ordre->Traiter(resultat);
  // One pair per Traiter, in the order of the calls: creation is 0 and deletion is 2, both for
  // ident 77.
  EXPECT_EQ(ecouteur.Groupes, (std::vector<std::pair<int, uint32_t>>{{0, 77}, {2, 77}}));
  EXPECT_EQ(ecouteur.Table, gestion->GetBaseXiUTI()->Groupes());
  // The listener is also subscribed to the data servers' registry, so a zero here shows that a
  // group change stays within its own table's registry.
  EXPECT_EQ(ecouteur.ServeursDonnees, 0);
  // The subscriptions point at a local object, so they must be taken back before the test returns;
  // otherwise a later notification would call into a dead listener. The same method and object as
  // at the subscription identify which one to remove.
  DesabonnerChangementsGroupesUtilisateurs(Methode<&TEcouteurROBU::SurGroupe>(&ecouteur));
  DesabonnerChangementsServeursDonnees(Methode<&TEcouteurROBU::SurServeur>(&ecouteur));
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionNetBaseUtilisateurs::IID);
  gestion->Liberer();
}

// One change order a connection received: its header and the order read.
struct TChangementRecuROBU {
  QString Nom;
  int32_t Autorisations = 0;
  int32_t Identifiant = 0;
  TypeGenreEchange Genre = TypeGenreEchange::GE_Unique;
  Detenu<TOrdreReseau> Ordre;
};

// Turns the bytes waiting on a scripted socket into the change orders they carry, in the order
// sent. The socket's output is emptied at the end, so each call returns what was sent since the
// previous one, and an empty vector if nothing was.
std::vector<TChangementRecuROBU> ChangementsRecusROBU(test::TSocketEvenementsScripte& ASocket) {
  std::vector<TChangementRecuROBU> recus;
  for (const test::TOrdreLu& lu : test::OrdresDesTrames(ASocket.Sortant)) {
    TypeEnteteEnvoyerOrdreReseau entete;
    // The identifier is tested first, so the parameters are read as a send header just for frames
    // of that kind. Frames of another kind, or with a header that isn't valid, are skipped without
    // failing the test.
    if (lu.OrdreID != CM_ENVOYER_OrdreReseau ||
        LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(lu.Parametres.constData()),
                                     uint32_t(lu.Parametres.size()), entete) != TypeLectureEnteteOrdre::LEO_Valide)
      continue;
    TChangementRecuROBU recu;
    recu.Nom = entete.Nom();
    recu.Autorisations = entete.AutorisationsSpeciales;
    recu.Identifiant = entete.IdentifiantInterlocuteur;
    recu.Genre = lu.InfosEchange.Genre;
    // The order's own bytes follow the header directly, so reading starts sizeof entete bytes into
    // the parameters.
    recu.Ordre = LireOrdreRequete(lu.Parametres.mid(int(sizeof entete)), nullptr);
    // The record owns the order it read, so it is moved into the vector and the order goes with
    // it.
    recus.push_back(std::move(recu));
  }
  ASocket.Sortant.clear();
  return recus;
}

// Collects both forms in which the server reports a change: the full event, with table, kind and
// ident, and the single per-table events, written as text such as "groupe 2 99".
struct TEvenementsROBU {
  std::vector<TypeChangementBaseUtilisateurs> Recus;
  QStringList Simples;
  void SurChangement(const TypeChangementBaseUtilisateurs& AChangement) { Recus.push_back(AChangement); }
};

// A data server on its TCP server, with a logged connection and one that is
// not, over a users base of the kind given, registered as the program's.
class DiffusionChangementsBUTest : public ::testing::TestWithParam<uint8_t> {
 protected:
  // The server is activated before the two connections are made, since Connecter goes through its
  // TCP server. The handlers come last and write into Evenements, which stays alive until after
  // the destructor body has freed the server.
  DiffusionChangementsBUTest() {
    DeclarerMetaInfoOrdresBaseUtilisateurs();
    Gestion->Creer();
    Serveur = test::ServeurDonneesLoopback(Interlocuteurs.get(), Diffusion);
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    Logue = Connecter(true);
    NonLogue = Connecter(false);
    Serveur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Ajouter(
        Methode<&TEvenementsROBU::SurChangement>(&Evenements));
    // The three handlers share one list, so it also shows the order between tables. None is set
    // for the data servers, whose changes therefore leave no text in Simples.
    Serveur->OnChangementUtilisateurs = [this](TypeGenreModifBU AGenre, uint32_t AIdent) {
      Evenements.Simples << QStringLiteral("utilisateur %1 %2").arg(int(AGenre)).arg(AIdent);
    };
    Serveur->OnChangementGroupesUtilisateurs = [this](TypeGenreModifBU AGenre, uint32_t AIdent) {
      Evenements.Simples << QStringLiteral("groupe %1 %2").arg(int(AGenre)).arg(AIdent);
    };
    Serveur->OnChangementAffectationsUtilisateurs = [this](TypeGenreModifBU AGenre, uint32_t AIdent) {
      Evenements.Simples << QStringLiteral("affectation %1 %2").arg(int(AGenre)).arg(AIdent);
    };
  }
  // The server goes before the users base it reports on is closed, and the references to the
  // broadcast interlocutor are dropped before the server that it was set up with.
  ~DiffusionChangementsBUTest() override {
    Interlocuteurs->Vider();
    Diffusion = nullptr;
    Serveur->Free();
    Gestion->Liberer();
  }
  // Makes the server accept a scripted socket and returns a plain pointer to it. The server owns
  // the socket from then on, so the pointer must not be used once the server is freed.
  test::TSocketEvenementsScripte* Connecter(bool ALogue) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    test::TSocketEvenementsScripte* brut = socket.get();
    // The ident must be taken before the socket is accepted: it is the one the next connection
    // receives, and it serves just below to find that connection again.
    const int32_t ident = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    int32_t numero = 0;
    TypeClientIP client;
    EXPECT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(ident, numero, client));
    if (ALogue) {
      // The client found is a local value: the new status takes effect through
      // ModifierClientConnecte, not by the assignment. A connection that skips this step stays not
      // logged.
      client.Statut = TypeStatutConnexion::AutoriseModif;
      Serveur->ModifierClientConnecte(numero, client, false);
    }
    // Whatever the server sent on connecting is dropped, so that the tests read nothing but the
    // change orders.
    brut->Sortant.clear();
    return brut;
  }
  TBaseXiUTI& Base() { return *Gestion->GetBaseXiUTI(); }

  essai::InformationApplicationEssai Information;
  // The test parameter chooses the kind of base: 1 for the owner, 0 for a copy. Members are built
  // in the order written, so the instantiator must stay ahead of the manager that uses it.
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr, GetParam());
  Ptr<TGestionBaseUtilisateurs> Gestion =
      Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
  test::TExtensionEssai<IGestionBaseUtilisateurs> GestionRecensee{Gestion.get()};
  Ptr<IGestionnaireInterlocuteurs> Interlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> InterlocuteursRecenses{Interlocuteurs.get()};
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TQsServeurDonnees> Serveur;
  test::TSocketEvenementsScripte* Logue = nullptr;
  test::TSocketEvenementsScripte* NonLogue = nullptr;
  TEvenementsROBU Evenements;
};

TEST_P(DiffusionChangementsBUTest, LeProprietaireEnvoieChaqueChangementUneCopieAucun) {
  const bool proprietaire = GetParam() == 1;
  TypeUtilisateur utilisateur{};
  utilisateur.Nom = QStringLiteral("Durand");
  utilisateur.LoginUtilisateur.SetValeurEnClair(QStringLiteral("jdurand"));
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(QStringLiteral("Secret!"));
  utilisateur.MotDePasse = motDePasse;
  // CreerArticle returns a row number, while the notifications and orders name a row by its Ident,
  // hence the second read. Filling the tables raises no event by itself: the four counted below
  // match the four Notifier calls.
  const uint32_t numero = Base().Utilisateurs()->CreerArticle(utilisateur);
  const uint32_t ident = Base().Utilisateurs()->Lire(numero).Ident;
  TypeGroupeUtilisateurs groupe{};
  groupe.Nom = QStringLiteral("Vie scolaire");
  const uint32_t numeroGroupe = Base().Groupes()->CreerArticle(groupe);
  TypeServeurDonnees serveur{};
  serveur.NomSysteme = QStringLiteral("Lycee");
  const uint32_t numeroServeur = Base().ServeursDonnees()->CreerArticle(serveur);
  TypeAffectationUtilisateur affectation{};
  // An assignment row refers to its server, group and user by row number; the order sent for it
  // carries idents instead, as checked further down.
  affectation.NumeroServeurDonnees = numeroServeur;
  affectation.NumeroGroupeUtilisateurs = numeroGroupe;
  affectation.NumeroUtilisateur = numero;
  const uint32_t numeroAffectation = Base().Affectations()->CreerArticle(affectation);
  const uint32_t identAffectation = Base().Affectations()->Lire(numeroAffectation).Ident;

  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Modification, ident, Base().Utilisateurs());
  NotifierChangementsServeursDonnees(TypeGenreModifBU::GM_Creation, Base().ServeursDonnees()->Lire(numeroServeur).Ident,
                                     Base().ServeursDonnees());
  NotifierChangementsAffectationsUtilisateurs(TypeGenreModifBU::GM_Creation, identAffectation, Base().Affectations());
  // A deletion is sent from the ident alone: 99 is an arbitrary value, not read from a row as the
  // other three are.
  NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU::GM_Suppression, 99, Base().Groupes());

  // The server's own event, whatever the base's kind, its single events first.
  ASSERT_EQ(Evenements.Recus.size(), 4u);
  EXPECT_EQ(Evenements.Recus[0].Table, TypeGenreTableBU::GT_Utilisateur);
  EXPECT_EQ(Evenements.Recus[0].Genre, TypeGenreModifBU::GM_Modification);
  EXPECT_EQ(Evenements.Recus[0].Ident, ident);
  EXPECT_EQ(Evenements.Recus[1].Table, TypeGenreTableBU::GT_ServeurDonnees);
  EXPECT_EQ(Evenements.Recus[2].Table, TypeGenreTableBU::GT_AffectationUtilisateur);
  EXPECT_EQ(Evenements.Recus[3].Table, TypeGenreTableBU::GT_GroupeUtilisateurs);
  EXPECT_EQ(Evenements.Recus[3].Genre, TypeGenreModifBU::GM_Suppression);
  // The numbers are the kinds: 1 for the user's modification, 0 for the assignment's creation, 2
  // for the group's deletion. Four notifications give three texts, as the data server's has no
  // handler here.
  EXPECT_EQ(Evenements.Simples, (QStringList{QStringLiteral("utilisateur 1 %1").arg(ident),
                                             QStringLiteral("affectation 0 %1").arg(identAffectation),
                                             QStringLiteral("groupe 2 99")}));

  std::vector<TChangementRecuROBU> logue = ChangementsRecusROBU(*Logue);
  std::vector<TChangementRecuROBU> nonLogue = ChangementsRecusROBU(*NonLogue);
  // A copy raises the same local events, checked above for both kinds, but puts no change order on
  // either connection.
  if (!proprietaire) {
    EXPECT_TRUE(logue.empty());
    EXPECT_TRUE(nonLogue.empty());
    return;
  }
  // Users, groups and assignments to the logged connections (64), the data
  // servers to every connection (32), all for party 8.
  ASSERT_EQ(logue.size(), 4u);
  EXPECT_EQ(logue[0].Nom, QStringLiteral("TOrdreModificationUtilisateur"));
  EXPECT_EQ(logue[0].Autorisations, 64);
  EXPECT_EQ(logue[0].Genre, TypeGenreEchange::GE_TousLogues);
  auto* ordreUtilisateur = dynamic_cast<TOrdreModificationUtilisateur*>(logue[0].Ordre.get());
  ASSERT_NE(ordreUtilisateur, nullptr);
  EXPECT_EQ(ordreUtilisateur->FGenreModif, TypeGenreModifBU::GM_Modification);
  EXPECT_EQ(ordreUtilisateur->FIdent, ident);
  EXPECT_EQ(ordreUtilisateur->FLigne.Nom, QStringLiteral("Durand"));
  // The login and password travel in fields of their own beside the row, and must read back to the
  // values given when the user was created.
  EXPECT_EQ(ordreUtilisateur->FLogin.GetValeurEnClair(), QStringLiteral("jdurand"));
  EXPECT_EQ(ordreUtilisateur->FMotDePasse.GetValeurEnClair(), QStringLiteral("Secret!"));
  EXPECT_EQ(logue[1].Nom, QStringLiteral("TOrdreModificationServeurDonnees"));
  EXPECT_EQ(logue[1].Autorisations, 32);
  EXPECT_EQ(logue[1].Genre, TypeGenreEchange::GE_TousConnectes);
  auto* ordreAffectation = dynamic_cast<TOrdreModificationAffectationUtilisateur*>(logue[2].Ordre.get());
  ASSERT_NE(ordreAffectation, nullptr);
  // The row numbers stored in the assignment were turned into idents on sending: these are
  // compared with the idents of the user and group, not with numero and numeroGroupe.
  EXPECT_EQ(ordreAffectation->FIdentUtilisateur, ident);
  EXPECT_EQ(ordreAffectation->FIdentGroupe, Base().Groupes()->Lire(numeroGroupe).Ident);
  EXPECT_EQ(logue[3].Nom, QStringLiteral("TOrdreModificationGroupeUtilisateurs"));
  EXPECT_EQ(logue[3].Ordre->ClassName(), QStringLiteral("TOrdreModificationGroupeUtilisateurs"));
  EXPECT_EQ(static_cast<TOrdreModificationBaseUtilisateurs*>(logue[3].Ordre.get())->FIdent, 99u);
  for (const TChangementRecuROBU& recu : logue) EXPECT_EQ(recu.Identifiant, 8);
  // Of the four changes, the connection that isn't logged gets the data server's alone, the one
  // sent to all connected.
  ASSERT_EQ(nonLogue.size(), 1u);
  EXPECT_EQ(nonLogue[0].Nom, QStringLiteral("TOrdreModificationServeurDonnees"));

  // A row that is not there (modified or created) sends nothing.
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Modification, 123456, Base().Utilisateurs());
  // The earlier read emptied the socket, so an order found here could come from this last
  // notification alone.
  EXPECT_TRUE(ChangementsRecusROBU(*Logue).empty());
}

// The whole test runs twice, first over an owner's base (1), then over a copy (0).
INSTANTIATE_TEST_SUITE_P(ProprietaireEtCopie, DiffusionChangementsBUTest, ::testing::Values(uint8_t(1), uint8_t(0)));

// Every client/server object listens from its creation to its end: two
// servers, one freed, the other still hears.
TEST(RegistresOrdresBaseUtilisateurs, ChaqueObjetClientServeurEcouteJusquASaFin) {
  // The count is compared with its value at the start, not with zero, so subscribers already
  // present don't disturb the test.
  const int depart = NombreAbonnesChangementsUtilisateurs();
  Ptr<TQsServeurDonnees> premier = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  Ptr<TQsServeurDonnees> second = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart + 2);
  TEvenementsROBU evenements;
  premier->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Ajouter(
      Methode<&TEvenementsROBU::SurChangement>(&evenements));
  second->Free();
  second = nullptr;
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart + 1);
  // No table is passed, yet the event must still reach the remaining server's listener, once and
  // with ident 5.
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Creation, 5, nullptr);
  ASSERT_EQ(evenements.Recus.size(), 1u);
  EXPECT_EQ(evenements.Recus[0].Ident, 5u);
  premier->Free();
  premier = nullptr;
  // With both servers freed the count is back at its start, so neither leaves a subscription
  // behind.
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart);
}

}  // namespace registresordresbaseutilisateurs_test
}  // namespace ks
