#include "model/utilisateurs/GestionBaseUtilisateurs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <tuple>

#include "core/application/DictionnaireExtensions.h"
#include "core/system/FluxFichier.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/FichiersTest.h"
#include "core/system/Fichiers.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "database/testing/JournauxEssai.h"
#include "database/xi/Xi.h"
#include "model/testing/BaseUtilisateursEssai.h"
#include "model/utilisateurs/AccesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/DroitsUtilisateur.h"
#include "model/utilisateurs/IdentsBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

namespace ks {
namespace gestionbaseutilisateurs_test {


QByteArray LireOctetsUTI(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireOctetsUTI(const QString& AChemin, const QByteArray& AOctets) {
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AOctets);
}

// One users-base manager over "U.profils" in a folder of its own, the
// messages shown recorded, the events received written down.
struct CoteGestionUTI {
  explicit CoteGestionUTI(const QString& ADossier, TypeMotDePasseChiffre AMotDePasse = {}) {
    instanciateur->SetMotDePasseSuperviseurInitial(std::move(AMotDePasse));
    gestion = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), ADossier, QStringLiteral("U.profils"), &application);
    application.GetInvocateurMultiple<TEvenementCreationBaseUtilisateurs>().Ajouter(
        Methode<&CoteGestionUTI::SurCreation>(this));
    application.GetInvocateurMultiple<TEvenementLiberationBaseUtilisateurs>().Ajouter(
        Methode<&CoteGestionUTI::SurLiberation>(this));
    gestion->Creer();
  }
  ~CoteGestionUTI() { gestion->Liberer(); }

  void SurCreation(const TypeCreationBaseUtilisateurs& A) {
    Evenements << QStringLiteral("creation %1").arg(A.BaseXi && A.NetBase && A.NetBase->BaseXi() == A.BaseXi);
  }
  void SurLiberation(const TypeLiberationBaseUtilisateurs& A) {
    Evenements << QStringLiteral("liberation %1").arg(A.BaseXi && A.NetBase && A.NetBase->BaseXi() == A.BaseXi);
  }

  TBaseXiUTI& Base() { return *gestion->GetBaseXiUTI(); }
  // "login:name:kind" of every user, then "name:kind" of every group, then the data servers.
  QStringList Contenu() {
    QStringList t;
    for (uint32_t n : Base().Utilisateurs()->Numeros()) {
      const TypeUtilisateur& u = Base().Utilisateurs()->Lire(n);
      t << QStringLiteral("U %1:%2:%3").arg(u.LoginUtilisateur.GetValeurEnClair(), u.Nom).arg(u.GenreUtilisateur);
    }
    for (uint32_t n : Base().Groupes()->Numeros()) {
      const TypeGroupeUtilisateurs& g = Base().Groupes()->Lire(n);
      t << QStringLiteral("G %1:%2").arg(g.Nom).arg(g.Autorisations);
    }
    for (uint32_t n : Base().ServeursDonnees()->Numeros()) t << QStringLiteral("S ") + Base().ServeursDonnees()->Lire(n).NomSysteme;
    for (uint32_t n : Base().Affectations()->Numeros()) {
      const TypeAffectationUtilisateur& a = Base().Affectations()->Lire(n);
      t << QStringLiteral("A %1:%2:%3")
               .arg(Base().Utilisateurs()->Lire(a.NumeroUtilisateur).LoginUtilisateur.GetValeurEnClair(),
                    Base().Groupes()->Lire(a.NumeroGroupeUtilisateurs).Nom,
                    Base().ServeursDonnees()->Lire(a.NumeroServeurDonnees).NomSysteme);
    }
    return t;
  }
  // A user "dupont" assigned to "Modification" on "MonoServeur", saved.
  void AjouterDupont() {
    TypeUtilisateur u{};
    u.GenreUtilisateur = GenreUtilisateurStandard;
    u.Nom = QStringLiteral("Dupont");
    u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("dupont"));
    const uint32_t numero = Base().Utilisateurs()->CreerArticle(u);
    TypeAffectationUtilisateur a{};
    a.NumeroUtilisateur = numero;
    a.NumeroGroupeUtilisateurs = Base().Groupes()->ChercherParNom(QStringLiteral("Modification"));
    a.NumeroServeurDonnees = Base().ServeursDonnees()->NumeroMonoServeur;
    Base().Affectations()->CreerArticle(a);
    ASSERT_TRUE(gestion->EnregistrerSiNecessaire());
  }

  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  Ptr<TGestionBaseUtilisateurs> gestion;
  QStringList Evenements;
};


// A users file whose copies (the hidden file ".<name>.<random>.tmp" a copy is
// written under) meet a full disk after Plein bytes (-1: never), or, with a
// pipe Tube, stop the process for good once written and flushed, before any
// rename, after writing "F" to the pipe.
class TFichierUTIDefaillant : public TNetFichierParametresUtilisateurs {
  KS_CLASSE(TFichierUTIDefaillant, TNetFichierParametresUtilisateurs)
 public:
  TFichierUTIDefaillant(TNetBase* ABase, int64_t APlein, int ATube)
      : TNetFichierParametresUtilisateurs(ABase), FPlein(APlein), FTube(ATube) {}

 protected:
  bool Copie() { return QFileInfo(GetNomFichier()).fileName().startsWith(u'.'); }
  std::unique_ptr<TFileStream> CreerFichierRemplacement(const QString& ANom, TypeModeOuvertureFichier AMode) override {
    if (FPlein < 0 || !Copie()) return TNetFichierParametresUtilisateurs::CreerFichierRemplacement(ANom, AMode);
    return std::make_unique<test::TFluxFichierDefaillant>(ANom, TypeOuvertureFichier::ofCreation,
                                                          TypePartageFichier::pfRefusEcriture, FPlein);
  }
  bool SynchroniserFichier(TFileStream& AFichier) override {
    const bool fait = TNetFichierParametresUtilisateurs::SynchroniserFichier(AFichier);
    if (FTube >= 0 && Copie()) {
      (void)!::write(FTube, "F\n", 2);
      for (;;) ::pause();
    }
    return fait;
  }

 private:
  int64_t FPlein;
  int FTube;
};

class TInstanciateurUTIDefaillant : public TInstanciateurBaseUTIKSClient {
  KS_CLASSE(TInstanciateurUTIDefaillant, TInstanciateurBaseUTIKSClient)
 public:
  TInstanciateurUTIDefaillant(TGestionnaireInvocateursMultiples* AApplication, int64_t APlein, int ATube)
      : TInstanciateurBaseUTIKSClient(AApplication), FPlein(APlein), FTube(ATube) {}
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierUTIDefaillant>(ANetBase, FPlein, FTube);
  }

 private:
  int64_t FPlein;
  int FTube;
};

// A users file "U.profils" with the user "martin" in a folder of its own
// (the file another one is replaced by).
void EcrireFichierMartinUTI(const QString& ADossier) {
  CoteGestionUTI autre(ADossier);
  ASSERT_EQ(autre.gestion->Ouvrir(true), OuvertureUTICreee);
  TypeUtilisateur u{};
  u.GenreUtilisateur = GenreUtilisateurStandard;
  u.Nom = QStringLiteral("Martin");
  u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("martin"));
  autre.Base().Utilisateurs()->CreerArticle(u);
  ASSERT_TRUE(autre.gestion->EnregistrerSiNecessaire());
}

// The event journals of the test, registered for its scope.
struct JournauxUTI {
  JournauxUTI() {
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(Journaux.get()));
  }
  ~JournauxUTI() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
};

const QStringList ContenuInitialUTI = {
    QStringLiteral("U SPR:Superviseur:0"), QStringLiteral("U INV:Invité:1"),      QStringLiteral("G Administration:0"),
    QStringLiteral("G Modification:1"),    QStringLiteral("G Consultation:3"),    QStringLiteral("S MonoServeur"),
};

class GestionBaseUtilisateursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dossier.isValid());
    Chemin = Dossier.path() + QStringLiteral("/U.profils");
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  test::TChiffreurValeursEssai Chiffreur;
  essai::InformationApplicationEssai Information;
  QTemporaryDir Dossier;
  QString Chemin;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

}  // namespace gestionbaseutilisateurs_test

using gestionbaseutilisateurs_test::ContenuInitialUTI;
using gestionbaseutilisateurs_test::CoteGestionUTI;
using gestionbaseutilisateurs_test::GestionBaseUtilisateursTest;
using gestionbaseutilisateurs_test::LireOctetsUTI;
using gestionbaseutilisateurs_test::EcrireOctetsUTI;
using gestionbaseutilisateurs_test::EcrireFichierMartinUTI;
using gestionbaseutilisateurs_test::JournauxUTI;
using gestionbaseutilisateurs_test::TInstanciateurUTIDefaillant;
using essai::ContenuParClesUTI;
using essai::ReferencesPerduesUTI;

