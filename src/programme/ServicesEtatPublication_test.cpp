// The console's state, publication and stop services over a publication
// administration played by the test: the contexts they build, the refusals
// they turn into the console's faults (through the SOAP path), the settings
// written only where they differ, the disconnection's journal; the state
// and version read from what the program registered.
#include "programme/ServicesEtatPublication.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/system/Stream.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/RegistreSoap.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/testing/AppelSoapAdminEssai.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/testing/JournalAdminEssai.h"

namespace ks {
namespace {

// Plays the publication administration: it records what the services ask of it and, through Refus,
// fails on demand.
class TPublicationEssai : public TObjetInterfacable, public virtual IAdministrationGestionPublication {
  KS_CLASSE(TPublicationEssai, TObjetInterfacable)
  KS_INTERFACES(IAdministrationGestionPublication)
 public:
  TPublicationEssai() : TObjetInterfacable(false) {}
  void ArreterMiseEnService(TypeContexteDesactivation& AContexte) override {
    // The context is copied before the refusal is thrown, so a test can examine it even after a
    // call that ended in a fault.
    Desactivation = AContexte;
    if (Refus) Refus();
  }
  void MettreEnService(TypeContexteActivation& AContexte) override {
    Activation = AContexte;
    if (Refus) Refus();
  }
  bool Reserve3() override { return false; }
  void InitialiserParametres() override { Appels << QStringLiteral("InitialiserParametres"); }
  void DeconnecterClient(int32_t AIdentConnexion) override {
    // Noted before the refusal too: a failed disconnection still appears in Appels.
    Appels << QStringLiteral("DeconnecterClient %1").arg(AIdentConnexion);
    if (Refus) Refus();
  }
  bool GetUdpActif() override { return Udp; }
  // Setters leave a trace in Appels and getters do not, so the list shows exactly which settings
  // were written and in what order. The value is stored as well, for a later read to find.
  void SetUdpActif(bool AValeur) override { Appels << QStringLiteral("SetUdpActif"), Udp = AValeur; }
  QString GetPortLocal() override { return PortTcp; }
  void SetPortLocal(const QString& AValeur) override { Appels << QStringLiteral("SetPortLocal"), PortTcp = AValeur; }
  QString GetPortLocal2() override { return PortUdp; }
  void SetPortLocal2(const QString& AValeur) override { Appels << QStringLiteral("SetPortLocal2"), PortUdp = AValeur; }
  // The services under test do not use the IP address, so these two have nothing to record.
  void SetAdresseIP(const QString&) override {}
  QString GetAdresseIP() override { return {}; }
  bool GetChargementBase() override { return Chargement; }
  void SetChargementBase(bool AValeur) override { Appels << QStringLiteral("SetChargementBase"), Chargement = AValeur; }

  // Empty means that the call succeeds. Otherwise it is run at the end of a stop, a putting into
  // service or a disconnection, and is expected to throw.
  std::function<void()> Refus;
  TypeContexteActivation Activation;
  TypeContexteDesactivation Desactivation;
  QStringList Appels;
  bool Udp = true;
  QString PortTcp = QStringLiteral("49500");
  QString PortUdp = QStringLiteral("49501");
  bool Chargement = false;
};

// Wires the real delegates to the played administration, so that a SOAP call runs the whole path:
// registry, factory, service class, dictionary, delegate, then TPublicationEssai.
class ServicesEtatPublication : public ::testing::Test {
 protected:
  ServicesEtatPublication() : Registre(QString::fromLatin1(cEspaceTypesAdminServeur)) {
    // The factories are those the program serves, so the port names used by the tests are checked
    // against FabriqueServiceAdminServeur as well.
    EnregistrerServicesSoapAdminServeur(Registre, FabriqueServiceAdminServeur);
  }
  // The answer envelope of AOperation of APort (AContenu inside it).
  QByteArray Appeler(const char* APort, const char* AOperation, const QByteArray& AContenu = {}) {
    return essai::AppelerPortAdminServeur(Registre, APort, AOperation, AContenu);
  }

