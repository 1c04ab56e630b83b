// The files a test finds under its temporary folder, to show what a service
// wrote, renamed or left behind: every file below the folder, relative to
// it, sorted; the external-file services' rollback copies (kept in the
// "_SysTransaction" folder until the base is saved whole) left out unless
// asked for.
//
// Threads: the test's.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

namespace ks::test {

inline QStringList FichiersSousDossier(const QString& ADossier, bool AAvecCopies = false) {
  QStringList r;
  QDirIterator it(ADossier, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    if (AAvecCopies || !chemin.contains(QStringLiteral("/_SysTransaction/"))) r << QDir(ADossier).relativeFilePath(chemin);
  }
  r.sort();
  return r;
}

}  // namespace ks::test
