// Exclusive use of the published base through the data server's TCP server:
// who may take the mode (and that a refusal changes nothing), the locks a
// release puts, a holder that disconnects, what a connection that becomes
// authorised is told alone, the locks older than a date, the admission of
// other connections' orders by the authorisations this side describes them
// with, the notifications the server's clients never make it run, and, over
// the loopback through the listening socket, a client taking and giving back
// the mode while another is told.
#include "network/clientserveur/ModeExclusif.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/services/GestionProxies.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks {
namespace mode_exclusif_test {

using test::TOrdreEssaiChargeable;
using test::TOrdreLu;
using test::TSocketEvenementsScripte;

const QString cReponseForceeME = QStringLiteral(" Réponse forcée sur requete non autorisée");

// What a connection was told of the mode (a notification order it received).
struct TAnnonceME {
  QString Nom;
  TypeGenreEchange Genre = TypeGenreEchange::GE_Unique;
  int32_t Ident = 0;  // the exchange's ident (the connection, for GE_Unique)
  TypeGenreProcess GenreProcess = TypeGenreProcess::GP_Inconnu;
  bool Valeur = false;  // the mode, or the lock
};

// The whole state the requests may change, to compare before and after.
struct TInstantaneME {
  bool Mode = false;
  bool Verrou = false;
  int32_t Demandeur = 0;
  std::vector<std::pair<bool, bool>> Connexions;  // mode, lock of each connection given
  friend bool operator==(const TInstantaneME&, const TInstantaneME&) = default;
};

// The data server on a free loopback port, its diffusion party 1, the
// exclusive-use state and its notifier registered, the admission hook on
// the state (as the program installs it).
class ModeExclusifTest : public ::testing::Test {
 protected:
  ModeExclusifTest() {
    test::DeclarerOrdresEssaiChargeables();
    TOrdreEssaiChargeable::Avant() = nullptr;
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    Etat = Nouveau<TGestionEtatModeExclusifServeur>(Serveur.get(), &Evenements);
    Manipulation.emplace(static_cast<IManipulationEtatModeExclusif*>(Etat.get()));
    Consultation.emplace(static_cast<IConsultationDetailleeModeExclusif*>(Etat.get()));
    IConsultationDetailleeModeExclusif* etat = Etat.get();
    Serveur->OnTraitementOrdreReseauAutorise = [etat](int32_t AIdent, const QString&, int32_t AAutorisations, int32_t) {
      return AdmissionModeExclusif(etat, AIdent, uint32_t(AAutorisations));
    };
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    Evenements.GetInvocateurMultiple<TEvenementInfosChangementModeExclusif>().Ajouter(
        Methode<&ModeExclusifTest::SurMode>(this));
    Evenements.GetInvocateurMultiple<TEvenementChangementModeExclusif>().Ajouter(
        Methode<&ModeExclusifTest::SurModeApplication>(this));
  }
  ~ModeExclusifTest() override {
    Evenements.GetInvocateurMultiple<TEvenementChangementModeExclusif>().Enlever(
        Methode<&ModeExclusifTest::SurModeApplication>(this));
    Evenements.GetInvocateurMultiple<TEvenementInfosChangementModeExclusif>().Enlever(
        Methode<&ModeExclusifTest::SurMode>(this));
    TOrdreEssaiChargeable::Avant() = nullptr;
    Serveur->OnTraitementOrdreReseauAutorise = nullptr;
    Manipulation.reset();
    Consultation.reset();
    Etat->Detacher();
    Etat = nullptr;
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Serveur->Free();
  }

  void SurMode(const TypeInfosChangementModeExclusif& AChangement) { Changements.push_back(AChangement); }
  void SurModeApplication(TypeChangementModeExclusif AChangement) { ChangementsApplication.push_back(AChangement); }

