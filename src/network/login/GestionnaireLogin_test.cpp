// This program's login to the test controller over loopback: the blocks of
// the sequence, the whole login with both sides of the flow enciphered, its
// refusals (unknown login, wrong password, a session block of the wrong
// size), the failures of the link, relogin and logout, the users-base fetch
// that follows a login, and the reaction to login replies.
#include "network/login/GestionnaireLogin.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <set>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "network/transport/ChiffrementClientServeur.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {
namespace gestionnairelogin_test {

// A source that hands out AValeur, AValeur + 1, ... (modulo 256).
TSourceAleatoireLogin CompteurGL(uint8_t AValeur) {
  auto compteur = std::make_shared<uint8_t>(AValeur);
  return [compteur](uint8_t* AOctets, int32_t ATaille) {
    for (int32_t i = 0; i < ATaille; ++i) AOctets[i] = (*compteur)++;
  };
}

QByteArray HexaGL(const TByteDynArray& A) {
  return QByteArray(reinterpret_cast<const char*>(A.data()), qsizetype(A.size())).toHex().toUpper();
}
// The digest a block's header carries (bytes 16 to 31).
QByteArray EmpreinteGL(const TByteDynArray& ABloc) {
  return ABloc.size() < 32 ? QByteArray() : QByteArray(reinterpret_cast<const char*>(ABloc.data() + 16), 16).toHex().toUpper();
}

TEST(BlocsLogin, LeChallengeNommeSeizePositionsDistinctes) {
  const unsigned graine = std::random_device{}();
  std::mt19937 generateur(graine);
  const TSourceAleatoireLogin aleatoire = [&](uint8_t* AOctets, int32_t ATaille) {
    for (int32_t i = 0; i < ATaille; ++i) AOctets[i] = uint8_t(generateur());
  };
  const TSourceAleatoireLogin sources[] = {aleatoire, CompteurGL(0), CompteurGL(200),
                                           [](uint8_t* A, int32_t T) { std::memset(A, 0xFF, std::size_t(T)); },
                                           [](uint8_t* A, int32_t T) { std::memset(A, 0, std::size_t(T)); }};
  for (std::size_t s = 0; s < std::size(sources); ++s)
    for (int tirage = 0; tirage < (s == 0 ? 2000 : 1); ++tirage) {
      uint8_t challenge[16];
      ConstruireChallengeLogin(sources[s], challenge);
      std::set<int> positions;
      for (uint8_t octet : challenge) positions.insert(octet & 31);
      ASSERT_EQ(positions.size(), 16u) << "graine " << graine << " source " << s << " tirage " << tirage;
    }
  // Always the first free position: the walk steps over every used one.
  uint8_t challenge[16];
  ConstruireChallengeLogin([](uint8_t* A, int32_t T) { std::memset(A, 0, std::size_t(T)); }, challenge);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(challenge[i], i) << i;
  // Always the last one: k = 31 - i, high bits from the second byte.
  std::vector<uint8_t> suite;
  for (int i = 0; i < 16; ++i) suite.insert(suite.end(), {uint8_t(31 - i), uint8_t(0xE5)});
  std::size_t lu = 0;
  ConstruireChallengeLogin(
      [&](uint8_t* A, int32_t T) {
        for (int32_t i = 0; i < T; ++i) A[i] = suite[lu++];
      },
      challenge);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(challenge[i], 0xE0 + 31 - i) << i;
  // The block carries the value at the challenge's positions, the rest from the source.
  uint8_t valeur[16], bloc[48];
  for (int i = 0; i < 16; ++i) valeur[i] = uint8_t(0xC0 + i);
  ConstruireBlocAuthentification(CompteurGL(0), challenge, valeur, bloc);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bloc[challenge[i] & 31], valeur[i]) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bloc[i], i) << i;
  for (int i = 32; i < 48; ++i) EXPECT_EQ(bloc[i], i) << i;
}

