// The console's supervisor password, security settings, service-connection
// and automatic-update services through the SOAP path: the supervisor's
// password set in a real users file (read back by a second manager) or
// refused with the base as it was; the security text filtered on its way in;
// the black list's clearing journalled without a server; only the given
// login parts written; only bit 0 of the update options following Active.
#include "programme/ServicesUtilisateursSecurite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "http/soap/RegistreSoap.h"
#include "messaging/miseajour/ClientSvcMaj.h"
#include "model/serveur/GestionnaireRepertoire.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Serveur.h"
#include "network/transport/ChiffrementQuarn.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurInerteEssai.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/GestionFichierBaseDistante.h"
#include "programme/ServicesEtatPublication.h"
#include "programme/testing/AppelSoapAdminEssai.h"
#include "programme/testing/JournalAdminEssai.h"

namespace ks {
namespace {

// A users-base manager over "U.profils" in ADossier, opened.
struct UtilisateursEssai {
  // Builds a real manager on a real file. Both outcomes are accepted on opening: a folder still
  // empty gives a base just created, and a folder used before gives the file read again.
  explicit UtilisateursEssai(const QString& ADossier) {
    gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), ADossier, QStringLiteral("U.profils"),
                                                &application);
    gestion->Creer();
    const int32_t ouverture = gestion->Ouvrir(true);
    EXPECT_TRUE(ouverture == OuvertureUTICreee || ouverture == OuvertureUTILue) << ouverture;
  }
  // Releases the manager in the destructor's body, while the instantiator and the application it
  // was given still exist.
  ~UtilisateursEssai() { gestion->Liberer(); }
  // Reads the row again at each call, so that the value compared is the one in the base and not an
  // earlier copy.
  TypeMotDePasseChiffre MotDePasseSPR() {
    TXiUtilisateur* u = gestion->GetBaseXiUTI()->Utilisateurs();
    return u->Lire(u->NumeroSuperviseur).MotDePasse;
  }
  // Declared first because the two members below receive its address: members are destroyed in
  // reverse order, so it outlives them.
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  Ptr<TGestionBaseUtilisateurs> gestion;
};

// Holds the security settings in plain fields, so that a test can see exactly what the service
// handed over.
class TSecuriteEssai : public TObjetInterfacable, public virtual IAdminParametresSecuriteClientServeur {
  KS_CLASSE(TSecuriteEssai, TObjetInterfacable)
  KS_INTERFACES(IAdminParametresSecuriteClientServeur)
 public:
  TSecuriteEssai() : TObjetInterfacable(false) {}
  QString GetTousParametres() override { return Texte; }
  QString GetTexteAffichage() override { return QStringLiteral("surveillance"); }
  // The text is kept as it comes, without parsing; what Texte holds after Initialiser is therefore
  // the output of the service's filter.
  void SetTousParametres(const QString& AValeur) override { Texte = AValeur; }
  bool GetModePasDeBlacklistage() override { return PasDeBlacklistage; }
  void SetModePasDeBlacklistage(bool AValeur) override { PasDeBlacklistage = AValeur; }
  bool GetModeMachine() override { return Machine; }
  void SetModeMachine(bool AValeur) override { Machine = AValeur; }
  int32_t GetNiveauSecurite() override { return 3; }
  void SetNiveauSecurite(int32_t) override {}
  // The starting text, which GetParametres must answer before Initialiser replaces it.
  QString Texte = QStringLiteral("version 1.0;NiveauSecurite:3;");
  bool PasDeBlacklistage = false;
  bool Machine = false;
};

// Records the setters' calls in order, with the values deciphered, so that a part left out shows
// as a missing entry.
class TConnexionServiceEssai : public TObjetInterfacable, public virtual IParametresConnexionServiceNTClient {
  KS_CLASSE(TConnexionServiceEssai, TObjetInterfacable)
  KS_INTERFACES(IParametresConnexionServiceNTClient)
 public:
  TConnexionServiceEssai() : TObjetInterfacable(false) {}
  TypeLoginChiffre GetLogin() override { return Login; }
  // The call is noted and Login is left unchanged: the tests compare Appels.
  void SetLogin(const TypeLoginChiffre& ALogin) override { Appels << "SetLogin " + ALogin.GetValeurEnClair(); }
  TypeMotDePasseChiffre GetMotDePasse() override { return {}; }
  void SetMotDePasse(const TypeMotDePasseChiffre& A) override { Appels << "SetMotDePasse " + A.GetValeurEnClair(); }
  TypeLoginChiffre Login;
  QStringList Appels;
};

