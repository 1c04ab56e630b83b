// The controller with the data server it serves: KsServeur's own program
// objects (TServeurProgramme serving a planning of the controller, its link
// aimed at it) and the controller in one process, over loopback sockets.
// The start-up through the controller (the servers part before the login,
// the launch reported, the login, the whole users base), the clients the
// data server relays (their login told to it, counted on the row and the
// count sent to its copy), the controller's changes reaching the copy, the
// row stopped when the data server goes.
#include "controleur/ControleurKS.h"

#include <gtest/gtest.h>

#include <memory>

#include "controleur/testing/ControleurKSEssai.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "model/serveur/TachePlanifiee.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "programme/BaseUtilisateursProgramme.h"
#include "programme/DemarrageControleurProgramme.h"
#include "programme/LienControleurProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"

namespace ks {
namespace {

using test::TClientControleurKSEssai;
using test::TControleurKSEssai;
using E = TypeEtatKsServeur;

const QString cPlanning = QStringLiteral("{lycee}");

class ControleurAvecServeur : public ::testing::Test {
 protected:
  ControleurAvecServeur() {
    NumeroPlanning = Essai.CreerServeurDonnees(cPlanning);
    const uint32_t compte = Essai.CreerUtilisateur(QStringLiteral("ksserveur"), QStringLiteral("Compte"));
    Essai.Affecter(NumeroPlanning, compte, Essai.Base().Groupes()->NumeroAdministration);
    IdentPlanning = Essai.Base().ServeursDonnees()->IdentDepuisNumero(NumeroPlanning);
  }
  ~ControleurAvecServeur() override {
    ArreterProgramme();
    TSingletonTachesPlanifiees::Finaliser();
  }
  void DemarrerProgramme() {
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    Serveur = std::make_unique<TServeurProgramme>(reglages, cPlanning);
    TQsClientControleur* lien = Serveur->LienControleur().Client();
    lien->SetAdresseServeur(QStringLiteral("127.0.0.1"));
    lien->SetPortLocalTcp(QString::number(Essai.Port()));
    Serveur->Demarrage()->OnErreurCritique = [this](const QString& ATitre, const QString& AMessage) {
      Erreurs << ATitre + QStringLiteral(" | ") + AMessage;
    };
    Serveur->Demarrer();
  }
  void ArreterProgramme() {
    if (!Serveur) return;
    Serveur->Arreter();
    Serveur.reset();
  }
  TMachineAEtatsServeurKS& Machine() { return Serveur->Demarrage()->Machine(); }
  bool Atteindre(E AEtat) {
    return test::AttendreClientServeurEssai([&] {
      Machine().InvoquerServiceIdle();
      return Machine().GetEtat() == AEtat;
    });
  }
  // The program logs in with the account that administers the planning.
  void Loguer() {
    ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
    Serveur->Demarrage()->Informations().SetLogin2(test::LoginKSEssai(QStringLiteral("ksserveur")),
                                                  test::MotDePasseKSEssai(QStringLiteral("Compte")));
    Serveur->Demarrage()->Informations().SetMode(7);
    Machine().SetEtat(E::EHS_LoginSaisi);
    ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << Erreurs.join(u'\n').toStdString();
  }
  TBaseXiUTI& Copie() { return *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI(); }
  TypeServeurDonnees LigneControleur() { return Essai.Base().ServeursDonnees()->Lire(NumeroPlanning); }
  TypeServeurDonnees LigneCopie() {
    TXiServeurDonnees& serveurs = *Copie().ServeursDonnees();
    return serveurs.Lire(serveurs.NumeroDepuisIdent(IdentPlanning));
  }

  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  test::TExtensionEssai<IPileGestionMessageSimple> PileRecensee{Pile.get()};
  TControleurKSEssai Essai;
  uint32_t NumeroPlanning = 0;
  uint32_t IdentPlanning = 0;
  std::unique_ptr<TServeurProgramme> Serveur;
  QStringList Erreurs;
};

TEST_F(ControleurAvecServeur, LeServeurDeDonneesSeLogueEtRecoitSaCopie) {
  DemarrerProgramme();
  Loguer();
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
  // Launched here, bound to this machine; the program's copy holds the users.
  const TypeServeurDonnees ligne = LigneControleur();
  EXPECT_EQ(ligne.Etat, TypeEtatServeur::ES_Lance);
  EXPECT_FALSE(ligne.ParametresPublication.NomMachineLocal.isEmpty());
  EXPECT_NE(Copie().Utilisateurs()->ChercherParLogin(QStringLiteral("SPR")), 0u);
  EXPECT_NE(Copie().Utilisateurs()->ChercherParLogin(QStringLiteral("ksserveur")), 0u);
  EXPECT_EQ(LigneCopie().Etat, TypeEtatServeur::ES_Lance);

  // A client of the data server logs in through it: counted on the row,
  // the count sent to the copy.
  {
    TClientControleurKSEssai client(Serveur->Ecoute().Port());
    ASSERT_TRUE(client.Connecte);
    EXPECT_EQ(client.Loguer(QStringLiteral("SPR"), TControleurKSEssai::MotDePasseSPR), TypeResultatReponseLogin::LoginOk);
    EXPECT_TRUE(client.FluxChiffre());
    const int spr = int(TypeGenreUtilisateurLogue::GUL_SPR);
    EXPECT_EQ(LigneControleur().NbUtilisateursLogues[spr], 1);
    EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return LigneCopie().NbUtilisateursLogues[spr] == 1; }));

