// Fuzz target of the orders a peer sends: the same bytes read as a request
// (answer flag, name, request fields) and as an answer (name, result, answer
// fields) to a test request. Anything is read or refused with
// EOrdreReseauRefuse; an order read writes back to bytes that read and write
// again the same.
#include "core/serialisation/Resultat.h"
#include "core/testing/Fuzz.h"
#include "network/orders/OrdreReseau.h"
#include "network/testing/InterlocuteurEssai.h"
#include "network/testing/OrdresEssai.h"

namespace ks::ordre_reseau_fuzz {

// The order an answer was read into: the other order when there is one.
TOrdreReseau* OrdreLu(const Detenu<TOrdreReseau>& AAutre, TOrdreReseau* ACible) {
  return AAutre ? AAutre.get() : ACible;
}

}  // namespace ks::ordre_reseau_fuzz

KS_FUZZ(OrdreReseau) {
  using namespace ks;
  test::DeclarerOrdresEssai();
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  Ptr<test::TInterlocuteurEssai> interlocuteur = Nouveau<test::TInterlocuteurEssai>();

  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, interlocuteur.get());
    KS_FUZZ_VERIFIER(ordre && ordre->GetContexte() == interlocuteur.get());
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, interlocuteur.get());
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {  // refused: nothing was made
  }

  try {
    Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(interlocuteur.get());
    Detenu<TOrdreReseau> autre = LireOrdreReponse(octets, interlocuteur.get(), requete.get());
    const QByteArray ecrit = EcrireOrdreReponse(ordre_reseau_fuzz::OrdreLu(autre, requete.get()));
    Detenu<test::TRequeteEssai> seconde = NouveauDetenu<test::TRequeteEssai>(interlocuteur.get());
    Detenu<TOrdreReseau> autreRelu = LireOrdreReponse(ecrit, interlocuteur.get(), seconde.get());
    KS_FUZZ_VERIFIER(bool(autre) == bool(autreRelu));
    KS_FUZZ_VERIFIER(EcrireOrdreReponse(ordre_reseau_fuzz::OrdreLu(autreRelu, seconde.get())) == ecrit);
  } catch (EOrdreReseauRefuse&) {  // refused: the order may be partly read, and is freed
  }
}

KS_FUZZ_GRAINES(OrdreReseau) {
  using namespace ks;
  test::DeclarerOrdresEssai();
  Ptr<test::TInterlocuteurEssai> interlocuteur = Nouveau<test::TInterlocuteurEssai>();
  Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(interlocuteur.get());
  requete->Nombre = 17;
  requete->Texte = QStringLiteral("erreur");
  requete->Octets = {1, 2, 3, 4};
  Graines.append(EcrireOrdreRequete(requete.get()));
  Ptr<IResultat> resultat;
  requete->Executer(resultat);
  Graines.append(EcrireOrdreReponse(requete.get()));
  requete->Texte.clear();
  requete->Executer(resultat);
  Graines.append(EcrireOrdreReponse(requete.get()));

  Detenu<test::TCommandeEssai> commande = NouveauDetenu<test::TCommandeEssai>(interlocuteur.get());
  commande->Valeur = -5;
  Graines.append(EcrireOrdreRequete(commande.get()));

  EExceptionSerialisableAvecTitre titree(QStringLiteral("Base verrouillée"), QStringLiteral("Verrou"));
  Detenu<TOrdreDeclencherException> exception = NouveauDetenu<TOrdreDeclencherException>(&titree, interlocuteur.get());
  Graines.append(EcrireOrdreRequete(exception.get()));
  Graines.append(EcrireOrdreReponse(exception.get()));
  EResultat avecResultat(Nouveau<TErreur>(QStringLiteral("Refus")).get());
  Detenu<TOrdreDeclencherException> exceptionResultat =
      NouveauDetenu<TOrdreDeclencherException>(&avecResultat, interlocuteur.get());
  Graines.append(EcrireOrdreReponse(exceptionResultat.get()));
}