TEST(BlocsLogin, BlocDeSession) {
  uint8_t octets[TailleBlocSessionLogin];
  OctetsSessionLogin(QStringLiteral("AB"), octets);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(octets), 8).toHex(), QByteArray("0200410042000000"));
  QString cle;
  ASSERT_TRUE(CleSessionLogin(octets, cle));
  EXPECT_EQ(cle, QStringLiteral("AB"));
  octets[0] = 61;
  EXPECT_FALSE(CleSessionLogin(octets, cle));
}

// ---------------------------------------------------------------------------
// The login against the test controller

class LoginControleurTest : public ::testing::Test {
 protected:
  LoginControleurTest() {
    Login->Utilisateurs.push_back({QStringLiteral("admin"), QStringLiteral("Secret!"), QString(), QString(), 0, 1, 0});
    Login->Utilisateurs.push_back(
        {QStringLiteral("prof"), QStringLiteral("mdp"), QStringLiteral("lycee"), QStringLiteral("etendu"), 2, 7, 70});
    Controleur.Activer();
    Client->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
    Client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Controleur.PortTcp()));
    EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return Client->GetIdentConnexionDirecte() != 0; }));
    CreerInterlocuteurClientUnique(8, static_cast<ICommuniquantReseau*>(Client.get()), ProtocoleTcp, Partie8,
                                   int32_t(Client->GetIdentConnexionDirecte()));
    Interlocuteurs->Recenser({8}, Partie8.get());
    Gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseIdentification>().Ajouter(
        Methode<&LoginControleurTest::SurIdentification>(this));
    Gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseAuthentification>().Ajouter(
        Methode<&LoginControleurTest::SurAuthentification>(this));
    Gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Ajouter(
        Methode<&LoginControleurTest::SurLogin>(this));
    Gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementAnnulationLogin>().Ajouter(
        Methode<&LoginControleurTest::SurAnnulation>(this));
  }
  ~LoginControleurTest() override {
    Interlocuteurs->Vider();
    Partie8 = nullptr;
    Client->Free();
    Controleur.Desactiver();
  }

  static TypeLoginChiffre LoginGL(const char* A) {
    TypeLoginChiffre l;
    if (*A) l.SetValeurEnClair(QString::fromUtf8(A));
    return l;
  }
  static TypeMotDePasseChiffre MotDePasseGL(const char* A) {
    TypeMotDePasseChiffre m;
    if (*A) m.SetValeurEnClair(QString::fromUtf8(A));
    return m;
  }
  TypeResultatReponseLogin Loguer(const char* ALogin, const char* AMotDePasse, const char* ALoginEtendu = "",
                                  const char* AMotDePasseEtendu = "") {
    return Gestionnaire->Loguer(LoginGL(ALogin), MotDePasseGL(AMotDePasse), LoginGL(ALoginEtendu),
                                MotDePasseGL(AMotDePasseEtendu), 0, TypeStatutConnexion::DemandeInvite, false);
  }
  const TypeInfosFluxDonnees& FluxClient() { return Client->ClientTcp()->InfosFluxDonnees(); }
  TypeInfosFluxDonnees FluxControleur() { return Login->Connexion(Client->GetIdentConnexionDirecte()).InfosFluxDonnees; }

  void SurIdentification(const TypeReponseIdentificationLogin& A) { Journal.push_back("I" + std::to_string(int(A.Resultat))); }
  void SurAuthentification(const TypeReponseAuthentificationLogin& A) { Journal.push_back("A" + std::to_string(int(A.Resultat))); }
  void SurLogin(const TypeReponseLogin& A) {
    Journal.push_back("L" + std::to_string(int(A.Resultat)));
    Logins.push_back(A);
  }
  void SurAnnulation(const TypeAnnulationLogin& A) {
    Journal.push_back(A.Client ? "D+" : "D-");
    if (LeverALAnnulation) throw Exception(QStringLiteral("abonné en échec"));
  }

  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  test::TControleurEssai Controleur;
  Ptr<test::TLoginControleurEssai> Login = Nouveau<test::TLoginControleurEssai>(Controleur);
  test::TExtensionEssai<IGestionnaireLoginServeur> LoginRecense{Login.get()};
  Ptr<TQsClientControleur> Client = Nouveau<TQsClientControleur>();
  Ptr<IGestionnaireInterlocuteurs> Interlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> Partie8;
  Ptr<test::TUtilisateurConnecteEssai> Utilisateur = Nouveau<test::TUtilisateurConnecteEssai>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> UtilisateurRecense{Utilisateur.get()};
  Ptr<TServiceLoginQuarn> Service = Nouveau<TServiceLoginQuarn>(Interlocuteurs.get());
  Ptr<TGestionnaireLoginClient> Gestionnaire = Nouveau<TGestionnaireLoginClient>(Service.get(), Client.get(), nullptr);
  std::vector<std::string> Journal;
  std::vector<TypeReponseLogin> Logins;
  bool LeverALAnnulation = false;
};

