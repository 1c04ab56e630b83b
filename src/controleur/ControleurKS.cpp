#include "controleur/ControleurKS.h"

#include <algorithm>

#include "controleur/LoginControleur.h"
#include "controleur/ServicesControleur.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/EnvoiHost.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/clientserveur/ClientServeur.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/udp/CommunicationUdp.h"
#include "network/udp/LimitationDemandeDePresence.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(Controleur, BaseCompleteRefusee,
                    "La base des utilisateurs complète n'est donnée qu'à un administrateur connecté")
KS_CHAINE_RESSOURCE(Controleur, NomApplication, "KsControleur")

// The controller's side of party 8: the users-base services' list is
// reached through it; the controller calls nothing through it.
class TPartieServicesControleur : public TInterlocuteurDistant {
  KS_CLASSE(TPartieServicesControleur, TInterlocuteurDistant)
 public:
  TPartieServicesControleur() : TInterlocuteurDistant(IdentifiantInterlocuteurControleurUTI) {}
  void Transporter(TByteDynArray&, int32_t, TByteDynArray&, bool) override {
    throw Exception(QStringLiteral("Le contrôleur n'appelle aucun service distant"));
  }
};

namespace {

// A connection with a granted login.
bool EstLogueControleur(const TypeClientIP& AClient) { return AClient.Statut < TypeStatutConnexion::DemandeModif; }

}  // namespace

TControleurKS::TControleurKS(IGestionNetBaseUtilisateurs* ABase, IInformationApplication* AInformation,
                             const TReglagesControleur& AReglages)
    : FBase(ABase),
      FInformation(AInformation),
      FReglages(AReglages),
      FBlackList(std::make_unique<TClassBlackListageClientServeur>()),
      FLimitation(std::make_unique<TClassLimitationDemandeDePresence>()) {
  AppliquerNiveauSecuriteBlackList(*FBlackList, FReglages.NiveauSecurite);
  FTcp = std::make_unique<TCommunicationTcpServeur>(FBlackList.get());
  FLogin = Nouveau<TGestionnaireLoginControleur>(*this);
  FServices = std::make_unique<TServicesBaseUtilisateursControleur>(*this);
  FListeServices = FServices->CreerListeProxies();
  FPartie = Nouveau<TPartieServicesControleur>();
  FPartie->AjouterListeProxies(FListeServices.get());
  BrancherTcp();
}

TControleurKS::~TControleurKS() {
  *FVivant = false;
  Desactiver();
  FPartie->RetirerListeProxies(FListeServices.get());
}

void TControleurKS::BrancherTcp() {
  TCommunicationTcpServeur& tcp = *FTcp;
  tcp.SetAdresseLocal(FReglages.AdresseTcp);
  tcp.SetPortLocal(FReglages.PortTcp);
  tcp.SetGenreApplication(TypeGenreProcess::GP_Controleur);
  tcp.SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  tcp.SetNomApplication(Controleur_RS_NomApplication());
  // A logged data server asks an ident for each of its clients.
  tcp.SetRelaisServeursDonnees(true);
  tcp.OnRemplirInfosHostServeur = [this](TCommunicationIp*, int32_t, TEnvoiHostServeur& AHost) {
    AHost.FPortTCP = FTcp->GetPortNum();
    AHost.FVersion = FInformation->Version();
    AHost.FNomApplication = Controleur_RS_NomApplication();
  };
  tcp.SurConnexion = [this](TCommunicationTcp*, int32_t AIdent, int32_t) {
    FTcp->EnvoyerIdentConnexion(AIdent, 0, AIdent, AIdent, AIdent);
  };
  // A relayed connection: its idents go back to the data server, the
  // client's ident there first, and that ident is kept in its row.
  tcp.SurCommunicationPrete = [this](int32_t ALocal, int32_t AIdent, int32_t, int32_t) {
    if (ALocal == 0) return;
    int32_t numero = 0;
    TypeClientIP client;
    if (FTcp->TrouverClientConnecteDIdent(AIdent, numero, client)) {
      client.IdentConnexionServeur = ALocal;
      FTcp->ModifierClientConnecteAvecNotifications(numero, client, false);
    }
    FTcp->EnvoyerIdentConnexion(AIdent, ALocal, AIdent, AIdent, AIdent);
  };
  tcp.OnReceptionHostClient = [](TCommunicationIp*, int32_t, TEnvoiHostClient&) { return true; };
  // A data server tells the end of each client it carried (CM_DECONNEXION
  // in that client's name, admitted from its relay only): the relayed
  // connection goes, with its login and its count on the row.
  tcp.OnDeconnexionApplicatif = [this](TCommunicationIp*, int32_t AIdent, TypeModeDeconnexionApplicatif, TDateTime) {
    int32_t numero = 0;
    TypeClientIP client;
    if (AIdent != 0 && FTcp->TrouverClientConnecteDIdent(AIdent, numero, client) &&
        client.IdentConnexion != client.IdentConnexionParent)
      FTcp->ClientNumeroDeconnecte(numero);
  };
  tcp.SurSuppressionInfosDistant = [this](int32_t AIdent, int32_t) { SurConnexionSupprimee(AIdent); };
  const auto admission = [](int32_t, const QString& ANom, int32_t, int32_t) { return OrdreAdmis(ANom); };
  tcp.SurTraitementOrdreReseauAvantLogin = admission;
  tcp.SurTraitementOrdreReseauAutorise = admission;
  tcp.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in& AAdresse, const TypeInfosEchange& AInfos,
                                   const TypeChaineCourte128& ANom, int32_t, int32_t, QByteArray& AParametre) {
    // The sender: the connection the message names, else the socket's own.
    int32_t ident = AInfos.IdentConnexion;
    if (ident == 0) {
      int32_t numero = 0;
      TypeClientIP client;
      if (!FTcp->TrouverClientConnecteDAdresse(AAdresse, numero, client)) return;
      ident = client.IdentConnexion;
    }
    ExecuterOrdre(ident, QString(ANom), AParametre);
  };
}

