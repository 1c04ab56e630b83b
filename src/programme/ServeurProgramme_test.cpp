// The program's start and end as main runs them: the listening, then the
// scheduled work (the scheduled-task service polled by the main loop, the
// purge agent of backup folders); the stop ends both, waiting for a purge
// that runs, and a listening that cannot start starts nothing more; the
// displayed base is published through the listening, whose activations that
// are not forced pass the data-server module's checks.
#include "programme/ServeurProgramme.h"
#include "programme/GestionFichierBaseDistante.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/Minuteries.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/ServicesApplication.h"
#include "core/diagnostics/JournalPeriodique.h"
#include "core/invocation/InvocateurService.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "core/system/Fichiers.h"
#include "database/base/TransactionBase.h"
#include "database/base/BaseXi.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/stockage/ServicesStockage.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/testing/ServiceKS_AdministreUtilisateur_Refus.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "database/services/GestionProxies.h"
#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"
#include "model/serveur/EtatApplication.h"
#include "model/serveur/MessagesAEnvoyer.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "programme/BaseUtilisateursProgramme.h"
#include "model/testing/ArchivesEssai.h"
#include "model/serveur/TachePlanifiee.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/clientserveur/MessagerieInterne.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/clientserveur/TraceEvenementsTcp.h"
#include "core/application/GestionnaireRepertoires.h"
#include "network/communication/ClientsIP.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/flux/FichiersExternes.h"
#include "network/flux/FluxBase.h"
#include "network/testing/FichiersExternesRecusEssai.h"
#include "network/login/TraceurEvenementsTcp.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "programme/AdminServeurGestionArchivageSauvegarde.h"
#include "model/serveur/ModeleSauvegardeArchivage.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/InfosBasePubliee.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServiceBasePubliee.h"
#include "programme/TachesProgramme.h"
#include "programme/testing/CadreTachesEssai.h"
#include "services/taches/TacheCompactage.h"
#include "services/taches/TachesAutoKS.h"
#include "services/taches/TachesCloture.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {
namespace serveurprogramme_test {

TReglagesEcouteTcp ReglagesSP(const QString& APort = QStringLiteral("0")) {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = APort;
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

// A planning client of the program's listening, its connection counted as
// logged in with a status that may modify and asking for the published base;
// its party reaches the server's list.
struct TClientModifSP {
  Ptr<test::TQsClientEssai> Client = Nouveau<test::TQsClientEssai>();
  Ptr<IInterlocuteur> Partie;
  bool Connecter(TServeurProgramme& AServeur) {
    if (!Client->Connecter(AServeur.Ecoute().Port())) return false;
    Partie = Client->PartieServeur();
    TQsServeurDonnees& objet = AServeur.Ecoute().ObjetServeur();
    int32_t rang = 0;
    TypeClientIP ligne;
    if (!objet.ServeurTcp()->TrouverClientConnecteDIdent(Client->Ident(), rang, ligne)) return false;
    ligne.Statut = TypeStatutConnexion::AutoriseModif;
    ligne.GenreClient = TypeGenreProcess::GP_Client;
    ligne.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BasePubliee;
    objet.ModifierClientConnecte(rang, ligne, true);
    return true;
  }
};

// A task polled by the scheduled-task service, counting its runs.
class TTacheSondeSP : public TCustomTachePlanifiee {
  KS_CLASSE(TTacheSondeSP, TCustomTachePlanifiee)
 public:
  TTacheSondeSP() : TCustomTachePlanifiee(true) {}
  void Executer() override { ++Executions; }
  int Executions = 0;
};

class ServeurProgramme : public ::testing::Test {
 protected:
  ~ServeurProgramme() override { TSingletonTachesPlanifiees::Finaliser(); }
};

TEST_F(ServeurProgramme, LeDemarrageLanceLesTachesEtLaPurgeLArretLesTermine) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  // Thirty backups of this base, and another base's: the purge keeps the
  // newest 24 of this base and never touches the other's.
  for (int i = 1; i <= 30; ++i) {
    QFile f(dossier.path() + QStringLiteral("/Planning%1.sauv").arg(i, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sauvegarde");
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(i), QFileDevice::FileModificationTime));
  }
  QFile autre(dossier.path() + QStringLiteral("/Autre01.sauv"));
  ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
  autre.close();

  TServeurProgramme serveur(ReglagesSP());
  EXPECT_FALSE(serveur.Taches().ServiceTaches()) << "nothing started before the start";
  serveur.Demarrer();
  EXPECT_NE(serveur.Ecoute().Port(), 0);
  const Ptr<IServiceQuarn> service = TSingletonTachesPlanifiees::Class().GetService(false);
  ASSERT_TRUE(service);
  EXPECT_EQ(service.get(), serveur.Taches().ServiceTaches());
  EXPECT_TRUE(service->GetServiceActif());

  // A polled task due an hour ago runs at the main loop's next pass, once.
  Detenu<TTacheSondeSP> tache = NouveauDetenu<TTacheSondeSP>();
  tache->SetDateDebut(Now() - 1.0 / 24);
  tache->SetActif(true);
  TBouclePrincipale::InvoquerServicesBoucle();
  TBouclePrincipale::InvoquerServicesBoucle();
  EXPECT_EQ(tache->Executions, 1);

  TAgentPurgeRepertoireSauvegarde* agent = serveur.Taches().AgentPurge();
  ASSERT_TRUE(agent);
  agent->SetRepertoirePurge(dossier.path());
  agent->SetNomSauvegarde(QStringLiteral("Planning"));
  ASSERT_TRUE(agent->LancerPurge());

  // The stop waits for the purge (stopped early or finished) and takes the
  // service out of the main loop.
  serveur.Arreter();
  EXPECT_FALSE(serveur.Taches().AgentPurge());
  EXPECT_FALSE(serveur.Taches().ServiceTaches());
  EXPECT_FALSE(TSingletonTachesPlanifiees::Class().GetService(false));
  tache->SetExecutionImmediate(true);
  tache->SetDateDebut(Now() - 1.0 / 24);
  TBouclePrincipale::InvoquerServicesBoucle();
  EXPECT_EQ(tache->Executions, 1) << "no task is polled once the program's work stopped";
  for (int i = 7; i <= 30; ++i)
    EXPECT_TRUE(QFile::exists(dossier.path() + QStringLiteral("/Planning%1.sauv").arg(i, 2, 10, QLatin1Char('0'))))
        << i;
  EXPECT_TRUE(autre.exists());
  tache.reset();
}

TEST_F(ServeurProgramme, UneEcouteImpossibleNeDemarreRienDePlus) {
  TServeurProgramme serveur(ReglagesSP(QStringLiteral("pas-un-port")));
  EXPECT_THROW(serveur.Demarrer(), Exception);
  EXPECT_FALSE(serveur.Taches().ServiceTaches());
  EXPECT_FALSE(serveur.Taches().AgentPurge());
  EXPECT_FALSE(TSingletonTachesPlanifiees::Class().GetService(false));
}

TEST_F(ServeurProgramme, LaBaseAfficheeEstPublieeParLEcoute) {
  TServeurProgramme serveur(ReglagesSP());
  Ptr<IListeNetBases> liste;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste));
  EXPECT_EQ(liste.get(), static_cast<IListeNetBases*>(&serveur.Bases()));
  TNetBase* base = serveur.Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(base, nullptr);
  Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
  Ptr<IInterlocuteur> diffusion;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs));
  ASSERT_TRUE(interlocuteurs->Interlocuteur(1, diffusion));
  EXPECT_EQ(diffusion->GetContexteSerialisation().get(), static_cast<IInterface*>(base->ContexteSerialisation()));
  // Without a controller link, only the program's own (forced) start listens.
  TypeContexteActivation contexte;
  EXPECT_THROW(serveur.Ecoute().ObjetServeur().Activer(contexte, false),
               EErreurMiseEnServiceServeurDeconnecteDuControleur);
  serveur.Demarrer();
  EXPECT_NE(serveur.Ecoute().Port(), 0);
  serveur.Arreter();
}