  TSocketEvenementsScripte* Connecter(int32_t& AIdent) {
    auto socket = std::make_unique<TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    TSocketEvenementsScripte* brut = socket.get();
    AIdent = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    return brut;
  }
  // Gives connection AIdent a status, a kind and a base, as a login does (the change reported).
  void Loguer(int32_t AIdent, TypeStatutConnexion AStatut = TypeStatutConnexion::AutoriseModif,
              TypeGenreProcess AGenre = TypeGenreProcess::GP_Client,
              TypeGenreBaseDemandee ABase = TypeGenreBaseDemandee::GBD_BasePubliee) {
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(AIdent, numero, client));
    client.Statut = AStatut;
    client.GenreClient = AGenre;
    client.GenreBaseDemandee = ABase;
    client.IdentUtilisateur = uint32_t(100 + AIdent);
    client.Host = QStringLiteral("poste%1").arg(AIdent);
    client.Version = TypeVersion{4, 1, 2, 7};
    Serveur->ModifierClientConnecte(numero, client, true);
  }
  // A logged client connection (its socket, its ident in AIdent).
  TSocketEvenementsScripte* Client(int32_t& AIdent,
                                   TypeStatutConnexion AStatut = TypeStatutConnexion::AutoriseModif,
                                   TypeGenreProcess AGenre = TypeGenreProcess::GP_Client,
                                   TypeGenreBaseDemandee ABase = TypeGenreBaseDemandee::GBD_BasePubliee) {
    TSocketEvenementsScripte* socket = Connecter(AIdent);
    Loguer(AIdent, AStatut, AGenre, ABase);
    socket->Sortant.clear();
    return socket;
  }
  static void Envoyer(TSocketEvenementsScripte* ASocket, int32_t AIdent, const QString& ANom, const QByteArray& AOctets,
                      int32_t AAutorisations = 0) {
    const TypeInfosEchange infos{AIdent, TypeGenreEchange::GE_Unique};
    std::vector<QByteArray> pieces{
        EnteteEnvoyerOrdreReseau(infos, ANom, AAutorisations, 1, uint32_t(AOctets.size())) + AOctets};
    TEncodeurTrames encodeur;
    ASocket->Arrivee(encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, infos, pieces));
  }
  // The answers received since the last call (name, bytes); the notifications go to AAnnonces.
  static std::vector<std::pair<QString, QByteArray>> Lire(TSocketEvenementsScripte* ASocket,
                                                          std::vector<TAnnonceME>* AAnnonces = nullptr) {
    std::vector<std::pair<QString, QByteArray>> reponses;
    for (const TOrdreLu& ordre : test::OrdresDesTrames(ASocket->Sortant)) {
      const auto* octets = reinterpret_cast<const uint8_t*>(ordre.Parametres.constData());
      const uint32_t taille = uint32_t(ordre.Parametres.size());
      if (ordre.OrdreID == CM_REPONDRE_OrdreReseau) {
        TypeEnteteRepondreOrdreReseau entete;
        if (LireEnteteRepondreOrdreReseau(octets, taille, entete) == TypeLectureEnteteOrdre::LEO_Valide)
          reponses.push_back({entete.Nom(), ordre.Parametres.mid(int(sizeof entete))});
        continue;
      }
      TypeEnteteEnvoyerOrdreReseau entete;
      if (!AAnnonces || ordre.OrdreID != CM_ENVOYER_OrdreReseau ||
          LireEnteteEnvoyerOrdreReseau(octets, taille, entete) != TypeLectureEnteteOrdre::LEO_Valide)
        continue;
      EXPECT_EQ(entete.AutorisationsSpeciales, AutorisationsNotificationModeExclusif);
      Detenu<TOrdreReseau> lu = LireOrdreRequete(ordre.Parametres.mid(int(sizeof entete)), nullptr);
      TAnnonceME annonce{entete.Nom(), ordre.InfosEchange.Genre, ordre.InfosEchange.IdentConnexion};
      if (auto* mode = dynamic_cast<TNotifierChangementModeExclusif*>(lu.get())) {
        annonce.GenreProcess = mode->FGenreProcess;
        annonce.Valeur = mode->FModeExclusif;
      } else if (auto* verrou = dynamic_cast<TNotifierChangementVerrouModeExclusif*>(lu.get())) {
        annonce.GenreProcess = verrou->FGenreProcess;
        annonce.Valeur = verrou->FVerrou;
      }
      AAnnonces->push_back(annonce);
    }
    ASocket->Sortant.clear();
    return reponses;
  }
  // Sends ADemande (TDemanderModeExclusif or TLibererModeExclusif) and answers its Accepte.
  template <class O>
  bool Requete(TSocketEvenementsScripte* ASocket, int32_t AIdent, O* ADemande,
               std::vector<TAnnonceME>* AAnnonces = nullptr) {
    Lire(ASocket);
    Envoyer(ASocket, AIdent, ADemande->ClassName(), EcrireOrdreRequete(ADemande));
    const auto reponses = Lire(ASocket, AAnnonces);
    EXPECT_EQ(reponses.size(), 1u);
    if (reponses.size() != 1 || reponses[0].first != ADemande->ClassName()) return false;
    Detenu<O> reponse = NouveauDetenu<O>(false);
    LireOrdreReponse(reponses[0].second, nullptr, reponse.get());
    return reponse->FAccepte;
  }
  bool Demander(TSocketEvenementsScripte* ASocket, int32_t AIdent, std::vector<TAnnonceME>* AAnnonces = nullptr) {
    Detenu<TDemanderModeExclusif> demande =
        NouveauDetenu<TDemanderModeExclusif>(nullptr, TypeActionExclusive::AE_ChangementConnexion);
    return Requete(ASocket, AIdent, demande.get(), AAnnonces);
  }
  bool Liberer(TSocketEvenementsScripte* ASocket, int32_t AIdent, bool AValidees,
               std::vector<TAnnonceME>* AAnnonces = nullptr) {
    Detenu<TLibererModeExclusif> liberer =
        NouveauDetenu<TLibererModeExclusif>(nullptr, AValidees, TypeActionExclusive::AE_ChangementManuelMode);
    return Requete(ASocket, AIdent, liberer.get(), AAnnonces);
  }
  TInstantaneME Instantane(std::initializer_list<int32_t> AIdents) {
    TInstantaneME instantane{Etat->GetModeExclusif(), Etat->GetVerrouModeExclusif(), Etat->GetIdentClientDemandeur(),
                             {}};
    for (int32_t ident : AIdents) instantane.Connexions.push_back({Etat->GetModeExclusifConnexion(ident),
                                                                   Etat->GetVerrouConnexion(ident)});
    return instantane;
  }

  TGestionnaireInvocateursMultiples Evenements;
  std::vector<TypeInfosChangementModeExclusif> Changements;
  std::vector<TypeChangementModeExclusif> ChangementsApplication;
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<IGestionModeExclusifServeur> Notifieur = Nouveau<TGestionModeExclusifServeur>();
  test::TExtensionEssai<IGestionModeExclusifServeur> NotifieurRecense{Notifieur.get()};
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TGestionEtatModeExclusifServeur> Etat;
  std::optional<test::TExtensionEssai<IManipulationEtatModeExclusif>> Manipulation;
  std::optional<test::TExtensionEssai<IConsultationDetailleeModeExclusif>> Consultation;
};

