#include "programme/ApplicationServeurModeServeur.h"

#include <QFile>
#include <QtGlobal>
#include <cstdio>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/HoteServiceSysteme.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "messaging/miseajour/ClientBasNiveauSvcMaj.h"
#include "messaging/miseajour/ClientSvcMaj.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "http/console/AdministrationHttpServeurKS.h"
#include "http/console/ServicesAdminServeur.h"
#include "http/traduction/GestionnaireTraductionAdminServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/transport/UtilitairesReseau.h"
#include "programme/AdminServeurJournalEvenement.h"
#include "programme/AdminServeurPublication.h"
#include "programme/BaseDemarrageServeur.h"
#include "programme/DemarrageControleurProgramme.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/LoginProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ModuleServeurDonneesKS.h"
#include "programme/ParametresServiceWebAdmin.h"
#include "programme/RecuperateurConfiguration.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"
#include "programme/ServicesEtatPublication.h"
#include "programme/ServiceSysteme.h"
#include "programme/VerificationLoginConsole.h"

namespace ks {

KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, NomCommercial, "Serveur Kalostrennium")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, PlanningDejaLance, "Le planning associé est déjà lancé sur ce poste.")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, FichierControleIncorrect,
                    "Le fichier de contrôle de l'instance du planning ne peut servir : %s")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, LancementApplication, "Lancement de l'application")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, TitreLancementApplication, "Lancement application")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, ArretApplication, "Arrêt de l'application")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, TitreArretApplication, "Arrêt application")
KS_CHAINE_RESSOURCE(ApplicationServeurModeServeur, TitreConsoleAdministration, "Console d'administration")

namespace {

// The console's port without settings nor "-Port" (the unit file grants the
// service the binding of low ports).
constexpr char cPortConsoleDefaut[] = "80";

// Set (not empty) by the update service when it relaunches the program.
constexpr char cVariableRelanceParSvcMaj[] = "RelanceParSvcMaj";

// Whether the system service of APlanning is installed: enabled, its
// instance linked where "systemctl enable" puts it (the instance name
// escaped as systemd escapes it).
bool ServiceSystemeInstalle(const QString& APlanning) {
  QString instance;
  const QByteArray octets = APlanning.toUtf8();
  for (qsizetype i = 0; i < octets.size(); ++i) {
    const char c = octets[i];
    const bool garde = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
                       c == '_' || (c == '.' && i > 0);
    if (c == '/')
      instance += QLatin1Char('-');
    else if (garde)
      instance += QLatin1Char(c);
    else
      instance += QStringLiteral("\\x%1").arg(uint(uint8_t(c)), 2, 16, QLatin1Char('0'));
  }
  return QFile::exists(QStringLiteral("/etc/systemd/system/multi-user.target.wants/ksserveur@%1.service").arg(instance));
}

}  // namespace

// The update service's stop: the program ends for an update, which the
// service manager learns from the stop reason.
class TApplicationServeurModeServeur::TAbonneArretPourMaj : public TObjetInterfacable,
                                                             public virtual IAbonneClientBasNiveauSvcMaj {
  KS_CLASSE(TAbonneArretPourMaj, TObjetInterfacable)
  KS_INTERFACES(IAbonneClientBasNiveauSvcMaj, IInvokable)
 public:
  TAbonneArretPourMaj() : TObjetInterfacable(true) {}
  void SurArretPourMaj() override {
    TSingletonServiceNTQuarn::SignalerRaisonArret(TypeRaisonArretServiceNT::RA_MiseAJour);
  }
};

bool TApplicationServeurModeServeur::ServiceDuPlanningInstalle() const {
  if (FPlanning.isEmpty()) return false;
  if (ServiceSystemeInstalle(FPlanning)) return true;
  Ptr<IInformationApplication> information;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information) || !information) return false;
  return TServiceControlManager(TReglagesServicesSysteme::Lire(FStore.get()))
      .ServiceNTEstInstalle(IdentifiantServiceNT(information->Version(), FPlanning));
}