// Keeps the update settings in a field and gives the rest of the interface empty or fixed answers.
class TClientSvcMajEssai : public TObjetInterfacable, public virtual IClientSvcMaj {
  KS_CLASSE(TClientSvcMajEssai, TObjetInterfacable)
  KS_INTERFACES(IClientSvcMaj, ISourceJournalEvenements)
 public:
  TClientSvcMajEssai() : TObjetInterfacable(false) {}
  void Journal(std::span<const QString>, int32_t, std::unique_ptr<TDocumentXml>&) override {}
  bool EstConnecte() override { return true; }
  bool ServiceTelechargementAccessible() override { return true; }
  // Together with the setter below, this gives the service a real round trip: what it does not
  // change must come back in Parametres as it was.
  TypeParamClientSvcMaj GetParametres() override { return Parametres; }
  void SetParametres(const TypeParamClientSvcMaj& A) override { Parametres = A; }
  Ptr<IInformationApplication> GetInformationApplication() override { return {}; }
  void GetVersionTrouvee(TypeVersion&) override {}
  void ConnecterAvecReconnexion() override {}
  void Connecter() override {}
  void MettreAJour() override {}
  TypeParamClientSvcMaj Parametres;
};

// Gives the tests what the SOAP path needs: the registry of the console's services, a message
// stack and a recording journal. Each test then registers the delegates it is about.
class ServicesUtilisateursSecuriteTest : public ::testing::Test {
 protected:
  ServicesUtilisateursSecuriteTest() : Registre(QString::fromLatin1(cEspaceTypesAdminServeur)) {
    EnregistrerServicesSoapAdminServeur(Registre, FabriqueServiceAdminServeur);
    // The members are built before the constructor's body runs, so Pile exists when its address is
    // registered.
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  ~ServicesUtilisateursSecuriteTest() override {
    // Withdrawn in the destructor's body, before Pile is destroyed, so the dictionary is not left
    // with a dangling pointer.
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  }
  // Calls one operation of a port through the registry and returns the raw answer, in which the
  // tests look for the operation's response element or a fault. AContenu is the XML of the
  // arguments.
  QByteArray Appeler(const char* APort, const char* AOperation, const QByteArray& AContenu = {}) {
    return essai::AppelerPortAdminServeur(Registre, APort, AOperation, AContenu);
  }

  // Declared first, so the cipher is in place before the other members are built and goes after
  // them.
  test::TChiffreurValeursEssai Chiffreur;
  essai::InformationApplicationEssai Information;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  // Built from Messages, so it has to stay declared after it.
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  TRegistreSoap Registre;
  essai::TJournalAdminEssai Journal{false};
  // Registers Journal for the fixture's life; declared after it so that it is withdrawn first.
  test::TExtensionEssai<IAdminJournalEvenement> JournalRecense{&Journal};
};

// The supervisor's password: too short refused, long enough written to the
// users file; no users base: a fault and a failure journalled.
TEST_F(ServicesUtilisateursSecuriteTest, MotDePasseSPR) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  TypeMotDePasseChiffre initial;
  {
    // The inner scope closes this manager and withdraws its registration before the file is read
    // again below.
    UtilisateursEssai utilisateurs(dossier.path());
    test::TExtensionEssai<IGestionNetBaseUtilisateurs> recense{utilisateurs.gestion.get()};
    initial = utilisateurs.MotDePasseSPR();
    // Seven accented letters are 14 bytes in UTF-8: the case fails if the service ever counts
    // bytes rather than characters.
    const struct {
      const char* Nom;
      QByteArray Passe;
      const char* Attendu;
      bool Change;
    } cas[] = {
        {"7 characters", "abcdefg", "REMotDePasseNonValide", false},
        {"7 characters, accents", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "REMotDePasseNonValide",
         false},
        {"8 characters", "abcdefgh", "SetMotDePasseSPRResponse", true},
    };
    for (const auto& c : cas) {
      SCOPED_TRACE(c.Nom);
      const QByteArray reponse =
          Appeler("PortGestionUtilisateurs", "SetMotDePasseSPR", "<AMotDePasse>" + c.Passe + "</AMotDePasse>");
      EXPECT_TRUE(reponse.contains(c.Attendu)) << reponse.constData();
      // Compares the stored password with the one sent: equal after an accepted change, different
      // after a refusal.
      EXPECT_EQ(utilisateurs.MotDePasseSPR().GetValeurEnClair() == QString::fromUtf8(c.Passe), c.Change);
    }
    // One entry for three calls: the two short passwords are refused before the journal is
    // reached.
    EXPECT_EQ(Journal.Entrees, QStringList{QStringLiteral("HIST 0 Attribution du mot de passe SPR")});
  }
  // A second manager on the same folder can find the password only in the file, which proves the
  // save and not just the change in memory.
  UtilisateursEssai relu(dossier.path());
  EXPECT_EQ(relu.MotDePasseSPR().GetValeurEnClair(), QStringLiteral("abcdefgh")) << "saved in the users file";

