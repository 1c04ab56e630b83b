// The TCP connection trace over the data server on the loopback: the lines
// of a connection's life and of its login steps (users by ident, the
// results that write nothing, this program's own login never traced), the
// disconnection the exclusive-use state finds when it recomputes, the
// switch kept in the store and silencing every line, and a trace folder
// that cannot be made leaving the server at work.
#include "network/login/TraceurEvenementsTcp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "core/application/ContextesActivation.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/JournalPeriodique.h"
#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/login/InterfacesLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"

namespace ks {
namespace traceur_tcp_test {

using test::TSocketEvenementsScripte;

// The application's list of statistics providers, as a list.
class TListeFournisseursEssaiTT : public TObjetInterfacable, public virtual IListeFournisseurLogStatistiques {
  KS_CLASSE(TListeFournisseursEssaiTT, TObjetInterfacable)
  KS_INTERFACES(IListeFournisseurLogStatistiques)
 public:
  // The list starts empty, so a count of 1 after a tracer is made over it comes from the tracer's
  // own registration.
  TListeFournisseursEssaiTT() : TObjetInterfacable(true) {}
  void AjouterFournisseur(IFournisseurLogStatistiques* AFournisseur) override {
    Fournisseurs.emplace_back(AFournisseur);
  }
  // Entries are matched by address, not by name. Removing a provider that is not in the list
  // changes nothing.
  void EnleverFournisseur(IFournisseurLogStatistiques* AFournisseur) override {
    std::erase_if(Fournisseurs, [&](const Ptr<IFournisseurLogStatistiques>& F) { return F.get() == AFournisseur; });
  }
  int32_t GetNombreFournisseurs() override { return int32_t(Fournisseurs.size()); }
  // at() throws std::out_of_range on a bad index, so a wrong index fails the test and reads
  // nothing outside the vector. A negative one becomes a huge unsigned value and throws too.
  Ptr<IFournisseurLogStatistiques> GetFournisseur(int32_t AIndice) override { return Fournisseurs.at(AIndice); }
  void TransfererLogHier(const QString&) override {}
  std::vector<Ptr<IFournisseurLogStatistiques>> Fournisseurs;
};

// The fixture runs a real loopback server under a clock stopped at 17/12/2026 10:00, so file names
// and timestamp widths are known in advance. The tracer is not made here: a test calls Creer once
// its store, provider list, clock or blocked folder is ready.
class TraceurEvenementsTcpTest : public ::testing::Test {
 protected:
  TraceurEvenementsTcpTest() {
    // The test clock is installed before the server is built, so that whatever reads the time from
    // then on gets the fixed date.
    DefinirHorloge(&Horloge);
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
  }
  // Teardown runs from the user to the used. The tracer is detached first, since it was built over
  // Serveur and EvenementsLogin, then the parties are dropped and the server is freed. The clock
  // pointer is reset last: it points at a member that dies just after this body.
  ~TraceurEvenementsTcpTest() override {
    if (Traceur) Traceur->Detacher();
    Traceur = nullptr;
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Serveur->Free();
    DefinirHorloge(nullptr);
  }