void TApplicationServeurModeServeur::SurEtatDemarrage(const TypeChangementEtatKsServeur& AChangement) {
  // The text when it changes (a state may be set again, and several share one text).
  const QString libelle = LibelleEtatKsServeur(AChangement.Nouveau);
  if (libelle != FDernierStatut) TSingletonServiceNTQuarn::SignalerStatut(libelle);
  FDernierStatut = libelle;
  // The base in service: the manager learns the start is done (once).
  if (AChangement.Nouveau == TypeEtatKsServeur::EHS_ServeurActif) TSingletonServiceNTQuarn::SetStatutDemarre();
  SuivreAdresseConsole();
}

QString TApplicationServeurModeServeur::AdresseEcouteConsole(const QString& AAdresseIPEcouteAdmin) {
  const QString adresse = AAdresseIPEcouteAdmin.trimmed();
  return !adresse.isEmpty() && EstUneAdresseIPLocale(adresse) ? adresse : QStringLiteral("127.0.0.1");
}

QString TApplicationServeurModeServeur::AdresseEcouteConsoleCourante() const {
  TypeServeurDonnees serveur{};
  return AdresseEcouteConsole(FServeur && FServeur->Module().LireServeurDonnees(serveur)
                                  ? serveur.ParametresPublication.AdresseIPEcouteAdmin
                                  : QString());
}

void TApplicationServeurModeServeur::SuivreAdresseConsole() {
  if (!FConsole) return;
  const QString adresse = AdresseEcouteConsoleCourante();
  if (adresse == FConsole->AdresseEcoute()) return;
  const bool ecoute = FConsole->EnEcoute();
  FConsole->Stop();
  FConsole->SetAdresseEcoute(adresse);
  if (ecoute) FConsole->Start(false, QString::fromLatin1(cPortConsoleDefaut));
}

void TApplicationServeurModeServeur::AbonnerServiceSysteme(bool AAbonner) {
  if (!FServeur) return;
  auto& etats = FServeur->Evenements().GetInvocateurMultiple<TEvenementEtatKsServeur>();
  if (AAbonner)
    etats.Ajouter(Methode<&TApplicationServeurModeServeur::SurEtatDemarrage>(this));
  else
    etats.Enlever(Methode<&TApplicationServeurModeServeur::SurEtatDemarrage>(this));
}

TApplicationServeurModeServeur::TApplicationServeurModeServeur(IInformationApplication* AInformationApplication,
                                                               IContexteExecution* AContexteExecution,
                                                               const TReglagesEcouteTcp& AReglages, bool AEnService,
                                                               const QString& APlanning)
    : TApplicationKS(AInformationApplication, AContexteExecution),
      FReglages(AReglages),
      FEnService(AEnService),
      FPlanning(APlanning) {}

TApplicationServeurModeServeur::~TApplicationServeurModeServeur() = default;

