// The login orders: their bytes both ways, the refusals of their reader,
// the requests without a login manager, and what the controller's signal
// orders change on the data server's record of a client (flow, status,
// user, black-list points, events).
#include "network/login/OrdresLogin.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/Resultat.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/Serveur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/SocketEvenementsEssai.h"

namespace ks {
namespace ordreslogin_test {

// Bytes written by hand, as the binary formatter lays them out.
struct TOctetsOL {
  // Bytes gathered so far. Each method appends to it and returns the same object, so one chained
  // expression spells a message in wire order and the caller takes O at its end.
  QByteArray O;
  TOctetsOL& U8(uint8_t A) {
    O.append(char(A));
    return *this;
  }
  // Shifts rather than copies memory, so the low byte comes first on any host: 0x01020304 gives 04
  // 03 02 01.
  TOctetsOL& U32(uint32_t A) {
    for (int i = 0; i < 4; ++i) O.append(char(uint8_t(A >> (8 * i))));
    return *this;
  }
  // The length counts UTF-8 bytes, not characters: "Clé" has three characters but writes a length
  // of 4, then 43 6C C3 A9. The limit of 60 on the orders' texts is in characters, so the two
  // numbers must not be mixed up.
  TOctetsOL& Chaine(const QString& A) {
    const QByteArray utf8 = A.toUtf8();
    U32(uint32_t(utf8.size()));
    O.append(utf8);
    return *this;
  }
  // The bytes after their count; an empty array still writes its four length bytes.
  TOctetsOL& Tableau(const QByteArray& A) {
    U32(uint32_t(A.size()));
    O.append(A);
    return *this;
  }
  // Without a length, for a field whose size both ends already know, such as the 32 raw bytes of
  // the authentication answer.
  TOctetsOL& Brut(const QByteArray& A) {
    O.append(A);
    return *this;
  }
};

// The constructor copies the bytes, so the result stays valid after the temporary list is gone.
QByteArray TableauOL(std::initializer_list<uint8_t> A) {
  return QByteArray(reinterpret_cast<const char*>(std::data(A)), qsizetype(A.size()));
}
TByteDynArray DynOL(const QByteArray& A) { return TByteDynArray(A.begin(), A.end()); }

// The head of a request (answer flag, class name) and of an answer (class
// name, no result object).
TOctetsOL RequeteOL(const char* AClasse, bool AReponse) {
  // The class name travels in upper case. RequeteOL("TSeLoguer", true) gives the byte 01, the
  // length 9 and "TSELOGUER": 14 bytes before the order's own fields.
  TOctetsOL o;
  o.U8(AReponse ? 1 : 0).Chaine(QString::fromLatin1(AClasse).toUpper());
  return o;
}
// An answer has no flag byte. The text "NIL" stands where a result object would be described, so
// the order's answer fields follow at once.
TOctetsOL ReponseOL(const char* AClasse) {
  TOctetsOL o;
  o.Chaine(QString::fromLatin1(AClasse).toUpper()).Chaine(QStringLiteral("NIL"));
  return o;
}

// Writes AOrdre, compares with AAttendu, reads it back and writes it again.
template <class O>
void VerifierRequeteOL(O& AOrdre, const QByteArray& AAttendu) {
  SCOPED_TRACE(AOrdre.ClassName().toStdString());
  // Compared in hexadecimal so that a failure prints readable bytes.
  EXPECT_EQ(EcrireOrdreRequete(&AOrdre).toHex(), AAttendu.toHex());
  // Reads the handwritten bytes, not those just produced: a mistake made alike in the writer and
  // the reader cannot hide.
  Detenu<TOrdreReseau> lu = LireOrdreRequete(AAttendu, nullptr);
  // The reader picks the class from the name in the bytes. The assertion leaves only this helper;
  // the calling test goes on with its next order.
  ASSERT_TRUE(dynamic_cast<O*>(lu.get()));
  // Stands in for a comparison field by field: a value lost in reading comes back as its default
  // and changes the bytes. This works only for fields the test set to something other than their
  // default.
  EXPECT_EQ(EcrireOrdreRequete(lu.get()).toHex(), AAttendu.toHex());
}
template <class O>
void VerifierReponseOL(O& AOrdre, const QByteArray& AAttendu) {
  SCOPED_TRACE(AOrdre.ClassName().toStdString());
  EXPECT_EQ(EcrireOrdreReponse(&AOrdre).toHex(), AAttendu.toHex());
  // Unlike a request, an answer is read into an order the caller already holds, so a fresh one is
  // made here to start from default values.
  Detenu<O> lu = NouveauDetenu<O>(false);
  // False means that the answer was for this class and has been read into the order; true would
  // mean that it belongs to another class.
  EXPECT_FALSE(LireOrdreReponse(AAttendu, nullptr, lu.get()));
  EXPECT_EQ(EcrireOrdreReponse(lu.get()).toHex(), AAttendu.toHex());
}

TEST(OrdresLogin, OctetsDesRequetesEtDeLeursReponses) {
  const QByteArray challenge = TableauOL({1, 2, 3, 250});
  Detenu<TDemanderIdentification> identification = NouveauDetenu<TDemanderIdentification>(false);
  identification->FMode = 9;
  identification->FChallenge = DynOL(challenge);
  // The flag is 1 because a new order expects an answer unless told otherwise.
  VerifierRequeteOL(*identification,
                    RequeteOL("TDemanderIdentification", true).U8(9).Tableau(challenge).O);
  TypeChampsReponseIdentification& r = identification->FReponseIdentification;
  // The Cardinals all differ, so two fields written in the wrong order change the bytes, and the
  // four bytes of 0x01020304 differ too, which checks the byte order.
  r.GenreUtilisateur = 2;
  r.IdentUtilisateur = 0x01020304;
  r.IdentEtendu = 5;
  r.Reserve1 = 6;
  r.ModeComparaisonMotDePasse = 1;
  r.Reserve2 = 7;
  r.ModeComparaisonMotDePasseEtendu = 3;
  r.Preuve = DynOL(TableauOL({0xEE, 0xFF}));
  // The result is a field of the order, not of the answer structure, yet it travels between the
  // last Cardinal and the proof: it is the byte 8 in the expected bytes below.
  identification->FResultat = TypeResultatReponseLogin::GenreClientNonAutorise;
  VerifierReponseOL(*identification, ReponseOL("TDemanderIdentification")
                                         .U8(2).U32(0x01020304).U32(5).U32(6).U32(1).U32(7).U32(3)
                                         .U8(8).Tableau(TableauOL({0xEE, 0xFF})).O);

  Detenu<TDemanderAuthentification> authentification = NouveauDetenu<TDemanderAuthentification>(false);
  authentification->FPreuve = DynOL(TableauOL({7, 7, 7}));
  VerifierRequeteOL(*authentification, RequeteOL("TDemanderAuthentification", true).Tableau(TableauOL({7, 7, 7})).O);
  TypeChampsReponseAuthentification& a = authentification->FReponseAuthentification;
  // Counting up from 0 to 31 makes a shifted or shortened block visible.
  for (int i = 0; i < 32; ++i) a.Octets[i] = uint8_t(i);
  a.Octet = 4;
  a.Cardinal1 = 10;
  a.Cardinal2 = 11;
  a.Texte = QStringLiteral("Clé");
  a.Session = DynOL(TableauOL({0x42}));
  // LoginOk is 0 on the wire but not the field's default, which is MotDePasseIncorrect (2): a
  // reader that skipped the result would write back 2.
  authentification->FResultat = TypeResultatReponseLogin::LoginOk;
  QByteArray trenteDeux;
  for (int i = 0; i < 32; ++i) trenteDeux.append(char(i));
  VerifierReponseOL(*authentification, ReponseOL("TDemanderAuthentification")
                                           .Brut(trenteDeux).U8(0).U8(4).U32(10).U32(11)
                                           .Chaine(QStringLiteral("Clé")).Tableau(TableauOL({0x42})).O);

  Detenu<TSeLoguer> log = NouveauDetenu<TSeLoguer>(false);
  log->FStatutDemande = TypeStatutConnexion::DemandeInvite;
  log->FOption = true;
  VerifierRequeteOL(*log, RequeteOL("TSeLoguer", true).U8(7).U8(1).O);
  // The answer carries only the granted status (2) and the result (3); the requested status and
  // the option are not repeated in it.
  log->FStatutObtenu = TypeStatutConnexion::AutoriseConsult;
  log->FResultat = TypeResultatReponseLogin::DroitsInsuffisants;
  VerifierReponseOL(*log, ReponseOL("TSeLoguer").U8(2).U8(3).O);

  // With no field of its own, the whole request is its head.
  Detenu<TSeDeloguer> delog = NouveauDetenu<TSeDeloguer>(false);
  VerifierRequeteOL(*delog, RequeteOL("TSeDeloguer", true).O);
}

TEST(OrdresLogin, OctetsDesOrdresDuControleur) {
  Detenu<TSignalerReponseIdentificationClient> identification =
      NouveauDetenu<TSignalerReponseIdentificationClient>(false);
  // The signals are one-way here. Without this call the first byte would be 1 and the comparison
  // with RequeteOL(..., false) would fail.
  identification->SetReponseAttendue(false);
  identification->FIdentConnexion = 17;
  identification->FResultat = TypeResultatReponseLogin::MotDePasseIncorrect;
  identification->FGenreUtilisateur = 3;
  identification->FIdentUtilisateur = 40;
  identification->FIdentEtendu = 41;
  identification->FStrIdentiteClient = QStringLiteral("poste 12");
  VerifierRequeteOL(*identification, RequeteOL("TSignalerReponseIdentificationClient", false)
                                         .U32(17).U8(2).U8(3).U32(40).U32(41).Chaine(QStringLiteral("poste 12")).O);
  Detenu<TSignalerReponseAuthentificationClient> authentification =
      NouveauDetenu<TSignalerReponseAuthentificationClient>(false);
  authentification->SetReponseAttendue(false);
  authentification->FIdentConnexion = 17;
  authentification->FResultat = TypeResultatReponseLogin::LoginOk;
  authentification->FCleSession = QStringLiteral("ABCD");
  // The user's fields were left unset but still take their places, four numbers and an empty
  // string, before the key: the reader finds each field by position alone.
  VerifierRequeteOL(*authentification, RequeteOL("TSignalerReponseAuthentificationClient", false)
                                           .U32(17).U8(0).U8(0).U32(0).U32(0).Chaine(QString())
                                           .Chaine(QStringLiteral("ABCD")).O);
  Detenu<TSignalerReponseLoginClient> log = NouveauDetenu<TSignalerReponseLoginClient>(false);
  log->SetReponseAttendue(false);
  log->FIdentConnexion = 18;
  // DemandeModif is 3 and AutoriseModif is 0. A zero status byte therefore means a granted right,
  // not an absence of status; the fields of the orders start at NonAutorise instead.
  log->FStatutDemande = TypeStatutConnexion::DemandeModif;
  log->FStatutObtenu = TypeStatutConnexion::AutoriseModif;
  VerifierRequeteOL(*log, RequeteOL("TSignalerReponseLoginClient", false).U32(18).U8(3).U8(0).O);
  Detenu<TSignalerClientDelogue> delogue = NouveauDetenu<TSignalerClientDelogue>(false);
  delogue->SetReponseAttendue(false);
  delogue->FIdentConnexion = 19;
  VerifierRequeteOL(*delogue, RequeteOL("TSignalerClientDelogue", false).U32(19).O);
  Detenu<TSignalerReconnexion> reconnexion = NouveauDetenu<TSignalerReconnexion>(false);
  reconnexion->SetReponseAttendue(false);
  VerifierRequeteOL(*reconnexion, RequeteOL("TSignalerReconnexion", false).O);
}

TEST(OrdresLogin, LecteurRefuseCeQueRienNeNomme) {
  // Each message is wrong in one place and correct up to there, so the refusal can come only from
  // that place. The array, for example, announces 100 bytes and one follows; the second status
  // case has a valid requested status (0) before the granted 200. A complete order followed by one
  // more byte is refused as well.
  const struct {
    const char* Cas;
    QByteArray Octets;
  } cas[] = {
      {"statut 10", RequeteOL("TSeLoguer", true).U8(10).U8(0).O},
      {"statut obtenu 200", RequeteOL("TSignalerReponseLoginClient", false).U32(1).U8(0).U8(200).O},
      {"clé de 61 caractères", RequeteOL("TSignalerReponseAuthentificationClient", false)
                                     .U32(1).U8(0).U8(0).U32(0).U32(0).Chaine(QString())
                                     .Chaine(QString(61, QLatin1Char('x'))).O},
      {"tableau au-delà des octets", RequeteOL("TDemanderIdentification", true).U8(0).U32(100).U8(1).O},
      {"octets en trop", RequeteOL("TSignalerClientDelogue", false).U32(1).U8(0).O},
      {"champ manquant", RequeteOL("TSignalerReponseIdentificationClient", false).U32(1).U8(0).O},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // Whatever the field at fault, the caller has one exception type to catch, EOrdreReseauRefuse.
    EXPECT_THROW(LireOrdreRequete(c.Octets, nullptr), EOrdreReseauRefuse);
  }
  // A text of the answer beyond its 60 characters refuses the answer.
  Detenu<TDemanderAuthentification> ordre = NouveauDetenu<TDemanderAuthentification>(false);
  QByteArray trenteDeux(32, '\0');
  // The empty session array after the text completes the message, so that the 61 characters are
  // its only fault.
  const QByteArray trop = ReponseOL("TDemanderAuthentification")
                              .Brut(trenteDeux).U8(0).U8(0).U32(0).U32(0)
                              .Chaine(QString(61, QLatin1Char('y'))).Tableau({}).O;
  EXPECT_THROW(LireOrdreReponse(trop, nullptr, ordre.get()), EOrdreReseauRefuse);
}

TEST(OrdresLogin, TextesDesResultatsEtOrdresReservesAuControleur) {
  const struct {
    uint8_t Valeur;
    const char* Texte;
  } textes[] = {{0, "Ok"},
                {1, "Login inconnu"},
                {2, "Mot de passe incorrect"},
                {3, "Droits insuffisants"},
                {4, "Groupe inconnu"},
                {5, "Demande incompatible avec le groupe de l'utilisateur"},
                {6, "???"},
                {7, "Connexion refusée"},
                {8, "Genre Client non autorisé"},
                {9, "???"}};
  for (const auto& t : textes)
    EXPECT_EQ(TexteResultatReponseLogin(TypeResultatReponseLogin(t.Valeur)), QString::fromUtf8(t.Texte)) << t.Valeur;
  // Together with the loop below this covers the nine orders. The reservation is made by
  // DeclarerMetaInfoOrdresLogin, so an order added there needs a place in one of the two lists.
  for (const TClass* classe : {&TSignalerReponseIdentificationClient::Class(),
                               &TSignalerReponseAuthentificationClient::Class(), &TSignalerReponseLoginClient::Class(),
                               &TSignalerClientDelogue::Class(), &TSignalerReconnexion::Class()})
    EXPECT_TRUE(TDescriptionsOrdresReseau::ReserveAuControleur(*classe)) << classe->ClassName().toStdString();
  for (const TClass* classe : {&TDemanderIdentification::Class(), &TDemanderAuthentification::Class(),
                               &TSeLoguer::Class(), &TSeDeloguer::Class()})
    EXPECT_FALSE(TDescriptionsOrdresReseau::ReserveAuControleur(*classe)) << classe->ClassName().toStdString();
}

TEST(OrdresLogin, SansGestionnaireLesOrdresRepondentUneErreur) {
  // Registers nil under the three interfaces, so each order below meets the absence of the party
  // it needs.
  test::TExtensionEssai<IGestionnaireLoginServeur> aucunGestionnaire(nullptr);
  test::TExtensionEssai<IServeur> aucunServeur(nullptr);
  test::TExtensionEssai<IGestionnaireLoginClient> aucunClient(nullptr);
  struct TCasOL {
    Detenu<TOrdreReseau> Ordre;
    const char* Message;
  };
  std::vector<TCasOL> cas;
  cas.push_back({NouveauDetenu<TDemanderIdentification>(false), "Impossible de trouver le gestionnaire de login"});
  cas.push_back({NouveauDetenu<TDemanderAuthentification>(false), "Impossible de trouver le gestionnaire de login"});
  cas.push_back({NouveauDetenu<TSeLoguer>(false), "Impossible de trouver le gestionnaire de login"});
  cas.push_back({NouveauDetenu<TSeDeloguer>(false), "Impossible de trouver le gestionnaire de login"});
  // The identifier is left at 0 because it is not reached: the absence of the server object is
  // reported before any client is looked for.
  cas.push_back({NouveauDetenu<TSignalerClientDelogue>(false), "Impossible de trouver le Serveur"});
  cas.push_back({NouveauDetenu<TSignalerReconnexion>(false), "Impossible de trouver le gestionnaire login client"});
  for (TCasOL& c : cas) {
    // Declared inside the loop so that it starts nil each time and cannot carry over the error of
    // the previous order.
    Ptr<IResultat> resultat;
    c.Ordre->Executer(resultat);
    // Fatal on purpose: the next line reads through the pointer.
    ASSERT_TRUE(resultat) << c.Message;
    EXPECT_EQ(resultat->GetMessage(), QString::fromUtf8(c.Message));
  }
}

// ---------------------------------------------------------------------------
// The signal orders on the data server

// A client-side login manager that only keeps the events and counts the relogins.
class TGestionnaireLoginClientOL : public TObjetInterfacable, public virtual IGestionnaireLoginClient {
  KS_CLASSE(TGestionnaireLoginClientOL, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireLoginClient)
 public:
  TGestionnaireLoginClientOL() : TObjetInterfacable(true) {
    // The manager subscribes to its own events. The members are already built when the
    // constructor's body runs, although Evenements is declared further down.
    Evenements.GetInvocateurMultiple<TEvenementReponseIdentification>().Ajouter(
        Methode<&TGestionnaireLoginClientOL::SurIdentification>(this));
    Evenements.GetInvocateurMultiple<TEvenementReponseAuthentification>().Ajouter(
        Methode<&TGestionnaireLoginClientOL::SurAuthentification>(this));
    Evenements.GetInvocateurMultiple<TEvenementReponseLogin>().Ajouter(Methode<&TGestionnaireLoginClientOL::SurLogin>(this));
    Evenements.GetInvocateurMultiple<TEvenementAnnulationLogin>().Ajouter(
        Methode<&TGestionnaireLoginClientOL::SurAnnulation>(this));
  }
  // The address of a member: it is valid only while this manager lives, and the caller must not
  // free it.
  TGestionnaireInvocateursMultiples* GestionnaireEvenementsLogin() override { return &Evenements; }
  // Present only to complete the interface: no signal order is expected to log in with
  // credentials.
  TypeResultatReponseLogin Loguer(const TypeLoginChiffre&, const TypeMotDePasseChiffre&, const TypeLoginChiffre&,
                                  const TypeMotDePasseChiffre&, uint8_t, TypeStatutConnexion, bool) override {
    return TypeResultatReponseLogin::LoginOk;
  }
  TypeResultatReponseLogin Reloguer() override {
    ++Relogins;
    return TypeResultatReponseLogin::LoginOk;
  }
  void Deloguer() override {}

