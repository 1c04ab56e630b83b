/*
 * Checks the archives of a planning by building them from files on disk and reading the zip back.
 * Most tests follow one path: choose the annexes, run LancerConstruction into a file or a memory
 * stream, then compare the entry names, some contents and the elements of the descriptor, taken as
 * the last entry. The others cover what surrounds that path: the target's name, a construction
 * that fails, the journal and profiles, and a base held open in the list of open bases. The
 * helpers keep the order of the zip, so the comparisons check the order as well as the content.
 */
#include "model/archives/ConstructeurArchive.h"

#include <gtest/gtest.h>

#include "core/system/CompresseurLibzip.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/ProgressionTest.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks {
namespace {

using enum TypeFichierAnnexeArchive;
using TEntreesArchive = std::vector<std::pair<QString, QByteArray>>;

QStringList NomsEntrees(const TEntreesArchive& AEntrees) {
  QStringList noms;
  for (const auto& [nom, contenu] : AEntrees) noms << nom;
  return noms;
}

// A missing entry gives the text "absente" instead of an empty content, so it cannot be mistaken
// for an entry that is there but empty.
QByteArray ContenuEntree(const TEntreesArchive& AEntrees, const QString& ANom) {
  for (const auto& [nom, contenu] : AEntrees)
    if (nom == ANom) return contenu;
  return "absente";
}

// The elements under the descriptor's root, "name=Emplacement".
QStringList ElementsDescriptif(const QByteArray& AOctets) {
  const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(AOctets);
  QStringList elements;
  // The version element has no Emplacement attribute and comes out as "VersionLogicielEcrivain=",
  // which is why the expected lists begin with it.
  for (const TNoeudXml& element : document->ElementDocument().ElementsEnfants())
    elements << element.Nom() + u'=' + element.Attribut(cAttributEmplacement);
  return elements;
}

// A location whose file is added, then removed before the archive is written.
class TEmplacementEphemereEssai : public TEmplacementAArchiver_JournalEvenement {
  KS_CLASSE(TEmplacementEphemereEssai, TEmplacementAArchiver_JournalEvenement)
 public:
  explicit TEmplacementEphemereEssai(const QString& AFichier) : FFichier(AFichier) {}
  void AjouterALArchive(TCompresseurLibzip* ACompresseur) override {
    essai::EcrireFichierEssai(FFichier, "ephemere");
    // Adding the file does not consume it: its content is wanted only when the writer closes, so
    // the removal on the next line makes the construction fail at its very end.
    ACompresseur->AjouterFichier(FFichier, false, QString());
    QFile::remove(FFichier);
  }

 private:
  QString FFichier;
};

// Version is kept for the whole test because a builder's constructor asks the extension dictionary
// for the program's version. Archive is computed from Planning and so must be declared after it.
class ConstructeurArchiveTest : public ::testing::Test {
 protected:
  essai::TVersionProgrammeArchiveEssai Version;
  essai::TFichiersPlanningEssai Planning;
  QString Archive = Planning.Chemin(QStringLiteral("Archives/Lycee_20150202_14h05.arch.zip"));

