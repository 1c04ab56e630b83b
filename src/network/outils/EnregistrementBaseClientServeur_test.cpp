// The base-saving check: the file name, the diagnostics folder, the refusal
// without the administrator, the file written and read back as the same base,
// state 13 around the write, and the reread through a free rank.
#include "network/outils/EnregistrementBaseClientServeur.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/Application.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/RapportErreur.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "database/netbase/ListeNetBases.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/testing/BaseKSTest.h"
#include "model/conteneurs/Conteneurs.h"
#include "network/orders/OrdreReseau.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "network/testing/OrdresEssai.h"

namespace ks {
namespace enregistrement_base_test {
using test::TGestionUtilisateurConnecteTest;

TEST(EnregistrementBaseClientServeur, NomDuFichier) {
  struct TCas {
    QString Base, Machine, Libelle, Attendu;
  };
  // In the path row the slashes go first, giving ".._.._etc_passwd"; each ".." then becomes "__",
  // which makes six underscores, and the separator before the label is the seventh. In the last
  // row ".." gives two, three with the separator.
  const TCas cas[] = {
      {"/plannings/Plan 2015.kal", "srv", "MEMOIRE", "Plan 2015_srv_MEMOIRE.SAV"},
      {"Plan 2015.kal", "srv.ecole.fr", "FICHIER", "Plan 2015_srv.ecole.fr_FICHIER.SAV"},
      {"/a/b.c.kal", "srv", "MEMOIRE", "b.c_srv_MEMOIRE.SAV"},  // only the last extension goes
      {"/a/P.kal", "srv", "../../etc/passwd", "P_srv_______etc_passwd.SAV"},
      {"/a/P.kal", "srv", "a\\b\nc", "P_srv_a_b_c.SAV"},
      {"/a/P.kal", "srv", "..", "P_srv___.SAV"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Libelle.toStdString());
    const QString nom = NomFichierEnregistrementBase(c.Base, c.Machine, c.Libelle);
    EXPECT_EQ(nom, c.Attendu);
    // Holds apart from the expected texts: a mistake in the table could not let a folder separator
    // through.
    EXPECT_FALSE(nom.contains(u'/'));
  }
}

TEST(EnregistrementBaseClientServeur, PeutEcrireDansRepertoire) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  // An existing folder; a missing one is created with its parents; the test file never stays.
  EXPECT_TRUE(PeutEcrireDansRepertoire(dossier.path()));
  // Neither "a" nor "a/b" exists yet, so the call has to create both levels.
  EXPECT_TRUE(PeutEcrireDansRepertoire(dossier.filePath("a/b")));
  EXPECT_TRUE(QDir(dossier.filePath("a/b")).exists());
  // Only files are listed, so the folder "a" just created does not count.
  EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(QDir(dossier.filePath("a/b")).entryList(QDir::Files).isEmpty());
  // No path, a folder under a file, a folder that cannot be written.
  EXPECT_FALSE(PeutEcrireDansRepertoire(QString()));
  // An ordinary file used as a parent folder: "fichier/sous" can be neither found nor created.
  QFile fichier(dossier.filePath("fichier"));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.close();
  EXPECT_FALSE(PeutEcrireDansRepertoire(dossier.filePath("fichier/sous")));
  if (::geteuid() != 0) {  // root writes anywhere
    const QString lecture = dossier.filePath("lecture");
    ASSERT_TRUE(QDir().mkpath(lecture));
    // 0500 allows reading and entering but not writing. The folder exists, so it is the creation
    // of the test file that has to fail.
    ASSERT_EQ(::chmod(QFile::encodeName(lecture).constData(), 0500), 0);
    EXPECT_FALSE(PeutEcrireDansRepertoire(lecture));
    ::chmod(QFile::encodeName(lecture).constData(), 0700);
  }
}

// The stand: a data folder, a list of open bases of test bases over real
// base files, the connected user (the administrator unless a test says
// otherwise) and an application that writes down its unit-test context.
class EnregistrementBaseTest : public ::testing::Test {
 protected:
  // The dictionary of extensions is shared by the whole process, so what is registered here has to
  // be taken out in TearDown, or the next test would find this user.
  void SetUp() override {
    ASSERT_TRUE(Donnees.isValid());
    Stand = std::make_unique<test::TStandEnregistrementBase>(Donnees.path() + u'/');  // as the data folder is given
    Utilisateur = Nouveau<TGestionUtilisateurConnecteTest>();
    Utilisateur->Administrateur = true;
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionUtilisateurConnecte::IID, Utilisateur.get());
  }
  void TearDown() override {
    // Also runs after the test that has already removed the holder itself, so it has to bear a
    // second removal.
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
    Stand.reset();
  }

