#include "programme/DemarrageControleurProgramme.h"

#include <netinet/in.h>

#include <QFileInfo>
#include <utility>
#include <vector>

#include "core/application/ContextesActivation.h"
#include "core/application/MessagesSimples.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"
#include "core/produit/ApplicationKS.h"
#include "core/system/Fichiers.h"
#include "database/netbase/ListeNetBases.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/MessagerieInterne.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/login/InterfacesLogin.h"
#include "network/orders/OrdreReseau.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/utilisateurs/EtatServeurDonneesUTI.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/ControlePosteProgramme.h"
#include "programme/InformationApplicationKS.h"
#include "programme/LienControleurProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ModuleServeurDonneesKS.h"

namespace ks {

namespace {

// Registers AObjet under I unless something is registered there; true when
// registered here (to be taken out at the end).
template <class I>
bool RecenserDCP(I* AObjet) {
  Ptr<I> present;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(present)) return false;
  TSingletonDictionnaireExtensions::AjouterExtension(I::IID, AObjet);
  return true;
}

// The machine's trace, at the level the registry gives it.
std::unique_ptr<TTraceSimple> CreerTraceEtatsDCP() {
  const QString nom = QStringLiteral("EtatsServeur");
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers)) dossiers = nullptr;
  const QString fichier = CheminTraceDebug(dossiers.get(), QStringLiteral("Etats.traces"));
  const int32_t niveau = NiveauTraceRegistre(nom);
  if (niveau > 0 && !fichier.isEmpty()) CreerDossierPrive(QFileInfo(fichier).path());
  auto trace = std::make_unique<TTraceSimple>(nom, fichier, false, 1, false);
  trace->Activer(niveau);
  return trace;
}

// The data-server row of AGuid in the program's users base.
bool ServeurDonneesParGuidDCP(const QString& AGuid, TypeServeurDonnees& AServeur) {
  Ptr<IGestionNetBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion || !gestion->GetBaseXiUTI())
    return false;
  TXiServeurDonnees& table = *gestion->GetBaseXiUTI()->ServeursDonnees();
  const uint32_t numero = table.ChercherParGUID(AGuid);
  if (numero == 0) return false;
  AServeur = table.Lire(numero);
  return true;
}

Ptr<IGestionBaseUtilisateurs> GestionBaseUtilisateursDCP() {
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) gestion = nullptr;
  return gestion;
}

}  // namespace

void TGestionReponseLoginServeurKS::ReagirReponseLogin(const TypeReponseLogin& AReponse) {
  if (AReponse.Client && AReponse.Resultat == TypeResultatReponseLogin::LoginOk && FMachine)
    FMachine->SetEtat(TypeEtatKsServeur::EHS_Logue);
}

