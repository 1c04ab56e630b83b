/*
 * Wraps one dlopen handle in an object that closes it on destruction, and separately judges
 * whether a file may be loaded from a given folder. Charger does not call BibliothequeDeConfiance,
 * so a caller that wants that check makes it first. An address got through Symbole may dangle once
 * its object is destroyed.
 */
#include "core/system/BibliothequeDynamique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks {

namespace {

// Owned by the superuser or this program's user, writable by no one else.
bool EntreeDeConfiance(const struct stat& AEtat) {
  const bool proprietaire = AEtat.st_uid == 0 || AEtat.st_uid == ::geteuid();
  return proprietaire && (AEtat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::unique_ptr<TBibliothequeDynamique> TBibliothequeDynamique::Charger(const QString& AChemin) {
  if (!QDir::isAbsolutePath(AChemin)) return nullptr;
  void* poignee = ::dlopen(QFile::encodeName(AChemin).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!poignee) return nullptr;
  return std::unique_ptr<TBibliothequeDynamique>(new TBibliothequeDynamique(poignee, AChemin));
}

TBibliothequeDynamique::~TBibliothequeDynamique() { ::dlclose(FPoignee); }

void* TBibliothequeDynamique::Symbole(const char* ANom) const { return ::dlsym(FPoignee, ANom); }

bool BibliothequeDeConfiance(const QString& AChemin, const QString& ADossier) {
  if (ADossier.isEmpty() || !QDir::isAbsolutePath(AChemin)) return false;
  const QString dossier = QDir::cleanPath(ADossier);
  // With /opt/p as folder, /opt/p/a.so passes and /opt/p/sub/a.so does not.
  if (QFileInfo(AChemin).absolutePath() != dossier) return false;
  struct stat fichier {};
  struct stat repertoire {};
  // lstat does not follow a final link, so a link fails S_ISREG here; the folder is read with
  // stat.
  if (::lstat(QFile::encodeName(AChemin).constData(), &fichier) != 0 || !S_ISREG(fichier.st_mode)) return false;
  if (::stat(QFile::encodeName(dossier).constData(), &repertoire) != 0 || !S_ISDIR(repertoire.st_mode)) return false;
  return EntreeDeConfiance(fichier) && EntreeDeConfiance(repertoire);
}

}  // namespace ks