  Journal.Entrees.clear();
  // Registers a null manager, so that the service finds no users base.
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> aucun{nullptr};
  // Ten characters, so the length test passes and the failure comes from the missing base.
  const QByteArray reponse = Appeler("PortGestionUtilisateurs", "SetMotDePasseSPR", "<AMotDePasse>abcdefghij</AMotDePasse>");
  EXPECT_TRUE(reponse.contains("faultstring")) << "a refused change is no success: " << reponse.constData();
  EXPECT_EQ(Journal.Entrees, QStringList{QStringLiteral("HIST 2 Echec lors de l'attribution du mot de passe SPR")});
}

// A profiles file outside the registered folders is refused before the
// users base is touched.
TEST_F(ServicesUtilisateursSecuriteTest, FichierProfilsHorsDesRepertoires) {
  for (const char* chemin : {"/etc/passwd", "../U.profils", "", "|INCONNU|U.profils"}) {
    SCOPED_TRACE(chemin);
    const QByteArray reponse = Appeler("PortGestionUtilisateurs", "RemplacerFichierProfils",
                                       QByteArray("<AFichierProfil>") + chemin + "</AFichierProfil>");
    // The text looked for is that of the path's refusal, and it stops before the first accented
    // letter of "répertoire" so as not to depend on its encoding.
    EXPECT_TRUE(reponse.contains("n'est pas dans un r")) << reponse.constData();
  }
}

// The server object as the replacement sees it: its row's ident, the name it is given.
class TServeurNommeEssai : public TServeurInerteEssai {
  KS_CLASSE(TServeurNommeEssai, TServeurInerteEssai)
 public:
  // Adds to a list rather than keeping the last name, so that no call at all and a repeated call
  // both show.
  void SetNomApplication(const QString& AValeur) override { Noms << AValeur; }
  uint32_t GetIdentServeurDonnees() override { return Ident; }
  uint32_t Ident = 0;
  QStringList Noms;
};

