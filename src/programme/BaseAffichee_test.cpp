// The displayed base's file operations as the data server runs them: its own
// base instanciator and lock handling, its displayed-base manager and user
// interface (the event journals), real base files in a temporary folder.
// Reads by extension and version, the new-format name asked, imposed or
// refused, a backup recovery, the set-aside copies of a save, the rescue
// save-as and rescue copy of a refused save, closing, copies, creation, the
// recent bases fed, the path a chooser opens with.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/application/Progression.h"
#include "core/system/FluxFichier.h"
#include "core/testing/ApplicationTest.h"
#include "core/text/RoutinesTexte.h"
#include "core/application/UtilitairesProcessus.h"
#include "database/base/BaseXi.h"
#include "database/donnees/NetDonnee.h"
#include "database/formats/NetFormatter.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "database/testing/JournauxEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/base/NetFormattersKS.h"
#include "model/base/ParametrageCreationBase.h"
#include "model/serveur/DernieresBasesOuvertes.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "model/stockage/NetFichierParametresKS.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/testing/FichierBaseEssai.h"

namespace ks {
namespace base_affichee_test {

using O = TypeOptionLireBase;

// The program's version; the files of an earlier version are of 12.0.2.7
// (first two numbers differing) and 13.0.0.1 (the third only).
const TypeVersion cVersionProgrammeBA{13, 0, 1, 0};

// A base file whose whole save is refused in one folder, as a folder that
// takes no new file refuses it (whoever the program runs as).
class TFichierRefusableBA : public TNetFichierParametresKS {
  KS_CLASSE(TFichierRefusableBA, TNetFichierParametresKS)
 public:
  using TNetFichierParametresKS::TNetFichierParametresKS;
  static QString& DossierRefuse() {
    static QString dossier;
    return dossier;
  }