using THorlogeSP = test::THorlogeTachesEssai;
using TCadreTachesSP = test::TCadreTachesEssai;

// The automatic tasks of the base the program opens: made with the base at
// rank 0 (none for an auxiliary base), programmed when the base has been
// read, active only while the listening serves, run by their own timers
// (a backup into the base's own "Sauvegardes"), and stopped with the base,
// also while the program still serves.
TEST_F(ServeurProgramme, LesTachesAutomatiquesSuiventLaBaseOuverteEtLEcoute) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  TCadreTachesSP cadre(QDateTime(QDate(2024, 3, 14), QTime(8, 30)));
  test::TFabriqueMinuteriesTest& minuteries = cadre.minuteries;
  essai::TJournauxArchiveEssai* journaux = cadre.journaux.get();
  const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
  const QString sauvegardes = dossier.filePath(QStringLiteral("Sauvegardes"));

  TServeurProgramme serveur(ReglagesSP());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(netBase, nullptr);
  TBaseXi* base = serveur.Bases().GetBaseXi(0);
  TTachesAutoKS* taches = TTachesAutoKS::De(*base);
  ASSERT_NE(taches, nullptr);
  EXPECT_EQ(taches->NetBase(), netBase);
  EXPECT_FALSE(taches->TacheSauvegarde()->GetActif()) << "nothing runs before the base is read";
  EXPECT_FALSE(taches->TacheCloturePeriodes()->GetActif());

  // The base made and read (its settings the defaults: a backup every hour
  // into the base's "Sauvegardes", an archive a day): scheduled, the
  // folders made, but inactive while nothing serves; the grading periods'
  // closing is programmed at once.
  netBase->CreerBase(fichier, {}, {}, nullptr);
  EXPECT_TRUE(QFileInfo(sauvegardes).isDir());
  EXPECT_TRUE(QFileInfo(dossier.filePath(QStringLiteral("Archives"))).isDir());
  EXPECT_FALSE(taches->TacheSauvegarde()->GetActif());
  EXPECT_FALSE(taches->TacheArchivage()->GetActif());
  EXPECT_FALSE(taches->TacheCompactage()->GetActif());
  EXPECT_TRUE(taches->TacheCloturePeriodes()->GetActif());

  // Serving: the tasks follow the listening's activation.
  serveur.Demarrer();
  EXPECT_TRUE(taches->TacheSauvegarde()->GetActif());
  EXPECT_TRUE(taches->TacheArchivage()->GetActif());
  EXPECT_TRUE(taches->TacheCompactage()->GetActif());
  // A user's settings in the base's companion folder: the backup carries
  // them into the companion folder of its own name.
  const QString reglages = QStringLiteral("UTILISATEURS/00_00000001_01.util");
  ASSERT_TRUE(QDir().mkpath(dossier.filePath(QStringLiteral("Lycee/UTILISATEURS"))));
  {
    QFile f(dossier.filePath(QStringLiteral("Lycee/") + reglages));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("reglages");
  }
  // 09:00 and its margin: the first backup of the ring, a base that reads
  // back (as an auxiliary copy, which has no task of its own).
  minuteries.Avancer(31 * 60000 + 1000);
  // The copy is written on its job thread; its outcome comes at an idle
  // pass of the program's loop.
  TSauvegardeBaseCP* ecrivain = taches->SauvegardeBase();
  ASSERT_NE(ecrivain, nullptr);
  for (int i = 0; i < 5000 && ecrivain->EcritureEnCours(); ++i) {
    bool termine = true;
    TBouclePrincipale::InvoquerServicesIdle(termine);
    if (ecrivain->EcritureEnCours()) QThread::msleep(1);
  }
  ASSERT_FALSE(ecrivain->EcritureEnCours());
  const QString premiere = sauvegardes + QStringLiteral("/Lycee01.sauv");
  ASSERT_TRUE(QFile::exists(premiere));
  {
    QFile f(sauvegardes + QStringLiteral("/Lycee01/") + reglages);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the users' settings go with the backup";
    EXPECT_EQ(f.readAll(), QByteArray("reglages"));
  }
  {
    // Read under a base file's name, as a restored backup is.
    const QString restauree = dossier.filePath(QStringLiteral("Restauree.kal"));
    ASSERT_TRUE(QFile::copy(premiere, restauree));
    TNetBase* copie = serveur.Bases().CreerNetBase(2, nullptr);
    ASSERT_NE(copie, nullptr);
    Ptr<IResultat> erreur;
    copie->LireBaseDepuisFichiers(restauree, {}, erreur, nullptr, nullptr, nullptr);
    EXPECT_TRUE(copie->EstChargee());
    EXPECT_EQ(TTachesAutoKS::De(*serveur.Bases().GetBaseXi(2)), nullptr) << "an auxiliary copy has no task";
    serveur.Bases().SupprimerNetBase(2);
  }
  EXPECT_TRUE(journaux->Evenements.contains(QStringLiteral("Sauvegarde | Informations | Succès sauvegarde | ") +
                                            premiere))
      << journaux->Evenements.join(u'\n').toStdString();

  // The listening stopped: nothing is active any more; started again: active.
  serveur.Ecoute().Arreter();
  EXPECT_FALSE(taches->TacheSauvegarde()->GetActif());
  EXPECT_FALSE(taches->TacheArchivage()->GetActif());
  EXPECT_FALSE(taches->TacheCompactage()->GetActif());
  serveur.Ecoute().Demarrer();
  EXPECT_TRUE(taches->TacheSauvegarde()->GetActif());

  // The base closed while the program serves, a backup being written (10:00):
  // the copy is finished whole, nothing is stored in the base that goes, its
  // tasks go with it and no timer of theirs runs any more.
  minuteries.Avancer(3600000);
  ASSERT_TRUE(ecrivain->EcritureEnCours());
  serveur.Bases().SupprimerNetBase(0);
  const QString deuxieme = sauvegardes + QStringLiteral("/Lycee02.sauv");
  EXPECT_GT(QFileInfo(deuxieme).size(), 0);
  EXPECT_EQ(QDir(sauvegardes).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_TRUE(journaux->Evenements.contains(QStringLiteral("Sauvegarde | Informations | Succès sauvegarde | ") +
                                            deuxieme));
  minuteries.Avancer(3 * 3600000);
  EXPECT_FALSE(QFile::exists(sauvegardes + QStringLiteral("/Lycee03.sauv")));
  serveur.Arreter();
}

