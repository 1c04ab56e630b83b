#include "controleur/ServicesControleur.h"

#include <gtest/gtest.h>

#include <QFile>

#include "controleur/testing/ControleurKSEssai.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {
namespace {

using test::TClientControleurKSEssai;
using test::TControleurKSEssai;

// The message of the exception AAppel raises; empty when it raises none.
template <class F>
QString Refus(F AAppel) {
  try {
    AAppel();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

class ServicesControleur : public ::testing::Test {
 protected:
  void SetUp() override {
    Serveur = Essai.CreerServeurDonnees(QStringLiteral("{planning}"));
    Lecteur = Essai.CreerUtilisateur(QStringLiteral("lecteur"), QStringLiteral("L"));
    Essai.Affecter(Serveur, Lecteur, Essai.Base().Groupes()->ChercherParNom(QStringLiteral("Consultation")));
  }
  // A client logged in as ALogin (nobody when empty).
  std::unique_ptr<TClientControleurKSEssai> Client(const QString& ALogin, const QString& AMotDePasse,
                                                   TypeGenreProcess AGenre = TypeGenreProcess::GP_Client) {
    auto client = std::make_unique<TClientControleurKSEssai>(Essai.Port(), AGenre);
    if (!ALogin.isEmpty()) {
      EXPECT_EQ(client->Loguer(ALogin, AMotDePasse), TypeResultatReponseLogin::LoginOk);
    }
    return client;
  }
  std::unique_ptr<TClientControleurKSEssai> SPR() { return Client(QStringLiteral("SPR"), TControleurKSEssai::MotDePasseSPR); }

  TControleurKSEssai Essai;
  uint32_t Serveur = 0;
  uint32_t Lecteur = 0;
};

// What changes the users base is the super user's: nobody else's call
// changes anything; the super user's is saved at once.
TEST_F(ServicesControleur, LesChangementsSontAuSuperUtilisateur) {
  const QString chemin = Essai.Gestion->GetNomFichier();
  struct TCas {
    const char* Nom;
    QString Login, MotDePasse;
    bool Admis;
  };
  const TCas cas[] = {{"personne", "", "", false},
                      {"un utilisateur de consultation", "lecteur", "L", false},
                      {"le super utilisateur", "SPR", TControleurKSEssai::MotDePasseSPR, true}};
  int rang = 0;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Essai.Controleur->BlackList().EffacerBlacklist();
    std::unique_ptr<TClientControleurKSEssai> client = Client(c.Login, c.MotDePasse);
    const QString login = QStringLiteral("nouveau%1").arg(++rang);
    QFile::remove(chemin + QStringLiteral(".copie"));
    QFile::copy(chemin, chemin + QStringLiteral(".copie"));
    uint32_t numero = 0;
    const QString refus = Refus([&] {
      client->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& AService) {
        AService.Creer(QString(), QStringLiteral("Nouveau"), QString(), test::LoginKSEssai(login), GenreUtilisateurStandard,
                       numero);
      });
    });
    EXPECT_EQ(refus, c.Admis ? QString() : QStringLiteral("Droits insuffisants"));
    const uint32_t trouve = Essai.Base().Utilisateurs()->ChercherParLogin(login);
    EXPECT_EQ(trouve != 0, c.Admis);
    if (c.Admis) {
      EXPECT_EQ(trouve, numero);
    }
    // Saved at once, or the file untouched.
    QFile avant(chemin + QStringLiteral(".copie")), apres(chemin);
    ASSERT_TRUE(avant.open(QIODevice::ReadOnly) && apres.open(QIODevice::ReadOnly));
    EXPECT_EQ(avant.readAll() != apres.readAll(), c.Admis);
  }
}

// A password: set by the super user, or by the user itself when its row
// allows it; never empty. The built-in rows keep what makes them.
TEST_F(ServicesControleur, MotsDePasseEtLignesProtegees) {
  std::unique_ptr<TClientControleurKSEssai> spr = SPR();
  std::unique_ptr<TClientControleurKSEssai> lecteur = Client(QStringLiteral("lecteur"), QStringLiteral("L"));
  const auto changer = [&](TClientControleurKSEssai& AClient, uint32_t ANumero, const QString& AMotDePasse) {
    return Refus([&] {
      AClient.Appeler<IServiceUtilisateur>(
          [&](IServiceUtilisateur& AService) { AService.ModifierMotDePasse(ANumero, test::MotDePasseKSEssai(AMotDePasse)); });
    });
  };
  EXPECT_EQ(changer(*lecteur, Lecteur, QStringLiteral("M")), QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(changer(*spr, Lecteur, QString()), QStringLiteral("Un mot de passe ne peut être vide."));
  spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& AService) { AService.ModifierMDPModifiable(Lecteur, true); });
  EXPECT_EQ(changer(*lecteur, Lecteur, QStringLiteral("M")), QString());
  EXPECT_EQ(changer(*lecteur, Essai.Base().Utilisateurs()->NumeroSuperviseur, QStringLiteral("M")),
            QStringLiteral("Droits insuffisants"));
  EXPECT_TRUE(Essai.Base().Utilisateurs()->Lire(Lecteur).MotDePasse.EgalAValeurEnClair(QStringLiteral("M")));
  // The supervisor's own password changes; its row is never deleted.
  const uint32_t superviseur = Essai.Base().Utilisateurs()->NumeroSuperviseur;
  EXPECT_EQ(changer(*spr, superviseur, QStringLiteral("Le-second 2")), QString());
  const QString protegee = QStringLiteral("Cet article ne peut être ni supprimé ni changé de genre.");
  EXPECT_EQ(Refus([&] { spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) { S.Supprimer(superviseur); }); }),
            protegee);
  EXPECT_EQ(Refus([&] {
              spr->Appeler<IServiceGroupeUtilisateurs>(
                  [&](IServiceGroupeUtilisateurs& S) { S.Supprimer(Essai.Base().Groupes()->NumeroAdministration); });
            }),
            protegee);
  EXPECT_EQ(Refus([&] {
              spr->Appeler<IServiceServeurDonnees>(
                  [&](IServiceServeurDonnees& S) { S.Supprimer(Essai.Base().ServeursDonnees()->NumeroMonoServeur); });
            }),
            protegee);
  // A user deleted takes its profiles with it.
  EXPECT_EQ(Refus([&] { spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) { S.Supprimer(Lecteur); }); }),
            QString());
  EXPECT_EQ(Essai.Base().Affectations()->NombreArticles(), 0);
  TClientControleurKSEssai ancien(Essai.Port());
  EXPECT_EQ(ancien.Loguer(QStringLiteral("SPR"), QStringLiteral("Le-second 2")), TypeResultatReponseLogin::LoginOk);
}

