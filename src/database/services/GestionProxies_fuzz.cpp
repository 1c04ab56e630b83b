// Fuzz target of a calling side's reading of the proxies a peer answers: any
// bytes read as the outputs of RecupererProxies, in the context of a test
// base. An answer read writes back to bytes that read and write again the
// same; a refused answer leaves what the reader was given as it was.
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/Fuzz.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/EcouteursNotificationEssai.h"
#include "database/services/GestionProxies.h"
#include "database/testing/BaseSallesFuzzEssai.h"

using namespace ks;

namespace {

const TGUID GuidReperePreserveGestionProxies{0x5EED, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

void EnregistrerFuzzGestionProxies() {
  static const bool enregistre = [] {
    EnregistrerInterfaces_EcouteursNotificationEssai();
    return true;
  }();
  (void)enregistre;
}

TByteDynArray OctetsFuzzGestionProxies(const QByteArray& AOctets) { return TByteDynArray(AOctets.begin(), AOctets.end()); }

QByteArray EnOctetsFuzzGestionProxies(const TByteDynArray& AOctets) {
  return QByteArray(reinterpret_cast<const char*>(AOctets.data()), qsizetype(AOctets.size()));
}

}  // namespace

KS_FUZZ(GestionProxies) {
  EnregistrerFuzzGestionProxies();
  essai::TBaseSallesFuzz base;
  IInterface* contexte = base.Base->ContexteSerialisation();
  TypeReponseRecupererProxies reponse;
  reponse.Proxies.push_back(Nouveau<TProxyServiceLocal>(GuidReperePreserveGestionProxies));
  try {
    LireReponseRecupererProxies(OctetsFuzzGestionProxies(fuzz::Octets(Donnees, Taille)), contexte, reponse);
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(reponse.Proxies.size() == 1 && !reponse.Gestion && reponse.ProxiesNotif.empty());
    KS_FUZZ_VERIFIER(reponse.Proxies[0]->GetGuidService() == GuidReperePreserveGestionProxies);
    return;
  }
  TByteDynArray ecrits;
  EcrireReponseRecupererProxies(reponse, contexte, ecrits);
  TypeReponseRecupererProxies relue;
  KS_FUZZ_VERIFIER(LireReponseRecupererProxies(ecrits, contexte, relue) == 0);
  TByteDynArray reecrits;
  EcrireReponseRecupererProxies(relue, contexte, reecrits);
  KS_FUZZ_VERIFIER(reecrits == ecrits);
}

KS_FUZZ_GRAINES(GestionProxies) {
  EnregistrerFuzzGestionProxies();
  essai::TBaseSallesFuzz base;
  IInterface* contexte = base.Base->ContexteSerialisation();
  TypeReponseRecupererProxies reponse;
  reponse.Proxies.push_back(Nouveau<TProxyGeneriqueServiceInvocable>(
      test::DescriptionDe<IEcouteursNotificationEssai>(), false, TypeDeClientPlanning));
  reponse.ProxiesNotif.push_back(Nouveau<TProxyGeneriqueServiceInvocable>(
      test::DescriptionDe<IEcouteursNotificationEssai>(), true, TypeDeClientPlanning));
  reponse.Gestion = Nouveau<TGestionDonneesAnnexesBaseXi>(base.BaseXi.get());
  TByteDynArray octets;
  EcrireReponseRecupererProxies(reponse, contexte, octets);
  Graines.append(EnOctetsFuzzGestionProxies(octets));
  EcrireReponseRecupererProxies(TypeReponseRecupererProxies{}, contexte, octets);
  Graines.append(EnOctetsFuzzGestionProxies(octets));
}
