/*
 * Drives the opening, reading, stream reading and creation of a base against a scripted file
 * object, so that failures can be provoked at a chosen step. The instanciator hands the base its
 * parts; the file made there records its operations and raises what a test has queued, while the
 * examination beforehand works on a real file in a temporary directory. Each test sets the script
 * first, then opens or creates, then compares the exception, the recorded calls and the final
 * state of the base. The program's version is registered as 6.0 around each test, and acceptance,
 * forced patches and the version after reading are measured against it.
 */
#include "database/netbase/NetBaseLecture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/application/DictionnaireExtensions.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/testing/FichiersTest.h"
#include "database/base/BaseXi.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseEssai.h"
#include "database/testing/NetBaseEssai.h"

namespace ks {
namespace netbaselecture_test {
using essai::TBaseEssai;
using essai::TFichierNetBaseFactice;
using essai::TInstanciateurEssai;
using essai::TNetBaseEssai;
using test::EcrireFichier;
using test::LireFichier;
using M = TypeModeOuvertureFichier;

// A base file whose openings and reading are scripted: the modes in
// ModesRefuses are refused; the reading answers Erreur, or raises what
// Lever makes (once per call, the first Lever first).
class TFichierLectureEssai : public TFichierNetBaseFactice {
  KS_CLASSE(TFichierLectureEssai, TFichierNetBaseFactice)
 public:
  // Looked up by Ouvrir alone; Creer succeeds whatever is listed here.
  std::vector<M> ModesRefuses;
  // One entry is used up by each Lire. An entry that returns without raising lets the reading go
  // on, so it also serves to act on the base in the middle of a reading.
  std::vector<std::function<void()>> Lever;
  // Empty means a reading without error. Unlike Lever it is not used up: it is answered again at
  // each later Lire.
  QString Erreur;
  QStringList Operations;
  // The table classes the reading claims to have read. The converters waiting for a table that is
  // not named here are the ones run after the reading.
  QStringList ClassesLues;
  // The states of the base captured inside Lire, since those set only for the time of the reading
  // are gone once the opening returns.
  uint32_t EtatsLecture = 0;
  // Not owned; set by the instanciator that makes the file. While it is nil, Lire records 0 as the
  // states.
  TNetBase* Base = nullptr;

  // Answered from the disk, not from the script: a test that wants a missing file has to delete
  // it.
  bool Existe() override { return TFile::Exists(FNom); }
  bool EstOuvert() override { return FOuvert; }
  IBinaryFormatter* GetFichierOuvert() override { return FOuvert ? FFormateur.get() : nullptr; }
  void Ouvrir(M AMode, bool, Ptr<IResultat>& AErreur) override {
    Operations << QStringLiteral("Ouvrir %1").arg(int(AMode));
    if (std::find(ModesRefuses.begin(), ModesRefuses.end(), AMode) != ModesRefuses.end())
      AErreur = Nouveau<TErreur>(QStringLiteral("refusé %1").arg(int(AMode)));
    // Open only when no error is present, so a refused mode leaves the file closed and the next
    // mode can be tried. AErreur must come in empty: an error left from an earlier mode would
    // count as a refusal.
    FOuvert = !AErreur;
  }
  void Creer(M AMode, Ptr<IResultat>&) override {
    Operations << QStringLiteral("Creer %1").arg(int(AMode));
    // A real file is written so that Existe answers True from then on; its content is not a
    // readable base, which is harmless as Lire does not look at it.
    EcrireFichier(FNom, "neuf");
    FOuvert = true;
  }
  void Fermer() override {
    // Only a close that really closes something is recorded, so repeated calls leave no trace in
    // Operations.
    if (FOuvert) Operations << QStringLiteral("Fermer");
    FOuvert = false;
  }
  void Lire(QStringList* ANomsClasses, IProgression*, Ptr<IResultat>& AErreur) override {
    Operations << QStringLiteral("Lire");
    // Taken before anything can raise, so the states are known for a failed reading too.
    EtatsLecture = Base ? Base->Etats() : 0;
    if (!Lever.empty()) {
      // Copied, then removed from the list before the call: the removal destroys the stored
      // function, and a removal after the call would be skipped by an exception, which would make
      // the next reading raise the same again.
      auto lever = Lever.front();
      Lever.erase(Lever.begin());
      lever();
    }
    if (ANomsClasses) *ANomsClasses << ClassesLues;
    // Reached only when nothing was raised: the error is answered beside the class names, as a
    // reading that passes over some faults does.
    if (!Erreur.isEmpty()) AErreur = Nouveau<TErreur>(Erreur);
  }
  bool LeveEcrire = false;  // the whole write raises
  void Ecrire(IBinaryFormatter*, IProgression*, Ptr<IResultat>&) override {
    Operations << QStringLiteral("Ecrire");
    // Recorded before raising, so a failed write still shows in Operations.
    if (LeveEcrire) throw EExceptionEcritureFichierPhysique(Nouveau<TErreur>(QStringLiteral("disque plein")).get());
  }
  void LireParametresBase(IBinaryFormatter*, Ptr<IResultat>&) override { Operations << QStringLiteral("Parametres"); }

