// The program's users base and controller link, made at its start: the
// users-base manager (in memory) and the link registered where the login,
// the connected-user holder and the users-base orders find them, the
// controller's parties in the listening's manager, all taken out at the end;
// then, through the program's own objects, a login to the test controller
// that fills the program's users base and records the user, and a change
// order of the controller applied to that copy over the link.
#include "programme/LienControleurProgramme.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "model/serveur/TachePlanifiee.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/Client.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/login/InterfacesLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "network/transport/Trames.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"
#include "programme/BaseUtilisateursProgramme.h"
#include "programme/LoginProgramme.h"
#include "programme/ServeurProgramme.h"

namespace ks {
namespace liencontroleurprogramme_test {

// Listens on the loopback address; port 0 lets the system choose a free one, so the tests do not
// depend on a fixed port.
TReglagesEcouteTcp ReglagesLCP() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

// Looks an interface up as the program does. The pointer starts null and stays so when nothing is
// registered, which lets the tests check absence as well as presence.
template <class I>
Ptr<I> RecenseLCP() {
  Ptr<I> present;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(present);
  return present;
}

class LienControleurProgramme : public ::testing::Test {
 protected:
  // Runs after the test body, so the servers and bases local to a test are gone before the
  // planned-tasks singleton is finalised.
  ~LienControleurProgramme() override { TSingletonTachesPlanifiees::Finaliser(); }
};

// The inner block bounds the server's life: the checks inside it see the registrations, those
// after it see that the destructor took them out.
TEST_F(LienControleurProgramme, RecensesAuDemarrageEtRetiresALaFin) {
  {
    TServeurProgramme serveur(ReglagesLCP());
    TGestionBaseUtilisateurs& gestion = serveur.BaseUtilisateurs().Gestion();
    // Both sides are brought to the same interface type before they are compared, as an object
    // with several bases can have a different address for each.
    EXPECT_EQ(RecenseLCP<IGestionBaseUtilisateurs>().get(), static_cast<IGestionBaseUtilisateurs*>(&gestion));
    EXPECT_EQ(RecenseLCP<IGestionNetBaseUtilisateurs>().get(), static_cast<IGestionNetBaseUtilisateurs*>(&gestion));
    // Started at once, in memory: loaded, the built-in rows, no file.
    ASSERT_NE(gestion.GetBaseXiUTI(), nullptr);
    EXPECT_TRUE(gestion.GetNetBaseUTI()->EstChargee());
    // 0 is the answer for a row that was not found.
    EXPECT_NE(gestion.GetBaseXiUTI()->ServeursDonnees()->ChercherParNomSysteme(QStringLiteral("MonoServeur")), 0u);
    EXPECT_TRUE(gestion.GetNomFichier().isEmpty());
    // Without a file, opening answers its own code, and the save still answers true as there is
    // nothing to write.
    EXPECT_EQ(gestion.Ouvrir(true), OuvertureUTISansFichier);
    EXPECT_TRUE(gestion.EnregistrerSiNecessaire());
    // The holder reads that users base: the super user is its supervisor row.
    Ptr<IGestionUtilisateurConnecte> utilisateur = RecenseLCP<IGestionUtilisateurConnecte>();
    ASSERT_TRUE(utilisateur);
    auto* holder = dynamic_cast<TGestionUtilisateurConnecte*>(utilisateur.get());
    ASSERT_NE(holder, nullptr);
    // The holder is given no login here: the SPR checked below can only come from the users base
    // it reads.
    holder->DevenirSuperUtilisateur();
    EXPECT_NE(holder->IdentUtilisateur(), 0u);
    EXPECT_EQ(holder->Login().GetValeurEnClair(), QStringLiteral("SPR"));
    // Puts the holder back to no user before the link and the login are looked at.
    holder->Reinitialiser();

    EXPECT_EQ(RecenseLCP<IGestionClientControleur>().get(),
              static_cast<IGestionClientControleur*>(&serveur.LienControleur().Module()));
    EXPECT_TRUE(RecenseLCP<IStockageParametresConnexionClientControleur>());
    // The controller's parties follow the link's client; the diffusion party stays the listening's.
    Ptr<IGestionnaireInterlocuteurs> interlocuteurs = RecenseLCP<IGestionnaireInterlocuteurs>();
    ASSERT_TRUE(interlocuteurs);
    // Supporting IInterlocuteurServeur is what tells the link's parties from the listening's: 2, 4
    // and 8 answer it, 1 does not.
    for (int32_t cle : {2, 4, 8}) {
      Ptr<IInterlocuteur> partie;
      ASSERT_TRUE(interlocuteurs->Interlocuteur(cle, partie)) << cle;
      EXPECT_TRUE(Supports<IInterlocuteurServeur>(partie.get())) << cle;
    }
    Ptr<IInterlocuteur> diffusion;
    ASSERT_TRUE(interlocuteurs->Interlocuteur(1, diffusion));
    EXPECT_FALSE(Supports<IInterlocuteurServeur>(diffusion.get()));
    // The link is not connected: a login answers its own result.
    Ptr<IGestionnaireLoginClient> login = RecenseLCP<IGestionnaireLoginClient>();
    ASSERT_TRUE(login);
    // The empty credentials do not matter: the answer expected is the communication error, not a
    // refused password.
    EXPECT_EQ(login->Loguer({}, {}, {}, {}, 0, TypeStatutConnexion::DemandeInvite, false),
              TypeResultatReponseLogin::ErreurCommunication);
    serveur.Arreter();
  }
  // The six interfaces looked up inside the block must all be gone, whichever part of the server
  // registered them.
  EXPECT_FALSE(RecenseLCP<IGestionBaseUtilisateurs>());
  EXPECT_FALSE(RecenseLCP<IGestionNetBaseUtilisateurs>());
  EXPECT_FALSE(RecenseLCP<IGestionClientControleur>());
  EXPECT_FALSE(RecenseLCP<IStockageParametresConnexionClientControleur>());
  EXPECT_FALSE(RecenseLCP<IGestionnaireInterlocuteurs>());
  EXPECT_FALSE(RecenseLCP<IGestionnaireLoginClient>());
}

// The users-base manager's release event fires once, at the end.
struct TCompteurLiberationLCP {
  // Only the number of calls is kept, the event's argument being ignored. The invokers are given
  // the counter's address, so it must live as long as events can fire.
  int Creations = 0;
  int Liberations = 0;
  void SurCreation(const TypeCreationBaseUtilisateurs&) { ++Creations; }
  void SurLiberation(const TypeLiberationBaseUtilisateurs&) { ++Liberations; }
};

// Nests a second users base in the life of the first, to show that the second neither replaces the
// registration nor removes it when it goes.
TEST_F(LienControleurProgramme, UneBaseDejaRecenseeResteEnPlaceEtLaCopieEstLibereeALaFin) {
  TGestionnaireInvocateursMultiples evenements;
  TCompteurLiberationLCP compteur;
  // Both handlers are added before the first base is made, as its creation event fires from the
  // constructor.
  evenements.GetInvocateurMultiple<TEvenementCreationBaseUtilisateurs>().Ajouter(
      Methode<&TCompteurLiberationLCP::SurCreation>(&compteur));
  evenements.GetInvocateurMultiple<TEvenementLiberationBaseUtilisateurs>().Ajouter(
      Methode<&TCompteurLiberationLCP::SurLiberation>(&compteur));
  {
    // This base alone gets the event manager; the second one is given none.
    TBaseUtilisateursProgramme premiere(&evenements);
    EXPECT_TRUE(premiere.Recensee());
    EXPECT_EQ(compteur.Creations, 1);
    {
      TBaseUtilisateursProgramme seconde(nullptr);
      EXPECT_FALSE(seconde.Recensee());
      EXPECT_EQ(RecenseLCP<IGestionNetBaseUtilisateurs>().get(),
                static_cast<IGestionNetBaseUtilisateurs*>(&premiere.Gestion()));
    }
    // Checked again once the second base is destroyed: its end must leave the first one's
    // registration and fire no release event.
    EXPECT_EQ(RecenseLCP<IGestionBaseUtilisateurs>().get(), static_cast<IGestionBaseUtilisateurs*>(&premiere.Gestion()));
    EXPECT_EQ(compteur.Liberations, 0);
  }
  // The count goes from 0 to 1 across the end of the block, so the release comes from the first
  // base's destruction.
  EXPECT_EQ(compteur.Liberations, 1);
  EXPECT_FALSE(RecenseLCP<IGestionBaseUtilisateurs>());
}

// The test controller owns a users base with "admin" and the data server
// "{lycee}"; the program's link is connected to it by hand (the start-up
// states are not made by the program yet).
class LienControleurProgrammeTest : public ::testing::Test {
 protected:
  // The owner's rows are written and the controller is activated before the program's server is
  // made, so the link has something to connect to. Failures are recorded with EXPECT, because the
  // ASSERT macros cannot be used in a constructor.
  LienControleurProgrammeTest() {
    TypeUtilisateur admin{};
    admin.GenreUtilisateur = GenreUtilisateurStandard;
    admin.Nom = QStringLiteral("Administrateur");
    admin.LoginUtilisateur.SetValeurEnClair(QStringLiteral("admin"));
    Proprietaire->GetBaseXiUTI()->Utilisateurs()->CreerArticle(admin);
    TypeServeurDonnees lycee{};
    lycee.NomSysteme = QStringLiteral("Lycee");
    lycee.GUID = QStringLiteral("{lycee}");
    Proprietaire->GetBaseXiUTI()->ServeursDonnees()->CreerArticle(lycee);
    EXPECT_TRUE(Proprietaire->EnregistrerSiNecessaire());
    // The account takes its identifier from the admin record once its row has been created, which
    // ties the login to that row of the users base; the test compares this identifier with the
    // holder's later.
    Login->Utilisateurs.push_back({QStringLiteral("admin"), QStringLiteral("Secret!"), QString(), QString(), 0,
                                   admin.Ident, 0});
    Login->Brancher();
    // Orders the login side does not handle itself are passed on to the users-base side, so one
    // controller serves both.
    Login->AutresOrdres = [this](const TypeInfosEchange& AInfos, const QString& ANom, int32_t AAutorisations,
                                 const QByteArray& AOctets) { CoteBase.Servir(AInfos, ANom, AAutorisations, AOctets); };
    // The controller announces the same version as the program, and is given it before it is
    // activated.
    Controleur.Version = Information->Version();
    Controleur.Activer();
    Serveur = std::make_unique<TServeurProgramme>(ReglagesLCP());
    Lien = Serveur->LienControleur().Client();
    // The port is asked of the controller once it is active, not fixed in the test.
    Lien->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Controleur.PortTcp()));
    // The connection completes in the background. Both the connection identifier and the server's
    // version must have arrived before a test may log in.
    EXPECT_TRUE(test::AttendreClientServeurEssai(
        [&] { return Lien->GetIdentConnexionDirecte() != 0 && !Lien->VersionServeur().Numeros.empty(); }));
  }
  // Undoes the constructor in reverse: the program goes while the controller still answers, then
  // the controller, then the owner's base, and the planned tasks last.
  ~LienControleurProgrammeTest() override {
    Serveur->Arreter();
    Serveur.reset();
    Controleur.Desactiver();
    Proprietaire->Liberer();
    TSingletonTachesPlanifiees::Finaliser();
  }
  // Static because it is called from a member initialiser, when the fixture is not fully built; it
  // works from its arguments alone.
  static Ptr<TGestionBaseUtilisateurs> OuvrirLCP(TInstanciateurBaseUTIKSClient* AInstanciateur, const QString& ADossier,
                                                 TGestionnaireInvocateursMultiples* AApplication) {
    Ptr<TGestionBaseUtilisateurs> gestion =
        Nouveau<TGestionBaseUtilisateurs>(AInstanciateur, ADossier, QStringLiteral("P.profils"), AApplication);
    gestion->Creer();
    gestion->Ouvrir(true);
    return gestion;
  }
  // Lists the logins of the program's own copy, not those of the owner's base, so a name seen here
  // has come over the link.
  QStringList LoginsProgramme() {
    QStringList logins;
    TXiUtilisateur& table = *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->Utilisateurs();
    for (uint32_t n : table.Numeros()) logins << table.Lire(n).LoginUtilisateur.GetValeurEnClair();
    return logins;
  }
  // Goes through the registered login manager, as the program's login would. Only the password
  // varies; the login is the one the constructor set up.
  TypeResultatReponseLogin Loguer(const QString& AMotDePasse) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(QStringLiteral("admin"));
    TypeMotDePasseChiffre motDePasse;
    motDePasse.SetValeurEnClair(AMotDePasse);
    return RecenseLCP<IGestionnaireLoginClient>()->Loguer(login, motDePasse, {}, {}, 0,
                                                          TypeStatutConnexion::DemandeInvite, false);
  }

  // The declaration order of these members is their order of construction. Each registration
  // follows the object it registers, and so is destroyed before it.
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  test::TExtensionEssai<IPileGestionMessageSimple> PileRecensee{Pile.get()};
  QTemporaryDir Dossier;
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&Application);
  // Needs the instanciator, the folder and the event manager declared above it; moving it up would
  // use them before they exist.
  Ptr<TGestionBaseUtilisateurs> Proprietaire = OuvrirLCP(Instanciateur.get(), Dossier.path(), &Application);
  test::TControleurEssai Controleur;
  Ptr<test::TLoginControleurEssai> Login = Nouveau<test::TLoginControleurEssai>(Controleur);
  test::TExtensionEssai<IGestionnaireLoginServeur> LoginRecense{Login.get()};
  test::TControleurBaseUtilisateursEssai CoteBase{Controleur, Proprietaire.get()};
  // Left empty until the constructor's body, when the registrations above are in place and the
  // controller is active.
  std::unique_ptr<TServeurProgramme> Serveur;
  // Not owned: it belongs to the server's link and must not be used after Serveur is reset.
  TQsClientControleur* Lien = nullptr;
};

