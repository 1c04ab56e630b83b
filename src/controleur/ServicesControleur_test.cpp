#include "controleur/ServicesControleur.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "controleur/testing/ControleurKSEssai.h"
#include "model/utilisateurs/DroitsProfil.h"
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

// While it lives, no file of the process grows past ATaille bytes (a write
// beyond fails with EFBIG, its signal ignored).
class TLimiteTailleFichiers {
 public:
  explicit TLimiteTailleFichiers(qint64 ATaille) {
    getrlimit(RLIMIT_FSIZE, &FAvant);
    FSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = FAvant;
    limite.rlim_cur = rlim_t(ATaille);
    setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~TLimiteTailleFichiers() {
    setrlimit(RLIMIT_FSIZE, &FAvant);
    std::signal(SIGXFSZ, FSignal);
  }
  TLimiteTailleFichiers(const TLimiteTailleFichiers&) = delete;
  TLimiteTailleFichiers& operator=(const TLimiteTailleFichiers&) = delete;

 private:
  rlimit FAvant{};
  void (*FSignal)(int) = SIG_DFL;
};

QByteArray Contenu(const QString& AChemin) {
  QFile fichier(AChemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Who changes what: a planning's row and its assignments by its
// administrators, users and profiles by the administrator of any planning,
// the super user's row by itself alone. A refused call leaves the file as
// it was; an admitted one is saved at once.
TEST_F(ServicesControleur, LesDroitsParAppelant) {
  const uint32_t autre = Essai.CreerServeurDonnees(QStringLiteral("{autre}"));
  const uint32_t administration = Essai.Base().Groupes()->NumeroAdministration;
  const uint32_t adminA = Essai.CreerUtilisateur(QStringLiteral("adminA"), QStringLiteral("Admin-de-A"));
  const uint32_t adminB = Essai.CreerUtilisateur(QStringLiteral("adminB"), QStringLiteral("Admin-de-B"));
  Essai.Affecter(Serveur, adminA, administration);
  Essai.Affecter(autre, adminB, administration);
  Essai.Affecter(autre, Lecteur, administration);  // administers the other planning, not this one
  const uint32_t lecteurSeul = Essai.CreerUtilisateur(QStringLiteral("seul"), QStringLiteral("S"));
  Essai.Affecter(Serveur, lecteurSeul, Essai.Base().Groupes()->ChercherParNom(QStringLiteral("Consultation")));
  const uint32_t affectationA = Essai.Base().Affectations()->GetNumerosArticles().front();
  const uint32_t superviseur = Essai.Base().Utilisateurs()->NumeroSuperviseur;
  const uint32_t consultation = Essai.Base().Groupes()->ChercherParNom(QStringLiteral("Consultation"));

  struct TAppelant {
    const char* Nom;
    QString Login, MotDePasse;
  };
  const TAppelant appelants[] = {{"SPR", "SPR", TControleurKSEssai::MotDePasseSPR},
                                 {"administrateur de ce planning", "adminA", "Admin-de-A"},
                                 {"administrateur d'un autre planning", "adminB", "Admin-de-B"},
                                 {"utilisateur de consultation", "seul", "S"},
                                 {"personne", "", ""}};
  int rang = 0;
  using FAppel = std::function<void(TClientControleurKSEssai&)>;
  struct TCas {
    const char* Nom;
    FAppel Appel;
    bool Admis[5];
  };
  const TCas cas[] = {
      {"renommer ce planning",
       [&](TClientControleurKSEssai& C) {
         C.Appeler<IServiceServeurDonnees>(
             [&](IServiceServeurDonnees& S) { S.ModifierNomPublie(Serveur, QStringLiteral("P%1").arg(++rang)); });
       },
       {true, true, false, false, false}},
      {"créer un utilisateur",
       [&](TClientControleurKSEssai& C) {
         uint32_t numero = 0;
         C.Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) {
           S.Creer(QString(), QStringLiteral("N"), QString(), test::LoginKSEssai(QStringLiteral("n%1").arg(++rang)),
                   GenreUtilisateurStandard, numero);
         });
       },
       {true, true, true, false, false}},
      {"créer un profil",
       [&](TClientControleurKSEssai& C) {
         uint32_t numero = 0;
         C.Appeler<IServiceGroupeUtilisateurs>([&](IServiceGroupeUtilisateurs& S) {
           S.Creer(GA_Consult, QStringLiteral("Profil %1").arg(++rang), true, TByteDynArray(32, 0xFF), numero);
         });
       },
       {true, true, true, false, false}},
      {"renommer SPR",
       [&](TClientControleurKSEssai& C) {
         C.Appeler<IServiceUtilisateur>(
             [&](IServiceUtilisateur& S) { S.ModifierNom(superviseur, QStringLiteral("S%1").arg(++rang)); });
       },
       {true, false, false, false, false}},
      {"changer un profil sur ce planning",
       [&](TClientControleurKSEssai& C) {
         // The other profile than the one it has.
         const uint32_t groupe =
             Essai.Base().Affectations()->Lire(affectationA).NumeroGroupeUtilisateurs == consultation ? administration
                                                                                                      : consultation;
         C.Appeler<IServiceAffectationUtilisateur>(
             [&](IServiceAffectationUtilisateur& S) { S.ModifierGroupe(affectationA, groupe); });
       },
       {true, true, false, false, false}},
  };
  const QString chemin = Essai.Gestion->GetNomFichier();
  for (size_t a = 0; a < std::size(appelants); ++a) {
    SCOPED_TRACE(appelants[a].Nom);
    Essai.Controleur->BlackList().EffacerBlacklist();
    std::unique_ptr<TClientControleurKSEssai> client = Client(appelants[a].Login, appelants[a].MotDePasse);
    for (const TCas& c : cas) {
      SCOPED_TRACE(c.Nom);
      const QByteArray avant = Contenu(chemin);
      const QString refus = Refus([&] { c.Appel(*client); });
      EXPECT_EQ(refus, c.Admis[a] ? QString() : QStringLiteral("Droits insuffisants"));
      EXPECT_EQ(Contenu(chemin) != avant, c.Admis[a]);
    }
  }
}

// One call, one transaction: a change the tables refuse, or whose save
// fails, leaves the base and the copies as they were and answers why; the
// next call goes through and reaches the copy alone.
TEST_F(ServicesControleur, UnAppelRefuseOuNonEnregistreNeChangeRien) {
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TGestionBaseUtilisateurs> copie = Nouveau<TGestionBaseUtilisateurs>(
      Nouveau<TInstanciateurBaseUTIKSClient>(&evenements).get(), QString(), QString(), &evenements);
  copie->Creer();
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> recensee{copie.get()};
  std::unique_ptr<TClientControleurKSEssai> spr = SPR();
  QString erreur;
  ASSERT_TRUE(DemanderBaseUtilisateurs(spr->Partie8.get(), PartieUTIComplete, erreur)) << erreur.toStdString();
  TBaseXiUTI& copieBase = *copie->GetBaseXiUTI();
  const auto utilisateur = [&](IServiceUtilisateur& S, const QString& ALogin) {
    uint32_t numero = 0;
    S.Creer(QString(), ALogin, QString(), test::LoginKSEssai(ALogin), GenreUtilisateurStandard, numero);
    return numero;
  };
  // A login taken, blind to case: refused by its table.
  EXPECT_FALSE(Refus([&] {
                 spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) { utilisateur(S, QStringLiteral("LECTEUR")); });
               }).isEmpty());
  // A profile still given is not deleted; an unknown number is said.
  const uint32_t consultation = Essai.Base().Groupes()->ChercherParNom(QStringLiteral("Consultation"));
  EXPECT_FALSE(Refus([&] {
                 spr->Appeler<IServiceGroupeUtilisateurs>([&](IServiceGroupeUtilisateurs& S) { S.Supprimer(consultation); });
               }).isEmpty());
  EXPECT_EQ(Refus([&] { spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) { S.Supprimer(9999); }); }),
            QStringLiteral("L'article 9999 n'existe pas."));
  EXPECT_TRUE(Essai.Base().Groupes()->ArticleExiste(consultation));

  // The deletion of a user takes its assignment with it; its save fails
  // (no file may grow: the limit of a file's size set to the users file's,
  // its signal ignored): both stay, in the base and in the copy.
  const QByteArray fichier = Contenu(Essai.Gestion->GetNomFichier());
  {
    TLimiteTailleFichiers limite(QFileInfo(Essai.Gestion->GetNomFichier()).size());
    const QString refus =
        Refus([&] { spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) { S.Supprimer(Lecteur); }); });
    EXPECT_TRUE(refus.startsWith(QStringLiteral("La base des utilisateurs n'a pu être enregistrée"))) << refus.toStdString();
  }
  EXPECT_TRUE(Essai.Base().Utilisateurs()->ArticleExiste(Lecteur));
  EXPECT_EQ(Essai.Base().Affectations()->NombreArticles(), 1);
  EXPECT_EQ(Contenu(Essai.Gestion->GetNomFichier()), fichier);
  // The next call goes through, saved, and is all the copy receives.
  spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) { utilisateur(S, QStringLiteral("apres")); });
  ASSERT_TRUE(test::AttendreClientServeurEssai(
      [&] { return copieBase.Utilisateurs()->ChercherParLogin(QStringLiteral("apres")) != 0; }));
  EXPECT_NE(copieBase.Utilisateurs()->ChercherParLogin(QStringLiteral("lecteur")), 0u);
  EXPECT_EQ(copieBase.Affectations()->NombreArticles(), 1);
  EXPECT_EQ(copieBase.Utilisateurs()->ChercherParLogin(QStringLiteral("LECTEUR")),
            copieBase.Utilisateurs()->ChercherParLogin(QStringLiteral("lecteur")));
  EXPECT_NE(Contenu(Essai.Gestion->GetNomFichier()), fichier);
  copie->Liberer();
}