// A profiles file under a registered folder replaces the users base; its
// supervisor's password goes to the service's stored login (a real store,
// read back from its file) when that login is the supervisor's or none, and
// the server object takes the system name of its own row. Without the
// password file registered, the replacement is not told as a success.
TEST_F(ServicesUtilisateursSecuriteTest, FichierProfilsRemplace) {
  // The store keeps the program's own enciphered forms: the program's cipher.
  struct TChiffreurProgramme {
    // Setting the cipher returns the one before it, which the destructor puts back. Being the
    // first local object, this one is destroyed last, after the stores and managers that use the
    // cipher.
    IChiffreurValeurs* Precedent = DefinirChiffreurValeurs(&ChiffreurQuarn());
    ~TChiffreurProgramme() { DefinirChiffreurValeurs(Precedent); }
  } chiffreur;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  Ptr<TGestionnaireRepertoire> repertoires = Nouveau<TGestionnaireRepertoire>(
      QStringLiteral(".kal"), QStringList{QStringLiteral(".kkal")}, QStringList{QStringLiteral(".sauv")});
  // The registered folders are created under the temporary folder, so nothing outside it is
  // touched.
  EnregistrerRepertoiresGeres(repertoires.get(), dossier.filePath(QStringLiteral("donnees")));
  test::TExtensionEssai<IGestionnaireRepertoire> repertoiresRecenses{repertoires.get()};
  // The native path of a registered folder: the file placed there is one the service must accept.
  const QString telechargement = repertoires->GetCheminRepertoire(QStringLiteral("TELECHARGEMENT"));
  ASSERT_FALSE(telechargement.isEmpty());

  // The replacement: a users file whose supervisor has the password "Nouveau9SPR".
  const QString source = dossier.filePath(QStringLiteral("source"));
  // The replacement is made in a folder of its own, apart from the registered folders and from the
  // bases it will replace.
  ASSERT_TRUE(QDir().mkpath(source));
  // Filled inside the block below and kept outside it, because the table of cases needs it once
  // that manager is closed.
  uint32_t identMonoServeur = 0;
  {
    UtilisateursEssai autre(source);
    TXiUtilisateur* u = autre.gestion->GetBaseXiUTI()->Utilisateurs();
    TypeUtilisateur spr = u->Lire(u->NumeroSuperviseur);
    spr.MotDePasse.SetValeurEnClair(QStringLiteral("Nouveau9SPR"));
    u->ModifierArticle(u->NumeroSuperviseur, &spr);
    // The changed row is in memory until this save; the file copied later must carry the new
    // password.
    ASSERT_TRUE(autre.gestion->EnregistrerSiNecessaire());
    TXiServeurDonnees* serveurs = autre.gestion->GetBaseXiUTI()->ServeursDonnees();
    // The search gives the row's number, and the row gives its ident. The server object is known
    // by the ident, so that is the value to keep.
    identMonoServeur = serveurs->Lire(serveurs->ChercherParNomSysteme(QStringLiteral("MonoServeur"))).Ident;
  }
  const QString fichier = telechargement + QStringLiteral("/U.profils");
  TypeLoginChiffre loginSPR, autreLogin;
  loginSPR.SetValeurEnClair(QStringLiteral("SPR"));
  autreLogin.SetValeurEnClair(QStringLiteral("admin"));

  // The third case differs in two ways at once: the stored login is not the supervisor's, so the
  // password must stay, and 9999 is the ident of no row, so no name must be given.
  const struct {
    const char* Nom;
    TypeLoginChiffre Garde;  // the service's stored login before
    uint32_t IdentServeur;   // the server object's row
    bool Ecrit;              // the supervisor's password stored
    QStringList Noms;
  } cas[] = {
      {"no login stored", {}, identMonoServeur, true, {QStringLiteral("MonoServeur")}},
      {"the supervisor's", loginSPR, identMonoServeur, true, {QStringLiteral("MonoServeur")}},
      {"another administrator's", autreLogin, 9999, false, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // QFile::copy does not overwrite an existing file, so what the preceding case left is removed
    // first.
    QFile::remove(fichier);
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("/U.profils"), fichier));
    // The difference of pointers is the case's index, which gives the folders courant_0, courant_1
    // and courant_2: each case starts with a new base and a new store.
    const QString courant = dossier.filePath(QStringLiteral("courant_%1").arg(&c - cas));
    ASSERT_TRUE(QDir().mkpath(courant));
    UtilisateursEssai utilisateurs(courant);
    test::TExtensionEssai<IGestionNetBaseUtilisateurs> recense{utilisateurs.gestion.get()};
    const QString cheminStore = courant + QStringLiteral("/Parametres.xml");
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(cheminStore, nullptr);
    Ptr<TParametresConnexionServiceNTClient> connexion =
        Nouveau<TParametresConnexionServiceNTClient>(store.get(), nullptr);
    TypeMotDePasseChiffre ancien;
    ancien.SetValeurEnClair(QStringLiteral("Ancien!1"));
    // An empty enciphered value stands for "no login stored": the first case then leaves the store
    // without login or password.
    if (!c.Garde.FValeurChiffree.isEmpty()) {
      connexion->SetLogin(c.Garde);
      connexion->SetMotDePasse(ancien);
    }
    // The real password file over the store's connection settings, so the service's write is
    // followed down to the disk.
    Ptr<TFichierMDPSPRServiceSysteme> fichierMDP = Nouveau<TFichierMDPSPRServiceSysteme>(connexion.get());
    test::TExtensionEssai<IFichierMDPSPRPourServiceNT> fichierRecense{fichierMDP.get()};
    Ptr<TServeurNommeEssai> serveur = Nouveau<TServeurNommeEssai>();
    serveur->Ident = c.IdentServeur;
    test::TExtensionEssai<IServeur> serveurRecense{serveur.get()};

    const QByteArray reponse = Appeler("PortGestionUtilisateurs", "RemplacerFichierProfils",
                                       "<AFichierProfil>" + fichier.toUtf8() + "</AFichierProfil>");
    // The third case answers a success as well: keeping another administrator's password is no
    // failure of the replacement.
    EXPECT_TRUE(reponse.contains("RemplacerFichierProfilsResponse")) << reponse.constData();
    EXPECT_EQ(utilisateurs.MotDePasseSPR().GetValeurEnClair(), QStringLiteral("Nouveau9SPR"));
    // The full list is compared: one name for the server's own row, none for the unknown ident.
    EXPECT_EQ(serveur->Noms, c.Noms);

    // What the service reads at its next start: the store's file.
    Ptr<TPersistanceParametresApplicatif> relu = Nouveau<TPersistanceParametresApplicatif>(cheminStore, nullptr);
    // New objects over the same file, so the values below come from the disk and not from the
    // memory of "connexion".
    Ptr<TParametresConnexionServiceNTClient> lu = Nouveau<TParametresConnexionServiceNTClient>(relu.get(), nullptr);
    // In the third case the former password must still be there, since it belongs to another
    // login.
    EXPECT_EQ(lu->GetMotDePasse().GetValeurEnClair(),
              c.Ecrit ? QStringLiteral("Nouveau9SPR") : QStringLiteral("Ancien!1"));
    // With no login stored, writing the supervisor's password also stores the login "SPR"; a login
    // already there is unchanged.
    EXPECT_EQ(lu->GetLogin().GetValeurEnClair(), c.Garde.FValeurChiffree.isEmpty() ? QStringLiteral("SPR")
                                                                                      : c.Garde.GetValeurEnClair());
    TypeMotDePasseChiffre passe;
    // Reading the password back for "SPR" must fail when the stored login is another one.
    EXPECT_EQ(fichierMDP->LireMotDePasseSPR(loginSPR, passe), c.Ecrit);
    if (c.Ecrit) EXPECT_EQ(passe.GetValeurEnClair(), QStringLiteral("Nouveau9SPR"));
  }

  // No password file: a fault, not a success.
  QFile::remove(fichier);
  // The path is valid and the file present, so the fault expected below can come only from what
  // follows the replacement.
  ASSERT_TRUE(QFile::copy(source + QStringLiteral("/U.profils"), fichier));
  const QString courant = dossier.filePath(QStringLiteral("sans_fichier"));
  ASSERT_TRUE(QDir().mkpath(courant));
  UtilisateursEssai utilisateurs(courant);
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> recense{utilisateurs.gestion.get()};
  // Registers a null password file: the service must raise rather than pass over the step.
  test::TExtensionEssai<IFichierMDPSPRPourServiceNT> aucun{nullptr};
  const QByteArray reponse = Appeler("PortGestionUtilisateurs", "RemplacerFichierProfils",
                                     "<AFichierProfil>" + fichier.toUtf8() + "</AFichierProfil>");
  EXPECT_TRUE(reponse.contains("faultstring")) << reponse.constData();
}

