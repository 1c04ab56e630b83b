// What the tests of the outgoing exchanges share: a test authority made by
// the openssl command with a server certificate it signed for 127.0.0.1 and a
// client certificate in a store ("magasins/Perso", subject "client.ks"), and
// a python3 peer started from a script, which prints its port and serves
// until it is killed.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ks::test {

inline bool Openssl(const QStringList& AArguments) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("openssl")), AArguments);
  return p.waitForStarted() && p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
         p.exitCode() == 0;
}

inline void EcrireFichierEssai(const QString& AChemin, const QByteArray& AContenu) {
  QFile f(AChemin);
  if (f.open(QIODevice::WriteOnly)) f.write(AContenu);
}

inline QByteArray LireFichierEssai(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// In ADossier: ca.pem, serveur.pem and serveur.key, client.pem and
// client.key, and the store magasins/Perso holding the client's. False when
// openssl failed.
inline bool CreerAutoriteEssai(const QString& ADossier) {
  const QString d = ADossier + u'/';
  bool pret = Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=Autorite essai KS", "-keyout", d + "ca.key", "-out", d + "ca.pem"});
  EcrireFichierEssai(d + "serveur.ext", "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n");
  EcrireFichierEssai(d + "client.ext", "extendedKeyUsage=clientAuth\n");
  for (const char* nom : {"serveur", "client"}) {
    const QString n = d + nom;
    pret = pret &&
           Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj",
                    QStringLiteral("/CN=%1").arg(QLatin1String(nom) == "serveur" ? "127.0.0.1" : "client.ks"),
                    "-keyout", n + ".key", "-out", n + ".csr"}) &&
           Openssl({"x509", "-req", "-in", n + ".csr", "-CA", d + "ca.pem", "-CAkey", d + "ca.key", "-CAcreateserial",
                    "-days", "2", "-extfile", n + ".ext", "-out", n + ".pem"});
  }
  QDir().mkpath(d + "magasins/Perso");
  return pret && QFile::copy(d + "client.pem", d + "magasins/Perso/client.cer") &&
         QFile::copy(d + "client.key", d + "magasins/Perso/client.key");
}

class TPairPythonEssai {
 public:
  TPairPythonEssai(const char* AScript, const QStringList& AArguments) {
    FProcessus.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                     QStringList{QStringLiteral("-c"), QString::fromUtf8(AScript)} + AArguments);
    if (!FProcessus.waitForStarted()) return;
    while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
    }
    FPort = uint16_t(FProcessus.readLine().trimmed().toUInt());
  }
  ~TPairPythonEssai() {
    FProcessus.kill();
    FProcessus.waitForFinished();
  }
  TPairPythonEssai(const TPairPythonEssai&) = delete;
  TPairPythonEssai& operator=(const TPairPythonEssai&) = delete;
  // 0 when it did not start.
  uint16_t Port() const { return FPort; }

 private:
  QProcess FProcessus;
  uint16_t FPort = 0;
};

}  // namespace ks::test
