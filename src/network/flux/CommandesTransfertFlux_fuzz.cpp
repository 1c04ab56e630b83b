// Fuzz target of the five stream-transfer orders as a peer sends them, with
// the descriptions of a base's streams they carry: any
// bytes are read as a request or refused (EOrdreReseauRefuse); a request
// read carries no piece above the largest one, and writes back to bytes
// that read and write again the same.
#include "core/testing/Fuzz.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/flux/FluxBase.h"

// The input is read, written, read again and written again, and the two writings are compared.
// Comparing with the first writing, not with the input, lets bytes that differ from the writer's
// own form pass as long as they settle after one round.
KS_FUZZ(CommandesTransfertFlux) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, nullptr);
    // The cast gives null for an order of another class, so the size limit is checked only where
    // there is a piece to measure.
    if (auto* envoi = dynamic_cast<TCommandeEnvoyerFlux*>(ordre.get()))
      KS_FUZZ_VERIFIER(uint32_t(envoi->FDonnees.size()) <= TailleMaxMorceauFlux);
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, nullptr);
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {
  }
}

// Each seed comes from EcrireOrdreRequete, the same writer the target uses, so mutations start
// from the layout of a real order rather than from noise.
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
  // Forty bytes stay far below TailleMaxMorceauFlux, so this seed keeps to the limit checked in
  // the target.
  Detenu<TCommandeEnvoyerFlux> envoi = NouveauDetenu<TCommandeEnvoyerFlux>(nullptr, 2u, 0u, QByteArray(40, 'k'));
  Graines.append(EcrireOrdreRequete(envoi.get()));
  Detenu<TCommandeSignalerTransfertFluxTermine> fin =
      NouveauDetenu<TCommandeSignalerTransfertFluxTermine>(nullptr, 2u, true);
  Graines.append(EcrireOrdreRequete(fin.get()));
  // The descriptions of a base's streams.
  Ptr<TInfosProductionFluxNetBase> base = Nouveau<TInfosProductionFluxNetBase>(true);
  base->FEmpreintes = QByteArray("empreintes");
  base->FElements = QStringList{QStringLiteral("SALLES"), QStringLiteral("COURS")};
  Ptr<TInfosExploitationFluxNetBase> recue = Nouveau<TInfosExploitationFluxNetBase>(true);
  recue->FElements = QStringList{QStringLiteral("SALLES")};
  recue->FAvecFichiersExternes = true;
  Ptr<TInfosFluxParametresUtilisateur> parametres = Nouveau<TInfosFluxParametresUtilisateur>(true);
  parametres->FNumero = 7;
  parametres->FProduit = TypeProduitQuarnSolvane::PQS_KS;
  parametres->FGenreBase = TypeGenreBaseDemandee::GBD_BasePubliee;
  Ptr<TInfosProductionFluxBaseArchivee> archivee = Nouveau<TInfosProductionFluxBaseArchivee>(true);
  archivee->FChemin = QStringLiteral("|SAUVEGARDE|\\Plan01.sauv");
  archivee->FGenreBase = TypeGenreBaseDemandee::GBD_BaseSauvegarde;
  // The array holds plain pointers; the Ptr locals above keep the four objects alive until the
  // function ends. Going through the base type lets one loop wrap each of them in the same order.
  TInfosFlux* descriptions[] = {base.get(), recue.get(), parametres.get(), archivee.get()};
  for (TInfosFlux* description : descriptions) {
    Detenu<TCommandeDemanderInfosFlux> demande = NouveauDetenu<TCommandeDemanderInfosFlux>(nullptr, description);
    Graines.append(EcrireOrdreRequete(demande.get()));
  }
  // recue already went into a demand in the loop; carrying it in an announcement too gives this
  // description a seed in both kinds of order.
  Detenu<TCommandeEnvoyerInfosFlux> annonceBase = NouveauDetenu<TCommandeEnvoyerInfosFlux>(nullptr, recue.get(), 9);
  Graines.append(EcrireOrdreRequete(annonceBase.get()));
}
