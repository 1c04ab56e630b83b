// The program's start-up through its controller, shown through the program's
// own objects and its listening socket against the test controller: the
// start-up states from the search to the login (the login window's part
// played by the test), the program's users base filled and its user
// recorded, the data server object linked to the controller client (a client
// turned away while the link is down, its ident asked of the controller once
// it is up, declared again when the service comes back), the start-up failures that end the application, and a program
// serving alone that makes none of it.
#include "programme/DemarrageControleurProgramme.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/diagnostics/Traces.h"
#include "core/system/Registre.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/testing/JournauxEssai.h"
#include "model/serveur/TachePlanifiee.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/Serveur.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/login/InterfacesLogin.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/utilisateurs/EtatServeurDonneesUTI.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "programme/BaseUtilisateursProgramme.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/LienControleurProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ModuleServeurDonneesKS.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"
#include "programme/testing/ControleurProgrammeEssai.h"

namespace ks {
namespace demarragecontroleurprogramme_test {

using E = TypeEtatKsServeur;

template <class I>
Ptr<I> RecenseDCP() {
  Ptr<I> present;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(present);
  return present;
}

// A plain client of the program's listening socket, with the causes of its
// disconnections.
struct TClientEcouteDCP {
  explicit TClientEcouteDCP(uint16_t APort) : Client(nullptr) {
    Client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
    Client.SetPortDistant(QString::number(APort));
    Client.OnDeconnexionApplicatif = [this](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif ACause,
                                            TDateTime) { Causes.push_back(ACause); };
  }
  TCommunicationTcpClient Client;
  std::vector<TypeModeDeconnexionApplicatif> Causes;
};

// The test controller owns a users base with "admin" and the data server
// "{lycee}"; the program serves that planning, its link's settings pointing
// at the test controller.
class DemarrageControleurProgrammeTest : public ::testing::Test, public test::TControleurProgrammeEssai {
 protected:
  DemarrageControleurProgrammeTest() { EXPECT_TRUE(Enregistre); }
  ~DemarrageControleurProgrammeTest() override { ArreterProgramme(); }
  // The program serving APlanning, started; its link aimed at the test controller.
  void Demarrer(const QString& APlanning) { DemarrerProgramme(APlanning); }
  void ArreterServeur() { ArreterProgramme(); }
  void AvantDemarrage(TServeurProgramme& AServeur) override {
    AServeur.Evenements().GetInvocateurMultiple<TEvenementEtatKsServeur>().Ajouter(
        Methode<&DemarrageControleurProgrammeTest::SurEtat>(this));
  }
  void AvantArret(TServeurProgramme& AServeur) override {
    AServeur.Evenements().GetInvocateurMultiple<TEvenementEtatKsServeur>().Enlever(
        Methode<&DemarrageControleurProgrammeTest::SurEtat>(this));
  }
  // The reports the test controller notes, for row ANumero of the program's
  // copy over the link's connection as it is now.
  static QString Lance(uint32_t ANumero) {
    return QStringLiteral("ServeurDonneesLance %1 %2 %3").arg(ANumero).arg(IdentConnexionControleurUTI()).arg(NomPosteHoteUTI());
  }
  static QString EnService(uint32_t ANumero) {
    return QStringLiteral("ServeurDonneesEnService %1 %2").arg(ANumero).arg(IdentConnexionControleurUTI());
  }
  uint32_t NumeroCopie() {
    return Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->ServeursDonnees()->ChercherParGUID(
        QStringLiteral("{lycee}"));
  }
  // The states passed through since the last call, repeats of one state merged.
  std::vector<E> Parcours() {
    std::vector<E> parcours;
    for (E etat : Etats)
      if (parcours.empty() || parcours.back() != etat) parcours.push_back(etat);
    Etats.clear();
    return parcours;
  }
  void SurEtat(const TypeChangementEtatKsServeur& AChangement) { Etats.push_back(AChangement.Nouveau); }
  QStringList LoginsProgramme() {
    QStringList logins;
    TXiUtilisateur& table = *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->Utilisateurs();
    for (uint32_t n : table.Numeros()) logins << table.Lire(n).LoginUtilisateur.GetValeurEnClair();
    return logins;
  }

