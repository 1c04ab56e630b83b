#include "programme/ServeurProgramme.h"

#include "programme/ClientPourMaj.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/JournalPeriodique.h"
#include "database/netbase/ListeNetBases.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "model/serveur/DernieresBasesOuvertes.h"
#include "model/serveur/GestionnaireRepertoire.h"
#include "model/serveur/ModeleSauvegardeArchivage.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "network/clientserveur/Client.h"
#include "programme/AdminServeurGestionArchivageSauvegarde.h"
#include "network/clientserveur/MessagerieInterne.h"
#include "network/clientserveur/Serveur.h"
#include "network/login/InterfacesLogin.h"
#include "network/login/TraceurEvenementsTcp.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "programme/BaseUtilisateursProgramme.h"
#include "programme/ControleurEtatApplication.h"
#include "programme/DemarrageControleurProgramme.h"
#include "programme/GestionFichierBaseDistante.h"
#include "programme/ServiceAntiVirus.h"
#include "programme/InfosBasePubliee.h"
#include "programme/InstanciateurBaseAuxiliaire.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/LienControleurProgramme.h"
#include "programme/LoginProgramme.h"
#include "programme/ModuleServeurDonneesKS.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/TachesProgramme.h"

namespace ks {

namespace {

// The trace's folder: the data folder's "Journaux/Communication"; empty
// (nothing written) without a data folder.
QString DossierTraceTcpProgramme() {
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || !dossiers) return {};
  QString dossier = dossiers->GetDossierDonneesApplication();
  if (dossier.isEmpty()) return {};
  if (!dossier.endsWith(u'/')) dossier += u'/';
  return dossier + QStringLiteral("Journaux/Communication/");
}

// The application's store: the one filed in the registered list of stores;
// else, with a data folder, the store of that folder named after the
// program, made here (the application files its list of stores only when
// it runs, after the program is made); else none.
Ptr<IPersistanceParametresApplicatif> StoreApplicationProgramme() {
  Ptr<IListePersistanceParametresApplicatif> liste;
  Ptr<IPersistanceParametresApplicatif> store;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste)
    liste->Get(TypeNiveauDossierSpecial::NDS_Application, store);
  if (store) return store;
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || !dossiers ||
      dossiers->GetDossierDonneesApplication().isEmpty())
    return nullptr;
  return Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr);
}

// The registered list of statistics providers; else one made here over the
// special folders, its copies under "ServeurDonnees" (ARecensee: registered
// here, to be taken out at the end).
Ptr<IListeFournisseurLogStatistiques> ListeStatistiquesProgramme(bool& ARecensee) {
  ARecensee = false;
  Ptr<IListeFournisseurLogStatistiques> liste;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste) return liste;
  Ptr<IDossierSpecial> dossiers;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers);
  liste = Nouveau<TListeFournisseurLogStatistiques>(dossiers.get(), QStringLiteral("ServeurDonnees"));
  TSingletonDictionnaireExtensions::AjouterExtension(IListeFournisseurLogStatistiques::IID, liste.get());
  ARecensee = true;
  return liste;
}

TGestionnaireInvocateursMultiples* EvenementsLoginProgramme() {
  Ptr<IGestionnaireLoginClient> login;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(login) || !login) return nullptr;
  return login->GestionnaireEvenementsLogin();
}

}  // namespace