  test::TStandEnregistrementBase& S() { return *Stand; }
  // Put together from the data folder and not asked from DossierDiagnostics, which would create
  // the folder and spoil the checks that it does not exist.
  QString Diagnostics() const { return Donnees.filePath("Diagnostics"); }
  // The base name is fixed, so this path fits only tests whose planning is called "Plan 2015.kal".
  QString Fichier(const QString& ALibelle) const {
    return Diagnostics() + u'/' + NomFichierEnregistrementBase(QStringLiteral("Plan 2015.kal"), NomCompletMachine(), ALibelle);
  }
  // Hidden files are included so that a temporary file left under a dotted name would show.
  // Folders are not listed, which one test relies on when a folder takes the place of the file.
  QStringList FichiersDiagnostics() const {
    return QDir(Diagnostics()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // Declared first and so destroyed last: the folder outlives the stand that works in it.
  QTemporaryDir Donnees;
  std::unique_ptr<test::TStandEnregistrementBase> Stand;
  Ptr<TGestionUtilisateurConnecteTest> Utilisateur;
};

TEST_F(EnregistrementBaseTest, LaBaseEstEcriteDansLeDossierDeDiagnosticEtSeRelitALIdentique) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101"), QStringLiteral("B202")});
  // Nil is the success answer.
  EXPECT_EQ(EnregistrerBaseOuverte(0, QString::fromLatin1(cLibelleEnregistrementMemoire)), nullptr);

  // Compares the whole list, so it checks the name and also that neither the trial file nor a
  // temporary one stayed behind.
  EXPECT_EQ(FichiersDiagnostics(), QStringList{QFileInfo(Fichier("MEMOIRE")).fileName()});
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Diagnostics()).constData(), &etat), 0);
  // The mask keeps the special bits as well, so the mode has to be exactly 0700.
  EXPECT_EQ(etat.st_mode & 07777, 0700u);
  EXPECT_EQ(S().LireFichierEnregistre(Fichier("MEMOIRE")), S().Salles(0));
  // State 13: the identifier is written empty; it is off again afterwards.
  EXPECT_FALSE(S().Planning()->EtatActif(EtatNetBaseSansIdentifiant));
  EXPECT_TRUE(S().IdentifiantLu().isEmpty());
  // The planning does have an identifier, so the empty one in the file comes from the state and
  // not from a base that had none.
  EXPECT_FALSE(S().Planning()->Identifiant().isEmpty());
  // A copy is no save of the base: its changes still count as unsaved.
  EXPECT_TRUE(S().Planning()->BaseModifiee());
  // The base had this state off before the save, so the guard switched it on and has to switch it
  // off again.
  EXPECT_FALSE(S().Planning()->EtatActif(EtatNetBaseSessionConservee));

  // Saved again: the file is replaced whole, nothing else is left beside it.
  S().AjouterSalle(0, QStringLiteral("C303"));
  // The planning has gained a room since the first save, so a file left as it was would fail the
  // comparison that follows.
  EXPECT_EQ(EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE")), nullptr);
  EXPECT_EQ(S().LireFichierEnregistre(Fichier("MEMOIRE")), S().Salles(0));
  EXPECT_EQ(FichiersDiagnostics().size(), 1);
}

