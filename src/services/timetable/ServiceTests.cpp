#include "services/timetable/ServiceTests.h"

#include <QString>
#include <set>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/TypesServices.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Cours.h"
#include "services/timetable/VerificationCours.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceTests, RunInterrompu, "Vérification interrompue sur le cours n° %d : %s")

namespace {

void FabriquerServiceTests(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceTests>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServiceTests::TServiceTests(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServiceTests::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceTests::IID)->Declaration);
  SetSerialisateurNumeroArticle(description.get(), QStringLiteral("VerifierBase"),
                                QStringLiteral("ATableauCoursRepares.Elements"), BaseXiKS()->XiCours());
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

void TServiceTests::VerifierBase(const TypeGenreVerification& AGenreVerification,
                                 TCardinalDynArray& ATableauCoursRepares, bool& AResult) {
  ATableauCoursRepares.clear();
  AResult = false;
  if (GenreAutorisationUtilisateurConnecte() == GA_Consult) LeverDroitsInsuffisants();
  TVerificationCoursKS verification(*BaseXiKS(), FDemiPension);
  if (!EtatDeGenreVerification(AGenreVerification, verification.Etat))
    Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
  std::set<uint32_t> extraits;
  if (verification.Etat.Exhaustif && !verification.Etat.Reparer) verification.Etat.CoursExtraits = &extraits;
  {
    TTransactionService transaction(*this);
    try {
      verification.ExecuterVerificationBase();
    } catch (const Exception& e) {
      // The guard rolls the run's repairs back as the exception leaves.
      throw Exception(Format(ServiceTests_RS_RunInterrompu(), verification.Rapport.CoursEnCours, e.Message()));
    }
    transaction.Terminer(nullptr);
  }
  for (const uint32_t n : extraits)
    if (BaseXiKS()->XiCours()->ArticleExiste(n)) ATableauCoursRepares.push_back(n);
  AResult = !verification.Etat.CausesTrouvees.EstVide() || !verification.Rapport.ParametresSignales.isEmpty();
}

void EnregistrerServiceTests() { EnregistrerFabriqueServiceKS("TServiceTests", &FabriquerServiceTests); }

void RetirerServiceTests() { RetirerFabriqueServiceKS("TServiceTests"); }

KS_CLASSE_DEFINIE(TServiceTests)

}  // namespace ks