// A client of the program's listening asks, before any login, for the
// published base: the server-level list hands it the service, which answers
// the network identifiers of the base's services and notifications; once the
// base is closed, none is published.
TEST_F(ServeurProgramme, UnClientDemandeLaBasePubliee) {
  TServeurProgramme serveur(ReglagesSP());
  TNetBase* base = serveur.Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->BaseXi(), nullptr);
  serveur.Demarrer();
  Ptr<test::TQsClientEssai> client = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(client->Connecter(serveur.Ecoute().Port()));
  Ptr<IInterlocuteur> partie = client->PartieServeur();
  Ptr<TNetInvocateurService> invocateur =
      Nouveau<TNetInvocateurService>(partie.get(), TypeDeClientPlanning, ClefListeProxiesServeur);
  TListeProxiesServicesInvocables liste;
  RecupererProxiesDistants(&liste, invocateur.get(), nullptr);
  Ptr<IServiceBasePubliee> service = liste.GetService<IServiceBasePubliee>();
  ASSERT_TRUE(service);
  TGUID services, notifications;
  service->IdentifiantsReseauxBasePubliee(services, notifications);
  EXPECT_EQ(services, base->BaseXi()->ListeProxies()->IdentifiantReseau());
  TGUID attendu;
  base->BaseXi()->GestionnaireInvocateurs()->IdentifiantReseauListeProxies(attendu);
  EXPECT_EQ(notifications, attendu);
  EXPECT_NE(services, notifications);

  serveur.Bases().SupprimerNetBase(0);
  QString message;
  try {
    service->IdentifiantsReseauxBasePubliee(services, notifications);
  } catch (const Exception& e) {
    message = e.Message();
  }
  EXPECT_EQ(message, QStringLiteral("Base publiée introuvable"));
  client->Free();
  serveur.Arreter();
}

// What the program knows of its published base follows rank 0: a base
// created there in a file gives its path, its name and its loading, each
// told once; closed, it is no longer loaded.
TEST_F(ServeurProgramme, LesInformationsDeLaBasePublieeSuiventLeRang0) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0, 2, 7});
  test::TExtensionEssai<IInformationApplication> informationRecensee{information.get()};
  TServeurProgramme serveur(ReglagesSP());
  Ptr<IInfosBasePublieeServeur> infos;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(infos));
  struct TEcoute {
    IInfosBasePublieeServeur* Attendu;
    std::vector<uint8_t> Genres;
    void Sur(const TypeChangementInfosBasePubliee& AChangement) {
      EXPECT_EQ(AChangement.Infos, Attendu);
      Genres.push_back(AChangement.Genre);
    }
  } ecoute{infos.get(), {}};
  std::vector<uint8_t>& changements = ecoute.Genres;
  const TEvenementInfosBasePubliee methode = Methode<&TEcoute::Sur>(&ecoute);
  serveur.Evenements().GetInvocateurMultiple<TEvenementInfosBasePubliee>().Ajouter(methode);
  EXPECT_FALSE(infos->GetBaseChargee());

  const QString chemin = dossier.filePath(QStringLiteral("Lycee.kal"));
  TNetBase* base = serveur.Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(base, nullptr);
  base->CreerBase(chemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
  EXPECT_TRUE(infos->GetBaseChargee());
  EXPECT_EQ(infos->GetCheminBase(), chemin);
  EXPECT_EQ(infos->GetNomBase(), base->NomAffichage());
  EXPECT_FALSE(infos->GetNomBase().isEmpty());
  EXPECT_EQ(std::count(changements.begin(), changements.end(), cChangementCheminBasePubliee), 1);
  EXPECT_EQ(std::count(changements.begin(), changements.end(), cChangementChargementBasePubliee), 1);

  changements.clear();
  serveur.Bases().SupprimerNetBase(0);
  EXPECT_FALSE(infos->GetBaseChargee());
  EXPECT_EQ(std::count(changements.begin(), changements.end(), cChangementChargementBasePubliee), 1);
  serveur.Evenements().GetInvocateurMultiple<TEvenementInfosBasePubliee>().Enlever(methode);
}

// The program's connection trace lives in the data folder's
// "Journaux/Communication", is registered while the program lives, and
// records what the others trace through it.
TEST_F(ServeurProgramme, LaTraceDesConnexionsEstDansLeDossierDeDonnees) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.path());
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};
  {
    TServeurProgramme serveur(ReglagesSP());
    Ptr<ITraceurEvenementsTcp> traceur;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(traceur));
    EXPECT_EQ(traceur.get(), static_cast<ITraceurEvenementsTcp*>(&serveur.Traceur()));
    EXPECT_TRUE(serveur.Traceur().EstActif());
    TracerEvenementTcp(QStringLiteral("une ligne"));
    QFile fichier(dossier.path() + QStringLiteral("/Journaux/Communication/") +
                  FormatDateTime(QStringLiteral("yyyy-mm-dd"), Now(), TFormatSettings{}) + QStringLiteral(".log"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().endsWith(" : une ligne\r\n"));
  }
  Ptr<ITraceurEvenementsTcp> apres;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(apres));
}

