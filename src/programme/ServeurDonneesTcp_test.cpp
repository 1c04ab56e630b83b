#include "programme/ServeurDonneesTcp.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <malloc.h>
#include <unistd.h>
#include "core/system/SousAsan.h"
#if defined(KS_SOUS_ASAN)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "core/testing/SystemeTest.h"
#include "database/services/GestionProxies.h"
#include "network/acces/BlackListageClientServeur.h"
#include "core/application/DictionnaireExtensions.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/BasesAnneesPrecedentes.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/flux/FluxBase.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"
#include "programme/ServiceBasePubliee.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "programme/ServiceInfosServeur.h"
#include "programme/ServiceInfosFichiersServeur.h"

namespace ks {
namespace {

bool AttendreServeurDonneesTcp(const std::function<bool()>& ACondition, qint64 ADelaiMs = 5000) {
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < ADelaiMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return ACondition();
}

// The message of what AAppel raised (empty: nothing raised).
QString MessageLeveSDT(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

TReglagesEcouteTcp ReglagesBoucleLocale() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

// A plain TCP client of the program's listening socket that records the
// descriptors and the answers it receives.
struct TClientBrutServeurDonnees {
  explicit TClientBrutServeurDonnees(uint16_t APort) : Client(nullptr) {
    Client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
    Client.SetPortDistant(QString::number(APort));
    Client.OnReceptionHostServeur = [this](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
      Descripteurs.push_back(AHost);
      return true;
    };
    Client.OnReceptionReponseOrdre = [this](const TypeInfosEchange&, const TypeChaineCourte128& ANom,
                                            const uint8_t* AOctets, uint32_t ATaille) {
      Noms.push_back(ANom);
      Reponses.push_back(QByteArray(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille)));
    };
    Client.OnDeconnexionApplicatif = [this](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif ACause,
                                            TDateTime) { Causes.push_back(ACause); };
  }
  bool Connecter() {
    return Client.Activer(true) && AttendreServeurDonneesTcp([this] { return Descripteurs.size() == 1; });
  }
  // Sends an order's bytes under a name, to a party (the diffusion party by
  // default); waits for one more answer.
  bool Envoyer(const QString& ANom, QByteArray AOctets, int32_t AIdentifiant = 1) {
    const size_t avant = Reponses.size();
    Client.EnvoyerOrdreReseau(Client.DuClient(0), ANom, 0, AIdentifiant, AOctets);
    return AttendreServeurDonneesTcp([&] { return Reponses.size() == avant + 1; });
  }
  // The message of the exception order answered last; empty for another answer.
  QString DerniereException() const {
    if (Noms.back() != QStringLiteral("TOrdreDeclencherException")) return {};
    Detenu<TOrdreReseau> ordre = LireOrdreReponse(Reponses.back(), nullptr);
    auto* exception = dynamic_cast<TOrdreDeclencherException*>(ordre.get());
    return exception && exception->GetException() ? exception->GetException()->Message() : QString();
  }

  TCommunicationTcpClient Client;
  std::vector<TEnvoiHostServeur> Descripteurs;
  std::vector<QString> Noms;
  std::vector<QByteArray> Reponses;
  std::vector<TypeModeDeconnexionApplicatif> Causes;
};

TEST(ServeurDonneesTcp, IdentsDescripteurOrdreNonServiEtArret) {
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  ASSERT_NO_THROW(serveur.Demarrer());
  ASSERT_NE(serveur.Port(), 0);
  EXPECT_TRUE(serveur.Serveur().DeconnecterClientsMorts());
  EXPECT_FALSE(serveur.ObjetServeur().UdpActif());

  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());
  // A data server without a controller link: one ident for the three.
  EXPECT_NE(client.Client.IdentConnexionDirecte(), 0u);
  EXPECT_EQ(client.Client.IdentConnexionServeurDonnees(), client.Client.IdentConnexionDirecte());
  EXPECT_EQ(client.Client.IdentConnexionControleur(), client.Client.IdentConnexionDirecte());

  // No login yet: an order of a class this side does not know is refused
  // (nothing a login needs); a login order would go to the controller:
  // without one the client is told so.
  ASSERT_TRUE(client.Envoyer(QStringLiteral("TOrdreQuelconque"), QByteArray(1, '\1') + QByteArray(10, 'o')));
  EXPECT_EQ(client.DerniereException(), QStringLiteral(" Réponse forcée sur requete non autorisée"));
  ASSERT_TRUE(client.Envoyer(QStringLiteral("TSeLoguer"), QByteArray(1, '\1') + QByteArray(10, 'o'), 8));
  EXPECT_EQ(client.DerniereException(),
            QStringLiteral("Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !"));

  serveur.Arreter();
  EXPECT_EQ(serveur.Port(), 0);
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] {
    return client.Causes == std::vector{TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur} &&
           !client.Client.Connecte();
  }));
}

TEST(ServeurDonneesTcp, DescripteurDuServeurDansChaqueDisposition) {
  // What a new user's client sees: the port it is connected to, the
  // program's version, the ident the server gave it as data-server ident;
  // no base file nor base identifier while no base is in service.
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> recensee(information.get());
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  serveur.Demarrer();
  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());  // the current layout (XML)
  TEnvoiHostClient host;
  host.FGenreProcess = TypeGenreProcess::GP_Client;
  host.FHost = QStringLiteral("poste");
  for (TypeVersionHostClient disposition :
       {TypeVersionHostClient::VHC_HostClientAvant2013, TypeVersionHostClient::VHC_HostClientOldVM}) {
    const size_t avant = client.Descripteurs.size();
    client.Client.EnvoyerHostClient(client.Client.DuClient(0), host, disposition);
    ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return client.Descripteurs.size() == avant + 1; }));
  }
  ASSERT_EQ(client.Descripteurs.size(), 3u);
  for (const TEnvoiHostServeur& recu : client.Descripteurs) {
    EXPECT_EQ(recu.FPortTCP, serveur.Port());
    EXPECT_EQ(TypeVersion(recu.FVersion, 4), (TypeVersion{4, 1, 2, 7}));
    EXPECT_EQ(recu.FIdentServeurDonnees, client.Client.IdentConnexionDirecte());
    EXPECT_TRUE(recu.FNomFichier.isEmpty());
    EXPECT_TRUE(recu.FIdentifiantBase.isEmpty());
  }
  // The XML layout alone carries the product and the version's text.
  EXPECT_EQ(client.Descripteurs[0].FGenreProduit, TypeProduitQuarnSolvane::PQS_KS);
  EXPECT_EQ(client.Descripteurs[0].FStrVersion, QStringLiteral("4.1.2.7"));
}