 protected:
  std::unique_ptr<TFileStream> CreerFichierRemplacement(const QString& ANom, TypeModeOuvertureFichier AMode) override {
    if (!DossierRefuse().isEmpty() && QFileInfo(ANom).absolutePath() == DossierRefuse())
      throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1 (Permission non accordée)").arg(ANom), EACCES);
    return TNetFichierParametresKS::CreerFichierRemplacement(ANom, AMode);
  }
};

class TInstanciateurBA : public TInstanciateurBaseServeur {
  KS_CLASSE(TInstanciateurBA, TInstanciateurBaseServeur)
 public:
  using TInstanciateurBaseServeur::TInstanciateurBaseServeur;
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierRefusableBA>(ANetBase);
  }
};

// The server's user interface, each file question recorded ("title |
// proposal"); Choix, when set, answers them instead.
class TIHMEssaiBA : public TIHMGestionFichierServeur {
  KS_CLASSE(TIHMEssaiBA, TIHMGestionFichierServeur)
 public:
  QStringList Questions;
  std::function<bool(QString&)> Choix;
  bool ChoisirFichierAEnregistrer(QString& ANomFichier, const QString& AExtension, const QString& ARepertoireInitial,
                                  const QString& ATitre, uint32_t AOptions) override {
    Questions << ATitre + QStringLiteral(" | ") + ANomFichier;
    if (Choix) return Choix(ANomFichier);
    return TIHMGestionFichierServeur::ChoisirFichierAEnregistrer(ANomFichier, AExtension, ARepertoireInitial, ATitre,
                                                                 AOptions);
  }
};

QByteArray ContenuBA(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EcrireBA(const QString& AChemin, const QByteArray& AOctets) {
  QDir().mkpath(QFileInfo(AChemin).path());
  QFile f(AChemin);
  return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
}

// The first three numbers of the version in the head of a base file, as text
// (empty when not recognised).
QString VersionFichierBA(const QString& AChemin) {
  Ptr<IListeNetFormatterClass> formats = Nouveau<TListeNetFormatterClassKS>();
  const TNetFormatterClass* classe = nullptr;
  uint8_t produit = 0;
  TypeVersion version;
  return formats->ExaminerFichier(AChemin, classe, produit, version) == 1
             ? TypeVersion(version, 3).EnChaine(QStringLiteral("."), 0)
             : QString();
}

// The file's inode number (0 when it does not exist).
uint64_t InodeBA(const QString& AChemin) {
  struct stat etat {};
  return ::stat(QFile::encodeName(AChemin).constData(), &etat) == 0 ? uint64_t(etat.st_ino) : 0;
}

QString TroisNumerosBA(const TypeVersion& AVersion) {
  return TypeVersion(AVersion, 3).EnChaine(QStringLiteral("."), 0);
}

// The program's objects a displayed base needs, over a temporary folder:
// the version 13.0.1.0, the data folder "donnees" (its "Restore"), journals,
// the list of open bases over the server's instanciator, the recent bases,
// the server's displayed-base manager with the recording user interface.
struct TStandBA {
  QTemporaryDir Dossier;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, cVersionProgrammeBA);
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<test::TDossierSpecialEnregistrementEssai> Dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(Dossier.filePath(QStringLiteral("donnees")));
  test::TExtensionEssai<IDossierSpecial> DossiersRecenses{Dossiers.get()};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> JournauxRecenses{Journaux.get()};
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBA> Instanciateur = Nouveau<TInstanciateurBA>(&Application);
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), nullptr);
  test::TExtensionEssai<IListeNetBases> ListeRecensee{Liste.get()};
  Ptr<TPersistanceParametresApplicatif> Store =
      Nouveau<TPersistanceParametresApplicatif>(Dossier.filePath(QStringLiteral("config.xcfg")), nullptr);
  Ptr<TGestionDernieresBasesOuvertes> Dernieres = Nouveau<TGestionDernieresBasesOuvertes>(Store.get(), 20);
  test::TExtensionEssai<IGestionDernieresBasesOuvertes> DernieresRecensees{Dernieres.get()};
  Ptr<TIHMEssaiBA> IHM = Nouveau<TIHMEssaiBA>();
  Ptr<TInstanciateurGestionNetBaseAfficheeServeur> Gestion = Nouveau<TInstanciateurGestionNetBaseAfficheeServeur>(
      IHM.get(), 0, Liste.get(), Dossiers.get(), Information.get());
  test::TExtensionEssai<IInstanciateurGestionNetBaseAffichee> GestionRecensee{Gestion.get()};

  ~TStandBA() {
    Liste->FermerToutes();
    TFichierRefusableBA::DossierRefuse().clear();
  }

  QString Chemin(const QString& ANom) const { return Dossier.filePath(QStringLiteral("plannings/") + ANom); }
  QString Plannings() const { return Dossier.filePath(QStringLiteral("plannings")); }
  TNetBase* Base() const { return Liste->GetNetBase(0); }

  // A new base of the program's version at AChemin, made by the server's own
  // base (an auxiliary rank), then closed.
  void CreerFichierCourant(const QString& AChemin) {
    QDir().mkpath(QFileInfo(AChemin).path());
    TNetBase* base = Liste->CreerNetBase(5, nullptr);
    ASSERT_NE(base, nullptr);
    base->CreerBase(AChemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    Liste->SupprimerNetBase(5);
  }
  // A base file of data version AVersion at AChemin (programme/testing/FichierBaseEssai.h).
  void CreerFichierAncien(const QString& AChemin, const TypeVersion& AVersion) {
    test::CreerFichierBaseVersionEssai(*Liste, AChemin, AVersion);
    EXPECT_EQ(VersionFichierBA(AChemin), TroisNumerosBA(AVersion));
  }

  bool Lire(const QString& AChemin, TypeOptionsLireBase AOptions = {}, const QString& AImpose = {}) {
    TBaseXi* baseXi = nullptr;
    QString traces;
    return LireBaseAffichee(AChemin, baseXi, traces, AImpose, AOptions) == 0 && baseXi == Liste->GetBaseXi(0);
  }
  QStringList Evenements(const QString& AFiltre) const { return Journaux->Evenements.filter(AFiltre); }
};

}  // namespace base_affichee_test

using namespace base_affichee_test;

