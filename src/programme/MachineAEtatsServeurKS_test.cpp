// The server's start-up states, driven headless: the controller link's and
// the data server object's events fired on their managers, the other
// collaborators recorded, the countdown on the test clock.
#include "programme/MachineAEtatsServeurKS.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/Exception.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {
namespace machine_etats_serveur_test {

using E = TypeEtatKsServeur;

// The machine over recorded collaborators: a controller link that comes up
// when asked, a data server object that starts serving when asked, the
// planning's record "Lycee" with its base file.
struct TStandMachine {
  test::THorlogeTest Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  TGestionnaireInvocateursMultiples Application, Client, Serveur;
  QTemporaryDir Dossier;
  TTraceSimple Trace{QStringLiteral("EtatsServeurEssai"), Dossier.path() + QStringLiteral("/Etats.traces"), false, 1,
                     false};
  TypeServeurDonnees Enregistrement{};
  bool ServeurEnService = false, BaseLue = false, LancementAccepte = true, PosteAccepte = true, LienPossible = true;
  QStringList Appels, Messages;
  std::vector<E> Etats;
  Ptr<TMachineAEtatsServeurKS> Machine;

  TStandMachine() {
    Trace.Activer(1);
    Enregistrement.Ident = 7;
    Enregistrement.GUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    Enregistrement.NomSysteme = QStringLiteral("Lycee");
    Enregistrement.NomPublie = QStringLiteral("Lycée Hugo");
    Enregistrement.FichierBase = QStringLiteral("/srv/lycee.kal");
    TDependancesMachineAEtatsServeurKS d;
    d.GestionnaireApplication = &Application;
    d.EvenementsClientControleur = &Client;
    d.EvenementsServeurDonnees = &Serveur;
    d.Trace = &Trace;
    d.ActiverControleur = [this](TypeEnsembleProtocoles P) {
      const bool tcp = P.Contient(TypeDefinitionProtocole::TCP);
      Appels << (tcp ? QStringLiteral("controleur TCP") : QStringLiteral("controleur UDP"));
      if (tcp && LienPossible) Client.GetInvocateurMultiple<TEvenementChangementActivationTcp>().Invoquer({true});
    };
    d.DesactiverControleur = [this] { Appels << QStringLiteral("controleur arrêté"); };
    d.ControleurTcpActif = [this] { return LienPossible; };
    d.DemanderInfosProfilsServeurs = [this] { Appels << QStringLiteral("profils"); };
    d.NomPlanning = Enregistrement.GUID;
    d.ServeurDonneesParGuid = [this](const QString& G, TypeServeurDonnees& S) {
      if (G != Enregistrement.GUID) return false;
      S = Enregistrement;
      return true;
    };
    d.ControlerPoste = [this](const TypeServeurDonnees&, QString& T, QString& M) {
      if (PosteAccepte) return true;
      T = QStringLiteral("Poste");
      M = QStringLiteral("Adresse refusée");
      return false;
    };
    d.DefinirServeurDonneesCourant = [this](const TypeServeurDonnees& S) {
      Appels << QStringLiteral("courant %1").arg(S.Ident);
    };
    d.ServeurDonneesLance = [this](const TypeServeurDonnees&) { return LancementAccepte; };
    d.ErreurCritique = [this](const QString& T, const QString& M) { Appels << T + QStringLiteral(" / ") + M; };
    d.Loguer = [this] { Appels << QStringLiteral("login"); };
    d.SurLogue = [this] { Appels << QStringLiteral("logué"); };
    d.BaseChargee = [this] { return BaseLue; };
    d.EnregistrerBaseSiModifiee = [this] { Appels << QStringLiteral("base enregistrée"); };
    d.LireServeurDonneesCourant = [this](TypeServeurDonnees& S) {
      S = Enregistrement;
      return true;
    };
    d.LireBase = [this](const QString& F) { Appels << QStringLiteral("lire ") + F; };
    d.ServeurActif = [this] { return ServeurEnService; };
    d.ActiverServeur = [this] { ChangerServeur(true); };
    d.DesactiverServeur = [this] { ChangerServeur(false); };
    d.ServeurDonneesEnService = [this] { Appels << QStringLiteral("en service"); };
    d.EnvoyerMessageUtilisateurs = [this](uint8_t G, int32_t M) { Messages << QStringLiteral("%1:%2").arg(G).arg(M); };
    d.AfficherMessage = [this](const QString& M) { Appels << QStringLiteral("message ") + M; };
    Machine = Nouveau<TMachineAEtatsServeurKS>(std::move(d));
    Application.GetInvocateurMultiple<TEvenementEtatKsServeur>().Ajouter(Methode<&TStandMachine::SurEtat>(this));
    Machine->Demarrer();
  }
  ~TStandMachine() {
    Application.GetInvocateurMultiple<TEvenementEtatKsServeur>().Enlever(Methode<&TStandMachine::SurEtat>(this));
    Machine->Free();
  }

