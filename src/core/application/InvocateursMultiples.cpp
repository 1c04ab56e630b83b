#include "core/application/InvocateursMultiples.h"

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(InvocateursMultiples, AbonneSansInterface, "L'abonné ne répond pas à l'interface %s")

// The hub of an interface invoker: every call of a declared method is a broadcast.
class TConcentrateurInvocateurMultiple : public TConcentrateurDInterface {
  KS_CLASSE(TConcentrateurInvocateurMultiple, TConcentrateurDInterface)
 public:
  explicit TConcentrateurInvocateurMultiple(TObjInvocateurMultipleInterface* AInvocateur)
      : TConcentrateurDInterface(false), FInvocateur(AInvocateur) {}
  void Executer(int32_t AIndice, void* const* ATrame) override {
    if (AIndice < 3) return TConcentrateurDInterface::Executer(AIndice, ATrame);
    FInvocateur->Diffuser(AIndice, ATrame);
  }

 private:
  TObjInvocateurMultipleInterface* FInvocateur;  // the container (not counted)
};

// --- TObjInvocateurMultipleInterface -----------------------------------------------------

TObjInvocateurMultipleInterface::TObjInvocateurMultipleInterface(Ptr<IInfoServiceInvocable> ADescription)
    : TObjetInterfacable(true), FDescription(std::move(ADescription)), FGuid(FDescription->GetGuidService()) {}

TObjInvocateurMultipleInterface::~TObjInvocateurMultipleInterface() = default;

void TObjInvocateurMultipleInterface::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  Detenu<TConcentrateurInvocateurMultiple> concentrateur = NouveauDetenu<TConcentrateurInvocateurMultiple>(this);
  concentrateur->DefinirConteneur(AsIInterface(), false);
  concentrateur->Initialiser(FDescription);
  FConcentrateur = concentrateur.release();
}

void TObjInvocateurMultipleInterface::Destroy() {
  FAbonnes.reset();
  FListesRemplacees.clear();
  if (FConcentrateur) std::exchange(FConcentrateur, nullptr)->Free();
  FDescription = nullptr;
  TObjetInterfacable::Destroy();
}

Ptr<IInfoServiceInvocable> TObjInvocateurMultipleInterface::Description() const { return FDescription; }

Ptr<IInterface> TObjInvocateurMultipleInterface::Invocateur() {
  return Ptr<IInterface>(FConcentrateur->GetInterfaceDynamique());
}

void* TObjInvocateurMultipleInterface::Decrite(IInterface* AObjet) const {
  void* decrite = nullptr;
  if (!AObjet || AObjet->QueryInterface(FGuid, &decrite) != S_OK || !decrite)
    throw EIntfCastError(Format(InvocateursMultiples_RS_AbonneSansInterface(), FDescription->GetNomService()));
  // The reference the query took goes back at once: the subscriber's own reference holds it.
  AObjet->_Release();
  return decrite;
}

void TObjInvocateurMultipleInterface::Abonner(const Ptr<IInterface>& AAbonne) {
  void* decrite = Decrite(AAbonne.get());
  if (FAbonnes && std::any_of(FAbonnes->begin(), FAbonnes->end(), [&](const TAbonne& a) { return a.Decrite == decrite; }))
    return;
  auto abonnes = FAbonnes ? std::make_shared<TListeAbonnes>(*FAbonnes) : std::make_shared<TListeAbonnes>();
  abonnes->push_back({AAbonne, decrite});
  RemplacerAbonnes(std::move(abonnes));
}

void TObjInvocateurMultipleInterface::Desabonner(const Ptr<IInterface>& AAbonne) {
  if (!FAbonnes || !AAbonne) return;
  void* decrite = nullptr;
  if (AAbonne->QueryInterface(FGuid, &decrite) != S_OK || !decrite) return;
  AAbonne->_Release();
  const auto it = std::find_if(FAbonnes->begin(), FAbonnes->end(), [&](const TAbonne& a) { return a.Decrite == decrite; });
  if (it == FAbonnes->end()) return;
  auto abonnes = std::make_shared<TListeAbonnes>(*FAbonnes);
  abonnes->erase(abonnes->begin() + (it - FAbonnes->begin()));
  RemplacerAbonnes(std::move(abonnes));
}

void TObjInvocateurMultipleInterface::RemplacerAbonnes(std::shared_ptr<const TListeAbonnes> ANouvelle) {
  std::shared_ptr<const TListeAbonnes> ancienne = std::exchange(FAbonnes, std::move(ANouvelle));
  if (FDiffusionsEnCours > 0 && ancienne) {
    FListesRemplacees.push_back(std::move(ancienne));
    return;
  }
  // A subscriber may be the last reference to whatever runs this: it goes
  // last, once the invoker is in order.
  ancienne.reset();
}