TEST(ServeurDonneesTcp, AppelAvantLoginEtOrdresIllisibles) {
  test::DeclarerOrdresEssai();
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  serveur.Demarrer();
  // A client object fetches the proxies of the server-level list before any
  // login, as a client does first: the call is served (the published base's
  // service, the server-files, the server-information and the remote file
  // system services for it), and so is the
  // published base's call, which answers that no base is published.
  Ptr<test::TQsClientEssai> objet = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(objet->Connecter(serveur.Port()));
  Ptr<IInterlocuteur> partie = objet->PartieServeur();
  Ptr<TNetInvocateurService> invocateur =
      Nouveau<TNetInvocateurService>(partie.get(), TypeDeClientTousSaufGestion, ClefListeProxiesServeur);
  TListeProxiesServicesInvocables liste;
  EXPECT_NO_THROW(RecupererProxiesDistants(&liste, invocateur.get(), nullptr));
  EXPECT_EQ(liste.Nombre(), 4);
  EXPECT_TRUE(liste.ProxyRecense(IServiceInfosServeur::IID));
  EXPECT_TRUE(liste.ProxyRecense(IServiceInfosFichiersServeurCP::IID));
  Ptr<IServiceBasePubliee> basePubliee = liste.GetService<IServiceBasePubliee>();
  ASSERT_TRUE(basePubliee);
  TGUID services, notifications;
  EXPECT_EQ(MessageLeveSDT([&] { basePubliee->IdentifiantsReseauxBasePubliee(services, notifications); }),
            QStringLiteral("Base publiée introuvable"));
  // Orders the server cannot read get the exception order; the connection stays usable.
  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());
  Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(false);
  const QByteArray octets = EcrireOrdreRequete(requete.get());
  const QByteArray illisibles[] = {test::BooleenFil(true) + test::ChaineFil(QStringLiteral("TErreur")),
                                   octets.left(octets.size() - 3)};
  for (const QByteArray& illisible : illisibles) {
    ASSERT_TRUE(client.Envoyer(QStringLiteral("TRequeteEssai"), illisible));
    EXPECT_FALSE(client.DerniereException().isEmpty());
  }
  // The request itself, before a login: refused, answered.
  ASSERT_TRUE(client.Envoyer(QStringLiteral("TRequeteEssai"), octets));
  EXPECT_EQ(client.DerniereException(), QStringLiteral(" Réponse forcée sur requete non autorisée"));
  EXPECT_TRUE(client.Client.Connecte());
  objet->Free();
}

// The server-information service of the server-level list counts the
// program's connections by what their rows say: the guest's nowhere, a
// relay as a relay, a connection that is its own parent as direct, one
// whose parent is another as reached through a relay (the asking one
// recognised among those); and it tells the exclusive mode.
TEST(ServeurDonneesTcp, InformationsDuServeurSurSesConnexions) {
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  serveur.Demarrer();
  Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
  Ptr<IInterlocuteur> diffusion;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs));
  ASSERT_TRUE(interlocuteurs->Interlocuteur(1, diffusion));
  Ptr<IServiceInfosServeur> service = diffusion->ListeProxies()->GetService<IServiceInfosServeur>();
  ASSERT_TRUE(service);
  struct TCas {
    const char* Nom;
    QString Identite;
    TypeGenreProcess Genre;
    bool ParentAutre;  // its parent is the first connection's
  };
  const TCas cas[] = {
      {"direct", QString(), TypeGenreProcess::GP_Client, false},
      {"invité", QStringLiteral("Invité"), TypeGenreProcess::GP_Client, false},
      {"relais", QString(), TypeGenreProcess::GP_Relais, false},
      {"par un relais", QString(), TypeGenreProcess::GP_Client, true},
      {"par un relais aussi", QString(), TypeGenreProcess::GP_Client, true},
  };
  std::vector<std::unique_ptr<TClientBrutServeurDonnees>> clients;
  std::vector<int32_t> idents;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    clients.push_back(std::make_unique<TClientBrutServeurDonnees>(serveur.Port()));
    ASSERT_TRUE(clients.back()->Connecter());
    ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return clients.back()->Client.IdentConnexionDirecte() != 0; }));
    idents.push_back(int32_t(clients.back()->Client.IdentConnexionDirecte()));
    int32_t numero = 0;
    TypeClientIP ligne;
    ASSERT_TRUE(serveur.Serveur().TrouverClientConnecteDIdent(idents.back(), numero, ligne));
    ligne.StrIdentiteClient = c.Identite;
    ligne.GenreClient = c.Genre;
    ligne.Host = QStringLiteral("poste");
    ligne.IdentConnexionParent = c.ParentAutre ? idents.front() : ligne.IdentConnexion;
    serveur.ObjetServeur().ModifierClientConnecte(numero, ligne, false);
  }
  uint32_t directs = 9, parRelais = 9, relais = 9;
  bool demandeurParRelais = true;
  service->NombreClientsConnectes(directs, parRelais, relais, demandeurParRelais, uint32_t(idents[0]));
  EXPECT_EQ(directs, 1u);
  EXPECT_EQ(parRelais, 2u);
  EXPECT_EQ(relais, 1u);
  EXPECT_FALSE(demandeurParRelais);
  service->NombreClientsConnectes(directs, parRelais, relais, demandeurParRelais, uint32_t(idents[4]));
  EXPECT_TRUE(demandeurParRelais);
  service->NombreClientsConnectes(directs, parRelais, relais, demandeurParRelais, 0);
  EXPECT_FALSE(demandeurParRelais);

  bool exclusif = true;
  service->GetModeExclusifServeur(exclusif);
  EXPECT_FALSE(exclusif);
}

// Listing and disconnecting the connections through the server-information
// service: only the administrator may (anybody else is refused, nothing is
// listed and nobody goes), a cause
// that is none of the announced ones is refused, and the connection is told
// the cause given before it closes.
class TUtilisateurConnecteSDT : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
  KS_CLASSE(TUtilisateurConnecteSDT, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte)
 public:
  TUtilisateurConnecteSDT() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 0; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return Administrateur; }
  bool Administrateur = false;
};

