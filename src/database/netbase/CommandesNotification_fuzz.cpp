// Fuzz target of the notification command's reader: any bytes replayed as a
// block of commands (the test format: short name, then the command's fields)
// on a transactional base whose "NOTIFICATIONS" item calls a listeners' proxy. The
// replay answers an error exactly when the base ends marked for
// verification; the calls received, sent again as "NO" commands and replayed
// on a fresh base, are received there the same.
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/Fuzz.h"
#include "database/testing/NetBaseTransEssai.h"

using namespace ks;

namespace {

constexpr TGUID GuidFuzzNotification = TGUID::Lire("{3F6C1A92-8B4D-4E07-A5D3-C6E2917B04F8}");

struct TAppelFuzzNotification {
  int32_t Methode;
  TByteDynArray Parametres;
  bool operator==(const TAppelFuzzNotification&) const = default;
};

std::vector<TAppelFuzzNotification> RejouerFuzzNotification(const QByteArray& AOctets, bool& AErreurCoherente) {
  essai::CoteBaseTrans cote;
  std::vector<TAppelFuzzNotification> appels;
  // The listeners' proxy in the base's manager notes each call that reaches it.
  Ptr<test::TProxyEssaiOctets> proxy = Nouveau<test::TProxyEssaiOctets>(
      GuidFuzzNotification,
      [&appels](int32_t AMethode, const TByteDynArray& AParametres, TByteDynArray&) {
        appels.push_back({AMethode, AParametres});
      });
  cote.baseXi->GestionnaireInvocateurs()->ListeProxies()->AjouterProxy(proxy.get());
  const Ptr<IResultat> erreurs = cote.Rejouer(AOctets);
  AErreurCoherente = bool(erreurs) == cote.baseXi->MarqueePourVerification();
  cote.baseXi->GestionnaireInvocateurs()->ViderListeProxies();
  return appels;
}

QByteArray OctetsFuzzNotification(essai::CoteBaseTrans& ACote, const std::vector<TAppelFuzzNotification>& AAppels) {
  QByteArray octets;
  for (const TAppelFuzzNotification& appel : AAppels) {
    auto commande = Nouveau<TCommandeNotification>(ACote.base->Notifications, appel.Parametres, appel.Methode,
                                                   GuidFuzzNotification);
    TypeCommandeSerialisee serialisee;
    ACote.base->LectureEcritureCommandes()->SerialiserCommande(commande.get(), serialisee);
    octets.append(reinterpret_cast<const char*>(serialisee.Flux.data()), qsizetype(serialisee.Flux.size()));
  }
  return octets;
}

}  // namespace

KS_FUZZ(CommandesNotification) {
  bool coherente = false;
  const std::vector<TAppelFuzzNotification> appels = RejouerFuzzNotification(fuzz::Octets(Donnees, Taille), coherente);
  KS_FUZZ_VERIFIER(coherente);
  essai::CoteBaseTrans ecrivain;
  bool relueCoherente = false;
  KS_FUZZ_VERIFIER(RejouerFuzzNotification(OctetsFuzzNotification(ecrivain, appels), relueCoherente) == appels);
  KS_FUZZ_VERIFIER(relueCoherente);
}

KS_FUZZ_GRAINES(CommandesNotification) {
  essai::CoteBaseTrans cote;
  Graines.append(OctetsFuzzNotification(cote, {{3, {}}, {7, {0x01, 0xFF, 0x00}}}));
  Graines.append(OctetsFuzzNotification(cote, {{0, TByteDynArray(40, 0x5A)}}));
  Graines.append(QByteArray());
}
