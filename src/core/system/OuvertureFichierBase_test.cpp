/*
 * Checks the sharing between two openings of one file, then the bounded retry. Each test writes
 * its own file in a temporary folder, has a TDetenteurFichier open it in a given mode, and asserts
 * that the holder did open before trying the second opening, since the result proves nothing
 * without it. The sharing cases go through CodeOuverture, the retry cases call OuvrirFichierBase
 * directly.
 */
#include "core/system/OuvertureFichierBase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <thread>

#include "core/testing/FichiersTest.h"
#include "core/testing/DetenteurFichierEssai.h"

namespace ks {
namespace {

using M = TypeModeOuvertureFichier;

using essai::TDetenteurFichier;

// 0 when admitted, EAGAIN when the sharing refused it, else the error.
int CodeOuverture(const QString& AChemin, M AMode) {
  try {
    // Without retry a refusal comes back at once. The stream returned on success is dropped here,
    // so the probe itself holds nothing for the next case.
    OuvrirFichierBase(AChemin, AMode, false);
    return 0;
  } catch (const EFileStreamError& e) {
    return e.CodeErreur();
  }
}

TEST(OuvertureFichierBase, PartageEntreDeuxProcessus) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("base.kal"));
  test::EcrireFichier(chemin, "base");
  struct Cas {
    M Detenu;
    M Demande;
    bool Admis;
  };
  // Both sides must agree: a held GOF_LectureEcriture admits GOF_LectureSeule, which refuses
  // nobody, but not GOF_LectureSeuleExclusive, whose own sharing refuses the writer already there.
  const Cas cas[] = {
      {M::GOF_LectureEcritureExclusive, M::GOF_LectureSeule, false},
      {M::GOF_LectureEcritureExclusive, M::GOF_LectureEcritureExclusive, false},
      {M::GOF_LectureEcriture, M::GOF_LectureSeule, true},
      {M::GOF_LectureEcriture, M::GOF_LectureEcriture, false},
      {M::GOF_LectureEcriture, M::GOF_LectureSeuleExclusive, false},
      {M::GOF_LectureSeule, M::GOF_LectureEcriture, true},
      {M::GOF_LectureSeuleExclusive, M::GOF_LectureSeule, true},
      {M::GOF_LectureSeuleExclusive, M::GOF_Aucun, true},
      {M::GOF_LectureSeuleExclusive, M::GOF_LectureEcriture, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << int(c.Detenu) << " puis " << int(c.Demande));
    // One holder per case, destroyed at the end of the turn, so no case inherits the lock of the
    // one before.
    TDetenteurFichier detenteur(chemin, c.Detenu, 60000);
    ASSERT_TRUE(detenteur.Ouvert());
    EXPECT_EQ(CodeOuverture(chemin, c.Demande), c.Admis ? 0 : EAGAIN);
  }
  EXPECT_EQ(CodeOuverture(chemin, M::GOF_LectureEcritureExclusive), 0);  // all given back
}

TEST(OuvertureFichierBase, ReessaiBorne) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("base.kal"));
  test::EcrireFichier(chemin, "base");
  {
    // Freed by the other process within the tries: the opening succeeds.
    TDetenteurFichier detenteur(chemin, M::GOF_LectureEcritureExclusive, 1200);
    ASSERT_TRUE(detenteur.Ouvert());
    EXPECT_THROW(OuvrirFichierBase(chemin, M::GOF_LectureEcriture, false), EFOpenError);
    EXPECT_TRUE(OuvrirFichierBase(chemin, M::GOF_LectureEcriture, true));
  }
  {
    // Held beyond the tries: the opening gives up with its error.
    TDetenteurFichier detenteur(chemin, M::GOF_LectureEcritureExclusive, 60000);
    ASSERT_TRUE(detenteur.Ouvert());
    // Caught by hand because both the code and the message are checked; ADD_FAILURE covers an
    // opening that passes.
    try {
      OuvrirFichierBase(chemin, M::GOF_LectureEcriture, true);
      ADD_FAILURE() << "opened";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.CodeErreur(), EAGAIN);
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'ouvrir le fichier ") + chemin)) << e.Message().toStdString();
    }
  }
  // A missing file is no refusal of sharing: not tried again.
  EXPECT_THROW(OuvrirFichierBase(dossier.filePath(QStringLiteral("absent.kal")), M::GOF_LectureSeule, true), EFOpenError);
}

}  // namespace
}  // namespace ks