    // A user the controller's administrator makes reaches the copy.
    TClientControleurKSEssai administrateur(Essai.Port());
    ASSERT_EQ(administrateur.Loguer(QStringLiteral("SPR"), TControleurKSEssai::MotDePasseSPR),
              TypeResultatReponseLogin::LoginOk);
    uint32_t numero = 0;
    administrateur.Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& AService) {
      AService.Creer(QString(), QStringLiteral("Claire"), QString(), test::LoginKSEssai(QStringLiteral("claire")),
                     GenreUtilisateurStandard, numero);
    });
    EXPECT_TRUE(test::AttendreClientServeurEssai(
        [&] { return Copie().Utilisateurs()->ChercherParLogin(QStringLiteral("claire")) != 0; }));
    // Its log-out, answered through the data server before its flow goes
    // back to plain (the connection goes on), takes it off.
    client.Login->Deloguer();
    EXPECT_TRUE(client.Client->TcpActif());
    EXPECT_FALSE(client.FluxChiffre());
    EXPECT_EQ(client.Loguer(QStringLiteral("SPR"), TControleurKSEssai::MotDePasseSPR), TypeResultatReponseLogin::LoginOk);
    client.Login->Deloguer();
    EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return LigneControleur().NbUtilisateursLogues[spr] == 0; }));
    EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return LigneCopie().NbUtilisateursLogues[spr] == 0; }));
  }

  // A second data server of the same planning is refused; the program gone,
  // the row is stopped.
  {
    TClientControleurKSEssai autre(Essai.Port(), TypeGenreProcess::GP_Serveur);
    QString refus;
    try {
      autre.Appeler<IServiceEtatServeurDonnees>([&](IServiceEtatServeurDonnees& AService) {
        AService.ServeurDonneesLance(NumeroPlanning, 0, QStringLiteral("autre.poste"));
      });
    } catch (const Exception& e) {
      refus = e.Message();
    }
    EXPECT_EQ(refus, QStringLiteral("Ce planning est déjà lancé par un autre serveur de données."));
  }
  ArreterProgramme();
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return LigneControleur().Etat == TypeEtatServeur::ES_Arrete; }));
}

// A logged client of the data server that goes without logging out: the
// data server tells its end, the controller forgets its relayed connection
// and the row's count goes back (a relay carries a bounded number of them).
TEST_F(ControleurAvecServeur, UnClientRelayeQuiFermeEstOublie) {
  DemarrerProgramme();
  Loguer();
  const TXiClientConnecte& connexions = *Essai.Controleur->Tcp().TableClientConnecte();
  const int spr = int(TypeGenreUtilisateurLogue::GUL_SPR);
  int32_t ident = 0;
  {
    TClientControleurKSEssai client(Serveur->Ecoute().Port());
    ASSERT_TRUE(client.Connecte);
    ASSERT_EQ(client.Loguer(QStringLiteral("SPR"), TControleurKSEssai::MotDePasseSPR), TypeResultatReponseLogin::LoginOk);
    ident = int32_t(client.Client->GetIdentConnexionDirecte());
    EXPECT_NE(connexions.TrouverParIdentServeur(ident), 0);
    EXPECT_EQ(LigneControleur().NbUtilisateursLogues[spr], 1);
  }
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return connexions.TrouverParIdentServeur(ident) == 0; }));
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return LigneControleur().NbUtilisateursLogues[spr] == 0; }));
  // The data server's own link stays.
  EXPECT_EQ(LigneControleur().Etat, TypeEtatServeur::ES_Lance);
}

// A client of the data server whose profile there is consultation, asking
// to modify, is granted consultation; one with no profile there is refused.
TEST_F(ControleurAvecServeur, LesClientsRelayesOntLeurProfilSurLePlanning) {
  const uint32_t lecteur = Essai.CreerUtilisateur(QStringLiteral("lecteur"), QStringLiteral("L"));
  Essai.Affecter(NumeroPlanning, lecteur, Essai.Base().Groupes()->ChercherParNom(QStringLiteral("Consultation")));
  Essai.CreerUtilisateur(QStringLiteral("ailleurs"), QStringLiteral("A"));
  DemarrerProgramme();
  Loguer();
  TClientControleurKSEssai client(Serveur->Ecoute().Port());
  ASSERT_TRUE(client.Connecte);
  EXPECT_EQ(client.Loguer(QStringLiteral("lecteur"), QStringLiteral("L"), TypeStatutConnexion::DemandeModif),
            TypeResultatReponseLogin::LoginOk);
  int32_t numero = 0;
  TypeClientIP ligne;
  ASSERT_TRUE(Serveur->Ecoute().Serveur().TrouverClientConnecteDIdent(int32_t(client.Client->GetIdentConnexionDirecte()),
                                                                      numero, ligne));
  EXPECT_EQ(ligne.Statut, TypeStatutConnexion::AutoriseConsult);
  EXPECT_EQ(LigneControleur().NbUtilisateursLogues[int(TypeGenreUtilisateurLogue::GUL_Consult)], 1);
  TClientControleurKSEssai sansProfil(Serveur->Ecoute().Port());
  EXPECT_EQ(sansProfil.Loguer(QStringLiteral("ailleurs"), QStringLiteral("A")), TypeResultatReponseLogin::GroupeInconnu);
}

}  // namespace
}  // namespace ks
