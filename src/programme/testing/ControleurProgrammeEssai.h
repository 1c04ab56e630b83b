#pragma once

// The program against the test controller: the controller owns a users base
// with "admin" and the data server "{lycee}" and logs "admin" in as the
// second login (after none, the login window's, or after the guest's, the
// automatic start's); before a login it serves the login orders, the fetch
// of the users base's servers part and the report that the planning is
// launched. The program serves a planning of it, its link aimed at the
// controller, on a free loopback port; the login window's part is played by
// SaisirLogin.
//
// The program is stopped before the controller and the owner's base go.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/testing/ApplicationTest.h"
#include "model/serveur/TachePlanifiee.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "programme/DemarrageControleurProgramme.h"
#include "programme/LienControleurProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ServeurProgramme.h"

namespace ks::test {

inline TReglagesEcouteTcp ReglagesBoucleLocaleEssai() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

inline TypeMotDePasseChiffre MotDePasseEssai(const QString& AClair) {
  TypeMotDePasseChiffre valeur;
  valeur.SetValeurEnClair(AClair);
  return valeur;
}

class TControleurProgrammeEssai {
 public:
  // AMotDePasseAdmin: the administrator's password in the controller's row,
  // kept as its enciphered value as the controller's rows hold it (empty:
  // the row has none; the controller's login checks its own list).
  explicit TControleurProgrammeEssai(const QString& AMotDePasseAdmin = QString()) {
    TypeUtilisateur admin{};
    admin.GenreUtilisateur = GenreUtilisateurStandard;
    admin.Nom = QStringLiteral("Administrateur");
    admin.LoginUtilisateur.SetValeurEnClair(QStringLiteral("admin"));
    if (!AMotDePasseAdmin.isEmpty()) admin.MotDePasse = MotDePasseEssai(AMotDePasseAdmin);
    TXiUtilisateur& utilisateurs = *Proprietaire->GetBaseXiUTI()->Utilisateurs();
    NumeroAdmin = utilisateurs.CreerArticle(admin);
    IdentAdmin = utilisateurs.Lire(NumeroAdmin).Ident;
    TypeServeurDonnees lycee{};
    lycee.NomSysteme = QStringLiteral("Lycee");
    lycee.GUID = QStringLiteral("{lycee}");
    lycee.NomPublie = QStringLiteral("Lycée Hugo");
    Proprietaire->GetBaseXiUTI()->ServeursDonnees()->CreerArticle(lycee);
    Enregistre = Proprietaire->EnregistrerSiNecessaire();
    for (const QString& premier : {QString(), QStringLiteral("INV")})
      Login->Utilisateurs.push_back(
          {premier, QString(), QStringLiteral("admin"), QStringLiteral("Secret!"), 0, IdentAdmin, 0});
    Login->Brancher();
    Controleur.Tcp().SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString& ANom, int32_t, int32_t) {
      return TLoginControleurEssai::EstOrdreLoginEssai(ANom) ||
             TControleurBaseUtilisateursEssai::EstOrdreAvantLoginEssai(ANom);
    };
    Login->AutresOrdres = [this](const TypeInfosEchange& AInfos, const QString& ANom, int32_t AAutorisations,
                                 const QByteArray& AOctets) { CoteBase.Servir(AInfos, ANom, AAutorisations, AOctets); };
    Controleur.Version = Information->Version();
    Controleur.Activer();
    PortControleur = Controleur.PortTcp();
  }
  virtual ~TControleurProgrammeEssai() {
    ArreterProgramme();
    Controleur.Desactiver();
    Proprietaire->Liberer();
    TSingletonTachesPlanifiees::Finaliser();
  }
  TControleurProgrammeEssai(const TControleurProgrammeEssai&) = delete;
  TControleurProgrammeEssai& operator=(const TControleurProgrammeEssai&) = delete;

  // The program serving APlanning, started; AAvantDemarrage runs on it first.
  void DemarrerProgramme(const QString& APlanning) {
    Serveur = std::make_unique<TServeurProgramme>(ReglagesBoucleLocaleEssai(), APlanning);
    TQsClientControleur* lien = Serveur->LienControleur().Client();
    lien->SetAdresseServeur(QStringLiteral("127.0.0.1"));
    lien->SetPortLocalTcp(QString::number(PortControleur));
    Demarrage()->OnErreurCritique = [this](const QString& ATitre, const QString& AMessage) {
      Erreurs << ATitre + QStringLiteral(" | ") + AMessage;
    };
    AvantDemarrage(*Serveur);
    Serveur->Demarrer();
  }
  void ArreterProgramme() {
    if (!Serveur) return;
    AvantArret(*Serveur);
    Serveur->Arreter();
    Serveur.reset();
  }
  TDemarrageControleurProgramme* Demarrage() { return Serveur->Demarrage(); }
  TMachineAEtatsServeurKS& Machine() { return Demarrage()->Machine(); }
  // Runs the main loop and the machine's idle steps until AEtat (or 5 s).
  bool Atteindre(TypeEtatKsServeur AEtat) {
    return AttendreClientServeurEssai([&] {
      Machine().InvoquerServiceIdle();
      return Machine().GetEtat() == AEtat;
    });
  }
  // What the login window does on "Valider".
  void SaisirLogin(const QString& AMotDePasse) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(QStringLiteral("admin"));
    Demarrage()->Informations().SetLogin2(login, MotDePasseEssai(AMotDePasse));
    Demarrage()->Informations().SetMode(7);
    Machine().SetEtat(TypeEtatKsServeur::EHS_LoginSaisi);
  }

 protected:
  virtual void AvantDemarrage(TServeurProgramme&) {}
  virtual void AvantArret(TServeurProgramme&) {}

  static Ptr<TGestionBaseUtilisateurs> OuvrirProprietaire(TInstanciateurBaseUTIKSClient* AInstanciateur,
                                                          const QString& ADossier,
                                                          TGestionnaireInvocateursMultiples* AApplication) {
    Ptr<TGestionBaseUtilisateurs> gestion =
        Nouveau<TGestionBaseUtilisateurs>(AInstanciateur, ADossier, QStringLiteral("P.profils"), AApplication);
    gestion->Creer();
    gestion->Ouvrir(true);
    return gestion;
  }

 public:
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{12, 0, 2, 7});
  TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<TGestionMessagesTest> Messages = Nouveau<TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  TExtensionEssai<IPileGestionMessageSimple> PileRecensee{Pile.get()};
  QTemporaryDir Dossier;
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&Application);
  Ptr<TGestionBaseUtilisateurs> Proprietaire = OuvrirProprietaire(Instanciateur.get(), Dossier.path(), &Application);
  uint32_t NumeroAdmin = 0;
  uint32_t IdentAdmin = 0;
  bool Enregistre = false;  // the owner's base saved with its rows
  TControleurEssai Controleur;
  Ptr<TLoginControleurEssai> Login = Nouveau<TLoginControleurEssai>(Controleur);
  TExtensionEssai<IGestionnaireLoginServeur> LoginRecense{Login.get()};
  TControleurBaseUtilisateursEssai CoteBase{Controleur, Proprietaire.get()};
  uint16_t PortControleur = 0;
  std::unique_ptr<TServeurProgramme> Serveur;
  QStringList Erreurs;
};

}  // namespace ks::test
