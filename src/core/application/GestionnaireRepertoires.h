// The program's folder manager: named folders (a code, a category, an
// absolute path), the coded form of the paths under them, the statistics of
// the base files they hold. The server's runtime makes it and registers it
// under IGestionnaireRepertoire (model/serveur/GestionnaireRepertoire.h); the
// parameter sets of a base only look a folder up by its key ("ARCHIVAGE" for
// archives, "SAUVEGARDE" for backups) through GetRepertoireGestionnaire.
//
// Coded path: "|", the folder's code, "|", then the rest of the path with
// "\" between its parts ("|SAUVEGARDE|\Lycee\Lycee01.sauv"): the form the
// settings and the web console carry. The native form is the absolute path
// on disk ("/" between parts).
//
// Threads: the main thread (the extension dictionary's).
#pragma once

#include <QString>
#include <QStringList>

#include "core/objects/Interface.h"

namespace ks {

struct IGestionnaireRepertoire : virtual IInterface {
  KS_INTERFACE(IGestionnaireRepertoire, "{8F3A1C62-4E7B-4D09-A5B2-6C1E9D3F7A48}")
  // Creates or replaces the folder of ACode (its path kept without a final
  // separator); saved unless ASansSauvegarde. Raises ENomFichierRefuse for
  // an empty code, a code holding "|" or a path that is not absolute.
  virtual void AjouterRepertoire(const QString& ACode, const QString& ACategorie, bool ASansSauvegarde,
                                 const QString& AChemin) = 0;
  // Removes the folder of ACode and saves.
  virtual void SupprimerRepertoire(const QString& ACode) = 0;
  // The absolute path of the folder of ACode; empty when none.
  virtual QString GetCheminRepertoire(const QString& ACode) = 0;
  // "|code|" of the first folder of ACategorie (letter case ignored) in the
  // table's order; empty when none.
  virtual QString GetCodeRepertoireCategorie(const QString& ACategorie) = 0;
  // The text between the first character and the next "|"; empty without one.
  virtual QString ExtraireCode(const QString& ACheminCode) = 0;
  // The native path of a coded path (the first folder whose code matches,
  // letter case ignored); any other path unchanged.
  virtual QString DecoderChemin(const QString& AChemin) = 0;
  // The coded path of a native path under a registered folder (the first in
  // the table's order that holds it); any other path unchanged.
  virtual QString CoderChemin(const QString& AChemin) = 0;
  // The XML text listing the base files, backups and archives of the
  // folders of each category asked (see the implementation).
  virtual QString StatistiquesRepertoires(const QStringList& ACategories) = 0;
  // Reads the table again from the store.
  virtual void Charger() = 0;
  // A path given from outside, coded or native, as a native path that lies
  // under a registered folder: false (AChemin empty) when it does not, when
  // it is neither coded nor absolute, or when it holds "." or "..", an empty
  // part or a control character.
  virtual bool DecoderCheminSousRepertoire(const QString& AChemin, QString& ACheminNatif) = 0;

  // The lookup by key of the parameter sets: the folder's path.
  QString GetRepertoire(const QString& AClef) { return GetCheminRepertoire(AClef); }

 protected:
  ~IGestionnaireRepertoire() = default;
};

// The keys of the folders of archives and backups.
inline const QString cClefRepertoireArchivage = QStringLiteral("ARCHIVAGE");
inline const QString cClefRepertoireSauvegarde = QStringLiteral("SAUVEGARDE");

// The folder that the registered manager holds under AClef; empty when no
// manager is registered (or off the main thread) or when it holds none.
QString GetRepertoireGestionnaire(const QString& AClef);

}  // namespace ks