TEST_F(LoginControleurTest, LoginCompletChiffreLesDeuxSensAvecLaCleDeSession) {
  ASSERT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginOk);
  EXPECT_EQ(Login->Ordres, (std::vector<QString>{"TDemanderIdentification", "TDemanderAuthentification", "TSeLoguer"}));
  const QString cle = Login->CleSession;
  ASSERT_EQ(cle.size(), 32);
  for (const TypeInfosFluxDonnees& flux : {FluxClient(), FluxControleur()})
    for (const TypeFormatFluxDonnees& sens : flux.Format) {
      EXPECT_EQ(sens.Genre, TypeGenreFormatDonnees::GFD_Cryptees);
      EXPECT_EQ(QString(sens.Cle), cle);
    }
  EXPECT_EQ(Login->Connexion(Client->GetIdentConnexionDirecte()).Statut, TypeStatutConnexion::AutoriseConsult);
  // The connected user is recorded with the link's idents.
  ASSERT_EQ(Utilisateur->Enregistres.size(), 1u);
  EXPECT_EQ(Utilisateur->Etat.IdentUtilisateur, 1u);
  EXPECT_EQ(Utilisateur->Etat.Statut, TypeStatutConnexion::AutoriseConsult);
  EXPECT_EQ(Utilisateur->Etat.IdentConnexionDirecte, Client->GetIdentConnexionDirecte());
  EXPECT_EQ(Journal, (std::vector<std::string>{"I0", "A0", "L0"}));
  ASSERT_EQ(Logins.size(), 1u);
  EXPECT_TRUE(Logins[0].Client);
  EXPECT_FALSE(Logins[0].Relogin);
  EXPECT_EQ(Logins[0].StatutDemande, TypeStatutConnexion::DemandeInvite);
  EXPECT_EQ(Logins[0].StatutObtenu, TypeStatutConnexion::AutoriseConsult);
  EXPECT_EQ(Controleur.Tcp().TableClientConnecte()->Count(), 1);

  // The log-out travels on the enciphered flow, then both ends are plain again.
  Gestionnaire->Deloguer();
  EXPECT_EQ(Login->Ordres.back(), QStringLiteral("TSeDeloguer"));
  EXPECT_EQ(FluxClient(), TypeInfosFluxDonnees{});
  EXPECT_EQ(FluxControleur(), TypeInfosFluxDonnees{});
  EXPECT_EQ(Utilisateur->Etat, TypeContexteUtilisateurConnecte{});
  EXPECT_EQ(Journal.back(), "D+");

  // Relogin repeats the kept credentials, with the relogin flag.
  ASSERT_EQ(Gestionnaire->Reloguer(), TypeResultatReponseLogin::LoginOk);
  EXPECT_TRUE(Logins.back().Relogin);
  EXPECT_EQ(FluxClient().Format[0].Genre, TypeGenreFormatDonnees::GFD_Cryptees);
  EXPECT_EQ(Controleur.Tcp().TableClientConnecte()->Count(), 1);
}