bool TControleurKS::OrdreAdmis(const QString& ANom) {
  const TObjetSerialisableClass* classe = TQsClientServeur::ClasseOrdreParNom(ANom);
  return classe && (classe->InheritsFrom(&TOrdreLogin::Class()) ||
                    classe->InheritsFrom(&TCommandeRecupererBaseUtilisateurs::Class()) ||
                    classe->InheritsFrom(&TOrdreInvocationService::Class()));
}

void TControleurKS::Activer() {
  if (FActif) return;
  FTcp->Activer(true);
  if (!FReglages.PortUdp.isEmpty()) {
    FUdp = std::make_unique<TCommunicationUdpServeur>(FBlackList.get(), FLimitation.get());
    FUdp->SetPortLocal(FReglages.PortUdp);
    FUdp->SetGenreApplication(TypeGenreProcess::GP_Controleur);
    FUdp->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
    FUdp->SetNomApplication(Controleur_RS_NomApplication());
    FUdp->OnRemplirInfosHostServeur = FTcp->OnRemplirInfosHostServeur;
    try {
      FUdp->Activer(true);
    } catch (...) {
      FUdp.reset();
      FTcp->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
      throw;
    }
  }
  // Where the login orders find the login manager.
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireLoginServeur::IID,
                                                     static_cast<IGestionnaireLoginServeur*>(FLogin.get()));
  FRecense = true;
  FActif = true;
}

void TControleurKS::Desactiver() {
  if (!FActif) return;
  FActif = false;
  if (FUdp) {
    FUdp->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
    FUdp.reset();
  }
  FTcp->Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
  FConnexions.clear();
  FChangements.clear();
  if (FRecense) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireLoginServeur::IID);
    FRecense = false;
  }
}

uint16_t TControleurKS::PortTcp() const { return FTcp->GetPortNum(); }

uint16_t TControleurKS::PortUdp() const { return FUdp ? FUdp->GetPortNum() : 0; }

TBaseXiUTI& TControleurKS::Base() const { return *FBase->GetBaseXiUTI(); }

bool TControleurKS::LireClient(int32_t AIdent, TypeClientIP& AClient) const {
  int32_t numero = 0;
  return FTcp->TrouverClientConnecteDIdent(AIdent, numero, AClient);
}

int32_t TControleurKS::ConnexionTenant(uint32_t AIdentServeur) const {
  if (AIdentServeur == 0) return 0;
  for (const auto& [ident, connexion] : FConnexions)
    if (connexion.ServeurDonneesTenu == AIdentServeur && FTcp->ClientConnecteDIdent(ident)) return ident;
  return 0;
}

bool TControleurKS::Relayee(int32_t AIdent, int32_t& AParent, int32_t& ALocal) const {
  const TypeClientIP* client = FTcp->ClientConnecteDIdent(AIdent);
  if (!client || client->IdentConnexionParent == client->IdentConnexion || client->IdentConnexionServeur == 0)
    return false;
  AParent = client->IdentConnexionParent;
  ALocal = client->IdentConnexionServeur;
  return true;
}