TEST(ServeurDonneesTcp, SeulLAdministrateurListeEtDeconnecteLesConnexions) {
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  serveur.Demarrer();
  Ptr<TUtilisateurConnecteSDT> utilisateur = Nouveau<TUtilisateurConnecteSDT>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> utilisateurRecense{utilisateur.get()};
  Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
  Ptr<IInterlocuteur> diffusion;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs));
  ASSERT_TRUE(interlocuteurs->Interlocuteur(1, diffusion));
  Ptr<IServiceInfosServeur> service = diffusion->ListeProxies()->GetService<IServiceInfosServeur>();
  ASSERT_TRUE(service);
  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());
  ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return client.Client.IdentConnexionDirecte() != 0; }));
  const uint32_t ident = client.Client.IdentConnexionDirecte();
  const uint8_t parAdministrateur = uint8_t(TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
  auto message = [&](uint8_t AMode) {
    try {
      service->DeconnecterClientConnecte(ident, AMode);
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(message(parAdministrateur), QStringLiteral("Droits insuffisants"));
  bool exclusif = true;
  TAffUtilisateurConnecteDynArray lignes(1);
  EXPECT_THROW(service->GetInfosClientsConnectes(exclusif, lignes), Exception);
  utilisateur->Administrateur = true;
  // The list: the one connection, shown, TCP, with its machine and port.
  service->GetInfosClientsConnectes(exclusif, lignes);
  EXPECT_FALSE(exclusif);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].IdentConnexion, ident);
  EXPECT_EQ(lignes[0].IdentConnexionParent, ident);
  EXPECT_TRUE(lignes[0].Affiche);
  EXPECT_EQ(lignes[0].Protocole, uint8_t(TypeDefinitionProtocole::TCP));
  EXPECT_EQ(lignes[0].Statut, uint8_t(TypeStatutConnexion::NonAutorise));
  // "machine : port" (its descriptor named its machine) or "address:port".
  const qsizetype deuxPoints = lignes[0].Poste.lastIndexOf(QLatin1Char(':'));
  ASSERT_GT(deuxPoints, 0) << lignes[0].Poste.toStdString();
  EXPECT_GT(lignes[0].Poste.mid(deuxPoints + 1).trimmed().toUInt(), 0u) << lignes[0].Poste.toStdString();
  EXPECT_EQ(message(3), QStringLiteral("Mode de déconnexion inconnu : 3"));
  EXPECT_EQ(message(17), QStringLiteral("Mode de déconnexion inconnu : 17"));
  int32_t numero = 0;
  TypeClientIP ligne;
  EXPECT_TRUE(serveur.Serveur().TrouverClientConnecteDIdent(int32_t(ident), numero, ligne));
  EXPECT_TRUE(client.Causes.empty());
  EXPECT_EQ(message(parAdministrateur), QString());
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] { return !client.Causes.empty(); }));
  EXPECT_EQ(client.Causes, std::vector<TypeModeDeconnexionApplicatif>{
                               TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur});
  EXPECT_TRUE(AttendreServeurDonneesTcp(
      [&] { return !serveur.Serveur().TrouverClientConnecteDIdent(int32_t(ident), numero, ligne); }));
}