TEST_F(GestionBaseUtilisateursTest, UnFichierAbsentEstCreeAvecLesArticlesInitiauxPuisRelu) {
  {
    CoteGestionUTI cote(Dossier.path());
    EXPECT_EQ(cote.gestion->GetNomFichier(), Chemin);
    EXPECT_EQ(cote.gestion->Ouvrir(true), 4) << Messages->Erreurs().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(Chemin));
    EXPECT_EQ(cote.Contenu(), ContenuInitialUTI);
    TBaseXiUTI& base = cote.Base();
    EXPECT_EQ(base.Utilisateurs()->Lire(base.Utilisateurs()->NumeroSuperviseur).LoginUtilisateur.GetValeurEnClair(), "SPR");
    EXPECT_EQ(base.Utilisateurs()->Lire(base.Utilisateurs()->NumeroInvite).LoginUtilisateur.GetValeurEnClair(), "INV");
    EXPECT_EQ(base.Groupes()->Lire(base.Groupes()->NumeroAdministration).Nom, "Administration");
    EXPECT_EQ(base.ServeursDonnees()->Lire(base.ServeursDonnees()->NumeroMonoServeur).NomSysteme, "MonoServeur");
    // Administration holds every right but 0; the others what their kind gives.
    const TByteDynArray& droits = base.Groupes()->Lire(base.Groupes()->NumeroAdministration).Droits;
    ASSERT_EQ(droits.size(), 32u);
    EXPECT_EQ(droits[0], 0xFE);
    EXPECT_EQ(droits[31], 0xFF);
    const auto droitsDe = [&](const char* ANom) {
      return base.Groupes()->Lire(base.Groupes()->ChercherParNom(QString::fromUtf8(ANom))).Droits;
    };
    EXPECT_EQ(droitsDe("Modification"), DroitsEnTableauOctets(DroitsParDefautDuGenre(GA_Modif)));
    EXPECT_EQ(droitsDe("Consultation"), DroitsEnTableauOctets(DroitsParDefautDuGenre(GA_Consult)));
    cote.AjouterDupont();
  }
  EXPECT_TRUE(Messages->Appels.empty());
  // Read again: the rows kept, none made twice, no message.
  CoteGestionUTI cote(Dossier.path());
  EXPECT_EQ(cote.gestion->Ouvrir(true), 1);
  QStringList attendu = ContenuInitialUTI;
  attendu.insert(2, QStringLiteral("U dupont:Dupont:4"));
  attendu << QStringLiteral("A dupont:Modification:MonoServeur");
  EXPECT_EQ(cote.Contenu(), attendu);
  EXPECT_TRUE(Messages->Appels.empty());
}

TEST_F(GestionBaseUtilisateursTest, LeSuperviseurNAJamaisDeMotDePasseVideOuConnu) {
  // Without a password from the settings: none at all, which no login matches.
  {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(false), 4);
    TXiUtilisateur* u = cote.Base().Utilisateurs();
    EXPECT_TRUE(u->Lire(u->NumeroSuperviseur).MotDePasse.FValeurChiffree.isEmpty());
  }
  // With one: the supervisor of a new base gets it, the guest does not.
  QTemporaryDir autre;
  TypeMotDePasseChiffre secret;
  secret.SetValeurEnClair(QStringLiteral("Secret!"));
  CoteGestionUTI cote(autre.path(), secret);
  ASSERT_EQ(cote.gestion->Ouvrir(false), 4);
  TXiUtilisateur* u = cote.Base().Utilisateurs();
  EXPECT_EQ(u->Lire(u->NumeroSuperviseur).MotDePasse, secret);
  EXPECT_TRUE(u->Lire(u->NumeroInvite).MotDePasse.FValeurChiffree.isEmpty());
}

TEST_F(GestionBaseUtilisateursTest, CreationEtLiberationSontAnnonceesAvecLeCouple) {
  {
    CoteGestionUTI cote(Dossier.path());
    EXPECT_EQ(cote.Evenements, QStringList{QStringLiteral("creation 1")});
    cote.gestion->Liberer();
    EXPECT_EQ(cote.gestion->GetBaseXiUTI(), nullptr);
    EXPECT_EQ(cote.gestion->GetNetBaseUTI(), nullptr);
    EXPECT_EQ(cote.gestion->FluxFichier(), nullptr);
    cote.gestion->Liberer();  // nothing more without a couple
    EXPECT_EQ(cote.Evenements, (QStringList{QStringLiteral("creation 1"), QStringLiteral("liberation 1")}));
  }
  // No file name: nothing is opened.
  TGestionnaireInvocateursMultiples application;
  Ptr<TGestionBaseUtilisateurs> sansNom = Nouveau<TGestionBaseUtilisateurs>(
      Nouveau<TInstanciateurBaseUTIKSClient>(&application).get(), Dossier.path(), QString(), &application);
  sansNom->Creer();
  EXPECT_EQ(sansNom->Ouvrir(true), 0);
  EXPECT_FALSE(QFile::exists(Chemin));
}

TEST_F(GestionBaseUtilisateursTest, UnFichierIlisibleEstSignaleUneFoisEtRemplace) {
  const QByteArray illisible("ceci n'est pas une base utilisateurs");
  EcrireOctetsUTI(Chemin, illisible);
  CoteGestionUTI cote(Dossier.path());
  EXPECT_EQ(cote.gestion->Ouvrir(true), 2);
  ASSERT_EQ(Messages->Erreurs().size(), 1);
  EXPECT_TRUE(Messages->Erreurs()[0].startsWith(QStringLiteral("Lecture de la base utilisateurs U.profils impossible (")))
      << Messages->Erreurs()[0].toStdString();
  // Refused by the reading, with the format's message, and kept beside where the message says.
  EXPECT_TRUE(Messages->Erreurs()[0].contains(QStringLiteral("Format de fichier inconnu")))
      << Messages->Erreurs()[0].toStdString();
  const QStringList deCote = QDir(Dossier.path()).entryList({QStringLiteral("U.profils.illisible-*")}, QDir::Files);
  ASSERT_EQ(deCote.size(), 1);
  EXPECT_EQ(LireOctetsUTI(Dossier.filePath(deCote[0])), illisible);
  EXPECT_TRUE(Messages->Erreurs()[0].contains(deCote[0])) << Messages->Erreurs()[0].toStdString();
  EXPECT_EQ(cote.Contenu(), ContenuInitialUTI);
  EXPECT_NE(cote.gestion->FluxFichier(), nullptr);
  // The new file reads.
  cote.gestion->Liberer();
  cote.gestion->Creer();
  EXPECT_EQ(cote.gestion->Ouvrir(true), 1);
  EXPECT_EQ(Messages->Erreurs().size(), 1);
}

// The owner of the users base keeps an unreadable file as it is: nothing
// replaces it, the opening is refused with the reading's message.
TEST_F(GestionBaseUtilisateursTest, SansRemplacementUnFichierIllisibleEstRefuseEtLaisseEnPlace) {
  const QByteArray illisible("ceci n'est pas une base utilisateurs");
  EcrireOctetsUTI(Chemin, illisible);
  CoteGestionUTI cote(Dossier.path());
  cote.gestion->SetRemplacerFichierIllisible(false);
  EXPECT_EQ(cote.gestion->Ouvrir(true), 3);
  ASSERT_EQ(Messages->Erreurs().size(), 1);
  EXPECT_TRUE(Messages->Erreurs()[0].contains(QStringLiteral("Format de fichier inconnu")))
      << Messages->Erreurs()[0].toStdString();
  EXPECT_EQ(LireOctetsUTI(Chemin), illisible);
  EXPECT_TRUE(QDir(Dossier.path()).entryList({QStringLiteral("U.profils.illisible-*")}, QDir::Files).isEmpty());
}

// A users file whose head does not read is refused by the reading with the
// format's own message (not a bare "invalid file"), then set aside and replaced.
TEST_F(GestionBaseUtilisateursTest, UneTeteIllisibleEstRefuseeParLeMessageDuFormat) {
  const struct {
    const char* Cas;
    QByteArray Octets;
    const char* Message;
  } cas[] = {
      {"version inconnue", QByteArray("\x55\x01\x01\x05", 4) + QByteArray(40, '\0'), "Erreur lecture Entete Signature inconnue"},
      {"version non raisonnable",
       QByteArray("\x55\x01\x01\x04", 4) + QByteArray(12, '\0') + QByteArray("\x03\0\0\0", 4) + QByteArray(60, '\0'),
       "Erreur lecture Entete version non raisonnable"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    EcrireOctetsUTI(Chemin, c.Octets);
    const qsizetype avant = Messages->Erreurs().size();
    {
      CoteGestionUTI cote(Dossier.path());
      EXPECT_EQ(cote.gestion->Ouvrir(true), 2);
    }
    ASSERT_EQ(Messages->Erreurs().size(), avant + 1);
    EXPECT_TRUE(Messages->Erreurs().back().contains(QString::fromUtf8(c.Message)))
        << Messages->Erreurs().back().toStdString();
    EXPECT_FALSE(Messages->Erreurs().back().contains(QStringLiteral("Fichier invalide")));
  }
}

TEST_F(GestionBaseUtilisateursTest, UnFichierTenuParUnAutreProcessusRepond3EtResteIntact) {
  {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), 4);
  }
  const QByteArray octets = LireOctetsUTI(Chemin);
  TFileStream tenu(Chemin, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfExclusif);
  CoteGestionUTI cote(Dossier.path());
  EXPECT_EQ(cote.gestion->Ouvrir(true), 3);
  EXPECT_EQ(Messages->Erreurs(), QStringList{QStringLiteral("Le fichier U.profils est en cours d'utilisation.")});
  EXPECT_EQ(LireOctetsUTI(Chemin), octets);
}

