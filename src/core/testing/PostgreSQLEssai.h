// A PostgreSQL cluster of a test's own: initdb in a temporary folder, the
// server on a free loopback port (trust for the user "ks"), run as an
// unprivileged user when the test runs as root, stopped at once when the
// object goes. Shared by the tests of the SQL script export and of the SQL
// import source.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "core/testing/ServeurHttpTest.h"

namespace ks {
namespace test {

// A PostgreSQL cluster of its own in a temporary folder, on a free loopback
// port, run as an unprivileged user (nobody when the test runs as root),
// stopped at once when the object goes.
class TPostgreSQLEssai {
 public:
  TPostgreSQLEssai() {
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (versions.isEmpty()) {
      FErreur = QStringLiteral("postgresql is in scripts/debian-packages.txt");
      return;
    }
    FBin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(versions.last());
    if (geteuid() == 0) {
      chown(QFile::encodeName(FDossier.path()).constData(), 65534, 65534);
      FPrefixe = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    }
    uint16_t port = 0;
    const int ecoute = EcouterBoucleLocale(1, port);
    if (ecoute >= 0) close(ecoute);
    FPort = port;
    if (Lancer(QStringLiteral("initdb"), {QStringLiteral("-D"), Donnees(), QStringLiteral("-U"), QStringLiteral("ks"),
                                          QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("--no-sync"),
                                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")}) != 0) {
      FErreur = QStringLiteral("initdb a échoué");
      return;
    }
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(FPort).arg(FDossier.path());
    if (Lancer(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Donnees(), QStringLiteral("-o"), options, QStringLiteral("-w"),
                                          QStringLiteral("-l"), FDossier.filePath(QStringLiteral("journal")),
                                          QStringLiteral("start")}) != 0) {
      FErreur = QStringLiteral("pg_ctl start a échoué");
      return;
    }
    FLance = true;
  }
  ~TPostgreSQLEssai() { Arreter(); }
  // Stopped at once (a client then finds no server on the port).
  void Arreter() {
    if (FLance) Lancer(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Donnees(), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
    FLance = false;
  }
  uint16_t Port() const { return FPort; }
  const QString& Erreur() const { return FErreur; }
  // psql on the database "postgres" with AArguments; its standard output.
  QString Psql(const QStringList& AArguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    p.setProcessEnvironment(env);
    p.start(FBin + QStringLiteral("psql"), QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"), QStringLiteral("-h"),
                                                       QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(FPort),
                                                       QStringLiteral("-U"), QStringLiteral("ks"), QStringLiteral("-d"),
                                                       QStringLiteral("postgres")} + AArguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    FErreursPsql = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  const QString& ErreursPsql() const { return FErreursPsql; }
  // A file the server's user can read.
  QString Copier(const QString& AChemin) {
    const QString copie = FDossier.filePath(QStringLiteral("script.sql"));
    QFile::remove(copie);
    QFile::copy(AChemin, copie);
    QFile::setPermissions(copie, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return copie;
  }

 private:
  QString Donnees() const { return FDossier.filePath(QStringLiteral("donnees")); }
  int Lancer(const QString& AProgramme, const QStringList& AArguments) {
    QProcess p;
    p.setWorkingDirectory(FDossier.path());
    if (FPrefixe.isEmpty()) p.start(FBin + AProgramme, AArguments);
    else p.start(QStringLiteral("setpriv"), FPrefixe + QStringList{FBin + AProgramme} + AArguments);
    if (!p.waitForFinished(120000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  QTemporaryDir FDossier;
  QString FBin;
  QStringList FPrefixe;
  uint16_t FPort = 0;
  bool FLance = false;
  QString FErreur;
  QString FErreursPsql;
};

}  // namespace test
}  // namespace ks
