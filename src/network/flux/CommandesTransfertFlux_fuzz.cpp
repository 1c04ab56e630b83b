// Fuzz target of the five stream-transfer orders as a peer sends them: any
// bytes are read as a request or refused (EOrdreReseauRefuse); a request
// read carries no piece above the largest one, and writes back to bytes
// that read and write again the same.
#include "core/testing/Fuzz.h"
#include "network/flux/CommandesTransfertFlux.h"

KS_FUZZ(CommandesTransfertFlux) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, nullptr);
    if (auto* envoi = dynamic_cast<TCommandeEnvoyerFlux*>(ordre.get()))
      KS_FUZZ_VERIFIER(uint32_t(envoi->FDonnees.size()) <= TailleMaxMorceauFlux);
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, nullptr);
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {
  }
}

KS_FUZZ_GRAINES(CommandesTransfertFlux) {
  using namespace ks;
  Ptr<TInfosFlux> infos = Nouveau<TInfosFlux>(true);
  infos->FSansCompression = true;
  Detenu<TCommandeDemanderInfosFlux> ouvrir = NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, infos.get());
  Graines.append(EcrireOrdreRequete(ouvrir.get()));
  Detenu<TCommandeDemanderFlux> piece = NouveauDetenu<TCommandeDemanderFlux>(nullptr, 1u, 65536u, 65536u);
  Graines.append(EcrireOrdreRequete(piece.get()));
  Detenu<TCommandeEnvoyerInfosFlux> annonce = NouveauDetenu<TCommandeEnvoyerInfosFlux>(nullptr, infos.get(), 1000);
  Graines.append(EcrireOrdreRequete(annonce.get()));
  Detenu<TCommandeEnvoyerFlux> envoi = NouveauDetenu<TCommandeEnvoyerFlux>(nullptr, 2u, 0u, QByteArray(40, 'k'));
  Graines.append(EcrireOrdreRequete(envoi.get()));
  Detenu<TCommandeSignalerTransfertFluxTermine> fin =
      NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, 2u, true);
  Graines.append(EcrireOrdreRequete(fin.get()));
}
