#include "core/application/InvocateursMultiples.h"

namespace ks {

void TInvocateurMultiple::Creer(const TInfoTypeEvenement& AInfoType, std::unique_ptr<TInvocateurMultiple>& AInvocateur) {
  AInvocateur = AInfoType.Fabrique ? AInfoType.Fabrique(AInfoType) : nullptr;
}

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

TGestionnaireInvocateursMultiplesCS::TGestionnaireInvocateursMultiplesCS()
    : FListeProxies(std::make_unique<TListeProxiesServicesInvocables>()) {}

TGestionnaireInvocateursMultiplesCS::~TGestionnaireInvocateursMultiplesCS() = default;

}  // namespace ks
