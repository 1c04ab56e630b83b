// Fuzz target of the reading of archive names (the names of the files found
// in an archive folder): a name that is read back gives a radical, a suffix
// of 15 characters and a moment of its own; the name made again from the
// radical and that moment is the name read, up to the letter case of the
// extension and the "h".
#include <QString>

#include "core/testing/Fuzz.h"
#include "services/taches/TachesSauvegardeArchivage.h"

using namespace ks;

KS_FUZZ(NomsArchives) {
  const QString nom = QString::fromUtf8(fuzz::Octets(Donnees, Taille));
  QString radical, suffixe;
  TDateTime date = 0;
  if (!DecomposerNomFichierArchive(nom, radical, suffixe, date)) {
    KS_FUZZ_VERIFIER(radical.isEmpty() && suffixe.isEmpty() && date == 0);
    return;
  }
  KS_FUZZ_VERIFIER(suffixe.size() == 15);
  KS_FUZZ_VERIFIER(nom.startsWith(radical + suffixe));
  if (radical.contains(u'/') || radical.contains(u'.')) return;  // the name of another folder or extension
  const QString refait = NomFichierArchive(radical + QStringLiteral(".kal"), date);
  KS_FUZZ_VERIFIER(refait.compare(nom, Qt::CaseInsensitive) == 0);
}

KS_FUZZ_GRAINES(NomsArchives) {
  Graines.append(QByteArrayLiteral("Lycee_20150202_14h05.arch.zip"));
  Graines.append(QByteArrayLiteral("Lycee_2_20151302_14h05.ARCH.ZIP"));
  Graines.append(QByteArrayLiteral("_20150202_24h05.arch.zip"));
}
