#include "model/archives/ExtracteurArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <optional>

#include "core/system/CheminsSousRacine.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/testing/Affichage.h"
#include "core/text/Xml.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/testing/ArchivesEssai.h"

namespace ks {
namespace {

using enum TypeFichierAnnexeArchive;
using essai::TArborescenceEssai;

const TypeFichiersAnnexesArchives cToutesLesAnnexes{FAA_Photos, FAA_LettresTypes, FAA_CourriersArchives,
                                                    FAA_DocumentsJoints};

// An archive written entry by entry with libzip itself (names and
// attributes our writer would never write).
struct TEntreeZipEssai {
  QByteArray Nom;
  QByteArray Contenu;
  zip_uint32_t ModeUnix = 0;
};

void EcrireZipEssai(const QString& AChemin, const std::vector<TEntreeZipEssai>& AEntrees) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(AChemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const TEntreeZipEssai& entree : AEntrees) {
    zip_source_t* source = zip_source_buffer(archive, entree.Contenu.constData(), zip_uint64_t(entree.Contenu.size()), 0);
    const zip_int64_t index = zip_file_add(archive, entree.Nom.constData(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0);
    if (entree.ModeUnix)
      zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entree.ModeUnix << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

const QByteArray cDescriptifMinimal =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><InfosArchive><Base Emplacement=\"Lycee\"/></InfosArchive>";

class ExtracteurArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TConstructeurArchiveBaseComplete constructeur(nullptr, Planning.Base, cToutesLesAnnexes, nullptr);
    constructeur.LancerConstruction(Archive, nullptr);
    Entrees = int32_t(constructeur.NombreFichiersArchives());
  }

  essai::TVersionProgrammeArchiveEssai Version;
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  essai::TFichiersPlanningEssai Planning;
  QString Archive = Planning.Chemin(QStringLiteral("Lycee_20150202_14h05.arch.zip"));
  QString Restaure = Planning.Chemin(QStringLiteral("Restaure"));
  int32_t Entrees = 0;
};

// Built then extracted under another name: the same files under the new
// name (letter case ignored in the renaming), and every entry but the
// descriptor counted.
TEST_F(ExtracteurArchiveTest, ExtraiteSousUnAutreNom) {
  TExtracteurArchiveBaseComplete extracteur(false, Restaure, cToutesLesAnnexes, QStringLiteral("Lycee2"));
  extracteur.Extraire(Archive, false);
  EXPECT_TRUE(extracteur.DescriptifValide());
  EXPECT_EQ(extracteur.VersionLogicielEcrivain(), (TypeVersion{13, 0, 0, 1}));
  EXPECT_EQ(extracteur.NombreExtraits(), Entrees - 1);
  EXPECT_EQ(essai::ArborescenceEssai(Restaure),
            (TArborescenceEssai{{"Lycee2.kal", "la base"},
                                {"Lycee2/UTILISATEURS/01_00000001_00.util", "u1"},
                                {"Lycee2/UTILISATEURS/02_00000002_00.util", "u2"},
                                {"Lycee2/PHOTO/eleve1.jpg", QByteArray(70000, '\x7f')},
                                {"Lycee2/PHOTO/2015/eleve2.jpg", "e2"},
                                {"Lycee2/DocJoint/reglement.pdf", "reglement"},
                                {"Lycee2/DocStage/convention.odt", "convention"},
                                {"Lycee2/LettreExp/lettre1.rtf", "lettre"}}));
  EXPECT_EQ(extracteur.NomBaseExtraite(), "Lycee.kal");
  EXPECT_TRUE(Journaux->Evenements.isEmpty());

  // Under its stored name, the annexes not asked left in the archive.
  const QString ailleurs = Planning.Chemin(QStringLiteral("Ailleurs"));
  TExtracteurArchiveBaseComplete memeNom(false, ailleurs, {FAA_Photos}, QString());
  memeNom.Extraire(Archive, false);
  TArborescenceEssai attendu{{"Lycee.kal", "la base"},
                             {"Lycee/UTILISATEURS/01_00000001_00.util", "u1"},
                             {"Lycee/UTILISATEURS/02_00000002_00.util", "u2"},
                             {"Lycee/PHOTO/eleve1.jpg", QByteArray(70000, '\x7f')},
                             {"Lycee/PHOTO/2015/eleve2.jpg", "e2"}};
  EXPECT_EQ(essai::ArborescenceEssai(ailleurs), attendu);
}

TEST_F(ExtracteurArchiveTest, AnalyseSeuleEtSimulationNEcriventRien) {
  essai::EcrireFichierEssai(Restaure + QStringLiteral("/Lycee2.kal"), "existante");
  TExtracteurArchiveBaseComplete extracteur(false, Restaure, cToutesLesAnnexes, QStringLiteral("Lycee2"));
  extracteur.Extraire(Archive, true);
  EXPECT_TRUE(extracteur.DescriptifValide());
  EXPECT_EQ(extracteur.VersionLogicielEcrivain(), (TypeVersion{13, 0, 0, 1}));
  extracteur.SimulerExtraction(Archive);
  // Nothing made, nothing changed, not even the file a real extraction would replace.
  EXPECT_EQ(essai::ArborescenceEssai(Restaure), (TArborescenceEssai{{"Lycee2.kal", "existante"}}));
  EXPECT_EQ(QDir(Restaure).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"Lycee2.kal"});
}

// A destination whose folder cannot be made stops at the first file, with
// nothing left behind, in a simulation and in an extraction alike.
TEST_F(ExtracteurArchiveTest, DestinationImpossibleNeLaisseRien) {
  essai::EcrireFichierEssai(Restaure, "un fichier et non un dossier");
  const QString destination = Restaure + QStringLiteral("/sous");
  TExtracteurArchiveBaseComplete simulation(false, destination, cToutesLesAnnexes, QString());
  try {
    simulation.SimulerExtraction(Archive);
    ADD_FAILURE() << "la simulation a réussi";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Le répertoire d'extraction n'a pu être créé");
  }
  TExtracteurArchiveBaseComplete extraction(false, destination, cToutesLesAnnexes, QString());
  EXPECT_THROW(extraction.Extraire(Archive, false), EInOutError);
  EXPECT_EQ(essai::LireFichierEssai(Restaure), "un fichier et non un dossier");
  // The failed file is journalled as an anomaly.
  ASSERT_EQ(Journaux->Evenements.size(), 1);
  EXPECT_EQ(Journaux->Evenements[0],
            "Base | Anomalie | Extraction d'archive | Echec de l'extraction de Lycee.kal dans " + destination);
  EXPECT_EQ(extraction.NombreExtraits(), 0);

  // A simulation whose folders are made removes them.
  const QString profonde = Planning.Chemin(QStringLiteral("a/b/c"));
  TExtracteurArchiveBaseComplete profond(false, profonde, cToutesLesAnnexes, QString());
  profond.SimulerExtraction(Archive);
  EXPECT_FALSE(QFileInfo::exists(Planning.Chemin(QStringLiteral("a"))));
}

// An entry whose bytes are not what the archive says fails halfway: every
// file already extracted goes, every file already there stays as it was.
TEST_F(ExtracteurArchiveTest, EchecEnCoursDeRouteRendLaDestinationIntacte) {
  // The third photo's bytes are changed after the archive is written.
  essai::EcrireFichierEssai(Planning.Bases + QStringLiteral("/Lycee/PHOTO/zz.jpg"), QByteArray(5000, 'z'));
  TConstructeurArchiveBaseSansProfils constructeur(nullptr, Planning.Base, {FAA_Photos, FAA_DocumentsJoints});
  constructeur.LancerConstruction(Archive, nullptr);
  QByteArray octets = essai::LireFichierEssai(Archive);
  // A byte of its data, found from its local header (name at 30, its
  // length at 26, the extra field's at 28).
  const qsizetype entete = octets.indexOf("Lycee/PHOTO/zz.jpg") - 30;
  ASSERT_GE(entete, 0);
  ASSERT_EQ(octets.mid(entete, 4), QByteArray("PK\x03\x04"));
  const auto mot = [&](qsizetype APosition) { return int(uint8_t(octets[APosition])) | int(uint8_t(octets[APosition + 1])) << 8; };
  const qsizetype position = entete + 30 + mot(entete + 26) + mot(entete + 28) + 2;
  octets[position] = char(octets[position] ^ 0x55);
  essai::EcrireFichierEssai(Archive, octets);
  const TArborescenceEssai avant{{"Lycee.kal", "ancienne"}, {"Lycee/PHOTO/eleve1.jpg", "ancienne photo"}};
  for (const auto& [nom, contenu] : avant) essai::EcrireFichierEssai(Restaure + u'/' + nom, contenu);

  TExtracteurArchiveBaseComplete extracteur(false, Restaure, cToutesLesAnnexes, QString());
  EXPECT_THROW(extracteur.Extraire(Archive, false), Exception);
  EXPECT_EQ(essai::ArborescenceEssai(Restaure), avant);
  ASSERT_FALSE(Journaux->Evenements.isEmpty());
  EXPECT_TRUE(Journaux->Evenements.last().startsWith("Base | Anomalie | Extraction d'archive | Echec de l'extraction de Lycee/PHOTO/"))
      << Journaux->Evenements.join('\n').toStdString();
}

// Hostile archives are refused whole before anything is written.
TEST_F(ExtracteurArchiveTest, ArchivesHostilesRefusees) {
  struct Cas {
    const char* Raison;
    TEntreeZipEssai Entree;
  };
  essai::EcrireFichierEssai(Restaure + QStringLiteral("/Lycee.kal"), "ancienne");
  for (const Cas& c : {Cas{"remonte", {"../evil", "x"}},
                       Cas{"remonte dans un dossier", {"Lycee\\..\\..\\evil", "x"}},
                       Cas{"absolu", {"/tmp/evil", "x"}},
                       Cas{"lecteur", {"C:\\evil", "x"}},
                       Cas{"lien", {"Lycee/PHOTO/lien", "/etc/passwd", S_IFLNK | 0777}}}) {
    SCOPED_TRACE(c.Raison);
    const QString hostile = Planning.Chemin(QStringLiteral("hostile.zip"));
    EcrireZipEssai(hostile, {{"Lycee.kal", "pirate"}, c.Entree, {"ContenuArchive.xml", cDescriptifMinimal}});
    TExtracteurArchiveBaseComplete extracteur(false, Restaure, cToutesLesAnnexes, QString());
    EXPECT_THROW(extracteur.Extraire(hostile, false), EArchiveRefusee);
    EXPECT_THROW(extracteur.SimulerExtraction(hostile), EArchiveRefusee);
    EXPECT_EQ(essai::ArborescenceEssai(Restaure), (TArborescenceEssai{{"Lycee.kal", "ancienne"}}));
    EXPECT_FALSE(QFileInfo::exists(Planning.Chemin(QStringLiteral("evil"))));
  }
  // A new name that is not a bare file name is refused before anything.
  EXPECT_THROW(TExtracteurArchiveBaseComplete(false, Restaure, {}, QStringLiteral("../Lycee2")), ENomFichierRefuse);
}

// What makes a descriptor valid; the base extractor refuses an archive
// without one, the full-base extractor takes it out whole, renaming the
// base (letter case ignored).
TEST_F(ExtracteurArchiveTest, ValiditeDuDescriptif) {
  struct Cas {
    const char* Raison;
    std::optional<QByteArray> Descriptif;
    bool Valide;
    TypeVersion VersionAttendue;
  };
  for (const Cas& c : {
           Cas{"complet", "<InfosArchive><VersionLogicielEcrivain><TypeVersion><Numero>7</Numero><Numero>2</Numero>"
                          "</TypeVersion></VersionLogicielEcrivain><Base Emplacement=\"LYCEE\"/></InfosArchive>",
               true, TypeVersion{7, 2}},
           Cas{"sans version", cDescriptifMinimal, true, TypeVersion{}},
           Cas{"version sans TypeVersion",
               "<InfosArchive><VersionLogicielEcrivain/><Base Emplacement=\"Lycee\"/></InfosArchive>", true, {}},
           Cas{"autre racine", "<Archive><Base Emplacement=\"Lycee\"/></Archive>", false, {}},
           Cas{"pas du XML", "<InfosArchive>", false, {}},
           Cas{"numéro illisible",
               "<InfosArchive><VersionLogicielEcrivain><TypeVersion><Numero>sept</Numero></TypeVersion>"
               "</VersionLogicielEcrivain></InfosArchive>",
               false, {}},
           Cas{"vide", QByteArray(), false, {}},
           Cas{"absent", std::nullopt, false, {}},
       }) {
    SCOPED_TRACE(c.Raison);
    const QString archive = Planning.Chemin(QStringLiteral("cas.zip"));
    std::vector<TEntreeZipEssai> entrees{{"LYCEE.kal", "la base"}, {"lycee/PHOTO/lycee_1.jpg", "p"}};
    if (c.Descriptif) entrees.push_back({"ContenuArchive.xml", *c.Descriptif});
    EcrireZipEssai(archive, entrees);
    QDir(Restaure).removeRecursively();

    TExtracteurArchive base;
    if (c.Valide) {
      base.Extraire(archive, true);
    } else {
      try {
        base.Extraire(archive, true);
        ADD_FAILURE() << "archive acceptée";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Ce fichier n'est pas un fichier archive valide.");
      }
    }
    EXPECT_EQ(base.DescriptifValide(), c.Valide);
    EXPECT_EQ(base.VersionLogicielEcrivain(), c.VersionAttendue);

    TExtracteurArchiveBaseComplete complet(false, Restaure, cToutesLesAnnexes, QStringLiteral("Nouveau"));
    complet.Extraire(archive, false);
    if (c.Valide) {
      EXPECT_EQ(essai::ArborescenceEssai(Restaure), (TArborescenceEssai{{"Nouveau.kal", "la base"}}));
    } else {
      // Every entry, the old name replaced wherever it stands.
      TArborescenceEssai attendu{{"Nouveau.kal", "la base"}, {"Nouveau/PHOTO/Nouveau_1.jpg", "p"}};
      if (c.Descriptif) attendu["ContenuArchive.xml"] = *c.Descriptif;
      EXPECT_EQ(essai::ArborescenceEssai(Restaure), attendu);
      EXPECT_EQ(complet.NombreExtraits(), 2);
      // The archive closed, the base's name is the one it was extracted under.
      EXPECT_EQ(complet.NomBaseExtraite(), "Nouveau.kal");
    }
  }
  // An empty file is no archive.
  const QString vide = Planning.Chemin(QStringLiteral("vide.zip"));
  essai::EcrireFichierEssai(vide, QByteArray());
  TExtracteurArchive base;
  EXPECT_THROW(base.Extraire(vide, true), EArchiveRefusee);
  EXPECT_THROW(base.Extraire(Planning.Chemin(QStringLiteral("absente.zip")), true), EFOpenError);
}

// The profiles go into memory: the first entry only; a simulation into
// memory does nothing.
TEST_F(ExtracteurArchiveTest, ExtractionEnMemoire) {
  const QString archive = Planning.Chemin(QStringLiteral("profils.zip"));
  EcrireZipEssai(archive, {{"U.profils", "profils"},
                           {"u.PROFILS", "second"},
                           {"ContenuArchive.xml",
                            "<InfosArchive><Profils Emplacement=\"U.profils\"/><Base Emplacement=\"Lycee\"/></InfosArchive>"}});
  TExtracteurArchive extracteur;
  extracteur.AjouterEmplacement(TEmplacementAArchiver_Profils::CreateForExtraction());
  auto* profils = extracteur.Emplacements()[0].get();
  extracteur.SimulerExtraction(archive);
  EXPECT_EQ(profils->StreamExtrait(), nullptr);
  extracteur.Extraire(archive, false);
  ASSERT_NE(profils->StreamExtrait(), nullptr);
  EXPECT_EQ(profils->NomFichierExtrait(), "U.profils");
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(profils->StreamExtrait()->Memory()),
                       qsizetype(profils->StreamExtrait()->Size())),
            "profils");
  EXPECT_EQ(extracteur.NombreExtraits(), 1);
  // A stream handed in is filled, not replaced.
  TMemoryStream donne;
  profils->SetStreamExtrait(&donne);
  extracteur.Extraire(archive, false);
  EXPECT_EQ(profils->StreamExtrait(), &donne);
  EXPECT_EQ(donne.Size(), 7);
}

// The renaming of one entry's name: the name without extension, letter case ignored.
TEST(EmplacementAArchiver, AdapterNomFichier) {
  auto emplacement = TEmplacementAArchiver_Base::CreateForExtraction();
  struct Cas {
    const char* Nom;
    const char* Ancien;
    const char* Nouveau;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{"Lycee.kal", "Lycee", "Lycee2", "Lycee2.kal"},
                       Cas{"LYCEE/PHOTO/lycee_a.jpg", "Lycee", "Lycee2", "Lycee2/PHOTO/Lycee2_a.jpg"},
                       Cas{"Lycee/PHOTO/a.lycee", "Lycee", "X", "X/PHOTO/a.lycee"},
                       Cas{"Lycee.v2/a", "Lycee.v2", "B", "B/a"},
                       Cas{"Lycee.kal", "", "B", "Lycee.kal"}}) {
    QString nom = QString::fromUtf8(c.Nom);
    emplacement->AdapterNomFichier(nom, QString::fromUtf8(c.Ancien), QString::fromUtf8(c.Nouveau));
    EXPECT_EQ(nom, c.Attendu) << c.Nom;
  }
}

}  // namespace
}  // namespace ks
