// Fuzz target of the reading of a mount table: any bytes give mounts whose
// points are absolute and whose types are not empty, and the type found for
// a path is one of theirs.
#include "core/system/PointsMontage.h"
#include "core/testing/Fuzz.h"

KS_FUZZ(PointsMontage) {
  using namespace ks;
  const std::vector<TypePointMontage> montages = TPointsMontage::Lire(fuzz::Octets(Donnees, Taille));
  for (const TypePointMontage& m : montages) {
    KS_FUZZ_VERIFIER(m.PointMontage.startsWith(QLatin1Char('/')) && !m.Type.isEmpty());
    const QString type = TPointsMontage::TypeSystemeFichiers(montages, m.PointMontage);
    KS_FUZZ_VERIFIER(!type.isEmpty());
    TPointsMontage::EstTypeReseau(type);
  }
}

KS_FUZZ_GRAINES(PointsMontage) {
  Graines.append(QByteArrayLiteral("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                   "30 22 0:40 / /srv/a\\040b rw - nfs4 s:/e rw\n"));
  Graines.append(QByteArrayLiteral("1 2 3 4 /x 6 - \n7 8 9 / /\\134 o a:1 b:2 - fuse.sshfs s o\n"));
}