// Who may take the mode; a refusal answers false and leaves the mode, the
// holder and every lock as they were.
TEST_F(ModeExclusifTest, QuiPeutPrendreLeModeEtUnRefusNeChangeRien) {
  enum class Avant { Rien, UnAutreDetient, VerrouGeneral };
  const struct {
    const char* Cas;
    TypeStatutConnexion Statut;
    Avant Situation;
    bool Accepte;
  } cas[] = {
      {"modification, personne", TypeStatutConnexion::AutoriseModif, Avant::Rien, true},
      {"modification restreinte, personne", TypeStatutConnexion::AutoriseModifRestreinte, Avant::Rien, true},
      {"profil de consultation", TypeStatutConnexion::AutoriseConsult, Avant::Rien, false},
      {"login demandé, pas accordé", TypeStatutConnexion::DemandeModif, Avant::Rien, false},
      {"un second pendant qu'un autre le détient", TypeStatutConnexion::AutoriseModif, Avant::UnAutreDetient, false},
      {"tout client pendant le verrou général", TypeStatutConnexion::AutoriseModif, Avant::VerrouGeneral, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    int32_t autre = 0;
    TSocketEvenementsScripte* socketAutre = Client(autre);
    if (c.Situation == Avant::UnAutreDetient) ASSERT_TRUE(Demander(socketAutre, autre));
    if (c.Situation == Avant::VerrouGeneral) {
      ASSERT_TRUE(Demander(socketAutre, autre));
      // Released without validation: the holder alone is locked, so the server-wide lock is on.
      ASSERT_TRUE(Liberer(socketAutre, autre, false));
      ASSERT_TRUE(Etat->GetVerrouModeExclusif());
    }
    int32_t ident = 0;
    TSocketEvenementsScripte* socket = Client(ident, c.Statut);
    const TInstantaneME avant = Instantane({autre, ident});
    EXPECT_EQ(Demander(socket, ident), c.Accepte);
    if (c.Accepte) {
      EXPECT_TRUE(Etat->GetModeExclusif());
      EXPECT_TRUE(Etat->GetModeExclusifConnexion(ident));
      EXPECT_EQ(Etat->GetIdentClientDemandeur(), ident);
      EXPECT_EQ(Etat->GetIdentUtilisateurDemandeur(), uint32_t(100 + ident));
      EXPECT_EQ(Etat->GetAction(), TypeActionExclusive::AE_ChangementConnexion);
      ASSERT_TRUE(Liberer(socket, ident, false));
    } else {
      EXPECT_EQ(Instantane({autre, ident}), avant);
      // Nor may it give back what it does not hold.
      EXPECT_FALSE(Liberer(socket, ident, true));
      EXPECT_EQ(Instantane({autre, ident}), avant);
    }
    socket->FermetureDistante();
    socketAutre->FermetureDistante();
    EXPECT_FALSE(Etat->GetModeExclusif());
    EXPECT_FALSE(Etat->GetVerrouModeExclusif());
    EXPECT_EQ(Etat->NombreEtats(), 0u);
  }
}

// A release with validated changes turns the mode off first, then locks
// every other authorised client, HTTP server and web service of the
// published base with the date, not the holder; without validation the
// holder alone is locked. While locked, nobody takes the mode again.
TEST_F(ModeExclusifTest, LesVerrousDUneLiberation) {
  for (bool validees : {true, false}) {
    SCOPED_TRACE(validees);
    int32_t detenteur = 0;
    int32_t client = 0;
    int32_t http = 0;
    int32_t web = 0;
    int32_t consultation = 0;
    int32_t autreBase = 0;
    int32_t relais = 0;
    int32_t nonLogue = 0;
    std::vector<TSocketEvenementsScripte*> sockets{
        Client(detenteur),
        Client(client),
        Client(http, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_ServeurHttp),
        Client(web, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_ServiceWeb),
        Client(consultation, TypeStatutConnexion::AutoriseConsult),
        Client(autreBase, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_Client,
               TypeGenreBaseDemandee::GBD_BaseArchive),
        Client(relais, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_Relais),
        Client(nonLogue, TypeStatutConnexion::DemandeModif)};
    ASSERT_TRUE(Demander(sockets[0], detenteur));
    Changements.clear();
    const TDateTime avant = Now();
    std::vector<TAnnonceME> annonces;
    ASSERT_TRUE(Liberer(sockets[0], detenteur, validees, &annonces));
    const TDateTime apres = Now();
    EXPECT_FALSE(Etat->GetModeExclusif());
    EXPECT_TRUE(Etat->GetVerrouModeExclusif());
    EXPECT_EQ(Etat->GetModificationsValidees(), validees);
    // The server-wide mode went off before any lock went on.
    ASSERT_GE(Changements.size(), 2u);
    EXPECT_EQ(Changements[0].GenreProcess, TypeGenreProcess::GP_Client);
    EXPECT_EQ(Changements[1].GenreProcess, TypeGenreProcess::GP_Serveur);
    EXPECT_FALSE(Changements[1].ModeExclusif);
    EXPECT_EQ(Changements[1].ModificationsValidees, validees);
    const struct {
      int32_t Ident;
      bool Verrouille;
    } attendus[] = {{detenteur, !validees}, {client, validees},       {http, validees},   {web, validees},
                    {consultation, validees}, {autreBase, false},     {relais, false},    {nonLogue, false}};
    TypeTableauInfosAnciensVerrous anciens;
    Etat->GetAnciensVerrous(anciens, apres + 1.0 / 86400);
    std::vector<int32_t> anciensIdents;
    for (const auto& a : anciens) {
      anciensIdents.push_back(a.IdentConnexion);
      EXPECT_GE(a.DateMiseVerrou, avant);
      EXPECT_LE(a.DateMiseVerrou, apres);
      EXPECT_EQ(a.VersionClient, QStringLiteral("4.1.2.7"));
      EXPECT_EQ(a.Poste, QStringLiteral("poste%1 - 127.0.0.1").arg(a.IdentConnexion));
    }
    std::vector<int32_t> verrouilles;
    for (const auto& a : attendus) {
      EXPECT_EQ(Etat->GetVerrouConnexion(a.Ident), a.Verrouille) << a.Ident;
      if (a.Verrouille) verrouilles.push_back(a.Ident);
    }
    EXPECT_EQ(anciensIdents, verrouilles);
    // Locks set now are not older than now.
    Etat->GetAnciensVerrous(anciens, avant);
    EXPECT_TRUE(anciens.empty());
    // The holder was told the server-wide mode off, then the lock on, through
    // the diffusion to every logged connection.
    std::vector<std::tuple<QString, TypeGenreEchange, bool>> diffusees;
    for (const TAnnonceME& a : annonces)
      if (a.GenreProcess == TypeGenreProcess::GP_Serveur) diffusees.push_back({a.Nom, a.Genre, a.Valeur});
    const std::vector<std::tuple<QString, TypeGenreEchange, bool>> attendues{
        {QStringLiteral("TNotifierChangementModeExclusif"), TypeGenreEchange::GE_TousLogues, false},
        {QStringLiteral("TNotifierChangementVerrouModeExclusif"), TypeGenreEchange::GE_TousLogues, true}};
    EXPECT_EQ(diffusees, attendues);
    // Nobody takes the mode while the lock is on, the holder neither.
    EXPECT_FALSE(Demander(sockets[1], client));
    EXPECT_FALSE(Demander(sockets[0], detenteur));
    // A registered lock holder keeps the lock on once every connection went.
    TObject detenteurVerrou;
    Etat->AjouterDetenteurVerrou(&detenteurVerrou);
    for (TSocketEvenementsScripte* s : sockets) s->FermetureDistante();
    EXPECT_TRUE(Etat->GetVerrouModeExclusif());
    Etat->RetirerDetenteurVerrou(&detenteurVerrou);
    EXPECT_FALSE(Etat->GetVerrouModeExclusif());
  }
}

// A holder that disconnects: its record goes, the server-wide mode goes off
// and everybody may take it again; a server taken out of service forgets
// every holder.
TEST_F(ModeExclusifTest, UnDetenteurQuiSeDeconnecte) {
  int32_t detenteur = 0;
  int32_t autre = 0;
  TSocketEvenementsScripte* socket = Client(detenteur);
  TSocketEvenementsScripte* socketAutre = Client(autre);
  ASSERT_TRUE(Demander(socket, detenteur));
  ASSERT_EQ(Etat->NombreEtats(), 2u);
  Lire(socketAutre);
  socket->FermetureDistante();
  // What depends on the server-wide mode heard it come and go.
  EXPECT_EQ(ChangementsApplication, (std::vector<TypeChangementModeExclusif>{TypeChangementModeExclusif::cmeEntree,
                                                                              TypeChangementModeExclusif::cmeSortie}));
  EXPECT_EQ(Etat->NombreEtats(), 1u);
  EXPECT_FALSE(Etat->GetModeExclusif());
  EXPECT_FALSE(Etat->GetVerrouModeExclusif());
  std::vector<TAnnonceME> annonces;
  Lire(socketAutre, &annonces);
  ASSERT_EQ(annonces.size(), 1u);
  EXPECT_EQ(annonces[0].Nom, QStringLiteral("TNotifierChangementModeExclusif"));
  EXPECT_FALSE(annonces[0].Valeur);
  EXPECT_TRUE(Demander(socketAutre, autre));
  // Out of service, nobody holds the mode any more.
  TypeContexteDesactivation contexte;
  contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, false);
  Serveur->Desactiver(contexte, true);
  EXPECT_EQ(Etat->NombreEtats(), 0u);
  EXPECT_FALSE(Etat->GetModeExclusif());
}