  std::vector<E> Etats;
};

TEST_F(DemarrageControleurProgrammeTest, DuControleurAuLoginPuisSansBase) {
  Demarrer(QStringLiteral("{lycee}"));
  EXPECT_EQ(RecenseDCP<IMachineAEtatsServeurKS>().get(), static_cast<IMachineAEtatsServeurKS*>(&Machine()));
  EXPECT_EQ(Serveur->LienControleur().Module().MachineAEtats(), static_cast<IMachineAEtatsServeurKS*>(&Machine()));
  EXPECT_TRUE(RecenseDCP<IInformationsMachineAEtats>());
  EXPECT_TRUE(RecenseDCP<IGestionReponseLogin>());

  // Search by presence off: straight to the stored address; the controller's
  // descriptor makes the connection ready; the servers part of the users
  // base is fetched and the planning found; then the login window's turn.
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin)) << int(Machine().GetEtat()) << Erreurs.join(u'\n').toStdString();
  EXPECT_EQ(Parcours(), (std::vector<E>{E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion, E::EHS_ConnecteAuControleur,
                                        E::EHS_ConnexionPrete, E::EHS_ServeurDonneesCharge,
                                        E::EHS_EnCoursDeSaisieDuLogin}));
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
  // Before the login: the servers part fetched, then the planning reported
  // launched here, through the proxies of the program's users base, with the
  // row's number in the copy and the link's connection.
  EXPECT_EQ(CoteBase.Recues,
            (QStringList{QStringLiteral("TCommandeRecupererBaseUtilisateurs"), QStringLiteral("TOrdreInvocationService")}));
  EXPECT_FALSE(LoginsProgramme().contains(QStringLiteral("admin")));  // the servers part only
  // The planning's row is the current one, for the module and both linked objects.
  TXiServeurDonnees& copie = *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->ServeursDonnees();
  const uint32_t numeroCopie = copie.ChercherParGUID(QStringLiteral("{lycee}"));
  const uint32_t ident = copie.Lire(numeroCopie).Ident;
  ASSERT_NE(ident, 0u);
  ASSERT_NE(IdentConnexionControleurUTI(), 0);
  EXPECT_EQ(CoteBase.Services->Appels, QStringList{Lance(numeroCopie)});
  EXPECT_EQ(Serveur->Module().IdentServeurDonnees(), ident);
  EXPECT_EQ(Serveur->Ecoute().ObjetServeur().IdentServeurDonnees(), ident);
  EXPECT_EQ(Serveur->LienControleur().Client()->IdentServeurDonnees(), ident);

  // A wrong password: the machine waits for other credentials, nothing received.
  SaisirLogin(QStringLiteral("faux"));
  for (int i = 0; i < 3; ++i) Machine().InvoquerServiceIdle();
  EXPECT_EQ(Machine().GetEtat(), E::EHS_EnCoursDeLogin);
  EXPECT_FALSE(LoginsProgramme().contains(QStringLiteral("admin")));
  Parcours();

  // The right one: logged in, the whole users base received, the user
  // recorded; the row names no base file: no base.
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  EXPECT_EQ(Parcours(), (std::vector<E>{E::EHS_LoginSaisi, E::EHS_EnCoursDeLogin, E::EHS_Logue, E::EHS_SansBase}));
  EXPECT_TRUE(Machine().GetConnexionAutomatique());
  EXPECT_TRUE(LoginsProgramme().contains(QStringLiteral("admin")));
  auto* holder = dynamic_cast<TGestionUtilisateurConnecte*>(RecenseDCP<IGestionUtilisateurConnecte>().get());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Login().GetValeurEnClair(), QStringLiteral("admin"));
  for (const TypeFormatFluxDonnees& sens : Serveur->LienControleur().Client()->ClientTcp()->InfosFluxDonnees().Format)
    EXPECT_EQ(sens.Genre, TypeGenreFormatDonnees::GFD_Cryptees);
  EXPECT_TRUE(Erreurs.isEmpty());
}