// A file of the program's version and extension is read as it stands; one
// whose first two version numbers differ, or whose extension is not ".kal",
// is saved under its new-format name: the server's user interface takes the
// name proposed (the ".kal" beside it) only when no such file exists, so an
// older ".kal" is refused, unread and untouched.
TEST(BaseAffichee, LaLectureSelonLExtensionEtLaVersion) {
  const struct {
    const char* Nom;
    const char* Fichier;
    TypeVersion Version;
    bool Question;  // the new name asked
    bool Lue;
  } cas[] = {
      {"version et extension du programme", "Lycee.kal", cVersionProgrammeBA, false, true},
      {"troisième numéro différent", "Lycee.kal", {13, 0, 0, 1}, false, true},
      {"deux premiers numéros différents", "Lycee.kal", {12, 0, 2, 7}, true, false},
      {"autre extension", "Lycee.ksb", cVersionProgrammeBA, true, true},
      {"autre extension et version antérieure", "Lycee.ksb", {12, 0, 2, 7}, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandBA stand;
    const QString chemin = stand.Chemin(QString::fromLatin1(c.Fichier));
    const QString nouveau = stand.Chemin(QStringLiteral("Lycee.kal"));
    stand.CreerFichierAncien(chemin, c.Version);
    const QByteArray avant = ContenuBA(chemin);
    ASSERT_FALSE(avant.isEmpty());
    EXPECT_EQ(stand.Lire(chemin), c.Lue) << stand.Journaux->Evenements.join(u'\n').toStdString();
    EXPECT_EQ(stand.IHM->Questions,
              c.Question ? QStringList{QStringLiteral("Enregistrer la base au nouveau format sous | ") + nouveau}
                         : QStringList{});
    // The file read is never written by a read.
    EXPECT_EQ(ContenuBA(chemin), avant);
    if (!c.Lue) {
      EXPECT_FALSE(stand.Liste->ExisteNetBase(0));
      EXPECT_EQ(stand.Evenements(QStringLiteral("Anomalie")),
                QStringList{QStringLiteral(
                    "Base | Anomalie | Lecture de la base impossible | Lecture de ce fichier de données impossible !")});
      // Read before the name was refused, it counts among the recent bases.
      EXPECT_EQ(stand.Dernieres->GetBase(0), chemin);
      continue;
    }
    ASSERT_TRUE(stand.Liste->EstChargee(0));
    EXPECT_TRUE(stand.Evenements(QStringLiteral("Anomalie")).isEmpty())
        << stand.Journaux->Evenements.join(u'\n').toStdString();
    EXPECT_EQ(stand.Base()->NomFichier(), nouveau);
    // The recent bases follow the displayed base's file.
    EXPECT_EQ(stand.Dernieres->GetBase(0), nouveau);
    EXPECT_EQ(TroisNumerosBA(stand.Base()->VersionSauvegarde()),
              c.Question ? TroisNumerosBA(cVersionProgrammeBA) : TroisNumerosBA(c.Version));
    if (c.Question) {
      EXPECT_EQ(stand.Dernieres->GetBase(1), chemin);
      // Closed, the new file's head says the program's version.
      ASSERT_TRUE(FermerBaseAffichee(false));
      EXPECT_EQ(VersionFichierBA(nouveau), TroisNumerosBA(cVersionProgrammeBA));
    }
  }
}

// Asked for a new name while none is given: with the option the read raises
// the request instead of asking; an imposed name is used without a question
// (it must lie in the base's folders); an imposed file that exists is asked
// about unless forced, then set aside.
TEST(BaseAffichee, LeNouveauNomDemandeImposeOuRefuse) {
  TStandBA stand;
  const QString ancien = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichierAncien(ancien, {12, 0, 2, 7});
  try {
    stand.Lire(ancien, {O::OLB_ExceptionSurDemandeEnregistrerSous});
    ADD_FAILURE() << "aucune demande";
  } catch (const EExceptionGFADDemandeEnregistrerSous& e) {
    EXPECT_EQ(e.Titre(), QStringLiteral("Enregistrer la base au nouveau format sous"));
    EXPECT_TRUE(e.Message().isEmpty());
  }
  EXPECT_FALSE(stand.Liste->ExisteNetBase(0));
  EXPECT_TRUE(stand.IHM->Questions.isEmpty());

  // Outside the base's folders: refused, nothing written there.
  QTemporaryDir ailleurs;
  const QString dehors = ailleurs.filePath(QStringLiteral("Lycee2014.kal"));
  EXPECT_FALSE(stand.Lire(ancien, {O::OLB_ExceptionSurDemandeEnregistrerSous}, dehors));
  EXPECT_FALSE(QFile::exists(dehors));
  EXPECT_EQ(stand.Evenements(QStringLiteral("n'est ni dans le dossier")).size(), 1);

  const QString impose = stand.Chemin(QStringLiteral("Lycee2014.kal"));
  EXPECT_TRUE(stand.Lire(ancien, {O::OLB_ExceptionSurDemandeEnregistrerSous}, impose));
  EXPECT_TRUE(stand.IHM->Questions.isEmpty());
  EXPECT_EQ(stand.Base()->NomFichier(), impose);
  const QByteArray converti = ContenuBA(impose);
  ASSERT_TRUE(FermerBaseAffichee(false));
  EXPECT_EQ(VersionFichierBA(impose), TroisNumerosBA(cVersionProgrammeBA));

  // The imposed file exists: asked (and refused by the server), unless forced.
  EXPECT_FALSE(stand.Lire(ancien, {}, impose));
  EXPECT_EQ(stand.IHM->Questions, QStringList{QStringLiteral("Enregistrer la base au nouveau format sous | ") + impose});
  EXPECT_EQ(ContenuBA(impose), converti);
  EXPECT_TRUE(stand.Lire(ancien, {O::OLB_ForcerEnregistrerSousForce}, impose));
  EXPECT_EQ(stand.IHM->Questions.size(), 1);
  // The earlier file of that name set aside, whole, under its ".bak".
  EXPECT_EQ(ContenuBA(stand.Chemin(QStringLiteral("Lycee2014.bak"))), converti);
  EXPECT_EQ(VersionFichierBA(ancien), QStringLiteral("12.0.2"));
}

// A read that the lock handling turns into a backup recovery ends with the
// backup read instead, with the same options and imposed name.
TEST(BaseAffichee, UneRecuperationDeBackupLitLeBackupAvecLesMemesOptions) {
  TStandBA stand;
  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  const QString backup = stand.Chemin(QStringLiteral("Lycee00.kal"));
  stand.CreerFichierCourant(chemin);
  stand.CreerFichierCourant(backup);

  class TLectureBackupBA : public TObjetInterfacable, public virtual ILireBase {
    KS_CLASSE(TLectureBackupBA, TObjetInterfacable)
    KS_INTERFACES(ILireBase)
   public:
    TLectureBackupBA(ILireBase* AReelle, QString ABackup)
        : TObjetInterfacable(true), Reelle(AReelle), Backup(std::move(ABackup)) {}
    bool LireNetBase(TNetBase* ABase, const QString& ANomFichier, TypeOptionsLireBase AOptions,
                     const QString& AImpose, IProgression* AProgression) override {
      Appels << QStringLiteral("%1 %2 %3").arg(QFileInfo(ANomFichier).fileName()).arg(AOptions.Octets()[0]).arg(AImpose);
      if (Appels.size() == 1) throw EExceptionAbandonPourRecuperationBackup(Backup, nullptr);
      return Reelle->LireNetBase(ABase, ANomFichier, AOptions, AImpose, AProgression);
    }
    Ptr<ILireBase> Reelle;
    QString Backup;
    QStringList Appels;
  };
  std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = stand.Gestion->CreerGestionnaire(nullptr);
  Ptr<TLectureBackupBA> lecture = Nouveau<TLectureBackupBA>(
      Nouveau<TAuxLireBaseServeur>(stand.IHM.get(), nullptr, stand.Information.get(), nullptr, true).get(), backup);
  gestionnaire->SetLireBase(lecture.get());
  const TypeOptionsLireBase options{O::OLB_NePasEnregistrerSous, O::OLB_DesactiverMessagesMetiersBase};
  QString traces;
  ASSERT_TRUE(gestionnaire->LireBase(chemin, traces, QStringLiteral("Nom.kal"), options));
  EXPECT_EQ(lecture->Appels, (QStringList{"Lycee.kal 17 Nom.kal", "Lycee00.kal 17 Nom.kal"}));
  ASSERT_TRUE(stand.Liste->EstChargee(0));
  EXPECT_EQ(stand.Base()->NomFichier(), backup);
  EXPECT_FALSE(stand.Base()->EtatActif(EtatNetBaseMessagesMetiersDesactives));
}

// A missing file raises "Fichier inexistant ou inacessible (%s)" and leaves
// rank 0 empty; a file another program holds is refused with the lock's text.
TEST(BaseAffichee, UnFichierAbsentOuVerrouilleNEstPasLu) {
  TStandBA stand;
  const QString absent = stand.Chemin(QStringLiteral("Absent.kal"));
  try {
    stand.Lire(absent);
    ADD_FAILURE() << "lu";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Fichier inexistant ou inacessible (%1)").arg(absent));
  }
  EXPECT_FALSE(stand.Liste->ExisteNetBase(0));

  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichierCourant(chemin);
  TNetBase* autre = stand.Liste->CreerNetBase(4, nullptr);
  ASSERT_NE(autre, nullptr);
  Ptr<IResultat> erreur;
  // Opened for writing elsewhere (others may still read it).
  autre->LireBaseDepuisFichiers(chemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, erreur, nullptr, nullptr,
                                nullptr);
  ASSERT_TRUE(autre->EstChargee());
  EXPECT_FALSE(stand.Lire(chemin));
  EXPECT_FALSE(stand.Liste->ExisteNetBase(0));
  EXPECT_EQ(stand.Evenements(QStringLiteral("Anomalie")),
            QStringList{QStringLiteral("Base | Anomalie | Lecture de la base impossible | la base %1 est en cours "
                                       "d'utilisation.")
                            .arg(chemin)});
}

// Saving a base of the program's version keeps a plain ".bak" of the base
// file alone; saving onto the file a base was read from in an older version
// keeps "_V_" and that version, with its companion files and folder. The
// start-up's read saves at once a base converted in place.
TEST(BaseAffichee, LEnregistrementMetDeCoteLaVersionPrecedente) {
  TStandBA stand;
  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichierCourant(chemin);
  ASSERT_TRUE(EcrireBA(stand.Chemin(QStringLiteral("Lycee.sem")), "semaines"));
  ASSERT_TRUE(EcrireBA(stand.Chemin(QStringLiteral("Lycee/UTILISATEURS/01_00000001_02.util")), "reglages"));
  ASSERT_TRUE(stand.Lire(chemin));
  const QByteArray courant = ContenuBA(chemin);
  stand.Base()->Session()->Marquer();
  ASSERT_TRUE(EnregistrerBaseAffichee());
  EXPECT_FALSE(stand.Base()->BaseModifiee());
  EXPECT_EQ(ContenuBA(stand.Chemin(QStringLiteral("Lycee.bak"))), courant);
  EXPECT_TRUE(QDir(stand.Plannings()).entryList({QStringLiteral("*_V_*")}, QDir::AllEntries).isEmpty());
  ASSERT_TRUE(FermerBaseAffichee(false));

  // A base read from an older file: the whole of what belonged to that file kept aside.
  stand.CreerFichierAncien(chemin, {12, 0, 2, 7});
  const QByteArray ancien = ContenuBA(chemin);
  ASSERT_TRUE(EcrireBA(stand.Chemin(QStringLiteral("Lycee/ICAL/ExportAutoIcal.xml")), "<ical/>"));
  ASSERT_TRUE(stand.Lire(chemin, {O::OLB_NePasEnregistrerSous}));
  ASSERT_TRUE(EnregistrerBaseAffichee());
  const QString aCote = stand.Chemin(QStringLiteral("Lycee_V_12_0_2"));
  EXPECT_EQ(ContenuBA(aCote + QStringLiteral(".bak")), ancien);
  EXPECT_EQ(ContenuBA(aCote + QStringLiteral(".sem")), QByteArray("semaines"));
  EXPECT_EQ(ContenuBA(aCote + QStringLiteral("/UTILISATEURS/01_00000001_02.util")), QByteArray("reglages"));
  EXPECT_EQ(ContenuBA(aCote + QStringLiteral("/ICAL/ExportAutoIcal.xml")), QByteArray("<ical/>"));
  EXPECT_EQ(ContenuBA(stand.Chemin(QStringLiteral("Lycee.bak"))), courant);
  ASSERT_TRUE(FermerBaseAffichee(false));
  EXPECT_EQ(VersionFichierBA(chemin), TroisNumerosBA(cVersionProgrammeBA));

  // Converted in place at the start-up (the third number only): saved at once.
  stand.CreerFichierAncien(chemin, {13, 0, 0, 1});
  const QByteArray douze = ContenuBA(chemin);
  EXPECT_EQ(LireBaseAfficheeServeur(chemin), 0);
  EXPECT_EQ(ContenuBA(stand.Chemin(QStringLiteral("Lycee_V_13_0_0.bak"))), douze);
  EXPECT_EQ(TroisNumerosBA(stand.Base()->VersionSauvegarde()), TroisNumerosBA(cVersionProgrammeBA));
  EXPECT_FALSE(BaseAEnregistrer(stand.Base()));
}

// A save the base's folder refuses answers False and leaves the file as it
// was, even when the rescue save-as (here into the backups folder) succeeds;
// when the rescue save-as answers False too (the server asks for no existing
// file), a copy named by the date and the base file goes into "Restore" of
// the data folder, journalled.
TEST(BaseAffichee, UnEnregistrementRefuseRepondFauxEtLaisseUneCopieDeSecours) {
  for (const bool secoursAccepte : {true, false}) {
    SCOPED_TRACE(secoursAccepte ? "copie de secours enregistrée" : "copie dans Restore");
    TStandBA stand;
    test::TEnregistrementGestionnaireRepertoireTest repertoires;
    const QString sauvegardes = stand.Dossier.filePath(QStringLiteral("sauvegardes"));
    QDir().mkpath(sauvegardes);
    repertoires.Gestionnaire->Repertoires.insert(cClefRepertoireSauvegarde, sauvegardes);
    const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
    stand.CreerFichierCourant(chemin);
    ASSERT_TRUE(stand.Lire(chemin));
    stand.Base()->Session()->Marquer();
    const QByteArray avant = ContenuBA(chemin);
    TFichierRefusableBA::DossierRefuse() = QFileInfo(chemin).absolutePath();
    const QString secours = sauvegardes + QStringLiteral("/Secours.kal");
    if (secoursAccepte)
      stand.IHM->Choix = [&](QString& ANom) {
        ANom = secours;
        return true;
      };

    EXPECT_FALSE(EnregistrerBaseAffichee());
    EXPECT_EQ(ContenuBA(chemin), avant);
    // The set-aside is a copy of its own: it never follows what the base file takes next.
    const QString bak = stand.Chemin(QStringLiteral("Lycee.bak"));
    EXPECT_EQ(ContenuBA(bak), avant);
    EXPECT_NE(InodeBA(bak), InodeBA(chemin));
    EXPECT_EQ(stand.IHM->Questions,
              QStringList{QStringLiteral("Enregistrer la copie de secours sous | ") + chemin});
    EXPECT_EQ(stand.Evenements(QStringLiteral("Sauvegarde | Anomalie | Exception levée à l'ecriture | ")).size(), 1);
    EXPECT_EQ(stand.Evenements(QStringLiteral("Base | Anomalie | Ecriture du fichier en erreur | ")).size(), 1);
    const QDir restore(stand.Dossier.filePath(QStringLiteral("donnees/Restore")));
    const QStringList copies = restore.entryList({QStringLiteral("*.kal")}, QDir::Files);
    if (secoursAccepte) {
      EXPECT_TRUE(copies.isEmpty());
      EXPECT_EQ(TroisNumerosBA(stand.Base()->VersionSauvegarde()), TroisNumerosBA(cVersionProgrammeBA));
      EXPECT_EQ(stand.Base()->NomFichier(), secours);
      continue;
    }
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}_Lycee\\.kal$")).match(copies[0]).hasMatch()) << copies[0].toStdString();
    const QString copie = restore.filePath(copies[0]);
    EXPECT_EQ(VersionFichierBA(copie), TroisNumerosBA(cVersionProgrammeBA));
    const QString detail = copie + QStringLiteral(" sur ");
    const QStringList lignes = stand.Evenements(QStringLiteral("Ecriture forcée en local"));
    ASSERT_EQ(lignes.size(), 3) << stand.Journaux->Evenements.join(u'\n').toStdString();
    EXPECT_EQ(lignes[0], QStringLiteral("Sauvegarde | Informations | Ecriture forcée en local INIT | Nom Base : ") + chemin);
    EXPECT_TRUE(lignes[1].startsWith(
        QStringLiteral("Sauvegarde | Informations | Ecriture forcée en local Tentative d'écriture | ") + detail));
    EXPECT_TRUE(lignes[2].startsWith(QStringLiteral("Sauvegarde | Informations | Ecriture forcée en local SUCCES | ") +
                                     detail));
    // The base stays loaded with its changes, on its file.
    EXPECT_TRUE(stand.Base()->BaseModifiee());
    EXPECT_EQ(stand.Base()->NomFichier(), chemin);
  }
}

