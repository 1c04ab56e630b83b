// The login side of the test controller (tests only): the controller's login
// manager (IGestionnaireLoginServeur) over a small table of users, and the
// running of the login orders its TCP server receives.
//
// Made on a TControleurEssai, it installs on the controller's TCP server:
// before a login only the four login requests are admitted, after it every
// order; each order received is read, run and answered (an order that does
// not read is dropped and counted). The orders find the manager through the
// extension dictionary: the test registers it under IGestionnaireLoginServeur
// (test::TExtensionEssai).
//
// What it checks, as a controller must: the challenge deciphers with the key
// of one user's login and extended login (the same key texts as the
// transport's, CaracteresCleChiffrement.h) and names 16 distinct positions;
// the proof deciphers with the key of that user's login and passwords and
// holds the controller's 16 bytes at those positions; the log-in comes after
// a successful authentication. A block of the wrong size, an unknown login,
// a wrong password or a log-in out of turn answers its result, costs a
// black-list point (its own list, level 3) and changes nothing of the
// connection. A successful authentication gives the connection's points
// back, enciphers the reception side of its flow with a new session key
// (from the test's random source), and the log-in its emission side; the
// log-out answers, then puts the flow back to plain. An order whose
// execution raises is answered with the exception (the log-out's refusal
// of RefusDelogin, say).
//
// A client of a data server logs in through it (its orders relayed, under
// the relayed connection's ident): the flow to change is the data server's,
// so the outcome of each step goes to the data server as its signal order
// (TSignalerReponseIdentificationClient, ...AuthentificationClient with the
// session key, ...LoginClient, TSignalerClientDelogue), about the client's
// ident there, before the step's answer; the controller's relayed row only
// takes the granted status.
//
// Threads: the main thread.
#pragma once

#include <arpa/inet.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/OrdresLogin.h"
#include "network/plateforme/InfosReseau.h"
#include "network/testing/ControleurEssai.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "network/transport/ChiffrementClientServeur.h"

namespace ks::test {

class TLoginControleurEssai : public TObjetInterfacable, public virtual IGestionnaireLoginServeur {
  KS_CLASSE(TLoginControleurEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireLoginServeur)
 public:
  struct TUtilisateurEssai {
    QString Login, MotDePasse, LoginEtendu, MotDePasseEtendu;
    uint8_t GenreUtilisateur = 1;
    uint32_t IdentUtilisateur = 0;
    uint32_t IdentEtendu = 0;
    uint32_t ModeMotDePasse = 0;
    uint32_t ModeMotDePasseEtendu = 0;
  };

  explicit TLoginControleurEssai(TControleurEssai& AControleur) : TObjetInterfacable(true), FControleur(AControleur) {
    AppliquerNiveauSecuriteBlackList(BlackList, 3);
    Brancher();
  }