TServeurProgramme::TServeurProgramme(const TReglagesEcouteTcp& AReglages, const QString& APlanning)
    : FBaseUtilisateurs(std::make_unique<TBaseUtilisateursProgramme>(&FEvenementsBases)),
      FLien(std::make_unique<TLienControleurProgramme>()),
      // The exclusive-use state's events on the bases' application manager.
      FEcoute(std::make_unique<TServeurDonneesTcp>(AReglages, &FEvenementsBases)),
      FStore(StoreApplicationProgramme()),
      // Over the interlocutor manager the listening registered, the link's
      // client and the users base.
      FLogin(std::make_unique<TLoginProgramme>(FLien->Client())),
      // Publishes through the diffusion party the listening registered.
      FInstanciateur(Nouveau<TInstanciateurBaseServeur>(&FEvenementsBases)),
      // The program's current planning base follows rank 0.
      FBases(Nouveau<TListeNetBases>(FInstanciateur.get(), Nouveau<TMajGlobalesTablesXiKS>().get())),
      FModule(std::make_unique<TModuleServeurDonneesKS>(&FEcoute->ObjetServeur(), FStore.get())),
      FControleClients(std::make_unique<TControleurClientsConnectesAvantDesactivationKSServeur>(
          &FEcoute->ObjetServeur(),
          [module = FModule.get()](TypeServeurDonnees& AServeur) { return module->LireServeurDonnees(AServeur); })),
      FTaches(std::make_unique<TTachesProgramme>()) {
  // The controller's parties, in the manager the listening registered.
  FLien->RecenserParties();
  FEcoute->SetPersistance(FStore.get());
  FListeStatistiques = ListeStatistiquesProgramme(FListeStatistiquesRecensee);
  // The command line's level rules for this run over the stored one.
  TParametreSecuriteClientServeur& securite = FModule->ParametresSecurite();
  if (AReglages.NiveauSecuriteDonne) {
    securite.SetNiveauSecurite(AReglages.NiveauSecurite);
    securite.Appliquer(FEcoute->ObjetServeur().BlackList(), FEcoute->ObjetServeur().LimitationDemandeDePresence());
    securite.ArmerTimerRapport();
  }
  FListeStatistiques->AjouterFournisseur(static_cast<IFournisseurLogStatistiques*>(&securite));
  const Ptr<IPersistanceParametresApplicatif>& store = FStore;
  FTraceur = Nouveau<TTraceurEvenementsTcp>(&FEcoute->ObjetServeur(), store.get(),
                                            DossierTraceTcpProgramme(), EvenementsLoginProgramme(),
                                            FListeStatistiques.get());
  Ptr<ITraceurEvenementsTcp> traceur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(traceur)) {
    TSingletonDictionnaireExtensions::AjouterExtension(ITraceurEvenementsTcp::IID,
                                                       static_cast<ITraceurEvenementsTcp*>(FTraceur.get()));
    FTraceurRecense = true;
  }
  // The administrator's messages to one connection, sent by the listening.
  Ptr<IServiceMessagerieInterne> messagerie;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(messagerie)) {
    FMessagerie = Nouveau<TServiceMessagerieInterne>(static_cast<ICommuniquantReseau*>(&FEcoute->ObjetServeur()));
    TSingletonDictionnaireExtensions::AjouterExtension(IServiceMessagerieInterne::IID, FMessagerie.get());
  }
  // The controller this program logs in to, remembered for the update mode.
  if (Ptr<IPersistanceParametresApplicatif> storeMaj = StorePourMaj())
    FMemorisationMaj = Nouveau<TGestionMemorisationServeurPourMaj>(
        FLien->Client(), Nouveau<TStockageConnexionServeurPourMaj>(storeMaj.get()).get(),
        FLogin->GestionnaireLogin().GestionnaireEvenementsLogin());
  // The named folders, read from the application's store: the folders of
  // backups and archives the parameter sets look up by key.
  Ptr<IGestionnaireRepertoire> repertoires;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(repertoires)) {
    Ptr<TGestionnaireRepertoire> nouveau = Nouveau<TGestionnaireRepertoire>(
        QStringLiteral(".kal"), QStringList{QStringLiteral(".kkal"), QStringLiteral(".zip")},
        QStringList{QStringLiteral(".sauv"), QStringLiteral(".arch"), QStringLiteral(".kal")});
    nouveau->SetPersistance(FStore.get());
    nouveau->Charger();
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireRepertoire::IID,
                                                       static_cast<IGestionnaireRepertoire*>(nouveau.get()));
    FRepertoires = nouveau;
  }
  // The bases opened read-only beside the displayed one.
  DeclarerFournisseurBaseAuxiliaire(*FBases, &FEvenementsBases);
  // The identity card every save writes into the base's properties.
  Ptr<ICarteIdentiteBaseKS> carte;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(carte)) {
    Ptr<TCarteIdentiteBaseKS> nouvelle = Nouveau<TCarteIdentiteBaseKS>(true);
    TSingletonDictionnaireExtensions::AjouterExtension(ICarteIdentiteBaseKS::IID,
                                                       static_cast<ICarteIdentiteBaseKS*>(nouvelle.get()));
    FCarteIdentite = nouvelle;
  }
  Ptr<IListeNetBases> presente;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(presente)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID, static_cast<IListeNetBases*>(FBases.get()));
    FBasesRecensees = true;
  }
  // The module follows the displayed base from now on (the name of its file).
  FModule->SuivreBaseAffichee();
  // The server's backup and archive model, its folders the folder manager's;
  // the backup and archive administration of the base at rank 0.
  Ptr<IModeleSauvegardeArchivage> modele;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(modele)) {
    Ptr<IGestionnaireRepertoire> gestionnaire;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire);
    Ptr<TModeleSauvegardeArchivage> nouveau = Nouveau<TModeleSauvegardeArchivage>(FStore.get(), gestionnaire.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IModeleSauvegardeArchivage::IID,
                                                       static_cast<IModeleSauvegardeArchivage*>(nouveau.get()));
    FModeleSauvegarde = nouveau;
  }
  Ptr<IAdminGestionArchivageSauvegarde> admin;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(admin)) {
    Ptr<TAdminServeurGestionArchivageSauvegarde> nouvelle =
        Nouveau<TAdminServeurGestionArchivageSauvegarde>(static_cast<IListeNetBases*>(FBases.get()));
    TSingletonDictionnaireExtensions::AjouterExtension(
        IAdminGestionArchivageSauvegarde::IID, static_cast<IAdminGestionArchivageSauvegarde*>(nouvelle.get()));
    FAdminSauvegarde = nouvelle;
  }
  // The messages kept for absent recipients and the application state of the
  // served bases, before any base is made (its tasks attach it).
  Ptr<IControleurEtatApplication> controleur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(controleur)) {
    FControleurEtat =
        Nouveau<TControleurEtatApplication>(FEcoute->ObjetServeur().GestionnaireInvocateursMultiples(), false);
    FControleurEtat->InitialiserPersistance(FStore.get());
    TSingletonDictionnaireExtensions::AjouterExtension(
        IControleurEtatApplication::IID, static_cast<IControleurEtatApplication*>(FControleurEtat.get()));
  }
  // The web console's management of base files, over the folder manager (its
  // managed folders registered under the data folder at the first start), the
  // administration journal registered when it runs, and the data server.
  Ptr<IAuxSWGestionFichierBase> gestionFichierBase;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionFichierBase)) {
    Ptr<IGestionnaireRepertoire> gestionnaire;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire);
    Ptr<IDossierSpecial> dossiers;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) && dossiers)
      EnregistrerRepertoiresGeres(gestionnaire.get(), dossiers->GetDossierDonneesApplication());
    Ptr<TAuxSWGestionFichierBaseKS> nouvelle =
        Nouveau<TAuxSWGestionFichierBaseKS>(gestionnaire.get(), nullptr, &FEcoute->ObjetServeur());
    TSingletonDictionnaireExtensions::AjouterExtension(IAuxSWGestionFichierBase::IID,
                                                       static_cast<IAuxSWGestionFichierBase*>(nouvelle.get()));
    FGestionFichierBase = nouvelle;
  }
  // The antivirus server's settings, in the application's store.
  Ptr<IStockageParametresSse> stockageSse;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(stockageSse)) {
    Ptr<TStockageParametresSseProgramme> nouveau = Nouveau<TStockageParametresSseProgramme>(FStore.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IStockageParametresSse::IID,
                                                       static_cast<IStockageParametresSse*>(nouveau.get()));
    FStockageSse = nouveau;
  }
  // The displayed base's file operations, and the recent bases its reads feed.
  Ptr<IGestionDernieresBasesOuvertes> dernieres;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dernieres)) {
    dernieres = Nouveau<TGestionDernieresBasesOuvertes>(FStore.get(), cNombreBasesMemoriseesServeur);
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionDernieresBasesOuvertes::IID, dernieres.get());
    FDernieresBases = dernieres;
  }
  Ptr<IInstanciateurGestionNetBaseAffichee> affichee;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(affichee)) {
    affichee = Nouveau<TInstanciateurGestionNetBaseAfficheeServeur>(
        Nouveau<TIHMGestionFichierServeur>().get(), 0, static_cast<IListeNetBases*>(FBases.get()), nullptr, nullptr);
    TSingletonDictionnaireExtensions::AjouterExtension(IInstanciateurGestionNetBaseAffichee::IID, affichee.get());
    FInstanciateurBaseAffichee = affichee;
  }
  FInfosBasePubliee = Nouveau<TImplInfosBasePublieeServeurNetBase>(&FEvenementsBases);
  Ptr<IInfosBasePublieeServeur> infos;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(infos)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IInfosBasePublieeServeur::IID,
                                                       static_cast<IInfosBasePublieeServeur*>(FInfosBasePubliee.get()));
    FInfosBasePublieeRecensees = true;
  }
  if (!APlanning.isEmpty())
    FDemarrage = std::make_unique<TDemarrageControleurProgramme>(APlanning, FLien.get(), &FEcoute->ObjetServeur(),
                                                                 FModule.get(), &FEvenementsBases, store.get(),
                                                                 &FLogin->GestionnaireLogin());
}