TEST_F(GestionBaseUtilisateursTest, UnVerrouRefuseDonneLeTexteQuiConvient) {
  Ptr<TGestionnaireResultatVerrouillageFichierUTI> gestion = Nouveau<TGestionnaireResultatVerrouillageFichierUTI>();
  TFichierNetBase* fichier = nullptr;
  Ptr<TNetFichierParametresUtilisateurs> objet = Nouveau<TNetFichierParametresUtilisateurs>(nullptr);
  fichier = objet.get();
  EXPECT_EQ(fichier->GetExtension(), ".profils");
  const auto message = [&](bool ASuivant) -> QString {
    try {
      gestion->ModeEchoue(nullptr, TypeModeOuvertureFichier::GOF_LectureEcriture, fichier, ASuivant, TypeModeOuvertureFichier::GOF_LectureSeule);
    } catch (const EExceptionVerrouillageFichier& e) {
      return e.Message();
    }
    return QStringLiteral("rien");
  };
  fichier->SetNomFichier(Chemin, false);
  EXPECT_EQ(message(false), QStringLiteral("Vous ne possédez pas les droits permettant d'écrire le fichier U.profils"));
  EcrireOctetsUTI(Chemin, "x");
  EXPECT_EQ(message(false), QStringLiteral("Le fichier U.profils est en cours d'utilisation."));
  // Another mode remains: nothing yet.
  EXPECT_EQ(message(true), QStringLiteral("rien"));
  QFile::setPermissions(Chemin, QFile::ReadOwner | QFile::ReadUser);
  EXPECT_EQ(message(false), QStringLiteral("Le fichier U.profils est en lecture seule."));
  QFile::setPermissions(Chemin, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(GestionBaseUtilisateursTest, RemplacerPrendLeFichierDonneOuLaisseLeSienIntact) {
  QTemporaryDir source;
  {
    CoteGestionUTI autre(source.path());
    ASSERT_EQ(autre.gestion->Ouvrir(true), 4);
    autre.AjouterDupont();
  }
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), 4);
  const QByteArray avant = LireOctetsUTI(Chemin);

  // A file that cannot be read: the reason raised, the users file as it was.
  const QString illisible = source.path() + QStringLiteral("/illisible.profils");
  EcrireOctetsUTI(illisible, "pas une base");
  try {
    cote.gestion->Remplacer(illisible);
    ADD_FAILURE() << "un fichier illisible devait être refusé";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Lecture de la base utilisateurs illisible.profils impossible (")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(LireOctetsUTI(Chemin), avant);
  EXPECT_EQ(cote.Contenu(), ContenuInitialUTI);

  // A users file: its content is now this one's, on disk too.
  EXPECT_TRUE(cote.gestion->Remplacer(source.path() + QStringLiteral("/U.profils")));
  EXPECT_TRUE(cote.Contenu().contains(QStringLiteral("A dupont:Modification:MonoServeur")));
  cote.gestion->Liberer();
  cote.gestion->Creer();
  EXPECT_EQ(cote.gestion->Ouvrir(true), 1);
  EXPECT_TRUE(cote.Contenu().contains(QStringLiteral("U dupont:Dupont:4")));
}

TEST_F(GestionBaseUtilisateursTest, LeFluxDeTransfertEstReluAvecOuSansLesTablesUtilisateurs) {
  QTemporaryDir source;
  CoteGestionUTI emetteur(source.path());
  ASSERT_EQ(emetteur.gestion->Ouvrir(true), 4);
  emetteur.AjouterDupont();
  TMemoryStream complet;
  emetteur.gestion->EcrireDansFlux(&complet, false);
  TMemoryStream partiel;
  emetteur.gestion->EcrireDansFlux(&partiel, true);
  const QByteArray octetsComplet(reinterpret_cast<const char*>(complet.Memory()), qsizetype(complet.Size()));
  const QByteArray octetsPartiel(reinterpret_cast<const char*>(partiel.Memory()), qsizetype(partiel.Size()));
  // The login travels enciphered, never in clear.
  const QByteArray blocDupont = test::TChiffreurValeursEssai::Bloc(QStringLiteral("dupont"));
  EXPECT_TRUE(octetsComplet.contains(blocDupont));
  EXPECT_FALSE(octetsComplet.contains("dupont"));
  EXPECT_FALSE(octetsPartiel.contains(blocDupont));
  EXPECT_FALSE(octetsPartiel.contains("Superviseur"));
  EXPECT_TRUE(octetsPartiel.contains("MonoServeur"));

  // The whole stream replaces a base's content (idents and references kept).
  CoteGestionUTI recepteur(Dossier.path());
  ASSERT_EQ(recepteur.gestion->Ouvrir(true), 4);
  recepteur.gestion->LireDepuisFlux(&complet, false);
  EXPECT_EQ(recepteur.Contenu(), emetteur.Contenu());
  TXiUtilisateur* u = recepteur.Base().Utilisateurs();
  EXPECT_EQ(u->IdentDepuisNumero(u->ChercherParLogin(QStringLiteral("dupont"))),
            emetteur.Base().Utilisateurs()->IdentDepuisNumero(emetteur.Base().Utilisateurs()->ChercherParLogin(QStringLiteral("DUPONT"))));
  EXPECT_EQ(u->Lire(u->NumeroSuperviseur).LoginUtilisateur.GetValeurEnClair(), "SPR");

  // Bytes that are no users base: refused, the content as it was.
  const QStringList avant = recepteur.Contenu();
  TMemoryStream mauvais(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_ANY_THROW(recepteur.gestion->LireDepuisFlux(&mauvais, false));
  EXPECT_EQ(recepteur.Contenu(), avant);
}

namespace gestionbaseutilisateurs_test {

// A user with every field set, on the online-service account given.
TypeUtilisateur UtilisateurEntierUTI(const QString& ALogin, uint32_t ASolamir) {
  TypeUtilisateur u{};
  u.GenreUtilisateur = GenreUtilisateurStandard;
  u.Civilite = QStringLiteral("Mme");
  u.Nom = QStringLiteral("Martin");
  u.Prenom = QStringLiteral("Élise");
  u.LoginUtilisateur.SetValeurEnClair(ALogin);
  u.MotDePasse.SetValeurEnClair(QStringLiteral("m0t"));
  u.MDPModifiable = true;
  u.AdminPotentiel = false;
  u.Email = QStringLiteral("e.martin@lycee.fr");
  u.NumTelephoneFixe = QStringLiteral("0102030405");
  u.NumTelephonePortable = QStringLiteral("0607080910");
  u.IdentifiantLDAP = QStringLiteral("uid=emartin");
  u.IdentifiantCAS = QStringLiteral("emartin");
  u.NumeroSolamir = ASolamir;
  return u;
}

uint32_t CompteSolamirUTI(TBaseXiUTI& ABase, const QString& AEmail) {
  TypeSolamir compte;
  ABase.Solamir()->InitialiserNouvelArticle(compte);
  compte.Email = AEmail;
  return ABase.Solamir()->CreerArticle(compte);
}

// The content, sorted (rows keep their idents, not always their ranks).
QStringList Trie(QStringList A) {
  A.sort();
  return A;
}

// Refuses every creation in its table (a row the table will not take).
class THookRefusCreationUTI : public THookXi {
  KS_CLASSE(THookRefusCreationUTI, THookXi)
 public:
  using THookXi::THookXi;
  bool AvantCreation(uint32_t, const void*) override { return false; }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
};

}  // namespace gestionbaseutilisateurs_test

// A new user is a standard one who may be made an administrator; every
// field is stored and read back, its online-service account by ident.
TEST_F(GestionBaseUtilisateursTest, UnUtilisateurEntierEstEnregistreEtReluAvecSonCompte) {
  using namespace gestionbaseutilisateurs_test;
  TypeUtilisateur attendu;
  {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), 4);
    TypeUtilisateur nouveau;
    cote.Base().Utilisateurs()->InitialiserNouvelArticle(nouveau);
    EXPECT_EQ(nouveau.GenreUtilisateur, GenreUtilisateurStandard);
    EXPECT_TRUE(nouveau.AdminPotentiel);
    EXPECT_TRUE(nouveau.Synchronise);
    CompteSolamirUTI(cote.Base(), QStringLiteral("premier@lycee.fr"));
    const uint32_t compte = CompteSolamirUTI(cote.Base(), QStringLiteral("e.martin@lycee.fr"));
    attendu = UtilisateurEntierUTI(QStringLiteral("emartin"), compte);
    cote.Base().Utilisateurs()->CreerArticle(attendu);
    ASSERT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  }
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), 1);
  TXiUtilisateur& utilisateurs = *cote.Base().Utilisateurs();
  const TypeUtilisateur lu = utilisateurs.Lire(utilisateurs.ChercherParLogin(QStringLiteral("emartin")));
  EXPECT_TRUE(lu.Synchronise);
  ASSERT_NE(lu.NumeroSolamir, 0u);
  EXPECT_EQ(cote.Base().Solamir()->Lire(lu.NumeroSolamir).Email, "e.martin@lycee.fr");
  auto champs = [](const TypeUtilisateur& u) {
    return QStringList{QString::number(u.Ident), QString::number(u.GenreUtilisateur), u.Civilite, u.Nom, u.Prenom,
                       u.LoginUtilisateur.EnChaineHexa(), u.MotDePasse.EnChaineHexa(),
                       QString::number(u.MDPModifiable), QString::number(u.AdminPotentiel), u.Email, u.NumTelephoneFixe,
                       u.NumTelephonePortable, u.IdentifiantLDAP, u.IdentifiantCAS};
  };
  EXPECT_EQ(champs(lu), champs(attendu));
  // The user's account is referenced by the user (kept while named).
  EXPECT_TRUE(cote.Base().Solamir()->ArticleEstReference(lu.NumeroSolamir));
}