TEST_F(EnregistrementBaseTest, SansLAdministrateurRienNEstEcrit) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  const QStringList avant = S().Salles(0);
  // Asserted at the start, since the same check after the refusal would prove nothing on a base
  // that was never modified.
  ASSERT_TRUE(S().Planning()->BaseModifiee());
  // The order of the rounds matters: the second removes the holder, and nothing in the loop puts
  // it back. First the user is not the administrator, then there is no holder at all; both must
  // give the same refusal.
  for (bool avecGestion : {true, false}) {
    SCOPED_TRACE(avecGestion);
    Utilisateur->Administrateur = false;
    if (!avecGestion) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
    Ptr<IResultat> resultat = EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE"));
    ASSERT_NE(resultat, nullptr);
    EXPECT_EQ(resultat->GetMessage(), "Enregistrement de la base refusé : droits d'administrateur nécessaires");
    // The right is tested before the folder is made, so not even an empty folder may appear.
    EXPECT_FALSE(QDir(Diagnostics()).exists());
    EXPECT_EQ(S().Salles(0), avant);
    EXPECT_TRUE(S().Planning()->BaseModifiee());
  }
}

TEST_F(EnregistrementBaseTest, UnLibelleAvecUnCheminResteDansLeDossierDeDiagnostic) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  EXPECT_EQ(EnregistrerBaseOuverte(0, QStringLiteral("../../evasion")), nullptr);
  // The label becomes ".._.._evasion", then "______evasion". Reducing it a second time, as the
  // expected name does, changes nothing.
  EXPECT_EQ(FichiersDiagnostics(), QStringList{NomFichierEnregistrementBase(QStringLiteral("Plan 2015.kal"),
                                                                           NomCompletMachine(), "______evasion")});
  // One level above the diagnostics folder, where a single ".." left in the name would have led.
  EXPECT_EQ(QDir(Donnees.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(EnregistrementBaseTest, LesEchecsSontRendusEnErreurEtLEtat13Retombe) {
  // An empty rank.
  Ptr<IResultat> resultat = EnregistrerBaseOuverte(3, QStringLiteral("MEMOIRE"));
  // No base has been created yet, so the rank is certainly empty.
  ASSERT_NE(resultat, nullptr);
  EXPECT_EQ(resultat->GetMessage(), "Aucune base ouverte à l'emplacement 3");

  // A diagnostics folder that cannot be made (a file holds its name).
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  {
    // The block closes the file, whose only use is to occupy the folder's name.
    QFile bouchon(Diagnostics());
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
  }
  resultat = EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE"));
  ASSERT_NE(resultat, nullptr);
  // The text comes from the exception of DossierDiagnostics, caught and turned into a result; it
  // names the folder without the final '/'.
  EXPECT_EQ(resultat->GetMessage(), "Impossible de créer le dossier de diagnostic " + Diagnostics());
  EXPECT_FALSE(S().Planning()->EtatActif(EtatNetBaseSansIdentifiant));
  // Frees the name again, since the next cases need the folder to be created.
  ASSERT_TRUE(QFile::remove(Diagnostics()));

  // A write that raises: an error, state 13 off, no file, no temporary file.
  S().EcritureRefusee(true);
  resultat = EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE"));
  ASSERT_NE(resultat, nullptr);
  EXPECT_FALSE(resultat->GetMessage().isEmpty());
  EXPECT_FALSE(S().Planning()->EtatActif(EtatNetBaseSansIdentifiant));
  // The base is written into memory first, so a write that raises ends before the .SAV file is
  // begun. The trial file has been deleted by then.
  EXPECT_TRUE(FichiersDiagnostics().isEmpty());
  S().EcritureRefusee(false);

  // The file cannot take its name (a folder holds it): an error, the folder
  // untouched, no temporary file left beside it.
  ASSERT_TRUE(QDir().mkpath(Fichier("MEMOIRE")));
  // The folder passes the trial write and the base is written into memory, so only the last step,
  // putting the file under its name, can fail here.
  resultat = EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE"));
  ASSERT_NE(resultat, nullptr);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_TRUE(FichiersDiagnostics().isEmpty());
  EXPECT_TRUE(QFileInfo(Fichier("MEMOIRE")).isDir());
  // rmdir removes only an empty folder, so this also shows that nothing was put into it.
  ASSERT_TRUE(QDir().rmdir(Fichier("MEMOIRE")));

  // A write that answers an error without raising: that error, no file.
  S().EcritureEnErreur(true);
  resultat = EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE"));
  ASSERT_NE(resultat, nullptr);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_FALSE(S().Planning()->EtatActif(EtatNetBaseSansIdentifiant));
  EXPECT_TRUE(FichiersDiagnostics().isEmpty());
  // Each simulated failure is switched off before the next one, so that an error can be traced to
  // a single cause.
  S().EcritureEnErreur(false);

  // No data folder known.
  S().DossierDonnees(QString());
  resultat = EnregistrerBaseOuverte(0, QStringLiteral("MEMOIRE"));
  ASSERT_NE(resultat, nullptr);
  // An empty path is treated as no known folder; the exception arrives here as a result.
  EXPECT_EQ(resultat->GetMessage(), "Dossier de données de l'application inconnu");
}

TEST_F(EnregistrementBaseTest, LaRelectureEnregistreLaBaseRelueDansUnRangLibrePuisLeRend) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101"), QStringLiteral("B202")});
  S().CreerBase(1);  // rank 1 is taken: the first free one is 2
  FixerRangBaseCourante(0);
  // Starts at a value that is no rank, so a function that was never called would show in the check
  // below.
  int32_t rangRelu = -1;
  QStringList sallesRelues;
  QStringList contexte;
  // The values are copied during the call because the base read back is gone once the function
  // returns.
  Ptr<IResultat> resultat = RelireBaseCouranteEtEnregistrer([&](int32_t ARang) {
    rangRelu = ARang;
    sallesRelues = S().Salles(ARang);
    contexte = S().Contexte();
    EXPECT_EQ(RangBaseCourante(), ARang);
    EXPECT_EQ(GetNetBaseOuverte(ARang)->NomFichier(), S().Planning()->NomFichier());
    return EnregistrerBaseOuverte(ARang, QString::fromLatin1(cLibelleEnregistrementFichier));
  });
  EXPECT_EQ(resultat, nullptr);
  EXPECT_EQ(rangRelu, 2);
  EXPECT_EQ(sallesRelues, S().Salles(0));
  // The list was copied during the call: the context had been entered but not yet left.
  EXPECT_EQ(contexte, QStringList{"debut"});
  // The file is found under the planning's name because the base read back was given that name.
  EXPECT_EQ(S().LireFichierEnregistre(Fichier("FICHIER")), S().Salles(0));
  // Afterwards: the rank free again, the current rank as before, the context left.
  EXPECT_EQ(GetNetBaseOuverte(2), nullptr);
  // The clean-up removes only the rank it took; the base already open at 1 stays.
  EXPECT_NE(GetNetBaseOuverte(1), nullptr);
  EXPECT_EQ(RangBaseCourante(), 0);
  EXPECT_EQ(S().Contexte(), (QStringList{"debut", "fin"}));
  // The planning was written into memory with its session kept, so it still counts as modified.
  EXPECT_TRUE(S().Planning()->BaseModifiee());
}

TEST_F(EnregistrementBaseTest, UneRelectureQuiEchoueRendLeRangEtLeRangCourant) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  FixerRangBaseCourante(0);
  // The read fails: the base read is removed, the rank and context given back.
  S().LectureRefusee(true);
  // Shared by the first two cases and never reset: it has to stay false through both.
  bool enregistre = false;
  EXPECT_THROW(RelireBaseCouranteEtEnregistrer([&](int32_t) {
                 enregistre = true;
                 return Ptr<IResultat>();
               }),
               Exception);
  // The exception leaves before the function is reached.
  EXPECT_FALSE(enregistre);
  // Only rank 0 is taken in this test, so 1 is the rank the reread used.
  EXPECT_EQ(GetNetBaseOuverte(1), nullptr);
  EXPECT_EQ(RangBaseCourante(), 0);
  // "fin" is noted although the function was left by an exception, which shows that the context is
  // closed by its guard.
  EXPECT_EQ(S().Contexte(), (QStringList{"debut", "fin"}));
  S().LectureRefusee(false);

  // The read answers errors without raising: they are the answer, nothing is
  // saved as if the base had read back whole, and the same clean-up follows.
  S().LectureEnErreur(true);
  Ptr<IResultat> resultat = RelireBaseCouranteEtEnregistrer([&](int32_t) {
    enregistre = true;
    return Ptr<IResultat>();
  });
  ASSERT_NE(resultat, nullptr);
  // Here the failure comes back as a value, so it is the test of EstErreur that stops the save,
  // not an exception.
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_FALSE(enregistre);
  EXPECT_EQ(GetNetBaseOuverte(1), nullptr);
  EXPECT_EQ(RangBaseCourante(), 0);
  S().LectureEnErreur(false);

  // The save of the base read raises: the same.
  EXPECT_THROW(RelireBaseCouranteEtEnregistrer([&](int32_t) -> Ptr<IResultat> { throw Exception("échec"); }),
               Exception);
  // This time the base had been created and read in full before the exception, and it has to be
  // removed all the same.
  EXPECT_EQ(GetNetBaseOuverte(1), nullptr);
  EXPECT_EQ(RangBaseCourante(), 0);
  // The planning itself is not touched by the clean-up of the base read back.
  EXPECT_NE(GetNetBaseOuverte(0), nullptr);
}

