// The calendar files of one export run: their names, made from the
// resources' texts, and their writing, whole, into the run's folder.
#pragma once

#include <QSet>
#include <QString>

namespace ks {

// The characters a calendar file name never holds: "<" and ">" become "["
// and "]"; ? * , " ~ / \ < > : | and control characters go.
QString NettoyerNomFichierIcal(const QString& ANom);

// The names one run gives, so that no calendar takes another's file.
class TNomsFichiersIcal {
 public:
  // ANom cleaned (NettoyerNomFichierIcal) followed by ".ics". A name that
  // comes out blank becomes ASecours ("<kind>_<number>"); one above 240
  // octets of UTF-8 is cut there, between two characters; one given before
  // in this run takes "_2", "_3"... A name is never ".", "..", nor holds a
  // folder separator: the file stays in the run's folder.
  QString Nommer(const QString& ANom, const QString& ASecours);

 private:
  QSet<QString> FDonnes;
};

// Writes ATexte in UTF-8 without byte-order mark as the file ANom of
// ARepertoire (a name of TNomsFichiersIcal), replacing the one there. What
// survives a crash: the bytes go to a hidden file beside it, reach the disk,
// then take the name; a crash leaves the earlier file or the new one, whole.
// An Exception "Écriture du fichier %s impossible" when refused, the
// earlier file left as it was.
void EcrireFichierIcal(const QString& ARepertoire, const QString& ANom, const QString& ATexte);

}  // namespace ks