// A whole users base received is merged: the rows of the same idents keep
// their numbers and take the received values, the received rows the copy
// lacks are added, the copy's rows the owner no longer has go; saved.
TEST_F(GestionBaseUtilisateursTest, LaFusionGardeLesNumerosAjouteEtRetireParIdent) {
  using namespace gestionbaseutilisateurs_test;
  QTemporaryDir source;
  CoteGestionUTI proprietaire(source.path());
  ASSERT_EQ(proprietaire.gestion->Ouvrir(true), 4);
  proprietaire.AjouterDupont();
  const uint32_t compte = CompteSolamirUTI(proprietaire.Base(), QStringLiteral("e.martin@lycee.fr"));
  TypeUtilisateur entier = UtilisateurEntierUTI(QStringLiteral("emartin"), compte);
  const uint32_t martin = proprietaire.Base().Utilisateurs()->CreerArticle(entier);
  auto envoyer = [&](TMemoryStream& AFlux) { proprietaire.gestion->EcrireDansFlux(&AFlux, false); };

  CoteGestionUTI copie(Dossier.path());
  ASSERT_EQ(copie.gestion->Ouvrir(true), 4);
  TMemoryStream premier;
  envoyer(premier);
  copie.gestion->FusionnerDepuisFlux(&premier);
  EXPECT_EQ(Trie(copie.Contenu()), Trie(proprietaire.Contenu()));
  TXiUtilisateur& utilisateurs = *copie.Base().Utilisateurs();
  const uint32_t dupont = utilisateurs.ChercherParLogin(QStringLiteral("dupont"));
  const TypeUtilisateur martinRecu = utilisateurs.Lire(utilisateurs.ChercherParLogin(QStringLiteral("emartin")));
  EXPECT_EQ(copie.Base().Solamir()->Lire(martinRecu.NumeroSolamir).Email, "e.martin@lycee.fr");
  EXPECT_EQ(utilisateurs.Lire(utilisateurs.NumeroSuperviseur).LoginUtilisateur.GetValeurEnClair(), "SPR");

  // The copy's own row, a modified, a deleted and a new row at the owner.
  TypeUtilisateur local{};
  local.LoginUtilisateur.SetValeurEnClair(QStringLiteral("local"));
  utilisateurs.CreerArticle(local);
  TypeUtilisateur u = proprietaire.Base().Utilisateurs()->Lire(proprietaire.Base().Utilisateurs()->ChercherParLogin(QStringLiteral("dupont")));
  u.Nom = QStringLiteral("Dupont-Moreau");
  proprietaire.Base().Utilisateurs()->ModifierArticle(proprietaire.Base().Utilisateurs()->ChercherParLogin(QStringLiteral("dupont")), u);
  ASSERT_TRUE(proprietaire.Base().Utilisateurs()->SupprimerArticle(martin));
  TypeUtilisateur durand{};
  durand.LoginUtilisateur.SetValeurEnClair(QStringLiteral("durand"));
  proprietaire.Base().Utilisateurs()->CreerArticle(durand);
  TMemoryStream second;
  envoyer(second);
  copie.gestion->FusionnerDepuisFlux(&second);
  EXPECT_EQ(Trie(copie.Contenu()), Trie(proprietaire.Contenu()));
  EXPECT_EQ(utilisateurs.ChercherParLogin(QStringLiteral("dupont")), dupont);
  EXPECT_EQ(utilisateurs.Lire(dupont).Nom, "Dupont-Moreau");
  EXPECT_EQ(utilisateurs.ChercherParLogin(QStringLiteral("local")), 0u);
  for (uint32_t n : utilisateurs.Numeros()) EXPECT_TRUE(utilisateurs.Lire(n).Synchronise);
  const QStringList fusionne = copie.Contenu();
  // Saved: another opening of the file finds the merged content.
  copie.gestion->Liberer();
  copie.gestion->Creer();
  ASSERT_EQ(copie.gestion->Ouvrir(true), 1);
  EXPECT_EQ(Trie(copie.Contenu()), Trie(fusionne));
}

// A received row the copy refuses undoes the whole merge: the copy's rows,
// values and marks stay as they were; bytes that are no users base change
// nothing either.
TEST_F(GestionBaseUtilisateursTest, UneFusionRefuseeLaisseLaCopieIntacte) {
  using namespace gestionbaseutilisateurs_test;
  QTemporaryDir source;
  CoteGestionUTI proprietaire(source.path());
  ASSERT_EQ(proprietaire.gestion->Ouvrir(true), 4);
  TypeUtilisateur renomme = proprietaire.Base().Utilisateurs()->Lire(proprietaire.Base().Utilisateurs()->NumeroInvite);
  renomme.Nom = QStringLiteral("Visiteur");
  proprietaire.Base().Utilisateurs()->ModifierArticle(proprietaire.Base().Utilisateurs()->NumeroInvite, renomme);
  // Two users: the first takes the ident of the copy's own user below (a
  // modification), the second is one the copy lacks (its creation is refused).
  proprietaire.AjouterDupont();
  TypeUtilisateur durand{};
  durand.LoginUtilisateur.SetValeurEnClair(QStringLiteral("durand"));
  proprietaire.Base().Utilisateurs()->CreerArticle(durand);
  TMemoryStream flux;
  proprietaire.gestion->EcrireDansFlux(&flux, false);

  CoteGestionUTI copie(Dossier.path());
  ASSERT_EQ(copie.gestion->Ouvrir(true), 4);
  TypeUtilisateur local;
  copie.Base().Utilisateurs()->InitialiserNouvelArticle(local);
  local.LoginUtilisateur.SetValeurEnClair(QStringLiteral("local"));
  copie.Base().Utilisateurs()->CreerArticle(local);
  const QStringList avant = copie.Contenu();
  const QByteArray fichier = LireOctetsUTI(Chemin);
  copie.Base().Utilisateurs()->NouveauHook<THookRefusCreationUTI>();
  EXPECT_ANY_THROW(copie.gestion->FusionnerDepuisFlux(&flux));
  EXPECT_EQ(copie.Contenu(), avant);
  for (TCustomXi* table : std::initializer_list<TCustomXi*>{copie.Base().Utilisateurs(), copie.Base().Groupes()})
    EXPECT_GT(table->NombreArticles(), 0);
  for (uint32_t n : copie.Base().Utilisateurs()->Numeros()) EXPECT_TRUE(copie.Base().Utilisateurs()->Lire(n).Synchronise);
  EXPECT_EQ(LireOctetsUTI(Chemin), fichier);

  TMemoryStream mauvais(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_ANY_THROW(copie.gestion->FusionnerDepuisFlux(&mauvais));
  EXPECT_EQ(copie.Contenu(), avant);
}

TEST_F(GestionBaseUtilisateursTest, EnregistrerSiNecessaireNEcritPasUneBaseEnLectureSeule) {
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), 4);
  cote.gestion->GetNetBaseUTI()->SetModeOuverture(TypeModeOuvertureFichier::GOF_LectureSeule);
  TypeUtilisateur u{};
  u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("martin"));
  cote.Base().Utilisateurs()->CreerArticle(u);
  const QByteArray avant = LireOctetsUTI(Chemin);
  EXPECT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  EXPECT_EQ(LireOctetsUTI(Chemin), avant);
}

