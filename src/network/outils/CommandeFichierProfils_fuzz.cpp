// Fuzz target of the profiles-file command as a peer sends it: any bytes read
// by the request reader. A refusal is EOrdreReseauRefuse and nothing else; a
// command read writes back to bytes that read again into the same name and
// content and write again the same.
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "network/orders/OrdreReseau.h"
#include "network/outils/CommandeFichierProfils.h"

using namespace ks;

namespace {

QByteArray ChampsFuzzProfils(TOrdreReseau* AOrdre) {
  auto* commande = dynamic_cast<TCommandeFichierProfils*>(AOrdre);
  if (!commande) return QByteArray();
  TMemoryStream* flux = commande->Contenu();
  return commande->NomFichier().toUtf8() + '|' +
         QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

}  // namespace

KS_FUZZ(CommandeFichierProfils) {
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
  KS_FUZZ_VERIFIER(ChampsFuzzProfils(relu.get()) == ChampsFuzzProfils(ordre.get()));
  KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrits);
}

KS_FUZZ_GRAINES(CommandeFichierProfils) {
  Graines.append(EcrireOrdreRequete(
      NouveauDetenu<TCommandeFichierProfils>(nullptr, QStringLiteral("profils.xml"), QByteArray("<P/>")).get()));
  Graines.append(EcrireOrdreRequete(NouveauDetenu<TCommandeFichierProfils>(nullptr, QString(), QByteArray()).get()));
}
