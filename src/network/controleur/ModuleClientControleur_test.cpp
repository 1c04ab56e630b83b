// The controller link: which descriptor makes it ready, the clients declared
// again after a reconnection (only those that had logged in), socket errors,
// the steps asked of the state machine, and the stored settings (defaults,
// the search by presence off unless the store says exactly "true").
#include "network/controleur/ModuleClientControleur.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/application/InvocateursMultiples.h"
#include "core/text/Xml.h"
#include "network/acces/EnvoiHost.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/plateforme/SocketsEvenements.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {
namespace module_controleur_test {

// A state machine that records what it is asked.
class TMachineEssaiMC : public TObjetInterfacable, public virtual IMachineAEtatsServeurKS {
  KS_CLASSE(TMachineEssaiMC, TObjetInterfacable)
  KS_INTERFACES(IMachineAEtatsServeurKS)
 public:
  TMachineEssaiMC() : TObjetInterfacable(true) {}
  // One entry per SetEtat call, in order, with nothing merged: an empty vector shows that no state
  // was asked, and comparing the whole vector also catches an extra request.
  std::vector<TypeEtatKsServeur> Etats;
  bool Suspendre = false;
  // Read from the journal rather than stored apart: disconnected from the controller until the
  // first SetEtat, then the last state asked.
  TypeEtatKsServeur GetEtat() override {
    return Etats.empty() ? TypeEtatKsServeur::EHS_DeconnecteDuControleur : Etats.back();
  }
  void SetEtat(TypeEtatKsServeur AEtat) override { Etats.push_back(AEtat); }
  void SetSuspendreRecherche(bool AValeur) override { Suspendre = AValeur; }
  bool GetSuspendreRecherche() override { return Suspendre; }
};

// A module wired to the recording machine, built afresh by each test so that no state or setting
// passes from one to another.
struct TModuleMC {
  Detenu<TModuleClientControleurServeurKS> Module = NouveauDetenu<TModuleClientControleurServeurKS>();
  Ptr<TMachineEssaiMC> Machine = Nouveau<TMachineEssaiMC>();
  // The machine is handed over directly here and not registered as an extension; a test whose
  // handler looks for the registered machine has to register it as well.
  TModuleMC() { Module->SetMachineAEtats(Machine.get()); }
  // Lets a test raise the client's events itself, with no socket or controller behind them.
  TGestionnaireInvocateursMultiples& Evenements() { return *Module->GestionnaireInvocateursClient(); }
};

TEST(ModuleClientControleur, SeulLeDescripteurDeLaConnexionDirecteLaRendPrete) {
  TModuleMC m;
  TQsClientControleur& client = *m.Module->ClientControleur();
  // The values a module holds before any stored settings are applied to it. The address is the
  // numeric one here, while the settings' default is "localhost".
  EXPECT_EQ(client.GetPortLocalTcp(), QStringLiteral("49300"));
  EXPECT_EQ(client.GetAdresseServeur(), QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(client.ConnexionAutomatique());
  // Read from the client, so the test holds whatever ident the direct connection has; adding 7
  // then gives an ident that is surely another one.
  const int32_t directe = int32_t(client.GetIdentConnexionDirecte());
  auto& surHost = m.Evenements().GetInvocateurMultiple<TEvenementReceptionHostServeur>();
  surHost.Invoquer({ProtocoleTcp, nullptr, directe + 7});  // a relayed connection
  surHost.Invoquer({ProtocoleUdp, nullptr, directe});      // heard by presence
  // Each of the two calls above met only one of the conditions: TCP with another ident, then the
  // right ident over UDP. Both are needed before a state is asked.
  EXPECT_TRUE(m.Machine->Etats.empty());
  surHost.Invoquer({ProtocoleTcp, nullptr, directe});
  EXPECT_EQ(m.Machine->Etats, std::vector<TypeEtatKsServeur>{TypeEtatKsServeur::EHS_ConnexionPrete});

  // A controller of another version suspends the search; a malformed exchange
  // sets the registered machine's state.
  m.Evenements().GetInvocateurMultiple<TEvenementVersionServeurIncompatible>().Invoquer({});
  EXPECT_TRUE(m.Machine->Suspendre);
  test::TExtensionEssai<IMachineAEtatsServeurKS> recensee{m.Machine.get()};
  m.Evenements().GetInvocateurMultiple<TEvenementMauvaisFormatEchangeDonnees>().Invoquer({});
  EXPECT_EQ(m.Machine->Etats.back(), TypeEtatKsServeur::EHS_SuspendreRecherche);
}

// A controller heard by presence is connected to only at the address and
// port of the settings.
TEST(ModuleClientControleur, UnControleurTrouveParPresenceSeulementSIlEstCeluiDesReglages) {
  TModuleMC m;
  TQsClientControleur& client = *m.Module->ClientControleur();
  // Fatal on purpose: the lambda below calls this handler, which must be set first.
  ASSERT_TRUE(bool(client.OnAccepterServeurPresent));
  // Plays one presence message: the address is the sender's, the port is the one announced in the
  // descriptor. The rest of the sockaddr stays zero, so the port judged can only come from
  // FPortTCP.
  const auto accepte = [&](const char* AAdresse, uint16_t APort) {
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    inet_pton(AF_INET, AAdresse, &adresse.sin_addr);
    TEnvoiHostServeur host;
    host.FPortTCP = APort;
    return client.OnAccepterServeurPresent(adresse, host);
  };
  EXPECT_TRUE(accepte("127.0.0.1", 49300));
  EXPECT_FALSE(accepte("10.0.0.5", 49300));
  EXPECT_FALSE(accepte("127.0.0.1", 49301));
  // The setting is a host name and the sender a numeric address, so a plain text comparison would
  // refuse this one: the name has to be resolved first.
  client.SetAdresseServeur(QStringLiteral("localhost"));
  EXPECT_TRUE(accepte("127.0.0.1", 49300));
  client.SetAdresseServeur(QStringLiteral("10.0.0.5"));
  client.SetPortLocalTcp(QStringLiteral("49400"));
  EXPECT_TRUE(accepte("10.0.0.5", 49400));
  EXPECT_FALSE(accepte("127.0.0.1", 49400));
}

TEST(ModuleClientControleur, UneErreurDEnvoiGardeLaSocketLesAutresLaFerment) {
  TModuleMC m;
  // Only the send error leaves the socket open; the receive and general errors close it.
  const struct {
    TypeEvenementErreurSocket Evenement;
    bool Ouverte;
  } cas[] = {{TypeEvenementErreurSocket::eeSend, true},
             {TypeEvenementErreurSocket::eeReceive, false},
             {TypeEvenementErreurSocket::eeGeneral, false}};
  for (const auto& c : cas) {
    // A new socket for each case, since two of the three end with it closed.
    test::TSocketEvenementsScripte socket;
    socket.Connecter(htonl(INADDR_LOOPBACK), 49300);
    socket.Connexion();
    // Any non-zero value would do: it makes the reset to 0 below visible. The code goes in by
    // reference and the handler clears it in every case, whether or not it closes the socket.
    int32_t code = 104;
    EXPECT_NO_THROW(m.Module->ErreurSocket(&socket, code, c.Evenement));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(socket.Ouvert(), c.Ouverte) << int(c.Evenement);
  }
}

// After the link comes back, each client of the data server that had logged
// in is asked to log in again; one that never did is left alone.
TEST(ModuleClientControleur, ApresUneReconnexionSeulsLesClientsLoguesSontRedeclares) {
  TModuleMC m;
  Ptr<test::TUtilisateurConnecteEssai> utilisateur = Nouveau<test::TUtilisateurConnecteEssai>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> utilisateurRecense{utilisateur.get()};
  Ptr<TQsServeurDonnees> serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  // No UDP, and TCP port 0 lets the system choose a free port, so the test can't collide with a
  // server already running on the machine.
  serveur->SetUdpVoulu(false);
  serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
  serveur->SetPortLocalTcp(QStringLiteral("0"));
  TypeContexteActivation contexte;
  serveur->Activer(contexte, true);
  struct TConnexionMC {
    test::TSocketEvenementsScripte* Socket;
    int32_t Ident;
  };
  // Two clients known to the controller as 501 (logged) and 502 (never logged).
  std::vector<TConnexionMC> connexions;
  // Each pair is the ident the controller uses for the connection, then the user's number. A user
  // number of 0 stands for a client that never logged in and gives it the NonAutorise status.
  for (const auto& [identControleur, utilisateurClient] : {std::pair{501, 12u}, std::pair{502, 0u}}) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    // Both values are taken before the accept: the ident is the one the next connection will get,
    // and the raw pointer must be read before the unique_ptr is moved into the server.
    TConnexionMC c{socket.get(), serveur->ServeurTcp()->IdentConnexionSuivant()};
    serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(serveur->ServeurTcp()->TrouverClientConnecteDIdent(c.Ident, numero, client));
    // Two idents for one connection: c.Ident is the data server's own, this one is the
    // controller's. The module is later called with the controller's, 501 or 502, and has to find
    // the client from it.
    client.IdentConnexionServeur = identControleur;
    client.IdentUtilisateur = utilisateurClient;
    client.Statut = utilisateurClient ? TypeStatutConnexion::AutoriseModif : TypeStatutConnexion::NonAutorise;
    // The lookup filled a local variable, so the changes above count only once they are handed
    // back under the same number.
    serveur->ModifierClientConnecte(numero, client, false);
    // Drops what accepting and modifying the client may have sent, so that Sortant later holds
    // only what the reconnection causes.
    c.Socket->Sortant.clear();
    connexions.push_back(c);
  }
  // Linked once the clients are there (a linked server asks the controller
  // for the idents of new connections).
  m.Module->ClientControleur()->SetLien(serveur.get());
  serveur->SetLien(m.Module->ClientControleur());
  m.Module->CommunicationPrete(501);
  m.Module->CommunicationPrete(502);
  // The direct connection's own ident belongs to neither client, so this call must add no order to
  // their sockets; the exact lists compared below would show one.
  m.Module->CommunicationPrete(int32_t(m.Module->ClientControleur()->GetIdentConnexionDirecte()));
  // Decodes the bytes sent into orders and keeps the names of the network orders whose header is
  // valid. Orders of another kind are passed over, so they don't disturb the comparison.
  const auto noms = [](const QByteArray& AOctets) {
    std::vector<QString> resultat;
    for (const test::TOrdreLu& lu : test::OrdresDesTrames(AOctets)) {
      TypeEnteteEnvoyerOrdreReseau entete;
      if (lu.OrdreID == CM_ENVOYER_OrdreReseau &&
          LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(lu.Parametres.constData()),
                                       uint32_t(lu.Parametres.size()), entete) == TypeLectureEnteteOrdre::LEO_Valide)
        resultat.push_back(entete.Nom());
    }
    return resultat;
  };
  EXPECT_EQ(noms(connexions[0].Socket->Sortant), std::vector<QString>{QStringLiteral("TSignalerReconnexion")});
  EXPECT_TRUE(noms(connexions[1].Socket->Sortant).empty());
  // The link was set in both directions, so it is cut in both before the server is freed; neither
  // side then keeps a pointer to the other.
  m.Module->ClientControleur()->SetLien(nullptr);
  serveur->SetLien(nullptr);
  serveur->Free();
}