// The server-files service of the server-level list, through the list the
// diffusion party serves: what it answers of folders and files on the disks,
// its deletion refusing a bare name, and its refusal of anybody but the
// administrator (nothing examined, made or deleted).
TEST(ServeurDonneesTcp, FichiersDuServeurPourLAdministrateur) {
  using V = TypeExisteAVerifier;
  using C = TypeExisteCptr;
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  Ptr<TUtilisateurConnecteSDT> utilisateur = Nouveau<TUtilisateurConnecteSDT>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> utilisateurRecense{utilisateur.get()};
  Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
  Ptr<IInterlocuteur> diffusion;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs));
  ASSERT_TRUE(interlocuteurs->Interlocuteur(1, diffusion));
  Ptr<IServiceInfosFichiersServeurCP> service = diffusion->ListeProxies()->GetService<IServiceInfosFichiersServeurCP>();
  ASSERT_TRUE(service);
  QTemporaryDir racine;
  ASSERT_TRUE(racine.isValid());
  const QString fichier = racine.filePath(QStringLiteral("Base.kal"));
  {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("base");
  }
  const QString absent = racine.filePath(QStringLiteral("absent"));
  const QString aCreer = racine.filePath(QStringLiteral("a/creer"));
  const QString unc = QStringLiteral("//serveur/partage");
  // The managed folders: the temporary one.
  auto* objet = dynamic_cast<TServiceInfosFichiersServeurCP*>(service.get());
  ASSERT_TRUE(objet);
  objet->SetRacines([&racine] { return QStringList{racine.path()}; });

  // Anybody but the administrator: refused, the folder not made, the file kept.
  TypesExisteCptr cptr;
  TDateTime date;
  EXPECT_EQ(MessageLeveSDT([&] { service->ExisteRepertoireOuFichier({V::eTAV_CreerRepertoire}, aCreer, cptr); }),
            QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(MessageLeveSDT([&] { service->SupprimerFichier(fichier); }), QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(MessageLeveSDT([&] { service->DateHeureDerniereModifFichier(fichier, date); }),
            QStringLiteral("Droits insuffisants"));
  EXPECT_FALSE(QDir(aCreer).exists());
  EXPECT_TRUE(QFile::exists(fichier));
  utilisateur->Administrateur = true;

  struct TCas {
    const char* Nom;
    TypesExisteAVerifier Verifier;
    QString Chemin;
    TypesExisteCptr Attendu;
    bool EnService = false;
  };
  const TCas cas[] = {
      {"nom vide", {V::eTAV_ExisteRepertoire}, QString(), {C::eTEC_NomRepertoireVide}},
      {"nom nu d'un fichier", {V::eTAV_NomFichierComplet}, QStringLiteral("Base.kal"), {C::eTEC_NomRepertoireVide}},
      {"dossier présent", {V::eTAV_ExisteRepertoire, V::eTAV_Local, V::eTAV_DroitReelDEcrire}, racine.path(), {}},
      {"dossier absent", {V::eTAV_ExisteRepertoire, V::eTAV_DroitReelDEcrire}, absent, {C::eTEC_RepertoireNotExiste}},
      {"dossier créé", {V::eTAV_CreerRepertoire}, aCreer, {}},
      {"fichier présent", {V::eTAV_NomFichierComplet, V::eTAV_ExisteFichier}, fichier, {}},
      {"fichier absent", {V::eTAV_NomFichierComplet, V::eTAV_ExisteFichier}, racine.filePath(QStringLiteral("x.kal")),
       {C::eTEC_FichierNotExiste}},
      {"partage réseau", {V::eTAV_Local}, unc, {C::eTEC_RepertoireNotExiste, C::eTEC_NotLocal}},
      // Local only for a path other than UNC under the service manager.
      {"partage réseau en service", {V::eTAV_Local, V::eTAV_UNCOuLocalSiEnServiceWindows}, unc,
       {C::eTEC_RepertoireNotExiste}, true},
      {"local en service", {V::eTAV_UNCOuLocalSiEnServiceWindows}, racine.path(), {}, true},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    serveur.SetEnServiceSysteme(c.EnService);
    cptr = TypesExisteCptr{C::eTEC_ErreurLorsDuTraitement};
    service->ExisteRepertoireOuFichier(c.Verifier, c.Chemin, cptr);
    EXPECT_EQ(cptr, c.Attendu);
  }
  EXPECT_TRUE(QDir(aCreer).exists());
  if (geteuid() != 0) {
    // A folder where nothing can be written (root writes everywhere).
    ASSERT_TRUE(QFile::setPermissions(aCreer, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    service->ExisteRepertoireOuFichier({V::eTAV_DroitReelDEcrire}, aCreer, cptr);
    EXPECT_EQ(cptr, TypesExisteCptr{C::eTEC_PasDroitEcriture});
    QFile::setPermissions(aCreer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // The last modification time of that very file (a mask matches nothing).
  const TDateTime avant = Now();
  EXPECT_TRUE(service->DateHeureDerniereModifFichier(fichier, date));
  EXPECT_NEAR(double(date), double(avant), 60.0 / 86400);
  EXPECT_FALSE(service->DateHeureDerniereModifFichier(racine.filePath(QStringLiteral("*.kal")), date));
  EXPECT_EQ(double(date), 0.0);

  // A file outside the managed folders, or reached through a link out of
  // them, is refused and kept.
  QTemporaryDir dehors;
  ASSERT_TRUE(dehors.isValid());
  const QString etranger = dehors.filePath(QStringLiteral("Autre.kal"));
  {
    QFile f(etranger);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::link(dehors.path(), racine.filePath(QStringLiteral("lien"))));
  for (const QString& refuse : {etranger, racine.filePath(QStringLiteral("lien/Autre.kal")),
                                racine.filePath(QStringLiteral("../%1/Autre.kal").arg(QFileInfo(dehors.path()).fileName()))}) {
    SCOPED_TRACE(refuse.toStdString());
    EXPECT_EQ(MessageLeveSDT([&] { service->SupprimerFichier(refuse); }),
              QStringLiteral("Chemin hors des dossiers gérés par le serveur : ") + refuse);
  }
  EXPECT_TRUE(QFile::exists(etranger));
  // Nor is a folder made there, whichever way it is named.
  const QString horsRacines = QFileInfo(dehors.path()).fileName();
  struct TCasCreation {
    QString Dossier;
    TypesExisteAVerifier Verifier;
    QString Nom;
  };
  const TCasCreation creations[] = {
      {dehors.filePath(QStringLiteral("neuf")), {V::eTAV_CreerRepertoire}, dehors.filePath(QStringLiteral("neuf"))},
      {dehors.filePath(QStringLiteral("neuf")), {V::eTAV_CreerRepertoire, V::eTAV_NomFichierComplet},
       dehors.filePath(QStringLiteral("neuf/Base.kal"))},
      {dehors.filePath(QStringLiteral("lien")), {V::eTAV_CreerRepertoire},
       racine.filePath(QStringLiteral("lien/lien"))},
      {dehors.filePath(QStringLiteral("point")), {V::eTAV_CreerRepertoire},
       racine.filePath(QStringLiteral("../%1/point").arg(horsRacines))},
      {QStringLiteral("relatif"), {V::eTAV_CreerRepertoire}, QStringLiteral("relatif")},
  };
  for (const TCasCreation& c : creations) {
    SCOPED_TRACE(c.Nom.toStdString());
    EXPECT_EQ(MessageLeveSDT([&] { service->ExisteRepertoireOuFichier(c.Verifier, c.Nom, cptr); }),
              QStringLiteral("Chemin hors des dossiers gérés par le serveur : ") + c.Nom);
    EXPECT_FALSE(QFileInfo::exists(c.Dossier));
  }

  // A bare name or a folder's is refused, the file kept; its full name deletes it.
  for (const QString& refuse : {QStringLiteral("Base.kal"), QString(), racine.path() + QLatin1Char('/')}) {
    SCOPED_TRACE(refuse.toStdString());
    EXPECT_EQ(MessageLeveSDT([&] { service->SupprimerFichier(refuse); }),
              QStringLiteral("Action refusée par le serveur"));
  }
  EXPECT_TRUE(QFile::exists(fichier));
  EXPECT_EQ(MessageLeveSDT([&] { service->SupprimerFichier(fichier); }), QString());
  EXPECT_FALSE(QFile::exists(fichier));
  EXPECT_EQ(MessageLeveSDT([&] { service->SupprimerFichier(fichier); }), QString());
  EXPECT_FALSE(service->DateHeureDerniereModifFichier(fichier, date));
}

// The program's server keeps the exclusive-use state of its connections and
// admits each order on it, by what this side says of the order: described
// as subject to the mode and allowed to others (1 and 4), an order passes
// from another connection and is refused from the holder's.
TEST(ServeurDonneesTcp, ModeExclusifEtAdmissionDesOrdres) {
  test::DeclarerOrdresEssai();
  TDescriptionsOrdresReseau::DeclarerAutorisations(test::TRequeteEssai::Class(), 1 | 4);
  struct TOublier {
    ~TOublier() { TDescriptionsOrdresReseau::Oublier(test::TRequeteEssai::Class()); }
  } oublier;
  {
    TServeurDonneesTcp serveur(ReglagesBoucleLocale());
    serveur.Demarrer();
    Ptr<IConsultationEtatModeExclusif> application;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(application));
    TClientBrutServeurDonnees detenteur(serveur.Port());
    TClientBrutServeurDonnees autre(serveur.Port());
    for (TClientBrutServeurDonnees* client : {&detenteur, &autre}) {
      ASSERT_TRUE(client->Connecter());
      ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return client->Client.IdentConnexionDirecte() != 0; }));
      int32_t numero = 0;
      TypeClientIP ligne;
      ASSERT_TRUE(serveur.Serveur().TrouverClientConnecteDIdent(int32_t(client->Client.IdentConnexionDirecte()),
                                                                numero, ligne));
      ligne.Statut = TypeStatutConnexion::AutoriseModif;
      ligne.GenreClient = TypeGenreProcess::GP_Client;
      serveur.ObjetServeur().ModifierClientConnecte(numero, ligne, true);
    }
    Detenu<TDemanderModeExclusif> demande =
        NouveauDetenu<TDemanderModeExclusif>(nullptr, TypeActionExclusive::AE_ChangementManuelMode);
    ASSERT_TRUE(detenteur.Envoyer(QStringLiteral("TDemanderModeExclusif"), EcrireOrdreRequete(demande.get())));
    ASSERT_EQ(detenteur.Noms.back(), QStringLiteral("TDemanderModeExclusif"));
    LireOrdreReponse(detenteur.Reponses.back(), nullptr, demande.get());
    EXPECT_TRUE(demande->FAccepte);
    EXPECT_TRUE(application->ExclusifOn());
    Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(false);
    const QByteArray octets = EcrireOrdreRequete(requete.get());
    ASSERT_TRUE(autre.Envoyer(QStringLiteral("TRequeteEssai"), octets));
    EXPECT_EQ(autre.Noms.back(), QStringLiteral("TRequeteEssai"));
    ASSERT_TRUE(detenteur.Envoyer(QStringLiteral("TRequeteEssai"), octets));
    EXPECT_EQ(detenteur.DerniereException(), QStringLiteral(" Réponse forcée sur requete non autorisée"));
  }
  // The registrations go with the server.
  Ptr<IConsultationDetailleeModeExclusif> etat;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat));
}

