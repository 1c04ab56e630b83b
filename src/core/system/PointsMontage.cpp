#include "core/system/PointsMontage.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace ks {

namespace {

// A mount point as the table writes it, its octal escapes read back (an
// escape that is not three octal digits is kept as it stands).
QString DesechapperPM(const QByteArray& AChamp) {
  QByteArray octets;
  octets.reserve(AChamp.size());
  for (qsizetype i = 0; i < AChamp.size(); ++i) {
    const char c = AChamp[i];
    if (c == '\\' && i + 3 < AChamp.size()) {
      const char a = AChamp[i + 1], b = AChamp[i + 2], d = AChamp[i + 3];
      const auto octal = [](char x) { return x >= '0' && x <= '7'; };
      if (octal(a) && octal(b) && octal(d) && a <= '3') {
        octets.append(char(((a - '0') << 6) | ((b - '0') << 3) | (d - '0')));
        i += 3;
        continue;
      }
    }
    octets.append(c);
  }
  return QString::fromUtf8(octets);
}

// Whether AChemin is APoint or lies under it.
bool ContientPM(const QString& APoint, const QString& AChemin) {
  if (APoint == QLatin1String("/")) return AChemin.startsWith(QLatin1Char('/'));
  return AChemin == APoint || (AChemin.startsWith(APoint) && AChemin.at(APoint.size()) == QLatin1Char('/'));
}

}  // namespace

std::vector<TypePointMontage> TPointsMontage::Lire(const QByteArray& ATable) {
  std::vector<TypePointMontage> montages;
  for (const QByteArray& ligne : ATable.split('\n')) {
    const QList<QByteArray> champs = ligne.split(' ');
    // id, parent, device, root, mount point, options: then the optional
    // fields up to the lone "-", then the type.
    if (champs.size() < 8) continue;
    qsizetype separateur = -1;
    for (qsizetype i = 6; i < champs.size(); ++i)
      if (champs[i] == "-") {
        separateur = i;
        break;
      }
    if (separateur < 0 || separateur + 1 >= champs.size() || champs[separateur + 1].isEmpty()) continue;
    const QString point = DesechapperPM(champs[4]);
    if (!point.startsWith(QLatin1Char('/'))) continue;
    montages.push_back({point, QString::fromUtf8(champs[separateur + 1])});
  }
  return montages;
}

std::vector<TypePointMontage> TPointsMontage::LireProcessus() {
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  if (!table.open(QIODevice::ReadOnly)) return {};
  // A file of the proc file system has no size: read it to its end, bounded.
  return Lire(table.read(16 * 1024 * 1024));
}

QString TPointsMontage::TypeSystemeFichiers(const std::vector<TypePointMontage>& AMontages, const QString& AChemin) {
  const TypePointMontage* trouve = nullptr;
  for (const TypePointMontage& m : AMontages)
    if (ContientPM(m.PointMontage, AChemin) && (!trouve || m.PointMontage.size() >= trouve->PointMontage.size()))
      trouve = &m;
  return trouve ? trouve->Type : QString();
}

bool TPointsMontage::EstTypeReseau(const QString& AType) {
  static const QStringList reseau{
      QStringLiteral("nfs"),       QStringLiteral("nfs4"),      QStringLiteral("cifs"),   QStringLiteral("smb3"),
      QStringLiteral("smbfs"),     QStringLiteral("ncpfs"),     QStringLiteral("afs"),    QStringLiteral("coda"),
      QStringLiteral("ceph"),      QStringLiteral("glusterfs"), QStringLiteral("lustre"), QStringLiteral("9p"),
      QStringLiteral("davfs"),     QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.s3fs"),
      QStringLiteral("fuse.rclone"), QStringLiteral("fuse.curlftpfs"), QStringLiteral("fuse.davfs"),
      QStringLiteral("fuse.glusterfs"), QStringLiteral("fuse.ceph")};
  return reseau.contains(AType, Qt::CaseInsensitive);
}

bool TPointsMontage::EstSurDisqueReseau(const QString& AFichier, const std::vector<TypePointMontage>& AMontages) {
  QString chemin = QFileInfo(AFichier).canonicalFilePath();
  if (chemin.isEmpty()) chemin = QFileInfo(AFichier).absoluteFilePath();
  return EstTypeReseau(TypeSystemeFichiers(AMontages, chemin));
}

}  // namespace ks
