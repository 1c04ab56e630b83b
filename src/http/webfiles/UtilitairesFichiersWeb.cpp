#include "http/webfiles/UtilitairesFichiersWeb.h"

#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// ---------------------------------------------------------------------------
// TInfosPublicationFichierServeurHttp

TInfosPublicationFichierServeurHttp::TInfosPublicationFichierServeurHttp(const QString& ANomFichier,
                                                                         const QString& AUrl, const QString& ACRC)
    : FNomFichier(QString(ANomFichier).replace(u'/', u'\\')),
      FUrl(NormaliserUrl(AUrl.isEmpty() ? ANomFichier : AUrl)),
      FCRC(ACRC) {
  // The extension is the name's after the last "\": a dot in a folder is not one.
  const qsizetype point = FNomFichier.lastIndexOf(u'.');
  if (point >= 0 && point > FNomFichier.lastIndexOf(u'\\')) FExtension = MinusculesUtilisateur(FNomFichier.mid(point));
}

QString TInfosPublicationFichierServeurHttp::NormaliserUrl(const QString& aTexte) {
  return MinusculesUtilisateur(QString(aTexte).replace(u'\\', u'/'));
}

// ---------------------------------------------------------------------------
// TListeChemins

QString TListeChemins::GetEnChaine() const {
  TOptionsTexteDelimite options;
  options.Delimiter = u';';
  return TexteDelimite(FChemins, options);
}

void TListeChemins::SetEnChaine(const QString& AValeur) {
  TOptionsTexteDelimite options;
  options.Delimiter = u';';
  // Each folder read as one quoted field, blanks and all.
  const QString quotes = u'"' + QString(AValeur).replace(u';', QStringLiteral("\";\"")) + u'"';
  FChemins.clear();
  for (const QString& chemin : LireTexteDelimite(quotes, options))
    if (!chemin.isEmpty()) FChemins << chemin;
}

bool TListeChemins::TrouverFichier(const QString& aNomRelatif, QString& aNomComplet) const {
  // A name that could leave its folder (rooted, "..", a drive) is found in none.
  for (const QString& chemin : FChemins) {
    QString candidat;
    if (ResoudreSousRacine(chemin, aNomRelatif, candidat) && TFile::Exists(candidat)) {
      aNomComplet = candidat;
      return true;
    }
  }
  aNomComplet.clear();
  return false;
}

KS_CLASSE_DEFINIE(TInfosPublicationFichierServeurHttp)
KS_CLASSE_DEFINIE(TListeChemins)

}  // namespace ks