// How the exclusive use ends, seen through the listening socket: a release
// with validated changes locks the other connection, not the holder, and no
// one may take the mode while the lock is on; a release without locks the
// holder alone; a holder whose socket closes takes the mode away with it,
// and nobody is locked.
TEST(ServeurDonneesTcp, FinDuModeExclusifParLaBoucleLocale) {
  enum class TypeFin { Validee, Abandonnee, Deconnexion };
  const struct {
    TypeFin Fin;
    bool Verrou;          // the server-wide lock afterwards
    bool DetenteurVerrouille;
    bool AutreVerrouille;
  } cas[] = {
      {TypeFin::Validee, true, false, true},
      {TypeFin::Abandonnee, true, true, false},
      {TypeFin::Deconnexion, false, false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "fin " << int(c.Fin));
    TServeurDonneesTcp serveur(ReglagesBoucleLocale());
    serveur.Demarrer();
    Ptr<IConsultationDetailleeModeExclusif> etat;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat));
    TClientBrutServeurDonnees detenteur(serveur.Port());
    TClientBrutServeurDonnees autre(serveur.Port());
    for (TClientBrutServeurDonnees* client : {&detenteur, &autre}) {
      ASSERT_TRUE(client->Connecter());
      ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return client->Client.IdentConnexionDirecte() != 0; }));
      int32_t numero = 0;
      TypeClientIP ligne;
      ASSERT_TRUE(serveur.Serveur().TrouverClientConnecteDIdent(int32_t(client->Client.IdentConnexionDirecte()),
                                                                numero, ligne));
      ligne.Statut = TypeStatutConnexion::AutoriseModif;
      ligne.GenreClient = TypeGenreProcess::GP_Client;
      // Both work on the published base (what the stream of the base records).
      ligne.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BasePubliee;
      serveur.ObjetServeur().ModifierClientConnecte(numero, ligne, true);
    }
    const int32_t identDetenteur = int32_t(detenteur.Client.IdentConnexionDirecte());
    const int32_t identAutre = int32_t(autre.Client.IdentConnexionDirecte());
    const auto demander = [](TClientBrutServeurDonnees& AClient) {
      Detenu<TDemanderModeExclusif> demande =
          NouveauDetenu<TDemanderModeExclusif>(nullptr, TypeActionExclusive::AE_ChangementManuelMode);
      EXPECT_TRUE(AClient.Envoyer(QStringLiteral("TDemanderModeExclusif"), EcrireOrdreRequete(demande.get())));
      LireOrdreReponse(AClient.Reponses.back(), nullptr, demande.get());
      return demande->FAccepte;
    };
    ASSERT_TRUE(demander(detenteur));
    ASSERT_TRUE(etat->GetModeExclusifConnexion(identDetenteur));
    const TDateTime avant = Now();
    if (c.Fin == TypeFin::Deconnexion) {
      detenteur.Client.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
      ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return !etat->GetModeExclusif(); }));
    } else {
      Detenu<TLibererModeExclusif> liberation = NouveauDetenu<TLibererModeExclusif>(
          nullptr, c.Fin == TypeFin::Validee, TypeActionExclusive::AE_ChangementManuelMode);
      ASSERT_TRUE(detenteur.Envoyer(QStringLiteral("TLibererModeExclusif"), EcrireOrdreRequete(liberation.get())));
      LireOrdreReponse(detenteur.Reponses.back(), nullptr, liberation.get());
      EXPECT_TRUE(liberation->FAccepte);
    }
    EXPECT_FALSE(etat->GetModeExclusif());
    EXPECT_EQ(etat->GetVerrouModeExclusif(), c.Verrou);
    EXPECT_EQ(etat->GetVerrouConnexion(identDetenteur), c.DetenteurVerrouille);
    EXPECT_EQ(etat->GetVerrouConnexion(identAutre), c.AutreVerrouille);
    TypeTableauInfosAnciensVerrous anciens;
    etat->GetAnciensVerrous(anciens, Now() + 1.0 / 86400);
    std::vector<int32_t> verrouilles;
    for (const auto& a : anciens) {
      verrouilles.push_back(a.IdentConnexion);
      EXPECT_GE(a.DateMiseVerrou, avant);
    }
    std::vector<int32_t> attendus;
    if (c.DetenteurVerrouille) attendus.push_back(identDetenteur);
    if (c.AutreVerrouille) attendus.push_back(identAutre);
    EXPECT_EQ(verrouilles, attendus);
    // While the lock is on nobody takes the mode; without it the other may.
    EXPECT_EQ(demander(autre), !c.Verrou);
    EXPECT_EQ(etat->GetModeExclusif(), !c.Verrou);
  }
}