TEST_F(LoginControleurTest, OctetsFixesParLaSourceDeEssai) {
  Gestionnaire->SetSourceAleatoire(CompteurGL(0));
  Login->Source = CompteurGL(0x80);
  ASSERT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginOk);
  // Clear bytes each side saw of the other's blocks.
  ASSERT_EQ(Login->ChallengesClairs.size(), 1u);
  EXPECT_EQ(Login->ChallengesClairs[0].toHex().toUpper(), QByteArray("000306090C0F1215181B1E02080E141A"));
  ASSERT_EQ(Login->BlocsAuthentificationClairs.size(), 1u);
  EXPECT_EQ(Login->BlocsAuthentificationClairs[0].toHex().toUpper(),
            QByteArray("80218B81242582278C832A2B842D8D85303186338E87363788398F893C3D8A3F"
                       "404142434445464748494A4B4C4D4E4F"));
  EXPECT_EQ(Login->CleSession, QStringLiteral("909192939495969798999A9B9C9D9E9F"));
  EXPECT_EQ(QString(FluxClient().Format[0].Cle), QStringLiteral("909192939495969798999A9B9C9D9E9F"));
  // The blocks as they travelled: their sizes and the digests of those clear bytes.
  ASSERT_EQ(Login->ChallengesChiffres.size(), 1u);
  EXPECT_EQ(Login->ChallengesChiffres[0].size(), 72u);
  EXPECT_EQ(EmpreinteGL(Login->ChallengesChiffres[0]), QByteArray("6D7990DA6A7BCCFF041034A4167C79E5"));
  EXPECT_EQ(Login->PreuvesEnvoyees[0].size(), 72u);
  EXPECT_EQ(EmpreinteGL(Login->PreuvesEnvoyees[0]), QByteArray("C132E02BDCDAE8A30BA27317884F631D"));
  EXPECT_EQ(Login->PreuvesRecues[0].size(), 104u);
  EXPECT_EQ(EmpreinteGL(Login->PreuvesRecues[0]), QByteArray("39298D1DA945806B16BD6D92318BA074"));
  EXPECT_EQ(Login->SessionsEnvoyees[0].size(), 168u);
  EXPECT_EQ(EmpreinteGL(Login->SessionsEnvoyees[0]), QByteArray("05909DF339167044A04B4B94BFA3DA25"));
  // The initialisation vectors stay the system generator's: two logins never send the same block.
  Gestionnaire->Deloguer();
  Gestionnaire->SetSourceAleatoire(CompteurGL(0));
  ASSERT_EQ(Gestionnaire->Reloguer(), TypeResultatReponseLogin::LoginOk);
  EXPECT_EQ(Login->ChallengesClairs[1], Login->ChallengesClairs[0]);
  EXPECT_NE(HexaGL(Login->ChallengesChiffres[1]), HexaGL(Login->ChallengesChiffres[0]));
}

TEST_F(LoginControleurTest, RefusSansRienChangerDeLaConnexion) {
  const struct {
    const char* Cas;
    const char *Login, *MotDePasse;
    TypeResultatReponseLogin Attendu;
    std::vector<std::string> Journal;
  } cas[] = {
      {"login inconnu", "personne", "Secret!", TypeResultatReponseLogin::LoginInconnu, {"I1", "A2", "L1"}},
      {"mot de passe faux", "admin", "secret!", TypeResultatReponseLogin::MotDePasseIncorrect, {"I0", "A2", "L2"}},
      {"login étendu faux", "prof", "mdp", TypeResultatReponseLogin::LoginInconnu, {"I1", "A2", "L1"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    Journal.clear();
    Login->Ordres.clear();
    Login->BlackList.EffacerBlacklist();
    const uint32_t points = Login->PointsBlackList();
    EXPECT_EQ(Loguer(c.Login, c.MotDePasse), c.Attendu);
    // Authentication still sent, log-in not.
    EXPECT_EQ(Login->Ordres, (std::vector<QString>{"TDemanderIdentification", "TDemanderAuthentification"}));
    EXPECT_EQ(Journal, c.Journal);
    EXPECT_GT(Login->PointsBlackList(), points);
    EXPECT_EQ(FluxClient(), TypeInfosFluxDonnees{});
    EXPECT_EQ(FluxControleur(), TypeInfosFluxDonnees{});
    EXPECT_EQ(Login->Connexion(Client->GetIdentConnexionDirecte()).Statut, TypeStatutConnexion::NonAutorise);
    EXPECT_TRUE(Utilisateur->Enregistres.empty());
  }
  // The extended credentials take part in both keys.
  EXPECT_EQ(Loguer("prof", "mdp", "lycee", "etendu"), TypeResultatReponseLogin::LoginOk);
  EXPECT_EQ(Utilisateur->Etat.IdentUtilisateur, 7u);
  EXPECT_EQ(Utilisateur->Etat.IdentEtendu, 70u);
  EXPECT_EQ(Utilisateur->Etat.GenreUtilisateur, 2);
}

TEST_F(LoginControleurTest, BlocDeSessionDeMauvaiseTailleDonneMotDePasseIncorrect) {
  for (int taille : {121, 123, 0}) {
    SCOPED_TRACE(taille);
    Login->AlterationSession = [taille](TByteDynArray& AClair) { AClair.resize(std::size_t(taille), 0); };
    Login->Ordres.clear();
    EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::MotDePasseIncorrect);
    EXPECT_EQ(FluxClient(), TypeInfosFluxDonnees{});
    EXPECT_EQ(Login->Ordres.size(), 2u);
    EXPECT_TRUE(Utilisateur->Enregistres.empty());
  }
  // A length field above 60 is no key either.
  Login->AlterationSession = [](TByteDynArray& AClair) { AClair[0] = 61; };
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::MotDePasseIncorrect);
  EXPECT_EQ(FluxClient(), TypeInfosFluxDonnees{});
}