TEST_F(GestionBaseUtilisateursTest, UnEnregistrementQuiEchoueDitPourquoiAuJournal) {
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                     static_cast<IJournauxEvenements*>(journaux.get()));
  struct TRetirerJournauxUTI {
    ~TRetirerJournauxUTI() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
  } retirer;
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTICreee);
  TypeUtilisateur u{};
  u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("martin"));
  cote.Base().Utilisateurs()->CreerArticle(u);
  // The folder is gone: the file cannot be written again beside itself.
  ASSERT_TRUE(QDir(Dossier.path()).removeRecursively());
  EXPECT_FALSE(cote.gestion->EnregistrerSiNecessaire());
  ASSERT_EQ(journaux->Evenements.size(), 1);
  EXPECT_TRUE(journaux->Evenements[0].startsWith(
      QStringLiteral("Base | Anomalie | Enregistrement de la base utilisateurs U.profils impossible (")))
      << journaux->Evenements[0].toStdString();
  EXPECT_TRUE(Messages->Appels.empty());
}

TEST_F(GestionBaseUtilisateursTest, LAccesPartageOuvreEnLectureEcritureSinonExclusivement) {
  const struct {
    bool Partage;
    TypeModeOuvertureFichier Mode;
  } cas[] = {{false, TypeModeOuvertureFichier::GOF_LectureEcritureExclusive},
             {true, TypeModeOuvertureFichier::GOF_LectureEcriture}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Partage);
    QFile::remove(Chemin);
    CoteGestionUTI cote(Dossier.path());
    cote.gestion->GetNetBaseUTI()->SetAccesPartage(c.Partage);
    ASSERT_EQ(cote.gestion->Ouvrir(true), 4);
    EXPECT_EQ(cote.gestion->GetNetBaseUTI()->ModeOuverture(), c.Mode);
    cote.gestion->Liberer();
    cote.gestion->Creer();
    cote.gestion->GetNetBaseUTI()->SetAccesPartage(c.Partage);
    ASSERT_EQ(cote.gestion->Ouvrir(true), 1);
    if (c.Partage) {
      EXPECT_EQ(cote.gestion->GetNetBaseUTI()->ModeOuverture(), c.Mode);
    }
  }
  EXPECT_TRUE(Messages->Appels.empty());
}

// An online-service account goes through the file's stream whole: e-mail,
// enciphered password as it is, identifier, state and details; a row read is
// synchronised.
TEST_F(GestionBaseUtilisateursTest, LesComptesSolamirPassentEntiers) {
  QTemporaryDir source;
  CoteGestionUTI emetteur(source.path());
  ASSERT_EQ(emetteur.gestion->Ouvrir(true), 4);
  TypeSolamir compte;
  emetteur.Base().Solamir()->InitialiserNouvelArticle(compte);
  EXPECT_TRUE(compte.Synchronise);
  compte.Email = QStringLiteral("a@b.fr");
  compte.MotDePasse.FValeurChiffree = QByteArray::fromHex("A1B2C3");
  compte.MotDePasse.FModeComparaison = 1;
  compte.Guid = QStringLiteral("G-1");
  compte.Etat = TypeEtatSolamir::ESO_EchecModification;
  compte.Details = QStringLiteral("refus");
  emetteur.Base().Solamir()->CreerArticle(compte);
  ASSERT_TRUE(emetteur.gestion->EnregistrerSiNecessaire());
  TMemoryStream flux;
  emetteur.gestion->EcrireDansFlux(&flux, false);

  CoteGestionUTI recepteur(Dossier.path());
  ASSERT_EQ(recepteur.gestion->Ouvrir(true), 4);
  recepteur.gestion->LireDepuisFlux(&flux, false);
  TXiSolamir* comptes = recepteur.Base().Solamir();
  ASSERT_EQ(comptes->NombreArticles(), 1);
  const TypeSolamir lu = comptes->Lire(*comptes->Numeros().begin());
  EXPECT_EQ(lu.Email, "a@b.fr");
  EXPECT_EQ(lu.MotDePasse, compte.MotDePasse);
  EXPECT_EQ(lu.Guid, "G-1");
  EXPECT_EQ(lu.Etat, TypeEtatSolamir::ESO_EchecModification);
  EXPECT_EQ(lu.Details, "refus");
  EXPECT_TRUE(lu.Synchronise);
}

// A profile whose kind is none of the four or whose stored rights are not a
// set: the reading reports it, the row is kept as stored (and written back
// so), and it grants nothing to the users assigned to it.
TEST_F(GestionBaseUtilisateursTest, UnProfilIllisibleEstSignaleGardeEtNeDonneRien) {
  const TByteDynArray courts(5, 0xFF);
  const TByteDynArray tous = EnsembleDroitsVersOctets(TousLesDroits());
  uint32_t identServeur = 0, identGenre = 0, identCourts = 0;
  auto verifierGroupes = [&](TBaseXiUTI& ABase) {
    TXiGroupeUtilisateurs& groupes = *ABase.Groupes();
    const TypeGroupeUtilisateurs& genre = groupes.Lire(groupes.NumeroDepuisIdent(identGenre));
    EXPECT_EQ(genre.Autorisations, 7);
    EXPECT_EQ(genre.Droits, tous);
    const TypeGroupeUtilisateurs& octets = groupes.Lire(groupes.NumeroDepuisIdent(identCourts));
    EXPECT_EQ(octets.Autorisations, GA_Admin);
    EXPECT_EQ(octets.Droits, courts);
  };
  {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), 4);
    TBaseXiUTI& base = cote.Base();
    const uint32_t serveur = base.ServeursDonnees()->NumeroMonoServeur;
    identServeur = base.ServeursDonnees()->IdentDepuisNumero(serveur);
    for (const auto& [login, genre, droits] : {std::tuple{"genre", uint8_t(7), tous}, std::tuple{"courts", uint8_t(GA_Admin), courts}}) {
      TypeGroupeUtilisateurs g{};
      g.Nom = QString::fromLatin1(login);
      g.Autorisations = genre;
      g.Droits = droits;
      const uint32_t groupe = base.Groupes()->CreerArticle(g);
      (genre == 7 ? identGenre : identCourts) = g.Ident;
      TypeUtilisateur u{};
      u.GenreUtilisateur = GenreUtilisateurStandard;
      u.LoginUtilisateur.SetValeurEnClair(QString::fromLatin1(login));
      TypeAffectationUtilisateur a{};
      a.NumeroUtilisateur = base.Utilisateurs()->CreerArticle(u);
      a.NumeroGroupeUtilisateurs = groupe;
      a.NumeroServeurDonnees = serveur;
      base.Affectations()->CreerArticle(a);
    }
    ASSERT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  }
  {
    // The reading's error names both rows.
    TGestionnaireInvocateursMultiples application;
    Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
    std::unique_ptr<TBaseXi> baseXi;
    Detenu<TNetBase> netBase;
    instanciateur->Instancier(0, baseXi, netBase);
    Ptr<IResultat> erreur;
    netBase->LireBaseDepuisFichiers(Chemin, {TypeModeOuvertureFichier::GOF_LectureSeule}, erreur, nullptr, nullptr, nullptr);
    ASSERT_TRUE(erreur);
    QStringList messages{erreur->GetMessage()};
    for (const auto& r : erreur->GetTousLesResultats()) messages << r->GetMessage();
    for (uint32_t ident : {identGenre, identCourts})
      EXPECT_EQ(messages.filter(QStringLiteral("Erreur conversion déserialisation TXiGroupeUtilisateurs - IDENT = %1").arg(ident)).size(), 1)
          << messages.join('|').toStdString();
    verifierGroupes(*static_cast<TBaseXiUTI*>(baseXi.get()));
    netBase.reset();
  }
  for (int passage = 0; passage < 2; ++passage) {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), 1) << Messages->Erreurs().join('|').toStdString();
    TBaseXiUTI& base = cote.Base();
    verifierGroupes(base);
    Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(cote.gestion.get(), identServeur);
    for (const char* login : {"genre", "courts"}) {
      const TypeDroitsUtilisateur droits = DroitsDeLUtilisateur(acces.get(), base.Utilisateurs()->ChercherParLogin(QString::fromLatin1(login)));
      EXPECT_TRUE(droits.Accordes.EstVide()) << login;
      EXPECT_EQ(droits.Genre, GA_Consult) << login;
    }
    // Saved again after another change, the rows are written as they were read.
    TypeServeurDonnees autre{};
    autre.NomSysteme = QStringLiteral("Autre%1").arg(passage);
    base.ServeursDonnees()->CreerArticle(autre);
    ASSERT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  }
}

