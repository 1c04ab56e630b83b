/*
 * Exercises the special-folder resolver and the XML configuration stores built on it, against real
 * files in a temporary folder. The fixture points the process-wide data root and the registry
 * hives at that folder; a test then builds a resolver or a store and compares the returned paths,
 * the document's bytes and the files left on disk. Stores are followed from loading through
 * section edits to saving, including unreadable files, refused writes and two processes sharing
 * one lock. Some tests replace process-wide state such as the clock, TMPDIR or the fault reporter,
 * and put it back before they end.
 */
#include "core/application/DossiersSpeciaux.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "core/application/Anomalies.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Registre.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

using N = TypeNiveauDossierSpecial;

// Differs from its base in the product kind alone, which is enough to move the data folder: the
// tests below expect .../SERVEUR/ for it instead of .../SERVEUR/VERSION 13-0 (2015)/FR/.
class TInformationOutil : public TInformationApplicationProvisoire {
  KS_CLASSE(TInformationOutil, TInformationApplicationProvisoire)
 public:
  using TInformationApplicationProvisoire::TInformationApplicationProvisoire;
  TypeProduitQuarnSolvane GenreProduit() override { return TypeProduitQuarnSolvane::PQS_OUTIL; }
};

// A configuration source holding its own document, counting the saves it
// is told of.
class TSourceEssai : public TObjetInterfacable, public virtual ISourceConfiguration {
  KS_CLASSE(TSourceEssai, TObjetInterfacable)
  KS_INTERFACES(ISourceConfiguration)
 public:
  TSourceEssai() : TObjetInterfacable(true) {}
  // The source keeps ownership of the document. The answer is null until a test fills FDocument,
  // which stands for a source without defaults.
  TDocumentXml* DocumentSource() override { return FDocument.get(); }
  // Keeps the bytes as they are at the moment of the call, so later edits of the store's document
  // cannot change what the test compares with the file.
  void DocumentEnregistre(TDocumentXml& ADocument) override {
    ++FEnregistrements;
    FDernier = ADocument.EnOctets();
  }
  std::unique_ptr<TDocumentXml> FDocument;
  int FEnregistrements = 0;
  QByteArray FDernier;
};

// The faults told while it lives, as "title | detail".
class TAnomaliesEssai {
 public:
  // The reporter is installed before the list is set; a fault told in between finds a null list
  // and is dropped by Noter.
  TAnomaliesEssai() : FPrecedent(DefinirSignaleurAnomalie(&Noter)) { Courantes() = &Signalees; }
  ~TAnomaliesEssai() {
    // The former reporter goes back first, so no fault is sent here any more when the list pointer
    // is cleared.
    DefinirSignaleurAnomalie(FPrecedent);
    Courantes() = nullptr;
  }
  // A copy would restore the reporter and clear the shared pointer a second time, while the other
  // object may still be listening.
  TAnomaliesEssai(const TAnomaliesEssai&) = delete;
  TAnomaliesEssai& operator=(const TAnomaliesEssai&) = delete;
  QStringList Signalees;

 private:
  // Noter is static and receives no object, so it finds the list through this shared pointer. One
  // instance at a time: a second one would take over the faults and leave the pointer null when it
  // ends.
  static QStringList*& Courantes() {
    static QStringList* courantes = nullptr;
    return courantes;
  }
  static void Noter(const QString& ATitre, const QString& ADetail) {
    if (Courantes()) *Courantes() << ATitre + " | " + ADetail;
  }
  TSignaleurAnomalie FPrecedent;
};

// Gives the permission bits with setuid, setgid and sticky included, so 02770 is told apart from
// 0770. A failed stat gives -1, which equals no mode.
int Mode(const QString& AChemin) {
  struct stat etat {};
  return ::stat(QFile::encodeName(AChemin).constData(), &etat) == 0 ? int(etat.st_mode & 07777) : -1;
}

using test::EcrireFichier;
using test::LireFichier;

// Each test has its own data root and registry hives in a temporary folder.
class DossiersSpeciaux : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the test body be skipped, so nothing is written outside a valid
    // temporary folder.
    ASSERT_TRUE(FTemp.isValid());
    FRacine = FTemp.filePath("donnees");
    TRacineDonnees::Definir(FRacine);
    // The version serves two expectations: its first two numbers give the folder "VERSION 13-0
    // (2015)", and its three numbers give VERSION="13.0.2" in saved stores.
    FInformation = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                             TypeVersion{13, 0, 2});
  }
  // Runs after a failed assertion too, so the process-wide root does not leak into the next test.
  void TearDown() override { TRacineDonnees::Finaliser(); }
  // Builds a new resolver on each call, so a test can change the registry first and then ask.
  Ptr<TDossierSpecial> Dossiers(IContexteExecution* AContexte = nullptr) {
    return Nouveau<TDossierSpecial>(FInformation.get(), AContexte);
  }
  void Surcharger(const QString& AValeur, const QString& AChemin) {
    // The QSettings object is a temporary: its destruction at the end of the statement writes the
    // value to the hive file, before a resolver is built to read it.
    QSettings(FRuches.FichierMachine(), QSettings::IniFormat)
        .setValue("SOFTWARE/Quarn Solvane/SurchargeRepertoiresWindows/" + AValeur, AChemin);
  }
  QString Commun() const { return FRacine + "/Commun/QuarnSolvane/"; }
  // Stops before the country folder; tests add "FR/" where they expect it.
  QString Versionne() const { return Commun() + "KALOSTRENNIUM/SERVEUR/VERSION 13-0 (2015)/"; }

  // Must stay declared before FRuches, which takes its path while being constructed. Destruction
  // runs the other way, so the hives go before the folder is removed.
  QTemporaryDir FTemp;
  test::TRegistreTest FRuches{FTemp.path()};
  QString FRacine;
  Ptr<IInformationApplication> FInformation;
};