  void SurEtat(const TypeChangementEtatKsServeur& C) { Etats.push_back(C.Nouveau); }
  void ChangerServeur(bool AActif) {
    ServeurEnService = AActif;
    Serveur.GetInvocateurMultiple<TEvenementChangementActivationTcp>().Invoquer({AActif});
  }
  // The idle steps until the machine has nothing left to do.
  void Pomper() {
    for (int i = 0; i < 50 && !Machine->InvoquerServiceIdle(); ++i) {
    }
  }
  // The controller's direct connection made and ready (the link's module sets 7).
  void ConnexionPrete() {
    Client.GetInvocateurMultiple<TEvenementConnexionServeur>().Invoquer({});
    Machine->SetEtat(E::EHS_ConnexionPrete);
  }
  void PerteControleur() { Client.GetInvocateurMultiple<TEvenementDeconnexionServeur>().Invoquer({}); }
  int32_t Decompte() {
    int32_t minutes = -1;
    return Machine->GetDelaiAvantArret(minutes) ? minutes : -1;
  }
  QStringList LignesTrace() {
    QFile f(Trace.GetNomFichier());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

// From the start to the service, with the login typed in and the base read
// from the record's file: one event per change, one trace line each.
TEST(MachineAEtatsServeurKS, LeCheminNormalJusquALaMiseEnService) {
  TStandMachine s;
  s.Pomper();  // 2 -> 4 -> 5, the link asked over TCP (it comes up: 5 again)
  s.ConnexionPrete();
  s.Pomper();  // 8 (the planning checked), 9: the login window waits
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_EnCoursDeSaisieDuLogin);
  EXPECT_EQ(s.Machine->GetPhase(), 1);
  s.Machine->SetEtat(E::EHS_LoginSaisi);
  s.Pomper();  // 11
  s.Machine->SetEtat(E::EHS_Logue);
  s.Pomper();  // 15: the base read
  s.BaseLue = true;
  s.Machine->SurFinLectureBase();
  s.Pomper();  // 16 -> 21 -> 23

  const std::vector<E> attendus = {
      E::EHS_ControleurTrouve,       E::EHS_EnCoursDeConnexion,      E::EHS_EnCoursDeConnexion,
      E::EHS_ConnecteAuControleur,   E::EHS_ConnexionPrete,          E::EHS_ServeurDonneesCharge,
      E::EHS_EnCoursDeSaisieDuLogin, E::EHS_LoginSaisi,              E::EHS_EnCoursDeLogin,
      E::EHS_Logue,                  E::EHS_EnCoursDeChargementBase, E::EHS_BaseChargee,
      E::EHS_EnCoursDActivation,     E::EHS_ServeurActif};
  EXPECT_EQ(s.Etats, attendus);
  EXPECT_EQ(s.Machine->GetPhase(), 2);
  EXPECT_EQ(s.Appels, (QStringList{"controleur TCP", "profils", "courant 7", "login", "logué", "lire /srv/lycee.kal"}));
  EXPECT_TRUE(s.Machine->GetConnexionAutomatique());
  // The heading, then one line per change.
  QStringList lignes = s.LignesTrace();
  const qsizetype entete = lignes.indexOf(QStringLiteral("Traces des changements d'état :"));
  ASSERT_GE(entete, 0) << lignes.join('|').toStdString();
  lignes = lignes.mid(entete + 1);
  ASSERT_EQ(lignes.size(), qsizetype(attendus.size())) << lignes.join('|').toStdString();
  EXPECT_EQ(lignes.first(), QStringLiteral("Passage de EHS_DeconnecteDuControleur à EHS_ControleurTrouve"));
  EXPECT_EQ(lignes[2], QStringLiteral("Passage de EHS_EnCoursDeConnexion à EHS_EnCoursDeConnexion"));
  EXPECT_EQ(lignes.last(), QStringLiteral("Passage de EHS_EnCoursDActivation à EHS_ServeurActif"));
  EXPECT_EQ(NomEtatKsServeur(E::EHS_ServeurAReactiver), QStringLiteral("EHS_ServeurAActiver"));
}

// Each start-up failure ends the application with its text; the machine
// moves no further.
TEST(MachineAEtatsServeurKS, LesEchecsDuLancement) {
  struct Cas {
    const char* nom;
    std::function<void(TStandMachine&)> preparer;
    QString appel;
  };
  const std::vector<Cas> cas = {
      {"planning inconnu du contrôleur",
       [](TStandMachine& s) { s.Enregistrement.GUID = QStringLiteral("{autre}"); },
       "Lancement du Serveur impossible / Ce dernier n'existe plus sur le contrôleur."},
      {"poste refusé", [](TStandMachine& s) { s.PosteAccepte = false; }, "Poste / Adresse refusée"},
      {"planning déjà lancé", [](TStandMachine& s) { s.LancementAccepte = false; },
       "Lancement du Serveur impossible / Le planning Lycee a déjà été lancé."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TStandMachine s;
    c.preparer(s);
    s.ConnexionPrete();
    s.Pomper();
    EXPECT_EQ(s.Appels.last(), c.appel);
    EXPECT_EQ(s.Machine->GetEtat(), E::EHS_ServeurDonneesCharge);
    EXPECT_FALSE(s.Appels.contains(QStringLiteral("login")));
  }
}

TEST(MachineAEtatsServeurKS, UnNomDePlanningVideEstRefuse) {
  TStandMachine s;
  // A machine of its own, over a planning without name.
  TDependancesMachineAEtatsServeurKS d;
  QStringList erreurs;
  d.ErreurCritique = [&](const QString& T, const QString& M) { erreurs << T << M; };
  Ptr<TMachineAEtatsServeurKS> machine = Nouveau<TMachineAEtatsServeurKS>(std::move(d));
  machine->Demarrer();
  machine->SetEtat(E::EHS_ConnexionPrete);
  machine->InvoquerServiceIdle();
  EXPECT_EQ(erreurs, (QStringList{"Lancement du Serveur impossible", "Les paramètres d'accès sont incomplets."}));
  EXPECT_TRUE(machine->InvoquerServiceIdle());
  EXPECT_EQ(machine->GetEtat(), E::EHS_ServeurDonneesCharge);
  machine->Free();
}

// The controller lost while in service: warned at 30 and 5 minutes, a
// second loss does not restart the countdown, a failed reconnection is
// followed by others (after the pause), the service stops at 0 and the
// search is suspended.
TEST(MachineAEtatsServeurKS, PerteDuControleurEnServiceJusquALArret) {
  TStandMachine s;
  s.ChangerServeur(true);
  ASSERT_EQ(s.Machine->GetEtat(), E::EHS_ServeurActif);
  s.PerteControleur();
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_DeconnecteDuControleur);
  EXPECT_EQ(s.Decompte(), 30);
  s.Pomper();
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_EnCoursDeConnexion);  // at once
  s.Minuteries.Avancer(10 * TMachineAEtatsServeurKS::IntervalleDecompte);
  s.PerteControleur();  // that attempt failed
  EXPECT_EQ(s.Decompte(), 20);
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_DeconnecteDuControleur);
  s.Pomper();
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_DeconnecteDuControleur);
  s.Minuteries.Avancer(TMachineAEtatsServeurKS::DelaiNouvelleTentative);
  s.Pomper();
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_EnCoursDeConnexion);
  EXPECT_EQ(s.Appels.count(QStringLiteral("controleur TCP")), 2);
  EXPECT_EQ(s.Decompte(), 20);
  s.Minuteries.Avancer(15 * TMachineAEtatsServeurKS::IntervalleDecompte);
  EXPECT_EQ(s.Decompte(), 5);
  s.Minuteries.Avancer(4 * TMachineAEtatsServeurKS::IntervalleDecompte);
  EXPECT_EQ(s.Decompte(), 1);
  EXPECT_TRUE(s.ServeurEnService);
  s.Minuteries.Avancer(TMachineAEtatsServeurKS::IntervalleDecompte);
  EXPECT_FALSE(s.ServeurEnService);
  EXPECT_EQ(s.Decompte(), -1);
  EXPECT_EQ(s.Messages, (QStringList{"1:30", "1:5"}));
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_SuspendreRecherche);
  s.Pomper();
  EXPECT_EQ(s.Machine->GetEtat(), E::EHS_RechercheSuspendue);
  EXPECT_TRUE(s.Appels.contains(QStringLiteral("controleur arrêté")));
  EXPECT_FALSE(s.Machine->GetConnexionAutomatique());
}

