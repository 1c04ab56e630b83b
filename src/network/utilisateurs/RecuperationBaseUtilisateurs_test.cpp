// The fetch of the users base: asked through the controller link (the test
// controller answers it with an owner's transfer stream) and taken by the
// copy, whole or without its users; a refused answer or no link changes
// nothing; a copy serves its users base to nobody, its clients included.
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/MessagesSimples.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "core/testing/ApplicationTest.h"
#include "database/services/GestionProxies.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"

namespace ks {
namespace recuperationbaseutilisateurs_test {

// One users-base manager over "U.profils" in a folder of its own, opened
// (a new file with its initial rows).
struct CoteRecuperationUTI {
  explicit CoteRecuperationUTI(const QString& ADossier) {
    gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), ADossier, QStringLiteral("U.profils"), &application);
    gestion->Creer();
    gestion->Ouvrir(true);
  }
  ~CoteRecuperationUTI() { gestion->Liberer(); }
  TBaseXiUTI& Base() { return *gestion->GetBaseXiUTI(); }
  // "U login" of every user, then "S name" of every data server.
  QStringList Contenu() {
    QStringList t;
    for (uint32_t n : Base().Utilisateurs()->Numeros()) t << QStringLiteral("U ") + Base().Utilisateurs()->Lire(n).LoginUtilisateur.GetValeurEnClair();
    for (uint32_t n : Base().ServeursDonnees()->Numeros()) t << QStringLiteral("S ") + Base().ServeursDonnees()->Lire(n).NomSysteme;
    return t;
  }
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  Ptr<TGestionBaseUtilisateurs> gestion;
};

// The copy registered as this program's users base; the owner's base, with a
// user "dupont" and a data server "Lycee", is what the test controller hands
// out; the controller client connected to it carries party 8.
class RecuperationBaseUtilisateursTest : public ::testing::Test {
 protected:
  RecuperationBaseUtilisateursTest() {
    DeclarerMetaInfoRecuperationBaseUtilisateurs();
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
    TypeUtilisateur u{};
    u.GenreUtilisateur = GenreUtilisateurStandard;
    u.Nom = QStringLiteral("Dupont");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("dupont"));
    Proprietaire.Base().Utilisateurs()->CreerArticle(u);
    TypeServeurDonnees s{};
    s.NomSysteme = QStringLiteral("Lycee");
    s.GUID = QStringLiteral("{lycee}");
    Proprietaire.Base().ServeursDonnees()->CreerArticle(s);
    EXPECT_TRUE(Proprietaire.gestion->EnregistrerSiNecessaire());
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID,
                                                       static_cast<IGestionNetBaseUtilisateurs*>(Copie.gestion.get()));
    // The controller runs this program's very version: another one makes the
    // controller client stop itself as soon as the controller's descriptor
    // comes (an update is due), after the idents were given.
    Controleur.Version = TSingletonDictionnaireExtensions::GetParTypeInfo<IInformationApplication>()->Version();
    Controleur.Activer();
    Lien->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
    Lien->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Controleur.PortTcp()));
    // Connected once the idents are given and the controller's version was
    // judged (its descriptor read).
    EXPECT_TRUE(test::AttendreClientServeurEssai(
        [&] { return Lien->GetIdentConnexionDirecte() != 0 && !Lien->VersionServeur().Numeros.empty(); }));
    EXPECT_TRUE(Lien->TcpActif());
    // Party 8 speaks as the controller client's own connection: the
    // controller drops an order that names no connection of its own.
    CreerInterlocuteurClientUnique(IdentifiantInterlocuteurControleurUTI, Lien.get(), ProtocoleTcp, Partie8,
                                   int32_t(Lien->GetIdentConnexionDirecte()));
    Gestionnaire->Recenser({int32_t(IdentifiantInterlocuteurControleurUTI)}, Partie8.get());
  }
  ~RecuperationBaseUtilisateursTest() override {
    Gestionnaire->Vider();
    Partie8 = nullptr;
    Lien->Free();
    Controleur.Desactiver();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionNetBaseUtilisateurs::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  }

  essai::InformationApplicationEssai Information;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  QTemporaryDir DossierProprietaire;
  QTemporaryDir DossierCopie;
  CoteRecuperationUTI Proprietaire{DossierProprietaire.path()};
  CoteRecuperationUTI Copie{DossierCopie.path()};
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  test::TControleurEssai Controleur;
  // The controller answers each fetch with the owner's stream of the part asked.
  test::TControleurBaseUtilisateursEssai Proprietaire_{Controleur, Proprietaire.gestion.get()};
  Ptr<TQsClientControleur> Lien = Nouveau<TQsClientControleur>();
  Ptr<IInterlocuteur> Partie8;
};

}  // namespace recuperationbaseutilisateurs_test