// The trace's switch lives in the application's store of the data folder
// (no list of stores is registered when the program is made): switched off
// by one program, a trace made by the next starts off, and on again.
TEST_F(ServeurProgramme, LeChoixDeLaTraceEstGardeDansLeStoreDeLApplication) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.path());
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};
  {
    TServeurProgramme serveur(ReglagesSP());
    EXPECT_TRUE(serveur.Traceur().EstActif()) << "on by default";
    serveur.Traceur().Desactiver();
  }
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr);
  EXPECT_TRUE(QFile::exists(store->NomFichier()));
  EXPECT_EQ(store->GetRacine()
                .PremierElementEnfant(QStringLiteral("Journaux"))
                .PremierElementEnfant(QStringLiteral("TracesConnexionsTCP"))
                .Texte(),
            QStringLiteral("false"));
  {
    TServeurProgramme serveur(ReglagesSP());
    EXPECT_FALSE(serveur.Traceur().EstActif());
    serveur.Traceur().Activer();
  }
  TServeurProgramme serveur(ReglagesSP());
  EXPECT_TRUE(serveur.Traceur().EstActif());
}

// The folder manager is the program's: a folder registered through it is
// kept in the application's store and answers the parameter sets' lookup by
// key at the next start; it leaves the dictionary with the program.
TEST_F(ServeurProgramme, LesRepertoiresNommesRepondentALaRechercheParClef) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.path());
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};
  const QString sauvegardes = dossier.filePath(QStringLiteral("Sauvegardes"));
  {
    TServeurProgramme serveur(ReglagesSP());
    Ptr<IGestionnaireRepertoire> repertoires;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(repertoires));
    repertoires->AjouterRepertoire(cClefRepertoireSauvegarde, QStringLiteral("CATSAUVEGARDE"), false,
                                   sauvegardes + u'/');
  }
  EXPECT_EQ(GetRepertoireGestionnaire(cClefRepertoireSauvegarde), QString());
  {
    TServeurProgramme serveur(ReglagesSP());
    EXPECT_EQ(GetRepertoireGestionnaire(cClefRepertoireSauvegarde), sauvegardes);
    EXPECT_EQ(GetRepertoireGestionnaire(cClefRepertoireArchivage), QString());
    // The web console's base-file management and its folders under the data folder.
    Ptr<IAuxSWGestionFichierBase> gestion;
    EXPECT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion));
    for (const char* code : {"BASECOURANTE", "ANCIENNESBASESDETRAVAIL", "TELECHARGEMENT"}) {
      const QString chemin = GetRepertoireGestionnaire(QLatin1String(code));
      EXPECT_TRUE(chemin.startsWith(dossier.path() + u'/')) << code;
      EXPECT_TRUE(QFileInfo(chemin).isDir()) << code;
    }
  }
  Ptr<IAuxSWGestionFichierBase> gestion;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion));
}

// The backup and archive administration over the base at rank 0: nothing
// without a base; the special archive needs its folder and a base, is named
// by the current minute and holds the base and its annexes, not the
// profiles; a backup folder that cannot be made falls back to the default
// one under the folder manager's "SAUVEGARDE"; a change the settings service
// refuses is raised, the settings as they were; the model's time is stored in
// minutes of the day.
TEST_F(ServeurProgramme, LAdministrationDesSauvegardesEtArchives) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const TCadreTachesSP cadre(QDateTime(QDate(2025, 3, 3), QTime(14, 5, 30)));
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.filePath(QStringLiteral("Donnees")));
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};

  TServeurProgramme serveur(ReglagesSP());
  Ptr<IAdminGestionArchivageSauvegarde> admin;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(admin));
  Ptr<IGestionnaireRepertoire> repertoires;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(repertoires));
  TypeParametresSauvegarde sauvegarde;
  sauvegarde.FrequenceSauvegarde = 9;
  admin->GetParametresSauvegarde(sauvegarde);
  EXPECT_EQ(sauvegarde.FrequenceSauvegarde, 0);
  EXPECT_EQ(admin->GetFrequenceSauvegardeEnHeures(), -1);
  EXPECT_FALSE(admin->EtatBaseCourante());
  const auto message = [&] {
    try {
      admin->CreerArchiveSpeciale();
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(message(), QStringLiteral("Configuration erronée : répertoire"));
  const QString speciales = dossier.filePath(QStringLiteral("Speciales"));
  repertoires->AjouterRepertoire(QStringLiteral("ARCHIVESPECIALE"), QStringLiteral("CATARCHIVESPECIALE"), false,
                                 speciales);
  EXPECT_EQ(message(), QStringLiteral("Configuration erronée : répertoire")) << "the folder does not exist";
  ASSERT_TRUE(QDir().mkpath(speciales));
  EXPECT_EQ(message(), QStringLiteral("Opération invalide sans base chargée"));
  const QString sauvegardesServeur = dossier.filePath(QStringLiteral("SauvegardesServeur"));
  repertoires->AjouterRepertoire(cClefRepertoireSauvegarde, QStringLiteral("CATSAUVEGARDE"), false,
                                 sauvegardesServeur);

  const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(netBase, nullptr);
  netBase->CreerBase(fichier, {}, {}, nullptr);
  EXPECT_TRUE(admin->EtatBaseCourante());
  EXPECT_EQ(message(), QString());
  const QString archive = speciales + QStringLiteral("/2025_03_03_14_05.zip");
  ASSERT_TRUE(QFile::exists(archive));
  bool avecBase = false, avecProfils = false;
  for (const auto& [nom, octets] : essai::EntreesArchiveEssai(archive)) {
    avecBase = avecBase || nom.endsWith(QStringLiteral("Lycee.kal"));
    avecProfils = avecProfils || nom.endsWith(QStringLiteral(".profils"));
  }
  EXPECT_TRUE(avecBase);
  EXPECT_FALSE(avecProfils);

  // The configured backup folder cannot be made (a file stands in its
  // place): the default one, under the manager's folder, made.
  admin->GetParametresSauvegarde(sauvegarde);
  EXPECT_TRUE(sauvegarde.SauvegardeActive);
  const QString configure = sauvegarde.RepertoireSauvegarde + QStringLiteral("/Bloque");
  sauvegarde.RepertoireSauvegarde = configure;
  admin->ModifierParametresSauvegarde(sauvegarde);
  {
    QFile bloque(configure);
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
  }
  EXPECT_FALSE(admin->RepertoireSauvegardeValide());
  QString effectif;
  admin->GetRepertoireSauvegardeEffectif(effectif);
  EXPECT_TRUE(effectif.startsWith(sauvegardesServeur)) << effectif.toStdString();
  EXPECT_TRUE(QFileInfo(effectif).isDir());

  // Refused by the settings service (a folder outside the backup roots):
  // raised, nothing changed.
  TypeParametresSauvegarde refuse = sauvegarde;
  refuse.RepertoireSauvegarde = QStringLiteral("/etc");
  EXPECT_ANY_THROW(admin->ModifierParametresSauvegarde(refuse));
  admin->GetParametresSauvegarde(sauvegarde);
  EXPECT_EQ(sauvegarde.RepertoireSauvegarde, configure);

  Ptr<IModeleSauvegardeArchivage> modele;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(modele));
  modele->ModifierModeleArchivage(QString(), 3, 1.75, false, false, false);
  modele->SetModeleActif(true);
  TypeParametresArchivage archivage;
  QString repertoire;
  modele->GetModeleArchivage(archivage, repertoire);
  EXPECT_DOUBLE_EQ(archivage.HeureArchivage.Valeur, 0.75);
}