// Blocks of the wrong size, sent as they are through the service: each
// answers its result and costs a point; the connection stays as it was.
TEST_F(LoginControleurTest, BlocsDeMauvaiseTailleRefusesSansRienChanger) {
  const std::size_t challenge = std::size_t(TChiffreurClientServeur::TailleApresChiffrement(16));
  const std::size_t preuve = std::size_t(TChiffreurClientServeur::TailleApresChiffrement(48));
  for (std::size_t taille : {std::size_t(0), std::size_t(1), challenge - 1, challenge + 1, challenge + 16}) {
    SCOPED_TRACE(taille);
    Login->BlackList.EffacerBlacklist();  // the points of a row stop growing at their ceiling
    const uint32_t points = Login->PointsBlackList();
    TypeChampsReponseIdentification reponse;
    EXPECT_EQ(Service->DemanderIdentification(0, TByteDynArray(taille, 0x5A), reponse),
              TypeResultatReponseLogin::LoginInconnu);
    EXPECT_GT(Login->PointsBlackList(), points);
    EXPECT_FALSE(Login->Identifiee(int32_t(Client->GetIdentConnexionDirecte())));
  }
  // A proof of the wrong size after a good identification.
  TChiffreurClientServeur premier(LoginGL("admin"), LoginGL(""));
  uint8_t clair[16];
  ConstruireChallengeLogin(CompteurGL(0), clair);
  TByteDynArray bloc(challenge);
  premier.Chiffrer(clair, 16, bloc.data(), int32_t(bloc.size()));
  TypeChampsReponseIdentification reponse;
  ASSERT_EQ(Service->DemanderIdentification(0, bloc, reponse), TypeResultatReponseLogin::LoginOk);
  for (std::size_t taille : {std::size_t(0), preuve - 1, preuve + 1}) {
    SCOPED_TRACE(taille);
    Login->BlackList.EffacerBlacklist();  // the points of a row stop growing at their ceiling
    const uint32_t points = Login->PointsBlackList();
    TByteDynArray session;
    EXPECT_EQ(Service->DemanderAuthentification(TByteDynArray(taille, 0x5A), session),
              TypeResultatReponseLogin::MotDePasseIncorrect);
    EXPECT_TRUE(session.empty());
    EXPECT_GT(Login->PointsBlackList(), points);
  }
  // Nothing of the connection moved: plain both ways, not logged in.
  EXPECT_EQ(FluxClient(), TypeInfosFluxDonnees{});
  EXPECT_EQ(FluxControleur(), TypeInfosFluxDonnees{});
  EXPECT_EQ(Login->Connexion(Client->GetIdentConnexionDirecte()).Statut, TypeStatutConnexion::NonAutorise);
  TypeStatutConnexion obtenu = TypeStatutConnexion::NonAutorise;
  EXPECT_EQ(Service->SeLoguer(TypeStatutConnexion::DemandeInvite, false, obtenu),
            TypeResultatReponseLogin::ConnexionRefusee);
}