// Folders stack as company, product, application, then version or TOUTES VERSIONS; the country
// follows the level and the subfolder comes last. Root 1 at NDS_Produit with cDossierPays and
// "a/b" thus gives /Utilisateur, /QuarnSolvane, /KALOSTRENNIUM, /FR, /a/b/.
TEST_F(DossiersSpeciaux, LesNiveauxSEmpilentSousLaRacine) {
  struct Cas {
    uint8_t Racine;
    N Niveau;
    uint8_t Options;
    const char* SousDossier;
    const char* Attendu;  // after the data root
  };
  const Cas cas[] = {
      {0, N::NDS_Societe, 0, "", "/Commun/QuarnSolvane/"},
      {0, N::NDS_Produit, 0, "", "/Commun/QuarnSolvane/KALOSTRENNIUM/"},
      {1, N::NDS_Application, 0, "", "/Utilisateur/QuarnSolvane/KALOSTRENNIUM/SERVEUR/"},
      {1, N::NDS_ApplicationCommun, cDossierPays, "",
       "/Utilisateur/QuarnSolvane/KALOSTRENNIUM/SERVEUR/TOUTES VERSIONS/FR/"},
      {1, N::NDS_AppliVersionnee, 0, "/Traces/",
       "/Utilisateur/QuarnSolvane/KALOSTRENNIUM/SERVEUR/VERSION 13-0 (2015)/Traces/"},
      {1, N::NDS_Produit, cDossierPays, "a/b", "/Utilisateur/QuarnSolvane/KALOSTRENNIUM/FR/a/b/"},
  };
  auto dossiers = Dossiers();
  for (const Cas& c : cas) {
    // The answer ends with one slash and holds no doubled one, however the subfolder is written:
    // "/Traces/" and "a/b" both come out with a single closing slash.
    const QString dossier = dossiers->Dossier(c.Racine, c.Niveau, c.Options, c.SousDossier);
    EXPECT_EQ(dossier, FRacine + c.Attendu);
    // The rows on root 0 are checked for their path alone.
    if (c.Racine == 1) {
      EXPECT_FALSE(TPath::Exists(dossier)) << c.Attendu;  // not created without the flag
    }
  }
  // The name given takes the place of SERVEUR, the one drawn from the application information; the
  // other levels do not change.
  EXPECT_EQ(dossiers->DossierApplication("ADMIN", 1, N::NDS_AppliVersionnee, 0, ""),
            FRacine + "/Utilisateur/QuarnSolvane/KALOSTRENNIUM/ADMIN/VERSION 13-0 (2015)/");
  // A version of one number is padded; an unknown root is no root.
  auto info = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13});
  Ptr<TDossierSpecial> autre = Nouveau<TDossierSpecial>(info.get(), nullptr);
  EXPECT_EQ(autre->Dossier(0, N::NDS_AppliVersionnee, 0, ""), Versionne());
  // With an unknown root the level counts for nothing either: NDS_Produit adds no company or
  // product folder, and just "x/" follows the program's folder.
  EXPECT_EQ(dossiers->Dossier(7, N::NDS_Produit, 0, "x"), RepertoireExecutable() + "x/");
}

// 02770 is setgid plus full access for owner and group, so entries made below inherit the folder's
// group. The comparison is exact: a umask that trimmed the group's bits would make it fail.
TEST_F(DossiersSpeciaux, LaCreationFaitChaqueDossierManquantEn2770) {
  auto dossiers = Dossiers();
  const QString dossier = dossiers->Dossier(1, N::NDS_Application, cDossierCreer, "Sauvegardes");
  ASSERT_TRUE(TDirectory::Exists(dossier));
  // Covers the top folder, one in between and the deepest, since one call had to make the whole
  // chain.
  for (const QString& d : {FRacine + "/Utilisateur", FRacine + "/Utilisateur/QuarnSolvane", dossier})
    EXPECT_EQ(Mode(d), 02770) << d.toStdString();
}