void TApplicationServeurModeServeur::Initialize() {
  TApplicationKS::Initialize();
  // The program's own store (in its data folder, named after it, its
  // missing sections taken from the configuration model), filed in the list
  // of stores before anything reads it: every object of the program shares
  // this one document.
  Ptr<IListePersistanceParametresApplicatif> stores;
  Ptr<IDossierSpecial> dossiers;
  Ptr<IInformationApplication> information;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(stores) && stores &&
      !stores->Get(TypeNiveauDossierSpecial::NDS_Application, FStore) &&
      TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) && dossiers &&
      !dossiers->GetDossierDonneesApplication().isEmpty()) {
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
    FRecuperateur = Nouveau<TRecuperateurConfiguration>(information.get(), dossiers.get());
    FStore = Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), FRecuperateur.get());
    stores->Ajouter(FStore.get());
  }
  // The web console's settings, in the program's store.
  FParametresWebAdmin = Nouveau<TParametresServiceWebAdmin>(FStore.get());
  TSingletonDictionnaireExtensions::AjouterExtension(
      IGestionParametresServiceWebAdmin::IID,
      static_cast<IGestionParametresServiceWebAdmin*>(FParametresWebAdmin.get()));
  // The service host first: the reports to the system's service manager.
  TSingletonServiceNTQuarn::Demarrer(cEstimationTempsArretMs);
  FServeur = std::make_unique<TServeurProgramme>(FReglages, FPlanning);
  FServeur->Ecoute().SetEnServiceSysteme(FEnService);
  // A plain process does not serve a planning whose service is declared.
  FControleurService = std::make_unique<TControleurServiceNTServeurTCP>(&FServeur->Ecoute().ObjetServeur(),
                                                                        [this] { return ServiceDuPlanningInstalle(); });
  AbonnerServiceSysteme(true);
  // Over the list of open bases the server program registered.
  FBaseDemarrage = Nouveau<TImplGestionBaseDemarrageServeur>(FStore.get());
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionBaseDemarrageServeur::IID,
                                                     static_cast<IGestionBaseDemarrageServeur*>(FBaseDemarrage.get()));
  FBaseDemarrage->Charger();
  // The administration journal, in the data folder, before everything that writes to it.
  if (!dossiers) TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers);
  if (dossiers && !dossiers->GetDossierDonneesApplication().isEmpty()) {
    FJournalAdmin = Nouveau<TAdminServeurJournalEvenement>(dossiers->GetDossierDonneesApplication());
    TSingletonDictionnaireExtensions::AjouterExtension(IAdminJournalEvenement::IID,
                                                       static_cast<IAdminJournalEvenement*>(FJournalAdmin.get()));
  }
  // The publication administration, over the data server object, the
  // administration journal when one is registered, and no store of the
  // connection parameters (the data-server mode saves none).
  if (!information) TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
  Ptr<IAdminJournalEvenement> journal;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal);
  FAdminPublication = Nouveau<TAdminServeurPublicationKS>(
      information.get(), &FServeur->Ecoute().ObjetServeur(), nullptr, journal.get(),
      static_cast<IGestionBaseDemarrageServeur*>(FBaseDemarrage.get()),
      [this] { return ServiceDuPlanningInstalle(); });
  TSingletonDictionnaireExtensions::AjouterExtension(
      IAdministrationGestionPublication::IID, static_cast<IAdministrationGestionPublication*>(FAdminPublication.get()));
  // The console's delegates of the state and publication services.
  FAuxEtatServeur = Nouveau<TAuxSWEtatServeur>();
  TSingletonDictionnaireExtensions::AjouterExtension(IAuxSWEtatServeur::IID,
                                                     static_cast<IAuxSWEtatServeur*>(FAuxEtatServeur.get()));
  FAuxPublicationServeur = Nouveau<TAuxSWPublicationServeur>();
  TSingletonDictionnaireExtensions::AjouterExtension(
      IAuxSWPublicationServeur::IID, static_cast<IAuxSWPublicationServeur*>(FAuxPublicationServeur.get()));
  // The update service's clients, over the program's store and its open bases.
  if (information) {
    FClientSvcMaj = CreerClientsSvcMajServeur(information.get(), FEnService, FStore.get());
    RecenserClientSvcMaj(FClientSvcMaj.get());
    FAbonneArretPourMaj = Nouveau<TAbonneArretPourMaj>();
    FClientSvcMaj->BasNiveau()->Abonner(FAbonneArretPourMaj.get());
  }
}

QString TApplicationServeurModeServeur::NomInstanceServeur(uint8_t AVersionMajeure, const QString& APlanning) {
  return QStringLiteral("ServeurKS %1 %2").arg(AVersionMajeure).arg(APlanning);
}

