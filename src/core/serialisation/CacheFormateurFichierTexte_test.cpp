// The cache of one text formatter on a journal file: kept while the name
// stays, the previous file closed at a new name, the header in front of a new
// file only, an existing file appended to, and a file that cannot be opened
// raising without leaving the cache unusable.
#include "core/serialisation/CacheFormateurFichierTexte.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/serialisation/Formatter.h"
#include "core/system/FluxFichier.h"

namespace ks {
namespace {

QByteArray LireCFT(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

// Whether another writer may open AChemin now (the cache denies writing).
bool OuvrableEnEcritureCFT(const QString& AChemin) {
  try {
    TFileStream flux(AChemin, TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfAucunRefus);
    return true;
  } catch (const EFileStreamError&) {
    return false;
  }
}

TEST(CacheFormateurFichierTexte, MemeNomMemeFormateurNouveauNomFermeLAncien) {
  QTemporaryDir temp;
  const QString a = temp.path() + QStringLiteral("/a.log");
  const QString b = temp.path() + QStringLiteral("/b.log");
  {
    QFile existant(b);
    ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
    existant.write("avant\r\n");
  }
  TCacheFormateurFichierTexte cache(QStringLiteral("<L>\r\n"));
  IFormatter* premier = cache.GetFormateur(a);
  premier->EcrireString(QStringLiteral("un"));
  EXPECT_EQ(cache.GetFormateur(a), premier);
  cache.GetFormateur(a)->EcrireString(QStringLiteral("deux"));
  EXPECT_EQ(cache.NomFichier(), a);
  EXPECT_FALSE(OuvrableEnEcritureCFT(a));
  // Readers are let in while it writes.
  EXPECT_EQ(LireCFT(a), QByteArray("<L>\r\nun\r\ndeux\r\n"));

  cache.GetFormateur(b)->EcrireString(QStringLiteral("apres"));
  EXPECT_TRUE(OuvrableEnEcritureCFT(a));
  EXPECT_FALSE(OuvrableEnEcritureCFT(b));
  EXPECT_EQ(LireCFT(b), QByteArray("avant\r\napres\r\n"));
}

TEST(CacheFormateurFichierTexte, FichierImpossibleLevePuisLaProchaineFoisReessaie) {
  QTemporaryDir temp;
  const QString a = temp.path() + QStringLiteral("/a.log");
  TCacheFormateurFichierTexte cache{QString()};
  cache.GetFormateur(a)->EcrireString(QStringLiteral("un"));
  EXPECT_THROW(cache.GetFormateur(temp.path() + QStringLiteral("/absent/b.log")), EFileStreamError);
  EXPECT_TRUE(cache.NomFichier().isEmpty());
  EXPECT_TRUE(OuvrableEnEcritureCFT(a));
  cache.GetFormateur(a)->EcrireString(QStringLiteral("deux"));
  EXPECT_EQ(LireCFT(a), QByteArray("un\r\ndeux\r\n"));
}

}  // namespace
}  // namespace ks