bool TControleurKS::UtilisateurLogue(int32_t AIdent, uint32_t& AIdentUtilisateur, uint8_t& AGenre) const {
  const TypeClientIP* client = FTcp->ClientConnecteDIdent(AIdent);
  if (!client || !EstLogueControleur(*client) || client->IdentUtilisateur == 0) return false;
  AIdentUtilisateur = client->IdentUtilisateur;
  AGenre = client->GenreUtilisateur;
  return true;
}

bool TControleurKS::EstAdministrateur(uint32_t AIdentUtilisateur) const {
  TBaseXiUTI& base = Base();
  const uint32_t numero = base.Utilisateurs()->NumeroDepuisIdent(AIdentUtilisateur);
  if (numero == 0) return false;
  if (base.Utilisateurs()->Lire(numero).GenreUtilisateur == GenreUtilisateurSuperUtilisateur) return true;
  TXiAffectationUtilisateur& affectations = *base.Affectations();
  for (uint32_t n : affectations.GetNumerosArticles()) {
    const TypeAffectationUtilisateur& affectation = affectations.Lire(n);
    if (affectation.NumeroUtilisateur == numero && affectation.NumeroGroupeUtilisateurs != 0 &&
        base.Groupes()->ArticleExiste(affectation.NumeroGroupeUtilisateurs) &&
        base.Groupes()->Lire(affectation.NumeroGroupeUtilisateurs).Autorisations == GA_Admin)
      return true;
  }
  return false;
}

// --- orders ------------------------------------------------------------------------------------

void TControleurKS::ExecuterOrdre(int32_t AIdent, const QString& ANom, QByteArray& AParametre) {
  // The sender's flag, read before anything else, so that an order that
  // cannot be read is answered too.
  const bool repondre = AParametre.isEmpty() || AParametre[0] != 0;
  const std::shared_ptr<bool> vivant = FVivant;
  ++FOrdresEnCours;
  try {
    const TObjetSerialisableClass* classe = TQsClientServeur::ClasseOrdreParNom(ANom);
    const bool service = classe && classe->InheritsFrom(&TOrdreInvocationService::Class());
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(AParametre, service ? FPartie.get() : nullptr);
    ordre->SetIdentEmetteur(AIdent);
    Ptr<IResultat> resultat;
    if (auto* recuperation = dynamic_cast<TCommandeRecupererBaseUtilisateurs*>(ordre.get())) {
      // The whole users base holds every user's recoverable password.
      const bool complete = recuperation->FPartie == PartieUTIComplete;
      uint32_t utilisateur = 0;
      uint8_t genre = 0;
      if (complete && !(UtilisateurLogue(AIdent, utilisateur, genre) && EstAdministrateur(utilisateur)))
        throw Exception(Controleur_RS_BaseCompleteRefusee());
      // Written from the controller's own base (the order's own run finds
      // the registered one: this process registers none).
      recuperation->FFlux = std::make_unique<TMemoryStream>();
      FBase->EcrireDansFlux(recuperation->FFlux.get(), !complete);
      TypeClientIP client;
      if (LireClient(AIdent, client) && client.IdentConnexionParent == client.IdentConnexion) {
        TypeConnexionControleur& connexion = Connexion(AIdent);
        connexion.Copie = std::max(connexion.Copie, complete ? TypeConnexionControleur::TypeCopie::Complete
                                                             : TypeConnexionControleur::TypeCopie::Serveurs);
      }
    } else if (service) {
      FServices->SetAppelant(AIdent);
      struct TFinAppel {
        TServicesBaseUtilisateursControleur& Services;
        ~TFinAppel() { Services.SetAppelant(0); }
      } fin{*FServices};
      ordre->Executer(resultat);
    } else {
      ordre->Executer(resultat);
    }
    if (!*vivant) return;
    if (ordre->GetReponseAttendue()) Repondre(AIdent, ANom, ordre.get());
    FLogin->ApresReponse(AIdent);
  } catch (Exception& e) {
    if (*vivant && repondre) RepondreException(AIdent, ANom, e);
  }
  if (!*vivant) return;
  if (--FOrdresEnCours == 0) EnvoyerChangements();
}