// A program started before its controller: its connect is refused, the
// machine goes back and makes no new attempt until its pause is over (on the
// test clock); the controller started meanwhile, the next attempt connects
// and the login goes through. The states are in the trace file of the data
// folder, its level from the registry.
TEST_F(DemarrageControleurProgrammeTest, DemarreAvantSonControleurPuisSeConnecteEtTrace) {
  test::TRegistreTest ruches{Dossier.path()};
  TRegistre().EcrireUserClef(cCleRegistreTraces, QStringLiteral("EtatsServeur"), QStringLiteral("1"));
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(Dossier.path() + QStringLiteral("/donnees"));
  test::TExtensionEssai<IDossierSpecial> dossiersRecenses{dossiers.get()};
  test::THorlogeTest horloge;
  test::TFabriqueMinuteriesTest minuteries{horloge};
  Controleur.Desactiver();

  Demarrer(QStringLiteral("{lycee}"));
  const auto tentatives = [&] {
    return std::count(Etats.begin(), Etats.end(), E::EHS_ControleurTrouve);
  };
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    Machine().InvoquerServiceIdle();
    return tentatives() == 1 && Machine().GetEtat() == E::EHS_DeconnecteDuControleur;
  })) << int(Machine().GetEtat());
  // Nothing more while the pause runs, however long the loop turns; each
  // pause over, a new attempt (the program listens but serves no base: no
  // countdown stops the search).
  const auto tourner = [&] {
    for (int i = 0; i < 20; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      Machine().InvoquerServiceIdle();
    }
  };
  tourner();
  EXPECT_EQ(tentatives(), 1);
  EXPECT_EQ(Machine().GetEtat(), E::EHS_DeconnecteDuControleur);
  EXPECT_FALSE(Serveur->LienControleur().Client()->TcpActif());
  int32_t minutes = 0;
  for (int tentative = 2; tentative <= 3; ++tentative) {
    minuteries.Avancer(TMachineAEtatsServeurKS::DelaiNouvelleTentative);
    ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
      Machine().InvoquerServiceIdle();
      return tentatives() == tentative && Machine().GetEtat() == E::EHS_DeconnecteDuControleur;
    })) << tentative << " " << int(Machine().GetEtat());
    tourner();
    EXPECT_EQ(tentatives(), tentative);
    EXPECT_FALSE(Machine().GetDelaiAvantArret(minutes));
  }

  Controleur.Tcp().SetPortLocal(QString::number(PortControleur));
  Controleur.Activer();
  ASSERT_EQ(Controleur.PortTcp(), PortControleur);
  minuteries.Avancer(TMachineAEtatsServeurKS::DelaiNouvelleTentative);
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin)) << int(Machine().GetEtat());
  std::vector<E> attendus;
  for (int i = 0; i < 3; ++i)
    attendus.insert(attendus.end(),
                    {E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion, E::EHS_DeconnecteDuControleur});
  attendus.insert(attendus.end(), {E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion, E::EHS_ConnecteAuControleur,
                                   E::EHS_ConnexionPrete, E::EHS_ServeurDonneesCharge, E::EHS_EnCoursDeSaisieDuLogin});
  EXPECT_EQ(Parcours(), attendus);
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  EXPECT_TRUE(LoginsProgramme().contains(QStringLiteral("admin")));
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
  ArreterServeur();

  QFile trace(Dossier.path() + QStringLiteral("/donnees/Debug/Etats.traces"));
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
  const QStringList lignes = QString::fromUtf8(trace.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_FALSE(lignes.isEmpty());
  EXPECT_EQ(lignes.first(), QStringLiteral("Traces des changements d'état :"));
  EXPECT_TRUE(lignes.contains(QStringLiteral("Passage de EHS_EnCoursDeConnexion à EHS_DeconnecteDuControleur")));
  EXPECT_EQ(lignes.last(), QStringLiteral("Passage de EHS_Logue à EHS_SansBase"));
}