 private:
  bool FOuvert = false;
  TMemoryStream FFlux;
  // Works on FFlux by address, so FFlux has to be declared above it: built first and destroyed
  // last.
  Detenu<TBinaryFormatter> FFormateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &FFlux);
};

// What a lock handler is told.
class TGestionVerrouillageEssai : public TObjetInterfacable, public virtual IGestionResultatVerrouillageFichier {
  KS_CLASSE(TGestionVerrouillageEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionResultatVerrouillageFichier)
 public:
  TGestionVerrouillageEssai() : TObjetInterfacable(true) {}
  QStringList Recus;
  void ModeEchoue(TNetBase*, M AMode, IFichierNetBase*, bool ASuivant, M AModeSuivant) override {
    // The next mode is written down only when ASuivant says there is one; the last refusal of a
    // list ends with "fin".
    Recus << (ASuivant ? QStringLiteral("echec %1 puis %2").arg(int(AMode)).arg(int(AModeSuivant))
                       : QStringLiteral("echec %1 fin").arg(int(AMode)));
  }
  void ModeObtenu(TNetBase*, M AMode) override { Recus << QStringLiteral("obtenu %1").arg(int(AMode)); }
};

// Records each file it is asked about and answers Reponse.
class TQuestionBackupEssai : public TObjetInterfacable, public virtual IQuestionBackupNetBase {
  KS_CLASSE(TQuestionBackupEssai, TObjetInterfacable)
  KS_INTERFACES(IQuestionBackupNetBase)
 public:
  TQuestionBackupEssai() : TObjetInterfacable(true) {}
  QStringList Questions;
  bool Reponse = true;
  bool RecupererBackup(const QString& ANomFichier, QString& ANomBackup) override {
    Questions << ANomFichier;
    // Filled even when the answer is False, so a test answering no also shows that the answer
    // decides, not the presence of a name.
    ANomBackup = QStringLiteral("/sauvegardes/Plan.sauv");
    return Reponse;
  }
};

// Records its calls and answers Reussite without touching the file. Whether the reading after it
// succeeds therefore depends on what is left in the file's Lever.
class TCompactageEssai : public TObjetInterfacable, public virtual ICompactageNetBase {
  KS_CLASSE(TCompactageEssai, TObjetInterfacable)
  KS_INTERFACES(ICompactageNetBase)
 public:
  TCompactageEssai() : TObjetInterfacable(true) {}
  QStringList Appels;
  bool Reussite = true;
  bool Compacter(const QString& ANomFichier, uint8_t AProduit, IProgression*, const TypeVersion& AVersion) override {
    Appels << QStringLiteral("%1 %2 %3").arg(ANomFichier).arg(AProduit).arg(AVersion.EnChaine(QStringLiteral("."), 0));
    return Reussite;
  }
};

// Patches that write down whether they were forced, and answer Erreur.
class TPatcheursEssai : public TObjetInterfacable, public virtual IListePatcheursNetBase {
  KS_CLASSE(TPatcheursEssai, TObjetInterfacable)
  KS_INTERFACES(IListePatcheursNetBase)
 public:
  TPatcheursEssai() : TObjetInterfacable(true) {}
  QStringList Appels;
  QString Erreur = QStringLiteral("salle sans nom corrigée");
  void Appliquer(TNetBase* ABase, bool AForcer, Ptr<IResultat>& AErreur) override {
    // The loaded state is written down to show when the patches run: before the base counts as
    // loaded.
    Appels << QStringLiteral("forcer=%1 chargee=%2").arg(AForcer).arg(ABase->EstChargee());
    AErreur = Nouveau<TErreur>(Erreur);
  }
};

// Supplies the scripted file, the formatter-class list, the default modes and the patches. A test
// changes these fields before opening.
class TInstanciateurLectureEssai : public TInstanciateurEssai {
  KS_CLASSE(TInstanciateurLectureEssai, TInstanciateurEssai)
 public:
  // Not owned, and replaced each time a base asks for its file: with several bases on one
  // instanciator it designates the file of the last one built.
  TFichierLectureEssai* FichierLecture = nullptr;
  // Nil unless a test sets it, in which case no patch list is given to the base.
  Ptr<TPatcheursEssai> Patcheurs;
  Ptr<IListePatcheursNetBase> CreerListePatcheurs() override { return Patcheurs; }
  Ptr<IListeNetFormatterClass> Liste = Nouveau<TListeNetFormatterClassBaseUtilisateurs>();
  // Used when an opening is asked for with an empty list of modes.
  std::vector<M> Modes{M::GOF_LectureEcriture};
  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override { return Liste; }
  std::vector<M> ModesOuverture() override { return Modes; }
  void ApresLecture(TNetBase*) override { Journal << QStringLiteral("ApresLecture"); }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ABase, TGestionnaireInvocateursMultiples*) override {
    Ptr<TFichierLectureEssai> fichier = Nouveau<TFichierLectureEssai>();
    fichier->Base = ABase;
    FichierLecture = fichier.get();
    return fichier;
  }
};