  // Installs the admission and the running of orders on the controller's
  // TCP server (again, after another side of the test controller took them).
  void Brancher() {
    TCommunicationTcpServeur& tcp = FControleur.Tcp();
    tcp.SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString& ANom, int32_t, int32_t) {
      return EstOrdreLoginEssai(ANom);
    };
    tcp.SurTraitementOrdreReseauAutorise = [](int32_t, const QString&, int32_t, int32_t) { return true; };
    tcp.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in& AAdresse, const TypeInfosEchange& AInfos,
                                     const TypeChaineCourte128& ANom, int32_t AAutorisations, int32_t,
                                     QByteArray& AParametre) {
      const QString nom(ANom);
      if (AutresOrdres && !EstOrdreLoginEssai(nom))
        AutresOrdres(AInfos, nom, AAutorisations, AParametre);
      else
        Executer(AAdresse, AInfos, nom, AParametre);
    };
  }

  static bool EstOrdreLoginEssai(const QString& ANom) {
    return ANom == QLatin1String("TDemanderIdentification") || ANom == QLatin1String("TDemanderAuthentification") ||
           ANom == QLatin1String("TSeLoguer") || ANom == QLatin1String("TSeDeloguer");
  }

  // IGestionnaireLoginServeur
  TypeResultatReponseLogin DemanderIdentification(int32_t AIdentConnexion, TypeGenreProcess, uint8_t AMode,
                                                  const TByteDynArray& AChallenge,
                                                  TypeChampsReponseIdentification& AReponse) override {
    Ordres.push_back(QStringLiteral("TDemanderIdentification"));
    Modes.push_back(AMode);
    ChallengesChiffres.push_back(AChallenge);
    constexpr auto refus = TypeResultatReponseLogin::LoginInconnu;
    if (AChallenge.size() != std::size_t(TChiffreurClientServeur::TailleApresChiffrement(16)))
      return Echec(AIdentConnexion, cEvenementBlackListIdentification, refus);
    for (std::size_t u = 0; u < Utilisateurs.size(); ++u) {
      const TUtilisateurEssai& utilisateur = Utilisateurs[u];
      TChiffreurClientServeur premier(
          TChiffreurClientServeur::TexteCleLogins(utilisateur.Login, utilisateur.LoginEtendu));
      TEtatConnexion etat;
      if (!premier.TryDechiffrer(AChallenge.data(), int32_t(AChallenge.size()), etat.Challenge, 16)) continue;
      uint32_t positions = 0;
      for (uint8_t octet : etat.Challenge) positions |= 1u << (octet & 31);
      if (__builtin_popcount(positions) != 16) continue;
      etat.Utilisateur = int32_t(u);
      Source(etat.Valeur, 16);
      ChallengesClairs.push_back(QByteArray(reinterpret_cast<const char*>(etat.Challenge), 16));
      AReponse.GenreUtilisateur = utilisateur.GenreUtilisateur;
      AReponse.IdentUtilisateur = utilisateur.IdentUtilisateur;
      AReponse.IdentEtendu = utilisateur.IdentEtendu;
      AReponse.ModeComparaisonMotDePasse = utilisateur.ModeMotDePasse;
      AReponse.ModeComparaisonMotDePasseEtendu = utilisateur.ModeMotDePasseEtendu;
      if (!SansPreuve) {
        TChiffreurClientServeur second(CleIdentifiants(utilisateur));
        AReponse.Preuve.resize(std::size_t(TChiffreurClientServeur::TailleApresChiffrement(16)));
        second.Chiffrer(etat.Valeur, 16, AReponse.Preuve.data(), int32_t(AReponse.Preuve.size()));
        PreuvesEnvoyees.push_back(AReponse.Preuve);
      }
      FEtats[AIdentConnexion] = etat;
      Compter(AIdentConnexion, cEvenementBlackListIdentification, false);
      SignalerIdentification<TSignalerReponseIdentificationClient>(AIdentConnexion, TypeResultatReponseLogin::LoginOk,
                                                                   AReponse, {});
      return TypeResultatReponseLogin::LoginOk;
    }
    SignalerIdentification<TSignalerReponseIdentificationClient>(AIdentConnexion, refus, AReponse, {});
    return Echec(AIdentConnexion, cEvenementBlackListIdentification, refus);
  }

  TypeResultatReponseLogin DemanderAuthentification(int32_t AIdentConnexion, const TByteDynArray& APreuve,
                                                    TypeChampsReponseAuthentification& AReponse) override {
    Ordres.push_back(QStringLiteral("TDemanderAuthentification"));
    constexpr auto refus = TypeResultatReponseLogin::MotDePasseIncorrect;
    auto it = FEtats.find(AIdentConnexion);
    if (it == FEtats.end() || APreuve.size() != std::size_t(TChiffreurClientServeur::TailleApresChiffrement(48)))
      return Echec(AIdentConnexion, cEvenementBlackListAuthentification, refus);
    PreuvesRecues.push_back(APreuve);
    const TUtilisateurEssai& utilisateur = Utilisateurs[std::size_t(it->second.Utilisateur)];
    TChiffreurClientServeur second(CleIdentifiants(utilisateur));
    uint8_t bloc[48];
    if (!second.TryDechiffrer(APreuve.data(), int32_t(APreuve.size()), bloc, 48))
      return Echec(AIdentConnexion, cEvenementBlackListAuthentification, refus);
    BlocsAuthentificationClairs.push_back(QByteArray(reinterpret_cast<const char*>(bloc), 48));
    for (int i = 0; i < 16; ++i)
      if (bloc[it->second.Challenge[i] & 31] != it->second.Valeur[i])
        return Echec(AIdentConnexion, cEvenementBlackListAuthentification, refus);
    uint8_t aleatoire[16];
    Source(aleatoire, 16);
    const QString cle = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(aleatoire), 16).toHex().toUpper());
    TByteDynArray clair(TailleBlocSessionLogin);
    OctetsSessionLogin(cle, clair.data());
    if (AlterationSession) AlterationSession(clair);
    AReponse.Texte = QStringLiteral("Contrôleur d'essai");
    AReponse.Octet = 7;
    AReponse.Cardinal1 = 11;
    AReponse.Cardinal2 = 13;
    for (int i = 0; i < 32; ++i) AReponse.Octets[i] = uint8_t(0xA0 + i);
    AReponse.Session.resize(std::size_t(TChiffreurClientServeur::TailleApresChiffrement(int32_t(clair.size()))));
    second.Chiffrer(clair.data(), int32_t(clair.size()), AReponse.Session.data(), int32_t(AReponse.Session.size()));
    SessionsEnvoyees.push_back(AReponse.Session);
    it->second.Authentifie = true;
    CleSession = cle;
    if (!AlterationSession) {
      TypeChampsReponseIdentification utilisateur;
      utilisateur.GenreUtilisateur = Utilisateurs[std::size_t(it->second.Utilisateur)].GenreUtilisateur;
      utilisateur.IdentUtilisateur = Utilisateurs[std::size_t(it->second.Utilisateur)].IdentUtilisateur;
      utilisateur.IdentEtendu = Utilisateurs[std::size_t(it->second.Utilisateur)].IdentEtendu;
      SignalerIdentification<TSignalerReponseAuthentificationClient>(AIdentConnexion, TypeResultatReponseLogin::LoginOk,
                                                                     utilisateur, cle);
    }
    // The client's frames arrive enciphered from now on (unless the test
    // spoilt the session block: the client then stays plain, and so does
    // the flow here).
    int32_t parent = 0, local = 0;
    if (!AlterationSession && !Relayee(AIdentConnexion, parent, local))
      ModifierConnexion(AIdentConnexion, [&](TypeClientIP& AClient) {
        TypeFormatFluxDonnees& reception = AClient.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception];
        reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
        reception.Cle = cle;
      });
    Compter(AIdentConnexion, cEvenementBlackListAuthentification, false);
    return TypeResultatReponseLogin::LoginOk;
  }

  TypeResultatReponseLogin SeLoguer(int32_t AIdentConnexion, TypeStatutConnexion AStatutDemande, bool,
                                    TypeStatutConnexion& AStatutObtenu) override {
    Ordres.push_back(QStringLiteral("TSeLoguer"));
    auto it = FEtats.find(AIdentConnexion);
    if (it == FEtats.end() || !it->second.Authentifie)
      return Echec(AIdentConnexion, cEvenementBlackListAuthentification, TypeResultatReponseLogin::ConnexionRefusee);
    AStatutObtenu = StatutAccorde(AStatutDemande);
    int32_t parent = 0, local = 0;
    if (Relayee(AIdentConnexion, parent, local)) {
      TSignalerReponseLoginClient signal;
      signal.FIdentConnexion = uint32_t(local);
      signal.FStatutDemande = AStatutDemande;
      signal.FStatutObtenu = AStatutObtenu;
      Signaler(parent, &signal);
      ModifierConnexion(AIdentConnexion, [&](TypeClientIP& AClient) { AClient.Statut = AStatutObtenu; });
      return TypeResultatReponseLogin::LoginOk;
    }
    // The answer leaves enciphered, like every later frame.
    ModifierConnexion(AIdentConnexion, [&](TypeClientIP& AClient) {
      TypeFormatFluxDonnees& emission = AClient.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission];
      emission.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
      emission.Cle = AClient.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception].Cle;
      AClient.Statut = AStatutObtenu;
    });
    return TypeResultatReponseLogin::LoginOk;
  }

  void SeDeloguer(int32_t AIdentConnexion) override {
    Ordres.push_back(QStringLiteral("TSeDeloguer"));
    if (!RefusDelogin.isEmpty()) throw Exception(RefusDelogin);
    FEtats.erase(AIdentConnexion);
    int32_t parent = 0, local = 0;
    if (Relayee(AIdentConnexion, parent, local)) {
      TSignalerClientDelogue signal;
      signal.FIdentConnexion = uint32_t(local);
      Signaler(parent, &signal);
      ModifierConnexion(AIdentConnexion, [](TypeClientIP& AClient) { AClient.Statut = TypeStatutConnexion::NonAutorise; });
      return;
    }
    FDeloguer.push_back(AIdentConnexion);
  }

  // The points the black-list holds against every row.
  uint32_t PointsBlackList() const {
    uint32_t points = 0;
    for (const TypeBlackListageCSIP& ligne : BlackList.LignesParAnciennete()) points += ligne.PointBlackList;
    return points;
  }
  // The flow settings and the status of connection AIdent on the controller.
  TypeClientIP Connexion(int32_t AIdent) {
    int32_t numero = 0;
    TypeClientIP client;
    FControleur.Tcp().TrouverClientConnecteDIdent(AIdent, numero, client);
    return client;
  }
  bool Identifiee(int32_t AIdent) const { return FEtats.count(AIdent) != 0; }

  std::vector<TUtilisateurEssai> Utilisateurs;
  TSourceAleatoireLogin Source = SourceAleatoireSystemeLogin;
  // Changes the session block's clear bytes before they are enciphered; the
  // connection's flow then stays plain.
  std::function<void(TByteDynArray&)> AlterationSession;
  // The identification answers without a proof.
  bool SansPreuve = false;
  // The log-out raises this text (nothing of the connection changed) when not empty.
  QString RefusDelogin;
  // Runs the orders that are not login orders (the users-base side's, say);
  // without it they are read and run here like the login orders.
  std::function<void(const TypeInfosEchange&, const QString&, int32_t, const QByteArray&)> AutresOrdres;
  TClassBlackListageClientServeur BlackList;
  // What it saw: the login orders in their order, the modes, the clear
  // challenges and authentication blocks, the last session key given,
  // the orders that could not be read.
  std::vector<QString> Ordres;
  std::vector<uint8_t> Modes;
  std::vector<QByteArray> ChallengesClairs;
  std::vector<QByteArray> BlocsAuthentificationClairs;
  // The blocks as they travelled: challenges and proofs received, proofs
  // and session blocks sent.
  std::vector<TByteDynArray> ChallengesChiffres, PreuvesRecues, PreuvesEnvoyees, SessionsEnvoyees;
  QString CleSession;
  int OrdresIllisibles = 0;

 private:
  struct TEtatConnexion {
    int32_t Utilisateur = -1;
    uint8_t Challenge[16] = {};
    uint8_t Valeur[16] = {};
    bool Authentifie = false;
  };

  static QString CleIdentifiants(const TUtilisateurEssai& AUtilisateur) {
    return TChiffreurClientServeur::TexteCleIdentifiants(AUtilisateur.Login, AUtilisateur.MotDePasse,
                                                         AUtilisateur.LoginEtendu, AUtilisateur.MotDePasseEtendu);
  }
  static TypeStatutConnexion StatutAccorde(TypeStatutConnexion ADemande) {
    switch (ADemande) {
      case TypeStatutConnexion::DemandeModifRestreinte: return TypeStatutConnexion::AutoriseModifRestreinte;
      case TypeStatutConnexion::DemandeConsult:
      case TypeStatutConnexion::DemandeInvite: return TypeStatutConnexion::AutoriseConsult;
      default: return TypeStatutConnexion::AutoriseModif;
    }
  }
  // Whether AIdent is a connection a data server relays: that data
  // server's connection, and the client's ident there.
  bool Relayee(int32_t AIdent, int32_t& AParent, int32_t& ALocal) {
    const TypeClientIP client = Connexion(AIdent);
    const auto local = FControleur.IdentsLocaux.find(AIdent);
    if (client.IdentConnexion != AIdent || client.IdentConnexionParent == AIdent || local == FControleur.IdentsLocaux.end())
      return false;
    AParent = client.IdentConnexionParent;
    ALocal = local->second;
    return true;
  }
  void Signaler(int32_t AParent, TOrdreReseau* ASignal) {
    QByteArray octets = EcrireOrdreRequete(ASignal);
    FControleur.Tcp().EnvoyerOrdreReseau(TCommunicationTcpServeur::AuClient(AParent), ASignal->ClassName(), 0,
                                         int32_t(IdentifiantInterlocuteurControleurUTI), octets);
  }
  // The identification's or the authentication's outcome told to the data
  // server relaying AIdent (nothing for a direct connection).
  template <class TSignal>
  void SignalerIdentification(int32_t AIdent, TypeResultatReponseLogin AResultat,
                              const TypeChampsReponseIdentification& AUtilisateur, const QString& ACle) {
    int32_t parent = 0, local = 0;
    if (!Relayee(AIdent, parent, local)) return;
    TSignal signal;
    signal.FIdentConnexion = uint32_t(local);
    signal.FResultat = AResultat;
    signal.FGenreUtilisateur = AUtilisateur.GenreUtilisateur;
    signal.FIdentUtilisateur = AUtilisateur.IdentUtilisateur;
    signal.FIdentEtendu = AUtilisateur.IdentEtendu;
    if constexpr (std::is_same_v<TSignal, TSignalerReponseAuthentificationClient>) signal.FCleSession = ACle;
    Signaler(parent, &signal);
  }
  template <class F>
  void ModifierConnexion(int32_t AIdent, F AModification) {
    int32_t numero = 0;
    TypeClientIP client;
    if (!FControleur.Tcp().TrouverClientConnecteDIdent(AIdent, numero, client)) return;
    AModification(client);
    FControleur.Tcp().ModifierClientConnecteAvecNotifications(numero, client, false);
  }
  void Compter(int32_t AIdent, const QString& AEvenement, bool AEchec) {
    const TypeClientIP client = Connexion(AIdent);
    BlackList.EnregistrerResultatEvenement(AEvenement, TexteIPv4(ntohl(client.Adresse.sin_addr.s_addr)), client.Host,
                                           AEchec, AEvenement);
  }
  TypeResultatReponseLogin Echec(int32_t AIdent, const QString& AEvenement, TypeResultatReponseLogin AResultat) {
    Compter(AIdent, AEvenement, true);
    return AResultat;
  }
  void Executer(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfos, const QString& ANom,
                const QByteArray& AParametre) {
    // The sender: the connection the message names, else the socket's own.
    int32_t ident = AInfos.IdentConnexion;
    if (ident == 0) {
      int32_t numero = 0;
      TypeClientIP client;
      if (!FControleur.Tcp().TrouverClientConnecteDAdresse(AAdresse, numero, client)) return;
      ident = client.IdentConnexion;
    }
    Detenu<TOrdreReseau> ordre;
    try {
      ordre = LireOrdreRequete(AParametre, nullptr);
    } catch (const Exception&) {
      ++OrdresIllisibles;
      return;
    }
    ordre->SetIdentEmetteur(ident);
    Ptr<IResultat> resultat;
    QByteArray reponse;
    try {
      ordre->Executer(resultat);
      if (ordre->GetReponseAttendue()) reponse = EcrireOrdreReponse(ordre.get());
    } catch (Exception& e) {  // a failure of the execution is answered as the exception
      if (ordre->GetReponseAttendue())
        reponse = EcrireOrdreReponse(NouveauDetenu<TOrdreDeclencherException>(&e, nullptr).get());
    }
    if (ordre->GetReponseAttendue())
      FControleur.Tcp().RepondreOrdreReseau(TCommunicationTcpServeur::AuClient(ident), ANom, reponse.constData(),
                                            uint32_t(reponse.size()));
    // A log-out is answered on the enciphered flow, then the flow goes back to plain.
    for (int32_t delogue : std::exchange(FDeloguer, {}))
      ModifierConnexion(delogue, [](TypeClientIP& AClient) {
        AClient.InfosFluxDonnees = {};
        AClient.Statut = TypeStatutConnexion::NonAutorise;
      });
  }

  TControleurEssai& FControleur;
  std::map<int32_t, TEtatConnexion> FEtats;
  std::vector<int32_t> FDeloguer;
};

}  // namespace ks::test