// The login typed in the login window is kept, enciphered, in the
// application's store once the controller took it (a refused one is not);
// a program started later as a service logs in with it by itself, the
// guest's login first.
TEST_F(DemarrageControleurProgrammeTest, LeLoginSaisiEstGardePourLeServiceQuiSeLogueSeul) {
  Ptr<test::TDossierSpecialEnregistrementEssai> dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(Dossier.path() + QStringLiteral("/donnees"));
  test::TExtensionEssai<IDossierSpecial> dossiersRecenses{dossiers.get()};

  Demarrer(QStringLiteral("{lycee}"));
  EXPECT_EQ(RecenseDCP<IParametresConnexionServiceNTClient>().get(),
            static_cast<IParametresConnexionServiceNTClient*>(&Demarrage()->ConnexionService()));
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
  SaisirLogin(QStringLiteral("faux"));
  for (int i = 0; i < 3; ++i) Machine().InvoquerServiceIdle();
  ASSERT_EQ(Machine().GetEtat(), E::EHS_EnCoursDeLogin);
  EXPECT_TRUE(Demarrage()->ConnexionService().GetLogin().FValeurChiffree.isEmpty());
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  ArreterServeur();

  // In the store's file: the section with the two values in their text
  // forms, no clear text.
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr);
  const TNoeudXml section = store->GetRacine().PremierElementEnfant(QStringLiteral("PARAMETRESSERVICENT"));
  ASSERT_TRUE(section);
  TypeMotDePasseChiffre login, motDePasse;
  login.DepuisChaineHexa(section.PremierElementEnfant(QStringLiteral("LOGIN")).Texte());
  motDePasse.DepuisChaineHexa(section.PremierElementEnfant(QStringLiteral("MOTDEPASSE")).Texte());
  EXPECT_EQ(login.GetValeurEnClair(), QStringLiteral("admin"));
  EXPECT_EQ(motDePasse.GetValeurEnClair(), QStringLiteral("Secret!"));
  QFile fichier(store->NomFichier());
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  const QByteArray octets = fichier.readAll();
  EXPECT_FALSE(octets.contains("Secret!"));
  EXPECT_FALSE(octets.contains("admin"));

  // Started as a service: no login typed, the stored one goes with the guest's.
  Demarrer(QStringLiteral("{lycee}"));
  EXPECT_TRUE(Demarrage()->PreparerLoginAutomatique());
  EXPECT_EQ(Demarrage()->Informations().GetLogin1().GetValeurEnClair(), QStringLiteral("INV"));
  EXPECT_EQ(Demarrage()->Informations().GetLogin2().GetValeurEnClair(), QStringLiteral("admin"));
  EXPECT_EQ(Demarrage()->Informations().GetMode(), 7);
  Parcours();
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  const std::vector<E> parcours = Parcours();
  EXPECT_NE(std::find(parcours.begin(), parcours.end(), E::EHS_LoginSaisi), parcours.end());
  EXPECT_EQ(std::find(parcours.begin(), parcours.end(), E::EHS_EnCoursDeSaisieDuLogin), parcours.end());
  EXPECT_TRUE(LoginsProgramme().contains(QStringLiteral("admin")));
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
  ArreterServeur();
}

