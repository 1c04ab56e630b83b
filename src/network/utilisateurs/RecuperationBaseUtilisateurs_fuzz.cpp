// Fuzz target of the fetch of the users base as its answer comes back: any
// bytes are read into the asking command as its answer, or refused
// (EOrdreReseauRefuse); the stream read never holds more than the bytes
// received, and an answer read writes back to bytes that read and write
// again the same. The stream itself is the users-base manager's to read
// (model/utilisateurs/GestionBaseUtilisateurs_fuzz.cpp). The request side
// too: any bytes read as a request give a part of 0 or 1.
#include <QByteArray>

#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "network/testing/InterlocuteurEssai.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks::recuperationbaseutilisateurs_fuzz {

Ptr<test::TInterlocuteurEssai>& InterlocuteurFuzzRecuperation() {
  static Ptr<test::TInterlocuteurEssai>* interlocuteur = new Ptr<test::TInterlocuteurEssai>(Nouveau<test::TInterlocuteurEssai>());
  return *interlocuteur;
}

}  // namespace ks::recuperationbaseutilisateurs_fuzz

KS_FUZZ(RecuperationBaseUtilisateurs) {
  using namespace ks;
  DeclarerMetaInfoRecuperationBaseUtilisateurs();
  IInterlocuteur* interlocuteur = recuperationbaseutilisateurs_fuzz::InterlocuteurFuzzRecuperation().get();
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> requete = LireOrdreRequete(octets, interlocuteur);
    if (auto* commande = dynamic_cast<TCommandeRecupererBaseUtilisateurs*>(requete.get()))
      KS_FUZZ_VERIFIER(commande->FPartie == PartieUTIComplete || commande->FPartie == PartieUTISansUtilisateurs);
  } catch (EOrdreReseauRefuse&) {
  }
  Detenu<TCommandeRecupererBaseUtilisateurs> commande = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(interlocuteur);
  Detenu<TOrdreReseau> autre;
  try {
    autre = LireOrdreReponse(octets, interlocuteur, commande.get());
  } catch (EOrdreReseauRefuse&) {
    return;
  }
  if (autre) return;  // an answer of another class (an exception order)
  KS_FUZZ_VERIFIER(commande->FFlux && commande->FFlux->Size() <= int64_t(Taille));
  const QByteArray ecrit = EcrireOrdreReponse(commande.get());
  Detenu<TCommandeRecupererBaseUtilisateurs> relue = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(interlocuteur);
  Detenu<TOrdreReseau> rien = LireOrdreReponse(ecrit, interlocuteur, relue.get());
  KS_FUZZ_VERIFIER(!rien && EcrireOrdreReponse(relue.get()) == ecrit);
}

KS_FUZZ_GRAINES(RecuperationBaseUtilisateurs) {
  using namespace ks;
  DeclarerMetaInfoRecuperationBaseUtilisateurs();
  IInterlocuteur* interlocuteur = recuperationbaseutilisateurs_fuzz::InterlocuteurFuzzRecuperation().get();
  Detenu<TCommandeRecupererBaseUtilisateurs> commande = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(interlocuteur);
  commande->FPartie = PartieUTISansUtilisateurs;
  Graines.append(EcrireOrdreRequete(commande.get()));
  commande->FFlux = std::make_unique<TMemoryStream>(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
  Graines.append(EcrireOrdreReponse(commande.get()));
  commande->FPartie = PartieUTIComplete;
  commande->FFlux = std::make_unique<TMemoryStream>();
  Graines.append(EcrireOrdreReponse(commande.get()));
}