void TControleurKS::Repondre(int32_t AIdent, const QString& ANom, TOrdreReseau* AOrdre) {
  const QByteArray reponse = EcrireOrdreReponse(AOrdre);
  FTcp->RepondreOrdreReseau(TCommunicationTcpServeur::AuClient(AIdent), ANom, reponse.constData(),
                            uint32_t(reponse.size()));
}

void TControleurKS::RepondreException(int32_t AIdent, const QString& ANom, Exception& AException) {
  try {
    Detenu<TOrdreDeclencherException> reponse = NouveauDetenu<TOrdreDeclencherException>(&AException, nullptr);
    reponse->SetIdentEmetteur(AIdent);
    Repondre(AIdent, ANom, reponse.get());
  } catch (const Exception&) {
    // Nothing else to tell the sender.
  }
}

void TControleurKS::EnvoyerOrdre(int32_t AParent, TOrdreReseau* AOrdre, int32_t AAutorisations) {
  QByteArray octets = EcrireOrdreRequete(AOrdre);
  FTcp->EnvoyerOrdreReseau(TCommunicationTcpServeur::AuClient(AParent), AOrdre->ClassName(), AAutorisations,
                           int32_t(IdentifiantInterlocuteurControleurUTI), octets);
}

// --- the copies --------------------------------------------------------------------------------

void TControleurKS::Diffuser(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent) {
  FChangements.push_back({ATable, AGenre, AIdent});
  if (FOrdresEnCours == 0) EnvoyerChangements();
}

void TControleurKS::EnvoyerChangements() {
  if (!FActif) {
    FChangements.clear();
    return;
  }
  const std::shared_ptr<bool> vivant = FVivant;
  std::vector<TChangement> changements = std::exchange(FChangements, {});
  for (const TChangement& changement : changements) {
    Detenu<TOrdreReseau> ordre =
        OrdreChangementDepuisBase(changement.Table, changement.Genre, changement.Ident, Base(), nullptr);
    if (!ordre) continue;
    const bool serveurs = changement.Table == TypeGenreTableBU::GT_ServeurDonnees ||
                          changement.Table == TypeGenreTableBU::GT_ServeurSecondaire;
    const QByteArray octets = EcrireOrdreRequete(ordre.get());
    std::vector<int32_t> destinataires;
    for (const auto& [ident, connexion] : FConnexions) {
      TypeClientIP client;
      if (connexion.Copie == TypeConnexionControleur::TypeCopie::Aucune || !LireClient(ident, client) ||
          client.IdentConnexionParent != client.IdentConnexion)
        continue;
      if (serveurs ||
          (connexion.Copie == TypeConnexionControleur::TypeCopie::Complete && EstLogueControleur(client)))
        destinataires.push_back(ident);
    }
    for (int32_t ident : destinataires) {
      QByteArray copie = octets;
      FTcp->EnvoyerOrdreReseau(TCommunicationTcpServeur::AuClient(ident), ordre->ClassName(), serveurs ? 32 : 64,
                               int32_t(IdentifiantInterlocuteurControleurUTI), copie);
      if (!*vivant) return;
    }
  }
}

void TControleurKS::CompterLogue(uint32_t AIdentServeurDonnees, uint8_t AGenre, bool AAjout) {
  TXiServeurDonnees& serveurs = *Base().ServeursDonnees();
  const uint32_t numero = serveurs.NumeroDepuisIdent(AIdentServeurDonnees);
  if (numero == 0 || AGenre >= NombreGenresUtilisateurLogue) return;
  TypeServeurDonnees ligne = serveurs.Lire(numero);
  int32_t& compte = ligne.NbUtilisateursLogues[AGenre];
  compte = AAjout ? compte + 1 : std::max(0, compte - 1);
  try {
    FServices->EcrireServeurDonnees(numero, ligne, false);
  } catch (const Exception&) {
    // The count is the copies' information only.
  }
}

void TControleurKS::SurConnexionSupprimee(int32_t AIdent) {
  FLogin->Oublier(AIdent);
  const auto trouve = FConnexions.find(AIdent);
  if (trouve == FConnexions.end()) return;
  const TypeConnexionControleur connexion = trouve->second;
  FConnexions.erase(trouve);
  if (!FActif) return;
  // A lost link stops the row its data server ran; a client's count goes.
  if (connexion.ServeurDonneesTenu != 0) FServices->ArreterServeurDonnees(connexion.ServeurDonneesTenu);
  if (connexion.ServeurDonneesCompte != 0) CompterLogue(connexion.ServeurDonneesCompte, connexion.GenreCompte, false);
}

}  // namespace ks
