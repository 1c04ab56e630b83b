#include "core/application/ServicesApplication.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/application/StockageParThread.h"
#include "core/serialisation/Resultat.h"

namespace ks {

bool TServiceQuarnNonReentrant::EntrerInvocation() {
  if (FDedans != 0) return false;
  FDedans = 1;
  return true;
}

void TServiceQuarnNonReentrant::SortirInvocation() { --FDedans; }

// ---------------------------------------------------------------------------

bool TServiceQuarnAncienneFacon::Invoquer() {
  FStockage->Nettoyer();
  if (const Ptr<IResultat> erreur = TraiterElements()) FSurErreur.Invoquer(erreur.get());
  return true;
}

void TServiceQuarnAncienneFacon::Destroy() {
  SetServiceActif(false);
  if (FStockage && FStockage->Proprietaire() == static_cast<TObject*>(this)) delete std::exchange(FStockage, nullptr);
  TServiceQuarnNonReentrant::Destroy();
}

TListeObjets& TServiceObjets::Liste() { return *static_cast<TListeObjets*>(FStockage->GetDonnees()); }

bool TServiceObjets::Ajouter(TObject* AObjet) {
  TListeObjets& liste = Liste();
  if (liste.IndexOf(AObjet) >= 0) return false;
  liste.Ajouter(AObjet);
  return true;
}

bool TServiceObjets::Enlever(TObject* AObjet) {
  TListeObjets& liste = Liste();
  const int position = liste.IndexOf(AObjet);
  if (position < 0) return false;
  // Out of the list, not freed: the list stops owning for the removal only.
  const bool possede = liste.OwnsObjects();
  liste.SetOwnsObjects(false);
  liste.Supprimer(position);
  liste.SetOwnsObjects(possede);
  return true;
}

int TServiceObjets::Chercher(TObject* AObjet) { return Liste().IndexOf(AObjet); }

TServiceInterfaces::TServiceInterfaces(TStockageDonnees* AStockage, bool AutoLiberation)
    : TServiceQuarnAncienneFacon(AStockage, AutoLiberation) {
  if (!FStockage) FStockage = new TStockageInterfaces(this);
}

TListeInterfaces& TServiceInterfaces::Liste() { return *static_cast<TListeInterfaces*>(FStockage->GetDonnees()); }

bool TServiceInterfaces::Ajouter(IInterface* AInterface) {
  TListeInterfaces& liste = Liste();
  if (liste.IndexOf(AInterface) >= 0) return false;
  liste.Ajouter(AInterface);
  return true;
}

bool TServiceInterfaces::Enlever(IInterface* AInterface) {
  TListeInterfaces& liste = Liste();
  const int position = liste.IndexOf(AInterface);
  if (position < 0) return false;
  liste.Supprimer(position);
  return true;
}

// ---------------------------------------------------------------------------

namespace {

constexpr int NombreDeclenchements = 2;
constexpr int NombrePriorites = 3;

using TListeServices = std::vector<Ptr<IServiceQuarn>>;
// By trigger, then by priority, in the enumerations' order.
using TListesServices = std::array<std::array<TListeServices, NombrePriorites>, NombreDeclenchements>;

TListesServices*& Listes() {
  static TListesServices* listes = nullptr;
  return listes;
}

TListesServices& ListesCreees() {
  TListesServices*& listes = Listes();
  if (!listes) {
    listes = new TListesServices;
    TServicesApplication::EnregistrerFinalisation(TServicesApplication::Class());
  }
  return *listes;
}

}  // namespace

bool TServicesApplication::Ajouter(IServiceQuarn* AServiceQuarn, TypeDeclenchementServiceQuarn ADeclenchement,
                                   TypePrioriteServiceQuarn APriorite, bool AActiver) {
  // Held across the move: the list may hold the last reference.
  const Ptr<IServiceQuarn> service(AServiceQuarn);
  TListesServices& listes = ListesCreees();
  const bool nouveau = !Enlever(AServiceQuarn);
  listes[int(ADeclenchement)][int(APriorite)].push_back(service);
  if (AActiver) AServiceQuarn->SetServiceActif(true);
  return nouveau;
}

bool TServicesApplication::Enlever(IServiceQuarn* AServiceQuarn) {
  TListesServices* listes = Listes();
  if (!listes) return false;
  // Released once the lists no longer hold it, in case this is the last reference.
  std::vector<Ptr<IServiceQuarn>> enleves;
  for (auto& declenchement : *listes) {
    for (TListeServices& liste : declenchement) {
      auto it = std::find(liste.begin(), liste.end(), Ptr<IServiceQuarn>(AServiceQuarn));
      if (it == liste.end()) continue;
      enleves.push_back(std::move(*it));
      liste.erase(it);
      break;  // one occurrence per trigger
    }
  }
  return !enleves.empty();
}

bool TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn ADeclenchement) {
  bool resultat = true;
  for (int priorite = 0; priorite < NombrePriorites; ++priorite) {
    // A copy: the services called may register or remove services. It is
    // taken again from the registry, which a service may have finalised.
    const TListeServices copie = ListesCreees()[int(ADeclenchement)][priorite];
    for (const Ptr<IServiceQuarn>& service : copie) {
      if (!service->GetServiceActif() || !service->EntrerInvocation()) continue;
      struct TSortie {
        IServiceQuarn* Service;
        ~TSortie() { Service->SortirInvocation(); }
      } sortie{service.get()};
      const bool fini = service->Invoquer();
      resultat = resultat && fini;
    }
  }
  return resultat;
}

