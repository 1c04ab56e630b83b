// Fuzz target of the registry layer: the first line of the input is a query
// ("key path", a tab, "value name"), the rest the current user's hive as its
// file holds it. Any file is read or refused with an error, never a crash;
// a value read writes back and reads again the same.
#include <QFile>
#include <QTemporaryDir>

#include "core/system/Registre.h"
#include "core/testing/Fuzz.h"

KS_FUZZ(Registre) {
  using namespace ks;
  static QTemporaryDir dossier;
  const QString utilisateur = dossier.filePath(QStringLiteral("HKCU.ini"));
  TFichiersRegistre::DefinirFichiers(utilisateur, dossier.filePath(QStringLiteral("HKLM.ini")));
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const qsizetype finLigne = octets.indexOf('\n');
  const QString requete = QString::fromUtf8(octets.left(finLigne < 0 ? octets.size() : finLigne));
  const QString path = requete.section(u'\t', 0, 0), clef = requete.section(u'\t', 1);
  {
    QFile fichier(utilisateur);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    fichier.write(finLigne < 0 ? QByteArray() : octets.mid(finLigne + 1));
  }
  TRegistre registre;
  const QString valeur = registre.LireUserClef(path, clef);
  if (registre.WasError() || path.isEmpty() || clef.isEmpty()) return;
  registre.EcrireUserClef(path, clef, valeur);
  if (registre.WasError()) return;
  KS_FUZZ_VERIFIER(registre.LireUserClef(path, clef) == valeur);
}

KS_FUZZ_GRAINES(Registre) {
  Graines.append(QByteArray("Software\\Quarn Solvane\\Traces\tReseau\n"
                            "[Software]\n[Software\\Quarn%20Solvane\\Traces]\nReseau=3\nEtatsServeur=0\n"));
  Graines.append(QByteArray("software\\QUARN SOLVANE\tValeur\n"
                            "[Software\\Quarn%20Solvane]\nvaleur=\"texte, avec virgule\"\nAutre=@Variant(\\0\\0\\0\\x7f)\n"));
  Graines.append(QByteArray("Clef\tNom\n[Clef]\nNom=@ByteArray(abc)\n"));
}
