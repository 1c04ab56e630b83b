/*
 * Turns the name of an earlier year's base into the path of a file beside the published base, or
 * an empty string on any refusal; the free function passes the question to the registered manager.
 */
#include "network/flux/BasesAnneesPrecedentes.h"

#include <QFileInfo>

#include "core/application/DictionnaireExtensions.h"
#include "core/system/CheminsSousRacine.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"

namespace ks {

QString TGestionBasesAnneesPrecedentes::CheminBaseAnneePrecedente(const QString& ANom) {
  const QString extension = QStringLiteral(".kal");
  if (!EstNomFichierSimple(ANom)) return QString();
  TNetBase* publiee = GetNetBaseOuverte(0);
  if (!publiee || publiee->NomFichier().isEmpty()) return QString();
  const QFileInfo base(publiee->NomFichier());
  // "2019" becomes "2019.kal" and "2019.KAL" is kept as it is, while "2019.txt" becomes
  // "2019.txt.kal", which names no base unless that very file exists.
  const QString nom = ANom.endsWith(extension, Qt::CaseInsensitive) ? ANom : ANom + extension;
  const QFileInfo fichier(base.absolutePath() + u'/' + nom);
  if (fichier.isSymLink() || !fichier.isFile() || fichier.absoluteFilePath() == base.absoluteFilePath())
    return QString();
  return fichier.absoluteFilePath();
}

QString CheminBaseAnneePrecedente(const QString& ANom) {
  Ptr<IGestionBasesAnneesPrecedentes> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return QString();
  return gestion->CheminBaseAnneePrecedente(ANom);
}

KS_CLASSE_DEFINIE(TGestionBasesAnneesPrecedentes)

}  // namespace ks