// The planning's stored copies name their source by Ident: the program's
// access finds every user and group again from it, and answers 0 for 0, for
// an Ident no row carries and for a number no row has.
TEST_F(GestionBaseUtilisateursTest, LAccesNommeLesUtilisateursEtLesGroupesParIdent) {
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), 4) << Messages->Erreurs().join('|').toStdString();  // made anew
  TBaseXiUTI& base = cote.Base();
  TypeUtilisateur u{};
  u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("ajoute"));
  base.Utilisateurs()->CreerArticle(u);
  Ptr<IIdentsBaseUtilisateurs> idents =
      Supports<IIdentsBaseUtilisateurs>(static_cast<IBaseUtilisateurs*>(Nouveau<TAccesBaseUtilisateurs>(cote.gestion.get(), 0u).get()));
  ASSERT_TRUE(idents);
  uint32_t plusGrand = 0;
  for (const uint32_t n : base.Utilisateurs()->Numeros()) {
    const uint32_t ident = base.Utilisateurs()->Lire(n).Ident;
    plusGrand = std::max(plusGrand, ident);
    EXPECT_EQ(idents->IdentUtilisateur(n), ident);
    EXPECT_EQ(idents->NumeroUtilisateurDepuisIdent(ident), n);
  }
  for (const uint32_t n : base.Groupes()->Numeros()) {
    const uint32_t ident = base.Groupes()->Lire(n).Ident;
    plusGrand = std::max(plusGrand, ident);
    EXPECT_EQ(idents->IdentGroupeUtilisateurs(n), ident);
    EXPECT_EQ(idents->NumeroGroupeUtilisateursDepuisIdent(ident), n);
  }
  for (const uint32_t absent : {0u, plusGrand + 1}) {
    EXPECT_EQ(idents->NumeroUtilisateurDepuisIdent(absent), 0u) << absent;
    EXPECT_EQ(idents->NumeroGroupeUtilisateursDepuisIdent(absent), 0u) << absent;
    EXPECT_EQ(idents->IdentUtilisateur(absent == 0 ? 0 : 100000), 0u) << absent;
    EXPECT_EQ(idents->IdentGroupeUtilisateurs(absent == 0 ? 0 : 100000), 0u) << absent;
  }
}

TEST(BaseUtilisateurs, LesProduitsAcceptesSontLeProduitEtLesBitsDeLEnsemble) {
  TGestionnaireInvocateursMultiples application;
  std::unique_ptr<TBaseXiUTI> baseXi = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(0));
  Detenu<TNetBaseUTI> base = NouveauDetenu<TNetBaseUTI>(0, &application, nullptr, 0u, baseXi.get());
  base->DefinirProduitsAcceptes(4, uint16_t((1u << 2) | (1u << 15)));
  const struct {
    uint8_t Produit;
    bool Accepte;
  } cas[] = {{4, true}, {2, true}, {15, true}, {5, false}, {16, false}, {255, false}, {0, false}};
  for (const auto& c : cas) EXPECT_EQ(base->ProduitAccepte(c.Produit), c.Accepte) << int(c.Produit);
  base.reset();
}

}  // namespace ks

namespace ks {

// A group whole (connection and rights per kind of client, automatic
// disconnection, its account) written to the file and read back the same,
// and merged into a copy the same, its account with it.
TEST_F(GestionBaseUtilisateursTest, UnGroupeEntierEstReluEtFusionneAvecSonCompte) {
  using namespace gestionbaseutilisateurs_test;
  QTemporaryDir source;
  uint32_t identGroupe = 0;
  auto champs = [](TBaseXiUTI& ABase, const TypeGroupeUtilisateurs& g) {
    return QStringList{g.Nom, QString::number(g.Autorisations), QString::number(g.ConnexionAutorisee[0]),
                       QString::number(g.ConnexionAutorisee[1]), QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(g.Droits.data()), qsizetype(g.Droits.size())).toHex()),
                       QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(g.DroitsVieScolaire.data()), qsizetype(g.DroitsVieScolaire.size())).toHex()),
                       QString::number(g.DeconnexionAuto), QString::number(g.DelaiDeconnexion),
                       g.NumeroSolamir ? ABase.Solamir()->Lire(g.NumeroSolamir).Email : QStringLiteral("-")};
  };
  const QStringList attendu{"Vie scolaire", "3", "0", "1", "", QString(64, u'f'), "1", "600", "cpe@lycee.fr"};
  {
    CoteGestionUTI proprietaire(source.path());
    ASSERT_EQ(proprietaire.gestion->Ouvrir(true), 4);
    TypeGroupeUtilisateurs g{};
    proprietaire.Base().Groupes()->InitialiserNouvelArticle(g);
    // A new group: modification level, no automatic disconnection, two hours.
    EXPECT_EQ(g.Autorisations, 1);
    EXPECT_FALSE(g.DeconnexionAuto);
    EXPECT_EQ(g.DelaiDeconnexion, 7200u);
    g.Nom = QStringLiteral("Vie scolaire");
    g.Autorisations = 3;
    g.ConnexionAutorisee[1] = true;
    g.DroitsVieScolaire = TByteDynArray(32, 0xFF);
    g.DeconnexionAuto = true;
    g.DelaiDeconnexion = 600;
    g.NumeroSolamir = CompteSolamirUTI(proprietaire.Base(), QStringLiteral("cpe@lycee.fr"));
    proprietaire.Base().Groupes()->CreerArticle(g);
    identGroupe = g.Ident;
  }
  CoteGestionUTI proprietaire(source.path());
  ASSERT_EQ(proprietaire.gestion->Ouvrir(true), 1);
  TXiGroupeUtilisateurs& groupes = *proprietaire.Base().Groupes();
  EXPECT_EQ(champs(proprietaire.Base(), groupes.Lire(groupes.NumeroDepuisIdent(identGroupe))), attendu);
  // The built-in groups: the administration connects with both kinds, the others with the planning's own.
  const TypeGroupeUtilisateurs& admin = groupes.Lire(groupes.NumeroAdministration);
  EXPECT_TRUE(admin.ConnexionAutorisee[0] && admin.ConnexionAutorisee[1]);
  const TypeGroupeUtilisateurs& modification = groupes.Lire(groupes.ChercherParNom(QStringLiteral("Modification")));
  EXPECT_TRUE(modification.ConnexionAutorisee[0] && !modification.ConnexionAutorisee[1]);

  CoteGestionUTI copie(Dossier.path());
  ASSERT_EQ(copie.gestion->Ouvrir(true), 4);
  TMemoryStream flux;
  proprietaire.gestion->EcrireDansFlux(&flux, false);
  copie.gestion->FusionnerDepuisFlux(&flux);
  TXiGroupeUtilisateurs& recus = *copie.Base().Groupes();
  EXPECT_EQ(champs(copie.Base(), recus.Lire(recus.NumeroDepuisIdent(identGroupe))), attendu);
}


// An older users file (3.0.0.0) in which an assignment names a user the file
// lacks: its users replace the users file's, the orphan assignment left out
// and said in the journals (it once made the copy fail, which deleted the
// users file: every user saved before was lost).
TEST_F(GestionBaseUtilisateursTest, RemplacerParUnFichierAncienAuxAffectationsOrphelinesPrendSesUtilisateurs) {
  JournauxUTI journaux;
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTICreee);
  cote.AjouterDupont();
  QTemporaryDir source;
  const QString ancien = source.filePath(QStringLiteral("U.profils"));
  ASSERT_TRUE(QFile::copy(RepertoireExecutable() + QStringLiteral("testdata/utilisateurs/3.0.0.0-affectation-orpheline.profils"),
                          ancien));
  QFile::setPermissions(ancien, QFile::ReadOwner | QFile::WriteOwner);
  try {
    EXPECT_TRUE(cote.gestion->Remplacer(ancien));
  } catch (const Exception& e) {
    FAIL() << e.Message().toStdString();
  }
  const QStringList contenu = ContenuParClesUTI(cote.Base());
  for (const char* ligne : {"U jdupont:Dupont:4", "U parti:Parti:4", "A jdupont:Profs:Lycee", "A jdupont:Profs:College",
                            "U SPR:Superviseur:0"})
    EXPECT_TRUE(contenu.contains(QString::fromUtf8(ligne))) << ligne << " in " << contenu.join('|').toStdString();
  EXPECT_EQ(contenu.filter(QStringLiteral("A parti")), QStringList());
  EXPECT_EQ(contenu.filter(QStringLiteral("U dupont:")), QStringList()) << "the users file's own are replaced";
  EXPECT_EQ(ReferencesPerduesUTI(cote.Base()), QStringList());
  ASSERT_EQ(journaux.Journaux->Evenements.size(), 1) << journaux.Journaux->Evenements.join('|').toStdString();
  EXPECT_TRUE(journaux.Journaux->Evenements[0].startsWith(
      QStringLiteral("Base | Avertissement | Base utilisateurs U.profils lue avec des erreurs | ")));
  EXPECT_TRUE(journaux.Journaux->Evenements[0].contains(
      QStringLiteral("Erreur conversion déserialisation TXiAffectationUtilisateur")));
  // On the disk too.
  cote.gestion->Liberer();
  cote.gestion->Creer();
  ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTILue);
  EXPECT_EQ(ContenuParClesUTI(cote.Base()), contenu);
}