  // The sign in the journal tells whose login it was: "+" for this program's own, as a client, "-"
  // for that of a client of the data server.
  void SurIdentification(const TypeReponseIdentificationLogin& A) { Journal.push_back(A.Client ? "I+" : "I-"); Identifications.push_back(A); }
  // Goes into the same list as the identifications, in order of arrival, so an index in
  // Identifications counts both kinds of event.
  void SurAuthentification(const TypeReponseAuthentificationLogin& A) { Journal.push_back(A.Client ? "A+" : "A-"); Identifications.push_back(A); }
  void SurLogin(const TypeReponseLogin& A) { Journal.push_back(A.Client ? "L+" : "L-"); Logins.push_back(A); }
  void SurAnnulation(const TypeAnnulationLogin& A) { Journal.push_back(A.Client ? "D+" : "D-"); Annulations.push_back(A.IdentConnexion); }

  TGestionnaireInvocateursMultiples Evenements;
  std::vector<std::string> Journal;
  std::vector<TypeReponseIdentificationLogin> Identifications;
  std::vector<TypeReponseLogin> Logins;
  std::vector<int32_t> Annulations;
  int Relogins = 0;
};

// The data server (a black-list at level 3) with one scripted connection,
// registered under IServeur, and a client-side login manager that records.
class SignauxLoginTest : public ::testing::Test {
 protected:
  SignauxLoginTest() {
    // The level is set before the connection is accepted, because that acceptance is what costs
    // the points the tests measure.
    AppliquerNiveauSecuriteBlackList(Liste, 3);
    // The server receives the address of Liste, which must therefore outlive it.
    Serveur = Nouveau<TQsServeurDonnees>(&Liste, nullptr);
    Serveur->SetUdpVoulu(false);
    Serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
    // Port 0 lets the system choose a free port, so that test runs side by side do not collide.
    Serveur->SetPortLocalTcp(QStringLiteral("0"));
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50001);
    socket->Connexion();
    // Must be read before the connection is accepted: it is the identifier the next connection
    // will receive, and afterwards it would no longer name this one.
    Ident = Serveur->ServeurTcp()->IdentConnexionSuivant();
    // The server takes over the scripted socket; the local pointer is empty from here on.
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
  }
  // Runs before the members are destroyed, so the black-list still exists while the server is
  // freed.
  ~SignauxLoginTest() override { Serveur->Free(); }