// ---------------------------------------------------------------------------

struct TMagasinMC {
  // The order of the fields matters: the path is built from the folder and the store from the
  // path. Destruction runs the other way, so the folder is removed last.
  QTemporaryDir Dossier;
  QString Chemin = Dossier.filePath(QStringLiteral("config.xcfg"));
  Ptr<TPersistanceParametresApplicatif> Magasin = Nouveau<TPersistanceParametresApplicatif>(Chemin, nullptr);
  // Fills the section in the store's own document, which the tests then pass to the settings
  // object. With AAvecRecherche false the search element is left out altogether, which is not the
  // same case as an element with empty text.
  void Ecrire(const QString& ARecherche, bool AAvecRecherche = true) {
    TNoeudXml section;
    Magasin->AjouterSection(QStringLiteral("CONNEXIONCONTROLEUR"), 0, section, false);
    if (AAvecRecherche) section.AjouterElement(QStringLiteral("RECHERCHEUDPACTIVE")).SetTexte(ARecherche);
    section.AjouterElement(QStringLiteral("PORTUDPSERVEUR")).SetTexte(QStringLiteral("49310"));
    section.AjouterElement(QStringLiteral("ADRESSEIPSERVEUR")).SetTexte(QStringLiteral("10.1.2.3"));
    section.AjouterElement(QStringLiteral("PORTTCP")).SetTexte(QStringLiteral("49311"));
  }
};

