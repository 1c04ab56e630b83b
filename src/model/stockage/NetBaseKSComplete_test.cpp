// A whole planning base end to end, over the registration list of the stored
// tables (BaseCompleteKSEssai.h): a new base written, read and written again,
// and a file of each older data version read through the real reader and
// written back in the current layouts. A table whose descriptor is not written
// yet is stood in for (an empty table) and counts for nothing here.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/serialisation/Resultat.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/testing/BaseCompleteKSEssai.h"

namespace ks {
namespace netbaseks_complete_test {

using essai::TStandBaseCompleteKS;

QByteArray ContenuFichierComplet(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EcrireFichierComplet(const QString& AChemin, const QByteArray& AOctets) {
  QFile f(AChemin);
  return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
}

QString MessageComplet(IResultat* AErreur) {
  return AErreur ? MessageResultatComplet(AErreur, true, QStringLiteral(" / ")) : QString();
}

// Reads the base file AChemin into AStand; the read's message ("" when none).
// A read that raises fails the test.
QString LireFichierComplet(TStandBaseCompleteKS& AStand, const QString& AChemin) {
  Ptr<IResultat> erreur;
  try {
    AStand.NetBase().LireBaseDepuisFichiers(AChemin, {}, erreur, nullptr, nullptr, nullptr);
  } catch (EResultat& e) {
    ADD_FAILURE() << MessageComplet(e.GetResultat().get()).toStdString();
  }
  return MessageComplet(erreur.get());
}

int32_t TablesNonVides(const QMap<QString, int32_t>& ANombres) {
  int32_t tables = 0;
  for (int32_t n : ANombres) tables += n > 0 ? 1 : 0;
  return tables;
}

// The data items that differ between two cut files, by name.
QStringList DonneesDifferentes(const essai::TFichierDecoupeKS& AUn, const essai::TFichierDecoupeKS& AAutre) {
  QStringList differentes;
  for (std::size_t i = 0; i < std::max(AUn.Donnees.size(), AAutre.Donnees.size()); ++i) {
    const bool un = i < AUn.Donnees.size(), autre = i < AAutre.Donnees.size();
    if (un && autre && AUn.Donnees[i].Nom == AAutre.Donnees[i].Nom && AUn.Donnees[i].Classe == AAutre.Donnees[i].Classe &&
        AUn.Donnees[i].Contenu == AAutre.Donnees[i].Contenu)
      continue;
    differentes << QString::fromUtf8(un ? AUn.Donnees[i].Nom : AAutre.Donnees[i].Nom);
  }
  return differentes;
}

}  // namespace netbaseks_complete_test

using namespace netbaseks_complete_test;

// A new base: its initial rows made once at creation; read back, it holds
// the same rows, and written again it gives the same file but for the
// properties block (the date of the write); a second read adds nothing.
TEST(NetBaseKSComplete, UneNouvelleBaseSEcritSeLitEtSeReecritALIdentique) {
  QTemporaryDir dossier;
  const QString premier = dossier.filePath(QStringLiteral("Nouvelle.kal"));
  const QString second = dossier.filePath(QStringLiteral("Relue.kal"));
  QMap<QString, int32_t> crees;
  {
    TStandBaseCompleteKS stand;
    try {
      stand.NetBase().CreerBase(premier, {}, {}, nullptr);
    } catch (EResultat& e) {
      FAIL() << MessageComplet(e.GetResultat().get()).toStdString();
    }
    crees = essai::NombresArticlesKS(stand.NetBase());
    // The tables with initial rows of their own have them.
    for (const char* table : {"CIVILITE", "TYPOLOGIECOURS", "PONDERATION", "DECISION", "PUBLICATIONSURINTERNET"}) {
      SCOPED_TRACE(table);
      EXPECT_GT(crees.value(QString::fromLatin1(table)), 0);
    }
    EXPECT_EQ(essai::NombresArticlesKS(stand.NetBase()), crees);
  }
  {
    TStandBaseCompleteKS stand;
    EXPECT_EQ(LireFichierComplet(stand, premier), QString());
    ASSERT_TRUE(stand.NetBase().EstChargee());
    EXPECT_EQ(essai::NombresArticlesKS(stand.NetBase()), crees);
    Ptr<IResultat> erreur;
    stand.NetBase().EnregistrerSous(second, {}, erreur, nullptr, false, 0, 0, 0, nullptr);
    EXPECT_EQ(MessageComplet(erreur.get()), QString());
    EXPECT_EQ(essai::NombresArticlesKS(stand.NetBase()), crees);
  }
  const essai::TFichierDecoupeKS un = essai::DecouperFichierKS(ContenuFichierComplet(premier));
  const essai::TFichierDecoupeKS autre = essai::DecouperFichierKS(ContenuFichierComplet(second));
  ASSERT_TRUE(un.Valide);
  ASSERT_TRUE(autre.Valide);
  EXPECT_EQ(un.Tete, autre.Tete);
  EXPECT_EQ(un.Donnees.size(), autre.Donnees.size());
  EXPECT_EQ(DonneesDifferentes(un, autre), QStringList());
  EXPECT_EQ(un.Reste, autre.Reste);
  // A second read of the file written again adds no row either.
  TStandBaseCompleteKS relu;
  EXPECT_EQ(LireFichierComplet(relu, second), QString());
  EXPECT_EQ(essai::NombresArticlesKS(relu.NetBase()), crees);
}

// A file of each older data version, every table the version holds given one
// row in the layout its descriptor declares for that version: read through the
// product's reader (converted to the program's version), then written in the
// current layouts, which a peer reads as a stream and writes back the same.
TEST(NetBaseKSComplete, UnFichierDeChaqueVersionAnterieureSeLitEtSEcritAuFormatCourant) {
  QTemporaryDir dossier;
  test::TChiffreurValeursEssai chiffreur;  // the students' and staff's enciphered fields
  const struct {
    const char* cas;
    TypeVersion donnees;
    TypeVersion programme;  // old enough to read the file
  } cas[] = {
      {"9.5", {9, 5, 0, 0}, {12, 5, 0, 0}},
      {"10.0.1", {10, 0, 1, 0}, essai::VersionProgrammeKSEssai()},
      {"11.0.3", {11, 0, 3, 0}, essai::VersionProgrammeKSEssai()},
      {"12.0.0", {12, 0, 0, 0}, essai::VersionProgrammeKSEssai()},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const QByteArray ancien = essai::FichierAnterieurKS(c.donnees);
    const essai::TFichierDecoupeKS decoupe = essai::DecouperFichierKS(ancien);
    ASSERT_TRUE(decoupe.Valide);
    int32_t lignesEcrites = 0;
    for (const essai::TDonneeFichierKS& d : decoupe.Donnees) lignesEcrites += d.Contenu.size() > 8 ? 1 : 0;
    EXPECT_GT(lignesEcrites, 50);

    const QString chemin = dossier.filePath(QString::fromLatin1(c.cas) + QStringLiteral(".kal"));
    ASSERT_TRUE(EcrireFichierComplet(chemin, ancien));
    TStandBaseCompleteKS stand(c.programme);
    const QString message = LireFichierComplet(stand, chemin);
    ASSERT_TRUE(stand.NetBase().EstChargee()) << message.toStdString();
    EXPECT_EQ(TypeVersion(stand.NetBase().GetVersionDonnees(), 3), TypeVersion(c.programme, 3));
    const QMap<QString, int32_t> lus = essai::NombresArticlesKS(stand.NetBase());
    // Rows of default fields whose references are mandatory are refused
    // (the read reports them); most tables keep theirs.
    EXPECT_GT(TablesNonVides(lus), lignesEcrites / 2) << message.toStdString();

    // Written in the current layouts: every descriptor now current.
    for (const TLigneTableKS& ligne : TablesKS())
      if (TNetXi* descripteur = stand.NetBase().NetTableKS(ligne.Rang)) {
        SCOPED_TRACE(ligne.NomInscrit);
        EXPECT_FALSE(descripteur->LectureSeule());
      }
    QByteArray ecrit;
    try {
      ecrit = essai::OctetsFluxEssai(stand.NetBase());
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    TStandBaseCompleteKS relu(c.programme);
    ASSERT_TRUE(essai::LireFluxRecuEssai(relu.NetBase(), ecrit));
    EXPECT_EQ(essai::NombresArticlesKS(relu.NetBase()), lus);
    const QStringList differentes =
        DonneesDifferentes(essai::DecouperFichierKS(ecrit), essai::DecouperFichierKS(essai::OctetsFluxEssai(relu.NetBase())));
    EXPECT_EQ(differentes, QStringList());
  }
}

}  // namespace ks
