// Fuzz target of the base-saving orders as a peer sends them: any bytes read
// by the request reader. A refusal is EOrdreReseauRefuse and nothing else; an
// order read (never executed here) writes back to bytes that read again into
// the same fields and write again the same.
#include "core/application/ApplicationCommune.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/Fuzz.h"
#include "network/orders/OrdreReseau.h"
#include "network/outils/EnregistrementBaseClientServeur.h"

using namespace ks;

namespace {

// The fields of a base-saving order as text (empty for another order).
QString ChampsFuzzEnregistrement(TOrdreReseau* AOrdre) {
  const QString attente = AOrdre->GetReponseAttendue() ? QStringLiteral("R") : QStringLiteral("-");
  if (auto* commande = dynamic_cast<TCommandeEnregistrerBaseClientEtServeur*>(AOrdre))
    return QStringLiteral("C%1|%2|%3|%4").arg(attente).arg(commande->Rang()).arg(commande->Repertoire(), commande->Libelle());
  if (auto* requete = dynamic_cast<TOrdreDemanderEnregistrementBaseClientEtServeur*>(AOrdre))
    return QStringLiteral("D%1|%2|%3").arg(attente, requete->Repertoire()).arg(requete->AvecRelecture());
  return QString();
}

}  // namespace

KS_FUZZ(EnregistrementBaseClientServeur) {
  Detenu<TOrdreReseau> ordre;
  try {
    ordre = LireOrdreRequete(fuzz::Octets(Donnees, Taille), nullptr);
  } catch (const EOrdreReseauRefuse&) {
    return;
  }
  KS_FUZZ_VERIFIER(ordre);
  const QByteArray ecrits = EcrireOrdreRequete(ordre.get());
  Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrits, nullptr);
  KS_FUZZ_VERIFIER(&relu->ClassType() == &ordre->ClassType());
  KS_FUZZ_VERIFIER(ChampsFuzzEnregistrement(relu.get()) == ChampsFuzzEnregistrement(ordre.get()));
  KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrits);
}

KS_FUZZ_GRAINES(EnregistrementBaseClientServeur) {
  Graines.append(EcrireOrdreRequete(
      NouveauDetenu<TCommandeEnregistrerBaseClientEtServeur>(QStringLiteral("C:/Temp"), 0, nullptr,
                                                             QString::fromLatin1(cLibelleEnregistrementMemoire))
          .get()));
  Graines.append(EcrireOrdreRequete(
      NouveauDetenu<TCommandeEnregistrerBaseClientEtServeur>(QStringLiteral("../é"), -7, nullptr,
                                                             QString::fromLatin1(cLibelleEnregistrementFichier))
          .get()));
  Graines.append(EcrireOrdreRequete(
      NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>(QStringLiteral("/srv/diag"), true, nullptr).get()));
  Graines.append(
      EcrireOrdreRequete(NouveauDetenu<TOrdreDemanderEnregistrementBaseClientEtServeur>(QString(), false, nullptr).get()));
}