// The program's environment of the tests that run its tasks: a clock at
// AMaintenant that the test timers move, the program's version, journals
// that keep their events.
struct TEnvironnementTachesSP {
  THorlogeSP Horloge;
  struct TPoseHorloge {
    TPoseHorloge(THorlogeSP& AHorloge, const QDateTime& AMaintenant) {
      AHorloge.FMaintenant = AMaintenant;
      DefinirHorloge(&AHorloge);
    }
    ~TPoseHorloge() { DefinirHorloge(nullptr); }
  } PoseHorloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 0, 1});
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  explicit TEnvironnementTachesSP(const QDateTime& AMaintenant) : PoseHorloge(Horloge, AMaintenant) {}
};

// A backup of the served base that fails (a file stands where its folder
// goes) becomes a message for the supervisor, kept in the application's
// store across a restart of the program until it is handed over, once; the
// base file's name is its context.
TEST_F(ServeurProgramme, UnEchecDeSauvegardeDevientUnMessageDuSPRRemisUneFois) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  TEnvironnementTachesSP environnement(QDateTime(QDate(2025, 3, 3), QTime(8, 30)));
  const Ptr<essai::TJournauxArchiveEssai>& journaux = environnement.Journaux;
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.filePath(QStringLiteral("Donnees")));
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};
  const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
  {
    QFile bloque(dossier.filePath(QStringLiteral("Sauvegardes")));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
  }
  const auto identSPR = [](TServeurProgramme& AServeur) {
    TXiUtilisateur* table = AServeur.BaseUtilisateurs().Gestion().GetBaseXiUTI()->Utilisateurs();
    return int32_t(table->Lire(table->NumeroSuperviseur).Ident);
  };
  const QString contextes[] = {fichier};
  int32_t spr = 0;
  {
    TServeurProgramme serveur(ReglagesSP());
    spr = identSPR(serveur);
    TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
    ASSERT_NE(netBase, nullptr);
    netBase->CreerBase(fichier, {}, {}, nullptr);
    serveur.Demarrer();
    // 09:00: the backup finds no folder it may write into.
    environnement.Minuteries.Avancer(31 * 60000);
    EXPECT_TRUE(std::any_of(journaux->Evenements.begin(), journaux->Evenements.end(), [](const QString& e) {
      return e.startsWith(QStringLiteral("Sauvegarde | Anomalie"));
    })) << journaux->Evenements.join(u'\n').toStdString();
    serveur.Arreter();
  }
  {
    TServeurProgramme serveur(ReglagesSP());
    Ptr<IControleurEtatApplication> controleur;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(controleur));
    EXPECT_EQ(identSPR(serveur), spr);
    const Ptr<TListeMessagesParDestinataire> messages = controleur->GetMessages(contextes, 0, spr);
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_TRUE(messages->Messages()[0]->GetMessage().startsWith(QStringLiteral("Echec de la sauvegarde de 09:0")))
        << messages->Messages()[0]->GetMessage().toStdString();
    EXPECT_FALSE(controleur->GetMessages(contextes, 0, spr));
  }
  TServeurProgramme serveur(ReglagesSP());
  Ptr<IControleurEtatApplication> controleur;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(controleur));
  EXPECT_FALSE(controleur->GetMessages(contextes, 0, spr)) << "handed over once";
}

// The security settings, kept in the application's store, rule the
// listening's black-list from the program's next start; the command line's
// level rules over them for its run, the stored text unchanged. The
// internal-messaging service is registered with the program.
TEST_F(ServeurProgramme, LesParametresDeSecuriteStockesReglentLaListeNoire) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.path());
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};
  constexpr double minute = 1.0 / (24 * 60);
  const QString niveau4 = QStringLiteral("version 1.0;NiveauSecurite:4;");
  {
    TServeurProgramme serveur(ReglagesSP());
    EXPECT_NEAR(serveur.Ecoute().ObjetServeur().BlackList()->DelaiOubli(), 31 * minute, 1e-9);
    Ptr<IAdminParametresSecuriteClientServeur> admin;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(admin));
    admin->SetTousParametres(niveau4);
    EXPECT_NEAR(serveur.Ecoute().ObjetServeur().BlackList()->DelaiOubli(), 11 * minute, 1e-9);
    Ptr<IServiceMessagerieInterne> messagerie;
    EXPECT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(messagerie));
  }
  Ptr<IAdminParametresSecuriteClientServeur> apres;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(apres));
  {
    TServeurProgramme serveur(ReglagesSP());
    EXPECT_NEAR(serveur.Ecoute().ObjetServeur().BlackList()->DelaiOubli(), 11 * minute, 1e-9);
  }
  TReglagesEcouteTcp reglages = ReglagesSP();
  reglages.NiveauSecurite = 2;
  reglages.NiveauSecuriteDonne = true;
  TServeurProgramme serveur(reglages);
  EXPECT_NEAR(serveur.Ecoute().ObjetServeur().BlackList()->DelaiOubli(), 31 * minute, 1e-9);
  Ptr<IAdminParametresSecuriteClientServeur> admin;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(admin));
  EXPECT_EQ(admin->GetNiveauSecurite(), 2);
  EXPECT_EQ(admin->GetTousParametres(), niveau4);
}

