// For tests only: the calendars a test writes read back by python3-icalendar,
// through verifier_ical.py (copied beside the test executable, testdata/).
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <map>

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

// The events of every calendar file of ADossier, by file name, as the
// parser read them (RFC 5545 checks included); a file the checks refuse
// fails the test.
inline std::map<QString, QJsonArray> LireCalendriersDuDossier(const QString& ADossier) {
  std::map<QString, QJsonArray> lus;
  const QDir dossier(ADossier);
  const QStringList noms = dossier.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  QStringList chemins;
  for (const QString& n : noms) chemins << dossier.filePath(n);
  if (chemins.isEmpty()) return lus;
  const QJsonObject tout = LireCalendriers(chemins, true);
  for (const QString& n : noms) {
    const QJsonObject lu = tout.value(dossier.filePath(n)).toObject();
    EXPECT_FALSE(lu.contains(QStringLiteral("erreur")))
        << n.toStdString() << ": " << lu.value(QStringLiteral("erreur")).toString().toStdString();
    lus[n] = lu.value(QStringLiteral("evenements")).toArray();
  }
  return lus;
}

}  // namespace ks::test