TEST_F(LoginControleurTest, PreuveAbsenteDonneDesZerosAuxPositions) {
  Login->SansPreuve = true;
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::MotDePasseIncorrect);
  ASSERT_EQ(Login->BlocsAuthentificationClairs.size(), 1u);
  const QByteArray bloc = Login->BlocsAuthentificationClairs[0];
  const QByteArray challenge = Login->ChallengesClairs[0];
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bloc[uint8_t(challenge[i]) & 31], '\0') << i;
}

TEST_F(LoginControleurTest, EchecsDeLaLiaisonEtExceptions) {
  // Relogin before any login: empty credentials, the controller's refusal.
  EXPECT_EQ(Gestionnaire->Reloguer(), TypeResultatReponseLogin::LoginInconnu);
  EXPECT_TRUE(Logins.back().Relogin);
  // A login that cannot be read makes no key: an exception inside the sequence.
  TypeLoginChiffre illisible;
  illisible.FValeurChiffree = QByteArray(20, 'x');
  Login->Ordres.clear();
  EXPECT_EQ(Gestionnaire->Loguer(illisible, {}, {}, {}, 0, TypeStatutConnexion::DemandeInvite, false),
            TypeResultatReponseLogin::LoginInconnu);
  EXPECT_TRUE(Login->Ordres.empty());
  EXPECT_EQ(Journal.back(), "L1");
  // No party of the controller: the link, not the login, failed.
  Interlocuteurs->Vider();
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::ErreurCommunication);
  EXPECT_EQ(Journal.back(), "L255");
  Interlocuteurs->Recenser({8}, Partie8.get());
  // The link down.
  TypeContexteDesactivation arret;
  Client->Desactiver(arret, true);
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::ErreurCommunication);
  // No client object at all.
  Ptr<TGestionnaireLoginClient> sansClient = Nouveau<TGestionnaireLoginClient>(Service.get(), nullptr, nullptr);
  EXPECT_EQ(sansClient->Loguer({}, {}, {}, {}, 0, TypeStatutConnexion::DemandeInvite, false),
            TypeResultatReponseLogin::ErreurCommunication);
  // A log-out without a link is local, and a failing subscriber does not stop it.
  LeverALAnnulation = true;
  Gestionnaire->Deloguer();
  EXPECT_EQ(Journal.back(), "D+");
  EXPECT_EQ(Utilisateur->Etat, TypeContexteUtilisateurConnecte{});
}

// The log-out is local whatever the controller answers: the flow plain, the
// connected user (and with him his rights) reset, the cancellation heard. A
// refusal the controller answered reaches the caller after all that, not a
// subscriber's failure. (The link down: EchecsDeLaLiaisonEtExceptions.) The
// refusal comes last: the controller keeps that connection enciphered.
TEST_F(LoginControleurTest, LeDelogageSeFaitQuoiQueRepondeLeControleur) {
  const struct {
    const char* Cas;
    const char* Refus;  // the controller's refusal ("" none)
    bool AbonneEnEchec;
  } cas[] = {
      {"le contrôleur accepte, un abonné en échec", "", true},
      {"le contrôleur refuse", "Déconnexion refusée", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    ASSERT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginOk);
    ASSERT_EQ(FluxClient().Format[0].Genre, TypeGenreFormatDonnees::GFD_Cryptees);
    ASSERT_NE(Utilisateur->Etat, TypeContexteUtilisateurConnecte{});
    Login->RefusDelogin = QString::fromUtf8(c.Refus);
    LeverALAnnulation = c.AbonneEnEchec;
    Login->Ordres.clear();
    QString leve;
    try {
      Gestionnaire->Deloguer();
    } catch (const Exception& e) {
      leve = e.Message();
    }
    if (*c.Refus)
      EXPECT_TRUE(leve.contains(QString::fromUtf8(c.Refus))) << leve.toStdString();
    else
      EXPECT_TRUE(leve.isEmpty()) << leve.toStdString();
    EXPECT_EQ(Login->Ordres, std::vector<QString>{QStringLiteral("TSeDeloguer")});
    EXPECT_EQ(FluxClient(), TypeInfosFluxDonnees{});
    EXPECT_EQ(Utilisateur->Etat, TypeContexteUtilisateurConnecte{});
    EXPECT_EQ(Journal.back(), "D+");
  }
}