TEST_F(DossiersSpeciaux, LaRacineTemporaireVientDeTmpdirSinonDeTmp) {
  // The value alone is not enough to restore the variable: qgetenv gives an empty array both for
  // an unset variable and for an empty one.
  const QByteArray ancien = qgetenv("TMPDIR");
  const bool avait = qEnvironmentVariableIsSet("TMPDIR");
  auto dossiers = Dossiers();
  // The resolver already exists at this point, so the test also shows that TMPDIR is read at each
  // request and not kept from construction. The folder named here is never made.
  qputenv("TMPDIR", FTemp.filePath("tmp").toUtf8());
  const QString avecTmpdir = dossiers->Dossier(2, N::NDS_Produit, 0, "");
  // An empty TMPDIR counts as an absent one and leads to /tmp.
  qputenv("TMPDIR", "");
  const QString sansTmpdir = dossiers->Dossier(2, N::NDS_Societe, cDossierPays, "");
  // Restored before the checks and with no fatal assertion in between, as one would leave the test
  // with TMPDIR changed.
  if (avait)
    qputenv("TMPDIR", ancien);
  else
    qunsetenv("TMPDIR");
  EXPECT_EQ(avecTmpdir, FTemp.filePath("tmp") + "/QuarnSolvane/KALOSTRENNIUM/");
  EXPECT_EQ(sansTmpdir, "/tmp/QuarnSolvane/FR/");
}

TEST_F(DossiersSpeciaux, LaSurchargeDuRegistreDeplaceChaqueRacineSeparement) {
  struct Cas {
    std::optional<QString> Commune;      // the value CSIDL_COMMON_APPDATA; nullopt: absent
    std::optional<QString> Utilisateur;  // the value CSIDL_APPDATA
    QString RacineCommune;
    QString RacineUtilisateur;
  };
  // Neither folder exists beforehand: an override is accepted for being an absolute path, not for
  // being there.
  const QString c = FTemp.filePath("c"), u = FTemp.filePath("u");
  const Cas cas[] = {
      {std::nullopt, std::nullopt, FRacine + "/Commun", FRacine + "/Utilisateur"},
      {std::nullopt, u + '/', FRacine + "/Commun", u},  // only the user's root moves
      {c, u, c, u},
      {QString("relatif"), QString(""), FRacine + "/Commun", FRacine + "/Utilisateur"},  // absolute paths only
  };
  for (const Cas& k : cas) {
    // Starts each row without a hive file; otherwise a value written for the former row would
    // still apply where this one wants it absent.
    QFile::remove(FRuches.FichierMachine());
    if (k.Commune) Surcharger("CSIDL_COMMON_APPDATA", *k.Commune);
    // An absent value and an empty one are distinct cases: nullopt writes nothing while "" writes
    // an empty value, and both must fall back to the data root.
    if (k.Utilisateur) Surcharger("CSIDL_APPDATA", *k.Utilisateur);
    auto dossiers = Dossiers();
    EXPECT_EQ(dossiers->RacineCommune(), k.RacineCommune);
    // The override u + '/' is expected back as u: the closing slash is dropped, so appended levels
    // do not double it.
    EXPECT_EQ(dossiers->RacineUtilisateur(), k.RacineUtilisateur);
    EXPECT_EQ(dossiers->Dossier(1, N::NDS_Societe, 0, ""), k.RacineUtilisateur + "/QuarnSolvane/");
    // The data folder follows the common root only. In the row where the user's root alone moves,
    // it stays under FRacine + "/Commun".
    EXPECT_EQ(dossiers->GetDossierDonneesApplication(),
              k.RacineCommune + "/QuarnSolvane/KALOSTRENNIUM/SERVEUR/VERSION 13-0 (2015)/FR/");
  }
}

TEST_F(DossiersSpeciaux, SansDossierDeDonneesConnuLeDossierDuProgrammeSertDeDepart) {
  // A null root undoes the one set by SetUp, so the common root becomes empty.
  TRacineDonnees::Definir(QString());
  EXPECT_EQ(TRacineDonnees::RacineCommune(), "");
  // PQS_OUTIL: the data folder is then the program's own folder, already there.
  auto info = Nouveau<TInformationOutil>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0});
  Ptr<TDossierSpecial> dossiers = Nouveau<TDossierSpecial>(info.get(), nullptr);
  EXPECT_EQ(dossiers->GetDossierDonneesApplication(), RepertoireExecutable());
  // Without a root the company, product, application and version levels disappear, but the country
  // and the subfolder are still appended: "FR/Sous/".
  EXPECT_EQ(dossiers->Dossier(0, N::NDS_AppliVersionnee, cDossierPays, "Sous"), RepertoireExecutable() + "FR/Sous/");
  EXPECT_EQ(dossiers->Dossier(1, N::NDS_Produit, 0, ""), RepertoireExecutable());
}