TEST(OrdresEnregistrementBase, LesOctetsSuiventLaPartieHeriteeEtSeRelisent) {
  // Rank 3 differs from the field's default of 0, so a rank lost on the way would be seen.
  Detenu<TCommandeEnregistrerBaseClientEtServeur> commande =
      NouveauDetenu<TCommandeEnregistrerBaseClientEtServeur>("C:/Temp", 3, nullptr, "MEMOIRE");
  const QByteArray octets = EcrireOrdreRequete(commande.get());
  // The expected layout is a Boolean (false, as the command expects no answer), the class name in
  // capitals, the rank, the folder and the label. Comparing bytes catches a change of order that a
  // mere round trip would miss, since writer and reader could change together.
  EXPECT_EQ(octets, test::BooleenFil(false) + test::ChaineFil("TCOMMANDEENREGISTRERBASECLIENTETSERVEUR") +
                        test::EntierFil(3) + test::ChaineFil("C:/Temp") +
                        test::ChaineFil("MEMOIRE"));
  Detenu<TOrdreReseau> lue = LireOrdreRequete(octets, nullptr);
  auto* relue = dynamic_cast<TCommandeEnregistrerBaseClientEtServeur*>(lue.get());
  ASSERT_NE(relue, nullptr);
  EXPECT_FALSE(relue->GetReponseAttendue());
  EXPECT_EQ(relue->Rang(), 3);
  EXPECT_EQ(relue->Repertoire(), "C:/Temp");
  EXPECT_EQ(relue->Libelle(), "MEMOIRE");

  // Both values are tried, since false is also the field's default and alone would not prove that
  // the Boolean is read.
  for (bool relecture : {false, true}) {
    Detenu<TOrdreDemanderEnregistrementBaseClientEtServeur> requete =
        NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>("dossier é", relecture, nullptr);
    const QByteArray octetsRequete = EcrireOrdreRequete(requete.get());
    EXPECT_EQ(octetsRequete, test::BooleenFil(true) +
                                 test::ChaineFil("TORDREDEMANDERENREGISTREMENTBASECLIENTETSERVEUR") +
                                 test::ChaineFil("dossier é") + test::BooleenFil(relecture));
    Detenu<TOrdreReseau> lueRequete = LireOrdreRequete(octetsRequete, nullptr);
    auto* relueRequete = dynamic_cast<TOrdreDemanderEnregistrementBaseClientEtServeur*>(lueRequete.get());
    ASSERT_NE(relueRequete, nullptr);
    // Unlike the command, the request expects an answer, which is the leading Boolean in its
    // bytes.
    EXPECT_TRUE(relueRequete->GetReponseAttendue());
    EXPECT_EQ(relueRequete->Repertoire(), "dossier é");
    EXPECT_EQ(relueRequete->AvecRelecture(), relecture);
    // Cut short: refused.
    EXPECT_THROW(LireOrdreRequete(octetsRequete.left(octetsRequete.size() - 1), nullptr), EOrdreReseauRefuse);
  }
}