// A replacement whose copy meets a full disk: the users file is left byte
// for byte, no copy left beside it, the users base read from it again.
TEST_F(GestionBaseUtilisateursTest, UnRemplacementDontLaCopieEchoueLaisseLeFichierIntact) {
  QTemporaryDir source;
  EcrireFichierMartinUTI(source.path());
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurUTIDefaillant> instanciateur = Nouveau<TInstanciateurUTIDefaillant>(&application, 100, -1);
  {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTICreee);
    cote.AjouterDupont();
  }
  const QByteArray avant = LireOctetsUTI(Chemin);
  Ptr<TGestionBaseUtilisateurs> gestion =
      Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"), &application);
  gestion->Creer();
  ASSERT_EQ(gestion->Ouvrir(true), OuvertureUTILue);
  EXPECT_THROW(gestion->Remplacer(source.filePath(QStringLiteral("U.profils"))), Exception);
  EXPECT_EQ(LireOctetsUTI(Chemin), avant);
  EXPECT_EQ(QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("U.profils")});
  const QStringList contenu = ContenuParClesUTI(*gestion->GetBaseXiUTI());
  EXPECT_TRUE(contenu.contains(QStringLiteral("U dupont:Dupont:4"))) << contenu.join('|').toStdString();
  EXPECT_EQ(contenu.filter(QStringLiteral("martin")), QStringList());
  gestion->Liberer();
}

// A process killed while it replaces the users file, between the write of
// the copy (whole and flushed) and its rename: the users file is the one it
// was, whole; the users base reads it and saves again.
TEST_F(GestionBaseUtilisateursTest, UnRemplacementTueAvantLeRenommageLaisseLAncienFichierEntier) {
  QTemporaryDir source;
  EcrireFichierMartinUTI(source.path());
  {
    CoteGestionUTI cote(Dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTICreee);
    cote.AjouterDupont();
  }
  const QByteArray avant = LireOctetsUTI(Chemin);
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(tube[0]);
    // The child never returns into the test program.
    try {
      TGestionnaireInvocateursMultiples application;
      Ptr<TInstanciateurUTIDefaillant> instanciateur = Nouveau<TInstanciateurUTIDefaillant>(&application, -1, tube[1]);
      Ptr<TGestionBaseUtilisateurs> gestion =
          Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"), &application);
      gestion->Creer();
      if (gestion->Ouvrir(false) != OuvertureUTILue) ::_exit(2);
      gestion->Remplacer(source.filePath(QStringLiteral("U.profils")));
      ::_exit(4);
    } catch (...) {
      ::_exit(3);
    }
  }
  ::close(tube[1]);
  ASSERT_GT(enfant, 0);
  QByteArray rapport;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!rapport.endsWith("F\n") && std::chrono::steady_clock::now() < limite) {
    pollfd attente{tube[0], POLLIN, 0};
    if (::poll(&attente, 1, 100) <= 0) continue;
    char tampon[16];
    const ssize_t lu = ::read(tube[0], tampon, sizeof tampon);
    if (lu <= 0) break;
    rapport.append(tampon, lu);
  }
  ::kill(enfant, SIGKILL);
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  ::close(tube[0]);
  ASSERT_TRUE(rapport.endsWith("F\n")) << "the child ended before its copy was written: " << WEXITSTATUS(statut);
  ASSERT_TRUE(WIFSIGNALED(statut));
  EXPECT_EQ(LireOctetsUTI(Chemin), avant);
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTILue) << Messages->Erreurs().join('|').toStdString();
  const QStringList contenu = ContenuParClesUTI(cote.Base());
  EXPECT_TRUE(contenu.contains(QStringLiteral("A dupont:Modification:MonoServeur"))) << contenu.join('|').toStdString();
  EXPECT_EQ(contenu.filter(QStringLiteral("martin")), QStringList());
  // The copy's hidden file is the next save's to clear.
  TypeServeurDonnees s{};
  s.NomSysteme = QStringLiteral("Apres");
  cote.Base().ServeursDonnees()->CreerArticle(s);
  ASSERT_TRUE(cote.gestion->EnregistrerSiNecessaire());
  EXPECT_EQ(QDir(Dossier.path()).entryList({QStringLiteral(".U.profils.*")}, QDir::Files | QDir::Hidden), QStringList());
}

