// The system service of a planning: its names and unit (read by the
// system's own verifier where it is installed), the control of the
// manager's services over a recording stand-in of systemctl, and the refusal
// to serve from a plain process.
#include "programme/ServiceSysteme.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/application/HoteServiceSysteme.h"
#include "core/application/InformationApplication.h"
#include "core/application/LigneDeCommande.h"
#include "core/objects/Exception.h"
#include "database/base/BaseXi.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "core/system/Fichiers.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/testing/MiseEnServiceEssai.h"

namespace ks {
namespace {

const TypeVersion cVersion{12, 0, 2, 7};
const QString cPlanning = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

TEST(ServiceSysteme, NomsDuServiceDUnPlanning) {
  // The CRC over the name's UTF-16 bytes, initial 0, no final inversion:
  // names that differ in case only have their own services.
  EXPECT_EQ(IdentifiantServiceNT(cVersion, cPlanning), QStringLiteral("SERVEURKS1206D4C300FService"));
  EXPECT_EQ(IdentifiantServiceNT(cVersion, QStringLiteral("Lycée Hugo")), QStringLiteral("SERVEURKS1207C7B5296Service"));
  EXPECT_EQ(IdentifiantServiceNT(cVersion, QStringLiteral("lycée hugo")), QStringLiteral("SERVEURKS1209FF160CBService"));
  EXPECT_EQ(IdentifiantServiceNT(TypeVersion{13, 1}, QString()), QStringLiteral("SERVEURKS1310Service"));

  // Without users base the planning's name; with one its row's system name;
  // a row that is not there refuses.
  TypeParametresServiceNT p = ParametresServiceNTServeurDonnees(cVersion, cPlanning, nullptr, QStringLiteral("/usr/bin/KsServeur"));
  EXPECT_EQ(p.Titre, QStringLiteral("Serveur KS120 ") + cPlanning);
  EXPECT_EQ(p.Description, QStringLiteral("Serveur Kalostrennium. Gestion de plannings annuels pour l'enseignement "
                                          "supérieur et la formation."));
  EXPECT_EQ(p.LigneDeCommande, QStringLiteral(" -Serveur \"") + cPlanning + u'"');
  EXPECT_EQ(p.Groupe, QStringLiteral("Kalostrennium"));
  EXPECT_TRUE(p.Dependances.isEmpty());
  EXPECT_EQ(ParametresServiceNTServeurDonnees(cVersion, QString(), nullptr, {}).Titre,
            QStringLiteral("Serveur KS120 en cours de dev"));
  std::unique_ptr<TBaseXiUTI> base = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(1));
  TypeServeurDonnees serveur{};
  serveur.GUID = cPlanning;
  serveur.NomSysteme = QStringLiteral("Lycée Hugo");
  base->ServeursDonnees()->CreerArticle(serveur);
  EXPECT_EQ(ParametresServiceNTServeurDonnees(cVersion, cPlanning, base.get(), {}).Titre,
            QStringLiteral("Serveur KS120 Lycée Hugo"));
  try {
    ParametresServiceNTServeurDonnees(cVersion, QStringLiteral("{autre}"), base.get(), {});
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TParametresServicesNTServeurDonnees : Serveur de données introuvable"));
  }
}

// The launcher's instanciator: every planning's parameters from the program's
// version and path and the users base of the moment (a row renamed since the
// last call is seen; a row gone refuses); without users base, the name.
TEST(ServiceSysteme, LInstanciateurDonneLesParametresDeChaquePlanning) {
  Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, cVersion);
  Ptr<essai::TGestionBaseUtilisateursMiseEnService> utilisateurs =
      Nouveau<essai::TGestionBaseUtilisateursMiseEnService>();
  TXiServeurDonnees& serveurs = *utilisateurs->Base->ServeursDonnees();
  TypeServeurDonnees serveur{};
  serveur.GUID = cPlanning;
  serveur.NomSysteme = QStringLiteral("Lycée Hugo");
  const uint32_t numero = serveurs.CreerArticle(serveur);
  serveur.GUID = QStringLiteral("{autre}");
  serveur.NomSysteme = QStringLiteral("Collège Sand");
  serveurs.CreerArticle(serveur);
  Ptr<IInstanciateurParametresServiceNT> instanciateur =
      Nouveau<TInstanciateurParametresServiceNTServeurKSModeLanceur>(information.get(), utilisateurs.get(),
                                                                     QStringLiteral("/opt/ks/KsServeur"));
  Ptr<IInstanciateurParametresServiceNT> sansBase =
      Nouveau<TInstanciateurParametresServiceNTServeurKSModeLanceur>(information.get(), nullptr);
  struct TCas {
    IInstanciateurParametresServiceNT* Instanciateur;
    QString Planning;
    QString Titre;
  };
  const TCas cas[] = {
      {instanciateur.get(), cPlanning, QStringLiteral("Serveur KS120 Lycée Hugo")},
      {instanciateur.get(), QStringLiteral("{autre}"), QStringLiteral("Serveur KS120 Collège Sand")},
      {instanciateur.get(), QString(), QStringLiteral("Serveur KS120 en cours de dev")},
      {sansBase.get(), cPlanning, QStringLiteral("Serveur KS120 ") + cPlanning},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Planning.toStdString());
    const TypeParametresServiceNT p = c.Instanciateur->ParametresServiceNT(c.Planning);
    EXPECT_EQ(p.Identifiant, IdentifiantServiceNT(cVersion, c.Planning));
    EXPECT_EQ(p.Titre, c.Titre);
    EXPECT_EQ(p.LigneDeCommande, QStringLiteral(" -Serveur \"") + c.Planning + u'"');
    EXPECT_EQ(p.Executable, c.Instanciateur == sansBase.get() ? CheminExecutable() : QStringLiteral("/opt/ks/KsServeur"));
  }
  TypeServeurDonnees renomme = serveurs.Lire(numero);
  renomme.NomSysteme = QStringLiteral("Lycée Victor Hugo");
  serveurs.ModifierArticle(numero, renomme);
  EXPECT_EQ(instanciateur->ParametresServiceNT(cPlanning).Titre, QStringLiteral("Serveur KS120 Lycée Victor Hugo"));
  EXPECT_THROW(instanciateur->ParametresServiceNT(QStringLiteral("{absent}")), Exception);
}

