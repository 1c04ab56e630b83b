// Fuzz target of the notification command's reader: any bytes replayed as a
// block of commands (the test format: short name, then the command's fields)
// on a transactional base whose "NOTIFICATIONS" item calls its listeners
// through the invoker of their interface (an owning proxy in the base's
// manager decodes the parameters). The replay answers an error exactly when
// the base ends marked for verification; the calls the listener heard, sent
// again as "NO" commands and replayed on a fresh base, are heard there the same.
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/BouclageProxies.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "database/netbase/EcouteursNotificationEssai.h"
#include "database/testing/NetBaseTransEssai.h"

using namespace ks;

namespace {

struct TAppelFuzzNotification {
  int32_t Methode;  // 3: Modifie, 4: Vide
  int32_t Numero = 0;
  QString Texte;
  bool operator==(const TAppelFuzzNotification&) const = default;
};

class TEcouteurFuzzNotification : public TObjetInterfacable, public virtual IEcouteursNotificationEssai {
  KS_CLASSE(TEcouteurFuzzNotification, TObjetInterfacable)
  KS_INTERFACES(IEcouteursNotificationEssai, IInvokable)
 public:
  TEcouteurFuzzNotification() : TObjetInterfacable(true) {}
  std::vector<TAppelFuzzNotification> Appels;
  void Modifie(int32_t ANumero, const QString& ATexte) override { Appels.push_back({3, ANumero, ATexte}); }
  void Vide() override { Appels.push_back({4}); }
};

std::vector<TAppelFuzzNotification> RejouerFuzzNotification(const QByteArray& AOctets, bool& AErreurCoherente) {
  static const bool enregistre = [] {
    EnregistrerInterfaces_EcouteursNotificationEssai();
    return true;
  }();
  (void)enregistre;
  essai::CoteBaseTrans cote;
  auto ecouteur = Nouveau<TEcouteurFuzzNotification>();
  TGestionnaireInvocateursMultiplesCS* gestionnaire = cote.baseXi->GestionnaireInvocateurs();
  gestionnaire->GetInvocateurMultiple<IEcouteursNotificationEssai>()->Abonner(
      Ptr<IInterface>(static_cast<IEcouteursNotificationEssai*>(ecouteur.get())));
  gestionnaire->AjouterProxy(
      Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IEcouteursNotificationEssai>(), true,
                                               TousTypesDeClient)
          .get(),
      TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  const Ptr<IResultat> erreurs = cote.Rejouer(AOctets);
  AErreurCoherente = bool(erreurs) == cote.baseXi->MarqueePourVerification();
  gestionnaire->ViderListeProxies();
  return std::move(ecouteur->Appels);
}

TByteDynArray ParametresFuzzNotification(const TAppelFuzzNotification& AAppel) {
  if (AAppel.Methode != 3) return {};
  auto* flux = new TMemoryStream();
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  f->EcrireInteger(AAppel.Numero);
  f->EcrireString(AAppel.Texte);
  return TByteDynArray(flux->Memory(), flux->Memory() + flux->Size());
}

QByteArray OctetsFuzzNotification(essai::CoteBaseTrans& ACote, const std::vector<TAppelFuzzNotification>& AAppels) {
  QByteArray octets;
  for (const TAppelFuzzNotification& appel : AAppels) {
    auto commande = Nouveau<TCommandeNotification>(ACote.base->Notifications, ParametresFuzzNotification(appel),
                                                   appel.Methode, IEcouteursNotificationEssai::IID);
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
  Graines.append(OctetsFuzzNotification(cote, {{4}, {3, -7, QStringLiteral("écoute")}}));
  Graines.append(OctetsFuzzNotification(cote, {{3, 40, QString(40, QChar(u'Z'))}}));
  Graines.append(QByteArray());
}