TEST_F(EnregistrementBaseTest, LaCommandeRecueEnregistreLaBaseDeSonRangHorsDuDossierDuPair) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  // A real folder that can be written, so that it staying empty means the order ignored it and not
  // that a write failed.
  QTemporaryDir ailleurs;
  Detenu<TCommandeEnregistrerBaseClientEtServeur> envoyee =
      NouveauDetenu<TCommandeEnregistrerBaseClientEtServeur>(ailleurs.path(), 0, nullptr, "MEMOIRE");
  // Goes through bytes, so the executed order is one re-created by its name, as on the receiving
  // side.
  Detenu<TOrdreReseau> recue = LireOrdreRequete(EcrireOrdreRequete(envoyee.get()), nullptr);
  Ptr<IResultat> resultat;
  recue->Executer(resultat);
  EXPECT_EQ(resultat, nullptr);
  EXPECT_TRUE(QDir(ailleurs.path()).isEmpty());
  EXPECT_EQ(S().LireFichierEnregistre(Fichier("MEMOIRE")), S().Salles(0));

  Utilisateur->Administrateur = false;
  // The same order object again: the right is tested at each execution, not once when the order is
  // read.
  recue->Executer(resultat);
  ASSERT_NE(resultat, nullptr);
  EXPECT_EQ(resultat->GetMessage(), "Enregistrement de la base refusé : droits d'administrateur nécessaires");
}

