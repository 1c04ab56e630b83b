#pragma once

// File helpers shared by the tests that work on real files in a temporary
// folder.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace ks::test {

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

}  // namespace ks::test