// A connection that becomes authorised while the mode and the lock are on is
// told both at once, alone; a holder that loses its authorisation loses the
// mode, also while a lock holder keeps the server-wide lock on.
TEST_F(ModeExclusifTest, UneConnexionQuiDevientAutoriseeApprendLEtatSeule) {
  int32_t detenteur = 0;
  int32_t verrouille = 0;
  TSocketEvenementsScripte* socket = Client(detenteur);
  TSocketEvenementsScripte* socketVerrouille = Client(verrouille);
  ASSERT_TRUE(Demander(socketVerrouille, verrouille));
  ASSERT_TRUE(Liberer(socketVerrouille, verrouille, false));
  ASSERT_TRUE(Demander(socket, detenteur) == false);  // the lock is on
  // The lock holder goes: lock off, the other takes the mode, then a lock
  // holder object keeps the server-wide lock on.
  socketVerrouille->FermetureDistante();
  ASSERT_FALSE(Etat->GetVerrouModeExclusif());
  ASSERT_TRUE(Demander(socket, detenteur));
  TObject detenteurVerrou;
  Etat->AjouterDetenteurVerrou(&detenteurVerrou);
  ASSERT_TRUE(Etat->GetModeExclusif());
  ASSERT_TRUE(Etat->GetVerrouModeExclusif());

  int32_t nouveau = 0;
  TSocketEvenementsScripte* socketNouveau = Connecter(nouveau);
  Lire(socket);
  Lire(socketNouveau);
  Loguer(nouveau);
  std::vector<TAnnonceME> annonces;
  Lire(socketNouveau, &annonces);
  ASSERT_EQ(annonces.size(), 2u);
  for (const TAnnonceME& a : annonces) {
    EXPECT_EQ(a.Genre, TypeGenreEchange::GE_Unique);
    EXPECT_EQ(a.Ident, nouveau);
    EXPECT_EQ(a.GenreProcess, TypeGenreProcess::GP_Serveur);
    EXPECT_TRUE(a.Valeur);
  }
  EXPECT_EQ(annonces[0].Nom, QStringLiteral("TNotifierChangementModeExclusif"));
  EXPECT_EQ(annonces[1].Nom, QStringLiteral("TNotifierChangementVerrouModeExclusif"));
  std::vector<TAnnonceME> autres;
  Lire(socket, &autres);
  EXPECT_TRUE(autres.empty());

  // The holder loses its authorisation: it no longer holds the mode.
  Loguer(detenteur, TypeStatutConnexion::NonAutorise);
  EXPECT_FALSE(Etat->GetModeExclusifConnexion(detenteur));
  EXPECT_FALSE(Etat->GetModeExclusif());
  Etat->RetirerDetenteurVerrou(&detenteurVerrou);
  EXPECT_FALSE(Etat->GetVerrouModeExclusif());
}