TEST_F(EnregistrementBaseTest, LaRequeteEnvoieLaCommandePuisEnregistreIciAvecOuSansRelecture) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101"), QStringLiteral("B202")});
  // Registered so that the request finds an interlocutor, which notes the bytes sent and the
  // authorisations.
  test::TInterlocuteurEssai* interlocuteur = S().RecenserInterlocuteur();
  FixerRangBaseCourante(0);
  QTemporaryDir ailleurs;
  for (bool relecture : {false, true}) {
    SCOPED_TRACE(relecture);
    // Clears the files of the first round, so that each round is judged on what it wrote itself.
    QDir(Diagnostics()).removeRecursively();
    interlocuteur->Requetes.clear();
    interlocuteur->Autorisations.clear();
    Detenu<TOrdreDemanderEnregistrementBaseClientEtServeur> envoyee =
        NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>(ailleurs.path(), relecture, nullptr);
    Detenu<TOrdreReseau> recue = LireOrdreRequete(EcrireOrdreRequete(envoyee.get()), nullptr);
    Ptr<IResultat> resultat;
    recue->Executer(resultat);
    EXPECT_EQ(resultat, nullptr);

    // The command went to interlocutor 1, without waiting, with authorisations 128.
    ASSERT_EQ(interlocuteur->Requetes.size(), 1);
    EXPECT_EQ(interlocuteur->Autorisations, std::vector<int32_t>{128});
    // Reads the noted bytes as the other side would, which checks the command as sent and not the
    // object it was made from.
    Detenu<TOrdreReseau> transmise = LireOrdreRequete(interlocuteur->Requetes[0], nullptr);
    auto* commande = dynamic_cast<TCommandeEnregistrerBaseClientEtServeur*>(transmise.get());
    ASSERT_NE(commande, nullptr);
    EXPECT_FALSE(commande->GetReponseAttendue());
    EXPECT_EQ(commande->Rang(), 0);
    EXPECT_EQ(commande->Libelle(), "MEMOIRE");
    EXPECT_EQ(commande->Repertoire(), ailleurs.path());

    // Saved here too; with the reread, the base read back as well.
    EXPECT_EQ(S().LireFichierEnregistre(Fichier("MEMOIRE")), S().Salles(0));
    // The second file must exist with the reread and be absent without it.
    EXPECT_EQ(QFile::exists(Fichier("FICHIER")), relecture);
    if (relecture) {
      EXPECT_EQ(S().LireFichierEnregistre(Fichier("FICHIER")), S().Salles(0));
    }
    EXPECT_TRUE(QDir(ailleurs.path()).isEmpty());
    EXPECT_EQ(GetNetBaseOuverte(1), nullptr);
    EXPECT_EQ(RangBaseCourante(), 0);
    // The first round enters no context, hence 0; the second adds "debut" and "fin", hence 2. The
    // list is not cleared between rounds, so the count depends on false coming first.
    EXPECT_EQ(S().Contexte().size(), relecture ? 2 : 0);
  }
}