namespace gestionbaseutilisateurs_test {

// One change received from the owner: its table (S data server, H
// secondary server, G group, U user, A assignment), kind and ident, the
// idents it names (H: its data server; A: its data server, group and user)
// or, for a group, its level; whether the copy refuses it.
struct ChangementRecuUTI {
  char Table;
  TypeGenreModifBU Genre;
  uint32_t Ident;
  uint32_t R1 = 0, R2 = 0, R3 = 0;
  bool Refuse = false;
};

constexpr TypeGenreModifBU CreationBU = TypeGenreModifBU::GM_Creation;
constexpr TypeGenreModifBU ModificationBU = TypeGenreModifBU::GM_Modification;
constexpr TypeGenreModifBU SuppressionBU = TypeGenreModifBU::GM_Suppression;

// AChangement applied as the change orders apply it (the idents it names
// turned into this base's numbers, 0 for a row it lacks); false when refused.
bool AppliquerChangementUTI(TNetBaseUTI& ABase, const ChangementRecuUTI& AChangement) {
  TBaseXiUTI& b = *ABase.BaseXiUTI();
  const ChangementRecuUTI& c = AChangement;
  const auto numero = [](TXiClientServeur_* ATable, uint32_t AIdent) { return ATable->NumeroDepuisIdent(AIdent); };
  const QString n = QString::number(c.Ident);
  try {
    switch (c.Table) {
      case 'S': {
        TypeServeurDonnees s{};
        s.Ident = c.Ident;
        s.GUID = QStringLiteral("{S") + n + u'}';
        s.NomSysteme = QStringLiteral("S") + n;
        ABase.AppliquerChangementRecu(NomNetDonneeServeurDonnees, c.Genre, c.Ident, &s);
        break;
      }
      case 'H': {
        TypeServeurSecondaire h{};
        h.Ident = c.Ident;
        h.GUID = QStringLiteral("{H") + n + u'}';
        h.NomPublie = QStringLiteral("H") + n;
        h.NumeroServeurDonnees = numero(b.ServeursDonnees(), c.R1);
        ABase.AppliquerChangementRecu(NomNetDonneeServeurSecondaire, c.Genre, c.Ident, &h);
        break;
      }
      case 'G': {
        TypeGroupeUtilisateurs g{};
        g.Ident = c.Ident;
        g.Nom = QStringLiteral("G") + n;
        g.Autorisations = uint8_t(c.R1);
        ABase.AppliquerChangementRecu(NomNetDonneeGroupeUtilisateurs, c.Genre, c.Ident, &g);
        break;
      }
      case 'U': {
        TypeUtilisateur u{};
        u.Ident = c.Ident;
        u.GenreUtilisateur = GenreUtilisateurStandard;
        u.Nom = QStringLiteral("U") + n;
        u.LoginUtilisateur.SetValeurEnClair(QStringLiteral("u") + n);
        ABase.AppliquerChangementRecu(NomNetDonneeUtilisateur, c.Genre, c.Ident, &u);
        break;
      }
      default: {
        TypeAffectationUtilisateur a{};
        a.Ident = c.Ident;
        a.NumeroServeurDonnees = numero(b.ServeursDonnees(), c.R1);
        a.NumeroGroupeUtilisateurs = numero(b.Groupes(), c.R2);
        a.NumeroUtilisateur = numero(b.Utilisateurs(), c.R3);
        ABase.AppliquerChangementRecu(NomNetDonneeAffectationUtilisateur, c.Genre, c.Ident, &a);
        break;
      }
    }
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// The idents of the assignments and secondary servers the registries hear deleted.
struct EcouteSuppressionsUTI {
  EcouteSuppressionsUTI() {
    AbonnerChangementsAffectationsUtilisateurs(Methode<&EcouteSuppressionsUTI::SurAffectation>(this));
    AbonnerChangementsServeursSecondaires(Methode<&EcouteSuppressionsUTI::SurSecondaire>(this));
  }
  ~EcouteSuppressionsUTI() {
    DesabonnerChangementsAffectationsUtilisateurs(Methode<&EcouteSuppressionsUTI::SurAffectation>(this));
    DesabonnerChangementsServeursSecondaires(Methode<&EcouteSuppressionsUTI::SurSecondaire>(this));
  }
  void SurAffectation(TypeGenreModifBU AGenre, uint32_t AIdent, TXiAffectationUtilisateur*) {
    if (AGenre == SuppressionBU) Supprimees << QStringLiteral("A%1").arg(AIdent);
  }
  void SurSecondaire(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurSecondaire*) {
    if (AGenre == SuppressionBU) Supprimees << QStringLiteral("H%1").arg(AIdent);
  }
  QStringList Supprimees;
};

}  // namespace gestionbaseutilisateurs_test

// Sequences of changes received from the owner, as the change orders apply
// them: a deletion of a row other rows name takes a user's assignments and
// a data server's secondary servers and assignments with it, and is
// refused (said in the journals, nothing changed) for a group still
// assigned; a row naming a row the copy lacks is refused. Each sequence
// ends in a base whose every reference resolves, saved so and read back;
// a row created after a deletion is never taken for the row that went (a
// user once held administration through a group made in a freed number).
TEST_F(GestionBaseUtilisateursTest, LesChangementsRecusLaissentChaqueReferenceResolue) {
  using namespace gestionbaseutilisateurs_test;
  const struct {
    const char* Cas;
    std::vector<ChangementRecuUTI> Changements;
    QStringList Presentes, Absentes, Entrainees;
  } cas[] = {
      {"a group deleted while assigned, then an administration group",
       {{'S', CreationBU, 50}, {'U', CreationBU, 54}, {'G', CreationBU, 52, GA_Modif}, {'A', CreationBU, 53, 50, 52, 54},
        {'G', SuppressionBU, 52, 0, 0, 0, true}, {'G', CreationBU, 60, GA_Admin}},
       {"A u54:G52:S50", "G G52:1", "G G60:0"}, {}, {}},
      {"a group deleted before its assignment is pointed elsewhere",
       {{'S', CreationBU, 50}, {'U', CreationBU, 54}, {'G', CreationBU, 52, GA_Modif}, {'G', CreationBU, 60, GA_Consult},
        {'A', CreationBU, 53, 50, 52, 54}, {'G', SuppressionBU, 52, 0, 0, 0, true}, {'A', ModificationBU, 53, 50, 60, 54},
        {'G', SuppressionBU, 52}},
       {"A u54:G60:S50"}, {"G G52:1"}, {}},
      {"a user deleted with assignments on two data servers, then a user",
       {{'S', CreationBU, 50}, {'S', CreationBU, 51}, {'G', CreationBU, 52, GA_Admin}, {'U', CreationBU, 54},
        {'A', CreationBU, 53, 50, 52, 54}, {'A', CreationBU, 55, 51, 52, 54}, {'U', SuppressionBU, 54}, {'U', CreationBU, 56}},
       {"U u56:U56:4", "G G52:0"}, {"U u54:U54:4", "A u56:G52:S50", "A u56:G52:S51"}, {"A53", "A55"}},
      {"a data server deleted with secondary servers and assignments, then a data server",
       {{'S', CreationBU, 50}, {'H', CreationBU, 57, 50}, {'H', CreationBU, 58, 50}, {'G', CreationBU, 52, GA_Modif},
        {'U', CreationBU, 54}, {'A', CreationBU, 53, 50, 52, 54}, {'S', SuppressionBU, 50}, {'S', CreationBU, 59},
        {'H', CreationBU, 61, 59}},
       {"S S59", "H H61>S59", "U u54:U54:4"}, {"S S50", "H H57>S59", "H H58>S59", "A u54:G52:S59"}, {"H57", "H58", "A53"}},
      {"an assignment or a secondary server naming rows not received",
       {{'S', CreationBU, 50}, {'G', CreationBU, 52, GA_Modif}, {'A', CreationBU, 53, 50, 52, 99, true},
        {'U', CreationBU, 54}, {'A', CreationBU, 53, 50, 52, 54}, {'A', ModificationBU, 53, 98, 52, 54, true},
        {'H', CreationBU, 57, 97, 0, 0, true}},
       {"A u54:G52:S50"}, {"H H57>?"}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    QTemporaryDir dossier;
    JournauxUTI journaux;
    EcouteSuppressionsUTI ecoute;
    CoteGestionUTI cote(dossier.path());
    ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTICreee);
    int refus = 0;
    for (const ChangementRecuUTI& changement : c.Changements) {
      SCOPED_TRACE(testing::Message() << changement.Table << changement.Ident);
      const QStringList avant = ContenuParClesUTI(cote.Base());
      EXPECT_EQ(AppliquerChangementUTI(*cote.gestion->GetNetBaseUTI(), changement), !changement.Refuse);
      if (changement.Refuse) {
        ++refus;
        EXPECT_EQ(ContenuParClesUTI(cote.Base()), avant) << "a refused change changes nothing";
      }
      EXPECT_EQ(ReferencesPerduesUTI(cote.Base()), QStringList());
    }
    ASSERT_EQ(journaux.Journaux->Evenements.size(), refus) << journaux.Journaux->Evenements.join('|').toStdString();
    for (const QString& e : journaux.Journaux->Evenements)
      EXPECT_TRUE(e.startsWith(QStringLiteral("Base | Anomalie | "))) << e.toStdString();
    EXPECT_EQ(ecoute.Supprimees, c.Entrainees);
    const QStringList contenu = ContenuParClesUTI(cote.Base());
    for (const QString& ligne : c.Presentes) EXPECT_TRUE(contenu.contains(ligne)) << ligne.toStdString();
    for (const QString& ligne : c.Absentes) EXPECT_FALSE(contenu.contains(ligne)) << ligne.toStdString();
    // No user of the owner's administers a data server: none was given an
    // administration group (a row made in a freed number once gave one).
    TBaseXiUTI& base = cote.Base();
    for (uint32_t u : base.Utilisateurs()->Numeros())
      for (uint32_t s : base.ServeursDonnees()->Numeros()) {
        TypeProfilUtilisateur profil;
        ASSERT_TRUE(LireProfilUtilisateur(base, s, u, profil));
        if (base.Utilisateurs()->Lire(u).GenreUtilisateur == GenreUtilisateurStandard)
          EXPECT_FALSE(profil.AdministrateurServeur) << base.Utilisateurs()->Lire(u).Nom.toStdString();
      }
    // Saved as it is, read back the same.
    cote.gestion->Liberer();
    cote.gestion->Creer();
    ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTILue);
    EXPECT_EQ(ContenuParClesUTI(cote.Base()), contenu);
    EXPECT_EQ(ReferencesPerduesUTI(cote.Base()), QStringList());
  }
}

// A received deletion of the supervisor, of the "Administration" group or of
// "MonoServeur" (applied on a copy, protected or not): the numbers the tables
// keep of them are cleared with the row, so that a row created next in the
// freed number is not taken for it (as the supervisor, or as the group the
// supervisor holds).
TEST_F(GestionBaseUtilisateursTest, LesNumerosDesLignesInitialesSupprimeesNeDesignentPlusRien) {
  using namespace gestionbaseutilisateurs_test;
  CoteGestionUTI cote(Dossier.path());
  ASSERT_EQ(cote.gestion->Ouvrir(true), OuvertureUTICreee);
  TBaseXiUTI& base = cote.Base();
  TXiUtilisateur& utilisateurs = *base.Utilisateurs();
  utilisateurs.NumeroUtilisateurCourant = utilisateurs.NumeroSuperviseur;
  const uint32_t superviseur = utilisateurs.IdentDepuisNumero(utilisateurs.NumeroSuperviseur);
  const uint32_t administration = base.Groupes()->IdentDepuisNumero(base.Groupes()->NumeroAdministration);
  const uint32_t mono = base.ServeursDonnees()->IdentDepuisNumero(base.ServeursDonnees()->NumeroMonoServeur);
  for (const ChangementRecuUTI& c : {ChangementRecuUTI{'U', SuppressionBU, superviseur}, {'G', SuppressionBU, administration},
                                     {'S', SuppressionBU, mono}, {'U', CreationBU, 70}, {'G', CreationBU, 71, GA_Consult},
                                     {'S', CreationBU, 72}})
    ASSERT_TRUE(AppliquerChangementUTI(*cote.gestion->GetNetBaseUTI(), c)) << c.Table << c.Ident;
  EXPECT_EQ(utilisateurs.NumeroSuperviseur, 0u);
  EXPECT_EQ(utilisateurs.NumeroUtilisateurCourant, 0u);
  EXPECT_EQ(base.Groupes()->NumeroAdministration, 0u);
  EXPECT_EQ(base.ServeursDonnees()->NumeroMonoServeur, 0u);
  EXPECT_EQ(ReferencesPerduesUTI(base), QStringList());
  EXPECT_NE(utilisateurs.NumeroInvite, 0u);
}

}  // namespace ks
