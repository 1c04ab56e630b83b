// Fuzz target of the four exclusive-use orders as a peer sends them: any
// bytes are read as a request or refused (EOrdreReseauRefuse, an enumeration
// out of its range among the refusals); a request read writes back to bytes
// that read and write again the same, and its enumerations are in range.
#include "core/testing/Fuzz.h"
#include "network/clientserveur/ModeExclusif.h"

KS_FUZZ(ModeExclusif) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, nullptr);
    if (auto* demande = dynamic_cast<TDemanderModeExclusif*>(ordre.get()))
      KS_FUZZ_VERIFIER(demande->FAction <= TypeActionExclusive::AE_ChangementConnexion);
    if (auto* notification = dynamic_cast<TNotifierChangementModeExclusif*>(ordre.get()))
      KS_FUZZ_VERIFIER(notification->FGenreProcess <= TypeGenreProcess::GP_ServiceWeb &&
                       notification->FAction <= TypeActionExclusive::AE_ChangementConnexion);
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, nullptr);
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {
  }
}

KS_FUZZ_GRAINES(ModeExclusif) {
  using namespace ks;
  Detenu<TDemanderModeExclusif> demande =
      NouveauDetenu<TDemanderModeExclusif>(nullptr, TypeActionExclusive::AE_ChangementConnexion);
  Graines.append(EcrireOrdreRequete(demande.get()));
  Detenu<TLibererModeExclusif> liberer =
      NouveauDetenu<TLibererModeExclusif>(nullptr, true, TypeActionExclusive::AE_ChangementManuelMode);
  Graines.append(EcrireOrdreRequete(liberer.get()));
  Detenu<TNotifierChangementModeExclusif> mode = NouveauDetenu<TNotifierChangementModeExclusif>(false);
  mode->FGenreProcess = TypeGenreProcess::GP_Serveur;
  mode->FModeExclusif = true;
  mode->FIdentClientDemandeur = 7;
  mode->FIdentUtilisateurDemandeur = 12;
  Graines.append(EcrireOrdreRequete(mode.get()));
  Detenu<TNotifierChangementVerrouModeExclusif> verrou = NouveauDetenu<TNotifierChangementVerrouModeExclusif>(false);
  verrou->FGenreProcess = TypeGenreProcess::GP_Client;
  verrou->FIdentConnexion = 3;
  verrou->FVerrou = true;
  Graines.append(EcrireOrdreRequete(verrou.get()));
}