TDemarrageControleurProgramme::TDemarrageControleurProgramme(const QString& APlanning, TLienControleurProgramme* ALien,
                                                             TQsServeurDonnees* AServeur,
                                                             TModuleServeurDonneesKS* AModule,
                                                             TGestionnaireInvocateursMultiples* AEvenements,
                                                             IPersistanceParametresApplicatif* AStore,
                                                             TGestionnaireLoginClient* AGestionnaireLogin)
    : OnErreurCritique(AfficherErreurCritiqueEtTerminerApplication),
      FLien(ALien),
      FServeur(AServeur),
      FModule(AModule),
      FInformations(Nouveau<TInformationsMachineAEtats>()),
      FMessagerie(Nouveau<TMessagerieInterne>()),
      FTrace(CreerTraceEtatsDCP()) {
  TQsClientControleur* client = FLien->Client();
  client->SetLien(FServeur);
  FServeur->SetLien(client);
  // Clients are relayed once this program is logged in on the link, and
  // until the link drops.
  FServeur->SetLienLogue(false);
  client->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementDeconnexionServeur>().Ajouter(
      Methode<&TDemarrageControleurProgramme::SurDeconnexionLien>(this));

  TDependancesMachineAEtatsServeurKS d;
  d.GestionnaireApplication = AEvenements;
  d.EvenementsClientControleur = client->GestionnaireInvocateursMultiples();
  d.SurLogue = [serveur = FServeur] { serveur->SetLienLogue(true); };
  d.EvenementsServeurDonnees = FServeur->GestionnaireInvocateursMultiples();
  d.Trace = FTrace.get();
  d.ActiverControleur = [client](TypeEnsembleProtocoles AProtocoles) {
    TypeContexteActivation contexte;
    contexte.Init(AProtocoles, false, false);
    client->Activer(contexte, false);
  };
  d.DesactiverControleur = [client] {
    TypeContexteDesactivation contexte;
    contexte.Init({TypeDefinitionProtocole::UDP, TypeDefinitionProtocole::TCP},
                  TypeModeDeconnexionApplicatif::MDA_Aucun, false);
    client->Desactiver(contexte, false);
  };
  d.ControleurTcpActif = [client] { return client->TcpActif(); };
  d.RechercheUdpActive = [lien = FLien] { return lien->Parametres().GetRechercheUdpActive(); };
  d.DemanderInfosProfilsServeurs = [] {
    // A failed fetch shows in the next check (the row is not found).
    QString erreur;
    DemanderInfosProfilsServeurs(erreur);
  };
  d.NomPlanning = APlanning;
  d.ServeurDonneesParGuid = ServeurDonneesParGuidDCP;
  d.ControlerPoste = [](const TypeServeurDonnees& AServeur, QString& ATitre, QString& AMessage) {
    return ControlerPostePlanning(GestionBaseUtilisateursDCP().get(), AServeur, ATitre, AMessage);
  };
  // The controller told that the planning runs here, over the link's connection.
  d.ServeurDonneesLance = [](const TypeServeurDonnees& AServeur) {
    Ptr<IGestionBaseUtilisateurs> gestion = GestionBaseUtilisateursDCP();
    const uint32_t numero =
        gestion && gestion->GetBaseXiUTI() ? gestion->GetBaseXiUTI()->ServeursDonnees()->ChercherParGUID(AServeur.GUID)
                                           : 0;
    return numero != 0 && SignalerServeurDonneesLance(gestion.get(), numero, IdentConnexionControleurUTI(),
                                                      NomPosteHoteUTI());
  };
  d.DefinirServeurDonneesCourant = [this](const TypeServeurDonnees& AServeur) {
    DefinirServeurDonneesCourant(AServeur.Ident);
  };
  d.ErreurCritique = [this](const QString& ATitre, const QString& AMessage) {
    if (OnErreurCritique) OnErreurCritique(ATitre, AMessage);
  };
  d.Loguer = [this] { Loguer(); };
  const auto baseChargee = [] {
    Ptr<IListeNetBases> liste;
    return TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste && liste->EstChargee(0);
  };
  d.BaseChargee = baseChargee;
  // The file the planning's row names, read into rank 0; its end moves the
  // machine on. A failed reading is shown and leaves the machine reading.
  d.LireBase = [](const QString& ANomFichier) { LireBaseAfficheeServeur(ANomFichier); };
  d.FermerBase = [] { FermerBaseAffichee(false); };
  // The displayed base saved whole when it holds unsaved changes (before it
  // is closed, or logged in again); a failed save is told by the manager.
  d.EnregistrerBaseSiModifiee = [] { EnregistrerBaseAfficheeSiModifiee(); };
  d.LireServeurDonneesCourant = [module = FModule](TypeServeurDonnees& AServeur) {
    return module->LireServeurDonnees(AServeur);
  };
  // The program listens from its start (every client turned away while the
  // link is down): in service is listening with the displayed base loaded.
  // Without a base, a lost link starts no countdown and the search goes on.
  d.ServeurActif = [serveur = FServeur, baseChargee] { return serveur->TcpActif() && baseChargee(); };
  d.ActiverServeur = [serveur = FServeur] {
    TypeContexteActivation contexte;
    contexte.Init({}, false, false);
    serveur->Activer(contexte, false);
  };
  d.DesactiverServeur = [serveur = FServeur] {
    TypeContexteDesactivation contexte;
    contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_Aucun, false);
    serveur->Desactiver(contexte, false);
  };
  // In service: the base, loaded while the program listened already (no
  // change of activation told it), is served from now on. Back in service:
  // each connection of the data server object that had logged in is
  // declared again to the controller (an ident asked for it); the
  // controller's answers then go the usual way. One that never logged in
  // is left alone: the program listening from its start, a client can come
  // in between the base's reading and the service, and a new ident would
  // lose the login it has under way. The connections are taken before the
  // report to the controller: it waits for its answer, and a client that
  // logs in meanwhile is known to the controller by the ident it has.
  d.ServeurDonneesEnService = [client, serveur = FServeur, module = FModule] {
    std::vector<std::pair<int32_t, sockaddr_in>> connexions;
    if (const TXiClientConnecte* table = serveur->TableClientsConnectes())
      for (const TypeClientIP& connexion : table->Parcours())
        if (connexion.IdentUtilisateur != 0) connexions.emplace_back(connexion.IdentConnexion, connexion.Adresse);
    module->SignalerBaseServie(serveur->TcpActif());
    module->SignalerEtatAuControleur(serveur->TcpActif());
    for (const std::pair<int32_t, sockaddr_in>& connexion : connexions)
      client->DemanderIdentConnexion(connexion.first, connexion.second);
  };
  d.EnvoyerMessageUtilisateurs = [messagerie = FMessagerie](uint8_t AGenre, int32_t AMinutes) {
    try {
      messagerie->DiffuserMessage(AGenre, {}, TComportementAsynchrone::Class(), uint32_t(AMinutes), QString());
    } catch (const Exception&) {  // nobody to tell
    }
  };
  FMachine = Nouveau<TMachineAEtatsServeurKS>(std::move(d));
  FModule->OnArreterDecompte = [machine = FMachine.get()] { machine->ArreterDecompte(); };

  Ptr<IGestionnaireLoginClient> login;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(login);
  FReponseLogin = Nouveau<TGestionReponseLoginServeurKS>(login.get(), static_cast<IMachineAEtatsServeurKS*>(FMachine.get()));

  FConnexionService = Nouveau<TParametresConnexionServiceNTClient>(AStore, AGestionnaireLogin);
  FConnexionServiceRecensee = RecenserDCP<IParametresConnexionServiceNTClient>(FConnexionService.get());
  FFichierMDPSPR = Nouveau<TFichierMDPSPRServiceSysteme>(FConnexionService.get());
  FFichierMDPSPRRecense = RecenserDCP<IFichierMDPSPRPourServiceNT>(FFichierMDPSPR.get());
  FInformationsRecensees = RecenserDCP<IInformationsMachineAEtats>(FInformations.get());
  FMachineRecensee = RecenserDCP<IMachineAEtatsServeurKS>(FMachine.get());
  FReponseLoginRecensee = RecenserDCP<IGestionReponseLogin>(FReponseLogin.get());
  FLien->Module().SetMachineAEtats(FMachine.get());
}