// The test base that accepts every file this level does not refuse.
class TNetBaseLectureEssai : public TNetBaseEssai {
  KS_CLASSE(TNetBaseLectureEssai, TNetBaseEssai)
 public:
  using TNetBaseEssai::TNetBaseEssai;
  // False leaves a readable file without any decision, which the examination must turn into a
  // refusal.
  bool Accepter = true;
  QStringList Appels;
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override {
    const int32_t decision = TNetBaseEssai::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
    return decision == 0 && ACode == 1 && Accepter ? 1 : decision;
  }
  void ApresEchecOuverture() override { Appels << QStringLiteral("ApresEchecOuverture"); }
  void ApresOuverture() override { Appels << QStringLiteral("ApresOuverture"); }

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaire,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlags,
                                          TBaseXi* ABaseXi) override {
    // Keeps the test class, and with it the redefined AccepterExamen; Accepter starts again at
    // True in the new base, whatever this one holds.
    return NouveauDetenu<TNetBaseLectureEssai>(ATousDroits, AGestionnaire, AInstanciateur, AFlags, ABaseXi);
  }
};

// The golden users-base file of the format's tests (signature 341, version
// 6.0.0.1), its first version number set to AMajeur.
QByteArray FichierVersionLecture(uint8_t AMajeur) {
  QByteArray octets = essai::FichierBaseOr();
  octets[20] = char(AMajeur);
  return octets;
}

// The program is version 6.0 of a server.
class NetBaseLectureTest : public ::testing::Test {
 protected:
  // Runs after the members below are built: the base is constructed before the program's
  // information is registered.
  void SetUp() override {
    ASSERT_TRUE(Dossier.isValid());
    Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
        TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{6, 0}));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
    Chemin = Dossier.path() + QStringLiteral("/Plan.kal");
    EcrireFichier(Chemin, FichierVersionLecture(6));
  }
  // The dictionary is shared by the whole process: an extension left in it would carry this
  // program version into the next test.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID); }
  // Valid as soon as the fixture is built, because the base asks for its file at construction.
  TFichierLectureEssai& Fichier() { return *Instanciateur->FichierLecture; }

  // Opens Chemin; the message of what it raised (its class first), empty when nothing.
  QString Ouvrir(const std::vector<M>& AModes = {}, IGestionResultatVerrouillageFichier* AGestion = nullptr,
                 IQuestionBackupNetBase* AQuestion = nullptr) {
    // Gathered errors are dropped here; a test that checks them, or needs more of the exception
    // than its text, calls LireBaseDepuisFichiers directly.
    Ptr<IResultat> erreur;
    try {
      Base->LireBaseDepuisFichiers(Chemin, AModes, erreur, AGestion, AQuestion, nullptr);
    } catch (const Exception& e) {
      // The class name is that of the object raised, so a derived exception shows under its own
      // name.
      return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return {};
  }

  QTemporaryDir Dossier;
  QString Chemin;
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurLectureEssai> Instanciateur = Nouveau<TInstanciateurLectureEssai>();
  TGestionnaireInvocateursMultiples Application;
  // Declared last because it is built from the instanciator, the application and BaseXi; being
  // destroyed first, it can still use them while it closes.
  Detenu<TNetBaseLectureEssai> Base =
      NouveauDetenu<TNetBaseLectureEssai>(0, &Application, Instanciateur.get(), 0u, BaseXi.get());
};