// Follows one session from end to end: refused login, accepted login, a change pushed by the
// controller, log-out. Each step relies on the state left by the one before.
TEST_F(LienControleurProgrammeTest, LeLoginDuProgrammeRemplitSaBaseEtEnregistreLUtilisateur) {
  // The later checks mean something only if the program's copy starts without this user.
  ASSERT_FALSE(LoginsProgramme().contains(QStringLiteral("admin")));
  // A refused login asks nothing and changes nothing.
  EXPECT_EQ(Loguer(QStringLiteral("faux")), TypeResultatReponseLogin::MotDePasseIncorrect);
  EXPECT_TRUE(CoteBase.Recues.isEmpty());
  EXPECT_FALSE(LoginsProgramme().contains(QStringLiteral("admin")));

  ASSERT_EQ(Loguer(QStringLiteral("Secret!")), TypeResultatReponseLogin::LoginOk);
  // Recues lists the orders that reached the users-base side: a single fetch, and none for the
  // refused login before it.
  EXPECT_EQ(CoteBase.Recues, QStringList{QStringLiteral("TCommandeRecupererBaseUtilisateurs")});
  EXPECT_TRUE(LoginsProgramme().contains(QStringLiteral("admin")));
  // Both sides of the link enciphered with the session key.
  for (const TypeFormatFluxDonnees& sens : Lien->ClientTcp()->InfosFluxDonnees().Format)
    EXPECT_EQ(sens.Genre, TypeGenreFormatDonnees::GFD_Cryptees);
  // The program's holder has the user, its login copied from the row received.
  auto* holder = dynamic_cast<TGestionUtilisateurConnecte*>(RecenseLCP<IGestionUtilisateurConnecte>().get());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->IdentUtilisateur(), Login->Utilisateurs[0].IdentUtilisateur);
  EXPECT_EQ(holder->Login().GetValeurEnClair(), QStringLiteral("admin"));
  // The holder records the link's connection too, not the user alone.
  EXPECT_EQ(holder->IdentConnexionDirecte(), Lien->GetIdentConnexionDirecte());

  // A change order of the controller, over the enciphered link, reaches the
  // program's copy through its party 8.
  TXiServeurDonnees& copie = *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->ServeursDonnees();
  // The row is looked up by its GUID in each base, so the test does not assume that both copies
  // number it alike.
  const uint32_t numero = copie.ChercherParGUID(QStringLiteral("{lycee}"));
  ASSERT_NE(numero, 0u);
  TXiServeurDonnees& proprietaire = *Proprietaire->GetBaseXiUTI()->ServeursDonnees();
  Detenu<TOrdreModificationServeurDonnees> ordre = NouveauDetenu<TOrdreModificationServeurDonnees>(false);
  ordre->FGenreModif = TypeGenreModifBU::GM_Modification;
  // The order carries the owner's whole row with only NomPublie changed. The owner's table is not
  // written to, so the new name can reach the copy only through the order.
  ordre->FLigne = proprietaire.Lire(proprietaire.ChercherParGUID(QStringLiteral("{lycee}")));
  ordre->FIdent = ordre->FLigne.Ident;
  ordre->FLigne.NomPublie = QStringLiteral("Lycée Hugo");
  CoteBase.EnvoyerChangement(int32_t(Lien->GetIdentConnexionDirecte()), ordre.get());
  // The order is applied when it arrives, so the copy is read again until the name has changed or
  // the wait gives up.
  EXPECT_TRUE(
      test::AttendreClientServeurEssai([&] { return copie.Lire(numero).NomPublie == QStringLiteral("Lycée Hugo"); }));

  // The log-out puts the link back to plain and forgets the user.
  RecenseLCP<IGestionnaireLoginClient>()->Deloguer();
  // A default-built TypeInfosFluxDonnees stands for a link that is not enciphered.
  EXPECT_EQ(Lien->ClientTcp()->InfosFluxDonnees(), TypeInfosFluxDonnees{});
  EXPECT_EQ(holder->IdentUtilisateur(), 0u);
}

}  // namespace liencontroleurprogramme_test
}  // namespace ks