void TApplicationServeurModeServeur::LancerApplication() {
  try {
    TApplicationKS::LancerApplication();
    EcrireJournalApplication(ApplicationServeurModeServeur_RS_TitreLancementApplication(),
                             ApplicationServeurModeServeur_RS_LancementApplication());
    Ptr<IInformationApplication> information;
    Ptr<IContexteExecution> contexte;
    const uint8_t majeure =
        TSingletonDictionnaireExtensions::TryGetParTypeInfo(information) ? information->Version().VersionMajeure() : 0;
    const QString planning = TSingletonDictionnaireExtensions::TryGetParTypeInfo(contexte) ? contexte->GetNom() : QString();
    const QString instance = NomInstanceServeur(majeure, planning);
    switch (ReserverNomInstance(instance)) {
      case TypeReservationInstance::Reservee:
        break;
      case TypeReservationInstance::TenueAilleurs:
        TSingletonServiceNTQuarn::SignalerRaisonArret(TypeRaisonArretServiceNT::RA_ServeurMemeContexteExecution);
        throw Exception(FEnService ? QString() : ApplicationServeurModeServeur_RS_PlanningDejaLance());
      case TypeReservationInstance::FichierControleIncorrect:
        // Nothing would keep a second server of the planning off its base.
        TSingletonServiceNTQuarn::SignalerRaisonArret(TypeRaisonArretServiceNT::RA_FichierControleIncorrect);
        throw Exception(Format(ApplicationServeurModeServeur_RS_FichierControleIncorrect(), FichierInstance(instance)));
    }
    // The listening serves from its start (the start-up then puts the base
    // into service through it): a plain process whose planning's service is
    // declared stops here, before anything listens.
    if (FControleurService->Refuser()) throw EErreurMiseEnServiceServiceNTPresent();
    FServeur->Demarrer();
    FServeurDemarre = true;
    // Nobody types the login: the program has no login window, and a start
    // by the service manager or a relaunch by the update service has nobody
    // there. It logs in by itself with the stored login (when there is one);
    // the update service's variable goes.
    if (TDemarrageControleurProgramme* demarrage = FServeur->Demarrage()) demarrage->PreparerLoginAutomatique();
    qputenv(cVariableRelanceParSvcMaj, QByteArray());
    LancerConsole();
  } catch (...) {
    FStatutSortie = 1;
    throw;
  }
  // Serving alone (no start-up through a controller): in service now.
  if (!FServeur->Demarrage()) TSingletonServiceNTQuarn::SetStatutDemarre();
  if (FSurDemarrage) FSurDemarrage(*FServeur);
}

void TApplicationServeurModeServeur::LancerConsole() {
  Ptr<IDossierSpecial> dossiers;
  Ptr<IInformationApplication> information;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
  const QString donnees = TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) && dossiers
                              ? dossiers->GetDossierDonneesApplication()
                              : QString();
  const QString journaux = donnees + QStringLiteral("/Journaux/Console/");
  try {
    // Its logins: administrators of this data server in the users base.
    Ptr<IGestionBaseUtilisateurs> utilisateurs;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateurs);
    Ptr<IAdminJournalEvenement> journal;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal);
    FVerificationConsole = std::make_unique<TVerificationLoginConsoleProgramme>(
        &FServeur->Login().UtilisateurConnecte(), utilisateurs.get(), journal.get());
    auto declaration = TDeclarationFichiersInternet::Creer<TDeclarationFichiersConsole>(
        QStringLiteral("AdministrationServeur\\declaration\\main.xml"), QString(),
        QStringLiteral("AdministrationServeur"));
    TDeclarationFichiersConsole* fichiers = declaration.get();
    auto traductions = std::make_unique<TKSGestionnaireTraductionAdminServeur>(
        [fichiers](uint8_t AEspace) { return fichiers->GetListeFichiersJs(AEspace); }, information.get());
    FConsole = TAdministrationADistanceHttp::Creer<TAdministrationHttpServeurKS>(
        QString::fromLatin1(cRacineConsoleServeur), std::move(declaration), std::move(traductions),
        QString::fromLatin1(cNomRessourceWsdlAdminServeur), QString::fromLatin1(cNomWsdlAdminServeur),
        journaux + QStringLiteral("Evenements/.log"), journaux + QStringLiteral("Traces/.txt"),
        journaux + QStringLiteral("TracesICS/.txt"), FVerificationConsole.get());
    FConsole->SetFabriquesServices(FabriqueServiceAdminServeur);
    FConsole->SetJournalArret(
        [this](const QString& ATitre, const QString& AMessage) { EcrireJournalApplication(ATitre, AMessage); });
    FConsole->SetAdresseEcoute(AdresseEcouteConsoleCourante());
    FConsole->Start(false, QString::fromLatin1(cPortConsoleDefaut));
  } catch (const Exception& e) {
    FConsole.reset();
    EcrireJournalApplication(ApplicationServeurModeServeur_RS_TitreConsoleAdministration(), e.Message());
  }
}

