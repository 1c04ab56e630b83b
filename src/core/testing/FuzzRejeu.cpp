// The main of a library's fuzz replay program (included by a file that
// ks_add_library generates, which names the library's initialisation and
// lists its targets in KS_FUZZ_CIBLES). It runs every target over its seeds,
// then over the committed inputs that once failed, inside a
// QCoreApplication, as the tests run. ctest runs it; a broken check aborts.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "core/testing/Fuzz.h"
#include KS_TEST_INIT_HEADER
#include "core/objects/ModuleChainesRessources.h"

namespace {
struct TCibleFuzz {
  const char* Nom;
  void (*Cible)(const uint8_t*, size_t);
  void (*Graines)(ks::fuzz::TGraines&);
  const char* DossierRegression;
};
const TCibleFuzz CiblesFuzz[] = {KS_FUZZ_CIBLES};

void Rejouer(const TCibleFuzz& ACible, const QByteArray& AOctets) {
  ACible.Cible(reinterpret_cast<const uint8_t*>(AOctets.constData()), size_t(AOctets.size()));
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::KS_TEST_INIT();
  // With names given, only those targets run.
  const QStringList demandees = application.arguments().mid(1);
  int lances = 0;
  for (const TCibleFuzz& cible : CiblesFuzz) {
    if (!demandees.isEmpty() && !demandees.contains(QString::fromLatin1(cible.Nom))) continue;
    ++lances;
    ks::fuzz::TGraines graines;
    cible.Graines(graines);
    for (const QByteArray& graine : graines) Rejouer(cible, graine);
    const QDir dossier(QString::fromUtf8(cible.DossierRegression));
    const QStringList entrees = dossier.entryList(QDir::Files, QDir::Name);
    for (const QString& nom : entrees) {
      QFile fichier(dossier.filePath(nom));
      if (!fichier.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", cible.Nom, qPrintable(fichier.fileName()));
        return 1;
      }
      Rejouer(cible, fichier.readAll());
    }
    std::printf("%s: %d seeds, %d committed inputs\n", cible.Nom, int(graines.size()), int(entrees.size()));
  }
  ks::KS_TEST_FIN();
  if (lances == 0) {
    std::fprintf(stderr, "no such fuzz target\n");
    return 1;
  }
  return 0;
}
