#include "network/plateforme/MagasinsCertificats.h"

#include "core/application/DossiersSpeciaux.h"

namespace ks {

void OuvrirMagasinCertificats(const QString& ANom, bool AMachine, Ptr<IMagasinCertificats>& AMagasin) {
  const QString racine = AMachine ? TRacineDonnees::RacineCommune() : TRacineDonnees::RacineUtilisateur();
  // Without a data root the opening refuses the store (an empty root).
  OuvrirMagasinCertificatsDans(racine.isEmpty() ? QString() : racine + QStringLiteral("/Certificats"), ANom, AMagasin);
}

}  // namespace ks