// The program serves the stream transfers with the managers of a base's
// streams: a logged client asking for a file outside the backup and archive
// folders is refused; the registrations (and the previous years' bases) go
// with the server.
TEST(ServeurDonneesTcp, TransfertsDeFluxDeLaBase) {
  {
    TServeurDonneesTcp serveur(ReglagesBoucleLocale());
    serveur.Demarrer();
    TClientBrutServeurDonnees client(serveur.Port());
    ASSERT_TRUE(client.Connecter());
    ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return client.Client.IdentConnexionDirecte() != 0; }));
    int32_t numero = 0;
    TypeClientIP ligne;
    ASSERT_TRUE(serveur.Serveur().TrouverClientConnecteDIdent(int32_t(client.Client.IdentConnexionDirecte()), numero,
                                                              ligne));
    ligne.Statut = TypeStatutConnexion::AutoriseModif;
    serveur.ObjetServeur().ModifierClientConnecte(numero, ligne, true);
    Ptr<TInfosProductionFluxBaseArchivee> infos = Nouveau<TInfosProductionFluxBaseArchivee>(true);
    infos->FChemin = QStringLiteral("/etc/passwd");
    Detenu<TCommandeDemanderInfosFlux> demande = NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, infos.get());
    ASSERT_TRUE(client.Envoyer(QStringLiteral("TCommandeDemanderInfosFlux"), EcrireOrdreRequete(demande.get())));
    EXPECT_EQ(client.DerniereException(), QStringLiteral("Chemin de base archivée refusé : /etc/passwd"));
    Ptr<IGestionBasesAnneesPrecedentes> annees;
    EXPECT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(annees));
  }
  Ptr<IGestionnaireTransfertFluxServeur> transferts;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(transferts));
  Ptr<IGestionBasesAnneesPrecedentes> annees;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(annees));
}

TEST(ServeurDonneesTcp, AdresseEtrangereEcouteSurToutesLesAdresses) {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("192.0.2.77");  // documentation range: no machine has it
  TServeurDonneesTcp serveur(reglages);
  EXPECT_TRUE(serveur.Serveur().AdresseLocal().isEmpty());
}


// A raw client of the listening socket from a loopback address of its own
// (the black-list counts per address), on a plain blocking descriptor: it
// can run in a thread of its own or be polled from the main loop.
class TClientTramesBrut {
 public:
  // AAdresse: the source address, host order; ATamponReception: the
  // kernel's receive buffer (0 keeps the system's).
  TClientTramesBrut(uint16_t APort, uint32_t AAdresse, int ATamponReception = 0)
      : FSocket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), FBuffer(TBufferDynamique::Create()) {
    if (ATamponReception > 0) ::setsockopt(FSocket, SOL_SOCKET, SO_RCVBUF, &ATamponReception, sizeof ATamponReception);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(AAdresse);
    sockaddr_in cible{};
    cible.sin_family = AF_INET;
    cible.sin_port = htons(APort);
    cible.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    FConnecte = ::bind(FSocket, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                ::connect(FSocket, reinterpret_cast<sockaddr*>(&cible), sizeof cible) == 0;
  }
  ~TClientTramesBrut() {
    ::close(FSocket);
    FBuffer->ReleaseRef();
  }
  TClientTramesBrut(const TClientTramesBrut&) = delete;
  TClientTramesBrut& operator=(const TClientTramesBrut&) = delete;

  bool Connecte() const { return FConnecte; }
  // Every byte, or false (the server closed).
  bool Envoyer(const QByteArray& AOctets) {
    for (qsizetype envoye = 0; envoye < AOctets.size();) {
      const ssize_t n = ::send(FSocket, AOctets.constData() + envoye, size_t(AOctets.size() - envoye), MSG_NOSIGNAL);
      if (n <= 0) return false;
      envoye += n;
    }
    return true;
  }
  // The next message within ADelaiMs (0: only what has come); false on
  // timeout or when the server closed (Ferme() tells which).
  bool Recevoir(test::TOrdreLu& AOrdre, int ADelaiMs) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
    for (;;) {
      const TypeTrameDecodee trame = FDecodeur.Decoder(*FBuffer, TypeFormatFluxDonnees{});
      if (trame.Issue == TypeIssueDecodage::ID_Message || trame.Issue == TypeIssueDecodage::ID_Battement) {
        AOrdre = {trame.OrdreID, trame.InfosEchange, trame.Parametres};
        return true;
      }
      if (FFerme) return false;
      const auto reste =
          std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
      pollfd attente{FSocket, POLLIN, 0};
      if (::poll(&attente, 1, int(std::max<int64_t>(reste, 0))) <= 0) return false;
      char octets[65536];
      const ssize_t n = ::recv(FSocket, octets, sizeof octets, 0);
      if (n <= 0) {
        FFerme = true;
        continue;
      }
      FBuffer->Put(octets, n);
    }
  }
  // The idents the server sends first: false when it closed instead.
  bool Accueilli(int ADelaiMs) {
    test::TOrdreLu ordre;
    if (!Recevoir(ordre, ADelaiMs) || ordre.OrdreID != CM_ENVOYER_IDENT_CONNEXION) return false;
    TypeParamEnvoyerIdentConnexion idents;
    if (ordre.Parametres.size() != sizeof idents) return false;
    std::memcpy(&idents, ordre.Parametres.constData(), sizeof idents);
    FIdent = idents.IdentFinal;
    return true;
  }
  bool Ferme() const { return FFerme; }
  int32_t Ident() const { return FIdent; }
  int Descripteur() const { return FSocket; }

 private:
  int FSocket;
  bool FConnecte = false;
  bool FFerme = false;
  int32_t FIdent = 0;
  TBufferDynamique* FBuffer;
  TDecodeurTrames FDecodeur;
};

// A loopback address of its own for each client of a test.
constexpr uint32_t AdresseBoucleLocale(uint32_t AReseau, uint32_t AHote) { return (127u << 24) | (AReseau << 8) | AHote; }

// Waits in the main loop until the client has its idents (or the server closed it).
bool AccueilliPendantBoucle(TClientTramesBrut& AClient, bool& AAccueilli) {
  AAccueilli = false;
  bool fini = false;
  return AttendreServeurDonneesTcp([&] {
    test::TOrdreLu ordre;
    if (!fini && AClient.Recevoir(ordre, 0)) {
      AAccueilli = ordre.OrdreID == CM_ENVOYER_IDENT_CONNEXION;
      fini = true;
    }
    return fini || AClient.Ferme();
  });
}