using namespace recuperationbaseutilisateurs_test;

TEST_F(RecuperationBaseUtilisateursTest, LesServeursAvantLeLoginPuisLaBaseEntiere) {
  const QStringList initial = Copie.Contenu();
  ASSERT_FALSE(initial.contains(QStringLiteral("S Lycee")));
  QString erreur;
  // Before the login: the servers, none of the owner's users.
  ASSERT_TRUE(DemanderInfosProfilsServeurs(erreur)) << erreur.toStdString();
  EXPECT_EQ(Proprietaire_.Recues, QStringList{QStringLiteral("TCommandeRecupererBaseUtilisateurs")});
  EXPECT_EQ(Proprietaire_.AutorisationsRecues, AutorisationsRecuperationUTI);
  EXPECT_TRUE(Copie.Contenu().contains(QStringLiteral("S Lycee")));
  EXPECT_FALSE(Copie.Contenu().contains(QStringLiteral("U dupont")));
  EXPECT_NE(Copie.Base().ServeursDonnees()->ChercherParGUID(QStringLiteral("{lycee}")), 0u);
  // After it: the whole users base, saved at once.
  ASSERT_TRUE(DemanderInfosUtilisateurs(erreur)) << erreur.toStdString();
  EXPECT_EQ(Copie.Contenu(), Proprietaire.Contenu());
  Copie.gestion->Liberer();
  Copie.gestion->Creer();
  EXPECT_EQ(Copie.gestion->Ouvrir(true), 1);
  EXPECT_TRUE(Copie.Contenu().contains(QStringLiteral("U dupont")));
}

TEST_F(RecuperationBaseUtilisateursTest, UneReponseIllisibleOuSansLiaisonNeChangeRien) {
  const QStringList avant = Copie.Contenu();
  QString erreur;
  Proprietaire_.FluxImpose = QByteArrayLiteral("pas une base");
  EXPECT_FALSE(DemanderInfosUtilisateurs(erreur));
  EXPECT_FALSE(erreur.isEmpty());
  EXPECT_EQ(Copie.Contenu(), avant);
  // The link down: nothing sent, the reason given.
  TypeContexteDesactivation arret;
  Lien->Desactiver(arret, true);
  Proprietaire_.Recues.clear();
  EXPECT_FALSE(DemanderInfosUtilisateurs(erreur));
  EXPECT_FALSE(erreur.isEmpty());
  EXPECT_TRUE(Proprietaire_.Recues.isEmpty());
  EXPECT_EQ(Copie.Contenu(), avant);
}

// The controller's change orders come through the controller link and are
// applied to the copy at once (here a data server renamed, then deleted).
TEST_F(RecuperationBaseUtilisateursTest, LesOrdresDeModificationDuControleurSontAppliques) {
  QString erreur;
  ASSERT_TRUE(DemanderInfosUtilisateurs(erreur)) << erreur.toStdString();
  TXiServeurDonnees& proprietaire = *Proprietaire.Base().ServeursDonnees();
  TXiServeurDonnees& copie = *Copie.Base().ServeursDonnees();
  const uint32_t numero = copie.ChercherParGUID(QStringLiteral("{lycee}"));
  ASSERT_NE(numero, 0u);
  DeclarerMetaInfoOrdresBaseUtilisateurs();
  Detenu<TOrdreModificationServeurDonnees> ordre = NouveauDetenu<TOrdreModificationServeurDonnees>(false);
  ordre->FGenreModif = TypeGenreModifBU::GM_Modification;
  ordre->FLigne = proprietaire.Lire(proprietaire.ChercherParGUID(QStringLiteral("{lycee}")));
  ordre->FIdent = ordre->FLigne.Ident;
  ordre->FLigne.NomPublie = QStringLiteral("Lycée Hugo");
  Proprietaire_.EnvoyerChangement(int32_t(Lien->GetIdentConnexionDirecte()), ordre.get());
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return copie.Lire(numero).NomPublie == QStringLiteral("Lycée Hugo"); }));
  ordre->FGenreModif = TypeGenreModifBU::GM_Suppression;
  Proprietaire_.EnvoyerChangement(int32_t(Lien->GetIdentConnexionDirecte()), ordre.get());
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return copie.ChercherParGUID(QStringLiteral("{lycee}")) == 0; }));
  // Saved at once.
  Copie.gestion->Liberer();
  Copie.gestion->Creer();
  EXPECT_EQ(Copie.gestion->Ouvrir(true), 1);
  EXPECT_EQ(Copie.Base().ServeursDonnees()->ChercherParGUID(QStringLiteral("{lycee}")), 0u);
}