// A profile made whole, then its rights for every kind of client at once;
// an online-service account asked for as its row.
TEST_F(ServicesControleur, ProfilsEtCompteDuServiceEnLigne) {
  std::unique_ptr<TClientControleurKSEssai> spr = SPR();
  uint32_t profil = 0;
  spr->Appeler<IServiceGroupeUtilisateurs>([&](IServiceGroupeUtilisateurs& S) {
    S.Creer(GA_Modif, QStringLiteral("Secrétariat"), true, TByteDynArray(32, 0x0F), profil);
  });
  TypeGroupeUtilisateurs ligne = Essai.Base().Groupes()->Lire(profil);
  EXPECT_EQ(ligne.Autorisations, GA_Modif);
  EXPECT_TRUE(ligne.ConnexionAutorisee[0] && ligne.ConnexionAutorisee[1]);
  EXPECT_EQ(ligne.Droits, TByteDynArray(32, 0x0F));
  spr->Appeler<IServiceGroupeUtilisateurs>(
      [&](IServiceGroupeUtilisateurs& S) { S.ModifierDroitsTousGenresClientMetier(profil, TByteDynArray(32, 0x01)); });
  ligne = Essai.Base().Groupes()->Lire(profil);
  EXPECT_EQ(ligne.Droits, TByteDynArray(32, 0x01));
  EXPECT_EQ(ligne.DroitsVieScolaire, TByteDynArray(32, 0x01));
  // A name taken, rights of a wrong size: refused.
  EXPECT_EQ(Refus([&] {
              uint32_t n = 0;
              spr->Appeler<IServiceGroupeUtilisateurs>([&](IServiceGroupeUtilisateurs& S) {
                S.Creer(GA_Modif, QStringLiteral("Secrétariat"), true, TByteDynArray(), n);
              });
            }),
            QStringLiteral("Le nom « Secrétariat » est déjà pris."));
  EXPECT_EQ(Refus([&] {
              spr->Appeler<IServiceGroupeUtilisateurs>(
                  [&](IServiceGroupeUtilisateurs& S) { S.ModifierDroitsTousGenresClientMetier(profil, TByteDynArray(3)); });
            }),
            QStringLiteral("Ce genre n'est pas accepté ici."));

  const auto compte = [&](const QString& AMotDePasse) {
    return Refus([&] {
      spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) {
        S.CreerSolamirUtilisateur(Lecteur, QStringLiteral("lecteur@exemple.fr"), test::MotDePasseKSEssai(AMotDePasse));
      });
    });
  };
  EXPECT_EQ(compte(QStringLiteral("court")), QStringLiteral("Un mot de passe doit compter de 8 à 54 caractères."));
  EXPECT_EQ(compte(QStringLiteral("assez-long 1")), QString());
  const uint32_t numero = Essai.Base().Utilisateurs()->Lire(Lecteur).NumeroSolamir;
  ASSERT_NE(numero, 0u);
  EXPECT_EQ(Essai.Base().Solamir()->Lire(numero).Etat, TypeEtatSolamir::ESO_DemandeCreation);
  EXPECT_EQ(Essai.Base().Solamir()->Lire(numero).Email, QStringLiteral("lecteur@exemple.fr"));
  EXPECT_EQ(compte(QStringLiteral("assez-long 2")), QStringLiteral("Cet utilisateur a déjà un compte du service en ligne."));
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
  const QString nouveau = QStringLiteral("Mot-de-passe 3");
  EXPECT_EQ(changer(*lecteur, Lecteur, nouveau), QStringLiteral("Droits insuffisants"));
  EXPECT_EQ(changer(*spr, Lecteur, QString()), QStringLiteral("Un mot de passe ne peut être vide."));
  // 8 to 54 characters (counted as characters, not bytes).
  const QString longueur = QStringLiteral("Un mot de passe doit compter de 8 à 54 caractères.");
  EXPECT_EQ(changer(*spr, Lecteur, QStringLiteral("1234567")), longueur);
  EXPECT_EQ(changer(*spr, Lecteur, QString(55, QLatin1Char('x'))), longueur);
  EXPECT_EQ(changer(*spr, Lecteur, QString(54, QChar(0xE9))), QString());
  spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& AService) { AService.ModifierMDPModifiable(Lecteur, true); });
  EXPECT_EQ(changer(*lecteur, Lecteur, nouveau), QString());
  EXPECT_EQ(changer(*lecteur, Essai.Base().Utilisateurs()->NumeroSuperviseur, nouveau),
            QStringLiteral("Droits insuffisants"));
  EXPECT_TRUE(Essai.Base().Utilisateurs()->Lire(Lecteur).MotDePasse.EgalAValeurEnClair(nouveau));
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

