/*
 * Rewrites the name of a base file in place, as text, by putting a suffix or a version before its
 * extension.
 */
#include "database/base/NomsCopies.h"

#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

void NomFichierAvecSuffixe(const QString& ASuffixe, QString& ANomFichier) {
  // Leaving here also skips the expansion below, so a bare name stays bare.
  if (Trim(ASuffixe).isEmpty()) return;
  const qsizetype finDossier = ANomFichier.lastIndexOf(QLatin1Char('/')) + 1;
  const QString dossier = ANomFichier.left(finDossier);
  const QString nom = ANomFichier.mid(finDossier);
  const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
  // Without a dot the extension is empty and the suffix ends the name.
  const QString extension = point < 0 ? QString() : nom.mid(point);
  const QString nouveauNom = nom.left(nom.size() - extension.size()) + ASuffixe + extension;
  ANomFichier = dossier.isEmpty() ? TFile::ExpandName(nouveauNom) : dossier + nouveauNom;
}

void NomFichierAvecVersion(const TypeVersion& AVersion, QString& ANomFichier) {
  NomFichierAvecSuffixe(QStringLiteral("_V_") + TypeVersion(AVersion, 3).EnChaine(QStringLiteral("_"), 0), ANomFichier);
}

}  // namespace ks
