// The controller under test (tests only): TControleurKS over a users base of
// its own in a temporary folder (the supervisor's first password
// MotDePasseSPR), listening on a free loopback port, and clients of it as
// the programs of the suite are: a controller client (TQsClientControleur)
// that connects, exchanges the descriptors and logs in through the login
// manager, its party 8 registered so that the users-base services are called
// through the remote proxies a copy of the users base holds.
//
// Threads: the test's main thread, whose loop runs both ends.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "controleur/ControleurKS.h"
#include "controleur/LoginControleur.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/login/GestionnaireLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"
#include "programme/InformationApplicationKS.h"

namespace ks::test {

inline TypeLoginChiffre LoginKSEssai(const QString& ATexte) {
  TypeLoginChiffre login;
  if (!ATexte.isEmpty()) login.SetValeurEnClair(ATexte);
  return login;
}
inline TypeMotDePasseChiffre MotDePasseKSEssai(const QString& ATexte) {
  TypeMotDePasseChiffre valeur;
  if (!ATexte.isEmpty()) valeur.SetValeurEnClair(ATexte);
  return valeur;
}

// One program of the suite connected to the controller.
class TClientControleurKSEssai {
 public:
  explicit TClientControleurKSEssai(uint16_t APort, TypeGenreProcess AGenre = TypeGenreProcess::GP_Client) {
    Client->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
    Client->SetGenreApplication(AGenre);
    Client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(APort));
    Connecte = AttendreClientServeurEssai(
        [&] { return Client->GetIdentConnexionDirecte() != 0 && !Client->VersionServeur().Numeros.empty(); });
    if (!Connecte) return;
    CreerInterlocuteurClientUnique(8, static_cast<ICommuniquantReseau*>(Client.get()), ProtocoleTcp, Partie8,
                                   int32_t(Client->GetIdentConnexionDirecte()));
    Interlocuteurs->Recenser({8}, Partie8.get());
    Service = Nouveau<TServiceLoginQuarn>(Interlocuteurs.get());
    Login = Nouveau<TGestionnaireLoginClient>(Service.get(), Client.get(), nullptr);
  }
  ~TClientControleurKSEssai() {
    Proxies.reset();
    Interlocuteurs->Vider();
    Client->Free();
  }
  TClientControleurKSEssai(const TClientControleurKSEssai&) = delete;
  TClientControleurKSEssai& operator=(const TClientControleurKSEssai&) = delete;

  // The login with the two pairs (the first empty by default, the user second).
  TypeResultatReponseLogin Loguer(const QString& ALogin, const QString& AMotDePasse,
                                  TypeStatutConnexion AStatut = TypeStatutConnexion::DemandeModif,
                                  const QString& APremier = QString(), const QString& AMotDePassePremier = QString()) {
    if (!Connecte) return TypeResultatReponseLogin::ErreurCommunication;
    return Login->Loguer(LoginKSEssai(APremier), MotDePasseKSEssai(AMotDePassePremier), LoginKSEssai(ALogin),
                         MotDePasseKSEssai(AMotDePasse), 0, AStatut, false);
  }
  bool FluxChiffre() {
    return Client->ClientTcp()->InfosFluxDonnees().Format[0].Genre == TypeGenreFormatDonnees::GFD_Cryptees;
  }
  // A users-base service, called as a copy calls it: through its remote
  // proxies, over this client's party 8 (registered for the call).
  template <class I, class F>
  void Appeler(F AAppel) {
    if (!Proxies) Proxies = CreerProxiesServicesDistantsUTI();
    TExtensionEssai<IGestionnaireInterlocuteurs> recense{Interlocuteurs.get()};
    AAppel(*Proxies->GetService<I>());
  }

  Ptr<TQsClientControleur> Client = Nouveau<TQsClientControleur>();
  Ptr<IGestionnaireInterlocuteurs> Interlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> Partie8;
  Ptr<TServiceLoginQuarn> Service;
  Ptr<TGestionnaireLoginClient> Login;
  std::unique_ptr<TListeProxiesServicesInvocables> Proxies;
  bool Connecte = false;
};

class TControleurKSEssai {
 public:
  static inline const QString MotDePasseSPR = QStringLiteral("Le-premier 1");

  TControleurKSEssai() {
    Instanciateur->SetMotDePasseSuperviseurInitial(MotDePasseKSEssai(MotDePasseSPR));
    Gestion->Creer();
    Gestion->Ouvrir(true);
    TReglagesControleur reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    Controleur = std::make_unique<TControleurKS>(Gestion.get(), Information.get(), reglages);
    Controleur->Activer();
  }
  ~TControleurKSEssai() {
    Controleur.reset();
    Gestion->Liberer();
  }
  TControleurKSEssai(const TControleurKSEssai&) = delete;
  TControleurKSEssai& operator=(const TControleurKSEssai&) = delete;

  TBaseXiUTI& Base() { return *Gestion->GetBaseXiUTI(); }
  uint16_t Port() const { return Controleur->PortTcp(); }
  // A user of the owner's base (kind standard unless said), with a password.
  uint32_t CreerUtilisateur(const QString& ALogin, const QString& AMotDePasse,
                            uint8_t AGenre = GenreUtilisateurStandard) {
    TypeUtilisateur ligne{};
    ligne.GenreUtilisateur = AGenre;
    ligne.Nom = ALogin;
    ligne.LoginUtilisateur.SetValeurEnClair(ALogin);
    if (!AMotDePasse.isEmpty()) ligne.MotDePasse.SetValeurEnClair(AMotDePasse);
    return Base().Utilisateurs()->CreerArticle(&ligne);
  }
  uint32_t CreerServeurDonnees(const QString& AGUID) {
    TypeServeurDonnees ligne{};
    ligne.GUID = AGUID;
    ligne.NomSysteme = AGUID;
    ligne.NomPublie = AGUID;
    return Base().ServeursDonnees()->CreerArticle(&ligne);
  }
  void Affecter(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe) {
    TypeAffectationUtilisateur ligne{};
    ligne.NumeroServeurDonnees = AServeur;
    ligne.NumeroUtilisateur = AUtilisateur;
    ligne.NumeroGroupeUtilisateurs = AGroupe;
    Base().Affectations()->CreerArticle(&ligne);
  }

  QTemporaryDir Dossier;
  Ptr<IInformationApplication> Information =
      Nouveau<TInformationApplicationKS>(TypeGenreApplicationQuarn::GAQ_Controleur);
  TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  TGestionnaireInvocateursMultiples Evenements;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&Evenements, 1);
  Ptr<TGestionBaseUtilisateurs> Gestion =
      Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), Dossier.path(), QStringLiteral("C.profils"), &Evenements);
  std::unique_ptr<TControleurKS> Controleur;
};

}  // namespace ks::test