void TApplicationServeurModeServeur::TerminerApplication() {
  TSingletonServiceNTQuarn::SetStatutArretEnCours(cEstimationTempsArretMs);
  if (FConsole) {
    FConsole->Stop();
    FConsole.reset();
  }
  FVerificationConsole.reset();
  if (FServeurDemarre) {
    FServeurDemarre = false;
    try {
      FServeur->Arreter();
    } catch (const Exception&) {
      // The shutdown goes on: what is left is freed by Finalize.
    }
  }
  EcrireJournalApplication(ApplicationServeurModeServeur_RS_TitreArretApplication(),
                           ApplicationServeurModeServeur_RS_ArretApplication());
  TApplicationKS::TerminerApplication();
}

void TApplicationServeurModeServeur::Finalize() {
  // The stop's reason, when there is one, to the journals (the program's and
  // the system's, which keeps what a service writes on its error output).
  const TypeRaisonArretServiceNT raison = TSingletonServiceNTQuarn::RaisonArret();
  if (raison != TypeRaisonArretServiceNT::RA_NonSpecifiee && TSingletonServiceNTQuarn::EstLance())
    EcrireJournalSysteme(TexteRaisonArret(raison));
  AbonnerServiceSysteme(false);
  FControleurService.reset();
  if (FClientSvcMaj) {
    if (FAbonneArretPourMaj) FClientSvcMaj->BasNiveau()->Desabonner(FAbonneArretPourMaj.get());
    FAbonneArretPourMaj = nullptr;
    RetirerClientSvcMaj();
    FClientSvcMaj = nullptr;
  }
  if (FAuxPublicationServeur) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAuxSWPublicationServeur::IID);
    FAuxPublicationServeur = nullptr;
  }
  if (FAuxEtatServeur) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAuxSWEtatServeur::IID);
    FAuxEtatServeur = nullptr;
  }
  if (FAdminPublication) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAdministrationGestionPublication::IID);
    FAdminPublication = nullptr;
  }
  if (FJournalAdmin) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IAdminJournalEvenement::IID);
    FJournalAdmin = nullptr;
  }
  if (FParametresWebAdmin) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionParametresServiceWebAdmin::IID);
    FParametresWebAdmin = nullptr;
  }
  if (FBaseDemarrage) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionBaseDemarrageServeur::IID);
    FBaseDemarrage = nullptr;
  }
  if (FServeur) {
    // The bases close while their publication party is there; then the
    // application's interlocutor manager lets go of the parties over the
    // listening and the controller link before they go.
    FServeur->Bases().FermerToutes();
    Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs) && interlocuteurs) interlocuteurs->Vider();
    FServeur.reset();
  }
  FStore = nullptr;
  FRecuperateur = nullptr;
  TApplicationKS::Finalize();
  TSingletonServiceNTQuarn::SignalerFinApplicationAuServiceControlManager();
  // The host is the cycle's: the next cycle of this process starts anew.
  FStatutService = TSingletonServiceNTQuarn::StatutSortie();
  TSingletonServiceNTQuarn::Reinitialiser();
}

int TApplicationServeurModeServeur::StatutSortie() const {
  // A service stopped for a reason ends with that reason's status.
  return FStatutService != 0 ? FStatutService : FStatutSortie;
}

QString TApplicationServeurModeServeur::NomCommercial() { return ApplicationServeurModeServeur_RS_NomCommercial(); }

void TApplicationServeurModeServeur::SurExceptionInitialize(const TClass& AClasse, const QString& AMessage) {
  FStatutSortie = 1;
  TApplicationKS::SurExceptionInitialize(AClasse, AMessage);
}

void TApplicationServeurModeServeur::EcrireJournalSysteme(const QString& AMessage) {
  EcrireJournalApplication(ApplicationServeurModeServeur_RS_TitreArretApplication(), AMessage);
  std::fprintf(stderr, "KsServeur: %s\n", AMessage.toLocal8Bit().constData());
}

void TApplicationServeurModeServeur::EcrireJournalApplication(const QString& ATitre, const QString& AMessage) {
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
    journaux->EcrireEvenementJournaux(QStringLiteral("Application"), RS_PrioriteInfo(), ATitre, AMessage, 1);
}

KS_CLASSE_DEFINIE(TApplicationServeurModeServeur)

}  // namespace ks
