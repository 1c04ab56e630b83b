// For tests only: the calendars a test writes read back by python3-icalendar,
// through verifier_ical.py (copied beside the test executable, testdata/).
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "core/system/Fichiers.h"

namespace ks::test {

inline void EcrireFichierEssai(const QString& AChemin, const QByteArray& AOctets) {
  QFile fichier(AChemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(fichier.write(AOctets), AOctets.size());
}

// Per file, what the parser read ({"calendrier", "evenements"}) or
// {"erreur"}; ARfc adds the checks of RFC 5545 (lines of at most 75 octets).
inline QJsonObject LireCalendriers(const QStringList& AChemins, bool ARfc) {
  // Debian's packages go with the system's interpreter.
  QString python = QStringLiteral("/usr/bin/python3");
  if (!QFile::exists(python)) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  QStringList arguments{RepertoireExecutable() + QStringLiteral("testdata/verifier_ical.py")};
  if (ARfc) arguments << QStringLiteral("--rfc");
  arguments << AChemins;
  QProcess p;
  p.start(python, arguments);
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace ks::test