  // Can be called again within a test: the former tracer is detached before the new one exists, so
  // two tracers do not both write an event. With no store the trace starts switched on, as the
  // expected first line "Trace activée" shows.
  void Creer(IPersistanceParametresApplicatif* APersistance = nullptr,
             IListeFournisseurLogStatistiques* AListeFournisseurs = nullptr) {
    if (Traceur) Traceur->Detacher();
    Traceur = Nouveau<TTraceurEvenementsTcp>(Serveur.get(), APersistance, Dossier, &EvenementsLogin,
                                             AListeFournisseurs);
  }
  // Simulates a client arriving from 127.0.0.1. The returned pointer is borrowed: the server owns
  // the socket after the move, and tests use it just to simulate a close from the far end.
  TSocketEvenementsScripte* Connecter(int32_t& AIdent) {
    auto socket = std::make_unique<TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    TSocketEvenementsScripte* brut = socket.get();
    // Read before the connection is accepted: this is the identifier the next connection will
    // take. Read afterwards, it would name the one still to come.
    AIdent = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    return brut;
  }
  // What a login leaves in the connection's record.
  void Loguer(int32_t AIdent, uint32_t AUtilisateur, uint8_t AGenre,
              TypeGenreProcess AProcessus = TypeGenreProcess::GP_Client) {
    // The record is read, changed and written back. The search fills numero, the position that
    // ModifierClientConnecte then needs, and fields not set here keep what the server put in them.
    // ASSERT_TRUE leaves this helper alone, not the calling test.
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(AIdent, numero, client));
    client.IdentUtilisateur = AUtilisateur;
    client.GenreUtilisateur = AGenre;
    client.Statut = TypeStatutConnexion::AutoriseModif;
    client.GenreClient = AProcessus;
    client.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_BasePubliee;
    // The host name is derived from the identifier, so connection 3 is "poste3". The exclusive-use
    // line is checked against that name.
    client.Host = QStringLiteral("poste%1").arg(AIdent);
    Serveur->ModifierClientConnecte(numero, client, true);
  }
  // The lines of today's file, timestamps taken off.
  QStringList Lignes() {
    // The name is fixed to the 17th, so lines written while a test sets the clock to another day
    // are not returned. A missing file gives an empty list, not an error.
    QFile fichier(Dossier + QStringLiteral("/2026-12-17.log"));
    if (!fichier.open(QIODevice::ReadOnly)) return {};
    QStringList lignes;
    // Lines end in CRLF, so splitting leaves an empty piece after the last one, which
    // SkipEmptyParts drops. The timestamp is cut by length, not by content: the sample prefix has
    // 26 characters, and any other date in the same format is cut alike.
    for (const QString& ligne : QString::fromUtf8(fichier.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      lignes << ligne.mid(int(QStringLiteral("17/12/2026 10:00:00:000 : ").size()));
    return lignes;
  }
  // E picks the invoker and has to be given; R is deduced from the argument. The event goes
  // through the manager the tracer was built with, so no real login exchange is needed.
  template <class E, class R>
  void Declencher(const R& AReponse) {
    EvenementsLogin.GetInvocateurMultiple<E>().Invoquer(AReponse);
  }

  // Declared first, so destroyed last among the members: the others can still be torn down while
  // the clock object exists.
  test::THorlogeTest Horloge{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
  QTemporaryDir Temp;
  // Built from Temp, which must therefore stay declared above it. The folder is not created here,
  // which lets a test put an obstacle in its place before the tracer needs it.
  QString Dossier = Temp.path() + QStringLiteral("/Journaux/Communication");
  TGestionnaireInvocateursMultiples EvenementsLogin;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  // Takes the raw pointer of Gestionnaire, so it has to stay declared after it. Being destroyed in
  // reverse order, it also goes before it.
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<TTraceurEvenementsTcp> Traceur;
};

TEST_F(TraceurEvenementsTcpTest, ConnexionEtapesDuLoginEtFermeture) {
  Creer();
  int32_t a = 0;
  TSocketEvenementsScripte* socket = Connecter(a);
  const QString connexion = QStringLiteral("#%1 (@127.0.0.1)").arg(a);
  using R = TypeResultatReponseLogin;
  // In these events the second value is the connection, 12 the user and the last one the result.
  // This one gives "[01-00]Identification de l'utilisateur 12".
  Declencher<TEvenementReponseIdentification>(TypeReponseIdentificationLogin{false, a, 2, 12, 0, {}, R::LoginOk});
  Declencher<TEvenementReponseIdentification>(
      TypeReponseIdentificationLogin{false, a, 2, 12, 0, {}, R::MotDePasseIncorrect});
  // Results 3, 8 and from 10 on write no identification or authentication line.
  for (R muet : {R::DroitsInsuffisants, R::GenreClientNonAutorise, R::ErreurCommunication}) {
    Declencher<TEvenementReponseIdentification>(TypeReponseIdentificationLogin{false, a, 2, 12, 0, {}, muet});
    Declencher<TEvenementReponseAuthentification>(
        TypeReponseAuthentificationLogin{{false, a, 2, 12, 0, {}, muet}});
  }
  // Two identifiers reach this line: 12 is written in quotes and 34 in brackets, giving "12" (34).
  Declencher<TEvenementReponseAuthentification>(TypeReponseAuthentificationLogin{{false, a, 2, 12, 34, {}, R::LoginOk}});
  Declencher<TEvenementReponseAuthentification>(
      TypeReponseAuthentificationLogin{{false, a, 2, 12, 0, {}, R::LoginInconnu}});
  // A failed login with result 3 is written as a login failure.
  Declencher<TEvenementReponseLogin>(TypeReponseLogin{false, a, 2, 12, 0, false, {}, {}, R::DroitsInsuffisants});
  Loguer(a, 12, 2);
  Declencher<TEvenementReponseLogin>(
      TypeReponseLogin{false, a, 2, 12, 0, false, {}, TypeStatutConnexion::AutoriseModif, R::LoginOk});
  // This program's own login to the controller is not the trace's.
  Declencher<TEvenementReponseLogin>(TypeReponseLogin{true, a, 2, 12, 0, false, {}, {}, R::LoginOk});
  // The first flag marks this program's own login. Of these two cancellations the second alone
  // leaves a line, so "[04-00]" for user "12" appears once in the expected list.
  Declencher<TEvenementAnnulationLogin>(TypeAnnulationLogin{true, a});
  Declencher<TEvenementAnnulationLogin>(TypeAnnulationLogin{false, a});
  // A connection the server no longer knows.
  Declencher<TEvenementReponseLogin>(TypeReponseLogin{false, 999, 2, 12, 0, false, {}, {}, R::LoginOk});
  Declencher<TEvenementAnnulationLogin>(TypeAnnulationLogin{false, 999});
  socket->FermetureDistante();
  EXPECT_EQ(Lignes(),
            (QStringList{
                QStringLiteral("Trace activée"),
                QStringLiteral("[00-02]Connexion établie %1. Il y a maintenant 1 connexions établies.").arg(connexion),
                QStringLiteral("[01-00]Identification de l'utilisateur 12 sur la connexion %1.").arg(connexion),
                QStringLiteral("[01-01]Échec d'identification sur la connexion %1. Cause = %2")
                    .arg(connexion, TexteResultatReponseLogin(R::MotDePasseIncorrect)),
                QStringLiteral("[02-00]Authentification de l'utilisateur \"12\" (34) sur la connexion %1.")
                    .arg(connexion),
                QStringLiteral("[02-01]Échec d'authentification sur la connexion %1. Cause = %2")
                    .arg(connexion, TexteResultatReponseLogin(R::LoginInconnu)),
                QStringLiteral("[03-01]Échec de login sur la connexion %1. Cause = %2")
                    .arg(connexion, TexteResultatReponseLogin(R::DroitsInsuffisants)),
                QStringLiteral("[03-00]Login de l'utilisateur 12 (genre \"2\") sur la connexion %1 en mode AutoriseModif.")
                    .arg(connexion),
                QStringLiteral("[04-00]Delogin de l'utilisateur \"12\" sur la connexion %1.").arg(connexion),
                QStringLiteral("[03-00]Login de l'utilisateur ??? (genre \"??\") sur la connexion #999 "
                               "(@?\?.?\?.?\?.?\?) en mode AutoriseModif."),
                QStringLiteral("[04-00]Delogin de l'utilisateur \"???\" sur la connexion #999 (@?\?.?\?.?\?.?\?)."),
                QStringLiteral("[00-03]Connexion fermée #%1. Il y a maintenant 0 connexions établies.").arg(a),
            }));
}

// A connection gone before its removal reached the exclusive-use state: the
// state's next recomputation drops its record and writes the line.
TEST_F(TraceurEvenementsTcpTest, DeconnexionTrouveeParLeModeExclusif) {
  Creer();
  // The state below is given the server and an event manager but no tracer. Its line reaches this
  // tracer through the registration made here.
  test::TExtensionEssai<ITraceurEvenementsTcp> recense{Traceur.get()};
  // Declared before the state that points to it, so it is destroyed after it.
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TGestionEtatModeExclusifServeur> etat =
      Nouveau<TGestionEtatModeExclusifServeur>(Serveur.get(), &evenements);
  int32_t a = 0;
  int32_t b = 0;
  TSocketEvenementsScripte* socket = Connecter(a);
  Connecter(b);
  Loguer(a, 12, 2);
  Loguer(b, 13, 2);
  // Something that recomputes the state hears the removal first.
  TObject detenteur;
  TCommunicationTcpServeur& tcp = *Serveur->ServeurTcp();
  // The server's own handler is kept so that the wrapper can pass the change on and the test can
  // put it back afterwards.
  auto suivant = tcp.SurChangementsClientsConnectes;
  tcp.SurChangementsClientsConnectes = [&](int32_t AIdent, TypeGenreChangementTableCommunication AChangement,
                                           const TypeTableauInfosConnexions& AInfos) {
    if (AChangement == TypeGenreChangementTableCommunication::GCTC_Suppression) {
      // Adding and removing the same holder leaves the locks as they were; what remains is the
      // recomputation. Because it runs before the original handler is told of the removal,
      // "[05-01]" comes before "[00-03]" in the file.
      etat->AjouterDetenteurVerrou(&detenteur);
      etat->RetirerDetenteurVerrou(&detenteur);
    }
    suivant(AIdent, AChangement, AInfos);
  };
  socket->FermetureDistante();
  // The wrapper captures locals of this test by reference. Left in place, it could still be called
  // when the fixture frees the server, with b connected and those locals gone.
  tcp.SurChangementsClientsConnectes = suivant;
  const QStringList lignes = Lignes();
  // Guards the index size() - 2 below: with fewer than two lines it would be out of range, so the
  // test must stop here.
  ASSERT_GE(lignes.size(), 2);
  EXPECT_EQ(lignes[lignes.size() - 2],
            QStringLiteral("[05-01]Le Client #%1 (poste%1 - 127.0.0.1) a été déconnecté ! (reste 1 Client-s-)").arg(a));
  EXPECT_EQ(lignes.back(),
            QStringLiteral("[00-03]Connexion fermée #%1. Il y a maintenant 1 connexions établies.").arg(a));
  // The record of b is the one left; that of a was dropped by the recomputation and not counted
  // twice.
  EXPECT_EQ(etat->NombreEtats(), 1u);
  // The server outlives this local state, so the state is detached from it before the test
  // returns.
  etat->Detacher();
}

// Switched off, nothing is written, not even the exclusive-use line; the
// switch is kept in the store and a tracer made over it starts off.
TEST_F(TraceurEvenementsTcpTest, DesactiveRienNEstEcritEtLeChoixEstGarde) {
  Ptr<IPersistanceParametresApplicatif> store =
      Nouveau<TPersistanceParametresApplicatif>(Temp.path() + QStringLiteral("/config.xcfg"), nullptr);
  Creer(store.get());
  test::TExtensionEssai<ITraceurEvenementsTcp> recense{Traceur.get()};
  // The store's file does not exist yet, so this also checks the default: without a saved choice
  // the trace is on.
  EXPECT_TRUE(Traceur->EstActif());
  Traceur->Desactiver();
  int32_t a = 0;
  Connecter(a);
  Declencher<TEvenementReponseIdentification>(
      TypeReponseIdentificationLogin{false, a, 2, 12, 0, {}, TypeResultatReponseLogin::LoginOk});
  // Connection, login event, free function and direct call are four separate ways to the journal;
  // the switch has to stop each of them.
  TracerEvenementTcp(QStringLiteral("[05-01]..."));
  Traceur->TracerSiActif(QStringLiteral("rien"));
  // The switching off is itself written, as the last line before the silence.
  EXPECT_EQ(Lignes(), (QStringList{QStringLiteral("Trace activée"), QStringLiteral("Trace désactivée")}));

  // A second store object reads the same path, so the choice checked here comes from the file and
  // not from the first object's memory.
  Ptr<IPersistanceParametresApplicatif> relu =
      Nouveau<TPersistanceParametresApplicatif>(Temp.path() + QStringLiteral("/config.xcfg"), nullptr);
  Creer(relu.get());
  EXPECT_FALSE(Traceur->EstActif());
  Traceur->Activer();
  // Switching back on has to be saved as well: a third store over the file must give an active
  // tracer.
  Ptr<IPersistanceParametresApplicatif> encore =
      Nouveau<TPersistanceParametresApplicatif>(Temp.path() + QStringLiteral("/config.xcfg"), nullptr);
  Creer(encore.get());
  EXPECT_TRUE(Traceur->EstActif());
}

// The journal is the statistics provider "EvenementsTcp" while the tracer
// is attached: its file of yesterday holds yesterday's lines whole, today's
// go to today's file.
TEST_F(TraceurEvenementsTcpTest, LeFichierDHierPourLesStatistiques) {
  Ptr<TListeFournisseursEssaiTT> liste = Nouveau<TListeFournisseursEssaiTT>();
  // Set before the tracer is made, one second before midnight, so that the journal opens on the
  // file of the 16th.
  Horloge.FMaintenant = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59));
  Creer(nullptr, liste.get());
  ASSERT_EQ(liste->GetNombreFournisseurs(), 1);
  Ptr<IFournisseurLogStatistiques> fournisseur = liste->GetFournisseur(0);
  EXPECT_EQ(fournisseur->GetNomRepertoireStatistiques(), QStringLiteral("EvenementsTcp"));
  Traceur->Tracer(QStringLiteral("la veille"));
  // The date changes under an open journal. The next line must go to a new file, without the
  // tracer being made again.
  Horloge.FMaintenant = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
  Traceur->Tracer(QStringLiteral("le jour"));
  const QString hier = fournisseur->GetCheminLogHier();
  EXPECT_EQ(hier, Dossier + QStringLiteral("/2026-12-16.log"));
  QFile fichier(hier);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  const QByteArray contenu = fichier.readAll();
  // Ending on the CRLF shows that the line is complete in the file while the tracer is still
  // attached, and that nothing follows it.
  EXPECT_TRUE(contenu.endsWith(" : la veille\r\n")) << contenu.constData();
  EXPECT_FALSE(contenu.contains("le jour"));
  EXPECT_TRUE(Lignes().contains(QStringLiteral("le jour")));
  // Yesterday is the day before now: on the first of a month, the last day
  // of the month before.
  Horloge.FMaintenant = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1));
  EXPECT_EQ(fournisseur->GetCheminLogHier(), Dossier + QStringLiteral("/2026-12-31.log"));
  // The test lets go of its own reference before Detacher, which must take the provider out of the
  // list.
  fournisseur = nullptr;
  Traceur->Detacher();
  EXPECT_EQ(liste->GetNombreFournisseurs(), 0);
}

