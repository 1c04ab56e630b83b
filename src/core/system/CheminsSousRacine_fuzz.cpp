// Fuzz target of the names and stored paths kept under a root: a name and a
// stored path in (split at the first zero byte); the answer is a refusal or a
// path under the root that reads back to the same stored path.
#include <QDir>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Fuzz.h"

KS_FUZZ(CheminsSousRacine) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const qsizetype zero = octets.indexOf('\0');
  const QString nom = QString::fromUtf8(octets.left(zero < 0 ? octets.size() : zero));
  const QString stocke = zero < 0 ? QString() : QString::fromUtf8(octets.mid(zero + 1));
  const QString racine = QStringLiteral("/racine/LettreType");
  QString chemin;

  // A bare name resolves to one entry of the root.
  if (EstNomFichierSimple(nom)) {
    KS_FUZZ_VERIFIER(ResoudreSousRacine(racine, nom, chemin) && chemin == racine + u'/' + nom);
  }
  // A stored path resolves under the root or not at all.
  if (ResoudreSousRacine(racine, stocke, chemin)) {
    KS_FUZZ_VERIFIER(chemin.startsWith(racine + u'/') && chemin.size() > racine.size() + 1);
    KS_FUZZ_VERIFIER(QDir::cleanPath(chemin) == chemin);
    QString relatif;
    KS_FUZZ_VERIFIER(CheminRelatifSousRacine(chemin, racine, relatif));
    QString stockeNormal = stocke;
    stockeNormal.replace(u'/', u'\\');
    KS_FUZZ_VERIFIER(relatif == stockeNormal);
  } else {
    KS_FUZZ_VERIFIER(chemin.isEmpty());
  }
}

KS_FUZZ_GRAINES(CheminsSousRacine) {
  for (const char* graine : {"lettre.doc\0a\\b.doc", "..\0..\\..\\etc\\passwd", "C:x\0\\\\hote\\p\\x",
                             "a/b\0/etc/passwd", "x\0a\\\\b"})
    Graines.append(QByteArray(graine, qsizetype(std::strlen(graine) + 1 + std::strlen(graine + std::strlen(graine) + 1))));
}