// Closing without a displayed base answers True and asks nothing of the
// closing object; the server's option 0 saves a changed base without a
// question, and a save that fails refuses the closing.
TEST(BaseAffichee, LaFermetureDuServeurEnregistreSansDemander) {
  TStandBA stand;
  Ptr<test::TGestionMessagesTest> messages = Nouveau<test::TGestionMessagesTest>(ResultatModalOui);
  Ptr<TPileGestionMessageSimple> pile = Nouveau<TPileGestionMessageSimple>(messages.get());
  test::TExtensionEssai<IPileGestionMessageSimple> pileRecensee{pile.get()};

  class TFermetureRefuseeBA : public TObjetInterfacable, public virtual IGestionFermetureBase {
    KS_CLASSE(TFermetureRefuseeBA, TObjetInterfacable)
    KS_INTERFACES(IGestionFermetureBase)
   public:
    TFermetureRefuseeBA() : TObjetInterfacable(true) {}
    int Appels = 0;
    bool AutoriserFermeture(TNetBase*) override { return ++Appels, false; }
    void FermerNetBase(TNetBase*, bool) override { ++Appels; }
  };
  std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = stand.Gestion->CreerGestionnaire(nullptr);
  Ptr<TFermetureRefuseeBA> fermeture = Nouveau<TFermetureRefuseeBA>();
  gestionnaire->SetGestionFermetureBase(fermeture.get());
  EXPECT_TRUE(gestionnaire->FermerBaseAvecConfirmation(true));
  EXPECT_TRUE(gestionnaire->FermerBaseElementaire(true));
  EXPECT_EQ(fermeture->Appels, 0);

  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichierCourant(chemin);
  ASSERT_TRUE(stand.Lire(chemin));
  stand.Base()->Session()->Marquer();
  // A save refused: the closing is refused, the base kept with its changes.
  TFichierRefusableBA::DossierRefuse() = QFileInfo(chemin).absolutePath();
  EXPECT_FALSE(FermerBaseAffichee(false));
  ASSERT_TRUE(stand.Liste->EstChargee(0));
  EXPECT_TRUE(stand.Base()->BaseModifiee());
  TFichierRefusableBA::DossierRefuse().clear();
  const QByteArray avant = ContenuBA(chemin);
  ASSERT_TRUE(QFile::remove(stand.Chemin(QStringLiteral("Lycee.bak"))));
  EXPECT_TRUE(FermerBaseAffichee(false));
  EXPECT_FALSE(stand.Liste->ExisteNetBase(0));
  // Saved: set aside first, then written.
  EXPECT_EQ(ContenuBA(stand.Chemin(QStringLiteral("Lycee.bak"))), avant);
  EXPECT_EQ(VersionFichierBA(chemin), TroisNumerosBA(cVersionProgrammeBA));
  EXPECT_TRUE(messages->Appels.empty());
}