// A trace folder that cannot be made (a file stands in its way): the lines
// are lost, the server goes on accepting and closing connections.
TEST_F(TraceurEvenementsTcpTest, DossierInutilisableNArretePasLeServeur) {
  // A plain file takes the name Journaux, so the folder Journaux/Communication cannot be created
  // under it.
  QFile obstacle(Temp.path() + QStringLiteral("/Journaux"));
  ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
  obstacle.close();
  Creer();
  int32_t a = 0;
  int32_t b = 0;
  TSocketEvenementsScripte* socket = nullptr;
  // Opening, login step and closing all happen inside the block, since a trace error could come
  // out of any of them. The socket is declared outside because the macro's block has its own
  // scope.
  EXPECT_NO_THROW({
    socket = Connecter(a);
    Connecter(b);
    Declencher<TEvenementReponseIdentification>(
        TypeReponseIdentificationLogin{false, a, 2, 12, 0, {}, TypeResultatReponseLogin::LoginOk});
    socket->FermetureDistante();
  });
  TypeClientIP client;
  // The closed connection is gone and the other still known: the server's table was updated
  // although the trace could not be written.
  EXPECT_FALSE(Serveur->LireClientConnecte(a, client));
  EXPECT_TRUE(Serveur->LireClientConnecte(b, client));
  EXPECT_FALSE(QFile::exists(Traceur->Journal().GetNomFichierCourant()));
}

}  // namespace traceur_tcp_test
}  // namespace ks