// The orders of the holder and of the others while the mode is on, by the
// authorisations this side describes the order with (the frame's own value
// is never read).
TEST_F(ModeExclusifTest, AdmissionDesOrdresSelonLesAutorisations) {
  struct TOublier {
    ~TOublier() { TDescriptionsOrdresReseau::Oublier(TOrdreEssaiChargeable::Class()); }
  } oublier;
  int32_t detenteur = 0;
  int32_t autre = 0;
  TSocketEvenementsScripte* socket = Client(detenteur);
  TSocketEvenementsScripte* socketAutre = Client(autre);
  const struct {
    uint32_t Autorisations;
    bool SansMode;
    bool Detenteur;
    bool Autre;
  } cas[] = {
      {0, true, true, true},     {4, true, true, true},      {8, true, true, true},     {1, true, false, false},
      {1 | 4, true, false, true}, {1 | 8, true, true, false}, {1 | 4 | 8, true, true, true},
      {256, true, true, true},
  };
  for (bool mode : {false, true}) {
    if (mode) ASSERT_TRUE(Demander(socket, detenteur));
    for (const auto& c : cas) {
      TDescriptionsOrdresReseau::DeclarerAutorisations(TOrdreEssaiChargeable::Class(), c.Autorisations);
      for (bool estDetenteur : {true, false}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " autorisations " << c.Autorisations << " détenteur "
                                        << estDetenteur);
        TSocketEvenementsScripte* s = estDetenteur ? socket : socketAutre;
        const int32_t ident = estDetenteur ? detenteur : autre;
        const bool admis = !mode ? c.SansMode : estDetenteur ? c.Detenteur : c.Autre;
        Detenu<TOrdreEssaiChargeable> ordre = NouveauDetenu<TOrdreEssaiChargeable>(false);
        ordre->FNumero = 3;
        const int32_t executes = TOrdreEssaiChargeable::Executes();
        Lire(s);
        // The frame claims every value; only the description counts.
        Envoyer(s, ident, QStringLiteral("TOrdreEssaiChargeable"), EcrireOrdreRequete(ordre.get()), 1 | 4 | 8);
        const auto reponses = Lire(s);
        ASSERT_EQ(reponses.size(), 1u);
        EXPECT_EQ(TOrdreEssaiChargeable::Executes() - executes, admis ? 1 : 0);
        if (!admis) {
          Detenu<TOrdreReseau> refus = LireOrdreReponse(reponses[0].second, nullptr);
          auto* exception = dynamic_cast<TOrdreDeclencherException*>(refus.get());
          ASSERT_NE(exception, nullptr);
          EXPECT_EQ(exception->GetException()->Message(), cReponseForceeME);
        }
      }
    }
  }
}

