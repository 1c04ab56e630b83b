// Fuzz target of an uploaded file's check: any bytes, as a file the web
// console sent, are judged without crash, and leave nothing beside the file
// (the base entry of an archive, taken out to be examined, goes).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/system/CompresseurLibzip.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "programme/GestionFichierBaseDistante.h"

KS_FUZZ_GRAINES(GestionFichierBaseDistante) {
  using namespace ks;
  Graines.append(QByteArrayLiteral("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"));
  // A zip holding a base entry, as the archives list it.
  TMemoryStream flux;
  {
    TCompresseurLibzip zip;
    zip.OuvrirArchiveDansFlux(&flux);
    TMemoryStream entree;
    entree.Write("\x4b\x53\x0d\x00\x00\x00\x01\x00", 8);
    entree.SetPosition(0);
    zip.AjouterFichierDepuisStream(QStringLiteral("Lycee/Lycee.kal"), &entree, false);
    zip.Fermer();
  }
  Graines.append(QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size())));
}

KS_FUZZ(GestionFichierBaseDistante) {
  using namespace ks;
  static QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal.~tel"));
  {
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(fuzz::Octets(Donnees, Taille));
  }
  QString pourquoi;
  if (!FichierTelechargeValide(fichier, pourquoi)) KS_FUZZ_VERIFIER(!pourquoi.isEmpty());
  KS_FUZZ_VERIFIER(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size() == 1);
}