// Each call is on the disk once answered, as one commit of the users file's
// journal (the file is not written whole): the files as a crash of the
// controller leaves them, copied while it runs, open through the users
// base's own opening with every answered call, also when the base file lost
// its last commit (the system had not written its pages: the commit file
// gives it back). Sending the base whole folds the journal into the file.
TEST_F(ServicesControleur, ChaqueAppelEstSurLeDisqueQuandIlEstRepondu) {
  std::unique_ptr<TClientControleurKSEssai> spr = SPR();
  const QString chemin = Essai.Gestion->GetNomFichier();
  const auto inode = [&] {
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_ino : ino_t(0);
  };
  const ino_t avant = inode();
  uint32_t jean = 0, profil = 0, affectation = 0, passager = 0, dernier = 0;
  spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) {
    S.Creer(QString(), QStringLiteral("Jean"), QString(), test::LoginKSEssai(QStringLiteral("jean")),
            GenreUtilisateurStandard, jean);
    S.ModifierNom(jean, QStringLiteral("Renommé"));
    S.Creer(QString(), QStringLiteral("P"), QString(), test::LoginKSEssai(QStringLiteral("passager")),
            GenreUtilisateurStandard, passager);
    S.Supprimer(passager);
  });
  spr->Appeler<IServiceGroupeUtilisateurs>([&](IServiceGroupeUtilisateurs& S) {
    S.Creer(GA_Modif, QStringLiteral("Secrétariat"), true, TByteDynArray(32, 0x0F), profil);
  });
  spr->Appeler<IServiceAffectationUtilisateur>(
      [&](IServiceAffectationUtilisateur& S) { S.Creer(Serveur, jean, profil, affectation); });
  const qint64 avantDernier = QFileInfo(chemin).size();
  spr->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) {
    S.Creer(QString(), QStringLiteral("Dernier"), QString(), test::LoginKSEssai(QStringLiteral("dernier")),
            GenreUtilisateurStandard, dernier);
  });
  EXPECT_EQ(inode(), avant);
  EXPECT_GT(QFileInfo(chemin).size(), avantDernier);

  // The files as they are now, in a folder of their own; the second time
  // the base file is cut where the last call's commit began.
  for (const bool coupe : {false, true}) {
    SCOPED_TRACE(coupe ? "le fichier sans son dernier commit" : "les fichiers tels quels");
    QTemporaryDir dossier;
    const QString image = dossier.filePath(QStringLiteral("C.profils"));
    ASSERT_TRUE(QFile::copy(chemin, image));
    ASSERT_TRUE(QFile::copy(chemin + QStringLiteral(".commits"), image + QStringLiteral(".commits")));
    if (coupe) ASSERT_TRUE(QFile::resize(image, avantDernier));
    Ptr<TGestionBaseUtilisateurs> relue =
        Nouveau<TGestionBaseUtilisateurs>(Essai.Instanciateur.get(), dossier.path(), QStringLiteral("C.profils"), &Essai.Evenements);
    relue->Creer();
    ASSERT_EQ(relue->Ouvrir(false), OuvertureUTILue);
    TBaseXiUTI& base = *relue->GetBaseXiUTI();
    const uint32_t j = base.Utilisateurs()->ChercherParLogin(QStringLiteral("jean"));
    ASSERT_NE(j, 0u);
    EXPECT_EQ(base.Utilisateurs()->Lire(j).Nom, QStringLiteral("Renommé"));
    EXPECT_EQ(base.Utilisateurs()->ChercherParLogin(QStringLiteral("passager")), 0u);
    EXPECT_NE(base.Utilisateurs()->ChercherParLogin(QStringLiteral("dernier")), 0u);
    const uint32_t p = base.Groupes()->ChercherParNom(QStringLiteral("Secrétariat"));
    ASSERT_NE(p, 0u);
    EXPECT_EQ(base.Groupes()->Lire(p).Autorisations, GA_Modif);
    const uint32_t s = base.ServeursDonnees()->ChercherParGUID(QStringLiteral("{planning}"));
    EXPECT_EQ(base.Affectations()->GroupeDeLUtilisateur(j, s), p);
    relue->Liberer();
  }

  // Sent whole: the journal is folded into the file first.
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TGestionBaseUtilisateurs> copie = Nouveau<TGestionBaseUtilisateurs>(
      Nouveau<TInstanciateurBaseUTIKSClient>(&evenements).get(), QString(), QString(), &evenements);
  copie->Creer();
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> recensee{copie.get()};
  QString erreur;
  ASSERT_TRUE(DemanderBaseUtilisateurs(spr->Partie8.get(), PartieUTIComplete, erreur)) << erreur.toStdString();
  EXPECT_NE(inode(), avant);
  EXPECT_NE(copie->GetBaseXiUTI()->Utilisateurs()->ChercherParLogin(QStringLiteral("dernier")), 0u);
  EXPECT_EQ(QFileInfo(chemin + QStringLiteral(".commits")).size(), 0);
  copie->Liberer();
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