TEST_F(ServicesUtilisateursSecuriteTest, ParametresSecurite) {
  TSecuriteEssai securite;
  test::TExtensionEssai<IAdminParametresSecuriteClientServeur> recense{&securite};
  Ptr<IServeur> serveur;
  // States the condition the black list's part relies on: no server object is registered during
  // this test.
  ASSERT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur));

  EXPECT_TRUE(Appeler("PortParametresSecurite", "GetParametres").contains("version 1.0;NiveauSecurite:3;"));
  EXPECT_TRUE(Appeler("PortParametresSecurite", "GetInfosSurveillance").contains("surveillance"));
  // The entities are decoded on the SOAP path, so the filter receives "<script>" with its angle
  // brackets.
  Appeler("PortParametresSecurite", "Initialiser",
          "<ADonnees>version 1.0;NiveauSecurite:2;&lt;script&gt;IP:10.0.0.1</ADonnees>");
  // "<" and ">" have each become one blank, while the digits, letters, ".", ";" and ":" of the
  // settings come through unchanged.
  EXPECT_EQ(securite.Texte, QStringLiteral("version 1.0;NiveauSecurite:2; script IP:10.0.0.1"));
  Appeler("PortParametresSecurite", "SetModePasDeBlacklistage", "<AValeur>true</AValeur>");
  Appeler("PortParametresSecurite", "SetModeBlacklistageMachine", "<AValeur>true</AValeur>");
  // Both flags start as false in the delegate, so true can come only from the two calls above.
  EXPECT_TRUE(securite.PasDeBlacklistage && securite.Machine);
  EXPECT_TRUE(Appeler("PortParametresSecurite", "GetModeBlacklistageMachine").contains(">true<"));

  // With no server there is no list to clear, yet the answer is a normal response and not a fault.
  EXPECT_TRUE(Appeler("PortParametresSecurite", "EffacerBlackList").contains("EffacerBlackListResponse"));
  EXPECT_EQ(Journal.Entrees, QStringList{QStringLiteral("HIST 0 Déblocage des IP suspendues")})
      << "journalled without a data server";
}