// The program makes and registers the list of statistics providers (none
// was registered) with the security settings' report and the trace's
// journal in it: yesterday's file of the trace is copied under
// "ServeurDonnees/EvenementsTcp"; the list goes with the program.
TEST_F(ServeurProgramme, LaListeDesStatistiquesPorteLaTraceDesConnexions) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(dossier.path());
  test::TExtensionEssai<IDossierSpecial> recense{dossiers.get()};
  {
    TServeurProgramme serveur(ReglagesSP());
    Ptr<IListeFournisseurLogStatistiques> liste;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste));
    ASSERT_EQ(liste->GetNombreFournisseurs(), 2);
    EXPECT_EQ(liste->GetFournisseur(0)->GetNomRepertoireStatistiques(), QStringLiteral("ConnexionsTCP"));
    EXPECT_TRUE(liste->GetFournisseur(0)->GetCheminLogHier().startsWith(
        dossier.path() + QStringLiteral("/Journaux/connexions_serveur/")));
    const QString hier = liste->GetFournisseur(1)->GetCheminLogHier();
    EXPECT_TRUE(hier.startsWith(dossier.path() + QStringLiteral("/Journaux/Communication/"))) << hier.toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(hier).path()));
    {
      QFile fichier(hier);
      ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
      fichier.write("hier\r\n");
    }
    liste->TransfererLogHier(dossier.path() + QStringLiteral("/stats"));
    QFile copie(dossier.path() + QStringLiteral("/stats/ServeurDonnees/EvenementsTcp/") + QFileInfo(hier).fileName());
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    EXPECT_EQ(copie.readAll(), QByteArray("hier\r\n"));
  }
  Ptr<IListeFournisseurLogStatistiques> apres;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(apres));
}

// The external files of the server's base: its services and provider are
// there, and after a crash the base file read again (the server's own
// reading) brings its files back to the rows it read: the file a
// transaction cut by the crash had rewritten, and the file of a change
// committed while the base was not served and never saved.
TEST_F(ServeurProgramme, LesFichiersExternesReviennentALEtatDeLaBaseRelue) {
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0, 2, 7});
  test::TExtensionEssai<IInformationApplication> informationRecensee{information.get()};
  QTemporaryDir dossier;
  const QString nom = dossier.filePath(QStringLiteral("Lycee.kal"));
  QTemporaryDir apresArret;
  const QString copie = apresArret.filePath(QStringLiteral("Lycee.kal"));
  auto contenu = [](const QString& AChemin) {
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("absent");
  };
  auto flux = [](const QByteArray& AOctets) {
    Ptr<TFluxSerialisable> f = Nouveau<TFluxSerialisable>();
    f->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
    return f;
  };
  {
    TServeurProgramme serveur(ReglagesSP());
    TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
    netBase->CreerBase(nom, {}, {}, nullptr);
    auto* base = dynamic_cast<TBaseXiKS*>(serveur.Bases().GetBaseXi(0));
    ASSERT_NE(base, nullptr);
    EXPECT_NE(TFournisseurFichiersExternes::De(*base), nullptr);
    const Ptr<IServiceFichierExterne> service = GetService<IServiceFichierExterne>(netBase->ProxiesLocaux());
    ASSERT_TRUE(service);
    uint32_t a = 0, b = 0;
    service->CreerFichier(QStringLiteral("a.txt"), GenreDocumentJoint, flux("a1").get(), a);
    service->CreerFichier(QStringLiteral("b.txt"), GenreDocumentJoint, flux("b1").get(), b);
    Ptr<IResultat> erreur;
    netBase->EcrireBase(nullptr, nullptr, erreur);
    ASSERT_EQ(erreur, nullptr);
    service->ModifierFichier(b, flux("b2").get(), false);
    Ptr<ITransactionBase> coupee;
    base->DebuterTransaction(false, coupee);
    service->ModifierFichier(a, flux("a2").get(), false);
    // What the disk holds if the program stops here: the base file and its
    // commits, the companion folder with the rewritten file and its copy.
    for (const QString& f : TDirectory::GetFilesRecursif(dossier.path(), QStringLiteral("*"), {})) {
      const QString cible = apresArret.filePath(QDir(dossier.path()).relativeFilePath(f));
      ASSERT_TRUE(QDir().mkpath(QFileInfo(cible).absolutePath()));
      ASSERT_TRUE(QFile::copy(f, cible));
    }
    coupee->Rollback();
    EXPECT_EQ(contenu(dossier.filePath(QStringLiteral("Lycee/DocJoint/a.txt"))), "a1");
  }
  ASSERT_EQ(contenu(apresArret.filePath(QStringLiteral("Lycee/DocJoint/a.txt"))), "a2");
  TServeurProgramme serveur(ReglagesSP());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  Ptr<IResultat> erreurs;
  netBase->LireBaseDepuisFichiers(copie, {}, erreurs, nullptr, nullptr, nullptr);
  EXPECT_EQ(contenu(apresArret.filePath(QStringLiteral("Lycee/DocJoint/a.txt"))), "a1");
  EXPECT_EQ(contenu(apresArret.filePath(QStringLiteral("Lycee/DocJoint/b.txt"))), "b1");
  EXPECT_TRUE(TDirectory::GetFiles(apresArret.filePath(QStringLiteral("Lycee/_SysTransaction")), QStringLiteral("*"), true)
                  .isEmpty());
}


