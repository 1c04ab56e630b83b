#include "core/application/ServicesApplication.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ks {

bool TServiceQuarnNonReentrant::EntrerInvocation() {
  if (FDedans != 0) return false;
  FDedans = 1;
  return true;
}

void TServiceQuarnNonReentrant::SortirInvocation() { --FDedans; }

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

}  // namespace ks