// A copy hands its users base to nobody: run here, the fetch raises; a
// logged client of the data server asking it gets the refusal as its answer.
TEST_F(RecuperationBaseUtilisateursTest, UneCopieNeDonneSaBaseAPersonne) {
  Detenu<TCommandeRecupererBaseUtilisateurs> commande = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(false);
  Ptr<IResultat> resultat;
  EXPECT_THROW(commande->Traiter(resultat), Exception);
  EXPECT_FALSE(commande->FFlux);

  Ptr<TQsServeurDonnees> serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  serveur->SetUdpVoulu(false);
  serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
  serveur->SetPortLocalTcp(QStringLiteral("0"));
  Ptr<IInterlocuteur> diffusion;
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  CreerInterlocuteurDiffusionTcp(1, static_cast<ICommuniquantReseau*>(serveur.get()), std::move(liste), diffusion,
                                 std::make_unique<TGestionnaireInvocateursMultiplesCS>());
  Gestionnaire->Recenser({1}, diffusion.get());
  TypeContexteActivation contexte;
  serveur->Activer(contexte, true);
  auto socket = std::make_unique<test::TSocketEvenementsScripte>();
  socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
  socket->Connexion();
  test::TSocketEvenementsScripte* brut = socket.get();
  const int32_t ident = serveur->ServeurTcp()->IdentConnexionSuivant();
  serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
  int32_t numero = 0;
  TypeClientIP client;
  ASSERT_TRUE(serveur->ServeurTcp()->TrouverClientConnecteDIdent(ident, numero, client));
  client.Statut = TypeStatutConnexion::AutoriseModif;
  serveur->ModifierClientConnecte(numero, client, false);
  brut->Sortant.clear();
  Detenu<TCommandeRecupererBaseUtilisateurs> demande = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(false);
  const QByteArray octets = EcrireOrdreRequete(demande.get());
  const TypeInfosEchange infos{ident, TypeGenreEchange::GE_Unique};
  std::vector<QByteArray> pieces{EnteteEnvoyerOrdreReseau(infos, QStringLiteral("TCommandeRecupererBaseUtilisateurs"), 0,
                                                          1, uint32_t(octets.size())) +
                                 octets};
  TEncodeurTrames encodeur;
  brut->Arrivee(encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, infos, pieces));
  bool refus = false;
  for (const test::TOrdreLu& ordre : test::OrdresDesTrames(brut->Sortant)) {
    TypeEnteteRepondreOrdreReseau entete;
    if (ordre.OrdreID == CM_REPONDRE_OrdreReseau &&
        LireEnteteRepondreOrdreReseau(reinterpret_cast<const uint8_t*>(ordre.Parametres.constData()),
                                      uint32_t(ordre.Parametres.size()), entete) == TypeLectureEnteteOrdre::LEO_Valide) {
      EXPECT_EQ(entete.Nom(), QStringLiteral("TOrdreDeclencherException"));
      EXPECT_FALSE(ordre.Parametres.contains("Superviseur"));
      refus = true;
    }
  }
  EXPECT_TRUE(refus);
  Gestionnaire->Vider();
  diffusion = nullptr;
  serveur->Free();
}

}  // namespace ks