// Each case puts another file at the same path and expects the examination to decide before the
// file object is asked for anything.
TEST_F(NetBaseLectureTest, LExamenDuFichierDonneSonMessage) {
  struct Cas {
    const char* Nom;
    QByteArray Contenu;  // empty: no file
    bool Accepter;
    QString Attendu;
  };
  const Cas cas[] = {
      {"absent", {}, true, QStringLiteral("EExceptionNet: Le fichier n'existe pas !")},
      {"inconnu", QByteArray("\x12\x34 n'importe quoi"), true, QStringLiteral("EExceptionNet: Fichier invalide")},
      {"version ultérieure", FichierVersionLecture(7), true,
       QStringLiteral("EExceptionNet: Lecture de base ultérieure impossible")},
      {"lisible sans décision", FichierVersionLecture(6), false, QStringLiteral("EExceptionNet: Fichier invalide")},
      {"version antérieure acceptée", FichierVersionLecture(5), true, QString()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Deleted first, so the case with an empty content really has no file instead of the one left
    // by the case before.
    TFile::Delete(Chemin);
    if (!c.Contenu.isEmpty()) EcrireFichier(Chemin, c.Contenu);
    Base->Accepter = c.Accepter;
    // Cleared so that the check on a refused case sees only the operations of that case.
    Fichier().Operations.clear();
    EXPECT_EQ(Ouvrir(), c.Attendu);
    // A refused file is never opened.
    if (!c.Attendu.isEmpty()) {
      EXPECT_TRUE(Fichier().Operations.isEmpty());
    }
  }
}

TEST_F(NetBaseLectureTest, UnFichierTenuExclusivementAilleursDonneLeCodeMoins2) {
  // Held until the end of the test. The scripted file knows nothing of locks on the disk, so the
  // refusal can only come from the examination, which reads the real file.
  TFileStream tenu(Chemin, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfExclusif);
  EXPECT_EQ(Ouvrir(), QStringLiteral("EExceptionNet: Le fichier est utilisé par un autre processus"));
}

TEST_F(NetBaseLectureTest, LesModesSontEssayesDansLOrdreEtLeGestionnaireEstTenuAuCourant) {
  Ptr<TGestionVerrouillageEssai> gestion = Nouveau<TGestionVerrouillageEssai>();
  // The first two of the three modes asked for fail, so the handler must hear two failures, each
  // naming the mode tried next, and then the mode obtained.
  Fichier().ModesRefuses = {M::GOF_LectureEcritureExclusive, M::GOF_LectureEcriture};
  EXPECT_EQ(Ouvrir({M::GOF_LectureEcritureExclusive, M::GOF_LectureEcriture, M::GOF_LectureSeule}, gestion.get()),
            QString());
  EXPECT_EQ(gestion->Recus, (QStringList{QStringLiteral("echec %1 puis %2").arg(int(M::GOF_LectureEcritureExclusive)).arg(int(M::GOF_LectureEcriture)),
                                         QStringLiteral("echec %1 puis %2").arg(int(M::GOF_LectureEcriture)).arg(int(M::GOF_LectureSeule)),
                                         QStringLiteral("obtenu %1").arg(int(M::GOF_LectureSeule))}));
  EXPECT_EQ(Base->ModeOuverture(), M::GOF_LectureSeule);
  EXPECT_TRUE(Base->EstChargee());

  // The base's own handler serves when none is given; every mode refused:
  // the last refusal, and nothing half-opened.
  Base->SetGestionVerrouillage(gestion.get());
  gestion->Recus.clear();
  Fichier().ModesRefuses = {M::GOF_LectureEcriture};
  EXPECT_EQ(Ouvrir({M::GOF_LectureEcriture}), QStringLiteral("EExceptionVerrouillageFichier: refusé %1").arg(int(M::GOF_LectureEcriture)));
  EXPECT_EQ(gestion->Recus, QStringList{QStringLiteral("echec %1 fin").arg(int(M::GOF_LectureEcriture))});
  // The base was still loaded from the first opening; a refused second opening must not leave that
  // earlier state in place.
  EXPECT_FALSE(Base->EstChargee());
  EXPECT_TRUE(Base->NomFichier().isEmpty());
}

TEST_F(NetBaseLectureTest, LaQuestionDuBackupEstPoseeAUneOuvertureEnEcriture) {
  Ptr<TQuestionBackupEssai> question = Nouveau<TQuestionBackupEssai>();
  Ptr<IResultat> erreur;
  // Called directly instead of through the fixture's Ouvrir, because the name of the chosen backup
  // is carried by the exception and not by its message.
  try {
    Base->LireBaseDepuisFichiers(Chemin, {M::GOF_LectureEcriture}, erreur, nullptr, question.get(), nullptr);
    FAIL() << "la récupération du backup devait arrêter l'ouverture";
  } catch (const EExceptionAbandonPourRecuperationBackup& e) {
    EXPECT_EQ(e.NomFichierBackup(), QStringLiteral("/sauvegardes/Plan.sauv"));
  }
  // The question receives the full path the base made of the name, not the name as it was passed.
  EXPECT_EQ(question->Questions.last(), TPath::Make(QString(), Chemin, true));
  EXPECT_FALSE(Fichier().EstOuvert());
  EXPECT_FALSE(Base->EstChargee());
  // Read-only: not asked.
  question->Questions.clear();
  EXPECT_EQ(Ouvrir({M::GOF_LectureSeule}, nullptr, question.get()), QString());
  EXPECT_TRUE(question->Questions.isEmpty());
  // Answered no: the opening goes on.
  question->Reponse = false;
  EXPECT_EQ(Ouvrir({M::GOF_LectureEcriture}, nullptr, question.get()), QString());
  EXPECT_TRUE(Base->EstChargee());
}

// All cases run on one base, so each also shows that a base whose reading failed can be opened
// again.
TEST_F(NetBaseLectureTest, UneLectureEchoueeDevientUnAbandonEtLaBaseEstFermee) {
  struct Cas {
    const char* Nom;
    std::function<void()> Lever;
    QString Classe;
  };
  const Cas cas[] = {
      {"fichier illisible", [] { throw EExceptionLectureFichier(Nouveau<TErreur>(QStringLiteral("bloc tronqué")).get()); },
       QStringLiteral("EExceptionAbandonLecture")},
      {"format inconnu", [] { throw EExceptionFormatFichierInconnu(); }, QStringLiteral("EExceptionAbandonLecture")},
      {"autre exception du moteur", [] { throw EExceptionNet(Nouveau<TErreur>(QStringLiteral("index")).get()); },
       QStringLiteral("EExceptionAbandonLecture")},
      {"exception quelconque", [] { throw EListError(QStringLiteral("liste")); }, QStringLiteral("EExceptionAbandonLecture")},
      {"abandon par version", [] { throw EExceptionAbandonLectureVersionUlterieure(TypeVersion{9, 0}, nullptr, false, QString()); },
       QStringLiteral("EExceptionAbandonLectureVersionUlterieure")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Base->Appels.clear();
    Fichier().Lever = {c.Lever};
    Ptr<IResultat> erreur;
    try {
      Base->LireBaseDepuisFichiers(Chemin, {}, erreur, nullptr, nullptr, nullptr);
      ADD_FAILURE() << "la lecture devait lever";
    } catch (EExceptionAbandonLecture& e) {
      EXPECT_EQ(e.ClassName(), c.Classe);
      // Only the unknown cause has this general title and message; the other causes set their own.
      if (e.Cause() == TypeCauseAbandonLecture::ErreurInconnue) {
        EXPECT_EQ(e.Titre(), QStringLiteral("Lecture de la base impossible"));
        EXPECT_EQ(e.Message(), QStringLiteral("Lecture de ce fichier de données impossible !"));
      }
      // Required even where the exception was raised without an error of its own, as in the
      // unknown format and the later version cases.
      ASSERT_TRUE(e.GetResultat());
      EXPECT_EQ(e.GetResultat()->GetMessage().isEmpty(), false);
    }
    EXPECT_FALSE(Base->EstChargee());
    EXPECT_FALSE(Fichier().EstOuvert());
    EXPECT_TRUE(Base->NomFichier().isEmpty());
    // One failure hook for the whole attempt, and no ApresOuverture.
    EXPECT_EQ(Base->Appels, QStringList{"ApresEchecOuverture"});
    EXPECT_FALSE(Base->EtatActif(EtatNetBaseLecture));
  }
}

TEST_F(NetBaseLectureTest, UnJournalIllisibleApresConversionEstCompacteEtLaBaseRouverte) {
  Ptr<TCompactageEssai> compactage = Nouveau<TCompactageEssai>();
  Base->SetCompactage(compactage.get());
  // A single entry: the first Lire raises and uses it up, the Lire of the second opening finds the
  // list empty and succeeds. That makes the two readings counted below.
  Fichier().Lever = {[] { throw EExceptionLectureCommandesSurConversion(); }};
  EXPECT_EQ(Ouvrir(), QString());
  // The file's path, the format's product kind as the examination gave it, the file's version.
  EXPECT_EQ(compactage->Appels, QStringList{QStringLiteral("%1 %2 6.0.0.1")
                                                .arg(TPath::Make(QString(), Chemin, true))
                                                .arg(Base->ProduitFormat())});
  EXPECT_EQ(Fichier().Operations.count(QStringLiteral("Lire")), 2);
  EXPECT_TRUE(Base->EstChargee());
  // The first attempt goes through the complete failure path before the base is opened again.
  EXPECT_EQ(Base->Appels, (QStringList{"ApresEchecOuverture", "ApresOuverture"}));

  // A file still unreadable after its compaction: abandoned, never compacted twice.
  compactage->Appels.clear();
  // One entry for the reading before the compaction and one for the reading after it; the second
  // must end in an abandon.
  Fichier().Lever = {[] { throw EExceptionLectureCommandesSurConversion(); },
                     [] { throw EExceptionLectureCommandesSurConversion(); }};
  EXPECT_EQ(Ouvrir(), QStringLiteral("EExceptionAbandonLecture: Lecture de ce fichier de données impossible !"));
  EXPECT_EQ(compactage->Appels.size(), 1);
  EXPECT_FALSE(Base->EstChargee());

  // A compaction that fails: the reading is abandoned.
  compactage->Reussite = false;
  // Only one entry although a second reading would succeed: the abandon therefore shows that the
  // base is not opened again once the compaction has failed.
  Fichier().Lever = {[] { throw EExceptionLectureCommandesSurConversion(); }};
  EXPECT_EQ(Ouvrir(), QStringLiteral("EExceptionAbandonLecture: Lecture de ce fichier de données impossible !"));
  EXPECT_FALSE(Base->EstChargee());
}

TEST_F(NetBaseLectureTest, UneLectureReussieSuitSesEtapes) {
  QStringList recus;
  struct TEcouteurLecture {
    QStringList* Recus;
    void Recevoir(TNetBase* ABase, TypeEvenementNetBase AEvenement) {
      *Recus << QStringLiteral("evt%1 chargee=%2").arg(int(AEvenement)).arg(ABase->EstChargee());
    }
  } ecouteur{&recus};
  // The listener and its list are locals, destroyed before the fixture's base. The base has to go
  // while they still exist, hence the reset that ends the test; a check added later belongs above
  // it.
  InvocateurEvenementNetBase(Base->Gestionnaire()).Ajouter(Methode<&TEcouteurLecture::Recevoir>(&ecouteur));
  Fichier().ClassesLues = {QStringLiteral("TTableSalles")};
  // An error answered, not raised: the base must still load, with this error gathered under the
  // title of the opening.
  Fichier().Erreur = QStringLiteral("article passé");
  Ptr<IResultat> erreur;
  Base->LireBaseDepuisFichiers(Chemin, {}, erreur, nullptr, nullptr, nullptr);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Erreurs LireBaseDepuisFichiers"));
  EXPECT_TRUE(EtatPresent(Fichier().EtatsLecture, EtatNetBaseLecture));
  EXPECT_FALSE(EtatPresent(Fichier().EtatsLecture, EtatNetBaseChargee));
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseLecture));
  EXPECT_TRUE(Base->EstChargee());
  EXPECT_EQ(Base->ModeOuverture(), M::GOF_LectureEcriture);
  // The versions are the program's once read; no converters left.
  EXPECT_EQ(Base->GetVersionDonnees(), (TypeVersion{6, 0}));
  EXPECT_EQ(Base->Convertisseurs(), nullptr);
  using E = TypeEvenementNetBase;
  auto evt = [](E AEvenement, bool AChargee) {
    return QStringLiteral("evt%1 chargee=%2").arg(int(AEvenement)).arg(AChargee);
  };
  // The order is part of the contract: the base becomes loaded between the end of the data and
  // evt_ChargementBaseChange, so a listener to the first three events must not rely on a loaded
  // base.
  EXPECT_EQ(recus, (QStringList{evt(E::evt_NomBaseChange, false), evt(E::evt_AvantLectureDonnees, false), evt(E::evt_FinLectureDonnees, false),
                                evt(E::evt_ChargementBaseChange, true), evt(E::evt_FinLectureBase, true)}));
  // Not a received stream: nothing published.
  EXPECT_FALSE(Instanciateur->Journal.contains(QStringLiteral("ApresLecture")));
  Base.reset();  // it speaks to the listener when it goes
}