  // Gives a fresh copy at each call. A change to it stays local until it is handed to
  // ModifierClientConnecte, and a copy taken before a signal does not show what the signal did.
  TypeClientIP Client() {
    TypeClientIP client;
    EXPECT_TRUE(Serveur->LireClientConnecte(Ident, client));
    return client;
  }
  // Sums every line of the list, so the tests compare totals before and after a signal instead of
  // relying on exact costs.
  uint32_t Points() const {
    uint32_t points = 0;
    for (const TypeBlackListageCSIP& ligne : Liste.LignesParAnciennete()) points += ligne.PointBlackList;
    return points;
  }
  // AOrdre over the wire, then run as the controller client runs it.
  void Recevoir(TOrdreReseau* AOrdre) {
    // Passing through the bytes ensures that the order runs with only what the wire carries.
    Detenu<TOrdreReseau> lu = LireOrdreRequete(EcrireOrdreRequete(AOrdre), nullptr);
    Ptr<IResultat> resultat;
    lu->Executer(resultat);
    // A signal that goes well leaves the result nil. The message is built only when the
    // expectation fails, so the nil pointer is not followed.
    EXPECT_FALSE(resultat) << resultat->GetMessage().toStdString();
  }

  TClassBlackListageClientServeur Liste;
  Ptr<TQsServeurDonnees> Serveur;
  int32_t Ident = 0;
  // Members are set up before the constructor's body creates the server, so there is nothing to
  // register yet; each test registers Serveur itself.
  test::TExtensionEssai<IServeur> ServeurRecense{nullptr};
  Ptr<TGestionnaireLoginClientOL> Gestionnaire = Nouveau<TGestionnaireLoginClientOL>();
  // Must stay declared after Gestionnaire, whose pointer it takes.
  test::TExtensionEssai<IGestionnaireLoginClient> GestionnaireRecense{Gestionnaire.get()};
};

TEST_F(SignauxLoginTest, ChaqueSignalChangeCeQuIlDitDuClient) {
  test::TExtensionEssai<IServeur> recense(Serveur.get());
  const TypeClientIP depart = Client();
  ASSERT_TRUE(depart.PointsBlackListageConnexionARecuperer);
  const uint32_t pointsConnexion = Points();
  // Without a cost at acceptance, the later check that points are given back would prove nothing.
  ASSERT_GT(pointsConnexion, 0u);

  // An identification refused: the user's fields stay, a black-list failure counts.
  Detenu<TSignalerReponseIdentificationClient> refus = NouveauDetenu<TSignalerReponseIdentificationClient>(false);
  refus->FIdentConnexion = uint32_t(Ident);
  refus->FResultat = TypeResultatReponseLogin::LoginInconnu;
  // The refused identification carries a user all the same, to show that these fields are ignored
  // unless the result is LoginOk.
  refus->FIdentUtilisateur = 99;
  refus->FStrIdentiteClient = QStringLiteral("intrus");
  Recevoir(refus.get());
  EXPECT_EQ(Client().IdentUtilisateur, 0u);
  EXPECT_TRUE(Client().StrIdentiteClient.isEmpty());
  // A refusal adds at least 100 points to those of the acceptance.
  EXPECT_GE(Points(), pointsConnexion + 100);

  // Identified: the user's fields are the client's.
  Detenu<TSignalerReponseIdentificationClient> identification = NouveauDetenu<TSignalerReponseIdentificationClient>(false);
  identification->FIdentConnexion = uint32_t(Ident);
  identification->FResultat = TypeResultatReponseLogin::LoginOk;
  identification->FGenreUtilisateur = 2;
  identification->FIdentUtilisateur = 12;
  identification->FIdentEtendu = 1012;
  identification->FStrIdentiteClient = QStringLiteral("poste 3");
  Recevoir(identification.get());
  TypeClientIP client = Client();
  EXPECT_EQ(client.GenreUtilisateur, 2);
  EXPECT_EQ(client.IdentUtilisateur, 12u);
  EXPECT_EQ(client.IdentEtendu, 1012u);
  EXPECT_EQ(client.StrIdentiteClient, QStringLiteral("poste 3"));
  // Being identified proves nothing yet: the flow stays as it was until the authentication
  // succeeds.
  EXPECT_EQ(client.InfosFluxDonnees, TypeInfosFluxDonnees{});

  // A failed authentication changes nothing of the flow and gives nothing back.
  Detenu<TSignalerReponseAuthentificationClient> echec = NouveauDetenu<TSignalerReponseAuthentificationClient>(false);
  echec->FIdentConnexion = uint32_t(Ident);
  echec->FResultat = TypeResultatReponseLogin::MotDePasseIncorrect;
  // A key sent along with a failure must not be adopted, which the unchanged flow below shows.
  echec->FCleSession = QStringLiteral("FAUSSE");
  const uint32_t avantEchec = Points();
  Recevoir(echec.get());
  EXPECT_EQ(Client().InfosFluxDonnees, TypeInfosFluxDonnees{});
  // The acceptance points can still be recovered: a failure does not use up the right to get them
  // back.
  EXPECT_TRUE(Client().PointsBlackListageConnexionARecuperer);
  EXPECT_GE(Points(), avantEchec + 100);

  // Authenticated: the reception side is enciphered, the points given back.
  Detenu<TSignalerReponseAuthentificationClient> authentification =
      NouveauDetenu<TSignalerReponseAuthentificationClient>(false);
  authentification->FIdentConnexion = uint32_t(Ident);
  authentification->FResultat = TypeResultatReponseLogin::LoginOk;
  authentification->FGenreUtilisateur = 2;
  authentification->FIdentUtilisateur = 12;
  authentification->FIdentEtendu = 1012;
  authentification->FCleSession = QStringLiteral("0123456789ABCDEF");
  const uint32_t avantSucces = Points();
  Recevoir(authentification.get());
  client = Client();
  // Only the reception side takes the session key at this step; the emission side is merely
  // compressed until the log-in signal.
  EXPECT_EQ(client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception].Genre, TypeGenreFormatDonnees::GFD_Cryptees);
  EXPECT_EQ(QString(client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception].Cle), QStringLiteral("0123456789ABCDEF"));
  EXPECT_EQ(client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission].Genre, TypeGenreFormatDonnees::GFD_Zippees);
  // Cleared along with the refund, the flag marks that this connection's points have been given
  // back.
  EXPECT_FALSE(client.PointsBlackListageConnexionARecuperer);
  EXPECT_LT(Points(), avantSucces);
  // A successful authentication grants no right by itself; the status waits for the log-in signal.
  EXPECT_EQ(client.Statut, TypeStatutConnexion::NonAutorise);

  // Logged in: the emission side takes the reception's key, the status is granted.
  Detenu<TSignalerReponseLoginClient> log = NouveauDetenu<TSignalerReponseLoginClient>(false);
  log->FIdentConnexion = uint32_t(Ident);
  // The requested and granted statuses differ, so the check on Statut below shows that the granted
  // one is recorded.
  log->FStatutDemande = TypeStatutConnexion::DemandeModif;
  log->FStatutObtenu = TypeStatutConnexion::AutoriseModifRestreinte;
  Recevoir(log.get());
  client = Client();
  EXPECT_EQ(client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission].Genre, TypeGenreFormatDonnees::GFD_Cryptees);
  // The log-in signal carries no key: this one was left on the reception side by the
  // authentication. The two signals must therefore arrive in that order.
  EXPECT_EQ(QString(client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission].Cle), QStringLiteral("0123456789ABCDEF"));
  EXPECT_EQ(client.Statut, TypeStatutConnexion::AutoriseModifRestreinte);

  // Logged out: credentials, status, requested base and flow back to their start.
  client.EnService = true;
  client.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BasePubliee;
  client.StrBaseDemandee = QStringLiteral("Planning");
  client.Login.SetValeurEnClair(QStringLiteral("dupont"));
  // The record is written back by its row in the table, not by its identifier, hence the search
  // first.
  Serveur->ModifierClientConnecte(Serveur->TableClientsConnectes()->TrouverParIdent(Ident), client, false);
  Detenu<TSignalerClientDelogue> delogue = NouveauDetenu<TSignalerClientDelogue>(false);
  delogue->FIdentConnexion = uint32_t(Ident);
  Recevoir(delogue.get());
  client = Client();
  EXPECT_EQ(client.Statut, TypeStatutConnexion::NonAutorise);
  EXPECT_FALSE(client.EnService);
  EXPECT_EQ(client.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_Nul);
  EXPECT_TRUE(client.StrBaseDemandee.isEmpty());
  EXPECT_TRUE(client.StrIdentiteClient.isEmpty());
  EXPECT_TRUE(client.Login.FValeurChiffree.isEmpty());
  EXPECT_EQ(client.InfosFluxDonnees, TypeInfosFluxDonnees{});

  // Every signal reached the login events, as the data server's client's.
  EXPECT_EQ(Gestionnaire->Journal, (std::vector<std::string>{"I-", "I-", "A-", "A-", "L-", "D-"}));
  EXPECT_EQ(Gestionnaire->Identifications[0].Resultat, TypeResultatReponseLogin::LoginInconnu);
  EXPECT_EQ(Gestionnaire->Identifications[1].IdentUtilisateur, 12u);
  // The identifier is unsigned in the order and signed in the event and in the server; the round
  // trip must give back the same number.
  EXPECT_EQ(Gestionnaire->Identifications[1].IdentConnexion, Ident);
  ASSERT_EQ(Gestionnaire->Logins.size(), 1u);
  EXPECT_EQ(Gestionnaire->Logins[0].StatutObtenu, TypeStatutConnexion::AutoriseModifRestreinte);
  EXPECT_FALSE(Gestionnaire->Logins[0].Relogin);
  EXPECT_EQ(Gestionnaire->Annulations, std::vector<int32_t>{Ident});
}