  TRegistreSoap Registre;
  TPublicationEssai Publication;
  // Declared after the object it points to, and so destroyed before it: the registration does not
  // outlive its target. The pairs below follow the same order, which must be kept when members are
  // added.
  test::TExtensionEssai<IAdministrationGestionPublication> PublicationRecensee{&Publication};
  Ptr<TAuxSWPublicationServeur> AuxPublication = Nouveau<TAuxSWPublicationServeur>();
  test::TExtensionEssai<IAuxSWPublicationServeur> AuxPublicationRecensee{AuxPublication.get()};
  Ptr<TAuxSWEtatServeur> AuxEtat = Nouveau<TAuxSWEtatServeur>();
  test::TExtensionEssai<IAuxSWEtatServeur> AuxEtatRecense{AuxEtat.get()};
  essai::TJournalAdminEssai Journal{false};
  test::TExtensionEssai<IAdminJournalEvenement> JournalRecense{&Journal};
};

// Putting into service and stopping: the contexts, and each refusal as the
// console's fault.
TEST_F(ServicesEtatPublication, MiseEnServiceEtArretAvecLeursFautes) {
  const struct {
    const char* Nom;
    const char* Operation;
    QByteArray Contenu;
    std::function<void()> Refus;
    const char* Attendu;  // in the answer
  } cas[] = {
      {"put into service", "MettreEnService", "<AContexte/>", nullptr, "MettreEnServiceResponse"},
      {"no SPR password", "MettreEnService", "<AContexte/>", [] { throw EErreurMiseEnServiceMdPAdminNonValide(); },
       "REMiseEnServiceImpossibleMdpSPRNonValide"},
      {"another refusal goes as it is", "MettreEnService", "<AContexte/>",
       [] { throw EErreurMiseEnServiceBaseNonChargee(QStringLiteral("Pas de base")); }, "Pas de base"},
      {"stop, clients checked", "ArreterMiseEnService", "<AContexte><ForcerArret>false</ForcerArret></AContexte>",
       nullptr, "ArreterMiseEnServiceResponse"},
      {"clients connected", "ArreterMiseEnService", "<AContexte><ForcerArret>false</ForcerArret></AContexte>",
       [] { throw EErreurArretMiseEnServiceClientsConnectes(QStringLiteral("3 utilisateurs connectés")); },
       "REDesactivationImpossibleClientsConnectes"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A case with nullptr clears the refusal left by the case before it.
    Publication.Refus = c.Refus;
    const QByteArray reponse = Appeler("PortPublicationServeur", c.Operation, c.Contenu);
    // A success is recognised by the operation's Response element and a refusal by the fault's
    // name or message. An unexpected fault therefore fails the success cases.
    EXPECT_TRUE(reponse.contains(c.Attendu)) << reponse.constData();
  }
  // The last case's refusal is still set, so this call is refused again; the loop looked for the
  // fault's name, this looks for its text.
  EXPECT_TRUE(Appeler("PortPublicationServeur", "ArreterMiseEnService",
                      "<AContexte><ForcerArret>false</ForcerArret></AContexte>")
                  .contains("3 utilisateurs connectés"))
      << "the refusal's message goes with the fault";
  // Activation dates from the last MettreEnService case, which was refused, and still shows the
  // context because it is recorded before the throw.
  EXPECT_TRUE(Publication.Activation.Protocoles.EstVide());
  EXPECT_TRUE(Publication.Activation.VerifierEmplacementBase);
  EXPECT_TRUE(Publication.Activation.VerifierArchiveSauvegarde);
  EXPECT_EQ(Publication.Desactivation.Motif, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
  // ForcerArret was false in the latest stop, so the check of the clients is asked for.
  EXPECT_TRUE(Publication.Desactivation.VerifierClients);
  // With the refusal cleared, the forced stop runs to its end instead of repeating the clients'
  // fault.
  Publication.Refus = nullptr;
  Appeler("PortPublicationServeur", "ArreterMiseEnService", "<AContexte><ForcerArret>true</ForcerArret></AContexte>");
  EXPECT_FALSE(Publication.Desactivation.VerifierClients) << "forced: the clients are not checked";
}

// Only the settings that differ are written (the port texts compared exactly).
TEST_F(ServicesEtatPublication, SeulsLesParametresDifferentsSontEcrits) {
  // Valeurs lists the UDP switch, the UDP port, the TCP port, then the reloading of the base. In
  // the third row the trailing space makes "49500 " differ from "49500", so the TCP port is
  // written along with the reloading. The last row also fixes the order of the writes: UDP port
  // before TCP port.
  const struct {
    TInfosPublication Valeurs;
    QStringList Appels;
  } cas[] = {
      {{true, "49501", "49500", false}, {}},
      {{false, "49501", "49500", false}, {"SetUdpActif"}},
      {{true, "49501", "49500 ", true}, {"SetPortLocal", "SetChargementBase"}},
      {{true, "1", "2", false}, {"SetPortLocal2", "SetPortLocal"}},
  };
  for (const auto& c : cas) {
    // The setters change the played administration, so each row starts again from the same four
    // values. Otherwise the second row's UDP switch, left false, would add a SetUdpActif to the
    // third.
    Publication.Udp = true;
    Publication.PortUdp = QStringLiteral("49501");
    Publication.PortTcp = QStringLiteral("49500");
    Publication.Chargement = false;
    Publication.Appels.clear();
    AuxPublication->SetParametresPublication(c.Valeurs);
    EXPECT_EQ(Publication.Appels, c.Appels);
  }
  // Reads back what the last row wrote. The distinct ports "1" and "2" would show a swap of UDP
  // and TCP.
  const TInfosPublication lus = AuxPublication->GetParametresPublication();
  EXPECT_TRUE(lus.ActiverUdp);
  EXPECT_EQ(lus.PortUdp, QStringLiteral("1"));
  EXPECT_EQ(lus.PortTcp, QStringLiteral("2"));
}

// A disconnection journals its outcome and never fails towards the console.
TEST_F(ServicesEtatPublication, LaDeconnexionJournaliseSonIssue) {
  // The success is called directly on the delegate; the failure below goes through SOAP, to show
  // that the answer carries no fault.
  AuxPublication->DeconnecterClient({7, QStringLiteral("Marie Curie")});
  Publication.Refus = [] { throw Exception(QStringLiteral("Connexion 8 inconnue")); };
  const QByteArray reponse =
      Appeler("PortPublicationServeur", "DeconnecterClient",
              "<AParam><IdentClient>8</IdentClient><StrUtilisateur>Inconnu</StrUtilisateur></AParam>");
  EXPECT_FALSE(reponse.contains("Fault")) << reponse.constData();
  // Both idents reached the administration, the refused one included.
  EXPECT_EQ(Publication.Appels, QStringList({"DeconnecterClient 7", "DeconnecterClient 8"}));
  // An entry reads category, status, message. The failure gives two entries, the user's line first
  // and then the cause taken from the exception.
  EXPECT_EQ(Journal.Entrees, QStringList({"HIST 0 Déconnexion de l'utilisateur Marie Curie",
                                          "HIST 2 Echec lors de la déconnexion de l'utilisateur Inconnu",
                                          "TRACE 2 Connexion 8 inconnue"}));
}

// The state with nothing served; the version's four numbers; a delegate
// missing answers the dictionary's fault.
TEST_F(ServicesEtatPublication, EtatEtVersion) {
  // The fixture registers no data server, no folder manager and no exclusive-use extension, so
  // this goes through the branches that answer without them.
  const TInfosEtatServeur etat = AuxEtat->GetInfosEtatServeur();
  EXPECT_FALSE(etat.Actif);
  EXPECT_FALSE(etat.BaseChargee);
  EXPECT_EQ(etat.NomBaseChargee, QString());
  EXPECT_FALSE(etat.ModeExclusif);
  {
    essai::InformationApplicationEssai information;
    const TInfosVersion version = AuxEtat->GetInfosVersion();
    EXPECT_EQ(version.NoVersion, 6u);
    EXPECT_EQ(version.NoSousVersion, 0u);
    EXPECT_EQ(version.NoRelease, 0u);
    EXPECT_EQ(version.NoSousRelease, 1u);
    const QByteArray reponse = Appeler("PortEtatServeur", "GetInfosVersion");
    // The leading > ties the match to the whole number: 16 would not pass for 6.
    EXPECT_TRUE(reponse.contains(">6</NoVersion>")) << reponse.constData();
    EXPECT_TRUE(reponse.contains(">1</NoSousRelease>")) << reponse.constData();
  }
  // Replaces the fixture's state delegate by none until the end of the test, so the lookup in
  // TSWEtatServeur fails and its message must come back in the answer.
  const test::TExtensionEssai<IAuxSWEtatServeur> sansDelegue(nullptr);
  const QByteArray faute = Appeler("PortEtatServeur", "GetInfosEtatServeur");
  EXPECT_TRUE(faute.contains("Extension non recensée")) << faute.constData();
}

}  // namespace
}  // namespace ks
