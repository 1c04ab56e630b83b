#include "core/system/PointsMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ks {
namespace {

// A table as the kernel writes it: the root on ext4, a share over NFS, one
// over CIFS, a folder over sshfs (with a blank in its name), a tmpfs, and an
// NFS mount hidden by a later ext4 one at the same point.
const QByteArray cTable =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "30 22 0:40 / /srv/partage rw,relatime shared:20 - nfs4 serveur:/export rw,vers=4.2\n"
    "31 22 0:41 / /mnt/ecole rw,relatime - cifs //serveur/ecole rw,vers=3.0\n"
    "32 22 0:42 / /home/prof/Mes\\040bases rw,nosuid shared:25 master:3 - fuse.sshfs prof@hote:/ rw,user_id=1000\n"
    "33 22 0:43 / /tmp rw,nosuid,nodev - tmpfs tmpfs rw\n"
    "34 22 0:44 / /srv/cache rw - nfs hote:/cache rw\n"
    "35 34 8:2 / /srv/cache rw - ext4 /dev/sda2 rw\n"
    "une ligne qui ne se lit pas\n"
    "36 22 0:45 / relatif rw - nfs hote:/x rw\n";

TEST(PointsMontage, TableLueEtTypeDuCheminLePlusLong) {
  const std::vector<TypePointMontage> montages = TPointsMontage::Lire(cTable);
  ASSERT_EQ(montages.size(), 7u);
  EXPECT_EQ(montages[3].PointMontage, QStringLiteral("/home/prof/Mes bases"));
  EXPECT_EQ(montages[3].Type, QStringLiteral("fuse.sshfs"));
  struct Cas {
    const char* Chemin;
    const char* Type;
    bool Reseau;
  };
  for (const Cas& c : {Cas{"/srv/partage/Lycee.kal", "nfs4", true}, Cas{"/srv/partage", "nfs4", true},
                       Cas{"/srv/partagee/Lycee.kal", "ext4", false}, Cas{"/mnt/ecole/a/b/Lycee.kal", "cifs", true},
                       Cas{"/home/prof/Mes bases/Lycee.kal", "fuse.sshfs", true},
                       Cas{"/home/prof/Lycee.kal", "ext4", false}, Cas{"/tmp/Lycee.kal", "tmpfs", false},
                       Cas{"/srv/cache/Lycee.kal", "ext4", false}, Cas{"/", "ext4", false}}) {
    SCOPED_TRACE(c.Chemin);
    const QString type = TPointsMontage::TypeSystemeFichiers(montages, QString::fromUtf8(c.Chemin));
    EXPECT_EQ(type, QString::fromUtf8(c.Type));
    EXPECT_EQ(TPointsMontage::EstTypeReseau(type), c.Reseau);
  }
  EXPECT_TRUE(TPointsMontage::TypeSystemeFichiers({}, QStringLiteral("/x")).isEmpty());
}

TEST(PointsMontage, FichierReelSuiviParSesLiens) {
  // A link in a local folder to a file under a network mount point is on
  // the network: the real path decides.
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString reel = dossier.filePath(QStringLiteral("reseau/Lycee.kal"));
  ASSERT_TRUE(QDir().mkpath(dossier.filePath(QStringLiteral("reseau"))));
  QFile f(reel);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString lien = dossier.filePath(QStringLiteral("Lycee.kal"));
  ASSERT_TRUE(QFile::link(reel, lien));
  const QString racine = QDir(dossier.path()).canonicalPath();
  const std::vector<TypePointMontage> montages{{QStringLiteral("/"), QStringLiteral("ext4")},
                                               {racine + QStringLiteral("/reseau"), QStringLiteral("nfs")}};
  EXPECT_TRUE(TPointsMontage::EstSurDisqueReseau(lien, montages));
  EXPECT_FALSE(TPointsMontage::EstSurDisqueReseau(dossier.filePath(QStringLiteral("absent.kal")), montages));
  // The process's own table reads, and holds its root.
  EXPECT_FALSE(TPointsMontage::TypeSystemeFichiers(TPointsMontage::LireProcessus(), QStringLiteral("/")).isEmpty());
}

}  // namespace
}  // namespace ks