// The controller's descriptor judged by the update client's rule (three
// numbers, products not assigned and this one), the program at 4.1.2.7.
TEST(ModuleClientControleur, CompatibiliteDuControleur) {
  using C = TypeCompatibiliteApplications;
  using M = TypeModeDeconnexionApplicatif;
  using P = TypeProduitQuarnSolvane;
  Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_Client, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> recensee(information.get());
  TModuleMC m;
  const struct {
    P Produit;
    TypeVersion Version;
    C Attendue;
    M Cause;
  } cas[] = {
      {P::PQS_ZOL, {4, 1, 2, 7}, C::CA_ApplicationsIncompatibles, M::MDA_ProduitsIncompatibles},
      {P::PQS_NONASSIGNE, {4, 1, 2, 7}, C::CA_MiseAJourInutile, M::MDA_Aucun},
      {P::PQS_KS, {4, 1, 2, 7}, C::CA_MiseAJourInutile, M::MDA_Aucun},
      {P::PQS_KS, {4, 2, 0, 0}, C::CA_ApplicationsIncompatibles, M::MDA_VersionsIncompatibles},
      {P::PQS_KS, {4, 1, 2, 9}, C::CA_MiseAJourPossible, M::MDA_Aucun},
      {P::PQS_KS, {4, 1, 3, 0}, C::CA_MiseAJourObligatoire, M::MDA_VersionsIncompatibles},
      {P::PQS_KS, {4, 1, 2, 1}, C::CA_VersionsCompatibles, M::MDA_Aucun},
      {P::PQS_KS, {4, 1, 1, 9}, C::CA_VersionsIncompatibles, M::MDA_VersionsIncompatibles},
  };
  for (const auto& c : cas) {
    TEnvoiHostServeur host;
    host.FGenreProduit = c.Produit;
    host.FVersion = c.Version;
    M cause = M::MDA_Aucun;
    // Through the client, as its descriptor's arrival asks it.
    EXPECT_EQ(m.Module->ClientControleur()->CompatibiliteHostServeur(host, cause), c.Attendue);
    EXPECT_EQ(cause, c.Cause);
  }
}