// A copy goes beside the base as "Copie_<name>.kal" (never over a file);
// saving under a name asks for one; a new base is created where it is told,
// an existing file there set aside first.
TEST(BaseAffichee, CopieEnregistrerSousEtCreation) {
  TStandBA stand;
  const QString chemin = stand.Chemin(QStringLiteral("Lycee.kal"));
  stand.CreerFichierCourant(chemin);
  ASSERT_TRUE(stand.Lire(chemin));
  QString repertoire = stand.Plannings();
  ASSERT_TRUE(CreerCopieBaseAffichee(repertoire));
  const QString copie = stand.Chemin(QStringLiteral("Copie_Lycee.kal"));
  EXPECT_EQ(stand.IHM->Questions, QStringList{QStringLiteral("Créer une copie de la base | Copie_Lycee.kal")});
  EXPECT_EQ(repertoire, stand.Plannings() + u'/');
  EXPECT_EQ(VersionFichierBA(copie), TroisNumerosBA(cVersionProgrammeBA));
  EXPECT_EQ(stand.Base()->NomFichier(), chemin);
  const QByteArray premiereCopie = ContenuBA(copie);
  EXPECT_FALSE(CreerCopieBaseAffichee(repertoire));
  EXPECT_EQ(ContenuBA(copie), premiereCopie);
  // A folder outside the base's: refused.
  QTemporaryDir ailleurs;
  QString dehors = ailleurs.path();
  stand.IHM->Choix = [&](QString& ANom) {
    ANom = ailleurs.filePath(QStringLiteral("Copie.kal"));
    return true;
  };
  EXPECT_FALSE(CreerCopieBaseAffichee(dehors));
  EXPECT_FALSE(QFile::exists(ailleurs.filePath(QStringLiteral("Copie.kal"))));
  EXPECT_EQ(stand.Evenements(QStringLiteral("Base | Anomalie | Impossible de copier la base | ")).size(), 1);
  stand.IHM->Choix = nullptr;

  // Saved under a name: the server proposes its own file, which exists.
  EXPECT_FALSE(EnregistrerBaseAfficheeSous(stand.Plannings()));
  EXPECT_EQ(stand.IHM->Questions.last(), QStringLiteral("Enregistrer la base sous | ") + chemin);

  const QString nouvelle = stand.Chemin(QStringLiteral("Nouvelle.kal"));
  ASSERT_TRUE(EcrireBA(nouvelle, "pas une base"));
  TBaseXi* baseXi = nullptr;
  ASSERT_TRUE(CreerBaseAffichee(nullptr, nouvelle, baseXi));
  EXPECT_EQ(baseXi, stand.Liste->GetBaseXi(0));
  EXPECT_EQ(stand.Base()->NomFichier(), nouvelle);
  EXPECT_EQ(TroisNumerosBA(stand.Base()->VersionSauvegarde()), TroisNumerosBA(cVersionProgrammeBA));
  EXPECT_EQ(ContenuBA(stand.Chemin(QStringLiteral("NouvelleVersionInconnue.bak"))), QByteArray("pas une base"));

  // Created with the administration's parameters: the new base's grid is
  // theirs, and a manager's parameters object reads the open base's back.
  Ptr<TSupParametrageCreationBase> parametrage = Nouveau<TSupParametrageCreationBase>();
  TypeParametresCreationTemps creation = parametrage->GetParametresCreation();
  creation.PlacesParHeure = 4;
  creation.HeuresParJour = 8;
  parametrage->SetParametresCreation(creation);
  const QString parametree = stand.Chemin(QStringLiteral("Parametree.kal"));
  ASSERT_TRUE(CreerBaseAffichee(parametrage.get(), parametree, baseXi));
  auto* baseKS = dynamic_cast<TBaseXiKS*>(baseXi);
  ASSERT_NE(baseKS, nullptr);
  ASSERT_NE(baseKS->ParametresTemps(), nullptr);
  EXPECT_EQ(baseKS->ParametresTemps()->GetPlacesParHeure(), 4);
  Ptr<TSupParametrageCreationBase> relu = Nouveau<TSupParametrageCreationBase>();
  relu->InitialiserDepuisBase(stand.Base());
  EXPECT_EQ(relu->GetParametresCreation().PlacesParHeure, 4);
  EXPECT_EQ(relu->GetParametresCreation().HeuresParJour, 8);
}

