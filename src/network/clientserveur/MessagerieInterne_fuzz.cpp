// Fuzz target of the two message orders as a data server sends them to its
// clients: any bytes are read as a request or refused (EOrdreReseauRefuse);
// a request read writes back to bytes that read and write again the same,
// and the message to one connection never carries another class than a
// message.
#include "core/testing/Fuzz.h"
#include "network/clientserveur/MessagerieInterne.h"

KS_FUZZ(MessagerieInterne) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, nullptr);
    if (auto* envoyer = dynamic_cast<TCommandeEnvoyerMessage*>(ordre.get()))
      KS_FUZZ_VERIFIER(envoyer->Message() && &envoyer->Message()->ClassType() == &TMessageInterne::Class());
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, nullptr);
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {
  }
}

KS_FUZZ_GRAINES(MessagerieInterne) {
  using namespace ks;
  auto* message = NouveauDetenu<TMessageInterne>(false).release();
  message->FTitre = QStringLiteral("Message du Serveur");
  message->FTexte = QStringLiteral("Arrêt à midi");
  Detenu<TCommandeEnvoyerMessage> envoyer = NouveauDetenu<TCommandeEnvoyerMessage>(nullptr, message);
  Graines.append(EcrireOrdreRequete(envoyer.get()));
  Detenu<TCommandeEnvoiMessage> envoi = NouveauDetenu<TCommandeEnvoiMessage>(false);
  envoi->FGenre = GenreMessageControleurPerdu;
  envoi->FValeur = 30;
  envoi->FUtilisateur = {1, 2, QStringLiteral("nom")};
  Graines.append(EcrireOrdreRequete(envoi.get()));
}