TEST_F(EnregistrementBaseTest, LaRequeteRefuseeNEnvoieEtNEcritRien) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  // Registered although nothing should be sent: without it the empty lists below would prove
  // nothing.
  test::TInterlocuteurEssai* interlocuteur = S().RecenserInterlocuteur();
  Utilisateur->Administrateur = false;
  // Asks for the reread, so that the empty context at the end shows the refusal came before that
  // step too.
  Detenu<TOrdreDemanderEnregistrementBaseClientEtServeur> requete =
      NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>(QString(), true, nullptr);
  Ptr<IResultat> resultat;
  requete->Executer(resultat);
  ASSERT_NE(resultat, nullptr);
  EXPECT_EQ(resultat->GetMessage(), "Enregistrement de la base refusé : droits d'administrateur nécessaires");
  EXPECT_TRUE(interlocuteur->Requetes.isEmpty());
  EXPECT_TRUE(interlocuteur->Autorisations.empty());
  EXPECT_FALSE(QDir(Diagnostics()).exists());
  EXPECT_TRUE(S().Contexte().isEmpty());
}

TEST_F(EnregistrementBaseTest, LaRequeteDontLaRelectureEchoueRendLeRangEtLeRangCourant) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  S().RecenserInterlocuteur();
  FixerRangBaseCourante(0);
  S().LectureRefusee(true);
  Detenu<TOrdreDemanderEnregistrementBaseClientEtServeur> requete =
      NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>(QString(), true, nullptr);
  Ptr<IResultat> resultat;
  // The request does not turn this failure into a result: the exception passes through Traiter and
  // Executer to the caller.
  EXPECT_THROW(requete->Executer(resultat), Exception);
  EXPECT_EQ(GetNetBaseOuverte(1), nullptr);
  EXPECT_EQ(RangBaseCourante(), 0);
  EXPECT_EQ(S().Contexte(), (QStringList{"debut", "fin"}));
  EXPECT_TRUE(QFile::exists(Fichier("MEMOIRE")));  // the save in memory came first
  // The second file would be written only by the function given to the reread, which is never
  // reached.
  EXPECT_FALSE(QFile::exists(Fichier("FICHIER")));
}

TEST_F(EnregistrementBaseTest, SansInterlocuteurLaRequeteEnregistreIciEtRendLEchecDeLEnvoi) {
  S().CreerPlanning(QStringLiteral("Plan 2015.kal"), {QStringLiteral("A101")});
  // No interlocutor is registered here, and there is no reread, so an error can come only from the
  // save here or from the sending.
  Detenu<TOrdreDemanderEnregistrementBaseClientEtServeur> requete =
      NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>(QString(), false, nullptr);
  Ptr<IResultat> resultat;
  requete->Executer(resultat);
  ASSERT_NE(resultat, nullptr);
  EXPECT_TRUE(resultat->EstErreur());
  // The save here succeeded, so the error answered is that of the sending, the last in the order
  // of choice.
  EXPECT_TRUE(QFile::exists(Fichier("MEMOIRE")));
}

}  // namespace enregistrement_base_test
}  // namespace ks
