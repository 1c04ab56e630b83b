/*
 * Checks, on a test planning base, that a service built on TServiceKS gives back the base and
 * proxy list it received, and that its rights answers follow the connected user's profile.
 */
#include "model/services/ServiceKS.h"

#include <gtest/gtest.h>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace service_ks_test {
using test::TBaseKSTest;

// A product service that declares nothing.
class TServiceKSEssai : public TServiceKS {
  KS_CLASSE(TServiceKSEssai, TServiceKS)
 public:
  using TServiceKS::TServiceKS;

 protected:
  // Registers no proxy, as the tests call the service object directly.
  void DeclarerProxies() override {}
};

TEST(ServiceKS, LeServiceTravailleSurLaBaseDuPlanning) {
  TBaseKSTest base;
  TListeProxiesServicesInvocables liste;
  // The net base is null: the constructor only stores it and nothing below uses it.
  Ptr<TServiceKSEssai> service = Nouveau<TServiceKSEssai>(&liste, nullptr, base.Base.get());
  EXPECT_EQ(service->BaseXiKS(), base.Base.get());
  EXPECT_EQ(service->BaseXi(), static_cast<TBaseXi*>(base.Base.get()));
  EXPECT_EQ(service->ListeProxies(), &liste);
  // The rights object the base class consults must be the very facade DroitsUtilisateur returns.
  EXPECT_EQ(service->Droits(), static_cast<IDroitsService*>(&service->DroitsUtilisateur()));
}

// The service checks the connected user's rights through its facade: the
// refusal is the rights refusal, and a caller's forcing counts only with the right.
TEST(ServiceKS, LeServiceExigeLesDroitsDeLUtilisateurConnecte) {
  TBaseKSTest base;
  TListeProxiesServicesInvocables liste;
  Ptr<TServiceKSEssai> service = Nouveau<TServiceKSEssai>(&liste, nullptr, base.Base.get());
  base.Gestion->ConnecterAvecProfil(5, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
  EXPECT_TRUE(service->Possede(Droit::ModifierCours));
  EXPECT_NO_THROW(service->Exiger(Droit::ModifierCours));
  EXPECT_FALSE(service->Possede(Droit::SupprimerCours));
  try {
    service->Exiger(Droit::SupprimerCours);
    // Reached only if Exiger returned without raising.
    ADD_FAILURE() << "no refusal";
  } catch (const EResultat& e) {
    EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(e.ResultatPorte().get()));
  }
  // The caller asks for forcing both times, so the right alone decides the answer.
  EXPECT_TRUE(service->ForcageAccorde(true, int32_t(Droit::ModifierCours)));
  EXPECT_FALSE(service->ForcageAccorde(true, int32_t(Droit::SupprimerCours)));
  EXPECT_EQ(service->GenreAutorisationUtilisateurConnecte(), GA_Modif);
  EXPECT_FALSE(service->EstAdministrateurServeur());
  // Making user 5 an administrator changes the answer of the same service: the question is asked
  // anew at each call, not settled at connection.
  base.Gestion->Utilisateurs->Administrateurs.insert(5);
  EXPECT_TRUE(service->EstAdministrateurServeur());
}

}  // namespace service_ks_test
}  // namespace ks
