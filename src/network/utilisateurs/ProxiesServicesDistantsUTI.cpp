#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/InvocateurService.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(ProxiesServicesDistantsUTI, SansLienControleur,
                    "Aucun lien avec le contrôleur pour appeler le service %s")

namespace {

// The party of the controller link as the interlocutor manager has it now (nil: none).
Ptr<IInterlocuteur> PartieControleurUTI() {
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  Ptr<IInterlocuteur> partie;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) && gestionnaire)
    gestionnaire->Interlocuteur(int32_t(IdentifiantInterlocuteurControleurUTI), partie);
  return partie;
}

// The carrier of the copy's calls: through the network invoker of the party
// found at each call.
class TInvocateurControleurUTI : public TObjetInterfacable, public virtual IInvocateurService {
  KS_CLASSE(TInvocateurControleurUTI, TObjetInterfacable)
  KS_INTERFACES(IInvocateurService)
 public:
  TInvocateurControleurUTI() : TObjetInterfacable(true) {}

  void Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AParametres,
                int32_t AAutorisationsSpeciales, bool AAsynchrone, TByteDynArray& AReponse) override {
    Ptr<IInterlocuteur> partie = PartieControleurUTI();
    if (!partie) throw Exception(Format(ProxiesServicesDistantsUTI_RS_SansLienControleur(), AGuidService.ToString()));
    Ptr<TNetInvocateurService> reseau =
        Nouveau<TNetInvocateurService>(partie.get(), TypeDeClientCopieUTI, ClefServicesBaseUtilisateurs);
    reseau->SetAutorisationsSpecialesSupplementaires(FAutorisationsSupplementaires);
    reseau->Invoquer(AGuidService, AIndiceMethode, AParametres, AAutorisationsSpeciales, AAsynchrone, AReponse);
  }
  uint32_t TypeDeClient() override { return TypeDeClientCopieUTI; }
  bool EstInvocateurNotifications() override { return false; }
  int32_t GetAutorisationsSpecialesSupplementaires() override { return FAutorisationsSupplementaires; }
  void SetAutorisationsSpecialesSupplementaires(int32_t AAutorisations) override {
    FAutorisationsSupplementaires = AAutorisations;
  }
  void GetContexteSerialisation(Ptr<IInterface>& AContexte) override {
    Ptr<IInterlocuteur> partie = PartieControleurUTI();
    AContexte = partie ? partie->GetContexteSerialisation() : nullptr;
  }
  // The calls carry no annex data: the users base has no envelope.
  Ptr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override { return nullptr; }
  void SetGestionDonneesAnnexes(IGestionDonneesAnnexes*) override {}

 private:
  int32_t FAutorisationsSupplementaires = 0;
};

std::unique_ptr<TListeProxiesServicesInvocables> FabriqueProxiesDistantsUTI() {
  return CreerProxiesServicesDistantsUTI();
}

}  // namespace

std::unique_ptr<TListeProxiesServicesInvocables> CreerProxiesServicesDistantsUTI() {
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  liste->SetIdentifiantReseau(ClefServicesBaseUtilisateurs);
  Ptr<TInvocateurControleurUTI> invocateur = Nouveau<TInvocateurControleurUTI>();
  for (const TGUID& service : {IServiceEtatServeurDonnees::IID, IServiceUtilisateur::IID,
                               IServiceGroupeUtilisateurs::IID, IServiceServeurDonnees::IID,
                               IServiceServeurSecondaire::IID, IServiceAffectationUtilisateur::IID}) {
    Ptr<IInfoServiceInvocable> description =
        Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(service)->Declaration);
    Ptr<TProxyGeneriqueServiceInvocable> proxy =
        Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientCopieUTI);
    proxy->SetInvocateur(invocateur.get());
    liste->AjouterProxy(proxy.get());
  }
  return liste;
}

void DefinirProxiesDistantsUTI(TInstanciateurBaseUTIKSClient& AInstanciateur) {
  AInstanciateur.SetFabriqueProxiesDistants(FabriqueProxiesDistantsUTI);
}

}  // namespace ks