TEST_F(SignauxLoginTest, UnClientPartiEstIgnoreEtLaReconnexionRelogue) {
  test::TExtensionEssai<IServeur> recense(Serveur.get());
  const TypeClientIP avant = Client();
  Detenu<TSignalerReponseLoginClient> log = NouveauDetenu<TSignalerReponseLoginClient>(false);
  // An identifier that no connection holds, as when a client leaves while the controller's signal
  // is on its way.
  log->FIdentConnexion = uint32_t(Ident + 50);
  log->FStatutObtenu = TypeStatutConnexion::AutoriseModif;
  // Recevoir also checks that no error comes back: a client that is gone is a normal case, unlike
  // a missing server object.
  Recevoir(log.get());
  // The grant must not land on the one client that is connected.
  EXPECT_EQ(Client().Statut, avant.Statut);
  EXPECT_EQ(Client().InfosFluxDonnees, avant.InfosFluxDonnees);
  // No event either: listeners hear nothing about a client the server does not know.
  EXPECT_TRUE(Gestionnaire->Journal.empty());
  Detenu<TSignalerReconnexion> reconnexion = NouveauDetenu<TSignalerReconnexion>(false);
  Recevoir(reconnexion.get());
  // The order names no client and goes straight to the login manager, which must be asked exactly
  // once.
  EXPECT_EQ(Gestionnaire->Relogins, 1);
}

}  // namespace ordreslogin_test
}  // namespace ks