TEST_F(NetBaseLectureTest, UneBaseRecueEnUnFluxEstPublieeSaufAvecLEtat23) {
  struct Cas {
    uint32_t Flags;
    bool Publiee;
    TypeVersion Version;
  };
  // The flags are given at construction. Without any, the base is published and keeps an empty
  // version; only EtatNetBaseFluxRecuComplet gives it the program's version, 6.0.
  const Cas cas[] = {
      {0, true, {}},
      {1u << EtatNetBaseSansApresLecture, false, {}},
      {1u << EtatNetBaseFluxRecuComplet, true, {6, 0}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Flags);
    // A new base for each case, which also makes FichierLecture designate its file for the check
    // on the states below.
    Detenu<TNetBaseLectureEssai> base =
        NouveauDetenu<TNetBaseLectureEssai>(0, &Application, Instanciateur.get(), c.Flags, BaseXi.get());
    Instanciateur->Journal.clear();
    TMemoryStream flux;
    Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
    TMemoryStream contenu;
    // Any bytes would do: the scripted Lire does not look at them. What matters is that they form
    // one sized block, as the provider reads it.
    contenu.Write("BASE", 4);
    contenu.SetPosition(0);
    formateur->EcrireFlux(&contenu);
    // The formatter writes to and reads from this same stream; without going back to the start,
    // the reading would begin after the block.
    flux.SetPosition(0);
    Ptr<IResultat> erreur;
    base->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
    EXPECT_TRUE(EtatPresent(Instanciateur->FichierLecture->EtatsLecture, EtatNetBaseFluxRecu));
    EXPECT_FALSE(base->EtatActif(EtatNetBaseFluxRecu));
    EXPECT_TRUE(base->EstChargee());
    EXPECT_EQ(Instanciateur->Journal.contains(QStringLiteral("ApresLecture")), c.Publiee);
    EXPECT_EQ(base->GetVersionDonnees(), c.Version);
  }
}

