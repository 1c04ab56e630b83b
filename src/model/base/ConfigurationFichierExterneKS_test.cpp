/*
 * Checks which folders the external-files configuration gives for each kind of file. The first
 * test goes through the base's table, which gets its configuration from an instantiator, and
 * repeats the checks for three base names. The second builds a configuration directly, without a
 * program folder, and then calls the static subfolder lookup.
 */
#include "model/base/ConfigurationFichierExterneKS.h"

#include <gtest/gtest.h>

#include "core/system/Fichiers.h"
#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/Associations.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// The folders of every kind, read through the external-files table as its
// users do, for a base name with and without blanks.
TEST(ConfigurationFichierExterneKS, RepertoiresParGenre) {
  test::TBaseKSTest base;
  TXiFichierExterne* fichiers = base->XiFichierExterne();
  fichiers->SetInstanciateurConfiguration(
      Nouveau<TInstanciateurConfigurationFichierExterneKS>(&*base, QStringLiteral("/opt/ks/")));
  struct Cas {
    uint32_t Genre;
    const char* Racine;
    const char* Sous;
  };
  // The name is initialised again on the same table at each pass, so nothing of the previous name
  // may remain in the answers.
  for (const char* nomBase : {"/Plannings/Lycee.kal", "/Plannings/Lycee \t.kal", "/Plannings/ Lycee.v2.kal"}) {
    SCOPED_TRACE(nomBase);
    fichiers->InitialiserConfiguration(QString::fromUtf8(nomBase));
    // Blanks around the name go and only the last extension is cut: " Lycee.v2.kal" gives
    // "Lycee.v2", and "Lycee \t.kal" gives "Lycee".
    const QString compagnon =
        QString::fromUtf8(nomBase).contains(u".v2") ? QStringLiteral("/Plannings/Lycee.v2") : QStringLiteral("/Plannings/Lycee");
    for (const Cas& c : {Cas{1, "", "DocJoint"}, Cas{2, "", "LettreType"}, Cas{3, "", "LettreExp"},
                         Cas{4, "", "FormatImp"}, Cas{5, "", ""}, Cas{8, "", "RapportImport"}, Cas{9, "", "DocStage"}, Cas{10, "", "PHOTO"},
                         Cas{11, "/opt/ks/", "Originaux"}}) {
      QString principal, sous, racine;
      fichiers->RepertoireRacinePrincipalDuGenre(c.Genre, principal);
      fichiers->SousRepertoireDuGenre(c.Genre, sous);
      fichiers->RepertoireRacineDuGenre(c.Genre, racine);
      // An empty Racine in the table means the base's companion folder; only kind 11 hangs from
      // the program folder.
      const QString attendu = *c.Racine ? QString::fromUtf8(c.Racine) : compagnon;
      EXPECT_EQ(principal, attendu) << c.Genre;
      EXPECT_EQ(sous, c.Sous) << c.Genre;
      EXPECT_EQ(racine, TPath::Make(attendu, QString::fromUtf8(c.Sous))) << c.Genre;
    }
    QString transactions;
    fichiers->RepertoireTransaction(transactions);
    EXPECT_EQ(transactions, compagnon + QStringLiteral("/_SysTransaction"));
  }
  // Kinds 6 and 7 are not configured; nine kinds are.
  IConfigurationFichierExterne* configuration = fichiers->Configuration();
  // 0 and 12 lie just outside the range 1 to 11, 6 and 7 are holes inside it: 11 - 2 = 9 pairs.
  for (uint32_t genre : {0u, 6u, 7u, 12u}) EXPECT_EQ(configuration->InfosGenre(genre), nullptr) << genre;
  EXPECT_EQ(configuration->Genres()->NombreCouples(), 9);
  EXPECT_TRUE(configuration->InfosGenre(10)->Options().EstVide());
}

TEST(ConfigurationFichierExterneKS, ProgrammeParDefautEtSousRepertoireDUnGenreInconnu) {
  test::TBaseKSTest base;
  const Ptr<TConfigurationFichierExterneKS> configuration = Nouveau<TConfigurationFichierExterneKS>(&*base);
  configuration->Initialiser(QStringLiteral("/a/b.kal"));
  EXPECT_EQ(configuration->RepertoireProgramme(), RepertoireExecutable());
  EXPECT_EQ(configuration->InfosGenre(GenreLettreTypeOriginale)->RepertoireRacinePrincipal(), RepertoireExecutable());
  EXPECT_EQ(configuration->Base(), &*base);
  // Starts non-empty, so that a lookup that writes nothing (kind 7) differs from one that writes
  // an empty subfolder (the base folder's kind).
  QString sous = QStringLiteral("inchangé");
  TConfigurationFichierExterneKS::SousRepertoireDuGenre(7, sous);
  EXPECT_EQ(sous, "inchangé");
  TConfigurationFichierExterneKS::SousRepertoireDuGenre(GenreRepertoireBase, sous);
  EXPECT_EQ(sous, "");
}

}  // namespace
}  // namespace ks
