// The named certificate stores of the machine and of the user: folders
// "Certificats/<name>" of the common data root (the machine's) and of the
// user's data root (core/application/DossiersSpeciaux.h), as
// core/system/Certificats.h describes a store.
//
// Threads: any (the data root may be read from any).
#pragma once

#include <QString>

#include "core/system/Certificats.h"

namespace ks {

// The store ANom of the machine (AMachine) or of the user. The platform's
// store names are made on first opening; any other store must exist. Raises
// "Impossible d'ouvrir le magasin de certificats "<name>" [...]" for an
// unknown store, a name that is not one folder name, or no data root.
void OuvrirMagasinCertificats(const QString& ANom, bool AMachine, Ptr<IMagasinCertificats>& AMagasin);

}  // namespace ks
