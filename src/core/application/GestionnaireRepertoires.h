// The program's folder manager as the parameter sets of a base see it: the
// folder configured for a key ("ARCHIVAGE" for archives, "SAUVEGARDE" for
// backups), found through the extension dictionary.
//
// The manager itself belongs to the server's runtime, which registers it
// under IGestionnaireRepertoire; only the lookup by key is declared here.
//
// Threads: the main thread (the extension dictionary's).
#pragma once

#include <QString>

#include "core/objects/Interface.h"

namespace ks {

struct IGestionnaireRepertoire : virtual IInterface {
  KS_INTERFACE(IGestionnaireRepertoire, "{8F3A1C62-4E7B-4D09-A5B2-6C1E9D3F7A48}")
  // The folder held under AClef; empty when none is.
  virtual QString GetRepertoire(const QString& AClef) = 0;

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