// The planning's row names its base file: once logged in, the program reads
// it into rank 0, publishes it and is in service. A file that is missing or
// is not a base is journalled under "Lecture de la base impossible" (the
// server has no screen), rank 0 left empty and the machine reading (nothing
// of the file changed).
TEST_F(DemarrageControleurProgrammeTest, LeFichierDeSaLigneEstLuPuisMisEnService) {
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> journauxRecenses{journaux.get()};
  struct TCas {
    const char* Nom;
    bool Base;        // a base file made there
    QByteArray Octets;  // else these bytes written there (none: no file)
    QString Message;    // what is shown (empty: nothing, in service)
  };
  const QString chemin = Dossier.filePath(QStringLiteral("plannings/Lycee.kal"));
  const std::vector<TCas> cas = {
      {"une base", true, {}, {}},
      {"absent", false, {}, QStringLiteral("Fichier inexistant ou inacessible (%1)").arg(chemin)},
      {"pas une base", false, QByteArray("pas une base du tout", 20), {}},
  };
  TXiServeurDonnees& lignes = *Proprietaire->GetBaseXiUTI()->ServeursDonnees();
  const uint32_t numero = lignes.ChercherParGUID(QStringLiteral("{lycee}"));
  TypeServeurDonnees lycee = lignes.Lire(numero);
  lycee.FichierBase = chemin;
  lignes.ModifierArticle(numero, lycee);
  ASSERT_TRUE(Proprietaire->EnregistrerSiNecessaire());
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    QDir().mkpath(QFileInfo(chemin).path());
    QFile::remove(chemin);
    Messages->Appels.clear();
    journaux->Evenements.clear();
    if (c.Base) {
      // Made by a program serving alone, then closed: the file is released.
      TServeurProgramme fabrique(test::ReglagesBoucleLocaleEssai());
      TNetBase* nouvelle = fabrique.Bases().CreerNetBase(0, nullptr);
      ASSERT_NE(nouvelle, nullptr);
      nouvelle->CreerBase(chemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
      fabrique.Bases().SupprimerNetBase(0);
    } else if (!c.Octets.isEmpty()) {
      QFile fichier(chemin);
      ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
      fichier.write(c.Octets);
    }
    QByteArray avant;
    if (QFile fichier(chemin); fichier.open(QIODevice::ReadOnly)) avant = fichier.readAll();
    CoteBase.Services->Appels.clear();
    Demarrer(QStringLiteral("{lycee}"));
    ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
    Parcours();
    SaisirLogin(QStringLiteral("Secret!"));
    if (c.Base) {
      ASSERT_TRUE(Atteindre(E::EHS_ServeurActif)) << int(Machine().GetEtat());
      EXPECT_EQ(Parcours(), (std::vector<E>{E::EHS_LoginSaisi, E::EHS_EnCoursDeLogin, E::EHS_Logue,
                                            E::EHS_EnCoursDeChargementBase, E::EHS_BaseChargee,
                                            E::EHS_ServeurAReactiver, E::EHS_ServeurActif}));
      ASSERT_TRUE(Serveur->Bases().EstChargee(0));
      EXPECT_EQ(Serveur->Bases().GetNetBasePubliee(), Serveur->Bases().GetNetBase(0));
      EXPECT_EQ(Serveur->Bases().NomFichierNetBase(0), QStringLiteral("Lycee.kal"));
      // Loaded while the program listened: served from its putting into service
      // (its changes journalled and sent to the clients), and the controller told.
      EXPECT_TRUE(static_cast<IControleBase*>(Serveur->Bases().GetNetBase(0))->GetServeurActif());
      EXPECT_EQ(CoteBase.Services->Appels, (QStringList{Lance(NumeroCopie()), EnService(NumeroCopie())}));
      EXPECT_TRUE(Messages->Appels.empty()) << Messages->Appels.front().Texte.toStdString();
      EXPECT_TRUE(journaux->Evenements.filter(QStringLiteral("Anomalie")).isEmpty())
          << journaux->Evenements.join(u'\n').toStdString();
    } else {
      ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeChargementBase)) << int(Machine().GetEtat());
      for (int i = 0; i < 3; ++i) Machine().InvoquerServiceIdle();
      EXPECT_EQ(Machine().GetEtat(), E::EHS_EnCoursDeChargementBase);
      EXPECT_FALSE(Serveur->Bases().ExisteNetBase(0));
      EXPECT_EQ(Serveur->Bases().GetNetBasePubliee(), nullptr);
      const QStringList lectures =
          journaux->Evenements.filter(QStringLiteral("Base | Anomalie | Lecture de la base impossible | "));
      ASSERT_EQ(lectures.size(), 1) << journaux->Evenements.join(u'\n').toStdString();
      const QString texte = lectures[0].section(QStringLiteral(" | "), 3);
      if (!c.Message.isEmpty()) EXPECT_EQ(texte, c.Message);
      EXPECT_FALSE(texte.isEmpty());
      QByteArray apres;
      if (QFile fichier(chemin); fichier.open(QIODevice::ReadOnly)) apres = fichier.readAll();
      EXPECT_EQ(apres, avant);
    }
    EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
    ArreterServeur();
  }
}

// In service (its displayed base loaded, marked so here), the program loses
// its controller: the countdown runs, and the attempts go on, a failed one
// followed by another after the pause; the controller back, the program
// logs in again by itself and is back in service, the countdown stopped.
TEST_F(DemarrageControleurProgrammeTest, EnServicePerdSonControleurEtLeRetrouve) {
  test::THorlogeTest horloge;
  test::TFabriqueMinuteriesTest minuteries{horloge};
  Demarrer(QStringLiteral("{lycee}"));
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
  TNetBase* base = Serveur->Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(base, nullptr);
  base->ActiverEtat(EtatNetBaseChargee);
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_ServeurActif)) << int(Machine().GetEtat());
  int32_t minutes = 0;
  EXPECT_FALSE(Machine().GetDelaiAvantArret(minutes));
  Parcours();
  QStringList rapports{Lance(NumeroCopie()), EnService(NumeroCopie())};
  EXPECT_EQ(CoteBase.Services->Appels, rapports);

  Controleur.Desactiver();
  const auto tentatives = [&] { return std::count(Etats.begin(), Etats.end(), E::EHS_ControleurTrouve); };
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    Machine().InvoquerServiceIdle();
    return tentatives() == 1 && Machine().GetEtat() == E::EHS_DeconnecteDuControleur;
  })) << int(Machine().GetEtat());
  ASSERT_TRUE(Machine().GetDelaiAvantArret(minutes));
  EXPECT_EQ(minutes, 30);
  minuteries.Avancer(TMachineAEtatsServeurKS::DelaiNouvelleTentative);
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    Machine().InvoquerServiceIdle();
    return tentatives() == 2 && Machine().GetEtat() == E::EHS_DeconnecteDuControleur;
  })) << int(Machine().GetEtat());

  Controleur.Tcp().SetPortLocal(QString::number(PortControleur));
  Controleur.Activer();
  minuteries.Avancer(TMachineAEtatsServeurKS::DelaiNouvelleTentative);
  ASSERT_TRUE(Atteindre(E::EHS_ServeurActif)) << int(Machine().GetEtat());
  EXPECT_EQ(Parcours(),
            (std::vector<E>{E::EHS_DeconnecteDuControleur, E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion,
                            E::EHS_DeconnecteDuControleur, E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion,
                            E::EHS_DeconnecteDuControleur, E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion,
                            E::EHS_ConnecteAuControleur, E::EHS_ConnexionPrete, E::EHS_ServeurDonneesCharge,
                            E::EHS_LoginSaisi, E::EHS_EnCoursDeLogin, E::EHS_Logue, E::EHS_BaseChargee,
                            E::EHS_ServeurAReactiver, E::EHS_ServeurActif}));
  EXPECT_FALSE(Machine().GetDelaiAvantArret(minutes));
  // Back: launched again over the new connection, then in service.
  rapports << Lance(NumeroCopie()) << EnService(NumeroCopie());
  EXPECT_EQ(CoteBase.Services->Appels, rapports);
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
  ArreterServeur();
}