TServeurProgramme::~TServeurProgramme() {
  FTaches.reset();
  FDemarrage.reset();
  FControleClients.reset();
  FListeStatistiques->EnleverFournisseur(static_cast<IFournisseurLogStatistiques*>(&FModule->ParametresSecurite()));
  FModule.reset();
  // Off the list while it is registered.
  if (FInfosBasePublieeRecensees) TSingletonDictionnaireExtensions::SupprimerExtension(IInfosBasePublieeServeur::IID);
  FInfosBasePubliee = nullptr;
  if (FInstanciateurBaseAffichee)
    TSingletonDictionnaireExtensions::SupprimerExtension(IInstanciateurGestionNetBaseAffichee::IID);
  FInstanciateurBaseAffichee = nullptr;
  // The bases go while the listening's party still holds their lists.
  FBases->FermerToutes();
  // The bases' tasks have left the controller.
  if (FControleurEtat) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IControleurEtatApplication::IID);
    FControleurEtat->Detacher();
    FControleurEtat->ArreterPurge();
  }
  FControleurEtat = nullptr;
  if (FDernieresBases) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionDernieresBasesOuvertes::IID);
  FDernieresBases = nullptr;
  if (FGestionFichierBase) TSingletonDictionnaireExtensions::SupprimerExtension(IAuxSWGestionFichierBase::IID);
  FGestionFichierBase = nullptr;
  if (FStockageSse) TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresSse::IID);
  FStockageSse = nullptr;
  if (FAdminSauvegarde) TSingletonDictionnaireExtensions::SupprimerExtension(IAdminGestionArchivageSauvegarde::IID);
  FAdminSauvegarde = nullptr;
  if (FModeleSauvegarde) TSingletonDictionnaireExtensions::SupprimerExtension(IModeleSauvegardeArchivage::IID);
  FModeleSauvegarde = nullptr;
  if (FRepertoires) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireRepertoire::IID);
  FRepertoires = nullptr;
  if (FCarteIdentite) TSingletonDictionnaireExtensions::SupprimerExtension(ICarteIdentiteBaseKS::IID);
  FCarteIdentite = nullptr;
  if (FBasesRecensees) TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
  FBases = nullptr;
  FInstanciateur = nullptr;
  if (FMessagerie) TSingletonDictionnaireExtensions::SupprimerExtension(IServiceMessagerieInterne::IID);
  FMessagerie = nullptr;
  if (FTraceurRecense) TSingletonDictionnaireExtensions::SupprimerExtension(ITraceurEvenementsTcp::IID);
  FTraceur->Detacher();
  FTraceur = nullptr;
  if (FListeStatistiquesRecensee)
    TSingletonDictionnaireExtensions::SupprimerExtension(IListeFournisseurLogStatistiques::IID);
  FListeStatistiques = nullptr;
  FMemorisationMaj = nullptr;
  FLogin.reset();
  FEcoute->SetPersistance(nullptr);
  FStore = nullptr;
  // The listening's interlocutor manager, emptied, lets the link's parties go.
  FEcoute.reset();
  FLien.reset();
  FBaseUtilisateurs.reset();
}

void TServeurProgramme::Demarrer() {
  FModule->SetEnArret(false);
  FEcoute->Demarrer();
  FTaches->Demarrer();
  if (FDemarrage) FDemarrage->Demarrer();
}

void TServeurProgramme::Arreter() {
  if (FDemarrage) FDemarrage->Arreter();
  // The listening's stop is not a state change the controller is told of.
  FModule->SetEnArret(true);
  FTaches->Arreter();
  if (FControleurEtat) FControleurEtat->ArreterPurge();
  FEcoute->Arreter();
  FLien->Arreter();
}

}  // namespace ks