// The controller back before the end: the start-up runs again with the
// automatic login and the service goes on, the countdown stopped.
TEST(MachineAEtatsServeurKS, ReconnexionAvantLaFinDuDecompte) {
  TStandMachine s;
  s.BaseLue = true;
  s.ChangerServeur(true);
  s.Machine->SetConnexionAutomatique(true);
  s.PerteControleur();
  s.Minuteries.Avancer(3 * TMachineAEtatsServeurKS::IntervalleDecompte);
  s.Etats.clear();
  s.Pomper();
  s.ConnexionPrete();
  s.Pomper();  // 8 -> 10 -> 11: the login is automatic
  s.Machine->SetEtat(E::EHS_Logue);
  s.Pomper();  // 16 -> 18 -> 23
  EXPECT_EQ(s.Etats, (std::vector<E>{E::EHS_ControleurTrouve, E::EHS_EnCoursDeConnexion, E::EHS_EnCoursDeConnexion,
                                     E::EHS_ConnecteAuControleur, E::EHS_ConnexionPrete, E::EHS_ServeurDonneesCharge,
                                     E::EHS_LoginSaisi, E::EHS_EnCoursDeLogin, E::EHS_Logue, E::EHS_BaseChargee,
                                     E::EHS_ServeurAReactiver, E::EHS_ServeurActif}));
  EXPECT_EQ(s.Decompte(), -1);
  EXPECT_EQ(s.Messages, (QStringList{"1:30", "2:0"}));
  EXPECT_TRUE(s.Appels.contains(QStringLiteral("en service")));
  EXPECT_TRUE(s.Appels.contains(QStringLiteral("base enregistrée")));
}