TEST_F(DossiersSpeciaux, LeDossierDeDonneesDeLApplicationSuitLeProduitEtLeContexte) {
  auto dossiers = Dossiers();
  EXPECT_EQ(dossiers->GetDossierDonneesApplication(), Versionne() + "FR/");
  // Asking for the data folder is enough to create it; nothing else in this test made it before.
  EXPECT_TRUE(TDirectory::Exists(Versionne() + "FR/"));

  auto outil = Nouveau<TInformationOutil>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0});
  Ptr<TDossierSpecial> dossiersOutil = Nouveau<TDossierSpecial>(outil.get(), nullptr);
  // For a tool the data folder stops at the application level, with neither version nor country.
  EXPECT_EQ(dossiersOutil->GetDossierDonneesApplication(), Commun() + "KALOSTRENNIUM/SERVEUR/");

  Ptr<IContexteExecution> contexte = Nouveau<TContexteExecution>(TypeGenreContexteExecution::GCE_Planning, "Lycée");
  // A context adds its kind's folder and its own name after the country: "Plannings/" then
  // "Lycée/".
  EXPECT_EQ(Dossiers(contexte.get())->GetDossierDonneesApplication(), Versionne() + "FR/Plannings/Lycée/");

  // Changing it creates the new folder; a folder that cannot be made answers false.
  EXPECT_TRUE(dossiers->SetDossierDonneesApplication(FTemp.filePath("autre/donnees")));
  EXPECT_TRUE(TDirectory::Exists(FTemp.filePath("autre/donnees")));
  // An ordinary file stands where a parent folder would be needed, so the creation fails whatever
  // rights the tests run with.
  EcrireFichier(FTemp.filePath("fichier"), "x");
  EXPECT_FALSE(dossiers->SetDossierDonneesApplication(FTemp.filePath("fichier/donnees")));
  // The refused path is kept all the same: the getter returns it after the false answer, so a
  // caller has to look at the result of the setter.
  EXPECT_EQ(dossiers->GetDossierDonneesApplication(), FTemp.filePath("fichier/donnees"));
}

TEST_F(DossiersSpeciaux, LesDossiersDeContexteSontRangesParGenre) {
  using G = TypeGenreContexteExecution;
  struct Cas {
    G Genre;
    const char* Nom;
    QString Attendu;
    // True for GCE_Aucun alone, which ignores the name and gives the version's folder. The folders
    // of named contexts are computed without being made.
    bool Cree;
  };
  const Cas cas[] = {
      {G::GCE_Serveur, "Principal", Versionne() + "FR/Serveurs/Principal/", false},
      {G::GCE_Planning, "Plan 2015", Versionne() + "FR/Plannings/Plan 2015/", false},
      {G::GCE_Installation, "Poste 3", Versionne() + "FR/Installations/Poste 3/", false},
      {G::GCE_Aucun, "ignoré", Versionne(), true},
      // A name stays one folder below its kind's.
      {G::GCE_Planning, "../../x", Versionne() + "FR/Plannings/.._.._x/", false},
      {G::GCE_Planning, "..", Versionne() + "FR/Plannings/__/", false},
  };
  auto dossiers = Dossiers();
  for (const Cas& c : cas) {
    Ptr<IContexteExecution> contexte = Nouveau<TContexteExecution>(c.Genre, c.Nom);
    // Slashes in a name turn into underscores, so "../../x" becomes ".._.._x". A name that is just
    // ".." has its dots replaced as well and becomes "__", since it would otherwise climb out of
    // the kind's folder.
    const QString dossier = dossiers->DossierContexte(contexte.get());
    EXPECT_EQ(dossier, c.Attendu);
    EXPECT_EQ(TDirectory::Exists(dossier), c.Cree) << c.Nom;
  }
  EXPECT_TRUE(TDirectory::Exists(Versionne() + "FR/"));  // the version's folder with its country
}

// --- configuration stores ------------------------------------------------------

TEST_F(DossiersSpeciaux, LeCheminDUnMagasinVientDUnFichierDUnDossierOuDuProgramme) {
  const QFileInfo programme(QCoreApplication::applicationFilePath());
  const QString nom = programme.completeBaseName() + ".xcfg";  // the test program has no extension
  EXPECT_EQ(CheminPersistanceParametres("/srv/ks/reglages.cfg"), "/srv/ks/reglages.cfg");
  // The closing slash marks a folder, which gets the program's name with .xcfg; without it the
  // path is taken as the file itself. The rule works on the text, so the folder need not exist.
  EXPECT_EQ(CheminPersistanceParametres("/srv/ks/"), "/srv/ks/" + nom);
  EXPECT_EQ(CheminPersistanceParametres(""), programme.path() + '/' + nom);
}

TEST_F(DossiersSpeciaux, LeVerrouDUnMagasinNeDependPasDeLaCasseDeSonChemin) {
  const QString dossier = FTemp.filePath("Magasins");
  // No file is written here: the lock's path follows from the store's path alone. "Config.XCFG"
  // and "config.xcfg" must share a lock, and "autre.xcfg" must have its own.
  Ptr<TPersistanceParametresApplicatif> a = Nouveau<TPersistanceParametresApplicatif>(dossier + "/Config.XCFG", nullptr);
  Ptr<TPersistanceParametresApplicatif> b = Nouveau<TPersistanceParametresApplicatif>(dossier + "/config.xcfg", nullptr);
  Ptr<TPersistanceParametresApplicatif> c = Nouveau<TPersistanceParametresApplicatif>(dossier + "/autre.xcfg", nullptr);
  EXPECT_EQ(a->CheminVerrou(), b->CheminVerrou());
  EXPECT_NE(a->CheminVerrou(), c->CheminVerrou());
  EXPECT_EQ(QFileInfo(a->CheminVerrou()).path(), dossier);
  // The anchors fix the whole name: a leading dot, which hides the file, then 32 upper-case
  // hexadecimal digits, so its length does not depend on the store's path.
  EXPECT_TRUE(QFileInfo(a->CheminVerrou()).fileName().contains(QRegularExpression("^\\.[0-9A-F]{32}\\.verrou$")));
}

