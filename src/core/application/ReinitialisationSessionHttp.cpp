#include "core/application/ReinitialisationSessionHttp.h"

#include <memory>

namespace ks {

namespace {
std::unique_ptr<TInvocateurMethodes<TEvenementReinitialisationSessionHttp>> abonnesReinitialisation;
}

TInvocateurMethodes<TEvenementReinitialisationSessionHttp>& TReinitialisationSessionHttp::Abonnes() {
  if (!abonnesReinitialisation) {
    abonnesReinitialisation = std::make_unique<TInvocateurMethodes<TEvenementReinitialisationSessionHttp>>();
    EnregistrerFinalisation(Class());
  }
  return *abonnesReinitialisation;
}

void TReinitialisationSessionHttp::Signaler() {
  if (abonnesReinitialisation) abonnesReinitialisation->Invoquer();
}

void TReinitialisationSessionHttp::Finaliser() { abonnesReinitialisation.reset(); }

KS_CLASSE_DEFINIE(TReinitialisationSessionHttp)

}  // namespace ks