// The update service's client as a test sees it: what it was asked, and a
// second request it makes meanwhile (as an update that turns the loop).
class TClientMajEssaiMC : public TObjetInterfacable, public virtual IClientSvcMajSecondaire {
  KS_CLASSE(TClientMajEssaiMC, TObjetInterfacable)
  KS_INTERFACES(IClientSvcMajSecondaire)
 public:
  TClientMajEssaiMC() : TObjetInterfacable(true) {}
  // Client and Host must be set before the service is called: InstallerVersionServeur uses both
  // without checking them.
  TQsClientControleur* Client = nullptr;
  const TEnvoiHostServeur* Host = nullptr;
  // One entry for each request that reaches the service, so its size counts the calls and its
  // values tell which were optional.
  std::vector<bool> Optionnelles;
  TypeVersion Version;
  bool Reponse = true;
  bool Lever = false;
  // Starts true, so that reading false afterwards proves the nested request was made and refused.
  bool ReponseImbriquee = true;
  bool InstallerVersionServeur(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) override {
    Optionnelles.push_back(ACompatible);
    Version = AVersion;
    EXPECT_TRUE(AAutomatique);
    // Made while the outer request is still running. Were it let through, it would come back into
    // this method and recurse without end.
    ReponseImbriquee = Client->DemanderMiseAJour(*Host, TypeCompatibiliteApplications::CA_MiseAJourPossible);
    // Raised after the request is recorded, so a failed update still counts in Optionnelles.
    if (Lever) throw Exception(QStringLiteral("mise à jour impossible"));
    return Reponse;
  }
};