// The unit: the manager's notifications, the unprivileged account, the
// restarts; a planning name with quotes, blanks, "%" and "$" stays one word
// of the command line. Read back as the list reads it, and verified by the
// system's verifier where there is one.
TEST(ServiceSysteme, LUniteDuService) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString executable = dossier.filePath(QStringLiteral("Ks Serveur"));
  QFile exe(executable);
  ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
  exe.write("#!/bin/sh\n");
  exe.close();
  exe.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString planning = QStringLiteral("Lycée \"Hugo\" 100% $HOME\\x");
  const TypeParametresServiceNT p = ParametresServiceNTServeurDonnees(cVersion, planning, nullptr, executable);
  const QString texte = TexteUniteServiceNT(p, QStringLiteral("ksserveur"));
  EXPECT_TRUE(texte.contains(QStringLiteral("\nDescription=Quarn - Serveur KS120 Lycée \"Hugo\" 100%% $HOME\\x\n")));
  for (const char* ligne : {"\nType=notify\n", "\nUser=ksserveur\n", "\nGroup=ksserveur\n", "\nRestart=on-failure\n",
                            "\nRestartSec=60\n", "\nStartLimitIntervalSec=1800\n", "\nNoNewPrivileges=yes\n",
                            "\nWantedBy=multi-user.target\n"})
    EXPECT_TRUE(texte.contains(QString::fromUtf8(ligne))) << ligne;
  EXPECT_TRUE(texte.contains(QStringLiteral("\nExecStart=\"") + executable +
                             QStringLiteral("\" \"-Serveur\" \"Lycée \\\"Hugo\\\" 100%% $$HOME\\\\x\" -svc\n")));
  EXPECT_FALSE(texte.contains(QStringLiteral("User=root")));

  TypeInfosServiceNT infos;
  ASSERT_TRUE(LireUniteServiceNT(texte.toUtf8(), infos));
  EXPECT_EQ(infos.Titre, p.Titre);
  EXPECT_EQ(infos.Executable, executable + QStringLiteral(" -Serveur ") + planning + QStringLiteral(" -svc"));
  EXPECT_FALSE(LireUniteServiceNT("[Unit]\nDescription=Autre service\n", infos));
  EXPECT_FALSE(LireUniteServiceNT("[Service]\nExecStart=/bin/true\n", infos));

  const QString analyse = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
  if (analyse.isEmpty()) GTEST_SKIP() << "systemd-analyze absent";
  const QString unite = dossier.filePath(p.Identifiant + QStringLiteral(".service"));
  QFile f(unite);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The account of the package may not exist here: the verifier is given one that does.
  f.write(TexteUniteServiceNT(p, QStringLiteral("root")).toUtf8());
  f.close();
  QProcess verifier;
  verifier.start(analyse, {QStringLiteral("verify"), QStringLiteral("--man=no"), unite});
  ASSERT_TRUE(verifier.waitForFinished(60000));
  const QString sortie = QString::fromUtf8(verifier.readAllStandardOutput() + verifier.readAllStandardError());
  QStringList concernant;
  for (const QString& ligne : sortie.split(u'\n'))
    if (ligne.contains(p.Identifiant)) concernant << ligne;
  EXPECT_EQ(verifier.exitCode(), 0) << sortie.toStdString();
  EXPECT_TRUE(concernant.isEmpty()) << concernant.join(u'\n').toStdString();
}