TEST_F(LoginControleurTest, ControleurSansGestionnaireDeLogin) {
  test::TExtensionEssai<IGestionnaireLoginServeur> aucun(nullptr);
  // The controller answers the error: not a failure of the link.
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginInconnu);
  EXPECT_TRUE(Login->Ordres.empty());
}

// ---------------------------------------------------------------------------
// The users-base fetch that follows a login

// This program's users base is a copy (in a folder of its own) under a real
// connected-user holder; the test controller serves the fetch from an
// owner's users base holding "admin", the row its login side names.
class LoginRecuperationTest : public LoginControleurTest {
 protected:
  LoginRecuperationTest() {
    TypeUtilisateur admin{};
    admin.GenreUtilisateur = GenreUtilisateurStandard;
    admin.Nom = QStringLiteral("Administrateur");
    admin.LoginUtilisateur.SetValeurEnClair(QStringLiteral("admin"));
    Proprietaire->GetBaseXiUTI()->Utilisateurs()->CreerArticle(admin);
    EXPECT_TRUE(Proprietaire->EnregistrerSiNecessaire());
    Login->Utilisateurs[0].IdentUtilisateur = admin.Ident;
    // The login side runs the login orders and hands the rest to the users-base side.
    Login->Brancher();
    Login->AutresOrdres = [this](const TypeInfosEchange& AInfos, const QString& ANom, int32_t AAutorisations,
                                 const QByteArray& AOctets) { CoteBase.Servir(AInfos, ANom, AAutorisations, AOctets); };
  }
  ~LoginRecuperationTest() override {
    Holder = nullptr;
    Copie->Liberer();
    Proprietaire->Liberer();
  }
  static Ptr<TGestionBaseUtilisateurs> OuvrirGL(TInstanciateurBaseUTIKSClient* AInstanciateur, const QString& ADossier,
                                                TGestionnaireInvocateursMultiples* AApplication) {
    Ptr<TGestionBaseUtilisateurs> gestion =
        Nouveau<TGestionBaseUtilisateurs>(AInstanciateur, ADossier, QStringLiteral("U.profils"), AApplication);
    gestion->Creer();
    gestion->Ouvrir(true);
    return gestion;
  }
  QStringList LoginsCopie() {
    QStringList logins;
    TXiUtilisateur& table = *Copie->GetBaseXiUTI()->Utilisateurs();
    for (uint32_t n : table.Numeros()) logins << table.Lire(n).LoginUtilisateur.GetValeurEnClair();
    return logins;
  }

  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  test::TExtensionEssai<IPileGestionMessageSimple> PileRecensee{Pile.get()};
  QTemporaryDir DossierProprietaire, DossierCopie;
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&Application);
  Ptr<TGestionBaseUtilisateurs> Proprietaire = OuvrirGL(Instanciateur.get(), DossierProprietaire.path(), &Application);
  Ptr<TGestionBaseUtilisateurs> Copie = OuvrirGL(Instanciateur.get(), DossierCopie.path(), &Application);
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> CopieRecensee{Copie.get()};
  test::TControleurBaseUtilisateursEssai CoteBase{Controleur, Proprietaire.get()};
  Ptr<TGestionUtilisateurConnecte> Holder = Nouveau<TGestionUtilisateurConnecte>(Copie.get());
  test::TExtensionEssai<IGestionUtilisateurConnecte> HolderRecense{Holder.get()};
};

