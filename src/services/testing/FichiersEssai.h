// The files a test finds under its temporary folder, to show what a service
// wrote, renamed or left behind: every file below the folder, relative to
// it, sorted; the external-file services' rollback copies (kept in the
// "_SysTransaction" folder until the base is saved whole) left out unless
// asked for.
//
// EtatDossier tells whether anything at all was done below a folder, even
// undone since: every entry (folders and the rollback copies included) with
// its size and modification time, once every time was set back to one day
// long past (DaterDossierDansLePasse): a write, a rename or a deletion put
// back changes a time or adds an entry.
//
// Threads: the test's.
#pragma once

#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

namespace ks::test {

// Sets the access and modification times of the folder and of every entry
// below it to 1 January 2001.
inline void DaterDossierDansLePasse(const QString& ADossier) {
  const utimbuf passe{978307200, 978307200};
  QDirIterator it(ADossier, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) ::utime(it.next().toLocal8Bit().constData(), &passe);
  ::utime(ADossier.toLocal8Bit().constData(), &passe);
}

// Every entry below the folder and the folder itself, relative ("." for it),
// with its size and modification time (nanoseconds), sorted.
inline QStringList EtatDossier(const QString& ADossier) {
  QStringList r;
  const auto decrire = [&](const QString& AChemin) {
    struct stat etat {};
    if (::stat(AChemin.toLocal8Bit().constData(), &etat) != 0) return;
    r << QStringLiteral("%1 %2 %3.%4")
             .arg(QDir(ADossier).relativeFilePath(AChemin))
             .arg(qint64(S_ISDIR(etat.st_mode) ? -1 : etat.st_size))
             .arg(qint64(etat.st_mtim.tv_sec))
             .arg(qint64(etat.st_mtim.tv_nsec));
  };
  decrire(ADossier);
  QDirIterator it(ADossier, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) decrire(it.next());
  r.sort();
  return r;
}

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