TEST_F(DossiersSpeciaux, UnMagasinIllisibleOuEtrangerEstMisDeCoteEtSignale) {
  test::THorlogeTest horloge;
  // A fixed clock makes the set-aside name predictable: its time shows up below as
  // 20240315-083000.
  DefinirHorloge(&horloge);
  // Puts the clock back even when a fatal assertion leaves the test early. Declared after horloge,
  // it is destroyed first, so the global pointer never outlives the clock it points to.
  struct RetraitHorloge {
    ~RetraitHorloge() { DefinirHorloge(nullptr); }
  } retraitHorloge;
  TAnomaliesEssai anomalies;

  struct Cas {
    const char* Nom;
    const char* Contenu;  // nullptr: no file
    const char* Erreur;
    const char* Lu;  // the document read ("" for a new one)
  };
  // An absent file is a normal start, while an empty one is an error. The root's name is compared
  // without regard to case: <root> is accepted as it stands, <CONFIG> is refused.
  const Cas cas[] = {
      {"absent.xcfg", nullptr, "", ""},
      {"illisible.xcfg", "<ROOT><Section></ROOT>", "Erreur Lecture Fichier XML", ""},
      {"vide.xcfg", "", "Erreur Lecture Fichier XML", ""},
      {"sansracine.xcfg", "<?xml version=\"1.0\"?>\n", "Erreur Lecture Fichier XML", ""},
      {"racine.xcfg", "<CONFIG><Section/></CONFIG>", "root invalide", ""},
      {"casse.xcfg", "<root><Section/></root>", "", "<root><Section/></root>"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // The recorder outlives the rows, so its list is emptied to count the faults of this row
    // alone.
    anomalies.Signalees.clear();
    const QString chemin = FTemp.filePath(c.Nom);
    if (c.Contenu) EcrireFichier(chemin, c.Contenu);
    Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
    // Loading takes place during construction, so the error can be read at once.
    EXPECT_EQ(magasin->ErreurChargement(), c.Erreur);
    // A store opened by its path reports NDS_Societe, whether or not the file could be read.
    EXPECT_EQ(magasin->GetGenre(), N::NDS_Societe);
    if (*c.Lu) {
      EXPECT_TRUE(magasin->Document().EnOctets().contains(c.Lu));
      EXPECT_TRUE(anomalies.Signalees.isEmpty());
      continue;
    }
    // After a refusal the store works on a new empty document; nothing of the refused content
    // remains in it.
    EXPECT_EQ(magasin->Document().EnOctets(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT/>\n");
    // With no file there is nothing to set aside, and the journal has to stay silent.
    if (!c.Contenu || !*c.Erreur) {
      EXPECT_TRUE(anomalies.Signalees.isEmpty());
      continue;
    }
    // Never deleted: its bytes wait under a name of their own, and the
    // journal says where.
    const QString aCote = chemin + ".illisible-20240315-083000";
    EXPECT_EQ(magasin->FichierMisDeCote(), aCote);
    EXPECT_FALSE(TFile::Exists(chemin));
    EXPECT_EQ(LireFichier(aCote), QByteArray(c.Contenu));
    // Fatal because the next line reads the first entry.
    ASSERT_EQ(anomalies.Signalees.size(), 1);
    EXPECT_EQ(anomalies.Signalees[0], "Fichier de configuration illisible : " + chemin + " | " + c.Erreur +
                                          ". Le fichier a été mis de côté sous le nom " + aCote + ".");
    // The next unreadable file of the same second takes a number.
    EcrireFichier(chemin, "<x>");
    // The clock has not moved, so the first set-aside name is already taken. The second file goes
    // to the same name with "-2", and the first one must keep its bytes.
    magasin->Charger();
    EXPECT_EQ(magasin->FichierMisDeCote(), aCote + "-2");
    EXPECT_EQ(LireFichier(aCote), QByteArray(c.Contenu));
  }
}

TEST_F(DossiersSpeciaux, UnMagasinSauvegardeSeRelitAvecLaVersionDuProgramme) {
  // Registered so that the store finds the program's version when saving: 13.0.2 becomes
  // VERSION="13.0.2" on the root.
  TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, FInformation.get());
  // Removes the entry by destructor, since the fatal assertions below may return early and the
  // dictionary outlives the test.
  struct Retrait {
    ~Retrait() { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }
  } retrait;

  Ptr<TSourceEssai> source = Nouveau<TSourceEssai>();
  // Neither "neuf" nor "sous" exists: the save has to make both folders.
  const QString chemin = FTemp.filePath("neuf/sous/config.xcfg");
  Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, source.get());
  TNoeudXml reseau;
  // The node handed back belongs to the store's document, so the attribute set through it appears
  // in the saved file without another call.
  magasin->AjouterSection("Reseau", 3, reseau, false);
  reseau.SetAttribut("Port", "49300");
  ASSERT_TRUE(magasin->Sauvegarder());

  const QByteArray attendu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<ROOT VERSION=\"13.0.2\"><Reseau VERSION=\"3\" Port=\"49300\"/></ROOT>\n";
  EXPECT_EQ(LireFichier(chemin), attendu);
  EXPECT_EQ(source->FEnregistrements, 1);
  // The source is given the very bytes found on disk, the root's VERSION included.
  EXPECT_EQ(source->FDernier, attendu);
  // Created for the service's user and group only; no temporary file left.
  EXPECT_EQ(Mode(FTemp.filePath("neuf")), 02770);
  EXPECT_EQ(Mode(FTemp.filePath("neuf/sous")), 02770);
  EXPECT_EQ(Mode(chemin), 0660);
  EXPECT_EQ(Mode(magasin->CheminVerrou()), 0660);
  // The two files are the store and its lock. QDir::Hidden is needed to count the lock, whose name
  // starts with a dot; a third entry would be a leftover.
  EXPECT_EQ(QDir(FTemp.filePath("neuf/sous")).entryList(QDir::Files | QDir::Hidden).size(), 2);

  Ptr<TPersistanceParametresApplicatif> relu = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
  EXPECT_EQ(relu->ErreurChargement(), "");
  TNoeudXml section;
  // The outputs start at values other than the expected ones (0 against 3, true against false), so
  // a call that left them untouched would fail the checks.
  int32_t version = 0;
  bool defauts = true;
  ASSERT_TRUE(relu->GetSection("Reseau", section, version, defauts));
  EXPECT_EQ(section.Attribut("Port"), "49300");
  EXPECT_EQ(version, 3);
  EXPECT_FALSE(defauts);
  EXPECT_EQ(relu->Document().EnOctets(), attendu);
  TypeVersion fichier;
  relu->GetVersionFichier(fichier);
  EXPECT_EQ(fichier, (TypeVersion{13, 0, 2}));

  // Emptied and saved.
  relu->Reinitialiser();
  // Reinitialiser writes the file itself: no Sauvegarder is called. The sections go, but the root
  // keeps its version.
  EXPECT_EQ(LireFichier(chemin), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"13.0.2\"/>\n");
  EXPECT_FALSE(relu->GetSection("Reseau", section, version, defauts));
  // The node still held the section found earlier; a failed search must empty it.
  EXPECT_FALSE(section);
}

TEST_F(DossiersSpeciaux, LaVersionDuFichierSeLitNombreParNombre) {
  const QString chemin = FTemp.filePath("config.xcfg");
  const struct {
    const char* Racine;
    TypeVersion Version;
    const char* Erreur;  // nullptr: read
  } cas[] = {
      {"<ROOT/>", TypeVersion{}, nullptr},
      {"<ROOT VERSION=\"13\"/>", TypeVersion{13}, nullptr},
      {"<ROOT VERSION=\"12.1.0.4\"/>", TypeVersion{12, 1, 0, 4}, nullptr},
      {"<ROOT VERSION=\"1.x\"/>", TypeVersion{}, "'x' n'est pas une valeur entière correcte"},
      {"<ROOT VERSION=\"1..2\"/>", TypeVersion{}, "'' n'est pas une valeur entière correcte"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Racine);
    EcrireFichier(chemin, c.Racine);
    Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
    // Starts at 9, which no row expects, so a root without VERSION has to reset the output to an
    // empty version.
    TypeVersion version{9};
    if (!c.Erreur) {
      magasin->GetVersionFichier(version);
      EXPECT_EQ(version, c.Version);
      continue;
    }
    try {
      // The store was built outside the try block: a malformed version does not prevent loading,
      // and the error comes out when the version is asked for.
      magasin->GetVersionFichier(version);
      ADD_FAILURE() << "read";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Erreur);
    }
  }
}

