/*
 * Splits relative paths into components, checks each one, and joins them again with "/" for the
 * disk or "\" for storage. Both directions share the same splitting and the same component rule,
 * which also decides what a bare file name is, so a change to that rule affects all the public
 * functions together.
 */
#include "core/system/CheminsSousRacine.h"

#include <QStringList>

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(CheminsSousRacine, NomFichierRefuse,
                    "Nom de fichier refusé : \"%1\" n'est pas un simple nom de fichier")

namespace {

bool ComposanteSousRacine(QStringView AComposante) {
  if (AComposante.isEmpty() || AComposante == u"." || AComposante == u"..") return false;
  for (QChar c : AComposante)
    if (c == u':' || c == u'\\' || c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// The components of a relative path, or false when one could leave the root.
bool ComposantesSousRacine(const QString& ACheminRelatif, QStringList& AComposantes) {
  AComposantes.clear();
  if (ACheminRelatif.isEmpty()) return false;
  qsizetype debut = 0;
  // Runs one step past the last character so that the end closes the final component: "a\b" gives
  // "a" at i = 1 and "b" at i = 3. A trailing separator, as in "a\", leaves an empty component and
  // is refused.
  for (qsizetype i = 0; i <= ACheminRelatif.size(); ++i) {
    if (i < ACheminRelatif.size() && ACheminRelatif[i] != u'\\' && ACheminRelatif[i] != u'/') continue;
    const QStringView composante = QStringView(ACheminRelatif).mid(debut, i - debut);
    if (!ComposanteSousRacine(composante)) return false;
    AComposantes.append(composante.toString());
    debut = i + 1;
  }
  return true;
}

// ARacine without its final separators ("" for "/").
QString RacineSansSeparateur(const QString& ARacine) {
  qsizetype fin = ARacine.size();
  while (fin > 0 && ARacine[fin - 1] == u'/') --fin;
  return ARacine.left(fin);
}

}  // namespace

bool EstNomFichierSimple(const QString& ANom) { return ComposanteSousRacine(ANom); }

QString VerifierNomFichierSimple(const QString& ANom) {
  if (!EstNomFichierSimple(ANom)) throw ENomFichierRefuse(CheminsSousRacine_RS_NomFichierRefuse().arg(ANom));
  return ANom;
}

bool ResoudreSousRacine(const QString& ARacine, const QString& ACheminRelatif, QString& AChemin) {
  // Cleared before the inputs are read, so AChemin must not be the same object as either of them.
  AChemin.clear();
  QStringList composantes;
  if (ARacine.isEmpty() || !ComposantesSousRacine(ACheminRelatif, composantes)) return false;
  // For the root "/" the stripped root is empty, so "a\b" gives "/a/b" and not "//a/b".
  AChemin = RacineSansSeparateur(ARacine) + u'/' + composantes.join(u'/');
  return true;
}

bool CheminRelatifSousRacine(const QString& AChemin, const QString& ARacine, QString& ARelatif) {
  ARelatif.clear();
  if (ARacine.isEmpty()) return false;
  const QString prefixe = RacineSansSeparateur(ARacine) + u'/';
  if (!AChemin.startsWith(prefixe)) return false;
  QStringList composantes;
  if (!ComposantesSousRacine(AChemin.mid(prefixe.size()), composantes)) return false;
  ARelatif = composantes.join(u'\\');
  return true;
}

KS_CLASSE_DEFINIE(ENomFichierRefuse)

}  // namespace ks