TEST_F(LoginRecuperationTest, LaBaseArriveChiffreeAvantQueLUtilisateurSoitEnregistre) {
  ASSERT_FALSE(LoginsCopie().contains(QStringLiteral("admin")));
  ASSERT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginOk);
  EXPECT_TRUE(Gestionnaire->ErreurRecuperationBaseUtilisateurs().isEmpty())
      << Gestionnaire->ErreurRecuperationBaseUtilisateurs().toStdString();
  // The whole base, asked once with authorisation 2 after the log-in, on the
  // enciphered flow (the controller's reception side holds the session key).
  EXPECT_EQ(CoteBase.Recues, QStringList{QStringLiteral("TCommandeRecupererBaseUtilisateurs")});
  EXPECT_EQ(CoteBase.AutorisationsRecues, AutorisationsRecuperationUTI);
  EXPECT_EQ(FluxControleur().Format[TypeInfosFluxDonnees::Reception].Genre, TypeGenreFormatDonnees::GFD_Cryptees);
  EXPECT_TRUE(LoginsCopie().contains(QStringLiteral("admin")));
  // The holder found the user's row: the fetch came first.
  EXPECT_EQ(Holder->IdentUtilisateur(), Login->Utilisateurs[0].IdentUtilisateur);
  EXPECT_EQ(Holder->Login().GetValeurEnClair(), QStringLiteral("admin"));
  EXPECT_EQ(Holder->IdentConnexionDirecte(), Client->GetIdentConnexionDirecte());
  EXPECT_EQ(Holder->StatutObtenu(), TypeStatutConnexion::AutoriseConsult);
  // Saved at once.
  Copie->Liberer();
  Copie->Creer();
  EXPECT_EQ(Copie->Ouvrir(true), 1);
  EXPECT_TRUE(LoginsCopie().contains(QStringLiteral("admin")));
}

TEST_F(LoginRecuperationTest, UneRecuperationEnEchecLaisseLeLoginEtLaCopie) {
  const QStringList avant = LoginsCopie();
  CoteBase.FluxImpose = QByteArrayLiteral("pas une base");
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginOk);
  EXPECT_FALSE(Gestionnaire->ErreurRecuperationBaseUtilisateurs().isEmpty());
  EXPECT_EQ(LoginsCopie(), avant);
  // The user is recorded all the same, without a row to copy a login from.
  EXPECT_EQ(Holder->IdentUtilisateur(), Login->Utilisateurs[0].IdentUtilisateur);
  EXPECT_TRUE(Holder->Login().GetValeurEnClair().isEmpty());
  // A refused login asks nothing.
  Gestionnaire->Deloguer();
  CoteBase.Recues.clear();
  EXPECT_EQ(Loguer("admin", "faux"), TypeResultatReponseLogin::MotDePasseIncorrect);
  EXPECT_TRUE(CoteBase.Recues.isEmpty());
  EXPECT_TRUE(Gestionnaire->ErreurRecuperationBaseUtilisateurs().isEmpty());
  // Without a users base of its own the login asks nothing either.
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> aucune(nullptr);
  EXPECT_EQ(Loguer("admin", "Secret!"), TypeResultatReponseLogin::LoginOk);
  EXPECT_TRUE(CoteBase.Recues.isEmpty());
  EXPECT_FALSE(Gestionnaire->ErreurRecuperationBaseUtilisateurs().isEmpty());
}

// A reaction that counts the replies it hears.
class TReactionLoginGL : public TGestionReponseLogin {
  KS_CLASSE(TReactionLoginGL, TGestionReponseLogin)
 public:
  using TGestionReponseLogin::TGestionReponseLogin;
  void ReagirReponseLogin(const TypeReponseLogin& AReponse) override { Resultats.push_back(AReponse.Resultat); }
  std::vector<TypeResultatReponseLogin> Resultats;
};

TEST_F(LoginControleurTest, LaReactionSuitLesReponsesTantQuElleVit) {
  Ptr<TReactionLoginGL> reaction = Nouveau<TReactionLoginGL>(Gestionnaire.get());
  EXPECT_EQ(Loguer("personne", "x"), TypeResultatReponseLogin::LoginInconnu);
  EXPECT_EQ(reaction->Resultats, std::vector<TypeResultatReponseLogin>{TypeResultatReponseLogin::LoginInconnu});
  const int avant = Gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Nombre();
  reaction = nullptr;
  EXPECT_EQ(Gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Nombre(),
            avant - 1);
  EXPECT_EQ(Loguer("personne", "x"), TypeResultatReponseLogin::LoginInconnu);
}

}  // namespace gestionnairelogin_test
}  // namespace ks