// Out of service no countdown runs: each loss starts a new attempt, after a
// pause when the link had not got as far as the planning's check (a connect
// refused, an activation that fails at once) and at once otherwise; a
// request to suspend the search is honoured only on the way through state 2,
// pause or not.
TEST(MachineAEtatsServeurKS, HorsServiceNouvellesTentativesEtSuspension) {
  TStandMachine s;
  const auto attendre = [&](uint32_t AMs) {
    s.Minuteries.Avancer(AMs);
    s.Pomper();
    return s.Machine->GetEtat();
  };
  s.PerteControleur();  // the first connect refused
  EXPECT_EQ(s.Decompte(), -1);
  EXPECT_EQ(attendre(0), E::EHS_DeconnecteDuControleur);
  EXPECT_EQ(attendre(TMachineAEtatsServeurKS::DelaiNouvelleTentative - 1), E::EHS_DeconnecteDuControleur);
  EXPECT_EQ(attendre(1), E::EHS_EnCoursDeConnexion);

  // The link refused at once: no event comes, the machine goes back by itself.
  s.LienPossible = false;
  s.PerteControleur();
  EXPECT_EQ(attendre(TMachineAEtatsServeurKS::DelaiNouvelleTentative), E::EHS_DeconnecteDuControleur);
  EXPECT_EQ(s.Appels.count(QStringLiteral("controleur TCP")), 2);
  s.LienPossible = true;
  EXPECT_EQ(attendre(TMachineAEtatsServeurKS::DelaiNouvelleTentative), E::EHS_EnCoursDeConnexion);
  EXPECT_EQ(s.Appels.count(QStringLiteral("controleur TCP")), 3);

  // Lost after the planning's check: tried again at once.
  s.ConnexionPrete();
  s.Pomper();
  ASSERT_EQ(s.Machine->GetEtat(), E::EHS_EnCoursDeSaisieDuLogin);
  s.PerteControleur();
  EXPECT_EQ(attendre(0), E::EHS_EnCoursDeConnexion);

  s.Machine->SetSuspendreRecherche(true);
  EXPECT_EQ(attendre(0), E::EHS_EnCoursDeConnexion);
  s.PerteControleur();
  EXPECT_EQ(s.Messages, (QStringList{"1:30", "1:30", "1:30", "1:30"}));
  EXPECT_EQ(attendre(0), E::EHS_RechercheSuspendue);
}

// A refused activation shows its message and leaves the server inactive.
TEST(MachineAEtatsServeurKS, ActivationRefusee) {
  TStandMachine s;
  TDependancesMachineAEtatsServeurKS d;
  QStringList messages;
  d.BaseChargee = [] { return true; };
  d.LireServeurDonneesCourant = [&](TypeServeurDonnees& S) {
    S = s.Enregistrement;
    return true;
  };
  d.ActiverServeur = [] { throw Exception(QStringLiteral("Vous devez charger une base avant d'activer le planning.")); };
  d.AfficherMessage = [&](const QString& M) { messages << M; };
  Ptr<TMachineAEtatsServeurKS> machine = Nouveau<TMachineAEtatsServeurKS>(std::move(d));
  machine->Demarrer();
  machine->SetEtat(E::EHS_BaseChargee);
  machine->InvoquerServiceIdle();
  EXPECT_EQ(machine->GetEtat(), E::EHS_ServeurInactif);
  EXPECT_EQ(messages, QStringList{"Vous devez charger une base avant d'activer le planning."});
  machine->Free();
}

}  // namespace machine_etats_serveur_test
}  // namespace ks