TEST_F(DossiersSpeciaux, UneSectionVientDuMagasinSinonDesDefautsDeLaSource) {
  Ptr<TSourceEssai> source = Nouveau<TSourceEssai>();
  // Traces stands in both documents with different values, so the value read tells which one
  // answered. Mail exists in the defaults alone.
  source->FDocument =
      TDocumentXml::ChargerOctets("<ROOT><Mail Serveur=\"smtp\" VERSION=\"2\"/><Traces Actif=\"0\"/></ROOT>");
  const QString chemin = FTemp.filePath("config.xcfg");
  // The tabs and line breaks matter: the byte comparison at the end shows what becomes of them.
  EcrireFichier(chemin, "<ROOT>\n\t<Traces Actif=\"1\"/>\n\t<Liste><Poste Nom=\"a\"/><Poste Nom=\"b\"/></Liste>\n</ROOT>");
  Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, source.get());

  TNoeudXml section;
  int32_t version = 0;
  bool defauts = true;
  // The store's own first: without VERSION it reads 1.
  ASSERT_TRUE(magasin->GetSection("Traces", section, version, defauts));
  EXPECT_EQ(section.Attribut("Actif"), "1");
  EXPECT_EQ(version, 1);
  EXPECT_FALSE(defauts);
  // Any XPath under the root.
  ASSERT_TRUE(magasin->GetSection("Liste/Poste[@Nom='b']", section, version, defauts));
  EXPECT_EQ(section.Attribut("Nom"), "b");
  // Only in the defaults: said so, and the store is left as it is.
  ASSERT_TRUE(magasin->GetSection("Mail", section, version, defauts));
  EXPECT_EQ(section.Attribut("Serveur"), "smtp");
  EXPECT_EQ(version, 2);
  EXPECT_TRUE(defauts);
  // A section answered from the defaults is not copied into the store, so a later save would not
  // freeze the default value there.
  EXPECT_FALSE(magasin->GetRacine().PremierElementEnfant("Mail"));
  EXPECT_FALSE(magasin->GetSection("Absente", section, version, defauts));
  EXPECT_FALSE(section);
  // The former call left true here: a failed search resets the flag as well as the node.
  EXPECT_FALSE(defauts);

  // Added: version 0 leaves VERSION as it is, another version writes it,
  // the replace flag starts the section again at the end.
  TNoeudXml traces;
  // Without the replace flag an existing section is handed back as it is, Actif="1" included,
  // instead of being created again.
  magasin->AjouterSection("Traces", 0, traces, false);
  EXPECT_EQ(traces.Attribut("Actif"), "1");
  EXPECT_FALSE(traces.AAttribut("VERSION"));
  magasin->AjouterSection("Traces", 5, traces, false);
  EXPECT_EQ(traces.Attribut("VERSION"), "5");
  magasin->AjouterSection("Traces", 0, traces, false);
  EXPECT_EQ(traces.Attribut("VERSION"), "5");
  TNoeudXml neuve;
  magasin->AjouterSection("Neuve", 0, neuve, false);
  EXPECT_FALSE(neuve.AAttribut("VERSION"));
  TNoeudXml liste;
  magasin->AjouterSection("Liste", 4, liste, true);
  // Replacing Liste drops its two Poste children and puts the new element after Neuve. The white
  // space around the old one stays, so the tab that preceded it now stands alone on its line.
  EXPECT_EQ(magasin->Document().EnOctets(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n\t<Traces Actif=\"1\" VERSION=\"5\"/>\n\t\n"
            "<Neuve/><Liste VERSION=\"4\"/></ROOT>\n");
  EXPECT_EQ(source->FDocument->ElementDocument().PremierElementEnfant("Mail").Attribut("Serveur"), "smtp");
}

