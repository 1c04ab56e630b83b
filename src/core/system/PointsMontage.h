// Which file system holds a file: the mount table of the process
// (/proc/self/mountinfo) read, and the kinds of file system that lie on
// another machine (a server in service should not serve a base from one: a
// lost link or a cache of the other machine loses its writes).
//
// A line of the table is "id parent major:minor root mount-point options
// [optional fields...] - type source super-options", the mount point with
// blanks, tabs, line breaks and backslashes written as octal escapes (\040).
// A line that does not read so is skipped. The mount holding a path is the
// one with the longest mount point that is the path or one of its folders;
// of two at the same point, the later (it hides the earlier).
//
// Threads: any (values only; the table is read once per call).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace ks {

struct TypePointMontage {
  QString PointMontage;  // absolute, unescaped
  QString Type;          // "ext4", "nfs4", "fuse.sshfs"...
};

class TPointsMontage {
 public:
  // The mounts of a table's text, in its order.
  static std::vector<TypePointMontage> Lire(const QByteArray& ATable);
  // The mounts of this process (none when the table cannot be read).
  static std::vector<TypePointMontage> LireProcessus();
  // The type of the file system holding the absolute path AChemin (empty
  // when no mount holds it).
  static QString TypeSystemeFichiers(const std::vector<TypePointMontage>& AMontages, const QString& AChemin);
  // Whether a file system of that type lies on another machine: NFS, SMB and
  // CIFS, AFS, Ceph, GlusterFS, Lustre, 9P, WebDAV, and the FUSE file systems
  // over a network (sshfs, s3fs, rclone, curlftpfs, davfs, glusterfs).
  static bool EstTypeReseau(const QString& AType);
  // Whether AFichier (its real path, links followed; the path itself when it
  // does not exist) lies on such a file system, per AMontages.
  static bool EstSurDisqueReseau(const QString& AFichier, const std::vector<TypePointMontage>& AMontages);
};

}  // namespace ks
