// The start of a fuzz program built with libFuzzer (included by a file that
// ks_add_library generates, which names the library's initialisation): the
// library is initialised once, inside a QCoreApplication, and the target's
// seeds are written where KS_FUZZ_GRAINES says.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "core/testing/Fuzz.h"
#include KS_TEST_INIT_HEADER

namespace ks::fuzz {

void InitialiserUneFois() {
  static int argc = 1;
  static char nom[] = "fuzz";
  static char* argv[] = {nom, nullptr};
  static QCoreApplication application(argc, argv);
  static const bool initialise = [] {
    KS_TEST_INIT();
    return true;
  }();
  (void)initialise;
}

void EcrireGraines(void (*AGraines)(TGraines&)) {
  const QByteArray dossier = qgetenv("KS_FUZZ_GRAINES");
  if (dossier.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dossier));
  TGraines graines;
  AGraines(graines);
  for (int i = 0; i < graines.size(); ++i) {
    QFile fichier(QDir(QString::fromLocal8Bit(dossier)).filePath(QStringLiteral("graine-%1").arg(i, 3, 10, QChar(u'0'))));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(graines[i]) != graines[i].size())
      std::fprintf(stderr, "cannot write the seed %s\n", qPrintable(fichier.fileName()));
  }
}

}  // namespace ks::fuzz