// The notifications are the server's word to its clients: a client cannot
// switch the server-wide mode or lock with them.
TEST_F(ModeExclusifTest, UnClientNeFaitPasExecuterLesNotifications) {
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Client(ident);
  Detenu<TNotifierChangementModeExclusif> mode = NouveauDetenu<TNotifierChangementModeExclusif>(false);
  mode->FGenreProcess = TypeGenreProcess::GP_Serveur;
  mode->FModeExclusif = true;
  Detenu<TNotifierChangementVerrouModeExclusif> verrou = NouveauDetenu<TNotifierChangementVerrouModeExclusif>(false);
  verrou->FGenreProcess = TypeGenreProcess::GP_Serveur;
  verrou->FVerrou = true;
  for (TOrdreReseau* ordre : std::initializer_list<TOrdreReseau*>{mode.get(), verrou.get()}) {
    ordre->SetReponseAttendue(true);
    Envoyer(socket, ident, ordre->ClassName(), EcrireOrdreRequete(ordre));
  }
  EXPECT_FALSE(Etat->GetModeExclusif());
  EXPECT_FALSE(Etat->GetVerrouModeExclusif());
  EXPECT_EQ(Lire(socket).size(), 2u);
}

// Without a registered state, an order answers the internal error.
TEST(ModeExclusif, SansEtatLOrdreLeve) {
  test::TExtensionEssai<IManipulationEtatModeExclusif> aucun{nullptr};
  Detenu<TDemanderModeExclusif> demande = NouveauDetenu<TDemanderModeExclusif>(false);
  Ptr<IResultat> resultat;
  try {
    demande->Traiter(resultat);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur interne : Pas de gestionnaire d'état du mode exclusif"));
  }
}