// A file of the served base downloaded through the program's listening: a
// logged client reads it whole in pieces, a second one that closes
// mid-way leaves the provider holding nothing; a client not logged in is
// refused and nothing is loaded for it.
TEST_F(ServeurProgramme, UnFichierExterneSeTelechargeParLEcoute) {
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0, 2, 7});
  test::TExtensionEssai<IInformationApplication> informationRecensee{information.get()};
  QTemporaryDir dossier;
  TServeurProgramme serveur(ReglagesSP());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  netBase->CreerBase(dossier.filePath(QStringLiteral("Lycee.kal")), {}, {}, nullptr);
  auto* base = dynamic_cast<TBaseXiKS*>(serveur.Bases().GetBaseXi(0));
  ASSERT_NE(base, nullptr);
  auto* fournisseur = dynamic_cast<TFournisseurFichiersExternes*>(TFournisseurFichiersExternes::De(*base));
  ASSERT_NE(fournisseur, nullptr);
  QByteArray contenu(200000, Qt::Uninitialized);
  for (qsizetype i = 0; i < contenu.size(); ++i) contenu[i] = char((i * 7919) >> 3);
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(contenu.constData(), int32_t(contenu.size()));
  uint32_t numero = 0;
  GetService<IServiceFichierExterne>(netBase->ProxiesLocaux())
      ->CreerFichier(QStringLiteral("doc.bin"), GenreDocumentJoint, flux.get(), numero);
  const uint32_t ident = base->XiFichierExterne()->Lire(numero).Ident;
  serveur.Demarrer();

  struct TClient {
    Ptr<test::TQsClientEssai> Objet = Nouveau<test::TQsClientEssai>();
    Ptr<IInterlocuteur> Partie;
  };
  auto connecter = [&](TClient& AClient, bool ALogue) {
    ASSERT_TRUE(AClient.Objet->Connecter(serveur.Ecoute().Port()));
    AClient.Partie = AClient.Objet->PartieServeur();
    if (!ALogue) return;
    TQsServeurDonnees& objet = serveur.Ecoute().ObjetServeur();
    int32_t rang = 0;
    TypeClientIP ligne;
    ASSERT_TRUE(objet.ServeurTcp()->TrouverClientConnecteDIdent(AClient.Objet->Ident(), rang, ligne));
    ligne.Statut = TypeStatutConnexion::AutoriseModif;
    ligne.GenreClient = TypeGenreProcess::GP_Client;
    objet.ModifierClientConnecte(rang, ligne, true);
  };
  auto piece = [&](TClient& AClient, int64_t APosition, uint8_t& ACode) {
    Detenu<TOrdreTelechargementFichierExterne> ordre = NouveauDetenu<TOrdreTelechargementFichierExterne>(
        AClient.Partie.get(), 0u, ident, QStringLiteral("doc.bin"), APosition, int64_t(65536));
    Ptr<IResultat> resultat;
    ordre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    ACode = resultat ? 255 : ordre->FCompteRendu;
    return QByteArray(reinterpret_cast<const char*>(ordre->FFlux.Memory()), qsizetype(ordre->FFlux.Size()));
  };
  TClient anonyme, a, b;
  connecter(anonyme, false);
  connecter(a, true);
  connecter(b, true);
  uint8_t code = 0;
  // Refused before it runs: the answer is the refusal, raised on the client.
  EXPECT_THROW(piece(anonyme, 0, code), Exception);
  EXPECT_EQ(fournisseur->NombreChargements(), 0);
  EXPECT_EQ(piece(b, 0, code), contenu.left(65536));
  QByteArray lus;
  for (int64_t p = 0; p < contenu.size(); p += 65536) {
    lus += piece(a, p, code);
    ASSERT_EQ(code, 0);
  }
  EXPECT_EQ(lus, contenu);
  EXPECT_EQ(fournisseur->NombreChargements(), 1);
  EXPECT_EQ(fournisseur->NombreConnexions(ident), 1);
  b.Objet->Free();
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return fournisseur->NombreFichiersEnMemoire() == 0; }));
  a.Objet->Free();
  anonyme.Objet->Free();
  serveur.Arreter();
}


// The user-administration service of the published base, counting its
// general synchronisations (the other steps do nothing here).
class TServiceAdministreSP : public TObjetInterfacable, public TRefusEssai<IServiceAdministreUtilisateur> {
  KS_CLASSE(TServiceAdministreSP, TObjetInterfacable)
  KS_INTERFACES(IServiceAdministreUtilisateur)
 public:
  TServiceAdministreSP() : TObjetInterfacable(true) {}
  void SynchroniserGeneral(const TypeVersion&) override { ++Generales; }
  void SynchroniserCopieGroupeUtilisateur() override {}
  void SynchroniserCopieUtilisateur(const TypeVersion&) override {}
  void SynchroniserPersonnel(const bool&) override {}
  int Generales = 0;
};

// The published base follows the exclusive use its clients take and give
// back through the listening socket: no commands recorded while a client
// holds the mode, recorded again after it; the copies of the users base
// synchronised again when the holder abandons its changes (or its socket
// closes), not when it validates them; the application's mode event heard
// on the program's own manager, where the bases' companions listen.
TEST_F(ServeurProgramme, LaBasePublieeSuitLeModeExclusifDeSesClients) {
  enum class TypeFin { Validee, Abandonnee, Deconnexion };
  const struct {
    TypeFin Fin;
    int Synchronisations;
  } cas[] = {{TypeFin::Validee, 0}, {TypeFin::Abandonnee, 1}, {TypeFin::Deconnexion, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "fin " << int(c.Fin));
    TServeurProgramme serveur(ReglagesSP());
    TNetBase* base = serveur.Bases().CreerNetBase(0, nullptr);
    ASSERT_NE(base, nullptr);
    Ptr<TServiceAdministreSP> service = Nouveau<TServiceAdministreSP>();
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceAdministreUtilisateur::IID);
    proxy->SetImplementation(static_cast<IServiceAdministreUtilisateur*>(service.get()));
    base->BaseXi()->ListeProxies()->SetProxy(IServiceAdministreUtilisateur::IID, proxy.get());
    IControleBase* controle = static_cast<IControleBase*>(base);
    std::vector<TypeChangementModeExclusif> changements;
    struct TSonde {
      std::vector<TypeChangementModeExclusif>* Recus;
      void Sur(TypeChangementModeExclusif AChangement) { Recus->push_back(AChangement); }
    } sonde{&changements};
    auto& invocateur = serveur.Evenements().GetInvocateurMultiple<TEvenementChangementModeExclusif>();
    invocateur.Ajouter(Methode<&TSonde::Sur>(&sonde));
    serveur.Demarrer();

    TClientModifSP connecte;
    ASSERT_TRUE(connecte.Connecter(serveur));
    Ptr<test::TQsClientEssai>& client = connecte.Client;
    Ptr<IInterlocuteur>& partie = connecte.Partie;

    Detenu<TDemanderModeExclusif> demande =
        NouveauDetenu<TDemanderModeExclusif>(partie.get(), TypeActionExclusive::AE_ChangementManuelMode);
    Ptr<IResultat> resultat;
    demande->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    ASSERT_TRUE(demande->FAccepte);
    EXPECT_FALSE(controle->GetEnregistrementCommandes());
    EXPECT_EQ(changements, std::vector<TypeChangementModeExclusif>{TypeChangementModeExclusif::cmeEntree});

    if (c.Fin == TypeFin::Deconnexion) {
      client->Free();
      client = nullptr;
      ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return controle->GetEnregistrementCommandes(); }));
    } else {
      Detenu<TLibererModeExclusif> liberation = NouveauDetenu<TLibererModeExclusif>(
          partie.get(), c.Fin == TypeFin::Validee, TypeActionExclusive::AE_ChangementManuelMode);
      liberation->Envoyer(TComportementSynchrone::Class(), 0, resultat);
      ASSERT_TRUE(liberation->FAccepte);
    }
    EXPECT_TRUE(controle->GetEnregistrementCommandes());
    EXPECT_EQ(service->Generales, c.Synchronisations);
    EXPECT_EQ(changements, (std::vector<TypeChangementModeExclusif>{TypeChangementModeExclusif::cmeEntree,
                                                                     TypeChangementModeExclusif::cmeSortie}));

    serveur.Bases().SupprimerNetBase(0);
    invocateur.Enlever(Methode<&TSonde::Sur>(&sonde));
    if (client) client->Free();
    serveur.Arreter();
  }
}