// The server's user interface: a proposal answered when no such file
// exists (a bare name in the folder it opens in), never an existing file;
// nothing to open; errors and exceptions journalled with their title.
TEST(BaseAffichee, LInterfaceDuServeurNeChoisitJamaisUnFichierExistant) {
  QTemporaryDir dossier;
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> journauxRecenses{journaux.get()};
  Ptr<TIHMGestionFichierServeur> ihm = Nouveau<TIHMGestionFichierServeur>();
  QString nom = QStringLiteral("Copie.kal");
  ASSERT_TRUE(ihm->ChoisirFichierAEnregistrer(nom, ".kal", dossier.path(), "titre", 0));
  EXPECT_EQ(nom, dossier.filePath(QStringLiteral("Copie.kal")));
  ASSERT_TRUE(EcrireBA(nom, "x"));
  QString existant = nom;
  EXPECT_FALSE(ihm->ChoisirFichierAEnregistrer(existant, ".kal", QString(), "titre", 0));
  EXPECT_FALSE(ihm->ChoisirFichierAOuvrir(existant, ".kal", QString(), "titre", 0));
  Ptr<IProgression> progression;
  ihm->CreerProgression(QStringLiteral("texte"), 16, progression);
  EXPECT_EQ(progression, nullptr);
  ihm->SignalerErreur(QStringLiteral("message"), QStringLiteral("titre"));
  EXPECT_TRUE(ihm->GererException(EExceptionGestionFichierADistance(QStringLiteral("refus"), QStringLiteral("Titre"))));
  EXPECT_EQ(journaux->Evenements,
            (QStringList{"Base | Anomalie | titre | message", "Base | Anomalie | Titre | refus"}));
}