// The bytes of the four orders, and an enumeration out of its range refused.
TEST(ModeExclusif, OctetsDesOrdres) {
  Detenu<TNotifierChangementModeExclusif> mode = NouveauDetenu<TNotifierChangementModeExclusif>(false);
  mode->FGenreProcess = TypeGenreProcess::GP_Serveur;
  mode->FIdentConnexion = 5;
  mode->FModeExclusif = true;
  mode->FAction = TypeActionExclusive::AE_ChangementConnexion;
  mode->FIdentClientDemandeur = 7;
  mode->FIdentUtilisateurDemandeur = 12;
  const QByteArray octets = EcrireOrdreRequete(mode.get());
  // After the answer flag and the name: kind 2, ident 5, mode, not validated,
  // action 1, holder 7, user 12.
  const QByteArray champs = QByteArray::fromHex("02000000" "05000000" "01" "00" "01000000" "07000000" "0c000000");
  EXPECT_TRUE(octets.endsWith(champs)) << octets.toHex().toStdString();
  Detenu<TOrdreReseau> relu = LireOrdreRequete(octets, nullptr);
  EXPECT_EQ(EcrireOrdreRequete(relu.get()), octets);
  QByteArray horsBornes = octets;
  horsBornes[horsBornes.size() - champs.size()] = 7;  // no such process kind
  EXPECT_THROW(LireOrdreRequete(horsBornes, nullptr), EOrdreReseauRefuse);

  Detenu<TLibererModeExclusif> liberer =
      NouveauDetenu<TLibererModeExclusif>(nullptr, true, TypeActionExclusive::AE_ChangementConnexion);
  EXPECT_TRUE(EcrireOrdreRequete(liberer.get()).endsWith(QByteArray::fromHex("01" "01000000")));
  liberer->FAccepte = true;
  Detenu<TLibererModeExclusif> reponse = NouveauDetenu<TLibererModeExclusif>(false);
  LireOrdreReponse(EcrireOrdreReponse(liberer.get()), nullptr, reponse.get());
  EXPECT_TRUE(reponse->FAccepte);
}