TEST_F(DemarrageControleurProgrammeTest, LEcouteLieeRefuseSansLienEtDemandeLIdentAuControleur) {
  // The program listens at its start, before its link is up: a client is
  // turned away at once with the reason.
  Demarrer(QStringLiteral("{lycee}"));
  TClientEcouteDCP refuse(Serveur->Ecoute().Port());
  ASSERT_TRUE(refuse.Client.Activer(true));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return !refuse.Causes.empty(); }));
  EXPECT_EQ(refuse.Causes[0], TypeModeDeconnexionApplicatif::MDA_ServeurNonConnecteAuControleur);
  EXPECT_EQ(refuse.Client.IdentConnexionDirecte(), 0u);

  // The link up but not logged in yet: the controller would give no ident
  // (and would count the request against the program's address), so the
  // client is turned away the same.
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
  const auto demandes = [&] {
    return std::count(Controleur.OrdresTcp.begin(), Controleur.OrdresTcp.end(), CM_DEMANDER_IDENT_CONNEXION);
  };
  const auto avantLogin = demandes();
  TClientEcouteDCP troptot(Serveur->Ecoute().Port());
  ASSERT_TRUE(troptot.Client.Activer(true));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return !troptot.Causes.empty(); }));
  EXPECT_EQ(troptot.Causes[0], TypeModeDeconnexionApplicatif::MDA_ServeurNonConnecteAuControleur);
  EXPECT_EQ(demandes(), avantLogin);

  // The link up and logged in: a new client waits for the ident the
  // program asks of the controller for it, then gets it.
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase));
  const auto avant = demandes();
  TClientEcouteDCP admis(Serveur->Ecoute().Port());
  ASSERT_TRUE(admis.Client.Activer(true));
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return demandes() == avant + 1; }));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return admis.Client.IdentConnexionDirecte() != 0; }));
  ASSERT_FALSE(Controleur.IdentsDonnes.empty());
  int32_t numero = 0;
  TypeClientIP ligne;
  ASSERT_TRUE(Serveur->Ecoute().Serveur().TrouverClientConnecteDIdent(int32_t(admis.Client.IdentConnexionDirecte()),
                                                                      numero, ligne));
  EXPECT_EQ(ligne.IdentConnexionServeur, Controleur.IdentsDonnes.back());
  EXPECT_TRUE(admis.Causes.empty());

  // A second client, logged in (marked so here).
  TClientEcouteDCP logue(Serveur->Ecoute().Port());
  ASSERT_TRUE(logue.Client.Activer(true));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return logue.Client.IdentConnexionDirecte() != 0; }));
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return demandes() == avant + 2; }));
  ASSERT_TRUE(Serveur->Ecoute().Serveur().TrouverClientConnecteDIdent(int32_t(logue.Client.IdentConnexionDirecte()),
                                                                      numero, ligne));
  ligne.IdentUtilisateur = 12;
  Serveur->Ecoute().ObjetServeur().ModifierClientConnecte(numero, ligne, false);

  // Back in service after a loss of the link (the program listens, its
  // displayed base loaded, marked so here): the logged connection is
  // declared again to the controller, then in service; the one that never
  // logged in is left alone (a login it has under way keeps its ident).
  // Without a base the program is not in service and the machine waits.
  Machine().SetEtat(E::EHS_ServeurAReactiver);
  Machine().InvoquerServiceIdle();
  EXPECT_EQ(Machine().GetEtat(), E::EHS_ServeurAReactiver);
  TNetBase* base = Serveur->Bases().CreerNetBase(0, nullptr);
  ASSERT_NE(base, nullptr);
  base->ActiverEtat(EtatNetBaseChargee);
  Machine().InvoquerServiceIdle();
  EXPECT_EQ(Machine().GetEtat(), E::EHS_ServeurActif);
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return demandes() == avant + 3; }));
  test::AttendreClientServeurEssai([] { return false; }, 200);
  EXPECT_EQ(demandes(), avant + 3);
  EXPECT_TRUE(admis.Causes.empty());
  EXPECT_TRUE(logue.Causes.empty());
}

