// The external files that come with a received base: deletions then
// creations under the roots of their kinds, counted; paths that could leave
// a root, kinds without root and files already there refused and reported,
// nothing written or deleted for them; a stream that stops early keeps what
// was applied and says it stopped.
#include "network/flux/ReceptionFichiersExternes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "network/testing/FichiersExternesRecusEssai.h"

namespace ks {
namespace {

using test::TFichierExterneEnvoye;

class ReceptionFichiersExternesTest : public ::testing::Test {
 protected:
  ReceptionFichiersExternesTest() : Racine(Base.Racine(GenreDocumentJoint)) {}

  TypeBilanFichiersExternesRecus Commit(const QByteArray& AOctets) {
    TMemoryStream flux(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
    return TGestionTransactionnelFichierExterneServeur(Base.Base()).Commit(&flux);
  }
  static void Ecrire(const QString& AChemin, const QByteArray& AOctets) {
    QDir().mkpath(QFileInfo(AChemin).absolutePath());
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
  }
  static QByteArray Lire(const QString& AChemin) {
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
  }

  QTemporaryDir Dossier;
  test::TBaseFichiersExternesEssai Base{Dossier.path()};
  QString Racine;
};

TEST_F(ReceptionFichiersExternesTest, SuppressionsPuisCreationsSousLaRacineDeLeurGenre) {
  ASSERT_FALSE(Racine.isEmpty());
  Ecrire(Racine + "/a.txt", "a");
  Ecrire(Racine + "/sous/b.txt", "b ancien");
  const QByteArray flux = test::FluxFichiersExternesEnvoyes(
      {{GenreDocumentJoint, "a.txt"}, {GenreDocumentJoint, "absent.txt"}, {GenreDocumentJoint, "sous\\b.txt"}},
      {{GenreDocumentJoint, "sous\\b.txt", "b nouveau"}, {GenreDocumentJoint, "neuf/c.txt", QByteArray()}});
  const TypeBilanFichiersExternesRecus bilan = Commit(flux);
  // Two deletions of files that were there, two creations.
  EXPECT_EQ(bilan.Nombre, 4);
  EXPECT_EQ(bilan.Echecs, QStringList());
  EXPECT_FALSE(QFile::exists(Racine + "/a.txt"));
  EXPECT_EQ(Lire(Racine + "/sous/b.txt"), QByteArray("b nouveau"));
  EXPECT_EQ(Lire(Racine + "/neuf/c.txt"), QByteArray());
  // Nothing left beside the files written.
  EXPECT_EQ(QDir(Racine + "/sous").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"b.txt"});
}

// Whatever could leave the root, or a kind without root: refused, reported,
// nothing deleted or written, in either list.
TEST_F(ReceptionFichiersExternesTest, CheminsQuiQuittentLaRacineRefuses) {
  const QString dehors = Dossier.filePath("dehors.txt");
  Ecrire(dehors, "dehors");
  const QString relatifDehors = QDir(Racine).relativeFilePath(dehors);
  ASSERT_TRUE(relatifDehors.startsWith(".."));
  const QString chemins[] = {relatifDehors, QString(relatifDehors).replace('/', '\\'), dehors, "sous\\..\\..\\x.txt",
                             "C:x.txt", "", "a\\\\b.txt", ".", "sous/./x.txt", QStringLiteral("x\u0001.txt")};
  for (const QString& chemin : chemins) {
    SCOPED_TRACE(chemin.toStdString());
    const TypeBilanFichiersExternesRecus bilan = Commit(
        test::FluxFichiersExternesEnvoyes({{GenreDocumentJoint, chemin}}, {{GenreDocumentJoint, chemin, "intrus"}}));
    EXPECT_EQ(bilan.Nombre, 0);
    const QString refus = QStringLiteral("Fichier externe refusé : %1 (genre %2)").arg(chemin).arg(GenreDocumentJoint);
    EXPECT_EQ(bilan.Echecs, (QStringList{refus, refus}));
    EXPECT_EQ(Lire(dehors), QByteArray("dehors"));
  }
  // A kind the configuration does not declare has no root.
  const TypeBilanFichiersExternesRecus bilan =
      Commit(test::FluxFichiersExternesEnvoyes({}, {{999u, "x.txt", "intrus"}}));
  EXPECT_EQ(bilan.Nombre, 0);
  EXPECT_EQ(bilan.Echecs, QStringList{QStringLiteral("Fichier externe refusé : x.txt (genre 999)")});
  EXPECT_EQ(QDir(Racine).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ReceptionFichiersExternesTest, UnFichierDejaLaNEstPasRemplace) {
  Ecrire(Racine + "/d.txt", "d ancien");
  const TypeBilanFichiersExternesRecus bilan =
      Commit(test::FluxFichiersExternesEnvoyes({}, {{GenreDocumentJoint, "d.txt", "d nouveau"}}));
  EXPECT_EQ(bilan.Nombre, 0);
  EXPECT_EQ(bilan.Echecs, QStringList{QStringLiteral("Fichier externe déjà présent : %1").arg(Racine + "/d.txt")});
  EXPECT_EQ(Lire(Racine + "/d.txt"), QByteArray("d ancien"));
}

// A stream that stops early (cut inside the second creation, counts it
// cannot hold, a negative count): what came before is applied, the stop said.
TEST_F(ReceptionFichiersExternesTest, UnFluxInterrompuGardeCeQuiPrecede) {
  const QByteArray entier = test::FluxFichiersExternesEnvoyes(
      {}, {{GenreDocumentJoint, "e.txt", "e"}, {GenreDocumentJoint, "f.txt", QByteArray(100, 'f')}});
  TypeBilanFichiersExternesRecus bilan = Commit(entier.left(entier.size() - 50));
  EXPECT_EQ(bilan.Nombre, 1);
  EXPECT_EQ(Lire(Racine + "/e.txt"), QByteArray("e"));
  EXPECT_FALSE(QFile::exists(Racine + "/f.txt"));
  ASSERT_EQ(bilan.Echecs.size(), 1);
  EXPECT_TRUE(bilan.Echecs[0].startsWith("Fichiers externes reçus interrompus : ")) << bilan.Echecs[0].toStdString();

  for (const int32_t nombre : {-1, 1000000}) {
    SCOPED_TRACE(nombre);
    TMemoryStream flux;
    {
      Detenu<TBinaryFormatterWithSize> f =
          NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
      f->EcrireInteger(nombre);
    }
    bilan = TGestionTransactionnelFichierExterneServeur(Base.Base()).Commit(&flux);
    EXPECT_EQ(bilan.Nombre, 0);
    EXPECT_EQ(bilan.Echecs.size(), 1);
  }
  // Without an external-file table nothing is applied.
  TMemoryStream flux(std::vector<uint8_t>(entier.begin(), entier.end()));
  bilan = TGestionTransactionnelFichierExterneServeur(nullptr).Commit(&flux);
  EXPECT_EQ(bilan.Nombre, 0);
  EXPECT_EQ(bilan.Echecs.size(), 2);
}

}  // namespace
}  // namespace ks