TEST_F(ServicesUtilisateursSecuriteTest, ConnexionServiceSeulesLesPartiesDonnees) {
  // The address and port are given in the first case to show that they lead to no call on the
  // delegate.
  const struct {
    const char* Nom;
    QByteArray Contenu;
    QStringList Appels;
  } cas[] = {
      {"address and port only", "<Adresse>10.0.0.2</Adresse><Port>5000</Port><Login/><MotDePasse/>", {}},
      {"login", "<Adresse/><Port/><Login>svc</Login><MotDePasse/>", {QStringLiteral("SetLogin svc")}},
      {"both", "<Adresse/><Port/><Login>svc</Login><MotDePasse>secret99</MotDePasse>",
       {QStringLiteral("SetLogin svc"), QStringLiteral("SetMotDePasse secret99")}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new delegate for each case, so that Appels starts empty.
    TConnexionServiceEssai connexion;
    test::TExtensionEssai<IParametresConnexionServiceNTClient> recense{&connexion};
    const QByteArray reponse = Appeler("PortParametresConnexionServiceNTClient", "SetParametresConnexionServiceNTClient",
                                       "<AParametres>" + c.Contenu + "</AParametres>");
    EXPECT_TRUE(reponse.contains("Response")) << reponse.constData();
    // Comparing the lists also fixes the order: the login is written before the password.
    EXPECT_EQ(connexion.Appels, c.Appels);
  }
  // The delegate's registration ended with the loop, so this call meets none and must name the
  // missing one in its fault.
  EXPECT_TRUE(Appeler("PortParametresConnexionServiceNTClient", "SetParametresConnexionServiceNTClient",
                      "<AParametres><Login>x</Login></AParametres>")
                  .contains("GetParametresConnexionServiceNTClient = NIL"));
}

TEST_F(ServicesUtilisateursSecuriteTest, MiseAJourAutomatiqueSeulLeBit0) {
  TClientSvcMajEssai client;
  test::TExtensionEssai<IClientSvcMaj> recense{&client};
  // Two options are set at the start, so that clearing the first can be seen to leave the second.
  client.Parametres.Options.Inclure(TypeOptionSvcMaj::osmMajAutomatique);
  client.Parametres.Options.Inclure(TypeOptionSvcMaj::osmDerniereVersion);
  Appeler("PortParametresMiseAJourAutomatique", "SetParametresMiseAJourAutomatique",
          "<AParametres><Active>false</Active><HeureFixe>120</HeureFixe><AuDemarrage>true</AuDemarrage></AParametres>");
  EXPECT_FALSE(client.Parametres.Options.Contient(TypeOptionSvcMaj::osmMajAutomatique));
  EXPECT_TRUE(client.Parametres.Options.Contient(TypeOptionSvcMaj::osmDerniereVersion)) << "other bits kept";
  // Giving a fixed hour fills HeureMaj but does not switch on the option osmMajHeureFixe, which
  // was not set before the call.
  EXPECT_FALSE(client.Parametres.Options.Contient(TypeOptionSvcMaj::osmMajHeureFixe));
  EXPECT_EQ(client.Parametres.HeureMaj, 120);
  EXPECT_TRUE(client.Parametres.MajDemarrage);
  // The way back: the option just cleared must be set again, which shows that Active is followed
  // in both directions.
  Appeler("PortParametresMiseAJourAutomatique", "SetParametresMiseAJourAutomatique",
          "<AParametres><Active>true</Active><HeureFixe>60</HeureFixe><AuDemarrage>false</AuDemarrage></AParametres>");
  EXPECT_TRUE(client.Parametres.Options.Contient(TypeOptionSvcMaj::osmMajAutomatique));
}

}  // namespace
}  // namespace ks