  void SetUp() override { QDir().mkpath(Planning.Chemin(QStringLiteral("Archives"))); }
};

// A base not loaded, with photos and letter templates: the base file, its
// users' folder (not recursive), the photos below PHOTO, no letter template
// (the folder is empty), and the descriptor last, byte for byte.
TEST_F(ConstructeurArchiveTest, ArchiveDUneBaseNonChargeeEtSonDescriptif) {
  // FAA_InternetCategorie has no location in this builder: it is given to show that it adds
  // neither an entry nor an element.
  const auto constructeur = TConstructeurArchiveBaseSansProfils::CreateBaseNonChargee(
      Planning.Base, TypeFichiersAnnexesArchives{FAA_Photos, FAA_LettresTypes, FAA_InternetCategorie});
  Ptr<test::TProgressionTest> progression = Nouveau<test::TProgressionTest>();
  // Starting from 9 proves the reset: the construction sets the value to 0 and two steps bring it
  // to 2, where 11 would mean that the old value was kept.
  progression->Valeur = 9;
  constructeur->LancerConstruction(Archive, progression.get());

  const TEntreesArchive entrees = essai::EntreesArchiveEssai(Archive);
  EXPECT_EQ(NomsEntrees(entrees),
            (QStringList{"Lycee.kal", "Lycee/UTILISATEURS/01_00000001_00.util", "Lycee/UTILISATEURS/02_00000002_00.util",
                         "Lycee/PHOTO/eleve1.jpg", "Lycee/PHOTO/2015/eleve2.jpg", "ContenuArchive.xml"}));
  EXPECT_EQ(ContenuEntree(entrees, "Lycee.kal"), "la base");
  EXPECT_EQ(ContenuEntree(entrees, "Lycee/PHOTO/eleve1.jpg"), QByteArray(70000, '\x7f'));
  // One base file, two user files, two photos and the descriptor make 6.
  EXPECT_EQ(constructeur->NombreFichiersArchives(), 6u);
  // One step per file of a folder.
  EXPECT_EQ(progression->Valeur, 2u);
  // The exact bytes also fix the indentation: Numero is three levels below the root and so has 12
  // blanks, and the elements without children stay on one line.
  EXPECT_EQ(ContenuEntree(entrees, "ContenuArchive.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<InfosArchive>\n"
            "    <VersionLogicielEcrivain>\n"
            "        <TypeVersion>\n"
            "            <Numero>13</Numero>\n"
            "            <Numero>0</Numero>\n"
            "            <Numero>0</Numero>\n"
            "            <Numero>1</Numero>\n"
            "        </TypeVersion>\n"
            "    </VersionLogicielEcrivain>\n"
            "    <Base Emplacement=\"Lycee\"/>\n"
            "    <Photos Emplacement=\"Lycee\\PHOTO\"/>\n"
            "</InfosArchive>\n");
}

// Which annex asks which location, in the builder's order; a folder that
// adds nothing writes no element, the base always one.
TEST_F(ConstructeurArchiveTest, EmplacementsSelonLesAnnexesDemandees) {
  // The letter template folder is empty by default and would give no Courriers element; this file
  // makes it count.
  essai::EcrireFichierEssai(Planning.Bases + QStringLiteral("/Lycee/LettreType/modele.rtf"), "modele");
  struct Cas {
    TypeFichiersAnnexesArchives Annexes;
    QStringList Elements;
  };
  // The second case gives only flags that no location answers to. The last one gives its flags in
  // another order than the builder's, and the elements must still come out in the builder's.
  for (const Cas& c : {
           Cas{{}, {"Base=Lycee"}},
           Cas{{FAA_QCM, FAA_BaseEnMemoireDirecte, FAA_InternetCategorie}, {"Base=Lycee"}},
           Cas{{FAA_DocumentsJoints}, {"Base=Lycee", "DocJoints=Lycee\\DocJoint", "DocJointStage=Lycee\\DocStage"}},
           Cas{{FAA_LettresTypes}, {"Base=Lycee", "Courriers=Lycee\\LettreType"}},
           Cas{{FAA_CourriersArchives}, {"Base=Lycee", "Archives=Lycee\\LettreExp"}},
           Cas{{FAA_CourriersArchives, FAA_Photos, FAA_DocumentsJoints, FAA_LettresTypes},
               {"Base=Lycee", "Photos=Lycee\\PHOTO", "Courriers=Lycee\\LettreType", "DocJoints=Lycee\\DocJoint",
                "DocJointStage=Lycee\\DocStage", "Archives=Lycee\\LettreExp"}},
       }) {
    SCOPED_TRACE(c.Elements.join(' ').toStdString());
    TMemoryStream flux;
    TConstructeurArchiveBaseSansProfils constructeur(nullptr, Planning.Base, c.Annexes);
    // The empty file name sends the archive to the stream, and a null progression is accepted.
    constructeur.LancerConstruction(&flux, QString(), nullptr);
    const TEntreesArchive entrees = essai::EntreesArchiveEssai(flux);
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(entrees.empty());
    EXPECT_EQ(entrees.back().first, cNomDescriptifArchive);
    EXPECT_EQ(ElementsDescriptif(entrees.back().second), QStringList{"VersionLogicielEcrivain="} + c.Elements);
    EXPECT_EQ(constructeur.NombreFichiersArchives(), uint32_t(entrees.size()));
  }
}

// "Lycee .kal": the base's element keeps the blank, the folders are those
// of the companion folder, whose name is trimmed.
TEST(ConstructeurArchive, NomDeBaseAvecBlancs) {
  essai::TVersionProgrammeArchiveEssai version;
  // The blank belongs to the base's name: the file is "Lycee .kal" while its companion folder is
  // "Lycee". The fixture's planning has no such blank, so this test makes its own.
  essai::TFichiersPlanningEssai planning(QStringLiteral("Lycee "));
  TMemoryStream flux;
  TConstructeurArchiveBaseSansProfils constructeur(nullptr, planning.Base, {FAA_Photos});
  constructeur.LancerConstruction(&flux, QString(), nullptr);
  const TEntreesArchive entrees = essai::EntreesArchiveEssai(flux);
  EXPECT_EQ(NomsEntrees(entrees),
            (QStringList{"Lycee .kal", "Lycee/UTILISATEURS/01_00000001_00.util", "Lycee/UTILISATEURS/02_00000002_00.util",
                         "Lycee/PHOTO/eleve1.jpg", "Lycee/PHOTO/2015/eleve2.jpg", "ContenuArchive.xml"}));
  EXPECT_EQ(ElementsDescriptif(entrees.back().second),
            (QStringList{"VersionLogicielEcrivain=", "Base=Lycee ", "Photos=Lycee\\PHOTO"}));
}

TEST_F(ConstructeurArchiveTest, ExtensionsIgnoreesEtNomGardeOuForce) {
  TConstructeurArchiveBaseKS constructeur(nullptr, Planning.Base);
  // Ten extensions come from TNetBase and seven are added after them. ".zip" and ".sauv" are in
  // both groups and so appear twice; the comparison covers the order and these repeats.
  EXPECT_EQ(constructeur.GetExtensionsIgnorees(),
            (QStringList{".sem", ".bak", ".tmp", ".zip", ".sav", ".ivb", ".arch", ".cfg", ".sauv", ".~kal", ".sauv",
                         ".zip", ".KKAL", ".KPhotos", ".KCourriers", ".KDocJoints", ".KDocJointEtablissement"}));
  // A base's archive keeps the name it is given; the plain builder forces ".zip".
  TConstructeurArchiveBaseSansProfils base(nullptr, Planning.Base, {});
  base.LancerConstruction(Archive, nullptr);
  EXPECT_TRUE(QFile::exists(Archive));
  TConstructeurArchive simple;
  // With false as last argument the location leaves out the users' settings, so only the base file
  // and the descriptor are expected below.
  simple.AjouterEmplacement(std::make_unique<TEmplacementAArchiver_Base>(Planning.Base, QStringList(), false));
  // The extension is replaced, not completed: "simple.arch" gives "simple.zip", the file read back
  // next.
  simple.LancerConstruction(Planning.Chemin(QStringLiteral("Archives/simple.arch")), nullptr);
  EXPECT_EQ(NomsEntrees(essai::EntreesArchiveEssai(Planning.Chemin(QStringLiteral("Archives/simple.zip")))),
            (QStringList{"Lycee.kal", "ContenuArchive.xml"}));
}

// A failed construction reaches the caller and leaves the archive that was
// there as it was; the count says what had been added.
TEST_F(ConstructeurArchiveTest, EchecLaisseLArchivePrecedente) {
  {
    // A first construction that succeeds provides the archive that the two failures below must not
    // touch.
    TConstructeurArchiveBaseSansProfils constructeur(nullptr, Planning.Base, {});
    constructeur.LancerConstruction(Archive, nullptr);
  }
  const QByteArray avant = essai::LireFichierEssai(Archive);
  // With an empty reference, the comparisons below would prove nothing about the archive being
  // kept.
  ASSERT_FALSE(avant.isEmpty());

  // First failure: the base file to archive does not exist.
  TConstructeurArchiveBaseSansProfils sansBase(nullptr, Planning.Chemin(QStringLiteral("Bases/Absente.kal")),
                                               {FAA_Photos});
  EXPECT_THROW(sansBase.LancerConstruction(Archive, nullptr), EExceptionNet);
  EXPECT_EQ(essai::LireFichierEssai(Archive), avant);

  // A file gone when the archive is written (added, then removed by someone else).
  TConstructeurArchiveBaseSansProfils disparu(nullptr, Planning.Base, {FAA_Photos});
  disparu.AjouterEmplacement(std::make_unique<TEmplacementEphemereEssai>(Planning.Chemin(QStringLiteral("ephemere"))));
  EXPECT_THROW(disparu.LancerConstruction(Archive, nullptr), EInOutError);
  EXPECT_EQ(essai::LireFichierEssai(Archive), avant);
  // One base, two user files, two photos, the vanished file and the descriptor make 7: all had
  // been added, so the failure came when the writer closed.
  EXPECT_EQ(disparu.NombreFichiersArchives(), 7u);
  QDir dossier(Planning.Chemin(QStringLiteral("Archives")));
  // Hidden files are listed too, so that a temporary file left beside the archive by a failed
  // construction would show.
  EXPECT_EQ(dossier.entryList(QDir::Files | QDir::Hidden), QStringList{"Lycee_20150202_14h05.arch.zip"});
}

// The full archive: the event journal from the journal's own stream, under
// its bare name, and the users-base profiles as the users base writes itself.
TEST_F(ConstructeurArchiveTest, ArchiveCompleteAvecJournalEtProfils) {
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  journaux->OuvrirFichier(Planning.Chemin(QStringLiteral("Journaux/Journal.log")), "<html>journal");
  // Declared after journaux, so it is destroyed before the object it was given.
  essai::TInscriptionJournauxArchiveEssai inscription(journaux.get());

  test::TChiffreurValeursEssai chiffreur;  // the built-in users' logins
  // Both the instanciator and the manager receive its address, so it is declared before them and
  // outlives them.
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&application);
  Ptr<TGestionBaseUtilisateurs> gestion = Nouveau<TGestionBaseUtilisateurs>(
      instanciateur.get(), Planning.Chemin(QStringLiteral("Donnees")), QStringLiteral("U.profils"), &application);
  QDir().mkpath(Planning.Chemin(QStringLiteral("Donnees")));
  gestion->Creer();
  ASSERT_EQ(gestion->Ouvrir(false), OuvertureUTICreee);
  // The reference for the profiles entry: the users base is written to memory here, and the
  // archive made afterwards must hold the same bytes. This requires that two writings of an
  // unchanged base be identical.
  TMemoryStream profils;
  Ptr<IResultat> erreur;
  static_cast<TNetBase*>(gestion->GetNetBaseUTI())->EcrireDansFlux(&profils, nullptr, erreur);

  TConstructeurArchiveBaseComplete constructeur(
      nullptr, Planning.Base, {FAA_InternetCategorie, FAA_JournalEvt, FAA_FichierProfils}, gestion.get());
  constructeur.LancerConstruction(Archive, nullptr);
  // Released only after the construction, because the profiles location was given this manager.
  gestion->Liberer();

  const TEntreesArchive entrees = essai::EntreesArchiveEssai(Archive);
  EXPECT_EQ(NomsEntrees(entrees),
            (QStringList{"Lycee.kal", "Lycee/UTILISATEURS/01_00000001_00.util", "Lycee/UTILISATEURS/02_00000002_00.util",
                         "Journal.log", "U.profils", "ContenuArchive.xml"}));
  EXPECT_EQ(ContenuEntree(entrees, "Journal.log"), "<html>journal");
  EXPECT_EQ(ContenuEntree(entrees, "U.profils"),
            QByteArray(reinterpret_cast<const char*>(profils.Memory()), qsizetype(profils.Size())));
  EXPECT_EQ(ElementsDescriptif(entrees.back().second),
            (QStringList{"VersionLogicielEcrivain=", "Base=Lycee", "JournalEvenement=Journal.log", "Profils=U.profils"}));

  // Without a users base nor a journal file, neither is archived.
  journaux->Flux.reset();
  // The journal must be gone both as a stream, dropped just above, and as a file, for its location
  // to find nothing to archive.
  QFile::remove(journaux->Fichier);
  TMemoryStream flux;
  // A null manager makes the builder turn to the extension dictionary; no users base is found
  // there, and no Profils element is expected.
  TConstructeurArchiveBaseComplete sansRien(nullptr, Planning.Base, {FAA_JournalEvt, FAA_FichierProfils}, nullptr);
  sansRien.LancerConstruction(&flux, QString(), nullptr);
  EXPECT_EQ(ElementsDescriptif(essai::EntreesArchiveEssai(flux).back().second),
            (QStringList{"VersionLogicielEcrivain=", "Base=Lycee"}));
}

// ---------------------------------------------------------------------------
// The base the server holds open: written first, then archived from its open file.

class TInstanciateurArchiveEssai : public essai::TInstanciateurBaseKSEssai {
  KS_CLASSE(TInstanciateurArchiveEssai, essai::TInstanciateurBaseKSEssai)
 public:
  essai::TStandNetBaseKS* Stand = nullptr;
  // Hands over the stand's base and open file by moving them, so it can serve only once, and Stand
  // must be set before the list asks for a base.
  void Instancier(int32_t, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override {
    ABaseXi = std::move(Stand->Base.Base);
    ANetBase = std::move(Stand->NetBase);
  }
};

TEST_F(ConstructeurArchiveTest, LaBaseOuverteSEcritAvantDEtreArchivee) {
  essai::TStandNetBaseKS stand;
  const QString base = Planning.Bases + QStringLiteral("/Ouverte.kal");
  stand.NetBase->CreerBase(base, {}, {}, nullptr);
  Ptr<TInstanciateurArchiveEssai> instanciateur = Nouveau<TInstanciateurArchiveEssai>();
  instanciateur->Stand = &stand;
  Ptr<TListeNetBases> liste = Nouveau<TListeNetBases>(instanciateur.get(), nullptr);
  // The builder is given only a file name: it is through this registered list that the open base
  // is found when the archive is built.
  TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID, static_cast<IListeNetBases*>(liste.get()));
  // Also runs when an assertion leaves the test early. The bases are closed before the list is
  // withdrawn from the dictionary, and liste, declared earlier, is still alive at that point.
  struct TRetrait {
    TListeNetBases* Liste;
    ~TRetrait() {
      Liste->FermerToutes();
      TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
    }
  } retrait{liste.get()};
  // The list now holds what the stand owned: stand.NetBase has been moved from, and the open base
  // is reached through this pointer.
  TNetBase* ouverte = liste->CreerNetBase(0, nullptr);
  ASSERT_NE(ouverte, nullptr);
  ASSERT_EQ(ouverte->NomFichier(), base);
  essai::EcrireFichierEssai(Planning.Bases + QStringLiteral("/Ouverte/UTILISATEURS/01.util"), "u");
  // What another program left in the file is not what is archived.
  essai::EcrireFichierEssai(base, "ecrase par un autre programme");

  // The base is null although it is open, which shows that the file name alone is enough to find
  // it.
  TConstructeurArchiveBaseSansProfils constructeur(nullptr, base, {});
  constructeur.LancerConstruction(Archive, nullptr);
  const TEntreesArchive entrees = essai::EntreesArchiveEssai(Archive);
  EXPECT_EQ(NomsEntrees(entrees), (QStringList{"Ouverte.kal", "Ouverte/UTILISATEURS/01.util", "ContenuArchive.xml"}));
  const QByteArray archivee = ContenuEntree(entrees, "Ouverte.kal");
  // Equality with the file on disk is not enough, since it would also hold if the foreign text had
  // been archived. The next two checks rule that out: the text is gone and the content has a real
  // base's "PARAMBASE", so the open base was written over the file first.
  EXPECT_EQ(archivee, essai::LireFichierEssai(base));
  EXPECT_NE(archivee, "ecrase par un autre programme");
  EXPECT_TRUE(archivee.contains("PARAMBASE"));
}

}  // namespace
}  // namespace ks