// Where a chooser opens: the most recent base (its folder with "*.kal" when
// it is of another extension and gone), else the program's folder; "*.kal"
// when that folder does not exist; empty when a default is not wanted.
TEST(BaseAffichee, LeCheminInitialDesChoixDeFichier) {
  QTemporaryDir dossier;
  const QString existante = dossier.filePath(QStringLiteral("Lycee.kal"));
  ASSERT_TRUE(EcrireBA(existante, "x"));
  Ptr<TGestionDernieresBasesOuvertes> dernieres = Nouveau<TGestionDernieresBasesOuvertes>(nullptr, 20);
  {
    test::TExtensionEssai<IGestionDernieresBasesOuvertes> recensees{dernieres.get()};
    const struct {
      const char* Nom;
      QString Recente;  // empty: none
      QString Attendu;
      bool ParDefaut;
    } cas[] = {
        {"aucune base récente", {}, QStringLiteral("*.kal"), true},
        {"une base qui existe", existante, existante, false},
        {"une autre extension disparue", dossier.filePath(QStringLiteral("Ancien.ksb")),
         dossier.path() + QStringLiteral("/*.kal"), true},
        {"un dossier disparu", QStringLiteral("/nulle/part/Ancien.ksb"), QStringLiteral("*.kal"), true},
    };
    for (const auto& c : cas) {
      SCOPED_TRACE(c.Nom);
      if (!c.Recente.isEmpty()) dernieres->AjouterOuRetirer(c.Recente, true);
      EXPECT_EQ(CheminInitialOuvertureBase(QStringLiteral(".kal"), QString(), false), c.Attendu);
      EXPECT_EQ(CheminInitialOuvertureBase(QStringLiteral(".kal"), QString(), true), c.ParDefaut ? QString() : c.Attendu);
    }
  }
  test::TExtensionEssai<IGestionDernieresBasesOuvertes> aucune{nullptr};
  EXPECT_EQ(CheminInitialOuvertureBase(QStringLiteral(".kal"), QString(), false),
            RepertoireProgramme() + QStringLiteral("*.kal"));
  EXPECT_EQ(CheminInitialOuvertureBase(QStringLiteral(".kal"), QStringLiteral("Absent"), false),
            QStringLiteral("*.kal"));
  EXPECT_EQ(CheminInitialOuvertureBase(QStringLiteral(".kal"), QString(), true), QString());
}

}  // namespace ks