// A stand-in of systemctl: each call's arguments appended to a file, "show"
// answered from a file per unit, a failure when the unit's name says so.
struct TSystemctlEssai {
  QTemporaryDir Dossier;
  QString Unites = Dossier.filePath(QStringLiteral("unites"));
  QString Journal = Dossier.filePath(QStringLiteral("appels"));
  TReglagesServicesSysteme Reglages;

  TSystemctlEssai() {
    QDir().mkpath(Unites);
    const QString script = Dossier.filePath(QStringLiteral("systemctl"));
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "echo \"$*\" >> '%1'\n"
                           "case \"$*\" in *Echec*) echo \"Failed to $1: Access denied\" >&2; exit 1;; esac\n"
                           "if [ \"$1\" = show ]; then for u; do :; done; cat \"%2/$u.etat\" 2>/dev/null; fi\n"
                           "exit 0\n")
                .arg(Journal, Dossier.path())
                .toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Reglages.Systemctl = script;
    Reglages.DossierUnites = Unites;
  }
  QStringList Appels() const {
    QFile f(Journal);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList appels = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QFile::remove(Journal);
    return appels;
  }
  void Etat(const QString& AIdent, const char* AEtat) {
    QFile f(Dossier.filePath(AIdent + QStringLiteral(".service.etat")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AEtat);
  }
  // A unit of the maker titled ATitre running AExe.
  void Unite(const QString& AIdent, const QString& ATitre, const QString& AExe) {
    TypeParametresServiceNT p;
    p.Identifiant = AIdent;
    p.Titre = ATitre;
    p.Executable = AExe;
    p.Parametres = {QStringLiteral("-Serveur"), ATitre};
    QFile f(QDir(Unites).filePath(AIdent + QStringLiteral(".service")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TexteUniteServiceNT(p, QStringLiteral("ksserveur")).toUtf8());
  }
};

TEST(ServiceSysteme, InstallationEtSuppressionParLeGestionnaire) {
  TSystemctlEssai essai;
  TServiceControlManager gestionnaire(essai.Reglages);
  const TypeParametresServiceNT p =
      ParametresServiceNTServeurDonnees(cVersion, cPlanning, nullptr, QStringLiteral("/usr/bin/KsServeur"));
  const QString unite = QDir(essai.Unites).filePath(p.Identifiant + QStringLiteral(".service"));
  EXPECT_FALSE(gestionnaire.ServiceNTEstInstalle(p.Identifiant));
  QString erreur;
  if (::geteuid() != 0) {
    // Installing and deleting are the super user's: refused with the reason, nothing run.
    EXPECT_FALSE(gestionnaire.InstallerServiceNT(p, erreur));
    EXPECT_EQ(erreur, QStringLiteral("Cette commande demande les droits du super-utilisateur (root) du système."));
    EXPECT_FALSE(QFile::exists(unite));
    EXPECT_TRUE(essai.Appels().isEmpty());
    GTEST_SKIP() << "the rest needs the super user";
  }
  ASSERT_TRUE(gestionnaire.InstallerServiceNT(p, erreur)) << erreur.toStdString();
  EXPECT_EQ(essai.Appels(), (QStringList{QStringLiteral("daemon-reload"), QStringLiteral("enable ") + p.Identifiant + ".service"}));
  QFile fichier(unite);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(fichier.readAll()), TexteUniteServiceNT(p, QStringLiteral("ksserveur")));
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(unite).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 07777, 0644u);
  EXPECT_TRUE(QDir(essai.Unites).entryList(QDir::Hidden | QDir::Files).size() == 1);  // no temporary left

  essai.Etat(p.Identifiant, "ActiveState=active\nSubState=running\nUnitFileState=enabled\n");
  TypeInfosServiceNT infos;
  ASSERT_TRUE(gestionnaire.GetInfosServiceNT(p.Identifiant, infos));
  EXPECT_EQ(infos.Etat, 4u);
  EXPECT_EQ(infos.ModeDemarrage, 2u);
  EXPECT_EQ(infos.Titre, p.Titre);
  EXPECT_EQ(TServiceControlManager::TexteEtat(infos.Etat), QStringLiteral("Démarré"));
  EXPECT_EQ(TServiceControlManager::TexteModeDemarrage(infos.ModeDemarrage), QStringLiteral("Automatique"));
  essai.Appels();

  // A failing manager answers false with its own text.
  TypeParametresServiceNT echec = p;
  echec.Identifiant = QStringLiteral("SERVEURKS120EchecService");
  EXPECT_FALSE(gestionnaire.InstallerServiceNT(echec, erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("Access denied"))) << erreur.toStdString();
  QFile::remove(QDir(essai.Unites).filePath(echec.Identifiant + QStringLiteral(".service")));
  essai.Appels();

  // Deleted: its report the text of the state it had.
  EXPECT_EQ(gestionnaire.DesinstallerServicesQuarn(QStringLiteral("KS120")),
            QStringLiteral("Le service Serveur KS120 ") + cPlanning + QStringLiteral(" est lancé ..."));
  EXPECT_FALSE(QFile::exists(unite));
  EXPECT_TRUE(essai.Appels().contains(QStringLiteral("disable ") + p.Identifiant + ".service"));
  EXPECT_FALSE(gestionnaire.ServiceNTEstInstalle(p.Identifiant));
}