TEST_F(NetBaseLectureTest, LesPatchsCorrectifsSontForcesPourUneBaseAnterieureEtLeursErreursRapportees) {
  Instanciateur->Patcheurs = Nouveau<TPatcheursEssai>();
  struct Cas {
    uint8_t Majeur;
    bool Forcer;
  };
  for (const Cas& c : {Cas{6, false}, Cas{5, true}}) {
    SCOPED_TRACE(int(c.Majeur));
    EcrireFichier(Chemin, FichierVersionLecture(c.Majeur));
    Instanciateur->Patcheurs->Appels.clear();
    Ptr<IResultat> erreur;
    Base->LireBaseDepuisFichiers(Chemin, {}, erreur, nullptr, nullptr, nullptr);
    // chargee=0 holds for the second case too, although the base was loaded by the first: the new
    // opening starts from an unloaded base.
    EXPECT_EQ(Instanciateur->Patcheurs->Appels, QStringList{QStringLiteral("forcer=%1 chargee=0").arg(c.Forcer)});
    ASSERT_TRUE(erreur);
    const QString tout = MessageResultatComplet(erreur.get(), false, QStringLiteral(" / "));
    EXPECT_EQ(tout, QStringLiteral("Erreurs LireBaseDepuisFichiers / Erreur lecture base / PATCHS CORRECTIFS / "
                                   "salle sans nom corrigée"));
  }
}