TEST(ModuleClientControleur, MiseAJourParLeServiceUneASeule) {
  TModuleMC m;
  TQsClientControleur& client = *m.Module->ClientControleur();
  TEnvoiHostServeur host;
  host.FVersion = TypeVersion{4, 1, 3, 0};
  // Without the update service's client, no update.
  EXPECT_FALSE(client.DemanderMiseAJour(host, TypeCompatibiliteApplications::CA_MiseAJourObligatoire));

  Ptr<TClientMajEssaiMC> maj = Nouveau<TClientMajEssaiMC>();
  maj->Client = &client;
  maj->Host = &host;
  test::TExtensionEssai<IClientSvcMajSecondaire> recense(maj.get());
  EXPECT_TRUE(client.DemanderMiseAJour(host, TypeCompatibiliteApplications::CA_MiseAJourObligatoire));
  EXPECT_EQ(maj->Version, host.FVersion);
  // The request made meanwhile answered false without reaching the service.
  EXPECT_FALSE(maj->ReponseImbriquee);
  // A single entry, so the nested request never arrived, and false because a mandatory update is
  // not optional.
  EXPECT_EQ(maj->Optionnelles, std::vector<bool>{false});
  EXPECT_FALSE(m.Module->MiseAJourEnCours());

  // Optional unless it must; the service's answer is the result; a failure
  // that raises ends the update all the same.
  maj->Reponse = false;
  EXPECT_FALSE(client.DemanderMiseAJour(host, TypeCompatibiliteApplications::CA_MiseAJourPossible));
  EXPECT_FALSE(client.DemanderMiseAJour(host, TypeCompatibiliteApplications::CA_VersionsCompatibles));
  maj->Lever = true;
  // The service raises here: the exception must not leave DemanderMiseAJour, which answers false
  // instead.
  EXPECT_FALSE(client.DemanderMiseAJour(host, TypeCompatibiliteApplications::CA_VersionsIncompatibles));
  EXPECT_FALSE(m.Module->MiseAJourEnCours());
  // In order: mandatory gives false, possible true, compatible versions true, incompatible
  // versions false. The nested requests add nothing, so four calls leave four entries.
  EXPECT_EQ(maj->Optionnelles, (std::vector<bool>{false, true, true, false}));
  maj->Lever = false;
  maj->Reponse = true;
  // A new request gets through after the exception, so the mark of an update in progress was
  // really cleared and doesn't block later ones.
  EXPECT_TRUE(client.DemanderMiseAJour(host, TypeCompatibiliteApplications::CA_MiseAJourPossible));
}

