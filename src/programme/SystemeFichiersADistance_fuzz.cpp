// Fuzz target of the check of a path a client names to the remote file
// system: any text is refused or answers a path under the root, made of
// plain names, that the check accepts again as it stands.
#include <QDir>

#include "core/testing/Fuzz.h"
#include "programme/SystemeFichiersADistance.h"

KS_FUZZ(SystemeFichiersADistance) {
  using namespace ks;
  static const QString racine = QDir::tempPath() + QStringLiteral("/ks_fuzz_racine_sfad");
  static const bool creee = QDir().mkpath(racine);
  (void)creee;
  const QString texte = QString::fromUtf8(fuzz::Octets(Donnees, Taille));
  for (const QString& chemin : {texte, racine + QLatin1Char('/') + texte}) {
    QString normalise;
    if (!CheminSousRacinesGerees(chemin, {racine}, normalise)) continue;
    KS_FUZZ_VERIFIER(normalise == racine || normalise.startsWith(racine + QLatin1Char('/')));
    for (const QString& nom : normalise.mid(racine.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts))
      KS_FUZZ_VERIFIER(nom != QLatin1String(".") && nom != QLatin1String(".."));
    QString encore;
    KS_FUZZ_VERIFIER(CheminSousRacinesGerees(normalise, {racine}, encore) && encore == normalise);
  }
}

KS_FUZZ_GRAINES(SystemeFichiersADistance) {
  Graines.append(QByteArrayLiteral("Sauvegardes/Lycee.sauv"));
  Graines.append(QByteArrayLiteral("../etc/passwd"));
  Graines.append(QByteArrayLiteral("a/./b//c/"));
  Graines.append(QByteArrayLiteral("/etc/passwd"));
}