// The maker's services: their description's prefix, the title and
// executable criteria, sorted by title; states and start modes as numbers.
TEST(ServiceSysteme, ListeDesServicesEtEtats) {
  TSystemctlEssai essai;
  essai.Unite(QStringLiteral("SERVEURKS120AService"), QStringLiteral("Serveur KS120 lycée B"), QStringLiteral("/usr/bin/KsServeur"));
  essai.Unite(QStringLiteral("SERVEURKS120BService"), QStringLiteral("Serveur KS120 Lycée A"), QStringLiteral("/usr/bin/KsServeur"));
  essai.Unite(QStringLiteral("SERVEURKS120CService"), QStringLiteral("Serveur KS120 Collège"), QStringLiteral("/opt/ks/KsServeur"));
  {
    QFile autre(QDir(essai.Unites).filePath(QStringLiteral("autre.service")));
    ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
    autre.write("[Unit]\nDescription=Autre chose\n[Service]\nExecStart=/usr/bin/KsServeur\n");
  }
  essai.Etat(QStringLiteral("SERVEURKS120AService"), "ActiveState=activating\nSubState=start\nUnitFileState=disabled\n");
  essai.Etat(QStringLiteral("SERVEURKS120BService"), "ActiveState=failed\nSubState=failed\nUnitFileState=masked\n");
  TServiceControlManager gestionnaire(essai.Reglages);
  const auto titres = [](const std::vector<TypeInfosServiceNT>& AListe) {
    QStringList t;
    for (const TypeInfosServiceNT& i : AListe) t << i.Titre;
    return t;
  };
  const std::vector<TypeInfosServiceNT> tous = gestionnaire.ListerServicesQuarn({}, {});
  EXPECT_EQ(titres(tous), (QStringList{QStringLiteral("Serveur KS120 Collège"), QStringLiteral("Serveur KS120 Lycée A"),
                                       QStringLiteral("Serveur KS120 lycée B")}));
  ASSERT_EQ(tous.size(), 3u);
  EXPECT_EQ(tous[1].Etat, 1u);
  EXPECT_EQ(tous[1].ModeDemarrage, 4u);
  EXPECT_EQ(tous[2].Etat, 2u);
  EXPECT_EQ(tous[2].ModeDemarrage, 3u);
  EXPECT_EQ(TServiceControlManager::TexteEtat(2), QStringLiteral("Démarrage en cours"));
  EXPECT_EQ(TServiceControlManager::TexteModeDemarrage(3), QStringLiteral("Manuel"));
  EXPECT_EQ(TServiceControlManager::TexteModeDemarrage(4), QStringLiteral("Désactivé"));
  EXPECT_EQ(TServiceControlManager::TexteEtat(0), QString());
  EXPECT_EQ(titres(gestionnaire.ListerServicesQuarn(QStringLiteral("Lycée"), {})),
            QStringList{QStringLiteral("Serveur KS120 Lycée A")});
  EXPECT_EQ(titres(gestionnaire.ListerServicesQuarn({}, QStringLiteral("/OPT/KS"))),
            QStringList{QStringLiteral("Serveur KS120 Collège")});
  EXPECT_FALSE(gestionnaire.IlExisteUnServiceQuarn(QStringLiteral("Absent"), {}));

  // A start reaching the running state; a stop that never progresses gives
  // up after its wait and answers the state reached; another state, false.
  essai.Appels();
  uint32_t etat = 4, code = 99;
  essai.Etat(QStringLiteral("SERVEURKS120CService"), "ActiveState=active\nSubState=running\nUnitFileState=enabled\n");
  EXPECT_TRUE(gestionnaire.ChangerEtatServiceNT(QStringLiteral("SERVEURKS120CService"), etat, code));
  EXPECT_EQ(etat, 4u);
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(essai.Appels().contains(QStringLiteral("start --no-block SERVEURKS120CService.service")));
  etat = 1;
  essai.Etat(QStringLiteral("SERVEURKS120CService"), "ActiveState=deactivating\nSubState=stop\nUnitFileState=enabled\n");
  EXPECT_FALSE(gestionnaire.ChangerEtatServiceNT(QStringLiteral("SERVEURKS120CService"), etat, code, 500));
  EXPECT_EQ(etat, 3u);
  etat = 7;
  EXPECT_FALSE(gestionnaire.ChangerEtatServiceNT(QStringLiteral("SERVEURKS120CService"), etat, code));
}

