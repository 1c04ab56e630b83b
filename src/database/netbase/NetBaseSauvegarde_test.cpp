/*
 * Drives a persisted base through saving, copying, flushing, closing and its users' settings, with
 * a scripted base file standing in for the real writer, so a test can choose what a write or a
 * flush does. The fixture's instanciator makes such a file for the base and for each working copy,
 * and keeps them in order of creation so that they can still be examined once their base is gone.
 * One listener gathers base events, application notifications and answered errors in a single
 * list, which lets a test compare their order across the three sources. Files go to a temporary
 * folder, and are checked there directly by name and content.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/events/Publisher.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/testing/FichiersTest.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/JournauxEssai.h"
#include "database/testing/NetBaseEssai.h"

namespace ks {
namespace netbasesauvegarde_test {
using essai::TBaseEssai;
using essai::TFichierNetBaseDisque;
using essai::TInstanciateurEssai;
using essai::TNetBaseEssai;
using test::EcrireFichier;
using test::LireFichier;

// A base file on disk whose whole write is scripted: it writes the bytes
// Contenu (or answers EchecEcrire, or raises LeveEcrire), and writes down
// the states of its base at the write, and its openings and closings.
class TFichierSauvegardeEssai : public TFichierNetBaseDisque {
  KS_CLASSE(TFichierSauvegardeEssai, TFichierNetBaseDisque)
 public:
  // Not owned, and set by the instanciator right after construction. The instanciator keeps the
  // file longer than its base, so this pointer may only be followed while that base lives; here
  // only Ecrire does, which its base calls.
  TNetBase* Base = nullptr;
  QByteArray Contenu = "BASE";
  QString EchecEcrire;  // answered by the write
  QString LeveEcrire;   // raised by the write (an EExceptionNet)
  // Raises the physical write failure, the one that makes ViderTampons close the base.
  // LeveFlushAutre raises an ordinary EInOutError instead, which must pass through unchanged; if
  // both are set, this one wins.
  bool LeveFlush = false;
  bool LeveFlushAutre = false;
  // Log of Supprimer, Creer, Ouvrir and effective Fermer calls. Writes and flushes leave no entry,
  // so an expected list shows no trace of them between a Creer and a Fermer.
  QStringList Operations;
  // The base's state bits sampled on entry to the last write. They have to be taken there, because
  // the writing states are cleared again before the save returns to the test.
  uint32_t EtatsEcriture = 0;
  // Formatter handed to the last write; nil means a full save to the file itself. Tests only
  // compare it with nil, as the formatter may be destroyed by the time they look.
  IBinaryFormatter* Cible = nullptr;

  bool EstOuvert() override { return FOuvertDisque; }
  // An absent file counts as deleted, so the answer is true whenever nothing remains under the
  // name. The call is logged even when there was nothing to delete.
  bool Supprimer() override {
    Operations << QStringLiteral("Supprimer");
    return !TFile::Exists(FNom) || TFile::Delete(FNom);
  }
  void Creer(TypeModeOuvertureFichier AMode, Ptr<IResultat>&) override {
    Operations << QStringLiteral("Creer %1").arg(int(AMode));
    // Puts an empty file on disk at once, so that it exists under its name from the creation on,
    // before any write.
    EcrireFichier(FNom, QByteArray());
    FOuvertDisque = true;
  }
  void Ouvrir(TypeModeOuvertureFichier AMode, bool, Ptr<IResultat>& AErreur) override {
    Operations << QStringLiteral("Ouvrir %1").arg(int(AMode));
    if (!TFile::Exists(FNom)) AErreur = Nouveau<TErreur>(QStringLiteral("absent"));
    // Reads the error after the absence check, so an error already present in AErreur on entry
    // also leaves the file closed, even when it exists on disk.
    FOuvertDisque = !AErreur;
  }
  void Fermer() override {
    // Logged only if the file was open: closing twice adds a single entry, and closing a file that
    // was not opened adds none.
    if (FOuvertDisque) Operations << QStringLiteral("Fermer");
    FOuvertDisque = false;
  }
  void ForcerEcriture() override {
    // Cleared before either exception, so a refused flush leaves nothing pending and a test that
    // wants a second flush must set Ecrites again.
    Ecrites = false;
    if (LeveFlush) throw EExceptionEcritureFichierPhysique(Nouveau<TErreur>(QStringLiteral("fsync refusé")).get());
    if (LeveFlushAutre) throw EInOutError(QStringLiteral("autre"));
  }
  // States and target are recorded first, so they are known even for a write that fails. The two
  // failures differ in what reaches the disk: LeveEcrire raises before any byte, while EchecEcrire
  // is answered after all of Contenu has been written, leaving a file that looks complete.
  void Ecrire(IBinaryFormatter* ACible, IProgression*, Ptr<IResultat>& AErreur) override {
    EtatsEcriture = Base ? Base->Etats() : 0;
    Cible = ACible;
    if (!LeveEcrire.isEmpty()) throw EExceptionNet(Nouveau<TErreur>(LeveEcrire).get());
    if (ACible) {
      // Goes straight to the formatter's stream, without the encoding of EcrireString, so the
      // target receives exactly the bytes of Contenu: 4 for the default.
      ACible->GetFlux()->Write(Contenu.constData(), int32_t(Contenu.size()));
    } else {
      EcrireFichier(FNom, Contenu);
    }
    if (!EchecEcrire.isEmpty()) AErreur = Nouveau<TErreur>(EchecEcrire);
  }

 private:
  bool FOuvertDisque = false;
};

class TInstanciateurSauvegardeEssai : public TInstanciateurEssai {
  KS_CLASSE(TInstanciateurSauvegardeEssai, TInstanciateurEssai)
 public:
  std::vector<Ptr<TFichierSauvegardeEssai>> Fichiers;  // every file made, in order (kept after their base)
  std::function<void(TFichierSauvegardeEssai*)> SurCreation;  // told of each file made
  void AvantFermetureFichier(TNetBase*) override { Journal << QStringLiteral("AvantFermetureFichier"); }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ABase, TGestionnaireInvocateursMultiples*) override {
    Ptr<TFichierSauvegardeEssai> fichier = Nouveau<TFichierSauvegardeEssai>();
    fichier->Base = ABase;
    Fichiers.push_back(fichier);
    // Called once the file is linked and recorded but before the base receives it, so a test can
    // script a failure into a working copy's file that it has no other way to reach in time.
    if (SurCreation) SurCreation(fichier.get());
    return fichier;
  }
};

// A base whose users' settings are one string (Reglage), written and read
// through the formatter; LeveReglages makes their writer raise.
class TNetBaseReglagesEssai : public TNetBaseEssai {
  KS_CLASSE(TNetBaseReglagesEssai, TNetBaseEssai)
 public:
  using TNetBaseEssai::TNetBaseEssai;
  QString Reglage = QStringLiteral("vue=semaine");
  // Kept apart from Reglage, so finding the value here proves that it went through the formatter
  // and back.
  QString ReglageLu;
  bool LeveReglages = false;
  bool LeveLectureReglages = false;
  // Calls of the hooks in order: defaults, end of reading, and the end of a save under another
  // name with the old name it was given.
  QStringList Appels;

  // True for every argument, so that a save in mode 1, which asks this first, does write the
  // settings.
  bool AParametresUtilisateurs(uint8_t) override { return true; }
  void EcrireParametresUtilisateursFormatter(IBinaryFormatter* AFormateur, Ptr<IResultat>&) override {
    if (LeveReglages) throw EInOutError(QStringLiteral("réglages refusés"));
    AFormateur->EcrireString(Reglage);
  }
  void LireParametresUtilisateursFormatter(IBinaryFormatter* AFormateur, IProgression*) override {
    // Raised before anything is read, so ReglageLu keeps its earlier value.
    if (LeveLectureReglages) throw EReadError(QStringLiteral("illisible"));
    AFormateur->LireString(ReglageLu);
  }
  void ParametresUtilisateursParDefaut(Ptr<IResultat>&) override { Appels << QStringLiteral("ParDefaut"); }
  void ApresLectureParametresUtilisateurs(Ptr<IResultat>&) override { Appels << QStringLiteral("ApresLecture"); }
  void ApresEnregistrerSous(const QString& AAncienNom, IProgression*) override {
    Appels << QStringLiteral("ApresEnregistrerSous %1").arg(AAncienNom);
  }
};

// Adds one row to the Salles table and returns the number Creer gives it, which the cursor test
// passes to Acceder.
uint32_t CreerSalleSauvegarde(TBaseEssai& ABase, const QString& ANom) {
  const essai::TypeSalle salle{0, ANom, 10};
  return ABase.Salles->Creer(static_cast<const void*>(&salle));
}

// The events of a base, by name.
struct TEcouteurSauvegarde {
  QStringList Recus;
  void Recevoir(TNetBase*, TypeEvenementNetBase AEvenement) {
    // Indexed by the numeric value of the event, so the order must follow TypeEvenementNetBase
    // exactly. An event added to that enumeration needs its name at the same rank, or the lookup
    // shifts or reads past the fifteen entries.
    static const char* const noms[] = {"NomBaseChange",      "ChargementBaseChange", "AvantLectureDonnees",
                                       "FinLectureDonnees",  "FinLectureBase",       "FinLectureParametresUtilisateurs",
                                       "DebutEnregistrerSous", "FinEnregistrerSous", "DebutEnregistrer",
                                       "FinEnregistrer",     "AvantEcritureBase",    "AvantFermetureBase",
                                       "DestructionBase",    "ReussiteEcritureBase", "EchecEcritureBase"};
    Recus << QString::fromLatin1(noms[int(AEvenement)]);
  }
  void Notifier(TBaseXi*, TypeOperationOuverture AOperation) {
    // Recorded by number, so the expected lists build the same text from the enumeration values.
    Recus << QStringLiteral("Notif%1").arg(int(AOperation));
  }
  void ErreurVue(TNetBase*, IResultat* AErreur) {
    // The listener is told of successes too, with a nil error: a save that went well leaves
    // "Erreur[]" in the list.
    Recus << QStringLiteral("Erreur[%1]").arg(AErreur ? AErreur->GetMessage() : QString());
  }
};

// Member order matters here. Members are destroyed in reverse order, so Base goes first, while the
// in-memory base, the instanciator, the application's listeners and the listener object it still
// uses all exist.
class NetBaseSauvegardeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dossier.isValid());
    Base->SetVersions({3, 0}, false);
    // Named before the listeners are attached below, so this change of name is not recorded and
    // each test starts with an empty list.
    Base->SetNomFichier(Chemin(QStringLiteral("Plan.kal")), false);
    InvocateurEvenementNetBase(Base->Gestionnaire()).Ajouter(Methode<&TEcouteurSauvegarde::Recevoir>(&Ecouteur));
    Application.GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Ajouter(
        Methode<&TEcouteurSauvegarde::Notifier>(&Ecouteur));
    Base->SetEcouteurErreurs(Methode<&TEcouteurSauvegarde::ErreurVue>(&Ecouteur));
  }
  QString Chemin(const QString& ANom) const { return Dossier.path() + u'/' + ANom; }
  // The file of the fixture's own base, which is the first one made. A working copy's file comes
  // after it, at index 1 when the test makes a single one.
  TFichierSauvegardeEssai& Fichier() { return *Instanciateur->Fichiers.front(); }

  QTemporaryDir Dossier;
  TEcouteurSauvegarde Ecouteur;  // outlives the base, which still speaks when it goes
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurSauvegardeEssai> Instanciateur = Nouveau<TInstanciateurSauvegardeEssai>();
  TGestionnaireInvocateursMultiples Application;
  Detenu<TNetBaseReglagesEssai> Base =
      NouveauDetenu<TNetBaseReglagesEssai>(0, &Application, Instanciateur.get(), 0u, BaseXi.get());
};

TEST_F(NetBaseSauvegardeTest, UnEnregistrementReussiAnnonceSesEtapesEtRemetLaSessionAZero) {
  // Marks the work session as changed. Without it BaseModifiee would be false from the start and
  // the check after the save would prove nothing.
  Base->Session()->Marquer();
  ASSERT_TRUE(Base->BaseModifiee());
  Ptr<IResultat> erreur;
  Base->Enregistrer(1, 42, erreur, 2, nullptr, 3);
  EXPECT_FALSE(erreur);
  // The error listener hears before the success event. Mode 2 writes the users' settings between
  // the success and FinEnregistrer, and that step adds no event of its own.
  EXPECT_EQ(Ecouteur.Recus, (QStringList{"DebutEnregistrer", "Erreur[]", "ReussiteEcritureBase", "FinEnregistrer"}));
  // Writing, and a full save, while the file was written; neither after.
  EXPECT_TRUE(EtatPresent(Fichier().EtatsEcriture, EtatNetBaseEcriture));
  EXPECT_TRUE(EtatPresent(Fichier().EtatsEcriture, EtatNetBaseSauvegardeComplete));
  EXPECT_EQ(Fichier().Cible, nullptr);
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseEcriture));
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseSauvegardeComplete));
  EXPECT_FALSE(Base->BaseModifiee());
  EXPECT_EQ(Base->VersionSauvegarde(), (TypeVersion{3, 0}));
  // The users' settings went to their file.
  const QString reglages = Chemin(QStringLiteral("Plan/UTILISATEURS/01_0000002a_03.util"));
  EXPECT_TRUE(TFile::Exists(reglages));
}

TEST_F(NetBaseSauvegardeTest, UnEnregistrementDontLEcritureLeveAnnonceLEchecSansLaFin) {
  Fichier().LeveEcrire = QStringLiteral("disque plein");
  Base->Session()->Marquer();
  Ptr<IResultat> erreur;
  try {
    Base->Enregistrer(1, 1, erreur, 0, nullptr, 0);
    FAIL() << "l'écriture devait lever";
  } catch (EExceptionEcritureFichier& e) {
    ASSERT_TRUE(e.GetResultat());
    // The exception raised by the file is wrapped: the outer message is the general one, and the
    // cause, "disque plein", is found last among the gathered results.
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur écriture base"));
    const TListeResultats enfants = e.GetResultat()->GetTousLesResultats();
    ASSERT_FALSE(enfants.empty());
    EXPECT_EQ(enfants.back()->GetMessage(), QStringLiteral("disque plein"));
  }
  EXPECT_EQ(Ecouteur.Recus, (QStringList{"DebutEnregistrer", "Erreur[Erreur écriture base]", "EchecEcritureBase"}));
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseEcriture));
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseSauvegardeComplete));
  // Nothing was saved: the changes are still to be saved.
  EXPECT_TRUE(Base->BaseModifiee());
}

TEST_F(NetBaseSauvegardeTest, AvecLEtat18UnEnregistrementLaisseLaSessionMarquee) {
  // The state constants are bit positions, hence the shift to build the mask. This second base
  // shares the fixture's in-memory base but has its own session and its own file.
  Detenu<TNetBaseReglagesEssai> conservee = NouveauDetenu<TNetBaseReglagesEssai>(
      0, &Application, Instanciateur.get(), 1u << EtatNetBaseSessionConservee, BaseXi.get());
  conservee->SetNomFichier(Chemin(QStringLiteral("Autre.kal")), false);
  conservee->Session()->Marquer();
  Ptr<IResultat> erreur;
  conservee->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  EXPECT_TRUE(conservee->BaseModifiee());
}

TEST_F(NetBaseSauvegardeTest, LesReglagesDesUtilisateursNeFontJamaisEchouerUnEnregistrement) {
  Base->LeveReglages = true;
  Ptr<IResultat> erreur;
  // Mode 2 forces the attempt to write settings, which raises in the hook. The save must still
  // reach FinEnregistrer, and the failed attempt must leave no partial settings file.
  Base->Enregistrer(1, 1, erreur, 2, nullptr, 0);
  EXPECT_EQ(Ecouteur.Recus.last(), QStringLiteral("FinEnregistrer"));
  EXPECT_FALSE(TFile::Exists(Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util"))));
  // Mode 0 saves none, mode 1 only when the base has some.
  Base->LeveReglages = false;
  // Mode 0 has to be tried before mode 1: once mode 1 has written the file, its absence could no
  // longer be checked.
  Base->Enregistrer(1, 1, erreur, 0, nullptr, 0);
  EXPECT_FALSE(TFile::Exists(Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util"))));
  Base->Enregistrer(1, 1, erreur, 1, nullptr, 0);
  EXPECT_TRUE(TFile::Exists(Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util"))));
}

TEST_F(NetBaseSauvegardeTest, LesReglagesDesUtilisateursSeRelisentEtUnFichierIllisibleDonneLesValeursParDefaut) {
  const QString nom = Base->NomFichierParametresUtilisateur(2, 0xABCDEF, 0x1F);
  // Each part is padded to a fixed width: 2 becomes 02, 0xABCDEF becomes 00abcdef on eight digits,
  // 0x1F becomes 1f. The file of the printings follows the same scheme with its own extension.
  EXPECT_EQ(nom, Chemin(QStringLiteral("Plan/UTILISATEURS/02_00abcdef_1f.util")));
  EXPECT_EQ(Base->NomFichierDesImpressions(2, 7, 0), Chemin(QStringLiteral("Plan/UTILISATEURS/02_00000007_00.imp")));
  Base->EnregistrerParametresUtilisateur(nom, nullptr);
  Base->ChargerParametresUtilisateur(2, 0xABCDEF, nullptr, 0x1F);
  EXPECT_EQ(Base->ReglageLu, QStringLiteral("vue=semaine"));
  EXPECT_EQ(Base->Appels, (QStringList{"ApresLecture"}));
  EXPECT_EQ(Ecouteur.Recus, QStringList{"FinLectureParametresUtilisateurs"});

  // A reader that raises: the defaults, and the message of the failure.
  Base->Appels.clear();
  Base->LeveLectureReglages = true;
  TMemoryStream flux;
  // The formatter works on a stream that lives on the stack; the stream is declared first so that
  // it outlives the formatter.
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  formateur->EcrireString(QStringLiteral("x"));
  // Back to the start, since writing left the position at the end and a reader would find nothing
  // there.
  flux.SetPosition(0);
  Ptr<IResultat> erreur;
  // The last argument is nil, meaning no earlier error. One given there would be answered as it
  // is, and the failure tested here would not be seen.
  Base->LireParametresUtilisateurs(formateur.get(), nullptr, erreur, nullptr);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Exception (illisible) en lisant le flux des paramètres utilisateurs."));
  // The defaults are applied before the hook that follows the reading, and that hook runs after a
  // failed reading as well as after a good one.
  EXPECT_EQ(Base->Appels, (QStringList{"ParDefaut", "ApresLecture"}));
  // No file: the defaults too.
  Base->Appels.clear();
  Base->ChargerParametresUtilisateur(9, 9, nullptr, 9);
  EXPECT_EQ(Base->Appels, (QStringList{"ParDefaut", "ApresLecture"}));
}

TEST_F(NetBaseSauvegardeTest, UnFichierDeReglagesALAncienNomPrendLeNouveau) {
  const QString ancien = Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000005.util"));
  EcrireFichier(ancien, "ancien");
  // Asking for the name is not a plain query: when only the file without a variant exists, it is
  // renamed on the way. Here 01_00000005.util becomes 01_00000005_02.util, with its content kept.
  const QString nom = Base->NomFichierParametresUtilisateur(1, 5, 2);
  EXPECT_EQ(nom, Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000005_02.util")));
  EXPECT_FALSE(TFile::Exists(ancien));
  EXPECT_EQ(LireFichier(nom), QByteArray("ancien"));
}

TEST_F(NetBaseSauvegardeTest, CopierLaBaseSurSonPropreNomEstRefuseSansRienToucher) {
  EcrireFichier(Base->NomFichier(), "ORIGINAL");
  // The last 8 characters are "Plan.kal", so this path differs from the base's own only by the
  // case of the file name.
  const QString autreCasse = Base->NomFichier().left(Base->NomFichier().size() - 8) + QStringLiteral("PLAN.KAL");
  for (const QString& cible : {Base->NomFichier(), autreCasse}) {
    // Asks for the target's files to be deleted first, the most dangerous form: if the name were
    // not recognised as the base's own, the original would be lost.
    Ptr<IResultat> resultat = Base->CopierBase(cible, true);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(),
              QStringLiteral("Il est impossible de créer une copie de la base courante sous le nom de la base "
                             "d'origine (%1)")
                  .arg(TPath::Make(QString(), cible, true)));
  }
  EXPECT_EQ(LireFichier(Base->NomFichier()), QByteArray("ORIGINAL"));
  // No working copy was made.
  EXPECT_EQ(Instanciateur->Fichiers.size(), 1u);
}

TEST_F(NetBaseSauvegardeTest, UneCopieDontLEcritureAEchoueRepondSonErreurEtNeLaissePasDeFichier) {
  struct Cas {
    const char* Nom;
    QString Repond;
    QString Leve;
    QString Attendu;
  };
  // Both ways a write can fail, each run with and without a base already under the target name.
  // The first leaves all the bytes in the hidden file and only answers an error, so the copy must
  // be rejected on that answer alone.
  const Cas cas[] = {
      {"erreur répondue", QStringLiteral("article illisible"), QString(),
       QStringLiteral("La copie de la base en %1 est incomplète")},
      {"exception", QString(), QStringLiteral("disque plein"), QStringLiteral("disque plein")},
  };
  for (const Cas& c : cas)
    for (const bool existante : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Nom << (existante ? ", over a base of that name" : ""));
      const QString cible = Chemin(QStringLiteral("Copie.kal"));
      if (existante)
        EcrireFichier(cible, "ANCIENNE");
      else
        TFile::Delete(cible);
      // The next working copy's file answers or raises.
      Instanciateur->SurCreation = [&c](TFichierSauvegardeEssai* AFichier) {
        AFichier->EchecEcrire = c.Repond;
        AFichier->LeveEcrire = c.Leve;
      };
      Ptr<IResultat> resultat = Base->CopierBase(cible, true);
      Instanciateur->SurCreation = nullptr;
      ASSERT_TRUE(resultat);
      // Only the first message has a place for the target's path, and Qt warns when arg is called
      // on a text without one. The path expected is the one asked for, not the hidden one.
      EXPECT_EQ(resultat->GetMessage(), c.Attendu.contains(u'%') ? c.Attendu.arg(cible) : c.Attendu);
      // The base of that name is left as it was (even asked to go first);
      // nothing of the copy stays.
      EXPECT_EQ(TFile::Exists(cible), existante);
      if (existante) EXPECT_EQ(LireFichier(cible), QByteArray("ANCIENNE"));
      // The temporary name starts with a dot, so on Unix it is listed only with QDir::Hidden. The
      // wildcard covers its random part.
      EXPECT_EQ(QDir(Dossier.path()).entryList({QStringLiteral(".Copie.kal*")}, QDir::Files | QDir::Hidden),
                QStringList());
    }
}

// A copy over a base file that another opening keeps writers from (a base
// open for writing elsewhere): refused, that file left as it was.
TEST_F(NetBaseSauvegardeTest, UneCopieSurUneBaseOuverteAilleursEstRefusee) {
  const QString cible = Chemin(QStringLiteral("Copie.kal"));
  EcrireFichier(cible, "OUVERTE");
  {
    // Held open until the end of this block; the closing brace releases the file and lets the
    // second copy below succeed.
    TFileStream tenue(cible, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfRefusEcriture);
    Ptr<IResultat> resultat = Base->CopierBase(cible, false);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(LireFichier(cible), QByteArray("OUVERTE"));
  }
  EXPECT_EQ(QDir(Dossier.path()).entryList({QStringLiteral(".Copie.kal*")}, QDir::Files | QDir::Hidden), QStringList());
  // Let go, the copy takes the name.
  EXPECT_FALSE(Base->CopierBase(cible, false));
  EXPECT_EQ(LireFichier(cible), QByteArray("BASE"));
}

TEST_F(NetBaseSauvegardeTest, UneCopieReussieEcritLeFichierEtSesAnnexesEtLaBaseResteSurLeSien) {
  EcrireFichier(Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util")), "R");
  Ptr<IResultat> erreur;
  Base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  // Called directly on the scripted file to mark it open. That also writes Plan.kal empty, which
  // does not matter: the copy's bytes come from Contenu and not from the disk.
  Fichier().Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);  // the base file is open
  EcrireFichier(Chemin(QStringLiteral("Copie.kal")), "ANCIEN");
  EcrireFichier(Chemin(QStringLiteral("Copie/UTILISATEURS/perime.util")), "P");
  Ptr<IResultat> resultat;
  Base->CopierBase(Chemin(QStringLiteral("Copie.kal")), resultat, true, true);
  // The message is evaluated only if the check fails, which is precisely when resultat is not nil.
  EXPECT_FALSE(resultat) << resultat->GetMessage().toStdString();
  EXPECT_EQ(LireFichier(Chemin(QStringLiteral("Copie.kal"))), QByteArray("BASE"));
  EXPECT_EQ(LireFichier(Chemin(QStringLiteral("Copie/UTILISATEURS/01_00000001_00.util"))), QByteArray("R"));
  // Deleted once the copy is whole, before it takes the name: nothing of the
  // earlier base of that name stays.
  EXPECT_FALSE(TFile::Exists(Chemin(QStringLiteral("Copie/UTILISATEURS/perime.util"))));
  EXPECT_EQ(Base->NomFichier(), Chemin(QStringLiteral("Plan.kal")));
  ASSERT_EQ(Instanciateur->Fichiers.size(), 2u);
  EXPECT_EQ(Instanciateur->Fichiers[1]->Operations,
            (QStringList{QStringLiteral("Creer %1").arg(int(TypeModeOuvertureFichier::GOF_LectureEcriture)), "Fermer",
                         "Supprimer"}));
}

TEST_F(NetBaseSauvegardeTest, EnregistrerSousLeMemeNomEcritSurPlaceSansCopierDAnnexe) {
  EcrireFichier(Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util")), "R");
  const QString memeNom = Chemin(QStringLiteral("PLAN.KAL"));
  Ptr<IResultat> erreur;
  Base->EnregistrerSous(memeNom, {}, erreur, nullptr, true, 0, 0, 0, nullptr);
  EXPECT_FALSE(erreur);
  // The base keeps its own spelling of the name; the one given only in another case is not
  // adopted.
  EXPECT_EQ(Base->NomFichier(), Chemin(QStringLiteral("Plan.kal")));
  EXPECT_EQ(LireFichier(Chemin(QStringLiteral("Plan.kal"))), QByteArray("BASE"));
  // On a case-sensitive disk, companions copied to the given name would have made this separate
  // folder.
  EXPECT_FALSE(QDir(Chemin(QStringLiteral("PLAN"))).exists());
  EXPECT_EQ(Ecouteur.Recus, (QStringList{"DebutEnregistrerSous", "Erreur[]", "ReussiteEcritureBase",
                                         "FinEnregistrerSous"}));
  EXPECT_FALSE(Base->Appels.contains(QStringLiteral("ApresEnregistrerSous %1").arg(Chemin("Plan.kal"))));
  // The copy never opened anything.
  ASSERT_EQ(Instanciateur->Fichiers.size(), 2u);
  // A working copy was made, hence the second file, but with the same name the write goes through
  // the base's own file and this one stays untouched.
  EXPECT_TRUE(Instanciateur->Fichiers[1]->Operations.isEmpty());
}

TEST_F(NetBaseSauvegardeTest, EnregistrerSousUnAutreNomContinueSurLuiEtEmporteLesAnnexes) {
  EcrireFichier(Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util")), "R");
  const QString nouveau = Chemin(QStringLiteral("Neuf.kal"));
  Ptr<IResultat> erreur;
  // The empty list of modes leaves the choice to the instanciator, which gives the read and write
  // mode checked below.
  Base->EnregistrerSous(nouveau, {}, erreur, nullptr, true, 0, 0, 0, nullptr);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(Base->NomFichier(), nouveau);
  EXPECT_EQ(LireFichier(nouveau), QByteArray("BASE"));
  EXPECT_EQ(LireFichier(Chemin(QStringLiteral("Neuf/UTILISATEURS/01_00000001_00.util"))), QByteArray("R"));
  // The hook is given the old name, since the base already carries the new one when it runs.
  EXPECT_EQ(Base->Appels, QStringList{QStringLiteral("ApresEnregistrerSous %1").arg(Chemin("Plan.kal"))});
  EXPECT_FALSE(Base->EtatActif(EtatNetBasePermutationFichiers));
  EXPECT_EQ(Base->ModeOuverture(), TypeModeOuvertureFichier::GOF_LectureEcriture);
  // The copy created the new file in the instanciator's mode.
  ASSERT_EQ(Instanciateur->Fichiers.size(), 2u);
  EXPECT_EQ(Instanciateur->Fichiers[1]->Operations.first(),
            QStringLiteral("Creer %1").arg(int(TypeModeOuvertureFichier::GOF_LectureEcriture)));
}

TEST_F(NetBaseSauvegardeTest, PremiereFoisRepondVraiUneSeuleFoisJusquAuProchainVidage) {
  EXPECT_TRUE(Base->PremiereFois());
  EXPECT_FALSE(Base->PremiereFois());
  EXPECT_FALSE(Base->PremiereFois());
  // Clears the one-shot flag even though nothing was appended and no flush takes place.
  Base->ViderTampons();
  EXPECT_TRUE(Base->PremiereFois());
}

TEST_F(NetBaseSauvegardeTest, UnVidageRefuseFermeLaBaseLeJournaliseEtArreteLeServeur) {
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                     static_cast<IJournauxEvenements*>(journaux.get()));
  // Removes the journal from the global dictionary however the test ends, including a failed
  // assertion. Being declared after journaux, it is destroyed before it, so the dictionary does
  // not keep a pointer to a released object.
  struct TRetirer {
    ~TRetirer() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
  } retirer;
  // Nothing appended since the last flush: nothing to flush, nothing fails.
  Fichier().LeveFlush = true;
  Base->ViderTampons();
  EXPECT_TRUE(Ecouteur.Recus.isEmpty());

  // This flag is what makes ViderTampons reach the file; the call above did not, although
  // LeveFlush was already set.
  Fichier().Ecrites = true;
  Base->ActiverEtat(EtatNetBaseChargee);
  try {
    Base->ViderTampons();
    FAIL() << "le vidage devait lever";
  } catch (EExceptionArretServeurNecessaire& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur écriture fichier : Flush"));
    EXPECT_TRUE(Supports<IArretServeurNecessaire>(static_cast<TObject*>(&e)));
  }
  EXPECT_EQ(journaux->Evenements,
            QStringList{"Base | Anomalie | Flush en erreur | Erreur écriture fichier : fermeture base"});
  EXPECT_FALSE(Base->EstChargee());
  EXPECT_TRUE(Base->NomFichier().isEmpty());
  EXPECT_TRUE(Ecouteur.Recus.contains(QStringLiteral("AvantFermetureBase")));

  // Another failure is not the disk's: it goes on as it is, the base stays.
  Base->SetNomFichier(Chemin(QStringLiteral("Plan.kal")), false);
  Fichier().LeveFlush = false;
  Fichier().LeveFlushAutre = true;
  Fichier().Ecrites = true;
  EXPECT_THROW(Base->ViderTampons(), EInOutError);
  EXPECT_EQ(Base->NomFichier(), Chemin(QStringLiteral("Plan.kal")));
}

TEST_F(NetBaseSauvegardeTest, LaFermetureSuitSonOrdreEtVideLaBase) {
  CreerSalleSauvegarde(*BaseXi, QStringLiteral("A"));
  Ptr<IResultat> erreur;
  // Fermer on the scripted file is logged only if it is open; without this call the log would stay
  // empty and have no last entry to check.
  Fichier().Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  Base->ActiverEtat(EtatNetBaseChargee);
  Instanciateur->Journal.clear();
  Ecouteur.Recus.clear();
  Base->Fermer();
  // The two notifications enclose the base's own events. The base stops being loaded before it
  // loses its path, so a listener to the first change can still read the name.
  EXPECT_EQ(Ecouteur.Recus,
            (QStringList{QStringLiteral("Notif%1").arg(int(TypeOperationOuverture::cNotifAvantFermeture)),
                         "AvantFermetureBase", "ChargementBaseChange", "NomBaseChange",
                         QStringLiteral("Notif%1").arg(int(TypeOperationOuverture::cNotifApresFermeture))}));
  EXPECT_EQ(Instanciateur->Journal, (QStringList{"AvantFermetureFichier", "AvantFermeture"}));
  EXPECT_EQ(Fichier().Operations.last(), QStringLiteral("Fermer"));
  EXPECT_EQ(BaseXi->Salles->NombreArticles(), 0);
  EXPECT_FALSE(Base->EstChargee());
}

TEST_F(NetBaseSauvegardeTest, LesProxiesEnServiceSuiventLesListesEtLesTransactions) {
  auto locale = std::make_unique<TListeProxiesServicesInvocables>();
  auto distante = std::make_unique<TListeProxiesServicesInvocables>();
  // Plain pointers taken before ownership moves to the base, and used afterwards only for
  // comparison.
  TListeProxiesServicesInvocables* l = locale.get();
  TListeProxiesServicesInvocables* d = distante.get();
  Base->SetProxiesLocaux(std::move(locale));
  EXPECT_EQ(BaseXi->ListeProxies(), l);
  Base->SetProxiesDistants(std::move(distante));
  // The remote list takes over as soon as it is set. An open transaction switches back to the
  // local list, and the end of the last one restores the remote.
  EXPECT_EQ(BaseXi->ListeProxies(), d);
  Base->IncrementerTransactions();
  EXPECT_EQ(BaseXi->ListeProxies(), l);
  Base->DecrementerTransactions();
  // The count goes 1, 0, 0: the extra call must not make it negative, or a later transaction would
  // bring it only to 0 and leave the remote list in service.
  Base->DecrementerTransactions();  // never below 0
  EXPECT_EQ(Base->NombreTransactions(), 0);
  EXPECT_EQ(BaseXi->ListeProxies(), d);
  // A working copy never touches the in-memory base's list.
  Detenu<TNetBase> copie = Base->CreerCopieTravail();
  // The copy shares the in-memory base, so setting its own list could replace the one in service
  // there; the check that follows expects the remote list unchanged.
  copie->SetProxiesLocaux(std::make_unique<TListeProxiesServicesInvocables>());
  EXPECT_EQ(BaseXi->ListeProxies(), d);
  Base->Fermer();
  EXPECT_EQ(BaseXi->ListeProxies(), nullptr);
}

TEST_F(NetBaseSauvegardeTest, SupprimerLesFichiersEmporteLesReglagesSeulementSiLaBaseEstPartie) {
  EcrireFichier(Base->NomFichier(), "B");
  const QString reglages = Chemin(QStringLiteral("Plan/UTILISATEURS/01_00000001_00.util"));
  EcrireFichier(reglages, "R");
  EXPECT_TRUE(Base->SupprimerFichiers());
  EXPECT_FALSE(TFile::Exists(Base->NomFichier()));
  EXPECT_FALSE(TFile::Exists(reglages));
}

TEST_F(NetBaseSauvegardeTest, EcrireDansUnFluxPasseParLEtat19) {
  TMemoryStream flux;
  Ptr<IResultat> erreur;
  Base->EcrireDansFlux(&flux, nullptr, erreur);
  EXPECT_TRUE(EtatPresent(Fichier().EtatsEcriture, EtatNetBaseEcritureMemoire));
  // A write into a stream is not a full save: it carries the in-memory state instead, and that
  // state is gone again once the call returns.
  EXPECT_FALSE(EtatPresent(Fichier().EtatsEcriture, EtatNetBaseSauvegardeComplete));
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseEcritureMemoire));
  EXPECT_EQ(flux.Size(), 4);
  EXPECT_NE(Fichier().Cible, nullptr);
}

TEST_F(NetBaseSauvegardeTest, LesCurseursSontSauvesPuisRestaures) {
  const uint32_t a = CreerSalleSauvegarde(*BaseXi, QStringLiteral("A"));
  const uint32_t b = CreerSalleSauvegarde(*BaseXi, QStringLiteral("B"));
  TGestionCourant_* courant = BaseXi->Salles->GestionCourant();
  ASSERT_NE(courant, nullptr);
  courant->Acceder(a);
  Base->SauverCourants();
  // Moves the cursor away after it was saved. Otherwise it would still be on the first row and the
  // restoring would not be proved.
  courant->Acceder(b);
  Base->RestaurerCourants();
  EXPECT_EQ(courant->NumeroArticleCourant(), a);
}

}  // namespace netbasesauvegarde_test
}  // namespace ks