// A converter waiting for a table: what it was given, and the error it answers.
class TConvertisseurTableEssai : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE(TConvertisseurTableEssai, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  // The journal is not owned and must outlive the converter; an empty AErreur makes a converter
  // that succeeds.
  TConvertisseurTableEssai(QStringList* AJournal, QString AErreur)
      : TObjetInterfacable(false), FJournal(AJournal), FErreur(std::move(AErreur)) {}
  void TraiterPostTable(const TClass* AClasse, Ptr<IResultat>& AErreur) override {
    *FJournal << AClasse->ClassName();
    if (!FErreur.isEmpty()) AErreur = Nouveau<TErreur>(FErreur);
  }

 private:
  QStringList* FJournal;
  QString FErreur;
};

// An older file without some tables: the converters waiting for a table the
// file does not hold run once after the read (the ones of a table read run
// with it, in the table's own reading), their errors reported under the
// table's name.
TEST_F(NetBaseLectureTest, LesConvertisseursDUneTableAbsenteDuFichierPassentApresLaLecture) {
  EcrireFichier(Chemin, FichierVersionLecture(5));
  QStringList journal;
  // The rooms are declared read and the amphitheatres are not, which makes TTableAmphis the absent
  // table.
  Fichier().ClassesLues = {QStringLiteral("TTableSalles")};
  // Done from inside the reading because the converters exist only then: they are gone once the
  // opening has ended.
  Fichier().Lever.push_back([&] {
    TDictionnaireConvertisseurs* convertisseurs = Base->Convertisseurs();
    // Leaves this function only, not the test: the scripted reading would go on and the checks on
    // the journal would then fail.
    ASSERT_NE(convertisseurs, nullptr);
    convertisseurs->AjouterConvertisseurPostTable(
        QStringLiteral("Amphis"), NouveauDetenu<TConvertisseurTableEssai>(&journal, QStringLiteral("amphi sans salle")),
        {&essai::TTableAmphis::Class()});
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("Salles"),
                                                  NouveauDetenu<TConvertisseurTableEssai>(&journal, QString()),
                                                  {&essai::TTableSalles::Class()});
  });
  Ptr<IResultat> erreur;
  Base->LireBaseDepuisFichiers(Chemin, {}, erreur, nullptr, nullptr, nullptr);
  EXPECT_TRUE(Base->EstChargee());
  // The rooms were read (by their descriptor, which this scripted file
  // stands in for): only the absent table's converter runs here.
  EXPECT_EQ(journal, QStringList{QStringLiteral("TTableAmphis")});
  ASSERT_TRUE(erreur);
  EXPECT_EQ(MessageResultatComplet(erreur.get(), false, QStringLiteral(" / ")),
            QStringLiteral("Erreurs LireBaseDepuisFichiers / Erreur lecture base / "
                           "Erreur convertisseurs PostTable TTableAmphis / Erreurs / amphi sans salle"));
}