void TServicesApplication::Arreter() {
  for (auto& declenchement : ListesCreees())
    for (const TListeServices& liste : declenchement) {
      const TListeServices copie = liste;
      for (const Ptr<IServiceQuarn>& service : copie) service->SetServiceActif(false);
    }
}

void TServicesApplication::Finaliser() {
  // Unhooked first: a service freed with the lists may still call in.
  delete std::exchange(Listes(), nullptr);
}

// ---------------------------------------------------------------------------

void TSingletonService::SetServiceActif(const TSingletonServiceClass& Self, bool AServiceActif) {
  if (const Ptr<IServiceQuarn> service = Self.GetService(AServiceActif)) service->SetServiceActif(AServiceActif);
}

bool TSingletonServiceObjets::Ajouter(const TSingletonServiceClass& Self, TObject* AObjet) {
  const Ptr<IServiceObjets> service = Supports<IServiceObjets>(Self.GetService(true));
  return service && service->Ajouter(AObjet);
}

bool TSingletonServiceObjets::Enlever(const TSingletonServiceClass& Self, TObject* AObjet) {
  const Ptr<IServiceObjets> service = Supports<IServiceObjets>(Self.GetService(false));
  return service && service->Enlever(AObjet);
}

bool TSingletonServiceInterfaces::Ajouter(const TSingletonServiceClass& Self, IInterface* AInterface) {
  const Ptr<IServiceInterfaces> service = Supports<IServiceInterfaces>(Self.GetService(true));
  return service && service->Ajouter(AInterface);
}

bool TSingletonServiceInterfaces::Enlever(const TSingletonServiceClass& Self, IInterface* AInterface) {
  const Ptr<IServiceInterfaces> service = Supports<IServiceInterfaces>(Self.GetService(false));
  return service && service->Enlever(AInterface);
}

KS_CLASSE_DEFINIE(TServiceQuarnNonReentrant)
KS_CLASSE_DEFINIE(TServiceQuarnAncienneFacon)
KS_CLASSE_DEFINIE(TServiceObjets)
KS_CLASSE_DEFINIE(TServiceInterfaces)
KS_CLASSE_DEFINIE(TServicesApplication)
KS_CLASSE_DEFINIE(TSingletonServiceObjets)
KS_CLASSE_DEFINIE(TSingletonServiceInterfaces)

}  // namespace ks