TDemarrageControleurProgramme::~TDemarrageControleurProgramme() {
  Arreter();
  FLien->Module().SetMachineAEtats(nullptr);
  FModule->OnArreterDecompte = nullptr;
  if (FReponseLoginRecensee) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionReponseLogin::IID);
  if (FMachineRecensee) TSingletonDictionnaireExtensions::SupprimerExtension(IMachineAEtatsServeurKS::IID);
  if (FInformationsRecensees) TSingletonDictionnaireExtensions::SupprimerExtension(IInformationsMachineAEtats::IID);
  if (FFichierMDPSPRRecense) TSingletonDictionnaireExtensions::SupprimerExtension(IFichierMDPSPRPourServiceNT::IID);
  FFichierMDPSPR = nullptr;
  if (FConnexionServiceRecensee)
    TSingletonDictionnaireExtensions::SupprimerExtension(IParametresConnexionServiceNTClient::IID);
  FConnexionService = nullptr;
  FReponseLogin = nullptr;
  FMachine = nullptr;
  FLien->Client()->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementDeconnexionServeur>().Enlever(
      Methode<&TDemarrageControleurProgramme::SurDeconnexionLien>(this));
  FServeur->SetLienLogue(true);
  FServeur->SetLien(nullptr);
  FLien->Client()->SetLien(nullptr);
  SetIdentServeurDonneesCourant(0);
}

void TDemarrageControleurProgramme::Demarrer() { FMachine->Demarrer(); }

void TDemarrageControleurProgramme::SurDeconnexionLien(const TypeDeconnexionServeur&) { FServeur->SetLienLogue(false); }

void TDemarrageControleurProgramme::Arreter() { FMachine->Arreter(); }

bool TDemarrageControleurProgramme::PreparerLoginAutomatique() {
  TypeLoginChiffre invite;
  invite.SetValeurEnClair(QStringLiteral("INV"));
  TypeMotDePasseChiffre vide;
  vide.SetValeurEnClair(QString());
  FInformations->SetLogin1(invite);
  FInformations->SetMotDePasse1(vide);
  const TypeLoginChiffre login = FConnexionService->GetLogin();
  FInformations->SetLogin2(login);
  FInformations->SetMotDePasse2(FConnexionService->GetMotDePasse());
  FInformations->SetMode(7);
  if (login.FValeurChiffree.isEmpty()) return false;
  FMachine->SetConnexionAutomatique(true);
  return true;
}

void TDemarrageControleurProgramme::Loguer() {
  Ptr<IGestionnaireLoginClient> login;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(login) || !login) return;
  // The reply handler moves the machine on success.
  login->Loguer(FInformations->GetLogin1(), FInformations->GetMotDePasse1(), FInformations->GetLogin2(),
                FInformations->GetMotDePasse2(), 0, TypeStatutConnexion::DemandeInvite, false);
}

void TDemarrageControleurProgramme::DefinirServeurDonneesCourant(uint32_t AIdent) {
  SetIdentServeurDonneesCourant(AIdent);
  FModule->SetIdentServeurDonnees(AIdent);
  FServeur->SetIdentServeurDonnees(AIdent);
  FLien->Client()->SetIdentServeurDonnees(AIdent);
}

KS_CLASSE_DEFINIE(TGestionReponseLoginServeurKS)

}  // namespace ks