TEST_F(DemarrageControleurProgrammeTest, PlanningInconnuDuControleurTermineLApplication) {
  Demarrer(QStringLiteral("{inconnu}"));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    Machine().InvoquerServiceIdle();
    return !Erreurs.isEmpty();
  }));
  EXPECT_EQ(Erreurs, QStringList{QStringLiteral("Lancement du Serveur impossible | Ce dernier n'existe plus sur le "
                                                "contrôleur.")});
  // The machine stops moving: no login asked, no current row.
  EXPECT_EQ(Machine().GetEtat(), E::EHS_ServeurDonneesCharge);
  Machine().InvoquerServiceIdle();
  EXPECT_EQ(Machine().GetEtat(), E::EHS_ServeurDonneesCharge);
  EXPECT_EQ(Serveur->Module().IdentServeurDonnees(), 0u);
}

// The planning's row checked against this machine before it is reported
// launched: bound to another machine, or listening on an address this
// machine lacks, the question is asked; confirmed, the controller is asked
// to forget the machine or to listen on every address (through the program's
// users base, over the link), then told the planning is launched; declined,
// or the controller refusing the launch, the application ends.
TEST_F(DemarrageControleurProgrammeTest, LeControleDuPosteEtLeLancementPassentParLeControleur) {
  const QString poste = NomPosteHoteUTI();
  const bool plusieursAdresses = GetAdressesIPLocales().size() > 1;
  const QString autrePoste = QStringLiteral("Lors de son dernier lancement ce planning était associé à un autre "
                                            "poste.\r\nLe lancement depuis ce poste aura pour effet de réinitialiser "
                                            "le nom du poste associé (ancien nom = \"autre-poste\", nouveau nom = "
                                            "\"%1\").\r\nConfirmez-vous le lancement ?")
                                 .arg(poste);
  const QString adresse = QStringLiteral("Impossible d'écouter sur l'adresse IP 203.0.113.9 (elle ne correspond pas "
                                         "à ce poste).\r\n") +
                          (plusieursAdresses ? QStringLiteral("Confirmez-vous le lancement avec cette nouvelle "
                                                              "adresse d'écoute ?")
                                             : QStringLiteral("Confirmez-vous le lancement en réinitialisant cette "
                                                              "adresse ?"));
  const QString adresseRefusee =
      plusieursAdresses ? QStringLiteral("L'adresse IP d'écoute définie pour ce planning n'est pas disponible depuis "
                                         "ce poste.\r\nChoisissez une adresse d'écoute valide pour ce poste avant de "
                                         "confirmer le lancement.")
                        : adresse;
  struct TCas {
    const char* Nom;
    QString Machine, Ecoute;  // the row's publication settings
    bool Oui;                 // the answer to the question
    bool Refuser;             // the controller refuses every call
    QString Question;         // asked (empty: none)
    QString Changement;       // asked of the controller before the launch (empty: none)
    QString Erreur;           // the critical error (empty: the login is asked)
  };
  const QString impossible = QStringLiteral("Lancement du Serveur impossible | ");
  const std::vector<TCas> cas = {
      {"this machine", poste, {}, false, false, {}, {}, {}},
      {"another machine, confirmed", QStringLiteral("autre-poste"), {}, true, false, autrePoste,
       QStringLiteral("SupprimerAssociationPosteHote %1"), {}},
      {"another machine, declined", QStringLiteral("autre-poste"), {}, false, false, autrePoste, {},
       QStringLiteral(" | ")},
      {"an address not of this machine, confirmed", {}, QStringLiteral("203.0.113.9"), true, false, adresse,
       QStringLiteral("ModifierAdresseIpEcoute %1 "), {}},
      {"an address not of this machine, declined", {}, QStringLiteral("203.0.113.9"), false, false, adresse, {},
       impossible + adresseRefusee},
      {"the change refused by the controller", QStringLiteral("autre-poste"), {}, true, true, autrePoste, {},
       impossible + QStringLiteral("Refusé par le contrôleur d'essai")},
      {"the launch refused by the controller", {}, {}, false, true, {}, {},
       impossible + QStringLiteral("Le planning Lycee a déjà été lancé.")},
  };
  TXiServeurDonnees& lignes = *Proprietaire->GetBaseXiUTI()->ServeursDonnees();
  const uint32_t numero = lignes.ChercherParGUID(QStringLiteral("{lycee}"));
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TypeServeurDonnees lycee = lignes.Lire(numero);
    lycee.ParametresPublication.NomMachineLocal = c.Machine;
    lycee.ParametresPublication.AdresseIPEcoute = c.Ecoute;
    lignes.ModifierArticle(numero, lycee);
    ASSERT_TRUE(Proprietaire->EnregistrerSiNecessaire());
    Ptr<test::TGestionMessagesTest> reponses =
        Nouveau<test::TGestionMessagesTest>(c.Oui ? ResultatModalOui : ResultatModalNon);
    Pile->Empiler(reponses.get());
    CoteBase.Services->Appels.clear();
    CoteBase.Services->Refuser = c.Refuser;
    Erreurs.clear();

    Demarrer(QStringLiteral("{lycee}"));
    ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
      Machine().InvoquerServiceIdle();
      return !Erreurs.isEmpty() || Machine().GetEtat() == E::EHS_EnCoursDeSaisieDuLogin;
    })) << int(Machine().GetEtat());
    if (c.Question.isEmpty()) {
      EXPECT_TRUE(reponses->Appels.empty());
    } else {
      ASSERT_EQ(reponses->Appels.size(), 1u);
      EXPECT_EQ(reponses->Appels[0].Texte, c.Question);
      EXPECT_EQ(reponses->Appels[0].Type, TypeMessageSimple::tmsQuestion);
      if (c.Machine != poste && !c.Machine.isEmpty()) EXPECT_EQ(reponses->Appels[0].Delai, 10000u);
    }
    QStringList appels;
    if (!c.Changement.isEmpty()) appels << c.Changement.arg(NumeroCopie());
    if (c.Erreur.isEmpty()) appels << Lance(NumeroCopie());
    EXPECT_EQ(CoteBase.Services->Appels, appels);
    EXPECT_EQ(Erreurs, c.Erreur.isEmpty() ? QStringList() : QStringList{c.Erreur});
    EXPECT_EQ(Machine().GetEtat(),
              c.Erreur.isEmpty() ? E::EHS_EnCoursDeSaisieDuLogin : E::EHS_ServeurDonneesCharge);
    ArreterServeur();
    Pile->Depiler();
  }
  CoteBase.Services->Refuser = false;
}