// A plain process refuses to serve while its planning's service is
// installed; started by the manager (-svc) it serves.
TEST(ServiceSysteme, RefusDUnProcessusOrdinaire) {
  DeclarerErreursMiseEnService();
  bool installe = true;
  TControleurServiceNTServeurTCP controleur(nullptr, [&] { return installe; });
  for (const bool service : {false, true}) {
    QStringList parametres{QStringLiteral("KsServeur"), QStringLiteral("-Serveur"), cPlanning};
    if (service) parametres << QStringLiteral("/SVC");
    TLigneDeCommande::DefinirParametres(&parametres);
    TSingletonServiceNTQuarn::Reinitialiser();
    TypeContexteActivation contexte;
    if (service) {
      EXPECT_NO_THROW(controleur.ControlerActivation(contexte));
    } else {
      try {
        controleur.ControlerActivation(contexte);
        ADD_FAILURE();
      } catch (const EErreurMiseEnServiceServiceNTPresent& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Un service NT est déclaré pour ce Serveur. Démarrer le Service NT !"));
        EXPECT_FALSE(e.Recuperable());
      }
      installe = false;
      EXPECT_NO_THROW(controleur.ControlerActivation(contexte));
      installe = true;
    }
  }
  TLigneDeCommande::DefinirParametres(nullptr);
  TSingletonServiceNTQuarn::Reinitialiser();
}

}  // namespace
}  // namespace ks