TEST(ParametresConnexionClientControleur, SansSectionLesValeursParDefautSansEnregistrer) {
  TMagasinMC magasin;
  TModuleMC m;
  Ptr<TStockageParametresConnexionClientControleur> stockage =
      Nouveau<TStockageParametresConnexionClientControleur>(m.Module.get(), magasin.Magasin.get());
  EXPECT_FALSE(stockage->GetRechercheUdpActive());
  TQsClientControleur& client = *m.Module->ClientControleur();
  EXPECT_EQ(client.GetPortLocalUdp(), QStringLiteral("49300"));
  EXPECT_EQ(client.GetPortLocalTcp(), QStringLiteral("49300"));
  EXPECT_EQ(client.GetAdresseServeur(), QStringLiteral("localhost"));
  // Taking the defaults must leave no trace: no section is added to the document and no file
  // appears on disk.
  EXPECT_TRUE(magasin.Magasin->Document().ElementDocument().PremierElementEnfant(QStringLiteral("CONNEXIONCONTROLEUR")).EstNul());
  EXPECT_FALSE(QFile::exists(magasin.Chemin));
}

TEST(ParametresConnexionClientControleur, LaRechercheParPresenceSeulementSurTrueExact) {
  // The text is compared exactly, so "TRUE" leaves the search off. The last two cases separate an
  // empty element from a missing one; both give false.
  const struct {
    const char* Texte;
    bool Present;
    bool Recherche;
  } cas[] = {{"true", true, true}, {"TRUE", true, false}, {"false", true, false}, {"", true, false}, {"", false, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Texte);
    TMagasinMC magasin;
    magasin.Ecrire(QString::fromLatin1(c.Texte), c.Present);
    TModuleMC m;
    Ptr<TStockageParametresConnexionClientControleur> stockage =
        Nouveau<TStockageParametresConnexionClientControleur>(m.Module.get(), magasin.Magasin.get());
    EXPECT_EQ(stockage->GetRechercheUdpActive(), c.Recherche);
    TQsClientControleur& client = *m.Module->ClientControleur();
    // The ports and the address are applied whatever the search element holds: a bad value there
    // doesn't discard the rest of the section.
    EXPECT_EQ(client.GetPortLocalUdp(), QStringLiteral("49310"));
    EXPECT_EQ(client.GetAdresseServeur(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(client.GetPortLocalTcp(), QStringLiteral("49311"));
  }
  // Written back and read by another module, the same settings.
  TMagasinMC magasin;
  TModuleMC m;
  Ptr<TStockageParametresConnexionClientControleur> stockage =
      Nouveau<TStockageParametresConnexionClientControleur>(m.Module.get(), magasin.Magasin.get());
  stockage->SetRechercheUdpActive(true);
  // The two changes are made in different places: the search flag belongs to the settings object,
  // the address to the module's client. Enregistrer has to gather both.
  m.Module->ClientControleur()->SetAdresseServeur(QStringLiteral("10.9.8.7"));
  stockage->Enregistrer(m.Module.get());
  TModuleMC autre;
  // A new store opened on the same path, with a new module, so only what was written to the file
  // can reach it.
  Ptr<TStockageParametresConnexionClientControleur> relu = Nouveau<TStockageParametresConnexionClientControleur>(
      autre.Module.get(), Nouveau<TPersistanceParametresApplicatif>(magasin.Chemin, nullptr).get());
  EXPECT_TRUE(relu->GetRechercheUdpActive());
  EXPECT_EQ(autre.Module->ClientControleur()->GetAdresseServeur(), QStringLiteral("10.9.8.7"));
  // The defaults saved: the search off again.
  relu->ParDefaut(autre.Module.get(), true);
  TModuleMC troisieme;
  Ptr<TStockageParametresConnexionClientControleur> defaut = Nouveau<TStockageParametresConnexionClientControleur>(
      troisieme.Module.get(), Nouveau<TPersistanceParametresApplicatif>(magasin.Chemin, nullptr).get());
  EXPECT_FALSE(defaut->GetRechercheUdpActive());
  EXPECT_EQ(troisieme.Module->ClientControleur()->GetAdresseServeur(), QStringLiteral("localhost"));
}

}  // namespace module_controleur_test
}  // namespace ks