// The test clock while it lives.
struct THorlogeEnVigueur {
  THorlogeEnVigueur() { DefinirHorloge(&Horloge); }
  ~THorlogeEnVigueur() { DefinirHorloge(nullptr); }
  test::THorlogeTest Horloge;
};

TEST(ServeurDonneesTcp, AdresseRefuseeApresSesPointsPuisAdmiseApresLeDelai) {
  THorlogeEnVigueur enVigueur;
  test::THorlogeTest& horloge = enVigueur.Horloge;
  {
    // The settings' default level: a connection that never logs in costs 20
    // points, 300 black-list an address for 59 seconds.
    TServeurDonneesTcp serveur(ReglagesBoucleLocale());
    serveur.Demarrer();
    const uint32_t insistante = AdresseBoucleLocale(3, 1);
    std::vector<std::unique_ptr<TClientTramesBrut>> clients;
    for (int i = 0; i < 15; ++i) {
      clients.push_back(std::make_unique<TClientTramesBrut>(serveur.Port(), insistante));
      bool accueilli = false;
      ASSERT_TRUE(clients.back()->Connecte());
      ASSERT_TRUE(AccueilliPendantBoucle(*clients.back(), accueilli));
      EXPECT_TRUE(accueilli) << "connexion " << i + 1;
    }
    // A connection of the address already in is ended at its next frame,
    // told why and until when.
    {
      TClientTramesBrut& ouverte = *clients.front();
      ASSERT_TRUE(ouverte.Envoyer(test::TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, QByteArray(403, '\0'), ouverte.Ident())));
      TypeParamDeconnexion deconnexion;
      bool recue = false;
      EXPECT_TRUE(AttendreServeurDonneesTcp([&] {
        test::TOrdreLu ordre;
        while (ouverte.Recevoir(ordre, 0))
          if (ordre.OrdreID == CM_DECONNEXION && ordre.Parametres.size() == sizeof deconnexion) {
            std::memcpy(&deconnexion, ordre.Parametres.constData(), sizeof deconnexion);
            recue = true;
          }
        return recue && ouverte.Ferme();
      }));
      EXPECT_EQ(deconnexion.Cause, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
      EXPECT_GT(deconnexion.FinBlacklistage, Now());
    }
    const struct {
      const char* Cas;
      uint32_t Adresse;
      int Secondes;  // the clock moved first
      bool Admise;
    } cas[] = {
        {"the address, its points reached", insistante, 0, false},
        {"another address", AdresseBoucleLocale(3, 2), 0, true},
        {"the address, 50 s later", insistante, 50, false},
        {"the address, past the delay", insistante, 10, true},
    };
    for (const auto& c : cas) {
      SCOPED_TRACE(c.Cas);
      horloge.FMaintenant = horloge.FMaintenant.addSecs(c.Secondes);
      TClientTramesBrut client(serveur.Port(), c.Adresse);
      bool accueilli = false;
      ASSERT_TRUE(AccueilliPendantBoucle(client, accueilli));
      EXPECT_EQ(accueilli, c.Admise);
    }
    // A frame of a version nobody speaks costs an address 500 points at once:
    // its next connection is refused.
    const uint32_t fautive = AdresseBoucleLocale(3, 3);
    {
      TClientTramesBrut client(serveur.Port(), fautive);
      bool accueilli = false;
      ASSERT_TRUE(AccueilliPendantBoucle(client, accueilli));
      ASSERT_TRUE(accueilli);
      QByteArray trame = test::TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, QByteArray(403, '\0'), client.Ident());
      trame[0] = char(0x7F);
      ASSERT_TRUE(client.Envoyer(trame));
      TClassBlackListageClientServeur* liste = serveur.ObjetServeur().BlackList();
      EXPECT_TRUE(AttendreServeurDonneesTcp([&] {
        TDateTime delai = 0;
        return !liste->AutoriserEvenement(QStringLiteral("127.0.3.3"), QString(), delai);
      }));
    }
    TClientTramesBrut refusee(serveur.Port(), fautive);
    bool accueilli = true;
    ASSERT_TRUE(AccueilliPendantBoucle(refusee, accueilli));
    EXPECT_FALSE(accueilli);
  }
}

// The heap the process holds, in bytes: the allocator's bytes in use (under
// the address sanitizer, its own count: freed blocks wait in its quarantine,
// which the resident size would count).
int64_t MemoireTenue() {
#if defined(KS_SOUS_ASAN)
  return int64_t(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 infos = ::mallinfo2();
  return int64_t(infos.uordblks + infos.hblkhd);
#endif
}

// The round trips' p99 the test asks for: 50 ms. The sanitizer's build runs
// the server several times slower, and on a machine busy with other builds
// its p99 reaches 250 ms without any fault; a loop held by the reader that
// never reads or by the flood shows as whole seconds, so 1 s still tells.
#if defined(KS_SOUS_ASAN)
constexpr double cP99MaxMs = 1000.0;
#else
constexpr double cP99MaxMs = 50.0;
#endif

// The frame of a network order a client sends before any login, addressed
// to AInfos (the order itself: "answer expected", then some bytes).
QByteArray TrameOrdreAvantLogin(const TypeInfosEchange& AInfos) {
  const QByteArray ordre = QByteArray(1, '\1') + QByteArray(40, 'o');
  // The pieces go last to first.
  std::vector<QByteArray> pieces{
      ordre, EnteteEnvoyerOrdreReseau(AInfos, QStringLiteral("TOrdreQuelconque"), 0, 1, uint32_t(ordre.size()))};
  TEncodeurTrames encodeur;
  return encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, AInfos, pieces);
}

