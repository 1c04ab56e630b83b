/*
 * Builds the list of root folders for one kind of automatic task, and tests whether a folder lies
 * under such a list. RacinesTacheAuto strips final slashes from the roots it returns, and
 * RepertoireSousRacines strips them from the folder it is given, so the two can be compared as
 * plain text.
 */
#include "model/parametres/RacinesTachesAuto.h"

#include "core/application/GestionnaireRepertoires.h"
#include "core/system/CheminsSousRacine.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"

namespace ks {

namespace {

// Stops at one character, so the root of the disk survives: "/a//" gives "/a" and "//" gives "/".
QString SansSeparateurFinal(QString AChemin) {
  while (AChemin.size() > 1 && AChemin.endsWith(QLatin1Char('/'))) AChemin.chop(1);
  return AChemin;
}

}  // namespace

QStringList RacinesTacheAuto(TypeRacineTacheAuto AGenre, IPersistanceParametresBase* APersistance) {
  QString clef;
  QStringList sousRepertoires;
  switch (AGenre) {
    case TypeRacineTacheAuto::Sauvegarde:
      clef = cClefRepertoireSauvegarde;
      sousRepertoires = {QStringLiteral("Sauvegardes"), QStringLiteral("SauvegardesMonoposte")};
      break;
    case TypeRacineTacheAuto::Archivage:
      clef = cClefRepertoireArchivage;
      sousRepertoires = {QStringLiteral("Archives")};
      break;
    case TypeRacineTacheAuto::Export:
      clef = cClefRepertoireExports;
      sousRepertoires = {QStringLiteral("Exports"), QStringLiteral("ICAL")};
      break;
    case TypeRacineTacheAuto::Import:
      clef = cClefRepertoireImports;
      sousRepertoires = {QStringLiteral("Imports")};
      break;
  }
  QStringList racines;
  const QString configure = GetRepertoireGestionnaire(clef);
  // An empty or relative setting adds no root; the base's own sub-folders below are still added.
  if (configure.startsWith(QLatin1Char('/'))) racines.append(SansSeparateurFinal(configure));
  const QString repertoireBase = RepertoireDuFichierBase(APersistance);
  if (repertoireBase.startsWith(QLatin1Char('/')))
    for (const QString& sous : sousRepertoires) racines.append(SansSeparateurFinal(repertoireBase) + u'/' + sous);
  return racines;
}

bool RepertoireSousRacines(const QString& ARepertoire, const QStringList& ARacines) {
  if (!ARepertoire.startsWith(QLatin1Char('/'))) return false;
  const QString repertoire = SansSeparateurFinal(ARepertoire);
  for (const QString& racine : ARacines) {
    if (racine.isEmpty()) continue;
    // Compares exactly, so ARacines must hold roots without a final "/", as RacinesTacheAuto
    // returns them.
    if (repertoire == racine) return true;
    QString relatif;
    if (CheminRelatifSousRacine(repertoire, racine, relatif)) return true;
  }
  return false;
}

}  // namespace ks