TEST_F(DossiersSpeciaux, UnMagasinQuiNePeutEtreEcritNePrevientPasLaSource) {
  Ptr<TSourceEssai> source = Nouveau<TSourceEssai>();
  // An ordinary file in the place of the store's folder makes both the folder and the file
  // impossible to create.
  EcrireFichier(FTemp.filePath("fichier"), "x");
  Ptr<TPersistanceParametresApplicatif> magasin =
      Nouveau<TPersistanceParametresApplicatif>(FTemp.filePath("fichier/config.xcfg"), source.get());
  EXPECT_FALSE(magasin->Sauvegarder());
  // The source is told of a save only once the write has succeeded.
  EXPECT_EQ(source->FEnregistrements, 0);
}

// A write the system refuses half way (the file-size limit of a child
// process): the store on disk stays the former one, whole.
TEST_F(DossiersSpeciaux, UneEcritureRefuseeLaisseLAncienMagasinEntier) {
  const QString chemin = FTemp.filePath("config.xcfg");
  Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
  TNoeudXml section;
  magasin->AjouterSection("Avant", 0, section, false);
  ASSERT_TRUE(magasin->Sauvegarder());
  const QByteArray avant = LireFichier(chemin);
  magasin->AjouterSection("Apres", 0, section, false);
  // 65536 characters are far above the 4096 bytes allowed to the child, so the write is bound to
  // fail on the way.
  section.SetTexte(QString(65536, u'x'));

  const pid_t enfant = ::fork();
  // The child has its own copy of the edited store, and the limit binds it alone. Exceeding a
  // file-size limit normally kills the process with SIGXFSZ; with the signal ignored, the write
  // returns an error that the store can handle.
  if (enfant == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    // The exit code tells the outcome: 0 saved, 1 refused, 2 an exception. The child ends with
    // _exit, so it never runs the fixture's destructors, which would remove the parent's temporary
    // folder.
    int code = 2;
    try {
      code = magasin->Sauvegarder() ? 0 : 1;
    } catch (const Exception&) {
    }
    ::_exit(code);
  }
  ASSERT_GT(enfant, 0);
  int statut = 0;
  ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  // False if a signal killed the child, in which case its exit code would mean nothing.
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 1) << "the save said it wrote";
  EXPECT_EQ(LireFichier(chemin), avant);
  // The child's temporary file is gone with its refusal.
  EXPECT_EQ(QDir(FTemp.path()).entryList({"*config*"}, QDir::Files | QDir::Hidden), QStringList{"config.xcfg"});
}