// 200 clients doing round trips while one client never reads its answers and
// another floods orders before its login, half of them addressed to every
// connection: the others keep their round trips short, each order addressed
// to the flood's sender is answered to it alone, those addressed to everyone
// get nothing at all, the reader that never reads is closed at the cap, and
// the memory comes back.
TEST(ServeurDonneesTcp, ChargeAvecLecteurAbsentEtInondationAvantLogin) {
  TReglagesEcouteTcp reglages = ReglagesBoucleLocale();
  reglages.TailleMaxEmissionEnAttente = int64_t(2) << 20;
  TServeurDonneesTcp serveur(reglages);
  serveur.Demarrer();
  const uint16_t port = serveur.Port();
  constexpr int cFils = 8, cClientsParFil = 25, cTours = 20, cInondation = 2000;
  std::atomic<int> prets{0}, finis{0};
  std::atomic<bool> partez{false}, mauvaisFinis{false};
  std::vector<std::vector<double>> durees(cFils);
  std::vector<int> etrangers(cFils, 0), echecs(cFils, 0);
  std::vector<std::thread> fils;
  const QByteArray demande(403, '\0');
  for (int f = 0; f < cFils; ++f)
    fils.emplace_back([&, f] {
      std::vector<std::unique_ptr<TClientTramesBrut>> clients;
      for (int c = 0; c < cClientsParFil; ++c) {
        auto client = std::make_unique<TClientTramesBrut>(port, AdresseBoucleLocale(1, uint32_t(f * cClientsParFil + c + 1)));
        if (!client->Connecte() || !client->Accueilli(20000)) ++echecs[f];
        clients.push_back(std::move(client));
      }
      ++prets;
      while (!partez) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      for (int tour = 0; tour < cTours; ++tour)
        for (auto& client : clients) {
          const auto debut = std::chrono::steady_clock::now();
          if (!client->Envoyer(test::TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, demande, client->Ident()))) {
            ++echecs[f];
            continue;
          }
          test::TOrdreLu ordre;
          // Anything but its answer is another's.
          while (client->Recevoir(ordre, 20000) && ordre.OrdreID != CM_REPONDRE_TRAITEMENT_LONG) ++etrangers[f];
          if (ordre.OrdreID != CM_REPONDRE_TRAITEMENT_LONG) ++echecs[f];
          durees[f].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
        }
      // What came after the bad clients are gone.
      while (!mauvaisFinis) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      for (auto& client : clients) {
        test::TOrdreLu ordre;
        while (client->Recevoir(ordre, 0)) ++etrangers[f];
      }
      ++finis;
    });
  // The server runs on this thread, so no wait here may stop serving it: a
  // thread is joined only once it says it is done, the server served until
  // then (on a loaded machine the clients can outlast a bound, and a join
  // then would stop the very server they wait for).
  const auto servirJusqua = [](const std::function<bool()>& ACondition) {
    while (!ACondition()) AttendreServeurDonneesTcp(ACondition, 1000);
  };
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] { return prets == cFils; }));
  servirJusqua([&] { return prets == cFils; });
  const int64_t memoireAvant = MemoireTenue();
  // The reader that never reads (a small receive window) and the flood.
  std::atomic<bool> lecteurAbsentFerme{false};
  std::atomic<int> reponsesInondation{0}, etrangersInondation{0}, mauvaisTermines{0};
  const auto compte = [&](auto ACorps) {
    return [&, ACorps] {
      ACorps();
      ++mauvaisTermines;
    };
  };
  std::thread lecteurAbsent(compte([&] {
    TClientTramesBrut client(port, AdresseBoucleLocale(2, 1), 4096);
    if (!client.Accueilli(20000)) return;
    const QByteArray trame = TrameOrdreAvantLogin(TCommunicationTcpServeur::AuClient(client.Ident()));
    QByteArray lot;
    for (int i = 0; i < 64; ++i) lot += trame;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < fin)
      if (!client.Envoyer(lot)) {
        lecteurAbsentFerme = true;
        return;
      }
  }));
  std::thread inondation(compte([&] {
    TClientTramesBrut client(port, AdresseBoucleLocale(2, 2));
    if (!client.Accueilli(20000)) return;
    const QByteArray trame = TrameOrdreAvantLogin(TCommunicationTcpServeur::AuClient(client.Ident())) +
                             TrameOrdreAvantLogin(TCommunicationTcpServeur::ATousLesClientsConnectes());
    for (int envoye = 0; envoye < cInondation; envoye += 100) {
      QByteArray lot;
      for (int i = 0; i < 100; ++i) lot += trame;
      if (!client.Envoyer(lot)) return;
      for (int i = 0; i < 100; ++i) {
        test::TOrdreLu ordre;
        if (!client.Recevoir(ordre, 20000)) return;
        if (ordre.OrdreID == CM_REPONDRE_OrdreReseau)
          ++reponsesInondation;
        else
          ++etrangersInondation;
      }
    }
    // Nothing more: the orders addressed to everyone are not answered.
    test::TOrdreLu ordre;
    if (client.Recevoir(ordre, 200)) ++etrangersInondation;
  }));
  partez = true;
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] { return mauvaisTermines == 2; }, 90000));
  servirJusqua([&] { return mauvaisTermines == 2; });
  inondation.join();
  lecteurAbsent.join();
  // The bad clients gone (the reader that never reads closed by the server,
  // the flood's socket closed by its end): their rows and buffers go.
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] { return serveur.Serveur().TableClientConnecte()->Count() == 200; }));
  mauvaisFinis = true;
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] { return finis == cFils; }, 90000));
  servirJusqua([&] { return finis == cFils; });
  for (std::thread& t : fils) t.join();
  const int64_t memoireApres = MemoireTenue();

  EXPECT_TRUE(lecteurAbsentFerme) << "the reader that never reads was not closed";
  EXPECT_EQ(reponsesInondation, cInondation) << "each flooded order addressed to its sender is answered to it";
  EXPECT_EQ(etrangersInondation, 0);
  std::vector<double> toutes;
  for (int f = 0; f < cFils; ++f) {
    EXPECT_EQ(echecs[f], 0) << "fil " << f;
    EXPECT_EQ(etrangers[f], 0) << "fil " << f << ": messages meant for another";
    toutes.insert(toutes.end(), durees[f].begin(), durees[f].end());
  }
  ASSERT_EQ(toutes.size(), size_t(cFils * cClientsParFil * cTours));
  std::sort(toutes.begin(), toutes.end());
  const double p99 = toutes[toutes.size() * 99 / 100];
  RecordProperty("p99_ms", std::to_string(p99));
  RecordProperty("heap_before", std::to_string(memoireAvant));
  RecordProperty("heap_after", std::to_string(memoireApres));
  EXPECT_LT(p99, cP99MaxMs) << "p99 of the round trips, ms";
  EXPECT_LE(memoireApres, memoireAvant + memoireAvant / 5)
      << "heap before " << memoireAvant << ", after " << memoireApres;
}

}  // namespace
}  // namespace ks