int32_t TObjInvocateurMultipleInterface::_Release() {
  if (FDiffusionsEnCours > 0 && !FLiberationDifferee && RefCount() == 1 && !EstContenu()) {
    FLiberationDifferee = true;
    return 0;
  }
  return TObjetInterfacable::_Release();
}

void TObjInvocateurMultipleInterface::Diffuser(int32_t AIndice, void* const* ATrame) {
  if (FBlocage > 0 || !FAbonnes) return;
  // The list is read in place; one replaced meanwhile (a subscriber taken out
  // or added by a subscriber) is kept, with its subscribers, until the last
  // broadcast running ends, exception or not. The invoker itself, should a
  // subscriber drop its last reference, stays until then too (_Release).
  struct TEnCours {
    TObjInvocateurMultipleInterface& Invocateur;
    explicit TEnCours(TObjInvocateurMultipleInterface& AInvocateur) : Invocateur(AInvocateur) {
      ++Invocateur.FDiffusionsEnCours;
    }
    ~TEnCours() {
      if (--Invocateur.FDiffusionsEnCours > 0) return;
      TObjInvocateurMultipleInterface* const invocateur = &Invocateur;
      const bool liberer = std::exchange(invocateur->FLiberationDifferee, false);
      if (!invocateur->FListesRemplacees.empty()) {
        // Freeing a subscriber may call the invoker again: the lists leave it
        // first. Without a release held back, the last of them may take the
        // invoker with it: nothing is touched after.
        const std::vector<std::shared_ptr<const TListeAbonnes>> remplacees =
            std::move(invocateur->FListesRemplacees);
        invocateur->FListesRemplacees.clear();
      }
      // May destroy the invoker.
      if (liberer) invocateur->TObjetInterfacable::_Release();
    }
  } enCours(*this);
  const TListeAbonnes& abonnes = *FAbonnes;
  // The method's own function, taken once: one indirect call per subscriber
  // before its method (the dispatcher refuses a number outside the interface).
  if (const TMethodeDistribuee methode = FConcentrateur->Methode(AIndice)) {
    for (const TAbonne& abonne : abonnes) methode(abonne.Decrite, ATrame);
    return;
  }
  const TConcentrateurDInterface::TDistribuer distribuer = FConcentrateur->Distributeur();
  for (const TAbonne& abonne : abonnes) distribuer(abonne.Decrite, AIndice, ATrame);
}

// --- event-type invokers ----------------------------------------------------------------

void TInvocateurMultiple::Creer(const TInfoTypeEvenement& AInfoType, std::unique_ptr<TInvocateurMultiple>& AInvocateur) {
  AInvocateur = AInfoType.Fabrique ? AInfoType.Fabrique(AInfoType) : nullptr;
}

// --- TGestionnaireInvocateursMultiples -------------------------------------------------

TGestionnaireInvocateursMultiples::TGestionnaireInvocateursMultiples() = default;
TGestionnaireInvocateursMultiples::~TGestionnaireInvocateursMultiples() = default;

void TGestionnaireInvocateursMultiples::GetInvocateurMultiple(const TInfoTypeEvenement& AInfoType,
                                                              TInvocateurMultiple*& AInvocateur) {
  auto it = FInvocateurs.find(&AInfoType);
  if (it == FInvocateurs.end()) {
    std::unique_ptr<TInvocateurMultiple> invocateur;
    TInvocateurMultiple::Creer(AInfoType, invocateur);
    if (!invocateur) {
      AInvocateur = nullptr;
      return;
    }
    it = FInvocateurs.emplace(&AInfoType, std::move(invocateur)).first;
  }
  AInvocateur = it->second.get();
}

Ptr<TObjInvocateurMultipleInterface> TGestionnaireInvocateursMultiples::GetInvocateurMultipleInterface(const TGUID& AIID) {
  if (const auto it = FInvocateursInterfaces.find(AIID); it != FInvocateursInterfaces.end()) return it->second;
  const TCodeInterface* code = TrouverCodeInterface(AIID);
  if (!code) return nullptr;
  return GetInvocateurMultipleDeDescription(Nouveau<TInfoServiceInvocableAuto>(code->Declaration));
}