// The holder of the exclusive use uploads, through the listening, the
// planning as it was before a document was attached, with its external
// files (the document's file deleted, another one created): the published
// base becomes it (the document's row gone), its file is saved with it and
// the files are applied. Then bytes that are no base: the sender is
// disconnected, the published base and its file stay as they were.
TEST_F(ServeurProgramme, UneBaseEnvoyeeParLeDetenteurDuModeExclusifDevientLaBasePubliee) {
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0, 2, 7});
  test::TExtensionEssai<IInformationApplication> informationRecensee{information.get()};
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
  TServeurProgramme serveur(ReglagesSP());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  netBase->CreerBase(fichier, {}, {}, nullptr);
  auto* base = dynamic_cast<TBaseXiKS*>(serveur.Bases().GetBaseXi(0));
  ASSERT_NE(base, nullptr);
  // What the client sends: the base as it is now...
  TMemoryStream envoi;
  Detenu<TBinaryFormatterWithSize> ecrivain =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &envoi);
  Ptr<IResultat> erreur;
  netBase->EcrireBase(ecrivain.get(), nullptr, erreur);
  ASSERT_EQ(erreur, nullptr);
  // ...while the server's gets a document.
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write("document", 8);
  uint32_t numero = 0;
  GetService<IServiceFichierExterne>(netBase->ProxiesLocaux())
      ->CreerFichier(QStringLiteral("doc.bin"), GenreDocumentJoint, flux.get(), numero);
  ASSERT_EQ(base->XiFichierExterne()->NombreArticles(), 1);
  netBase->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  ASSERT_EQ(erreur, nullptr);
  QString racine;
  base->XiFichierExterne()->RepertoireRacineDuGenre(GenreDocumentJoint, racine);
  ASSERT_TRUE(QFile::exists(racine + QStringLiteral("/doc.bin")));
  const QByteArray fichiers = test::FluxFichiersExternesEnvoyes(
      {{GenreDocumentJoint, QStringLiteral("doc.bin")}}, {{GenreDocumentJoint, QStringLiteral("recu.txt"), "reçu"}});
  TMemoryStream blocFichiers(std::vector<uint8_t>(fichiers.begin(), fichiers.end()));
  ecrivain->EcrireFlux(&blocFichiers);
  ecrivain.reset();
  const QByteArray octets(reinterpret_cast<const char*>(envoi.Memory()), qsizetype(envoi.Size()));
  serveur.Demarrer();

  TClientModifSP connecte;
  ASSERT_TRUE(connecte.Connecter(serveur));
  Ptr<test::TQsClientEssai>& client = connecte.Client;
  Ptr<IInterlocuteur>& partie = connecte.Partie;
  TQsServeurDonnees& objet = serveur.Ecoute().ObjetServeur();
  const auto envoyer = [&](TOrdreReseau* AOrdre) {
    AOrdre->SetContexte(partie.get());
    Ptr<IResultat> resultat;
    AOrdre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    return resultat;
  };
  Detenu<TDemanderModeExclusif> demande =
      NouveauDetenu<TDemanderModeExclusif>(partie.get(), TypeActionExclusive::AE_ChangementManuelMode);
  envoyer(demande.get());
  ASSERT_TRUE(demande->FAccepte);
  const auto televerser = [&](const QByteArray& AOctets) {
    Ptr<TInfosExploitationFluxNetBase> infos = Nouveau<TInfosExploitationFluxNetBase>(true);
    infos->FSansCompression = true;
    infos->FAvecFichiersExternes = true;
    Detenu<TCommandeEnvoyerInfosFlux> ouvrir = NouveauDetenu<TCommandeEnvoyerInfosFlux>(nullptr, infos.get(), AOctets.size());
    EXPECT_EQ(envoyer(ouvrir.get()), nullptr);
    for (qsizetype position = 0; position < AOctets.size(); position += 65536) {
      Detenu<TCommandeEnvoyerFlux> piece = NouveauDetenu<TCommandeEnvoyerFlux>(
          nullptr, ouvrir->FIdentTransfert, uint32_t(position), AOctets.mid(position, 65536));
      EXPECT_EQ(envoyer(piece.get()), nullptr);
    }
    Detenu<TCommandeSignalerTransfertFluxTermine> fin =
        NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, ouvrir->FIdentTransfert, true);
    return envoyer(fin.get());
  };
  EXPECT_EQ(televerser(octets), nullptr);
  EXPECT_TRUE(netBase->EstChargee());
  EXPECT_EQ(serveur.Bases().GetNetBase(0), netBase);
  EXPECT_EQ(base->XiFichierExterne()->NombreArticles(), 0);
  EXPECT_FALSE(QFile::exists(racine + QStringLiteral("/doc.bin")));
  QFile recu(racine + QStringLiteral("/recu.txt"));
  ASSERT_TRUE(recu.open(QIODevice::ReadOnly));
  EXPECT_EQ(recu.readAll(), QByteArray("reçu"));
  EXPECT_EQ(serveur.Bases().GetNetBase(1), nullptr);
  const auto lireFichier = [&] {
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray sauve = lireFichier();
  const int32_t ident = client->Ident();
  EXPECT_THROW(televerser(octets.left(octets.size() / 2)), Exception);
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] {
    TypeClientIP l;
    return !objet.LireClientConnecte(ident, l);
  }));
  EXPECT_TRUE(netBase->EstChargee());
  EXPECT_EQ(lireFichier(), sauve);
  client->Free();
  serveur.Arreter();

  // The file holds the received base: read again, it has no document.
  serveur.Bases().SupprimerNetBase(0);
  TNetBase* relue = serveur.Bases().CreerNetBase(0, nullptr);
  Ptr<IResultat> lecture;
  relue->LireBaseDepuisFichiers(fichier, {}, lecture, nullptr, nullptr, nullptr);
  EXPECT_TRUE(relue->EstChargee());
  auto* baseRelue = dynamic_cast<TBaseXiKS*>(serveur.Bases().GetBaseXi(0));
  ASSERT_NE(baseRelue, nullptr);
  EXPECT_EQ(baseRelue->XiFichierExterne()->NombreArticles(), 0);
}

}  // namespace serveurprogramme_test
}  // namespace ks
