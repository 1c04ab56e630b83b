// Two small helpers of the web files: the description of a file the HTTP
// server publishes, and a list of folders searched in order for a file.
//
// Names of published files keep the backslash form ("Scripts\Outils.JS") as
// the declarations write them; URLs the slash form, in small letters
// ("scripts/outils.js"). A folder of the list is a path of this system; a
// relative name found in it may use either separator.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

// A file the HTTP server publishes: its name with "\" (every "/" turned), its
// extension with its dot in small letters (the user's locale; empty without
// one), its URL (the one given, else the name) with "/" (every "\" turned) in
// small letters, and the checksum text given. Not self-freeing (the declared
// files derive their own description from it).
class TInfosPublicationFichierServeurHttp : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TInfosPublicationFichierServeurHttp, TObjetInterfacable)
 public:
  explicit TInfosPublicationFichierServeurHttp(const QString& ANomFichier, const QString& AUrl = {},
                                               const QString& ACRC = {});

  // "\" turned into "/", then small letters.
  static QString NormaliserUrl(const QString& aTexte);

  const QString& NomFichier() const { return FNomFichier; }
  const QString& Extension() const { return FExtension; }
  const QString& Url() const { return FUrl; }
  const QString& CRC() const { return FCRC; }

 private:
  QString FNomFichier;
  QString FExtension;
  QString FUrl;
  QString FCRC;
};

// Folders searched in order; in one text, joined by ";" (a folder holding a
// blank or a ";" between double quotes).
class TListeChemins : public TObject {
  KS_CLASSE_DECLAREE(TListeChemins, TObject)
 public:
  QStringList& Chemins() { return FChemins; }
  const QStringList& Chemins() const { return FChemins; }

  // The folders joined by ";".
  QString GetEnChaine() const;
  // AValeur's folders (split at each ";", blanks kept) in place of the list.
  void SetEnChaine(const QString& AValeur);
  // The first folder holding the file aNomRelatif: true and its full name;
  // false and an empty name when none does, or when aNomRelatif could leave
  // its folder (rooted, "..", a drive: core/system/CheminsSousRacine.h).
  bool TrouverFichier(const QString& aNomRelatif, QString& aNomComplet) const;

 private:
  QStringList FChemins;
};

}  // namespace ks
