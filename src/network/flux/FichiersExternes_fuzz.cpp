// Fuzz target of the external-file download order as peers send it: any
// bytes are read as a request (from a client) or as an answer (from the
// server) or refused (EOrdreReseauRefuse); an answer read carries no piece
// above the largest one, and a request read writes back to bytes that read
// and write again the same.
#include "core/testing/Fuzz.h"
#include "network/flux/FichiersExternes.h"
#include "network/flux/TransfertFlux.h"

KS_FUZZ(FichiersExternes) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, nullptr);
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, nullptr);
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {
  }
  try {
    Detenu<TOrdreTelechargementFichierExterne> attendu = NouveauDetenu<TOrdreTelechargementFichierExterne>(false);
    Detenu<TOrdreReseau> autre = LireOrdreReponse(octets, nullptr, attendu.get());
    if (!autre) KS_FUZZ_VERIFIER(attendu->FFlux.Size() <= int64_t(TailleMaxMorceauFlux));
  } catch (EOrdreReseauRefuse&) {
  }
}

KS_FUZZ_GRAINES(FichiersExternes) {
  using namespace ks;
  Detenu<TOrdreTelechargementFichierExterne> demande =
      NouveauDetenu<TOrdreTelechargementFichierExterne>(nullptr, 0u, 12u, QStringLiteral("photo.jpg"), 65536, 65536);
  Graines.append(EcrireOrdreRequete(demande.get()));
  demande->FFlux.Write("0123456789", 10);
  demande->FCompteRendu = 0;
  Graines.append(EcrireOrdreReponse(demande.get()));
}
