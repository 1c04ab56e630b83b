#include "core/application/ReglagesCanalTubes.h"

#include <QFile>
#include <QString>

#include "core/application/LigneDeCommande.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(ReglagesCanalTubes, CleIllisible, "Clé des canaux de communication illisible dans le fichier %s")

TReglagesCanalTubes LireReglagesCanalTubes() {
  TReglagesCanalTubes reglages;
  QString fichier;
  if (!TLigneDeCommande::ValeurParam(QStringLiteral("CleCanalTubes"), fichier) || fichier.trimmed().isEmpty())
    return reglages;
  fichier = fichier.trimmed();
  QFile source(fichier);
  TGUID cle;
  // A key is one line of 38 characters: nothing longer is read.
  if (!source.open(QIODevice::ReadOnly) ||
      !TGUID::Analyser(QString::fromUtf8(source.readLine(128)).trimmed(), cle))
    throw Exception(Format(ReglagesCanalTubes_RS_CleIllisible(), fichier));
  reglages.CleFixe = cle;
  return reglages;
}

}  // namespace ks
