#pragma once

// File helpers shared by the tests that work on real files in a temporary
// folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include "core/system/FluxFichier.h"

namespace ks::test {

// A file stream that refuses bytes past a limit, as a full disk does: the
// writes stop after ALimite bytes in all (the rest of that write is refused).
class TFluxFichierDefaillant : public TFileStream {
  KS_CLASSE(TFluxFichierDefaillant, TFileStream)
 public:
  TFluxFichierDefaillant(const QString& ANom, TypeOuvertureFichier AOuverture, TypePartageFichier APartage,
                         int64_t ALimite)
      : TFileStream(ANom, AOuverture, APartage), FReste(ALimite) {}
  int32_t Write(const void* Buffer, int32_t Count) override {
    const int32_t permis = int32_t(std::min<int64_t>(Count, FReste));
    const int32_t ecrits = permis > 0 ? TFileStream::Write(Buffer, permis) : 0;
    FReste -= ecrits;
    return ecrits;
  }

 private:
  int64_t FReste;
};

// Writes AContenu to AChemin, making its folder first; fails the test when
// the file cannot be written in full.
inline void EcrireFichier(const QString& AChemin, const QByteArray& AContenu = "x") {
  QDir().mkpath(QFileInfo(AChemin).path());
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(AContenu), AContenu.size());
}

// The content of AChemin; empty when it cannot be read.
inline QByteArray LireFichier(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether some opening waits for a lock on the file AChemin (a TVerrouFichier
// being taken), as /proc/locks lists the waiters: "N: -> OFDLCK ADVISORY
// WRITE -1 maj:min:inode start end".
inline bool VerrouAttenduSur(const QString& AChemin) {
  struct stat etat {};
  if (::stat(QFile::encodeName(AChemin).constData(), &etat) != 0) return false;
  QFile verrous("/proc/locks");
  if (!verrous.open(QIODevice::ReadOnly)) return false;
  const QByteArray inode = ':' + QByteArray::number(qulonglong(etat.st_ino));
  for (const QByteArray& ligne : verrous.readAll().split('\n')) {
    const QList<QByteArray> champs = ligne.simplified().split(' ');
    if (champs.size() > 6 && champs[1] == "->" && champs[2] == "OFDLCK" && champs[6].endsWith(inode)) return true;
  }
  return false;
}

}  // namespace ks::test