TEST_F(NetBaseLectureTest, LaCreationEcritRelitEtReecritLaBaseOuLaFermeSiElleEchoue) {
  const QString neuve = Dossier.path() + QStringLiteral("/Neuve.kal");
  QStringList remplie;
  // No modes are given, so the instanciator's one, reading and writing, is used for the creation.
  Base->CreerBase(neuve, {}, [&remplie](TNetBase* ABase) { remplie << ABase->NomFichier(); }, nullptr);
  // Filled exactly once, when the base already bears the name of its future file.
  EXPECT_EQ(remplie, QStringList{TPath::Make(QString(), neuve, true)});
  // The created file stays open from one end to the other: no Ouvrir and no Fermer between the two
  // writes and the reading.
  EXPECT_EQ(Fichier().Operations, (QStringList{QStringLiteral("Creer %1").arg(int(M::GOF_LectureEcriture)), "Ecrire",
                                               "Lire", "Ecrire"}));
  EXPECT_TRUE(Base->EstChargee());
  EXPECT_FALSE(Base->Identifiant().isEmpty());
  EXPECT_FALSE(Base->EtatActif(EtatNetBaseCreation));
  EXPECT_EQ(Base->GetVersionDonnees(), (TypeVersion{6, 0}));

  // A write that fails: the base is closed and the failure goes on.
  Base->Appels.clear();
  Fichier().LeveEcrire = true;
  // No filling function is given, which is allowed. The write raises
  // EExceptionEcritureFichierPhysique, caught here through its base class.
  EXPECT_THROW(Base->CreerBase(Dossier.path() + QStringLiteral("/Autre.kal"), {}, nullptr, nullptr),
               EExceptionEcritureFichier);
  EXPECT_FALSE(Base->EstChargee());
  EXPECT_TRUE(Base->NomFichier().isEmpty());
  EXPECT_FALSE(Fichier().EstOuvert());
  EXPECT_EQ(Base->Appels, QStringList{"ApresEchecOuverture"});
}

}  // namespace netbaselecture_test
}  // namespace ks
