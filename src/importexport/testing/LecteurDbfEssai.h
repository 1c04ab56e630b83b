// The DBF files the tests write, read back by dbfread (python3-dbfread)
// through lire_dbf.py, copied beside the test executable: each file's
// header, fields and records as JSON, or its refusal.
//
// Threads: the test's.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "core/system/Fichiers.h"

namespace ks::test {

// What dbfread read of the files AChemins, by path.
inline QJsonObject LireFichiersDbf(const QStringList& AChemins) {
  // Debian's packages go with the system's interpreter.
  QString python = QStringLiteral("/usr/bin/python3");
  if (!QFile::exists(python)) python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  QProcess p;
  p.start(python, QStringList{RepertoireExecutable() + QStringLiteral("testdata/lire_dbf.py")} + AChemins);
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QJsonObject resultat = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  for (const QString& chemin : AChemins) {
    const QJsonObject fichier = resultat.value(chemin).toObject();
    EXPECT_FALSE(fichier.isEmpty()) << chemin.toStdString();
    EXPECT_FALSE(fichier.contains(QStringLiteral("erreur")))
        << chemin.toStdString() << ": " << fichier.value(QStringLiteral("erreur")).toString().toStdString();
  }
  return resultat;
}

// Bytes written into a folder of its own, then read back.
class LecteurDbf {
 public:
  LecteurDbf() { EXPECT_TRUE(FDossier.isValid()); }

  // Writes AOctets as ANom and answers what dbfread read of it.
  QJsonObject Lire(const QString& ANom, const QByteArray& AOctets) {
    const QString chemin = FDossier.filePath(ANom);
    QFile fichier(chemin);
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(AOctets);
    fichier.close();
    return LireFichiersDbf({chemin}).value(chemin).toObject();
  }

 private:
  QTemporaryDir FDossier;
};

}  // namespace ks::test