TEST_F(DossiersSpeciaux, LesMagasinsDesDossiersSpeciauxPrennentLeurNiveauEtLeurChemin) {
  auto dossiers = Dossiers();
  // With a subfolder given, the file has the fixed name config.xcfg, under the asked level and the
  // country. Building the store already makes that folder.
  Ptr<TPersistanceParametresApplicatif> produit =
      Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr, "Mail", N::NDS_Produit);
  EXPECT_EQ(produit->NomFichier(), Commun() + "KALOSTRENNIUM/FR/Mail/config.xcfg");
  EXPECT_EQ(produit->GetGenre(), N::NDS_Produit);
  EXPECT_TRUE(TDirectory::Exists(Commun() + "KALOSTRENNIUM/FR/Mail/"));

  // With the folders alone, the store takes the application's data folder and the program's name.
  // It reports NDS_Application although its path lies in the version's folder.
  Ptr<TPersistanceParametresApplicatif> application = Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr);
  EXPECT_EQ(application->NomFichier(),
            Versionne() + "FR/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".xcfg");
  EXPECT_EQ(application->GetGenre(), N::NDS_Application);
}

TEST_F(DossiersSpeciaux, LaListeDesMagasinsEnTientUnParNiveau) {
  Ptr<IListePersistanceParametresApplicatif> liste = Nouveau<TListePersistanceParametresApplicatif>();
  auto dossiers = Dossiers();
  Ptr<IPersistanceParametresApplicatif> trouve;
  EXPECT_FALSE(liste->Get(N::NDS_Application, trouve));
  EXPECT_FALSE(trouve);

  Ptr<IPersistanceParametresApplicatif> application = Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr);
  liste->Ajouter(application.get());
  EXPECT_TRUE(liste->Get(N::NDS_Application, trouve));
  EXPECT_EQ(trouve.get(), application.get());
  // The former call filled trouve: a level without a store must empty it, not leave the previous
  // answer.
  EXPECT_FALSE(liste->Get(N::NDS_Produit, trouve));
  EXPECT_FALSE(trouve);

  // Another object for the same level is refused: the level decides what a duplicate is, not the
  // identity of the store.
  Ptr<IPersistanceParametresApplicatif> double_ = Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr);
  EXPECT_THROW(liste->Ajouter(double_.get()), EListError);
}

TEST_F(DossiersSpeciaux, DeuxProcessusEcrivantUnMagasinPassentChacunLeurTour) {
  const QString chemin = FTemp.filePath("partage/config.xcfg");
  Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
  TNoeudXml section;
  magasin->AjouterSection("Parent", 0, section, false);
  // This first save makes the folder, which must exist before the lock file can be opened in it,
  // and gives the bytes to compare with later.
  ASSERT_TRUE(magasin->Sauvegarder());
  const QByteArray duParent = LireFichier(chemin);

  // The child saves once this process holds the store's lock, taken after
  // the fork as another process would: the child shares nothing of it.
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  // Added before the fork so that the child's copy of the document holds it. This process never
  // saves it, so <Enfant/> on disk can only come from the child.
  magasin->AjouterSection("Enfant", 0, section, false);
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(tube[1]);
    // The child closes its own write end first; otherwise read could not see the end of the pipe
    // if the parent gave up, and would wait for ever. In that case it gets no byte and leaves with
    // code 3.
    char signal;
    if (::read(tube[0], &signal, 1) != 1) ::_exit(3);
    int code = 2;
    try {
      code = magasin->Sauvegarder() ? 0 : 1;
    } catch (const Exception&) {
      // Told by the exit code; anything else aborts the child, which the parent sees too.
    }
    ::_exit(code);
  }
  ASSERT_GT(enfant, 0);
  ::close(tube[0]);
  // Held through a pointer so that it can be released at a chosen moment, before the end of the
  // scope.
  auto verrou = std::make_unique<TVerrouFichier>(magasin->CheminVerrou());
  ASSERT_TRUE(verrou->Tenu());
  // Lets the child start, now that the lock is held.
  ASSERT_EQ(::write(tube[1], "x", 1), 1);
  ::close(tube[1]);

  // The child's save waits for the lock: it has not written anything.
  int statut = 0;
  bool termine = false;
  // Bounded: a machine that does not list lock waiters must not hang the run.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waits until the system lists someone blocked on the lock, rather than sleeping for a guessed
  // time. The non-blocking waitpid notices a child that ended without waiting.
  while (!test::VerrouAttenduSur(magasin->CheminVerrou())) {
    if (::waitpid(enfant, &statut, WNOHANG) == enfant) {
      // The child has been reaped here, so it must not be waited for again further down.
      termine = true;
      break;
    }
    // The child is killed and reaped before the failure returns, so that no blocked process is
    // left behind.
    if (std::chrono::steady_clock::now() > limite) {
      ::kill(enfant, SIGKILL);
      ::waitpid(enfant, &statut, 0);
      FAIL() << "the child never showed up as waiting for the lock";
    }
    sched_yield();
  }
  EXPECT_FALSE(termine) << "the child saved without waiting for the lock";
  EXPECT_EQ(LireFichier(chemin), duParent);

  verrou.reset();  // gives the lock back: the child writes
  if (!termine) {
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
  }
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 0);
  // Once the lock is free, the waiting save goes through and replaces the parent's version of the
  // file.
  EXPECT_TRUE(LireFichier(chemin).contains("<Enfant/>"));
}

}  // namespace
}  // namespace ks