TEST(DemarrageControleurProgramme, SeulSansPlanningNiMachineNiLien) {
  {
    TServeurProgramme seul(test::ReglagesBoucleLocaleEssai());
    EXPECT_EQ(seul.Demarrage(), nullptr);
    EXPECT_FALSE(RecenseDCP<IMachineAEtatsServeurKS>());
    EXPECT_EQ(seul.LienControleur().Client()->Lien(), nullptr);
    EXPECT_EQ(seul.Ecoute().ObjetServeur().Lien(), nullptr);
  }
  {
    // Linked both ways while it lives; unlinked and taken out at its end.
    TServeurProgramme lie(test::ReglagesBoucleLocaleEssai(), QStringLiteral("{lycee}"));
    EXPECT_EQ(lie.LienControleur().Client()->Lien(), &lie.Ecoute().ObjetServeur());
    EXPECT_EQ(lie.Ecoute().ObjetServeur().Lien(), lie.LienControleur().Client());
    EXPECT_TRUE(RecenseDCP<IMachineAEtatsServeurKS>());
  }
  EXPECT_FALSE(RecenseDCP<IMachineAEtatsServeurKS>());
  EXPECT_FALSE(RecenseDCP<IInformationsMachineAEtats>());
  EXPECT_FALSE(RecenseDCP<IGestionReponseLogin>());
  TSingletonTachesPlanifiees::Finaliser();
}

}  // namespace demarragecontroleurprogramme_test
}  // namespace ks