Ptr<TObjInvocateurMultipleInterface> TGestionnaireInvocateursMultiples::GetInvocateurMultipleDeDescription(
    Ptr<IInfoServiceInvocable> ADescription) {
  const TGUID guid = ADescription->GetGuidService();
  if (const auto it = FInvocateursInterfaces.find(guid); it != FInvocateursInterfaces.end()) return it->second;
  Ptr<TObjInvocateurMultipleInterface> invocateur = Nouveau<TObjInvocateurMultipleInterface>(std::move(ADescription));
  if (!guid.EstNul()) FInvocateursInterfaces.emplace(guid, invocateur);
  return invocateur;
}

// --- TGestionnaireInvocateursMultiplesCS -----------------------------------------------

TGestionnaireInvocateursMultiplesCS::TGestionnaireInvocateursMultiplesCS()
    : FListeProxies(std::make_unique<TListeProxiesServicesInvocables>()) {}

TGestionnaireInvocateursMultiplesCS::~TGestionnaireInvocateursMultiplesCS() { ViderListeProxies(); }

void TGestionnaireInvocateursMultiplesCS::IdentifiantReseauListeProxies(TGUID& AIdentifiant) const {
  AIdentifiant = FListeProxies->IdentifiantReseau();
}

void TGestionnaireInvocateursMultiplesCS::Associer(IProxyServiceInvocable* AProxy,
                                                   TypeAssocProxyInvocateurMultiple AAssociation) {
  const Ptr<IAvecInfoServiceInvocable> avecDescription = Supports<IAvecInfoServiceInvocable>(AProxy);
  if (!avecDescription) throw EIntfCastError(Exception_RS_InterfaceNonSupportee());
  const Ptr<TObjInvocateurMultipleInterface> invocateur =
      GetInvocateurMultipleDeDescription(avecDescription->GetInfoServiceInvocable());
  if (AAssociation == TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur)
    AProxy->SetImplementation(invocateur->Invocateur().get());
  else
    invocateur->Abonner(Ptr<IInterface>(AProxy));
}

void TGestionnaireInvocateursMultiplesCS::Dissocier(IProxyServiceInvocable* AProxy) {
  if (AProxy->GetImplementation()) {
    AProxy->SetImplementation(nullptr);
    return;
  }
  const auto it = FInvocateursInterfaces.find(AProxy->GetGuidService());
  if (it != FInvocateursInterfaces.end()) it->second->Desabonner(Ptr<IInterface>(AProxy));
}

void TGestionnaireInvocateursMultiplesCS::AjouterProxy(IProxyServiceInvocable* AProxy,
                                                       TypeAssocProxyInvocateurMultiple AAssociation) {
  FListeProxies->AjouterProxy(AProxy);
  Associer(AProxy, AAssociation);
}

void TGestionnaireInvocateursMultiplesCS::AbonnerProxies(TGestionnaireInvocateursMultiplesCS& AAutre,
                                                         TypeAssocProxyInvocateurMultiple AAssociation) {
  for (const auto& proxy : AAutre.FListeProxies->TableauProxies(TousTypesDeClient)) Associer(proxy.get(), AAssociation);
}

void TGestionnaireInvocateursMultiplesCS::DesabonnerProxies(TGestionnaireInvocateursMultiplesCS& AAutre) {
  for (const auto& proxy : AAutre.FListeProxies->TableauProxies(TousTypesDeClient)) Dissocier(proxy.get());
}

void TGestionnaireInvocateursMultiplesCS::ViderListeProxies() {
  for (const auto& proxy : FListeProxies->TableauProxies(TousTypesDeClient)) Dissocier(proxy.get());
  FListeProxies->Vider();
}

std::vector<Ptr<IProxyServiceInvocable>> TGestionnaireInvocateursMultiplesCS::TableauProxies(
    uint32_t ATypeDeClient) const {
  return FListeProxies->TableauProxies(ATypeDeClient);
}

void TGestionnaireInvocateursMultiplesCS::InvoquerViaProxy(const TGUID& AInterface, int32_t ANumeroMethode,
                                                           std::vector<uint8_t>& AResultat,
                                                           const std::vector<uint8_t>& AParametres,
                                                           IInterface* AContexteSerialisation) {
  FListeProxies->InvoquerViaProxy(AInterface, ANumeroMethode, AResultat, {}, AParametres, AContexteSerialisation);
}

KS_CLASSE_DEFINIE(TInvocateurMultiple)
KS_CLASSE_DEFINIE(TObjInvocateurMultipleInterface)
KS_CLASSE_DEFINIE(TGestionnaireInvocateursMultiples)
KS_CLASSE_DEFINIE(TGestionnaireInvocateursMultiplesCS)

}  // namespace ks