// The state reports of a data server: one live connection per row, the row
// stopped when its link drops; only a program that says it is a data server
// reports.
TEST_F(ServicesControleur, UnSeulServeurDeDonneesVivantParLigne) {
  const auto lancer = [&](TClientControleurKSEssai& AClient) {
    return Refus([&] {
      AClient.Appeler<IServiceEtatServeurDonnees>([&](IServiceEtatServeurDonnees& AService) {
        AService.ServeurDonneesLance(Serveur, 0, QStringLiteral("poste.essai"));
      });
    });
  };
  auto premier = std::make_unique<TClientControleurKSEssai>(Essai.Port(), TypeGenreProcess::GP_Serveur);
  TClientControleurKSEssai second(Essai.Port(), TypeGenreProcess::GP_Serveur);
  TClientControleurKSEssai client(Essai.Port());
  EXPECT_EQ(lancer(client), QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(lancer(*premier), QString());
  const TypeServeurDonnees lance = Essai.Base().ServeursDonnees()->Lire(Serveur);
  EXPECT_EQ(lance.Etat, TypeEtatServeur::ES_Lance);
  EXPECT_EQ(lance.ParametresPublication.NomMachineLocal, QStringLiteral("poste.essai"));
  EXPECT_EQ(lancer(second), QStringLiteral("Ce planning est déjà lancé par un autre serveur de données."));
  // The machine check of the row another runs is refused too; the one of
  // the row it runs resets the listening address, and sets nothing else.
  EXPECT_EQ(Refus([&] {
              second.Appeler<IServiceServeurDonnees>(
                  [&](IServiceServeurDonnees& S) { S.SupprimerAssociationPosteHote(Serveur); });
            }),
            QStringLiteral("Droits insuffisants"));
  const auto adresse = [&](const QString& AAdresse) {
    return Refus([&] {
      premier->Appeler<IServiceServeurDonnees>(
          [&](IServiceServeurDonnees& S) { S.ModifierAdresseIpEcoute(Serveur, AAdresse); });
    });
  };
  EXPECT_EQ(adresse(QStringLiteral("10.0.0.9")), QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(adresse(QString()), QString());
  premier.reset();
  ASSERT_TRUE(test::AttendreClientServeurEssai(
      [&] { return Essai.Base().ServeursDonnees()->Lire(Serveur).Etat == TypeEtatServeur::ES_Arrete; }));
  EXPECT_EQ(lancer(second), QString());
}

// The fetch: the servers part before a login; the whole users base (every
// user's recoverable password) to an administrator only.
TEST_F(ServicesControleur, LaBaseCompleteNestDonneeQuAUnAdministrateur) {
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TGestionBaseUtilisateurs> copie = Nouveau<TGestionBaseUtilisateurs>(
      Nouveau<TInstanciateurBaseUTIKSClient>(&evenements).get(), QString(), QString(), &evenements);
  copie->Creer();
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> recensee{copie.get()};
  struct TCas {
    const char* Nom;
    QString Login, MotDePasse;
    uint8_t Partie;
    bool Admis;
  };
  const TCas cas[] = {{"avant le login, les serveurs", "", "", PartieUTISansUtilisateurs, true},
                      {"avant le login, tout", "", "", PartieUTIComplete, false},
                      {"un utilisateur de consultation, tout", "lecteur", "L", PartieUTIComplete, false},
                      {"le super utilisateur, tout", "SPR", TControleurKSEssai::MotDePasseSPR, PartieUTIComplete, true}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    std::unique_ptr<TClientControleurKSEssai> client = Client(c.Login, c.MotDePasse);
    QString erreur;
    EXPECT_EQ(DemanderBaseUtilisateurs(client->Partie8.get(), c.Partie, erreur), c.Admis) << erreur.toStdString();
    if (!c.Admis) {
      EXPECT_TRUE(erreur.contains(QStringLiteral("administrateur"))) << erreur.toStdString();
    }
  }
  EXPECT_NE(copie->GetBaseXiUTI()->Utilisateurs()->ChercherParLogin(QStringLiteral("lecteur")), 0u);
  copie->Liberer();
}

}  // namespace
}  // namespace ks