// ---------------------------------------------------------------------------
// Over the loopback, through the data server's listening socket.

class TClientModeExclusifEssai : public test::TQsClientEssai {
  KS_CLASSE(TClientModeExclusifEssai, test::TQsClientEssai)
 public:
  std::vector<QString> Recus;

 protected:
  void ExecuterOrdreReseauTcp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override {
    const QString nom = ANomOrdre;
    if (nom.startsWith(QStringLiteral("TNotifier"))) {
      Recus.push_back(nom);
      return;
    }
    test::TQsClientEssai::ExecuterOrdreReseauTcp(AAdresse, AInfosEchange, ANomOrdre, AAutorisations,
                                                 AIdentifiantInterlocuteur, AParametre);
  }
};

TEST_F(ModeExclusifTest, BoucleLocalePrendreEtRendreLeMode) {
  std::vector<Ptr<TClientModeExclusifEssai>> clients{Nouveau<TClientModeExclusifEssai>(),
                                                     Nouveau<TClientModeExclusifEssai>()};
  for (auto& c : clients) {
    ASSERT_TRUE(c->Connecter(Serveur->ServeurTcp()->GetPortNum()));
    Loguer(c->Ident());
  }
  const auto envoyer = [&](TClientModeExclusifEssai* AClient, TOrdreReseau* AOrdre) {
    Ptr<IInterlocuteur> partie = AClient->PartieServeur();
    AOrdre->SetContexte(partie.get());
    Ptr<IResultat> resultat;
    AOrdre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    EXPECT_EQ(resultat, nullptr);
  };
  Detenu<TDemanderModeExclusif> demande =
      NouveauDetenu<TDemanderModeExclusif>(nullptr, TypeActionExclusive::AE_ChangementManuelMode);
  envoyer(clients[0].get(), demande.get());
  EXPECT_TRUE(demande->FAccepte);
  EXPECT_EQ(Etat->GetIdentClientDemandeur(), clients[0]->Ident());
  Detenu<TDemanderModeExclusif> seconde =
      NouveauDetenu<TDemanderModeExclusif>(nullptr, TypeActionExclusive::AE_ChangementManuelMode);
  envoyer(clients[1].get(), seconde.get());
  EXPECT_FALSE(seconde->FAccepte);
  Detenu<TLibererModeExclusif> liberer =
      NouveauDetenu<TLibererModeExclusif>(nullptr, true, TypeActionExclusive::AE_ChangementManuelMode);
  envoyer(clients[0].get(), liberer.get());
  EXPECT_TRUE(liberer->FAccepte);
  EXPECT_TRUE(Etat->GetVerrouConnexion(clients[1]->Ident()));
  EXPECT_FALSE(Etat->GetVerrouConnexion(clients[0]->Ident()));
  // The other client heard the mode on, off, the locks of the connections
  // of the published base, and the server-wide lock on.
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return clients[1]->Recus.size() >= 4; }));
  test::AttendreClientServeurEssai([] { return false; }, 100);
  EXPECT_EQ(clients[1]->Recus, (std::vector<QString>{QStringLiteral("TNotifierChangementModeExclusif"),
                                                    QStringLiteral("TNotifierChangementModeExclusif"),
                                                    QStringLiteral("TNotifierChangementVerrouModeExclusif"),
                                                    QStringLiteral("TNotifierChangementVerrouModeExclusif")}));
  for (auto& c : clients) c->Free();
}

}  // namespace mode_exclusif_test
}  // namespace ks
